/*
 * Keeps the list of top-level tweens, moves them on with each Step, and holds the settings new
 * tweens start from. Control by target goes over the list through ForTarget. Ended tweens, and
 * those a sequence has taken, stay listed until a Step sweeps them out, which is why counting and
 * control skip inactive and nested entries. Callbacks can add tweens in the middle of a loop, so
 * the loops that run callbacks go by index.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "platform/core/Time.h"
#include "platform/math/EaseCurves.h"

namespace platform {
namespace {

constexpr Ease kDefaultEase = Ease::OutQuad;

struct State {
    std::vector<TweenPtr> running;
    Ease defaultEase = kDefaultEase;
    float defaultOvershoot = EaseCurves::kBackOvershoot;
    float timeScale = 1.0f;
    bool detached = false;  // a tween left for a sequence since the last sweep
};

State& S() {
    static State state;
    return state;
}

// Top-level tweens on the target, by index: callbacks may add tweens while we go.
template <typename Action>
int ForTarget(const Object* target, Action action) {
    // Without this, null would match tweens that have no target or have lost it, since target()
    // gives null for both.
    if (!target) return 0;
    int count = 0;
    auto& running = S().running;
    for (std::size_t i = 0; i < running.size(); ++i) {
        // A copy of the pointer, because a callback that adds a tween can move the list's storage.
        TweenPtr tween = running[i];
        if (!tween->IsActive() || tween->IsNested() || tween->target() != target) continue;
        action(*tween);
        ++count;
    }
    return count;
}

}  // namespace

void Tweens::Init() {
    if (TotalActiveTweens() > 0) return;
    State& s = S();
    s.defaultEase = kDefaultEase;
    s.defaultOvershoot = EaseCurves::kBackOvershoot;
    s.timeScale = 1.0f;
}

Ease Tweens::defaultEaseType() {
    return S().defaultEase;
}
void Tweens::defaultEaseType(Ease ease) {
    // Unset is never stored, because SetEase resolves Unset to this very value.
    S().defaultEase = ease == Ease::Unset ? kDefaultEase : ease;
}
float Tweens::defaultEaseOvershoot() {
    return S().defaultOvershoot;
}
void Tweens::defaultEaseOvershoot(float overshoot) {
    S().defaultOvershoot = overshoot;
}
float Tweens::timeScale() {
    return S().timeScale;
}
void Tweens::timeScale(float scale) {
    S().timeScale = scale;
}

SequencePtr Tweens::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    Add(sequence);
    return sequence;
}

void Tweens::Add(TweenPtr tween) {
    S().running.push_back(std::move(tween));
}

TweenPtr Tweens::Find(const Tween* tween) {
    // Usually one just made: look from the newest.
    auto& running = S().running;
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (it->get() == tween) return *it;
    return nullptr;
}

// Only marks the list; the next Step skips the nested tween and then sweeps it out.
void Tweens::Detach(Tween*) {
    S().detached = true;
}

int Tweens::Kill(const Object* target, bool complete) {
    return ForTarget(target, [complete](Tween& t) { t.Kill(complete); });
}

int Tweens::KillAll(bool complete) {
    int count = 0;
    auto& running = S().running;
    // The size is read again on each turn, so tweens added by kill callbacks are killed too.
    for (std::size_t i = 0; i < running.size(); ++i) {
        TweenPtr tween = running[i];
        if (!tween->IsActive() || tween->IsNested()) continue;
        tween->Kill(complete);
        ++count;
    }
    return count;
}

int Tweens::Complete(const Object* target) {
    return ForTarget(target, [](Tween& t) { t.Complete(); });
}

int Tweens::Pause(const Object* target) {
    return ForTarget(target, [](Tween& t) { t.Pause(); });
}

int Tweens::Play(const Object* target) {
    return ForTarget(target, [](Tween& t) { t.Play(); });
}

bool Tweens::IsTweening(const Object* target, bool alsoPlaying) {
    if (!target) return false;
    for (const TweenPtr& tween : S().running)
        if (tween->IsActive() && !tween->IsNested() && tween->target() == target &&
            (!alsoPlaying || tween->IsPlaying()))
            return true;
    return false;
}

int Tweens::TotalActiveTweens() {
    int n = 0;
    for (const TweenPtr& tween : S().running)
        if (tween->IsActive() && !tween->IsNested()) ++n;
    return n;
}

int Tweens::TotalPlayingTweens() {
    int n = 0;
    for (const TweenPtr& tween : S().running)
        if (tween->IsPlaying() && !tween->IsNested()) ++n;
    return n;
}

void Tweens::Step() {
    Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

void Tweens::Step(float deltaTime, float unscaledDeltaTime) {
    State& s = S();
    // Read once, so a callback that changes the scale affects the next step and not the rest of
    // this one.
    const float scale = s.timeScale;
    deltaTime *= scale;
    unscaledDeltaTime *= scale;
    bool ended = false;
    // Tweens made by callbacks during the step wait for the next frame.
    const std::size_t count = s.running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = s.running[i].get();
        if (tween->IsNested()) continue;
        if (!tween->Step(deltaTime, unscaledDeltaTime)) ended = true;
    }
    if (ended || s.detached) {
        s.detached = false;
        // Removal waits until the loop is over, because erasing earlier would shift the entries
        // still to be visited.
        std::erase_if(s.running, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
    }
}

void Tweens::Reset() {
    State& s = S();
    // Marks them ended before the list lets go, so handles held elsewhere read inactive.
    for (const TweenPtr& tween : s.running) tween->KillQuietly();
    s.running.clear();
    s.defaultEase = kDefaultEase;
    s.defaultOvershoot = EaseCurves::kBackOvershoot;
    s.timeScale = 1.0f;
    s.detached = false;
}

}  // namespace platform

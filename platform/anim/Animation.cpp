#include "platform/anim/Animation.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/anim/AnimationBindings.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

std::vector<Animation*>& Enabled() {
    static std::vector<Animation*> list;
    return list;
}

}  // namespace

float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0.0f ? time / len : 0.0f;
}

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::Awake() {
    bindings_ = std::make_unique<AnimationBindings>(gameObject());
    Collect();
}

void Animation::Collect() {
    auto add = [&](AnimationClip* c) {
        if (c && !Find(c->name())) states_.push_back({c->name(), Ref<AnimationClip>(c)});
    };
    add(_clip.get());
    for (const auto& c : _clips) add(c.get());
}

void Animation::Start() {
    if (_playAutomatically && _clip) Play();
}

void Animation::OnEnable() {
    listIndex_ = static_cast<int>(Enabled().size());
    Enabled().push_back(this);
}

void Animation::OnDisable() {
    auto& list = Enabled();
    if (listIndex_ >= 0 && listIndex_ < static_cast<int>(list.size()) && list[listIndex_] == this) {
        list[listIndex_] = list.back();
        if (list[listIndex_] != this) list[listIndex_]->listIndex_ = listIndex_;
        list.pop_back();
    }
    listIndex_ = -1;
}

void Animation::AddClip(AnimationClip* clip, std::string name) {
    if (!clip) return;
    if (AnimationState* s = Find(name)) {
        s->clip = Ref<AnimationClip>(clip);
        return;
    }
    states_.push_back({std::move(name), Ref<AnimationClip>(clip)});
}

AnimationState* Animation::Find(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

AnimationState* Animation::operator[](std::string_view name) {
    return Find(name);
}

bool Animation::Play() {
    if (!_clip) return false;
    Collect();
    return Play(_clip->name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = Find(name);
    if (!state || !state->clip) {
        Debug::LogWarning(
            fmt::format("The animation state {} could not be played because it couldn't be found!",
                        name),
            this);
        return false;
    }
    // One clip at a time.
    for (auto& s : states_) s.enabled = false;
    state->enabled = true;
    state->time = 0.0f;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = Find(name)) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = Find(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s.enabled; });
}

bool Animation::Loops(const AnimationState& s) const {
    WrapMode mode = s.wrapMode != WrapMode::Default ? s.wrapMode : _wrapMode;
    if (mode == WrapMode::Default) return s.clip && s.clip->isLooping();
    return mode == WrapMode::Loop || mode == WrapMode::PingPong;
}

void Animation::Advance(float dt) {
    if (!bindings_) return;
    Ref<Animation> self(this);
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].enabled || !states_[i].clip) continue;
        AnimationClip* clip = states_[i].clip.get();
        const float from = states_[i].time;
        const float to = from + dt * states_[i].speed;
        const bool loops = Loops(states_[i]);
        const float length = clip->length();
        states_[i].time = to;
        const bool ended = !loops && to >= length;
        clip->FireEvents(gameObject(), from, loops ? to : std::min(to, length), from == 0.0f);
        if (!self || i >= states_.size()) return;
        AnimationState& s = states_[i];
        bindings_->Begin();
        const std::vector<int>& slots = bindings_->SlotsOf(*clip);
        const float local = loops ? clip->LocalTime(s.time) : std::min(s.time, length);
        const auto& curves = clip->curves();
        for (std::size_t c = 0; c < curves.size(); ++c)
            bindings_->Blend(slots[c], curves[c].curve.Evaluate(local), 1.0f);
        bindings_->Commit();
        if (ended) {
            s.enabled = false;
            s.time = 0.0f;
        }
    }
}

void Animation::StepAll() {
    const std::vector<Animation*> snapshot = Enabled();
    for (Animation* a : snapshot) {
        auto& list = Enabled();
        if (std::find(list.begin(), list.end(), a) == list.end()) continue;
        a->Advance(Time::deltaTime());
    }
}

VEMLAK_REGISTER_TYPE(Animation, "Animation", "platform.Animation") {
    type.Base<Behaviour>()
        .Field("_clip", &Animation::_clip)
        .Field("_clips", &Animation::_clips)
        .Field("_playAutomatically", &Animation::_playAutomatically)
        .Field("_wrapMode", &Animation::_wrapMode);
}

}  // namespace platform

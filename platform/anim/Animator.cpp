/*
 * Runs layered animation state machines on a game object and writes their blended pose once per
 * step. The engine's step goes through the enabled animators and calls Advance, which steps the
 * layers in order: state clocks and clip events first, then behaviour notices, then the search for
 * a transition to start. After that, ApplyPose samples the clips of the playing states, mixes the
 * two sides of a fade and hands the result to the bindings. Events and notices run outside code
 * that may swap the controller in mid-step, so each swap raises generation_, and callers compare
 * it after such a call before touching layer data again.
 */
#include "platform/anim/Animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationBindings.h"
#include "platform/anim/NameHash.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

namespace platform {
namespace {

using Type = AnimatorControllerParameterType;

// The list is shared by all animators, and each one remembers its own slot in listIndex_, so any
// code that moves an entry must update that entry's index too.
std::vector<Animator*>& Enabled() {
    static std::vector<Animator*> list;
    return list;
}

// Stands in where a run has no state, so StateOf can return a reference in every case.
const AnimatorState& EmptyState() {
    static const AnimatorState state;
    return state;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
    return NameHash(name);
}

void Animator::Awake() {
    Rebuild();
}

void Animator::OnEnable() {
    listIndex_ = static_cast<int>(Enabled().size());
    Enabled().push_back(this);
}

// Removes in constant time by moving the last entry into the freed slot: with [A, B, C], disabling
// A leaves [C, B] and sets C's index to 0. The step order can therefore change. The checks make a
// call on an animator that isn't listed harmless.
void Animator::OnDisable() {
    auto& list = Enabled();
    if (listIndex_ >= 0 && listIndex_ < static_cast<int>(list.size()) && list[listIndex_] == this) {
        list[listIndex_] = list.back();
        if (list[listIndex_] != this) list[listIndex_]->listIndex_ = listIndex_;
        list.pop_back();
    }
    listIndex_ = -1;
}

void Animator::StepAll() {
    // Events and notices may enable, disable or destroy animators as we go.
    const std::vector<Animator*> snapshot = Enabled();
    for (Animator* a : snapshot) {
        auto& list = Enabled();
        // The copied pointer is only compared, not followed, until it is found in the live list,
        // because its animator may be gone by now. One enabled during the pass isn't in the copy
        // and waits for the next pass.
        if (std::find(list.begin(), list.end(), a) == list.end()) continue;
        a->Advance(a->_updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                              : Time::deltaTime());
    }
}

// Rebuilds even when the same controller is set again, which restarts it. The old state behaviours
// go without an Exit notice.
void Animator::runtimeAnimatorController(AnimatorController* controller) {
    _controller = Ref<AnimatorController>(controller);
    Rebuild();
}

// Resets the run data to the controller's defaults. With no controller, layers_ and params_ stay
// empty, so layerCount() is 0 and code that checks a layer index against it never reaches the null
// built_.
void Animator::Rebuild() {
    ++generation_;
    layers_.clear();
    params_.clear();
    built_ = _controller.get();
    // The bindings depend on the game object rather than the controller, so they are made once and
    // survive swaps.
    if (!bindings_) bindings_ = std::make_unique<AnimationBindings>(gameObject());
    const AnimatorController* c = built_;
    if (!c) return;
    for (const auto& p : c->parameters())
        params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (std::size_t i = 0; i < c->layers().size(); ++i) {
        const auto& layerDef = c->layers()[i];
        LayerRun run;
        run.current.state = layerDef.defaultState;
        // The base layer gets full weight whatever its definition says, matching SetLayerWeight,
        // which refuses to change it.
        run.weight = i == 0 ? 1.0f : layerDef.defaultWeight;
        // One behaviour list per state, left empty here; Notify fills a list when its state first
        // gets a notice.
        run.behaviours.resize(layerDef.states.size());
        layers_.push_back(std::move(run));
    }
}

// ---------------------------------------------------------------- parameters

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    return built_ ? built_->parameters() : none;
}

// Turns a hash into an index that is valid in both params_ and the controller's parameter list,
// which Rebuild fills in the same order. A missing parameter or one of another type is logged and
// gives -1. The name serves the message alone; callers with just a hash pass it empty.
int Animator::Param(int hash, std::string_view name, Type type) const {
    int i = built_ ? built_->FindParameter(hash) : -1;
    // The test for a negative index must come first, as built_ may be null in that case.
    if (i < 0 || built_->parameters()[static_cast<std::size_t>(i)].type != type) {
        if (i < 0)
            Debug::LogWarning(name.empty() ? fmt::format("Parameter '{}' does not exist.", hash)
                                           : fmt::format("Parameter '{}' does not exist.", name),
                              this);
        else
            Debug::LogWarning(fmt::format("Parameter '{}' is not of the type asked for.",
                                          built_->parameters()[static_cast<std::size_t>(i)].name),
                              this);
        return -1;
    }
    return i;
}

int Animator::ParamByName(std::string_view name, Type type) const {
    return Param(NameHash(name), name, type);
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParamByName(name, Type::Float);
    return i < 0 ? 0.0f : params_[static_cast<std::size_t>(i)].f;
}
float Animator::GetFloat(int hash) const {
    int i = Param(hash, {}, Type::Float);
    return i < 0 ? 0.0f : params_[static_cast<std::size_t>(i)].f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParamByName(name, Type::Float); i >= 0)
        params_[static_cast<std::size_t>(i)].f = value;
}
void Animator::SetFloat(int hash, float value) {
    if (int i = Param(hash, {}, Type::Float); i >= 0)
        params_[static_cast<std::size_t>(i)].f = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParamByName(name, Type::Int);
    return i < 0 ? 0 : params_[static_cast<std::size_t>(i)].i;
}
int Animator::GetInteger(int hash) const {
    int i = Param(hash, {}, Type::Int);
    return i < 0 ? 0 : params_[static_cast<std::size_t>(i)].i;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParamByName(name, Type::Int); i >= 0)
        params_[static_cast<std::size_t>(i)].i = value;
}
void Animator::SetInteger(int hash, int value) {
    if (int i = Param(hash, {}, Type::Int); i >= 0) params_[static_cast<std::size_t>(i)].i = value;
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParamByName(name, Type::Bool);
    return i >= 0 && params_[static_cast<std::size_t>(i)].b;
}
bool Animator::GetBool(int hash) const {
    int i = Param(hash, {}, Type::Bool);
    return i >= 0 && params_[static_cast<std::size_t>(i)].b;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParamByName(name, Type::Bool); i >= 0)
        params_[static_cast<std::size_t>(i)].b = value;
}
void Animator::SetBool(int hash, bool value) {
    if (int i = Param(hash, {}, Type::Bool); i >= 0) params_[static_cast<std::size_t>(i)].b = value;
}
// Triggers share the b slot with bools; the type check in Param keeps SetBool off triggers and
// SetTrigger off bools.
void Animator::SetTrigger(std::string_view name) {
    if (int i = ParamByName(name, Type::Trigger); i >= 0)
        params_[static_cast<std::size_t>(i)].b = true;
}
void Animator::SetTrigger(int hash) {
    if (int i = Param(hash, {}, Type::Trigger); i >= 0)
        params_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParamByName(name, Type::Trigger); i >= 0)
        params_[static_cast<std::size_t>(i)].b = false;
}
void Animator::ResetTrigger(int hash) {
    if (int i = Param(hash, {}, Type::Trigger); i >= 0)
        params_[static_cast<std::size_t>(i)].b = false;
}

// ---------------------------------------------------------------- layers and states

std::string Animator::GetLayerName(int layer) const {
    if (!built_ || layer < 0 || layer >= layerCount()) return {};
    return built_->layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < layerCount(); ++i)
        if (built_->layers()[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The base layer always plays in full.
    if (layer <= 0 || layer >= layerCount()) return;
    layers_[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// Only a negative state or a lacking controller is caught here; the caller must pass a layer index
// that is in range.
const AnimatorState& Animator::StateOf(int layer, int state) const {
    if (!built_ || state < 0) return EmptyState();
    return built_->layers()[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(state)];
}

// The speed parameter multiplies the state's own speed and is read afresh on each advance: speed 2
// with a parameter of 0.5 gives 1. The animator's overall speed isn't included, since Advance has
// already put it into the time step.
float Animator::SpeedOf(int layer, int state) const {
    const AnimatorState& s = StateOf(layer, state);
    float speed = s.speed;
    if (s.speedParameter >= 0) speed *= params_[static_cast<std::size_t>(s.speedParameter)].f;
    return speed;
}

AnimatorStateInfo Animator::InfoOf(int layer, const StateRun& run) const {
    AnimatorStateInfo info;
    if (run.state < 0 || !built_) return info;
    const AnimatorState& s = StateOf(layer, run.state);
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.nameHash;
    info.tagHash = s.tagHash;
    // Not wrapped to one pass: 2.25 means a quarter of the way into the third.
    info.normalizedTime = run.time;
    info.length = s.length();
    info.speed = s.speed;
    info.speedMultiplier =
        s.speedParameter >= 0 ? params_[static_cast<std::size_t>(s.speedParameter)].f : 1.0f;
    info.loop = s.loop();
    return info;
}

// Matches the short name as well as the full path, since both are stored as hashes.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = NameHash(name);
    return h == shortNameHash || h == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return NameHash(tag) == tagHash;
}

// Finds the layer for a state request. A layer given by index is the only one tried, with no
// fallback to others; a negative one searches upwards, so the lowest layer with the state wins.
// Failure is logged under the name in what and gives -1.
int Animator::LayerOf(int stateHash, int layer, const char* what) const {
    if (!built_) {
        Debug::LogWarning(fmt::format("Animator.{}: there is no controller", what), this);
        return -1;
    }
    if (layer >= 0) {
        if (layer < layerCount() &&
            built_->layers()[static_cast<std::size_t>(layer)].FindState(stateHash) >= 0)
            return layer;
    } else {
        for (int i = 0; i < layerCount(); ++i)
            if (built_->layers()[static_cast<std::size_t>(i)].FindState(stateHash) >= 0) return i;
    }
    Debug::LogWarning(fmt::format("Animator.{}: State could not be found", what), this);
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const {
    return built_ && layer >= 0 && layer < layerCount() &&
           built_->layers()[static_cast<std::size_t>(layer)].FindState(stateHash) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(NameHash(stateName), layer, normalizedTime);
}

// Cuts to the state without a fade, dropping any fade under way. Exit notices go out first, to the
// fade's destination and then to the current state, and Enter goes out once the new run is in
// place.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    const int l = LayerOf(stateHash, layer, "Play");
    if (l < 0) return;
    LayerRun& run = layers_[static_cast<std::size_t>(l)];
    const int state = built_->layers()[static_cast<std::size_t>(l)].FindState(stateHash);
    // The marker is negative infinity, so comparing for equality is exact. During a fade, even a
    // request for the current state restarts it from 0.
    if (normalizedTime == kKeepTime) {
        if (!run.inTransition && run.current.state == state) return;
        normalizedTime = 0.0f;
    }
    const int generation = generation_;
    // A state still waiting for its Enter notice gets no Exit either, so behaviours see the two in
    // pairs.
    if (!run.pendingEnter) {
        if (run.inTransition) Notify(l, run.next, Notice::Exit);
        if (generation != generation_) return;
        Notify(l, run.current, Notice::Exit);
        if (generation != generation_) return;
    }
    LayerRun& again = layers_[static_cast<std::size_t>(l)];
    again.pendingEnter = false;
    again.inTransition = false;
    again.next = StateRun();
    // Time and previous start out equal, so the first advance covers just the stretch from the
    // start time on; fresh marks events lying exactly at that time as still due.
    again.current = StateRun{state, normalizedTime, normalizedTime, true};
    Notify(l, again.current, Notice::Enter);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float offset) {
    CrossFade(NameHash(stateName), normalizedDuration, layer, offset);
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float offset) {
    const int l = LayerOf(stateHash, layer, "CrossFade");
    if (l < 0) return;
    const LayerRun& run = layers_[static_cast<std::size_t>(l)];
    // The share is taken of the current state's length: 0.25 of a 2 second state fades for 0.5
    // seconds. During a fade, current is still the state being left.
    const float seconds = normalizedDuration * StateOf(l, run.current.state).length();
    StartTransition(l, built_->layers()[static_cast<std::size_t>(l)].FindState(stateHash), seconds,
                    offset, TransitionInterruptionSource::None, false, false);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float offset) {
    CrossFadeInFixedTime(NameHash(stateName), seconds, layer, offset);
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float offset) {
    const int l = LayerOf(stateHash, layer, "CrossFadeInFixedTime");
    if (l < 0) return;
    StartTransition(l, built_->layers()[static_cast<std::size_t>(l)].FindState(stateHash), seconds,
                    offset, TransitionInterruptionSource::None, false, false);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() ||
        !layers_[static_cast<std::size_t>(layer)].inTransition)
        return {};
    return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() &&
           layers_[static_cast<std::size_t>(layer)].inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    if (!IsInTransition(layer)) return info;
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    info.duration = run.fadeDuration;
    // A fade without length counts as complete, which also avoids dividing by zero.
    info.normalizedTime =
        run.fadeDuration > 0.0f ? Mathf::Clamp01(run.fadeElapsed / run.fadeDuration) : 1.0f;
    info.anyState = run.fromAny;
    return info;
}

// ---------------------------------------------------------------- stepping

void Animator::Advance(float deltaTime) {
    // _controller is a public field that can be set without the setter; the comparison catches
    // that and rebuilds before anything is stepped.
    if (_controller.get() != built_) Rebuild();
    if (!built_) return;
    const float dt = deltaTime * _speed;
    // Read after the possible rebuild above, so that only a swap made during the steps ends this
    // advance.
    const int generation = generation_;
    for (int l = 0; l < layerCount(); ++l) {
        // Stopping here also skips the pose for this step; a new controller first plays on the
        // next advance.
        if (!StepLayer(l, dt) || generation != generation_) return;
    }
    ApplyPose();
}

// Steps one layer and returns false when a notice or event swapped the controller or took the
// object away; the caller must then leave the layer data alone. At most one transition from the
// search starts per call, but a fade can finish and the next one begin in the same step.
bool Animator::StepLayer(int l, float dt) {
    const int generation = generation_;
    // Looked up anew on each use, because a rebuild inside a notice replaces the contents of
    // layers_ and would leave a held reference dangling.
    auto layer = [&]() -> LayerRun& { return layers_[static_cast<std::size_t>(l)]; };
    auto same = [&] { return generation == generation_ && gameObject(); };
    if (layer().current.state < 0) return true;
    if (layer().pendingEnter) {
        layer().pendingEnter = false;
        Notify(l, layer().current, Notice::Enter);
        if (!same()) return false;
    }
    AdvanceRun(l, layer().current, dt);
    if (!same()) return false;
    if (layer().inTransition) {
        AdvanceRun(l, layer().next, dt);
        if (!same()) return false;
        // The fade clock counts forwards even when a negative speed plays the clips backwards, so
        // such a fade still ends. The speeds of the single states don't affect it.
        layer().fadeElapsed += Mathf::Abs(dt);
    }
    // Updates go out before the fade is closed, so on its last step both states get an Update and
    // then the one left gets its Exit.
    Notify(l, layer().current, Notice::Update);
    if (!same()) return false;
    if (layer().inTransition) {
        Notify(l, layer().next, Notice::Update);
        if (!same()) return false;
        if (layer().fadeElapsed >= layer().fadeDuration) {
            FinishTransition(l);
            if (!same()) return false;
        }
    }
    bool fromAny = false, fromNext = false;
    if (const AnimatorStateTransition* t = FindTransition(l, fromAny, fromNext)) {
        // Triggers are cleared before the notices of the new transition, so one that a hook sets
        // again during them stays set for a later transition.
        Consume(*t);
        const LayerRun& run = layer();
        // A relative duration is measured against the state that the transition belongs to, which
        // is the fade's destination when it was found there.
        const int source = fromNext ? run.next.state : run.current.state;
        const float seconds =
            t->hasFixedDuration ? t->duration : t->duration * StateOf(l, source).length();
        StartTransition(l, t->destination, seconds, t->offset, t->interruptionSource, fromAny,
                        fromNext);
        if (!same()) return false;
    }
    return true;
}

// Moves a run on in units of its state's length: 0.1 seconds at speed 1 in a 2 second state adds
// 0.05. The time isn't wrapped or clamped, and the exit time test relies on that. A state without
// length keeps its time.
void Animator::AdvanceRun(int l, StateRun& run, float dt) {
    const AnimatorState& state = StateOf(l, run.state);
    const float length = state.length();
    run.previous = run.time;
    if (length > 0.0f) run.time += dt * SpeedOf(l, run.state) / length;
    const bool fresh = run.fresh;
    // Cleared before the events fire, since an event may call Play and put a new run in this
    // place, whose own flag must survive. Nothing may touch run after the events.
    run.fresh = false;
    if (AnimationClip* clip = state.clip.get())
        clip->FireEvents(gameObject(), run.previous * length, run.time * length, fresh);
}

// All conditions must hold, and a transition without conditions depends on its exit time alone.
bool Animator::Passes(const AnimatorStateTransition& t, const StateRun& run) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParamValue& v = params_[static_cast<std::size_t>(c.parameter)];
        const Type type = built_->parameters()[static_cast<std::size_t>(c.parameter)].type;
        const float number = type == Type::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Compares whole numbers; the threshold's fraction is cut off, so 3.0 becomes 3.
                ok = v.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    if (!t.hasExitTime) return true;
    // For exit times below 1, the two floors differ on the step that crosses the mark. With 0.75,
    // going from 1.7 to 1.8 gives 0 and 1 and passes; going from 1.8 to 1.9 gives 1 and 1 and
    // doesn't. If the conditions fail on the crossing step, the next chance comes around 2.75.
    // Time that stands still or runs backwards never passes.
    const float e = t.exitTime;
    // From 1 upwards the mark is passed once and stays passed, so the transition can start on any
    // later step when its conditions come true.
    if (e >= 1.0f) return run.time >= e;
    // Below 1 the exit time comes round on every pass.
    return std::floor(run.previous - e) < std::floor(run.time - e) && run.time >= e;
}

// Picks the first transition that passes, in list order, and reports where it came from through
// the two flags, which the caller must preset to false. The layer needs a current state, as its
// index is used unchecked. The result points into the controller and is valid only as long as that
// is.
const AnimatorStateTransition* Animator::FindTransition(int l, bool& fromAny, bool& fromNext) {
    const AnimatorControllerLayer& layerDef = built_->layers()[static_cast<std::size_t>(l)];
    const LayerRun& run = layers_[static_cast<std::size_t>(l)];
    // Any-state transitions come first and may cut into a fade, but never restart the fade
    // already going to their state.
    const int playing = run.inTransition ? run.next.state : run.current.state;
    for (const auto& t : layerDef.anyStateTransitions) {
        if (t.destination == playing && (run.inTransition || !t.canTransitionToSelf)) continue;
        // Exit times of any-state transitions are measured on the current state, even while a fade
        // is running.
        if (Passes(t, run.current)) {
            fromAny = true;
            return &t;
        }
    }
    auto search = [&](int state, const StateRun& from) -> const AnimatorStateTransition* {
        for (const auto& t : layerDef.states[static_cast<std::size_t>(state)].transitions) {
            // The conditions that started the running fade often still hold; without this skip,
            // the fade could restart on every step.
            if (run.inTransition && t.destination == run.next.state) continue;
            if (Passes(t, from)) return &t;
        }
        return nullptr;
    };
    if (!run.inTransition) return search(run.current.state, run.current);
    using S = TransitionInterruptionSource;
    const AnimatorStateTransition* found = nullptr;
    auto source = [&] { return found = search(run.current.state, run.current); };
    auto destination = [&] {
        found = search(run.next.state, run.next);
        if (found) fromNext = true;
        return found;
    };
    // The running fade was given its interruption setting when it began. None leaves any-state
    // transitions as the sole way to cut in, which is also how the CrossFade calls start their
    // fades.
    switch (run.interruption) {
        case S::None:
            break;
        case S::Source:
            source();
            break;
        case S::Destination:
            destination();
            break;
        case S::SourceThenDestination:
            if (!source()) destination();
            break;
        case S::DestinationThenSource:
            if (!destination()) source();
            break;
    }
    return found;
}

// Clears just the triggers that this transition tests; others stay set. Parameters are shared by
// all layers, so a trigger used up by a lower layer is no longer set when a higher one searches in
// the same step.
void Animator::Consume(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (built_->parameters()[static_cast<std::size_t>(c.parameter)].type == Type::Trigger)
            params_[static_cast<std::size_t>(c.parameter)].b = false;
}

// Begins a fade for both the search and the CrossFade calls. The run pointer is fetched again
// after each notice, once the generation check has shown that the layers are still the same.
void Animator::StartTransition(int l, int destination, float seconds, float offset,
                               TransitionInterruptionSource interruption, bool fromAny,
                               bool fromNext) {
    if (destination < 0) return;
    const int generation = generation_;
    LayerRun* run = &layers_[static_cast<std::size_t>(l)];
    // A fade can be asked for before the first step; the state being left then gets its overdue
    // Enter first, so that its later Exit has a partner.
    if (run->pendingEnter) {
        run->pendingEnter = false;
        Notify(l, run->current, Notice::Enter);
        if (generation != generation_) return;
        run = &layers_[static_cast<std::size_t>(l)];
    }
    if (run->inTransition) {
        // Cut into the running fade: from its destination, that state is now the source;
        // otherwise the destination it was going to is left.
        if (fromNext) {
            // Fading from A to B and cut by a transition of B to C: A gets Exit, B becomes current
            // and the new fade runs from B to C.
            Notify(l, run->current, Notice::Exit);
            if (generation != generation_) return;
            run = &layers_[static_cast<std::size_t>(l)];
            run->current = run->next;
        } else {
            // Cut by any other transition to C: B gets Exit, A stays current and the new fade runs
            // from A to C.
            Notify(l, run->next, Notice::Exit);
            if (generation != generation_) return;
            run = &layers_[static_cast<std::size_t>(l)];
        }
    }
    run->next = StateRun{destination, offset, offset, true};
    run->inTransition = true;
    run->fadeElapsed = 0.0f;
    run->fadeDuration = Mathf::Max(0.0f, seconds);
    run->interruption = interruption;
    run->fromAny = fromAny;
    // Sent after the fade's fields are set, so a hook asking about the transition already sees the
    // new one.
    Notify(l, run->next, Notice::Enter);
    if (generation != generation_) return;
    // Without a duration the change is complete at once, with Enter for the new state coming
    // before Exit for the old one.
    if (layers_[static_cast<std::size_t>(l)].fadeDuration <= 0.0f) FinishTransition(l);
}

void Animator::FinishTransition(int l) {
    LayerRun& run = layers_[static_cast<std::size_t>(l)];
    // Copied because current is overwritten next, while the Exit notice still needs the old run.
    // The new state keeps the time it reached during the fade.
    const StateRun leaving = run.current;
    run.current = run.next;
    run.next = StateRun();
    run.inTransition = false;
    Notify(l, leaving, Notice::Exit);
}

// Sends a notice to the behaviours of one state, creating them first if need be. A run without a
// state is ignored.
void Animator::Notify(int l, const StateRun& stateRun, Notice notice) {
    if (stateRun.state < 0) return;
    LayerRun& run = layers_[static_cast<std::size_t>(l)];
    auto& list = run.behaviours[static_cast<std::size_t>(stateRun.state)];
    const AnimatorState& state = StateOf(l, stateRun.state);
    if (list.empty() && !state.behaviours.empty()) {
        for (const AnimatorStateBehaviourSpec& behaviourDef : state.behaviours) {
            std::unique_ptr<Object> made = behaviourDef.type->factory();
            // Checked while made still owns the object, so one of the wrong type is destroyed on
            // continue. Ownership passes to the list after the fields are set.
            auto* b = dynamic_cast<StateMachineBehaviour*>(made.get());
            if (!b) continue;
            for (const auto& [field, value] : behaviourDef.fields) field->set(*b, value);
            made.release();
            list.emplace_back(b);
        }
    }
    if (list.empty()) return;
    // Taken by value before any hook runs, because stateRun may lie inside layers_, which a hook
    // can rebuild.
    const AnimatorStateInfo info = InfoOf(l, stateRun);
    const int generation = generation_;
    // The list may go with a controller swap made by a notice.
    std::vector<StateMachineBehaviour*> targets;
    for (const auto& b : list) targets.push_back(b.get());
    for (StateMachineBehaviour* b : targets) {
        const char* hook = notice == Notice::Enter    ? "OnStateEnter"
                           : notice == Notice::Update ? "OnStateUpdate"
                                                      : "OnStateExit";
        // An exception is reported and goes no further, so the remaining behaviours still get
        // their notice and the step carries on.
        try {
            if (notice == Notice::Enter)
                b->OnStateEnter(this, info, l);
            else if (notice == Notice::Update)
                b->OnStateUpdate(this, info, l);
            else
                b->OnStateExit(this, info, l);
        } catch (const std::exception& e) {
            World::ReportHookException(b, hook, &e);
        } catch (...) {
            World::ReportHookException(b, hook, nullptr);
        }
        // After a swap the remaining pointers refer to destroyed behaviours, so the loop must end
        // here.
        if (generation != generation_) return;
    }
}

// Layers are blended in index order, each with its own weight, between Begin and Commit. Within a
// layer, the values are first mixed across the fade in the scratch arrays values_ and marks_,
// indexed by slot, with used_ listing the slots touched.
void Animator::ApplyPose() {
    AnimationBindings& bindings = *bindings_;
    bindings.Begin();
    for (int l = 0; l < layerCount(); ++l) {
        const LayerRun& run = layers_[static_cast<std::size_t>(l)];
        if (run.current.state < 0 || run.weight <= 0.0f) continue;
        // The share of the state faded to; the current state gets the rest.
        const float w = !run.inTransition ? 0.0f
                        : run.fadeDuration > 0.0f
                            ? Mathf::Clamp01(run.fadeElapsed / run.fadeDuration)
                            : 1.0f;
        used_.clear();
        auto sample = [&](const StateRun& s, bool second) {
            const AnimatorState& state = StateOf(l, s.state);
            AnimationClip* clip = state.clip.get();
            if (!clip) return;
            const std::vector<int>& slots = bindings.SlotsOf(*clip);
            // The arrays only grow, and they are sized after SlotsOf has been asked, so they cover
            // the slot count as it stands then.
            if (values_.size() < static_cast<std::size_t>(bindings.slotCount())) {
                values_.resize(static_cast<std::size_t>(bindings.slotCount()));
                marks_.resize(static_cast<std::size_t>(bindings.slotCount()), 0);
            }
            const float local = clip->LocalTime(s.time * clip->length());
            const auto& curves = clip->curves();
            for (std::size_t i = 0; i < curves.size(); ++i) {
                const int slot = slots[i];
                // A negative entry means the curve has no slot to write to.
                if (slot < 0) continue;
                const float v = curves[i].curve.Evaluate(local);
                const float base = bindings.defaultValue(slot);
                float& out = values_[static_cast<std::size_t>(slot)];
                char& mark = marks_[static_cast<std::size_t>(slot)];
                // What one state leaves out fades from or to the property's default.
                if (!second) {
                    // With a value of 10, a default of 2 and w at 0.25, this gives 8, as if the
                    // next state held the default.
                    out = v * (1.0f - w) + base * w;
                } else if (mark) {
                    // Swaps the default's share for the real value: if the next state has 6, 8
                    // becomes 9, the plain mix of 10 and 6.
                    out += (v - base) * w;
                } else {
                    // Only the next state drives this slot: a default of 2 and a value of 6 at
                    // 0.25 give 3.
                    out = base * (1.0f - w) + v * w;
                }
                // Each slot enters used_ once, so it is blended once per layer even when both
                // states drive it.
                if (!mark) {
                    mark = 1;
                    used_.push_back(slot);
                }
            }
        };
        sample(run.current, false);
        if (run.inTransition) sample(run.next, true);
        // Resetting the marks here lets the next layer start clean without a sweep over all slots.
        for (int slot : used_) {
            bindings.Blend(slot, values_[static_cast<std::size_t>(slot)], run.weight);
            marks_[static_cast<std::size_t>(slot)] = 0;
        }
    }
    bindings.Commit();
}

// Registers the three settings as named fields; layers, parameters and the other run data aren't
// among them, as Rebuild derives them from the controller.
VEMLAK_REGISTER_TYPE(Animator, "Animator", "platform.Animator") {
    type.Base<Behaviour>()
        .Field("_controller", &Animator::_controller)
        .Field("_speed", &Animator::_speed)
        .Field("_updateMode", &Animator::_updateMode);
}

}  // namespace platform

#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {

class AnimationBindings;

// Plays an animator controller on its object: per layer a current state, and during a
// cross-fade the state it fades to; parameters steer the transitions. It steps in the
// frame's animation step (after the tweens, before LateUpdate), so a parameter set in
// Update starts its transition in the same frame, and the next Update sees it running.
// Clips play on the object's hierarchy (paths from this object); events call methods of
// this object's components by name.
class Animator final : public Behaviour {
public:
    enum class UpdateMode { Normal = 0, UnscaledTime = 2 };
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    // The engine's hash of a parameter or state name.
    static int StringToHash(std::string_view name);

    AnimatorController* runtimeAnimatorController() const { return _controller.get(); }
    // Swapping starts the new controller afresh: its parameters at their defaults, each
    // layer in its default state (entered at the next step).
    void runtimeAnimatorController(AnimatorController* controller);
    float speed() const { return _speed; }
    void speed(float value) { _speed = value; }
    UpdateMode updateMode() const { return _updateMode; }
    void updateMode(UpdateMode value) { _updateMode = value; }

    // Parameters by name or hash. An unknown one is logged ("Parameter 'X' does not exist.")
    // and reads as 0 or false.
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    // A trigger stays set until a transition uses it up (or it is reset).
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Jumps to a state: layer -1 takes the first layer that has it; a normalised time of
    // kKeepTime leaves a state that already plays alone and starts another from 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Fades to a state over a share of the current state's length (or seconds).
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);
    bool HasState(int layer, int stateHash) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a cross-fade goes to; empty (hash 0) outside one.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;

    // The first state behaviour of the type on any state (made on first entry).
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& layer : layers_)
            for (const auto& state : layer.behaviours)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    // Steps the animator by a time (the engine does this once a frame).
    void Advance(float deltaTime);

    // Engine: every enabled animator, on its update mode's time.
    static void StepAll();

    Ref<AnimatorController> _controller;
    float _speed = 1.0f;
    UpdateMode _updateMode = UpdateMode::Normal;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct StateRun {
        int state = -1;
        float time = 0.0f;      // normalised
        float previous = 0.0f;  // before the last advance
        bool fresh = true;      // events at its start time are still due
    };
    struct LayerRun {
        StateRun current, next;
        bool pendingEnter = true;
        bool inTransition = false;
        float fadeElapsed = 0.0f, fadeDuration = 0.0f;
        TransitionInterruptionSource interruption = TransitionInterruptionSource::None;
        bool fromAny = false;
        float weight = 1.0f;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;
    };
    struct ParamValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    void Rebuild();
    int Param(int hash, std::string_view name, AnimatorControllerParameterType type) const;
    int ParamByName(std::string_view name, AnimatorControllerParameterType type) const;
    const AnimatorState& StateOf(int layer, int state) const;
    AnimatorStateInfo InfoOf(int layer, const StateRun& run) const;
    float SpeedOf(int layer, int state) const;
    int LayerOf(int stateHash, int layer, const char* what) const;

    bool StepLayer(int layer, float dt);
    void AdvanceRun(int layer, StateRun& run, float dt);
    const AnimatorStateTransition* FindTransition(int layer, bool& fromAny, bool& fromNext);
    bool Passes(const AnimatorStateTransition& t, const StateRun& run) const;
    void StartTransition(int layer, int destination, float seconds, float offset,
                         TransitionInterruptionSource interruption, bool fromAny, bool fromNext);
    void FinishTransition(int layer);
    void Consume(const AnimatorStateTransition& t);

    enum class Notice { Enter, Update, Exit };
    void Notify(int layer, const StateRun& run, Notice notice);
    void ApplyPose();

    std::vector<LayerRun> layers_;
    std::vector<ParamValue> params_;
    std::unique_ptr<AnimationBindings> bindings_;
    std::vector<float> values_;
    std::vector<char> marks_;
    std::vector<int> used_;
    const AnimatorController* built_ = nullptr;
    int generation_ = 0;  // bumped by every controller swap, so a step stops on one
    int listIndex_ = -1;
};

}  // namespace platform

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/FieldValue.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

struct TypeInfo;
struct FieldInfo;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters
    float threshold = 0.0f;
};

// Which transitions may cut into a running cross-fade: those of the state it leaves
// (source), of the state it goes to (destination), both in either order, or none.
enum class TransitionInterruptionSource {
    None = 0,
    Source = 1,
    Destination = 2,
    SourceThenDestination = 3,
    DestinationThenSource = 4
};

struct AnimatorStateTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;  // normalised: below 1 it is checked on every pass
    float duration = 0.25f;
    bool hasFixedDuration = true;  // seconds, else a share of the source state's length
    float offset = 0.0f;           // normalised start time in the destination
    TransitionInterruptionSource interruptionSource = TransitionInterruptionSource::None;
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorStateBehaviourSpec {
    const TypeInfo* type = nullptr;
    std::vector<std::pair<const FieldInfo*, FieldValue>> fields;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;
    std::string tag;
    int tagHash = 0;
    Ref<AnimationClip> clip;  // none: an empty state one second long
    float speed = 1.0f;
    int speedParameter = -1;  // a float parameter multiplying the speed
    std::vector<AnimatorStateTransition> transitions;
    std::vector<AnimatorStateBehaviourSpec> behaviours;

    float length() const;
    bool loop() const;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    int FindState(int hash) const;
};

// Layers of states with clips and transitions, and the parameters they test. Resources:
// NAME.controller holds one as JSON (docs/ANIMATION.md).
class AnimatorController final : public Object {
public:
    AnimatorController() = default;
    // Reads the JSON form into a new world-owned controller; none with `error` set (the
    // message names what is wrong and where).
    static AnimatorController* Parse(std::string name, std::string_view json, std::string& error);

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    int FindParameter(int hash) const;
    // Every clip the states play.
    std::vector<AnimationClip*> animationClips() const;

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
};

// "_controller": "Animators/Screen" loads NAME.controller.
template <>
struct FieldCodec<Ref<AnimatorController>> {
    static FieldValue Encode(const Ref<AnimatorController>& v);
    static bool Decode(const FieldValue& f, Ref<AnimatorController>& out);
};

}  // namespace platform

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/FieldValue.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;

// A call of a method by name at a time of a clip. The method is a registered method (the
// type registry's Method) of a component on the animated object.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

// What a clip animates: a property of the object at `path` (child names joined by '/',
// empty for the animated object itself). Properties: "localPosition.x|y|z",
// "localEulerAngles.x|y|z", "localScale.x|y|z", "active" (the object's active flag), and
// "Type.field" or "Type.field.x|y|z|w|r|g|b|a" for a float (or a part of a vector or colour)
// field registered by a component type ("CanvasGroup._alpha", "Image._color.a").
struct AnimationClipCurve {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

// Keyed curves and events over a length. Resources: NAME.anim holds one as JSON
// (docs/ANIMATION.md); controllers may also hold clips inline.
class AnimationClip final : public Object {
public:
    AnimationClip() = default;
    // A clip owned by the running world.
    static AnimationClip* Create(std::string name = "Clip");
    // Reads the JSON form into a new world-owned clip; none with `error` set.
    static AnimationClip* FromJson(std::string name, const nlohmann::ordered_json& doc,
                                   std::string& error);

    // The last key's time unless set.
    float length() const;
    void length(float seconds) { length_ = seconds; }
    WrapMode wrapMode() const { return wrapMode_; }
    void wrapMode(WrapMode value) { wrapMode_ = value; }
    bool isLooping() const {
        return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong;
    }

    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    const std::vector<AnimationClipCurve>& curves() const { return curves_; }
    // Kept in time order.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }
    // Bumped by every edit, so bindings know to look again.
    int version() const { return version_; }

    // The clip's own time at a time since the clip started, by its wrap mode.
    float LocalTime(float time) const;
    // Calls each event whose time the clip passes in (from, to] (also at `from` with
    // includeFrom), once per pass: a looping clip passes its events once per loop, however
    // far one step goes.
    void FireEvents(GameObject* receiver, float from, float to, bool includeFrom) const;
    // Sets the clip's values at a time on the object (no blending).
    void SampleAnimation(GameObject* root, float time) const;

private:
    float length_ = -1.0f;
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<AnimationClipCurve> curves_;
    std::vector<AnimationEvent> events_;
    int version_ = 0;
};

// Clip fields name a resource: "_clip": "Animations/Open" (NAME.anim).
template <>
struct FieldCodec<Ref<AnimationClip>> {
    static FieldValue Encode(const Ref<AnimationClip>& v);
    static bool Decode(const FieldValue& f, Ref<AnimationClip>& out);
};

}  // namespace platform

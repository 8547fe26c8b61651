#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {

class AnimationBindings;

// One clip of a legacy animation as it plays.
struct AnimationState {
    std::string name;
    Ref<AnimationClip> clip;
    float time = 0.0f;  // seconds since it started
    float speed = 1.0f;
    bool enabled = false;                   // playing
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's own

    float length() const { return clip ? clip->length() : 0.0f; }
    float normalizedTime() const;
};

// Legacy clip animation: clips played by name, one at a time, on this object's hierarchy.
// It steps in the animation step, after the animators. A clip that does not loop stops at
// its end, holding its last frame.
class Animation final : public Behaviour {
public:
    Animation();
    ~Animation() override;

    // The default clip; false when there is none.
    bool Play();
    // From the start; false (with a warning) for a clip it does not hold.
    bool Play(std::string_view name);
    // Stops every clip (or the one named) and puts its time back to 0; the pose stays.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    // The state of a held clip, or none.
    AnimationState* operator[](std::string_view name);
    void AddClip(AnimationClip* clip, std::string name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    AnimationClip* clip() const { return _clip.get(); }
    void clip(AnimationClip* value) { _clip = Ref<AnimationClip>(value); }
    bool playAutomatically() const { return _playAutomatically; }
    void playAutomatically(bool value) { _playAutomatically = value; }

    void Advance(float deltaTime);
    static void StepAll();

    Ref<AnimationClip> _clip;                // the default clip
    std::vector<Ref<AnimationClip>> _clips;  // every clip it can play, by clip name
    bool _playAutomatically = true;
    WrapMode _wrapMode = WrapMode::Default;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Collect();
    AnimationState* Find(std::string_view name);
    const AnimationState* Find(std::string_view name) const;
    bool Loops(const AnimationState& s) const;

    std::vector<AnimationState> states_;
    std::unique_ptr<AnimationBindings> bindings_;
    int listIndex_ = -1;
};

}  // namespace platform

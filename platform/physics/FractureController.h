#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

class GameObject;

// Breaks objects into physics fragments: Explode splits the object's box (its colliders'
// bounds in its own space) into convex pieces, gives each its own mesh drawn with a copy of
// the original's material, a convex collider of that mesh, a rigid body with its share of
// the object's mass (by volume) and an outward push, and hides the original: its renderers
// and colliders are switched off and its body stops. The fragments fade and go after their
// lifetime. An object breaks once: asking again, or for an object that is gone, makes
// nothing. The scene's controller is found, or made on first use.
class FractureController : public Behaviour {
public:
    static FractureController* Instance();

    // Returns the number of fragments made (0 when the object is none, gone or already
    // broken by this controller).
    int Explode(GameObject* target);
    int Explode(GameObject* target, const Delegate<void()>& onComplete);

    int fragmentCount() const { return fragmentCount_; }
    void fragmentCount(int value) { fragmentCount_ = value; }
    // The push at the centre, an impulse in newton seconds, falling off to the radius.
    float explosionForce() const { return explosionForce_; }
    void explosionForce(float value) { explosionForce_ = value; }
    float explosionRadius() const { return explosionRadius_; }
    void explosionRadius(float value) { explosionRadius_ = value; }
    float fragmentLifetime() const { return fragmentLifetime_; }
    void fragmentLifetime(float value) { fragmentLifetime_ = value; }
    float fadeDuration() const { return fadeDuration_; }
    void fadeDuration(float value) { fadeDuration_ = value; }

    // Switches off every renderer of the object and its children, inactive ones too.
    static void HideRenderers(GameObject* target);

    static void Describe(TypeBuilder<FractureController>& type);

private:
    int fragmentCount_ = 8;
    float explosionForce_ = 2.0f;
    float explosionRadius_ = 0.0f;  // 0: twice the object's size
    float upwardsModifier_ = 0.5f;
    float fragmentLifetime_ = 3.0f;
    float fadeDuration_ = 1.0f;
    float defaultMass_ = 1.0f;  // for an object without a body
    std::uint32_t seed_ = 1;
    std::uint32_t explosions_ = 0;
    // The objects broken so far that are still alive.
    std::vector<Ref<GameObject>> exploded_;
};

}  // namespace platform

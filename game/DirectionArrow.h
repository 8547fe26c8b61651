#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

// A 3D arrow that circles the player and points at a target on the ground plane. With
// auto-hide it hides itself once the player's eye point is within reach of the target.
class DirectionArrow : public platform::Behaviour {
public:
    static constexpr float REACH_RADIUS = 4.25f;
    static constexpr float ARROW_DISTANCE = 3.75f;

    platform::Ref<platform::Transform> target;
    bool _autoHide = false;

    void SetTarget(platform::Transform* newTarget);
    // Activates the arrow, then places it (which may hide it again at once); without a
    // target it stays hidden.
    void Show(bool autoHide);
    // Deactivates the arrow and forgets the target.
    void Hide();
    // The arrow is shown and still has a target.
    bool IsShowing() const;
    void UpdatePlacement();

protected:
    void LateUpdate() override { UpdatePlacement(); }

private:
    void Place(bool autoHide);
};

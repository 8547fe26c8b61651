#include "game/DirectionArrow.h"

#include <cmath>

#include "game/CharacterBase.h"
#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

using platform::Vector3;

// The placement on a new target moves and turns the arrow but leaves hiding to Show and the
// frames after: with the auto-hide flag of the previous Show it would forget a target within
// reach before the Show that follows, which then showed an arrow that can never be reached.
void DirectionArrow::SetTarget(platform::Transform* newTarget) {
    target = platform::Ref(newTarget);
    Place(false);
}

void DirectionArrow::Show(bool autoHide) {
    _autoHide = autoHide;
    gameObject()->SetActive(true);
    UpdatePlacement();
    // An arrow with nothing to point at stays hidden.
    if (!target) gameObject()->SetActive(false);
}

void DirectionArrow::Hide() {
    gameObject()->SetActive(false);
    target = {};
}

bool DirectionArrow::IsShowing() const {
    return gameObject()->activeSelf() && target;
}

void DirectionArrow::UpdatePlacement() {
    Place(_autoHide);
}

void DirectionArrow::Place(bool autoHide) {
    if (!target) return;
    CharacterBase* player = GameManager::_pPlayer();
    if (!player) return;
    // Hide() forgets the target, so the point to turn to is taken first.
    const Vector3 targetPos = target->position();
    const Vector3 eye = player->_pPosition() + Vector3::up();
    Vector3 dir = targetPos - eye;
    dir.y = 0.0f;
    const float distance = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    if (distance > REACH_RADIUS) {
        transform()->position(eye + dir * (ARROW_DISTANCE / distance));
        gameObject()->SetActive(true);
    } else if (autoHide) {
        Hide();
    }
    const Vector3 lookPoint{targetPos.x, eye.y, targetPos.z};
    if (lookPoint != transform()->position()) transform()->LookAt(lookPoint, Vector3::up());
}

VEMLAK_REGISTER_TYPE(DirectionArrow, "DirectionArrow", "DirectionArrow") {
    using T = DirectionArrow;
    type.Base<platform::Behaviour>().Field("target", &T::target).Field("_autoHide", &T::_autoHide);
}

/*
 * Stretches a strip of arrows between a moving start and a fixed end point. SetTransformPoints
 * stores both and shows the strip; Update then follows the start each frame until Hide clears it.
 */
#include "game/GuideArrows.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Quaternion.h"

using platform::Vector3;

void GuideArrows::Show() {
    gameObject()->SetActive(true);
}

void GuideArrows::Hide() {
    _start = {};
    gameObject()->SetActive(false);
}

void GuideArrows::SetTransformPoints(platform::Transform* start, const platform::Vector2& end) {
    platform::Debug::Log("GuideArrows SetTransformPoints");
    _start = platform::Ref(start);
    // The 2D end's y becomes world z, and the strip lends its own height: an end of (3, 7) at
    // height 0.1 gives (3, 0.1, 7).
    _endPointPos = Vector3{end.x, transform()->position().y, end.y};
    Show();
}

void GuideArrows::Update() {
    if (!_start) return;
    const Vector3 start = _start->position();
    const float ownHeight = transform()->position().y;
    transform()->position({(start.x + _endPointPos.x) * 0.5f, (ownHeight + _endPointPos.y) * 0.5f,
                           (start.z + _endPointPos.z) * 0.5f});
    const Vector3 d{_endPointPos.x - start.x, _endPointPos.y - ownHeight, _endPointPos.z - start.z};
    const float length = d.magnitude();
    // A zero length has no direction and would mean dividing by zero, so the parent then keeps its
    // old rotation.
    if (platform::Transform* parent = transform()->parent(); parent && length > 0.0f) {
        parent->rotation(platform::Quaternion::LookRotation(d / length));
        Vector3 euler = parent->localEulerAngles();
        euler.x = 90.0f;
        parent->localEulerAngles(euler);
    }
    Vector3 scale = transform()->localScale();
    scale.x = length;
    transform()->localScale(scale);
    if (_arrowsMat) _arrowsMat->mainTextureScale({scale.x, 1.0f});
}

VEMLAK_REGISTER_TYPE(GuideArrows, "GuideArrows", "GuideArrows") {
    type.Base<platform::Behaviour>().Field("_arrowsMat", &GuideArrows::_arrowsMat);
}

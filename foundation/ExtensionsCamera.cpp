#include "foundation/ExtensionsCamera.h"

#include <algorithm>
#include <array>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Extensions {

platform::Rect GetScreenSpaceRect(const platform::RectTransform* rt, bool /*isZeroBottom*/) {
    const std::array<platform::Vector3, 4> corners = rt->GetWorldCorners();
    platform::Vector3 min = corners[0], max = corners[0];
    for (const platform::Vector3& c : corners) {
        min = platform::Vector3::Min(min, c);
        max = platform::Vector3::Max(max, c);
    }
    const platform::Canvas* canvas = rt->gameObject()->GetComponentInParent<platform::Canvas>();
    if (canvas && canvas->renderMode() == platform::RenderMode::ScreenSpaceCamera &&
        canvas->worldCamera()) {
        min = canvas->worldCamera()->WorldToScreenPoint(min);
        max = canvas->worldCamera()->WorldToScreenPoint(max);
    }
    return platform::Rect(min.x, min.y, max.x - min.x, max.y - min.y);
}

bool IsPointInFrustrum(const platform::Camera* targ, const platform::Vector3& point,
                       float normBorder) {
    const platform::Vector3 v = targ->WorldToViewportPoint(point);
    return normBorder < v.x && v.x < 1.0f - normBorder && normBorder < v.y &&
           v.y < 1.0f - normBorder && v.z > 0.0f;
}

bool IsInView(const platform::Camera* targ, const platform::Vector3& worldPoint,
              float normPadding) {
    const platform::Vector3 v = targ->WorldToViewportPoint(worldPoint);
    return v.z > 0.0f && -normPadding < v.x && v.x < 1.0f + normPadding && -normPadding < v.y &&
           v.y < 1.0f + normPadding;
}

bool IsOnScreen(const platform::Vector3& worldPos, const platform::Camera* camera) {
    if (!camera) return false;
    const platform::Vector3 s = camera->WorldToScreenPoint(worldPos);
    return s.x >= 0.0f && s.x <= static_cast<float>(platform::Screen::width()) && s.y >= 0.0f &&
           s.y <= static_cast<float>(platform::Screen::height());
}

bool AreBoundsInView(const platform::Camera* targ, const platform::Bounds& bounds) {
    return platform::GeometryUtility::TestPlanesAABB(
        platform::GeometryUtility::CalculateFrustumPlanes(*targ), bounds);
}

platform::Bounds WorldToScreenBounds(const platform::Camera* cam, const platform::Bounds& bounds) {
    platform::Bounds result(cam->WorldToScreenPoint(bounds.center()), platform::Vector3::zero());
    ForEachCorner(bounds, [&](const platform::Vector3& corner) {
        result.Encapsulate(cam->WorldToScreenPoint(corner));
    });
    return result;
}

void ForEachCorner(const platform::Bounds& bounds,
                   const std::function<void(const platform::Vector3&)>& action) {
    const platform::Vector3 c = bounds.center(), e = bounds.extents();
    static constexpr int kSigns[8][3] = {{1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1},
                                         {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}};
    for (const auto& s : kSigns)
        action(platform::Vector3(c.x + s[0] * e.x, c.y + s[1] * e.y, c.z + s[2] * e.z));
}

}  // namespace Extensions

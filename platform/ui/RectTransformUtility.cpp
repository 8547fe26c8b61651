/*
 * Turns a screen point into a point on a rectangle's plane, then into the rectangle's local space,
 * and from there into a hit test; each step builds on the one before and passes its failure up.
 * Points are written only on success, so a caller must check the result before reading them. The
 * way back, from world to screen, needs no rectangle.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/core/Transform.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace platform {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera,
                                                              Vector3& worldPoint) {
    if (!rect) return false;
    const Transform* t = rect->transform();
    // An overlay looks along +z from in front of the screen.
    Ray ray = camera ? camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f))
                     : Ray(Vector3(screenPoint.x, screenPoint.y, -100000.0f), Vector3::forward());
    // The plane goes through the rectangle's position and turns with it, so tilted rectangles work
    // too. For an unrotated one at z 0 and no camera, screen (200, 150) gives enter 100000 and
    // world (200, 150, 0).
    Plane plane(t->rotation() * Vector3::back(), t->position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera,
                                                              Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->transform()->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // The rectangle and the point are both in local space here, so rotation and scale are already
    // accounted for.
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return Vector2(s.x, s.y);
}

}  // namespace platform

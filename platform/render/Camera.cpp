/*
 * Keeps the registry of enabled cameras and converts points between world, viewport and screen
 * space. OnEnable and OnDisable maintain a shared list in enabling order, which the static lookups
 * read. The conversions are chained: screen points go through pixelRect to viewport points, and
 * those go through the projection settings and the camera's transform to the world. Matrices and
 * rectangles are computed on each call, so a change to a field, the transform or the screen size
 * shows at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

std::vector<Camera*>& List() {
    static std::vector<Camera*> list;
    return list;
}

Camera*& Current() {
    static Camera* current = nullptr;
    return current;
}

}  // namespace

// Searches in enabling order, not by depth, so with several tagged cameras the one enabled
// earliest wins.
Camera* Camera::main() {
    for (Camera* c : List())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::current() {
    return Current();
}

void Camera::SetCurrent(Camera* camera) {
    Current() = camera;
}

// Sorts a copy, leaving the shared list in enabling order for main(). The stable sort keeps
// cameras of equal depth in that order too.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = List();
    std::stable_sort(out.begin(), out.end(),
                     [](Camera* a, Camera* b) { return a->_depth < b->_depth; });
    return out;
}

int Camera::allCamerasCount() {
    return static_cast<int>(List().size());
}

void Camera::OnEnable() {
    List().push_back(this);
}

void Camera::OnDisable() {
    std::erase(List(), this);
    // Without this, current() would go on returning a camera that may since have been destroyed.
    if (Current() == this) Current() = nullptr;
}

// An override of zero or less counts as unset. A rectangle without height gives 1 rather than a
// division by zero.
float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    Rect r = pixelRect();
    return r.height() > 0.0f ? r.width() / r.height() : 1.0f;
}

// Clamps the edges, not the size, so a rectangle hanging off the screen is cut: x 0.75 with width
// 0.5 on an 800 pixel screen runs from 600 to 800. The max calls collapse an inverted rectangle to
// zero size.
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float x0 = Mathf::Clamp01(_rect.xMin()), x1 = Mathf::Clamp01(_rect.xMax());
    float y0 = Mathf::Clamp01(_rect.yMin()), y1 = Mathf::Clamp01(_rect.yMax());
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

// Stores the normalised rectangle unclamped; the getter clamps it, so a rectangle reaching off the
// screen reads back smaller.
void Camera::pixelRect(const Rect& value) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    _rect = Rect(value.x() / w, value.y() / h, value.width() / w, value.height() / h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width()));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height()));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    // Unit scale keeps the object's own scale from stretching the view.
    Matrix4x4 world = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    // The z flip turns the forward +z axis into OpenGL's -z: a point 5 units ahead gets eye z -5.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * world.inverse();
}

// Maps the near plane to depth -1 and the far plane to 1. In perspective with n = 1 and f = 3, m22
// is -2 and m23 is -3; eye z -1 gives -1 / 1 and eye z -3 gives 3 / 3.
Matrix4x4 Camera::projectionMatrix() const {
    const float n = _nearClipPlane, f = _farClipPlane, a = aspect();
    Matrix4x4 p;
    if (_orthographic) {
        const float size = _orthographicSize;
        p.m00 = 1.0f / (size * a);
        p.m11 = 1.0f / size;
        p.m22 = -2.0f / (f - n);
        p.m23 = -(f + n) / (f - n);
        p.m33 = 1.0f;
    } else {
        const float cot = 1.0f / std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
        p.m00 = cot / a;
        p.m11 = cot;
        p.m22 = -(f + n) / (f - n);
        p.m23 = -2.0f * f * n / (f - n);
        p.m32 = -1.0f;
    }
    return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(position);
    Vector4 clip = projectionMatrix() * Vector4(eye.x, eye.y, eye.z, 1.0f);
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    Rect r = pixelRect();
    return Vector3(r.x() + position.x * r.width(), r.y() + position.y * r.height(), position.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    Rect r = pixelRect();
    float w = r.width() > 0 ? r.width() : 1.0f, h = r.height() > 0 ? r.height() : 1.0f;
    return Vector3((position.x - r.x()) / w, (position.y - r.y()) / h, position.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const float d = position.z;
    const float nx = position.x * 2.0f - 1.0f, ny = position.y * 2.0f - 1.0f;
    // In perspective the half height grows with distance: 60 degrees at distance 10 gives about
    // 5.77 units. At distance 0 every viewport point lands on the camera's position.
    float halfH =
        _orthographic ? _orthographicSize : d * std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
    Vector3 eye(nx * halfH * aspect(), ny * halfH, -d);
    return cameraToWorldMatrix().MultiplyPoint3x4(eye);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

// The z of the input is ignored. In perspective the direction is the offset from the camera to the
// near-plane point, so the near distance must not be zero.
Ray Camera::ViewportPointToRay(const Vector3& position) const {
    Vector3 origin = ViewportToWorldPoint(Vector3(position.x, position.y, _nearClipPlane));
    if (_orthographic) return Ray(origin, transform()->forward());
    return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

// IImageEffect is not a component type, hence the cross-casts. An effect that is not a Behaviour
// has no enabled state and is included regardless.
std::vector<IImageEffect*> Camera::imageEffects() const {
    std::vector<IImageEffect*> out;
    for (const auto& c : gameObject()->components()) {
        auto* effect = dynamic_cast<IImageEffect*>(c.get());
        if (!effect) continue;
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && !b->isActiveAndEnabled()) continue;
        out.push_back(effect);
    }
    return out;
}

VEMLAK_REGISTER_TYPE(Camera, "Camera", "platform.Camera") {
    type.Base<Behaviour>()
        .Field("_fieldOfView", &Camera::_fieldOfView)
        .Field("_nearClipPlane", &Camera::_nearClipPlane)
        .Field("_farClipPlane", &Camera::_farClipPlane)
        .Field("_orthographic", &Camera::_orthographic)
        .Field("_orthographicSize", &Camera::_orthographicSize)
        .Field("_clearFlags", &Camera::_clearFlags)
        .Field("_backgroundColor", &Camera::_backgroundColor)
        .Field("_cullingMask", &Camera::_cullingMask)
        .Field("_depth", &Camera::_depth)
        .Field("_rect", &Camera::_rect)
        .Field("_renderType", &Camera::_renderType)
        .Field("_cameraStack", &Camera::_cameraStack)
        .Field("_depthTextureMode", &Camera::_depthTextureMode);
}

}  // namespace platform

#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldValue.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace platform {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
// A base camera draws its stack of overlay cameras after itself, over its image; an overlay
// camera draws only from a stack.
enum class CameraRenderType { Base = 0, Overlay = 1 };
enum class DepthTextureMode { None = 0, Depth = 1 };

// A component on a camera's object that post-processes what the camera drew. The source
// holds the camera's colour and depth (its depth is "_CameraDepthTexture" while the hook
// runs); the hook writes the destination, usually through Graphics::Blit. Never called
// headless.
class IImageEffect {
public:
    virtual ~IImageEffect() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

// A camera. It looks along its object's forward axis (+z, left-handed, y up). Screen
// points are pixels from the bottom left of the screen; viewport points run 0..1 over the
// camera's rectangle; z is the distance in front of the camera, in world units.
class Camera final : public Behaviour {
public:
    Camera() = default;

    // The first enabled camera tagged "MainCamera", or none.
    static Camera* main();
    // The camera being drawn, or none.
    static Camera* current();
    static void SetCurrent(Camera* camera);
    // Enabled cameras of active objects, by depth (then by age).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    float fieldOfView() const { return _fieldOfView; }
    void fieldOfView(float value) { _fieldOfView = value; }
    float nearClipPlane() const { return _nearClipPlane; }
    void nearClipPlane(float value) { _nearClipPlane = value; }
    float farClipPlane() const { return _farClipPlane; }
    void farClipPlane(float value) { _farClipPlane = value; }
    bool orthographic() const { return _orthographic; }
    void orthographic(bool value) { _orthographic = value; }
    // Half the height of the view, in world units.
    float orthographicSize() const { return _orthographicSize; }
    void orthographicSize(float value) { _orthographicSize = value; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void clearFlags(CameraClearFlags value) { _clearFlags = value; }
    Color backgroundColor() const { return _backgroundColor; }
    void backgroundColor(const Color& value) { _backgroundColor = value; }
    int cullingMask() const { return _cullingMask; }
    void cullingMask(int value) { _cullingMask = value; }
    float depth() const { return _depth; }
    void depth(float value) { _depth = value; }
    // Normalised viewport rectangle.
    Rect rect() const { return _rect; }
    void rect(const Rect& value) { _rect = value; }
    CameraRenderType renderType() const { return _renderType; }
    void renderType(CameraRenderType value) { _renderType = value; }
    // Overlay cameras drawn after this base camera, in order.
    std::vector<Ref<Camera>>& cameraStack() { return _cameraStack; }
    DepthTextureMode depthTextureMode() const { return _depthTextureMode; }
    void depthTextureMode(DepthTextureMode value) { _depthTextureMode = value; }

    // Width over height of the pixel rectangle, unless set.
    float aspect() const;
    void aspect(float value) { aspectOverride_ = value; }
    void ResetAspect() { aspectOverride_ = 0.0f; }
    Rect pixelRect() const;
    void pixelRect(const Rect& value);
    int pixelWidth() const;
    int pixelHeight() const;

    // Camera space looks down -z, as OpenGL's eye space.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // From the near plane, through the point.
    Ray ViewportPointToRay(const Vector3& position) const;
    Ray ScreenPointToRay(const Vector3& position) const;

    // The image-effect components on this camera's object, enabled, in component order.
    std::vector<IImageEffect*> imageEffects() const;

    float _fieldOfView = 60.0f;  // vertical, degrees
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int _cullingMask = -1;
    float _depth = -1.0f;
    Rect _rect{0, 0, 1, 1};
    CameraRenderType _renderType = CameraRenderType::Base;
    std::vector<Ref<Camera>> _cameraStack;
    DepthTextureMode _depthTextureMode = DepthTextureMode::None;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float aspectOverride_ = 0.0f;
};

// Rectangles travel as [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static FieldValue Encode(const Rect& v) {
        return detail::EncodeNumbers(v.x(), v.y(), v.width(), v.height());
    }
    static bool Decode(const FieldValue& f, Rect& out) {
        float x, y, w, h;
        if (!detail::DecodeNumbers<Rect>(f, x, y, w, h)) return false;
        out = Rect(x, y, w, h);
        return true;
    }
};

}  // namespace platform

#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

// What a camera sees with: vertical field of view in degrees, clip planes, and the half
// height of an orthographic view.
struct CameraLens {
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float orthographicSize = 5.0f;

    static CameraLens Lerp(const CameraLens& a, const CameraLens& b, float t) {
        return {Mathf::Lerp(a.fieldOfView, b.fieldOfView, t),
                Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t),
                Mathf::Lerp(a.farClipPlane, b.farClipPlane, t),
                Mathf::Lerp(a.orthographicSize, b.orthographicSize, t)};
    }
};

// Where a camera is, where it looks and with which lens: what a virtual camera computes and
// a brain writes to its camera.
struct CameraPose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    CameraLens lens;

    // Position and lens linearly, rotation spherically; t clamped to 0..1.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t) {
        t = Mathf::Clamp01(t);
        return {Vector3::Lerp(a.position, b.position, t),
                Quaternion::Slerp(a.rotation, b.rotation, t), CameraLens::Lerp(a.lens, b.lens, t)};
    }
};

}  // namespace platform

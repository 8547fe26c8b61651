#pragma once

#include <array>
#include <optional>

#include "platform/core/Delegate.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {
class Material;
class Shader;
class Transform;
}  // namespace platform

// A drawing kit for developers. Line shapes send every line through one line function (the
// one-frame debug line by default, or the gizmo line); writing DrawLineFunc picks the
// function for the next operation only, including the operations it calls. Filled shapes
// are drawn as immediate triangles and lines with a material of the shader
// "DebugDrawShader". Angles are radians; a transform function maps each local point.
//
// Lengths that set a segment count (arc lengths, the largest edge of a sector, a plane's
// grid spacing) must be numbers above 0: otherwise nothing is drawn and a warning says why.
class DebugDraw {
public:
    enum class EDrawLineFunc { Null = 0, Debug = 1, Gizmos = 2 };
    using DDrawLineFunc = platform::Delegate<void(
        const platform::Vector3&, const platform::Vector3&, const platform::Color&)>;
    using DTransformFunc = platform::Delegate<platform::Vector3(const platform::Vector3&)>;

    static constexpr float DefaultPlaneRes = 1.0f;
    static constexpr int _vertexBufferSize = 64;
    static constexpr const char* SHADER_NAME = "DebugDrawShader";

    // The line function for the next drawing operation.
    static void DrawLineFunc(EDrawLineFunc value);

    static void DrawLine(const platform::Vector3& start, const platform::Vector3& end,
                         const platform::Color& colour);
    static void DrawTransform(const platform::Vector3& position,
                              const platform::Quaternion& rotation, const platform::Vector3& scale);
    static void DrawPlane(const platform::Vector3& point, const platform::Vector3& normal,
                          float size, const platform::Color& colour,
                          std::optional<platform::Vector3> forwardHint = std::nullopt,
                          float resolution = DefaultPlaneRes);
    static void DrawPlane(const platform::Vector3& point, const platform::Vector3& normal,
                          float distance, float size, const platform::Color& colour,
                          std::optional<platform::Vector3> forwardHint = std::nullopt,
                          float resolution = DefaultPlaneRes);
    static void DrawPlane4(const platform::Vector3& point, const platform::Vector4& plane,
                           float size, const platform::Color& colour,
                           std::optional<platform::Vector3> forwardHint = std::nullopt,
                           float resolution = DefaultPlaneRes);
    static void DrawBox(const platform::Vector3& centre, const platform::Vector3& halfExtents,
                        const platform::Color& colour,
                        const platform::Transform* transform = nullptr);
    static void DrawCylinder(const platform::Vector3& centre, float radius, float height,
                             float arcLength, const platform::Color& colour,
                             const DTransformFunc& transform = {});
    static void DrawStar(const platform::Vector3& position, float innerRadius, float outerRadius,
                         const platform::Color& colour,
                         const platform::Transform* transform = nullptr);
    static void DrawRectangleXZ(const platform::Vector3& centre, float width, float height,
                                const platform::Color& colour,
                                const DTransformFunc& transform = {});
    static void DrawCircle(const platform::Vector3& centre, float radius, float arcLength,
                           const platform::Color& colour, const DTransformFunc& transform = {});
    static void DrawCircleXZ(const platform::Vector3& centre, float radius, float arcLength,
                             const platform::Color& colour, const DTransformFunc& transform = {});

    static void DrawTriImmediate(const platform::Vector3& p0, const platform::Vector3& p1,
                                 const platform::Vector3& p2, const platform::Color& faceColour,
                                 const platform::Color& edgeColour,
                                 const DTransformFunc& transform = {});
    static void DrawQuadImmediate(const platform::Vector3& p0, const platform::Vector3& p1,
                                  const platform::Vector3& p2, const platform::Vector3& p3,
                                  const platform::Color& faceColour,
                                  const platform::Color& edgeColour,
                                  const DTransformFunc& transform = {});
    // A ring sector in the local x-y plane; an inner radius of 0 gives a fan. Both rings
    // share the 64-vertex buffer: their vertex counts are reduced in proportion to fit, and
    // clamped when the reduction still does not fit.
    static void DrawCircleSectorImmediate(const platform::Vector3& position,
                                          const platform::Quaternion& rotation, float innerRadius,
                                          float outerRadius, float startAngle, float endAngle,
                                          float largestEdgeLength,
                                          const platform::Color& fillColour,
                                          const platform::Color& edgeColour,
                                          const DTransformFunc& transform = {});

    // The shader is looked up (and the material made) on every call until both exist.
    static bool CheckMaterial();
    static platform::Material* _pMaterial();

    // The line function behind a slot (Debug and Gizmos); none puts the built-in back.
    static void SetDrawLineFunction(EDrawLineFunc slot, DDrawLineFunc function);
    static void DrawLine_Debug(const platform::Vector3& start, const platform::Vector3& end,
                               const platform::Color& colour);
    static void DrawLine_Gizmos(const platform::Vector3& start, const platform::Vector3& end,
                                const platform::Color& colour);

private:
    // One public drawing operation; the override lapses when the outermost one ends.
    struct Operation {
        Operation() { _OnBegin(); }
        ~Operation() { _OnEnd(); }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
    };

    static void _setOverrideDrawLineFunc(EDrawLineFunc value);
    static const DDrawLineFunc& _drawLineFunc();
    static void _OnBegin();
    static void _OnEnd();
};

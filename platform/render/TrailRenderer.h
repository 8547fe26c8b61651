#pragma once

#include <deque>

#include "platform/render/Gradient.h"
#include "platform/render/LineStrip.h"
#include "platform/render/Renderer.h"

namespace platform {

// A ribbon behind a moving object: a point is added after each frame in which the object
// moved at least minVertexDistance, and points older than `time` seconds go. The width and
// colour run from the newest point (start) to the oldest (end). Headless runs keep the
// points too.
class TrailRenderer final : public Renderer {
public:
    TrailRenderer() : Renderer(Kind::Trail) {}

    float time() const { return _time; }
    void time(float value) { _time = value; }
    float minVertexDistance() const { return _minVertexDistance; }
    void minVertexDistance(float value) { _minVertexDistance = value; }
    bool emitting() const { return _emitting; }
    void emitting(bool value) { _emitting = value; }
    float startWidth() const { return _startWidth; }
    void startWidth(float value) { _startWidth = value; }
    float endWidth() const { return _endWidth; }
    void endWidth(float value) { _endWidth = value; }
    float widthMultiplier() const { return _widthMultiplier; }
    void widthMultiplier(float value) { _widthMultiplier = value; }
    Color startColor() const { return _colorGradient.Evaluate(0.0f); }
    void startColor(const Color& value) { _colorGradient = Gradient(value, endColor()); }
    Color endColor() const { return _colorGradient.Evaluate(1.0f); }
    void endColor(const Color& value) { _colorGradient = Gradient(startColor(), value); }
    const Gradient& colorGradient() const { return _colorGradient; }
    void colorGradient(const Gradient& value) { _colorGradient = value; }

    // Points, oldest first; the object's current position is the last while emitting.
    int positionCount() const;
    Vector3 GetPosition(int index) const;
    void Clear() { points_.clear(); }

    Bounds bounds() const override;
    void BuildStrip(const Vector3& viewer, std::vector<StripVertex>& out) const;

    float _time = 5.0f;
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
    float _startWidth = 1.0f;
    float _endWidth = 0.0f;
    float _widthMultiplier = 1.0f;
    Gradient _colorGradient;
    LineTextureMode _textureMode = LineTextureMode::Stretch;
    Vector2 _textureScale = Vector2::one();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Vector3> Points() const;
    std::deque<Point> points_;
};

}  // namespace platform

/*
 * Holds the points and the style of a ribbon, and hands them on as world points, bounds or
 * triangles. The setters only store values; nothing derived is kept, so the next call to bounds or
 * BuildStrip sees an edit at once. Positions are read as world or object space depending on
 * _useWorldSpace.
 */
#pragma once

#include <vector>

#include "platform/render/Gradient.h"
#include "platform/render/LineStrip.h"
#include "platform/render/Renderer.h"

namespace platform {

// A ribbon through a list of points, facing the camera.
class LineRenderer final : public Renderer {
public:
    LineRenderer() : Renderer(Kind::Line) {}

    int positionCount() const { return static_cast<int>(_positions.size()); }
    // A negative count is taken as 0. Shrinking drops points from the end, and growing appends
    // default-constructed ones, so SetPosition can then fill indices 0 to value - 1.
    void positionCount(int value) {
        _positions.resize(static_cast<std::size_t>(std::max(value, 0)));
    }
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& positions() const { return _positions; }
    bool useWorldSpace() const { return _useWorldSpace; }
    void useWorldSpace(bool value) { _useWorldSpace = value; }

    float startWidth() const { return _startWidth; }
    void startWidth(float value) { _startWidth = value; }
    float endWidth() const { return _endWidth; }
    void endWidth(float value) { _endWidth = value; }
    float widthMultiplier() const { return _widthMultiplier; }
    void widthMultiplier(float value) { _widthMultiplier = value; }
    Color startColor() const { return _colorGradient.Evaluate(0.0f); }
    // Builds a new two-colour gradient from the given start and the present end, so keys in
    // between are lost. Use colorGradient to keep a gradient of more colours.
    void startColor(const Color& value) { _colorGradient = Gradient(value, endColor()); }
    Color endColor() const { return _colorGradient.Evaluate(1.0f); }
    void endColor(const Color& value) { _colorGradient = Gradient(startColor(), value); }
    const Gradient& colorGradient() const { return _colorGradient; }
    void colorGradient(const Gradient& value) { _colorGradient = value; }
    LineTextureMode textureMode() const { return _textureMode; }
    void textureMode(LineTextureMode value) { _textureMode = value; }
    Vector2 textureScale() const { return _textureScale; }
    void textureScale(const Vector2& value) { _textureScale = value; }

    Bounds bounds() const override;
    Bounds localBounds() const override;
    // The world points the ribbon goes through.
    std::vector<Vector3> WorldPoints() const;
    void BuildStrip(const Vector3& viewer, std::vector<StripVertex>& out) const;

    std::vector<Vector3> _positions;
    // Switching this does not convert the stored points; the same numbers are just read in the
    // other space.
    bool _useWorldSpace = true;
    bool _loop = false;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    // Scales both ends when bounds and strips are made; startWidth() and endWidth() return the
    // unscaled values.
    float _widthMultiplier = 1.0f;
    Gradient _colorGradient;
    LineTextureMode _textureMode = LineTextureMode::Stretch;
    Vector2 _textureScale = Vector2::one();
};

}  // namespace platform

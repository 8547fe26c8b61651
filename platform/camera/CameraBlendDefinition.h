#pragma once

#include <string>

#include "platform/core/FieldRecord.h"

namespace platform {

// How a brain goes from one virtual camera to the next.
struct CameraBlendDefinition {
    enum class Style { Cut = 0, EaseInOut = 1, Linear = 2 };

    Style style = Style::EaseInOut;
    float time = 2.0f;  // seconds

    // A cut, or a blend of no length.
    bool isCut() const { return style == Style::Cut || !(time > 0.0f); }
    // How far the blend has gone after `elapsed` seconds, 0..1.
    float Weight(float elapsed) const;
};

// A blend for one pair of cameras, by their objects' names; "*" stands for any camera.
struct CameraCustomBlend {
    static constexpr const char* ANY_CAMERA = "*";

    std::string from = ANY_CAMERA;
    std::string to = ANY_CAMERA;
    CameraBlendDefinition::Style style = CameraBlendDefinition::Style::EaseInOut;
    float time = 2.0f;

    static const FieldRecord<CameraCustomBlend>& RecordFields();
};

}  // namespace platform

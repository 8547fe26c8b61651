/*
 * Turns the time elapsed in a blend into a weight, and lists the fields of a custom blend by name.
 */
#include "platform/camera/CameraBlendDefinition.h"

#include "platform/math/Mathf.h"

namespace platform {

float CameraBlendDefinition::Weight(float elapsed) const {
    // Must come before the division: a time of zero or less counts as a cut and never reaches it.
    if (isCut()) return 1.0f;
    const float t = Mathf::Clamp01(elapsed / time);
    return style == Style::Linear ? t : Mathf::SmoothStep(0.0f, 1.0f, t);
}

const FieldRecord<CameraCustomBlend>& CameraCustomBlend::RecordFields() {
    static const FieldRecord<CameraCustomBlend> fields =
        FieldRecord<CameraCustomBlend>()
            .Field("from", &CameraCustomBlend::from)
            .Field("to", &CameraCustomBlend::to)
            .Field("style", &CameraCustomBlend::style)
            .Field("time", &CameraCustomBlend::time);
    return fields;
}

}  // namespace platform

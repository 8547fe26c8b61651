/*
 * Copies the button parameters and describes their fields by name for the platform's field
 * records.
 */
#include "app/AnalogButtonParams.h"

void AnalogButtonParams::CopyFrom(const AnalogButtonParams& src) {
    _downTime = src._downTime;
    _upTime = src._upTime;
    // Only the keys are carried over; anything else a curve holds stays as it was in the target.
    _downCurve.keys(src._downCurve.keys());
    _upCurve.keys(src._upCurve.keys());
}

const platform::FieldRecord<AnalogButtonParams>& AnalogButtonParams::RecordFields() {
    // Built on the first call and shared afterwards.
    static const platform::FieldRecord<AnalogButtonParams> fields =
        platform::FieldRecord<AnalogButtonParams>()
            .Field("_downTime", &AnalogButtonParams::_downTime)
            .Field("_downCurve", &AnalogButtonParams::_downCurve)
            .Field("_upTime", &AnalogButtonParams::_upTime)
            .Field("_upCurve", &AnalogButtonParams::_upCurve);
    return fields;
}

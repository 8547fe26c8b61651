/*
 * Moves the local scale a fraction of the way to the current target each frame, then advances the
 * target index when its time is up.
 */
#include "app/Scaler.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

void Scaler::Update() {
    const int count = static_cast<int>(_scales.size());
    if (count == 0) {
        // A scene-data error: there is nothing to scale to.
        if (!_hasWarnedEmpty)
            platform::Debug::LogWarning(std::string(LOG_TAG) + "Update: No scales", this);
        _hasWarnedEmpty = true;
        return;
    }
    // Brings an index from scene data into range, negatives included: with 3 scales, -1 gives (-1
    // + 3) % 3 = 2.
    if (_index < 0 || _index >= count) _index = ((_index % count) + count) % count;
    const float dt = platform::Time::deltaTime();
    platform::Transform* t = transform();
    const platform::Vector3 scale = t->localScale();
    // With _power 4 and a 0.02 s frame, 0.08 of the remaining gap is closed; the clamp stops a
    // long frame from overshooting the target.
    t->localScale(scale + (_scales[static_cast<std::size_t>(_index)] - scale) *
                              std::clamp(dt * _power, 0.0f, 1.0f));
    _timeElapsed += dt;
    if (_timeElapsed > _time) {
        // Subtracting keeps the surplus, so 0.52 against 0.5 carries 0.02 into the next scale.
        _timeElapsed -= _time;
        _index = (_index + 1) % count;
    }
}

VEMLAK_REGISTER_TYPE(Scaler, "Scaler", "Scaler") {
    type.Base<platform::Behaviour>()
        .Field("_scales", &Scaler::_scales)
        .Field("_time", &Scaler::_time)
        .Field("_power", &Scaler::_power)
        .Field("_index", &Scaler::_index)
        .Field("_timeElapsed", &Scaler::_timeElapsed);
}

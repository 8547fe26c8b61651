/*
 * Eases the rope's tint towards its target each frame, hands it to the rope's builder, and once
 * the tint is red enough schedules a snap that resets the tent's rope. The pending flag allows one
 * scheduled snap at a time.
 */
#include "capture/Rope.h"

#include "capture/RopeBetweenTwoPoints.h"
#include "capture/Tent.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using platform::Color;

void Rope::Update() {
    WrappableRope::Update();
    UpdateRopeTint();
}

void Rope::SetTent(Tent* tent) {
    _attachedTent = platform::Ref(tent);
}

void Rope::UpdateRopeTint() {
    _tintColor = Color::Lerp(_tintColor, _targetRopeTint, 1.5f * platform::Time::deltaTime());
    // From white to pure red, r stays at 1 while g decays roughly as exp(-1.5t), so g passes 0.5
    // after about 0.46 s.
    if (!_ropeResetPending && !(_targetRopeTint == Color::white()) && _tintColor.r > 0.99f &&
        _tintColor.g < 0.5f) {
        _ropeResetPending = true;
        Invoke("DelayedRopeSnap", SNAP_DELAY);
    }
    if (RopeBetweenTwoPoints* maker = _ropeMaker.get()) maker->SetRopeMaterialcolor(_tintColor);
}

void Rope::DelayedRopeSnap() {
    _ropeResetPending = false;
    // The reset destroys this rope at the end of the frame; the rest still runs on it.
    if (Tent* tent = _attachedTent.get()) tent->ResetRope();
    ClearActiveWrapGroup();
    _targetRopeTint = Color::white();
    _tintColor = Color::white();
}

VEMLAK_REGISTER_TYPE(Rope, "Rope", "Rope") {
    type.Base<WrappableRope>()
        .Field("_ropeMaker", &Rope::_ropeMaker)
        .Method("DelayedRopeSnap", &Rope::DelayedRopeSnap);
}

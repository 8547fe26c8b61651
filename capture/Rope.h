#pragma once

#include "capture/WrappableRope.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class RopeBetweenTwoPoints;

// The rope a captured tent gives the player. Its tint eases towards the target the tent
// sets (white to red as the player strays to another group); a red rope snaps 0.75 s
// later, which resets the tent's rope.
class Rope : public WrappableRope {
public:
    static constexpr float SNAP_DELAY = 0.75f;

    // Designer-set: the builder of this rope, whose colour the tint drives.
    platform::Ref<RopeBetweenTwoPoints> _ropeMaker;

    void SetRopeTint(const platform::Color& colour) { _targetRopeTint = colour; }
    void SetTent(Tent* tent);
    void UpdateRopeTint();
    // Called by name, SNAP_DELAY after the tint turned red.
    void DelayedRopeSnap();

    const platform::Color& _pTargetRopeTint() const { return _targetRopeTint; }
    const platform::Color& _pTintColor() const { return _tintColor; }
    bool _pRopeResetPending() const { return _ropeResetPending; }

protected:
    void Update() override;

private:
    platform::Color _targetRopeTint = platform::Color::white();
    platform::Color _tintColor = platform::Color::white();
    bool _ropeResetPending = false;
};

#pragma once

#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {

class Transform;

// How a rotation tween reaches its end angles: Fast turns each axis the short way (at most
// 180 degrees); FastBeyond360 turns through every degree between start and end.
enum class RotateMode { Fast = 0, FastBeyond360 = 1 };

// Tweens on transforms. Each targets its transform, so Tweens::Kill(transform) stops it
// and it ends quietly when the transform is destroyed. Start values are taken when the
// tween first plays (after its delay).
class TransformTweens {
public:
    static TweenPtr Move(Transform* t, const Vector3& end, float duration);
    static TweenPtr MoveX(Transform* t, float end, float duration);
    static TweenPtr MoveY(Transform* t, float end, float duration);
    static TweenPtr MoveZ(Transform* t, float end, float duration);
    static TweenPtr LocalMove(Transform* t, const Vector3& end, float duration);
    static TweenPtr LocalMoveX(Transform* t, float end, float duration);
    static TweenPtr LocalMoveY(Transform* t, float end, float duration);
    static TweenPtr LocalMoveZ(Transform* t, float end, float duration);

    // Euler angles in degrees.
    static TweenPtr Rotate(Transform* t, const Vector3& endEuler, float duration,
                           RotateMode mode = RotateMode::Fast);
    static TweenPtr LocalRotate(Transform* t, const Vector3& endEuler, float duration,
                                RotateMode mode = RotateMode::Fast);

    static TweenPtr Scale(Transform* t, const Vector3& end, float duration);
    static TweenPtr Scale(Transform* t, float end, float duration);
    static TweenPtr ScaleX(Transform* t, float end, float duration);
    static TweenPtr ScaleY(Transform* t, float end, float duration);
    static TweenPtr ScaleZ(Transform* t, float end, float duration);

    // A punch towards start + punch that springs back to the start: `vibrato` swings a
    // second (at least two in all), each smaller than the last; `elasticity` 0..1 is how far
    // the swings go past the start (0: never). Local position, scale or euler angles.
    static TweenPtr PunchPosition(Transform* t, const Vector3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1.0f);
    static TweenPtr PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static TweenPtr PunchRotation(Transform* t, const Vector3& punch, float duration,
                                  int vibrato = 10, float elasticity = 1.0f);

    // Random jolts of up to `strength` per axis, `vibrato` a second, each turning back by
    // about 180 degrees give or take `randomness` (0..180); they die down with fadeOut and
    // the shake ends where it started. Local position, euler angles or scale.
    static TweenPtr ShakePosition(Transform* t, float duration, const Vector3& strength,
                                  int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static TweenPtr ShakeRotation(Transform* t, float duration, const Vector3& strength,
                                  int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static TweenPtr ShakeScale(Transform* t, float duration, const Vector3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // Moves to `end` while making `jumps` hops of height `power` (a parabola each) on y;
    // the ease bends the whole path, hops included.
    static TweenPtr Jump(Transform* t, const Vector3& end, float power, int jumps, float duration);
    static TweenPtr LocalJump(Transform* t, const Vector3& end, float power, int jumps,
                              float duration);
};

}  // namespace platform

/*
 * Builds the tweens that move, turn, scale, punch, shake and hop a transform. Each public method
 * fills a small plugin struct and passes it to Tweens::Make with the duration and the transform as
 * target; a null transform gives a null TweenPtr instead. In a plugin, Startup reads the starting
 * value and Apply writes the value for progress p, so Startup has to run first. Progress may leave
 * 0..1 under an overshooting ease: moves, turns and scales carry on past their end, while punches,
 * shakes and hops add no offset there.
 */
#include "platform/tween/TransformTweens.h"

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tweens.h"

namespace platform {
namespace {

// Which transform value a tween reads and writes.
enum class Prop { Position, LocalPosition, Scale };

Vector3 Read(Transform* t, Prop p) {
    switch (p) {
        case Prop::Position:
            return t->position();
        case Prop::LocalPosition:
            return t->localPosition();
        case Prop::Scale:
            return t->localScale();
    }
    // Reached only by a value outside the enum.
    return {};
}

// Has to cover the same values as Read: a Prop missing here would leave its tween without effect.
void Write(Transform* t, Prop p, const Vector3& v) {
    switch (p) {
        case Prop::Position:
            t->position(v);
            break;
        case Prop::LocalPosition:
            t->localPosition(v);
            break;
        case Prop::Scale:
            t->localScale(v);
            break;
    }
}

// All three axes, or one (mask 1, 2, 4): the others keep what they have when applied.
struct VectorPlugin {
    Transform* t;
    Prop prop;
    Vector3 end;
    // Bit mask: 1 is x, 2 is y, 4 is z, and 7 is all three.
    int axes;
    Vector3 start;
    void Startup() { start = Read(t, prop); }
    void Apply(float p) {
        // A one-axis tween reads the current value on each call, so a MoveX and a MoveY can run
        // together on one transform without undoing each other. With mask 7 every component is
        // overwritten, so the read is skipped.
        Vector3 v = axes == 7 ? Vector3() : Read(t, prop);
        // Unclamped so that overshoot shows: from 0 to 10, a p of 1.1 gives 11.
        Vector3 lerped = Vector3::LerpUnclamped(start, end, p);
        if (axes & 1) v.x = lerped.x;
        if (axes & 2) v.y = lerped.y;
        if (axes & 4) v.z = lerped.z;
        Write(t, prop, v);
    }
};

// The result is null for a null t, so a caller has to test it before chaining settings.
TweenPtr VectorTween(Transform* t, Prop prop, const Vector3& end, int axes, float duration) {
    if (!t) return nullptr;
    return Tweens::Make(VectorPlugin{t, prop, end, axes, {}}, duration, t);
}

struct RotatePlugin {
    Transform* t;
    bool local;
    Vector3 end;
    RotateMode mode;
    Vector3 start, change;
    void Startup() {
        start = local ? t->localEulerAngles() : t->eulerAngles();
        // From 350 to 10 degrees, Fast turns by +20, while the other mode turns by -340.
        if (mode == RotateMode::Fast)
            change = Vector3(Mathf::DeltaAngle(start.x, end.x), Mathf::DeltaAngle(start.y, end.y),
                             Mathf::DeltaAngle(start.z, end.z));
        else
            change = end - start;
    }
    void Apply(float p) {
        // Interpolates the angles, not the quaternions, so turns of more than half a circle
        // survive: from 0 to 720 the angle is 360 at p = 0.5.
        Quaternion q = Quaternion::Euler(start + change * p);
        if (local)
            t->localRotation(q);
        else
            t->rotation(q);
    }
};

// Writes start + offset into position or scale, or turns the start rotation by an offset
// given in euler angles.
enum class OffsetProp { LocalPosition, Scale, LocalRotation };

// The start value and the way to offset it, shared by punches and shakes. Capture must come before
// Set. Each Set works from the captured start, so offsets do not add up over frames and a zero
// offset restores the start. Only the start field that fits prop is filled.
struct OffsetTarget {
    Transform* t;
    OffsetProp prop;
    Vector3 startVector;
    Quaternion startRotation;
    void Capture() {
        if (prop == OffsetProp::LocalRotation)
            startRotation = t->localRotation();
        else
            startVector = prop == OffsetProp::Scale ? t->localScale() : t->localPosition();
    }
    void Set(const Vector3& offset) {
        switch (prop) {
            case OffsetProp::LocalPosition:
                t->localPosition(startVector + offset);
                break;
            case OffsetProp::Scale:
                t->localScale(startVector + offset);
                break;
            case OffsetProp::LocalRotation:
                // Rotations are combined as quaternions; the start's euler angles are never read
                // or added to.
                t->localRotation(startRotation * Quaternion::Euler(offset));
                break;
        }
    }
};

struct PunchPlugin {
    OffsetTarget target;
    Vector3 punch;
    float swings;
    float elasticity;
    void Startup() { target.Capture(); }
    void Apply(float p) {
        // Outside 0..1 the envelope 1 - p would grow past 1 or turn negative, so the target rests
        // at its start there.
        if (p >= 1.0f || p <= 0.0f) {
            target.Set(Vector3::zero());
            return;
        }
        // A sine of `swings` half-waves under a falling envelope: zero at both ends.
        float wave = Mathf::Sin(Mathf::PI * swings * p);
        // Elasticity shrinks only the swings away from the punch; at 0 they become flat pauses.
        // With 2 swings and elasticity 0.5, p = 0.25 gives 0.75 of the punch and p = 0.75 gives
        // -0.125.
        if (wave < 0.0f) wave *= elasticity;
        target.Set(punch * (wave * (1.0f - p)));
    }
};

TweenPtr Punch(Transform* t, OffsetProp prop, const Vector3& punch, float duration, int vibrato,
               float elasticity) {
    if (!t) return nullptr;
    // A whole number of half-waves brings the sine to zero at the end. Vibrato 10 over 0.5 s makes
    // 5 swings; very short tweens still get 2, one out and one back.
    const float swings = static_cast<float>(
        Mathf::Max(2, Mathf::RoundToInt(static_cast<float>(vibrato) * duration)));
    return Tweens::Make(
        PunchPlugin{OffsetTarget{t, prop, {}, {}}, punch, swings, Mathf::Clamp01(elasticity)},
        duration, t);
}

// A small random source of the tween's own, so shakes do not draw on the game's numbers.
struct XorShift {
    // Must not be 0, as the shifts and xors would then return 0 for ever.
    std::uint32_t state;
    float Next01() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits over 2^24 give a value from 0 to just below 1, which a float holds
        // exactly.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

struct ShakePlugin {
    OffsetTarget target;
    // Needs at least two entries, because Apply interpolates between neighbours; Shake supplies
    // three or more.
    std::vector<Vector3> points;  // offsets at evenly spaced times, 0 at both ends
    void Startup() { target.Capture(); }
    void Apply(float p) {
        const std::size_t segments = points.size() - 1;
        const float s = Mathf::Clamp01(p) * static_cast<float>(segments);
        std::size_t i = static_cast<std::size_t>(s);
        // At p = 1 there is no next point to interpolate towards, so points[i + 1] would be out of
        // range.
        if (i >= segments) {
            target.Set(points.back());
            return;
        }
        // With 5 points, p = 0.3 gives s = 1.2, a fifth of the way from point 1 to point 2.
        target.Set(Vector3::LerpUnclamped(points[i], points[i + 1], s - static_cast<float>(i)));
    }
};

// Draws all the jolts when the tween is made, so playing it again repeats the same shake.
TweenPtr Shake(Transform* t, OffsetProp prop, float duration, const Vector3& strength, int vibrato,
               float randomness, bool fadeOut) {
    if (!t) return nullptr;
    const int segments = Mathf::Max(2, Mathf::RoundToInt(static_cast<float>(vibrato) * duration));
    // Setting the lowest bit keeps the seed from being 0.
    XorShift rng{Random::NextUInt() | 1u};
    // Each jolt turns back on every axis, unless randomness lets it go on the same way.
    const float keepChance = Mathf::Clamp(randomness, 0.0f, 180.0f) / 360.0f;
    std::vector<Vector3> points(static_cast<std::size_t>(segments) + 1, Vector3::zero());
    float sign[3] = {rng.Next01() < 0.5f ? -1.0f : 1.0f, rng.Next01() < 0.5f ? -1.0f : 1.0f,
                     rng.Next01() < 0.5f ? -1.0f : 1.0f};
    // The first and last points are skipped and stay zero, so the shake starts and ends at the
    // captured value.
    for (int i = 1; i < segments; ++i) {
        // With 10 segments the jolts fade from 0.9 at the first to 0.1 at the last.
        const float decay =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        Vector3& point = points[static_cast<std::size_t>(i)];
        for (int axis = 0; axis < 3; ++axis) {
            if (rng.Next01() >= keepChance) sign[axis] = -sign[axis];
            // Each jolt has at least half the strength before fading, so none is too small to see
            // beside the others.
            const float size = 0.5f + 0.5f * rng.Next01();
            point[axis] = sign[axis] * size * strength[axis] * decay;
        }
    }
    return Tweens::Make(ShakePlugin{OffsetTarget{t, prop, {}, {}}, std::move(points)}, duration, t);
}

struct JumpPlugin {
    Transform* t;
    bool local;
    Vector3 end;
    float power;
    // Whole number of hops, at least 1 as set by JumpTween, held as a float for the product with
    // p.
    float jumps;
    Vector3 start;
    void Startup() { start = local ? t->localPosition() : t->position(); }
    void Apply(float p) {
        Vector3 v = Vector3::LerpUnclamped(start, end, p);
        float hop = 0.0f;
        // No hop at or beyond the ends, so y then follows the straight path alone.
        if (p > 0.0f && p < 1.0f) {
            const float s = p * jumps;
            const float f = s - std::floor(s);
            // f runs from 0 to 1 in each hop, and f * (1 - f) peaks at 0.25, hence the 4. With 2
            // jumps, p = 0.25 is the top of the first hop, at full power, and p = 0.5 is its
            // landing.
            hop = 4.0f * power * f * (1.0f - f);
        }
        // Added to the y of whichever space is written, so a local jump hops along the parent's y
        // axis.
        v.y += hop;
        if (local)
            t->localPosition(v);
        else
            t->position(v);
    }
};

TweenPtr JumpTween(Transform* t, bool local, const Vector3& end, float power, int jumps,
                   float duration) {
    if (!t) return nullptr;
    return Tweens::Make(
        JumpPlugin{t, local, end, power, static_cast<float>(Mathf::Max(1, jumps)), {}}, duration,
        t);
}

}  // namespace

TweenPtr TransformTweens::Move(Transform* t, const Vector3& end, float duration) {
    return VectorTween(t, Prop::Position, end, 7, duration);
}
// The zeros in the one-axis end vectors here and below are fillers: the mask keeps them from being
// written.
TweenPtr TransformTweens::MoveX(Transform* t, float end, float duration) {
    return VectorTween(t, Prop::Position, {end, 0, 0}, 1, duration);
}
TweenPtr TransformTweens::MoveY(Transform* t, float end, float duration) {
    return VectorTween(t, Prop::Position, {0, end, 0}, 2, duration);
}
TweenPtr TransformTweens::MoveZ(Transform* t, float end, float duration) {
    return VectorTween(t, Prop::Position, {0, 0, end}, 4, duration);
}
TweenPtr TransformTweens::LocalMove(Transform* t, const Vector3& end, float duration) {
    return VectorTween(t, Prop::LocalPosition, end, 7, duration);
}
TweenPtr TransformTweens::LocalMoveX(Transform* t, float end, float duration) {
    return VectorTween(t, Prop::LocalPosition, {end, 0, 0}, 1, duration);
}
TweenPtr TransformTweens::LocalMoveY(Transform* t, float end, float duration) {
    return VectorTween(t, Prop::LocalPosition, {0, end, 0}, 2, duration);
}
TweenPtr TransformTweens::LocalMoveZ(Transform* t, float end, float duration) {
    return VectorTween(t, Prop::LocalPosition, {0, 0, end}, 4, duration);
}

// Works on world angles, LocalRotate on local ones; both read the start in the same space they
// write.
TweenPtr TransformTweens::Rotate(Transform* t, const Vector3& endEuler, float duration,
                                 RotateMode mode) {
    if (!t) return nullptr;
    return Tweens::Make(RotatePlugin{t, false, endEuler, mode, {}, {}}, duration, t);
}
TweenPtr TransformTweens::LocalRotate(Transform* t, const Vector3& endEuler, float duration,
                                      RotateMode mode) {
    if (!t) return nullptr;
    return Tweens::Make(RotatePlugin{t, true, endEuler, mode, {}, {}}, duration, t);
}

TweenPtr TransformTweens::Scale(Transform* t, const Vector3& end, float duration) {
    return VectorTween(t, Prop::Scale, end, 7, duration);
}
TweenPtr TransformTweens::Scale(Transform* t, float end, float duration) {
    // One number sets all three axes to the same end scale, so a scale that starts uneven becomes
    // even.
    return VectorTween(t, Prop::Scale, {end, end, end}, 7, duration);
}
TweenPtr TransformTweens::ScaleX(Transform* t, float end, float duration) {
    return VectorTween(t, Prop::Scale, {end, 0, 0}, 1, duration);
}
TweenPtr TransformTweens::ScaleY(Transform* t, float end, float duration) {
    return VectorTween(t, Prop::Scale, {0, end, 0}, 2, duration);
}
TweenPtr TransformTweens::ScaleZ(Transform* t, float end, float duration) {
    return VectorTween(t, Prop::Scale, {0, 0, end}, 4, duration);
}

TweenPtr TransformTweens::PunchPosition(Transform* t, const Vector3& punch, float duration,
                                        int vibrato, float elasticity) {
    // The three punches differ only in the OffsetProp they pass, which decides what is captured
    // and how the offset is applied.
    return Punch(t, OffsetProp::LocalPosition, punch, duration, vibrato, elasticity);
}
TweenPtr TransformTweens::PunchScale(Transform* t, const Vector3& punch, float duration,
                                     int vibrato, float elasticity) {
    return Punch(t, OffsetProp::Scale, punch, duration, vibrato, elasticity);
}
TweenPtr TransformTweens::PunchRotation(Transform* t, const Vector3& punch, float duration,
                                        int vibrato, float elasticity) {
    return Punch(t, OffsetProp::LocalRotation, punch, duration, vibrato, elasticity);
}

TweenPtr TransformTweens::ShakePosition(Transform* t, float duration, const Vector3& strength,
                                        int vibrato, float randomness, bool fadeOut) {
    return Shake(t, OffsetProp::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}
TweenPtr TransformTweens::ShakeRotation(Transform* t, float duration, const Vector3& strength,
                                        int vibrato, float randomness, bool fadeOut) {
    // Strength is in degrees here, because the offset is taken as euler angles.
    return Shake(t, OffsetProp::LocalRotation, duration, strength, vibrato, randomness, fadeOut);
}
TweenPtr TransformTweens::ShakeScale(Transform* t, float duration, const Vector3& strength,
                                     int vibrato, float randomness, bool fadeOut) {
    return Shake(t, OffsetProp::Scale, duration, strength, vibrato, randomness, fadeOut);
}

// end is a world position here and a local one in LocalJump.
TweenPtr TransformTweens::Jump(Transform* t, const Vector3& end, float power, int jumps,
                               float duration) {
    return JumpTween(t, false, end, power, jumps, duration);
}
TweenPtr TransformTweens::LocalJump(Transform* t, const Vector3& end, float power, int jumps,
                                    float duration) {
    return JumpTween(t, true, end, power, jumps, duration);
}

}  // namespace platform

#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenArena.h"
#include "platform/tween/Tweener.h"

namespace platform {

namespace detail {
inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 TweenLerp(const Vector2& a, const Vector2& b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Vector4 TweenLerp(const Vector4& a, const Vector4& b, float t) {
    return Vector4::LerpUnclamped(a, b, t);
}
inline Color TweenLerp(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

template <typename T, typename G, typename S>
struct ValuePlugin {
    G get;
    S set;
    T end;
    T start{};
    void Startup() { start = get(); }
    void Apply(float p) { set(TweenLerp(start, end, p)); }
};
}  // namespace detail

// The tween layer: makes tweens and sequences, steps them once a frame (after routines and
// delayed calls, before LateUpdate), and kills or asks for them by target. Everything runs
// on the main thread. Targets are watched: a tween whose target is destroyed ends quietly.
class Tweens {
public:
    // The layer is ready from the start; Init only puts the settings back to their defaults
    // when nothing is running, so a game may call it at start-up as its package wants.
    static void Init();

    // The ease of new tweens (sequences ease linearly). Out-quad unless set.
    static Ease defaultEaseType();
    static void defaultEaseType(Ease ease);
    static float defaultEaseOvershoot();
    static void defaultEaseOvershoot(float overshoot);
    // Scales every tween's time, scaled and unscaled alike.
    static float timeScale();
    static void timeScale(float scale);

    // Any value through a getter and a setter: float, Vector2, Vector3, Vector4 or Color.
    template <typename G, typename S, typename T>
    static TweenPtr To(G getter, S setter, T endValue, float duration) {
        using V = std::decay_t<T>;
        return Make(detail::ValuePlugin<V, G, S>{std::move(getter), std::move(setter), endValue},
                    duration, nullptr);
    }
    static SequencePtr NewSequence();

    // A tweener over a plug-in (see Tweener), running at once.
    template <typename Plugin>
    static std::shared_ptr<TweenerOf<Plugin>> Make(Plugin plugin, float duration, Object* target) {
        using T = TweenerOf<Plugin>;
        static_assert(alignof(T) <= 64);
        void* memory = TweenArena::Allocate(sizeof(T));
        T* made = nullptr;
        try {
            made = new (memory) T(std::move(plugin), duration);
        } catch (...) {
            TweenArena::Free(memory, sizeof(T));
            throw;
        }
        std::shared_ptr<T> tween(made, [](T* t) {
            t->~T();
            TweenArena::Free(t, sizeof(T));
        });
        if (target) tween->SetTarget(target);
        Add(tween);
        return tween;
    }

    // Counts of the tweens (sequences included) they acted on.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    // Whether an active tween works on the target; with alsoPlaying, only a playing one.
    static bool IsTweening(const Object* target, bool alsoPlaying = false);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();

    // Engine: the frame's step on the frame clock's scaled and unscaled time.
    static void Step();
    static void Step(float deltaTime, float unscaledDeltaTime);
    // Engine: every tween dropped without callbacks, the settings back to their defaults.
    static void Reset();

    // The handle of a running tween (not one inside a sequence), or none.
    static TweenPtr Find(const Tween* tween);

    // Internal.
    static void Add(TweenPtr tween);
    static void Detach(Tween* tween);
};

}  // namespace platform

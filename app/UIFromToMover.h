#pragma once

#include <memory>

#include "app/ScreenLayerEffects.h"
#include "foundation/TemplatePool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {
class Image;
class ParticleSystem;
class RectTransform;
class Sprite;
}  // namespace platform

// Flies one pooled icon: after its delay an optional rise (a move with a random sideways
// drift and a scale punch), from 0.2 s after the rise began a jump to the destination, then a
// particle burst, the flight's callback and the return to the effects layer's pool.
//
// Every flight's callback runs exactly once, and the icon goes back to its pool at most once
// per allocation. An icon returned mid-flight stops moving; its callback still runs when the
// jump would have landed (or at once, when the jump had not begun), unless the icon is taken
// again first, which runs it then.
class UIFromToMover : public platform::Behaviour, public TemplatePool::IPoolCallbacks {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[UIFromToMover] ";
    static constexpr float MOVE_DELAY = 0.2f;

    using EMoverType = ScreenLayerEffects::EMoverType;
    using DCallback = platform::Delegate<void()>;

    UIFromToMover() = default;

    // Designer-set.
    platform::Ref<platform::Image> _image;
    // Optional: the burst played on arrival.
    platform::Ref<platform::ParticleSystem> _pfx;

    // Origin and destination in the UI's space (screen pixels on an overlay canvas). Without
    // its rectangle nothing flies and nothing calls back.
    void Begin(EMoverType type, const platform::Vector3& origin,
               const platform::Vector3& destination, float speed, float delay,
               float initialUpVelocity, float initialUpDuration, DCallback onComplete);
    // Gives the icon back to the effects layer's pool of its kind.
    void ReturnToPool();
    void SetImage(platform::Sprite* picture);

    float _pRightAmount() const { return _rightAmount; }
    EMoverType _pType() const { return _type; }

    // TemplatePool::IPoolCallbacks
    void OnInstantiated(TemplatePool* pool) override;
    void OnAllocatedFromPool() override;
    void OnReturnToPool() override;

private:
    struct Flight {
        DCallback onComplete;
        bool callbackRun = false;
        platform::TweenPtr jump;
        // Counts down to the landing of a flight whose icon was returned mid-air.
        platform::TweenPtr landing;
    };

    platform::Routine FlightRoutine(std::shared_ptr<Flight> flight, EMoverType type,
                                    platform::Vector3 destination, float speed, float delay,
                                    float initialUpVelocity, float initialUpDuration);
    void Land(const std::shared_ptr<Flight>& flight);
    static void RunCallback(Flight& flight);
    // The unfinished flight ends now: its tweens stop and its callback runs.
    void FinishPendingFlight();
    void StopTweens(Flight& flight);

    platform::Ref<platform::RectTransform> _rect;
    platform::TweenPtr _sequence;
    float _rightAmount = 0.0f;
    EMoverType _type = EMoverType::WOOD;
    std::shared_ptr<Flight> _flight;
    bool _returnedSinceAllocation = false;
};

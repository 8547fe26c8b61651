#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/SingletonScreen.h"
#include "foundation/TemplatePool.h"
#include "platform/core/DelayedTasks.h"
#include "platform/core/Delegate.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class UIFromToMover;

// The layer screen that owns the flying icons of payments and pickups: one template pool per
// icon kind, and the task that starts a flight. The HUD adds it as its layer, so it shows and
// exits with the HUD; its exit parks every icon. It plays no sound: callers play their own.
class ScreenLayerEffects : public SingletonScreen<ScreenLayerEffects> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenLayerEffects] ";

    // ROCK and COIN swap their numbers against the game's resource types.
    enum class EMoverType : std::int32_t { WOOD = 0, HAY = 1, MEAT = 2, ROCK = 3, COIN = 4 };
    // The spaces of the two end points.
    enum class EMoverAction : std::int32_t { WORLD_TO_UI = 0, UI_TO_WORLD = 1, UI_TO_UI = 2 };

    using DCallback = platform::Delegate<void()>;

    // A started flight: completes with the flying icon, or none when no icon could be taken.
    class MoverTask {
    public:
        using DOnCompleted = platform::Delegate<void(UIFromToMover*)>;

        bool IsCompleted() const { return _completed; }
        UIFromToMover* Result() const;
        // Runs at once when the task has completed already.
        void OnCompleted(DOnCompleted continuation);

    private:
        friend class ScreenLayerEffects;
        void Complete(UIFromToMover* result);

        bool _completed = false;
        platform::Ref<UIFromToMover> _result;
        std::vector<DOnCompleted> _continuations;
    };

    // Designer-set: the icon pools, each of a template that carries a UIFromToMover.
    platform::Ref<TemplatePool> _woodPool;
    platform::Ref<TemplatePool> _hayPool;
    platform::Ref<TemplatePool> _meatPool;
    platform::Ref<TemplatePool> _rockPool;
    platform::Ref<TemplatePool> _coinPool;

    ScreenLayerEffects() = default;
    // Tasks still waiting for the layer to show end with none.
    ~ScreenLayerEffects() override;

    // Waits (polling once a frame) until the layer shows, then takes an icon of the kind and
    // flies it; world end points are projected through the game's main camera as it is then.
    // onComplete runs when the icon arrives.
    std::shared_ptr<MoverTask> StartMover(const platform::Vector3& fromPos,
                                          const platform::Vector3& toPos, float initialUpVelocity,
                                          float initialUpDuration, float speed, float delay,
                                          EMoverType moveType, EMoverAction action,
                                          DCallback onComplete);
    // A kind outside the five does nothing.
    void ReturnToPool(platform::GameObject* icon, EMoverType type);
    TemplatePool* PoolOf(EMoverType type) const;

    void OnRegisterScreen() override;
    void OnExitScreen() override;

private:
    struct Flight {
        platform::Vector3 fromPos, toPos;
        float initialUpVelocity, initialUpDuration, speed, delay;
        EMoverType moveType;
        EMoverAction action;
        DCallback onComplete;
    };
    // Polls once a frame until the layer shows; a layer destroyed first gives none.
    static void PollStartMover(platform::Ref<ScreenLayerEffects> layer,
                               platform::CancellationToken cancel, std::shared_ptr<MoverTask> task,
                               std::shared_ptr<const Flight> flight);
    // The flight once the layer shows.
    UIFromToMover* Launch(const Flight& flight);

    platform::CancellationToken _waitCancel;
};

#include "game/GameFlights.h"

#include <memory>
#include <vector>

#include "app/ScreenLayerEffects.h"
#include "app/UIFromToMover.h"
#include "foundation/StaticResets.h"
#include "platform/core/Ref.h"

namespace {

// One flight of ours: its landing runs once, whichever of the icon's arrival, a missing
// icon or a recall comes first.
struct Flight {
    GameFlights::DOnLanded onLanded;
    platform::Ref<UIFromToMover> mover;
    bool landed = false;

    void Land(bool flown) {
        if (landed) return;
        landed = true;
        GameFlights::DOnLanded call = std::move(onLanded);
        onLanded = nullptr;
        if (call) call(flown);
    }
};

struct Statics {
    std::vector<std::shared_ptr<Flight>> flights;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

void Forget(const std::shared_ptr<Flight>& flight) {
    auto& flights = S().flights;
    std::erase(flights, flight);
}

}  // namespace

void GameFlights::Fly(const platform::Vector3& fromPos, const platform::Vector3& toPos,
                      float initialUpVelocity, float initialUpDuration, float speed, float delay,
                      EIcon icon, EAction action, DOnLanded onLanded) {
    ScreenLayerEffects* layer = ScreenLayerEffects::_pInstance();
    if (!layer) {
        if (onLanded) onLanded(false);
        return;
    }
    auto flight = std::make_shared<Flight>();
    flight->onLanded = std::move(onLanded);
    S().flights.push_back(flight);
    auto task = layer->StartMover(fromPos, toPos, initialUpVelocity, initialUpDuration, speed,
                                  delay, static_cast<ScreenLayerEffects::EMoverType>(icon),
                                  static_cast<ScreenLayerEffects::EMoverAction>(action), [flight] {
                                      Forget(flight);
                                      flight->Land(true);
                                  });
    task->OnCompleted([flight](UIFromToMover* mover) {
        if (mover) {
            if (!flight->landed) flight->mover = platform::Ref(mover);
            return;
        }
        // No icon was free, or the layer went before it showed.
        Forget(flight);
        flight->Land(false);
    });
}

void GameFlights::RecallAllIcons() {
    const std::vector<std::shared_ptr<Flight>> flights = std::move(S().flights);
    S().flights.clear();
    for (const auto& flight : flights) {
        // A flight still waiting for the layer has no icon in the air yet: it flies later.
        if (!flight->mover) {
            S().flights.push_back(flight);
            continue;
        }
        flight->Land(false);
        if (UIFromToMover* mover = flight->mover.get()) mover->ReturnToPool();
    }
}

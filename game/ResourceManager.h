#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/InitialisationObject.h"
#include "game/GameFlights.h"
#include "game/GlobalDefines.h"
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

// The player's resource counts: a process-wide table in the order its types were added,
// loaded from and saved to "sk_res" ("0-12|1-0|2-3|3-0|4-7") by a one-step start-up job.
// Payments leave at once; gains fly to the HUD and count when the icon lands.
class ResourceManager : public InitialisationObject {
public:
    using Table = std::vector<std::pair<GlobalDefines::EResourceType, int>>;

    static constexpr const char* DEBUG_LOG_PREFIX = "[ResourceManager] ";

    ResourceManager() = default;

    static const Table& _pResources();
    // Raised with the type and the signed change after every change.
    static platform::Event<GlobalDefines::EResourceType, int>& _OnResourceChanged();

    // The held count; 0 for a type the table does not hold (nothing is added).
    static int GetResourceCount(GlobalDefines::EResourceType resourceType);
    // Takes up to qty; false only when nothing of the type is held.
    static bool TryGetResource(GlobalDefines::EResourceType resourceType, int qty);
    // Adds after an icon flight from the world point (at once without animation). A type
    // the table does not hold is appended.
    static void AddResource(GlobalDefines::EResourceType resourceType, int amount,
                            const platform::Vector3& fromPosition, bool animate);
    static GameFlights::EIcon ResourceToMoverType(GlobalDefines::EResourceType resourceType);

    void Load();
    void Save();

    // The stored text of a table, and a table from stored text. Pieces without a count, with
    // a count that is not a whole decimal int, or with a type that is not one of the five
    // resources are skipped; a type listed twice keeps its first place and its last count.
    static std::string Format(const Table& table);
    static Table Parse(const std::string& text);

protected:
    void startInitialising() override;
    void OnRemoved() override;

private:
    static void Credit(GlobalDefines::EResourceType resourceType, int amount);
};

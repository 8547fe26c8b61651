/*
 * Keeps the player's resource counts in one shared table and carries them to and from the save
 * data as text. Initialising fills the table, loads the saved counts over it and hooks Save to the
 * facade's save event; removal unhooks it. Credit and TryGetResource change a count first and then
 * raise the change event, so listeners already read the new count. AddResource puts an optional
 * icon flight in front of Credit.
 */
#include "game/ResourceManager.h"

#include "game/ScreenGame.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "foundation/EnumUtils.h"
#include "foundation/StaticResets.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"

using EResourceType = GlobalDefines::EResourceType;

namespace {

using Facade = ZarvikEngine::SaveData::SaveDataFacade;

struct Statics {
    ResourceManager::Table resources;
    platform::Event<EResourceType, int> onResourceChanged;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

ResourceManager::Table FreshTable() {
    return {{EResourceType::WOOD, 0},
            {EResourceType::HAY, 0},
            {EResourceType::MEAT, 0},
            {EResourceType::COIN, 0},
            {EResourceType::ROCK, 0}};
}

ResourceManager::Table::iterator Find(ResourceManager::Table& table, EResourceType type) {
    return std::find_if(table.begin(), table.end(),
                        [type](const auto& e) { return e.first == type; });
}

// Accepts a number only if it fills the whole text: "12" passes, while "12x", an empty text or a
// value too large for int fails.
bool ParseCount(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool IsStoredType(EResourceType type) {
    const int n = static_cast<int>(type);
    return n >= 0 && n < static_cast<int>(EResourceType::NUM_RESOURCES);
}

}  // namespace

const ResourceManager::Table& ResourceManager::_pResources() {
    return S().resources;
}

platform::Event<EResourceType, int>& ResourceManager::_OnResourceChanged() {
    return S().onResourceChanged;
}

void ResourceManager::startInitialising() {
    InitialisationObject::startInitialising();
    _currentState = InitialisationState::INITIALISING;
    platform::Debug::Log("AddResource: startInitialising.");
    // The zero entries must be in place before Load, which leaves the table alone when nothing was
    // saved.
    S().resources = FreshTable();
    Load();
    const platform::Delegate<void()> save(this, &ResourceManager::Save);
    // Initialising twice must not add the handler twice, or each save would write the counts
    // again.
    if (!Facade::_pOnSave().Contains(save)) Facade::_pOnSave().Add(save);
    _currentState = InitialisationState::FINISHED;
}

void ResourceManager::OnRemoved() {
    InitialisationObject::OnRemoved();
    Facade::_pOnSave().Remove(platform::Delegate<void()>(this, &ResourceManager::Save));
}

void ResourceManager::Load() {
    const std::string text =
        Facade::GetString(GlobalDefines::SK_RESOURCES, std::string()).value_or(std::string());
    if (text.empty()) return;
    // Replaces the whole table, so a type missing from the text has no entry afterwards and reads
    // as 0.
    S().resources = Parse(text);
}

void ResourceManager::Save() {
    const std::string text = Format(S().resources);
    // An empty table writes nothing, so the text saved earlier is kept.
    if (!text.empty()) Facade::SetString(GlobalDefines::SK_RESOURCES, text);
}

// Joins the entries in table order: type 1 with 5 and type 2 with 0 become "1-5|2-0".
std::string ResourceManager::Format(const Table& table) {
    std::string out;
    for (const auto& [type, count] : table) {
        if (!out.empty()) out += '|';
        out += std::to_string(static_cast<int>(type)) + "-" + std::to_string(count);
    }
    return out;
}

// Reads the text piece by piece and skips a malformed piece without giving up on the rest. When a
// type occurs twice the later count wins, in the place of the first.
ResourceManager::Table ResourceManager::Parse(const std::string& text) {
    Table table;
    std::string_view rest = text;
    while (true) {
        const std::size_t bar = rest.find('|');
        const std::string_view piece = rest.substr(0, bar);
        const std::size_t dash = piece.find('-');
        EResourceType type{};
        int count = 0;
        const std::string_view name = piece.substr(0, dash);
        // The dash is tested first because the later tests rely on its position. A second dash, as
        // in "1--5", rejects the piece, so no negative count is loaded.
        if (dash != std::string_view::npos && name.find(',') == std::string_view::npos &&
            ZarvikEngine::EnumUtils::ToEnum(name, type) && IsStoredType(type) &&
            piece.find('-', dash + 1) == std::string_view::npos &&
            ParseCount(piece.substr(dash + 1), count)) {
            auto it = Find(table, type);
            if (it == table.end())
                table.emplace_back(type, count);
            else
                it->second = count;
        }
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return table;
}

int ResourceManager::GetResourceCount(EResourceType resourceType) {
    auto& table = S().resources;
    auto it = Find(table, resourceType);
    return it == table.end() ? 0 : it->second;
}

// Takes what is there, up to qty: with 3 held and 5 asked for, it takes 3, reports -3 and returns
// true. True therefore means that something was taken, not that the full amount was.
bool ResourceManager::TryGetResource(EResourceType resourceType, int qty) {
    auto& table = S().resources;
    auto it = Find(table, resourceType);
    if (it == table.end() || it->second <= 0) return false;
    const int taken = std::min(it->second, qty);
    it->second -= taken;
    S().onResourceChanged.Invoke(resourceType, -taken);
    return true;
}

void ResourceManager::Credit(EResourceType resourceType, int amount) {
    auto& table = S().resources;
    auto it = Find(table, resourceType);
    if (it == table.end())
        table.emplace_back(resourceType, amount);
    else
        it->second += amount;
    // Listeners get the change, not the new total.
    S().onResourceChanged.Invoke(resourceType, amount);
}

void ResourceManager::AddResource(EResourceType resourceType, int amount,
                                  const platform::Vector3& fromPosition, bool animate) {
    ScreenGame* hud = ScreenGame::_pInstance();
    // The slot shows 0 until the icon lands on it.
    if (amount > 0 && hud && !hud->HasResourceSlot(resourceType))
        hud->CreateNewSlot(resourceType, 0);
    // Captures plain values and looks the screen up again, as the flight can outlast both this
    // call and the screen. The credit is given even when flown is false; only the pulse is left
    // out.
    const auto land = [resourceType, amount](bool flown) {
        if (ScreenGame* screen = ScreenGame::_pInstance(); screen && flown)
            screen->PulseInventorySlot(resourceType);
        Credit(resourceType, amount);
    };
    // Without a flight the count rises at once. With one it rises when the callback runs, so until
    // then GetResourceCount leaves the amount out.
    if (!animate) {
        land(true);
        return;
    }
    const platform::Vector3 to =
        hud ? hud->GetSlotPosition(resourceType) : platform::Vector3::zero();
    GameFlights::Fly(fromPosition, to, platform::Random::Range(0.05f, 0.25f), 0.2f,
                     platform::Random::Range(0.35f, 0.45f), 0.0f, ResourceToMoverType(resourceType),
                     GameFlights::EAction::WORLD_TO_UI, land);
}

GameFlights::EIcon ResourceManager::ResourceToMoverType(EResourceType resourceType) {
    switch (resourceType) {
        case EResourceType::HAY:
            return GameFlights::EIcon::HAY;
        case EResourceType::MEAT:
            return GameFlights::EIcon::MEAT;
        case EResourceType::ROCK:
            return GameFlights::EIcon::ROCK;
        // Types without a case of their own, COIN among them, fly with the wood icon.
        default:
            return GameFlights::EIcon::WOOD;
    }
}

VEMLAK_REGISTER_TYPE(ResourceManager, "ResourceManager", "ResourceManager") {
    type.Base<InitialisationObject>();
}

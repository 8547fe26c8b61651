/*
 * Keeps the coin balance and tells listeners about each change. The start-up job loads the balance
 * and hooks Save to the save event. Gains go through GameFlights and reach the balance in Credit,
 * when the flight calls back; deductions change it directly. The balance is static, so callers
 * need no instance, while loading and saving go through the job object.
 */
#include "game/CurrencyManager.h"

#include "app/AudioHelper.h"
#include "foundation/StaticResets.h"
#include "game/GameFlights.h"
#include "game/GlobalDefines.h"
#include "game/ScreenGame.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"

namespace {

using Facade = ZarvikEngine::SaveData::SaveDataFacade;

// Balance and listeners share one resettable object, so they are reset together.
struct Statics {
    int coins = 0;
    platform::Event<int> onCoinValueChanged;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

// The HUD's coin counter, taken when a flight starts.
platform::Vector3 CoinPosition() {
    // Without a HUD the flight is aimed at the zero point, and the coins still go through Credit.
    ScreenGame* hud = ScreenGame::_pInstance();
    return hud ? hud->_pCoinPosition() : platform::Vector3::zero();
}

}  // namespace

int CurrencyManager::_pCoins() {
    return S().coins;
}

platform::Event<int>& CurrencyManager::_OnCoinValueChanged() {
    return S().onCoinValueChanged;
}

void CurrencyManager::startInitialising() {
    InitialisationObject::startInitialising();
    _currentState = InitialisationState::INITIALISING;
    // Loading comes before the hook, so a save can't overwrite the stored balance with the initial
    // 0.
    Load();
    const platform::Delegate<void()> save(this, &CurrencyManager::Save);
    // The check keeps a repeated start from hooking Save twice.
    if (!Facade::_pOnSave().Contains(save)) Facade::_pOnSave().Add(save);
    _currentState = InitialisationState::FINISHED;
}

void CurrencyManager::OnRemoved() {
    InitialisationObject::OnRemoved();
    // A delegate built from the same object and method equals the hooked one, so no handle has to
    // be stored.
    Facade::_pOnSave().Remove(platform::Delegate<void()>(this, &CurrencyManager::Save));
}

void CurrencyManager::Load() {
    S().coins = Facade::HasKey(GlobalDefines::SK_COINS) ? Facade::GetInt(GlobalDefines::SK_COINS, 0)
                                                        : _playerStartCoins;
}

void CurrencyManager::Save() {
    Facade::SetInt(GlobalDefines::SK_COINS, S().coins);
}

// The value counts whether or not the icon flew; flown only decides on the pulse and the sound.
void CurrencyManager::Credit(int value, bool flown) {
    if (flown) {
        if (ScreenGame* hud = ScreenGame::_pInstance()) hud->PulseCoins();
        AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_COIN_GAIN);
    }
    S().coins += value;
    // Raised after the balance is updated, so a listener that reads _pCoins() sees the new total.
    // Going from 10 by 3, it gets 3 and reads 13.
    S().onCoinValueChanged.Invoke(value);
}

// Returns before the balance changes. The callback captures value by copy because it runs after
// this call's arguments are gone.
void CurrencyManager::AddCoin(const platform::Vector3& fromPosition, int value) {
    GameFlights::Fly(fromPosition, CoinPosition(), platform::Random::Range(0.05f, 0.25f), 0.2f,
                     platform::Random::Range(0.35f, 0.45f), 0.0f, GameFlights::EIcon::COIN,
                     GameFlights::EAction::WORLD_TO_UI,
                     [value](bool flown) { Credit(value, flown); });
}

void CurrencyManager::AddCoinUI(const platform::Vector3& fromUIPosition, int value) {
    GameFlights::Fly(fromUIPosition, CoinPosition(), 0.25f, 0.0f,
                     platform::Random::Range(0.4f, 0.55f), 0.0f, GameFlights::EIcon::COIN,
                     GameFlights::EAction::UI_TO_UI, [value](bool flown) { Credit(value, flown); });
}

void CurrencyManager::DeductCoins(int amount) {
    S().coins -= amount;
    // Listeners get the change with its sign: deducting 5 sends -5.
    S().onCoinValueChanged.Invoke(-amount);
}

VEMLAK_REGISTER_TYPE(CurrencyManager, "CurrencyManager", "CurrencyManager") {
    type.Base<InitialisationObject>().Field("_playerStartCoins",
                                            &CurrencyManager::_playerStartCoins);
}

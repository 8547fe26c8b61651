#pragma once

#include "app/InitialisationObject.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// The coin balance: a process-wide int, loaded from and saved to "sk_c" by a one-step
// start-up job; a player with no stored balance starts with _playerStartCoins (a stored 0
// stays 0). Payments leave at once; gains fly to the HUD and count when the icon lands.
class CurrencyManager : public InitialisationObject {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[CurrencyManager] ";

    CurrencyManager() = default;

    // Designer-set.
    int _playerStartCoins = 0;

    static int _pCoins();
    // Raised with the signed change after every change.
    static platform::Event<int>& _OnCoinValueChanged();

    static void AddCoin(const platform::Vector3& fromPosition, int value);
    static void AddCoinUI(const platform::Vector3& fromUIPosition, int value);
    // Takes at once; callers take at most what is held.
    static void DeductCoins(int amount);

    void Load();
    void Save();

protected:
    void startInitialising() override;
    void OnRemoved() override;

private:
    static void Credit(int value, bool flown);
};

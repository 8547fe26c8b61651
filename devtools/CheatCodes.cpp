#include "devtools/CheatCodes.h"

#include "game/CurrencyManager.h"
#include "persistence/SaveDataFacade.h"
#include "platform/core/TypeRegistry.h"

void CheatCodes::GiveMoney(int amount) {
    CurrencyManager::AddCoin(platform::Vector3(0.0f, 0.0f, 0.0f), amount);
}

void CheatCodes::ClearCurrency(int /*amount*/) {
    CurrencyManager::DeductCoins(CurrencyManager::_pCoins());
}

void CheatCodes::ClearSaveData() {
    ZarvikEngine::SaveData::SaveDataFacade::DeleteAll();
}

VEMLAK_REGISTER_TYPE(CheatCodes, "CheatCodes", "CheatCodes") {
    // Methods by name take no argument; the two with an amount are called from code.
    type.Base<platform::Behaviour>().Method("ClearSaveData", &CheatCodes::ClearSaveData);
}

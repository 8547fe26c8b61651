#include "capture/BattleAI.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(BattleAI, "BattleAI", "BattleAI") {
    type.Base<platform::Behaviour>();
}

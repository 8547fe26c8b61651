#include "capture/Tent.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(Tent, "Tent", "Tent") {
    type.Base<platform::Behaviour>().Field("ID", &Tent::ID);
}

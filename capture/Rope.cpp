#include "capture/Rope.h"

#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(Rope, "Rope", "Rope") {
    type.Base<platform::Behaviour>()
        .Field("FrontEnd", &Rope::FrontEnd)
        .Field("BackEnd", &Rope::BackEnd);
}

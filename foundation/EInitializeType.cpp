#include "foundation/EInitializeType.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<EInitializeType, const char*>, 4> kNames{{
    {EInitializeType::ON_CREATE, "ON_CREATE"},
    {EInitializeType::ON_FIRST_UPDATE, "ON_FIRST_UPDATE"},
    {EInitializeType::MANUAL, "MANUAL"},
    {EInitializeType::INIT_FACADE, "INIT_FACADE"},
}};

}  // namespace

const char* EInitializeTypeName(EInitializeType value) {
    for (const auto& [v, name] : kNames)
        if (v == value) return name;
    return nullptr;
}

bool TryParseEInitializeType(std::string_view text, EInitializeType& value) {
    for (const auto& [v, name] : kNames) {
        if (text == name) {
            value = v;
            return true;
        }
    }
    return false;
}

/*
 * Keeps one process-wide function pointer that Install replaces and ToObject calls, throwing
 * JsonParseError while it is null.
 */
#include "platform/text/JsonTextMapper.h"

namespace platform {

namespace {

JsonTextMapper::Mapping& Installed() {
    // Usable even from another file's static initializer, whatever order those run in.
    static JsonTextMapper::Mapping mapping = nullptr;
    return mapping;
}

}  // namespace

void JsonTextMapper::Install(Mapping mapping) {
    Installed() = mapping;
}

bool JsonTextMapper::IsInstalled() {
    return Installed() != nullptr;
}

JsonRef JsonTextMapper::ToObject(std::string_view text) {
    if (!Installed()) throw JsonParseError("no JSON text mapping is installed");
    return Installed()(text);
}

}  // namespace platform

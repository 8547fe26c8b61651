/*
 * Keeps a group's back-end choice: follow the facade's default or hold one given back-end, plus a
 * flag for prefixed keys. While the follow flag is set, the stored pointer is only a cache that
 * reads overwrite; once it is cleared, the pointer itself is the choice.
 */
#include "persistence/SaveDataGroupBackendParams.h"

#include <utility>

#include "persistence/SaveDataFacade.h"

namespace ZarvikEngine::SaveData {

// A literal nullptr selects the constexpr constructor, which constinit needs; the back-end is
// fetched at the first read, not at start-up.
constinit const SaveDataGroupBackendParams SaveDataGroupBackendParams::DEFAULT_GLOBAL{nullptr, true,
                                                                                      false};
constinit const SaveDataGroupBackendParams SaveDataGroupBackendParams::DEFAULT_GROUP{nullptr, true,
                                                                                     true};
constinit const SaveDataGroupBackendParams SaveDataGroupBackendParams::NO_BACKEND{nullptr, false,
                                                                                  false};
constinit const SaveDataGroupBackendParams SaveDataGroupBackendParams::NULL_{nullptr, false, false};

// The reference is to the member itself, so a later read that refreshes it also changes what an
// earlier caller sees.
const std::shared_ptr<ISaveDataBackend>& SaveDataGroupBackendParams::_pBackend() const {
    if (_useDefaultBackend) _backend = SaveDataFacade::_pDefaultBackend();
    return _backend;
}

void SaveDataGroupBackendParams::_pBackend(std::shared_ptr<ISaveDataBackend> backend) {
    _backend = std::move(backend);
    // Without this, the next read would overwrite the given back-end with the default.
    _useDefaultBackend = false;
}

void SaveDataGroupBackendParams::_pUseDefaultBackend(bool useDefault) {
    _useDefaultBackend = useDefault;
    if (useDefault) _backend = SaveDataFacade::_pDefaultBackend();
}

SaveDataGroupBackendParams SaveDataGroupBackendParams::DefaultBackend(bool isPrefixKeys) {
    return SaveDataGroupBackendParams(nullptr, true, isPrefixKeys);
}

SaveDataGroupBackendParams SaveDataGroupBackendParams::NonDefaultBackend(
    std::shared_ptr<ISaveDataBackend> backend, bool isPrefixKeys) {
    return SaveDataGroupBackendParams(std::move(backend), false, isPrefixKeys);
}

void SaveDataGroupBackendParams::SetDefaultBackend() {
    _backend = SaveDataFacade::_pDefaultBackend();
}

SaveDataGroupBackendParams SaveDataGroupBackendParams::ToNonDefaultBackend() const {
    SaveDataGroupBackendParams copy = *this;
    copy._useDefaultBackend = false;
    return copy;
}

bool SaveDataGroupBackendParams::Equals(const SaveDataGroupBackendParams& a,
                                        const SaveDataGroupBackendParams& b) {
    // Back-ends compare by pointer, so two separate objects with the same id are unequal.
    return a._pBackend() == b._pBackend() && a._isPrefixKeys == b._isPrefixKeys;
}

std::string SaveDataGroupBackendParams::ToString() const {
    if (_useDefaultBackend) return "default";
    return _backend ? _backend->_pSaveDataBackendId() : "null";
}

}  // namespace ZarvikEngine::SaveData

#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "persistence/ISaveDataBackend.h"

namespace ZarvikEngine::SaveData {

// The system's SaveDataGroup::BackendParams (the group's alias). It stands at namespace level
// because the group holds it by value, so it must be complete before the group is.
// A group's back-end choice, held by value.
class SaveDataGroupBackendParams {
public:
    // {none, not default, no prefix}
    constexpr SaveDataGroupBackendParams() = default;
    // Constant-initialised, so the presets are ready before any other static.
    constexpr SaveDataGroupBackendParams(std::nullptr_t, bool useDefaultBackend, bool isPrefixKeys)
        : _useDefaultBackend(useDefaultBackend), _isPrefixKeys(isPrefixKeys) {}
    SaveDataGroupBackendParams(std::shared_ptr<ISaveDataBackend> backend, bool useDefaultBackend,
                               bool isPrefixKeys)
        : _backend(std::move(backend)),
          _useDefaultBackend(useDefaultBackend),
          _isPrefixKeys(isPrefixKeys) {}

    static const SaveDataGroupBackendParams DEFAULT_GLOBAL;
    static const SaveDataGroupBackendParams DEFAULT_GROUP;
    static const SaveDataGroupBackendParams NO_BACKEND;
    static const SaveDataGroupBackendParams NULL_;

    // Following the default, a read first takes in the facade's current default.
    const std::shared_ptr<ISaveDataBackend>& _pBackend() const;
    // Pins the record to the back-end.
    void _pBackend(std::shared_ptr<ISaveDataBackend> backend);
    bool _pUseDefaultBackend() const { return _useDefaultBackend; }
    void _pUseDefaultBackend(bool useDefault);
    bool _pIsPrefixKeys() const { return _isPrefixKeys; }
    void _pIsPrefixKeys(bool isPrefixKeys) { _isPrefixKeys = isPrefixKeys; }

    static SaveDataGroupBackendParams DefaultBackend(bool isPrefixKeys);
    static SaveDataGroupBackendParams NonDefaultBackend(std::shared_ptr<ISaveDataBackend> backend,
                                                        bool isPrefixKeys);

    void SetDefaultBackend();
    void SetToNonDefaultBackend() { _useDefaultBackend = false; }
    SaveDataGroupBackendParams ToNonDefaultBackend() const;

    // Same resolved back-end (or both none) and same prefix flag; whether a side follows
    // the default is not compared.
    static bool Equals(const SaveDataGroupBackendParams& a, const SaveDataGroupBackendParams& b);
    // "default", the back-end's id, or "null".
    std::string ToString() const;

private:
    // Refreshed from the facade's default on every read while following it.
    mutable std::shared_ptr<ISaveDataBackend> _backend;
    bool _useDefaultBackend = false;
    bool _isPrefixKeys = false;
};

}  // namespace ZarvikEngine::SaveData

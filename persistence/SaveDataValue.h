#pragma once

#include <memory>
#include <string>
#include <utility>

#include "persistence/LocalStoreValue.h"
#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataGroup.h"
#include "platform/core/Delegate.h"

namespace ZarvikEngine::SaveData {

// One variable bound to one key of a save group, through SaveDataFacade: read once and
// cached (the default too), written only when it changes, optionally followed by a full
// facade save. A group id is resolved with FindOrCreateSaveDataGroup on first use; neither
// group nor id means the global group. Copies carry their own caches.
template <typename ValueT>
class SaveDataValue {
public:
    using DGetValue = platform::Delegate<ValueT(const std::string& key, ValueT defaultValue,
                                                SaveDataGroup* group)>;
    using DSetValue =
        platform::Delegate<void(const std::string& key, ValueT value, SaveDataGroup* group)>;
    using DGetDefaultValue = platform::Delegate<ValueT()>;

    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, ValueT defaultValue,
                  std::shared_ptr<SaveDataGroup> group = nullptr, bool saveOnSet = false)
        : _group(std::move(group)),
          _defaultValue(std::move(defaultValue)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _saveOnSet(saveOnSet) {}
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, ValueT defaultValue,
                  std::string groupID, bool saveOnSet = false)
        : _groupID(std::move(groupID)),
          _defaultValue(std::move(defaultValue)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _saveOnSet(saveOnSet) {}
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue,
                  DGetDefaultValue getDefaultValue, std::shared_ptr<SaveDataGroup> group = nullptr,
                  bool saveOnSet = false)
        : _group(std::move(group)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _getDefaultValue(std::move(getDefaultValue)),
          _saveOnSet(saveOnSet) {}
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue,
                  DGetDefaultValue getDefaultValue, std::string groupID, bool saveOnSet = false)
        : _groupID(std::move(groupID)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _getDefaultValue(std::move(getDefaultValue)),
          _saveOnSet(saveOnSet) {}

    const ValueT& _pValue() {
        if (_hasValue) return _value;
        ValueT defaultValue = _pDefaultValue();
        SaveDataGroup* group = nullptr;
        if (!ResolveGroup(group)) {
            // The named group cannot be had (the facade is locked): the global group's key of
            // the same name is not this value, so serve the default without caching it.
            _value = std::move(defaultValue);
            return _value;
        }
        if (SaveDataFacade::HasKey(_key, group)) {
            _value = _getValue(_key, std::move(defaultValue), group);
        } else {
            _value = std::move(defaultValue);
        }
        _hasValue = true;
        return _value;
    }

    void _pValue(const ValueT& value) {
        if (_hasValue && ZarvikEngine::detail::SameStoredValue(_value, value)) return;
        SaveDataGroup* group = nullptr;
        const bool resolved = ResolveGroup(group);
        _value = value;
        _hasValue = true;
        if (resolved) _setValue(_key, value, group);
        // A write the lock refused was not stored: the next read goes back to the store.
        if (!resolved || SaveDataFacade::_pIsLocked()) _hasValue = false;
        CheckSaveOnSet();
    }

    ValueT _pDefaultValue() const { return _getDefaultValue ? _getDefaultValue() : _defaultValue; }
    const std::string& _pKey() const { return _key; }

    // The given group, else the group of the id (made on first use), else none: the global
    // group.
    const std::shared_ptr<SaveDataGroup>& _pGroup() {
        if (!_group && !_groupID.empty())
            _group = SaveDataFacade::FindOrCreateSaveDataGroup(_groupID);
        return _group;
    }

    void CheckSaveOnSet() {
        if (_saveOnSet) SaveDataFacade::Save(nullptr);
    }

    // Forgets the value and deletes the key.
    void Delete() {
        _value = ValueT{};
        _hasValue = false;
        SaveDataGroup* group = nullptr;
        if (ResolveGroup(group)) SaveDataFacade::DeleteKey(_key, group);
        CheckSaveOnSet();
    }

private:
    // False when a group id is set but its group cannot be had.
    bool ResolveGroup(SaveDataGroup*& group) {
        group = _pGroup().get();
        return group || _groupID.empty();
    }

    std::string _groupID;
    std::shared_ptr<SaveDataGroup> _group;
    ValueT _value{};
    ValueT _defaultValue{};
    std::string _key;
    DGetValue _getValue;
    DSetValue _setValue;
    DGetDefaultValue _getDefaultValue;
    bool _hasValue = false;
    bool _saveOnSet = false;
};

}  // namespace ZarvikEngine::SaveData

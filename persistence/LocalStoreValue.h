#pragma once

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Delegate.h"
#include "platform/io/KeyValueStore.h"

namespace ZarvikEngine {

namespace detail {

// The value's own equality: two NaNs are the same value.
template <typename ValueT>
bool SameStoredValue(const ValueT& a, const ValueT& b) {
    if constexpr (std::is_floating_point_v<ValueT>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

}  // namespace detail

// One variable bound to one key of the device's key-value store: read once and cached (the
// default too), written only when it changes, optionally flushed after every write. Copies
// carry their own caches.
template <typename ValueT>
class LocalStoreValue {
public:
    using DGetValue = platform::Delegate<ValueT(const std::string& key, ValueT defaultValue)>;
    using DSetValue = platform::Delegate<void(const std::string& key, ValueT value)>;
    using DGetDefaultValue = platform::Delegate<ValueT()>;

    LocalStoreValue(std::string key, DGetValue getValue, DSetValue setValue, ValueT defaultValue,
                    bool saveOnSet = false)
        : _defaultValue(std::move(defaultValue)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _saveOnSet(saveOnSet) {}
    LocalStoreValue(std::string key, DGetValue getValue, DSetValue setValue,
                    DGetDefaultValue getDefaultValue, bool saveOnSet = false)
        : _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _getDefaultValue(std::move(getDefaultValue)),
          _saveOnSet(saveOnSet) {}

    const ValueT& _pValue() {
        if (_hasValue) return _value;
        // The default getter runs once per fill, also when the key exists.
        ValueT defaultValue = _pDefaultValue();
        if (platform::KeyValueStore::Device().HasKey(_key)) {
            _value = _getValue(_key, std::move(defaultValue));
        } else {
            _value = std::move(defaultValue);
        }
        _hasValue = true;
        return _value;
    }

    void _pValue(const ValueT& value) {
        if (_hasValue && detail::SameStoredValue(_value, value)) return;
        _value = value;
        _hasValue = true;
        _setValue(_key, value);
        if (_saveOnSet) platform::KeyValueStore::Device().Flush();
    }

    ValueT _pDefaultValue() const { return _getDefaultValue ? _getDefaultValue() : _defaultValue; }
    const std::string& _pKey() const { return _key; }

    // Forgets the value and deletes the key.
    void Delete() {
        _value = ValueT{};
        _hasValue = false;
        platform::KeyValueStore::Device().DeleteKey(_key);
        if (_saveOnSet) platform::KeyValueStore::Device().Flush();
    }

private:
    ValueT _value{};
    ValueT _defaultValue{};
    std::string _key;
    DGetValue _getValue;
    DSetValue _setValue;
    DGetDefaultValue _getDefaultValue;
    bool _hasValue = false;
    bool _saveOnSet = false;
};

}  // namespace ZarvikEngine

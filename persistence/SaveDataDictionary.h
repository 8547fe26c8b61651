/*
 * Keeps a keyed collection in two structures at once: a hash map that answers lookups and, in the
 * base list, a vector that gives the order. Operations that change the data update both, so map
 * and list must agree again when each call ends. For text, the base goes through two delegates
 * that Construct binds to TryParseKeyValuePair and KeyValuePairToString. These split or join one
 * pair and leave the texts of key and value to the caller's functions, or to detail::OwnText when
 * a text function is none.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "persistence/SaveDataList.h"
#include "persistence/SimpleDataSerializer.h"
#include "platform/core/Delegate.h"

namespace ZarvikEngine::SaveData {

// A dictionary saved as one string value of a save group: its pairs as "key:value" items of
// the list text ("3:2;5:1;"). The base list holds exactly the dictionary's pairs, in the
// order they were added; a value's text may hold the key/value separator (everything after
// the first one is the value), a key's text may not. A repeated key in the stored text keeps
// the first pair.
template <typename KeyT, typename ValueT>
class SaveDataDictionary : public SaveDataList<std::pair<KeyT, ValueT>> {
    using Base = SaveDataList<std::pair<KeyT, ValueT>>;

public:
    using Pair = std::pair<KeyT, ValueT>;
    static constexpr char16_t DEFAULT_KEY_VALUE_SEPARATOR = u':';

    using DKeyToString = platform::Delegate<std::string(const KeyT& key)>;
    using DValueToString = platform::Delegate<std::string(const ValueT& value)>;
    using DTryParseKey = platform::Delegate<bool(const std::string& str, KeyT& keyOut)>;
    using DTryParseValue = platform::Delegate<bool(const std::string& str, ValueT& valueOut)>;

    // The pair separator and the null text go to the base, the key/value separator stays here. The
    // two parsers have no default because no stored pair can be read without them; the two text
    // functions may stay null.
    SaveDataDictionary(std::string key, DTryParseKey tryParseKey, DTryParseValue tryParseValue,
                       DKeyToString keyToString = nullptr, DValueToString valueToString = nullptr,
                       char16_t keyValueSeparator = DEFAULT_KEY_VALUE_SEPARATOR,
                       char16_t keyValuePairSeparator = Base::DEFAULT_ITEM_SEPARATOR,
                       std::string nullStr = Base::DEFAULT_NULL_STR,
                       std::shared_ptr<SaveDataGroup> group = nullptr)
        : Base(std::move(key), keyValuePairSeparator, std::move(nullStr), std::move(group)) {
        Construct(keyValueSeparator, std::move(keyToString), std::move(valueToString),
                  std::move(tryParseKey), std::move(tryParseValue));
    }
    SaveDataDictionary(std::string key, std::string groupID, DTryParseKey tryParseKey,
                       DTryParseValue tryParseValue, DKeyToString keyToString = nullptr,
                       DValueToString valueToString = nullptr,
                       char16_t keyValueSeparator = DEFAULT_KEY_VALUE_SEPARATOR,
                       char16_t keyValuePairSeparator = Base::DEFAULT_ITEM_SEPARATOR,
                       std::string nullStr = Base::DEFAULT_NULL_STR)
        : Base(std::move(key), std::move(groupID), keyValuePairSeparator, std::move(nullStr)) {
        Construct(keyValueSeparator, std::move(keyToString), std::move(valueToString),
                  std::move(tryParseKey), std::move(tryParseValue));
    }

    // ---- dictionary operations: each first runs CheckInitLoad ----
    std::vector<KeyT> Keys() {
        // Reads the list and not the map, whose hash order is arbitrary. Values walks the same
        // list, so equal positions in the two results belong to one pair as long as nothing
        // changes in between.
        this->CheckInitLoad();
        std::vector<KeyT> keys;
        for (const Pair& pair : this->ListImpl()) keys.push_back(pair.first);
        return keys;
    }
    std::vector<ValueT> Values() {
        this->CheckInitLoad();
        std::vector<ValueT> values;
        for (const Pair& pair : this->ListImpl()) values.push_back(pair.second);
        return values;
    }
    int Count() override {
        this->CheckInitLoad();
        return static_cast<int>(_dictImpl.size());
    }
    // The indexer's read: an absent key is the dictionary's key-not-found failure.
    const ValueT& At(const KeyT& key) {
        this->CheckInitLoad();
        auto it = _dictImpl.find(key);
        if (it == _dictImpl.end())
            throw std::out_of_range("The given key '" + KeyText(key) +
                                    "' was not present in the dictionary.");
        // The reference points into the map. It survives later additions, since a rehash of an
        // unordered_map does not move its elements, but it dies when the key is removed or the
        // dictionary is cleared.
        return it->second;
    }
    // The indexer's write: replaces the key's pair in its place, or appends it.
    void Set(const KeyT& key, const ValueT& value) {
        this->CheckInitLoad();
        // Inserts a missing key or overwrites a present one, which needs a ValueT with a default
        // constructor. The list has no index by key, so its half of the write is a linear search.
        _dictImpl[key] = value;
        std::vector<Pair>& list = this->ListImpl();
        auto it = std::find_if(list.begin(), list.end(),
                               [&key](const Pair& pair) { return pair.first == key; });
        // With (3,2),(5,1) in the list, Set(3, 9) gives (9 in the first place) (3,9),(5,1), and
        // Set(7, 4) then adds (7,4) at the end.
        if (it != list.end()) {
            *it = Pair(key, value);
        } else {
            list.emplace_back(key, value);
        }
    }
    bool ContainsKey(const KeyT& key) {
        this->CheckInitLoad();
        return _dictImpl.count(key) != 0;
    }
    bool TryGetValue(const KeyT& key, ValueT& valueOut) {
        this->CheckInitLoad();
        auto it = _dictImpl.find(key);
        if (it == _dictImpl.end()) {
            // A miss overwrites valueOut too, so a fallback the caller put there beforehand does
            // not survive.
            valueOut = ValueT{};
            return false;
        }
        valueOut = it->second;
        return true;
    }
    bool Contains(const Pair& pair) override {
        this->CheckInitLoad();
        auto it = _dictImpl.find(pair.first);
        return it != _dictImpl.end() && it->second == pair.second;
    }
    // A key already present is the dictionary's duplicate-key failure and changes nothing.
    void Add(const KeyT& key, const ValueT& value) { Add(Pair(key, value)); }
    void Add(const Pair& pair) override {
        this->CheckInitLoad();
        // emplace inserts nothing when the key exists, so the throw comes before either structure
        // has changed.
        if (!_dictImpl.emplace(pair.first, pair.second).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        KeyText(pair.first));
        this->ListImpl().push_back(pair);
    }
    bool Remove(const KeyT& key) {
        this->CheckInitLoad();
        auto it = _dictImpl.find(key);
        if (it == _dictImpl.end()) return false;
        // Copied before the erase, which destroys the element behind the iterator; RemoveFromList
        // still needs both key and value to find the list's pair.
        const Pair old(it->first, it->second);
        _dictImpl.erase(it);
        RemoveFromList(old);
        return true;
    }
    // Only when both the key and the value match.
    bool Remove(const Pair& pair) override {
        this->CheckInitLoad();
        auto it = _dictImpl.find(pair.first);
        if (it == _dictImpl.end() || !(it->second == pair.second)) return false;
        _dictImpl.erase(it);
        RemoveFromList(pair);
        return true;
    }
    void Clear() override {
        this->CheckInitLoad();
        _dictImpl.clear();
        Base::Clear();
    }
    void Delete() override {
        Base::Delete();
        // The base knows nothing of the map. Left filled, it would go on answering lookups and
        // Count with deleted pairs.
        _dictImpl.clear();
    }

private:
    // List-only operations would break the one-pair-per-key invariant.
    using Base::IndexOf;
    using Base::Insert;
    using Base::RemoveAt;
    using Base::operator[];

    // Shared end of both constructors. It runs in their bodies because this class's fields do not
    // exist yet while the base is being constructed.
    void Construct(char16_t keyValueSeparator, DKeyToString keyToString,
                   DValueToString valueToString, DTryParseKey tryParseKey,
                   DTryParseValue tryParseValue) {
        // Both delegates hold this object's address, so the dictionary must stay where it is for
        // as long as the base may call them.
        this->SetItemStringFunctions(
            typename Base::DTryParseItem(this, &SaveDataDictionary::TryParseKeyValuePair),
            typename Base::DItemToString(this, &SaveDataDictionary::KeyValuePairToString));
        _keyValueSeparator = keyValueSeparator;
        _keyToString = std::move(keyToString);
        _valueToString = std::move(valueToString);
        _tryParseKey = std::move(tryParseKey);
        _tryParseValue = std::move(tryParseValue);
    }

    bool TryParseKeyValuePair(const std::string& str, Pair& pairOut) {
        // Reset first, so that each failing return below leaves a default pair and not a half-read
        // one.
        pairOut = Pair{};
        if (str.empty()) return false;
        // The separator is searched as UTF-8 and may be several bytes long, hence the step by
        // separator.size() below: one byte for ':', three for a character such as the euro sign.
        const std::string separator = SimpleDataSerializer::Utf8(_keyValueSeparator);
        const std::size_t at = str.find(separator);
        if (at == std::string::npos) return false;
        KeyT key{};
        ValueT value{};
        if (!_tryParseKey || !_tryParseKey(str.substr(0, at), key)) return false;
        // For "3:2" the key text is "3" and the value text "2"; for "k:a:b" they are "k" and
        // "a:b". "5:" passes an empty text to the value parser, which decides whether to accept
        // it, while "5" has already failed for want of a separator.
        if (!_tryParseValue || !_tryParseValue(str.substr(at + separator.size()), value))
            return false;
        pairOut = Pair(std::move(key), std::move(value));
        return true;
    }

    std::string KeyValuePairToString(const Pair& pair) {
        return KeyText(pair.first) + SimpleDataSerializer::Utf8(_keyValueSeparator) +
               ValueText(pair.second);
    }

    // A caller's function has the last word; the null text stands in only when OwnText yields
    // nothing. The exception messages of At and Add use this text as well.
    std::string KeyText(const KeyT& key) const {
        if (_keyToString) return _keyToString(key);
        return detail::OwnText(key).value_or(this->_pNullStr());
    }
    std::string ValueText(const ValueT& value) const {
        if (_valueToString) return _valueToString(value);
        return detail::OwnText(value).value_or(this->_pNullStr());
    }

    // Compares key and value, so it must be given the pair as the list holds it. The erase closes
    // the gap and keeps the order of the remaining pairs.
    void RemoveFromList(const Pair& pair) {
        std::vector<Pair>& list = this->ListImpl();
        auto it = std::find(list.begin(), list.end(), pair);
        if (it != list.end()) list.erase(it);
    }

    // Second copy of the list's pairs, for lookup by key. A new operation that changes one must
    // change the other.
    std::unordered_map<KeyT, ValueT> _dictImpl;
    char16_t _keyValueSeparator = DEFAULT_KEY_VALUE_SEPARATOR;
    DKeyToString _keyToString;
    DValueToString _valueToString;
    DTryParseKey _tryParseKey;
    DTryParseValue _tryParseValue;
};

}  // namespace ZarvikEngine::SaveData

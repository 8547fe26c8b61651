#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataGroup.h"
#include "persistence/SaveDataValue.h"
#include "persistence/SimpleDataSerializer.h"
#include "platform/core/Debug.h"
#include "platform/core/Delegate.h"
#include "platform/text/InvariantText.h"

namespace ZarvikEngine::SaveData {

namespace detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// An item's own text form, or none for an absent item.
template <typename T>
std::optional<std::string> OwnText(const T& value) {
    if constexpr (IsOptional<T>::value) {
        if (!value) return std::nullopt;
        return OwnText(*value);
    } else if constexpr (std::is_pointer_v<T>) {
        if (!value) return std::nullopt;
        return OwnText(*value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) {
        return platform::InvariantText::ToString(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else {
        // No text form of its own (a pair, say): the owner gives the item functions.
        return std::nullopt;
    }
}

}  // namespace detail

// A list whose whole content is one string value of a save group: each item's text followed
// by the separator ("a;b;"). It loads on first use once the facade has loaded, reloads on
// every facade load and writes its text back at every facade save. Changes stay in memory
// until then. A wrapper leaves the facade's events when it is destroyed; it cannot be copied,
// as its handlers are bound to it.
template <typename ItemT>
class SaveDataList {
public:
    static constexpr char16_t DEFAULT_ITEM_SEPARATOR = u';';
    static constexpr const char* DEFAULT_NULL_STR = "null";

    using DItemToString = platform::Delegate<std::string(const ItemT& item)>;
    using DTryParseItem = platform::Delegate<bool(const std::string& str, ItemT& itemOut)>;

    SaveDataList(std::string key, DTryParseItem tryParseItem, DItemToString itemToString = nullptr,
                 char16_t separator = DEFAULT_ITEM_SEPARATOR,
                 std::string nullStr = DEFAULT_NULL_STR,
                 std::shared_ptr<SaveDataGroup> group = nullptr)
        : _saveDataString(MakeString(std::move(key), std::move(group))),
          _itemSeparator(separator),
          _nullStr(std::move(nullStr)),
          _itemToString(std::move(itemToString)),
          _tryParseItem(std::move(tryParseItem)) {}
    SaveDataList(std::string key, std::string groupID, DTryParseItem tryParseItem,
                 DItemToString itemToString = nullptr, char16_t separator = DEFAULT_ITEM_SEPARATOR,
                 std::string nullStr = DEFAULT_NULL_STR)
        : _saveDataString(MakeString(std::move(key), std::move(groupID))),
          _itemSeparator(separator),
          _nullStr(std::move(nullStr)),
          _itemToString(std::move(itemToString)),
          _tryParseItem(std::move(tryParseItem)) {}

    // Without item functions: give them with SetItemStringFunctions before the first use.
    explicit SaveDataList(std::string key, char16_t separator = DEFAULT_ITEM_SEPARATOR,
                          std::string nullStr = DEFAULT_NULL_STR,
                          std::shared_ptr<SaveDataGroup> group = nullptr)
        : _saveDataString(MakeString(std::move(key), std::move(group))),
          _itemSeparator(separator),
          _nullStr(std::move(nullStr)) {}
    SaveDataList(std::string key, std::string groupID, char16_t separator = DEFAULT_ITEM_SEPARATOR,
                 std::string nullStr = DEFAULT_NULL_STR)
        : _saveDataString(MakeString(std::move(key), std::move(groupID))),
          _itemSeparator(separator),
          _nullStr(std::move(nullStr)) {}

    virtual ~SaveDataList() {
        if (!_isInitialized) return;
        SaveDataFacade::_pOnLoaded().Remove(
            platform::Delegate<void()>(this, &SaveDataList::LoadList));
        SaveDataFacade::_pOnSave().Remove(
            platform::Delegate<void()>(this, &SaveDataList::SaveList));
    }
    SaveDataList(const SaveDataList&) = delete;
    SaveDataList& operator=(const SaveDataList&) = delete;

    void SetItemStringFunctions(DTryParseItem tryParseItem, DItemToString itemToString) {
        _tryParseItem = std::move(tryParseItem);
        _itemToString = std::move(itemToString);
    }

    // ---- list operations: each first runs CheckInitLoad ----
    virtual int Count() {
        CheckInitLoad();
        return static_cast<int>(_listImpl.size());
    }
    bool IsReadOnly() {
        CheckInitLoad();
        return false;
    }
    ItemT& operator[](int index) {
        CheckInitLoad();
        return _listImpl.at(static_cast<std::size_t>(index));
    }
    int IndexOf(const ItemT& item) {
        CheckInitLoad();
        auto it = std::find(_listImpl.begin(), _listImpl.end(), item);
        return it == _listImpl.end() ? -1 : static_cast<int>(it - _listImpl.begin());
    }
    void Insert(int index, const ItemT& item) {
        CheckInitLoad();
        if (index < 0 || static_cast<std::size_t>(index) > _listImpl.size())
            throw std::out_of_range("Index must be within the bounds of the List.");
        _listImpl.insert(_listImpl.begin() + index, item);
    }
    void RemoveAt(int index) {
        CheckInitLoad();
        if (index < 0 || static_cast<std::size_t>(index) >= _listImpl.size())
            throw std::out_of_range("Index was out of range.");
        _listImpl.erase(_listImpl.begin() + index);
    }
    virtual void Add(const ItemT& item) {
        CheckInitLoad();
        _listImpl.push_back(item);
    }
    virtual void Clear() {
        CheckInitLoad();
        _listImpl.clear();
    }
    virtual bool Contains(const ItemT& item) {
        CheckInitLoad();
        return std::find(_listImpl.begin(), _listImpl.end(), item) != _listImpl.end();
    }
    void CopyTo(std::vector<ItemT>& array, int arrayIndex) {
        CheckInitLoad();
        if (arrayIndex < 0 ||
            static_cast<std::size_t>(arrayIndex) + _listImpl.size() > array.size())
            throw std::out_of_range("Destination array was not long enough.");
        std::copy(_listImpl.begin(), _listImpl.end(), array.begin() + arrayIndex);
    }
    virtual bool Remove(const ItemT& item) {
        CheckInitLoad();
        auto it = std::find(_listImpl.begin(), _listImpl.end(), item);
        if (it == _listImpl.end()) return false;
        _listImpl.erase(it);
        return true;
    }
    typename std::vector<ItemT>::iterator begin() {
        CheckInitLoad();
        return _listImpl.begin();
    }
    typename std::vector<ItemT>::iterator end() {
        CheckInitLoad();
        return _listImpl.end();
    }

    // Empties the list and deletes the stored text.
    virtual void Delete() {
        _listImpl.clear();
        _saveDataString.Delete();
    }

    const std::string& _pNullStr() const { return _nullStr; }
    const std::optional<std::string>& _pSaveDataString() { return _saveDataString._pValue(); }
    void _pSaveDataString(const std::optional<std::string>& text) { _saveDataString._pValue(text); }

    // Once: loads now if the facade has loaded, and follows its loads and saves from then on.
    void CheckInitLoad() {
        if (_isInitialized) return;
        _isInitialized = true;
        if (SaveDataFacade::_pHasLoaded()) LoadList();
        SaveDataFacade::_pOnLoaded().Add(platform::Delegate<void()>(this, &SaveDataList::LoadList));
        SaveDataFacade::_pOnSave().Add(platform::Delegate<void()>(this, &SaveDataList::SaveList));
    }

    // Replaces the content with the parsed stored text. Runs inside the facade's loaded
    // event, so nothing escapes it: an item that fails is logged and goes on as the default
    // item, one that cannot be added (a repeated dictionary key) is logged and left out.
    void LoadList() {
        Clear();
        const std::optional<std::string> text = _pSaveDataString();
        if (!text || text->empty()) return;
        const std::string separator = SimpleDataSerializer::Utf8(_itemSeparator);
        const std::vector<std::string_view> parts = SimpleDataSerializer::Split(*text, separator);
        for (std::size_t position = 0; position < parts.size(); ++position) {
            if (parts[position].empty()) continue;
            const std::string part(parts[position]);
            ItemT item{};
            if (!_tryParseItem || !_tryParseItem(part, item)) {
                platform::Debug::LogError("[SaveDataList] LoadList: Failed to parse item " +
                                          std::to_string(position) + ": " + part);
                item = ItemT{};
            }
            try {
                Add(item);
            } catch (const std::invalid_argument& e) {
                platform::Debug::LogError("[SaveDataList] LoadList: Failed to add item " +
                                          std::to_string(position) + ": " + part + ": " + e.what());
            }
        }
    }

    // Writes the text of the content; the value wrapper writes only when it changed.
    void SaveList() {
        _sb.clear();
        const std::string separator = SimpleDataSerializer::Utf8(_itemSeparator);
        for (const ItemT& item : _listImpl) {
            _sb += ItemText(item);
            _sb += separator;
        }
        _pSaveDataString(_sb);
    }

protected:
    std::vector<ItemT>& ListImpl() { return _listImpl; }

private:
    using StringValue = SaveDataValue<std::optional<std::string>>;

    static StringValue MakeString(std::string key, std::shared_ptr<SaveDataGroup> group) {
        return StringValue(std::move(key), &SaveDataFacade::GetString, &SaveDataFacade::SetString,
                           std::optional<std::string>(std::string()), std::move(group), false);
    }
    static StringValue MakeString(std::string key, std::string groupID) {
        return StringValue(std::move(key), &SaveDataFacade::GetString, &SaveDataFacade::SetString,
                           std::optional<std::string>(std::string()), std::move(groupID), false);
    }

    std::string ItemText(const ItemT& item) const {
        if (_itemToString) return _itemToString(item);
        return detail::OwnText(item).value_or(_nullStr);
    }

    std::vector<ItemT> _listImpl;
    StringValue _saveDataString;
    std::string _sb;
    char16_t _itemSeparator;
    std::string _nullStr;
    DItemToString _itemToString;
    DTryParseItem _tryParseItem;
    bool _isInitialized = false;
};

}  // namespace ZarvikEngine::SaveData

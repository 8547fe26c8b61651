#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "persistence/ISaveDataBackend.h"
#include "persistence/SimpleDataSerializer.h"
#include "platform/core/EnumTable.h"

namespace ZarvikEngine::SaveData {

// A save-data back-end held in memory: typed entries that become one line of text and
// back. It stores nothing itself; its handler moves the text to wherever the data lives.
//   SaveDataBuffer:SIMPLE:a=INT~3&b=BOOL~True&c=STRING~x+y%26z
// Entries keep their order. Values are written in the invariant culture, floating values
// with the digits that read back to the same value, texts URL-escaped ("null" as
// "%6eull", so that only an absent text is written "null"). Keys are written as they are:
// a key holding '&' or '=' would break its pair, so a write under one is refused.
class SaveDataBuffer : public ISaveDataBackend {
public:
    enum class EValueTypeID {
        NULL_ = 0,
        BOOL = 1,
        INT = 2,
        LONG = 3,
        ULONG = 4,
        FLOAT = 5,
        DOUBLE = 6,
        STRING = 7
    };
    enum class ESerializeType { NULL_ = 0, SIMPLE = 1, JSON = 2 };

    // An entry's value; none for an absent text (or the failed-read entry).
    using Value = std::variant<std::monostate, bool, int, std::int64_t, std::uint64_t, float,
                               double, std::string>;
    struct TypeAndValue {
        EValueTypeID _type = EValueTypeID::NULL_;
        Value _value;

        // What a failed read of an entry gives.
        static const TypeAndValue NULL_;
        friend bool operator==(const TypeAndValue&, const TypeAndValue&) = default;
    };

    // Moves the buffer's text (Serialize / Deserialize) and reports through onResult.
    class ILoadSaveHandler {
    public:
        virtual ~ILoadSaveHandler() = default;
        virtual void Load(SaveDataBuffer& buffer, const DOnLoadSaveResult& onResult) = 0;
        virtual void Save(SaveDataBuffer& buffer, const DOnLoadSaveResult& onResult) = 0;
    };

    static constexpr std::string_view SERIALIZED_DATA_HEADER_PREFIX = "SaveDataBuffer:";
    static constexpr char SERIALIZED_DATA_HEADER_TERMINATOR = ':';
    static constexpr char TYPE_VALUE_SEPARATOR = '~';
    static constexpr std::string_view SERIALIZED_NULL = "null";
    static constexpr std::string_view LOG_TAG = "[SaveDataBuffer] ";

    // The handler may be none; Load and Save then answer false.
    SaveDataBuffer(std::string bufferId, ILoadSaveHandler* loadSaveHandler);

    const std::string& _pBufferId() const { return _bufferId; }
    void _pBufferId(std::string value) { _bufferId = std::move(value); }

    std::string _pSaveDataBackendId() const override;
    bool _pIsAccessible() const override { return true; }
    // Throws std::logic_error("SaveDataBuffer is always accessible").
    void Add_pOnAccessibleStateChanged(const DOnAccessibleStateChanged& handler) override;
    void Remove_pOnAccessibleStateChanged(const DOnAccessibleStateChanged& handler) override;

    bool HasKey(const std::string& key) const override;

    // The default unless the entry is of exactly the asked type.
    bool GetBool(const std::string& key, bool defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override;
    std::uint64_t GetULong(const std::string& key, std::uint64_t defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    double GetDouble(const std::string& key, double defaultValue) const override;
    std::optional<std::string> GetString(
        const std::string& key, const std::optional<std::string>& defaultValue) const override;

    void SetBool(const std::string& key, bool value) override;
    void SetInt(const std::string& key, int value) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    void SetULong(const std::string& key, std::uint64_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetDouble(const std::string& key, double value) override;
    // A none value is an absent text.
    void SetString(const std::string& key, const std::optional<std::string>& value) override;

    void DeleteKey(const std::string& key) override;

    void Load(const DOnLoadSaveResult& onResult) override;
    void Save(const DOnLoadSaveResult& onResult) override;

    void Clear();
    std::string Serialize() const;
    // A good header replaces every entry (also when nothing follows it); a bad header keeps
    // them, and an entry that cannot be read is logged and left out. Whether the header was
    // good, so that the entries now come from the text.
    bool Deserialize(std::string_view serialized);
    static TypeAndValue DeserializeTypeAndValue(const std::optional<std::string>& typeAndValueStr);

    template <typename ValueT>
    ValueT GetValue(const std::string& key, ValueT defaultValue) const {
        const TypeAndValue* entry = Find(key);
        if (!entry) return defaultValue;
        if (const ValueT* value = std::get_if<ValueT>(&entry->_value)) return *value;
        return defaultValue;
    }
    // Refused, with an error line, for a key holding '&' or '='.
    void SetValue(const std::string& key, EValueTypeID type, Value value);

    // The entries in order.
    const std::vector<std::pair<std::string, TypeAndValue>>& _pEntries() const {
        return _keyValuePairs;
    }

private:
    const TypeAndValue* Find(const std::string& key) const;
    void Store(std::string key, TypeAndValue entry);
    static std::string SerializeTypeAndValue(const TypeAndValue& entry);

    ILoadSaveHandler* _loadSaveHandler;
    SimpleDataSerializer _simpleSerializer;
    std::vector<std::pair<std::string, TypeAndValue>> _keyValuePairs;
    std::unordered_map<std::string, std::size_t> _index;  // key -> position
    std::string _bufferId;
};

}  // namespace ZarvikEngine::SaveData

template <>
struct platform::EnumTable<ZarvikEngine::SaveData::SaveDataBuffer::EValueTypeID> {
    using E = ZarvikEngine::SaveData::SaveDataBuffer::EValueTypeID;
    static constexpr std::array<EnumEntry<E>, 8> entries{{{E::NULL_, "NULL"},
                                                          {E::BOOL, "BOOL"},
                                                          {E::INT, "INT"},
                                                          {E::LONG, "LONG"},
                                                          {E::ULONG, "ULONG"},
                                                          {E::FLOAT, "FLOAT"},
                                                          {E::DOUBLE, "DOUBLE"},
                                                          {E::STRING, "STRING"}}};
};

template <>
struct platform::EnumTable<ZarvikEngine::SaveData::SaveDataBuffer::ESerializeType> {
    using E = ZarvikEngine::SaveData::SaveDataBuffer::ESerializeType;
    static constexpr std::array<EnumEntry<E>, 3> entries{
        {{E::NULL_, "NULL"}, {E::SIMPLE, "SIMPLE"}, {E::JSON, "JSON"}}};
};

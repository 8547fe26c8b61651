#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Delegate.h"

// Key/value data as one line of text with single separator characters and no escaping:
// pairs "key=value", pair lists "a=1;b=2", record lists "a=1;b=2#c=3" and object lists
// joined by U+00AC. Keys and values must not contain the separators in use. Separators are
// UTF-16 code units, as in every stored text of the save data; they are matched as their
// UTF-8 sequences, so U+00AC works on UTF-8 text. Serialize calls return fresh text, so a
// serializer may be used again from inside one of its own callbacks.
class SimpleDataSerializer {
public:
    static constexpr char16_t DEFAULT_RECORD_SEPARATOR = u'#';
    static constexpr char16_t DEFAULT_PAIR_SEPARATOR = u';';
    static constexpr char16_t DEFAULT_KEY_VALUE_SEPARATOR = u'=';
    static constexpr char16_t DEFAULT_LIST_SEPARATOR = u'\u00AC';
    // As record separator: no record level.
    static constexpr char16_t INVALID_SEPARATOR = u'\0';
    static constexpr std::string_view LOG_TAG = "[SimpleDataSerializer] ";

    // A property's value as text, or none for no value.
    using DSerialize = platform::Delegate<std::optional<std::string>()>;
    // Applies a value's text (none for the null text) to the property's owner.
    using DDeserialize =
        platform::Delegate<void(const std::optional<std::string>& serializedValue)>;

    struct SerializableProperty {
        SerializableProperty(std::string key, DSerialize serialize, DDeserialize deserialize)
            : _key(std::move(key)),
              _serialize(std::move(serialize)),
              _deserialize(std::move(deserialize)) {}

        std::string _key;
        DSerialize _serialize;
        DDeserialize _deserialize;
    };

    // An object that describes itself as properties. Reading applies the pairs by position,
    // not by key: the i-th pair goes to the i-th property.
    class ISerializable {
    public:
        virtual ~ISerializable() = default;
        virtual std::vector<SerializableProperty> GetKeySerializableProperties() = 0;
    };

    // Writing: the pair count of a record; a key or value text of a pair (none skips the
    // pair, or writes the null text for a value when there is one).
    using GetPairCountFunc = platform::Delegate<int(int recordIndex)>;
    using GetRecordTextFunc =
        platform::Delegate<std::optional<std::string>(int recordIndex, int pairIndex)>;
    using GetPairTextFunc = platform::Delegate<std::optional<std::string>(int pairIndex)>;
    // Reading: counts of parts (empty parts included) and the pairs read, by index.
    using SetCountFunc = platform::Delegate<void(int count)>;
    using SetRecordPairCountFunc = platform::Delegate<void(int recordIndex, int count)>;
    using SetRecordPairFunc =
        platform::Delegate<void(int recordIndex, int pairIndex, const std::string& key,
                                const std::optional<std::string>& value)>;
    using SetPairFunc = platform::Delegate<void(int pairIndex, const std::string& key,
                                                const std::optional<std::string>& value)>;
    using SetKeyValueFunc =
        platform::Delegate<void(const std::string& key, const std::optional<std::string>& value)>;

    SimpleDataSerializer();
    explicit SimpleDataSerializer(std::optional<std::string> nullValue);
    // No record level.
    SimpleDataSerializer(char16_t pairSeparator, char16_t keyValueSeparator,
                         std::optional<std::string> nullValue);
    SimpleDataSerializer(char16_t recordSeparator, char16_t pairSeparator,
                         char16_t keyValueSeparator, std::optional<std::string> nullValue);

    char16_t _recordSeparator() const { return recordSeparator_; }
    char16_t _pairSeparator() const { return pairSeparator_; }
    char16_t _keyValueSeparator() const { return keyValueSeparator_; }
    const std::optional<std::string>& _nullValue() const { return nullValue_; }

    // With the serializer's separators and null text.
    std::string SerializeRecords(int recordCount, const GetPairCountFunc& getPairCount,
                                 const GetRecordTextFunc& getKey,
                                 const GetRecordTextFunc& getValue) const;
    std::string SerializePairs(int pairCount, const GetPairTextFunc& getKey,
                               const GetPairTextFunc& getValue) const;
    void DeserializeRecords(std::string_view data, const SetCountFunc& setRecordCount,
                            const SetRecordPairCountFunc& setPairCount,
                            const SetRecordPairFunc& setPair) const;
    void DeserializePairs(std::string_view data, const SetCountFunc& setPairCount,
                          const SetPairFunc& setPair) const;
    // A separator that is given replaces the serializer's own for this call.
    std::string SerializeProperties(const std::vector<SerializableProperty>& properties,
                                    std::optional<char16_t> pairSeparator = std::nullopt,
                                    std::optional<char16_t> keyValueSeparator = std::nullopt) const;
    // Pairs beyond the last property are logged and ignored; a throwing _deserialize is logged
    // and the next pair is read.
    void DeserializeProperties(const std::vector<SerializableProperty>& properties,
                               std::string_view data,
                               std::optional<char16_t> pairSeparator = std::nullopt,
                               std::optional<char16_t> keyValueSeparator = std::nullopt) const;

    // The text is appended to sb; SerializeRecords empties it first.
    static void SerializeRecords(int recordCount, const GetPairCountFunc& getPairCount,
                                 const GetRecordTextFunc& getKey, const GetRecordTextFunc& getValue,
                                 char16_t recordSeparator, char16_t pairSeparator,
                                 char16_t keyValueSeparator,
                                 const std::optional<std::string>& nullValue, std::string& sb);
    static void SerializePairs(int pairCount, const GetPairTextFunc& getKey,
                               const GetPairTextFunc& getValue, char16_t pairSeparator,
                               char16_t keyValueSeparator,
                               const std::optional<std::string>& nullValue, std::string& sb);
    static void SerializeKeyValue(std::string_view key, const std::optional<std::string>& value,
                                  char16_t keyValueSeparator,
                                  const std::optional<std::string>& nullValue, std::string& sb);
    static void DeserializeRecords(std::string_view data, const SetCountFunc& setRecordCount,
                                   const SetRecordPairCountFunc& setPairCount,
                                   const SetRecordPairFunc& setPair, char16_t recordSeparator,
                                   char16_t pairSeparator, char16_t keyValueSeparator,
                                   const std::optional<std::string>& nullValue);
    static void DeserializePairs(std::string_view data, const SetCountFunc& setPairCount,
                                 const SetPairFunc& setPair, char16_t pairSeparator,
                                 char16_t keyValueSeparator,
                                 const std::optional<std::string>& nullValue);
    static void DeserializeKeyValue(std::string_view data, const SetKeyValueFunc& setPair,
                                    char16_t keyValueSeparator,
                                    const std::optional<std::string>& nullValue);

    // An object's properties with a default serializer.
    static std::string Serialize(ISerializable& obj);
    template <class T>
    requires std::derived_from<T, ISerializable> && std::default_initializable<T>
    static T Deserialize(std::string_view data) {
        T result{};
        SimpleDataSerializer().DeserializeProperties(result.GetKeySerializableProperties(), data);
        return result;
    }

    // Objects joined by the list separator (U+00AC when none); absent pair and key/value
    // separators are those of a default serializer.
    template <class T>
    requires std::derived_from<T, ISerializable>
    static std::string SerializeList(std::vector<T>& list,
                                     std::optional<char16_t> pairSeparator = std::nullopt,
                                     std::optional<char16_t> keyValueSeparator = std::nullopt,
                                     std::optional<char16_t> listSeparator = std::nullopt) {
        const SimpleDataSerializer serializer;
        const std::string separator = Utf8(listSeparator.value_or(DEFAULT_LIST_SEPARATOR));
        std::string text;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) text += separator;
            text += serializer.SerializeProperties(list[i].GetKeySerializableProperties(),
                                                   pairSeparator, keyValueSeparator);
        }
        return text;
    }
    // One new T per part, empty parts included; the empty text gives none.
    template <class T>
    requires std::derived_from<T, ISerializable> && std::default_initializable<T>
    static std::vector<T> DeserializeList(std::string_view data,
                                          std::optional<char16_t> pairSeparator = std::nullopt,
                                          std::optional<char16_t> keyValueSeparator = std::nullopt,
                                          std::optional<char16_t> listSeparator = std::nullopt) {
        std::vector<T> result;
        if (data.empty()) return result;
        const SimpleDataSerializer serializer;
        const std::vector<std::string_view> parts =
            Split(data, Utf8(listSeparator.value_or(DEFAULT_LIST_SEPARATOR)));
        result.reserve(parts.size());
        for (std::string_view part : parts) {
            T item{};
            serializer.DeserializeProperties(item.GetKeySerializableProperties(), part,
                                             pairSeparator, keyValueSeparator);
            result.push_back(std::move(item));
        }
        return result;
    }

    // A separator as its UTF-8 text (a lone surrogate becomes U+FFFD).
    static std::string Utf8(char16_t separator);
    // Every part between separators, empty parts kept; an empty text is one empty part.
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separator);

private:
    static void SerializePairsText(int pairCount, const GetPairTextFunc& getKey,
                                   const GetPairTextFunc& getValue, std::string_view pairSeparator,
                                   std::string_view keyValueSeparator,
                                   const std::optional<std::string>& nullValue, std::string& sb);
    static void DeserializePairsText(std::string_view data, const SetCountFunc& setPairCount,
                                     const SetPairFunc& setPair, std::string_view pairSeparator,
                                     std::string_view keyValueSeparator,
                                     const std::optional<std::string>& nullValue);
    static void DeserializeKeyValueText(std::string_view data, const SetKeyValueFunc& setPair,
                                        std::string_view keyValueSeparator,
                                        const std::optional<std::string>& nullValue);

    char16_t recordSeparator_;
    char16_t pairSeparator_;
    char16_t keyValueSeparator_;
    std::optional<std::string> nullValue_;
    // The separators as UTF-8, made once.
    std::string recordText_;
    std::string pairText_;
    std::string keyValueText_;
};

/*
 * Turns records of key/value pairs into one delimited text and back, exchanging the data through
 * callbacks that go by index. Overloads taking char16_t separators convert them to UTF-8, and
 * lists of pairs pass through SerializePairsText and DeserializePairsText, which records and
 * properties use too. Nothing is escaped, so keys and values must not contain a separator in use,
 * and both directions need the same separators and null text. In a list, an absent value is
 * written as the null text, or its pair is left out when there is no null text.
 */
#include "persistence/SimpleDataSerializer.h"

#include <exception>

#include "platform/core/Debug.h"
#include "platform/text/Utf16.h"

namespace {

// A pair text split at its key/value separator; logs and fails unless there are exactly two
// parts. The value is none when it equals the null text.
bool SplitKeyValue(std::string_view data, std::string_view separator,
                   const std::optional<std::string>& nullValue, std::string& key,
                   std::optional<std::string>& value) {
    // With '=' as separator, "hp=10" gives key "hp" and value "10", and "hp=" gives an empty text
    // after the separator, while "hp" and "a=b=c" are refused. On refusal key and value keep what
    // they held before.
    const std::size_t at = data.find(separator);
    if (at == std::string_view::npos ||
        data.find(separator, at + separator.size()) != std::string_view::npos) {
        std::string message(SimpleDataSerializer::LOG_TAG);
        message += "DeserializeKeyValue: Failed to split key-value: ";
        message += data;
        message += ", sep=";
        message += separator;
        platform::Debug::LogError(message);
        return false;
    }
    key.assign(data.substr(0, at));
    const std::string_view text = data.substr(at + separator.size());
    // A real value that equals the null text cannot be told from an absent one and reads as none.
    // Without a null text the value is always present, though perhaps empty.
    if (nullValue && text == *nullValue) {
        value.reset();
    } else {
        value.emplace(text);
    }
    return true;
}

}  // namespace

SimpleDataSerializer::SimpleDataSerializer()
    : SimpleDataSerializer(DEFAULT_RECORD_SEPARATOR, DEFAULT_PAIR_SEPARATOR,
                           DEFAULT_KEY_VALUE_SEPARATOR, std::nullopt) {}

SimpleDataSerializer::SimpleDataSerializer(std::optional<std::string> nullValue)
    : SimpleDataSerializer(DEFAULT_RECORD_SEPARATOR, DEFAULT_PAIR_SEPARATOR,
                           DEFAULT_KEY_VALUE_SEPARATOR, std::move(nullValue)) {}

// For text without records: the pair and property methods do not look at the record separator.
SimpleDataSerializer::SimpleDataSerializer(char16_t pairSeparator, char16_t keyValueSeparator,
                                           std::optional<std::string> nullValue)
    : SimpleDataSerializer(INVALID_SEPARATOR, pairSeparator, keyValueSeparator,
                           std::move(nullValue)) {}

SimpleDataSerializer::SimpleDataSerializer(char16_t recordSeparator, char16_t pairSeparator,
                                           char16_t keyValueSeparator,
                                           std::optional<std::string> nullValue)
    : recordSeparator_(recordSeparator),
      pairSeparator_(pairSeparator),
      keyValueSeparator_(keyValueSeparator),
      nullValue_(std::move(nullValue)),
      recordText_(Utf8(recordSeparator)),
      pairText_(Utf8(pairSeparator)),
      keyValueText_(Utf8(keyValueSeparator)) {}

// A separator is one UTF-16 code unit but may take several bytes in UTF-8: U+00A7 becomes the two
// bytes C2 A7. That is why the splitting code works with separator texts and their size, not with
// a single char.
std::string SimpleDataSerializer::Utf8(char16_t separator) {
    return platform::Utf16::ToUtf8(std::u16string_view(&separator, 1));
}

// Gives one part more than there are separators: "a,,b" split at ',' gives three parts, the middle
// one empty, and empty text gives one empty part. The parts are views into text, which must
// outlive them. The separator must not be empty, or start would stop moving on.
std::vector<std::string_view> SimpleDataSerializer::Split(std::string_view text,
                                                          std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// ---- writing

void SimpleDataSerializer::SerializeKeyValue(std::string_view key,
                                             const std::optional<std::string>& value,
                                             char16_t keyValueSeparator,
                                             const std::optional<std::string>& nullValue,
                                             std::string& sb) {
    // Appends to sb without clearing it. Unlike the list writer below, it keeps the key and
    // separator for an absent value without a null text, and such a pair reads back as an empty
    // string.
    sb += key;
    sb += Utf8(keyValueSeparator);
    if (value) {
        sb += *value;
    } else if (nullValue) {
        sb += *nullValue;
    }
}

// Appends to sb, so records can be built up in one string. A pair without a key, or without a
// value when there is no null text, is skipped and leaves no gap: if pair 1 of 0, 1 and 2 is
// skipped, pair 2 reads back at index 1. A caller that goes by position needs a null text to keep
// the places.
void SimpleDataSerializer::SerializePairsText(int pairCount, const GetPairTextFunc& getKey,
                                              const GetPairTextFunc& getValue,
                                              std::string_view pairSeparator,
                                              std::string_view keyValueSeparator,
                                              const std::optional<std::string>& nullValue,
                                              std::string& sb) {
    if (!getKey || !getValue) return;
    // Tracks written pairs, because testing i > 0 would put a separator in front when pair 0 was
    // skipped.
    bool first = true;
    for (int i = 0; i < pairCount; ++i) {
        const std::optional<std::string> key = getKey(i);
        if (!key) continue;
        const std::optional<std::string> value = getValue(i);
        if (!value && !nullValue) continue;
        // The separator goes only between pairs that are written.
        if (!first) sb += pairSeparator;
        first = false;
        sb += *key;
        sb += keyValueSeparator;
        sb += value ? *value : *nullValue;
    }
}

void SimpleDataSerializer::SerializePairs(int pairCount, const GetPairTextFunc& getKey,
                                          const GetPairTextFunc& getValue, char16_t pairSeparator,
                                          char16_t keyValueSeparator,
                                          const std::optional<std::string>& nullValue,
                                          std::string& sb) {
    SerializePairsText(pairCount, getKey, getValue, Utf8(pairSeparator), Utf8(keyValueSeparator),
                       nullValue, sb);
}

// With ';', ',' and '=' as separators, the records {a=1, b=2}, {} and {c=3} become "a=1,b=2;;c=3".
// Old content of sb is cleared first, unlike in the pair writers, and a missing callback leaves it
// empty.
void SimpleDataSerializer::SerializeRecords(
    int recordCount, const GetPairCountFunc& getPairCount, const GetRecordTextFunc& getKey,
    const GetRecordTextFunc& getValue, char16_t recordSeparator, char16_t pairSeparator,
    char16_t keyValueSeparator, const std::optional<std::string>& nullValue, std::string& sb) {
    sb.clear();
    if (!getPairCount || !getKey || !getValue) return;
    const std::string record = Utf8(recordSeparator);
    const std::string pair = Utf8(pairSeparator);
    const std::string keyValue = Utf8(keyValueSeparator);
    for (int r = 0; r < recordCount; ++r) {
        // Empty records keep their separator, so later records keep their places.
        if (r > 0) sb += record;
        SerializePairsText(
            getPairCount(r), [&](int i) { return getKey(r, i); },
            [&](int i) { return getValue(r, i); }, pair, keyValue, nullValue, sb);
    }
}

std::string SimpleDataSerializer::SerializeRecords(int recordCount,
                                                   const GetPairCountFunc& getPairCount,
                                                   const GetRecordTextFunc& getKey,
                                                   const GetRecordTextFunc& getValue) const {
    std::string sb;
    SerializeRecords(recordCount, getPairCount, getKey, getValue, recordSeparator_, pairSeparator_,
                     keyValueSeparator_, nullValue_, sb);
    return sb;
}

std::string SimpleDataSerializer::SerializePairs(int pairCount, const GetPairTextFunc& getKey,
                                                 const GetPairTextFunc& getValue) const {
    std::string sb;
    SerializePairsText(pairCount, getKey, getValue, pairText_, keyValueText_, nullValue_, sb);
    return sb;
}

// Writes the properties in vector order. DeserializeProperties goes by that order and not by key,
// so it needs the list in the same order. A separator argument left out falls back to the one of
// this instance.
std::string SimpleDataSerializer::SerializeProperties(
    const std::vector<SerializableProperty>& properties, std::optional<char16_t> pairSeparator,
    std::optional<char16_t> keyValueSeparator) const {
    std::string sb;
    SerializePairsText(
        static_cast<int>(properties.size()),
        [&](int i) -> std::optional<std::string> { return properties[i]._key; },
        [&](int i) -> std::optional<std::string> {
            // A property without a serialize function counts as having no value.
            const auto& serialize = properties[i]._serialize;
            return serialize ? serialize() : std::nullopt;
        },
        pairSeparator ? Utf8(*pairSeparator) : pairText_,
        keyValueSeparator ? Utf8(*keyValueSeparator) : keyValueText_, nullValue_, sb);
    return sb;
}

// Uses the default separators and no null text, so properties without a value are left out of the
// result.
std::string SimpleDataSerializer::Serialize(ISerializable& obj) {
    return SimpleDataSerializer().SerializeProperties(obj.GetKeySerializableProperties());
}

// ---- reading

void SimpleDataSerializer::DeserializeKeyValueText(std::string_view data,
                                                   const SetKeyValueFunc& setPair,
                                                   std::string_view keyValueSeparator,
                                                   const std::optional<std::string>& nullValue) {
    // Empty text holds no pair and is not an error, so this returns before the split could log
    // one.
    if (data.empty()) return;
    std::string key;
    std::optional<std::string> value;
    if (SplitKeyValue(data, keyValueSeparator, nullValue, key, value) && setPair)
        setPair(key, value);
}

void SimpleDataSerializer::DeserializeKeyValue(std::string_view data,
                                               const SetKeyValueFunc& setPair,
                                               char16_t keyValueSeparator,
                                               const std::optional<std::string>& nullValue) {
    DeserializeKeyValueText(data, setPair, Utf8(keyValueSeparator), nullValue);
}

// Reports the count first, so that the receiver can make room, then the pairs by index. The count
// includes empty and malformed parts: "a=1,,b=2" gives a count of 3, but pairs at 0 and 2 alone.
void SimpleDataSerializer::DeserializePairsText(std::string_view data,
                                                const SetCountFunc& setPairCount,
                                                const SetPairFunc& setPair,
                                                std::string_view pairSeparator,
                                                std::string_view keyValueSeparator,
                                                const std::optional<std::string>& nullValue) {
    // Handled apart because Split would return one empty part and the count would be 1.
    if (data.empty()) {
        if (setPairCount) setPairCount(0);
        return;
    }
    const std::vector<std::string_view> parts = Split(data, pairSeparator);
    if (setPairCount) setPairCount(static_cast<int>(parts.size()));
    std::string key;
    std::optional<std::string> value;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // An empty part keeps its index but holds no pair.
        if (parts[i].empty()) continue;
        // The split comes before the test of setPair, so malformed parts are logged even when
        // nobody takes the pairs.
        if (SplitKeyValue(parts[i], keyValueSeparator, nullValue, key, value) && setPair)
            setPair(static_cast<int>(i), key, value);
    }
}

void SimpleDataSerializer::DeserializePairs(std::string_view data, const SetCountFunc& setPairCount,
                                            const SetPairFunc& setPair, char16_t pairSeparator,
                                            char16_t keyValueSeparator,
                                            const std::optional<std::string>& nullValue) {
    DeserializePairsText(data, setPairCount, setPair, Utf8(pairSeparator), Utf8(keyValueSeparator),
                         nullValue);
}

// Splits the text into records and runs the pair reader on each one. An empty record reports a
// pair count of 0 and keeps its index: "a=1;;c=3" gives three records, the middle one empty. Empty
// text means no records at all.
void SimpleDataSerializer::DeserializeRecords(std::string_view data,
                                              const SetCountFunc& setRecordCount,
                                              const SetRecordPairCountFunc& setPairCount,
                                              const SetRecordPairFunc& setPair,
                                              char16_t recordSeparator, char16_t pairSeparator,
                                              char16_t keyValueSeparator,
                                              const std::optional<std::string>& nullValue) {
    if (data.empty()) {
        if (setRecordCount) setRecordCount(0);
        return;
    }
    const std::vector<std::string_view> records = Split(data, Utf8(recordSeparator));
    if (setRecordCount) setRecordCount(static_cast<int>(records.size()));
    const std::string pair = Utf8(pairSeparator);
    const std::string keyValue = Utf8(keyValueSeparator);
    for (std::size_t r = 0; r < records.size(); ++r) {
        const int record = static_cast<int>(r);
        // The wrappers stay empty when the caller's callback is empty. DeserializePairsText tests
        // for that, and a lambda around an empty callback would pass the test and then call it.
        // They capture by reference, so they must not outlive this iteration.
        SetCountFunc count;
        if (setPairCount) count = [&](int n) { setPairCount(record, n); };
        SetPairFunc each;
        if (setPair) {
            each = [&](int i, const std::string& key, const std::optional<std::string>& value) {
                setPair(record, i, key, value);
            };
        }
        DeserializePairsText(records[r], count, each, pair, keyValue, nullValue);
    }
}

void SimpleDataSerializer::DeserializeRecords(std::string_view data,
                                              const SetCountFunc& setRecordCount,
                                              const SetRecordPairCountFunc& setPairCount,
                                              const SetRecordPairFunc& setPair) const {
    DeserializeRecords(data, setRecordCount, setPairCount, setPair, recordSeparator_,
                       pairSeparator_, keyValueSeparator_, nullValue_);
}

void SimpleDataSerializer::DeserializePairs(std::string_view data, const SetCountFunc& setPairCount,
                                            const SetPairFunc& setPair) const {
    DeserializePairsText(data, setPairCount, setPair, pairText_, keyValueText_, nullValue_);
}

// The pair at index i goes to properties[i]; the key in the text is not compared with the
// property's own. An empty part leaves its property untouched, and empty text leaves them all so.
// The separators must be those used for writing.
void SimpleDataSerializer::DeserializeProperties(
    const std::vector<SerializableProperty>& properties, std::string_view data,
    std::optional<char16_t> pairSeparator, std::optional<char16_t> keyValueSeparator) const {
    DeserializePairsText(
        data, nullptr,
        [&](int i, const std::string& key, const std::optional<std::string>& value) {
            // Pairs apply by position; a text with more pairs than properties has nowhere
            // to put the rest.
            if (i >= static_cast<int>(properties.size())) {
                platform::Debug::LogError(std::string(LOG_TAG) +
                                          "DeserializeProperties: No property at index " +
                                          std::to_string(i) + " for key: " + key);
                return;
            }
            const SerializableProperty& property = properties[static_cast<std::size_t>(i)];
            if (!property._deserialize) return;
            // Caught per property, so one that throws does not keep the following pairs from being
            // applied.
            try {
                property._deserialize(value);
            } catch (...) {
                std::string what = "unknown exception";
                try {
                    // Rethrows the exception being handled so that the inner handlers can sort it
                    // by type; one not derived from std::exception keeps the text "unknown
                    // exception".
                    throw;
                } catch (const std::exception& e) {
                    what = e.what();
                } catch (...) {
                }
                platform::Debug::LogError(
                    std::string(LOG_TAG) +
                    " An exception was thrown in SerializableProperty._deserialize(): key = \"" +
                    property._key + "\", serialized value = \"" + value.value_or(std::string()) +
                    "\". The exception was:");
                platform::Debug::LogError(std::string(LOG_TAG) + " " + what);
            }
        },
        pairSeparator ? Utf8(*pairSeparator) : pairText_,
        keyValueSeparator ? Utf8(*keyValueSeparator) : keyValueText_, nullValue_);
}

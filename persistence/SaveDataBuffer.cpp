/*
 * Holds typed values in memory and turns them into one text and back. The values stand in a
 * vector, which keeps the order in which the keys came, and _index maps each key to its place
 * there; Store, DeleteKey and Clear keep the two in step. Serialize writes a header followed by
 * pairs of key and typed value, and Deserialize reads the same form. Load and Save do no storage
 * work here: they pass the callback to the handler, which can use Serialize and Deserialize on its
 * side.
 */
#include "persistence/SaveDataBuffer.h"

#include <stdexcept>

#include "foundation/EnumUtils.h"
#include "platform/core/Debug.h"
#include "platform/io/UrlEscaping.h"
#include "platform/text/InvariantText.h"
#include "platform/text/Utf16.h"

namespace ZarvikEngine::SaveData {

using platform::InvariantText;

const SaveDataBuffer::TypeAndValue SaveDataBuffer::TypeAndValue::NULL_{};

namespace {

void LogError(const std::string& text) {
    platform::Debug::LogError(std::string(SaveDataBuffer::LOG_TAG) + text);
}

std::string TypeName(SaveDataBuffer::EValueTypeID type) {
    return platform::EnumToString(type);
}

// The text's bytes read as UTF-8, as the system decodes them.
std::string UnescapeText(std::string_view text) {
    return platform::Utf16::ToUtf8(
        platform::Utf16::ToUtf16(platform::UrlEscaping::UnEscapeURL(text)));
}

// The type is chosen at compile time, so each T keeps just its own branch; a T with no branch
// falls to the last line and counts as unreadable.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    if constexpr (std::is_same_v<T, int>) return InvariantText::TryParseInt(text, value);
    if constexpr (std::is_same_v<T, std::int64_t>) return InvariantText::TryParseInt64(text, value);
    if constexpr (std::is_same_v<T, std::uint64_t>)
        return InvariantText::TryParseUInt64(text, value);
    if constexpr (std::is_same_v<T, float>) return InvariantText::TryParseFloat(text, value);
    if constexpr (std::is_same_v<T, double>) return InvariantText::TryParseDouble(text, value);
    // Blanks and tabs around the word and its case do not matter: " True " gives true, while "1"
    // is refused.
    if constexpr (std::is_same_v<T, bool>) {
        std::string_view t = text;
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
        // The comma stores the value and then returns true for parsed; "false" also returns true,
        // with value set to false.
        if (InvariantText::EqualsIgnoreCase(t, "true")) return value = true, true;
        if (InvariantText::EqualsIgnoreCase(t, "false")) return value = false, true;
        return false;
    }
    return false;
}

template <typename T>
SaveDataBuffer::TypeAndValue ReadTyped(SaveDataBuffer::EValueTypeID type, std::string_view text,
                                       const char* typeWord) {
    T value{};
    if (!ParseNumber(text, value)) {
        LogError(std::string("DeserializeTypeAndValue: Failed to parse ") + typeWord +
                 " value string: " + std::string(text));
        return SaveDataBuffer::TypeAndValue::NULL_;
    }
    return SaveDataBuffer::TypeAndValue{type, value};
}

}  // namespace

// The handler may be null; Load and Save then log an error and report false. The serializer joins
// pairs with '&' and ties key to value with '=', which is why SetValue refuses both in a key.
SaveDataBuffer::SaveDataBuffer(std::string bufferId, ILoadSaveHandler* loadSaveHandler)
    : _loadSaveHandler(loadSaveHandler),
      _simpleSerializer(u'&', u'=', std::string(SERIALIZED_NULL)),
      _bufferId(std::move(bufferId)) {}

std::string SaveDataBuffer::_pSaveDataBackendId() const {
    return std::string(SERIALIZED_DATA_HEADER_PREFIX) + _bufferId;
}

void SaveDataBuffer::Add_pOnAccessibleStateChanged(const DOnAccessibleStateChanged&) {
    throw std::logic_error("SaveDataBuffer is always accessible");
}
void SaveDataBuffer::Remove_pOnAccessibleStateChanged(const DOnAccessibleStateChanged&) {
    throw std::logic_error("SaveDataBuffer is always accessible");
}

// The pointer leads into the vector, so it is good only until the next Store, DeleteKey or Clear.
const SaveDataBuffer::TypeAndValue* SaveDataBuffer::Find(const std::string& key) const {
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_keyValuePairs[it->second].second;
}

void SaveDataBuffer::Store(std::string key, TypeAndValue entry) {
    const auto it = _index.find(key);
    if (it != _index.end()) {
        // A known key keeps its place, so setting it again does not change the order in the text.
        _keyValuePairs[it->second].second = std::move(entry);
        return;
    }
    // The index comes first: the size is still the place the new entry will get (2 when two
    // entries exist), and key has not been moved away yet.
    _index.emplace(key, _keyValuePairs.size());
    _keyValuePairs.emplace_back(std::move(key), std::move(entry));
}

bool SaveDataBuffer::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

bool SaveDataBuffer::GetBool(const std::string& key, bool defaultValue) const {
    return GetValue<bool>(key, defaultValue);
}
int SaveDataBuffer::GetInt(const std::string& key, int defaultValue) const {
    return GetValue<int>(key, defaultValue);
}
std::int64_t SaveDataBuffer::GetLong(const std::string& key, std::int64_t defaultValue) const {
    return GetValue<std::int64_t>(key, defaultValue);
}
std::uint64_t SaveDataBuffer::GetULong(const std::string& key, std::uint64_t defaultValue) const {
    return GetValue<std::uint64_t>(key, defaultValue);
}
float SaveDataBuffer::GetFloat(const std::string& key, float defaultValue) const {
    return GetValue<float>(key, defaultValue);
}
double SaveDataBuffer::GetDouble(const std::string& key, double defaultValue) const {
    return GetValue<double>(key, defaultValue);
}
std::optional<std::string> SaveDataBuffer::GetString(
    const std::string& key, const std::optional<std::string>& defaultValue) const {
    const TypeAndValue* entry = Find(key);
    if (!entry) return defaultValue;
    // An entry of another type, or a text stored as none, gives the default like a missing key
    // does; HasKey still returns true for it.
    if (const std::string* value = std::get_if<std::string>(&entry->_value)) return *value;
    return defaultValue;
}

void SaveDataBuffer::SetValue(const std::string& key, EValueTypeID type, Value value) {
    // A key such as "a=b" could be cut at its own '=' when the text is read back, so the value is
    // not stored and the caller learns of it only from the log.
    if (key.find_first_of("&=") != std::string::npos) {
        LogError("SetValue: Key must not contain '&' or '=': " + key);
        return;
    }
    Store(key, TypeAndValue{type, std::move(value)});
}

void SaveDataBuffer::SetBool(const std::string& key, bool value) {
    SetValue(key, EValueTypeID::BOOL, value);
}
void SaveDataBuffer::SetInt(const std::string& key, int value) {
    SetValue(key, EValueTypeID::INT, value);
}
void SaveDataBuffer::SetLong(const std::string& key, std::int64_t value) {
    SetValue(key, EValueTypeID::LONG, value);
}
void SaveDataBuffer::SetULong(const std::string& key, std::uint64_t value) {
    SetValue(key, EValueTypeID::ULONG, value);
}
void SaveDataBuffer::SetFloat(const std::string& key, float value) {
    SetValue(key, EValueTypeID::FLOAT, value);
}
void SaveDataBuffer::SetDouble(const std::string& key, double value) {
    SetValue(key, EValueTypeID::DOUBLE, value);
}
void SaveDataBuffer::SetString(const std::string& key, const std::optional<std::string>& value) {
    // None is kept as a STRING entry without a value, so the key exists and the none survives a
    // save and a load.
    SetValue(key, EValueTypeID::STRING, value ? Value(*value) : Value());
}

void SaveDataBuffer::DeleteKey(const std::string& key) {
    const auto it = _index.find(key);
    if (it == _index.end()) return;
    _keyValuePairs.erase(_keyValuePairs.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Erasing moves the later entries down by one, so the places are counted anew. Example: with
    // a, b, c at 0, 1, 2, deleting b leaves c at 1.
    _index.clear();
    for (std::size_t i = 0; i < _keyValuePairs.size(); ++i)
        _index.emplace(_keyValuePairs[i].first, i);
}

void SaveDataBuffer::Load(const DOnLoadSaveResult& onResult) {
    // The handler takes over the callback and has to do the loading itself; calling this Load
    // again from there would recurse.
    if (_loadSaveHandler) return _loadSaveHandler->Load(*this, onResult);
    LogError("Load: No load/save handler");
    if (onResult) onResult(false);
}

void SaveDataBuffer::Save(const DOnLoadSaveResult& onResult) {
    if (_loadSaveHandler) return _loadSaveHandler->Save(*this, onResult);
    LogError("Save: No load/save handler");
    if (onResult) onResult(false);
}

void SaveDataBuffer::Clear() {
    _keyValuePairs.clear();
    _index.clear();
}

// A text is escaped so that it cannot break the pair form: "a&b" is written as a%26b. Numbers and
// bools hold no such characters and go in as they are.
std::string SaveDataBuffer::SerializeTypeAndValue(const TypeAndValue& entry) {
    std::string text = TypeName(entry._type);
    text += TYPE_VALUE_SEPARATOR;
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                text += SERIALIZED_NULL;
            } else if constexpr (std::is_same_v<V, std::string>) {
                // The four letters are escaped so that they do not read back as no text.
                text += v == SERIALIZED_NULL ? "%6eull" : platform::UrlEscaping::EscapeURL(v);
            } else {
                text += InvariantText::ToString(v);
            }
        },
        entry._value);
    return text;
}

std::string SaveDataBuffer::Serialize() const {
    // The header names the format, so Deserialize can refuse a text of another kind before it
    // touches the buffer.
    std::string text(SERIALIZED_DATA_HEADER_PREFIX);
    text += platform::EnumToString(ESerializeType::SIMPLE);
    text += SERIALIZED_DATA_HEADER_TERMINATOR;
    text += _simpleSerializer.SerializePairs(
        static_cast<int>(_keyValuePairs.size()),
        SimpleDataSerializer::GetPairTextFunc([this](int i) -> std::optional<std::string> {
            return _keyValuePairs[static_cast<std::size_t>(i)].first;
        }),
        SimpleDataSerializer::GetPairTextFunc([this](int i) -> std::optional<std::string> {
            return SerializeTypeAndValue(_keyValuePairs[static_cast<std::size_t>(i)].second);
        }));
    return text;
}

// Returns false when the header cannot be used, and the buffer is then left as it was. The remote
// back-end relies on this result to reject an unreadable cached text.
bool SaveDataBuffer::Deserialize(std::string_view serialized) {
    std::optional<ESerializeType> type;
    std::size_t dataStart = 0;
    // substr stops at the end of the text, so an empty or short text fails the comparison instead
    // of throwing.
    if (serialized.substr(0, SERIALIZED_DATA_HEADER_PREFIX.size()) !=
        SERIALIZED_DATA_HEADER_PREFIX) {
        LogError("StripSerializedDataHeader: Failed to find start of data header: " +
                 std::string(serialized));
    } else {
        const std::size_t end = serialized.find(SERIALIZED_DATA_HEADER_TERMINATOR,
                                                SERIALIZED_DATA_HEADER_PREFIX.size());
        if (end == std::string_view::npos) {
            LogError("StripSerializedDataHeader: Failed to find end of data header: " +
                     std::string(serialized));
        } else {
            const std::string_view typeText = serialized.substr(
                SERIALIZED_DATA_HEADER_PREFIX.size(), end - SERIALIZED_DATA_HEADER_PREFIX.size());
            ESerializeType parsed = ESerializeType::NULL_;
            if (EnumUtils::ToEnum(typeText, parsed)) {
                type = parsed;
                // The data begins right behind the terminator, which has to be one character long
                // for this step.
                dataStart = end + 1;
            } else {
                LogError("StripSerializedDataHeader: Failed to parse serialize type: " +
                         std::string(typeText));
            }
        }
    }
    if (!type) {
        LogError("Deserialize: Failed to read data header");
        return false;
    }
    if (*type != ESerializeType::SIMPLE) {
        LogError("Deserialize: Unexpected serialized type: " + platform::EnumToString(*type));
        return false;
    }
    _simpleSerializer.DeserializePairs(
        serialized.substr(dataStart), SimpleDataSerializer::SetCountFunc([this](int) { Clear(); }),
        SimpleDataSerializer::SetPairFunc([this](int, const std::string& key,
                                                 const std::optional<std::string>& value) {
            TypeAndValue entry = DeserializeTypeAndValue(value);
            // One unreadable entry is logged and left out, and the others are still loaded; the
            // result stays true.
            if (entry._type == EValueTypeID::NULL_) {
                LogError(
                    "DeserializeSimple.setPair: Failed to deserialize typeAndValueStr for key: '" +
                    value.value_or(std::string(SERIALIZED_NULL)) + "', key=" + key);
                return;
            }
            // A key given twice keeps its first place and its last value.
            Store(key, std::move(entry));
        }));
    return true;
}

SaveDataBuffer::TypeAndValue SaveDataBuffer::DeserializeTypeAndValue(
    const std::optional<std::string>& typeAndValueStr) {
    if (!typeAndValueStr || typeAndValueStr->empty()) {
        LogError("DeserializeTypeAndValue: Null or empty typeAndValueStr");
        return TypeAndValue::NULL_;
    }
    const std::string_view text = *typeAndValueStr;
    // The first separator splits, so a value may contain further ones.
    const std::size_t split = text.find(TYPE_VALUE_SEPARATOR);
    const std::string_view typeText = text.substr(0, split);
    EValueTypeID type = EValueTypeID::NULL_;
    if (!EnumUtils::ToEnum(typeText, type)) {
        LogError("DeserializeTypeAndValue: Failed to parse type string: " + std::string(typeText));
        return TypeAndValue::NULL_;
    }
    // With no separator, the substr above took the whole text as the type name. A STRING is then
    // an empty text; the other types need a value and fail.
    if (split == std::string_view::npos) {
        if (type == EValueTypeID::STRING) return TypeAndValue{type, std::string()};
        LogError("DeserializeTypeAndValue: Unexpected no value string for type: " + TypeName(type));
        return TypeAndValue::NULL_;
    }
    const std::string_view valueText = text.substr(split + 1);
    if (type == EValueTypeID::STRING) {
        // Compared before unescaping: %6eull would otherwise turn into the same letters, and a
        // real text would be read as none.
        if (valueText == SERIALIZED_NULL) return TypeAndValue{type, Value()};
        return TypeAndValue{type, UnescapeText(valueText)};
    }
    if (valueText.empty()) {
        LogError("DeserializeTypeAndValue: Null or empty valueStr");
        return TypeAndValue::NULL_;
    }
    switch (type) {
        case EValueTypeID::BOOL:
            return ReadTyped<bool>(type, valueText, "bool");
        case EValueTypeID::INT:
            return ReadTyped<int>(type, valueText, "int");
        case EValueTypeID::LONG:
            return ReadTyped<std::int64_t>(type, valueText, "long");
        case EValueTypeID::ULONG:
            return ReadTyped<std::uint64_t>(type, valueText, "ulong");
        case EValueTypeID::FLOAT:
            return ReadTyped<float>(type, valueText, "float");
        case EValueTypeID::DOUBLE:
            return ReadTyped<double>(type, valueText, "double");
        // Catches a type without a reader of its own, such as NULL_, should its name appear in the
        // text.
        default:
            LogError("DeserializeTypeAndValue: Unexpected value type: " + TypeName(type));
            return TypeAndValue::NULL_;
    }
}

}  // namespace ZarvikEngine::SaveData

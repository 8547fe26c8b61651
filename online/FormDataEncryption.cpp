#include "online/FormDataEncryption.h"

#include "online/BasicEncryption.h"
#include "persistence/SimpleDataSerializer.h"
#include "platform/io/UrlEscaping.h"

namespace {

using platform::UrlEscaping;

// "&" between pairs, "=" between key and value, the empty text as none.
const SimpleDataSerializer& QueryStringParser() {
    static const SimpleDataSerializer parser(u'&', u'=', std::string());
    return parser;
}

bool HasSingleKey(const std::optional<std::string>& key) {
    return key && !key->empty();
}

}  // namespace

bool FormDataEncryption::EncryptImmediate(
    FormData& formData, const std::optional<std::string>& encryptionKeyOverride,
    const std::optional<std::string>& singleEncryptedEntryKey) {
    FormData result;
    if (!HasSingleKey(singleEncryptedEntryKey)) {
        result = formData;
        for (FormDataEntry& entry : result) {
            if (!entry.doEncrypt) continue;
            auto key = BasicEncryption::EncryptImmediateFast(entry.key, encryptionKeyOverride);
            auto value = BasicEncryption::EncryptImmediateFast(entry.value.value_or(""),
                                                               encryptionKeyOverride);
            if (!key || !value) return false;
            entry.key = *key;
            entry.value = *value;
        }
        formData = std::move(result);
        return true;
    }
    std::string folded;
    for (const FormDataEntry& entry : formData) {
        if (!entry.doEncrypt) {
            result.push_back(entry);
            continue;
        }
        folded += entry.key;
        folded += '=';
        if (entry.value) folded += UrlEscaping::EscapeURL(*entry.value);
        folded += '&';
    }
    if (!folded.empty()) {
        auto scrambled = BasicEncryption::EncryptImmediateFast(folded, encryptionKeyOverride);
        if (!scrambled) return false;
        result.emplace_back(*singleEncryptedEntryKey, *scrambled, true);
    }
    formData = std::move(result);
    return true;
}

bool FormDataEncryption::DecryptImmediate(
    FormData& formData, const std::optional<std::string>& encryptionKeyOverride,
    const std::optional<std::string>& singleEncryptedEntryKey) {
    if (!HasSingleKey(singleEncryptedEntryKey)) {
        FormData result = formData;
        for (FormDataEntry& entry : result) {
            if (!entry.doEncrypt) continue;
            auto key = BasicEncryption::DecryptImmediateFast(entry.key, encryptionKeyOverride);
            auto value = BasicEncryption::DecryptImmediateFast(entry.value.value_or(""),
                                                               encryptionKeyOverride);
            if (!key || !value) return false;
            entry.key = *key;
            entry.value = *value;
        }
        formData = std::move(result);
        return true;
    }
    auto found = formData.end();
    for (auto it = formData.begin(); it != formData.end(); ++it)
        if (it->key == *singleEncryptedEntryKey) {
            found = it;
            break;
        }
    if (found == formData.end()) return true;
    auto text =
        BasicEncryption::DecryptImmediateFast(found->value.value_or(""), encryptionKeyOverride);
    if (!text) return false;
    FormData result = formData;
    result.erase(result.begin() + (found - formData.begin()));
    QueryStringParser().DeserializePairs(
        *text, nullptr,
        [&result](int, const std::string& key, const std::optional<std::string>& value) {
            result.emplace_back(
                key,
                value ? std::optional<std::string>(UrlEscaping::UnEscapeURL(*value)) : std::nullopt,
                true);
        });
    formData = std::move(result);
    return true;
}

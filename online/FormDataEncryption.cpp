/*
 * Scrambles and restores the form entries marked doEncrypt, in two ways. The immediate calls
 * handle a whole list in one go and change it only once the texts involved have gone through. The
 * constructor instead starts a Chain that walks a request's form entry by entry, key before value,
 * each step started by the callback of the one before. Pending callbacks hold the chain, so it can
 * outlive the object that started it.
 */
#include "online/FormDataEncryption.h"

#include "online/BasicEncryption.h"
#include "online/DownloadRequest.h"
#include "persistence/SimpleDataSerializer.h"
#include "platform/core/Debug.h"
#include "platform/io/UrlEscaping.h"
#include "platform/text/Utf16.h"

namespace {

using platform::UrlEscaping;

// "&" between pairs, "=" between key and value, the empty text as none.
const SimpleDataSerializer& QueryStringParser() {
    // Built on first use and shared by later calls.
    static const SimpleDataSerializer parser(u'&', u'=', std::string());
    return parser;
}

// An empty key counts as none, so it selects the in-place way.
bool HasSingleKey(const std::optional<std::string>& key) {
    return key && !key->empty();
}

using Transform = std::optional<std::string> (*)(std::string_view,
                                                 const std::optional<std::string>&);

// Every flagged entry's key and value through the transform; nothing changes unless all
// of them went through.
bool TransformInPlace(FormDataEncryption::FormData& formData,
                      const std::optional<std::string>& keyOverride, Transform transform) {
    // Results are collected here first, so a refusal halfway returns with no entry touched.
    std::vector<std::pair<std::string, std::string>> results;
    for (const auto& entry : formData) {
        if (!entry || !entry->doEncrypt) continue;
        auto key = transform(entry->key, keyOverride);
        // A none value is transformed as the empty text, and the entry holds a value afterwards.
        auto value = transform(entry->value.value_or(""), keyOverride);
        if (!key || !value) return false;
        results.emplace_back(std::move(*key), std::move(*value));
    }
    // The skip test must match the first loop's, or results would land on the wrong entries. With
    // flagged, plain, flagged, results 0 and 1 go to entries 0 and 2.
    std::size_t next = 0;
    for (const auto& entry : formData) {
        if (!entry || !entry->doEncrypt) continue;
        entry->key = std::move(results[next].first);
        entry->value = std::move(results[next].second);
        ++next;
    }
    return true;
}

}  // namespace

bool FormDataEncryption::EncryptImmediate(
    FormData& formData, const std::optional<std::string>& encryptionKeyOverride,
    const std::optional<std::string>& singleEncryptedEntryKey) {
    if (!HasSingleKey(singleEncryptedEntryKey))
        return TransformInPlace(formData, encryptionKeyOverride,
                                &BasicEncryption::EncryptImmediateFast);
    // Built aside and moved into the form at the end. Plain entries keep their order, and the
    // original entry objects are not modified.
    FormData result;
    std::string folded;
    for (const auto& entry : formData) {
        if (!entry || !entry->doEncrypt) {
            result.push_back(entry);
            continue;
        }
        folded += entry->key;
        folded += '=';
        // Escaping keeps a "&" or "=" inside a value from reading as a separator: a with value
        // "x&y", then b with none, folds to "a=x%26y&b=&".
        if (entry->value) folded += UrlEscaping::EscapeURL(*entry->value);
        folded += '&';
    }
    // Each flagged entry adds at least "=&", so an empty text means that none was flagged.
    if (!folded.empty()) {
        auto scrambled = BasicEncryption::EncryptImmediateFast(folded, encryptionKeyOverride);
        if (!scrambled) return false;
        result.push_back(
            std::make_shared<FormDataEntry>(*singleEncryptedEntryKey, std::move(*scrambled), true));
    }
    formData = std::move(result);
    return true;
}

bool FormDataEncryption::DecryptImmediate(
    FormData& formData, const std::optional<std::string>& encryptionKeyOverride,
    const std::optional<std::string>& singleEncryptedEntryKey) {
    if (!HasSingleKey(singleEncryptedEntryKey))
        return TransformInPlace(formData, encryptionKeyOverride,
                                &BasicEncryption::DecryptImmediateFast);
    auto found = formData.end();
    // The search goes by key alone and does not look at doEncrypt.
    for (auto it = formData.begin(); it != formData.end(); ++it)
        if (*it && (*it)->key == *singleEncryptedEntryKey) {
            found = it;
            break;
        }
    // Having no such entry counts as success, and the form stays unchanged.
    if (found == formData.end()) return true;
    auto text =
        BasicEncryption::DecryptImmediateFast((*found)->value.value_or(""), encryptionKeyOverride);
    if (!text) return false;
    FormData result = formData;
    // The iterator belongs to formData, so its offset is used to find the same entry in the copy.
    result.erase(result.begin() + (found - formData.begin()));
    QueryStringParser().DeserializePairs(
        *text, nullptr,
        [&result](int, const std::string& key, const std::optional<std::string>& value) {
            // Marked for encryption, so a later EncryptImmediate would fold these entries again.
            // They land at the end of the list, whatever place the folded entry had.
            result.push_back(std::make_shared<FormDataEntry>(
                key,
                value ? std::optional<std::string>(UrlEscaping::UnEscapeURL(*value)) : std::nullopt,
                true));
        });
    formData = std::move(result);
    return true;
}

// ---------------------------------------------------------------- the chain

struct FormDataEncryption::Chain : std::enable_shared_from_this<Chain> {
    std::shared_ptr<DownloadRequest> request;
    DOnComplete _onComplete;
    // Index of the entry being worked on; -1 before the first and after the last.
    int _changeIndex = -1;

    // Looked up afresh in each callback, since frames may have passed and the form may have
    // changed; null when the index no longer fits.
    FormDataEntry* Current() const {
        const auto& form = request->formData;
        if (_changeIndex < 0 || _changeIndex >= static_cast<int>(form.size())) return nullptr;
        return form[static_cast<std::size_t>(_changeIndex)].get();
    }

    // The next flagged entry after the current one, or none.
    void MoveToNextFlagged() {
        const auto& form = request->formData;
        // Starts one past the current entry. With entries 1 and 3 of four flagged, the index goes
        // -1, 1, 3 and back to -1.
        for (++_changeIndex; _changeIndex < static_cast<int>(form.size()); ++_changeIndex) {
            const auto& entry = form[static_cast<std::size_t>(_changeIndex)];
            if (entry && entry->doEncrypt) return;
        }
        _changeIndex = -1;
    }

    // Runs once at the start and again after each finished value. When no flagged entry is left,
    // including a form that had none, it reports completion.
    void Next() {
        MoveToNextFlagged();
        if (!Current()) {
            if (_onComplete) _onComplete(request);
            return;
        }
        modifyKey();
    }

    // Long texts over frames; short ones, and any while the scrambler is busy, at once.
    void Scramble(const std::string& text,
                  std::function<void(const std::optional<std::string>&)> then) {
        BasicEncryption* scrambler = BasicEncryption::Instance();
        // The length is in UTF-16 units, not bytes, and a text of exactly the threshold still goes
        // at once. Without a scrambler instance, long texts go at once too.
        if (platform::Utf16::Utf16Length(text) > BasicEncryption::CHARACTER_THRESHOLD &&
            scrambler && !scrambler->_pIsBusy()) {
            scrambler->encrypt(text, BasicEncryption::ReturnFunction(std::move(then)));
            return;
        }
        then(BasicEncryption::encryptImmediate(text));
    }

    void modifyKey() {
        // The callback keeps the chain alive while a text is scrambled over frames.
        auto self = shared_from_this();
        Scramble(Current()->key,
                 [self](const std::optional<std::string>& key) { self->modifyValue(key); });
    }

    void modifyValue(const std::optional<std::string>& scrambledKey) {
        FormDataEntry* entry = Current();
        // A key must come out non-empty, while the value check below accepts an empty text.
        if (!entry || !scrambledKey || scrambledKey->empty()) {
            platform::Debug::LogError("Uh oh. Encryption failed!");
            return;
        }
        // Written straight into the entry, before its value is scrambled; unlike TransformInPlace,
        // the chain does not hold results back until the end.
        entry->key = *scrambledKey;
        auto self = shared_from_this();
        Scramble(entry->value.value_or(""), [self](const std::optional<std::string>& value) {
            FormDataEntry* current = self->Current();
            if (!current || !value) {
                platform::Debug::LogError("Uh oh. Encryption failed!");
                return;
            }
            current->value = *value;
            self->Next();
        });
    }
};

FormDataEncryption::FormDataEncryption(std::shared_ptr<DownloadRequest> request,
                                       DOnComplete onComplete)
    : _chain(std::make_shared<Chain>()) {
    _chain->request = std::move(request);
    _chain->_onComplete = std::move(onComplete);
    // Without a request nothing starts, and onComplete is not called.
    if (!_chain->request) return;
    // Called only once a shared_ptr owns the chain, as shared_from_this requires. If no text goes
    // over frames, the whole chain, onComplete included, runs before the constructor returns.
    _chain->Next();
}

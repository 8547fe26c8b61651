#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/FormDataEntry.h"
#include "platform/core/Delegate.h"

class DownloadRequest;

// Scrambles the flagged fields of a form (BasicEncryption): each key and value in place,
// or all of them folded into one field, and undoes it. Entries that are none are skipped.
class FormDataEncryption {
public:
    using FormData = std::vector<std::shared_ptr<FormDataEntry>>;
    using DOnComplete = platform::Delegate<void(const std::shared_ptr<DownloadRequest>& request)>;

    // Without a single key, every flagged entry's key and value are scrambled in place.
    // With one, the flagged entries become key=value& text (values URL-escaped, a none value
    // empty) and leave the list; the scrambled text is appended as one flagged entry under
    // that key (nothing when no entry was flagged). A text the scrambler refuses leaves the
    // form as it was: false.
    static bool EncryptImmediate(FormData& formData,
                                 const std::optional<std::string>& encryptionKeyOverride = {},
                                 const std::optional<std::string>& singleEncryptedEntryKey = {});
    // The reverse. With a single key, the first entry of that key is unscrambled and its
    // pairs appended as flagged entries (an empty value reads as none). A text that is not a
    // scrambled one leaves the form as it was: false.
    static bool DecryptImmediate(FormData& formData,
                                 const std::optional<std::string>& encryptionKeyOverride = {},
                                 const std::optional<std::string>& singleEncryptedEntryKey = {});

    // Scrambles the request's flagged entries in place, key then value, one text at a time:
    // texts of more than CHARACTER_THRESHOLD units over frames, shorter ones at once (and at
    // once too while the scrambler is busy, so no text stays plain); then onComplete. A key
    // that scrambles to nothing logs "Uh oh. Encryption failed!" and ends the chain without
    // onComplete, and so does a text the scrambler refuses.
    FormDataEncryption(std::shared_ptr<DownloadRequest> request, DOnComplete onComplete);

private:
    struct Chain;
    std::shared_ptr<Chain> _chain;
};

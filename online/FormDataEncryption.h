#pragma once

#include <optional>
#include <string>
#include <vector>

#include "online/FormDataEntry.h"

// Scrambles the flagged fields of a form (BasicEncryption): each key and value in place,
// or all of them folded into one field, and undoes it.
class FormDataEncryption {
public:
    using FormData = std::vector<FormDataEntry>;

    // Without a single key, every flagged entry's key and value are scrambled in place.
    // With one, the flagged entries become key=value& text (values URL-escaped, a none value
    // empty) and leave the list; the scrambled text is appended as one flagged entry under
    // that key (nothing when no entry was flagged). A text the scrambler refuses leaves the
    // list as it was: false.
    static bool EncryptImmediate(FormData& formData,
                                 const std::optional<std::string>& encryptionKeyOverride = {},
                                 const std::optional<std::string>& singleEncryptedEntryKey = {});
    // The reverse. With a single key, the first entry of that key is unscrambled and its
    // pairs appended as flagged entries (an empty value reads as none). A text that is not a
    // scrambled one leaves the list as it was: false.
    static bool DecryptImmediate(FormData& formData,
                                 const std::optional<std::string>& encryptionKeyOverride = {},
                                 const std::optional<std::string>& singleEncryptedEntryKey = {});
};

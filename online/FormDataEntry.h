#pragma once

#include <optional>
#include <string>

// One field of a web form: its key, its value (none is allowed, and reported), and whether
// the field is scrambled before it is sent.
class FormDataEntry {
public:
    // A none value logs "FormDataEntry created with NULL value. Key [key]"; the entry is
    // made all the same.
    FormDataEntry(std::string key, std::optional<std::string> value, bool doEncrypt = false);

    std::string key;
    std::optional<std::string> value;
    bool doEncrypt = false;

    friend bool operator==(const FormDataEntry&, const FormDataEntry&) = default;
};

#pragma once

#include <optional>
#include <string>

// One field of a web form, held in a download request's form list.
class FormDataEntry {
public:
    // A none value is logged as an error ("FormDataEntry created with NULL value. Key [" +
    // key + "]") and kept; it is sent as an empty value.
    FormDataEntry(std::string key, std::optional<std::string> value, bool doEncrypt = false);

    std::string key;
    std::optional<std::string> value;
    // Whether the entry is scrambled before it is sent.
    bool doEncrypt = false;

    friend bool operator==(const FormDataEntry&, const FormDataEntry&) = default;
};

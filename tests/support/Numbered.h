#pragma once

#include <string>

// "name" followed by the number, built by appending: GCC 12 warns falsely (-Wrestrict)
// on a literal + std::to_string in an unrolled loop.
inline std::string Numbered(const char* name, int number) {
    std::string text = name;
    text += std::to_string(number);
    return text;
}

#pragma once

#include <string>
#include <string_view>

// The text members of Extensions. Indices count UTF-16 code units, as the system's do.
namespace Extensions {

// -1 when startIndex < 0, startIndex is at or past the end, or fewer units than otherStr
// has remain from it (so an empty otherStr at the end is not found either); else the first
// index of otherStr at or after startIndex, or -1.
int SafeIndexOf(std::string_view str, std::string_view otherStr, int startIndex);
bool SafeContains(std::string_view str, std::string_view otherStr, int startIndex);

// The text with '<' as "&lt;" and '>' as "&gt;", for showing XML as text on a device.
std::string PrintFormatXML(std::string_view xml);

}  // namespace Extensions

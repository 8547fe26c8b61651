#pragma once

#include <string>

#include "platform/math/Color.h"

// The colour member of Extensions.
namespace Extensions {

// "#" and red, green and blue, each the channel times 255 truncated toward zero in at
// least two upper-case hexadecimal digits; alpha is ignored. White gives "#FFFFFF".
std::string ToRGBHash(const platform::Color& color);

}  // namespace Extensions

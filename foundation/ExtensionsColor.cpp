#include "foundation/ExtensionsColor.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace Extensions {
namespace {

// A channel's byte text. Values out of the integer range saturate and NaN counts as 0,
// where a plain conversion would be undefined; negatives print as their 32-bit pattern.
std::string Channel(float channel) {
    const double v = std::trunc(static_cast<double>(channel) * 255.0);
    std::int32_t i = 0;
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        i = std::numeric_limits<std::int32_t>::max();
    else if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        i = std::numeric_limits<std::int32_t>::min();
    else if (!std::isnan(v))
        i = static_cast<std::int32_t>(v);
    return fmt::format("{:02X}", static_cast<std::uint32_t>(i));
}

}  // namespace

std::string ToRGBHash(const platform::Color& color) {
    return fmt::format("#{}{}{}", Channel(color.r), Channel(color.g), Channel(color.b));
}

}  // namespace Extensions

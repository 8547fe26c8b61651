#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

#include "platform/core/EnumTable.h"
#include "platform/text/InvariantText.h"

namespace ZarvikEngine {

// Enumeration values from their text, over the enumeration's name table.
class EnumUtils {
public:
    // Whether the text is the exact name of a member; number texts are not names.
    template <platform::NamedEnum E>
    static bool EnumHasValue(std::string_view input) {
        return platform::EnumFromName<E>(input).has_value();
    }

    // A member name (exact case), names separated by commas (their values or-ed together;
    // blanks around each name are allowed, so "A, B" reads back) or an integer text, also
    // one that names no member. Anything else, an integer that does not fit the
    // enumeration's type included, gives false and leaves `enumerator` as it was: a
    // corrupt stored value must not stop a load.
    template <platform::NamedEnum E>
    static bool ToEnum(std::string_view input, E& enumerator) {
        using U = std::underlying_type_t<E>;
        std::uint64_t bits = 0;
        bool any = false;
        std::size_t start = 0;
        while (start <= input.size()) {
            std::size_t comma = input.find(',', start);
            if (comma == std::string_view::npos) comma = input.size();
            const std::string_view part = Trim(input.substr(start, comma - start));
            U value{};
            if (!ReadPart<E>(part, value)) return false;
            bits |= static_cast<std::uint64_t>(value);
            any = true;
            start = comma + 1;
        }
        if (!any) return false;
        enumerator = static_cast<E>(static_cast<U>(bits));
        return true;
    }

private:
    static std::string_view Trim(std::string_view text) {
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!text.empty() && blank(text.front())) text.remove_prefix(1);
        while (!text.empty() && blank(text.back())) text.remove_suffix(1);
        return text;
    }

    template <typename E>
    static bool ReadPart(std::string_view part, std::underlying_type_t<E>& value) {
        using U = std::underlying_type_t<E>;
        if (part.empty()) return false;
        if (auto member = platform::EnumFromName<E>(part)) {
            value = static_cast<U>(*member);
            return true;
        }
        const char first = part.front();
        if (!(first == '-' || first == '+' || (first >= '0' && first <= '9'))) return false;
        if constexpr (std::is_signed_v<U>) {
            std::int64_t number = 0;
            if (!platform::InvariantText::TryParseInt64(part, number)) return false;
            if (number < std::numeric_limits<U>::min() || number > std::numeric_limits<U>::max())
                return false;
            value = static_cast<U>(number);
        } else {
            std::uint64_t number = 0;
            if (!platform::InvariantText::TryParseUInt64(part, number)) return false;
            if (number > std::numeric_limits<U>::max()) return false;
            value = static_cast<U>(number);
        }
        return true;
    }
};

}  // namespace ZarvikEngine

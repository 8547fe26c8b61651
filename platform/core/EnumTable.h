#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// One member of an enumeration: its value and its name as the system writes it.
template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// The name table of an enumeration, for printing and parsing by name. Specialise it with
// every member in declaration order, and `isFlags = true` for a set of bit flags:
//   template <> struct platform::EnumTable<EColour> {
//       static constexpr std::array<EnumEntry<EColour>, 2> entries{
//           {{EColour::RED, "RED"}, {EColour::BLUE, "BLUE"}}};
//   };
template <typename E>
struct EnumTable;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTable<E>::entries;
};

template <NamedEnum E>
constexpr bool IsFlagsEnum() {
    if constexpr (requires { EnumTable<E>::isFlags; }) {
        return EnumTable<E>::isFlags;
    } else {
        return false;
    }
}

// The member of that exact name, or none.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumTable<E>::entries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// The name of the first member with that value, or none.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& entry : EnumTable<E>::entries)
        if (entry.value == value) return entry.name;
    return std::nullopt;
}

// The value's text form: its member's name; for flags, the names of the set members joined
// with ", " when they make up the whole value; otherwise the number.
template <NamedEnum E>
std::string EnumToString(E value) {
    using U = std::underlying_type_t<E>;
    if (auto name = EnumName(value)) return std::string(*name);
    if constexpr (IsFlagsEnum<E>()) {
        const auto bits = static_cast<std::uint64_t>(static_cast<U>(value));
        std::uint64_t covered = 0;
        std::string text;
        for (const auto& entry : EnumTable<E>::entries) {
            const auto member = static_cast<std::uint64_t>(static_cast<U>(entry.value));
            if (member == 0 || (bits & member) != member || (covered & member) == member) continue;
            covered |= member;
            if (!text.empty()) text += ", ";
            text += entry.name;
        }
        if (covered == bits && !text.empty()) return text;
    }
    if constexpr (std::is_signed_v<U>) {
        return std::to_string(static_cast<long long>(static_cast<U>(value)));
    } else {
        return std::to_string(static_cast<unsigned long long>(static_cast<U>(value)));
    }
}

}  // namespace platform

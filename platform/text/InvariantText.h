#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

namespace detail {

// Integers that print as numbers. Character types print as text, and bool as True/False.
template <class T>
concept PlainInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                       !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                       !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

template <class T>
concept InvariantNumber = PlainInteger<T> || std::floating_point<T>;

// A composite format's text. Numbers are excluded so that Format(0, "X") formats the number
// rather than reading 0 as a null text.
template <class T>
concept FormatText = std::convertible_to<const T&, std::string_view> && !std::is_arithmetic_v<T>;

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

}  // namespace detail

// One argument of a composite format. Numbers keep their type, because the type decides
// the text: a float prints fewer digits than a double, and hex shows the type's width.
// Anything with a ToString() member is captured as its text; a format given for it is
// ignored, as for any argument that is not a number.
class FormatArg {
public:
    FormatArg(bool value) : kind_(Kind::Bool), unsigned_(value ? 1 : 0) {}
    template <detail::PlainInteger T>
    FormatArg(T value) : bits_(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = value;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = value;
        }
    }
    FormatArg(float value) : kind_(Kind::Single), double_(value) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(long double value) : kind_(Kind::Double), double_(static_cast<double>(value)) {}
    FormatArg(char value) : kind_(Kind::Text), text_(1, value) {}
    FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    // A none text or object prints as nothing.
    FormatArg(std::nullptr_t) : kind_(Kind::Text) {}
    FormatArg(const std::optional<std::string>& value)
        : kind_(Kind::Text), text_(value.value_or(std::string())) {}
    template <detail::HasToString T>
    FormatArg(const T& value) : kind_(Kind::Text), text_(value.ToString()) {}

    // The argument's text for an item's format ("" when the item has none).
    std::string ToString(std::string_view format) const;

private:
    enum class Kind { Signed, Unsigned, Single, Double, Bool, Text };

    Kind kind_ = Kind::Text;
    int bits_ = 64;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double double_ = 0.0;
    std::string text_;
};

// Numbers and truth values as text in the invariant culture of the managed class library
// the system was written against, to the letter: default float texts are the shortest that
// round-trip, standard ("F2", "N0", "X8", ...) and custom ("0.0", "#,##0") formats follow
// its rules, and composite formats follow its string.Format. Parsing is invariant too.
class InvariantText {
public:
    // Shortest round-trip text in the general form: scientific once the decimal exponent
    // reaches the type's general precision (15 for double, 7 for float) or the value's digit
    // count, whichever is larger, or falls below -4: "1E+15", "1E+07" (float), "1E-05",
    // "0.0001", "1234567890123456" (16 digits, so still fixed).
    static std::string ToString(double value);
    static std::string ToString(float value);
    // The same digits, scientific once the decimal exponent reaches exponentFrom whatever the
    // digit count (or falls below -4): (1234567890123456.0, 15) gives "1.234567890123456E+15".
    static std::string ToStringWithExponentFrom(double value, int exponentFrom);
    static std::string ToStringWithExponentFrom(float value, int exponentFrom);
    static std::string ToString(bool value);  // "True" / "False"
    template <detail::PlainInteger T>
    static std::string ToString(T value) {
        return ToString(value, std::string_view());
    }

    // value.ToString(format). Throws std::invalid_argument("Format specifier was invalid.")
    // for a standard specifier the type does not have ("Y", "X2" on a double, "R" on an int).
    static std::string ToString(double value, std::string_view format);
    static std::string ToString(float value, std::string_view format);
    template <detail::PlainInteger T>
    static std::string ToString(T value, std::string_view format) {
        if constexpr (std::is_signed_v<T>) {
            return FormatInteger(static_cast<std::int64_t>(value), static_cast<int>(sizeof(T) * 8),
                                 format);
        } else {
            return FormatInteger(static_cast<std::uint64_t>(value), static_cast<int>(sizeof(T) * 8),
                                 format);
        }
    }
    static std::string ToString(bool value, std::string_view format) = delete;

    // The same as ToString(value, format).
    template <detail::InvariantNumber T>
    static std::string Format(T value, std::string_view format) {
        return ToString(value, format);
    }

    // string.Format: items "{index[,width][:format]}", "{{" and "}}" for braces. Widths count
    // UTF-16 code units. Throws std::invalid_argument for a malformed format or a missing
    // argument, with the managed messages.
    template <detail::FormatText Text, class... Args>
    static std::string Format(const Text& format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatList(format, list);
    }
    static std::string FormatList(std::string_view format, std::span<const FormatArg> args);

    // Lenient invariant parsing: surrounding white space and a leading sign are allowed, and
    // floats take a decimal point, an exponent, "Infinity" and "NaN" (any case). No group
    // separators. Integers report overflow as failure; floats round correctly and overflow to
    // infinity. On failure the result is set to zero.
    static bool TryParseInt(std::string_view text, int& result);
    static bool TryParseInt64(std::string_view text, std::int64_t& result);
    static bool TryParseUInt64(std::string_view text, std::uint64_t& result);
    static bool TryParseFloat(std::string_view text, float& result);
    static bool TryParseDouble(std::string_view text, double& result);
    static bool TryParseBool(std::string_view text, bool& result);

    // As above, throwing std::invalid_argument for text that is not a number and
    // std::out_of_range for an integer that does not fit, with the managed messages.
    static int ParseInt(std::string_view text);
    static std::int64_t ParseInt64(std::string_view text);
    static std::uint64_t ParseUInt64(std::string_view text);
    static float ParseFloat(std::string_view text);
    static double ParseDouble(std::string_view text);
    static bool ParseBool(std::string_view text);

    // ASCII letters only; other bytes pass through unchanged.
    static std::string ToUpperInvariant(std::string_view text);
    static std::string ToLowerInvariant(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

private:
    friend class FormatArg;

    static std::string FormatInteger(std::int64_t value, int bits, std::string_view format);
    static std::string FormatInteger(std::uint64_t value, int bits, std::string_view format);
};

}  // namespace platform

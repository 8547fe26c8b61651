#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "persistence/Decimal.h"
#include "platform/core/Delegate.h"
#include "platform/io/KeyValueStore.h"
#include "platform/text/DateTime.h"
#include "platform/text/InvariantText.h"

namespace ZarvikEngine {

// The value types the device store lacks, kept in its int and string entries: bool as int
// 1/0; long, ulong, double and decimal as invariant text; date-time as "MM/dd/yyyy HH:mm:ss"
// and date as "MM/dd/yyyy". A missing key, or an entry that does not read as the asked type
// (an int entry read as long, say), gives the default without a log line.
class LocalStoreUtils {
public:
    // (text, out value) -> whether the text parsed.
    template <class ValueT>
    using TryParseValue = platform::Delegate<bool(std::string_view, ValueT&)>;

    static bool GetBool(const std::string& saveKey, bool defaultValue);
    static void SetBool(const std::string& saveKey, bool value);
    static std::int64_t GetLong(const std::string& saveKey, std::int64_t defaultValue);
    static void SetLong(const std::string& saveKey, std::int64_t value);
    static std::uint64_t GetULong(const std::string& saveKey, std::uint64_t defaultValue);
    static void SetULong(const std::string& saveKey, std::uint64_t value);
    static double GetDouble(const std::string& saveKey, double defaultValue);
    static void SetDouble(const std::string& saveKey, double value);
    static Decimal GetDecimal(const std::string& saveKey, const Decimal& defaultValue);
    static void SetDecimal(const std::string& saveKey, const Decimal& value);
    static platform::DateTime GetDateTime(const std::string& key, platform::DateTime defaultValue);
    static void SetDateTime(const std::string& key, platform::DateTime value);
    static void SetDate(const std::string& key, platform::DateTime value);

    template <class ValueT>
    static ValueT GetStringAsValue(const std::string& saveKey, ValueT defaultValue,
                                   const TryParseValue<ValueT>& tryParseFunc) {
        auto& store = platform::KeyValueStore::Device();
        if (!store.HasKey(saveKey)) return defaultValue;
        ValueT value{};
        if (tryParseFunc && tryParseFunc(store.GetString(saveKey), value)) return value;
        return defaultValue;
    }

    template <class ValueT>
    static void SetValueAsString(const std::string& saveKey, const ValueT& value) {
        platform::KeyValueStore::Device().SetString(saveKey, ToText(value));
    }

    // The texts written, for other holders of the same formats.
    // Shortest round-trip digits (at most 17) in the general form: '.' as the point, no
    // grouping, "E+XX"/"E-XX" once the exponent reaches 15 or falls below -4 (1E+15, 1E-05,
    // 0.0001); "Infinity", "-Infinity" and "NaN" for the special values.
    static std::string DoubleToString(double value);
    // The same for float, switching to the exponent form at 7 digits: 1E+07.
    static std::string FloatToString(float value);
    // "MM/dd/yyyy HH:mm:ss"; the kind and the fraction of a second are not kept.
    static std::string DateTimeToString(platform::DateTime value);
    // "MM/dd/yyyy".
    static std::string DateToString(platform::DateTime value);

    // The readers behind the getters. Integers allow white space around them and a leading
    // sign; doubles and decimals allow every number style (LenientNumberText); date-times
    // take what DateTime::TryParse reads with no extra styles: "M/d/yyyy" with or without
    // "H:mm[:ss]" and AM/PM, ISO 8601 and RFC 1123. An empty text never parses.
    static bool TryParseLong(std::string_view text, std::int64_t& value);
    static bool TryParseULong(std::string_view text, std::uint64_t& value);
    static bool TryParseDouble(std::string_view text, double& value);
    static bool TryParseDecimal(std::string_view text, Decimal& value);
    static bool TryParseDateTime(std::string_view text, platform::DateTime& value);

private:
    template <class ValueT>
    static std::string ToText(const ValueT& value) {
        if constexpr (std::is_same_v<ValueT, double>) {
            return DoubleToString(value);
        } else if constexpr (std::is_same_v<ValueT, float>) {
            return FloatToString(value);
        } else if constexpr (std::is_same_v<ValueT, bool>) {
            return platform::InvariantText::ToString(value);
        } else if constexpr (std::is_integral_v<ValueT>) {
            return platform::InvariantText::ToString(value);
        } else if constexpr (std::is_same_v<ValueT, platform::DateTime>) {
            return DateTimeToString(value);
        } else if constexpr (std::is_convertible_v<const ValueT&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return value.ToString();
        }
    }
};

}  // namespace ZarvikEngine

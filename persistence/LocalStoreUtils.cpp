/*
 * Keeps typed values in the device's key-value store, which holds them as int or string entries.
 * Apart from bool and the date types, a getter passes its TryParse function to GetStringAsValue
 * and a setter goes through SetValueAsString, so the text writers and readers here must stay in
 * step or stored values fall back to defaults. None of the setters flushes the store.
 */
#include "persistence/LocalStoreUtils.h"

#include "persistence/LenientNumberText.h"

namespace ZarvikEngine {

namespace {

platform::KeyValueStore& Store() {
    return platform::KeyValueStore::Device();
}

}  // namespace

// The default travels as 1 or 0 through the int entry, and a stored int other than 0 reads as
// true, so 5 is true.
bool LocalStoreUtils::GetBool(const std::string& saveKey, bool defaultValue) {
    return Store().GetInt(saveKey, defaultValue ? 1 : 0) != 0;
}

void LocalStoreUtils::SetBool(const std::string& saveKey, bool value) {
    Store().SetInt(saveKey, value ? 1 : 0);
}

std::int64_t LocalStoreUtils::GetLong(const std::string& saveKey, std::int64_t defaultValue) {
    return GetStringAsValue<std::int64_t>(saveKey, defaultValue, &LocalStoreUtils::TryParseLong);
}

void LocalStoreUtils::SetLong(const std::string& saveKey, std::int64_t value) {
    SetValueAsString(saveKey, value);
}

std::uint64_t LocalStoreUtils::GetULong(const std::string& saveKey, std::uint64_t defaultValue) {
    return GetStringAsValue<std::uint64_t>(saveKey, defaultValue, &LocalStoreUtils::TryParseULong);
}

void LocalStoreUtils::SetULong(const std::string& saveKey, std::uint64_t value) {
    SetValueAsString(saveKey, value);
}

double LocalStoreUtils::GetDouble(const std::string& saveKey, double defaultValue) {
    return GetStringAsValue<double>(saveKey, defaultValue, &LocalStoreUtils::TryParseDouble);
}

void LocalStoreUtils::SetDouble(const std::string& saveKey, double value) {
    SetValueAsString(saveKey, value);
}

Decimal LocalStoreUtils::GetDecimal(const std::string& saveKey, const Decimal& defaultValue) {
    return GetStringAsValue<Decimal>(saveKey, defaultValue, &LocalStoreUtils::TryParseDecimal);
}

void LocalStoreUtils::SetDecimal(const std::string& saveKey, const Decimal& value) {
    SetValueAsString(saveKey, value);
}

// Reads the text directly instead of through GetStringAsValue: there is no key check, and an empty
// text gives the default just as an unreadable one does.
platform::DateTime LocalStoreUtils::GetDateTime(const std::string& key,
                                                platform::DateTime defaultValue) {
    const std::string text = Store().GetString(key);
    platform::DateTime value;
    if (text.empty() || !TryParseDateTime(text, value)) return defaultValue;
    return value;
}

void LocalStoreUtils::SetDateTime(const std::string& key, platform::DateTime value) {
    Store().SetString(key, DateTimeToString(value));
}

// Shares its entry format with SetDateTime minus the time, so GetDateTime can read either.
void LocalStoreUtils::SetDate(const std::string& key, platform::DateTime value) {
    Store().SetString(key, DateToString(value));
}

// The exponent form from the general format's precision on (15 digits for double, 7 for
// float), whatever the digit count: a value of up to that many digits keeps the text it has
// always had, and only values that need more digits get longer texts.
std::string LocalStoreUtils::DoubleToString(double value) {
    // 1E14 is still written as 100000000000000, while one power of ten more gives 1E+15.
    return platform::InvariantText::ToStringWithExponentFrom(value, 15);
}

// 1234567 stays plain, and 12345678 becomes 1.2345678E+07.
std::string LocalStoreUtils::FloatToString(float value) {
    return platform::InvariantText::ToStringWithExponentFrom(value, 7);
}

std::string LocalStoreUtils::DateTimeToString(platform::DateTime value) {
    return value.ToString("MM/dd/yyyy HH:mm:ss");
}

std::string LocalStoreUtils::DateToString(platform::DateTime value) {
    return value.ToString("MM/dd/yyyy");
}

// Stricter than the double reader: "1,000" fails here because of the grouping, so GetLong gives
// its default where GetDouble gives 1000.
bool LocalStoreUtils::TryParseLong(std::string_view text, std::int64_t& value) {
    return platform::InvariantText::TryParseInt64(text, value);
}

bool LocalStoreUtils::TryParseULong(std::string_view text, std::uint64_t& value) {
    return platform::InvariantText::TryParseUInt64(text, value);
}

// "(1,234.5)" reads as -1234.5. A magnitude too large for a double still counts as parsed and
// gives infinity, not the caller's default.
bool LocalStoreUtils::TryParseDouble(std::string_view text, double& value) {
    return LenientNumberText::TryParseDouble(text, value);
}

// A magnitude that does not fit fails instead: "1E+30" would need 31 whole digits, so GetDecimal
// returns its default.
bool LocalStoreUtils::TryParseDecimal(std::string_view text, Decimal& value) {
    return LenientNumberText::TryParseDecimal(text, value);
}

bool LocalStoreUtils::TryParseDateTime(std::string_view text, platform::DateTime& value) {
    if (text.empty()) return false;
    return platform::DateTime::TryParse(text, platform::DateTimeStyles::None, value);
}

}  // namespace ZarvikEngine

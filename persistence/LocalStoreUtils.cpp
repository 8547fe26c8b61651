#include "persistence/LocalStoreUtils.h"

#include <algorithm>

#include "persistence/LenientNumberText.h"

namespace ZarvikEngine {

namespace {

platform::KeyValueStore& Store() {
    return platform::KeyValueStore::Device();
}

// InvariantText keeps the fixed form up to the type's round-trip width (17 or 9 digits); the
// stored texts switch to the exponent form past the general format's precision (15 digits
// for double, 7 for float), so a value of up to that many digits keeps the text it has always
// had. Only values that need more digits get longer texts.
std::string GeneralText(std::string text, std::size_t precision) {
    if (text.find_first_of("EIN") != std::string::npos) return text;  // exponent, Infinity, NaN
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view body = std::string_view(text).substr(negative ? 1 : 0);
    const std::size_t whole = std::min(body.find('.'), body.size());
    if (whole <= precision) return text;
    std::string digits;
    for (char c : body)
        if (c != '.') digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string result = negative ? "-" : "";
    result += digits.front();
    if (digits.size() > 1) {
        result += '.';
        result.append(digits, 1);
    }
    const std::size_t exponent = whole - 1;
    result += exponent < 10 ? "E+0" : "E+";
    result += std::to_string(exponent);
    return result;
}

}  // namespace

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

void LocalStoreUtils::SetDate(const std::string& key, platform::DateTime value) {
    Store().SetString(key, DateToString(value));
}

std::string LocalStoreUtils::DoubleToString(double value) {
    return GeneralText(platform::InvariantText::ToString(value), 15);
}

std::string LocalStoreUtils::FloatToString(float value) {
    return GeneralText(platform::InvariantText::ToString(value), 7);
}

std::string LocalStoreUtils::DateTimeToString(platform::DateTime value) {
    return value.ToString("MM/dd/yyyy HH:mm:ss");
}

std::string LocalStoreUtils::DateToString(platform::DateTime value) {
    return value.ToString("MM/dd/yyyy");
}

bool LocalStoreUtils::TryParseLong(std::string_view text, std::int64_t& value) {
    return platform::InvariantText::TryParseInt64(text, value);
}

bool LocalStoreUtils::TryParseULong(std::string_view text, std::uint64_t& value) {
    return platform::InvariantText::TryParseUInt64(text, value);
}

bool LocalStoreUtils::TryParseDouble(std::string_view text, double& value) {
    return LenientNumberText::TryParseDouble(text, value);
}

bool LocalStoreUtils::TryParseDecimal(std::string_view text, Decimal& value) {
    return LenientNumberText::TryParseDecimal(text, value);
}

bool LocalStoreUtils::TryParseDateTime(std::string_view text, platform::DateTime& value) {
    if (text.empty()) return false;
    return platform::DateTime::TryParse(text, platform::DateTimeStyles::None, value);
}

}  // namespace ZarvikEngine

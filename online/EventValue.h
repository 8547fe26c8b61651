#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/EnumTable.h"
#include "platform/text/DateTime.h"

namespace ZarvikEngine::Analytics {

// An enumeration member carried as a value: its type's name, member name and number.
struct EventEnumValue {
    std::string typeName;
    std::string name;
    std::int64_t number = 0;
    friend bool operator==(const EventEnumValue&, const EventEnumValue&) = default;
};

// One value of analytics event data, as the system's "object": none, a truth value, a
// character (a UTF-16 unit), a 32- or 64-bit integer, a float or double, a text, a date and
// time, an enumeration member, or a list of values. Values compare by value and type, as
// boxed values do: the int 1 and the long 1 differ, and NaN equals NaN.
class EventValue {
public:
    using List = std::vector<EventValue>;

    enum class Kind { None, Bool, Char, Int, Long, Float, Double, Text, DateTime, Enum, List };

    EventValue() = default;
    EventValue(std::nullptr_t) {}
    EventValue(bool value) : value_(value) {}
    EventValue(char16_t value) : value_(value) {}
    EventValue(std::int32_t value) : value_(value) {}
    EventValue(std::int64_t value) : value_(value) {}
    EventValue(float value) : value_(value) {}
    EventValue(double value) : value_(value) {}
    EventValue(const char* value) : value_(std::string(value)) {}
    EventValue(std::string value) : value_(std::move(value)) {}
    EventValue(platform::DateTime value) : value_(value) {}
    EventValue(EventEnumValue value) : value_(std::move(value)) {}
    EventValue(List values) : value_(std::make_shared<const List>(std::move(values))) {}

    template <platform::NamedEnum E>
    static EventValue Enum(E value, std::string typeName) {
        return EventValue(EventEnumValue{std::move(typeName), platform::EnumToString(value),
                                         static_cast<std::int64_t>(value)});
    }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNone() const { return kind() == Kind::None; }
    // Any integer, float or double.
    bool isNumber() const;

    // The value as exactly that type, or none for a value of another kind. T is one of bool,
    // char16_t, std::int32_t, std::int64_t, float, double, std::string, platform::DateTime,
    // EventEnumValue or List.
    template <typename T>
    const T* TryGet() const {
        if constexpr (std::is_same_v<T, List>) {
            const auto* list = std::get_if<std::shared_ptr<const List>>(&value_);
            return list ? list->get() : nullptr;
        } else {
            return std::get_if<T>(&value_);
        }
    }

    // The invariant text form: "True"/"False", a number's round-trip text, the text itself,
    // a date as "MM/dd/yyyy HH:mm:ss", a member's name, a list as "[a, b]"; empty for none.
    std::string ToString() const;

    friend bool operator==(const EventValue& a, const EventValue& b);

private:
    std::variant<std::monostate, bool, char16_t, std::int32_t, std::int64_t, float, double,
                 std::string, platform::DateTime, EventEnumValue, std::shared_ptr<const List>>
        value_;
};

}  // namespace ZarvikEngine::Analytics

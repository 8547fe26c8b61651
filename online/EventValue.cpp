/*
 * Gives values of mixed types a text form, a number test and equality, each by a switch on kind().
 * Since kind() is the variant's index, Kind must list its names in the order of the variant's
 * types; only then does TryGet in these cases give a pointer that may be dereferenced. Lists go
 * through the same functions again for their elements.
 */
#include "online/EventValue.h"

#include <cmath>

#include "platform/text/InvariantText.h"
#include "platform/text/Utf16.h"

namespace ZarvikEngine::Analytics {
namespace {

template <typename F>
bool SameNumber(F a, F b) {
    // NaN is unequal to itself under ==, so without the second half a value holding NaN would
    // never equal its own copy.
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

bool EventValue::isNumber() const {
    switch (kind()) {
        case Kind::Int:
        case Kind::Long:
        case Kind::Float:
        case Kind::Double:
            return true;
        default:
            return false;
    }
}

std::string EventValue::ToString() const {
    using platform::InvariantText;
    switch (kind()) {
        case Kind::None:
            return {};
        case Kind::Bool:
            return InvariantText::ToString(*TryGet<bool>());
        case Kind::Char:
            return platform::Utf16::ToUtf8(std::u16string(1, *TryGet<char16_t>()));
        case Kind::Int:
            return InvariantText::ToString(*TryGet<std::int32_t>());
        case Kind::Long:
            return InvariantText::ToString(*TryGet<std::int64_t>());
        case Kind::Float:
            return InvariantText::ToString(*TryGet<float>());
        case Kind::Double:
            return InvariantText::ToString(*TryGet<double>());
        case Kind::Text:
            return *TryGet<std::string>();
        case Kind::DateTime:
            return TryGet<platform::DateTime>()->ToString();
        case Kind::Enum:
            return TryGet<EventEnumValue>()->name;
        case Kind::List: {
            std::string text = "[";
            for (const EventValue& element : *TryGet<List>()) {
                if (text.size() > 1) text += ", ";
                text += element.ToString();
            }
            return text + "]";
        }
    }
    return {};
}

bool operator==(const EventValue& a, const EventValue& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case EventValue::Kind::Float:
            return SameNumber(*a.TryGet<float>(), *b.TryGet<float>());
        case EventValue::Kind::Double:
            return SameNumber(*a.TryGet<double>(), *b.TryGet<double>());
        // A list is held by shared pointer, and the default case would compare the addresses: two
        // separate lists of the same values would differ.
        case EventValue::Kind::List:
            return *a.TryGet<EventValue::List>() == *b.TryGet<EventValue::List>();
        default:
            return a.value_ == b.value_;
    }
}

}  // namespace ZarvikEngine::Analytics

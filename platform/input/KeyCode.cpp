/*
 * Translates between key codes and their names from two sources: a table of single names, and
 * ranges of consecutive codes whose names are a prefix and one character. Both directions search
 * the table first, then F10 to F12, then the ranges, so a name given by KeyCodeName is read back
 * by ParseKeyCode as the same key.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace platform {
namespace {

struct Entry {
    KeyCode key;
    std::string_view name;
};

// Letters, digits, keypad digits, F keys and mouse buttons are spelled out by rule below.
constexpr Entry kNamed[] = {
    {KeyCode::None, "None"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Clear, "Clear"},
    {KeyCode::Return, "Return"},
    {KeyCode::Pause, "Pause"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Quote, "Quote"},
    {KeyCode::Comma, "Comma"},
    {KeyCode::Minus, "Minus"},
    {KeyCode::Period, "Period"},
    {KeyCode::Slash, "Slash"},
    {KeyCode::Semicolon, "Semicolon"},
    {KeyCode::Equals, "Equals"},
    {KeyCode::LeftBracket, "LeftBracket"},
    {KeyCode::Backslash, "Backslash"},
    {KeyCode::RightBracket, "RightBracket"},
    {KeyCode::BackQuote, "BackQuote"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::KeypadPeriod, "KeypadPeriod"},
    {KeyCode::KeypadDivide, "KeypadDivide"},
    {KeyCode::KeypadMultiply, "KeypadMultiply"},
    {KeyCode::KeypadMinus, "KeypadMinus"},
    {KeyCode::KeypadPlus, "KeypadPlus"},
    {KeyCode::KeypadEnter, "KeypadEnter"},
    {KeyCode::KeypadEquals, "KeypadEquals"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::Insert, "Insert"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::Numlock, "Numlock"},
    {KeyCode::CapsLock, "CapsLock"},
    {KeyCode::ScrollLock, "ScrollLock"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::LeftAlt, "LeftAlt"},
};

// Covers count consecutive codes from first. The code at offset k is named by the prefix and the
// character firstSuffix + k, so offset 3 from Alpha0 is "Alpha3".
struct Range {
    KeyCode first;
    int count;
    std::string_view prefix;
    char firstSuffix;  // 'A' or '0' counts up; '1' for F keys
};

// The order fixes each range's place in RangeNames, and the counts add up to 62, which must stay
// within its 64 entries. The F keys stop at F9 here because the suffix is one character.
constexpr Range kRanges[] = {
    {KeyCode::A, 26, "", 'A'},
    {KeyCode::Alpha0, 10, "Alpha", '0'},
    {KeyCode::Keypad0, 10, "Keypad", '0'},
    {KeyCode::F1, 9, "F", '1'},
    {KeyCode::Mouse0, 7, "Mouse", '0'},
};

// Names built by rule, made once.
const std::array<std::string, 64>& RangeNames() {
    // Built on the first call and kept until the program ends, which is why KeyCodeName can return
    // views into it.
    static const std::array<std::string, 64> names = [] {
        std::array<std::string, 64> out;
        std::size_t i = 0;
        for (const Range& r : kRanges)
            for (int k = 0; k < r.count; ++k)
                out[i++] = std::string(r.prefix) + static_cast<char>(r.firstSuffix + k);
        return out;
    }();
    return names;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower needs a value in the range of unsigned char, and a plain char may be negative.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    for (const Entry& e : kNamed)
        if (e.key == key) return e.name;
    if (key == KeyCode::F10) return "F10";
    if (key == KeyCode::F11) return "F11";
    if (key == KeyCode::F12) return "F12";
    std::size_t i = 0;
    for (const Range& r : kRanges) {
        // F3 has offset 2 in the F range, whose names start at 26 + 10 + 10 = 46, so entry 48 is
        // its name.
        int offset = static_cast<int>(key) - static_cast<int>(r.first);
        if (offset >= 0 && offset < r.count) return RangeNames()[i + offset];
        i += r.count;
    }
    return {};
}

// Ignores case, so "f3" and "F3" both work, but the full name is needed: a digit key is "Alpha1",
// not "1". "None" parses to KeyCode::None, which the script parser then refuses itself.
std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    for (const Entry& e : kNamed)
        if (EqualsIgnoreCase(e.name, name)) return e.key;
    for (KeyCode f : {KeyCode::F10, KeyCode::F11, KeyCode::F12})
        if (EqualsIgnoreCase(KeyCodeName(f), name)) return f;
    std::size_t i = 0;
    for (const Range& r : kRanges) {
        for (int k = 0; k < r.count; ++k)
            if (EqualsIgnoreCase(RangeNames()[i + k], name))
                return static_cast<KeyCode>(static_cast<int>(r.first) + k);
        i += r.count;
    }
    return std::nullopt;
}

}  // namespace platform

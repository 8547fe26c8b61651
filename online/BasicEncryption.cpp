/*
 * Turns text into scrambled letters and back, either in one call or as a coroutine spread over
 * frames. Both ways start in ResolveKey, which copies the alphabet and addend parsed once from the
 * settings. The one-call functions are static and need no component, while encrypt and decrypt run
 * on an instance whose busy flag covers both directions. Their coroutines report through
 * encrpytionComplete or decrpytionComplete, and every exit has to do so, or the flag stays set.
 * All paths must agree on digit order, filler positions and addend, since text made by one may be
 * read by another.
 */
#include "online/BasicEncryption.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "foundation/StaticResets.h"
#include "online/OnlineSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/text/Utf16.h"

namespace {

using platform::Debug;

// Once parsed, the alphabet holds 16 distinct letters, the letter at index d standing for hex
// digit d, and the addend is at most 0xFFFF.
struct ScrambleKey {
    std::string alphabet;
    std::uint32_t addend = 0;
};

struct Statics {
    // Set by the first look-up whether or not it succeeded, so a bad setting is parsed and logged
    // once.
    bool settingChecked = false;
    std::optional<ScrambleKey> setting;
    platform::Ref<BasicEncryption> instance;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

void LogError(std::string_view message) {
    Debug::LogError(fmt::format("{}{}", BasicEncryption::LOG_TAG, message));
}

// "letters:addend", the addend a decimal number below 0x10000.
std::optional<ScrambleKey> ParseSetting(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::size_t colon = text->find(':');
    if (colon == std::string::npos) return std::nullopt;
    ScrambleKey key{text->substr(0, colon), 0};
    const std::string addend = text->substr(colon + 1);
    // Five digits at most keep the sum far below the 32-bit limit; the check after the loop then
    // turns away 65536 to 99999.
    if (!BasicEncryption::IsEncryptionKeyValid(key.alphabet) || addend.empty() || addend.size() > 5)
        return std::nullopt;
    for (char c : addend) {
        if (c < '0' || c > '9') return std::nullopt;
        key.addend = key.addend * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (key.addend > 0xFFFF) return std::nullopt;
    return key;
}

// The pointer leads into the shared statics and is good only as long as they are; both callers
// copy what they need.
const ScrambleKey* SettingKey() {
    Statics& s = S();
    if (!s.settingChecked) {
        s.settingChecked = true;
        s.setting = ParseSetting(OnlineSettings::Get(OnlineSettings::FORM_SCRAMBLE_KEY));
        if (!s.setting)
            LogError(fmt::format("The setting {} is missing or invalid: nothing is scrambled",
                                 OnlineSettings::FORM_SCRAMBLE_KEY));
    }
    return s.setting ? &*s.setting : nullptr;
}

// The alphabet (the override when given) and addend; false, logged, when there are none.
bool ResolveKey(const std::optional<std::string>& keyOverride, ScrambleKey& key) {
    const ScrambleKey* setting = SettingKey();
    // An override replaces the alphabet alone. The addend still comes from the setting, so without
    // one even a valid override fails.
    if (!setting) return false;
    key = *setting;
    if (keyOverride) {
        if (!BasicEncryption::IsEncryptionKeyValid(*keyOverride)) {
            LogError("Invalid alphabet: 16 distinct letters a to z are needed");
            return false;
        }
        key.alphabet = *keyOverride;
    }
    return true;
}

void LogDoesNotFit() {
    LogError("Can not encrypt: a character does not fit four hex digits");
}

void LogNotScrambled() {
    LogError("Can not decrypt: not a scrambled text");
}

// Random hex digits from a generator seeded by the clock, 16 digits per 64-bit draw.
class FillerDigits {
public:
    // Fillers are dropped on reading, so their values carry nothing; they only make two
    // scramblings of one text likely to differ.
    FillerDigits()
        : state_(static_cast<std::uint64_t>(
              std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}
    int Next() {
        // One draw serves 16 calls, lowest four bits first: bits ending in 0x3A give 10, then 3.
        if (left_ == 0) {
            // splitmix64
            std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            bits_ = z ^ (z >> 31);
            left_ = 16;
        }
        const int digit = static_cast<int>(bits_ & 0xF);
        bits_ >>= 4;
        --left_;
        return digit;
    }

private:
    std::uint64_t state_;
    std::uint64_t bits_ = 0;
    int left_ = 0;
};

// Only digits 2, 5, 8 and so on get a filler, hence the division rounded down: 1 unit gives 4 + 1
// = 5 characters, 2 give 8 + 2 = 10 and 3 give 12 + 4 = 16. ScrambleUnits fills exactly this many,
// so the filler rule and this length must change together.
std::size_t ScrambledLength(std::size_t units) {
    return 4 * units + (4 * units) / 3;
}

// The value of a hex digit in either case, or -1.
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// The alphabet's value of a character, or -1.
int AlphabetValue(const std::string& alphabet, char16_t c) {
    // Reads up to index 15, so the alphabet must have passed IsEncryptionKeyValid.
    for (int d = 0; d < 16; ++d)
        if (static_cast<char16_t>(alphabet[static_cast<std::size_t>(d)]) == c) return d;
    return -1;
}

// Groups of four digits back to units: group g is the unit n-1-g. False when a group is not
// hex or its value lies outside the units' range.
bool UnitsFromGroups(std::u16string_view digits, std::uint32_t addend, std::u16string& units) {
    if (digits.size() % 4 != 0) return false;
    const std::size_t n = digits.size() / 4;
    units.assign(n, u'\0');
    for (std::size_t g = 0; g < n; ++g) {
        const std::optional<int> value =
            BasicEncryption::GetDecryptedHexString(digits.substr(4 * g, 4));
        if (!value) return false;
        // Signed arithmetic lets a group too small for its position come out negative and be
        // refused instead of wrapping. With addend 16, group 1 reading 0x0052 gives 82 - 1 - 16 =
        // 65, the letter A.
        const std::int64_t code = std::int64_t{*value} - static_cast<std::int64_t>(g) - addend;
        if (code < 0 || code > 0xFFFF) return false;
        units[n - 1 - g] = static_cast<char16_t>(code);
    }
    return true;
}

// The scrambled text of n UTF-16 units, written from the end so that it comes out reversed:
// digit k is preceded by a filler when k leaves 2 divided by 3. None when a unit does not
// fit four hex digits.
template <typename Unit>
std::optional<std::string> ScrambleUnits(const Unit* units, std::size_t n, const ScrambleKey& key) {
    const std::size_t length = ScrambledLength(n);
    std::string out(length, '\0');
    FillerDigits filler;
    const char* alphabet = key.alphabet.data();
    // Starts one past the end and steps back before each store, which reverses the text without a
    // second pass. With addend 16 a lone A is 0x41 + 16 = 0x51: the digits 0, 0, filler, 5, 1 end
    // up as 1, 5, filler, 0, 0, each spelt as its letter.
    char* write = out.data() + length;
    int digitOfThree = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Summed in 64 bits so that nothing wraps before the range check. The position counts too:
        // with addend 0, unit 0xFFFD fits at position 2 but not at 3. In "AB" with addend 0, B
        // gives 0x42 + 0 and A gives 0x41 + 1, the same four digits.
        const std::uint64_t value = std::uint64_t{units[n - 1 - i]} + i + key.addend;
        if (value > 0xFFFF) {
            LogDoesNotFit();
            return std::nullopt;
        }
        for (int shift = 12; shift >= 0; shift -= 4) {
            // The counter is the digit's index modulo 3. The filler is stored first, so that
            // before reversal it stands ahead of its digit.
            if (digitOfThree == 2) {
                *--write = alphabet[filler.Next()];
                digitOfThree = 0;
            } else {
                ++digitOfThree;
            }
            *--write = alphabet[(value >> shift) & 0xF];
        }
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- keys and instance

bool BasicEncryption::IsEncryptionKeyValid(std::string_view key) {
    if (key.size() != 16) return false;
    bool seen[26] = {};
    for (char c : key) {
        // The range test comes first because c - 'a' indexes seen. A repeated letter has to fail:
        // AlphabetValue returns the first match, so the later digit could not be read back.
        if (c < 'a' || c > 'z' || seen[c - 'a']) return false;
        seen[c - 'a'] = true;
    }
    return true;
}

std::optional<std::string> BasicEncryption::keyDefault() {
    const ScrambleKey* key = SettingKey();
    return key ? std::optional<std::string>(key->alphabet) : std::nullopt;
}

BasicEncryption* BasicEncryption::Instance() {
    if (BasicEncryption* current = S().instance.get()) return current;
    platform::Engine* engine = platform::Engine::Current();
    // Nothing is created without a running engine and a world, so callers have to allow for null.
    if (!engine || engine->shutDown() || !platform::World::CurrentOrNull()) return nullptr;
    platform::GameObject* object = platform::GameObject::Create(OBJECT_NAME);
    platform::Object::DontDestroyOnLoad(object);
    S().instance = platform::Ref(object->AddComponent<BasicEncryption>());
    return S().instance.get();
}

std::string BasicEncryption::GetEncryptedHexString(int value) {
    std::string text(4, '0');
    // Takes the highest four bits first: 0x0142 shifted by 12, 8, 4 and 0 gives 0, 1, 4, 2. The
    // mask drops higher bits, so both callers check the range beforehand.
    for (int j = 0; j < 4; ++j)
        text[static_cast<std::size_t>(j)] = bases[(value >> (12 - 4 * j)) & 0xF];
    return text;
}

std::optional<int> BasicEncryption::GetDecryptedHexString(std::u16string_view digits) {
    // With exactly four digits the value cannot exceed 0xFFFF.
    if (digits.size() != 4) return std::nullopt;
    int value = 0;
    for (char16_t c : digits) {
        const int digit = HexValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// ---------------------------------------------------------------- at once

std::optional<std::string> BasicEncryption::EncryptImmediateFast(
    std::string_view input, const std::optional<std::string>& keyOverride) {
    ScrambleKey key;
    if (!ResolveKey(keyOverride, key)) return std::nullopt;
    // ASCII text is its own UTF-16; anything else is converted first.
    const bool ascii = std::all_of(input.begin(), input.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Both branches run the same template, so the format cannot differ; this one reads the input
    // in place, without a converted copy.
    if (ascii)
        return ScrambleUnits(reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                             key);
    const std::u16string units = platform::Utf16::ToUtf16(input);
    return ScrambleUnits(units.data(), units.size(), key);
}

// Works in separate passes: digits from the last unit to the first, fillers, reversal, then
// letters. Only the random fillers can differ from the result of EncryptImmediateFast.
std::optional<std::string> BasicEncryption::encryptImmediate(std::string_view input) {
    ScrambleKey key;
    if (!ResolveKey(std::nullopt, key)) return std::nullopt;
    const std::u16string units = platform::Utf16::ToUtf16(input);
    const std::size_t n = units.size();
    std::string digits;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t value = std::uint64_t{units[n - 1 - i]} + i + key.addend;
        if (value > 0xFFFF) {
            LogDoesNotFit();
            return std::nullopt;
        }
        digits += GetEncryptedHexString(static_cast<int>(value));
    }
    FillerDigits filler;
    std::string salted;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k % 3 == 2) salted += bases[filler.Next()];
        salted += digits[k];
    }
    std::reverse(salted.begin(), salted.end());
    std::string out;
    // salted holds only characters of bases, so HexValue cannot give -1 here and the index stays
    // below 16.
    for (char c : salted) out += key.alphabet[static_cast<std::size_t>(HexValue(c))];
    return out;
}

std::optional<std::string> BasicEncryption::DecryptImmediateFast(
    std::string_view input, const std::optional<std::string>& keyOverride) {
    ScrambleKey key;
    if (!ResolveKey(keyOverride, key)) return std::nullopt;
    const std::u16string text = platform::Utf16::ToUtf16(input);
    // Mapped, reversed and without the filler in one pass; other characters stay and fail
    // the hex reading unless they happen to be hex digits.
    std::u16string digits;
    digits.reserve(text.size());
    for (std::size_t p = 0; p < text.size(); ++p) {
        // Counted from the end, which undoes the reversal, the fillers sit at 2, 6, 10 and so on:
        // two digits, a filler, then the third digit. The test must use p and not the number of
        // digits kept, which falls behind after the first filler.
        if (p % 4 == 2) continue;
        const char16_t c = text[text.size() - 1 - p];
        const int d = AlphabetValue(key.alphabet, c);
        digits.push_back(d >= 0 ? static_cast<char16_t>(bases[d]) : c);
    }
    std::u16string units;
    if (!UnitsFromGroups(digits, key.addend, units)) {
        LogNotScrambled();
        return std::nullopt;
    }
    return platform::Utf16::ToUtf8(units);
}

// ---------------------------------------------------------------- over frames

void BasicEncryption::encrypt(std::string input, ReturnFunction callback) {
    // One flag serves both directions, so a decrypt under way turns an encrypt away as well.
    if (_isBusy) {
        LogError("Can not encrypt because busy!");
        if (callback) callback(input);
        return;
    }
    _isBusy = true;
    // The flag is cleared before the callback runs, so the callback may start the next text
    // itself. Flag and delegate are both in place before the coroutine starts, because a run that
    // fails in its first step already needs them.
    returnOnEncryptionComplete =
        ReturnFunction([this, callback](const std::optional<std::string>& r) {
            _isBusy = false;
            if (callback) callback(r);
        });
    StartCoroutine(Encrypt(std::move(input)));
}

void BasicEncryption::decrypt(std::string input, ReturnFunction callback) {
    if (_isBusy) {
        LogError("Can not decrypt because busy!");
        if (callback) callback(input);
        return;
    }
    _isBusy = true;
    returnOnDecryptionComplete =
        ReturnFunction([this, callback](const std::optional<std::string>& r) {
            _isBusy = false;
            if (callback) callback(r);
        });
    StartCoroutine(Decrypt(std::move(input)));
}

void BasicEncryption::encrpytionComplete(const std::optional<std::string>& result) {
    // Moved out and cleared before the call: the callback may start a new run that stores its own
    // delegate, and clearing afterwards would wipe that one and leave the flag set.
    ReturnFunction complete = std::move(returnOnEncryptionComplete);
    returnOnEncryptionComplete = nullptr;
    if (complete) complete(result);
}

void BasicEncryption::decrpytionComplete(const std::optional<std::string>& result) {
    ReturnFunction complete = std::move(returnOnDecryptionComplete);
    returnOnDecryptionComplete = nullptr;
    if (complete) complete(result);
}

// The input taken by value and the local copy of the key live in the coroutine's frame, so they
// last through the pauses whatever the caller does with its own string.
platform::Routine BasicEncryption::Encrypt(std::string input) {
    ScrambleKey key;
    if (!ResolveKey(std::nullopt, key)) {
        encrpytionComplete(std::nullopt);
        co_return;
    }
    const std::u16string units = platform::Utf16::ToUtf16(input);
    const std::size_t n = units.size();
    std::string digits;
    digits.reserve(4 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t value = std::uint64_t{units[n - 1 - i]} + i + key.addend;
        if (value > 0xFFFF) {
            LogDoesNotFit();
            encrpytionComplete(std::nullopt);
            co_return;
        }
        digits += GetEncryptedHexString(static_cast<int>(value));
        // Each pass pauses by its own count. 300 units make 1200 digits and 1600 salted
        // characters, so the four passes pause 2, 6, 8 and 8 times; even a single unit costs four
        // pauses.
        if (i % CHARACTER_THRESHOLD == 0) co_yield nullptr;
    }
    FillerDigits filler;
    std::string salted;
    salted.reserve(ScrambledLength(n));
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k % 3 == 2) salted += bases[filler.Next()];
        salted += digits[k];
        if (k % CHARACTER_THRESHOLD == 0) co_yield nullptr;
    }
    std::string reversed(salted.size(), '\0');
    for (std::size_t p = 0; p < salted.size(); ++p) {
        reversed[p] = salted[salted.size() - 1 - p];
        if (p % CHARACTER_THRESHOLD == 0) co_yield nullptr;
    }
    std::string out(reversed.size(), '\0');
    for (std::size_t p = 0; p < reversed.size(); ++p) {
        out[p] = key.alphabet[static_cast<std::size_t>(HexValue(reversed[p]))];
        if (p % CHARACTER_THRESHOLD == 0) co_yield nullptr;
    }
    encrpytionComplete(out);
}

platform::Routine BasicEncryption::Decrypt(std::string input) {
    ScrambleKey key;
    if (!ResolveKey(std::nullopt, key)) {
        decrpytionComplete(std::nullopt);
        co_return;
    }
    const std::u16string text = platform::Utf16::ToUtf16(input);
    // Characters outside the alphabet are dropped here.
    std::u16string mapped;
    for (std::size_t p = 0; p < text.size(); ++p) {
        const int d = AlphabetValue(key.alphabet, text[p]);
        // Dropping a character moves the later ones up, so a line break inside a scrambled text
        // does not disturb the filler positions. DecryptImmediateFast counts such a character as a
        // position instead.
        if (d >= 0) mapped.push_back(static_cast<char16_t>(bases[d]));
        if (p % CHARACTER_THRESHOLD == 0) co_yield nullptr;
    }
    std::u16string reversed(mapped.size(), u'\0');
    for (std::size_t p = 0; p < mapped.size(); ++p) {
        reversed[p] = mapped[mapped.size() - 1 - p];
        if (p % CHARACTER_THRESHOLD == 0) co_yield nullptr;
    }
    std::u16string digits;
    for (std::size_t p = 0; p < reversed.size(); ++p) {
        // reversed is back in the order before the final reversal, where the fillers stand at 2,
        // 6, 10 and so on.
        if (p % 4 != 2) digits.push_back(reversed[p]);
        if (p % CHARACTER_THRESHOLD == 0) co_yield nullptr;
    }
    // n units leave 4n digits. Six letters, for instance, lose one filler and leave five digits,
    // which are refused.
    if (digits.size() % 4 != 0) {
        LogNotScrambled();
        decrpytionComplete(std::nullopt);
        co_return;
    }
    // Group g is the character n-1-g: the result is read from the last group to the first.
    const std::size_t n = digits.size() / 4;
    std::u16string units(n, u'\0');
    for (std::size_t g = 0; g < n; ++g) {
        const std::optional<int> value =
            GetDecryptedHexString(std::u16string_view(digits).substr(4 * g, 4));
        // An unreadable group becomes -1 and so takes the same refusal as a value outside the
        // units' range.
        const std::int64_t code =
            value ? std::int64_t{*value} - static_cast<std::int64_t>(g) - key.addend : -1;
        if (code < 0 || code > 0xFFFF) {
            LogNotScrambled();
            decrpytionComplete(std::nullopt);
            co_return;
        }
        units[n - 1 - g] = static_cast<char16_t>(code);
        if (g % CHARACTER_THRESHOLD == 0) co_yield nullptr;
    }
    // An empty input also ends here, with an empty text and not with none.
    decrpytionComplete(platform::Utf16::ToUtf8(units));
}

VEMLAK_REGISTER_TYPE(BasicEncryption, "BasicEncryption", "BasicEncryption") {
    type.Base<platform::Behaviour>();
}

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Routine.h"

// Scrambles text for the analytics server, which unscrambles it with the same alphabet and
// addend (the setting OnlineSettings::FORM_SCRAMBLE_KEY): each UTF-16 unit's code plus its
// position from the end plus the addend, as four hex digits, the last unit first; a random
// filler digit before every digit whose index leaves 2 when divided by 3; the whole text
// reversed; every hex digit spelt with the alphabet's letter of its value. It hides nothing
// from anyone who reads the client; only the transport protects the data.
//
// A text that does not fit four hex digits per unit is refused (no result and an error
// line); so is everything while the setting is missing or invalid, which is logged at the
// first use. Unscrambling a text that is not a scrambled one gives none and an error line.
class BasicEncryption : public platform::Behaviour {
public:
    // The result, or none for a refused text.
    using ReturnFunction = platform::Delegate<void(const std::optional<std::string>& result)>;

    static constexpr const char* LOG_TAG = "[BasicEncryption] ";
    static constexpr const char* OBJECT_NAME = "BasicEncryption";
    static constexpr const char* bases = "0123456789ABCDEF";
    static constexpr int CHARACTER_THRESHOLD = 200;

    BasicEncryption() = default;

    // The component on the persistent object "BasicEncryption", made on first use while
    // the engine runs; none otherwise.
    static BasicEncryption* Instance();
    // The setting's alphabet, or none while the setting is missing or invalid.
    static std::optional<std::string> keyDefault();
    // 16 characters, each from a to z, no two alike.
    static bool IsEncryptionKeyValid(std::string_view key);

    // At once, into buffers of the exact size. An override alphabet must be valid too.
    static std::optional<std::string> EncryptImmediateFast(
        std::string_view input, const std::optional<std::string>& keyOverride = std::nullopt);
    // At once, the same text built step by step.
    static std::optional<std::string> encryptImmediate(std::string_view input);
    static std::optional<std::string> DecryptImmediateFast(
        std::string_view input, const std::optional<std::string>& keyOverride = std::nullopt);

    // Over frames, one direction at a time. While busy: the error for the direction, and the
    // callback gets the input back at once.
    void encrypt(std::string input, ReturnFunction callback);
    void decrypt(std::string input, ReturnFunction callback);
    void encrpytionComplete(const std::optional<std::string>& result);
    void decrpytionComplete(const std::optional<std::string>& result);
    bool _pIsBusy() const { return _isBusy; }

    // Four upper-case hex digits of a value below 0x10000.
    static std::string GetEncryptedHexString(int value);
    // The value of four hex digits, or none.
    static std::optional<int> GetDecryptedHexString(std::u16string_view digits);

private:
    // Each of the four steps pauses a frame after positions 0, 200, 400, ...
    platform::Routine Encrypt(std::string input);
    platform::Routine Decrypt(std::string input);

    ReturnFunction returnOnEncryptionComplete;
    ReturnFunction returnOnDecryptionComplete;
    bool _isBusy = false;
};

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "online/BasicEncryption.h"
#include "online/FormDataEncryption.h"
#include "online/FormDataEntry.h"
#include "online/OnlineSettings.h"
#include "platform/core/GameObject.h"
#include "platform/text/Utf16.h"
#include "support/EngineFixture.h"

namespace {

using platform::LogType;

constexpr const char* kAlphabet = "qdxkvmrbnhwtzjcf";
constexpr const char* kSetting = "qdxkvmrbnhwtzjcf:4099";

class FormScramblingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OnlineSettings::Set(OnlineSettings::FORM_SCRAMBLE_KEY, std::string(kSetting));
    }

    static std::string Scramble(const std::string& text) {
        return BasicEncryption::EncryptImmediateFast(text).value();
    }
    static std::string Unscramble(const std::string& text) {
        return BasicEncryption::DecryptImmediateFast(text).value();
    }

    // A text of UTF-16 units drawn from ASCII, other BMP characters and pairs outside it.
    static std::u16string RandomUnits(std::mt19937& random, std::size_t units) {
        std::u16string text;
        while (text.size() < units) {
            switch (random() % 4) {
                case 0:
                    text.push_back(static_cast<char16_t>(0x20 + random() % 0x5F));
                    break;
                case 1:
                    text.push_back(static_cast<char16_t>(0xA0 + random() % 0xD000));
                    break;
                case 2:
                    if (text.size() + 2 <= units) {
                        text.push_back(static_cast<char16_t>(0xD800 + random() % 0x400));
                        text.push_back(static_cast<char16_t>(0xDC00 + random() % 0x400));
                    }
                    break;
                default:
                    text.push_back(u'&');
            }
        }
        return text;
    }
};

TEST_F(FormScramblingTest, LengthsAreFourPerUnitPlusOneFillerPerThreeDigits) {
    EXPECT_EQ(Scramble(""), "");
    EXPECT_EQ(Scramble("a").size(), 5u);
    EXPECT_EQ(Scramble("ab").size(), 10u);
    EXPECT_EQ(Scramble("abc").size(), 16u);
    // A character outside the BMP is two units.
    EXPECT_EQ(Scramble("\xF0\x9F\x98\x80").size(), 10u);
    for (char c : Scramble("any text at all"))
        EXPECT_NE(std::string(kAlphabet).find(c), std::string::npos) << c;
}

TEST_F(FormScramblingTest, RandomTextsRoundTripAndScramblesDifferOnlyInFiller) {
    std::mt19937 random(20240305);
    for (std::size_t units : {1u, 2u, 3u, 17u, 200u, 201u, 1000u, 4000u}) {
        SCOPED_TRACE(units);
        const std::string text = platform::Utf16::ToUtf8(RandomUnits(random, units));
        const std::string once = Scramble(text);
        ASSERT_EQ(Unscramble(once), text);
        EXPECT_EQ(Unscramble(*BasicEncryption::encryptImmediate(text)), text);
        const std::string twice = Scramble(text);
        ASSERT_EQ(twice.size(), once.size());
        for (std::size_t q = 0; q < once.size(); ++q) {
            const bool filler = (once.size() - 1 - q) % 4 == 2;
            if (!filler) {
                ASSERT_EQ(once[q], twice[q]) << "at " << q;
            }
        }
    }
}

TEST_F(FormScramblingTest, WhatDoesNotFitOrIsNotScrambledGivesNone) {
    // U+FFFF plus the addend leaves four hex digits.
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("ok\xEF\xBF\xBF"), std::nullopt);
    EXPECT_EQ(BasicEncryption::encryptImmediate("\xEF\xBF\xBF"), std::nullopt);
    EXPECT_EQ(
        log_.Count("[BasicEncryption] Can not encrypt: a character does not fit four hex digits"),
        2u);
    const std::string good = Scramble("abc");
    for (const std::string& bad :
         {std::string("hello"), good.substr(1), good + "q", std::string("zzzz"), good + "!!!!!"}) {
        EXPECT_EQ(BasicEncryption::DecryptImmediateFast(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(log_.Count("[BasicEncryption] Can not decrypt: not a scrambled text"), 5u);
    // An override alphabet must be a valid one.
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("abc", std::string("abc")), std::nullopt);
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast(
                  *BasicEncryption::EncryptImmediateFast("abc", std::string("zyxwvutsrqponmlk")),
                  std::string("zyxwvutsrqponmlk")),
              std::optional<std::string>("abc"));
}

TEST(BasicEncryptionKey, IsEncryptionKeyValid) {
    EXPECT_TRUE(BasicEncryption::IsEncryptionKeyValid("qdxkvmrbnhwtzjcf"));
    for (const char* bad : {"qdxkvmrbnhwtzjc", "qdxkvmrbnhwtzjcfa", "Qdxkvmrbnhwtzjcf",
                            "1dxkvmrbnhwtzjcf", "qqxkvmrbnhwtzjcf", ""})
        EXPECT_FALSE(BasicEncryption::IsEncryptionKeyValid(bad)) << bad;
}

TEST_F(FormScramblingTest, AnInvalidSettingIsReportedOnceAndNothingIsScrambled) {
    StaticResets::ResetAll();
    OnlineSettings::Set(OnlineSettings::FORM_SCRAMBLE_KEY, std::string("qdxkvmrbnhwtzjcq:12"));
    FormDataEncryption::FormData form{{"a", std::string("1"), true}};
    EXPECT_FALSE(FormDataEncryption::EncryptImmediate(form, std::nullopt, std::string("x")));
    EXPECT_EQ(form, (FormDataEncryption::FormData{{"a", std::string("1"), true}}));
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("b"), std::nullopt);
    EXPECT_EQ(BasicEncryption::keyDefault(), std::nullopt);
    EXPECT_EQ(log_.Messages(LogType::Error),
              std::vector<std::string>{"[BasicEncryption] The setting FORM_SCRAMBLE_KEY is missing "
                                       "or invalid: nothing is scrambled"});
    for (const auto& line : log_.Lines()) EXPECT_EQ(line.message.find("qdxk"), std::string::npos);
}

TEST_F(FormScramblingTest, FoldingKeepsUnflaggedEntriesAndUnfoldsBack) {
    FormDataEncryption::FormData form;
    form.emplace_back("u1", std::string("plain"));
    form.emplace_back("a", std::string("1"), true);
    form.emplace_back("b", std::string(" "), true);
    form.emplace_back("c", std::nullopt, true);
    form.emplace_back("u2", std::string("also plain"));
    EXPECT_EQ(log_.Count("FormDataEntry created with NULL value. Key [c]"), 1u);
    ASSERT_TRUE(FormDataEncryption::EncryptImmediate(form, std::nullopt, std::string("x")));
    ASSERT_EQ(form.size(), 3u);
    EXPECT_EQ(form[0].key, "u1");
    EXPECT_EQ(form[1].key, "u2");
    EXPECT_EQ(form[2].key, "x");
    EXPECT_TRUE(form[2].doEncrypt);
    EXPECT_EQ(Unscramble(form[2].value.value()), "a=1&b=+&c=&");

    ASSERT_TRUE(FormDataEncryption::DecryptImmediate(form, std::nullopt, std::string("x")));
    ASSERT_EQ(form.size(), 5u);
    EXPECT_EQ(form[2], (FormDataEntry{"a", std::string("1"), true}));
    EXPECT_EQ(form[3], (FormDataEntry{"b", std::string(" "), true}));
    EXPECT_EQ(form[4].key, "c");
    EXPECT_EQ(form[4].value, std::nullopt);  // an empty value reads as none, and says so
    EXPECT_EQ(log_.Count("FormDataEntry created with NULL value. Key [c]"), 2u);

    // "&", "=" and "+" in values survive.
    FormDataEncryption::FormData tricky{{"q", std::string("a&b=c+d %"), true}};
    ASSERT_TRUE(FormDataEncryption::EncryptImmediate(tricky, std::nullopt, std::string("x")));
    ASSERT_TRUE(FormDataEncryption::DecryptImmediate(tricky, std::nullopt, std::string("x")));
    EXPECT_EQ(tricky, (FormDataEncryption::FormData{{"q", std::string("a&b=c+d %"), true}}));
}

TEST_F(FormScramblingTest, ListsWithoutFlaggedEntriesAndInPlaceScrambling) {
    const FormDataEncryption::FormData plain{{"a", std::string("1")}, {"b", std::string("2")}};
    FormDataEncryption::FormData form = plain;
    ASSERT_TRUE(FormDataEncryption::EncryptImmediate(form, std::nullopt, std::string("x")));
    EXPECT_EQ(form, plain);

    form = {{"key", std::string("value"), true}, {"p", std::string("plain")}};
    ASSERT_TRUE(FormDataEncryption::EncryptImmediate(form));
    EXPECT_EQ(form[0].key.size(), 16u);
    EXPECT_EQ(form[1], (FormDataEntry{"p", std::string("plain")}));
    ASSERT_TRUE(FormDataEncryption::DecryptImmediate(form));
    EXPECT_EQ(form[0], (FormDataEntry{"key", std::string("value"), true}));
    // No entry of the single key: nothing changes.
    ASSERT_TRUE(FormDataEncryption::DecryptImmediate(form, std::nullopt, std::string("x")));
    EXPECT_EQ(form.size(), 2u);
}

TEST_F(FormScramblingTest, RoutinesTakeFramesAndOneDirectionRunsAtATime) {
    BasicEncryption* scrambler = BasicEncryption::Instance();
    ASSERT_NE(scrambler, nullptr);
    EXPECT_EQ(platform::GameObject::Find("BasicEncryption"), scrambler->gameObject());
    const std::string scrambled = Scramble("secret text");

    std::optional<std::string> decrypted;
    scrambler->decrypt(scrambled,
                       [&decrypted](const std::optional<std::string>& r) { decrypted = r; });
    EXPECT_TRUE(scrambler->_pIsBusy());
    // An encrypt while the decrypt runs gets its own input back at once.
    std::optional<std::string> refused;
    scrambler->encrypt("mine", [&refused](const std::optional<std::string>& r) { refused = r; });
    EXPECT_EQ(refused, std::optional<std::string>("mine"));
    EXPECT_TRUE(log_.Contains("[BasicEncryption] Can not encrypt because busy!"));
    int frames = 0;
    while (!decrypted && frames < 20) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(decrypted, std::optional<std::string>("secret text"));
    EXPECT_EQ(frames, 4);
    EXPECT_FALSE(scrambler->_pIsBusy());

    std::optional<std::string> encrypted;
    scrambler->encrypt("x", [&encrypted](const std::optional<std::string>& r) { encrypted = r; });
    Frames(3);
    EXPECT_FALSE(encrypted);
    Frames(1);
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(Unscramble(*encrypted), "x");

    // 401 characters pause after positions 0, 200 and 400 of the first step.
    encrypted.reset();
    scrambler->encrypt(std::string(401, 'k'),
                       [&encrypted](const std::optional<std::string>& r) { encrypted = r; });
    frames = 0;
    while (!encrypted && frames < 100) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(Unscramble(*encrypted), std::string(401, 'k'));
    EXPECT_GT(frames, 4);
}

}  // namespace

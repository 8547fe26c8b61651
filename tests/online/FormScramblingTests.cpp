#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "online/BasicEncryption.h"
#include "online/DownloadRequestPresets.h"
#include "online/FormDataEncryption.h"
#include "online/FormDataEntry.h"
#include "online/OnlineSettings.h"
#include "platform/core/GameObject.h"
#include "platform/text/Utf16.h"
#include "support/EngineFixture.h"

namespace {

using platform::LogType;

using Form = FormDataEncryption::FormData;

Form MakeForm(std::initializer_list<FormDataEntry> entries) {
    Form form;
    for (const auto& entry : entries) form.push_back(std::make_shared<FormDataEntry>(entry));
    return form;
}

std::vector<FormDataEntry> Values(const Form& form) {
    std::vector<FormDataEntry> values;
    for (const auto& entry : form) values.push_back(*entry);
    return values;
}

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
    Form form = MakeForm({{"a", std::string("1"), true}});
    EXPECT_FALSE(FormDataEncryption::EncryptImmediate(form, std::nullopt, std::string("x")));
    EXPECT_EQ(Values(form), (std::vector<FormDataEntry>{{"a", std::string("1"), true}}));
    EXPECT_EQ(BasicEncryption::EncryptImmediateFast("b"), std::nullopt);
    EXPECT_EQ(BasicEncryption::keyDefault(), std::nullopt);
    EXPECT_EQ(log_.Messages(LogType::Error),
              std::vector<std::string>{"[BasicEncryption] The setting FORM_SCRAMBLE_KEY is missing "
                                       "or invalid: nothing is scrambled"});
    for (const auto& line : log_.Lines()) EXPECT_EQ(line.message.find("qdxk"), std::string::npos);
}

TEST_F(FormScramblingTest, FoldingKeepsUnflaggedEntriesAndUnfoldsBack) {
    Form form = MakeForm({{"u1", std::string("plain")},
                          {"a", std::string("1"), true},
                          {"b", std::string(" "), true},
                          {"c", std::nullopt, true},
                          {"u2", std::string("also plain")}});
    EXPECT_EQ(log_.Count("FormDataEntry created with NULL value. Key [c]"), 1u);
    ASSERT_TRUE(FormDataEncryption::EncryptImmediate(form, std::nullopt, std::string("x")));
    ASSERT_EQ(form.size(), 3u);
    EXPECT_EQ(form[0]->key, "u1");
    EXPECT_EQ(form[1]->key, "u2");
    EXPECT_EQ(form[2]->key, "x");
    EXPECT_TRUE(form[2]->doEncrypt);
    EXPECT_EQ(Unscramble(form[2]->value.value()), "a=1&b=+&c=&");

    ASSERT_TRUE(FormDataEncryption::DecryptImmediate(form, std::nullopt, std::string("x")));
    ASSERT_EQ(form.size(), 5u);
    EXPECT_EQ(*form[2], (FormDataEntry{"a", std::string("1"), true}));
    EXPECT_EQ(*form[3], (FormDataEntry{"b", std::string(" "), true}));
    EXPECT_EQ(form[4]->key, "c");
    EXPECT_EQ(form[4]->value, std::nullopt);  // an empty value reads as none, and says so
    EXPECT_EQ(log_.Count("FormDataEntry created with NULL value. Key [c]"), 2u);

    // "&", "=" and "+" in values survive.
    Form tricky = MakeForm({{"q", std::string("a&b=c+d %"), true}});
    ASSERT_TRUE(FormDataEncryption::EncryptImmediate(tricky, std::nullopt, std::string("x")));
    ASSERT_TRUE(FormDataEncryption::DecryptImmediate(tricky, std::nullopt, std::string("x")));
    EXPECT_EQ(Values(tricky), (std::vector<FormDataEntry>{{"q", std::string("a&b=c+d %"), true}}));
}

TEST_F(FormScramblingTest, ListsWithoutFlaggedEntriesAndInPlaceScrambling) {
    Form form = MakeForm({{"a", std::string("1")}, {"b", std::string("2")}});
    const Form plain = form;
    ASSERT_TRUE(FormDataEncryption::EncryptImmediate(form, std::nullopt, std::string("x")));
    EXPECT_EQ(form, plain);
    EXPECT_EQ(Values(form), Values(plain));

    form = MakeForm({{"key", std::string("value"), true}, {"p", std::string("plain")}});
    ASSERT_TRUE(FormDataEncryption::EncryptImmediate(form));
    EXPECT_EQ(form[0]->key.size(), 16u);
    EXPECT_EQ(*form[1], (FormDataEntry{"p", std::string("plain")}));
    ASSERT_TRUE(FormDataEncryption::DecryptImmediate(form));
    EXPECT_EQ(*form[0], (FormDataEntry{"key", std::string("value"), true}));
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

// The chain over a request's form: key, then value, of every flagged entry.
class FormChainTest : public FormScramblingTest {
protected:
    std::shared_ptr<DownloadRequest> Request(std::initializer_list<FormDataEntry> entries) {
        auto request = std::make_shared<DownloadRequest_RemoteOnly>();
        request->formData = MakeForm(entries);
        return request;
    }
    // Frames until the chain completes; -1 when it does not within the limit.
    int FramesUntil(const bool& done, int limit = 200) {
        for (int frames = 0; frames <= limit; ++frames) {
            if (done) return frames;
            Frames(1);
        }
        return -1;
    }
};

TEST_F(FormChainTest, TextsOfUpTo200UnitsGoAtOnceAndLongerOnesOverFrames) {
    for (std::size_t length : {200u, 201u}) {
        SCOPED_TRACE(length);
        const std::string value(length, 'v');
        auto request = Request({{"plain", std::string("p")}, {"key", value, true}});
        bool done = false;
        FormDataEncryption chain(request, [&done, request](const auto& r) { done = r == request; });
        EXPECT_EQ(done, length <= 200);
        EXPECT_GE(FramesUntil(done), length <= 200 ? 0 : 4);
        EXPECT_EQ(*request->formData[0], (FormDataEntry{"plain", std::string("p")}));
        EXPECT_EQ(Unscramble(request->formData[1]->key), "key");
        EXPECT_EQ(Unscramble(request->formData[1]->value.value()), value);
    }
}

TEST_F(FormChainTest, WhileTheScramblerIsBusyTheTextIsScrambledAtOnce) {
    BasicEncryption* scrambler = BasicEncryption::Instance();
    scrambler->decrypt(Scramble("elsewhere"), nullptr);
    ASSERT_TRUE(scrambler->_pIsBusy());
    const std::string value(500, 'w');
    auto request = Request({{"key", value, true}});
    bool done = false;
    FormDataEncryption chain(request, [&done](const auto&) { done = true; });
    EXPECT_TRUE(done);
    EXPECT_NE(request->formData[0]->value, value);
    EXPECT_EQ(Unscramble(request->formData[0]->value.value()), value);
    EXPECT_FALSE(log_.Contains("busy"));
}

TEST_F(FormChainTest, AnEmptyKeyStopsTheChainAndAFormWithoutFlagsCompletesAtOnce) {
    auto request = Request({{"", std::string("v"), true}, {"k", std::string("w"), true}});
    bool done = false;
    FormDataEncryption chain(request, [&done](const auto&) { done = true; });
    EXPECT_EQ(FramesUntil(done, 10), -1);
    EXPECT_TRUE(log_.Contains("Uh oh. Encryption failed!"));
    EXPECT_EQ(request->formData[1]->key, "k");

    auto plain = Request({{"k", std::string("w")}});
    bool plainDone = false;
    FormDataEncryption none(plain, [&plainDone](const auto&) { plainDone = true; });
    EXPECT_TRUE(plainDone);
}

}  // namespace

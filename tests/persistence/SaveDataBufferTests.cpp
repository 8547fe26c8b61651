/*
 * Tests the in-memory buffer and its text form, a header followed by key=TYPE~value pairs joined
 * by '&'. Typed writes are serialized, compared with exact text and read into another buffer.
 * Hand-written texts, many of them malformed, are deserialized to see which entries survive and
 * which errors are logged. The log capture serves both directions: good input must leave it empty,
 * and bad input must leave the expected messages.
 */
#include "persistence/SaveDataBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"

namespace {

using platform::LogType;
using ZarvikEngine::SaveData::SaveDataBuffer;
using Type = SaveDataBuffer::EValueTypeID;
using Text = std::optional<std::string>;

class SaveDataBufferTest : public ::testing::Test {
protected:
    std::vector<std::string> Errors() const { return log_.Messages(LogType::Error); }

    // The null second argument means there is no load or save handler, so Load and Save on this
    // buffer answer false.
    SaveDataBuffer buffer_{"slot1", nullptr};
    platform::LogCapture log_;
};

TEST_F(SaveDataBufferTest, TheTextHoldsTheEntriesInOrderAfterTheHeader) {
    EXPECT_EQ(buffer_.Serialize(), "SaveDataBuffer:SIMPLE:");
    buffer_.SetInt("a", 3);
    buffer_.SetBool("b", true);
    buffer_.SetString("c", Text("x y&z"));
    // In "x y&z" the space becomes '+' and the '&' becomes "%26", since a bare '&' would end the
    // pair.
    EXPECT_EQ(buffer_.Serialize(), "SaveDataBuffer:SIMPLE:a=INT~3&b=BOOL~True&c=STRING~x+y%26z");
    EXPECT_EQ(buffer_._pSaveDataBackendId(), "SaveDataBuffer:slot1");
    EXPECT_TRUE(buffer_._pIsAccessible());

    // Reading the bare header empties a buffer.
    buffer_.Deserialize("SaveDataBuffer:SIMPLE:");
    EXPECT_FALSE(buffer_.HasKey("a"));
    EXPECT_TRUE(buffer_._pEntries().empty());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SaveDataBufferTest, EveryValueReadsBackAsItWasWritten) {
    // The std::function members hide the value type, so strings, integers and floating-point
    // values can share one table.
    struct Case {
        std::string name;
        std::function<void(SaveDataBuffer&)> write;
        std::function<bool(const SaveDataBuffer&)> readsBack;
        std::string entryText;  // empty: not checked
    };
    const auto text = [](Text value, std::string entry) {
        return Case{"text " + value.value_or("(absent)"),
                    [value](SaveDataBuffer& b) { b.SetString("k", value); },
                    [value](const SaveDataBuffer& b) {
                        // An absent string must leave a key behind and yet read as the caller's
                        // default, which tells it apart from an empty string.
                        return b.HasKey("k") && b.GetString("k", Text("(default)")) ==
                                                    (value ? value : Text("(default)"));
                    },
                    entry};
    };
    const auto number = [](std::string name, auto value, auto setter, std::string entry) {
        using V = decltype(value);
        // `setter` is a pointer to a member function. The type of `value` also picks the GetValue
        // instance, so each value is read as exactly the type it was written with.
        return Case{name, [value, setter](SaveDataBuffer& b) { (b.*setter)("k", value); },
                    [value](const SaveDataBuffer& b) {
                        const V read = b.GetValue<V>("k", V{});
                        if constexpr (std::is_floating_point_v<V>) {
                            // NaN is not equal to itself, so the comparison below would fail even
                            // for a correct read.
                            if (std::isnan(value)) return std::isnan(read);
                        }
                        return read == value;
                    },
                    entry};
    };
    const auto d = &SaveDataBuffer::SetDouble;
    const auto f = &SaveDataBuffer::SetFloat;
    // The text "null" is written as "%6eull", because a plain "null" marks an absent string. '~'
    // needs no escape, since only the first one separates type from value: "STRING~a~b~c" gives
    // "a~b~c". Rows without an entry text check only the round trip.
    const std::vector<Case> cases{
        text(std::nullopt, "STRING~null"),
        text("", "STRING~"),
        text("null", "STRING~%6eull"),
        text("~", "STRING~~"),
        text("a~b~c", "STRING~a~b~c"),
        text("&=%+ ", "STRING~%26%3d%25%2b+"),
        text("h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x98\x80", ""),
        number("0.1", 0.1, d, "DOUBLE~0.1"),
        number("0.1f", 0.1f, f, "FLOAT~0.1"),
        number("1E+20", 1e20, d, "DOUBLE~1E+20"),
        number("NaN", std::numeric_limits<double>::quiet_NaN(), d, ""),
        number("NaN f", std::numeric_limits<float>::quiet_NaN(), f, ""),
        number("infinity", -std::numeric_limits<double>::infinity(), d, ""),
        number("third", 1.0 / 3.0, d, ""),
        number("long min", std::numeric_limits<std::int64_t>::min(), &SaveDataBuffer::SetLong,
               "LONG~-9223372036854775808"),
        number("long max", std::numeric_limits<std::int64_t>::max(), &SaveDataBuffer::SetLong,
               "LONG~9223372036854775807"),
        number("ulong max", std::numeric_limits<std::uint64_t>::max(), &SaveDataBuffer::SetULong,
               "ULONG~18446744073709551615"),
        number("int min", std::numeric_limits<int>::min(), &SaveDataBuffer::SetInt,
               "INT~-2147483648"),
        number("false", false, &SaveDataBuffer::SetBool, "BOOL~False"),
    };
    for (const Case& c : cases) {
        SaveDataBuffer written("w", nullptr);
        c.write(written);
        const std::string serialized = written.Serialize();
        if (!c.entryText.empty()) {
            EXPECT_EQ(serialized, "SaveDataBuffer:SIMPLE:k=" + c.entryText) << c.name;
        }
        SaveDataBuffer read("r", nullptr);
        // Shows that Deserialize replaces the old entries and does not merge into them.
        read.SetInt("stale", 1);
        read.Deserialize(serialized);
        EXPECT_TRUE(c.readsBack(read)) << c.name << ": " << serialized;
        EXPECT_FALSE(read.HasKey("stale"));
    }
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SaveDataBufferTest, ReadsNeedExactlyTheTypeThatWasWritten) {
    buffer_.SetInt("i", 5);
    buffer_.SetString("absent", std::nullopt);
    // The stored int 5 is not widened to a long or turned into a float; each such read gives its
    // default.
    EXPECT_EQ(buffer_.GetLong("i", -1), -1);
    EXPECT_EQ(buffer_.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(buffer_.GetInt("i", -1), 5);
    EXPECT_EQ(buffer_.GetString("absent", Text("def")), Text("def"));
    EXPECT_TRUE(buffer_.HasKey("absent"));
    buffer_.SetString("i", Text("now text"));  // replaces an entry of any type, in place
    EXPECT_EQ(buffer_.GetInt("i", -1), -1);
    // The replaced entry keeps its place before "absent", so overwriting a key does not reorder
    // the text.
    EXPECT_EQ(buffer_._pEntries()[0].first, "i");
    buffer_.DeleteKey("i");
    EXPECT_FALSE(buffer_.HasKey("i"));
    EXPECT_TRUE(buffer_.HasKey("absent"));
}

TEST_F(SaveDataBufferTest, BadHeadersKeepTheEntries) {
    buffer_.SetInt("keep", 1);
    // JSON is recognised as a type but not accepted, so this call logs one error. The other three
    // fail while the header is being read and log two each, which makes the seven messages below.
    buffer_.Deserialize("SaveDataBuffer:JSON:{}");
    buffer_.Deserialize("nothing=INT~2");
    buffer_.Deserialize("SaveDataBuffer:SIMPLE");
    buffer_.Deserialize("SaveDataBuffer:FANCY:a=INT~2");
    EXPECT_EQ(buffer_.GetInt("keep", -1), 1);
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            "[SaveDataBuffer] Deserialize: Unexpected serialized type: JSON",
            "[SaveDataBuffer] StripSerializedDataHeader: Failed to find start of data header: "
            "nothing=INT~2",
            "[SaveDataBuffer] Deserialize: Failed to read data header",
            "[SaveDataBuffer] StripSerializedDataHeader: Failed to find end of data header: "
            "SaveDataBuffer:SIMPLE",
            "[SaveDataBuffer] Deserialize: Failed to read data header",
            "[SaveDataBuffer] StripSerializedDataHeader: Failed to parse serialize type: FANCY",
            "[SaveDataBuffer] Deserialize: Failed to read data header"}));
    // The header type also reads as a number.
    buffer_.Deserialize("SaveDataBuffer:1:n=INT~7");
    // "1" is accepted in place of SIMPLE. Once the header is readable the old entries are
    // replaced, so "keep" disappears only now.
    EXPECT_EQ(buffer_.GetInt("n", -1), 7);
    EXPECT_FALSE(buffer_.HasKey("keep"));
}

TEST_F(SaveDataBufferTest, BadEntriesAreLoggedAndLeftOutWhileTheOthersAreRead) {
    // Twelve pairs, of which seven are dropped: a, b, f, g, h, i and k. The rest leave four keys,
    // because j appears twice. One bad pair must not stop the pairs after it from being read.
    buffer_.Deserialize(
        "SaveDataBuffer:SIMPLE:a=BOOL~yes&b=INT&c=2~5&d=STRING~%zz!&e=STRING&f=INT~&g=NULL~x"
        "&h=INT~99999999999&i=WHAT~1&j=INT~1&j=INT~2&k=FLOAT~1,5");
    EXPECT_FALSE(buffer_.HasKey("a"));
    EXPECT_FALSE(buffer_.HasKey("b"));
    // A type can also be given as a number: the 2 in "2~5" reads as INT, so the value is 5.
    EXPECT_EQ(buffer_.GetInt("c", -1), 5);
    // "%zz" is not a valid escape and decodes to '?', while the '!' after it is kept.
    EXPECT_EQ(buffer_.GetString("d", std::nullopt), Text("?!"));
    // A STRING with no '~' reads as empty text, whereas an INT with no '~', as in b, is an error.
    EXPECT_EQ(buffer_.GetString("e", std::nullopt), Text(""));
    EXPECT_EQ(buffer_.GetInt("j", -1), 2);  // the last one wins
    std::vector<std::string> keys;
    for (const auto& [key, entry] : buffer_._pEntries()) keys.push_back(key);
    // The second j overwrites the first instead of adding another entry.
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "d", "e", "j"}));
    // Each expected message is only searched for, so their order and any further messages do not
    // matter. Among the causes, 99999999999 is above the int maximum of 2147483647, and "1,5"
    // fails because the comma is not taken as a decimal point.
    const std::vector<std::string> errors = Errors();
    for (const char* expected : {
             "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse bool value string: yes",
             "[SaveDataBuffer] DeserializeSimple.setPair: Failed to deserialize typeAndValueStr "
             "for "
             "key: 'BOOL~yes', key=a",
             "[SaveDataBuffer] DeserializeTypeAndValue: Unexpected no value string for type: INT",
             "[SaveDataBuffer] DeserializeTypeAndValue: Null or empty valueStr",
             "[SaveDataBuffer] DeserializeTypeAndValue: Unexpected value type: NULL",
             "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse int value string: "
             "99999999999",
             "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse type string: WHAT",
             "[SaveDataBuffer] DeserializeTypeAndValue: Failed to parse float value string: 1,5",
         })
        EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end()) << expected;
}

TEST_F(SaveDataBufferTest, AKeyThatWouldBreakItsPairIsRefused) {
    // '&' separates pairs and '=' ends the key. Values are escaped, but a key holding either
    // character is refused with a logged error and no entry is made.
    buffer_.SetInt("a&b", 1);
    buffer_.SetString("c=d", Text("x"));
    // Dots, dashes and underscores do not clash with the format, so this key is written as it
    // stands.
    buffer_.SetInt("fine.key-1_x", 2);
    EXPECT_FALSE(buffer_.HasKey("a&b"));
    EXPECT_FALSE(buffer_.HasKey("c=d"));
    EXPECT_EQ(buffer_.Serialize(), "SaveDataBuffer:SIMPLE:fine.key-1_x=INT~2");
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[SaveDataBuffer] SetValue: Key must not contain '&' or '=': a&b",
                            "[SaveDataBuffer] SetValue: Key must not contain '&' or '=': c=d"}));
}

TEST_F(SaveDataBufferTest, WithoutAHandlerLoadAndSaveAnswerFalse) {
    std::vector<bool> answers;
    const ZarvikEngine::DOnLoadSaveResult record([&](bool ok) { answers.push_back(ok); });
    buffer_.Load(record);
    buffer_.Save(record);
    // An empty callback must be skipped, so three calls leave only two answers.
    buffer_.Save({});
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // The buffer is always accessible, so asking to be told of a change is an error and not
    // silently ignored.
    EXPECT_THROW(buffer_.Add_pOnAccessibleStateChanged([] {}), std::logic_error);
}

}  // namespace

/*
 * Pins down how JSON text becomes a document tree: which containers yield a document at all, what
 * becomes of nulls and repeated keys, and which number kind is chosen. Failures come in two forms
 * that callers must tell apart: a null result for text that holds no usable document, and an
 * exception for text that is malformed or nested too deeply. The last test also checks that the
 * general JSON entry point uses this mapping.
 */
#include "persistence/JsonMapperLite.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/text/JsonTextMapper.h"

namespace {

using platform::JsonParseError;
using platform::JsonRef;
using platform::JsonType;

// `levels` containers: an object holding arrays nested inside each other, around a 1.
std::string Nested(int levels) {
    // The object is itself one level, so only levels - 1 arrays are added: 3 gives {"a":[[1]]}.
    // The argument must be at least 1, since a negative count would turn into a huge size.
    return "{\"a\":" + std::string(static_cast<std::size_t>(levels - 1), '[') + "1" +
           std::string(static_cast<std::size_t>(levels - 1), ']') + "}";
}

TEST(JsonMapperLiteTest, TheSystemsRulesForEmptyContainersAndNulls) {
    struct Case {
        std::string json;
        std::optional<std::string> expected;  // none: no document
    };
    // An array at the top yields a document once an object inside it has stored a value, and then
    // plain items such as the 2 are kept as well. A null member becomes the string "Null", whereas
    // a null array item is dropped.
    for (const Case& c : std::vector<Case>{
             {"{}", std::nullopt},
             {"[]", std::nullopt},
             {"[1,2]", std::nullopt},  // no object element stored a value
             {"[{}]", std::nullopt},
             {"[{\"a\":1},2]", "[{\"a\":1},2]"},
             {"[[{\"a\":1}]]", "[[{\"a\":1}]]"},
             {"{\"a\":null}", "{\"a\":\"Null\"}"},
             {"{\"a\":[1,null,2]}", "{\"a\":[1,2]}"},
             {"{\"a\":[]}", "{\"a\":[]}"},  // an array in an object counts before it is read
             {"{\"a\":{}}", "{\"a\":{}}"},
             {"{\"a\":1,\"b\":2,\"a\":3}", "{\"a\":3,\"b\":2}"},  // the last value, in place
         }) {
        const JsonRef root = JsonMapperLite::ToObject(c.json);
        if (!c.expected) {
            EXPECT_EQ(root, nullptr) << c.json;
        } else {
            ASSERT_NE(root, nullptr) << c.json;
            EXPECT_EQ(root->ToJson(), *c.expected);
        }
    }
}

TEST(JsonMapperLiteTest, ATopLevelScalarIsRefused) {
    platform::LogCapture log;
    // Each of the four scalars is refused with one logged message and a null result, not with an
    // exception.
    for (const char* scalar : {"5", "\"x\"", "true", "null"})
        EXPECT_EQ(JsonMapperLite::ToObject(scalar), nullptr) << scalar;
    EXPECT_EQ(log.Count("Unexpected Token when reading JSONData"), 4u);
}

TEST(JsonMapperLiteTest, NumbersTakeTheNarrowestKind) {
    // 2147483647 is the largest int, so one more becomes a long, as does one below the smallest
    // int. The largest unsigned 64-bit number exceeds a long and becomes a double. An exponent
    // also makes a double, even though 1e2 is whole.
    const JsonRef root = JsonMapperLite::ToObject(
        R"({"i":2147483647,"l":2147483648,"n":-2147483649,"u":18446744073709551615,)"
        R"("d":1.5,"e":1e2,"s":"x","b":false})");
    ASSERT_NE(root, nullptr);
    const std::vector<std::pair<const char*, JsonType>> kinds{
        {"i", JsonType::Int},    {"l", JsonType::Long},   {"n", JsonType::Long},
        {"u", JsonType::Double}, {"d", JsonType::Double}, {"e", JsonType::Double},
        {"s", JsonType::String}, {"b", JsonType::Boolean}};
    for (const auto& [key, kind] : kinds) EXPECT_EQ(root->Get(key)->GetJsonType(), kind) << key;
    EXPECT_EQ(root->Get("l")->GetLong(), 2147483648LL);
    EXPECT_DOUBLE_EQ(root->Get("u")->GetDouble(), 18446744073709551615.0);
}

TEST(JsonMapperLiteTest, NestingIsLimitedSoHostileTextCannotExhaustTheStack) {
    // The limit is inclusive: MAX_DEPTH levels still parse and one more throws.
    EXPECT_NE(JsonMapperLite::ToObject(Nested(JsonMapperLite::MAX_DEPTH)), nullptr);
    EXPECT_THROW(JsonMapperLite::ToObject(Nested(JsonMapperLite::MAX_DEPTH + 1)), JsonParseError);
    // These brackets are never closed; the call must end in the same exception, without recursing
    // 100,000 levels.
    EXPECT_THROW(JsonMapperLite::ToObject(std::string(100000, '[')), JsonParseError);
}

TEST(JsonMapperLiteTest, BrokenTextThrowsWithTheParsersWordsAndIsTheInstalledMapping) {
    try {
        JsonMapperLite::ToObject("{\"a\":");
        FAIL() << "no failure";
    } catch (const JsonParseError& e) {
        EXPECT_NE(std::string(e.what()).find("parse error"), std::string::npos) << e.what();
    }
    ASSERT_TRUE(platform::JsonTextMapper::IsInstalled());
    // The null turned into "Null" is this mapper's own rule, so seeing it here shows which mapping
    // the general entry point uses.
    EXPECT_EQ(platform::JsonTextMapper::ToObject("{\"a\":null}")->ToJson(), "{\"a\":\"Null\"}");
}

}  // namespace

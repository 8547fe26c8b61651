/*
 * Pins down the JSON helpers: typed reads, parsing, path lookups, writing, merging, copying and
 * removal. The typed reads run from one table, in which small factories bind the switches of a
 * reader and turn its result into text, so that all kinds compare alike. Most other tests parse a
 * short literal, act on the nodes and compare the text, the node identity or the captured log.
 * Static state is shared by the helpers, above all the one writer between BeginJson and EndJson,
 * so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ExtensionsJson.h"
#include "foundation/ExtensionsJsonEdit.h"
#include "foundation/ExtensionsJsonWrite.h"
#include "foundation/StaticResets.h"
#include "persistence/DataPath.h"
#include "platform/core/LogCapture.h"
#include "platform/text/InvariantText.h"

namespace {

namespace E = Extensions;
using platform::JsonData;
using platform::JsonRef;
using platform::JsonType;
using platform::LogType;
using ZarvikEngine::DataPath;

// Resetting both before and after keeps a test that stops halfway, for example with the static
// writer open, from affecting its neighbours. The log capture is a member, so each test starts
// with its own.
class JsonExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { StaticResets::ResetAll(); }
    void TearDown() override { StaticResets::ResetAll(); }
    std::vector<std::string> Errors() const { return log_.Messages(LogType::Error); }
    platform::LogCapture log_;
};

// ---- Typed reads: one table of node kind x switches -> (ok, value) ----

struct ReadCase {
    // Used as the failure message, since the loop otherwise wouldn't show which row failed.
    std::string name;
    JsonRef node;
    std::function<bool(const JsonRef&, std::string&)> read;
    bool ok;
    // Expected value as text; for a failed read it is the text of what the reader left in the
    // output.
    std::string value;
};

// T must be named by the caller, because it appears just in the body and the return value can't
// reveal it; F is deduced from the lambda.
template <typename T, typename F>
std::function<bool(const JsonRef&, std::string&)> Read(F f) {
    return [f](const JsonRef& node, std::string& text) {
        // Starts at zero, so a "0" after a failed read doesn't prove that the reader wrote it. The
        // child value test starts from 9 to show that.
        T value{};
        const bool ok = f(node, value);
        // A missing string must look different from an empty one: the text of a None node is ""
        // while a refused read gives "(none)".
        if constexpr (std::is_same_v<T, std::optional<std::string>>)
            text = value.value_or("(none)");
        else
            text = platform::InvariantText::ToString(value);
        return ok;
    };
}

// All three switches are passed on each call, so the rows depend on the defaults written here and
// not on those of the reader.
auto Int(bool allowDouble = true, bool allowString = false, bool allowBool = false) {
    return Read<int>([=](const JsonRef& n, int& v) {
        return E::TryGetIntValue(n, v, allowDouble, allowString, allowBool);
    });
}
auto Long() {
    return Read<std::int64_t>(
        [](const JsonRef& n, std::int64_t& v) { return E::TryGetLongValue(n, v); });
}
// Doubles are always allowed here, which the 2^64 and -1.0 rows need.
auto ULong(bool allowString = false) {
    return Read<std::uint64_t>([=](const JsonRef& n, std::uint64_t& v) {
        return E::TryGetULongValue(n, v, true, allowString);
    });
}
auto Float(bool allowString = false) {
    return Read<float>(
        [=](const JsonRef& n, float& v) { return E::TryGetFloatValue(n, v, allowString); });
}
auto Double(bool allowString = false) {
    return Read<double>(
        [=](const JsonRef& n, double& v) { return E::TryGetDoubleValue(n, v, allowString); });
}
// The two switches work together for texts: "1" is a number inside a string, so it needs both,
// while " TRUE " needs just the string switch.
auto Bool(bool allowString = false, bool allowInt = false) {
    return Read<bool>(
        [=](const JsonRef& n, bool& v) { return E::TryGetBoolValue(n, v, allowString, allowInt); });
}
auto Text(bool allowNonString = false) {
    return Read<std::optional<std::string>>([=](const JsonRef& n, std::optional<std::string>& v) {
        return E::TryGetStringValue(n, v, allowNonString);
    });
}

// Range edges differ by type. An int refuses 2^31 outright, but a long takes 2^63 and clamps it to
// 9223372036854775807, and an unsigned long does the same with 2^64; a double can't hold either
// maximum exactly. A negative integer node read as unsigned wraps, so -1 gives
// 18446744073709551615, while the double -1.0 is refused.
TEST_F(JsonExtensionsTest, TypedReadsWidenOnlyWithTheirSwitchesAndClampAtTheEdges) {
    const auto d = [](double v) { return JsonData::New(v); };
    // The std::string is built explicitly because a const char* converts to bool ahead of
    // std::string in overload resolution.
    const auto s = [](const char* v) { return JsonData::New(std::string(v)); };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Columns are name, node, reader with its switches, expected success and expected text.
    // Doubles are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. The "5000000000" row shows
    // that numbers in strings aren't limited to 32 bits when read as bool.
    const std::vector<ReadCase> cases{
        {"int of 2.9", d(2.9), Int(), true, "2"},
        {"int of -2.9", d(-2.9), Int(), true, "-2"},
        {"int of 3e9", d(3e9), Int(), false, "0"},
        {"int of 2^31", d(2147483648.0), Int(), false, "0"},
        {"int of -2^31", d(-2147483648.0), Int(), true, "-2147483648"},
        {"int of -2^31-1", d(-2147483649.0), Int(), false, "0"},
        {"int of a double, doubles off", d(2.9), Int(false), false, "0"},
        {"int of Long 5", JsonData::New(std::int64_t{5}), Int(false), true, "5"},
        {"int of Long 2^40", JsonData::New(std::int64_t{1} << 40), Int(), false, "0"},
        {"int of \"12\"", s("12"), Int(), false, "0"},
        {"int of \"12\", texts on", s("12"), Int(true, true), true, "12"},
        {"int of \"x\", texts on", s("x"), Int(true, true), false, "0"},
        {"int of true", JsonData::New(true), Int(), false, "0"},
        {"int of true, bools on", JsonData::New(true), Int(true, false, true), true, "1"},
        {"int of an object", JsonData::NewObject(), Int(true, true, true), false, "0"},
        {"long of 2^63", d(9223372036854775808.0), Long(), true, "9223372036854775807"},
        {"long of -2^63", d(-9223372036854775808.0), Long(), true, "-9223372036854775808"},
        {"long of 1e19", d(1e19), Long(), false, "0"},
        {"ulong of Int -1", JsonData::New(-1), ULong(), true, "18446744073709551615"},
        {"ulong of Long -2", JsonData::New(std::int64_t{-2}), ULong(), true,
         "18446744073709551614"},
        {"ulong of 2^64", d(18446744073709551616.0), ULong(), true, "18446744073709551615"},
        {"ulong of -1.0", d(-1.0), ULong(), false, "0"},
        {"ulong of NaN", d(nan), ULong(), false, "0"},
        {"ulong of \"18446744073709551615\"", s("18446744073709551615"), ULong(true), true,
         "18446744073709551615"},
        {"float of 1.5", d(1.5), Float(), true, "1.5"},
        {"float of NaN", d(nan), Float(), false, "0"},
        {"float of 1e39", d(1e39), Float(), false, "0"},
        {"float of true", JsonData::New(true), Float(true), false, "0"},
        {"double of Int 3", JsonData::New(3), Double(), true, "3"},
        {"double of \"1.5\"", s("1.5"), Double(), false, "0"},
        {"double of \"1.5\", texts on", s("1.5"), Double(true), true, "1.5"},
        {"double of true", JsonData::New(true), Double(true), false, "0"},
        {"bool of \"1\"", s("1"), Bool(), false, "False"},
        {"bool of \"1\", texts on", s("1"), Bool(true), false, "False"},
        {"bool of \"1\", ints on", s("1"), Bool(false, true), false, "False"},
        {"bool of \"1\", both", s("1"), Bool(true, true), true, "True"},
        {"bool of \"5000000000\", both", s("5000000000"), Bool(true, true), true, "True"},
        {"bool of \" TRUE \", texts on", s(" TRUE "), Bool(true), true, "True"},
        {"bool of Int 2", JsonData::New(2), Bool(), false, "False"},
        {"bool of Int 2, ints on", JsonData::New(2), Bool(false, true), true, "True"},
        {"bool of a double", d(1.0), Bool(true, true), false, "False"},
        {"text of Int 5", JsonData::New(5), Text(), false, "(none)"},
        {"text of Int 5, any kind", JsonData::New(5), Text(true), true, "5"},
        {"text of true, any kind", JsonData::New(true), Text(true), true, "True"},
        {"text of an object, any kind", JsonData::NewObject(), Text(true), true, "{}"},
        {"text of None, any kind", JsonData::New(), Text(true), true, ""},
    };
    for (const ReadCase& c : cases) {
        std::string value;
        EXPECT_EQ(c.read(c.node, value), c.ok) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    std::string unused;
    // A null node is a caller's error and throws, unlike a node of the wrong kind, which returns
    // false.
    EXPECT_THROW(Int()(nullptr, unused), std::invalid_argument);
}

TEST_F(JsonExtensionsTest, DefaultedReadsNeedTheExactKind) {
    const JsonRef data = E::LoadJson(R"({"i":3,"d":2.5,"s":"x","b":true})");
    ASSERT_NE(data, nullptr);
    // The node holds an Int, so the defaulted read falls back to -1. The value read below accepts
    // the same node and widens it to 3.0.
    EXPECT_EQ(E::TryGetDouble(data, "i", -1.0), -1.0);
    double viaNode = 0;
    EXPECT_TRUE(E::TryGetDoubleValue(E::TryGet(data, "i"), viaNode));
    EXPECT_EQ(viaNode, 3.0);
    EXPECT_EQ(E::TryGetDouble(data, "d"), 2.5);
    // No cutting to 2 either: a Double node isn't an Int, so the default 7 comes back.
    EXPECT_EQ(E::TryGetInt(data, "d", 7), 7);
    EXPECT_EQ(E::TryGetString(data, "s"), "x");
    EXPECT_EQ(E::TryGetString(data, "missing", "def"), "def");
    EXPECT_TRUE(E::TryGetBool(data, "b"));

    int child = 0;
    EXPECT_TRUE(E::TryGetIntChildValue(data, "i", child));
    EXPECT_EQ(child, 3);
    // A value other than zero shows that a failed read overwrites the output with 0.
    child = 9;
    EXPECT_FALSE(E::TryGetIntChildValue(data, "missing", child));
    EXPECT_EQ(child, 0);
    // The parent is an Int and has no children, which counts as a plain miss.
    EXPECT_FALSE(E::TryGetIntChildValue(JsonData::New(1), "i", child));
}

// ---- Parsing, lookups and paths ----

TEST_F(JsonExtensionsTest, LoadJsonGivesNoneForEmptyOrBrokenText) {
    EXPECT_EQ(E::LoadJson(""), nullptr);
    // Empty text is a quiet miss; broken text below gives null too, but logs an error.
    EXPECT_TRUE(log_.Lines().empty());
    EXPECT_EQ(E::LoadJson("{"), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    // rfind with position 0 is a prefix test. The rest of the message comes from the exception and
    // is left unchecked.
    EXPECT_EQ(Errors()[0].rfind("[JsonExtensions] LoadJson: Exception:\n", 0), 0u) << Errors()[0];
}

TEST_F(JsonExtensionsTest, NestingOf512ContainersParsesAnd513DoNot) {
    const auto nested = [](int levels) {
        return std::string(static_cast<std::size_t>(levels), '[') + "{\"a\":1}" +
               std::string(static_cast<std::size_t>(levels), ']');
    };
    EXPECT_NE(E::LoadJson(nested(511)), nullptr);  // 511 arrays and the object
    EXPECT_TRUE(log_.Lines().empty());
    // Arrays and objects count towards the same limit, so 512 arrays around the object make 513
    // levels.
    EXPECT_EQ(E::LoadJson(nested(512)), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].rfind("[JsonExtensions] LoadJson: Exception:\n", 0), 0u);
}

TEST_F(JsonExtensionsTest, LookupsInNodesOfTheWrongShapeGiveNoneWithAnError) {
    const JsonRef data = E::LoadJson(R"({"a":{"b":{"c":5}},"list":[{"id":1},{"id":2}]})");
    ASSERT_NE(data, nullptr);
    // Dots and slashes separate steps alike and lead to the same node.
    EXPECT_EQ(E::JsonAtPath(data, "a.b"), E::JsonAtPath(data, "a/b"));
    EXPECT_EQ(E::JsonAtPath(data, "a.b.c")->GetInt(), 5);
    EXPECT_EQ(E::JsonAtPath(data, "x.b"), nullptr);
    // The last argument is the index of the first step to use, so "skip" is passed over and the
    // walk starts at "a".
    EXPECT_EQ(E::JsonAtPath(data, std::vector<std::string>{"skip", "a", "b"}, 1),
              E::TryGet(E::TryGet(data, "a"), "b"));
    EXPECT_EQ(E::TryGet(data, "a", JsonType::Array), nullptr);
    // A missing key or an unwanted kind is an ordinary answer and logs nothing. Errors start when
    // a key is looked up in something that can't hold keys.
    EXPECT_TRUE(log_.Lines().empty());

    EXPECT_EQ(E::TryGet(E::TryGet(data, "list"), "id"), nullptr);
    // The walk reaches the Int 5 at "c" and then asks it for "d", which is the second logged
    // error.
    EXPECT_EQ(E::JsonAtPath(data, "a.b.c.d"), nullptr);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[JsonExtensions] TryGet: Current data is not object: Array",
                            "[JsonExtensions] TryGet: Current data is not object: Int"}));

    // A None node becomes an object when a key is looked up in it.
    const JsonRef none = JsonData::New();
    EXPECT_EQ(E::TryGet(none, "k"), nullptr);
    EXPECT_EQ(none->GetJsonType(), JsonType::Object);
}

TEST_F(JsonExtensionsTest, DataPathWalksCheckKindsAndIndices) {
    const JsonRef data = E::LoadJson(R"({"list":[{"id":1},{"id":2}],"n":3})");
    EXPECT_EQ(E::TryGet(data, DataPath("list[1].id"))->GetInt(), 2);
    EXPECT_EQ(E::TryGet(data, DataPath("list[1].id"), JsonType::String), nullptr);
    EXPECT_TRUE(log_.Lines().empty());
    // The walk stops at the bad index, so "id" is not looked up and a single error is logged.
    EXPECT_EQ(E::TryGet(data, DataPath("list[2].id")), nullptr);
    EXPECT_EQ(E::TryGet(data, DataPath("list[-1]")), nullptr);
    EXPECT_EQ(E::TryGet(data, DataPath("n[0]")), nullptr);
    EXPECT_EQ(E::TryGet(data, DataPath("list.id")), nullptr);
    // One error per failed walk, in call order. The message names the kind actually found, or the
    // index that was asked for.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[JsonExtensions] TryGet: Index out of range: 2",
                            "[JsonExtensions] TryGet: Index out of range: -1",
                            "[JsonExtensions] TryGet: Current data is not array: Int",
                            "[JsonExtensions] TryGet: Current data is not object: Array"}));
}

TEST_F(JsonExtensionsTest, ToDebugPrintsKindNamesRightAligned) {
    // Kind names are padded on the left to 14 characters, whatever their depth, and keys aren't
    // printed. Passing nullopt as the second argument drops the leading ":" line.
    EXPECT_EQ(E::ToDebug(E::LoadJson(R"({"a":1})")), ":\n        Object\n           Int\n");
    EXPECT_EQ(E::ToDebug(E::LoadJson(R"({"a":[true]})"), std::nullopt),
              "        Object\n         Array\n       Boolean\n");
}

// ---- Writing ----

TEST_F(JsonExtensionsTest, TheStaticWriterBuildsOneTextAtATime) {
    platform::JsonWriter* writer = E::BeginJson();
    ASSERT_NE(writer, nullptr);
    // A second begin returns null and logs, but leaves the open text alone: the writes below still
    // go to the first writer.
    EXPECT_EQ(E::BeginJson(), nullptr);
    // A boxed float comes out as a quoted string, "1.5", while a boxed double is a bare number,
    // 2.0.
    E::WriteValue(*writer, "f", platform::Boxed::Of(1.5f));
    E::WriteValue(*writer, "d", platform::Boxed::Of(2.0));
    E::WriteValue(*writer, "u", std::uint64_t{18446744073709551615u});
    E::WriteValue(*writer, "t", "x\"y");
    E::WriteValue(*writer, "big", 1e20);
    E::WriteArray(*writer, "a", platform::Array<int>{1, 2});
    E::WriteList(*writer, "l", std::vector<bool>{true, false});
    EXPECT_EQ(
        E::EndJson(),
        R"({"f":"1.5","d":2.0,"u":18446744073709551615,"t":"x\"y","big":1E+20,"a":[1,2],"l":[true,false]})");
    // The first end closed the text, so there is nothing left to return.
    EXPECT_EQ(E::EndJson(), std::nullopt);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"BeginJson: need to EndJson() first!",
                                                  "EndJson: need to BeginJson() first!"}));
    // BeginJson runs inside the expression and succeeds because the writer is idle again. The
    // throw leaves it open, so the EndJson after it is needed.
    EXPECT_THROW(E::WriteValue(*E::BeginJson(), "none", platform::Boxed()), std::invalid_argument);
    E::EndJson();
}

TEST_F(JsonExtensionsTest, SafeToJsonReportsBadNodesAndLeavesTheWriterIdle) {
    const JsonRef array = E::LoadJson(R"({"a":[1,2]})")->Get("a");
    // A null reference, unlike a None node, isn't a node at all, and the writer must report it
    // instead of following it.
    array->Add(nullptr);
    std::vector<std::string> messages;
    const E::DJsonMessage collect([&](const std::string& m) { messages.push_back(m); });
    EXPECT_EQ(E::SafeToJson(array, collect), "");
    // The inner cause comes first, then the summary of the whole write.
    EXPECT_EQ(messages, (std::vector<std::string>{"Null array element", "Failed to write json"}));
    // Getting a writer shows that the failed call released it. This one is left open on purpose,
    // so the next SafeToJson finds it taken and reports that it can't write.
    EXPECT_NE(E::BeginJson(), nullptr);

    messages.clear();
    EXPECT_EQ(E::SafeToJson(E::LoadJson(R"({"b":true})"), collect), "");
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot write json"});
    // Once the writer is free, the same kind of call succeeds, and 1.0 keeps its decimal point.
    E::EndJson();
    EXPECT_EQ(E::SafeToJson(E::LoadJson(R"({"b":[1.0,"x"]})"), collect), R"({"b":[1.0,"x"]})");
}

TEST_F(JsonExtensionsTest, AHandlerThatAnswersTrueLetsTheOuterContainersGoOn) {
    const JsonRef root = JsonData::NewObject();
    // The failure at "bad" abandons the rest of this object, so "ok" is not written even though
    // the handler answers true.
    root->Set("bad", nullptr);
    root->Set("ok", JsonData::New(1));
    const JsonRef outer = JsonData::NewArray();
    outer->Add(root);
    outer->Add(JsonData::New());
    outer->Add(JsonData::New(2));
    std::vector<std::string> reported;
    platform::JsonWriter writer;
    // Validation is off because the result is not well-formed: a bare 2 follows an open brace with
    // no key.
    writer.Validate(false);
    // The return value is true despite two reported errors, since the handler answered true to
    // both.
    EXPECT_TRUE(E::WriteJsonData(
        writer, outer, E::DJsonWriteErrorHandler([&](const JsonRef&, const std::string& m) {
            reported.push_back(m);
            return true;
        })));
    EXPECT_EQ(reported,
              (std::vector<std::string>{"Null or invalid object value", "Invalid JsonData"}));
    // The object stays open: its level takes the 2 and the array end closes it.
    EXPECT_EQ(writer.ToString(), "[{2]");
}

TEST_F(JsonExtensionsTest, PrettyPrintIndentsEachEntry) {
    // Each level adds four spaces, and the empty object stays on one line.
    EXPECT_EQ(
        E::PrettyPrint(E::LoadJson(R"({"a":[1,{"b":"c"}],"e":{}})")),
        "{\n    \"a\": [\n        1,\n        {\n            \"b\": \"c\"\n        }\n    ],\n"
        "    \"e\": {}\n}");
}

// ---- Copying, merging and editing ----

TEST_F(JsonExtensionsTest, MergeGoesKeyByKeyInObjectsAndBWinsEverythingElse) {
    const JsonRef a = E::LoadJson(R"({"a":{"x":1,"y":2},"b":[1]})");
    const JsonRef b = E::LoadJson(R"({"a":{"y":3},"b":[2,3],"c":true})");
    const JsonRef merged = E::MergeJsonObjects(a, b);
    // Objects merge by key, so "x" survives next to the new "y". Arrays don't: [2,3] replaces [1]
    // instead of being appended or merged by index.
    EXPECT_EQ(merged->ToJson(), R"({"a":{"x":1,"y":3},"b":[2,3],"c":true})");
    // Neither input changes.
    EXPECT_EQ(a->ToJson(), R"({"a":{"x":1,"y":2},"b":[1]})");
    EXPECT_EQ(b->ToJson(), R"({"a":{"y":3},"b":[2,3],"c":true})");
    EXPECT_NE(merged->Get("b"), b->Get("b"));  // copied, not shared
    // If the first value isn't an object it contributes nothing, and the result is the content of
    // the second.
    EXPECT_EQ(E::MergeJsonObjects(JsonData::New(1), b)->ToJson(), b->ToJson());
    // With no object on either side the result is an empty object, not null.
    EXPECT_EQ(E::MergeJsonObjects(nullptr, JsonData::NewArray())->ToJson(), "{}");
    EXPECT_FALSE(E::MergeJsonObjectChildren(a, JsonData::NewArray()));
}

TEST_F(JsonExtensionsTest, DeepCopiesEditsAndSearches) {
    const JsonRef data =
        E::LoadJson(R"({"list":[{"id":1,"n":"one"},{"id":"2"},{"id":3.0},{"id":true}],"k":[1]})");
    const JsonRef copy = E::DeepCopyJson(data);
    EXPECT_EQ(copy->ToJson(), data->ToJson());
    EXPECT_NE(copy->Get("list"), data->Get("list"));

    const JsonRef list = data->Get("list");
    // An integer search also matches the text "2" and, below, the double 3.0.
    EXPECT_EQ(E::FindObjectArrayElement(list, "id", 2), list->At(1));
    EXPECT_EQ(E::FindObjectArrayElement(list, "id", 3), list->At(2));
    EXPECT_EQ(E::FindObjectArrayElement(list, "id", 1), list->At(0));
    EXPECT_EQ(E::FindObjectArrayElement(list, "n", "one"), list->At(0));
    EXPECT_EQ(E::FindObjectArrayElement(list, "id", "2"), list->At(1));
    // An empty matcher finds nothing instead of failing on the call.
    EXPECT_EQ(E::FindObjectArrayElement(list, "id", E::DJsonMatch()), nullptr);
    // The matcher accepts everything, so null here comes from the node being an object and not an
    // array.
    EXPECT_EQ(E::FindArrayElement(data, E::DJsonMatch([](const JsonRef&) { return true; })),
              nullptr);

    // Removal compares identity, not content.
    const JsonRef k = data->Get("k");
    // This node has the same content, [1], but belongs to another document, so "k" stays.
    E::TryRemove(data, E::LoadJson(R"({"k":[1]})")->Get("k"));
    EXPECT_TRUE(data->ContainsKey("k"));
    E::TryRemove(data, k);
    EXPECT_FALSE(data->ContainsKey("k"));
    E::TryRemove(list, list->At(3));
    EXPECT_EQ(list->Count(), 3u);
    E::TryRemove(data, "list");
    EXPECT_EQ(data->ToJson(), "{}");

    const JsonRef target = JsonData::NewObject();
    // The copy was made before the removals, so it still holds both entries, and they are added as
    // the same nodes, not as copies. Editing one side therefore shows on the other.
    E::AddChildren(target, copy);
    EXPECT_EQ(target->Get("list"), copy->Get("list"));  // shared
    std::vector<std::string> keys;
    E::Enumerate(target, E::DJsonPropertyAction(
                             [&](const std::string& key, const JsonRef&) { keys.push_back(key); }));
    // Keys come in the order of insertion.
    EXPECT_EQ(keys, (std::vector<std::string>{"list", "k"}));
}

}  // namespace

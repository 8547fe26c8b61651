#include "persistence/SimpleDataSerializer.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/text/InvariantText.h"

using Property = SimpleDataSerializer::SerializableProperty;
using Text = std::optional<std::string>;

namespace {

const std::string kNot = "\xC2\xAC";  // U+00AC

// What a DeserializePairs call reported.
struct Read {
    std::vector<int> counts;
    std::vector<std::tuple<int, std::string, Text>> pairs;
};

Read ReadPairs(const SimpleDataSerializer& serializer, std::string_view text) {
    Read read;
    serializer.DeserializePairs(
        text, [&](int n) { read.counts.push_back(n); },
        [&](int i, const std::string& key, const Text& value) {
            read.pairs.emplace_back(i, key, value);
        });
    return read;
}

// Three properties; a property without a value writes none.
struct Hero : SimpleDataSerializer::ISerializable {
    std::string name;
    Text title;
    int level = 0;

    std::vector<Property> GetKeySerializableProperties() override {
        return {
            Property(
                "name", [this]() -> Text { return name; },
                [this](const Text& v) { name = v.value_or("<none>"); }),
            Property(
                "title", [this]() -> Text { return title; }, [this](const Text& v) { title = v; }),
            Property(
                "level", [this]() -> Text { return platform::InvariantText::ToString(level); },
                [this](const Text& v) { level = platform::InvariantText::ParseInt(*v); }),
        };
    }
};

Hero MakeHero(std::string name, Text title, int level) {
    Hero hero;
    hero.name = std::move(name);
    hero.title = std::move(title);
    hero.level = level;
    return hero;
}

}  // namespace

TEST(SimpleDataSerializer, ConstructorsSetSeparatorsAndNullText) {
    EXPECT_EQ(SimpleDataSerializer::DEFAULT_RECORD_SEPARATOR, u'#');
    EXPECT_EQ(SimpleDataSerializer::DEFAULT_PAIR_SEPARATOR, u';');
    EXPECT_EQ(SimpleDataSerializer::DEFAULT_KEY_VALUE_SEPARATOR, u'=');
    EXPECT_EQ(SimpleDataSerializer::DEFAULT_LIST_SEPARATOR, char16_t{172});
    EXPECT_EQ(SimpleDataSerializer::INVALID_SEPARATOR, char16_t{0});
    EXPECT_EQ(SimpleDataSerializer::LOG_TAG, "[SimpleDataSerializer] ");

    struct Case {
        SimpleDataSerializer serializer;
        char16_t record, pair, keyValue;
        Text nullValue;
    };
    const std::vector<Case> cases = {
        {SimpleDataSerializer(), u'#', u';', u'=', std::nullopt},
        {SimpleDataSerializer(std::string("null")), u'#', u';', u'=', "null"},
        {SimpleDataSerializer(u'&', u'=', "null"), u'\0', u'&', u'=', "null"},
        {SimpleDataSerializer(u'|', u',', u':', std::nullopt), u'|', u',', u':', std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.serializer._recordSeparator(), c.record);
        EXPECT_EQ(c.serializer._pairSeparator(), c.pair);
        EXPECT_EQ(c.serializer._keyValueSeparator(), c.keyValue);
        EXPECT_EQ(c.serializer._nullValue(), c.nullValue);
    }
}

TEST(SimpleDataSerializer, PairsSkipAbsentKeysAndValuesWithoutNullText) {
    const std::vector<Text> keys = {"0", "1", "2", std::nullopt};
    const std::vector<Text> values = {"x", std::nullopt, "z", "never"};
    std::vector<int> valuesAsked;
    const auto getKey = [&](int i) { return keys[i]; };
    const auto getValue = [&](int i) {
        valuesAsked.push_back(i);
        return values[i];
    };

    EXPECT_EQ(SimpleDataSerializer().SerializePairs(4, getKey, getValue), "0=x;2=z");
    EXPECT_EQ(valuesAsked, (std::vector<int>{0, 1, 2})) << "no value is asked for an absent key";

    const SimpleDataSerializer withNull(std::string("null"));
    const std::string text = withNull.SerializePairs(4, getKey, getValue);
    EXPECT_EQ(text, "0=x;1=null;2=z");
    const Read read = ReadPairs(withNull, text);
    EXPECT_EQ(read.counts, std::vector<int>{3});
    ASSERT_EQ(read.pairs.size(), 3u);
    EXPECT_EQ(read.pairs[1], std::make_tuple(1, std::string("1"), Text()));

    EXPECT_EQ(SimpleDataSerializer().SerializePairs(4, nullptr, getValue), "");
    EXPECT_EQ(SimpleDataSerializer().SerializePairs(0, getKey, getValue), "");

    std::string sb = "kept:";
    SimpleDataSerializer::SerializePairs(2, getKey, getValue, u'&', u':', std::nullopt, sb);
    EXPECT_EQ(sb, "kept:0:x") << "the static form appends";
    sb.clear();
    SimpleDataSerializer::SerializeKeyValue("k", std::nullopt, u'=', std::nullopt, sb);
    EXPECT_EQ(sb, "k=");
}

TEST(SimpleDataSerializer, ReadingSplitsAtEverySeparatorAndDropsMalformedPairs) {
    struct Case {
        const char* text;
        std::vector<int> counts;
        std::vector<std::tuple<int, std::string, Text>> pairs;
        std::vector<std::string> errors;
    };
    const std::string failed =
        "[SimpleDataSerializer] DeserializeKeyValue: Failed to split key-value: ";
    const std::vector<Case> cases = {
        {"", {0}, {}, {}},
        {"a=1;b=2", {2}, {{0, "a", "1"}, {1, "b", "2"}}, {}},
        {"k=", {1}, {{0, "k", ""}}, {}},
        {"=v", {1}, {{0, "", "v"}}, {}},
        {"a=1;;b=2", {3}, {{0, "a", "1"}, {2, "b", "2"}}, {}},
        {"a=1;", {2}, {{0, "a", "1"}}, {}},
        {";", {2}, {}, {}},
        {"a=b=c;d=4", {2}, {{1, "d", "4"}}, {failed + "a=b=c, sep=="}},
        {"abc;=", {2}, {{1, "", ""}}, {failed + "abc, sep=="}},
        {"k=null", {1}, {{0, "k", "null"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::LogCapture log;
        const Read read = ReadPairs(SimpleDataSerializer(), c.text);
        EXPECT_EQ(read.counts, c.counts);
        EXPECT_EQ(read.pairs, c.pairs);
        EXPECT_EQ(log.WarningsAndErrors(), c.errors);
    }

    // The null text reads as an absent value only with a serializer that has one.
    const Read read = ReadPairs(SimpleDataSerializer(std::string("null")), "k=null;n=nul");
    EXPECT_EQ(read.pairs, (std::vector<std::tuple<int, std::string, Text>>{{0, "k", std::nullopt},
                                                                           {1, "n", "nul"}}));

    // Without a count callback the pairs still arrive.
    std::vector<std::string> keys;
    SimpleDataSerializer().DeserializePairs(
        "a=1;b=2", nullptr, [&](int, const std::string& key, const Text&) { keys.push_back(key); });
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
}

TEST(SimpleDataSerializer, StaticKeyValueReadingNeedsExactlyTwoParts) {
    platform::LogCapture log;
    std::vector<std::pair<std::string, Text>> got;
    const SimpleDataSerializer::SetKeyValueFunc set = [&](const std::string& k, const Text& v) {
        got.emplace_back(k, v);
    };
    SimpleDataSerializer::DeserializeKeyValue("key:-", set, u':', std::string("-"));
    SimpleDataSerializer::DeserializeKeyValue("", set, u':', std::nullopt);
    SimpleDataSerializer::DeserializeKeyValue("a:b:c", set, u':', std::nullopt);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, Text>>{{"key", std::nullopt}}));
    EXPECT_EQ(log.WarningsAndErrors(),
              std::vector<std::string>{"[SimpleDataSerializer] DeserializeKeyValue: Failed to "
                                       "split key-value: a:b:c, sep=:"});
}

TEST(SimpleDataSerializer, RecordsKeepEmptyRecordsInPlace) {
    const std::vector<std::vector<std::pair<std::string, Text>>> records = {
        {{"a", "1"}, {"b", "2"}}, {}, {{"c", "3"}, {"d", std::nullopt}}};
    const SimpleDataSerializer serializer;
    const std::string text = serializer.SerializeRecords(
        3, [&](int r) { return static_cast<int>(records[r].size()); },
        [&](int r, int i) -> Text { return records[r][i].first; },
        [&](int r, int i) { return records[r][i].second; });
    EXPECT_EQ(text, "a=1;b=2##c=3");

    std::vector<int> recordCounts;
    std::vector<std::pair<int, int>> pairCounts;
    std::vector<std::tuple<int, int, std::string, Text>> pairs;
    serializer.DeserializeRecords(
        text, [&](int n) { recordCounts.push_back(n); },
        [&](int r, int n) { pairCounts.emplace_back(r, n); },
        [&](int r, int i, const std::string& k, const Text& v) { pairs.emplace_back(r, i, k, v); });
    EXPECT_EQ(recordCounts, std::vector<int>{3});
    EXPECT_EQ(pairCounts, (std::vector<std::pair<int, int>>{{0, 2}, {1, 0}, {2, 1}}));
    EXPECT_EQ(pairs, (std::vector<std::tuple<int, int, std::string, Text>>{
                         {0, 0, "a", "1"}, {0, 1, "b", "2"}, {2, 0, "c", "3"}}));

    recordCounts.clear();
    serializer.DeserializeRecords(
        "", [&](int n) { recordCounts.push_back(n); }, nullptr, nullptr);
    EXPECT_EQ(recordCounts, std::vector<int>{0});

    std::string sb = "stale";
    SimpleDataSerializer::SerializeRecords(
        1, nullptr, [](int, int) -> Text { return "k"; }, [](int, int) -> Text { return "v"; },
        u'#', u';', u'=', std::nullopt, sb);
    EXPECT_EQ(sb, "") << "the builder is emptied even when nothing can be written";
}

// Separators are characters, not bytes: U+00AC must not match inside another character.
TEST(SimpleDataSerializer, NonAsciiSeparatorsMatchWholeCharacters) {
    const SimpleDataSerializer serializer(u'\u00AC', u'\u00E9', std::nullopt);
    const std::vector<std::string> keys = {"x\xCC\xAC", "\xE6\x97\xA5"};  // U+032C ends in AC
    const std::vector<std::string> values = {"\xC3\xA9t\xC3\xA9", "v"};   // values hold U+00E9
    const std::string text = serializer.SerializePairs(
        2, [&](int i) { return keys[i]; },
        [&](int i) { return i == 0 ? std::string("1") : values[1]; });
    EXPECT_EQ(text,
              "x\xCC\xAC\xC3\xA9"
              "1" +
                  kNot + "\xE6\x97\xA5\xC3\xA9v");
    const Read read = ReadPairs(serializer, text);
    EXPECT_EQ(read.counts, std::vector<int>{2});
    EXPECT_EQ(read.pairs, (std::vector<std::tuple<int, std::string, Text>>{{0, keys[0], "1"},
                                                                           {1, keys[1], "v"}}));

    platform::LogCapture log;
    ReadPairs(serializer, "a\xC3\xA9\xC3\xA9");  // two key/value separators
    EXPECT_EQ(log.WarningsAndErrors(),
              std::vector<std::string>{"[SimpleDataSerializer] DeserializeKeyValue: Failed to "
                                       "split key-value: a\xC3\xA9\xC3\xA9, sep=\xC3\xA9"});
}

TEST(SimpleDataSerializer, PropertiesApplyByPosition) {
    Hero hero = MakeHero("Bo", "Sir", 3);
    EXPECT_EQ(SimpleDataSerializer::Serialize(hero), "name=Bo;title=Sir;level=3");
    const Hero back = SimpleDataSerializer::Deserialize<Hero>("name=Bo;title=Sir;level=3");
    EXPECT_EQ(back.name, "Bo");
    EXPECT_EQ(back.title, "Sir");
    EXPECT_EQ(back.level, 3);

    // Without a null text a property with no value leaves no pair, and the next value moves
    // up a place: the documented price of reading by position.
    Hero untitled = MakeHero("Al", std::nullopt, 7);
    const std::string text = SimpleDataSerializer::Serialize(untitled);
    EXPECT_EQ(text, "name=Al;level=7");
    const Hero shifted = SimpleDataSerializer::Deserialize<Hero>(text);
    EXPECT_EQ(shifted.title, "7");
    EXPECT_EQ(shifted.level, 0);

    // With a null text the places hold.
    const SimpleDataSerializer withNull(std::string("null"));
    const std::string kept = withNull.SerializeProperties(untitled.GetKeySerializableProperties());
    EXPECT_EQ(kept, "name=Al;title=null;level=7");
    Hero read = MakeHero("", "old", 0);
    withNull.DeserializeProperties(read.GetKeySerializableProperties(), kept);
    EXPECT_EQ(read.title, std::nullopt);
    EXPECT_EQ(read.level, 7);

    // Separators given per call.
    EXPECT_EQ(
        SimpleDataSerializer().SerializeProperties(hero.GetKeySerializableProperties(), u'&', u':'),
        "name:Bo&title:Sir&level:3");
}

TEST(SimpleDataSerializer, AThrowingPropertyIsLoggedAndTheRestStillApply) {
    platform::LogCapture log;
    Hero hero;
    SimpleDataSerializer().DeserializeProperties(hero.GetKeySerializableProperties(),
                                                 "name=Bo;title=Sir;level=high");
    EXPECT_EQ(hero.name, "Bo");
    EXPECT_EQ(hero.title, "Sir");
    std::string what;
    try {
        platform::InvariantText::ParseInt("high");
    } catch (const std::exception& e) {
        what = e.what();
    }
    EXPECT_EQ(log.WarningsAndErrors(),
              (std::vector<std::string>{
                  "[SimpleDataSerializer]  An exception was thrown in "
                  "SerializableProperty._deserialize(): key = \"level\", serialized value = "
                  "\"high\". The exception was:",
                  "[SimpleDataSerializer]  " + what}));

    // The failure of one pair does not stop the later ones.
    log.Clear();
    std::vector<std::string> applied;
    const std::vector<Property> properties = {
        Property("a", nullptr, [](const Text&) { throw std::runtime_error("boom"); }),
        Property("b", nullptr, [&](const Text& v) { applied.push_back(*v); }),
    };
    SimpleDataSerializer().DeserializeProperties(properties, "a=1;b=2");
    EXPECT_EQ(applied, std::vector<std::string>{"2"});
    EXPECT_EQ(log.Count("The exception was:"), 1u);
    EXPECT_TRUE(log.Contains("[SimpleDataSerializer]  boom"));
}

// More pairs than properties: the extra pairs have nowhere to go and must not be read past
// the end of the list.
TEST(SimpleDataSerializer, ExtraPairsAreReportedAndIgnored) {
    platform::LogCapture log;
    Hero hero;
    SimpleDataSerializer().DeserializeProperties(hero.GetKeySerializableProperties(),
                                                 "name=Bo;title=Sir;level=3;mood=ok;;x=1");
    EXPECT_EQ(hero.name, "Bo");
    EXPECT_EQ(hero.level, 3);
    EXPECT_EQ(log.WarningsAndErrors(),
              (std::vector<std::string>{
                  "[SimpleDataSerializer] DeserializeProperties: No property at index 3 for key: "
                  "mood",
                  "[SimpleDataSerializer] DeserializeProperties: No property at index 5 for key: "
                  "x"}));
}

TEST(SimpleDataSerializer, ListsJoinObjectsWithTheNotSign) {
    std::vector<Hero> heroes = {MakeHero("Bo", "Sir", 3), MakeHero("Cy", "Dr", 4)};
    const std::string text = SimpleDataSerializer::SerializeList(heroes);
    EXPECT_EQ(text, "name=Bo;title=Sir;level=3" + kNot + "name=Cy;title=Dr;level=4");

    const std::vector<Hero> back = SimpleDataSerializer::DeserializeList<Hero>(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].name, "Bo");
    EXPECT_EQ(back[1].name, "Cy");
    EXPECT_EQ(back[1].level, 4);

    EXPECT_TRUE(SimpleDataSerializer::DeserializeList<Hero>("").empty());
    const std::vector<Hero> one = SimpleDataSerializer::DeserializeList<Hero>("name=Ed");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].name, "Ed");
    EXPECT_EQ(SimpleDataSerializer::DeserializeList<Hero>(kNot + "name=Ed").size(), 2u);

    const std::string custom = SimpleDataSerializer::SerializeList(heroes, u'&', u':', u'|');
    EXPECT_EQ(custom, "name:Bo&title:Sir&level:3|name:Cy&title:Dr&level:4");
    const std::vector<Hero> customBack =
        SimpleDataSerializer::DeserializeList<Hero>(custom, u'&', u':', u'|');
    ASSERT_EQ(customBack.size(), 2u);
    EXPECT_EQ(customBack[1].title, "Dr");
}

// A key-list callback may serialize again with the same serializer while it runs.
TEST(SimpleDataSerializer, ASerializerCanBeUsedFromItsOwnCallbacks) {
    const SimpleDataSerializer serializer(u';', u':', std::string("null"));
    const std::string text = serializer.SerializePairs(
        2, [](int i) { return std::string(1, static_cast<char>('a' + i)); },
        [&](int i) {
            return serializer.SerializePairs(
                1, [](int) { return std::string("in"); }, [i](int) { return std::to_string(i); });
        });
    EXPECT_EQ(text, "a:in:0;b:in:1");
}

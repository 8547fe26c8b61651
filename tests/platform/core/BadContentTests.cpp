/*
 * Feeds malformed and extreme JSON content to the scene and resource loaders and checks the
 * outcome down to the exact log line. A table of cases drives one parameterized test: it writes
 * the files of a case, loads one scene or resource, compares the result and the single warning or
 * error, then loads a good scene to show that the engine still runs. The plain tests after it
 * cover fields kept on refusal, numbers and nesting right at their limits, a load that throws and
 * a name holding a NUL. String builders make the nested texts, and the registered probe types give
 * the loader fields of several kinds to fill.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/VectorInt.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Stored in eight bits, so 300 in the EnumFieldTooLarge case does not fit at all; cut to a byte it
// would become 44.
enum class Shade : std::int8_t { Dark = 0, Light = 1 };

class Probe : public Behaviour {
public:
    // The tests compare against these starting values to see that a refused value changed nothing.
    // None of them is zero or empty, so a field that was reset would also show.
    int count = 7;
    Shade shade = Shade::Light;
    Vector3Int cell{1, 2, 3};
    std::vector<int> values{5};
    Ref<Probe> peer;
    Ref<GameObject> prefab;
};

// The field names here are the keys of "fields" in the JSON, and they come back in the expected
// log lines, as in "field 'count' of Probe". Renaming one means changing both.
VEMLAK_REGISTER_TYPE(Probe, "Probe", "Tests.Probe") {
    type.Field("count", &Probe::count)
        .Field("shade", &Probe::shade)
        .Field("cell", &Probe::cell)
        .Field("values", &Probe::values)
        .Field("peer", &Probe::peer)
        .Field("prefab", &Probe::prefab);
}

class ProbeData : public DataAsset {
public:
    int count = 7;
    // Lets a data asset name another resource, itself included, which is how the D -> D cycle is
    // made.
    Ref<Object> link;
};

VEMLAK_REGISTER_TYPE(ProbeData, "ProbeData", "Tests.ProbeData") {
    type.Field("count", &ProbeData::count).Field("link", &ProbeData::link);
}

// Throws while its first load finishes.
class Touchy : public DataAsset {
public:
    // Static because the loader creates the object, so a test has no instance to set up before the
    // load.
    static inline bool s_throw = true;
    void OnAfterDeserialize() override {
        // The flag is cleared before the throw, so the next load of the same type goes through
        // without any reset by the test.
        if (std::exchange(s_throw, false)) throw std::runtime_error("touchy");
    }
};

// There are no fields to describe, but the type must be registered for "type": "Touchy" to name
// it.
VEMLAK_REGISTER_TYPE(Touchy, "Touchy", "Tests.Touchy") {}

// Gives an empty string when `times` is zero or less.
std::string Repeat(std::string_view part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// A field value inside `lists` nested lists.
std::string NestedLists(int lists) {
    // NestedLists(2) gives [[1]], and NestedLists(0) gives a bare 1.
    return Repeat("[", lists) + "1" + Repeat("]", lists);
}

// An object with `levels` levels of "children" (the root is the first level).
std::string NestedChildren(int levels) {
    std::string text;
    // The last level has no "children", so there is one closing pair fewer than there are levels.
    // With levels = 2 the text opens one list, puts a plain {"name": "n"} in it and closes it
    // once.
    for (int i = 0; i < levels; ++i)
        text += i + 1 < levels ? R"({"name": "n", "children": [)" : R"({"name": "n"})";
    for (int i = 1; i < levels; ++i) text += "]}";
    return text;
}

// A scene of one object "x" with one Probe whose fields are given.
std::string ProbeScene(const std::string& fields) {
    // `fields` is pasted in as it is, so it must be a complete JSON object with its own braces.
    // The tail then closes the component, its list, the object, the object list and the root.
    return R"({"objects": [{"name": "x", "components": [{"type": "Probe", "fields": )" + fields +
           "}]}]}";
}

// Same as ProbeScene, but a template holds a single "object" instead of an "objects" list, so the
// tail closes one bracket less.
std::string ProbeTemplate(const std::string& fields) {
    return R"({"object": {"name": "t", "components": [{"type": "Probe", "fields": )" + fields +
           "}]}}";
}

// One bad content file set: what is loaded ("scene" loads scenes/S.json, anything else is a
// resource name), whether the load succeeds, and the one warning or error line it gives.
struct BadContent {
    // Also becomes part of the gtest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string load;
    // True does not mean that nothing was refused: a scene or asset still loads when just one of
    // its fields is turned down.
    bool loads;
    // Starts with "E " or "W ", the form that BadContentTest::Lines() builds.
    std::string line;
};

// gtest finds this by argument lookup and prints the name in its messages, in place of a dump of
// the whole struct.
void PrintTo(const BadContent& c, std::ostream* os) {
    *os << c.name;
}

// The cases follow one split. A fault in the structure, such as a bad id, layer, type or nesting
// of objects, or a cycle through the loaded resource itself, fails the load with an error. A bad
// field value only gives a warning and the field is left alone. SceneNamingATemplateCycle sits
// between them: the template is refused with an error, yet the scene that names it loads.
std::vector<BadContent> Cases() {
    const std::string scene = "scenes/S.json";
    // Some numbers would look valid after a careless cast. Layer 4294967296 is 2^32 and would
    // become 0 in 32 bits, and reference 18446744073709551615 is 2^64 - 1 and would become -1 in a
    // signed 64-bit integer. The expected lines quote numbers as the loader prints them, so 1e300
    // in the file reads 1e+300 in the log.
    std::vector<BadContent> cases = {
        {"TemplateNamingItself",
         {{"resources/T.json", ProbeTemplate(R"({"prefab": {"template": "T"}})")}},
         "T",
         false,
         "E Resources: resources/T.json: load cycle T -> T"},
        {"TemplatesNamingEachOther",
         {{"resources/A.json", ProbeTemplate(R"({"prefab": {"template": "B"}})")},
          {"resources/B.json", ProbeTemplate(R"({"prefab": {"template": "A"}})")}},
         "A",
         false,
         "E Resources: resources/A.json: load cycle A -> B -> A"},
        {"DataAssetNamingItself",
         {{"resources/D.json", R"({"type": "ProbeData", "fields": {"link": {"resource": "D"}}})"}},
         "D",
         false,
         "E Resources: resources/D.json: load cycle D -> D"},
        {"SceneNamingATemplateCycle",
         {{scene, ProbeScene(R"({"prefab": {"template": "A"}})")},
          {"resources/A.json", ProbeTemplate(R"({"prefab": {"template": "B"}})")},
          {"resources/B.json", ProbeTemplate(R"({"prefab": {"template": "A"}})")}},
         "scene",
         true,
         "E Resources: resources/A.json: load cycle A -> B -> A"},
        {"ListsNested6000Deep",
         {{scene, ProbeScene(R"({"values": )" + NestedLists(6000) + "}")}},
         "scene",
         true,
         "W SceneFile: scenes/S.json: field 'values' of Probe: lists nest more than 100 levels "
         "deep; it keeps its value"},
        {"ListsNested101DeepInADataAsset",
         {{"resources/D.json",
           R"({"type": "ProbeData", "fields": {"count": )" + NestedLists(101) + "}}"}},
         "D",
         true,
         "W SceneFile: resources/D.json: field 'count' of ProbeData: lists nest more than 100 "
         "levels deep; it keeps its value"},
        {"ChildrenNested3300Deep",
         {{scene, R"({"objects": [)" + NestedChildren(3300) + "]}"}},
         "scene",
         false,
         "E SceneManager: scenes/S.json: objects nest more than 100 levels deep"},
        {"ChildrenNested101DeepInATemplate",
         {{"resources/T.json", R"({"object": )" + NestedChildren(101) + "}"}},
         "T",
         false,
         "E Resources: resources/T.json: objects nest more than 100 levels deep"},
        {"ObjectIdTooLarge",
         {{scene, R"({"objects": [{"id": 1e300, "name": "x"}]})"}},
         "scene",
         false,
         "E SceneManager: scenes/S.json: id 1e+300 of 'x' is not a whole number"},
        {"ComponentIdTooLarge",
         {{scene,
           R"({"objects": [{"name": "x", "components": [{"id": 1e300, "type": "Probe"}]}]})"}},
         "scene",
         false,
         "E SceneManager: scenes/S.json: id 1e+300 of Probe on 'x' is not a whole number"},
        {"ObjectIdWithAFraction",
         {{scene, R"({"objects": [{"id": 2.5, "name": "x"}]})"}},
         "scene",
         false,
         "E SceneManager: scenes/S.json: id 2.5 of 'x' is not a whole number"},
        {"LayerTooLarge",
         {{scene, R"({"objects": [{"name": "x", "layer": 1e300}]})"}},
         "scene",
         false,
         "E SceneManager: scenes/S.json: layer 1e+300 of 'x' is not in 0..31"},
        {"LayerBeyondInt",
         {{"resources/T.json", R"({"object": {"name": "t", "layer": 4294967296}})"}},
         "T",
         false,
         "E Resources: resources/T.json: layer 4294967296 of 't' is not in 0..31"},
        {"ReferenceTooLarge",
         {{scene, ProbeScene(R"({"peer": {"ref": 1e300}})")}},
         "scene",
         true,
         "W SceneFile: scenes/S.json: field 'peer' of Probe: reference 1e+300 is not a whole "
         "number; it keeps its value"},
        {"ReferenceBeyondInt64",
         {{scene, ProbeScene(R"({"peer": {"ref": 18446744073709551615}})")}},
         "scene",
         true,
         "W SceneFile: scenes/S.json: field 'peer' of Probe: reference 18446744073709551615 is "
         "not a whole number; it keeps its value"},
        {"IntFieldGiven2e20",
         {{scene, ProbeScene(R"({"count": 2.2e20})")}},
         "scene",
         true,
         "W SceneFile: scenes/S.json: field 'count' of Probe cannot take 2.2e+20"},
        {"IntFieldGivenALongInteger",
         {{scene, ProbeScene(R"({"count": 3000000000})")}},
         "scene",
         true,
         "W SceneFile: scenes/S.json: field 'count' of Probe cannot take 3000000000"},
        {"EnumFieldTooLarge",
         {{scene, ProbeScene(R"({"shade": 300})")}},
         "scene",
         true,
         "W SceneFile: scenes/S.json: field 'shade' of Probe cannot take 300"},
        {"IntVectorPartTooLarge",
         {{scene, ProbeScene(R"({"cell": [9, 1e300, 9]})")}},
         "scene",
         true,
         "W SceneFile: scenes/S.json: field 'cell' of Probe cannot take a list"},
        {"IntListItemTooLarge",
         {{scene, ProbeScene(R"({"values": [1, -1e19]})")}},
         "scene",
         true,
         "W SceneFile: scenes/S.json: field 'values' of Probe cannot take a list"},
        {"DataAssetIntFieldTooLarge",
         {{"resources/D.json", R"({"type": "ProbeData", "fields": {"count": 2.2e20}})"}},
         "D",
         true,
         "W SceneFile: resources/D.json: field 'count' of ProbeData cannot take 2.2e+20"},
        {"DataAssetTypeNotAText",
         {{"resources/D.json", R"({"type": 5, "fields": {}})"}},
         "D",
         false,
         "E Resources: resources/D.json: \"type\" is not a text"},
    };
    // A chain of templates, each naming the next, one longer than loads may nest.
    BadContent chain{"TemplatesNested17Deep", {}, "R0", false, ""};
    std::string names;
    // The bound is inclusive, so this makes kMaxLoadDepth + 1 files, R0 up to R followed by the
    // limit. The last one names a template that has no file; the one expected line is about depth,
    // not about that name. The 17 in the case name holds only while the limit is 16.
    for (int i = 0; i <= Resources::kMaxLoadDepth; ++i) {
        // Doubled braces are fmt's escape for single ones: for i = 0 the fields are {"prefab":
        // {"template": "R1"}}.
        chain.files.push_back(
            {fmt::format("resources/R{}.json", i),
             ProbeTemplate(fmt::format(R"({{"prefab": {{"template": "R{}"}}}})", i + 1))});
        names += fmt::format("{}R{}", i ? " -> " : "", i);
    }
    // Argument 0 is used twice, because the limit is also the index of the file whose load goes
    // one too deep.
    chain.line = fmt::format(
        "E Resources: resources/R{0}.json: resources load inside each other more than {0} deep: "
        "{1}",
        Resources::kMaxLoadDepth, names);
    cases.push_back(std::move(chain));
    return cases;
}

// The engine fixture is already the gtest test class, so only the parameter interface is mixed in.
class BadContentTest : public EngineTest, public ::testing::WithParamInterface<BadContent> {
protected:
    // The warning and error lines, each with its level's letter.
    std::vector<std::string> Lines() const {
        // Lines of other levels are dropped, so ordinary log output does not count against the one
        // expected line.
        std::vector<std::string> out;
        for (const auto& line : log_.Lines()) {
            if (line.type == LogType::Error) out.push_back("E " + line.message);
            if (line.type == LogType::Warning) out.push_back("W " + line.message);
        }
        return out;
    }
};

TEST_P(BadContentTest, EndsInOneLineAndTheEngineRunsOn) {
    const BadContent& c = GetParam();
    for (const auto& [path, text] : c.files) WriteContent(path, text);
    // "S" is listed for resource cases too, although they write no scenes/S.json. The check for a
    // single line also holds that the listing alone gives no complaint.
    WriteContent("scenes/build.json", R"({"scenes": ["S", "Good"]})");
    WriteContent("scenes/Good.json", R"({"objects": [{"name": "good"}]})");
    // Counted before the load, because the fixture's world may already hold objects.
    const std::size_t before = world().objectCount();

    const bool loaded = c.load == "scene" ? SceneManager::LoadScene("S")
                                          : static_cast<bool>(Resources::Load(c.load));
    // Tests the real outcome rather than c.loads, so leftovers are caught even if a load is
    // refused unexpectedly.
    if (!loaded) {
        EXPECT_EQ(world().objectCount(), before) << "a refused load leaves nothing";
    }
    EXPECT_EQ(loaded, c.loads);
    // Must come before the second attempt below, which may log its refusal again.
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line});

    // Nothing is left half-loaded, and good content still loads.
    if (!c.loads && c.load != "scene") {
        // A name still marked as loading, or a half-built object kept for reuse, could change the
        // answer the second time.
        EXPECT_FALSE(Resources::Load(c.load)) << "refused again";
    }
    // Runs updates over whatever a partly accepted scene has created before that scene gives way
    // to the good one.
    Frames(2);
    EXPECT_TRUE(SceneManager::LoadScene("Good"));
    EXPECT_NE(GameObject::Find("good"), nullptr);
}

// Cases() runs while gtest registers its tests, before any engine is started, so it may only build
// data.
INSTANTIATE_TEST_SUITE_P(Files, BadContentTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

class BadContentFieldsTest : public EngineTest {};

TEST_F(BadContentFieldsTest, RefusedValuesLeaveTheFieldsAsTheyWere) {
    WriteContent("scenes/build.json", R"({"scenes": ["S"]})");
    // Each of the four values is refused for its own reason: 2.2e20 and 1e10 exceed an int, 1e300
    // exceeds the enum's storage, and 200 lists exceed the nesting limit of 100.
    WriteContent("scenes/S.json",
                 ProbeScene(R"({"count": 2.2e20, "shade": 1e300, "cell": [1, 2, 1e10],
                                "values": )" +
                            NestedLists(200) + "}"));
    // An ASSERT, because the next line goes through the result of Find without a check.
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    auto* probe = GameObject::Find("x")->GetComponent<Probe>();
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->shade, Shade::Light);
    EXPECT_EQ(probe->cell, Vector3Int(1, 2, 3)) << "no part of a refused vector is taken";
    EXPECT_EQ(probe->values, std::vector<int>{5});
}

TEST_F(BadContentFieldsTest, NumbersAtTheEdgesOfTheirTypesAndLimitsAreTaken) {
    WriteContent("scenes/build.json", R"({"scenes": ["S"]})");
    // The object id is the lowest signed 64-bit value and the component id the highest. The peer
    // reference uses that highest id, so it must resolve to the probe itself, which also shows
    // that no digits are lost on the way. A layer of 31.0 counts as whole, and -2147483648.9 fits
    // an int because the fraction goes before the range matters.
    WriteContent("scenes/S.json",
                 R"({"objects": [{"id": -9223372036854775808, "name": "x", "layer": 31.0,
                      "components": [{"id": 9223372036854775807, "type": "Probe",
                      "fields": {"count": -2147483648.9, "shade": 0, "cell": [2147483647, 0, -1e3],
                                 "peer": {"ref": 9223372036854775807}}}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    GameObject* x = GameObject::Find("x");
    auto* probe = x->GetComponent<Probe>();
    EXPECT_EQ(x->layer(), 31);
    EXPECT_EQ(probe->count, INT32_MIN) << "the fraction is dropped";
    EXPECT_EQ(probe->shade, Shade::Dark);
    EXPECT_EQ(probe->cell, Vector3Int(INT32_MAX, 0, -1000));
    EXPECT_EQ(probe->peer.get(), probe);
    // Checked here because the list content further down does log a warning.
    EXPECT_TRUE(log_.WarningsAndErrors().empty());

    // Nesting up to the limits is content like any other.
    WriteContent("resources/Deep.json", R"({"object": )" + NestedChildren(100) + "}");
    // One level less than ChildrenNested101DeepInATemplate, which is refused.
    EXPECT_TRUE(Resources::Load("Deep"));
    WriteContent("resources/Lists.json",
                 R"({"type": "ProbeData", "fields": {"count": )" + NestedLists(100) + "}}");
    // 100 lists pass the nesting check, so the value fails only for being a list in an int field.
    // The asset itself still loads.
    EXPECT_TRUE(Resources::Load("Lists"));
    // These messages carry no level letter, unlike those from Lines(). The one entry also shows
    // that Deep.json logged nothing.
    EXPECT_EQ(
        log_.WarningsAndErrors(),
        std::vector<std::string>{
            "SceneFile: resources/Lists.json: field 'count' of ProbeData cannot take a list"});
}

TEST_F(BadContentFieldsTest, ALoadThatThrowsLeavesNoLoadInProgress) {
    WriteContent("resources/Touchy.json", R"({"type": "Touchy"})");
    // Set again because the flag is process-wide and stays cleared after an earlier run of this
    // test, as with gtest's repeat option.
    Touchy::s_throw = true;
    // The exception reaches the caller, so the load has to undo its in-progress mark while
    // unwinding. If the mark stayed, the next call would be reported as a cycle.
    EXPECT_THROW(Resources::Load("Touchy"), std::runtime_error);
    EXPECT_TRUE(Resources::Load("Touchy")) << "not taken for a load cycle";
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(BadContentFieldsTest, ANameWithANulIsRefused) {
    // The system reads a path only up to a NUL: "A" in place of "A\0x.json".
    WriteContent("resources/A", R"({"object": {"name": "a"}})");
    // The length is given because a view made from the literal alone would end at the NUL and ask
    // for plain "A".
    EXPECT_FALSE(Resources::Load(std::string_view("A\0x", 3)));
    // Shows that the file exists and can be read, so the refusal above comes from the name.
    EXPECT_TRUE(Resources::Load<TextAsset>("A")) << "the file itself is a text asset";
}

}  // namespace

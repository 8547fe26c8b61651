/*
 * Checks bundle files twice over: as bytes given to the parser, and as loaded bundles that scenes
 * take their content from. The parser tests build files by hand, so that a table can break them in
 * many ways and name the reason expected for each. The scene tests write shipped content to disk,
 * load a bundle beside it and look at a component whose references show where each asset came from
 * and whether it still exists after an unload.
 */
#include "platform/core/AssetBundle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/io/Md5.h"
#include "support/BundleWriter.h"
#include "support/EngineFixture.h"

namespace {

using platform::AssetBundle;
using platform::AssetBundleFile;
using platform::GameObject;
using platform::SceneManager;

// A bundle file with the manifest and data as given, right or wrong.
std::string RawBundle(const std::string& manifest, const std::string& data,
                      std::uint32_t manifestLength) {
    // The layout is eight fixed bytes, four bytes of manifest length, the manifest, then the data
    // of its entries one after another.
    std::string file = "VMKBNDL1";
    // The length goes low byte first: 5000, or 0x1388, is written as 88 13 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        file += static_cast<char>((manifestLength >> shift) & 0xff);
    return file + manifest + data;
}
// Writes the true length, for the rows in which something else is wrong.
std::string RawBundle(const std::string& manifest, const std::string& data) {
    return RawBundle(manifest, data, static_cast<std::uint32_t>(manifest.size()));
}
// Size and digest are worked out from the bytes, so a row with a bad name is refused for the name
// and not for a wrong checksum.
std::string Line(const std::string& bytes, const std::string& name) {
    return std::to_string(bytes.size()) + " " + platform::Md5::HexDigest(bytes) + " " + name + "\n";
}

// One row of the table. The name also becomes part of the test's name, so it has to be unique and
// made of letters and digits; the reason is a piece of the expected message, not all of it.
struct BadBundle {
    const char* name;
    std::string bytes;
    const char* reason;
};

// Without this GoogleTest would print the struct as raw bytes.
void PrintTo(const BadBundle& c, std::ostream* os) {
    *os << c.name;
}

class BadBundles : public ::testing::TestWithParam<BadBundle> {};

// Run once per row of the table below.
TEST_P(BadBundles, AreRefusedWithTheReason) {
    std::vector<AssetBundleFile::Entry> entries;
    std::string error;
    EXPECT_FALSE(AssetBundleFile::Parse(GetParam().bytes, entries, error));
    // Holds also when good lines came before the bad one, as in the row Twice: a caller must not
    // be left with half a list.
    EXPECT_TRUE(entries.empty());
    // The message is looked up as well as the failure, since a file refused for some other reason
    // would not test the rule in question.
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Small but complete scene content, 15 bytes long.
const std::string kScene = R"({"objects": []})";

// Each row aims at one rule. ManifestPastTheEnd claims 5000 bytes in a much shorter file,
// EntryPastTheEnd promises 15 bytes and has 2, and BytesAfterTheLast has one too many. The name
// rows cover paths that climb out, start at the root, use a backslash, lie outside scenes and
// resources, or have an extension that is not read. NulInName passes the length 14 because a
// string built from the bare literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, BadBundles,
    ::testing::Values(
        BadBundle{"Empty", "", "not a bundle file"},
        BadBundle{"WrongMagic", "VMKBNDL2\x01\0\0\0\n", "not a bundle file"},
        BadBundle{"ManifestPastTheEnd", RawBundle(Line(kScene, "scenes/A.json"), kScene, 5000),
                  "does not fit"},
        BadBundle{"ManifestLengthZero", RawBundle("", kScene, 0), "does not fit"},
        BadBundle{"NoLineEnd", RawBundle("0 d41d8cd98f00b204e9800998ecf8427e scenes/A.json", ""),
                  "line end"},
        BadBundle{"EmptyLine", RawBundle("\n", ""), "line 1 is not SIZE MD5 NAME"},
        BadBundle{"SizeWithSign",
                  RawBundle("+0 d41d8cd98f00b204e9800998ecf8427e scenes/A.json\n", ""), "bad size"},
        BadBundle{"SizeLeadingZero",
                  RawBundle("00 d41d8cd98f00b204e9800998ecf8427e scenes/A.json\n", ""), "bad size"},
        BadBundle{"SizeHuge",
                  RawBundle("99999999999 d41d8cd98f00b204e9800998ecf8427e scenes/A.json\n", ""),
                  "bad size"},
        BadBundle{"UpperCaseDigest",
                  RawBundle("0 D41D8CD98F00B204E9800998ECF8427E scenes/A.json\n", ""), "bad MD5"},
        BadBundle{"DigestMismatch",
                  RawBundle("2 d41d8cd98f00b204e9800998ecf8427e scenes/A.json\n", "{}"),
                  "does not match its MD5"},
        BadBundle{"Traversal", RawBundle(Line(kScene, "scenes/../A.json"), kScene), "not allowed"},
        BadBundle{"DeepTraversal", RawBundle(Line("x", "resources/../../etc/passwd.txt"), "x"),
                  "not allowed"},
        BadBundle{"Absolute", RawBundle(Line(kScene, "/scenes/A.json"), kScene), "not allowed"},
        BadBundle{"Backslash", RawBundle(Line(kScene, "scenes\\A.json"), kScene), "not allowed"},
        BadBundle{"NulInName", RawBundle(Line(kScene, std::string("scenes/A\0.json", 14)), kScene),
                  "not allowed"},
        BadBundle{"OutsideBothParts", RawBundle(Line("x", "plugins/code.so"), "x"), "not allowed"},
        BadBundle{"SceneInAFolder", RawBundle(Line(kScene, "scenes/sub/A.json"), kScene),
                  "not allowed"},
        BadBundle{"UnreadKind", RawBundle(Line("x", "resources/Tool.sh"), "x"), "not allowed"},
        BadBundle{"Twice",
                  RawBundle(Line(kScene, "scenes/A.json") + Line(kScene, "scenes/A.json"),
                            kScene + kScene),
                  "appears twice"},
        BadBundle{"EntryPastTheEnd", RawBundle(Line(kScene, "scenes/A.json"), "{}"),
                  "runs past the end"},
        BadBundle{"BytesAfterTheLast", RawBundle(Line(kScene, "scenes/A.json"), kScene + "!"),
                  "1 bytes after the last entry"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetBundleFile, AGoodFileListsItsEntriesInOrder) {
    const std::string bytes = MakeBundle({{"scenes/Level1.json", kScene},
                                          {"resources/Props/Crate.json", "{}"},
                                          {"resources/Notes.txt", ""}});
    std::vector<AssetBundleFile::Entry> entries;
    std::string error;
    ASSERT_TRUE(AssetBundleFile::Parse(bytes, entries, error)) << error;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "scenes/Level1.json");
    // Offsets count from the start of the file, not of the data, so they can be used on the whole
    // byte string.
    EXPECT_EQ(bytes.substr(entries[0].offset, entries[0].size), kScene);
    EXPECT_EQ(entries[2].size, 0u);
    // An empty entry is allowed; as the last one it starts exactly at the end of the file.
    EXPECT_EQ(entries[2].offset, bytes.size());
    // A scene's name is its path without folder and extension; a path outside scenes gives an
    // empty name.
    EXPECT_EQ(AssetBundleFile::SceneNameOf("scenes/Level1.json"), "Level1");
    EXPECT_EQ(AssetBundleFile::SceneNameOf("resources/Level1.json"), "");
}

// Scenes of a loaded bundle load by name, their resources come from the bundle first, and
// unloading the bundle keeps what was loaded from it.
class AssetBundleScenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Level1 is not in the build list, so in these tests it can be loaded from a bundle alone.
        WriteContent("scenes/build.json", R"({"scenes": ["Empty"]})");
        WriteContent("scenes/Empty.json", R"({"objects": []})");
        // Crate exists both here and in the bundle, Sign just here. That lets a test see both the
        // bundle's priority and the fallback.
        WriteContent("resources/Crate.json", R"({"object": {"name": "ShippedCrate"}})");
        WriteContent("resources/Sign.json", R"({"object": {"name": "ShippedSign"}})");
    }

    AssetBundle* Load(const std::string& bytes, const std::string& name = "level") {
        std::string error;
        AssetBundle* bundle = AssetBundle::LoadFromMemory(bytes, name, error);
        // Records the parser's message but does not end the test, so a null still reaches the
        // caller.
        EXPECT_NE(bundle, nullptr) << error;
        return bundle;
    }

    // A scene whose one object names two templates: one the bundle holds, one it does not.
    const std::string level_ =
        MakeBundle({{"scenes/Level1.json", R"({"objects": [{"name": "Ground", "components": [
              {"type": "BundleSceneHolder", "fields": {"_first": {"template": "Crate"},
               "_second": {"template": "Sign"}, "_text": {"resource": "Story"}}}]}]})"},
                    {"resources/Crate.json", R"({"object": {"name": "BundledCrate"}})"},
                    {"resources/Story.txt", "Once upon a time"}});
};

}  // namespace

// Holds what a scene of a bundle names.
class BundleSceneHolder : public platform::Behaviour {
public:
    // These references turn false once their object is destroyed, which is how the tests see what
    // an unload took away.
    platform::Ref<platform::Object> _first;
    platform::Ref<platform::Object> _second;
    platform::Ref<platform::Object> _text;
};

// The type name and the field names have to match the "type" and "fields" entries in the scene
// text above, or the loader could not fill the component.
VEMLAK_REGISTER_TYPE(BundleSceneHolder, "BundleSceneHolder", "BundleSceneHolder") {
    type.Base<platform::Behaviour>()
        .Field("_first", &BundleSceneHolder::_first)
        .Field("_second", &BundleSceneHolder::_second)
        .Field("_text", &BundleSceneHolder::_text);
}

namespace {

TEST_F(AssetBundleScenes, ASceneLoadsFromItsBundleWithTheBundlesResourcesFirst) {
    AssetBundle* bundle = Load(level_);
    ASSERT_NE(bundle, nullptr);
    // The path is given as it stands in the manifest, folder and extension included.
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"scenes/Level1.json"});
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    EXPECT_TRUE(SceneManager::GetSceneByName("Level1").isLoaded());
    // -1 marks a scene that is not in the build list.
    EXPECT_EQ(SceneManager::GetSceneByName("Level1").buildIndex(), -1);
    auto* holder = GameObject::Find("Ground")->GetComponent<BundleSceneHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->_first);
    // The loaded template goes by its resource name, not by the "BundledCrate" in its JSON, so the
    // name cannot tell the two crates apart and the next check compares the objects.
    EXPECT_EQ(holder->_first->name(), "Crate");
    // The bundle's copy, not the shipped one of the same name; what it lacks is shipped.
    EXPECT_FALSE(holder->_first == platform::Resources::Load("Crate"));
    // The very same object that Resources returns, not a second copy.
    EXPECT_TRUE(holder->_second == platform::Resources::Load("Sign"));
    ASSERT_TRUE(holder->_text);
    EXPECT_EQ(dynamic_cast<platform::TextAsset*>(holder->_text.get())->text(), "Once upon a time");

    // Unloading the bundle keeps the scene and what it loaded; its scene cannot load again.
    platform::Ref<AssetBundle> held(bundle);
    // Destroys the bundle object itself, so the plain pointer must not be used after this; the
    // reference taken before it shows that it is gone.
    bundle->Unload(false);
    EXPECT_FALSE(held);
    EXPECT_TRUE(holder->_first);
    EXPECT_TRUE(holder->_text);
    EXPECT_NE(GameObject::Find("Ground"), nullptr);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // The scene is still loaded, but its name can no longer be found for another load.
    EXPECT_FALSE(SceneManager::LoadScene("Level1", platform::LoadSceneMode::Additive));
}

TEST_F(AssetBundleScenes, UnloadingEverythingDestroysTheAssetsItsScenesUsed) {
    AssetBundle* bundle = Load(level_);
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    auto* holder = GameObject::Find("Ground")->GetComponent<BundleSceneHolder>();
    // With true, the assets loaded from the bundle go too. The scene's own objects stay, so holder
    // can still be read below.
    bundle->Unload(true);
    EXPECT_FALSE(holder->_first);
    EXPECT_FALSE(holder->_text);
    EXPECT_TRUE(holder->_second);  // shipped
    EXPECT_NE(GameObject::Find("Ground"), nullptr);
}

TEST_F(AssetBundleScenes, ATemplateThatNamesItselfIsRefusedNotBuiltForEver) {
    AssetBundle* bundle =
        Load(MakeBundle({{"resources/Loop.json", R"({"object": {"name": "Loop", "components": [
              {"type": "BundleSceneHolder", "fields": {"_first": {"template": "Loop"}}}]}})"}}));
    // The template itself still loads; just the inner reference back to it is left null.
    platform::Ref<platform::Object> loop = bundle->LoadAsset("Loop");
    ASSERT_TRUE(loop);
    EXPECT_FALSE(dynamic_cast<GameObject*>(loop.get())->GetComponent<BundleSceneHolder>()->_first);
    // The message gives the chain of names, which is what leads to the culprit when the loop runs
    // through several templates.
    EXPECT_TRUE(log_.Contains("resources/Loop.json: load cycle or too deep: Loop -> Loop"));
}

TEST_F(AssetBundleScenes, ASceneLoadsOverFramesFromABundle) {
    Load(level_);
    auto op = SceneManager::LoadSceneAsync("Level1", platform::LoadSceneMode::Additive);
    // Nothing has finished by the time the call returns; the load needs frames to run.
    EXPECT_FALSE(op->isDone());
    Frames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_NE(GameObject::Find("Ground"), nullptr);
}

TEST_F(AssetBundleScenes, TwoLoadedBundlesNeverHoldTheSameScene) {
    AssetBundle* first = Load(level_);
    std::string error;
    // The bundle has another name and other content; the scene name alone is enough to refuse it.
    EXPECT_EQ(
        AssetBundle::LoadFromMemory(MakeBundle({{"scenes/Level1.json", kScene}}), "copy", error),
        nullptr);
    EXPECT_EQ(error, "scene 'Level1' is held by the loaded bundle 'level' already");
    // Unloading gives the scene name free, so the same bytes are accepted right after.
    first->Unload(false);
    EXPECT_NE(
        AssetBundle::LoadFromMemory(MakeBundle({{"scenes/Level1.json", kScene}}), "copy", error),
        nullptr);
}

TEST_F(AssetBundleScenes, AFileIsOpenedWholeAndNamedAfterItself) {
    const auto path = dir_ / "downloads" / "Level1.assetbundle";
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read. Binary mode keeps line ends as they are, on which the sizes and digests
    // depend.
    std::ofstream(path, std::ios::binary) << level_;
    std::string error;
    AssetBundle* bundle = AssetBundle::LoadFromFile(path, error);
    ASSERT_NE(bundle, nullptr) << error;
    // The bundle is named after the file without its folder and extension.
    EXPECT_EQ(bundle->name(), "Level1");
    // A missing file gives null and a message, with no exception to catch.
    EXPECT_EQ(AssetBundle::LoadFromFile(dir_ / "downloads" / "none", error), nullptr);
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST_F(AssetBundleScenes, UnusedResourcesUnloadAtTheNextFrame) {
    auto op = platform::Resources::UnloadUnusedAssetsAsync();
    // The request is not carried out inside the call; one frame has to pass before it reports done
    // and full progress.
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
}

}  // namespace

/*
 * Checks the helpers for game objects: full names, searches by name and tag, recursive setters,
 * template instantiation and delayed destruction. Tests build small trees with the fixture's Child
 * and compare pointers or names, because the order of a search matters as much as what it finds.
 * Log messages are checked where a helper refuses its input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ExtensionsObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Marker : public Behaviour {};
// The first name is the one the template's "type" entry uses; the second appears in the message
// about a missing component.
VEMLAK_REGISTER_TYPE(Marker, "ExtensionsMarker", "Tests.ExtensionsMarker") {
    type.Base<Behaviour>();
}

class ExtensionsObjectTest : public EngineTest {
protected:
    GameObject* Child(GameObject* parent, const std::string& name, const std::string& tag = "") {
        GameObject* go = GameObject::Create(name);
        // False keeps the local values as they are instead of preserving the world position.
        go->transform()->SetParent(parent->transform(), false);
        // An empty tag means that the object keeps the one it was created with.
        if (!tag.empty()) go->tag(tag);
        return go;
    }

    static std::vector<std::string> Names(const std::vector<Transform*>& list) {
        std::vector<std::string> names;
        for (Transform* t : list) names.push_back(t->gameObject()->name());
        return names;
    }
};

// Even the root gets a leading separator, so a full name begins with it whichever character is
// chosen.
TEST_F(ExtensionsObjectTest, FullNamesPutTheSeparatorBeforeEveryName) {
    GameObject* root = GameObject::Create("Root");
    GameObject* arm = Child(root, "Arm");
    EXPECT_EQ(Extensions::GetFullName(root), "/Root");
    EXPECT_EQ(Extensions::GetFullName(arm), "/Root/Arm");
    EXPECT_EQ(Extensions::GetFullName(arm->transform(), '.'), ".Root.Arm");
}

TEST_F(ExtensionsObjectTest, FindChildDeepTriesEachLevelThenGoesDepthFirstInIndexOrder) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = Child(root, "A");
    GameObject* b = Child(root, "B");
    // This "Hand" lies one level deeper than the one under B, yet it is the expected result: all
    // of A is searched before B.
    GameObject* deepInA = Child(Child(a, "A1"), "Hand");
    Child(b, "Hand");
    GameObject* path = Child(b, "Finger");

    EXPECT_EQ(Extensions::FindChildDeep(root->transform(), "Hand"), deepInA->transform());
    // A name with a slash is tried as a path from the parent itself, so it needs no deep search.
    EXPECT_EQ(Extensions::FindChildDeep(root->transform(), "B/Finger"), path->transform());
    EXPECT_EQ(Extensions::FindChildDeep(root->transform(), "Foot"), nullptr);
}

TEST_F(ExtensionsObjectTest, ChildrenWithTagIncludeTheParentAndShareOneList) {
    GameObject* root = GameObject::Create("Root");
    root->tag("Loot");
    GameObject* a = Child(root, "A", "Loot");
    Child(a, "A1", "Loot");
    Child(root, "B");
    GameObject* c = Child(root, "C", "Loot");

    // The returned reference points to one list that each call refills. A caller who needs the
    // result after another search must copy it.
    const std::vector<Transform*>& first =
        Extensions::FindChildrenWithTag(root->transform(), "Loot");
    EXPECT_EQ(Names(first), (std::vector<std::string>{"Root", "A", "A1", "C"}));
    const std::vector<Transform*>& second = Extensions::FindChildrenWithTag(c->transform(), "Loot");
    EXPECT_EQ(&first, &second);
    // The second search has replaced what the first reference shows.
    EXPECT_EQ(Names(first), (std::vector<std::string>{"C"}));

    // A null parent still empties the shared list, so old results don't pass for new ones.
    Extensions::FindChildrenWithTag(nullptr, "Loot");
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(log_.Contains("FindChildrenWithTag() - Argument \"parent\" is null"));
}

TEST_F(ExtensionsObjectTest, RecursiveSettersReachInactiveChildrenAndRefuseLayersTheEngineLacks) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = Child(root, "Hidden");
    // Children of an inactive object must be reached too, which the object below it checks.
    hidden->SetActive(false);
    GameObject* deep = Child(hidden, "Deep");

    Extensions::SetLayerRecursively(root, 5);
    Extensions::SetTagRecursively(root, "Enemy");
    for (GameObject* go : {root, hidden, deep}) {
        EXPECT_EQ(go->layer(), 5) << go->name();
        EXPECT_EQ(go->tag(), "Enemy") << go->name();
    }

    // The values just outside the range 0 to 31.
    for (int bad : {32, -1}) {
        // Cleared on each pass so that the exact comparison sees one message.
        log_.Clear();
        Extensions::SetLayerRecursively(root, bad);
        // A refused layer leaves a plain log line, not a warning, and the earlier layer 5 stays on
        // the whole tree.
        EXPECT_EQ(log_.Messages(LogType::Log),
                  std::vector<std::string>{"Layer: " + std::to_string(bad)});
        EXPECT_TRUE(log_.WarningsAndErrors().empty());
        for (GameObject* go : {root, hidden, deep}) EXPECT_EQ(go->layer(), 5) << go->name();
    }
}

TEST_F(ExtensionsObjectTest, InstantiateByNameOrTemplate) {
    // Templates are found by file name without the extension, under the resources folder.
    WriteContent(
        "resources/WithMarker.json",
        R"({"object": {"name": "WithMarker", "components": [{"type": "ExtensionsMarker"}]}})");
    WriteContent("resources/Plain.json", R"({"object": {"name": "Plain"}})");
    GameObject* anchor = GameObject::Create("Anchor");

    Marker* marker = Extensions::Instantiate<Marker>(anchor, "WithMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject()->name(), "WithMarker(Clone)");
    // The first argument does not become the parent: the clone is at the top level.
    EXPECT_EQ(marker->transform()->parent(), nullptr);

    // An unknown template gives null and a log entry instead of an exception.
    EXPECT_EQ(Extensions::Instantiate<Marker>(anchor, "Missing"), nullptr);
    EXPECT_TRUE(log_.Contains("Couldn't load template \"Missing\" from resources"));

    // The clone without the component stays in the scene.
    EXPECT_EQ(Extensions::Instantiate<Marker>(anchor, "Plain"), nullptr);
    EXPECT_TRUE(
        log_.Contains("Object \"Plain(Clone) (platform.GameObject)\" does not have component "
                      "\"Tests.ExtensionsMarker\" attached"));
    EXPECT_NE(GameObject::Find("Plain(Clone)"), nullptr);
}

TEST_F(ExtensionsObjectTest, HardDestroyEmptiesTheReferenceAndDestroysAtTheEndOfTheFrame) {
    GameObject* doomed = GameObject::Create("Doomed");
    // Tracks the object separately, since the call below clears the pointer passed to it.
    Ref<GameObject> watch(doomed);
    Extensions::hardDestroyObject(doomed);
    EXPECT_EQ(doomed, nullptr);
    // The pointer is cleared at once, but the object lives until the frame ends, so other holders
    // can still see it until then.
    EXPECT_TRUE(watch.alive());
    Frames(1);
    EXPECT_FALSE(watch.alive());
    // No stray object with this name may remain in the scene after the destruction.
    EXPECT_EQ(GameObject::Find("New Game Object"), nullptr);
}

}  // namespace

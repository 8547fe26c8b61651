/*
 * Takes objects, assets and scenes from JSON text to live instances and back. A test writes
 * content files, loads them through Resources or SceneManager, or hands parsed JSON to SceneFile
 * directly, then compares fields and references. Linker carries the kinds of field under test, and
 * its links to other objects show whether a copy refers to itself or to its source. Content has to
 * be written before it is loaded, and a hierarchy made by SceneFile::Build is activated in a
 * separate step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The values matter: the JSON stores a mood as its number, so 1 reads back as Angry.
enum class Mood { Calm = 0, Angry = 1 };

class Linker : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    Mood mood = Mood::Calm;
    Vector3 offset;
    Ref<Linker> peer;
    Ref<GameObject> target;
    Ref<GameObject> prefab;
    std::vector<Ref<Linker>> group;
    // Left out of the registered fields, so it comes from Awake alone and not from a file or a
    // copy.
    bool awokeWithPeer = false;

protected:
    void Awake() override { awokeWithPeer = static_cast<bool>(peer); }
};

// These strings are the keys looked up under "fields" in the JSON. A key missing there leaves the
// member at its initial value, as with the prefab in the template below.
VEMLAK_REGISTER_TYPE(Linker, "Linker", "Tests.Linker") {
    type.Field("count", &Linker::count)
        .Field("speed", &Linker::speed)
        .Field("label", &Linker::label)
        .Field("mood", &Linker::mood)
        .Field("offset", &Linker::offset)
        .Field("peer", &Linker::peer)
        .Field("target", &Linker::target)
        .Field("prefab", &Linker::prefab)
        .Field("group", &Linker::group);
}

class Settings : public DataAsset {
public:
    int level = 0;
    bool loaded = false;
    // Records that the callback ran, which a level of 7 alone would not prove.
    void OnAfterDeserialize() override { loaded = true; }
};

VEMLAK_REGISTER_TYPE(Settings, "Settings", "Tests.Settings") {
    type.Field("level", &Settings::level);
}

// Objects and components share one set of ids, and {"ref": n} points at either kind. The two
// Linkers, 2 and 4, refer to each other, so whichever is read first has a link to something not
// yet built.
const char* kTemplate = R"({
  "object": {
    "id": 1, "name": "Squad", "tag": "Team", "layer": 3,
    "position": [1, 2, 3],
    "components": [
      {"id": 2, "type": "Linker",
       "fields": {"count": 4, "speed": 2.5, "label": "lead", "mood": 1, "offset": [0, 1, 0],
                  "peer": {"ref": 4}, "target": {"ref": 3}, "group": [{"ref": 2}, {"ref": 4}]}}
    ],
    "children": [
      {"id": 3, "name": "Member", "active": false,
       "components": [{"id": 4, "type": "Linker", "fields": {"peer": {"ref": 2}}}]}
    ]
  }
})";

class SceneFileTest : public EngineTest {};

TEST_F(SceneFileTest, TemplateClonePointsInternalReferencesIntoTheCopy) {
    WriteContent("resources/Squad.json", kTemplate);
    Ref<GameObject> tmpl = Resources::Load<GameObject>("Squad");
    // Stops here on a failed load, because the lines below dereference the template.
    ASSERT_TRUE(tmpl);
    EXPECT_FALSE(tmpl->activeInHierarchy()) << "templates are assets, never live";
    EXPECT_EQ(world().FindObjectOfType<Linker>(true), nullptr) << "assets are not searched";
    EXPECT_EQ(Resources::Load<GameObject>("Squad"), tmpl) << "cached";

    // The position given here replaces the template's own (1, 2, 3).
    GameObject* copy = Instantiate(tmpl.get(), Vector3(5, 0, 0), Quaternion::identity());
    auto* lead = copy->GetComponent<Linker>();
    ASSERT_NE(lead, nullptr);
    // The member is inactive, and Find on the parent's transform still returns it.
    GameObject* member = copy->transform()->Find("Member")->gameObject();
    auto* follower = member->GetComponent<Linker>();
    EXPECT_EQ(copy->name(), "Squad(Clone)");
    EXPECT_EQ(copy->tag(), "Team");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(lead->count, 4);
    EXPECT_FLOAT_EQ(lead->speed, 2.5f);
    EXPECT_EQ(lead->label, "lead");
    EXPECT_EQ(lead->mood, Mood::Angry);
    EXPECT_EQ(lead->offset, Vector3(0, 1, 0));
    // The links must land on the copy's own parts. One left on the template would point at an
    // asset that is not live.
    EXPECT_EQ(lead->peer.get(), follower);
    EXPECT_EQ(follower->peer.get(), lead);
    EXPECT_EQ(lead->target.get(), member);
    ASSERT_EQ(lead->group.size(), 2u);
    EXPECT_EQ(lead->group[0].get(), lead);
    EXPECT_EQ(lead->group[1].get(), follower);
    EXPECT_TRUE(lead->awokeWithPeer) << "fields are in place before Awake";
    EXPECT_FALSE(member->activeSelf());
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(SceneFileTest, WriteThenBuildGivesTheSameHierarchy) {
    WriteContent("resources/Squad.json", kTemplate);
    Ref<GameObject> tmpl = Resources::Load<GameObject>("Squad");
    GameObject* copy = Instantiate(tmpl.get());
    // Points outside the copied tree, so it cannot be written as an id within the document.
    copy->GetComponent<Linker>()->prefab = tmpl;

    SceneFile::Json doc = SceneFile::Write({copy});
    std::vector<GameObject*> roots;
    std::string error;
    ASSERT_TRUE(SceneFile::Build(doc, "test.json", world().activeScene(), roots, error)) << error;
    ASSERT_EQ(roots.size(), 1u);
    // Build leaves the new roots inactive in the world until this call.
    world().ActivateBuilt(roots[0]);
    // Comparing the text of both writes catches a field lost, changed or reordered on the way,
    // without listing them.
    EXPECT_EQ(SceneFile::Write(roots).dump(), doc.dump());
    auto* lead = roots[0]->GetComponent<Linker>();
    EXPECT_EQ(lead->prefab, tmpl) << "a reference to a resource is kept by name";
    // Child 0 of the first copy is its Member. The rebuilt lead must link to its own member and
    // not to that one.
    EXPECT_NE(lead->peer.get(), copy->transform()->GetChild(0)->GetComponent<Linker>());
}

TEST_F(SceneFileTest, BadFilesFailCleanly) {
    // The error is a fragment to look for in the message, not its full text.
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})", "unknown component"},
        {R"({"objects": [{"name": "x", "layer": 40}]})", "layer 40"},
        {R"({"objects": 5})", "not a list"},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> roots;
        std::string error;
        // Each text is well-formed JSON, so the failure has to come from Build and not from the
        // parser.
        auto doc = SceneFile::Json::parse(c.text);
        // Counted just before the build, so an object created ahead of the error would show up as
        // a difference.
        std::size_t before = world().objectCount();
        EXPECT_FALSE(SceneFile::Build(doc, "test.json", world().activeScene(), roots, error))
            << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(world().objectCount(), before) << "nothing half-built is left";
    }
    // A name that climbs out of the resources folder gives an empty reference.
    EXPECT_FALSE(Resources::Load("../outside"));
}

TEST_F(SceneFileTest, DataAndTextAssetsLoadByName) {
    WriteContent("resources/Config/Settings.json",
                 R"({"type": "Settings", "fields": {"level": 7}})");
    WriteContent("resources/BuildInfo.txt", "APP_NAME=x\n");
    Ref<Settings> s = Resources::Load<Settings>("Config/Settings");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->level, 7);
    EXPECT_TRUE(s->loaded);
    // The asset is named after the last part of its path, without the folder.
    EXPECT_EQ(s->name(), "Settings");
    Ref<TextAsset> text = Resources::Load<TextAsset>("BuildInfo");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "APP_NAME=x\n");
    EXPECT_FALSE(Resources::Load("Missing"));
}

TEST_F(SceneFileTest, ScenesLoadSinglyOrAdditivelyAndOverFrames) {
    // The order in this list sets the build index: A is 0 and B is 1, which the asynchronous load
    // below relies on.
    WriteContent("scenes/build.json", R"({"scenes": ["A", "B"]})");
    WriteContent("scenes/A.json",
                 R"({"objects": [{"name": "a", "components": [{"type": "Linker"}]}]})");
    WriteContent("scenes/B.json", R"({"objects": [{"name": "b"}]})");
    GameObject* kept = GameObject::Create("kept");
    // Marks the one object that must outlive the single load; its neighbour, created the same way,
    // must not.
    Object::DontDestroyOnLoad(kept);
    GameObject* dropped = GameObject::Create("dropped");
    Ref<GameObject> droppedRef(dropped);

    // Loads at once: the checks below pass without a frame being run.
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_FALSE(droppedRef);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("a"), nullptr);

    auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone());
    Frames(1);
    // Progress stops at 0.9 after the first frame, and the second completes the load.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    // An additive load keeps the scene that was already there, so both objects are found.
    EXPECT_NE(GameObject::Find("a"), nullptr);
    EXPECT_NE(GameObject::Find("b"), nullptr);
    // A and B make two; the kept object does not add a third.
    EXPECT_EQ(SceneManager::sceneCount(), 2);

    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log_.Contains("couldn't be loaded"));
}

}  // namespace

/*
 * Follows a scene singleton through its whole life: how it is resolved, claimed, contested,
 * initialised, destroyed and shut down. Probe components record hook calls in static members,
 * which the fixture resets before each test. Resolution takes a claimed instance first, then an
 * active unclaimed one, then a copy of the resource, then a new object. Once an instance is
 * destroyed the type is Gone for the rest of the run, unless that instance allowed being
 * destroyed. The last test covers the type names that new objects and log messages carry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/TypeNames.h"
#include "foundation/ZarvikSceneSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace FoundationTests {

// Counts its set-ups and the newcomers it is asked about.
class SingletonProbe : public ZarvikSceneSingleton<SingletonProbe> {
public:
    // Counts over all instances, while ownInitialisations counts for one. A test needs the second
    // to tell which of two rivals was set up.
    static inline int initialisations = 0;
    // Holds plain pointers that do not keep the components alive, so compare them by address and
    // do not follow them after a frame has passed.
    static inline std::vector<SingletonProbe*> newcomers;
    static inline bool keepNewcomers = false;

    std::string _label;
    int ownInitialisations = 0;

protected:
    void OnInitialise() override {
        ++initialisations;
        ++ownInitialisations;
    }
    // The result decides what happens to the newcomer: true says the hook has dealt with it and
    // its object stays, false has the whole object destroyed.
    bool OnResolveSingletonConflict(SingletonProbe* newInstance) override {
        newcomers.push_back(newInstance);
        return keepNewcomers;
    }
};

VEMLAK_REGISTER_TYPE(SingletonProbe, "SingletonProbe", "FoundationTests.SingletonProbe") {
    type.Base<Behaviour>();
    // Makes the base's settings available by name, which Place relies on when it sets
    // _allowBeingDestroyed or _keepAcrossScenes.
    DescribeSceneSingletonFields<SingletonProbe>(type);
    type.Field("_label", &SingletonProbe::_label);
}

// Made by the resolver with destroying allowed.
class ReplaceableProbe : public ZarvikSceneSingleton<ReplaceableProbe> {
public:
    static inline int initialisations = 0;
    // Set in the constructor because an object made by the resolver gives a test no chance to set
    // fields before the instance is in use.
    ReplaceableProbe() { _allowBeingDestroyed = true; }

protected:
    void OnInitialise() override { ++initialisations; }
};

VEMLAK_REGISTER_TYPE(ReplaceableProbe, "ReplaceableProbe", "FoundationTests.ReplaceableProbe") {
    type.Base<Behaviour>();
    DescribeSceneSingletonFields<ReplaceableProbe>(type);
}

// Waits for its owner to initialise it. Registered under a full name of its own, which the
// resolver's new object must carry.
class ManualProbe : public ZarvikSceneSingleton<ManualProbe> {
public:
    static inline int initialisations = 0;
    // Must hold before the creation hook runs, since an automatic initialisation could not be
    // taken back.
    ManualProbe() { _isAutoInitialise = false; }

protected:
    void OnInitialise() override { ++initialisations; }
};

VEMLAK_REGISTER_TYPE(ManualProbe, "ManualProbe", "Game.Services.ManualProbe") {
    type.Base<Behaviour>();
    DescribeSceneSingletonFields<ManualProbe>(type);
}

// A second component without behaviour of its own. It shows that a whole object was removed, not
// just the singleton on it, and it stands in a resource that lacks the singleton.
class Sidecar : public Behaviour {};
VEMLAK_REGISTER_TYPE(Sidecar, "SingletonSidecar", "FoundationTests.SingletonSidecar") {}

// Resolves the probe from its destruction hook, as a service's shutdown code would.
class QuitWatcher : public Behaviour {
public:
    static inline std::vector<SingletonProbe*> seen;
    static inline std::vector<ReplaceableProbe*> seenUnresolved;

protected:
    // Both results are stored rather than checked here, because the hook runs inside the shutdown
    // and the test compares them afterwards.
    void OnDestroy() override {
        seen.push_back(SingletonProbe::_pInstance());
        // A type that never had an instance is not made during shutdown either.
        seenUnresolved.push_back(ReplaceableProbe::_pInstance());
    }
};
VEMLAK_REGISTER_TYPE(QuitWatcher, "SingletonQuitWatcher", "FoundationTests.QuitWatcher") {}

}  // namespace FoundationTests

namespace {

using FoundationTests::ManualProbe;
using FoundationTests::QuitWatcher;
using FoundationTests::ReplaceableProbe;
using FoundationTests::SingletonProbe;

// The object's name differs from the full type name on purpose: a copy is called
// "SingletonProbe(Clone)" and a newly made object "FoundationTests.SingletonProbe", so the name
// tells which path was taken.
constexpr const char* kProbeTemplate = R"({
  "object": {"id": 1, "name": "SingletonProbe",
             "components": [{"id": 2, "type": "SingletonProbe",
                             "fields": {"_label": "from resource"}}]}
})";

class SceneSingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SingletonProbe::initialisations = 0;
        SingletonProbe::newcomers.clear();
        SingletonProbe::keepNewcomers = false;
        ReplaceableProbe::initialisations = 0;
        ManualProbe::initialisations = 0;
        QuitWatcher::seen.clear();
    }

    // A component whose designer fields are set before its creation hook runs, as a scene
    // load does.
    template <typename T>
    T* Place(const std::string& name,
             const std::vector<std::pair<std::string, FieldValue>>& fields = {}) {
        GameObject* go = GameObject::Create(name);
        // While the object is inactive, adding the component does not run its creation hook. The
        // hook runs at SetActive(true) below, after the fields are set; on an active object the
        // singleton would claim with default settings.
        go->SetActive(false);
        T* t = go->AddComponent<T>();
        for (const auto& [field, value] : fields) {
            const FieldInfo* info = TypeRegistry::Of<T>()->FindField(field);
            EXPECT_NE(info, nullptr) << field;
            // An unknown field name fails the test but does not stop it, so the pointer still has
            // to be checked before use.
            if (info) info->set(*t, value);
        }
        go->SetActive(true);
        return t;
    }

    void LoadOtherScene(const std::string& objects = "[]") {
        // The scene is listed in build.json as well as written to its own file before it is loaded
        // by name.
        WriteContent("scenes/build.json", R"({"scenes": ["Other"]})");
        WriteContent("scenes/Other.json", R"({"objects": )" + objects + "}");
        ASSERT_TRUE(SceneManager::LoadScene("Other"));
    }
};

TEST_F(SceneSingletonTest, WithNothingAroundMakesOneObjectNamedAfterTheFullTypeThatSurvivesLoads) {
    EXPECT_FALSE(SingletonProbe::_pExists());
    SingletonProbe* made = SingletonProbe::_pInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "FoundationTests.SingletonProbe");
    EXPECT_EQ(made->gameObject()->GetComponents<SingletonProbe>().size(), 1u);
    EXPECT_EQ(SingletonProbe::initialisations, 1);
    EXPECT_TRUE(SingletonProbe::_pIsInitialised());

    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // plain pointer could be dangling.
    Ref<SingletonProbe> kept(made);
    LoadOtherScene();
    EXPECT_TRUE(kept);
    EXPECT_EQ(SingletonProbe::_pInstance(), made);
    EXPECT_EQ(SingletonProbe::initialisations, 1);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(SceneSingletonTest, ResolutionTakesExistingThenFoundThenResourceCopyThenNewObject) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* expectedObject;
    };
    const std::vector<Case> cases = {
        {"an existing instance wins over the resource",
         [this] {
             WriteContent("resources/SingletonProbe.json", kProbeTemplate);
             Place<SingletonProbe>("placed");
         },
         "placed"},
        {"an active unclaimed one is found; an inactive one is not",
         [this] {
             // The resource is there as a rival source: finding "rival" rather than a clone shows
             // that the search of the scene comes before the resource.
             WriteContent("resources/SingletonProbe.json", kProbeTemplate);
             GameObject* sleeping = GameObject::Create("sleeping");
             sleeping->SetActive(false);
             sleeping->AddComponent<SingletonProbe>();
             // The first instance keeps its rival; once it is gone (destroying allowed), the
             // rival is an active T that holds no claim.
             SingletonProbe* first =
                 Place<SingletonProbe>("first", {{"_allowBeingDestroyed", FieldValue(true)}});
             // Has to be set before the rival is placed, or the rival's object would be destroyed
             // in the conflict.
             SingletonProbe::keepNewcomers = true;
             Place<SingletonProbe>("rival");
             // Destroy takes effect later, so a frame must run before the first instance is gone
             // and its claim is free.
             Object::Destroy(first->gameObject());
             Frames(1);
         },
         "rival"},
        {"a copy of the resource",
         [this] { WriteContent("resources/SingletonProbe.json", kProbeTemplate); },
         "SingletonProbe(Clone)"},
        {"an inactive one is ignored and a new object made",
         [] {
             // The component was added to an inactive object, so it never claimed, and the search
             // passes over it. With no resource either, a new object is the last resort.
             GameObject* sleeping = GameObject::Create("sleeping");
             sleeping->SetActive(false);
             sleeping->AddComponent<SingletonProbe>();
         },
         "FoundationTests.SingletonProbe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.reset();  // its shutdown leaves every type Gone
        // Each case needs a type that is not Gone and a folder without the previous case's files.
        // The order matters: the old engine ends first, then the static state and the content are
        // cleared, and the new engine starts on the empty folder.
        StaticResets::ResetAll();
        std::filesystem::remove_all(dir_ / "content");
        StartEngine();
        // The second case leaves this at true, which would carry over into the cases after it.
        SingletonProbe::keepNewcomers = false;
        c.arrange();

        SingletonProbe* instance = SingletonProbe::_pInstance();
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->gameObject()->name(), c.expectedObject);
        // Read from the instance because the shared counter would also include "first" in the
        // second case.
        EXPECT_EQ(instance->ownInitialisations, 1);
        EXPECT_EQ(SingletonProbe::_pInstance(), instance);
        EXPECT_EQ(instance->ownInitialisations, 1) << "initialised once";
    }
}

TEST_F(SceneSingletonTest, ResourceCopyCarriesTheTemplatesFieldsAndIsKeptAcrossLoads) {
    WriteContent("resources/SingletonProbe.json", kProbeTemplate);
    SingletonProbe* copy = SingletonProbe::_pInstance();
    ASSERT_NE(copy, nullptr);
    // The label exists just in the template, so it proves that the instance was copied and not
    // newly made.
    EXPECT_EQ(copy->_label, "from resource");
    EXPECT_EQ(GameObject::Find("FoundationTests.SingletonProbe"), nullptr);
    Ref<SingletonProbe> kept(copy);
    LoadOtherScene();
    EXPECT_TRUE(kept);
    EXPECT_EQ(SingletonProbe::initialisations, 1);
}

TEST_F(SceneSingletonTest, ResourceWithoutTheComponentIsNotLeftBehind) {
    WriteContent("resources/SingletonProbe.json", R"({
      "object": {"id": 1, "name": "SingletonProbe",
                 "components": [{"id": 2, "type": "SingletonSidecar"}]}
    })");
    // The resource is found and copied, but the copy has no singleton on it. The resolver logs one
    // error, removes the copy and goes on to make a new object, so the caller still gets an
    // instance.
    SingletonProbe* made = SingletonProbe::_pInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "FoundationTests.SingletonProbe");
    EXPECT_EQ(GameObject::Find("SingletonProbe(Clone)"), nullptr) << "the stray copy is gone";
    EXPECT_EQ(world().FindObjectsOfType<FoundationTests::Sidecar>().size(), 0u);
    ASSERT_EQ(log_.Messages(LogType::Error).size(), 1u);
    EXPECT_TRUE(log_.Contains("FoundationTests.SingletonProbe"));
}

TEST_F(SceneSingletonTest, SecondComponentLosesItsWholeObjectAndTheFirstStaysInitialisedOnce) {
    SingletonProbe* first = SingletonProbe::_pInstance();
    GameObject* other = GameObject::Create("other");
    other->AddComponent<FoundationTests::Sidecar>();
    SingletonProbe* second = other->AddComponent<SingletonProbe>();
    // The object is active, so the creation hook runs inside AddComponent and the conflict is
    // already recorded here. The destruction that follows from it needs the frame below.
    EXPECT_EQ(SingletonProbe::newcomers, std::vector<SingletonProbe*>{second});
    Ref<GameObject> otherRef(other);
    Frames(1);

    EXPECT_FALSE(otherRef) << "destroyed with all its components";
    EXPECT_EQ(SingletonProbe::_pInstance(), first) << "destroying a non-instance changes nothing";
    EXPECT_TRUE(SingletonProbe::_pIsInitialised());
    EXPECT_EQ(SingletonProbe::initialisations, 1);
}

TEST_F(SceneSingletonTest, ConflictHookThatDealsWithTheNewcomerKeepsItsObject) {
    SingletonProbe* first = SingletonProbe::_pInstance();
    SingletonProbe::keepNewcomers = true;
    SingletonProbe* second = Place<SingletonProbe>("kept rival");
    Ref<SingletonProbe> secondRef(second);
    Frames(1);
    EXPECT_TRUE(secondRef);
    EXPECT_EQ(SingletonProbe::_pInstance(), first);
    // Keeping the rival's object does not make it an instance: it is neither claimed nor
    // initialised.
    EXPECT_EQ(second->ownInitialisations, 0);
}

TEST_F(SceneSingletonTest, DestroyedInstanceLeavesTheTypeGoneForTheRestOfTheRun) {
    // With this resource present, a null result below shows that the resolver did not fall back to
    // a copy.
    WriteContent("resources/SingletonProbe.json", kProbeTemplate);
    SingletonProbe* first = Place<SingletonProbe>("first");
    Object::Destroy(first->gameObject());
    Frames(1);

    // Taken after the destruction has run, so that any object made by the next access would change
    // the count.
    std::size_t objects = world().objectCount();
    EXPECT_EQ(SingletonProbe::_pInstance(), nullptr);
    EXPECT_EQ(world().objectCount(), objects) << "nothing is searched or made";
    EXPECT_FALSE(SingletonProbe::_pExists());
    EXPECT_FALSE(SingletonProbe::_pIsInitialised());

    // A newcomer does not claim, asks nobody and keeps its object.
    SingletonProbe* late = Place<SingletonProbe>("late");
    Ref<SingletonProbe> lateRef(late);
    Frames(1);
    EXPECT_TRUE(lateRef);
    EXPECT_TRUE(SingletonProbe::newcomers.empty());
    EXPECT_EQ(late->ownInitialisations, 0);
    EXPECT_EQ(SingletonProbe::_pInstance(), nullptr);
    // The instance was asked for twice after its destruction, yet there is a single warning.
    EXPECT_EQ(log_.Messages(LogType::Warning).size(), 1u);
}

TEST_F(SceneSingletonTest, AllowBeingDestroyedResolvesAndInitialisesAFreshInstance) {
    Ref<ReplaceableProbe> first(ReplaceableProbe::_pInstance());
    ASSERT_TRUE(first);
    Object::Destroy(first->gameObject());
    Frames(1);
    // Allowing destruction puts the type back to unresolved rather than Gone, so the next access
    // makes an instance and initialises it, bringing the count to 2.
    EXPECT_FALSE(ReplaceableProbe::_pExists());
    EXPECT_FALSE(ReplaceableProbe::_pIsInitialised());

    ReplaceableProbe* second = ReplaceableProbe::_pInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first == Ref<ReplaceableProbe>(second));
    EXPECT_EQ(ReplaceableProbe::initialisations, 2);
    EXPECT_TRUE(ReplaceableProbe::_pIsInitialised());
}

TEST_F(SceneSingletonTest, InstanceNotKeptAcrossScenesGoesWithItsSceneAndIsNotFoundAgain) {
    // Without _keepAcrossScenes the instance belongs to the current scene and is destroyed by the
    // load. That counts as losing the instance, so the type is Gone and the probe in the next
    // scene neither claims nor gets initialised: the count stays at 1.
    SingletonProbe* local = Place<SingletonProbe>("local", {{"_keepAcrossScenes", false}});
    Ref<SingletonProbe> localRef(local);
    LoadOtherScene(R"([{"name": "next", "components": [{"type": "SingletonProbe"}]}])");

    EXPECT_FALSE(localRef);
    EXPECT_NE(GameObject::Find("next"), nullptr);
    EXPECT_EQ(SingletonProbe::_pInstance(), nullptr);
    EXPECT_EQ(SingletonProbe::initialisations, 1);
}

TEST_F(SceneSingletonTest, AtQuitEveryInstanceEndsGoneAndResolvingDuringQuitMakesNothing) {
    GameObject* watcher = GameObject::Create("watcher");
    watcher->AddComponent<QuitWatcher>();
    // Keeps the watcher out of scene unloading, so that its destruction hook belongs to the
    // shutdown.
    Object::DontDestroyOnLoad(watcher);
    ASSERT_NE(SingletonProbe::_pInstance(), nullptr);
    Frames(1);

    QuitWatcher::seen.clear();
    QuitWatcher::seenUnresolved.clear();
    engine_->Shutdown();
    // The braces make a vector holding one null pointer, not an empty one: the hook ran once and
    // got null.
    EXPECT_EQ(QuitWatcher::seen, std::vector<SingletonProbe*>{nullptr});
    EXPECT_EQ(QuitWatcher::seenUnresolved, std::vector<ReplaceableProbe*>{nullptr});
    EXPECT_EQ(world().objectCount(), 0u) << "no service is made again during shutdown";
    EXPECT_EQ(SingletonProbe::_pInstance(), nullptr);
    EXPECT_FALSE(SingletonProbe::_pExists());
}

TEST_F(SceneSingletonTest, NotAutoInitialisedInstanceResolvedFreshIsReturnedWithTheError) {
    ManualProbe* made = ManualProbe::_pInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Game.Services.ManualProbe");
    // The error does not withhold the instance. It is logged because a fresh resolution ended with
    // an instance that nobody had initialised, and it uses the registered full name.
    EXPECT_EQ(log_.Messages(LogType::Error),
              std::vector<std::string>{
                  "Game.Services.ManualProbe was not initialised before it's instance was "
                  "accessed!"});
    EXPECT_EQ(ManualProbe::initialisations, 0);
    EXPECT_FALSE(ManualProbe::_pIsInitialised());

    // The second access returns the claimed instance without resolving, so the missing
    // initialisation is not reported again.
    EXPECT_EQ(ManualProbe::_pInstance(), made);
    EXPECT_EQ(log_.Messages(LogType::Error).size(), 1u) << "only a fresh resolution checks";
    made->Initialise();
    EXPECT_TRUE(ManualProbe::_pIsInitialised());
    EXPECT_EQ(ManualProbe::initialisations, 1);
}

TEST_F(SceneSingletonTest, NotAutoInitialisedInstanceThatClaimedItselfIsReadWithoutError) {
    ManualProbe* placed = Place<ManualProbe>("placed");
    // The component claimed in its own creation hook, so this access is no fresh resolution and no
    // error is logged, even though the instance is still not initialised.
    EXPECT_EQ(ManualProbe::_pInstance(), placed);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
    EXPECT_FALSE(ManualProbe::_pIsInitialised());
}

}  // namespace

namespace FoundationTests::Names {
// Neither class is registered. Plain falls back to its C++ name, while Named supplies its names
// through the specialisation below.
class Plain {};
class Named {};
}  // namespace FoundationTests::Names

// An explicit specialisation must be declared before the first use of TypeNames with this type, so
// it has to stay above the test.
template <>
struct TypeNames<FoundationTests::Names::Named> {
    static std::string Short() { return "Nick"; }
    static std::string Full() { return "Somewhere.Nick"; }
};

namespace {

TEST(TypeNamesTest, RegisteredNamesElseTheCppNameUnlessTheTypeNamesItself) {
    EXPECT_EQ(TypeNames<FoundationTests::ManualProbe>::Short(), "ManualProbe");
    EXPECT_EQ(TypeNames<FoundationTests::ManualProbe>::Full(), "Game.Services.ManualProbe");
    EXPECT_EQ(TypeNames<FoundationTests::Names::Plain>::Short(), "Plain");
    // The C++ name is given with dots in place of "::", the same form as registered full names,
    // and the short name is its last part.
    EXPECT_EQ(TypeNames<FoundationTests::Names::Plain>::Full(), "FoundationTests.Names.Plain");
    EXPECT_EQ(TypeNames<FoundationTests::Names::Named>::Full(), "Somewhere.Nick");
}

}  // namespace

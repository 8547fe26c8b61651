// Device score, the fidelity decision and its start-up job, and the components that read
// the flag.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/DeactivateOnLowFidelity.h"
#include "app/DeviceAnalyser.h"
#include "app/FidelityFacade.h"
#include "app/InitialisationProxy.h"
#include "app/LowFidelityMaterialLookUp.h"
#include "app/LowFidelityMaterialLookUpRow.h"
#include "app/LowFidelityMaterialSwap.h"
#include "app/SwapObjectOnLowFidelity.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Shared by the tests below. RunOn fakes the device, builds a facade and runs its job to the end,
// while MakeFacade alone leaves the job pending for tests that look at the state before it.
class FidelityTest : public EngineTest {
protected:
    void TearDown() override {
        // The override is static and would give the next test this one's device.
        SystemInfo::Override(std::nullopt);
        EngineTest::TearDown();
    }

    // The facade with its proxy, as a scene holds it; its job runs on the next frames.
    FidelityFacade* MakeFacade(const std::function<void(FidelityFacade&)>& configure = {}) {
        GameObject* go = GameObject::Create("FidelityFacade");
        go->SetActive(false);
        auto* facade = go->AddComponent<FidelityFacade>();
        // Runs while the object is inactive, so the job sees the designer's fields as the test set
        // them. The default argument is an empty function, which tests false.
        if (configure) configure(*facade);
        go->AddComponent<InitialisationProxy>()->_targetScript = Ref(facade);
        go->SetActive(true);
        return facade;
    }

    // The device is set before the facade exists, because the job reads it. Until the job has run
    // the score is -1 and the answer is low fidelity, so an early reader gets the cheap version.
    FidelityFacade* RunOn(DeviceFacts facts,
                          const std::function<void(FidelityFacade&)>& configure = {}) {
        SystemInfo::Override(facts);
        FidelityFacade* facade = MakeFacade(configure);
        EXPECT_EQ(facade->_pDeviceScore(), -1);
        EXPECT_TRUE(facade->_pIsLowFidelity());
        Frames(2);
        EXPECT_EQ(facade->_pInitialisationState(), InitialisationState::FINISHED);
        return facade;
    }
};

// ---------------------------------------------------------------- score

struct ScoreCase {
    const char* name;
    DeviceFacts facts;
    // The scores expected for the three facts, in the order in which those are given.
    float processor, ram, graphics;
    // The mean of the three scores, cut down to a whole number.
    int score;
    bool low;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const ScoreCase& c, std::ostream* out) {
    *out << c.name;
}

class DeviceScoreTest : public FidelityTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(DeviceScoreTest, TheJobScoresTheDeviceAndDecides) {
    const ScoreCase& c = GetParam();
    FidelityFacade* facade = RunOn(c.facts);
    const DeviceAnalyser& a = facade->_pDeviceAnalyser();
    // The part scores are interpolated floats and need a tolerance; the overall score is an
    // integer and is compared exactly.
    EXPECT_NEAR(a._pProcessorScore(), c.processor, 0.01f);
    EXPECT_NEAR(a._pRAMScore(), c.ram, 0.01f);
    EXPECT_NEAR(a._pGraphicsRAMScore(), c.graphics, 0.01f);
    EXPECT_EQ(facade->_pDeviceScore(), c.score);
    EXPECT_EQ(facade->_pIsLowFidelity(), c.low);
    // The static query has to agree with the instance, since the components below ask it without
    // holding a facade.
    EXPECT_EQ(FidelityFacade::IsLowFidelityNow(), c.low);
}

// Facts between two rows are interpolated: RAM of 1000 lies a third of the way from 500 to 2000,
// so it scores 250 + 250 / 3 = 333.3. Outside the table the nearest row is scaled: 16 processors
// against 8 give 2000, and 1 against 2 gives 125. The threshold is 750 and counts as high, while
// (750 + 750 + 749.02) / 3 = 749.67 is cut to 749 and is low. One strong part can carry a device:
// 375, 500 and 2000 average 958.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceScoreTest,
    ::testing::Values(ScoreCase{"TheMiddleRow", {4, 2000, 512}, 500, 500, 500, 500, true},
                      ScoreCase{"TheTopRow", {8, 3000, 1024}, 1000, 1000, 1000, 1000, false},
                      ScoreCase{"ExactlyTheThreshold", {6, 2500, 768}, 750, 750, 750, 750, false},
                      ScoreCase{
                          "JustBelowTruncates", {6, 2500, 767}, 750, 750, 749.0234f, 749, true},
                      ScoreCase{"TheFirstRow", {2, 500, 128}, 250, 250, 250, 250, true},
                      ScoreCase{"PastTheLastRow", {16, 6000, 4096}, 2000, 2000, 4000, 2666, false},
                      ScoreCase{"Nothing", {0, 0, 0}, 0, 0, 0, 0, true},
                      ScoreCase{"BelowTheFirstRow", {1, 250, 128}, 125, 125, 250, 166, true},
                      ScoreCase{"BetweenRows", {2, 1000, 320}, 250, 333.333f, 375, 319, true},
                      ScoreCase{"BetweenRowsAgain", {3, 2000, 2048}, 375, 500, 2000, 958, false}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST_F(FidelityTest, ForcedLowFidelityAndTheThresholdAreDesignersChoices) {
    // The fastest device of the table, which would otherwise be high, so the forced flag must be
    // what decides.
    EXPECT_TRUE(RunOn({8, 3000, 1024}, [](FidelityFacade& f) {
                    f._isForceLowFidelity = true;
                })->_pIsLowFidelity());
    // RunOn expects a facade that has not scored yet, so the first one and its static state must
    // go before a second run in the same test.
    StaticResets::ResetAll();
    StartEngine();
    // Score 500 against a threshold of 500: equal is enough to be high.
    EXPECT_FALSE(RunOn({4, 2000, 512}, [](FidelityFacade& f) {
                     f._lowFidelityThreshold = 500;
                 })->_pIsLowFidelity());
    DeviceAnalyser empty;
    // With no table rows there is nothing to compare against, and the score is 0 for a device that
    // otherwise gets 500.
    empty.CalculateScores(4, 2000, 512, {});
    EXPECT_EQ(empty._pOverallScore(), 0);
}

// ---------------------------------------------------------------- set-up

TEST_F(FidelityTest, TheQualityLevelIsLookedUpByNameAndTheFrameRateAlwaysSet) {
    struct Case {
        const char* what;
        DeviceFacts device;
        const char* quality;
        // Whether a change of level also applies the expensive settings.
        bool full;
        int startLevel;
        int level;
        // Tracked apart from the level. In the case without expensive changes the level drops from
        // 5 to 1 while this stays at 5.
        int expensiveLevel;
        const char* line;  // the only warning or error, or none
    };
    // The level changes when the device is low, the name is set and known, and it is not already
    // current. An unknown name is reported and leaves the level at 5. A full change is reported
    // too, because it is expensive. The other cases must stay silent.
    const Case cases[] = {
        {"missing",
         {4, 2000, 512},
         "Potato",
         true,
         5,
         5,
         5,
         "[FidelityFacade] Failed to find quality settings: Potato"},
        {"the current one", {4, 2000, 512}, "Low", true, 1, 1, 1, nullptr},
        {"with expensive changes",
         {4, 2000, 512},
         "Low",
         true,
         5,
         1,
         1,
         "[FidelityFacade] Changing quality to 'Low', including expensive changes"},
        {"without expensive changes", {4, 2000, 512}, "Low", false, 5, 1, 5, nullptr},
        {"not low fidelity", {8, 3000, 1024}, "Low", true, 5, 5, 5, nullptr},
        {"no name", {4, 2000, 512}, "", true, 5, 5, 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaticResets::ResetAll();
        // Starts the engine afresh, so the quality level, frame rate and facade of the previous
        // case do not reach this one.
        StartEngine();
        QualitySettings::SetQualityLevel(c.startLevel, true);
        RunOn(c.device, [&](FidelityFacade& f) {
            f._lowFidelityQuality = c.quality;
            f._isApplyFullLoFiQualitySettings = c.full;
            f._targetFrameRate = 45;
        });
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(QualitySettings::expensiveSettingsLevel(), c.expensiveLevel);
        // Expected in each case, even where the quality level is left alone. 45 is set by the
        // test, so it cannot be mistaken for the default frame rate.
        EXPECT_EQ(Application::targetFrameRate(), 45);
        const auto lines = log_.WarningsAndErrors();
        if (c.line) {
            // Stops here when the count is wrong, because the next line reads the first entry.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], c.line);
        } else {
            // The message is evaluated only on failure, when there is a first line to print, so
            // front() is not called on an empty list.
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
        // The log belongs to the fixture and lasts across the loop; old lines would upset the next
        // count.
        log_.Clear();
    }
}

TEST_F(FidelityTest, TheDefaultFrameRateAndTheLowFidelityFarClip) {
    FidelityFacade* facade =
        RunOn({4, 2000, 512}, [](FidelityFacade& f) { f._lowFidelityCameraFarClip = 200; });
    EXPECT_EQ(Application::targetFrameRate(), FidelityFacade::TARGET_FRAME_RATE_DEFAULT);
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    facade->ApplyCameraSettings(camera);
    EXPECT_EQ(camera->farClipPlane(), 200);
    // No camera is accepted and does nothing.
    facade->ApplyCameraSettings(nullptr);
    // A far clip of 0 means no override, so the 900 set next must survive.
    facade->_lowFidelityCameraFarClip = 0;
    camera->farClipPlane(900);
    facade->ApplyCameraSettings(camera);
    EXPECT_EQ(camera->farClipPlane(), 900);
    facade->_lowFidelityCameraFarClip = 200;
    facade->_isForceLowFidelity = false;
    // The score of 500 was fixed by the job, but it is compared with the threshold when asked.
    // Lowering the threshold to 100 therefore changes the answer without a second run.
    facade->_lowFidelityThreshold = 100;  // now a high device
    facade->ApplyCameraSettings(camera);
    // The override is 200 again, so the camera keeps 900 because the device now counts as high.
    EXPECT_EQ(camera->farClipPlane(), 900);
}

// ---------------------------------------------------------------- components

class LowFidelityComponentsTest : public FidelityTest {
protected:
    void SetUp() override {
        FidelityTest::SetUp();
        for (const char* name : {"A", "B", "C", "LowA", "LowB", "Other", "X"})
            WriteContent(std::string("resources/Materials/") + name + ".json",
                         R"({"type": "Material", "fields": {"_shader": "Unlit/Color"}})");
        // A appears twice: its first row answers.
        WriteContent("resources/LowFidelityMaterialLookUp.json", R"({
            "type": "LowFidelityMaterialLookUp", "fields": { "_rows": [
              ["_normalMaterial", "Materials/A", "_loFiMaterial", "Materials/LowA"],
              ["_normalMaterial", "Materials/B", "_loFiMaterial", "Materials/LowB"],
              ["_loFiMaterial", "Materials/Other"],
              ["_normalMaterial", "Materials/A", "_loFiMaterial", "Materials/Other"] ] } })");
    }

    // Repeated loads of one name are expected to give the same object, since the tests below
    // compare these pointers.
    static Material* M(const char* name) {
        return Resources::Load<Material>(std::string("Materials/") + name).get();
    }

    static GameObject* Shape(const char* name, const char* material, Transform* parent) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent);
        go->AddComponent<MeshRenderer>()->sharedMaterial(M(material));
        return go;
    }

    // Joins the shared material names in the order given, for example "X B C A", so a whole
    // hierarchy is compared as one string.
    static std::string Materials(const std::vector<GameObject*>& objects) {
        std::string out;
        for (GameObject* go : objects)
            out +=
                (out.empty() ? "" : " ") + go->GetComponent<Renderer>()->sharedMaterial()->name();
        return out;
    }
};

TEST_F(LowFidelityComponentsTest, TheFourSwapModesOnTheOwnObjectAndWithChildren) {
    struct Case {
        // The replacement to use. Null means looking one up in the table for each renderer.
        const char* lowFi;
        // Limits the swap to renderers that hold this material. Null means no limit.
        const char* specific;
        const char* own;       // root, child, grandchild, second child
        const char* children;  // the same with _affectChildren
    };
    // With X and no limit everything reached turns to X. Limited to A, the child with B and the
    // grandchild with C keep theirs while the second child changes. Without a replacement the same
    // choice is made, but the table gives LowA for A and LowB for B.
    const Case cases[] = {
        {"X", nullptr, "X B C A", "X X X X"},
        {"X", "A", "X B C A", "X B C X"},
        {nullptr, "A", "LowA B C A", "LowA B C LowA"},
        // C has no row: it keeps its material.
        {nullptr, nullptr, "LowA B C A", "LowA LowB C LowA"},
    };
    for (const Case& c : cases) {
        for (bool children : {false, true}) {
            SCOPED_TRACE(std::string(c.lowFi ? c.lowFi : "-") + " " +
                         (c.specific ? c.specific : "-") + (children ? " children" : ""));
            GameObject* root = Shape("Root", "A", nullptr);
            GameObject* child = Shape("Child", "B", root->transform());
            GameObject* grand = Shape("Grandchild", "C", child->transform());
            GameObject* second = Shape("Second", "A", root->transform());
            // The swap has to reach inactive descendants too: in the first case with children this
            // one turns to X like the others.
            grand->SetActive(false);
            // The component acts once, on activation, so its fields must be set before the root is
            // switched on again.
            root->SetActive(false);
            auto* swap = root->AddComponent<LowFidelityMaterialSwap>();
            swap->_lowFiMaterial = Ref(c.lowFi ? M(c.lowFi) : nullptr);
            swap->_specificNormalMaterial = Ref(c.specific ? M(c.specific) : nullptr);
            swap->_affectChildren = children;
            // No fidelity job has run: low fidelity.
            root->SetActive(true);
            EXPECT_EQ(Materials({root, child, grand, second}), children ? c.children : c.own);
            // Removes the whole hierarchy, so the next round starts with new objects.
            Object::DestroyImmediate(root);
        }
    }
    // The shared materials themselves are untouched.
    EXPECT_EQ(M("A")->name(), "A");
}

TEST_F(LowFidelityComponentsTest, ADuplicatedRowGivesTheFirstOnBothLookupPaths) {
    auto table = Resources::Load<LowFidelityMaterialLookUp>("LowFidelityMaterialLookUp");
    ASSERT_TRUE(table);
    // Loaded but not yet initialised: the rows are searched.
    EXPECT_EQ(table->GetLowFidelityMaterial(M("A")), M("LowA"));
    // No row for C, so null comes back and the caller can keep the material it has.
    EXPECT_EQ(table->GetLowFidelityMaterial(M("C")), nullptr);
    // The table has a row without a normal material, and a null query must not match it and return
    // Other.
    EXPECT_EQ(table->GetLowFidelityMaterial(nullptr), nullptr);
    // Asking for the instance initialises the table, so the lookups after it take the other path
    // and must give the same answers.
    LowFidelityMaterialLookUp* instance = LowFidelityMaterialLookUp::_pInstance();
    EXPECT_EQ(instance, table.get());
    EXPECT_EQ(instance->GetLowFidelityMaterial(M("A")), M("LowA"));
    EXPECT_EQ(instance->GetLowFidelityMaterial(M("B")), M("LowB"));
    // Other is in the table only as a replacement, and the lookup does not run backwards.
    EXPECT_EQ(instance->GetLowFidelityMaterial(M("Other")), nullptr);
}

TEST_F(LowFidelityComponentsTest, DeactivationAndObjectSwapReadTheFlagOnceOnCreation) {
    // A high device, so the low fidelity seen before Frames(2) comes from the pending job and not
    // from the hardware.
    SystemInfo::Override(DeviceFacts{8, 3000, 1024});
    MakeFacade();
    // Made before the job has run: low fidelity, for good.
    GameObject* lonely = GameObject::Create("Lonely");
    lonely->AddComponent<DeactivateOnLowFidelity>();
    // Switched off during AddComponent, with no frame run.
    EXPECT_FALSE(lonely->activeSelf());

    GameObject* holder = Shape("Holder", "A", nullptr);
    // With no list this one switched the whole holder off. It is removed so that the next one can
    // be set up with a list and tried alone.
    auto* gone = holder->AddComponent<DeactivateOnLowFidelity>();
    Object::DestroyImmediate(gone);
    holder->SetActive(false);
    auto* listed = holder->AddComponent<DeactivateOnLowFidelity>();
    auto* renderer = holder->GetComponent<Renderer>();
    // Given a list, the component switches off the entries instead of the object. A transform
    // cannot be disabled and a null entry has nothing behind it, so both must be passed over
    // without harm.
    listed->_components = {Ref<Component>(renderer), Ref<Component>(holder->transform()),
                           Ref<Component>(static_cast<Component*>(nullptr))};
    holder->SetActive(true);
    // Shows that the list replaced the switching of the object.
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FALSE(renderer->enabled());

    GameObject* original = GameObject::Create("Original");
    GameObject* lowFi = GameObject::Create("LowFi");
    // Starts hidden, so being active afterwards is the work of the swap.
    lowFi->SetActive(false);
    GameObject* swapper = GameObject::Create("Swapper");
    swapper->SetActive(false);
    auto* swap = swapper->AddComponent<SwapObjectOnLowFidelity>();
    swap->originalObject = Ref(original);
    swap->lowFiObject = Ref(lowFi);
    swapper->SetActive(true);
    EXPECT_FALSE(original->activeSelf());
    EXPECT_TRUE(lowFi->activeSelf());

    // After the job, on this device, nothing is switched.
    Frames(2);
    // The rest relies on the flag having changed, so the test stops if the job has not made the
    // device high.
    ASSERT_FALSE(FidelityFacade::IsLowFidelityNow());
    GameObject* later = GameObject::Create("Later");
    later->AddComponent<DeactivateOnLowFidelity>();
    EXPECT_TRUE(later->activeSelf());
    GameObject* shown = Shape("Shown", "A", nullptr);
    shown->AddComponent<LowFidelityMaterialSwap>();
    // The swap has no fields set, which on low fidelity would have looked A up and given LowA.
    EXPECT_EQ(Materials({shown}), "A");
    // The flag was read once: the object does not come back when the device turns out to be high.
    EXPECT_FALSE(lonely->activeSelf());
}

}  // namespace

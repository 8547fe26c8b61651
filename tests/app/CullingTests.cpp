// The culling job over the scene's static members, its events, and the screen effect's
// material and settings (headless: the effect never draws here).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CullingGroupManager.h"
#include "app/CullingGroupMember.h"
#include "app/SSAO_GI_VIBRANCE.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace AppTests {

// Writes what the manager tells it to a shared trace.
class RecordingMember : public Behaviour, public CullingGroupManager::IStaticMember {
public:
    // One trace for all members, so the order of the events between members can be checked and not
    // just their number.
    static inline std::string trace;
    Vector3 _pCullingPosition() const override { return transform()->position(); }
    float _pCullingRadius() const override { return 1.0f; }
    void OnVisible() override { trace += "on:" + name() + " "; }
    void OnInvisible() override { trace += "off:" + name() + " "; }
};
VEMLAK_REGISTER_TYPE(RecordingMember, "RecordingMember", "AppTests.RecordingMember") {
    type.Base<Behaviour>();
}

// Does nothing but enter and leave the dynamic set. It does not register itself, so the tests
// decide when that happens.
class DynamicMember : public Behaviour, public CullingGroupManager::IDynamicMember {
public:
    Bounds _pBounds() const override { return {}; }
    bool _pIsVisible() const override { return false; }
    void _pIsVisible(bool) override {}
    bool _pWasVisible() const override { return false; }
    void _pWasVisible(bool) override {}
    void RegisterCullingMember() override {
        CullingGroupManager::RegisterDynamicCullingMember(this);
    }
    void UnRegisterCullingMember() override {
        CullingGroupManager::UnRegisterDynamicCullingMember(this);
    }
    void OnVisible() override {}
    void OnInvisible() override {}
};

}  // namespace AppTests

namespace {

using AppTests::DynamicMember;
using AppTests::RecordingMember;

class CullingTest : public EngineTest {
protected:
    // The trace is static and would otherwise carry events over from the test before.
    void SetUp() override {
        EngineTest::SetUp();
        RecordingMember::trace.clear();
    }

    Camera* MakeMainCamera() {
        auto* go = GameObject::Create("Main Camera");
        go->tag("MainCamera");
        auto* camera = go->AddComponent<Camera>();
        // With the far plane at 100, the members placed at x = 200 are out of reach whichever way
        // the camera turns.
        camera->farClipPlane(100);
        return camera;
    }

    template <typename T>
    T* Member(const char* name, Vector3 position) {
        auto* go = GameObject::Create(name);
        go->transform()->position(position);
        // The renderer has to be there before the member, because the stock member collects its
        // renderers when it is created.
        go->AddComponent<MeshRenderer>();
        return go->AddComponent<T>();
    }

    CullingGroupManager* RunJob() {
        auto* manager = GameObject::Create("Culling")->AddComponent<CullingGroupManager>();
        // The job finishes over frames. The limit of three keeps one that never finishes from
        // hanging the test, and the check below then reports it.
        for (int i = 0; i < 3 && manager->_pInitialisationState() != InitialisationState::FINISHED;
             ++i)
            Frames(1);
        EXPECT_EQ(manager->_pInitialisationState(), InitialisationState::FINISHED);
        return manager;
    }

    static bool On(const Component* member) { return member->GetComponent<Renderer>()->enabled(); }
};

TEST_F(CullingTest, MembersStartOffAndFollowTheCamerasView) {
    Camera* camera = MakeMainCamera();
    RecordingMember* ahead = Member<RecordingMember>("Ahead", {0, 0, 20});
    Member<RecordingMember>("Behind", {0, 0, -30});
    Member<RecordingMember>("Aside", {200, 0, 20});
    // The members have to exist before this call, as the job takes in only those it finds.
    CullingGroupManager* manager = RunJob();
    // Every member switched off at the job, then the one in view on at the first look.
    EXPECT_EQ(RecordingMember::trace, "off:Ahead off:Behind off:Aside on:Ahead ");
    EXPECT_EQ(CullingGroupManager::_staticMembers().size(), 3u);
    ASSERT_NE(manager->_pGroup(), nullptr);
    EXPECT_EQ(manager->_pGroup()->targetCamera(), camera);
    // Cleared so that the next comparison holds only the events caused by the turn.
    RecordingMember::trace.clear();

    // Half a turn about y makes the camera look along -z, so Ahead at z = 20 drops out and Behind
    // at z = -30 comes into view. Aside stays out of view and gets no event, since only changes
    // are reported.
    camera->transform()->rotation(Quaternion::Euler(0, 180, 0));
    Frames(1);
    EXPECT_EQ(RecordingMember::trace, "off:Ahead on:Behind ");
    RecordingMember::trace.clear();

    // Spheres are fixed at the job: a member that moves keeps its old one, and one made
    // later is not culled.
    ahead->transform()->position({0, 0, -20});
    Member<RecordingMember>("Late", {0, 0, -20});
    Frames(1);
    // Ahead now stands in view at z = -20 and would have logged an "on" if its sphere had moved
    // with it. Late would have logged an event of its own.
    EXPECT_EQ(RecordingMember::trace, "");
}

TEST_F(CullingTest, TheStockMemberSwitchesItsRenderersAndSkipsWhatIsGone) {
    Camera* camera = MakeMainCamera();
    GameObject* aheadObject = GameObject::Create("Ahead");
    aheadObject->transform()->position({0, 0, 20});
    aheadObject->AddComponent<MeshRenderer>();
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(aheadObject->transform());
    auto* childRenderer = child->AddComponent<MeshRenderer>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(aheadObject->transform());
    hidden->AddComponent<MeshRenderer>();
    // Inactive before the member is created, so its renderer is left out and the count below is 2
    // instead of 3.
    hidden->SetActive(false);
    // Its renderers are taken on creation, from its object and active descendants.
    auto* ahead = aheadObject->AddComponent<CullingGroupMember>();
    ASSERT_EQ(ahead->_pRenderers().size(), 2u);
    auto* behind = Member<CullingGroupMember>("Behind", {0, 0, -30});
    auto* aside = Member<CullingGroupMember>("Aside", {200, 0, 20});
    // The stock radius is ten times that of the recording member, yet a sphere of 10 at x = 200 is
    // still far outside the view.
    EXPECT_EQ(aside->_pCullingRadius(), 10);
    RunJob();
    EXPECT_TRUE(On(ahead));
    EXPECT_TRUE(childRenderer->enabled());
    EXPECT_FALSE(On(behind));
    EXPECT_FALSE(On(aside));

    // A renderer and a whole member destroyed before their next change are passed over.
    Object::DestroyImmediate(childRenderer);
    // Both losses are due for a change at the turn: the child's renderer would go off with Ahead,
    // and Behind would come into view.
    Object::DestroyImmediate(behind->gameObject());
    camera->transform()->rotation(Quaternion::Euler(0, 180, 0));
    Frames(1);
    EXPECT_FALSE(On(ahead));
    camera->transform()->rotation(Quaternion::identity());
    Frames(1);
    EXPECT_TRUE(On(ahead));
    // Passing over what is gone has to be silent as well.
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

// The job still finishes without a camera, but it makes no group and must not switch the members
// off, as nothing would ever switch them on again.
TEST_F(CullingTest, WithoutAMainCameraTheMembersStayOnWithAWarning) {
    auto* member = Member<CullingGroupMember>("Ahead", {0, 0, 20});
    CullingGroupManager* manager = RunJob();
    EXPECT_TRUE(On(member));
    EXPECT_EQ(manager->_pGroup(), nullptr);
    EXPECT_TRUE(
        log_.Contains("[CullingGroupManager] startInitialising: No main camera; the "
                      "static members stay visible and are not culled"));
    // A main camera that appears later does not start the culling after the fact.
    MakeMainCamera();
    Frames(2);
    EXPECT_TRUE(On(member));
}

TEST_F(CullingTest, DynamicMembersAreKeptOnceAndTheManagersEndEmptiesBothSets) {
    MakeMainCamera();
    Member<RecordingMember>("Ahead", {0, 0, 20});
    auto* dynamic = GameObject::Create("Tile")->AddComponent<DynamicMember>();
    dynamic->RegisterCullingMember();
    // Registering twice leaves one entry, so a single removal is enough to empty the set.
    dynamic->RegisterCullingMember();
    EXPECT_EQ(CullingGroupManager::_dynamicMembers().size(), 1u);
    CullingGroupManager* manager = RunJob();
    EXPECT_EQ(CullingGroupManager::_dynamicMembers().size(), 1u);
    dynamic->UnRegisterCullingMember();
    EXPECT_TRUE(CullingGroupManager::_dynamicMembers().empty());
    // Registered again so that the dynamic set has something in it for the manager's end to clear.
    dynamic->RegisterCullingMember();
    CullingGroup* group = manager->_pGroup();
    ASSERT_NE(group, nullptr);
    Object::DestroyImmediate(manager->gameObject());
    EXPECT_TRUE(CullingGroupManager::_staticMembers().empty());
    EXPECT_TRUE(CullingGroupManager::_dynamicMembers().empty());
    RecordingMember::trace.clear();
    // The frame gives a group that outlived its manager the chance to report. The empty trace
    // shows that no event reaches the members any more.
    Frames(1);
    EXPECT_EQ(RecordingMember::trace, "");
}

// ---------------------------------------------------------------- the screen effect

TEST_F(CullingTest, TheEffectMakesAFreshMaterialAtEveryEnableAndFeedsItsSettings) {
    Camera* camera = MakeMainCamera();
    auto* effect = camera->gameObject()->AddComponent<SSAO_GI_VIBRANCE>();
    // The effect asks the camera for its depth texture as soon as it is added.
    EXPECT_EQ(camera->depthTextureMode(), DepthTextureMode::Depth);
    Material* first = effect->_pMaterial();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(effect->_pIsInit());
    EXPECT_EQ(first->shader()->name(), "Hidden/SSAO_GI_VIBRANCE");
    // The id is kept as a number because the material is about to be destroyed, and a new one
    // could be given the same address.
    const int firstId = first->GetInstanceID();
    // This reference does not keep the material alive. It turns false once the material is
    // destroyed, which makes the destruction visible.
    Ref<Material> firstRef(first);

    effect->enabled(false);
    EXPECT_FALSE(firstRef);  // destroyed at once
    EXPECT_EQ(effect->_pMaterial(), nullptr);
    EXPECT_FALSE(effect->_pIsInit());
    effect->enabled(true);
    Material* second = effect->_pMaterial();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstId);

    // Called by hand with no source or target, as only the settings passed to the material matter
    // here.
    effect->OnRenderImage(nullptr, nullptr);
    for (const char* p :
         {"intensity", "tintColor", "gamma", "spread", "offset", "cutoff", "threshold"})
        EXPECT_TRUE(second->HasProperty(p)) << p;
    EXPECT_FLOAT_EQ(second->GetFloat("intensity"), 0.579f);
    EXPECT_EQ(second->GetColor("tintColor"), Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(second->GetFloat("gamma"), 1.359f);
    EXPECT_FLOAT_EQ(second->GetFloat("spread"), 0.0081f);
    EXPECT_EQ(second->GetVector("offset"), Vector4(0.006f, 0.01f, 0, 0));
    EXPECT_FLOAT_EQ(second->GetFloat("cutoff"), 0.226f);
    EXPECT_FLOAT_EQ(second->GetFloat("threshold"), 0.182f);
    // The contrast is what reaches the shader as gamma. Changing it without a new enable shows
    // that the settings are passed on at every render call.
    effect->contrast = 2;
    effect->OnRenderImage(nullptr, nullptr);
    EXPECT_FLOAT_EQ(second->GetFloat("gamma"), 2);
}

}  // namespace

// The tent rope's components: length, tint and snap, the builder, the length control.

#include <gtest/gtest.h>

#include <string>

#include "WrapFixture.h"
#include "capture/RopeBetweenTwoPoints.h"
#include "capture/RopeIgnoreLayerResetter.h"
#include "capture/RopeLengthController.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/RopeAttachment.h"
#include "platform/physics/RopeCursor.h"
#include "platform/physics/RopeRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace {

using platform::Color;
using platform::Vector3;

TEST_F(WrapTest, WithoutAGroupTheRopeIsTheDistanceBetweenItsEndsPlusOne) {
    rope_->BackEnd->transform()->position({3, 0.5f, 2.4f});
    // Front end at (0, 0.5, -1.6): 5 apart.
    EXPECT_NEAR(rope_->GetRopeLength(), 6.0f, 1e-5f);
    rope_->AnchoringMode(2);
    EXPECT_NEAR(rope_->_pInitialLength(), 6.0f, 1e-5f);
    rope_->BackEnd->transform()->position({0, 0.5f, 2.4f});
    rope_->AnchoringMode(2);  // the same mode: kept
    rope_->AnchoringMode(0);
    EXPECT_NEAR(rope_->_pInitialLength(), 6.0f, 1e-5f);

    WrappableGroup* group = MakeGroup("G", {0, 0, 5}, 2);
    rope_->SetActiveWrapGroup(group);
    EXPECT_NEAR(rope_->GetRopeLength(), 0.764f, 1e-5f);
}

TEST_F(WrapTest, TheClosestGroupFollowsThePlayer) {
    // None in the scene: an error, and the active group stands in.
    Frames(1);
    EXPECT_TRUE(log_.Contains("no wrappable groups found"));
    EXPECT_EQ(rope_->_pClosestWrapGroup(), nullptr);
}

TEST_F(WrapTest, TheClosestGroupIsTheNearestToThePlayer) {
    WrappableGroup* a = MakeGroup("A", {0, 0, 5}, 1);
    WrappableGroup* b = MakeGroup("B", {0, 0, 15}, 1);
    // The scene's groups are found once, at a rope's first frame.
    Rope* rope = MakeRope(tent_);
    PlacePlayer({0, 0, 11});
    Frames(1);
    EXPECT_EQ(rope->_pClosestWrapGroup(), b);
    PlacePlayer({0, 0, 9});
    Frames(1);
    EXPECT_EQ(rope->_pClosestWrapGroup(), a);
    // Groups that are gone are skipped.
    platform::Object::Destroy(a->gameObject());
    platform::Object::Destroy(b->gameObject());
    Frames(1);
    EXPECT_EQ(rope->_pClosestWrapGroup(), nullptr);
}

TEST_F(WrapTest, ARedRopeSnapsThreeQuartersOfASecondLater) {
    WrappableGroup* group = MakeGroup("G", {0, 0, 5}, 2);
    rope_->SetActiveWrapGroup(group);
    rope_->SetRopeTint(Color::red());
    // Green falls by 1.5 x 0.125 a frame: below 0.5 after the fourth frame.
    Frames(3);
    EXPECT_FALSE(rope_->_pRopeResetPending());
    Frames(1);
    EXPECT_NEAR(rope_->_pTintColor().g, 0.8125f * 0.8125f * 0.8125f * 0.8125f, 1e-5f);
    EXPECT_TRUE(rope_->_pRopeResetPending());
    Frames(5);
    EXPECT_FALSE(RopeRebuilt());
    Frames(1);
    // The snap rebuilt the rope; the new one starts white, with no group.
    EXPECT_TRUE(RopeRebuilt());
    EXPECT_FALSE(rope_->_pRopeResetPending());
    EXPECT_EQ(rope_->_pActiveWrapGroup(), nullptr);
    EXPECT_EQ(rope_->_pTintColor(), Color::white());
    EXPECT_EQ(rope_->_pTargetRopeTint(), Color::white());

    // A rope that is gone before its snap does not snap.
    rope_->SetRopeTint(Color::red());
    Frames(4);
    ASSERT_TRUE(rope_->_pRopeResetPending());
    platform::Object::Destroy(rope_->gameObject());
    Frames(12);
    EXPECT_EQ(tent_->_pRope(), nullptr);
}

TEST_F(WrapTest, GenerateBuildsATiedRopeUnderTheSolver) {
    auto* solverObj = platform::GameObject::Create("RopeSolver");
    auto* solver = solverObj->AddComponent<platform::RopeSolver>();
    auto* builderObj = platform::GameObject::Create("Builder");
    auto* builder = builderObj->AddComponent<RopeBetweenTwoPoints>();
    builderObj->AddComponent<RopeIgnoreLayerResetter>();

    // Without its ends it builds nothing.
    builder->Generate();
    EXPECT_TRUE(log_.Contains("ROPE BETWEEN Generate"));
    EXPECT_EQ(builderObj->GetComponent<platform::ParticleRope>(), nullptr);

    auto* material = platform::Material::Create(platform::Shader::Find("Unlit/Texture"), "RopeMat");
    builder->start = rope_->FrontEnd;
    builder->end = rope_->BackEnd;
    builder->solver = platform::Ref(solver);
    builder->_ropeMaterialSource = platform::Ref(material);
    rope_->_ropeMaker = platform::Ref(builder);
    builder->Generate();
    EXPECT_TRUE(log_.Contains("ROPE BETWEEN(0.00, 0.50, -1.60) END:(0.00, 0.50, -3.00) : 1.4"));
    auto* rope = builderObj->GetComponent<platform::ParticleRope>();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(builderObj->transform()->parent(), solverObj->transform());
    EXPECT_NEAR(rope->restLength(), 1.4f, 1e-3f);
    EXPECT_NEAR((rope->positions().front() - Vector3(0, 0.5f, -1.6f)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((rope->positions().back() - Vector3(0, 0.5f, -3.0f)).magnitude(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(rope->particleRadius(0), 0.4f);
    auto ties = builderObj->GetComponents<platform::RopeAttachment>();
    ASSERT_EQ(ties.size(), 2u);
    EXPECT_EQ(ties[0]->target(), rope_->FrontEnd->transform());
    EXPECT_EQ(ties[1]->target(), rope_->BackEnd->transform());
    EXPECT_EQ(ties[1]->particleGroup(), 1);
    EXPECT_EQ(ties[0]->attachmentType(), platform::RopeAttachment::AttachmentType::Dynamic);
    EXPECT_EQ(builder->_pRopeMeshRender()->sharedMaterial(), material);

    // The length control finds the cursor at its first frame; until then nothing changes.
    auto* control = builderObj->GetComponent<RopeLengthController>();
    ASSERT_NE(control, nullptr);
    control->UpdateLength(10.0f);
    EXPECT_NEAR(rope->restLength(), 1.4f, 1e-3f);
    Frames(1);
    EXPECT_EQ(builderObj->layer(), RopeIgnoreLayerResetter::IGNORE_RAYCAST_LAYER);
    struct Case {
        float asked, length;
    } cases[] = {{10.0f, 10.0f}, {25.0f, 25.0f}, {0.5f, 2.0f}, {60.0f, 40.0f}};
    for (const Case& c : cases) {
        control->UpdateLength(c.asked);
        EXPECT_NEAR(rope->restLength(), c.length, 1e-3f) << c.asked;
        EXPECT_FLOAT_EQ(control->ropeRender->textureScale().y, c.asked * 0.2f) << c.asked;
    }

    // The tint drives the rope's own material colour.
    rope_->SetRopeTint(Color::red());
    Frames(1);
    EXPECT_EQ(builder->_pRopeMeshRender()->material()->color(), rope_->_pTintColor());
    EXPECT_EQ(material->color(), Color::white());
}

}  // namespace

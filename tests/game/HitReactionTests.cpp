// Footstep sounds and the hit reactions' jump and push-back on a clock of 0.125 s.

#include <gtest/gtest.h>

#include <string>

#include "game/CharacterHitAnim.h"
#include "game/FootstepsEvent.h"
#include "game/OutDestroyer.h"
#include "game/ParticleManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::Vector3;

TEST(FootstepsEvent, EveryFourthStepIsPlainAndGrassAlternates) {
    struct Case {
        unsigned step;
        float random;
        const char* group;
    } cases[] = {
        {0, 0.9f, "Footsteps"},          {1, 0.9f, "FootstepsGrassRight"},
        {2, 0.9f, "FootstepsGrassLeft"}, {3, 0.618f, "FootstepsGrassRight"},
        {4, 0.9f, "Footsteps"},          {5, 0.5f, "Footsteps"},
        {6, 0.617f, "Footsteps"},        {7, 0.99f, "FootstepsGrassRight"},
        {8, 0.99f, "Footsteps"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FootstepsEvent::StepGroup(c.step, c.random), c.group) << c.step;
}

class HitReactionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::EngineOptions options;
        options.frameSeconds = 0.125f;
        StartEngine(options);
        // A fixed seed makes random choices repeat from run to run.
        platform::Random::InitState(7);
        auto* go = GameObject::Create("Character");
        // The height of 1 is the base that the jump has to return to.
        go->transform()->position({2, 1, 3});
        controller_ = go->AddComponent<platform::CharacterController>();
        animator_ = go->AddComponent<platform::Animator>();
        hit_ = go->AddComponent<CharacterHitAnim>();
        Frames(1);  // the GUI pass finds the controller and the animator
    }
    platform::CharacterController* controller_ = nullptr;
    platform::Animator* animator_ = nullptr;
    CharacterHitAnim* hit_ = nullptr;
};

TEST_F(HitReactionTest, AJumpFallsLinearlyToTheBaseInHalfASecond) {
    hit_->OnImpact();
    // The controller is off while the reaction moves the character and comes back on when it ends.
    EXPECT_FALSE(controller_->enabled());
    // The height is the base plus the share of the time left: after 0.125 of 0.5 s that is 1 +
    // 0.75 = 1.75, and after four frames it is 1 again.
    const float heights[] = {1.75f, 1.5f, 1.25f, 1.0f};
    for (float h : heights) {
        Frames(1);
        EXPECT_FLOAT_EQ(hit_->transform()->position().y, h);
    }
    EXPECT_TRUE(controller_->enabled());
    EXPECT_TRUE(log_.Contains("HIT ON IMPACT:"));
}

TEST_F(HitReactionTest, APushBackEndsBehindWithItsDustOnlyAtFirst) {
    WriteContent("resources/Trail.json",
                 R"({"object": {"name": "Trail", "components": [{"type": "OutDestroyer"}]}})");
    auto* pm = GameObject::Create("ParticleManager")->AddComponent<ParticleManager>();
    // Each spawned effect carries an OutDestroyer, which is what the trail count below looks for.
    pm->_bloodFX = platform::Resources::Load<GameObject>("Trail");
    Frames(1);
    hit_->_hitType = CharacterHitAnim::HitType::PUSH_BACK;
    Frames(2);  // a changed choice: the next pass looks for the parts again
    // Taken after the frames above, just before the impact, so the distance measured later belongs
    // to the push alone.
    const Vector3 start = hit_->transform()->position();
    hit_->OnImpact();
    const auto trails = [this] {
        return static_cast<int>(world().FindObjectsOfType<OutDestroyer>().size());
    };
    Frames(1);
    // The animation runs faster during the push and returns to normal speed at its end.
    EXPECT_NEAR(animator_->speed(), 2.09f, 1e-4f);
    EXPECT_EQ(trails(), 1);  // 0.125 s in: p 0.875 > 0.82
    Frames(1);
    EXPECT_EQ(trails(), 1);  // no more after 0.18 s
    // The last step lands on exactly 0 and still ends the push.
    Frames(6);
    EXPECT_FLOAT_EQ(animator_->speed(), 1.0f);
    EXPECT_TRUE(controller_->enabled());
    // The total distance is checked as a range of 1 to 1.5 rather than an exact value.
    const float back = (start - hit_->transform()->position()).magnitude();
    EXPECT_GE(back, 1.0f);
    EXPECT_LT(back, 1.5f);
    EXPECT_GT(hit_->transform()->position().z, start.z - 1.5f);  // behind: against +z
    EXPECT_TRUE(log_.Contains("GUI CHANGED"));
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/ParticleRope.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/RopeAttachment.h"
#include "platform/physics/RopeCursor.h"
#include "platform/physics/RopeRenderer.h"
#include "platform/physics/RopeSolver.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

using namespace platform;

namespace {

class RopeTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        solver_ = GameObject::Create("Solver")->AddComponent<RopeSolver>();
        anchor_ = GameObject::Create("Anchor")->transform();
        anchor_->position(Vector3(0, 5, 0));
    }
    // A straight rope from a to b under the solver, its start tied to the anchor.
    ParticleRope* MakeRope(const Vector3& a, const Vector3& b, Transform* endTarget = nullptr,
                           float thickness = 0.05f, float spacing = 0.2f) {
        GameObject* go = GameObject::Create("Rope");
        go->transform()->SetParent(solver_->transform());
        RopeBlueprint bp;
        bp.thickness = thickness;
        bp.particleSpacing = spacing;
        RopeControlPoint start, end;
        start.position = a;
        end.position = b;
        start.outTangent = end.inTangent = Vector3::zero();
        bp.controlPoints = {start, end};
        auto* rope = go->AddComponent<ParticleRope>();
        rope->SetBlueprint(bp);
        auto* tie = go->AddComponent<RopeAttachment>();
        tie->target(anchor_);
        tie->particleGroup(0);
        if (endTarget) {
            auto* other = go->AddComponent<RopeAttachment>();
            other->target(endTarget);
            other->particleGroup(1);
        }
        return rope;
    }
    RopeSolver* solver_ = nullptr;
    Transform* anchor_ = nullptr;
};

TEST_F(RopeTest, HangingRopeSettlesAtItsLength) {
    // Laid out sideways, it swings down and hangs from the anchor.
    ParticleRope* rope = MakeRope(Vector3(0, 5, 0), Vector3(2, 5, 0));
    solver_->damping(2.0f);
    EXPECT_NEAR(rope->restLength(), 2.0f, 1e-4f);
    Frames(250);  // five seconds
    const Vector3 tail = rope->positions().back();
    EXPECT_NEAR(tail.x, 0.0f, 0.1f);
    EXPECT_NEAR(tail.y, 3.0f, 0.08f);
    EXPECT_NEAR(rope->CalculateLength(), 2.0f, 0.06f);
    EXPECT_NEAR((rope->positions().front() - anchor_->position()).magnitude(), 0.0f, 1e-4f);
}

TEST_F(RopeTest, CursorLengthensAndShortensTheRope) {
    ParticleRope* rope = MakeRope(Vector3(0, 5, 0), Vector3(0, 3, 0));
    solver_->damping(2.0f);
    auto* cursor = rope->gameObject()->AddComponent<RopeCursor>();
    cursor->cursorMu(0.0f);
    const int before = rope->particleCount();
    cursor->ChangeLength(3.0f);
    EXPECT_NEAR(rope->restLength(), 3.0f, 1e-4f);
    EXPECT_GT(rope->particleCount(), before);
    Frames(200);
    EXPECT_NEAR(rope->positions().back().y, 2.0f, 0.08f);
    cursor->ChangeLength(1.0f);
    EXPECT_NEAR(rope->restLength(), 1.0f, 1e-4f);
    EXPECT_LT(rope->particleCount(), before);
    Frames(200);
    EXPECT_NEAR(rope->positions().back().y, 4.0f, 0.08f);
    // The ends stay the ends: the start on the anchor, the end group the last particle.
    EXPECT_EQ(rope->GroupParticle(1), rope->particleCount() - 1);
    EXPECT_NEAR((rope->positions().front() - anchor_->position()).magnitude(), 0.0f, 1e-4f);
}

TEST_F(RopeTest, RopeWrapsAPillarAndReportsItsContacts) {
    anchor_->position(Vector3(-3, 1, -1.5f));
    GameObject* pillar = GameObject::Create("Pillar");
    pillar->transform()->position(Vector3(0, 1, 0));
    auto* capsule = pillar->AddComponent<CapsuleCollider>();
    capsule->radius(0.5f);
    capsule->height(4.0f);
    GameObject* mover = GameObject::Create("Mover");
    mover->transform()->position(Vector3(3, 1, -1.5f));
    ParticleRope* rope = MakeRope(Vector3(-3, 1, -1.5f), Vector3(3, 1, -1.5f), mover->transform());
    // Long enough to go round the pillar to the mover's last place.
    rope->ChangeLength(10.0f, 0.5f);
    solver_->gravity(Vector3::zero());
    solver_->collisionMargin(0.25f);

    int reports = 0;
    std::vector<std::string> touched;
    float closest = 1e9f;
    solver_->OnCollision() += RopeSolver::CollisionEvent::Handler(
        [&](RopeSolver* s, const std::vector<RopeContact>& contacts) {
            EXPECT_EQ(s, solver_);
            ++reports;
            for (const RopeContact& c : contacts) {
                if (c.collider()) touched.push_back(c.collider()->gameObject()->name());
                closest = std::min(closest, c.distance);
            }
        });
    // The mover walks round the pillar's far side, from -z over +x to +z and on to -x,
    // winding the rope round it.
    const int steps = 150;
    for (int i = 1; i <= steps; ++i) {
        const float a = -0.4636f + (3.14159265f + 0.4636f) * static_cast<float>(i) / steps;
        mover->transform()->position(Vector3(3.354f * std::cos(a), 1, 3.354f * std::sin(a)));
        Frames(1);
        ASSERT_LT(rope->MaxStretch(), 1.15f) << "step " << i;
    }
    EXPECT_EQ(reports, steps);
    ASSERT_FALSE(touched.empty());
    for (const std::string& name : touched) EXPECT_EQ(name, "Pillar");
    EXPECT_LT(closest, 0.05f);
    // The rope bends round the pillar: it reaches past it on the +x side, and none of it
    // went through.
    float mostX = -1e9f;
    for (const Vector3& p : rope->positions()) {
        EXPECT_GT(Vector2(p.x, p.z).magnitude(), 0.5f + 0.05f - 0.02f);
        mostX = std::max(mostX, p.x);
    }
    EXPECT_GT(mostX, 0.5f);
}

TEST_F(RopeTest, ARopeLoopedRoundThinPostsAndFedShortStaysOnThem) {
    // A thick rope looped round four thin posts while it is fed far shorter than its way
    // round, as a wrap pulls it in: stretched, its segments grow longer than a post is wide.
    // Their particles then stand either side of a post while the segment runs through it,
    // and a pass that drags a particle past a post's middle must not hand it out the far
    // side. The loop must stay on, touching a post in every report.
    const Vector3 centre(0, 0, 4);
    for (float x : {-0.85f, 0.85f})
        for (float z : {-0.85f, 0.85f}) {
            auto* post = GameObject::Create("Post")->AddComponent<CapsuleCollider>();
            post->transform()->position(centre + Vector3(x, 1.5f, z));
            post->radius(0.4f);
            post->height(3.0f);
        }
    anchor_->position(Vector3(0, 0.5f, 0));
    GameObject* mover = GameObject::Create("Mover");
    const float radius = 2.6f;
    auto around = [&](float a) { return centre + Vector3(std::cos(a), 0, std::sin(a)) * radius; };
    mover->transform()->position(around(-1.5708f) + Vector3(0, 1, 0));
    ParticleRope* rope = MakeRope(anchor_->position(), mover->transform()->position(),
                                  mover->transform(), 0.4f, 0.4f);
    solver_->iterations(8);
    solver_->collisionMargin(0.3f);
    int reports = 0, bare = 0;
    solver_->OnCollision() += RopeSolver::CollisionEvent::Handler(
        [&](RopeSolver*, const std::vector<RopeContact>& contacts) {
            ++reports;
            const bool touching = std::any_of(contacts.begin(), contacts.end(), [](const auto& c) {
                return c.distance < 0.25f && c.collider() &&
                       c.collider()->gameObject()->name() == "Post";
            });
            if (!touching) ++bare;
        });
    // Two laps in two seconds; the length is fed as the anchor's way to the posts and the
    // mover's, which is half the way round a lap.
    for (int f = 1; f <= 100; ++f) {
        const float a = -1.5708f + 6.2832f * 2.0f * static_cast<float>(f) / 100.0f;
        mover->transform()->position(around(a) + Vector3(0, 1, 0));
        rope->ChangeLength(8.0f, 0.5f);
        if (f == 50) reports = bare = 0;  // the first lap winds it on
        Frames(1);
    }
    EXPECT_GT(rope->MaxStretch(), 1.5f) << "the rope is pulled well past its length";
    EXPECT_EQ(bare, 0) << "of " << reports << " reports";
}

TEST_F(RopeTest, RopeStaysWholeWhileBothEndsMove) {
    GameObject* other = GameObject::Create("Other");
    other->transform()->position(Vector3(3, 5, 0));
    ParticleRope* rope = MakeRope(Vector3(0, 5, 0), Vector3(3, 5, 0), other->transform());
    // Longer than the ends ever are apart: any stretch is the solver's.
    rope->ChangeLength(5.0f, 0.5f);
    Frames(1);  // the attachments take hold
    float worst = 0;
    for (int i = 0; i < 300; ++i) {
        const float t = static_cast<float>(i) * 0.02f;
        anchor_->position(Vector3(std::sin(t * 2.0f), 5 + 0.5f * std::cos(t * 3.0f), 0));
        other->transform()->position(Vector3(3 + 0.5f * std::cos(t * 1.5f), 5, std::sin(t)));
        Frames(1);
        worst = std::max(worst, rope->MaxStretch());
        EXPECT_NEAR((rope->positions().front() - anchor_->position()).magnitude(), 0.0f, 1e-4f);
        EXPECT_NEAR((rope->positions().back() - other->transform()->position()).magnitude(), 0.0f,
                    1e-4f);
    }
    EXPECT_LT(worst, 1.1f);
}

TEST_F(RopeTest, RendererStripFollowsTheRopeThroughTheLineRenderer) {
    ParticleRope* rope = MakeRope(Vector3(0, 5, 0), Vector3(0, 3, 0));
    auto* strip = rope->gameObject()->AddComponent<RopeRenderer>();
    strip->textureScale(Vector2(1, 0.2f));
    strip->tint(Color(1, 0, 0, 1));
    strip->width(0.3f);
    Frames(1);
    ASSERT_EQ(strip->points().size(), static_cast<std::size_t>(rope->particleCount()));
    LineRenderer* line = rope->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(strip->line(), line);
    EXPECT_EQ(line->positions(), strip->points());
    ASSERT_NE(line->sharedMaterial(), nullptr);
    EXPECT_NE(line->sharedMaterial()->mainTexture(), nullptr) << "a textured strip";

    // What is drawn: the tint, the width across, the texture tiled along the length.
    std::vector<StripVertex> drawn;
    line->BuildStrip(Vector3(0, 4, -10), drawn);
    ASSERT_FALSE(drawn.empty());
    float longest = 0;
    for (const StripVertex& v : drawn) {
        EXPECT_EQ(v.color, Color(1, 0, 0, 1));
        // The rope hangs along y, seen from -z: the strip's edges are half a width either side.
        EXPECT_NEAR(std::abs(v.position.x), 0.15f, 0.01f);
        longest = std::max(longest, v.uv.x);
    }
    EXPECT_NEAR(longest, rope->CalculateLength() * 0.2f, 0.02f);

    // Between physics steps the tied end is drawn where its target is.
    anchor_->position(Vector3(0, 6, 0));
    RopeRenderer::RebuildAll();
    EXPECT_EQ(strip->points().front(), Vector3(0, 6, 0));
    EXPECT_EQ(line->positions().front(), Vector3(0, 6, 0));

    // The strip goes off and on with its rope renderer, and with it when it is removed.
    strip->enabled(false);
    EXPECT_FALSE(line->enabled());
    strip->enabled(true);
    EXPECT_TRUE(line->enabled());
    Object::Destroy(strip);
    Frames(1);
    EXPECT_FALSE(line->enabled());
    Frames(1);
    EXPECT_EQ(rope->GetComponent<LineRenderer>(), nullptr);
}

}  // namespace

/*
 * Draws a small scene offscreen and judges it by the colours of its pixels. SetUp puts a rope, a
 * hidden collider and a crate at fixed places; the tests run frames, explode the crate, call Draw
 * and then look at pixels round world points projected through the camera. Draw has to follow the
 * last change of state and come before the pixels are read, or the checks see an older picture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/FractureController.h"
#include "platform/physics/FractureFragment.h"
#include "platform/physics/ParticleRope.h"
#include "platform/physics/PhysicsDebugLines.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RopeAttachment.h"
#include "platform/physics/RopeRenderer.h"
#include "platform/physics/RopeSolver.h"
#include "support/OffscreenFixture.h"

using namespace platform;

namespace {

// The three colours are far apart, so a tolerance can tell them from each other: each pair differs
// by 0.6 or more in at least one channel, about 153 on a scale of 255.
const Color kClear(0.1f, 0.2f, 0.3f, 1);
const Color kCrate(0.9f, 0.15f, 0.1f, 1);
const Color kCover(0.2f, 0.3f, 0.9f, 1);

// Seen from (0, 0, -10) along +z: a rope across the top, a collider behind a drawn quad at
// the lower left, a crate at the lower right.
class PhysicsDrawingTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the scene would be built on a fixture that did not come up.
        if (HasFatalFailure()) return;
        camera_ = MakeCamera({0, 0, -10}, kClear);
        MakeRope();
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->transform()->position(Vector3(-3, -2, 0));
        // Spans x -4 to -2, y -3 to -1 and z -1 to 1. The quad at z = -2 is nearer to the camera
        // and larger, so an outline seen there must have been drawn over it.
        hidden->AddComponent<BoxCollider>()->size(Vector3(2, 2, 2));
        MakeShape(PrimitiveType::Quad, kCover, {-3, -2, -2})
            ->transform()
            ->localScale(Vector3(3, 3, 1));
        crate_ = MakeShape(PrimitiveType::Cube, kCrate, {3, -2, 0});
        crate_->transform()->localScale(Vector3(1.5f, 1.5f, 1.5f));
        crate_->AddComponent<BoxCollider>();
        // Without gravity the crate stays at (3, -2, 0) while frames run, which is where the tests
        // look for it.
        crate_->AddComponent<Rigidbody>()->useGravity(false);
    }

    void MakeRope() {
        auto* solver = GameObject::Create("Solver")->AddComponent<RopeSolver>();
        // No gravity, so the rope does not sag and one row of pixels at y = 3 follows it from end
        // to end.
        solver->gravity(Vector3::zero());
        GameObject* rope = GameObject::Create("Rope");
        rope->transform()->SetParent(solver->transform());
        RopeBlueprint bp;
        bp.thickness = 0.05f;
        bp.particleSpacing = 0.2f;
        RopeControlPoint start, end;
        start.position = Vector3(-4, 3, 0);
        end.position = Vector3(4, 3, 0);
        // Zero tangents make the path between the two points a straight line, 8 units long.
        start.outTangent = end.inTangent = Vector3::zero();
        bp.controlPoints = {start, end};
        rope->AddComponent<ParticleRope>()->SetBlueprint(bp);
        // Here end is the loop's 0 or 1, hiding the control point of that name. It picks the
        // anchor's name, its x (-4 or 4) and the particle group tied to it, so the three have to
        // agree on which end is which.
        for (int end = 0; end < 2; ++end) {
            GameObject* anchor = GameObject::Create(end ? "RightAnchor" : "LeftAnchor");
            anchor->transform()->position(Vector3(end ? 4.0f : -4.0f, 3, 0));
            auto* tie = rope->AddComponent<RopeAttachment>();
            tie->target(anchor->transform());
            tie->particleGroup(end);
        }
        strip_ = rope->AddComponent<RopeRenderer>();
        strip_->width(0.8f);
        strip_->tint(Color(1.0f, 0.85f, 0.2f, 1));
        strip_->textureScale(Vector2(1, 1));
    }

    Vector3 Screen(const Vector3& world) const { return camera_->WorldToScreenPoint(world); }

    // Pixels of the square of half-size `r` around a world point that pass the test.
    template <typename F>
    int CountAround(const Vector3& world, int r, F test) const {
        const Vector3 p = Screen(world);
        int n = 0;
        // The square has 2r + 1 pixels a side, so r = 2 looks at 25 and r = 8 at 289. Bounds are
        // tested first, so Pixel is not asked for a point outside the image.
        for (int y = int(p.y) - r; y <= int(p.y) + r; ++y)
            for (int x = int(p.x) - r; x <= int(p.x) + r; ++x)
                if (x >= 0 && y >= 0 && x < kSize && y < kSize && test(Pixel(x, y))) ++n;
        return n;
    }

    Camera* camera_ = nullptr;
    RopeRenderer* strip_ = nullptr;
    GameObject* crate_ = nullptr;
};

TEST_F(PhysicsDrawingTest, RopeStripDebugLinesAndFragmentsAreDrawn) {
    PhysicsDebugLines::switches().colliders = true;
    Frames(20);  // the rope settles between its anchors
    FractureController* fracture = FractureController::Instance();
    ASSERT_NE(fracture, nullptr);
    // With no force the fragments stay where the crate stood, and the pixel counts round that
    // point hold.
    fracture->explosionForce(0.0f);
    ASSERT_EQ(fracture->Explode(crate_), 8);
    Draw();

    // The rope: a yellow strip whose shading changes along it (the strand texture).
    const Vector3 rope = Screen(Vector3(0, 3, 0));
    // Each extreme starts at the opposite end of the scale, so the first pixel replaces both.
    int darkest = 255 * 3, brightest = 0, tinted = 0;
    for (int x = int(Screen(Vector3(-3, 3, 0)).x); x <= int(Screen(Vector3(3, 3, 0)).x); ++x) {
        const Color32 c = Pixel(x, int(rope.y));
        // Yellow means red and green both well above blue. The tint, about (255, 217, 51), passes;
        // the background, about (26, 51, 77), fails on red alone.
        tinted += c.r > c.b + 40 && c.g > c.b + 30 ? 1 : 0;
        darkest = std::min(darkest, Brightness(c));
        brightest = std::max(brightest, Brightness(c));
    }
    EXPECT_GT(tinted, 50) << "the strip in its tint across the screen";
    EXPECT_GT(brightest - darkest, 40) << "strands shade the strip";
    EXPECT_TRUE(Near(Pixel(int(rope.x), int(rope.y) + 8), kClear)) << "and it is a strip";

    // The debug lines outline the collider over the quad that hides it.
    auto isCollider = [](Color32 c) { return Near(c, PhysicsDebugLines::kCollider, 40); };
    // Both points are middles of edges of the box's front face at z = -1. A line is thin, so a few
    // pixels around are searched to absorb rounding.
    EXPECT_GT(CountAround(Vector3(-3, -1, -1), 2, isCollider), 0) << "top edge";
    EXPECT_GT(CountAround(Vector3(-4, -2, -1), 2, isCollider), 0) << "left edge";
    EXPECT_TRUE(
        Near(Pixel(int(Screen(Vector3(-3, -2, -2)).x), int(Screen(Vector3(-3, -2, -2)).y)), kCover))
        << "inside the outline the quad shows";

    // The crate is hidden and its fragments stand where it was, in its colour (between
    // the outlines of their own colliders).
    EXPECT_FALSE(crate_->GetComponent<MeshRenderer>()->enabled());
    auto isCrate = [](Color32 c) { return Near(c, kCrate, 8); };
    // Asks for 50 of 169 pixels, which leaves room for outlines crossing the pieces.
    EXPECT_GT(CountAround(Vector3(3, -2, 0), 6, isCrate), 50);
}

TEST_F(PhysicsDrawingTest, FragmentsFadeAndGoTheCrateStaysHiddenAndLinesSwitchOff) {
    FractureController* fracture = FractureController::Instance();
    ASSERT_NE(fracture, nullptr);
    fracture->explosionForce(0.0f);
    // Half a second whole and half a second fading: the 14 frames below end inside the fade, the
    // 30 after them past its end.
    fracture->fragmentLifetime(0.5f);
    fracture->fadeDuration(0.5f);
    PhysicsDebugLines::switches().colliders = true;
    fracture->Explode(crate_);
    auto isCrate = [](Color32 c) { return Near(c, kCrate, 8); };
    auto differs = [](Color32 c) { return !Near(c, kClear, 3); };
    Draw();
    // A baseline taken before the fade, so the later check compares with this picture and not with
    // a fixed count.
    const int solid = CountAround(Vector3(3, -2, 0), 8, isCrate);
    EXPECT_GT(solid, 100);

    // Half way through the fade: smaller, and blended with the background.
    Frames(14);
    Draw();
    // Faded pixels no longer match the crate's colour within 8, yet some still differ from the
    // background: the pieces are paler, not gone.
    EXPECT_LT(CountAround(Vector3(3, -2, 0), 8, isCrate), solid / 4);
    EXPECT_GT(CountAround(Vector3(3, -2, 0), 8, differs), 10);

    // Gone; the crate is not drawn again, and the lines go when switched off.
    Frames(30);
    // Switched off before drawing, since an outline left near the crate's place would count as a
    // difference below.
    PhysicsDebugLines::switches() = PhysicsDebugLines::Switches();
    Draw();
    EXPECT_TRUE(world().FindObjectsOfType<FractureFragment>().empty());
    EXPECT_EQ(CountAround(Vector3(3, -2, 0), 10, differs), 0);
    auto isCollider = [](Color32 c) { return Near(c, PhysicsDebugLines::kCollider, 40); };
    EXPECT_EQ(CountAround(Vector3(-3, -1, -1), 2, isCollider), 0);
}

}  // namespace

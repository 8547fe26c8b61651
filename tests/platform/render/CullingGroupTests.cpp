/*
 * Drives a CullingGroup frame by frame and compares the state changes it reports with short event
 * strings. The fixture's callback stores the events, and Events turns them into text and clears
 * the store, so each check covers the frames since the last one. Spheres are moved in place
 * between frames, and the group picks the new positions up on the next frame.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CullingGroup.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class CullingGroupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = GameObject::Create("Camera");
        camera_ = go->AddComponent<Camera>();
        camera_->farClipPlane(100);
        group_.targetCamera(camera_);
        group_.onStateChanged = [this](CullingGroupEvent e) { events_.push_back(e); };
    }

    // Writes index, old and new visibility, then old and new distance band: "0:-vb0>0 " is sphere
    // 0 coming into view while staying in band 0. Each event ends in a space, which the expected
    // strings need too.
    std::string Events() {
        std::string out;
        for (const auto& e : events_)
            out += fmt::format("{}:{}{}b{}>{} ", e.index, e.wasVisible ? "v" : "-",
                               e.isVisible ? "v" : "-", e.previousDistance, e.currentDistance);
        events_.clear();
        return out;
    }

    Camera* camera_ = nullptr;
    CullingGroup group_;
    std::vector<CullingGroupEvent> events_;
};

TEST_F(CullingGroupTest, VisibilityEventsAsASphereMovesInAndOut) {
    group_.SetBoundingSpheres({{{0, 0, -20}, 1}, {{0, 0, 20}, 1}});
    group_.SetBoundingSphereCount(2);
    struct Step {
        Vector3 first;  // where sphere 0 is this frame
        const char* events;
    };
    // Sphere 1 never moves, so it shows up in the first step alone. With radius 1 and the far
    // plane at 100, a centre at 103 is out, while one at 100.5 reaches back to 99.5 and is in.
    const Step steps[] = {
        {{0, 0, -20}, "1:-vb0>0 "},  // only the one in front starts visible
        {{0, 0, -20}, ""},           // no change, no event
        {{0, 0, 10}, "0:-vb0>0 "},   // moved in front
        {{0, 0, 10}, ""},
        {{40, 0, 10}, "0:v-b0>0 "},      // off to the side
        {{0.5f, 0, 0.5f}, "0:-vb0>0 "},  // around the camera: touching the frustum counts
        {{0, 0, 103}, "0:v-b0>0 "},      // beyond the far plane
        {{0, 0, 100.5f}, "0:-vb0>0 "},   // reaching into it
    };
    for (const Step& s : steps) {
        group_.spheres()[0].position = s.first;
        Frames(1);
        EXPECT_EQ(Events(), s.events) << s.first.ToString();
    }
    EXPECT_TRUE(group_.IsVisible(0));
    std::vector<int> hidden;
    EXPECT_EQ(group_.QueryIndices(false, hidden), 0);
}

TEST_F(CullingGroupTest, DistanceBandsFromTheReferencePoint) {
    group_.SetBoundingSpheres({{{0, 0, 5}, 1}});
    group_.SetBoundingSphereCount(1);
    // Two limits make three bands: 0 up to 10, 1 up to 30 and 2 beyond.
    group_.SetBoundingDistances({10, 30});
    struct Step {
        float z;
        const char* events;
    };
    // Distances count to the sphere's surface.
    const Step steps[] = {{5, "0:-vb0>0 "}, {10.5f, ""},       {11.5f, "0:vvb0>1 "},
                          {25, ""},         {40, "0:vvb1>2 "}, {8, "0:vvb2>0 "}};
    // At z = 10.5 the surface is 9.5 away, still band 0; at 11.5 it is 10.5, band 1. A band change
    // alone raises an event, and the jump from band 2 to 0 gives one event, not two.
    for (const Step& s : steps) {
        group_.spheres()[0].position = Vector3(0, 0, s.z);
        Frames(1);
        EXPECT_EQ(Events(), s.events) << s.z;
    }
    EXPECT_EQ(group_.GetDistance(0), 0);
}

TEST_F(CullingGroupTest, CountDisposeAndAMissingCamera) {
    group_.SetBoundingSpheres({{{0, 0, 5}, 1}, {{0, 0, 6}, 1}});
    // The second sphere is in view as well but lies past the count, so it must stay silent.
    group_.SetBoundingSphereCount(1);
    Frames(1);
    EXPECT_EQ(Events(), "0:-vb0>0 ");
    group_.SetBoundingSphereCount(5);  // clamped to the two spheres
    Frames(1);
    EXPECT_EQ(Events(), "1:-vb0>0 ");
    Object::DestroyImmediate(camera_->gameObject());
    Frames(1);
    EXPECT_EQ(Events(), "") << "without its camera the group waits";
    group_.Dispose();
    // A frame after disposal, to show that the update copes with a disposed group.
    Frames(1);
    EXPECT_TRUE(group_.disposed());
}

TEST_F(CullingGroupTest, ACallbackMayDeleteItsGroup) {
    auto* owned = new CullingGroup();
    owned->targetCamera(camera_);
    owned->SetBoundingSpheres({{{0, 0, 5}, 1}, {{0, 0, 6}, 1}});
    owned->SetBoundingSphereCount(2);
    int calls = 0;
    // Both spheres come into view in the first frame, so a second call would mean that the group
    // went on reporting after its deletion. The count goes up first because the callback belongs
    // to the group being deleted.
    owned->onStateChanged = [&](CullingGroupEvent) {
        ++calls;
        delete owned;
    };
    // The second frame checks that the deleted group is no longer visited.
    Frames(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace

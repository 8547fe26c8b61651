/*
 * Checks a path made of points relative to its object, and a component that walks along it.
 * Traverse turns a segment index and a distance into a position, a new index and distance, and a
 * flag for running off either end; the traverser calls on this frame by frame, and its playback
 * mode decides what happens at the ends. Most tests share one straight path of length 15 along +z,
 * so a single z value tells where the walker is. The fixtures build the objects, and completion
 * calls are counted in a field shared by the whole test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/SimplePath.h"
#include "foundation/SimpleTraverser.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/MathPrinters.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::Vector3;
using Mode = SimpleTraverser::PlaybackMode;

namespace {

// Looser than float rounding alone would need, since positions here are sums of several steps.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString(6);
}

}  // namespace

class SimplePathTest : public EngineTest {
protected:
    // Points (0,0,5) and (0,0,15): segments of 5 and 10 along +z.
    SimplePath* MakePath(Vector3 at = Vector3::zero(),
                         std::vector<Vector3> points = {{0, 0, 5}, {0, 0, 15}}) {
        GameObject* go = GameObject::Create("path");
        go->transform()->position(at);
        SimplePath* path = go->AddComponent<SimplePath>();
        // Filled in after the component exists, so the cached directions and distances stay empty
        // until something needs them.
        path->path = std::move(points);
        return path;
    }
};

TEST_F(SimplePathTest, TraverseTable) {
    SimplePath* path = MakePath();
    struct Case {
        // The segment to start from. Segment 0 runs from the object itself to the first point, so
        // there are as many segments as points.
        int index;
        float dist;
        bool ended;
        int endIndex;
        float endDist;
        Vector3 position;
    };
    // Distance 7 from segment 0 uses up its 5 units and lands 2 into segment 1. Going back 3 from
    // the start of segment 1, at z = 5, lands at 2 on segment 0. Reaching an end exactly, as with
    // 15 or -5, does not count as ended; only going beyond it does.
    for (const Case& c : std::vector<Case>{
             {0, 7, false, 1, 2, {0, 0, 7}},
             {0, 5, false, 0, 5, {0, 0, 5}},  // exactly at a point stays on its segment
             {0, 0, false, 0, 0, {0, 0, 0}},
             {0, 15, false, 1, 10, {0, 0, 15}},
             {0, 20, true, 1, 10, {0, 0, 15}},  // the end result
             {1, -3, false, 0, 2, {0, 0, 2}},
             {1, -5, false, 0, 0, {0, 0, 0}},
             {1, -8, true, 0, 0, {0, 0, 0}},  // the start result
             {1, -20, true, 0, 0, {0, 0, 0}},
             {2, 0, true, 1, 10, {0, 0, 15}},  // index past the last point
             {-1, 3, true, 0, 0, {0, 0, 0}},
         }) {
        SCOPED_TRACE(testing::Message() << "Traverse(" << c.index << ", " << c.dist << ")");
        const SimplePath::TraverseResult r = path->Traverse(c.index, c.dist);
        EXPECT_EQ(r.ended, c.ended);
        EXPECT_EQ(r.index, c.endIndex);
        EXPECT_FLOAT_EQ(r.dist, c.endDist);
        ExpectNear(r.position, c.position);
    }
    EXPECT_FLOAT_EQ(path->GetTotalDistance(), 15.0f);
}

TEST_F(SimplePathTest, OffsetsFollowThePositionButNotTheTurnAndTheSideStepIsLeft) {
    SimplePath* path = MakePath({100, 0, 0});
    // If the points turned with the object, the path would run along +x and the next check would
    // fail.
    path->transform()->rotation(platform::Quaternion::AngleAxis(90, Vector3::up()));
    ExpectNear(path->Traverse(0, 7).position, {100, 0, 7});
    // Left of a +z segment is -x in the left-handed frame; the starting segment decides.
    ExpectNear(path->Traverse(0, 7, 2).position, {98, 0, 7});
    // The path follows when its object moves, although the caches were built before, because they
    // hold only directions and lengths.
    path->transform()->position({0, 1, 0});
    ExpectNear(path->Traverse(1, 0).position, {0, 1, 5});
    // The side step needs the direction of the starting segment, and index 2 has none. Without a
    // side step the same index simply gives the end result.
    EXPECT_THROW(path->Traverse(2, 0, 1), std::out_of_range);
}

TEST_F(SimplePathTest, CachesAreBuiltWhenMissingAndKeptWhenStored) {
    // The first segment is a 3-4-5 triangle of length 5 and the second is 6 long, hence the total
    // of 11 at the end.
    SimplePath* path = MakePath({0, 0, 0}, {{3, 0, 4}, {3, 0, 10}});
    EXPECT_TRUE(path->distances.empty());  // set after creation: nothing built yet
    ExpectNear(path->Traverse(0, 5).position, {3, 0, 4});
    ASSERT_EQ(path->distances.size(), 2u);
    EXPECT_FLOAT_EQ(path->distances[0], 5.0f);
    ExpectNear(path->directions[1], {0, 0, 1});

    // Caches that match the path are trusted as stored data.
    path->distances = {1.0f, 1.0f};
    EXPECT_FLOAT_EQ(path->GetTotalDistance(), 2.0f);
    // Stored caches survive a change of the points, so code that edits a path has to call this to
    // measure it again.
    path->UpdateData();
    EXPECT_FLOAT_EQ(path->GetTotalDistance(), 11.0f);
}

TEST_F(SimplePathTest, AnEmptyPathIsAnErrorNotACrash) {
    SimplePath* path = MakePath({1, 2, 3}, {});
    // With no points, the object's own position is the only sensible place to report, and the side
    // step is not applied.
    const SimplePath::TraverseResult r = path->Traverse(0, 4, 1);
    EXPECT_TRUE(r.ended);
    ExpectNear(r.position, {1, 2, 3});
    EXPECT_EQ(log_.Count("[SimplePath] Traverse: The path has no points"), 1u);
    EXPECT_FLOAT_EQ(path->GetTotalDistance(), 0.0f);
}

TEST_F(SimplePathTest, RandomPointsDrawTheDistanceThenTheSideStep) {
    SimplePath* path = MakePath();
    // The same seed gives the same numbers, so the draws made by hand here tell what
    // GetRandomPoint must draw after each reseeding. Their order matters: distance first, then the
    // side step.
    platform::Random::InitState(5);
    const float d = platform::Random::Range(0.0f, 15.0f);
    const float o = platform::Random::Range(-2.0f, 2.0f);
    platform::Random::InitState(5);
    ExpectNear(path->GetRandomPoint(2.0f), path->Traverse(0, d, o).position);
    platform::Random::InitState(5);
    ExpectNear(path->GetRandomPoint(), path->Traverse(0, d).position);
}

TEST_F(SimplePathTest, RegisteredWithItsStoredFields) {
    const platform::TypeInfo* info = platform::TypeRegistry::Find("SimplePath");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->FindField("path"), nullptr);
    EXPECT_NE(info->FindField("directions"), nullptr);
    EXPECT_NE(info->FindField("distances"), nullptr);
    const platform::TypeInfo* traverser = platform::TypeRegistry::Find("SimpleTraverser");
    ASSERT_NE(traverser, nullptr);
    EXPECT_NE(traverser->FindField("mode"), nullptr);
    EXPECT_NE(traverser->FindField("path"), nullptr);
    EXPECT_STREQ(SimpleTraverser::PlaybackModeName(Mode::PingPongLoop), "PingPongLoop");
    EXPECT_EQ(SimpleTraverser::ParsePlaybackMode("Reverse"), Mode::Reverse);
    // Names must match in case as well, and an unknown name gives an empty optional.
    EXPECT_EQ(SimpleTraverser::ParsePlaybackMode("reverse"), std::nullopt);
}

// ---- Traverser ----

class SimpleTraverserTest : public SimplePathTest {
protected:
    // 4 units a frame at 1/60 s: positions 4, 8, 12, then the end (15) on the fourth frame.
    SimpleTraverser* MakeTraverser(Mode mode, bool autoPlay = true) {
        path_ = MakePath();
        GameObject* go = GameObject::Create("walker");
        go->SetActive(false);  // so its creation hook sees the fields set below
        SimpleTraverser* t = go->AddComponent<SimpleTraverser>();
        t->mode = mode;
        t->path = platform::Ref(path_);
        // 240 / 60 = 4 units in each frame.
        t->speed = 240.0f;
        t->autoPlay = autoPlay;
        // The counter belongs to the fixture, so every traverser made in the same test adds to it.
        t->onComplete = [this] { ++completions_; };
        // Runs the creation hook now, with the fields in place, so autoPlay takes effect before
        // the first frame.
        go->SetActive(true);
        return t;
    }

    float Z(SimpleTraverser* t) const { return t->transform()->position().z; }

    // The z reached after each of n frames.
    std::vector<float> Walk(SimpleTraverser* t, int n) {
        std::vector<float> zs;
        for (int i = 0; i < n; ++i) {
            Frames(1);
            zs.push_back(Z(t));
        }
        return zs;
    }

    void ExpectWalk(const std::vector<float>& actual, const std::vector<float>& expected) {
        // Ends this helper on a size mismatch, so that the loop below does not read past the
        // shorter list.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "frame " << i + 1;
    }

    SimplePath* path_ = nullptr;
    int completions_ = 0;
};

TEST_F(SimpleTraverserTest, SingleStopsAtTheEndOnce) {
    SimpleTraverser* t = MakeTraverser(Mode::Single);
    ASSERT_TRUE(t->isPlaying);
    // The fourth frame would reach 16 and is held at 15. Playing stops there, so the later frames
    // neither move the object nor complete again.
    ExpectWalk(Walk(t, 6), {4, 8, 12, 15, 15, 15});
    EXPECT_FALSE(t->isPlaying);
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(t->pathIndex, 1);
    EXPECT_FLOAT_EQ(t->pathDist, 10.0f);
}

TEST_F(SimpleTraverserTest, PingPongStopsAndFlipsAtEachEnd) {
    SimpleTraverser* t = MakeTraverser(Mode::PingPong);
    ExpectWalk(Walk(t, 5), {4, 8, 12, 15, 15});
    EXPECT_FALSE(t->isPlaying);
    EXPECT_TRUE(t->reverse);
    EXPECT_EQ(completions_, 1);

    t->Play();  // walks back now
    // 15 - 4 gives 11, then 7 and 3; the next step would reach -1 and is held at 0.
    ExpectWalk(Walk(t, 6), {11, 7, 3, 0, 0, 0});
    EXPECT_FALSE(t->isPlaying);
    EXPECT_FALSE(t->reverse);
    EXPECT_EQ(completions_, 2);
}

TEST_F(SimpleTraverserTest, LoopWarpsBackToTheStartAndPingPongLoopTurnsAround) {
    SimpleTraverser* loop = MakeTraverser(Mode::Loop);
    // The fourth frame passes the end and is back at 0 at once. The unit left over is dropped, or
    // the walk would go on from 1.
    ExpectWalk(Walk(loop, 6), {4, 8, 12, 0, 4, 8});
    EXPECT_TRUE(loop->isPlaying);
    EXPECT_EQ(completions_, 1);
    // Keeps this traverser from adding completions to the shared counter while the second one
    // runs.
    loop->Stop();

    completions_ = 0;
    SimpleTraverser* bounce = MakeTraverser(Mode::PingPongLoop);
    // The end is visible for one frame here, and the frame after it already walks back.
    ExpectWalk(Walk(bounce, 6), {4, 8, 12, 15, 11, 7});
    EXPECT_TRUE(bounce->isPlaying);
    EXPECT_TRUE(bounce->reverse);
    EXPECT_EQ(completions_, 1);
}

TEST_F(SimpleTraverserTest, ManualAndReverseRaiseCompletionEveryFrameAtTheEnd) {
    SimpleTraverser* manual = MakeTraverser(Mode::Manual);
    ExpectWalk(Walk(manual, 6), {4, 8, 12, 15, 15, 15});
    EXPECT_TRUE(manual->isPlaying);
    // Frames 4, 5 and 6 each try to pass the end, and since the traverser keeps playing, each
    // raises a completion.
    EXPECT_EQ(completions_, 3);
    manual->Stop();

    // Reverse mode only starts at the end; it does not walk back by itself.
    completions_ = 0;
    SimpleTraverser* reverse = MakeTraverser(Mode::Reverse);
    // The jump to the end happens on activation, before any frame has run.
    EXPECT_NEAR(Z(reverse), 15.0f, 1e-4f);
    EXPECT_FALSE(reverse->reverse);
    ExpectWalk(Walk(reverse, 2), {15, 15});
    EXPECT_EQ(completions_, 2);
}

TEST_F(SimpleTraverserTest, FacesTheWayAlongThePathEvenWalkingBack) {
    SimpleTraverser* t = MakeTraverser(Mode::PingPongLoop);
    t->rotationSpeed = 60.0f;  // a whole turn per frame
    // Must come before the first frame: once caches for two points exist, another path of two
    // points would keep the old directions.
    path_->path = {{5, 0, 0}, {15, 0, 0}};
    Frames(1);
    ExpectNear(t->transform()->forward(), {1, 0, 0});
    // Three more steps reach x = 15, and the fifth frame walks back to 11.
    Frames(4);  // past the end: now walking back
    ASSERT_TRUE(t->reverse);
    ExpectNear(t->transform()->forward(), {1, 0, 0});
    EXPECT_LT(t->transform()->position().x, 15.0f);
}

TEST_F(SimpleTraverserTest, WarpsAndAStillTraverserStayPut) {
    SimpleTraverser* t = MakeTraverser(Mode::Single, false);
    Frames(3);
    EXPECT_NEAR(Z(t), 0.0f, 1e-6f);
    t->WarpToEnd();
    EXPECT_NEAR(Z(t), 15.0f, 1e-4f);
    EXPECT_EQ(t->pathIndex, 1);
    t->WarpToStart();
    EXPECT_NEAR(Z(t), 0.0f, 1e-6f);
    EXPECT_EQ(t->pathIndex, 0);
    // Warping to an end is not the same as arriving there, so no completion is raised.
    EXPECT_EQ(completions_, 0);
}

TEST_F(SimpleTraverserTest, MissingOrEmptyPathsDoNothingButLog) {
    SimpleTraverser* t = MakeTraverser(Mode::Single);
    // A spot away from the path, so that an unwanted jump to its start would be noticed.
    t->transform()->position({7, 7, 7});
    path_->path.clear();
    Frames(1);
    ExpectNear(t->transform()->position(), {7, 7, 7});
    EXPECT_EQ(log_.Count("[SimpleTraverser] Traverse: The path has no points"), 1u);

    // A missing path gets a log message of its own, which also names the call that found it
    // missing: one from the frame, one from WarpToEnd.
    t->path = nullptr;
    Frames(1);
    t->WarpToEnd();
    ExpectNear(t->transform()->position(), {7, 7, 7});
    EXPECT_EQ(log_.Count("[SimpleTraverser] Traverse: No path"), 1u);
    EXPECT_EQ(log_.Count("[SimpleTraverser] WarpToEnd: No path"), 1u);
    EXPECT_EQ(completions_, 0);
}

// The screen effects layer and its flying icons: when the jump leaves, what the random
// draws decide, world end points through the game's camera, the five pools, the layer's exit,
// and icons returned mid-flight.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/GameManagerLink.h"
#include "app/ScreenLayerEffects.h"
#include "app/UIFromToMover.h"
#include "foundation/TemplatePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiBuilder.h"

namespace {

using namespace screentest;
using platform::Vector3;
using Kind = ScreenLayerEffects::EMoverType;
using Action = ScreenLayerEffects::EMoverAction;

// Counts the pool's hand-outs and returns of the icon it sits on.
class PoolCounter : public platform::Behaviour, public TemplatePool::IPoolCallbacks {
public:
    int allocations = 0;
    int returns = 0;
    void OnInstantiated(TemplatePool*) override {}
    void OnAllocatedFromPool() override { ++allocations; }
    void OnReturnToPool() override { ++returns; }
};

}  // namespace

// The pools hand out copies of a template, so this type is registered for the copies to carry the
// counter as well.
VEMLAK_REGISTER_TYPE(PoolCounter, "PoolCounter", "tests.PoolCounter") {
    type.Base<platform::Behaviour>();
}

namespace {

// The order matches the names in Name(), which indexes by the enumerator's number. SetUp builds
// one pool per entry, so a new kind needs an entry here, a name there and a case in the switch.
constexpr Kind kKinds[] = {Kind::WOOD, Kind::HAY, Kind::MEAT, Kind::ROCK, Kind::COIN};

class EffectsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        canvas_ = uitest::MakeCanvas("HUD");
        layer_ = MakeScreen<ScreenLayerEffects>("Effects", canvas_->transform());
        platform::RectTransform::Ensure(layer_->gameObject());
        for (Kind kind : kKinds) {
            TemplatePool* pool = MakePool(Name(kind), iconsPerPool_);
            switch (kind) {
                case Kind::WOOD:
                    layer_->_woodPool = platform::Ref(pool);
                    break;
                case Kind::HAY:
                    layer_->_hayPool = platform::Ref(pool);
                    break;
                case Kind::MEAT:
                    layer_->_meatPool = platform::Ref(pool);
                    break;
                case Kind::ROCK:
                    layer_->_rockPool = platform::Ref(pool);
                    break;
                case Kind::COIN:
                    layer_->_coinPool = platform::Ref(pool);
                    break;
            }
        }
        // Registration is what makes the layer the singleton instance. If the assertion fails,
        // gtest skips the test body, so no test runs against another layer.
        layer_->RegisterScreen();
        ASSERT_EQ(ScreenLayerEffects::_pInstance(), layer_);
    }
    void TearDown() override {
        // The camera source is static and outlives a single test, while the lambda given to it
        // holds a raw camera pointer. It is cleared before the base class tears the scene down.
        GameManagerLink::SetMainCameraSource(nullptr);
        ScreenTest::TearDown();
    }

    // Valid for the five entries of kKinds alone; the out-of-range kind that one test uses must
    // not be passed here, since the array has no bounds check.
    static std::string Name(Kind kind) {
        static const char* names[] = {"Wood", "Hay", "Meat", "Rock", "Coin"};
        return names[static_cast<int>(kind)];
    }

    // A pool of icons: a rectangle with an image, a mover, a counter and a burst.
    TemplatePool* MakePool(const std::string& name, int count, bool withMover = true) {
        auto* templ = platform::GameObject::Create(name + "Icon");
        templ->SetActive(false);
        templ->layer(5);
        platform::RectTransform::Ensure(templ)->sizeDelta({20, 20});
        auto* image = templ->AddComponent<platform::Image>();
        templ->AddComponent<PoolCounter>();
        // Without a mover the icon is still a complete pool member with image and counter. That is
        // how a test gets an icon the layer can take but cannot fly.
        if (withMover) {
            auto* mover = templ->AddComponent<UIFromToMover>();
            mover->_image = platform::Ref(image);
            auto* burst = platform::GameObject::Create("Burst");
            burst->transform()->SetParent(templ->transform(), false);
            auto* pfx = burst->AddComponent<platform::ParticleSystem>();
            // Activating the icon must not start the burst, so that a playing burst in a test
            // means the mover started it.
            pfx->_playOnAwake = false;
            mover->_pfx = platform::Ref(pfx);
        }
        auto* go = platform::GameObject::Create(name + "Pool");
        go->transform()->SetParent(layer_->transform(), false);
        auto* pool = go->AddComponent<TemplatePool>();
        // The count is the number of icons that can be out at once: with 2, a third request made
        // while both are flying gets nothing.
        pool->_templates = {TemplatePool::TemplateInfo{platform::Ref(templ), count}};
        return pool;
    }

    // Flights wait until the layer shows. Tests that read a flight's result straight after
    // starting it call this first.
    void ShowLayer() { layer_->ShowScreen(flow_, false, nullptr); }

    // A flight that counts its landings.
    std::shared_ptr<ScreenLayerEffects::MoverTask> Fly(Kind kind, Vector3 from, Vector3 to,
                                                       float up, float upTime, float speed,
                                                       float delay, int& landings,
                                                       Action action = Action::UI_TO_UI) {
        // Despite its name, speed is the length of the jump in seconds, not a rate: 0.5 takes
        // about 30 frames at 60 frames a second. The counter is held by reference and has to stay
        // alive until the flight has landed.
        return layer_->StartMover(from, to, up, upTime, speed, delay, kind, action,
                                  [&landings] { ++landings; });
    }

    static constexpr int iconsPerPool_ = 2;
    platform::Canvas* canvas_ = nullptr;
    ScreenLayerEffects* layer_ = nullptr;
};

struct RiseCase {
    const char* name;
    float height, duration, delay;
    // The frame the jump leaves in. A wait resumes in the first frame its time has passed, so
    // a delay of 0 still takes one frame; the move delay of 0.2 s counts from the rise.
    int jumpFrame;
};
// gtest finds this by its name and signature and prints the case name in failure messages instead
// of the struct's raw bytes.
void PrintTo(const RiseCase& c, std::ostream* os) {
    *os << c.name;
}
class RiseTest : public EffectsTest, public ::testing::WithParamInterface<RiseCase> {};

// The jump lasts 0.5 s and takes its first step in the frame it leaves, so it lands 29
// frames later.
TEST_P(RiseTest, TheJumpLeavesAfterTheDelayAndOneMoveDelay) {
    const RiseCase& c = GetParam();
    ShowLayer();
    int landings = 0;
    // Taken before the start, so the landing frame counts from the call itself. With no delay and
    // no rise the jump leaves in frame 1 and lands in frame 30.
    const int base = platform::Time::frameCount();
    int landedAt = -1;
    layer_->StartMover({100, 100, 0}, {300, 400, 0}, c.height, c.duration, 0.5f, c.delay,
                       Kind::COIN, Action::UI_TO_UI, [&] {
                           ++landings;
                           landedAt = platform::Time::frameCount() - base;
                       });
    // The latest landing expected is frame 18 + 29 = 47. The frames after it would expose a second
    // landing.
    Frames(120);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(landedAt, c.jumpFrame + 29);
}

// A rise with zero height or zero duration is skipped together with its 0.2 s move delay.
// Otherwise the waits add up at 60 frames a second: a 0.1 s delay is 6 frames and the move delay
// 12, giving 18. The last case has a rise of 1 s that is still running when the jump leaves in
// frame 13.
INSTANTIATE_TEST_SUITE_P(
    Screens, RiseTest,
    ::testing::Values(RiseCase{"NoRiseTimeRightAfterTheDelay", 0.25f, 0.0f, 0.0f, 1},
                      RiseCase{"NoRiseHeightRightAfterTheDelay", 0.0f, 0.2f, 0.0f, 1},
                      RiseCase{"ShortRiseAfterADelayAtPoint3", 0.5f, 0.2f, 0.1f, 18},
                      RiseCase{"LongRiseStillAfterPoint2", 0.5f, 1.0f, 0.0f, 1 + 12}),
    [](const ::testing::TestParamInfo<RiseCase>& info) { return info.param.name; });

TEST_F(EffectsTest, TheDriftAndTheJumpPowerAreTheNextTwoDraws) {
    ShowLayer();
    constexpr int kSeed = 4242;
    // The two expected values are drawn here from a known seed, then the seed is set again so that
    // the flight draws the same ones. The order and the ranges must match those of the flight, and
    // an extra draw in between would shift both values.
    platform::Random::InitState(kSeed);
    const float drift = platform::Random::Range(-0.15f, 0.15f);
    const float power = platform::Random::Range(-0.1f, 0.1f);
    platform::Random::InitState(kSeed);

    int landings = 0;
    auto task = Fly(Kind::WOOD, {100, 100, 0}, {300, 100, 0}, 0.5f, 0.1f, 0.5f, 0.0f, landings);
    ASSERT_TRUE(task->IsCompleted()) << "the layer shows: the flight starts at once";
    UIFromToMover* mover = task->Result();
    ASSERT_NE(mover, nullptr);
    Frames(1);  // the rise begins after the delay
    EXPECT_FLOAT_EQ(mover->_pRightAmount(), drift);
    EXPECT_GE(drift, -0.15f);
    EXPECT_LE(drift, 0.15f);

    // The rise (0.1 s) is over before the jump leaves (0.2 s): it starts from the risen point.
    platform::Transform* t = mover->transform();
    // Waits until the icon is well past the risen start point, so that the sample below comes from
    // the jump and not from the rise.
    FramesUntil([&] { return t->position().x > 100.0f + drift + 20.0f; }, 60);
    Frames(3);
    const Vector3 p = t->position();
    const Vector3 start{100.0f + drift, 100.5f, 0};
    // The share of the way covered, measured along x. The bounds below keep the later division
    // away from zero: at 0.05 the divisor is still 4 * 0.05 * 0.95 = 0.19.
    const float f = (p.x - start.x) / (300.0f - start.x);
    ASSERT_GT(f, 0.05f);
    ASSERT_LT(f, 0.95f);
    // Height on the straight line from the risen start, 100.5, down to the end, 100. What the icon
    // has above or below this line comes from the arc.
    const float lineY = start.y + (100.0f - start.y) * f;
    // The arc is a parabola, power * 4f(1 - f), which is zero at both ends and equals the power at
    // f = 0.5. Dividing by the same factor gives the power back from a sample at any point, for
    // example by 0.75 at f = 0.25.
    EXPECT_NEAR((p.y - lineY) / (4.0f * f * (1.0f - f)), power, 2e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    Frames(40);
    EXPECT_EQ(landings, 1);
}

TEST_F(EffectsTest, WorldEndPointsGoThroughTheGamesCamera) {
    auto* camGo = platform::GameObject::Create("Main Camera");
    camGo->transform()->position({0, 5, -10});
    auto* camera = camGo->AddComponent<platform::Camera>();
    GameManagerLink::SetMainCameraSource([camera] { return camera; });
    ShowLayer();

    const Vector3 world{2, 0, 3};
    // The expected point comes from the same camera that the layer is given, so the test does not
    // depend on the screen size or the field of view.
    const Vector3 screen = camera->WorldToScreenPoint(world);
    Vector3 landedAt;
    // Declared before the flight because the landing callback reads it. The callback runs during
    // the frames below, after the pointer has been set from the result.
    UIFromToMover* mover = nullptr;
    auto task =
        layer_->StartMover({50, 60, 0}, world, 0, 0, 0.2f, 0, Kind::HAY, Action::UI_TO_WORLD,
                           [&] { landedAt = mover->transform()->position(); });
    mover = task->Result();
    ASSERT_NE(mover, nullptr);
    // In this direction the start is already a canvas point and is used unchanged. The icon stands
    // there before the first frame runs.
    EXPECT_EQ(mover->transform()->position(), Vector3(50, 60, 0));
    Frames(30);
    EXPECT_NEAR(landedAt.x, screen.x, 1e-3f);
    EXPECT_NEAR(landedAt.y, screen.y, 1e-3f);
    EXPECT_EQ(landedAt.z, 0.0f) << "the projected end lies on the canvas";

    // The opposite direction: now the start is projected and the end is taken as it is. The icon's
    // position right after the call therefore shows the projected start.
    auto pickup = layer_->StartMover(world, {10, 20, 0}, 0, 0, 0.2f, 0, Kind::MEAT,
                                     Action::WORLD_TO_UI, nullptr);
    ASSERT_NE(pickup->Result(), nullptr);
    const Vector3 origin = pickup->Result()->transform()->position();
    EXPECT_NEAR(origin.x, screen.x, 1e-3f);
    EXPECT_NEAR(origin.y, screen.y, 1e-3f);
    EXPECT_EQ(origin.z, 0.0f);

    // Before the game hands in its camera a world end point cannot be placed.
    GameManagerLink::SetMainCameraSource(nullptr);
    // The failure leaves nothing behind: the error is logged, the task completes with a null mover
    // and the pool has no icon out.
    auto lost = layer_->StartMover(world, {10, 20, 0}, 0, 0, 0.2f, 0, Kind::WOOD,
                                   Action::WORLD_TO_UI, nullptr);
    EXPECT_EQ(lost->Result(), nullptr);
    EXPECT_TRUE(log_.Contains("[ScreenLayerEffects] StartMover: No main camera"));
    EXPECT_EQ(layer_->_woodPool->_pActiveCount(), 0) << "the icon went back";
}

TEST_F(EffectsTest, EachKindFliesFromItsOwnPool) {
    ShowLayer();
    for (Kind kind : kKinds) {
        int landings = 0;
        auto task = Fly(kind, {0, 0, 0}, {10, 10, 0}, 0, 0, 0.1f, 0, landings);
        ASSERT_NE(task->Result(), nullptr) << Name(kind);
        // The icon stays a child of its pool while it flies, which also shows which pool it was
        // taken from.
        EXPECT_EQ(task->Result()->transform()->parent(), layer_->PoolOf(kind)->transform());
        EXPECT_EQ(layer_->PoolOf(kind)->_pActiveCount(), 1) << Name(kind);
        // With no rise the jump leaves in frame 1, and its 0.1 s is 6 frames, so 12 frames cover
        // the landing and the return to the pool.
        Frames(12);
        EXPECT_EQ(landings, 1) << Name(kind);
        EXPECT_EQ(layer_->PoolOf(kind)->_pActiveCount(), 0) << Name(kind);
    }
    int landings = 0;
    // A value outside the enum has no pool. The task completes at once with a null result and the
    // landing callback is not run.
    auto none = Fly(static_cast<Kind>(7), {0, 0, 0}, {10, 10, 0}, 0, 0, 0.1f, 0, landings);
    EXPECT_TRUE(none->IsCompleted());
    EXPECT_EQ(none->Result(), nullptr);
    EXPECT_EQ(layer_->PoolOf(static_cast<Kind>(7)), nullptr);
    Frames(12);
    EXPECT_EQ(landings, 0);
}

TEST_F(EffectsTest, AFlightWaitsForTheLayerToShow) {
    int landings = 0;
    auto task = Fly(Kind::COIN, {0, 0, 0}, {10, 10, 0}, 0, 0, 0.1f, 0, landings);
    Frames(5);
    EXPECT_FALSE(task->IsCompleted());
    UIFromToMover* result = nullptr;
    // Added while the task is still open, so it checks that a waiting caller is told as well as
    // one who polls.
    task->OnCompleted([&](UIFromToMover* m) { result = m; });
    ShowLayer();
    Frames(1);
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_NE(result, nullptr);

    auto orphan = Fly(Kind::COIN, {0, 0, 0}, {10, 10, 0}, 0, 0, 0.1f, 0, landings);
    layer_->ExitScreen(false, true, nullptr);
    // The layer has left, so this flight has to wait again, unlike the one before it, which
    // started while the layer was showing.
    orphan = Fly(Kind::COIN, {0, 0, 0}, {10, 10, 0}, 0, 0, 0.1f, 0, landings);
    platform::Object::DestroyImmediate(layer_->gameObject());
    Frames(2);
    EXPECT_TRUE(orphan->IsCompleted()) << "a destroyed layer ends the wait";
    EXPECT_EQ(orphan->Result(), nullptr);
}

TEST_F(EffectsTest, ThePoolsGiveNothingOrAnIconWithoutAMover) {
    ShowLayer();
    // Replaces the pool made in SetUp by one whose icon has no mover. A pool put in by a test is
    // initialized by hand before a flight asks it for an icon.
    layer_->_coinPool = platform::Ref(MakePool("Plain", 1, false));
    layer_->_coinPool->Initialize();
    int landings = 0;
    auto plain = Fly(Kind::COIN, {0, 0, 0}, {10, 10, 0}, 0, 0, 0.1f, 0, landings);
    EXPECT_EQ(plain->Result(), nullptr);
    EXPECT_EQ(layer_->_coinPool->_pActiveCount(), 0) << "it went back to its pool";

    auto a = Fly(Kind::ROCK, {0, 0, 0}, {10, 10, 0}, 0, 0, 0.5f, 0, landings);
    auto b = Fly(Kind::ROCK, {0, 0, 0}, {10, 10, 0}, 0, 0, 0.5f, 0, landings);
    // Two flights hold both rock icons, so the third gets a null result at once; it does not queue
    // for an icon to come back.
    auto c = Fly(Kind::ROCK, {0, 0, 0}, {10, 10, 0}, 0, 0, 0.5f, 0, landings);
    EXPECT_NE(a->Result(), nullptr);
    EXPECT_NE(b->Result(), nullptr);
    EXPECT_EQ(c->Result(), nullptr) << "two icons in the pool";
    Frames(40);
    // Two landings from four starts: a flight that got no mover does not report a landing.
    EXPECT_EQ(landings, 2);
}

TEST_F(EffectsTest, TheLayersExitParksEveryIconAndEachFlightStillLandsOnce) {
    ShowLayer();
    std::vector<int> landings(3, 0);
    std::vector<UIFromToMover*> movers;
    for (int i = 0; i < 3; ++i) {
        // The third flight uses hay because the wood pool holds two icons. This way the exit has
        // to clear more than one pool.
        auto task = layer_->StartMover({0, 0, 0}, {200, 200, 0}, 0.5f, 0.2f, 0.5f, 0,
                                       i == 2 ? Kind::HAY : Kind::WOOD, Action::UI_TO_UI,
                                       [&landings, i] { ++landings[i]; });
        movers.push_back(task->Result());
    }
    // With the rise, the jump leaves in frame 13 and would land in frame 42, so frame 20 lies
    // between the two.
    Frames(20);  // mid-jump
    layer_->ExitScreen(false, true, nullptr);
    const Vector3 parkedAt = movers[0]->transform()->position();
    for (UIFromToMover* m : movers) EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_EQ(layer_->_woodPool->_pActiveCount(), 0);
    EXPECT_EQ(layer_->_hayPool->_pActiveCount(), 0);
    EXPECT_EQ(landings, (std::vector<int>{0, 0, 0})) << "the landings are still due";
    // The landings fall due about 22 frames after the exit. They come although the icons are
    // inactive, so a caller that counts on its callback still gets it.
    Frames(60);
    EXPECT_EQ(landings, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(movers[0]->transform()->position(), parkedAt) << "a parked icon does not move";
    // The exit returned the icon, and the landing that came later must not return it a second
    // time.
    for (UIFromToMover* m : movers) EXPECT_EQ(m->GetComponent<PoolCounter>()->returns, 1);
}

TEST_F(EffectsTest, AnIconReturnedMidFlightAndTakenAgainLandsEachFlightOnce) {
    // A pool of one icon forces the second flight to take the very icon that the first one left.
    layer_->_coinPool = platform::Ref(MakePool("Single", 1));
    layer_->_coinPool->Initialize();
    ShowLayer();
    int first = 0, second = 0;
    auto one = layer_->StartMover({0, 0, 0}, {200, 0, 0}, 0, 0, 0.5f, 0, Kind::COIN,
                                  Action::UI_TO_UI, [&] { ++first; });
    UIFromToMover* mover = one->Result();
    ASSERT_NE(mover, nullptr);
    Frames(10);
    mover->ReturnToPool();
    mover->ReturnToPool();
    auto* counter = mover->GetComponent<PoolCounter>();
    EXPECT_EQ(counter->returns, 1) << "one return per allocation";
    // Returning the icon does not land its flight; that landing stays due until its time comes or
    // the icon is taken again.
    EXPECT_EQ(first, 0);

    Vector3 landedAt;
    auto two = layer_->StartMover({0, 50, 0}, {100, 50, 0}, 0, 0, 0.5f, 0, Kind::COIN,
                                  Action::UI_TO_UI, [&] {
                                      ++second;
                                      landedAt = mover->transform()->position();
                                  });
    ASSERT_EQ(two->Result(), mover) << "the same icon again";
    EXPECT_EQ(first, 1) << "taking it again lands the old flight";
    // Long enough for the first flight's original end to pass too, so a jump left running would
    // show up as a second landing or a wrong end point.
    Frames(60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The end of the second flight. The first was heading for x = 200 at y = 0, so its jump no
    // longer moves the icon.
    EXPECT_NEAR(landedAt.x, 100.0f, 1e-3f);
    EXPECT_NEAR(landedAt.y, 50.0f, 1e-3f);
    EXPECT_EQ(counter->allocations, 2);
    EXPECT_EQ(counter->returns, 2);
    EXPECT_EQ(layer_->_coinPool->_pActiveCount(), 0);
}

TEST_F(EffectsTest, TheBurstStaysWhereTheIconLanded) {
    layer_->_meatPool = platform::Ref(MakePool("OneMeat", 1));
    layer_->_meatPool->Initialize();
    ShowLayer();
    int landings = 0;
    auto task = Fly(Kind::MEAT, {0, 0, 0}, {120, 80, 0}, 0, 0, 0.2f, 0, landings);
    UIFromToMover* mover = task->Result();
    platform::ParticleSystem* burst = mover->_pfx.get();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform()->parent(), mover->transform());
    Frames(20);
    EXPECT_EQ(landings, 1);
    // On landing the burst moves up to the icon's parent, the pool. As a child it would be
    // switched off with the icon when that goes back, and the effect would be cut short.
    EXPECT_EQ(burst->transform()->parent(), mover->transform()->parent());
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_NEAR(burst->transform()->position().x, 120.0f, 1e-3f);
    // Taken again, the icon gets its burst back.
    auto again = Fly(Kind::MEAT, {0, 0, 0}, {10, 10, 0}, 0, 0, 0.2f, 0, landings);
    ASSERT_EQ(again->Result(), mover);
    EXPECT_EQ(burst->transform()->parent(), mover->transform());
}

}  // namespace

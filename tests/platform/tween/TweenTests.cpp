/*
 * Runs tweens frame by frame and checks the values they leave on transforms, UI components and
 * plain floats. A test makes a tween, steps time with Frames and compares the result with the
 * ease's expected progress. At 60 frames a second, frame counts translate directly into tween
 * time, so changing a duration means changing the counts as well. Later tests cover sequences,
 * callbacks, loops, time scale, and what happens to a tween that is killed, paused or loses its
 * target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"
#include "support/EngineFixture.h"

using namespace platform;
using TT = TransformTweens;

namespace {

// 60 frames a second: 30 frames are half of a one-second tween.
class TweenTest : public EngineTest {};

// One row of the operation table. The tween is made only when make is called, so a row can be run
// again with another ease on a new object, and the reader it returns reduces the target to the one
// number that start and end describe.
struct OpCase {
    const char* name;
    float start, end;
    // Makes the tween on a fresh object and returns a reader of the tweened value.
    std::function<std::function<float()>(GameObject*, Ease)> make;
};

std::vector<OpCase> Operations() {
    // The readers are called long after make has returned, so they capture this helper and the
    // object pointer by value; captures by reference would dangle.
    auto tr = [](GameObject* go) { return go->transform(); };
    return {
        {"Move", 0, 10,
         [=](GameObject* go, Ease e) {
             TT::Move(tr(go), {10, 0, 0}, 1)->SetEase(e);
             return [=] { return tr(go)->position().x; };
         }},
        {"LocalMove", 2, -2,
         [=](GameObject* go, Ease e) {
             // The parent stands far from the origin so that local and world positions differ by
             // 100: a tween that wrote world coordinates would miss the expected 2 to -2 by a wide
             // margin.
             auto* parent = GameObject::Create("Parent");
             parent->transform()->position({100, 100, 100});
             tr(go)->SetParent(parent->transform(), false);
             tr(go)->localPosition({0, 2, 0});
             TT::LocalMove(tr(go), {0, -2, 0}, 1)->SetEase(e);
             return [=] { return tr(go)->localPosition().y; };
         }},
        {"MoveX leaves y", 1, 5,
         [=](GameObject* go, Ease e) {
             tr(go)->position({1, 3, 0});
             TT::MoveX(tr(go), 5, 1)->SetEase(e);
             // The reader also guards the other axis: if y moves off 3, it returns -999, which no
             // expected value comes near.
             return [=] { return tr(go)->position().y == 3.0f ? tr(go)->position().x : -999.0f; };
         }},
        {"Scale", 1, 3,
         [=](GameObject* go, Ease e) {
             TT::Scale(tr(go), 3.0f, 1)->SetEase(e);
             return [=] { return tr(go)->localScale().z; };
         }},
        {"ScaleY", 1, 2,
         [=](GameObject* go, Ease e) {
             TT::ScaleY(tr(go), 2, 1)->SetEase(e);
             return [=] { return tr(go)->localScale().y; };
         }},
        {"Rotate", 0, 90,
         [=](GameObject* go, Ease e) {
             TT::Rotate(tr(go), {0, 90, 0}, 1)->SetEase(e);
             return [=] { return tr(go)->eulerAngles().y; };
         }},
        {"LocalJump lands", 0, 6,
         [=](GameObject* go, Ease e) {
             TT::LocalJump(tr(go), {6, 0, 0}, 2, 1, 1)->SetEase(e);
             return [=] { return tr(go)->localPosition().x; };
         }},
        {"CanvasGroup fade", 1, 0,
         [=](GameObject* go, Ease e) {
             auto* group = go->AddComponent<CanvasGroup>();
             UITweens::Fade(group, 0, 1)->SetEase(e);
             return [=] { return group->alpha(); };
         }},
        {"Graphic colour", 0, 1,
         [=](GameObject* go, Ease e) {
             auto* image = go->AddComponent<Image>();
             // Going from red to blue raises the blue channel from 0 to 1, which gives the reader
             // a single rising number.
             image->color(Color::red());
             UITweens::Color(image, Color::blue(), 1)->SetEase(e);
             return [=] { return image->color().b; };
         }},
        {"Any float", 5, 15,
         [=](GameObject*, Ease e) {
             // Getter, setter and reader share ownership of the float, since the tween goes on
             // using it after this function returns. Nothing here links the tween to the game
             // object.
             auto value = std::make_shared<float>(5.0f);
             Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 15.0f, 1)
                 ->SetEase(e);
             return [value] { return *value; };
         }},
    };
}

TEST_F(TweenTest, EachOperationAtTheStartHalfWayAndTheEnd) {
    struct EaseCase {
        Ease ease;
        float half;  // progress half way
    };
    // OutQuad is 1 - (1 - t)², so half the time gives 0.75 of the way: the Move row should read
    // 7.5 where Linear reads 5.
    for (EaseCase e : {EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::OutQuad, 0.75f}}) {
        for (const OpCase& op : Operations()) {
            GameObject* go = GameObject::Create(op.name);
            auto read = op.make(go, e.ease);
            const std::string what = std::string(op.name) + " " + std::string(EaseName(e.ease));
            // Creating a tween must not move its target; the value is still the start until a
            // frame has run.
            EXPECT_NEAR(read(), op.start, 1e-4f) << what << " before the first step";
            Frames(30);
            // The jump is checked only at its start and end. It is picked out by name, so this
            // string has to match the one in the table.
            if (std::string(op.name) != "LocalJump lands") {
                EXPECT_NEAR(read(), op.start + (op.end - op.start) * e.half, 2e-3f) << what;
            }
            Frames(30);
            EXPECT_NEAR(read(), op.end, 1e-4f) << what << " at the end";
            Frames(1);
            EXPECT_FALSE(Tweens::IsTweening(go)) << what << " is done";
            // Clears whatever is left before the next row, including tweens that a query by game
            // object would not find, such as the one on a plain float.
            Tweens::KillAll();
            Object::Destroy(go);
            Frames(1);
        }
    }
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessToldToGoAround) {
    struct Case {
        RotateMode mode;
        float halfWay;  // of 350 -> 10 degrees, as a signed angle
    };
    // Fast goes from 350 up through 360 to 10, a turn of 20 degrees whose middle is 0.
    // FastBeyond360 runs the numbers as given, 340 degrees downwards, and its middle is 180.
    for (Case c : {Case{RotateMode::Fast, 0.0f}, Case{RotateMode::FastBeyond360, 180.0f}}) {
        GameObject* go = GameObject::Create("Turner");
        go->transform()->localEulerAngles({0, 350, 0});
        TT::LocalRotate(go->transform(), {0, 10, 0}, 1, c.mode)->SetEase(Ease::Linear);
        Frames(30);
        // Near the wrap, an angle may read as 359.99 instead of 0; DeltaAngle turns that into
        // -0.01, which the tolerance accepts.
        EXPECT_NEAR(Mathf::DeltaAngle(0, go->transform()->localEulerAngles().y), c.halfWay, 0.05f);
        Frames(31);
        EXPECT_NEAR(Mathf::DeltaAngle(0, go->transform()->localEulerAngles().y), 10.0f, 1e-3f);
        Object::Destroy(go);
    }
}

TEST_F(TweenTest, PunchesAndShakesSwingAndComeBackToTheStart) {
    struct Case {
        const char* name;
        std::function<void(Transform*)> make;
        std::function<Vector3(Transform*)> read;
    };
    const Vector3 start(1, 2, 3);
    const Case cases[] = {
        {"PunchScale",
         [](Transform* t) {
             TT::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 10, 1);
         },
         [](Transform* t) { return t->localScale(); }},
        {"PunchPosition",
         [](Transform* t) {
             TT::PunchPosition(t, {0, 2, 0}, 0.5f, 10, 0.5f);
         },
         [](Transform* t) { return t->localPosition(); }},
        {"ShakePosition",
         [](Transform* t) {
             TT::ShakePosition(t, 0.5f, {1, 1, 0});
         },
         [](Transform* t) { return t->localPosition(); }},
        {"ShakeRotation",
         [](Transform* t) {
             TT::ShakeRotation(t, 0.5f, {0, 0, 30});
         },
         [](Transform* t) { return t->localEulerAngles(); }},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.name);
        Transform* t = go->transform();
        t->localPosition(start);
        t->localScale(start);
        t->localEulerAngles({10, 20, 30});
        // Read back after setting instead of using the constants, so that the angles compared
        // later have been through the same conversion.
        const Vector3 before = c.read(t);
        c.make(t);
        float furthest = 0.0f;
        // The tweens last half a second, 30 frames, so 29 frames stay inside them. The largest
        // distance is kept because a swing can pass through its start on any single frame. The two
        // frames that follow take the time past the end.
        for (int i = 0; i < 29; ++i) {
            Frames(1);
            furthest = std::max(furthest, (c.read(t) - before).magnitude());
        }
        EXPECT_GT(furthest, 0.05f) << c.name << " moves";
        Frames(2);
        EXPECT_LT((c.read(t) - before).magnitude(), 1e-3f) << c.name << " ends where it began";
        Object::Destroy(go);
        Frames(1);
    }
}

TEST_F(TweenTest, AJumpMakesItsHopsAtItsHeight) {
    struct Case {
        int jumps;
        float power;
    };
    for (Case c : {Case{1, 2.0f}, Case{3, 1.5f}}) {
        GameObject* go = GameObject::Create("Jumper");
        TT::Jump(go->transform(), {6, 0, 0}, c.power, c.jumps, 1)->SetEase(Ease::Linear);
        // The height before the first frame is included so that the first sample has a neighbour
        // to be compared with.
        std::vector<float> heights{0.0f};
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            heights.push_back(go->transform()->position().y);
        }
        int peaks = 0;
        float highest = 0.0f;
        for (std::size_t i = 1; i + 1 < heights.size(); ++i) {
            // A peak must rise strictly but may be followed by an equal sample, so a flat top
            // counts once: in 1.0, 1.5, 1.5, 1.0 only the first 1.5 qualifies.
            if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1]) ++peaks;
            highest = std::max(highest, heights[i]);
        }
        EXPECT_EQ(peaks, c.jumps);
        EXPECT_NEAR(highest, c.power, 0.01f);
        EXPECT_NEAR(heights.back(), 0.0f, 1e-4f) << "it lands";
        EXPECT_NEAR(go->transform()->position().x, 6.0f, 1e-4f);
        Object::Destroy(go);
    }
}

TEST_F(TweenTest, SequencesPlaceTweensByAppendJoinAndInsert) {
    // Makes a getter and setter that share one float, so the test can watch the value while the
    // sequence drives it.
    auto value = [](std::shared_ptr<float> v) {
        return std::make_pair([v] { return *v; }, [v](float x) { *v = x; });
    };
    auto a = std::make_shared<float>(0), b = std::make_shared<float>(0),
         c = std::make_shared<float>(0), d = std::make_shared<float>(0);
    auto [ga, sa] = value(a);
    auto [gb, sb] = value(b);
    auto [gc, sc] = value(c);
    auto [gd, sd] = value(d);
    std::vector<std::string> calls;
    auto seq = Tweens::NewSequence();
    // The calls lay out this timeline in seconds: a from 0 to 1, b from 0 to 0.5, c from 1 to 2, d
    // from 0.25 to 0.75, then an empty stretch to 2.5 where "end" fires. Insert and InsertCallback
    // take absolute times and do not move the point where the next Append goes, which is why the
    // interval still starts at 2.
    seq->Append(Tweens::To(ga, sa, 1.0f, 1)->SetEase(Ease::Linear))
        .Join(Tweens::To(gb, sb, 1.0f, 0.5f)->SetEase(Ease::Linear))
        .Append(Tweens::To(gc, sc, 1.0f, 1)->SetEase(Ease::Linear))
        .Insert(0.25f, Tweens::To(gd, sd, 1.0f, 0.5f)->SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("end"); })
        .InsertCallback(1.0f, [&] { calls.push_back("one"); });
    seq->OnComplete([&] { calls.push_back("complete"); });
    EXPECT_NEAR(seq->Duration(), 2.5f, 1e-6f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1) << "the children run inside the sequence";
    // Expected values at a frame: frame 45 is 0.75 s, when a is at 0.75, b and d have finished and
    // c has not begun; frame 90 is 1.5 s, halfway through c.
    struct Sample {
        int frame;  // since the start
        float a, b, c, d;
    };
    // Join starts b with a; c follows a; d starts at 0.25.
    const Sample samples[] = {{15, 0.25f, 0.5f, 0, 0},
                              {30, 0.5f, 1, 0, 0.5f},
                              {45, 0.75f, 1, 0, 1},
                              {90, 1, 1, 0.5f, 1},
                              {120, 1, 1, 1, 1}};
    int at = 0;
    for (const Sample& s : samples) {
        // Sample frames count from the start, so only the difference is run, for example 15 frames
        // from 30 to 45.
        Frames(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(*a, s.a, 2e-3f) << "frame " << s.frame;
        EXPECT_NEAR(*b, s.b, 2e-3f) << "frame " << s.frame;
        EXPECT_NEAR(*c, s.c, 2e-3f) << "frame " << s.frame;
        EXPECT_NEAR(*d, s.d, 2e-3f) << "frame " << s.frame;
    }
    // Frame 120 is 2 s, past the callback at 1 s but still inside the closing interval.
    EXPECT_EQ(calls, (std::vector<std::string>{"one"}));
    // Reaches frame 151, just past 2.5 s. The callback at the end must run before the sequence
    // reports completion.
    Frames(31);
    EXPECT_EQ(calls, (std::vector<std::string>{"one", "end", "complete"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, KillingByTargetWithAndWithoutCompleting) {
    for (bool complete : {false, true}) {
        GameObject* go = GameObject::Create("Mover");
        // The callbacks hold references to these counters, so the tween has to be over before the
        // loop body ends; the Kill below sees to that.
        int completed = 0, killed = 0;
        TT::Move(go->transform(), {10, 0, 0}, 1)
            ->SetEase(Ease::Linear)
            .OnComplete([&] { ++completed; })
            .OnKill([&] { ++killed; });
        Frames(30);
        EXPECT_TRUE(Tweens::IsTweening(go->transform()));
        EXPECT_EQ(Tweens::Kill(go->transform(), complete), 1);
        EXPECT_FALSE(Tweens::IsTweening(go->transform()));
        // A plain kill leaves the target where half a second took it, at 5. A completing kill
        // first jumps to 10 and fires OnComplete; OnKill fires once either way.
        EXPECT_NEAR(go->transform()->position().x, complete ? 10.0f : 5.0f, 2e-3f);
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_EQ(killed, 1);
        // These frames would carry a tween that was still alive on to 10, so they show that a
        // plain kill really stopped it.
        Frames(30);
        EXPECT_NEAR(go->transform()->position().x, complete ? 10.0f : 5.0f, 2e-3f) << "stays";
        Object::Destroy(go);
    }
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    GameObject* go = GameObject::Create("Doomed");
    int callbacks = 0;
    TweenPtr tween = TT::Scale(go->transform(), 2.0f, 1);
    // OnComplete and OnKill share a counter that must stay at zero: losing the target counts as
    // neither a completion nor a kill.
    tween->OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; }).OnUpdate([&] {});
    Frames(10);
    Object::Destroy(go);
    Frames(60);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
    // Calls on the dead tween's handle do nothing.
    tween->Play();
    tween->Kill(true);
    tween->Goto(0.5f);

    // A handle completed after its target died, and a sequence with such a child.
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    TweenPtr lone = TT::MoveX(a->transform(), 3, 1);
    auto seq = Tweens::NewSequence();
    // The first child moves b and the second moves a. b goes after 10 frames, in the middle of its
    // child's half second, and a goes one frame later, before its child has started. The sequence
    // must still run through its full second and end.
    seq->Append(TT::MoveX(b->transform(), 1, 0.5f)).Append(TT::MoveY(a->transform(), 2, 0.5f));
    Frames(10);
    Object::Destroy(b);
    Frames(1);
    Object::Destroy(a);
    Frames(1);
    // Completing would normally write the end value, but the transform is gone, so the call must
    // leave it alone and only end the tween.
    lone->Complete();
    EXPECT_FALSE(lone->IsActive());
    Frames(60);
    EXPECT_FALSE(seq->IsActive()) << "the sequence ran to its end";
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStands) {
    auto scaled = std::make_shared<float>(0), unscaled = std::make_shared<float>(0);
    Tweens::To([=] { return *scaled; }, [=](float v) { *scaled = v; }, 1.0f, 1)
        ->SetEase(Ease::Linear);
    Tweens::To([=] { return *unscaled; }, [=](float v) { *unscaled = v; }, 1.0f, 1)
        ->SetEase(Ease::Linear)
        .SetUpdate(true);
    // With time stopped, 30 frames take the unscaled tween to 0.5 and leave the other at exactly
    // 0. At double speed, 15 frames add 0.25 s to the unscaled one, making 0.75, and 0.5 s to the
    // scaled one.
    Time::timeScale(0.0f);
    Frames(30);
    EXPECT_EQ(*scaled, 0.0f);
    EXPECT_NEAR(*unscaled, 0.5f, 2e-3f);
    Time::timeScale(2.0f);
    Frames(15);
    EXPECT_NEAR(*scaled, 0.5f, 2e-3f) << "twice as fast";
    EXPECT_NEAR(*unscaled, 0.75f, 2e-3f);
}

TEST_F(TweenTest, DelaysLoopsAndTheDefaultEase) {
    auto v = std::make_shared<float>(0);
    int starts = 0, steps = 0, completes = 0;
    Tweens::To([=] { return *v; }, [=](float x) { *v = x; }, 1.0f, 0.5f)
        ->SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .OnStart([&] { ++starts; })
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // The delay is 30 frames, so at 29 neither OnStart nor the setter may have had any visible
    // effect.
    Frames(29);
    EXPECT_EQ(starts, 0) << "still in its delay";
    EXPECT_EQ(*v, 0.0f);
    Frames(16);  // 0.25 s into the first loop
    EXPECT_EQ(starts, 1);
    // In a half-second loop one frame moves the value by about 0.033, so the tolerance of 0.04
    // allows the delay or a loop to end one frame off.
    EXPECT_NEAR(*v, 0.5f, 0.04f);
    Frames(30);  // 0.25 s into the way back
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(*v, 0.5f, 0.04f);
    // Frame 95 is about 1.58 s, past the 1.5 s that the delay and two loops take. OnStepComplete
    // fires at the end of both loops, OnComplete only after the last.
    Frames(20);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(*v, 0.0f, 1e-4f) << "a yoyo of two loops ends at its start";

    // The tween made next sets no ease, so it has to pick up this default. InQuad is t², which
    // gives 0.25 halfway.
    Tweens::defaultEaseType(Ease::InQuad);
    auto w = std::make_shared<float>(0);
    Tweens::To([=] { return *w; }, [=](float x) { *w = x; }, 1.0f, 1);
    Frames(30);
    EXPECT_NEAR(*w, 0.25f, 2e-3f) << "made with the default ease";
}

TEST_F(TweenTest, FlashEasesFlashAndEndAtTheEnd) {
    // Three flashes: up, down, up, down, up over five equal parts.
    struct Case {
        Ease ease;
        float at, expected;
    };
    const Case cases[] = {{Ease::Flash, 0.2f, 1.0f},     {Ease::Flash, 0.4f, 0.0f},
                          {Ease::Flash, 1.0f, 1.0f},     {Ease::OutFlash, 0.0f, 0.0f},
                          {Ease::OutFlash, 0.2f, 0.84f}, {Ease::InFlash, 0.4f, 0.24f},
                          {Ease::InOutFlash, 1.0f, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(EaseProgress(c.ease, c.at, 1.0f, 3.0f), c.expected, 1e-4f)
            << EaseName(c.ease) << " at " << c.at;
    // The Penner eases are the app's Easing curves: out-quint and in-bounce at a quarter.
    EXPECT_NEAR(EaseProgress(Ease::OutQuint, 0.25f, 1.0f, 1.70158f), 1.0f - 0.421875f * 0.5625f,
                1e-6f);
    // In-bounce mirrors out-bounce: its value at 0.25 is 1 minus out-bounce at 0.75, or 1 -
    // 0.97265625.
    EXPECT_NEAR(EaseProgress(Ease::InBounce, 0.25f, 1.0f, 1.70158f), 0.02734375f, 1e-6f);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
    auto v = std::make_shared<float>(0);
    int completes = 0;
    // The callback throws whenever it is called, yet the 15 frames of this tween must still lead
    // to a single completion, with the error logged under the callback's name.
    Tweens::To([=] { return *v; }, [=](float x) { *v = x; }, 1.0f, 0.25f)
        ->OnUpdate([] { throw std::runtime_error("boom"); })
        .OnComplete([&] { ++completes; });
    Frames(20);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log_.Contains("Tween.OnUpdate: boom"));
}

TEST_F(TweenTest, CompletingAndPausingByTarget) {
    GameObject* go = GameObject::Create("Target");
    TT::MoveY(go->transform(), 4, 1);
    TT::ScaleX(go->transform(), 2, 1);
    // Both tweens share the transform as their target, so one call reaches both and returns 2.
    // They are paused before any frame has run, which is why y is still exactly 0 ten frames
    // later.
    EXPECT_EQ(Tweens::Pause(go->transform()), 2);
    Frames(10);
    EXPECT_EQ(go->transform()->position().y, 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(go->transform()));
    // Paused tweens count as tweening unless the second argument asks for playing ones only.
    EXPECT_FALSE(Tweens::IsTweening(go->transform(), true)) << "none is playing";
    // Completing works on paused tweens as well: both jump to their end values without another
    // frame.
    EXPECT_EQ(Tweens::Complete(go->transform()), 2);
    EXPECT_EQ(go->transform()->position().y, 4.0f);
    EXPECT_EQ(go->transform()->localScale().x, 2.0f);
    EXPECT_FALSE(Tweens::IsTweening(go->transform()));
}

}  // namespace

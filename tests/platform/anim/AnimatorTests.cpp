/*
 * Drives the Animator, the legacy Animation component and AnimationCurve through small controllers
 * written as JSON. A test parses a controller, puts it on a game object, changes parameters or
 * calls Play, runs frames and then reads state info, transforms, events or the log. Frames advance
 * time by a sixtieth of a second, so the frame counts in the tests are durations: 30 frames are
 * half a second. The helper behaviours at the top are registered by name, which lets controller
 * JSON and animation events reach them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

using namespace platform;

// Counts the animation events it receives by name.
class EventCounter : public Behaviour {
public:
    int pings = 0;
    void OnPing() { ++pings; }
};
// Registering the method under a string is what lets a clip's "function": "OnPing" find it.
VEMLAK_REGISTER_TYPE(EventCounter, "EventCounter", "tests.EventCounter") {
    type.Base<Behaviour>().Method("OnPing", &EventCounter::OnPing);
}

// Records the notices of the state it sits on.
class NoticeRecorder : public StateMachineBehaviour {
public:
    // One list shared by all recorders, so the order of notices between different states can be
    // seen. It outlives a single test, which is why the fixture clears it in SetUp.
    static std::vector<std::string>& log() {
        static std::vector<std::string> lines;
        return lines;
    }
    // Filled from the "fields" object of the behaviour's entry in the controller JSON, through the
    // field registered below.
    std::string _label;
    void OnStateEnter(Animator*, const AnimatorStateInfo&, int) override {
        log().push_back("enter " + _label);
    }
    void OnStateExit(Animator*, const AnimatorStateInfo&, int) override {
        log().push_back("exit " + _label);
    }
    // Counted instead of logged, so that the log holds only enter and exit and can be compared as
    // a whole.
    void OnStateUpdate(Animator*, const AnimatorStateInfo&, int) override { ++updates; }
    int updates = 0;
};
VEMLAK_REGISTER_TYPE(NoticeRecorder, "NoticeRecorder", "tests.NoticeRecorder") {
    type.Base<StateMachineBehaviour>().Field("_label", &NoticeRecorder::_label);
}

// Sets the bool "SHOW" in its Update on a chosen frame and notes, per frame, whether the
// animator's base layer was in a transition when its Update ran.
class Shower : public Behaviour {
public:
    // Has to be set before the first frame runs, because Update uses it without a check.
    Animator* animator = nullptr;
    int showAt = -1;
    int frame = 0;
    std::vector<bool> inTransition;
    void Update() override {
        ++frame;
        // Read before the bool is set, so each entry shows what earlier frames left behind and
        // never the effect of this frame's own SetBool.
        inTransition.push_back(animator->IsInTransition(0));
        if (frame == showAt) animator->SetBool("SHOW", true);
    }
};
VEMLAK_REGISTER_TYPE(Shower, "Shower", "tests.Shower") {
    type.Base<Behaviour>();
}

namespace {

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NoticeRecorder::log().clear();
    }
    // Parses a controller and, on failure, puts the parser's reason into the test output.
    AnimatorController* Controller(const std::string& json) {
        std::string error;
        AnimatorController* c = AnimatorController::Parse("Test", json, error);
        EXPECT_NE(c, nullptr) << error;
        return c;
    }
    // Adds a new animator on each call, also when given an object that already has one; without an
    // object it makes one named "Animated".
    Animator* MakeAnimator(AnimatorController* controller, GameObject* go = nullptr) {
        if (!go) go = GameObject::Create("Animated");
        auto* animator = go->AddComponent<Animator>();
        animator->runtimeAnimatorController(controller);
        return animator;
    }
};

// Two one-second states; "Go" moves A to B and B back to A.
const char* kPingPong = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}],
  "layers": [{"name": "Base Layer", "states": [
    {"name": "A", "clip": {"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]},
     "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}], "duration": 0}]},
    {"name": "B", "clip": {"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 5], [1, 5]]}]},
     "transitions": [{"to": "A", "conditions": [{"parameter": "Go"}], "duration": 0}]}
  ]}]
})";

// Both transitions of kPingPong wait for the same trigger. If the switch from A to B did not use
// it up, B would go back to A on a following frame, which the five extra frames would show.
TEST_F(AnimatorTest, ATriggerIsUsedUpByOneTransition) {
    Animator* a = MakeAnimator(Controller(kPingPong));
    Frames(2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.B"));
    // The new state's value is applied in the same frame as the switch: x is 5 in B and 0 in A.
    EXPECT_EQ(a->transform()->localPosition().x, 5.0f);
    Frames(5);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B")) << "the trigger was used up";
    // A trigger no transition uses stays set until one does or it is reset.
    a->SetTrigger(Animator::StringToHash("Go"));
    // Reset before any frame runs, so no transition gets to see the trigger.
    a->ResetTrigger("Go");
    Frames(2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
}

// Intro lasts one second and may leave at 0.5, which is frame 30. The fade of 0.25 s takes 15
// frames and ends at frame 45. Until then Intro remains the current state and Loop is the next
// one.
TEST_F(AnimatorTest, AnExitTimeTransitionCrossFadesAndReportsIt) {
    Animator* a = MakeAnimator(Controller(R"({
      "layers": [{"states": [
        {"name": "Intro", "clip": {"length": 1, "curves": [{"property": "localScale.y", "keys": [[0, 1], [1, 1]]}]},
         "transitions": [{"to": "Loop", "hasExitTime": true, "exitTime": 0.5, "duration": 0.25}]},
        {"name": "Loop", "clip": {"length": 1, "wrapMode": "Loop",
          "curves": [{"property": "localScale.y", "keys": [[0, 3], [1, 3]]}]}}
      ]}]})"));
    struct Step {
        int frames;
        bool inTransition;
        const char* current;
        float scaleY;  // the blend of the two states' values
    };
    // The frame counts add up: 29 is just before the exit time, 30 starts the fade, 37 is 7/15
    // through it, where the scale is 1 + 2 * 7/15 = 1.93, and 45 is its end. The tolerance of 0.15
    // covers the rounded expectations.
    const Step steps[] = {{29, false, "Intro", 1},
                          {1, true, "Intro", 1},
                          {7, true, "Intro", 2},
                          {8, false, "Loop", 3}};
    for (const Step& s : steps) {
        Frames(s.frames);
        const int t = Time::frameCount();
        EXPECT_EQ(a->IsInTransition(0), s.inTransition) << "frame " << t;
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(s.current)) << "frame " << t;
        EXPECT_NEAR(a->transform()->localScale().y, s.scaleY, 0.15f) << "frame " << t;
    }
    // Outside a transition the info for the next state is empty and its name hash is zero.
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).shortNameHash == 0) << "no next state";
}

// Fixes the order inside a frame: Update runs first and the animation step after it. A bool set in
// Update therefore starts its fade in the same frame, but an Update can see the fade only one
// frame later.
TEST_F(AnimatorTest, ABoolSetInUpdateStartsAFadeTheNextUpdateSees) {
    GameObject* go = GameObject::Create("Screen");
    auto* group = go->AddComponent<CanvasGroup>();
    Animator* a = MakeAnimator(Controller(R"({
      "parameters": [{"name": "SHOW", "type": "Bool"}],
      "layers": [{"states": [
        {"name": "Hidden", "clip": {"curves": [{"property": "CanvasGroup._alpha", "keys": [[0, 0]]}]},
         "transitions": [{"to": "Shown", "conditions": [{"parameter": "SHOW", "mode": "If"}], "duration": 0.5}]},
        {"name": "Shown", "clip": {"curves": [{"property": "CanvasGroup._alpha", "keys": [[0, 1]]}]},
         "transitions": [{"to": "Hidden", "conditions": [{"parameter": "SHOW", "mode": "IfNot"}], "duration": 0.5}]}
      ]}]})"),
                               go);
    auto* shower = go->AddComponent<Shower>();
    shower->animator = a;
    shower->showAt = 3;
    Frames(3);
    EXPECT_TRUE(a->IsInTransition(0)) << "the animation step started it";
    // In frame 3 the value is noted before SHOW is set, so all three entries are false although
    // the fade has begun by the end of that frame.
    EXPECT_EQ(shower->inTransition, (std::vector<bool>{false, false, false}));
    Frames(1);
    EXPECT_TRUE(shower->inTransition.back()) << "the next Update sees the fade";
    // The fade starts in frame 3 and this reaches frame 18, so 15 of its 30 frames have passed and
    // alpha is near 0.5.
    Frames(14);  // half of the 30-frame fade
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    EXPECT_GT(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.4f);
    // Now 35 frames have passed since the start, more than the 30 the fade needs.
    Frames(20);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(group->alpha(), 1.0f);
}

// A step takes the events after its start time up to and including its end time, over as many
// passes of the clip as it covers. With a 0.5 s loop and an event at 0.25 s, a step of 1.3 s
// crosses 0.25, 0.75 and 1.25, so it fires three times.
TEST_F(AnimatorTest, AnEventFiresOncePerPassAtItsTime) {
    GameObject* go = GameObject::Create("Model");
    auto* counter = go->AddComponent<EventCounter>();
    struct Case {
        const char* wrap;
        float step;
        int steps;
        int pings;
    };
    // A half-second clip with its event at 0.25 s.
    const Case cases[] = {
        {"Loop", 1.0f / 60.0f, 60, 2},  // two passes in a second of frames
        {"Loop", 1.3f, 1, 3},           // one step over 0.25, 0.75 and 1.25
        {"Loop", 0.25f, 1, 1},          // a step ending on the event takes it
        {"Once", 1.3f, 2, 1},           // a clip that does not loop passes it once
    };
    for (const Case& c : cases) {
        const std::string json = std::string(R"({"layers": [{"states": [{"name": "Idle", "clip": {
          "length": 0.5, "wrapMode": ")") +
                                 c.wrap +
                                 R"(", "events": [{"time": 0.25, "function": "OnPing"}]}}]}]})";
        Animator* a = MakeAnimator(Controller(json), go);
        // With the component disabled, only the Advance calls below move its time; Advance itself
        // still works.
        a->enabled(false);  // stepped by hand
        // All cases share one game object and one counter, so the count starts again for each
        // case.
        counter->pings = 0;
        for (int i = 0; i < c.steps; ++i) a->Advance(c.step);
        EXPECT_EQ(counter->pings, c.pings) << c.wrap << " by " << c.step;
        // Removed at once, since no frame runs in this test and the next case adds its own
        // animator to the same object.
        Object::DestroyImmediate(a);
    }
    // An event nothing takes is logged.
    Animator* a = MakeAnimator(Controller(R"({"layers": [{"states": [{"name": "Idle", "clip": {
        "length": 0.5, "events": [{"time": 0.1, "function": "Nobody"}]}}]}]})"),
                               go);
    // The step from 0 to 0.2 crosses the event at 0.1. EventCounter is on the object but has no
    // method registered as Nobody. The message names 'Idle', the state's name, because the inline
    // clip gives none of its own.
    a->Advance(0.2f);
    EXPECT_TRUE(log_.Contains("AnimationEvent 'Nobody' on animation 'Idle' has no receiver"));
}

// The fade lasts 0.1 s, or 6 frames. While it runs both states are active, so B is entered before
// A is left and the two notices are several frames apart.
TEST_F(AnimatorTest, StateBehavioursHearEnterUpdateAndExit) {
    Animator* a = MakeAnimator(Controller(R"({
      "parameters": [{"name": "Go", "type": "Trigger"}],
      "layers": [{"states": [
        {"name": "A", "behaviours": [{"type": "NoticeRecorder", "fields": {"_label": "A"}}],
         "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.1}]},
        {"name": "B", "behaviours": [{"type": "NoticeRecorder", "fields": {"_label": "B"}}]}
      ]}]})"));
    Frames(3);
    EXPECT_EQ(NoticeRecorder::log(), (std::vector<std::string>{"enter A"}));
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(NoticeRecorder::log(), (std::vector<std::string>{"enter A", "enter B"}))
        << "the destination is entered when the fade starts";
    Frames(6);
    EXPECT_EQ(NoticeRecorder::log(), (std::vector<std::string>{"enter A", "enter B", "exit A"}))
        << "the source is left when the fade ends";
    ASSERT_NE(a->GetBehaviour<NoticeRecorder>(), nullptr);
    EXPECT_GT(a->GetBehaviour<NoticeRecorder>()->updates, 3);
}

// Play moves the animator at the call, without waiting for a frame, so the state info can be read
// directly after it. The time argument is a fraction of the clip: 0.25 of a 2 s clip is 0.5 s in.
TEST_F(AnimatorTest, PlayingAStateByNameOrHashAtANormalisedTime) {
    Animator* a = MakeAnimator(Controller(R"({
      "parameters": [{"name": "Speed", "type": "Float", "default": 2}],
      "layers": [{"states": [
        {"name": "Idle"},
        {"name": "Run", "speedParameter": "Speed", "clip": {"length": 2, "wrapMode": "Loop",
          "curves": [{"property": "localPosition.z", "keys": [[0, 0], [2, 4]]}]}}
      ]}]})"));
    a->Play("Run", 0, 0.25f);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Run"));
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-6f);
    Frames(30);  // half a second at speed 2 of a 2 s clip: another half
    info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 0.75f, 1e-3f);
    // z rises from 0 to 4 over the clip, so three quarters of the way gives 3.
    EXPECT_NEAR(a->transform()->localPosition().z, 3.0f, 0.01f);
    // The animator's own speed acts on top of the state's speed parameter, so zero stops the state
    // although Speed is still 2.
    a->speed(0.0f);
    Frames(10);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-3f) << "stopped";
    a->Play(Animator::StringToHash("Idle"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->Play("Nope");
    EXPECT_TRUE(log_.Contains("Animator.Play: State could not be found"));
}

// Assigning another controller drops the current state, its time, its pending events and its
// parameters. The new default state and default values are in place at once, before any frame
// runs.
TEST_F(AnimatorTest, ASwappedControllerStartsAfresh) {
    Animator* a = MakeAnimator(Controller(R"({
      "parameters": [{"name": "SHOW", "type": "Bool"}],
      "layers": [{"states": [{"name": "Old", "clip": {"length": 1, "events": [{"time": 0.9, "function": "OnPing"}]}}]}]})"));
    auto* counter = a->gameObject()->AddComponent<EventCounter>();
    a->SetBool("SHOW", true);
    // Half a second into the one-second clip, still short of its event at 0.9.
    Frames(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f);
    a->runtimeAnimatorController(Controller(R"({
      "parameters": [{"name": "Level", "type": "Int", "default": 3}],
      "layers": [{"states": [{"name": "Fresh", "clip": {"length": 1}}]}]})"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Fresh"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(a->GetInteger("Level"), 3);
    // Reading a parameter the new controller does not have gives false and logs a message.
    EXPECT_FALSE(a->GetBool("SHOW"));
    EXPECT_TRUE(log_.Contains("Parameter 'SHOW' does not exist."));
    // These frames would have taken the old clip to its end and past the event at 0.9.
    Frames(30);
    EXPECT_EQ(counter->pings, 0) << "the old clip's event is gone with it";
    ASSERT_EQ(a->parameterCount(), 1);
    EXPECT_EQ(a->parameters()[0].type, AnimatorControllerParameterType::Int);
}

// A layer moves the value reached so far towards its own by its weight: 2 + (6 - 2) * 0.25 = 3. At
// weight 1 it replaces the value, giving 6. Curves with a single key hold one value at any time.
TEST_F(AnimatorTest, LayersBlendByWeight) {
    Animator* a = MakeAnimator(Controller(R"({
      "layers": [
        {"name": "Base", "states": [{"name": "S", "clip": {"curves": [{"property": "localPosition.x", "keys": [[0, 2]]}]}}]},
        {"name": "Over", "weight": 0.25, "states": [{"name": "T", "clip": {"curves": [{"property": "localPosition.x", "keys": [[0, 6]]}]}}]}
      ]})"));
    Frames(1);
    EXPECT_NEAR(a->transform()->localPosition().x, 3.0f, 1e-4f);
    a->SetLayerWeight(1, 1.0f);
    Frames(1);
    EXPECT_NEAR(a->transform()->localPosition().x, 6.0f, 1e-4f);
    EXPECT_EQ(a->GetLayerIndex("Over"), 1);
}

// Here the clip is given as a string, which names a resource by its path below resources, without
// the extension; elsewhere it is an inline object. The scene's _controller field names its
// controller in the same way. The curve's path "Arm" leads from the animator's object to its
// child.
TEST_F(AnimatorTest, ControllersComeFromContentFiles) {
    WriteContent("resources/Animations/Wave.anim", R"({"length": 1, "wrapMode": "Loop",
      "curves": [{"path": "Arm", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 90], [1, 0]]}]})");
    WriteContent("resources/Animators/Greeter.controller",
                 R"({"layers": [{"states": [{"name": "Wave", "clip": "Animations/Wave"}]}]})");
    WriteContent("scenes/Greet.json", R"({"objects": [{"id": 1, "name": "Greeter",
      "components": [{"id": 2, "type": "Animator", "fields": {"_controller": "Animators/Greeter"}}],
      "children": [{"id": 3, "name": "Arm"}]}]})");
    WriteContent("scenes/build.json", R"({"scenes": ["Greet"]})");
    ASSERT_TRUE(SceneManager::LoadScene("Greet"));
    // Half a second, exactly the time of the key at 90 degrees.
    Frames(30);
    GameObject* arm = GameObject::Find("Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_NEAR(arm->transform()->localEulerAngles().z, 90.0f, 0.5f);
}

// Each row breaks one rule, and Parse has to return null and explain which. Only a part of the
// message is compared, so its other wording may change.
TEST_F(AnimatorTest, BadControllersAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"layers": []})", "at least one layer"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]}]})",
         "unknown state 'B'"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]}]}]})",
         "unknown parameter 'X'"},
        {R"({"parameters": [{"name": "F", "type": "Float"}], "layers": [{"states": [{"name": "A",
           "transitions": [{"to": "A", "conditions": [{"parameter": "F", "mode": "If"}]}]}]}]})",
         "mode does not fit parameter 'F'"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
         "needs a condition or an exit time"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Missing/Clip"}]}]})",
         "no clip 'Missing/Clip'"},
        {R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "Transform"}]}]}]})",
         "no state behaviour type"},
        {"not json", "not a JSON object"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so a reason left by an earlier row cannot satisfy the
        // check.
        std::string error;
        EXPECT_EQ(AnimatorController::Parse("Bad", c.json, error), nullptr) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The legacy component plays clips directly, by the name they were added under, without a
// controller. A clip that does not loop stops by itself and leaves its last value in place; a
// looping clip runs until Stop.
TEST_F(AnimatorTest, LegacyClipsPlayByNameStopAndReport) {
    AnimationClip* open = AnimationClip::Create("Open");
    open->SetCurve("", "localScale.x", AnimationCurve::Linear(0, 1, 0.5f, 2));
    AnimationClip* spin = AnimationClip::Create("Spin");
    spin->SetCurve("", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 360));
    spin->wrapMode(WrapMode::Loop);
    GameObject* go = GameObject::Create("Door");
    auto* animation = go->AddComponent<Animation>();
    // Turned off before the first frame, so that the three frames below show that nothing starts
    // without Play.
    animation->playAutomatically(false);
    animation->AddClip(open, "Open");
    animation->AddClip(spin, "Spin");
    Frames(3);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->Play("Open"));
    EXPECT_TRUE(animation->IsPlaying("Open"));
    // A quarter of a second into a clip of half a second, so the scale is halfway from 1 to 2.
    Frames(15);
    EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 0.01f);
    Frames(20);
    EXPECT_FALSE(animation->IsPlaying("Open")) << "a clip that does not loop stops at its end";
    EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_TRUE(animation->Play("Spin"));
    // One and a half seconds, past the end of the one-second clip.
    Frames(90);
    EXPECT_TRUE(animation->IsPlaying("Spin")) << "a looping clip goes on";
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    // Asking for an unknown name returns false and logs a message.
    EXPECT_FALSE(animation->Play("Close"));
    EXPECT_TRUE(log_.Contains("The animation state Close could not be played"));
}

TEST(AnimationCurveTest, KeysWithTangentsEvaluateAsHermiteSegmentsWithWrapModes) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    AnimationCurve eased = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // An infinite tangent on leaving a key makes a step: the value stays 1 until the next key's
    // time and is 5 from that moment on.
    AnimationCurve steps({Keyframe{0, 1, 0, INFINITY}, Keyframe{1, 5, 0, 0}});
    struct Case {
        const AnimationCurve* curve;
        WrapMode post;
        float time, expected;
    };
    // The linear curve rises by 2 per second for 2 s. At time 3 Loop wraps to 1 and PingPong
    // mirrors to 4 - 3 = 1, so both give 2; at 3.5 PingPong mirrors to 0.5 and gives 1. The eased
    // curve has flat ends and follows 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    const Case cases[] = {
        {&linear, WrapMode::ClampForever, 1.0f, 2.0f},
        {&linear, WrapMode::ClampForever, 3.0f, 4.0f},
        {&linear, WrapMode::Loop, 3.0f, 2.0f},
        {&linear, WrapMode::PingPong, 3.0f, 2.0f},
        {&linear, WrapMode::PingPong, 3.5f, 1.0f},
        {&eased, WrapMode::ClampForever, 0.5f, 0.5f},
        {&eased, WrapMode::ClampForever, 0.25f, 0.15625f},
        {&steps, WrapMode::ClampForever, 0.9f, 1.0f},
        {&steps, WrapMode::ClampForever, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        // A copy, because rows share the same curve but set different wrap modes.
        AnimationCurve curve = *c.curve;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << "at " << c.time;
    }
    // A curve without keys evaluates to zero.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    // Keys of two numbers get straight tangents to their neighbours.
    AnimationCurve fromNumbers;
    ASSERT_TRUE(AnimationCurve::FromNumbers({{0, 0}, {1, 2}, {2, 0, 0, 0}}, fromNumbers));
    EXPECT_NEAR(fromNumbers.Evaluate(0.5f), 1.0f, 1e-5f);
    // A key needs at least a time and a value, so one number alone is refused.
    EXPECT_FALSE(AnimationCurve::FromNumbers({{0}}, fromNumbers));
}

}  // namespace

namespace {

// During the fade from A to B, "Cut" could take A to C or B to D. Source lets A's transitions cut
// in, Destination lets B's, and None lets neither. Whichever transition takes the trigger uses it
// up, and C and D have no way out, so the final state shows which one it was.
TEST_F(AnimatorTest, AFadeIsCutShortOnlyByTheTransitionsItsInterruptionAllows) {
    struct Case {
        const char* interruption;
        const char* fadingTo;  // right after "Cut" is set during the fade to B
        const char* after;     // once every fade has ended
    };
    // Without interruption "Cut" waits, still set, and takes B on to D after the fade.
    for (Case c :
         {Case{"None", "B", "D"}, Case{"Source", "C", "C"}, Case{"Destination", "D", "D"}}) {
        const std::string json = std::string(R"({
          "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Cut", "type": "Trigger"}],
          "layers": [{"states": [
            {"name": "A", "transitions": [
              {"to": "B", "conditions": [{"parameter": "Go"}], "duration": 0.5, "interruption": ")") +
                                 c.interruption + R"("},
              {"to": "C", "conditions": [{"parameter": "Cut"}], "duration": 0.1}]},
            {"name": "B", "transitions": [{"to": "D", "conditions": [{"parameter": "Cut"}], "duration": 0.1}]},
            {"name": "C"}, {"name": "D"}]}]})";
        Animator* a = MakeAnimator(Controller(json));
        Frames(1);
        a->SetTrigger("Go");
        // The fade lasts 30 frames, so it is still far from its end when "Cut" is set.
        Frames(5);
        ASSERT_TRUE(a->IsInTransition(0)) << c.interruption;
        a->SetTrigger("Cut");
        Frames(1);
        EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName(c.fadingTo)) << c.interruption;
        // Enough for the longest case, None: the rest of the 30-frame fade and then 6 frames from
        // B to D.
        Frames(60);
        EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName(c.after))
            << c.interruption << ": " << a->GetCurrentAnimatorStateInfo(0).shortNameHash;
        Object::Destroy(a->gameObject());
        Frames(1);
    }
}

// Covers a fade started by a call, where no transition between the states is defined, and the
// Animation component's automatic start, which the earlier legacy test turns off.
TEST_F(AnimatorTest, CrossFadesByCallAndLegacyClipsThatPlayByThemselves) {
    Animator* a = MakeAnimator(Controller(R"({"layers": [{"states": [
        {"name": "Idle", "clip": {"length": 1, "curves": [{"property": "localPosition.y", "keys": [[0, 0]]}]}},
        {"name": "Up", "clip": {"length": 1, "curves": [{"property": "localPosition.y", "keys": [[0, 2]]}]}}]}]})"));
    Frames(1);
    a->CrossFadeInFixedTime("Up", 0.5f);
    // The fade exists as soon as the call returns, before any frame runs.
    EXPECT_TRUE(a->IsInTransition(0));
    // Half of the 0.5 s fade, so y is about halfway between 0 and 2.
    Frames(15);
    EXPECT_NEAR(a->transform()->localPosition().y, 1.0f, 0.08f);
    Frames(20);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Up"));
    EXPECT_NEAR(a->transform()->localPosition().y, 2.0f, 1e-4f);

    AnimationClip* bob = AnimationClip::Create("Bob");
    bob->SetCurve("", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    auto* go = GameObject::Create("Bobber");
    auto* animation = go->AddComponent<Animation>();
    // Playing this clip needs no AddClip or Play call, and it is then known by its own name,
    // "Bob".
    animation->clip(bob);
    Frames(2);
    EXPECT_TRUE(animation->IsPlaying("Bob")) << "the default clip plays by itself";
    EXPECT_GT(go->transform()->localPosition().x, 0.0f);
}

}  // namespace

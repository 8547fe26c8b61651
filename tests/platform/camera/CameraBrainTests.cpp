// The brain: which virtual camera is live, blends and their events, and what reaches the
// real camera.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

using Style = CameraBlendDefinition::Style;

// Records the brain's events as text in the order they are raised, so a test can compare a whole
// sequence with one string.
class CameraBrainTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EngineOptions options;
        // A quarter second is exact in binary, so elapsed times add up without rounding and a
        // one-second blend takes four frames.
        options.frameSeconds = 0.25f;
        StartEngine(options);
        auto* go = GameObject::Create("Main Camera");
        go->tag("MainCamera");
        camera_ = go->AddComponent<Camera>();
        brain_ = go->AddComponent<CameraBrain>();
        // Cutting is the starting point here; tests about blends set their own style and time.
        brain_->_defaultBlendStyle = Style::Cut;
        // The handlers write to the fixture's events_, so the text of TakeEvents shows both which
        // events came and in what order.
        brain_->cameraActivated.Add([this](VirtualCamera* in, VirtualCamera* out) {
            events_.push_back("on " + Name(in) + " from " + Name(out));
        });
        brain_->cameraCut.Add([this](CameraBrain*) { events_.push_back("cut"); });
        brain_->blendFinished.Add(
            [this](VirtualCamera* to) { events_.push_back("blended to " + Name(to)); });
    }

    static std::string Name(const VirtualCamera* c) { return c ? c->name() : "none"; }

    // A camera with no body: its pose is its own transform's.
    VirtualCamera* MakeCamera(const char* name, int priority, Vector3 position = {}) {
        auto* go = GameObject::Create(name);
        go->transform()->position(position);
        auto* vcam = go->AddComponent<VirtualCamera>();
        vcam->priority(priority);
        return vcam;
    }

    // Joins the events with "; " and forgets them, so each call covers just what happened since
    // the one before. No events give an empty string.
    std::string TakeEvents() {
        std::string out;
        for (const auto& e : events_) out += (out.empty() ? "" : "; ") + e;
        events_.clear();
        return out;
    }

    Camera* camera_ = nullptr;
    CameraBrain* brain_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(CameraBrainTest, TheHighestPriorityIsLiveAndTheLastActivatedWinsATie) {
    // Both have priority 10, so the first step is decided by the order of activation, and B came
    // last.
    VirtualCamera* a = MakeCamera("A", 10, {1, 0, 0});
    VirtualCamera* b = MakeCamera("B", 10, {2, 0, 0});
    struct Step {
        std::function<void()> change;
        const char* live;
        const char* events;
    };
    // The steps build on each other: each starts from the priorities and active states the ones
    // before it left.
    const Step steps[] = {
        {[] {}, "B", "on B from none; cut"},
        {[] {}, "B", ""},
        {[&] { a->Prioritize(); }, "A", "on A from B; cut"},
        {[&] { b->priority(11); }, "B", "on B from A; cut"},
        {[&] { b->gameObject()->SetActive(false); }, "A", "on A from B; cut"},
        // Enabled again, it is the latest of its priority, which is back to A's.
        {[&] {
             b->priority(10);
             b->gameObject()->SetActive(true);
         },
         "B", "on B from A; cut"},
        // Destroyed at the end of the frame: none is live until the next step.
        {[&] { Object::Destroy(b->gameObject()); }, "none", ""},
        {[] {}, "A", "on A from none; cut"},
    };
    for (const Step& s : steps) {
        s.change();
        Frames(1);
        EXPECT_EQ(Name(brain_->activeVirtualCamera()), s.live);
        // An empty string is a real expectation: a frame that does not change the live camera must
        // raise nothing.
        EXPECT_EQ(TakeEvents(), s.events) << s.live;
    }
    // By the last step B is gone, so the real camera has A's position.
    EXPECT_EQ(camera_->transform()->position(), Vector3(1, 0, 0));
    EXPECT_TRUE(CameraBrain::IsLive(a));
}

TEST_F(CameraBrainTest, ABlendMovesTheCameraByItsCurveAndEndsWithAnEvent) {
    struct Case {
        Style style;
        // The first value is taken on the frame of the switch, when no blend time has passed, so
        // value i belongs to i * 0.25 s.
        std::vector<float> xs;  // the camera's x from the switch on, every 0.25 s
    };
    const Case cases[] = {
        {Style::Linear, {0, 2.5f, 5, 7.5f, 10, 10}},
        // Smooth step: 3t^2 - 2t^3.
        {Style::EaseInOut, {0, 1.5625f, 5, 8.4375f, 10, 10}},
        {Style::Cut, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        VirtualCamera* from = MakeCamera("From", 10, {0, 0, 0});
        Frames(1);
        // Drops the events of From going live, which are not part of the case.
        TakeEvents();
        brain_->_defaultBlendStyle = c.style;
        brain_->_defaultBlendTime = 1.0f;
        VirtualCamera* to = MakeCamera("To", 20, {10, 0, 0});
        std::vector<float> xs;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            Frames(1);
            xs.push_back(camera_->transform()->position().x);
            // Checked on the second frame, where 0.25 s have passed: linear gives x = 2.5, the
            // smooth step 10 * (0.1875 - 0.03125) = 1.5625. The outgoing camera still counts as
            // live while it is being blended out.
            if (i == 1 && c.style != Style::Cut) {
                EXPECT_TRUE(brain_->isBlending());
                EXPECT_EQ(brain_->activeBlend()->from.get(), from);
                EXPECT_FLOAT_EQ(brain_->activeBlend()->elapsed, 0.25f);
                EXPECT_TRUE(CameraBrain::IsLive(from));
            }
        }
        // The blend is done at the fifth value; the sixth shows that the camera then stays put.
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-4f) << i;
        EXPECT_FALSE(brain_->isBlending());
        EXPECT_EQ(brain_->activeVirtualCamera(), to);
        // A switch ends in either a cut or a finished blend, and the event strings would show it
        // if both were raised.
        EXPECT_EQ(TakeEvents(), c.style == Style::Cut ? "on To from From; cut"
                                                      : "on To from From; blended to To");
        // Without this the old To, at priority 20, would stay live over the next case's From. The
        // frame lets the brain notice that no camera is left.
        Object::DestroyImmediate(from->gameObject());
        Object::DestroyImmediate(to->gameObject());
        Frames(1);
    }
}

TEST_F(CameraBrainTest, ABlendCutShortStartsFromWhereTheOldOneHadGot) {
    brain_->_defaultBlendStyle = Style::Linear;
    brain_->_defaultBlendTime = 1.0f;
    MakeCamera("A", 10, {0, 0, 0});
    Frames(1);
    MakeCamera("B", 20, {8, 0, 0});
    // Blend time is 0, 0.25 and then 0.5 s, and half of 8 is 4.
    Frames(3);  // the switch, then half way: x = 4
    EXPECT_NEAR(camera_->transform()->position().x, 4.0f, 1e-4f);
    MakeCamera("C", 30, {0, 4, 0});
    Frames(1);
    // The new blend starts from a pose between A and B, which belongs to no camera, so there is no
    // from camera to name.
    EXPECT_EQ(brain_->activeBlend()->from.get(), nullptr);
    EXPECT_NEAR(camera_->transform()->position().x, 4.0f, 1e-4f);
    // Half way from (4, 0) to (0, 4) is (2, 2). Had the old blend gone on underneath, it would
    // have reached x = 8 by now and the result would be 4.
    Frames(2);
    EXPECT_NEAR(camera_->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(camera_->transform()->position().y, 2.0f, 1e-4f);
}

TEST_F(CameraBrainTest, CustomBlendsArePickedByPairThenByEitherSideThenTheDefault) {
    // Builds one entry of the custom list; "*" as a name matches any camera on that side.
    auto blend = [](const char* from, const char* to, Style style, float time) {
        auto b = std::make_shared<CameraCustomBlend>();
        b->from = from;
        b->to = to;
        b->style = style;
        b->time = time;
        return b;
    };
    brain_->_defaultBlendStyle = Style::EaseInOut;
    brain_->_defaultBlendTime = 2.0f;
    // The pair Intro to Map stands last, after the wildcard that also fits it, so the choice
    // cannot simply be the first match in the list.
    brain_->_customBlends = {
        blend("*", "Map", Style::Linear, 0.5f), blend("Map", "Third", Style::Cut, 0.0f),
        blend("Third", "*", Style::Linear, 3.0f), blend("Intro", "Map", Style::EaseInOut, 0.75f)};
    // The names are what the entries are matched by; priority plays no part, as no frame is run.
    VirtualCamera* map = MakeCamera("Map", 1);
    VirtualCamera* third = MakeCamera("Third", 1);
    VirtualCamera* intro = MakeCamera("Intro", 1);
    VirtualCamera* other = MakeCamera("Other", 1);
    struct Case {
        VirtualCamera* from;
        VirtualCamera* to;
        Style style;
        float time;
    };
    const Case cases[] = {
        {map, third, Style::Cut, 0.0f},          // the pair
        {intro, map, Style::EaseInOut, 0.75f},   // the pair before "any to Map"
        {other, map, Style::Linear, 0.5f},       // any camera to Map
        {third, map, Style::Linear, 0.5f},       // "any to Map" before "Third to any"
        {third, other, Style::Linear, 3.0f},     // Third to any camera
        {other, intro, Style::EaseInOut, 2.0f},  // the default
    };
    for (const Case& c : cases) {
        // Asks for the blend directly instead of switching cameras, so each pair is independent of
        // which camera is live.
        CameraBlendDefinition d = brain_->BlendBetween(c.from, c.to);
        EXPECT_EQ(d.style, c.style) << c.from->name() << " > " << c.to->name();
        EXPECT_EQ(d.time, c.time) << c.from->name() << " > " << c.to->name();
    }
}

TEST_F(CameraBrainTest, TheLensReachesTheCameraAndNoCameraLeavesItAlone) {
    VirtualCamera* v = MakeCamera("Wide", 10, {0, 3, 0});
    // The values are field of view, near plane, far plane and orthographic size, in the order
    // checked below.
    v->lens({75, 0.5f, 400, 7});
    Frames(1);
    EXPECT_EQ(camera_->fieldOfView(), 75);
    EXPECT_EQ(camera_->nearClipPlane(), 0.5f);
    EXPECT_EQ(camera_->farClipPlane(), 400);
    EXPECT_EQ(camera_->orthographicSize(), 7);
    Object::DestroyImmediate(v->gameObject());
    // Moved by hand with no virtual camera left; a brain that still wrote the last pose would undo
    // this on the next frame.
    camera_->transform()->position({5, 5, 5});
    Frames(1);
    EXPECT_EQ(brain_->activeVirtualCamera(), nullptr);
    EXPECT_EQ(camera_->transform()->position(), Vector3(5, 5, 5));
}

}  // namespace

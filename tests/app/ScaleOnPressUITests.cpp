/*
 * Plays scripted touches on a UI target and follows its x scale frame by frame through the bounce
 * a click starts. The fixture's click helper returns the samples with the click frame first, so an
 * index in the tests is a 0.05 s step. One test calls the click handler directly to overlap two
 * bounces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/ScaleOnPressUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

using namespace platform;

namespace {

// Frames of 0.05 s; a 100 x 100 target at the centre of the screen (270, 480).
class ScaleOnPressUITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EngineOptions options;
        options.frameSeconds = 0.05f;
        StartEngine(options);
        uitest::MakeEventSystem();
        canvas_ = uitest::MakeCanvas();
    }

    ScaleOnPressUI* MakeTarget(bool withButton, bool interactable = true) {
        Image* image = uitest::MakeImage(canvas_, "Target", Vector2::zero(), Vector2(100, 100));
        if (withButton) image->gameObject()->AddComponent<Button>()->interactable(interactable);
        return image->gameObject()->AddComponent<ScaleOnPressUI>();
    }

    // Clicks at the centre and returns the x scale at each frame from the click on.
    std::vector<float> ClickAndWatch(Transform* t, int frames) {
        // The press plays in the frame stepped just below; the release, which makes the click,
        // plays in the first watched frame.
        uitest::Script("1 touch down 0 270 480\n2 touch up 0 270 480");
        Frames(1);
        std::vector<float> scales;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            scales.push_back(t->localScale().x);
        }
        return scales;
    }

    Canvas* canvas_ = nullptr;
};

TEST_F(ScaleOnPressUITest, AClickBouncesDownToItsScaleAndBack) {
    ScaleOnPressUI* target = MakeTarget(true);
    // The bounce is relative to this scale: 0.9 of 2 is the 1.8 expected below.
    target->transform()->localScale(Vector3(2, 2, 2));
    Frames(1);
    const std::vector<float> scales = ClickAndWatch(target->transform(), 6);
    // The click frame steps the new tween by 0.05 s: 0.1 s is the second frame, 0.2 s the
    // fourth.
    EXPECT_LT(scales[0], 2.0f);
    EXPECT_GT(scales[0], 1.8f);
    EXPECT_NEAR(scales[1], 1.8f, 1e-4f);
    EXPECT_LT(scales[2], 2.0f);
    EXPECT_GT(scales[2], 1.8f);
    EXPECT_NEAR(scales[3], 2.0f, 1e-4f);
    EXPECT_NEAR(scales[5], 2.0f, 1e-4f);
    EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 1.8f, 1e-4f);
}

TEST_F(ScaleOnPressUITest, ANonInteractableButtonDoesNotBounceAndNoButtonAlwaysDoes) {
    ScaleOnPressUI* locked = MakeTarget(true, false);
    Frames(1);
    for (float s : ClickAndWatch(locked->transform(), 6)) EXPECT_EQ(s, 1.0f);
    // Both targets lie at the same point, so the first must be gone before the second is clicked.
    Object::DestroyImmediate(locked->gameObject());

    ScaleOnPressUI* bare = MakeTarget(false);
    Frames(1);
    const std::vector<float> scales = ClickAndWatch(bare->transform(), 6);
    EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 0.9f, 1e-4f);
    EXPECT_NEAR(scales.back(), 1.0f, 1e-4f);
}

TEST_F(ScaleOnPressUITest, QuickClicksEachBounceAndAllEndAtTheBaseScale) {
    ScaleOnPressUI* target = MakeTarget(false);
    Frames(1);
    PointerEventData click;
    target->OnPointerClick(click);
    Frames(1);
    // The second click lands in mid-bounce, with the scale below 1. A tween that took the present
    // scale as its base would end short of 1; 10 frames (0.5 s) give both 0.2 s bounces time to
    // end.
    target->OnPointerClick(click);
    Frames(10);
    EXPECT_NEAR(target->transform()->localScale().x, 1.0f, 1e-4f);
}

}  // namespace

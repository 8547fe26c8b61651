/*
 * Loads a menu screen from scene JSON and plays it with scripted touches, to show that components,
 * fields and references in a scene file end up as a working UI. A touch travels through the event
 * system to a button, whose wired calls find their target's method by its registered name. The
 * second test builds its button in code and covers a name that the target does not have.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

using namespace platform;

// A screen script whose method a button calls by name.
class MenuScreen : public Behaviour {
public:
    int plays = 0;
    void OnPlayPressed() { ++plays; }
};
// The scene below names this type and method as strings, so "MenuScreen" and "OnPlayPressed" here
// must match the JSON.
VEMLAK_REGISTER_TYPE(MenuScreen, "MenuScreen", "tests.MenuScreen") {
    type.Base<Behaviour>().Method("OnPlayPressed", &MenuScreen::OnPlayPressed);
}

namespace {

class UiSceneFileTest : public EngineTest {};

TEST_F(UiSceneFileTest, AScreenFromAScenePlaysItsWiredButton) {
    // The button's ref 15 is the id of the MenuScreen component on the parent object. The joystick
    // is anchored to the upper half of the screen, which keeps it clear of the button near the
    // bottom.
    WriteContent("scenes/Menu.json", R"({"objects": [
      {"id": 1, "name": "EventSystem", "components": [{"id": 2, "type": "EventSystem"}]},
      {"id": 10, "name": "Screen", "layer": 5, "components": [
         {"id": 11, "type": "RectTransform"},
         {"id": 12, "type": "Canvas", "fields": {"_sortingOrder": 3}},
         {"id": 13, "type": "CanvasScaler", "fields": {"_uiScaleMode": 1, "_referenceResolution": [1080, 1920], "_matchWidthOrHeight": 0.5}},
         {"id": 14, "type": "GraphicRaycaster"},
         {"id": 15, "type": "MenuScreen"}],
       "children": [
         {"id": 20, "name": "Play", "layer": 5, "components": [
            {"id": 21, "type": "RectTransform", "fields": {"_anchorMin": [0.5, 0], "_anchorMax": [0.5, 0],
               "_pivot": [0.5, 0], "_anchoredPosition": [0, 100], "_sizeDelta": [400, 160]}},
            {"id": 22, "type": "Image", "fields": {"_color": [0.2, 0.8, 0.2, 1]}},
            {"id": 23, "type": "Button", "fields": {"_onClick": [[{"ref": 15}, "OnPlayPressed"]]}}],
          "children": [{"id": 30, "name": "Label", "layer": 5, "components": [
            {"id": 31, "type": "RectTransform", "fields": {"_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
            {"id": 32, "type": "Text", "fields": {"_text": "PLAY", "_fontSize": 64, "_alignment": 4, "_raycastTarget": false}}]}]},
         {"id": 40, "name": "Joystick", "layer": 5, "components": [
            {"id": 41, "type": "RectTransform", "fields": {"_anchorMin": [0, 0.5], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}},
            {"id": 42, "type": "Joystick", "fields": {"_radius": 100}}]}
       ]}
    ]})");
    WriteContent("scenes/build.json", R"({"scenes": ["Menu"]})");
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    Frames(1);
    auto* screen = GameObject::Find("Screen")->GetComponent<MenuScreen>();
    auto* play = GameObject::Find("Play")->GetComponent<RectTransform>();
    // 540 x 960 against 1080 x 1920: scale 0.5, so the button's 160 units are 80 pixels,
    // 50 pixels up from the bottom.
    const auto corners = play->GetWorldCorners();
    // Corner 0 is at the bottom and corner 1 at the top: 100 * 0.5 = 50 and (100 + 160) * 0.5 =
    // 130.
    EXPECT_NEAR(corners[0].y, 50.0f, 0.01f);
    EXPECT_NEAR(corners[1].y, 130.0f, 0.01f);
    EXPECT_NE(Joystick::Find("Joystick"), nullptr);
    // The touch lands in the middle of the button: x = 270 is half of 540, and y = 90 lies midway
    // between 50 and 130. Press and release together must count as one click.
    uitest::Script("1 touch down 0 270 90\n2 touch up 0 270 90\n");
    Frames(3);
    EXPECT_EQ(screen->plays, 1);
    EXPECT_EQ(GameObject::Find("Label")->GetComponent<Text>()->layout().shownText, "PLAY");
    // Loading and clicking must also stay silent, so a problem that is only logged fails the test
    // too.
    EXPECT_TRUE(log_.WarningsAndErrors().empty());
}

TEST_F(UiSceneFileTest, AWiredCallToAMissingMethodIsLogged) {
    Canvas* canvas = uitest::MakeCanvas();
    uitest::MakeEventSystem();
    auto b = uitest::MakeButton(canvas, "Button", {0, 0}, {100, 100});
    // The target exists and only the method name is unknown, so it is the lookup by name that
    // fails.
    b.button->_onClick.push_back({Ref<Object>(canvas), "Nothing"});
    // The button is centred on the canvas, so the touch goes to the middle of the 540 x 960
    // screen.
    uitest::Script("1 touch down 0 270 480\n2 touch up 0 270 480\n");
    Frames(3);
    // The click is still counted: a wired call that finds no method does not stop the button's
    // other listener.
    EXPECT_EQ(*b.clicks, 1);
    EXPECT_TRUE(log_.Contains("has no method 'Nothing'"));
}

}  // namespace

/*
 * Builds small UI trees in code and feeds them scripted input, so that a test can press what it
 * has just made. The rectangle, image and button makers call one another in a chain, so a finished
 * button has its rectangle, image and click handling on one game object. They attach to a
 * component passed in, which means the canvas or another parent has to exist first. Script counts
 * from the current frame, so call it just before running the frames it describes.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Small UIs built in code: canvases, rectangles, images, buttons and scripted pointers.
namespace uitest {

using platform::Vector2;

inline platform::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* go = platform::GameObject::Create(name);
    go->layer(5);
    auto* canvas = go->AddComponent<platform::Canvas>();
    canvas->sortingOrder(sortingOrder);
    go->AddComponent<platform::GraphicRaycaster>();
    return canvas;
}

// A child rectangle: anchors, pivot, anchored position and size delta.
inline platform::RectTransform* MakeRect(platform::Component* parent, const std::string& name,
                                         Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                                         Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    auto* go = platform::GameObject::Create(name);
    go->layer(5);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = platform::RectTransform::Ensure(go);
    rt->anchorMin(anchorMin);
    rt->anchorMax(anchorMax);
    rt->pivot(pivot);
    rt->sizeDelta(size);
    rt->anchoredPosition(position);
    return rt;
}

// A rectangle of `size` whose centre is `centre` from the parent's centre.
inline platform::RectTransform* MakeCentred(platform::Component* parent, const std::string& name,
                                            Vector2 centre, Vector2 size) {
    // Both anchors share one point, so the parent's size adds nothing and the size delta is the
    // whole size; the default pivot of 0.5 makes the anchored position the centre.
    return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
}

inline platform::Image* MakeImage(platform::Component* parent, const std::string& name,
                                  Vector2 centre, Vector2 size,
                                  platform::Color color = platform::Color::white()) {
    auto* rt = MakeCentred(parent, name, centre, size);
    auto* image = rt->gameObject()->AddComponent<platform::Image>();
    image->color(color);
    return image;
}

// A button counting its clicks.
struct CountedButton {
    platform::Button* button = nullptr;
    // Shared with the click listener, so copies of this struct all read the same count.
    std::shared_ptr<int> clicks = std::make_shared<int>(0);
};

inline CountedButton MakeButton(platform::Component* parent, const std::string& name,
                                Vector2 centre, Vector2 size) {
    CountedButton b;
    platform::Image* image = MakeImage(parent, name, centre, size);
    b.button = image->gameObject()->AddComponent<platform::Button>();
    // The listener holds its own copy of the pointer, because the local b is gone after the return
    // while the button can still be clicked.
    auto clicks = b.clicks;
    b.button->onClick().Add([clicks] { ++*clicks; });
    return b;
}

inline platform::EventSystem* MakeEventSystem() {
    return platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
}

// Input script lines with frames counted from the next frame (1 = the next frame).
inline void Script(const std::string& lines) {
    std::string shifted, error;
    const int base = platform::Time::frameCount();
    std::size_t start = 0;
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        // A last line without a newline runs to the end of the text, and start then passes the
        // size and ends the loop.
        if (end == std::string::npos) end = lines.size();
        const std::string line = lines.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        // With 10 frames counted, "1 quit" becomes "11 quit". Each line must open with a number
        // followed by a space: otherwise stoi or substr throws.
        shifted +=
            std::to_string(base + std::stoi(line.substr(0, space))) + line.substr(space) + "\n";
    }
    auto script = platform::InputScript::Parse(shifted, error);
    // On a parse error this returns from Script only; the calling test carries on without the new
    // script.
    ASSERT_TRUE(script) << error;
    platform::Input::SetScript(script);
}

}  // namespace uitest

#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devtools/ZarvikDebugMenu.h"
#include "devtools/ZarvikDebugMenuButton.h"
#include "devtools/ZarvikDebugMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

// A headless engine of a chosen screen size holding the debug menu's manager.
class DebugMenuTest : public EngineTest {
protected:
    ZarvikDebugMenuManager* MakeManager(int width = 540, int height = 960) {
        platform::EngineOptions options;
        options.screenWidth = width;
        options.screenHeight = height;
        StartEngine(options);
        manager_ =
            platform::GameObject::Create("DebugMenu")->AddComponent<ZarvikDebugMenuManager>();
        manager_->Initialise();
        return manager_;
    }

    std::shared_ptr<ZarvikDebugMenu> Top() const { return manager_->navigationStack().back(); }

    // Where the top page's button `index` shows, in screen pixels from the bottom left.
    platform::Vector2 ButtonCentre(int index) const {
        const auto page = Top();
        platform::Rect area = manager_->_menuButtonArea();
        platform::Rect r = manager_->GetButtonPosition(index, page.get());
        float x = area.x() + r.x() - page->buttonRect().x() + r.width() / 2;
        float y = area.y() + r.y() - page->buttonRect().y() + r.height() / 2;
        return {x, static_cast<float>(platform::Screen::height()) - y};
    }

    // Clicks the top page's button and lets the click land.
    void Click(int index) {
        platform::Vector2 at = ButtonCentre(index);
        uitest::Script(fmt::format("1 mouse move {} {}\n2 mouse click 0\n", at.x, at.y));
        Frames(4);
    }

    ZarvikDebugMenuManager* manager_ = nullptr;
};

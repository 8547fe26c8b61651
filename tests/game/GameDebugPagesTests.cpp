// The game's developer pages: one of each however many managers were made, and what their
// buttons do.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/ZarvikDebugMenu.h"
#include "devtools/ZarvikDebugMenuButton.h"
#include "devtools/ZarvikDebugMenuManager.h"
#include "game/CurrencyManager.h"
#include "game/ResourceManager.h"
#include "platform/ui/Joystick.h"
#include "tests/game/GameWorldFixture.h"

namespace {

// Presses the developer pages' buttons and reads the effect back from the managers and the save
// data. SetUp adds a live ResourceManager and CurrencyManager; a test then calls MakeManager and
// steps two frames before it reads the pages. Pages and buttons are looked up by name through the
// static root-menu list, so they are found afresh for a press and the tests hold no button across
// a state change.
class GameDebugPagesTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        MakeRig();
        auto* managers = platform::GameObject::Create("Managers");
        // The object stays inactive while its components are added, so both managers are in place
        // before either one starts.
        managers->SetActive(false);
        managers->AddComponent<ResourceManager>();
        managers->AddComponent<CurrencyManager>();
        managers->SetActive(true);
    }

    static std::vector<std::string> PageNames() {
        std::vector<std::string> names;
        for (const auto& page : ZarvikDebugMenuManager::_rootMenus())
            names.push_back(page->debugMenuName());
        return names;
    }

    // The page's button of that caption (the back button comes first).
    static std::shared_ptr<ZarvikDebugMenuButton> Button(const std::string& page,
                                                         const std::string& caption) {
        for (const auto& p : ZarvikDebugMenuManager::_rootMenus()) {
            if (p->debugMenuName() != page) continue;
            for (const auto& b : p->buttons()) {
                // A caption can depend on state: the joystick button reads "Hide Joystick" and,
                // after a press, "Show Joystick". Without the refresh the comparison could run
                // against a stale text.
                b->RefreshText();
                if (b->buttonText() == caption) return b;
            }
        }
        return nullptr;
    }
};

TEST_F(GameDebugPagesTest, EachPageIsListedOnceHoweverManyManagersWereMade) {
    MakeManager();
    Frames(2);
    const std::vector<std::string> pages = {"Coins", "Resources", "Colors", "Joystick", "FPS"};
    // Comparing whole vectors checks order as well as count, so a page listed twice or in another
    // place fails.
    EXPECT_EQ(PageNames(), pages);
    platform::Object::Destroy(manager_->gameObject());
    // The frame lets the destruction take effect before the second manager is made.
    Frames(1);
    manager_ = nullptr;
    MakeManager();
    Frames(2);
    EXPECT_EQ(PageNames(), pages);
}

TEST_F(GameDebugPagesTest, TheButtonsAddCoinsAndResourcesAndToggleTheDisplays) {
    MakeManager();
    Frames(2);
    ASSERT_TRUE(Button("Coins", "Add 50"));
    Button("Coins", "Add 50")->Press();
    EXPECT_EQ(CurrencyManager::_pCoins(), 50);
    Button("Resources", "Add 50 Wood")->Press();
    Button("Resources", "Add 50 Rope")->Press();
    Button("Resources", "Add 50 Metal")->Press();
    using EResourceType = GlobalDefines::EResourceType;
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::WOOD), 50);
    // Captions and enum names differ here: the 50 from "Add 50 Rope" is read as MEAT, and the 50
    // from "Add 50 Metal" as HAY.
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::MEAT), 50);
    EXPECT_EQ(ResourceManager::GetResourceCount(EResourceType::HAY), 50);

    // The control is created after the pages, so the button has to find it when it is pressed, not
    // when the page is built.
    auto* area = platform::GameObject::Create("Joystick");
    auto* control = area->AddComponent<platform::Joystick>();
    ASSERT_TRUE(Button("Joystick", "Hide Joystick"));
    Button("Joystick", "Hide Joystick")->Press();
    EXPECT_TRUE(control->hideVisuals());
    ASSERT_TRUE(Button("Joystick", "Show Joystick"));
    Button("Joystick", "Show Joystick")->Press();
    EXPECT_FALSE(control->hideVisuals());

    const bool shown = GameManager::_pSaveData()->_data->_showFPS;
    Button("FPS", "Toggle FPS")->Press();
    EXPECT_NE(GameManager::_pSaveData()->_data->_showFPS, shown);
    // A press after its manager is gone does nothing.
    platform::Object::Destroy(manager_->gameObject());
    Frames(1);
    Button("FPS", "Toggle FPS")->Press();
    // A second toggle would have brought the flag back to its starting value, so still differing
    // from it proves that the press did nothing.
    EXPECT_NE(GameManager::_pSaveData()->_data->_showFPS, shown);
}

}  // namespace

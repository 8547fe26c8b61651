/*
 * Exercises the debug menu's pages, buttons and manager on a headless engine, partly by direct
 * calls and partly through scripted keys and mouse clicks. The manager keeps a stack of shown
 * pages, lays out their buttons and, while open, blocks the UI beneath. Each test starts with
 * MakeManager, since the fixture's other helpers go through the manager it stores. Button indexes
 * count the back button as 0.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/UiInputBlocker.h"
#include "devtools/MainProfiler.h"
#include "devtools/ZarvikDebugMenu_BuildInfo.h"
#include "foundation/BooleanStateRequests.h"
#include "tests/devtools/DebugMenuFixture.h"

using platform::Rect;

namespace {

// Reads the captions as they stand, without refreshing them, so a back button that has not been
// refreshed yet reads as an empty string.
std::vector<std::string> Captions(const ZarvikDebugMenu& page) {
    std::vector<std::string> out;
    for (const auto& b : page.buttons()) out.push_back(b->buttonText());
    return out;
}

std::shared_ptr<ZarvikDebugMenuButton> Plain(ZarvikDebugMenu* page, const std::string& text) {
    return std::make_shared<ZarvikDebugMenuButton>(page, text, ZarvikDebugMenu::DAction([] {}));
}

TEST_F(DebugMenuTest, ANewPageHoldsItsBackButtonAndIdsGoOnAfterRemoveAll) {
    MakeManager();
    ZarvikDebugMenu page("TOOLS");
    ASSERT_EQ(page.buttons().size(), 1u);
    page.buttons()[0]->RefreshText();
    EXPECT_EQ(page.buttons()[0]->buttonText(), "...");
    EXPECT_EQ(page.buttons()[0]->_pButtonId(), "TOOLS_Button_0");

    for (int i = 0; i < 3; ++i) page.AddButton(Plain(&page, fmt::format("b{}", i)));
    auto same = page.buttons()[1];
    page.AddButton(same);
    EXPECT_EQ(page.buttons().size(), 4u) << "a button the page holds is not added twice";
    page.RemoveAllButtons();
    ASSERT_EQ(page.buttons().size(), 1u);
    // Ids come from a running count, not from the position: the first back button took 0, b0 to b2
    // took 1 to 3 and the refused repeat took none, so the new back button gets 4.
    EXPECT_EQ(page.buttons()[0]->_pButtonId(), "TOOLS_Button_4");

    page._pOverrideBackButtonText("BACK");
    page.buttons()[0]->RefreshText();
    EXPECT_EQ(page.buttons()[0]->buttonText(), "BACK");
}

TEST_F(DebugMenuTest, RootPagesAreOneEntryPerPageAndRemovalByNameTakesTheFirst) {
    MakeManager();
    // Pages may be registered already, so the test compares with the count found at the start.
    const auto before = ZarvikDebugMenuManager::_rootMenus().size();
    auto a = std::make_shared<ZarvikDebugMenu>("TWIN");
    auto b = std::make_shared<ZarvikDebugMenu>("TWIN");
    ZarvikDebugMenuManager::RegisterRootDebugMenu(a);
    ZarvikDebugMenuManager::RegisterRootDebugMenu(a);
    ZarvikDebugMenuManager::RegisterRootDebugMenu(b);
    ASSERT_EQ(ZarvikDebugMenuManager::_rootMenus().size(), before + 2);
    // Entries are told apart by object, not by name, so both pages named TWIN are listed; removal
    // goes by name, takes a, the earlier one, and leaves b.
    ZarvikDebugMenuManager::UnregisterRootDebugMenu("TWIN");
    ASSERT_EQ(ZarvikDebugMenuManager::_rootMenus().size(), before + 1);
    EXPECT_EQ(ZarvikDebugMenuManager::_rootMenus().back(), b);
    EXPECT_TRUE(ZarvikDebugMenuManager::HasRootDebugMenu("TWIN"));
    ZarvikDebugMenuManager::UnregisterRootDebugMenu("NO SUCH PAGE");
    EXPECT_EQ(ZarvikDebugMenuManager::_rootMenus().size(), before + 1);
}

TEST_F(DebugMenuTest, AnInfoTextSetByHandShowsOnceThenTheFunctionReturns) {
    MakeManager();
    ZarvikDebugMenu page("TEXT");
    int calls = 0;
    page.AddInfoTextFunction(ZarvikDebugMenu::DTextFunction([&] {
        ++calls;
        return std::string("from function");
    }));
    EXPECT_EQ(Captions(page), (std::vector<std::string>{"", "Refresh Info"}));
    page._pInfoText("by hand");
    EXPECT_EQ(page.debugText(), "by hand");
    // Text set by hand is returned without calling the function; the next RefreshText calls it and
    // replaces the text.
    EXPECT_EQ(calls, 0);
    page.RefreshText();
    EXPECT_EQ(page.debugText(), "from function");
    EXPECT_EQ(page._pInfoText(), std::optional<std::string>("from function"));
    // With neither a text nor a function the info text is absent, which differs from an empty one.
    ZarvikDebugMenu bare("BARE");
    EXPECT_FALSE(bare._pInfoText().has_value());
}

struct GridCase {
    int index;
    float x, y;
};

TEST_F(DebugMenuTest, TheButtonGridOfA1200By600Area) {
    auto* m = MakeManager(1200, 600);
    m->_buttonArea = Rect(0, 0, 1, 1);
    m->RecalculateMenuSizes();
    ZarvikDebugMenu page("GRID");
    // Six columns with seven gaps of 5 give (1200 - 35) / 6 = 194.1667, and four rows with five
    // gaps give (600 - 25) / 4 = 143.75. Index 7 is row 1, column 1: x = 5 + 199.1667 = 204.17 and
    // y = 5 + 148.75 = 153.75. Index 24 opens a fifth row at y = 600, the bottom edge of the area.
    EXPECT_NEAR(m->GetButtonWidth(&page), 194.1667f, 0.01f);
    EXPECT_NEAR(m->GetButtonHeight(&page), 143.75f, 0.01f);
    const GridCase cases[] = {{0, 5, 5},
                              {5, 1000.83f, 5},
                              {6, 5, 153.75f},
                              {7, 204.17f, 153.75f},
                              {23, 1000.83f, 451.25f},
                              {24, 5, 600}};
    for (const GridCase& c : cases) {
        Rect r = m->GetButtonPosition(c.index, &page);
        EXPECT_NEAR(r.x(), c.x, 0.01f) << "index " << c.index;
        EXPECT_NEAR(r.y(), c.y, 0.01f) << "index " << c.index;
    }
    // Twenty-five buttons: the last one is below the area, so the page scrolls.
    for (int i = 1; i < 25; ++i) page.AddButton(Plain(&page, "b"));
    EXPECT_GT(page.buttonRect().yMax(), m->_menuButtonArea().height());

    // One column uses the full width less two gaps, 1200 - 10 = 1190, and index 1 then moves down
    // to the second row.
    page._pIsSingleColumn(true);
    EXPECT_NEAR(m->GetButtonWidth(&page), 1190.0f, 0.01f);
    EXPECT_NEAR(m->GetButtonPosition(1, &page).y(), 153.75f, 0.01f);
}

TEST_F(DebugMenuTest, TheScrollBarFollowsTheScreenHeightAndNarrowsTheContent) {
    auto* m = MakeManager(1920, 1080);
    EXPECT_EQ(m->_pScrollBarWidth(), static_cast<int>(std::floor(1.40625f * 20.0f)));
    EXPECT_EQ(m->_pScrollBarWidth(), 28);
    EXPECT_EQ(m->_debugMenuSkin->verticalScrollbar.fixedWidth, 28.0f);
    ZarvikDebugMenu page("NARROW");
    Rect first = m->GetButtonPosition(0, &page);
    // The content gives up 33 pixels: the 28 of the bar and 5 more.
    EXPECT_NEAR(page.buttonRect().width(), first.width() - 33.0f, 0.01f);
    page.RefreshText();
    EXPECT_NEAR(page.textContentRect().width(), m->infoTextDisplayArea().width() - 33.0f, 0.01f);
}

TEST_F(DebugMenuTest, NavigationKeepsThePageBelowAndGoingBackResetsItsScroll) {
    auto* m = MakeManager();
    auto a = std::make_shared<ZarvikDebugMenu>("A");
    auto b = std::make_shared<ZarvikDebugMenu>("B");
    m->NavigateTo(a);
    a->buttonScrollPosition({0, 40});
    a->infoScrollPosition({0, 70});
    m->NavigateTo(b);
    EXPECT_TRUE(a->_pIsShowing());
    EXPECT_TRUE(b->_pIsShowing());
    EXPECT_EQ(b->menuDepth(), 1);
    // Page a is now on the stack twice, at 0 and 2. Two steps back remove its upper entry and then
    // b, so a still counts as showing through its entry at the bottom.
    m->NavigateTo(a);
    EXPECT_EQ(a->menuDepth(), 0) << "a page's depth is its first place on the stack";
    m->NavigateToPrevious();
    m->NavigateToPrevious();
    EXPECT_FALSE(b->_pIsShowing());
    EXPECT_TRUE(a->_pIsShowing());
    EXPECT_EQ(a->buttonScrollPosition(), platform::Vector2(0, 0));
    EXPECT_EQ(a->infoScrollPosition(), platform::Vector2(0, 0));
}

TEST_F(DebugMenuTest, OpeningRebuildsTheMainPageAndClosingWithdrawsTheBlock) {
    auto* m = MakeManager();
    auto* events = uitest::MakeEventSystem();
    Frames(1);
    m->OnShow();
    ASSERT_EQ(m->navigationStack().size(), 1u);
    EXPECT_TRUE(UiInputBlocker::_pIsInputBlocked());
    EXPECT_FALSE(events->enabled());
    const auto& main = *m->mainMenu();
    EXPECT_EQ(main.debugMenuName(), "MAIN DEBUG MENU");
    // The order of these captions matters elsewhere: the scripted clicks go by index, 1 for
    // PROFILER and 3 for BUILD INFO.
    EXPECT_EQ(Captions(main),
              (std::vector<std::string>{"...", "PROFILER [ ]", "SYSTEM INFO", "BUILD INFO",
                                        "SCENE HIERARCHY", "SCENE LOADER", "ASSET REPORT"}));
    main.buttons()[1]->Press();
    EXPECT_EQ(main.buttons()[1]->buttonText(), "PROFILER [X]");
    auto* profiler = ZarvikEngine::MainProfiler::_pInstance();
    EXPECT_TRUE(profiler->_pIsEnabled());
    EXPECT_EQ(profiler->gameObject()->name(), "ZarvikEngine.MainProfiler");
    m->ExitAllMenus();
    EXPECT_TRUE(m->navigationStack().empty());
    EXPECT_FALSE(UiInputBlocker::_pIsInputBlocked());
    EXPECT_TRUE(events->enabled());
}

TEST_F(DebugMenuTest, ASecondManagerIsRefused) {
    auto* m = MakeManager();
    platform::GameObject::Create("Second")->AddComponent<ZarvikDebugMenuManager>();
    EXPECT_TRUE(log_.Contains("[ZarvikDebugMenuManager] Singleton instance already exists"));
    Frames(1);
    EXPECT_EQ(ZarvikDebugMenuManager::_pInstance(), m);
}

TEST_F(DebugMenuTest, TheHooksStayInertUnlessADeveloperBuildSwitchesThemOn) {
    auto* m = MakeManager();
    // The key goes down once and is never released, so it stays held through the frames below. The
    // 60 frames before the hooks are on do not count towards the hold: 20 more are still too few
    // and 40 are enough.
    uitest::Script("1 key down F12\n");
    Frames(60);
    EXPECT_FALSE(m->_pIsShowing()) << "the game's scene never opens the menu";
    ZarvikDebugMenuManager::_pDeveloperHooks(true);
    Frames(20);
    EXPECT_FALSE(m->_pIsShowing()) << "held for less than the hold time";
    Frames(20);
    EXPECT_TRUE(m->_pIsShowing());
}

TEST_F(DebugMenuTest, ScriptedClicksWalkThePagesAndTheUiBelowIsBlocked) {
    auto* m = MakeManager();
    platform::Canvas* canvas = uitest::MakeCanvas();
    // This button covers the whole 540 by 960 screen, so a scripted menu click also lies over it
    // and would be counted if it got through.
    auto under = uitest::MakeButton(canvas, "Under", {0, 0}, {540, 960});
    uitest::MakeEventSystem();
    ZarvikDebugMenuManager::_pDeveloperHooks(true);
    Frames(2);
    m->OnShow();
    Frames(1);

    Click(3);
    ASSERT_EQ(m->navigationStack().size(), 2u);
    EXPECT_EQ(Top()->debugMenuName(), "BUILD INFO");
    EXPECT_EQ(Top()->debugText(), ZarvikDebugMenu_BuildInfo::BuildInfoText());
    EXPECT_EQ(*under.clicks, 0) << "the event system is off while the menu is open";

    Click(0);
    ASSERT_EQ(m->navigationStack().size(), 1u);
    EXPECT_EQ(Top(), m->mainMenu());
    Click(1);
    EXPECT_EQ(m->mainMenu()->buttons()[1]->buttonText(), "PROFILER [X]");
    // On the main page the back button has no page below to return to, so it closes the menu.
    Click(0);
    EXPECT_TRUE(m->navigationStack().empty());
    EXPECT_EQ(*under.clicks, 0);

    uitest::Script("1 mouse click 0 270 480\n");
    Frames(4);
    EXPECT_EQ(*under.clicks, 1) << "with the menu closed the UI takes clicks again";
}

TEST_F(DebugMenuTest, BooleanStateRequestsGiveTheirDebugPage) {
    MakeManager();
    bool applied = false;
    BooleanStateRequests requests(BooleanStateRequests::DSetState([&](bool v) { applied = v; }),
                                  BooleanStateRequests::DGetState([&] { return applied; }), false);
    BooleanStateRequests::Context source("source");
    requests.RequestState(true, &source, 5, true);
    auto page = requests.CreateDebugMenu("STATE");
    page->RefreshText();
    EXPECT_EQ(page->debugText(),
              "Current State: True\nDesired State: True\nRequests:\nsource: True (5)\n");
    EXPECT_TRUE(page->_pContinuouslyRefreshInfoText());
    ASSERT_EQ(page->buttons().size(), 2u);
    EXPECT_EQ(page->buttons()[1]->buttonText(), "Reset State");
    // Reset State drops the request made by source, and the state goes back to false.
    page->buttons()[1]->Press();
    page->RefreshText();
    EXPECT_EQ(page->debugText(), "Current State: False\nDesired State: False\nRequests:\n");
}

}  // namespace

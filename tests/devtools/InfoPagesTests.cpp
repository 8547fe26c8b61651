/*
 * Tests the browsing, inspecting and information pages by the captions they list and the text they
 * show. Pressing a button found by its caption can rebuild the page in place, so the tests
 * alternate between Press and Captions. The object inspector works from registered member lists,
 * which is why two small types are registered here. The build and system pages are checked as text
 * whose line end is \n\r.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "devtools/ZarvikDebugMenu_BuildInfo.h"
#include "devtools/ZarvikDebugMenu_SceneHierarchy.h"
#include "devtools/ZarvikDebugMenu_SystemInfo.h"
#include "devtools/ZarvikDebugMenu_SystemObject.h"
#include "platform/core/Boxed.h"
#include "platform/core/LoadedObjects.h"
#include "platform/core/TypeRegistry.h"
#include "tests/devtools/DebugMenuFixture.h"

namespace {

struct InspItem {
    std::string name = "item";
};

struct InspHolder {
    std::vector<std::shared_ptr<InspItem>> items{
        std::make_shared<InspItem>(), std::make_shared<InspItem>(), std::make_shared<InspItem>()};
};

}  // namespace

VEMLAK_REGISTER_TYPE(InspItem, "InspItem", "Tests.InspItem") {
    type.Member("name", &InspItem::name);
}

VEMLAK_REGISTER_TYPE(InspHolder, "InspHolder", "Tests.InspHolder") {
    type.Member("items", &InspHolder::items);
}

namespace {

// Refreshes each button before reading it, so a caption that depends on state, such as [ON] or
// [OFF], is current.
std::vector<std::string> Captions(ZarvikDebugMenu& page) {
    std::vector<std::string> out;
    for (const auto& b : page.buttons()) {
        b->RefreshText();
        out.push_back(b->buttonText());
    }
    return out;
}

// The button of that caption, pressed.
void Press(ZarvikDebugMenu& page, const std::string& caption) {
    for (const auto& b : page.buttons())
        if (b->buttonText() == caption) {
            // The press may rebuild the page's button list. The copy keeps the pressed button
            // alive until its call returns, and leaving at once avoids going on with an iterator
            // into a changed list.
            auto keep = b;
            keep->Press();
            return;
        }
    ADD_FAILURE() << "no button " << caption;
}

using Strings = std::vector<std::string>;

class InfoPagesTest : public DebugMenuTest {};

TEST_F(InfoPagesTest, TheSceneBrowserListsRootsAndWalksObjects) {
    // The framework's own objects are left out once they are hidden as not editable.
    for (platform::GameObject* go : platform::LoadedObjects::OfType<platform::GameObject>())
        go->hideFlags(platform::HideFlags::NotEditable);
    ZarvikDebugMenu_SceneHierarchy empty("SCENE HIERARCHY");
    empty.OnPreShow();
    EXPECT_EQ(Captions(empty), Strings{"..."}) << "an empty scene";

    platform::GameObject::Create("beta");
    auto* alpha = platform::GameObject::Create("Alpha");
    platform::GameObject::Create("gamma");
    auto* hidden = platform::GameObject::Create("Hidden");
    hidden->hideFlags(platform::HideFlags::HideAndDontSave);
    // Only the exact flag sets are left out.
    platform::GameObject::Create("delta")->hideFlags(platform::HideFlags::HideInHierarchy);
    ZarvikDebugMenu_SceneHierarchy page("SCENE HIERARCHY");
    page.OnPreShow();
    // Names are sorted, not listed in order of creation. HideAndDontSave leaves an object out,
    // while HideInHierarchy alone, on delta, does not.
    EXPECT_EQ(Captions(page), (Strings{"...", "Alpha", "beta", "delta", "gamma"}));

    // Going into an object reuses the same page: its path joins the title and the list becomes
    // that object's children and components.
    Press(page, "Alpha");
    EXPECT_EQ(page.debugMenuName(), "SCENE HIERARCHY: /Alpha");
    EXPECT_EQ(Captions(page), (Strings{"...", "[ON]", "^", "# Transform"}));
    Press(page, "[ON]");
    EXPECT_FALSE(alpha->activeSelf());
    EXPECT_EQ(Captions(page)[1], "[OFF]");
    Press(page, "# Transform");
    ASSERT_NE(page.componentMenu(), nullptr);
    EXPECT_EQ(page.componentMenu()->_pCurrentPath(), "/Alpha/Transform");
    Press(page, "^");
    EXPECT_EQ(Captions(page), (Strings{"...", "Alpha", "beta", "delta", "gamma"}))
        << "back to the roots";
}

TEST_F(InfoPagesTest, UpOnThePagesOwnRootClosesThePage) {
    auto* m = MakeManager();
    auto* root = platform::GameObject::Create("Root");
    auto* child = platform::GameObject::Create("Child");
    child->transform()->SetParent(root->transform(), false);
    // Given a root of its own, the page starts on that object and up never goes above it: from
    // Child it returns to Root, and from Root it closes the page.
    auto page = std::make_shared<ZarvikDebugMenu_SceneHierarchy>("BROWSE", root);
    m->NavigateTo(page);
    EXPECT_EQ(Captions(*page), (Strings{"...", "[ON]", "^", "Child", "# Transform"}));
    Press(*page, "Child");
    EXPECT_EQ(page->debugMenuName(), "BROWSE: /Root/Child");
    Press(*page, "^");
    EXPECT_EQ(page->debugMenuName(), "BROWSE: /Root");
    Press(*page, "^");
    EXPECT_TRUE(m->navigationStack().empty());
}

TEST_F(InfoPagesTest, TheInspectorWalksListsAndFields) {
    MakeManager();
    auto holder = std::make_shared<InspHolder>();
    ZarvikDebugMenu_SystemObject page("COMPONENT");
    page.SetTarget("/Obj", platform::TypeOf<InspHolder>(), platform::Boxed::Share(holder));
    EXPECT_EQ(Captions(page), (Strings{"...", "Refresh Info", "items"})) << "no <-- with one entry";
    Press(page, "items");
    EXPECT_EQ(page._pCurrentPath(), "/Obj.items");
    EXPECT_EQ(Captions(page),
              (Strings{"...", "Refresh Info", "<--", "Element 0", "Element 1", "Element 2"}));
    Press(page, "Element 2");
    EXPECT_EQ(page._pCurrentPath(), "/Obj.items[2]");
    EXPECT_EQ(page.stackHeight(), 3);
    Press(page, "name");
    EXPECT_EQ(page._pCurrentPath(), "/Obj.items[2].name");
    EXPECT_EQ(page.debugText(), "item");
    // The repeat is recognised by its path, even though the value passed is a different one.
    page.SetTarget("/Obj.items[2].name", platform::TypeOf<std::string>(),
                   platform::Boxed::Of(std::string("other")));
    EXPECT_EQ(page.stackHeight(), 4) << "the same path again stacks nothing";
    Press(page, "<--");
    EXPECT_EQ(page._pCurrentPath(), "/Obj.items[2]");

    // Values are held weakly: once the holder goes the target reads as none.
    holder.reset();
    // The holder also owned the items, so they are gone with it; the step back to /Obj.items then
    // finds nothing to show.
    page.SetTargetPrevious();
    EXPECT_EQ(page.debugText(), "null");
}

TEST_F(InfoPagesTest, AFieldThatCannotBeReadStillGetsAButtonOntoNone) {
    MakeManager();
    // A copy of the registered description, so the bad member does not reach other tests. It is
    // passed by address and declared before the page, so it outlives the page.
    platform::TypeInfo broken = *platform::TypeOf<InspItem>();
    platform::MemberInfo bad;
    bad.name = "bad";
    bad.get = [](const platform::Boxed&) -> platform::Boxed {
        throw std::runtime_error("unreadable");
    };
    broken.members.push_back(bad);
    ZarvikDebugMenu_SystemObject page("COMPONENT");
    page.SetTarget("/Obj", &broken, platform::Boxed::Share(std::make_shared<InspItem>()));
    EXPECT_EQ(Captions(page), (Strings{"...", "Refresh Info", "name", "bad"}));
    // The exception is caught for the one field and logged: name is listed as usual, and bad still
    // gets its button, which leads to a target with no value.
    EXPECT_TRUE(log_.Contains("Field bad of /Obj cannot be read: unreadable"));
    Press(page, "bad");
    EXPECT_EQ(page._pCurrentPath(), "/Obj.bad");
    EXPECT_EQ(page.debugText(), "null");
}

// Splits on \n\r and keeps the empty piece after a final line end: "a\n\rb" gives a and b, while
// "a\n\r" gives a and an empty string. Text without a line end gives one piece.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find("\n\r", start);
        // On the last piece end is npos; the length is then larger than what is left, and substr
        // stops at the end of the text.
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return out;
        start = end + 2;
    }
}

TEST_F(InfoPagesTest, BuildAndSystemPages) {
    MakeManager();
    const std::string build = ZarvikDebugMenu_BuildInfo::BuildInfoText();
    // Fifteen lines, each ended by the page's line end.
    EXPECT_EQ(Lines(build).size(), 16u) << build;
    EXPECT_TRUE(build.ends_with("\n\r"));
    // Two line ends in a row would contain \r\n, so this also shows that no line is empty.
    EXPECT_EQ(build.find("\r\n"), std::string::npos);

    const std::string left = ZarvikDebugMenu_SystemInfo::LeftColumnText();
    std::size_t first = left.find("MaxTextureSize: ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(left.find("MaxTextureSize: ", first + 1), std::string::npos) << "shown twice";
    EXPECT_NE(left.find("\n\r"), std::string::npos);
    EXPECT_FALSE(ZarvikDebugMenu_SystemInfo::RightColumnText().empty());

    ZarvikDebugMenu_SystemInfo page("SYSTEM INFO");
    EXPECT_EQ(Captions(page), (Strings{"...", "QUALITY", "DEVICE ANALYSER"}));
    EXPECT_EQ(page.analyser(), nullptr) << "scored only when its page is shown";
    // Refreshing this page's text is what creates the analyser; the second refresh below keeps the
    // same object and gives the same scores.
    page.deviceAnalyserMenu()->RefreshText();
    const DeviceAnalyser* analyser = page.analyser();
    ASSERT_NE(analyser, nullptr);
    const std::string scores = page.deviceAnalyserMenu()->debugText();
    EXPECT_NE(scores.find("OVERALL SCORE: "), std::string::npos) << scores;
    EXPECT_FALSE(scores.ends_with("\n\r"));
    page.deviceAnalyserMenu()->RefreshText();
    EXPECT_EQ(page.analyser(), analyser) << "worked out once";
    EXPECT_EQ(page.deviceAnalyserMenu()->debugText(), scores);
}

}  // namespace

// The screen facade: registration batches and depth order, templates, the main flow by name,
// popup flows from the pool, the current screen and the location, and the device back key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/BackButtonHandler.h"
#include "app/ScreenFacade.h"
#include "app/SingletonScreen.h"
#include "foundation/Facades.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "support/UiBuilder.h"

namespace {

using namespace screentest;

class SoloScreen : public SingletonScreen<SoloScreen> {};

class ScreenFacadeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        root_ = platform::GameObject::Create("UI");
        // Inactive before the facade is added, so that it does not start yet. Tests can add
        // screens and set the canvas or the flow limit before Begin() activates it.
        root_->SetActive(false);
        facade_ = root_->AddComponent<ScreenFacade>();
    }

    // Registers the screens made under the facade so far (its first frame).
    void Begin() {
        root_->SetActive(true);
        Frames(1);
    }

    ProbeScreen* Child(const std::string& name, int depth = 0) {
        ProbeScreen* s = MakeScreen(name, root_->transform());
        // Writes the field directly. The _pDepth setter would ask for a re-sort, whereas here the
        // order is left to the registration.
        s->_uiScreenDepth = depth;
        return s;
    }

    // Reads the order from the hierarchy itself, so it shows what the sort did to the objects and
    // not just to a list.
    std::vector<std::string> SiblingOrder() const {
        std::vector<std::string> names;
        for (platform::Transform* child : root_->transform()->children())
            names.push_back(child->gameObject()->name());
        return names;
    }

    platform::GameObject* root_ = nullptr;
    ScreenFacade* facade_ = nullptr;
};

TEST_F(ScreenFacadeTest, ItRegistersItsScreensAsOneBatchInStableDepthOrder) {
    ProbeScreen* a = Child("A", 5);
    ProbeScreen* b = Child("B", 0);
    ProbeScreen* c = Child("C", 5);
    ProbeScreen* d = Child("D", 0);
    Begin();
    EXPECT_EQ(Facades<ScreenFacade>::Instance().get(), facade_);
    EXPECT_EQ(facade_->_pScreens().size(), 4u);
    // Sorting by depth puts the zeros first. Equal depths keep the order they were made in: B
    // before D at 0, A before C at 5.
    EXPECT_EQ(SiblingOrder(), (std::vector<std::string>{"B", "D", "A", "C"}));
    // Four screens were registered but each heard of it once, which shows that the notice goes out
    // per batch and not per screen.
    for (ProbeScreen* s : {a, b, c, d}) EXPECT_EQ(s->newScreensRegistered, 1);

    // A registration of its own is a batch of its own: every screen hears of it.
    ProbeScreen* e = MakeScreen("E", root_->transform());
    facade_->RegisterScreen(e);
    for (ProbeScreen* s : {a, b, c, d}) EXPECT_EQ(s->newScreensRegistered, 2);
    EXPECT_EQ(e->newScreensRegistered, 1);
    EXPECT_TRUE(
        log_.Contains("[ScreenFacade] Different ProbeScreen singleton already "
                      "registered!"));
    // Instances are kept by class, and all these probes share one. Looking up by class therefore
    // gives the first one registered, while the others can still be reached by pointer.
    EXPECT_EQ(facade_->GetScreenInstance<ProbeScreen>(), a) << "the first keeps the entry";

    // A depth change outside a batch re-sorts at once.
    d->_pDepth(9);
    // D goes from 0 to 9 and so passes A and C at 5. No frame runs in between.
    EXPECT_EQ(SiblingOrder(), (std::vector<std::string>{"B", "E", "A", "C", "D"}));
}

TEST_F(ScreenFacadeTest, AScreenSingletonIsSetWhenRegistered) {
    SoloScreen* solo = MakeScreen<SoloScreen>("Solo", root_->transform());
    // Adding the component is not enough; the instance is set by the registration in Begin().
    EXPECT_EQ(SoloScreen::_pInstance(), nullptr);
    Begin();
    EXPECT_EQ(SoloScreen::_pInstance(), solo);
    EXPECT_EQ(facade_->GetScreenInstance<SoloScreen>(), solo);
}

TEST_F(ScreenFacadeTest, ATemplateCopyIsNamedLikeItsTemplateAndWaitsInactive) {
    auto* canvas = uitest::MakeCanvas("Main");
    facade_->_uiMainCanvas = platform::Ref(canvas);
    Begin();
    auto* templ = platform::GameObject::Create("ScreenShop");
    // A scale other than one, so that the check below proves the copy's scale was reset under the
    // canvas.
    templ->transform()->localScale({2, 2, 2});
    ProbeScreen* source = templ->AddComponent<ProbeScreen>();
    ScreenBase* copy = facade_->LoadScreenTemplate(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject()->name(), "ScreenShop");
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_TRUE(templ->activeSelf()) << "the template keeps its state";
    EXPECT_EQ(copy->transform()->parent(), canvas->transform());
    EXPECT_EQ(copy->transform()->localScale(), platform::Vector3::one());
    // Loading also registers the copy, so it can be found by name without another call.
    EXPECT_EQ(facade_->FindScreen("ScreenShop"), copy);

    // The template now asks for the secondary canvas, but none was set. The facade logs this and
    // falls back to the main canvas, so the caller still gets a screen.
    source->_isUseSecondaryRootCanvas = true;
    ScreenBase* second = facade_->LoadScreenTemplate(source);
    EXPECT_TRUE(log_.Contains("[ScreenFacade] No secondary canvas"));
    EXPECT_EQ(second->transform()->parent(), canvas->transform());
}

TEST_F(ScreenFacadeTest, ShowingByNameNeedsAKnownName) {
    ProbeScreen* hud = Child("HUD");
    Begin();
    facade_->ShowScreen(std::string(), false, true, nullptr);
    EXPECT_TRUE(log_.Lines().empty());
    facade_->ShowScreen("Nope", false, true, nullptr);
    EXPECT_TRUE(log_.Contains("ScreenFacade: Failed to find screen: Nope"));
    facade_->ShowScreen("HUD", false, true, nullptr);
    EXPECT_TRUE(hud->_pIsShowing());
    EXPECT_EQ(facade_->_pCurrentScreen(), hud);
    EXPECT_EQ(facade_->_pCurrentLocation(), "HUD");
    // The previous location is optional and stays empty here, because nothing was showing before
    // HUD.
    EXPECT_FALSE(facade_->_pPreviousLocation().has_value());
}

TEST_F(ScreenFacadeTest, APopupNamesItselfInTheLocationUntilItsFlowEnds) {
    ProbeScreen* hud = Child("HUD", 0);
    ProbeScreen* overlay = Child("Overlay", 10);
    Begin();
    facade_->ShowScreen(hud, false, true, nullptr);
    facade_->ShowPopupOverlay(overlay, nullptr, nullptr);
    EXPECT_EQ(facade_->_pCurrentScreen(), overlay);
    // The location starts with the main flow's screen and adds the popup's name after a dot.
    EXPECT_EQ(facade_->_pCurrentLocation(), "HUD.Overlay");
    EXPECT_TRUE(facade_->IsScreenOnTop(overlay));

    std::vector<std::string> seen;
    // Added after the popup is shown, so the list holds just the change made by the popup's end.
    ScreenFacade::_pOnCurrentLocationChanged().Add([&] {
        seen.push_back(*facade_->_pCurrentLocation() + " current " +
                       facade_->_pCurrentScreen()->_pScreenName() + " flows " +
                       std::to_string(facade_->_pActiveScreenFlows().size()));
    });
    bool ended = false;
    overlay->EndFlow([&] { ended = true; });
    EXPECT_TRUE(ended);
    // Listeners run when the location and the current screen are already HUD again, but before the
    // popup's flow is released: two flows are still counted during the event and one after it.
    EXPECT_EQ(seen, (std::vector<std::string>{"HUD current HUD flows 2"}));
    EXPECT_EQ(facade_->_pActiveScreenFlows().size(), 1u) << "the flow went back after";
    EXPECT_EQ(facade_->_pPreviousLocation(), "HUD.Overlay");
}

TEST_F(ScreenFacadeTest, ALayerPopupLeavesTheCurrentScreenBelow) {
    ProbeScreen* hud = Child("HUD", 0);
    ProbeScreen* layer = Child("Fx", 10);
    layer->_isLayer = true;
    Begin();
    facade_->ShowScreen(hud, false, true, nullptr);
    facade_->ShowPopupOverlay(layer, nullptr, nullptr);
    // A layer popup has its own flow and its name in the location, but it does not become the
    // current screen, so HUD keeps that role.
    EXPECT_EQ(facade_->_pCurrentScreen(), hud);
    EXPECT_EQ(facade_->_pCurrentLocation(), "HUD.Fx");
}

TEST_F(ScreenFacadeTest, ThreePopupsFitAndTheFourthShowsNothing) {
    Child("HUD");
    std::vector<ProbeScreen*> popups;
    for (int i = 0; i < 4; ++i) popups.push_back(Child("Popup" + std::to_string(i), 10 + i));
    Begin();
    facade_->ShowScreen("HUD", false, true, nullptr);
    for (ProbeScreen* p : popups) facade_->ShowPopupOverlay(p, nullptr, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(popups[i]->_pIsShowing()) << i;
    // The refusal comes before the screen is touched: it stays inactive, has no flow and does not
    // enter the location.
    EXPECT_FALSE(popups[3]->_pIsShowing());
    EXPECT_FALSE(popups[3]->gameObject()->activeSelf());
    EXPECT_EQ(popups[3]->_pScreenFlow(), nullptr);
    EXPECT_EQ(log_.Count("ScreenFacade: ShowPopupOverlay: Failed to create new flow"), 1u);
    EXPECT_EQ(facade_->_pCurrentLocation(), "HUD.Popup0.Popup1.Popup2");

    facade_->ShowPopupOverlay(nullptr, nullptr, nullptr);
    // Popup0 still shows on its own flow. Asking for it again is logged as an error and does not
    // start a second one.
    facade_->ShowPopupOverlay(popups[0], nullptr, nullptr);
    EXPECT_TRUE(log_.Contains("ScreenFacade: ShowPopupOverlay: Null screen"));
    EXPECT_TRUE(
        log_.Contains("ScreenFacade: ShowPopupOverlay: Screen already showing: Popup0 "
                      "(tests.ProbeScreen)"));
}

TEST_F(ScreenFacadeTest, ALateSecondEndLeavesTheNextPopupOnTheSameFlowAlone) {
    // The main flow and one popup flow: the second popup gets the first one's flow again.
    facade_->_screenFlowCountMax = 2;
    ProbeScreen* first = Child("First", 10);
    ProbeScreen* second = Child("Second", 10);
    Begin();
    int firstEnds = 0, secondEnds = 0;
    facade_->ShowPopupOverlay(first, nullptr, [&] { ++firstEnds; });
    const auto popupFlow = first->_pScreenFlow();
    first->EndFlow(nullptr);
    EXPECT_EQ(firstEnds, 1);
    facade_->ShowPopupOverlay(second, nullptr, [&] { ++secondEnds; });
    // The rest of the test depends on this reuse: with a different flow object, a late end from
    // the first popup could not reach the second one anyway.
    ASSERT_EQ(second->_pScreenFlow(), popupFlow);

    // The first popup ended long ago and its old flow now serves the second. This call must
    // neither repeat the first callback nor end the second popup.
    first->EndFlow(nullptr);
    EXPECT_EQ(firstEnds, 1);
    EXPECT_EQ(secondEnds, 0);
    EXPECT_TRUE(second->_pIsShowing());
    EXPECT_EQ(facade_->_pCurrentScreen(), second);

    second->EndFlow(nullptr);
    EXPECT_EQ(secondEnds, 1);
    // The flow was already released when the second popup ended. If this put it into the pool
    // again, both popups below would get a flow, although the limit allows one.
    facade_->DestroyScreenFlow(popupFlow);
    // The flow went back to the pool once: it serves one popup, and a second finds none.
    facade_->ShowPopupOverlay(first, nullptr, nullptr);
    EXPECT_TRUE(first->_pIsShowing());
    facade_->ShowPopupOverlay(second, nullptr, nullptr);
    EXPECT_FALSE(second->_pIsShowing());
    EXPECT_EQ(log_.Count("ScreenFacade: ShowPopupOverlay: Failed to create new flow"), 1u);
}

class BackKeyTest : public ScreenFacadeTest {
protected:
    void SetUp() override {
        ScreenFacadeTest::SetUp();
        handler_ = platform::GameObject::Create("Back")->AddComponent<BackButtonHandler>();
    }
    // Sends the key through the input script and not straight to the handler, so frames have to
    // run before the counters are checked.
    void PressEscape() {
        uitest::Script("1 key press Escape");
        Frames(2);
    }
    BackButtonHandler* handler_ = nullptr;
};

TEST_F(BackKeyTest, EscapeReachesTheCurrentScreenAndItsShowingLayers) {
    ProbeScreen* hud = Child("HUD");
    ProbeScreen* shown = Child("ShownLayer");
    ProbeScreen* hidden = Child("HiddenLayer");
    ProbeScreen* other = Child("Other");
    ProbeScreen* popup = Child("Popup", 10);
    Begin();
    hud->AddLayer(shown);
    hud->AddLayer(hidden);
    facade_->ShowScreen(hud, false, true, nullptr);
    // Both layers belong to HUD, but this one has left by itself. Of the two, just the one still
    // showing may get the key.
    hidden->ExitScreen(false, true, nullptr);
    PressEscape();
    // The probes leave the key unhandled by default, so it passes on from the screen to its layer.
    EXPECT_EQ(hud->backKeys, 1);
    EXPECT_EQ(shown->backKeys, 1);
    EXPECT_EQ(hidden->backKeys, 0);
    EXPECT_EQ(other->backKeys, 0);

    facade_->ShowPopupOverlay(popup, nullptr, nullptr);
    PressEscape();
    EXPECT_EQ(popup->backKeys, 1);
    EXPECT_EQ(hud->backKeys, 1) << "only the current screen is offered the key";
}

TEST_F(BackKeyTest, TheKeyStaysBlockedWhileAnySourceAsks) {
    ProbeScreen* hud = Child("HUD");
    Begin();
    facade_->ShowScreen(hud, false, true, nullptr);
    // Requests are told apart by the context that made them. The contexts are passed by address
    // and therefore have to outlive their requests.
    BooleanStateRequests::Context a("a"), b("b");
    BackButtonHandler::BlockBackButton(true, &a);
    BackButtonHandler::BlockBackButton(true, &b);
    BackButtonHandler::BlockBackButton(false, &a);
    EXPECT_TRUE(log_.Contains("[BackButtonHandler] BlockBackButton: True, a"));
    EXPECT_TRUE(log_.Contains("[BackButtonHandler] BlockBackButton: False, a"));
    // Releasing a does not lift the block, because b still asks for it. A plain on/off flag would
    // have let the key through here.
    EXPECT_TRUE(handler_->_pIsBackButtonDisabled());
    PressEscape();
    EXPECT_EQ(hud->backKeys, 0);
    BackButtonHandler::BlockBackButton(false, &b);
    PressEscape();
    EXPECT_EQ(hud->backKeys, 1);
}

TEST_F(BackKeyTest, OneHandlerOnly) {
    auto* second = platform::GameObject::Create("Back2")->AddComponent<BackButtonHandler>();
    (void)second;
    EXPECT_TRUE(log_.Contains("[BackButtonHandler] Instance already exists"));
    Frames(1);
    EXPECT_EQ(BackButtonHandler::_pInstance(), handler_);
    // With the first handler gone the second does not take its place: the static call finds no
    // handler and logs that.
    platform::Object::DestroyImmediate(handler_->gameObject());
    BooleanStateRequests::Context a("a");
    BackButtonHandler::BlockBackButton(true, &a);
    EXPECT_TRUE(log_.Contains("[BackButtonHandler] BlockBackButton: No handler"));
}

}  // namespace

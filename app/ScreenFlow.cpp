/*
 * Turns each navigation request into one run of the flow's transition. The show, back,
 * show-nothing and end requests funnel into DoScreenTransition, which updates the history, decides
 * what happens to a transition already running, and starts or redirects it. While one runs,
 * _currentScreen is empty; the completion callback fills it, raises the screen-changed event and
 * then calls the caller back. A flow must already be owned by a std::shared_ptr when a transition
 * is requested, since shared_from_this throws otherwise.
 */
#include "app/ScreenFlow.h"

#include <string>

#include "app/ScreenBase.h"
#include "platform/core/Debug.h"
#include "platform/gui/GUI.h"

using platform::Ref;
using EStage = ScreenTransition::EStage;

ScreenFlow::ScreenFlow() {
    Reset();
}

void ScreenFlow::Reset() {
    _onEnd.Clear();
    _currentScreen.reset();
    _screenHistory.clear();
    _screenTransition.Reset();
}

ScreenBase* ScreenFlow::_pCurrentScreen() const {
    if (ScreenBase* current = _currentScreen.get()) return current;
    return _screenTransition._pCurrentScreen();
}

bool ScreenFlow::_pIsTransitioning() const {
    return _screenTransition._pCurrentStage() != EStage::NULL_;
}
bool ScreenFlow::_pIsTransitioningIn() const {
    return _screenTransition._pCurrentStage() == EStage::IN;
}
bool ScreenFlow::_pIsTransitioningOut() const {
    return _screenTransition._pCurrentStage() == EStage::OUT;
}

void ScreenFlow::ShowScreen(ScreenBase* nextScreen, bool doClearHistory,
                            bool doAddCurrentScreenToHistory, DCallback onComplete) {
    if (!nextScreen) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Null nextScreen");
        return;
    }
    // Clearing wins over adding: with both flags set the history ends empty instead of holding the
    // screen that leaves. The incoming screen picks the order here.
    DoScreenTransition(
        doClearHistory, doAddCurrentScreenToHistory && !doClearHistory, nextScreen,
        nextScreen->_pIsShowPreviousScreenWhileTweeningIn() ? EOrder::IN_OUT : EOrder::OUT_IN,
        std::move(onComplete));
}

void ScreenFlow::ShowPreviousScreen(DCallback onComplete) {
    ScreenBase* current = _currentScreen.get();
    // _currentScreen is also empty during a transition, so a back request made then pops nothing
    // and only runs onComplete.
    if (!current || _screenHistory.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // The entry is popped before the move and the leaving screen is not pushed: from C with
    // history [A, B], going back shows B and leaves [A].
    Ref<ScreenBase> previous = _screenHistory.back();
    _screenHistory.pop_back();
    if (!previous) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Null prevScreen");
        return;
    }
    // The screen that leaves decides, so a screen that came in new-first also leaves so.
    DoScreenTransition(
        false, false, previous.get(),
        current->_pIsShowPreviousScreenWhileTweeningIn() ? EOrder::IN_OUT : EOrder::OUT_IN,
        std::move(onComplete));
}

void ScreenFlow::ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory,
                              DCallback onComplete) {
    DoScreenTransition(doClearHistory, doAddCurrentScreenToHistory && !doClearHistory, nullptr,
                       EOrder::OUT_IN, std::move(onComplete));
}

void ScreenFlow::End(DCallback onComplete) {
    std::weak_ptr<ScreenFlow> weak = weak_from_this();
    // Runs as the completion's last step, after the screen-changed event. The flow's own
    // transition receives this callback, so it holds the flow weakly: a strong pointer there could
    // form a cycle that keeps the flow alive.
    DoScreenTransition(false, true, nullptr, EOrder::OUT_IN, [weak, onComplete] {
        if (std::shared_ptr<ScreenFlow> flow = weak.lock()) flow->_onEnd.Invoke();
        if (onComplete) onComplete();
    });
}

void ScreenFlow::DoScreenTransition(bool doClearHistory, bool doAddCurrScreenToHistory,
                                    ScreenBase* nextScreen, EOrder transitionOrder,
                                    DCallback onComplete) {
    // Flows live in shared pointers; the stages hand this one to the screens they show.
    std::shared_ptr<ScreenFlow> self = shared_from_this();
    if (doClearHistory) _screenHistory.clear();

    std::weak_ptr<ScreenFlow> weak = self;
    Ref<ScreenBase> next(nextScreen);
    DCallback completion = [weak, next, onComplete] {
        std::shared_ptr<ScreenFlow> flow = weak.lock();
        if (!flow) return;
        // Set before the event, so that listeners asking the flow for its current screen get the
        // new one.
        flow->_currentScreen = next;
        flow->_onScreenChanged.Invoke();
        if (onComplete) onComplete();
    };

    ScreenTransition& transition = _screenTransition;
    bool fromStillShown = false;
    if (transition._pCurrentStage() != EStage::NULL_) {
        if (transition._pOrder() == EOrder::OUT_IN && transition._pCurrentStage() == EStage::OUT) {
            // The old screen is still leaving, so only the target changes. With A leaving for B, a
            // request for C lets A finish and brings in C; B never reaches the history, and the
            // add flag is not used because the first request already dealt with A.
            transition.Modify(nextScreen, std::move(completion));
            return;
        }
        // New screen first: cancelling its stage IN leaves the old screen shown; in its stage
        // OUT the new one is already shown. That screen is where the new request starts.
        ScreenBase* stillShown = nullptr;
        if (transition._pOrder() == EOrder::IN_OUT)
            stillShown = transition._pCurrentStage() == EStage::IN ? transition._pScreenOut()
                                                                   : transition._pScreenIn();
        transition.Cancel();
        // The candidate is picked before Cancel and tested after it. If it no longer shows, or
        // belongs to another flow by now, the request starts as from an empty flow.
        if (stillShown && stillShown->_pIsShowing() && stillShown->_pScreenFlow() == self) {
            _currentScreen = Ref(stillShown);
            fromStillShown = true;
        }
    }

    // Nothing has to leave: the flow is empty, or a cancelled old-first move was already bringing
    // its new screen in. No history entry is made.
    if (!_currentScreen) {
        transition.Init(self, nextScreen, std::move(completion));
        return;
    }
    ScreenBase* screenOut = _currentScreen.get();
    // The interrupted move may have put that screen on the history already.
    const bool alreadyPushed =
        fromStillShown && !_screenHistory.empty() && _screenHistory.back().get() == screenOut;
    // Say a new-first move from A to B has pushed A. A request for C during stage IN restarts from
    // A, which is already last, so the history stays [A]; during stage OUT it restarts from B and,
    // when asked to add, gives [A, B].
    if (doAddCurrScreenToHistory && !alreadyPushed) _screenHistory.emplace_back(screenOut);
    // Emptied before Init, so that a completion run from inside Init would not have its new screen
    // wiped afterwards.
    _currentScreen.reset();
    transition.Init(screenOut, nextScreen, transitionOrder, std::move(completion));
}

void ScreenFlow::DebugRender(int leftX, int topY, int columnWidth, int lineHeight) const {
    auto box = [&](int row, const std::string& text) {
        // Rows stack downwards: with topY 25 and lineHeight 25, row 2 sits at y = 75.
        platform::GUI::Box(
            platform::Rect(static_cast<float>(leftX), static_cast<float>(topY + row * lineHeight),
                           static_cast<float>(columnWidth), static_cast<float>(lineHeight)),
            text);
    };
    auto nameOf = [](const ScreenBase* screen) {
        return screen ? screen->_pScreenName() : std::string();
    };
    int row = 0;
    if (_pIsTransitioning()) {
        box(row++, nameOf(_screenTransition._pScreenIn()));
        box(row++, nameOf(_screenTransition._pScreenOut()));
    } else {
        box(row++, nameOf(_currentScreen.get()));
    }
    // An entry whose screen is gone still takes a row, so the boxes match the history's real
    // length.
    for (auto it = _screenHistory.rbegin(); it != _screenHistory.rend(); ++it)
        box(row++, it->get() ? nameOf(it->get()) : std::string("null"));
}

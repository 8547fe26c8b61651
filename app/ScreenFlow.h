#pragma once

#include <memory>
#include <vector>

#include "app/ScreenTransition.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class ScreenBase;

// A navigation stack of screens: one current screen, a history of earlier ones (the most
// recent last) and one transition that moves it from screen to screen. Flows are shared
// (std::shared_ptr): the screens they show keep a hold on them.
//
// A request that meets a running IN_OUT transition starts from the screen that is still
// fully shown (the screen out while the screen in is cancelled, the screen in while the old
// one exits), so no screen stays shown outside its flow.
class ScreenFlow : public std::enable_shared_from_this<ScreenFlow> {
public:
    static constexpr const char* LOG_TAG = "[ScreenFlow] ";

    using DCallback = platform::Delegate<void()>;
    using EOrder = ScreenTransition::EOrder;

    ScreenFlow();
    ScreenFlow(const ScreenFlow&) = delete;
    ScreenFlow& operator=(const ScreenFlow&) = delete;

    void ShowScreen(ScreenBase* nextScreen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                    DCallback onComplete);
    void ShowPreviousScreen(DCallback onComplete);
    void ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory, DCallback onComplete);
    // Pushes the last screen onto the history and raises _pOnEnd before onComplete.
    void End(DCallback onComplete);
    void DoScreenTransition(bool doClearHistory, bool doAddCurrScreenToHistory,
                            ScreenBase* nextScreen, EOrder transitionOrder, DCallback onComplete);
    // Clears the end listeners, the current screen and the history, and resets the
    // transition; the screen-changed listeners stay.
    void Reset();

    // The current screen, else the running transition's.
    ScreenBase* _pCurrentScreen() const;
    bool _pIsTransitioning() const;
    bool _pIsTransitioningIn() const;
    bool _pIsTransitioningOut() const;
    ScreenTransition* _pTransitionManager() { return &_screenTransition; }
    const ScreenTransition* _pTransitionManager() const { return &_screenTransition; }
    const std::vector<platform::Ref<ScreenBase>>& _pScreenHistory() const { return _screenHistory; }

    // At the end of every transition, before the caller's callback.
    platform::Event<>& _pOnScreenChanged() { return _onScreenChanged; }
    platform::Event<>& _pOnEnd() { return _onEnd; }

    // Immediate-mode boxes in one column: the screens of a running transition (in, then out)
    // or the current screen, then the history from the most recent entry.
    void DebugRender(int leftX, int topY, int columnWidth, int lineHeight) const;

private:
    ScreenTransition _screenTransition;
    platform::Ref<ScreenBase> _currentScreen;
    std::vector<platform::Ref<ScreenBase>> _screenHistory;
    platform::Event<> _onScreenChanged;
    platform::Event<> _onEnd;
};

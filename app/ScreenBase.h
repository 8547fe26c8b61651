#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/IScreenTweener.h"
#include "foundation/JobCounter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Delegate.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace platform {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace platform

class ScreenFlow;

// Base of every UI screen: a component on the root of a UI subtree, shown and exited by a
// screen flow. A show or an exit runs the auto tweens of the IScreenTweener components in
// the subtree and reports two completions: hard, when every auto tween has ended (or none
// started), and soft, when every blocking one has. A transition waits for the soft
// completion of its first stage before it starts its second. Completion may come inside
// the ShowScreen or ExitScreen call.
//
// A screen also carries layer screens that show and exit with it, passes the device back key
// to itself and its showing layers, keeps a safe-area rectangle fitted to the device's safe
// area, and has a depth that is its canvas's sorting order.
class ScreenBase : public platform::Behaviour {
public:
    enum class ScreenTweenType { Idle = 0, TweenIn = 1, TweenOut = 2 };
    static std::string_view ScreenTweenTypeName(ScreenTweenType value);

    using DCallback = platform::Delegate<void()>;
    using DAction = platform::Delegate<void(ScreenBase*)>;
    using DAsyncAction = platform::Delegate<void(ScreenBase*, DCallback done)>;
    using DPredicate = platform::Delegate<bool(ScreenBase*)>;

    ScreenBase() = default;

    // Designer-set.
    // Read through _pIsManualShow; cleared when an exit completes.
    bool _isManualShow = false;
    // Else the canvas on the screen's own object, taken at creation.
    platform::Ref<platform::Canvas> _canvas;
    int _uiScreenDepth = 0;
    // A layer never counts as the facade's current screen.
    bool _isLayer = false;
    // The facade instantiates this screen's template under its secondary canvas.
    bool _isUseSecondaryRootCanvas = false;
    // A flow moves to this screen, and back from it, new screen first (IN_OUT).
    bool _isShowPreviousScreenWhileTweeningIn = false;
    // Kept fitted to the device safe area when set.
    platform::Ref<platform::RectTransform> _screenSafeRect;

    bool _pIsShowing() const { return _isShowing; }
    bool _pIsManualShow() const { return _isManualShow; }
    bool _pIsLayer() const { return _isLayer; }
    bool _pIsUseSecondaryRootCanvas() const { return _isUseSecondaryRootCanvas; }
    bool _pIsShowPreviousScreenWhileTweeningIn() const {
        return _isShowPreviousScreenWhileTweeningIn;
    }
    ScreenTweenType _pCurrentTweenType() const { return _tweenType; }
    bool _pIsTweening() const { return _tweenType != ScreenTweenType::Idle; }
    platform::Canvas* _pCanvas() const;
    // The flow the screen is shown in; none while it is not shown.
    const std::shared_ptr<ScreenFlow>& _pScreenFlow() const { return _screenFlow; }
    // The flow of the last show, kept after the exit.
    const std::shared_ptr<ScreenFlow>& _pScreenFlowForNavigateEndFlow() const {
        return _screenFlowForNavigateEndFlow;
    }
    // None before the first AddLayer.
    std::vector<platform::Ref<ScreenBase>>* _pLayers() { return _layers ? &*_layers : nullptr; }
    platform::RectTransform* _pScreenSafeRect() const;
    bool _pUseSafeArea() const { return _pScreenSafeRect() != nullptr; }
    std::string _pScreenName() const;
    // The canvas group's alpha; 1, and writes ignored, without one.
    float _pAlpha() const;
    void _pAlpha(float value);
    int _pDepth() const { return _uiScreenDepth; }
    void _pDepth(int value);

    platform::Event<>& _pOnShowScreen() { return _onShowScreen; }
    platform::Event<>& _pOnShowComplete() { return _onShowComplete; }
    platform::Event<>& _pOnExitScreen() { return _onExitScreen; }
    platform::Event<>& _pOnExitComplete() { return _onExitComplete; }
    platform::Event<bool>& _pOnLayoutChanged() { return _onLayoutChanged; }
    // Raised with the screen whenever a screen's depth changes.
    static platform::Event<ScreenBase*>& _pOnScreenDepthChanged();

    // onComplete runs at the hard show completion. A screen shown in another flow refuses.
    void ShowScreen(const std::shared_ptr<ScreenFlow>& screenFlow, bool isScreenTransition,
                    DCallback onComplete);
    // onComplete runs at the hard exit completion. It does not check that the screen shows.
    void ExitScreen(bool isScreenTransition, bool isForceExitImmediate, DCallback onComplete);
    // A visible screen drops its pending show callbacks and exits at once.
    void CancelShowScreen();

    void AddLayer(ScreenBase* layer);
    void RemoveLayer(ScreenBase* layer);
    void RemoveAllLayers();
    void SetLayers(const std::vector<ScreenBase*>* layers);
    void ForEachLayer(bool includeSelf, const DAction& action, const DPredicate& layerMatch = {});
    // The counter of the jobs still open, or none when every action completed inside the
    // call; onComplete has then already run.
    std::shared_ptr<JobCounter> ForEachLayerAsync(bool includeSelf, const DAsyncAction& asyncAction,
                                                  DCallback onComplete,
                                                  const DPredicate& layerMatch = {});
    ScreenBase* FindLayer(bool includeSelf, const DPredicate& pred = {});

    // Forward to the flow of the last show.
    void Navigate(ScreenBase* nextScreen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                  DCallback onComplete);
    void NavigateBack(DCallback onComplete);
    // A popup screen that its popup flow no longer shows leaves that flow alone: it may serve
    // another popup by now.
    void EndFlow(DCallback onComplete);
    void ShowPopupOverlay(ScreenBase* popupOverlay, DCallback onShowComplete,
                          DCallback onPopupOverlayEnd);

    void NotifyDeviceBackButtonPressed(bool& isHandled);
    void NotifyLayoutChanged(bool hasContentChanged);
    void RegisterScreen() { OnRegisterScreen(); }

    static platform::Rect GetSafeArea();
    void RefeshScreenSafe();
    void ApplySafeArea(const platform::Rect& area);

    void Initialise();
    int CountActiveTweeners(int& autoTweenInCount, int& autoTweenOutCount,
                            int& autoTweenInBlockingCount, int& autoTweenOutBlockingCount) const;
    void EndTweenIn();
    void EndTweenOut();
    void CheckScreenSoftShowComplete();
    void CheckScreenSoftExitComplete();
    void ForceEndTransitionWidgetsAutoTweenIn();
    void ForceEndTransitionWidgetsAutoTweenOut();
    void RefreshCanvasSortingOrder();

    static platform::Color GetColourFromArray(const std::vector<platform::Color>& colours,
                                              float decimalProgress);
    static std::string formatCamelCaseForDebug(std::string_view camelCase);
    static std::string Localise(const std::string& key);

    // Hooks, in the order the system lists them. Overrides call the base, except where a
    // screen says it replaces one.
    virtual void OnCreated();
    // At the end of every registration batch of the facade.
    virtual void OnNewScreensRegistered() {}
    // When the facade registers the screen.
    virtual void OnRegisterScreen() {}
    // Once, at the first show, after the tweeners were collected.
    virtual void OnInitialise() {}
    virtual void OnShowScreen();
    virtual void OnExitScreen();
    virtual void OnScreenShowComplete();
    virtual void OnScreenSoftShowComplete() {}
    virtual void OnScreenExitComplete();
    virtual void OnScreenSoftExitComplete() {}
    virtual void Tick();
    virtual void OnDeviceBackButtonPressed(bool& /*isHandled*/) {}

protected:
    // The creation hook waits for the first activation: template screens are made inactive
    // and first activated by their first show.
    void Awake() final { OnCreated(); }
    void Update() override { Tick(); }

private:
    std::vector<IScreenTweener*> LiveTweeners() const;
    // Every screen that ForEachLayer visits, in its order.
    std::vector<ScreenBase*> LayerTargets(bool includeSelf, const DPredicate& layerMatch);
    // The flow's transition in its first stage: it waits for this screen's soft completion.
    void BlockTransitionFor(platform::Event<>& softCallbacks, bool isScreenTransition);

    platform::Event<> _onShowScreen;
    platform::Event<> _onShowComplete;
    platform::Event<> _onExitScreen;
    platform::Event<> _onExitComplete;
    platform::Event<bool> _onLayoutChanged;
    platform::Event<> _onNextHardShowComplete;
    platform::Event<> _onNextSoftShowComplete;
    platform::Event<> _onNextHardExitComplete;
    platform::Event<> _onNextSoftExitComplete;
    // Tweener components, read back through the interface.
    std::vector<platform::Ref<platform::Component>> _tweeners;
    platform::Ref<platform::CanvasGroup> _panel;
    bool _isVisible = false;
    bool _isShowing = false;
    bool _initialised = false;
    std::shared_ptr<ScreenFlow> _screenFlow;
    std::shared_ptr<ScreenFlow> _screenFlowForNavigateEndFlow;
    std::optional<std::vector<platform::Ref<ScreenBase>>> _layers;
    platform::Rect _lastSafeArea{0, 0, 0, 0};
    ScreenTweenType _tweenType = ScreenTweenType::Idle;
};

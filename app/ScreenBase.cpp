/*
 * Runs a screen from show to exit, along with its layers, navigation, back key and safe area.
 * ShowScreen and ExitScreen start the tweeners collected by Initialise and set _tweenType; Tick
 * polls them and ends the tween through EndTweenIn or EndTweenOut, which run the completion hooks.
 * With nothing to animate, the hooks run inside the call itself. Completion has two levels: soft,
 * when the blocking tweeners are done and the other screen of a transition may start, and hard,
 * when no tweener runs. A soft completion not reached early comes with the hard one.
 */
#include "app/ScreenBase.h"

#include <algorithm>

#include "app/ScreenFacade.h"
#include "app/ScreenFlow.h"
#include "foundation/Facades.h"
#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using platform::Ref;

namespace {

struct Statics {
    // One event serves all screens; the screen whose depth changed is the argument.
    platform::Event<ScreenBase*> onScreenDepthChanged;
};

}  // namespace

std::string_view ScreenBase::ScreenTweenTypeName(ScreenTweenType value) {
    switch (value) {
        case ScreenTweenType::Idle:
            return "Idle";
        case ScreenTweenType::TweenIn:
            return "TweenIn";
        case ScreenTweenType::TweenOut:
            return "TweenOut";
    }
    return "";
}

platform::Event<ScreenBase*>& ScreenBase::_pOnScreenDepthChanged() {
    return ResettableStatic<Statics>().onScreenDepthChanged;
}

platform::Canvas* ScreenBase::_pCanvas() const {
    return _canvas.get();
}

platform::RectTransform* ScreenBase::_pScreenSafeRect() const {
    return _screenSafeRect.get();
}

std::string ScreenBase::_pScreenName() const {
    return gameObject() ? gameObject()->name() : name();
}

// Without a CanvasGroup the screen reads as opaque, and setting the alpha has no effect: after
// _pAlpha(0.5f) this still gives 1.
float ScreenBase::_pAlpha() const {
    platform::CanvasGroup* panel = _panel.get();
    return panel ? panel->alpha() : 1.0f;
}

void ScreenBase::_pAlpha(float value) {
    if (platform::CanvasGroup* panel = _panel.get()) panel->alpha(value);
}

void ScreenBase::_pDepth(int value) {
    // Setting the same depth again raises no event. For a new depth the canvas is updated first,
    // so listeners see the new sorting order.
    if (value == _uiScreenDepth) return;
    _uiScreenDepth = value;
    RefreshCanvasSortingOrder();
    _pOnScreenDepthChanged().Invoke(this);
}

void ScreenBase::RefreshCanvasSortingOrder() {
    if (platform::Canvas* canvas = _canvas.get()) canvas->sortingOrder(_uiScreenDepth);
}

// --- Hooks ---

void ScreenBase::OnCreated() {
    // A canvas assigned beforehand is kept, and its sorting order isn't touched here; only one
    // found on the object gets the screen's depth at once.
    if (!_canvas) {
        _canvas = Ref(GetComponent<platform::Canvas>());
        RefreshCanvasSortingOrder();
    }
    _panel = Ref(GetComponent<platform::CanvasGroup>());
}

void ScreenBase::OnShowScreen() {
    _onShowScreen.Invoke();
    if (_pUseSafeArea()) RefeshScreenSafe();
}

void ScreenBase::OnExitScreen() {
    _onExitScreen.Invoke();
}

void ScreenBase::OnScreenShowComplete() {
    // The show can complete while tweeners still run, for example when a screen already showing is
    // shown again, so they are stopped here.
    ForceEndTransitionWidgetsAutoTweenIn();
    _onNextHardShowComplete.InvokeOnce();
    // Releases a transition that Tick didn't release early, so the second stage can't wait longer
    // than the full show.
    CheckScreenSoftShowComplete();
    _onShowComplete.Invoke();
}

void ScreenBase::OnScreenExitComplete() {
    ForceEndTransitionWidgetsAutoTweenOut();
    // The state is reset before the events below fire, so a callback that shows this screen again
    // doesn't have its new flow and flags wiped afterwards. _screenFlowForNavigateEndFlow is kept,
    // which lets a screen that has left still navigate.
    _isVisible = false;
    _isShowing = false;
    _isManualShow = false;
    _screenFlow.reset();
    _tweenType = ScreenTweenType::Idle;
    gameObject()->SetActive(false);
    _onExitComplete.Invoke();
    _onNextHardExitComplete.InvokeOnce();
    CheckScreenSoftExitComplete();
}

// Polls the tweeners and decides how far the running tween has come. Take an OUT_IN exit with a
// blocking tweener of 0.3 s and a non-blocking one of 1 s: after 0.3 s outBlocking is 0 and the
// soft completion lets the next screen start; after 1 s out is 0 and EndTweenOut hides this one.
void ScreenBase::Tick() {
    int in = 0, out = 0, inBlocking = 0, outBlocking = 0;
    CountActiveTweeners(in, out, inBlocking, outBlocking);
    using EOrder = ScreenTransition::EOrder;
    // Without a flow the order is NULL_, so there is no early soft completion and the tween just
    // runs to its end.
    const EOrder order =
        _screenFlow ? _screenFlow->_pTransitionManager()->_pOrder() : EOrder::NULL_;
    // Early release applies only to the direction that goes first: the exit in OUT_IN, the show in
    // IN_OUT. In the other direction no second stage is waiting for this screen.
    if (_tweenType == ScreenTweenType::TweenOut) {
        if (out == 0)
            EndTweenOut();
        else if (order == EOrder::OUT_IN && outBlocking == 0)
            CheckScreenSoftExitComplete();
    } else if (_tweenType == ScreenTweenType::TweenIn) {
        if (in == 0)
            EndTweenIn();
        else if (order == EOrder::IN_OUT && inBlocking == 0)
            CheckScreenSoftShowComplete();
    }
    if (_pUseSafeArea()) RefeshScreenSafe();
}

// --- Show and exit ---

void ScreenBase::Initialise() {
    // The list is a snapshot that takes in inactive children. A tweener added to the object later
    // is not driven until this runs again.
    _tweeners.clear();
    for (IScreenTweener* t : gameObject()->GetComponentsInChildren<IScreenTweener>(true))
        _tweeners.push_back(Ref<platform::Component>(dynamic_cast<platform::Component*>(t)));
    _initialised = true;
    OnInitialise();
}

// Tweeners are held as Ref handles to components, so one that has been destroyed gives null and is
// left out here.
std::vector<IScreenTweener*> ScreenBase::LiveTweeners() const {
    std::vector<IScreenTweener*> live;
    live.reserve(_tweeners.size());
    for (const auto& t : _tweeners)
        if (auto* tweener = dynamic_cast<IScreenTweener*>(t.get())) live.push_back(tweener);
    return live;
}

// During the first stage of a transition, holds back the second stage until softCallbacks fire.
// Layers pass isScreenTransition as false, so their tweens don't delay a transition.
void ScreenBase::BlockTransitionFor(platform::Event<>& softCallbacks, bool isScreenTransition) {
    if (!_screenFlow || !isScreenTransition) return;
    ScreenTransition* transition = _screenFlow->_pTransitionManager();
    if (!transition->_pIsInFirstStage()) return;
    transition->BlockSecondStage();
    softCallbacks.Add(transition->StageUnblocker());
}

void ScreenBase::ShowScreen(const std::shared_ptr<ScreenFlow>& screenFlow, bool isScreenTransition,
                            DCallback onComplete) {
    if (!_initialised) Initialise();
    // A screen belongs to one flow at a time and has to exit before another flow shows it. When
    // refused, onComplete is not called.
    if (_screenFlow && _screenFlow != screenFlow) {
        platform::Debug::LogError("ShowScreen: '" + _pScreenName() +
                                  "' already has a different screen flow set, ie already shown "
                                  "in a different flow!");
        return;
    }
    // A screen still leaving its flow finishes leaving first; otherwise its exit would hide
    // it later while the flow counts it as shown.
    if (_tweenType == ScreenTweenType::TweenOut) OnScreenExitComplete();

    _screenFlow = screenFlow;
    _screenFlowForNavigateEndFlow = screenFlow;
    gameObject()->SetActive(true);
    _isVisible = true;

    // Read before _isShowing is set below, because only a screen that wasn't showing plays its
    // show tweens. One already showing completes at once.
    const bool wasShowing = _isShowing;
    OnShowScreen();
    _isShowing = true;
    _onNextHardShowComplete.Add(std::move(onComplete));
    // Has to come before the tweens and the completion, since the completion is what releases the
    // block.
    BlockTransitionFor(_onNextSoftShowComplete, isScreenTransition);

    if (!wasShowing) {
        int count = 0;
        for (IScreenTweener* t : LiveTweeners()) {
            if (!t->_pIsAutoTweenIn()) continue;
            t->BeginAutoTweenIn();
            ++count;
        }
        // With at least one tweener started, completion is left to Tick; otherwise it runs before
        // this call returns.
        if (count > 0) {
            _tweenType = ScreenTweenType::TweenIn;
            return;
        }
    }
    OnScreenShowComplete();
}

// Starts the exit tweens, or hides the screen at once when there are none or isForceExitImmediate
// is set. In that case onComplete runs before this returns, and the screen's object is already
// inactive.
void ScreenBase::ExitScreen(bool isScreenTransition, bool isForceExitImmediate,
                            DCallback onComplete) {
    OnExitScreen();
    _onNextHardExitComplete.Add(std::move(onComplete));
    // Must come before OnScreenExitComplete, which drops _screenFlow and then releases the block.
    BlockTransitionFor(_onNextSoftExitComplete, isScreenTransition);
    int count = 0;
    if (!isForceExitImmediate) {
        for (IScreenTweener* t : LiveTweeners()) {
            if (!t->_pIsAutoTweenOut()) continue;
            t->BeginAutoTweenOut();
            ++count;
        }
    }
    if (count == 0)
        OnScreenExitComplete();
    else
        _tweenType = ScreenTweenType::TweenOut;
}

void ScreenBase::CancelShowScreen() {
    if (!_isVisible) return;
    // The waiting show callbacks are dropped without being called, as this show will not complete.
    // The exit that follows is immediate and outside the transition.
    _onNextSoftShowComplete.Clear();
    _onNextHardShowComplete.Clear();
    ExitScreen(false, true, nullptr);
}

// Counts only the direction under way and leaves the other pair at 0. During a show with three
// running tweeners, two of them blocking, the outputs are 3, 0, 2, 0 and the result is 3. A
// tweener that isn't set to tween automatically is left out even if it is moving.
int ScreenBase::CountActiveTweeners(int& autoTweenInCount, int& autoTweenOutCount,
                                    int& autoTweenInBlockingCount,
                                    int& autoTweenOutBlockingCount) const {
    autoTweenInCount = autoTweenOutCount = autoTweenInBlockingCount = autoTweenOutBlockingCount = 0;
    if (_tweenType == ScreenTweenType::Idle) return 0;
    const bool in = _tweenType == ScreenTweenType::TweenIn;
    for (IScreenTweener* t : LiveTweeners()) {
        if (in) {
            if (!t->_pIsAutoTweenIn() || !t->_pIsTweeningIn()) continue;
            ++autoTweenInCount;
            if (t->_pIsAutoTweenInBlocking()) ++autoTweenInBlockingCount;
        } else {
            if (!t->_pIsAutoTweenOut() || !t->_pIsTweeningOut()) continue;
            ++autoTweenOutCount;
            if (t->_pIsAutoTweenOutBlocking()) ++autoTweenOutBlockingCount;
        }
    }
    return in ? autoTweenInCount : autoTweenOutCount;
}

void ScreenBase::EndTweenIn() {
    if (_tweenType != ScreenTweenType::TweenIn) {
        platform::Debug::LogError(std::string("[ScreenBase] EndTweenIn - Tween state = ") +
                                  std::string(ScreenTweenTypeName(_tweenType)));
        return;
    }
    // Set before the hooks run, so that an exit started by one of their callbacks can set TweenOut
    // without it being overwritten.
    _tweenType = ScreenTweenType::Idle;
    OnScreenShowComplete();
}

void ScreenBase::EndTweenOut() {
    if (_tweenType != ScreenTweenType::TweenOut) {
        platform::Debug::LogError(std::string("[ScreenBase] EndTweenOut - Tween state = ") +
                                  std::string(ScreenTweenTypeName(_tweenType)));
        return;
    }
    _tweenType = ScreenTweenType::Idle;
    OnScreenExitComplete();
}

void ScreenBase::CheckScreenSoftShowComplete() {
    // With no callback waiting, the soft hook is skipped too, so reaching this again from the hard
    // completion does no harm once the event is empty.
    if (_onNextSoftShowComplete.Empty()) return;
    _onNextSoftShowComplete.InvokeOnce();
    OnScreenSoftShowComplete();
}

void ScreenBase::CheckScreenSoftExitComplete() {
    if (_onNextSoftExitComplete.Empty()) return;
    _onNextSoftExitComplete.InvokeOnce();
    OnScreenSoftExitComplete();
}

void ScreenBase::ForceEndTransitionWidgetsAutoTweenIn() {
    for (IScreenTweener* t : LiveTweeners())
        if (t->_pIsAutoTweenIn() && t->_pIsTweeningIn()) t->ForceEndTween();
}

void ScreenBase::ForceEndTransitionWidgetsAutoTweenOut() {
    for (IScreenTweener* t : LiveTweeners())
        if (t->_pIsAutoTweenOut() && t->_pIsTweeningOut()) t->ForceEndTween();
}

// --- Layers ---

void ScreenBase::AddLayer(ScreenBase* layer) {
    if (!layer) return;
    if (!_layers) _layers.emplace();
    Ref<ScreenBase> ref(layer);
    // Adding a layer twice keeps one entry, but the layer is still shown below if it isn't
    // showing.
    if (std::find(_layers->begin(), _layers->end(), ref) == _layers->end()) _layers->push_back(ref);
    // A layer added to a hidden screen is only recorded here. A shown one joins the parent's flow.
    if (_isShowing && !layer->_pIsShowing()) layer->ShowScreen(_screenFlow, false, nullptr);
}

void ScreenBase::RemoveLayer(ScreenBase* layer) {
    if (!layer || !_layers) return;
    auto it = std::find(_layers->begin(), _layers->end(), Ref<ScreenBase>(layer));
    if (it == _layers->end()) return;
    if (_isShowing && layer->_pIsShowing()) layer->ExitScreen(false, false, nullptr);
    // The exit may have changed the list.
    std::erase(*_layers, Ref<ScreenBase>(layer));
}

void ScreenBase::RemoveAllLayers() {
    if (!_layers) return;
    if (_isShowing) {
        // Works on a copy, because an exit hook may add or remove layers during the loop.
        const std::vector<Ref<ScreenBase>> layers = *_layers;
        for (const auto& ref : layers)
            if (ScreenBase* layer = ref.get(); layer && layer->_pIsShowing())
                layer->ExitScreen(false, false, nullptr);
    }
    _layers->clear();
}

void ScreenBase::SetLayers(const std::vector<ScreenBase*>* layers) {
    RemoveAllLayers();
    if (!layers) return;
    for (ScreenBase* layer : *layers) AddLayer(layer);
}

// Collects the targets before any action runs, so an action may change the layer list without
// disturbing the loop; a layer it removes is still visited. layerMatch filters the layers only,
// not this screen.
std::vector<ScreenBase*> ScreenBase::LayerTargets(bool includeSelf, const DPredicate& layerMatch) {
    std::vector<ScreenBase*> targets;
    if (includeSelf) targets.push_back(this);
    if (_layers) {
        for (const auto& ref : *_layers) {
            ScreenBase* layer = ref.get();
            if (layer && (!layerMatch || layerMatch(layer))) targets.push_back(layer);
        }
    }
    return targets;
}

void ScreenBase::ForEachLayer(bool includeSelf, const DAction& action,
                              const DPredicate& layerMatch) {
    if (!action) return;
    for (ScreenBase* screen : LayerTargets(includeSelf, layerMatch)) action(screen);
}

std::shared_ptr<JobCounter> ScreenBase::ForEachLayerAsync(bool includeSelf,
                                                          const DAsyncAction& asyncAction,
                                                          DCallback onComplete,
                                                          const DPredicate& layerMatch) {
    if (!asyncAction) {
        if (onComplete) onComplete();
        return nullptr;
    }
    auto jobs = std::make_shared<JobCounter>(std::move(onComplete));
    // An extra job keeps the count above zero while actions are being started. With two screens
    // that finish at once it goes 1, 2, 1, 2, 1 and reaches 0 only at the last EndJob, so
    // completion can't come after the first screen.
    jobs->BeginJob();
    for (ScreenBase* screen : LayerTargets(includeSelf, layerMatch)) {
        jobs->BeginJob();
        // The callbacks don't keep the counter alive. The caller has to hold the returned pointer
        // until the work is done; once it is dropped, late callbacks do nothing.
        std::weak_ptr<JobCounter> weak = jobs;
        asyncAction(screen, [weak] {
            if (auto counter = weak.lock()) counter->EndJob();
        });
    }
    jobs->EndJob();
    // Null means that everything had already finished and there is nothing to hold.
    return jobs->_pHasJobs() ? jobs : nullptr;
}

// Searches this screen first, then the layers in the order they were added. Without a predicate it
// gives this screen or, if that is excluded, the first layer, which is null when that layer has
// been destroyed.
ScreenBase* ScreenBase::FindLayer(bool includeSelf, const DPredicate& pred) {
    if (pred) {
        if (includeSelf && pred(this)) return this;
        if (_layers)
            for (const auto& ref : *_layers)
                if (ScreenBase* layer = ref.get(); layer && pred(layer)) return layer;
        return nullptr;
    }
    if (includeSelf) return this;
    if (_layers && !_layers->empty()) return (*_layers)[0].get();
    return nullptr;
}

// --- Navigation ---

void ScreenBase::Navigate(ScreenBase* nextScreen, bool doClearHistory,
                          bool doAddCurrentScreenToHistory, DCallback onComplete) {
    // Set by ShowScreen and not cleared on exit, so this fails only for a screen that was never
    // shown in a flow. onComplete is then not called.
    if (!_screenFlowForNavigateEndFlow) {
        platform::Debug::LogError(_pScreenName() +
                                  ": Navigate: Null _screenFlowForNavigateEndFlow");
        return;
    }
    _screenFlowForNavigateEndFlow->ShowScreen(nextScreen, doClearHistory,
                                              doAddCurrentScreenToHistory, std::move(onComplete));
}

void ScreenBase::NavigateBack(DCallback onComplete) {
    if (!_screenFlowForNavigateEndFlow) {
        platform::Debug::LogError(_pScreenName() +
                                  ": NavigateBack: Null _screenFlowForNavigateEndFlow");
        return;
    }
    _screenFlowForNavigateEndFlow->ShowPreviousScreen(std::move(onComplete));
}

void ScreenBase::EndFlow(DCallback onComplete) {
    if (!_screenFlowForNavigateEndFlow) {
        platform::Debug::LogError(_pScreenName() + ": EndFlow: Null _screenFlowForNavigateEndFlow");
        return;
    }
    // Keep the flow alive across the call: ending a popup flow hands it back to the pool.
    std::shared_ptr<ScreenFlow> flow = _screenFlowForNavigateEndFlow;
    // The screen has already left this flow. A popup flow may since have been pooled and reused,
    // so with a facade present only the main flow can still be ended from here.
    if (_screenFlow != flow) {
        Ref<ScreenFacade> facade = Facades<ScreenFacade>::Instance();
        if (facade && facade->_pMainScreenFlow() != flow) return;
    }
    flow->End(std::move(onComplete));
}

void ScreenBase::ShowPopupOverlay(ScreenBase* popupOverlay, DCallback onShowComplete,
                                  DCallback onPopupOverlayEnd) {
    Ref<ScreenFacade> facade = Facades<ScreenFacade>::Instance();
    if (!facade) {
        platform::Debug::LogError(_pScreenName() + ": ShowPopupOverlay: Null ScreenFacade");
        return;
    }
    facade->ShowPopupOverlay(popupOverlay, std::move(onShowComplete), std::move(onPopupOverlayEnd));
}

// --- Back key and layout ---

void ScreenBase::NotifyDeviceBackButtonPressed(bool& isHandled) {
    // The screen itself is asked first, then its showing layers in list order, until one sets
    // isHandled.
    if (isHandled) return;
    OnDeviceBackButtonPressed(isHandled);
    if (!_layers) return;
    // A handler may close layers, so the loop runs over a copy.
    const std::vector<Ref<ScreenBase>> layers = *_layers;
    for (const auto& ref : layers) {
        if (isHandled) return;
        ScreenBase* layer = ref.get();
        if (layer && layer->_pIsShowing()) layer->OnDeviceBackButtonPressed(isHandled);
    }
}

void ScreenBase::NotifyLayoutChanged(bool hasContentChanged) {
    _onLayoutChanged.Invoke(hasContentChanged);
}

// --- Safe area ---

platform::Rect ScreenBase::GetSafeArea() {
    return platform::Screen::safeArea();
}

void ScreenBase::RefeshScreenSafe() {
    const platform::Rect area = GetSafeArea();
    // The anchors are rewritten only when the area changes, which keeps the check in each Tick
    // cheap.
    if (area != _lastSafeArea) ApplySafeArea(area);
}

void ScreenBase::ApplySafeArea(const platform::Rect& area) {
    platform::RectTransform* rect = _pScreenSafeRect();
    // Returning before _lastSafeArea is stored means that the area still counts as new and is
    // tried again on the next call.
    if (!rect) return;
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    // Anchors are fractions of the screen; without a screen there is nothing to fit.
    if (width <= 0.0f || height <= 0.0f) return;
    _lastSafeArea = area;
    // On a 1000 by 2000 screen with a safe area at (0, 100) of size 1000 by 1800, the anchors
    // become (0, 0.05) and (1, 0.95).
    rect->anchorMin({area.x() / width, area.y() / height});
    rect->anchorMax({(area.x() + area.width()) / width, (area.y() + area.height()) / height});
}

// Run-time state such as _tweenType, _layers and _screenFlow is not registered.
VEMLAK_REGISTER_TYPE(ScreenBase, "ScreenBase", "ScreenBase") {
    type.Base<platform::Behaviour>()
        .Field("_isManualShow", &ScreenBase::_isManualShow)
        .Field("_canvas", &ScreenBase::_canvas)
        .Field("_uiScreenDepth", &ScreenBase::_uiScreenDepth)
        .Field("_isLayer", &ScreenBase::_isLayer)
        .Field("_isUseSecondaryRootCanvas", &ScreenBase::_isUseSecondaryRootCanvas)
        .Field("_isShowPreviousScreenWhileTweeningIn",
               &ScreenBase::_isShowPreviousScreenWhileTweeningIn)
        .Field("_screenSafeRect", &ScreenBase::_screenSafeRect);
}

/*
 * Keeps the known screens and the flows that show them: one main flow for ordinary navigation and
 * a pooled flow for each popup. Awake builds the pool, the main flow and the registration counter,
 * so it has to run before these are used; Start then registers the screens already in the subtree.
 * Each flow reports its screen changes to OnScreenChanged, which orders the active flows by depth
 * and derives the current screen and the location string from that order. The back key and the
 * walks over active screens work from its results.
 */
#include "app/ScreenFacade.h"

#include <algorithm>

#include "app/BackButtonHandler.h"
#include "app/CameraStackManager.h"
#include "foundation/Facades.h"
#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

using platform::Ref;

namespace {

// These events belong to the class, not to an instance, so a listener can subscribe before a
// facade exists and has to unsubscribe by itself.
struct Statics {
    platform::Event<ScreenBase*> onRegisterScreen;
    platform::Event<> onCurrentScreenChanged;
    platform::Event<> onCurrentLocationChanged;
};

Statics& S() {
    return ResettableStatic<Statics>();
}

// The engine's text of a component, for warnings.
std::string TextOf(const ScreenBase* screen) {
    return screen->_pScreenName() + " (" + screen->FullTypeName() + ")";
}

// The screen code hands its UI camera to the camera stack as it loads.
const bool kUICameraSource = [] {
    // The facade is looked up at each call, not captured, so the source can be installed before a
    // facade exists; until one is registered the camera is null.
    CameraStackManager::SetUICameraSource([]() -> platform::Camera* {
        Ref<ScreenFacade> facade = Facades<ScreenFacade>::Instance();
        return facade ? facade->_pMainUICamera() : nullptr;
    });
    return true;
}();

}  // namespace

platform::Event<ScreenBase*>& ScreenFacade::_pOnRegisterScreen() {
    return S().onRegisterScreen;
}
platform::Event<>& ScreenFacade::_pOnCurrentScreenChanged() {
    return S().onCurrentScreenChanged;
}
platform::Event<>& ScreenFacade::_pOnCurrentLocationChanged() {
    return S().onCurrentLocationChanged;
}

ScreenFacade::~ScreenFacade() = default;

platform::Camera* ScreenFacade::_pMainUICamera() const {
    return _uiUICamera.get();
}

// Covers popup flows as well as the main one, since both are in the active list.
bool ScreenFacade::_pIsAnyScreenTweening() const {
    return std::any_of(_activeScreenFlows.begin(), _activeScreenFlows.end(),
                       [](const FlowPtr& f) { return f && f->_pIsTransitioning(); });
}

// --- Creation ---

void ScreenFacade::Awake() {
    Facades<ScreenFacade>::Register(this);
    ScreenBase::_pOnScreenDepthChanged().Add(
        platform::Delegate<void(ScreenBase*)>(this, &ScreenFacade::OnScreenDepthChanged));
    BackButtonHandler::_pOnDeviceBackButtonPressed().Add(
        platform::Delegate<void(bool&)>(this, &ScreenFacade::OnDeviceBackButtonPressed));
    _screens.clear();
    _screenSingletons.clear();
    // Registration jobs may nest: RegisterScreen opens one inside the job that Start holds, and
    // the end-of-batch work runs from this callback.
    _screenRegistrationJobs = std::make_unique<JobCounter>([this] { OnEndOfRegistration(); });

    // Screens keep shared pointers to flows, so a flow can outlive the facade. The weak copy of
    // _life lets a late callback find that out before it touches this.
    std::weak_ptr<int> life = _life;
    _screenFlowPool = std::make_unique<ZarvikEngine::ObjectPool<FlowPtr>>(
        0, ZarvikEngine::ObjectPool<FlowPtr>::DInternalAlloc([this, life] {
            auto flow = std::make_shared<ScreenFlow>();
            // Subscribed where the flow object is built; CreateScreenFlow does not subscribe again
            // when it hands a flow out.
            flow->_pOnScreenChanged().Add([this, life] {
                if (!life.expired()) OnScreenChanged();
            });
            return flow;
        }));
    // The main flow takes one place in the pool, so a limit of 0 or less is raised to 1. With a
    // limit of 3, the main flow uses one of the three.
    _screenFlowPool->Size(std::max(_screenFlowCountMax, 1));
    _mainScreenFlow = _screenFlowPool->Allocate();
    _activeScreenFlows.clear();
    _activeScreenFlows.reserve(static_cast<std::size_t>(std::max(_screenFlowCountMax, 1)));
    _activeScreenFlows.push_back(_mainScreenFlow);
    platform::Object::DontDestroyOnLoad(gameObject());
}

// Includes inactive children. The screens are held as Refs and tested again in the loop because a
// registration hook may destroy one that is still to come.
void ScreenFacade::Start() {
    std::vector<ScreenBase*> found = gameObject()->GetComponentsInChildren<ScreenBase>(true);
    std::vector<Ref<ScreenBase>> screens(found.begin(), found.end());
    // The outer job makes one batch of the whole loop: three screens cause one sort and one round
    // of OnNewScreensRegistered, not three.
    BeginScreenRegistrationJob();
    for (const auto& screen : screens)
        if (screen) RegisterScreen(screen.get());
    EndScreenRegistrationJob();
}

// Both events live outside the facade, so a subscription left behind would call into a destroyed
// object. Each Remove has to name the same object and method as the Add in Awake.
void ScreenFacade::OnDestroy() {
    ScreenBase::_pOnScreenDepthChanged().Remove(
        platform::Delegate<void(ScreenBase*)>(this, &ScreenFacade::OnScreenDepthChanged));
    BackButtonHandler::_pOnDeviceBackButtonPressed().Remove(
        platform::Delegate<void(bool&)>(this, &ScreenFacade::OnDeviceBackButtonPressed));
}

// --- Registration ---

void ScreenFacade::BeginScreenRegistrationJob() {
    // Each begin needs its matching end, or the batch stays open and OnScreenDepthChanged keeps
    // skipping its sort. Without a counter, as before Awake, both calls do nothing.
    if (_screenRegistrationJobs) _screenRegistrationJobs->BeginJob();
}

void ScreenFacade::EndScreenRegistrationJob() {
    if (_screenRegistrationJobs) _screenRegistrationJobs->EndJob();
}

// A screen registered twice is listed once, but its hook and the event run again. A second screen
// of an already registered type logs an error and still joins the list; the singleton entry stays
// with the first.
void ScreenFacade::RegisterScreen(ScreenBase* screen) {
    if (!screen) return;
    BeginScreenRegistrationJob();
    Ref<ScreenBase> ref(screen);
    if (std::find(_screens.begin(), _screens.end(), ref) == _screens.end()) _screens.push_back(ref);
    // Taken through the reference, typeid gives the screen's most derived class, so every concrete
    // screen class has its own entry.
    const std::type_index type(typeid(*screen));
    auto it = _screenSingletons.find(type);
    if (it == _screenSingletons.end()) {
        _screenSingletons.emplace(type, ref);
    } else if (it->second != ref) {
        platform::Debug::LogError("[ScreenFacade] Different " + screen->TypeName() +
                                  " singleton already registered!");
    }
    // The screen's own hook runs before the event, so listeners meet a screen that has already
    // handled its registration. The job is still open here, so screens they register in turn join
    // the same batch.
    screen->OnRegisterScreen();
    _pOnRegisterScreen().Invoke(screen);
    EndScreenRegistrationJob();
}

void ScreenFacade::OnEndOfRegistration() {
    SortScreensByDepth();
    // Iterates over a copy, since a hook may register further screens and so grow _screens during
    // the loop.
    const std::vector<Ref<ScreenBase>> screens = _screens;
    for (const auto& screen : screens)
        if (ScreenBase* s = screen.get()) s->OnNewScreensRegistered();
}

// Draw order follows sibling order: depths 10, 0 and 10 get the indices 1, 0 and 2. _screens
// itself keeps its registration order, on which FindScreen depends.
void ScreenFacade::SortScreensByDepth() {
    std::vector<ScreenBase*> sorted;
    sorted.reserve(_screens.size());
    for (const auto& screen : _screens)
        if (ScreenBase* s = screen.get()) sorted.push_back(s);
    // Stable: equal depths keep registration order, so sibling and draw order hold still.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ScreenBase* a, const ScreenBase* b) {
        return a->_pDepth() < b->_pDepth();
    });
    for (std::size_t i = 0; i < sorted.size(); ++i)
        sorted[i]->transform()->SetSiblingIndex(static_cast<int>(i));
}

void ScreenFacade::OnScreenDepthChanged(ScreenBase* /*screen*/) {
    // While a batch is open the sort can wait, because OnEndOfRegistration sorts anyway.
    if (_screenRegistrationJobs && _screenRegistrationJobs->_pHasJobs()) return;
    SortScreensByDepth();
}

// Returns a registered, inactive copy of the template, or null without a template or when
// instantiation fails. A missing secondary canvas is logged and the copy goes under the main
// canvas, or under the facade itself if there is none.
ScreenBase* ScreenFacade::LoadScreenTemplate(ScreenBase* screenTemplate) {
    if (!screenTemplate) return nullptr;
    platform::Transform* parent = transform();
    if (platform::Canvas* main = _uiMainCanvas.get()) parent = main->transform();
    if (screenTemplate->_pIsUseSecondaryRootCanvas()) {
        if (platform::Canvas* secondary = _secondaryCanvas.get())
            parent = secondary->transform();
        else
            platform::Debug::LogError("[ScreenFacade] No secondary canvas");
    }
    platform::GameObject* source = screenTemplate->gameObject();
    const bool wasActive = source->activeSelf();
    // The copy takes over the inactive state, which holds back its Awake, and with it OnCreated,
    // until the first show activates it. The template gets its former state back before the null
    // check, so a failed copy does not leave it switched off.
    source->SetActive(false);
    ScreenBase* screen = platform::Instantiate(screenTemplate, parent, false);
    source->SetActive(wasActive);
    if (!screen) return nullptr;
    platform::GameObject* go = screen->gameObject();
    go->name(source->name());
    go->transform()->localScale(platform::Vector3::one());
    RegisterScreen(screen);
    // Whatever the registration hook or a listener did to the active state, the screen is handed
    // back inactive.
    go->SetActive(false);
    return screen;
}

// --- The main flow ---

void ScreenFacade::ShowScreen(const std::string& screenName, bool doClearHistory,
                              bool doAddCurrentScreenToHistory, DCallback onComplete) {
    // An empty name is ignored silently and an unknown one is logged; in neither case does
    // onComplete run.
    if (screenName.empty()) return;
    ScreenBase* screen = FindScreen(screenName);
    if (!screen) {
        platform::Debug::LogError("ScreenFacade: Failed to find screen: " + screenName);
        return;
    }
    ShowScreen(screen, doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
}

void ScreenFacade::ShowScreen(ScreenBase* screen, bool doClearHistory,
                              bool doAddCurrentScreenToHistory, DCallback onComplete) {
    if (!_mainScreenFlow) {
        platform::Debug::LogError("ScreenFacade: ShowScreen: Null _mainScreenFlow");
        return;
    }
    _mainScreenFlow->ShowScreen(screen, doClearHistory, doAddCurrentScreenToHistory,
                                std::move(onComplete));
}

void ScreenFacade::ShowPreviousScreen(DCallback onComplete) {
    if (!_mainScreenFlow) {
        platform::Debug::LogError("ScreenFacade: ShowPreviousScreen: Null _mainScreenFlow");
        return;
    }
    _mainScreenFlow->ShowPreviousScreen(std::move(onComplete));
}

void ScreenFacade::ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory,
                                DCallback onComplete) {
    if (!_mainScreenFlow) {
        platform::Debug::LogError("ScreenFacade: ShowNoScreen: Null _mainScreenFlow");
        return;
    }
    _mainScreenFlow->ShowNoScreen(doClearHistory, doAddCurrentScreenToHistory,
                                  std::move(onComplete));
}

// Names must match exactly. Of several screens with the same name the one registered first wins,
// and destroyed screens are skipped.
ScreenBase* ScreenFacade::FindScreen(const std::string& screenName) const {
    for (const auto& screen : _screens)
        if (ScreenBase* s = screen.get(); s && s->_pScreenName() == screenName) return s;
    return nullptr;
}

// --- Popups ---

void ScreenFacade::ShowPopupOverlay(ScreenBase* screen, DCallback onShowComplete,
                                    DCallback onFlowEnd) {
    // A refused popup runs neither callback, so a caller cannot wait on them to learn of the
    // refusal.
    if (!screen) {
        platform::Debug::LogWarning("ScreenFacade: ShowPopupOverlay: Null screen");
        return;
    }
    if (screen->_pIsShowing()) {
        platform::Debug::LogWarning("ScreenFacade: ShowPopupOverlay: Screen already showing: " +
                                    TextOf(screen));
        return;
    }
    if (screen->_pScreenFlow()) {
        platform::Debug::LogWarning(
            "ScreenFacade: ShowPopupOverlay: Screen already assigned to screen flow: " +
            TextOf(screen));
        return;
    }
    FlowPtr flow = CreateScreenFlow(nullptr);
    if (!flow) {
        platform::Debug::LogError("ScreenFacade: ShowPopupOverlay: Failed to create new flow");
        return;
    }
    // The flow's end event stores the lambda below, so capturing a FlowPtr there would make the
    // flow keep itself alive.
    std::weak_ptr<ScreenFlow> weakFlow = flow;
    std::weak_ptr<int> life = _life;
    // Added before the show, so an end raised during ShowScreen is caught as well. The caller's
    // callback runs even when the facade is gone; as it may itself destroy the facade, life is
    // tested after it. The flow is freed last, so a popup opened from that callback cannot be
    // given this same flow.
    flow->_pOnEnd().Add([this, life, weakFlow, onFlowEnd] {
        if (onFlowEnd) onFlowEnd();
        if (life.expired()) return;
        if (FlowPtr ended = weakFlow.lock()) DestroyScreenFlow(ended);
    });
    flow->ShowScreen(screen, false, true, std::move(onShowComplete));
}

ScreenFacade::FlowPtr ScreenFacade::CreateScreenFlow(DCallback onFlowEnd) {
    if (!_screenFlowPool) return nullptr;
    FlowPtr flow = _screenFlowPool->Allocate();
    // The pool may have no flow to give; callers must expect null.
    if (!flow) return nullptr;
    // The reset comes before the callback is added, so it cannot affect the new subscription.
    flow->Reset();
    flow->_pOnEnd().Add(std::move(onFlowEnd));
    // The search keeps a flow from being listed twice. A new flow goes to the back, the place
    // IsScreenOnTop reads, until the next OnScreenChanged sorts the list.
    if (std::find(_activeScreenFlows.begin(), _activeScreenFlows.end(), flow) ==
        _activeScreenFlows.end())
        _activeScreenFlows.push_back(flow);
    return flow;
}

// Frees a flow only if it was still active, so a second call for the same flow does not put it in
// the pool twice. Callers pass a FlowPtr of their own, as ShowPopupOverlay does, not a reference
// into _activeScreenFlows, whose elements shift in the erase.
void ScreenFacade::DestroyScreenFlow(const FlowPtr& flow) {
    if (!flow) return;
    auto it = std::find(_activeScreenFlows.begin(), _activeScreenFlows.end(), flow);
    if (it == _activeScreenFlows.end()) return;
    _activeScreenFlows.erase(it);
    if (_screenFlowPool) _screenFlowPool->Free(flow);
}

// --- Screen changes ---

void ScreenFacade::OnScreenChanged() {
    // Flows without a current screen go last; the rest by their screen's depth.
    std::stable_sort(_activeScreenFlows.begin(), _activeScreenFlows.end(),
                     [](const FlowPtr& a, const FlowPtr& b) {
                         const ScreenBase* sa = a ? a->_pCurrentScreen() : nullptr;
                         const ScreenBase* sb = b ? b->_pCurrentScreen() : nullptr;
                         // Two flows without a screen compare as equal in both directions, which
                         // the strict ordering needed by stable_sort demands.
                         if (!sa || !sb) return sa && !sb;
                         return sa->_pDepth() < sb->_pDepth();
                     });

    ScreenBase* current = nullptr;
    // Walks from the greatest depth down and skips layers. With a main screen at depth 0 and a
    // popup at 10 the popup is current, unless it is marked as a layer; then the main screen is.
    for (auto it = _activeScreenFlows.rbegin(); it != _activeScreenFlows.rend(); ++it) {
        ScreenBase* s = *it ? (*it)->_pCurrentScreen() : nullptr;
        if (s && !s->_pIsLayer()) {
            current = s;
            break;
        }
    }
    if (current != _currentScreen.get()) {
        // Stored before the event is raised, so listeners already read the new screen.
        _currentScreen = Ref(current);
        _pOnCurrentScreenChanged().Invoke();
    }

    // Joins the names from the lowest depth up, layers included: Home under Settings gives
    // Home.Settings.
    std::string location;
    for (std::size_t i = 0; i < _activeScreenFlows.size(); ++i) {
        const ScreenBase* s =
            _activeScreenFlows[i] ? _activeScreenFlows[i]->_pCurrentScreen() : nullptr;
        if (!s) continue;
        // Flows without a screen were sorted to the end, so a named flow past index 0 has a name
        // before it and the text never starts with a dot.
        if (i != 0) location += '.';
        location += s->_pScreenName();
    }
    if (location != _currentLocation) {
        // The old location is saved before it is overwritten, and both are set when listeners run.
        _previousLocation = _currentLocation;
        _currentLocation = location;
        _pOnCurrentLocationChanged().Invoke();
    }
}

void ScreenFacade::OnDeviceBackButtonPressed(bool& isHandled) {
    // A press that another listener has already handled goes no further; otherwise the current
    // screen may set the flag for the listeners after this one.
    if (isHandled) return;
    if (ScreenBase* current = _currentScreen.get())
        current->NotifyDeviceBackButtonPressed(isHandled);
}

// --- Active screens ---

bool ScreenFacade::IsScreenOnTop(const ScreenBase* screen) const {
    // Compares flows, not depths: the screen is on top when the flow it is shown in stands last in
    // the active list.
    return screen && !_activeScreenFlows.empty() &&
           screen->_pScreenFlow() == _activeScreenFlows.back();
}

void ScreenFacade::ForEachActiveScreen(const ScreenBase::DAction& action) {
    if (!action) return;
    // The action may open or end flows, which reorders or resizes the active list; the copy keeps
    // the loop valid and the flows alive.
    const std::vector<FlowPtr> flows = _activeScreenFlows;
    for (const FlowPtr& flow : flows) {
        ScreenBase* screen = flow ? flow->_pCurrentScreen() : nullptr;
        if (screen) screen->ForEachLayer(true, action);
    }
}

// Searches from the lowest depth up, each screen with its layers, and returns the first match. It
// walks the live list, so the predicate must not show screens or end flows.
ScreenBase* ScreenFacade::FindActiveScreen(const ScreenBase::DPredicate& pred) {
    if (!pred) return nullptr;
    for (const FlowPtr& flow : _activeScreenFlows) {
        ScreenBase* screen = flow ? flow->_pCurrentScreen() : nullptr;
        if (!screen) continue;
        if (ScreenBase* found = screen->FindLayer(true, pred)) return found;
    }
    return nullptr;
}

// --- Canvas points and debug drawing ---

bool ScreenFacade::ScreenToCanvasWorldPoint(const platform::Vector2& screenPoint,
                                            platform::Vector3& worldPoint) const {
    return ScreenToCanvasWorldPoint(screenPoint, _uiMainCanvas.get(), worldPoint);
}

bool ScreenFacade::ScreenToCanvasWorldPoint(const platform::Vector2& screenPoint,
                                            const platform::Canvas* screenCanvas,
                                            platform::Vector3& worldPoint) const {
    // Set first, so that a call without a canvas or camera returns false with a zero point and not
    // a leftover value.
    worldPoint = platform::Vector3::zero();
    platform::Camera* camera = _uiUICamera.get();
    if (!screenCanvas || !camera) return false;
    return platform::RectTransformUtility::ScreenPointToWorldPointInRectangle(
        screenCanvas->rectTransform(), screenPoint, camera, worldPoint);
}

// Gives each flow its own column in active order: with leftX 10 and a width of 200 they start at
// 10, 210 and 410. A null entry takes no column.
void ScreenFacade::DebugRender(int leftX, int topY, int columnWidth, int lineHeight) const {
    int x = leftX;
    for (const FlowPtr& flow : _activeScreenFlows) {
        if (!flow) continue;
        flow->DebugRender(x, topY, columnWidth, lineHeight);
        x += columnWidth;
    }
}

// Registers the canvases, the camera and the flow limit; the screen list, the pool and the active
// flows are set up in Awake instead.
VEMLAK_REGISTER_TYPE(ScreenFacade, "ScreenFacade", "ScreenFacade") {
    type.Base<platform::Behaviour>()
        .Field("_uiMainCanvas", &ScreenFacade::_uiMainCanvas)
        .Field("_uiUICamera", &ScreenFacade::_uiUICamera)
        .Field("_secondaryCanvas", &ScreenFacade::_secondaryCanvas)
        .Field("_screenFlowCountMax", &ScreenFacade::_screenFlowCountMax);
}

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "app/ScreenBase.h"
#include "app/ScreenFlow.h"
#include "foundation/JobCounter.h"
#include "foundation/ObjectPool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
class Canvas;
}  // namespace platform

// The app-wide screen manager, on the root of the UI hierarchy and kept across scene loads.
// It registers every screen below it (at its first frame, as one batch) and every screen made
// from a template, keeps them in depth order (sibling order, equal depths in registration
// order), and runs a pool of flows: the main flow and popup flows above it (three with the
// default pool of four). It knows the current screen (the top screen that is not a layer,
// over all flows) and the location (the current screens' object names joined by '.'), and
// hands the device back key to the current screen. Reached through Facades<ScreenFacade>.
class ScreenFacade : public platform::Behaviour {
public:
    static constexpr bool DO_DEBUG = true;

    using DCallback = ScreenBase::DCallback;
    using FlowPtr = std::shared_ptr<ScreenFlow>;

    // Designer-set.
    // Parent of instantiated screens; the facade's own object when unset.
    platform::Ref<platform::Canvas> _uiMainCanvas;
    platform::Ref<platform::Camera> _uiUICamera;
    // Parent of screens that ask for it.
    platform::Ref<platform::Canvas> _secondaryCanvas;
    int _screenFlowCountMax = 4;

    ScreenFacade() = default;
    ~ScreenFacade() override;

    static platform::Event<ScreenBase*>& _pOnRegisterScreen();
    static platform::Event<>& _pOnCurrentScreenChanged();
    static platform::Event<>& _pOnCurrentLocationChanged();

    platform::Camera* _pMainUICamera() const;
    ScreenBase* _pCurrentScreen() const { return _currentScreen.get(); }
    // None until the first screen change.
    const std::optional<std::string>& _pCurrentLocation() const { return _currentLocation; }
    const std::optional<std::string>& _pPreviousLocation() const { return _previousLocation; }
    const FlowPtr& _pMainScreenFlow() const { return _mainScreenFlow; }
    bool _pMoreThanOneFlowActive() const { return _activeScreenFlows.size() > 1; }
    // Some active flow has a transition running (transitions, not tweens).
    bool _pIsAnyScreenTweening() const;
    // The registered screens in registration order.
    const std::vector<platform::Ref<ScreenBase>>& _pScreens() const { return _screens; }
    const std::vector<FlowPtr>& _pActiveScreenFlows() const { return _activeScreenFlows; }

    void RegisterScreen(ScreenBase* screen);
    void BeginScreenRegistrationJob();
    void EndScreenRegistrationJob();
    void BeginRegisteringScreens() { BeginScreenRegistrationJob(); }
    void EndRegisteringScreens() { EndScreenRegistrationJob(); }
    // An inactive copy of the template under the main (or secondary) canvas, named exactly
    // like the template and registered; its creation hooks wait for its first show.
    ScreenBase* LoadScreenTemplate(ScreenBase* screenTemplate);

    // On the main flow. An empty name does nothing.
    void ShowScreen(const std::string& screenName, bool doClearHistory,
                    bool doAddCurrentScreenToHistory, DCallback onComplete);
    void ShowScreen(ScreenBase* screen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                    DCallback onComplete);
    void ShowPreviousScreen(DCallback onComplete);
    void ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory, DCallback onComplete);
    ScreenBase* FindScreen(const std::string& screenName) const;

    // Shows the screen on a popup flow of its own, which goes back to the pool when it ends
    // (after onFlowEnd). A full pool shows nothing.
    void ShowPopupOverlay(ScreenBase* screen, DCallback onShowComplete, DCallback onFlowEnd);
    FlowPtr CreateScreenFlow(DCallback onFlowEnd);
    // A flow that is not active is left alone.
    void DestroyScreenFlow(const FlowPtr& flow);

    bool IsScreenOnTop(const ScreenBase* screen) const;
    void ForEachActiveScreen(const ScreenBase::DAction& action);
    ScreenBase* FindActiveScreen(const ScreenBase::DPredicate& pred);
    template <typename T>
    T* FindActiveScreenOfType() {
        return dynamic_cast<T*>(
            FindActiveScreen([](ScreenBase* s) { return dynamic_cast<T*>(s) != nullptr; }));
    }
    // The screen registered for exactly the class T.
    template <typename T>
    T* GetScreenInstance() const {
        auto it = _screenSingletons.find(std::type_index(typeid(T)));
        return it == _screenSingletons.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    bool ScreenToCanvasWorldPoint(const platform::Vector2& screenPoint,
                                  platform::Vector3& worldPoint) const;
    bool ScreenToCanvasWorldPoint(const platform::Vector2& screenPoint,
                                  const platform::Canvas* screenCanvas,
                                  platform::Vector3& worldPoint) const;

    void DebugRender() const { DebugRender(25, 25, 180, 25); }
    void DebugRender(int leftX, int topY, int columnWidth, int lineHeight) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnEndOfRegistration();
    void SortScreensByDepth();
    void OnScreenDepthChanged(ScreenBase* screen);
    void OnScreenChanged();
    void OnDeviceBackButtonPressed(bool& isHandled);

    std::vector<platform::Ref<ScreenBase>> _screens;
    std::unordered_map<std::type_index, platform::Ref<ScreenBase>> _screenSingletons;
    std::unique_ptr<JobCounter> _screenRegistrationJobs;
    std::unique_ptr<ZarvikEngine::ObjectPool<FlowPtr>> _screenFlowPool;
    FlowPtr _mainScreenFlow;
    std::vector<FlowPtr> _activeScreenFlows;
    platform::Ref<ScreenBase> _currentScreen;
    std::optional<std::string> _currentLocation;
    std::optional<std::string> _previousLocation;
    // Flow listeners hold this weakly: a flow kept by a screen may outlive the facade.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

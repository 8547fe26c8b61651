#pragma once

#include "app/InitialisationObject.h"
#include "foundation/InitialisationProxyITarget.h"
#include "foundation/InitialisationState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Runs a component of another base as a start-up job: the target implements ITarget, and
// the proxy on the same object queues, starts and polls it.
class InitialisationProxy : public InitialisationObject {
public:
    // The job contract of the target (foundation/InitialisationProxyITarget.h).
    using ITarget = InitialisationProxyITarget;

    static constexpr const char* LOG_TAG = "[InitialisationProxy] ";

    InitialisationProxy() = default;

    // Designer-set: the component to run, on the same object.
    platform::Ref<platform::Component> _targetScript;
    // The target as held: set from _targetScript at creation, or directly. It must be a
    // component that implements ITarget.
    platform::Ref<platform::Component> _target;

    // The target as ITarget, or none.
    ITarget* _pTarget() const;

    // Some proxy on the component's object has it as its target script.
    static bool IsProxied(const platform::Component* component);

protected:
    void OnCreated() override;
    void OnRemoved() override;
    void startInitialising() override;
    InitialisationState updateInitialisation() override;
    bool CanBeQueued() override;

private:
    // Resolves _target from _targetScript; logs once when neither gives an ITarget.
    bool ResolveTarget();

    bool _hasReportedTarget = false;
};

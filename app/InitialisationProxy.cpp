/*
 * Forwards the life of a start-up job to a target component: creation and removal set the target's
 * state, and starting and ticking call the target and copy its state back into the proxy. The job
 * manager sees only the proxy, so the copied state is what decides whether the job has started or
 * finished. ResolveTarget has to find a usable target before the proxy may be queued.
 */
#include "app/InitialisationProxy.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

InitialisationProxy::ITarget* InitialisationProxy::_pTarget() const {
    return dynamic_cast<ITarget*>(_target.get());
}

// Compares _targetScript only; a proxy given its target through _target alone is not found.
bool InitialisationProxy::IsProxied(const platform::Component* component) {
    if (!component || !component->gameObject()) return false;
    for (InitialisationProxy* proxy : component->gameObject()->GetComponents<InitialisationProxy>())
        if (proxy->_targetScript.get() == component) return true;
    return false;
}

bool InitialisationProxy::ResolveTarget() {
    // A set _targetScript decides alone: if it does not implement ITarget, the result is false
    // even when _target holds a usable one.
    if (platform::Component* script = _targetScript.get()) {
        if (dynamic_cast<ITarget*>(script)) {
            _target = platform::Ref(script);
            return true;
        }
        // Creation, queueing and starting can each resolve again, so the flag keeps the error to
        // one report.
        if (!_hasReportedTarget) {
            _hasReportedTarget = true;
            platform::Debug::LogError(
                std::string(LOG_TAG) + "Target script '" + script->gameObject()->name() + " (" +
                    script->FullTypeName() + ")' does not implement ITarget interface",
                this);
        }
        return false;
    }
    if (_pTarget()) return true;
    // Without any target the job could never start and would hold start-up back for ever.
    if (!_hasReportedTarget) {
        _hasReportedTarget = true;
        platform::Debug::LogError(std::string(LOG_TAG) + "No target script or target on '" +
                                      _pName() + "'; the proxy is not queued",
                                  this);
    }
    return false;
}

bool InitialisationProxy::CanBeQueued() {
    return ResolveTarget();
}

void InitialisationProxy::OnCreated() {
    // Skipping the base's hook keeps a proxy without a target out of the queue.
    if (!ResolveTarget()) return;
    _pTarget()->_pInitialisationState(InitialisationState::WAITING_TO_START);
    InitialisationObject::OnCreated();
}

void InitialisationProxy::OnRemoved() {
    // Set even if the target never ran, so code that reads its state does not see it as still
    // waiting.
    if (ITarget* target = _pTarget()) target->_pInitialisationState(InitialisationState::FINISHED);
    InitialisationObject::OnRemoved();
}

void InitialisationProxy::startInitialising() {
    // A proxy queued before its own creation (an inactive child of the facade) resolves here.
    if (!_pTarget()) ResolveTarget();
    if (ITarget* target = _pTarget()) {
        target->OnStartInitialising();
        // If the target is still at WAITING_TO_START, Begin returns false and OnStartInitialising
        // is called again on the next pass.
        _currentState = target->_pInitialisationState();
    }
}

InitialisationState InitialisationProxy::updateInitialisation() {
    if (ITarget* target = _pTarget()) _currentState = target->OnUpdateInitialising();
    return _currentState;
}

VEMLAK_REGISTER_TYPE(InitialisationProxy, "InitialisationProxy", "InitialisationProxy") {
    type.Base<InitialisationObject>()
        .Field("_targetScript", &InitialisationProxy::_targetScript)
        .Field("_target", &InitialisationProxy::_target);
}

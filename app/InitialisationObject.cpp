/*
 * Ties a job's state to its place in the facade's queue: creation queues it, removal or
 * destruction takes it out. In between, the job manager calls Begin until the job leaves
 * WAITING_TO_START, then Tick once per pass until the state is FINISHED.
 */
#include "app/InitialisationObject.h"

#include <algorithm>

#include "app/InitialisationFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

InitialisationObject::~InitialisationObject() {
    if (InitialisationFacade* facade = _queuedIn.get()) facade->removeFromQueue(this);
}

void InitialisationObject::AddInitialisationDependency(InitialisationObject* newDep) {
    // The warning does not end the call; the dependency is still added to the list.
    if (_currentState == InitialisationState::FINISHED)
        platform::Debug::LogWarning(
            "[InitialisationObject] Adding dependency: New dependency will have no effect "
            "because initialisaion has already finished",
            this);
    if (!newDep) return;
    platform::Ref<InitialisationObject> dep(newDep);
    if (std::find(_initDepends.begin(), _initDepends.end(), dep) == _initDepends.end())
        _initDepends.push_back(dep);
}

std::string InitialisationObject::_pName() const {
    return gameObject() ? gameObject()->name() : name();
}

bool InitialisationObject::Begin() {
    // A job that sets FINISHED here still counts as started, and with the default
    // updateInitialisation it is ticked in the same pass and can finish in it.
    startInitialising();
    return _currentState != InitialisationState::WAITING_TO_START;
}

void InitialisationObject::Tick() {
    _currentState = updateInitialisation();
}

void InitialisationObject::OnCreated() {
    if (InitialisationFacade* facade = InitialisationFacade::_pInstance()) {
        facade->addToQueue(this);
        _currentState = InitialisationState::WAITING_TO_START;
    }
}

// The job leaves the manager without a finished event, even though its state reads FINISHED.
void InitialisationObject::OnRemoved() {
    _currentState = InitialisationState::FINISHED;
    // A facade is never made for this.
    if (InitialisationFacade::_pExists()) InitialisationFacade::_pInstance()->removeFromQueue(this);
}

VEMLAK_REGISTER_TYPE(InitialisationObject, "InitialisationObject", "InitialisationObject") {
    type.Base<platform::Behaviour>().Field("_initDepends", &InitialisationObject::_initDepends);
}

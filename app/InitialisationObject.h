#pragma once

#include <string>
#include <vector>

#include "app/InitialisationState.h"
#include "app/JobManager.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class InitialisationFacade;

// Base of the start-up jobs. The job queues itself with the initialisation facade when it is
// created (making the facade if need be) and leaves the queue when it is destroyed, which
// releases the jobs that wait for it. A subclass does its work in startInitialising, which
// sets _currentState to INITIALISING or FINISHED (left at WAITING_TO_START, the start is
// tried again next frame), and either sets FINISHED later or overrides
// updateInitialisation, whose value replaces the state once per frame from the start on.
class InitialisationObject : public platform::Behaviour, public JobManager::IJob {
public:
    ~InitialisationObject() override;

    // Designer-set: the jobs this one waits for, read when the job is queued.
    std::vector<platform::Ref<InitialisationObject>> _initDepends;

    InitialisationState _pInitialisationState() const { return _currentState; }

    // Takes effect only if the job is queued afterwards.
    void AddInitialisationDependency(InitialisationObject* newDep);

    // JobManager::IJob
    std::string _pName() const override;
    bool Begin() override;
    void Tick() override;
    bool _pIsFinished() const override { return _currentState == InitialisationState::FINISHED; }

protected:
    InitialisationObject() = default;

    // The creation and destruction hooks of a start-up job; overrides call the base's.
    virtual void OnCreated();
    virtual void OnRemoved();
    virtual void startInitialising() {}
    virtual InitialisationState updateInitialisation() { return _currentState; }
    // False keeps the job out of the facade's queue (a proxy without a usable target).
    virtual bool CanBeQueued() { return true; }

    // Start-up jobs hook in through OnCreated and OnRemoved.
    void Awake() final { OnCreated(); }
    void OnDestroy() final { OnRemoved(); }

    InitialisationState _currentState = InitialisationState::WAITING_TO_START;

private:
    friend class InitialisationFacade;
    // The facade whose queue holds this job. A job queued by the facade but never created
    // (an inactive child) gets no destruction hook, so its destructor leaves the queue.
    platform::Ref<InitialisationFacade> _queuedIn;
};

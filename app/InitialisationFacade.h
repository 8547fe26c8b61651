#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/JobManager.h"
#include "foundation/ZarvikSceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class InitialisationObject;

// Runs the start-up jobs. Jobs queue themselves as their objects are created; at its first
// frame the facade also queues the job of each of its direct children, in child order. No
// job starts before that first frame; from then on the job manager makes one pass every
// frame. Made on first use and kept across scene loads. It writes nothing to the log.
class InitialisationFacade : public ZarvikSceneSingleton<InitialisationFacade>,
                             public JobManager::IOwner {
public:
    InitialisationFacade() = default;

    // Designer-set: chain the jobs whose object names begin with a number, in the order of
    // their dotted number prefixes.
    bool _orderByNumberPrefix = false;

    // One-shot: the listeners are called when all queued jobs have finished, then dropped
    // (a listener added during that call is dropped with them). Test _pHasFinished first.
    platform::Event<>& _pOnFinished() { return _onFinished; }
    // No job manager yet, or no unfinished job.
    bool _pHasFinished() const;

    void addToQueue(InitialisationObject* obj);
    void removeFromQueue(InitialisationObject* obj);
    // Sorts the queue by number prefix and makes each numbered job wait for the one before.
    void DoOrderByNumberPrefix();

    // Real seconds since start-up at the facade's first frame; 0 before it.
    float _pQueueStartTime() const { return _queueStartTime; }
    JobManager* _pJobManager() const { return _jobManager.get(); }
    const std::vector<platform::Ref<InitialisationObject>>& _pObjects() const { return _objects; }

    // JobManager::IOwner
    std::string _pName() const override { return "InitialisationFacade"; }
    // Open from the facade's first frame on.
    bool _pCanStartJobs() const override { return _hasQueueStarted; }

protected:
    void OnInitialise() override;
    void Start() override;
    void Update() override;

private:
    void OnAllJobsFinished();

    float _queueStartTime = 0.0f;
    // The gate is a flag rather than a start time above 0: a clock that reads 0 at the first
    // frame would otherwise keep every job from starting.
    bool _hasQueueStarted = false;
    std::unique_ptr<JobManager> _jobManager;
    std::vector<platform::Ref<InitialisationObject>> _objects;
    platform::Event<> _onFinished;
};

#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"

// Runs a set of jobs in dependency order. Each pass visits every registered job once, in
// registration order: it starts the jobs whose dependencies have finished, ticks the running
// ones and marks them finished. The manager references its jobs and does not own them;
// removing a job is the caller's business (UnregisterJob). Plain code: no engine, clock or
// log.
class JobManager {
public:
    enum class EJobState {
        NULL_ = 0,              // registered, not yet enabled
        WAITING_TO_START = 1,   // enabled; starts when its dependencies have finished
        RUNNING = 2,            // started; ticked once per pass
        WAITING_TO_FINISH = 3,  // reports finished, but a dependency has not finished yet
        FINISHED = 4,           // done; never visited again
    };

    class IJob {
    public:
        virtual ~IJob() = default;
        virtual std::string _pName() const = 0;
        // True when the job has started; asked again on later passes while false.
        virtual bool Begin() = 0;
        virtual void Tick() = 0;
        virtual bool _pIsFinished() const = 0;
    };

    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual std::string _pName() const = 0;
        // While false no job starts; running jobs are still ticked and finished.
        virtual bool _pCanStartJobs() const = 0;
    };

    // The manager's record of one job.
    class JobData {
    public:
        EJobState _state = EJobState::NULL_;
        // The records of the jobs this one waits for, each once, in order of addition.
        std::vector<JobData*> _dependencies;

        bool _pHasUnfinishedDependencies() const;

    private:
        friend class JobManager;
        // Cleared by UnregisterJob, so a pass that holds the record sees that a callback
        // removed the job.
        bool _registered = true;
    };

    // Without an owner, jobs may always start.
    explicit JobManager(IOwner* owner = nullptr);
    JobManager(const JobManager&) = delete;
    JobManager& operator=(const JobManager&) = delete;

    // A known job keeps its place and record.
    void RegisterJob(IJob* job, bool enable);
    // An unregistered dependency is registered first, not enabled.
    void AddDependency(IJob* job, IJob* dep);
    // For a registered job that is not yet enabled.
    void EnableJob(IJob* job);
    // Releases the jobs that waited for it.
    void UnregisterJob(IJob* job);

    // One pass.
    void UpdateJobs();
    // The same pass, for callers that drive the manager as a per-frame update.
    void Update() { UpdateJobs(); }

    bool _pHasAllJobsFinished() const { return _numUnfinishedJobs == 0; }
    int _pNumUnfinishedJobs() const { return _numUnfinishedJobs; }
    IOwner* _pOwner() const { return _owner; }
    const std::vector<IJob*>& _pJobs() const { return _jobs; }

    // Before Begin is called.
    platform::Event<IJob*>& _pOnJobStarting() { return _onJobStarting; }
    // After Begin returned true.
    platform::Event<IJob*>& _pOnJobStarted() { return _onJobStarted; }
    // After the job became FINISHED.
    platform::Event<IJob*>& _pOnJobFinished() { return _onJobFinished; }
    // At the end of a pass that drained the unfinished jobs.
    platform::Event<>& _pOnAllJobsFinished() { return _onAllJobsFinished; }

    // The job's record, or none.
    JobData* FindJobData(const IJob* job) const;

private:
    void UpdateJob(IJob* job);
    // False when a callback unregistered the job; it must not be touched again then.
    bool CheckStartJob(IJob* job, JobData& data);
    bool CanJobStart(const JobData& data) const;
    void CheckFinishJob(IJob* job, JobData& data);
    static bool CanJobFinish(const JobData& data);
    void RemoveDependency(JobData* dep);
    static void RemoveDependency(JobData& from, JobData* dep);

    IOwner* _owner;
    std::vector<IJob*> _jobs;
    // Shared so that a pass keeps the record it works on alive while a callback unregisters
    // the job. Dependency lists hold plain pointers: a record leaves every list before it is
    // dropped.
    std::unordered_map<const IJob*, std::shared_ptr<JobData>> _jobDataDict;
    platform::Event<IJob*> _onJobStarting;
    platform::Event<IJob*> _onJobStarted;
    platform::Event<IJob*> _onJobFinished;
    platform::Event<> _onAllJobsFinished;
    int _numUnfinishedJobs = 0;
};

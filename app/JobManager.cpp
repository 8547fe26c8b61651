#include "app/JobManager.h"

#include <algorithm>

bool JobManager::JobData::_pHasUnfinishedDependencies() const {
    return std::any_of(_dependencies.begin(), _dependencies.end(),
                       [](const JobData* d) { return d->_state != EJobState::FINISHED; });
}

JobManager::JobManager(IOwner* owner) : _owner(owner) {}

JobManager::JobData* JobManager::FindJobData(const IJob* job) const {
    auto it = _jobDataDict.find(job);
    return it == _jobDataDict.end() ? nullptr : it->second.get();
}

void JobManager::RegisterJob(IJob* job, bool enable) {
    if (!job) return;
    if (!FindJobData(job)) {
        _jobs.push_back(job);
        _jobDataDict.emplace(job, std::make_shared<JobData>());
    }
    if (enable) EnableJob(job);
}

void JobManager::AddDependency(IJob* job, IJob* dep) {
    if (!job || !dep) return;
    JobData* data = FindJobData(job);
    if (!data) return;
    if (!FindJobData(dep)) RegisterJob(dep, false);
    JobData* depData = FindJobData(dep);
    auto& deps = data->_dependencies;
    if (std::find(deps.begin(), deps.end(), depData) == deps.end()) deps.push_back(depData);
}

void JobManager::EnableJob(IJob* job) {
    JobData* data = FindJobData(job);
    if (!data || data->_state != EJobState::NULL_) return;
    data->_state = EJobState::WAITING_TO_START;
    ++_numUnfinishedJobs;
}

void JobManager::UnregisterJob(IJob* job) {
    if (!job) return;
    auto it = _jobDataDict.find(job);
    if (it == _jobDataDict.end()) return;
    RemoveDependency(it->second.get());
    it->second->_registered = false;
    _jobs.erase(std::find(_jobs.begin(), _jobs.end(), job));
    _jobDataDict.erase(it);
}

void JobManager::RemoveDependency(JobData* dep) {
    for (auto& [job, data] : _jobDataDict) RemoveDependency(*data, dep);
}

void JobManager::RemoveDependency(JobData& from, JobData* dep) {
    auto& deps = from._dependencies;
    deps.erase(std::remove(deps.begin(), deps.end(), dep), deps.end());
}

void JobManager::UpdateJobs() {
    const int before = _numUnfinishedJobs;
    // The length is read afresh at every step: jobs registered during the pass are visited
    // in it. A job unregistered at or before the current index shifts the later ones down,
    // so the one that followed it waits for the next pass.
    for (std::size_t i = 0; i < _jobs.size(); ++i) {
        IJob* job = _jobs[i];
        const JobData* data = FindJobData(job);
        if (!data || data->_state == EJobState::FINISHED) continue;
        UpdateJob(job);
    }
    // Counted over every registered job once the pass is over, not over the visited ones: a
    // job skipped by such a shift, or unregistered after its visit, must not make the
    // manager report all finished too early or too late.
    int unfinished = 0;
    for (const auto& [job, data] : _jobDataDict)
        if (data->_state != EJobState::FINISHED) ++unfinished;
    _numUnfinishedJobs = unfinished;
    if (before != 0 && unfinished == 0) _onAllJobsFinished.Invoke();
}

void JobManager::UpdateJob(IJob* job) {
    auto it = _jobDataDict.find(job);
    if (it == _jobDataDict.end()) return;
    std::shared_ptr<JobData> data = it->second;

    if (!CheckStartJob(job, *data)) return;

    switch (data->_state) {
        case EJobState::WAITING_TO_FINISH:
            CheckFinishJob(job, *data);
            break;
        case EJobState::RUNNING:
            job->Tick();
            if (!data->_registered) return;
            if (job->_pIsFinished()) CheckFinishJob(job, *data);
            break;
        default:
            break;
    }
}

bool JobManager::CheckStartJob(IJob* job, JobData& data) {
    if (_owner && !_owner->_pCanStartJobs()) return true;
    if (!CanJobStart(data)) return true;
    _onJobStarting.Invoke(job);
    if (!data._registered) return false;
    const bool started = job->Begin();
    if (!data._registered) return false;
    if (!started) return true;
    data._state = EJobState::RUNNING;
    _onJobStarted.Invoke(job);
    return data._registered;
}

bool JobManager::CanJobStart(const JobData& data) const {
    return data._state == EJobState::WAITING_TO_START && !data._pHasUnfinishedDependencies();
}

void JobManager::CheckFinishJob(IJob* job, JobData& data) {
    if (!CanJobFinish(data)) {
        data._state = EJobState::WAITING_TO_FINISH;
        return;
    }
    data._state = EJobState::FINISHED;
    _onJobFinished.Invoke(job);
}

bool JobManager::CanJobFinish(const JobData& data) {
    return (data._state == EJobState::RUNNING || data._state == EJobState::WAITING_TO_FINISH) &&
           !data._pHasUnfinishedDependencies();
}

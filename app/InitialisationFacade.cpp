/*
 * Keeps the list of queued jobs and hands each one to a JobManager, which does the starting,
 * ticking and finishing. A job comes in through addToQueue, from its own creation or from Start,
 * and goes out through removeFromQueue. The order of the list does not decide what runs first:
 * that follows from the manager's registration order and the dependencies passed to it. When a
 * pass drains the last unfinished job, the manager's event leads to OnAllJobsFinished.
 */
#include "app/InitialisationFacade.h"

#include <algorithm>

#include "app/InitialisationObject.h"
#include "app/NumberPrefixComparer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace {

// The job's object name; a destroyed job reads as unnumbered.
std::string_view NameOf(const platform::Ref<InitialisationObject>& obj) {
    const InitialisationObject* o = obj.get();
    if (!o || !o->gameObject()) return {};
    return o->gameObject()->name();
}

// Only the first character counts: "10 Audio" is numbered, "Audio 10" and an empty name are not.
bool IsNumbered(const platform::Ref<InitialisationObject>& obj) {
    std::string_view name = NameOf(obj);
    return !name.empty() && name[0] >= '0' && name[0] <= '9';
}

}  // namespace

bool InitialisationFacade::_pHasFinished() const {
    return !_jobManager || _jobManager->_pHasAllJobsFinished();
}

void InitialisationFacade::OnInitialise() {
    ZarvikSceneSingleton<InitialisationFacade>::OnInitialise();
    _jobManager = std::make_unique<JobManager>(this);
    _jobManager->_pOnAllJobsFinished().Add(
        platform::Delegate<void()>(this, &InitialisationFacade::OnAllJobsFinished));
    _objects.clear();
}

void InitialisationFacade::Start() {
    _queueStartTime = platform::Time::realtimeSinceStartup();
    _hasQueueStarted = true;
    // Children that are inactive have not been created yet; their jobs are queued and run
    // all the same.
    std::vector<platform::Transform*> children = transform()->children();
    // A child that already queued itself goes through addToQueue again, which passes on
    // dependencies it gained since, such as those from number ordering.
    for (platform::Transform* child : children) {
        if (auto* job = child->gameObject()->GetComponent<InitialisationObject>()) addToQueue(job);
    }
}

void InitialisationFacade::Update() {
    if (_jobManager) _jobManager->UpdateJobs();
}

void InitialisationFacade::addToQueue(InitialisationObject* obj) {
    if (!obj || !obj->CanBeQueued()) return;
    platform::Ref<InitialisationObject> ref(obj);
    if (std::find(_objects.begin(), _objects.end(), ref) == _objects.end()) {
        _objects.push_back(ref);
        obj->_queuedIn = platform::Ref(this);
        if (_orderByNumberPrefix) DoOrderByNumberPrefix();
    }
    if (!_jobManager) return;
    // A known job keeps its record and state here. A dependency that is not queued yet is
    // registered without being enabled, so this job waits until that one has been queued and has
    // finished.
    _jobManager->RegisterJob(obj, false);
    for (const auto& dep : obj->_initDepends)
        if (InitialisationObject* d = dep.get()) _jobManager->AddDependency(obj, d);
    _jobManager->EnableJob(obj);
}

void InitialisationFacade::removeFromQueue(InitialisationObject* obj) {
    if (!obj) return;
    // The manager recounts its unfinished jobs at its next pass, so taking out the last one
    // reports completion from there, not from this call.
    if (_jobManager) _jobManager->UnregisterJob(obj);
    // By identity: a job leaving from its destructor already reads as destroyed.
    platform::Ref<InitialisationObject> ref(obj);
    std::erase(_objects, ref);
    if (obj->_queuedIn.get() == this) obj->_queuedIn.reset();
}

// Sorting alone does not change the run order; the links added to _initDepends do, once addToQueue
// passes them to the manager. For jobs 1, 2 and 3, job 2 waits for 1 and job 3 for 2. Links are
// only added: if 2 arrives after 1 and 3, job 3 lists both 1 and 2.
void InitialisationFacade::DoOrderByNumberPrefix() {
    std::stable_sort(_objects.begin(), _objects.end(), [](const auto& a, const auto& b) {
        return NumberPrefixComparer::Less(NameOf(a), NameOf(b));
    });
    auto first = std::find_if(_objects.begin(), _objects.end(), IsNumbered);
    if (first == _objects.end()) return;
    // Names are not tested again from here on, so unnumbered jobs stay out of the chain only if
    // the comparer sorts them before the numbered ones.
    for (auto it = std::next(first); it != _objects.end(); ++it) {
        InitialisationObject* obj = it->get();
        InitialisationObject* before = std::prev(it)->get();
        if (!obj || !before) continue;
        platform::Ref<InitialisationObject> dep(before);
        auto& deps = obj->_initDepends;
        if (std::find(deps.begin(), deps.end(), dep) == deps.end()) deps.push_back(dep);
    }
}

// The manager has already lowered its count, so _pHasFinished reads true inside the listeners.
// Jobs queued later can drain again and bring another call.
void InitialisationFacade::OnAllJobsFinished() {
    // Called first, dropped after: the one exception to clearing one-shots before the call.
    _onFinished.Invoke();
    _onFinished.Clear();
}

VEMLAK_REGISTER_TYPE(InitialisationFacade, "InitialisationFacade", "InitialisationFacade") {
    type.Base<platform::Behaviour>();
    DescribeSceneSingletonFields<InitialisationFacade>(type);
    type.Field("_orderByNumberPrefix", &InitialisationFacade::_orderByNumberPrefix);
}

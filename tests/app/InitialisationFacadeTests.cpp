#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/InitialisationFacade.h"
#include "app/InitialisationObject.h"
#include "app/InitialisationProxy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;
using platform::Ref;
using S = InitialisationState;

// A start-up job that refuses a number of starts (setting no state), then sets startState;
// its poll returns pollResult when given. It writes "start:NAME@FRAME" to a shared trace.
class ProbeJob : public InitialisationObject {
public:
    int refuseStarts = 0;
    S startState = S::FINISHED;
    std::optional<S> pollResult;
    int starts = 0;
    int polls = 0;
    std::vector<std::string>* trace = nullptr;

    void Finish() { _currentState = S::FINISHED; }

protected:
    void startInitialising() override {
        InitialisationObject::startInitialising();
        ++starts;
        if (trace)
            trace->push_back("start:" + _pName() + "@" +
                             std::to_string(platform::Time::frameCount()));
        if (starts <= refuseStarts) return;
        _currentState = startState;
    }
    S updateInitialisation() override {
        ++polls;
        return pollResult ? *pollResult : _currentState;
    }
};

// A component of another base that a proxy runs.
class ProbeTarget : public platform::Behaviour, public InitialisationProxy::ITarget {
public:
    S _pInitialisationState() const override { return state; }
    void _pInitialisationState(S value) override { state = value; }
    void OnStartInitialising() override {
        ++starts;
        state = S::INITIALISING;
    }
    S OnUpdateInitialising() override {
        ++polls;
        if (polls >= pollsToFinish) state = S::FINISHED;
        return state;
    }
    S state = S::INITIALISING;  // anything but WAITING_TO_START, to see the proxy reset it
    int pollsToFinish = 2;
    int starts = 0;
    int polls = 0;
};

class NotATarget : public platform::Behaviour {};

class InitialisationFacadeTest : public EngineTest {
protected:
    InitialisationFacade* Facade() { return InitialisationFacade::_pInstance(); }

    // The job is created (and so queued) only after its designer fields are set.
    template <typename T = ProbeJob>
    T* Make(const std::string& name, std::vector<InitialisationObject*> depends = {},
            GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        if (parent) go->transform()->SetParent(parent->transform());
        T* job = go->AddComponent<T>();
        for (auto* d : depends) job->_initDepends.emplace_back(d);
        if constexpr (std::is_same_v<T, ProbeJob>) job->trace = &trace_;
        go->SetActive(true);
        return job;
    }

    JobManager::EJobState ManagerState(const InitialisationObject* job) {
        auto* data = Facade()->_pJobManager()->FindJobData(job);
        return data ? data->_state : JobManager::EJobState::NULL_;
    }

    std::vector<std::string> ManagerDependencies(const InitialisationObject* job,
                                                 const std::vector<InitialisationObject*>& all) {
        std::vector<std::string> out;
        JobManager* m = Facade()->_pJobManager();
        for (const JobManager::JobData* d : m->FindJobData(job)->_dependencies)
            for (auto* candidate : all)
                if (m->FindJobData(candidate) == d) out.push_back(candidate->_pName());
        return out;
    }

    std::vector<std::string> trace_;
};

TEST_F(InitialisationFacadeTest, JobsQueuedBeforeTheFirstFrameStartInItsPass) {
    ProbeJob* a = Make("A");
    ProbeJob* b = Make("B", {a});
    InitialisationFacade* facade = Facade();
    EXPECT_EQ(facade->gameObject()->name(), "InitialisationFacade");
    EXPECT_FALSE(facade->_pCanStartJobs());
    EXPECT_FALSE(facade->_pHasFinished());
    EXPECT_EQ(a->_pInitialisationState(), S::WAITING_TO_START);

    Frames(1);
    EXPECT_TRUE(facade->_pCanStartJobs());
    // A finishes in its start's pass and releases B, queued after it, in the same pass.
    EXPECT_EQ(trace_, (std::vector<std::string>{"start:A@1", "start:B@1"}));
    EXPECT_EQ(b->_pInitialisationState(), S::FINISHED);
    EXPECT_TRUE(facade->_pHasFinished());
    EXPECT_TRUE(log_.Lines().empty()) << "the facade writes nothing to the log";
}

TEST_F(InitialisationFacadeTest, AStartThatSetsNoStateIsRetriedEveryFrame) {
    ProbeJob* a = Make("A");
    a->refuseStarts = 3;
    ProbeJob* b = Make("B", {a});
    Frames(3);
    EXPECT_EQ(a->starts, 3);
    EXPECT_EQ(a->polls, 0) << "no poll before a start that took";
    EXPECT_EQ(a->_pInitialisationState(), S::WAITING_TO_START);
    EXPECT_EQ(b->starts, 0);
    Frames(1);
    EXPECT_EQ(a->starts, 4);
    EXPECT_EQ(b->_pInitialisationState(), S::FINISHED);
    EXPECT_TRUE(Facade()->_pHasFinished());
}

TEST_F(InitialisationFacadeTest, ThePollReplacesTheStateFromTheStartsPassOn) {
    // Start says FINISHED, the poll says otherwise: the poll wins.
    ProbeJob* stubborn = Make("Stubborn");
    stubborn->pollResult = S::INITIALISING;
    // Start says INITIALISING and the base poll keeps it until something finishes the job.
    ProbeJob* waiting = Make("Waiting");
    waiting->startState = S::INITIALISING;
    Frames(1);
    EXPECT_EQ(stubborn->polls, 1) << "first poll in the pass of the start";
    EXPECT_EQ(stubborn->_pInitialisationState(), S::INITIALISING);
    EXPECT_EQ(waiting->_pInitialisationState(), S::INITIALISING);
    Frames(2);
    EXPECT_EQ(stubborn->polls, 3);
    EXPECT_FALSE(Facade()->_pHasFinished());

    waiting->Finish();
    stubborn->pollResult = S::FINISHED;
    Frames(1);
    EXPECT_TRUE(Facade()->_pHasFinished());
    Frames(1);
    EXPECT_EQ(stubborn->polls, 4) << "finished jobs are not polled";
}

TEST_F(InitialisationFacadeTest, QueueingTheSameObjectAgainChangesNothing) {
    ProbeJob* a = Make("A");
    InitialisationFacade* facade = Facade();
    facade->addToQueue(a);
    facade->addToQueue(nullptr);
    facade->removeFromQueue(nullptr);
    EXPECT_EQ(facade->_pObjects().size(), 1u);
    EXPECT_EQ(facade->_pJobManager()->_pNumUnfinishedJobs(), 1);
    Frames(1);
    EXPECT_EQ(a->starts, 1);
}

struct PrefixCase {
    const char* label;
    std::vector<std::string> queueOrder;
    // For each job, the jobs the manager makes it wait for, and its _initDepends.
    std::vector<std::pair<std::string, std::vector<std::string>>> managerDeps;
    std::vector<std::pair<std::string, std::vector<std::string>>> initDepends;
};

TEST_F(InitialisationFacadeTest, NumberPrefixesChainTheJobsQueuedInAscendingOrder) {
    const PrefixCase cases[] = {
        {"ascending with an unnumbered job",
         {"Sound", "1_A", "2_B", "10_C"},
         {{"Sound", {}}, {"1_A", {}}, {"2_B", {"1_A"}}, {"10_C", {"2_B"}}},
         {{"Sound", {}}, {"1_A", {}}, {"2_B", {"1_A"}}, {"10_C", {"2_B"}}}},
        {"highest queued first",
         {"10_C", "1_A", "2_B"},
         {{"10_C", {}}, {"1_A", {}}, {"2_B", {"1_A"}}},
         {{"10_C", {"1_A", "2_B"}}, {"1_A", {}}, {"2_B", {"1_A"}}}},
        {"equal numbers chain in queue order",
         {"1_Y", "Audio", "1_X", "1.0_Z"},
         {{"1_Y", {}}, {"Audio", {}}, {"1_X", {"1_Y"}}, {"1.0_Z", {"1_X"}}},
         {{"1_Y", {}}, {"Audio", {}}, {"1_X", {"1_Y"}}, {"1.0_Z", {"1_X"}}}},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(c.label);
        StaticResets::ResetAll();
        StartEngine();
        Facade()->_orderByNumberPrefix = true;
        std::vector<InitialisationObject*> all;
        for (const auto& name : c.queueOrder) all.push_back(Make(name));
        auto find = [&](const std::string& name) {
            return *std::find_if(all.begin(), all.end(),
                                 [&](auto* j) { return j->_pName() == name; });
        };
        // Registration stays in queue order; only dependencies come from the sort.
        std::vector<JobManager::IJob*> expectedJobs(all.begin(), all.end());
        EXPECT_EQ(Facade()->_pJobManager()->_pJobs(), expectedJobs);
        for (const auto& [job, deps] : c.managerDeps)
            EXPECT_EQ(ManagerDependencies(find(job), all), deps) << job;
        for (const auto& [job, deps] : c.initDepends) {
            std::vector<std::string> names;
            for (const auto& d : find(job)->_initDepends) names.push_back(d->_pName());
            EXPECT_EQ(names, deps) << job;
        }
    }
}

TEST_F(InitialisationFacadeTest, AnIncompleteChainLetsTheHighestNumberStartFirst) {
    Facade()->_orderByNumberPrefix = true;
    ProbeJob* c = Make("10_C");
    ProbeJob* a = Make("1_A");
    ProbeJob* b = Make("2_B");
    for (ProbeJob* j : {a, b, c}) j->startState = S::INITIALISING;
    Frames(1);
    EXPECT_EQ(trace_, (std::vector<std::string>{"start:10_C@1", "start:1_A@1"}));
    EXPECT_EQ(b->starts, 0);
}

TEST_F(InitialisationFacadeTest, FinishedListenersAreCalledThenCleared) {
    ProbeJob* a = Make("A");
    a->startState = S::INITIALISING;
    InitialisationFacade* facade = Facade();
    std::vector<std::string> calls;
    facade->_pOnFinished().Add([&] {
        calls.push_back("first");
        // Added during the call: dropped with the others.
        facade->_pOnFinished().Add([&] { calls.push_back("added during"); });
    });
    facade->_pOnFinished().Add([&] { calls.push_back("second"); });
    Frames(2);
    EXPECT_TRUE(calls.empty());
    a->Finish();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(facade->_pOnFinished().Empty());

    // After the end: a new listener waits for the next time all jobs finish.
    ASSERT_TRUE(facade->_pHasFinished());
    facade->_pOnFinished().Add([&] { calls.push_back("late"); });
    Frames(2);
    EXPECT_EQ(calls.size(), 2u);
    ProbeJob* later = Make("Later");
    EXPECT_FALSE(facade->_pHasFinished());
    Frames(1);
    EXPECT_EQ(later->_pInitialisationState(), S::FINISHED);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(InitialisationFacadeTest, DestroyingAJobReleasesItsDependentsInTheNextPass) {
    ProbeJob* blocker = Make("Blocker");
    blocker->startState = S::INITIALISING;
    ProbeJob* b = Make("B", {blocker});
    ProbeJob* c = Make("C", {b});
    Frames(2);
    EXPECT_EQ(b->starts, 0);

    Ref<ProbeJob> blockerRef(blocker);
    platform::Object::DestroyImmediate(blocker->gameObject());
    EXPECT_FALSE(blockerRef.alive());
    EXPECT_EQ(Facade()->_pObjects().size(), 2u);
    EXPECT_EQ(Facade()->_pJobManager()->_pJobs().size(), 2u);
    Frames(1);
    EXPECT_EQ(b->_pInitialisationState(), S::FINISHED);
    EXPECT_EQ(c->_pInitialisationState(), S::FINISHED);
    EXPECT_TRUE(Facade()->_pHasFinished());
}

TEST_F(InitialisationFacadeTest, RemovingAnUnfinishedJobEndsStartUpAtTheNextPass) {
    ProbeJob* a = Make("A");
    a->startState = S::INITIALISING;
    Frames(1);
    int ends = 0;
    Facade()->_pOnFinished().Add([&] { ++ends; });
    Ref<ProbeJob> ref(a);
    platform::Object::Destroy(a);  // the component alone, at the end of the next frame
    Frames(1);
    EXPECT_FALSE(ref.alive());
    EXPECT_TRUE(Facade()->_pJobManager()->_pJobs().empty());
    // The unfinished count catches up in the next pass, which reports the end.
    EXPECT_FALSE(Facade()->_pHasFinished());
    Frames(1);
    EXPECT_TRUE(Facade()->_pHasFinished());
    EXPECT_EQ(ends, 1);
}

TEST_F(InitialisationFacadeTest, TheFacadeQueuesItsDirectChildrenAtItsFirstFrame) {
    GameObject* root = GameObject::Create("Startup");
    root->AddComponent<InitialisationFacade>();
    ASSERT_EQ(Facade()->gameObject(), root);

    // Children made inactive are never created, yet the facade queues and runs them.
    auto child = [&](const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetParent(root->transform());
        ProbeJob* job = go->AddComponent<ProbeJob>();
        job->trace = &trace_;
        return job;
    };
    ProbeJob* first = child("First");
    GameObject* plain = GameObject::Create("NoJob");
    plain->transform()->SetParent(root->transform());
    ProbeJob* second = child("Second");
    second->startState = S::INITIALISING;
    ProbeJob* dropped = child("Dropped");
    dropped->startState = S::INITIALISING;
    GameObject* grandchild = GameObject::Create("Grandchild");
    grandchild->SetActive(false);
    grandchild->transform()->SetParent(first->transform());
    grandchild->AddComponent<ProbeJob>();
    EXPECT_TRUE(Facade()->_pObjects().empty());

    Frames(1);
    EXPECT_EQ(trace_,
              (std::vector<std::string>{"start:First@1", "start:Second@1", "start:Dropped@1"}));
    EXPECT_EQ(Facade()->_pObjects().size(), 3u) << "direct children only";

    // A job that was never created gets no destruction hook; it still leaves the queue.
    platform::Object::DestroyImmediate(dropped->gameObject());
    EXPECT_EQ(Facade()->_pJobManager()->_pJobs().size(), 2u);
    second->Finish();
    Frames(1);
    EXPECT_TRUE(Facade()->_pHasFinished());
}

TEST_F(InitialisationFacadeTest, AProxyRunsItsTarget) {
    GameObject* go = GameObject::Create("Proxied");
    go->SetActive(false);
    auto* target = go->AddComponent<ProbeTarget>();
    auto* proxy = go->AddComponent<InitialisationProxy>();
    proxy->_targetScript = Ref(target);
    EXPECT_TRUE(InitialisationProxy::IsProxied(target));
    EXPECT_FALSE(InitialisationProxy::IsProxied(proxy));
    go->SetActive(true);
    EXPECT_EQ(target->state, S::WAITING_TO_START) << "reset by the proxy's creation";
    EXPECT_EQ(proxy->_pTarget(), target);

    ProbeJob* after = Make("After", {proxy});
    Frames(1);
    EXPECT_EQ(target->starts, 1);
    EXPECT_EQ(target->polls, 1);
    EXPECT_EQ(proxy->_pInitialisationState(), S::INITIALISING);
    Frames(1);
    EXPECT_EQ(proxy->_pInitialisationState(), S::FINISHED);
    EXPECT_EQ(after->_pInitialisationState(), S::FINISHED);
    EXPECT_TRUE(Facade()->_pHasFinished());

    // A target held without a script works the same; the proxy's removal finishes it.
    GameObject* held = GameObject::Create("Held");
    held->SetActive(false);
    auto* heldTarget = held->AddComponent<ProbeTarget>();
    auto* heldProxy = held->AddComponent<InitialisationProxy>();
    heldProxy->_target = Ref(heldTarget);
    held->SetActive(true);
    EXPECT_EQ(heldTarget->state, S::WAITING_TO_START);
    Frames(1);
    EXPECT_EQ(heldTarget->state, S::INITIALISING);
    platform::Object::DestroyImmediate(heldProxy);
    EXPECT_EQ(heldTarget->state, S::FINISHED);
    Frames(1);
    EXPECT_TRUE(Facade()->_pHasFinished());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(InitialisationFacadeTest, AProxyWithoutAUsableTargetLogsAndIsNotQueued) {
    GameObject* go = GameObject::Create("Wrong");
    go->SetActive(false);
    auto* wrong = go->AddComponent<NotATarget>();
    auto* proxy = go->AddComponent<InitialisationProxy>();
    proxy->_targetScript = Ref(wrong);
    go->SetActive(true);
    const std::string expected = "[InitialisationProxy] Target script 'Wrong (" +
                                 wrong->FullTypeName() + ")' does not implement ITarget interface";
    EXPECT_EQ(log_.Messages(platform::LogType::Error), (std::vector<std::string>{expected}));

    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<InitialisationProxy>();
    ASSERT_EQ(log_.Messages(platform::LogType::Error).size(), 2u);
    EXPECT_TRUE(log_.Contains("[InitialisationProxy] No target script or target on 'Bare'"));

    // A proxy under the facade is checked again when the facade queues its children: it is
    // still kept out, and reported once only.
    GameObject* child = GameObject::Create("ChildProxy");
    child->transform()->SetParent(Facade()->transform());
    child->AddComponent<InitialisationProxy>();
    ASSERT_EQ(log_.Messages(platform::LogType::Error).size(), 3u);

    EXPECT_TRUE(Facade()->_pObjects().empty());
    Frames(2);
    EXPECT_EQ(log_.Messages(platform::LogType::Error).size(), 3u);
    EXPECT_TRUE(Facade()->_pHasFinished()) << "start-up is not held back by a bad proxy";
}

TEST_F(InitialisationFacadeTest, ADependencyAddedAfterTheFinishWarns) {
    ProbeJob* a = Make("A");
    ProbeJob* b = Make("B");
    a->AddInitialisationDependency(b);
    a->AddInitialisationDependency(b);
    a->AddInitialisationDependency(nullptr);
    EXPECT_EQ(a->_initDepends.size(), 1u);
    EXPECT_TRUE(log_.Lines().empty());

    Frames(1);
    ProbeJob* c = Make("C");
    a->AddInitialisationDependency(c);
    EXPECT_EQ(log_.Messages(platform::LogType::Warning),
              (std::vector<std::string>{
                  "[InitialisationObject] Adding dependency: New dependency will have no effect "
                  "because initialisaion has already finished"}));
    EXPECT_EQ(a->_initDepends.size(), 2u);
}

TEST_F(InitialisationFacadeTest, WithoutAFacadeARemovedJobMakesNone) {
    GameObject* go = GameObject::Create("Loose");
    go->SetActive(false);
    go->AddComponent<ProbeJob>();
    platform::Object::DestroyImmediate(go);
    EXPECT_FALSE(InitialisationFacade::_pExists());
}

}  // namespace

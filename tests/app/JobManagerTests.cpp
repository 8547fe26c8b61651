#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/JobManager.h"

namespace {

using State = JobManager::EJobState;

// A job that starts when its queued Begin results say so (true once they run out) and
// reports finished after a number of ticks (-1: never).
class FakeJob : public JobManager::IJob {
public:
    explicit FakeJob(std::string name, int ticksToFinish = 1)
        : name_(std::move(name)), ticksToFinish_(ticksToFinish) {}

    std::string _pName() const override { return name_; }
    bool Begin() override {
        ++begins;
        if (onBegin) onBegin();
        if (beginResults.empty()) return true;
        bool r = beginResults.front();
        beginResults.pop_front();
        return r;
    }
    void Tick() override {
        ++ticks;
        if (onTick) onTick();
    }
    bool _pIsFinished() const override { return ticksToFinish_ >= 0 && ticks >= ticksToFinish_; }

    std::deque<bool> beginResults;
    std::function<void()> onBegin;
    std::function<void()> onTick;
    int begins = 0;
    int ticks = 0;

private:
    std::string name_;
    int ticksToFinish_;
};

class FakeOwner : public JobManager::IOwner {
public:
    std::string _pName() const override { return "Owner"; }
    bool _pCanStartJobs() const override { return canStart; }
    bool canStart = true;
};

State StateOf(const JobManager& m, const JobManager::IJob& job) {
    const JobManager::JobData* d = m.FindJobData(&job);
    return d ? d->_state : State::NULL_;
}

// Records the events in order, as "starting:A", "started:A", "finished:A", "all".
struct Recorder {
    explicit Recorder(JobManager& m) {
        m._pOnJobStarting().Add(
            [this](JobManager::IJob* j) { log.push_back("starting:" + j->_pName()); });
        m._pOnJobStarted().Add(
            [this](JobManager::IJob* j) { log.push_back("started:" + j->_pName()); });
        m._pOnJobFinished().Add(
            [this](JobManager::IJob* j) { log.push_back("finished:" + j->_pName()); });
        m._pOnAllJobsFinished().Add([this] { ++allFinished; });
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }
    std::vector<std::string> log;
    int allFinished = 0;
};

// Registration orders and dependency shapes: which jobs are FINISHED after each pass. Every
// job finishes in its first tick, so the passes count the links a pass can advance.
struct ShapeCase {
    const char* label;
    std::string order;                            // registration order, one letter per job
    std::vector<std::pair<char, char>> waitsFor;  // (job, dependency)
    std::vector<std::string> finishedAfterPass;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.label;
}

class JobManagerShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(JobManagerShapes, AdvanceAsFarAsRegistrationOrderAllows) {
    const ShapeCase& c = GetParam();
    JobManager manager;
    Recorder rec(manager);
    std::map<char, std::unique_ptr<FakeJob>> jobs;
    for (char id : c.order) jobs[id] = std::make_unique<FakeJob>(std::string(1, id));
    for (char id : c.order) manager.RegisterJob(jobs[id].get(), false);
    for (auto [job, dep] : c.waitsFor) manager.AddDependency(jobs[job].get(), jobs[dep].get());
    for (char id : c.order) manager.EnableJob(jobs[id].get());
    EXPECT_EQ(manager._pNumUnfinishedJobs(), static_cast<int>(c.order.size()));

    for (std::size_t pass = 0; pass < c.finishedAfterPass.size(); ++pass) {
        manager.UpdateJobs();
        std::string finished;
        for (char id : c.order)
            if (StateOf(manager, *jobs[id]) == State::FINISHED) finished += id;
        std::sort(finished.begin(), finished.end());
        EXPECT_EQ(finished, c.finishedAfterPass[pass]) << c.label << ", pass " << pass + 1;
        const bool last = pass + 1 == c.finishedAfterPass.size();
        EXPECT_EQ(rec.allFinished, last ? 1 : 0) << c.label << ", pass " << pass + 1;
    }
    EXPECT_TRUE(manager._pHasAllJobsFinished());
    for (auto& [id, job] : jobs) {
        EXPECT_EQ(job->begins, 1) << c.label << " " << id;
        EXPECT_EQ(job->ticks, 1) << c.label << " " << id;
    }
    manager.UpdateJobs();
    EXPECT_EQ(rec.allFinished, 1) << c.label << ": a drained manager fires no more";
}

INSTANTIATE_TEST_SUITE_P(
    Table, JobManagerShapes,
    ::testing::Values(
        ShapeCase{"chain in registration order", "ABC", {{'B', 'A'}, {'C', 'B'}}, {"ABC"}},
        ShapeCase{"chain registered reversed", "CBA", {{'B', 'A'}, {'C', 'B'}}, {"A", "AB", "ABC"}},
        ShapeCase{"chain with its middle first", "BAC", {{'B', 'A'}, {'C', 'B'}}, {"A", "ABC"}},
        ShapeCase{"independent jobs", "CAB", {}, {"ABC"}},
        ShapeCase{
            "diamond in order", "ABCD", {{'B', 'A'}, {'C', 'A'}, {'D', 'B'}, {'D', 'C'}}, {"ABCD"}},
        ShapeCase{"diamond reversed",
                  "DCBA",
                  {{'B', 'A'}, {'C', 'A'}, {'D', 'B'}, {'D', 'C'}},
                  {"A", "ABC", "ABCD"}},
        ShapeCase{"two roots, one reversed", "ABDC", {{'B', 'A'}, {'D', 'C'}}, {"ABC", "ABCD"}}),
    [](const auto& info) {
        std::string name;
        for (const char* p = info.param.label; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(JobManager, ABeginThatRefusesIsAskedAgainOnEachPass) {
    JobManager manager;
    Recorder rec(manager);
    FakeJob a("A");
    a.beginResults = {false, false};
    manager.RegisterJob(&a, true);

    manager.UpdateJobs();
    manager.UpdateJobs();
    EXPECT_EQ(StateOf(manager, a), State::WAITING_TO_START);
    EXPECT_EQ(a.ticks, 0);
    manager.UpdateJobs();
    EXPECT_EQ(StateOf(manager, a), State::FINISHED);
    EXPECT_EQ(rec.Count("starting:A"), 3);
    EXPECT_EQ(rec.Count("started:A"), 1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"starting:A", "starting:A", "starting:A",
                                                 "started:A", "finished:A"}));
    EXPECT_EQ(rec.allFinished, 1);
}

TEST(JobManager, ADependencyAddedToARunningJobHoldsItInWaitingToFinishUntickedAfterwards) {
    JobManager manager;
    Recorder rec(manager);
    FakeJob a("A", 2);
    FakeJob dep("Dep", 3);
    manager.RegisterJob(&a, true);
    manager.UpdateJobs();
    ASSERT_EQ(StateOf(manager, a), State::RUNNING);

    manager.AddDependency(&a, &dep);  // registers Dep, not enabled
    EXPECT_EQ(StateOf(manager, dep), State::NULL_);
    manager.EnableJob(&dep);
    manager.UpdateJobs();  // A reports finished; Dep has not
    EXPECT_EQ(StateOf(manager, a), State::WAITING_TO_FINISH);
    EXPECT_EQ(a.ticks, 2);
    manager.UpdateJobs();
    manager.UpdateJobs();  // Dep's third tick: finished, after A in the list
    EXPECT_EQ(StateOf(manager, dep), State::FINISHED);
    EXPECT_EQ(StateOf(manager, a), State::WAITING_TO_FINISH);
    EXPECT_EQ(rec.allFinished, 0);
    manager.UpdateJobs();
    EXPECT_EQ(StateOf(manager, a), State::FINISHED);
    EXPECT_EQ(a.ticks, 2) << "a job waiting to finish is not ticked again";
    EXPECT_EQ(rec.allFinished, 1);
}

TEST(JobManager, AllFinishedFiresOnlyWhenUnfinishedJobsDrain) {
    JobManager manager;
    Recorder rec(manager);
    manager.UpdateJobs();
    EXPECT_EQ(rec.allFinished, 0) << "an empty manager fires nothing";

    FakeJob a("A"), b("B");
    manager.RegisterJob(&a, true);
    manager.UpdateJobs();
    EXPECT_EQ(rec.allFinished, 1);
    manager.UpdateJobs();
    EXPECT_EQ(rec.allFinished, 1) << "only FINISHED jobs and a count of 0";

    manager.RegisterJob(&b, true);
    EXPECT_EQ(manager._pNumUnfinishedJobs(), 1);
    EXPECT_FALSE(manager._pHasAllJobsFinished());
    manager.UpdateJobs();
    EXPECT_EQ(rec.allFinished, 2);
}

TEST(JobManager, ANeverEnabledDependencyBlocksUntilUnregistered) {
    JobManager manager;
    Recorder rec(manager);
    FakeJob a("A"), ghost("Ghost");
    manager.RegisterJob(&a, false);
    manager.AddDependency(&a, &ghost);
    manager.EnableJob(&a);
    for (int i = 0; i < 3; ++i) manager.UpdateJobs();
    EXPECT_EQ(StateOf(manager, a), State::WAITING_TO_START);
    EXPECT_EQ(manager._pNumUnfinishedJobs(), 2) << "a NULL job counts as unfinished";
    EXPECT_EQ(rec.allFinished, 0);

    manager.UnregisterJob(&ghost);
    EXPECT_EQ(manager.FindJobData(&ghost), nullptr);
    EXPECT_TRUE(manager.FindJobData(&a)->_dependencies.empty());
    manager.UpdateJobs();
    EXPECT_EQ(StateOf(manager, a), State::FINISHED);
    EXPECT_EQ(rec.allFinished, 1);
}

TEST(JobManager, TheOwnerGateStopsStartsButNotTicksOrFinishes) {
    FakeOwner owner;
    JobManager manager(&owner);
    FakeJob running("Running", 2), waiting("Waiting");
    manager.RegisterJob(&running, true);
    manager.UpdateJobs();
    ASSERT_EQ(StateOf(manager, running), State::RUNNING);

    owner.canStart = false;
    manager.RegisterJob(&waiting, true);
    manager.UpdateJobs();
    EXPECT_EQ(StateOf(manager, running), State::FINISHED);
    EXPECT_EQ(StateOf(manager, waiting), State::WAITING_TO_START);
    EXPECT_EQ(waiting.begins, 0);

    owner.canStart = true;
    manager.UpdateJobs();
    EXPECT_EQ(StateOf(manager, waiting), State::FINISHED);
}

TEST(JobManager, RepeatedAndNullCallsChangeNothing) {
    JobManager manager;
    FakeJob a("A"), b("B"), c("C");
    manager.RegisterJob(nullptr, true);
    manager.AddDependency(&a, &b);  // A unknown: ignored, B not registered either
    EXPECT_EQ(manager.FindJobData(&b), nullptr);

    manager.RegisterJob(&a, true);
    manager.RegisterJob(&b, true);
    manager.RegisterJob(&a, true);  // keeps its place and record
    manager.EnableJob(&a);
    manager.AddDependency(&a, &b);
    manager.AddDependency(&a, &b);
    manager.AddDependency(&a, nullptr);
    manager.UnregisterJob(&c);
    manager.UnregisterJob(nullptr);
    EXPECT_EQ(manager._pJobs(), (std::vector<JobManager::IJob*>{&a, &b}));
    EXPECT_EQ(manager.FindJobData(&a)->_dependencies.size(), 1u);
    EXPECT_EQ(manager._pNumUnfinishedJobs(), 2);
}

TEST(JobManager, JobsRegisteredDuringAPassAreVisitedInIt) {
    JobManager manager;
    FakeJob a("A"), late("Late");
    a.onTick = [&] { manager.RegisterJob(&late, true); };
    manager.RegisterJob(&a, true);
    manager.UpdateJobs();
    EXPECT_EQ(StateOf(manager, late), State::FINISHED);
    EXPECT_TRUE(manager._pHasAllJobsFinished());
}

TEST(JobManager, UnregisteringTheCurrentJobSkipsTheNextForThatPass) {
    JobManager manager;
    Recorder rec(manager);
    auto a = std::make_unique<FakeJob>("A", -1);
    FakeJob b("B"), c("C");
    // A job that removes and frees itself in its own tick is never touched again.
    a->onTick = [&] {
        manager.UnregisterJob(a.get());
        a.reset();
    };
    manager.RegisterJob(a.get(), true);
    manager.RegisterJob(&b, true);
    manager.RegisterJob(&c, true);
    manager.UpdateJobs();
    EXPECT_EQ(b.begins, 0) << "B moved into A's slot after it was visited";
    EXPECT_EQ(StateOf(manager, c), State::FINISHED);
    // The skipped job still counts: start-up has not finished while it waits.
    EXPECT_EQ(manager._pNumUnfinishedJobs(), 1);
    EXPECT_EQ(rec.allFinished, 0);
    manager.UpdateJobs();
    EXPECT_EQ(StateOf(manager, b), State::FINISHED);
    EXPECT_EQ(rec.allFinished, 1);
    EXPECT_EQ(rec.Count("started:A"), 1);
    EXPECT_EQ(rec.Count("finished:A"), 0);
}

TEST(JobManager, AJobUnregisteredFromItsStartingEventIsNotBegun) {
    JobManager manager;
    FakeJob a("A");
    manager._pOnJobStarting().Add([&](JobManager::IJob* j) { manager.UnregisterJob(j); });
    manager.RegisterJob(&a, true);
    manager.UpdateJobs();
    EXPECT_EQ(a.begins, 0);
    EXPECT_TRUE(manager._pJobs().empty());
    EXPECT_EQ(manager._pNumUnfinishedJobs(), 0);
}

}  // namespace

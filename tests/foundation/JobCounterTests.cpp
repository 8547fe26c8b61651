/*
 * Drives a JobCounter through rounds of BeginJob and EndJob and compares a log of callback texts
 * with the exact expected order. Leaving 0 runs the begin callback; the return to 0 runs the
 * one-shots collected during the round, in the order they were given, and then the end callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/JobCounter.h"

namespace {

TEST(JobCounter, CallsBeginOnceThenTheOneShotsThenEnd) {
    std::vector<std::string> log;
    std::unique_ptr<JobCounter> counter;
    // The begin callback reads the count through the captured pointer when it runs, so "begin at
    // 0" proves that it is called before the count is raised.
    counter = std::make_unique<JobCounter>(
        [&] { log.push_back("begin at " + std::to_string(counter->_pCount())); },
        [&] { log.push_back("end"); });

    counter->BeginJob([&] { log.push_back("x"); });
    counter->BeginJob([&] { log.push_back("y"); });
    counter->BeginJob();  // no one-shot
    EXPECT_TRUE(counter->_pHasJobs());
    counter->EndJob();
    counter->EndJob();
    // Two of three jobs have ended and the count is 1, so neither one-shot may have run yet.
    EXPECT_EQ(log, (std::vector<std::string>{"begin at 0"}));
    counter->EndJob();
    EXPECT_FALSE(counter->_pHasJobs());
    EXPECT_EQ(log, (std::vector<std::string>{"begin at 0", "x", "y", "end"}));

    counter->EndJob();  // at 0: ignored
    EXPECT_EQ(counter->_pCount(), 0);
    EXPECT_EQ(log.size(), 4u);

    // One-shots ran once: the next round calls only its own.
    counter->BeginJob([&] { log.push_back("z"); });
    counter->EndJob();
    EXPECT_EQ(log,
              (std::vector<std::string>{"begin at 0", "x", "y", "end", "begin at 0", "z", "end"}));
}

TEST(JobCounter, AOneShotThatBeginsNewWorkHandsItsCallbackOnToTheNextReturnToZero) {
    std::vector<std::string> log;
    JobCounter counter([&] { log.push_back("begin"); }, [&] { log.push_back("end"); });
    counter.BeginJob([&] {
        log.push_back("first");
        counter.BeginJob([&] { log.push_back("second"); });
    });
    counter.EndJob();
    // The first one-shot runs with the count already back at 0, so its nested BeginJob opens a new
    // round and logs a second "begin". The end callback of the first round still follows, although
    // the count is now 1.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "first", "begin", "end"}));
    EXPECT_EQ(counter._pCount(), 1);

    counter.EndJob();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "first", "begin", "end", "second", "end"}));
    EXPECT_EQ(counter._pCount(), 0);
}

TEST(JobCounter, OnlyAnEndCallbackAndNoneAtAll) {
    int ends = 0;
    JobCounter counter([&] { ++ends; });
    counter.BeginJob(nullptr);
    counter.EndJob();
    EXPECT_EQ(ends, 1);

    JobCounter silent;
    silent.BeginJob();
    silent.EndJob();
    EXPECT_FALSE(silent._pHasJobs());
}

TEST(JobCounter, AnOwnerFreedByAOneShotIsSafe) {
    int ends = 0;
    auto counter = std::make_unique<JobCounter>([&] { ++ends; });
    // The counter is destroyed while its own EndJob is still running, and the end callback must
    // nevertheless run once afterwards.
    counter->BeginJob([&] { counter.reset(); });
    counter->EndJob();
    EXPECT_EQ(counter, nullptr);
    EXPECT_EQ(ends, 1);
}

}  // namespace

/*
 * Drives the popup controller from a logged message to a shown popup, with a fake view and a
 * worker executor that holds each hash job until the test runs it. A message enters through a
 * static call, its trace is hashed as a worker job, and per-frame updates pick up the result and
 * then show, count or queue the message. The controller's state is static, so the fixture resets
 * it around each test. Tests usually log, call Settle and then look at the popup.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "devtools/DebugLogPopupController.h"
#include "foundation/StaticResets.h"
#include "platform/core/WorkerJob.h"
#include "support/Numbered.h"

using platform::LogType;
using ZarvikEngine::DebugTools::DebugLogPopupController;
using Result = DebugLogPopupController::EPopupResult;

namespace {

// The view: records what it shows; the test closes it.
class FakePopup final : public DebugLogPopupController::IPopup {
public:
    bool _pIsShowing() const override { return showing; }
    void Show(const std::string& condition, const std::string&, LogType, int count,
              DebugLogPopupController::DOnPopupResult onResult,
              DebugLogPopupController::DAction onClosed) override {
        showing = true;
        shown.push_back(condition);
        counts.push_back(count);
        onResult_ = std::move(onResult);
        onClosed_ = std::move(onClosed);
    }
    void UpdateLogCount(int count) override { counts.push_back(count); }
    void Close(Result result) {
        // Both callbacks are copied first, because a callback may lead to Show, which overwrites
        // the members while the old function is still running.
        auto onResult = onResult_;
        auto onClosed = onClosed_;
        onResult(result);
        // Cleared before onClosed, since that call can show the next queued message at once;
        // clearing it afterwards would hide the new popup and end the tests' closing loops early.
        showing = false;
        onClosed();
    }

    bool showing = false;
    std::vector<std::string> shown;
    std::vector<int> counts;

private:
    DebugLogPopupController::DOnPopupResult onResult_;
    DebugLogPopupController::DAction onClosed_;
};

// Worker jobs run on the test's word: each stays pending until Finish.
class DebugLogPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticResets::ResetAll();
        platform::WorkerJob::SetExecutor([this](platform::WorkerJob::Work work) {
            // The promise is shared with the pending entry; the caller gets only the future, which
            // becomes ready when Settle sets the promise.
            auto promise = std::make_shared<std::promise<void>>();
            pending_.push_back({std::move(work), promise});
            return promise->get_future().share();
        });
        DebugLogPopupController::_pPopup(&popup_);
    }
    void TearDown() override {
        platform::WorkerJob::SetExecutor(nullptr);
        StaticResets::ResetAll();
    }
    // Finishes the pending jobs and runs per-frame steps until nothing is left to hash.
    void Settle() {
        // Sixteen chained jobs fit within the 64 passes; the bound keeps an endless chain from
        // hanging the test, and running out of passes is not reported.
        for (int i = 0; i < 64; ++i) {
            for (auto& [work, promise] : pending_) {
                work();
                promise->set_value();
            }
            // Cleared before the update, because the update can start the next queued job, whose
            // entry the executor adds to this list.
            pending_.clear();
            DebugLogPopupController::UpdateGetHashCodeJob();
            if (!DebugLogPopupController::currentHashJob() && pending_.empty()) return;
        }
    }
    static void Error(const std::string& text, const std::string& trace) {
        DebugLogPopupController::OnLogMessageReceived(text, trace, LogType::Error);
    }

    struct Pending {
        platform::WorkerJob::Work work;
        std::shared_ptr<std::promise<void>> promise;
    };
    std::vector<Pending> pending_;
    FakePopup popup_;
};

TEST(DebugLogPopupHash, MatchesTheReferenceValues) {
    EXPECT_EQ(DebugLogPopupController::GetHashCode(""), -1494218850);
    EXPECT_EQ(DebugLogPopupController::GetHashCode("abc"), -34757373);
    // The letter é is two UTF-8 bytes but one UTF-16 unit, so it hashes like one question mark,
    // not two.
    EXPECT_EQ(DebugLogPopupController::GetHashCode("\xC3\xA9"),
              DebugLogPopupController::GetHashCode("?"));
    // One code point beyond the basic plane is two UTF-16 units, so two question marks.
    EXPECT_EQ(DebugLogPopupController::GetHashCode("\xF0\x9F\x98\x80"),
              DebugLogPopupController::GetHashCode("??"));
}

TEST_F(DebugLogPopupTest, RepeatsOfTheShownTraceAreCounted) {
    for (int i = 0; i < 3; ++i) {
        Error("boom", "trace A");
        Settle();
    }
    EXPECT_EQ(popup_.shown, std::vector<std::string>{"boom"});
    EXPECT_EQ(popup_.counts, (std::vector<int>{1, 2, 3}));
    popup_.Close(Result::DO_SHOWING_THIS);
    EXPECT_EQ(DebugLogPopupController::freeRecordCount(), DebugLogPopupController::POOL_SIZE);
}

struct SequenceCase {
    const char* name;
    std::vector<std::string> traces;
    int popups;
};

// A repeat joins only the last queued entry. For A, A, B the second A merges into the first and
// two popups follow; for A, B, A the newest entry is B when A returns, so three follow.
TEST_F(DebugLogPopupTest, OnlyTheNewestQueuedTraceMerges) {
    const SequenceCase cases[] = {{"ABA", {"A", "B", "A"}, 3}, {"AAB", {"A", "A", "B"}, 2}};
    for (const SequenceCase& c : cases) {
        TearDown();
        SetUp();
        // SetUp renews the static state but not this member; assigning in place keeps the address
        // the controller was given.
        popup_ = FakePopup();
        Error("first", "X");
        Settle();
        for (const std::string& t : c.traces) {
            Error(t, t);
            Settle();
        }
        int shown = 0;
        while (popup_.showing) {
            popup_.Close(Result::DO_SHOWING_THIS);
            ++shown;
        }
        // The popup for trace X was up before the sequence began, so it is taken off.
        EXPECT_EQ(shown - 1, c.popups) << c.name;
    }
}

TEST_F(DebugLogPopupTest, SilencingOneTraceOrAll) {
    Error("one", "T1");
    Settle();
    popup_.Close(Result::DONT_SHOWING_THIS);
    EXPECT_TRUE(DebugLogPopupController::isSilenced(DebugLogPopupController::GetHashCode("T1")));
    Error("one again", "T1");
    Settle();
    EXPECT_FALSE(popup_.showing);
    Error("two", "T2");
    Settle();
    ASSERT_TRUE(popup_.showing);
    Error("queued", "T3");
    Settle();
    popup_.Close(Result::DONT_SHOWING_ANY);
    EXPECT_TRUE(DebugLogPopupController::silenceAll());
    EXPECT_FALSE(popup_.showing) << "the queued message is dropped on its way out";
    // With everything silenced a message is turned away before hashing, whereas the silenced trace
    // T1 above still had to be hashed to be recognised.
    Error("later", "T4");
    EXPECT_EQ(DebugLogPopupController::currentHashJob(), nullptr);
    EXPECT_EQ(popup_.shown, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(DebugLogPopupController::freeRecordCount(), DebugLogPopupController::POOL_SIZE);
}

TEST_F(DebugLogPopupTest, OrdinaryLinesAreIgnoredAndTheSeventeenthInFlightIsDropped) {
    DebugLogPopupController::OnLogMessageReceived("plain", "t", LogType::Log);
    EXPECT_EQ(DebugLogPopupController::currentHashJob(), nullptr);
    // m0 takes the worker and m1 to m15 wait in the queue, which uses up all 16 records; m16 finds
    // none free and is lost.
    for (int i = 0; i < 17; ++i) Error(Numbered("m", i), Numbered("t", i));
    EXPECT_EQ(DebugLogPopupController::freeRecordCount(), 0);
    EXPECT_EQ(DebugLogPopupController::hashQueueCount(), 15);
    Settle();
    int shown = 0;
    while (popup_.showing) {
        popup_.Close(Result::DO_SHOWING_THIS);
        ++shown;
    }
    EXPECT_EQ(shown, 16);
    EXPECT_EQ(popup_.shown.back(), "m15");
}

TEST_F(DebugLogPopupTest, TheHashJobIsPolledNeverWaitedOn) {
    DebugLogPopupController::OnLogMessageReceived("w", "trace", LogType::Warning);
    ASSERT_EQ(pending_.size(), 1u);
    // Nothing completes the job but the test itself, so an update that waited on the future would
    // hang here instead of returning five times.
    for (int frame = 0; frame < 5; ++frame) DebugLogPopupController::UpdateGetHashCodeJob();
    EXPECT_NE(DebugLogPopupController::currentHashJob(), nullptr) << "still hashing";
    EXPECT_FALSE(popup_.showing);
    Settle();
    EXPECT_EQ(DebugLogPopupController::currentHashJob(), nullptr);
    EXPECT_TRUE(popup_.showing);
}

}  // namespace

/*
 * Feeds messages to LogData and watches its added and removed events along with the lines it
 * keeps. Lines come from a pool of fixed size: when it is full, the oldest line is reported as
 * removed, filled with the new message and reported as added. Paused or filtered messages never
 * reach the pool.
 */
#include "foundation/LogData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::LogType;

// Stores the message text together with the line's address. The text must be copied during the
// event, because the same line object later holds another message. The handlers capture this, so
// the recorder must stay in place while events can arrive.
struct Recorder {
    std::vector<std::pair<std::string, const LogData::ILine*>> events;
    void Attach(LogData& data) {
        data._pOnLineAdded().Add([this](const LogData::ILine& l) {
            events.emplace_back("added " + l._pFullMessage(), &l);
        });
        data._pOnLineRemoved().Add([this](const LogData::ILine& l) {
            events.emplace_back("removed " + l._pFullMessage(), &l);
        });
    }
};

TEST(LogDataTest, APoolOfTwoReusesItsOldestLine) {
    LogData data(2, 3);
    Recorder recorder;
    recorder.Attach(data);
    data.OnLog("first", "trace", LogType::Log);
    data.OnLog("second", "", LogType::Warning);
    data.OnLog("third", "", LogType::Error);
    // Two additions fill the pool, and the third message causes a removal followed by an addition.
    // The removal still shows the old text "first", so it is raised before the line is refilled.
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[2].first, "removed first");
    EXPECT_EQ(recorder.events[3].first, "added third");
    EXPECT_EQ(recorder.events[2].second, recorder.events[0].second);  // the same line object
    EXPECT_EQ(recorder.events[3].second, recorder.events[0].second);
    EXPECT_EQ(data._pLastLine(), recorder.events[0].second);
    // The second constructor argument limits the short text to 3 characters, so "third" becomes
    // "thi".
    EXPECT_EQ(data._pLastLine()->_pPartMessage(), "thi");
    EXPECT_EQ(data._pLastLine()->_pLogType(), LogType::Error);
    const std::vector<const LogData::ILine*> lines = data.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->_pFullMessage(), "second");
    EXPECT_EQ(lines[1]->_pFullMessage(), "third");

    recorder.events.clear();
    // Reset reports the lines it gives up, starting with the oldest.
    data.Reset();
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].first, "removed second");
    EXPECT_EQ(data._pLastLine(), nullptr);
}

TEST(LogDataTest, APoolOfNoLinesStoresNothing) {
    LogData data(0, 10);
    Recorder recorder;
    recorder.Attach(data);
    data.OnLog("lost", "", LogType::Log);
    // A second message matters here: with no lines in the pool there is no oldest one to reuse
    // either.
    data.OnLog("lost too", "", LogType::Log);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(data._pLastLine(), nullptr);
    EXPECT_TRUE(data.Lines().empty());
}

TEST(LogDataTest, PausedAndFilteredMessagesAreIgnored) {
    LogData data(3, 100);
    data._pIsLoggingPaused(true);
    data.OnLog("paused", "", LogType::Log);
    data._pIsLoggingPaused(false);
    // The filter returns true for messages to keep, so just the error gets through.
    data._pLineFilter(
        [](const std::string&, const std::string&, LogType t) { return t == LogType::Error; });
    data.OnLog("kept?", "", LogType::Log);
    data.OnLog("kept", "", LogType::Error);
    ASSERT_EQ(data.Lines().size(), 1u);
    EXPECT_EQ(data._pLastLine()->_pPartMessage(), "kept");
}

}  // namespace

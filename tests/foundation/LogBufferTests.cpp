/*
 * Fills small LogBuffer rings and reads them back to check which entries survive, how they are
 * marked and when the oldest is dropped. The sizes show that an entry takes its text plus 3
 * characters, so a five-character text takes 8. One character of the ring stays free: of 32, at
 * most 31 are used, which limits a text to 28. The fixture's LogCapture collects what the buffer
 * itself reports to the engine log.
 */
#include "foundation/LogBuffer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"

namespace {

using platform::LogType;

class LogBufferTest : public ::testing::Test {
protected:
    std::vector<std::string> Texts(const LogBuffer& buffer) {
        std::vector<std::string> texts;
        // One callback serves all three kinds of entry, so the result lists plain, warning and
        // error texts together in ring order.
        const LogBuffer::DEntry add([&](const std::string& t) { texts.push_back(t); });
        buffer.ForEachEntry(add, add, add);
        return texts;
    }
    LogBuffer test_{LogBuffer::EBufferSize::TEST};
    platform::LogCapture log_;
};

TEST_F(LogBufferTest, TheTestRingHoldsThreeShortEntriesAndDropsTheOldestForAFourth) {
    EXPECT_EQ(LogBuffer::GetBufferSizeInChars(LogBuffer::EBufferSize::TEST), 32);
    for (const char* text : {"aaaa1", "aaaa2", "aaaa3"}) test_.Log(text);
    EXPECT_EQ(Texts(test_), (std::vector<std::string>{"aaaa1", "aaaa2", "aaaa3"}));
    EXPECT_EQ(test_._pDropCount(), 0);
    // Three entries use 24 characters and a fourth would need all 32, one more than the ring can
    // fill, so the oldest makes room.
    test_.Log("aaaa4");
    EXPECT_EQ(Texts(test_), (std::vector<std::string>{"aaaa2", "aaaa3", "aaaa4"}));
    EXPECT_EQ(test_._pDropCount(), 1);
    test_.Clear();
    EXPECT_TRUE(Texts(test_).empty());
    EXPECT_EQ(test_._pDropCount(), 0);
}

TEST_F(LogBufferTest, TwentyEightCharactersFitTheEmptyRingAndTwentyNineDoNot) {
    test_.Log(std::string(28, 'x'));
    EXPECT_EQ(Texts(test_), std::vector<std::string>{std::string(28, 'x')});
    EXPECT_TRUE(log_.Lines().empty());
    // The length is checked before anything is dropped, so a message that can never fit does not
    // cost the entries already stored.
    test_.Log(std::string(29, 'y'));
    EXPECT_EQ(Texts(test_), std::vector<std::string>{std::string(28, 'x')});
    EXPECT_EQ(log_.Messages(LogType::Error),
              std::vector<std::string>{"[LogBuffer] message too long"});
}

TEST_F(LogBufferTest, EntriesWhoseTextOrLengthCrossTheRingEndReadBackWhole) {
    // A text across the end: three entries end at 24, the next text runs from 27 to 36.
    for (const char* text : {"aaaa1", "aaaa2", "aaaa3"}) test_.Log(text);
    // This entry takes 10 + 3 = 13 characters. Dropping one old entry leaves 16 in use, and 16 +
    // 13 = 29 fits.
    test_.LogWarning("0123456789");
    EXPECT_EQ(Texts(test_), (std::vector<std::string>{"aaaa2", "aaaa3", "0123456789"}));

    // A length field across the end: an entry of 31 characters puts the next type at 31.
    LogBuffer ring(LogBuffer::EBufferSize::TEST);
    ring.Log(std::string(28, 'x'));
    // The ring is full at 31 characters, so the long entry is dropped. The two short ones then
    // need 5 each, and the drop count stays at 1.
    ring.LogError("xy");
    ring.Log("zz");
    EXPECT_EQ(Texts(ring), (std::vector<std::string>{"xy", "zz"}));
    EXPECT_EQ(ring.ToString(), "ERROR: xy\nzz\n");
    EXPECT_EQ(ring._pDropCount(), 1);
}

TEST_F(LogBufferTest, ToStringAndTheDumpMarkEachKind) {
    test_.Log("a");
    test_.LogWarning("b");
    test_.LogError("c");
    EXPECT_EQ(test_.ToString(), "a\nWARN: b\nERROR: c\n");
    // Passing false keeps the entries after the dump; the default used further down clears them.
    test_.DumpToEngineLog("pre: ", false);
    EXPECT_EQ(log_.Messages(LogType::Log), std::vector<std::string>{"pre: a"});
    EXPECT_EQ(log_.Messages(LogType::Warning), std::vector<std::string>{"pre: b"});
    EXPECT_EQ(log_.Messages(LogType::Error), std::vector<std::string>{"pre: c"});
    EXPECT_EQ(Texts(test_).size(), 3u);
    test_.DumpToEngineLog();
    EXPECT_TRUE(Texts(test_).empty());
}

TEST_F(LogBufferTest, TimeStampsAreCountedInTheEntryLength) {
    LogBuffer stamped(LogBuffer::EBufferSize::_1K, true);
    stamped.Log("hello");
    const std::vector<std::string> texts = Texts(stamped);
    ASSERT_EQ(texts.size(), 1u);
    // The stamp differs between runs, so its form is matched with a pattern.
    EXPECT_TRUE(std::regex_match(texts[0], std::regex(R"(@\d+\.\d{3}: hello)"))) << texts[0];
    // The stamp takes room: a text that fits without it does not fit with it.
    LogBuffer small(LogBuffer::EBufferSize::TEST, true);
    // A stamp is at least 8 characters long, as in "@0.000: ", so this text would need 36 of the
    // 28 available.
    small.Log(std::string(28, 'x'));
    EXPECT_TRUE(Texts(small).empty());
    EXPECT_TRUE(log_.Contains("[LogBuffer] message too long"));
}

TEST_F(LogBufferTest, ARingThatCannotBeHadStoresNothingAndDoesNotAbort) {
    // The enum value serves as a power of two, so 31 requests 2^31 = 2147483648 characters.
    LogBuffer huge(static_cast<LogBuffer::EBufferSize>(31));
    EXPECT_EQ(log_.Count("[LogBuffer] Failed to allocate a ring of 2147483648 characters"), 1u);
    huge.Log("lost");
    EXPECT_TRUE(Texts(huge).empty());
    EXPECT_EQ(huge.ToString(), "");
    LogBuffer zero(LogBuffer::EBufferSize::ZERO);
    // Even an empty text needs 3 characters for its entry, and this ring has no room for them.
    zero.Log("");
    EXPECT_TRUE(Texts(zero).empty());
}

}  // namespace

/*
 * Checks the section profiler by timing sections on a hand-moved clock and comparing its text
 * dump, then checks the shared main profiler on the running engine. A measured frame runs from
 * Reset through paired BeginSection and EndSection calls to FinalizeFrame, after which Dump prints
 * the tree. Sections are linked by first child and next sibling, and a label repeated under one
 * parent shares a node.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/DebugProfiler.h"
#include "devtools/MainProfiler.h"
#include "support/EngineFixture.h"
#include "support/Numbered.h"

namespace {

// A profiler on a clock the test moves by hand.
class DebugProfilerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DebugProfiler::SetTimeSource([this] { return now_; });
    }
    // Runs a section of `ms` milliseconds.
    void Run(const std::string& label, float ms) {
        profiler_.BeginSection(label);
        // The clock counts seconds, while the dump prints milliseconds.
        now_ += ms / 1000.0f;
        profiler_.EndSection();
    }
    static int ChildCount(const DebugProfiler::Section* s) {
        int n = 0;
        for (auto* c = s->_firstChild; c; c = c->_nextSibling) ++n;
        return n;
    }

    float now_ = 0.0f;
    DebugProfiler profiler_{128};
};

TEST_F(DebugProfilerTest, ASectionRunTwiceIsOneSectionSummedOrLast) {
    profiler_.Reset();
    Run("A", 2.0f);
    Run("A", 3.0f);
    const auto* root = profiler_.rootSection();
    ASSERT_EQ(ChildCount(root), 1);
    EXPECT_EQ(root->_firstChild->_numIters, 2);
    profiler_.FinalizeFrame();
    EXPECT_EQ(profiler_.Dump(), "root:5.00ms\n  A:5.00ms\n");
    profiler_.IsShowAccumulated(false);
    // With accumulation off A shows its last run, 3 ms; the root ran once, from Reset to
    // FinalizeFrame, so it still shows 5 ms.
    EXPECT_EQ(profiler_.Dump(), "root:5.00ms\n  A:3.00ms\n");
}

TEST_F(DebugProfilerTest, SplitsDataAndTheDumpLayout) {
    profiler_.Reset();
    profiler_.BeginSection("A", "s1");
    now_ += 0.001f;
    // The split closes s1 at 1 ms and opens s2, which runs until A ends. B begins while s2 is open
    // and so is printed beneath it, not beside it.
    profiler_.SplitSection("s2");
    now_ += 0.002f;
    profiler_.BeginSection("B");
    profiler_.SetInt("hits", 3);
    profiler_.Increment("hits");
    // Increment on a name not yet set counts from 0, giving 1, while hits goes from 3 to 4.
    profiler_.Increment("misses");
    profiler_.EndSection();
    profiler_.EndSection();
    profiler_.FinalizeFrame();
    EXPECT_FALSE(log_.Contains("Finalize error"));
    EXPECT_EQ(profiler_.Dump(),
              "root:3.00ms\n"
              "  A:3.00ms\n"
              "    s1:1.00ms\n"
              "    s2:2.00ms\n"
              "      B:0.00ms\n"
              "        hits:4\n"
              "        misses:1\n");

    // Data are cleared when the section begins again.
    profiler_.Reset();
    profiler_.BeginSection("A");
    profiler_.SetInt("x", 1);
    profiler_.EndSection();
    profiler_.BeginSection("A");
    profiler_.EndSection();
    EXPECT_TRUE(profiler_.rootSection()->_firstChild->_intData.empty());
}

TEST_F(DebugProfilerTest, AnUnbalancedFrameIsReported) {
    profiler_.Reset();
    profiler_.BeginSection("open");
    profiler_.FinalizeFrame();
    EXPECT_TRUE(log_.Contains("[DebugProfiler] Finalize error"));
}

TEST_F(DebugProfilerTest, BeginsRefusedForWantOfSectionsAreSwallowedByTheirEnds) {
    profiler_.Reset();
    for (int i = 0; i < 128; ++i) {
        profiler_.BeginSection(Numbered("s", i));
        profiler_.EndSection();
    }
    // The root takes one of the 128 sections, so s0 to s126 get theirs and s127 is refused.
    EXPECT_EQ(ChildCount(profiler_.rootSection()), 127);
    EXPECT_EQ(profiler_.currentSection(), profiler_.rootSection());

    // Refused begins nested inside a live section: each end uses up one refusal, and the
    // enclosing section stays open until its own end.
    profiler_.BeginSection("s0");
    profiler_.BeginSection("new1");
    profiler_.BeginSection("new2");
    profiler_.EndSection();
    profiler_.EndSection();
    // s0 itself could be begun with no section left, because its label already had one.
    EXPECT_EQ(profiler_.currentSection()->_label, "s0");
    profiler_.EndSection();
    EXPECT_EQ(profiler_.currentSection(), profiler_.rootSection());
    profiler_.FinalizeFrame();
    EXPECT_FALSE(log_.Contains("Finalize error"));
}

TEST_F(DebugProfilerTest, TheMainProfilerStartsDisabledUnderItsName) {
    auto* main = ZarvikEngine::MainProfiler::_pInstance();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject()->name(), "ZarvikEngine.MainProfiler");
    EXPECT_FALSE(main->_pIsEnabled());
    EXPECT_EQ(ZarvikEngine::MainProfiler::_pInstance(), main);
    main->BeginSection("ignored");
    main->EndSection();
    EXPECT_EQ(main->Dump().find("ignored"), std::string::npos) << "disabled, it records nothing";
    main->_pIsEnabled(true);
    Frames(2);
    main->BeginSection("kept");
    main->EndSection();
    // Two spaces before the label place the section directly under the root.
    EXPECT_NE(main->Dump().find("  kept:"), std::string::npos);
}

}  // namespace

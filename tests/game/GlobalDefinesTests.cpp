// Game constants: the money suffixes, the number formatter and the animator hashes.

#include <gtest/gtest.h>

#include "game/GlobalDefines.h"
#include "platform/anim/Animator.h"

namespace {

// Leaving out W gives 25 two-letter suffixes per first letter. AA is at 4, so BA is at 4 + 25 = 29
// and DZ at 4 + 4 * 25 - 1 = 103.
TEST(GlobalDefinesTest, MoneySuffixesRunWithoutW) {
    const auto& s = GlobalDefines::MONEY_SUFFIX();
    EXPECT_EQ(s[0], "M");
    EXPECT_EQ(s[3], "Q");
    EXPECT_EQ(s[4], "AA");
    EXPECT_EQ(s[25], "AV");
    EXPECT_EQ(s[26], "AX");
    EXPECT_EQ(s[28], "AZ");
    EXPECT_EQ(s[29], "BA");
    EXPECT_EQ(s[103], "DZ");
}

TEST(GlobalDefinesTest, NumbersWithoutThresholdsAreWholeOrTwoDecimals) {
    // A fraction brings two decimals, a whole number none, and 2.5 million is written out in full.
    EXPECT_EQ(GlobalDefines::DoubleToFormattedString(999.5, {}, false, true), "999.50");
    EXPECT_EQ(GlobalDefines::DoubleToFormattedString(1000, {}, false, true), "1,000");
    EXPECT_EQ(GlobalDefines::DoubleToFormattedString(2.5e6), "2,500,000");
}

TEST(GlobalDefinesTest, AnimatorHashesAreTheEnginesOfTheExactNames) {
    EXPECT_EQ(GlobalDefines::Anim().ANIM_INPUT_MAGNITUDE,
              platform::Animator::StringToHash("InputMagnitude"));
    // The constant says panic but the hashed string is Alert; hashes depend on exact spelling and
    // case.
    EXPECT_EQ(GlobalDefines::Anim().ANIM_IS_PANIC, platform::Animator::StringToHash("Alert"));
    EXPECT_EQ(GlobalDefines::Anim().ANIM_IS_PERCHED, platform::Animator::StringToHash("isPerched"));
}

}  // namespace

/*
 * Runs a table of name pairs through the comparison, once in each order, so every row also checks
 * that swapping the arguments flips the sign.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/NumberPrefixComparer.h"

namespace {

struct CompareCase {
    std::string a;
    std::string b;
    int expected;  // -1: a first, 0: equal, 1: b first
};

int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(NumberPrefixComparer, Table) {
    // Too many digits for any built-in integer: rows built on it cover parts that cannot be
    // converted to a plain number.
    const std::string longRun(60, '9');
    // After the first number, missing or empty parts count as 0: "1..2" reads as 1, 0, 2 and so
    // comes before "1.2".
    const CompareCase cases[] = {
        {"1.2_A", "1.10_B", -1},
        {"1", "1.1", -1},
        {"2_Sound", "1.5_Screens", 1},
        {"1", "1.0", 0},
        {"1", "01", 0},
        {"3a", "3b", 0},
        {"10", "9", 1},
        {"1.9", "1.10", -1},
        {"Sound", "Screens", 0},
        {"a", "1", -1},
        {"", "0", -1},
        {"_1", "1", -1},
        {"1..2", "1.0.2", 0},
        {"1..2", "1.2", -1},
        {"1.", "1", 0},
        {"1.2.3", "1.2", 1},
        {"1a.5", "1b.2", 0},  // the walk stops at a character that is neither digit nor dot
        {"007_Bond", "7_Bond", 0},
        {longRun, longRun + "8", -1},
        {longRun + "1", longRun + "0", 1},
        {"1" + std::string(40, '0'), longRun.substr(0, 40), 1},
        {std::string(50, '0') + "3", "2", 1},
        {longRun + ".1", longRun + ".01", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(NumberPrefixComparer::Compare(c.a, c.b)), c.expected)
            << "'" << c.a << "' vs '" << c.b << "'";
        EXPECT_EQ(Sign(NumberPrefixComparer::Compare(c.b, c.a)), -c.expected)
            << "'" << c.b << "' vs '" << c.a << "'";
    }
}

}  // namespace

#include "foundation/FunctionOfX.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using Segment = FunctionOfX::FunctionSegment;

Segment Int(float multiplier, int power) {
    return Segment{multiplier, power, false, 0.0f};
}
Segment Real(float multiplier, float power) {
    return Segment{multiplier, 0, true, power};
}

TEST(FunctionOfXTest, RunSumsPowerTerms) {
    struct Case {
        FunctionOfX::Segments segments;
        float x;
        float expected;
    };
    const Case cases[] = {
        {{Int(3, 2), Int(-2, 1), Int(5, 0)}, 2.0f, 13.0f},
        {{Int(2, -1)}, 4.0f, 0.5f},  // negative powers divide, as "x^-1" reads
        {{Int(1, -2)}, 2.0f, 0.25f},
        {{Int(1, -1)}, 0.0f, INFINITY},
        {{Real(1, 0.5f)}, 9.0f, 3.0f},
        {{Real(2, 0), Real(3, 1)}, 5.0f, 17.0f},
        {{Real(1, -1.5f)}, 4.0f, 0.125f},
        {{std::nullopt, Int(1, 3)}, 2.0f, 8.0f},  // a missing entry adds nothing
        {{}, 7.0f, 0.0f},
    };
    for (const Case& c : cases) {
        FunctionOfX f;
        f._segments = c.segments;
        EXPECT_FLOAT_EQ(f.Run(c.x), c.expected) << "x=" << c.x;
    }
}

TEST(FunctionOfXTest, DescriptionSortsByPowerAndSpellsTerms) {
    struct Case {
        FunctionOfX::Segments segments;
        const char* expected;
    };
    const Case cases[] = {
        {{Int(5, 0), Int(-2, 1), Int(3, 2)}, "3x^2 -2x + 5"},
        {{Int(1, 1)}, "x"},
        {{Int(1, 0)}, "1"},
        {{Int(-1, 1)}, "-1x"},
        {{Int(0.25f, 1), Int(2, -1)}, "0.25x + 2x^-1"},
        {{Real(1, 0.5f), Real(1.5f, 2)}, "1.5x^2 + x^0.5"},
        {{std::nullopt, Int(1, 1)}, "x "},  // the missing entry sorts last, its blank stays
        {{}, "0"},
    };
    for (const Case& c : cases) {
        FunctionOfX::Segments segments = c.segments;
        EXPECT_EQ(FunctionOfX::MakeFunctionDescriptionString(segments), c.expected);
    }
    EXPECT_EQ(FunctionOfX::MakeFunctionDescriptionString(nullptr), "0");

    // The caller's array is sorted in place.
    FunctionOfX::Segments segments{Int(5, 0), std::nullopt, Int(3, 2)};
    FunctionOfX::MakeFunctionDescriptionString(segments);
    ASSERT_TRUE(segments[0] && segments[1]);
    EXPECT_EQ(segments[0]->_powerInt, 2);
    EXPECT_EQ(segments[1]->_powerInt, 0);
    EXPECT_FALSE(segments[2]);

    EXPECT_LT(FunctionOfX::sortSegmentByPower(Int(1, 2), Real(1, 1.5f)), 0);
    EXPECT_GT(FunctionOfX::sortSegmentByPower(std::nullopt, Int(1, -5)), 0);
    EXPECT_EQ(FunctionOfX::sortSegmentByPower(Int(1, 2), Real(7, 2.0f)), 0);
    EXPECT_EQ(FunctionOfX::sortSegmentByPower(std::nullopt, std::nullopt), 0);
}

}  // namespace

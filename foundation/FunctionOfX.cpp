#include "foundation/FunctionOfX.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/text/InvariantText.h"

namespace {

float PowerOf(const FunctionOfX::FunctionSegment& segment) {
    return segment._doUsePowerFloat ? segment._powerFloat : static_cast<float>(segment._powerInt);
}

std::string PowerText(const FunctionOfX::FunctionSegment& segment) {
    return segment._doUsePowerFloat ? platform::InvariantText::ToString(segment._powerFloat)
                                    : platform::InvariantText::ToString(segment._powerInt);
}

}  // namespace

float FunctionOfX::Run(float forX) {
    returnValue = 0.0f;
    const int count = static_cast<int>(_segments.size());
    for (x = 0; x < count; ++x) {
        const std::optional<FunctionSegment>& segment = _segments[x];
        if (!segment) continue;
        if (segment->_doUsePowerFloat) {
            const float power = segment->_powerFloat;
            if (power == 0.0f) {
                tempPow = 1.0f;
            } else if (power == 1.0f) {
                tempPow = forX;
            } else {
                tempPow = platform::Mathf::Pow(forX, power);
            }
        } else {
            const int power = segment->_powerInt;
            tempPow = 1.0f;
            for (y = 0; y < power; ++y) tempPow *= forX;
            if (power < 0) {
                // As the description writes it: x^-2 is 1 / x^2.
                for (y = 0; y > power; --y) tempPow *= forX;
                tempPow = 1.0f / tempPow;
            }
        }
        returnValue += segment->_multiplier * tempPow;
    }
    return returnValue;
}

int FunctionOfX::sortSegmentByPower(const std::optional<FunctionSegment>& segA,
                                    const std::optional<FunctionSegment>& segB) {
    if (!segA || !segB) return (segA ? 0 : 1) - (segB ? 0 : 1);
    const float a = PowerOf(*segA);
    const float b = PowerOf(*segB);
    // A NaN power sorts after every number, so the order stays consistent for the sort.
    const bool aNaN = std::isnan(a);
    const bool bNaN = std::isnan(b);
    if (aNaN || bNaN) return (aNaN ? 1 : 0) - (bNaN ? 1 : 0);
    if (a > b) return -1;
    if (a < b) return 1;
    return 0;
}

std::string FunctionOfX::MakeFunctionDescriptionString(Segments* segments) {
    if (!segments || segments->empty()) return "0";
    std::stable_sort(
        segments->begin(), segments->end(),
        [](const std::optional<FunctionSegment>& a, const std::optional<FunctionSegment>& b) {
            return sortSegmentByPower(a, b) < 0;
        });

    std::string text;
    const int count = static_cast<int>(segments->size());
    for (int i = 0; i < count; ++i) {
        const std::optional<FunctionSegment>& segment = (*segments)[i];
        if (!segment) continue;
        const float multiplier = segment->_multiplier;
        const float power = PowerOf(*segment);
        if (i > 0 && !(multiplier < 0.0f)) text += "+ ";
        if (multiplier != 1.0f || power == 0.0f)
            text += platform::InvariantText::ToString(multiplier);
        if (power != 0.0f) {
            text += 'x';
            if (power != 1.0f) {
                text += '^';
                text += PowerText(*segment);
            }
        }
        if (i != count - 1) text += ' ';
    }
    return text;
}

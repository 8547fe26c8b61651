#pragma once

#include <optional>
#include <string>
#include <vector>

// A designer-set function of x: a sum of power terms, with a readable description of it.
class FunctionOfX {
public:
    class FunctionSegment {
    public:
        float _multiplier = 0.0f;
        int _powerInt = 0;
        bool _doUsePowerFloat = false;
        float _powerFloat = 0.0f;
    };

    // An entry may be missing; Run skips it and the description sorts it last.
    using Segments = std::vector<std::optional<FunctionSegment>>;

    Segments _segments;
    // Shown to designers; see MakeFunctionDescriptionString.
    std::string _functionDescriptionString;

    // Scratch of Run.
    float returnValue = 0.0f;
    float tempPow = 0.0f;
    int x = 0;
    int y = 0;

    // The sum of the terms at x = forX. An integer power n multiplies forX n times onto 1,
    // and a negative one gives 1 / forX^|n|.
    float Run(float forX);

    // For example "3x^2 -2x + 5". Sorts the given array in place, highest power first; no
    // array or an empty one gives "0".
    static std::string MakeFunctionDescriptionString(Segments* segments);
    static std::string MakeFunctionDescriptionString(Segments& segments) {
        return MakeFunctionDescriptionString(&segments);
    }
    // Present segments before missing ones, then the higher power (taken as a float) first:
    // negative when segA sorts first, 0 for equal powers.
    static int sortSegmentByPower(const std::optional<FunctionSegment>& segA,
                                  const std::optional<FunctionSegment>& segB);
};

/*
 * Builds the tables behind GlobalDefines and turns numbers into display text. Each table is a
 * function-local static, made on its first call and shared by reference afterwards.
 * DoubleToFormattedString pairs the threshold table with the suffix table by index; while the
 * thresholds are empty, every number comes out without a suffix.
 */
#include "game/GlobalDefines.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "platform/anim/Animator.h"
#include "platform/text/InvariantText.h"

using platform::Animator;
using platform::InvariantText;

const GlobalDefines::AnimatorHashes& GlobalDefines::Anim() {
    // The initialiser is positional: the first string fills the first int of AnimatorHashes, and
    // so on. As all the members are ints, a swapped or dropped line still compiles but gives
    // fields the wrong hash, so edit both lists together.
    static const AnimatorHashes hashes{
        Animator::StringToHash("MoveSpeed"),
        Animator::StringToHash("IdleWaiting"),
        Animator::StringToHash("InputMagnitude"),
        Animator::StringToHash("TakeDamage"),
        Animator::StringToHash("IsAttacking"),
        Animator::StringToHash("IsSitting"),
        Animator::StringToHash("IsCarrying"),
        Animator::StringToHash("CheerOneHand"),
        Animator::StringToHash("IsIdleWithGun"),
        Animator::StringToHash("IsAttackingWithGun"),
        Animator::StringToHash("Die"),
        Animator::StringToHash("MeleeAttack"),
        Animator::StringToHash("IsEating"),
        Animator::StringToHash("IsPerforming"),
        Animator::StringToHash("PerformIndex"),
        Animator::StringToHash("IsCheering"),
        Animator::StringToHash("IsWavingArm"),
        Animator::StringToHash("State"),
        Animator::StringToHash("IsJumping"),
        Animator::StringToHash("JumpToRaft"),
        Animator::StringToHash("IsCrying"),
        Animator::StringToHash("StartWorkNet"),
        Animator::StringToHash("IsWorkingNet"),
        Animator::StringToHash("IsGatheringResources"),
        Animator::StringToHash("WorkNetEnd"),
        Animator::StringToHash("IsUpgradingBat"),
        Animator::StringToHash("Grab"),
        Animator::StringToHash("ClawPositionIndex"),
        Animator::StringToHash("NeckBite"),
        Animator::StringToHash("IsAttackingWithBatMove"),
        Animator::StringToHash("isPerched"),
        Animator::StringToHash("Alert"),
        Animator::StringToHash("isCarryInFront"),
    };
    return hashes;
}

const std::array<std::string, 104>& GlobalDefines::MONEY_SUFFIX() {
    static const std::array<std::string, 104> suffixes = [] {
        // Four single letters, then four first letters with 25 second letters each, make 4 + 4 *
        // 25 = 104, the array's size. A wider letter range needs a larger size, as out[i++] is not
        // range-checked.
        std::array<std::string, 104> out{"M", "B", "T", "Q"};
        std::size_t i = 4;
        // AA lands at index 4, AZ at 28 and BA at 29. The braces of std::string{first, second}
        // make a two-letter text; parentheses would mean a count and a fill character.
        for (char first : {'A', 'B', 'C', 'D'})
            for (char second = 'A'; second <= 'Z'; ++second)
                if (second != 'W') out[i++] = std::string{first, second};
        return out;
    }();
    return suffixes;
}

std::vector<double>& GlobalDefines::_moneyThresholdValues() {
    static std::vector<double> values;
    return values;
}

std::string GlobalDefines::DoubleToFormattedString(double value,
                                                   std::optional<platform::Color> valueColour,
                                                   bool useShortFormat,
                                                   bool useDecimalUnderThousand,
                                                   int decimalPlaces) {
    const auto& thresholds = _moneyThresholdValues();
    if (value >= 1000000.0) {
        // Finds the first entry above the value; the entry before it is the divisor, and the
        // suffix index is i - 2. With 1e6 and 1e9 as entries 1 and 2, 2500000 stops at i = 2 and
        // gives 2.5 with suffix M. A value at or above the last entry, or beyond the last suffix,
        // falls through to the plain form.
        for (std::size_t i = 2; i < thresholds.size(); ++i) {
            if (value >= thresholds[i]) continue;
            if (i - 2 >= MONEY_SUFFIX().size()) break;
            const double shortValue = value / thresholds[i - 1];
            std::string text = useShortFormat ? InvariantText::ToString(shortValue, "N0")
                                              : InvariantText::ToString(
                                                    shortValue, fmt::format("N{}", decimalPlaces));
            const std::string& suffix = MONEY_SUFFIX()[i - 2];
            if (!valueColour) return text + suffix;
            const platform::Color32 c(*valueColour);
            // Eight hex digits and the closing zero fill the nine chars. Only the suffix is put
            // inside the colour tag, not the number.
            char hex[9];
            std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
            return fmt::format("{}<#{}>{}</color>", text, hex, suffix);
        }
    }
    // The test has no lower bound, so negative values take two decimals whatever their size.
    // decimalPlaces plays no part here; it shapes the suffixed form only.
    if (useDecimalUnderThousand && value < 1000.0) return InvariantText::ToString(value, "N2");
    return InvariantText::ToString(value, "N0");
}

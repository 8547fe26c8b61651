// The expression tokenizer and evaluator. The first byte picks the parse options, the rest
// is the formula; names other than the built-ins go to a handler that knows x and y(a, b).
// Failures are std::invalid_argument, as documented; anything else escaping is a fault.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "foundation/SimpleMathExpression.h"
#include "foundation/SimpleMathParser.h"

using ZarvikEngine::SimpleMathExpression;
using ZarvikEngine::SimpleMathParser;
using Options = SimpleMathParser::EParseOptions;

namespace {

bool Handle(const std::string& name, SimpleMathExpression::IValueStack& stack) {
    if (name == "x") {
        const std::array<float, 1> x{1.5f};
        stack.PushValues(x);
        return true;
    }
    if (name == "y") {
        std::array<float, 2> ab{};
        if (!stack.PopValues(2, ab)) return false;
        const std::array<float, 1> sum{ab[0] + ab[1]};
        stack.PushValues(sum);
        return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    if (size < 1) return 0;
    const auto options = static_cast<Options>(data[0] & 3);
    const std::string expr(fuzz::Text(data + 1, size - 1));

    int tokens = 0;
    (void)SimpleMathParser::ParseExpression(
        expr, [&](const std::string&, float) { ++tokens; },
        [&](const std::string&, int) { ++tokens; },
        [&](const std::optional<std::string>&) { ++tokens; }, [&] { ++tokens; },
        [&](const std::string&) { ++tokens; }, [&] { ++tokens; }, [](int) {}, options);
    (void)SimpleMathParser::ParseExpression(expr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, options);
    try {
        const SimpleMathExpression formula(expr, options);
        float result = 0.0f;
        try {
            (void)formula.TryEvaluate(&Handle, result);
        } catch (const std::invalid_argument&) {
        }
        try {
            (void)formula.EvaluateForX(2.0f);
        } catch (const std::invalid_argument&) {
        }
    } catch (const std::invalid_argument&) {
    }
    return 0;
}

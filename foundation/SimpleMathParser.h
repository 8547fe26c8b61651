#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Delegate.h"

namespace ZarvikEngine {

// Tokenizer for small arithmetic expressions over floats. It reports each token through a
// callback and checks only that tokens follow each other legally: bracket balance and a
// trailing operand are left to whoever consumes the tokens.
class SimpleMathParser {
public:
    // Flags.
    enum class EParseOptions : int {
        NONE = 0,
        // An operand directly after an operand multiplies: '2x', '2(3)', '(1)(2)'.
        IMPLICIT_MULTIPLICATION = 1,
        // A variable is one letter; a run of letters is read letter by letter unless it
        // names a function (a '(' follows).
        SINGLE_LETTER_VARIABLES = 2,
        ALGEBRA = 3,
        PROGRAM = 0,
    };

    static constexpr std::string_view LOG_TAG = "[SimpleMathParser] ";

    using DOnNumber = platform::Delegate<void(const std::string& text, float value)>;
    // arity -1 for a prefix operator, 0 for an infix one.
    using DOnOperator = platform::Delegate<void(const std::string& text, int arity)>;
    // The function's name, or none for a plain bracket.
    using DOnOpenParenthesis =
        platform::Delegate<void(const std::optional<std::string>& functionName)>;
    using DOnCloseParenthesis = platform::Delegate<void()>;
    using DOnVariable = platform::Delegate<void(const std::string& name)>;
    using DOnSeparator = platform::Delegate<void()>;
    // Where the reading stopped, in the text after white space was removed.
    using DOnEnd = platform::Delegate<void(int endIndex)>;

    // True when the whole text was read. A none callback is skipped.
    static bool ParseExpression(const std::string& expr, const DOnNumber& onNumber,
                                const DOnOperator& onOperator,
                                const DOnOpenParenthesis& onOpenParenthesis,
                                const DOnCloseParenthesis& onCloseParenthesis,
                                const DOnVariable& onVariable, const DOnSeparator& onSeparator,
                                const DOnEnd& onEnd, EParseOptions parseOptions);

    // Token readers at `start`, which must lie within 0..str.size() (std::out_of_range
    // otherwise).
    // An optional '-', then digits with at most one '.', at least one digit.
    static bool IsNumber(std::string_view str, int start, int& length, float& value);
    // Prefix: only "-" (arity -1). Infix: one of % * + - / ^ (arity 0).
    static bool IsOperator(std::string_view str, int start, bool isExpectingInfixOrPostfix,
                           int& length, int& arity);
    // A letter (or '_' unless single-letter variables) then letters, digits and '_'. It is a
    // function when a '(' follows.
    static bool IsName(std::string_view str, int start, int& length, std::string& name,
                       bool& isFunction, EParseOptions options);
};

constexpr SimpleMathParser::EParseOptions operator|(SimpleMathParser::EParseOptions a,
                                                    SimpleMathParser::EParseOptions b) {
    return static_cast<SimpleMathParser::EParseOptions>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr SimpleMathParser::EParseOptions operator&(SimpleMathParser::EParseOptions a,
                                                    SimpleMathParser::EParseOptions b) {
    return static_cast<SimpleMathParser::EParseOptions>(static_cast<int>(a) & static_cast<int>(b));
}

// The name of a single value ("NONE" for 0, as PROGRAM shares it), or "" for a value that
// is not named.
std::string_view EParseOptionsName(SimpleMathParser::EParseOptions value);
// By enumerator name, exactly as spelled; false leaves `value` alone.
bool TryParseEParseOptions(std::string_view name, SimpleMathParser::EParseOptions& value);

}  // namespace ZarvikEngine

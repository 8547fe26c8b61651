/*
 * Reads an arithmetic text from left to right and reports each token through a callback as soon as
 * it is recognised. ParseExpression switches between two states, one where an operand must come
 * and one where an operator, ')' or ',' may follow, and asks IsNumber, IsName and IsOperator what
 * stands at the current position. The state decides what a '-' means and where an implied '*' can
 * be inserted. Callbacks already made are not undone when the reading stops early, so a consumer
 * must discard its partial result on false.
 */
#include "foundation/SimpleMathParser.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "platform/text/InvariantText.h"

namespace ZarvikEngine {

namespace {

using EParseOptions = SimpleMathParser::EParseOptions;

// NONE stands before PROGRAM because both have the value 0 and EParseOptionsName returns the first
// match. Parsing by name accepts either.
constexpr std::array<std::pair<EParseOptions, std::string_view>, 5> kOptionNames{{
    {EParseOptions::NONE, "NONE"},
    {EParseOptions::IMPLICIT_MULTIPLICATION, "IMPLICIT_MULTIPLICATION"},
    {EParseOptions::SINGLE_LETTER_VARIABLES, "SINGLE_LETTER_VARIABLES"},
    {EParseOptions::ALGEBRA, "ALGEBRA"},
    {EParseOptions::PROGRAM, "PROGRAM"},
}};

bool Has(EParseOptions options, EParseOptions flag) {
    // All bits of flag must be set. NONE is excluded because (options & 0) == 0 holds for any
    // options.
    return (options & flag) == flag && flag != EParseOptions::NONE;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

void CheckStart(std::string_view str, int start) {
    // start may equal the size, where the readers simply report no token. The sign is tested
    // before the cast, which would turn -1 into a huge value.
    if (start < 0 || static_cast<std::size_t>(start) > str.size())
        throw std::out_of_range("Index was outside the bounds of the array.");
}

// Byte length of the white-space character at text[i], or 0. White space is what a
// regular expression's \s takes: ASCII blanks and controls, U+0085 and the Unicode space,
// line and paragraph separators, here in their UTF-8 form.
std::size_t WhitespaceLength(std::string_view text, std::size_t i) {
    // Gives 0 past the end, so a sequence cut off there matches nothing. The cast is needed where
    // char is signed: 0xC2 would otherwise be negative and fail the comparisons.
    const auto byte = [&](std::size_t k) {
        return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
    };
    const unsigned c = byte(i);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c == 0xC2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0)) return 2;
    if (c == 0xE1 && byte(i + 1) == 0x9A && byte(i + 2) == 0x80) return 3;  // U+1680
    if (c == 0xE2 && byte(i + 1) == 0x80) {
        const unsigned c2 = byte(i + 2);
        // U+2000..U+200A, U+2028, U+2029, U+202F
        if ((c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF) return 3;
    }
    if (c == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) return 3;  // U+3000
    return 0;
}

// Joins what the blanks kept apart: '1 2' becomes '12' and is read as one number.
std::string RemoveWhitespace(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t skip = WhitespaceLength(text, i);
        if (skip > 0) {
            i += skip;
        } else {
            result.push_back(text[i]);
            ++i;
        }
    }
    return result;
}

template <typename D, typename... Args>
void Call(const D& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

std::string_view EParseOptionsName(EParseOptions value) {
    for (const auto& [v, name] : kOptionNames)
        if (v == value) return name;
    return {};
}

bool TryParseEParseOptions(std::string_view name, EParseOptions& value) {
    for (const auto& [v, n] : kOptionNames) {
        if (name == n) {
            value = v;
            return true;
        }
    }
    return false;
}

bool SimpleMathParser::ParseExpression(const std::string& exprText, const DOnNumber& onNumber,
                                       const DOnOperator& onOperator,
                                       const DOnOpenParenthesis& onOpenParenthesis,
                                       const DOnCloseParenthesis& onCloseParenthesis,
                                       const DOnVariable& onVariable,
                                       const DOnSeparator& onSeparator, const DOnEnd& onEnd,
                                       EParseOptions parseOptions) {
    // Only a text written with blanks is taken as free-form; without one, tabs and line
    // breaks are kept and stop the reading.
    const std::string expr =
        exprText.find(' ') != std::string::npos ? RemoveWhitespace(exprText) : exprText;
    const int end = static_cast<int>(expr.size());
    const bool implicitMultiplication = Has(parseOptions, EParseOptions::IMPLICIT_MULTIPLICATION);

    bool expectingOperand = true;
    int p = 0;
    while (p < end) {
        int length = 0;
        int arity = 0;
        if (expectingOperand) {
            float value = 0.0f;
            std::string name;
            bool isFunction = false;
            // Numbers are tried before the prefix minus, so '-3' arrives as one number and '-3^2'
            // squares -3. In '-x' no digit follows, and the '-' is reported as an operator.
            if (IsNumber(expr, p, length, value)) {
                Call(onNumber, expr.substr(p, length), value);
                p += length;
                expectingOperand = false;
            } else if (IsName(expr, p, length, name, isFunction, parseOptions)) {
                if (isFunction) {
                    Call(onOpenParenthesis, std::optional<std::string>(name));
                    // Skips the name and its '('. An operand is still expected, so a call without
                    // arguments, 'f()', stops at the ')'.
                    p += length + 1;
                } else {
                    Call(onVariable, name);
                    p += length;
                    expectingOperand = false;
                }
            } else if (expr[p] == '(') {
                Call(onOpenParenthesis, std::optional<std::string>());
                ++p;
            } else if (IsOperator(expr, p, false, length, arity)) {
                Call(onOperator, expr.substr(p, length), arity);
                p += length;
            } else {
                break;
            }
        } else {
            int numberLength = 0;
            float number = 0.0f;
            std::string name;
            bool isFunction = false;
            // Operators come first here, or with implicit multiplication '5-3' would be read as 5
            // times -3.
            if (IsOperator(expr, p, true, length, arity)) {
                Call(onOperator, expr.substr(p, length), arity);
                p += length;
                if (arity == 0) expectingOperand = true;
            } else if (expr[p] == ')') {
                // The state stays as it is, since a closed bracket is a complete operand: an
                // operator or another ')' may follow.
                Call(onCloseParenthesis);
                ++p;
            } else if (expr[p] == ',') {
                Call(onSeparator);
                ++p;
                expectingOperand = true;
            } else if (implicitMultiplication &&
                       (expr[p] == '(' || IsNumber(expr, p, numberLength, number) ||
                        IsName(expr, p, numberLength, name, isFunction, parseOptions))) {
                // Read the same position again, as an operand.
                Call(onOperator, std::string("*"), 0);
                expectingOperand = true;
            } else {
                break;
            }
        }
    }

    // Reported after an early stop too, so p can mark the offending position. Empty text gives 0
    // and true, with no token reported.
    Call(onEnd, p);
    return p >= end;
}

bool SimpleMathParser::IsNumber(std::string_view str, int start, int& length, float& value) {
    CheckStart(str, start);
    length = 0;
    value = 0.0f;
    const int end = static_cast<int>(str.size());
    int i = start;
    if (i < end && str[i] == '-') ++i;
    int digits = 0;
    bool hasPoint = false;
    for (; i < end; ++i) {
        if (IsAsciiDigit(str[i])) {
            ++digits;
        } else if (str[i] == '.' && !hasPoint) {
            hasPoint = true;
        } else {
            break;
        }
    }
    // Refuses a lone '-' or '.' with length still 0, which lets the caller try the other readers
    // at the same position.
    if (digits == 0) return false;
    float parsed = 0.0f;
    if (!platform::InvariantText::TryParseFloat(str.substr(start, i - start), parsed)) return false;
    length = i - start;
    value = parsed;
    return true;
}

bool SimpleMathParser::IsOperator(std::string_view str, int start, bool isExpectingInfixOrPostfix,
                                  int& length, int& arity) {
    CheckStart(str, start);
    length = 0;
    arity = 0;
    if (static_cast<std::size_t>(start) >= str.size()) return false;
    const char c = str[start];
    if (!isExpectingInfixOrPostfix) {
        // A leading '+' is not a prefix operator, so '+5' stops at position 0.
        if (c != '-') return false;
        length = 1;
        arity = -1;
        return true;
    }
    switch (c) {
        case '%':
        case '*':
        case '+':
        case '-':
        case '/':
        case '^':
            length = 1;
            arity = 0;
            return true;
        default:
            return false;
    }
}

bool SimpleMathParser::IsName(std::string_view str, int start, int& length, std::string& name,
                              bool& isFunction, EParseOptions options) {
    CheckStart(str, start);
    length = 0;
    name.clear();
    isFunction = false;
    const int end = static_cast<int>(str.size());
    if (start >= end) return false;
    const bool singleLetter = Has(options, EParseOptions::SINGLE_LETTER_VARIABLES);
    const char first = str[start];
    if (!IsAsciiLetter(first) && !(first == '_' && !singleLetter)) return false;

    int i = start + 1;
    while (i < end && (IsAsciiLetter(str[i]) || IsAsciiDigit(str[i]) || str[i] == '_')) ++i;
    // The longest run is measured first, because only the character after it tells a function from
    // a variable. With ALGEBRA, 'sin(x)' and 'xy(2)' stay whole as functions, while 'x2' is cut to
    // 'x' and the 2 is read next as a factor. Without single-letter variables, 'x2' remains one
    // name.
    int runLength = i - start;
    bool function = i < end && str[i] == '(';
    if (singleLetter) {
        // The implicit multiplication flag is required here: without it 'x(2)' could not be read
        // as a product, so it remains a call of x.
        if (runLength == 1 && function && Has(options, EParseOptions::IMPLICIT_MULTIPLICATION)) {
            function = false;  // 'x(2)' is x times 2
        } else if (runLength > 1 && !function) {
            runLength = 1;  // 'xy' is x times y
        }
    }
    length = runLength;
    name = std::string(str.substr(start, runLength));
    isFunction = function;
    return true;
}

}  // namespace ZarvikEngine

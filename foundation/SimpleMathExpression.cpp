/*
 * Converts infix text to postfix tokens in the constructor, then runs those tokens against a stack
 * of floats. BuildRpn gives SimpleMathParser callbacks that move operators between a local stack
 * and _rpnTokens by the ranks in _sOperators. TryEvaluate reads the tokens from left to right:
 * numbers are pushed, built-in texts go through FindBuiltin and Apply, and other texts go to the
 * caller's handler. Evaluation uses a stack of its own and leaves _rpnTokens alone, so one object
 * can be evaluated again with other variable values.
 */
#include "foundation/SimpleMathExpression.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/math/Mathf.h"

namespace ZarvikEngine {

namespace {

using platform::Mathf;

enum class Builtin {
    None,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Negate,
    Abs,
    Sign,
    Int,
    Sqrt,
    Sin,
    Cos,
    Tan,
    Asin,
    Acos,
    Atan,
    Atan2,
    Min,
    Max,
};

// Links a postfix token to its operation. arity is how many values it takes off the stack; one
// value goes back. The '~' entry is the prefix minus, renamed by BuildRpn to keep it apart from
// the binary '-'.
struct BuiltinEntry {
    std::string_view text;
    Builtin builtin;
    int arity;
};

// Case-sensitive, as written in the expression.
constexpr std::array<BuiltinEntry, 19> kBuiltins{{
    {"+", Builtin::Add, 2},     {"-", Builtin::Subtract, 2},  {"*", Builtin::Multiply, 2},
    {"/", Builtin::Divide, 2},  {"^", Builtin::Power, 2},     {"~", Builtin::Negate, 1},
    {"abs", Builtin::Abs, 1},   {"sign", Builtin::Sign, 1},   {"int", Builtin::Int, 1},
    {"sqrt", Builtin::Sqrt, 1}, {"sin", Builtin::Sin, 1},     {"cos", Builtin::Cos, 1},
    {"tan", Builtin::Tan, 1},   {"asin", Builtin::Asin, 1},   {"acos", Builtin::Acos, 1},
    {"atan", Builtin::Atan, 1}, {"atan2", Builtin::Atan2, 2}, {"min", Builtin::Min, 2},
    {"max", Builtin::Max, 2},
}};

// Exact match by linear scan. TryEvaluate asks here before the handler, so a variable called 'min'
// or 'abs' is taken as the built-in and the handler does not see it.
const BuiltinEntry* FindBuiltin(const std::string& text) {
    for (const BuiltinEntry& entry : kBuiltins)
        if (entry.text == text) return &entry;
    return nullptr;
}

// One-operand cases ignore b, for which TryEvaluate passes 0. A division by zero is not turned
// into a failure here.
float Apply(Builtin builtin, float a, float b) {
    switch (builtin) {
        case Builtin::Add:
            return a + b;
        case Builtin::Subtract:
            return a - b;
        case Builtin::Multiply:
            return a * b;
        case Builtin::Divide:
            return a / b;
        case Builtin::Power:
            return Mathf::Pow(a, b);
        case Builtin::Negate:
            return -a;
        case Builtin::Abs:
            return std::fabs(a);
        case Builtin::Sign:
            // Zero counts as positive, so sign(0) is 1; NaN fails the comparison and gives -1.
            return a >= 0.0f ? 1.0f : -1.0f;
        case Builtin::Int:
            // Cuts toward zero: int(-2.7) is -2, where rounding down would give -3.
            return std::trunc(a);
        case Builtin::Sqrt:
            return Mathf::Sqrt(a);
        case Builtin::Sin:
            return Mathf::Sin(a);
        case Builtin::Cos:
            return Mathf::Cos(a);
        case Builtin::Tan:
            return Mathf::Tan(a);
        case Builtin::Asin:
            return Mathf::Asin(a);
        case Builtin::Acos:
            return Mathf::Acos(a);
        case Builtin::Atan:
            return Mathf::Atan(a);
        case Builtin::Atan2:
            return Mathf::Atan2(a, b);
        case Builtin::Min:
            return Mathf::Min(a, b);
        case Builtin::Max:
            return Mathf::Max(a, b);
        case Builtin::None:
            break;
    }
    return 0.0f;
}

}  // namespace

void SimpleMathExpression::ValueStack::PushValues(std::span<const float> values) {
    _values.insert(_values.end(), values.begin(), values.end());
}

bool SimpleMathExpression::ValueStack::PopValues(int popCount, std::span<float> values) {
    // All checks come before the first Pop, so a refused call leaves the stack as it was. The sign
    // test stands first because a negative popCount cast to size_t would become huge.
    if (popCount < 0 || Count() < popCount || values.size() < static_cast<std::size_t>(popCount))
        return false;
    // Filled from the back to keep push order: with 1, 2, 3 on the stack, popCount 2 yields {2, 3}
    // and leaves 1.
    for (int i = popCount - 1; i >= 0; --i) values[i] = Pop();
    return true;
}

float SimpleMathExpression::ValueStack::Pop() {
    if (_values.empty()) throw std::logic_error("Stack empty.");
    const float value = _values.back();
    _values.pop_back();
    return value;
}

const std::vector<SimpleMathExpression::Operator>& SimpleMathExpression::_sOperators() {
    // A larger number binds tighter. The list is built once and is const, which keeps the pointers
    // that FindOperator returns and caches valid.
    static const std::vector<Operator> operators{
        {"+", 1, true}, {"-", 1, true},  {"*", 2, true},
        {"/", 2, true}, {"^", 3, false}, {"~", 4, false},
    };
    return operators;
}

SimpleMathExpression::SimpleMathExpression(std::string expr, EParseOptions parseOptions)
    : _expr(std::move(expr)), _parseOptions(parseOptions) {
    BuildRpn();
}

void SimpleMathExpression::BuildRpn() {
    // Shunting-yard: brackets and function calls wait on the stack as entries of the
    // open-bracket precedence.
    std::vector<Operator> stack;
    const auto fail = [this] {
        throw std::invalid_argument("Failed to parse expression: " + _expr);
    };
    const auto output = [this](const Operator& op) {
        _rpnTokens.push_back(RpnToken{op._str, std::nullopt});
    };
    const auto isBracket = [](const Operator& op) {
        return op._prec == OPERATOR_PRECEDENCE_OPEN_BRACKET;
    };

    const SimpleMathParser::DOnNumber onNumber = [this](const std::string& text, float value) {
        _rpnTokens.push_back(RpnToken{text, value});
    };
    const SimpleMathParser::DOnVariable onVariable = [this](const std::string& name) {
        _rpnTokens.push_back(RpnToken{name, std::nullopt});
    };
    const SimpleMathParser::DOnOperator onOperator = [&](const std::string& text, int arity) {
        if (arity < 0) {
            // A prefix minus binds tighter than '^': '-x^2' is (-x)^2.
            const std::string opText = text == "-" ? std::string("~") : text;
            const Operator* op = FindOperator(opText);
            if (!op) fail();
            // Pushed without popping anything, because its operand is still to come: in '2^-x' the
            // waiting '^' must stay until x is negated, giving 2 x ~ ^.
            stack.emplace_back(opText, op->_prec, op->_left);
            return;
        }
        // '%' is read by the tokenizer but has no meaning here.
        const Operator* op = FindOperator(text);
        if (!op) fail();
        const Operator entry = *op;
        // Operators that bind tighter, or equally and to the left, are finished first. '8-3-2'
        // becomes 8 3 - 2 - and gives 3, while '2^3^2' keeps the first '^' waiting and becomes 2 3
        // 2 ^ ^, which is 512. The bracket test is needed because a bracket's precedence of 10
        // would otherwise win over every operator.
        while (!stack.empty() && !isBracket(stack.back()) &&
               (stack.back()._prec > entry._prec ||
                (stack.back()._prec == entry._prec && stack.back()._left))) {
            output(stack.back());
            stack.pop_back();
        }
        stack.push_back(entry);
    };
    const SimpleMathParser::DOnOpenParenthesis onOpen =
        [&](const std::optional<std::string>& functionName) {
            stack.emplace_back(functionName.value_or("("), OPERATOR_PRECEDENCE_OPEN_BRACKET, false);
        };
    const SimpleMathParser::DOnCloseParenthesis onClose = [&] {
        while (!stack.empty() && !isBracket(stack.back())) {
            output(stack.back());
            stack.pop_back();
        }
        if (stack.empty()) fail();  // ')' without its '('
        // A copy, since the entry is removed before its name is used. A function goes out after
        // its arguments: 'max(1,2+x)*3' becomes 1 2 x + max 3 *.
        const Operator bracket = stack.back();
        stack.pop_back();
        if (bracket._str != "(") output(bracket);
    };
    // Finishes one argument but leaves the bracket in place for the next. Outside a bracket it
    // empties the stack, so '1,2' ends with two values and TryEvaluate returns false.
    const SimpleMathParser::DOnSeparator onSeparator = [&] {
        while (!stack.empty() && !isBracket(stack.back())) {
            output(stack.back());
            stack.pop_back();
        }
    };

    if (!SimpleMathParser::ParseExpression(_expr, onNumber, onOperator, onOpen, onClose, onVariable,
                                           onSeparator, nullptr, _parseOptions))
        fail();

    // An unclosed call is closed here; an unclosed '(' stays as a token nothing evaluates.
    while (!stack.empty()) {
        output(stack.back());
        stack.pop_back();
    }
}

bool SimpleMathExpression::TryEvaluate(const DNamedTokenHandler& namedTokenHandler,
                                       float& result) const {
    result = 0.0f;
    ValueStack stack(_rpnTokens.size());
    for (const RpnToken& token : _rpnTokens) {
        if (token._value) {
            stack.Push(*token._value);
            continue;
        }
        const BuiltinEntry* builtin = FindBuiltin(token._str);
        if (!builtin) {
            if (!namedTokenHandler || !namedTokenHandler(token._str, stack))
                throw std::invalid_argument("Unhandled token: " + token._str);
            continue;
        }
        // Surplus arguments show up only in the final count: 'max(1,2,3)' takes 2 and 3, leaves 1
        // and 3, and so returns false.
        if (stack.Count() < builtin->arity) return false;
        if (builtin->arity == 2) {
            // The right operand was pushed last and comes off first: '7-2' gives b = 2, a = 7.
            const float b = stack.Pop();
            const float a = stack.Pop();
            stack.Push(Apply(builtin->builtin, a, b));
        } else {
            stack.Push(Apply(builtin->builtin, stack.Pop(), 0.0f));
        }
    }
    if (stack.Count() != 1) return false;
    result = stack.Pop();
    return true;
}

float SimpleMathExpression::Evaluate(const DNamedTokenHandler& namedTokenHandler) const {
    float result = 0.0f;
    if (!TryEvaluate(namedTokenHandler, result))
        throw std::invalid_argument("Failed to evaluate expression: " + _expr);
    return result;
}

float SimpleMathExpression::EvaluateForX(float x) const {
    return Evaluate([x](const std::string& name, IValueStack& stack) {
        // Throws rather than returning false so that the message names the variable; TryEvaluate
        // lets it through.
        if (name != "x" && name != "X") throw std::invalid_argument("Unexpected variable: " + name);
        const float value[] = {x};
        stack.PushValues(value);
        return true;
    });
}

// Unreadable text still throws, from the constructor, and result is then untouched; false covers
// only the evaluation. The text is parsed on each call, so keep an object for repeated use.
bool SimpleMathExpression::TryEvaluate(const std::string& expr, EParseOptions parseOptions,
                                       const DNamedTokenHandler& namedTokenHandler, float& result) {
    return SimpleMathExpression(expr, parseOptions).TryEvaluate(namedTokenHandler, result);
}

float SimpleMathExpression::Evaluate(const std::string& expr, EParseOptions parseOptions,
                                     const DNamedTokenHandler& namedTokenHandler) {
    return SimpleMathExpression(expr, parseOptions).Evaluate(namedTokenHandler);
}

float SimpleMathExpression::EvaluateForX(const std::string& expr, float x) {
    return SimpleMathExpression(expr, EParseOptions::ALGEBRA).EvaluateForX(x);
}

const SimpleMathExpression::Operator* SimpleMathExpression::FindOperator(
    const std::string& opStr) const {
    // The cache is written even though the method is const, so concurrent lookups on one object
    // need a lock. Evaluation does not come through here. A miss leaves the last hit in place.
    if (_cachedOp && opStr == _cachedOpStr) return _cachedOp;
    for (const Operator& op : _sOperators()) {
        if (op._str == opStr) {
            _cachedOpStr = opStr;
            _cachedOp = &op;
            return &op;
        }
    }
    return nullptr;
}

int SimpleMathExpression::GetOperatorPrecedence(const std::string& op) const {
    const Operator* entry = FindOperator(op);
    if (!entry) throw std::out_of_range("Unknown operator: " + op);
    return entry->_prec;
}

bool SimpleMathExpression::IsOperatorLeftAssociative(const std::string& op) const {
    const Operator* entry = FindOperator(op);
    if (!entry) throw std::out_of_range("Unknown operator: " + op);
    return entry->_left;
}

}  // namespace ZarvikEngine

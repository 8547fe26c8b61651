#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/SimpleMathParser.h"
#include "platform/core/Delegate.h"

namespace ZarvikEngine {

// A float formula converted once to reverse Polish order, then evaluated on a value stack
// as often as needed. Built in: + - * / ^, unary minus, abs, sign, int, sqrt, the trig
// functions (radians), atan2, min and max. Any other name (variables, own functions) goes
// to the caller's handler.
//
// Failures are std::invalid_argument with these messages: "Failed to parse expression: "
// (unreadable text, or a ')' without its '('), "Failed to evaluate expression: ",
// "Unhandled token: " and "Unexpected variable: ".
class SimpleMathExpression {
public:
    using EParseOptions = SimpleMathParser::EParseOptions;

    static constexpr std::string_view LOG_TAG = "[SimpleMathExpression] ";
    static constexpr int OPERATOR_PRECEDENCE_OPEN_BRACKET = 10;

    class Operator {
    public:
        Operator(std::string str, int prec, bool left)
            : _str(std::move(str)), _prec(prec), _left(left) {}

        std::string _str;  // operator text, function name or "("
        int _prec = 0;
        bool _left = false;  // left-associative
    };

    struct RpnToken {
        std::string _str;
        std::optional<float> _value;  // set for numbers
    };

    // What a named-token handler sees of the evaluation stack.
    class IValueStack {
    public:
        virtual ~IValueStack() = default;
        // In array order.
        virtual void PushValues(std::span<const float> values) = 0;
        // False, popping nothing, when the stack or the array holds fewer than popCount
        // values (or popCount is negative). Otherwise values[0] is the deepest popped.
        virtual bool PopValues(int popCount, std::span<float> values) = 0;
    };

    class ValueStack : public IValueStack {
    public:
        explicit ValueStack(std::size_t capacity) { _values.reserve(capacity); }

        void PushValues(std::span<const float> values) override;
        bool PopValues(int popCount, std::span<float> values) override;

        void Push(float value) { _values.push_back(value); }
        // Callers check Count() first; popping an empty stack throws std::logic_error.
        float Pop();
        int Count() const { return static_cast<int>(_values.size()); }

    private:
        std::vector<float> _values;
    };

    // True when it handled the token, having pushed whatever the token produces.
    using DNamedTokenHandler = platform::Delegate<bool(const std::string& name, IValueStack&)>;

    SimpleMathExpression(std::string expr, EParseOptions parseOptions);

    // False with result 0 when a built-in is short of values or not exactly one value is
    // left. Throws for an unhandled token and lets a handler's failure through.
    bool TryEvaluate(const DNamedTokenHandler& namedTokenHandler, float& result) const;
    float Evaluate(const DNamedTokenHandler& namedTokenHandler) const;
    // "x" and "X" are x; any other name fails.
    float EvaluateForX(float x) const;

    static bool TryEvaluate(const std::string& expr, EParseOptions parseOptions,
                            const DNamedTokenHandler& namedTokenHandler, float& result);
    static float Evaluate(const std::string& expr, EParseOptions parseOptions,
                          const DNamedTokenHandler& namedTokenHandler);
    // Under ALGEBRA.
    static float EvaluateForX(const std::string& expr, float x);

    // The table entry for opStr, or none; the last hit is remembered.
    const Operator* FindOperator(const std::string& opStr) const;
    bool IsOperator(const std::string& token) const { return FindOperator(token) != nullptr; }
    // std::out_of_range for a text that is not in the table.
    int GetOperatorPrecedence(const std::string& op) const;
    bool IsOperatorLeftAssociative(const std::string& op) const;

    const std::string& _pExpr() const { return _expr; }
    EParseOptions _pParseOptions() const { return _parseOptions; }
    const std::vector<RpnToken>& _pRpnTokens() const { return _rpnTokens; }

    // + - * / ^ ~, in that order.
    static const std::vector<Operator>& _sOperators();

private:
    void BuildRpn();

    std::string _expr;
    EParseOptions _parseOptions;
    std::vector<RpnToken> _rpnTokens;
    mutable std::string _cachedOpStr;
    mutable const Operator* _cachedOp = nullptr;
};

}  // namespace ZarvikEngine

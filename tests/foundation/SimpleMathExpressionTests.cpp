/*
 * Checks a small arithmetic language in two layers: a tokenizer that reports each token through
 * callbacks, and an expression that turns those tokens into reverse Polish order and evaluates
 * them on a value stack. The tokenizer tests compare the recorded callbacks and call the token
 * readers directly. The expression tests run a table of texts whose outcome is a value, a false
 * return or an exception, with names resolved by a handler that works on the same stack. The last
 * tests look at the converted tokens, the operator table and the stack itself.
 */
#include "foundation/SimpleMathExpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "foundation/SimpleMathParser.h"

using ZarvikEngine::SimpleMathExpression;
using ZarvikEngine::SimpleMathParser;
using Opt = SimpleMathParser::EParseOptions;

namespace {

// Records every callback of one tokenizer run as "kind args|kind args|...".
std::string Trace(const std::string& expr, Opt options, bool* complete = nullptr) {
    std::string trace;
    // Puts the separator only between items, so an expected trace has no bar at either end.
    const auto add = [&trace](const std::string& item) {
        if (!trace.empty()) trace += '|';
        trace += item;
    };
    // The callbacks go in by position: number, operator, open, close, variable, separator, end.
    // Open receives a function name, or nothing for a bare parenthesis. The parsed float is
    // dropped because the text already shows what was read.
    const bool result = SimpleMathParser::ParseExpression(
        expr, [&](const std::string& text, float) { add("num " + text); },
        [&](const std::string& text, int arity) {
            add("op " + text + " " + std::to_string(arity));
        },
        [&](const std::optional<std::string>& name) { add("open " + name.value_or("none")); },
        [&] { add("close"); }, [&](const std::string& name) { add("var " + name); },
        [&] { add("sep"); }, [&](int end) { add("end " + std::to_string(end)); }, options);
    // Callers interested only in the trace may leave the pointer out.
    if (complete) *complete = result;
    return trace;
}

TEST(SimpleMathParserTest, ReportsTokensInOrder) {
    struct Case {
        const char* expr;
        Opt options;
        const char* trace;
        // The return value of ParseExpression. When it is false, the number after "end" in the
        // trace is the position where reading stopped: "1.2.3" stops at 3, before the second dot.
        bool complete;
    };
    // The number after an operator is its arity code, 0 for binary and -1 for unary minus. In
    // "3*-2" the minus is read as part of the number, while before a parenthesis it becomes an
    // operator of its own. Implicit multiplication shows up as an inserted "op * 0" that uses up
    // no text, so it does not move the end position.
    const Case cases[] = {
        {"2x+sin(y)", Opt::ALGEBRA, "num 2|op * 0|var x|op + 0|open sin|var y|close|end 9", true},
        // A blank makes the whole text free-form; positions are in the stripped text.
        {"- ( a , 1 )", Opt::NONE, "op - -1|open none|var a|sep|num 1|close|end 6", true},
        {"3*-2", Opt::NONE, "num 3|op * 0|num -2|end 4", true},
        {"1\t+2", Opt::NONE, "num 1|end 1", false},
        {"", Opt::NONE, "end 0", true},
        {"   ", Opt::NONE, "end 0", true},
        {"_a1", Opt::NONE, "var _a1|end 3", true},
        {"_a1", Opt::SINGLE_LETTER_VARIABLES, "end 0", false},
        {"xy2", Opt::ALGEBRA, "var x|op * 0|var y|op * 0|num 2|end 3", true},
        {"x(2)", Opt::SINGLE_LETTER_VARIABLES, "open x|num 2|close|end 4", true},
        {"x(2)", Opt::ALGEBRA, "var x|op * 0|open none|num 2|close|end 4", true},
        {"(1)(2)", Opt::IMPLICIT_MULTIPLICATION,
         "open none|num 1|close|op * 0|open none|num 2|close|end 6", true},
        {"1.2.3", Opt::NONE, "num 1.2|end 3", false},
        {"1.2.3", Opt::IMPLICIT_MULTIPLICATION, "num 1.2|op * 0|num .3|end 5", true},
        {"5%2", Opt::NONE, "num 5|op % 0|num 2|end 3", true},
        {"1+*2", Opt::NONE, "num 1|op + 0|end 2", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected result, so the check below passes only if Trace
        // has written it.
        bool complete = !c.complete;
        EXPECT_EQ(Trace(c.expr, c.options, &complete), c.trace) << '"' << c.expr << '"';
        EXPECT_EQ(complete, c.complete) << '"' << c.expr << '"';
    }
}

TEST(SimpleMathParserTest, TokenReaders) {
    struct NumberCase {
        const char* text;
        int start;
        bool found;
        int length;
        float value;
    };
    // A leading minus and one dot belong to a number, with digits needed on at least one side of
    // the dot. From position 1, "x-.5" gives the three characters "-.5". A start equal to the text
    // length, as in the last case, finds nothing and does not throw.
    const NumberCase numbers[] = {
        {"-2.5+1", 0, true, 4, -2.5f}, {"1.2.3", 0, true, 3, 1.2f}, {"x-.5", 1, true, 3, -0.5f},
        {"5.", 0, true, 2, 5.0f},      {"-", 0, false, 0, 0.0f},    {".", 0, false, 0, 0.0f},
        {"-x", 0, false, 0, 0.0f},     {"12", 2, false, 0, 0.0f},
    };
    for (const NumberCase& c : numbers) {
        // Both start at -1 so that the cases without a number show that length and value are reset
        // to 0.
        int length = -1;
        float value = -1.0f;
        EXPECT_EQ(SimpleMathParser::IsNumber(c.text, c.start, length, value), c.found) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }

    int length = 0, arity = 0;
    // The flag says whether a binary operator may stand here. Without it only the minus is
    // accepted, as a unary operator with arity -1; a unary plus does not exist.
    EXPECT_TRUE(SimpleMathParser::IsOperator("-", 0, false, length, arity));
    EXPECT_EQ(arity, -1);
    EXPECT_FALSE(SimpleMathParser::IsOperator("+", 0, false, length, arity));
    for (const char* op : {"%", "*", "+", "-", "/", "^"}) {
        EXPECT_TRUE(SimpleMathParser::IsOperator(op, 0, true, length, arity)) << op;
        EXPECT_EQ(length, 1);
        EXPECT_EQ(arity, 0);
    }
    // "~" is the name that unary minus gets after conversion; it is not accepted in the text
    // itself.
    EXPECT_FALSE(SimpleMathParser::IsOperator("~", 0, true, length, arity));

    std::string name;
    bool isFunction = false;
    // Reading starts behind the digit. ALGEBRA splits "xy" into single letters, but "sin" stays
    // whole here, and the parenthesis after it makes it a function without becoming part of the
    // name.
    EXPECT_TRUE(SimpleMathParser::IsName("2sin(x)", 1, length, name, isFunction, Opt::ALGEBRA));
    EXPECT_EQ(name, "sin");
    EXPECT_TRUE(isFunction);

    // Misuse: a start outside the text.
    float value = 0.0f;
    // Position 3 is past the end of a two-character text; position 2, the end itself, only finds
    // nothing.
    EXPECT_THROW(SimpleMathParser::IsNumber("12", 3, length, value), std::out_of_range);
    EXPECT_THROW(SimpleMathParser::IsOperator("+", -1, true, length, arity), std::out_of_range);
    EXPECT_THROW(SimpleMathParser::IsName("a", 5, length, name, isFunction, Opt::NONE),
                 std::out_of_range);
}

// Variables x = 3, y = 2, k = 10; avg takes two values. Everything else is left unhandled.
bool Handler(const std::string& name, SimpleMathExpression::IValueStack& stack) {
    if (name == "x" || name == "y" || name == "k") {
        // A one-element array, because PushValues takes its values as an array.
        const float value[] = {name == "x" ? 3.0f : name == "y" ? 2.0f : 10.0f};
        stack.PushValues(value);
        return true;
    }
    if (name == "avg") {
        float values[2] = {};
        // With a single value on the stack, as in "avg(k)", the pop fails and the handler declines
        // the name, which ends as "Unhandled token: avg".
        if (!stack.PopValues(2, values)) return false;
        const float average[] = {(values[0] + values[1]) / 2.0f};
        stack.PushValues(average);
        return true;
    }
    // Declining a name is what makes the evaluation throw; it does not lead to a false return.
    return false;
}

TEST(SimpleMathExpressionTest, ExpressionTable) {
    // Value means TryEvaluate returns true. False means the text was read but the values do not
    // add up to one result, so TryEvaluate returns false and Evaluate throws. Throws means that
    // construction or TryEvaluate itself throws.
    enum class Outcome { Value, False, Throws };
    struct Case {
        const char* expr;
        Opt options;
        Outcome outcome;
        float value;          // Value
        const char* message;  // Throws
    };
    const float kPi = 3.14159265f;
    // Powers group from the right, so "2^3^2" is 2^9 = 512, while "8/4/2" and "8-3-2" group from
    // the left and give 1 and 3. A wrong number of arguments is a False case for the built-in
    // functions: "min(1)" lacks a value and "sin(1,2)" has one too many. Without ALGEBRA, "xy" is
    // one unknown name instead of 3 * 2.
    const Case cases[] = {
        {"1+2*3", Opt::NONE, Outcome::Value, 7, nullptr},
        {"(1+2)*3", Opt::NONE, Outcome::Value, 9, nullptr},
        {"2^3^2", Opt::NONE, Outcome::Value, 512, nullptr},
        {"8/4/2", Opt::NONE, Outcome::Value, 1, nullptr},
        {"8-3-2", Opt::NONE, Outcome::Value, 3, nullptr},
        {"-2^2", Opt::NONE, Outcome::Value, 4, nullptr},  // the minus belongs to the number
        {"-x^2", Opt::NONE, Outcome::Value, 9, nullptr},  // unary minus binds tighter than ^
        {"-(1+2)", Opt::NONE, Outcome::Value, -3, nullptr},
        {"3*-2", Opt::NONE, Outcome::Value, -6, nullptr},
        {"2^-1", Opt::NONE, Outcome::Value, 0.5f, nullptr},
        {".5+1", Opt::NONE, Outcome::Value, 1.5f, nullptr},
        {"2x", Opt::ALGEBRA, Outcome::Value, 6, nullptr},
        {"x(x+1)", Opt::ALGEBRA, Outcome::Value, 12, nullptr},
        {"xy", Opt::ALGEBRA, Outcome::Value, 6, nullptr},
        {"sin(x)", Opt::ALGEBRA, Outcome::Value, std::sin(3.0f), nullptr},
        {"2(3)", Opt::IMPLICIT_MULTIPLICATION, Outcome::Value, 6, nullptr},
        {"(1)(2)", Opt::IMPLICIT_MULTIPLICATION, Outcome::Value, 2, nullptr},
        {"2x", Opt::NONE, Outcome::Throws, 0, "Failed to parse expression: 2x"},
        {"xy", Opt::NONE, Outcome::Throws, 0, "Unhandled token: xy"},
        {"min(1)", Opt::NONE, Outcome::False, 0, nullptr},
        {"sin(1,2)", Opt::NONE, Outcome::False, 0, nullptr},
        {"1+", Opt::NONE, Outcome::False, 0, nullptr},
        {"max(1,2)", Opt::NONE, Outcome::Value, 2, nullptr},
        {"min(4,-1)", Opt::NONE, Outcome::Value, -1, nullptr},
        {"", Opt::NONE, Outcome::False, 0, nullptr},
        {"sin(0", Opt::NONE, Outcome::Value, 0, nullptr},  // an open call is closed at the end
        {"(1+2", Opt::NONE, Outcome::Throws, 0, "Unhandled token: ("},
        {"1+2)", Opt::NONE, Outcome::Throws, 0, "Failed to parse expression: 1+2)"},
        {"sin(1))", Opt::NONE, Outcome::Throws, 0, "Failed to parse expression: sin(1))"},
        {"1 + 2", Opt::NONE, Outcome::Value, 3, nullptr},
        {"1+2", Opt::NONE, Outcome::Value, 3, nullptr},
        {"1\t+2", Opt::NONE, Outcome::Throws, 0, "Failed to parse expression: 1\t+2"},
        {"1\t+ 2", Opt::NONE, Outcome::Value, 3, nullptr},
        {"1 +\xC2\xA0"
         "2",
         Opt::NONE, Outcome::Value, 3, nullptr},  // no-break space
        {"sign(0)", Opt::NONE, Outcome::Value, 1, nullptr},
        {"sign(-0.5)", Opt::NONE, Outcome::Value, -1, nullptr},
        {"int(-2.7)", Opt::NONE, Outcome::Value, -2, nullptr},
        {"atan2(1,0)", Opt::NONE, Outcome::Value, kPi / 2, nullptr},
        {"abs(-3)+sqrt(16)", Opt::NONE, Outcome::Value, 7, nullptr},
        {"cos(0)+tan(0)+asin(0)+acos(1)+atan(0)", Opt::NONE, Outcome::Value, 1, nullptr},
        {"avg(k,2)", Opt::NONE, Outcome::Value, 6, nullptr},
        {"avg(k)", Opt::NONE, Outcome::Throws, 0, "Unhandled token: avg"},
        {"SIN(0)", Opt::NONE, Outcome::Throws, 0, "Unhandled token: SIN"},
        {"5%2", Opt::NONE, Outcome::Throws, 0, "Failed to parse expression: 5%2"},
        {"1e5", Opt::NONE, Outcome::Throws, 0, "Failed to parse expression: 1e5"},
    };
    for (const Case& c : cases) {
        // The quotes keep an empty expression, or blanks at its ends, visible in a failure
        // message.
        SCOPED_TRACE(std::string("\"") + c.expr + "\"");
        // Construction and evaluation share one try block, so a Throws case may fail at either
        // step.
        try {
            const SimpleMathExpression expression(c.expr, c.options);
            // A value other than 0, so that a False case also proves that a failed evaluation
            // resets the result.
            float result = -1.0f;
            const bool ok = expression.TryEvaluate(Handler, result);
            if (c.outcome == Outcome::Value) {
                EXPECT_TRUE(ok);
                EXPECT_NEAR(result, c.value, 1e-6f);
                // A second run on the same object shows that evaluating does not use up the
                // converted tokens.
                EXPECT_NEAR(expression.Evaluate(Handler), c.value, 1e-6f);
            } else if (c.outcome == Outcome::False) {
                EXPECT_FALSE(ok);
                EXPECT_EQ(result, 0.0f);
                // Evaluate has no return flag to report failure, so the same expression has to
                // throw here, with its text in the message.
                try {
                    expression.Evaluate(Handler);
                    ADD_FAILURE() << "Evaluate did not fail";
                } catch (const std::invalid_argument& e) {
                    EXPECT_EQ(std::string(e.what()),
                              std::string("Failed to evaluate expression: ") + c.expr);
                }
            } else {
                ADD_FAILURE() << "no failure, TryEvaluate gave " << ok << " and " << result;
            }
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(c.outcome, Outcome::Throws) << e.what();
            // Only Throws cases carry a message. The others hold a null pointer, which must not
            // reach std::string, so an unexpected exception is compared with an empty text and
            // fails.
            EXPECT_EQ(std::string(e.what()), c.message ? c.message : "");
        }
    }
}

TEST(SimpleMathExpressionTest, DivisionByZeroAndDomainErrorsAreFloatResults) {
    // A null handler is enough as long as the text holds only numbers, operators and built-in
    // functions. Arithmetic follows float rules: infinity and NaN are results, not evaluation
    // errors.
    EXPECT_EQ(SimpleMathExpression::Evaluate("1/0", Opt::NONE, nullptr),
              std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(SimpleMathExpression::Evaluate("sqrt(-1)", Opt::NONE, nullptr)));
}

TEST(SimpleMathExpressionTest, ConvertsOnceAndEvaluatesForX) {
    // This is (x-1)^2, so 3 gives 4 and 1 gives 0. The capital X stands for the same variable.
    const SimpleMathExpression expression("x^2 - 2X + 1", Opt::ALGEBRA);
    EXPECT_FLOAT_EQ(expression.EvaluateForX(3.0f), 4.0f);
    EXPECT_FLOAT_EQ(expression.EvaluateForX(1.0f), 0.0f);
    // The static form takes no options and still multiplies implicitly: 2 * 2 * (2 + 1) = 12.
    EXPECT_FLOAT_EQ(SimpleMathExpression::EvaluateForX("2x(x+1)", 2.0f), 12.0f);

    try {
        SimpleMathExpression::EvaluateForX("x+y", 1.0f);
        ADD_FAILURE() << "y was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unexpected variable: y");
    }
    // With no handler every name is unhandled, and TryEvaluate lets that through.
    float result = 0.0f;
    try {
        // The Try form returns false only for a wrong number of values; an unknown name still
        // leaves as an exception.
        SimpleMathExpression::TryEvaluate("x", Opt::NONE, nullptr, result);
        ADD_FAILURE() << "x was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unhandled token: x");
    }

    std::string rpn;
    const SimpleMathExpression converted("-x^2+max(1,2)", Opt::NONE);
    // A "#" marks tokens that carry a number, which tells them apart from names and operators.
    for (const auto& token : converted._pRpnTokens())
        rpn += token._str + (token._value ? "#" : "") + " ";
    // "~" stands before "^", so the minus applies to x and not to the square. The parentheses and
    // the comma leave no token behind, and "+" comes last because it waits for both the power and
    // the max call.
    EXPECT_EQ(rpn, "x ~ 2# ^ 1# 2# max + ");
}

TEST(SimpleMathExpressionTest, OperatorTableAndValueStack) {
    // The operator table does not depend on the text, so any valid expression will do.
    const SimpleMathExpression expression("1", Opt::NONE);
    struct Case {
        const char* op;
        int prec;
        bool left;
    };
    // A higher number binds tighter. "^" and "~" are the two that group from the right.
    for (const Case& c : {Case{"+", 1, true}, Case{"-", 1, true}, Case{"*", 2, true},
                          Case{"/", 2, true}, Case{"^", 3, false}, Case{"~", 4, false}}) {
        EXPECT_TRUE(expression.IsOperator(c.op));
        EXPECT_EQ(expression.GetOperatorPrecedence(c.op), c.prec) << c.op;
        EXPECT_EQ(expression.IsOperatorLeftAssociative(c.op), c.left) << c.op;
        EXPECT_EQ(expression.FindOperator(c.op), expression.FindOperator(c.op));  // cached
    }
    // The tokenizer reads "%" as an operator, but the table has none by that name, which is why
    // "5%2" fails to parse.
    EXPECT_FALSE(expression.IsOperator("%"));
    // Looking up something that is not an operator gives null, while asking for its precedence
    // throws.
    EXPECT_EQ(expression.FindOperator("("), nullptr);
    EXPECT_THROW(expression.GetOperatorPrecedence("%"), std::out_of_range);

    SimpleMathExpression::ValueStack stack(4);
    const float pushed[] = {1.0f, 2.0f, 3.0f};
    stack.PushValues(pushed);
    float two[2] = {};
    float one[1] = {};
    // A refused pop must leave the stack as it was, which the count of 3 below confirms after
    // three refusals.
    EXPECT_FALSE(stack.PopValues(2, one));  // array too short
    EXPECT_FALSE(stack.PopValues(4, two));  // too few values
    EXPECT_FALSE(stack.PopValues(-1, two));
    EXPECT_EQ(stack.Count(), 3);
    EXPECT_TRUE(stack.PopValues(2, two));
    // Values come out in the order they were pushed, so a function finds its first argument at
    // index 0.
    EXPECT_EQ(two[0], 2.0f);  // the deepest first
    EXPECT_EQ(two[1], 3.0f);
    EXPECT_EQ(stack.Pop(), 1.0f);
    EXPECT_THROW(stack.Pop(), std::logic_error);
}

}  // namespace

/*
 * Evaluates a postfix text by splitting it at blanks and working on a stack of typed values. The
 * run function pushes numbers and variables, while operators and functions pop their operands as
 * Single and push a result whose type depends on the operation. A fault ends the run as a return
 * value and an overflow as an exception, and evaluateTextByTokens reports both in the same way. A
 * NumberedError is not caught here and reaches the caller.
 */
#include "text_evaluator.h"

#include <cmath>
#include <string_view>

#include "expr/errors.h"
#include "expr/globals.h"
#include "expr/number_text.h"
#include "expr/operations.h"
#include "expr/value_stack.h"
#include "platform/messages.h"

namespace {

using formula::Fault;

// Raised inside this file only, for an overflow (the evaluator's arithmetic error).
struct Overflow {};

// The stack can also hold text, and a value of no numeric type counts as 0.
double asDouble(const StackValue& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* f = std::get_if<float>(&value)) return *f;
    if (const auto* l = std::get_if<int32_t>(&value)) return *l;
    if (const auto* i = std::get_if<int16_t>(&value)) return *i;
    return 0.0;
}

// Operands are narrowed to float before each operation, so the extra digits of a double on the
// stack are lost here.
float popSingle(ValueStack& stack) {
    float value;
    if (!formula::toSingle(asDouble(stack.Pop()), value)) throw Overflow{};
    return value;
}

// The type is kept except for int32_t, which widens to double because -2147483648 has no positive
// int32_t counterpart. A value that is not numeric comes back unchanged.
StackValue negated(const StackValue& value) {
    if (const auto* d = std::get_if<double>(&value)) return -*d;
    if (const auto* f = std::get_if<float>(&value)) return -*f;
    if (const auto* l = std::get_if<int32_t>(&value)) return -static_cast<double>(*l);
    if (const auto* i = std::get_if<int16_t>(&value)) return static_cast<int16_t>(-*i);
    return value;
}

// Evaluates the tokens; returns the fault that stopped it (None when it ran to the end).
Fault run(const std::string& postfix, bool degree, ValueStack& stack, const float variables[9], int32_t n) {
    std::size_t start = 0;
    // A token counts only once a blank follows it, so the text must end with one: "7 2 - " gives
    // 7, 2 and -, but without the last blank the minus would not be read.
    for (std::size_t blank = postfix.find(' '); blank != std::string::npos;
         start = blank + 1, blank = postfix.find(' ', start)) {
        const std::string token = postfix.substr(start, blank - start);
        Fault fault = Fault::None;
        // The first character alone marks a number. A minus is not among them, so - is subtraction
        // here and negation has its own token, (-).
        if (token.empty() || std::string_view("1234567890.,").find(token[0]) != std::string_view::npos) {
            stack.Push(scanNumber(token, DecimalComma::Yes).value);
        } else if (token == "+" || token == "-" || token == "*" || token == "/") {
            // The right operand was pushed last and comes off first: for "7 2 - " b is 2 and a is
            // 7, giving 5.
            const float b = popSingle(stack);
            const float a = popSingle(stack);
            float value;
            if (token == "+")
                value = formula::add(a, b, fault);
            else if (token == "-")
                value = formula::subtract(a, b, fault);
            else if (token == "*")
                value = formula::multiply(a, b, fault);
            else
                value = formula::divide(a, b, fault);
            if (fault != Fault::None) return fault;
            stack.Push(value);
        } else if (token == "^") {
            const float b = popSingle(stack);
            const float a = popSingle(stack);
            const double value = formula::power(a, b, fault);
            if (fault != Fault::None) return fault;
            // An exponent this close to 0 gives exactly 1 as int16_t, but power has run before, so
            // its fault still takes precedence.
            if (std::fabs(static_cast<double>(b)) < 0.000001)
                stack.Push(static_cast<int16_t>(1));
            else
                stack.Push(value);
        } else if (const int f = formula::findFunction(token); f >= 0) {
            // One operand is popped for every function, Rnd included, so the postfix text must
            // supply it.
            const float x = popSingle(stack);
            const auto function = static_cast<formula::Function>(f);
            const double value = formula::applyFunction(function, x, degree, fault);
            if (fault != Fault::None) return fault;
            if (function == formula::Function::Abs || function == formula::Function::Int ||
                function == formula::Function::Rnd) {
                stack.Push(static_cast<float>(value));
            } else if (function == formula::Function::Acos && x == 1.0f) {
                stack.Push(static_cast<int16_t>(0));
            } else {
                stack.Push(value);
            }
        } else if (token == "UU") {
            // The indexes from here on must match the order of the array built in
            // evaluateTextByTokens: u, v, x, y, z, a, r, b, t.
            stack.Push(variables[0]);
        } else if (token == "VV") {
            stack.Push(variables[1]);
        } else if (token == "XX") {
            stack.Push(variables[2]);
        } else if (token == "YY") {
            stack.Push(variables[3]);
        } else if (token == "ZZ") {
            stack.Push(variables[4]);
        } else if (token == "AA") {
            stack.Push(variables[5]);
        } else if (token == "RR") {
            stack.Push(variables[6]);
        } else if (token == "BB") {
            stack.Push(variables[7]);
        } else if (token == "TT") {
            stack.Push(variables[8]);
        } else if (token == "NN") {
            stack.Push(n);
        } else if (token == "(-)") {
            // Negation skips the narrowing of popSingle, so a double keeps its full precision.
            stack.Push(negated(stack.Pop()));
        } else {
            throw NumberedError(BadTokenErrorCode, "Bad token in Evaluate: " + token);
        }
    }
    return Fault::None;
}

}  // namespace

bool evaluateTextByTokens(const std::string& postfix, bool degree, float& result, float u, float v, float x,
                          float y, float z, float a, float r, float b, float t, int32_t n) {
    const float variables[9] = {u, v, x, y, z, a, r, b, t};
    ValueStack stack;
    Fault fault;
    try {
        fault = run(postfix, degree, stack, variables, n);
        if (fault == Fault::None) {
            // With no tokens there is no result: the call fails without a message and leaves
            // result untouched, whatever ShowEvalErrors says.
            if (stack.StackSize() == 0) return false;
            float value;
            // Only the top value counts, and operands left below it are ignored: "1 2 " gives 2.
            if (!formula::toSingle(asDouble(stack.GetPopValue()), value)) throw Overflow{};
            result = value;
            return true;
        }
    } catch (const Overflow&) {
        fault = Fault::Overflow;
    }
    // With messages off a fault still returns true, so a caller recognises it only by
    // UndefinedValue in result.
    if (!ShowEvalErrors) {
        result = UndefinedValue;
        return true;
    }
    platform::showMessage(std::string(formula::faultMessage(fault)), "错误", platform::MessageIcon::Error);
    return false;
}

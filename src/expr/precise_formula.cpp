#include "expr/precise_formula.h"

#include <cmath>
#include <limits>

#include "expr/operations.h"
#include "expr/postfix_token.h"

namespace precise_formula {
namespace {

// The unit roundoff of 32-bit floats, doubled: the evaluator rounds every intermediate value to a
// float, and the doubling leaves room for the second-order terms the bound leaves out.
constexpr double kRounding = 0x1p-23;
// Below the normal floats the spacing stops shrinking: a rounding there may lose up to half the
// smallest subnormal float whatever the size of the value (a value that underflows to 0 loses all).
constexpr double kUnderflow = 0x1p-149;

// The error of rounding the value v to a float.
double roundingOf(double v) {
    return kRounding * std::fabs(v) + kUnderflow;
}

// The slot of N among the variables (after UU .. TT).
constexpr int kNSlot = 9;

int variableSlot(Variable v) {
    return v == Variable::U ? 0 : v == Variable::X ? 2 : 5;
}

struct Value {
    double v = 0.0;
    double e = 0.0;
};

// The error of f(a) that comes from the error of a, whatever f is: the largest change of f within
// a +- e. A side where f has no value is left out; with neither, the value is all error.
double carried(formula::Function f, const Value& a, double fa) {
    if (a.e == 0.0) return 0.0;
    double most = -1.0;
    for (const double side : {a.v - a.e, a.v + a.e}) {
        formula::Fault fault = formula::Fault::None;
        const double value = formula::applyFunctionToSingle(f, side, fault);
        if (fault == formula::Fault::None && std::isfinite(value))
            most = std::max(most, std::fabs(value - fa));
    }
    return most < 0.0 ? std::fabs(fa) : most;
}

}  // namespace

double halfUlp(float t) {
    const float next = std::nextafter(std::fabs(t), std::numeric_limits<float>::infinity());
    return 0.5 * (static_cast<double>(next) - std::fabs(static_cast<double>(t)));
}

PreciseFormula::PreciseFormula(const std::string& postfix) {
    readable_ = true;
    for (const formula::PostfixToken& token : formula::postfixTokens(postfix)) {
        switch (token.kind) {
            case formula::PostfixTokenKind::Number: tokens_.push_back({Kind::Number, 0, token.number}); break;
            case formula::PostfixTokenKind::Binary: tokens_.push_back({Kind::Binary, token.code}); break;
            case formula::PostfixTokenKind::Negate: tokens_.push_back({Kind::Negate}); break;
            case formula::PostfixTokenKind::Variable: tokens_.push_back({Kind::Variable, token.code}); break;
            // N is never the running variable: it stands at 0 as every other variable.
            case formula::PostfixTokenKind::N: tokens_.push_back({Kind::Variable, kNSlot}); break;
            case formula::PostfixTokenKind::Apply:
                // A random number has no exact value to compare with.
                if (token.code != static_cast<int>(formula::Function::Rnd)) {
                    tokens_.push_back({Kind::Apply, token.code});
                    break;
                }
                [[fallthrough]];
            case formula::PostfixTokenKind::Bad: readable_ = false; return;
        }
    }
}

std::optional<Estimate> PreciseFormula::at(double t, Variable variable, double inputError) const {
    if (!readable_ || tokens_.empty()) return std::nullopt;
    std::vector<Value> stack;
    stack.reserve(tokens_.size());
    const int running = variableSlot(variable);
    for (const Token& token : tokens_) {
        switch (token.kind) {
            case Kind::Number: {
                // The evaluator works with the number rounded to a float.
                const double rounded = static_cast<float>(token.number);
                stack.push_back({token.number, std::fabs(rounded - token.number)});
                break;
            }
            case Kind::Variable:
                if (token.code == running)
                    stack.push_back({t, inputError});
                else
                    stack.push_back({0.0, 0.0});
                break;
            case Kind::Negate:
                if (stack.empty()) return std::nullopt;
                stack.back().v = -stack.back().v;
                break;
            case Kind::Apply: {
                if (stack.empty()) return std::nullopt;
                Value& a = stack.back();
                const auto f = static_cast<formula::Function>(token.code);
                formula::Fault fault = formula::Fault::None;
                const double value = formula::applyFunctionToSingle(f, a.v, fault);
                if (fault != formula::Fault::None || !std::isfinite(value)) return std::nullopt;
                a.e = carried(f, a, value) + roundingOf(value);
                a.v = value;
                break;
            }
            case Kind::Binary: {
                if (stack.size() < 2) return std::nullopt;
                const Value b = stack.back();
                stack.pop_back();
                Value& a = stack.back();
                Value r;
                switch (token.code) {
                    case 0:
                    case 1:
                        r.v = token.code == 0 ? a.v + b.v : a.v - b.v;
                        r.e = a.e + b.e;
                        break;
                    case 2:
                        r.v = a.v * b.v;
                        r.e = std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e;
                        break;
                    case 3:
                        // As the evaluator: a divisor below 0.000001 in magnitude is a fault.
                        if (std::fabs(b.v) < 0.000001) return std::nullopt;
                        r.v = a.v / b.v;
                        r.e = b.e < std::fabs(b.v) ? (a.e + std::fabs(r.v) * b.e) / (std::fabs(b.v) - b.e)
                                                   : std::numeric_limits<double>::infinity();
                        break;
                    default: {
                        // As the evaluator's power: a tiny exponent gives 1, a negative base needs
                        // a whole exponent, 0 has no negative power.
                        if (std::fabs(b.v) < 0.000001) {
                            r = {1.0, 0.0};
                            break;
                        }
                        if (!(a.v >= 0.0 || b.v == std::floor(b.v))) return std::nullopt;
                        if (a.v == 0.0 && b.v < 0.0) return std::nullopt;
                        r.v = b.v == 2.0 ? a.v * a.v : std::pow(a.v, b.v);
                        const double slope =
                            a.v == 0.0 ? (b.v >= 1.0 ? 0.0 : std::numeric_limits<double>::infinity())
                                       : std::fabs(b.v * r.v / a.v);
                        r.e = slope * a.e + (a.v > 0.0 ? std::fabs(r.v * std::log(a.v)) * b.e : 0.0);
                        if (a.e > 0.0 && a.v != 0.0) {
                            // Far from linear within the error (a small base): the change itself.
                            const double lo = std::pow(std::fabs(a.v) + a.e, b.v);
                            r.e = std::max(r.e, std::fabs(lo - std::fabs(r.v)));
                        }
                        break;
                    }
                }
                if (!std::isfinite(r.v)) return std::nullopt;
                r.e += roundingOf(r.v);
                a = r;
                break;
            }
        }
    }
    if (stack.size() != 1) return std::nullopt;
    const Value& result = stack.back();
    if (!(std::fabs(result.v) < formula::SingleOverflowLimit)) return std::nullopt;
    return Estimate{result.v, result.e + roundingOf(result.v)};
}

double PreciseFormula::value(double t, Variable variable) const {
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    if (!readable_ || tokens_.empty()) return none;
    // Formulas are short: their stack lives here unless it outgrows the array.
    constexpr size_t kInline = 32;
    double inlineStack[kInline];
    std::vector<double> heap;
    double* stack = inlineStack;
    if (tokens_.size() > kInline) {
        heap.resize(tokens_.size());
        stack = heap.data();
    }
    size_t depth = 0;
    const int running = variableSlot(variable);
    for (const Token& token : tokens_) {
        switch (token.kind) {
            case Kind::Number: stack[depth++] = token.number; break;
            case Kind::Variable: stack[depth++] = token.code == running ? t : 0.0; break;
            case Kind::Negate:
                if (depth == 0) return none;
                stack[depth - 1] = -stack[depth - 1];
                break;
            case Kind::Apply: {
                if (depth == 0) return none;
                formula::Fault fault = formula::Fault::None;
                const double v = formula::applyFunctionToSingle(static_cast<formula::Function>(token.code),
                                                                stack[depth - 1], fault);
                if (fault != formula::Fault::None && fault != formula::Fault::Overflow) return none;
                if (!std::isfinite(v)) return none;
                stack[depth - 1] = v;
                break;
            }
            case Kind::Binary: {
                if (depth < 2) return none;
                const double b = stack[--depth];
                const double a = stack[depth - 1];
                double r;
                switch (token.code) {
                    case 0: r = a + b; break;
                    case 1: r = a - b; break;
                    case 2: r = a * b; break;
                    case 3:
                        // As the evaluator: a divisor below 0.000001 in magnitude is a fault.
                        if (std::fabs(b) < 0.000001) return none;
                        r = a / b;
                        break;
                    default:
                        // As the evaluator's power (see `at`).
                        if (std::fabs(b) < 0.000001) {
                            r = 1.0;
                            break;
                        }
                        if (!(a >= 0.0 || b == std::floor(b))) return none;
                        if (a == 0.0 && b < 0.0) return none;
                        r = b == 2.0 ? a * a : std::pow(a, b);
                        break;
                }
                if (!std::isfinite(r)) return none;
                stack[depth - 1] = r;
                break;
            }
        }
    }
    return depth == 1 ? stack[0] : none;
}

}  // namespace precise_formula

#include "expr/precise_formula.h"

#include <cmath>
#include <limits>

#include "expr/operations.h"
#include "expr/postfix_token.h"

namespace precise_formula {
namespace {

constexpr double kRounding = 0x1p-51;

}  // namespace

// The error of rounding the value v: the unit roundoff of doubles (2^-53), doubled for the library
// functions (correct within one unit of the last place) and doubled again for the second-order
// terms the bound leaves out. Below the normal doubles the spacing of the doubles is fixed: one
// smallest double more.
double roundingOf(double v) {
    const double size = std::fabs(v);
    return kRounding * size + (size != 0.0 && size < std::numeric_limits<double>::min()
                                   ? std::numeric_limits<double>::denorm_min()
                                   : 0.0);
}

namespace {

// The rounding of a result whose sign is exact (a product, a quotient, a power of values that are
// not 0): below the normal doubles it is half a step of the doubles, less than the value itself.
double signKeepingRoundingOf(double v) {
    const double size = std::fabs(v);
    constexpr double smallest = std::numeric_limits<double>::denorm_min();
    return kRounding * size +
           (size != 0.0 && size < std::numeric_limits<double>::min() ? std::min(smallest, size / 2.0) : 0.0);
}

// A result that underflows to 0 although no operand is 0 is no zero: it keeps the sign of the exact
// value as the smallest double of that sign, with no rounding of its own (the exact value lies
// strictly between 0 and it, so that it is never zero within rounding by that step).
double keptFromUnderflow(double v, bool negative) {
    return negative ? -std::numeric_limits<double>::denorm_min() : std::numeric_limits<double>::denorm_min();
}

// The slots of T and N among the variables (UU, VV, XX, YY, ZZ, AA, RR, BB, TT, then N).
constexpr int kTSlot = 8;
constexpr int kNSlot = 9;

int variableSlot(Variable v) {
    return v == Variable::U ? 0 : v == Variable::X ? 2 : 5;
}

struct Value {
    double v = 0.0;
    double e = 0.0;
};

// A function applied in double. Only the exponential comes to 0 by underflow (the others that can
// are built on it and stay above 0 or round to it from a value of their own): it keeps its sign.
double applied(formula::Function f, double a, formula::Fault& fault, bool* kept = nullptr) {
    const double value = formula::applyFunctionToSingle(f, a, fault);
    const bool underflowed = value == 0.0 && f == formula::Function::Exp;
    if (kept) *kept = underflowed;
    return underflowed ? keptFromUnderflow(value, false) : value;
}

// The error of f(a) that comes from the error of a, whatever f is: the largest change of f within
// a +- e. Where a side has no value, an edge of f's domain lies within the error. At a closed edge
// (the 0 of a square root, the ends of an arcsine's domain) the values up to the edge count, the
// value at the last double with one included. At an open edge (the 0 of a logarithm, a pole, where
// f has no bound) nothing is known of f(a): nothing is returned.
std::optional<double> carried(formula::Function f, const Value& a, double fa) {
    if (a.e == 0.0) return 0.0;
    double most = 0.0;
    for (const double side : {a.v - a.e, a.v + a.e}) {
        formula::Fault fault = formula::Fault::None;
        double value = applied(f, side, fault);
        if (fault == formula::Fault::LogDomain || fault == formula::Fault::DivideByZero) return std::nullopt;
        if (fault != formula::Fault::None || !std::isfinite(value)) {
            double inside = a.v, outside = side;
            for (int k = 0; k < 1100; ++k) {
                const double m = inside + (outside - inside) / 2.0;
                if (m == inside || m == outside) break;
                formula::Fault mf = formula::Fault::None;
                const double mv = applied(f, m, mf);
                if (mf == formula::Fault::None && std::isfinite(mv))
                    inside = m;
                else
                    outside = m;
            }
            fault = formula::Fault::None;
            value = applied(f, inside, fault);
        }
        most = std::max(most, std::fabs(value - fa));
    }
    return most;
}

}  // namespace

PreciseFormula::PreciseFormula(const std::string& postfix) {
    readable_ = true;
    for (const formula::PostfixToken& token : formula::postfixTokens(postfix)) {
        switch (token.kind) {
            case formula::PostfixTokenKind::Number: tokens_.push_back({Kind::Number, 0, token.number}); break;
            case formula::PostfixTokenKind::Binary: tokens_.push_back({Kind::Binary, token.code}); break;
            case formula::PostfixTokenKind::Negate: tokens_.push_back({Kind::Negate}); break;
            case formula::PostfixTokenKind::Variable: tokens_.push_back({Kind::Variable, token.code}); break;
            // N is never the running variable: it stands at the index given, or 0.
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

std::optional<Estimate> PreciseFormula::at(double t, Variable variable, double inputError,
                                           const Fixed& fixed) const {
    if (!readable_ || tokens_.empty()) return std::nullopt;
    std::vector<Value> stack;
    stack.reserve(tokens_.size());
    const int running = variableSlot(variable);
    for (const Token& token : tokens_) {
        switch (token.kind) {
            case Kind::Number:
                // The number as written, read into the nearest double: a whole number is exact.
                stack.push_back({token.number,
                                 std::fabs(token.number) < 0x1p53 && token.number == std::floor(token.number)
                                     ? 0.0
                                     : roundingOf(token.number)});
                break;
            case Kind::Variable:
                if (token.code == running)
                    stack.push_back({t, inputError});
                else if (token.code == kTSlot)
                    stack.push_back({fixed.t, 0.0});
                else if (token.code == kNSlot)
                    stack.push_back({fixed.n, 0.0});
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
                bool kept = false;
                const double value = applied(f, a.v, fault, &kept);
                if (fault != formula::Fault::None || !std::isfinite(value)) return std::nullopt;
                const std::optional<double> fromArgument = carried(f, a, value);
                if (!fromArgument) return std::nullopt;
                a.e = *fromArgument + (kept ? 0.0 : roundingOf(value));
                a.v = value;
                break;
            }
            case Kind::Binary: {
                if (stack.size() < 2) return std::nullopt;
                const Value b = stack.back();
                stack.pop_back();
                Value& a = stack.back();
                Value r;
                bool kept = false;
                switch (token.code) {
                    case 0:
                    case 1:
                        r.v = token.code == 0 ? a.v + b.v : a.v - b.v;
                        r.e = a.e + b.e;
                        break;
                    case 2:
                        r.v = a.v * b.v;
                        if (r.v == 0.0 && a.v != 0.0 && b.v != 0.0) {
                            r.v = keptFromUnderflow(r.v, (a.v < 0.0) != (b.v < 0.0));
                            kept = true;
                        }
                        r.e = std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e;
                        break;
                    case 3:
                        // As the evaluator: a divisor below 0.000001 in magnitude is a fault.
                        if (std::fabs(b.v) < 0.000001) return std::nullopt;
                        r.v = a.v / b.v;
                        if (r.v == 0.0 && a.v != 0.0) {
                            r.v = keptFromUnderflow(r.v, (a.v < 0.0) != (b.v < 0.0));
                            kept = true;
                        }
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
                        if (r.v == 0.0 && a.v != 0.0) {
                            r.v = keptFromUnderflow(r.v, a.v < 0.0 && std::fmod(b.v, 2.0) != 0.0);
                            kept = true;
                        }
                        const double slope =
                            a.v == 0.0 ? (b.v >= 1.0 ? 0.0 : std::numeric_limits<double>::infinity())
                                       : std::fabs(b.v * r.v / a.v);
                        r.e = slope * a.e + (a.v > 0.0 ? std::fabs(r.v * std::log(a.v)) * b.e : 0.0);
                        if (a.e > 0.0 && a.v != 0.0) {
                            // Far from linear within the error (a small base): the change itself.
                            double lo = std::pow(std::fabs(a.v) + a.e, b.v);
                            if (lo == 0.0) lo = keptFromUnderflow(lo, false);
                            r.e = std::max(r.e, std::fabs(lo - std::fabs(r.v)));
                        }
                        break;
                    }
                }
                if (!std::isfinite(r.v)) return std::nullopt;
                // A product, quotient or power of values that are not 0 has their sign exactly: its
                // rounding below the normal doubles (half a step) never reaches past 0.
                if (!kept) r.e += token.code <= 1 ? roundingOf(r.v) : signKeepingRoundingOf(r.v);
                a = r;
                break;
            }
        }
    }
    if (stack.size() != 1) return std::nullopt;
    const Value& result = stack.back();
    if (!(std::fabs(result.v) < formula::SingleOverflowLimit)) return std::nullopt;
    // The last rounding (the value left on the stack), relative only: each step has added its own.
    return Estimate{result.v, result.e + kRounding * std::fabs(result.v)};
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

#include "expr/integration.h"

#include <cmath>
#include <limits>

#include "expr/expression.h"
#include "expr/globals.h"
#include "expr/integrand.h"
#include "expr/operations.h"
#include "expr/quadrature.h"
#include "expr/singular_points.h"

namespace integration {

namespace {

// v rounded to `digits` significant digits.
double roundedTo(double v, int digits) {
    if (v == 0.0) return 0.0;
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(v))) - digits + 1);
    return std::round(v / unit) * unit;
}

}  // namespace

Integral fromEstimate(double value, double error, double absolute, bool gaps) {
    Integral r;
    r.gaps = gaps;
    r.exact = value;
    r.error = error;
    r.absolute = absolute;
    r.exists = true;
    if (!std::isfinite(value)) {
        r.exists = false;
        r.value = std::nanf("");
        return r;
    }
    // Below 1e-8 of the integral of |f|, as far as the estimate tells, the value is 0.
    if (std::fabs(value) + error <= 1e-8 * absolute) {
        r.value = 0.0f;
        return r;
    }
    if (error > targetError(value, absolute)) {
        const double exponent = std::floor(std::log10(std::fabs(value)));
        r.digits = static_cast<int>(std::floor(exponent + 1.0 - std::log10(2.0 * error)));
        if (r.digits < 1) {
            r.settled = false;
            r.value = std::nanf("");
            r.printed = NAN;
            return r;
        }
    }
    r.digits = std::min(r.digits, 7);
    // Rounded in double first: a float holds the seventh digit of some values only approximately.
    const double printed = roundedTo(value, r.digits);
    if (!(std::fabs(printed) < formula::SingleOverflowLimit)) {
        r.beyondRange = true;
        r.value = printed > 0 ? INFINITY : -INFINITY;
        r.printed = r.value;
        return r;
    }
    r.value = static_cast<float>(printed);
    r.printed = printed;
    return r;
}

float EvaluateAt(const std::string& expression, float value, int32_t mode) {
    Formula evaluator;
    CompiledFormula formula;
    if (!formula.compile(evaluator, expression)) return 0.0f;
    FormulaVariables variables;
    if (mode == 1) {
        variables.X = value;
    } else if (mode == 2) {
        variables.A = value;
    } else {
        return 0.0f;
    }
    float result = 0.0f;
    return formula.evaluate(variables, result) ? result : 0.0f;
}

Integral IntegrateChecked(float lower, float upper, const std::string& expression, int32_t mode) {
    // The limits are evaluated as the routine always has (a syntax error shows its box for each),
    // then the integrand is compiled once more for the double evaluation.
    EvaluateAt(expression, lower, mode);
    EvaluateAt(expression, upper, mode);
    const Integrand f(expression, mode);

    Integral none;
    none.value = std::nanf("");
    if (!std::isfinite(lower) || !std::isfinite(upper)) return none;
    if (!f.compiled() || lower == upper) {
        Integral zero;
        zero.exists = true;
        return zero;
    }
    const bool reversed = upper < lower;
    const double from = reversed ? upper : lower, to = reversed ? lower : upper;
    try {
        const Layout layout = decide(f, from, to);
        if (!layout.exists) return none;
        const Estimate e = integrate(f, from, to, layout);
        return fromEstimate(reversed ? -e.value : e.value, e.error, e.absolute, !layout.stretches.empty());
    } catch (const OutOfTime&) {
        // Not one digit within the time an integral may take.
        Integral unsettled;
        unsettled.exists = true;
        unsettled.settled = false;
        unsettled.value = std::nanf("");
        unsettled.printed = NAN;
        return unsettled;
    }
}

float Integrate(float lower, float upper, float /*tolerance*/, const std::string& expression, int32_t mode) {
    const Integral r = IntegrateChecked(lower, upper, expression, mode);
    return r.exists && r.settled ? r.value : std::nanf("");
}

}  // namespace integration

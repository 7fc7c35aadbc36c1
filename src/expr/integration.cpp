#include "expr/integration.h"

#include <cmath>
#include <limits>

#include "expr/domain_edge.h"
#include "expr/expression.h"
#include "expr/globals.h"
#include "expr/integrand.h"
#include "expr/operations.h"
#include "expr/quadrature.h"
#include "expr/singular_points.h"

namespace integration {

namespace {

// The part of a float step beyond which a stretch without value at a limit is the float's rounding
// rather than a cut-off of the evaluator (a divisor below 1e-6 of a square root's argument cuts
// about 1e-12 of the position).
constexpr double kRoundingReach = 0x1p-12;

// One float step at the float limit x: how far the limit may lie from the value typed.
double floatStep(float x) {
    const float size = std::fabs(x);
    return static_cast<double>(std::nextafter(size, std::numeric_limits<float>::infinity())) - size;
}

// What the integral may change by when each limit moves by one float step: |f| there times the
// step (a limit without a value there adds nothing).
double limitUncertainty(const Integrand& f, float lower, float upper) {
    double change = 0.0;
    for (const float limit : {lower, upper}) {
        const double v = f(limit);
        if (defined(v)) change += std::fabs(v) * floatStep(limit);
    }
    return change;
}

// A limit without a value that lies less than one float step past the edge of the formula's
// domain, farther than the evaluator's own cut-offs reach (those cut doubles, not float steps):
// "pi" is stored as the float just above π, where sqr(sin(x)) has no value. The range then ends at
// the first double without a value beyond the edge, so that the edge is decided as an end of the
// range is, and the stretch the float's rounding added counts nothing. Any other limit stays.
double endAt(const Integrand& f, float limit, float other) {
    // The edge is that of the formula's mathematics: the sliver beside it that the evaluator's rule
    // for small divisors cuts out (sqr(sin(x)) below 0.000001) lies within the range.
    const auto has = [&f](double x) { return defined(f.withSmallDivisors(x)); };
    if (has(limit)) return limit;
    const double step = floatStep(limit);
    const double inward = limit < other ? limit + step : limit - step;
    if ((limit < other) != (inward < other) || !has(inward)) return limit;
    const double edge = domain_edge::lastWithValue(inward, limit, has);
    if (std::fabs(limit - edge) < kRoundingReach * step) return limit;
    return std::nextafter(edge, static_cast<double>(limit));
}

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

Integral IntegrateChecked(float lower, float upper, const std::string& expression, int32_t mode,
                          const precise_formula::Fixed& fixed) {
    // The limits are evaluated as the routine always has (a syntax error shows its box for each),
    // then the integrand is compiled once more for the double evaluation.
    EvaluateAt(expression, lower, mode);
    EvaluateAt(expression, upper, mode);
    const Integrand f(expression, mode, fixed);

    Integral none;
    none.value = std::nanf("");
    if (!std::isfinite(lower) || !std::isfinite(upper)) return none;
    if (!f.compiled() || lower == upper) {
        Integral zero;
        zero.exists = true;
        return zero;
    }
    const bool reversed = upper < lower;
    try {
        // The ends already read the integrand: in a SharedTime scope whose steps are spent, they
        // run out as the quadrature would.
        const double from = endAt(f, reversed ? upper : lower, reversed ? lower : upper);
        const double to = endAt(f, reversed ? lower : upper, reversed ? upper : lower);
        const Layout layout = decide(f, from, to);
        if (!layout.exists) return none;
        const Estimate e = integrate(f, from, to, layout);
        Integral r =
            fromEstimate(reversed ? -e.value : e.value, e.error, e.absolute, !layout.stretches.empty());
        // A value that the uncertainty of the float limits reaches past is 0 (x*cos(x) over 0..4*pi).
        if (r.exists && r.settled && !r.beyondRange &&
            std::fabs(e.value) <= limitUncertainty(f, lower, upper)) {
            r.value = 0.0f;
            r.printed = 0.0;
        }
        return r;
    } catch (const OutOfTime&) {
        // Not one digit within the time an integral may take.
        Integral unsettled;
        unsettled.exists = true;
        unsettled.settled = false;
        unsettled.value = std::nanf("");
        unsettled.printed = NAN;
        // No estimate at all: a sum of integrals that holds this one has no value either.
        unsettled.error = HUGE_VAL;
        return unsettled;
    }
}

float Integrate(float lower, float upper, float /*tolerance*/, const std::string& expression, int32_t mode) {
    const Integral r = IntegrateChecked(lower, upper, expression, mode);
    return r.exists && r.settled ? r.value : std::nanf("");
}

}  // namespace integration

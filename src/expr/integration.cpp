#include "expr/integration.h"

#include <algorithm>
#include <cmath>

#include "expr/expression.h"
#include "expr/globals.h"

namespace integration {

namespace {

constexpr int MaximumPasses = 15;
constexpr int32_t MinimumSubintervals = 64;
// How closely two of Simpson's values agree, relative to the integral of the absolute value, when
// the value of a settled integral is taken.
constexpr double kPrecision = 1e-7;

// The value of a compiled formula at one point, as EvaluateAt gives it: `value` is x in mode 1 and
// a in mode 2.
float valueAt(CompiledFormula& formula, float value, int32_t mode) {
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

// A point without a value is a gap in the curve: it adds nothing to the area.
float sample(float value) {
    return value == UndefinedValue ? 0.0f : value;
}

// The value a midpoint stands for, and whether the formula has one near it.
struct Midpoint {
    double value = 0.0;
    double absolute = 0.0;
    bool defined = true;
};

// The value at the midpoint x of a subinterval of width h. Where the formula has no value at x
// itself but has one close by, as at the hole of sin(x)/x or (x^2-1)/(x-1) (a divisor below the
// evaluator's limit), the midpoint takes the mean of the values found at the nearest of the
// distances h/1024, h/64 and h/4 on either side: the point is skipped, as the curve is continuous
// across it. Without a value within a quarter step on both sides the formula has none over a
// stretch there, and the midpoint counts 0.
Midpoint midpointValue(CompiledFormula& formula, double x, double h, int32_t mode) {
    const float v = valueAt(formula, static_cast<float>(x), mode);
    if (v != UndefinedValue) return {v, std::fabs(static_cast<double>(v)), true};
    for (const double share : {1.0 / 1024.0, 1.0 / 64.0, 1.0 / 4.0}) {
        double sum = 0.0, absolute = 0.0;
        int found = 0;
        for (const double side : {-1.0, 1.0}) {
            const float w = valueAt(formula, static_cast<float>(x + side * share * h), mode);
            if (w == UndefinedValue) continue;
            sum += w;
            absolute += std::fabs(static_cast<double>(w));
            ++found;
        }
        if (found > 0) return {sum / found, absolute / found, true};
    }
    return {0.0, 0.0, false};
}

// The value at an end of the range that has none itself. Where the formula runs on smoothly from
// just inside, as sin(x)/x from 0 (two values a little inside, at the nearest of the distances
// range/65536 and range/1024 where both exist, agree to 1%), the value it tends to, extrapolated
// from those two; otherwise 0, as a gap (log x or 1/sqrt(x) at 0).
double endValue(CompiledFormula& formula, double end, double inward, int32_t mode) {
    for (const double share : {1.0 / 65536.0, 1.0 / 1024.0}) {
        const float near = valueAt(formula, static_cast<float>(end + share * inward), mode);
        const float far = valueAt(formula, static_cast<float>(end + 2.0 * share * inward), mode);
        if (near == UndefinedValue || far == UndefinedValue) continue;
        const double p = near, q = far;
        if (std::fabs(p - q) <= 0.01 * std::max(1.0, std::fabs(p))) return 2.0 * p - q;
        return 0.0;
    }
    return 0.0;
}

// The successive trapezoid sums of one integrand. They settle when two agree within the
// tolerance, or when their changes shrink by a steady factor (as near an integrable singularity at
// an end, such as 1/sqrt(x) at 0, where they shrink by 1/sqrt(2) a pass) and the limits the
// geometric series of the changes points to agree within the tolerance.
struct Refinement {
    double change = std::nan("");
    double ratio = std::nan("");
    double limit = std::nan("");
    bool byLimit = false;  ///< the last sums settled on the limit of their steady changes

    // Takes the sum `after` of a pass that follows `before`; true when the sums have settled, with
    // the accepted value in `value`. `compare` is false while too few subintervals were summed.
    bool settles(double before, double after, double tol, bool compare, double& value) {
        const double d = after - before;
        const double r = d / change;
        double next = std::nan("");
        if (r > 0.0 && r < 0.8 && ratio > 0.0 && ratio < 0.8 && std::fabs(r - ratio) <= 0.1 * ratio)
            next = after + d * r / (1.0 - r);
        bool settled = false;
        value = after;
        byLimit = false;
        if (compare && std::fabs(d) <= tol * std::max(1.0, std::fabs(after))) {
            settled = true;
        } else if (compare && std::isfinite(next) && std::isfinite(limit) &&
                   std::fabs(next - limit) <= tol * std::max(1.0, std::fabs(next))) {
            settled = true;
            value = next;
            byLimit = true;
        }
        change = d;
        ratio = r;
        limit = next;
        return settled;
    }
};

}  // namespace

float EvaluateAt(const std::string& expression, float value, int32_t mode) {
    Formula evaluator;
    CompiledFormula formula;
    if (!formula.compile(evaluator, expression)) return 0.0f;
    return valueAt(formula, value, mode);
}

Integral IntegrateChecked(float lower, float upper, float tolerance, const std::string& expression,
                          int32_t mode) {
    const float endA = EvaluateAt(expression, lower, mode);
    const float endB = EvaluateAt(expression, upper, mode);

    // The midpoints all evaluate the same text: compile it once (a syntax error is shown once
    // more, as for the first midpoint, and every midpoint then counts 0).
    Formula evaluator;
    CompiledFormula formula;
    const bool compiled = formula.compile(evaluator, expression);
    const double range = static_cast<double>(upper) - static_cast<double>(lower);
    const double fa =
        endA == UndefinedValue && compiled ? endValue(formula, lower, range, mode) : sample(endA);
    const double fb =
        endB == UndefinedValue && compiled ? endValue(formula, upper, -range, mode) : sample(endB);

    int32_t n = 1;  // new midpoints in this pass
    double h = static_cast<double>(upper) - static_cast<double>(lower);
    double trapezoid = (fb + fa) * h / 2.0;
    double absolute = (std::fabs(fb) + std::fabs(fa)) * h / 2.0;
    const double tol = tolerance;
    Integral result;
    Refinement sums, absoluteSums;
    // Simpson's values (4 T(h/2) - T(h)) / 3 of the pass before, of the formula and of its
    // absolute value.
    double simpson = std::nan(""), simpsonAbsolute = std::nan("");
    for (int pass = 1; pass <= MaximumPasses; ++pass) {
        double sum = 0.0, absoluteSum = 0.0;
        if (compiled) {
            for (int32_t i = 0; i < n; ++i) {
                const float x = static_cast<float>((i + 0.5) * h + static_cast<double>(lower));
                const Midpoint m = midpointValue(formula, x, h, mode);
                sum += m.value;
                absoluteSum += m.absolute;
                if (!m.defined) result.gaps = true;
            }
        }
        const double refined = (h * sum + trapezoid) / 2.0;
        const double refinedAbsolute = (h * absoluteSum + absolute) / 2.0;
        const double nextSimpson = refined + (refined - trapezoid) / 3.0;
        const double nextSimpsonAbsolute = refinedAbsolute + (refinedAbsolute - absolute) / 3.0;
        n *= 2;
        h /= 2.0;
        if (!result.settled) {
            // A periodic integrand can give equal sums with a few subintervals (sin^2 x over a
            // period gives 0 twice): only sums of at least MinimumSubintervals are compared.
            const bool compare = n >= MinimumSubintervals;
            double value = refined, absoluteValue = refinedAbsolute;
            // Both are told every pass, so that each follows its own changes.
            const bool settled = sums.settles(trapezoid, refined, tol, compare, value);
            const bool absoluteSettled =
                absoluteSums.settles(absolute, refinedAbsolute, tol, compare, absoluteValue);
            if (settled && absoluteSettled) {
                result.settled = true;
                if (sums.byLimit) {
                    // The limit of the steady steps is the value (an integrable end singularity).
                    result.value = static_cast<float>(value);
                    return result;
                }
            }
        }
        trapezoid = refined;
        absolute = refinedAbsolute;
        if (result.settled) {
            // The sums have settled within the tolerance: the integral exists. Its value is taken
            // to the precision of a float: halving goes on until two of Simpson's values agree to
            // a ten millionth of the integral of the absolute value (or the passes run out).
            const double change = std::fabs(nextSimpson - simpson);
            simpson = nextSimpson;
            simpsonAbsolute = nextSimpsonAbsolute;
            result.value = static_cast<float>(simpson);
            if (change <= kPrecision * std::fabs(simpsonAbsolute)) return result;
            continue;
        }
        simpson = nextSimpson;
        simpsonAbsolute = nextSimpsonAbsolute;
    }
    if (!result.settled) result.value = static_cast<float>(trapezoid);
    return result;
}

float Integrate(float lower, float upper, float tolerance, const std::string& expression, int32_t mode) {
    return IntegrateChecked(lower, upper, tolerance, expression, mode).value;
}

}  // namespace integration

#pragma once
// Definite integrals of a formula of one variable: the trapezoid rule with repeated halving decides
// whether one exists, quadrature gives its value.

#include <cstdint>
#include <string>

namespace integration {

/// The value of the infix formula `expression` with X = `value` (mode 1) or A = `value` (mode 2)
/// and every other variable 0, in radians. 0 for a syntax error (after the compiler's box), for
/// any other mode, or when the evaluation gives no value; UndefinedValue where the formula has no
/// value at that point.
float EvaluateAt(const std::string& expression, float value, int32_t mode);

/// A definite integral and whether the refinement settled on it.
struct Integral {
    float value = 0.0f;    ///< the integral; the last trapezoid sum when not settled
    bool settled = false;  ///< false: the sums did not agree within the tolerance (no value)
    /// The formula has no value over a stretch of the range that the sums came across (a stretch
    /// that the evaluator's limits cut out around a single point, such as a square root's argument
    /// just above 0, is a point, not a stretch).
    bool gaps = false;
};

/// The integral of `expression` from `lower` to `upper` over X (mode 1) or A (mode 2), in two
/// steps. First the decision whether it exists: the trapezoid sums, halving the step (at most 15
/// times: 32768 subintervals in the last pass), settle from 64 subintervals on when a sum differs
/// from the one before by at most tolerance * max(1, |sum|) (or, when the sums change by a steady
/// shrinking factor, as near an integrable singularity at an end, the limit of that geometric series
/// moves by no more than that), and the same holds for the integral of the formula's absolute value
/// (so that an odd integrand with a pole inside the range, whose sums cancel, has no value). Only
/// this step finds stretches without value. A point without a value is looked at as the stretch
/// around it that has none: where the formula runs into a single point from its sides like a power
/// of the distance or its logarithm (a removable hole such as sin(x)/x at 0, a pole, the edge of a
/// root), the point takes the value its sides run into, or 0 beside a pole; any other stretch counts
/// 0 and sets `gaps`. Then, for an integral that exists, its value to the precision of a float,
/// without changing the decision: Boost.Math's quadrature between the stretches found, tanh-sinh
/// next to them and Gauss-Kronrod elsewhere, with the cut-out points integrated as the powers their
/// sides run into them with. Upper below lower gives the negated integral.
Integral IntegrateChecked(float lower, float upper, float tolerance, const std::string& expression,
                          int32_t mode);

/// The value of IntegrateChecked, settled or not.
float Integrate(float lower, float upper, float tolerance, const std::string& expression, int32_t mode);

}  // namespace integration

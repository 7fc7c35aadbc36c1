#pragma once
// Definite integrals of a formula of one variable by the trapezoid rule with repeated halving.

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
    float value = 0.0f;    ///< the last trapezoid sum
    bool settled = false;  ///< false: the sums did not agree within the tolerance (no value)
    /// The formula has no value over a stretch of the range: at a midpoint of some pass neither the
    /// point itself nor any point within a quarter of its step on either side has one.
    bool gaps = false;
};

/// The integral of `expression` from `lower` to `upper` over X (mode 1) or A (mode 2). Halves the
/// step (at most 15 times: 32768 subintervals in the last pass) and accepts a sum only from 64
/// subintervals on, when it differs from the sum before by at most tolerance * max(1, |sum|) (or,
/// when the sums change by a steady shrinking factor, as near an integrable singularity at an end,
/// the limit of that geometric series moves by no more than that; the limit is then the value), and
/// the same holds for the integral of the formula's absolute value (so that an odd integrand with a
/// pole inside the range, whose sums cancel, has no value). Once the sums are accepted the value is
/// Simpson's, (4 T(h/2) - T(h)) / 3, with the halving continued until two of them agree to 1e-7 of
/// the integral of the absolute value (or the passes run out), so that the seven digits shown are
/// right. Sums are formed in double precision.
/// An isolated point without a value inside the range (the hole of sin(x)/x at 0) is skipped: it
/// takes the mean of the values beside it; an end without a value takes the value the formula
/// tends to there when it runs on smoothly from inside (sin(x)/x from 0), else 0 (log x at 0).
/// Points inside a stretch without value contribute 0. Upper below lower gives the negated
/// integral.
Integral IntegrateChecked(float lower, float upper, float tolerance, const std::string& expression,
                          int32_t mode);

/// The value of IntegrateChecked, settled or not.
float Integrate(float lower, float upper, float tolerance, const std::string& expression, int32_t mode);

}  // namespace integration

#pragma once
// Definite integrals of a formula of one variable, as the result box prints them: whether the
// integral exists, decided at each point where the integrand has no value or grows without bound,
// and its value from quadrature on the formula in double precision, kept to the digits its error
// estimate supports.

#include <cstdint>
#include <string>

#include "expr/precise_formula.h"

namespace integration {

/// The value of the infix formula `expression` with X = `value` (mode 1) or A = `value` (mode 2)
/// and every other variable 0, in radians, by the 32-bit evaluator. 0 for a syntax error (after the
/// compiler's box), for any other mode, or when the evaluation gives no value; UndefinedValue where
/// the formula has no value at that point.
float EvaluateAt(const std::string& expression, float value, int32_t mode);

/// A definite integral.
struct Integral {
    /// false: the integrand runs into a point in a way that has no integral (like
    /// |x − x0|^p·|log|x − x0||^q with p < −1, or p = −1 and q ≥ −1, or growing without an
    /// oscillation that cancels). A bounded integrand over a finite range always has one.
    bool exists = false;
    /// false: the integral exists, but its error estimate supports not one digit (the quadrature
    /// could not settle it within its limit of evaluations).
    bool settled = true;
    /// The integral, rounded to the significant digits its error estimate supports (seven at most);
    /// 0 when its magnitude is below 1e-8 of the integral of |f|.
    float value = 0.0f;
    /// The same rounded value in double, which keeps its digits below the float's smallest values.
    double printed = 0.0;
    /// The value lies beyond the range of a 32-bit float (`value` is then infinite).
    bool beyondRange = false;
    /// The formula has no value over a stretch of the range (which counts 0); a point without value
    /// (a removable hole, a pole, the edge of a square root that the evaluator's limits cut out) is
    /// no stretch.
    bool gaps = false;
    int digits = 7;         ///< significant digits supported
    double exact = 0.0;     ///< the value in double, before rounding
    double error = 0.0;     ///< its error estimate
    double absolute = 0.0;  ///< the integral of |f|
};

/// The printed form of an integral `value` with the error estimate `error` and the integral of |f|
/// `absolute` (a sum of integrals, the area between two curves, is printed as one).
Integral fromEstimate(double value, double error, double absolute, bool gaps = false);

/// The integral of `expression` from `lower` to `upper` over X (mode 1) or A (mode 2), the frame
/// parameter t and the index n standing at `fixed`. Upper below lower gives the negated integral,
/// equal limits 0. A syntax error shows the compiler's box three times (for both limits and the
/// integrand) and gives 0; so does any mode but 1 and 2. The limits are floats, each within half a
/// float step of the value typed: a value within what one float step of each limit changes (|f|
/// there times the step) is 0.
Integral IntegrateChecked(float lower, float upper, const std::string& expression, int32_t mode,
                          const precise_formula::Fixed& fixed = {});

/// The value of IntegrateChecked (NaN when the integral does not exist or did not settle). The tolerance of the
/// routine's interface no longer enters: the value is kept to its own error target.
float Integrate(float lower, float upper, float tolerance, const std::string& expression, int32_t mode);

}  // namespace integration

#pragma once
// Definite integrals of a formula of one variable by the trapezoid rule with repeated halving.

#include <cstdint>
#include <string>

namespace NIModule {

/// The value of the infix formula `expression` with X = `value` (mode 1) or A = `value` (mode 2)
/// and every other variable 0, in radians. 0 for a syntax error (after the compiler's box), for
/// any other mode, or when the evaluation gives no value; UndefinedValue where the formula has no
/// value at that point.
float EvaluateAt(const std::string& expression, float value, int32_t mode);

/// The integral of `expression` from `lower` to `upper` over X (mode 1) or A (mode 2). Halves the
/// step until two successive trapezoid sums differ by less than `tolerance`, at most 15 times
/// (16384 new midpoints in the last pass); a tolerance of 0 or below runs all 15. Points where the
/// formula has no value contribute 0. Upper below lower gives the negated integral.
float Integrate(float lower, float upper, float tolerance, const std::string& expression, int32_t mode);

}  // namespace NIModule

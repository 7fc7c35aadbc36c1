#pragma once
// The arithmetic of a double value together with the bound of its rounding (precise_formula::Estimate),
// for the numbers the result box prints that are computed from a formula's values: the slope of a
// tangent, the circle of curvature. Each operation rounds as double does and widens the bound by
// what it adds, so that a result can be told from 0 only where its rounding cannot reach past 0.
// The functions live in namespace precise_formula so that a template written over its number type
// (curve_analysis) finds them by the argument's type.

#include <cmath>
#include <limits>

#include "expr/precise_formula.h"

namespace precise_formula {

inline Estimate operator+(const Estimate& a, const Estimate& b) {
    const double v = a.value + b.value;
    return {v, a.bound + b.bound + roundingOf(v)};
}

inline Estimate operator-(const Estimate& a) {
    return {-a.value, a.bound};
}

inline Estimate operator-(const Estimate& a, const Estimate& b) {
    return a + (-b);
}

inline Estimate operator*(const Estimate& a, const Estimate& b) {
    const double v = a.value * b.value;
    return {v,
            std::fabs(a.value) * b.bound + std::fabs(b.value) * a.bound + a.bound * b.bound + roundingOf(v)};
}

/// A divisor whose bound reaches 0 may be 0: the quotient's bound is then infinite. The bound
/// (|a| b.bound + |b| a.bound) / (|b| (|b| - b.bound)) is taken with |a| / |b| as the quotient's own
/// size, so that a small divisor does not square below the doubles (1 / 2E-174, the radius of a
/// curvature of 2E-174, had an infinite bound and printed 0).
inline Estimate operator/(const Estimate& a, const Estimate& b) {
    const double v = a.value / b.value;
    const double size = std::fabs(b.value);
    if (!(size > b.bound)) return {v, std::numeric_limits<double>::infinity()};
    return {v, (std::fabs(v) * b.bound + a.bound) / (size - b.bound) + roundingOf(v)};
}

/// Whether the value may be 0 within its rounding.
inline bool isZero(const Estimate& e) {
    return withinRounding(e);
}

/// The value as the result box prints it: 0 where it is 0 within its rounding.
inline double printed(const Estimate& e) {
    return withinRounding(e) ? 0.0 : e.value;
}

inline Estimate magnitude(const Estimate& e) {
    return {std::fabs(e.value), e.bound};
}

inline Estimate sine(const Estimate& a) {
    const double v = std::sin(a.value);
    return {v, std::fabs(std::cos(a.value)) * a.bound + 0.5 * a.bound * a.bound + roundingOf(v)};
}

inline Estimate cosine(const Estimate& a) {
    const double v = std::cos(a.value);
    return {v, std::fabs(std::sin(a.value)) * a.bound + 0.5 * a.bound * a.bound + roundingOf(v)};
}

/// tan a = sin a / cos a, the bound of each carried through the quotient.
inline Estimate tangent(const Estimate& a) {
    return sine(a) / cosine(a);
}

/// e^1.5 of a value of 1 or more (1 + k^2).
inline Estimate powerThreeHalves(const Estimate& e) {
    const double v = std::pow(e.value, 1.5);
    return {v, 1.5 * std::sqrt(e.value + e.bound) * e.bound + 0.75 * e.bound * e.bound + roundingOf(v)};
}

}  // namespace precise_formula

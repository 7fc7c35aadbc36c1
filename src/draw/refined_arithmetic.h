#pragma once
// A value computed side by side in double with the bound of its rounding (draw/estimate_arithmetic.h)
// and in 50 digits, for the numbers of the analysis overlays whose seventh digit double leaves in
// doubt (1 - 1 in the centre of a circle of curvature at the top of sin x). The rules of a
// computation (which value counts as 0, and so which branch is taken) are read from the double
// part alone, so that a computation over Refined takes every branch the one over Estimate takes; the
// 50-digit part only supplies the digits. A template written over its number type (curve_analysis)
// finds these functions by the argument's type.

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <optional>

#include "draw/estimate_arithmetic.h"
#include "expr/precise_formula.h"

namespace precise_formula {

struct Refined {
    Estimate estimate;
    /// The value in 50 digits; the double's own value where `exact` is false.
    Fifty fifty;
    /// Whether `fifty` holds the 50-digit value: false where a formula had none (or a divisor was 0
    /// in 50 digits), and for everything computed from such a value.
    bool exact = true;

    Refined() = default;
    /// A number of the rules (1, the stand-in 0.0001): the double exactly, in both arithmetics.
    explicit Refined(double v) : estimate{v, 0.0}, fifty(v) {}
    Refined(const Estimate& e, const Fifty& f, bool isExact) : estimate(e), fifty(f), exact(isExact) {}
    /// A formula's value in double and, where it has one, in 50 digits.
    Refined(const Estimate& e, const std::optional<Fifty>& f)
        : estimate(e), fifty(f ? *f : Fifty(e.value)), exact(f.has_value()) {}
};

inline Refined operator+(const Refined& a, const Refined& b) {
    return {a.estimate + b.estimate, a.fifty + b.fifty, a.exact && b.exact};
}

inline Refined operator-(const Refined& a) {
    return {-a.estimate, -a.fifty, a.exact};
}

inline Refined operator-(const Refined& a, const Refined& b) {
    return {a.estimate - b.estimate, a.fifty - b.fifty, a.exact && b.exact};
}

inline Refined operator*(const Refined& a, const Refined& b) {
    return {a.estimate * b.estimate, a.fifty * b.fifty, a.exact && b.exact};
}

/// A divisor that is 0 in 50 digits leaves the quotient to double.
inline Refined operator/(const Refined& a, const Refined& b) {
    const Estimate q = a.estimate / b.estimate;
    if (b.fifty == 0) return {q, Fifty(q.value), false};
    return {q, a.fifty / b.fifty, a.exact && b.exact};
}

/// Whether the value may be 0 within the rounding of double: the rule double decides.
inline bool isZero(const Refined& r) {
    return isZero(r.estimate);
}

inline Refined magnitude(const Refined& r) {
    return {magnitude(r.estimate), abs(r.fifty), r.exact};
}

inline Refined sine(const Refined& r) {
    return {sine(r.estimate), sin(r.fifty), r.exact};
}

inline Refined cosine(const Refined& r) {
    return {cosine(r.estimate), cos(r.fifty), r.exact};
}

inline Refined tangent(const Refined& r) {
    return sine(r) / cosine(r);
}

/// r^1.5 of a value of 1 or more (1 + k^2).
inline Refined powerThreeHalves(const Refined& r) {
    return {powerThreeHalves(r.estimate), r.fifty * sqrt(r.fifty), r.exact};
}

}  // namespace precise_formula

#pragma once
// The edge of a formula's domain to the resolution of a double: one bisection over the doubles
// themselves (on their ordered integer codes), so it ends after at most 64 halvings whatever the
// distance, from 1E-300 to 1E+300 as from 1 to 2.

#include <cstdint>

namespace domain_edge {

/// The position of x among the doubles: ordered as the doubles are (-0 and +0 both 0).
int64_t orderOf(double x);

/// The double at position k of orderOf.
double fromOrder(int64_t k);

/// The last double from `inside` towards `outside` at which `hasValue` holds, given that it holds at
/// `inside` and not at `outside`: the two doubles it ends between are neighbours (or `inside` is
/// returned when they are from the start, or either is NaN). Where the domain has more than one edge
/// between them, one of them is found.
template <class HasValue>
double lastWithValue(double inside, double outside, HasValue&& hasValue) {
    if (!(inside == inside) || !(outside == outside)) return inside;
    int64_t in = orderOf(inside), out = orderOf(outside);
    const auto apart = [](int64_t a, int64_t b) {
        return (a > b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                      : static_cast<uint64_t>(b) - static_cast<uint64_t>(a)) > 1;
    };
    while (apart(in, out)) {
        // The middle of two codes without overflow, rounded towards `in`.
        const int64_t middle = in / 2 + out / 2 + (in % 2 + out % 2) / 2;
        if (middle == in || middle == out) break;
        (hasValue(fromOrder(middle)) ? in : out) = middle;
    }
    return fromOrder(in);
}

/// The same edge in a number type finer than double (the 50 digits), between two places already
/// placed by lastWithValue (`inside` with a value, `outside` without): halved at most `halvings`
/// times, or until the middle is one of the two. The last place found with a value.
template <class Number, class HasValue>
Number lastWithValueFiner(Number inside, Number outside, HasValue&& hasValue, int halvings) {
    for (int k = 0; k < halvings; ++k) {
        const Number middle = (inside + outside) / 2;
        if (middle == inside || middle == outside) break;
        (hasValue(middle) ? inside : outside) = middle;
    }
    return inside;
}

}  // namespace domain_edge

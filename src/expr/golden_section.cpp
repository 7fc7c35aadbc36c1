/*
 * Shrinks a bracket by a constant ratio, reusing one inner sample so that each narrowing calls
 * `size` once.
 */
#include "expr/golden_section.h"

namespace numeric {

GoldenBracket goldenSection(const std::function<std::optional<double>(double)>& size, double lo, double hi,
                            int steps) {
    constexpr double ratio = 0.6180339887498949;  // (sqrt(5) - 1) / 2, rounded to a double
    GoldenBracket r;
    r.lo = lo;
    r.hi = hi;
    r.x1 = hi - ratio * (hi - lo);
    r.x2 = lo + ratio * (hi - lo);
    r.s1 = size(r.x1);
    r.s2 = size(r.x2);
    for (int k = 0; k < steps && r.lo < r.hi && r.x1 < r.x2; ++k) {
        // Must precede the dereferences below; a hole sampled by the last step goes unflagged.
        if (!r.s1 || !r.s2) {
            r.stoppedAtHole = true;
            break;
        }
        if (*r.s1 <= *r.s2) {
            // The old x1 fits as x2 since ratio² = 1 - ratio: 0..1 becomes 0..0.618 with inner
            // points 0.236 and 0.382.
            r.hi = r.x2;
            r.x2 = r.x1;
            r.s2 = r.s1;
            r.x1 = r.hi - ratio * (r.hi - r.lo);
            r.s1 = size(r.x1);
        } else {
            r.lo = r.x1;
            r.x1 = r.x2;
            r.s1 = r.s2;
            r.x2 = r.lo + ratio * (r.hi - r.lo);
            r.s2 = size(r.x2);
        }
    }
    return r;
}

}  // namespace numeric

#pragma once
// Golden-section search: narrows a bracket towards the least value of a function that may have no
// value at some points, and stops at the first such point it meets.

#include <functional>
#include <optional>

namespace numeric {

/// Where a golden-section search ended: the last bracket lo..hi, its two inner points x1 <= x2 and
/// their sizes (none where the point has no value).
struct GoldenBracket {
    double lo = 0.0, hi = 0.0;
    double x1 = 0.0, x2 = 0.0;
    std::optional<double> s1, s2;
    /// The search stopped because an inner point had no value (x1 when s1 is none, else x2), before
    /// the inner points met or the steps ran out.
    bool stoppedAtHole = false;
};

/// Narrows lo..hi by golden sections towards the least `size`, at most `steps` times, until the
/// two inner points meet or one of them has no value; on a tie the lower part is kept. Nothing is
/// narrowed unless lo < hi.
GoldenBracket goldenSection(const std::function<std::optional<double>(double)>& size, double lo, double hi,
                            int steps);

}  // namespace numeric

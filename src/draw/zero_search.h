#pragma once
// The one search behind every point the 2D analysis lists (roots, extrema, inflections,
// intersections): zeros of a function of the running variable, from the samples to the formula.
//   candidates: a change of sign between neighbouring samples, a sample where the value is exactly
//     0, and (where touching counts) a sample where |value| is smallest among its neighbours;
//   placed: a sign change bisected to neighbouring floats, a touch where |value| is least;
//   checked: kept only where the function really is zero: at a sign change the values at the ends
//     of the bracket shrink towards 0 as it is halved (a jump or a pole keeps or grows them), and a
//     touch lies within the rounding bound of evaluating the function;
//   merged: two zeros are one where the function stays within its rounding bound all the way
//     between them; the one placed best stands for them.
// The zeros come back in the order of the running variable.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "expr/precise_formula.h"
#include "sampling/sample_grid.h"

namespace zero_search {

using precise_formula::Estimate;

/// A function of the running variable as the searches see it.
struct Target {
    /// The value as the 32-bit evaluator gives it; UndefinedValue where it has none.
    std::function<float(float)> value;
    /// The value in double at t, with the bound of the rounding of `value` there when t itself is
    /// uncertain by the second argument; empty, or nothing at a point, where it cannot be had.
    std::function<std::optional<Estimate>(double, double)> precise;
};

struct Options {
    /// Whether a place where the function comes to 0 without changing sign counts (roots and
    /// intersections: yes; extrema and inflections: no, a touch of f' is no extremum).
    bool touches = false;
    /// Whether a sign change must be checked for a jump or a pole (values that do not shrink).
    bool shrinking = true;
};

struct Zero {
    float parameter = 0.0f;
    int32_t segment = 0;  ///< the segment of the samples (i, i + 1) that holds it
};

/// The zeros of f over the samples 0..last of `grid`, looking only into the segments i (samples i
/// and i + 1) for which usable(i) holds.
std::vector<Zero> findZeros(const Target& f, const SampleGrid& grid, int32_t last,
                            const std::function<bool(int32_t)>& usable, const Options& options);

/// Whether f is zero within its rounding at t (the exact value within the bound; without a
/// precise value, the float value exactly 0).
bool zeroWithinRounding(const Target& f, float t);

/// The magnitude below which a position on the range min..max prints as 0: the rounding of the
/// range's own running values.
float zeroSnap(float min, float max);

}  // namespace zero_search

#pragma once
// The intersections of the two curves of a curve-intersection graph, from the samples to the
// formulas: the places where f - g is zero, crossing or touching.

#include <cstdint>
#include <vector>

#include "draw/curve_analysis.h"
#include "draw/graph_drawing.h"

namespace curve_2d {

/// The intersections of curve 1 (the graph's formula) and curve 2 (Exp2), two explicit Cartesian
/// curves: the zeros of f - g (zero_search, the places where the curves touch and the edges of
/// either curve's domain included) in the order of x, each point once. Curves that coincide over a
/// stretch, or more than `limit` points: `overflow` set. A graph of another form has no second
/// curve and lists nothing.
std::vector<curve_analysis::Crossing> findIntersections(GraphDrawCall& call, int32_t limit, bool& overflow);

}  // namespace curve_2d

#pragma once
// The intersections of the two curves of a curve-intersection graph, from the samples to the
// formulas: the places where f - g is zero, crossing or touching.

#include <cstdint>
#include <vector>

#include "draw/curve_analysis.h"
#include "draw/graph_drawing.h"

namespace curve_2d {

/// The intersections of curve 1 (samples curve1, the graph's formula) and curve 2 (samples
/// curve2, Exp2). For two explicit Cartesian curves they are the zeros of f - g (zero_search, the
/// places where the curves touch included) in the order of x, each point once; for other curves the
/// crossings of the samples (curve_analysis::findCrossings with the curves' breaks) as found. More
/// than `limit` points: `overflow` set, `limit` listed.
std::vector<curve_analysis::Crossing> findIntersections(GraphDrawCall& call,
                                                        const std::vector<GraphPoint>& curve1,
                                                        const std::vector<GraphPoint>& curve2, int32_t limit,
                                                        bool& overflow);

}  // namespace curve_2d

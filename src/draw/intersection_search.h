#pragma once
// The intersections of the two curves of a curve-intersection graph, from the samples to the
// formulas: the crossings of the sampled curves, placed where f - g changes sign, and the places
// where the curves touch without crossing.

#include <cstdint>
#include <vector>

#include "draw/curve_analysis.h"
#include "draw/graph_drawing.h"

namespace curve_2d {

/// The intersections of curve 1 (samples curve1, the graph's formula) and curve 2 (samples
/// curve2, Exp2) in the order of the segments of curve 1. The crossings of the samples
/// (curve_analysis::findCrossings with the curves' breaks) are listed as found; for two explicit
/// Cartesian curves each is placed where f - g changes sign in its segment, to the precision of
/// 32-bit floats, and a maximum or minimum of f - g that comes within rounding of 0 (the curves
/// touch) is an intersection too. More than `limit` points: `overflow` set, `limit` listed.
std::vector<curve_analysis::Crossing> findIntersections(GraphDrawCall& call,
                                                        const std::vector<GraphPoint>& curve1,
                                                        const std::vector<GraphPoint>& curve2, int32_t limit,
                                                        bool& overflow);

}  // namespace curve_2d

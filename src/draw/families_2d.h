#pragma once
// The 2D graph families that draw without a sampled 2D curve of their own: implicit curves and
// inequality regions (evaluated here), data tables, points and point animations, contour and
// vector-field plots, differential equations and limits (drawn from what sampling stored).

#include <cstdint>

#include "draw/graph_drawing.h"

namespace families_2d {

/// Implicit curve F(x, y) = 0 (or F(a, r) = 0 in polar form): a 91 x 91 grid of values over
/// MinU..MaxU x MinV..MaxV traced at level 0. Leaves StepU = StepV = 90 once the formula compiles.
void drawImplicit(GraphDrawCall& call);
/// Inequality region F < 0 over a lattice of nodes (20 or 3 per unit): the cell around every inside
/// node filled, then a point on each, so the region is solid at any scale; rewrites GraphBox (and,
/// in polar form, the shared PolarSectorBox) as it draws.
void drawInequality(GraphDrawCall& call);

/// Data table: polyline, smooth spline and markers through row 0 of VertTab3D (at most 201 points).
void drawTable(GraphDrawCall& call);
/// Point graph: one marker at Vert3D(0, 0).
void drawPoint(GraphDrawCall& call);
/// Point animation: the marker of the frame being drawn.
void drawPointAnimation(GraphDrawCall& call);

/// Contour plot: the level lines of the sampled surface grid.
void drawContourPlot(GraphDrawCall& call);
/// Vector field: an arrow at every inner node of the sampled surface grid.
void drawVectorField(GraphDrawCall& call);

/// Differential equation: slope field and solution curves as sampled.
void drawDifferentialEquation(GraphDrawCall& call);
/// Limit: the sampled curve, its samples and the vertical line at LimitX0.
void drawLimit(GraphDrawCall& call);

/// Puts every drawer above into its slot of `drawers`.
void install(FamilyDrawers& drawers);

/// Time of animation frame `frame` of a curve animation (GraphType 9): MinT + frame × (MaxT −
/// MinT) / StepT(); MinT when there are no steps. 0 for every other graph type.
float frameTime(const Graph& g, int32_t frame);

/// How an inequality walks one axis from `low` to `high` at `density` points per unit: the first
/// value and the step between values, with at least 1 and at most kMaxInequalityPoints values.
/// count is 0 when the range is empty, reversed or not finite.
struct InequalityAxis {
    float first = 0.0f;
    float step = 1.0f;
    int32_t count = 0;
    float at(int32_t i) const { return first + static_cast<float>(i) * step; }
};
inline constexpr int32_t kMaxInequalityPoints = 401;
InequalityAxis inequalityAxis(float low, float high, float density);

}  // namespace families_2d

#pragma once
// Sampling of the 3D families: space curves (GraphType 1), surfaces with the colour-map, contour and
// vector-field plots that share their grid (2, 13, 14, 15), strip and space-curve animations (10,
// 11), surface animations (12), and double and triple integral regions (46, 47).
//
// The sampling frame (Graph::GetPoints) prepares what these samplers read: the graph's arrays are
// dimensioned with fresh points, zero step counts are raised to 1, the formulas are compiled to
// postfix text (with the partial derivatives of ExpressZ when ShowSurPX / ShowSurPY are set) and the
// step widths du and dv are known. Points are stored in 3D axes (x, y, z hold the mathematical
// y, z, x) except the strip animation's, which are plane points. A formula value without meaning
// (UndefinedValue) that enters a coordinate conversion makes the coordinates it determines
// undefined, so that drawing leaves a gap there.

#include <string>
#include <vector>

#include "expr/expression.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "sampling/space_math.h"

/// What one sampling hands to the 3D family samplers.
struct SpaceSamplingInput {
    Graph& graph;
    Formula& compiler;
    CompiledFormula& postfixX;
    CompiledFormula& postfixY;
    CompiledFormula& postfixZ;
    CompiledFormula& postfixPX;    ///< derivative of ExpressZ by x (when ShowSurPX)
    CompiledFormula& postfixPY;    ///< derivative of ExpressZ by y (when ShowSurPY)
    float du, dv;                  ///< step widths of u and v
    RuntimeSettings& settings;     ///< view volume and AnimationFrameCount
};

namespace space_math {
/// Which argument of an explicit space curve's formula runs: the first (x or a) or the second
/// (y, r or b).
enum class Running { First, Second };

/// The form's variable tokens of a compiled formula, in order: "XX"/"YY" (Cartesian, CoordType 3),
/// "AA"/"RR" (cylindrical, 4), "AA"/"BB" (spherical, 5). An explicit curve is evaluated once per
/// token, so the last one decides where its points lie.
std::vector<Running> variableTokens(const std::string& postfix, int32_t coordType);

/// Evaluates the three formulas of a parametric 3D graph with the given variables and stores the
/// point in 3D axes by CoordType (Cartesian, cylindrical, spherical); false at the first evaluation
/// that failed, with the values known by then already stored.
bool parametricSpacePoint(const SpaceSamplingInput& in, const Vars& vars, GraphPoint& p);
}  // namespace space_math

/// True for the GraphTypes sampled here.
bool isSpaceFamily(int32_t graphType);

/// Samples the graph of the input by its GraphType (see isSpaceFamily); true when sampling ran to
/// its end, false at the first evaluation that failed or bound text that did not compile (the
/// compiler has then shown its syntax-error box). Implicit surfaces whose step counts exceed their
/// value grids have them lowered (reported once in a warning box) and never fail.
bool sampleSpaceFamily(const SpaceSamplingInput& in);

// The family samplers behind sampleSpaceFamily.
bool sampleSpaceCurve(const SpaceSamplingInput& in);           // 1
bool sampleSurface(const SpaceSamplingInput& in);              // 2, 13, 14, 15
bool sampleStripAnimation(const SpaceSamplingInput& in);       // 10
bool sampleSpaceCurveAnimation(const SpaceSamplingInput& in);  // 11
bool sampleSurfaceAnimation(const SpaceSamplingInput& in);     // 12
bool sampleIntegralRegion(const SpaceSamplingInput& in);       // 46, 47

#pragma once
// Helpers of the 3D family samplers: one formula evaluation with named variables and the
// coordinate conversions of 3D axes that keep the undefined-value marker. Running values, step
// widths and the view-volume test are the samplers' shared ones (sample_math.h).

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/expression.h"
#include "expr/globals.h"
#include "model/graph.h"
#include "model/point.h"
#include "model/runtime.h"
#include "sampling/sample_math.h"

namespace space_math {

using ::applyViewVolume;
using ::isUndefined;
using ::runningValue;
using ::stepWidth;

/// Formula variables of one evaluation; every variable not set is 0.
using Vars = FormulaVariables;

/// Evaluates a compiled formula in radians; false when the evaluation failed.
inline bool evaluate(CompiledFormula& formula, const Vars& v, float& result) {
    return formula.evaluate(v, result);
}

/// value * factor rounded to a 32-bit float, or UndefinedValue when the value is one of the
/// formula values that carry the marker.
inline float product(double value, double factor, bool undefined) {
    return undefined ? UndefinedValue : static_cast<float>(value * factor);
}

/// Stores the cylindrical point (angle a, radius r, height h) in 3D axes. `formulaA`/`formulaR` say
/// whether a and r are formula values (which may be undefined) rather than running values.
inline void storeCylindrical(GraphPoint& p, float a, float r, float h, bool formulaA, bool formulaR) {
    const bool undefined = (formulaA && isUndefined(a)) || (formulaR && isUndefined(r));
    p.x = product(r, std::sin(static_cast<double>(a)), undefined);
    p.y = h;
    p.z = product(r, std::cos(static_cast<double>(a)), undefined);
}

/// The x and z of a cylindrical point, stored before its height is known.
inline void storeCylindricalBase(GraphPoint& p, float a, float r, bool formulaA, bool formulaR) {
    const bool undefined = (formulaA && isUndefined(a)) || (formulaR && isUndefined(r));
    p.x = product(r, std::sin(static_cast<double>(a)), undefined);
    p.z = product(r, std::cos(static_cast<double>(a)), undefined);
}

/// Stores the spherical point (azimuth a, angle b from the vertical, radius rho) in 3D axes.
inline void storeSpherical(GraphPoint& p, float a, float b, float rho, bool formulaA, bool formulaB) {
    const bool badRadius = isUndefined(rho) || (formulaB && isUndefined(b));
    const bool badAll = badRadius || (formulaA && isUndefined(a));
    const double sb = std::sin(static_cast<double>(b));
    p.x = product(rho, sb * std::sin(static_cast<double>(a)), badAll);
    p.y = product(rho, std::cos(static_cast<double>(b)), badRadius);
    p.z = product(rho, sb * std::cos(static_cast<double>(a)), badAll);
}

/// Lowers the step counts of an implicit surface to what its value grids hold (nodes 0..most per
/// axis; StepW 0 becomes 1 silently, as the frame does for StepU and StepV), writing them back to
/// the graph, and adds one line per other change to notes. True when StepU or StepV changed.
bool limitImplicitCounts(Graph& graph, int32_t most, std::vector<std::string>& notes);

/// Shows the notes, if any, in one warning box.
void reportNotes(const std::vector<std::string>& notes);

}  // namespace space_math

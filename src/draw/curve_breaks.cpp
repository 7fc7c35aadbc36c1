// Where a sampled 2D curve breaks off (a pole, a jump): the segments across such a place are not
// drawn, and no root, extremum, inflection or intersection is looked for in them.
#include <cmath>
#include <vector>

#include "draw/curve_analysis.h"
#include "draw/curve_formulas.h"
#include "draw/draw_support.h"
#include "draw/graph_drawing.h"
#include "expr/text_cleanup.h"

using namespace draw_support;

namespace curve_2d {
namespace {

std::vector<bool> breaksOf(const Graph& g, const PointGrid2& grid, const std::string& y,
                           const std::string& z) {
    const int32_t segments = rowSegments(grid, g.StepV);
    if (segments <= 0) return {};
    CurveFormulas formulas(g, y, z);
    if (!formulas.compiled()) return {};
    std::vector<GraphPoint> samples;
    for (int32_t i = 0; i <= segments; ++i) samples.push_back(grid.point(0, i));
    return curve_analysis::findBreaks(samples, SampleGrid::ofCurve(g), [&](float t) { return formulas.at(t); });
}

}  // namespace

void findCurveBreaks(GraphDrawCall& call) {
    const Graph& g = call.g;
    call.curveBreaks.clear();
    call.secondCurveBreaks.clear();
    // A curve animation's frames and a series' partial sums are not one formula of the running
    // variable: they are drawn as sampled.
    if (g.GraphType != 0 && g.GraphType != 20 && g.GraphType != 23) return;
    if (g.FunForm != 2 && g.FunForm != 3) return;
    call.curveBreaks = breaksOf(g, g.Vert3D, call.exprY, call.exprZ);
    if (g.GraphType == 20 && g.FunForm == 2 && g.CoordType == 1)
        call.secondCurveBreaks =
            breaksOf(g, g.SecondCurvePoints, "", formula_text::InsertMultiplySigns(g.Exp2));
}

}  // namespace curve_2d

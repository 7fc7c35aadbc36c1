#include "draw/intersection_search.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "draw/curve_formulas.h"
#include "draw/draw_support.h"
#include "draw/zero_search.h"
#include "expr/text_cleanup.h"

using namespace draw_support;

namespace curve_2d {
namespace {

// The two formulas of an explicit Cartesian intersection graph as functions of x.
class CurvePair {
public:
    explicit CurvePair(GraphDrawCall& call)
        : first_(call.g, "", call.exprZ),
          second_(call.g, "", formula_text::InsertMultiplySigns(call.g.Exp2)) {}

    bool compiled() const { return first_.compiled() && second_.compiled(); }

    float first(float x) { return first_.at(x).y; }

    // f - g at x; UndefinedValue where either has no value.
    float difference(float x) {
        const float f = first(x), g = second_.at(x).y;
        if (undefined(f) || undefined(g)) return UndefinedValue;
        return static_cast<float>(static_cast<double>(f) - static_cast<double>(g));
    }

    // f - g at x in double, with the rounding of the float difference.
    std::optional<precise_formula::Estimate> preciseDifference(double x, double inputError) {
        const auto f = first_.preciseOrdinate(x, inputError);
        const auto g = second_.preciseOrdinate(x, inputError);
        if (!f || !g) return std::nullopt;
        const double d = f->value - g->value;
        return precise_formula::Estimate{d, f->bound + g->bound + 0x1p-23 * std::fabs(d)};
    }

private:
    CurveFormulas first_, second_;
};

bool marked(const std::vector<bool>& flags, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < flags.size() && flags[i];
}

}  // namespace

std::vector<curve_analysis::Crossing> findIntersections(GraphDrawCall& call,
                                                        const std::vector<GraphPoint>& curve1,
                                                        const std::vector<GraphPoint>& curve2, int32_t limit,
                                                        bool& overflow) {
    overflow = false;
    const Graph& g = call.g;
    const bool explicitPair = g.FunForm == 2 && g.CoordType == 1 && g.StepV > 0;
    std::optional<CurvePair> curves;
    if (explicitPair) curves.emplace(call);
    if (!curves || !curves->compiled())
        return curve_analysis::findCrossings(curve1, curve2, limit, overflow, call.curveBreaks,
                                             call.secondCurveBreaks);

    std::vector<curve_analysis::Crossing> found;
    const int32_t last = static_cast<int32_t>(std::min(curve1.size(), curve2.size())) - 1;
    if (last < 1) return found;
    const auto drawn = [&](int32_t i) {
        return !undefined(curve1[i].y) && !undefined(curve1[i + 1].y) && !undefined(curve2[i].y) &&
               !undefined(curve2[i + 1].y) && !marked(call.curveBreaks, i) &&
               !marked(call.secondCurveBreaks, i);
    };
    const zero_search::Target difference{
        [&](float x) { return curves->difference(x); },
        [&](double x, double error) { return curves->preciseDifference(x, error); }};
    // Curves that coincide over a stretch meet at every point of it: more intersections than any
    // limit. They coincide over two neighbouring drawn segments when they agree within rounding at
    // the segments' samples and midpoints (three crossings on three samples agree at the samples only).
    const SampleGrid grid = SampleGrid::ofCurve(g);
    const auto agree = [&](double t) {
        return zero_search::zeroWithinRounding(difference, static_cast<float>(t));
    };
    int32_t coinciding = 0;
    for (int32_t i = 0; i < last; ++i) {
        const bool same = drawn(i) && agree(grid.at(i)) && agree(grid.at(i + 1)) &&
                          agree((static_cast<double>(grid.at(i)) + grid.at(i + 1)) / 2);
        coinciding = same ? coinciding + 1 : 0;
        if (coinciding >= 2) {
            overflow = true;
            return found;
        }
    }
    const float snap = zero_search::zeroSnap(g.MinV, g.MaxV);
    for (const zero_search::Zero& z :
         zero_search::findZeros(difference, grid, last, drawn, {.touches = true, .shrinking = true})) {
        float x = z.parameter;
        if (std::fabs(x) <= snap && !undefined(curves->first(0.0f))) x = 0.0f;
        const float y = curves->first(x);
        if (undefined(y)) continue;
        if (static_cast<int32_t>(found.size()) >= limit) {
            overflow = true;
            return found;
        }
        found.push_back({x, y, z.segment});
    }
    return found;
}

}  // namespace curve_2d

#include "draw/intersection_search.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "draw/curve_formulas.h"
#include "draw/draw_support.h"
#include "expr/text_cleanup.h"

using namespace draw_support;

namespace curve_2d {
namespace {

// The two formulas of an explicit Cartesian intersection graph as functions of x.
class CurvePair {
public:
    explicit CurvePair(GraphDrawCall& call)
        : g_(call.g),
          first_(call.g, "", call.exprZ),
          second_(call.g, "", formula_text::InsertMultiplySigns(call.g.Exp2)) {}

    bool compiled() const { return first_.compiled() && second_.compiled(); }

    float first(float x) { return first_.at(x).y; }
    float second(float x) { return second_.at(x).y; }

    // f - g at x; UndefinedValue where either has no value.
    float difference(float x) {
        const float f = first(x), g = second(x);
        if (undefined(f) || undefined(g)) return UndefinedValue;
        return static_cast<float>(static_cast<double>(f) - static_cast<double>(g));
    }

    bool hasSlopes() { return first_.hasOrdinateSlope() && second_.hasOrdinateSlope(); }

    // f' - g' at x.
    float slopeDifference(float x) {
        const float f = first_.ordinateSlope(x), g = second_.ordinateSlope(x);
        if (undefined(f) || undefined(g)) return UndefinedValue;
        return static_cast<float>(static_cast<double>(f) - static_cast<double>(g));
    }

    // The running value of sample k, as the sampler places it.
    float parameter(int32_t k) const {
        const float step = static_cast<float>(static_cast<double>(g_.MaxV - g_.MinV) / g_.StepV);
        return static_cast<float>(static_cast<double>(g_.MinV) + static_cast<double>(k) * step);
    }

private:
    const Graph& g_;
    CurveFormulas first_, second_;
};

bool marked(const std::vector<bool>& flags, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < flags.size() && flags[i];
}

// Places a crossing found in segment i of the samples where f - g changes sign in that segment.
void refine(CurvePair& curves, curve_analysis::Crossing& c) {
    const std::optional<float> x =
        curve_analysis::signChangeOf([&](float t) { return curves.difference(t); },
                                     curves.parameter(c.segment), curves.parameter(c.segment + 1));
    if (!x) return;
    const float y = curves.first(*x);
    if (undefined(y)) return;
    c.x = *x;
    c.y = y;
}

// The places where the curves touch: f' - g' changes sign between two samples and f - g comes
// within rounding of 0 there. Both curves must be drawn over the whole bracket.
std::vector<curve_analysis::Crossing> touches(GraphDrawCall& call, CurvePair& curves,
                                              const std::vector<GraphPoint>& curve1,
                                              const std::vector<GraphPoint>& curve2) {
    std::vector<curve_analysis::Crossing> found;
    if (!curves.hasSlopes()) return found;
    const int32_t last = static_cast<int32_t>(std::min(curve1.size(), curve2.size())) - 1;
    std::vector<float> slopes;
    for (int32_t k = 0; k <= last; ++k) slopes.push_back(curves.slopeDifference(curves.parameter(k)));
    for (const curve_analysis::SignBracket& b : curve_analysis::signChanges(slopes, false)) {
        bool whole = true;
        for (int32_t k = b.first; k <= b.last && whole; ++k) {
            whole = !undefined(curve1[k].y) && !undefined(curve2[k].y);
            if (k < b.last)
                whole = whole && !marked(call.curveBreaks, k) && !marked(call.secondCurveBreaks, k);
        }
        if (!whole) continue;
        const float from = curves.parameter(b.first), to = curves.parameter(b.last);
        const std::optional<float> x =
            curve_analysis::signChangeOf([&](float t) { return curves.slopeDifference(t); }, from, to);
        if (!x) continue;
        const float d = curves.difference(*x), y = curves.first(*x);
        if (undefined(d) || undefined(y)) continue;
        // Rounding scales with the values subtracted, not with their difference.
        const float size = std::max({std::fabs(y), std::fabs(curves.second(*x)),
                                     std::fabs(curves.first(from)), std::fabs(curves.first(to)),
                                     std::fabs(curves.second(from)), std::fabs(curves.second(to))});
        if (!curve_analysis::zeroWithinRounding(d, size)) continue;
        int32_t segment = b.first;
        while (segment + 1 < b.last && curves.parameter(segment + 1) < *x) ++segment;
        found.push_back({*x, y, segment});
    }
    return found;
}

}  // namespace

std::vector<curve_analysis::Crossing> findIntersections(GraphDrawCall& call,
                                                        const std::vector<GraphPoint>& curve1,
                                                        const std::vector<GraphPoint>& curve2, int32_t limit,
                                                        bool& overflow) {
    std::vector<curve_analysis::Crossing> found = curve_analysis::findCrossings(
        curve1, curve2, limit, overflow, call.curveBreaks, call.secondCurveBreaks);
    const Graph& g = call.g;
    if (overflow || g.FunForm != 2 || g.CoordType != 1 || g.StepV <= 0 || g.MaxV <= g.MinV) return found;
    CurvePair curves(call);
    if (!curves.compiled()) return found;
    for (curve_analysis::Crossing& c : found) refine(curves, c);

    const float spacing = curves.parameter(1) - curves.parameter(0);
    for (const curve_analysis::Crossing& t : touches(call, curves, curve1, curve2)) {
        // A touch on a sample is a crossing of the segments there too, listed already.
        if (std::any_of(found.begin(), found.end(), [&](const curve_analysis::Crossing& c) {
                return curve_analysis::samePoint(c.x, c.y, t.x, t.y, spacing);
            }))
            continue;
        const auto at = std::find_if(found.begin(), found.end(), [&](const curve_analysis::Crossing& c) {
            return c.segment > t.segment || (c.segment == t.segment && c.x > t.x);
        });
        found.insert(at, t);
    }
    if (static_cast<int32_t>(found.size()) > limit) {
        overflow = true;
        found.resize(static_cast<size_t>(limit));
    }
    return found;
}

}  // namespace curve_2d

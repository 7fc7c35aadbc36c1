// The 2D explicit and parametric branch: the curve as line segments, the inverse curve, roots,
// step and stem plots, and the fixed order in which the overlays run around them.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "draw/curve_analysis.h"
#include "draw/curve_formulas.h"
#include "draw/draw_support.h"
#include "draw/graph_drawing.h"
#include "draw/result_text.h"
#include "draw/segment_batch.h"
#include "sampling/plane_geometry.h"

using namespace draw_support;

namespace curve_2d {
namespace {

// The samples of the curve drawn in this call: a frame of a curve animation, else row 0 of Vert3D.
struct CurveSamples {
    GraphDrawCall& call;
    int32_t segments = 0;

    explicit CurveSamples(GraphDrawCall& c) : call(c) {
        const Graph& g = c.g;
        if (g.GraphType == 9) {
            const PointGrid2& frames = g.Anim2D;
            if (frames.dimensioned() && c.frame >= 0 && c.frame <= frames.upperBound(1)) {
                const int32_t upper = frames.upperBound(0);
                segments = std::max(0, std::min(g.StepV, upper));
            }
        } else {
            segments = rowSegments(g.Vert3D, g.StepV);
        }
    }
    const GraphPoint& at(int32_t i) const {
        return call.g.GraphType == 9 ? call.g.Anim2D.point(i, call.frame) : call.g.Vert3D.point(0, i);
    }
};

void drawMainSegment(LineBatch& lines, const Graph& g, const GraphPoint& p, const GraphPoint& q) {
    if (g.GraphType == 38)
        lines.style(SplitColor(g.SeriesColor), static_cast<float>(g.SeriesWidth));
    else
        lines.style(SplitColor(g.LineColor), static_cast<float>(g.LineWidth));
    if (anyUndefined(p, q)) return;
    lines.begin();
    sceneVertex(p);
    sceneVertex(q);
}

void drawInverseSegment(LineBatch& lines, const Graph& g, const GraphPoint& p, const GraphPoint& q) {
    lines.style(SplitColor(g.InvColor), static_cast<float>(g.InvWidth));
    if (anyUndefined(p, q)) return;
    lines.begin();
    sceneVertex(p.y, p.x, p.z);
    sceneVertex(q.y, q.x, q.z);
}

// The roots go back from the samples to the formula. A crossing of the axis found between two
// samples is placed where the curve's ordinate changes sign between them, to the precision of
// 32-bit floats. A maximum or minimum of the ordinate (of a Cartesian curve) that comes within
// rounding of 0 is a root too, where the curve touches the axis without crossing it: the samples
// on both sides then have the same sign and no segment crosses.
class RootSearch {
public:
    explicit RootSearch(GraphDrawCall& call) : call_(call), g_(call.g) {
        // As the break search: a curve animation's frames and a series' partial sums are drawn
        // as sampled, with their roots where the segments cross.
        if (g_.GraphType != 0 && g_.GraphType != 20 && g_.GraphType != 23) return;
        if ((g_.FunForm != 2 && g_.FunForm != 3) || g_.StepV <= 0) return;
        formulas_.emplace(g_, call.exprY, call.exprZ);
        if (!formulas_->compiled()) {
            formulas_.reset();
            return;
        }
        step_ = static_cast<float>(static_cast<double>(g_.MaxV - g_.MinV) / static_cast<double>(g_.StepV));
        findTouches();
    }

    struct Root {
        float parameter, x, y;
    };

    // The roots in segment i (samples i and i + 1): the crossing of the segment (x, y), if any,
    // at its refined place, and the places where the curve touches the axis, in the order of the
    // running variable.
    std::vector<Root> rootsIn(int32_t i, bool crossed, float x, float y) {
        std::vector<Root> roots;
        if (crossed) roots.push_back(refinedCrossing(i, x, y));
        for (const Touch& t : touches_)
            if (t.segment == i) roots.push_back(t.root);
        std::stable_sort(roots.begin(), roots.end(), [&](const Root& a, const Root& b) {
            return step_ >= 0 ? a.parameter < b.parameter : a.parameter > b.parameter;
        });
        return roots;
    }

private:
    float parameter(int32_t k) const {
        return static_cast<float>(static_cast<double>(g_.MinV) + static_cast<double>(k) * step_);
    }

    Root refinedCrossing(int32_t i, float x, float y) {
        Root r{parameter(i), x, y};
        if (!formulas_) return r;
        const std::optional<float> t = curve_analysis::signChangeOf(
            [&](float u) { return formulas_->at(u).y; }, parameter(i), parameter(i + 1));
        if (!t) return r;
        const curve_analysis::PlanePoint p = formulas_->at(*t);
        if (undefined(p.x)) return r;
        r.parameter = *t;
        r.x = p.x;  // the ordinate stays that of the crossing: 0 up to rounding
        return r;
    }

    void findTouches() {
        if (!formulas_->hasOrdinateSlope()) return;
        const int32_t last = rowSegments(g_.Vert3D, g_.StepV);
        std::vector<float> slopes;
        for (int32_t k = 0; k <= last; ++k) slopes.push_back(formulas_->ordinateSlope(parameter(k)));
        for (const curve_analysis::SignBracket& b : curve_analysis::signChanges(slopes, false)) {
            if (!drawnWhole(b)) continue;
            const float from = parameter(b.first), to = parameter(b.last);
            const std::optional<float> t =
                curve_analysis::signChangeOf([&](float u) { return formulas_->ordinateSlope(u); }, from, to);
            if (!t) continue;
            const curve_analysis::PlanePoint p = formulas_->at(*t);
            if (undefined(p.x) || undefined(p.y)) continue;
            const float size = std::max(std::fabs(formulas_->at(from).y), std::fabs(formulas_->at(to).y));
            if (!curve_analysis::zeroWithinRounding(p.y, size)) continue;
            touches_.push_back({segmentHolding(b, *t), {*t, p.x, 0.0f}});
        }
    }

    // Whether the curve is drawn over the whole bracket: every sample there has a value and no
    // segment breaks off.
    bool drawnWhole(const curve_analysis::SignBracket& b) const {
        for (int32_t k = b.first; k <= b.last; ++k) {
            const GraphPoint& p = g_.Vert3D.point(0, k);
            if (undefined(p.x) || undefined(p.y)) return false;
            if (k < b.last && call_.breaksAt(k)) return false;
        }
        return true;
    }

    // The segment of the bracket that holds the running value t: the last whose first sample
    // lies before it.
    int32_t segmentHolding(const curve_analysis::SignBracket& b, float t) const {
        int32_t k = b.first;
        while (k + 1 < b.last && (step_ >= 0 ? parameter(k + 1) < t : parameter(k + 1) > t)) ++k;
        return k;
    }

    struct Touch {
        int32_t segment;
        Root root;
    };

    GraphDrawCall& call_;
    const Graph& g_;
    std::optional<CurveFormulas> formulas_;
    float step_ = 0.0f;
    std::vector<Touch> touches_;
};

// The root listed last, to list a root on a sample once although both its segments find it.
struct LastRoot {
    int32_t segment = -2;
    float x = 0, y = 0;
};

void markRoot(GraphDrawCall& call, LineBatch& lines, RootSearch& search, const GraphPoint& p,
              const GraphPoint& q, int32_t i, LastRoot& last) {
    if (undefined(p.x) || undefined(p.y) || undefined(q.x) || undefined(q.y)) return;
    const Graph& g = call.g;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    const bool crossed = plane_geometry::IntersectSegments(p.x, p.y, q.x, q.y, g.BoxMinX, 0.0f, g.BoxMaxX,
                                                           0.0f, x, y, x2, y2) != 0 &&
                         !undefined(x) && !undefined(y);
    for (const RootSearch::Root& r : search.rootsIn(i, crossed, x, y)) {
        const bool repeated =
            last.segment >= i - 1 && curve_analysis::samePoint(last.x, last.y, r.x, r.y, q.x - p.x);
        last = {i, r.x, r.y};
        if (repeated) continue;
        const AxisTriple& s = runtime().SceneScale;
        GraphPoint& m = call.marker;
        m.x = r.x / s.x;
        m.y = r.y / s.y;
        m.z = 0.0f;
        m.Color = g.RootColor;
        m.Size = static_cast<float>(g.RootSize);
        m.Symbol = g.RootSymbol;
        lines.settle();
        m.Draw();
        ResultBox().append({"    根: x=", N(m.x * s.x), ",y=", N(m.y * s.y), runtime().LineBreak});
    }
}

void drawStepSegment(LineBatch& lines, const Graph& g, const GraphPoint& p, const GraphPoint& q) {
    lines.style(SplitColor(g.StepColor), static_cast<float>(g.StepWidth));
    if (undefined(p.x) || undefined(q.x) || undefined(p.y) || undefined(q.y)) return;
    lines.begin();
    // The riser, then the tread.
    planeVertex(p.x, p.y);
    planeVertex(p.x, q.y);
    planeVertex(p.x, q.y);
    planeVertex(q.x, q.y);
}

void drawStems(GraphDrawCall& call) {
    const Graph& g = call.g;
    const ColorFractions body = SplitColor(g.StemBodyColor);
    if (!g.Vert3D.dimensioned() || g.Vert3D.upperBound(0) < 0) return;
    const int32_t last = std::min(g.StepV, g.Vert3D.upperBound(1));
    const AxisTriple& s = runtime().SceneScale;
    for (int32_t i = 0; i <= last; ++i) {
        const GraphPoint& p = g.Vert3D.point(0, i);
        setColor(body);
        gl::LineWidth(static_cast<float>(g.StemBodyWidth));
        if (undefined(p.x) || undefined(p.y)) continue;
        planeLine(p.x, p.y, p.x, 0.0f);
        GraphPoint& m = call.marker;
        m.x = p.x / s.x;
        m.y = p.y / s.y;
        m.Color = g.StemHeadColor;
        m.Symbol = g.StemHeadSymbol;
        m.Size = static_cast<float>(g.StemHeadSize);
        m.Draw();
    }
}

void drawBranch(GraphDrawCall& call) {
    Graph& g = call.g;
    gl::LineWidth(static_cast<float>(g.LineWidth));
    findCurveBreaks(call);
    if (g.ShowInt && !drawIntegral(call)) return;
    if (g.GraphType == 20 && !drawIntersections(call)) return;

    const CurveSamples curve(call);
    std::optional<RootSearch> roots;
    if (g.ShowRoot) roots.emplace(call);
    LastRoot lastRoot;
    LineBatch lines;
    for (int32_t i = 0; i < curve.segments; ++i) {
        const GraphPoint& p = curve.at(i);
        const GraphPoint& q = curve.at(i + 1);
        // A segment across which the curve breaks off is a gap, like one with an undefined end.
        const bool broken = call.breaksAt(i);
        if (g.Show2DCurve) {
            if (!broken) drawMainSegment(lines, g, p, q);
            if (g.GraphType == 20) drawSecondCurveSegment(call, lines, i);
        }
        if (g.ShowInverse && !broken) drawInverseSegment(lines, g, p, q);
        if (g.ShowRoot && !broken) markRoot(call, lines, *roots, p, q, i, lastRoot);
        if (g.GraphType == 23 && g.ShowStep) drawStepSegment(lines, g, p, q);
    }
    lines.settle();
    if (g.GraphType == 20 && g.Show2DCurve && curve.segments > 0) drawIntersectionMarkers(call);
    if (g.ShowRoot) ResultBox().append({runtime().LineBreak});
    if (g.GraphType == 23 && g.ShowStem) drawStems(call);
    if (g.ShowJO) drawParity(call);
    if (g.ShowDev || g.ShowQie || g.ShowNml || g.ShowMax || g.ShowLen || g.ShowMin || g.ShowCurv ||
        g.ShowGuai)
        drawDerivativeOverlays(call);
}

}  // namespace

void drawCurve(GraphDrawCall& call) {
    // Whatever way the branch ends (an overlay's failure, an error raised while drawing), the
    // line state is restored before the entry pops its matrix.
    const LineState lines;
    drawBranch(call);
}

void drawParity(GraphDrawCall& call) {
    const Graph& g = call.g;
    // Only a 2D curve has mirror samples; the other types of the branch (and animation frames)
    // hold none, so nothing is drawn for them.
    if (g.GraphType != 0) return;
    const ColorFractions color = SplitColor(g.JOColor);
    const int32_t segments = rowSegments(g.MirrorCurvePoints, g.StepV);
    LineBatch lines;
    for (int32_t i = 0; i < segments; ++i) {
        const GraphPoint& p = g.MirrorCurvePoints.point(0, i);
        const GraphPoint& q = g.MirrorCurvePoints.point(0, i + 1);
        lines.style(color, static_cast<float>(g.JOWidth));
        if (anyUndefined(p, q)) continue;
        lines.begin();
        sceneVertex(p);
        sceneVertex(q);
    }
}

}  // namespace curve_2d

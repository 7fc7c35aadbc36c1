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
#include "draw/zero_search.h"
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

// The roots go back from the samples to the formula (zero_search): the zeros of the curve's
// ordinate over the segments it is drawn in, in the order of the running variable. A point that a
// closed or self-crossing curve passes more than once is listed where it was first found; the pole
// of a polar curve is the origin.
class RootSearch {
public:
    explicit RootSearch(GraphDrawCall& call) : g_(call.g) {
        // As the break search: a curve animation's frames and a series' partial sums are drawn
        // as sampled, with their roots where the segments cross.
        if (g_.GraphType != 0 && g_.GraphType != 20 && g_.GraphType != 23) return;
        if ((g_.FunForm != 2 && g_.FunForm != 3) || g_.StepV <= 0) return;
        CurveFormulas formulas(g_, call.exprY, call.exprZ);
        if (!formulas.compiled()) return;
        active_ = true;
        const int32_t last = rowSegments(g_.Vert3D, g_.StepV);
        const zero_search::Target ordinate{
            [&](float t) { return formulas.at(t).y; },
            [&](double t, double error) { return formulas.preciseOrdinate(t, error); }};
        const auto drawn = [&](int32_t i) {
            const GraphPoint& p = g_.Vert3D.point(0, i);
            const GraphPoint& q = g_.Vert3D.point(0, i + 1);
            return !undefined(p.x) && !undefined(p.y) && !undefined(q.x) && !undefined(q.y) &&
                   !call.breaksAt(i);
        };
        const bool explicitCartesian = g_.FunForm == 2 && g_.CoordType == 1;
        const float snap = zero_search::zeroSnap(g_.MinV, g_.MaxV);
        for (const zero_search::Zero& z : zero_search::findZeros(
                 ordinate, SampleGrid::ofCurve(g_), last, drawn, {.touches = true, .shrinking = true})) {
            Root r{z.segment, z.parameter, 0.0f, 0.0f};
            if (explicitCartesian) {
                r.x = std::fabs(z.parameter) <= snap ? 0.0f : z.parameter;
            } else {
                r.x = formulas.at(z.parameter).x;
                if (undefined(r.x)) continue;
                const auto x = formulas.preciseAbscissa(z.parameter, precise_formula::halfUlp(z.parameter));
                r.bound = x ? x->bound : 0.0f;
                if (formulas.atPole(z.parameter) || (x && std::fabs(x->value) <= x->bound)) r.x = 0.0f;
                // A point the curve passed before is listed there.
                if (std::any_of(roots_.begin(), roots_.end(), [&](const Root& o) {
                        return o.x == r.x || std::fabs(static_cast<double>(o.x) - r.x) <= o.bound + r.bound;
                    }))
                    continue;
            }
            roots_.push_back(r);
        }
    }

    bool active() const { return active_; }

    struct Root {
        int32_t segment;
        float parameter, x;
        float bound;  // the rounding of x
    };

    // The roots in segment i (samples i and i + 1), in the order of the running variable.
    std::vector<Root> rootsIn(int32_t i) const {
        std::vector<Root> in;
        for (const Root& r : roots_)
            if (r.segment == i) in.push_back(r);
        return in;
    }

private:
    const Graph& g_;
    bool active_ = false;
    std::vector<Root> roots_;
};

void drawRoot(GraphDrawCall& call, LineBatch& lines, float x, float y) {
    const Graph& g = call.g;
    lines.settle();
    call.drawMarkerAt(x, y, g.RootSize, g.RootColor, g.RootSymbol);
}

// The root listed last by the sampled search, to list a root on a sample once although both its
// segments find it.
struct LastRoot {
    int32_t segment = -2;
    float x = 0, y = 0;
};

void markRoot(GraphDrawCall& call, LineBatch& lines, const RootSearch& search, const GraphPoint& p,
              const GraphPoint& q, int32_t i, LastRoot& last) {
    if (search.active()) {
        for (const RootSearch::Root& r : search.rootsIn(i)) {
            drawRoot(call, lines, r.x, 0.0f);
            ResultBox().append({"    根: x=", N(r.x), ",y=", N(0.0f), runtime().LineBreak});
        }
        return;
    }
    // A curve animation's frame or a series: the crossings of the sampled segments.
    if (undefined(p.x) || undefined(p.y) || undefined(q.x) || undefined(q.y)) return;
    const Graph& g = call.g;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    const bool crossed = plane_geometry::IntersectSegments(p.x, p.y, q.x, q.y, g.BoxMinX, 0.0f, g.BoxMaxX,
                                                           0.0f, x, y, x2, y2) != 0 &&
                         !undefined(x) && !undefined(y);
    if (!crossed) return;
    const bool repeated = last.segment >= i - 1 && curve_analysis::samePoint(last.x, last.y, x, y, q.x - p.x);
    last = {i, x, y};
    if (repeated) return;
    const AxisTriple& s = runtime().SceneScale;
    drawRoot(call, lines, x, y);
    const GraphPoint& m = call.marker;
    ResultBox().append({"    根: x=", N(m.x * s.x), ",y=", N(m.y * s.y), runtime().LineBreak});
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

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
#include "sampling/sample_math.h"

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
// ordinate over its range, in the order of the running variable. A point that a closed or
// self-crossing curve passes more than once is listed where it was first found; the pole of a
// polar curve is the origin. A curve animation's frame is searched at its frame parameter, a series
// on the sum of its terms.
class RootSearch {
public:
    explicit RootSearch(GraphDrawCall& call) : g_(call.g) {
        if (g_.GraphType != 0 && g_.GraphType != 9 && g_.GraphType != 20 && g_.GraphType != 23 &&
            g_.GraphType != 38)
            return;
        if ((g_.FunForm != 2 && g_.FunForm != 3) || g_.StepV <= 0) return;
        CurveFormulas formulas(g_, call.exprY, call.exprZ);
        if (!formulas.compiled()) return;
        if (g_.GraphType == 9) {
            if (!g_.Anim2D.dimensioned()) return;
            formulas.setFrameParameter(frameParameter(g_, call.frame, g_.Anim2D.upperBound(1)));
        }
        const SampleGrid grid = SampleGrid::ofCurve(g_);
        const zero_search::Function abscissa = [&](double t, double error) {
            return formulas.preciseAbscissa(t, error);
        };
        const bool explicitCartesian = g_.FunForm == 2 && g_.CoordType == 1;
        zero_search::PlacesListed listed;
        // f' and f'' split the segments; f''' with them tells how fast the curve turns, f'''' with
        // those how fast its slope turns (see zero_search::Target::wave and slopeWave).
        const zero_search::Chain chain = formulas.ordinateChain(3);
        const zero_search::Function beyond = formulas.nextOrdinateDerivative();
        // Where double cannot decide a root's printed digits, the ordinate in 50 digits does.
        const zero_search::ExactAt exact = [&](const precise_formula::Fifty& t) { return formulas.exactOrdinate(t); };
        // A place where double cannot tell the ordinate from 0 is no root where its formula is 0
        // nowhere there; one where the doubles beside it cannot place it is, where it lies on a double.
        const zero_search::RootChecks checks{
            [&](double lo, double hi) { return formulas.ordinateZeroFree(lo, hi); },
            [&](double t) { return formulas.exactOrdinate(t); },
            [&](const precise_formula::Fifty& t) { return formulas.unboundedOrdinate(t); },
            [&](double lo, double hi) { return formulas.ordinateUnbounded(lo, hi); },
            [&](double lo, double hi, bool ofFunctions) {
                return formulas.ordinatePoleBetween(lo, hi, ofFunctions);
            }};
        const zero_search::ExactAt unboundedAbscissa = [&](const precise_formula::Fifty& t) {
            return formulas.unboundedAbscissa(t);
        };
        for (const zero_search::Point& z : zero_search::findPoints(
                 chain, grid, g_.StepV, {.roots = true, .printsPlace = explicitCartesian},
                 formulas.ordinateSampled(), beyond, checks, {}, {}, {}, formulas.ordinateSizes())) {
            Root r{z.segment, 0.0};
            if (explicitCartesian) {
                const auto [lo, hi] = zero_search::bracketAround(grid, z.segment, g_.StepV);
                // A root where the curve touches the axis has no sign change to bisect: where |f| is least.
                const zero_search::Decided d = zero_search::decidedZero(chain[0], exact, z.at, z.error, lo, hi);
                r.x = zero_search::printedPosition(d.at, d.error);
            } else {
                const bool pole = formulas.atPole(z.at, z.error);
                std::optional<double> x =
                    pole ? std::optional<double>(0.0)
                         : zero_search::printedValue(abscissa, z.at, printedError(abscissa, z));
                // Off the pole a polar curve meets the axis at x = r or -r, never 0: an x that prints
                // 0 there lies below what double holds (r=exp(-a) beyond a=745, where the radius is
                // kept from underflow only for its sign).
                if (x && g_.CoordType == 2 && !pole && *x == 0.0) continue;
                // A root in a hole of the curve (r=sin(a)/a at 0, where the evaluator has no value)
                // lies at the point the curve comes to there from both sides.
                if (!x) x = zero_search::limitAt(unboundedAbscissa, z.at);
                if (!x) continue;
                r.x = *x;
            }
            if (listed.first(r.x, 0.0)) roots_.push_back(r);
        }
        // By segment, each segment's in the running order, so that a segment finds its own without
        // reading all (a vast range may hold a hundred thousand).
        std::stable_sort(roots_.begin(), roots_.end(),
                         [](const Root& a, const Root& b) { return a.segment < b.segment; });
    }

    struct Root {
        int32_t segment;
        double x;  ///< as placed in double; drawn as a float
    };

    // The roots in segment i (samples i and i + 1), in the order of the running variable.
    std::vector<Root> rootsIn(int32_t i) const {
        const auto bySegment = [](const Root& r, int32_t segment) { return r.segment < segment; };
        const auto from = std::lower_bound(roots_.begin(), roots_.end(), i, bySegment);
        auto to = from;
        while (to != roots_.end() && to->segment == i) ++to;
        return std::vector<Root>(from, to);
    }

private:
    // The uncertainty a root's abscissa prints with: that of its place. A root of a polar curve that
    // an end of the range stands for lies at its zero, placed to a double, and its distance from the
    // end is no uncertainty of where the curve meets the axis: over a float step that spans many
    // turns it would blur the point into the pole (r=660 over 6660..6666666660 printed (0, 0)). Where
    // one double at the zero decides the abscissa's digits, the root prints from its zero.
    double printedError(const zero_search::Function& abscissa, const zero_search::Point& z) const {
        if (!z.end || g_.CoordType != 2) return z.error;
        const double own = zero_search::placement(z.at);
        const std::optional<precise_formula::Estimate> x = abscissa(z.at, own);
        return x && zero_search::decidesDigits(*x) ? own : z.error;
    }

    const Graph& g_;
    std::vector<Root> roots_;
};

void drawRoot(GraphDrawCall& call, LineBatch& lines, float x, float y) {
    const Graph& g = call.g;
    lines.settle();
    call.drawMarkerAt(x, y, g.RootSize, g.RootColor, g.RootSymbol);
}

void markRoots(GraphDrawCall& call, LineBatch& lines, const RootSearch& search, int32_t i) {
    for (const RootSearch::Root& r : search.rootsIn(i)) {
        drawRoot(call, lines, static_cast<float>(r.x), 0.0f);
        ResultBox().append({"    根: x=", ND(r.x), ",y=", N(0.0f), runtime().LineBreak});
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
        // A root is listed in its segment, drawn or not.
        if (g.ShowRoot) markRoots(call, lines, *roots, i);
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

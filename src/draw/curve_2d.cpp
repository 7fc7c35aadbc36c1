// The 2D explicit and parametric branch: the curve as line segments, the inverse curve, roots,
// step and stem plots, and the fixed order in which the overlays run around them.
#include <GL/gl.h>

#include <algorithm>

#include "draw/curve_analysis.h"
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

// The root found last, to list a root on a sample once although both its segments find it.
struct LastRoot {
    int32_t segment = -2;
    float x = 0, y = 0;
};

void markRoot(GraphDrawCall& call, LineBatch& lines, const GraphPoint& p, const GraphPoint& q, int32_t i,
              LastRoot& last) {
    if (undefined(p.x) || undefined(p.y) || undefined(q.x) || undefined(q.y)) return;
    const Graph& g = call.g;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    if (plane_geometry::IntersectSegments(p.x, p.y, q.x, q.y, g.BoxMinX, 0.0f, g.BoxMaxX, 0.0f, x, y, x2,
                                          y2) == 0)
        return;
    if (undefined(x) || undefined(y)) return;
    const bool repeated = last.segment == i - 1 && curve_analysis::samePoint(last.x, last.y, x, y, q.x - p.x);
    last = {i, x, y};
    if (repeated) return;
    const AxisTriple& s = runtime().SceneScale;
    GraphPoint& m = call.marker;
    m.x = x / s.x;
    m.y = y / s.y;
    m.z = 0.0f;
    m.Color = g.RootColor;
    m.Size = static_cast<float>(g.RootSize);
    m.Symbol = g.RootSymbol;
    lines.settle();
    m.Draw();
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
        if (g.ShowRoot && !broken) markRoot(call, lines, p, q, i, lastRoot);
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

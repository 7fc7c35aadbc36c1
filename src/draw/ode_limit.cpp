// Differential equations and limits: both draw what sampling stored, in the plane z = 0.
#include <GL/gl.h>

#include <algorithm>

#include "draw/draw_support.h"
#include "draw/families_2d.h"
#include "draw/segment_batch.h"

using namespace draw_support;

namespace families_2d {
namespace {

void setColor3f(int32_t packed) {
    const ColorFractions c = SplitColor(packed);
    gl::Color3f(c.red, c.green, c.blue);
}

void drawSlopeField(const Graph& g) {
    gl::LineWidth(static_cast<float>(g.ODEWidth));
    setColor3f(g.ODEColor);
    if (!g.Vert3D.dimensioned() || !g.SlopeEndX.dimensioned() || !g.SlopeEndY.dimensioned()) return;
    // Only the nodes that every array holds.
    int32_t lastI = g.StepU, lastJ = g.StepV;
    for (const int32_t upper : {g.Vert3D.upperBound(0), g.SlopeEndX.upperBound(0), g.SlopeEndY.upperBound(0)})
        lastI = std::min(lastI, upper);
    for (const int32_t upper : {g.Vert3D.upperBound(1), g.SlopeEndX.upperBound(1), g.SlopeEndY.upperBound(1)})
        lastJ = std::min(lastJ, upper);
    for (int32_t i = 0; i <= lastI; ++i) {
        for (int32_t j = 0; j <= lastJ; ++j) {
            const GraphPoint* node = heldPoint(g.Vert3D, i, j);
            if (node == nullptr) continue;
            planeLine(node->x, node->y, g.SlopeEndX.at(i, j), g.SlopeEndY.at(i, j));
        }
    }
}

void drawSolutionCurves(GraphDrawCall& call) {
    const Graph& g = call.g;
    gl::LineWidth(static_cast<float>(g.ODEIsoWidth));
    setColor3f(g.ODEIsoColor);
    // The clip box cuts the curves only when the graph asks for clipping: its bounds are no part of
    // the equation's settings and would otherwise hide the curves. It cuts nothing drawn after them.
    if (g.Clip) graph_drawing::setClipPlanes(call);
    const PointGrid2& curves = g.ODECurvePoints;
    if (!curves.dimensioned()) return;
    const int32_t lastPoint = std::min(kODECurveUpper, curves.upperBound(0));
    const int32_t count = std::min(g.ODEInitNum, curves.upperBound(1) + 1);
    for (int32_t p = 0; p < count; ++p) {
        for (int32_t k = 1; k <= lastPoint; ++k) {
            const GraphPoint* a = heldPoint(curves, k - 1, p);
            const GraphPoint* b = heldPoint(curves, k, p);
            if (a == nullptr || b == nullptr || undefined(a->y) || undefined(b->y)) continue;
            planeLine(a->x, a->y, b->x, b->y);
        }
    }
}

}  // namespace

void drawDifferentialEquation(GraphDrawCall& call) {
    const Graph& g = call.g;
    const LineState lines;
    if (g.ODEShowSlopeField) drawSlopeField(g);
    if (g.ODEShowIsoclines) drawSolutionCurves(call);
}

void drawLimit(GraphDrawCall& call) {
    const Graph& g = call.g;
    const LineState lines;
    const int32_t segments = rowSegments(g.Vert3D, g.StepV);
    // A sample outside the view volume is undefined in x alone, one without a value in y.
    const auto hasValue = [](const GraphPoint& p) { return !undefined(p.x) && !undefined(p.y); };

    if (g.LimitShowL) {
        LineBatch curve;
        for (int32_t i = 0; i < segments; ++i) {
            const GraphPoint& p = g.Vert3D.point(0, i);
            const GraphPoint& q = g.Vert3D.point(0, i + 1);
            if (!hasValue(p) || !hasValue(q)) continue;
            curve.style({0.0f, 0.0f, 1.0f}, 1.0f);
            curve.begin();
            planeVertex(p.x, p.y);
            planeVertex(q.x, q.y);
        }
    }
    if (g.LimitShowP) {
        const AxisTriple& s = runtime().SceneScale;
        GraphPoint& marker = call.marker;
        const int32_t last = g.Vert3D.upperBound(0) < 0 ? -1 : std::min(g.StepV, g.Vert3D.upperBound(1));
        for (int32_t i = 0; i <= last; ++i) {
            const GraphPoint& p = g.Vert3D.point(0, i);
            if (!hasValue(p)) continue;
            marker.x = p.x / s.x;
            marker.y = p.y / s.y;
            marker.z = 0.0f;
            marker.Size = 0.3f;
            marker.Color = 255;
            marker.Symbol = 1;
            marker.Draw();
        }
    }
    gl::LineWidth(1.0f);
    gl::Color3f(0.0f, 1.0f, 0.0f);
    planeLine(g.LimitX0, g.BoxMaxY, g.LimitX0, g.BoxMinY);
}

}  // namespace families_2d

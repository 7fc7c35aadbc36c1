// Families that draw given points: the 2D data table (polyline, smooth spline, markers), the point
// graph and the point animation.
#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "draw/draw_support.h"
#include "draw/families_2d.h"
#include "sampling/plane_geometry.h"

using namespace draw_support;

namespace families_2d {
namespace {

// Index of the last table point drawn: StepV, cut to the table's row; -1 (nothing) when negative.
int32_t lastTablePoint(const Graph& g) {
    return std::clamp(g.StepV, -1, PointTable::kUpperBound);
}

void drawSmoothCurve(Graph& g, int32_t last) {
    const AxisTriple& s = runtime().SceneScale;
    const AxisTriple& o = runtime().SceneOffset;
    std::vector<float> x(static_cast<size_t>(last) + 1), y(x.size());
    for (int32_t i = 0; i <= last; ++i) {
        const GraphPoint& p = *g.VertTab3D.get(0, i);
        x[static_cast<size_t>(i)] = p.x / s.x;
        y[static_cast<size_t>(i)] = p.y / s.y;
    }
    const int32_t capacity = plane_geometry::SplineOutputCapacity(x, y);
    std::vector<float> outX(static_cast<size_t>(capacity)), outY(outX.size());
    int32_t count = 0;
    plane_geometry::SplineCurve(static_cast<int16_t>(last), plane_geometry::kSplineGivenSlopes, 0, 0, 0, 0, x,
                                y, outX, outY, count);
    for (int32_t i = 0; i + 1 < count; ++i) {
        const auto k = static_cast<size_t>(i);
        gl::Begin(GL_LINES);
        gl::Vertex3f(outX[k] - o.x, outY[k] - o.y, -o.z);
        gl::Vertex3f(outX[k + 1] - o.x, outY[k + 1] - o.y, -o.z);
        gl::End();
    }
}

// The position of a point graph's marker: scaled in a 2D document, given as sampled elsewhere (the
// marker scales its sphere itself there).
void placeMarker(GraphPoint& marker, const GraphPoint& p) {
    const RuntimeSettings& rt = runtime();
    if (rt.DocumentKind == 1 || rt.DocumentKind == 4) {
        marker.x = p.x / rt.SceneScale.x;
        marker.y = p.y / rt.SceneScale.y;
        marker.z = p.z / rt.SceneScale.z;
    } else {
        marker.x = p.x;
        marker.y = p.y;
        marker.z = p.z;
    }
}

bool flatDocument() {
    const int32_t kind = runtime().DocumentKind;
    return kind == 1 || kind == 4 || kind == 7;
}

// The marker of a point graph or of one frame of a point animation; `p` null draws none. The line
// state is switched in flat documents only and put back on every way out.
void drawPointMarker(GraphDrawCall& call, const GraphPoint* p) {
    const bool flat = flatDocument();
    if (flat) beginLines();
    struct Restore {
        bool active;
        ~Restore() {
            if (active) endLines();
        }
    } restore{flat};

    const Graph& g = call.g;
    GraphPoint& marker = call.marker;
    marker.Color = g.PointColor;
    marker.Size = g.PointSize;
    marker.Symbol = g.PointHollow ? 2 : 1;
    if (p == nullptr) return;
    placeMarker(marker, *p);
    marker.Draw();
}

}  // namespace

void drawTable(GraphDrawCall& call) {
    Graph& g = call.g;
    const LineState lines;
    gl::LineWidth(static_cast<float>(g.LineWidth));
    const int32_t last = lastTablePoint(g);

    if (g.Show2DLine) {
        setColor(call.lineColor);
        for (int32_t i = 0; i < last; ++i) {
            gl::Begin(GL_LINES);
            sceneVertex(*g.VertTab3D.get(0, i));
            sceneVertex(*g.VertTab3D.get(0, i + 1));
            gl::End();
        }
    }
    if (g.ShowSmoothCurve) {
        setColor(g.SmoothCurveColor);
        gl::LineWidth(static_cast<float>(g.SmoothCurveWidth));
        if (last >= 1) drawSmoothCurve(g, last);
    }
    if (g.Show2DScatter) {
        const AxisTriple& s = runtime().SceneScale;
        GraphPoint& marker = call.marker;
        for (int32_t i = 0; i <= last; ++i) {
            const GraphPoint& p = *g.VertTab3D.get(0, i);
            marker.x = p.x / s.x;
            marker.y = p.y / s.y;
            marker.z = p.z / s.z;
            marker.Size = static_cast<float>(g.ScatterSize);
            marker.Symbol = g.Symbol;
            marker.Color = g.ScatterColor;
            marker.Draw();
        }
    }
}

void drawPoint(GraphDrawCall& call) {
    // A point graph has no undefined test: it draws what sampling stored, when it stored anything.
    drawPointMarker(call, heldPoint(call.g.Vert3D, 0, 0));
}

void drawPointAnimation(GraphDrawCall& call) {
    const GraphPoint* p = heldPoint(call.g.Anim1D, call.frame);
    if (p != nullptr && (undefined(p->x) || undefined(p->y) || undefined(p->z))) p = nullptr;
    drawPointMarker(call, p);
}

}  // namespace families_2d

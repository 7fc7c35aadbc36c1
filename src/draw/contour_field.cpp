// Contour and vector-field plots of a sampled surface z = f(x, y). The grid Vert3D(i, j) holds the
// value in y, the mathematical x (along i) in z and the mathematical y (along j) in x.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "draw/draw_support.h"
#include "draw/families_2d.h"
#include "sampling/contour.h"

using namespace draw_support;

namespace families_2d {
namespace {

// Last node index of the surface grid that can be read along an axis: the step count, cut to what
// the grid holds; -1 when it holds nothing.
int32_t lastNode(const PointGrid2& grid, std::size_t axis, int32_t steps) {
    if (!grid.dimensioned()) return -1;
    return std::min(steps, grid.upperBound(axis));
}

// Value of a grid node; undefined for a position that holds no point.
float nodeValue(const PointGrid2& grid, int32_t i, int32_t j) {
    const GraphPoint* p = heldPoint(grid, i, j);
    return p == nullptr ? UndefinedValue : p->y;
}

}  // namespace

void drawContourPlot(GraphDrawCall& call) {
    const Graph& g = call.g;
    // The tracer reads its grid from index 1 and holds kContourMaxNodes nodes per index.
    const int32_t lastI = std::min(lastNode(g.Vert3D, 0, g.StepU), kContourMaxNodes - 1);
    const int32_t lastJ = std::min(lastNode(g.Vert3D, 1, g.StepV), kContourMaxNodes - 1);
    if (lastI < 1 || lastJ < 1) return;  // no cell to trace through

    // The tracer lays the second index along its X and the first along its Y: the spacing follows
    // the node counts, so the lines span the sampled window for any counts.
    const float dx = (g.BoxMaxX - g.BoxMinX) / static_cast<float>(lastJ);
    const float dy = (g.BoxMaxZ - g.BoxMinZ) / static_cast<float>(lastI);
    CContour tracer;

    // A node without a value is a hole (NaN): it crosses no edge and sets no level range.
    FloatGrid2& grid = call.valueGrid();
    const float hole = std::numeric_limits<float>::quiet_NaN();
    for (int32_t i = 0; i <= lastI; ++i) {
        for (int32_t j = 0; j <= lastJ; ++j) {
            const float value = nodeValue(g.Vert3D, i, j);
            grid.at(i + 1, j + 1) = undefined(value) ? hole : value;
        }
    }
    tracer.Contour(lastI + 1, lastJ + 1, dx, dy, grid, g.BoxMinX - dx, g.BoxMinZ - dy, g.BoxMinY,
                   g.ContourLevel, g.FillStyle, g.FirstColor, g.SecondColor, g.LineWidth);
}

void drawVectorField(GraphDrawCall& call) {
    const Graph& g = call.g;
    gl::Enable(GL_LINE_SMOOTH);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Hint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    // Lighting stays as it is; smoothing and blending go off on every way out.
    struct Restore {
        ~Restore() {
            gl::Disable(GL_LINE_SMOOTH);
            gl::Disable(GL_BLEND);
        }
    } restore;

    const ColorFractions& c = call.secondColor;
    gl::Color3f(c.red, c.green, c.blue);
    const AxisTriple& o = runtime().SceneOffset;
    const float depth = g.BoxMinY - o.z;
    const int32_t lastI = lastNode(g.Vert3D, 0, g.StepU);
    const int32_t lastJ = lastNode(g.Vert3D, 1, g.StepV);
    constexpr float kHeadRadius = 0.04f;

    // The arrow of an inner node: the mean of the forward and the backward difference along each
    // index.
    struct Arrow {
        const GraphPoint* p;
        float dI, dJ;
    };
    std::vector<Arrow> arrows;
    float longest = 0.0f;
    for (int32_t i = 1; i < lastI; ++i) {
        for (int32_t j = 1; j < lastJ; ++j) {
            const GraphPoint* p = heldPoint(g.Vert3D, i, j);
            if (p == nullptr) continue;
            const float here = p->y;
            const float before = nodeValue(g.Vert3D, i - 1, j), after = nodeValue(g.Vert3D, i + 1, j);
            const float below = nodeValue(g.Vert3D, i, j - 1), above = nodeValue(g.Vert3D, i, j + 1);
            if (undefined(here) || undefined(before) || undefined(after) || undefined(below) ||
                undefined(above))
                continue;
            const Arrow a{p, ((after - here) + (here - before)) / 2.0f, ((above - here) + (here - below)) / 2.0f};
            longest = std::max(longest, std::hypot(a.dI, a.dJ));
            arrows.push_back(a);
        }
    }
    // One factor for every arrow, so that the longest spans one grid cell (the shorter side of a
    // cell) and the field stays inside its plot; directions and relative lengths are kept.
    const float cellI = lastI > 0 ? (g.BoxMaxZ - g.BoxMinZ) / static_cast<float>(lastI) : 0.0f;
    const float cellJ = lastJ > 0 ? (g.BoxMaxX - g.BoxMinX) / static_cast<float>(lastJ) : 0.0f;
    const float cell = std::min(std::fabs(cellI), std::fabs(cellJ));
    const float factor = longest > 0.0f && std::isfinite(longest) && cell > 0.0f ? cell / longest : 1.0f;

    for (const Arrow& a : arrows) {
        const GraphPoint* p = a.p;
        const float tipX = p->z + a.dI * factor, tipY = p->x + a.dJ * factor;

            gl::Begin(GL_LINES);
            gl::Vertex3f(p->z - o.x, p->x - o.y, depth);
            gl::Vertex3f(tipX - o.x, tipY - o.y, depth);
            gl::End();

            // The head: a disc of 20 triangles around the tip.
            float rim[21][2];
            for (int k = 0; k <= 20; ++k) {
                const double angle = static_cast<double>(static_cast<float>(k) * 0.31416f);
                rim[k][0] = static_cast<float>(tipX + kHeadRadius * std::sin(angle));
                rim[k][1] = static_cast<float>(tipY + kHeadRadius * std::cos(angle));
            }
            for (int k = 0; k < 20; ++k) {
                gl::Begin(GL_TRIANGLES);
                gl::Vertex3f(rim[k][0] - o.x, rim[k][1] - o.y, -o.z);
                gl::Vertex3f(rim[k + 1][0] - o.x, rim[k + 1][1] - o.y, -o.z);
                gl::Vertex3f(tipX - o.x, tipY - o.y, depth);
                gl::End();
            }
    }
}

}  // namespace families_2d

// The overlays of a surface: tangent planes and normal lines at the user's points, and the three
// projections (colour map, contour lines, slope arrows) in the plane 3 units below the surface.
#include "surface/surface_overlays.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "expr/globals.h"
#include "model/colormap.h"
#include "model/runtime.h"
#include "platform/gl_api.h"
#include "sampling/contour.h"

namespace surface {

namespace {

bool undefined(float v) {
    return v == UndefinedValue;
}

bool undefinedPoint(const GraphPoint& p) {
    return undefined(p.x) || undefined(p.y) || undefined(p.z);
}

// z, its slope by x (p) and by y (q) at a point of the mathematical plane.
struct SurfacePoint {
    float z = UndefinedValue, p = UndefinedValue, q = UndefinedValue;
    // A plane or a line needs all three: a slope without a value would tilt it by UndefinedValue.
    bool defined() const { return !undefined(z) && !undefined(p) && !undefined(q); }
};

float evaluateAt(SurfaceStepState& s, const std::string& postfix, float x, float y) {
    float value = UndefinedValue;
    if (!s.call.evaluator.DoEvaluate(postfix, false, value, 0, 0, x, y, 0, 0, 0, 0, 0, 0))
        return UndefinedValue;
    return value;
}

SurfacePoint evaluatePoint(SurfaceStepState& s, float x, float y) {
    SurfacePoint point;
    point.z = evaluateAt(s, s.postfixZ, x, y);
    point.p = evaluateAt(s, s.postfixZx, x, y);
    point.q = evaluateAt(s, s.postfixZy, x, y);
    return point;
}

// A point (x, y, z) of the mathematical axes: x goes to scene z, y to scene x, the height z to
// scene y.
void mathVertex(float x, float y, float z) {
    const RuntimeSettings& rt = runtime();
    gl::Vertex3d(double(y) / rt.SceneScale.x - rt.SceneOffset.x,
                 double(z) / rt.SceneScale.y - rt.SceneOffset.y,
                 double(x) / rt.SceneScale.z - rt.SceneOffset.z);
}

// A point of the projection plane at scene (x, z).
void planeVertex(float x, float level, float z) {
    const RuntimeSettings& rt = runtime();
    gl::Vertex3d(double(x) / rt.SceneScale.x - rt.SceneOffset.x,
                 double(level) / rt.SceneScale.y - rt.SceneOffset.y,
                 double(z) / rt.SceneScale.z - rt.SceneOffset.z);
}

int32_t pointCount(int32_t listed) {
    return std::clamp(listed, 0, kMaxOverlayPoints);
}

void drawTangentPlanes(SurfaceStepState& s) {
    const Graph& g = s.g;
    const int32_t count = pointCount(g.TangentNum);
    for (int32_t k = 1; k <= count; ++k) {
        const float x0 = g.TangentX.at(k), y0 = g.TangentY.at(k);
        const SurfacePoint at = evaluatePoint(s, x0, y0);
        if (!at.defined()) continue;
        const std::array<std::array<float, 2>, 4> corners{
            {{x0 - 0.5f, y0 - 0.5f}, {x0 - 0.5f, y0 + 0.5f}, {x0 + 0.5f, y0 + 0.5f}, {x0 + 0.5f, y0 - 0.5f}}};
        gl::Begin(GL_QUADS);
        gl::Color3d(0, 0, 1);
        // No normal of its own: the square is lit with the normal the mesh left.
        for (const auto& c : corners) {
            const float z = (c[1] - y0) * at.q + (c[0] - x0) * at.p + at.z;
            mathVertex(c[0], c[1], z);
        }
        gl::End();
    }
}

void drawNormalLines(SurfaceStepState& s) {
    const Graph& g = s.g;
    const int32_t count = pointCount(g.NormalNum);
    for (int32_t k = 1; k <= count; ++k) {
        const float x0 = g.NormalX.at(k), y0 = g.NormalY.at(k);
        const SurfacePoint at = evaluatePoint(s, x0, y0);
        if (!at.defined()) continue;
        // Along (p, q, -1), centred on the surface point.
        gl::Color3d(0, 1, 0);
        gl::LineWidth(2);
        gl::Begin(GL_LINES);
        mathVertex(x0 + 0.5f * at.p, y0 + 0.5f * at.q, at.z - 0.5f);
        mathVertex(x0 - 0.5f * at.p, y0 - 0.5f * at.q, at.z + 0.5f);
        gl::End();
    }
}

bool hasCells(const SurfaceStepState& s) {
    return s.grid && s.normals && s.grid->hasCells() && s.normals->computed();
}

// (c1 - c2) * (height - low) / range + c2 on each channel.
ColorFractions heightGradient(const SurfaceStepState& s, float height) {
    const float offset = height - s.g.BoxMinY;
    return {(s.c1.red - s.c2.red) * offset / s.rangeY + s.c2.red,
            (s.c1.green - s.c2.green) * offset / s.rangeY + s.c2.green,
            (s.c1.blue - s.c2.blue) * offset / s.rangeY + s.c2.blue};
}

void drawColormapProjection(SurfaceStepState& s) {
    if (!hasCells(s)) return;
    Graph& g = s.g;
    const SurfaceGrid& grid = *s.grid;
    const SurfaceNormals& normals = *s.normals;
    const float level = g.BoxMinY - 3.0f;
    // Fill styles other than the colour map colour by height.
    const bool byColormap = g.FillStyle == 5;
    // One GL_QUADS primitive holds every cell: the same quads as one primitive per cell, at a
    // fraction of the display-list cost.
    gl::Begin(GL_QUADS);
    for (int32_t i = 0; i < grid.nu; ++i) {
        for (int32_t j = 0; j < grid.nv; ++j) {
            const std::array<std::array<int32_t, 2>, 4> order{
                {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}};
            std::array<const GraphPoint*, 4> corners{};
            bool missing = false;
            for (int k = 0; k < 4; ++k) {
                corners[k] = &grid.at(order[k][0], order[k][1]);
                missing = missing || undefinedPoint(*corners[k]);
            }
            if (missing) continue;
            std::array<ColorFractions, 4> colors;
            for (int k = 0; k < 4; ++k)
                colors[k] = byColormap ? ColormapColor(g, corners[k]->y, g.BoxMinY, g.BoxMaxY - g.BoxMinY)
                                       : heightGradient(s, corners[k]->y);
            for (int k = 0; k < 4; ++k) {
                const Normal& n = normals.vertex(order[k][0], order[k][1]);
                gl::Normal3d(n.x, n.y, n.z);
                gl::Color3d(colors[k].red, colors[k].green, colors[k].blue);
                planeVertex(corners[k]->x, level, corners[k]->z);
            }
        }
    }
    gl::End();
}

void drawContourLines(SurfaceStepState& s) {
    if (!s.grid || !s.grid->hasCells()) return;
    const Graph& g = s.g;
    const SurfaceGrid& grid = *s.grid;
    const ContourSampling alongU = contourSampling(grid.nu), alongV = contourSampling(grid.nv);

    // The tracer lays its second index along scene x and its first along scene z, so the spacing
    // along x follows the steps along the second index (StepV) and along z those along the first.
    const float dx =
        (g.BoxMaxX - g.BoxMinX) / static_cast<float>(grid.nv) * static_cast<float>(alongV.stride);
    const float dy =
        (g.BoxMaxZ - g.BoxMinZ) / static_cast<float>(grid.nu) * static_cast<float>(alongU.stride);

    // A point without a height is a hole (NaN): it crosses no edge and sets no level range.
    FloatGrid2& work = s.call.valueGrid();
    const float hole = std::numeric_limits<float>::quiet_NaN();
    for (int32_t a = 0; a < alongU.nodes; ++a)
        for (int32_t b = 0; b < alongV.nodes; ++b) {
            const float height = grid.at(a * alongU.stride, b * alongV.stride).y;
            work.at(a + 1, b + 1) = undefined(height) ? hole : height;
        }

    CContour tracer;
    tracer.Contour(alongU.nodes, alongV.nodes, dx, dy, work, g.BoxMinX - dx + 0.1f, g.BoxMinZ - dy + 0.1f,
                   g.BoxMinY - 3.0f, g.ContourLevel, g.FillStyle, 0, 0, g.LineWidth);
}

// The 21 points of a tip circle around the origin (the last closes it), radius 0.04.
struct TipCircle {
    std::array<float, 21> x{}, z{};
    TipCircle() {
        for (int k = 0; k <= 20; ++k) {
            const float angle = static_cast<float>(k) * 31416.0f / 100000.0f;
            x[k] = std::cos(angle) * 0.04f;
            z[k] = std::sin(angle) * 0.04f;
        }
    }
};

void drawSlopeArrows(SurfaceStepState& s) {
    gl::Enable(GL_LINE_SMOOTH);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Hint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    // Smoothing and blending go off on every way out.
    struct LineSmoothOff {
        ~LineSmoothOff() {
            gl::Disable(GL_LINE_SMOOTH);
            gl::Disable(GL_BLEND);
        }
    } restore;
    gl::Color3f(0, 0, 0);
    if (!s.grid) return;

    const SurfaceGrid& grid = *s.grid;
    const float level = s.g.BoxMinY - 3.0f;
    static const TipCircle circle;

    // The arrow at interior point (i, j): its foot and tip in scene x and z; false when a height it
    // reads, or its own place, has no value.
    const auto arrow = [&](int32_t i, int32_t j, float& footX, float& footZ, float& tipX, float& tipZ) {
        const GraphPoint& p = grid.at(i, j);
        const float h = p.y;
        const float before = grid.at(i - 1, j).y, after = grid.at(i + 1, j).y;
        const float below = grid.at(i, j - 1).y, above = grid.at(i, j + 1).y;
        if (undefined(h) || undefined(before) || undefined(below) || undefined(after) || undefined(above))
            return false;
        if (undefined(p.x) || undefined(p.z)) return false;
        // Height change per grid step: along the first index to scene z, the second to scene x.
        const float gi = ((after - h) + (h - before)) / 2.0f;
        const float gj = ((h - below) + (above - h)) / 2.0f;
        footX = p.x;
        footZ = p.z;
        tipX = p.x + gj;
        tipZ = p.z + gi;
        return true;
    };

    // All shafts in one GL_LINES primitive, then each tip disc as a fan of its 20 triangles
    // (T, c(k), c(k + 1)): everything is black, so the blended picture does not depend on the
    // order, and a fan sends 22 vertices where separate triangles send 60 into the display list.
    float footX = 0, footZ = 0, tipX = 0, tipZ = 0;
    gl::Begin(GL_LINES);
    for (int32_t i = 1; i < grid.nu; ++i)
        for (int32_t j = 1; j < grid.nv; ++j) {
            if (!arrow(i, j, footX, footZ, tipX, tipZ)) continue;
            planeVertex(footX, level, footZ);
            planeVertex(tipX, level, tipZ);
        }
    gl::End();
    for (int32_t i = 1; i < grid.nu; ++i)
        for (int32_t j = 1; j < grid.nv; ++j) {
            if (!arrow(i, j, footX, footZ, tipX, tipZ)) continue;
            gl::Begin(GL_TRIANGLE_FAN);
            planeVertex(tipX, level, tipZ);
            for (int k = 0; k <= 20; ++k) planeVertex(circle.x[k] + tipX, level, circle.z[k] + tipZ);
            gl::End();
        }
}

}  // namespace

ContourSampling contourSampling(int32_t steps) {
    ContourSampling sampling;
    if (steps < 0) return sampling;
    const int32_t most = kContourMaxNodes - 1;
    sampling.stride = steps <= most ? 1 : (steps + most - 1) / most;
    sampling.nodes = steps / sampling.stride + 1;
    return sampling;
}

void drawOverlays(SurfaceStepState& s) {
    const Graph& g = s.g;
    if (g.ShowTangent) drawTangentPlanes(s);
    if (g.ShowNormal) drawNormalLines(s);
    if (!g.ShowColormap && !g.ShowContour && !g.ShowVector) return;
    // The projections lie on the floor 3 below the surface, outside the graph's clip box in height
    // (the clip box bounds the surface's heights): the two height planes of the box (planes 0 and
    // 1, scene y) let them through; its other four planes cut them as they cut the surface.
    const gl::EnableScope restore;
    gl::Disable(GL_CLIP_PLANE0);
    gl::Disable(GL_CLIP_PLANE1);
    if (g.ShowColormap) drawColormapProjection(s);
    if (g.ShowContour) drawContourLines(s);
    if (g.ShowVector) drawSlopeArrows(s);
}

}  // namespace surface

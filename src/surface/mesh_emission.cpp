// The cells of a surface mesh: one GL_QUADS each, with the cell's or the corners' normals, the
// mirrored texture coordinates and the corner colours of the graph's fill style.
#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "expr/globals.h"
#include "model/colormap.h"
#include "model/runtime.h"
#include "platform/gl_api.h"
#include "surface/surface_steps.h"

namespace surface {

namespace {

// Which colour call a corner gets (texture and transparency switches).
enum class ColorCall { Rgb, Rgba, White, None };

ColorCall colorCallOf(const Graph& g) {
    if (g.ShowTex) {
        if (g.TexMode == 2) return ColorCall::Rgba;
        if (g.TexMode == 1) return ColorCall::White;
        return ColorCall::None;
    }
    return g.ShowTrans ? ColorCall::Rgba : ColorCall::Rgb;
}

void sendColor(ColorCall call, const ColorFractions& c, double alpha) {
    switch (call) {
        case ColorCall::Rgb: gl::Color3d(c.red, c.green, c.blue); break;
        case ColorCall::Rgba: gl::Color4d(c.red, c.green, c.blue, alpha); break;
        case ColorCall::White: gl::Color3d(1, 1, 1); break;
        case ColorCall::None: break;
    }
}

// (c1 - c2) * (coordinate - low) / range + c2 on each channel.
ColorFractions gradient(const ColorFractions& c1, const ColorFractions& c2, float coordinate, float low,
                        float range) {
    const float offset = coordinate - low;
    return {(c1.red - c2.red) * offset / range + c2.red, (c1.green - c2.green) * offset / range + c2.green,
            (c1.blue - c2.blue) * offset / range + c2.blue};
}

bool undefinedPoint(const GraphPoint& p) {
    return p.x == UndefinedValue || p.y == UndefinedValue || p.z == UndefinedValue;
}

// A texture coordinate (steps - k) / steps as a 32-bit float.
double mirrored(int32_t steps, int32_t k) {
    return static_cast<float>(static_cast<double>(steps - k) / steps);
}

// What the cells around a grid point send for it: its corner colour, its place in the scene and
// whether it has a value. Every point is shared by up to four cells; it is worked out once.
struct PointData {
    ColorFractions color;
    double x = 0.0, y = 0.0, z = 0.0;
    bool undefined = false;
};

// Rows of point data and the texture coordinates of the grid, kept between calls so that drawing
// allocates nothing once a grid of the size has been drawn.
struct MeshWorkspace {
    std::vector<PointData> rowA, rowB;
    std::vector<double> s, t;
};

MeshWorkspace& meshWorkspace() {
    static MeshWorkspace shared;
    return shared;
}

// Point data of row i: the fill style's colour (fill styles that compute none keep black), the
// scene position in double precision (as draw_support::sceneVertexd maps it).
void fillRow(SurfaceStepState& s, const SurfaceGrid& grid, int32_t i, std::vector<PointData>& row) {
    Graph& g = s.g;
    const RuntimeSettings& rt = runtime();
    for (int32_t j = 0; j <= grid.nv; ++j) {
        const GraphPoint& p = grid.at(i, j);
        PointData& d = row[static_cast<std::size_t>(j)];
        switch (g.FillStyle) {
            case 1: d.color = gradient(s.c1, s.c2, p.x, g.BoxMinX, s.rangeX); break;
            case 2: d.color = gradient(s.c1, s.c2, p.z, g.BoxMinZ, s.rangeZ); break;
            case 3: d.color = gradient(s.c1, s.c2, p.y, g.BoxMinY, s.rangeY); break;
            case 4: d.color = s.c2; break;
            case 5: d.color = ColormapColor(g, p.y, g.BoxMinY, s.rangeY); break;
            default: d.color = {}; break;
        }
        d.x = double(p.x) / rt.SceneScale.x - rt.SceneOffset.x;
        d.y = double(p.y) / rt.SceneScale.y - rt.SceneOffset.y;
        d.z = double(p.z) / rt.SceneScale.z - rt.SceneOffset.z;
        d.undefined = undefinedPoint(p);
    }
}

}  // namespace

void emitMesh(SurfaceStepState& s) {
    if (s.rangeX == 0.0f) s.rangeX = 1.0f / 1000000.0f;
    if (s.rangeY == 0.0f) s.rangeY = 1.0f / 1000000.0f;
    if (s.rangeZ == 0.0f) s.rangeZ = 1.0f / 1000000.0f;
    if (!s.grid || !s.normals || !s.grid->hasCells() || !s.normals->computed()) return;

    Graph& g = s.g;
    const SurfaceGrid& grid = *s.grid;
    const SurfaceNormals& normals = *s.normals;
    const int32_t smoothness = g.Smoothness;
    const bool perCell = smoothness == 1 || smoothness == 2;
    if (!perCell && smoothness != 3) {
        // Other values send no vertex at all; the colour map is still made ready as a drawn mesh
        // makes it (an empty map name becomes the rainbow).
        if (g.FillStyle == 5) ColormapColor(g, grid.at(0, 0).y, g.BoxMinY, s.rangeY);
        return;
    }
    const ColorCall colorCall = colorCallOf(g);
    const double alpha = g.TransAlpha;

    MeshWorkspace& work = meshWorkspace();
    const auto points = static_cast<std::size_t>(grid.nv) + 1;
    work.rowA.resize(points);
    work.rowB.resize(points);
    work.s.resize(static_cast<std::size_t>(grid.nu) + 1);
    work.t.resize(points);
    for (int32_t i = 0; i <= grid.nu; ++i) work.s[static_cast<std::size_t>(i)] = mirrored(g.StepU, i);
    for (int32_t j = 0; j <= grid.nv; ++j) work.t[static_cast<std::size_t>(j)] = mirrored(g.StepV, j);

    // Rows i and i + 1 of the cells being drawn.
    std::vector<PointData>* low = &work.rowA;
    std::vector<PointData>* high = &work.rowB;
    fillRow(s, grid, 0, *low);
    for (int32_t i = 0; i < grid.nu; ++i) {
        fillRow(s, grid, i + 1, *high);
        const double s0 = work.s[static_cast<std::size_t>(i)], s1 = work.s[static_cast<std::size_t>(i) + 1];
        for (int32_t j = 0; j < grid.nv; ++j) {
            const auto column = static_cast<std::size_t>(j);
            // Corners P00, P10, P11, P01.
            const std::array<const PointData*, 4> corners{&(*low)[column], &(*high)[column],
                                                          &(*high)[column + 1], &(*low)[column + 1]};
            if (corners[0]->undefined || corners[1]->undefined || corners[2]->undefined ||
                corners[3]->undefined)
                continue;

            const double t0 = work.t[column], t1 = work.t[column + 1];
            const std::array<std::array<double, 2>, 4> texture{{{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}}};
            gl::Begin(GL_QUADS);
            if (perCell) {
                const Normal& n = normals.cell(i, j);
                gl::Normal3d(n.x, n.y, n.z);
            }
            const std::array<const Normal*, 4> vertexNormals{&normals.vertex(i, j), &normals.vertex(i + 1, j),
                                                             &normals.vertex(i + 1, j + 1),
                                                             &normals.vertex(i, j + 1)};
            for (int k = 0; k < 4; ++k) {
                gl::TexCoord2d(texture[k][0], texture[k][1]);
                if (!perCell) gl::Normal3d(vertexNormals[k]->x, vertexNormals[k]->y, vertexNormals[k]->z);
                sendColor(colorCall, corners[k]->color, alpha);
                gl::Vertex3d(corners[k]->x, corners[k]->y, corners[k]->z);
            }
            gl::End();
        }
        std::swap(low, high);
    }
}

}  // namespace surface

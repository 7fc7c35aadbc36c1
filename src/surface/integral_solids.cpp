// Columns of the integral graphs: one box per grid cell, six GL_QUADS with a fixed outward normal
// at each of its eight corners.
#include "surface/integral_solids.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "draw/draw_support.h"
#include "expr/globals.h"
#include "surface/surface_grid.h"

namespace surface {

namespace {

// A column's corner k: its position in data units; corner k takes normal row k.
struct Corner {
    float x = 0, y = 0, z = 0;
};
using Column = std::array<Corner, 8>;

// Columns above the plane (and every triple-integral column) are red, the others green, whatever
// the graph's colours.
constexpr ColorFractions kRed{1, 0, 0};
constexpr ColorFractions kGreen{0, 1, 0};

// The faces of a column by corner, in the order they are sent: the sides at the far first index,
// at the near first index, at the near second index and at the far second index, then the upper
// and the lower face.
constexpr std::array<std::array<int, 4>, 6> kFaces{{
    {7, 3, 2, 6},
    {0, 4, 5, 1},
    {0, 3, 7, 4},
    {2, 1, 5, 6},
    {0, 1, 2, 3},
    {7, 6, 5, 4},
}};

// The column's colour is sent once, before its first vertex. It is sent inside the first face's
// Begin/End pair rather than before it: while a display list is recorded after a mesh with colours
// per vertex, a colour change between primitives makes the GL close its batch of vertices and
// start a new one, column after column (ten times slower to record); inside a primitive it is a
// vertex attribute like the others. The colour stays current for the five faces that follow.
void emitColumn(const Column& corners, const std::array<CornerNormal, 8>& normals,
                const ColorFractions& color) {
    bool colored = false;
    for (const auto& face : kFaces) {
        gl::Begin(GL_QUADS);
        if (!colored) {
            gl::Color3f(color.red, color.green, color.blue);
            colored = true;
        }
        for (int k : face) {
            gl::Normal3f(normals[k].x, normals[k].y, normals[k].z);
            draw_support::sceneVertex(corners[k].x, corners[k].y, corners[k].z);
        }
        gl::End();
    }
}

bool undefined(float v) {
    return v == UndefinedValue;
}

// Read access to a float grid (i, j) over i <= nu, j <= nv, which the caller keeps within what the
// grid holds.
class FloatGridView {
public:
    explicit FloatGridView(const FloatGrid2& grid)
        : values_(grid.elements().data()), stride_(static_cast<std::size_t>(grid.upperBound(0)) + 1) {}
    float at(int32_t i, int32_t j) const {
        return values_[static_cast<std::size_t>(i) + stride_ * static_cast<std::size_t>(j)];
    }

private:
    const float* values_;
    std::size_t stride_;
};

// The points a step reads: Vert3D over StepU x StepV, cut to what it holds. Kept between calls so
// that a call allocates nothing once one has run before.
SurfaceGrid& lowerGrid() {
    static SurfaceGrid grid;
    return grid;
}

// GraphType 46: a column between 0 and the height h of each cell, red above the plane, green at or
// below it.
void drawDoubleIntegralColumns(const Graph& g, const std::array<CornerNormal, 8>& normals) {
    SurfaceGrid& grid = lowerGrid();
    grid.view(g.Vert3D, g.StepU, g.StepV);
    Column column;
    for (int32_t i = 0; i < grid.nu; ++i)
        for (int32_t j = 0; j < grid.nv; ++j) {
            // Corners 0..3 of the upper level and 4..7 of the lower: A, D, C, B each.
            const std::array<const GraphPoint*, 4> p{&grid.at(i, j), &grid.at(i, j + 1),
                                                     &grid.at(i + 1, j + 1), &grid.at(i + 1, j)};
            bool skip = false;
            for (const GraphPoint* q : p)
                skip = skip || undefined(q->x) || undefined(q->y) || undefined(q->z);
            if (skip) continue;
            float h = std::min({p[0]->y, p[1]->y, p[2]->y, p[3]->y});
            if (h < 0) h = std::max({p[0]->y, p[1]->y, p[2]->y, p[3]->y});
            const float upper = h > 0 ? h : 0.0f;
            const float lower = h > 0 ? 0.0f : h;
            for (int k = 0; k < 4; ++k) {
                column[k] = {p[k]->x, upper, p[k]->z};
                column[k + 4] = {p[k]->x, lower, p[k]->z};
            }
            emitColumn(column, normals, h > 0 ? kRed : kGreen);
        }
}

// GraphType 47: a red column from B, the highest lower-bound height of the cell, to T, the lowest
// upper-bound height. CoordType 3 and 4 stand it upright over the lower points' positions (top at T);
// any other type joins the lower patch at B to the upper patch (UpperGridX, UpperGridZ) at T.
void drawTripleIntegralColumns(const Graph& g, const std::array<CornerNormal, 8>& normals) {
    const bool upright = g.CoordType == 3 || g.CoordType == 4;
    SurfaceGrid& grid = lowerGrid();
    grid.view(g.Vert3D, g.StepU, g.StepV);
    // Only cells all of whose upper values were sampled: the upper grids bound the loops too.
    int32_t nu = grid.nu, nv = grid.nv;
    const auto cutTo = [&](const FloatGrid2& upper) {
        nu = std::min(nu, upper.upperBound(0));
        nv = std::min(nv, upper.upperBound(1));
    };
    cutTo(g.UpperGridY);
    if (!upright) {
        cutTo(g.UpperGridX);
        cutTo(g.UpperGridZ);
    }
    if (nu < 1 || nv < 1) return;
    const FloatGridView upperY(g.UpperGridY);
    const FloatGridView upperX(upright ? g.UpperGridY : g.UpperGridX);
    const FloatGridView upperZ(upright ? g.UpperGridY : g.UpperGridZ);

    Column column;
    for (int32_t i = 0; i < nu; ++i)
        for (int32_t j = 0; j < nv; ++j) {
            // Samples S0..S3 = (i, j), (i, j+1), (i+1, j+1), (i+1, j).
            const std::array<std::array<int32_t, 2>, 4> index{
                {{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}}};
            std::array<const GraphPoint*, 4> p{};
            std::array<float, 4> top{};
            bool skip = false;
            for (int k = 0; k < 4; ++k) {
                const auto [u, v] = index[k];
                p[k] = &grid.at(u, v);
                top[k] = upperY.at(u, v);
                // A height without a value gives the cell no column (it is no number to compare).
                skip = skip || undefined(p[k]->x) || undefined(p[k]->y) || undefined(p[k]->z) ||
                       undefined(top[k]);
                if (!upright) skip = skip || undefined(upperX.at(u, v)) || undefined(upperZ.at(u, v));
            }
            if (skip) continue;
            const float b = std::max({p[0]->y, p[1]->y, p[2]->y, p[3]->y});
            const float t = std::min({top[0], top[1], top[2], top[3]});
            for (int k = 0; k < 4; ++k) {
                const auto [u, v] = index[k];
                if (upright) {
                    column[k] = {p[k]->x, t, p[k]->z};
                    column[k + 4] = {p[k]->x, b, p[k]->z};
                } else {
                    column[k] = {p[k]->x, b, p[k]->z};
                    column[k + 4] = {upperX.at(u, v), t, upperZ.at(u, v)};
                }
            }
            emitColumn(column, normals, kRed);
        }
}

}  // namespace

std::array<CornerNormal, 8> columnCornerNormals() {
    std::array<CornerNormal, 8> normals{{
        {-1, 1, -1},
        {1, 1, -1},
        {1, 1, 1},
        {-1, 1, 1},
        {-1, -1, -1},
        {1, -1, -1},
        {1, -1, 1},
        {-1, -1, 1},
    }};
    for (CornerNormal& n : normals) {
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        n.x /= length;
        n.y /= length;
        n.z /= length;
    }
    return normals;
}

void drawIntegralSolids(SurfaceStepState& s) {
    const Graph& g = s.g;
    if (!g.IntShowBar || (g.GraphType != 46 && g.GraphType != 47)) return;
    const std::array<CornerNormal, 8> normals = columnCornerNormals();
    if (g.GraphType == 46)
        drawDoubleIntegralColumns(g, normals);
    else
        drawTripleIntegralColumns(g, normals);
}

}  // namespace surface

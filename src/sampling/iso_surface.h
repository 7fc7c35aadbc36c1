#pragma once
// Marching-cubes iso-surfaces: turns a grid of field values at stored node positions into the
// triangles of the surface on which the field equals a level, welds coinciding triangle corners
// into shared vertices with averaged normals, and draws the triangles through the OpenGL table into
// the display list being compiled. Surface drawing uses it for implicit surfaces (level 0).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/checked_array.h"

namespace isoSurface {

/// Highest node index the polygoniser takes along each grid index (nodes 0..50).
inline constexpr int32_t kMaxNodeIndex = 50;

/// Polygonises the cells between the nodes 0..nu x 0..nv x 0..nw of the grids X, Y, Z (each node's
/// data position) and V (the field value there) at `level`, and draws the triangles: one GL_TRIANGLES
/// pair per triangle, each corner with the averaged unit normal of its welded vertex, at the corner's
/// position divided by SceneScale less SceneOffset, in the packed colour `color`, inside a pushed
/// modelview matrix. Counts above 50 or above a grid's bounds are lowered to what both hold; a count
/// below 1 gives no cells (the colour is still set). The two float arguments are not read.
void DrawIsoSurface(int32_t nu, int32_t nv, int32_t nw, const FixedFloatGrid<3>& X,
                    const FixedFloatGrid<3>& Y, const FixedFloatGrid<3>& Z, const FixedFloatGrid<3>& V,
                    float level, float, float, int32_t color);

/// One point of the polygoniser: a position in scene units (already divided by SceneScale), the
/// field value, and, in a triangle corner, the number of its welded vertex.
struct GridPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float value = 0.0f;
    int32_t index = 0;
};

struct IsoTriangle {
    std::array<GridPoint, 3> corners;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;  // unit face normal; (1, 0, 0) when the area is zero
    bool hasArea = true;                    // false when the corners lie on one line or one point
};

struct IsoVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;  // sum of face normals, then the unit vertex normal
    int32_t count = 0;                      // triangles with an area sharing the vertex
};

/// The triangles and welded vertices of one polygonisation (what DrawIsoSurface draws).
struct IsoMesh {
    std::vector<IsoTriangle> triangles;
    std::vector<IsoVertex> vertices;
};

/// The geometry DrawIsoSurface would draw, without drawing it: grid positions divided by SceneScale,
/// triangles in creation order, vertex normals already averaged. A triangle without area (where
/// the surface passes exactly through grid nodes) adds nothing to the normals of its corners; a
/// vertex that only such triangles share gets (1, 0, 0). Counts are limited as there.
void BuildIsoSurface(int32_t nu, int32_t nv, int32_t nw, const FixedFloatGrid<3>& X,
                     const FixedFloatGrid<3>& Y, const FixedFloatGrid<3>& Z, const FixedFloatGrid<3>& V,
                     float level, IsoMesh& mesh);

/// The triangle table as text: 256 rows of 16 comma-separated edge numbers (-1 after the last
/// triangle), each row but the last ending in a comma.
const std::array<std::string_view, 256>& TriTableText();
/// The edge table as text: 256 comma-separated numbers, bit e set when cell edge e is cut.
std::string_view EdgeTableText();

/// The cut point on the segment p1-p2 (field values f1, f2) at the level: p1 when f1 is exactly
/// the level (or f1 equals f2), p2 when f2 is; otherwise linear interpolation in 32-bit floats.
GridPoint VertexInterp(const GridPoint& p1, const GridPoint& p2, float f1, float f2, float level);
/// True when the two positions differ by less than 0.00001 in each coordinate.
bool SamePoint(const GridPoint& p, const GridPoint& q);
/// Unit normal of (p0 - p1) x (p1 - p2); (1, 0, 0) for a degenerate triangle.
std::array<float, 3> FaceNormal(const GridPoint& p0, const GridPoint& p1, const GridPoint& p2);

}  // namespace isoSurface

// 2.5D strips (GraphType 3), tables (5) and strip animations (10): a plane curve shown as a ribbon.
// Row 0 of the grid holds the curve, row 1 the same points 3 units further along scene z (written
// by GetBox); quad c spans the corners A = P(0, c), B = P(1, c), C = P(1, c + 1), D = P(0, c + 1).
// The quads are lit with normals from their diagonals, averaged at the columns (and across the
// seam of a closed curve), and coloured per corner by the fill style.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "draw/draw_support.h"
#include "draw/space_drawing.h"
#include "model/colormap.h"

using namespace draw_support;

namespace space_drawing {
namespace {

using Vec3 = std::array<float, 3>;

// Ends of a strip closer than this on every axis are joined into one seam.
constexpr float kSeamTolerance = 0.001f;
// A quad whose diagonals are parallel keeps a zero normal instead of dividing by zero.
constexpr float kShortestNormal = 0.0001f;
// A zero extent of the box; the gradients then give SecondColor all over.
constexpr float kSmallestExtent = 1e-9f;

// Shares the table's points into Vert3D (rows 0..StepU, at least the two rows GetBox wrote, and
// columns 0..StepV, each cut to the table's 200), creating the table points that are missing.
void shareTablePoints(Graph& g) {
    const int32_t rows = std::clamp(g.StepU, 1, PointTable::kUpperBound);
    const int32_t columns = std::clamp(g.StepV, 0, PointTable::kUpperBound);
    g.Vert3D.dimension(rows, columns);
    for (int32_t u = 0; u <= rows; ++u)
        for (int32_t v = 0; v <= columns; ++v) g.Vert3D.at(u, v) = g.VertTab3D.get(u, v);
}

// The two rows drawn in this call, read only within what sampling (or the table copy) dimensioned.
class StripGrid {
public:
    explicit StripGrid(const GraphDrawCall& call) : g_(call.g), frame_(call.frame) {
        int32_t lastColumn = -1;
        if (g_.GraphType == 10) {
            const PointGrid3& frames = g_.StripFrames;
            if (frames.dimensioned() && frames.upperBound(0) >= 1 && frame_ >= 0 &&
                frame_ <= frames.upperBound(2))
                lastColumn = frames.upperBound(1);
        } else if (g_.Vert3D.dimensioned() && g_.Vert3D.upperBound(0) >= 1) {
            lastColumn = g_.Vert3D.upperBound(1);
        }
        quads_ = std::max(0, std::min(g_.StepV, lastColumn));
    }
    /// Number of quads (columns 0..quads).
    int32_t quads() const { return quads_; }
    const GraphPoint& at(int32_t row, int32_t column) const {
        return g_.GraphType == 10 ? g_.StripFrames.point(row, column, frame_) : g_.Vert3D.point(row, column);
    }

private:
    const Graph& g_;
    int32_t frame_;
    int32_t quads_ = 0;
};

Vec3 minus(const GraphPoint& a, const GraphPoint& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 sum(const Vec3& a, const Vec3& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
float length(const Vec3& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
Vec3 divided(const Vec3& v, float by) {
    return {v[0] / by, v[1] / by, v[2] / by};
}

// The unit normal of quad c from its diagonals A - C and B - D; every quad gets one, also one
// with an undefined corner (its normal still shades its neighbours).
Vec3 quadNormal(const StripGrid& grid, int32_t c) {
    const Vec3 d1 = minus(grid.at(0, c), grid.at(1, c + 1));
    const Vec3 d2 = minus(grid.at(1, c), grid.at(0, c + 1));
    const Vec3 n{d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2], d1[0] * d2[1] - d1[1] * d2[0]};
    float l = length(n);
    if (l == 0.0f) l = kShortestNormal;
    return divided(n, l);
}

bool joined(const GraphPoint& first, const GraphPoint& last) {
    return std::fabs(first.x - last.x) < kSeamTolerance && std::fabs(first.y - last.y) < kSeamTolerance &&
           std::fabs(first.z - last.z) < kSeamTolerance;
}

// Normals at the columns 0..n, the same for both rows: the end columns take their quad's normal,
// the inner ones the sum of the two quads around them, the ends of a closed strip the sum of the
// first and the last quad; each then made unit length (a zero sum stays zero).
std::vector<Vec3> columnNormals(const StripGrid& grid, const std::vector<Vec3>& quad) {
    const int32_t n = grid.quads();
    std::vector<Vec3> normal(static_cast<size_t>(n) + 1);
    normal[0] = quad[0];
    normal[n] = quad[n - 1];
    for (int32_t c = 1; c < n; ++c) normal[c] = sum(quad[c - 1], quad[c]);
    if (joined(grid.at(0, 0), grid.at(0, n)) && joined(grid.at(1, 0), grid.at(1, n))) {
        normal[0] = normal[n] = sum(quad[n - 1], quad[0]);
    }
    for (Vec3& v : normal) {
        float l = length(v);
        if (l == 0.0f) l = 1.0f;
        v = divided(v, l);
    }
    return normal;
}

// Colours of the corners by FillStyle.
class CornerColors {
public:
    explicit CornerColors(const GraphDrawCall& call) : call_(call) {
        const Graph& g = call.g;
        extentX_ = extent(g.BoxMaxX - g.BoxMinX);
        extentY_ = extent(g.BoxMaxY - g.BoxMinY);
        extentZ_ = extent(g.BoxMaxZ - g.BoxMinZ);
    }

    ColorFractions of(const GraphPoint& p) const {
        const Graph& g = call_.g;
        switch (g.FillStyle) {
            case 1: return gradient(p.x, g.BoxMinX, extentX_);
            case 2: return gradient(p.z, g.BoxMinZ, extentZ_);
            case 3: return gradient(p.y, g.BoxMinY, extentY_);
            case 4: return call_.secondColor;
            // The colour map takes the box's own extent: one of zero shows the map's middle.
            case 5: return ColormapColor(call_.g, p.y, g.BoxMinY, g.BoxMaxY - g.BoxMinY);
            default: return ColorFractions{};  // black
        }
    }

private:
    static float extent(float e) { return e == 0.0f ? kSmallestExtent : e; }

    // From SecondColor at the lower bound to FirstColor at the upper, unclamped.
    ColorFractions gradient(float value, float lower, float extent) const {
        const ColorFractions& s = call_.secondColor;
        const ColorFractions& f = call_.firstColor;
        const float at = value - lower;
        return {s.red + at * (f.red - s.red) / extent, s.green + at * (f.green - s.green) / extent,
                s.blue + at * (f.blue - s.blue) / extent};
    }

    const GraphDrawCall& call_;
    float extentX_, extentY_, extentZ_;
};

void setDisplayMode(int32_t show) {
    switch (show) {
        case 1: gl::PolygonMode(GL_FRONT_AND_BACK, GL_POINT); break;
        case 2: gl::PolygonMode(GL_FRONT_AND_BACK, GL_LINE); break;
        case 3: gl::PolygonMode(GL_FRONT_AND_BACK, GL_FILL); break;
        default: break;
    }
}

void setShading(int32_t smoothness) {
    switch (smoothness) {
        case 1: gl::ShadeModel(GL_FLAT); break;
        case 2:
        case 3: gl::ShadeModel(GL_SMOOTH); break;
        default: break;
    }
}

bool anyUndefined(const GraphPoint& p) {
    return undefined(p.x) || undefined(p.y) || undefined(p.z);
}

void drawQuads(const GraphDrawCall& call, const StripGrid& grid, const std::vector<Vec3>& quad,
               const std::vector<Vec3>& column) {
    const int32_t smoothness = call.g.Smoothness;
    const CornerColors colors(call);
    for (int32_t c = 0; c < grid.quads(); ++c) {
        // Corners A, B, C, D with the row and column of each.
        const std::array<std::array<int32_t, 2>, 4> corner{{{0, c}, {1, c}, {1, c + 1}, {0, c + 1}}};
        std::array<ColorFractions, 4> color;
        for (size_t k = 0; k < 4; ++k) color[k] = colors.of(grid.at(corner[k][0], corner[k][1]));

        gl::Begin(GL_QUADS);
        bool defined = true;
        for (const auto& rc : corner) defined = defined && !anyUndefined(grid.at(rc[0], rc[1]));
        if (defined && (smoothness == 1 || smoothness == 2 || smoothness == 3)) {
            if (smoothness != 3) gl::Normal3f(quad[c][0], quad[c][1], quad[c][2]);
            for (size_t k = 0; k < 4; ++k) {
                if (smoothness == 3) {
                    const Vec3& n = column[corner[k][1]];
                    gl::Normal3f(n[0], n[1], n[2]);
                }
                setColor(color[k]);
                sceneVertex(grid.at(corner[k][0], corner[k][1]));
            }
        }
        gl::End();
    }
}

void drawBranch(GraphDrawCall& call) {
    Graph& g = call.g;
    if (g.GraphType == 5) shareTablePoints(g);
    setDisplayMode(g.Show);
    const StripGrid grid(call);
    if (grid.quads() < 1) {
        setShading(g.Smoothness);
        return;
    }
    std::vector<Vec3> quad(static_cast<size_t>(grid.quads()));
    for (int32_t c = 0; c < grid.quads(); ++c) quad[c] = quadNormal(grid, c);
    const std::vector<Vec3> column = columnNormals(grid, quad);
    setShading(g.Smoothness);
    drawQuads(call, grid, quad, column);
}

}  // namespace

void drawStrip(GraphDrawCall& call) {
    // The display mode and shading of a strip must not reach the graphs and axes drawn after it.
    struct RestorePolygonState {
        ~RestorePolygonState() {
            gl::PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            gl::ShadeModel(GL_SMOOTH);
        }
    } restore;
    drawBranch(call);
}

}  // namespace space_drawing

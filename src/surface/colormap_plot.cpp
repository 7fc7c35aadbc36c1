// The colour-map plot (GraphType 13): the sampled grid laid flat at its lowest height, each point
// placed by its z (across) and x (up) and coloured by its height.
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

bool undefinedPoint(const GraphPoint& p) {
    return p.x == UndefinedValue || p.y == UndefinedValue || p.z == UndefinedValue;
}

// The colour of a grid point and whether it has a value; each point is shared by up to four
// cells and worked out once.
struct PlotPoint {
    ColorFractions color;
    bool undefined = false;
};

// Two rows of plot points, kept between calls.
struct PlotWorkspace {
    std::vector<PlotPoint> rowA, rowB;
};

PlotWorkspace& plotWorkspace() {
    static PlotWorkspace shared;
    return shared;
}

}  // namespace

void drawColormapPlot(SurfaceStepState& s, SurfaceStateGuard& guard) {
    Graph& g = s.g;
    gl::PushAttrib(GL_ENABLE_BIT);
    guard.enableFlagsSaved = true;
    gl::Disable(GL_LIGHTING);

    // The colour map takes the box's own range (one of zero shows the map's middle); the height
    // gradient a range it can divide by.
    const float colormapRange = g.BoxMaxY - g.BoxMinY;
    const float range = colormapRange == 0.0f ? 1.0f / 1000000.0f : colormapRange;

    if (s.grid && s.normals && s.grid->hasCells() && s.normals->computed()) {
        const SurfaceGrid& grid = *s.grid;
        const SurfaceNormals& normals = *s.normals;
        const AxisTriple offset = runtime().SceneOffset;
        const double level = static_cast<double>(g.BoxMinY) - offset.z;
        // Fill styles other than 3 and 5 colour by height as 3 does.
        const bool byColormap = g.FillStyle == 5;
        auto fillRow = [&](int32_t u, std::vector<PlotPoint>& row) {
            for (int32_t v = 0; v <= grid.nv; ++v) {
                const GraphPoint& p = grid.at(u, v);
                PlotPoint& point = row[static_cast<std::size_t>(v)];
                if (byColormap) {
                    point.color = ColormapColor(g, p.y, g.BoxMinY, colormapRange);
                } else {
                    const float offsetY = p.y - g.BoxMinY;
                    point.color = {s.c2.red + (s.c1.red - s.c2.red) * offsetY / range,
                                   s.c2.green + (s.c1.green - s.c2.green) * offsetY / range,
                                   s.c2.blue + (s.c1.blue - s.c2.blue) * offsetY / range};
                }
                point.undefined = undefinedPoint(p);
            }
        };

        PlotWorkspace& work = plotWorkspace();
        work.rowA.resize(static_cast<std::size_t>(grid.nv) + 1);
        work.rowB.resize(static_cast<std::size_t>(grid.nv) + 1);
        std::vector<PlotPoint>* low = &work.rowA;   // row u
        std::vector<PlotPoint>* high = &work.rowB;  // row u + 1
        fillRow(0, *low);
        for (int32_t u = 0; u < grid.nu; ++u) {
            fillRow(u + 1, *high);
            for (int32_t v = 0; v < grid.nv; ++v) {
                const auto column = static_cast<std::size_t>(v);
                // Drawn in the order P00, P01, P11, P10.
                const std::array<std::array<int32_t, 2>, 4> order{
                    {{u, v}, {u, v + 1}, {u + 1, v + 1}, {u + 1, v}}};
                const std::array<const PlotPoint*, 4> points{&(*low)[column], &(*low)[column + 1],
                                                             &(*high)[column + 1], &(*high)[column]};
                if (points[0]->undefined || points[1]->undefined || points[2]->undefined ||
                    points[3]->undefined)
                    continue;
                gl::Begin(GL_QUADS);
                for (int k = 0; k < 4; ++k) {
                    const GraphPoint& p = grid.at(order[k][0], order[k][1]);
                    const Normal& n = normals.vertex(order[k][0], order[k][1]);
                    const ColorFractions& c = points[k]->color;
                    gl::Normal3d(n.x, n.y, n.z);
                    gl::Color3d(c.red, c.green, c.blue);
                    gl::Vertex3d(static_cast<double>(p.z) - offset.x, static_cast<double>(p.x) - offset.y,
                                 level);
                }
                gl::End();
            }
            std::swap(low, high);
        }
    }

    gl::PopAttrib();
    guard.enableFlagsSaved = false;
}

}  // namespace surface

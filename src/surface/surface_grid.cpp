// The grid a surface is drawn from.
#include "surface/surface_grid.h"

#include <algorithm>

#include "expr/globals.h"

namespace surface {

namespace {

// Stands for a position that holds no point: every coordinate undefined.
const GraphPoint& missingPoint() {
    static const GraphPoint point = [] {
        GraphPoint p;
        p.x = p.y = p.z = UndefinedValue;
        return p;
    }();
    return point;
}

const GraphPoint& pointOrMissing(const std::shared_ptr<GraphPoint>& cell) {
    return cell ? *cell : missingPoint();
}

// Vert3D's points (i, j) refer to the source's, over the counts and what both grids hold.
// `reallocate` first gives Vert3D the bounds of the source cut to the counts.
void share(Graph& g, const PointGrid2& source, int32_t countU, int32_t countV, bool reallocate) {
    if (!source.dimensioned()) return;
    int32_t nu = std::min(countU, source.upperBound(0));
    int32_t nv = std::min(countV, source.upperBound(1));
    if (nu < 0 || nv < 0) return;
    if (reallocate) {
        g.Vert3D.dimension(nu, nv);
    } else {
        if (!g.Vert3D.dimensioned()) return;
        nu = std::min(nu, g.Vert3D.upperBound(0));
        nv = std::min(nv, g.Vert3D.upperBound(1));
    }
    for (int32_t i = 0; i <= nu; ++i)
        for (int32_t j = 0; j <= nv; ++j) g.Vert3D.at(i, j) = source.at(i, j);
}

}  // namespace

void SurfaceGrid::view(const PointGrid2& grid, int32_t countU, int32_t countV) {
    clear();
    if (!grid.dimensioned()) return;
    const int32_t u = std::min(countU, grid.upperBound(0));
    const int32_t v = std::min(countV, grid.upperBound(1));
    if (u < 0 || v < 0) return;
    nu = u;
    nv = v;
    gather(grid.elements().data(), static_cast<std::size_t>(grid.upperBound(0)) + 1);
}

void SurfaceGrid::view(const PointGrid3& frames, int32_t frame, int32_t countU, int32_t countV) {
    clear();
    if (!frames.dimensioned() || frame < 0 || frame > frames.upperBound(2)) return;
    const int32_t u = std::min(countU, frames.upperBound(0));
    const int32_t v = std::min(countV, frames.upperBound(1));
    if (u < 0 || v < 0) return;
    nu = u;
    nv = v;
    // The frame's points are the cells from (0, 0, frame) on, first index fastest.
    gather(&frames.at(0, 0, frame), static_cast<std::size_t>(frames.upperBound(0)) + 1);
}

void SurfaceGrid::gather(const std::shared_ptr<GraphPoint>* cells, std::size_t stride) {
    const auto rows = static_cast<std::size_t>(nu) + 1;
    const auto columns = static_cast<std::size_t>(nv) + 1;
    points_.resize(rows * columns);
    // A band of columns at a time, each row of the band in turn: the source is read along its
    // storage order in a few streams and the copies are written in short runs.
    constexpr std::size_t kBand = 16;
    for (std::size_t j0 = 0; j0 < columns; j0 += kBand) {
        const std::size_t j1 = std::min(columns, j0 + kBand);
        for (std::size_t i = 0; i < rows; ++i)
            for (std::size_t j = j0; j < j1; ++j) points_[i * columns + j] = pointOrMissing(cells[i + stride * j]);
    }
}

void chooseGrid(Graph& g) {
    switch (g.GraphType) {
        case 6: {
            const int32_t nu = std::min(g.StepU, PointTable::kUpperBound);
            const int32_t nv = std::min(g.StepV, PointTable::kUpperBound);
            if (nu < 0 || nv < 0) break;
            g.Vert3D.dimension(nu, nv);
            for (int32_t i = 0; i <= nu; ++i)
                for (int32_t j = 0; j <= nv; ++j) g.Vert3D.at(i, j) = g.VertTab3D.get(i, j);
            break;
        }
        case 21:
        case 22:
            g.StepU = kRevolutionSteps;
            share(g, g.RevolutionGrid, kRevolutionSteps, g.StepV, true);
            break;
        case 45:
            g.StepU = kRevolutionSteps;
            share(g, g.ExtrusionGrid, kRevolutionSteps, g.StepV, true);
            break;
        default: break;
    }
    if (g.ShowSurPX) share(g, g.PartialXGrid, g.StepU, g.StepV, false);
    if (g.ShowSurPY) share(g, g.PartialYGrid, g.StepU, g.StepV, false);
}

void viewDrawnGrid(const Graph& g, int32_t frame, SurfaceGrid& grid) {
    if (g.GraphType == 12)
        grid.view(g.Anim3D, frame, g.StepU, g.StepV);
    else
        grid.view(g.Vert3D, g.StepU, g.StepV);
}

}  // namespace surface

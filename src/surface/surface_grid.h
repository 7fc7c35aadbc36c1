#pragma once
// The point grid a surface is drawn from, and the step that chooses it: 3D tables, surfaces of
// revolution, extruded surfaces and the partial-derivative surfaces share their points into Vert3D;
// a surface animation is drawn from its frame of Anim3D.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/graph.h"

namespace surface {

/// Read-only view of the points (i, j), i = 0..nu, j = 0..nv, of the grid being drawn. A position
/// the source grid leaves empty reads as a point whose coordinates are all UndefinedValue, so its
/// cells are left out like those of an undefined sample.
///
/// The view holds copies of the points, row i after row i: the source grids keep each point in a
/// heap block of its own, in the order u fastest, so reading them along a row of the mesh would
/// touch a new memory page at every point of a large grid.
class SurfaceGrid {
public:
    /// Point indices 0..nu by 0..nv; -1 when there is no grid.
    int32_t nu = -1, nv = -1;

    /// At least one cell along both indices.
    bool hasCells() const { return nu >= 1 && nv >= 1; }
    const GraphPoint& at(int32_t i, int32_t j) const {
        return points_[static_cast<std::size_t>(i) * static_cast<std::size_t>(nv + 1) +
                       static_cast<std::size_t>(j)];
    }

    /// Points (i, j) of a 2-index grid for i <= countU, j <= countV, cut to what the grid holds.
    void view(const PointGrid2& grid, int32_t countU, int32_t countV);
    /// Points (i, j, frame) of a frame grid, cut to what it holds; no grid when it has no such frame.
    void view(const PointGrid3& frames, int32_t frame, int32_t countU, int32_t countV);
    /// No grid (no cells).
    void clear() {
        nu = nv = -1;
        points_.clear();
    }

private:
    // Copies the points (i, j) for i <= nu, j <= nv from cells holding (i, j) at i + stride * j.
    void gather(const std::shared_ptr<GraphPoint>* cells, std::size_t stride);

    std::vector<GraphPoint> points_;  // (i, j) at i * (nv + 1) + j; storage kept between calls
};

/// The grid step: writes into the graph what the drawing of its family needs.
///  - GraphType 6: Vert3D becomes (0..StepU, 0..StepV), at most 0..200 each, and shares the table's
///    points (an empty table position gets a new point first);
///  - GraphType 21, 22: StepU becomes 30 and Vert3D (0..30, 0..StepV) shares RevolutionGrid;
///    45 the same with ExtrusionGrid;
///  - ShowSurPX, then ShowSurPY: Vert3D's points (i, j) become PartialXGrid's, then PartialYGrid's
///    (so with both the derivative by y is drawn).
/// A source grid smaller than the counts gives what it holds; a source that was never sampled
/// leaves Vert3D as it is.
void chooseGrid(Graph& g);

/// The grid the mesh of the graph is drawn from after chooseGrid: Anim3D at `frame` for
/// GraphType 12, Vert3D otherwise, over the counts StepU x StepV.
void viewDrawnGrid(const Graph& g, int32_t frame, SurfaceGrid& grid);

}  // namespace surface

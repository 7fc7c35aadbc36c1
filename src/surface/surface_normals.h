#pragma once
// Unit normals of a surface mesh: one per cell, from the cross product of its diagonals, and one
// per grid point, the normalised sum of the cell normals around it. Where the mesh closes on
// itself (its first and last columns, or rows, lie on one another: a cylinder, a sphere, a torus)
// the points of the seam take the cells of both sides, so both copies of a seam point get the same
// normal. All arithmetic is in 32-bit floats.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "surface/surface_grid.h"

namespace surface {

struct Normal {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

/// How the normals of one grid are taken.
struct NormalSettings {
    /// Seam tolerance per axis (scene x, y, z): two end points lie on one another when they differ
    /// by strictly less than this on every axis. Take cellSize * 8 / 10 (seamTolerance).
    Normal tolerance;
    /// Colour-map plots: the cell normals are those of the grid flattened to the height `flatY`
    /// (the seam tests still compare the stored heights).
    bool flatten = false;
    float flatY = 0.0f;
};

/// The seam tolerance of an axis of the given cell size: cellSize * 8 / 10 as a 32-bit float.
float seamTolerance(float cellSize);

class SurfaceNormals {
public:
    /// Computes the normals of every cell and point of `grid`. A grid without cells (fewer than
    /// one step along either index) gets none. The storage is kept for the next call.
    void compute(const SurfaceGrid& grid, const NormalSettings& settings);

    /// Cell (i, j), i < nu, j < nv: the unit normal of the diagonals' cross product
    /// (P(i, j) - P(i + 1, j + 1)) x (P(i + 1, j) - P(i, j + 1)); zero for a degenerate cell.
    const Normal& cell(int32_t i, int32_t j) const {
        return cells_[static_cast<std::size_t>(i) * static_cast<std::size_t>(nv_) +
                      static_cast<std::size_t>(j)];
    }
    /// Point (i, j), i <= nu, j <= nv: unit vertex normal (zero where the cells around cancel).
    const Normal& vertex(int32_t i, int32_t j) const {
        return vertices_[static_cast<std::size_t>(i) * static_cast<std::size_t>(nv_ + 1) +
                         static_cast<std::size_t>(j)];
    }
    /// Whether normals were computed (the grid had cells).
    bool computed() const { return nu_ >= 1 && nv_ >= 1; }
    /// Whether the last grid closed between its columns j = 0 and j = nv, and between its rows.
    bool closedColumns() const { return closedColumns_; }
    bool closedRows() const { return closedRows_; }

private:
    Normal& N(int32_t i, int32_t j) {
        return cells_[static_cast<std::size_t>(i) * static_cast<std::size_t>(nv_) +
                      static_cast<std::size_t>(j)];
    }
    Normal& S(int32_t i, int32_t j) {
        return vertices_[static_cast<std::size_t>(i) * static_cast<std::size_t>(nv_ + 1) +
                         static_cast<std::size_t>(j)];
    }

    int32_t nu_ = 0, nv_ = 0;
    bool closedColumns_ = false, closedRows_ = false;
    std::vector<Normal> cells_;     // (i, j) at i * nv + j
    std::vector<Normal> vertices_;  // (i, j) at i * (nv + 1) + j
};

}  // namespace surface

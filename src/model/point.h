#pragma once
// The point GraphPoint and the point grids built from it.
//
// A point is the element of every sample grid, table and animation frame of a graph, and the marker
// that drawing builds on the fly for extrema, roots, intersections, stems and point graphs. Points are
// shared by reference (std::shared_ptr): a table point may be held by two graphs at once.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/checked_array.h"

class GraphPoint {
public:
    // Marker shape (MarkerSymbol 1..6); 0 and any other value draw no flat marker.
    int32_t Symbol = 0;
    bool Show = false;    // stored only
    bool Hollow = false;  // stored only; the hollow marker is Symbol 2
    // Coordinates in scene axis order (y vertical).
    float z = 0.0f;
    float y = 0.0f;
    float x = 0.0f;
    int32_t Color = 0;   // packed colour red + 256 green + 65536 blue
    float Size = 0.15f;  // marker size

    /// A new point at (x, y, z) with every other field at its default; this point is unchanged.
    std::shared_ptr<GraphPoint> Init(float x, float y, float z) const;

    /// Draws the point into the current OpenGL display list, in Color. In a 2D document it is the flat
    /// marker chosen by Symbol, at (x, y) already divided by SceneScale, less SceneOffset; sizes in
    /// scene units. In the other document kinds it is a sphere (radius Size * 5 / 100 + 0.05) at the
    /// point divided by SceneScale less SceneOffset, whatever Symbol holds. Leaves the colour (and, for
    /// the hollow circle and the cross-hair, the line width) set.
    void Draw() const;
};

/// A grid of shared points. Dimensioning leaves every position empty; fillWithNewPoints puts a fresh
/// default point at each. point() is the checked read used by the model's own methods: an index out of
/// bounds raises subscript-out-of-range, an empty position the missing-object error.
template <std::size_t Rank>
class PointGrid : public Grid<std::shared_ptr<GraphPoint>, Rank> {
public:
    void fillWithNewPoints() {
        for (auto& cell : this->elements()) cell = std::make_shared<GraphPoint>();
    }
    template <class... I>
    GraphPoint& point(I... index) const {
        const std::shared_ptr<GraphPoint>& cell = this->at(index...);
        if (!cell) model_error::throwMissingObject();
        return *cell;
    }
};

using PointGrid1 = PointGrid<1>;
using PointGrid2 = PointGrid<2>;
using PointGrid3 = PointGrid<3>;

/// The data table of a table graph: a fixed 201 x 201 grid of point positions (indexes 0..200).
/// A position is empty until it is read: the first read puts a new default point there and every later
/// read returns that same point. Storage for the positions is taken on first use.
class PointTable {
public:
    static constexpr int32_t kUpperBound = 200;

    /// The point at (u, v), created with the point defaults when the position is empty.
    std::shared_ptr<GraphPoint> get(int32_t u, int32_t v);
    /// Stores a reference to the given point at (u, v).
    void set(int32_t u, int32_t v, std::shared_ptr<GraphPoint> point);
    /// True when (u, v) holds a point; creates nothing. Out-of-bounds indexes raise as for get.
    bool holdsPoint(int32_t u, int32_t v) const;

private:
    static std::size_t offset(int32_t u, int32_t v);
    std::vector<std::shared_ptr<GraphPoint>> cells_;
};

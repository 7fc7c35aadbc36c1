// The view of the grid a surface is drawn from: every point (i, j) of the counts, read from grids
// wider than the counts, across more columns than the copy takes at a time.
#include "surface/surface_grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "expr/globals.h"
#include "surface_test_support.h"

namespace {

using surface::SurfaceGrid;

// Point (i, j) of source layer k holds (i, j, 1000 k + 100 i + j).
float mark(int32_t i, int32_t j, int32_t k = 0) {
    return static_cast<float>(1000 * k + 100 * i + j);
}

void expectView(const SurfaceGrid& grid, int32_t nu, int32_t nv, int32_t layer, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(grid.nu, nu);
    ASSERT_EQ(grid.nv, nv);
    int wrong = 0;
    for (int32_t i = 0; i <= nu; ++i)
        for (int32_t j = 0; j <= nv; ++j) {
            const GraphPoint& p = grid.at(i, j);
            if (p.x != float(i) || p.y != float(j) || p.z != mark(i, j, layer)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(SurfaceGridView, HoldsEveryPointOfTheCountsOfAWiderGrid) {
    PointGrid2 points;
    surface_testing::fillGrid(points, 24, 40, [](int32_t i, int32_t j) {
        return std::array<float, 3>{float(i), float(j), mark(i, j)};
    });
    SurfaceGrid grid;
    grid.view(points, 19, 37);
    expectView(grid, 19, 37, 0, "counts inside the grid");
    grid.view(points, 30, 50);
    expectView(grid, 24, 40, 0, "counts cut to the grid");

    // A position without a point reads as a point without a value.
    points.at(3, 33).reset();
    grid.view(points, 19, 37);
    EXPECT_EQ(grid.at(3, 33).x, UndefinedValue);
    EXPECT_EQ(grid.at(3, 33).z, UndefinedValue);
    EXPECT_EQ(grid.at(3, 32).z, mark(3, 32));
}

TEST(SurfaceGridView, HoldsThePointsOfOneFrame) {
    PointGrid3 frames;
    frames.dimension(21, 33, 2);
    for (int32_t k = 0; k <= 2; ++k)
        for (int32_t j = 0; j <= 33; ++j)
            for (int32_t i = 0; i <= 21; ++i) {
                auto p = std::make_shared<GraphPoint>();
                p->x = float(i);
                p->y = float(j);
                p->z = mark(i, j, k);
                frames.at(i, j, k) = p;
            }
    SurfaceGrid grid;
    grid.view(frames, 1, 20, 30);
    expectView(grid, 20, 30, 1, "frame 1");
    grid.view(frames, 2, 21, 33);
    expectView(grid, 21, 33, 2, "the last frame, whole");
    grid.view(frames, 3, 21, 33);
    EXPECT_FALSE(grid.hasCells());
}

}  // namespace

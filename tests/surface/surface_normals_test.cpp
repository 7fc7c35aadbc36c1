// Cell and vertex normals of surface grids, against values worked out by hand.
#include "surface/surface_normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "surface_test_support.h"

namespace {

using surface::Normal;
using surface::NormalSettings;
using surface::SurfaceGrid;
using surface::SurfaceNormals;
using surface_testing::fillGrid;
using surface_testing::PointFunction;

struct Computed {
    PointGrid2 points;
    SurfaceGrid grid;
    SurfaceNormals normals;
};

void compute(Computed& c, int32_t nu, int32_t nv, const PointFunction& f, const NormalSettings& settings) {
    fillGrid(c.points, nu, nv, f);
    c.grid.view(c.points, nu, nv);
    c.normals.compute(c.grid, settings);
}

NormalSettings tolerance(float t) {
    NormalSettings s;
    s.tolerance = {t, t, t};
    return s;
}

void expectNormal(const Normal& n, float x, float y, float z, const std::string& where, float eps = 1e-6f) {
    EXPECT_NEAR(n.x, x, eps) << where;
    EXPECT_NEAR(n.y, y, eps) << where;
    EXPECT_NEAR(n.z, z, eps) << where;
}

Normal unit(float x, float y, float z) {
    const float l = std::sqrt(x * x + y * y + z * z);
    return {x / l, y / l, z / l};
}

TEST(SurfaceNormals, FlatGridsFaceByTheirOrder) {
    struct Case {
        const char* name;
        PointFunction f;
        float y;
    };
    const std::vector<Case> cases{
        {"(j, 0, i)",
         [](int32_t i, int32_t j) {
             return std::array<float, 3>{float(j), 0, float(i)};
         },
         1.0f},
        {"(i, 0, j)",
         [](int32_t i, int32_t j) {
             return std::array<float, 3>{float(i), 0, float(j)};
         },
         -1.0f},
    };
    for (const Case& c : cases) {
        Computed m;
        compute(m, 3, 4, c.f, tolerance(0.5f));
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 4; ++j) expectNormal(m.normals.cell(i, j), 0, c.y, 0, c.name);
        for (int32_t i = 0; i <= 3; ++i)
            for (int32_t j = 0; j <= 4; ++j) expectNormal(m.normals.vertex(i, j), 0, c.y, 0, c.name);
        EXPECT_FALSE(m.normals.closedColumns());
        EXPECT_FALSE(m.normals.closedRows());
    }
}

TEST(SurfaceNormals, OneCellGivesItsNormalToAllFourCornersClosedOrNot) {
    // A tilted cell: the corners (0,0,0), (1,1,0), (1,2,1), (0,1,1) give d1 = (-1,-2,-1), d2 = (1,0,-1),
    // n = (2, -2, 2).
    const PointFunction tilted = [](int32_t i, int32_t j) {
        return std::array<float, 3>{float(i), float(i + j), float(j)};
    };
    for (float t : {0.1f, 100.0f}) {  // no seam, and both seams closed
        Computed m;
        compute(m, 1, 1, tilted, tolerance(t));
        const Normal n = unit(2, -2, 2);
        expectNormal(m.normals.cell(0, 0), n.x, n.y, n.z, "cell");
        for (int32_t i = 0; i <= 1; ++i)
            for (int32_t j = 0; j <= 1; ++j) expectNormal(m.normals.vertex(i, j), n.x, n.y, n.z, "corner");
        EXPECT_EQ(m.normals.closedColumns(), t > 1);
        EXPECT_EQ(m.normals.closedRows(), t > 1);
    }
}

TEST(SurfaceNormals, DegenerateCellDropsOutOfItsNeighbours) {
    // Row i = 0 collapsed onto one point, like the pole of a sphere.
    const PointFunction f = [](int32_t i, int32_t j) {
        if (i == 0) return std::array<float, 3>{0, 0, 0};
        return std::array<float, 3>{float(j), 0, float(i)};
    };
    Computed m;
    compute(m, 2, 2, f, tolerance(0.01f));
    // Cell (0, j): P00 = P01 = origin, P10 = (j, 0, 1), P11 = (j + 1, 0, 1): the diagonals are
    // not parallel, so the cell at the pole still has a proper normal.
    expectNormal(m.normals.cell(0, 0), 0, 1, 0, "pole cell");
    // A cell whose four points lie on one line has no normal at all.
    Computed line;
    compute(
        line, 1, 2,
        [](int32_t, int32_t j) {
            return std::array<float, 3>{float(j), 0, 0};
        },
        tolerance(0.01f));
    expectNormal(line.normals.cell(0, 0), 0, 0, 0, "line cell");
    expectNormal(line.normals.vertex(0, 1), 0, 0, 0, "zero sum stays zero");
}

// A cylinder around the scene y axis: column j is the angle, row i the height.
std::array<float, 3> cylinder(int32_t i, int32_t j, int32_t steps) {
    const double a = 2 * std::numbers::pi * j / steps;
    return {static_cast<float>(std::cos(a)), static_cast<float>(i), static_cast<float>(std::sin(a))};
}

TEST(SurfaceNormals, CylinderSeamJoinsBothColumns) {
    constexpr int32_t kU = 3, kV = 8;
    Computed closed;
    compute(
        closed, kU, kV, [](int32_t i, int32_t j) { return cylinder(i, j, kV); }, tolerance(0.2f));
    ASSERT_TRUE(closed.normals.closedColumns());
    EXPECT_FALSE(closed.normals.closedRows());
    for (int32_t i = 0; i <= kU; ++i) {
        const Normal& a = closed.normals.vertex(i, 0);
        const Normal& b = closed.normals.vertex(i, kV);
        expectNormal(a, b.x, b.y, b.z, "seam point " + std::to_string(i));
        // The seam point lies at angle 0: its normal points outward along +x (or inward, by the
        // order of the grid), horizontal.
        EXPECT_NEAR(std::fabs(a.x), 1.0f, 1e-5f);
        EXPECT_NEAR(a.y, 0.0f, 1e-6f);
    }
    // Interior seam points take the four-cell sum N(i-1,0)+N(i,0)+N(i-1,V-1)+N(i,V-1).
    const auto& n = closed.normals;
    const Normal sum{n.cell(0, 0).x + n.cell(1, 0).x + n.cell(0, kV - 1).x + n.cell(1, kV - 1).x,
                     n.cell(0, 0).y + n.cell(1, 0).y + n.cell(0, kV - 1).y + n.cell(1, kV - 1).y,
                     n.cell(0, 0).z + n.cell(1, 0).z + n.cell(0, kV - 1).z + n.cell(1, kV - 1).z};
    const Normal expected = unit(sum.x, sum.y, sum.z);
    expectNormal(n.vertex(1, 0), expected.x, expected.y, expected.z, "four-cell sum");

    // With a tolerance too small the seam stays open and both columns keep their border sums,
    // which differ.
    Computed open;
    compute(
        open, kU, kV, [](int32_t i, int32_t j) { return cylinder(i, j, kV); }, tolerance(0.0f));
    EXPECT_FALSE(open.normals.closedColumns());
    EXPECT_GT(std::fabs(open.normals.vertex(1, 0).z - open.normals.vertex(1, kV).z), 0.1f);
}

TEST(SurfaceNormals, TorusClosesBothSeamsAndCornersKeepTheRowSums) {
    constexpr int32_t kU = 6, kV = 8;
    const PointFunction torus = [](int32_t i, int32_t j) {
        const double a = 2 * std::numbers::pi * i / kU, b = 2 * std::numbers::pi * j / kV;
        const double r = 3 + std::cos(b);
        return std::array<float, 3>{static_cast<float>(r * std::cos(a)), static_cast<float>(std::sin(b)),
                                    static_cast<float>(r * std::sin(a))};
    };
    Computed m;
    compute(m, kU, kV, torus, tolerance(0.1f));
    ASSERT_TRUE(m.normals.closedColumns());
    ASSERT_TRUE(m.normals.closedRows());
    const auto& n = m.normals;
    // Corners: the row pass's two-cell sums.
    const auto sum2 = [&](int32_t i1, int32_t j1, int32_t i2, int32_t j2) {
        const Normal& a = n.cell(i1, j1);
        const Normal& b = n.cell(i2, j2);
        return unit(a.x + b.x, a.y + b.y, a.z + b.z);
    };
    const Normal c0 = sum2(0, 0, kU - 1, 0);
    expectNormal(n.vertex(0, 0), c0.x, c0.y, c0.z, "(0, 0)");
    expectNormal(n.vertex(kU, 0), c0.x, c0.y, c0.z, "(U, 0)");
    const Normal cV = sum2(0, kV - 1, kU - 1, kV - 1);
    expectNormal(n.vertex(0, kV), cV.x, cV.y, cV.z, "(0, V)");
    expectNormal(n.vertex(kU, kV), cV.x, cV.y, cV.z, "(U, V)");
    // Seam points of rows and columns: equal on both sides.
    for (int32_t j = 1; j < kV; ++j) {
        const Normal& a = n.vertex(0, j);
        expectNormal(n.vertex(kU, j), a.x, a.y, a.z, "row seam " + std::to_string(j));
    }
    for (int32_t i = 1; i < kU; ++i) {
        const Normal& a = n.vertex(i, 0);
        expectNormal(n.vertex(i, kV), a.x, a.y, a.z, "column seam " + std::to_string(i));
    }
}

TEST(SurfaceNormals, SeamTestIsStrictAndComparesOnlyTheEndPairs) {
    // A flat strip whose last column lies `gap` along z past the first: (j mod 4, 0, i), with column
    // 4 moved to z + gap. Only the end pairs count: the middle points differ by up to 3.
    const auto strip = [](float gap) {
        return [gap](int32_t i, int32_t j) {
            if (j == 4) return std::array<float, 3>{0, 0, float(i) + gap};
            return std::array<float, 3>{float(j), 0, float(i)};
        };
    };
    const float t = surface::seamTolerance(0.5f);  // 0.4
    NormalSettings s = tolerance(t);
    struct Case {
        float gap;
        bool closed;
    };
    for (const Case& c : {Case{0.0f, true}, Case{t / 2, true}, Case{t, false}, Case{2 * t, false}}) {
        Computed m;
        compute(m, 2, 4, strip(c.gap), s);
        EXPECT_EQ(m.normals.closedColumns(), c.closed) << "gap " << c.gap;
    }
    EXPECT_FLOAT_EQ(t, 0.4f);
}

TEST(SurfaceNormals, FlatBoxAxisFindsNoSeam) {
    // A flat disc in the plane y = 0: all its points share one height, so the height axis has a
    // cell size of 0 and a tolerance of 0, and no difference is strictly below it.
    const PointFunction disc = [](int32_t i, int32_t j) {
        const double a = 2 * std::numbers::pi * j / 8;
        return std::array<float, 3>{static_cast<float>(i * std::cos(a)), 0,
                                    static_cast<float>(i * std::sin(a))};
    };
    NormalSettings s;
    s.tolerance = {surface::seamTolerance(1.0f), surface::seamTolerance(0.0f), surface::seamTolerance(1.0f)};
    Computed m;
    compute(m, 2, 8, disc, s);
    EXPECT_FALSE(m.normals.closedColumns());
    EXPECT_FALSE(m.normals.closedRows());
}

TEST(SurfaceNormals, ColourMapCellsLieFlatButSeamsReadStoredHeights) {
    // A bumpy grid flattened to y = -2: every cell normal is (0, 1, 0); the stored heights at the
    // ends differ by 5, so even a generous x/z tolerance finds no seam along the rows.
    const PointFunction bumpy = [](int32_t i, int32_t j) {
        return std::array<float, 3>{float(j), float(i * i + j), float(i)};
    };
    NormalSettings s;
    s.tolerance = {100, 4, 100};
    s.flatten = true;
    s.flatY = -2;
    Computed m;
    compute(m, 2, 3, bumpy, s);
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t j = 0; j < 3; ++j) expectNormal(m.normals.cell(i, j), 0, 1, 0, "flattened cell");
    EXPECT_TRUE(m.normals.closedColumns());  // heights at j = 0 and 3 differ by 3 < 4
    EXPECT_FALSE(m.normals.closedRows());    // heights at i = 0 and 2 differ by 4, not below 4
}

TEST(SurfaceNormals, GridWithoutCellsHasNone) {
    Computed m;
    compute(m, 0, 3, surface_testing::flatGrid, tolerance(1));
    EXPECT_FALSE(m.normals.computed());
}

}  // namespace

// The marching-cubes polygoniser: its tables, one and two hand-checked cubes, welding (checked
// against a plain backward scan over all earlier vertices), normals, count limits and the drawing.

#include "sampling/iso_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <sstream>

#include "model/runtime.h"
#include "platform/gl_api.h"
#include "platform/gl_recorder.h"

namespace {

using isoSurface::GridPoint;
using isoSurface::IsoMesh;

// Checks an isosurface builder against cubes worked out by hand and against independent
// recomputations. A test fills coordinate and value grids from a formula, then either calls
// BuildIsoSurface and inspects the triangles and welded vertices of the mesh, or calls
// DrawIsoSurface and inspects the primitives and GL calls held by the recorder. The fixture resets
// the global runtime settings around each test, because drawing applies the scale and offset
// stored there. Welding is compared with a slow reference scan, and shading with the analytic
// gradient of the field.
struct Field {
    FixedFloatGrid<3> X, Y, Z, V;
    // Node (i, j, k) at position (i, j, k) * spacing with value f there, for nodes 0..n per axis.
    Field(int n, const std::function<float(float, float, float)>& f, float spacing = 1.0f)
        : X({n, n, n}), Y({n, n, n}), Z({n, n, n}), V({n, n, n}) {
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j)
                for (int k = 0; k <= n; ++k) {
                    X.at(i, j, k) = i * spacing;
                    Y.at(i, j, k) = j * spacing;
                    Z.at(i, j, k) = k * spacing;
                    V.at(i, j, k) = f(i * spacing, j * spacing, k * spacing);
                }
    }
};

// Splits at commas and skips items made only of spaces. The comma that ends a table row adds no
// number, since getline finds nothing after it.
std::vector<int> numbers(std::string_view text) {
    std::vector<int> out;
    std::stringstream in{std::string(text)};
    std::string item;
    while (std::getline(in, item, ','))
        if (item.find_first_not_of(' ') != std::string::npos) out.push_back(std::stoi(item));
    return out;
}

class IsoSurfaceTest : public ::testing::Test {
protected:
    // The settings are global, so a scale or offset set by one test would otherwise shift the
    // positions expected by the next.
    void SetUp() override { runtime() = RuntimeSettings{}; }
    void TearDown() override { runtime() = RuntimeSettings{}; }
    // Declared before the backend scope that takes its address, so it is destroyed after that
    // scope.
    gl::GlRecorder recorder;
    gl::ScopedBackend use{&recorder};
};

TEST_F(IsoSurfaceTest, TablesAreTheCutEdgesAndTheirTriangles) {
    const auto& rows = isoSurface::TriTableText();
    EXPECT_EQ(rows[1], " 0, 8, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,");
    EXPECT_EQ(rows[255].back(), '1');
    const std::vector<int> edges = numbers(isoSurface::EdgeTableText());
    ASSERT_EQ(edges.size(), 256u);
    // Bit e of an entry stands for cut edge e. 265 = 256 + 8 + 1 gives edges 8, 3 and 0, the ones
    // in row 1. 778 gives 1, 3, 8 and 9: edge 0 is missing because both its ends, corners 0 and 1,
    // are below.
    EXPECT_EQ((std::vector<int>{edges[0], edges[1], edges[2], edges[3]}),
              (std::vector<int>{0, 265, 515, 778}));

    // The two corners joined by each edge: 0 to 3 run round one face, 4 to 7 round the opposite
    // one, and 8 to 11 connect corner i with corner i + 4.
    const int corners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int cube = 0; cube < 256; ++cube) {
        // An edge is cut when exactly one of its ends is below the level, so the expected mask
        // follows from the corner bits alone, without the tables under test.
        int cut = 0;
        for (int e = 0; e < 12; ++e)
            if (((cube >> corners[e][0]) & 1) != ((cube >> corners[e][1]) & 1)) cut |= 1 << e;
        EXPECT_EQ(edges[cube], cut) << cube;
        const std::vector<int> row = numbers(rows[cube]);
        // Must stop the test on a wrong length, as the loop below indexes up to 16 entries.
        ASSERT_EQ(row.size(), 16u) << cube;
        int used = 0, count = 0;
        while (count < 16 && row[count] != -1) used |= 1 << row[count++];
        // Edges are listed in threes, one triangle each, up to the first -1.
        EXPECT_EQ(count % 3, 0) << cube;
        EXPECT_EQ(used, cut) << cube;  // every cut edge appears in a triangle, and no other
    }
}

TEST_F(IsoSurfaceTest, OneCubeWithOneCornerBelowGivesOneTriangle) {
    // Only the node at the origin is below the level. With -1 there and 1 at its neighbours, the
    // level 0 is met halfway along each edge, at 0.5.
    Field field(1, [](float x, float y, float z) { return (x + y + z == 0) ? -1.0f : 1.0f; });
    isoSurface::DrawIsoSurface(1, 1, 1, field.X, field.Y, field.Z, field.V, 0.0f, 0, 0, 255);
    const auto triangles = recorder.primitivesOf(GL_TRIANGLES);
    ASSERT_EQ(triangles.size(), 1u);
    const double expected[3][3] = {{0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}};  // edges 0, 8, 3
    // The three points span a plane with normal (1, 1, 1) / sqrt(3), which points away from the
    // corner below the level.
    const double n = 1 / std::sqrt(3.0);
    for (int c = 0; c < 3; ++c) {
        for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(triangles[0].vertices[c].position[a], expected[c][a]);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(triangles[0].vertices[c].normal[a], n, 1e-6);
        // The call passes 0, 0, 255 and the first recorded component must be full; the other two
        // are not checked.
        EXPECT_EQ(triangles[0].vertices[c].color[0], 1.0f);
    }
    EXPECT_EQ(recorder.count(gl::Entry::PushMatrix), 1u);
    // Back at the base depth of the matrix stack, so the one push was matched by a pop.
    EXPECT_EQ(recorder.modelviewDepth(), 1u);
}

TEST_F(IsoSurfaceTest, TwoCubesCutByAPlaneShareTheirEdgePoints) {
    Field field(2, [](float, float y, float) { return y - 0.5f; });
    IsoMesh mesh;
    isoSurface::BuildIsoSurface(2, 1, 1, field.X, field.Y, field.Z, field.V, 0.0f, mesh);
    // The plane crosses the four y edges of each cube, giving a quad of two triangles. That makes
    // 12 triangle corners, which must weld to the 6 distinct points.
    ASSERT_EQ(mesh.triangles.size(), 4u);
    EXPECT_EQ(mesh.vertices.size(), 6u);  // the 3 x 2 cut points on the plane y = 0.5
    for (const auto& v : mesh.vertices) {
        EXPECT_FLOAT_EQ(v.y, 0.5f);
        EXPECT_NEAR(std::fabs(v.ny), 1.0f, 1e-6);
        EXPECT_EQ(v.ny, mesh.vertices[0].ny);  // one orientation throughout
    }
}

TEST_F(IsoSurfaceTest, NodesOnTheLevelAreOutsideAndCarryTheCutPoints) {
    // Corner 0 below, corner 1 exactly on the level: the edge-0 point is corner 1 itself.
    Field field(1, [](float x, float y, float z) {
        if (x + y + z == 0) return -1.0f;
        return (x == 1 && y == 0 && z == 0) ? 0.0f : 1.0f;
    });
    IsoMesh mesh;
    isoSurface::BuildIsoSurface(1, 1, 1, field.X, field.Y, field.Z, field.V, 0.0f, mesh);
    // A node equal to the level does not count as below. If corner 1 did, the cube would be case
    // 3, with four cut edges and two triangles.
    ASSERT_EQ(mesh.triangles.size(), 1u);
    EXPECT_FLOAT_EQ(mesh.triangles[0].corners[0].x, 1.0f);

    // Everything at or above the level, or everything below: nothing, but colour and matrix as usual.
    for (float constant : {0.0f, 3.0f, -3.0f}) {
        // Each pass expects exactly one colour call and one pop, so the calls of the previous pass
        // must go first.
        recorder.clearLog();
        Field flat(2, [&](float, float, float) { return constant; });
        isoSurface::DrawIsoSurface(2, 2, 2, flat.X, flat.Y, flat.Z, flat.V, 0.0f, 0, 0, 0);
        EXPECT_TRUE(recorder.primitivesOf(GL_TRIANGLES).empty());
        EXPECT_EQ(recorder.count(gl::Entry::Color3d), 1u);
        EXPECT_EQ(recorder.count(gl::Entry::PopMatrix), 1u);
    }
}

TEST_F(IsoSurfaceTest, FirstTriangleKeepsThreeVerticesAndDegenerateNormalsPointAlongX) {
    // All three cut points lie within 1e-5 of corner 0.
    Field field(1, [](float x, float y, float z) { return (x + y + z == 0) ? -1e-9f : 1.0f; });
    IsoMesh mesh;
    isoSurface::BuildIsoSurface(1, 1, 1, field.X, field.Y, field.Z, field.V, 0.0f, mesh);
    ASSERT_EQ(mesh.triangles.size(), 1u);
    // Corners are welded only to vertices of earlier triangles, so these three stay separate
    // although they nearly coincide.
    EXPECT_EQ(mesh.vertices.size(), 3u);

    // Three points on one line have a zero cross product that cannot be normalised; the fixed
    // direction (1, 0, 0) is expected instead.
    const GridPoint a{0, 0, 0}, b{1, 1, 1}, c{2, 2, 2};
    EXPECT_EQ(isoSurface::FaceNormal(a, b, c), (std::array<float, 3>{1, 0, 0}));
    // Two offsets of 9e-6 still count as the same point, although the distance is about 1.27e-5; a
    // single offset of 2e-5 does not.
    EXPECT_TRUE(isoSurface::SamePoint(a, GridPoint{0.000009f, -0.000009f, 0}));
    EXPECT_FALSE(isoSurface::SamePoint(a, GridPoint{0.00002f, 0, 0}));
}

// The weld a backward scan over every earlier vertex gives, for comparison with the hash.
std::vector<int32_t> scanWeld(const IsoMesh& mesh) {
    std::vector<GridPoint> vertices;
    std::vector<int32_t> indices;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
        // Fixed before the corners are handled, so corners of the same triangle are never matched
        // with each other.
        const int32_t earlier = static_cast<int32_t>(vertices.size());
        for (const GridPoint& corner : mesh.triangles[t].corners) {
            int32_t match = -1;
            // Scanning from the newest vertex matters: with a tolerance, a corner may be near
            // several vertices, and the latest one wins.
            if (t > 0)
                for (int32_t v = earlier - 1; v >= 0; --v)
                    if (isoSurface::SamePoint(vertices[v], corner)) {
                        match = v;
                        break;
                    }
            if (match < 0) {
                match = static_cast<int32_t>(vertices.size());
                vertices.push_back(corner);
            }
            indices.push_back(match);
        }
    }
    return indices;
}

TEST_F(IsoSurfaceTest, WeldingMatchesABackwardScanOverAllVertices) {
    // A fixed seed repeats the same noise on each run. Field stores the values, so the random
    // function is called once per node.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const std::vector<std::function<float(float, float, float)>> fields = {
        [](float x, float y, float z) {
            return (x - 4) * (x - 4) + (y - 4) * (y - 4) + (z - 4) * (z - 4) - 9;
        },
        [&](float, float, float) { return noise(random); },
        [](float x, float y, float z) { return std::sin(x) * std::cos(y) + std::sin(z) * 0.5f; },
    };
    for (std::size_t f = 0; f < fields.size(); ++f) {
        // The spacing 0.7 puts the nodes of the third field at positions that floats cannot hold
        // exactly, which exercises the tolerance.
        Field field(8, fields[f], f == 2 ? 0.7f : 1.0f);
        IsoMesh mesh;
        isoSurface::BuildIsoSurface(8, 8, 8, field.X, field.Y, field.Z, field.V, 0.0f, mesh);
        ASSERT_FALSE(mesh.triangles.empty());
        std::vector<int32_t> indices;
        for (const auto& t : mesh.triangles)
            for (const auto& c : t.corners) indices.push_back(c.index);
        // Compares whole index sequences, so the numbering order of the vertices must agree as
        // well as the matches.
        EXPECT_EQ(indices, scanWeld(mesh)) << "field " << f;
        for (const auto& v : mesh.vertices) EXPECT_NEAR(std::hypot(v.nx, v.ny, v.nz), 1.0f, 1e-5);
    }
}

TEST_F(IsoSurfaceTest, TrianglesWithoutAreaLeaveTheNormalsOfTheirCornersAlone) {
    // The hyperboloid x^2 + y^2 - z^2 = 1 on -3..3 in steps of 0.25: every value is exact, and the
    // surface passes exactly through many nodes, where the cells make triangles without area.
    const float step = 0.25f;
    const auto hyperboloid = [](float x, float y, float z) { return x * x + y * y - z * z - 1; };
    // Node positions run from 0 to 6; the shift by 3 centres the formula, and the gradient below
    // needs the same shift.
    Field field(
        24, [&](float x, float y, float z) { return hyperboloid(x - 3, y - 3, z - 3); }, step);
    isoSurface::DrawIsoSurface(24, 24, 24, field.X, field.Y, field.Z, field.V, 0.0f, 0, 0, 0);
    const auto triangles = recorder.primitivesOf(GL_TRIANGLES);
    ASSERT_GT(triangles.size(), 1000u);

    // Every corner of a triangle with an area is shaded along the surface's own normal, the
    // gradient (x, y, -z) of the field, always on the same side.
    int withoutArea = 0, checked = 0, facingBack = 0;
    double leastAlong = 1;
    for (const auto& triangle : triangles) {
        const auto& p = triangle.vertices;
        double a[3], b[3];
        for (int k = 0; k < 3; ++k)
            a[k] = p[1].position[k] - p[0].position[k], b[k] = p[2].position[k] - p[0].position[k];
        const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                 a[0] * b[1] - a[1] * b[0]};
        // Compared with exact zero, so thin triangles with a tiny area are still checked.
        if (cross[0] == 0 && cross[1] == 0 && cross[2] == 0) {
            ++withoutArea;
            continue;
        }
        for (const auto& corner : p) {
            const double g[3] = {corner.position[0] - 3, corner.position[1] - 3, -(corner.position[2] - 3)};
            // The cosine of the angle between normal and gradient, given a unit normal. On the
            // surface x^2 + y^2 is at least 1, so the divisor is not zero.
            const double along =
                (g[0] * corner.normal[0] + g[1] * corner.normal[1] + g[2] * corner.normal[2]) /
                std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
            facingBack += along < 0;
            leastAlong = std::min(leastAlong, std::fabs(along));
            ++checked;
        }
    }
    EXPECT_GT(withoutArea, 100);
    EXPECT_GT(checked, 3000);
    // Either side is accepted, but a mixture of the two fails.
    EXPECT_TRUE(facingBack == 0 || facingBack == checked) << facingBack << " of " << checked;
    // A cosine of 0.9 allows about 26 degrees between the shading normal and the true one.
    EXPECT_GT(leastAlong, 0.9);
}

TEST_F(IsoSurfaceTest, CountsAreLimitedToFiftyAndToTheGrids) {
    Field field(55, [](float x, float, float) { return x - 52.5f; });  // the plane lies beyond node 50
    IsoMesh mesh;
    isoSurface::BuildIsoSurface(55, 55, 55, field.X, field.Y, field.Z, field.V, 0.0f, mesh);
    EXPECT_TRUE(mesh.triangles.empty());

    Field sphere(55, [](float x, float y, float z) { return x * x + y * y + z * z - 2500; });
    // The count 60 exceeds both the limit of fifty and the last grid node, 55.
    isoSurface::BuildIsoSurface(60, 60, 60, sphere.X, sphere.Y, sphere.Z, sphere.V, 0.0f, mesh);
    ASSERT_FALSE(mesh.triangles.empty());
    for (const auto& v : mesh.vertices) EXPECT_LE(std::max({v.x, v.y, v.z}), 50.0f);

    // The mesh still holds the triangles of the sphere, so an empty result also shows that a build
    // discards the earlier content.
    FixedFloatGrid<3> tiny{{1, 1, 1}};
    isoSurface::BuildIsoSurface(50, 50, 50, tiny, tiny, tiny, tiny, 0.0f, mesh);  // reads nodes 0..1 only
    EXPECT_TRUE(mesh.triangles.empty());
    // Negative and zero counts leave no cells, yet the colour is still set once.
    isoSurface::DrawIsoSurface(-5, 0, 3, tiny, tiny, tiny, tiny, 0.0f, 0, 0, 0);
    EXPECT_EQ(recorder.count(gl::Entry::Color3d), 1u);
}

TEST_F(IsoSurfaceTest, PositionsAreScaledAndOffset) {
    runtime().SceneScale = {2.0f, 4.0f, 8.0f};
    runtime().SceneOffset = {1.0f, 1.0f, 1.0f};
    Field field(1, [](float x, float y, float z) { return (x + y + z == 0) ? -1.0f : 1.0f; });
    isoSurface::DrawIsoSurface(1, 1, 1, field.X, field.Y, field.Z, field.V, 0.0f, 0, 0, 0);
    const auto triangles = recorder.primitivesOf(GL_TRIANGLES);
    ASSERT_EQ(triangles.size(), 1u);
    // The position is divided by the scale before the offset is subtracted: 0.5 / 2 - 1 = -0.75.
    // The other axes give 0.5 / 4 - 1 and 0.5 / 8 - 1.
    EXPECT_DOUBLE_EQ(triangles[0].vertices[0].position[0], 0.25 - 1);
    EXPECT_DOUBLE_EQ(triangles[0].vertices[1].position[1], 0.125 - 1);
    EXPECT_DOUBLE_EQ(triangles[0].vertices[2].position[2], 0.0625 - 1);
}

}  // namespace

// The point marker's geometry, checked through the OpenGL recorder; and the clip planes the graph set
// releases after drawing.

#include <gtest/gtest.h>

#include <cmath>

#include "model/graph_set.h"
#include "model/point.h"
#include "model/runtime.h"
#include "platform/gl_api.h"
#include "platform/gl_recorder.h"

namespace {

// Every test starts and ends with default runtime settings. They are shared by the whole process,
// so a scene offset or document kind left behind by one test would move the geometry of the next.
class PointDrawTest : public ::testing::Test {
protected:
    void SetUp() override { runtime() = RuntimeSettings{}; }
    void TearDown() override { runtime() = RuntimeSettings{}; }

    gl::GlRecorder recorder;
    // Declared after the recorder, whose address it holds. Members are destroyed in reverse order,
    // so the backend is released while the recorder still exists.
    gl::ScopedBackend use{&recorder};
};

// Size is left at its default, on which the radii and corners expected below depend; a test that
// needs another size sets it on the returned point.
GraphPoint marker(int32_t symbol, float x = 0, float y = 0, float z = 0) {
    GraphPoint p;
    p.Symbol = symbol;
    p.x = x;
    p.y = y;
    p.z = z;
    // The low byte of the colour is red, so the tests expect a red component of 1 and a green one
    // of 0.
    p.Color = 255;  // red
    return p;
}

// The primitives of one mode as drawn one by one: a marker may send its triangles or segments in
// one primitive, so GL_TRIANGLES come back one triangle each and GL_LINES one segment each.
std::vector<gl::RecordedPrimitive> pieces(const gl::GlRecorder& recorder, GLenum mode) {
    // Any mode but GL_TRIANGLES is cut into pairs, so this helper fits only those two modes and
    // not GL_QUADS.
    const size_t piece = mode == GL_TRIANGLES ? 3 : 2;
    std::vector<gl::RecordedPrimitive> out;
    for (const auto& p : recorder.primitivesOf(mode)) {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        // An incomplete tail is reported here and then dropped by the loop.
        EXPECT_EQ(p.vertices.size() % piece, 0u);
        // One primitive of 60 vertices gives first = 0, 3, ... 57, which is 20 triangles. The
        // result is the same whether the marker sends one batch or twenty.
        for (size_t first = 0; first + piece <= p.vertices.size(); first += piece)
            out.push_back({p.mode,
                           {p.vertices.begin() + static_cast<std::ptrdiff_t>(first),
                            p.vertices.begin() + static_cast<std::ptrdiff_t>(first + piece)}});
    }
    return out;
}

}  // namespace

TEST_F(PointDrawTest, FilledDiscIsTwentyTrianglesOnTheRim) {
    marker(1).Draw();
    auto triangles = pieces(recorder, GL_TRIANGLES);
    ASSERT_EQ(triangles.size(), 20u);
    for (const auto& t : triangles) {
        ASSERT_EQ(t.vertices.size(), 3u);
        // Corners 0 and 1 lie on the rim and corner 2 is the centre, so only the first two are
        // measured against the radius.
        for (int corner = 0; corner < 2; ++corner) {
            const auto& p = t.vertices[corner].eye;
            EXPECT_NEAR(std::hypot(p[0], p[1]), 0.0575, 1e-6);
            EXPECT_EQ(p[2], 0.0);
        }
        EXPECT_EQ(t.vertices[2].eye[0], 0.0);  // the centre
        EXPECT_EQ(t.vertices[0].color[0], 1.0f);
        EXPECT_EQ(t.vertices[0].color[1], 0.0f);
    }
    // The first rim point and the last (angle 20 x 0.31416) both lie at (0.0575, 0).
    EXPECT_NEAR(triangles.front().vertices[0].eye[0], 0.0575, 1e-6);
    EXPECT_NEAR(triangles.back().vertices[1].eye[0], 0.0575, 1e-6);
    // 20 x 0.31416 is 6.2832, slightly more than a full turn of 6.283185. At this radius y misses
    // zero by about 8e-7, hence the wider tolerance.
    EXPECT_NEAR(triangles.back().vertices[1].eye[1], 0.0, 1e-5);
    EXPECT_EQ(recorder.modelviewDepth(), 1u);                    // the matrix was pushed and popped
    EXPECT_FALSE(recorder.clientArrayEnabled(GL_VERTEX_ARRAY));  // the client state is left as found
}

TEST_F(PointDrawTest, FlatMarkersSubtractTheOffsetAndKeepTheirDepth) {
    // With the point at (1, 2, 0.5) the subtraction gives 1 - 1 = 0 and 2 - 2 = 0. Dividing by the
    // scale of 10 as well would put x at 0.1 - 1 = -0.9 and fail the checks.
    runtime().SceneOffset = {1.0f, 2.0f, 3.0f};
    runtime().SceneScale = {10.0f, 10.0f, 10.0f};  // not used: the caller has already divided
    marker(1, 1.0f, 2.0f, 0.5f).Draw();
    auto triangles = pieces(recorder, GL_TRIANGLES);
    ASSERT_EQ(triangles.size(), 20u);
    const auto& rim = triangles[0].vertices[0].eye;
    EXPECT_NEAR(rim[0], 0.0575, 1e-6);
    EXPECT_NEAR(rim[1], 0.0, 1e-6);
    // The rim carries only the offset, 0 - 3 = -3, while the centre also carries the point's own
    // depth, 0.5 - 3 = -2.5. With a depth other than zero the disc is therefore a shallow cone.
    EXPECT_NEAR(rim[2], -3.0, 1e-9);
    const auto& centre = triangles[0].vertices[2].eye;
    EXPECT_NEAR(centre[0], 0.0, 1e-6);
    EXPECT_NEAR(centre[2], -2.5, 1e-6);  // the disc centre lies at z - offset z
}

TEST_F(PointDrawTest, HollowCircleIsAWhiteDiscWithAColouredRim) {
    marker(2).Draw();
    auto triangles = pieces(recorder, GL_TRIANGLES);
    auto lines = pieces(recorder, GL_LINES);
    ASSERT_EQ(triangles.size(), 20u);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(triangles[0].vertices[0].color[1], 1.0f);  // white
    // The distance from the origin is compared, so the check does not depend on where along the
    // rim this corner falls.
    EXPECT_NEAR(std::hypot(triangles[5].vertices[0].eye[0], triangles[5].vertices[0].eye[1]), 0.056, 1e-6);
    EXPECT_EQ(lines[0].vertices[0].color[1], 0.0f);  // the rim in the colour
    // The rim closes: each segment starts where the one before ended, the last near the first.
    for (size_t k = 1; k < lines.size(); ++k)
        EXPECT_EQ(lines[k].vertices[0].eye, lines[k - 1].vertices[1].eye);
    // Only nearly equal, unlike the joints inside the loop: the last angle is not exactly a full
    // turn, whereas neighbouring segments share the very same point.
    EXPECT_NEAR(lines.back().vertices[1].eye[0], lines.front().vertices[0].eye[0], 1e-6);
    EXPECT_EQ(recorder.lineWidth(), 1.0f);
    EXPECT_FALSE(recorder.clientArrayEnabled(GL_VERTEX_ARRAY));
}

TEST_F(PointDrawTest, PolygonMarkers) {
    struct Row {
        int32_t symbol;
        GLenum mode;
        std::vector<std::array<double, 2>> corners;
    };
    // Size 0.15: the square's half side 0.0075, the triangle and diamond reach 0.01125.
    const double h = 0.0075, r = 0.01125;
    const Row rows[] = {
        {3, GL_QUADS, {{-h, h}, {-h, -h}, {h, -h}, {h, h}}},
        {4, GL_TRIANGLES, {{0, r}, {-r, -r}, {r, -r}}},
        {5, GL_QUADS, {{0, r}, {-r, 0}, {0, -r}, {r, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.symbol);
        // Without this the primitives of the earlier rows would stay in the log, and both the
        // count of one and index 0 would refer to the wrong marker.
        recorder.clearLog();
        marker(row.symbol).Draw();
        ASSERT_EQ(recorder.primitives().size(), 1u);
        const auto& primitive = recorder.primitives()[0];
        EXPECT_EQ(primitive.mode, row.mode);
        ASSERT_EQ(primitive.vertices.size(), row.corners.size());
        // The corners are compared in drawing order, so the counter-clockwise winding of all three
        // shapes is fixed along with their positions.
        for (size_t i = 0; i < row.corners.size(); ++i) {
            EXPECT_NEAR(primitive.vertices[i].eye[0], row.corners[i][0], 1e-7);
            EXPECT_NEAR(primitive.vertices[i].eye[1], row.corners[i][1], 1e-7);
        }
    }
}

TEST_F(PointDrawTest, CrossHairLeavesItsLineWidth) {
    GraphPoint p = marker(6);
    p.Size = 3.0f;
    p.Draw();
    // Taken as recorded and not through pieces(), so the two arms must be two separate primitives.
    auto lines = recorder.primitivesOf(GL_LINES);
    ASSERT_EQ(lines.size(), 2u);
    // The arm reaches 0.075 of the size: 3 x 0.075 = 0.225. The vertical arm comes first, from the
    // top down, then the horizontal one from the left.
    EXPECT_NEAR(lines[0].vertices[0].eye[1], 0.225, 1e-7);
    EXPECT_NEAR(lines[0].vertices[1].eye[1], -0.225, 1e-7);
    EXPECT_NEAR(lines[1].vertices[0].eye[0], -0.225, 1e-7);
    // The width stays set after the draw, so whatever draws lines next inherits it unless it sets
    // its own.
    EXPECT_EQ(recorder.lineWidth(), 3.0f);
}

TEST_F(PointDrawTest, OtherSymbolsDrawNoFlatMarker) {
    // The values on either side of the drawn range 1 to 6, and a negative one. The log is not
    // cleared between them, since nothing may be recorded at all.
    for (int32_t symbol : {0, 7, -1}) {
        marker(symbol).Draw();
        EXPECT_TRUE(recorder.primitives().empty()) << symbol;
        EXPECT_EQ(recorder.count(gl::Entry::Sphere), 0u) << symbol;
    }
}

TEST_F(PointDrawTest, OtherDocumentsDrawAScaledSphereWhateverTheSymbol) {
    for (int32_t kind : {2, 3, 7}) {
        SCOPED_TRACE(kind);
        recorder.clearLog();
        runtime().DocumentKind = kind;
        runtime().SceneScale = {2.0f, 4.0f, 0.5f};
        runtime().SceneOffset = {1.0f, 1.0f, 1.0f};
        // Symbol 0 draws nothing as a flat marker, so a sphere here shows that the symbol plays no
        // part for these document kinds.
        GraphPoint p = marker(0, 4.0f, 8.0f, 1.0f);
        p.Draw();
        auto spheres = recorder.callsTo(gl::Entry::Sphere);
        ASSERT_EQ(spheres.size(), 1u);
        // The arguments follow gluSphere: index 1 is the radius, 2 and 3 are the slices and
        // stacks.
        EXPECT_NEAR(spheres[0].args[1], 0.0575, 1e-7);
        EXPECT_EQ(spheres[0].args[2], 32);
        EXPECT_EQ(spheres[0].args[3], 32);
        // Each draw must release the quadric it used, or every point drawn would leak one.
        EXPECT_EQ(recorder.count(gl::Entry::DeleteQuadric), 1u);
        auto moves = recorder.callsTo(gl::Entry::Translatef);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_FLOAT_EQ(moves[0].args[0], 1.0f);  // 4 / 2 - 1
        EXPECT_FLOAT_EQ(moves[0].args[1], 1.0f);  // 8 / 4 - 1
        EXPECT_FLOAT_EQ(moves[0].args[2], 1.0f);  // 1 / 0.5 - 1
        EXPECT_EQ(recorder.color()[0], 1.0f);
        EXPECT_EQ(recorder.modelviewDepth(), 1u);
    }
}

TEST_F(PointDrawTest, GraphSetReleasesTheSixClipPlanes) {
    // The loop relies on the six plane constants being consecutive values.
    for (GLenum plane = GL_CLIP_PLANE0; plane <= GL_CLIP_PLANE5; ++plane) gl::Enable(plane);
    GraphSet empty;
    empty.Draw();
    for (GLenum plane = GL_CLIP_PLANE0; plane <= GL_CLIP_PLANE5; ++plane)
        EXPECT_FALSE(recorder.enabled(plane));
    // Exactly six calls: the planes are released even when there is no graph to draw, and nothing
    // else is disabled on the way.
    EXPECT_EQ(recorder.count(gl::Entry::Disable), 6u);
}

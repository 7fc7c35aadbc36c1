// Vector and vector-operation graphs: their texts, the direction of every cone, the lighting and
// smoothing state, the shared operation box; and the colour legend bar.
#include "draw/vector_drawing.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "expr/number_text.h"
#include "model/vector_math.h"

namespace {

struct Vec {
    double x, y, z;
};

// A cone or sphere as drawn: where its local origin and its local +z axis went, and the state.
struct Solid {
    gl::Entry entry;
    double height;  // cone length (0 for a sphere)
    Vec base, apex;
    bool lit;
    std::array<float, 4> color;
};

// Records where each cone and sphere was placed.
class SolidRecorder : public gl::GlRecorder {
public:
    void Cylinder(GLUquadric* q, GLdouble base, GLdouble top, GLdouble height, GLint slices,
                  GLint stacks) override {
        solids.push_back(place(gl::Entry::Cylinder, height));
        GlRecorder::Cylinder(q, base, top, height, slices, stacks);
    }
    void Sphere(GLUquadric* q, GLdouble radius, GLint slices, GLint stacks) override {
        solids.push_back(place(gl::Entry::Sphere, 0.0));
        GlRecorder::Sphere(q, radius, slices, stacks);
    }
    std::vector<Solid> cones() const {
        std::vector<Solid> out;
        for (const Solid& s : solids)
            if (s.entry == gl::Entry::Cylinder) out.push_back(s);
        return out;
    }
    std::vector<Solid> spheres() const {
        std::vector<Solid> out;
        for (const Solid& s : solids)
            if (s.entry == gl::Entry::Sphere) out.push_back(s);
        return out;
    }
    std::vector<Solid> solids;

private:
    Solid place(gl::Entry entry, double height) const {
        const auto b = gl::transform(modelview(), {0, 0, 0, 1});
        const auto a = gl::transform(modelview(), {0, 0, height, 1});
        return {entry, height, {b[0], b[1], b[2]}, {a[0], a[1], a[2]}, enabled(GL_LIGHTING), color()};
    }
};

class VectorDrawingTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        runtime().SceneOffset = {1.0f, -2.0f, 0.5f};  // points are sent less the offset
        gl::Enable(GL_LIGHTING);                      // into the solid recorder: a lit scene
        solids.clearLog();
    }

    static std::shared_ptr<Graph> vector(Vec begin, Vec end) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 31;
        g->CoordType = 3;
        g->VecBeginX = float(begin.x), g->VecBeginY = float(begin.y), g->VecBeginZ = float(begin.z);
        g->VecEndX = float(end.x), g->VecEndY = float(end.y), g->VecEndZ = float(end.z);
        g->VecColor = 0xFF8000;  // blue 255, green 128
        g->VecWidth = 3;
        return g;
    }
    static std::shared_ptr<Graph> operation(int32_t op, Vec a, Vec b, float constant = 0.0f) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 32;
        g->CoordType = 3;
        g->VecOperation = op;
        g->VecConstant = constant;
        g->VecDX = float(a.x), g->VecDY = float(a.y), g->VecDZ = float(a.z);
        g->VecDX2 = float(b.x), g->VecDY2 = float(b.y), g->VecDZ2 = float(b.z);
        return g;
    }
    // A scene point as it is sent: in scene units, as the axes place it.
    static Vec sent(Vec p) {
        const AxisTriple& s = runtime().SceneScale;
        const AxisTriple& o = runtime().SceneOffset;
        return {p.x / s.x - o.x, p.y / s.y - o.y, p.z / s.z - o.z};
    }
    static void expectNear(Vec actual, Vec expected, const std::string& what, double tolerance = 1e-5) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
        EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    }
    // Unit vector of apex - base.
    static Vec axisOf(const Solid& s) {
        const Vec d{s.apex.x - s.base.x, s.apex.y - s.base.y, s.apex.z - s.base.z};
        const double l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        return {d.x / l, d.y / l, d.z / l};
    }
    std::vector<gl::RecordedPrimitive> lines() const { return recorder.primitivesOf(GL_LINES); }

    SolidRecorder solids;
    gl::ScopedBackend solidBackend{&solids};
    // The fixture's recorder is replaced by the solid recorder for these tests.
    const gl::GlRecorder& recorder = solids;
};

TEST_F(VectorDrawingTest, VectorTexts) {
    struct Case {
        const char* what;
        Vec begin, end;  // scene order: x holds the mathematical y, y the z, z the x
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"(1, 2, 3) to (4, 6, 3)",
         {2, 3, 1},
         {6, 3, 4},
         {"向量:", "  起点: x=1, y=2, z=3", "  终点: x=4, y=6, z=3", "  向量: dx=3, dy=4, dz=0", "  模: 5",
          "  方向角: ", "    X方向: 53.1301", "    Y方向: 36.8699", "    Z方向: 90"}},
        {"origin to (-1, 1, 0)",
         {0, 0, 0},
         {1, 0, -1},
         {"向量:", "  起点: x=0, y=0, z=0", "  终点: x=-1, y=1, z=0", "  向量: dx=-1, dy=1, dz=0",
          "  模: 1.414214", "  方向角: ", "    X方向: 135", "    Y方向: 45", "    Z方向: 90"}},
        {"along the negative z axis",
         {0, 1, 0},
         {0, -1.5, 0},
         {"向量:", "  起点: x=0, y=0, z=1", "  终点: x=0, y=0, z=-1.5", "  向量: dx=0, dy=0, dz=-2.5",
          "  模: 2.5", "  方向角: ", "    X方向: 90", "    Y方向: 90", "    Z方向: 180"}},
        {"begin equal to end",
         {0.5, 0.5, 0.5},
         {0.5, 0.5, 0.5},
         {"向量:", "  起点: x=0.5, y=0.5, z=0.5", "  终点: x=0.5, y=0.5, z=0.5", "  向量: dx=0, dy=0, dz=0",
          "  模: 0", "  方向角: ", "    X方向: 90", "    Y方向: 90", "    Z方向: 90"}},
    };
    for (const Case& c : cases) {
        ResultBox().setText("old text");
        vector(c.begin, c.end)->Draw();
        EXPECT_EQ(DrawTest::lines(), c.lines) << c.what;
    }
}

TEST_F(VectorDrawingTest, OperationTexts) {
    struct Case {
        const char* what;
        int32_t op;
        Vec a, b;  // scene order
        float constant;
        std::vector<std::string> extra;  // lines after the two vector lines
    };
    const Case cases[] = {
        {"add", 1, {2, 3, 1}, {0, 1, -5}, 0, {"向量1 + 向量2 (蓝色):  dx=-4, dy=2, dz=4"}},
        {"subtract", 2, {2, 3, 1}, {0, 1, -5}, 0, {"向量2 - 向量1 (蓝色):  dx=-6, dy=-2, dz=-2"}},
        {"constant", 3, {2, 3, 1}, {0, 1, -5}, -1.5f, {"向量1*-1.5(蓝色):  dx=-1.5, dy=-3, dz=-4.5"}},
        {"scalar, perpendicular",
         4,
         {1, 0, 0},
         {0, 0, 1},
         0,
         {"向量1 .* 向量2 (蓝色):  Value=0", "  The angle between vector1 and vector2: 90"}},
        {"scalar, same",
         4,
         {2, 2, 1},
         {2, 2, 1},
         0,
         {"向量1 .* 向量2 (蓝色):  Value=9", "  The angle between vector1 and vector2: 0"}},
        {"scalar, opposite",
         4,
         {2, 2, 1},
         {-2, -2, -1},
         0,
         {"向量1 .* 向量2 (蓝色):  Value=-9", "  The angle between vector1 and vector2: 180"}},
        {"vector product", 5, {2, 3, 1}, {0, 1, -5}, 0, {"向量1 * 向量2 (粉红):  dx=2, dy=-16  dz=10"}},
        {"vector product, parallel", 5, {2, 2, 1}, {4, 4, 2}, 0, {"向量1 * 向量2 (粉红):  dx=0, dy=0  dz=0"}},
        {"no operation", 0, {2, 3, 1}, {0, 1, -5}, 0, {}},
    };
    for (const Case& c : cases) {
        operation(c.op, c.a, c.b, c.constant)->Draw();
        std::vector<std::string> expected{"向量1(红色): dx=1, dy=2, dz=3", "向量2(绿色): dx=-5, dy=0, dz=1"};
        if (c.a.x != 2 || c.a.y != 3) {
            expected[0] = "向量1(红色): dx=" + formatNumber(float(c.a.z)) +
                          ", dy=" + formatNumber(float(c.a.x)) + ", dz=" + formatNumber(float(c.a.y));
            expected[1] = "向量2(绿色): dx=" + formatNumber(float(c.b.z)) +
                          ", dy=" + formatNumber(float(c.b.x)) + ", dz=" + formatNumber(float(c.b.y));
        }
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(DrawTest::lines(), expected) << c.what;
    }
}

TEST_F(VectorDrawingTest, ArrowHeadsPointAlongTheirArrows) {
    const Vec begin{0.5, -1, 2};
    const Vec directions[] = {{3, 0, 0},  {-3, 0, 0}, {0, 2, 0},  {0, -2, 0},    {0, 0, 4},
                              {0, 0, -4}, {1, 2, -2}, {-1, 1, 0}, {0.5, 0, -0.5}};
    for (const Vec& d : directions) {
        solids.solids.clear();
        const Vec end{begin.x + d.x, begin.y + d.y, begin.z + d.z};
        vector(begin, end)->Draw();
        const auto cones = solids.cones();
        ASSERT_EQ(cones.size(), 1u);
        const double l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const Vec c{d.x / l, d.y / l, d.z / l};
        const std::string what = std::to_string(d.x) + "," + std::to_string(d.y) + "," + std::to_string(d.z);
        expectNear(axisOf(cones[0]), c, "axis " + what);
        // The base 0.8 behind the tip, the point 0.02 beyond it.
        const Vec tip = sent(end);
        expectNear(cones[0].base, {tip.x - 0.8 * c.x, tip.y - 0.8 * c.y, tip.z - 0.8 * c.z}, "base " + what);
        expectNear(cones[0].apex, {tip.x + 0.02 * c.x, tip.y + 0.02 * c.y, tip.z + 0.02 * c.z},
                   "apex " + what);
        EXPECT_EQ(cones[0].height, 0.82);
        EXPECT_TRUE(cones[0].lit);
    }

    // A zero vector: the head at the point, unrotated along +z.
    solids.solids.clear();
    vector(begin, begin)->Draw();
    ASSERT_EQ(solids.cones().size(), 1u);
    expectNear(solids.cones()[0].base, sent(begin), "zero vector base");
    expectNear(axisOf(solids.cones()[0]), {0, 0, 1}, "zero vector axis");

    // Coordinates that are not finite: no rotation about a zero axis, nothing that is not a number.
    solids.solids.clear();
    vector(begin, {std::numeric_limits<double>::infinity(), 0, 0})->Draw();
    for (const auto& call : recorder.callsTo(gl::Entry::Rotatef))
        for (double v : call.args) EXPECT_FALSE(std::isnan(v));
}

TEST_F(VectorDrawingTest, ComponentAndProjectionHeadsPointAlongTheirAxes) {
    // d = (2, -3, 0): x positive, y negative, z zero (counts as negative).
    const Vec s{1, 4, -2}, e{3, 1, -2};
    auto g = vector(s, e);
    g->ShowVecB = true;
    g->ShowVecPrj = true;
    g->Draw();
    const auto cones = solids.cones();
    ASSERT_EQ(cones.size(), 7u);  // arrow, three components, three projections
    const Vec axes[3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    const Vec componentTips[3] = {{3, 4, -2}, {1, 1, -2}, {1, 4, -2}};
    const Vec projectionTips[3] = {{3, 0, 0}, {0, 1, 0}, {0, 0, -2}};
    for (int k = 0; k < 3; ++k) {
        const std::string axis = std::string(1, char('x' + k));
        expectNear(axisOf(cones[1 + k]), axes[k], "component axis " + axis);
        expectNear(cones[1 + k].apex, sent(componentTips[k]), "component point " + axis);
        EXPECT_EQ(cones[1 + k].height, 0.8);
        EXPECT_EQ(cones[1 + k].color, (std::array<float, 4>{0, 1, 0, 1}));
        expectNear(axisOf(cones[4 + k]), axes[k], "projection axis " + axis);
        expectNear(cones[4 + k].apex, sent(projectionTips[k]), "projection point " + axis);
        EXPECT_NEAR(cones[4 + k].color[0], 0.8f, 1e-6);
    }

    // Lines: the arrow, three components, the nine box edges in one batch, three projections.
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_EQ(drawn[4].vertices.size(), 18u);
    EXPECT_EQ(drawn[4].vertices[0].color, (std::array<float, 4>{1, 1, 0, 1}));
    // Edge 1 runs from (S, S, E) to (S, E, E).
    const auto& p = drawn[4].vertices;
    expectNear({p[0].position[0], p[0].position[1], p[0].position[2]}, sent({1, 4, -2}), "edge 1 from");
    expectNear({p[1].position[0], p[1].position[1], p[1].position[2]}, sent({1, 1, -2}), "edge 1 to");
    // Every corner of the box is an end of some edge, and no edge leaves the box.
    for (const auto& v : p) {
        EXPECT_TRUE(v.position[0] == 1 - 1.0 || v.position[0] == 3 - 1.0);
        EXPECT_TRUE(v.position[1] == 4 + 2.0 || v.position[1] == 1 + 2.0);
    }
    const auto& projection = drawn[7].vertices;
    expectNear({projection[1].position[0], projection[1].position[1], projection[1].position[2]},
               sent({0, 0, -2}), "z projection end");
}

TEST_F(VectorDrawingTest, ArrowsSitAtTheirCoordinatesOnScaledAxes) {
    // Axes scaled 2, 0.5 and 4 per scene unit: every drawn point is divided by the scale as the
    // axes' points are; heads and spheres keep their size in scene units.
    runtime().SceneScale = {2.0f, 0.5f, 4.0f};
    const Vec s{3, 1, -4}, e{5, 3, 8};
    auto g = vector(s, e);
    g->ShowVecBegin = g->ShowVecEnd = g->ShowVecB = g->ShowVecPrj = true;
    g->Draw();
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 8u);
    const auto& shaft = drawn[0].vertices;
    expectNear({shaft[0].position[0], shaft[0].position[1], shaft[0].position[2]}, sent(s), "shaft begin");
    expectNear({shaft[1].position[0], shaft[1].position[1], shaft[1].position[2]}, sent(e), "shaft end");
    // The head points along the arrow as drawn: (2, 2, 12) / scale = (1, 4, 3), its point 0.02 past
    // the end.
    const auto cones = solids.cones();
    ASSERT_EQ(cones.size(), 7u);
    const double l = std::sqrt(1.0 + 16.0 + 9.0);
    const Vec c{1 / l, 4 / l, 3 / l};
    expectNear(axisOf(cones[0]), c, "head axis");
    const Vec tip = sent(e);
    expectNear(cones[0].apex, {tip.x + 0.02 * c.x, tip.y + 0.02 * c.y, tip.z + 0.02 * c.z}, "head point");
    EXPECT_EQ(cones[0].height, 0.82);
    const auto spheres = solids.spheres();
    ASSERT_EQ(spheres.size(), 2u);
    expectNear(spheres[0].base, sent(s), "begin sphere");
    expectNear(spheres[1].base, sent(e), "end sphere");
    // Component and projection heads end on their scaled points.
    expectNear(cones[1].apex, sent({5, 1, -4}), "x component head");
    expectNear(cones[6].apex, sent({0, 0, 8}), "z projection head");
    expectNear(axisOf(cones[6]), {0, 0, 1}, "z projection axis");

    // A vector operation: the cross product of (1, 2, 3) and (-5, 0, 1) ends at its scaled point.
    solids.solids.clear();
    solids.clearLog();
    auto product = operation(5, {1, 2, 3}, {-5, 0, 1});
    product->Draw();
    const VectorOperationResult op = ComputeVectorOperation(*product);
    const auto operationLines = lines();
    ASSERT_EQ(operationLines.size(), 3u);
    const auto& result = operationLines[2].vertices;  // vector 1, vector 2, the product
    expectNear({result[1].position[0], result[1].position[1], result[1].position[2]},
               sent({op.result.x, op.result.y, op.result.z}), "cross product end");
}

TEST_F(VectorDrawingTest, LightingSmoothingAndQuadrics) {
    auto g = vector({0, 0, 0}, {1, 1, 1});
    g->ShowVecBegin = g->ShowVecEnd = g->ShowVecB = g->ShowVecPrj = true;
    g->Draw();
    // Lines are drawn unlit; every cone and sphere lit, each with a quadric of its own.
    for (const auto& solid : solids.solids) EXPECT_TRUE(solid.lit);
    EXPECT_EQ(solids.spheres().size(), 2u);
    EXPECT_EQ(recorder.callsTo(gl::Entry::NewQuadric).size(), solids.solids.size());
    EXPECT_EQ(recorder.callsTo(gl::Entry::DeleteQuadric).size(), solids.solids.size());
    EXPECT_EQ(recorder.modelviewDepth(), 1u);
    EXPECT_TRUE(recorder.errors().empty());
    // The end state: lighting on, smoothing and blending off; on the way, the blending and hint.
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    EXPECT_FALSE(recorder.enabled(GL_LINE_SMOOTH));
    EXPECT_FALSE(recorder.enabled(GL_BLEND));
    const auto blend = recorder.callsTo(gl::Entry::BlendFunc);
    ASSERT_EQ(blend.size(), 1u);
    EXPECT_EQ(blend[0].args, (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    const auto hint = recorder.callsTo(gl::Entry::Hint);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(hint[0].args, (std::vector<double>{GL_LINE_SMOOTH_HINT, GL_NICEST}));

    // Walk the log: every line is drawn with lighting off and smoothing on.
    bool lighting = true, smoothing = false;
    for (const auto& call : recorder.calls()) {
        if (call.entry == gl::Entry::Enable || call.entry == gl::Entry::Disable) {
            const bool on = call.entry == gl::Entry::Enable;
            if (call.args[0] == GL_LIGHTING) lighting = on;
            if (call.args[0] == GL_LINE_SMOOTH) smoothing = on;
        }
        if (call.entry == gl::Entry::Begin) {
            EXPECT_FALSE(lighting);
            EXPECT_TRUE(smoothing);
        }
    }
    // The shaft in VecColor and VecWidth.
    const auto shaft = lines().front();
    EXPECT_NEAR(shaft.vertices[0].color[1], 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(shaft.vertices[0].color[2], 1.0f);
    EXPECT_EQ(recorder.callsTo(gl::Entry::LineWidth)[0].args[0], 3.0);
}

TEST_F(VectorDrawingTest, OperationArrowsSpheresAndBox) {
    struct Case {
        const char* what;
        int32_t op;
        size_t arrows;  // cones
        size_t lineBatches;
        bool writesBox;
    };
    const Case cases[] = {
        {"add: two vectors, result, guide lines", 1, 3, 4, true},
        {"subtract", 2, 3, 4, true},
        {"constant: no vector 2", 3, 2, 2, true},
        {"scalar product: no result arrow", 4, 2, 2, true},
        {"vector product", 5, 3, 3, true},
        {"operation 7: the two vectors only", 7, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        solids.solids.clear();
        solids.clearLog();
        *VectorOperationBox() = Box{};
        operation(c.op, {2, 3, 1}, {0, 1, -5}, 2.0f)->Draw();
        EXPECT_EQ(solids.cones().size(), c.arrows);
        EXPECT_EQ(solids.spheres().size(), 2 * c.arrows);  // at O and at every tip
        EXPECT_EQ(lines().size(), c.lineBatches);
        EXPECT_EQ(VectorOperationBox()->MaxX != 0.0f, c.writesBox);
    }

    // The addition's box, the result arrow in blue and its head along the sum.
    solids.solids.clear();
    solids.clearLog();
    operation(1, {2, 3, 1}, {0, 1, -5})->Draw();
    const Box& box = *VectorOperationBox();
    EXPECT_EQ(box.MinX, -5.0f);
    EXPECT_EQ(box.MaxX, 5.0f);
    EXPECT_EQ(box.MinY, -7.0f);
    EXPECT_EQ(box.MaxZ, 8.0f);
    const auto cones = solids.cones();
    EXPECT_EQ(cones[2].color, (std::array<float, 4>{0, 0, 1, 1}));
    const double l = std::sqrt(4.0 + 16.0 + 16.0);
    expectNear(axisOf(cones[2]), {2 / l, 4 / l, -4 / l}, "sum head");
    expectNear(cones[0].apex,
               {sent({2, 3, 1}).x + 0.02 * 2 / std::sqrt(14.0),
                sent({2, 3, 1}).y + 0.02 * 3 / std::sqrt(14.0), sent({2, 3, 1}).z + 0.02 / std::sqrt(14.0)},
               "vector 1 head");
    const auto guides = lines().back();
    ASSERT_EQ(guides.vertices.size(), 4u);
    EXPECT_EQ(guides.vertices[0].color, (std::array<float, 4>{1, 1, 0, 1}));
    expectNear(
        {guides.vertices[1].position[0], guides.vertices[1].position[1], guides.vertices[1].position[2]},
        sent({2, 4, -4}), "guide to the sum");
    // A zero result (constant 0) still has its head and spheres, unrotated.
    solids.solids.clear();
    operation(3, {2, 3, 1}, {0, 1, -5}, 0.0f)->Draw();
    ASSERT_EQ(solids.cones().size(), 2u);
    expectNear(axisOf(solids.cones()[1]), {0, 0, 1}, "zero result head");
}

TEST_F(VectorDrawingTest, OtherGraphTypesTouchNothing) {
    auto g = vector({0, 0, 0}, {1, 1, 1});
    GraphDrawCall call(*g, 0);
    g->GraphType = 2;
    ResultBox().setText("kept");
    vector_drawing::drawVectors(call);
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(ResultBox().text(), "kept");
}

}  // namespace

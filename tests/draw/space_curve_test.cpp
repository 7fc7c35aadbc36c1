// Space curves and their animations: the segments with their gaps, the tangent lines and normal
// planes computed from the formulas, the bounds on positions and frames, and the state left on
// every way out.
#include <GL/gl.h>

#include <array>
#include <vector>

#include "draw/space_drawing.h"
#include "draw_fixture.h"

namespace {

using Vertex = std::array<double, 3>;

class SpaceCurveTest : public DrawTest {
protected:
    // A parametric Cartesian space curve of u over minU..maxU in stepU steps, sampled.
    std::shared_ptr<Graph> spaceCurve(const std::string& x, const std::string& y, const std::string& z,
                                      float minU, float maxU, int32_t stepU, int32_t graphType = 1) {
        auto g = std::make_shared<Graph>();
        g->GraphType = graphType;
        g->CoordType = 3;
        g->FunForm = 3;
        g->ExpressX = x;
        g->ExpressY = y;
        g->ExpressZ = z;
        g->MinU = minU;
        g->MaxU = maxU;
        g->StepU = stepU;
        g->SecondColor = 0xFF0000;  // blue
        if (graphType == 11) {
            g->Animation = true;
            g->MinT = 0;
            g->MaxT = 1;
        }
        EXPECT_TRUE(g->GetPoints());
        return g;
    }

    static Vertex at(const gl::RecordedPrimitive& p, size_t k) {
        const auto& v = p.vertices.at(k).position;
        return {v[0], v[1], v[2]};
    }
    static void expectVertex(const gl::RecordedPrimitive& p, size_t k, const Vertex& e) {
        const Vertex v = at(p, k);
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(v[a], e[a], 1e-5) << "vertex " << k << " axis " << a;
    }
    std::vector<gl::RecordedPrimitive> curveSegments() const { return primitives(GL_LINES, 0xFF0000); }
    std::vector<gl::RecordedPrimitive> tangentLines() const { return primitives(GL_LINES, 0x00FF00); }

    // The state every way out of the branch leaves.
    void expectClosingState() const {
        EXPECT_EQ(recorder.modelviewDepth(), 1u);
        EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
        EXPECT_FALSE(recorder.enabled(GL_LINE_SMOOTH));
        EXPECT_FALSE(recorder.enabled(GL_BLEND));
        EXPECT_TRUE(recorder.errors().empty());
    }
};

TEST_F(SpaceCurveTest, SegmentsBetweenDefinedNeighbours) {
    struct Row {
        const char* name;
        int32_t stepU;
        int32_t undefinedPoint;  // -1 for none
        std::vector<int32_t> firstPoints;
    };
    for (const Row& row :
         {Row{"one step, one segment", 1, -1, {0}}, Row{"ten steps", 10, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
          Row{"gap around point 5", 10, 5, {0, 1, 2, 3, 6, 7, 8, 9}},
          Row{"first point undefined", 4, 0, {1, 2, 3}}}) {
        SCOPED_TRACE(row.name);
        recorder.clearLog();
        auto g = spaceCurve("u", "2*u", "u^2", 0, 1, row.stepU);
        if (row.undefinedPoint >= 0) g->SpaceCurvePoints.point(row.undefinedPoint).y = UndefinedValue;
        g->Draw();
        const auto segments = curveSegments();
        ASSERT_EQ(segments.size(), row.firstPoints.size());
        for (size_t k = 0; k < segments.size(); ++k) {
            const GraphPoint& p = g->SpaceCurvePoints.point(row.firstPoints[k]);
            const GraphPoint& q = g->SpaceCurvePoints.point(row.firstPoints[k] + 1);
            ASSERT_EQ(segments[k].vertices.size(), 2u);
            expectVertex(segments[k], 0, {p.x, p.y, p.z});
            expectVertex(segments[k], 1, {q.x, q.y, q.z});
        }
        // Nothing but the curve.
        EXPECT_EQ(pieces(GL_LINES).size(), segments.size());
        EXPECT_EQ(recorder.primitives().size(), recorder.primitivesOf(GL_LINES).size());
        EXPECT_EQ(recorder.lineWidth(), 1.0f);
        expectClosingState();
    }
}

TEST_F(SpaceCurveTest, SegmentsFollowTheSceneMapping) {
    auto g = spaceCurve("u", "2*u", "3*u", 0, 1, 1);
    runtime().SceneScale = {2.0f, 4.0f, 0.5f};
    runtime().SceneOffset = {1.0f, -1.0f, 0.25f};
    g->Draw();
    const auto segments = curveSegments();
    ASSERT_EQ(segments.size(), 1u);
    // The end point (x, y, z) = (1, 2, 3) is stored as (2, 3, 1) in scene axes.
    expectVertex(segments[0], 1, {2.0 / 2 - 1, 3.0 / 4 + 1, 1.0 / 0.5 - 0.25});
}

TEST_F(SpaceCurveTest, HelixTangentLineAndNormalPlane) {
    auto g = spaceCurve("cos(u)", "sin(u)", "u", 0, 6.2832f, 40);
    g->ShowTangent = true;
    g->TangentNum = 1;
    g->TangentX.set(1, 0.0f);
    g->ShowNormal = true;
    g->NormalNum = 1;
    g->NormalX.set(1, 0.0f);
    g->Draw();
    EXPECT_EQ(curveSegments().size(), 40u);

    // At u = 0 the point is (1, 0, 0) and the derivative (0, 1, 1): the tangent runs from
    // P - D to P + D, sent as (Y, Z, X).
    const auto tangents = tangentLines();
    ASSERT_EQ(tangents.size(), 1u);
    expectVertex(tangents[0], 0, {-1, -1, 1});
    expectVertex(tangents[0], 1, {1, 1, 1});
    const auto& calls = recorder.calls();
    float width = 0;
    for (const auto& c : calls)
        if (c.entry == gl::Entry::LineWidth) width = static_cast<float>(c.args[0]);
    EXPECT_EQ(width, 2.0f);

    // Corners (X, Y, height) (0.5, -0.5, 0.5), (0.5, 0.5, -0.5), (1.5, 0.5, -0.5), (1.5, -0.5, 0.5).
    const auto planes = recorder.primitivesOf(GL_QUADS);
    ASSERT_EQ(planes.size(), 1u);
    ASSERT_EQ(planes[0].vertices.size(), 4u);
    const Vertex corners[4] = {{-0.5, 0.5, 0.5}, {0.5, -0.5, 0.5}, {0.5, -0.5, 1.5}, {-0.5, 0.5, 1.5}};
    for (size_t k = 0; k < 4; ++k) expectVertex(planes[0], k, corners[k]);
    const auto& c = planes[0].vertices[0].color;
    EXPECT_EQ((std::array<float, 3>{c[0], c[1], c[2]}), (std::array<float, 3>{0, 0, 1}));
    EXPECT_TRUE(messages.messages().empty());
    expectClosingState();
}

// An explicit curve z = f(x) is drawn at (x, 0, f(x)) (z = f(y) at (0, y, f(y))): its tangent at a
// position runs through that point along (1, 0, f'(x)) (or (0, 1, f'(y))).
TEST_F(SpaceCurveTest, ExplicitCurveTangentAtItsVariable) {
    struct Row {
        const char* formula;
        Vertex from, to;  // scene (Y, Z, X) of P - D and P + D at position 1
    };
    for (const Row& row : {Row{"x^2", {0, -1, 0}, {0, 3, 2}}, Row{"y^2", {0, -1, 0}, {2, 3, 0}}}) {
        SCOPED_TRACE(row.formula);
        recorder.clearLog();
        auto g = std::make_shared<Graph>();
        g->GraphType = 1;
        g->CoordType = 3;
        g->FunForm = 2;
        g->ExpressZ = row.formula;
        g->MinU = -2;
        g->MaxU = 2;
        g->StepU = 40;
        g->SecondColor = 0xFF0000;
        ASSERT_TRUE(g->GetPoints());
        g->ShowTangent = true;
        g->TangentNum = 1;
        g->TangentX.set(1, 1.0f);
        g->Draw();
        const auto tangents = tangentLines();
        ASSERT_EQ(tangents.size(), 1u);
        expectVertex(tangents[0], 0, row.from);
        expectVertex(tangents[0], 1, row.to);
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SpaceCurveTest, PositionsWithoutValueOrHeightAreSkipped) {
    struct Row {
        const char* name;
        const char *x, *y, *z;
        bool tangents;
        std::vector<float> positions;
        int32_t count;  // TangentNum or NormalNum as stored
        size_t drawn;
    };
    for (const Row& row : {
             Row{"undefined tangent position, next one drawn", "u", "u", "sqr(u)", true, {-1, 1}, 2, 1},
             Row{"undefined normal position, next one drawn", "u", "u", "sqr(u)", false, {-1, 1}, 2, 1},
             Row{"no height where Z' is 0", "u", "2*u", "1", false, {0, 1}, 2, 0},
             Row{"count 0 draws none", "u", "u", "u", true, {1}, 0, 0},
             Row{"negative count draws none", "u", "u", "u", false, {1}, -4, 0},
             Row{"count above the 50 positions is cut", "u", "u", "u", true, {}, 73, 50},
             Row{"normal count above 50 is cut", "u", "u", "u", false, {}, 51, 50},
         }) {
        SCOPED_TRACE(row.name);
        messages.clear();
        auto g = spaceCurve(row.x, row.y, row.z, 0, 1, 2);
        for (size_t k = 0; k < row.positions.size(); ++k)
            (row.tangents ? g->TangentX : g->NormalX).set(static_cast<int32_t>(k + 1), row.positions[k]);
        if (row.tangents) {
            g->ShowTangent = true;
            g->TangentNum = row.count;
        } else {
            g->ShowNormal = true;
            g->NormalNum = row.count;
        }
        recorder.clearLog();
        g->Draw();
        EXPECT_EQ(row.tangents ? tangentLines().size() : recorder.primitivesOf(GL_QUADS).size(), row.drawn);
        EXPECT_TRUE(messages.messages().empty());
        expectClosingState();
    }
}

TEST_F(SpaceCurveTest, AnimationFramesMoveTheCurveButNotTheOverlays) {
    auto g = spaceCurve("cos(u)", "sin(u)", "u", 0, 3, 6, 11);
    // Frame 4 lifted by 0.4 along mathematical z (scene y), as a formula of t would move it (the
    // overlays themselves cannot differentiate t).
    for (int32_t i = 0; i <= 6; ++i) g->SpaceCurveFrames.point(i, 4).y += 0.4f;
    g->ShowTangent = true;
    g->TangentNum = 2;
    g->TangentX.set(1, 0.5f);
    g->TangentX.set(2, 1.5f);
    g->ShowNormal = true;
    g->NormalNum = 1;
    g->NormalX.set(1, 1.0f);

    struct Drawn {
        std::vector<gl::RecordedPrimitive> curve, tangents, planes;
    };
    auto drawFrame = [&](int32_t frame) {
        recorder.clearLog();
        g->Draw(frame);
        return Drawn{curveSegments(), tangentLines(), recorder.primitivesOf(GL_QUADS)};
    };
    const Drawn first = drawFrame(0);
    const Drawn later = drawFrame(4);
    ASSERT_EQ(first.curve.size(), 6u);
    ASSERT_EQ(later.curve.size(), 6u);
    EXPECT_NEAR(at(later.curve[0], 0)[1] - at(first.curve[0], 0)[1], 0.4, 1e-5);
    ASSERT_EQ(first.tangents.size(), 2u);
    ASSERT_EQ(first.planes.size(), 1u);
    ASSERT_EQ(later.tangents.size(), first.tangents.size());
    ASSERT_EQ(later.planes.size(), first.planes.size());
    for (size_t k = 0; k < 2; ++k)
        for (size_t v = 0; v < 2; ++v) EXPECT_EQ(at(later.tangents[k], v), at(first.tangents[k], v));
    for (size_t v = 0; v < 4; ++v) EXPECT_EQ(at(later.planes[0], v), at(first.planes[0], v));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SpaceCurveTest, ReadsStayWithinTheSampledArrays) {
    // Straight into the drawer, past the box (which reads the same arrays and raises for what is
    // missing): frames beyond the sampled ones, step counts raised since sampling and arrays never
    // sampled draw what exists, possibly nothing, and raise nothing.
    auto anim = spaceCurve("u", "u", "u+t", 0, 1, 4, 11);
    auto still = spaceCurve("u", "u", "u", 0, 1, 3);
    struct Row {
        const char* name;
        Graph* graph;
        int32_t frame, stepU;
        size_t segments;
    };
    auto empty = std::make_shared<Graph>();
    empty->GraphType = 1;
    empty->StepU = 5;
    for (const Row& row :
         {Row{"frame before the first", anim.get(), -1, 4, 0},
          Row{"frame after the last", anim.get(), 11, 4, 0}, Row{"last frame", anim.get(), 10, 4, 4},
          Row{"animation steps raised", anim.get(), 2, 90, 4},
          Row{"curve steps raised", still.get(), 0, 50, 3}, Row{"negative steps", still.get(), 0, -7, 0},
          Row{"never sampled", empty.get(), 0, 5, 0}}) {
        SCOPED_TRACE(row.name);
        row.graph->StepU = row.stepU;
        GraphDrawCall call(*row.graph, row.frame);
        call.secondColor = SplitColor(0xFF0000);
        recorder.clearLog();
        EXPECT_NO_THROW(space_drawing::drawSpaceCurve(call));
        EXPECT_EQ(curveSegments().size(), row.segments);
        EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    }
}

TEST_F(SpaceCurveTest, FailuresEndTheBranchAfterTheCurve) {
    struct Row {
        const char* name;
        const char *x, *y, *z;
        bool overlays;
        const char* title;  // the one message box expected
    };
    for (const Row& row : {
             Row{"formula that cannot be differentiated", "abs(u)", "u", "u", true, "错误"},
             // Time is no variable of differentiation: overlays of a moving curve are refused.
             Row{"formula of the time", "u", "u", "u+t", true, "错误"},
             Row{"syntax error in a formula, overlays on", "u", "u+*2", "u", true, "语法错误"},
             Row{"syntax error without overlays", "u", "u", "u+*2", false, "语法错误"},
         }) {
        SCOPED_TRACE(row.name);
        messages.clear();
        auto g = spaceCurve("u", "u", "u", 0, 1, 3);
        g->ExpressX = row.x;
        g->ExpressY = row.y;
        g->ExpressZ = row.z;
        g->ShowTangent = row.overlays;
        g->TangentNum = 1;
        recorder.clearLog();
        g->Draw();
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].title, row.title);
        // The segments drawn before the failure stay; no overlay follows it.
        EXPECT_EQ(pieces(GL_LINES).size(), 3u);
        EXPECT_EQ(recorder.primitives().size(), recorder.primitivesOf(GL_LINES).size());
        expectClosingState();
    }

    // With the tangent switch on but no position, the formulas are still compiled: the broken
    // formula is reported and nothing but the curve is drawn.
    messages.clear();
    auto g = spaceCurve("u", "u", "u", 0, 1, 3);
    g->ExpressZ = "u+*2";
    g->ShowTangent = true;
    g->TangentNum = 0;
    recorder.clearLog();
    g->Draw();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "语法错误");
    EXPECT_EQ(pieces(GL_LINES).size(), 3u);
    EXPECT_EQ(recorder.primitives().size(), recorder.primitivesOf(GL_LINES).size());
    expectClosingState();
}

}  // namespace

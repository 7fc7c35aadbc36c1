// Geometry of the 2D curve and its overlays, read from the recorded primitives.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "draw_fixture.h"
#include "model/axes.h"
#include "scene/camera.h"
#include "scene/scene_compiler.h"

namespace {

// Colours are packed as red + 256 * green + 65536 * blue, which is how primitives() unpacks them:
// 255 is full red, 65280 full green, 16711680 full blue, 65535 red plus green, and 8421504 is 128
// in each channel. Each overlay is found by its colour alone, so two overlays sharing one in the
// same test would be counted together. kLine has to equal the LineColor that curve() sets.
constexpr int32_t kLine = 255, kInverse = 65280, kOverlay = 16711680, kSecond = 65535, kArea = 8421504;

// Each test builds a graph with curve(), switches overlays on, and lets drawn() sample and draw it
// into the recorder. The checks then read back segments and quads by mode and colour, along with
// the result lines. The recorder accumulates until clearLog(), so a test that draws more than once
// must clear it before counting again.
class Curve2DTest : public DrawTest {
protected:
    static void expectVertex(const gl::RecordedVertex& v, double x, double y, double tolerance = 1e-5) {
        EXPECT_NEAR(v.position[0], x, tolerance);
        EXPECT_NEAR(v.position[1], y, tolerance);
    }
    // Replaces the sampled curve with hand-picked points, resizing only Vert3D and setting StepV
    // to one less than the number of points. Call it after sampleCurve() and follow it with
    // Draw(): drawn() would sample again and overwrite these points. At least one point is needed,
    // since an empty list makes StepV -1.
    static void setSamples(Graph& g, const std::vector<std::pair<float, float>>& points) {
        g.StepV = static_cast<int32_t>(points.size()) - 1;
        g.Vert3D.dimension(0, g.StepV);
        g.Vert3D.fillWithNewPoints();
        for (int32_t i = 0; i <= g.StepV; ++i) {
            g.Vert3D.point(0, i).x = points[i].first;
            g.Vert3D.point(0, i).y = points[i].second;
        }
    }
};

TEST_F(Curve2DTest, UndefinedSampleLeavesAGapAndInverseSwapsAxes) {
    // Four steps give samples at -1, -0.5, 0, 0.5 and 1. Two of the four segments touch 0, so only
    // -1..-0.5 and 0.5..1 are left to draw.
    auto g = curve(1, 2, "", "1/x", -1, 1, 4);
    g->ShowInverse = true;
    g->InvColor = kInverse;
    drawn(*g);
    const auto lines = primitives(GL_LINES, kLine);
    ASSERT_EQ(lines.size(), 2u);  // the sample at 0 has no value
    expectVertex(lines[0].vertices[1], -0.5, -2);
    expectVertex(lines[1].vertices[0], 0.5, 2);
    const auto inverse = primitives(GL_LINES, kInverse);
    ASSERT_EQ(inverse.size(), 2u);
    // The curve's second segment starts at (0.5, 2), so its inverse starts at (2, 0.5).
    expectVertex(inverse[1].vertices[0], 2, 0.5);
    // SetUp() turns lighting on before the draw; the curve must hand back that state, with
    // blending and line smoothing off.
    EXPECT_FALSE(recorder.enabled(GL_BLEND));
    EXPECT_FALSE(recorder.enabled(GL_LINE_SMOOTH));
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
}

// The segments of one pass are sent as few primitives as their widths allow, with the colour and
// width sent when they change; what is drawn, in which order and colour, stays as segment by segment.
TEST_F(Curve2DTest, SegmentPassSendsItsStateOnlyWhenItChanges) {
    // The last three fields are the expected numbers of LineWidth calls, Color3d calls and
    // GL_LINES primitives for one draw.
    struct Case {
        const char* name;
        bool inverse;
        int32_t inverseWidth;
        size_t lineWidths, colours, primitives;
    };
    const Case cases[] = {
        // The set-up's width, then the curve's colour and width once: one primitive of ten segments.
        {"curve alone", false, 0, 2, 1, 1},
        // The inverse shares the width: one primitive, the colour alternating inside it.
        {"inverse of the same width", true, 2, 2, 20, 1},
        // Another width ends the primitive at each change.
        {"inverse of another width", true, 3, 21, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one recorder, so the previous case's calls must go before this one is
        // counted.
        recorder.clearLog();
        auto g = curve(1, 2, "", "x", 0, 1, 10);
        g->ShowInverse = c.inverse;
        g->InvColor = kInverse;
        g->InvWidth = c.inverseWidth;
        drawn(*g);
        EXPECT_EQ(recorder.callsTo(gl::Entry::LineWidth).size(), c.lineWidths);
        EXPECT_EQ(recorder.callsTo(gl::Entry::Color3d).size(), c.colours);
        // primitivesOf() counts primitives as they were sent, while primitives() below cuts them
        // into single segments. The first case therefore gives 1 here and 10 there.
        EXPECT_EQ(recorder.primitivesOf(GL_LINES).size(), c.primitives);
        const auto main = primitives(GL_LINES, kLine);
        ASSERT_EQ(main.size(), 10u);
        for (int i = 0; i < 10; ++i) expectVertex(main[i].vertices[0], 0.1 * i, 0.1 * i);
        EXPECT_EQ(primitives(GL_LINES, kInverse).size(), c.inverse ? 10u : 0u);
        // The state the pass leaves is its last segment's.
        EXPECT_EQ(recorder.lineWidth(), c.inverse ? c.inverseWidth : 2.0f);
    }
}

TEST_F(Curve2DTest, SegmentsAfterAMarkerKeepTheirColour) {
    // Root markers are drawn between the segments in their own colour; the curve goes on in its own.
    auto g = curve(1, 2, "", "x-0.5", 0, 1, 4);
    g->ShowRoot = true;
    g->RootColor = kOverlay;
    g->RootSymbol = 3;
    drawn(*g);
    EXPECT_EQ(primitives(GL_QUADS, kOverlay).size(), 1u);
    const auto main = primitives(GL_LINES, kLine);
    // The root at 0.5 is the middle sample, so its marker falls before the last segments. Finding
    // all four in the curve's colour shows that the marker's colour did not leak into them.
    ASSERT_EQ(main.size(), 4u);
    expectVertex(main[3].vertices[1], 1, 0.5);
}

TEST_F(Curve2DTest, RootOnASampleIsListedOnce) {
    // Both segments that meet at the sample find the root.
    auto g = curve(1, 2, "", "x-0.5", 0, 1, 2);
    g->ShowRoot = true;
    g->RootColor = kOverlay;
    g->RootSymbol = 3;
    const auto out = drawn(*g);
    // The closing empty string is a blank line that ends the graph's block; lines() adds no empty
    // tail of its own.
    EXPECT_EQ(out, (std::vector<std::string>{"函数 y=x-0.5", "    根: x=0.5,y=0", ""}));
    EXPECT_EQ(primitives(GL_QUADS, kOverlay).size(), 1u);  // one square marker
}

TEST_F(Curve2DTest, StepAndStemPlot) {
    auto g = curve(1, 2, "", "x", 0, 2, 2, 23);
    // Sampling first fills the other arrays as well; the next call then replaces only the main
    // curve.
    test_samples::sampleCurve(*g);
    setSamples(*g, {{0, 1}, {1, 3}, {2, 2}});
    g->ShowStep = true;
    g->StepColor = kOverlay;
    g->ShowStem = true;
    g->StemBodyColor = kSecond;
    g->StemHeadSymbol = 0;
    // The scene offset is subtracted from every drawn coordinate, so the sample (0, 1) is expected
    // at (-1, 0.5). TearDown() resets it for the next test.
    runtime().SceneOffset = {1.0f, 0.5f, 0.0f};
    g->Draw();
    const auto steps = primitives(GL_LINES, kOverlay);
    // Each of the two segments gives a riser at its left sample and then a tread at its right
    // sample's height, so even indexes are risers and odd ones treads.
    ASSERT_EQ(steps.size(), 4u);
    const double ox = 1.0, oy = 0.5;
    expectVertex(steps[0].vertices[0], 0 - ox, 1 - oy);  // riser at x = 0 from 1 to 3
    expectVertex(steps[0].vertices[1], 0 - ox, 3 - oy);
    expectVertex(steps[1].vertices[1], 1 - ox, 3 - oy);  // tread at y = 3 from 0 to 1
    expectVertex(steps[3].vertices[0], 1 - ox, 2 - oy);  // tread at y = 2 from 1 to 2
    expectVertex(steps[3].vertices[1], 2 - ox, 2 - oy);
    const auto stems = primitives(GL_LINES, kSecond);
    ASSERT_EQ(stems.size(), 3u);  // the last sample has its stem too
    expectVertex(stems[2].vertices[0], 2 - ox, 2 - oy);
    expectVertex(stems[2].vertices[1], 2 - ox, 0 - oy);
}

TEST_F(Curve2DTest, IntegralPiecesOfALine) {
    auto g = curve(1, 2, "", "x", 0, 2, 4);
    g->ShowInt = true;
    g->IntColor = kArea;
    g->IntFrom = 0.25f;
    g->IntTo = 1.75f;
    const auto out = drawn(*g);
    const auto quads = primitives(GL_QUADS, kArea);
    // Start piece 0.25..0.5, end piece 1..1.75, then the middle 0.5..1 and 1..1.5.
    ASSERT_EQ(quads.size(), 4u);
    expectVertex(quads[0].vertices[0], 0.25, 0);
    expectVertex(quads[0].vertices[2], 0.5, 0.5);
    expectVertex(quads[1].vertices[0], 1.75, 1.75);
    expectVertex(quads[1].vertices[1], 1.0, 1.0);
    expectVertex(quads[2].vertices[0], 0.5, 0.5);
    expectVertex(quads[3].vertices[3], 1.5, 1.5);
    EXPECT_EQ(out.at(1), "    积分 从 0.25 到 1.75");
    // The integral of x from 0.25 to 1.75 is (3.0625 - 0.0625) / 2 = 1.5.
    expectLine(out.at(2), "    面积为 #", {1.5}, 1e-4);
}

TEST_F(Curve2DTest, IntegralLimitsOutsideTheSamplesReadNothingOutside) {
    auto g = curve(1, 2, "", "x+3", 0, 2, 4);
    g->ShowInt = true;
    g->IntColor = kArea;
    g->IntFrom = -5;
    g->IntTo = 9;
    drawn(*g);
    EXPECT_EQ(primitives(GL_QUADS, kArea).size(), 4u);  // every segment, no end parts
    // Both limits now lie beyond the last sample at 2, so no segment is covered and nothing may be
    // filled.
    g->IntFrom = 5;
    g->IntTo = 9;
    // The samples do not depend on the limits, so Draw() alone is enough; without clearing, the
    // four earlier quads would still be counted.
    recorder.clearLog();
    g->Draw();
    EXPECT_TRUE(primitives(GL_QUADS, kArea).empty());
    g->IntFrom = 0.1f;  // upper limit in segment 0: no end part
    g->IntTo = 0.2f;
    recorder.clearLog();
    g->Draw();
    EXPECT_EQ(primitives(GL_QUADS, kArea).size(), 1u);
}

TEST_F(Curve2DTest, IntersectionListMarkersAndEnclosedArea) {
    // Graph type 20 makes the sampler fill the second curve from Exp2 too. Sixty steps over -1..2
    // make each step 0.05 wide.
    auto g = curve(1, 2, "", "x^2", -1, 2, 60, 20);
    g->Exp2 = "x+1";
    g->Color2 = kSecond;
    g->ShowInter = g->ShowArea = true;
    g->InterColor = kOverlay;
    g->InterSymbol = 3;
    g->AreaColor = kArea;
    const auto out = drawn(*g);
    // Two headings, two intersections, the area and a closing blank line.
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0], "函数 y=x^2");
    EXPECT_EQ(out[1], "函数2 y=x+1");
    // The chords cross near the true intersections (1 -+ sqrt 5) / 2.
    expectLine(out[2], "    交点: x=#,y=#", {(1 - std::sqrt(5.0)) / 2, (3 - std::sqrt(5.0)) / 2}, 2e-3);
    expectLine(out[3], "    交点: x=#,y=#", {(1 + std::sqrt(5.0)) / 2, (3 + std::sqrt(5.0)) / 2}, 2e-3);
    // The area between a parabola x^2 and a chord is the cube of the distance between the
    // intersections over 6; here that distance is sqrt 5, giving 5 * sqrt 5 / 6, about 1.863.
    expectLine(out[4], "    相交区域的面积为 #", {5 * std::sqrt(5.0) / 6}, 2e-3);
    EXPECT_EQ(out[5], "");
    EXPECT_EQ(primitives(GL_LINES, kSecond).size(), 60u);
    EXPECT_EQ(primitives(GL_QUADS, kOverlay).size(), 2u);
    // The intersections are about 2.236 apart, which spans some 44 steps of 0.05, hence a lower
    // bound rather than an exact count.
    EXPECT_GT(primitives(GL_QUADS, kArea).size(), 40u);
}

TEST_F(Curve2DTest, MoreThanFiftyIntersectionsStopTheGraph) {
    // Curves that coincide over a stretch meet at every point of it.
    struct Case {
        const char* first;
        const char* second;
        float from, to;
        int32_t steps;
    };
    // sin(50x) has a zero every pi / 50, about 159 of them up to 10, with some 12 steps between
    // neighbours. The other two pairs coincide at every sample, the last one through differently
    // written formulas.
    for (const Case& c : {Case{"sin(50x)", "0", 0, 10, 2000}, Case{"x", "x", -100, 100, 200},
                          Case{"x^2", "x*x", -3, 3, 200}}) {
        SCOPED_TRACE(std::string(c.first) + " and " + c.second);
        messages.clear();
        recorder.clearLog();
        auto g = curve(1, 2, "", c.first, c.from, c.to, c.steps, 20);
        g->Exp2 = c.second;
        g->ShowInter = true;
        g->Color2 = kSecond;
        const auto out = drawn(*g);
        // Only the first curve's heading remains: no intersection is listed and the second
        // function has no heading.
        EXPECT_EQ(out, std::vector<std::string>{std::string("函数 y=") + c.first});
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, "交点个数大于50。");
        EXPECT_EQ(messages.messages()[0].title, "注意");
        EXPECT_TRUE(primitives(GL_LINES, kSecond).empty());
        // Stopping early must still unwind the matrix stack to its base depth and turn lighting
        // back on, or whatever is drawn next would inherit the state.
        EXPECT_EQ(recorder.modelviewDepth(), 1u);
        EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    }
}

TEST_F(Curve2DTest, ParityCurveOfACubicIsItsReflection) {
    auto g = curve(1, 2, "", "x^3", -2, 2, 8);
    g->ShowJO = true;
    g->JOColor = kOverlay;
    drawn(*g);
    const auto mirror = primitives(GL_LINES, kOverlay);
    ASSERT_EQ(mirror.size(), 8u);
    // The mirror curve holds f(-x) at x, which for a cubic is -x^3.
    for (const auto& segment : mirror)
        for (const auto& v : segment.vertices) EXPECT_NEAR(v.position[1], -std::pow(v.position[0], 3), 1e-4);
}

TEST_F(Curve2DTest, DerivativeCurveTangentNormalAndCurvatureGeometry) {
    auto g = curve(1, 2, "", "x^2", -2, 2, 8);
    g->ShowDev = true;
    g->DevColor = kSecond;
    g->ShowQie = true;
    g->QieColor = kOverlay;
    g->QieNum = 1;
    // The first argument is the slot, counted from 1, and the second the x position: the tangent
    // and normal are taken at x = 1, the curvature circle at x = 0.
    g->QieX.set(1, 1);
    g->ShowNml = true;
    g->NmlColor = kInverse;
    g->NmlNum = 1;
    g->NmlX.set(1, 1);
    g->ShowCurv = true;
    g->CurvColor = kArea;
    g->CurvNum = 1;
    g->CurvX.set(1, 0);
    drawn(*g);
    const auto derivative = primitives(GL_LINES, kSecond);
    ASSERT_EQ(derivative.size(), 8u);
    for (const auto& s : derivative)
        for (const auto& v : s.vertices) EXPECT_NEAR(v.position[1], 2 * v.position[0], 1e-5);

    const double r5 = std::sqrt(5.0);
    const auto tangent = primitives(GL_LINES, kOverlay);
    ASSERT_EQ(tangent.size(), 1u);
    // The slope at x = 1 is 2, so the unit direction is (1, 2) / sqrt 5; the tangent reaches 0.8
    // along it to each side of (1, 1).
    expectVertex(tangent[0].vertices[0], 1 - 0.8 / r5, 1 - 1.6 / r5);
    expectVertex(tangent[0].vertices[1], 1 + 0.8 / r5, 1 + 1.6 / r5);
    const auto normal = primitives(GL_LINES, kInverse);
    ASSERT_EQ(normal.size(), 1u);
    // The normal has slope -1/2 and direction (2, -1) / sqrt 5. It reaches 0.5 to each side and
    // starts at its right end.
    expectVertex(normal[0].vertices[0], 1 + 1 / r5, 1 - 0.5 / r5);
    expectVertex(normal[0].vertices[1], 1 - 1 / r5, 1 + 0.5 / r5);

    const auto circle = primitives(GL_LINES, kArea);
    ASSERT_EQ(circle.size(), 41u);  // 40 arcs and the radius line
    // At x = 0 the first derivative is 0 and the second is 2, so the curvature is 2, the radius
    // 0.5 and the centre (0, 0.5). The start of each arc must lie on that circle.
    for (int i = 0; i < 40; ++i)
        EXPECT_NEAR(std::hypot(circle[i].vertices[0].position[0], circle[i].vertices[0].position[1] - 0.5),
                    0.5, 1e-5);
    expectVertex(circle[40].vertices[0], 0, 0);
    expectVertex(circle[40].vertices[1], 0, 0.5);
}

TEST_F(Curve2DTest, ExtremumAndInflectionMarkers) {
    // y = x^3 - 3x: maximum near (-1, 2), minimum near (1, -2), inflection point near (0, 0).
    auto g = curve(1, 2, "", "x^3-3x", -3, 3, 61);
    // With 61 steps over -3..3 none of the three points falls on a sample, so each marker has to
    // be located between samples.
    g->ShowMax = g->ShowMin = g->ShowGuai = true;
    g->MaxColor = kOverlay, g->MaxSymbol = 3, g->MaxSize = 2;
    g->MinColor = kSecond, g->MinSymbol = 3, g->MinSize = 2;
    g->GuaiColor = kArea, g->GuaiSymbol = 3, g->GuaiSize = 2;
    drawn(*g);
    // A square marker of size s has half-width s * 5 / 100 around its centre.
    const auto centre = [](const gl::RecordedPrimitive& square) {
        // Averaging the corners assumes a primitive of exactly four vertices; pieces() leaves
        // GL_QUADS whole, so each marker must be sent as its own primitive.
        double x = 0, y = 0;
        for (const auto& v : square.vertices) x += v.position[0] / 4, y += v.position[1] / 4;
        return std::pair{x, y};
    };
    for (auto [color, x, y] :
         {std::tuple{kOverlay, -1.0, 2.0}, std::tuple{kSecond, 1.0, -2.0}, std::tuple{kArea, 0.0, 0.0}}) {
        const auto squares = primitives(GL_QUADS, color);
        ASSERT_EQ(squares.size(), 1u) << color;
        EXPECT_NEAR(centre(squares[0]).first, x, 2e-3);
        EXPECT_NEAR(centre(squares[0]).second, y, 2e-3);
        double low = 1e9, high = -1e9;
        for (const auto& v : squares[0].vertices)
            low = std::min(low, v.position[0]), high = std::max(high, v.position[0]);
        // Size 2 gives a half-width of 2 * 5 / 100 = 0.1, so the square is 0.2 wide.
        EXPECT_NEAR(high - low, 0.2, 1e-5);
    }
}

TEST_F(Curve2DTest, VerticalTangentOfAPolarCurve) {
    // r = 2 cos a at a = 0: the point (2, 0), where the circle's tangent is vertical.
    auto g = curve(2, 2, "", "2cos(a)", 0, 3.1415927f, 20);
    g->ShowQie = g->ShowNml = true;
    g->QieColor = kOverlay;
    g->NmlColor = kInverse;
    g->QieNum = g->NmlNum = 1;
    const auto out = drawn(*g);
    // The tangent and the normal each end with a blank line. A vertical tangent is reported in
    // words, and its normal has slope 0.
    EXPECT_EQ(out, (std::vector<std::string>{"函数 r=2cos(a)", "    切点位置: a=0, r=2",
                                             "      斜率: 不存在（切线垂直于x轴）", "",
                                             "    与法线相交位置: a=0, r=2", "      斜率: 0", ""}));
    const auto tangent = primitives(GL_LINES, kOverlay);
    ASSERT_EQ(tangent.size(), 1u);
    // Vertical through (2, 0), reaching 0.8 each way; the horizontal normal below starts 0.5 to
    // the right of the point.
    expectVertex(tangent[0].vertices[0], 2, -0.8);
    expectVertex(tangent[0].vertices[1], 2, 0.8);
    const auto normal = primitives(GL_LINES, kInverse);
    ASSERT_EQ(normal.size(), 1u);
    expectVertex(normal[0].vertices[0], 2.5, 0);
}

TEST_F(Curve2DTest, AnExplicitCurveWithItsVariableInExpressYGivesTheSameResults) {
    auto typed = curve(1, 2, "", "x^3", -1, 1, 10);
    auto stored = curve(1, 2, "x", "x^3", -1, 1, 10);
    std::vector<std::string> texts;
    for (auto* g : {typed.get(), stored.get()}) {
        g->ShowQie = g->ShowCurv = true;
        g->QieNum = g->CurvNum = 1;
        g->QieX.set(1, 0.5f);
        g->CurvX.set(1, 0.5f);
        drawn(*g);
        // The whole result text is kept, so the two forms must agree in every line, not just in
        // the slope.
        texts.push_back(ResultBox().text());
    }
    EXPECT_EQ(texts[0], texts[1]);
    // The derivative 3x^2 at 0.5 is 0.75.
    EXPECT_NE(texts[0].find("      斜率: 0.75"), std::string::npos);
}

TEST_F(Curve2DTest, FormulaErrorsOfACompileAreShownOnce) {
    // ABS has no derivative rule: every pass of the compile meets the same refusal.
    auto g = curve(1, 2, "", "abs(x)", -1, 1, 10);
    g->ShowMax = true;
    g->ShowDev = false;
    g->ID = 1;
    test_samples::sampleCurve(*g);
    ShownGraphs().FunSurfs.Add(g, "1");
    // Sampling differentiates abs(x) as well, so anything reported up to here is dropped and only
    // the compile's own messages are counted.
    messages.clear();
    Camera camera;
    int32_t height = 300;
    camera.SetScreen(400, height);
    SceneCompiler compiler(ShownGraphs(), SceneAxes(), camera);
    compiler.pumpEvents = nullptr;
    compiler.BuildDisplayLists();
    compiler.releaseLists();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "错误");
}

}  // namespace

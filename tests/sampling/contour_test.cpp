// The contour tracer on hand-checked grids (a closed ring, a border-to-border line), its level
// sequence, colours, nudging and scene mapping, and its robustness on random and oversized grids.

#include "sampling/contour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "model/runtime.h"
#include "platform/gl_api.h"
#include "platform/gl_recorder.h"

namespace {

class ContourTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime() = RuntimeSettings{};
        runtime().DocumentKind = 7;  // plane point (X, Y) is drawn at scene (Y, X) without scaling
    }
    void TearDown() override { runtime() = RuntimeSettings{}; }

    // A grid S0(1..m, 1..n) filled by f(i, j).
    static FloatGrid2 grid(int32_t m, int32_t n, const std::function<float(int, int)>& f) {
        FloatGrid2 g;
        g.dimension(m, n);
        for (int i = 1; i <= m; ++i)
            for (int j = 1; j <= n; ++j) g.at(i, j) = f(i, j);
        return g;
    }

    // The segments drawn, each as two plane points (X, Y) read back from the scene (kind 7).
    struct Segment {
        float x1, y1, x2, y2;
    };
    std::vector<Segment> segments() const {
        std::vector<Segment> out;
        for (const auto& line : recorder.primitivesOf(GL_LINES)) {
            EXPECT_EQ(line.vertices.size(), 2u);
            const auto& a = line.vertices[0].position;
            const auto& b = line.vertices[1].position;
            out.push_back({float(a[1]), float(a[0]), float(b[1]), float(b[0])});
        }
        return out;
    }

    gl::GlRecorder recorder;
    gl::ScopedBackend use{&recorder};
    CContour tracer;
};

TEST_F(ContourTest, ClosedRingAroundOneRaisedNode) {
    FloatGrid2 s = grid(5, 5, [](int i, int j) { return (i == 3 && j == 3) ? 1.0f : -1.0f; });
    gl::Enable(GL_LIGHTING);  // a lit scene: lighting is on again after the lines
    tracer.ContourOne(5, 5, 1.0f, 1.0f, s, 0, 0, 0, 1, 0, 255, 2);
    const auto segs = segments();
    ASSERT_EQ(segs.size(), 4u);
    // Starts at the first crossed CrossJ edge of the interior scan and comes back to it.
    const Segment expected[4] = {
        {2.5f, 3, 3, 3.5f}, {3, 3.5f, 3.5f, 3}, {3.5f, 3, 3, 2.5f}, {3, 2.5f, 2.5f, 3}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(segs[k].x1, expected[k].x1) << k;
        EXPECT_FLOAT_EQ(segs[k].y1, expected[k].y1) << k;
        EXPECT_FLOAT_EQ(segs[k].x2, expected[k].x2) << k;
        EXPECT_FLOAT_EQ(segs[k].y2, expected[k].y2) << k;
    }
    EXPECT_EQ(recorder.color()[0], 1.0f);  // lngSecondColor (red)
    EXPECT_EQ(recorder.lineWidth(), 2.0f);
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    EXPECT_FALSE(recorder.enabled(GL_LINE_SMOOTH));
    EXPECT_FALSE(recorder.enabled(GL_BLEND));
}

TEST_F(ContourTest, BorderToBorderLineIsDrawnOnce) {
    FloatGrid2 s = grid(3, 4, [](int, int j) { return float(j) - 2.5f; });
    tracer.ContourOne(3, 4, 1.0f, 1.0f, s, 0, 0, 0, 1, 0, 0, 1);
    const auto segs = segments();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_FLOAT_EQ(segs[0].x1, 2.5f);
    EXPECT_FLOAT_EQ(segs[0].y1, 1.0f);
    EXPECT_FLOAT_EQ(segs[1].x2, 2.5f);
    EXPECT_FLOAT_EQ(segs[1].y2, 3.0f);
}

TEST_F(ContourTest, NoSignChangeDrawsNothingButSwitchesState) {
    FloatGrid2 s = grid(4, 4, [](int, int) { return 1.0f; });
    tracer.ContourOne(4, 4, 1, 1, s, 0, 0, 0, 1, 0, 0, 3);
    EXPECT_TRUE(recorder.primitivesOf(GL_LINES).empty());
    EXPECT_EQ(recorder.count(gl::Entry::BlendFunc), 1u);
    EXPECT_EQ(recorder.lineWidth(), 3.0f);
    // Lighting found off (the user's light turned off) stays off.
    EXPECT_FALSE(recorder.enabled(GL_LIGHTING));
    for (const auto& c : recorder.callsTo(gl::Entry::Enable)) EXPECT_NE(c.args[0], GL_LIGHTING);
}

TEST_F(ContourTest, NodesOnTheLevelAreNudgedUpInPlace) {
    FloatGrid2 s = grid(3, 3, [](int i, int) { return float(i) - 2.0f; });  // row 2 lies on the level
    tracer.ContourOne(3, 3, 1, 1, s, 0, 0, 0, 1, 0, 0, 1);
    EXPECT_GT(s.at(2, 1), 0.0f);
    EXPECT_LT(s.at(2, 1), 1e-6f);
    EXPECT_FLOAT_EQ(s.at(1, 1), -1.0f);
    // The line now runs just below row 2, from border to border.
    const auto segs = segments();
    ASSERT_FALSE(segs.empty());
    for (const auto& seg : segs) EXPECT_NEAR(seg.y1, 2.0f, 1e-6f);
}

TEST_F(ContourTest, NodesNearALevelButNotOnItKeepTheirSide) {
    // Rounding noise just below the level, among nodes well below it: nothing crosses the level
    // there, with the level-0 trace and with the level 0 of a level family alike.
    const auto noisy = [](int i, int j) {
        if (i == 2 && j == 2) return -5e-6f;
        if (i == 2 && j == 3) return -5e-7f;
        return j == 5 ? 1.0f : -1.0f;  // the last column sets a range around 0
    };
    FloatGrid2 s = grid(4, 5, noisy);
    tracer.ContourOne(4, 5, 1, 1, s, 0, 0, 0, 1, 0, 0, 1);
    EXPECT_EQ(s.at(2, 2), -5e-6f);
    EXPECT_EQ(s.at(2, 3), -5e-7f);
    for (const auto& seg : segments()) EXPECT_GT(std::min(seg.x1, seg.x2), 4.0f) << seg.x1;

    recorder.clearLog();
    FloatGrid2 levels = grid(4, 5, noisy);
    tracer.Contour(4, 5, 1, 1, levels, 0, 0, 0, 2, 4, 0, 0, 1);  // levels -1, 0, 1
    EXPECT_EQ(levels.at(2, 2), -5e-6f);
    for (const auto& seg : segments()) EXPECT_GT(std::min(seg.x1, seg.x2), 4.0f) << seg.x1;
}

TEST_F(ContourTest, MiddleLevelOfASymmetricRangeIsExactlyZero) {
    // Values -0.5 .. 0.5 in 12 levels: summing the step in floats puts the middle level at 4.5e-8,
    // past the node 2e-8, and loses the last level. Level 0 crosses midway between -2e-8 and 2e-8.
    FloatGrid2 s = grid(2, 4, [](int, int j) {
        const float row[] = {-0.5f, -2e-8f, 2e-8f, 0.5f};
        return row[j - 1];
    });
    tracer.Contour(2, 4, 1, 1, s, 0, 0, 0, 12, 4, 0, 0, 1);
    EXPECT_EQ(recorder.count(gl::Entry::Color3f), 13u);  // -0.5 .. 0.5, the maximum included
    int atZero = 0;
    for (const auto& seg : segments()) {
        atZero += seg.x1 == 2.5f && seg.x2 == 2.5f;
        EXPECT_FALSE(seg.x1 > 2.9f && seg.x1 < 3.1f) << "a level-0 line beside the crossing: " << seg.x1;
    }
    EXPECT_EQ(atZero, 1);
}

TEST_F(ContourTest, LevelsRunFromMinimumToMaximumWithTheirColours) {
    // A ramp 1..5 along j; levels 1, 2, 3, 4, 5. The lowest level draws nothing after nudging.
    FloatGrid2 s = grid(3, 5, [](int, int j) { return float(j); });
    tracer.Contour(3, 5, 1, 1, s, 0, 0, 0, 4, 1, /*first: blue*/ 255 * 65536, /*second: red*/ 255, 1);
    const auto colours = recorder.callsTo(gl::Entry::Color3f);
    ASSERT_EQ(colours.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const float share = k / 4.0f;
        EXPECT_NEAR(colours[k].args[0], 1.0f - share, 1e-6) << k;
        EXPECT_NEAR(colours[k].args[2], share, 1e-6) << k;
    }
    const auto segs = segments();
    ASSERT_EQ(segs.size(), 8u);  // levels 2..5, one two-segment line each
    EXPECT_NEAR(segs[0].x1, 2.0f, 1e-3f);
    EXPECT_NEAR(segs[6].x1, 5.0f, 1e-3f);
}

TEST_F(ContourTest, HolesCrossNoEdgeSetNoLevelAndStayHoles) {
    // A node without a value is NaN: the columns 1 and 2 are holes beside a ramp that crosses 0 at
    // X = 3.5. Only that line is drawn: no line runs along the edge of the holes.
    FloatGrid2 s = grid(4, 6, [](int, int j) { return j <= 2 ? NAN : float(j) - 3.5f; });
    tracer.ContourOne(4, 6, 1, 1, s, 0, 0, 0, 1, 0, 0, 1);
    const auto segs = segments();
    ASSERT_EQ(segs.size(), 3u);
    for (const auto& seg : segs) {
        EXPECT_FLOAT_EQ(seg.x1, 3.5f);
        EXPECT_FLOAT_EQ(seg.x2, 3.5f);
    }
    EXPECT_TRUE(std::isnan(s.at(1, 1)));  // not nudged

    // The level range comes from the values alone: the ramp 1..5 with two holes gives the same five
    // levels and colours as without them.
    recorder.clearLog();
    FloatGrid2 holes =
        grid(3, 5, [](int i, int j) { return (i == 1 && j == 1) || (i == 3 && j == 5) ? NAN : float(j); });
    tracer.Contour(3, 5, 1, 1, holes, 0, 0, 0, 4, 1, 255 * 65536, 255, 1);
    const auto colours = recorder.callsTo(gl::Entry::Color3f);
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_NEAR(colours[4].args[2], 1.0f, 1e-6);
    for (const auto& seg : segments()) EXPECT_TRUE(std::isfinite(seg.x1) && std::isfinite(seg.y2));
}

TEST_F(ContourTest, SingleColourStyleAndDegenerateLevelCountsEnd) {
    FloatGrid2 s = grid(3, 5, [](int, int j) { return float(j); });
    tracer.Contour(3, 5, 1, 1, s, 0, 0, 0, 2, 4, 65280, 255, 1);
    for (const auto& c : recorder.callsTo(gl::Entry::Color3f)) EXPECT_EQ(c.args[0], 1.0);

    struct Case {
        const char* name;
        int32_t levels;
        float constant;  // NaN: keep the ramp
    };
    for (const Case& c : {Case{"zero levels", 0, NAN}, Case{"negative levels", -3, NAN},
                          Case{"flat grid", 5, 2.0f}, Case{"tiny step", 2000000000, NAN}}) {
        recorder.clearLog();
        FloatGrid2 g = grid(3, 5, [&](int, int j) { return std::isnan(c.constant) ? 1e6f + j : c.constant; });
        tracer.Contour(3, 5, 1, 1, g, 0, 0, 0, c.levels, 1, 0, 0, 1);
        EXPECT_GE(recorder.count(gl::Entry::Color3f), 1u) << c.name;
    }
}

TEST_F(ContourTest, SceneMappingFollowsDocumentKind) {
    runtime().SceneScale = {2.0f, 4.0f, 8.0f};
    runtime().SceneOffset = {1.0f, 1.0f, 1.0f};
    const auto firstVertex = [&](int kind, bool polar) {
        runtime().DocumentKind = kind;
        recorder.clearLog();
        FloatGrid2 s = grid(3, 4, [](int, int j) { return float(j) - 2.5f; });
        if (polar)
            tracer.ContourTwo(3, 4, 1, 1, s, 0.5f, 0.25f, 3.0f, 1, 0, 0, 1);
        else
            tracer.ContourOne(3, 4, 1, 1, s, 0.5f, 0.25f, 3.0f, 1, 0, 0, 1);
        const auto lines = recorder.primitivesOf(GL_LINES);
        return lines.empty() ? std::array<double, 4>{NAN, NAN, NAN, NAN} : lines[0].vertices[0].position;
    };
    // First crossing at plane (2.5, 1): X' = 3, Y' = 1.25.
    auto p = firstVertex(1, false);
    EXPECT_FLOAT_EQ(p[0], 1.25f / 2 - 1);
    EXPECT_FLOAT_EQ(p[1], 3.0f / 4 - 1);
    EXPECT_FLOAT_EQ(p[2], 3.0f - 1);
    p = firstVertex(1, true);
    EXPECT_FLOAT_EQ(p[0], float(3.0 * std::cos(1.25)) / 2 - 1);
    EXPECT_FLOAT_EQ(p[1], float(3.0 * std::sin(1.25)) / 4 - 1);
    p = firstVertex(3, true);
    EXPECT_FLOAT_EQ(p[0], 3.0f / 2 - 1);
    EXPECT_FLOAT_EQ(p[1], 3.1f / 4 - 1);
    EXPECT_FLOAT_EQ(p[2], 1.25f / 8 - 1);
    p = firstVertex(2, false);
    EXPECT_TRUE(std::isnan(p[0]));  // 2.5D documents get no lines
}

TEST_F(ContourTest, RandomAndOversizedGridsEndWithShortSegments) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (int round = 0; round < 40; ++round) {
        recorder.clearLog();
        const int m = 2 + round % 13, n = 2 + (round * 7) % 11;
        FloatGrid2 s = grid(m, n, [&](int, int) {
            const float v = value(random);
            return round % 3 == 0 ? std::round(v * 2) / 2 : v;  // many nodes exactly on levels
        });
        if (round % 2)
            tracer.ContourOne(m, n, 1, 1, s, 0, 0, 0, 1, 0, 0, 1);
        else
            tracer.Contour(m, n, 1, 1, s, 0, 0, 0, 5, 1, 0, 0, 1);
        // Every segment joins two crossings of one cell: never longer than a cell's diagonal.
        for (const auto& seg : segments())
            EXPECT_LE(std::hypot(seg.x2 - seg.x1, seg.y2 - seg.y1), std::sqrt(2.0f) + 1e-4f) << round;
    }

    // Counts beyond the grid and beyond 499 are lowered to what is held.
    FloatGrid2 big = grid(600, 3, [](int i, int) { return float(i % 2) - 0.5f; });
    tracer.ContourOne(100000, 3, 1, 1, big, 0, 0, 0, 1, 0, 0, 1);
    for (const auto& seg : segments()) EXPECT_LE(seg.y2, 499.0f);
    FloatGrid2 small = grid(2, 2, [](int i, int) { return float(i) - 1.5f; });
    tracer.Contour(50, 50, 1, 1, small, 0, 0, 0, 3, 1, 0, 0, 1);
    FloatGrid2 empty;
    tracer.ContourOne(5, 5, 1, 1, empty, 0, 0, 0, 1, 0, 0, 1);
}

}  // namespace

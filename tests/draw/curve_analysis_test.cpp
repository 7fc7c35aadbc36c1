// The numerical rules of the overlays, without OpenGL.
#include "draw/curve_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "expr/globals.h"
#include "sampling/plane_geometry.h"

namespace curve_analysis {
namespace {

TEST(CurveAnalysisTest, LastSegmentHoldingALimit) {
    const std::vector<float> xs{0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    struct Row {
        const char* name;
        float limit;
        int32_t segment;
    };
    for (const Row& row :
         {Row{"inside a segment", 0.25f, 0}, Row{"upper inside", 1.75f, 3},
          Row{"on a sample: the later segment", 1.0f, 2},
          Row{"within the tolerance of a sample", 1.000005f, 2}, Row{"first sample", 0.0f, 0},
          Row{"last sample", 2.0f, 3}, Row{"below the range", -1.0f, -1}, Row{"above the range", 3.0f, -1}}) {
        EXPECT_EQ(lastSegmentHolding(xs, row.limit), row.segment) << row.name;
    }
    EXPECT_EQ(lastSegmentHolding({}, 0.0f), -1);
    EXPECT_EQ(lastSegmentHolding({1.0f}, 1.0f), -1);
}

std::vector<GraphPoint> sampled(float from, float to, int steps, double (*f)(double)) {
    std::vector<GraphPoint> points(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        points[i].x = from + (to - from) * i / steps;
        points[i].y = static_cast<float>(f(points[i].x));
    }
    return points;
}

TEST(CurveAnalysisTest, CrossingsMatchTheSearchOverEveryPair) {
    // A curve that turns back in x (a parametric loop) must give what the search over all pairs
    // gives, in the same order, each point once.
    std::vector<GraphPoint> loop(81);
    for (int i = 0; i <= 80; ++i) {
        const double u = -2.0 + i * 0.05;
        loop[i].x = static_cast<float>(u * u - 1);
        loop[i].y = static_cast<float>(u * u * u - u);
    }
    auto wave = sampled(-1.5f, 3.5f, 77, [](double x) { return 0.3 * std::sin(3 * x); });
    using Pair = std::pair<const std::vector<GraphPoint>*, const std::vector<GraphPoint>*>;
    for (const auto& [a, b] : {Pair{&loop, &wave}, Pair{&wave, &loop}, Pair{&wave, &wave}}) {
        std::vector<Crossing> all;
        for (size_t i = 0; i + 1 < a->size(); ++i)
            for (size_t j = 0; j + 1 < b->size(); ++j) {
                float px, py, qx, qy;
                const GraphPoint& a1 = (*a)[i];
                const GraphPoint& a2 = (*a)[i + 1];
                const GraphPoint& b1 = (*b)[j];
                const GraphPoint& b2 = (*b)[j + 1];
                if (!plane_geometry::IntersectSegments(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, px, py,
                                                       qx, qy))
                    continue;
                const float spacing = std::fabs(a2.x - a1.x);
                if (std::none_of(all.begin(), all.end(),
                                 [&](const Crossing& c) { return samePoint(c.x, c.y, px, py, spacing); }))
                    all.push_back({px, py});
            }
        bool overflow = false;
        const auto found = findCrossings(*a, *b, 100000, overflow);
        EXPECT_FALSE(overflow);
        ASSERT_EQ(found.size(), all.size());
        for (size_t k = 0; k < all.size(); ++k) {
            EXPECT_EQ(found[k].x, all[k].x);
            EXPECT_EQ(found[k].y, all[k].y);
        }
    }
}

TEST(CurveAnalysisTest, CrossingLimitAndUndefinedSegments) {
    // y = sin(x) against y = 0 on 0..(k pi + 1): one crossing per multiple of pi.
    auto zero = sampled(0.0f, 50 * 3.1415927f + 1.0f, 4000, [](double) { return 0.0; });
    auto wave = sampled(0.0f, 50 * 3.1415927f + 1.0f, 4000, [](double x) { return std::sin(x + 0.3); });
    bool overflow = false;
    EXPECT_EQ(findCrossings(wave, zero, 50, overflow).size(), 50u);
    EXPECT_FALSE(overflow);
    auto more = sampled(0.0f, 51 * 3.1415927f + 1.0f, 4000, [](double x) { return std::sin(x + 0.3); });
    auto zero2 = sampled(0.0f, 51 * 3.1415927f + 1.0f, 4000, [](double) { return 0.0; });
    EXPECT_EQ(findCrossings(more, zero2, 50, overflow).size(), 50u);
    EXPECT_TRUE(overflow);

    auto line = sampled(-1, 1, 2, [](double x) { return x; });
    auto flat = sampled(-1, 1, 2, [](double) { return 0.0; });
    line[1].y = UndefinedValue;  // the crossing at 0 lies on the undefined sample
    EXPECT_TRUE(findCrossings(line, flat, 50, overflow).empty());
}

TEST(CurveAnalysisTest, TangentSlopes) {
    EXPECT_FLOAT_EQ(cartesianSlope(1, 2).slope, 2.0f);
    EXPECT_TRUE(cartesianSlope(0, 1).vertical);
    EXPECT_TRUE(cartesianSlope(0, 0).undetermined);
    // r = 1 (a circle): the tangent at angle a is perpendicular to the radius, slope -1/tan a.
    const float a = 0.6f;
    EXPECT_NEAR(polarSlope(a, 1, 1, 0).slope, -1 / std::tan(0.6), 1e-5);
    EXPECT_TRUE(polarSlope(0, 2, 1, 0).vertical);
    // A parametric polar curve a = 2u, r = 1 has a' = 2; its slope is that of the circle.
    EXPECT_NEAR(polarSlope(a, 1, 2, 0).slope, -1 / std::tan(0.6), 1e-5);
    // Spiral r = a at a = 1: dx/da = cos 1 - sin 1, dy/da = sin 1 + cos 1.
    EXPECT_NEAR(polarSlope(1, 1, 1, 1).slope,
                (std::sin(1.0) + std::cos(1.0)) / (std::cos(1.0) - std::sin(1.0)), 1e-4);
}

TEST(CurveAnalysisTest, CurvatureCircles) {
    const CurvatureCircle parabola = curvatureCircle(0, 0, 0, 2);
    EXPECT_FLOAT_EQ(parabola.curvature, 2);
    EXPECT_FLOAT_EQ(parabola.radius, 0.5f);
    EXPECT_FLOAT_EQ(parabola.centerX, 0);
    EXPECT_FLOAT_EQ(parabola.centerY, 0.5f);
    // A straight line: w is replaced by 0.0001.
    const CurvatureCircle line = curvatureCircle(1, 1, 1, 0);
    EXPECT_NEAR(line.radius, 20000 * std::sqrt(2.0), 0.1);
    EXPECT_NEAR(line.centerX, 1 - 20000, 0.01);
    EXPECT_NEAR(line.centerY, 1 + 20000, 0.01);
}

TEST(CurveAnalysisTest, IntegrandTexts) {
    EXPECT_EQ(arcLengthIntegrand(1, 2, "x", "x^2", "1", "2*x"), "sqr((2*x)^2+1)");
    EXPECT_EQ(arcLengthIntegrand(2, 2, "a", "2", "1", "0"), "sqr((2)^2+(0)^2)");
    EXPECT_EQ(arcLengthIntegrand(1, 3, "cos(u)", "sin(u)", "-sin(u)", "cos(u)"),
              "sqr((-sin(x))^2+(cos(x))^2)");
    EXPECT_EQ(arcLengthIntegrand(2, 3, "u", "2", "1", "0"), "sqr((0)^2+(2)^2*(1)^2)");
    EXPECT_EQ(parameterAsX("u*x+sum(U)+exp(u)"), "x*(0)+sum(x)+exp(x)");
    EXPECT_EQ(polarAreaIntegrand("sin(2*a)"), "0.5*(sin(2*a))^2");
}

TEST(CurveAnalysisTest, CrossingParameterInterpolates) {
    EXPECT_FLOAT_EQ(crossingParameter(1.0f, 1.5f, 1, -3), 1.125f);
    EXPECT_FLOAT_EQ(crossingParameter(1.0f, 1.5f, 0, 0), 1.0f);
}

TEST(CurveAnalysisTest, SignChangeToTheLastFloat) {
    const float root2 = std::sqrt(2.0f);
    const Function square = [](float x) { return x * x - 2.0f; };
    struct Row {
        const char* name;
        Function f;
        float a, b;
        std::optional<float> expected;
    };
    const Function holeBelowRoot = [](float x) { return x > 0.25f && x < 0.7f ? UndefinedValue : x - 0.75f; };
    for (const Row& row : {
             Row{"sqrt 2 to the float", square, 1.0f, 2.0f, root2},
             Row{"ends given the other way round", square, 2.0f, 1.0f, root2},
             Row{"a zero at 0 across the sign of the floats", [](float x) { return 3.0f * x; }, -1.0f, 0.5f,
                 0.0f},
             Row{"a zero at an end", [](float x) { return x - 1.0f; }, 1.0f, 3.0f, 1.0f},
             Row{"the same sign at both ends", square, 2.0f, 3.0f, std::nullopt},
             Row{"no value at an end", [](float) { return UndefinedValue; }, 0.0f, 1.0f, std::nullopt},
             Row{"no value where the halving looks", holeBelowRoot, 0.0f, 1.0f, std::nullopt},
         }) {
        SCOPED_TRACE(row.name);
        const std::optional<float> found = signChangeOf(row.f, row.a, row.b);
        EXPECT_EQ(found, row.expected);
    }
}

}  // namespace
}  // namespace curve_analysis

// Space curves, strip animations and space-curve animations: parametric and explicit forms in each
// coordinate system, the last-token rule of explicit curves, frames, and the view-volume test.

#include <cmath>

#include "space_sampling_support.h"

namespace {

using SpaceCurveTest = SpaceSamplingTest;

// Samples space curves and two kinds of curve animation, then checks the stored points, where x
// holds the mathematical y, y the height and z the mathematical x. Parametric forms compute the
// coordinates from u, while explicit forms first pick the running variable from the formula and
// set the other one to 0. Animated graphs add the frame as the last index of their arrays. The
// view volume is applied to the finished points, so settings must be in place before sampling.
TEST_F(SpaceCurveTest, ParametricHelixStoresMathematicalXInZ) {
    auto g = graph(1, 3, 3, "cos(u)", "sin(u)", "u");
    ranges(*g, 0, 2, 4, 0, 0, 1);
    ASSERT_TRUE(sample(*g));
    for (int i = 0; i <= 4; ++i) {
        const float w = 0.5f * i;
        expectPoint(g->SpaceCurvePoints.point(i), {std::sin(w), w, std::cos(w)});
    }
}

TEST_F(SpaceCurveTest, ExplicitFormsFollowTheLastVariableToken) {
    struct Case {
        const char* name;
        int32_t coordType;
        const char* formula;
        XYZ (*expected)(float w);
    };
    // The last usable variable token decides which axis w runs along; the other variable is 0. So
    // x*y runs along y with x = 0 and its value is 0, and a+b runs along b with a = 0, giving
    // radius w at angle w from the vertical. A formula without a usable variable, such as 3, is
    // not sampled at all, which is why y is 0 there and not 3.
    const Case cases[] = {
        {"x^2", 3, "x^2",
         [](float w) {
             return XYZ{0, w * w, w};
         }},
        {"y+1", 3, "y+1",
         [](float w) {
             return XYZ{w, w + 1, 0};
         }},
        {"constant", 3, "3",
         [](float) {
             return XYZ{0, 0, 0};
         }},
        {"x*y runs along y", 3, "x*y",
         [](float w) {
             return XYZ{w, 0, 0};
         }},
        {"t and z are skipped", 3, "z+t",
         [](float) {
             return XYZ{0, 0, 0};
         }},
        {"cylindrical r", 4, "r",
         [](float w) {
             return XYZ{0, w, w};
         }},
        {"cylindrical a", 4, "a",
         [](float w) {
             return XYZ{0, w, 0};
         }},
        {"cylindrical x is skipped", 4, "x",
         [](float) {
             return XYZ{0, 0, 0};
         }},
        {"spherical b", 5, "b",
         [](float w) {
             return XYZ{0, w * std::cos(w), w * std::sin(w)};
         }},
        {"spherical a", 5, "a",
         [](float w) {
             return XYZ{0, w, 0};
         }},
        {"spherical a+b", 5, "a+b",
         [](float w) {
             return XYZ{0, w * std::cos(w), w * std::sin(w)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = graph(1, c.coordType, 2, "", "", c.formula);
        // w takes 0.5, 1 and 1.5. Because no sample lies at 0, a sampled point cannot be mistaken
        // for one left at the origin.
        ranges(*g, 0.5f, 1.5f, 2, 0, 0, 1);
        ASSERT_TRUE(sample(*g));
        for (int i = 0; i <= 2; ++i) expectPoint(g->SpaceCurvePoints.point(i), c.expected(0.5f + 0.5f * i));
    }
}

TEST_F(SpaceCurveTest, ViewVolumeUndefinedValuesAndUnsampledForms) {
    auto g = graph(1, 3, 3, "600", "u", "1");
    ranges(*g, 0, 1, 1, 0, 0, 1);
    ASSERT_TRUE(sample(*g));
    // The constant 600 is the mathematical x, so exceeding the default x limit removes z and
    // leaves the other two coordinates.
    expectPoint(g->SpaceCurvePoints.point(1), {1, 1, undefined});

    // A radius without value leaves no point where the formula has none.
    g = graph(1, 4, 3, "u", "sqr(-1)", "2");
    ASSERT_TRUE(sample(*g));
    // The radius enters both horizontal coordinates but not the height, so y keeps its 2.
    // Evaluation errors are off here, so sampling still succeeds.
    expectPoint(g->SpaceCurvePoints.point(0), {undefined, 2, undefined});

    g = graph(1, 1, 3, "u", "u", "u");
    ASSERT_TRUE(sample(*g));
    expectPoint(g->SpaceCurvePoints.point(1), {0, 0, 0});
}

TEST_F(SpaceCurveTest, EvaluationFailureStopsSampling) {
    ShowEvalErrors = true;  // a formula without value then fails to evaluate
    auto g = graph(1, 3, 3, "u", "1/(u-1)", "u");
    ranges(*g, 0, 2, 2, 0, 0, 1);
    EXPECT_FALSE(sample(*g));
    expectPoint(g->SpaceCurvePoints.point(0), {-1, 0, 0});
    expectPoint(g->SpaceCurvePoints.point(1), {0, 0, 1});  // z stored before the failing evaluation
    expectPoint(g->SpaceCurvePoints.point(2), {0, 0, 0});
}

TEST_F(SpaceCurveTest, StripAnimationFramesAndTheirViewVolume) {
    runtime().AnimationFrameCount = 2;
    runtime().ViewVolume.MinY = -1;
    runtime().ViewVolume.MaxY = 1;
    auto g = graph(10, 1, 2, "", "", "x*t");
    ranges(*g, 0, 0, 1, 0, 4, 4);
    g->Animation = true;
    g->MinT = 0;
    g->MaxT = 1;
    ASSERT_TRUE(sample(*g));
    for (int i = 0; i <= 4; ++i)
        for (int k = 0; k <= 2; ++k) {
            const float y = i * 0.5f * k;
            // With t = 0.5 * k, sample 2 in frame 1 gives y = 1, which is on the limit and kept;
            // sample 3 gives 1.5 and loses y but not x.
            expectPoint(g->StripFrames.point(0, i, k), {float(i), y > 1 ? undefined : y, 0});
            // Row 1 exists because StepU is 1, but only row 0 is sampled.
            expectPoint(g->StripFrames.point(1, i, k), {0, 0, 0});
        }

    g = graph(10, 2, 3, "t", "u", "2");  // parametric polar: angle u, radius 2, ExpressX in z
    ranges(*g, 0, 0, 1, 0, 1, 1);
    g->Animation = true;
    g->MaxT = 4;
    // The limits must be reset before sampling: y = 2 * sin(1) is about 1.68 and would be cut by
    // the earlier MaxY = 1.
    runtime().ViewVolume = ViewLimits{};
    ASSERT_TRUE(sample(*g));
    expectPoint(g->StripFrames.point(0, 1, 2), {2 * std::cos(1.0f), 2 * std::sin(1.0f), 4});
}

TEST_F(SpaceCurveTest, SpaceCurveAnimationFrames) {
    runtime().AnimationFrameCount = 2;
    auto g = graph(11, 3, 3, "cos(u+t)", "sin(u+t)", "u");
    ranges(*g, 0, 1, 2, 0, 0, 1);
    g->Animation = true;
    g->MinT = 0;
    g->MaxT = 2;
    ASSERT_TRUE(sample(*g));
    for (int i = 0; i <= 2; ++i)
        for (int k = 0; k <= 2; ++k) {
            const float w = 0.5f * i, t = float(k);
            expectPoint(g->SpaceCurveFrames.point(i, k), {std::sin(w + t), w, std::cos(w + t)});
        }

    g = graph(11, 3, 2, "", "", "x*t");
    ranges(*g, 0, 1, 2, 0, 0, 1);
    g->Animation = true;
    g->MaxT = 2;
    ASSERT_TRUE(sample(*g));
    // Sample 2 has x = 1 and frame 2 has t = 2, so the height is 1 * 2 = 2.
    expectPoint(g->SpaceCurveFrames.point(2, 2), {0, 2, 1});

    g = graph(11, 3, 2, "", "", "t");
    g->Animation = true;
    g->MaxT = 2;
    ASSERT_TRUE(sample(*g));
    // t is not a curve variable, so this formula names no axis to run along and its frames stay at
    // the origin.
    expectPoint(g->SpaceCurveFrames.point(1, 1), {0, 0, 0});
}

}  // namespace

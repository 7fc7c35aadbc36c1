// First- and second-derivative curves and the parity curve of 2D curves and strips.

#include <cmath>

#include "sampling_support.h"

TEST_F(SamplingTest, DerivativeCurvesOfExplicitCurves) {
    auto g = graph(0, 1, 2, "", "", "x^3", -1, 1, 2);
    g->ShowDev = true;
    ASSERT_TRUE(g->GetPoints());
    expectRow(g->FirstDerivativePoints, {{-1, 3, 0}, {0, 0, 0}, {1, 3, 0}});
    expectRow(g->SecondDerivativePoints, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});  // not asked for

    // Inflection points need both curves; a strip gets them too.
    auto strip = graph(3, 1, 2, "", "", "x^3", -1, 1, 2);
    strip->ShowGuai = true;
    ASSERT_TRUE(strip->GetPoints());
    expectRow(strip->FirstDerivativePoints, {{-1, 3, 0}, {0, 0, 0}, {1, 3, 0}});
    expectRow(strip->SecondDerivativePoints, {{-1, -6, 0}, {0, 0, 0}, {1, 6, 0}});

    // A derivative value beyond the view volume loses its y only.
    auto steep = graph(0, 1, 2, "", "", "300x^2", 0, 1, 1);
    steep->ShowMax = true;
    ASSERT_TRUE(steep->GetPoints());
    expectRow(steep->FirstDerivativePoints, {{0, 0, 0}, {1, undefined, 0}});
}

TEST_F(SamplingTest, DerivativeCurvesOfPolarAndParametricCurves) {
    // r = a^2: the derivative curve is the polar curve r = 2a.
    auto polar = graph(0, 2, 2, "", "", "a^2", 0, 1, 1);
    polar->ShowQie = true;
    ASSERT_TRUE(polar->GetPoints());
    expectRow(polar->FirstDerivativePoints, {{0, 0, 0}, {2 * std::cos(1.0f), 2 * std::sin(1.0f), 0}});

    // The parametric circle: ExpressX "u" is carried, so z holds the parameter on the first curve.
    const float half = 1.5707964f;
    auto circle = graph(0, 1, 3, "u", "cos(u)", "sin(u)", 0, 2 * half, 2);
    circle->ShowCurv = true;
    ASSERT_TRUE(circle->GetPoints());
    expectRow(circle->FirstDerivativePoints, {{0, 1, 0}, {-1, 0, half}, {0, -1, 2 * half}});
    expectRow(circle->SecondDerivativePoints, {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}});

    // Polar parametric: angle u, radius 2u, ExpressX u. A text that is just the parameter is kept
    // as it is, so the derivative curve has angle u (not 1) and radius 2, with u in z.
    auto spiral = graph(0, 2, 3, "u", "u", "2u", 0, 1, 1);
    spiral->ShowNml = true;
    ASSERT_TRUE(spiral->GetPoints());
    expectRow(spiral->FirstDerivativePoints, {{2, 0, 0}, {2 * std::cos(1.0f), 2 * std::sin(1.0f), 1}});
}

TEST_F(SamplingTest, DerivativeTextsAreBuiltButNotSampledForOtherFamilies) {
    auto series = graph(38, 1, 2, "", "", "x", 0, 1, 1);
    series->ShowDev = true;
    ASSERT_TRUE(series->GetPoints());
    expectRow(series->FirstDerivativePoints, {{0, 0, 0}, {0, 0, 0}});

    // ABS has no derivative: one box, sampling ends before any derived point.
    auto absolute = graph(0, 1, 2, "", "", "abs(x)", 1, 2, 1);
    absolute->ShowDev = true;
    EXPECT_FALSE(absolute->GetPoints());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "错误");
    expectRow(absolute->Vert3D, {{1, 1, 0}, {2, 2, 0}});
    expectRow(absolute->FirstDerivativePoints, {{0, 0, 0}, {0, 0, 0}});

    // The same formula on a point graph still fails: the texts are built for every family.
    auto point = graph(7, 1, 2, "0", "0", "abs(x)", 1, 2, 1);
    point->ShowDev = true;
    EXPECT_FALSE(point->GetPoints());
}

TEST_F(SamplingTest, ParityCurve) {
    auto cubic = graph(0, 1, 2, "", "", "x^3", 0, 2, 2);
    cubic->ShowJO = true;
    ASSERT_TRUE(cubic->GetPoints());
    expectRow(cubic->MirrorCurvePoints, {{-2, 8, 0}, {-1, 1, 0}, {0, 0, 0}});
    expectRow(cubic->FirstDerivativePoints, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});  // no derivative asked

    // Parametric Cartesian: x from ExpressY at w, y from ExpressZ with u negated.
    auto param = graph(0, 1, 3, "0", "u", "u+1", 0, 1, 1);
    param->ShowJO = true;
    ASSERT_TRUE(param->GetPoints());
    expectRow(param->MirrorCurvePoints, {{-1, 2, 0}, {0, 1, 0}});

    // Polar parametric: z is 0 and sampling runs to its end.
    auto polar = graph(0, 2, 3, "5", "u", "1", 0, 1, 1);
    polar->ShowJO = true;
    ASSERT_TRUE(polar->GetPoints());
    expectRow(polar->MirrorCurvePoints, {{std::cos(-1.0f), std::sin(-1.0f), 0}, {1, 0, 0}});
}

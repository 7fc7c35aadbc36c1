// 2D curves, the second curve of an intersection, surfaces of revolution and extrusion.

#include <cmath>

#include "sampling_support.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

// One curve and the points it must give; the fields are passed in this order to graph() with graph
// type 0.
struct CurveCase {
    const char* name;
    int32_t coordType, funForm;
    // Explicit and polar forms read z alone. A parametric curve takes its abscissa, or its polar
    // angle, from y and its ordinate, or radius, from z, while x ends up in the point's third
    // coordinate.
    const char *x, *y, *z;
    float minV, maxV;
    int32_t stepV;
    // Holds stepV + 1 points, since both ends of the range are sampled.
    std::vector<XYZ> expected;
};

}  // namespace

TEST_F(SamplingTest, CurveFormsTable) {
    // A missing value removes what depends on it: explicit 1/x at 0 keeps its abscissa, and a
    // parametric point loses one coordinate, but a polar point without radius or angle loses x and
    // y together. Worked example: angle 1/u and radius 2 at u = 1 give (2 cos 1, 2 sin 1) =
    // (1.0806, 1.6829), with 7 carried in z. Forms that are not sampled still succeed and leave
    // their points at the origin.
    const CurveCase cases[] = {
        {"explicit y = x^2", 1, 2, "", "", "x^2", -1, 1, 2, {{-1, 1, 0}, {0, 0, 0}, {1, 1, 0}}},
        {"explicit 1/x has no value at 0",
         1,
         2,
         "",
         "",
         "1/x",
         -1,
         1,
         2,
         {{-1, -1, 0}, {0, undefined, 0}, {1, 1, 0}}},
        {"explicit sqr(4-x^2) reaches the axis at both ends",
         1,
         2,
         "",
         "",
         "sqr(4-x^2)",
         -2,
         2,
         4,
         {{-2, 0, 0}, {-1, 1.7320508f, 0}, {0, 2, 0}, {1, 1.7320508f, 0}, {2, 0, 0}}},
        {"explicit log(x) has no value at 0", 1, 2, "", "", "log(x)", 0, 1, 1, {{0, undefined, 0}, {1, 0, 0}}},
        {"samples run downwards when MaxV < MinV",
         1,
         2,
         "",
         "",
         "2x",
         1,
         -1,
         2,
         {{1, 2, 0}, {0, 0, 0}, {-1, -2, 0}}},
        {"MinV equal to MaxV", 1, 2, "", "", "x", 3, 3, 2, {{3, 3, 0}, {3, 3, 0}, {3, 3, 0}}},
        {"polar r = 1",
         2,
         2,
         "",
         "",
         "1",
         0,
         kTwoPi,
         4,
         {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}}},
        {"polar radius without value",
         2,
         2,
         "",
         "",
         "1/a",
         0,
         1,
         1,
         {{undefined, undefined, 0}, {0.5403023f, 0.841471f, 0}}},
        {"parametric circle, ExpressX in z",
         1,
         3,
         "0",
         "cos(u)",
         "sin(u)",
         0,
         kTwoPi,
         2,
         {{1, 0, 0}, {-1, 0, 0}, {1, 0, 0}}},
        {"parametric keeps undefined coordinates",
         1,
         3,
         "u",
         "1/u",
         "u",
         0,
         1,
         1,
         {{undefined, 0, 0}, {1, 1, 1}}},
        {"parametric polar",
         2,
         3,
         "u",
         "u",
         "2",
         0,
         3.1415927f,
         2,
         {{2, 0, 0}, {0, 2, 1.5707964f}, {-2, 0, 3.1415927f}}},
        {"parametric polar angle without value",
         2,
         3,
         "7",
         "1/u",
         "2",
         0,
         1,
         1,
         {{undefined, undefined, 7}, {1.0806046f, 1.682942f, 7}}},
        {"implicit form is not sampled", 1, 1, "", "", "x", 0, 1, 1, {{0, 0, 0}, {0, 0, 0}}},
        {"3D coordinates are not sampled", 3, 2, "", "", "x", 0, 1, 1, {{0, 0, 0}, {0, 0, 0}}},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = graph(0, c.coordType, c.funForm, c.x, c.y, c.z, c.minV, c.maxV, c.stepV);
        // Samples without a value do not count as failure here, unlike in the next test, where
        // evaluation errors are shown.
        ASSERT_TRUE(g->GetPoints());
        expectRow(g->Vert3D, c.expected);
    }
}

TEST_F(SamplingTest, CurveEvaluationFailureStopsWithPartialPoints) {
    // An empty ExpressX cannot be evaluated: a parametric curve stops at its first sample.
    auto g = graph(0, 1, 3, "", "u", "u", 0, 1, 2);
    EXPECT_FALSE(g->GetPoints());
    // The row already has its full length when sampling stops, so the points not reached read as
    // zero, not as undefined.
    expectRow(g->Vert3D, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});

    // With evaluation errors shown, a value-less sample fails; the explicit abscissa is stored first.
    ShowEvalErrors = true;
    // The samples lie at -1, 1 and 3. The first gives 1 / -2 = -0.5; the second divides by zero
    // after its abscissa 1 is stored, leaving y at 0; the third is never reached.
    auto h = graph(0, 1, 2, "", "", "1/(x-1)", -1, 3, 2);
    EXPECT_FALSE(h->GetPoints());
    expectRow(h->Vert3D, {{-1, -0.5f, 0}, {1, 0, 0}, {0, 0, 0}});
}

TEST_F(SamplingTest, CurveIntersectionSamplesTheSecondCurve) {
    auto g = graph(20, 1, 2, "", "", "x", 0, 2, 2);
    g->Exp2 = "2x^2";  // implied multiplication is written in first
    ASSERT_TRUE(g->GetPoints());
    expectRow(g->Vert3D, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}});
    expectRow(g->SecondCurvePoints, {{0, 0, 0}, {1, 2, 0}, {2, 8, 0}});

    // At x = 2 the second curve has 2 * 2^2 = 8, above 7, so its y is dropped while the abscissa
    // stays. The first curve reaches only 2 and is unaffected.
    runtime().ViewVolume.MaxY = 7;  // the second curve meets the view volume too
    ASSERT_TRUE(g->GetPoints());
    expectPoint(g->SecondCurvePoints.point(0, 2), {2, undefined, 0});

    // A polar curve has no second curve.
    auto polar = graph(20, 2, 2, "", "", "1", 0, 1, 1);
    // Exp2 is filled in to show that it is ignored for polar coordinates: sampling succeeds and
    // the second row stays zero.
    polar->Exp2 = "x";
    ASSERT_TRUE(polar->GetPoints());
    expectRow(polar->SecondCurvePoints, {{0, 0, 0}, {0, 0, 0}});

    // The first curve is valid, so the failure can come only from the text of the second one.
    auto bad = graph(20, 1, 2, "", "", "x", 0, 1, 1);
    bad->Exp2 = "x+";
    EXPECT_FALSE(bad->GetPoints());
}

// Graph type 21 keeps the abscissa 2 fixed and turns with radius 3; type 22 keeps the ordinate 3
// and turns with radius 2. The plane decides which scene axes receive these values and where theta
// 0 points.
TEST_F(SamplingTest, SurfaceOfRevolutionByPlaneAndAxis) {
    // The curve point (x0, y0) = (2, 3) at theta = RotStart + j * pi / 60.
    struct Case {
        int32_t graphType, plane;
        XYZ atZero, atQuarter;  // theta 0 and theta pi/2 (j = 30 with RotEnd pi/2)
    };
    const Case cases[] = {
        {21, 0, {3, 0, 2}, {0, 3, 2}}, {21, 1, {0, 3, 2}, {3, 0, 2}}, {21, 2, {2, 3, 0}, {2, 0, 3}},
        {22, 0, {3, 2, 0}, {3, 0, 2}}, {22, 1, {2, 3, 0}, {0, 3, 2}}, {22, 2, {0, 3, 2}, {2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.graphType) + " plane " + std::to_string(c.plane));
        // With both range ends at 2 and a constant formula, the two curve samples are the same
        // point (2, 3), so either column can be checked.
        auto g = graph(c.graphType, 1, 2, "", "", "3", 2, 2, 1);
        g->CoordPlane = c.plane;
        g->RotStart = 0;
        // A quarter turn in steps of pi / 60 makes row 30 the last one, at theta pi / 2.
        g->RotEnd = 1.5707964f;
        ASSERT_TRUE(g->GetPoints());
        expectPoint(g->RevolutionGrid.point(0, 0), c.atZero);
        expectPoint(g->RevolutionGrid.point(30, 1), c.atQuarter);
    }

    // A curve sample without value makes its whole column undefined; another plane leaves the origin.
    auto g = graph(21, 1, 2, "", "", "1/x", 0, 1, 1);
    ASSERT_TRUE(g->GetPoints());
    // The first index is the rotation step and the second the curve sample; column 0 belongs to x
    // = 0, where 1/x has no value.
    for (int32_t j = 0; j <= 30; ++j)
        expectPoint(g->RevolutionGrid.point(j, 0), {undefined, undefined, undefined});
    // Column 1 comes from the valid curve point (1, 1), so the zeros below are due to the plane
    // and not to a missing value. They also show that the second GetPoints leaves nothing of the
    // earlier grid there.
    g->CoordPlane = 3;
    ASSERT_TRUE(g->GetPoints());
    expectPoint(g->RevolutionGrid.point(15, 1), {0, 0, 0});
}

TEST_F(SamplingTest, ExtrudedSurfaceMovesTheCurveAlongTheFreeAxis) {
    // Row 30 is the far end, s = 1 + 3 = 4. That 4 stands in y for plane 0, in x for plane 1 and
    // in z for plane 2; the other two places hold the curve point.
    const XYZ expected[] = {
        {3, 4, 2}, {4, 3, 2}, {2, 3, 4}};  // (x0, y0) = (2, 3), s = ExtrudZ + 30 * 1/30 * 3
    for (int32_t plane = 0; plane <= 2; ++plane) {
        SCOPED_TRACE(plane);
        auto g = graph(45, 1, 2, "", "", "3", 2, 2, 1);
        g->CoordPlane = plane;
        g->ExtrudZ = 1;
        g->ExtrudElong = 3;
        ASSERT_TRUE(g->GetPoints());
        expectPoint(g->ExtrusionGrid.point(30, 0), expected[plane]);
        // Row 0 has s = ExtrudZ = 1, so the start differs from the far end just in the free
        // coordinate.
        const XYZ start = {plane == 1 ? 1.0f : expected[plane].x, plane == 0 ? 1.0f : expected[plane].y,
                           plane == 2 ? 1.0f : expected[plane].z};
        expectPoint(g->ExtrusionGrid.point(0, 1), start);
    }
}

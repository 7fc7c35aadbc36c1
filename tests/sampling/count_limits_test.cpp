/*
 * Feeds requested sample counts to limitSampleCounts and checks what comes back: the lowered
 * counts, the notes for the user and the points they add up to. The first test calls the overload
 * that takes a bare graph type and compares every count with a table; the other two pass a
 * SampleShape and a number of available points. samplePoints is the yardstick for the budget
 * checks, so they follow its way of counting. Cases share no state: each starts with an empty
 * notes vector.
 */
#include "sampling/count_limits.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The defaults keep a case free of side effects: 10 frames is within the limit, and zero for the
// ODE, series and level counts triggers no note, so the note totals below come from the counts a
// case spells out.
SampleCounts counts(int32_t u, int32_t v, int32_t frames = 10, int32_t ode = 0, int32_t n1 = 0,
                    int32_t n2 = 0, int32_t levels = 0) {
    return SampleCounts{u, v, frames, ode, n1, n2, levels};
}

// Fields not set here keep the defaults of SampleShape; a test that needs more, such as the
// partial grids, sets them on the result.
SampleShape shape(int32_t graphType, int32_t coordType = 0, int32_t funForm = 0) {
    SampleShape s;
    s.graphType = graphType;
    s.coordType = coordType;
    s.funForm = funForm;
    return s;
}

}  // namespace

TEST(CountLimits, TableOfFamilies) {
    struct Case {
        const char* name;
        int32_t graphType;
        SampleCounts in;
        SampleCounts out;
        // Number of notes expected, which can be lower than the number of counts changed.
        size_t notes;
    };
    // A correction on an axis the family does not read gives no note: (-5, -1, -3) changes three
    // counts but yields two notes, because graph type 0 runs along v. A zero is raised to 1
    // without a note as well. Where both axes are read, each one lowered has its own note, so 5000
    // x 401 on a surface gives two.
    const Case cases[] = {
        {"ordinary curve unchanged", 0, counts(1, 100), counts(1, 100), 0},
        {"zero counts become 1 silently", 0, counts(0, 0, 0), counts(1, 1, 1), 0},
        {"negative counts become 1; the curve's unused axis silently", 0, counts(-5, -1, -3), counts(1, 1, 1),
         2},
        {"curve steps capped", 0, counts(1, 200000), counts(1, kMaxCurveSteps), 1},
        {"largest int does not overflow", 0, counts(1, INT32_MAX), counts(1, kMaxCurveSteps), 1},
        {"a curve's unused rows give way to the budget first", 3, counts(1000, 10000), counts(65, 10000), 0},
        {"surface grid capped per axis", 2, counts(5000, 401), counts(kMaxSurfaceSteps, kMaxSurfaceSteps), 2},
        {"contour plot within the cap and the tracer's nodes", 14, counts(600, 400), counts(400, 400), 1},
        {"contour levels capped", 14, counts(20, 20, 10, 0, 0, 0, 1000000000),
         counts(20, 20, 10, 0, 0, 0, kMaxContourLevels), 1},
        {"contour overlay of a surface capped too", 2, counts(20, 20, 10, 0, 0, 0, 5000),
         counts(20, 20, 10, 0, 0, 0, kMaxContourLevels), 1},
        {"fewer levels unchanged", 14, counts(20, 20, 10, 0, 0, 0, 12), counts(20, 20, 10, 0, 0, 0, 12), 0},
        {"vector field grid capped", 15, counts(1000, 1000),
         counts(kMaxVectorFieldSteps, kMaxVectorFieldSteps), 2},
        {"slope field within the surface cap", 36, counts(1000, 30), counts(kMaxSurfaceSteps, 30), 1},
        {"space curve runs along u", 1, counts(150000, 3), counts(kMaxCurveSteps, 3), 1},
        {"frames capped at 1000", 7, counts(1, 1, 5000), counts(1, 1, kMaxAnimationFrames), 1},
        {"curve animation fits its frames in one graph's budget", 9, counts(1, 5000, 1000),
         counts(1, 1985, 1000), 1},
        {"point animation frames need no grid", 8, counts(100, 100, 1000), counts(100, 100, 1000), 0},
        {"surface animation shrinks both axes alike", 12, counts(400, 400, 1000), counts(43, 43, 1000), 2},
        {"ODE initial points capped", 36, counts(10, 10, 10, 500), counts(10, 10, 10, kMaxODEInitialPoints),
         1},
        {"negative ODE count becomes 0", 36, counts(10, 10, 10, -2), counts(10, 10, 10, 0), 1},
        {"ODE count ignored elsewhere", 0, counts(1, 10, 10, 500), counts(1, 10, 10, 500), 0},
        {"series terms capped", 38, counts(1, 10, 10, 0, -5, INT32_MAX),
         counts(1, 10, 10, 0, -5, -5 + int32_t{kMaxSeriesTerms} - 1), 1},
        {"series work capped over all abscissae", 38, counts(1, 400, 10, 0, 1, 1000000),
         counts(1, 400, 10, 0, 1, static_cast<int32_t>(kMaxSeriesWork / 401)), 1},
        {"series with n1 > n2 unchanged", 38, counts(1, 10, 10, 0, 5, 1), counts(1, 10, 10, 0, 5, 1), 0},
        {"series of exactly the limit unchanged", 38, counts(1, 10, 10, 0, 1, 1000000),
         counts(1, 10, 10, 0, 1, 1000000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> notes;
        const SampleCounts out = limitSampleCounts(c.graphType, c.in, notes);
        EXPECT_EQ(out.stepU, c.out.stepU);
        EXPECT_EQ(out.stepV, c.out.stepV);
        EXPECT_EQ(out.frames, c.out.frames);
        EXPECT_EQ(out.odeInitNum, c.out.odeInitNum);
        EXPECT_EQ(out.seriesN1, c.out.seriesN1);
        EXPECT_EQ(out.seriesN2, c.out.seriesN2);
        EXPECT_EQ(out.contourLevels, c.out.contourLevels);
        EXPECT_EQ(notes.size(), c.notes);
        // Every graph stays within the budget of one graph, and a series within its work.
        EXPECT_LE(samplePoints(shape(c.graphType), out), kMaxGraphPoints);
        // Both end indices are summed, hence the + 1, and n1 above n2 means no terms, so there is
        // no work to bound. The widening comes before the subtraction because, with n1 = -5, an
        // INT32_MAX that slipped through uncapped would overflow int32. With v = 400 there are 401
        // abscissae, so a series from 1 may end at kMaxSeriesWork / 401.
        if (c.graphType == 38 && out.seriesN2 >= out.seriesN1) {
            EXPECT_LE((int64_t{out.seriesN2} - out.seriesN1 + 1) * (out.stepV + 1), kMaxSeriesWork);
        }
    }
}

// The same v count is called x, a, u or X depending on graph type, coordinate type and form, so a
// note has to be built from the whole shape and not from the graph type alone.
TEST(CountLimits, NotesNameTheBoxTheCountIsTypedIn) {
    struct Case {
        const char* name;
        SampleShape shape;
        SampleCounts in;
        const char* note;
    };
    // The texts hold the limits as literal numbers and are compared exactly, spacing included, so
    // a changed constant or wording must be changed here too. The last case works out as 100
    // steps, thus 101 abscissae; 198019 terms on each make 19999919 evaluations, and one more term
    // each would pass the work limit.
    const Case cases[] = {
        {"2D Cartesian curve", shape(0, 1, 2), counts(1, -5), "分段 x -5 超出允许的范围，已改为 1。"},
        {"2D polar curve", shape(0, 2, 2), counts(1, 123456), "分段 a 123456 超出允许的范围，已改为 10000。"},
        {"2D parametric curve", shape(0, 1, 3), counts(1, -5), "分段 u -5 超出允许的范围，已改为 1。"},
        {"series", shape(38, 1, 2), counts(1, -5), "分段 X -5 超出允许的范围，已改为 1。"},
        {"contour plot", shape(14, 3, 3), counts(600, 10), "分段u 600 超出允许的范围，已改为 400。"},
        {"contour levels", shape(14, 3, 3), counts(10, 10, 10, 0, 0, 0, 1000000000),
         "等值线条数 1000000000 超出允许的范围，已改为 50。"},
        {"cylindrical surface", shape(2, 4, 2), counts(10, 5000), "分段 r 5000 超出允许的范围，已改为 400。"},
        {"explicit space curve", shape(1, 3, 2), counts(-2, 1), "分段 x[y] -2 超出允许的范围，已改为 1。"},
        {"slope field", shape(36, 1, 2), counts(10, 999), "分段 y 999 超出允许的范围，已改为 400。"},
        {"series terms", shape(38, 1, 2), counts(1, 100, 10, 0, 1, 1000000),
         "级数的末项序号 1000000 超出允许的范围，已改为 198019。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> notes;
        limitSampleCounts(c.shape, c.in, kMaxGraphPoints, notes);
        // Guards the index below; being an ASSERT, it also ends the test, so later cases do not
        // run after a failure.
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0], c.note);
    }
}

// Checks properties instead of exact counts, so it holds for different ways of sharing out the
// budget.
TEST(CountLimits, BudgetLowersStepsUntilThePointsFit) {
    struct Case {
        const char* name;
        SampleShape shape;
        SampleCounts in;
        int64_t available;
    };
    // The partial grids add points of their own, so the same steps cost more than on a plain
    // surface.
    SampleShape partials = shape(2, 3, 2);
    partials.partialX = partials.partialY = true;
    const Case cases[] = {
        {"curve with many unused rows", shape(0, 1, 2), counts(9, 10000), 100000},
        {"curve with nothing left", shape(0, 1, 2), counts(9, 10000), 0},
        {"surface with its partial grids", partials, counts(400, 300), 200000},
        {"revolution adds its 31 rows", shape(21, 1, 2), counts(1, 10000), 150000},
        {"strip animation", shape(10, 1, 2), counts(1, 10000, 100), 500000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> notes;
        const SampleCounts out = limitSampleCounts(c.shape, c.in, c.available, notes);
        // The cheapest grid of this shape. With 0 points available even this does not fit, and its
        // cost becomes the bound in the check below.
        SampleCounts least = out;
        least.stepU = least.stepV = 1;
        // Within what is available, or at the least counts when not even those fit.
        EXPECT_LE(samplePoints(c.shape, out), std::max(c.available, samplePoints(c.shape, least)));
        EXPECT_GE(out.stepU, 1);
        EXPECT_GE(out.stepV, 1);
        EXPECT_LE(out.stepU, c.in.stepU);
        EXPECT_LE(out.stepV, c.in.stepV);
        // A curve is not lowered further than needed: one more step along it would not fit.
        SampleCounts more = out;
        ++more.stepV;
        // Surfaces are left out because both their axes shrink together, so a single extra v step
        // might still fit. Counts that were not lowered have nothing to prove.
        if (c.shape.graphType != 2 && out.stepV < c.in.stepV) {
            EXPECT_GT(samplePoints(c.shape, more), c.available);
        }
    }
}

#include "sampling/count_limits.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

SampleCounts counts(int32_t u, int32_t v, int32_t frames = 10, int32_t ode = 0, int32_t n1 = 0,
                    int32_t n2 = 0) {
    return SampleCounts{u, v, frames, ode, n1, n2};
}

}  // namespace

TEST(CountLimits, TableOfFamilies) {
    struct Case {
        const char* name;
        int32_t graphType;
        SampleCounts in;
        SampleCounts out;
        size_t notes;
    };
    const Case cases[] = {
        {"ordinary curve unchanged", 0, counts(1, 100), counts(1, 100), 0},
        {"zero counts become 1 silently", 0, counts(0, 0, 0), counts(1, 1, 1), 0},
        {"negative counts become 1 with a note", 0, counts(-5, -1, -3), counts(1, 1, 1), 3},
        {"curve steps capped at 100000", 0, counts(1, 200000), counts(1, kMaxCurveSteps), 1},
        {"long curve lowers the unused grid axis", 3, counts(50, 100000), counts(9, 100000), 1},
        {"largest int does not overflow", 0, counts(1, INT32_MAX), counts(1, kMaxCurveSteps), 1},
        {"surface grid capped per axis", 2, counts(5000, 1001), counts(1000, 1000), 2},
        {"contour plot within the tracer's 499 nodes", 14, counts(600, 499), counts(498, 498), 2},
        {"contour plot of 498 steps unchanged", 14, counts(498, 20), counts(498, 20), 0},
        {"vector field keeps the grid limit", 15, counts(600, 600), counts(600, 600), 0},
        {"space curve runs along u", 1, counts(150000, 3), counts(kMaxCurveSteps, 3), 1},
        {"frames capped at 1000", 7, counts(1, 1, 5000), counts(1, 1, kMaxAnimationFrames), 1},
        {"curve animation fits its frames", 9, counts(1, 5000, 1000), counts(1, 1000, 1000), 1},
        {"strip animation holds two rows", 10, counts(1, 5000, 1000), counts(1, 499, 1000), 1},
        {"point animation needs no grid budget", 8, counts(1000, 1000, 1000), counts(1000, 1000, 1000), 0},
        {"surface animation lowers v then u", 12, counts(1000, 1000, 1000), counts(499, 1, 1000), 2},
        {"ODE initial points capped", 36, counts(10, 10, 10, 500), counts(10, 10, 10, kMaxODEInitialPoints),
         1},
        {"negative ODE count becomes 0", 36, counts(10, 10, 10, -2), counts(10, 10, 10, 0), 1},
        {"ODE count ignored elsewhere", 0, counts(1, 10, 10, 500), counts(1, 10, 10, 500), 0},
        {"series terms capped", 38, counts(1, 10, 10, 0, -5, INT32_MAX),
         counts(1, 10, 10, 0, -5, -5 + int32_t{kMaxSeriesTerms} - 1), 1},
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
        EXPECT_EQ(notes.size(), c.notes);
        // Every array the counts size stays within the budget.
        EXPECT_LE(int64_t{out.stepU + 1} * (out.stepV + 1), kMaxArrayPoints);
    }
}

TEST(CountLimits, NoteNamesValueAndReplacement) {
    std::vector<std::string> notes;
    limitSampleCounts(0, counts(1, 123456), notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "v 方向步数 123456 超出允许的范围，已改为 100000。");
    notes.clear();
    limitSampleCounts(14, counts(600, 10), notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "u 方向步数 600 超出允许的范围，已改为 498。");
}

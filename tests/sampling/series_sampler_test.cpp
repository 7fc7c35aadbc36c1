// Series graphs: a0 plus the terms n = SeriesN1..SeriesN2 at each abscissa.

#include "sampling_support.h"

// Checks series sums through GetPoints: the term in ExpressZ is evaluated for each index at each
// abscissa and added to SeriesA0, and the sum is stored as y. For n*x with n = 1..3 and a0 = 1, x
// = 2 gives 1 + 2 + 4 + 6 = 13. The view volume cuts the finished sum, and index bounds that span
// too many terms are lowered before sampling.
TEST_F(SamplingTest, SeriesTable) {
    struct Case {
        const char* name;
        const char* term;
        int32_t n1, n2;
        float a0;
        std::vector<XYZ> expected;  // abscissas 0, 1, 2
    };
    const Case cases[] = {
        {"n x from 1 to 3 plus 1", "n*x", 1, 3, 1, {{0, 1, 0}, {1, 7, 0}, {2, 13, 0}}},
        {"n1 above n2 leaves a0", "n*x", 3, 1, 2.5f, {{0, 2.5f, 0}, {1, 2.5f, 0}, {2, 2.5f, 0}}},
        {"one term", "x^n", 2, 2, 0, {{0, 0, 0}, {1, 1, 0}, {2, 4, 0}}},
        {"undefined term leaves the sum undefined",
         "1/(n-x)",
         1,
         2,
         0,
         {{0, 1.5f, 0}, {1, undefined, 0}, {2, undefined, 0}}},
        {"sum beyond MaxY", "300*n", 1, 2, 0, {{0, undefined, 0}, {1, undefined, 0}, {2, undefined, 0}}},
        {"negative indices", "n", -2, 1, 0, {{0, -2, 0}, {1, -2, 0}, {2, -2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = graph(38, 1, 2, "", "", c.term, 0, 2, 2);
        g->SeriesN1 = c.n1;
        g->SeriesN2 = c.n2;
        g->SeriesA0 = c.a0;
        ASSERT_TRUE(g->GetPoints());
        expectRow(g->Vert3D, c.expected);
    }
}

TEST_F(SamplingTest, SeriesBoundsAtTheIntegerLimitsAreCapped) {
    // A last index of 2147483647 would wrap a 32-bit counter; the term count is capped instead.
    auto g = graph(38, 1, 2, "", "", "0", 0, 1, 1);
    g->SeriesN1 = INT32_MAX - 2;
    g->SeriesN2 = INT32_MAX;
    g->SeriesA0 = 1;
    ASSERT_TRUE(g->GetPoints());
    expectRow(g->Vert3D, {{0, 1, 0}, {1, 1, 0}});
    EXPECT_TRUE(messages.messages().empty());

    g->SeriesN1 = INT32_MIN;
    ASSERT_TRUE(g->GetPoints());
    // Both ends count, so a last index 999999 above the first leaves exactly one million terms.
    // The full span would not even fit in 32 bits.
    EXPECT_EQ(g->SeriesN2, INT32_MIN + 999999);
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(SamplingTest, SeriesFailureKeepsTheAbscissa) {
    auto g = graph(38, 1, 2, "", "", "", 5, 6, 1);  // an empty term cannot be evaluated
    g->SeriesN1 = 1;
    g->SeriesN2 = 1;
    EXPECT_FALSE(g->GetPoints());
    // x = 5 is stored before its term is evaluated, and the failure ends sampling before the
    // second point.
    expectRow(g->Vert3D, {{5, 0, 0}, {0, 0, 0}});
}

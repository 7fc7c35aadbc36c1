// The bisection to the last double with a value: exact to the double, in at most 64 halvings, from
// either side, across 0 and over the whole range of the doubles.
#include "expr/domain_edge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace domain_edge {
namespace {

// orderOf numbers the doubles so that neighbours differ by 1, and fromOrder turns the number back
// into the same double. A bisection over these numbers halves the count of doubles left, not the
// length of the interval.
TEST(DomainEdge, OrderOfDoublesIsTheirOrder) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> ascending = {-inf,
                                           -1e300,
                                           -1.0,
                                           -std::numeric_limits<double>::denorm_min(),
                                           0.0,
                                           std::numeric_limits<double>::denorm_min(),
                                           1e-300,
                                           1.0,
                                           std::nextafter(1.0, 2.0),
                                           1e300,
                                           inf};
    for (size_t k = 0; k + 1 < ascending.size(); ++k) {
        EXPECT_LT(orderOf(ascending[k]), orderOf(ascending[k + 1])) << ascending[k];
        EXPECT_EQ(fromOrder(orderOf(ascending[k])), ascending[k]);
    }
    EXPECT_EQ(orderOf(-0.0), orderOf(0.0));
    EXPECT_EQ(orderOf(std::nextafter(1.0, 2.0)) - orderOf(1.0), 1);
    // Both zeros share one number, so the step from the smallest negative double to the smallest
    // positive one is 2, with a single stop at 0.
    EXPECT_EQ(orderOf(std::numeric_limits<double>::denorm_min()) -
                  orderOf(-std::numeric_limits<double>::denorm_min()),
              2);
}

// The condition must hold from the inside end up to the edge and fail beyond it, or bisection has
// no single edge to find.
TEST(DomainEdge, FindsTheLastDoubleWithAValue) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        double inside, outside;
        double edge;  // the domain is the side of `inside` up to and including edge
    };
    // The rows from 1e300 down to tiny edges need the numbering: halving the interval by value
    // would take about 2000 steps to get from 1e300 to 1e-300. The outside end may be infinity
    // itself, and for two neighbouring doubles the inside end is already the answer.
    const std::vector<Row> rows = {
        {"a square root's 0 from above", 2.0, -3.0, 0.0},
        {"an edge just below 1", 0.5, 7.0, std::nextafter(1.0, 0.0)},
        {"an edge at a tiny positive double", 1e300, -1e300, 1e-300},
        {"an edge at the smallest double", 1.0, -1.0, std::numeric_limits<double>::denorm_min()},
        {"from below up to a negative edge", -1e10, 5.0, -2.5},
        {"towards infinity", 0.0, inf, 1e308},
        {"neighbours from the start", 1.0, std::nextafter(1.0, 2.0), 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int calls = 0;
        // The edge may lie on either side of the inside end, so the direction of the comparison
        // follows from the two ends.
        const bool upwards = row.outside > row.inside;
        const double found = lastWithValue(row.inside, row.outside, [&](double x) {
            ++calls;
            return upwards ? x <= row.edge : x >= row.edge;
        });
        EXPECT_EQ(found, row.edge);
        // There are no more than 2^64 doubles, so 64 halvings are enough for the widest pair of
        // ends.
        EXPECT_LE(calls, 64);
    }
}

// NaN has no place in the order, so the search returns the inside end without asking the condition
// once. When that end is itself NaN the result is NaN, which equals nothing and needs isnan.
TEST(DomainEdge, NaNEndsReturnTheInside) {
    int calls = 0;
    const auto any = [&](double) { return ++calls, true; };
    EXPECT_EQ(lastWithValue(1.0, std::nan(""), any), 1.0);
    EXPECT_TRUE(std::isnan(lastWithValue(std::nan(""), 1.0, any)));
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace domain_edge

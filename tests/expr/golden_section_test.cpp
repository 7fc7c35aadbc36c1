/*
 * Checks numeric::goldenSection through lambdas that return a value, or nullopt where the function
 * has none. Each test passes a bracket and a step limit, then reads the returned bracket, its
 * inner points and the hole flag. Covered are convergence, a missing value, ties, and brackets
 * that do not run upwards.
 */
#include "expr/golden_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr double kGoldenPart = 0.6180339887498949;

TEST(GoldenSection, NarrowsToTheLeastValueUntilTheInnerPointsMeet) {
    int calls = 0;
    const numeric::GoldenBracket r = numeric::goldenSection(
        [&](double x) -> std::optional<double> {
            ++calls;
            return (x - 0.3) * (x - 0.3);
        },
        0.0, 1.0, 200);
    EXPECT_FALSE(r.stoppedAtHole);
    EXPECT_GE(r.x1, r.x2);  // the points met before the steps ran out
    // Two opening points and one more for each of 200 steps would make 202 calls.
    EXPECT_LT(calls, 202);
    EXPECT_LE(r.lo, 0.3);
    EXPECT_GE(r.hi, 0.3);
    EXPECT_LT(r.hi - r.lo, 1e-15);
    ASSERT_TRUE(r.s1 && r.s2);
}

TEST(GoldenSection, StopsAtTheFirstPointWithoutValue) {
    // Values only below 0.5 while the least lies above: the first inner point above 0.5 ends it.
    std::vector<double> looked;
    const numeric::GoldenBracket r = numeric::goldenSection(
        [&](double x) -> std::optional<double> {
            looked.push_back(x);
            if (x > 0.5) return std::nullopt;
            return -x;
        },
        0.0, 1.0, 200);
    EXPECT_TRUE(r.stoppedAtHole);
    // The inner points of 0..1 are about 0.382, which has a value, and 0.618, which has none, so
    // the search ends before any narrowing.
    ASSERT_EQ(looked.size(), 2u);
    EXPECT_TRUE(r.s1);
    EXPECT_FALSE(r.s2);
    EXPECT_EQ(r.x2, kGoldenPart);
    EXPECT_EQ(r.lo, 0.0);
    EXPECT_EQ(r.hi, 1.0);
}

TEST(GoldenSection, KeepsTheLowerPartOnATieAndCountsItsSteps) {
    const auto flat = [](double) -> std::optional<double> { return 1.0; };
    const numeric::GoldenBracket one = numeric::goldenSection(flat, 2.0, 4.0, 1);
    EXPECT_EQ(one.lo, 2.0);
    EXPECT_EQ(one.hi, 2.0 + kGoldenPart * 2.0);  // the upper inner point
    EXPECT_FALSE(one.stoppedAtHole);
    const numeric::GoldenBracket three = numeric::goldenSection(flat, 2.0, 4.0, 3);
    EXPECT_EQ(three.lo, 2.0);
    // Each step keeps 0.618 of the width: 2 shrinks to about 0.472 after three.
    EXPECT_NEAR(three.hi - three.lo, 2.0 * std::pow(kGoldenPart, 3), 1e-15);
}

TEST(GoldenSection, NarrowsNothingUnlessTheBracketRunsUpwards) {
    for (const auto& [lo, hi] : {std::pair{1.0, 1.0}, std::pair{3.0, 1.0},
                                 std::pair{std::numeric_limits<double>::quiet_NaN(), 1.0}}) {
        const numeric::GoldenBracket r =
            numeric::goldenSection([](double x) -> std::optional<double> { return x; }, lo, hi, 200);
        EXPECT_FALSE(r.stoppedAtHole);
        EXPECT_EQ(r.hi, hi);
        // NaN differs from itself, so EXPECT_EQ on it would fail; lo is compared for the other two
        // pairs.
        if (lo == lo) {
            EXPECT_EQ(r.lo, lo);
        }
    }
}

}  // namespace

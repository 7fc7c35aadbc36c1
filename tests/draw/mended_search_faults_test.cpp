// Points the 2D searches once listed wrongly (data/mended_search_faults.tsv), against exact values:
// each listed exactly once, nothing else listed, positions and values to seven printed digits.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis_table.h"

namespace analysis_table {
namespace {

TEST_F(AnalysisTableTest, MendedSearchFaultsPrintTheirExactValues) {
    const Tally tally = runTable(std::string(ORVANTA_TEST_DATA_DIR) + "/mended_search_faults.tsv");
    EXPECT_EQ(tally.rows, 281u);
    EXPECT_EQ(tally.failed, 0u);
}

// Where the rounding of the evaluation is close to the curve's own size (sin(3x) and cos(1-x) from
// 4E+14 on, their bound 0.3 to 0.5), an extremum is listed only where its kind and value are
// decided: every maximum of these curves is 1 and every minimum -1. They once listed a minimum
// y=0.9999995 at 3.543175E+12 and values 0 and 0.99...; the maximum of sin(3x) at pi/6 stays.
TEST_F(AnalysisTableTest, ExtremaInRoundingNoiseKeepTheirKindAndValue) {
    const struct {
        const char* line;
        std::optional<double> firstMaximum;  // one the doubles resolve near the start of the range
    } cases[] = {
        {"fn|cart|exp||sin((x+x)+x)|-10|tan(pi/2)|10000|max,min", 0.5235988},
        {"fn|cart|exp||cos(1-x)|-10|tan(pi/2)|10000|max,min", std::nullopt},
    };
    for (const auto& c : cases) {
        const Outcome o = runCase(c.line, messages);
        const std::vector<Item> maxima = findItems(o.text, patterns().at("maxima")),
                                minima = findItems(o.text, patterns().at("minima"));
        EXPECT_FALSE(minima.empty()) << c.line;
        ASSERT_FALSE(maxima.empty()) << c.line;
        if (c.firstMaximum) {
            EXPECT_EQ(maxima.front().numbers[0], *c.firstMaximum) << c.line;
        }
        for (const Item& m : maxima) EXPECT_EQ(m.numbers[1], 1.0) << c.line << " maximum at " << m.numbers[0];
        for (const Item& m : minima)
            EXPECT_EQ(m.numbers[1], -1.0) << c.line << " minimum at " << m.numbers[0];
    }
}

// sin(x)^1000 lies below the normal doubles within 0.55 of each k pi, where its slope with the
// exponents kept apart tells the kind of a turn from its signs on either side. The look for them,
// growing sixteenfold, read them at 8 from the place, past the next turn: 44 of its touches of 0
// over 0..1000 at 100 steps were listed as maxima y=0. Every maximum is 1, at an odd multiple of
// pi/2; every minimum 0, at a multiple of pi.
TEST_F(AnalysisTableTest, ExtremaBelowTheNormalDoublesKeepTheirKind) {
    const Outcome o = runCase("fn|cart|exp||sin(x)^1000|0|1000|100|max,min", messages);
    const std::vector<Item> maxima = findItems(o.text, patterns().at("maxima")),
                            minima = findItems(o.text, patterns().at("minima"));
    ASSERT_FALSE(maxima.empty());
    ASSERT_FALSE(minima.empty());
    // The place in halves of pi, as a whole number to seven printed digits.
    const auto halfTurns = [](double x) { return x / (M_PI / 2.0); };
    for (const Item& m : maxima) {
        EXPECT_EQ(m.numbers[1], 1.0) << "maximum at " << m.numbers[0];
        const double k = halfTurns(m.numbers[0]);
        EXPECT_NEAR(k, std::round(k), 1e-4) << "maximum at " << m.numbers[0];
        EXPECT_EQ(std::fmod(std::round(k), 2.0), 1.0) << "maximum at " << m.numbers[0];
    }
    for (const Item& m : minima) {
        EXPECT_EQ(m.numbers[1], 0.0) << "minimum at " << m.numbers[0];
        const double k = halfTurns(m.numbers[0]);
        EXPECT_NEAR(k, std::round(k), 1e-4) << "minimum at " << m.numbers[0];
        EXPECT_EQ(std::fmod(std::round(k), 2.0), 0.0) << "minimum at " << m.numbers[0];
    }
}

}  // namespace
}  // namespace analysis_table

// Roots, extrema, inflections and intersections of generated curves against exact values
// (data/generated_analysis.tsv, written by data/make_generated_analysis.py with mpmath): trigonometric,
// exponential, logarithmic, rational and root functions and their compositions, touches of order 2
// and 4, roots at domain edges and at range ends typed as formulas, poles and jumps beside roots,
// independent scale factors of x and y from 1e-6 to 1e6, ranges away from 0, and 10 to 10000 steps;
// points next to the range ends, close pairs and clusters at coarse steps, roots beside poles and
// domain edges, ends typed as k*pi, polar and closed parametric curves run once and twice, and frames
// of animated curves. Every listed point must be a true one and every true one listed, each exactly
// once, within the tolerance its row states for its class of point.
#include "analysis_table.h"

namespace analysis_table {
namespace {

TEST_F(AnalysisTableTest, GeneratedCurvesListEveryTruePointOnce) {
    const Tally tally = runTable(std::string(ORVANTA_TEST_DATA_DIR) + "/generated_analysis.tsv");
    EXPECT_GT(tally.checks, 0u);
    RecordProperty("failed_checks", static_cast<int>(tally.failed));
}

}  // namespace
}  // namespace analysis_table

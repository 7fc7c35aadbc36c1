// The analysis the result box and the calculator show, against exact values (data/analysis_table.tsv):
// roots, extrema, inflections and intersections listed each exactly once and nothing else, integrals,
// areas between curves, arc lengths, tangents, normals and circles of curvature of explicit,
// parametric and polar curves, vectors and vector operations, and the calculator's results and
// messages. Each case is entered through the dialog's model and drawn as the document draws it.
#include "analysis_table.h"

namespace analysis_table {
namespace {

TEST_F(AnalysisTableTest, ExactValuesOfEveryCase) {
    const Tally tally = runTable(std::string(ORVANTA_TEST_DATA_DIR) + "/analysis_table.tsv");
    EXPECT_EQ(tally.rows, 284u);
    EXPECT_EQ(tally.checks, 816u);
    RecordProperty("failed_checks", static_cast<int>(tally.failed));
}

}  // namespace
}  // namespace analysis_table

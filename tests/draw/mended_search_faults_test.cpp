// Points the 2D searches once listed wrongly (data/mended_search_faults.tsv), against exact values:
// each listed exactly once, nothing else listed, positions and values to seven printed digits.
#include <string>

#include "analysis_table.h"

namespace analysis_table {
namespace {

TEST_F(AnalysisTableTest, MendedSearchFaultsPrintTheirExactValues) {
    const Tally tally = runTable(std::string(ORVANTA_TEST_DATA_DIR) + "/mended_search_faults.tsv");
    EXPECT_EQ(tally.rows, 121u);
    EXPECT_EQ(tally.failed, 0u);
}

}  // namespace
}  // namespace analysis_table

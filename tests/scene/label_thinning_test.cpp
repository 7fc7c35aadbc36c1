// Which axis labels stay when they would run into each other: every 1st, 2nd, 5th, 10th ... label
// counted from the label of 0, always the ends and 0, none left right beside one of those.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/axes_common.h"

namespace {

std::string pattern(const std::vector<bool>& kept) {
    std::string s;
    for (const bool k : kept) s += k ? 'o' : '.';
    return s;
}

TEST(LabelThinning, KeepsEveryKthFromZeroAndTheEnds) {
    struct Row {
        const char* name;
        int32_t last;
        double spacing, extent;
        int32_t anchor;
        const char* kept;
    };
    const Row rows[] = {
        {"room for all", 8, 10, 9.9, 0, "ooooooooo"},
        {"every second", 8, 10, 15, 0, "o.o.o.o.o"},
        {"every fifth, end too near the fifth before", 12, 10, 45, 0, "o....o......o"},
        {"every fifth, end apart", 16, 10, 45, 0, "o....o....o.....o"},
        {"every tenth", 20, 1, 7, 0, "o.........o.........o"},
        {"counted from a zero inside", 6, 10, 15, 3, "o..o..o"},
        {"zero at 2 of 0..8", 8, 10, 15, 2, "o.o.o.o.o"},
        {"no zero", 4, 10, 15, -1, "o.o.o"},
        {"only the ends fit", 3, 1, 100, -1, "o..o"},
        {"edge-on spacing keeps all", 3, 0, 5, 0, "oooo"},
        {"one label", 0, 10, 50, 0, "o"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pattern(axes_detail::thinnedLabels(row.last, row.spacing, row.extent, row.anchor)),
                  row.kept);
    }
    EXPECT_TRUE(axes_detail::thinnedLabels(-1, 1, 1, 0).empty());
}

// Whatever the spacing, no two kept labels are nearer than the extent, but for the ends and 0.
TEST(LabelThinning, NoTwoKeptLabelsOverlapButTheFixedOnes) {
    for (int32_t last : {5, 9, 17, 40, 120}) {
        for (double spacing : {0.3, 1.0, 2.7, 11.0}) {
            const double extent = 12.0;
            const std::vector<bool> kept = axes_detail::thinnedLabels(last, spacing, extent, 0);
            int32_t previous = -1;
            for (int32_t i = 0; i <= last; ++i) {
                if (!kept[i]) continue;
                if (previous >= 0 && !(i == last && previous == 0)) {
                    EXPECT_GE((i - previous) * spacing, extent) << last << " " << spacing << " at " << i;
                }
                previous = i;
            }
            EXPECT_TRUE(kept[0]);
            EXPECT_TRUE(kept[last]);
        }
    }
}

}  // namespace

// The layouts of the 2D background's two colours, as the drawing and the dialog's pictures read them.
#include "model/background_styles.h"

#include <gtest/gtest.h>

namespace {

using background_styles::backgroundLayout;
using background_styles::colour2Share;

TEST(BackgroundStyles, SharesAtCornersCentreAndBandsFollowTheLayouts) {
    struct Row {
        int32_t style;
        float bottomLeft, bottomRight, topLeft, topRight, centre;
        float bottomMiddle, leftMiddle;  // (0.5, 0) and (0, 0.5)
    };
    const Row rows[] = {
        {1, 0, 0, 0, 0, 0, 0, 0},
        {2, 0, 0, 1, 1, 0.5f, 0, 0.5f},              // colour 2 at the top
        {3, 1, 1, 0, 0, 0.5f, 1, 0.5f},              // colour 2 at the bottom
        {4, 1, 1, 1, 1, 0, 1, 0},                    // colour 1 band across the middle
        {5, 0, 0, 0, 0, 1, 0, 1},                    // colour 2 band across the middle
        {8, 1, 1, 1, 1, 0, 0, 1},                    // colour 1 band down the middle
        {9, 0, 0, 0, 0, 1, 1, 0},                    // colour 2 band down the middle
        {10, 0.5f, 0, 1, 0.5f, 0.5f, 0.25f, 0.75f},  // diagonal from the bottom right
        {18, 0, 0, 0, 0, 1, 0, 0},                   // colour 2 in the centre
        {19, 1, 1, 1, 1, 0, 1, 1},                   // colour 1 in the centre
    };
    for (const Row& row : rows) {
        const auto& layout = backgroundLayout(row.style);
        EXPECT_EQ(layout.style, row.style);
        EXPECT_NEAR(colour2Share(layout, 0, 0), row.bottomLeft, 1e-6f) << row.style;
        EXPECT_NEAR(colour2Share(layout, 1, 0), row.bottomRight, 1e-6f) << row.style;
        EXPECT_NEAR(colour2Share(layout, 0, 1), row.topLeft, 1e-6f) << row.style;
        EXPECT_NEAR(colour2Share(layout, 1, 1), row.topRight, 1e-6f) << row.style;
        EXPECT_NEAR(colour2Share(layout, 0.5f, 0.5f), row.centre, 1e-6f) << row.style;
        EXPECT_NEAR(colour2Share(layout, 0.5f, 0), row.bottomMiddle, 1e-6f) << row.style;
        EXPECT_NEAR(colour2Share(layout, 0, 0.5f), row.leftMiddle, 1e-6f) << row.style;
    }
}

TEST(BackgroundStyles, EveryStyleHasItsRowAndOthersArePlain) {
    for (int32_t style = 1; style <= background_styles::kStyleCount; ++style)
        EXPECT_EQ(backgroundLayout(style).style, style);
    for (int32_t style : {0, -3, 20, 1000}) {
        EXPECT_EQ(backgroundLayout(style).style, 1);
        EXPECT_EQ(colour2Share(backgroundLayout(style), 0.3f, 0.9f), 0.0f);
    }
}

}  // namespace

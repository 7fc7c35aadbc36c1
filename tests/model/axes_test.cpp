// The coordinate-system settings object and the run-time settings.

#include "model/axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/drawers.h"
#include "model/runtime.h"
#include "model/shared_objects.h"

// Show and BetterFonts start out false here, although SetDefault turns both on. The colours are
// packed with red in the lowest byte, as SplitColor reads them, so 65280, which is 255 * 256, is
// pure green.
TEST(Axes, CreationDefaults) {
    Axes a;
    EXPECT_FALSE(a.ShowShadow);
    EXPECT_TRUE(a.ShowSecondaryLabel);
    EXPECT_FALSE(a.ShowPI);
    EXPECT_EQ(a.PriGridColor, 65280);
    EXPECT_EQ(a.SecGridColor, 65280);
    EXPECT_EQ(a.BackColor, 65280);
    EXPECT_EQ(a.BackColor2, 16777215);
    EXPECT_EQ(a.BackStyle, 2);
    EXPECT_FALSE(a.ShowBackground);
    EXPECT_FALSE(a.ShowprimaryGrid);
    EXPECT_FALSE(a.ShowSecondaryGrid);
    EXPECT_EQ(a.AxisStyle, 1);
    EXPECT_FALSE(a.BetterFonts);
    EXPECT_EQ(a.AxisColor, 0);
    EXPECT_EQ(a.AxisWidth, 1);
    EXPECT_FALSE(a.Show);
    EXPECT_EQ(a.XYPanelMaterial, 4);
    // This is 153 in each of the three bytes, a grey of 0.6; the panel colour below has 204 in
    // each, a lighter grey of 0.8.
    EXPECT_EQ(a.YZGridColor, 10066329);
    EXPECT_EQ(a.XZPanelColor, 13421772);
    EXPECT_TRUE(a.ShowYZZGrid && a.ShowXZZGrid && a.ShowXYYGrid && a.ShowYZYGrid && a.ShowXZXGrid &&
                a.ShowXYXGrid);
    EXPECT_EQ(a.TitleX, "X");
    EXPECT_EQ(a.TitleY, "Y");
    EXPECT_EQ(a.TitleZ, "Z");
    EXPECT_EQ(a.LabelNumX, 2);
    EXPECT_EQ(a.LabelNumZ, 2);
    EXPECT_FALSE(a.ShowXYPanel || a.ShowXZPanel || a.ShowYZPanel);
}

// Every setting changed here gets a value other than its creation default, so a restored one can
// be told from one that was kept. Axis colour and width go back together with the 3D settings,
// while the background, AxisStyle and ShowPI keep what was set.
TEST(Axes, SetDefaultRestoresThe3DSettingsAndKeeps2D) {
    Axes a;
    a.ShowXYPanel = true;
    a.LabelNumY = 9;
    a.TitleX = "time";
    a.XZGridColor = 1;
    a.YZPanelMaterial = 12;
    a.AxisColor = 255;
    a.AxisWidth = 4;
    a.ShowBackground = true;
    a.BackStyle = 17;
    a.ShowPI = true;
    a.AxisStyle = 2;
    a.SetDefault();
    EXPECT_FALSE(a.ShowXYPanel);
    EXPECT_EQ(a.LabelNumY, 2);
    EXPECT_EQ(a.TitleX, "X");
    EXPECT_EQ(a.XZGridColor, 10066329);
    EXPECT_EQ(a.YZPanelMaterial, 4);
    EXPECT_EQ(a.AxisColor, 0);
    EXPECT_EQ(a.AxisWidth, 1);
    // These two were never set in this test and start as false, so SetDefault does not simply
    // return to the creation state.
    EXPECT_TRUE(a.Show);
    EXPECT_TRUE(a.BetterFonts);
    EXPECT_TRUE(a.ShowBackground);
    EXPECT_EQ(a.BackStyle, 17);
    EXPECT_TRUE(a.ShowPI);
    EXPECT_EQ(a.AxisStyle, 2);
}

// In each row lower is the first multiple of step not below vmin, and upper is lower + k * step.
// For -5 to 5 the step is 2, lower is -4 and k is 5, so upper is 6. Thus k counts the intervals,
// and there is one more tick than that.
TEST(Axes, CoordTickSteps) {
    struct Row {
        float vmin, vmax;
        float step, lower, upper;
        int32_t k;
    };
    const Row rows[] = {
        {-5, 5, 2, -4, 6, 5},  // the last tick lies beyond 5
        {0, 10, 2, 0, 10, 5},  // e = 1 falls in the first band
        {2, 7, 1, 2, 7, 5},           {-1, 1, 0.5f, -1, 1, 4}, {-100, 100, 50, -100, 100, 4},
        {0, 1000, 200, 0, 1000, 5},  // the logarithm of 1000 rounds to 3 exactly
        {0, 0.3f, 0.05f, 0, 0.3f, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.vmin << " .. " << row.vmax);
        // No row expects -1 for step, upper or k, so an output that Coord fails to write shows up
        // there. The bound vmin needs a variable of its own because Coord can change it.
        float vmin = row.vmin, step = -1, lower = -1, upper = -1;
        int32_t k = -1;
        Axes::Coord(vmin, row.vmax, step, lower, upper, k);
        EXPECT_FLOAT_EQ(step, row.step);
        EXPECT_FLOAT_EQ(lower, row.lower);
        EXPECT_FLOAT_EQ(upper, row.upper);
        EXPECT_EQ(k, row.k);
        EXPECT_EQ(vmin, row.vmin);
    }
}

// Equal bounds have no width, so Coord moves vmin itself to 0 and divides 0 to 3 into 6 steps of
// 0.5. The caller sees the new bound through the reference.
TEST(Axes, CoordEqualBoundsStartAtZero) {
    float vmin = 3, step = 0, lower = 0, upper = 0;
    int32_t k = 0;
    Axes::Coord(vmin, 3, step, lower, upper, k);
    EXPECT_EQ(vmin, 0.0f);
    EXPECT_FLOAT_EQ(step, 0.5f);
    EXPECT_FLOAT_EQ(lower, 0.0f);
    EXPECT_FLOAT_EQ(upper, 3.0f);
    EXPECT_EQ(k, 6);
}

TEST(Axes, CoordAlwaysGivesAPositiveStep) {
    // Ranges without a logarithm: inverted, both bounds 0, equal negative bounds, not finite.
    const float inf = std::numeric_limits<float>::infinity();
    const float rows[][2] = {{5, -5}, {0, 0}, {-3, -3}, {0, inf}, {-inf, inf}, {std::nanf(""), 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row[0] << " .. " << row[1]);
        // The step starts at 0, so leaving it unwritten fails the test for a positive value.
        float vmin = row[0], step = 0, lower = 0, upper = 0;
        int32_t k = 12345;
        Axes::Coord(vmin, row[1], step, lower, upper, k);
        // Infinity would pass the comparison with 0, so finiteness needs its own check.
        EXPECT_TRUE(std::isfinite(step));
        EXPECT_GT(step, 0.0f);
    }
    float vmin = 5, step = 0, lower = 0, upper = 0;
    int32_t k = 0;
    Axes::Coord(vmin, -5, step, lower, upper, k);
    EXPECT_FLOAT_EQ(step, 2.0f);  // measured by its size, 10
    EXPECT_LE(k, 0);              // and no ticks to walk from lower up to upper
}

TEST(Axes, CeilingAndSplitColor) {
    // Rounding goes towards positive infinity, so -2.5 becomes -2 and not -3, and a whole number
    // stays as it is.
    EXPECT_EQ(Axes::Ceiling(-2.5f), -2.0f);
    EXPECT_EQ(Axes::Ceiling(2.0f), 2.0f);
    EXPECT_EQ(Axes::Ceiling(2.0001f), 3.0f);
    struct Row {
        int32_t color;
        float r, g, b;
    };
    // The last row has a different value in each byte, so swapped channels would be noticed: red
    // is 204 / 255 = 0.8, green 102 / 255 = 0.4 and blue 51 / 255 = 0.2.
    const Row rows[] = {{65280, 0, 1, 0},
                        {16777215, 1, 1, 1},
                        {255, 1, 0, 0},
                        {0, 0, 0, 0},
                        {65536 * 51 + 256 * 102 + 204, 0.8f, 0.4f, 0.2f}};
    for (const Row& row : rows) {
        ColorFractions c = Axes::SplitColor(row.color);
        EXPECT_FLOAT_EQ(c.red, row.r) << row.color;
        EXPECT_FLOAT_EQ(c.green, row.g) << row.color;
        EXPECT_FLOAT_EQ(c.blue, row.b) << row.color;
    }
}

TEST(Axes, DrawingGoesToTheInstalledDrawerWhichMayWidenTheBox) {
    struct Drawer : AxesDrawer {
        int calls = 0;
        void draw(Axes&, int32_t graphType, float& minX, float&, float&, float&, float&, float&) override {
            // Each method adds to a different decimal place, so one total shows which calls
            // arrived: graph type 2, then 10 for the grid and 100 for the background give 112.
            calls += graphType;
            if (minX > 0) minX = 0;
        }
        void draw2DGrid(Axes&, float&, float&, float&, float&, float&, float&) override { calls += 10; }
        void drawBackground(Axes&, float&, float&, float&, float&, float&, float&) override { calls += 100; }
    };
    Axes a;
    float minX = 3, maxX = 4, minY = 0, maxY = 1, minZ = 0, maxZ = 0;
    a.Draw(2, minX, maxX, minY, maxY, minZ, maxZ);  // no drawer: nothing happens
    EXPECT_EQ(minX, 3.0f);
    // The test keeps its own shared pointer, so the count can still be read after the drawer is
    // uninstalled.
    auto drawer = std::make_shared<Drawer>();
    installAxesDrawer(drawer);
    a.Draw(2, minX, maxX, minY, maxY, minZ, maxZ);
    a.Draw2DGrid(minX, maxX, minY, maxY, minZ, maxZ);
    a.DrawBackground(minX, maxX, minY, maxY, minZ, maxZ);
    // The installed drawer is not tied to one Axes object, so it is removed before other tests
    // draw.
    installAxesDrawer(nullptr);
    EXPECT_EQ(drawer->calls, 112);
    // The drawer lowered minX from 3 to 0 through the reference, and Draw passed the change on to
    // the caller.
    EXPECT_EQ(minX, 0.0f);
}

TEST(SharedObjects, CreatedOnFirstUseAndShared) {
    // The shared objects outlive a single test, so the reset comes first to drop whatever an
    // earlier test left in them.
    resetSharedObjects();
    Axes& axes = SceneAxes();
    axes.Show = true;
    // Show is false on a new Axes, so reading true through a second call proves that both calls
    // reach the same object.
    EXPECT_TRUE(SceneAxes().Show);
    EXPECT_EQ(PolarSectorBox(), PolarSectorBox());
    EXPECT_EQ(VectorOperationBox()->MaxZ, 0.0f);
    EXPECT_NE(&DocumentGraphs(), &ShownGraphs());
    resetSharedObjects();
    // After the reset the object is fetched again instead of using the old reference, and Show is
    // back at its creation value.
    EXPECT_FALSE(SceneAxes().Show);
}

// A default-constructed object must be usable as it is: frames count from 1 but graph IDs from 0,
// and scales and ratios start at the neutral 1.
TEST(Runtime, StartValues) {
    const RuntimeSettings s;
    EXPECT_EQ(s.DocumentKind, 1);
    EXPECT_EQ(s.CurrentFrame, 1);
    EXPECT_EQ(s.AnimationFrameCount, 10);
    EXPECT_EQ(s.AnimationFrameRate, 10);
    EXPECT_EQ(s.TrackballMode, 0);
    EXPECT_EQ(s.AspectMode, 1);
    EXPECT_EQ(s.AspectRatios.x, 1.0f);
    EXPECT_EQ(s.AspectRatios.z, 1.0f);
    EXPECT_EQ(s.SceneScale.y, 1.0f);
    EXPECT_EQ(s.SceneOffset.x, 0.0f);
    EXPECT_TRUE(s.ShowLegend);
    EXPECT_EQ(s.ViewVolume.MinX, -500.0f);
    EXPECT_EQ(s.ViewVolume.MaxZ, 500.0f);
    EXPECT_FALSE(s.EditExistingGraph);
    EXPECT_FALSE(s.AxisDialogResult);
    EXPECT_EQ(s.GraphIDCounter, 0);
    EXPECT_EQ(s.LineBreak, "\r\n");
    EXPECT_EQ(s.TabChar, "\t");
}

// The models of the two axes dialogs: Load, OK, refusals, the at-once writes and the 2.5D form.
#include "dialogs/axes_models.h"

#include <gtest/gtest.h>

#include "model/axes.h"
#include "model/runtime.h"
#include "platform/messages.h"

namespace {

using dialogs::Axes2DDialogModel;
using dialogs::Axes3DDialogModel;

// Wants exactly one recorded message, so a second warning for the same refusal fails too. The size
// check is an ASSERT because the lines after it index element 0. In a helper it ends only this
// function, and the calling test carries on with its own checks. The recorder must exist before
// accept is called, or the message is missed.
void expectIllegalData(const platform::ScopedMessageRecorder& messages, const std::string& context) {
    ASSERT_EQ(messages.messages().size(), 1u) << context;
    EXPECT_EQ(messages.messages()[0].text, "存在非法数据。") << context;
    EXPECT_EQ(messages.messages()[0].title, "错误") << context;
    EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Warning) << context;
}

// ---------------------------------------------------------------------------------------------
// Axes2DDialog

TEST(Axes2DDialogModel, DefaultsLoadAsDesignedAndOkWritesEveryControl) {
    Axes axes;
    axes.Show = true;  // as the program starts
    RuntimeSettings settings;
    Axes2DDialogModel model;
    model.load(axes, settings);
    EXPECT_TRUE(model.showAxes);
    EXPECT_TRUE(model.showSecondaryLabel);
    EXPECT_TRUE(model.showLegend);
    EXPECT_EQ(model.aspectOption, 1);
    EXPECT_FALSE(model.ratiosEnabled());
    EXPECT_EQ(model.axisWidthText, "1");
    // The list items count from 0 while widths count from 1, so width 1 is item 0.
    EXPECT_EQ(model.axisWidthItem, 0);
    EXPECT_EQ(model.markedPicture(), 1);

    // Every control changed, then OK.
    model.showAxes = false;
    model.showPI = true;
    model.aspectOption = 2;
    model.showLegend = false;
    model.axisColor = 255;
    model.axisWidthText = "3.6";  // typed: rounds to 4
    // Item -1 says that the text was typed and not taken from the list. The width stored below
    // therefore has to come from the text "3.6".
    model.axisWidthItem = -1;
    model.showSecondaryLabel = false;
    model.showPrimaryGrid = model.showSecondaryGrid = model.showBackground = true;
    model.primaryGridColor = 1;
    model.secondaryGridColor = 2;
    model.backColor = 3;
    model.backColor2 = 4;
    model.pickStyle(11);  // fifth picture of the second row
    model.showShadow = model.betterFonts = true;
    // One accept call writes into two objects: the aspect mode, the legend switch and the dialog
    // result go to the settings, the rest of what is checked here goes to the axes.
    ASSERT_TRUE(model.accept(axes, settings));
    EXPECT_TRUE(settings.AxisDialogResult);
    EXPECT_FALSE(axes.Show);
    EXPECT_TRUE(axes.ShowPI);
    EXPECT_EQ(settings.AspectMode, 2);
    EXPECT_FALSE(settings.ShowLegend);
    EXPECT_EQ(axes.AxisColor, 255);
    EXPECT_EQ(axes.AxisWidth, 4);
    EXPECT_FALSE(axes.ShowSecondaryLabel);
    EXPECT_TRUE(axes.ShowprimaryGrid && axes.ShowSecondaryGrid && axes.ShowBackground);
    EXPECT_EQ(axes.PriGridColor, 1);
    EXPECT_EQ(axes.SecGridColor, 2);
    EXPECT_EQ(axes.BackColor, 3);
    EXPECT_EQ(axes.BackColor2, 4);
    // Pictures count from 0 and stored styles from 1, so picture 11 is style 12.
    EXPECT_EQ(axes.BackStyle, 12);
    EXPECT_TRUE(axes.ShowShadow && axes.BetterFonts);
}

TEST(Axes2DDialogModel, CustomRatiosLoadIntoTheBoxesAndStayWhenAnotherOptionIsChosen) {
    Axes axes;
    RuntimeSettings settings;
    settings.AspectMode = 3;
    // The third ratio has no box in this dialog. Its value 7 differs from the other two, so a
    // write to z, or a mix-up with x or y, shows in the last check of the test.
    settings.AspectRatios = AxisTriple{2.0f, 0.5f, 7.0f};
    Axes2DDialogModel model;
    model.load(axes, settings);
    EXPECT_EQ(model.aspectOption, 3);
    EXPECT_TRUE(model.ratiosEnabled());
    EXPECT_EQ(model.ratioX.text, "2");
    EXPECT_EQ(model.ratioY.text, "0.5");
    // Leaving option 3 disables the boxes, but OK must not lose the custom ratios: the settings
    // still hold 2 and 0.5 afterwards, ready for the next time option 3 is chosen.
    model.aspectOption = 1;
    EXPECT_FALSE(model.ratiosEnabled());
    ASSERT_TRUE(model.accept(axes, settings));
    EXPECT_EQ(settings.AspectMode, 1);
    EXPECT_EQ(settings.AspectRatios.x, 2.0f);
    EXPECT_EQ(settings.AspectRatios.y, 0.5f);

    // Custom ratios typed with a comma; the third ratio is not the 2D dialog's.
    model.aspectOption = 3;
    // The comma counts as a decimal point and a leading blank is skipped, so the boxes give 1.5
    // and 3. The model is not loaded again in between, so accept must also work a second time on
    // the same model.
    model.ratioX.text = "1,5";
    model.ratioY.text = " 3";
    ASSERT_TRUE(model.accept(axes, settings));
    EXPECT_EQ(settings.AspectMode, 3);
    EXPECT_EQ(settings.AspectRatios.x, 1.5f);
    EXPECT_EQ(settings.AspectRatios.y, 3.0f);
    EXPECT_EQ(settings.AspectRatios.z, 7.0f);
}

// OK is all or nothing: every box has to be checked before the first value is written. Each row
// spoils one box only, so the tab reported in refusedTab must be the one that holds this box.
TEST(Axes2DDialogModel, RefusedBoxesWriteNothingAndNameTheirTab) {
    struct Row {
        const char* name;
        int aspectOption;
        const char* ratioX;
        const char* ratioY;
        const char* width;
        Axes2DDialogModel::Tab tab;
    };
    // The ratio rows use option 3, the one that enables the ratio boxes, and the width rows use
    // option 1 with good ratios. "2a" is refused although it starts with a number, which is
    // stricter than the count boxes of the 3D dialog. "0.4" is a positive number but rounds to 0,
    // so the width is judged after rounding.
    const Row rows[] = {
        {"ratio with letters", 3, "2a", "1", "1", Axes2DDialogModel::General},
        {"ratio of 0", 3, "1", "0", "1", Axes2DDialogModel::General},
        {"negative ratio", 3, "-2", "1", "1", Axes2DDialogModel::General},
        {"width without a number", 1, "1", "1", "thick", Axes2DDialogModel::Axis},
        {"width rounding to 0", 1, "1", "1", "0.4", Axes2DDialogModel::Axis},
        {"negative width", 1, "1", "1", "-2", Axes2DDialogModel::Axis},
    };
    for (const Row& row : rows) {
        Axes axes;
        axes.Show = true;
        // A copy from before the dialog. Comparing the Save strings of both covers many properties
        // at once, but reaches only what Save puts into its string.
        const Axes untouched = axes;
        RuntimeSettings settings;
        Axes2DDialogModel model;
        model.load(axes, settings);
        // These three changes are valid by themselves. They are here so that a write made before
        // the bad box is found would show up in the axes or the settings.
        model.showAxes = false;
        model.showLegend = false;
        model.pickStyle(5);
        model.aspectOption = row.aspectOption;
        model.ratioX.text = row.ratioX;
        model.ratioY.text = row.ratioY;
        model.axisWidthText = row.width;
        // Created anew for each row and after load, so the single message expected can only come
        // from this accept.
        platform::ScopedMessageRecorder messages;
        EXPECT_FALSE(model.accept(axes, settings)) << row.name;
        expectIllegalData(messages, row.name);
        EXPECT_EQ(model.refusedTab, row.tab) << row.name;
        EXPECT_EQ(axes.Save(), untouched.Save()) << row.name;
        EXPECT_FALSE(settings.AxisDialogResult) << row.name;
        // 1 is the mode of fresh settings. In the ratio rows the model holds 3, so a mode stored
        // too early would be seen here.
        EXPECT_EQ(settings.AspectMode, 1) << row.name;
        EXPECT_TRUE(settings.ShowLegend) << row.name;
    }
}

TEST(Axes2DDialogModel, StylesAndWidthsOutsideTheListsFromADocument) {
    struct Row {
        int32_t backStyle;
        // Index of the picture from 0, or -1 when no picture is marked.
        int marked;
        int picked;  // -1 none
        int32_t stored;
    };
    // Within the list the picture is the style minus 1: 19 marks picture 18 and is stored as 19
    // again. 0 and -4 lie below the list and fall back to picture 1, which OK stores as 1 + 1 = 2.
    // 25 lies above it, marks nothing and survives OK, until picking picture 3 replaces it with 4.
    const Row rows[] = {
        {0, 1, -1, 2},                                       // marks the second picture, OK writes 2
        {-4, 1, -1, 2}, {19, 18, -1, 19}, {25, -1, -1, 25},  // no picture: kept
        {25, -1, 3, 4},                                      // unless one is picked
    };
    for (const Row& row : rows) {
        Axes axes;
        axes.BackStyle = row.backStyle;
        // Width 7 has no list item, so only the text carries it. Without the text, OK would have
        // nothing to write back.
        axes.AxisWidth = 7;
        RuntimeSettings settings;
        Axes2DDialogModel model;
        model.load(axes, settings);
        EXPECT_EQ(model.markedPicture(), row.marked) << row.backStyle;
        EXPECT_EQ(model.axisWidthItem, -1);
        EXPECT_EQ(model.axisWidthText, "7");
        if (row.picked >= 0) model.pickStyle(row.picked);
        ASSERT_TRUE(model.accept(axes, settings));
        EXPECT_EQ(axes.BackStyle, row.stored) << row.backStyle;
        EXPECT_EQ(axes.AxisWidth, 7);
    }
}

// ---------------------------------------------------------------------------------------------
// Axes3DDialog

Axes distinctAxes() {
    // Colours and counts all differ and the switches alternate, so a test that finds a value in
    // the wrong field can tell which one it was taken from.
    Axes axes;
    axes.Show = true;
    axes.AxisStyle = 1;
    axes.ShowXYPanel = true;
    axes.ShowXZPanel = false;
    axes.ShowYZPanel = true;
    axes.XYPanelColor = 11;
    axes.XZPanelColor = 12;
    axes.YZPanelColor = 13;
    axes.XYPanelMaterial = 1;
    axes.XZPanelMaterial = 13;
    axes.YZPanelMaterial = 0;  // no item
    axes.ShowXYXGrid = true;
    axes.ShowXYYGrid = false;
    axes.ShowXZXGrid = true;
    axes.ShowXZZGrid = false;
    axes.ShowYZYGrid = true;
    axes.ShowYZZGrid = false;
    axes.XYGridColor = 21;
    axes.XZGridColor = 22;
    axes.YZGridColor = 23;
    axes.LabelNumX = 3;
    axes.LabelNumY = 4;
    axes.LabelNumZ = 5;
    axes.TitleX = "长";
    axes.TitleY = "宽";
    axes.TitleZ = "高";
    return axes;
}

TEST(Axes3DDialogModel, LoadShowsTheCoordinateSystemAndOkWritesItBack) {
    Axes axes = distinctAxes();
    RuntimeSettings settings;
    settings.AspectMode = 3;
    settings.AspectRatios = AxisTriple{1.0f, 2.0f, 3.0f};
    Axes3DDialogModel model;
    // The last argument selects the form: 3 gives the 3D form and 2, used further down, the 2.5D
    // one.
    model.load(axes, settings, 3);
    EXPECT_FALSE(model.twoAndHalfD);
    EXPECT_EQ(model.styleOption, 1);
    EXPECT_EQ(model.aspectOption, 3);
    // The boxes read mathematical X, Y, Z: scene z, x, y.
    EXPECT_EQ(model.ratios[0].text, "3");
    EXPECT_EQ(model.ratios[1].text, "1");
    EXPECT_EQ(model.ratios[2].text, "2");
    EXPECT_TRUE(model.panels[0].show);
    EXPECT_FALSE(model.panels[1].show);
    EXPECT_EQ(model.panels[2].color, 13);
    // A material is shown as the list item one below it: 1 is item 0, 13 is item 12, and 0 would
    // be item -1, which means no item is chosen.
    EXPECT_EQ(model.panels[0].materialItem, 0);
    EXPECT_EQ(model.panels[1].materialItem, 12);
    EXPECT_EQ(model.panels[2].materialItem, -1);
    // The switches run in pairs, panel by panel, from ShowXYXGrid at index 0 to ShowYZZGrid at
    // index 5. With alternating values a shift by one place would be noticed.
    EXPECT_EQ(model.grids, (std::array<bool, 6>{true, false, true, false, true, false}));
    EXPECT_EQ(model.gridColors, (std::array<int32_t, 3>{21, 22, 23}));
    EXPECT_EQ(model.counts, (std::array<std::string, 3>{"3", "4", "5"}));
    EXPECT_EQ(model.titles, (std::array<std::string, 3>{"长", "宽", "高"}));

    // 3, 1, 2 in the ratio boxes give scene x, y, z = 1, 2, 3; panels, grids, counts, titles.
    model.ratios[0].text = "3";
    model.ratios[1].text = "1";
    model.ratios[2].text = "2";
    model.panels[0].show = false;
    model.panels[0].color = 99;  // not stored for a hidden panel
    model.panels[1].show = true;
    model.panels[1].color = 98;
    // Stored as 4 + 1 = 5. The panel has to be shown as well, since a hidden panel's colour is not
    // written.
    model.panels[1].materialItem = 4;
    model.grids = {false, true, false, true, false, true};
    model.gridColors = {31, 32, 33};
    // A count is taken from the number at the start of the text, so "4abc" is 4. Both halves are
    // needed to pin the rounding: 3.5 gives 4 under either rule, while 2.5 gives 2 only when
    // halves go to the even number.
    model.counts = {"4abc", "3.5", "2.5"};
    model.titles = {"a", "b", "c"};
    model.showLegend = false;
    ASSERT_TRUE(model.accept(axes, settings));
    EXPECT_TRUE(settings.AxisDialogResult);
    EXPECT_EQ(settings.AspectRatios.x, 1.0f);
    EXPECT_EQ(settings.AspectRatios.y, 2.0f);
    EXPECT_EQ(settings.AspectRatios.z, 3.0f);
    EXPECT_FALSE(axes.ShowXYPanel);
    EXPECT_EQ(axes.XYPanelColor, 11);
    EXPECT_TRUE(axes.ShowXZPanel);
    EXPECT_EQ(axes.XZPanelColor, 98);
    EXPECT_EQ(axes.XZPanelMaterial, 5);
    EXPECT_EQ(axes.YZPanelMaterial, 0);  // no item: kept
    EXPECT_FALSE(axes.ShowXYXGrid);
    EXPECT_TRUE(axes.ShowYZZGrid);
    EXPECT_EQ(axes.YZGridColor, 33);
    EXPECT_EQ(axes.LabelNumX, 4);
    EXPECT_EQ(axes.LabelNumY, 4);  // halves to even
    EXPECT_EQ(axes.LabelNumZ, 2);
    EXPECT_EQ(axes.TitleZ, "c");
    EXPECT_FALSE(settings.ShowLegend);
}

// Two separate conditions keep panels, counts and titles from being stored: the line style 2 and
// switched-off axes. In both cases OK still succeeds and still stores the style.
TEST(Axes3DDialogModel, LineStyleOrHiddenAxesStoreTheStyleButNotThePanels) {
    for (bool lineStyle : {true, false}) {
        Axes axes = distinctAxes();
        RuntimeSettings settings;
        Axes3DDialogModel model;
        model.load(axes, settings, 3);
        if (lineStyle) {
            model.styleOption = 2;
        } else {
            // Writes to the axes at once, so they are already hidden when accept runs. The style
            // stays at the loaded 1.
            model.setShowAxes(false, axes);
        }
        model.counts = {"0", "900", "x"};  // not stored, so not checked
        model.titles = {"a", "b", "c"};
        // The XZ panel is hidden in the loaded axes, so a panel write that slipped through would
        // turn it on.
        model.panels[1].show = true;
        platform::ScopedMessageRecorder messages;
        ASSERT_TRUE(model.accept(axes, settings));
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(axes.AxisStyle, lineStyle ? 2 : 1);
        EXPECT_FALSE(axes.ShowXZPanel);
        EXPECT_EQ(axes.LabelNumX, 3);
        EXPECT_EQ(axes.TitleX, "长");
    }
}

TEST(Axes3DDialogModel, ShowAndColourBoxesWriteAtOnceAndACancelledPickChangesNothing) {
    Axes axes = distinctAxes();
    RuntimeSettings settings;
    Axes3DDialogModel model;
    model.load(axes, settings, 3);
    model.setShowAxes(false, axes);
    EXPECT_FALSE(axes.Show);
    model.pickPanelColor(Axes3DDialogModel::XZ, 4242, axes);
    model.pickGridColor(Axes3DDialogModel::YZ, 4343, axes);
    EXPECT_EQ(axes.XZPanelColor, 4242);
    EXPECT_EQ(axes.YZGridColor, 4343);
    // An empty optional stands for a colour choice that was cancelled. The model's colour is
    // checked along with the axes' one, because a later OK would write the model's value.
    model.pickPanelColor(Axes3DDialogModel::XY, std::nullopt, axes);
    model.pickGridColor(Axes3DDialogModel::XY, std::nullopt, axes);
    EXPECT_EQ(axes.XYPanelColor, 11);
    EXPECT_EQ(model.panels[0].color, 11);
    EXPECT_EQ(axes.XYGridColor, 21);
    EXPECT_EQ(model.gridColors[0], 21);
    // Cancel: nothing else is written, the at-once changes stay.
    EXPECT_FALSE(settings.AxisDialogResult);
    EXPECT_EQ(axes.XZPanelColor, 4242);
}

TEST(Axes3DDialogModel, TwoAndAHalfDFormAppliesWheneverShownAndKeepsTheStyle) {
    // Style 2 is the important one: in the 3D form it would keep titles and counts from being
    // stored, but here they must be written for every style as long as the axes are shown.
    for (int32_t style : {1, 2, 5}) {
        Axes axes = distinctAxes();
        axes.AxisStyle = style;  // 2 can be left by a 3D document
        RuntimeSettings settings;
        settings.AspectMode = 3;
        settings.AspectRatios = AxisTriple{4.0f, 5.0f, 6.0f};
        Axes3DDialogModel model;
        model.load(axes, settings, 2);
        EXPECT_TRUE(model.twoAndHalfD);
        // In this form the boxes follow scene x and y directly, without the z, x, y order of the
        // 3D form. The third ratio is not written and keeps its 6.
        EXPECT_EQ(model.ratios[0].text, "4");
        EXPECT_EQ(model.ratios[1].text, "5");
        // The rows "X Axis Title" and "Y Axis Title" are the boxes of TitleY and TitleZ.
        EXPECT_EQ(model.titles[1], "宽");
        EXPECT_EQ(model.titles[2], "高");
        model.styleOption = 2;  // hidden in 2.5D: has no effect
        model.ratios[0].text = "2";
        model.ratios[1].text = "8";
        model.titles[1] = "x";
        model.titles[2] = "y";
        model.counts = {"6", "7", "8"};
        ASSERT_TRUE(model.accept(axes, settings));
        EXPECT_EQ(axes.AxisStyle, style);
        EXPECT_EQ(settings.AspectRatios.x, 2.0f);
        EXPECT_EQ(settings.AspectRatios.y, 8.0f);
        EXPECT_EQ(settings.AspectRatios.z, 6.0f);
        EXPECT_EQ(axes.TitleX, "长");
        EXPECT_EQ(axes.TitleY, "x");
        EXPECT_EQ(axes.TitleZ, "y");
        EXPECT_EQ(axes.LabelNumZ, 8) << style;
    }
}

TEST(Axes3DDialogModel, RefusedRatiosAndCountsWriteNothing) {
    struct Row {
        const char* name;
        int32_t kind;
        std::array<const char*, 3> ratios;
        std::array<const char*, 3> counts;
        Axes3DDialogModel::Tab tab;
    };
    // In the last row the third ratio is "junk", yet the refusal must name the Ticks tab: the 2.5D
    // form does not check that ratio, so the count "abc" is the first thing found wrong. "501" is
    // just above the upper bound.
    const Row rows[] = {
        {"3D ratio not a number", 3, {"1", "x", "1"}, {"2", "2", "2"}, Axes3DDialogModel::General},
        {"3D ratio of 0", 3, {"1", "1", "0"}, {"2", "2", "2"}, Axes3DDialogModel::General},
        {"count of 0", 3, {"1", "1", "1"}, {"2", "0", "2"}, Axes3DDialogModel::Ticks},
        {"count above 500", 3, {"1", "1", "1"}, {"2", "2", "501"}, Axes3DDialogModel::Ticks},
        {"count without a number", 2, {"1", "1", "junk"}, {"abc", "2", "2"}, Axes3DDialogModel::Ticks},
    };
    for (const Row& row : rows) {
        Axes axes = distinctAxes();
        const std::string before = axes.Save();
        RuntimeSettings settings;
        Axes3DDialogModel model;
        model.load(axes, settings, row.kind);
        // Option 3 makes the ratio boxes count. It also differs from the mode 1 of fresh settings,
        // so an early write of the mode would be caught below.
        model.aspectOption = 3;
        for (size_t i = 0; i < 3; ++i) {
            model.ratios[i].text = row.ratios[i];
            model.counts[i] = row.counts[i];
        }
        model.titles = {"a", "b", "c"};
        model.showLegend = false;
        platform::ScopedMessageRecorder messages;
        EXPECT_FALSE(model.accept(axes, settings)) << row.name;
        expectIllegalData(messages, row.name);
        EXPECT_EQ(model.refusedTab, row.tab) << row.name;
        EXPECT_EQ(axes.Save(), before) << row.name;
        EXPECT_FALSE(settings.AxisDialogResult);
        EXPECT_EQ(settings.AspectMode, 1);
        EXPECT_TRUE(settings.ShowLegend);
    }
    // Counts of 1 and 500 are the bounds.
    Axes axes = distinctAxes();
    RuntimeSettings settings;
    Axes3DDialogModel model;
    model.load(axes, settings, 3);
    // 499.5 lies halfway between 499 and 500 and goes to the even 500, which is still allowed.
    model.counts = {"1", "500", "499.5"};
    ASSERT_TRUE(model.accept(axes, settings));
    EXPECT_EQ(axes.LabelNumX, 1);
    EXPECT_EQ(axes.LabelNumY, 500);
    EXPECT_EQ(axes.LabelNumZ, 500);
}

}  // namespace

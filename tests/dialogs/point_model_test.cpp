// The point dialogs' model: the relabelling by document kind and coordinate kind, the rows and the
// frame a new and an edited point show, the exchange with a graph (the size list by exact compare,
// the depth of plane points), and fill then apply without changes.
#include "dialogs/point_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "dialogs/same_graph.h"
#include "model/graph.h"

using dialogs::PointDialogModel;

namespace {

using Labels = std::array<std::string, 3>;

TEST(PointModel, RelabelsByDocumentKindAndItem) {
    struct Row {
        int32_t kind;
        int item;
        Labels fixed;  // PointDialog; PointAnimationDialog adds "(t)" to each changed letter
        // False for kinds 1 and 2, whose third label stays the capital "Z" whichever item is
        // chosen; in kinds 3 and 7 the choice rewrites it, to "z" for items 0 and 1 and to "r" for
        // item 2.
        bool thirdChanges;
    } rows[] = {
        {1, 0, {"x", "y", "Z"}, false}, {1, 1, {"a", "r", "Z"}, false}, {2, 0, {"x", "y", "Z"}, false},
        {2, 1, {"a", "r", "Z"}, false}, {3, 0, {"x", "y", "z"}, true},  {3, 1, {"a", "r", "z"}, true},
        {3, 2, {"a", "b", "r"}, true},  {7, 2, {"a", "b", "r"}, true},  {7, 0, {"x", "y", "z"}, true},
    };
    for (const Row& row : rows) {
        for (bool animated : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << row.kind << " item " << row.item << " animated " << animated);
            // A new model for each combination, so no label left by an earlier choice can make a
            // later row pass.
            PointDialogModel m(animated);
            m.prepare(row.kind, 30);
            m.chooseCoordKind(row.item);
            EXPECT_EQ(m.coordKind, row.item);
            const std::string t = animated ? "(t)" : "";
            EXPECT_EQ(m.coordLabels[0], row.fixed[0] + t);
            EXPECT_EQ(m.coordLabels[1], row.fixed[1] + t);
            EXPECT_EQ(m.coordLabels[2], row.thirdChanges ? row.fixed[2] + t : (animated ? "Z(t)" : "Z"));
        }
    }
    // An item the list does not have changes no label.
    PointDialogModel m(false);
    // Kind 1 lists two items, 0 and 1, so item 2 is out of range: coordKind drops to -1 while the
    // labels keep what item 1 gave them.
    m.prepare(1, 30);
    m.chooseCoordKind(1);
    m.chooseCoordKind(2);
    EXPECT_EQ(m.coordKind, -1);
    EXPECT_EQ(m.coordLabels[0], "a");
}

TEST(PointModel, NewAndEditedRowsFrameListAndSwatchByKind) {
    struct Row {
        const char* name;
        bool animated, editing;
        int32_t kind;
        // A new 2.5D point shows the depth row and no hollow frame. Editing one hides the depth
        // row too, while an edited 2.5D animation has the frame but still no depth row. Kinds 3
        // and 7 have the row without the frame, kind 1 the reverse.
        bool thirdRow, hollowFrame;
        size_t kinds;
        // New points start at 0 in kind 1 and at 255 in the other kinds; edited ones take the 4242
        // stored in the graph.
        int32_t color;
    } rows[] = {
        {"new, 2D", false, false, 1, false, true, 2, 0},
        {"new, 2.5D", false, false, 2, true, false, 2, 255},
        {"new, 3D", false, false, 3, true, false, 3, 255},
        {"new animation, 2D", true, false, 1, false, true, 2, 0},
        {"new animation, special", true, false, 7, true, false, 3, 255},
        {"edit, 2D", false, true, 1, false, true, 2, 4242},
        {"edit, 2.5D", false, true, 2, false, false, 2, 4242},
        {"edit animation, 2.5D", true, true, 2, false, true, 2, 4242},
        {"edit, 3D", false, true, 3, true, false, 3, 4242},
        {"edit animation, 3D", true, true, 3, true, false, 3, 4242},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PointDialogModel m(row.animated);
        if (row.editing) {
            Graph g;
            // CoordType 3 is the first item of the three-item list and 1 the first of the two-item
            // list, so coordKind must come out as 0 in every row.
            g.CoordType = row.kind == 3 ? 3 : 1;
            g.PointColor = 4242;
            g.PointHollow = true;
            m.fill(g, row.kind, 45);
            EXPECT_EQ(m.hollow, row.hollowFrame);  // filled only while the frame is shown
        } else {
            m.prepare(row.kind, 45);
            EXPECT_EQ(m.name, row.animated ? "Untitled" : "");
            EXPECT_FALSE(m.hollow);
            EXPECT_EQ(m.size.shown.text, "2");
        }
        EXPECT_EQ(m.thirdRowVisible, row.thirdRow);
        EXPECT_EQ(m.hollowFrameVisible, row.hollowFrame);
        EXPECT_EQ(m.coordItems.size(), row.kinds);
        EXPECT_EQ(m.coordItems[0], "直角坐标系");
        // The second entry tells the lists apart: polar in the plane list, cylindrical in the
        // space list.
        EXPECT_EQ(m.coordItems[1], row.kinds == 2 ? "极坐标系" : "柱面坐标系");
        EXPECT_EQ(m.coordKind, 0);
        EXPECT_EQ(m.color, row.color);
        if (row.animated) {
            // The step count handed to prepare or fill appears as text in a box the user cannot
            // edit.
            EXPECT_EQ(m.tSteps, "45");
            EXPECT_FALSE(m.tStepsEnabled);
        }
    }
}

TEST(PointModel, EditFillsTheExpressionsOfTheKind) {
    Graph g;
    g.CoordType = 4;
    g.ExpressX = "ex";
    g.ExpressY = "ey";
    g.ExpressZ = "ez";
    PointDialogModel space(false);
    // The space list starts at CoordType 3, so 4 gives item 4 - 3 = 1. X, Y and Z fill the three
    // rows in that order.
    space.fill(g, 3, 30);
    EXPECT_EQ(space.coordKind, 1);
    EXPECT_EQ(space.coordLabels, (Labels{"a", "r", "z"}));
    EXPECT_EQ(space.coordinates, (Labels{"ex", "ey", "ez"}));

    g.CoordType = 2;
    PointDialogModel plane(true);
    // A plane point keeps its two coordinates in ExpressY and ExpressZ, since ExpressX is its
    // depth. Row 0 therefore shows "ey", not "ex".
    plane.fill(g, 1, 30);
    EXPECT_EQ(plane.coordKind, 1);
    EXPECT_EQ(plane.coordLabels[0], "a(t)");
    EXPECT_EQ(plane.coordinates[0], "ey");
    EXPECT_EQ(plane.coordinates[1], "ez");

    // A CoordType the document's list has no item for chooses none and writes none back.
    g.CoordType = 5;
    PointDialogModel odd(false);
    odd.fill(g, 1, 30);
    EXPECT_EQ(odd.coordKind, -1);
    odd.apply(g);
    EXPECT_EQ(g.CoordType, 5);
}

TEST(PointModel, SizeListByExactCompareAndUntouchedSizeWrittenBack) {
    struct Row {
        float size;
        int item;
    } rows[] = {{1.0f, 0}, {2.5f, 1}, {9.0f, 8}, {0.0f, 1}, {3.0000002f, 1}, {NAN, 1}};
    // A size equal to a whole number in the list selects item size - 1, as 9.0 selects item 8. Any
    // other size here falls back to item 1, even 3.0000002, the next float above 3, because the
    // compare has no tolerance.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        Graph g;
        g.CoordType = 1;
        g.PointSize = row.size;
        PointDialogModel m(false);
        m.fill(g, 1, 30);
        EXPECT_EQ(m.size.shown.item, row.item);
        // The fallback item is for display only: until an item is chosen, apply must return the
        // size that was filled in, not the 2 on screen.
        m.apply(g);
        // NaN differs from itself, so the equality check below would fail even when the value is
        // kept.
        if (std::isnan(row.size)) {
            EXPECT_TRUE(std::isnan(g.PointSize));
        } else {
            EXPECT_EQ(g.PointSize, row.size);
        }
    }
    // The list shows "2" for 2.5; choosing an item writes that item's size.
    Graph g;
    g.CoordType = 1;
    g.PointSize = 2.5f;
    PointDialogModel m(false);
    m.fill(g, 1, 30);
    EXPECT_EQ(m.size.shown.text, "2");
    // Item 4 is the fifth entry, "5". An explicit choice ends the protection of the stored 2.5.
    m.size.choose(4);
    m.apply(g);
    EXPECT_EQ(g.PointSize, 5.0f);
    // A new point writes the item shown: "2".
    PointDialogModel fresh(false);
    fresh.prepare(1, 30);
    Graph made;
    fresh.apply(made);
    EXPECT_EQ(made.PointSize, 2.0f);
}

TEST(PointModel, NewPointsGetTheirTypeKindAndDepth) {
    struct Row {
        const char* name;
        bool animated;
        int32_t kind;
        int item;
        // Text in screen order, which differs from the graph's order for plane kinds: row 0 goes
        // to Y, row 1 to Z and the depth row to X. With the depth row hidden, as in 2D, its text
        // is dropped and X becomes "0".
        Labels typed;
        // Item + 1 for kinds 1 and 2, item + 3 for kinds 3 and 7; 3D spherical is item 2, so 5.
        int32_t coordType;
        Labels expressions;  // X, Y, Z
    } rows[] = {
        {"2D Cartesian", false, 1, 0, {"1", "2", "ignored"}, 1, {"0", "1", "2"}},
        {"2D polar", true, 1, 1, {"t", "1", ""}, 2, {"0", "t", "1"}},
        {"2.5D shows its depth row", false, 2, 0, {"1", "2", "3"}, 1, {"3", "1", "2"}},
        {"2.5D empty depth row lies at depth 0", false, 2, 0, {"1", "2", " "}, 1, {"0", "1", "2"}},
        {"3D spherical", false, 3, 2, {"a", "b", "r"}, 5, {"a", "b", "r"}},
        {"special", true, 7, 1, {"a", "r", "z"}, 4, {"a", "r", "z"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PointDialogModel m(row.animated);
        m.prepare(row.kind, 30);
        m.chooseCoordKind(row.item);
        m.coordinates = row.typed;
        m.tMin.text = "-1";
        // The limits are expressions, not plain numbers: "2pi" has to be evaluated. Its result is
        // compared with a small float tolerance, while -1 must be exact.
        m.tMax.text = "2pi";
        Graph g;
        m.apply(g);
        EXPECT_EQ(g.GraphType, row.animated ? 8 : 7);
        EXPECT_EQ(g.Animation, row.animated);
        EXPECT_EQ(g.CoordType, row.coordType);
        EXPECT_EQ((Labels{g.ExpressX, g.ExpressY, g.ExpressZ}), row.expressions);
        EXPECT_EQ(g.PointColor, row.kind == 1 ? 0 : 255);
        if (row.animated) {
            EXPECT_EQ(g.MinT, -1.0f);
            EXPECT_FLOAT_EQ(g.MaxT, 6.2831855f);
        }
    }
}

TEST(PointModel, EditedPlanePointKeepsItsDepthAndHiddenHollowness) {
    Graph g;
    g.GraphType = 7;
    g.CoordType = 1;
    g.ExpressX = "depth";
    g.PointHollow = true;
    PointDialogModel m(false);
    m.fill(g, 2, 30);  // 2.5D: third row and frame hidden
    m.hollow = false;
    m.apply(g);
    // Neither the depth nor the hollowness has a visible control here, so apply must leave both
    // alone, even though the model's hollow flag was set to false.
    EXPECT_EQ(g.ExpressX, "depth");
    EXPECT_TRUE(g.PointHollow);

    g.ExpressX.clear();
    PointDialogModel again(false);
    // Kind 1 shows the frame, so this time the flag is read from the graph and written back. The
    // depth row is still hidden, but an empty depth is replaced rather than kept.
    again.fill(g, 1, 30);
    EXPECT_TRUE(again.hollow);
    again.hollow = false;
    again.apply(g);
    EXPECT_EQ(g.ExpressX, "0");  // sampling needs a depth
    EXPECT_FALSE(g.PointHollow);
}

TEST(PointModel, FillThenApplyWithoutChangesLeavesEveryPropertyEqual) {
    for (bool animated : {false, true})
        for (int32_t kind : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "animated " << animated << " kind " << kind);
            auto populate = [&](Graph& g) {
                g.ID = 4;
                g.GraphType = animated ? 8 : 7;
                g.Animation = animated;
                // Both values select the last item of their list, so a model that fell back to
                // item 0 would be caught.
                g.CoordType = kind == 3 ? 5 : 2;
                g.NameS = "p";
                // For plane kinds this is a depth other than "0", which shows whether apply
                // overwrites it with the default.
                g.ExpressX = "0.5";
                g.ExpressY = "cos(t)";
                g.ExpressZ = "sin(t)";
                g.MinT = 3.14159274f;
                // A third has no finite decimal form, so parsing it again from rounded text would
                // give a different float.
                g.MaxT = 1.0f / 3.0f;
                g.PointColor = 123456;
                g.PointSize = 2.5f;
                // The frame is hidden for kind 3 and for the still 2.5D point, yet the flag must
                // survive there as well.
                g.PointHollow = true;
                g.LineWidth = 3;
            };
            Graph original, edited;
            populate(original);
            populate(edited);
            PointDialogModel m(animated);
            m.fill(edited, kind, 30);
            m.apply(edited);
            testing_support::expectSameGraph(edited, original);
        }
}

}  // namespace

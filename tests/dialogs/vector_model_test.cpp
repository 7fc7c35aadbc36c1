// The vector dialogs as plain data: Load defaults, the axis order of the boxes, the width list of a
// new vector, stored values without an item, VectorOperationDialog's visibility rule, OK writing hidden
// boxes, and a fill applied without changes.
#include "dialogs/vector_model.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/same_graph.h"
#include "model/graph.h"

using dialogs::VectorDialogModel;
using dialogs::VectorOperationDialogModel;

namespace {

// Sets the properties of both dialogs whatever the graphType, plus ID and NameS, so the round-trip
// test can notice a dialog changing something that isn't its own.
void populateVector(Graph& g, int32_t graphType) {
    g.ID = 9;
    g.GraphType = graphType;
    g.NameS = "kept";
    g.VecBeginX = 1.0f;
    g.VecBeginY = 2.0f;
    g.VecBeginZ = 3.0f;
    // One float step away from -0.1f, too small a difference to survive seven-digit text.
    g.VecEndX = -0.1f - 1e-8f;
    g.VecEndY = 1.0e-20f;
    g.VecEndZ = 33333.333f;
    g.ShowVecBegin = false;
    g.ShowVecEnd = true;
    g.VecColor = 4227327;
    g.VecWidth = 5;
    g.ShowVecPrj = true;
    g.ShowVecB = false;
    g.VecOperation = 3;
    g.VecConstant = 2.7182817f;
    g.VecDX = 1.0f;
    g.VecDY = 2.0f;
    g.VecDZ = 3.0f;
    g.VecDX2 = 0.3f;
    g.VecDY2 = -4.0f;
    g.VecDZ2 = 1.0f / 3.0f;
}

TEST(VectorModel, LoadDefaultsAndANewVector) {
    VectorDialogModel m;
    EXPECT_EQ(m.caption, "向量");
    for (const auto& boxes : {m.begin, m.end})
        for (const auto& box : boxes) EXPECT_EQ(box.text, "");
    EXPECT_FALSE(m.showBegin);
    EXPECT_FALSE(m.showEnd);
    EXPECT_EQ(m.color, 255);
    EXPECT_EQ(m.width.shown.text, "1");
    EXPECT_FALSE(m.showProjections);
    EXPECT_FALSE(m.showComponents);

    // The width list shows "1" with no item chosen; OK writes width 1, not 0.
    Graph g;
    m.begin[0].text = "1";
    m.begin[1].text = "2";
    m.begin[2].text = "3";
    // Boxes take expressions as well as plain numbers. The first end box belongs to VecEndZ, so pi
    // is expected there.
    m.end[0].text = "pi";
    m.apply(g);
    EXPECT_EQ(g.GraphType, 31);
    EXPECT_EQ(g.VecWidth, 1);
    EXPECT_EQ(g.VecBeginZ, 1.0f);  // "x"
    EXPECT_EQ(g.VecBeginX, 2.0f);  // "y"
    EXPECT_EQ(g.VecBeginY, 3.0f);  // "z"
    EXPECT_NEAR(g.VecEndZ, 3.1415927f, 1e-6);
    EXPECT_EQ(g.VecEndX, 0.0f);  // an empty box
    // The default color is written even though nobody chose one.
    EXPECT_EQ(g.VecColor, 255);
    EXPECT_EQ(g.NameS, "");
}

// Checks the display side of the axis order: stored X, Y, Z of 1, 2, 3 appear as 3, 1, 2, in both
// dialogs.
TEST(VectorModel, FillShowsTheBoxesInMathematicalOrder) {
    Graph g;
    populateVector(g, 31);
    VectorDialogModel m;
    m.fill(g);
    EXPECT_EQ(m.begin[0].text, "3");
    EXPECT_EQ(m.begin[1].text, "1");
    EXPECT_EQ(m.begin[2].text, "2");
    EXPECT_FALSE(m.showBegin);
    EXPECT_TRUE(m.showEnd);
    EXPECT_EQ(m.color, 4227327);
    // The item index is the width minus one, so width 5 is item 4.
    EXPECT_EQ(m.width.shown.item, 4);
    EXPECT_EQ(m.width.shown.text, "5");
    EXPECT_TRUE(m.showProjections);
    EXPECT_FALSE(m.showComponents);

    Graph op;
    populateVector(op, 32);
    VectorOperationDialogModel o;
    o.fill(op);
    EXPECT_EQ(o.vector1[0].text, "3");  // "dx"
    EXPECT_EQ(o.vector1[1].text, "1");  // "dy"
    EXPECT_EQ(o.vector1[2].text, "2");  // "dz"
    EXPECT_EQ(o.vector2[0].text, "0.3333333");
    // 2.7182817f rounded to seven significant digits. Parsing this text would give a different
    // float, so the text alone can't restore the stored constant.
    EXPECT_EQ(o.constant.text, "2.718282");
}

TEST(VectorModel, StoredValuesWithoutAnItemAreKeptUntilTheUserPicks) {
    // The list covers widths 1 to 8: 0 and 9 sit just outside its ends, and -1 would be easy to
    // confuse with the "no item" index.
    for (int32_t stored : {0, 9, -1}) {
        SCOPED_TRACE(stored);
        Graph g;
        populateVector(g, 31);
        g.VecWidth = stored;
        VectorDialogModel m;
        m.fill(g);
        EXPECT_EQ(m.width.shown.item, -1);
        m.apply(g);
        EXPECT_EQ(g.VecWidth, stored);
        // A real choice replaces the kept value: item 7 writes width 8, from the same model that
        // has just preserved the odd one.
        m.width.choose(7);
        m.apply(g);
        EXPECT_EQ(g.VecWidth, 8);
    }
    // Operations run from 1 to 5, so 0 and 6 are the nearest values without an item and 42 is far
    // outside.
    for (int32_t stored : {0, 6, 42}) {
        SCOPED_TRACE(stored);
        Graph g;
        populateVector(g, 32);
        g.VecOperation = stored;
        VectorOperationDialogModel m;
        m.fill(g);
        EXPECT_EQ(m.operation.shown.item, -1);
        EXPECT_TRUE(m.vector2Shown());  // with no operation, "向量2" shows
        EXPECT_FALSE(m.constantShown());
        m.apply(g);
        EXPECT_EQ(g.VecOperation, stored);
        // After the pick the kept value no longer counts, and item 3 is written as operation 4.
        m.chooseOperation(3);
        m.apply(g);
        EXPECT_EQ(g.VecOperation, 4);
    }
}

// Exactly one of vector 2 and the constant is shown at a time; the constant appears for item 2
// alone, and no item counts as vector 2.
TEST(VectorModel, OperationVisibilityRule) {
    VectorOperationDialogModel m;
    EXPECT_EQ(m.caption, "向量运算");
    EXPECT_EQ(m.operation.shown.text, "Add");
    EXPECT_TRUE(m.vector2Shown());
    // Item: vector 2 shown?
    const std::pair<int, bool> rows[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}, {-1, true}};
    // One model goes through all the rows, so the change back from the constant to vector 2 (item
    // 2 to item 3) is covered too.
    for (const auto& [item, vector2] : rows) {
        m.chooseOperation(item);
        EXPECT_EQ(m.vector2Shown(), vector2) << item;
        EXPECT_EQ(m.constantShown(), !vector2) << item;
    }
    Graph g;
    g.VecOperation = 3;
    VectorOperationDialogModel filled;
    // Visibility must follow from fill alone, without a call to chooseOperation: stored operation
    // 3 is item 2, the constant.
    filled.fill(g);
    EXPECT_TRUE(filled.constantShown());
    g.VecOperation = 1;
    // Filling the same model again must replace the earlier operation and its visibility.
    filled.fill(g);
    EXPECT_TRUE(filled.vector2Shown());
}

TEST(VectorModel, OperationOkWritesEveryBoxHiddenOnesToo) {
    VectorOperationDialogModel m;
    m.vector2[0].text = "7";
    m.vector2[1].text = "8";
    m.vector2[2].text = "9";
    // The constant is a list index, not the stored number: it is passed as an item, and apply
    // writes operation 3 for it.
    m.chooseOperation(VectorOperationDialogModel::kMultiplyByConstant);
    // A number directly before pi multiplies it, giving about 6.2831855, hence the comparison with
    // a tolerance.
    m.constant.text = "2pi";
    m.vector1[0].text = "1";
    Graph g;
    m.apply(g);
    EXPECT_EQ(g.GraphType, 32);
    EXPECT_EQ(g.VecOperation, 3);
    EXPECT_NEAR(g.VecConstant, 6.2831855f, 1e-5);
    EXPECT_EQ(g.VecDZ, 1.0f);
    EXPECT_EQ(g.VecDZ2, 7.0f);  // hidden, written all the same
    EXPECT_EQ(g.VecDX2, 8.0f);
    EXPECT_EQ(g.VecDY2, 9.0f);
    EXPECT_EQ(g.NameS, "");

    // Item 4 brings vector 2 back and hides the constant, the reverse of the first half, before a
    // second apply to the same graph.
    m.chooseOperation(4);
    m.constant.text = "5";
    m.apply(g);
    EXPECT_EQ(g.VecOperation, 5);
    EXPECT_EQ(g.VecConstant, 5.0f);  // the hidden constant too
}

TEST(VectorModel, FillThenApplyWithoutChangesLeavesEveryPropertyEqual) {
    struct Row {
        int32_t graphType, width, operation;
    };
    // The type 31 rows vary the width and the type 32 rows the operation. Widths 0 and 12 and
    // operations 0 and 8 have no item and must survive as well.
    for (const Row& row : {Row{31, 5, 3}, Row{31, 1, 1}, Row{31, 0, 1}, Row{31, 12, 1}, Row{32, 5, 3},
                           Row{32, 5, 1}, Row{32, 5, 5}, Row{32, 5, 0}, Row{32, 5, 8}}) {
        SCOPED_TRACE(testing::Message() << row.graphType << "/" << row.width << "/" << row.operation);
        // Both graphs start out identical; only edited passes through a dialog model, and original
        // stays as the reference.
        Graph original, edited;
        populateVector(original, row.graphType);
        populateVector(edited, row.graphType);
        original.VecWidth = edited.VecWidth = row.width;
        original.VecOperation = edited.VecOperation = row.operation;
        // The model has to match the graph type, because apply writes its own type, 31 or 32, into
        // the graph.
        if (row.graphType == 31) {
            VectorDialogModel m;
            m.fill(edited);
            m.apply(edited);
        } else {
            VectorOperationDialogModel m;
            m.fill(edited);
            m.apply(edited);
        }
        // Compares the whole graph, so it also catches a dialog that disturbs properties belonging
        // to the other one.
        testing_support::expectSameGraph(edited, original);
    }
}

}  // namespace

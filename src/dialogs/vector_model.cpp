/*
 * Carries the vector settings from a graph object into the dialog models and back, and checks the
 * typed texts in between. Both models pass their coordinates through one pair of helpers, which
 * keeps the change of axis order in a single place. The apply methods test nothing themselves, so
 * checkForOk has to come first.
 */
#include "dialogs/vector_model.h"

#include "model/graph.h"

namespace dialogs {

namespace {

// Boxes in the order "x", "y", "z" from scene-ordered properties (x, y, z of the scene).
void fillBoxes(CoordinateBoxes& boxes, float sceneX, float sceneY, float sceneZ) {
    // For example, the scene values (1, 2, 3) appear as x = 3, y = 1, z = 2.
    boxes[0].fill(sceneZ);
    boxes[1].fill(sceneX);
    boxes[2].fill(sceneY);
}

// The exact inverse of fillBoxes: boxes 3, 1, 2 go back as the scene values (1, 2, 3). A change to
// one mapping needs the same change in the other.
void writeBoxes(const CoordinateBoxes& boxes, float& sceneX, float& sceneY, float& sceneZ) {
    sceneZ = boxes[0].value();
    sceneX = boxes[1].value();
    sceneY = boxes[2].value();
}

}  // namespace

void VectorDialogModel::fill(const Graph& g) {
    fillBoxes(begin, g.VecBeginX, g.VecBeginY, g.VecBeginZ);
    fillBoxes(end, g.VecEndX, g.VecEndY, g.VecEndZ);
    showBegin = g.ShowVecBegin;
    showEnd = g.ShowVecEnd;
    color = g.VecColor;
    width.fill(g.VecWidth);
    showProjections = g.ShowVecPrj;
    showComponents = g.ShowVecB;
}

OkCheck VectorDialogModel::checkForOk() const {
    // Entry i names the control that shows box i, so these strings have to equal the names given
    // to the boxes in VectorDialog.
    static const char* const beginBoxes[3] = {"Text1", "Text2", "Text3"};
    static const char* const endBoxes[3] = {"Text4", "Text5", "Text6"};
    OkCheck check;
    for (std::size_t i = 0; i < 3; ++i) check.numberOrEmpty(begin[i], beginBoxes[i]);
    for (std::size_t i = 0; i < 3; ++i) check.numberOrEmpty(end[i], endBoxes[i]);
    return check;
}

void VectorDialogModel::apply(Graph& g) const {
    g.GraphType = 31;
    writeBoxes(begin, g.VecBeginX, g.VecBeginY, g.VecBeginZ);
    writeBoxes(end, g.VecEndX, g.VecEndY, g.VecEndZ);
    g.ShowVecBegin = showBegin;
    g.ShowVecEnd = showEnd;
    g.VecColor = color;
    // When the list yields no value, the graph keeps the width it had.
    if (const auto value = width.value()) g.VecWidth = *value;
    g.ShowVecPrj = showProjections;
    g.ShowVecB = showComponents;
}

const std::vector<std::string>& vectorOperationItems() {
    // The order is part of the stored format: "Multiply A Constant" at position 2 is VecOperation
    // 3 and has to stay where kMultiplyByConstant points.
    static const std::vector<std::string> items = {"Add", "Subtract", "Multiply A Constant", "Scalar Product",
                                                   "Vector Product"};
    return items;
}

void VectorOperationDialogModel::fill(const Graph& g) {
    operation.fill(g.VecOperation);
    constant.fill(g.VecConstant);
    fillBoxes(vector1, g.VecDX, g.VecDY, g.VecDZ);
    fillBoxes(vector2, g.VecDX2, g.VecDY2, g.VecDZ2);
}

OkCheck VectorOperationDialogModel::checkForOk() const {
    static const char* const boxes1[3] = {"Text2", "Text3", "Text4"};
    static const char* const boxes2[3] = {"Text5", "Text6", "Text7"};
    OkCheck check;
    for (std::size_t i = 0; i < 3; ++i) check.numberOrEmpty(vector1[i], boxes1[i]);
    // Hidden boxes are skipped, so a text the user cannot see does not block OK. "Add" checks six
    // boxes, "Multiply A Constant" four.
    if (vector2Shown())
        for (std::size_t i = 0; i < 3; ++i) check.numberOrEmpty(vector2[i], boxes2[i]);
    if (constantShown()) check.numberOrEmpty(constant, "Text1");
    return check;
}

void VectorOperationDialogModel::apply(Graph& g) const {
    g.GraphType = 32;
    if (const auto value = operation.value()) g.VecOperation = *value;
    g.VecConstant = constant.value();
    writeBoxes(vector1, g.VecDX, g.VecDY, g.VecDZ);
    writeBoxes(vector2, g.VecDX2, g.VecDY2, g.VecDZ2);
}

}  // namespace dialogs

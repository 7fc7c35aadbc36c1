/*
 * Holds the rules of the point dialogs apart from any widget: which coordinate kinds and labels to
 * offer, which input to accept and how the rows map to a Graph. Either prepare or fill comes first
 * and stores the document kind, on which checkForOk and apply then depend. List positions count
 * from 0, while CoordType starts at 1 for plane kinds and at 3 for space kinds, so fill subtracts
 * that start and apply adds it back.
 */
#include "dialogs/point_model.h"

#include "model/graph.h"

namespace dialogs {

PointDialogModel::PointDialogModel(bool animated) : animated_(animated) {
    caption = animated ? "点动画" : "点属性";
    name = animated ? "Untitled" : "";
    coordLabels = animated ? std::array<std::string, 3>{"X(t)", "Y(t)", "Z(t)"}
                           : std::array<std::string, 3>{"X", "Y", "Z"};
    // Load puts the 2D kinds into the list and chooses none of them.
    coordItems = coordItemsFor(1);
}

std::vector<std::string> PointDialogModel::coordItemsFor(int32_t documentKind) {
    if (planeKind(documentKind)) return {"直角坐标系", "极坐标系"};
    return {"直角坐标系", "柱面坐标系", "球面坐标系"};
}

// Resetting the choice to -1 keeps a position in the old list from being taken for one in the new
// list; prepare and fill both follow with chooseCoordKind.
void PointDialogModel::setCoordItems(int32_t documentKind) {
    documentKind_ = documentKind;
    coordItems = coordItemsFor(documentKind);
    coordKind = -1;
}

// documentKind_ selects the table and coordKind its row: position 1 in a space document gives a,
// r, z, or a(t), r(t), z(t) when animated. The plane table has no third letter, so the depth row
// keeps the label it had.
void PointDialogModel::relabel() {
    static const std::array<std::array<const char*, 3>, 2> plane = {
        {{"x", "y", nullptr}, {"a", "r", nullptr}}};
    static const std::array<std::array<const char*, 3>, 3> space = {
        {{"x", "y", "z"}, {"a", "r", "z"}, {"a", "b", "r"}}};
    const std::array<const char*, 3>* letters = nullptr;
    if (planeKind(documentKind_)) {
        if (coordKind >= 0 && coordKind < 2) letters = &plane[static_cast<std::size_t>(coordKind)];
    } else if (coordKind >= 0 && coordKind < 3) {
        letters = &space[static_cast<std::size_t>(coordKind)];
    }
    if (!letters) return;
    for (std::size_t row = 0; row < 3; ++row) {
        const char* letter = (*letters)[row];
        if (letter) coordLabels[row] = std::string(letter) + (animated_ ? "(t)" : "");
    }
}

void PointDialogModel::chooseCoordKind(int position) {
    // A position outside the list becomes -1, which apply takes as a sign to leave CoordType
    // alone.
    coordKind = position >= 0 && position < static_cast<int>(coordItems.size()) ? position : -1;
    relabel();
}

void PointDialogModel::prepare(int32_t documentKind, int32_t frameCount) {
    editing_ = false;
    if (documentKind == 1) {
        thirdRowVisible = false;
        hollowFrameVisible = true;
    } else {
        // Kind 2 is a plane kind too, but a new point there still gets the third row, as its
        // depth.
        thirdRowVisible = true;
        hollowFrameVisible = false;
        color = 255;
    }
    // This runs before chooseCoordKind, which checks the position against the new list and labels
    // by the stored document kind.
    setCoordItems(documentKind);
    chooseCoordKind(0);
    if (animated_) {
        tSteps = std::to_string(frameCount);
        tStepsEnabled = false;
    }
}

void PointDialogModel::fill(const Graph& g, int32_t documentKind, int32_t frameCount) {
    editing_ = true;
    const bool plane = planeKind(documentKind);
    setCoordItems(documentKind);
    // In space, CoordType 4 becomes position 1. A CoordType of the other group, such as 1 in a
    // space document, gives -2 and ends as no choice.
    chooseCoordKind(g.CoordType - (plane ? 1 : 3));

    name = g.NameS;
    if (plane) {
        coordinates = {g.ExpressY, g.ExpressZ, ""};
    } else {
        coordinates = {g.ExpressX, g.ExpressY, g.ExpressZ};
    }
    if (animated_) {
        tMin.fill(g.MinT);
        tMax.fill(g.MaxT);
    }
    color = g.PointColor;
    // The first whole size equal to the stored one chooses its item; another size keeps Load's.
    for (int item = 0; item < static_cast<int>(markerSizeItems().size()); ++item)
        if (g.PointSize == static_cast<float>(item + 1)) {
            // Items count from 0 and sizes from 1, so a stored 2 matches item 1, while 2.5 matches
            // none.
            size.choose(item);
            break;
        }
    // Recorded after the choice above, so that sizeShownAtFill_ is the state the user first sees.
    // A stored 2.5 then survives OK if the list is left as it was.
    sizeFilled_ = true;
    sizeAtFill_ = g.PointSize;
    sizeShownAtFill_ = size.shown;

    // Editing hides the depth row for both plane kinds, unlike prepare; apply then keeps a stored
    // ExpressX that is not empty.
    thirdRowVisible = !plane;
    hollowFrameVisible = documentKind == 1 || (documentKind == 2 && animated_);
    if (hollowFrameVisible) hollow = g.PointHollow;
    if (animated_) {
        tSteps = std::to_string(frameCount);
        tStepsEnabled = false;
    }
}

OkCheck PointDialogModel::checkForOk() const {
    static const char* const boxes[3] = {"Text2", "Text3", "Text4"};
    const bool plane = planeKind(documentKind_);
    OkCheck check;
    for (int row = 0; row < 3; ++row) {
        // A hidden row is not checked, since the user could not reach it to correct it.
        if (row == 2 && !thirdRowVisible) break;
        const std::string& text = coordinates[static_cast<std::size_t>(row)];
        // The depth row of a plane point may stay empty: the point then lies at depth 0.
        if (row == 2 && plane && text.find_first_not_of(" \t") == std::string::npos) break;
        check.formula(text, boxes[row], coordLabels[static_cast<std::size_t>(row)]);
    }
    if (animated_) {
        check.number(tMin, "Text5");
        check.number(tMax, "Text6");
    }
    return check;
}

void PointDialogModel::apply(Graph& g) const {
    const bool plane = planeKind(documentKind_);
    g.NameS = name;
    // Position 1 becomes CoordType 2 in the plane and 4 in space.
    if (coordKind >= 0) g.CoordType = coordKind + (plane ? 1 : 3);
    if (plane) {
        g.ExpressY = coordinates[0];
        g.ExpressZ = coordinates[1];
        // The sampler takes the depth of a plane point from ExpressX: a shown third row gives it,
        // else a new point lies at depth 0 and an edited one keeps its own.
        if (thirdRowVisible) {
            // Spaces and tabs alone count as empty, by the same test as in checkForOk, so a blank
            // row that passed there is written as 0.
            const bool empty = coordinates[2].find_first_not_of(" \t") == std::string::npos;
            g.ExpressX = empty ? "0" : coordinates[2];
        } else if (!editing_ || g.ExpressX.empty()) {
            g.ExpressX = "0";
        }
    } else {
        g.ExpressX = coordinates[0];
        g.ExpressY = coordinates[1];
        g.ExpressZ = coordinates[2];
    }
    if (animated_) {
        g.MinT = tMin.value();
        g.MaxT = tMax.value();
    }
    g.PointColor = color;
    // An unchanged list writes back the exact recorded size. If a changed list yields no value,
    // PointSize stays as it is.
    if (sizeFilled_ && size.shown == sizeShownAtFill_) {
        g.PointSize = sizeAtFill_;
    } else if (const auto value = size.value()) {
        g.PointSize = static_cast<float>(*value);
    }
    // While the frame is hidden, the graph keeps its own PointHollow.
    if (hollowFrameVisible) g.PointHollow = hollow;
    g.GraphType = graphType();
    // The flag is only switched on here; a fixed point leaves it as it finds it.
    if (animated_) g.Animation = true;
}

}  // namespace dialogs

#pragma once
// The state of the point dialogs as plain data: PointDialog ("点属性", a fixed point, GraphType 7) and
// PointAnimationDialog ("点动画", a point moving with t, GraphType 8). Both adapt to the document kind: the
// coordinate kinds offered, the labels of the coordinate rows, whether the third row and the
// frame "空心/实心" are shown, and which property each coordinate row stands for. The Qt dialogs
// only show this state; no Qt here.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/dialog_fields.h"

class Graph;

namespace dialogs {

class PointDialogModel {
public:
    /// A freshly loaded dialog: PointDialog when `animated` is false, else PointAnimationDialog.
    explicit PointDialogModel(bool animated);

    bool animated() const { return animated_; }
    /// GraphType the dialog writes: 7 or 8.
    int32_t graphType() const { return animated_ ? 8 : 7; }

    /// Prepares a fresh dialog for a new point in a document of `documentKind`: rows, frame and
    /// swatch by the kind, the kind's coordinate list with its first item chosen; PointAnimationDialog shows
    /// `frameCount` (the shared AnimationFrameCount) in its disabled t-step box.
    void prepare(int32_t documentKind, int32_t frameCount);

    /// Prepares a fresh dialog for editing `graph` in a document of `documentKind` and fills it.
    void fill(const Graph& graph, int32_t documentKind, int32_t frameCount);

    /// The checks of OK: every coordinate row shown (an empty depth row of a plane point stands for
    /// 0) and, for PointAnimationDialog, the t range.
    OkCheck checkForOk() const;

    /// Writes the dialog into `graph`: everything into a new point (after prepare); after fill only
    /// what the dialog filled or the user changed.
    void apply(Graph& graph) const;

    /// A coordinate kind chosen (by the user or in code): relabels the coordinate rows by the
    /// document kind. A position outside the list changes no label.
    void chooseCoordKind(int position);

    /// The coordinate kinds of a document kind: 2D kinds in 2D and 2.5D documents, else 3D kinds.
    static std::vector<std::string> coordItemsFor(int32_t documentKind);
    /// Whether a document kind shows points in the plane (kinds 1 and 2): the rows then stand for
    /// ExpressY and ExpressZ and the list for CoordType 1, 2.
    static bool planeKind(int32_t documentKind) { return documentKind == 1 || documentKind == 2; }

    // ---- Frame ----
    std::string caption;

    // ---- Page "点" ----
    std::string name;                        // Text1
    std::vector<std::string> coordItems;     // Combo1
    int coordKind = -1;                      // -1 none chosen
    std::array<std::string, 3> coordLabels;  // Label3, Label4, Label5
    std::array<std::string, 3> coordinates;  // Text2, Text3, Text4
    bool thirdRowVisible = true;             // Label5, Text4
    FloatField tMin{""}, tMax{""};           // PointAnimationDialog: Text5, Text6
    std::string tSteps;                      // PointAnimationDialog: Text7, shown only
    bool tStepsEnabled = true;

    // ---- Page "属性" ----
    int32_t color = 0;  // Picture1; the design's system colour shows black
    ValueList size{markerSizeItems(), ListReading::WholeNumbers, 1};  // Combo2
    bool hollowFrameVisible = true;                                   // frame "空心/实心"
    bool hollow = false;                                              // Option2 chosen

private:
    void relabel();
    void setCoordItems(int32_t documentKind);

    bool animated_;
    int32_t documentKind_ = 1;
    bool editing_ = false;
    // The size list remembers the exact size it was filled with.
    bool sizeFilled_ = false;
    float sizeAtFill_ = 0.0f;
    ListState sizeShownAtFill_;
};

}  // namespace dialogs

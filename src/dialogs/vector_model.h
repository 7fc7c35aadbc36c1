#pragma once
// The state of the vector dialogs as plain data: VectorDialog (a vector, GraphType 31) and
// VectorOperationDialog (a vector operation, GraphType 32), with the Load defaults, VectorOperationDialog's
// visibility rule and the exchange with a graph object (fill for the edit command, apply on OK). The Qt
// dialogs only show it. No Qt here.
//
// Both dialogs show mathematical coordinates while a 3D graph stores them in scene order (its x, y
// and z hold the mathematical y, z and x): the box "x" belongs to the property ending in Z, "y" to
// the one ending in X and "z" to the one ending in Y.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/dialog_fields.h"

class Graph;

namespace dialogs {

/// Three boxes labelled "x", "y", "z" (or "dx", "dy", "dz"), in that order.
using CoordinateBoxes = std::array<FloatField, 3>;

/// VectorDialog "向量": start and end point, end markers, arrow colour and width, projections and
/// component vectors.
class VectorDialogModel {
public:
    /// A freshly loaded dialog: six empty boxes, markers off, a red arrow, width "1".
    VectorDialogModel() = default;

    /// Fill by the edit command: every control from `graph`.
    void fill(const Graph& graph);
    /// The checks of OK: every box holds a number within the float range or stays empty (0).
    OkCheck checkForOk() const;
    /// Writes the dialog into `graph` with GraphType 31. NameS is not written (the dialog has no
    /// name box). A width without an item is kept while the user leaves the list alone.
    void apply(Graph& graph) const;

    // ---- Frame ----
    std::string caption = "向量";

    // ---- "定义" ----
    CoordinateBoxes begin;  ///< "起点": Text1 "x", Text2 "y", Text3 "z"
    CoordinateBoxes end;    ///< "终点": Text4 "x", Text5 "y", Text6 "z"

    // ---- "属性" ----
    bool showBegin = false;  // Check1 "显示起点"
    bool showEnd = false;    // Check2 "显示终点"
    int32_t color = 255;     // Picture3 "颜色", red
    /// Combo3 "线宽": Load puts "1" into its box with no item chosen, which stands for width 1.
    ValueList width{lineWidthItems(), ListReading::WholeNumbers, std::string("1")};

    // ---- "投影", "子向量" ----
    bool showProjections = false;  // Check4 "显示投影"
    bool showComponents = false;   // Check3 "显示子向量"
};

/// The operations of VectorOperationDialog's list, in order: item p stands for VecOperation p + 1.
const std::vector<std::string>& vectorOperationItems();

/// VectorOperationDialog "向量运算": an operation, vector 1 and either vector 2 or a constant.
class VectorOperationDialogModel {
public:
    /// The item "Multiply A Constant", the one operation that takes a constant.
    static constexpr int kMultiplyByConstant = 2;

    /// A freshly loaded dialog: "Add" chosen, every box empty, vector 2 shown.
    VectorOperationDialogModel() = default;

    /// Chooses an operation item (-1 or out of range: none); the visibility rule follows from it.
    void chooseOperation(int item) { operation.choose(item); }
    /// The visibility rule: the constant row is shown exactly while "Multiply A Constant" is chosen;
    /// otherwise, also with no operation chosen, vector 2 is shown. Hidden boxes keep their texts.
    bool constantShown() const { return operation.shown.item == kMultiplyByConstant; }
    bool vector2Shown() const { return !constantShown(); }

    /// Fill by the edit command: the operation first, then every box, shown or hidden.
    void fill(const Graph& graph);
    /// The checks of OK: every box shown holds a number within the float range or stays empty (0).
    OkCheck checkForOk() const;
    /// Writes the dialog into `graph` with GraphType 32: the operation (kept while a stored value
    /// without an item is left alone) and every box, the hidden ones too. NameS is not written.
    void apply(Graph& graph) const;

    // ---- Frame ----
    std::string caption = "向量运算";

    ValueList operation{vectorOperationItems(), ListReading::ItemsOnly, 0};  // Combo1 "运算"
    CoordinateBoxes vector1;  ///< "向量1": Text2 "dx", Text3 "dy", Text4 "dz"
    CoordinateBoxes vector2;  ///< "向量2": Text5 "dx", Text6 "dy", Text7 "dz"
    FloatField constant;      ///< Text1 "Constant"
};

}  // namespace dialogs

#pragma once
// The state of two dialogs of explicit 2D curves y = f(x) as plain data: IntersectionDialog (the intersection
// of two curves with its points and the region between them, GraphType 20) and StepStemDialog (step and
// stem plots of one curve, GraphType 23). Each holds the Load defaults, the fill by the edit
// command and the apply step on OK; the Qt dialogs only show it. No Qt here.

#include <cstdint>
#include <string>

#include "dialogs/dialog_fields.h"

class Graph;

namespace dialogs {

/// "曲线相交": pages "函数", "曲线", "相交".
class IntersectionDialogModel {
public:
    std::string caption = "曲线相交";

    // ---- "函数" ----
    std::string name = "Untitled";     // Text1
    std::string curve1, curve2;        // Text2 "y1(x)", Text3 "y2(x)"
    FloatField xMin{"-3"}, xMax{"3"};  // Text4, Text5
    std::string xSteps = "200";        // Text6
    FloatField yMin{"-3"}, yMax{"3"};  // Text7, Text8

    // ---- "曲线" ----
    int32_t color1 = 255;                                                             // Picture1
    ValueList width1{lineWidthItems(), ListReading::WholeNumbers, std::string("2")};  // Combo1
    int32_t color2 = 16711680;                                                        // Picture2
    ValueList width2{lineWidthItems(), ListReading::WholeNumbers, std::string("2")};  // Combo2

    // ---- "相交" ----
    bool showPoints = true;                                                              // Check1
    int32_t pointColor = 4210752;                                                        // Picture3
    ValueList pointSize{lineWidthItems(), ListReading::WholeNumbers, std::string("2")};  // Combo3
    ValueList pointMarker{markerItems(), ListReading::ItemsOnly, 1};                     // Combo4
    bool showArea = true;                                                                // Check2
    int32_t areaColor = 8454016;                                                         // Picture4

    void fill(const Graph& graph);
    /// The checks of OK: both curves and every number box.
    OkCheck checkForOk() const;
    /// Writes the dialog into `graph`. A new graph is an explicit Cartesian curve (GraphType 20,
    /// FunForm 2, CoordType 1) with its curves shown and clipped: the y boxes bound it only while
    /// Clip is on, and the rest of the clip box encloses the x range and the view volume. An edited
    /// graph keeps Clip and Show2DCurve; its clip box follows the x range while it is the box
    /// derived from the range.
    void apply(Graph& graph) const;

private:
    bool editing_ = false;
};

/// "特殊函数图形属性" (the creation commands set "阶梯图属性" or "火柴杆图属性"): pages "函数",
/// "阶梯图", "火柴杆图".
class StepStemDialogModel {
public:
    std::string caption = "特殊函数图形属性";

    // ---- "函数" ----
    std::string name = "Untitled";         // Text1
    std::string curve;                     // Text2 "y(x)"
    FloatField xMin{"-2pi"}, xMax{"2pi"};  // Text4, Text5
    std::string xSteps = "20";             // Text6

    // ---- "阶梯图" ----
    bool showStep = false;        // Check2
    int32_t stepColor = 8388608;  // Picture1: the desktop's caption colour shows navy
    ValueList stepWidth{lineWidthItems(), ListReading::WholeNumbers, std::string("2")};  // Combo2

    // ---- "火柴杆图" ----
    bool showStem = false;                                                               // Check1
    int32_t headColor = 192;                                                             // Picture2
    ValueList headSize{markerSizeItems(), ListReading::WholeNumbers, 1};                 // Combo1
    ValueList headMarker{markerItems(), ListReading::ItemsOnly, 0};                      // Combo3
    int32_t bodyColor = 12582912;                                                        // Picture3
    ValueList bodyWidth{lineWidthItems(), ListReading::WholeNumbers, std::string("2")};  // Combo4

    void fill(const Graph& graph);
    /// The checks of OK: the curve and every number box.
    OkCheck checkForOk() const;
    /// Writes the dialog into `graph`; a new graph also gets GraphType 23, FunForm 2, CoordType 1.
    void apply(Graph& graph) const;

private:
    bool editing_ = false;
};

}  // namespace dialogs

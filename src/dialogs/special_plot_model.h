#pragma once
// The state of the special-plot dialogs as plain data: ContourPlotDialog (contour plot, GraphType 14),
// VectorFieldDialog (vector field plot, 15) and ColorMapDialog (colour map plot, 13). The three share the
// page "函数" (name, X(u,v), Y(u,v), Z(u,v) and the u and v rows); the second page holds the plot's own
// settings. This model holds the design values and Load defaults and the exchange with a graph object (fill
// for the edit command, apply on OK). The Qt dialogs only show it. No Qt here.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/dialog_fields.h"

class Graph;

namespace dialogs {

/// The three special plots, each with its dialog.
enum class SpecialPlotKind {
    Contour,      ///< ContourPlotDialog "函数的等值线图", GraphType 14
    VectorField,  ///< VectorFieldDialog "函数的矢量图", GraphType 15
    ColorMap,     ///< ColorMapDialog "函数的色谱图", GraphType 13
};

/// The contour line widths "1" .. "4" of ContourPlotDialog; item p stands for width p + 1.
const std::vector<std::string>& contourWidthItems();

class SpecialPlotDialogModel {
public:
    /// A freshly loaded dialog of `kind`: its design values (and ContourPlotDialog's Load).
    explicit SpecialPlotDialogModel(SpecialPlotKind kind);

    SpecialPlotKind kind() const { return kind_; }
    /// The GraphType the dialog writes: 14, 15 or 13.
    int32_t graphType() const;

    /// Fill by the edit command: every control of both pages from `graph`.
    void fill(const Graph& graph);

    /// The checks of OK: the three formulas, every number box and, for the contour and colour map,
    /// u and v ranges that are not empty.
    OkCheck checkForOk() const;

    /// Writes the dialog into `graph`: GraphType, FunForm 3 and CoordType 3 (a parametric surface
    /// of u and v in 3D Cartesian form), the page "函数" and the plot's own page. A value that no
    /// control stands for (a line width without an item, a fill style the options do not show) is
    /// kept while the user leaves its control alone.
    void apply(Graph& graph) const;

    // ---- Frame ----
    std::string caption;

    // ---- Page "函数" ----
    std::string name;                                         // Text1
    std::string expressionX;                                  // Text2 "X(u,v)"
    std::string expressionY;                                  // Text3 "Y(u,v)"
    std::string expressionZ;                                  // Text4 "Z(u,v)"
    FloatField minU{"-2pi"}, maxU{"2pi"};                     // Text5, Text6
    std::string stepsU;                                       // Text7
    FloatField minV{"-2pi"}, maxV{"2pi"};                     // Text8, Text9
    std::string stepsV;                                       // Text10
    std::string stepsTip = "Recommended Value: 30 - 60";      ///< tooltip of Label8, Label11, Text10
    std::string stepsUBoxTip = "Recommended Value: 30 - 60";  ///< tooltip of Text7

    // ---- ContourPlotDialog "等值线" ----
    std::string levels = "10";        // Text11 "等值线条数"
    bool singleColor = false;         // Option1 "单色" chosen; else Option2 "渐变色"
    int32_t singleSwatch = 0;         // Picture1, black: SecondColor under "单色"
    int32_t firstSwatch = 255;        // Picture2 "颜色1", red: FirstColor (ColorMapDialog too)
    int32_t secondSwatch = 16711680;  // Picture3 "颜色2", blue: SecondColor (ColorMapDialog too)
    ValueList lineWidth{contourWidthItems(), ListReading::WholeNumbers, 0};  // Combo2 "线宽"

    // ---- VectorFieldDialog "矢量" ----
    int32_t arrowSwatch = 0;  // Picture1 "颜色", black: SecondColor

private:
    SpecialPlotKind kind_;
    // The fill style the edit command found, and the colour choice it showed for it: while the
    // user keeps that choice, OK writes the stored fill style back.
    bool fillStyleFilled_ = false;
    int32_t filledFillStyle_ = 0;
    bool singleColorAtFill_ = false;
};

}  // namespace dialogs

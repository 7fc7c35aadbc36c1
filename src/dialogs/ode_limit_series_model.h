#pragma once
// The state of three dialogs of 2D documents as plain data: OdeDialog (an ordinary differential
// equation dy/dx = f(x, y) with its slope field and the curves through its initial points,
// GraphType 36), LimitDialog (the limit of f(x) as x tends to x0, GraphType 37) and SeriesDialog (a series
// a0 + sum of a general term over n = N1..N2, GraphType 38). Each holds the Load defaults, the fill
// by the edit command and the apply step on OK; the Qt dialogs only show it. No Qt here.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog_fields.h"

class Graph;

namespace dialogs {

/// "常微分方程的图形".
class OdeDialogModel {
public:
    /// The most initial points a graph holds.
    static constexpr int kMaxInitialPoints = 101;

    /// One row of the initial-point list: "x0 y0". A row the fill made remembers the exact values
    /// it shows, so that an OK without changes writes them back bit for bit.
    struct InitialPoint {
        std::string text;
        std::optional<std::pair<float, float>> filled;
        bool operator==(const InitialPoint& other) const { return text == other.text; }
    };

    std::string caption = "常微分方程的图形";

    // ---- Page "方程" ----
    std::string name;                         // Text1
    std::string expression;                   // Text2 "dy/dx"
    FloatField xMin{"-3"}, xMax{"3"};         // Text3, Text4
    std::string xSteps = "20";                // Text5
    FloatField yMin{"-3"}, yMax{"3"};         // Text6, Text7
    std::string ySteps = "20";                // Text8
    bool showSlopeField = true;               // Check1 "显示向量梯度场"
    bool showIsoclines = true;                // Check2 "显示等斜线"
    bool initialFrameEnabled = true;          // Frame3 "初值"
    std::string x0Entry, y0Entry;             // Text9, Text10
    std::vector<InitialPoint> initialPoints;  // List1
    int selectedRow = -1;                     // -1 none

    // ---- Page "属性" ----
    int32_t slopeColor = 16711680;                                            // Picture1, blue
    ValueList slopeWidth{lineWidthItems(), ListReading::WholeNumbers, 0};     // Combo1
    int32_t isoclineColor = 255;                                              // Picture2, red
    ValueList isoclineWidth{lineWidthItems(), ListReading::WholeNumbers, 0};  // Combo2

    /// Click of "显示等斜线": the frame "初值" takes input exactly while it is checked.
    void setShowIsoclines(bool shown);

    /// "添加": appends "x0 y0" from the two boxes when both hold a plain decimal number (blanks
    /// around it allowed and trimmed) within the range of a float; the boxes keep their texts. A
    /// box that does not is refused with a box that names it ("请输入x0。", "x0 不是数字。",
    /// "y0 超出范围。", title "错误"), and `refusedBox` gets its object name (Text9, Text10) to
    /// focus. A list that already holds 101 rows refuses with a warning box. Returns whether a row
    /// was added.
    bool addInitialPoint(std::string* refusedBox = nullptr);
    /// "删除": removes the selected row; nothing without a selection.
    void removeSelected();

    /// Fill by the edit command.
    void fill(const Graph& graph);
    /// The checks of OK: the equation, every number box, and x and y ranges that are not empty.
    OkCheck checkForOk() const;
    /// Writes the dialog into `graph`; a new graph also gets GraphType 36.
    void apply(Graph& graph) const;

    /// Splits a row at its first blank, one character at a time from the front: the texts of x0
    /// and y0.
    static std::pair<std::string, std::string> splitRow(std::string row);
    /// Whether a typed text has the form of a plain decimal number: a sign, digits with at most one
    /// point and an optional exponent, with blanks around it (its value may lie beyond the range of
    /// a float).
    static bool isPlainNumber(const std::string& text);

private:
    bool editing_ = false;
};

/// "极限图形属性".
class LimitDialogModel {
public:
    /// The side list: "Both", "-", "+" for LimitDir 1, 2, 3.
    static const std::vector<std::string>& directionItems();

    std::string caption = "极限图形属性";
    std::string name;                                                  // Text3
    std::string expression;                                            // Text1
    FloatField x0{""};                                                 // Text2
    ValueList direction{directionItems(), ListReading::ItemsOnly, 0};  // Combo1
    bool showPoints = true;                                            // Check1 "显示计算点"
    bool showCurve = true;                                             // Check2 "显示曲线"

    void fill(const Graph& graph);
    /// The checks of OK: the function and x0.
    OkCheck checkForOk() const;
    /// Writes the dialog into `graph`. A new graph, and an edited one whose x0 changed, are sampled
    /// over x0 - 2 .. x0 + 2 in 40 intervals, so that x0 is the middle node; a new graph also gets
    /// GraphType 37, FunForm 2 and CoordType 1.
    void apply(Graph& graph) const;

private:
    bool editing_ = false;
    float x0AtFill_ = 0.0f;
};

/// "级数图形属性".
class SeriesDialogModel {
public:
    std::string caption = "级数图形属性";
    std::string name;                                                 // Text5
    std::string firstIndex, lastIndex;                                // Text1 (N1), Text2 (N2)
    std::string term;                                                 // Text3
    FloatField leadingTerm{""};                                       // Text4 (a0)
    FloatField xMin{"-2pi"}, xMax{"2pi"};                             // Text6, Text7
    std::string xSteps = "300";                                       // Text8
    int32_t color = 16711935;                                         // Picture1, magenta
    ValueList width{lineWidthItems(), ListReading::WholeNumbers, 0};  // Combo1

    void fill(const Graph& graph);
    /// The checks of OK: the term, the indices, the number boxes (a0 may stay empty) and an X range
    /// that is not empty.
    OkCheck checkForOk() const;
    /// Writes the dialog into `graph`; a new graph also gets GraphType 38, FunForm 2 and
    /// Show2DCurve true (the curve drawing draws it only then).
    void apply(Graph& graph) const;

private:
    bool editing_ = false;
};

}  // namespace dialogs

#pragma once
// The state of the double-integral dialog DoubleIntegralDialog (GraphType 46) and the triple-integral dialog
// TripleIntegralDialog (GraphType 47) as plain data: the function page with its relabelling, the appearance
// pages of the revolution dialogs, and the exchange with a graph object (fill for the edit command, apply on
// OK).
//
// The region: sampling lays its grid over x (or a) from MinV to MaxV in StepU steps and over y (or
// r, b) from MinU to MaxU in StepV steps and keeps the nodes between the bound curves. The dialogs
// show one numeric pair only (x, or y for a double integral whose bounds are functions of y); OK
// sets the other pair so that the grid covers the region: the least lower and the greatest upper
// value of the bound curves at the nodes of the shown range. No Qt here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_fields.h"
#include "dialogs/revolution_model.h"

class Graph;

namespace dialogs {

/// Whether a box text stands for a number: a plain number or a formula that compiles (with the
/// implied multiplications written in) and uses no variable, such as "2pi". Silent.
bool isNumericBound(const std::string& text);

/// The range the two bound formulas `lower` and `upper` (compiled forms) cover over the `steps` + 1
/// nodes from `from` to `to`, each node bound to the variable `variable` ('X', 'Y', 'A' or 'R').
/// Silent: a formula that does not compile or has no value at a node adds nothing. Empty when a
/// bound has no value at any node. `steps` is held to the grid limits of sampling.
struct BoundRange {
    float lowest = 0.0f, highest = 0.0f;
};
std::optional<BoundRange> boundRangeOver(const std::string& lower, const std::string& upper, float from,
                                         float to, int32_t steps, char variable);

/// The double-integral dialog DoubleIntegralDialog, "二重积分的图形".
class DoubleIntegralModel {
public:
    /// A freshly loaded dialog: the design values, Load and the Cartesian captions.
    DoubleIntegralModel();

    std::string caption = "二重积分的图形";

    // ---- Page "函数" ----
    OptionGroup coordinates{1, 2, 1};  ///< Combo2: CoordType 1 "直角坐标系" (item 0), 2 "极坐标系"
    std::string integrand;             ///< Text1: ExpressZ
    FloatField xLower, xUpper;         ///< Text5, Text6: x bounds (numbers, or formulas in y)
    std::string xSteps = "30";         ///< Text7: StepU
    FloatField yLower, yUpper;         ///< Text2, Text4: y bounds (numbers, or formulas in x)
    std::string ySteps = "30";         ///< Text8: StepV
    bool showVolume = true;            ///< Check2 "显示体积": IntShowBar
    bool showSurface = true;           ///< Check1 "显示曲面": IntShowSur

    // Captions that follow the coordinate system (Combo2_Click).
    std::string Label2 = "f(x,y)", Label17 = "最小 x", Label18 = "最大 x", Label19 = "分段 x",
                Label3 = "最小 y", Label6 = "最大 y", Label8 = "分段 y";

    // ---- Appearance pages ----
    SurfaceStylePages style;

    /// Cartesian captions for "直角坐标系", polar captions (a, r) for any other choice.
    void Combo2_Click();

    /// Fill by the edit command: CoordDir 0 puts MinV, MaxV into the x boxes and the bound formulas
    /// into the y boxes; any other CoordDir the formulas into the x boxes and MinU, MaxU into the y
    /// boxes.
    void fill(const Graph& graph);

    /// The CoordDir the boxes stand for: 0 when only the x pair holds numbers, 1 when only the y
    /// pair does, the graph's CoordDir (0 or 1, else 0) when both do; nothing when neither does.
    std::optional<int32_t> coordDir() const;
    /// The checks of OK after regionAcceptable: the integrand, every bound (a formula that
    /// compiles, a number within the float range) and the step counts.
    OkCheck checkForOk() const;
    /// The check of OK: one pair must hold numbers, else the error box
    /// "积分区域中必须有一个变量的上下限是数值。"; false keeps the dialog open.
    bool regionAcceptable() const;

    /// Writes the dialog into `graph` (after regionAcceptable): FunForm 2, GraphType 46, CoordDir,
    /// the shown pair, the bound texts as shown (IntExpMin1, IntExpMax1) and as sampling compiles
    /// them (IntMin1, IntMax1: with the implied multiplications), the pair not shown over the
    /// region, and the other fields. After a fill, untouched fields write back what they were
    /// filled with, and the pair not shown is derived again only when the region changed.
    void apply(Graph& graph) const;

private:
    struct Filled {
        int32_t coordDir = 0, coordType = 0;
        std::string xLower, xUpper, xSteps, yLower, yUpper, ySteps;
        std::string expMin1, expMax1;  ///< IntExpMin1, IntExpMax1 as filled
    };
    std::optional<Filled> filled_;
};

/// The triple-integral dialog TripleIntegralDialog, "三重积分的值域".
class TripleIntegralModel {
public:
    /// A freshly loaded dialog: the design values, Load and the Cartesian captions.
    TripleIntegralModel();

    std::string caption = "三重积分的值域";

    // ---- Page "函数" ----
    OptionGroup coordinates{3, 5, 3};  ///< Combo2: CoordType 3 Cartesian, 4 cylindrical, 5 spherical
    FloatField xLower, xUpper;         ///< Text5, Text6: MinV, MaxV
    std::string xSteps = "30";         ///< Text7: StepU
    std::string yLower, yUpper;        ///< Text2, Text4: IntExpMin1, IntExpMax1 (formulas in x)
    std::string ySteps = "30";         ///< Text8: StepV
    std::string zLower, zUpper;        ///< Text1, Text9: IntExpMin2, IntExpMax2 (formulas in x, y)
    bool showVolume = true;            ///< Check2 "显示体积": IntShowBar

    // Captions that follow the coordinate system (Combo2_Click).
    std::string Label17 = "最小 x", Label18 = "最大 x", Label19 = "分段 x", Label3 = "最小 y",
                Label6 = "最大 y", Label8 = "分段 y", Label2 = "最小 z", Label9 = "最大 z";

    // ---- Appearance pages ----
    SurfaceStylePages style;

    /// The captions of the chosen system: x, y, z; a, r, z (cylindrical); a, b, r (spherical).
    void Combo2_Click();

    void fill(const Graph& graph);
    /// The checks of OK: the x range, every bound formula and the step counts.
    OkCheck checkForOk() const;
    /// Writes the dialog into `graph`: FunForm 2, GraphType 47, the x range, the bound texts as
    /// shown and as sampling compiles them, MinU and MaxU over the region, and the other fields.
    void apply(Graph& graph) const;

private:
    struct Filled {
        int32_t coordType = 0;
        std::string xLower, xUpper, xSteps, yLower, yUpper;
        std::string expMin1, expMax1, expMin2, expMax2;  ///< the bound texts as filled
    };
    std::optional<Filled> filled_;
};

}  // namespace dialogs

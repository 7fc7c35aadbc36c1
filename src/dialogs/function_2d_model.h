#pragma once
// The state of the 2D function dialog Function2DDialog as plain data, with the dialog's logic: the defaults
// of a fresh dialog, the preparation by each caller, the relabelling when a coordinate kind or a function
// form is chosen, which analysis controls can be used, and the exchange of every field with a graph object
// (fill for the edit command, apply on OK). The Qt dialog only shows this state and forwards the user's
// actions; no Qt here.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog_fields.h"

class Graph;

namespace dialogs {

/// The creation commands that open the dialog for a new graph.
enum class Function2DCaller { Cartesian, Polar, AnimationCartesian, AnimationPolar };

/// Function forms by their position in the form list.
enum Function2DForm : int { kExplicitForm = 0, kParametricForm = 1, kImplicitForm = 2, kInequalityForm = 3 };

/// A curve overlay: switch, colour swatch and line-width list.
struct CurveOverlay {
    bool show = false;
    int32_t color = 0;
    int widthItem = 0;  ///< item p stands for width p + 1; -1 no item
    bool operator==(const CurveOverlay&) const = default;
};

/// Marked points: switch, colour swatch, marker list and size list.
struct MarkerOverlay {
    bool show = false;
    int32_t color = 0;
    int markerItem = 0;  ///< item p stands for marker p + 1; -1 no item
    int sizeItem = 1;    ///< item p stands for size p + 1; -1 no item
    bool operator==(const MarkerOverlay&) const = default;
};

/// The ten analysis pages.
struct AnalysisPages {
    CurveOverlay inverse{false, 255, 0};          // "反函数"
    CurveOverlay derivative{false, 16711935, 0};  // "导函数"
    bool showIntegral = false;                    // "积分"
    int32_t integralColor = 33023;
    FloatField integralFrom{""}, integralTo{""};
    MarkerOverlay maxima{false, 16711680, 0, 1};  // "极值"
    MarkerOverlay minima{false, 255, 0, 1};
    MarkerOverlay inflections{false, 32768, 0, 1};
    CurveOverlay parity{false, 12632064, 0};    // "奇偶性"
    MarkerOverlay roots{false, 4194368, 0, 1};  // "求根"
    CurveOverlay curvature{false, 32768, 0};    // "曲率"
    PositionList curvaturePositions;
    bool showArcLength = false;  // "曲线的弧长"
    FloatField arcFrom{""}, arcTo{""};
    CurveOverlay tangents{false, 128, 0};  // "切线"
    PositionList tangentPositions;
    CurveOverlay normals{false, 16448, 0};  // "法线"
    PositionList normalPositions;
    bool operator==(const AnalysisPages&) const = default;
};

class Function2DDialogModel {
public:
    /// A freshly loaded dialog: the design values and the Load defaults (animation mode, every
    /// analysis control disabled).
    Function2DDialogModel();

    /// Prepares a fresh dialog for a new graph of a creation command. `frameCount` is the shared
    /// AnimationFrameCount the animation commands show.
    void prepare(Function2DCaller caller, int32_t frameCount);

    /// Prepares a fresh dialog for editing `graph` (GraphType 0 or 9) and fills its fields from it.
    /// The analysis pages are filled for a still explicit graph only.
    void fill(const Graph& graph, int32_t frameCount);

    /// The checks of OK: every formula the graph samples and every number box in use (the analysis
    /// boxes only while their page is on). A refusal keeps the dialog open at the refused box.
    OkCheck checkForOk() const;

    /// Writes the fields into `graph`: everything into a new graph (after prepare), or, after fill,
    /// only what the dialog filled or the user changed; every other property keeps its value.
    void apply(Graph& graph) const;

    // ---- Reactions of the lists ----
    /// A coordinate kind chosen (0 Cartesian, 1 polar): the form list is rebuilt for the kind and the
    /// mode, the chosen form is kept, and the dialog is relabelled.
    void chooseCoordKind(int position);
    /// A function form chosen (Function2DForm): relabels the function page and applies the enabling
    /// rule of the analysis pages.
    void chooseForm(int position);
    /// Shows or hides the t row: the dialog is in animation mode exactly while it is shown.
    void setAnimationMode(bool shown) { tRowVisible = shown; }
    bool animationMode() const { return tRowVisible; }
    /// Enables or disables the whole analysis control set.
    void enableAnalysisControls(bool enabled);

    // ---- Frame ----
    std::string caption = "二维函数图形属性";

    // ---- Page "函数" ----
    std::string name = "Untitled";                                  // Text1
    std::vector<std::string> coordItems{"直角坐标系", "极坐标系"};  // Combo1
    int coordKind = 0;                                              // -1 none chosen
    std::vector<std::string> formItems;                             // Combo3
    int form = 0;                                                   // -1 none chosen
    std::string expression1, expression2;                           // Text2, Text3
    FloatField range1Min{"-3"}, range1Max{"3"};                     // Text4, Text5
    std::string range1Steps = "200";                                // Text6
    FloatField range2Min{"-3"}, range2Max{"3"};                     // Text10, Text11
    FloatField tMin{"-2"}, tMax{"2"};                               // Text7, Text8
    std::string tSteps = "10";                                      // Text9
    bool tStepsEnabled = true;
    bool clip = true;  // Check11 "裁剪"

    // Labels and visibility of the function page.
    std::string expression1Label = "x(u)", expression2Label = "y(u)";  // Label3, Label4
    std::string range1MinLabel = "最小 u", range1MaxLabel = "最大 u", range1StepsLabel = "分段 u";
    std::string range2MinLabel = "最小 y", range2MaxLabel = "最大 y";  // Label14, Label15
    bool expression2Visible = true;                                    // Label4, Text3
    bool range1StepsVisible = true;                                    // Label7, Text6
    bool range2Visible = true;                                         // Label14, Label15, Text10, Text11
    bool tRowVisible = true;                                           // Label10..12, Text7..9

    // ---- Page "属性" ----
    int32_t lineColor = 16711680;  // Picture1, blue
    int lineWidthItem = 0;         // Combo2; -1 no item
    bool showCurve = true;         // Check3 "显示函数的图形"

    // ---- Analysis pages ----
    AnalysisPages analysis;
    bool analysisEnabled = true;  ///< the analysis control set (maxima .. curvature: see below)
    bool extremaEnabled = true;   ///< maxima, minima, inflection points, roots and curvature

    /// The form items of a coordinate kind (0, 1) in plain or animated wording.
    static std::vector<std::string> formItemsFor(int coordKind, bool animated);
    /// FunForm of a form position, and the form position of a FunForm (-1 when it has none).
    static int32_t funFormOf(int position);
    static int formOfFunForm(int32_t funForm);

private:
    void relabel();
    void applyEnablingRule();

    bool editing_ = false;
    // What the edit command filled, so that apply writes back only that and what was changed.
    bool analysisFilled_ = false;
    bool showCurveFilled_ = false;
    AnalysisPages analysisAtFill_;
    bool showCurveAtFill_ = true;
    bool yRowFilled_ = false;  ///< the y row shows the edited curve's own y bounds
    std::pair<std::string, std::string> range2AtFill_;
};

}  // namespace dialogs

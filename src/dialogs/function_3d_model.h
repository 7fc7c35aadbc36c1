#pragma once
// The state of the 3D function dialog Function3DDialog (space curves and surfaces, and their animations) as
// plain data, with the dialog's logic: the defaults of a fresh dialog, the preparation by each
// caller, the reactions to the coordinate-kind, type and form lists (enabling of the analysis
// controls, relabelling, fill-style reset), and the exchange of every field of the ten pages with a
// graph object (fill for the edit command, apply on OK). The Qt dialog only shows this state and
// forwards the user's actions; no Qt here.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/appearance_pages.h"
#include "dialogs/dialog_fields.h"

class Graph;

namespace dialogs {

/// The creation commands that open the dialog for a new graph.
enum class Function3DCaller {
    Cartesian,
    Cylindrical,
    Spherical,
    AnimationCartesian,
    AnimationCylindrical,
    AnimationSpherical
};

/// Positions of the type list and of the form list.
enum Function3DType : int { k3DCurve = 0, k3DSurface = 1 };
enum Function3DForm : int { k3DExplicit = 0, k3DParametric = 1, k3DImplicit = 2 };

/// The pages "特殊图形", "偏导数", "切平面" and "法线".
struct SurfaceAnalysisPages {
    bool showColormap = false, showContour = false, showVector = false;  // Check1..Check3
    int surfacePlot = 1;  ///< 1 "显示原函数的曲面图", 2 its x partial, 3 its y partial (Option11..13)
    bool showTangent = false;               // Check4
    FloatField tangentX{""}, tangentY{""};  // Text14, Text16
    bool showNormal = false;                // Check5
    FloatField normalX{""}, normalY{""};    // Text15, Text17
    bool operator==(const SurfaceAnalysisPages&) const = default;
};

class Function3DDialogModel {
public:
    /// A freshly loaded dialog: the design values and Load (no kind, type or form chosen, the t
    /// row shown, "颜色从上到下渐变", "Metal", "Rainbow", red and blue).
    Function3DDialogModel();

    /// Prepares a fresh dialog for a new graph of a creation command. `frameCount` is the shared
    /// AnimationFrameCount that the animation commands show in the read-only t step box.
    void prepare(Function3DCaller caller, int32_t frameCount);

    /// Prepares a fresh dialog for editing `graph` (GraphType 1, 2, 11 or 12) and fills its fields.
    void fill(const Graph& graph, int32_t frameCount);

    /// The checks of OK: the formulas of the chosen form and every number box shown.
    OkCheck checkForOk() const;

    /// Writes the fields into `graph`: everything into a new graph (after prepare); after fill only
    /// what the dialog filled or the user changed, values no control could show being kept.
    void apply(Graph& graph) const;

    // ---- Reactions of the three lists (a position outside the list chooses nothing) ----
    /// Type chosen (Function3DType): enabling rule, tangent and normal captions, then the kind
    /// reaction.
    void chooseType(int position);
    /// Coordinate kind chosen (0 Cartesian, 1 cylindrical, 2 spherical): enabling rule, the form
    /// list rebuilt for kind, type and mode with the chosen form kept, then the form reaction.
    void chooseCoordKind(int position);
    /// Form chosen (Function3DForm): enabling rule, relabelling, fill-style reset.
    void chooseForm(int position);

    /// Shows or hides the t row: the dialog is in animation mode exactly while it is shown.
    void setAnimationMode(bool shown) { tRowVisible = shown; }
    bool animationMode() const { return tRowVisible; }
    /// Disables the twelve analysis controls (until the next choice in one of the three lists).
    void disableAnalysisControls();

    // ---- Frame ----
    std::string caption = "三维函数图形属性";

    // ---- Page "函数" ----
    std::string name = "Untitled";       // Text1
    std::vector<std::string> typeItems;  // Combo2, filled by the callers
    int type = -1;
    std::vector<std::string> formItems;  // Combo3
    int form = -1;
    std::vector<std::string> coordItems{"直角坐标系", "柱面坐标系", "球面坐标系"};  // Combo1
    int coordKind = -1;
    std::string expression1, expression2, expression3;  // Text2, Text3, Text4
    FloatField range1Min{"-3"}, range1Max{"3"};         // Text5, Text6
    std::string range1Steps = "30";                     // Text7
    FloatField range2Min{"-3"}, range2Max{"3"};         // Text8, Text9
    std::string range2Steps = "30";                     // Text10
    FloatField range3Min{"-3"}, range3Max{"3"};         // Text19, Text20
    std::string range3Steps = "20";                     // Text21
    FloatField tMin{"-2"}, tMax{"2"};                   // Text11, Text12
    std::string tSteps = "10";                          // Text13
    bool tStepsEnabled = true;
    bool clip = true;  // Check8 "裁剪"

    // Labels and visibility of the function page.
    std::string expression1Label = "x(u,v)", expression2Label = "y(u,v)",
                expression3Label = "z(u,v)";                       // Label2, Label3, Label4
    std::string range1Labels[3] = {"最小 u", "最大 u", "分段 u"};  // Label17..19
    std::string range2Labels[3] = {"最小 v", "最大 v", "分段 v"};  // Label20..22
    std::string range3Labels[3] = {"最小 z", "最大 z", "分段 z"};  // Label24..26
    bool expressions23Visible = true;                              // Label3, Label4, Text3, Text4
    bool range2Visible = true;                                     // Label20..22, Text8..10
    bool range3StepsVisible = true;                                // Label26, Text21
    bool tRowVisible = true;                                       // Label8..10, Text11..13

    // ---- Pages "颜色", "材质", "外观" ----
    AppearanceModel appearance;
    bool gradientOptionsEnabled = true;  ///< Option1, Option2, Option3 and "色谱" (Option16)

    // ---- Pages "特殊图形", "偏导数", "切平面", "法线" ----
    SurfaceAnalysisPages analysis;
    std::string tangentCaption = "显示切平面", normalCaption = "显示法线";  // Check4, Check5
    bool xAnalysisEnabled = true;        ///< Check4, Check5, Text14, Text15
    bool surfaceAnalysisEnabled = true;  ///< Check1..3, Option11..13, Text16, Text17

    // ---- Pages "纹理", "透明性" ----
    TextureTransparencyModel texture;

    /// The items of the type list in plain or animated wording.
    static std::vector<std::string> typeItemsFor(bool animated);
    /// The form items of a kind (0..2) and type (0, 1) in plain or animated wording.
    static std::vector<std::string> formItemsFor(int coordKind, int type, bool animated);
    /// FunForm of a form position (0 none), and the position of a FunForm (-1 none).
    static int32_t funFormOf(int position);
    static int formOfFunForm(int32_t funForm);

private:
    void applyEnablingRule();
    void relabel();
    void applyFillStyleRule();

    bool editing_ = false;
    // What the edit command filled, so that apply writes back only that and what was changed.
    bool formFilled_ = false;
    int formAtFill_ = -1;
    int typeAtFill_ = -1, coordKindAtFill_ = -1;
    std::string expressionsAtFill_[3];
    bool tangentFilled_ = false, normalFilled_ = false;
    bool tangentXFilled_ = false, tangentYFilled_ = false, normalXFilled_ = false, normalYFilled_ = false;
    bool textureFilled_ = false;
    SurfaceAnalysisPages analysisAtFill_;
    TextureTransparencyModel textureAtFill_;
};

}  // namespace dialogs

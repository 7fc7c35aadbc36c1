#pragma once
// The state of the 2.5D function dialog Function25DDialog (the strip and the strip animation) as plain data,
// with the dialog's logic: the defaults of a fresh dialog, the preparation by each caller, the
// relabelling when a coordinate kind or a function form is chosen, and the exchange of every field
// with a graph object (fill for the edit command, apply on OK). The Qt dialog only shows this state
// and forwards the user's actions; no Qt here.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/appearance_pages.h"
#include "dialogs/dialog_fields.h"

class Graph;

namespace dialogs {

/// The creation commands that open the dialog for a new strip.
enum class StripCaller { Cartesian, Polar, AnimationCartesian, AnimationPolar };

/// Function forms of a strip by their position in the form list.
enum StripForm : int { kStripExplicit = 0, kStripParametric = 1 };

class Function25DDialogModel {
public:
    /// A freshly loaded dialog: the design values and Load (no kind chosen, the form list showing
    /// "y=f(x)" without a choice, "Metal", "Rainbow", the t row shown).
    Function25DDialogModel();

    /// Prepares a fresh dialog for a new strip of a creation command. `frameCount` is the shared
    /// AnimationFrameCount that the animation commands show in the read-only t step box.
    void prepare(StripCaller caller, int32_t frameCount);

    /// Prepares a fresh dialog for editing `graph` (GraphType 3 or 10, FunForm 2 or 3) and fills
    /// every field from it; the y row shows the strip's clip range in y (ClipMinZ, ClipMaxZ).
    void fill(const Graph& graph, int32_t frameCount);

    /// The checks of OK: the formulas of the chosen form and every number box in use.
    OkCheck checkForOk() const;

    /// Writes the fields into `graph`. A new graph gets every field and a clip box around what it
    /// draws; after fill, values that no control could show are kept, and the clip box follows
    /// the ranges only while it is the one this dialog derives.
    void apply(Graph& graph) const;

    // ---- Reactions of the lists ----
    /// A coordinate kind chosen (0 Cartesian, 1 polar; anything else: none): the form list is
    /// rebuilt for the kind and the mode, the chosen form kept, and the dialog relabelled.
    void chooseCoordKind(int position);
    /// A function form chosen (StripForm; anything else: none): relabels the function page.
    void chooseForm(int position);
    /// Shows or hides the t row: the dialog is in animation mode exactly while it is shown.
    void setAnimationMode(bool shown) { tRowVisible = shown; }
    bool animationMode() const { return tRowVisible; }

    // ---- Frame ----
    std::string caption = "二维半函数图形属性";

    // ---- Page "函数" ----
    std::string name = "Untitled";                                  // Text1
    std::vector<std::string> coordItems{"直角坐标系", "极坐标系"};  // Combo1
    int coordKind = -1;                                             // -1 none chosen
    std::vector<std::string> formItems;                             // Combo2
    int form = -1;                                                  // -1 none chosen
    std::string expression1, expression2;                           // Text2, Text3
    FloatField range1Min{"-3"}, range1Max{"3"};                     // Text5, Text6
    std::string range1Steps = "40";                                 // Text7
    FloatField yMin{"-3"}, yMax{"3"};                               // Text10, Text11
    FloatField tMin{"-2"}, tMax{"2"};                               // Text4, Text8
    std::string tSteps;                                             // Text9
    bool tStepsEnabled = true;
    bool clip = true;  // Check1 "裁剪"

    // Labels and visibility of the function page.
    std::string expression1Label = "X(u)", expression2Label = "Y(u)";  // Label2, Label3
    std::string range1MinLabel = "最小 u", range1MaxLabel = "最大 u", range1StepsLabel = "分段 u";
    bool expression2Visible = true;  // Label3, Text3
    bool tRowVisible = true;         // Label4, Label6, Label8, Text4, Text8, Text9

    // ---- Pages "颜色", "材质", "外观" ----
    AppearanceModel appearance;

    /// The form items of a coordinate kind (0, 1) in plain or animated wording.
    static std::vector<std::string> formItemsFor(int coordKind, bool animated);

private:
    void relabel();
    /// Sets the labels of a kind and form; `t` is ",t)" in animated wording, else ")".
    void label(bool polar, bool parametric, const std::string& t);

    bool editing_ = false;
};

}  // namespace dialogs

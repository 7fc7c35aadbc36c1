#pragma once
// The state of the surface-of-revolution dialog RevolutionDialog (GraphType 21, 22) and the extruded-surface
// dialog ExtrusionDialog (GraphType 45) as plain data. Both take a 2D curve x(u), y(u) (or a(u), r(u)) in a
// coordinate plane; RevolutionDialog turns it about an axis of that plane through an angle range,
// ExtrusionDialog moves it along the third axis. This model holds the design values and the Load defaults,
// the relabelling of the function page (Combo3_Click), and the exchange with a graph object (fill for the
// edit command, apply on OK). The Qt dialogs only show it. No Qt here.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/appearance_pages.h"
#include "dialogs/dialog_fields.h"

class Graph;

namespace dialogs {

/// The appearance pages of the revolution, extrusion and integral dialogs: "颜色", "材质", "外观"
/// with option set B (FillStyle 4 "单色" chosen), then "纹理" and "透明性".
struct SurfaceStylePages {
    AppearanceModel appearance{4};
    TextureTransparencyModel texture;

    void fill(const Graph& graph);
    void apply(Graph& graph) const;
};

/// The items of the curve dialogs' lists.
const std::vector<std::string>& planeCoordinateItems();  ///< "直角坐标系", "极坐标系"
const std::vector<std::string>& curvePlaneItems();       ///< "X-Y", "X-Z", "Y-Z"

enum class CurveSurfaceKind {
    Revolution,  ///< RevolutionDialog "旋转曲面"
    Extrusion,   ///< ExtrusionDialog "拉伸曲面"
};

class CurveSurfaceModel {
public:
    /// A freshly loaded dialog: the design values, then Load (material "Metal", colour map
    /// "Rainbow", "直角坐标系", "X-Y" and the relabelling that follows).
    explicit CurveSurfaceModel(CurveSurfaceKind kind);

    CurveSurfaceKind kind() const { return kind_; }
    bool isRevolution() const { return kind_ == CurveSurfaceKind::Revolution; }

    // ---- Frame ----
    std::string caption;  ///< "旋转曲面" / "拉伸曲面"

    // ---- Page "函数" ----
    OptionGroup coordinates{1, 2, 1};  ///< Combo2: CoordType 1 "直角坐标系" (item 0), 2 "极坐标系"
    OptionGroup plane{0, 2, 0};        ///< Combo3: CoordPlane 0 "X-Y", 1 "X-Z", 2 "Y-Z" (item = value)
    std::string firstFunction;         ///< Text2: ExpressY
    std::string secondFunction;        ///< Text4: ExpressZ
    FloatField lowest{"-3"};           ///< Text5: MinV
    FloatField highest{"3"};           ///< Text6: MaxV
    std::string steps = "30";          ///< Text7: StepV
    // RevolutionDialog
    FloatField rotationStart{"0"};  ///< Text1: RotStart (radians)
    FloatField rotationEnd{"2pi"};  ///< Text14: RotEnd
    OptionGroup axis{21, 22, 21};   ///< Option11 (GraphType 21) / Option12 (22)
    // ExtrusionDialog
    FloatField position{"0"};  ///< Text8: ExtrudZ
    FloatField length{"3"};    ///< Text1: ExtrudElong

    // Captions that follow the lists (Combo3_Click).
    std::string Label2 = "x(u)", Label3 = "y(u)";
    std::string Option11 = "绕X轴旋转", Option12 = "绕Y轴旋转";  ///< RevolutionDialog
    std::string Label9, Label6;                                  ///< ExtrusionDialog

    // ---- Appearance pages ----
    SurfaceStylePages style;

    /// Relabels the function page from the chosen coordinate form and plane: the names of the two
    /// function boxes (polar: "a(u)", "r(u)" on every plane), RevolutionDialog's axis options after the
    /// plane's two axes, ExtrusionDialog's position and length labels after the axis the plane leaves out.
    /// Only captions change; a form or plane without an item changes nothing.
    void Combo3_Click();

    /// Fill by the edit command, then the relabelling.
    void fill(const Graph& graph);
    /// The checks of OK: both functions and every number box of the dialog.
    OkCheck checkForOk() const;
    /// Writes the dialog into `graph`: FunForm 3, GraphType 21/22 (RevolutionDialog) or 45 (ExtrusionDialog),
    /// and every field; after a fill, untouched fields write back exactly what they were filled with.
    void apply(Graph& graph) const;

private:
    CurveSurfaceKind kind_;
};

}  // namespace dialogs

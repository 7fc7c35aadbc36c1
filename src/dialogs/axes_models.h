#pragma once
// The plain state of the two axes dialogs: Axes2DDialog for 2D documents and Axes3DDialog for 2.5D, 3D and
// special documents. Load fills a model from the coordinate system (Axes) and the run-time settings,
// OK checks every box that would be stored and then writes; a refused box writes nothing and names
// the tab that holds it. The widgets only copy checks, texts, list positions and colours in and out.
// No Qt here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_fields.h"
#include "dialogs/settings_models.h"

class Axes;
struct RuntimeSettings;

namespace dialogs {

/// "存在非法数据。" (title "错误", exclamation icon): the message of a refused box.
void showIllegalDataMessage();

/// The texts of the 2D axis-width list: "1" .. "5".
const std::vector<std::string>& axisWidthItems();

/// Axes2DDialog "坐标系属性": the coordinate system of a 2D document.
struct Axes2DDialogModel {
    enum Tab { General = 0, Axis = 1, Grid = 2, Background = 3, Font = 4 };

    // "通用"
    bool showAxes = true;    ///< Check1 "显示坐标系": Show
    bool showPI = false;     ///< Check6 "使用π进行标注": ShowPI
    int aspectOption = 1;    ///< Option1 "方形", Option2 "相同比例", Option3 "定制": AspectMode 1..3
    DecimalBox ratioX{"1"};  ///< Text1 "X:Y=": AspectRatios(1)
    DecimalBox ratioY{"1"};  ///< Text2 ":": AspectRatios(2)
    bool showLegend = true;  ///< Check9 "显示图例": ShowLegend
    // "坐标轴"
    int32_t axisColor = 0;            ///< Picture1: AxisColor
    std::string axisWidthText = "1";  ///< Combo1 text: AxisWidth
    int axisWidthItem = 0;            ///< Combo1 selected item, -1 none
    bool showSecondaryLabel = true;   ///< Check5 "显示次级标记"
    // "网格"
    bool showPrimaryGrid = false;        ///< Check2 "显示主要网格"
    int32_t primaryGridColor = 65280;    ///< Picture2
    bool showSecondaryGrid = false;      ///< Check3 "显示次要网格"
    int32_t secondaryGridColor = 65280;  ///< Picture3
    // "背景"
    bool showBackground = false;    ///< Check4 "显示背景色"
    int32_t backColor = 65280;      ///< Picture4 "颜色1/ 单色"
    int32_t backColor2 = 16777215;  ///< Picture5 "颜色2"
    int32_t SelectedBackStyle = 2;  ///< the picked style; kept when it has no picture
    bool showShadow = false;        ///< Check7 "显示阴影"
    // "字体"
    bool betterFonts = false;  ///< Check8 "字体平滑"

    /// After a refused OK: the tab of the refused box.
    Tab refusedTab = General;

    /// Whether "定制"'s ratio labels and boxes are enabled.
    bool ratiosEnabled() const { return aspectOption == 3; }
    /// The style picture marked (Image1 index 0..18), or -1 for none: the style of a document
    /// beyond the nineteen pictures marks nothing; a style of 0 or below marks the second.
    int markedPicture() const;
    /// Image1 Click: picks style index + 1.
    void pickStyle(int pictureIndex);

    /// Load: every control from the coordinate system and the settings.
    void load(const Axes& axes, const RuntimeSettings& settings);
    /// OK. Refuses (message, nothing written, false) custom ratios that are not numbers above 0
    /// and a width without a leading number or below 1 once rounded; otherwise writes every setting
    /// and AxisDialogResult and returns true.
    bool accept(Axes& axes, RuntimeSettings& settings);
};

/// Axes3DDialog "坐标系属性": the coordinate system of 2.5D, 3D and special documents. The show check and
/// the colour boxes write at once (they stay when the dialog is cancelled); the rest on OK.
struct Axes3DDialogModel {
    enum Tab { General = 0, Panels = 1, Grids = 2, Ticks = 3, Titles = 4 };
    enum Plane { XY = 0, XZ = 1, YZ = 2 };

    struct Panel {
        bool show = true;       ///< Check2/3/4 "显示"
        int32_t color = 0;      ///< Picture1/2/3
        int materialItem = -1;  ///< Combo1/2/3 position (material - 1), -1 none
    };

    /// 2.5D form (kind 2 or 5): no style frame, two ratio boxes "X:Y=", title rows "X Axis Title"
    /// (TitleY) and "Y Axis Title" (TitleZ).
    bool twoAndHalfD = false;
    // "通用"
    bool showAxes = true;  ///< Check1 "显示坐标系"
    int styleOption = 1;   ///< Option1 "面板风格" 1, Option2 "线形风格" 2, 0 neither
    int aspectOption = 1;  ///< Option3 "方形" 1, Option4 "相同比例" 2, Option5 "定制" 3
    std::array<DecimalBox, 3> ratios{DecimalBox{"1"}, DecimalBox{"1"}, DecimalBox{"1"}};  ///< Text7..Text9
    bool showLegend = true;  ///< Check11 "显示图例"
    // "面板"
    std::array<Panel, 3> panels;  ///< XY, XZ, YZ
    // "网格": XY X, XY Y, XZ X, XZ Z, YZ Y, YZ Z (Check5..Check10), colours XY, XZ, YZ.
    std::array<bool, 6> grids{true, true, true, true, true, true};
    std::array<int32_t, 3> gridColors{0, 0, 0};
    // "标记": X, Y, Z interval counts (Text1..Text3).
    std::array<std::string, 3> counts{"2", "2", "2"};
    // "标题": Text4..Text6 hold TitleX, TitleY, TitleZ.
    std::array<std::string, 3> titles{"X", "Y", "Z"};

    Tab refusedTab = General;

    bool ratiosEnabled() const { return aspectOption == 3; }

    /// Load from the coordinate system, the settings and the document kind.
    void load(const Axes& axes, const RuntimeSettings& settings, int32_t documentKind);
    /// Check1 Click: Show at once.
    void setShowAxes(bool on, Axes& axes);
    /// A panel's colour box: a chosen colour is stored at once; a cancelled choice changes nothing.
    void pickPanelColor(Plane plane, std::optional<int32_t> chosen, Axes& axes);
    /// A grid plane's colour box, the same way.
    void pickGridColor(Plane plane, std::optional<int32_t> chosen, Axes& axes);
    /// Whether the panels, grids, counts and titles are stored by OK: whenever the axes are shown
    /// in 2.5D, with the panel style in 3D.
    bool appliesPanelSettings(const Axes& axes) const;
    /// OK. Refuses (message, nothing written, false) custom ratios that are not numbers above 0 and,
    /// when they would be stored, interval counts outside 1 .. 500; otherwise writes and returns true.
    bool accept(Axes& axes, RuntimeSettings& settings);
};

}  // namespace dialogs

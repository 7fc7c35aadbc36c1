#pragma once
// The appearance pages that the surface-like dialogs share: "颜色" (fill style, the two gradient
// colours, the single colour and the colour map), "材质" (material preset) and "外观" (display model
// and shading). AppearanceModel holds their values as plain data with the exchange with a graph
// object; addAppearancePages builds the three pages on a dialog's tab control and binds them to a
// model. Two sets of option captions exist (set A: the table, 2.5D and 3D function dialogs; set B:
// the revolution, extrusion and integral dialogs); AppearanceLayout picks the set and the few
// control names and captions that differ between dialogs.
//
// Extending: a dialog with the "纹理" and "透明性" pages adds their values next to AppearanceModel in
// its own model (or to this struct, with fill/apply rows) and their builder beside this one; the
// three pages here stay as they are.

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/color_swatch.h"
#include "dialogs/dialog_fields.h"

class Cls9;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace dialogs {

/// The two swatches that stand for the second colour.
enum class SecondSwatch {
    None,      ///< neither was picked in this showing
    Gradient,  ///< "颜色2" (Picture3)
    Single,    ///< the swatch beside "单色" (Picture4)
};

/// Values of the pages "颜色", "材质" and "外观" (a fresh dialog: the design values and Load).
struct AppearanceModel {
    /// `defaultFillStyle`: 3 ("颜色从上到下渐变") for option set A, 4 ("单色") for set B.
    explicit AppearanceModel(int32_t defaultFillStyle = 3) : fillStyle(1, 5, defaultFillStyle) {}

    OptionGroup fillStyle;             ///< FillStyle 1..5; 5 is "色谱"
    ListState colorMap{0, "Rainbow"};  ///< colour-map box: its text is ColorName (any text)
    int32_t firstColor = 255;          ///< Picture2 "颜色1", red
    int32_t gradientColor = 16711680;  ///< Picture3 "颜色2", blue
    int32_t singleColor = 255;         ///< Picture4 beside "单色", red
    SecondSwatch lastPicked = SecondSwatch::None;
    ValueList material{materialItems(), ListReading::ItemsOnly, 3};  ///< List1, "Metal"
    OptionGroup show{1, 3, 3};                                       ///< Show: 1 points, 2 mesh, 3 surface
    OptionGroup smoothness{1, 3, 3};  ///< Smoothness: 1 faceted, 2 smooth, 3 smoothest

    /// A colour picked through one of the two second-colour swatches: that swatch shows it and
    /// becomes the second colour.
    void pickSecondColor(SecondSwatch swatch, int32_t color);
    /// SecondColor as OK writes it: the swatch picked last; when neither was picked, the "单色"
    /// swatch while "单色" is chosen, else "颜色2" (after a fill both show the graph's colour).
    int32_t secondColor() const;

    /// Fill by the edit command: FillStyle 5 chooses "色谱" and puts ColorName into the colour-map
    /// box unchanged; 1..4 choose their option; FirstColor into Picture2, SecondColor into both
    /// Picture3 and Picture4; Material 1..13 its item (another value shows none); Show and
    /// Smoothness 1..3 their options. Values without an option leave the Load choice, and a page
    /// the user does not touch writes them back unchanged.
    void fill(const Cls9& graph);
    /// Writes the pages into `graph`; ColorName only while "色谱" is chosen.
    void apply(Cls9& graph) const;
};

/// What differs between the dialogs that show these pages.
struct AppearanceLayout {
    bool optionSetB = false;  ///< set B captions ("从左到右渐变", "顶点模型", ...)
    const char* colorMapOption =
        "Option11";                       ///< name of the "色谱" option (frmF6: Option16; set B: Option15)
    const char* colorMapList = "Combo1";  ///< name of the colour-map box (frmF6: Combo4)
    const char* materialCaption = "选择一种材质类型";  ///< Label7 (frmF6, frmF32: "选择一种材质")
    const char* smoothnessTitle = "平滑度";            ///< Frame2 (frmF6, frmF12: "光滑度")
};

/// The controls of the three pages, named as the dialogs name them.
struct AppearanceControls {
    QWidget *colorPage = nullptr, *materialPage = nullptr, *appearancePage = nullptr;
    // "颜色"
    QRadioButton *Option1 = nullptr, *Option3 = nullptr, *Option2 = nullptr, *Option4 = nullptr;
    QRadioButton* colorMapOption = nullptr;  ///< "色谱"
    QComboBox* colorMapList = nullptr;       ///< editable
    QLabel *Label1 = nullptr, *Label5 = nullptr;
    ColorSwatch *Picture2 = nullptr, *Picture3 = nullptr, *Picture4 = nullptr;
    // "材质"
    QLabel* Label7 = nullptr;
    QListWidget* List1 = nullptr;
    // "外观"
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    QRadioButton *Option5 = nullptr, *Option6 = nullptr, *Option7 = nullptr;
    QRadioButton *Option8 = nullptr, *Option9 = nullptr, *Option10 = nullptr;
};

/// Appends the pages "颜色", "材质" and "外观" to `tabs` and binds them to `*model`: a swatch click
/// asks `*chooser` (read at the click, so a dialog may replace its chooser later) for a colour and,
/// unless cancelled, writes it into the model and the swatch. `model` and `chooser` must outlive
/// the pages (they are members of the dialog that owns `tabs`).
AppearanceControls addAppearancePages(QTabWidget* tabs, const AppearanceLayout& layout,
                                      AppearanceModel* model, const ColorChooser* chooser);

/// Shows the model's values in the controls.
void showAppearance(const AppearanceControls& controls, const AppearanceModel& model);
/// Copies the choices and texts of the controls into the model (the swatches write at their click).
void readAppearance(const AppearanceControls& controls, AppearanceModel& model);

}  // namespace dialogs

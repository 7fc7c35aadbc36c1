#pragma once
// The appearance pages that the surface-like dialogs share: "颜色" (fill style, the two gradient
// colours, the single colour and the colour map), "材质" (material preset) and "外观" (display model
// and shading), and the pages "纹理" (texture picture and how it combines) and "透明性" (opacity).
// AppearanceModel and TextureTransparencyModel hold their values as plain data with the exchange
// with a graph object; addAppearancePages and addTextureTransparencyPages build the pages on a
// dialog's tab control and bind them to a model. Two sets of option captions exist (set A: the
// table, 2.5D and 3D function dialogs; set B: the revolution, extrusion and integral dialogs);
// AppearanceLayout and TextureLayout pick the set and the control names and captions that differ
// between dialogs.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/color_swatch.h"
#include "dialogs/dialog_fields.h"

class Graph;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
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
    void fill(const Graph& graph);
    /// Writes the pages into `graph`; ColorName only while "色谱" is chosen.
    void apply(Graph& graph) const;
};

/// What differs between the dialogs that show these pages.
struct AppearanceLayout {
    bool optionSetB = false;  ///< set B captions ("从左到右渐变", "顶点模型", ...)
    const char* colorMapOption =
        "Option11";  ///< name of the "色谱" option (Function3DDialog: Option16; set B: Option15)
    const char* colorMapList = "Combo1";  ///< name of the colour-map box (Function3DDialog: Combo4)
    const char* materialCaption =
        "选择一种材质类型";  ///< Label7 (Function3DDialog, ExtrusionDialog: "选择一种材质")
    const char* smoothnessTitle = "平滑度";  ///< Frame2 (Function3DDialog, SurfaceTableDialog: "光滑度")

    /// Option set B (the revolution, extrusion and integral dialogs) with their material caption.
    static AppearanceLayout setB(const char* materialCaption = "选择一种材质类型") {
        AppearanceLayout layout;
        layout.optionSetB = true;
        layout.colorMapOption = "Option15";
        layout.materialCaption = materialCaption;
        return layout;
    }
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

// ---- "纹理" and "透明性" --------------------------------------------------------------------------

/// The opacity slider (0..10, tenths of TransAlpha). Filled from a graph it remembers the value it
/// was filled with: while the position is the one the fill left, value() gives back exactly that
/// value, so confirming without touching the slider keeps TransAlpha (0.35 shows 3 but stays 0.35).
class OpacitySlider {
public:
    static constexpr int kTop = 10;

    int position = 0;  ///< 0..kTop

    /// Position of an opacity: alpha x 10 in double precision, rounded to the nearest whole number
    /// with halves to the even neighbour (0.25 -> 2, 0.75 -> 8), held to 0..kTop (NaN: 0).
    static int positionOf(float alpha);

    void fill(float alpha);
    /// The opacity to write back: the filled value while untouched, else position / 10.
    float value() const;

    bool operator==(const OpacitySlider& other) const { return position == other.position; }

private:
    bool filled_ = false;
    float filledValue_ = 0.0f;
    int positionAtFill_ = 0;
};

/// Values of the pages "纹理" and "透明性" (a fresh dialog: texture off, empty path, the first
/// combination option, transparency off, the slider at 0).
struct TextureTransparencyModel {
    bool showTex = false;          ///< "添加纹理"
    std::string texName;           ///< the texture picture's path, stored as typed or chosen
    OptionGroup texMode{1, 2, 1};  ///< TexMode: 1 "叠加" / "重叠", 2 "混合"
    bool showTrans = false;        ///< "设置透明度"
    OpacitySlider opacity;         ///< Slider1

    /// Fill by the edit command: ShowTex, TexName, TexMode (1 the first option; any other value
    /// "混合", which OK then writes as 2), ShowTrans and the slider from TransAlpha.
    void fill(const Graph& graph);
    /// Writes ShowTex, TexName, TexMode, ShowTrans and TransAlpha into `graph`.
    void apply(Graph& graph) const;
};

/// Asks for a texture picture to open; the empty text means the choice was cancelled. The texture
/// box takes the answer either way (a cancel empties it). The default shows the platform's file
/// dialog titled "打开文件" with the filters "(*.bmp)", "*.jpg", "*.gif", the first one chosen.
using TextureChooser = std::function<std::string(QWidget* parent)>;

/// The standard chooser.
std::string chooseTextureWithDialog(QWidget* parent);

/// The control names and captions of the two pages, which differ between the dialogs.
struct TextureLayout {
    const char* textureCheck = "Check5";  ///< "添加纹理"
    const char* textureBox = "Text3";     ///< texture path; its button is always Command3
    const char* modeFrame = "Frame6";     ///< frame around the two combination options
    const char* modeTitle = "类型";
    const char* overlayOption = "Option14";  ///< TexMode 1
    const char* overlayCaption = "叠加";
    const char* blendOption = "Option13";      ///< TexMode 2, "混合"
    const char* transparencyCheck = "Check6";  ///< "设置透明度"

    /// The revolution, extrusion and integral dialogs.
    static TextureLayout setB() { return {}; }
    /// The 3D function dialog.
    static TextureLayout function3D() {
        return {"Check6", "Text18", "Frame8", "风格", "Option15", "重叠", "Option14", "Check7"};
    }
};

/// The controls of the two pages; the texture button is Command3 in every dialog.
struct TextureControls {
    QWidget *texturePage = nullptr, *transparencyPage = nullptr;
    QCheckBox* textureCheck = nullptr;
    QLineEdit* textureBox = nullptr;
    QPushButton* Command3 = nullptr;  ///< "..."
    QGroupBox* modeFrame = nullptr;
    QRadioButton *overlayOption = nullptr, *blendOption = nullptr;
    QCheckBox* transparencyCheck = nullptr;
    QSlider* Slider1 = nullptr;  ///< 0..10
};

/// Appends the pages "纹理" and "透明性" to `tabs` and binds the texture button to `*chooser`
/// (read at the click): the box takes the chosen path, or becomes empty when the choice was
/// cancelled. `chooser` must outlive the pages.
TextureControls addTextureTransparencyPages(QTabWidget* tabs, const TextureLayout& layout,
                                            const TextureChooser* chooser);

void showTextureTransparency(const TextureControls& controls, const TextureTransparencyModel& model);
void readTextureTransparency(const TextureControls& controls, TextureTransparencyModel& model);

}  // namespace dialogs

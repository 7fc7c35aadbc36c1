#pragma once
// Function3DDialog: the property dialog of space curves and surfaces and their animations. Ten pages on one
// tab control: "函数", "颜色", "材质", "外观", "特殊图形", "偏导数", "切平面", "法线", "纹理",
// "透明性". The dialog only shows its model (Function3DDialogModel) and passes the user's choices to
// it; callers prepare or fill the model, call showModel, run the dialog, and on Accepted apply the
// model to a graph.

#include <QDialog>

#include "dialogs/appearance_pages.h"
#include "dialogs/color_swatch.h"
#include "dialogs/function_3d_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class Function3DDialog : public QDialog {
    Q_OBJECT
public:
    explicit Function3DDialog(QWidget* owner = nullptr);

    /// The dialog's state; a fresh dialog holds the design values and the Load defaults.
    dialogs::Function3DDialogModel model;

    /// Shows the model's values, labels, lists and enabled and visible states in the controls.
    void showModel();
    /// Copies what the user typed, chose and checked into the model.
    void readControls();
    /// Replace the colour chooser behind every swatch and the texture file chooser (tests answer
    /// without a dialog).
    void setColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }
    void setTextureChooser(dialogs::TextureChooser chooser) { chooseTexture_ = std::move(chooser); }

    // ---- Frame ----
    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

    // ---- Page "函数" ----
    QLabel *Label12 = nullptr, *Label6 = nullptr, *Label11 = nullptr, *Label13 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox *Combo2 = nullptr, *Combo3 = nullptr, *Combo1 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QLabel *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr;
    QLineEdit *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr;
    QLabel *Label20 = nullptr, *Label21 = nullptr, *Label22 = nullptr;
    QLineEdit *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr;
    QLabel *Label24 = nullptr, *Label25 = nullptr, *Label26 = nullptr;
    QLineEdit *Text19 = nullptr, *Text20 = nullptr, *Text21 = nullptr;
    QLabel *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    QLineEdit *Text11 = nullptr, *Text12 = nullptr, *Text13 = nullptr;
    QCheckBox* Check8 = nullptr;  ///< "裁剪"

    // ---- Pages "颜色", "材质", "外观" ----
    dialogs::AppearanceControls appearance;

    // ---- Pages "特殊图形", "偏导数", "切平面", "法线" ----
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QRadioButton *Option11 = nullptr, *Option12 = nullptr, *Option13 = nullptr;
    QCheckBox* Check4 = nullptr;
    QLabel *Label14 = nullptr, *Label15 = nullptr;
    QLineEdit *Text14 = nullptr, *Text16 = nullptr;
    QCheckBox* Check5 = nullptr;
    QLabel *Label23 = nullptr, *Label16 = nullptr;
    QLineEdit *Text15 = nullptr, *Text17 = nullptr;

    // ---- Pages "纹理", "透明性" ----
    dialogs::TextureControls texture;

private:
    void buildFunctionPage();
    void buildAnalysisPages();

    ColorChooser chooseColor_ = chooseColorWithDialog;
    dialogs::TextureChooser chooseTexture_ = dialogs::chooseTextureWithDialog;
};

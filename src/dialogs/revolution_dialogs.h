#pragma once
// RevolutionDialog "旋转曲面" (surface of revolution) and ExtrusionDialog "拉伸曲面" (extruded surface). Six
// pages: "函数", then the shared "颜色", "材质", "外观", "纹理", "透明性" (option set B). The dialogs only
// show their CurveSurfaceModel and pass the user's choices to it. Callers fill the model (the edit
// command) or leave it fresh (a new graph), call showModel, run the dialog, and on Accepted apply
// the model to a graph.

#include <QDialog>
#include <functional>

#include "dialogs/appearance_pages.h"
#include "dialogs/color_swatch.h"
#include "dialogs/revolution_model.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

/// What RevolutionDialog and ExtrusionDialog share.
class CurveSurfaceDialog : public QDialog {
    Q_OBJECT
public:
    /// The dialog's state; a fresh dialog holds the design values and the Load defaults.
    dialogs::CurveSurfaceModel model;

    /// Shows every value and caption of the model in the controls (and the model's caption as the
    /// window title).
    void showModel();
    /// Copies what the user typed, chose and checked into the model.
    void readControls();
    /// Relabels the function page from the lists' current choices (the lists' Click handler).
    void Combo3_Click();
    /// OK: reads the controls into the model and accepts.
    void confirm();

    /// Replaces the colour chooser behind every swatch (tests answer without a dialog).
    void setColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }
    /// Replaces the file dialog behind the texture button Command3.
    void setTextureChooser(dialogs::TextureChooser chooser) { chooseTexture_ = std::move(chooser); }

    // ---- Frame ----
    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

    // ---- Page "函数" ----
    QLabel *Label4 = nullptr, *Label8 = nullptr;     ///< "坐标系", "二维曲线"
    QComboBox *Combo2 = nullptr, *Combo3 = nullptr;  ///< coordinate form, plane
    QGroupBox* Frame3 = nullptr;                     ///< "二维曲线的函数"
    QLabel *Label2 = nullptr, *Label3 = nullptr;
    QLineEdit *Text2 = nullptr, *Text4 = nullptr;
    QGroupBox* Frame4 = nullptr;  ///< "变量取值范围"
    QLabel *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr;
    QLineEdit *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr;
    QLineEdit* Text1 = nullptr;  ///< RevolutionDialog: start angle; ExtrusionDialog: extrusion length
    // RevolutionDialog
    QGroupBox* Frame8 = nullptr;  ///< "旋转角度（弧度）"
    QLabel *Label12 = nullptr, *Label13 = nullptr;
    QLineEdit* Text14 = nullptr;
    QGroupBox* Frame5 = nullptr;  ///< "旋转轴"
    QRadioButton *Option11 = nullptr, *Option12 = nullptr;
    // ExtrusionDialog
    QLabel *Label9 = nullptr, *Label6 = nullptr;
    QLineEdit* Text8 = nullptr;

    // ---- Appearance pages ----
    dialogs::AppearanceControls appearance;
    dialogs::TextureControls texture;

protected:
    CurveSurfaceDialog(dialogs::CurveSurfaceKind kind, const char* name, QWidget* owner);

private:
    void buildFunctionPage();
    void showLabels();

    ColorChooser chooseColor_ = chooseColorWithDialog;
    dialogs::TextureChooser chooseTexture_ = dialogs::chooseTextureWithDialog;
};

/// "旋转曲面": GraphType 21 (about the plane's first axis) or 22 (its second axis).
class RevolutionDialog : public CurveSurfaceDialog {
    Q_OBJECT
public:
    explicit RevolutionDialog(QWidget* owner = nullptr);
};

/// "拉伸曲面": GraphType 45.
class ExtrusionDialog : public CurveSurfaceDialog {
    Q_OBJECT
public:
    explicit ExtrusionDialog(QWidget* owner = nullptr);
};

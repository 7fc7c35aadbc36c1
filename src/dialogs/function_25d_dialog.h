#pragma once
// Function25DDialog: the property dialog of the 2.5D strip and the strip animation. Four pages on one tab
// control: "函数", "颜色", "材质", "外观". The dialog only shows its model (Function25DDialogModel)
// and passes the user's choices to it; callers prepare or fill the model, call showModel, run the
// dialog, and on Accepted apply the model to a graph.

#include <QDialog>

#include "dialogs/appearance_pages.h"
#include "dialogs/color_swatch.h"
#include "dialogs/function_25d_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class Function25DDialog : public QDialog {
    Q_OBJECT
public:
    explicit Function25DDialog(QWidget* owner = nullptr);

    /// The dialog's state; a fresh dialog holds the design values and the Load defaults.
    dialogs::Function25DDialogModel model;

    /// Shows the model's values, labels, lists and enabled and visible states in the controls.
    void showModel();
    /// Copies what the user typed, chose and checked into the model.
    void readControls();
    /// Replaces the colour chooser behind every swatch (tests answer without a dialog).
    void setColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }

    // ---- Frame ----
    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

    // ---- Page "函数" ----
    QLabel *Label12 = nullptr, *Label9 = nullptr, *Label13 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox *Combo2 = nullptr, *Combo1 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr;
    QLineEdit *Text2 = nullptr, *Text3 = nullptr;
    QLabel *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr;
    QLineEdit *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr;
    QLabel *Label10 = nullptr, *Label11 = nullptr;
    QLineEdit *Text10 = nullptr, *Text11 = nullptr;
    QLabel *Label4 = nullptr, *Label6 = nullptr, *Label8 = nullptr;
    QLineEdit *Text4 = nullptr, *Text8 = nullptr, *Text9 = nullptr;
    QCheckBox* Check1 = nullptr;  ///< "裁剪"

    // ---- Pages "颜色", "材质", "外观" ----
    dialogs::AppearanceControls appearance;

private:
    void buildFunctionPage();

    ColorChooser chooseColor_ = chooseColorWithDialog;
};

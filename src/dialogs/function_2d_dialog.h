#pragma once
// Function2DDialog: the property dialog of 2D function graphs and 2D curve animations. Twelve pages on one
// tab control: "函数", "属性" and the ten analysis pages. The dialog only shows its model
// (Function2DDialogModel) and passes the user's choices to it; callers prepare or fill the model,
// call showModel, run the dialog, and on Accepted apply the model to a graph.

#include <QDialog>
#include <functional>

#include "dialogs/color_swatch.h"
#include "dialogs/function_2d_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

class Function2DDialog : public QDialog {
    Q_OBJECT
public:
    explicit Function2DDialog(QWidget* owner = nullptr);

    /// The dialog's state; a fresh dialog holds the design values and the Load defaults.
    dialogs::Function2DDialogModel model;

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
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label13 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo3 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr;
    QLineEdit *Text2 = nullptr, *Text3 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    QLineEdit *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
    QLabel *Label14 = nullptr, *Label15 = nullptr;
    QLineEdit *Text10 = nullptr, *Text11 = nullptr;
    QLabel *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr;
    QLineEdit *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr;
    QCheckBox* Check11 = nullptr;  ///< "裁剪"

    // ---- Page "属性" ----
    ColorSwatch* Picture1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check3 = nullptr;

    // ---- Analysis pages ----
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check4 = nullptr, *Check5 = nullptr, *Check6 = nullptr,
              *Check7 = nullptr, *Check8 = nullptr, *Check9 = nullptr, *Check10 = nullptr, *Check13 = nullptr,
              *Check14 = nullptr, *Check15 = nullptr;
    ColorSwatch *Picture2 = nullptr, *Picture3 = nullptr, *Picture4 = nullptr, *Picture5 = nullptr,
                *Picture6 = nullptr, *Picture7 = nullptr, *Picture8 = nullptr, *Picture9 = nullptr,
                *Picture10 = nullptr, *Picture11 = nullptr, *Picture12 = nullptr;
    QComboBox *Combo4 = nullptr, *Combo5 = nullptr, *Combo6 = nullptr, *Combo7 = nullptr, *Combo8 = nullptr,
              *Combo9 = nullptr, *Combo10 = nullptr, *Combo11 = nullptr, *Combo12 = nullptr,
              *Combo13 = nullptr, *Combo14 = nullptr, *Combo15 = nullptr, *Combo16 = nullptr,
              *Combo17 = nullptr;
    QLineEdit *Text12 = nullptr, *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr,
              *Text17 = nullptr, *Text18 = nullptr;
    QListWidget *List1 = nullptr, *List2 = nullptr, *List3 = nullptr;
    QPushButton *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr,
                *Command7 = nullptr, *Command8 = nullptr, *Command9 = nullptr, *Command10 = nullptr,
                *Command11 = nullptr;

private:
    void buildFunctionPage();
    void buildAppearancePage();
    void buildAnalysisPages();
    /// Connects a swatch to the colour chooser and to the model value it shows.
    void bindSwatch(ColorSwatch* swatch, std::function<int32_t&()> value);
    /// Connects the add, delete and reset buttons of a position list.
    void bindPositionButtons(QPushButton* add, QPushButton* remove, QPushButton* reset,
                             dialogs::PositionList dialogs::AnalysisPages::*list);

    ColorChooser chooseColor_ = chooseColorWithDialog;
};

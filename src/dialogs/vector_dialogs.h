#pragma once
// The vector dialogs of 3D documents: VectorDialog "向量" (four pages: "定义", "属性", "投影", "子向量")
// shows a VectorDialogModel; VectorOperationDialog "向量运算" (no pages) shows a VectorOperationDialogModel
// and hides either the frame "向量2" or the constant row by the chosen operation. Callers fill the model (the
// edit command) or leave the Load defaults (a creation command), call showModel, run the dialog, and
// on Accepted apply the model to a graph. OK ("确  定", Command1) reads the controls into the model
// and accepts; Cancel (Command2) and the close box write nothing.

#include <QDialog>
#include <array>
#include <functional>

#include "dialogs/color_swatch.h"
#include "dialogs/vector_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class VectorDialog : public QDialog {
    Q_OBJECT
public:
    explicit VectorDialog(QWidget* owner = nullptr);

    /// The dialog's state; a fresh dialog holds the design values and the Load defaults.
    dialogs::VectorDialogModel model;

    /// Shows every value of the model in the controls.
    void showModel();
    /// Copies what the user typed, chose and checked into the model (the swatch writes at its click).
    void readControls();
    /// Replaces the colour chooser behind the swatch (tests answer without a dialog).
    void setColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }
    /// OK as its button runs it: reads the controls and accepts.
    void confirm();

    // ---- Frame ----
    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

    // ---- "定义" ----
    QGroupBox* Frame1 = nullptr;                                     ///< "起点"
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;  ///< "x", "y", "z"
    QGroupBox* Frame2 = nullptr;                                     ///< "终点"
    QLineEdit *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;  ///< "x", "y", "z"

    // ---- "属性" ----
    QCheckBox* Check1 = nullptr;  ///< "显示起点"
    QCheckBox* Check2 = nullptr;  ///< "显示终点"
    QGroupBox* Frame3 = nullptr;  ///< "向量箭头"
    ColorSwatch* Picture3 = nullptr;
    QComboBox* Combo3 = nullptr;  ///< "线宽"

    // ---- "投影", "子向量" ----
    QCheckBox* Check4 = nullptr;  ///< "显示投影"
    QCheckBox* Check3 = nullptr;  ///< "显示子向量"

private:
    ColorChooser chooseColor_ = chooseColorWithDialog;
};

class VectorOperationDialog : public QDialog {
    Q_OBJECT
public:
    explicit VectorOperationDialog(QWidget* owner = nullptr);

    /// The dialog's state; a fresh dialog holds the design values and the Load defaults.
    dialogs::VectorOperationDialogModel model;

    /// Shows every value of the model in the controls, with the visibility rule.
    void showModel();
    /// Copies what the user typed and chose into the model.
    void readControls();
    /// OK as its button runs it: reads the controls and accepts.
    void confirm();

    QLabel* Label1 = nullptr;                                        ///< "运算"
    QComboBox* Combo1 = nullptr;                                     ///< the operation list
    QGroupBox* Frame1 = nullptr;                                     ///< "向量1"
    QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;  ///< "dx", "dy", "dz"
    QGroupBox* Frame2 = nullptr;                                     ///< "向量2"
    QLabel *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;  ///< "dx", "dy", "dz"
    QLineEdit *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr;
    QLabel* Label2 = nullptr;         ///< "Constant"
    QLineEdit* Text1 = nullptr;       ///< the constant
    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

private:
    /// The visibility rule of the operation list: vector 2 or the constant row.
    void showOperationRows();
};

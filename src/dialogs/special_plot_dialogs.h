#pragma once
// The special-plot dialogs of a special-graph document: ContourPlotDialog (contour plot), VectorFieldDialog
// (vector field plot) and ColorMapDialog (colour map plot). Each shows a SpecialPlotDialogModel on two pages:
// the shared page "函数" and the plot's own page ("等值线", "矢量" or "色谱"). Callers fill the model (the
// edit command) or leave the Load defaults (a creation command), call showModel, run the dialog, and on
// Accepted apply the model to a graph. OK ("确  定", Command1) reads the controls into the model
// and accepts; Cancel (Command2) and the close box write nothing.

#include <QDialog>
#include <functional>

#include "dialogs/color_swatch.h"
#include "dialogs/special_plot_model.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

/// What the three special-plot dialogs share: the frame, the page "函数", OK and Cancel.
class SpecialPlotDialog : public QDialog {
    Q_OBJECT
public:
    /// The dialog's state; a fresh dialog holds the design values and the Load defaults.
    dialogs::SpecialPlotDialogModel model;

    /// Shows every value of the model in the controls.
    void showModel();
    /// Copies what the user typed and chose into the model (the swatches write at their click).
    void readControls();
    /// Replaces the colour chooser behind every swatch (tests answer without a dialog).
    void setColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }
    /// OK as its button runs it: reads the controls and accepts.
    void confirm();

    // ---- Frame ----
    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

    // ---- Page "函数" ----
    QLabel* Label1 = nullptr;  ///< "名称"
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame1 = nullptr;  ///< "函数"
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QGroupBox* Frame2 = nullptr;  ///< "参数的取值范围"
    QLabel *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QLineEdit *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr;
    QLabel *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr;
    QLineEdit *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr;

protected:
    SpecialPlotDialog(dialogs::SpecialPlotKind kind, const char* name, QWidget* owner);
    /// Ends the construction once the derived dialog has added its page.
    void finish();
    /// Connects a swatch to the colour chooser and to the model value it shows; a cancelled
    /// choice leaves both as they were.
    void bindSwatch(ColorSwatch* swatch, int32_t dialogs::SpecialPlotDialogModel::*value);

    virtual void showPlot() = 0;
    virtual void readPlot() = 0;

    ColorChooser chooseColor_ = chooseColorWithDialog;

private:
    void buildFunctionPage();
};

/// "函数的等值线图": the contour plot dialog, second page "等值线".
class ContourPlotDialog : public SpecialPlotDialog {
    Q_OBJECT
public:
    explicit ContourPlotDialog(QWidget* owner = nullptr);

    QLabel* Label12 = nullptr;  ///< "等值线条数"
    QLineEdit* Text11 = nullptr;
    QGroupBox* Frame3 = nullptr;      ///< "颜色"
    QRadioButton* Option1 = nullptr;  ///< "单色"
    ColorSwatch* Picture1 = nullptr;  ///< the single colour
    QRadioButton* Option2 = nullptr;  ///< "渐变色"
    QLabel *Label13 = nullptr, *Label14 = nullptr;
    ColorSwatch *Picture2 = nullptr, *Picture3 = nullptr;  ///< "颜色1", "颜色2"
    QLabel* Label15 = nullptr;                             ///< "线宽"
    QComboBox* Combo2 = nullptr;

protected:
    void showPlot() override;
    void readPlot() override;
};

/// "函数的矢量图": the vector field plot dialog, second page "矢量".
class VectorFieldDialog : public SpecialPlotDialog {
    Q_OBJECT
public:
    explicit VectorFieldDialog(QWidget* owner = nullptr);

    QLabel* Label12 = nullptr;        ///< "颜色"
    ColorSwatch* Picture1 = nullptr;  ///< the arrow colour

protected:
    void showPlot() override;
    void readPlot() override {}
};

/// "函数的色谱图": the colour map plot dialog, second page "色谱".
class ColorMapDialog : public SpecialPlotDialog {
    Q_OBJECT
public:
    explicit ColorMapDialog(QWidget* owner = nullptr);

    QGroupBox* Frame3 = nullptr;  ///< "颜色"
    QLabel *Label13 = nullptr, *Label14 = nullptr;
    ColorSwatch *Picture2 = nullptr, *Picture3 = nullptr;  ///< "颜色1", "颜色2"

protected:
    void showPlot() override;
    void readPlot() override {}
};

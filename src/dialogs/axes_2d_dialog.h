#pragma once
// Axes2DDialog "坐标系属性": the axes dialog of 2D documents. It edits the coordinate system (Axes) and the
// scaling and legend settings through its model; nothing is written before OK, and a refused box
// keeps the dialog open on the tab that holds it.

#include <QDialog>
#include <array>

#include "dialogs/axes_models.h"
#include "dialogs/color_swatch.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Axes;
struct RuntimeSettings;

/// One of the nineteen background style pictures: the style's layout of two colours (green and
/// white) in miniature. A click picks it.
class BackgroundStylePicture : public QWidget {
    Q_OBJECT
public:
    BackgroundStylePicture(int32_t style, QWidget* parent = nullptr);
    int32_t style() const { return style_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int32_t style_;
};

class Axes2DDialog : public QDialog {
    Q_OBJECT
public:
    /// Creates the dialog and runs its Load from `axes` and `settings`. OK checks and writes them.
    Axes2DDialog(Axes& axes, RuntimeSettings& settings, QWidget* owner = nullptr);

    dialogs::Axes2DDialogModel model;
    /// Asks for a colour when a colour box is clicked (the platform's colour dialog by default).
    ColorChooser chooseColor = chooseColorWithDialog;

    void Load();
    void showModel();
    void readControls();

    QTabWidget* SSTab1 = nullptr;
    // "通用"
    QCheckBox* Check1 = nullptr;  ///< "显示坐标系"
    QCheckBox* Check6 = nullptr;  ///< "使用π进行标注"
    QGroupBox* Frame2 = nullptr;  ///< "比例"
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QLabel *Label7 = nullptr, *Label8 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QCheckBox* Check9 = nullptr;  ///< "显示图例"
    // "坐标轴"
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    ColorSwatch* Picture1 = nullptr;
    QComboBox* Combo1 = nullptr;  ///< width list, editable
    QCheckBox* Check5 = nullptr;  ///< "显示次级标记"
    // "网格"
    QCheckBox *Check2 = nullptr, *Check3 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr;
    ColorSwatch *Picture2 = nullptr, *Picture3 = nullptr;
    // "背景"
    QCheckBox *Check4 = nullptr, *Check7 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr;
    ColorSwatch *Picture4 = nullptr, *Picture5 = nullptr;
    QGroupBox* Frame1 = nullptr;  ///< "选择一种风格"
    std::array<BackgroundStylePicture*, 19> Image1{};
    QFrame* Shape1 = nullptr;  ///< the red frame around the picked picture
    // "字体"
    QCheckBox* Check8 = nullptr;      ///< "字体平滑"
    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

private:
    void pickColor(ColorSwatch* box);
    void markPicture();
    void enableRatios();

    Axes& axes_;
    RuntimeSettings& settings_;
};

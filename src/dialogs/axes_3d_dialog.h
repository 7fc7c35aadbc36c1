#pragma once
// Axes3DDialog "坐标系属性": the axes dialog of 2.5D, 3D and special documents. The show check and the
// colour boxes write the coordinate system at once; the rest is checked and written by OK, and a
// refused box keeps the dialog open on the tab that holds it. In a 2.5D document the style frame,
// the third ratio box and the X title row are hidden and the two title rows read "X Axis Title"
// (TitleY) and "Y Axis Title" (TitleZ), the titles the 2.5D axes draw.

#include <QDialog>
#include <array>

#include "dialogs/axes_models.h"
#include "dialogs/color_swatch.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class Axes;
struct RuntimeSettings;

class Axes3DDialog : public QDialog {
    Q_OBJECT
public:
    /// Creates the dialog for a document of `documentKind` and runs its Load.
    Axes3DDialog(Axes& axes, RuntimeSettings& settings, int32_t documentKind, QWidget* owner = nullptr);

    dialogs::Axes3DDialogModel model;
    ColorChooser chooseColor = chooseColorWithDialog;

    void Load();
    void showModel();
    void readControls();

    QTabWidget* SSTab1 = nullptr;
    // "通用"
    QCheckBox* Check1 = nullptr;  ///< "显示坐标系", writes at once
    QGroupBox* Frame1 = nullptr;  ///< "风格"
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QGroupBox* Frame2 = nullptr;  ///< "比例"
    QRadioButton *Option3 = nullptr, *Option4 = nullptr, *Option5 = nullptr;
    QLabel *Label1 = nullptr, *Label16 = nullptr, *Label17 = nullptr;
    QLineEdit *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr;
    QCheckBox* Check11 = nullptr;  ///< "显示图例"
    // "面板": Frame3 XY, Frame4 XZ, Frame5 YZ.
    std::array<QGroupBox*, 3> panelFrames{};
    std::array<QCheckBox*, 3> panelChecks{};     ///< Check2, Check3, Check4
    std::array<QLabel*, 3> panelColourLabels{};  ///< Label2, Label4, Label6
    std::array<ColorSwatch*, 3> panelColours{};  ///< Picture1, Picture2, Picture3
    std::array<QLabel*, 3> materialLabels{};     ///< Label3, Label5, Label7
    std::array<QComboBox*, 3> materialLists{};   ///< Combo1, Combo2, Combo3
    // "网格": Frame6 XY, Frame7 XZ, Frame8 YZ.
    std::array<QCheckBox*, 6> gridChecks{};     ///< Check5 .. Check10
    std::array<ColorSwatch*, 3> gridColours{};  ///< Picture5, Picture7, Picture9
    // "标记"
    std::array<QLineEdit*, 3> countBoxes{};  ///< Text1, Text2, Text3
    // "标题"
    QLabel *Label12 = nullptr, *Label13 = nullptr, *Label14 = nullptr;
    QLineEdit *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

private:
    void enableRatios();
    void enablePanel(int plane);
    void arrangeForm();

    Axes& axes_;
    RuntimeSettings& settings_;
    int32_t documentKind_;
    QGridLayout* titleGrid_ = nullptr;
};

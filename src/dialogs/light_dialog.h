#pragma once
// LightDialog "光照属性": the light dialog. It edits the program's light (Light) through its model: the
// three switches and the position and colours of the light, each number as typed text.

#include <QDialog>
#include <array>

#include "dialogs/settings_models.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class Light;

class LightDialog : public QDialog {
    Q_OBJECT
public:
    /// Creates the dialog for `light` and runs its Load: the controls show the light. OK writes
    /// them into the light and closes; Cancel only closes.
    explicit LightDialog(Light& light, QWidget* owner = nullptr);

    dialogs::LightDialogModel model;

    /// The Load event: the model and the controls show the light's current values.
    void Load();
    /// Shows the model in the controls.
    void showModel();
    /// Copies the checks and the typed texts into the model.
    void readControls();

    QCheckBox* Check1 = nullptr;  ///< "使用光照"
    QCheckBox* Check2 = nullptr;  ///< "双面光照"
    QCheckBox* Check3 = nullptr;  ///< "全局环境光"
    /// Frame "光的位置": Text1, Text2, Text3, Text16 (X, Y, Z, W).
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text16 = nullptr;
    /// Frame "散射光的颜色": Text4..Text7 (R, G, B, A).
    QLineEdit *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr;
    /// Frame "环境光的颜色": Text8..Text11 (R, G, B, A).
    QLineEdit *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr, *Text11 = nullptr;
    /// Frame "镜面光的颜色": Text12..Text15 (R, G, B, A).
    QLineEdit *Text12 = nullptr, *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr;
    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

private:
    /// The four boxes of each frame, in the order of the model's arrays.
    std::array<QLineEdit*, 4> positionBoxes() const { return {Text1, Text2, Text3, Text16}; }
    std::array<QLineEdit*, 4> diffuseBoxes() const { return {Text4, Text5, Text6, Text7}; }
    std::array<QLineEdit*, 4> ambientBoxes() const { return {Text8, Text9, Text10, Text11}; }
    std::array<QLineEdit*, 4> specularBoxes() const { return {Text12, Text13, Text14, Text15}; }

    Light& light_;
};

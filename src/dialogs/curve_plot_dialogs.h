#pragma once
// IntersectionDialog ("曲线相交", pages "函数", "曲线", "相交") and StepStemDialog ("特殊函数图形属性", pages
// "函数", "阶梯图", "火柴杆图"). Each shows its plain model; the creation commands set the caption, the edit
// command fills the model; on Accepted the caller applies the model to a graph.

#include "dialogs/curve_plot_model.h"
#include "dialogs/model_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

class IntersectionDialog : public dialogs::ModelDialog {
    Q_OBJECT
public:
    explicit IntersectionDialog(QWidget* owner = nullptr);

    dialogs::IntersectionDialogModel model;

    void showModel() override;
    void readControls() override;
    std::string refusedBoxAtOk() override { return model.checkForOk().refusedBox(); }

    QTabWidget* SSTab1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    ColorSwatch *Picture1 = nullptr, *Picture2 = nullptr, *Picture3 = nullptr, *Picture4 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
};

class StepStemDialog : public dialogs::ModelDialog {
    Q_OBJECT
public:
    explicit StepStemDialog(QWidget* owner = nullptr);

    dialogs::StepStemDialogModel model;

    void showModel() override;
    void readControls() override;
    std::string refusedBoxAtOk() override { return model.checkForOk().refusedBox(); }

    QTabWidget* SSTab1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
    ColorSwatch *Picture1 = nullptr, *Picture2 = nullptr, *Picture3 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
};

#pragma once
// PointDialog ("点属性") and PointAnimationDialog ("点动画"): the point dialogs, pages "点" and "属性". They
// show a PointDialogModel; callers prepare or fill the model, call showModel, run the dialog, and on Accepted
// apply the model to a graph.

#include "dialogs/model_dialog.h"
#include "dialogs/point_model.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

class PointDialogBase : public dialogs::ModelDialog {
    Q_OBJECT
public:
    dialogs::PointDialogModel model;

    void showModel() override;
    void readControls() override;
    std::string refusedBoxAtOk() override { return model.checkForOk().refusedBox(); }

    QTabWidget* SSTab1 = nullptr;
    // ---- "点" ----
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    // PointAnimationDialog only: the t range.
    QGroupBox* tFrame = nullptr;  ///< Frame2 "t的取值范围"
    QLineEdit *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr;
    // ---- "属性" ----
    ColorSwatch* Picture1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QGroupBox* hollowFrame = nullptr;  ///< "空心/实心" (PointDialog Frame2, PointAnimationDialog Frame3)
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;

protected:
    PointDialogBase(bool animated, const char* name, QWidget* owner);
};

class PointDialog : public PointDialogBase {
    Q_OBJECT
public:
    explicit PointDialog(QWidget* owner = nullptr);
};

class PointAnimationDialog : public PointDialogBase {
    Q_OBJECT
public:
    explicit PointAnimationDialog(QWidget* owner = nullptr);
};

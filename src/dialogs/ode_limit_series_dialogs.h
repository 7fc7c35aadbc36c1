#pragma once
// OdeDialog ("常微分方程的图形", pages "方程" and "属性"), LimitDialog ("极限图形属性") and SeriesDialog
// ("级数图形属性"). Each shows its plain model; callers fill the model for an edit, call showModel,
// run the dialog, and on Accepted apply the model to a graph.

#include "dialogs/model_dialog.h"
#include "dialogs/ode_limit_series_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

class OdeDialog : public dialogs::ModelDialog {
    Q_OBJECT
public:
    explicit OdeDialog(QWidget* owner = nullptr);

    dialogs::OdeDialogModel model;

    void showModel() override;
    void readControls() override;
    std::string refusedBoxAtOk() override { return model.checkForOk().refusedBox(); }

    QTabWidget* SSTab1 = nullptr;
    // ---- "方程" ----
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QLineEdit *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr,
              *Text8 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
    QGroupBox* Frame3 = nullptr;  ///< "初值"
    QLineEdit *Text9 = nullptr, *Text10 = nullptr;
    QPushButton *Command3 = nullptr, *Command4 = nullptr;  ///< "添加", "删除"
    QListWidget* List1 = nullptr;
    // ---- "属性" ----
    ColorSwatch *Picture1 = nullptr, *Picture2 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
};

class LimitDialog : public dialogs::ModelDialog {
    Q_OBJECT
public:
    explicit LimitDialog(QWidget* owner = nullptr);

    dialogs::LimitDialogModel model;

    void showModel() override;
    void readControls() override;
    std::string refusedBoxAtOk() override { return model.checkForOk().refusedBox(); }

    QLineEdit *Text3 = nullptr, *Text1 = nullptr, *Text2 = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr;  ///< "lim" and "x→"
    QComboBox* Combo1 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
};

class SeriesDialog : public dialogs::ModelDialog {
    Q_OBJECT
public:
    explicit SeriesDialog(QWidget* owner = nullptr);

    dialogs::SeriesDialogModel model;

    void showModel() override;
    void readControls() override;
    std::string refusedBoxAtOk() override { return model.checkForOk().refusedBox(); }

    QLineEdit *Text5 = nullptr, *Text4 = nullptr, *Text2 = nullptr, *Text1 = nullptr, *Text3 = nullptr;
    QLabel* Image1 = nullptr;  ///< the summation sign
    QLineEdit *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    ColorSwatch* Picture1 = nullptr;
    QComboBox* Combo1 = nullptr;
};

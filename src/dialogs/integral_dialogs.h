#pragma once
// DoubleIntegralDialog "二重积分的图形" (double integral) and TripleIntegralDialog "三重积分的值域" (triple
// integral). Six pages: "函数", then the shared "颜色", "材质", "外观", "纹理", "透明性" (option set B). The
// dialogs only show their models. Callers fill the model (the edit command) or leave it fresh (a new graph),
// call showModel, run the dialog, and on Accepted apply the model to a graph. DoubleIntegralDialog's OK
// refuses a region in which neither pair of bounds holds numbers (the dialog stays open).

#include <QDialog>

#include "dialogs/appearance_pages.h"
#include "dialogs/color_swatch.h"
#include "dialogs/integral_model.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

/// What DoubleIntegralDialog and TripleIntegralDialog share: the frame, OK and Cancel, the appearance pages
/// and the hooks.
class IntegralDialog : public QDialog {
    Q_OBJECT
public:
    virtual void showModel() = 0;
    virtual void readControls() = 0;
    /// OK: reads the controls into the model and accepts (DoubleIntegralDialog: when the region is
    /// acceptable).
    virtual void confirm() = 0;

    /// Replaces the colour chooser behind every swatch (tests answer without a dialog).
    void setColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }
    /// Replaces the file dialog behind the texture button Command3.
    void setTextureChooser(dialogs::TextureChooser chooser) { chooseTexture_ = std::move(chooser); }

    // ---- Frame ----
    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

    // ---- Page "函数" (shared names) ----
    QLabel* Label4 = nullptr;  ///< "坐标系"
    QComboBox* Combo2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr;
    QLineEdit *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr;
    QLabel *Label3 = nullptr, *Label6 = nullptr, *Label8 = nullptr;
    QLineEdit *Text2 = nullptr, *Text4 = nullptr, *Text8 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check2 = nullptr;  ///< "显示体积"

    // ---- Appearance pages ----
    dialogs::AppearanceControls appearance;
    dialogs::TextureControls texture;

protected:
    IntegralDialog(const char* name, QWidget* owner);
    /// Builds the function page's common part: Combo2 with `items`, the frame `frameTitle` with the
    /// x and y rows. The dialog adds its own rows to the returned column.
    QVBoxLayout* buildFunctionPage(const std::vector<std::string>& items, const char* frameTitle,
                                   QWidget*& page);
    /// Adds the appearance pages and the OK row, shows the model and fixes the size.
    void finish(dialogs::SurfaceStylePages& style);

    ColorChooser chooseColor_ = chooseColorWithDialog;
    dialogs::TextureChooser chooseTexture_ = dialogs::chooseTextureWithDialog;
    QGridLayout* region_ = nullptr;  ///< the rows inside Frame4
};

/// "二重积分的图形": GraphType 46.
class DoubleIntegralDialog : public IntegralDialog {
    Q_OBJECT
public:
    explicit DoubleIntegralDialog(QWidget* owner = nullptr);

    dialogs::DoubleIntegralModel model;

    void showModel() override;
    void readControls() override;
    void confirm() override;
    /// Relabels the function page from Combo2's choice (its Click handler).
    void Combo2_Click();

    QCheckBox* Check1 = nullptr;  ///< "显示曲面"

private:
    void showLabels();
};

/// "三重积分的值域": GraphType 47.
class TripleIntegralDialog : public IntegralDialog {
    Q_OBJECT
public:
    explicit TripleIntegralDialog(QWidget* owner = nullptr);

    dialogs::TripleIntegralModel model;

    void showModel() override;
    void readControls() override;
    void confirm() override;
    /// Relabels the function page from Combo2's choice (its Click handler).
    void Combo2_Click();

    QLabel* Label9 = nullptr;
    QLineEdit* Text9 = nullptr;

private:
    void showLabels();
};

#pragma once
// The table-data dialogs: TableDialog (2D tables), StripTableDialog (2.5D tables) and SurfaceTableDialog (3D
// tables). Each shows a TableDialogModel: the page "数据" (name, count boxes, "重置", "导入...", "导出..."
// and the point grid with its popup menu), then the 2D dialog's pages "线形图", "散点图", "曲线拟合" or the
// shared pages "颜色", "材质", "外观". Enter in a count box runs "重置". OK ("确  定", Command3) refuses
// counts a table cannot hold, a table without any point typed in full, and a point with a cell that
// holds no number or one beyond the float range (the grid then shows that cell); otherwise it reads the
// controls into the model and accepts, and the caller applies the model to a graph. Cancel (Command4)
// writes nothing.

#include <QDialog>
#include <functional>
#include <string>

#include "dialogs/appearance_pages.h"
#include "dialogs/color_swatch.h"
#include "dialogs/table_grid_view.h"
#include "dialogs/table_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

/// Asks for the name of a table file: `save` for the export ("输出"), else the import ("打开");
/// an empty answer means cancelled. The default shows the platform's file dialog with the filter
/// "(*.txt)".
using TableFileChooser = std::function<std::string(bool save, QWidget* parent)>;

/// The standard chooser.
std::string chooseTableFileWithDialog(bool save, QWidget* parent);

/// What the three table dialogs share: the frame, the page "数据", OK and Cancel, the import and
/// export, and the hooks for tests.
class TableDataDialog : public QDialog {
    Q_OBJECT
public:
    /// The dialog's state; a fresh dialog holds the design values and the Load defaults.
    dialogs::TableDialogModel model;

    /// Shows every value of the model in the controls.
    void showModel();
    /// Copies what the user typed, chose and checked into the model (the grid is the model's own).
    void readControls();
    /// Replaces the colour chooser behind every swatch (tests answer without a dialog).
    void setColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }
    /// Replaces the file-name dialog of the import and the export (tests answer with a path).
    void setFileChooser(TableFileChooser chooser) { chooseFile_ = std::move(chooser); }

    /// "重置", "导入...", "导出..." and OK as their buttons run them.
    void resetGrid();
    void importFile();
    void exportFile();
    void confirm();

    // ---- Frame ----
    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command3 = nullptr;  ///< "确  定"
    QPushButton* Command4 = nullptr;  ///< "取  消"

    // ---- Page "数据" ----
    QLabel* Label13 = nullptr;        ///< "名称"
    QLineEdit* Text1 = nullptr;       ///< name
    QLabel* countLabel = nullptr;     ///< "数据点的个数" (2D Label1, 2.5D Label2); 3D "行数" (Label2)
    QLineEdit* Text2 = nullptr;       ///< points (3D: rows)
    QLabel* Label3 = nullptr;         ///< 3D only: "列数"
    QLineEdit* Text3 = nullptr;       ///< 3D only: points per row
    QPushButton* Command5 = nullptr;  ///< "重置"
    QPushButton* Command1 = nullptr;  ///< "导入..."
    QPushButton* Command2 = nullptr;  ///< "导出..."
    dialogs::TableGridView* fgdGrid = nullptr;

protected:
    TableDataDialog(document::TableVariant variant, const char* name, QWidget* owner);
    /// Ends the construction once the derived dialog has added its pages.
    void finish();
    /// Connects a swatch to the colour chooser and to the model value it shows.
    void bindSwatch(ColorSwatch* swatch, int32_t dialogs::TableDialogModel::*value);

    virtual void showStyle() = 0;
    virtual void readStyle() = 0;

    ColorChooser chooseColor_ = chooseColorWithDialog;

private:
    void buildDataPage();

    TableFileChooser chooseFile_ = chooseTableFileWithDialog;
};

/// "二维表数据图形属性": the 2D table dialog.
class TableDialog : public TableDataDialog {
    Q_OBJECT
public:
    explicit TableDialog(QWidget* owner = nullptr);

    // ---- "线形图" ----
    QCheckBox* Check1 = nullptr;
    ColorSwatch* Picture1 = nullptr;
    QComboBox* Combo1 = nullptr;
    // ---- "散点图" ----
    QCheckBox* Check2 = nullptr;
    ColorSwatch* Picture2 = nullptr;
    QComboBox* Combo2 = nullptr;  ///< size
    QComboBox* Combo4 = nullptr;  ///< marker
    // ---- "曲线拟合" ----
    QCheckBox* Check3 = nullptr;
    ColorSwatch* Picture4 = nullptr;
    QComboBox* Combo3 = nullptr;

protected:
    void showStyle() override;
    void readStyle() override;
};

/// The 2.5D and 3D table dialogs: the page "数据" and the appearance pages of option set A.
class ShadedTableDialog : public TableDataDialog {
    Q_OBJECT
public:
    dialogs::AppearanceControls appearance;

protected:
    ShadedTableDialog(document::TableVariant variant, const char* name, const char* smoothnessTitle,
                      QWidget* owner);
    void showStyle() override;
    void readStyle() override;
};

/// "二维半表数据图形属性": the 2.5D table dialog.
class StripTableDialog : public ShadedTableDialog {
    Q_OBJECT
public:
    explicit StripTableDialog(QWidget* owner = nullptr);
};

/// "三维表数据图形属性": the 3D table dialog.
class SurfaceTableDialog : public ShadedTableDialog {
    Q_OBJECT
public:
    explicit SurfaceTableDialog(QWidget* owner = nullptr);
};

/*
 * Dialogs for editing tabulated data, with import and export as text files. The base dialog builds
 * the data page, and derived constructors add style pages to the same tab widget and then call
 * finish(), which adds OK and Cancel and shows the model. Text boxes and style controls pass their
 * values through showModel() and readControls(), whereas the grid works directly on the model's
 * grid and swatches write at their click. Reset, import, export and OK therefore read the controls
 * first, so that the model holds what the user last typed. OK closes the dialog only after the
 * counts, the points and the cells have passed their checks.
 */
#include "dialogs/table_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "dialogs/model_dialog.h"
#include "dialogs/settings_widgets.h"
#include "document/table_file.h"
#include "platform/messages.h"

using dialogs::ListReading;
using dialogs::named;
using dialogs::showList;
using dialogs::TableDialogModel;
using dialogs::textOf;
using dialogs::typedPickList;

// Returns the chosen path as UTF-8, or an empty string when the user cancels; importFile() and
// exportFile() take an empty path as "do nothing".
std::string chooseTableFileWithDialog(bool save, QWidget* parent) {
    const QString name = save ? QFileDialog::getSaveFileName(parent, "输出", QString(), "(*.txt)")
                              : QFileDialog::getOpenFileName(parent, "打开", QString(), "(*.txt)");
    return name.toStdString();
}

namespace {

void showError(const std::string& text) {
    platform::showMessage(text, "错误", platform::MessageIcon::Error);
}

}  // namespace

// ---- TableDataDialog ----------------------------------------------------------------------------

TableDataDialog::TableDataDialog(document::TableVariant variant, const char* name, QWidget* owner)
    : QDialog(owner), model(variant) {
    dialogs::makeFixedDialog(this, name);
    SSTab1 = named(new QTabWidget, "SSTab1");
    buildDataPage();
}

// Builds the page for both table shapes: a space table has a row count and a column count, the
// others a single point count. Without a column count Text3 stays null, so the other methods test
// it before use.
void TableDataDialog::buildDataPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* top = new QGridLayout;
    Label13 = named(new QLabel("名称"), "Label13");
    Text1 = named(new QLineEdit, "Text1");
    top->addWidget(Label13, 0, 0);
    // The name box spans columns 1 to 3, which the count box, the column label and the column box
    // share in the row below; column 4 takes the spare width.
    top->addWidget(Text1, 0, 1, 1, 3);
    const bool space = model.isSpace();
    // The flat table uses another object name here because TableDialog gives "Label2" to a label
    // on its line page.
    const char* countLabelName = model.variant() == document::TableVariant::Flat2D ? "Label1" : "Label2";
    countLabel = named(new QLabel(space ? "行数" : "数据点的个数"), countLabelName);
    Text2 = named(new QLineEdit, "Text2");
    Text2->setMaximumWidth(80);
    top->addWidget(countLabel, 1, 0);
    top->addWidget(Text2, 1, 1);
    if (space) {
        Label3 = named(new QLabel("列数"), "Label3");
        Text3 = named(new QLineEdit, "Text3");
        Text3->setMaximumWidth(80);
        top->addWidget(Label3, 1, 2);
        top->addWidget(Text3, 1, 3);
    }
    top->setColumnStretch(4, 1);
    column->addLayout(top);

    auto* middle = new QHBoxLayout;
    // The view gets a pointer to the model's own grid, so cell contents need no copying in
    // showModel() or readControls().
    fgdGrid = new dialogs::TableGridView(&model.grid);
    fgdGrid->setMinimumSize(space ? 400 : 320, 260);
    middle->addWidget(fgdGrid, 1);
    auto* buttons = new QVBoxLayout;
    Command5 = named(new QPushButton("重置"), "Command5");
    Command1 = named(new QPushButton("导入..."), "Command1");
    Command2 = named(new QPushButton("导出..."), "Command2");
    buttons->addWidget(Command5);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    middle->addLayout(buttons);
    column->addLayout(middle, 1);
    SSTab1->addTab(page, "数据");

    // Enter in a count box sizes the grid, as "重置" does, rather than pressing OK.
    dialogs::enterClicks(Text2, Command5);
    if (Text3) dialogs::enterClicks(Text3, Command5);
    connect(Command5, &QPushButton::clicked, this, [this] { dialogs::runGuarded([this] { resetGrid(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { dialogs::runGuarded([this] { importFile(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { dialogs::runGuarded([this] { exportFile(); }); });
}

// Must run at the end of a derived constructor: showModel() calls the virtual showStyle(), which
// needs the derived dialog's controls to exist.
void TableDataDialog::finish() {
    Command3 = nullptr;
    Command4 = nullptr;
    dialogs::tabsOverOkCancel(
        this, SSTab1, Command3, Command4, [this] { confirm(); }, "Command3", "Command4");
    SSTab1->setCurrentIndex(0);
    showModel();
    // The size is fixed last, when the pages, the buttons and the shown texts can all count
    // towards the size hint.
    setFixedSize(sizeHint());
}

// The member pointer lets one handler serve any colour of the model. chooseColor_ is looked up at
// the click, so a chooser replaced after construction is the one used.
void TableDataDialog::bindSwatch(ColorSwatch* swatch, int32_t TableDialogModel::*value) {
    connect(swatch, &ColorSwatch::clicked, this, [this, swatch, value] {
        // A cancelled colour dialog leaves the swatch as it was.
        if (const auto chosen = chooseColor_(swatch->color(), this)) {
            model.*value = *chosen;
            swatch->setColor(*chosen);
        }
    });
}

void TableDataDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    dialogs::showText(Text1, model.name);
    dialogs::showText(Text2, model.countText);
    if (Text3) dialogs::showText(Text3, model.columnsText);
    // The grid data may have been replaced in the model, for example by an import, so the view has
    // to be told to show it again.
    fgdGrid->gridModel()->refresh();
    showStyle();
}

void TableDataDialog::readControls() {
    model.name = textOf(Text1);
    model.countText = textOf(Text2);
    if (Text3) model.columnsText = textOf(Text3);
    readStyle();
}

// The typed counts must reach the model before reset() sizes the grid from them. When reset()
// returns false the view is left alone.
void TableDataDialog::resetGrid() {
    readControls();
    if (model.reset()) fgdGrid->gridModel()->refresh();
}

void TableDataDialog::importFile() {
    // Reading first keeps unsaved edits: showModel() below rewrites the controls from the model
    // and would otherwise bring back older values.
    readControls();
    const std::string path = chooseFile_(false, this);
    if (path.empty()) return;
    const document::TableFileRead read = document::readTableFile(path);
    switch (read.failure) {
        case document::TableFileRead::Failure::CannotOpen: showError("无法打开文件：" + path); return;
        case document::TableFileRead::Failure::TooLarge: showError("表数据文件太大，无法导入。"); return;
        case document::TableFileRead::Failure::None: break;
    }
    // The controls are refreshed only when the model accepts the text.
    if (model.importFileText(read.text, path)) showModel();
}

void TableDataDialog::exportFile() {
    readControls();
    const std::string path = chooseFile_(true, this);
    if (path.empty()) return;
    // The text is made before the file is touched, so when the model gives none, nothing is
    // written.
    const auto text = model.exportText();
    if (!text) return;
    std::string reason;
    if (!document::writeTableFile(path, model.variant(), *text, &reason))
        showError("无法保存文件：" + path + "\n" + reason);
}

// The checks run in order: counts, presence of points, then single cells. The first one that fails
// returns before accept(), so the dialog stays open with the input in place.
void TableDataDialog::confirm() {
    readControls();
    if (!model.countsAcceptable()) return;
    if (!model.pointsEntered()) {
        dialogs::refusedAtOk(this, "fgdGrid");  // back on the grid, where the points are typed
        return;
    }
    if (const auto refused = model.refusedCell()) {
        dialogs::refusedAtOk(this, "fgdGrid");
        fgdGrid->goToCell(refused->row, refused->column);  // the dialog stays on the refused cell
        return;
    }
    accept();
}

// ---- TableDialog -------------------------------------------------------------------------------------

TableDialog::TableDialog(QWidget* owner)
    : TableDataDialog(document::TableVariant::Flat2D, "TableDialog", owner) {
    // Adds a tab whose row 0 holds the check box, and returns the grid for further rows. The check
    // box pointer is taken by reference so that the call sets the dialog's member.
    auto page = [this](const char* title, QCheckBox*& check, const char* checkName, const char* caption) {
        auto* widget = new QWidget;
        auto* grid = new QGridLayout(widget);
        check = named(new QCheckBox(QString::fromUtf8(caption)), checkName);
        grid->addWidget(check, 0, 0, 1, 2);
        grid->setColumnStretch(2, 1);
        SSTab1->addTab(widget, QString::fromUtf8(title));
        return grid;
    };
    // Puts a label in column 0 and its control in column 1; callers count from row 1 because the
    // check box fills row 0.
    auto row = [](QGridLayout* grid, int r, const char* labelName, const char* label, QWidget* control) {
        grid->addWidget(named(new QLabel(QString::fromUtf8(label)), labelName), r, 0);
        grid->addWidget(control, r, 1);
    };

    QGridLayout* line = page("线形图", Check1, "Check1", "显示线形图");
    row(line, 1, "Label2", "颜色", Picture1 = named(new ColorSwatch, "Picture1"));
    row(line, 2, "Label3", "线宽", Combo1 = typedPickList("Combo1", dialogs::lineWidthItems()));
    // The empty row after the last control takes the spare height: row 3 here after rows 1 and 2,
    // row 4 on the scatter page, which has three controls.
    line->setRowStretch(3, 1);

    QGridLayout* scatter = page("散点图", Check2, "Check2", "显示散点图");
    row(scatter, 1, "Label4", "颜色", Picture2 = named(new ColorSwatch, "Picture2"));
    row(scatter, 2, "Label6", "大小", Combo2 = typedPickList("Combo2", dialogs::markerSizeItems()));
    row(scatter, 3, "Label5", "标记", Combo4 = typedPickList("Combo4", dialogs::markerItems()));
    scatter->setRowStretch(4, 1);

    QGridLayout* fit = page("曲线拟合", Check3, "Check3", "显示拟合曲线");
    row(fit, 1, "Label7", "颜色", Picture4 = named(new ColorSwatch, "Picture4"));
    row(fit, 2, "Label8", "线宽", Combo3 = typedPickList("Combo3", dialogs::lineWidthItems()));
    fit->setRowStretch(3, 1);

    bindSwatch(Picture1, &TableDialogModel::lineColor);
    bindSwatch(Picture2, &TableDialogModel::scatterColor);
    bindSwatch(Picture4, &TableDialogModel::fitColor);
    finish();
}

void TableDialog::showStyle() {
    Check1->setChecked(model.showLine);
    Picture1->setColor(model.lineColor);
    showList(Combo1, model.lineWidth.shown);
    Check2->setChecked(model.showScatter);
    Picture2->setColor(model.scatterColor);
    showList(Combo2, model.scatterSize.shown);
    showList(Combo4, model.marker.shown);
    Check3->setChecked(model.showFit);
    Picture4->setColor(model.fitColor);
    showList(Combo3, model.fitWidth.shown);
}

// The colours are missing here on purpose: bindSwatch() has already stored them in the model when
// they were chosen.
void TableDialog::readStyle() {
    model.showLine = Check1->isChecked();
    model.lineWidth.shown = dialogs::listStateOf(Combo1);
    model.showScatter = Check2->isChecked();
    model.scatterSize.shown = dialogs::listStateOf(Combo2);
    model.marker.shown = dialogs::listStateOf(Combo4);
    model.showFit = Check3->isChecked();
    model.fitWidth.shown = dialogs::listStateOf(Combo3);
}

// ---- 2.5D and 3D --------------------------------------------------------------------------------

ShadedTableDialog::ShadedTableDialog(document::TableVariant variant, const char* name,
                                     const char* smoothnessTitle, QWidget* owner)
    : TableDataDialog(variant, name, owner) {
    dialogs::AppearanceLayout layout;
    layout.smoothnessTitle = smoothnessTitle;
    // The pages get the address of chooseColor_, not a copy. The returned set of controls is what
    // showStyle() and readStyle() work on, so it must be filled before finish() runs.
    appearance = dialogs::addAppearancePages(SSTab1, layout, &model.appearance, &chooseColor_);
}

void ShadedTableDialog::showStyle() {
    dialogs::showAppearance(appearance, model.appearance);
}

void ShadedTableDialog::readStyle() {
    dialogs::readAppearance(appearance, model.appearance);
}

StripTableDialog::StripTableDialog(QWidget* owner)
    : ShadedTableDialog(document::TableVariant::Strip25D, "StripTableDialog", "平滑度", owner) {
    // Called here and not in ShadedTableDialog, whose constructor only adds the pages, so that
    // each concrete dialog ends its own construction.
    finish();
}

SurfaceTableDialog::SurfaceTableDialog(QWidget* owner)
    : ShadedTableDialog(document::TableVariant::Grid3D, "SurfaceTableDialog", "光滑度", owner) {
    finish();
}

/*
 * Builds the contour, vector field and colour map dialogs on a common base that owns the model and
 * the function page. Each derived constructor adds its own second page, ties its colour swatches
 * to model fields and then calls finish, which completes the frame and shows the model. Typed
 * texts travel to the model only when readControls runs, as it does on OK, but a picked colour is
 * stored at once. The base handles the common fields and leaves the second page to showPlot and
 * readPlot.
 */
#include "dialogs/special_plot_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "dialogs/model_dialog.h"
#include "dialogs/settings_widgets.h"

using dialogs::named;
using dialogs::SpecialPlotDialogModel;
using dialogs::SpecialPlotKind;
using dialogs::textOf;

namespace {

// Created without a parent; the widget gets one, and with it an owner that deletes it, once its
// layout belongs to a page or group box. The caption is decoded as UTF-8 because it may hold
// Chinese text.
QLabel* label(const char* name, const char* text) {
    return named(new QLabel(QString::fromUtf8(text)), name);
}

QLineEdit* box(const char* name) {
    return named(new QLineEdit, name);
}

}  // namespace

// ---- SpecialPlotDialog --------------------------------------------------------------------------

SpecialPlotDialog::SpecialPlotDialog(SpecialPlotKind kind, const char* name, QWidget* owner)
    : QDialog(owner), model(kind) {
    dialogs::makeFixedDialog(this, name);
    SSTab1 = named(new QTabWidget, "SSTab1");
    buildFunctionPage();
}

// Runs in the base constructor, after the model has been built, because the tooltips below are
// taken from it. The controls stay empty here; showModel fills them later.
void SpecialPlotDialog::buildFunctionPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Label1 = label("Label1", "名称"));
    nameRow->addWidget(Text1 = box("Text1"), 1);
    column->addLayout(nameRow);

    Frame1 = named(new QGroupBox("函数"), "Frame1");
    auto* functions = new QGridLayout(Frame1);
    functions->addWidget(Label3 = label("Label3", "X(u,v)"), 0, 0);
    functions->addWidget(Text2 = box("Text2"), 0, 1);
    functions->addWidget(Label4 = label("Label4", "Y(u,v)"), 1, 0);
    functions->addWidget(Text3 = box("Text3"), 1, 1);
    functions->addWidget(Label5 = label("Label5", "Z(u,v)"), 2, 0);
    functions->addWidget(Text4 = box("Text4"), 2, 1);
    Text2->setMinimumWidth(320);
    column->addWidget(Frame1);

    Frame2 = named(new QGroupBox("参数的取值范围"), "Frame2");
    auto* ranges = new QGridLayout(Frame2);
    // Lays out three label and box pairs in one grid row. The column counter runs on across the
    // pairs, so labels land in columns 0, 2 and 4 and boxes in 1, 3 and 5, which lines up the u
    // row with the v row.
    auto row = [ranges](int r, QLabel* a, QLineEdit* ta, QLabel* b, QLineEdit* tb, QLabel* c, QLineEdit* tc) {
        int col = 0;
        for (auto [l, t] : {std::pair{a, ta}, std::pair{b, tb}, std::pair{c, tc}}) {
            t->setMaximumWidth(90);
            ranges->addWidget(l, r, col++);
            ranges->addWidget(t, r, col++);
        }
    };
    // The assignments inside the arguments create the controls and set the members before the row
    // is laid out. C++ leaves the order of the arguments open, so none of them may depend on
    // another.
    row(0, Label6 = label("Label6", "最小u"), Text5 = box("Text5"), Label7 = label("Label7", "最大u"),
        Text6 = box("Text6"), Label8 = label("Label8", "分段u"), Text7 = box("Text7"));
    row(1, Label9 = label("Label9", "最小v"), Text8 = box("Text8"), Label10 = label("Label10", "最大v"),
        Text9 = box("Text9"), Label11 = label("Label11", "分段v"), Text10 = box("Text10"));
    const QString tip = QString::fromStdString(model.stepsTip);
    // The casts give the list one element type; labels and line edits would otherwise stop the
    // loop from deducing it. Text7 is left out because it has a tip of its own.
    for (QWidget* w :
         {static_cast<QWidget*>(Label8), static_cast<QWidget*>(Label11), static_cast<QWidget*>(Text10)})
        w->setToolTip(tip);
    Text7->setToolTip(QString::fromStdString(model.stepsUBoxTip));
    column->addWidget(Frame2);
    column->addStretch();
    SSTab1->addTab(page, "函数");
}

// Must be the last call of each derived constructor. It shows the model, which reaches showPlot
// and writes to the second page's widgets, so these must exist; called from the base constructor,
// it would not reach the derived showPlot at all. The size is fixed at the end, when both pages
// can count towards the size hint.
void SpecialPlotDialog::finish() {
    dialogs::tabsOverOkCancel(this, SSTab1, Command1, Command2, [this] { confirm(); });
    SSTab1->setCurrentIndex(0);
    showModel();
    dialogs::focusOnOpen(this, "Text2");
    setFixedSize(sizeHint());
}

// The pointer to member names the colour field to write, so one handler serves every swatch. It is
// applied to this dialog's model at the time of the click.
void SpecialPlotDialog::bindSwatch(ColorSwatch* swatch, int32_t SpecialPlotDialogModel::*value) {
    connect(swatch, &ColorSwatch::clicked, this, [this, swatch, value] {
        dialogs::runGuarded([this, swatch, value] {
            // The chooser starts from the colour now shown. An empty result changes neither the
            // model nor the swatch; a chosen colour goes to both, which keeps them in step.
            if (const auto chosen = chooseColor_(swatch->color(), this)) {
                model.*value = *chosen;
                swatch->setColor(*chosen);
            }
        });
    });
}

void SpecialPlotDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    dialogs::showText(Text1, model.name);
    dialogs::showText(Text2, model.expressionX);
    dialogs::showText(Text3, model.expressionY);
    dialogs::showText(Text4, model.expressionZ);
    dialogs::showText(Text5, model.minU.text);
    dialogs::showText(Text6, model.maxU.text);
    dialogs::showText(Text7, model.stepsU);
    dialogs::showText(Text8, model.minV.text);
    dialogs::showText(Text9, model.maxV.text);
    dialogs::showText(Text10, model.stepsV);
    showPlot();
}

// Takes only the text of the range fields and leaves the rest of each field's state alone. The
// second page is read last, through readPlot.
void SpecialPlotDialog::readControls() {
    model.name = textOf(Text1);
    model.expressionX = textOf(Text2);
    model.expressionY = textOf(Text3);
    model.expressionZ = textOf(Text4);
    model.minU.text = textOf(Text5);
    model.maxU.text = textOf(Text6);
    model.stepsU = textOf(Text7);
    model.minV.text = textOf(Text8);
    model.maxV.text = textOf(Text9);
    model.stepsV = textOf(Text10);
    readPlot();
}

// The controls are read first because the check works on the model. After a refusal the dialog
// stays open, and the model already holds the refused texts.
void SpecialPlotDialog::confirm() {
    readControls();
    if (dialogs::refusedAtOk(this, model.checkForOk().refusedBox())) return;
    accept();
}

// ---- ContourPlotDialog
// -------------------------------------------------------------------------------------

ContourPlotDialog::ContourPlotDialog(QWidget* owner)
    : SpecialPlotDialog(SpecialPlotKind::Contour, "ContourPlotDialog", owner) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(Label12 = label("Label12", "等值线条数"), 0, 0);
    grid->addWidget(Text11 = box("Text11"), 0, 1);
    Text11->setMaximumWidth(90);

    Frame3 = named(new QGroupBox("颜色"), "Frame3");
    auto* colors = new QGridLayout(Frame3);
    colors->addWidget(Option1 = named(new QRadioButton("单色"), "Option1"), 0, 0);
    colors->addWidget(Picture1 = named(new ColorSwatch, "Picture1"), 0, 1);
    colors->addWidget(Option2 = named(new QRadioButton("渐变色"), "Option2"), 1, 0);
    colors->addWidget(Label13 = label("Label13", "颜色1"), 1, 1);
    colors->addWidget(Picture2 = named(new ColorSwatch, "Picture2"), 1, 2);
    colors->addWidget(Label14 = label("Label14", "颜色2"), 2, 1);
    colors->addWidget(Picture3 = named(new ColorSwatch, "Picture3"), 2, 2);
    colors->setColumnStretch(3, 1);
    // The frame spans columns 0 to 2. The stretch set below on column 2 and on the empty row 3
    // takes up spare room, so the controls keep to the top left.
    grid->addWidget(Frame3, 1, 0, 1, 3);

    grid->addWidget(Label15 = label("Label15", "线宽"), 2, 0);
    // The list takes a typed width as well.
    grid->addWidget(Combo2 = dialogs::typedPickList("Combo2", dialogs::contourWidthItems()), 2, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    SSTab1->addTab(page, "等值线");

    // The two swatches of the second colour are not kept in step: a pick repaints only its own.
    bindSwatch(Picture1, &SpecialPlotDialogModel::singleSwatch);
    bindSwatch(Picture2, &SpecialPlotDialogModel::firstSwatch);
    bindSwatch(Picture3, &SpecialPlotDialogModel::secondSwatch);
    finish();
}

void ContourPlotDialog::showPlot() {
    dialogs::showText(Text11, model.levels);
    Option1->setChecked(model.singleColor);
    // Both calls are needed. Radio buttons in one group box exclude each other, and Qt ignores
    // unchecking the one that is checked; when singleColor is false, it is checking Option2 that
    // clears Option1.
    Option2->setChecked(!model.singleColor);
    Picture1->setColor(model.singleSwatch);
    Picture2->setColor(model.firstSwatch);
    Picture3->setColor(model.secondSwatch);
    dialogs::showList(Combo2, model.lineWidth.shown);
}

// The colours are not read here, since the swatch handlers have already stored them.
void ContourPlotDialog::readPlot() {
    model.levels = textOf(Text11);
    model.singleColor = Option1->isChecked();
    // Item and text are kept together, because an editable list can show a typed width that
    // differs from its current item.
    model.lineWidth.shown = dialogs::listStateOf(Combo2);
}

// ---- VectorFieldDialog
// -------------------------------------------------------------------------------------

VectorFieldDialog::VectorFieldDialog(QWidget* owner)
    : SpecialPlotDialog(SpecialPlotKind::VectorField, "VectorFieldDialog", owner) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(Label12 = label("Label12", "颜色"), 0, 0);
    grid->addWidget(Picture1 = named(new ColorSwatch, "Picture1"), 0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    SSTab1->addTab(page, "矢量");
    // This colour is the page's only input, and the handler stores it on each pick, so this dialog
    // defines no readPlot of its own.
    bindSwatch(Picture1, &SpecialPlotDialogModel::arrowSwatch);
    finish();
}

void VectorFieldDialog::showPlot() {
    Picture1->setColor(model.arrowSwatch);
}

// ---- ColorMapDialog -------------------------------------------------------------------------------------

ColorMapDialog::ColorMapDialog(QWidget* owner)
    : SpecialPlotDialog(SpecialPlotKind::ColorMap, "ColorMapDialog", owner) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    Frame3 = named(new QGroupBox("颜色"), "Frame3");
    auto* colors = new QGridLayout(Frame3);
    colors->addWidget(Label13 = label("Label13", "颜色1"), 0, 0);
    colors->addWidget(Picture2 = named(new ColorSwatch, "Picture2"), 0, 1);
    colors->addWidget(Label14 = label("Label14", "颜色2"), 1, 0);
    colors->addWidget(Picture3 = named(new ColorSwatch, "Picture3"), 1, 1);
    colors->setColumnStretch(2, 1);
    column->addWidget(Frame3);
    column->addStretch();
    SSTab1->addTab(page, "色谱");
    // These are the same two model fields that the contour dialog binds to its Picture2 and
    // Picture3, so a change to their meaning affects both dialogs.
    bindSwatch(Picture2, &SpecialPlotDialogModel::firstSwatch);
    bindSwatch(Picture3, &SpecialPlotDialogModel::secondSwatch);
    finish();
}

// First reached from finish in the constructor, hence both swatches must be created before that
// call.
void ColorMapDialog::showPlot() {
    Picture2->setColor(model.firstSwatch);
    Picture3->setColor(model.secondSwatch);
}

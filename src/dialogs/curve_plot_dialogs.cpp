/*
 * Builds the widgets of two tabbed dialogs and moves values between them and their plain models.
 * Each constructor fills the pages, binds the swatches to colour fields of the model, installs the
 * layout and then calls finish(). After that showModel copies the model into the controls and
 * readControls copies the controls back. Colours are the exception: readControls skips them,
 * because the swatches work on the model's fields by reference. Numbers and list choices travel as
 * raw text and list state, and the model interprets them when it checks or applies them.
 */
#include "dialogs/curve_plot_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/settings_widgets.h"

using dialogs::listStateOf;
using dialogs::named;
using dialogs::showList;
using dialogs::showText;
using dialogs::textOf;

namespace {

// The label has no parent yet; it gets one when its layout belongs to a widget, so each label made
// here must be added to a layout.
QLabel* label(const char* text, const char* name) {
    return named(new QLabel(QString::fromUtf8(text)), name);
}

QLineEdit* box(const char* name) {
    return named(new QLineEdit, name);
}

// Column 4 takes the spare width, which keeps the label and box pairs in columns 0 to 3 compact.
// The returned grid belongs to the group box.
QGridLayout* frame(QVBoxLayout* column, const char* title, const char* name) {
    auto* group = named(new QGroupBox(QString::fromUtf8(title)), name);
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(4, 1);
    column->addWidget(group);
    return grid;
}

// Tabs appear in the order of these calls, so the first page made has index 0, the one the
// constructors select at their end.
QVBoxLayout* page(QTabWidget* tabs, const char* title) {
    auto* widget = new QWidget;
    auto* column = new QVBoxLayout(widget);
    tabs->addTab(widget, QString::fromUtf8(title));
    return column;
}

// The page "函数" both dialogs begin with: the name, then the frames the caller fills.
QGridLayout* namedRow(QVBoxLayout* column, QLineEdit*& name) {
    auto* grid = new QGridLayout;
    grid->addWidget(label("名称", "Label1"), 0, 0);
    // The parameter is a reference to the dialog's member, so the caller's Text1 points to the new
    // box once this returns.
    grid->addWidget(name = box("Text1"), 0, 1);
    column->addLayout(grid);
    return grid;
}

}  // namespace

// ---- IntersectionDialog
// -------------------------------------------------------------------------------------

IntersectionDialog::IntersectionDialog(QWidget* owner) : ModelDialog("IntersectionDialog", owner) {
    // Created without a parent; adding it to the dialog's own layout near the end of the
    // constructor hands it over to the dialog.
    SSTab1 = named(new QTabWidget, "SSTab1");

    QVBoxLayout* functions = page(SSTab1, "函数");
    namedRow(functions, Text1);
    QGridLayout* curves = frame(functions, "函数", "Frame1");
    curves->addWidget(label("y1(x)", "Label3"), 0, 0);
    // The box spans columns 1 to 4 and so reaches the stretching column: a formula gets the width
    // the dialog has to spare.
    curves->addWidget(Text2 = box("Text2"), 0, 1, 1, 4);
    curves->addWidget(label("y2(x)", "Label4"), 1, 0);
    curves->addWidget(Text3 = box("Text3"), 1, 1, 1, 4);
    QGridLayout* ranges = frame(functions, "自变量的取值范围", "Frame2");
    // Held in a local variable because its tool tip is set after it has gone into the grid.
    QLabel* stepsLabel = label("分段 x", "Label7");
    ranges->addWidget(label("最小 x", "Label5"), 0, 0);
    ranges->addWidget(Text4 = box("Text4"), 0, 1);
    ranges->addWidget(label("最大 x", "Label6"), 0, 2);
    ranges->addWidget(Text5 = box("Text5"), 0, 3);
    ranges->addWidget(stepsLabel, 0, 4);
    ranges->addWidget(Text6 = box("Text6"), 0, 5);
    ranges->addWidget(label("最小 y", "Label15"), 1, 0);
    ranges->addWidget(Text7 = box("Text7"), 1, 1);
    ranges->addWidget(label("最大 y", "Label16"), 1, 2);
    ranges->addWidget(Text8 = box("Text8"), 1, 3);
    Text6->setToolTip("Recommended Value: 100 - 500");
    stepsLabel->setToolTip("Recommended Value: 30 - 100");
    functions->addStretch();

    QVBoxLayout* style = page(SSTab1, "曲线");
    QGridLayout* first = frame(style, "函数1", "Frame3");
    first->addWidget(label("颜色", "Label2"), 0, 0);
    first->addWidget(Picture1 = named(new ColorSwatch, "Picture1"), 0, 1);
    first->addWidget(label("线宽", "Label8"), 0, 2);
    first->addWidget(Combo1 = dialogs::typedPickList("Combo1", dialogs::lineWidthItems()), 0, 3);
    QGridLayout* second = frame(style, "函数2", "Frame4");
    second->addWidget(label("颜色", "Label9"), 0, 0);
    second->addWidget(Picture2 = named(new ColorSwatch, "Picture2"), 0, 1);
    second->addWidget(label("线宽", "Label10"), 0, 2);
    second->addWidget(Combo2 = dialogs::typedPickList("Combo2", dialogs::lineWidthItems()), 0, 3);
    style->addStretch();

    QVBoxLayout* crossing = page(SSTab1, "相交");
    crossing->addWidget(Check1 = named(new QCheckBox("显示交点"), "Check1"));
    QGridLayout* points = frame(crossing, "交点的属性", "Frame5");
    points->addWidget(label("颜色", "Label11"), 0, 0);
    points->addWidget(Picture3 = named(new ColorSwatch, "Picture3"), 0, 1);
    points->addWidget(label("大小", "Label12"), 1, 0);
    // The point size offers the line width list, 1 to 8, and not the marker sizes. The model's
    // pointSize uses the same list; the two must stay the same, since the model looks a chosen row
    // up in its own items.
    points->addWidget(Combo3 = dialogs::typedPickList("Combo3", dialogs::lineWidthItems()), 1, 1);
    points->addWidget(label("标记", "Label13"), 1, 2);
    points->addWidget(Combo4 = dialogs::typedPickList("Combo4", dialogs::markerItems()), 1, 3);
    crossing->addWidget(Check2 = named(new QCheckBox("计算相交区域的面积"), "Check2"));
    QGridLayout* area = frame(crossing, "相交区域的属性", "Frame6");
    area->addWidget(label("颜色", "Label14"), 0, 0);
    area->addWidget(Picture4 = named(new ColorSwatch, "Picture4"), 0, 1);
    crossing->addStretch();

    // Each lambda returns a reference to the model's colour, looked up at the time of the call.
    // This binding is the way a chosen colour reaches the model, as readControls does not look at
    // the swatches; a new swatch needs a line here too.
    bindSwatch(Picture1, [this]() -> int32_t& { return model.color1; });
    bindSwatch(Picture2, [this]() -> int32_t& { return model.color2; });
    bindSwatch(Picture3, [this]() -> int32_t& { return model.pointColor; });
    bindSwatch(Picture4, [this]() -> int32_t& { return model.areaColor; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons());
    SSTab1->setCurrentIndex(0);
    // Keep this after the pages are built: showModel and readControls dereference the control
    // pointers, which are null until then.
    finish();
    // The name must match the one given to the box above. Typing starts in the first formula, not
    // in the name box.
    dialogs::focusOnOpen(this, "Text2");
}

// Overwrites what the controls hold, so entries not yet taken over by readControls are lost.
void IntersectionDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    showText(Text1, model.name);
    showText(Text2, model.curve1);
    showText(Text3, model.curve2);
    // The text goes out unchanged, a formula such as "2pi" included. FloatField recognises an
    // unedited box by comparing its text with the filled one, so reformatting here would lose the
    // exact filled value.
    showText(Text4, model.xMin.text);
    showText(Text5, model.xMax.text);
    showText(Text6, model.xSteps);
    showText(Text7, model.yMin.text);
    showText(Text8, model.yMax.text);
    Picture1->setColor(model.color1);
    showList(Combo1, model.width1.shown);
    Picture2->setColor(model.color2);
    showList(Combo2, model.width2.shown);
    Check1->setChecked(model.showPoints);
    Picture3->setColor(model.pointColor);
    showList(Combo3, model.pointSize.shown);
    showList(Combo4, model.pointMarker.shown);
    Check2->setChecked(model.showArea);
    Picture4->setColor(model.areaColor);
}

// Replaces only the visible text and list states. The values remembered by fill stay in the
// fields, which lets them return the graph's own number for a control the user left alone.
void IntersectionDialog::readControls() {
    model.name = textOf(Text1);
    model.curve1 = textOf(Text2);
    model.curve2 = textOf(Text3);
    model.xMin.text = textOf(Text4);
    model.xMax.text = textOf(Text5);
    model.xSteps = textOf(Text6);
    model.yMin.text = textOf(Text7);
    model.yMax.text = textOf(Text8);
    // Takes the row and text as they are; turning them into a number, or into no value, is left to
    // ValueList::value().
    model.width1.shown = listStateOf(Combo1);
    model.width2.shown = listStateOf(Combo2);
    model.showPoints = Check1->isChecked();
    model.pointSize.shown = listStateOf(Combo3);
    model.pointMarker.shown = listStateOf(Combo4);
    model.showArea = Check2->isChecked();
}

// ---- StepStemDialog -------------------------------------------------------------------------------------

StepStemDialog::StepStemDialog(QWidget* owner) : ModelDialog("StepStemDialog", owner) {
    // The control names carry other meanings here than in IntersectionDialog: Combo1 is the head
    // size and Combo2 the step width. Text3 does not exist in this dialog.
    SSTab1 = named(new QTabWidget, "SSTab1");

    QVBoxLayout* functions = page(SSTab1, "函数");
    namedRow(functions, Text1);
    QGridLayout* curve = frame(functions, "函数", "Frame1");
    curve->addWidget(label("y(x)", "Label3"), 0, 0);
    curve->addWidget(Text2 = box("Text2"), 0, 1, 1, 4);
    QGridLayout* ranges = frame(functions, "自变量的取值范围", "Frame2");
    QLabel* stepsLabel = label("分段 x", "Label7");
    ranges->addWidget(label("最小 x", "Label5"), 0, 0);
    ranges->addWidget(Text4 = box("Text4"), 0, 1);
    ranges->addWidget(label("最大 x", "Label6"), 0, 2);
    ranges->addWidget(Text5 = box("Text5"), 0, 3);
    ranges->addWidget(stepsLabel, 0, 4);
    ranges->addWidget(Text6 = box("Text6"), 0, 5);
    Text6->setToolTip("Recommended Value: 10 - 30");
    stepsLabel->setToolTip("Recommended Value: 10 - 30");
    functions->addStretch();

    QVBoxLayout* steps = page(SSTab1, "阶梯图");
    // Check2 sits on this page and Check1 on the next, so the numbers do not follow the page
    // order. Swapping them in showModel or readControls would exchange the two plots.
    steps->addWidget(Check2 = named(new QCheckBox("显示阶梯图"), "Check2"));
    auto* stepGrid = new QGridLayout;
    stepGrid->addWidget(label("颜色", "Label8"), 0, 0);
    stepGrid->addWidget(Picture1 = named(new ColorSwatch, "Picture1"), 0, 1);
    stepGrid->addWidget(label("线宽", "Label9"), 1, 0);
    stepGrid->addWidget(Combo2 = dialogs::typedPickList("Combo2", dialogs::lineWidthItems()), 1, 1);
    // This grid is not made by frame(), so it needs its own stretching column to keep the colour
    // and width at the left.
    stepGrid->setColumnStretch(2, 1);
    steps->addLayout(stepGrid);
    steps->addStretch();

    QVBoxLayout* stems = page(SSTab1, "火柴杆图");
    stems->addWidget(Check1 = named(new QCheckBox("显示火柴杆图"), "Check1"));
    QGridLayout* heads = frame(stems, "火柴头", "Frame3");
    heads->addWidget(label("颜色", "Label2"), 0, 0);
    heads->addWidget(Picture2 = named(new ColorSwatch, "Picture2"), 0, 1);
    heads->addWidget(label("大小", "Label4"), 1, 0);
    // Head sizes run from 1 to 9, one more than line widths. The combo and model.headSize must
    // share this list, or size 9 would have no row to show.
    heads->addWidget(Combo1 = dialogs::typedPickList("Combo1", dialogs::markerSizeItems()), 1, 1);
    heads->addWidget(label("标记", "Label10"), 1, 2);
    heads->addWidget(Combo3 = dialogs::typedPickList("Combo3", dialogs::markerItems()), 1, 3);
    QGridLayout* bodies = frame(stems, "火柴杆", "Frame4");
    bodies->addWidget(label("颜色", "Label11"), 0, 0);
    bodies->addWidget(Picture3 = named(new ColorSwatch, "Picture3"), 0, 1);
    bodies->addWidget(label("粗细", "Label12"), 1, 0);
    bodies->addWidget(Combo4 = dialogs::typedPickList("Combo4", dialogs::lineWidthItems()), 1, 1);
    stems->addStretch();

    // As in the other dialog, the swatches write through these references and readControls leaves
    // the colours out.
    bindSwatch(Picture1, [this]() -> int32_t& { return model.stepColor; });
    bindSwatch(Picture2, [this]() -> int32_t& { return model.headColor; });
    bindSwatch(Picture3, [this]() -> int32_t& { return model.bodyColor; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons());
    SSTab1->setCurrentIndex(0);
    finish();
    dialogs::focusOnOpen(this, "Text2");
}

void StepStemDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    showText(Text1, model.name);
    showText(Text2, model.curve);
    showText(Text4, model.xMin.text);
    showText(Text5, model.xMax.text);
    showText(Text6, model.xSteps);
    // The two check boxes are independent: a graph may show steps, stems, both or neither, and the
    // settings of a plot that is off are still shown.
    Check2->setChecked(model.showStep);
    Picture1->setColor(model.stepColor);
    showList(Combo2, model.stepWidth.shown);
    Check1->setChecked(model.showStem);
    Picture2->setColor(model.headColor);
    showList(Combo1, model.headSize.shown);
    showList(Combo3, model.headMarker.shown);
    Picture3->setColor(model.bodyColor);
    showList(Combo4, model.bodyWidth.shown);
}

// Must mirror showModel control for control, apart from the window title and the three colours.
void StepStemDialog::readControls() {
    model.name = textOf(Text1);
    model.curve = textOf(Text2);
    model.xMin.text = textOf(Text4);
    model.xMax.text = textOf(Text5);
    model.xSteps = textOf(Text6);
    model.showStep = Check2->isChecked();
    model.stepWidth.shown = listStateOf(Combo2);
    model.showStem = Check1->isChecked();
    model.headSize.shown = listStateOf(Combo1);
    model.headMarker.shown = listStateOf(Combo3);
    model.bodyWidth.shown = listStateOf(Combo4);
}

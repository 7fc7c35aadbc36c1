/*
 * Builds the Qt controls of the two point dialogs and moves values between them and a
 * PointDialogModel. One constructor lays out both variants from its animated flag, so the controls
 * of the t range exist only in the animated one. showModel copies the model into the controls;
 * readControls copies the texts, the size and the hollow choice back. The coordinate kind and the
 * colour reach the model through a handler and a bound reference instead. The check at OK judges
 * the model, so it sees typed texts only after readControls.
 */
#include "dialogs/point_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/settings_widgets.h"

using dialogs::listStateOf;
using dialogs::named;
using dialogs::showText;
using dialogs::textOf;

namespace {

// The label has no parent here; the widget whose layout takes it becomes its owner.
QLabel* label(const char* name, const char* text) {
    return named(new QLabel(QString::fromUtf8(text)), name);
}

}  // namespace

// The model is built before the body runs, with the same flag that picks the controls.
// model.animated() therefore tells later whether Text5, Text6 and Text7 exist; in the fixed-point
// dialog they stay null and must not be touched.
PointDialogBase::PointDialogBase(bool animated, const char* name, QWidget* owner)
    : ModelDialog(name, owner), model(animated) {
    SSTab1 = named(new QTabWidget, "SSTab1");

    // ---- "点" ----
    auto* pointPage = new QWidget;
    auto* pointGrid = new QGridLayout(pointPage);
    Label1 = label("Label1", "名称");
    Text1 = named(new QLineEdit, "Text1");
    Label2 = label("Label2", "坐标系类型");
    Combo1 = named(new QComboBox, "Combo1");
    pointGrid->addWidget(Label1, 0, 0);
    pointGrid->addWidget(Text1, 0, 1);
    pointGrid->addWidget(Label2, 1, 0);
    pointGrid->addWidget(Combo1, 1, 1);

    Frame1 = named(new QGroupBox(animated ? "坐标的表达式" : "坐标"), "Frame1");
    auto* coords = new QGridLayout(Frame1);
    // The three captions start empty because their wording depends on the coordinate kind;
    // showModel fills them.
    Label3 = named(new QLabel, "Label3");
    Label4 = named(new QLabel, "Label4");
    Label5 = named(new QLabel, "Label5");
    Text2 = named(new QLineEdit, "Text2");
    Text3 = named(new QLineEdit, "Text3");
    Text4 = named(new QLineEdit, "Text4");
    const std::pair<QLabel*, QLineEdit*> rows[] = {{Label3, Text2}, {Label4, Text3}, {Label5, Text4}};
    for (int i = 0; i < 3; ++i) {
        if (animated) {  // one row per coordinate
            coords->addWidget(rows[i].first, i, 0);
            coords->addWidget(rows[i].second, i, 1);
        } else {  // side by side
            // Each pair takes two columns of row 0: for i = 2 the label lands in column 4 and its
            // box in column 5.
            coords->addWidget(rows[i].first, 0, 2 * i);
            coords->addWidget(rows[i].second, 0, 2 * i + 1);
        }
    }
    pointGrid->addWidget(Frame1, 2, 0, 1, 2);

    if (animated) {
        tFrame = named(new QGroupBox("t的取值范围"), "Frame2");
        auto* t = new QGridLayout(tFrame);
        Text5 = named(new QLineEdit, "Text5");
        Text6 = named(new QLineEdit, "Text6");
        Text7 = named(new QLineEdit, "Text7");
        Text7->setToolTip("Recommended Value: 30 - 60");
        t->addWidget(label("Label6", "最小t"), 0, 0);
        t->addWidget(Text5, 0, 1);
        t->addWidget(label("Label7", "最大t"), 0, 2);
        t->addWidget(Text6, 0, 3);
        t->addWidget(label("Label8", "分段t"), 0, 4);
        t->addWidget(Text7, 0, 5);
        pointGrid->addWidget(tFrame, 3, 0, 1, 2);
    }
    // Row 4 lies below the last used row and takes the spare height, so the rows above stay
    // together at the top.
    pointGrid->setRowStretch(4, 1);
    SSTab1->addTab(pointPage, "点");

    // ---- "属性" ----
    auto* stylePage = new QWidget;
    auto* styleGrid = new QGridLayout(stylePage);
    Picture1 = named(new ColorSwatch, "Picture1");
    Combo2 = dialogs::typedPickList("Combo2", dialogs::markerSizeItems());
    // In the animated dialog the t range already uses Label6 to Label8 and Frame2, so the controls
    // of this page get later numbers there.
    styleGrid->addWidget(label(animated ? "Label9" : "Label6", "颜色"), 0, 0);
    styleGrid->addWidget(Picture1, 0, 1);
    styleGrid->addWidget(label(animated ? "Label10" : "Label7", "大小"), 1, 0);
    styleGrid->addWidget(Combo2, 1, 1);
    hollowFrame = named(new QGroupBox("空心/实心"), animated ? "Frame3" : "Frame2");
    auto* options = new QVBoxLayout(hollowFrame);
    // Both buttons share hollowFrame as parent, so Qt makes them exclusive: checking one clears
    // the other, and showModel needs to set only one.
    Option1 = named(new QRadioButton("实心"), "Option1");
    Option2 = named(new QRadioButton("空心"), "Option2");
    options->addWidget(Option1);
    options->addWidget(Option2);
    styleGrid->addWidget(hollowFrame, 2, 0, 1, 2);
    styleGrid->setColumnStretch(2, 1);
    styleGrid->setRowStretch(3, 1);
    SSTab1->addTab(stylePage, "属性");

    // The swatch gets a reference to model.color, which is why readControls has no line for the
    // colour.
    bindSwatch(Picture1, [this]() -> int32_t& { return model.color; });
    // Qt sends activated only when the user picks an item, so filling the list in showModel does
    // not come back here as a choice.
    connect(Combo1, &QComboBox::activated, this,
            [this](int index) { react([this, index] { model.chooseCoordKind(index); }); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons());
    SSTab1->setCurrentIndex(0);
}

void PointDialogBase::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    showText(Text1, model.name);
    // The items go in before the selection, because coordKind is a position in this very list.
    dialogs::setItems(Combo1, model.coordItems);
    dialogs::showItem(Combo1, model.coordKind);
    QLabel* labels[] = {Label3, Label4, Label5};
    QLineEdit* boxes[] = {Text2, Text3, Text4};
    for (std::size_t i = 0; i < 3; ++i) {
        labels[i]->setText(QString::fromStdString(model.coordLabels[i]));
        showText(boxes[i], model.coordinates[i]);
    }
    Label5->setVisible(model.thirdRowVisible);
    Text4->setVisible(model.thirdRowVisible);
    if (model.animated()) {
        showText(Text5, model.tMin.text);
        showText(Text6, model.tMax.text);
        showText(Text7, model.tSteps);
        Text7->setEnabled(model.tStepsEnabled);
    }
    Picture1->setColor(model.color);
    dialogs::showList(Combo2, model.size.shown);
    hollowFrame->setVisible(model.hollowFrameVisible);
    (model.hollow ? Option2 : Option1)->setChecked(true);
}

// tSteps is not read back, since prepare and fill disable its box. The hollow choice is read even
// while its frame is hidden; apply then ignores it.
void PointDialogBase::readControls() {
    model.name = textOf(Text1);
    model.coordinates = {textOf(Text2), textOf(Text3), textOf(Text4)};
    if (model.animated()) {
        model.tMin.text = textOf(Text5);
        model.tMax.text = textOf(Text6);
    }
    model.size.shown = listStateOf(Combo2);
    model.hollow = Option2->isChecked();
}

PointDialog::PointDialog(QWidget* owner) : PointDialogBase(false, "PointDialog", owner) {
    // The base constructor has made every control by the time finish runs.
    finish();
    dialogs::focusOnOpen(this, "Text2");
}

PointAnimationDialog::PointAnimationDialog(QWidget* owner)
    : PointDialogBase(true, "PointAnimationDialog", owner) {
    finish();
    // Focus starts on the first coordinate, passing over the name box above it.
    dialogs::focusOnOpen(this, "Text2");
}

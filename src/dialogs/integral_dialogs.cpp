/*
 * Builds the Qt controls of the two integral dialogs and copies values between them and a
 * plain-data model. The shared base creates the controls both dialogs use; a derived constructor
 * places them, adds its own, and then calls finish, which appends the style pages and shows the
 * model. On OK, confirm reads the controls into the model and accepts once the model's checks
 * pass. A new choice in Combo2 goes to the model, which picks the captions that showLabels copies
 * back. The same control can mean different things: Text1 is the integrand in one dialog and the
 * lower z or r bound in the other.
 */
#include "dialogs/integral_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/model_dialog.h"
#include "dialogs/settings_widgets.h"

using dialogs::named;
using dialogs::showText;
using dialogs::textOf;

namespace {

// The edit starts without a parent, so the caller has to put it into a layout, which gives it one.
QLineEdit* box(const char* name, int width = 110) {
    auto* edit = named(new QLineEdit, name);
    edit->setMinimumWidth(width);
    return edit;
}

QLabel* label(const char* name, const char* caption = "") {
    return named(new QLabel(QString::fromUtf8(caption)), name);
}

void showCaption(QLabel* target, const std::string& caption) {
    target->setText(QString::fromStdString(caption));
}

// The order is part of the contract: item 0, 1, 2 stands for CoordType 3, 4, 5, and showModel and
// readControls convert with a fixed offset of 3. The static list is built once, so the returned
// reference stays valid.
const std::vector<std::string>& spaceCoordinateItems() {
    static const std::vector<std::string> items = {"直角坐标系", "柱面坐标系", "球面坐标系"};
    return items;
}

}  // namespace

// ---- IntegralDialog -----------------------------------------------------------------------------

IntegralDialog::IntegralDialog(const char* name, QWidget* owner) : QDialog(owner) {
    dialogs::makeFixedDialog(this, name);
    SSTab1 = named(new QTabWidget, "SSTab1");
}

// Hands back the new page through `page`; the caller must add it to SSTab1. Label2, Text1, Frame4
// and Check2 are created here but not placed, because the two dialogs put them in different spots.
// A derived constructor that leaves one out would keep a control without a parent.
QVBoxLayout* IntegralDialog::buildFunctionPage(const std::vector<std::string>& items, const char* frameTitle,
                                               QWidget*& page) {
    page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    Label4 = label("Label4", "坐标系");
    Combo2 = dialogs::pickList("Combo2", items);
    top->addWidget(Label4);
    top->addWidget(Combo2);
    top->addStretch();
    column->addLayout(top);

    Label2 = label("Label2");
    Text1 = box("Text1");
    Frame4 = named(new QGroupBox(QString::fromUtf8(frameTitle)), "Frame4");
    // Passing Frame4 installs the grid on the frame, so widgets added to region_ later, also by a
    // derived constructor, become children of Frame4.
    region_ = new QGridLayout(Frame4);
    Label17 = label("Label17");
    Label18 = label("Label18");
    Label19 = label("Label19");
    Text5 = box("Text5");
    Text6 = box("Text6");
    Text7 = box("Text7", 60);
    Label19->setToolTip("Recommended Value: 30 - 60");
    Text7->setToolTip("Recommended Value: 30 - 60");
    Label3 = label("Label3");
    Label6 = label("Label6");
    Label8 = label("Label8");
    Text2 = box("Text2");
    Text4 = box("Text4");
    Text8 = box("Text8", 60);
    // One row per variable, with captions in the even columns and edits in the odd ones: Text6
    // sits in row 0, column 3. TripleIntegralDialog continues the grid at row 2.
    QWidget* rows[2][6] = {{Label17, Text5, Label18, Text6, Label19, Text7},
                           {Label3, Text2, Label6, Text4, Label8, Text8}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c) region_->addWidget(rows[r][c], r, c);
    Check2 = named(new QCheckBox("显示体积"), "Check2");
    return column;
}

// Must be called from the body of a derived constructor, after its own controls exist and its
// function page is in SSTab1. showModel is pure virtual here and reaches the derived override
// because the base constructor has already ended by then.
void IntegralDialog::finish(dialogs::SurfaceStylePages& style) {
    // The chooser is passed by address, since setColorChooser can replace it after the pages are
    // built.
    appearance = dialogs::addAppearancePages(SSTab1, dialogs::AppearanceLayout::setB(), &style.appearance,
                                             &chooseColor_);
    texture = dialogs::addTextureTransparencyPages(SSTab1, dialogs::TextureLayout::setB(), &chooseTexture_);
    dialogs::tabsOverOkCancel(this, SSTab1, Command1, Command2, [this] { confirm(); });
    // Index 0 is the function page, because the derived constructor added it before finish
    // appended the others.
    SSTab1->setCurrentIndex(0);
    showModel();
    // Measured after showModel, so that the size hint takes in the captions and window contents as
    // first shown.
    setFixedSize(sizeHint());
}

// ---- DoubleIntegralDialog
// -------------------------------------------------------------------------------------

DoubleIntegralDialog::DoubleIntegralDialog(QWidget* owner) : IntegralDialog("DoubleIntegralDialog", owner) {
    QWidget* page = nullptr;
    QVBoxLayout* column = buildFunctionPage(dialogs::planeCoordinateItems(), "变量取值范围", page);
    auto* integrand = new QHBoxLayout;
    Text1->setMinimumWidth(320);
    integrand->addWidget(Label2);
    // The stretch factor 1 gives the integrand box the spare width of its row, while its caption
    // keeps its own size.
    integrand->addWidget(Text1, 1);
    column->addLayout(integrand);
    column->addWidget(Frame4);
    Check1 = named(new QCheckBox("显示曲面"), "Check1");
    auto* checks = new QHBoxLayout;
    checks->addWidget(Check2);
    checks->addWidget(Check1);
    checks->addStretch();
    column->addLayout(checks);
    column->addStretch();
    SSTab1->addTab(page, "函数");
    showLabels();  // before the page is measured: its captions start as Load leaves them
    // QComboBox emits activated for a choice by the user, not for a change made by code, so
    // showModel can set the item without running this handler.
    connect(Combo2, &QComboBox::activated, this,
            [this](int) { dialogs::runGuarded([this] { Combo2_Click(); }); });
    // Comes after Check1 is created, because finish calls showModel and that sets Check1.
    finish(model.style);
    dialogs::focusOnOpen(this, "Text1");
}

void DoubleIntegralDialog::showLabels() {
    showCaption(Label2, model.Label2);
    showCaption(Label17, model.Label17);
    showCaption(Label18, model.Label18);
    showCaption(Label19, model.Label19);
    showCaption(Label3, model.Label3);
    showCaption(Label6, model.Label6);
    showCaption(Label8, model.Label8);
}

void DoubleIntegralDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    // Combo items count from 0 and CoordType from 1, so polar, CoordType 2, selects item 1.
    dialogs::showItem(Combo2, model.coordinates.chosen - 1);
    showText(Text1, model.integrand);
    showText(Text5, model.xLower.text);
    showText(Text6, model.xUpper.text);
    showText(Text7, model.xSteps);
    showText(Text2, model.yLower.text);
    showText(Text4, model.yUpper.text);
    showText(Text8, model.ySteps);
    Check2->setChecked(model.showVolume);
    Check1->setChecked(model.showSurface);
    // Setting the combo from code does not run Combo2_Click, so the captions have to be refreshed
    // here.
    showLabels();
    dialogs::showAppearance(appearance, model.style.appearance);
    dialogs::showTextureTransparency(texture, model.style.texture);
}

void DoubleIntegralDialog::readControls() {
    // With no item selected currentIndex is -1; the test keeps the model's former choice instead
    // of storing 0.
    if (Combo2->currentIndex() >= 0) model.coordinates.chosen = Combo2->currentIndex() + 1;
    model.integrand = textOf(Text1);
    model.xLower.text = textOf(Text5);
    model.xUpper.text = textOf(Text6);
    model.xSteps = textOf(Text7);
    model.yLower.text = textOf(Text2);
    model.yUpper.text = textOf(Text4);
    model.ySteps = textOf(Text8);
    model.showVolume = Check2->isChecked();
    model.showSurface = Check1->isChecked();
    dialogs::readAppearance(appearance, model.style.appearance);
    dialogs::readTextureTransparency(texture, model.style.texture);
}

// The controls are read before the checks, so the model holds the new entries even when OK is
// refused and the dialog stays open. regionAcceptable shows its own message, which is why a plain
// return is enough there.
void DoubleIntegralDialog::confirm() {
    readControls();
    if (!model.regionAcceptable()) return;
    if (dialogs::refusedAtOk(this, model.checkForOk().refusedBox())) return;
    accept();
}

void DoubleIntegralDialog::Combo2_Click() {
    // Stores the choice first, since the model's Combo2_Click derives the captions from it. The
    // edits are not read here: their texts stay on screen and reach the model in readControls.
    if (Combo2->currentIndex() >= 0) model.coordinates.chosen = Combo2->currentIndex() + 1;
    model.Combo2_Click();
    showLabels();
}

// ---- TripleIntegralDialog
// -------------------------------------------------------------------------------------

TripleIntegralDialog::TripleIntegralDialog(QWidget* owner) : IntegralDialog("TripleIntegralDialog", owner) {
    QWidget* page = nullptr;
    QVBoxLayout* column = buildFunctionPage(spaceCoordinateItems(), "积分的值域", page);
    Label9 = label("Label9");
    Text9 = box("Text9");
    // The shared Label2 and Text1 become the lower bound of the third variable here, next to
    // Label9 and Text9 for the upper one. The row ends after column 3 because this variable has no
    // step count.
    region_->addWidget(Label2, 2, 0);
    region_->addWidget(Text1, 2, 1);
    region_->addWidget(Label9, 2, 2);
    region_->addWidget(Text9, 2, 3);
    column->addWidget(Frame4);
    column->addWidget(Check2);
    column->addStretch();
    SSTab1->addTab(page, "函数");
    showLabels();  // before the page is measured: its captions start as Load leaves them
    connect(Combo2, &QComboBox::activated, this,
            [this](int) { dialogs::runGuarded([this] { Combo2_Click(); }); });
    finish(model.style);
    dialogs::focusOnOpen(this, "Text2");
}

void TripleIntegralDialog::showLabels() {
    showCaption(Label17, model.Label17);
    showCaption(Label18, model.Label18);
    showCaption(Label19, model.Label19);
    showCaption(Label3, model.Label3);
    showCaption(Label6, model.Label6);
    showCaption(Label8, model.Label8);
    showCaption(Label2, model.Label2);
    showCaption(Label9, model.Label9);
}

void TripleIntegralDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    // CoordType runs from 3 to 5 in this dialog, so spherical, 5, selects item 2. readControls and
    // Combo2_Click add the 3 back.
    dialogs::showItem(Combo2, model.coordinates.chosen - 3);
    showText(Text5, model.xLower.text);
    showText(Text6, model.xUpper.text);
    showText(Text7, model.xSteps);
    showText(Text2, model.yLower);
    showText(Text4, model.yUpper);
    showText(Text8, model.ySteps);
    showText(Text1, model.zLower);
    showText(Text9, model.zUpper);
    Check2->setChecked(model.showVolume);
    showLabels();
    dialogs::showAppearance(appearance, model.style.appearance);
    dialogs::showTextureTransparency(texture, model.style.texture);
}

void TripleIntegralDialog::readControls() {
    if (Combo2->currentIndex() >= 0) model.coordinates.chosen = Combo2->currentIndex() + 3;
    model.xLower.text = textOf(Text5);
    model.xUpper.text = textOf(Text6);
    model.xSteps = textOf(Text7);
    model.yLower = textOf(Text2);
    model.yUpper = textOf(Text4);
    model.ySteps = textOf(Text8);
    model.zLower = textOf(Text1);
    model.zUpper = textOf(Text9);
    model.showVolume = Check2->isChecked();
    dialogs::readAppearance(appearance, model.style.appearance);
    dialogs::readTextureTransparency(texture, model.style.texture);
}

void TripleIntegralDialog::confirm() {
    readControls();
    // No region check is needed as in the double integral: the x pair is the numeric one by
    // design, and checkForOk tests it as numbers.
    if (dialogs::refusedAtOk(this, model.checkForOk().refusedBox())) return;
    accept();
}

void TripleIntegralDialog::Combo2_Click() {
    if (Combo2->currentIndex() >= 0) model.coordinates.chosen = Combo2->currentIndex() + 3;
    model.Combo2_Click();
    showLabels();
}

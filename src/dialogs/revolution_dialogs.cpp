/*
 * Builds the dialog for surfaces made from a plane curve, either by rotating it or by extruding
 * it, and ties the controls to the model. One class serves both: the kind given to the constructor
 * decides which controls stand beside the variable range, and the later methods branch on
 * isRevolution() to match. showModel writes the model into the controls, and readControls goes the
 * other way when the dialog is confirmed. A new coordinate system or curve plane goes through
 * Combo3_Click at once, so that the captions follow it.
 */
#include "dialogs/revolution_dialogs.h"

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

using dialogs::CurveSurfaceKind;
using dialogs::named;
using dialogs::textOf;

namespace {

QLineEdit* box(const char* name) {
    auto* edit = named(new QLineEdit, name);
    edit->setMinimumWidth(90);
    return edit;
}

}  // namespace

// The order matters: the first page takes its captions from the model, showModel needs the
// controls of every page, and the size is fixed last, when the captions and texts it is measured
// from are in place.
CurveSurfaceDialog::CurveSurfaceDialog(CurveSurfaceKind kind, const char* name, QWidget* owner)
    : QDialog(owner), model(kind) {
    dialogs::makeFixedDialog(this, name);
    SSTab1 = named(new QTabWidget, "SSTab1");
    buildFunctionPage();
    const bool revolution = kind == CurveSurfaceKind::Revolution;
    appearance = dialogs::addAppearancePages(
        SSTab1, dialogs::AppearanceLayout::setB(revolution ? "选择一种材质类型" : "选择一种材质"),
        &model.style.appearance, &chooseColor_);
    texture = dialogs::addTextureTransparencyPages(SSTab1, dialogs::TextureLayout::setB(), &chooseTexture_);

    // The callback is confirm rather than accept, so that refused input can keep the dialog open.
    dialogs::tabsOverOkCancel(this, SSTab1, Command1, Command2, [this] { confirm(); });
    SSTab1->setCurrentIndex(0);
    showModel();
    dialogs::focusOnOpen(this, "Text2");
    setFixedSize(sizeHint());
}

// Frame8, Frame5, Text14 and the two option buttons are made only for a revolution, Label9, Label6
// and Text8 only for an extrusion. Code that uses them has to check the kind first.
void CurveSurfaceDialog::buildFunctionPage() {
    const bool revolution = model.isRevolution();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);

    // This layout has no parent yet; its widgets become children of the page when column takes it
    // in.
    auto* lists = new QGridLayout;
    Label4 = named(new QLabel("坐标系"), "Label4");
    Combo2 = dialogs::pickList("Combo2", dialogs::planeCoordinateItems());
    Label8 = named(new QLabel("二维曲线"), "Label8");
    Combo3 = dialogs::pickList("Combo3", dialogs::curvePlaneItems());
    lists->addWidget(Label4, 0, 0);
    lists->addWidget(Combo2, 0, 1);
    lists->addWidget(Label8, 0, 2);
    lists->addWidget(Combo3, 0, 3);
    lists->setColumnStretch(4, 1);
    column->addLayout(lists);

    Frame3 = named(new QGroupBox("二维曲线的函数"), "Frame3");
    auto* functions = new QGridLayout(Frame3);
    // The captions start as Load leaves them, so that the page is laid out for them.
    Label2 = named(new QLabel(QString::fromStdString(model.Label2)), "Label2");
    Label3 = named(new QLabel(QString::fromStdString(model.Label3)), "Label3");
    Text2 = named(new QLineEdit, "Text2");
    Text4 = named(new QLineEdit, "Text4");
    Text2->setMinimumWidth(280);
    functions->addWidget(Label2, 0, 0);
    functions->addWidget(Text2, 0, 1);
    functions->addWidget(Label3, 1, 0);
    functions->addWidget(Text4, 1, 1);
    column->addWidget(Frame3);

    auto* middle = new QHBoxLayout;
    Frame4 = named(new QGroupBox("变量取值范围"), "Frame4");
    auto* range = new QGridLayout(Frame4);
    Label17 = named(new QLabel("最小 u"), "Label17");
    Label18 = named(new QLabel("最大 u"), "Label18");
    Label19 = named(new QLabel("分段 u"), "Label19");
    Text5 = box("Text5");
    Text6 = box("Text6");
    Text7 = box("Text7");
    Label19->setToolTip("Recommended Value: 30 - 60");
    Text7->setToolTip("Recommended Value: 30 - 60");
    range->addWidget(Label17, 0, 0);
    range->addWidget(Text5, 0, 1);
    range->addWidget(Label18, 1, 0);
    range->addWidget(Text6, 1, 1);
    range->addWidget(Label19, 2, 0);
    range->addWidget(Text7, 2, 1);
    middle->addWidget(Frame4, 0, Qt::AlignTop);

    // Text1 serves both kinds with different meanings: the start angle of a rotation or the length
    // of an extrusion. It is therefore made before the branch and placed inside it.
    Text1 = box("Text1");
    if (revolution) {
        auto* right = new QVBoxLayout;
        Frame8 = named(new QGroupBox("旋转角度（弧度）"), "Frame8");
        auto* angles = new QGridLayout(Frame8);
        Label12 = named(new QLabel("从"), "Label12");
        Label13 = named(new QLabel("到"), "Label13");
        Text14 = box("Text14");
        angles->addWidget(Label12, 0, 0);
        angles->addWidget(Text1, 0, 1);
        angles->addWidget(Label13, 1, 0);
        angles->addWidget(Text14, 1, 1);
        right->addWidget(Frame8);
        Frame5 = named(new QGroupBox("旋转轴"), "Frame5");
        auto* axes = new QVBoxLayout(Frame5);
        // The two buttons share Frame5 as parent, which makes them exclusive in Qt without a
        // button group.
        Option11 = named(new QRadioButton(QString::fromStdString(model.Option11)), "Option11");
        Option12 = named(new QRadioButton(QString::fromStdString(model.Option12)), "Option12");
        axes->addWidget(Option11);
        axes->addWidget(Option12);
        right->addWidget(Frame5);
        right->addStretch();
        middle->addLayout(right);
    } else {
        auto* right = new QGridLayout;
        Label9 = named(new QLabel(QString::fromStdString(model.Label9)), "Label9");
        Label6 = named(new QLabel(QString::fromStdString(model.Label6)), "Label6");
        Text8 = box("Text8");
        right->addWidget(Label9, 0, 0);
        right->addWidget(Text8, 0, 1);
        right->addWidget(Label6, 1, 0);
        right->addWidget(Text1, 1, 1);
        right->setRowStretch(2, 1);
        middle->addLayout(right);
    }
    middle->addStretch();
    column->addLayout(middle);
    column->addStretch();
    SSTab1->addTab(page, "函数");

    // Both lists share one handler, which ignores the position it is given because Combo3_Click
    // reads both lists itself. Qt sends activated only for a choice by the user, so showModel does
    // not start it.
    auto relabel = [this](int) { dialogs::runGuarded([this] { Combo3_Click(); }); };
    connect(Combo2, &QComboBox::activated, this, relabel);
    connect(Combo3, &QComboBox::activated, this, relabel);
}

// Only captions are written, so what the user has typed into the boxes survives a change of
// coordinate system or plane.
void CurveSurfaceDialog::showLabels() {
    Label2->setText(QString::fromStdString(model.Label2));
    Label3->setText(QString::fromStdString(model.Label3));
    if (model.isRevolution()) {
        Option11->setText(QString::fromStdString(model.Option11));
        Option12->setText(QString::fromStdString(model.Option12));
    } else {
        Label9->setText(QString::fromStdString(model.Label9));
        Label6->setText(QString::fromStdString(model.Label6));
    }
}

void CurveSurfaceDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    // coordinates.chosen counts from 1 and list positions from 0, so a value of 1 selects the
    // first item; readControls adds the 1 back. plane.chosen is used as a position directly.
    dialogs::showItem(Combo2, model.coordinates.chosen - 1);
    dialogs::showItem(Combo3, model.plane.chosen);
    dialogs::showText(Text2, model.firstFunction);
    dialogs::showText(Text4, model.secondFunction);
    dialogs::showText(Text5, model.lowest.text);
    dialogs::showText(Text6, model.highest.text);
    dialogs::showText(Text7, model.steps);
    if (model.isRevolution()) {
        dialogs::showText(Text1, model.rotationStart.text);
        dialogs::showText(Text14, model.rotationEnd.text);
        // Qt does not let setChecked(false) clear the checked button of an exclusive group. When
        // the axis changes from 21 to 22, it is the second call that moves the mark.
        Option11->setChecked(model.axis.chosen == 21);
        Option12->setChecked(model.axis.chosen == 22);
    } else {
        dialogs::showText(Text8, model.position.text);
        // Here the shared box Text1 shows the length; in the other branch it shows the start of
        // the rotation.
        dialogs::showText(Text1, model.length.text);
    }
    showLabels();
    dialogs::showAppearance(appearance, model.style.appearance);
    dialogs::showTextureTransparency(texture, model.style.texture);
}

void CurveSurfaceDialog::readControls() {
    // currentIndex() is -1 when nothing is chosen. The test keeps the former value then; without
    // it, coordinates.chosen would become 0 and plane.chosen -1.
    if (Combo2->currentIndex() >= 0) model.coordinates.chosen = Combo2->currentIndex() + 1;
    if (Combo3->currentIndex() >= 0) model.plane.chosen = Combo3->currentIndex();
    model.firstFunction = textOf(Text2);
    model.secondFunction = textOf(Text4);
    model.lowest.text = textOf(Text5);
    model.highest.text = textOf(Text6);
    model.steps = textOf(Text7);
    if (model.isRevolution()) {
        // This branch must pair boxes and fields just as showModel does, or Text1 would put an
        // angle into the length or the reverse.
        model.rotationStart.text = textOf(Text1);
        model.rotationEnd.text = textOf(Text14);
        // If neither button is checked, the model keeps the axis it had.
        if (Option11->isChecked()) model.axis.chosen = 21;
        if (Option12->isChecked()) model.axis.chosen = 22;
    } else {
        model.position.text = textOf(Text8);
        model.length.text = textOf(Text1);
    }
    dialogs::readAppearance(appearance, model.style.appearance);
    dialogs::readTextureTransparency(texture, model.style.texture);
}

void CurveSurfaceDialog::Combo3_Click() {
    // The two choices go into the model first, so that its own Combo3_Click works with what the
    // lists now show. The other controls are left unread; confirm collects them later.
    if (Combo2->currentIndex() >= 0) model.coordinates.chosen = Combo2->currentIndex() + 1;
    if (Combo3->currentIndex() >= 0) model.plane.chosen = Combo3->currentIndex();
    model.Combo3_Click();
    showLabels();
}

// The controls are read first because checkForOk judges the model, not the boxes. On a refusal the
// function returns before accept, so the dialog stays open with the texts as typed; the model has
// taken over the refused texts by then.
void CurveSurfaceDialog::confirm() {
    readControls();
    if (dialogs::refusedAtOk(this, model.checkForOk().refusedBox())) return;
    accept();
}

// The base constructor already builds, fills and sizes the dialog, so the two derived classes add
// only the kind and the object name.
RevolutionDialog::RevolutionDialog(QWidget* owner)
    : CurveSurfaceDialog(CurveSurfaceKind::Revolution, "RevolutionDialog", owner) {}

ExtrusionDialog::ExtrusionDialog(QWidget* owner)
    : CurveSurfaceDialog(CurveSurfaceKind::Extrusion, "ExtrusionDialog", owner) {}

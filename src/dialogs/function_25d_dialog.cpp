/*
 * Builds the controls of a tabbed property dialog and moves values between them and a model that
 * makes the decisions. showModel pushes the model's texts, lists and visibility into the controls,
 * and readControls pulls typed texts and the check box back. A choice in either combo box runs a
 * round trip: read the controls, let the model react, show the result. OK reads the controls, has
 * the model check them and accepts only if nothing was refused; no graph is touched here.
 */
#include "dialogs/function_25d_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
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

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

Function25DDialog::Function25DDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("Function25DDialog");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SSTab1 = named(new QTabWidget, "SSTab1");
    // Built before the appearance pages so that it becomes tab 0, the one selected on opening.
    buildFunctionPage();
    dialogs::AppearanceLayout layout;
    layout.colorMapOption = "Option11";
    layout.colorMapList = "Combo3";
    layout.materialCaption = "选择一种材质类型";
    layout.smoothnessTitle = "光滑度";
    appearance = dialogs::addAppearancePages(SSTab1, layout, &model.appearance, &chooseColor_);

    dialogs::tabsOverOkCancel(this, SSTab1, Command1, Command2, [this] {
        // The checks judge the model, not the controls, so the current texts have to be copied in
        // first.
        readControls();
        // refusedBox() refers into the temporary that checkForOk() returns, which lives until the
        // whole condition is evaluated; don't keep that reference beyond it.
        if (!dialogs::refusedAtOk(this, model.checkForOk().refusedBox())) accept();
    });

    SSTab1->setCurrentIndex(0);
    // Needs the controls of every page to exist, and comes before the size hint, which depends on
    // the texts and visible rows.
    showModel();
    dialogs::focusOnOpen(this, "Text2");
    // Takes the larger of each dimension: a hint 480 wide becomes 520, while the 0 leaves the
    // height as hinted.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));
}

void Function25DDialog::buildFunctionPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    Label12 = named(new QLabel("名称"), "Label12");
    Text1 = named(new QLineEdit, "Text1");
    Label9 = named(new QLabel("形式"), "Label9");
    // Stays empty here because its items depend on the coordinate kind and on animation; showModel
    // fills it.
    Combo2 = named(new QComboBox, "Combo2");
    Label13 = named(new QLabel("坐标系"), "Label13");
    Combo1 = dialogs::pickList("Combo1", model.coordItems);
    grid->addWidget(Label12, 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 5);
    grid->addWidget(Label9, 1, 0);
    grid->addWidget(Combo2, 1, 1, 1, 2);
    grid->addWidget(Label13, 1, 3);
    grid->addWidget(Combo1, 1, 4, 1, 2);

    auto* functions = named(new QGroupBox("函数"), "Frame3");
    auto* fgrid = new QGridLayout(functions);
    Label2 = named(new QLabel, "Label2");
    Label3 = named(new QLabel, "Label3");
    Text2 = named(new QLineEdit, "Text2");
    Text3 = named(new QLineEdit, "Text3");
    fgrid->addWidget(Label2, 0, 0);
    fgrid->addWidget(Text2, 0, 1);
    fgrid->addWidget(Label3, 1, 0);
    fgrid->addWidget(Text3, 1, 1);
    grid->addWidget(functions, 2, 0, 1, 6);

    auto* ranges = named(new QGroupBox("参数的取值范围"), "Frame4");
    auto* rgrid = new QGridLayout(ranges);
    // `c` counts label and box pairs, so pair 2 lands in grid columns 4 and 5. Label and box are
    // reference parameters, which is how the member pointers get set.
    auto cell = [rgrid](int r, int c, QLabel*& label, const char* labelName, const char* caption,
                        QLineEdit*& box, const char* boxName) {
        label = named(new QLabel(QString::fromUtf8(caption)), labelName);
        box = named(new QLineEdit, boxName);
        rgrid->addWidget(label, r, 2 * c);
        rgrid->addWidget(box, r, 2 * c + 1);
    };
    // The captions of this row are only initial: showModel replaces them with u, x or a according
    // to form and kind. Those of the y and t rows stay.
    cell(0, 0, Label17, "Label17", "最小 u", Text5, "Text5");
    cell(0, 1, Label18, "Label18", "最大 u", Text6, "Text6");
    cell(0, 2, Label19, "Label19", "分段 u", Text7, "Text7");
    cell(1, 0, Label10, "Label10", "最小 y", Text10, "Text10");
    cell(1, 1, Label11, "Label11", "最大 y", Text11, "Text11");
    cell(2, 0, Label4, "Label4", "最小 t", Text4, "Text4");
    cell(2, 1, Label6, "Label6", "最大 t", Text8, "Text8");
    cell(2, 2, Label8, "Label8", "分段 t", Text9, "Text9");
    Label19->setToolTip("Recommended Value: 30 - 60");
    Text7->setToolTip("Recommended Value: 30 - 60");
    grid->addWidget(ranges, 3, 0, 1, 6);

    Check1 = named(new QCheckBox("裁剪"), "Check1");
    grid->addWidget(Check1, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    SSTab1->addTab(page, "函数");

    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        // showModel overwrites the boxes from the model, so edits not read back first would be
        // lost. `activated` reports user choices only, so selecting items from showModel does not
        // re-enter this handler.
        readControls();
        model.chooseCoordKind(index);
        showModel();
    });
    connect(Combo2, &QComboBox::activated, this, [this](int index) {
        readControls();
        model.chooseForm(index);
        showModel();
    });
}

void Function25DDialog::showModel() {
    const auto& m = model;
    setWindowTitle(qs(m.caption));
    showText(Text1, m.name);
    dialogs::showItem(Combo1, m.coordKind);
    // The items go in before the selection, since the form is a position in the new list.
    dialogs::setItems(Combo2, m.formItems);
    dialogs::showItem(Combo2, m.form);
    showText(Text2, m.expression1);
    showText(Text3, m.expression2);
    showText(Text5, m.range1Min.text);
    showText(Text6, m.range1Max.text);
    showText(Text7, m.range1Steps);
    showText(Text10, m.yMin.text);
    showText(Text11, m.yMax.text);
    showText(Text4, m.tMin.text);
    showText(Text8, m.tMax.text);
    showText(Text9, m.tSteps);
    Text9->setEnabled(m.tStepsEnabled);
    Check1->setChecked(m.clip);

    Label2->setText(qs(m.expression1Label));
    Label3->setText(qs(m.expression2Label));
    Label17->setText(qs(m.range1MinLabel));
    Label18->setText(qs(m.range1MaxLabel));
    Label19->setText(qs(m.range1StepsLabel));
    // The second expression is hidden, not cleared, so its text survives a switch to the explicit
    // form and back.
    Label3->setVisible(m.expression2Visible);
    Text3->setVisible(m.expression2Visible);
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, Label6, Label8, Text4, Text8, Text9})
        w->setVisible(m.tRowVisible);
    dialogs::showAppearance(appearance, m.appearance);
}

// Kind, form and t steps are not read: the first two reach the model through the combo box
// handlers, and the last is only displayed.
void Function25DDialog::readControls() {
    auto& m = model;
    m.name = textOf(Text1);
    m.expression1 = textOf(Text2);
    m.expression2 = textOf(Text3);
    // Only the text of a number field is replaced, never the whole field, so the value remembered
    // by its fill survives and an unedited box writes back exactly what the graph held.
    m.range1Min.text = textOf(Text5);
    m.range1Max.text = textOf(Text6);
    m.range1Steps = textOf(Text7);
    m.yMin.text = textOf(Text10);
    m.yMax.text = textOf(Text11);
    m.tMin.text = textOf(Text4);
    m.tMax.text = textOf(Text8);
    m.clip = Check1->isChecked();
    dialogs::readAppearance(appearance, m.appearance);
}

/*
 * Builds the tabbed Qt dialog for a 3D function and keeps its widgets in step with a model object
 * that makes the decisions. The constructor creates the pages and then calls showModel to put the
 * model's values into them. When the user picks a type, coordinate system or form, readControls
 * first saves the typed texts, the model reacts, and showModel redraws everything. OK reads the
 * controls the same way and closes the dialog only if the model's check refuses nothing. A new
 * control therefore needs its line in both showModel and readControls.
 */
#include "dialogs/function_3d_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

// The parameter type turns a braced mix of labels, boxes and buttons into QWidget pointers, so one
// call can switch a whole row.
void showAll(std::initializer_list<QWidget*> widgets, bool visible) {
    for (QWidget* w : widgets) w->setVisible(visible);
}

void enableAll(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets) w->setEnabled(enabled);
}

}  // namespace

Function3DDialog::Function3DDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("Function3DDialog");
    // CustomizeWindowHint drops the default title bar buttons, so only the title and the close
    // button named here are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Has to exist before the page builders run, because each adds its tabs to it. The order of
    // those calls is the order of the tabs.
    SSTab1 = named(new QTabWidget, "SSTab1");
    buildFunctionPage();
    dialogs::AppearanceLayout layout;
    layout.colorMapOption = "Option16";
    layout.colorMapList = "Combo4";
    layout.materialCaption = "选择一种材质";
    layout.smoothnessTitle = "光滑度";
    // The appearance pages receive the addresses of members, not copies, so they work with this
    // dialog's own model.
    appearance = dialogs::addAppearancePages(SSTab1, layout, &model.appearance, &chooseColor_);
    buildAnalysisPages();
    texture =
        dialogs::addTextureTransparencyPages(SSTab1, dialogs::TextureLayout::function3D(), &chooseTexture_);

    dialogs::tabsOverOkCancel(this, SSTab1, Command1, Command2, [this] {
        // Has to come before the check, which looks only at the model and would otherwise judge
        // the texts from the last reading. A refused box leaves the dialog open, since accept is
        // then skipped.
        readControls();
        if (!dialogs::refusedAtOk(this, model.checkForOk().refusedBox())) accept();
    });

    SSTab1->setCurrentIndex(0);
    // Runs only after all the pages are built, because it touches widgets from each of them.
    showModel();
    dialogs::focusOnOpen(this, "Text2");
    // Wide enough for all ten tabs side by side.
    setFixedSize(sizeHint().expandedTo(QSize(720, 0)));
}

void Function3DDialog::buildFunctionPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    Label12 = named(new QLabel("名称"), "Label12");
    Text1 = named(new QLineEdit, "Text1");
    Label6 = named(new QLabel("类型"), "Label6");
    Combo2 = named(new QComboBox, "Combo2");
    Label11 = named(new QLabel("形式"), "Label11");
    Combo3 = named(new QComboBox, "Combo3");
    Label13 = named(new QLabel("坐标系"), "Label13");
    // The coordinate systems are filled in once here, while showModel refills Combo2 and Combo3
    // from the model each time.
    Combo1 = dialogs::pickList("Combo1", model.coordItems);
    grid->addWidget(Label12, 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 3);
    grid->addWidget(Label6, 1, 0);
    grid->addWidget(Combo2, 1, 1);
    grid->addWidget(Label13, 1, 2);
    grid->addWidget(Combo1, 1, 3);
    grid->addWidget(Label11, 2, 0);
    grid->addWidget(Combo3, 2, 1, 1, 3);

    auto* functions = named(new QGroupBox("函数"), "Frame3");
    auto* fgrid = new QGridLayout(functions);
    // The pointers are taken by reference, so the lambda sets the dialog's own members. The labels
    // get no text here; showModel supplies it from the model.
    auto expression = [fgrid](int r, QLabel*& label, const char* labelName, QLineEdit*& box,
                              const char* boxName) {
        label = named(new QLabel, labelName);
        box = named(new QLineEdit, boxName);
        fgrid->addWidget(label, r, 0);
        fgrid->addWidget(box, r, 1);
    };
    expression(0, Label2, "Label2", Text2, "Text2");
    expression(1, Label3, "Label3", Text3, "Text3");
    expression(2, Label4, "Label4", Text4, "Text4");
    grid->addWidget(functions, 3, 0, 1, 4);

    auto* ranges = named(new QGroupBox("参数的取值范围"), "Frame4");
    auto* rgrid = new QGridLayout(ranges);
    auto cell = [rgrid](int r, int c, QLabel*& label, const char* labelName, QLineEdit*& box,
                        const char* boxName) {
        label = named(new QLabel, labelName);
        box = named(new QLineEdit, boxName);
        // Each label and box pair takes two grid columns: pair 0 uses columns 0 and 1, pair 2 uses
        // columns 4 and 5.
        rgrid->addWidget(label, r, 2 * c);
        rgrid->addWidget(box, r, 2 * c + 1);
    };
    cell(0, 0, Label17, "Label17", Text5, "Text5");
    cell(0, 1, Label18, "Label18", Text6, "Text6");
    cell(0, 2, Label19, "Label19", Text7, "Text7");
    cell(1, 0, Label20, "Label20", Text8, "Text8");
    cell(1, 1, Label21, "Label21", Text9, "Text9");
    cell(1, 2, Label22, "Label22", Text10, "Text10");
    cell(2, 0, Label24, "Label24", Text19, "Text19");
    cell(2, 1, Label25, "Label25", Text20, "Text20");
    cell(2, 2, Label26, "Label26", Text21, "Text21");
    cell(3, 0, Label8, "Label8", Text11, "Text11");
    cell(3, 1, Label9, "Label9", Text12, "Text12");
    cell(3, 2, Label10, "Label10", Text13, "Text13");
    // The t captions are fixed, so they are set here. The labels of the other three rows depend on
    // the model and are set in showModel.
    Label8->setText("最小 t");
    Label9->setText("最大 t");
    Label10->setText("分段 t");
    // The list type is spelled out because a braced mix of QLabel and QLineEdit pointers has no
    // single type the loop could deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{Label19, Text7, Label22, Text10})
        w->setToolTip("Recommended Value: 30 - 60");
    grid->addWidget(ranges, 4, 0, 1, 4);

    Check8 = named(new QCheckBox("裁剪"), "Check8");
    grid->addWidget(Check8, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    SSTab1->addTab(page, "函数");

    // The activated signal comes only from the user's choice, not from setting the index in code,
    // so showModel can select an item without starting this handler again.
    connect(Combo2, &QComboBox::activated, this, [this](int index) {
        // Without this reading, showModel would overwrite texts typed since the last one with the
        // model's older values.
        readControls();
        model.chooseType(index);
        showModel();
    });
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        readControls();
        model.chooseCoordKind(index);
        showModel();
    });
    connect(Combo3, &QComboBox::activated, this, [this](int index) {
        readControls();
        model.chooseForm(index);
        showModel();
    });
}

void Function3DDialog::buildAnalysisPages() {
    auto* special = new QWidget;
    auto* specialColumn = new QVBoxLayout(special);
    specialColumn->addWidget(Check1 = named(new QCheckBox("添加色谱图"), "Check1"));
    specialColumn->addWidget(Check2 = named(new QCheckBox("添加等值线图"), "Check2"));
    specialColumn->addWidget(Check3 = named(new QCheckBox("添加矢量图"), "Check3"));
    specialColumn->addStretch();
    SSTab1->addTab(special, "特殊图形");

    auto* partials = new QWidget;
    auto* partialsColumn = new QVBoxLayout(partials);
    // The three radio buttons share this frame as parent, which makes Qt treat them as one
    // exclusive group.
    Frame5 = named(new QGroupBox("显示曲面"), "Frame5");
    auto* options = new QVBoxLayout(Frame5);
    options->addWidget(Option11 = named(new QRadioButton("显示原函数的曲面图"), "Option11"));
    options->addWidget(Option12 = named(new QRadioButton("显示原函数相对于X的偏导函数的曲面图"), "Option12"));
    options->addWidget(Option13 = named(new QRadioButton("显示原函数相对于Y的偏导函数的曲面图"), "Option13"));
    partialsColumn->addWidget(Frame5);
    partialsColumn->addStretch();
    SSTab1->addTab(partials, "偏导数");

    // The tangent and normal pages: a switch and a frame "位置" with the point's x and y.
    auto positionPage = [this](const char* title, QCheckBox*& check, const char* checkName,
                               const char* frameName, QLabel*& xLabel, const char* xLabelName, QLineEdit*& x,
                               const char* xName, QLabel*& yLabel, const char* yLabelName, QLineEdit*& y,
                               const char* yName) {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        // Created without a caption, because the model provides the wording and showModel sets it.
        check = named(new QCheckBox, checkName);
        column->addWidget(check);
        auto* frame = named(new QGroupBox("位置"), frameName);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(xLabel = named(new QLabel("x"), xLabelName), 0, 0);
        grid->addWidget(x = named(new QLineEdit, xName), 0, 1);
        grid->addWidget(yLabel = named(new QLabel("y"), yLabelName), 1, 0);
        grid->addWidget(y = named(new QLineEdit, yName), 1, 1);
        column->addWidget(frame);
        column->addStretch();
        SSTab1->addTab(page, QString::fromUtf8(title));
    };
    // The box numbers interleave: Text14 and Text16 are x and y of the tangent plane, Text15 and
    // Text17 those of the normal. showModel and readControls depend on this pairing.
    positionPage("切平面", Check4, "Check4", "Frame6", Label14, "Label14", Text14, "Text14", Label15,
                 "Label15", Text16, "Text16");
    positionPage("法线", Check5, "Check5", "Frame7", Label23, "Label23", Text15, "Text15", Label16, "Label16",
                 Text17, "Text17");
}

// Writes the whole model into the widgets, whatever changed. It must not run while typed input is
// still unread, because that input would be replaced.
void Function3DDialog::showModel() {
    const auto& m = model;
    setWindowTitle(qs(m.caption));
    showText(Text1, m.name);
    // The items go in before the selection, since the model's position refers to the new list.
    dialogs::setItems(Combo2, m.typeItems);
    dialogs::showItem(Combo2, m.type);
    dialogs::setItems(Combo3, m.formItems);
    dialogs::showItem(Combo3, m.form);
    dialogs::showItem(Combo1, m.coordKind);
    showText(Text2, m.expression1);
    showText(Text3, m.expression2);
    showText(Text4, m.expression3);
    showText(Text5, m.range1Min.text);
    showText(Text6, m.range1Max.text);
    showText(Text7, m.range1Steps);
    showText(Text8, m.range2Min.text);
    showText(Text9, m.range2Max.text);
    showText(Text10, m.range2Steps);
    showText(Text19, m.range3Min.text);
    showText(Text20, m.range3Max.text);
    showText(Text21, m.range3Steps);
    showText(Text11, m.tMin.text);
    showText(Text12, m.tMax.text);
    showText(Text13, m.tSteps);
    Text13->setEnabled(m.tStepsEnabled);
    Check8->setChecked(m.clip);

    Label2->setText(qs(m.expression1Label));
    Label3->setText(qs(m.expression2Label));
    Label4->setText(qs(m.expression3Label));
    QLabel* rowLabels[3][3] = {
        {Label17, Label18, Label19}, {Label20, Label21, Label22}, {Label24, Label25, Label26}};
    const std::string* captions[3] = {m.range1Labels, m.range2Labels, m.range3Labels};
    // Row r and column c select the same place in both tables, so the order in rowLabels must
    // follow the grid: minimum, maximum, steps.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) rowLabels[r][c]->setText(qs(captions[r][c]));
    showAll({Label3, Label4, Text3, Text4}, m.expressions23Visible);
    showAll({Label20, Label21, Label22, Text8, Text9, Text10}, m.range2Visible);
    // Only the step count of the third row can disappear; its minimum and maximum stay visible in
    // every form.
    showAll({Label26, Text21}, m.range3StepsVisible);
    showAll({Label8, Label9, Label10, Text11, Text12, Text13}, m.tRowVisible);

    dialogs::showAppearance(appearance, m.appearance);
    enableAll({appearance.Option1, appearance.Option3, appearance.Option2, appearance.colorMapOption},
              m.gradientOptionsEnabled);

    const auto& a = m.analysis;
    Check1->setChecked(a.showColormap);
    Check2->setChecked(a.showContour);
    Check3->setChecked(a.showVector);
    // Qt ignores unchecking the checked button of an exclusive group, so the change happens when
    // the matching button is checked. Going from 1 to 2, the second call clears Option11.
    Option11->setChecked(a.surfacePlot == 1);
    Option12->setChecked(a.surfacePlot == 2);
    Option13->setChecked(a.surfacePlot == 3);
    Check4->setText(qs(m.tangentCaption));
    Check4->setChecked(a.showTangent);
    showText(Text14, a.tangentX.text);
    showText(Text16, a.tangentY.text);
    Check5->setText(qs(m.normalCaption));
    Check5->setChecked(a.showNormal);
    showText(Text15, a.normalX.text);
    showText(Text17, a.normalY.text);
    // The switches and x boxes follow one flag and the y boxes the other, so tangent and normal
    // can be used with x alone when surface analysis is off.
    enableAll({Check4, Check5, Text14, Text15}, m.xAnalysisEnabled);
    enableAll({Check1, Check2, Check3, Option11, Option12, Option13, Text16, Text17},
              m.surfaceAnalysisEnabled);

    dialogs::showTextureTransparency(texture, m.texture);
}

// Copies the widgets back into the model, including hidden and disabled ones. The choices in the
// three lists are not read here, because they reach the model through the handlers in
// buildFunctionPage; the t step count is not read either.
void Function3DDialog::readControls() {
    auto& m = model;
    m.name = textOf(Text1);
    m.expression1 = textOf(Text2);
    m.expression2 = textOf(Text3);
    m.expression3 = textOf(Text4);
    m.range1Min.text = textOf(Text5);
    m.range1Max.text = textOf(Text6);
    m.range1Steps = textOf(Text7);
    m.range2Min.text = textOf(Text8);
    m.range2Max.text = textOf(Text9);
    m.range2Steps = textOf(Text10);
    m.range3Min.text = textOf(Text19);
    m.range3Max.text = textOf(Text20);
    m.range3Steps = textOf(Text21);
    m.tMin.text = textOf(Text11);
    m.tMax.text = textOf(Text12);
    m.clip = Check8->isChecked();

    dialogs::readAppearance(appearance, m.appearance);

    auto& a = m.analysis;
    a.showColormap = Check1->isChecked();
    a.showContour = Check2->isChecked();
    a.showVector = Check3->isChecked();
    // Each button sets its own number, and nothing is written when none is checked. A value
    // outside 1 to 3, which checks no button when first shown, thus stays in the model until the
    // user picks one.
    if (Option11->isChecked()) a.surfacePlot = 1;
    if (Option12->isChecked()) a.surfacePlot = 2;
    if (Option13->isChecked()) a.surfacePlot = 3;
    a.showTangent = Check4->isChecked();
    a.tangentX.text = textOf(Text14);
    a.tangentY.text = textOf(Text16);
    a.showNormal = Check5->isChecked();
    a.normalX.text = textOf(Text15);
    a.normalY.text = textOf(Text17);

    dialogs::readTextureTransparency(texture, m.texture);
}

/*
 * Builds the dialogs for differential equation, limit and series graphs and couples each to its
 * plain model. A constructor creates and lays out the controls, adds the buttons and ends with
 * finish, which shows the model's starting values. showModel and readControls mirror each other
 * for typed, picked and checked values, so a new input needs a line in both; otherwise react would
 * lose or overwrite it. Swatch colours are the exception: bindSwatch writes them to the model when
 * one is chosen. Numbers stay text until the model's apply converts them.
 */
#include "dialogs/ode_limit_series_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/settings_widgets.h"

using dialogs::listStateOf;
using dialogs::named;
using dialogs::showList;
using dialogs::showText;
using dialogs::textOf;

namespace {

// Captions are UTF-8 literals with Chinese text and need fromUtf8; the object names are plain
// ASCII, for which fromLatin1 is enough.
QLabel* label(const char* text, const char* name = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(text));
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The object name matters beyond styling: refusedAtOk and focusOnOpen find the box by it, so it
// must equal the name the model's checks report.
QLineEdit* box(const char* name) {
    return named(new QLineEdit, name);
}

// A label drawn in a larger font: the formula signs of the limit and series dialogs.
QLabel* formulaSign(const QString& text, const char* name, int pointSize) {
    auto* sign = named(new QLabel(text), name);
    // Starts from the label's current font, so the family stays and just the size and slant
    // change.
    QFont font = sign->font();
    font.setPointSize(pointSize);
    font.setItalic(true);
    sign->setFont(font);
    sign->setAlignment(Qt::AlignCenter);
    return sign;
}

}  // namespace

// ---- OdeDialog -------------------------------------------------------------------------------------

OdeDialog::OdeDialog(QWidget* owner) : ModelDialog("OdeDialog", owner) {
    SSTab1 = named(new QTabWidget, "SSTab1");

    auto* equation = new QWidget;
    auto* column = new QVBoxLayout(equation);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(label("名称", "Label1"));
    nameRow->addWidget(Text1 = box("Text1"));
    column->addLayout(nameRow);

    auto* definition = named(new QGroupBox("定义"), "Frame1");
    auto* definitionRow = new QHBoxLayout(definition);
    definitionRow->addWidget(label("dy/dx", "Label2"));
    definitionRow->addWidget(Text2 = box("Text2"));
    column->addWidget(definition);

    auto* ranges = named(new QGroupBox("变量取值范围"), "Frame2");
    auto* rangeGrid = new QGridLayout(ranges);
    // These two labels are kept in variables because they get tooltips after the grid is filled.
    QLabel* xStepsLabel = label("分段 x");
    QLabel* yStepsLabel = label("分段 y");
    const std::pair<QLabel*, QLineEdit**> cells[] = {
        {label("最小 x"), &Text3}, {label("最大 x"), &Text4}, {xStepsLabel, &Text5},
        {label("最小 y"), &Text6}, {label("最大 y"), &Text7}, {yStepsLabel, &Text8},
    };
    // Must run parallel to cells: entry i names the box that cells[i] points to.
    const char* names[] = {"Text3", "Text4", "Text5", "Text6", "Text7", "Text8"};
    for (int i = 0; i < 6; ++i) {
        *cells[i].second = box(names[i]);
        // Three label and box pairs go in each row. For i = 4, the maximum y in Text7, the row is
        // 4 / 3 = 1 and the label column is 2 * (4 % 3) = 2, with the box in column 3.
        rangeGrid->addWidget(cells[i].first, i / 3, 2 * (i % 3));
        rangeGrid->addWidget(*cells[i].second, i / 3, 2 * (i % 3) + 1);
    }
    xStepsLabel->setToolTip("Recommended Value: 30 - 80");
    Text5->setToolTip("Recommended Value: 30 - 80");
    yStepsLabel->setToolTip("Recommended Value: 5 - 20");
    column->addWidget(ranges);

    Check1 = named(new QCheckBox("显示向量梯度场"), "Check1");
    Check2 = named(new QCheckBox("显示等斜线"), "Check2");
    column->addWidget(Check1);
    column->addWidget(Check2);

    // Kept as a member because showModel enables or disables the whole frame.
    Frame3 = named(new QGroupBox("初值"), "Frame3");
    auto* initial = new QGridLayout(Frame3);
    initial->addWidget(label("x0"), 0, 0);
    initial->addWidget(Text9 = box("Text9"), 0, 1);
    initial->addWidget(label("y0"), 1, 0);
    initial->addWidget(Text10 = box("Text10"), 1, 1);
    Command3 = named(new QPushButton("添加"), "Command3");
    Command4 = named(new QPushButton("删除"), "Command4");
    initial->addWidget(Command3, 2, 0);
    initial->addWidget(Command4, 2, 1);
    List1 = named(new QListWidget, "List1");
    List1->setMinimumHeight(90);
    // The list stands in column 2 and spans three rows, next to both entries and the two buttons.
    initial->addWidget(List1, 0, 2, 3, 1);
    column->addWidget(Frame3);
    SSTab1->addTab(equation, "方程");

    auto* style = new QWidget;
    auto* styleColumn = new QVBoxLayout(style);
    // Builds one group of colour and line width. The swatch and list parameters are references to
    // member pointers, so the assignments inside set Picture1, Combo1 and their counterparts,
    // which the bindSwatch calls below rely on.
    auto frame = [&](const char* title, const char* frameName, ColorSwatch*& swatch, const char* swatchName,
                     QComboBox*& list, const char* listName) {
        auto* group = named(new QGroupBox(QString::fromUtf8(title)), frameName);
        auto* grid = new QGridLayout(group);
        grid->addWidget(label("颜色"), 0, 0);
        grid->addWidget(swatch = named(new ColorSwatch, swatchName), 0, 1);
        grid->addWidget(label("线宽"), 1, 0);
        grid->addWidget(list = dialogs::typedPickList(listName, dialogs::lineWidthItems()), 1, 1);
        // The empty third column takes the spare width and keeps the controls together on the
        // left.
        grid->setColumnStretch(2, 1);
        styleColumn->addWidget(group);
    };
    frame("向量梯度场的图形属性", "Frame4", Picture1, "Picture1", Combo1, "Combo1");
    frame("等斜线的属性", "Frame5", Picture2, "Picture2", Combo2, "Combo2");
    styleColumn->addStretch();
    SSTab1->addTab(style, "属性");

    // The explicit reference return type is needed: without it the lambda would return a copy of
    // the colour, and the chosen one would not reach the model.
    bindSwatch(Picture1, [this]() -> int32_t& { return model.slopeColor; });
    bindSwatch(Picture2, [this]() -> int32_t& { return model.isoclineColor; });
    // Uses clicked rather than toggled because setChecked does not emit clicked. The setChecked in
    // showModel, which react calls, therefore cannot start this handler again.
    connect(Check2, &QCheckBox::clicked, this,
            [this](bool checked) { react([this, checked] { model.setShowIsoclines(checked); }); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        std::string refused;
        // addInitialPoint names the box to correct in refused. The string stays empty when the
        // point was added or the list is full, and refusedAtOk then does nothing. The focus is set
        // after react, once showModel has refreshed the boxes.
        react([this, &refused] { model.addInitialPoint(&refused); });
        dialogs::refusedAtOk(this, refused);  // back in the box to correct, its text selected
    });
    // OK is the default button, so without these filters Enter in a coordinate box would confirm
    // the dialog instead of adding the point.
    dialogs::enterClicks(Text9, Command3);
    dialogs::enterClicks(Text10, Command3);
    // react first copies the list's current row into selectedRow, so the removal acts on the row
    // highlighted at the click.
    connect(Command4, &QPushButton::clicked, this, [this] { react([this] { model.removeSelected(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons());
    SSTab1->setCurrentIndex(0);
    // Comes after the layout is complete, because the fixed size is taken from the size hint.
    finish();
    dialogs::focusOnOpen(this, "Text2");
}

void OdeDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    showText(Text1, model.name);
    showText(Text2, model.expression);
    showText(Text3, model.xMin.text);
    showText(Text4, model.xMax.text);
    showText(Text5, model.xSteps);
    showText(Text6, model.yMin.text);
    showText(Text7, model.yMax.text);
    showText(Text8, model.ySteps);
    Check1->setChecked(model.showSlopeField);
    Check2->setChecked(model.showIsoclines);
    // Disabling the group box disables its children too, so points can be neither added nor
    // removed while the isoclines are off.
    Frame3->setEnabled(model.initialFrameEnabled);
    showText(Text9, model.x0Entry);
    showText(Text10, model.y0Entry);
    // The rows are rebuilt from the model on each call, which also drops the list's current row.
    List1->clear();
    for (const auto& row : model.initialPoints) List1->addItem(QString::fromStdString(row.text));
    // Restores the selection lost by the rebuild. After a removal selectedRow is -1, which fails
    // the test, so no row is selected here.
    if (model.selectedRow >= 0 && model.selectedRow < List1->count()) List1->setCurrentRow(model.selectedRow);
    Picture1->setColor(model.slopeColor);
    showList(Combo1, model.slopeWidth.shown);
    Picture2->setColor(model.isoclineColor);
    showList(Combo2, model.isoclineWidth.shown);
}

void OdeDialog::readControls() {
    model.name = textOf(Text1);
    model.expression = textOf(Text2);
    model.xMin.text = textOf(Text3);
    model.xMax.text = textOf(Text4);
    model.xSteps = textOf(Text5);
    model.yMin.text = textOf(Text6);
    model.yMax.text = textOf(Text7);
    model.ySteps = textOf(Text8);
    model.showSlopeField = Check1->isChecked();
    model.showIsoclines = Check2->isChecked();
    model.x0Entry = textOf(Text9);
    model.y0Entry = textOf(Text10);
    // currentRow gives -1 when no row is current, the same value the model uses for no selection.
    // The row texts are not read back, since the model owns the points and the list just displays
    // them.
    model.selectedRow = List1->currentRow();
    model.slopeWidth.shown = listStateOf(Combo1);
    model.isoclineWidth.shown = listStateOf(Combo2);
}

// ---- LimitDialog -------------------------------------------------------------------------------------

LimitDialog::LimitDialog(QWidget* owner) : ModelDialog("LimitDialog", owner) {
    auto* grid = new QGridLayout;
    // The grid has four columns: the label takes the first, and the name and expression boxes span
    // the other three.
    grid->addWidget(label("名称", "Label1"), 0, 0);
    grid->addWidget(Text3 = box("Text3"), 0, 1, 1, 3);
    grid->addWidget(Image1 = formulaSign("lim", "Image1", 16), 1, 0);
    grid->addWidget(Text1 = box("Text1"), 1, 1, 1, 3);
    // Together with the sign above, this row imitates the written formula: "lim" stands beside the
    // expression, and below it come the arrow, the side of approach and the point x0.
    grid->addWidget(Image2 = formulaSign(QStringLiteral("x\u2192"), "Image2", 12), 2, 0);
    // The choices come from the model, so the order of the list is defined in one place.
    Combo1 = dialogs::pickList("Combo1", dialogs::LimitDialogModel::directionItems());
    grid->addWidget(Combo1, 2, 1);
    grid->addWidget(label("x0"), 2, 2);
    grid->addWidget(Text2 = box("Text2"), 2, 3);
    Check1 = named(new QCheckBox("显示计算点"), "Check1");
    Check2 = named(new QCheckBox("显示曲线"), "Check2");
    grid->addWidget(Check1, 3, 0, 1, 4);
    grid->addWidget(Check2, 4, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    // The grid was created without a parent; adding it here hands it to the dialog's layout, which
    // then owns it.
    layout->addLayout(grid);
    layout->addLayout(buttons());
    finish();
    dialogs::focusOnOpen(this, "Text1");
}

void LimitDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    // The box numbers do not follow the order on screen: Text3 is the name, Text1 the expression
    // and Text2 the point. readControls must use the same pairing.
    showText(Text3, model.name);
    showText(Text1, model.expression);
    showText(Text2, model.x0.text);
    showList(Combo1, model.direction.shown);
    Check1->setChecked(model.showPoints);
    Check2->setChecked(model.showCurve);
}

void LimitDialog::readControls() {
    model.name = textOf(Text3);
    model.expression = textOf(Text1);
    // Stored as typed, even if it is no number; checkForOk examines it before the dialog accepts.
    model.x0.text = textOf(Text2);
    model.direction.shown = listStateOf(Combo1);
    model.showPoints = Check1->isChecked();
    model.showCurve = Check2->isChecked();
}

// ---- SeriesDialog -------------------------------------------------------------------------------------

SeriesDialog::SeriesDialog(QWidget* owner) : ModelDialog("SeriesDialog", owner) {
    auto* content = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(label("名称", "Label3"));
    nameRow->addWidget(Text5 = box("Text5"));
    content->addLayout(nameRow);

    // a0 + (sum from n = N1 to N2) term
    auto* formula = new QHBoxLayout;
    formula->addWidget(Text4 = box("Text4"));
    formula->addWidget(label("+", "Label2"));
    // Stacks the last index above the sign and the first index below it, as a sum is written. For
    // a sum from 1 to 5, Text2 holds 5 and Text1 holds 1.
    auto* sum = new QVBoxLayout;
    sum->addWidget(Text2 = box("Text2"));
    sum->addWidget(Image1 = formulaSign(QStringLiteral("\u03a3"), "Image1", 22));
    auto* lower = new QHBoxLayout;
    lower->addWidget(label("n=", "Label1"));
    lower->addWidget(Text1 = box("Text1"));
    sum->addLayout(lower);
    formula->addLayout(sum);
    formula->addWidget(Text3 = box("Text3"), 1);
    // Capping these three leaves the spare width to the term in Text3, the box with the stretch
    // factor in this row. The loop reads the member pointers, so it has to follow their creation.
    for (QLineEdit* small : {Text4, Text2, Text1}) small->setMaximumWidth(60);
    Text3->setMinimumWidth(160);
    content->addLayout(formula);

    auto* ranges = new QGridLayout;
    ranges->addWidget(label("最小 X"), 0, 0);
    ranges->addWidget(Text6 = box("Text6"), 0, 1);
    ranges->addWidget(label("最大 X"), 0, 2);
    ranges->addWidget(Text7 = box("Text7"), 0, 3);
    ranges->addWidget(label("分段 X"), 0, 4);
    ranges->addWidget(Text8 = box("Text8"), 0, 5);
    Text8->setToolTip("Recommended Value: 100 - 500");
    ranges->addWidget(label("颜色"), 1, 0);
    ranges->addWidget(Picture1 = named(new ColorSwatch, "Picture1"), 1, 1);
    ranges->addWidget(label("线宽"), 1, 2);
    ranges->addWidget(Combo1 = dialogs::typedPickList("Combo1", dialogs::lineWidthItems()), 1, 3);
    content->addLayout(ranges);
    // The swatch must exist before this call, which connects to its clicked signal.
    bindSwatch(Picture1, [this]() -> int32_t& { return model.color; });

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(content, 1);
    // Passing true stacks OK above Cancel at the right edge, while the stretch factor gives the
    // extra width to the content.
    layout->addLayout(buttons(true));
    finish();
    dialogs::focusOnOpen(this, "Text3");
}

void SeriesDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    showText(Text5, model.name);
    // The leading term is Text4, the last index Text2 and the first index Text1; swapping the
    // latter two here or in readControls would reverse the bounds of the sum.
    showText(Text4, model.leadingTerm.text);
    showText(Text2, model.lastIndex);
    showText(Text1, model.firstIndex);
    showText(Text3, model.term);
    showText(Text6, model.xMin.text);
    showText(Text7, model.xMax.text);
    showText(Text8, model.xSteps);
    Picture1->setColor(model.color);
    showList(Combo1, model.width.shown);
}

// The colour is not read here because the swatch's handler has already stored it in the model.
void SeriesDialog::readControls() {
    model.name = textOf(Text5);
    model.leadingTerm.text = textOf(Text4);
    model.lastIndex = textOf(Text2);
    model.firstIndex = textOf(Text1);
    model.term = textOf(Text3);
    model.xMin.text = textOf(Text6);
    model.xMax.text = textOf(Text7);
    model.xSteps = textOf(Text8);
    model.width.shown = listStateOf(Combo1);
}

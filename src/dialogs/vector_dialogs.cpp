/*
 * Builds the controls of the two vector dialogs and moves values between them and the public model
 * each dialog owns. Each constructor creates its widgets, calls showModel and only then fixes the
 * window size, so the size fits the default contents. On OK, confirm copies the controls into the
 * model, lets the model check the texts and accepts only when no box is refused. Two values reach
 * the model earlier, at the user's action: the arrow colour, which readControls does not read, and
 * the chosen operation, which decides the rows shown.
 */
#include "dialogs/vector_dialogs.h"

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
#include <exception>

#include "dialogs/model_dialog.h"
#include "dialogs/settings_widgets.h"

using dialogs::CoordinateBoxes;
using dialogs::named;
using dialogs::showText;
using dialogs::textOf;

namespace {

// The label is created without a parent; the layout it is put into hands it to the widget that
// owns that layout. The text is decoded as UTF-8, as the callers pass Chinese literals.
QLabel* label(const char* name, const char* text) {
    return named(new QLabel(QString::fromUtf8(text)), name);
}

QLineEdit* box(const char* name) {
    auto* line = named(new QLineEdit, name);
    line->setMaximumWidth(90);
    return line;
}

// A frame of three boxes side by side under their labels.
QGroupBox* coordinateFrame(const char* name, const char* title, const std::array<QLabel*, 3>& labels,
                           const std::array<QLineEdit*, 3>& boxes) {
    auto* frame = named(new QGroupBox(QString::fromUtf8(title)), name);
    // Made with the frame as parent, so the widgets added below become the frame's children and
    // are deleted with it.
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 3; ++i) {
        // Label i goes into column 2i and its box into column 2i + 1, both in row 0, so the third
        // pair takes columns 4 and 5.
        grid->addWidget(labels[static_cast<std::size_t>(i)], 0, 2 * i);
        grid->addWidget(boxes[static_cast<std::size_t>(i)], 0, 2 * i + 1);
    }
    return frame;
}

void showBoxes(const std::array<QLineEdit*, 3>& boxes, const CoordinateBoxes& values) {
    for (std::size_t i = 0; i < 3; ++i) showText(boxes[i], values[i].text);
}

// Only the texts are copied, unparsed, so what the user typed stays in the model as it stands; the
// model's check and apply read the numbers later.
void readBoxes(const std::array<QLineEdit*, 3>& boxes, CoordinateBoxes& values) {
    for (std::size_t i = 0; i < 3; ++i) values[i].text = textOf(boxes[i]);
}

}  // namespace

// ---- VectorDialog -------------------------------------------------------------------------------------

VectorDialog::VectorDialog(QWidget* owner) : QDialog(owner) {
    dialogs::makeFixedDialog(this, "VectorDialog");
    SSTab1 = named(new QTabWidget, "SSTab1");

    // "定义"
    auto* definition = new QWidget;
    auto* column = new QVBoxLayout(definition);
    // The assignments inside the braces set the members and pass the same pointers on. Their order
    // has to match the order x, y, z in which showBoxes and readBoxes walk the model's boxes.
    Frame1 =
        coordinateFrame("Frame1", "起点", {label("Label1", "x"), label("Label2", "y"), label("Label3", "z")},
                        {Text1 = box("Text1"), Text2 = box("Text2"), Text3 = box("Text3")});
    Frame2 =
        coordinateFrame("Frame2", "终点", {label("Label4", "x"), label("Label5", "y"), label("Label6", "z")},
                        {Text4 = box("Text4"), Text5 = box("Text5"), Text6 = box("Text6")});
    column->addWidget(Frame1);
    column->addWidget(Frame2);
    column->addStretch();
    SSTab1->addTab(definition, "定义");

    // "属性"
    auto* properties = new QWidget;
    auto* props = new QVBoxLayout(properties);
    props->addWidget(Check1 = named(new QCheckBox("显示起点"), "Check1"));
    props->addWidget(Check2 = named(new QCheckBox("显示终点"), "Check2"));
    Frame3 = named(new QGroupBox("向量箭头"), "Frame3");
    auto* arrow = new QGridLayout(Frame3);
    arrow->addWidget(label("Label7", "颜色"), 0, 0);
    arrow->addWidget(Picture3 = named(new ColorSwatch, "Picture3"), 0, 1);
    arrow->addWidget(label("Label8", "线宽"), 1, 0);
    // The width list takes a typed width as well.
    arrow->addWidget(Combo3 = dialogs::typedPickList("Combo3", dialogs::lineWidthItems()), 1, 1);
    arrow->setColumnStretch(2, 1);
    props->addWidget(Frame3);
    props->addStretch();
    SSTab1->addTab(properties, "属性");

    // "投影", "子向量"
    auto checkPage = [this](QCheckBox*& check, const char* name, const char* caption, const char* title) {
        // The check box parameter is a reference to the member pointer, so the new box is stored
        // in the dialog's own field.
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(check = named(new QCheckBox(QString::fromUtf8(caption)), name));
        layout->addStretch();
        SSTab1->addTab(page, QString::fromUtf8(title));
    };
    // The numbers run against the order of the tabs: Check4 belongs to the projections and Check3
    // to the component vectors, as in showModel and readControls.
    checkPage(Check4, "Check4", "显示投影", "投影");
    checkPage(Check3, "Check3", "显示子向量", "子向量");

    // Model and swatch are set together because readControls leaves the colour out. An empty
    // answer from the chooser changes neither. The chooser is looked up at the click, so one set
    // after construction is used.
    connect(Picture3, &ColorSwatch::clicked, this, [this] {
        dialogs::runGuarded([this] {
            if (const auto chosen = chooseColor_(Picture3->color(), this)) {
                model.color = *chosen;
                Picture3->setColor(*chosen);
            }
        });
    });

    dialogs::tabsOverOkCancel(this, SSTab1, Command1, Command2, [this] { confirm(); });
    SSTab1->setCurrentIndex(0);
    showModel();
    setFixedSize(sizeHint());
}

void VectorDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    showBoxes({Text1, Text2, Text3}, model.begin);
    showBoxes({Text4, Text5, Text6}, model.end);
    Check1->setChecked(model.showBegin);
    Check2->setChecked(model.showEnd);
    Picture3->setColor(model.color);
    // The whole shown state is passed, not just an item index, because the width may be a text
    // with no item chosen, as the default "1" is.
    dialogs::showList(Combo3, model.width.shown);
    Check4->setChecked(model.showProjections);
    Check3->setChecked(model.showComponents);
}

void VectorDialog::readControls() {
    readBoxes({Text1, Text2, Text3}, model.begin);
    readBoxes({Text4, Text5, Text6}, model.end);
    model.showBegin = Check1->isChecked();
    model.showEnd = Check2->isChecked();
    // Only the shown state is replaced; the rest of the width list stays as the model had it.
    model.width.shown = dialogs::listStateOf(Combo3);
    model.showProjections = Check4->isChecked();
    model.showComponents = Check3->isChecked();
}

void VectorDialog::confirm() {
    readControls();
    // The check reads the model, so readControls has to run first. After a refusal the dialog
    // stays open and the model already holds the typed texts.
    if (dialogs::refusedAtOk(this, model.checkForOk().refusedBox())) return;
    accept();
}

// ---- VectorOperationDialog
// -------------------------------------------------------------------------------------

VectorOperationDialog::VectorOperationDialog(QWidget* owner) : QDialog(owner) {
    dialogs::makeFixedDialog(this, "VectorOperationDialog");
    auto* grid = new QGridLayout;

    grid->addWidget(Label1 = label("Label1", "运算"), 0, 0);
    grid->addWidget(Combo1 = dialogs::pickList("Combo1", dialogs::vectorOperationItems()), 0, 1);

    Frame1 = coordinateFrame("Frame1", "向量1",
                             {label("Label3", "dx"), label("Label4", "dy"), label("Label5", "dz")},
                             {Text2 = box("Text2"), Text3 = box("Text3"), Text4 = box("Text4")});
    grid->addWidget(Frame1, 1, 0, 1, 3);
    Frame2 = coordinateFrame(
        "Frame2", "向量2",
        {Label6 = label("Label6", "dx"), Label7 = label("Label7", "dy"), Label8 = label("Label8", "dz")},
        {Text5 = box("Text5"), Text6 = box("Text6"), Text7 = box("Text7")});
    grid->addWidget(Frame2, 2, 0, 1, 3);
    // The constant row stands where the frame "向量2" stands; only one of them is shown.
    auto* constantRow = new QHBoxLayout;
    constantRow->addWidget(Label2 = label("Label2", "Constant"));
    constantRow->addWidget(Text1 = box("Text1"));
    constantRow->addStretch();
    grid->addLayout(constantRow, 2, 0, 1, 3, Qt::AlignTop);
    grid->setColumnStretch(2, 1);

    // The model takes the choice at once, because showOperationRows asks the model and not the
    // list which row to show. An index of -1 leaves no operation chosen, which shows vector 2.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        dialogs::runGuarded([this, index] {
            model.chooseOperation(index);
            showOperationRows();
        });
    });

    QHBoxLayout* buttons = dialogs::okCancelRow(this, Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, [this] { dialogs::runGuarded([this] { confirm(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // This gives the grid's widgets the dialog as parent. It has to come before showModel, whose
    // setVisible(true) would open a widget without a parent as a window of its own.
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    // Load chose "Add": the window is sized with the frame "向量2", the taller of the two rows.
    showModel();
    setFixedSize(sizeHint());
}

void VectorOperationDialog::showOperationRows() {
    const bool vector2 = model.vector2Shown();
    for (QWidget* w : std::initializer_list<QWidget*>{Frame2, Label6, Label7, Label8, Text5, Text6, Text7})
        w->setVisible(vector2);
    Label2->setVisible(!vector2);
    Text1->setVisible(!vector2);
}

void VectorOperationDialog::showModel() {
    setWindowTitle(QString::fromStdString(model.caption));
    {
        // The list's reaction would write the item back into the model it is showing.
        const QSignalBlocker quiet(Combo1);
        dialogs::showItem(Combo1, model.operation.shown.item);
    }
    // With the signals blocked the list's reaction did not run, so the rows are brought in line
    // with the model here.
    showOperationRows();
    showText(Text1, model.constant.text);
    showBoxes({Text2, Text3, Text4}, model.vector1);
    showBoxes({Text5, Text6, Text7}, model.vector2);
}

void VectorOperationDialog::readControls() {
    // This has to precede the check in confirm, which picks the boxes to test by the chosen
    // operation.
    model.operation.shown = dialogs::listStateOf(Combo1);
    model.constant.text = textOf(Text1);
    // Both vectors and the constant are read whichever row is hidden, so switching the operation
    // back and forth loses no text.
    readBoxes({Text2, Text3, Text4}, model.vector1);
    readBoxes({Text5, Text6, Text7}, model.vector2);
}

void VectorOperationDialog::confirm() {
    readControls();
    if (dialogs::refusedAtOk(this, model.checkForOk().refusedBox())) return;
    accept();
}

/*
 * Builds the axes dialog for 3D and 2.5D documents on five tabs and passes values between the
 * controls and a model. Load fills the model, adapts the form when the model reports 2.5D, and
 * then shows the values. Unlike the other entries, the show check and the colour picks go to the
 * model together with the axes at the click, so readControls leaves them out. OK reads the
 * remaining controls and asks the model to accept them; a refusal keeps the dialog open on the tab
 * the model names.
 */
#include "dialogs/axes_3d_dialog.h"

#include <QCheckBox>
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

#include "dialogs/settings_widgets.h"
#include "model/runtime.h"

using dialogs::Axes3DDialogModel;
using dialogs::named;

namespace {

// The label starts without a parent and gets one when its layout is installed on, or already
// belongs to, a widget.
QLabel* label(const char* name, const QString& caption) {
    return named(new QLabel(caption), name);
}

}  // namespace

// The axes and settings are held by reference and must outlive the dialog. The document kind is
// stored because Load passes it to the model each time it runs.
Axes3DDialog::Axes3DDialog(Axes& axes, RuntimeSettings& settings, int32_t documentKind, QWidget* owner)
    : QDialog(owner), axes_(axes), settings_(settings), documentKind_(documentKind) {
    dialogs::makeSettingsDialog(this, "Axes3DDialog", QStringLiteral("坐标系属性"));
    SSTab1 = named(new QTabWidget(this), "SSTab1");

    // 通用
    auto* general = new QWidget;
    Check1 = named(new QCheckBox(QStringLiteral("显示坐标系")), "Check1");
    Frame1 = named(new QGroupBox(QStringLiteral("风格")), "Frame1");
    Option1 = named(new QRadioButton(QStringLiteral("面板风格")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("线形风格")), "Option2");
    auto* style = new QHBoxLayout(Frame1);
    style->addWidget(Option1);
    style->addWidget(Option2);
    style->addStretch();
    Frame2 = named(new QGroupBox(QStringLiteral("比例")), "Frame2");
    Option3 = named(new QRadioButton(QStringLiteral("方形")), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("相同比例")), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("定制")), "Option5");
    Label1 = label("Label1", QStringLiteral("X:Y:Z="));
    Label16 = label("Label16", QStringLiteral(":"));
    Label17 = label("Label17", QStringLiteral(":"));
    Text7 = named(new QLineEdit(QStringLiteral("1")), "Text7");
    Text8 = named(new QLineEdit(QStringLiteral("1")), "Text8");
    Text9 = named(new QLineEdit(QStringLiteral("1")), "Text9");
    auto* ratioRow = new QHBoxLayout;
    ratioRow->addWidget(Option5);
    ratioRow->addWidget(Label1);
    // Each ratio box is paired with the colon that follows it, and the last box has none. Its pair
    // type is written out because a bare nullptr would deduce a different type, and the elements
    // of the braced list must share one.
    for (auto [box, separator] : {std::pair{Text7, Label16}, std::pair{Text8, Label17},
                                  std::pair<QLineEdit*, QLabel*>{Text9, nullptr}}) {
        box->setMaximumWidth(50);
        ratioRow->addWidget(box);
        if (separator) ratioRow->addWidget(separator);
    }
    ratioRow->addStretch();
    auto* aspect = new QVBoxLayout(Frame2);
    aspect->addWidget(Option3);
    aspect->addWidget(Option4);
    aspect->addLayout(ratioRow);
    Check11 = named(new QCheckBox(QStringLiteral("显示图例")), "Check11");
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(Check1);
    generalLayout->addWidget(Frame1);
    generalLayout->addWidget(Frame2);
    generalLayout->addWidget(Check11);
    generalLayout->addStretch();
    // The show check below is connected to clicked, which fires for user actions and not for
    // setChecked, so filling the form does not write to the axes. The options here use toggled,
    // which reacts to both.
    for (QRadioButton* option : {Option3, Option4, Option5})
        connect(option, &QRadioButton::toggled, this, [this] { enableRatios(); });
    // The show check writes at once: it stays when the dialog is cancelled.
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) { model.setShowAxes(on, axes_); });

    // 面板
    auto* panelTab = new QWidget;
    auto* panelLayout = new QVBoxLayout(panelTab);
    // This table and the ones below run in parallel: position 0 is XY, 1 is XZ and 2 is YZ. The
    // same position is cast to the model's Plane and indexes model.panels, so the order has to be
    // kept the same everywhere.
    const char* panelCaptions[] = {"XY 面板", "XZ 面板", "YZ 面板"};
    const char* frameNames[] = {"Frame3", "Frame4", "Frame5"};
    const char* checkNames[] = {"Check2", "Check3", "Check4"};
    const char* colourLabelNames[] = {"Label2", "Label4", "Label6"};
    const char* colourNames[] = {"Picture1", "Picture2", "Picture3"};
    const char* materialLabelNames[] = {"Label3", "Label5", "Label7"};
    const char* listNames[] = {"Combo1", "Combo2", "Combo3"};
    for (int i = 0; i < 3; ++i) {
        const auto p = static_cast<size_t>(i);
        panelFrames[p] = named(new QGroupBox(QString::fromUtf8(panelCaptions[i])), frameNames[i]);
        panelChecks[p] = named(new QCheckBox(QStringLiteral("显示")), checkNames[i]);
        panelColourLabels[p] = label(colourLabelNames[i], QStringLiteral("颜色"));
        panelColours[p] = named(new ColorSwatch, colourNames[i]);
        materialLabels[p] = label(materialLabelNames[i], QStringLiteral("材质"));
        materialLists[p] = named(new QComboBox, listNames[i]);
        auto* row = new QHBoxLayout(panelFrames[p]);
        row->addWidget(panelChecks[p]);
        row->addWidget(panelColourLabels[p]);
        row->addWidget(panelColours[p]);
        row->addWidget(materialLabels[p]);
        row->addWidget(materialLists[p]);
        row->addStretch();
        panelLayout->addWidget(panelFrames[p]);
        // Here toggled is wanted, so that the panel's controls follow the check even when
        // showModel changes it.
        connect(panelChecks[p], &QCheckBox::toggled, this, [this, i] { enablePanel(i); });
        // The chooser starts from the model's colour, and its answer goes to the model along with
        // the axes. The swatch is then set from the model, not from the answer, so it shows what
        // the model holds even after a cancelled choice. The chooser is looked up at the click, so
        // replacing chooseColor later takes effect.
        connect(panelColours[p], &ColorSwatch::clicked, this, [this, i] {
            const auto plane = static_cast<Axes3DDialogModel::Plane>(i);
            model.pickPanelColor(plane, chooseColor(model.panels[static_cast<size_t>(i)].color, this), axes_);
            panelColours[static_cast<size_t>(i)]->setColor(model.panels[static_cast<size_t>(i)].color);
        });
    }
    panelLayout->addStretch();

    // 网格
    auto* gridTab = new QWidget;
    auto* gridLayout = new QVBoxLayout(gridTab);
    const char* gridCaptions[] = {"XY", "XZ", "YZ"};
    const char* gridFrameNames[] = {"Frame6", "Frame7", "Frame8"};
    // One row per plane, naming the two directions whose grid lines can be shown there.
    const char* directions[3][2] = {{"X 方向", "Y 方向"}, {"X 方向", "Z 方向"}, {"Y 方向", "Z 方向"}};
    const char* gridLabelNames[] = {"Label11", "Label15", "Label21"};
    const char* gridColourNames[] = {"Picture5", "Picture7", "Picture9"};
    for (int i = 0; i < 3; ++i) {
        const auto p = static_cast<size_t>(i);
        auto* frame = named(new QGroupBox(QString::fromUtf8(gridCaptions[i])), gridFrameNames[i]);
        auto* row = new QHBoxLayout(frame);
        for (int d = 0; d < 2; ++d) {
            // Two checks per plane share one flat list. The Z direction of XZ has i = 1 and d = 1,
            // so its index is 3 and its object name is Check8; the names run from Check5 to
            // Check10.
            const int index = 2 * i + d;
            auto* check = new QCheckBox(QString::fromUtf8(directions[i][d]));
            check->setObjectName(QString("Check%1").arg(5 + index));
            gridChecks[static_cast<size_t>(index)] = check;
            row->addWidget(check);
        }
        row->addWidget(label(gridLabelNames[i], QStringLiteral("颜色")));
        gridColours[p] = named(new ColorSwatch, gridColourNames[i]);
        row->addWidget(gridColours[p]);
        row->addStretch();
        gridLayout->addWidget(frame);
        // Works like the panel colours: the pick goes through the model with the axes, and the
        // swatch is refreshed from the model.
        connect(gridColours[p], &ColorSwatch::clicked, this, [this, i] {
            const auto plane = static_cast<Axes3DDialogModel::Plane>(i);
            model.pickGridColor(plane, chooseColor(model.gridColors[static_cast<size_t>(i)], this), axes_);
            gridColours[static_cast<size_t>(i)]->setColor(model.gridColors[static_cast<size_t>(i)]);
        });
    }
    gridLayout->addStretch();

    // 标记
    auto* tickTab = new QWidget;
    auto* tickGrid = new QGridLayout(tickTab);
    const char* countCaptions[] = {"X 轴上的间隔数", "Y 轴上的间隔数", "Z 轴上的间隔数"};
    const char* countLabelNames[] = {"Label8", "Label9", "Label10"};
    const char* countNames[] = {"Text1", "Text2", "Text3"};
    for (int i = 0; i < 3; ++i) {
        // The interval counts stay plain text in this class; readControls hands them to the model
        // as typed.
        countBoxes[static_cast<size_t>(i)] = named(new QLineEdit(QStringLiteral("2")), countNames[i]);
        tickGrid->addWidget(label(countLabelNames[i], QString::fromUtf8(countCaptions[i])), i, 0);
        tickGrid->addWidget(countBoxes[static_cast<size_t>(i)], i, 1);
    }
    // The empty row below the three entries takes the spare height, which keeps them together at
    // the top.
    tickGrid->setRowStretch(3, 1);

    // 标题
    auto* titleTab = new QWidget;
    // Kept as a member because arrangeForm moves the title rows later.
    titleGrid_ = new QGridLayout(titleTab);
    Label12 = label("Label12", QStringLiteral("X 轴标题"));
    Label13 = label("Label13", QStringLiteral("Y 轴标题"));
    Label14 = label("Label14", QStringLiteral("Z 轴标题"));
    Text4 = named(new QLineEdit(QStringLiteral("X")), "Text4");
    Text5 = named(new QLineEdit(QStringLiteral("Y")), "Text5");
    Text6 = named(new QLineEdit(QStringLiteral("Z")), "Text6");
    titleGrid_->addWidget(Label12, 0, 0);
    titleGrid_->addWidget(Text4, 0, 1);
    titleGrid_->addWidget(Label13, 1, 0);
    titleGrid_->addWidget(Text5, 1, 1);
    titleGrid_->addWidget(Label14, 2, 0);
    titleGrid_->addWidget(Text6, 2, 1);
    titleGrid_->setRowStretch(3, 1);

    // model.refusedTab indexes this order, from 0 for the general tab to 4 for the titles, so
    // moving a tab means changing the model's numbers too.
    SSTab1->addTab(general, QStringLiteral("通用"));
    SSTab1->addTab(panelTab, QStringLiteral("面板"));
    SSTab1->addTab(gridTab, QStringLiteral("网格"));
    SSTab1->addTab(tickTab, QStringLiteral("标记"));
    SSTab1->addTab(titleTab, QStringLiteral("标题"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(dialogs::okCancelRow(this, Command1, Command2));
    // Reading the controls has to come first, since accept checks the model and not the widgets.
    connect(Command1, &QPushButton::clicked, this, [this] {
        readControls();
        if (model.accept(axes_, settings_)) {
            accept();
        } else {
            SSTab1->setCurrentIndex(model.refusedTab);
        }
    });
    // Cancel records the negative result and closes without reading the controls. Nothing is
    // rolled back here.
    connect(Command2, &QPushButton::clicked, this, [this] {
        settings_.AxisDialogResult = false;
        reject();
    });

    // The size is taken after Load, because for 2.5D hiding and moving controls changes the size
    // the form needs.
    Load();
    setFixedSize(sizeHint());
}

// The order matters: load sets the twoAndHalfD flag that arrangeForm tests, and the controls are
// filled last.
void Axes3DDialog::Load() {
    model.load(axes_, settings_, documentKind_);
    arrangeForm();
    showModel();
}

// The change goes one way: nothing here brings the hidden controls back, so a dialog that has once
// been arranged for 2.5D keeps that form.
void Axes3DDialog::arrangeForm() {
    if (!model.twoAndHalfD) return;
    // 2.5D: no style, two ratios, and the titles the 2.5D axes draw in the first two rows.
    Frame1->hide();
    Label12->hide();
    Text4->hide();
    // Adding a widget that the grid already holds moves it to the new cell. The second and third
    // rows thus move up one, into the place of the hidden first row.
    titleGrid_->addWidget(Label13, 0, 0);
    titleGrid_->addWidget(Text5, 0, 1);
    titleGrid_->addWidget(Label14, 1, 0);
    titleGrid_->addWidget(Text6, 1, 1);
    // In 2.5D the X title is edited in Text5 and the Y title in Text6, so they travel as
    // model.titles[1] and model.titles[2], not as 0 and 1.
    Label13->setText(QStringLiteral("X Axis Title"));
    Label14->setText(QStringLiteral("Y Axis Title"));
    // Just the second colon and the third box go; Label16 remains between the two ratios that are
    // left.
    Label17->hide();
    Text9->hide();
    Label1->setText(QStringLiteral("X:Y="));
}

void Axes3DDialog::showModel() {
    Option3->setChecked(model.aspectOption == 1);
    Option4->setChecked(model.aspectOption == 2);
    Option5->setChecked(model.aspectOption == 3);
    dialogs::showText(Text7, model.ratios[0].text);
    dialogs::showText(Text8, model.ratios[1].text);
    dialogs::showText(Text9, model.ratios[2].text);
    // Needed besides the toggled connection, which stays silent when no option changes its state.
    enableRatios();
    Check1->setChecked(model.showAxes);
    Option1->setChecked(model.styleOption == 1);
    Option2->setChecked(model.styleOption == 2);
    for (size_t i = 0; i < 3; ++i) {
        panelChecks[i]->setChecked(model.panels[i].show);
        // A new check box starts unchecked, so a panel that is not shown causes no toggled signal.
        // Without this call its colour and material controls would remain enabled.
        enablePanel(static_cast<int>(i));
        panelColours[i]->setColor(model.panels[i].color);
        // The list is emptied and refilled before the choice is set, so a second Load adds no
        // duplicates and the index refers to existing items.
        materialLists[i]->clear();
        for (const std::string& item : dialogs::materialItems())
            materialLists[i]->addItem(QString::fromStdString(item));
        materialLists[i]->setCurrentIndex(model.panels[i].materialItem);
        gridColours[i]->setColor(model.gridColors[i]);
        dialogs::showText(countBoxes[i], model.counts[i]);
    }
    // The flags follow the order of the checks: XY with X and Y, XZ with X and Z, then YZ with Y
    // and Z.
    for (size_t i = 0; i < 6; ++i) gridChecks[i]->setChecked(model.grids[i]);
    Check11->setChecked(model.showLegend);
    dialogs::showText(Text4, model.titles[0]);
    dialogs::showText(Text5, model.titles[1]);
    dialogs::showText(Text6, model.titles[2]);
}

// Collects what waits for OK. The show check, panel colours and grid colours are absent because
// their click handlers have already passed them to the model.
void Axes3DDialog::readControls() {
    // Neither style chosen reads as 0, whereas the aspect below falls back to 1 when no option is
    // checked.
    model.styleOption = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : 0;
    model.aspectOption = Option5->isChecked() ? 3 : Option4->isChecked() ? 2 : 1;
    model.ratios[0].text = dialogs::textOf(Text7);
    model.ratios[1].text = dialogs::textOf(Text8);
    model.ratios[2].text = dialogs::textOf(Text9);
    model.showLegend = Check11->isChecked();
    for (size_t i = 0; i < 3; ++i) {
        model.panels[i].show = panelChecks[i]->isChecked();
        // The index is -1 when the list has no current item.
        model.panels[i].materialItem = materialLists[i]->currentIndex();
        model.counts[i] = dialogs::textOf(countBoxes[i]);
    }
    for (size_t i = 0; i < 6; ++i) model.grids[i] = gridChecks[i]->isChecked();
    // The hidden Text4 is read as well, so in 2.5D titles[0] returns to the model with the text
    // showModel put there.
    model.titles = {dialogs::textOf(Text4), dialogs::textOf(Text5), dialogs::textOf(Text6)};
}

// The controls hidden for 2.5D can stay in this list, since enabling a widget does not make it
// visible.
void Axes3DDialog::enableRatios() {
    const bool custom = Option5->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, Label16, Label17, Text7, Text8, Text9})
        control->setEnabled(custom);
}

// Expects a plane from 0 to 2. The check itself is left out of the list, otherwise a panel that
// was switched off could not be switched on again.
void Axes3DDialog::enablePanel(int plane) {
    const auto p = static_cast<size_t>(plane);
    const bool on = panelChecks[p]->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{panelColourLabels[p], panelColours[p],
                                                            materialLabels[p], materialLists[p]})
        control->setEnabled(on);
}

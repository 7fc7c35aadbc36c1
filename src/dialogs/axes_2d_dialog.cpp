/*
 * Builds the tabbed 2D axes dialog and moves values between its controls and a model. The
 * constructor creates the controls and connects them, then Load fills the model from the axes and
 * settings, and showModel copies it into the controls. Colour clicks change just the swatch, while
 * a click on a style picture goes straight into the model. OK runs readControls and then the
 * model's accept, which gets the axes and settings; if it refuses, the dialog stays open on the
 * tab the model names.
 */
#include "dialogs/axes_2d_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/settings_widgets.h"
#include "model/background_styles.h"
#include "model/runtime.h"

using dialogs::named;

namespace {

// Style pictures: 29 pixels square, seven to a row at a pitch of 36 pixels.
constexpr int kPictureSize = 29;
// With pictures of 29 pixels this leaves a gap of 7 pixels, enough for the two-pixel selection
// frame around one picture to stay clear of its neighbours.
constexpr int kPicturePitch = 36;
constexpr int kPicturesLeft = 12;
constexpr int kPicturesTop = 22;
constexpr int kPicturesPerRow = 7;

// Top left corner, inside Frame1, of the picture with this zero-based index. Index 9 is column 2
// of row 1, so it lies at x = 12 + 2 * 36 = 84 and y = 22 + 36 = 58. Both the pictures and the
// selection frame are placed through this function, which keeps them aligned.
QPoint picturePosition(int index) {
    return QPoint(kPicturesLeft + (index % kPicturesPerRow) * kPicturePitch,
                  kPicturesTop + (index / kPicturesPerRow) * kPicturePitch);
}

// A labelled colour box in a row.
QHBoxLayout* colourRow(QLabel* label, ColorSwatch* box) {
    // The row has no parent here; the layout it is added to takes ownership, so a caller has to
    // add it somewhere.
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(box);
    row->addStretch();
    return row;
}

}  // namespace

// The style number is one-based: the dialog passes its loop index plus one.
BackgroundStylePicture::BackgroundStylePicture(int32_t style, QWidget* parent)
    : QWidget(parent), style_(style) {
    setFixedSize(kPictureSize, kPictureSize);
    setCursor(Qt::PointingHandCursor);
}

void BackgroundStylePicture::paintEvent(QPaintEvent*) {
    // Colour 1 green, colour 2 white, blended pixel by pixel as the background blends them.
    const auto& layout = background_styles::backgroundLayout(style_);
    QImage image(width(), height(), QImage::Format_RGB32);
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            // Sampling happens at the pixel's centre, so u stays strictly between 0 and 1: in a
            // picture 29 pixels wide the first column gives 0.5 / 29, about 0.017.
            const float u = (px + 0.5f) / image.width();
            // Image rows count downwards while v grows upwards, hence the flip: the top row gets
            // about 0.983 and the bottom row about 0.017.
            const float v = 1.0f - (py + 0.5f) / image.height();
            const float share = background_styles::colour2Share(layout, u, v);
            // Green stays at 255 and red and blue rise with colour 2's share, so 0 gives pure
            // green and 1 gives white. Adding 0.5 rounds to the nearest step: a share of 0.5
            // becomes 128.
            const int redBlue = static_cast<int>(255.0f * share + 0.5f);
            image.setPixel(px, py, qRgb(redBlue, 255, redBlue));
        }
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

// The press itself counts as the click, without waiting for the release, and just for the left
// button. The base handler still runs for every button.
void BackgroundStylePicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QWidget::mousePressEvent(event);
}

// The dialog keeps references to the axes and settings, so both must outlive it.
Axes2DDialog::Axes2DDialog(Axes& axes, RuntimeSettings& settings, QWidget* owner)
    : QDialog(owner), axes_(axes), settings_(settings) {
    dialogs::makeSettingsDialog(this, "Axes2DDialog", QStringLiteral("坐标系属性"));
    SSTab1 = named(new QTabWidget(this), "SSTab1");

    // 通用
    auto* general = new QWidget;
    Check1 = named(new QCheckBox(QStringLiteral("显示坐标系")), "Check1");
    Check6 = named(new QCheckBox(QStringLiteral("使用π进行标注")), "Check6");
    Frame2 = named(new QGroupBox(QStringLiteral("比例")), "Frame2");
    Option1 = named(new QRadioButton(QStringLiteral("方形")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("相同比例")), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("定制")), "Option3");
    Label7 = named(new QLabel(QStringLiteral("X:Y=")), "Label7");
    Label8 = named(new QLabel(QStringLiteral(":")), "Label8");
    Text1 = named(new QLineEdit(QStringLiteral("1")), "Text1");
    Text2 = named(new QLineEdit(QStringLiteral("1")), "Text2");
    Text1->setMaximumWidth(60);
    Text2->setMaximumWidth(60);
    auto* ratioRow = new QHBoxLayout;
    ratioRow->addWidget(Option3);
    ratioRow->addWidget(Label7);
    ratioRow->addWidget(Text1);
    ratioRow->addWidget(Label8);
    ratioRow->addWidget(Text2);
    ratioRow->addStretch();
    auto* aspect = new QVBoxLayout(Frame2);
    aspect->addWidget(Option1);
    aspect->addWidget(Option2);
    aspect->addLayout(ratioRow);
    Check9 = named(new QCheckBox(QStringLiteral("显示图例")), "Check9");
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(Check1);
    generalLayout->addWidget(Check6);
    generalLayout->addWidget(Frame2);
    generalLayout->addWidget(Check9);
    generalLayout->addStretch();
    // The toggled signal also fires for the option that is switched off, so one change can call
    // enableRatios twice. That does no harm because it reads the state of Option3 instead of
    // relying on the signal's argument.
    for (QRadioButton* option : {Option1, Option2, Option3})
        connect(option, &QRadioButton::toggled, this, [this] { enableRatios(); });

    // 坐标轴
    auto* axisTab = new QWidget;
    Label1 = named(new QLabel(QStringLiteral("颜色")), "Label1");
    Picture1 = named(new ColorSwatch, "Picture1");
    Label2 = named(new QLabel(QStringLiteral("线宽")), "Label2");
    Combo1 = named(new QComboBox, "Combo1");
    Combo1->setEditable(true);
    Check5 = named(new QCheckBox(QStringLiteral("显示次级标记")), "Check5");
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(Label2);
    widthRow->addWidget(Combo1);
    widthRow->addStretch();
    auto* axisLayout = new QVBoxLayout(axisTab);
    axisLayout->addLayout(colourRow(Label1, Picture1));
    axisLayout->addLayout(widthRow);
    axisLayout->addWidget(Check5);
    axisLayout->addStretch();

    // 网格
    auto* gridTab = new QWidget;
    Check2 = named(new QCheckBox(QStringLiteral("显示主要网格")), "Check2");
    Label3 = named(new QLabel(QStringLiteral("颜色")), "Label3");
    Picture2 = named(new ColorSwatch, "Picture2");
    Check3 = named(new QCheckBox(QStringLiteral("显示次要网格")), "Check3");
    Label4 = named(new QLabel(QStringLiteral("颜色")), "Label4");
    Picture3 = named(new ColorSwatch, "Picture3");
    auto* gridLayout = new QVBoxLayout(gridTab);
    gridLayout->addWidget(Check2);
    gridLayout->addLayout(colourRow(Label3, Picture2));
    gridLayout->addWidget(Check3);
    gridLayout->addLayout(colourRow(Label4, Picture3));
    gridLayout->addStretch();

    // 背景
    auto* backTab = new QWidget;
    Check4 = named(new QCheckBox(QStringLiteral("显示背景色")), "Check4");
    Label5 = named(new QLabel(QStringLiteral("颜色1/ 单色")), "Label5");
    Picture4 = named(new ColorSwatch, "Picture4");
    Label6 = named(new QLabel(QStringLiteral("颜色2")), "Label6");
    Picture5 = named(new ColorSwatch, "Picture5");
    Frame1 = named(new QGroupBox(QStringLiteral("选择一种风格")), "Frame1");
    // Division rounded up, so that a partly filled last row still counts: 19 styles give (19 + 6)
    // / 7 = 3 rows.
    const int rows = (background_styles::kStyleCount + kPicturesPerRow - 1) / kPicturesPerRow;
    // The pictures are placed by hand without a layout, so the frame's size has to be worked out.
    // The width is 24 + 7 * 36 - 7 = 269, with the gap after the last column taken off; three rows
    // give a height of 22 + 108 = 130.
    Frame1->setFixedSize(kPicturesLeft * 2 + kPicturesPerRow * kPicturePitch - (kPicturePitch - kPictureSize),
                         kPicturesTop + rows * kPicturePitch);
    Shape1 = named(new QFrame(Frame1), "Shape1");
    // The rule selects by object name, so the red border depends on the name in the selector
    // matching the frame's own.
    Shape1->setStyleSheet("QFrame#Shape1 { border: 2px solid red; background: transparent; }");
    Shape1->hide();
    for (int i = 0; i < background_styles::kStyleCount; ++i) {
        // Three numberings meet here: the style is i + 1, while the object name, the position and
        // the index given to pickStyle are the zero-based i. Image1 has room for 19 pictures, so a
        // larger style count needs a larger array.
        auto* picture = new BackgroundStylePicture(i + 1, Frame1);
        picture->setObjectName(QString("Image1_%1").arg(i));
        picture->move(picturePosition(i));
        connect(picture, &BackgroundStylePicture::clicked, this, [this, i] {
            model.pickStyle(i);
            markPicture();
        });
        Image1[static_cast<size_t>(i)] = picture;
    }
    Check7 = named(new QCheckBox(QStringLiteral("显示阴影")), "Check7");
    auto* colours = new QHBoxLayout;
    colours->addWidget(Label5);
    colours->addWidget(Picture4);
    colours->addSpacing(16);
    colours->addWidget(Label6);
    colours->addWidget(Picture5);
    colours->addStretch();
    auto* backLayout = new QVBoxLayout(backTab);
    backLayout->addWidget(Check4);
    backLayout->addLayout(colours);
    backLayout->addWidget(Frame1);
    backLayout->addWidget(Check7);
    backLayout->addStretch();

    // 字体
    auto* fontTab = new QWidget;
    Check8 = named(new QCheckBox(QStringLiteral("字体平滑")), "Check8");
    auto* fontLayout = new QVBoxLayout(fontTab);
    fontLayout->addWidget(Check8);
    fontLayout->addStretch();

    // The order of the tabs matters: model.refusedTab is used as an index into it, from 0 for the
    // general tab to 4 for the font tab.
    SSTab1->addTab(general, QStringLiteral("通用"));
    SSTab1->addTab(axisTab, QStringLiteral("坐标轴"));
    SSTab1->addTab(gridTab, QStringLiteral("网格"));
    SSTab1->addTab(backTab, QStringLiteral("背景"));
    SSTab1->addTab(fontTab, QStringLiteral("字体"));

    for (ColorSwatch* box : {Picture1, Picture2, Picture3, Picture4, Picture5})
        connect(box, &ColorSwatch::clicked, this, [this, box] { pickColor(box); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(dialogs::okCancelRow(this, Command1, Command2));
    // The controls must be read first, because accept sees just the model. On a refusal the dialog
    // stays open with the user's entries intact.
    connect(Command1, &QPushButton::clicked, this, [this] {
        readControls();
        if (model.accept(axes_, settings_)) {
            accept();
        } else {
            SSTab1->setCurrentIndex(model.refusedTab);
        }
    });
    // Cancel does not read the controls; it just records the negative result in the settings
    // before closing.
    connect(Command2, &QPushButton::clicked, this, [this] {
        settings_.AxisDialogResult = false;
        reject();
    });

    // Load comes after all controls exist because showModel touches them. The size is fixed last,
    // from the filled form.
    Load();
    setFixedSize(sizeHint());
}

void Axes2DDialog::Load() {
    model.load(axes_, settings_);
    showModel();
}

void Axes2DDialog::showModel() {
    Option1->setChecked(model.aspectOption == 1);
    Option2->setChecked(model.aspectOption == 2);
    Option3->setChecked(model.aspectOption == 3);
    dialogs::showText(Text1, model.ratioX.text);
    dialogs::showText(Text2, model.ratioY.text);
    // Called directly because toggled fires only on a change, and a fill that leaves the options
    // as they were emits nothing.
    enableRatios();
    Check1->setChecked(model.showAxes);
    // Emptying the list first keeps a repeated Load from adding the widths twice.
    Combo1->clear();
    for (const std::string& item : dialogs::axisWidthItems()) Combo1->addItem(QString::fromStdString(item));
    // Choosing an item also replaces the text in the edit field, so the model's own text has to be
    // set afterwards. This way a width that is not in the list still shows.
    Combo1->setCurrentIndex(model.axisWidthItem);
    Combo1->setEditText(QString::fromStdString(model.axisWidthText));
    Picture1->setColor(model.axisColor);
    Check2->setChecked(model.showPrimaryGrid);
    Check3->setChecked(model.showSecondaryGrid);
    Check4->setChecked(model.showBackground);
    Check5->setChecked(model.showSecondaryLabel);
    Check6->setChecked(model.showPI);
    Check7->setChecked(model.showShadow);
    Check8->setChecked(model.betterFonts);
    Check9->setChecked(model.showLegend);
    Picture2->setColor(model.primaryGridColor);
    Picture3->setColor(model.secondaryGridColor);
    Picture4->setColor(model.backColor);
    Picture5->setColor(model.backColor2);
    markPicture();
}

// The counterpart of showModel, run on OK. The background style is not read here because the
// picture's click has already put it into the model, and of the width box just the text is taken,
// not the list index.
void Axes2DDialog::readControls() {
    // With no option checked this falls back to 1.
    model.aspectOption = Option3->isChecked() ? 3 : Option2->isChecked() ? 2 : 1;
    model.ratioX.text = dialogs::textOf(Text1);
    model.ratioY.text = dialogs::textOf(Text2);
    model.showAxes = Check1->isChecked();
    model.axisWidthText = Combo1->currentText().toStdString();
    model.axisColor = Picture1->color();
    model.showPrimaryGrid = Check2->isChecked();
    model.showSecondaryGrid = Check3->isChecked();
    model.showBackground = Check4->isChecked();
    model.showSecondaryLabel = Check5->isChecked();
    model.showPI = Check6->isChecked();
    model.showShadow = Check7->isChecked();
    model.betterFonts = Check8->isChecked();
    model.showLegend = Check9->isChecked();
    model.primaryGridColor = Picture2->color();
    model.secondaryGridColor = Picture3->color();
    model.backColor = Picture4->color();
    model.backColor2 = Picture5->color();
}

// The swatch is the only holder of the new colour until readControls copies it into the model.
void Axes2DDialog::pickColor(ColorSwatch* box) {
    // A cancelled choice leaves the box as it was.
    if (const std::optional<int32_t> chosen = chooseColor(box->color(), this)) box->setColor(*chosen);
}

// Moves the red frame to the picture the model marks; a negative index means that none is marked,
// and the frame is hidden.
void Axes2DDialog::markPicture() {
    const int index = model.markedPicture();
    if (index < 0) {
        Shape1->hide();
        return;
    }
    // The frame surrounds the picture with a border of two pixels.
    const QPoint at = picturePosition(index);
    // For index 0 the picture lies at (12, 22), so the frame starts at (10, 20) and is 33 pixels
    // square.
    Shape1->setGeometry(at.x() - 2, at.y() - 2, kPictureSize + 4, kPictureSize + 4);
    Shape1->show();
    // The frame goes below its sibling pictures so that it does not take the mouse clicks meant
    // for the marked one. Its border stays visible because it reaches two pixels beyond the
    // picture on each side.
    Shape1->lower();
}

// Disabled boxes keep their text, and readControls still copies it into the model.
void Axes2DDialog::enableRatios() {
    const bool custom = Option3->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{Label7, Label8, Text1, Text2})
        control->setEnabled(custom);
}

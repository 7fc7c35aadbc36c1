/*
 * Builds the tab pages that edit a graph's colours, material, look, texture and transparency, and
 * moves the values between graph and widgets. A model's fill copies them from the graph, a show
 * function puts them into the widgets, a read function collects them again and apply writes them
 * back. Colour swatches are the exception: a click writes the colour straight into the model, so
 * readAppearance does not read them. The click handlers keep the model and chooser pointers they
 * are given, so both must outlive the pages.
 */
#include "dialogs/appearance_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dialogs/settings_widgets.h"
#include "model/graph.h"

namespace dialogs {

// Two swatches stand for the graph's one second colour. Each keeps its own colour, and the last
// one picked is remembered for secondColor. None changes nothing.
void AppearanceModel::pickSecondColor(SecondSwatch swatch, int32_t color) {
    if (swatch == SecondSwatch::Gradient) gradientColor = color;
    if (swatch == SecondSwatch::Single) singleColor = color;
    if (swatch != SecondSwatch::None) lastPicked = swatch;
}

// The swatch picked last decides, whatever fill style is chosen.
int32_t AppearanceModel::secondColor() const {
    switch (lastPicked) {
        case SecondSwatch::Gradient: return gradientColor;
        case SecondSwatch::Single: return singleColor;
        case SecondSwatch::None: break;
    }
    // Reached while neither swatch has been picked since the fill. Style 4 is the single colour
    // option; the other styles use the gradient colour.
    return fillStyle.chosen == 4 ? singleColor : gradientColor;
}

// Loads the graph's values and forgets earlier picks. The colour map is loaded for style 5 alone;
// with another style the model keeps the colour map it had.
void AppearanceModel::fill(const Graph& g) {
    if (g.FillStyle == 5) {
        const auto& items = colorMapItems();
        int item = -1;
        // A name that is not in the list leaves the item at -1, but its text is still kept below,
        // so apply can write the same name back. Should a name occur twice, the later entry is
        // taken.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == g.ColorName) item = static_cast<int>(i);
        colorMap = {item, g.ColorName};
    }
    fillStyle.fill(g.FillStyle);
    firstColor = g.FirstColor;
    // Both swatches start from the same stored colour, so without a pick secondColor gives back
    // the graph's own value for every style.
    gradientColor = g.SecondColor;
    singleColor = g.SecondColor;
    lastPicked = SecondSwatch::None;
    material.fill(g.Material);
    show.fill(g.Show);
    smoothness.fill(g.Smoothness);
}

// Writes the model back, leaving two fields alone in some cases: the colour map name unless style
// 5 is chosen, and the material when the model has no value for it.
void AppearanceModel::apply(Graph& g) const {
    g.FillStyle = fillStyle.value();
    if (fillStyle.chosen == 5) g.ColorName = colorMap.text;
    g.FirstColor = firstColor;
    g.SecondColor = secondColor();
    if (const auto value = material.value()) g.Material = *value;
    g.Show = show.value();
    g.Smoothness = smoothness.value();
}

namespace {

// The drawn bracket that joins the three gradient options to the two colour swatches: a vertical
// line with a tick towards each option and one stroke towards the swatches.
class GradientBracket : public QWidget {
public:
    explicit GradientBracket(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName("Line1");
        setFixedWidth(28);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        const int h = height();
        // The ticks sit at the middles of three equal rows. With a height of 90 they are drawn at
        // 15, 45 and 75, the centres of rows 30 high.
        const int top = h / 6, bottom = h - h / 6, x = width() / 2;
        painter.drawLine(0, top, x, top);
        painter.drawLine(0, h / 2, x, h / 2);
        painter.drawLine(0, bottom, x, bottom);
        painter.drawLine(x, top, x, bottom);
        painter.drawLine(x, h / 2, width(), h / 2);
    }
};

QRadioButton* option(const char* name, const char* caption) {
    return named(new QRadioButton(QString::fromUtf8(caption)), name);
}

// The chooser is called at click time with the swatch's current colour. An empty result means no
// choice was made, and neither the model nor the swatch changes.
void bindSecondSwatch(ColorSwatch* swatch, SecondSwatch which, AppearanceModel* model,
                      const ColorChooser* chooser) {
    QObject::connect(swatch, &ColorSwatch::clicked, swatch, [=] {
        if (const auto chosen = (*chooser)(swatch->color(), swatch->window())) {
            model->pickSecondColor(which, *chosen);
            swatch->setColor(*chosen);
        }
    });
}

}  // namespace

// Creates the widgets without values; showAppearance must run before they mean anything. The tab
// widget takes ownership of the pages and, through them, of the controls, so the returned pointers
// are valid only as long as the tabs exist. The layout is read during the call.
AppearanceControls addAppearancePages(QTabWidget* tabs, const AppearanceLayout& layout,
                                      AppearanceModel* model, const ColorChooser* chooser) {
    AppearanceControls c;
    const bool b = layout.optionSetB;

    // "颜色"
    c.colorPage = new QWidget;
    auto* grid = new QGridLayout(c.colorPage);
    c.Option1 = option("Option1", b ? "从左到右渐变" : "颜色从左到右渐变");
    // Option3 sits above Option2 because rows follow the stored fill style: Option1 is 1, Option3
    // is 2 and Option2 is 3. The lists in showAppearance and readAppearance must keep this order.
    c.Option3 = option("Option3", b ? "从前到后渐变" : "颜色从前到后渐变");
    c.Option2 = option("Option2", b ? "从上到下渐变" : "颜色从上到下渐变");
    c.Option4 = option("Option4", "单色");
    c.colorMapOption = option(layout.colorMapOption, "色谱");
    c.colorMapList = typedPickList(layout.colorMapList, colorMapItems());
    c.Label1 = named(new QLabel("颜色1"), "Label1");
    c.Label5 = named(new QLabel("颜色2"), "Label5");
    c.Picture2 = named(new ColorSwatch, "Picture2");
    c.Picture3 = named(new ColorSwatch, "Picture3");
    c.Picture4 = named(new ColorSwatch, "Picture4");
    grid->addWidget(c.Option1, 0, 0);
    grid->addWidget(c.Option3, 1, 0);
    grid->addWidget(c.Option2, 2, 0);
    grid->addWidget(new GradientBracket, 0, 1, 3, 1);
    auto* pair = new QGridLayout;
    pair->addWidget(c.Label1, 0, 0);
    pair->addWidget(c.Picture2, 0, 1);
    pair->addWidget(c.Label5, 1, 0);
    pair->addWidget(c.Picture3, 1, 1);
    grid->addLayout(pair, 0, 2, 3, 1, Qt::AlignVCenter);
    grid->addWidget(c.Option4, 3, 0);
    grid->addWidget(c.Picture4, 3, 2, Qt::AlignLeft);
    grid->addWidget(c.colorMapOption, 4, 0);
    grid->addWidget(c.colorMapList, 4, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    tabs->addTab(c.colorPage, "颜色");

    // The first colour has one swatch, so it is stored directly and no last pick is recorded.
    QObject::connect(c.Picture2, &ColorSwatch::clicked, c.Picture2, [model, chooser, swatch = c.Picture2] {
        if (const auto chosen = (*chooser)(swatch->color(), swatch->window())) {
            model->firstColor = *chosen;
            swatch->setColor(*chosen);
        }
    });
    bindSecondSwatch(c.Picture3, SecondSwatch::Gradient, model, chooser);
    bindSecondSwatch(c.Picture4, SecondSwatch::Single, model, chooser);

    // "材质"
    c.materialPage = new QWidget;
    auto* column = new QVBoxLayout(c.materialPage);
    c.Label7 = named(new QLabel(QString::fromUtf8(layout.materialCaption)), "Label7");
    c.List1 = named(new QListWidget, "List1");
    // Rows are added in the order of materialItems, so a list row is the item number the model
    // uses.
    for (const std::string& item : materialItems()) c.List1->addItem(QString::fromStdString(item));
    column->addWidget(c.Label7);
    column->addWidget(c.List1);
    tabs->addTab(c.materialPage, "材质");

    // "外观": two frames, each an option group of its own.
    c.appearancePage = new QWidget;
    auto* frames = new QHBoxLayout(c.appearancePage);
    // Qt makes radio buttons exclusive among the children of one parent. Without the separate
    // frames, choosing a model would clear the shading choice.
    c.Frame1 = named(new QGroupBox("模型"), "Frame1");
    c.Frame2 = named(new QGroupBox(QString::fromUtf8(layout.smoothnessTitle)), "Frame2");
    auto* models = new QVBoxLayout(c.Frame1);
    models->addWidget(c.Option5 = option("Option5", b ? "顶点模型" : "散点模型"));
    models->addWidget(c.Option6 = option("Option6", b ? "线框模型" : "网格模型"));
    models->addWidget(c.Option7 = option("Option7", "曲面模型"));
    models->addStretch();
    auto* shading = new QVBoxLayout(c.Frame2);
    shading->addWidget(c.Option8 = option("Option8", "刻面"));
    shading->addWidget(c.Option9 = option("Option9", "平滑"));
    shading->addWidget(c.Option10 = option("Option10", "光滑"));
    shading->addStretch();
    frames->addWidget(c.Frame1, 0, Qt::AlignTop);
    frames->addWidget(c.Frame2, 0, Qt::AlignTop);
    frames->addStretch();
    tabs->addTab(c.appearancePage, "外观");
    return c;
}

namespace {

// Values count from 1 in list order: value 3 checks the third button and unchecks the others. A
// value outside the list leaves every button unchecked.
void chooseOption(std::initializer_list<QRadioButton*> options, int32_t value) {
    int32_t v = 1;
    for (QRadioButton* o : options) o->setChecked(v++ == value);
}

// The inverse of chooseOption: the position, from 1, of the first checked button. With none
// checked it returns the fallback, so a value of 7 that no button stands for survives showing and
// reading unless the user picks an option.
int32_t chosenOption(std::initializer_list<QRadioButton*> options, int32_t otherwise) {
    int32_t v = 1;
    for (QRadioButton* o : options) {
        if (o->isChecked()) return v;
        ++v;
    }
    return otherwise;
}

}  // namespace

void showAppearance(const AppearanceControls& c, const AppearanceModel& m) {
    // Auto-exclusive buttons cannot all be cleared one by one; switch exclusivity off meanwhile.
    auto choose = [](std::initializer_list<QRadioButton*> options, int32_t value) {
        for (QRadioButton* o : options) o->setAutoExclusive(false);
        chooseOption(options, value);
        // Exclusivity has to come back on, otherwise the user could check several options of a
        // group at once.
        for (QRadioButton* o : options) o->setAutoExclusive(true);
    };
    choose({c.Option1, c.Option3, c.Option2, c.Option4, c.colorMapOption}, m.fillStyle.chosen);
    showList(c.colorMapList, m.colorMap);
    // Set after the list entry, so the box ends with the model's name even when that name matches
    // no item.
    c.colorMapList->setEditText(QString::fromStdString(m.colorMap.text));
    c.Picture2->setColor(m.firstColor);
    c.Picture3->setColor(m.gradientColor);
    c.Picture4->setColor(m.singleColor);
    const int item = m.material.shown.item;
    // An item outside the list becomes row -1, which is no current row.
    c.List1->setCurrentRow(item >= 0 && item < c.List1->count() ? item : -1);
    if (item < 0) c.List1->clearSelection();
    choose({c.Option5, c.Option6, c.Option7}, m.show.chosen);
    choose({c.Option8, c.Option9, c.Option10}, m.smoothness.chosen);
}

void readAppearance(const AppearanceControls& c, AppearanceModel& m) {
    m.fillStyle.chosen =
        chosenOption({c.Option1, c.Option3, c.Option2, c.Option4, c.colorMapOption}, m.fillStyle.chosen);
    m.colorMap = listStateOf(c.colorMapList);
    const QListWidgetItem* current = c.List1->currentItem();
    // Qt keeps the current row and the selection apart. A row that is current but not selected
    // counts as no choice and is passed on as -1.
    m.material.choose(current && current->isSelected() ? c.List1->currentRow() : -1);
    m.show.chosen = chosenOption({c.Option5, c.Option6, c.Option7}, m.show.chosen);
    m.smoothness.chosen = chosenOption({c.Option8, c.Option9, c.Option10}, m.smoothness.chosen);
}

// ---- "纹理" and "透明性" --------------------------------------------------------------------------

int OpacitySlider::positionOf(float alpha) {
    // NaN has to leave first: it would pass through the clamp unchanged, and converting it to int
    // is undefined.
    if (std::isnan(alpha)) return 0;
    // Held first, so that huge values cannot overflow; the rounding below is exact on doubles.
    const double tenths = std::clamp(static_cast<double>(alpha) * 10.0, -1.0, kTop + 1.0);
    // Rounds to the nearest tenth, with exact halves going to the even neighbour: 0.25 gives 2.5
    // and stays at 2, while 0.75 gives 7.5 and goes up to 8.
    double whole = std::floor(tenths);
    const double rest = tenths - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    // The first clamp leaves one step of room at each end, and this one removes it: -0.5 becomes
    // -5, is held at -1 and ends at 0.
    return std::clamp(static_cast<int>(whole), 0, kTop);
}

// Remembers the exact opacity together with the slider position it was shown at, so that value can
// tell an untouched slider from a moved one.
void OpacitySlider::fill(float alpha) {
    position = positionOf(alpha);
    filled_ = true;
    filledValue_ = alpha;
    positionAtFill_ = position;
}

float OpacitySlider::value() const {
    if (filled_ && position == positionAtFill_) return filledValue_;
    return static_cast<float>(position) / 10.0f;
}

void TextureTransparencyModel::fill(const Graph& g) {
    showTex = g.ShowTex;
    texName = g.TexName;
    // Only 1 has the first option; every other value shows "混合" and is written back as 2.
    texMode.fill(g.TexMode == 1 ? 1 : 2);
    showTrans = g.ShowTrans;
    opacity.fill(g.TransAlpha);
}

void TextureTransparencyModel::apply(Graph& g) const {
    g.ShowTex = showTex;
    g.TexName = texName;
    g.TexMode = texMode.value();
    g.ShowTrans = showTrans;
    g.TransAlpha = opacity.value();
}

// Returns the chosen path as UTF-8, or an empty string when the user cancels.
std::string chooseTextureWithDialog(QWidget* parent) {
    QString selected = QStringLiteral("(*.bmp)");
    const QString name = QFileDialog::getOpenFileName(parent, QStringLiteral("打开文件"), QString(),
                                                      QStringLiteral("(*.bmp);;*.jpg;;*.gif"), &selected);
    return name.toStdString();
}

// Unlike the appearance pages, these take no model: their values travel only through
// showTextureTransparency and readTextureTransparency.
TextureControls addTextureTransparencyPages(QTabWidget* tabs, const TextureLayout& layout,
                                            const TextureChooser* chooser) {
    TextureControls c;

    // "纹理"
    c.texturePage = new QWidget;
    auto* grid = new QGridLayout(c.texturePage);
    c.textureCheck = named(new QCheckBox("添加纹理"), layout.textureCheck);
    c.textureBox = named(new QLineEdit, layout.textureBox);
    c.Command3 = named(new QPushButton("..."), "Command3");
    c.Command3->setFixedWidth(32);
    c.modeFrame = named(new QGroupBox(QString::fromUtf8(layout.modeTitle)), layout.modeFrame);
    auto* modes = new QVBoxLayout(c.modeFrame);
    modes->addWidget(c.overlayOption = option(layout.overlayOption, layout.overlayCaption));
    modes->addWidget(c.blendOption = option(layout.blendOption, "混合"));
    grid->addWidget(c.textureCheck, 0, 0, 1, 2);
    grid->addWidget(c.textureBox, 1, 0);
    grid->addWidget(c.Command3, 1, 1);
    grid->addWidget(c.modeFrame, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(3, 1);
    tabs->addTab(c.texturePage, "纹理");

    // Changes just the text box; the model learns the name at the next readTextureTransparency.
    QObject::connect(c.Command3, &QPushButton::clicked, c.Command3,
                     [box = c.textureBox, chooser] { showText(box, (*chooser)(box->window())); });

    // "透明性"
    c.transparencyPage = new QWidget;
    auto* column = new QVBoxLayout(c.transparencyPage);
    c.transparencyCheck = named(new QCheckBox("设置透明度"), layout.transparencyCheck);
    c.Slider1 = named(new QSlider(Qt::Horizontal), "Slider1");
    c.Slider1->setRange(0, OpacitySlider::kTop);
    // Qt's default page step is 10, which would cross ten tenths at once; with 1, a page key moves
    // a single tenth.
    c.Slider1->setPageStep(1);
    c.Slider1->setTickPosition(QSlider::TicksBelow);
    c.Slider1->setTickInterval(1);
    column->addWidget(c.transparencyCheck);
    column->addWidget(c.Slider1);
    column->addStretch();
    tabs->addTab(c.transparencyPage, "透明性");
    return c;
}

void showTextureTransparency(const TextureControls& c, const TextureTransparencyModel& m) {
    c.textureCheck->setChecked(m.showTex);
    showText(c.textureBox, m.texName);
    c.overlayOption->setChecked(m.texMode.chosen == 1);
    // Any mode other than 1 shows the blend option, so one of the two is checked after every call.
    c.blendOption->setChecked(m.texMode.chosen != 1);
    c.transparencyCheck->setChecked(m.showTrans);
    c.Slider1->setValue(std::clamp(m.opacity.position, 0, OpacitySlider::kTop));
}

void readTextureTransparency(const TextureControls& c, TextureTransparencyModel& m) {
    m.showTex = c.textureCheck->isChecked();
    m.texName = textOf(c.textureBox);
    // If neither option is checked, the model keeps the mode it had.
    if (c.overlayOption->isChecked()) m.texMode.chosen = 1;
    if (c.blendOption->isChecked()) m.texMode.chosen = 2;
    m.showTrans = c.transparencyCheck->isChecked();
    // Only the position is taken over. The opacity remembered by fill stays in the model, which
    // lets value return it unrounded.
    m.opacity.position = c.Slider1->value();
}

}  // namespace dialogs

// The field types every dialog shares: the one list reader, value lists and option groups that
// give back a filled value while untouched, and the appearance pages' exchange with a graph.
#include "dialogs/dialog_fields.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <cmath>
#include <limits>

#include "dialogs/appearance_pages.h"
#include "dialogs/settings_widgets.h"
#include "model/graph.h"

using dialogs::AppearanceModel;
using dialogs::ListReading;
using dialogs::ListState;
using dialogs::OptionGroup;
using dialogs::readList;
using dialogs::SecondSwatch;
using dialogs::ValueList;

namespace {

// readList turns what a list shows, a chosen position plus the text of its box, into a zero-based
// item position, with -1 for no item. Text in the box outranks the chosen position, and
// ListReading decides whether a number may stand for an item too.
TEST(ListReader, StandsForTheItemItShowsOrNone) {
    const std::vector<std::string>& widths = dialogs::lineWidthItems();
    const std::vector<std::string>& markers = dialogs::markerItems();
    struct Row {
        const char* name;
        const std::vector<std::string>* items;
        ListState shown;
        ListReading reading;
        int item;
    };
    // With {0, "菱形"} the text wins over position 0 and gives 4, while {0, "star"} gives -1 and
    // does not fall back to 0. An empty box leaves the chosen position in force, so {4, ""} gives
    // 4. As a number, n means position n - 1: " 7 " gives 6 and "3.0" gives 2, but "2.5", "3px", 0
    // and 9 name no item.
    const Row rows[] = {
        {"chosen item", &widths, {2, "3"}, ListReading::ItemsOnly, 2},
        {"chosen item, empty box", &widths, {4, ""}, ListReading::ItemsOnly, 4},
        {"text of an item, none chosen", &widths, {-1, "1"}, ListReading::ItemsOnly, 0},
        {"typed over a chosen item", &markers, {0, "菱形"}, ListReading::ItemsOnly, 4},
        {"typed text of no item", &markers, {0, "star"}, ListReading::ItemsOnly, -1},
        {"number typed into a marker list", &markers, {-1, "2"}, ListReading::WholeNumbers, 1},
        {"whole number with blanks", &widths, {-1, " 7 "}, ListReading::WholeNumbers, 6},
        {"whole number written as 3.0", &widths, {-1, "3.0"}, ListReading::WholeNumbers, 2},
        {"number outside the list", &widths, {-1, "9"}, ListReading::WholeNumbers, -1},
        {"zero", &widths, {-1, "0"}, ListReading::WholeNumbers, -1},
        {"fraction", &widths, {-1, "2.5"}, ListReading::WholeNumbers, -1},
        {"number followed by text", &widths, {-1, "3px"}, ListReading::WholeNumbers, -1},
        {"typed number without number reading", &widths, {-1, "03"}, ListReading::ItemsOnly, -1},
        {"empty box, nothing chosen", &widths, {-1, ""}, ListReading::WholeNumbers, -1},
        {"chosen position beyond the items", &widths, {12, ""}, ListReading::WholeNumbers, -1},
    };
    for (const Row& row : rows) EXPECT_EQ(readList(*row.items, row.shown, row.reading), row.item) << row.name;
}

// The combo box helpers must agree with readList, so that a widget and plain data holding the same
// state give the same item.
TEST(ListReader, WidgetListsReadThroughTheSameRule) {
    QComboBox plain;
    dialogs::setItems(&plain, dialogs::lineWidthItems());
    dialogs::showItem(&plain, 3);
    EXPECT_EQ(dialogs::shownItem(&plain, ListReading::WholeNumbers), 3);
    // A position beyond the list clears the selection; the earlier choice of 3 must not survive,
    // or the box would show an item that does not belong to the value.
    dialogs::showItem(&plain, 40);
    EXPECT_EQ(plain.currentIndex(), -1);
    EXPECT_EQ(dialogs::shownItem(&plain, ListReading::WholeNumbers), -1);

    // The box has to be editable because " 4" is not one of its items. The leading blank prevents
    // an exact match, so ItemsOnly finds nothing, whereas number reading takes 4 and gives
    // position 3.
    QComboBox typed;
    typed.setEditable(true);
    dialogs::setItems(&typed, dialogs::markerSizeItems());
    dialogs::showList(&typed, {-1, " 4"});
    EXPECT_EQ(typed.currentText(), " 4");
    EXPECT_EQ(dialogs::shownItem(&typed, ListReading::WholeNumbers), 3);
    EXPECT_EQ(dialogs::shownItem(&typed, ListReading::ItemsOnly), -1);
}

// value() returns the filled value as long as the shown state equals the one the fill left; once
// it differs, the value is read from the list. Values count from 1 and positions from 0, so
// position 0 is value 1.
TEST(ValueList, UntouchedAfterFillWritesBackTheFilledValue) {
    // fill: a value without an item shows none; fillKeeping: it leaves Load's item.
    ValueList width(dialogs::lineWidthItems(), ListReading::WholeNumbers, 0);
    EXPECT_EQ(width.value(), 1);
    width.fill(12);
    EXPECT_EQ(width.shown, (ListState{-1, ""}));
    EXPECT_EQ(width.value(), 12);
    // Choosing position 4 changes the shown state, so the filled 12 is dropped and the value
    // becomes 4 + 1 = 5.
    width.choose(4);
    EXPECT_EQ(width.value(), 5);

    ValueList size(dialogs::markerSizeItems(), ListReading::WholeNumbers, 1);
    size.fillKeeping(12);
    EXPECT_EQ(size.shown, (ListState{1, "2"}));
    EXPECT_EQ(size.value(), 12);  // shows "2", but OK without a change keeps 12
    // The text is still "2", but the position went from 1 to -1. The comparison covers both parts
    // of the state, so this counts as a change and 12 is no longer returned.
    size.shown = {-1, "2"};       // the user typed "2" over it: now it is a choice
    EXPECT_EQ(size.value(), 2);
    size.shown = {-1, "big"};
    EXPECT_EQ(size.value(), std::nullopt);  // no item: the property keeps its value

    // A text as the third argument starts the list with that text in the box and no position
    // chosen, unlike the integer form used above.
    ValueList fresh(dialogs::lineWidthItems(), ListReading::WholeNumbers, std::string("1"));
    EXPECT_EQ(fresh.shown.item, -1);
    EXPECT_EQ(fresh.value(), 1);  // the text "1" with no item chosen is width 1
}

// The constructor takes the first option, the last option and the one chosen at the start. As with
// ValueList, a filled value is returned until the choice moves away from where the fill left it.
TEST(OptionGroup, FillChoosesTheOptionOrKeepsTheChoiceAndWritesBackUntouchedValues) {
    OptionGroup fill(1, 5, 3);
    fill.fill(5);
    EXPECT_EQ(fill.chosen, 5);
    EXPECT_EQ(fill.value(), 5);
    fill.fill(0);
    EXPECT_EQ(fill.chosen, 5);  // no option for 0: the choice stays
    EXPECT_EQ(fill.value(), 0);
    // The fill of 0 left option 5 chosen, so moving to 2 is a change and the value is 2 instead of
    // 0.
    fill.chosen = 2;
    EXPECT_EQ(fill.value(), 2);

    OptionGroup texture(1, 2, 1);
    // The caller names the option to show, so 7 can be displayed as option 2 and still come back
    // as 7 while untouched.
    texture.fillShowing(7, 2);  // any value but 1 shows the second option
    EXPECT_EQ(texture.chosen, 2);
    EXPECT_EQ(texture.value(), 7);
}

// The two colours differ so that a mix-up between them shows in the expectations, and Material 9
// is the ninth item, "Silky".
void populateAppearance(Graph& g) {
    g.FillStyle = 5;
    g.ColorName = "EARTH";
    g.FirstColor = 111;
    g.SecondColor = 222;
    g.Material = 9;
    g.Show = 2;
    g.Smoothness = 1;
}

// Filling a model and applying it straight back must leave the graph as it was, including values
// that no option or item can display.
TEST(AppearancePages, FillShowsTheGraphAndApplyWithoutChangesKeepsIt) {
    struct Row {
        const char* name;
        int32_t fillStyle, material, show, smoothness;
        std::string colorName;
    };
    // The third row puts fill style, material, show and smoothness outside their controls; the
    // fourth does so for the material alone, with 14. These numbers survive because an untouched
    // control gives back what it was filled with.
    const Row rows[] = {
        {"colour map", 5, 9, 2, 1, "EARTH"},
        {"single colour", 4, 1, 1, 2, "Fiery"},
        {"values without an option or item", 0, 0, 7, -1, "kept"},
        {"material beyond the list", 2, 14, 3, 3, ""},
    };
    for (const Row& row : rows) {
        Graph g;
        g.FillStyle = row.fillStyle;
        g.ColorName = row.colorName;
        g.FirstColor = 111;
        g.SecondColor = 222;
        g.Material = row.material;
        g.Show = row.show;
        g.Smoothness = row.smoothness;
        AppearanceModel m;
        m.fill(g);
        EXPECT_EQ(m.firstColor, 111) << row.name;
        // The graph stores a single second colour, so a fill copies it to both the gradient swatch
        // and the single-colour swatch.
        EXPECT_EQ(m.gradientColor, 222) << row.name;
        EXPECT_EQ(m.singleColor, 222) << row.name;
        m.apply(g);
        EXPECT_EQ(g.FillStyle, row.fillStyle) << row.name;
        EXPECT_EQ(g.ColorName, row.colorName) << row.name;
        EXPECT_EQ(g.FirstColor, 111) << row.name;
        EXPECT_EQ(g.SecondColor, 222) << row.name;
        EXPECT_EQ(g.Material, row.material) << row.name;
        EXPECT_EQ(g.Show, row.show) << row.name;
        EXPECT_EQ(g.Smoothness, row.smoothness) << row.name;
    }

    Graph g;
    populateAppearance(g);
    AppearanceModel m;
    m.fill(g);
    EXPECT_EQ(m.fillStyle.chosen, 5);
    EXPECT_EQ(m.colorMap, (ListState{-1, "EARTH"}));  // the stored name unchanged, whatever its case
    EXPECT_EQ(m.material.shown.text, "Silky");
}

// Two rules of apply: ColorName is written when fill style 5 is chosen, and SecondColor comes from
// the swatch picked last, or from the chosen fill style's own swatch if neither was picked.
TEST(AppearancePages, ColourMapNameOnlyWhileChosenAndTheSecondColourIsThePickedSwatch) {
    AppearanceModel fresh;
    EXPECT_EQ(fresh.fillStyle.chosen, 3);
    EXPECT_EQ(fresh.material.value(), 4);
    Graph g;
    g.ColorName = "before";
    fresh.colorMap.text = "Grey";
    fresh.apply(g);
    EXPECT_EQ(g.FillStyle, 3);
    EXPECT_EQ(g.ColorName, "before");                   // not "色谱": the name is not written
    EXPECT_EQ(g.SecondColor, 16711680);                 // neither picked, gradient: "颜色2"
    EXPECT_EQ(AppearanceModel(4).fillStyle.chosen, 4);  // option set B starts on "单色"

    AppearanceModel single;
    single.fillStyle.chosen = 4;
    single.apply(g);
    EXPECT_EQ(g.SecondColor, 255);  // neither picked, "单色": its swatch

    AppearanceModel picked;
    picked.fillStyle.chosen = 5;
    picked.colorMap = {-1, "my map"};
    // Both swatches keep their own colour: after 77 and then 88, the graph receives 88 while
    // singleColor still holds 77. Fill style 5 is chosen here, so the order of the picks decides,
    // not the option.
    picked.pickSecondColor(SecondSwatch::Single, 77);
    picked.pickSecondColor(SecondSwatch::Gradient, 88);
    picked.apply(g);
    EXPECT_EQ(g.SecondColor, 88);  // the one picked last
    EXPECT_EQ(g.ColorName, "my map");
    EXPECT_EQ(picked.singleColor, 77);
}

TEST(AppearancePages, WidgetsShowAndReadTheModel) {
    QTabWidget tabs;
    AppearanceModel model;
    // The chooser answers 4242 without opening a dialog, which lets the test run unattended and
    // makes the new colour easy to recognise.
    ColorChooser chooser = [](int32_t, QWidget*) -> std::optional<int32_t> { return 4242; };
    const auto c = dialogs::addAppearancePages(&tabs, {}, &model, &chooser);
    ASSERT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.tabText(0), "颜色");
    EXPECT_EQ(tabs.tabText(1), "材质");
    EXPECT_EQ(tabs.tabText(2), "外观");
    EXPECT_EQ(c.colorMapOption->objectName(), "Option11");
    EXPECT_EQ(c.Option5->text(), "散点模型");
    EXPECT_EQ(c.Frame2->title(), "平滑度");

    Graph g;
    populateAppearance(g);
    model.fill(g);
    dialogs::showAppearance(c, model);
    EXPECT_TRUE(c.colorMapOption->isChecked());
    EXPECT_FALSE(c.Option2->isChecked());
    EXPECT_EQ(c.colorMapList->currentText(), "EARTH");
    EXPECT_EQ(c.List1->currentItem()->text(), "Silky");
    EXPECT_TRUE(c.Option6->isChecked());
    EXPECT_TRUE(c.Option8->isChecked());
    EXPECT_EQ(c.Picture4->color(), 222);

    // Emitting the signal directly stands in for a mouse click. The swatch goes from 222 to the
    // chooser's 4242, which later reaches SecondColor.
    emit c.Picture4->clicked();
    EXPECT_EQ(c.Picture4->color(), 4242);
    c.Option4->setChecked(true);
    c.Option9->setChecked(true);
    c.List1->setCurrentRow(0);
    // The widgets must be read into the model before apply, or the graph would get the old
    // choices. Row 0 of the list becomes Material 1, and Show stays 2 because its options were not
    // touched.
    dialogs::readAppearance(c, model);
    model.apply(g);
    EXPECT_EQ(g.FillStyle, 4);
    EXPECT_EQ(g.SecondColor, 4242);
    EXPECT_EQ(g.Smoothness, 2);
    EXPECT_EQ(g.Show, 2);
    EXPECT_EQ(g.Material, 1);

    // The second layout gives other captions and object names to the same members: colorMapOption
    // is "Option11" in the first layout and "Option15" here. Code should therefore go through the
    // members, not through object names.
    QTabWidget setB;
    AppearanceModel modelB(4);
    const auto layoutB = dialogs::AppearanceLayout::setB("选择一种材质");
    const auto b = dialogs::addAppearancePages(&setB, layoutB, &modelB, &chooser);
    dialogs::showAppearance(b, modelB);
    EXPECT_EQ(b.Option1->text(), "从左到右渐变");
    EXPECT_EQ(b.Option5->text(), "顶点模型");
    EXPECT_TRUE(b.Option4->isChecked());
    EXPECT_EQ(b.colorMapOption->objectName(), "Option15");
    EXPECT_EQ(b.Label7->text(), "选择一种材质");
}

// The slider has positions 0 to 10 for an opacity from 0 to 1. Values outside that range are
// clamped and NaN goes to 0.
TEST(TexturePages, SliderRoundsHalvesToEvenAndKeepsAnUntouchedValue) {
    struct Row {
        float alpha;
        int position;
    };
    // 0.25f is exact, so 2.5 rounds to the even 2, and 0.75f gives 7.5 and then 8. 0.35f lies
    // slightly below 0.35, so its tenfold is just under 3.5 and gives 3. Multiplying in float
    // would round that product to exactly 3.5 and yield 4, so these rows depend on wider
    // arithmetic.
    const Row rows[] = {{0.25f, 2}, {0.35f, 3},  {0.75f, 8},
                        {1.0f, 10}, {0.0f, 0},   {0.05f, 1} /* 0.0500000007 */,
                        {0.15f, 2}, {0.7f, 7},   {-0.3f, 0},
                        {2.5f, 10}, {1e30f, 10}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(dialogs::OpacitySlider::positionOf(row.alpha), row.position) << row.alpha;
        Graph g;
        g.TransAlpha = row.alpha;
        dialogs::TextureTransparencyModel m;
        m.fill(g);
        EXPECT_EQ(m.opacity.position, row.position) << row.alpha;
        // Another value is put in the graph first, so the check below passes only if apply really
        // writes the filled one back.
        g.TransAlpha = 0.5f;
        m.apply(g);  // untouched: the filled value, not position / 10
        // NaN never equals itself, so EXPECT_EQ would fail here even when the value was kept.
        if (std::isnan(row.alpha)) {
            EXPECT_TRUE(std::isnan(g.TransAlpha));
        } else {
            EXPECT_EQ(g.TransAlpha, row.alpha) << row.alpha;
        }
    }

    Graph g;
    g.TransAlpha = 0.35f;
    dialogs::TextureTransparencyModel m;
    m.fill(g);
    // Position 7 differs from the 3 that the fill of 0.35f left, so the value is now 7 / 10.
    // Applying does not replace the remembered fill, which is why going back to 3 restores 0.35f
    // below.
    m.opacity.position = 7;
    m.apply(g);
    EXPECT_EQ(g.TransAlpha, 0.7f);
    m.opacity.position = 3;  // moved back to where the fill left it: the filled value again
    m.apply(g);
    EXPECT_EQ(g.TransAlpha, 0.35f);

    dialogs::TextureTransparencyModel fresh;
    fresh.opacity.position = 4;
    fresh.apply(g);
    EXPECT_EQ(g.TransAlpha, 0.4f);
}

TEST(TexturePages, FillAndApplyWithoutChangesKeepEveryValueButTexModeOutsideTheOptions) {
    // Pairs of the stored mode and the mode written back. A stored 1 selects option 1 and other
    // modes select option 2; apply writes the option's number, so 0, 7 and -1 come back as 2 even
    // when untouched.
    const int32_t modes[][2] = {{1, 1}, {2, 2}, {0, 2}, {7, 2}, {-1, 2}};
    for (const auto& [stored, written] : modes) {
        Graph g;
        g.ShowTex = true;
        g.TexName = "/pictures/wood grain.jpg";
        g.TexMode = stored;
        g.ShowTrans = true;
        g.TransAlpha = 0.62f;
        dialogs::TextureTransparencyModel m;
        m.fill(g);
        EXPECT_EQ(m.texMode.chosen, stored == 1 ? 1 : 2) << stored;
        // Applying to a separate graph shows that the values travel through the model and were not
        // simply left in the source graph.
        Graph out;
        m.apply(out);
        EXPECT_TRUE(out.ShowTex);
        EXPECT_EQ(out.TexName, g.TexName);
        EXPECT_EQ(out.TexMode, written) << stored;
        EXPECT_TRUE(out.ShowTrans);
        EXPECT_EQ(out.TransAlpha, 0.62f);
    }

    dialogs::TextureTransparencyModel fresh;
    Graph g;
    fresh.apply(g);
    EXPECT_FALSE(g.ShowTex);
    EXPECT_EQ(g.TexName, "");
    EXPECT_EQ(g.TexMode, 1);
    EXPECT_FALSE(g.ShowTrans);
    EXPECT_EQ(g.TransAlpha, 0.0f);
}

// Runs the same steps on two layouts that differ in object names and captions, and checks that the
// texture button puts the chooser's answer in the text box.
TEST(TexturePages, BothLayoutsAndTheTextureButton) {
    std::string answer = "/tmp/brick.bmp";
    int asked = 0;
    // answer and asked are captured by reference, so the test can change the next answer between
    // clicks and count the calls.
    dialogs::TextureChooser chooser = [&](QWidget*) {
        ++asked;
        return answer;
    };
    struct Row {
        dialogs::TextureLayout layout;
        const char *check, *box, *frame, *title, *overlay, *overlayCaption, *blend, *transparency;
    };
    // The same object name can mean different controls: "Option14" is the overlay option in the
    // first row but the blend option in the second, and "Check6" moves from transparency to
    // texture.
    const Row rows[] = {
        {dialogs::TextureLayout::setB(), "Check5", "Text3", "Frame6", "类型", "Option14", "叠加", "Option13",
         "Check6"},
        {dialogs::TextureLayout::function3D(), "Check6", "Text18", "Frame8", "风格", "Option15", "重叠",
         "Option14", "Check7"},
    };
    for (const Row& row : rows) {
        QTabWidget tabs;
        const auto c = dialogs::addTextureTransparencyPages(&tabs, row.layout, &chooser);
        ASSERT_EQ(tabs.count(), 2);
        EXPECT_EQ(tabs.tabText(0), "纹理");
        EXPECT_EQ(tabs.tabText(1), "透明性");
        EXPECT_EQ(c.textureCheck->objectName(), row.check);
        EXPECT_EQ(c.textureCheck->text(), "添加纹理");
        EXPECT_EQ(c.textureBox->objectName(), row.box);
        EXPECT_EQ(c.Command3->objectName(), "Command3");
        EXPECT_EQ(c.Command3->text(), "...");
        EXPECT_EQ(c.modeFrame->objectName(), row.frame);
        EXPECT_EQ(c.modeFrame->title(), row.title);
        EXPECT_EQ(c.overlayOption->objectName(), row.overlay);
        EXPECT_EQ(c.overlayOption->text(), row.overlayCaption);
        EXPECT_EQ(c.blendOption->objectName(), row.blend);
        EXPECT_EQ(c.blendOption->text(), "混合");
        EXPECT_EQ(c.transparencyCheck->objectName(), row.transparency);
        EXPECT_EQ(c.transparencyCheck->text(), "设置透明度");
        EXPECT_EQ(c.Slider1->minimum(), 0);
        EXPECT_EQ(c.Slider1->maximum(), 10);

        dialogs::TextureTransparencyModel m;
        // The call needs no dialogs:: prefix because argument-dependent lookup finds the function
        // through the model's namespace.
        showTextureTransparency(c, m);
        EXPECT_TRUE(c.overlayOption->isChecked());
        EXPECT_EQ(c.Slider1->value(), 0);

        Graph g;
        g.TexMode = 0;
        g.TransAlpha = 0.75f;
        g.TexName = "old.gif";
        m.fill(g);
        showTextureTransparency(c, m);
        EXPECT_TRUE(c.blendOption->isChecked());
        EXPECT_EQ(c.Slider1->value(), 8);
        EXPECT_EQ(c.textureBox->text(), "old.gif");

        // Set again on each pass, because the previous layout's pass ended with an empty answer.
        answer = "/tmp/brick.bmp";
        c.Command3->click();
        EXPECT_EQ(c.textureBox->text(), "/tmp/brick.bmp");
        answer.clear();  // cancelled: the box becomes empty
        c.Command3->click();
        EXPECT_EQ(c.textureBox->text(), "");
        c.textureCheck->setChecked(true);
        c.overlayOption->setChecked(true);
        c.transparencyCheck->setChecked(true);
        // The fill of 0.75f left the slider at 8, so 7 is a real change and 0.7f is written
        // instead of the filled value.
        c.Slider1->setValue(7);
        readTextureTransparency(c, m);
        m.apply(g);
        EXPECT_TRUE(g.ShowTex);
        EXPECT_EQ(g.TexName, "");
        EXPECT_EQ(g.TexMode, 1);
        EXPECT_TRUE(g.ShowTrans);
        EXPECT_EQ(g.TransAlpha, 0.7f);
    }
    // Two layouts with two clicks each make four calls, so a click asks the chooser exactly once.
    EXPECT_EQ(asked, 4);
}

}  // namespace

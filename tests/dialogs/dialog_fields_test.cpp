// The field types every dialog shares: the one list reader, value lists and option groups that
// give back a filled value while untouched, and the appearance pages' exchange with a graph.
#include "dialogs/dialog_fields.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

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

TEST(ListReader, WidgetListsReadThroughTheSameRule) {
    QComboBox plain;
    dialogs::setItems(&plain, dialogs::lineWidthItems());
    dialogs::showItem(&plain, 3);
    EXPECT_EQ(dialogs::shownItem(&plain, ListReading::WholeNumbers), 3);
    dialogs::showItem(&plain, 40);
    EXPECT_EQ(plain.currentIndex(), -1);
    EXPECT_EQ(dialogs::shownItem(&plain, ListReading::WholeNumbers), -1);

    QComboBox typed;
    typed.setEditable(true);
    dialogs::setItems(&typed, dialogs::markerSizeItems());
    dialogs::showList(&typed, {-1, " 4"});
    EXPECT_EQ(typed.currentText(), " 4");
    EXPECT_EQ(dialogs::shownItem(&typed, ListReading::WholeNumbers), 3);
    EXPECT_EQ(dialogs::shownItem(&typed, ListReading::ItemsOnly), -1);
}

TEST(ValueList, UntouchedAfterFillWritesBackTheFilledValue) {
    // fill: a value without an item shows none; fillKeeping: it leaves Load's item.
    ValueList width(dialogs::lineWidthItems(), ListReading::WholeNumbers, 0);
    EXPECT_EQ(width.value(), 1);
    width.fill(12);
    EXPECT_EQ(width.shown, (ListState{-1, ""}));
    EXPECT_EQ(width.value(), 12);
    width.choose(4);
    EXPECT_EQ(width.value(), 5);

    ValueList size(dialogs::markerSizeItems(), ListReading::WholeNumbers, 1);
    size.fillKeeping(12);
    EXPECT_EQ(size.shown, (ListState{1, "2"}));
    EXPECT_EQ(size.value(), 12);  // shows "2", but OK without a change keeps 12
    size.shown = {-1, "2"};       // the user typed "2" over it: now it is a choice
    EXPECT_EQ(size.value(), 2);
    size.shown = {-1, "big"};
    EXPECT_EQ(size.value(), std::nullopt);  // no item: the property keeps its value

    ValueList fresh(dialogs::lineWidthItems(), ListReading::WholeNumbers, std::string("1"));
    EXPECT_EQ(fresh.shown.item, -1);
    EXPECT_EQ(fresh.value(), 1);  // the text "1" with no item chosen is width 1
}

TEST(OptionGroup, FillChoosesTheOptionOrKeepsTheChoiceAndWritesBackUntouchedValues) {
    OptionGroup fill(1, 5, 3);
    fill.fill(5);
    EXPECT_EQ(fill.chosen, 5);
    EXPECT_EQ(fill.value(), 5);
    fill.fill(0);
    EXPECT_EQ(fill.chosen, 5);  // no option for 0: the choice stays
    EXPECT_EQ(fill.value(), 0);
    fill.chosen = 2;
    EXPECT_EQ(fill.value(), 2);

    OptionGroup texture(1, 2, 1);
    texture.fillShowing(7, 2);  // any value but 1 shows the second option
    EXPECT_EQ(texture.chosen, 2);
    EXPECT_EQ(texture.value(), 7);
}

void populateAppearance(Cls9& g) {
    g.FillStyle = 5;
    g.ColorName = "EARTH";
    g.FirstColor = 111;
    g.SecondColor = 222;
    g.Material = 9;
    g.Show = 2;
    g.Smoothness = 1;
}

TEST(AppearancePages, FillShowsTheGraphAndApplyWithoutChangesKeepsIt) {
    struct Row {
        const char* name;
        int32_t fillStyle, material, show, smoothness;
        std::string colorName;
    };
    const Row rows[] = {
        {"colour map", 5, 9, 2, 1, "EARTH"},
        {"single colour", 4, 1, 1, 2, "Fiery"},
        {"values without an option or item", 0, 0, 7, -1, "kept"},
        {"material beyond the list", 2, 14, 3, 3, ""},
    };
    for (const Row& row : rows) {
        Cls9 g;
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

    Cls9 g;
    populateAppearance(g);
    AppearanceModel m;
    m.fill(g);
    EXPECT_EQ(m.fillStyle.chosen, 5);
    EXPECT_EQ(m.colorMap, (ListState{-1, "EARTH"}));  // the stored name unchanged, whatever its case
    EXPECT_EQ(m.material.shown.text, "Silky");
}

TEST(AppearancePages, ColourMapNameOnlyWhileChosenAndTheSecondColourIsThePickedSwatch) {
    AppearanceModel fresh;
    EXPECT_EQ(fresh.fillStyle.chosen, 3);
    EXPECT_EQ(fresh.material.value(), 4);
    Cls9 g;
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
    ColorChooser chooser = [](int32_t, QWidget*) -> std::optional<int32_t> { return 4242; };
    const auto c = dialogs::addAppearancePages(&tabs, {}, &model, &chooser);
    ASSERT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.tabText(0), "颜色");
    EXPECT_EQ(tabs.tabText(1), "材质");
    EXPECT_EQ(tabs.tabText(2), "外观");
    EXPECT_EQ(c.colorMapOption->objectName(), "Option11");
    EXPECT_EQ(c.Option5->text(), "散点模型");
    EXPECT_EQ(c.Frame2->title(), "平滑度");

    Cls9 g;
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

    emit c.Picture4->clicked();
    EXPECT_EQ(c.Picture4->color(), 4242);
    c.Option4->setChecked(true);
    c.Option9->setChecked(true);
    c.List1->setCurrentRow(0);
    dialogs::readAppearance(c, model);
    model.apply(g);
    EXPECT_EQ(g.FillStyle, 4);
    EXPECT_EQ(g.SecondColor, 4242);
    EXPECT_EQ(g.Smoothness, 2);
    EXPECT_EQ(g.Show, 2);
    EXPECT_EQ(g.Material, 1);

    QTabWidget setB;
    AppearanceModel modelB(4);
    dialogs::AppearanceLayout layoutB;
    layoutB.optionSetB = true;
    layoutB.colorMapOption = "Option15";
    const auto b = dialogs::addAppearancePages(&setB, layoutB, &modelB, &chooser);
    dialogs::showAppearance(b, modelB);
    EXPECT_EQ(b.Option1->text(), "从左到右渐变");
    EXPECT_EQ(b.Option5->text(), "顶点模型");
    EXPECT_TRUE(b.Option4->isChecked());
}

}  // namespace

// The special-plot dialogs bound to their model: pages, captions and design values, the contour
// page's swatches through the colour-chooser hook, a fill shown and read back unchanged, OK and
// Cancel, and a screenshot of every page.
#include "dialogs/special_plot_dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "dialogs/dialog_pictures.h"
#include "model/graph.h"

namespace {

// Index 0, 1 and 2 give the contour, vector field and colour map dialogs. The tables in the tests
// below (captions, graph types 14, 15 and 13, picture names) follow this order, so a change here
// must be made there too.
std::unique_ptr<SpecialPlotDialog> makeSpecialPlotDialog(int index) {
    switch (index) {
        case 0: return std::make_unique<ContourPlotDialog>();
        case 1: return std::make_unique<VectorFieldDialog>();
        default: return std::make_unique<ColorMapDialog>();
    }
}

// Uses values that differ from the dialogs' defaults, such as 30 and 45 steps against 40 or 20,
// and 12 levels against 10, so that a control left at its default shows up in the checks.
void populateSpecialPlot(Graph& g, int32_t graphType) {
    g.GraphType = graphType;
    g.FunForm = 3;
    g.CoordType = 3;
    g.NameS = "鞍面";
    g.ExpressX = "u";
    g.ExpressY = "v";
    g.ExpressZ = "u^2-v^2";
    g.MinU = -2.5f;
    g.MaxU = 0.1f + 1e-7f;
    g.StepU = 30;
    // The float nearest to -pi. Its box shows -3.141593, and that text read as a float gives about
    // -3.14159298, a neighbouring value, so the exact comparison of MinV after OK fails if the
    // shown text is simply parsed again.
    g.MinV = -3.14159274f;
    g.MaxV = 2.0f;
    g.StepV = 45;
    g.ContourLevel = 12;
    g.LineWidth = 2;
    g.FillStyle = 1;
    g.FirstColor = 32768;
    g.SecondColor = 8388736;
}

// Clicks a swatch whose chooser answers `color`.
void pick(SpecialPlotDialog& dialog, ColorSwatch* swatch, int32_t color) {
    // The chooser holds `color` by value, so it can outlive this call. It stays installed on the
    // dialog and answers later clicks too, until another one is set.
    dialog.setColorChooser([color](int32_t, QWidget*) { return std::optional<int32_t>(color); });
    QTest::mouseClick(swatch, Qt::LeftButton);
}

TEST(SpecialPlotDialogs, PagesCaptionsAndTheFunctionPage) {
    struct Row {
        const char* caption;
        const char* secondTab;
        const char* steps;
    };
    const Row rows[] = {
        {"函数的等值线图", "等值线", "40"}, {"函数的矢量图", "矢量", "20"}, {"函数的色谱图", "色谱", "40"}};
    for (int i = 0; i < 3; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.caption);
        auto d = makeSpecialPlotDialog(i);
        EXPECT_EQ(d->windowTitle(), row.caption);
        ASSERT_EQ(d->SSTab1->count(), 2);
        EXPECT_EQ(d->SSTab1->tabText(0), "函数");
        EXPECT_EQ(d->SSTab1->tabText(1), row.secondTab);
        EXPECT_EQ(d->SSTab1->currentIndex(), 0);
        EXPECT_EQ(d->Command1->text(), "确  定");
        EXPECT_EQ(d->Command2->text(), "取  消");
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        EXPECT_EQ(d->Label1->text(), "名称");
        EXPECT_EQ(d->Frame1->title(), "函数");
        EXPECT_EQ(d->Label3->text(), "X(u,v)");
        EXPECT_EQ(d->Label4->text(), "Y(u,v)");
        EXPECT_EQ(d->Label5->text(), "Z(u,v)");
        EXPECT_EQ(d->Frame2->title(), "参数的取值范围");
        const QLabel* labels[] = {d->Label6, d->Label7, d->Label8, d->Label9, d->Label10, d->Label11};
        const char* texts[] = {"最小u", "最大u", "分段u", "最小v", "最大v", "分段v"};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(labels[k]->text(), texts[k]);
        EXPECT_EQ(d->Text1->text(), "");
        EXPECT_EQ(d->Text2->text(), "");
        EXPECT_EQ(d->Text5->text(), "-2pi");
        EXPECT_EQ(d->Text6->text(), "2pi");
        EXPECT_EQ(d->Text7->text(), row.steps);
        EXPECT_EQ(d->Text8->text(), "-2pi");
        EXPECT_EQ(d->Text9->text(), "2pi");
        EXPECT_EQ(d->Text10->text(), row.steps);
        EXPECT_EQ(d->Label8->toolTip(), "Recommended Value: 30 - 60");
        EXPECT_EQ(d->Label11->toolTip(), "Recommended Value: 30 - 60");
        EXPECT_EQ(d->Text10->toolTip(), "Recommended Value: 30 - 60");
        // The contour dialog's tip for this box ends in a blank and the other two do not. The
        // comparison is exact, so trimming the tip breaks it.
        EXPECT_EQ(d->Text7->toolTip(), i == 0 ? "Recommended Value: 30 - 60 " : "Recommended Value: 30 - 60");
    }

    ContourPlotDialog contour;
    EXPECT_EQ(contour.Label12->text(), "等值线条数");
    EXPECT_EQ(contour.Text11->text(), "10");
    EXPECT_EQ(contour.Frame3->title(), "颜色");
    EXPECT_EQ(contour.Option1->text(), "单色");
    EXPECT_EQ(contour.Option2->text(), "渐变色");
    EXPECT_FALSE(contour.Option1->isChecked());
    EXPECT_TRUE(contour.Option2->isChecked());
    EXPECT_EQ(contour.Picture1->color(), 0);
    EXPECT_EQ(contour.Picture2->color(), 255);
    EXPECT_EQ(contour.Picture3->color(), 16711680);
    EXPECT_EQ(contour.Label13->text(), "颜色1");
    EXPECT_EQ(contour.Label14->text(), "颜色2");
    EXPECT_EQ(contour.Label15->text(), "线宽");
    ASSERT_EQ(contour.Combo2->count(), 4);
    EXPECT_EQ(contour.Combo2->itemText(3), "4");
    EXPECT_EQ(contour.Combo2->currentIndex(), 0);

    VectorFieldDialog vectors;
    EXPECT_EQ(vectors.Label12->text(), "颜色");
    EXPECT_EQ(vectors.Picture1->color(), 0);

    ColorMapDialog colorMap;
    EXPECT_EQ(colorMap.Frame3->title(), "颜色");
    EXPECT_EQ(colorMap.Picture2->color(), 255);
    EXPECT_EQ(colorMap.Picture3->color(), 16711680);
}

// A pick changes just the clicked swatch: with 111 in Picture1, Picture3 still has 16711680. The
// second half shows which of these independent colours reaches SecondColor.
TEST(SpecialPlotDialogs, ContourSwatchesAreNotKeptInStep) {
    ContourPlotDialog d;
    pick(d, d.Picture1, 111);
    EXPECT_EQ(d.Picture1->color(), 111);
    EXPECT_EQ(d.Picture3->color(), 16711680);
    pick(d, d.Picture3, 333);
    EXPECT_EQ(d.Picture1->color(), 111);
    EXPECT_EQ(d.Picture3->color(), 333);
    // A cancelled choice leaves the swatch.
    d.setColorChooser([](int32_t, QWidget*) { return std::optional<int32_t>(); });
    QTest::mouseClick(d.Picture3, Qt::LeftButton);
    EXPECT_EQ(d.Picture3->color(), 333);

    // "单色" writes the single swatch, "渐变色" the "颜色2" swatch.
    d.Text2->setText("u");
    d.Text3->setText("v");
    d.Text4->setText("u*v");
    d.Option1->setChecked(true);
    d.confirm();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    Graph single;
    d.model.apply(single);
    EXPECT_EQ(single.FillStyle, 4);
    EXPECT_EQ(single.SecondColor, 111);
    d.Option2->setChecked(true);
    // The option was changed after confirm(), so the model still holds the single colour until the
    // controls are read again. Without this line the gradient graph would get style 4 and colour
    // 111.
    d.readControls();
    Graph gradient;
    d.model.apply(gradient);
    EXPECT_EQ(gradient.FillStyle, 3);
    EXPECT_EQ(gradient.FirstColor, 255);
    EXPECT_EQ(gradient.SecondColor, 333);
}

// Goes from graph to model to controls and back with no user change. Styles 1 and 5 both appear as
// the gradient option, yet each must come back as itself and not as the 3 that a new graph gets.
TEST(SpecialPlotDialogs, FillShownAndReadBackWritesEveryPropertyUnchanged) {
    const int32_t types[] = {14, 15, 13};
    for (int i = 0; i < 3; ++i)
        for (int32_t fillStyle : {1, 4, 5}) {
            SCOPED_TRACE(testing::Message() << types[i] << "/" << fillStyle);
            Graph original, edited;
            populateSpecialPlot(original, types[i]);
            populateSpecialPlot(edited, types[i]);
            original.FillStyle = edited.FillStyle = fillStyle;
            // Combo2 offers widths 1 to 4, so 7 leaves it blank and must still be in the graph
            // after OK.
            original.LineWidth = edited.LineWidth = fillStyle == 5 ? 7 : 2;  // 7: no item
            auto d = makeSpecialPlotDialog(i);
            d->model.fill(edited);
            d->showModel();
            EXPECT_EQ(d->Text1->text(), "鞍面");
            EXPECT_EQ(d->Text4->text(), "u^2-v^2");
            EXPECT_EQ(d->Text6->text(), "0.1000001");
            EXPECT_EQ(d->Text7->text(), "30");
            EXPECT_EQ(d->Text8->text(), "-3.141593");
            if (i == 0) {
                auto* contour = static_cast<ContourPlotDialog*>(d.get());
                EXPECT_EQ(contour->Option1->isChecked(), fillStyle == 4);
                // Style 4 puts the graph's SecondColor 8388736 into the single swatch and leaves
                // Picture2 at its default 255. For the other styles the single swatch keeps 0 and
                // Picture2 takes FirstColor 32768.
                EXPECT_EQ(contour->Picture1->color(), fillStyle == 4 ? 8388736 : 0);
                EXPECT_EQ(contour->Picture2->color(), fillStyle == 4 ? 255 : 32768);
                EXPECT_EQ(contour->Combo2->currentText(), fillStyle == 5 ? "" : "2");
                EXPECT_EQ(contour->Text11->text(), "12");
            }
            d->confirm();
            d->model.apply(edited);
            EXPECT_EQ(edited.FillStyle, original.FillStyle);
            EXPECT_EQ(edited.LineWidth, original.LineWidth);
            // With style 4 the contour page shows 255 in Picture2 while the graph holds 32768, so
            // this line fails if OK writes the gradient swatch of a single-colour plot.
            EXPECT_EQ(edited.FirstColor, original.FirstColor);
            EXPECT_EQ(edited.SecondColor, original.SecondColor);
            EXPECT_EQ(edited.ContourLevel, original.ContourLevel);
            EXPECT_EQ(edited.MaxU, original.MaxU);
            EXPECT_EQ(edited.MinV, original.MinV);
            EXPECT_EQ(edited.StepU, original.StepU);
            EXPECT_EQ(edited.StepV, original.StepV);
            EXPECT_EQ(edited.NameS, original.NameS);
            EXPECT_EQ(edited.ExpressZ, original.ExpressZ);
        }
}

TEST(SpecialPlotDialogs, TypedValuesReachTheGraphAndCancelWritesNothing) {
    VectorFieldDialog d;
    d.Text2->setText("u");
    d.Text3->setText("v");
    d.Text4->setText("u+v");
    d.Text5->setText("-pi");
    d.Text10->setText("25");
    pick(d, d.Picture1, 4210752);
    // Clicks the real OK button, which covers its connection as well as the reading of the
    // controls.
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    Graph g;
    d.model.apply(g);
    EXPECT_EQ(g.GraphType, 15);
    EXPECT_EQ(g.ExpressZ, "u+v");
    // "-pi" is evaluated as an expression, not read as a plain number. The tolerance of 1e-6
    // allows a few float steps, each about 2.4e-7 at this size.
    EXPECT_NEAR(g.MinU, -3.1415927f, 1e-6);
    EXPECT_EQ(g.StepV, 25);
    // The vector field has one swatch, and its colour is stored in SecondColor.
    EXPECT_EQ(g.SecondColor, 4210752);

    ColorMapDialog cancelled;
    cancelled.Text4->setText("typed");
    QTest::mouseClick(cancelled.Command2, Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    // The typed text stays in the control: Cancel closes the dialog without reading it, so the
    // model keeps its empty default.
    EXPECT_EQ(cancelled.model.expressionZ, "");
}

TEST(SpecialPlotDialogs, ScreenshotOfEveryPage) {
    const char* names[] = {"special_contour_ContourPlotDialog", "special_vectors_VectorFieldDialog",
                           "special_colormap_ColorMapDialog"};
    const int32_t types[] = {14, 15, 13};
    for (int i = 0; i < 3; ++i) {
        auto d = makeSpecialPlotDialog(i);
        Graph g;
        // FillStyle is 1 here, so the contour page is pictured with the gradient option chosen.
        populateSpecialPlot(g, types[i]);
        d->model.fill(g);
        d->showModel();
        EXPECT_EQ(testing_support::saveEveryPage(*d, names[i]), 2);
    }
}

}  // namespace

// The surface-of-revolution and extruded-surface dialogs: Load defaults, the relabelling over plane
// and coordinate form, the exchange with a graph (an untouched OK keeps every property), a new
// surface that samples, the widgets bound to the model and a screenshot of every page.
#include "dialogs/revolution_dialogs.h"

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
#include <QTest>
#include <memory>

#include "dialogs/dialog_pictures.h"
#include "dialogs/same_graph.h"
#include "model/graph.h"
#include "model/runtime.h"

using dialogs::CurveSurfaceKind;
using dialogs::CurveSurfaceModel;

namespace {

// A graph whose every property these dialogs show differs from the dialogs' defaults.
void shownGraph(Graph& g, int32_t graphType) {
    // Callers pass 21 or 22 for a surface of revolution and 45 for an extruded one. The remaining
    // values are the same for every type, so a test can build its source, target and expected
    // graph by calling this again and altering only the fields it is about.
    g.GraphType = graphType;
    g.FunForm = 3;
    g.CoordType = 2;
    g.CoordPlane = 1;
    g.ExpressY = "sin(u)";
    g.ExpressZ = "1+u^2";
    // Neither 0.1 nor 3.3333333 is exact as a float, and expectSameGraph compares exactly, so
    // digits lost on the way through a text box would fail the round-trip tests.
    g.MinV = 0.1f;
    g.MaxV = 3.3333333f;
    g.StepV = 45;
    g.RotStart = 0.25f;
    g.RotEnd = 6.2831855f;
    g.ExtrudZ = -1.5f;
    g.ExtrudElong = 1e-7f;
    // With style 5 the colour map option is the checked one, and ColorName then names the entry
    // shown in its list.
    g.FillStyle = 5;
    g.ColorName = "marine";
    g.FirstColor = 65280;
    g.SecondColor = 8421504;
    // Material counts from 1 while the list counts from 0: choosing item 0 writes 1, and 13 stands
    // for the item at index 12, "Winter".
    g.Material = 13;
    g.Show = 2;
    g.Smoothness = 1;
    g.ShowTex = true;
    g.TexName = "/home/user/wood.bmp";
    g.TexMode = 2;
    g.ShowTrans = true;
    // The opacity slider moves in tenths, so 0.35 appears as position 3. The slider alone could
    // only give back 0.3, which is why an untouched value has to survive by other means than its
    // position.
    g.TransAlpha = 0.35f;
    // Properties the dialogs do not show.
    g.ExpressX = "kept";
    // These must come through apply unaltered when the target graph already holds them, which the
    // whole-graph comparison checks.
    g.NameS = "name";
    g.StepU = 12;
}

TEST(CurveSurfaceModel, LoadDefaults) {
    const CurveSurfaceModel turned(CurveSurfaceKind::Revolution);
    EXPECT_EQ(turned.caption, "旋转曲面");
    EXPECT_EQ(turned.Label2, "x(u)");
    EXPECT_EQ(turned.Label3, "y(u)");
    EXPECT_EQ(turned.Option11, "绕X轴旋转");
    EXPECT_EQ(turned.Option12, "绕Y轴旋转");
    // The axis choice is held as the graph type itself, 21 for the first option and 22 for the
    // second, so apply can write it to GraphType without a table.
    EXPECT_EQ(turned.axis.chosen, 21);
    EXPECT_EQ(turned.lowest.text, "-3");
    EXPECT_EQ(turned.highest.text, "3");
    EXPECT_EQ(turned.steps, "30");
    EXPECT_EQ(turned.rotationStart.text, "0");
    EXPECT_EQ(turned.rotationEnd.text, "2pi");
    // The two lists are stored on different bases: coordinates.chosen starts at 1, like CoordType,
    // and plane.chosen starts at 0, like CoordPlane. Mixing them up shifts the form or the plane
    // by one item.
    EXPECT_EQ(turned.coordinates.chosen, 1);
    EXPECT_EQ(turned.plane.chosen, 0);
    EXPECT_EQ(turned.firstFunction, "");
    EXPECT_EQ(turned.secondFunction, "");

    const CurveSurfaceModel moved(CurveSurfaceKind::Extrusion);
    EXPECT_EQ(moved.caption, "拉伸曲面");
    EXPECT_EQ(moved.Label9, "二维曲线在z向上的坐标值");
    EXPECT_EQ(moved.Label6, "二维曲线在z向上的拉伸长度");
    EXPECT_EQ(moved.position.text, "0");
    EXPECT_EQ(moved.length.text, "3");

    // Both kinds carry the same style part, so its defaults are checked once for each model.
    for (const CurveSurfaceModel* m : {&turned, &moved}) {
        const auto& style = m->style;
        EXPECT_EQ(style.appearance.fillStyle.chosen, 4);
        EXPECT_EQ(style.appearance.colorMap.text, "Rainbow");
        EXPECT_EQ(style.appearance.material.shown.text, "Metal");
        EXPECT_EQ(style.appearance.show.chosen, 3);
        EXPECT_EQ(style.appearance.smoothness.chosen, 3);
        EXPECT_EQ(style.appearance.firstColor, 255);
        EXPECT_EQ(style.appearance.gradientColor, 16711680);
        EXPECT_EQ(style.appearance.singleColor, 255);
        EXPECT_FALSE(style.texture.showTex);
        EXPECT_EQ(style.texture.texMode.chosen, 1);
        EXPECT_FALSE(style.texture.showTrans);
        EXPECT_EQ(style.texture.opacity.position, 0);
    }
}

TEST(CurveSurfaceModel, RelabelsByPlaneAndCoordinateForm) {
    struct Row {
        // Plane 0 is X-Y, 1 is X-Z and 2 is Y-Z; form 0 is Cartesian and 1 is polar. The form
        // alters only the two function captions, while the axis, position and length captions
        // depend on the plane alone.
        int plane, form;  // list items
        const char *first, *second, *aboutFirst, *aboutSecond, *position, *length;
    };
    const Row rows[] = {
        {0, 0, "x(u)", "y(u)", "绕X轴旋转", "绕Y轴旋转", "二维曲线在z向上的坐标值",
         "二维曲线在z向上的拉伸长度"},
        {1, 0, "x(u)", "z(u)", "绕X轴旋转", "绕Z轴旋转", "二维曲线在y向上的坐标值",
         "二维曲线在y向上的拉伸长度"},
        {2, 0, "y(u)", "z(u)", "绕Y轴旋转", "绕Z轴旋转", "二维曲线在x向上的坐标值",
         "二维曲线在x向上的拉伸长度"},
        {0, 1, "a(u)", "r(u)", "绕X轴旋转", "绕Y轴旋转", "二维曲线在z向上的坐标值",
         "二维曲线在z向上的拉伸长度"},
        {1, 1, "a(u)", "r(u)", "绕X轴旋转", "绕Z轴旋转", "二维曲线在y向上的坐标值",
         "二维曲线在y向上的拉伸长度"},
        {2, 1, "a(u)", "r(u)", "绕Y轴旋转", "绕Z轴旋转", "二维曲线在x向上的坐标值",
         "二维曲线在x向上的拉伸长度"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.plane) + " " + std::to_string(row.form));
        CurveSurfaceModel turned(CurveSurfaceKind::Revolution);
        CurveSurfaceModel moved(CurveSurfaceKind::Extrusion);
        for (CurveSurfaceModel* m : {&turned, &moved}) {
            m->firstFunction = "kept";
            m->plane.chosen = row.plane;
            // The row holds a list index, but the model's form counts from 1, hence the added one:
            // index 1, polar, becomes 2.
            m->coordinates.chosen = row.form + 1;
            // This one handler relabels for both lists, so setting plane and form first and
            // calling it once is enough.
            m->Combo3_Click();
            EXPECT_EQ(m->Label2, row.first);
            EXPECT_EQ(m->Label3, row.second);
            EXPECT_EQ(m->firstFunction, "kept");  // only captions change
        }
        EXPECT_EQ(turned.Option11, row.aboutFirst);
        EXPECT_EQ(turned.Option12, row.aboutSecond);
        // Relabelling renames the axis options but does not move the choice: 21 stays selected
        // even where the first option now reads as the Y axis.
        EXPECT_EQ(turned.axis.chosen, 21);
        EXPECT_EQ(moved.Label9, row.position);
        EXPECT_EQ(moved.Label6, row.length);
    }

    // A form or plane without an item changes nothing.
    CurveSurfaceModel m(CurveSurfaceKind::Revolution);
    // The form is still 1 here, so the first call puts up the X-Z captions. They are the state
    // that the second call, with form 3, has to leave standing.
    m.plane.chosen = 1;
    m.Combo3_Click();
    m.coordinates.chosen = 3;
    m.plane.chosen = 2;
    m.Combo3_Click();
    EXPECT_EQ(m.Label3, "z(u)");
    // This is the line that tells the cases apart. "z(u)" is the second caption for both X-Z and
    // Y-Z, but a relabelling to Y-Z would have turned this option into the Y axis.
    EXPECT_EQ(m.Option11, "绕X轴旋转");
}

TEST(CurveSurfaceModel, FillThenApplyWithoutChangesKeepsEveryProperty) {
    for (const int32_t type : {21, 22, 45}) {
        for (const int32_t texMode : {1, 2, 0}) {
            Graph g;
            shownGraph(g, type);
            g.TexMode = texMode;
            CurveSurfaceModel m(type == 45 ? CurveSurfaceKind::Extrusion : CurveSurfaceKind::Revolution);
            m.fill(g);
            Graph out;
            // The target starts out equal to the source apart from the two expressions. Apply
            // therefore has to restore those two and must not disturb anything else.
            shownGraph(out, type);
            out.TexMode = texMode;
            out.ExpressY = out.ExpressZ = "overwritten";
            m.apply(out);
            Graph expected;
            shownGraph(expected, type);
            expected.TexMode = texMode == 1 ? 1 : 2;  // TexMode 0 shows "混合" and is written as 2
            testing_support::expectSameGraph(out, expected,
                                             std::to_string(type) + " TexMode " + std::to_string(texMode));
        }
    }

    // Values without an item or option are kept while untouched.
    auto makeOdd = [](Graph& g) {
        // Called for the source and again for the target, so the two differ only in the fields
        // reset before apply.
        shownGraph(g, 21);
        g.CoordType = 7;
        g.CoordPlane = 5;
        g.Material = 20;
        g.FillStyle = 9;
        g.Show = 0;
    };
    Graph odd;
    makeOdd(odd);
    CurveSurfaceModel m(CurveSurfaceKind::Revolution);
    m.fill(odd);
    EXPECT_EQ(m.coordinates.chosen, 1);  // Load's choice stays
    EXPECT_EQ(m.plane.chosen, 0);
    Graph out;
    makeOdd(out);
    // Setting the five fields to 1 in the target shows that apply writes back the odd values taken
    // in by fill. If it merely skipped fields without a matching item, the ones would remain.
    out.CoordType = out.CoordPlane = out.Material = out.FillStyle = out.Show = 1;
    m.apply(out);
    testing_support::expectSameGraph(out, odd, "odd values");

    // The edit case: GraphType 22 on Y-Z in polar form.
    Graph edited;
    shownGraph(edited, 22);
    edited.CoordPlane = 2;
    CurveSurfaceModel e(CurveSurfaceKind::Revolution);
    e.fill(edited);
    EXPECT_EQ(e.axis.chosen, 22);
    // The captions follow from fill alone, with no call to Combo3_Click here: CoordType 2 gives
    // the polar names and plane 2 the Y and Z axes.
    EXPECT_EQ(e.Label2, "a(u)");
    EXPECT_EQ(e.Label3, "r(u)");
    EXPECT_EQ(e.Option12, "绕Z轴旋转");
    EXPECT_EQ(e.lowest.text, "0.1");
    EXPECT_EQ(e.style.texture.opacity.position, 3);

    // Changed fields write what they show.
    e.axis.chosen = 21;
    // Once moved, the slider decides the value: position 7 is written as 0.7 in place of the 0.35
    // from the graph.
    e.style.texture.opacity.position = 7;
    // The range boxes take expressions, not just numerals, so "-pi" is evaluated when apply runs.
    // The result is compared with EXPECT_FLOAT_EQ, which allows a few units in the last place.
    e.lowest.text = "-pi";
    e.steps = "60";
    e.style.appearance.material.choose(0);
    e.apply(edited);
    EXPECT_EQ(edited.GraphType, 21);
    EXPECT_EQ(edited.TransAlpha, 0.7f);
    EXPECT_FLOAT_EQ(edited.MinV, -3.1415927f);
    EXPECT_EQ(edited.StepV, 60);
    EXPECT_EQ(edited.Material, 1);
}

TEST(CurveSurfaceModel, NewSurfaceOfRevolutionSamples) {
    // The settings are shared by the whole process, so they are put back to their defaults in case
    // another test has changed them.
    runtime() = RuntimeSettings{};
    CurveSurfaceModel m(CurveSurfaceKind::Revolution);
    m.firstFunction = "u";
    m.secondFunction = "1";
    auto g = std::make_shared<Graph>();
    m.apply(*g);
    EXPECT_EQ(g->GraphType, 21);
    EXPECT_EQ(g->FunForm, 3);
    EXPECT_EQ(g->CoordType, 1);
    EXPECT_EQ(g->CoordPlane, 0);
    // The curve is written in u, yet its range and step count go into the V fields; the turning
    // angle has its own pair, RotStart and RotEnd.
    EXPECT_EQ(g->MinV, -3.0f);
    EXPECT_EQ(g->MaxV, 3.0f);
    EXPECT_EQ(g->StepV, 30);
    EXPECT_EQ(g->RotStart, 0.0f);
    EXPECT_FLOAT_EQ(g->RotEnd, 6.2831855f);
    EXPECT_EQ(g->FillStyle, 4);
    EXPECT_EQ(g->SecondColor, 255);  // neither swatch picked while "单色" is chosen: its swatch
    EXPECT_EQ(g->Material, 4);
    EXPECT_EQ(g->TexMode, 1);
    EXPECT_EQ(g->ExpressX, "0");  // the value the curve carries along: an empty text has none
    // An assertion rather than an expectation, because the points read below exist only if
    // sampling succeeded.
    ASSERT_TRUE(g->GetPoints());
    ASSERT_TRUE(g->RevolutionGrid.dimensioned());
    // The curve (u, 1) turned about the x axis: a cylinder of radius 1 around it.
    for (int32_t j : {0, 10, 30}) {
        for (int32_t i : {0, 15, 30}) {
            // The second index runs along the curve: 30 steps over -3 to 3 are 0.2 each, so index
            // 15 lies at 0 and index 30 at 3. The space's x is found in p.z, the other two
            // coordinates in p.x and p.y.
            const GraphPoint& p = g->RevolutionGrid.point(j, i);
            EXPECT_NEAR(p.x * p.x + p.y * p.y, 1.0f, 1e-4f) << j << " " << i;  // y, z of the space
            EXPECT_NEAR(p.z, -3.0f + 0.2f * i, 1e-4f);
        }
    }

    CurveSurfaceModel extruded(CurveSurfaceKind::Extrusion);
    extruded.firstFunction = "u";
    extruded.secondFunction = "u^2";
    Graph e;
    extruded.apply(e);
    EXPECT_EQ(e.GraphType, 45);
    // The default texts "0" and "3" end up here as the position and the length of the extrusion.
    EXPECT_EQ(e.ExtrudZ, 0.0f);
    EXPECT_EQ(e.ExtrudElong, 3.0f);
    EXPECT_TRUE(e.GetPoints());
}

// ---- Widgets ------------------------------------------------------------------------------------

QString labelText(const QLabel* label) {
    return label->text();
}

TEST(CurveSurfaceDialogs, PagesAndCaptionsOfAFreshDialog) {
    RevolutionDialog turned;
    ExtrusionDialog moved;
    // The casts give both list elements one pointer type; without them the compiler could not
    // deduce the type of the braced list.
    for (CurveSurfaceDialog* d :
         {static_cast<CurveSurfaceDialog*>(&turned), static_cast<CurveSurfaceDialog*>(&moved)}) {
        ASSERT_EQ(d->SSTab1->count(), 6);
        const char* pages[] = {"函数", "颜色", "材质", "外观", "纹理", "透明性"};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(d->SSTab1->tabText(i), pages[i]);
        EXPECT_EQ(d->SSTab1->currentIndex(), 0);
        EXPECT_EQ(d->Combo2->currentText(), "直角坐标系");
        EXPECT_EQ(d->Combo3->currentText(), "X-Y");
        EXPECT_EQ(d->Combo3->count(), 3);
        EXPECT_EQ(labelText(d->Label2), "x(u)");
        EXPECT_EQ(labelText(d->Label3), "y(u)");
        EXPECT_EQ(d->Text5->text(), "-3");
        EXPECT_EQ(d->Text6->text(), "3");
        EXPECT_EQ(d->Text7->text(), "30");
        EXPECT_EQ(d->Text7->toolTip(), "Recommended Value: 30 - 60");
        EXPECT_EQ(d->Frame3->title(), "二维曲线的函数");
        EXPECT_EQ(d->Frame4->title(), "变量取值范围");
        EXPECT_EQ(d->Command1->text(), "确  定");
        EXPECT_EQ(d->Command2->text(), "取  消");
        EXPECT_EQ(d->appearance.Option1->text(), "从左到右渐变");
        EXPECT_TRUE(d->appearance.Option4->isChecked());
        // The page parts are shared classes with descriptive member names, while the object name
        // is set for the dialog they sit in. Code that looks a widget up by name depends on that
        // second name.
        EXPECT_EQ(d->appearance.colorMapOption->objectName(), "Option15");
        EXPECT_EQ(d->appearance.Option5->text(), "顶点模型");
        EXPECT_EQ(d->appearance.Option6->text(), "线框模型");
        EXPECT_EQ(d->texture.textureCheck->objectName(), "Check5");
        EXPECT_EQ(d->texture.textureBox->objectName(), "Text3");
        EXPECT_TRUE(d->texture.overlayOption->isChecked());
        EXPECT_EQ(d->texture.overlayOption->text(), "叠加");
        EXPECT_EQ(d->texture.transparencyCheck->objectName(), "Check6");
    }
    EXPECT_EQ(turned.windowTitle(), "旋转曲面");
    // Text1 is a different box in each dialog: the starting angle here, the extrusion length in
    // the other one. Shared code must not assume one meaning for it.
    EXPECT_EQ(turned.Text1->text(), "0");
    EXPECT_EQ(turned.Text14->text(), "2pi");
    EXPECT_EQ(turned.Frame8->title(), "旋转角度（弧度）");
    EXPECT_EQ(turned.Frame5->title(), "旋转轴");
    EXPECT_TRUE(turned.Option11->isChecked());
    EXPECT_EQ(turned.Option11->text(), "绕X轴旋转");
    EXPECT_EQ(turned.Option12->text(), "绕Y轴旋转");
    EXPECT_EQ(turned.appearance.Label7->text(), "选择一种材质类型");
    EXPECT_EQ(moved.windowTitle(), "拉伸曲面");
    EXPECT_EQ(labelText(moved.Label9), "二维曲线在z向上的坐标值");
    EXPECT_EQ(labelText(moved.Label6), "二维曲线在z向上的拉伸长度");
    EXPECT_EQ(moved.Text8->text(), "0");
    EXPECT_EQ(moved.Text1->text(), "3");
    EXPECT_EQ(moved.appearance.Label7->text(), "选择一种材质");
}

TEST(CurveSurfaceDialogs, ListChoicesRelabelAndOkWritesWhatIsShown) {
    RevolutionDialog turned;
    turned.Combo3->setCurrentIndex(1);
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it to reach the relabelling.
    emit turned.Combo3->activated(1);
    EXPECT_EQ(labelText(turned.Label3), "z(u)");
    EXPECT_EQ(turned.Option12->text(), "绕Z轴旋转");
    turned.Combo2->setCurrentIndex(1);
    emit turned.Combo2->activated(1);
    EXPECT_EQ(labelText(turned.Label2), "a(u)");
    EXPECT_EQ(labelText(turned.Label3), "r(u)");
    EXPECT_EQ(turned.Option11->text(), "绕X轴旋转");  // the axis captions stay
    EXPECT_EQ(turned.Option12->text(), "绕Z轴旋转");

    ExtrusionDialog moved;
    moved.Combo3->setCurrentIndex(2);
    moved.Combo3_Click();
    EXPECT_EQ(labelText(moved.Label9), "二维曲线在x向上的坐标值");
    EXPECT_EQ(labelText(moved.Label6), "二维曲线在x向上的拉伸长度");

    // A pick of green through the single-colour swatch leaves "颜色2" as it was and is written.
    turned.setColorChooser([](int32_t, QWidget*) -> std::optional<int32_t> { return 65280; });
    // The replacement chooser keeps a file dialog from opening and blocking the test; an empty
    // string is its way of saying that nothing was picked.
    turned.setTextureChooser([](QWidget*) { return std::string(); });
    emit turned.appearance.Picture4->clicked();
    EXPECT_EQ(turned.appearance.Picture3->color(), 16711680);
    EXPECT_EQ(turned.appearance.Picture4->color(), 65280);
    turned.texture.textureBox->setText("typed.bmp");
    turned.texture.Command3->click();  // cancelled
    // Cancelling the chooser empties the box even though a name had been typed, and that is why
    // TexName is expected to be empty at the end.
    EXPECT_EQ(turned.texture.textureBox->text(), "");
    turned.Text2->setText("cos(u)");
    turned.Text4->setText("2");
    turned.Text14->setText("pi");
    turned.Option12->setChecked(true);
    turned.texture.Slider1->setValue(7);
    // OK brings the widgets' state into the model and closes the dialog. No graph is involved
    // until the caller applies the model, as the test does next.
    turned.Command1->click();
    EXPECT_EQ(turned.result(), QDialog::Accepted);
    Graph g;
    turned.model.apply(g);
    EXPECT_EQ(g.GraphType, 22);
    EXPECT_EQ(g.CoordType, 2);
    EXPECT_EQ(g.CoordPlane, 1);
    EXPECT_EQ(g.ExpressY, "cos(u)");
    EXPECT_EQ(g.ExpressZ, "2");
    EXPECT_FLOAT_EQ(g.RotEnd, 3.1415927f);
    // With the default single-colour style, the swatch Picture4 supplies SecondColor; the gradient
    // swatch still holds 16711680 and is not written.
    EXPECT_EQ(g.SecondColor, 65280);
    EXPECT_EQ(g.TransAlpha, 0.7f);
    EXPECT_EQ(g.TexName, "");
}

TEST(CurveSurfaceDialogs, EditShownAndReadBackKeepsEveryProperty) {
    Graph g;
    shownGraph(g, 22);
    g.CoordPlane = 2;
    // A quarter lies between two slider positions: it is shown as 2, which read back would be 0.2.
    // The comparison at the end passes only if the untouched value is kept.
    g.TransAlpha = 0.25f;
    RevolutionDialog dialog;
    dialog.model.fill(g);
    dialog.showModel();
    EXPECT_EQ(dialog.Combo3->currentText(), "Y-Z");
    EXPECT_EQ(dialog.Combo2->currentText(), "极坐标系");
    EXPECT_EQ(labelText(dialog.Label2), "a(u)");
    EXPECT_EQ(labelText(dialog.Label3), "r(u)");
    EXPECT_TRUE(dialog.Option12->isChecked());
    EXPECT_EQ(dialog.Option12->text(), "绕Z轴旋转");
    EXPECT_EQ(dialog.texture.Slider1->value(), 2);
    EXPECT_EQ(dialog.appearance.List1->currentItem()->text(), "Winter");
    EXPECT_TRUE(dialog.appearance.colorMapOption->isChecked());
    EXPECT_EQ(dialog.appearance.colorMapList->currentText(), "marine");
    EXPECT_TRUE(dialog.texture.blendOption->isChecked());
    // The order matters: fill, showModel, readControls, apply. Reading the controls before the
    // model has been shown would replace the filled values with the dialog's defaults.
    dialog.readControls();
    Graph out;
    shownGraph(out, 22);
    out.TransAlpha = 0.9f;
    out.ExpressY = "overwritten";
    dialog.model.apply(out);
    testing_support::expectSameGraph(out, g, "RevolutionDialog through the widgets");

    Graph e;
    shownGraph(e, 45);
    ExtrusionDialog moved;
    moved.model.fill(e);
    moved.showModel();
    EXPECT_EQ(labelText(moved.Label9), "二维曲线在y向上的坐标值");
    // The box shows the float in exponent form, and the text has to come back as exactly 1e-7 or
    // count as untouched.
    EXPECT_EQ(moved.Text1->text(), "1E-07");
    moved.readControls();
    Graph movedOut;
    shownGraph(movedOut, 45);
    // Position and plane are altered in the target so that the comparison proves apply wrote them.
    movedOut.ExtrudZ = 7;
    movedOut.CoordPlane = 0;
    moved.model.apply(movedOut);
    testing_support::expectSameGraph(movedOut, e, "ExtrusionDialog through the widgets");
}

TEST(CurveSurfaceDialogs, ScreenshotOfEveryPage) {
    for (const bool revolution : {true, false}) {
        std::unique_ptr<CurveSurfaceDialog> dialog;
        if (revolution) {
            dialog = std::make_unique<RevolutionDialog>();
        } else {
            dialog = std::make_unique<ExtrusionDialog>();
        }
        Graph g;
        shownGraph(g, revolution ? 21 : 45);
        g.FillStyle = 1;
        dialog->model.fill(g);
        dialog->showModel();
        // The helper's return value is compared with the number of tabs, so a page that was not
        // saved makes the test fail.
        EXPECT_EQ(
            testing_support::saveEveryPage(*dialog, revolution ? "RevolutionDialog" : "ExtrusionDialog"),
            dialog->SSTab1->count());
    }
}

}  // namespace

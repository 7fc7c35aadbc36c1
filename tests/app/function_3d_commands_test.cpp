// The 2.5D and 3D creation and edit commands against a stand-in for the main window: the dialogs
// as each command prepares them, the graph in both sets, the extra sampling of the 3D family, the
// view angles, the row texts of both tables, cancel, and the edit of every type the two dialogs
// serve.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <utility>

#include "app/fake_command_host.h"
#include "app/graph_commands.h"
#include "dialogs/function_25d_dialog.h"
#include "dialogs/function_3d_dialog.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"

namespace {

using testing_support::FakeCommandHost;

// The graph sets and the runtime settings are shared by the whole process. They are reset before
// each test, so that IDs start at 0, and again after it, so that nothing stays for tests
// elsewhere. `window` is new for each test.
class SpaceCommands : public testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }
    void TearDown() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }
    FakeCommandHost window;
};

TEST_F(SpaceCommands, StripRowTextsOfEveryCell) {
    struct Row {
        int32_t graphType, funForm;
        bool polar;
        const char* text;
    } rows[] = {
        {3, 2, false, "二维半带形图  y=f"},           {3, 2, true, "二维半带形图  r=f"},
        {3, 3, false, "二维半带形图  x=g,y=f"},       {3, 3, true, "二维半带形图  a=g, r=f"},
        {10, 2, false, "二维半带形图动画  y=f"},      {10, 2, true, "二维半带形图动画  r=f"},
        {10, 3, false, "二维半带形图动画  x=g, y=f"}, {10, 3, true, "二维半带形图动画  a=g, r=f"},
    };
    // Each expression has a letter of its own, so a text shows which field went where. A strip
    // uses only ExpressY and ExpressZ, so h must never appear. The texts are compared exactly,
    // spaces included: "x=g,y=f" for the still strip, but "x=g, y=f" for the animated one.
    for (const Row& row : rows) {
        Graph g;
        g.GraphType = row.graphType;
        g.FunForm = row.funForm;
        g.ExpressX = "h";
        g.ExpressY = "g";
        g.ExpressZ = "f";
        EXPECT_EQ(app::stripRowText(g, row.polar), row.text);
    }
    // A form outside the table still gets a row.
    Graph odd;
    odd.GraphType = 3;
    odd.FunForm = 1;
    // Only a non-empty text is required here, as no exact wording is fixed for such a form.
    EXPECT_FALSE(app::stripRowText(odd, false).empty());
}

TEST_F(SpaceCommands, SpaceRowTextsOfEveryCell) {
    struct Row {
        int32_t funForm, graphType;
        const char* cartesian;
        const char* cylindrical;
        const char* spherical;
    } rows[] = {
        {1, 1, "三维曲线  z=f", "三维曲线  z=f", "三维曲线  z=f"},
        {1, 2, "三维曲面  h=0", "三维曲面  h=0", "三维曲面  h=0"},
        {2, 1, "三维曲线  z=f", "三维曲线  z=f", "三维曲线  r=f"},
        {2, 2, "三维曲面  z=f", "三维曲面  z=f", "三维曲面  r=f"},
        {3, 1, "三维曲线  x=h, y=g, z=f", "三维曲线  a=h, r=g, z=f", "三维曲线  a=h, b=g, r=f"},
        {3, 2, "三维曲面  x=h, y=g, z=f", "三维曲面  a=h, r=g, z=f", "三维曲面  a=h, b=g, r=f"},
        {1, 11, "三维曲线动画  h=0", "三维曲线动画  h=0", "三维曲线动画  h=0"},
        {1, 12, "三维曲面动画  h=0", "三维曲面动画  h=0", "三维曲面动画  h=0"},
        {2, 11, "三维曲线动画  z=f", "三维曲线动画  z=f", "三维曲线动画  r=f"},
        {2, 12, "三维曲面动画  z=f", "三维曲面动画  z=f", "三维曲面动画  r=f"},
        {3, 11, "三维曲线动画  x=h, y=g, z=f", "三维曲线动画  a=h, r=g, z=f", "三维曲线动画  a=h, b=g, r=f"},
        {3, 12, "三维曲面动画  x=h, y=g, z=f", "三维曲面动画  a=h, r=g, z=f", "三维曲面动画  a=h, b=g, r=f"},
    };
    // The second argument picks the column: 0 Cartesian, 1 cylindrical, 2 spherical. Form 1 gives
    // h=0 in all but graph type 1, and the coordinates change the names on the left only in forms
    // 2 and 3.
    for (const Row& row : rows) {
        Graph g;
        g.GraphType = row.graphType;
        g.FunForm = row.funForm;
        g.ExpressX = "h";
        g.ExpressY = "g";
        g.ExpressZ = "f";
        EXPECT_EQ(app::function3DRowText(g, 0), row.cartesian);
        EXPECT_EQ(app::function3DRowText(g, 1), row.cylindrical);
        EXPECT_EQ(app::function3DRowText(g, 2), row.spherical);
    }
    Graph odd;
    odd.GraphType = 2;
    odd.FunForm = 4;
    EXPECT_FALSE(app::function3DRowText(odd, 0).empty());
}

TEST_F(SpaceCommands, NewStripIsAddedSampledOnceListedCheckedAndViewedAtItsAngles) {
    // A counter of 2 makes the new graph number 3, which is the key "3" it is looked up by below.
    // The pitch of 10 shows that -30 is set by the command and is no leftover.
    runtime().GraphIDCounter = 2;
    ShownGraphs().RotPitch = 10;
    std::string formItem, label;
    bool tRowHidden = false;
    // Runs inside drawStrip, while the command waits in runDialog. What the dialog shows at the
    // start is copied out here, because the dialog belongs to the command and may be gone once it
    // returns.
    window.user = [&](QDialog& dialog) {
        auto& d = dynamic_cast<Function25DDialog&>(dialog);
        formItem = d.Combo2->currentText().toStdString();
        label = d.Label2->text().toStdString();
        tRowHidden = d.Text4->isHidden() && d.Label8->isHidden() && d.Text9->isHidden();
        d.Combo2->setCurrentIndex(1);
        // The order counts: the form is chosen and shown first, the texts are typed after that,
        // and readControls comes last so that the typed texts reach the graph.
        d.model.chooseForm(1);
        d.showModel();
        d.Text2->setText("u");
        d.Text3->setText("u^2");
        d.readControls();
        return true;
    };
    app::drawStrip(dialogs::StripCaller::Cartesian, window);
    EXPECT_EQ(formItem, "y=f(x)");
    EXPECT_EQ(label, "y(x)");
    EXPECT_TRUE(tRowHidden);
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
    const auto& g = DocumentGraphs().FunSurfs.Item(1);
    // Both sets hold the same object, not two equal ones, since shared pointers compare by
    // address. Item(1) goes by position and Item("3") by key.
    EXPECT_EQ(g, ShownGraphs().FunSurfs.Item("3"));
    EXPECT_EQ(g->GraphType, 3);
    EXPECT_EQ(window.samples, 1);
    ASSERT_EQ(window.rows.size(), 1u);
    EXPECT_EQ(window.rows[0].first, "二维半带形图  x=u,y=u^2");
    EXPECT_TRUE(window.rows[0].second);
    EXPECT_EQ(ShownGraphs().RotRoll, 0.0f);
    EXPECT_EQ(ShownGraphs().RotPitch, -30.0f);
    EXPECT_EQ(ShownGraphs().RotYaw, 45.0f);

    // The plain polar command's explicit form is chosen: its row and a sampled form.
    window.user = [](QDialog& dialog) {
        auto& d = dynamic_cast<Function25DDialog&>(dialog);
        d.Text2->setText("1+cos(a)");
        d.readControls();
        return true;
    };
    app::drawStrip(dialogs::StripCaller::Polar, window);
    // The form box was left alone this time, so this is the form the polar dialog opens with.
    EXPECT_EQ(DocumentGraphs().FunSurfs.Item(2)->FunForm, 2);
    EXPECT_EQ(window.rows.back().first, "二维半带形图  r=1+cos(a)");
}

TEST_F(SpaceCommands, NewSurfaceIsSampledTwiceAndTheOtherKindsOpenWithTheAnalysisDisabled) {
    window.user = [](QDialog& dialog) {
        auto& d = dynamic_cast<Function3DDialog&>(dialog);
        EXPECT_TRUE(d.Check1->isEnabled());
        EXPECT_EQ(d.Combo2->currentText().toStdString(), "曲面");
        d.Combo3->setCurrentIndex(2);
        d.model.chooseForm(2);
        d.showModel();
        d.Text2->setText("x^2+y^2+z^2-1");
        d.readControls();
        return true;
    };
    app::drawFunction3D(dialogs::Function3DCaller::Cartesian, window);
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
    const auto& g = DocumentGraphs().FunSurfs.Item(1);
    EXPECT_EQ(g->GraphType, 2);
    // The list position is not the stored form: choosing index 2 gives FunForm 1, the implicit
    // equation, as index 1 of the strip dialog gave the parametric row.
    EXPECT_EQ(g->FunForm, 1);
    EXPECT_EQ(g->ExpressX, "x^2+y^2+z^2-1");
    EXPECT_EQ(window.samples, 2);  // once by the dialog's apply step, once by the command
    ASSERT_EQ(window.rows.size(), 1u);
    EXPECT_EQ(window.rows[0].first, "三维曲面  x^2+y^2+z^2-1=0");
    EXPECT_TRUE(window.rows[0].second);
    EXPECT_EQ(ShownGraphs().RotPitch, -30.0f);
    EXPECT_EQ(ShownGraphs().RotYaw, 45.0f);

    for (auto caller : {dialogs::Function3DCaller::Cylindrical, dialogs::Function3DCaller::Spherical}) {
        // Starts as false, so the check below also fails if no dialog was shown.
        bool allDisabled = false;
        window.user = [&](QDialog& dialog) {
            auto& d = dynamic_cast<Function3DDialog&>(dialog);
            allDisabled = true;
            // A single enabled control turns the result false, and it stays false for the rest of
            // the loop.
            QWidget* analysis[] = {d.Check1, d.Check2, d.Check3, d.Option11, d.Option12, d.Option13,
                                   d.Check4, d.Check5, d.Text14, d.Text15,   d.Text16,   d.Text17};
            for (QWidget* w : analysis) allDisabled = allDisabled && !w->isEnabled();
            EXPECT_TRUE(d.Text11->isHidden());
            d.Text2->setText("1");
            d.readControls();
            return true;
        };
        app::drawFunction3D(caller, window);
        EXPECT_TRUE(allDisabled);
    }
    // Row 0 is still the Cartesian surface from above, so the cylindrical and the spherical one
    // follow at 1 and 2.
    EXPECT_EQ(window.rows[1].first, "三维曲面  z=1");
    EXPECT_EQ(window.rows[2].first, "三维曲面  r=1");
    // Three surfaces, each sampled twice.
    EXPECT_EQ(window.samples, 6);
}

TEST_F(SpaceCommands, CancelLeavesSetsListAndViewUnchanged) {
    // 12 differs from the 45 that a confirmed command sets, so a changed view would show.
    ShownGraphs().RotYaw = 12;
    // Set beforehand to show that the creation commands clear it even when their dialog is
    // cancelled.
    runtime().EditExistingGraph = true;
    window.user = [](QDialog&) { return false; };
    app::drawStrip(dialogs::StripCaller::Polar, window);
    app::drawFunction3D(dialogs::Function3DCaller::Spherical, window);
    // Both dialogs did come up, so the zeros below are due to the cancel.
    EXPECT_EQ(window.dialogsShown, 2);
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 0);
    EXPECT_EQ(ShownGraphs().FunSurfs.Count(), 0);
    // A cancelled command uses up no ID.
    EXPECT_EQ(runtime().GraphIDCounter, 0);
    EXPECT_TRUE(window.rows.empty());
    EXPECT_EQ(window.samples, 0);
    EXPECT_EQ(ShownGraphs().RotYaw, 12.0f);
    EXPECT_FALSE(runtime().EditExistingGraph);
}

TEST_F(SpaceCommands, EditOfEachTypeFillsTheDialogAndRebuildsTheRowByTheGraphsKind) {
    // DocumentKind 2 leads to the strip dialog and 3 to the 3D one. The names in the row text
    // follow the graph's own CoordType: 2 gives r for a strip, 4 gives a and r, 5 gives r for a
    // surface. The first box shows the expression its form starts with, such as g for a parametric
    // strip and f for an explicit one.
    struct Row {
        int32_t documentKind, graphType, funForm, coordType;
        const char* dialog;
        const char* shown;  // the first expression box when the dialog opens
        const char* typed;  // what the user types there
        const char* rowText;
    } rows[] = {
        {2, 3, 2, 2, "Function25DDialog", "f", "1+a", "二维半带形图  r=1+a"},
        {2, 10, 3, 1, "Function25DDialog", "g", "u*t", "二维半带形图动画  x=u*t, y=f"},
        {3, 1, 3, 4, "Function3DDialog", "h", "u", "三维曲线  a=u, r=g, z=f"},
        {3, 2, 2, 5, "Function3DDialog", "f", "a*b", "三维曲面  r=a*b"},
        {3, 11, 2, 3, "Function3DDialog", "f", "x+t", "三维曲线动画  z=x+t"},
        {3, 12, 1, 4, "Function3DDialog", "h", "a^2+z^2-1", "三维曲面动画  a^2+z^2-1=0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rowText);
        // SetUp runs once for the whole test, so each row resets the shared state itself.
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        runtime().DocumentKind = row.documentKind;
        // Clears the counts and rows, and also drops the last user function, which refers to local
        // variables of the previous pass.
        window = FakeCommandHost{};
        auto g = std::make_shared<Graph>();
        g->ID = 1;
        g->GraphType = row.graphType;
        g->FunForm = row.funForm;
        g->CoordType = row.coordType;
        g->Animation = row.graphType >= 10;
        g->ExpressX = "h";
        g->ExpressY = "g";
        g->ExpressZ = "f";
        // One object goes into both sets under the key that matches its ID, as the creation
        // commands leave it.
        DocumentGraphs().FunSurfs.Add(g, "1");
        ShownGraphs().FunSurfs.Add(g, "1");
        window.rows.emplace_back("old", true);
        window.current = 0;
        std::string dialogName, shown;
        window.user = [&](QDialog& dialog) {
            dialogName = dialog.objectName().toStdString();
            // Found by object name, so the same function serves both dialogs. Just one of the two
            // casts below succeeds and reads the controls back.
            auto* text2 = dialog.findChild<QLineEdit*>("Text2");
            shown = text2->text().toStdString();
            text2->setText(QString::fromUtf8(row.typed));
            if (auto* f4 = dynamic_cast<Function25DDialog*>(&dialog)) f4->readControls();
            if (auto* f6 = dynamic_cast<Function3DDialog*>(&dialog)) f6->readControls();
            return true;
        };
        app::editSelectedGraph(window);
        EXPECT_EQ(dialogName, row.dialog);
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(window.rows[0].first, row.rowText);
        EXPECT_EQ(window.samples, 1);
        EXPECT_EQ(window.compiles, 1);
        EXPECT_EQ(g->GraphType, row.graphType);
        EXPECT_EQ(g->CoordType, row.coordType);

        // Cancel writes nothing.
        window.user = [&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("Text2")->setText("changed");
            return false;
        };
        app::editSelectedGraph(window);
        EXPECT_EQ(window.rows[0].first, row.rowText);
        // Still the one sampling of the confirmed edit; the cancelled one adds none.
        EXPECT_EQ(window.samples, 1);
    }
}

}  // namespace

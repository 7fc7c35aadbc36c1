// The Draw commands of the special families and their edit openers against a stand-in for the
// main window, one table row per command: the dialog it opens and its caption, one new graph with
// its row text, the view angles, how often the graph is sampled, a cancel that changes nothing,
// and the edit command opening the same family's dialog filled from the graph.
#include "app/special_graph_commands.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <set>

#include "app/fake_command_host.h"
#include "dialogs/curve_plot_dialogs.h"
#include "dialogs/integral_dialogs.h"
#include "dialogs/ode_limit_series_dialogs.h"
#include "dialogs/point_dialogs.h"
#include "dialogs/revolution_dialogs.h"
#include "dialogs/special_plot_dialogs.h"
#include "dialogs/table_dialogs.h"
#include "dialogs/vector_dialogs.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace {

using testing_support::as;
using testing_support::FakeCommandHost;

// Gives each test a clean start. The commands work on process-wide state, the document's graphs,
// the shown graphs and the runtime settings, so it is cleared before a test, and again after it so
// that nothing leaks into tests run later in the same process.
class SpecialCommands : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Static and free of fixture state, so the table-driven tests can also call it between rows.
    // Both halves matter: the first empties the graph collections and the second puts
    // DocumentKind, GraphIDCounter and EditExistingGraph back to their defaults.
    static void reset() {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }
};

// Each command, what the user types into its dialog before OK, and what must follow.
struct CommandRow {
    const char* command;
    // Goes into runtime().DocumentKind before the command runs. One command can have several rows:
    // mnuDrawPoint appears for kinds 1, 3 and 2, because the coordinates its row text names depend
    // on the kind.
    int32_t kind;
    // The two parts are separated by one space. The drawing test compares the whole string, while
    // the edit test cuts it at the first space, so the object name itself must not contain one.
    const char* dialog;  // object name and title the command shows
    // Fills the dialog's model directly instead of its boxes. It casts to one dialog class, so it
    // has to agree with the class named in the field above.
    std::function<void(QDialog&)> type;
    const char* row;
    bool space;  // angles 0, -30, 45
    // Expected after creation: 0 for the tables and the two vector families, 2 for the kind 7
    // plots and 1 for the rest. The edit test only asks whether it is above 0.
    int samples;
    // Does not identify a command by itself: the step and stem graphs share 23 and are told apart
    // by their row text.
    int32_t graphType;
};

// Built on the first call and then shared by the drawing and the edit test. A command added to
// specialCommandTable() needs a row here, or the coverage check at the end of the drawing test
// fails.
const std::vector<CommandRow>& rows() {
    static const std::vector<CommandRow> table = {
        {"mnuDrawPoint", 1, "PointDialog 点属性",
         [](QDialog& d) {
             as<PointDialog>(d).model.coordinates = {"1", "2", ""};
         },
         "点  x=1, y=2", false, 1, 7},
        {"mnuDrawPoint", 3, "PointDialog 点属性",
         [](QDialog& d) {
             auto& m = as<PointDialog>(d).model;
             m.chooseCoordKind(2);
             m.coordinates = {"u", "v", "1"};
         },
         "点  a=u, b=v, r=1", true, 1, 7},
        {"mnuDrawPoint", 2, "PointDialog 点属性",
         [](QDialog& d) {
             auto& m = as<PointDialog>(d).model;
             m.chooseCoordKind(1);
             // Kind 2 polar uses two coordinates, so the third value, 3, must not reach the row
             // text, which ends at r=1.
             m.coordinates = {"pi", "1", "3"};
         },
         "点  a=pi, r=1", false, 1, 7},
        {"mnuDrawTab2D", 1, "TableDialog 二维表数据图形属性",
         [](QDialog& d) { as<TableDialog>(d).model.name = "T2"; }, "二维表数据图形  T2", false, 0, 4},
        {"mnuDrawTab25D", 2, "StripTableDialog 二维半表数据图形属性",
         [](QDialog& d) { as<StripTableDialog>(d).model.name = "T25"; }, "二维半表数据图形  T25", true, 0, 5},
        {"mnuDrawTab3D", 3, "SurfaceTableDialog 三维表数据图形属性",
         [](QDialog& d) { as<SurfaceTableDialog>(d).model.name = "T3"; }, "三维表数据图形  T3", true, 0, 6},
        {"mnuDrawStep", 1, "StepStemDialog 阶梯图属性",
         [](QDialog& d) { as<StepStemDialog>(d).model.curve = "abs(x)"; }, "阶梯图  y=abs(x)", false, 1, 23},
        {"mnuDrawHcg", 1, "StepStemDialog 火柴杆图属性",
         [](QDialog& d) { as<StepStemDialog>(d).model.curve = "sin(x)"; }, "火柴杆图  y=sin(x)", false, 1,
         23},
        {"mnuDrawDblInt", 3, "DoubleIntegralDialog 二重积分的图形",
         [](QDialog& d) {
             auto& m = as<DoubleIntegralDialog>(d).model;
             m.integrand = "x*y";
             m.xLower.text = "0";
             m.xUpper.text = "1";
             // The outer variable x has constant bounds and the inner variable y has bounds that
             // depend on x. The row must list the x range first, then the y range.
             m.yLower.text = "x^2";
             m.yUpper.text = "x";
         },
         "二重积分  f(x,y)=x*y, 0<x<1, x^2<y<x", true, 1, 46},
        {"mnuDrawTriInt", 3, "TripleIntegralDialog 三重积分的值域",
         [](QDialog& d) {
             auto& m = as<TripleIntegralDialog>(d).model;
             m.xLower.text = "0";
             m.xUpper.text = "1";
             m.yLower = "0";
             m.yUpper = "x";
             m.zLower = "0";
             m.zUpper = "x+y";
         },
         "三重积分的值域  0<x<1, 0<y<x, 0<z<x+y", true, 1, 47},
        {"mnuDrawColor", 7, "ColorMapDialog 函数的色谱图",
         [](QDialog& d) {
             auto& m = as<ColorMapDialog>(d).model;
             m.expressionX = "u";
             m.expressionY = "v";
             m.expressionZ = "sin(u)*cos(v)";
         },
         "色谱图  x=u, y=v, z=sin(u)*cos(v)", false, 2, 13},
        {"mnuDrawCon", 7, "ContourPlotDialog 函数的等值线图",
         [](QDialog& d) {
             // The contour and vector field rows join their parts with a bare comma, while the
             // colour map row puts a space after each. The texts are compared exactly, so the
             // difference has to be kept.
             auto& m = as<ContourPlotDialog>(d).model;
             m.expressionX = "u";
             m.expressionY = "v";
             m.expressionZ = "u^2-v^2";
         },
         "等值线图  x=u,y=v,z=u^2-v^2", false, 2, 14},
        {"mnuDrawVector", 7, "VectorFieldDialog 函数的矢量图",
         [](QDialog& d) {
             auto& m = as<VectorFieldDialog>(d).model;
             m.expressionX = "u";
             m.expressionY = "v";
             m.expressionZ = "u*v";
         },
         "矢量图  x=u,y=v,z=u*v", false, 2, 15},
        {"mnuDrawRV", 3, "RevolutionDialog 旋转曲面",
         [](QDialog& d) {
             as<RevolutionDialog>(d).model.firstFunction = "u";
             as<RevolutionDialog>(d).model.secondFunction = "u^2";
         },
         "旋转曲面  x=u, y=u^2", true, 1, 21},
        {"mnuDrawExtruded", 3, "ExtrusionDialog 拉伸曲面",
         [](QDialog& d) {
             as<ExtrusionDialog>(d).model.firstFunction = "cos(u)";
             as<ExtrusionDialog>(d).model.secondFunction = "sin(u)";
         },
         "拉伸曲面  x=cos(u), y=sin(u)", true, 1, 45},
        {"mnuDrawVecGraph", 3, "VectorDialog 向量",
         [](QDialog& d) {
             // A vector's row is the bare family name, whatever its end points are. The values
             // typed here therefore leave no trace in the expected text.
             auto& m = as<VectorDialog>(d).model;
             m.begin[0].text = "0";
             m.end[0].text = "1";
             m.end[1].text = "2";
             m.end[2].text = "3";
         },
         "向量", true, 0, 31},
        {"mnuDrawVecOp", 3, "VectorOperationDialog 向量运算",
         [](QDialog& d) {
             auto& m = as<VectorOperationDialog>(d).model;
             m.chooseOperation(0);
             m.vector1[0].text = "1";
             m.vector2[1].text = "1";
         },
         "向量运算", true, 0, 32},
        {"mnuDrawIP", 1, "IntersectionDialog 曲线相交",
         [](QDialog& d) {
             as<IntersectionDialog>(d).model.curve1 = "x^2";
             as<IntersectionDialog>(d).model.curve2 = "x+1";
         },
         "曲线相交  y=x^2, y=x+1", false, 1, 20},
        {"mnuDrawLimit", 1, "LimitDialog 极限图形属性",
         [](QDialog& d) {
             as<LimitDialog>(d).model.expression = "sin(x)/x";
             as<LimitDialog>(d).model.x0.text = "0";
         },
         "极限  y=sin(x)/x", false, 1, 37},
        {"mnuDrawSeries", 1, "SeriesDialog 级数图形属性",
         [](QDialog& d) { as<SeriesDialog>(d).model.term = "x^n"; }, "级数  y=x^n", false, 1, 38},
        {"mnuDrawODE", 1, "OdeDialog 常微分方程的图形",
         [](QDialog& d) { as<OdeDialog>(d).model.expression = "x-y"; }, "常微分方程  dy/dx=x-y", false, 1,
         36},
    };
    return table;
}

TEST_F(SpecialCommands, EveryCommandAddsOneGraphWithItsRowAnglesAndSamplings) {
    // Collects names instead of counting rows, since mnuDrawPoint has three rows and a count would
    // not show that some other command is absent.
    std::set<std::string> covered;
    for (const CommandRow& row : rows()) {
        SCOPED_TRACE(testing::Message() << row.command << " in kind " << row.kind);
        // SetUp runs once per test, not once per row. Without this call the graph of the previous
        // row would still be there and the count of 1 below would fail from the second row on.
        reset();
        covered.insert(row.command);
        const app::SpecialCommand* command = app::specialCommand(row.command);
        ASSERT_NE(command, nullptr);
        runtime().DocumentKind = row.kind;
        // Set to the opposite of what drawing must leave behind, so the check below proves that
        // the command cleared it.
        runtime().EditExistingGraph = true;
        // The new graph takes the next number: from 11 it gets ID 12 and is stored under the key
        // "12".
        runtime().GraphIDCounter = 11;
        // Start angles that no row expects. A flat graph must end at 0 and 0, which would prove
        // nothing if the angles were already 0.
        ShownGraphs().RotPitch = 12;
        ShownGraphs().RotYaw = 13;
        FakeCommandHost window;
        // Plays the user at the dialog the command opens: returning true stands for OK, and false,
        // as in the cancel test, for Cancel.
        window.user = [&](QDialog& d) {
            row.type(d);
            return true;
        };
        app::drawSpecialGraph(*command, window);

        EXPECT_EQ(window.shown, std::vector<std::string>{row.dialog});
        EXPECT_FALSE(runtime().EditExistingGraph);
        ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
        // An integer picks by position, counting from 1, and a string picks by key. The next check
        // compares the two results to show that both collections hold the same graph object, not
        // two copies.
        const auto& g = DocumentGraphs().FunSurfs.Item(1);
        EXPECT_EQ(g, ShownGraphs().FunSurfs.Item("12"));
        EXPECT_EQ(g->ID, 12);
        EXPECT_EQ(g->GraphType, row.graphType);
        ASSERT_EQ(window.rows.size(), 1u);
        EXPECT_EQ(window.rows[0].first, row.row);
        EXPECT_TRUE(window.rows[0].second);
        EXPECT_EQ(ShownGraphs().RotRoll, 0.0f);
        EXPECT_EQ(ShownGraphs().RotPitch, row.space ? -30.0f : 0.0f);
        EXPECT_EQ(ShownGraphs().RotYaw, row.space ? 45.0f : 0.0f);
        EXPECT_EQ(window.samples, row.samples);
    }
    // Every command of the table is covered by a row above.
    for (const app::SpecialCommand& c : app::specialCommandTable())
        EXPECT_TRUE(covered.count(c.command)) << c.command;
}

TEST_F(SpecialCommands, CancelChangesNothing) {
    for (const app::SpecialCommand& command : app::specialCommandTable()) {
        SCOPED_TRACE(command.command);
        reset();
        // Kind 1 serves for every command here, even those whose rows above use 2, 3 or 7. The
        // dialog must still open exactly once, and the cancel is what is being tested.
        runtime().DocumentKind = 1;
        ShownGraphs().RotPitch = 12;
        ShownGraphs().RotYaw = 13;
        FakeCommandHost window;
        window.user = [](QDialog&) { return false; };
        app::drawSpecialGraph(command, window);
        EXPECT_EQ(window.shown.size(), 1u);
        EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 0);
        EXPECT_EQ(ShownGraphs().FunSurfs.Count(), 0);
        // A cancelled command must not use up a graph number either.
        EXPECT_EQ(runtime().GraphIDCounter, 0);
        EXPECT_TRUE(window.rows.empty());
        EXPECT_EQ(ShownGraphs().RotPitch, 12.0f);
        EXPECT_EQ(ShownGraphs().RotYaw, 13.0f);
        EXPECT_EQ(window.samples, 0);
    }
}

// After each command, "编辑..." on the new row opens the family's dialog (its design caption),
// filled from the graph; OK writes it back, samples it again and rebuilds the row.
TEST_F(SpecialCommands, EditOpensTheFamilysDialogFilledFromTheGraph) {
    app::registerSpecialEditDialogs();
    for (const CommandRow& row : rows()) {
        SCOPED_TRACE(testing::Message() << row.command << " in kind " << row.kind);
        reset();
        runtime().DocumentKind = row.kind;
        FakeCommandHost window;
        window.user = [&](QDialog& d) {
            row.type(d);
            return true;
        };
        app::drawSpecialGraph(*app::specialCommand(row.command), window);
        ASSERT_EQ(window.rows.size(), 1u);
        window.current = 0;
        // A marker that no rule produces. The row can equal the creation text again only if the
        // edit rebuilt it. The shown dialogs and the sample count are cleared next, so that they
        // cover the edit alone.
        window.rows[0].first = "old";
        window.shown.clear();
        window.samples = 0;
        std::string name;
        // This time nothing is typed before OK. The row text can come back right only if the
        // dialog was filled from the graph and wrote the same values back.
        window.user = [&](QDialog& d) {
            name = d.objectName().toStdString();
            return true;
        };
        app::editSelectedGraph(window);
        ASSERT_EQ(window.shown.size(), 1u);
        // Cuts "PointDialog 点属性" down to "PointDialog". The title is left out because an edit may
        // show another caption than the draw command does.
        EXPECT_EQ(name, std::string(row.dialog).substr(0, std::string(row.dialog).find(' ')));
        EXPECT_TRUE(runtime().EditExistingGraph);
        // The edit keeps the graph and gives its row the creation text (a stem graph shows its
        // stems from the start, so it keeps reading as a stem graph).
        EXPECT_EQ(window.rows[0].first, row.row);
        // An edit samples once, unless the family is never sampled.
        EXPECT_EQ(window.samples, row.samples > 0 ? 1 : 0);
        EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
    }
}

// Applies four edits in turn to one graph, without a reset between them, so each starts from the
// plots the previous one left. The row reads as a stem graph only when stems are shown without
// steps; both, steps alone and neither all read as a step graph.
TEST_F(SpecialCommands, EditedStepStemRowFollowsThePlotsShown) {
    app::registerSpecialEditDialogs();
    runtime().DocumentKind = 1;
    FakeCommandHost window;
    window.user = [](QDialog& d) {
        as<StepStemDialog>(d).model.curve = "x";
        return true;
    };
    app::drawSpecialGraph(*app::specialCommand("mnuDrawStep"), window);
    struct Case {
        bool step, stem;
        const char* row;
    } cases[] = {{false, true, "火柴杆图  y=x"},
                 {true, true, "阶梯图  y=x"},
                 {true, false, "阶梯图  y=x"},
                 {false, false, "阶梯图  y=x"}};
    window.current = 0;
    for (const Case& c : cases) {
        window.user = [&](QDialog& d) {
            auto& m = as<StepStemDialog>(d).model;
            EXPECT_EQ(m.caption, "特殊函数图形属性");
            m.showStep = c.step;
            m.showStem = c.stem;
            return true;
        };
        app::editSelectedGraph(window);
        EXPECT_EQ(window.rows[0].first, c.row);
    }
}

// A point animation is edited in PointAnimationDialog, which shows the document's frame count disabled and
// rebuilds the row with the point-animation rule.
TEST_F(SpecialCommands, EditedPointAnimationOpensFrmF17) {
    app::registerSpecialEditDialogs();
    runtime().DocumentKind = 3;
    runtime().AnimationFrameCount = 24;
    // The graph is built by hand because no row of the command table makes a point animation.
    // Keeping this pointer lets the checks after the edit see that the same object was changed in
    // place.
    auto g = std::make_shared<Graph>();
    g->ID = 1;
    g->GraphType = 8;
    g->Animation = true;
    g->CoordType = 4;
    g->ExpressX = "t";
    g->ExpressY = "1";
    g->ExpressZ = "t/2";
    g->MinT = 0;
    g->MaxT = 6;
    // Stored in both collections under its ID as the key, the same arrangement a drawn graph has.
    DocumentGraphs().FunSurfs.Add(g, "1");
    ShownGraphs().FunSurfs.Add(g, "1");
    FakeCommandHost window;
    window.rows.emplace_back("row", true);
    window.current = 0;
    window.user = [](QDialog& d) {
        auto& f17 = as<PointAnimationDialog>(d);
        EXPECT_EQ(f17.Text7->text(), "24");
        EXPECT_FALSE(f17.Text7->isEnabled());
        EXPECT_EQ(f17.Label3->text(), "a(t)");
        EXPECT_EQ(f17.Text6->text(), "6");
        // The third coordinate is written back to ExpressZ. With CoordType 4 in kind 3 the row
        // names the coordinates a, r and z, so this change shows up as z=2*t.
        f17.model.coordinates[2] = "2*t";
        return true;
    };
    app::editSelectedGraph(window);
    EXPECT_EQ(window.shown, std::vector<std::string>{"PointAnimationDialog 点动画"});
    EXPECT_EQ(g->ExpressZ, "2*t");
    EXPECT_EQ(window.rows[0].first, "点动画   a=t, r=1, z=2*t");
    EXPECT_EQ(window.samples, 1);
}

// Calls the row rules directly with a graph and a document kind, without dialog or window, to
// reach coordinate types and planes that the command rows do not use.
TEST_F(SpecialCommands, RowTextsOfEveryRule) {
    // The same graph with one change per case.
    auto with = [](auto change) {
        auto g = std::make_shared<Graph>();
        g->ID = 5;
        g->FunForm = 2;
        // Each expression holds its own letter, so the expected text shows which field a rule
        // reads: in kind 1 or 2 a point takes Y and Z, in kind 3 it takes X, Y and Z.
        g->ExpressX = "X";
        g->ExpressY = "Y";
        g->ExpressZ = "Z";
        g->Exp2 = "E";
        g->NameS = "N";
        // Numeric bounds also test the number format: they must appear as -3 and 0.5, without
        // padding zeros. 0.5 is exact in a float, so no rounding digits can show up.
        g->MinU = -3;
        g->MaxU = 0.5f;
        g->MinV = 0;
        g->MaxV = 1;
        g->IntExpMin1 = "x^2";
        g->IntExpMax1 = "x";
        g->IntExpMin2 = "0";
        g->IntExpMax2 = "1";
        // Runs last, so a case can override any of the defaults above.
        change(*g);
        return g;
    };
    const auto none = [](Graph&) {};
    const auto base = with(none);
    const Graph& g = *base;
    struct Case {
        const char* name;
        std::string text, expected;
    } cases[] = {
        {"point 2D polar", app::pointRowText(*with([](Graph& c) { c.CoordType = 2; }), 1), "点  a=Y, r=Z"},
        {"point special", app::pointRowText(*with([](Graph& c) { c.CoordType = 3; }), 7), "点  x=Y, y=Z"},
        {"point 3D cylindrical", app::pointRowText(*with([](Graph& c) { c.CoordType = 4; }), 3),
         "点  a=X, r=Y, z=Z"},
        {"point 3D Cartesian", app::pointRowText(*with([](Graph& c) { c.CoordType = 3; }), 3),
         "点  x=X, y=Y, z=Z"},
        {"point animation 3D spherical",
         app::pointAnimationRowText(*with([](Graph& c) { c.CoordType = 5; }), 3), "点动画   a=X, b=Y, r=Z"},
        {"point animation 2D", app::pointAnimationRowText(*with([](Graph& c) { c.CoordType = 1; }), 1),
         "点动画   x=Y, y=Z"},
        {"point animation 2.5D polar",
         app::pointAnimationRowText(*with([](Graph& c) { c.CoordType = 2; }), 2), "点动画   a=Y, r=Z"},
        {"colour map", app::colorMapRowText(g, 7), "色谱图  x=X, y=Y, z=Z"},
        {"contour", app::contourRowText(g, 7), "等值线图  x=X,y=Y,z=Z"},
        {"vector field", app::vectorFieldRowText(g, 7), "矢量图  x=X,y=Y,z=Z"},
        {"vector", app::vectorRowText(g, 3), "向量"},
        {"vector operation", app::vectorOperationRowText(g, 3), "向量运算"},
        {"double integral dir 0", app::doubleIntegralRowText(*with([](Graph& c) { c.CoordType = 1; }), 3),
         "二重积分  f(x,y)=Z, 0<x<1, x^2<y<x"},
        {"double integral dir 1 polar",
         app::doubleIntegralRowText(*with([](Graph& c) {
             c.CoordType = 2;
             // With direction 1 the ranges change places: the expression bounds x^2 and x now
             // belong to a, and the numeric bounds -3 and 0.5 to r.
             c.CoordDir = 1;
         }),
                                    3),
         "二重积分  f(a,u)=Z, x^2<a<x, -3<r<0.5"},
        {"double integral outside", app::doubleIntegralRowText(*with([](Graph& c) { c.CoordType = 3; }), 3),
         ""},
        {"triple integral cylindrical",
         app::tripleIntegralRowText(*with([](Graph& c) { c.CoordType = 4; }), 3),
         "三重积分的值域  0<a<1, x^2<r<x, 0<z<1"},
        {"triple integral spherical", app::tripleIntegralRowText(*with([](Graph& c) { c.CoordType = 5; }), 3),
         "三重积分的值域  0<a<1, x^2<b<x, 0<r<1"},
        {"triple integral outside", app::tripleIntegralRowText(*with([](Graph& c) { c.FunForm = 3; }), 3),
         ""},
        {"revolution X-Z",
         app::revolutionRowText(*with([](Graph& c) {
             c.FunForm = 3;
             c.CoordType = 1;
             // Plane 1 pairs x with z, and plane 2 pairs y with z, as the extrusion case below
             // shows. The values still come from ExpressY and ExpressZ.
             c.CoordPlane = 1;
         }),
                                3),
         "旋转曲面  x=Y, z=Z"},
        {"revolution polar",
         app::revolutionRowText(*with([](Graph& c) {
             c.FunForm = 3;
             c.CoordType = 2;
             // In polar coordinates the names stay a and r even with plane 2, which gives y and z
             // in the Cartesian extrusion case.
             c.CoordPlane = 2;
         }),
                                3),
         "旋转曲面  a=Y, r=Z"},
        {"extrusion Y-Z",
         app::extrusionRowText(*with([](Graph& c) {
             c.FunForm = 3;
             c.CoordType = 1;
             c.CoordPlane = 2;
         }),
                               3),
         "拉伸曲面  y=Y, z=Z"},
        {"extrusion outside", app::extrusionRowText(*with([](Graph& c) { c.CoordType = 1; }), 3), ""},
        {"limit", app::limitRowText(g, 1), "极限  y=Z"},
        {"series", app::seriesRowText(g, 1), "级数  y=Z"},
        {"intersection", app::intersectionRowText(g, 1), "曲线相交  y=Z, y=E"},
        {"ode", app::odeRowText(*with([](Graph& c) { c.FunForm = 0; }), 1), "常微分方程  dy/dx=Z"},
        {"tables",
         app::table2DRowText(g, 1) + "|" + app::table25DRowText(g, 2) + "|" + app::table3DRowText(g, 3),
         "二维表数据图形  N|二维半表数据图形  N|三维表数据图形  N"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
    // An explicit family's rule outside FunForm 2 still gives the graph a row.
    const auto other = with([](Graph& c) { c.FunForm = 3; });
    // Only a non-empty text is required here, not a particular one. The integral and extrusion
    // rules differ: outside their forms they return an empty string, as the "outside" cases above
    // expect.
    for (auto rule : {app::stepRowText, app::stemRowText, app::limitRowText, app::seriesRowText,
                      app::intersectionRowText})
        EXPECT_FALSE(rule(*other, 1).empty());
}

}  // namespace

// The creation and edit commands of 2D function graphs against a stand-in for the main window:
// numbering, both graph sets, sampling once, the list row and its check, the edit dispatch and its
// warning.
#include "app/graph_commands.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <utility>

#include "app/fake_command_host.h"
#include "dialogs/function_2d_dialog.h"
#include "document/document_file.h"
#include "document/records.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace {

// The user of these commands fills the 2D function dialog.
class Function2DHost : public testing_support::FakeCommandHost {
public:
    // An empty function makes runDialog return false, so a test that sets nothing behaves as if
    // the user had cancelled.
    std::function<bool(Function2DDialog&)> fills;  // true presses OK

    // Takes the place of a modal dialog: it counts the call, then lets fills edit the dialog's
    // model and answer for the user. The cast is to a reference, so a command that opens another
    // dialog class throws std::bad_cast instead of passing unnoticed. With fills empty, && stops
    // before the cast and the type goes unchecked.
    bool runDialog(QDialog& dialog) override {
        ++dialogsShown;
        return fills && fills(dynamic_cast<Function2DDialog&>(dialog));
    }
};

// The graph sets and runtime settings are reached through global accessors and outlive a single
// test. They are reset on both sides of each test, because a leftover graph or counter would shift
// the IDs expected next.
class GraphCommands : public testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }
    void TearDown() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }
    Function2DHost window;
};

// Sets only the first expression; the true it returns travels through runDialog as OK.
bool typeAndConfirm(Function2DDialog& dialog, const char* formula) {
    dialog.model.expression1 = formula;
    return true;
}

TEST_F(GraphCommands, NewCartesianGraphIsNumberedAddedSampledOnceAndListedChecked) {
    // Starting at 4 keeps ID and position apart: the new graph is number 5 but stands first in its
    // set.
    runtime().GraphIDCounter = 4;
    // A tilt other than zero, so that the zero expected below shows that the command turned the
    // view flat.
    ShownGraphs().RotPitch = -30;
    window.fills = [](Function2DDialog& d) { return typeAndConfirm(d, "sin(x)"); };
    app::drawFunction2D(dialogs::Function2DCaller::Cartesian, window);

    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
    ASSERT_EQ(ShownGraphs().FunSurfs.Count(), 1);
    // Item takes a position when given an integer and a key when given a string, so Item(1) and
    // Item("5") reach the same graph by different ways.
    const auto& g = DocumentGraphs().FunSurfs.Item(1);
    // Compares pointers: both sets must share one object, not hold equal copies.
    EXPECT_EQ(g, ShownGraphs().FunSurfs.Item("5"));
    EXPECT_EQ(g->ID, 5);
    EXPECT_EQ(runtime().GraphIDCounter, 5);
    EXPECT_EQ(g->ExpressZ, "sin(x)");
    EXPECT_EQ(window.samples, 1);
    ASSERT_EQ(window.rows.size(), 1u);
    EXPECT_EQ(window.rows[0].first, "二维曲线  y=sin(x)");
    EXPECT_TRUE(window.rows[0].second);
    EXPECT_EQ(ShownGraphs().RotPitch, 0.0f);
    EXPECT_FALSE(runtime().EditExistingGraph);

    // A second graph takes the next ID.
    window.fills = [](Function2DDialog& d) { return typeAndConfirm(d, "x^2"); };
    app::drawFunction2D(dialogs::Function2DCaller::Cartesian, window);
    EXPECT_EQ(DocumentGraphs().FunSurfs.Item(2)->ID, 6);
    EXPECT_EQ(window.rows.size(), 2u);
}

TEST_F(GraphCommands, CancelLeavesSetsCounterListAndViewUnchanged) {
    // Neither the view nor the edit flag starts at its expected default. The yaw must survive the
    // cancel at 45, while the flag must end false, since a creation command clears it even when
    // cancelled.
    ShownGraphs().RotYaw = 45;
    runtime().EditExistingGraph = true;
    window.fills = [](Function2DDialog& d) {
        d.model.expression1 = "x";
        return false;
    };
    app::drawFunction2D(dialogs::Function2DCaller::Polar, window);
    EXPECT_EQ(window.dialogsShown, 1);
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 0);
    EXPECT_EQ(ShownGraphs().FunSurfs.Count(), 0);
    EXPECT_EQ(runtime().GraphIDCounter, 0);
    EXPECT_TRUE(window.rows.empty());
    EXPECT_EQ(ShownGraphs().RotYaw, 45.0f);
    EXPECT_FALSE(runtime().EditExistingGraph);
}

TEST_F(GraphCommands, RowTextsOfEveryFormAndCommand) {
    // Polar only swaps the names, y to r and x to a. Form 3 is the one that also prints ExpressY:
    // with polar set, "g" and "f" give "a=g, r=f". The two texts differ so that a mix-up of the
    // expressions would show.
    struct Row {
        int32_t graphType, funForm;
        bool polar;
        const char* text;
    } rows[] = {
        {0, 1, false, "二维曲线  f=0"},     {0, 2, false, "二维曲线  y=f"},
        {0, 2, true, "二维曲线  r=f"},      {0, 3, false, "二维曲线  x=g, y=f"},
        {0, 3, true, "二维曲线  a=g, r=f"}, {0, 4, true, "二维不等式  f<=0"},
        {9, 2, false, "二维曲线动画  y=f"}, {9, 4, false, "二维不等式动画  f<=0"},
    };
    for (const Row& row : rows) {
        Graph g;
        g.GraphType = row.graphType;
        g.FunForm = row.funForm;
        g.ExpressY = "g";
        g.ExpressZ = "f";
        EXPECT_EQ(app::function2DRowText(g, row.polar), row.text);
    }
    // A form outside the table still gets a row, so the list keeps pairing with the document set.
    Graph odd;
    odd.ID = 3;
    EXPECT_FALSE(app::function2DRowText(odd, false).empty());
}

TEST_F(GraphCommands, EveryAddedGraphGetsExactlyOneRow) {
    window.fills = [](Function2DDialog& d) {
        // In the parametric form expression1 ends up after a= and expression2 after r=, so both
        // texts have to reach the row in that order.
        d.model.chooseForm(dialogs::kParametricForm);
        d.model.expression1 = "cos(u)";
        d.model.expression2 = "sin(u)";
        return true;
    };
    app::drawFunction2D(dialogs::Function2DCaller::Polar, window);
    ASSERT_EQ(window.rows.size(), 1u);
    EXPECT_EQ(window.rows[0].first, "二维曲线  a=cos(u), r=sin(u)");
}

// The common end of the creation commands: the space families sample the new graph once more, and a
// failing extra sampling still adds and checks the row.
TEST_F(GraphCommands, FinishCreationSamplesAgainOnlyWhenAsked) {
    struct Row {
        app::CreationSampling sampling;
        bool samplingFails;
        int extraSamples;
    } rows[] = {
        {app::CreationSampling::Once, false, 0},
        {app::CreationSampling::SampleAgain, false, 1},
        {app::CreationSampling::SampleAgain, true, 1},
    };
    for (const Row& row : rows) {
        // The fixture's window lives through the whole loop, so its rows and sample count are
        // cleared by hand along with the shared sets.
        resetSharedObjects();
        window.rows.clear();
        window.samples = 0;
        auto graph = std::make_shared<Graph>();
        graph->GraphType = 2;
        // Adding goes through window even in the failing case, so the first sampling succeeds and
        // only the extra one can fail. It adds no row; the single row checked below comes from
        // finishCreation.
        ASSERT_TRUE(app::addNewGraph(graph, window));
        ASSERT_EQ(window.samples, 1);
        struct Failing : Function2DHost {
            bool sampleGraph(Graph&) override {
                ++samples;
                return false;
            }
        } failing;
        // Both choices bind as the base class, and the virtual call still reaches the failing
        // override. The count restarts at zero so that only samplings made by finishCreation are
        // compared.
        Function2DHost& host = row.samplingFails ? failing : window;
        host.samples = 0;
        // The third and fourth numbers become the pitch and yaw of the shown set, and the function
        // supplies the row's text.
        app::finishCreation(
            0, 0, -30, 45, [](const Graph&) { return std::string("row"); }, host, row.sampling);
        EXPECT_EQ(host.samples, row.extraSamples);
        ASSERT_EQ(host.rows.size(), 1u);
        EXPECT_TRUE(host.rows[0].second);
        EXPECT_EQ(ShownGraphs().RotPitch, -30.0f);
        EXPECT_EQ(ShownGraphs().RotYaw, 45.0f);
    }
}

// Documents whose graph IDs reach the ends of the 32-bit range, read by the document reader, then
// the Draw command run several times: every new graph takes an ID no graph holds, and once every ID
// has been handed out the command says so once per try and adds nothing.
TEST_F(GraphCommands, DrawAfterDocumentsWithIDsAtTheEndsOfTheRange) {
    struct Row {
        const char* name;
        std::vector<int32_t> ids;
        int draws;
        int added;
    };
    // For example, the document holding only 2147483645 takes one of three draws and refuses the
    // other two, yet the one that already holds 2147483647 must still accept a graph.
    const Row rows[] = {
        {"largest less one and smallest", {2147483646, -2147483648}, 2, 2},
        {"the largest", {2147483647, 5}, 1, 1},
        {"two below the largest: one more fits", {2147483645}, 3, 1},
        {"the smallest alone", {-2147483648}, 1, 1},
    };
    for (const Row& row : rows) {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        window.rows.clear();
        std::string records;
        for (int32_t id : row.ids) {
            Graph graph;
            graph.ID = id;
            graph.GraphType = 31;  // a vector: read without sampling
            records += document::saveGraphRecord(graph, 10, 10);
        }
        // The state is built on the shared objects, so the reader fills the very sets and counter
        // that the Draw command uses afterwards.
        document::DocumentState state{DocumentGraphs(), ShownGraphs(), SceneAxes(), runtime()};
        document::DocumentHost reader;
        document::loadDocumentText("S92 " + std::to_string(row.ids.size()) + " " + records + "0 1 1 1 1",
                                   state, reader);
        ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), static_cast<int32_t>(row.ids.size())) << row.name;
        // The reader reports to its own host, not to window, so the rows of the graphs it read are
        // added by hand. Without them the row count below would fall short.
        for (size_t i = 0; i < row.ids.size(); ++i) window.rows.emplace_back("read", true);

        // Created after the reading and inside the loop, so it records only the refusals of this
        // row's draws.
        platform::ScopedMessageRecorder messages;
        window.fills = [](Function2DDialog& d) { return typeAndConfirm(d, "x"); };
        for (int i = 0; i < row.draws; ++i) app::drawFunction2D(dialogs::Function2DCaller::Cartesian, window);

        EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), static_cast<int32_t>(row.ids.size()) + row.added)
            << row.name;
        EXPECT_EQ(window.rows.size(), row.ids.size() + row.added) << row.name;
        const int refusals = row.draws - row.added;
        ASSERT_EQ(messages.messages().size(), static_cast<size_t>(refusals)) << row.name;
        for (const platform::Message& m : messages.messages()) {
            EXPECT_EQ(m.text, "图形数目已达上限。");
            EXPECT_EQ(m.title, "错误");
            EXPECT_EQ(m.icon, platform::MessageIcon::Error);
        }
        // A key must be the decimal text of its graph's ID, as lookups by ID rely on it. No ID may
        // exceed the counter, because new IDs are counted up from there and could otherwise repeat
        // one.
        for (const auto& [key, graph] : DocumentGraphs().FunSurfs) {
            EXPECT_EQ(key, std::to_string(graph->ID)) << row.name;
            EXPECT_LE(graph->ID, runtime().GraphIDCounter) << row.name;
        }
    }
}

class EditCommand : public GraphCommands {
protected:
    // Three graphs, shown in an order different from the document set.
    void SetUp() override {
        // The base must run first: it empties the sets that the loops below fill.
        GraphCommands::SetUp();
        for (int id = 1; id <= 3; ++id) {
            auto g = std::make_shared<Graph>();
            g->ID = id;
            g->GraphType = 0;
            g->FunForm = 2;
            g->CoordType = 1;
            g->ExpressZ = "x+" + std::to_string(id);
            g->LineWidth = 1;
            DocumentGraphs().FunSurfs.Add(g, std::to_string(id));
            window.rows.emplace_back("row", true);
        }
        // Rows follow the document set, so row 2 means graph 3, while the third shown graph is 2.
        // A command that used the row's position in the shown set would edit the wrong graph.
        for (int id : {3, 1, 2})
            ShownGraphs().FunSurfs.Add(DocumentGraphs().FunSurfs.Item(id), std::to_string(id));
        // These graphs bypass the usual numbering, so the counter is brought level with the
        // highest ID by hand.
        runtime().GraphIDCounter = 3;
    }
};

TEST_F(EditCommand, WarnsWithoutACheckedCurrentRowAndIsSilentOnAnEmptyList) {
    platform::ScopedMessageRecorder messages;
    // Two separate causes, one warning each: first no current row, then a current row whose check
    // is off.
    window.current = -1;
    app::editSelectedGraph(window);
    window.current = 1;
    window.rows[1].second = false;
    app::editSelectedGraph(window);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].text, "请先选择一个函数");
    EXPECT_EQ(messages.messages()[0].title, "警告");
    EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(window.dialogsShown, 0);

    messages.clear();
    // This host has no rows although the document still holds three graphs, so the silence depends
    // on the list and not on the document.
    Function2DHost empty;
    app::editSelectedGraph(empty);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(empty.dialogsShown, 0);
}

TEST_F(EditCommand, EditsTheRowsGraphFoundByIdAndRebuildsItsRow) {
    window.current = 2;  // the last row: graph 3, first in the shown set
    std::string shownExpression;
    // The old expression is read before it is overwritten, which shows that the dialog opened with
    // the graph's own values.
    window.fills = [&](Function2DDialog& d) {
        shownExpression = d.model.expression1;
        d.model.expression1 = "x^3";
        // Switches the coordinate kind, which is why the rebuilt row reads r= and not y=.
        d.model.chooseCoordKind(1);
        return true;
    };
    app::editSelectedGraph(window);
    EXPECT_TRUE(runtime().EditExistingGraph);
    EXPECT_EQ(shownExpression, "x+3");
    const auto& g = DocumentGraphs().FunSurfs.Item(3);
    EXPECT_EQ(g->ExpressZ, "x^3");
    EXPECT_EQ(g->ID, 3);
    // After the edit both sets still share one object, so the shown curve and the document cannot
    // differ.
    EXPECT_EQ(g, ShownGraphs().FunSurfs.Item("3"));
    EXPECT_EQ(runtime().GraphIDCounter, 3);
    EXPECT_EQ(window.samples, 1);
    EXPECT_EQ(window.compiles, 1);
    EXPECT_EQ(window.rows[2].first, "二维曲线  r=x^3");
    EXPECT_EQ(window.rows[0].first, "row");
}

TEST_F(EditCommand, CancelChangesNothingAndUnlistedCombinationsOpenNoDialog) {
    window.current = 0;
    window.fills = [](Function2DDialog& d) {
        d.model.expression1 = "changed";
        return false;
    };
    app::editSelectedGraph(window);
    EXPECT_EQ(window.dialogsShown, 1);
    EXPECT_EQ(DocumentGraphs().FunSurfs.Item(1)->ExpressZ, "x+1");
    EXPECT_EQ(window.samples, 0);
    EXPECT_EQ(window.compiles, 0);
    EXPECT_EQ(window.rows[0].first, "row");

    // A 2D curve in a 2.5D document, and a 2.5D strip with FunForm 1, have no dialog.
    runtime().DocumentKind = 2;
    // The row and its check are the same as before; only the document kind changed. The dialog
    // count therefore stays at the 1 left by the cancelled edit.
    app::editSelectedGraph(window);
    EXPECT_EQ(window.dialogsShown, 1);
    Graph strip;
    strip.GraphType = 3;
    strip.FunForm = 1;
    // A null name means that no dialog edits this combination. The other results are C strings,
    // compared by their text and not by address.
    EXPECT_EQ(app::editDialogFor(2, strip), nullptr);
    strip.FunForm = 3;
    EXPECT_STREQ(app::editDialogFor(2, strip), "Function25DDialog");
    Graph inequality;
    inequality.GraphType = 0;
    inequality.FunForm = 4;
    EXPECT_STREQ(app::editDialogFor(1, inequality), "Function2DDialog");
}

TEST_F(EditCommand, InequalityOpensOnItsFourthFormItem) {
    DocumentGraphs().FunSurfs.Item(2)->FunForm = 4;
    window.current = 1;
    // Starts at an index no item has, so the test cannot pass if the dialog never opens.
    int form = -1;
    window.fills = [&](Function2DDialog& d) {
        form = d.Combo3->currentIndex();
        return false;
    };
    app::editSelectedGraph(window);
    // Combo indexes start at 0 and FunForm at 1, so form 4 is item 3.
    EXPECT_EQ(form, 3);
}

}  // namespace

// One graph through the clipboard text: copy, the kind-fit rule, the fresh ID, the row's check
// state, the reading differences of a pasted record and the bounds on untrusted text.

#include "document/clipboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/document_fixture.h"
#include "document/graph_fixtures.h"
#include "document/records.h"
#include "platform/messages.h"

using document_test::DocumentWorld;
using document_test::makeFunctionGraph;

namespace {

class ListHost : public document::PasteHost {
public:
    void sampleGraph(Graph& graph) override { sampled.push_back(graph.ID); }
    void addGraphRow(const std::string& caption) override { rows.push_back(caption); }
    std::optional<bool> highlightedRowChecked() const override { return highlighted; }
    void checkLastRow() override { ++checks; }
    std::optional<bool> highlighted = true;
    std::vector<std::string> rows;
    std::vector<int32_t> sampled;
    int checks = 0;
};

std::string copyFirst(DocumentWorld& world) {
    const auto copied = document::copyGraphText(world.state, 0);
    EXPECT_TRUE(copied);
    return copied ? copied->text : "";
}

TEST(Clipboard, RoundTripIntoAFittingAndAnUnfittingDocument) {
    DocumentWorld world;
    world.settings.DocumentKind = 1;
    auto graph = makeFunctionGraph(0, 5);
    graph->PointSize = 2.5f;
    graph->Clip = true;
    graph->ClipMinX = -1.5f;
    graph->ClipMaxZ = 4.0f;
    graph->NameS = "plain";
    world.add(graph);
    const std::string text = copyFirst(world);
    EXPECT_EQ(text.rfind("1 0 5 ", 0), 0u) << text;

    world.settings.GraphIDCounter = 7;
    ListHost host;
    EXPECT_EQ(document::pasteGraphText(text, 1, world.state, host), 1);
    ASSERT_EQ(world.documentGraphs.FunSurfs.Count(), 2);
    const auto& pasted = world.documentGraphs.FunSurfs.Item(2);
    EXPECT_EQ(pasted->ID, 8);
    EXPECT_TRUE(world.documentGraphs.FunSurfs.Contains("8"));
    EXPECT_EQ(world.settings.GraphIDCounter, 8);
    EXPECT_EQ(pasted->ExpressZ, graph->ExpressZ);
    EXPECT_FLOAT_EQ(pasted->PointSize, 2.5f);
    EXPECT_TRUE(pasted->Clip);
    EXPECT_FLOAT_EQ(pasted->ClipMinX, -1.5f);
    EXPECT_FLOAT_EQ(pasted->ClipMaxZ, 4.0f);
    EXPECT_EQ(pasted->NameS, "plain");
    EXPECT_EQ(world.shownGraphs.FunSurfs.Count(), 2);
    EXPECT_EQ(host.rows.size(), 1u);
    EXPECT_EQ(host.checks, 1);
    EXPECT_EQ(host.sampled, std::vector<int32_t>{8});

    for (int32_t kind : {2, 3, 7}) {
        DocumentWorld other;
        other.settings.DocumentKind = kind;
        ListHost otherHost;
        EXPECT_EQ(document::pasteGraphText(text, 1, other.state, otherHost), 0) << kind;
        EXPECT_EQ(other.documentGraphs.FunSurfs.Count(), 0);
        EXPECT_TRUE(otherHost.rows.empty());
    }
}

TEST(Clipboard, CopyNeedsAShownGraphAndAHighlightedRow) {
    DocumentWorld world;
    EXPECT_FALSE(document::copyGraphText(world.state, 0));
    world.add(makeFunctionGraph(0, 1));
    EXPECT_FALSE(document::copyGraphText(world.state, -1));
    EXPECT_FALSE(document::copyGraphText(world.state, 1));
    world.shownGraphs.FunSurfs.Clear();  // every row unchecked
    EXPECT_FALSE(document::copyGraphText(world.state, 0));
}

TEST(Clipboard, PastedGraphAndRowAgree) {
    DocumentWorld world;
    world.settings.DocumentKind = 1;
    world.add(makeFunctionGraph(0, 1));
    const std::string text = copyFirst(world);

    ListHost unchecked;
    unchecked.highlighted = false;
    EXPECT_EQ(document::pasteGraphText(text, 1, world.state, unchecked), 1);
    EXPECT_EQ(world.documentGraphs.FunSurfs.Count(), 2);
    EXPECT_EQ(world.shownGraphs.FunSurfs.Count(), 1);  // not shown, row not checked
    EXPECT_EQ(unchecked.checks, 0);

    ListHost none;
    none.highlighted = std::nullopt;  // no highlighted row: the graph is shown and checked
    EXPECT_EQ(document::pasteGraphText(text, 1, world.state, none), 1);
    EXPECT_EQ(world.shownGraphs.FunSurfs.Count(), 2);
    EXPECT_EQ(none.checks, 1);
}

// Every paste that adds nothing says why in one message, and the document stays as it was.
TEST(Clipboard, TextsThatAddNothing) {
    DocumentWorld world;
    world.settings.DocumentKind = 1;
    world.add(makeFunctionGraph(0, 1));
    const std::string good = copyFirst(world);
    // A curve whose v range does not read as a finite number.
    Graph curve;
    curve.GraphType = 0;
    curve.CoordType = 1;
    curve.FunForm = 2;
    curve.ExpressZ = "x";
    auto tokens = document::splitTokens("1 " + document::saveGraphRecord(curve, 10, 10));
    ASSERT_EQ(tokens[12], "0");  // MinV
    tokens[12] = "1e39";
    std::string infinite;
    for (const auto& token : tokens) infinite += token + " ";

    const std::string nothing = "剪贴板中没有可以粘贴的图形。";
    const std::string damaged = "剪贴板中的图形已损坏，不能粘贴。";
    struct Row {
        const char* name;
        std::string text;
        int32_t copiedCount;
        std::string message;
    };
    const Row rows[] = {
        {"before any copy", good, 0, nothing},
        {"kind alone", "1 ", 1, nothing},
        {"empty", "", 1, nothing},
        {"type 01", "1 01 2 3", 1, nothing},
        {"another program's text", "hello world", 1, nothing},
        {"wrong kind", "3" + good.substr(1), 1, "剪贴板中的图形不能粘贴到当前文档。"},
        {"too long", good + std::string(document::kMaxClipboardTextBytes, 'x'), 1, nothing},
        {"table past the token array",
         [] {
             Graph table;  // a full 201 x 201 grid is far longer than the token array
             table.GraphType = 4;
             table.StepU = table.StepV = 200;
             return "1 " + document::saveTableRecord(table);
         }(),
         1, "剪贴板中的图形太大，不能粘贴。"},
        {"five bytes of a record", "1 0 1", 1, damaged},
        {"first 40 characters of a record", good.substr(0, 40), 1, damaged},
        {"range not a finite number", infinite, 1,
         damaged + "\n这些图形的范围不是有限的数，没有读入：\n二维曲线  y=x"},
    };
    for (const Row& row : rows) {
        platform::ScopedMessageRecorder messages;
        ListHost host;
        EXPECT_EQ(document::pasteGraphText(row.text, row.copiedCount, world.state, host), 0) << row.name;
        EXPECT_EQ(world.documentGraphs.FunSurfs.Count(), 1) << row.name;
        EXPECT_EQ(world.settings.GraphIDCounter, 1) << row.name;
        EXPECT_TRUE(host.rows.empty()) << row.name;
        ASSERT_EQ(messages.messages().size(), 1u) << row.name;
        EXPECT_EQ(messages.messages()[0].text, row.message) << row.name;
    }
}

// A text of several records, as the document file reads them: a record cut short or one of no
// type before the count is met is left out, and the graphs before it are pasted with one notice.
TEST(Clipboard, RecordLeftOutAfterPastedOnesIsDamage) {
    DocumentWorld world;
    world.settings.DocumentKind = 1;
    world.add(makeFunctionGraph(0, 1));
    const std::string record = copyFirst(world).substr(2);
    const std::string notice = "剪贴板中的图形已损坏，只粘贴了 1 个图形。";
    struct Row {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        {"second record of no type", "1 " + record + "x" + record.substr(1)},
        {"second record cut short", "1 " + record + record.substr(0, 40)},
        {"no second record", "1 " + record},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::ScopedMessageRecorder messages;
        DocumentWorld target;
        target.settings.DocumentKind = 1;
        ListHost host;
        EXPECT_EQ(document::pasteGraphText(row.text, 2, target.state, host), 1);
        EXPECT_EQ(target.documentGraphs.FunSurfs.Count(), 1);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, notice);
    }
}

TEST(Clipboard, PastedRecordReadingRules) {
    DocumentWorld world;
    world.settings.DocumentKind = 1;
    world.settings.AnimationFrameCount = 20;
    auto animated = makeFunctionGraph(9, 1);
    animated->Animation = true;
    animated->MinT = 0.25f;
    animated->MaxT = 3.0f;
    animated->CurvNum = 3;
    world.add(animated);
    std::string text = document::copyGraphText(world.state, 0)->text;
    ListHost host;
    world.settings.AnimationFrameCount = 33;
    EXPECT_EQ(document::pasteGraphText(text, 1, world.state, host), 1);
    const auto& pasted = world.documentGraphs.FunSurfs.Item(2);
    EXPECT_FLOAT_EQ(pasted->MinT, 0.25f);
    EXPECT_FLOAT_EQ(pasted->MaxT, 3.0f);
    EXPECT_EQ(world.settings.AnimationFrameCount, 33);  // frames passed over

    // An overlong curvature count: the points that fit are read, the rest of the record is not.
    Graph g;
    const std::string curv = "0 1 n 1 t t t 1 1 0 1 0 1 0 0 0 0 1 0 1 0 0 0.5 2 0 3";
    std::string record = curv;
    // FunForm and the analysis fields up to CurvNum (33 more tokens), then 60 points.
    for (int i = 0; i < 33; ++i) record += " 0";
    record += " 60";
    for (int i = 1; i <= 60; ++i) record += " " + std::to_string(i);
    document::readPastedGraphRecord(document::TokenList(record), 0, g);
    EXPECT_FLOAT_EQ(g.PointSize, 0.5f);
    EXPECT_TRUE(g.PointHollow);  // "2" is a non-zero number
    EXPECT_EQ(g.NameS, "n");
    EXPECT_EQ(g.CurvNum, document::kMaxAnalysisCount);
    EXPECT_FLOAT_EQ(g.CurvX.at(50), 50.0f);
    EXPECT_FLOAT_EQ(g.LenFrom, Graph().LenFrom);  // not read: the record ended at the fiftieth point
}

}  // namespace

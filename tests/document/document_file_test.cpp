/*
 * Checks document texts from saving to loading: the tag, the graph count, the graph records, the
 * axes record and, in version 9, the aspect tail. Most tests save or assemble a text, load it into
 * another DocumentWorld and compare its graphs, axes and settings, along with the calls its host
 * recorded and the messages shown. The damage tests cut or alter such texts and state separately
 * what becomes of the graphs, the axes and the aspect settings. The file tests repeat this through
 * containers on disk, and the last test loads graphs while the shared point budget is nearly used
 * up.
 */
#include "document/document_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/axes_record.h"
#include "document/captions.h"
#include "document/container.h"
#include "document/document_fixture.h"
#include "document/graph_fixtures.h"
#include "document/records.h"
#include "model/sample_tally.h"
#include "platform/messages.h"
#include "sampling/count_limits.h"

namespace document {
namespace {

using document_test::DocumentWorld;
using document_test::makeFunctionGraph;
using document_test::makeTableGraph;
namespace fs = std::filesystem;
using document_test::kFunctionTypes;

// A document of every family: one graph of each function type (some animated) and three tables.
void fillWithEveryFamily(DocumentWorld& world) {
    // IDs run on in list order: the 25 function graphs take 1 to 25 and the tables 26 to 28, which
    // the round-trip test relies on when it looks for the row of graph 26.
    int32_t id = 1;
    for (int32_t type : kFunctionTypes) world.add(makeFunctionGraph(type, id++, type == 8 || type == 12));
    for (int32_t type : {4, 5, 6}) world.add(makeTableGraph(type, id++, 3, 2));
    // One title holds spaces and the other is empty, two cases that splitting the text at spaces
    // alone would lose.
    world.axes.TitleX = "time in s";
    world.axes.TitleZ = "";
    world.axes.ShowBackground = true;
    world.axes.BackStyle = 7;
    // The aspect and frame values differ from those of a new world, so a loaded world shows them
    // only if they came through the text.
    world.settings.AspectMode = 3;
    world.settings.AspectRatios = {1, 2, 0.5f};
    world.settings.AnimationFrameCount = 20;
    world.settings.AnimationFrameRate = 5;
}

TEST(DocumentText, EmptyDocumentWithHiddenAxes) {
    DocumentWorld world;
    world.axes.Show = false;
    // S91 is version 9, kind 2D; then come no graphs, one 0 for the hidden axes, the aspect mode 1
    // and three ratios of 1.
    EXPECT_EQ(world.save(), "S91 0 0 1 1 1 1");
}

TEST(DocumentText, TagFollowsTheDocumentKind) {
    struct Row {
        int32_t kind;
        const char* tag;
    };
    // The digit is not the kind itself: 2 is written as 3 and 3 as 2. Kinds 0, 99 and -1 fall back
    // to S91.
    for (const Row& row : {Row{1, "S91"}, Row{2, "S93"}, Row{3, "S92"}, Row{7, "S97"}, Row{5, "S95"},
                           Row{0, "S91"}, Row{99, "S91"}, Row{-1, "S91"}})
        EXPECT_EQ(formatTag(row.kind), row.tag) << row.kind;
}

TEST(DocumentText, HoldsEveryGraphOfTheListShownOrNotInListOrder) {
    DocumentWorld world;
    for (int32_t id : {1, 2, 3}) world.add(makeFunctionGraph(0, id));
    // Hidden, and shown again after graph 3: the list's order counts, not the order of showing.
    world.shownGraphs.FunSurfs.Remove("2");
    world.shownGraphs.FunSurfs.Remove("1");
    world.shownGraphs.FunSurfs.Add(world.documentGraphs.FunSurfs.Item("1"), "1");
    const std::string text = world.save();
    // Graph 2 is still hidden here, yet the count is 3: the text is made from the document's list,
    // not from the shown graphs.
    EXPECT_EQ(text.substr(0, 6), "S91 3 ");
    DocumentWorld back;
    back.load(text);
    ASSERT_EQ(back.documentGraphs.FunSurfs.Count(), 3);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(back.documentGraphs.FunSurfs.Item(i)->ID, i);
}

TEST(DocumentText, EveryFamilyRoundTripsByteForByte) {
    DocumentWorld world;
    world.settings.DocumentKind = 3;
    fillWithEveryFamily(world);
    const std::string text = world.save();
    ASSERT_EQ(text.substr(0, 7), "S92 28 ");
    EXPECT_NE(text.back(), ' ');

    DocumentWorld back;
    back.load(text);
    back.expectConsistent();
    EXPECT_EQ(back.documentGraphs.FunSurfs.Count(), 28);
    EXPECT_EQ(back.save(), text);
    EXPECT_EQ(back.axes.TitleX, "time in s");
    EXPECT_EQ(back.settings.AspectMode, 3);
    EXPECT_EQ(back.settings.AspectRatios.y, 2.0f);
    EXPECT_EQ(back.settings.AnimationFrameCount, 20);
    // An ID above the counter sets it to that ID plus one, and an ID equal to it leaves it. So 1
    // gives 2, 2 leaves it, 3 gives 4, and so on to 27, which gives 28, and 28 leaves it.
    EXPECT_EQ(back.settings.GraphIDCounter, 28);
    EXPECT_EQ(back.host.commandSets, std::vector<int32_t>{3});
    EXPECT_EQ(back.host.rowChecks, 1);
    EXPECT_EQ(back.host.animationStarts, 1);
    EXPECT_EQ(back.settings.CurrentFrame, 1);
    EXPECT_EQ(back.shownGraphs.RotPitch, -30.0f);
    EXPECT_EQ(back.shownGraphs.RotYaw, 45.0f);
    // Every function graph but vectors and vector operations is sampled; tables never.
    EXPECT_EQ(back.host.sampledIDs.size(), 23u);
    // One dialog update per graph record.
    EXPECT_EQ(back.host.dialogShows.size(), 25u);
    // rows counts from 0, so index 25 is the first table, whose ID is 26.
    EXPECT_EQ(back.host.rows[25], "二维表数据图形: 数据 26");
}

TEST(DocumentText, AnOddPointSizeReadsBackAsOne) {
    DocumentWorld world;
    auto graph = makeFunctionGraph(7, 1);
    graph->PointSize = 12;
    world.add(graph);
    DocumentWorld back;
    back.load(world.save());
    EXPECT_EQ(back.documentGraphs.FunSurfs.Item(1)->PointSize, 1.0f);
}

TEST(DocumentText, HiddenAxesKeepTheirOtherSettingsAndTheAspectTail) {
    DocumentWorld world;
    world.axes.Show = false;
    world.settings.AspectMode = 3;
    world.settings.AspectRatios = {1, 2, 1};
    DocumentWorld back;
    // Hidden axes are saved as a single 0, so the text has no title for the reader to set, and the
    // aspect tail follows right after that token.
    back.axes.TitleX = "kept";
    back.load(world.save());
    EXPECT_FALSE(back.axes.Show);
    EXPECT_EQ(back.axes.TitleX, "kept");
    EXPECT_EQ(back.settings.AspectMode, 3);
    EXPECT_EQ(back.settings.AspectRatios.x, 1.0f);
    EXPECT_EQ(back.settings.AspectRatios.y, 2.0f);
}

TEST(DocumentText, OldAxesRecordLeavesThe2DSettings) {
    DocumentWorld back;
    // A version-6 axes record has no place for these, so they have to hold their earlier values
    // after the load. The text ends in 3 1 1 1, which would pass for an aspect tail; AspectMode
    // still being 2 shows that it was not read.
    back.axes.ShowBackground = true;
    back.axes.BackStyle = 11;
    back.axes.AxisStyle = 2;
    back.settings.AspectMode = 2;
    // Version 6: 28 tokens of axes, titles as plain tokens; no aspect tail is read.
    back.load("S62 0 1 1 0 0 1 1 1 1 1 1 3 4 5 TX TY TZ 1 2 3 4 5 6 7 8 9 10 2 1 3 1 1 1");
    EXPECT_EQ(back.settings.DocumentKind, 3);
    EXPECT_TRUE(back.axes.ShowXYPanel);
    EXPECT_EQ(back.axes.LabelNumZ, 5);
    EXPECT_EQ(back.axes.TitleY, "TY");
    EXPECT_EQ(back.axes.YZGridColor, 6);
    EXPECT_EQ(back.axes.AxisColor, 10);
    EXPECT_EQ(back.axes.AxisWidth, 2);
    EXPECT_TRUE(back.axes.BetterFonts);
    EXPECT_TRUE(back.axes.ShowBackground);
    EXPECT_EQ(back.axes.BackStyle, 11);
    EXPECT_EQ(back.axes.AxisStyle, 2);
    EXPECT_EQ(back.settings.AspectMode, 2);
}

// The open document a damaged one meets: one 2.5D graph of ID 77 with its row, the axes hidden and
// titled "kept", the aspect mode 2 with ratios 2.
void openTheDocumentBefore(DocumentWorld& world) {
    world.settings.DocumentKind = 2;
    // The texts loaded over this document hold no graph with ID 77, so finding it tells whether
    // the old document is still open.
    world.add(makeFunctionGraph(3, 77));
    world.host.rows.push_back("row");
    // The file's axes and the start-up axes are both shown, so hidden axes can only mean that
    // these were kept.
    world.axes.Show = false;
    world.axes.TitleX = "kept";
    world.settings.AspectMode = 2;
    world.settings.AspectRatios = {2, 2, 2};
}

// What reading a damaged document leaves. The file's axes are titled "file axes", its aspect
// tail has the mode 3 and the ratios 1, 2, 1 (or 1, 2, 0.5).
enum class AxesAfter { Kept, File, StartUp };
// Graphs, axes and aspect settings are stated apart because they stand one after another in the
// text and damage to one need not cost the others: a cut aspect tail still leaves the file's axes.
struct DamagedOutcome {
    int32_t graphs;  // -1: refused, the open document stays
    AxesAfter axes;
    int32_t aspectMode;  // 2 kept, 3 the file's, 1 the default
    std::string message;
};

void expectOutcome(const DocumentWorld& world, const platform::ScopedMessageRecorder& messages,
                   const DamagedOutcome& want) {
    world.expectConsistent();
    if (want.graphs < 0) {
        // A refused text has to be turned down before the open graphs are deleted, hence no
        // deletion and the old kind.
        EXPECT_EQ(world.host.deletions, 0);
        EXPECT_EQ(world.settings.DocumentKind, 2);
        ASSERT_EQ(world.documentGraphs.FunSurfs.Count(), 1);
        EXPECT_EQ(world.documentGraphs.FunSurfs.Item(1)->ID, 77);
    } else {
        EXPECT_NE(world.settings.DocumentKind, 2);
        ASSERT_EQ(world.documentGraphs.FunSurfs.Count(), want.graphs);
        EXPECT_NE(world.documentGraphs.FunSurfs.Item(1)->ID, 77);
    }
    const char* title = want.axes == AxesAfter::Kept ? "kept" : want.axes == AxesAfter::File ? "file axes" : "X";
    EXPECT_EQ(world.axes.TitleX, title);
    EXPECT_EQ(world.axes.Show, want.axes != AxesAfter::Kept);
    EXPECT_EQ(world.settings.AspectMode, want.aspectMode);
    // y is 2 in the kept ratios and in the file's, so it only singles out the default; the mode
    // above separates kept from loaded.
    EXPECT_EQ(world.settings.AspectRatios.y, want.aspectMode == 1 ? 1.0f : 2.0f);
    EXPECT_EQ(world.host.fits, 1);
    if (want.message.empty()) {
        EXPECT_TRUE(messages.messages().empty());
    } else {
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, want.message);
        EXPECT_EQ(messages.messages()[0].title, want.graphs < 0 ? "错误" : "警告");
    }
}

// Documents of every version 3 to 9 with a graph of every family: each opens with all its graphs,
// and saving it gives a version-9 document that reads back to the same text.
TEST(DocumentReader, EveryVersionOpensAndSavesInTheCurrentLayout) {
    for (int version = 3; version <= 9; ++version) {
        std::string records;
        int32_t id = 1;
        for (int32_t type : kFunctionTypes) {
            auto graph = makeFunctionGraph(type, id++);
            // Names without spaces, because before version 7 a name is a single token with no @
            // around it.
            graph->NameS = "g" + std::to_string(type);
            graph->CurvNum = graph->QieNum = graph->NmlNum = graph->TangentNum = graph->NormalNum = 0;
            graph->ColorNum = graph->ODEInitNum = 0;
            graph->TexName = "t.bmp";
            records += document_test::downgradeRecord(saveGraphRecord(*graph, 10, 10), version);
        }
        // The table record is written out by hand and grows with the version: 4 adds eight display
        // values, 7 puts the name between @ signs, and 8 adds a quoted text and colour stops. The
        // steps 0 and 1 make 1 by 2 points, hence the six coordinates 1 to 6.
        const std::string tableName = version >= 7 ? "@table@" : "table";
        records += "5 " + std::to_string(id) + " " + tableName + " 1 2 4 0 0 1 3 3 0 1 1 2 3 4 5 6 ";
        if (version >= 4) records += "0 1 0 3 4 5 6 2 ";
        if (version >= 8) records += "@@ 1 50 1 2 3 ";
        // From version 7 the titles stand after the colours and between @ signs, so one may hold a
        // space; before that they are single tokens ahead of the colours.
        const std::string axes =
            version >= 7
                ? "1 1 0 0 1 1 1 1 1 1 1 2 2 2 1 2 3 4 5 6 4 4 4 0 1 @x axis@ @Y@ @Z@ 1 1 1 2 3 4 5 6 1 0 1 "
                : "1 1 0 0 1 1 1 1 1 1 2 2 2 X Y Z 1 2 3 4 5 6 4 4 4 0 1 1 ";
        // Kind digit 6 opens as 3D, like 2. The count is 25 function graphs and one table, and
        // only version 9 gets an aspect tail.
        const std::string text =
            "S" + std::to_string(version) + "6 26 " + records + axes + (version == 9 ? "3 1 2 3" : "");
        DocumentWorld world;
        world.settings.AspectMode = 2;
        world.load(text);
        world.expectConsistent();
        ASSERT_EQ(world.documentGraphs.FunSurfs.Count(), 26) << version;
        EXPECT_EQ(world.settings.DocumentKind, 3);
        EXPECT_EQ(world.documentGraphs.FunSurfs.Item(26)->VertTab3D.get(0, 1)->z, 6.0f) << version;
        EXPECT_EQ(world.documentGraphs.FunSurfs.Item(26)->ScatterSize, version >= 4 ? 3 : 2) << version;
        EXPECT_EQ(world.documentGraphs.FunSurfs.Item(3)->NameS, "g2") << version;
        EXPECT_EQ(world.axes.TitleX, version >= 7 ? "x axis" : "X") << version;
        EXPECT_EQ(world.settings.AspectMode, version == 9 ? 3 : 2) << version;
        const std::string saved = world.save();
        // The old tag is not kept: digit 6 becomes 2 and the version becomes 9, so the check below
        // compares two saves rather than a save with the old text.
        EXPECT_EQ(saved.substr(0, 7), "S92 26 ");
        DocumentWorld again;
        again.load(saved);
        EXPECT_EQ(again.save(), saved) << version;
    }
}

TEST(DocumentReader, TagsAndKinds) {
    struct Row {
        const char* name;
        const char* text;
        int32_t kind;    // DocumentKind afterwards (the world starts at 2)
        // True also for tags that give no kind: load deletes the graphs and leaves DocumentKind
        // alone. OpenDocument, tested further down, refuses such a file and deletes nothing.
        bool deleted;    // the graphs were deleted
        int32_t graphs;  // graphs afterwards
    };
    // The digit after the version picks the kind, and several digits share one: 1 and 4 are both
    // 2D, while 5 is 2.5D and 6 is 3D.
    const Row rows[] = {
        {"S94 opens as 2D", "S94 0 0", 1, true, 0},
        {"S96 opens as 3D", "S96 0 0", 3, true, 0},
        {"S35 opens as 2.5D", "S35 0 0", 2, true, 0},
        {"S97 special", "S97 0 0", 7, true, 0},
        {"S7 loads nothing", "S7 0 0", 2, true, 0},
        {"lower-case tag", "s91 0 0", 2, true, 0},
        {"S38 unknown kind digit", "S38 0 0", 2, true, 0},
        {"old layout S21 opens as 2D", "S21 0 0", 1, true, 0},
        {"empty text", "", 2, false, 1},
    };
    for (const Row& row : rows) {
        DocumentWorld world;
        world.settings.DocumentKind = 2;
        world.add(makeFunctionGraph(3, 1));
        world.host.rows.push_back("row");
        world.load(row.text);
        EXPECT_EQ(world.settings.DocumentKind, row.kind) << row.name;
        EXPECT_EQ(world.host.deletions, row.deleted ? 1 : 0) << row.name;
        EXPECT_EQ(world.documentGraphs.FunSurfs.Count(), row.graphs) << row.name;
        EXPECT_EQ(world.host.fits, 1) << row.name;
    }
}

TEST(DocumentReader, UnknownRecordTypeIsDamage) {
    DocumentWorld world;
    world.add(makeFunctionGraph(0, 1));
    world.add(makeFunctionGraph(0, 2));
    std::string text = world.save();
    const std::string second = saveGraphRecord(*world.documentGraphs.FunSurfs.Item(2), 10, 10);
    const auto at = text.find(second);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 1, "99");  // the second record's type token
    platform::ScopedMessageRecorder messages;
    DocumentWorld back;
    back.axes.Show = false;
    back.load(text);
    back.expectConsistent();
    EXPECT_EQ(back.documentGraphs.FunSurfs.Count(), 1);
    EXPECT_TRUE(back.axes.Show);  // the start-up axes, not a record read from "99" on
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "文档已损坏，只读入了 1 个图形。");
}

TEST(DocumentReader, IdentifiersAndTheCounter) {
    struct Row {
        const char* name;
        std::vector<int32_t> ids;
        std::vector<int32_t> keptIDs;
        int32_t counter;
    };
    // The counter starts at 0. For 3, 3 the first ID raises it to 4, and the duplicate takes the
    // next number, 5, which the counter then holds. For 5, 1, 5, 6 it goes to 6, stays for 1,
    // gives 7 to the duplicate and stays for 6.
    const Row rows[] = {
        {"raised past an ID", {7}, {7}, 8},
        {"a smaller ID leaves it", {7, 2}, {7, 2}, 8},
        {"an ID equal to the counter leaves it", {7, 8}, {7, 8}, 8},
        {"a duplicate takes a fresh ID", {3, 3}, {3, 5}, 5},
        {"a duplicate after others", {5, 1, 5, 6}, {5, 1, 7, 6}, 7},
        {"negative IDs", {-4, -4}, {-4, 1}, 1},
        // The counter is kept one past the highest ID: an ID that leaves no room for that and for
        // one more graph is replaced like a duplicate.
        {"the largest ID takes a fresh one", {4, 2147483647, 2}, {4, 6, 2}, 6},
        {"one below the largest takes a fresh one", {2147483646, -2147483648}, {1, -2147483648}, 1},
        {"two below the largest is kept", {2147483645}, {2147483645}, 2147483646},
        {"the smallest ID is kept", {-2147483648, 3}, {-2147483648, 3}, 4},
    };
    for (const Row& row : rows) {
        std::string records;
        for (int32_t id : row.ids) {
            Graph graph;
            graph.ID = id;
            graph.GraphType = 31;
            records += saveGraphRecord(graph, 10, 10);
        }
        DocumentWorld world;
        world.load("S92 " + std::to_string(row.ids.size()) + " " + records + "0 1 1 1 1");
        world.expectConsistent();
        std::vector<int32_t> ids;
        for (const auto& entry : world.documentGraphs.FunSurfs) ids.push_back(entry.second->ID);
        EXPECT_EQ(ids, row.keptIDs) << row.name;
        EXPECT_EQ(world.settings.GraphIDCounter, row.counter) << row.name;
    }
}

TEST(DocumentReader, LaterAnimatedRecordSetsTheFrameSettings) {
    DocumentWorld world;
    world.settings.DocumentKind = 1;
    world.add(makeFunctionGraph(9, 1, true));
    world.add(makeFunctionGraph(0, 2));
    std::string first = world.save();
    DocumentWorld other;
    other.add(makeFunctionGraph(9, 3, true));
    other.settings.AnimationFrameCount = 30;
    // saveGraphRecord takes the frame count and rate as arguments, so 30 and 7 go into this
    // record, while 10 and 10 stand in the first document's.
    const std::string second = saveGraphRecord(*other.documentGraphs.FunSurfs.Item(1), 30, 7);
    // Put the second animated record after the two of the first document.
    first.replace(0, 6, "S91 3 ");
    // The count was raised to 3 above, so the new record has to go in just before the axes, where
    // the reader looks for the third one.
    const auto axes = first.rfind(saveAxesRecord(world.axes));
    first.insert(axes, second);
    DocumentWorld back;
    back.load(first);
    EXPECT_EQ(back.documentGraphs.FunSurfs.Count(), 3);
    EXPECT_EQ(back.settings.AnimationFrameCount, 30);
    EXPECT_EQ(back.settings.AnimationFrameRate, 7);
    ASSERT_EQ(back.host.dialogShows.size(), 3u);
    EXPECT_EQ(back.host.dialogShows[1], std::make_pair(10, 10));  // the still graph shows the values too
    EXPECT_EQ(back.host.dialogShows[2], std::make_pair(30, 7));
}

TEST(DocumentReader, DocumentWithoutAnimationKeepsTheFrameSettings) {
    DocumentWorld back;
    back.settings.AnimationFrameCount = 42;
    back.load("S91 1 " + saveGraphRecord(*makeFunctionGraph(0, 1), 10, 10) + "0 1 1 1 1");
    // The graph is not animated, so the 10 and 10 passed on saving must not replace the settings
    // in use.
    EXPECT_EQ(back.settings.AnimationFrameCount, 42);
    EXPECT_EQ(back.host.animationStarts, 0);
}

TEST(DocumentReader, VersionEightKeepsTheAspectSettings) {
    DocumentWorld back;
    back.settings.AspectMode = 2;
    back.settings.AspectRatios = {3, 3, 3};
    // 3 1 2 1 would be a valid aspect tail in version 9, but version 8 has none, so it is not
    // applied.
    back.load("S81 0 0 3 1 2 1");
    EXPECT_EQ(back.settings.AspectMode, 2);
    EXPECT_EQ(back.settings.AspectRatios.z, 3.0f);
}

TEST(DocumentReader, EmptyCountAndHiddenAxesGiveAnEmptyDocument) {
    DocumentWorld back;
    back.load("S92 0 0 1 1 1 1");
    EXPECT_EQ(back.documentGraphs.FunSurfs.Count(), 0);
    EXPECT_EQ(back.settings.DocumentKind, 3);
    EXPECT_TRUE(back.host.rows.empty());
}

// Malformed records: every document loads what comes before the fault, nothing after it, and says so.
TEST(DocumentReader, MalformedRecordsEndTheReading) {
    const std::string good = saveGraphRecord(*makeFunctionGraph(0, 1), 10, 10);
    // A table record up to its two step numbers; each table row below adds the steps and what
    // follows them.
    const std::string table = "4 2 @t@ 0 1 4 0 0 1 3 3 ";
    const std::string display = "1 1 1 2 0 65280 1 1 ";
    struct Row {
        const char* name;
        std::string text;
        int32_t graphs;
    };
    // A table grid has at most 200 steps each way, so 201 is out of range. The third row has a
    // whole single point and display values and goes wrong only at the count of 32 colour stops.
    // The last shows that the stated graph count does not drive the reading: it ends at the first
    // unknown type.
    const Row rows[] = {
        {"table steps beyond the grid", "S91 2 " + good + table + "201 0 0 1 1 1 1", 1},
        {"negative table step", "S91 2 " + good + table + "0 -3 0 1 1 1 1", 1},
        {"too many colour stops", "S91 2 " + good + table + "0 0 1 2 3 " + display + "@@ 32 0 1 1 1 1", 1},
        {"huge graph count, unknown type", "S91 2000000000 " + good + "x", 1},
    };
    for (const Row& row : rows) {
        platform::ScopedMessageRecorder messages;
        DocumentWorld world;
        world.load(row.text);
        world.expectConsistent();
        EXPECT_EQ(world.documentGraphs.FunSurfs.Count(), row.graphs) << row.name;
        ASSERT_EQ(messages.messages().size(), 1u) << row.name;
        EXPECT_EQ(messages.messages()[0].text, "文档已损坏，只读入了 1 个图形。") << row.name;
    }
}

// A text that ends inside a record, before its count of records is met, or with a record left out
// keeps the whole records before the fault, and its axes record only when that stands where the
// count puts it; it says so once with the count read. With nothing whole, or a negative count, it
// is refused and the open document stays. A graph whose range is not a finite number is left out
// and named.
TEST(DocumentReader, DamagedDocumentsKeepWhatIsWholeAndSaySo) {
    const std::string good = saveGraphRecord(*makeFunctionGraph(0, 1), 10, 10);
    Axes fileAxes;
    fileAxes.Show = true;
    fileAxes.TitleX = "file axes";
    const std::string axes = saveAxesRecord(fileAxes);
    const std::string tail = "3 1 2 1";
    // A curve whose v range is read from `value`; its caption is what the message names.
    auto withRange = [](const std::string& value, std::string* caption) {
        Graph curve;
        curve.GraphType = 0;
        curve.ID = 2;
        // Together with type 0 these make an explicit Cartesian curve, whose caption is "二维曲线
        // y=x"; the message names a left-out graph by its caption.
        curve.CoordType = 1;
        curve.FunForm = 2;
        curve.ExpressZ = "x";
        auto tokens = splitTokens(saveGraphRecord(curve, 10, 10));
        // Checked before it is overwritten: the record must still have MinV at index 11. With the
        // kind in front, as in clipboard text, it is at 12.
        EXPECT_EQ(tokens[11], "0");  // MinV
        tokens[11] = value;
        std::string text;
        for (const auto& token : tokens) text += token + " ";
        Graph read;
        readGraphRecord(TokenList(text), 0, 9, read);
        *caption = graphCaption(read, 1, CaptionSource::DocumentFile);
        return text;
    };
    std::string hugeCaption;
    // Larger than a float can hold, about 3.4e38, so the range is not finite once read.
    const std::string huge = withRange("1e39", &hugeCaption);
    std::string negativeCaption;
    const std::string negative = withRange("-1E40", &negativeCaption);
    auto withID = [](int32_t id) {
        Graph vector;
        vector.GraphType = 31;
        vector.ID = id;
        return saveGraphRecord(vector, 10, 10);
    };
    // Only the type token changes; the rest of the record is whole, so what ends the reading is
    // the type.
    const std::string unknownType = "x" + good.substr(1);
    const std::string goodVersion8 = document_test::downgradeRecord(good, 8);

    const std::string refused = "不是有效的文档文件：damaged.orv";
    auto damaged = [](int n) { return "文档已损坏，只读入了 " + std::to_string(n) + " 个图形。"; };
    const std::string leftOut = "\n这些图形的范围不是有限的数，没有读入：\n";
    struct Row {
        const char* name;
        std::string text;
        DamagedOutcome outcome;
    };
    // Whether the file's axes survive depends on whether the reader still knows where they start.
    // After an unknown type or a cut record it does not, and the start-up axes are used. A record
    // that is whole but unusable, with a range that is not finite or no ID left, is passed over
    // and the file's axes follow. In the ID row, 2147483645 raises the counter to 2147483646, and
    // of the two records after it only one still gets a number.
    const Row rows[] = {
        // Fewer records than the count: the tokens left are never the axes record.
        {"huge graph count", "S91 99999 " + good + axes + tail, 1, AxesAfter::StartUp, 1, damaged(1)},
        {"count larger than the records", "S91 3 " + good, 1, AxesAfter::StartUp, 1, damaged(1)},
        {"record cut short after a whole one", "S91 2 " + good + good.substr(0, 40), 1, AxesAfter::StartUp, 1,
         damaged(1)},
        {"record cut one token in", "S91 2 " + good + "0 ", 1, AxesAfter::StartUp, 1, damaged(1)},
        {"count lower than the records", "S91 1 " + good + good + axes + tail, 1, AxesAfter::StartUp, 1,
         damaged(1)},
        {"axes record cut short", "S91 1 " + good + axes.substr(0, 20), 1, AxesAfter::StartUp, 1, damaged(1)},
        {"aspect tail cut short", "S91 1 " + good + axes + "3 1", 1, AxesAfter::File, 1, damaged(1)},
        {"version 8 cut short keeps the aspect", "S81 2 " + goodVersion8, 1, AxesAfter::StartUp, 2, damaged(1)},
        // Records left out before the count is met.
        {"record of no type", "S91 3 " + good + unknownType + good + axes + tail, 1, AxesAfter::StartUp, 1,
         damaged(1)},
        {"no ID left", "S92 3 " + withID(2147483645) + withID(2147483646) + withID(2147483645) + axes + tail, 2,
         AxesAfter::File, 3, damaged(2)},
        {"range not a finite number", "S91 3 " + good + huge + negative + axes + tail, 1, AxesAfter::File, 3,
         damaged(1) + leftOut + "第 2 个图形：" + hugeCaption + "\n第 3 个图形：" + negativeCaption},
        // Nothing whole.
        {"negative graph count", "S91 -1 " + good + axes + tail, -1, AxesAfter::Kept, 2, refused},
        {"only graph not finite", "S91 1 " + huge + axes + tail, -1, AxesAfter::Kept, 2, refused},
        {"only a cut record", "S91 1 0 1 @@ 1", -1, AxesAfter::Kept, 2, refused},
        {"record cut short", "S91 1 " + good.substr(0, 40), -1, AxesAfter::Kept, 2, refused},
        {"first record of no type", "S91 1 " + unknownType + axes + tail, -1, AxesAfter::Kept, 2, refused},
        {"no axes record after no graph", "S91 0", -1, AxesAfter::Kept, 2, refused},
        {"only a tag", "S91", -1, AxesAfter::Kept, 2, refused},
        // Not damaged: a version-9 document without its aspect tail.
        {"aspect tail missing", "S91 1 " + good + axes, 1, AxesAfter::File, 2, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::ScopedMessageRecorder messages;
        DocumentWorld world;
        openTheDocumentBefore(world);
        EXPECT_EQ(loadDocumentText(row.text, world.state, world.host, "damaged.orv"), row.outcome.graphs >= 0);
        expectOutcome(world, messages, row.outcome);
    }
}

// The two-curve comparison sample cut inside its second record, or with a count one lower than
// its records: the cut record's tokens are never read as the axes record or the aspect tail.
TEST(DocumentReader, SampleCutInsideItsSecondRecord) {
    const DocumentFileText file = readDocumentFile(std::string(ORVANTA_SAMPLES_DIR) + "/2D/compare.orv");
    ASSERT_TRUE(file.text);
    const TokenList tokens(*file.text);
    // Three records are counted, so lowering the count to 2 further down leaves one record where
    // the axes are expected.
    ASSERT_EQ(tokens.at(1), "3");
    Graph first;
    // Tokens 0 and 1 are the tag and the count, so the first record starts at 2; next is the index
    // of the second record's first token.
    const std::size_t second = readGraphRecord(tokens, 2, 9, first)->next;
    auto firstTokens = [&](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += tokens.at(i) + " ";
        return text;
    };
    std::vector<std::pair<std::string, int32_t>> cases;  // text, graphs read
    // Hidden axes and an aspect tail take only five tokens, so a few tokens left from a record
    // could be mistaken for them; in each of these cuts only the first graph is whole.
    for (std::size_t cut = 1; cut <= 6; ++cut) cases.emplace_back(firstTokens(second + cut), 1);
    cases.emplace_back("S91 2" + file.text->substr(5), 2);
    for (const auto& [text, graphs] : cases) {
        SCOPED_TRACE(text.substr(text.size() - std::min<std::size_t>(text.size(), 40)));
        platform::ScopedMessageRecorder messages;
        DocumentWorld world;
        // These settings differ from the start-up ones, so the values found afterwards show that
        // axes and aspect were reset, not left alone.
        world.axes.Show = false;
        world.settings.AspectMode = 3;
        world.settings.AspectRatios = {2, 2, 2};
        world.load(text);
        EXPECT_EQ(world.documentGraphs.FunSurfs.Count(), graphs);
        EXPECT_TRUE(world.axes.Show);
        EXPECT_EQ(world.settings.AspectMode, 1);
        EXPECT_EQ(world.settings.AspectRatios.x, 1.0f);
        EXPECT_EQ(world.settings.AspectRatios.y, 1.0f);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, "文档已损坏，只读入了 " + std::to_string(graphs) + " 个图形。");
    }
}

class DocumentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("orvanta-docfile-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    static std::string slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path folder_;
};

TEST_F(DocumentFiles, SavedDocumentOpensAgain) {
    DocumentWorld world;
    world.settings.DocumentKind = 3;
    fillWithEveryFamily(world);
    const fs::path path = folder_ / "every family.orv";
    ASSERT_TRUE(writeDocumentFile(path.string(), world.save()));
    const std::string bytes = slurp(path);
    // The container type 8, low byte first. The length is given because the string contains a zero
    // byte, which would otherwise end it.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x08\x00", 2));

    DocumentWorld back;
    OpenDocument(path.string(), back.state, back.host);
    EXPECT_EQ(back.documentGraphs.FunSurfs.Count(), 28);
    const fs::path again = folder_ / "again.orv";
    ASSERT_TRUE(writeDocumentFile(again.string(), back.save()));
    EXPECT_EQ(slurp(again), bytes);
}

TEST_F(DocumentFiles, SavingOverALongerFileLeavesExactlyTheNewDocument) {
    const fs::path path = folder_ / "doc.orv";
    std::ofstream(path, std::ios::binary) << std::string(5000, 'x');
    ASSERT_TRUE(writeDocumentFile(path.string(), "S91 0 0 1 1 1 1"));
    // Four header bytes and the 15 characters of the text; anything left of the 5000 old bytes
    // would make it longer.
    EXPECT_EQ(fs::file_size(path), 4u + 15u);
}

TEST_F(DocumentFiles, UnreadableOrForeignFilesLoadNothingAndDeleteNothing) {
    const fs::path foreign = folder_ / "foreign.orv";
    std::ofstream(foreign, std::ios::binary) << std::string("\x03\x00\x05\x00S91 0", 9);
    const fs::path truncated = folder_ / "truncated.orv";
    // The header counts 255 bytes and five follow. That much text has no whole graph and no axes,
    // so it is refused rather than opened in part.
    std::ofstream(truncated, std::ios::binary) << std::string("\x08\x00\xff\x00S91 0", 9);
    const fs::path empty = folder_ / "empty.orv";
    std::ofstream(empty, std::ios::binary);
    // A whole stored text, but not one of our documents.
    const fs::path unknownTag = folder_ / "unknown tag.orv";
    std::ofstream(unknownTag, std::ios::binary) << std::string("\x08\x00\x07\x00S38 0 0", 11);
    for (const fs::path& path : {foreign, truncated, empty, unknownTag, folder_ / "missing.orv"}) {
        platform::ScopedMessageRecorder recorder;
        DocumentWorld world;
        world.add(makeFunctionGraph(0, 1));
        OpenDocument(path.string(), world.state, world.host);
        EXPECT_EQ(world.documentGraphs.FunSurfs.Count(), 1) << path;
        EXPECT_EQ(world.host.deletions, 0) << path;
        EXPECT_EQ(world.host.fits, 1) << path;
        ASSERT_EQ(recorder.messages().size(), 1u) << path;
        EXPECT_EQ(recorder.messages()[0].title, "错误");
    }
    EXPECT_FALSE(fs::exists(folder_ / "missing.orv"));
}

// A file that ends before the text its header counts (an interrupted copy) is read as far as its
// tokens are whole, as a damaged document.
TEST_F(DocumentFiles, FileCutShortKeepsWhatIsWholeAndSaysSo) {
    DocumentWorld source;
    for (int32_t id = 1; id <= 3; ++id) source.add(makeFunctionGraph(0, id));
    source.settings.DocumentKind = 1;
    source.axes.TitleX = "file axes";
    source.settings.AspectMode = 3;
    source.settings.AspectRatios = {1, 2, 0.5f};
    const std::string text = source.save();
    const std::string bytes = *encodeContainer(text);
    const std::size_t secondRecord =
        text.find(saveGraphRecord(*source.documentGraphs.FunSurfs.Item(2), 10, 10), 10);
    const std::size_t tail = text.rfind(saveAspectTail(3, {1, 2, 0.5f}));
    // Needed by the row that drops one byte: it leaves "0.", which still reads as a number, so the
    // cut can only be noticed from the header's byte count, not from the tokens.
    ASSERT_TRUE(text.ends_with(" 0.5"));

    struct Row {
        const char* name;
        std::size_t textBytes;  // the bytes of the (UTF-8) text the file still holds
        int32_t graphs;         // -1: refused, the open document stays
        AxesAfter axes;
        int32_t aspectMode;  // 2 kept, 1 the default
    };
    // A file cut before its aspect tail gets the default mode 1, unlike a whole text without a
    // tail, which keeps the mode in use. The cut after the axes record is such a case: its tokens
    // look complete and only the missing bytes give it away.
    const Row rows[] = {
        {"inside the second record", secondRecord + 30, 1, AxesAfter::StartUp, 1},
        {"after the axes record", tail, 3, AxesAfter::File, 1},
        {"inside the aspect tail", tail + 4, 3, AxesAfter::File, 1},
        {"inside the last ratio", text.size() - 1, 3, AxesAfter::File, 1},
        {"inside the first record", 20, -1, AxesAfter::Kept, 2},
        {"inside the tag", 2, -1, AxesAfter::Kept, 2},
        {"no text at all", 0, -1, AxesAfter::Kept, 2},
    };
    const fs::path path = folder_ / "cut.orv";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The names hold Chinese characters: the file holds the code-page bytes of the text kept.
        const std::size_t fileBytes = encodeContainer(text.substr(0, row.textBytes))->size();
        // The bytes come from the full encoding, so the header still counts the whole text.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, fileBytes);
        platform::ScopedMessageRecorder messages;
        DocumentWorld world;
        openTheDocumentBefore(world);
        EXPECT_EQ(OpenDocument(path.string(), world.state, world.host), row.graphs >= 0);
        const std::string message = row.graphs < 0 ? "不是有效的文档文件：" + path.string()
                                                   : "文档已损坏，只读入了 " + std::to_string(row.graphs) + " 个图形。";
        expectOutcome(world, messages, {row.graphs, row.axes, row.aspectMode, message});
    }
}

TEST_F(DocumentFiles, EmptyPathOnlyFitsTheView) {
    DocumentWorld world;
    world.add(makeFunctionGraph(0, 1));
    OpenDocument("", world.state, world.host);
    EXPECT_EQ(world.host.deletions, 0);
    EXPECT_EQ(world.host.fits, 1);
}

TEST_F(DocumentFiles, TooLongTextIsRefusedAndTheOldFileKept) {
    const fs::path path = folder_ / "doc.orv";
    std::ofstream(path, std::ios::binary) << "old";
    platform::ScopedMessageRecorder recorder;
    // 70,000 bytes are more than the 16-bit count of the container can state, so the text is
    // refused before the file is replaced.
    EXPECT_FALSE(writeDocumentFile(path.string(), std::string(70000, 'a')));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(slurp(path), "old");
}

TEST_F(DocumentFiles, FailedWriteIsReported) {
    platform::ScopedMessageRecorder recorder;
    EXPECT_FALSE(writeDocumentFile((folder_ / "no such folder" / "doc.orv").string(), "S91 0 0 1 1 1 1"));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_NE(recorder.messages()[0].text.find("doc.orv"), std::string::npos);
}

TEST_F(DocumentFiles, LargeDocumentKeepsEveryGraph) {
    // More than 5,000 tokens: 60 graphs of 169+ tokens each.
    DocumentWorld world;
    for (int32_t id = 1; id <= 60; ++id) world.add(makeFunctionGraph(0, id));
    const std::string text = world.save();
    // Holds the test to its size: with smaller records it would pass without reaching the length
    // it is about.
    ASSERT_GT(splitTokens(text).size(), 5000u);
    DocumentWorld back;
    back.load(text);
    EXPECT_EQ(back.documentGraphs.FunSurfs.Count(), 60);
    EXPECT_EQ(back.save(), text);
}

}  // namespace
}  // namespace document

namespace {
// Samples every graph read, as the window does.
class ReadingSamplingHost : public document_test::RecordingHost {
public:
    // GetPoints computes the curve and counts its points against the shared budget, so a graph's
    // StepV may be lowered while the document loads.
    void sampleGraph(Graph& graph) override { graph.GetPoints(); }
};
}  // namespace

TEST(DocumentFile, GraphsBeyondThePointBudgetAreReadWithOneWarning) {
    // Curves that would hold 3 x 10 x 10001 points each, read when other graphs already hold all
    // but 400000 points of the budget: the first fits, the others are sampled at lower counts.
    document_test::DocumentWorld source;
    for (int32_t id = 1; id <= 4; ++id) {
        auto g = std::make_shared<Graph>();
        g->ID = id;
        g->GraphType = 0;
        g->CoordType = 1;
        g->FunForm = 2;
        g->ExpressZ = "x^2";
        g->MinV = -1;
        g->MaxV = 1;
        // That is 300,030 points for each graph, so 400,000 leave room for one at its full count
        // and 99,970 for the other three.
        g->StepU = 9;
        g->StepV = 10000;
        source.add(g);
    }
    const std::string text = source.save();
    // Both lists share the graphs, so both are emptied to release them before the budget is
    // measured.
    source.documentGraphs.FunSurfs.Clear();
    source.shownGraphs.FunSurfs.Clear();

    platform::ScopedMessageRecorder messages;
    SampleTally others;
    // Stands in for graphs already open: whatever total() counts now is taken off, so that exactly
    // 400,000 points stay free.
    others.set(kMaxDocumentPoints - 400000 - SampleTally::total());
    {
        ReadingSamplingHost host;
        document_test::DocumentWorld world;
        document::loadDocumentText(text, world.state, host);
        ASSERT_EQ(world.documentGraphs.FunSurfs.Count(), 4);
        EXPECT_LE(SampleTally::total(), kMaxDocumentPoints + 3 * 12);
        EXPECT_EQ(world.documentGraphs.FunSurfs.Item(1)->StepV, 10000);
        EXPECT_EQ(world.documentGraphs.FunSurfs.Item(4)->StepV, 1);
        // One box after the reading, each distinct correction on a line of its own.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].title, "警告");
        // Three graphs are lowered but two lines appear, because the same correction is listed
        // once. At 1659 steps a curve takes 3 x 10 x 1660, or 49,800 points.
        EXPECT_EQ(messages.messages()[0].text,
                  "分段 x 10000 超出允许的范围，已改为 1659。\n分段 x 10000 超出允许的范围，已改为 1。");
    }
    // The total is shared by the whole process, so these points are given back for the tests that
    // follow.
    others.set(0);
}

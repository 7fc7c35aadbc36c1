// Documents of the older layout: the 29/33-token graph record, the old coordinate-system record,
// the captions with the carried 3D family word, and the stop at an unaccepted record.

#include "document/old_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/captions.h"
#include "document/document_fixture.h"
#include "platform/messages.h"

using document_test::DocumentWorld;

namespace {

// Writes one graph record of the old layout. Fields are strings so that a test can pass marks or
// texts that are not valid numbers. A field must not contain a blank or be empty, as either would
// shift every token after it.
struct OldRecord {
    std::string type = "0";
    std::string id = "1";
    std::string name = "f";
    std::string coordType = "1";
    // In a 2D document the caption is built from the second and third expressions, here
    // "x=t,y=t^2"; the different z shows that the right ones were taken.
    std::string x = "t", y = "t", z = "t^2";
    std::string pointSize = "3";
    bool animated = false;
    std::string frameCount = "20", frameRate = "15";

    // The first 25 tokens end with the animation flag, and four more close the record: 25 + 4 =
    // 29. An animated graph puts its time range, frame count and frame rate between them, which
    // makes 33.
    std::string text() const {
        std::vector<std::string> t = {type, id,    name,    coordType,  x,     y,
                                      z,    "40",  "8",     "-2.5",     "2.5", "-1",
                                      "1",  // steps and ranges
                                      "1",  "255", "65280", "16711680", "2",   "3",
                                      "1",  "4",   "128",   pointSize,  "1",   animated ? "True" : "0"};
        if (animated) t.insert(t.end(), {"0.5", "6.25", frameCount, frameRate});
        // Contour, vector and colormap flags, then the contour level. Their place depends on the
        // animation flag, so a reader that misjudges the flag gets these wrong.
        t.insert(t.end(), {"1", "0", "1", "12"});
        std::string s;
        for (const auto& token : t) s += token + " ";
        return s;
    }
};

// A complete coordinate-system record of 28 tokens, from the Show flag to BetterFonts.
// Neighbouring flags after the first differ, and 11 to 20 are distinct, so reading one token off
// changes the checked values.
const char* kShownAxes = "1 1 0 1 0 1 0 1 0 1 5 6 7 X@ @Y Z 11 12 13 14 15 16 17 18 19 20 3 1";

// The count comes from the list, so header and records agree here; the damage tests write their
// headers by hand. Each record ends with a blank, so the axes text can follow directly. The
// default "0" is a record of hidden axes.
std::string document(const std::string& tag, const std::vector<OldRecord>& records,
                     const std::string& axes = "0") {
    std::string text = tag + " " + std::to_string(records.size()) + " ";
    for (const auto& r : records) text += r.text();
    return text + axes;
}

TEST(OldLayout, RecordFieldsAndLengths) {
    OldRecord plain;
    plain.name = "@name@";
    OldRecord animated;
    animated.animated = true;
    animated.pointSize = "0.5";
    EXPECT_EQ(document::TokenList(plain.text()).size(), document::kOldGraphRecordLength);
    EXPECT_EQ(document::TokenList(animated.text()).size(), document::kOldAnimatedRecordLength);

    Graph g;
    // Taken from an untouched graph before the read replaces it; the animated record below must
    // fall back to this size.
    const float defaultSize = g.PointSize;
    const auto read = document::readOldGraphRecord(document::TokenList(plain.text()), 0, g);
    // The index just past the record, which equals its length because the read began at 0.
    EXPECT_EQ(read.next, 29u);
    EXPECT_FALSE(read.animated);
    EXPECT_EQ(g.FunForm, 3);
    EXPECT_TRUE(g.Show2DCurve);
    EXPECT_EQ(g.NameS, "@name@");  // marks are kept
    EXPECT_EQ(g.ExpressZ, "t^2");
    EXPECT_EQ(g.StepU, 40);
    EXPECT_FLOAT_EQ(g.MinU, -2.5f);
    EXPECT_EQ(g.FillStyle, 1);
    EXPECT_EQ(g.LineColor, 16711680);
    EXPECT_EQ(g.PointColor, 128);
    EXPECT_FLOAT_EQ(g.PointSize, 3.0f);
    EXPECT_TRUE(g.PointHollow);
    EXPECT_TRUE(g.ShowContour);
    EXPECT_FALSE(g.ShowVector);
    EXPECT_TRUE(g.ShowColormap);
    EXPECT_EQ(g.ContourLevel, 12);

    Graph a;
    const auto readAnimated = document::readOldGraphRecord(document::TokenList(animated.text()), 0, a);
    EXPECT_EQ(readAnimated.next, 33u);
    EXPECT_TRUE(readAnimated.animated);
    // Frame count and rate are returned beside the graph, while the time range goes into the graph
    // itself. Loading a document puts the two into the settings.
    EXPECT_EQ(readAnimated.frameCount, 20);
    EXPECT_EQ(readAnimated.frameRate, 15);
    EXPECT_FLOAT_EQ(a.MinT, 0.5f);
    EXPECT_FLOAT_EQ(a.MaxT, 6.25f);
    EXPECT_FLOAT_EQ(a.PointSize, defaultSize);  // "0.5" is not a whole size 1..9
    // This token stands after the animation values, so 12 proves that all four were passed over.
    EXPECT_EQ(a.ContourLevel, 12);
}

TEST(OldLayout, AcceptedTypesAreExactTexts) {
    for (const char* yes :
         {"0", "1", "2", "3", "7", "8", "9", "10", "11", "12", "13", "14", "15", "45", "46", "47"})
        EXPECT_TRUE(document::isOldGraphRecordType(yes)) << yes;
    // Parsing to a number would let "01", "3.0" and " 1" through. Types such as 20 and 31 are
    // function graphs too, but not in this layout.
    for (const char* no : {"4", "5", "6", "20", "23", "31", "32", "36", "38", "01", "3.0", "", " 1", "48"})
        EXPECT_FALSE(document::isOldGraphRecordType(no)) << no;
}

TEST(OldLayout, TagsGiveKindsAndViews) {
    struct Row {
        const char* tag;
        int32_t kind;
        float pitch, yaw;
    };
    for (const Row& row :
         {Row{"S21", 1, 0, 0}, Row{"S24", 1, 0, 0}, Row{"S23", 2, -30, 45}, Row{"S25", 2, -30, 45},
          Row{"S22", 3, -30, 45}, Row{"S26", 3, -30, 45}, Row{"S27", 7, 0, 0}}) {
        DocumentWorld world;
        // Differs from every expected pitch, so a view that was left alone fails even in the rows
        // that expect 0.
        world.shownGraphs.RotPitch = 99;
        // A count of zero is a valid document: it is loaded and fitted, not refused.
        world.load(document(row.tag, {}));
        EXPECT_EQ(world.settings.DocumentKind, row.kind) << row.tag;
        EXPECT_EQ(world.host.commandSets, std::vector<int32_t>{row.kind}) << row.tag;
        EXPECT_FLOAT_EQ(world.shownGraphs.RotPitch, row.pitch) << row.tag;
        EXPECT_FLOAT_EQ(world.shownGraphs.RotYaw, row.yaw) << row.tag;
        EXPECT_EQ(world.host.fits, 1);
    }
}

TEST(OldLayout, GraphsJoinBothSetsWithCheckedRows) {
    DocumentWorld world;
    // Unlike the 2 that starts the extra tail below, so reading the tail would change it.
    world.settings.AspectMode = 3;
    OldRecord first;
    first.id = "4";
    OldRecord second;
    second.type = "9";
    second.id = "2";
    // Only this record carries a frame count and rate, so the settings checked below can come from
    // nowhere else.
    second.animated = true;
    OldRecord third;
    third.id = "4";  // a duplicate ID gets a fresh one
    world.load(document("S21", {first, second, third}, std::string(kShownAxes) + " 2 5 5 5"));
    world.expectConsistent();
    ASSERT_EQ(world.documentGraphs.FunSurfs.Count(), 3);
    EXPECT_EQ(world.host.rows[0], "二维曲线  x=t,y=t^2");
    EXPECT_EQ(world.host.rows[1], "二维曲线动画  x=t,y=t^2");
    EXPECT_EQ(world.host.rowChecks, 1);  // the rows are checked once, after the last record
    EXPECT_EQ(world.host.sampledIDs.size(), 3u);
    EXPECT_EQ(world.settings.AnimationFrameCount, 20);
    EXPECT_EQ(world.settings.AnimationFrameRate, 15);
    EXPECT_EQ(world.host.dialogShows.size(), 3u);
    EXPECT_EQ(world.host.dialogShows[0], std::make_pair(10, 10));
    EXPECT_EQ(world.host.animationStarts, 1);
    EXPECT_EQ(world.settings.GraphIDCounter, 6);
    // The third record asked for ID 4, which the first already holds. The replacement matches the
    // counter, which must not fall below any ID in use.
    EXPECT_EQ(world.documentGraphs.FunSurfs.Item(3)->ID, 6);
    EXPECT_EQ(world.settings.AspectMode, 3);  // no aspect tail: "2 5 5 5" is ignored

    // The old coordinate-system record: BetterFonts last, titles as plain tokens.
    EXPECT_TRUE(world.axes.Show);
    EXPECT_TRUE(world.axes.ShowXYPanel);
    EXPECT_FALSE(world.axes.ShowXZPanel);
    EXPECT_EQ(world.axes.LabelNumZ, 7);
    // The marks belong to the titles here. A reader that took @ for a quote would strip or join
    // "X@" and "@Y".
    EXPECT_EQ(world.axes.TitleX, "X@");
    EXPECT_EQ(world.axes.TitleY, "@Y");
    EXPECT_EQ(world.axes.XYPanelColor, 11);
    EXPECT_EQ(world.axes.AxisWidth, 3);
    EXPECT_TRUE(world.axes.BetterFonts);
}

TEST(OldLayout, HiddenAxesChangeNothingElse) {
    DocumentWorld world;
    world.axes.TitleX = "keep";
    // Must survive both loads: the first record stops at its "0", and the second has no token for
    // the shadow.
    world.axes.ShowShadow = true;
    world.load(document("S22", {}, "0"));
    EXPECT_FALSE(world.axes.Show);
    EXPECT_EQ(world.axes.TitleX, "keep");
    world.axes.Show = true;
    world.load(document("S22", {}, kShownAxes));
    EXPECT_TRUE(world.axes.ShowShadow);  // absent from the old record
    EXPECT_EQ(world.axes.TitleZ, "Z");
}

TEST(OldLayout, UnacceptedRecordIsDamage) {
    platform::ScopedMessageRecorder messages;
    DocumentWorld world;
    // Both values differ from the start-up axes, so the checks below prove a reset and not just
    // untouched axes.
    world.axes.Show = false;
    world.axes.TitleX = "keep";
    OldRecord graph;
    // Type 4 is not accepted in this layout, so reading stops here although the count promises a
    // second graph.
    const std::string table = "4 2 t 0 0 0 0 1 2 3 ";
    world.load("S21 2 " + graph.text() + table + kShownAxes);
    world.expectConsistent();
    EXPECT_EQ(world.documentGraphs.FunSurfs.Count(), 1);
    EXPECT_EQ(world.host.rowChecks, 1);
    // The start-up axes: "4" is not taken for the Show flag of a coordinate-system record.
    EXPECT_TRUE(world.axes.Show);
    // Neither "keep" nor the "X@" of the record behind the table, so that record was not read
    // either.
    EXPECT_EQ(world.axes.TitleX, "X");
    EXPECT_EQ(world.host.fits, 1);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "文档已损坏，只读入了 1 个图形。");
}

// A text that ends inside a record or before its count is met keeps its whole records and the
// start-up axes, and says so; one with more records than its count keeps the counted ones; with no
// whole record it is refused.
TEST(OldLayout, DamagedDocumentsKeepWhatIsWhole) {
    OldRecord graph;
    struct Row {
        const char* name;
        std::string text;
        int32_t graphs;  // -1: refused
    };
    // In the first row the axes text stands where a second graph is expected. It starts with "1",
    // an accepted type, but its 28 tokens are one short of the 29 a record needs, so just one
    // graph counts. The last row has 4 tokens after its count, hence no whole record.
    const Row rows[] = {
        {"huge count", "S21 99999 " + graph.text() + kShownAxes, 1},
        {"count larger than the records", "S21 2 " + graph.text(), 1},
        {"count lower than the records", "S21 1 " + graph.text() + graph.text() + kShownAxes, 1},
        {"cut record", "S23 5 3 1 x 1", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::ScopedMessageRecorder messages;
        DocumentWorld world;
        world.axes.TitleX = "kept";
        world.load(row.text);
        world.expectConsistent();
        EXPECT_EQ(world.documentGraphs.FunSurfs.Count(), std::max(row.graphs, 0));
        // Deleting only once a whole record is known to exist is what keeps the open document when
        // a text is refused.
        EXPECT_EQ(world.host.deletions, row.graphs < 0 ? 0 : 1);
        EXPECT_EQ(world.axes.TitleX, row.graphs < 0 ? "kept" : "X");
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text,
                  row.graphs < 0 ? "不是有效的文档文件：" : "文档已损坏，只读入了 1 个图形。");
    }
}

// The word is passed by reference and carried from call to call, so the order of the first six
// captions matters.
TEST(OldLayout, CaptionsWithTheCarriedFamilyWord) {
    std::vector<std::unique_ptr<Graph>> made;
    // The vector owns each graph through a pointer, so references returned earlier stay valid when
    // it grows; graphs stored by value would move.
    auto graph = [&made](int32_t type, int32_t coord) -> const Graph& {
        made.push_back(std::make_unique<Graph>());
        Graph& g = *made.back();
        g.GraphType = type;
        g.CoordType = coord;
        g.ExpressX = "X";
        g.ExpressY = "Y";
        g.ExpressZ = "Z";
        return g;
    };
    std::string word;
    EXPECT_EQ(document::oldLayoutCaption(graph(13, 3), 3, word), "x=X,y=Y,z=Z");  // no word yet
    // A surface sets the word that later captions without a family of their own take over.
    EXPECT_EQ(document::oldLayoutCaption(graph(2, 3), 3, word), "三维曲面  x=X,y=Y,z=Z");
    EXPECT_EQ(document::oldLayoutCaption(graph(7, 3), 3, word), "点  x=X, y=Y, z=Z");
    // The point caption in between neither used nor changed the word, so the surface's is still in
    // force.
    EXPECT_EQ(document::oldLayoutCaption(graph(13, 4), 3, word), "三维曲面  a=X,r=Y,z=Z");
    // A curve animation replaces the word; the last check shows that it is kept with its two
    // trailing blanks.
    EXPECT_EQ(document::oldLayoutCaption(graph(11, 5), 3, word), "三维曲线动画  a=X,b=Y,r=Z");
    EXPECT_EQ(document::oldLayoutCaption(graph(8, 4), 3, word), "点动画  a=X, r=Y, z=Z");
    EXPECT_EQ(word, "三维曲线动画  ");

    struct Row {
        int32_t kind, type, coord;
        const char* caption;
    };
    // Kinds 1 and 2 leave out the first expression and show Y and Z. Kind 7 shows all three as x,
    // y, z whatever the coordinate type, as its rows with 4 and 3 prove. The spacing after commas
    // differs between rules and is compared exactly.
    for (const Row& row :
         {Row{1, 0, 2, "二维曲线  a=Y,r=Z"}, Row{1, 9, 1, "二维曲线动画  x=Y,y=Z"},
          Row{2, 3, 1, "二维半带形图  x=Y, y=Z"}, Row{2, 10, 1, "二维半带形图动画  x=Y,y=Z"},
          Row{2, 10, 2, "二维半带形图动画  a=Y, r=Z"}, Row{1, 7, 1, "点  x=Y, y=Z"},
          Row{2, 8, 2, "点动画  a=Y, r=Z"}, Row{7, 13, 1, "色谱图  x=X, y=Y, z=Z"},
          Row{7, 14, 4, "等值线图 Plot  x=X, y=Y, z=Z"}, Row{7, 15, 3, "矢量图  x=X, y=Y, z=Z"}}) {
        // A new word for each row, so no caption can depend on the row before it.
        std::string unused;
        EXPECT_EQ(document::oldLayoutCaption(graph(row.type, row.coord), row.kind, unused), row.caption)
            << row.kind << "/" << row.type;
    }
    // No rule: the graph still gets a row.
    std::string unused;
    const Graph& uncovered = graph(1, 1);
    EXPECT_EQ(document::oldLayoutCaption(uncovered, 1, unused), document::fallbackCaption(uncovered));
    // A type 2 graph had a rule above with coordinate type 3; with type 1 it has none, so the
    // choice rests on both numbers.
    EXPECT_EQ(document::oldLayoutCaption(graph(2, 1), 3, unused), document::fallbackCaption(graph(2, 1)));
}

TEST(OldLayout, ThreeDDocumentCaptionsCarryTheWordThroughTheFile) {
    DocumentWorld world;
    OldRecord colormap;
    colormap.type = "13";
    colormap.coordType = "3";
    OldRecord surface = colormap;
    surface.type = "2";
    surface.id = "2";
    OldRecord colormap2 = colormap;
    colormap2.id = "3";
    // The order is the point: the same colormap record stands before and after the surface, and
    // only the later one gets the surface's word.
    world.load(document("S22", {colormap, surface, colormap2}));
    ASSERT_EQ(world.host.rows.size(), 3u);
    EXPECT_EQ(world.host.rows[0], "x=t,y=t,z=t^2");
    EXPECT_EQ(world.host.rows[2], "三维曲面  x=t,y=t,z=t^2");
    // A new file starts without a word.
    world.load(document("S26", {colormap}));
    EXPECT_EQ(world.host.rows[0], "x=t,y=t,z=t^2");
}

}  // namespace

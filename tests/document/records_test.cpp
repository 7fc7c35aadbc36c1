/*
 * Pins the text form of graph and table records by saving a model object to one string of
 * blank-terminated tokens and reading it back. In between, some tests edit tokens by position;
 * others read a hand-written record. The reader gets a start index and a format version, and its
 * optional result holds the index after the record, so an appended word such as "tail" shows
 * whether it stopped in the right place. The last test ties the model's own Save methods to these
 * functions and changes shared runtime settings, which it puts back at its end.
 */
#include "document/records.h"

#include <gtest/gtest.h>

#include "document/graph_fixtures.h"
#include "document/tokens.h"
#include "model/axes.h"
#include "model/graph_set.h"
#include "model/runtime.h"

namespace document {
namespace {

using document_test::kFunctionTypes;
using document_test::makeFunctionGraph;
using document_test::makeTableGraph;

// Two blanks in a row give an empty token, while the blank that ends a record adds none. The fixed
// positions below rely on this: an empty expression still takes up index 4.
std::vector<std::string> tokensOf(const std::string& text) {
    return splitTokens(text);
}

TEST(GraphRecord, DefaultGraphHas169TokensEachFollowedByABlank) {
    Graph graph;
    const std::string record = saveGraphRecord(graph, 10, 10);
    EXPECT_EQ(tokensOf(record).size(), 169u);
    EXPECT_EQ(record.back(), ' ');
    const auto tokens = tokensOf(record);
    EXPECT_EQ(tokens[2], "@@");  // empty name
    EXPECT_EQ(tokens[4], "");    // empty expression
    EXPECT_EQ(tokens[22], "1");  // PointSize
    EXPECT_EQ(tokens[24], "0");  // Animation
    EXPECT_EQ(tokens[25], "0");  // FunForm directly after it
}

// Animation adds four tokens after index 24: MinT, MaxT, the frame count and the frame rate. That
// makes 169 + 4 = 173 and moves FunForm from index 25 to 29, so positions from the plain layout
// don't fit an animated record.
TEST(GraphRecord, AnimatedGraphCarriesRangeAndRunTimeFrameSettings) {
    Graph graph;
    graph.Animation = true;
    graph.MinT = -1;
    graph.MaxT = 2.5f;
    graph.FunForm = 2;
    const auto tokens = tokensOf(saveGraphRecord(graph, 10, 10));
    ASSERT_EQ(tokens.size(), 173u);
    EXPECT_EQ(std::vector<std::string>(tokens.begin() + 24, tokens.begin() + 30),
              (std::vector<std::string>{"1", "-1", "2.5", "10", "10", "2"}));
}

// Tangent points are stored from index 1 but colour stops from index 0, and the writer has to
// start each array at its own base. Starting the tangents at 0 would write the unset entry first
// and drop the point (3, 4).
TEST(GraphRecord, ArraysAreWrittenFromTheirFirstIndex) {
    Graph graph;
    graph.TangentNum = 2;
    graph.TangentX.at(1) = 1;
    graph.TangentY.at(1) = 2;
    graph.TangentX.at(2) = 3;
    graph.TangentY.at(2) = 4;
    graph.ColorNum = 2;
    graph.ColorR.at(0) = 255;
    graph.ColorPos.at(1) = 100;
    graph.ColorB.at(1) = 255;
    const std::string record = saveGraphRecord(graph, 10, 10);
    EXPECT_NE(record.find(" 0 2 1 2 3 4 0 "),
              std::string::npos);  // ShowTangent, TangentNum, pairs, ShowNormal
    EXPECT_NE(record.find(" @@ 2 0 255 0 0 100 0 0 255 "), std::string::npos);
}

// The writer has to cut the count and the number of entries to the same limit: 70 becomes 50, -3
// becomes 0, 40 becomes 31. If it clamped just one of the two, the reader would take later fields
// from the wrong tokens.
TEST(GraphRecord, CountsOutsideTheirArraysAreWrittenClamped) {
    Graph graph;
    graph.CurvNum = 70;
    graph.ODEInitNum = -3;
    graph.ColorNum = 40;
    Graph back;
    const std::string record = saveGraphRecord(graph, 10, 10);
    const auto read = readGraphRecord(TokenList(record), 0, 9, back);
    ASSERT_TRUE(read);
    EXPECT_EQ(back.CurvNum, 50);
    EXPECT_EQ(back.ODEInitNum, 0);
    EXPECT_EQ(back.ColorNum, 31);
    EXPECT_EQ(read->next, tokensOf(record).size());
}

TEST(GraphRecord, EveryFamilyRoundTripsFieldForField) {
    for (int32_t type : kFunctionTypes) {
        for (bool animated : {false, true}) {
            const auto graph = makeFunctionGraph(type, type + 1, animated);
            const std::string record = saveGraphRecord(*graph, 25, 12);
            const TokenList tokens(record + "next ");
            Graph back;
            const auto read = readGraphRecord(tokens, 0, 9, back);
            ASSERT_TRUE(read) << type;
            EXPECT_EQ(tokens.at(read->next), "next") << type;
            // Saving the copy again compares fields that have no expectation of their own. Lost
            // float digits don't matter, because a number already rounded to the written digits
            // gives the same text the second time.
            EXPECT_EQ(saveGraphRecord(back, 25, 12), record) << type;
            EXPECT_EQ(back.NameS, graph->NameS);
            EXPECT_EQ(back.ExpressX, "sin x");
            EXPECT_EQ(back.IntMin1, "x 2 * ");
            EXPECT_EQ(back.TexName, graph->TexName);
            EXPECT_EQ(back.LenTo, 12345680.0f);  // seven significant digits
            EXPECT_EQ(back.ODEInitY.at(1), 0.5f);
            EXPECT_EQ(back.ColorB.at(1), 255);
            EXPECT_EQ(read->animation.has_value(), animated);
            if (animated) {
                EXPECT_EQ(*read->animation, std::make_pair(25, 12));
            }
        }
    }
}

// Anything but a whole size from 1 to 9 falls back to 1: 1.5 isn't rounded to 2, and 12 isn't cut
// to 9.
TEST(GraphRecord, PointSizeReadsOnlyWholeSizesOneToNine) {
    struct Row {
        float written;
        float read;
    };
    for (const Row& row : {Row{3, 3}, Row{9, 9}, Row{1.5f, 1}, Row{12, 1}, Row{0, 1}, Row{-2, 1}}) {
        Graph graph;
        graph.PointSize = row.written;
        Graph back;
        ASSERT_TRUE(readGraphRecord(TokenList(saveGraphRecord(graph, 10, 10)), 0, 9, back));
        EXPECT_EQ(back.PointSize, row.read) << row.written;
    }
}

TEST(GraphRecord, TextureAndTransparencyFlagsTakeOnlyOne) {
    Graph graph;
    auto tokens = tokensOf(saveGraphRecord(graph, 10, 10));
    tokens[125] = "True";  // ShowTex
    tokens[127] = "True";  // ShowTrans
    tokens[130] = "True";  // ShowContour takes "True"
    std::string text;
    for (const auto& t : tokens) text += t + " ";
    Graph back;
    ASSERT_TRUE(readGraphRecord(TokenList(text), 0, 9, back));
    EXPECT_FALSE(back.ShowTex);
    EXPECT_FALSE(back.ShowTrans);
    EXPECT_TRUE(back.ShowContour);
}

TEST(GraphRecord, OlderVersionsReadTheirFieldsAndLeaveTheRestAtDefaults) {
    auto graph = makeFunctionGraph(2, 4);
    graph->NameS = "surface";
    graph->CurvNum = graph->QieNum = graph->NmlNum = graph->TangentNum = graph->NormalNum = 0;
    graph->ColorNum = graph->ODEInitNum = 0;
    graph->TexName = "tex.bmp";
    graph->ColorName = "mine";
    const std::string v9 = saveGraphRecord(*graph, 10, 10);
    ASSERT_EQ(tokensOf(v9).size(), 169u);
    for (int version = 3; version <= 9; ++version) {
        const std::string text = document_test::downgradeRecord(v9, version) + "tail ";
        const TokenList tokens(text);
        Graph back;
        const auto read = readGraphRecord(tokens, 0, version, back);
        ASSERT_TRUE(read) << version;
        // Fields of a later version must be left alone, not read as empty: a version 5 record
        // yields VecDZ2 but has no tokens for SeriesA0, TexName or ColorName, and the next index
        // has to account for that.
        EXPECT_EQ(tokens.at(read->next), "tail") << version;
        EXPECT_EQ(back.NameS, "surface") << version;
        EXPECT_EQ(back.ContourLevel, graph->ContourLevel) << version;
        EXPECT_TRUE(back.Clip) << version;
        EXPECT_EQ(back.Show2DCurve, version >= 4) << version;
        EXPECT_EQ(back.AreaColor, version >= 4 ? graph->AreaColor : 0) << version;
        EXPECT_EQ(back.VecDZ2, version >= 5 ? graph->VecDZ2 : 0.0f) << version;
        EXPECT_EQ(back.SeriesA0, version >= 6 ? graph->SeriesA0 : 0.0f) << version;
        EXPECT_EQ(back.TexName, version >= 7 ? "tex.bmp" : "") << version;
        EXPECT_EQ(back.ShowTex, version >= 7) << version;
        EXPECT_EQ(back.ColorName, version >= 8 ? "mine" : "") << version;
    }
}

TEST(GraphRecord, OldNamesAreOnePlainToken) {
    Graph graph;
    const std::string text = document_test::downgradeRecord(saveGraphRecord(graph, 10, 10), 6);
    auto tokens = tokensOf(text);
    tokens[2] = "@odd";
    std::string changed;
    for (const auto& t : tokens) changed += t + " ";
    Graph back;
    ASSERT_TRUE(readGraphRecord(TokenList(changed), 0, 6, back));
    EXPECT_EQ(back.NameS, "@odd");
}

TEST(GraphRecord, NameWithoutOpeningMarkIsReadAsTheNextField) {
    Graph graph;
    graph.CoordType = 3;
    auto tokens = tokensOf(saveGraphRecord(graph, 10, 10));
    tokens.erase(tokens.begin() + 2);  // the name token is missing: "3" follows the ID
    std::string text;
    for (const auto& t : tokens) text += t + " ";
    Graph back;
    back.NameS = "";
    // The reader must leave the unmarked token in place. If it used it up as the name, CoordType
    // would get the token after the 3.
    ASSERT_TRUE(readGraphRecord(TokenList(text), 0, 9, back));
    EXPECT_EQ(back.NameS, "");
    EXPECT_EQ(back.CoordType, 3);
}

TEST(GraphRecord, RecordCutShortReadsEmptyTokens) {
    const auto graph = makeFunctionGraph(0, 1);
    std::string record = saveGraphRecord(*graph, 10, 10);
    const auto tokens = tokensOf(record);
    std::string cut;
    for (std::size_t i = 0; i < 30; ++i) cut += tokens[i] + " ";
    Graph back;
    const auto read = readGraphRecord(TokenList(cut), 0, 9, back);
    // Running out of tokens isn't an error: a missing number reads as 0, a flag as false and a
    // text as empty. PointSize sits at index 22, inside the 30 kept tokens, so it has its saved 3.
    ASSERT_TRUE(read);
    EXPECT_EQ(back.PointSize, 3.0f);
    EXPECT_FALSE(back.Clip);
    EXPECT_EQ(back.ExtrudZ, 0.0f);
    EXPECT_EQ(back.IntMin1, "");
}

TEST(GraphRecord, CountsOutsideTheirArraysMakeTheRecordMalformed) {
    // Token positions of the counts in the 169-token layout of a graph with zero counts.
    struct Row {
        const char* name;
        std::size_t position;
        const char* value;
    };
    // Reading is stricter than writing: where the writer clamps, the reader gives no result, which
    // keeps a bad count from indexing past an array. 1E10 covers a number too big for a 32-bit
    // count.
    const Row rows[] = {
        {"CurvNum 51", 59, "51"},   {"CurvNum -1", 59, "-1"},       {"QieNum 1E10", 66, "1E10"},
        {"NmlNum 99", 70, "99"},    {"TangentNum 51", 93, "51"},    {"NormalNum 60", 95, "60"},
        {"ColorNum 32", 135, "32"}, {"ODEInitNum 102", 146, "102"}, {"ODEInitNum -5", 146, "-5"},
    };
    Graph graph;
    const auto tokens = tokensOf(saveGraphRecord(graph, 10, 10));
    for (const Row& row : rows) {
        auto changed = tokens;
        ASSERT_EQ(changed[row.position], "0") << row.name;
        changed[row.position] = row.value;
        std::string text;
        for (const auto& t : changed) text += t + " ";
        Graph back;
        EXPECT_FALSE(readGraphRecord(TokenList(text), 0, 9, back)) << row.name;
    }
    // The largest counts are fine.
    auto changed = tokens;
    // 101 is the highest ODEInitNum accepted, one below the 102 rejected above. The entries it
    // promises aren't in the record, but missing tokens read as empty, so just the count is on
    // trial.
    changed[146] = "101";
    std::string text;
    for (const auto& t : changed) text += t + " ";
    Graph back;
    EXPECT_TRUE(readGraphRecord(TokenList(text), 0, 9, back));
}

TEST(TableRecord, WritesThePointsRowByRowAndRoundTrips) {
    for (int32_t type : {4, 5, 6}) {
        // Four steps each way make 5 x 5 points of three coordinates, hence 75 tokens. With the
        // two-token name and three colour stops of four tokens the record has 112.
        auto table = makeTableGraph(type, 3, 4, 4);
        const std::string record = saveTableRecord(*table);
        const auto tokens = tokensOf(record);
        // 13 fields (the name is two tokens), 75 point tokens, 8 display fields, name (2), count, 3 stops.
        EXPECT_EQ(tokens.size(), 14u + 75u + 8u + 2u + 1u + 12u);
        EXPECT_EQ(tokens[14], "0");      // point (0,0) x
        EXPECT_EQ(tokens[14 + 3], "0");  // point (0,1) x: v runs inside
        EXPECT_EQ(tokens[14 + 4], "0.75");
        Graph back;
        const auto read = readTableRecord(TokenList(record), 0, 9, back);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->next, tokens.size());
        EXPECT_EQ(saveTableRecord(back), record);
        EXPECT_EQ(back.VertTab3D.get(4, 4)->z, 16.0f);
        EXPECT_EQ(back.ColorName, "my map");
        EXPECT_EQ(back.ColorB.at(2), 60);
    }
}

TEST(TableRecord, SinglePointTableHasThreePointTokens) {
    auto table = makeTableGraph(4, 1, 0, 0);
    table->NameS = "t";
    table->ColorName = "";
    table->ColorNum = 0;
    EXPECT_EQ(tokensOf(saveTableRecord(*table)).size(), 13u + 3u + 8u + 2u);
}

TEST(TableRecord, VersionThreeKeepsTheDisplayDefaults) {
    // The steps are 0 and 1, so two points follow, (1, 2, 3) and (4, 5, 6), and a version 3 record
    // ends right there.
    const std::string text = "4 7 name 255 1 4 0 0 1 3 3 0 1 1 2 3 4 5 6 tail ";
    Graph back;
    const auto read = readTableRecord(TokenList(text), 0, 3, back);
    ASSERT_TRUE(read);
    EXPECT_EQ(TokenList(text).at(read->next), "tail");
    EXPECT_EQ(back.NameS, "name");
    EXPECT_EQ(back.VertTab3D.get(0, 1)->z, 6.0f);
    EXPECT_TRUE(back.Show2DLine && back.Show2DScatter && back.ShowSmoothCurve);
    EXPECT_EQ(back.ScatterSize, 2);
    EXPECT_EQ(back.SmoothCurveColor, 65280);
    EXPECT_EQ(back.SmoothCurveWidth, 1);
}

TEST(TableRecord, VersionSevenNameWithoutMarkIsReadAsLineColor) {
    // 255 stands where the marked name would be, so the token goes to LineColor instead. After the
    // one point come eight display fields; a version 7 record has no colour name or stops, so
    // "tail" follows directly.
    const std::string text = "4 7 255 1 4 0 0 1 3 3 0 0 1 2 3 1 1 1 2 0 65280 1 1 tail ";
    Graph back;
    const auto read = readTableRecord(TokenList(text), 0, 7, back);
    ASSERT_TRUE(read);
    EXPECT_EQ(back.NameS, "");
    EXPECT_EQ(back.LineColor, 255);
    EXPECT_EQ(TokenList(text).at(read->next), "tail");
}

TEST(TableRecord, BoundsOfStepsAndStopsAreChecked) {
    struct Row {
        const char* name;
        std::string text;
        bool ok;
    };
    // The head stops just before StepU and StepV, so a row picks its own steps. The accepted rows
    // leave out their points or stops, which read as empty tokens, so the result depends on the
    // bounds alone.
    const std::string head = "6 1 @t@ 0 1 4 0 0 1 3 3 ";
    const std::string display = "1 1 1 2 0 65280 1 1 ";
    const Row rows[] = {
        {"StepU 201", head + "201 0 ", false},
        {"StepV -1", head + "0 -1 ", false},
        {"StepU huge", head + "1E12 0 ", false},
        {"ColorNum 32", head + "0 0 1 2 3 " + display + "@@ 32 ", false},
        {"ColorNum -1", head + "0 0 1 2 3 " + display + "@@ -1 ", false},
        {"largest grid", head + "200 200 ", true},
        {"31 stops", head + "0 0 1 2 3 " + display + "@@ 31 ", true},
    };
    for (const Row& row : rows) {
        Graph back;
        EXPECT_EQ(readTableRecord(TokenList(row.text), 0, 9, back).has_value(), row.ok) << row.name;
    }
}

// The token is compared as text, not as a number, so "05" is no table type although "5" is. Types
// 4, 5 and 6 belong to tables, and the graph test has to turn them down.
TEST(RecordTypes, MatchTheTypeTokensExactly) {
    for (int32_t type : kFunctionTypes) EXPECT_TRUE(isGraphRecordType(std::to_string(type))) << type;
    for (const char* token : {"4", "5", "6", "04", "4.0", "16", "99", "", "-1", "30"})
        EXPECT_FALSE(isGraphRecordType(token)) << token;
    EXPECT_TRUE(isTableRecordType("5"));
    EXPECT_FALSE(isTableRecordType("05"));
}

}  // namespace
}  // namespace document

namespace document {
namespace {

TEST(ModelRecordMethods, WriteWithTheRunTimeFrameSettings) {
    // A copy, since runtime() gives access to one shared object. The checks below are EXPECTs,
    // which don't leave the test on failure, so the last line still restores the settings.
    const RuntimeSettings saved = runtime();
    runtime().AnimationFrameCount = 33;
    runtime().AnimationFrameRate = 4;
    // Animated, because otherwise the 33 and 4 wouldn't show in the text and the comparison would
    // hold with wrong settings too.
    auto graph = document_test::makeFunctionGraph(9, 2, true);
    EXPECT_EQ(graph->Save(), saveGraphRecord(*graph, 33, 4));
    auto table = document_test::makeTableGraph(4, 3, 1, 1);
    EXPECT_EQ(table->SaveTable(), saveTableRecord(*table));
    GraphSet set;
    set.FunSurfs.Add(graph, "2");
    set.FunSurfs.Add(table, "3");
    EXPECT_EQ(set.Save(), graph->Save() + table->SaveTable());
    Axes axes;
    EXPECT_EQ(axes.Save(), "0 ");
    runtime() = saved;
}

}  // namespace
}  // namespace document

/*
 * Checks how a record line is split into tokens, how numbers, booleans and @-marked names are read
 * from them, and how RecordWriter produces the same text. Most tests run a table of rows through
 * one loop and stream the row's name or token, so that a failure says which row broke. The later
 * tests feed the writer's text to TokenList and read it back, using the position a marked text
 * returns to find the field behind it.
 */
#include "document/tokens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "document/number_text.h"
#include "document/record_writer.h"

namespace document {
namespace {

using Tokens = std::vector<std::string>;

// A blank ends a token instead of standing between two, so "a b " gives two tokens and " " gives
// one empty token, while empty text gives none. Empty tokens must survive, since fields are found
// by position.
TEST(SplitTokens, BlankIsTheOnlySeparator) {
    struct Row {
        const char* name;
        std::string text;
        Tokens tokens;
    };
    const Row rows[] = {
        {"empty text", "", {}},
        {"one token", "abc", {"abc"}},
        {"trailing blank adds nothing", "a b ", {"a", "b"}},
        {"leading blank gives empty first", " a", {"", "a"}},
        {"two blanks give an empty token", "a  b", {"a", "", "b"}},
        {"tab cr lf are token characters", "a\tb\r\nc d", {"a\tb\r\nc", "d"}},
        {"single blank", " ", {""}},
    };
    for (const Row& row : rows) EXPECT_EQ(splitTokens(row.text), row.tokens) << row.name;
}

// The call shortens its argument in place and returns what it removed; on empty text both stay
// empty.
TEST(PopFirstChar, TakesOneCharacterAndLeavesEmptyAlone) {
    std::string text = "ab";
    EXPECT_EQ(PopFirstChar(text), "a");
    EXPECT_EQ(text, "b");
    EXPECT_EQ(PopFirstChar(text), "b");
    EXPECT_EQ(PopFirstChar(text), "");
    EXPECT_EQ(text, "");
}

// Invalid UTF-8 loses one byte per call, not the whole broken sequence: "\xE8\xA1" gives "\xE8"
// and leaves "\xA1". Overlong forms, surrogates and values beyond U+10FFFF count as invalid too,
// so text always gets shorter until it is empty.
TEST(PopFirstChar, TakesOneWholeUtf8CharacterOrOneStrayByte) {
    struct Row {
        const char* name;
        std::string text;
        std::string first;
    };
    // Literals such as "\x80" "a" are split because a hex escape takes in every hex digit that
    // follows it, and "a" is one.
    const Row rows[] = {
        {"two-byte character", "\xC3\xA9x", "\xC3\xA9"},
        {"three-byte character", "表数据", "表"},
        {"four-byte character", "\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80"},
        {"lone continuation byte",
         "\x80"
         "a",
         "\x80"},
        {"lead byte cut short at the end", "\xE8\xA1", "\xE8"},
        {"lead byte before ASCII",
         "\xE8"
         "a",
         "\xE8"},
        {"overlong two-byte form", "\xC0\xAF", "\xC0"},
        {"surrogate half", "\xED\xA0\x80", "\xED"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xF4"},
    };
    for (const Row& row : rows) {
        std::string text = row.text;
        EXPECT_EQ(PopFirstChar(text), row.first) << row.name;
        EXPECT_EQ(text, row.text.substr(row.first.size())) << row.name;
        // The same rule must hold for a view, which moves over row.text without changing it.
        std::string_view view = row.text;
        EXPECT_EQ(PopFirstChar(view), row.first) << row.name;
        EXPECT_EQ(view.size(), row.text.size() - row.first.size()) << row.name;
    }
}

// A record with too few fields therefore needs no length check by its reader: a missing field
// looks like an empty one, which leadingNumber turns into 0.
TEST(TokenList, PositionsPastTheEndReadEmpty) {
    TokenList tokens("a b");
    EXPECT_EQ(tokens.at(1), "b");
    EXPECT_EQ(tokens.at(2), "");
    EXPECT_EQ(tokens.at(1000000), "");
}

// Reading stops where the text can no longer extend a number and falls back to the last complete
// one: "1E+" gives 1, because an exponent without digits is not part of it. A comma ends the
// number and a leading blank is not skipped, so "0,5" and " 1" both give 0.
TEST(LeadingNumber, ReadsTheLongestNumberPrefix) {
    struct Row {
        const char* token;
        double value;
    };
    const Row rows[] = {
        {"1E-05", 0.00001}, {"-.5", -0.5},  {"12abc", 12},     {"abc", 0}, {"0,5", 0}, {"", 0},
        {"+3", 3},          {"1.5.3", 1.5}, {"2e3", 2000},     {"1E", 1},  {"1E+", 1}, {"-", 0},
        {".", 0},           {"5.", 5},      {"1.2E+02x", 120}, {"E5", 0},  {"--1", 0}, {" 1", 0},
    };
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(leadingNumber(row.token), row.value) << row.token;
}

TEST(LeadingNumber, OutOfRangeBecomesInfinityOrZero) {
    EXPECT_TRUE(std::isinf(leadingNumber("1E999999")));
    EXPECT_EQ(leadingNumber("1E-999999"), 0.0);
    // The value is 1E-501, far below the smallest double, although the text has no exponent.
    EXPECT_EQ(leadingNumber("0." + std::string(500, '0') + "1"), 0.0);
    EXPECT_TRUE(std::isinf(leadingNumber(std::string(500, '9'))));
    // 1E39 fits a double but exceeds the largest float, about 3.4E+38, so here the limit of float
    // decides.
    EXPECT_TRUE(std::isinf(readSingle("1E39")));
    EXPECT_LT(readSingle("-1E39"), 0.0f);
    EXPECT_EQ(readSingle("1E-50"), 0.0f);
}

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values beyond 32 bits stop
// at the nearer limit instead of wrapping, so 2147483648 gives 2147483647.
TEST(ReadLong, RoundsHalvesToEvenAndClamps) {
    struct Row {
        const char* token;
        int32_t value;
    };
    const Row rows[] = {
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"-3.5", -4},
        {"2.4999", 2},
        {"2.5001", 3},
        {"7", 7},
        {"abc", 0},
        {"1E300", INT32_MAX},
        {"-1E300", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"0.5", 0},
        {"1.5", 2},
    };
    for (const Row& row : rows) EXPECT_EQ(readLong(row.token), row.value) << row.token;
}

TEST(ReadSingle, GivesTheNearestFloat) {
    EXPECT_EQ(readSingle("0.1"), 0.1f);
    EXPECT_EQ(readSingle("1.234568E+07"), 1.234568e7f);
    // The decimal lies slightly above the largest float, yet rounds to it and must not become
    // infinity.
    EXPECT_EQ(readSingle("3.4028235E+38"), std::numeric_limits<float>::max());
}

// The comparison is by exact text, not by value or ignoring case: "1.0", "-1" and "true" are all
// false. readBooleanOne is narrower still and refuses "True".
TEST(ReadBoolean, OnlyOneAndTrueAreTrue) {
    for (const char* t : {"1", "True"}) EXPECT_TRUE(readBoolean(t)) << t;
    for (const char* t : {"0", "true", "-1", "yes", "", "False", "1.0", "TRUE"})
        EXPECT_FALSE(readBoolean(t)) << t;
    EXPECT_TRUE(readBooleanOne("1"));
    EXPECT_FALSE(readBooleanOne("True"));
}

// A marked text opens with a token that starts with @ and runs to the first one that ends with @,
// its tokens joined again by blanks. "@a  b@ x" splits into "@a", "", "b@" and "x", giving "a  b"
// and next 3. An unmarked field is not consumed (next 0), while an opening mark that never closes
// costs one token (next 1).
TEST(MarkedText, FollowsTheMarkRule) {
    struct Row {
        const char* name;
        std::string text;
        bool set;
        std::string value;
        std::size_t next;
    };
    // Builds "@w", a hundred "w" and "w@", which is 102 tokens, one more than the reader accepts,
    // followed by "x".
    const std::string long102 = [] {
        std::string t = "@w";
        for (int i = 0; i < 101; ++i) t += " w";
        return t + "@ x";
    }();
    const Row rows[] = {
        {"one word", "@abc@ x", true, "abc", 1},
        {"empty name", "@@ x", true, "", 1},
        {"no mark keeps the field", "abc x", false, "", 0},
        {"empty token keeps the field", " x", false, "", 0},
        {"two blanks", "@a  b@ x", true, "a  b", 3},
        {"trailing blank", "@ab @ x", true, "ab ", 2},
        {"leading blank", "@ ab@ x", true, " ab", 2},
        {"at sign ends a word early", "@a@ b@ x", true, "a", 1},
        {"at alone opens", "@ w@", true, " w", 2},
        {"never closes", "@a b c", false, "", 1},
        {"102 tokens are not read", long102, false, "", 1},
    };
    for (const Row& row : rows) {
        const MarkedText m = readMarkedText(TokenList(row.text), 0);
        EXPECT_EQ(m.set, row.set) << row.name;
        EXPECT_EQ(m.text, row.value) << row.name;
        EXPECT_EQ(m.next, row.next) << row.name;
    }
}

// A hundred blanks make 101 tokens, the longest name that still reads back. The 5 behind it shows
// that the reader stops exactly at the next field.
TEST(MarkedText, HundredBlanksStillReadBack) {
    std::string name = "w";
    for (int i = 0; i < 100; ++i) name += " w";
    RecordWriter w;
    w.addMarkedText(name);
    w.addLong(5);
    TokenList tokens(w.text());
    const MarkedText m = readMarkedText(tokens, 0);
    ASSERT_TRUE(m.set);
    EXPECT_EQ(m.text, name);
    EXPECT_EQ(tokens.at(m.next), "5");
}

// Written as it is, "a@ b" would become "@a@ b@" and close after "a", so the writer drops an @
// that ends any word but the last. The last word may keep its own: "ab@" is stored as "@ab@@", and
// only the outer marks are removed.
TEST(MarkedText, WriterNormalisesNamesTheReaderCannotRestore) {
    struct Row {
        const char* name;
        std::string in;
        std::string stored;
    };
    // 101 blanks are one too many; the stored name loses its last " w", hence the two characters
    // cut in the row below.
    std::string tooMany = "w";
    for (int i = 0; i < 101; ++i) tooMany += " w";
    const Row rows[] = {
        {"plain", "a b", "a b"},
        {"at inside a word", "a@b c", "a@b c"},
        {"at ending a word", "a@ b", "a b"},
        {"at ending the first word", "@@ b@", " b@"},
        {"at at the end", "ab@", "ab@"},
        {"only at", "@", "@"},
        {"blank then at", "x @", "x @"},
        {"too many blanks", tooMany, tooMany.substr(0, tooMany.size() - 2)},
    };
    for (const Row& row : rows) {
        RecordWriter w;
        w.addMarkedText(row.in);
        w.addToken("next");
        TokenList tokens(w.text());
        const MarkedText m = readMarkedText(tokens, 0);
        EXPECT_TRUE(m.set) << row.name;
        EXPECT_EQ(m.text, row.stored) << row.name;
        EXPECT_EQ(tokens.at(m.next), "next") << row.name;
    }
}

// An expression must stay one token, and tabs do not split tokens. The empty expression still
// writes its blank, which keeps the 3 at position 2.
TEST(Expressions, BlanksTravelAsTabs) {
    RecordWriter w;
    w.addExpression("sin x + 1");
    w.addExpression("");
    w.addLong(3);
    EXPECT_EQ(w.text(), "sin\tx\t+\t1  3 ");
    TokenList tokens(w.text());
    EXPECT_EQ(expressionFromToken(tokens.at(0)), "sin x + 1");
    EXPECT_EQ(tokens.at(1), "");
    EXPECT_EQ(tokens.at(2), "3");
}

// Seven significant digits, with an exponent once the value needs more than seven whole digits or
// falls below 0.0001. Negative zero loses its sign, and values that are not finite give empty
// text. 1e-40f is a subnormal float with few bits left, which is why it prints as 9.999946E-41.
TEST(FormatSingle, SevenDigitsPointAndExponent) {
    struct Row {
        float value;
        const char* text;
    };
    const Row rows[] = {
        {0.5f, "0.5"},
        {-0.25f, "-0.25"},
        {2.0f, "2"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1e-5f, "1E-05"},
        {12345678.0f, "1.234568E+07"},
        {1234567.0f, "1234567"},
        {0.0001f, "0.0001"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {-1e20f, "-1E+20"},
        {3.4028235e38f, "3.402823E+38"},
        {100.0f, "100"},
        {1e-40f, "9.999946E-41"},
    };
    for (const Row& row : rows) EXPECT_EQ(formatSingle(row.value), row.text) << row.text;
    EXPECT_EQ(formatSingle(std::numeric_limits<float>::infinity()), "");
    EXPECT_EQ(formatSingle(std::nanf("")), "");
}

// This holds for short decimals only. Some floats need nine digits: the largest one prints as
// 3.402823E+38, which reads back as a smaller float.
TEST(FormatSingle, SevenDigitTextReadsBackToTheSameFloatForShortValues) {
    for (float v : {0.5f, 0.1f, 2.75f, -123.456f, 1e-5f, 6.02e23f, 1e7f, 99999.99f})
        EXPECT_EQ(readSingle(formatSingle(v)), v) << v;
}

TEST(RecordWriter, WritesEveryKindFollowedByOneBlank) {
    RecordWriter w;
    w.addLong(-12);
    w.addSingle(0.5f);
    // Infinity leaves an empty token, seen as two blanks in the result, whereas addPlainSingle
    // writes 0 for NaN. Either way the field keeps its position.
    w.addSingle(std::numeric_limits<float>::infinity());
    w.addPlainSingle(std::nanf(""));
    w.addBoolean(true);
    w.addBoolean(false);
    w.addMarkedText("a  b");
    w.addMarkedText("");
    EXPECT_EQ(w.text(), "-12 0.5  0 1 0 @a  b@ @@ ");
}

}  // namespace
}  // namespace document

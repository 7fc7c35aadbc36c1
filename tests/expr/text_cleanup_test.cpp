/*
 * Runs tables of input and expected text through the formula_text functions. InsertMultiplySigns
 * and MergeSigns return a rewritten text, which is compared directly. The two Check functions and
 * CleanExpressionText consume their argument, so each case hands them its own copy. A mismatch
 * prints the input of its case, and the loop goes on to the next one.
 */
#include "expr/text_cleanup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

// A name such as sin or sqr gets no sign before its bracket, while x and pi do. Splitting also
// works in a chain, as 3x.5 becomes 3*x*.5, but u2, ax and xy stay whole.
TEST(TextCleanupTest, InsertMultiplySigns) {
    const std::vector<TextCase> cases = {
        {"", ""},
        {"x", "x"},
        {"2x", "2*x"},
        {"2sin(x)", "2*sin(x)"},
        {"sin(2x)", "sin(2*x)"},
        {"x2", "x*2"},
        {"x(x+1)", "x*(x+1)"},
        {"(x+1)(x-1)", "(x+1)*(x-1)"},
        {"(x+1)2", "(x+1)*2"},
        {"(x+1).5", "(x+1)*.5"},
        {"pi2", "pi*2"},
        {"pi(x)", "pi*(x)"},
        {"3x.5", "3*x*.5"},
        {"asin(x)+tan(x)+sqr(2)+atan(t)", "asin(x)+tan(x)+sqr(2)+atan(t)"},
        {"-x(1)", "-x*(1)"},
        {"u2", "u2"},
        {"ax", "ax"},
        {"xy", "xy"},
        {"2中x", "2中x"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(formula_text::InsertMultiplySigns(c.input), c.expected) << c.input;
}

// Merging is a single pass whose result is not merged again: in x+--1 the +- becomes -, and the -
// after it stays, giving x--1.
TEST(TextCleanupTest, MergeSigns) {
    const std::vector<TextCase> cases = {
        {"x+-1", "x-1"}, {"x--1", "x+1"}, {"x+--1", "x--1"}, {"+--", "--"},
        {"---", "+-"},   {"-+", "-+"},    {"++", "++"},      {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(formula_text::MergeSigns(c.input), c.expected) << c.input;
}

struct CheckCase {
    std::string input;
    bool passes;
    std::string cleaned;
    std::string rest;  // what is left of the input
};

// Only characters are checked, not number syntax, so 1-2 and ..5 pass. On refusal the text keeps
// everything from the first refused character on.
TEST(TextCleanupTest, CheckNumberText) {
    const std::vector<CheckCase> cases = {
        {"", true, "0", ""},        {" ", true, "0", ""},        {"  ", true, "", ""},
        {"1e-5", true, "1e-5", ""}, {"1 000", true, "1000", ""}, {"1,5", true, "1.5", ""},
        {"1-2", true, "1-2", ""},   {"E", true, "E", ""},        {"..5", true, "..5", ""},
        {"1;2", false, "1", ";2"},  {"+5", false, "", "+5"},     {"2x", false, "2", "x"},
    };
    for (const CheckCase& c : cases) {
        std::string text = c.input;
        // The old content must be replaced even on refusal: +5 expects an empty string here.
        std::string cleaned = "stale";
        EXPECT_EQ(formula_text::CheckNumberText(text, cleaned), c.passes) << c.input;
        EXPECT_EQ(cleaned, c.cleaned) << c.input;
        EXPECT_EQ(text, c.rest) << c.input;
    }
}

TEST(TextCleanupTest, CheckExpressionText) {
    const std::vector<CheckCase> cases = {
        {" sin( x ), 5", true, "sin(x).5", ""},
        {" ", true, "0", ""},
        {"", true, "0", ""},
        {"2*X^2+(y/3)-1", true, "2*X^2+(y/3)-1", ""},
        {"x_1", false, "x", "_1"},
        {"a[1]", false, "a", "[1]"},
        {"x\t1", false, "x", "\t1"},
        {"x+中", false, "x+", "中"},
    };
    for (const CheckCase& c : cases) {
        std::string text = c.input;
        std::string cleaned;
        EXPECT_EQ(formula_text::CheckExpressionText(text, cleaned), c.passes) << c.input;
        EXPECT_EQ(cleaned, c.cleaned) << c.input;
        EXPECT_EQ(text, c.rest) << c.input;
    }
}

// One refused character empties the whole result, unlike CheckExpressionText, which keeps the
// accepted part. Empty input stays empty here instead of becoming 0.
TEST(TextCleanupTest, CleanExpressionText) {
    const std::vector<TextCase> cases = {
        {" 1.5", "1.5"}, {"x#", ""}, {"", ""}, {" ", ""}, {"-2,5", "-2.5"}, {"1.#INF", ""},
    };
    for (const TextCase& c : cases) {
        std::string text = c.input;
        EXPECT_EQ(formula_text::CleanExpressionText(text), c.expected) << c.input;
    }
    std::string consumed = "2*x";
    EXPECT_EQ(formula_text::CleanExpressionText(consumed), "2*x");
    EXPECT_TRUE(consumed.empty());
}

}  // namespace

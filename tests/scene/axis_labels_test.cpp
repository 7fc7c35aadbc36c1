/*
 * Checks the label texts made from plain numbers, with no drawing and no OpenGL recorder involved.
 * The 2D labels drop decimals they do not need and stop at four, the 3D labels keep exactly one,
 * and both group thousands. The cases do not depend on each other, but the locale case changes a
 * setting of the whole process and has to put it back.
 */
#include "scene/axis_labels.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

struct LabelRow {
    const char* name;
    float value;
    const char* text;
};

TEST(AxisLabels, TwoDimensionalLabelsUseTheFewestDecimals) {
    // 3 * 0.2f is slightly more than 0.6 as a float, so a label must be rounded before its
    // trailing zeros go. A value lost in the rounding keeps its zeros: 0.00002 gives "0.0000", not
    // "0".
    const LabelRow rows[] = {
        {"whole", 10.0f, "10"},
        {"half step", 1.5f, "1.5"},
        {"below one has a leading zero", 0.2f, "0.2"},
        {"three steps of 0.2", 3 * 0.2f, "0.6"},
        {"five steps of 0.02 read as 0.1", 5 * 0.02f, "0.1"},
        {"five steps of 0.01", 5 * 0.01f, "0.05"},
        {"four decimals", 0.0002f, "0.0002"},
        {"more than four decimals are cut", 0.00002f, "0.0000"},
        {"thousands are grouped", 1000.0f, "1,000"},
        {"large", 2500000.0f, "2,500,000"},
    };
    for (const auto& row : rows) EXPECT_EQ(axis_labels::tickLabel2D(row.value), row.text) << row.name;
}

TEST(AxisLabels, StepsOfTheExamplesGiveClearLabels) {
    auto labels = [](float step, int count) {
        std::string all;
        // A space follows each label, so the expected strings end in one.
        for (int i = 1; i <= count; ++i) all += axis_labels::tickLabel2D(i * step) + " ";
        return all;
    };
    EXPECT_EQ(labels(0.5f, 4), "0.5 1 1.5 2 ");
    EXPECT_EQ(labels(0.2f, 5), "0.2 0.4 0.6 0.8 1 ");
    EXPECT_EQ(labels(0.0002f, 2), "0.0002 0.0004 ");
    EXPECT_EQ(labels(0.1f, 10), "0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1 ");
    EXPECT_EQ(labels(0.02f, 5), "0.02 0.04 0.06 0.08 0.1 ");
}

TEST(AxisLabels, PiLabels) {
    EXPECT_EQ(axis_labels::piLabel(1, false), "pi");
    EXPECT_EQ(axis_labels::piLabel(2, false), "2pi");
    EXPECT_EQ(axis_labels::piLabel(1, true), "-pi");
    EXPECT_EQ(axis_labels::piLabel(3, true), "-3pi");
}

TEST(AxisLabels, SpaceLabelsHaveOneDecimal) {
    EXPECT_EQ(axis_labels::tickLabel3D(-5.0), "-5.0");
    EXPECT_EQ(axis_labels::tickLabel3D(0.0), "0.0");
    EXPECT_EQ(axis_labels::tickLabel3D(2.5), "2.5");
    EXPECT_EQ(axis_labels::tickLabel3D(2.25), "2.3");   // halves away from zero
    EXPECT_EQ(axis_labels::tickLabel3D(-0.04), "0.0");  // no "-0.0"
    EXPECT_EQ(axis_labels::tickLabel3D(-0.5), "-0.5");
    EXPECT_EQ(axis_labels::tickLabel3D(1200.0), "1,200.0");
}

TEST(AxisLabels, DecimalPointWhateverTheLocale) {
    // A locale with a decimal comma must not change the labels.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string returned.
    const std::string saved = previous ? previous : "C";
    // If neither locale is installed, the current one stays and the checks run without a decimal
    // comma.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(axis_labels::tickLabel2D(1.5f), "1.5");
    EXPECT_EQ(axis_labels::tickLabel3D(-2.5), "-2.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(AxisLabels, WholeNumbers) {
    EXPECT_EQ(axis_labels::wholeNumber(-3), "-3");
    EXPECT_EQ(axis_labels::wholeNumber(0), "0");
    EXPECT_EQ(axis_labels::wholeNumber(12), "12");
}

}  // namespace

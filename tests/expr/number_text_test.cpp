/*
 * Checks the conversion between numbers and their text in both directions, mostly with tables of
 * cases walked by a loop. Separate functions write floats, doubles and numbers with a fixed count
 * of decimals. For reading, scanNumber reports a value and how many characters it took, while
 * leadingNumber gives the value alone. Values read are compared exactly, so a result one rounding
 * step off fails.
 */
#include "expr/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(NumberTextTest, FormatsAsTheProgramShowsNumbers) {
    struct Case {
        float value;
        std::string text;
    };
    // Seven significant digits are kept and trailing zeros dropped. 1234567 is written out, while
    // 12345678 has eight whole digits and becomes 1.234568E+07; at the small end 0.0001 stays
    // plain and 0.00001 becomes 1E-05.
    const std::vector<Case> cases = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {-2.0f, "-2"},
        {0.5f, "0.5"},
        {-0.25f, "-0.25"},
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {3.1415926f, "3.141593"},
        {1.41421356f, "1.414214"},
        {89.99979f, "89.99979"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e-7f, "1E-07"},
        {-1.5e30f, "-1.5E+30"},
        {0.33349609f, "0.3334961"},
        {std::numeric_limits<float>::infinity(), "1.#INF"},
        {-std::numeric_limits<float>::infinity(), "-1.#INF"},
        {std::nanf(""), "1.#QNAN"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.text;
}

// A value computed in double shows its own seven digits, where the float nearest to it would show
// others (the float of 0.12837455 is 0.12837454676...); the layout is formatNumber's.
TEST(NumberTextTest, FormatsADoubleByItsOwnDigits) {
    struct Case {
        double value;
        std::string text;
    };
    // In 0.128374553525899 the seventh digit is followed by 53, so it rounds up to 0.1283746;
    // passed through a float it would round down to 0.1283745.
    const std::vector<Case> cases = {
        {0.128374553525899, "0.1283746"},  {-7.85398163397448, "-7.853982"}, {0.0628318530717959, "0.06283185"},
        {0.367879441171442, "0.3678794"},  {4.811252243246881e-11, "4.811252E-11"},
        {12345678.0, "1.234568E+07"},      {0.0001, "0.0001"},             {-0.0, "0"},
        {1e-5, "1E-05"},                   {std::numeric_limits<double>::infinity(), "1.#INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDoubleNumber(c.value), c.text) << c.text;
}

TEST(NumberTextTest, ScansTheLeadingNumber) {
    struct Case {
        std::string text;
        DecimalComma comma;
        double value;
        std::size_t length;
    };
    // Length 0 means no number was found, as with a leading blank. An exponent mark without digits
    // stays unread, so 1e has length 1. Underflow yields 0 but still counts the whole text.
    const std::vector<Case> cases = {
        {"1,5", DecimalComma::Yes, 1.5, 3},   {"1,5", DecimalComma::No, 1.0, 1},
        {"1.5.3", DecimalComma::No, 1.5, 3},  {"1,5,3", DecimalComma::Yes, 1.5, 3},
        {".5", DecimalComma::No, 0.5, 2},     {"5.", DecimalComma::No, 5.0, 2},
        {"-2.5x", DecimalComma::No, -2.5, 4}, {"+7", DecimalComma::No, 7.0, 2},
        {"1e5", DecimalComma::No, 1e5, 3},    {"2.5E-3", DecimalComma::No, 2.5e-3, 6},
        {"1d3", DecimalComma::No, 1000.0, 3}, {"1e", DecimalComma::No, 1.0, 1},
        {"1e+", DecimalComma::No, 1.0, 1},    {".", DecimalComma::No, 0.0, 0},
        {"", DecimalComma::No, 0.0, 0},       {"abc", DecimalComma::No, 0.0, 0},
        {" 5", DecimalComma::No, 0.0, 0},     {"0.1", DecimalComma::No, 0.1, 3},
        {"1e-400", DecimalComma::No, 0.0, 6}, {"0.000001e-330", DecimalComma::No, 0.0, 13},
    };
    for (const Case& c : cases) {
        const NumberPrefix read = scanNumber(c.text, c.comma);
        EXPECT_EQ(read.value, c.value) << c.text;
        EXPECT_EQ(read.length, c.length) << c.text;
    }
    EXPECT_EQ(scanNumber("1e400").value, HUGE_VAL);
    EXPECT_EQ(scanNumber("-1e99999999999").value, -HUGE_VAL);
    EXPECT_EQ(scanNumber(std::string(400, '9')).value, HUGE_VAL);
    // Digits and exponent must be combined before the range is judged: 1E-401 alone would
    // underflow to 0, but times 1E400 it is 0.1.
    EXPECT_EQ(scanNumber("0." + std::string(400, '0') + "1e400").value, 0.1);
}

// Text without a leading number gives 0, so the result alone does not tell x12 from a real 0.
TEST(NumberTextTest, LeadingNumberSkipsBlanks) {
    EXPECT_EQ(leadingNumber("  7"), 7.0);
    EXPECT_EQ(leadingNumber("\t-3abc"), -3.0);
    EXPECT_EQ(leadingNumber("12 frames"), 12.0);
    EXPECT_EQ(leadingNumber("x12"), 0.0);
    EXPECT_EQ(leadingNumber("2,5", DecimalComma::Yes), 2.5);
}

TEST(NumberTextTest, FixedDecimalsWhateverTheLocale) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // A negative count of decimals acts as 0, and a value that rounds to zero loses its sign:
    // -0.00001 to two decimals is 0.00.
    const Case cases[] = {
        {0.2, 1, "0.2"},         {1.4000000953674316, 1, "1.4"},
        {1.0, 0, "1"},           {-3.0, 0, "-3"},
        {-0.5, 1, "-0.5"},       {1234567.5, 1, "1234567.5"},
        {0.0005, 4, "0.0005"},   {2.0, 3, "2.000"},
        {-0.00001, 2, "0.00"},   {-0.0, 0, "0"},
        {0.125, 7, "0.1250000"}, {5.0, -1, "5"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatFixedDecimals(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(formatFixedDecimals(HUGE_VAL, 2), "1.#INF");
    EXPECT_EQ(formatFixedDecimals(std::nan(""), 2), "1.#QNAN");
    // The largest double has 309 whole digits.
    EXPECT_EQ(formatFixedDecimals(1.7976931348623157e308, 20).size(), 309u + 21u);
}

}  // namespace

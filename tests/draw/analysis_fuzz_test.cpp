// Random analyses of 2D functions from a fixed seed, made as the analysis fuzz target makes them
// (fuzz/analysis_fuzz_case.h): formulas built from the language's functions, operators and extreme
// constants, ranges from tiny to 1E+38 (reversed ones and ends typed as formulas too), step counts
// from 1 to 500 (and refused ones), and every analysis switch with an integral and an arc length.
// Whatever the case, the drawing must not fail, no printed number may be NaN or infinite, and every
// root, extremum and inflection listed for a Cartesian curve lies inside the range the graph stored.
// The inputs the fuzz target kept are run the same way.

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "fuzz/analysis_fuzz_case.h"

namespace analysis_fuzz {
namespace {

class AnalysisFuzzTest : public DrawTest {
protected:
    /// Runs a case and checks what every case must show; the label names the case in a failure.
    void expectSound(const AnalysisCase& c) {
        const std::string label = "case: " + encode(c);
        // Only the result box is read: the recorder keeps no log of the thousands of markers some
        // cases draw.
        recorder.clearLog();
        recorder.keepLog(false);
        Outcome o;
        ASSERT_NO_THROW(o = run(c)) << label;
        if (!o.applied) return;
        const QString text = QString::fromStdString(o.text);
        EXPECT_FALSE(text.contains(QRegularExpression("nan|inf", QRegularExpression::CaseInsensitiveOption)))
            << label << "\n" << o.text;
        if (c.polar) return;
        // One float step of the larger end, and the seven printed digits.
        const double lo = std::min(o.minV, o.maxV), hi = std::max(o.minV, o.maxV);
        const double slack = std::max(std::fabs(lo), std::fabs(hi)) * 1e-6;
        const QRegularExpression listed("(?:根|极大值点|极小值点|拐点): x=(-?[0-9.]+(?:E[-+]?[0-9]+)?)");
        for (auto it = listed.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const double x = m.captured(1).toDouble();
            EXPECT_TRUE(x >= lo - slack && x <= hi + slack)
                << label << "\n    listed " << m.captured(0).toStdString() << " outside " << lo << ".." << hi;
        }
    }

    /// Runs kept fuzz inputs, each in the fuzz target's byte layout, up to the first failure.
    void expectAllSound(const std::vector<std::string>& kept) {
        for (const std::string& input : kept) {
            expectSound(decode(reinterpret_cast<const uint8_t*>(input.data()), input.size()));
            if (HasFailure()) return;
        }
    }
};

std::string pick(std::mt19937& random, const std::vector<std::string>& items) {
    return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random)];
}

std::string formula(std::mt19937& random, int depth) {
    static const std::vector<std::string> atoms = {"x", "x", "x", "1", "0.5", "2", "pi", "-3", "0",
                                                   "1E+30", "1E-30", "100000", "0.0000001"};
    static const std::vector<std::string> functions = {
        "sin", "cos", "tan", "exp", "log", "sqr", "abs", "int", "asin", "acos", "atan", "sinh",
        "cosh", "tanh", "asinh", "acosh", "atanh", "sec", "csec", "ctan"};
    static const std::vector<std::string> operators = {"+", "-", "*", "/", "^"};
    const int choice = depth <= 0 ? 0 : std::uniform_int_distribution<int>(0, 3)(random);
    if (choice == 0) return pick(random, atoms);
    if (choice == 1) return pick(random, functions) + "(" + formula(random, depth - 1) + ")";
    return "(" + formula(random, depth - 1) + ")" + pick(random, operators) + "(" +
           formula(random, depth - 1) + ")";
}

TEST_F(AnalysisFuzzTest, RandomAnalysesPrintFiniteValuesInsideTheRange) {
    std::mt19937 random(20261216);
    static const std::vector<std::pair<std::string, std::string>> ranges = {
        {"-3", "3"},          {"0", "1"},       {"1", "0"},      {"-1E+30", "1E+30"}, {"-3.4E+38", "3.4E+38"},
        {"1000", "-5.59901"}, {"0", "4*pi"},    {"-5*pi", "0"},  {"0.000001", "0.000002"},
        {"-10", "tan(pi/2)"}, {"-2", "2"},      {"100", "1E+6"}, {"-1", "-1.0000001"}};
    static const std::vector<std::string> steps = {"1", "2", "3", "10", "37", "200", "500", "0", "-5"};
    static const std::vector<std::string> limits = {"0", "1", "-1", "pi", "1E+30", "-2*pi", "3"};
    for (int round = 0; round < 160; ++round) {
        AnalysisCase c;
        c.polar = random() % 4 == 0;
        c.roots = random() % 2;
        c.maxima = random() % 2;
        c.minima = random() % 2;
        c.inflections = random() % 2;
        c.integral = random() % 3 == 0;
        c.arcLength = random() % 3 == 0;
        c.formula = formula(random, 3);
        const auto& range = ranges[random() % ranges.size()];
        c.rangeMin = range.first;
        c.rangeMax = range.second;
        c.steps = pick(random, steps);
        c.integralFrom = pick(random, limits);
        c.integralTo = pick(random, limits);
        c.arcFrom = pick(random, limits);
        c.arcTo = pick(random, limits);
        expectSound(c);
        if (HasFailure()) return;
    }
}

// Inputs the fuzz target kept (in the layout of analysis_fuzz_case.h): each ran over its time limit in
// the sanitized fuzz build. Most are formulas that are 0 or constant over the whole range. The slow
// ones (thousands of points, or vast numbers of turns a segment) are in suites of their own below, so
// that the test run can replay them beside each other.
TEST_F(AnalysisFuzzTest, KeptInputsPrintFiniteValuesInsideTheRange) {
    expectAllSound({
        std::string("\036x(+1)*x.00x(+1)*x0", 19),
        std::string("5-\000\000\000\000\000\000\000\0244999y999y\007", 20),
        std::string("x\01499x910x00\007", 12),
        std::string("\370x4\004\004sinh+051", 13),
        std::string("95pi00x9,1", 10),
        std::string("\036(x+1)*(x/1.0*5x)00(+2.001x+1)*1\01220", 35),
        std::string("0+203\036(x+10)", 12),
        std::string("\036(x+2)*(1)1.000\012-\02213\012pi20", 25),
        std::string("4999a\000\000\002\000\013a\000\013A", 14),
        std::string("\036(x+1)*(x+\000\0070050*x)(+2.001x+1)*0\01220", 35),
        std::string("1R4901R490", 10),
        std::string("\0364+(x10*00)*(x+0.001)\012-0E+300", 29),
        std::string("\036000(x+1)*(+000)*(10000a01)\013-2\0121\012.0", 35),
        std::string("\036(x+1)*(x+0.0005*x)(+1.001x+1)*0\01220", 35),
        std::string("\036(x+1)*0x.0(0+05)*(x+0.001)\012-0E+300", 35),
        std::string("\036(x+1)*(x+\000\0070000*x)(+2.0+x)110*0\01220", 35),
        std::string("\236(x+1)*(x+1.0005)*(0)-1\0121\01210", 28),
        std::string("\036(x+1)0cosh(1a001x)(+1a001x+1)*1\01220", 35),
        std::string("\023(x+1)*(x+\000\0070000*x)(+.2),1x*10*1120", 35),
        std::string("\036(x+1)*(1/x.0+0(4x)01x+1)*1\01215", 30),
        std::string("\036(x+1)*ctan(\000\000\000\000\000\000\000\00050*x)(+1.1)*0\0122", 35),
        std::string("\036(x+2)*(\001\000.50r00*x)(+2.001x+1)*1\01220", 35),
        std::string("z\010\013\000\021\000a\000\021\000a\007A\000a\007A\000\007A\000a\007\001\002A\000", 27),
        std::string("\036(x+1)*(x/1.0x0*50)(+2.001x+1)*1\01220", 35),
        std::string("\036(x)+05A9A.05A9A4", 17),
        std::string("\036(+x0)tan(\000\000A\000\000\000\000\000\000\020+4.1x)*1\0122\000\000\000\000\000", 35),
        std::string("\036(x+1)*ctan(\000\000\000\000\000\000\000\000\000\000+2.1x+5)*0\01210", 35),
        std::string("}0a,42a2a149/\0165\012\00099.\000\000\010\000\000\000\000", 27),
        std::string("0.0000001a\007A\000a\004a\007A\000a", 20),
        // 61A-99tan(3x63x600000000000) over -37..3 at 200 steps (roots, minima, inflections, the
        // integral and the arc length): a tangent of x^2 whose poles near -37 lie 4E-16 apart, some
        // twenty of them between neighbouring doubles.
        std::string("z61A-99tan(3x63x600000000000)\012-37", 33),
        // (x.2)^44444 over -3..3 (roots, minima, inflections, the integral): 0 in double throughout,
        // its derivatives too.
        std::string(":(x.2)^44444", 12),
        // r=cos(0^0a000200000), a fast polar wave, over -3..2997 at 200 steps: inflections and the
        // integral.
        std::string("1cos(0^0a000200000)\012-3\0123*999", 28),
        // The roots of cos(000002.0000001x07014-1676)500194 over -3..3 at 200 steps: some 26800 of
        // them, each a root; and of a cosine as fast typed with a comma.
        std::string("\002cos(000002.0000001x07014-1676)500194", 37),
        std::string("\002cos(000002.0040001x07014,1676)570194", 37),
        // Every kind of point of sin(5000*x)^2 over 0..1 at 10000 steps: some 8000 listed.
        std::string("\036sin(5000*x)^2\0120\0121\01210000", 24),
        // The same, and sin(5000*x)^4, at 1000 steps: each segment cut at the curve's scale, whose
        // reading grows without bound toward every touch of 0 (seconds of cuts crowding there).
        std::string("\036sin(5000*x)^2\0120\0121\0121000", 23),
        std::string("\036sin(5000*x)^4\0120\0121\0121000", 23),
        // Every kind of point of -x^-8440 (typed with a control byte after ^) over -3..3: none
        // listed; its values overflow the doubles within about 0.92 of 0 and fall below the least
        // double beyond about 1.09.
        std::string("\036-x^\002-8440", 10),
        // Every kind of point of sin(100*x)*exp(-x^2) over -30..10 at 10000 steps (some 3800
        // listed), a range that reaches where exp(-x^2) falls below the least double.
        std::string("\036sin(100*x)*exp(-x^2)\012-30\01210\01210000", 34),
        // acosh(cos(0.0000000000001)) over 0..1 at 3173 steps, every kind of point: 0 in double, where
        // cos(1E-13) is 1, and beyond acosh's domain in 50 digits, whose acosh once threw.
        std::string("\036acosh(cos(0.0000000000001))\0120\0121\0123173", 37),
        // The inflections of sin(x) over -4E+18..0 at 4804 steps, and its integral from -40000007:
        // some 6.4 million turns under the integral.
        std::string("0\002sin(x)\012-0.4E19\0120\0124804\012-1-40000006.", 36),
        // Every kind of point of (x+2)*2*0.0142^(x+1.001) over -2.2..19005 at 200 steps: an
        // exponential whose scale reads as 400 turns in every segment, which were each followed
        // step by step and then dropped, since the curve bends away from 0 throughout.
        std::string("\036(x+2)2*(.0142)^(x+1.001)\012-2.2\01219005", 36),
        // The roots (with the extrema, the integral and the arc length) of polar curves that run over
        // their own trace hundreds of times: r=2+cos(a)665 over 2042..3 and r=1 over 909999..3. Each
        // touch of the axis looked for a pole between the doubles beside it in 50 digits, though a
        // bounded radius has none.
        std::string("o2+cos(a)665\0122042", 17),
        std::string("w1\0120909999", 10),
        // Every kind of point of x^3^344-20 over -20..2, with the integral and the arc length from 0
        // to 1: x^1032-20, -20 to the last bit over most of 0..1, which the quadrature read as a
        // staircase until it ran out of evaluations (no integral printed, nor a length); and a power
        // typed with control bytes whose integral did the same.
        std::string("~x^3^344-20\012-20\0122", 17),
        std::string("~x^\001\000\000\000\000\000\000499-9", 15),
        // Every kind of point of y*exp(-x)*sin(2*8) over -1..6 at 10000 steps: 0 throughout (y is 0),
        // which double computes exactly; each sample was asked again in 50 digits, with both doubles
        // beside it.
        std::string("\036y*exp(-x)*sin(2*8)\012-1\0126\01210000", 30),
    });
}

class AnalysisFuzzFastTurnsTest : public AnalysisFuzzTest {};

TEST_F(AnalysisFuzzFastTurnsTest, KeptInputsPrintFiniteValuesInsideTheRange) {
    expectAllSound({
        // A constant polar radius over some 80000 turns at 9009 steps: thousands of closer looks
        // whose finer samples each change sign.
        std::string("\273sin(cosh(2*pi))\012150-.00\012500000\0129009", 36),
        // cos(x*100000000001) over -3..2 at 4999 steps, roots: the doubles still resolve each turn
        // (some 140000 of them a period), but every segment holds 1.6E+7 turns, and the search lists
        // thousands of places where the samples alias them.
        std::string("\002cos(x100000000001)\012-3\0122\0124999", 29),
        // sin(1002*x)*exp(-x^2) over -10..10 at 10000 steps, every kind of point: some 19000 points
        // listed, each costing its search and its marker.
        std::string("\036sin(1002x)*exp(-x^2)\012-10\01210\01210000", 34),
        // x*exp(-x)*sin(3*x)*1-1 (exp typed exP) over 6..10000 at 200 steps, every kind of point:
        // some 1500 listed, 95 turns in each segment, the wave's turn rate read where its values
        // fall below the normal doubles.
        std::string("\036x*exP(-x)*sin(3*x)1-1\0126\01210000", 30),
        // sin(1000*x)*exp(-x^2) over -10..10 at 1008 steps, every kind of point: some 19000 listed,
        // three turns in each segment.
        std::string("\036sin(1000*x)*exp(-x^2)\012-10\01210\0121008", 34),
        // A constant polar radius 6 from 6.9E+14 down to 6663 radians at 6666 steps (roots, minima,
        // inflections, the integral): every segment spans some 1.6E+10 turns.
        std::string(";06\012663333333332pi332\0126663\0126666-66*32", 37),
        // r=660 over 6660..6666666660 at 6660 steps, the same switches: 160000 turns a segment.
        std::string(";660\0126660\0126666666660\0126660\012666666", 32),
        // r=1 from about -25 to 200001 radians (the step count typed as 1E+20), roots and maxima:
        // some 32000 turns of a circle.
        std::string("\0071\012-\007(\000-\000\000\00025)\012200001\0121E+20", 27),
        // r=1 from 1143-4409 down to 1143-4499924 radians at 4190 steps, roots and maxima: some
        // 700000 turns.
        std::string("\0071\0121143-4409\0121143-4499924\01204190\0124", 33),
    });
}

class AnalysisFuzzManyRootsTest : public AnalysisFuzzTest {};

TEST_F(AnalysisFuzzManyRootsTest, KeptInputsPrintFiniteValuesInsideTheRange) {
    expectAllSound({
        // cos(x*90000) over -3..2 at 4999 steps, roots: some 29 of them in each segment, where each
        // derivative turns as often as the curve, so that the splits at their turns never end.
        std::string("\002cos(x0090000)\012-3\0122\0124999", 24),
    });
}

class AnalysisFuzzLongListsTest : public AnalysisFuzzTest {};

TEST_F(AnalysisFuzzLongListsTest, KeptInputsPrintFiniteValuesInsideTheRange) {
    expectAllSound({
        // The roots of sin(x) over -3.1E+07..4 (some 59000 listed), and the roots and maxima of
        // sin(x-1)3. over 3E+10..4 (some 135000, as many as the search's budget of turns finds), both
        // typed with control bytes: lists of many points, each costing its search and its marker.
        std::string("\002sin(X)\012-3.1E+07\0124\001\012191E+20\0124\001\01212.ino", 37),
        std::string("\006sin(X-1)3.\0123E+10\0124.\0123E+21\012\230\001\012149pin(", 37),
        // Every kind of point of tan(x) over -100004..5 at 10000 steps (some 14700 listed, among
        // some 31800 poles), with the integral and the arc length.
        std::string("~tan(x)\012-100004\0125\01210000\012-1\0125\012105", 32),
        // Every kind of point of x*exp(-x)*sin(3*x)441 over 4..10000 at 200 steps: some 2000 listed,
        // most beyond x=745, where double's values underflow and each is placed in 50 digits.
        std::string("\036x*exp(-x)*sin(3*x)441\0124\01210000", 30),
        // The roots of sin(x) over 7-91300..3 (typed with a control byte): 29060 listed.
        std::string("\002sin(x)\0127\000-91300", 16),
    });
}

}  // namespace
}  // namespace analysis_fuzz

// The integrals, areas and arc lengths the result box prints: each should take well within 20 ms
// (the decision whether it exists, and the quadrature to its error target); sin(100*x)^2 over
// 0..1000 (3·10⁴ periods) within 50 ms, sin(1000*x)^2 over 0..1000 (3·10⁵ periods) within 300 ms,
// and nothing, whatever its limits, more than 0.3 s (the last four cases). Each case goes the
// way of the result box: its limits typed as formulas and read as the dialog reads them, an arc
// length from the curve's derivative between the lower and the upper limit, and its label shows
// the value as the result box prints it. The other arc lengths are given by their integrands.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "expr/derivative.h"
#include "expr/expression.h"
#include "expr/integrand.h"
#include "expr/integration.h"
#include "expr/number_text.h"
#include "expr/precise_formula.h"
#include "expr/text_cleanup.h"
#include "platform/messages.h"

namespace {

struct Case {
    const char* name;
    const char* integrand;
    const char* from;  // the limits as typed into the dialog
    const char* to;
    bool length = false;  // the arc length of the curve y = integrand, as the result box takes it
};

// A limit as the dialog reads a typed formula: computed in double with pi as π and rounded once
// to the nearest float.
float typedLimit(const char* text) {
    // A plain number ("-1E+6") is read as a number, as the dialog reads it, before any formula.
    const std::string_view body(text);
    const NumberPrefix plain = scanNumber(body);
    if (plain.length > 0 && plain.length == body.size()) return static_cast<float>(plain.value);
    Formula compiler;
    std::string postfix;
    if (compiler.InfixToPostfix(formula_text::InsertMultiplySigns(text), postfix) != 0) std::abort();
    const std::optional<float> value = precise_formula::nearestFloat(precise_formula::PreciseFormula(postfix));
    if (!value) std::abort();
    return *value;
}

// The value as the result box prints it.
std::string printed(const integration::Integral& r) {
    if (!r.exists || !r.settled) return "积分不收敛";
    if (r.beyondRange) return "结果超出范围。";
    return formatDoubleNumber(r.printed);
}

const Case kCases[] = {
    {"x^(-0.7)", "x^(-0.7)", "0", "1"},
    {"x^(-0.9)", "x^(-0.9)", "0", "1"},
    {"int(x)", "int(x)", "0", "1000"},
    {"abs(sin(x))", "abs(sin(x))", "0", "100"},
    {"sin(1/x)", "sin(1/x)", "0", "1"},
    {"semicircle length", "sqr(1+(0-x/sqr(1-x^2))^2)", "-1", "1"},
    {"1/sqr(abs(x+1))", "1/sqr(abs(x+1))", "-2", "2"},
    {"1/sqr(sin(x)) to the float below pi", "1/sqr(sin(x))", "0", "3.141592503"},
    {"1/sqr(sin(x)) to pi", "1/sqr(sin(x))", "0", "pi"},
    {"sin(x) to 40 pi", "sin(x)", "0", "40*pi"},
    {"tan(x) with poles", "tan(x)", "-100", "100"},
    {"x^1000", "x^1000", "-2", "2"},
    {"length of 1E+20 x", "sqr((100000000000000000000)^2+1)", "-1", "1"},
    {"1/x from 0", "1/x", "0", "1"},
    {"1/(x-1)^2", "1/(x-1)^2", "0", "2"},
    {"1/x across 0", "1/x", "-1", "1"},
    {"sin(1/x)/x^2", "sin(1/x)/x^2", "0", "1"},
    {"cardioid length", "sqr((1+cos(x))^2+(0-sin(x))^2)", "0", "2*pi"},
    {"cusp length", "sqr((2*x)^2+(3*x^2)^2)", "-1", "1"},
    {"astroid length", "sqr((3*cos(x)^2*(0-sin(x)))^2+(3*sin(x)^2*cos(x))^2)", "0", "2*pi"},
    {"log(x)", "log(x)", "0", "1"},
    // Powers close to -1 and powers of the logarithm.
    {"x^(-0.997)", "x^(-0.997)", "0", "1"},
    {"abs(x)^(-0.996)", "abs(x)^(-0.996)", "-1", "1"},
    {"1/(x*log(x)^2)", "1/(x*log(x)^2)", "0", "0.5"},
    {"1/(x*(1+log(x)^2))", "1/(x*(1+log(x)^2))", "0", "1"},
    {"1/(x*log(x))", "1/(x*log(x))", "0", "0.3"},
    // Growing oscillation at a point.
    {"cos(1/x)/x^0.8", "cos(1/x)/x^0.8", "0", "1"},
    {"cos(1/x)/x", "cos(1/x)/x", "0", "1"},
    {"sin(1/x) across 0", "sin(1/x)", "-0.001", "0.001"},
    // Long oscillating ranges.
    {"sin(1000*x)^2", "sin(1000*x)^2", "0", "1000"},
    {"sin(100*x)^2", "sin(100*x)^2", "0", "1000"},
    {"abs(sin(1000*x))", "abs(sin(1000*x))", "0", "10"},
    {"int(100*sin(x))", "int(100*sin(x))", "0", "100"},
    {"sin(x^2) to 1000", "sin(x^2)", "0", "1000"},
    {"sin(x)/x over 2E+6", "sin(x)/x", "-1E+6", "1E+6"},
    // Ranges over many decades, and tiny values.
    {"x*cos(x) to 4 pi", "x*cos(x)", "0", "4*pi"},
    {"x to 1E-20", "x", "0", "1E-20"},
    {"exp(-x) to 1E+8", "exp(-x)", "0", "1E+8"},
    {"1/(1+x^2) over 2E+20", "1/(1+x^2)", "-1E+20", "1E+20"},
    {"exp(-x^2) over 2E+8", "exp(-x^2)", "-1E+8", "1E+8"},
    {"x*exp(-x) from 1E+30", "x*exp(-x)", "1E+30", "0"},
    // Arc lengths: reversed, and over a range where the curve is partly undefined.
    {"length of x^2-2 reversed", "x^2-2", "3", "-3", true},
    {"length of sqr(x) over -1..1", "sqr(x)", "-1", "1", true},
    // What must end within 0.3 s whatever it finds.
    {"tan(x) to 1E+20", "tan(x)", "-100", "1E+20"},
    {"1/sin(x) to 1E+10", "1/sin(x)", "1", "1E+10"},
    {"length of log((x/(-10))^csec(1.5*x))", "log((x/(-10))^csec(1.5*x))", "-1E+30", "1E+6", true},
    // 1.6·10⁸ periods: more than an integral's time can sum.
    {"sin(x)/x over 1E+9", "sin(x)/x", "-16", "1000001010"},
    // 6.4·10⁶ periods: also more than an integral's time can sum.
    {"sin(x) over 4E+7", "sin(x)", "-40000007", "0"},
    // Sines and tangents of vast arguments, each of which reduces its argument the long way.
    {"sin(x)-0.5 over 2E+20", "(sin(x))-0.5", "-1E+20", "1E+20"},
    {"acos(-(actanh(tan(x)))) to -6E+13", "acos(-(actanh(tan(x))))", "3185", "-6.047E+13"},
    {"sech(acos(tan(0.25-x))) over 2E+8", "sech(acos(tan(0.25-x)))", "-1E+8", "1E+8"},
};

void integrate(benchmark::State& state, const Case& c) {
    platform::ScopedMessageRecorder messages;
    std::string integrand = c.integrand;
    if (c.length) {
        std::string slope;
        differentiation::differentiateText(c.integrand, slope);
        integrand = "sqr((" + slope + ")^2+1)";
    }
    // An arc length runs from the lower limit to the upper, whichever way they are typed.
    float from = typedLimit(c.from), to = typedLimit(c.to);
    if (c.length && to < from) std::swap(from, to);
    integration::Integral result;
    for (auto _ : state) {
        result = integration::IntegrateChecked(from, to, integrand, 1);
        benchmark::DoNotOptimize(result);
    }
    // What it printed, so that a faster run can be told from one that gave up.
    char label[160];
    std::snprintf(label, sizeof label, "%s %s (%d digits) %.12g +- %.2g",
                  !result.exists ? "diverges" : !result.settled ? "unsettled" : "value", printed(result).c_str(),
                  result.digits, result.exact, result.error);
    state.SetLabel(label);
}

// The area between two curves as the result box takes it: the integral of |f1 - f2| between each two
// neighbouring intersections (those the window lists for the curves below over -5..5 at 100
// steps), the pieces together within the 0.3 s of one integral. Each piece once took the time of
// a whole integral, and one that ran out of time added 0 to an area printed as right.
void areaBetweenIntersections(benchmark::State& state) {
    platform::ScopedMessageRecorder messages;
    const std::string integrand = "abs((((asin(sin(x)))-x)^(actan(cos(2.7*x))))-(x+(x^x)))";
    const float at[] = {-1e-6f, 0.1531191f, 0.204834f, 0.3f};
    bool settled = true;
    double sum = 0.0;
    for (auto _ : state) {
        const integration::SharedTime oneArea;
        settled = true;
        sum = 0.0;
        for (size_t k = 1; k < std::size(at) && settled; ++k) {
            const integration::Integral piece = integration::IntegrateChecked(at[k - 1], at[k], integrand, 1);
            settled = std::isfinite(piece.error);
            sum += piece.exact;
        }
        benchmark::DoNotOptimize(sum);
    }
    char label[120];
    std::snprintf(label, sizeof label, "%s %.9g (goal: within 300 ms)", settled ? "value" : "unsettled", sum);
    state.SetLabel(label);
}

const bool registered = [] {
    for (const Case& c : kCases) {
        const std::string name = std::string("Integrate/") + c.name;
        benchmark::RegisterBenchmark(name.c_str(), integrate, c)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Integrate/area between intersections, pieces sharing one time",
                                 areaBetweenIntersections)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

// Speed of the 2D analysis search (roots, extrema, inflections, intersections) against sampling the
// same curve. Goals in a Release build at 10000 steps: at most 50 us per listed point, an ordinary
// curve (a few dozen points) within 4x the time to sample it, and no analysis over 0.5 s whatever
// its range and step count.
//
// Each case reports, besides its time, the counters "points" (what the analysis lists),
// "us_per_point" and "x_sampling" (the analysis time over the time to sample the same curve,
// measured before the run), and prints a line "ratio <case> <x_sampling> (goal ...)" that run.sh
// gathers. Those figures come from one run each, in wall-clock time; on a shared machine the
// ordinary curves' ratio is better read from the processor times of BM_OrdinaryCurve and
// BM_OrdinarySampling (the sampling of the same curve), the least of several repetitions of each.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "draw/zero_search.h"
#include "expr/derivative.h"
#include "expr/expression.h"
#include "expr/globals.h"
#include "expr/precise_formula.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/messages.h"
#include "sampling/sample_grid.h"

namespace {

using precise_formula::Estimate;
using precise_formula::PreciseFormula;
using precise_formula::Variable;

// A curve as the user types it: y = f(x) over a range in a number of steps, or two curves whose
// intersections are wanted.
struct Case {
    const char* name;
    const char* formula;
    float min, max;
    int32_t steps;
    const char* second = nullptr;  // the other curve of an intersection
};

std::string postfixOf(const std::string& text) {
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    std::string postfix;
    return compiler.InfixToPostfix(text, postfix) == 0 ? postfix : std::string();
}

// A derivative made as the window makes those of its searches: quietly, the box of a refused one
// recorded and dropped.
PreciseFormula derivativeOf(const std::string& text, std::string& derivative) {
    const platform::ScopedMessageRecorder quiet;
    if (!differentiation::differentiateText(text, derivative)) derivative.clear();
    return derivative.empty() ? PreciseFormula() : PreciseFormula(postfixOf(derivative));
}

zero_search::Function functionOf(const PreciseFormula& f) {
    if (f.empty()) return {};
    return [&f](double x, double e) { return f.at(x, Variable::X, e); };
}

std::shared_ptr<Graph> sampledCurve(const Case& c) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 0;
    g->CoordType = 1;
    g->FunForm = 2;
    g->ExpressZ = c.formula;
    g->MinV = c.min;
    g->MaxV = c.max;
    g->StepU = 1;
    g->StepV = c.steps;
    return g;
}

// What the result box lists for the case: every root, extremum and inflection of the curve, or
// the intersections of the two curves.
size_t analyse(const Case& c) {
    const SampleGrid grid{c.min, c.max, c.steps};
    if (c.second) {
        const PreciseFormula first(postfixOf(c.formula)), second(postfixOf(c.second));
        const zero_search::Function f = functionOf(first), g = functionOf(second);
        const zero_search::Function difference = [&](double x, double e) -> std::optional<Estimate> {
            const auto a = f(x, e), b = g(x, e);
            if (!a || !b) return std::nullopt;
            const double d = a->value - b->value;
            return Estimate{d, a->bound + b->bound + precise_formula::roundingOf(d)};
        };
        // f - g in 50 digits, as the window has it: stretches where double sees only rounding noise
        // are decided with it.
        const zero_search::Exact exact = [&](double x) -> std::optional<precise_formula::Fifty> {
            const auto a = first.exact(precise_formula::Fifty(x), Variable::X),
                       b = second.exact(precise_formula::Fifty(x), Variable::X);
            if (!a || !b) return std::nullopt;
            return precise_formula::Fifty(*a - *b);
        };
        if (zero_search::coincide(difference, exact, grid, c.steps)) return 1;
        // The derivatives of the difference, as the window makes them: each curve's first two, read
        // for their signs, as far as the differentiator makes both.
        const auto signsOf = [](const PreciseFormula& curve, const char* text) {
            auto d = std::make_shared<precise_formula::DerivativeSigns>(curve, Variable::X);
            std::string at = text;
            for (int k = 0; k < 2; ++k) {
                std::string derivative;
                PreciseFormula next = derivativeOf(at, derivative);
                if (derivative.empty()) break;
                d->append(std::move(next));
                at = derivative;
            }
            return d;
        };
        const auto df = signsOf(first, c.formula), dg = signsOf(second, c.second);
        std::vector<zero_search::Function> slopes;
        for (size_t k = 1; k <= std::min(df->size(), dg->size()); ++k)
            slopes.push_back([df, dg, k](double x, double e) -> std::optional<Estimate> {
                const auto a = df->at(k, x, e), b = dg->at(k, x, e);
                if (!a || !b) return std::nullopt;
                const double d = a->value - b->value;
                return Estimate{d, a->bound + b->bound + precise_formula::roundingOf(d)};
            });
        // The window lists at most 50 intersections: past them it asks only whether there are more.
        return zero_search::findZeros({difference, {}, {f, g}, slopes, exact, {}, {}}, grid, c.steps,
                                      {.touches = true, .ends = true, .countPast = 50})
            .size();
    }
    // The curve and its derivatives up to the third, searched as the window searches them: the
    // roots, the extrema and the inflections each by their own chain, in which the derivatives that
    // only split the segments of the one before are evaluated for their sign, each place printing
    // as it is (an explicit Cartesian curve).
    std::vector<PreciseFormula> formulas{PreciseFormula(postfixOf(c.formula))};
    std::string text = c.formula;
    for (int k = 0; k < 3; ++k) {
        std::string derivative;
        formulas.push_back(derivativeOf(text, derivative));
        if (derivative.empty()) {
            text.clear();
            break;
        }
        text = derivative;
    }
    const size_t made = static_cast<size_t>(std::count_if(formulas.begin() + 1, formulas.end(),
                                                          [](const PreciseFormula& f) { return !f.empty(); }));
    formulas.resize(4);
    const auto value = [&](size_t k) { return functionOf(formulas[k]); };
    // The derivatives that split the segments, as the window reads them: from one Taylor jet of the
    // curve per place where its sign is clear, else from their texts; each search with the
    // derivatives it is given.
    const auto signs = [&](size_t count) {
        auto d = std::make_shared<precise_formula::DerivativeSigns>(formulas[0], Variable::X);
        for (size_t k = 1; k <= std::min(count, made); ++k) d->append(formulas[k]);
        return d;
    };
    const auto splitter = [](const std::shared_ptr<precise_formula::DerivativeSigns>& d, size_t k) {
        return k <= d->size() ? zero_search::Function([d, k](double x, double e) { return d->at(k, x, e); })
                              : zero_search::Function();
    };
    // The same read for their size alone, as the window's searches ask where the doubles resolve
    // the curve.
    const auto sizer = [](const std::shared_ptr<precise_formula::DerivativeSigns>& d, size_t k) {
        return k <= d->size()
                   ? zero_search::Function([d, k](double x, double e) { return d->sizeAt(k, x, e); })
                   : zero_search::Function();
    };
    // The slope and the bending whose zeros are placed, and the samples' reading of them, as the
    // window's extrema and inflections take them: from the jet where it tells the sign.
    const auto searched = [](const std::shared_ptr<precise_formula::DerivativeSigns>& d, size_t k) {
        return zero_search::Function([d, k](double x, double e) { return d->withBound(k, x, e); });
    };
    const auto searchedForSign = [](const std::shared_ptr<precise_formula::DerivativeSigns>& d, size_t k) {
        return zero_search::Function([d, k](double x, double e) { return d->withBoundForSign(k, x, e); });
    };
    const auto roots = signs(2), extrema = signs(3), inflections = signs(3);
    // The extrema and the inflections share the jets at the samples, as the window's searches of
    // one curve do.
    if (formulas[0].hasJets(Variable::X)) {
        std::vector<double> places;
        for (int32_t k = 0; k <= c.steps; ++k) places.push_back(grid.at(k));
        const auto jets = std::make_shared<const precise_formula::SampleJets>(formulas[0], Variable::X, places, 2);
        extrema->shareSampleJets(jets);
        inflections->shareSampleJets(jets);
    }
    // The curve's samples read for their signs, as the window's root search reads them.
    const PreciseFormula& curve = formulas[0];
    const zero_search::Function curveForSign = [&curve](double x, double e) { return curve.atForSign(x, Variable::X, e); };
    // The fourth derivative, which tells where the doubles resolve an inflection, read as the
    // window reads it: from the curve's jet where it vouches for it, else from its text, made on
    // the first ask.
    const zero_search::Function fourth =
        text.empty() || made < 3 ? zero_search::Function()
                                 : zero_search::Function([&inflections, &text, &curve = formulas[0]](
                                                             double x, double e) -> std::optional<Estimate> {
                                       if (const auto jet = curve.derivatives(x, Variable::X, 4, e)) return jet->at[4];
                                       if (inflections->size() == 3 && !text.empty()) {
                                           std::string derivative;
                                           PreciseFormula d = derivativeOf(text, derivative);
                                           text.clear();
                                           if (!d.empty()) inflections->append(std::move(d));
                                       }
                                       return inflections->size() < 4 ? std::nullopt : inflections->at(4, x, e);
                                   });
    // The bending's sign where double reads it as rounding noise, as the window's search of
    // inflections reads it: with the exponents kept apart where that decides it, else in 50 digits.
    const PreciseFormula& bending = formulas[2];
    const zero_search::Exact bendingSign =
        !bending.readable() ? zero_search::Exact()
                        : zero_search::Exact([&bending](double t) -> std::optional<precise_formula::Fifty> {
                              if (const auto w = bending.beyondUnderflowInFifty(t, Variable::X)) return w;
                              return bending.exact(precise_formula::Fifty(t), Variable::X);
                          });
    // What the window's root search reads beside the chain: whether the curve is 0 nowhere over a
    // stretch, the curve in 50 digits at a double, and in 50 digits without the evaluator's ranges,
    // and whether it may grow without bound over a stretch, and where a divisor of its formula
    // changes sign.
    const zero_search::RootChecks checks{
        [&curve](double lo, double hi) { return curve.zeroFreeOver(lo, hi, Variable::X); },
        [&curve](double t) { return curve.exact(precise_formula::Fifty(t), Variable::X); },
        [&curve](const precise_formula::Fifty& t) { return curve.unbounded(t, Variable::X); },
        [&curve](double lo, double hi) { return curve.unboundedOver(lo, hi, Variable::X); },
        [&curve](double lo, double hi, bool ofFunctions) {
            return curve.poleBetween(lo, hi, Variable::X, {}, ofFunctions);
        }};
    // Where the curve may have poles, as the window gives it to the searches of extrema and
    // inflections.
    const zero_search::RootChecks poles{{}, {}, {}, checks.poles, checks.poleAt};
    return zero_search::findPoints({value(0), splitter(roots, 1), splitter(roots, 2)}, grid, c.steps,
                                   {.roots = true, .printsPlace = true}, {curveForSign}, {}, checks, {}, {},
                                   {}, {{}, sizer(roots, 1), sizer(roots, 2)})
               .size() +
           zero_search::findPoints(
               {value(0), searched(extrema, 1), splitter(extrema, 2), splitter(extrema, 3)}, grid, c.steps,
               {.extrema = true, .printsPlace = true}, {{}, searchedForSign(extrema, 1)}, {}, poles, {}, {},
               {}, {{}, {}, sizer(extrema, 2), sizer(extrema, 3)})
               .size() +
           zero_search::findPoints({value(0), {}, searched(inflections, 2), splitter(inflections, 3)}, grid,
                                   c.steps, {.inflections = true, .printsPlace = true},
                                   {{}, {}, searchedForSign(inflections, 2)}, fourth, poles, bendingSign, {},
                                   {}, {{}, {}, {}, sizer(inflections, 3)})
               .size();
}

// The median time of sampling the curve (the first curve of an intersection), in seconds.
double samplingTime(const Case& c) {
    auto g = sampledCurve(c);
    std::vector<double> times;
    for (int k = 0; k < 7; ++k) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(g->GetPoints());
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 3, times.end());
    return times[3];
}

void BM_Analysis(benchmark::State& state, const Case& c, bool ordinary) {
    runtime() = RuntimeSettings{};
    ShowEvalErrors = false;
    const double sampling = samplingTime(c);
    size_t points = 0;
    for (auto _ : state) points = analyse(c);
    state.counters["points"] = static_cast<double>(points);
    // The time of one analysis, from the figures the library keeps; counters are per run.
    state.counters["s_per_analysis"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sampling_ms"] = sampling * 1e3;
    state.SetLabel(c.name);
    // The per-point and per-sampling figures need the time of one run: measured once more here,
    // outside the timed loop, so that the printed goal lines carry them.
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(analyse(c));
    const double once = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["us_per_point"] = points > 0 ? once * 1e6 / static_cast<double>(points) : 0.0;
    state.counters["x_sampling"] = once / sampling;
    std::printf("ratio analysis %s: %.3g ms, %zu points, %.3g us per point (goal <= 50), %.3gx sampling%s\n",
                c.name, once * 1e3, points, points > 0 ? once * 1e6 / static_cast<double>(points) : 0.0,
                once / sampling, ordinary ? " (goal <= 4)" : " (goal: analysis <= 500 ms)");
}

void BM_Sampling(benchmark::State& state, const Case& c) {
    runtime() = RuntimeSettings{};
    ShowEvalErrors = false;
    auto g = sampledCurve(c);
    for (auto _ : state) benchmark::DoNotOptimize(g->GetPoints());
    state.SetLabel(c.name);
}

// The three inputs that were slow, then the inputs whose analysis once took seconds.
const Case kSlow[] = {
    {"x*exp(-x)*sin(3*x) -1..6 10000", "x*exp(-x)*sin(3*x)", -1.0f, 6.0f, 10000},
    {"x*exp(-x)*sin(3*x) -1..6 200", "x*exp(-x)*sin(3*x)", -1.0f, 6.0f, 200},
    {"sin(100*x)*exp(-x^2) -10..10 10000", "sin(100*x)*exp(-x^2)", -10.0f, 10.0f, 10000},
    {"sin(5000*x)^2 0..1 10000", "sin(5000*x)^2", 0.0f, 1.0f, 10000},
    // The same at a tenth of the steps: each segment cut at the curve's scale, where the reading of
    // each touch of 0 grows without bound.
    {"sin(5000*x)^2 0..1 1000", "sin(5000*x)^2", 0.0f, 1.0f, 1000},
    {"sin(5000*x)^4 0..1 1000", "sin(5000*x)^4", 0.0f, 1.0f, 1000},
    // Some 6E+7 roots, most of them within 3 of the range's ends.
    {"sin(x^8) -10..10 10000", "sin(x^8)", -10.0f, 10.0f, 10000},
    // Ten thousand points over a reversed range whose far part lies below the smallest normal double.
    {"sin(100*x)*exp(-x^2) 0..-110 10000", "sin(100*x)*exp(-x^2)", 0.0f, -110.0f, 10000},
    {"sin(x) -3.4E+38..3.4E+38 10000", "sin(x)", -3.4e38f, 3.4e38f, 10000},
    {"sin(cosh(2*pi)) 1000..-5.59901 10000", "sin(cosh(2*pi))", 1000.0f, -5.59901f, 10000},
    {"sin(x) and 0.5 -1E+30..0 10000", "sin(x)", -1e30f, 0.0f, 10000, "0.5"},
    // Two curves with poles whose difference is rounding noise at nearly every sample, where one
    // double spans many of their turns: the stretches of noise hold no point the doubles can place.
    {"csec(x-10) and tan(0.1*x) -1E+30..0 10000", "csec(x-10)", -1e30f, 0.0f, 10000, "tan(0.1*x)"},
    // x=u, y=asinh(sin(u/u)) on 1..0: the parametric curve is the explicit one over x.
    {"asinh(sin(x/x)) 1..0 10000", "asinh(sin(x/x))", 1.0f, 0.0f, 10000},
    // Thousands of poles with a root and an inflection between each two.
    {"tan(x) -5000000..5 10000", "tan(x)", -5000000.0f, 5.0f, 10000},
    // Vast ranges where the rounding of x+1 (1E+14 and more) holds every value the curve takes at
    // the samples: a sample is looked at closer only where doubles far finer than its own would
    // resolve the curve there, not by the rounding bound alone (which is wide also where the doubles
    // resolve the curve: sin((x+x)+x) near 3E+14).
    {"sin(x+1) -1E+30..2E+30 10000", "sin(x+1)", -1e30f, 2e30f, 10000},
    {"atan(sin(x+1)) -100..1E+20 10000", "atan(sin(x+1))", -100.0f, 1e20f, 10000},
    {"-(cos(x+pi)) 7.664E+23..1.31E+14 9336", "-(cos(x+pi))", 7.664e23f, 1.31e14f, 9336},
    // Some 29 roots, as many extrema and inflections in each segment (90 radians of the curve): the
    // segments are cut at the curve's own scale. 143,240 roots: over the 0.5 s, the time per point is
    // the goal.
    {"cos(90000*x) -3..2 4999", "cos(90000*x)", -3.0f, 2.0f, 4999},
    // Powers of high degree, whose scale sqrt(f''/f) (degree / x) reads as hundreds of turns across
    // a segment though they turn nowhere: a root and a minimum at 0, and nothing.
    {"(x*0.2)^44444 -3..3 200", "(x*0.2)^44444", -3.0f, 3.0f, 200},
    {"-x^-8440 -3..3 200", "-x^-8440", -3.0f, 3.0f, 200},
    // An exponential read as a steady scale of 4 (sqrt(f''/f) = -log(0.0142)) across every segment
    // of a vast range, though it bends away from 0 and turns nowhere: a root, a maximum and an
    // inflection near -2, and nothing beyond.
    {"(x+2)*2*0.0142^(x+1.001) -2.2..19005 200", "(x+2)*2*0.0142^(x+1.001)", -2.2f, 19005.0f, 200},
};

// The places a curve lists, each once (zero_search::PlacesListed), for as many points as the roots
// of cos(abs(x)) over -1.362E+4..-5.001E+7 at 10000 steps: 125178. Their listing must stay a small
// part of the 0.5 s an analysis may take (it once looked each place up among all before it, for
// 10 s and more).
void BM_PlacesListed(benchmark::State& state) {
    constexpr int kPlaces = 125178;
    size_t listed = 0;
    for (auto _ : state) {
        zero_search::PlacesListed places;
        listed = 0;
        for (int k = 0; k < kPlaces; ++k) listed += places.first(-1.362e4 - 399.1234567 * k, 0.0) ? 1 : 0;
        benchmark::DoNotOptimize(listed);
    }
    state.counters["points"] = static_cast<double>(listed);
    // Microseconds per place: kPlaces millionths per run, as a rate inverted.
    state.counters["us_per_point"] =
        benchmark::Counter(kPlaces * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlacesListed)->Unit(benchmark::kMillisecond);

// Ordinary curves with a few dozen points at most.
const Case kOrdinary[] = {
    {"x^3-2*x -3..3", "x^3-2*x", -3.0f, 3.0f, 10000},
    {"sin(x)/x -10..10", "sin(x)/x", -10.0f, 10.0f, 10000},
    {"x*exp(-x)*sin(3*x) -1..6", "x*exp(-x)*sin(3*x)", -1.0f, 6.0f, 10000},
    {"exp(-x^2) -3..3", "exp(-x^2)", -3.0f, 3.0f, 10000},
    {"tan(x) -5..5", "tan(x)", -5.0f, 5.0f, 10000},
};

const bool registered = [] {
    for (const Case& c : kSlow)
        benchmark::RegisterBenchmark((std::string("BM_SlowInput/") + c.name).c_str(),
                                     [&c](benchmark::State& s) { BM_Analysis(s, c, false); })
            ->Unit(benchmark::kMillisecond);
    for (const Case& c : kOrdinary) {
        benchmark::RegisterBenchmark((std::string("BM_OrdinaryCurve/") + c.name).c_str(),
                                     [&c](benchmark::State& s) { BM_Analysis(s, c, true); })
            ->Unit(benchmark::kMillisecond);
        // The sampling of the same curve timed as the analysis is (processor time, the same
        // repetitions): on a shared machine the ratio of the two is taken from these figures.
        benchmark::RegisterBenchmark((std::string("BM_OrdinarySampling/") + c.name).c_str(),
                                     [&c](benchmark::State& s) { BM_Sampling(s, c); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

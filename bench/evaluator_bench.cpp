// Evaluations per second of typical formulas, against muparser and against the same formula written by
// hand in C++ (the evaluator's values bit for bit, one call per point as a sampler makes them) on the
// same points, and the time of one integration. Our figure is the samplers' way of evaluating: a
// formula compiled once, evaluated with the sampler's block of variables; the figure of DoEvaluate,
// which finds the program by its text at each call, is printed beside it. Prints the ratios (our time
// per evaluation / theirs; at most 1 means we are no slower), from the fastest repetition of each (the
// one least disturbed by other work on the machine) and from the median repetition.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "expr/expression.h"
#include "expr/integration.h"
#include "expr/text_cleanup.h"
#include "sampling/space_math.h"

#ifdef ORVANTA_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

constexpr int GridSide = 32;  // points per iteration: GridSide^2 over [-2, 2]^2

// The grid's coordinates, read through memory the compiler cannot see into, so that the hand-written
// formulas are evaluated at run time like the others.
const std::vector<float>& gridValues() {
    static const std::vector<float> values = [] {
        std::vector<float> v(GridSide);
        for (int k = 0; k < GridSide; ++k) v[k] = -2.0f + 4.0f * static_cast<float>(k) / (GridSide - 1);
        return v;
    }();
    return values;
}

// The formula written in C++, evaluated the way a sampler asks the evaluator: one call per point
// with the point's coordinates, the value used at once. The call is not inlined into the loop, so
// the compiler cannot move work out of it (such as sin(x) out of the loop over y) or spread it over
// several points, which no sampler could do either.
template <class F>
void plainLoop(benchmark::State& state, F* f) {
    F* volatile called = f;  // a call through a pointer the compiler cannot see through
    const std::vector<float>& grid = gridValues();
    for (auto _ : state) {
        F* const formula = called;
        float sum = 0;
        for (int i = 0; i < GridSide; ++i) {
            for (int j = 0; j < GridSide; ++j) sum += formula(grid[i], grid[j]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}

// The five formulas in C++, with the evaluator's arithmetic so that they give its values bit for
// bit (checked before timing): 32-bit operands and operators, functions of a 32-bit argument
// computed in 64 bits and rounded to 32 bits when the next operator takes them. (A square x*x in
// 32 bits is the exact square rounded once, as the evaluator's.)
float sinCos(float x, float y) {
    return static_cast<float>(std::sin(double{x})) * static_cast<float>(std::cos(double{y}));
}
float sumOfSquares(float x, float y) {
    return x * x + y * y;
}
float dampedWave(float x, float y) {
    return static_cast<float>(std::exp(double{-(x * x + y * y)})) *
           static_cast<float>(std::sin(double{3.0f * x}));
}
float rootOfProduct(float x, float y) {
    return static_cast<float>(std::sqrt(double{std::fabs(x * y)})) + 1.0f;
}
float longFormula(float x, float y) {
    return x * y + static_cast<float>(std::sin(double{x})) - static_cast<float>(std::cos(double{y})) * 2.0f +
           x * x / (1.0f + y * y) - static_cast<float>(std::exp(double{-x}));
}

struct TypicalFormula {
    const char* label;
    const char* ours;              // our formula language
    const char* muparser;          // the same formula in muparser's
    float (*plain)(float, float);  // the same formula in C++
};

const std::vector<TypicalFormula> formulas = {
    {"sin(x)*cos(y)", "sin(x)*cos(y)", "sin(x)*cos(y)", sinCos},
    {"x^2+y^2", "x^2+y^2", "x^2+y^2", sumOfSquares},
    {"exp(-(x^2+y^2))*sin(3x)", "exp(-(x^2+y^2))*sin(3x)", "exp(-(x^2+y^2))*sin(3*x)", dampedWave},
    {"sqr(abs(x*y))+1", "sqr(abs(x*y))+1", "sqrt(abs(x*y))+1", rootOfProduct},
    {"25 tokens", "x*y+sin(x)-cos(y)*2+x^2/(1+y^2)-exp(-x)", "x*y+sin(x)-cos(y)*2+x^2/(1+y^2)-exp(-x)",
     longFormula},
};
// Many short repetitions of every benchmark: the fastest of them is seldom disturbed by other work
// on the machine.
constexpr int Repetitions = 10;
constexpr double SecondsPerRepetition = 0.2;

// As a sampler evaluates: the formula compiled once, its variables set in the block the sampler
// keeps, one evaluation per point.
void BM_Orvanta(benchmark::State& state, const TypicalFormula& formula) {
    Formula compiler;
    CompiledFormula compiled;
    if (!compiled.compile(compiler, formula_text::InsertMultiplySigns(formula.ours))) {
        state.SkipWithError("formula does not compile");
        return;
    }
    const std::vector<float>& grid = gridValues();  // read as the hand-written formula's loop reads it
    space_math::Vars vars;
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < GridSide; ++i) {
            for (int j = 0; j < GridSide; ++j) {
                float result = 0;
                vars.X = grid[i];
                vars.Y = grid[j];
                space_math::evaluate(compiled, vars, result);
                sum += result;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}

// DoEvaluate with the postfix text, as the dialogs and the single evaluations call it.
void BM_OrvantaText(benchmark::State& state, const TypicalFormula& formula) {
    Formula evaluator;
    std::string postfix;
    if (evaluator.InfixToPostfix(formula_text::InsertMultiplySigns(formula.ours), postfix) != 0) {
        state.SkipWithError("formula does not compile");
        return;
    }
    const std::vector<float>& grid = gridValues();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < GridSide; ++i) {
            for (int j = 0; j < GridSide; ++j) {
                float result = 0;
                evaluator.DoEvaluate(postfix, false, result, 0, 0, grid[i], grid[j], 0, 0, 0, 0, 0, 0);
                sum += result;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}

// Whether the formula in C++ gives the evaluator's value at every point of the grid, in both ways of
// evaluating.
bool sameAsEvaluator(const TypicalFormula& formula) {
    Formula evaluator;
    std::string postfix;
    if (evaluator.InfixToPostfix(formula_text::InsertMultiplySigns(formula.ours), postfix) != 0) return false;
    CompiledFormula compiled;
    if (!compiled.compile(evaluator, formula_text::InsertMultiplySigns(formula.ours))) return false;
    const std::vector<float>& grid = gridValues();
    for (int i = 0; i < GridSide; ++i) {
        for (int j = 0; j < GridSide; ++j) {
            const float plain = formula.plain(grid[i], grid[j]);
            float result = 0;
            evaluator.DoEvaluate(postfix, false, result, 0, 0, grid[i], grid[j], 0, 0, 0, 0, 0, 0);
            if (result != plain) return false;
            space_math::Vars vars;
            vars.X = grid[i];
            vars.Y = grid[j];
            if (!space_math::evaluate(compiled, vars, result) || result != plain) return false;
        }
    }
    return true;
}

void BM_Plain(benchmark::State& state, const TypicalFormula& formula) {
    if (!sameAsEvaluator(formula)) {
        state.SkipWithError("the formula in C++ gives other values than the evaluator");
        return;
    }
    plainLoop(state, formula.plain);
}

#ifdef ORVANTA_HAVE_MUPARSER
void BM_MuParser(benchmark::State& state, const TypicalFormula& formula) {
    double x = 0, y = 0;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("y", &y);
    parser.SetExpr(formula.muparser);
    parser.Eval();
    const std::vector<float>& grid = gridValues();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < GridSide; ++i) {
            for (int j = 0; j < GridSide; ++j) {
                x = grid[i];
                y = grid[j];
                sum += parser.Eval();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}
#endif

void BM_IntegrateSquare(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(integration::Integrate(0, 1, 1e-6f, "x^2", 1));
}

// Keeps the time per iteration of every repetition, to print the ratios at the end. The table is
// printed without colour codes: bench/run.sh gathers the lines that begin with "ratio ", and the code
// that ends a coloured table would stand before the first of them.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // CPU time (default unit: ns) is steadier than wall time on a busy machine.
                nanoseconds[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> nanoseconds;
};

double fastest(std::vector<double> times) {
    return *std::min_element(times.begin(), times.end());
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    for (const TypicalFormula& formula : formulas) {
        benchmark::RegisterBenchmark((std::string("Orvanta/") + formula.label).c_str(), BM_Orvanta, formula)
            ->MinTime(SecondsPerRepetition)
            ->Repetitions(Repetitions);
        benchmark::RegisterBenchmark((std::string("Text/") + formula.label).c_str(), BM_OrvantaText, formula)
            ->MinTime(SecondsPerRepetition)
            ->Repetitions(Repetitions);
#ifdef ORVANTA_HAVE_MUPARSER
        benchmark::RegisterBenchmark((std::string("muParser/") + formula.label).c_str(), BM_MuParser, formula)
            ->MinTime(SecondsPerRepetition)
            ->Repetitions(Repetitions);
#endif
        benchmark::RegisterBenchmark((std::string("Plain/") + formula.label).c_str(), BM_Plain, formula)
            ->MinTime(SecondsPerRepetition)
            ->Repetitions(Repetitions);
    }
    benchmark::RegisterBenchmark("Integrate x^2 to 1e-6", BM_IntegrateSquare)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(SecondsPerRepetition)
        ->Repetitions(Repetitions);
    // Repetitions run in random order by default (a flag given on the command line still wins):
    // a burst of other work on the machine then slows both engines alike.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave.data());
    args.push_back(nullptr);
    int count = argc + 1;
    benchmark::Initialize(&count, args.data());
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double points = GridSide * GridSide;
    const auto integrate = reporter.nanoseconds.find("Integrate x^2 to 1e-6");
    if (integrate != reporter.nanoseconds.end()) {
        std::printf("\nIntegrate x^2 from 0 to 1, tolerance 1e-6: %.1f us (median %.1f us)\n",
                    fastest(integrate->second), median(integrate->second));
    }
    // Per formula: ns per evaluation (fastest and median repetition) of each engine, then our
    // time over muparser's and over the hand-written formula's; below it the same for DoEvaluate.
    std::printf("\n%-26s %17s %17s %17s %13s %13s\n", "formula", "ours ns/eval", "muparser ns/eval",
                "C++ ns/eval", "ours/muparser", "ours/C++");
    std::printf("%-26s %8s %8s %8s %8s %8s %8s %6s %6s %6s %6s\n", "", "fastest", "median", "fastest",
                "median", "fastest", "median", "fast", "med", "fast", "med");
    auto figures = [&](const std::string& name, double& fast, double& med) {
        const auto found = reporter.nanoseconds.find(name);
        if (found == reporter.nanoseconds.end()) return false;
        fast = fastest(found->second) / points;
        med = median(found->second) / points;
        return true;
    };
    std::vector<std::string> ratioLines;
    for (const TypicalFormula& formula : formulas) {
        for (const bool byText : {false, true}) {
            double oursFast = 0, oursMed = 0, muFast = 0, muMed = 0, plainFast = 0, plainMed = 0;
            if (!figures(std::string(byText ? "Text/" : "Orvanta/") + formula.label, oursFast, oursMed))
                continue;
            const bool mu = figures(std::string("muParser/") + formula.label, muFast, muMed);
            const bool plain = figures(std::string("Plain/") + formula.label, plainFast, plainMed);
            char line[256];
            std::snprintf(line, sizeof line, "%-26s %8.2f %8.2f",
                          byText ? "  DoEvaluate (text)" : formula.label, oursFast, oursMed);
            std::string text = line;
            if (mu)
                std::snprintf(line, sizeof line, " %8.2f %8.2f", muFast, muMed);
            else
                std::snprintf(line, sizeof line, " %8s %8s", "-", "-");
            text += line;
            if (plain)
                std::snprintf(line, sizeof line, " %8.2f %8.2f", plainFast, plainMed);
            else
                std::snprintf(line, sizeof line, " %8s %8s", "-", "-");
            text += line;
            if (mu)
                std::snprintf(line, sizeof line, " %6.2f %6.2f", oursFast / muFast, oursMed / muMed);
            else
                std::snprintf(line, sizeof line, " %6s %6s", "-", "-");
            text += line;
            if (plain)
                std::snprintf(line, sizeof line, " %6.2f %6.2f", oursFast / plainFast, oursMed / plainMed);
            else
                std::snprintf(line, sizeof line, " %6s %6s", "-", "-");
            text += line;
            std::printf("%s\n", text.c_str());
            if (byText) continue;
            if (mu) {
                std::snprintf(line, sizeof line, "ratio evaluator %-26s ours/muparser %.2f (goal <= 1)",
                              formula.label, oursFast / muFast);
                ratioLines.push_back(line);
            }
            if (plain) {
                std::snprintf(line, sizeof line, "ratio evaluator %-26s ours/C++ %.2f (goal <= 2.5)",
                              formula.label, oursFast / plainFast);
                ratioLines.push_back(line);
            }
        }
    }
    std::printf("\n");
    for (const std::string& line : ratioLines) std::printf("%s\n", line.c_str());
    benchmark::Shutdown();
    return 0;
}

// Evaluations per second of Cls6::DoEvaluate on typical formulas, against muparser on the same
// formulas and points, and the time of one integration. Prints the ratio of the two engines
// (our time per evaluation / muparser's; at most 1 means we are no slower), from the fastest
// repetition of each (the one least disturbed by other work on the machine) and from the median
// repetition.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "expr/expression.h"
#include "expr/integration.h"
#include "expr/text_cleanup.h"

#ifdef ORVANTA_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

struct Formula {
    const char* label;
    const char* ours;      // our formula language
    const char* muparser;  // the same formula in muparser's
};

const std::vector<Formula> formulas = {
    {"sin(x)*cos(y)", "sin(x)*cos(y)", "sin(x)*cos(y)"},
    {"x^2+y^2", "x^2+y^2", "x^2+y^2"},
    {"exp(-(x^2+y^2))*sin(3x)", "exp(-(x^2+y^2))*sin(3x)", "exp(-(x^2+y^2))*sin(3*x)"},
    {"sqr(abs(x*y))+1", "sqr(abs(x*y))+1", "sqrt(abs(x*y))+1"},
    {"25 tokens", "x*y+sin(x)-cos(y)*2+x^2/(1+y^2)-exp(-x)", "x*y+sin(x)-cos(y)*2+x^2/(1+y^2)-exp(-x)"},
};

constexpr int GridSide = 32;  // points per iteration: GridSide^2 over [-2, 2]^2
// Many short repetitions of every benchmark: the fastest of them is seldom disturbed by other work
// on the machine.
constexpr int Repetitions = 10;
constexpr double SecondsPerRepetition = 0.2;

float gridValue(int k) {
    return -2.0f + 4.0f * static_cast<float>(k) / (GridSide - 1);
}

void BM_Orvanta(benchmark::State& state, const Formula& formula) {
    Cls6 evaluator;
    std::string postfix;
    if (evaluator.InfixToPostfix(Module1::InsertMultiplySigns(formula.ours), postfix) != 0) {
        state.SkipWithError("formula does not compile");
        return;
    }
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < GridSide; ++i) {
            for (int j = 0; j < GridSide; ++j) {
                float result = 0;
                evaluator.DoEvaluate(postfix, false, result, 0, 0, gridValue(i), gridValue(j), 0, 0, 0, 0, 0,
                                     0);
                sum += result;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}

#ifdef ORVANTA_HAVE_MUPARSER
void BM_MuParser(benchmark::State& state, const Formula& formula) {
    double x = 0, y = 0;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("y", &y);
    parser.SetExpr(formula.muparser);
    parser.Eval();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < GridSide; ++i) {
            for (int j = 0; j < GridSide; ++j) {
                x = gridValue(i);
                y = gridValue(j);
                sum += parser.Eval();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * GridSide * GridSide);
}
#endif

void BM_IntegrateSquare(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(NIModule::Integrate(0, 1, 1e-6f, "x^2", 1));
}

// Keeps the time per iteration of every repetition, to print the ratios at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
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
    for (const Formula& formula : formulas) {
        benchmark::RegisterBenchmark((std::string("Orvanta/") + formula.label).c_str(), BM_Orvanta, formula)
            ->MinTime(SecondsPerRepetition)
            ->Repetitions(Repetitions);
#ifdef ORVANTA_HAVE_MUPARSER
        benchmark::RegisterBenchmark((std::string("muParser/") + formula.label).c_str(), BM_MuParser, formula)
            ->MinTime(SecondsPerRepetition)
            ->Repetitions(Repetitions);
#endif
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
    std::printf("\n%-26s %22s %22s %14s\n", "formula", "ours ns/eval", "muparser ns/eval", "ratio");
    std::printf("%-26s %11s %10s %11s %10s %7s %6s\n", "", "fastest", "median", "fastest", "median",
                "fastest", "median");
    for (const Formula& formula : formulas) {
        const auto ours = reporter.nanoseconds.find(std::string("Orvanta/") + formula.label);
        const auto theirs = reporter.nanoseconds.find(std::string("muParser/") + formula.label);
        if (ours == reporter.nanoseconds.end()) continue;
        const double oursFastest = fastest(ours->second), oursMedian = median(ours->second);
        if (theirs == reporter.nanoseconds.end()) {
            std::printf("%-26s %11.2f %10.2f %11s %10s %7s %6s\n", formula.label, oursFastest / points,
                        oursMedian / points, "-", "-", "-", "-");
        } else {
            const double theirsFastest = fastest(theirs->second), theirsMedian = median(theirs->second);
            std::printf("%-26s %11.2f %10.2f %11.2f %10.2f %7.2f %6.2f\n", formula.label,
                        oursFastest / points, oursMedian / points, theirsFastest / points,
                        theirsMedian / points, oursFastest / theirsFastest, oursMedian / theirsMedian);
        }
    }
    benchmark::Shutdown();
    return 0;
}

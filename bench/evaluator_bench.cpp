// Evaluations per second of Cls6::DoEvaluate on typical formulas, against muparser on the same
// formulas and points, and the time of one integration. Prints the ratio of the two engines
// (our time per evaluation / muparser's; at most 1 means we are no slower).

#include <benchmark/benchmark.h>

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

constexpr int GridSide = 32;
constexpr int Repetitions = 5;  // the ratio compares the fastest repetition of each  // points per iteration:
                                // GridSide^2 over [-2, 2]^2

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

// Keeps the time per iteration of every run, to print the ratios at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                // The fastest repetition: the one least disturbed by other work on the machine.
                const std::string name = run.run_name.function_name;
                const double time =
                    run.GetAdjustedCPUTime();  // default unit: ns; CPU time is steadier on a busy machine
                const auto known = nanoseconds.find(name);
                if (known == nanoseconds.end() || time < known->second) nanoseconds[name] = time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

}  // namespace

int main(int argc, char** argv) {
    for (const Formula& formula : formulas) {
        benchmark::RegisterBenchmark((std::string("Orvanta/") + formula.label).c_str(), BM_Orvanta, formula)
            ->Repetitions(Repetitions);
#ifdef ORVANTA_HAVE_MUPARSER
        benchmark::RegisterBenchmark((std::string("muParser/") + formula.label).c_str(), BM_MuParser, formula)
            ->Repetitions(Repetitions);
#endif
    }
    benchmark::RegisterBenchmark("Integrate x^2 to 1e-6", BM_IntegrateSquare)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(Repetitions);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double points = GridSide * GridSide;
    const auto integrate = reporter.nanoseconds.find("Integrate x^2 to 1e-6");
    if (integrate != reporter.nanoseconds.end()) {
        std::printf("\nIntegrate x^2 from 0 to 1, tolerance 1e-6: %.1f us\n", integrate->second);
    }
    std::printf("\n%-28s %14s %14s %8s\n", "formula", "ours ns/eval", "muparser ns", "ratio");
    for (const Formula& formula : formulas) {
        const auto ours = reporter.nanoseconds.find(std::string("Orvanta/") + formula.label);
        const auto theirs = reporter.nanoseconds.find(std::string("muParser/") + formula.label);
        if (ours == reporter.nanoseconds.end()) continue;
        if (theirs == reporter.nanoseconds.end()) {
            std::printf("%-28s %14.2f %14s %8s\n", formula.label, ours->second / points, "-", "-");
        } else {
            std::printf("%-28s %14.2f %14.2f %8.2f\n", formula.label, ours->second / points,
                        theirs->second / points, ours->second / theirs->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}

#pragma once
// The context every picture benchmark draws in, made the default before its application starts:
// OpenGL 2.1 in the compatibility profile with a 24-bit depth buffer, as the drawing area asks.

#include <benchmark/benchmark.h>

#include <QSurfaceFormat>
#include <map>
#include <string>
#include <vector>

namespace bench_gl {

// The median wall time of each benchmark run, by name and argument ("BM_ImplicitDragStep/100").
using Medians = std::map<std::string, double>;

// Prints the usual table without colour codes: bench/run.sh gathers the lines that begin with
// "ratio ", and the code that ends a coloured table would stand before the first of them.
class PlainConsoleReporter : public benchmark::ConsoleReporter {
public:
    PlainConsoleReporter() : ConsoleReporter(OO_Tabular) {}
};

// Keeps the medians while printing the usual table, for the ratio lines printed after it: the wall
// time of each benchmark run, and the median of each of its counters ("BM_Step/100.ratio").
class MedianReporter : public PlainConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") {
                const std::string name =
                    run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
                medians[name] = run.GetAdjustedRealTime();
                for (const auto& [counter, value] : run.counters)
                    counters[name + "." + counter] = value.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    Medians medians;
    Medians counters;
};

inline void useProgramContextFormat() {
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
}

}  // namespace bench_gl

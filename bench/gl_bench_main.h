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

// Keeps the medians while printing the usual table, for the ratio lines printed after it.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name +
                        (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    Medians medians;
};

inline void useProgramContextFormat() {
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
}

}  // namespace bench_gl

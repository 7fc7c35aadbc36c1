// libFuzzer target: the analysis of a 2D function (roots, maxima, minima, inflections, an integral
// and an arc length) over arbitrary formulas, ranges and step counts, entered through the 2D function
// dialog's model, sampled and drawn into the recording OpenGL backend, as the window draws it. The
// drawing must neither crash nor run out of bounds, and with libFuzzer's -timeout=2 (the sanitizers
// slow the 0.5 s an analysis may take about fourfold) no input may hang. The input layout is in
// analysis_fuzz_case.h; seeds in tests/draw/fuzz/analysis_seeds.
// Built only with clang and ORVANTA_FUZZ=ON (see tests/CMakeLists.txt).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "analysis_fuzz_case.h"
#include "draw/graph_drawing.h"
#include "model/drawers.h"
#include "platform/gl_recorder.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 400) return 0;
    static gl::GlRecorder recorder;
    static const bool ready = [] {
        platform::installMessageSink(std::make_shared<testing_support::SilentMessages>());
        // Nothing here reads the recorded calls: without their log an input costs no more memory
        // than its markers' arrays, which the recorder still reads.
        recorder.keepLog(false);
        gl::installBackend(&recorder);
        installGraphDrawer(nullptr);
        graph_drawing::install();
        return true;
    }();
    (void)ready;
    const analysis_fuzz::AnalysisCase c = analysis_fuzz::decode(data, size);
    if (!analysis_fuzz::withinStepLimit(c.steps)) return 0;
    recorder.clearLog();
    (void)analysis_fuzz::run(c);
    // The run lets go of what it made (the graph, the result box's text, the recorded calls) before
    // it returns: an input that leaves more allocations than it frees is run a second time by
    // libFuzzer's leak check, which doubled the time of every input.
    resetSharedObjects();
    ResultBox().setText("");
    recorder.clearLog();
    return 0;
}

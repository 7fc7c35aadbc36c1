// Replaying a still scene: a 200 x 200 quad mesh, lit, in an 800 x 600 area, compiled once as four
// jittered passes averaged in the accumulation buffer and once as a single pass. The ratio of the
// two medians is the cost of the anti-aliasing.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "gl_bench_main.h"
#include "platform/gl/offscreen.h"
#include "platform/gl_api.h"
#include "reference_mesh.h"
#include "scene/camera.h"
#include "scene/display.h"
#include "scene/light.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Entries pair up by index, one pair per pass. The four pairs fall in four different quadrants and
// each array sums to almost zero, so the averaged picture is not shifted against the single pass.
constexpr float kJitterX[4] = {-0.208147f, 0.203849f, -0.292626f, 0.296924f};
constexpr float kJitterY[4] = {0.35373f, -0.35378f, -0.149945f, 0.149994f};

void drawMesh() {
    bench_mesh::drawReferenceMesh();
}

struct Scene {
    std::unique_ptr<gl::OffscreenTarget> target;
    Camera camera;
    Light light;
    GLuint fourPasses = 0;
    GLuint onePass = 0;
};

// The static is built on the first call, which has to come after the QGuiApplication exists. A
// failed target is kept as well: later calls return the same scene with both list numbers still 0
// and do not try again.
Scene& benchScene() {
    static Scene s = [] {
        Scene made;
        made.target = std::make_unique<gl::OffscreenTarget>(kWidth, kHeight);
        if (!made.target->valid()) return made;
        made.camera.ScreenWidth = kWidth;
        made.camera.ScreenHeight = kHeight;
        made.camera.SetViewRect(30, 30);
        made.camera.sceneBox = [] { return Box{}; };
        gl::ClearColor(1, 1, 1, 1);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::Enable(GL_NORMALIZE);
        // GenLists reserves consecutive numbers and returns the first, hence the + 1 for the
        // second list.
        made.fourPasses = gl::GenLists(2);
        made.onePass = made.fourPasses + 1;
        gl::NewList(made.fourPasses, GL_COMPILE);
        // Recorded inside the list so that each replay starts its sum from the cleared value
        // instead of adding to the previous frame.
        gl::Clear(GL_ACCUM_BUFFER_BIT);
        for (int pass = 0; pass < 4; ++pass) {
            // Without clearing depth here, surfaces left by the previous pass would hide parts of
            // this one.
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            made.camera.Projection(kJitterX[pass], kJitterY[pass], 0, 0, 1);
            gl::Rotatef(-60, 1, 0, 0);
            drawMesh();
            // Four passes at 0.25 add up to 1, so the sum is already the average and GL_RETURN can
            // copy it back at scale 1.0.
            gl::Accum(GL_ACCUM, 0.25f);
        }
        gl::Accum(GL_RETURN, 1.0f);
        gl::EndList();
        gl::NewList(made.onePass, GL_COMPILE);
        // Unlike the other list, this one records no clear and no projection; it relies on the
        // state in force when it is replayed.
        gl::Rotatef(-60, 1, 0, 0);
        drawMesh();
        gl::EndList();
        return made;
    }();
    return s;
}

void replay(benchmark::State& state, bool antiAliased) {
    Scene& s = benchScene();
    if (!s.target || !s.target->valid()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const FrameLists lists = FrameLists::Compiled(antiAliased ? s.fourPasses : s.onePass);
    for (auto _ : state) scene::Display(1, lists, false, s.light, s.camera);  // ends with glFinish
}

void BM_StillListFourAccumulationPasses(benchmark::State& state) {
    replay(state, true);
}
void BM_StillListSinglePass(benchmark::State& state) {
    replay(state, false);
}

// Repetitions are what produce the median aggregate RatioReporter reads, and the function names
// must match the strings it looks up.
BENCHMARK(BM_StillListFourAccumulationPasses)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StillListSinglePass)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Prints the ratio of the two medians after the usual table.
class RatioReporter : public bench_gl::PlainConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Keyed by the bare function name, without the repetition suffix; times are in the
        // benchmark's own unit, here milliseconds.
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto four = medians_.find("BM_StillListFourAccumulationPasses");
        const auto one = medians_.find("BM_StillListSinglePass");
        // A command-line filter may leave out either benchmark, and then no ratio is printed.
        // Medians of 8 ms and 2 ms would print 4.00.
        if (four != medians_.end() && one != medians_.end() && one->second > 0)
            std::printf(
                "Anti-aliasing cost: four accumulated passes take %.2f times a single pass (%.2f ms / %.2f "
                "ms median)\n",
                four->second / one->second, four->second, one->second);
        if (four != medians_.end() && one != medians_.end() && one->second > 0)
            std::printf("ratio reference mesh four accumulated passes / single pass %.2f\n",
                        four->second / one->second);
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    bench_gl::useProgramContextFormat();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The static scene outlives main's locals, so the target is released here while the
    // application still exists.
    benchScene().target.reset();
    benchmark::Shutdown();
    return 0;
}

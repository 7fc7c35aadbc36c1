// Drawing of the evaluated 2D families, one Draw compiled into a display list in an offscreen
// context: an inequality region y - x over -5..5 (201 x 201 evaluations, a point per node below
// the line) and an implicit circle x^2 + y^2 - 1 over -2..2 (91 x 91 evaluations traced at level 0).
//
// Then the replay of the still picture of sample documents in an 800 x 600 area: every 2D sample
// (between them every 2D family) and the heaviest samples of the gallery, each read, sampled,
// compiled and framed as the window does. The reference of each replay is a bare list of the same
// vertices, merged into one primitive per run of the same kind, without state changes, matrices or
// accumulation passes, replayed in the same run: their ratio is what the picture's structure costs
// on top of its geometry.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/document_file.h"
#include "draw/graph_drawing.h"
#include "gl_bench_main.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/gl/offscreen.h"
#include "platform/gl_api.h"
#include "platform/gl_recorder.h"
#include "platform/messages.h"
#include "scene/axes_drawing.h"
#include "scene/camera.h"
#include "scene/display.h"
#include "scene/light.h"
#include "scene/scene_compiler.h"
#include "scene/text.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::unique_ptr<gl::OffscreenTarget>& target() {
    static std::unique_ptr<gl::OffscreenTarget> made = std::make_unique<gl::OffscreenTarget>(kWidth, kHeight);
    return made;
}

std::shared_ptr<Graph> regionGraph(int32_t form, const char* formula, float low, float high) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 0;
    g->CoordType = 1;
    g->FunForm = form;
    g->ExpressZ = formula;
    g->MinU = g->MinV = low;
    g->MaxU = g->MaxV = high;
    g->LineColor = 255;
    g->SecondColor = 255;
    g->LineWidth = 1;
    return g;
}

void compileDraw(benchmark::State& state, int32_t form, const char* formula, float low, float high) {
    if (!target() || !target()->valid()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    graph_drawing::install();
    auto g = regionGraph(form, formula, low, high);
    const GLuint list = gl::GenLists(1);
    for (auto _ : state) {
        gl::NewList(list, GL_COMPILE);
        g->Draw();
        gl::EndList();
    }
    gl::DeleteLists(list, 1);
}

void BM_InequalityYMinusX201x201(benchmark::State& state) {
    compileDraw(state, 4, "y-x", -5, 5);
}
void BM_ImplicitCircle91x91(benchmark::State& state) {
    compileDraw(state, 1, "x^2+y^2-1", -2, 2);
}

BENCHMARK(BM_InequalityYMinusX201x201)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ImplicitCircle91x91)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// ---- Sample documents: replay of the still picture against its bare geometry ----

// Every 2D sample, then the heaviest of the others (the slowest to open and draw).
const char* const kSamples[] = {
    // clang-format off
    "2D/asinacos.orv", "2D/butterfly.orv", "2D/compare.orv", "2D/cubic parabola.orv", "2D/curvature.orv",
    "2D/cycloid.orv", "2D/derivative.orv", "2D/ellipse.orv", "2D/equation1.orv", "2D/extremum.orv",
    "2D/flower.orv", "2D/inequation2.orv", "2D/integral.orv", "2D/integral_polar.orv",
    "2D/intersection.orv", "2D/inverse.orv", "2D/limit.orv", "2D/logarithm helix line.orv", "2D/ode.orv",
    "2D/odeinit.orv", "2D/parity.orv", "2D/piecewise2.orv", "2D/rational.orv", "2D/root.orv",
    "2D/rose with four leaves.orv", "2D/rose with three leaves.orv", "2D/series.orv", "2D/stem.orv",
    "2D/step.orv", "2D/tangent and normal.orv",
    "3D/implicit-sphere.orv", "3D/int-triple-cyl.orv", "3D/implicit-hyperboloid.orv",
    "3D/int-double-polar.orv",
    // clang-format on
};

class SamplingHost : public document::DocumentHost {
public:
    void sampleGraph(Graph& graph) override { graph.GetPoints(); }
};

struct SampleScene {
    std::unique_ptr<platform::ScopedMessageRecorder> messages;
    std::unique_ptr<SceneCompiler> compiler;
    Light light;
    std::string loaded;
    GLuint bare = 0;
};

SampleScene& sampleScene() {
    static SampleScene s = [] {
        SampleScene made;
        made.messages = std::make_unique<platform::ScopedMessageRecorder>();
        gl::ClearColor(1, 1, 1, 1);
        gl::Enable(GL_DITHER);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::ClearDepth(1.0);
        gl_text::CreateOutlineFont(OutlineFontBase, "Arial", -6, 400, 0, 0);
        gl_text::CreateOutlineFont(BoldOutlineFontBase, "Arial", -8, 700, 0, 0);
        gl_text::CreateBitmapFont();
        graph_drawing::install();
        axes_drawing::install();
        int32_t height = kHeight;
        SceneCamera().SetScreen(kWidth, height);
        made.compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), SceneCamera());
        made.compiler->pumpEvents = nullptr;
        return made;
    }();
    return s;
}

// Frames the shown set as View > Fit does.
void fitView() {
    const RuntimeSettings& rt = runtime();
    const std::shared_ptr<Box> box = ShownGraphs().GetBox(0);
    const AxisTriple s = rt.SceneScale, o = rt.SceneOffset;
    float x0 = box->MinX - s.x * o.x, y0 = box->MinY - s.y * o.y, z0 = box->MinZ - s.z * o.z;
    float x1 = box->MaxX - s.x * o.x, y1 = box->MaxY - s.y * o.y, z1 = box->MaxZ - s.z * o.z;
    SceneCamera().ZoomAll(x0, y0, z0, x1, y1, z1);
    SceneCamera().Zoom(rt.DocumentKind == 3 ? 2.5f : 2.3f);
}

// Bare geometry: the vertices of every primitive a replay of `list` draws (recorded without
// drawing), sent again as one primitive per run of mergeable primitives of the same kind, each
// vertex with its colour and normal.
GLuint bareList(const std::vector<gl::RecordedPrimitive>& primitives) {
    const GLuint list = gl::GenLists(1);
    gl::NewList(list, GL_COMPILE);
    GLenum open = 0;
    for (const gl::RecordedPrimitive& p : primitives) {
        const bool mergeable =
            p.mode == GL_POINTS || p.mode == GL_LINES || p.mode == GL_TRIANGLES || p.mode == GL_QUADS;
        if (open != 0 && (!mergeable || open != p.mode)) {
            gl::End();
            open = 0;
        }
        if (open == 0) {
            gl::Begin(p.mode);
            open = p.mode;
        }
        for (const gl::RecordedVertex& v : p.vertices) {
            gl::Color4f(v.color[0], v.color[1], v.color[2], v.color[3]);
            gl::Normal3f(v.normal[0], v.normal[1], v.normal[2]);
            gl::Vertex3d(v.position[0], v.position[1], v.position[2]);
        }
        if (!mergeable) {
            gl::End();
            open = 0;
        }
    }
    if (open != 0) gl::End();
    gl::EndList();
    return list;
}

// Reads, samples, compiles and frames the sample (once per sample), and builds its bare list.
bool loadSample(benchmark::State& state, const std::string& name) {
    if (!target() || !target()->valid()) {
        state.SkipWithError("no OpenGL context");
        return false;
    }
    SampleScene& s = sampleScene();
    if (s.loaded == name) return true;
    s.compiler->releaseLists();
    if (s.bare != 0) gl::DeleteLists(s.bare, 1);
    s.bare = 0;
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    // The shared objects are new: so is the compiler that draws them.
    int32_t height = kHeight;
    SceneCamera().SetScreen(kWidth, height);
    s.compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), SceneCamera());
    s.compiler->pumpEvents = nullptr;
    SamplingHost host;
    document::DocumentState document{DocumentGraphs(), ShownGraphs(), SceneAxes(), runtime()};
    document::OpenDocument(std::string(ORVANTA_SAMPLES_DIR) + "/" + name, document, host);
    if (ShownGraphs().Animation()) {
        state.SkipWithError("an animation has no still picture");
        return false;
    }
    s.compiler->BuildDisplayLists();
    fitView();
    std::vector<gl::RecordedPrimitive> primitives;
    {
        // The same compile into the recorder, replayed there to collect its primitives.
        gl::GlRecorder recorder;
        const gl::ScopedBackend recording(&recorder);
        SceneCompiler recorded(ShownGraphs(), SceneAxes(), SceneCamera());
        recorded.pumpEvents = nullptr;
        recorded.BuildDisplayLists();
        recorder.clearLog();
        gl::CallList(recorded.lists.StaticList);
        primitives = recorder.primitives();
    }
    s.bare = bareList(primitives);
    s.compiler->BuildDisplayLists();  // with the framed camera
    s.loaded = name;
    return true;
}

void BM_ReplaySample(benchmark::State& state, std::string name) {
    if (!loadSample(state, name)) return;
    SampleScene& s = sampleScene();
    scene::Display(1, s.compiler->lists, false, s.light, SceneCamera());  // untimed first replay
    for (auto _ : state) scene::Display(1, s.compiler->lists, false, s.light, SceneCamera());  // glFinish
}

void BM_ReplayBareGeometry(benchmark::State& state, std::string name) {
    if (!loadSample(state, name)) return;
    SampleScene& s = sampleScene();
    const FrameLists bare = FrameLists::Compiled(s.bare);
    scene::Display(1, bare, false, s.light, SceneCamera());
    for (auto _ : state) scene::Display(1, bare, false, s.light, SceneCamera());
}

// Prints each sample's replay over its bare geometry's after the usual table.
class RatioReporter : public bench_gl::PlainConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* sample : kSamples) {
            const auto replay = medians_.find(std::string("BM_ReplaySample/") + sample);
            const auto bare = medians_.find(std::string("BM_ReplayBareGeometry/") + sample);
            if (replay == medians_.end() || bare == medians_.end() || bare->second <= 0) continue;
            std::printf("ratio replay / bare geometry %-32s %.2f (%.2f ms / %.2f ms median)\n", sample,
                        replay->second / bare->second, replay->second, bare->second);
        }
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    bench_gl::useProgramContextFormat();
    QGuiApplication app(argc, argv);
    using Replay = void (*)(benchmark::State&, std::string);
    const std::pair<const char*, Replay> replays[] = {{"BM_ReplaySample/", BM_ReplaySample},
                                                      {"BM_ReplayBareGeometry/", BM_ReplayBareGeometry}};
    for (const char* sample : kSamples) {
        for (const auto& [prefix, function] : replays)
            benchmark::RegisterBenchmark((std::string(prefix) + sample).c_str(), function,
                                         std::string(sample))
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (sampleScene().compiler) sampleScene().compiler->releaseLists();
    resetSharedObjects();
    target().reset();
    benchmark::Shutdown();
    return 0;
}

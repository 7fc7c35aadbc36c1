// Surface drawing in an 800 x 600 area: one DrawSurface of a sampled 101 x 101 explicit surface
// (smoothest, colour map) into a display list; BuildDisplayLists of a still 3D document holding a
// sampled 200 x 200 surface with the axes hidden (four jittered passes); and replaying that list
// against replaying the reference mesh (bench/reference_mesh.h) in four passes, in this binary.
// Then the texture and the integral solids: recompiling a 101 x 101 surface that wears an unchanged
// 1024 x 1024 JPEG picture against the same surface untextured, and compiling and replaying a
// 100 x 100 double integral with its columns and its surface.
// And BuildDisplayLists of a 101 x 101 surface with all five overlays. The two replays are also
// taken in turns in one benchmark, which keeps a changing machine load out of their ratio, and so are
// the still picture and the one pass of a drag step.
// The software rasteriser draws in worker threads: on a busy machine run with LP_NUM_THREADS=0 so
// that the whole replay happens in the timed thread and the CPU times compare like with like.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "draw/graph_drawing.h"
#include "gl_bench_main.h"
#include "model/drawers.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/gl/offscreen.h"
#include "platform/gl_api.h"
#include "platform/messages.h"
#include "reference_mesh.h"
#include "scene/axes_drawing.h"
#include "scene/camera.h"
#include "scene/display.h"
#include "scene/light.h"
#include "scene/scene_compiler.h"
#include "scene/text.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::shared_ptr<Graph> sampledSurface(int32_t steps) {
    auto g = bench_mesh::surfaceGraph(steps);
    g->GetPoints();
    return g;
}

struct Bench {
    std::unique_ptr<gl::OffscreenTarget> target;
    std::unique_ptr<platform::ScopedMessageRecorder> messages;
    Camera camera;
    Light light;
    std::unique_ptr<SceneCompiler> compiler;
    GLuint reference = 0;
};

Bench& bench() {
    static Bench b = [] {
        Bench made;
        made.target = std::make_unique<gl::OffscreenTarget>(kWidth, kHeight);
        if (!made.target->valid()) return made;
        made.messages = std::make_unique<platform::ScopedMessageRecorder>();
        runtime() = RuntimeSettings{};
        runtime().DocumentKind = 3;
        resetSharedObjects();
        graph_drawing::install();
        axes_drawing::install();
        SceneAxes().Show = false;
        ShownGraphs().RotPitch = -30;
        ShownGraphs().RotYaw = 45;
        gl::ClearColor(1, 1, 1, 1);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::Enable(GL_NORMALIZE);
        // The fonts of the drawing area: the colour map's legend labels its range in bitmap text.
        gl_text::CreateOutlineFont(OutlineFontBase, "Arial", -6, 400, 0, 0);
        gl_text::CreateOutlineFont(BoldOutlineFontBase, "Arial", -8, 700, 0, 0);
        gl_text::CreateBitmapFont();
        made.camera.ScreenWidth = kWidth;
        made.camera.ScreenHeight = kHeight;
        made.camera.SetViewRect(30, 30);
        made.compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), made.camera);
        made.compiler->pumpEvents = nullptr;

        // The reference: the same four jittered passes around the reference mesh.
        made.camera.sceneBox = [] { return Box{}; };
        made.reference = gl::GenLists(1);
        gl::NewList(made.reference, GL_COMPILE);
        gl::Clear(GL_ACCUM_BUFFER_BIT);
        for (int pass = 0; pass < 4; ++pass) {
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            made.camera.Projection(JitterX[pass], JitterY[pass], 0, 0, 1);
            gl::Rotatef(-60, 1, 0, 0);
            bench_mesh::drawReferenceMesh();
            gl::Accum(GL_ACCUM, 0.25f);
        }
        gl::Accum(GL_RETURN, 1.0f);
        gl::EndList();
        made.camera.sceneBox = nullptr;
        return made;
    }();
    return b;
}

bool ready(benchmark::State& state) {
    if (bench().target && bench().target->valid()) return true;
    state.SkipWithError("no OpenGL context");
    return false;
}

void BM_DrawSurface101ColourMapIntoList(benchmark::State& state) {
    if (!ready(state)) return;
    auto g = sampledSurface(100);
    const GLuint list = gl::GenLists(1);
    for (auto _ : state) {
        gl::NewList(list, GL_COMPILE);
        g->Draw();
        gl::EndList();
    }
    gl::DeleteLists(list, 1);
}

// The document of the list benchmarks: one sampled surface of `steps` x `steps` cells, sampled once
// per size. Other benchmarks show other graphs in between (in any order when repetitions are
// interleaved), so the shown set is checked, not remembered.
void showSurface(int32_t steps) {
    static std::map<int32_t, std::shared_ptr<Graph>> surfaces;
    std::shared_ptr<Graph>& surface = surfaces[steps];
    if (!surface) surface = sampledSurface(steps);
    if (ShownGraphs().FunSurfs.Count() == 1 && ShownGraphs().FunSurfs.Item(1) == surface) return;
    ShownGraphs().FunSurfs.Clear();
    ShownGraphs().FunSurfs.Add(surface, "1");
    bench().compiler->releaseLists();
}
void showLargeSurface() {
    showSurface(200);
}

void BM_BuildDisplayLists200Surface(benchmark::State& state) {
    if (!ready(state)) return;
    showLargeSurface();
    for (auto _ : state) bench().compiler->BuildDisplayLists();
}

void BM_Replay200SurfaceList(benchmark::State& state) {
    if (!ready(state)) return;
    showLargeSurface();
    Bench& b = bench();
    if (b.compiler->lists.StaticList == 0) b.compiler->BuildDisplayLists();
    // One replay outside the timing: the driver builds its programs for this state on first use.
    scene::Display(1, b.compiler->lists, false, b.light, b.camera);
    for (auto _ : state)
        scene::Display(1, b.compiler->lists, false, b.light, b.camera);  // ends with glFinish
}

void BM_ReplayReferenceMeshFourPasses(benchmark::State& state) {
    if (!ready(state)) return;
    Bench& b = bench();
    const FrameLists lists = FrameLists::Compiled(b.reference);
    b.camera.sceneBox = [] { return Box{}; };
    scene::Display(1, lists, false, b.light, b.camera);  // untimed first replay, as above
    for (auto _ : state) scene::Display(1, lists, false, b.light, b.camera);
    b.camera.sceneBox = nullptr;
}

// The still picture of a 3D document holding one sampled surface of state.range(0) cells a side:
// the compile of its four jittered passes and one replay. Its time per node should not grow with
// the size of the surface.
void BM_StillPictureCompileAndReplay(benchmark::State& state) {
    if (!ready(state)) return;
    const auto steps = static_cast<int32_t>(state.range(0));
    showSurface(steps);
    Bench& b = bench();
    for (auto _ : state) {
        b.compiler->BuildDisplayLists();
        scene::Display(1, b.compiler->lists, false, b.light, b.camera);
    }
    state.counters["nodes"] = static_cast<double>(steps + 1) * (steps + 1);
}

// The 200 x 200 surface compiled as the single pass of a mouse drag, replayed: the reference of the
// four-pass still picture's replay (BM_Replay200SurfaceList).
void BM_ReplaySinglePass200Surface(benchmark::State& state) {
    if (!ready(state)) return;
    showLargeSurface();
    Bench& b = bench();
    b.compiler->SinglePass = true;
    b.compiler->BuildDisplayLists();
    b.compiler->SinglePass = false;
    scene::Display(1, b.compiler->lists, false, b.light, b.camera);  // untimed first replay
    for (auto _ : state) scene::Display(1, b.compiler->lists, false, b.light, b.camera);
    b.compiler->releaseLists();  // the other benchmarks compile the four passes again
}

// Wall and CPU time of the calling thread, in milliseconds.
struct Stopwatch {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = clockMs(CLOCK_THREAD_CPUTIME_ID);
    double processCpu = clockMs(CLOCK_PROCESS_CPUTIME_ID);
    static double clockMs(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    double wallMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    }
    double cpuMs() const { return clockMs(CLOCK_THREAD_CPUTIME_ID) - cpu; }
    /// CPU time of every thread of the process (the rasteriser's among them).
    double processCpuMs() const { return clockMs(CLOCK_PROCESS_CPUTIME_ID) - processCpu; }
};

// The two replays above, taken in turns within each iteration: a change in the machine's load
// during the run then weighs on both alike, which two benchmarks run one after the other cannot
// promise. The counters give each list's mean replay time and the ratio of the sums, in wall time
// and in the CPU time of this thread (which holds the whole drawing with LP_NUM_THREADS=0).
void BM_ReplaySurfaceAgainstReferenceInTurns(benchmark::State& state) {
    if (!ready(state)) return;
    showLargeSurface();
    Bench& b = bench();
    if (b.compiler->lists.StaticList == 0) b.compiler->BuildDisplayLists();
    const FrameLists reference = FrameLists::Compiled(b.reference);
    auto replaySurface = [&] { scene::Display(1, b.compiler->lists, false, b.light, b.camera); };
    auto replayReference = [&] {
        b.camera.sceneBox = [] { return Box{}; };
        scene::Display(1, reference, false, b.light, b.camera);
        b.camera.sceneBox = nullptr;
    };
    replaySurface();
    replayReference();
    double surfaceWall = 0, surfaceCpu = 0, referenceWall = 0, referenceCpu = 0;
    for (auto _ : state) {
        const Stopwatch first;
        replaySurface();
        surfaceWall += first.wallMs();
        surfaceCpu += first.cpuMs();
        const Stopwatch second;
        replayReference();
        referenceWall += second.wallMs();
        referenceCpu += second.cpuMs();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["surface_ms"] = surfaceWall / n;
    state.counters["reference_ms"] = referenceWall / n;
    state.counters["ratio"] = referenceWall > 0 ? surfaceWall / referenceWall : 0;
    state.counters["cpu_ratio"] = referenceCpu > 0 ? surfaceCpu / referenceCpu : 0;
}

// The still picture of the 200 x 200 surface (four jittered passes, accumulated) and the one pass of
// a drag step, each compiled once by its own compiler, replayed in turns within each iteration as
// above. The counters give each mean replay time and the ratio of the sums in wall time.
void BM_StillPictureAgainstOnePassInTurns(benchmark::State& state) {
    if (!ready(state)) return;
    showLargeSurface();
    Bench& b = bench();
    if (b.compiler->lists.StaticList == 0) b.compiler->BuildDisplayLists();
    SceneCompiler onePass(ShownGraphs(), SceneAxes(), b.camera);
    onePass.pumpEvents = nullptr;
    onePass.SinglePass = true;
    onePass.BuildDisplayLists();
    auto replayStill = [&] { scene::Display(1, b.compiler->lists, false, b.light, b.camera); };
    auto replayOnePass = [&] { scene::Display(1, onePass.lists, false, b.light, b.camera); };
    replayStill();  // untimed: the driver builds its programs for each state on first use
    replayOnePass();
    double stillWall = 0, onePassWall = 0, stillCpu = 0, onePassCpu = 0;
    for (auto _ : state) {
        const Stopwatch first;
        replayStill();
        stillWall += first.wallMs();
        stillCpu += first.processCpuMs();
        const Stopwatch second;
        replayOnePass();
        onePassWall += second.wallMs();
        onePassCpu += second.processCpuMs();
    }
    onePass.releaseLists();
    const auto n = static_cast<double>(state.iterations());
    state.counters["still_ms"] = stillWall / n;
    state.counters["one_pass_ms"] = onePassWall / n;
    state.counters["ratio"] = onePassWall > 0 ? stillWall / onePassWall : 0;
    state.counters["cpu_ratio"] = onePassCpu > 0 ? stillCpu / onePassCpu : 0;
}

// The shown set holds `graph` alone.
void showOnly(const std::shared_ptr<Graph>& graph) {
    if (ShownGraphs().FunSurfs.Count() == 1 && ShownGraphs().FunSurfs.Item(1) == graph) return;
    ShownGraphs().FunSurfs.Clear();
    ShownGraphs().FunSurfs.Add(graph, "1");
}

// A 1024 x 1024 JPEG picture of colour rings and a grid (decoding it takes a while), made once.
std::string largePicture() {
    static QTemporaryDir folder;
    static const std::string path = [] {
        QImage picture(1024, 1024, QImage::Format_RGB32);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x) {
                const int ring = ((x - 512) * (x - 512) + (y - 512) * (y - 512)) / 900;
                const bool line = x % 64 == 0 || y % 64 == 0;
                picture.setPixel(
                    x, y, line ? qRgb(0, 0, 0) : qRgb((ring * 37) % 256, (x / 4) % 256, (y / 4) % 256));
            }
        const std::string file = folder.filePath("picture.jpg").toStdString();
        picture.save(QString::fromStdString(file), "JPG", 90);
        return file;
    }();
    return path;
}

// The 101 x 101 surface of both texture benchmarks, over white with the picture or without.
std::shared_ptr<Graph> surface101(bool textured) {
    static const std::shared_ptr<Graph> plain = sampledSurface(100);
    static const std::shared_ptr<Graph> dressed = [] {
        auto g = sampledSurface(100);
        g->ShowTex = true;
        g->TexMode = 1;
        g->TexName = largePicture();
        return g;
    }();
    return textured ? dressed : plain;
}

void BM_RecompileUntexturedSurface101(benchmark::State& state) {
    if (!ready(state)) return;
    showOnly(surface101(false));
    for (auto _ : state) bench().compiler->BuildDisplayLists();
}

void BM_RecompileTexturedSurface101(benchmark::State& state) {
    if (!ready(state)) return;
    showOnly(surface101(true));
    bench().compiler->BuildDisplayLists();  // the picture is decoded once, here
    for (auto _ : state) bench().compiler->BuildDisplayLists();
}

// z = sin(x) cos(y) over a disc of radius 9: 100 x 100 cells, columns and surface.
std::shared_ptr<Graph> doubleIntegral100() {
    static const std::shared_ptr<Graph> g = [] {
        auto made = std::make_shared<Graph>();
        made->ID = 1;
        made->GraphType = 46;
        made->CoordType = 1;
        made->CoordDir = 0;
        made->FunForm = 2;
        made->ExpressZ = "sin(x)*cos(y)";
        made->IntMin1 = "-(81-x^2)^0.5";
        made->IntMax1 = "(81-x^2)^0.5";
        made->MinU = made->MinV = -10;
        made->MaxU = made->MaxV = 10;
        made->StepU = made->StepV = 100;
        made->IntShowBar = true;
        made->IntShowSur = true;
        made->Show = 3;
        made->Smoothness = 3;
        made->FillStyle = 5;
        made->Material = 4;
        made->GetPoints();
        return made;
    }();
    return g;
}

void BM_BuildDisplayListsDoubleIntegral100(benchmark::State& state) {
    if (!ready(state)) return;
    showOnly(doubleIntegral100());
    for (auto _ : state) bench().compiler->BuildDisplayLists();
}

void BM_ReplayDoubleIntegral100(benchmark::State& state) {
    if (!ready(state)) return;
    showOnly(doubleIntegral100());
    Bench& b = bench();
    b.compiler->BuildDisplayLists();
    for (auto _ : state) scene::Display(1, b.compiler->lists, false, b.light, b.camera);
}

// BuildDisplayLists (four jittered passes) of a still 3D document holding one sampled 101 x 101
// surface wearing all five overlays: 50 tangent planes, 50 normal lines, the colour-map
// projection, 10 contour intervals and the slope arrows. The document shown before is put back.
void BM_BuildDisplayLists101SurfaceAllOverlays(benchmark::State& state) {
    if (!ready(state)) return;
    const std::vector<GraphCollection::Entry> before(ShownGraphs().FunSurfs.begin(),
                                                     ShownGraphs().FunSurfs.end());
    auto g = sampledSurface(100);
    g->ShowTangent = g->ShowNormal = true;
    g->TangentNum = g->NormalNum = 50;
    for (int32_t k = 1; k <= 50; ++k) {
        const float x = -9.0f + 0.36f * static_cast<float>(k), y = 9.0f - 0.36f * static_cast<float>(k);
        g->TangentX.at(k) = g->NormalX.at(k) = x;
        g->TangentY.at(k) = g->NormalY.at(k) = y;
    }
    g->ShowColormap = g->ShowContour = g->ShowVector = true;
    g->ContourLevel = 10;
    g->LineWidth = 1;
    ShownGraphs().FunSurfs.Clear();
    ShownGraphs().FunSurfs.Add(g, "1");
    for (auto _ : state) bench().compiler->BuildDisplayLists();
    ShownGraphs().FunSurfs.Clear();
    for (const auto& [key, graph] : before) ShownGraphs().FunSurfs.Add(graph, key);
    bench().compiler->BuildDisplayLists();
}

// Where the still picture's replay goes, for the 200 x 200 surface: the graphs recorded once into a
// list of their own (as the still picture records them), then called under the four jittered
// projections with the accumulation steps (the still picture's structure), the same four passes
// without the accumulation (each pass finished, as the accumulation's copy of it waits for it), the
// accumulation steps alone around four empty passes, and one pass.
enum class StillPart { OnePass, FourPassesAlone, AccumulationAlone, FourPassesAccumulated };

void BM_ReplayStillPicturePart(benchmark::State& state) {
    if (!ready(state)) return;
    showLargeSurface();
    Bench& b = bench();
    const auto part = static_cast<StillPart>(state.range(0));
    const GLuint graphs = gl::GenLists(2);
    const GLuint list = graphs + 1;
    gl::NewList(graphs, GL_COMPILE);
    ShownGraphs().Draw(0);
    gl::EndList();
    const bool accumulate = part == StillPart::AccumulationAlone || part == StillPart::FourPassesAccumulated;
    const bool draw = part != StillPart::AccumulationAlone;
    gl::NewList(list, GL_COMPILE);
    if (accumulate) gl::Clear(GL_ACCUM_BUFFER_BIT);
    for (int pass = 0; pass < (part == StillPart::OnePass ? 1 : 4); ++pass) {
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        b.camera.Projection(JitterX[pass], JitterY[pass], 0, 0, 1);
        gl::Rotatef(-30, 1, 0, 0);
        gl::Rotatef(45, 0, 1, 0);
        if (draw) gl::CallList(graphs);
        if (accumulate)
            gl::Accum(GL_ACCUM, 0.25f);
        else
            gl::Finish();
    }
    if (accumulate) gl::Accum(GL_RETURN, 1.0f);
    gl::EndList();
    const FrameLists lists = FrameLists::Compiled(list);
    scene::Display(1, lists, false, b.light, b.camera);  // untimed first replay
    for (auto _ : state) scene::Display(1, lists, false, b.light, b.camera);
    gl::DeleteLists(graphs, 2);
}

BENCHMARK(BM_DrawSurface101ColourMapIntoList)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildDisplayLists200Surface)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Replay200SurfaceList)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplaySinglePass200Surface)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StillPictureCompileAndReplay)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplayStillPicturePart)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplayReferenceMeshFourPasses)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplaySurfaceAgainstReferenceInTurns)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StillPictureAgainstOnePassInTurns)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RecompileUntexturedSurface101)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RecompileTexturedSurface101)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildDisplayListsDoubleIntegral100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplayDoubleIntegral100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildDisplayLists101SurfaceAllOverlays)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Prints the replay ratio of the two medians after the usual table.
class RatioReporter : public bench_gl::MedianReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") {
                cpuMedians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
                for (const auto& [name, counter] : run.counters)
                    counterMedians_[run.run_name.function_name + "." + name] = counter.value;
            }
        MedianReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto surface = medians.find("BM_Replay200SurfaceList");
        const auto reference = medians.find("BM_ReplayReferenceMeshFourPasses");
        if (surface != medians.end() && reference != medians.end() && reference->second > 0)
            std::printf(
                "Replay: the 200 x 200 surface list takes %.2f times the reference mesh (%.2f ms / %.2f ms "
                "median)\n",
                surface->second / reference->second, surface->second, reference->second);
        if (surface != medians.end() && reference != medians.end() && reference->second > 0)
            std::printf("ratio 200x200 surface replay / reference mesh replay %.2f\n",
                        surface->second / reference->second);
        const auto surfaceCpu = cpuMedians_.find("BM_Replay200SurfaceList");
        const auto referenceCpu = cpuMedians_.find("BM_ReplayReferenceMeshFourPasses");
        if (surfaceCpu != cpuMedians_.end() && referenceCpu != cpuMedians_.end() && referenceCpu->second > 0)
            std::printf("Replay in CPU time of the drawing thread: %.2f times (%.2f ms / %.2f ms median)\n",
                        surfaceCpu->second / referenceCpu->second, surfaceCpu->second, referenceCpu->second);
        const auto turns = counterMedians_.find("BM_ReplaySurfaceAgainstReferenceInTurns.ratio");
        const auto turnsCpu = counterMedians_.find("BM_ReplaySurfaceAgainstReferenceInTurns.cpu_ratio");
        if (turns != counterMedians_.end() && turnsCpu != counterMedians_.end())
            std::printf(
                "Replay taken in turns: %.2f times the reference in wall time, %.2f in CPU time (median)\n",
                turns->second, turnsCpu->second);
        const auto textured = medians.find("BM_RecompileTexturedSurface101");
        const auto untextured = medians.find("BM_RecompileUntexturedSurface101");
        if (textured != medians.end() && untextured != medians.end() && untextured->second > 0)
            std::printf(
                "Texture: recompiling the textured 101 x 101 surface takes %.3f times the untextured one "
                "(%.2f ms / %.2f ms median)\n",
                textured->second / untextured->second, textured->second, untextured->second);
        const auto small = medians.find("BM_StillPictureCompileAndReplay/100");
        const auto large = medians.find("BM_StillPictureCompileAndReplay/200");
        if (small != medians.end() && large != medians.end() && small->second > 0) {
            const double perNodeSmall = small->second / (101.0 * 101.0),
                         perNodeLarge = large->second / (201.0 * 201.0);
            std::printf(
                "Still picture, compile and replay per node: %.2f us at 201 x 201, %.2f us at 101 x 101\n",
                perNodeLarge * 1e3, perNodeSmall * 1e3);
            std::printf("ratio still picture per node 201x201 / 101x101 %.2f (goal <= 1.3)\n",
                        perNodeLarge / perNodeSmall);
        }
        const auto onePass = medians.find("BM_ReplaySinglePass200Surface");
        if (surface != medians.end() && onePass != medians.end() && onePass->second > 0)
            std::printf("Still picture replay over single pass, 201 x 201 surface, separate runs: %.2f\n",
                        surface->second / onePass->second);
        const auto stillTurns = counterMedians_.find("BM_StillPictureAgainstOnePassInTurns.ratio");
        if (stillTurns != counterMedians_.end())
            std::printf(
                "ratio still picture replay / single pass, 201x201 surface, in turns %.2f (goal <= 4.5)\n",
                stillTurns->second);
        const auto part = [&](StillPart p) {
            const auto found =
                medians.find("BM_ReplayStillPicturePart/" + std::to_string(static_cast<int>(p)));
            return found == medians.end() ? 0.0 : found->second;
        };
        const double one = part(StillPart::OnePass);
        if (one > 0) {
            std::printf(
                "Still picture's parts, 200 x 200 surface: one pass %.1f ms, four passes alone %.1f ms, "
                "accumulation alone %.1f ms, four passes accumulated %.1f ms (median)\n",
                one, part(StillPart::FourPassesAlone), part(StillPart::AccumulationAlone),
                part(StillPart::FourPassesAccumulated));
            std::printf("ratio still picture's four passes alone / one pass %.2f\n",
                        part(StillPart::FourPassesAlone) / one);
            std::printf("ratio still picture's accumulation alone / one pass %.2f\n",
                        part(StillPart::AccumulationAlone) / one);
            std::printf("ratio still picture's four passes accumulated / one pass %.2f\n",
                        part(StillPart::FourPassesAccumulated) / one);
        }
        const auto build = medians.find("BM_BuildDisplayListsDoubleIntegral100");
        const auto replay = medians.find("BM_ReplayDoubleIntegral100");
        if (build != medians.end() && replay != medians.end())
            std::printf(
                "Double integral 100 x 100, columns and surface, four passes: compile %.1f ms + replay %.1f "
                "ms = %.1f ms (median)\n",
                build->second, replay->second, build->second + replay->second);
    }

private:
    std::map<std::string, double> cpuMedians_;
    std::map<std::string, double> counterMedians_;
};

}  // namespace

int main(int argc, char** argv) {
    bench_gl::useProgramContextFormat();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (bench().compiler) bench().compiler->releaseLists();
    bench().compiler.reset();
    bench().target.reset();
    benchmark::Shutdown();
    return 0;
}

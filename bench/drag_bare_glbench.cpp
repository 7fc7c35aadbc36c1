// The zoom-drag step of a real document against a bare draw of its geometry, in an 800 x 600 area,
// taken in turns inside one benchmark so that a changing machine load weighs on both alike.
//
// A drag step zooms by 2 %, compiles the one-pass list, displays it and waits with glFinish. The
// bare draw sends the same vertices, normals and colours in immediate mode under the same camera,
// with no list: every primitive of the step's list, one glBegin/glEnd per run of primitives of one
// kind, polygons lit with the graph's material and colour material, lines unlit, smoothed and
// blended as the curve drawing draws them. The step's own list replayed is taken in the same turns.
//
// Documents: a sampled explicit surface z = sin x cos y (smoothest shading, colour map) of 101 x 101
// nodes and of 401 x 401 nodes (the grid cap), and the 2D curve y = sin x over -3 .. 3 in 200 steps.
// The coordinate system and the legend are hidden: what is measured is the graph's own drawing.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "drag_scene_bench.h"
#include "draw/graph_drawing.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/gl_api.h"
#include "platform/gl_recorder.h"
#include "reference_mesh.h"
#include "scene/trackball.h"

namespace {

// The geometry of one compiled step: runs of primitives of one kind, flattened.
struct BareRun {
    GLenum mode = 0;
    std::vector<double> positions;  // x, y, z per vertex
    std::vector<float> normals;     // x, y, z per vertex
    std::vector<float> colors;      // r, g, b, a per vertex
};

struct BareGeometry {
    std::vector<BareRun> runs;
    int32_t material = 4;
    float lineWidth = 1;
    bool valid = false;
};

// Primitives whose vertices can be sent in one glBegin/glEnd with the same picture.
bool mergeable(GLenum mode) {
    return mode == GL_QUADS || mode == GL_TRIANGLES || mode == GL_LINES || mode == GL_POINTS;
}

// Records one drag step's list through the call recorder and keeps its primitives. The list must
// draw its geometry under the view rotation alone (no other matrix), which is checked.
BareGeometry captureStep(const Graph& graph) {
    BareGeometry bare;
    bare.material = graph.Material;
    bare.lineWidth = static_cast<float>(graph.LineWidth > 0 ? graph.LineWidth : 1);
    bench_gl::DragScene& scene = bench_gl::dragScene();
    gl::GlRecorder recorder;
    {
        gl::ScopedBackend use(&recorder);
        recorder.Viewport(0, 0, bench_gl::kDragWidth, bench_gl::kDragHeight);
        scene.compiler->SinglePass = true;
        scene.compiler->BuildDisplayLists();
        scene::Display(1, scene.compiler->lists, false, scene.light, SceneCamera());
        scene.compiler->SinglePass = false;
        // The recorder's list numbers mean nothing to the real context.
        scene.compiler->lists = FrameLists{};
    }
    // The model-view of the frame: the camera's look-at times the view rotation.
    trackball::Matrix16 rotation{};
    trackball::QuaternionToMatrix(rotation, scene.compiler->TrackballQuat);
    gl::GlRecorder camera;
    {
        gl::ScopedBackend use(&camera);
        SceneCamera().Projection(0, 0, 0, 0, 1);
        camera.MultMatrixf(rotation.data());
    }
    const gl::Matrix4 frame = camera.modelview();
    for (const gl::RecordedPrimitive& primitive : recorder.primitives()) {
        if (primitive.vertices.empty()) continue;
        const auto expected = gl::transform(frame, primitive.vertices.front().position);
        for (int k = 0; k < 3; ++k)
            if (std::abs(expected[k] - primitive.vertices.front().eye[k]) >
                1e-6 * (1 + std::abs(expected[k])))
                return bare;
        if (bare.runs.empty() || bare.runs.back().mode != primitive.mode || !mergeable(primitive.mode))
            bare.runs.push_back(BareRun{primitive.mode, {}, {}, {}});
        BareRun& run = bare.runs.back();
        for (const gl::RecordedVertex& v : primitive.vertices) {
            run.positions.insert(run.positions.end(), v.position.begin(), v.position.begin() + 3);
            run.normals.insert(run.normals.end(), v.normal.begin(), v.normal.end());
            run.colors.insert(run.colors.end(), v.color.begin(), v.color.end());
        }
    }
    bare.valid = !bare.runs.empty();
    return bare;
}

// The bare draw: the frame as Display sets it up, the geometry in immediate mode, glFinish.
void drawBare(const BareGeometry& bare) {
    bench_gl::DragScene& scene = bench_gl::dragScene();
    trackball::Matrix16 rotation{};
    trackball::QuaternionToMatrix(rotation, scene.compiler->TrackballQuat);
    scene.light.SetLight();
    gl::ShadeModel(GL_SMOOTH);
    SceneCamera().Projection(0, 0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::PushMatrix();
    gl::MultMatrixf(rotation.data());
    gl::Enable(GL_COLOR_MATERIAL);
    gl::ColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    Material material;
    material.SetMaterial(bare.material);
    for (const BareRun& run : bare.runs) {
        const bool lines = run.mode == GL_LINES || run.mode == GL_LINE_STRIP || run.mode == GL_LINE_LOOP ||
                           run.mode == GL_POINTS;
        if (lines) {
            gl::Disable(GL_LIGHTING);
            gl::Enable(GL_LINE_SMOOTH);
            gl::Enable(GL_BLEND);
            gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            gl::LineWidth(bare.lineWidth);
        }
        gl::Begin(run.mode);
        const std::size_t count = run.positions.size() / 3;
        for (std::size_t v = 0; v < count; ++v) {
            gl::Color4f(run.colors[4 * v], run.colors[4 * v + 1], run.colors[4 * v + 2],
                        run.colors[4 * v + 3]);
            gl::Normal3f(run.normals[3 * v], run.normals[3 * v + 1], run.normals[3 * v + 2]);
            gl::Vertex3d(run.positions[3 * v], run.positions[3 * v + 1], run.positions[3 * v + 2]);
        }
        gl::End();
        if (lines) {
            gl::Enable(GL_LIGHTING);
            gl::Disable(GL_LINE_SMOOTH);
            gl::Disable(GL_BLEND);
        }
    }
    gl::PopMatrix();
    gl::Finish();
}

// Shows `graph` alone in a document of its kind, fitted to the view.
void showDocument(const std::shared_ptr<Graph>& graph, bool space) {
    graph_drawing::install();
    SceneAxes().Show = false;
    runtime().ShowLegend = false;
    ShownGraphs().FunSurfs.Clear();
    runtime().DocumentKind = space ? 3 : 1;
    ShownGraphs().RotPitch = space ? -30 : 0;
    ShownGraphs().RotYaw = space ? 45 : 0;
    ShownGraphs().FunSurfs.Add(graph, "1");
    graph->GetPoints();
    bench_gl::compileAndFit(space ? 2.5f : 2.3f);
}

// Each iteration: one drag step, the bare draw and a replay of the step's list, each timed in wall
// time. The counters hold the mean of each and the ratios of the sums.
void dragAgainstBareInTurns(benchmark::State& state, const std::shared_ptr<Graph>& graph, bool space) {
    if (!bench_gl::dragSceneReady(state)) return;
    showDocument(graph, space);
    bench_gl::DragScene& scene = bench_gl::dragScene();
    const BareGeometry bare = captureStep(*graph);
    if (!bare.valid) {
        state.SkipWithError("the step's geometry is not drawn under the view rotation alone");
        return;
    }
    auto step = [&](bool in) {
        SceneCamera().Zoom(in ? 0.98f : 1.0f / 0.98f);
        scene.compiler->BuildDisplayLists();
        scene::Display(1, scene.compiler->lists, false, scene.light, SceneCamera());
    };
    auto replay = [&] { scene::Display(1, scene.compiler->lists, false, scene.light, SceneCamera()); };
    scene.compiler->SinglePass = true;
    step(true);  // untimed: the driver builds its programs for each state on first use
    drawBare(bare);
    replay();
    double stepMs = 0, bareMs = 0, replayMs = 0;
    bool in = false;
    for (auto _ : state) {
        auto wall = std::chrono::steady_clock::now();
        step(in);
        in = !in;
        auto lap = [&wall] {
            const auto now = std::chrono::steady_clock::now();
            const double ms = std::chrono::duration<double, std::milli>(now - wall).count();
            wall = now;
            return ms;
        };
        stepMs += lap();
        drawBare(bare);
        bareMs += lap();
        replay();
        replayMs += lap();
    }
    scene.compiler->SinglePass = false;
    const auto n = static_cast<double>(state.iterations());
    state.counters["step_ms"] = stepMs / n;
    state.counters["bare_ms"] = bareMs / n;
    state.counters["replay_ms"] = replayMs / n;
    state.counters["step_bare"] = bareMs > 0 ? stepMs / bareMs : 0;
    state.counters["step_replay"] = replayMs > 0 ? stepMs / replayMs : 0;
}

void BM_SurfaceDragStepAgainstBareDrawInTurns(benchmark::State& state) {
    dragAgainstBareInTurns(state, bench_mesh::surfaceGraph(static_cast<int32_t>(state.range(0))), true);
}
void BM_CurveDragStepAgainstBareDrawInTurns(benchmark::State& state) {
    dragAgainstBareInTurns(state, bench_gl::sineCurve(), false);
}

BENCHMARK(BM_SurfaceDragStepAgainstBareDrawInTurns)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CurveDragStepAgainstBareDrawInTurns)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench_gl::runDragBenchmarks(
        argc, argv, [](const bench_gl::Medians&, const bench_gl::Medians& counters) {
            const auto print = [&](const std::string& run, const char* what, const char* goal) {
                const auto stepBare = counters.find(run + ".step_bare");
                const auto stepReplay = counters.find(run + ".step_replay");
                if (stepBare == counters.end() || stepReplay == counters.end()) return;
                std::printf("ratio %s zoom-drag step / bare draw %.2f%s\n", what, stepBare->second, goal);
                std::printf("ratio %s zoom-drag step / replay of its list %.2f\n", what, stepReplay->second);
            };
            print("BM_SurfaceDragStepAgainstBareDrawInTurns/100", "surface 101x101 nodes", " (goal <= 2)");
            print("BM_SurfaceDragStepAgainstBareDrawInTurns/400", "surface 401x401 nodes", " (goal <= 2)");
            print("BM_CurveDragStepAgainstBareDrawInTurns", "2D curve 201 samples", "");
        });
}

#include "app/scene_bridge.h"

#include <QPlainTextEdit>
#include <QString>
#include <memory>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "draw/graph_drawing.h"
#include "draw/result_text.h"
#include "model/drawers.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "scene/axes_drawing.h"
#include "scene/camera.h"
#include "scene/light.h"
#include "scene/scene_compiler.h"

namespace app {

namespace {
// The one scene compiler of the program: it draws the shown set with the program's coordinate
// system and camera into the drawing area's context.
std::unique_ptr<SceneCompiler>& sceneCompiler() {
    static std::unique_ptr<SceneCompiler> compiler;
    return compiler;
}

// The window whose drawing area holds the compiler's lists.
MainWindow*& attachedWindow() {
    static MainWindow* window = nullptr;
    return window;
}

::DrawArea* drawingArea(MainWindow& window) {
    return qobject_cast<::DrawArea*>(window.picDraw);
}
}  // namespace

void attachScene(MainWindow& window) {
    graph_drawing::install();
    axes_drawing::install();

    auto& compiler = sceneCompiler();
    compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), SceneCamera());
    attachedWindow() = &window;
    if (::DrawArea* area = drawingArea(window)) {
        compiler->beginRecording = [area] { return area->beginCompile(); };
        compiler->endRecording = [area] { area->doneCurrent(); };
        SceneCompiler* raw = compiler.get();
        area->frameLists = [raw] { return raw->lists; };
        area->dropLists = [raw] { raw->releaseLists(); };
        // Compiles asked for before the context existed drew nothing: compile once it is there,
        // after the show that made the context has finished (compiling lets events run).
        QObject::connect(
            area, &::DrawArea::glInitialized, area,
            [&window] { window.runGuarded([&window] { recompileScene(window); }); }, Qt::QueuedConnection);
    }

    // The result box shows what the last drawn graph wrote; the text model keeps CR LF line ends.
    QPlainTextEdit* result = window.Result;
    ResultBox().changed = [result](const std::string& text) {
        if (!result) return;
        QString shown = QString::fromStdString(text);
        shown.replace("\r\n", "\n");
        result->setPlainText(shown);
    };
}

void releaseScene(MainWindow& window) {
    ::DrawArea* area = drawingArea(window);
    if (!area) return;
    auto& compiler = sceneCompiler();
    if (compiler && attachedWindow() == &window && area->beginCompile()) {
        compiler->releaseLists();
        if (GraphDrawer* drawer = installedGraphDrawer()) drawer->releaseContext();
        area->doneCurrent();
    }
    area->releaseContext();
}

void detachScene() {
    ResultBox().changed = nullptr;
    // The lists went with releaseScene, or go with the drawing area's context.
    sceneCompiler().reset();
    attachedWindow() = nullptr;
}

void sampleGraph(Graph& graph) {
    graph.GetPoints();
}

void recompileScene(MainWindow& window) {
    ++window.sceneCompileCount;
    if (auto& compiler = sceneCompiler()) compiler->BuildDisplayLists();
    redrawScene(window);
}

void redrawScene(MainWindow& window) {
    displayFrame(window, runtime().CurrentFrame);
}

void displayFrame(MainWindow& window, int32_t frame) {
    if (::DrawArea* area = drawingArea(window))
        area->Display(frame);
    else if (window.picDraw)
        window.picDraw->update();
}

namespace {
// The rotation state of a window without a scene compiler (tests of the commands alone).
struct StandInRotation {
    std::array<float, 4> quat{0, 0, 0, 1};
    bool useMatrix = false;
};
StandInRotation& standInRotation() {
    static StandInRotation rotation;
    return rotation;
}
}  // namespace

std::array<float, 4>& trackballQuat() {
    if (auto& compiler = sceneCompiler()) return compiler->TrackballQuat;
    return standInRotation().quat;
}

bool& useTrackballMatrix() {
    if (auto& compiler = sceneCompiler()) return compiler->UseTrackballMatrix;
    return standInRotation().useMatrix;
}

void setSinglePassCompile(bool on) {
    if (auto& compiler = sceneCompiler()) compiler->SinglePass = on;
}

void setLightPositionXY(float x, float y) {
    SceneLight().Position.set(0, x);
    SceneLight().Position.set(1, y);
}

}  // namespace app

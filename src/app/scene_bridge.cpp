#include "app/scene_bridge.h"

#include "app/main_window.h"
#include "model/graph.h"

namespace app {

void sampleGraph(Cls9& graph) {
    (void)graph;
}

void recompileScene(frmF1& window) {
    ++window.sceneCompileCount;
    redrawScene(window);
}

void redrawScene(frmF1& window) {
    if (window.picDraw) window.picDraw->update();
}

void setLightPositionXY(float x, float y) {
    (void)x;
    (void)y;
}

}  // namespace app

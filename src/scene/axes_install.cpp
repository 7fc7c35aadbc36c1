// Connects the coordinate-system object of the model to its drawing.
#include <memory>

#include "model/drawers.h"
#include "scene/axes_drawing.h"

namespace axes_drawing {

namespace {

class SceneAxesDrawer : public AxesDrawer {
public:
    void draw(Axes& axes, int32_t graphType, float& minX, float& maxX, float& minY, float& maxY, float& minZ,
              float& maxZ) override {
        drawAxes(axes, graphType, minX, maxX, minY, maxY, minZ, maxZ);
    }
    // The background and grid work on copies of the box: the caller's values stay as they are.
    void draw2DGrid(Axes& axes, float& minX, float& maxX, float& minY, float& maxY, float& minZ,
                    float& maxZ) override {
        axes_drawing::draw2DGrid(axes, minX, maxX, minY, maxY, minZ, maxZ);
    }
    void drawBackground(Axes& axes, float& minX, float& maxX, float& minY, float& maxY, float& minZ,
                        float& maxZ) override {
        axes_drawing::drawBackground(axes, minX, maxX, minY, maxY, minZ, maxZ);
    }
};

}  // namespace

void install() {
    installAxesDrawer(std::make_shared<SceneAxesDrawer>());
}

}  // namespace axes_drawing

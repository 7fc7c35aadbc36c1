/*
 * Hands out the shared objects from one holder built on the first call. The graph sets exist with
 * it, while the axes and boxes wait until they are first asked for.
 */
#include "model/shared_objects.h"

namespace {

struct SharedObjects {
    GraphSet documentGraphs;
    GraphSet shownGraphs;
    std::unique_ptr<Axes> sceneAxes;
    std::shared_ptr<Box> polarSectorBox;
    std::shared_ptr<Box> vectorOperationBox;
};

std::unique_ptr<SharedObjects>& objects() {
    static std::unique_ptr<SharedObjects> shared = std::make_unique<SharedObjects>();
    return shared;
}

}  // namespace

GraphSet& DocumentGraphs() {
    return objects()->documentGraphs;
}

GraphSet& ShownGraphs() {
    return objects()->shownGraphs;
}

Axes& SceneAxes() {
    auto& axes = objects()->sceneAxes;
    if (!axes) axes = std::make_unique<Axes>();
    return *axes;
}

std::shared_ptr<Box> PolarSectorBox() {
    auto& box = objects()->polarSectorBox;
    if (!box) box = std::make_shared<Box>();
    return box;
}

std::shared_ptr<Box> VectorOperationBox() {
    auto& box = objects()->vectorOperationBox;
    if (!box) box = std::make_shared<Box>();
    return box;
}

// References handed out earlier dangle after this; a box still held through its shared_ptr lives
// on, but is no longer the shared one.
void resetSharedObjects() {
    objects() = std::make_unique<SharedObjects>();
}

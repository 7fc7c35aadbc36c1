#include "model/shared_objects.h"

namespace {

struct SharedObjects {
    Cls8 documentGraphs;
    Cls8 shownGraphs;
    std::unique_ptr<Cls3> sceneAxes;
    std::shared_ptr<Cls1> polarSectorBox;
    std::shared_ptr<Cls1> vectorOperationBox;
};

std::unique_ptr<SharedObjects>& objects() {
    static std::unique_ptr<SharedObjects> shared = std::make_unique<SharedObjects>();
    return shared;
}

}  // namespace

Cls8& DocumentGraphs() {
    return objects()->documentGraphs;
}

Cls8& ShownGraphs() {
    return objects()->shownGraphs;
}

Cls3& SceneAxes() {
    auto& axes = objects()->sceneAxes;
    if (!axes) axes = std::make_unique<Cls3>();
    return *axes;
}

std::shared_ptr<Cls1> PolarSectorBox() {
    auto& box = objects()->polarSectorBox;
    if (!box) box = std::make_shared<Cls1>();
    return box;
}

std::shared_ptr<Cls1> VectorOperationBox() {
    auto& box = objects()->vectorOperationBox;
    if (!box) box = std::make_shared<Cls1>();
    return box;
}

void resetSharedObjects() {
    objects() = std::make_unique<SharedObjects>();
}

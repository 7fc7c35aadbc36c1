/*
 * Keeps one shared owner for each kind of drawer in function-local statics, which are built on
 * first use. Installing swaps owners and returns the previous one; the getters lend a raw pointer
 * without sharing ownership.
 */
#include "model/drawers.h"

#include <utility>

namespace {
std::shared_ptr<GraphDrawer>& graphDrawerSlot() {
    static std::shared_ptr<GraphDrawer> drawer;
    return drawer;
}
std::shared_ptr<AxesDrawer>& axesDrawerSlot() {
    static std::shared_ptr<AxesDrawer> drawer;
    return drawer;
}
}  // namespace

std::shared_ptr<GraphDrawer> installGraphDrawer(std::shared_ptr<GraphDrawer> drawer) {
    return std::exchange(graphDrawerSlot(), std::move(drawer));
}

GraphDrawer* installedGraphDrawer() {
    return graphDrawerSlot().get();
}

std::shared_ptr<AxesDrawer> installAxesDrawer(std::shared_ptr<AxesDrawer> drawer) {
    return std::exchange(axesDrawerSlot(), std::move(drawer));
}

AxesDrawer* installedAxesDrawer() {
    return axesDrawerSlot().get();
}

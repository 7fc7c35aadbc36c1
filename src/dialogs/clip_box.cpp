#include "dialogs/clip_box.h"

#include <algorithm>

#include "model/runtime.h"

namespace dialogs {

namespace {

bool isSpaceFunction(int32_t graphType) {
    return graphType == 1 || graphType == 2 || graphType == 11 || graphType == 12;
}

bool isStrip(int32_t graphType) {
    return graphType == 3 || graphType == 10;
}

// Strips, and 2D curves y = f(x) and x(u), y(u), keep the range of their dialog's y row as their
// y bounds.
bool ownsYBounds(const Graph& g) {
    return isStrip(g.GraphType) ||
           ((g.GraphType == 0 || g.GraphType == 9) && (g.FunForm == 2 || g.FunForm == 3));
}

void bound(float& low, float& high, float a, float b) {
    low = std::min(a, b);
    high = std::max(a, b);
}

}  // namespace

ClipBox clipBoxOf(const Graph& g) {
    return {g.ClipMinX, g.ClipMaxX, g.ClipMinY, g.ClipMaxY, g.ClipMinZ, g.ClipMaxZ};
}

void setClipBox(Graph& g, const ClipBox& box) {
    g.ClipMinX = box.minX;
    g.ClipMaxX = box.maxX;
    g.ClipMinY = box.minY;
    g.ClipMaxY = box.maxY;
    g.ClipMinZ = box.minZ;
    g.ClipMaxZ = box.maxZ;
}

ClipBox enclosingClipBox(const Graph& g) {
    const ViewLimits& volume = runtime().ViewVolume;
    if (isSpaceFunction(g.GraphType)) {
        ClipBox box{volume.MinX, volume.MaxX, volume.MinY, volume.MaxY, volume.MinZ, volume.MaxZ};
        const bool surface = g.GraphType == 2 || g.GraphType == 12;
        if (surface && g.CoordType == 3 && (g.FunForm == 2 || g.FunForm == 1)) {
            bound(box.minX, box.maxX, g.MinU, g.MaxU);
            bound(box.minY, box.maxY, g.MinV, g.MaxV);
        }
        // The dialog's z row bounds every Cartesian curve and surface in z.
        if (g.CoordType == 3) bound(box.minZ, box.maxZ, g.MinW, g.MaxW);
        return box;
    }
    // A plane graph: its x is the scene's x (ClipMinY), its y the scene's y (ClipMinZ) and the
    // depth the scene's z (ClipMinX).
    ClipBox box{volume.MinZ, volume.MaxZ, volume.MinX, volume.MaxX, volume.MinY, volume.MaxY};
    if (g.FunForm == 2 && g.CoordType == 1) bound(box.minY, box.maxY, g.MinV, g.MaxV);
    if (ownsYBounds(g)) {
        box.minZ = g.ClipMinZ;
        box.maxZ = g.ClipMaxZ;
    }
    return box;
}

bool clipBoxIsEnclosing(const Graph& g) {
    const ClipBox derived = enclosingClipBox(g);
    const ClipBox own = clipBoxOf(g);
    if (ownsYBounds(g))
        return own.minX == derived.minX && own.maxX == derived.maxX && own.minY == derived.minY &&
               own.maxY == derived.maxY;
    return own == derived;
}

}  // namespace dialogs

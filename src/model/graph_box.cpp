// Graph::GetBox: the axis-aligned box of a graph's current points, in scene axes, as the points are
// stored. Besides measuring, it writes the second row of 2.5D strips and tables (row 0 moved 3 units
// along scene z), widens 2D boxes to the origin, lowers the floor under surfaces that carry a colour
// map, contour or vector plot, and cuts the box to the graph's clip range.
//
// Every count that walks a fixed-bound array (table steps, implicit nodes, ODE initial points) is cut
// to that array's bounds; the sampled arrays are read through checked accessors, so a graph measured
// before its sampling raises a ModelError to the caller instead of reading anything it should not.
//
// The scene asks for every graph's box several times per compile. Points are read anew each time,
// except the value lattice of an implicit surface (up to 101^3 nodes): its box is kept with the
// stamps of its grids and walked again only after a write to them or a change of the node counts.

#include <algorithm>
#include <array>
#include <cmath>

#include "expr/globals.h"
#include "model/graph.h"
#include "model/shared_objects.h"
#include "model/vector_math.h"

namespace {

constexpr float kEmptyMin = 9999999.0f;
constexpr float kEmptyMax = -9999999.0f;
// The far edge of a 2.5D strip lies this far along scene z from its curve.
constexpr float kStripDepth = 3.0f;
// Surfaces with a colour map, contour or vector plot lay it this far below their lowest point.
constexpr float kProjectionDrop = 3.0f;

// The running box of one call, held in the graph's box fields.
struct BoxFields {
    Graph& g;

    void reset() {
        g.BoxMinX = g.BoxMinY = g.BoxMinZ = kEmptyMin;
        g.BoxMaxX = g.BoxMaxY = g.BoxMaxZ = kEmptyMax;
    }
    // A coordinate holding the no-value marker belongs to a point without a value: such a point
    // takes no part in the box.
    static bool hasValue(float c) { return c != UndefinedValue; }
    static bool hasValue(const GraphPoint& p) { return hasValue(p.x) && hasValue(p.y) && hasValue(p.z); }
    static void widenAxis(float c, float& min, float& max) {
        if (!hasValue(c)) return;
        if (c > max) max = c;
        if (c < min) min = c;
    }
    void widenX(float c) { widenAxis(c, g.BoxMinX, g.BoxMaxX); }
    void widenY(float c) { widenAxis(c, g.BoxMinY, g.BoxMaxY); }
    void widenZ(float c) { widenAxis(c, g.BoxMinZ, g.BoxMaxZ); }
    void widen(float x, float y, float z) {
        if (!hasValue(x) || !hasValue(y) || !hasValue(z)) return;
        widenX(x);
        widenY(y);
        widenZ(z);
    }
    void widen(const GraphPoint& p) { widen(p.x, p.y, p.z); }
    void widenXY(const GraphPoint& p) {
        if (!hasValue(p.x) || !hasValue(p.y)) return;
        widenX(p.x);
        widenY(p.y);
    }
    // The lowered floor: the lower y bound takes the point's y less the drop, the upper bound its y.
    void widenLowered(const GraphPoint& p) {
        if (!hasValue(p)) return;
        widenX(p.x);
        widenZ(p.z);
        if (p.y > g.BoxMaxY) g.BoxMaxY = p.y;
        const float lowered = p.y - kProjectionDrop;
        if (lowered < g.BoxMinY) g.BoxMinY = lowered;
    }
    void widenToOrigin() {
        if (g.BoxMinX > 0.0f) g.BoxMinX = 0.0f;
        if (g.BoxMaxX < 0.0f) g.BoxMaxX = 0.0f;
        if (g.BoxMinY > 0.0f) g.BoxMinY = 0.0f;
        if (g.BoxMaxY < 0.0f) g.BoxMaxY = 0.0f;
    }
    void copyTo(Box& box) const {
        box.MinX = g.BoxMinX;
        box.MaxX = g.BoxMaxX;
        box.MinY = g.BoxMinY;
        box.MaxY = g.BoxMaxY;
        box.MinZ = g.BoxMinZ;
        box.MaxZ = g.BoxMaxZ;
    }
};

int32_t cutTo(int32_t count, int32_t upper) {
    return std::min(count, upper);
}

bool clipsBox(int32_t graphType) {
    switch (graphType) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 9:
        case 10:
        case 11:
        case 12:
        case 20:
        case 36: return true;
        default: return false;
    }
}

// Families 0, 9, 20, 23, 37, 38: the curve samples (explicit and parametric forms) or, for the
// Cartesian implicit and inequality forms, the sampled range itself.
void scanCurve(Graph& g, BoxFields& box, int32_t frame) {
    if (g.FunForm == 2 || g.FunForm == 3) {
        for (int32_t i = 0; i <= g.StepV; ++i) {
            if (g.GraphType == 9) {
                box.widen(g.Anim2D.point(i, frame));
            } else {
                box.widen(g.Vert3D.point(0, i));
                if (g.GraphType == 20) box.widen(g.SecondCurvePoints.point(0, i));
            }
        }
    } else if ((g.FunForm == 1 || g.FunForm == 4) && g.CoordType == 1) {
        g.BoxMinX = g.MinU;
        g.BoxMaxX = g.MaxU;
        g.BoxMinY = g.MinV;
        g.BoxMaxY = g.MaxV;
        g.BoxMinZ = 0.0f;
        g.BoxMaxZ = 0.0f;
    }
    box.widenToOrigin();
}

// Copies row 0 of a strip into row 1, moved along scene z; the row-1 points keep their identity.
void writeSideRow(const GraphPoint& from, GraphPoint& to) {
    to.x = from.x;
    to.y = from.y;
    to.z = from.z + kStripDepth;
}

// A single point: the box from the origin to the point on each axis, or -1..1 when it is the origin.
void pointRule(const GraphPoint& p, Graph& g) {
    if (p.x == 0.0f && p.y == 0.0f && p.z == 0.0f) {
        g.BoxMinX = g.BoxMinY = g.BoxMinZ = -1.0f;
        g.BoxMaxX = g.BoxMaxY = g.BoxMaxZ = 1.0f;
        return;
    }
    auto axis = [](float c, float& min, float& max) {
        if (c >= 0.0f) {
            min = 0.0f;
            max = c;
        } else {
            min = c;
            max = 0.0f;
        }
    };
    axis(p.x, g.BoxMinX, g.BoxMaxX);
    axis(p.y, g.BoxMinY, g.BoxMaxY);
    axis(p.z, g.BoxMinZ, g.BoxMaxZ);
}

// Whether the sampled grid of a surface-like graph is scanned with the lowered floor.
bool lowersFloor(const Graph& g) {
    return g.ShowContour || g.ShowVector || g.ShowColormap;
}

// The grid is walked in its storage order (u fastest), which keeps a large grid's points, allocated
// in that order, in the cache.
void scanSurfaceGrid(Graph& g, BoxFields& box) {
    const bool lowered = lowersFloor(g);
    for (int32_t v = 0; v <= g.StepV; ++v)
        for (int32_t u = 0; u <= g.StepU; ++u) {
            const GraphPoint& p = g.Vert3D.point(u, v);
            if (lowered)
                box.widenLowered(p);
            else
                box.widen(p);
        }
}

void scanPoints(Graph& g, BoxFields& box, int32_t frame) {
    switch (g.GraphType) {
        case 0:
        case 9:
        case 20:
        case 23:
        case 37:
        case 38: scanCurve(g, box, frame); break;
        case 4: {
            const int32_t last = cutTo(g.StepV, PointTable::kUpperBound);
            for (int32_t i = 0; i <= last; ++i) box.widen(*g.VertTab3D.get(0, i));
            box.widenToOrigin();
            break;
        }
        case 3:
            for (int32_t r = 0; r <= 1; ++r)
                for (int32_t i = 0; i <= g.StepV; ++i) box.widen(g.Vert3D.point(r, i));
            break;
        case 5: {
            const int32_t last = cutTo(g.StepV, PointTable::kUpperBound);
            for (int32_t r = 0; r <= 1; ++r)
                for (int32_t i = 0; i <= last; ++i) box.widen(*g.VertTab3D.get(r, i));
            break;
        }
        case 10:
            for (int32_t r = 0; r <= 1; ++r)
                for (int32_t i = 0; i <= g.StepV; ++i) box.widen(g.StripFrames.point(r, i, frame));
            break;
        case 1:
            for (int32_t u = 0; u <= g.StepU; ++u) box.widen(g.SpaceCurvePoints.point(u));
            break;
        case 11:
            for (int32_t u = 0; u <= g.StepU; ++u) box.widen(g.SpaceCurveFrames.point(u, frame));
            break;
        case 2: scanSurfaceGrid(g, box); break;  // the implicit nodes: widenByLattice
        case 46: scanSurfaceGrid(g, box); break;
        case 47:
            scanSurfaceGrid(g, box);
            for (int32_t u = 0; u <= g.StepU; ++u)
                for (int32_t v = 0; v <= g.StepV; ++v)
                    box.widen(g.UpperGridX.at(u, v), g.UpperGridY.at(u, v), g.UpperGridZ.at(u, v));
            break;
        case 6: {
            const int32_t lastU = cutTo(g.StepU, PointTable::kUpperBound);
            const int32_t lastV = cutTo(g.StepV, PointTable::kUpperBound);
            for (int32_t u = 0; u <= lastU; ++u)
                for (int32_t v = 0; v <= lastV; ++v) box.widen(*g.VertTab3D.get(u, v));
            break;
        }
        case 12:  // the implicit nodes: widenByLattice
            for (int32_t u = 0; u <= g.StepU; ++u)
                for (int32_t v = 0; v <= g.StepV; ++v) box.widen(g.Anim3D.point(u, v, frame));
            break;
        case 13:
        case 14:
        case 15:
            for (int32_t u = 0; u <= g.StepU; ++u)
                for (int32_t v = 0; v <= g.StepV; ++v) box.widen(g.Vert3D.point(u, v));
            break;
        case 21:
        case 22:
            for (int32_t j = 0; j <= kRevolutionSteps; ++j)
                for (int32_t i = 0; i <= g.StepV; ++i) box.widen(g.RevolutionGrid.point(j, i));
            break;
        case 45:
            for (int32_t j = 0; j <= kRevolutionSteps; ++j)
                for (int32_t i = 0; i <= g.StepV; ++i) box.widen(g.ExtrusionGrid.point(j, i));
            break;
        case 36: {
            for (int32_t u = 0; u <= g.StepU; ++u)
                for (int32_t v = 0; v <= g.StepV; ++v) {
                    box.widen(g.Vert3D.point(u, v));
                    // The slope-segment ends widen x and y only.
                    box.widenX(g.SlopeEndX.at(u, v));
                    box.widenY(g.SlopeEndY.at(u, v));
                }
            const int32_t curves = cutTo(g.ODEInitNum, kODEInitialPoints);
            for (int32_t s = 0; s <= kODECurveUpper; ++s)
                for (int32_t m = 0; m < curves; ++m) box.widen(g.ODECurvePoints.point(s, m));
            break;
        }
        case 7: pointRule(g.Vert3D.point(0, 0), g); break;
        case 8: pointRule(g.Anim1D.point(frame), g); break;
        default: break;  // no box: the start values remain
    }
}

// The box of the lattice nodes 0..last on each axis (of one frame for the animation's grids), each
// node widening it by the same rule as a point.
template <std::size_t Rank, class... Frame>
Box walkLattice(const FixedFloatGrid<Rank>& X, const FixedFloatGrid<Rank>& Y, const FixedFloatGrid<Rank>& Z,
                const std::array<int32_t, 3>& last, Frame... frame) {
    Box nodes;
    nodes.MinX = nodes.MinY = nodes.MinZ = kEmptyMin;
    nodes.MaxX = nodes.MaxY = nodes.MaxZ = kEmptyMax;
    for (int32_t u = 0; u <= last[0]; ++u)
        for (int32_t v = 0; v <= last[1]; ++v)
            for (int32_t w = 0; w <= last[2]; ++w) {
                BoxFields::widenAxis(X.value(u, v, w, frame...), nodes.MinX, nodes.MaxX);
                BoxFields::widenAxis(Y.value(u, v, w, frame...), nodes.MinY, nodes.MaxY);
                BoxFields::widenAxis(Z.value(u, v, w, frame...), nodes.MinZ, nodes.MaxZ);
            }
    return nodes;
}

// Widens one axis by the nodes' range, as widening by every node would; an axis that no node
// reached (minimum above maximum) is left alone.
void widenByRange(float min, float max, float& boxMin, float& boxMax) {
    if (min > max) return;
    BoxFields::widenAxis(min, boxMin, boxMax);
    BoxFields::widenAxis(max, boxMin, boxMax);
}

// Implicit surfaces (2) and their animation (12): the box widens by the nodes of the value
// lattice, which is walked again only when its positions, its node counts or the frame changed.
void widenByLattice(Graph& g, int32_t frame, Graph::LatticeBox& kept) {
    if (g.FunForm != 1) return;
    const bool still = g.GraphType == 2;
    // The animation's value grids hold frames 0..10 only: the later frames of a longer animation
    // have no surface (the sampler says so), and their box is that of Anim3D.
    if (!still && (g.GraphType != 12 || frame > kImplicitFramesFrameUpper)) return;
    const int32_t upper = still ? kImplicitGridUpper : kImplicitFramesNodeUpper;
    const std::array<int32_t, 3> last{cutTo(g.StepU, upper), cutTo(g.StepV, upper), cutTo(g.StepW, upper)};
    const std::array<int32_t, 4> nodes{last[0], last[1], last[2], still ? 0 : frame};
    const uint64_t x = still ? g.ImplicitGridX.stamp() : g.ImplicitFramesX.stamp();
    const uint64_t y = still ? g.ImplicitGridY.stamp() : g.ImplicitFramesY.stamp();
    const uint64_t z = still ? g.ImplicitGridZ.stamp() : g.ImplicitFramesZ.stamp();
    if (!(kept.valid && kept.stampX == x && kept.stampY == y && kept.stampZ == z && kept.nodes == nodes)) {
        kept.valid = false;
        kept.box = still ? walkLattice(g.ImplicitGridX, g.ImplicitGridY, g.ImplicitGridZ, last)
                         : walkLattice(g.ImplicitFramesX, g.ImplicitFramesY, g.ImplicitFramesZ, last, frame);
        kept.stampX = x;
        kept.stampY = y;
        kept.stampZ = z;
        kept.nodes = nodes;
        kept.valid = true;
    }
    widenByRange(kept.box.MinX, kept.box.MaxX, g.BoxMinX, g.BoxMaxX);
    widenByRange(kept.box.MinY, kept.box.MaxY, g.BoxMinY, g.BoxMaxY);
    widenByRange(kept.box.MinZ, kept.box.MaxZ, g.BoxMinZ, g.BoxMaxZ);
}

void writeSideRows(Graph& g, int32_t frame) {
    switch (g.GraphType) {
        case 3:
            for (int32_t i = 0; i <= g.StepV; ++i) writeSideRow(g.Vert3D.point(0, i), g.Vert3D.point(1, i));
            break;
        case 5: {
            const int32_t last = cutTo(g.StepV, PointTable::kUpperBound);
            for (int32_t i = 0; i <= last; ++i) {
                const GraphPoint from = *g.VertTab3D.get(0, i);
                writeSideRow(from, *g.VertTab3D.get(1, i));
            }
            break;
        }
        case 10:
            for (int32_t i = 0; i <= g.StepV; ++i)
                writeSideRow(g.StripFrames.point(0, i, frame), g.StripFrames.point(1, i, frame));
            break;
        default: break;
    }
}

void applyOverlays(Graph& g, BoxFields& box) {
    if (g.ShowInverse) {
        // The inverse curve swaps x and y, so both ranges become their union.
        const float low = std::min(g.BoxMinX, g.BoxMinY);
        const float high = std::max(g.BoxMaxX, g.BoxMaxY);
        g.BoxMinX = g.BoxMinY = low;
        g.BoxMaxX = g.BoxMaxY = high;
    }
    if (g.ShowJO)
        for (int32_t i = 0; i <= g.StepV; ++i) box.widenXY(g.MirrorCurvePoints.point(0, i));
    if (g.ShowDev)
        for (int32_t i = 0; i <= g.StepV; ++i) box.widenXY(g.FirstDerivativePoints.point(0, i));
}

// floorDrop: how far the box's lower height bound lies below the surface for its projections (0
// when it does not): the floor stays that far below the lowest height the clip box leaves.
void applyClip(Graph& g, float floorDrop) {
    // Clip bounds are mathematical axes: y bounds scene x, z bounds scene y, x bounds scene z.
    if (g.ClipMinY > g.BoxMinX) g.BoxMinX = g.ClipMinY;
    if (g.ClipMaxY < g.BoxMaxX) g.BoxMaxX = g.ClipMaxY;
    if (g.ClipMinZ - floorDrop > g.BoxMinY) g.BoxMinY = g.ClipMinZ - floorDrop;
    if (g.ClipMaxZ < g.BoxMaxY) g.BoxMaxY = g.ClipMaxZ;
    if (g.ClipMinX > g.BoxMinZ) g.BoxMinZ = g.ClipMinX;
    if (g.ClipMaxX < g.BoxMaxZ) g.BoxMaxZ = g.ClipMaxX;
}

}  // namespace

std::shared_ptr<Box> Graph::GetBox(int32_t lngAnimStep) {
    BoxFields box{*this};
    const int32_t frame = lngAnimStep;

    // Polar implicit and inequality graphs: the sector of radius MaxV over the angles MinU..MaxU,
    // with the origin; no point is read.
    if ((GraphType == 0 || GraphType == 9) && CoordType == 2 && (FunForm == 1 || FunForm == 4)) {
        box.reset();
        const float step = (MaxU - MinU) / 100.0f;
        for (int32_t i = 0; i <= 100; ++i) {
            const float a = MinU + step * static_cast<float>(i);
            box.widenX(static_cast<float>(MaxV * std::cos(static_cast<double>(a))));
            box.widenY(static_cast<float>(MaxV * std::sin(static_cast<double>(a))));
        }
        box.widenToOrigin();
        BoxMinZ = 0.0f;
        BoxMaxZ = 0.0f;
        std::shared_ptr<Box> shared = PolarSectorBox();
        box.copyTo(*shared);
        return shared;
    }

    // Vector operations: a box of their own vectors, so that a new or moved one is framed before
    // it is first drawn; the box fields are not touched.
    if (GraphType == 32) return std::make_shared<Box>(VectorOperationBounds(ComputeVectorOperation(*this)));

    box.reset();

    if (GraphType == 31) {
        box.widen(VecBeginX, VecBeginY, VecBeginZ);
        box.widen(VecEndX, VecEndY, VecEndZ);
        auto symmetric = [](float& min, float& max) {
            const float m = std::max(std::fabs(min), std::fabs(max));
            min = -m;
            max = m;
        };
        symmetric(BoxMinX, BoxMaxX);
        symmetric(BoxMinY, BoxMaxY);
        symmetric(BoxMinZ, BoxMaxZ);
        auto result = std::make_shared<Box>();
        result->MinX = BoxMinX - 3.0f;
        result->MaxX = BoxMaxX + 3.0f;
        result->MinY = BoxMinY - 3.0f;
        result->MaxY = BoxMaxY + 3.0f;
        result->MinZ = BoxMinZ - 3.0f;
        result->MaxZ = BoxMaxZ + 3.0f;
        return result;
    }

    writeSideRows(*this, frame);
    scanPoints(*this, box, frame);
    widenByLattice(*this, frame, latticeBox_);
    if (GraphType == 0) applyOverlays(*this, box);
    if (GraphType == 46) {
        // A double integral's solid stands on the plane of height 0.
        if (BoxMinY > 0.0f) BoxMinY = 0.0f;
        if (BoxMaxY < 0.0f) BoxMaxY = 0.0f;
    }
    if (Clip && clipsBox(GraphType) && (CoordType == 1 || CoordType == 3)) {
        const bool lowered = (GraphType == 2 || GraphType == 46 || GraphType == 47) && lowersFloor(*this);
        applyClip(*this, lowered ? kProjectionDrop : 0.0f);
    }

    auto result = std::make_shared<Box>();
    box.copyTo(*result);
    return result;
}

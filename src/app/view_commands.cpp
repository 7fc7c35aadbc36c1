#include "app/view_commands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/graph_commands.h"
#include "model/axes.h"
#include "model/box.h"
#include "model/colormap.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "scene/camera.h"
#include "scene/display.h"
#include "scene/picture_extent.h"
#include "scene/scene_compiler.h"
#include "scene/scene_scale.h"
#include "scene/text.h"
#include "scene/trackball.h"

namespace app {

namespace {

bool is3D(int32_t kind) {
    return kind == 3 || kind == 6;
}

bool is2D(int32_t kind) {
    return kind == 1 || kind == 4;
}

// One drag step compiles the quick one-pass list; the release brings the full one back.
void compileDragStep(ViewState& state, ViewHost& host) {
    if (!state.DraggedFast) {
        state.DraggedFast = true;
        host.setFastCompile(true);
    }
    host.recompileAndDisplay();
}

// The step applied after the rotation so far, then compiled and drawn.
void ApplyRotationStep(ViewState& state, ViewHost& host) {
    std::array<float, 4>& quat = host.trackballQuat();
    trackball::ComposeQuaternions(state.TrackballStep, quat, quat);
    compileDragStep(state, host);
}

}  // namespace

void setViewMode(ViewState& state, ViewMode mode) {
    state.PanMode = mode == ViewMode::Pan;
    state.ZoomMode = mode == ViewMode::Zoom;
    state.RotateMode = !state.PanMode && !state.ZoomMode;
    switch (mode) {
        case ViewMode::RotateX: runtime().TrackballMode = 2; break;
        case ViewMode::RotateY: runtime().TrackballMode = 3; break;
        case ViewMode::RotateZ: runtime().TrackballMode = 4; break;
        case ViewMode::Trackball: runtime().TrackballMode = 1; break;
        case ViewMode::Pan:
        case ViewMode::Zoom: break;
    }
}

namespace {

// Where the legend overlay lies in an area of w x h pixels (an empty rectangle when none is drawn),
// with the 2D rows at the area's right edge when `atRightEdge`, in lines across its top when
// `acrossTop`.
picture_extent::PixelRect legendRect(GraphSet& shown, double w, double h, bool atRightEdge, bool acrossTop) {
    const RuntimeSettings& rt = runtime();
    if (!rt.ShowLegend) return {};
    if (is3D(rt.DocumentKind)) {
        // Only graphs coloured by a map or a gradient draw a colour legend.
        bool any = false;
        for (int32_t i = 1; i <= shown.FunSurfs.Count(); ++i) {
            const Graph& g = *shown.FunSurfs.Item(i);
            any = any ||
                  (HasColourLegend(g.GraphType) && g.FillStyle != 4 && g.FillStyle >= 1 && g.FillStyle <= 5);
        }
        if (!any) return {};
        // The colour legend's bar with its labels on the right, half a label above and below.
        return {w * kLegendBarLeft / 100 - 4, w, h * kLegendBarBottom / 100 - 8, h * kLegendBarTop / 100 + 8};
    }
    if (!is2D(rt.DocumentKind)) return {};
    const bool animated = shown.Animation();
    int32_t rows = 0;
    int32_t widest = 0;
    for (int32_t i = 1; i <= shown.FunSurfs.Count(); ++i) {
        const Graph& g = *shown.FunSurfs.Item(i);
        if (animated ? g.GraphType != 9 : g.GraphType != 0 && g.GraphType != 23) continue;
        ++rows;
        widest = std::max(
            widest, gl_text::RasterTextWidth(legendCaption(g.FunForm, g.CoordType, g.ExpressY, g.ExpressZ)));
    }
    if (rows == 0) return {};
    // The rows' lines from 65 of the overlay's 100 units across less their move, the first at 75
    // (68 in an animation) or near the top, the captions' letters up to 14 pixels above a line and
    // 6 below.
    const LegendRowLayout layout =
        ArrangeLegendRows(rows, widest, animated ? 68.0f : 75.0f, static_cast<float>(w),
                          static_cast<float>(h), atRightEdge, acrossTop);
    return {w * (65 - layout.shift) / 100 - 4, w, h * layout.y(rows - 1) / 100 - 6,
            h * layout.top / 100 + 14};
}

// The largest placement of the picture that keeps clear of the legend: the whole area, the part
// left of the legend, or the bands above and below it. The picture keeps a margin from the area's
// edges, and `legendGap` of it from the legend.
picture_extent::Placement placeBesideLegend(const picture_extent::Extent& extent,
                                            const picture_extent::PixelRect& legend, double w, double h,
                                            double legendGap = 1.0) {
    using picture_extent::PixelRect;
    const double margin = 0.04 * std::min(w, h);
    const bool hasLegend = legend.right > legend.left;
    std::vector<PixelRect> regions{{0, w, 0, h}};
    if (hasLegend) {
        const double closer = margin * (1 - legendGap);
        regions.push_back({0, legend.left + closer, 0, h});
        regions.push_back({0, w, legend.top - closer, h});
        regions.push_back({0, w, 0, legend.bottom + closer});
    }
    picture_extent::Placement best{};
    bool found = false;
    for (const PixelRect& region : regions) {
        if (region.right - region.left < 1 || region.top - region.bottom < 1) continue;
        const picture_extent::Placement p = picture_extent::place(extent, region, margin);
        if (hasLegend && p.picture.overlaps(legend)) continue;
        if (!found || p.pixelsPerUnit > best.pixelsPerUnit) best = p;
        found = true;
    }
    if (!found) best = picture_extent::place(extent, {0, w, 0, h}, margin);
    return best;
}

// The share of the area that a picture `extent` placed at `pixelsPerUnit` fills along the side
// that limits it.
double filledShare(const picture_extent::Extent& extent, double pixelsPerUnit, double w, double h) {
    return std::max((extent.rightEdge(pixelsPerUnit) - extent.leftEdge(pixelsPerUnit)) / w,
                    (extent.topEdge(pixelsPerUnit) - extent.bottomEdge(pixelsPerUnit)) / h);
}

// The share of the limiting side that Fit asks the picture to fill, as the picture's extent
// measures it. The extent counts the labels by their glyphs' advances and the arrowheads' tips,
// which reach a few pixels beyond what is painted: 87 % of it paints 85 % at the least.
constexpr double kWantedShare = 0.87;

// The picture Fit frames: what it measures and where it goes.
struct FittedPicture {
    picture_extent::Extent extent;
    picture_extent::Placement placement;
};

// Where Fit puts the picture, whose labels `extent` tells, and where the legend rows of a 2D
// document go (the camera's legend flags).
//
// First as the picture was always fitted: its labels counted at its sides, the 2D legend rows at
// their standard place unless the picture can be drawn larger with them at the area's right edge
// (in a wide area the room left of their standard place is too narrow for a picture about as wide
// as it is tall). Where that picture fills less than the wanted share of the side of the area that
// limits it, it is fitted again with its labels where they hang (beside the axes, not beyond the
// picture's sides), and, if it still falls short, with the legend rows in lines across the top of
// the area, which take little height, the picture closer under them, when the picture is larger so.
FittedPicture placePicture(const picture_extent::Extent& extent, GraphSet& shown, Camera& camera) {
    const double w = camera.ScreenWidth, h = camera.ScreenHeight;
    const bool twoD = is2D(runtime().DocumentKind);
    const auto fit = [&](const picture_extent::Extent& measured, bool mayGoAcrossTop) {
        FittedPicture best{measured,
                           placeBesideLegend(measured, legendRect(shown, w, h, false, false), w, h)};
        camera.LegendAtRightEdge = false;
        camera.LegendAcrossTop = false;
        if (!twoD) return best;
        const double standard = best.placement.pixelsPerUnit;
        const auto tryLayout = [&](bool atRightEdge, bool acrossTop) {
            const picture_extent::Placement p = placeBesideLegend(
                measured, legendRect(shown, w, h, atRightEdge, acrossTop), w, h, acrossTop ? 0.5 : 1.0);
            // A gain below 1 % is not worth moving the rows for.
            if (p.pixelsPerUnit <= 1.01 * standard || p.pixelsPerUnit <= best.placement.pixelsPerUnit) return;
            best.placement = p;
            camera.LegendAtRightEdge = atRightEdge;
            camera.LegendAcrossTop = acrossTop;
        };
        tryLayout(true, false);
        if (mayGoAcrossTop && filledShare(measured, best.placement.pixelsPerUnit, w, h) < kWantedShare)
            tryLayout(false, true);
        return best;
    };
    const FittedPicture asAlways = fit(extent.labelsAtTheSides(), false);
    if (filledShare(extent, asAlways.placement.pixelsPerUnit, w, h) >= kWantedShare) return asAlways;
    return fit(extent, true);
}

}  // namespace

void fitView(ViewHost& host) {
    GraphSet& shown = ShownGraphs();
    if (shown.FunSurfs.Count() == 0) return;
    const RuntimeSettings& rt = runtime();
    // A still scene is framed by the set's box at the mapping of the last compile; an animation by
    // the union of its frames at that union's own mapping, as the compile records every frame (the
    // first frame's box alone can lie far from the centre of a graph that moves).
    Box box;
    AxisTriple s, o;
    if (shown.Animation()) {
        box = animationBox(shown, std::max(0, rt.AnimationFrameCount));
        s = sceneScaleForBox(box);
        o = {centreOffset(box.MinX, box.MaxX, s.x), centreOffset(box.MinY, box.MaxY, s.y),
             centreOffset(box.MinZ, box.MaxZ, s.z)};
        runtime().SceneScale = s;  // the camera measures the box in these scales
        runtime().SceneOffset = o;
    } else {
        box = *shown.GetBox(0);  // also refreshes SceneScale
        s = rt.SceneScale;
        o = rt.SceneOffset;
    }
    float x0 = box.MinX - s.x * o.x, y0 = box.MinY - s.y * o.y, z0 = box.MinZ - s.z * o.z;
    float x1 = box.MaxX - s.x * o.x, y1 = box.MaxY - s.y * o.y, z1 = box.MaxZ - s.z * o.z;
    Camera& camera = SceneCamera();
    camera.ZoomAll(x0, y0, z0, x1, y1, z1);
    // The picture (box, axes and labels, as the view turns them) fills the area; in a 3D document
    // the colour legends keep the right part.
    picture_extent::ViewFrame frame;
    frame.rotation = picture_extent::viewRotation(shown, host.useTrackballMatrix(), host.trackballQuat());
    frame.lookedAt = {camera.RefPos->x, camera.RefPos->y, camera.RefPos->z};
    camera.ViewAxes(frame.right, frame.up);
    const picture_extent::Extent extent =
        picture_extent::pictureExtent(SceneAxes(), box, rt.DocumentKind, frame);
    const FittedPicture fitted = placePicture(extent, shown, camera);
    camera.FitExtent(fitted.extent, fitted.placement);
    host.recompileAndDisplay();
}

const std::array<StandardView, 4>& standardViews() {
    static const std::array<StandardView, 4> views = {{
        {"mnuViewFront", 0, 0, 0},
        {"mnuViewRight", 0, 0, 90},
        {"mnuViewTop", 0, -90, 0},
        {"mnuViewISO", 0, -30, 45},
    }};
    return views;
}

void chooseStandardView(const StandardView& view, ViewHost& host) {
    GraphSet& shown = ShownGraphs();
    shown.RotRoll = view.roll;
    shown.RotPitch = view.pitch;
    shown.RotYaw = view.yaw;
    // The compile copies the angles' rotation into the trackball quaternion, so a later drag
    // starts from this view.
    host.useTrackballMatrix() = false;
    host.recompileAndDisplay();
}

void setProjection(int32_t projectType, ViewHost& host) {
    SceneCamera().ProjectType = projectType;
    host.recompileAndDisplay();
}

const std::array<GraphLookButton, 6>& graphLookButtons() {
    static const std::array<GraphLookButton, 6> buttons = {{
        {"barModelPoint", false, 1},
        {"barModelGrid", false, 2},
        {"barModelSur", false, 3},
        {"bar3DFlat", true, 1},
        {"bar3DSmooth", true, 2},
        {"bar3DSmoothest", true, 3},
    }};
    return buttons;
}

void applyGraphLook(const GraphLookButton& button, ViewHost& host) {
    if (ShownGraphs().FunSurfs.Count() == 0) return;
    const int row = host.currentRow();
    const bool checked = row >= 0 && row < host.rowCount() && host.isRowChecked(row);
    const ListSelection selection = selectedListGraph(host.rowCount(), row, checked);
    if (!selection.rowSelected) {
        platform::showMessage("请先选择一个函数", "警告", platform::MessageIcon::Warning);
        return;
    }
    runtime().EditExistingGraph = true;
    if (selection.graph) {
        if (button.shading) {
            selection.graph->Smoothness = button.value;
        } else {
            selection.graph->Show = button.value;
        }
    }
    host.recompileAndDisplay();
}

void mouseDown(ViewState& state, ViewHost& host, int button, float x, float y) {
    if (button != LeftButton) return;
    // A drag whose release never arrived (the pointer was taken by another window) ends here.
    if (state.DraggedFast) {
        state.DraggedFast = false;
        host.setFastCompile(false);
    }
    state.LastX = x;
    state.LastY = y;
    state.Spinning = false;
    host.recompileAndDisplay();
}

void mouseMove(ViewState& state, ViewHost& host, int buttons, float x, float y, int32_t areaWidth,
               int32_t areaHeight) {
    // An area of no height or width (a collapsed pane) would divide by zero: it counts as one pixel.
    state.DrawAreaWidth = std::max<int32_t>(areaWidth, 1);
    state.DrawAreaHeight = std::max<int32_t>(areaHeight, 1);
    if (buttons != LeftButton) return;
    const float w = static_cast<float>(state.DrawAreaWidth);
    const float h = static_cast<float>(state.DrawAreaHeight);

    // Each step stores the pointer before it compiles: the compile lets events run, and a move
    // handled inside it must continue from this position, not from the one before.
    if (state.ZoomMode) {
        state.ZoomFactor = 1.0f - (state.LastY - y) / h;
        state.LastX = x;
        state.LastY = y;
        SceneCamera().Zoom(state.ZoomFactor);
        state.Spinning = false;
        compileDragStep(state, host);
    }
    if (state.RotateMode) {
        const float p1x = (2.0f * state.LastX - w) / w, p1y = (h - 2.0f * state.LastY) / h;
        const float p2x = (2.0f * x - w) / w, p2y = (h - 2.0f * y) / h;
        trackball::Vec4 step{};
        trackball::TrackballRotation(step, p1x, p1y, p2x, p2y);
        state.TrackballStep = step;
        host.useTrackballMatrix() = true;
        state.Spinning = false;
        state.LastX = x;
        state.LastY = y;
        ApplyRotationStep(state, host);
    }
    if (state.PanMode) {
        const float dx = (x - state.LastX) / w;
        const float dy = (state.LastY - y) / h;
        SceneCamera().MoveView(dx, dy);
        state.LastX = x;
        state.LastY = y;
        state.Spinning = false;
        compileDragStep(state, host);
    }
}

void mouseUp(ViewState& state, ViewHost& host, int button) {
    const bool draggedFast = state.DraggedFast;
    if (draggedFast) {
        state.DraggedFast = false;
        host.setFastCompile(false);
    }
    state.Spinning = false;
    // The drag steps showed quick one-pass lists; the still picture gets its anti-aliased list once.
    if (state.ZoomMode || state.PanMode || draggedFast) host.recompileAndDisplay();
}

void runAxesCommand(ViewHost& host, const std::function<void(bool twoD)>& showDialog) {
    showDialog(runtime().DocumentKind == 1);
    RuntimeSettings& rt = runtime();
    if (!rt.AxisDialogResult) return;
    host.recompileAndDisplay();
    rt.AxisDialogResult = false;
}

}  // namespace app

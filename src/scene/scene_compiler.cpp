#include "scene/scene_compiler.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "model/axes.h"
#include "model/colormap.h"
#include "model/drawers.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "platform/gl_api.h"
#include "scene/axes_common.h"
#include "scene/axes_drawing.h"
#include "scene/camera.h"
#include "scene/colour_legends.h"
#include "scene/deferred_messages.h"
#include "scene/picture_extent.h"
#include "scene/scene_scale.h"
#include "scene/text.h"
#include "scene/trackball.h"

namespace {

// The last frame a graph's frame arrays hold (they were sampled with that frame count); graphs
// without frames hold every frame.
int32_t lastSampledFrame(const Graph& g) {
    switch (g.GraphType) {
        case 8: return g.Anim1D.upperBound(0);
        case 9: return g.Anim2D.upperBound(1);
        case 10: return g.StripFrames.upperBound(2);
        case 11: return g.SpaceCurveFrames.upperBound(1);
        case 12: return g.Anim3D.upperBound(2);
        default: return std::numeric_limits<int32_t>::max();
    }
}

// Document kinds 4, 5 and 6 are never stored; the tests below read them as 1, 2 and 3.
bool is2D(int32_t kind) {
    return kind == 1 || kind == 4;
}
bool isSpace(int32_t kind) {
    return kind == 2 || kind == 3 || kind == 5 || kind == 6;
}
bool is3D(int32_t kind) {
    return kind == 3 || kind == 6;
}
bool isSpecial(int32_t kind) {
    return kind == 7;
}

// The text after the first "=" (the whole text when it holds none).
std::string rightOfEquals(const std::string& text) {
    const size_t pos = text.find('=');
    return pos == std::string::npos ? text : text.substr(pos + 1);
}

// Closes the list being recorded when a compile step fails, so that later calls are executed
// again instead of being recorded into it.
class OpenList {
public:
    explicit OpenList(GLuint list) { gl::NewList(list, GL_COMPILE); }
    ~OpenList() {
        if (open_) gl::EndList();
    }
    void close() {
        gl::EndList();
        open_ = false;
    }
    OpenList(const OpenList&) = delete;
    OpenList& operator=(const OpenList&) = delete;

private:
    bool open_ = true;
};

// Moves one colour legend left by shift overlay units while it draws (the standard place needs
// no move); the modelview matrix is put back on every way out.
class ShiftedLegend {
public:
    /// Moves by `shift`, or by calling `shiftList` when there is one.
    ShiftedLegend(float shift, GLuint shiftList) : moved_(shift != 0.0f || shiftList != 0) {
        if (!moved_) return;
        gl::PushMatrix();
        if (shiftList != 0)
            gl::CallList(shiftList);
        else
            gl::Translatef(-shift, 0.0f, 0.0f);
    }
    ~ShiftedLegend() {
        if (moved_) gl::PopMatrix();
    }
    ShiftedLegend(const ShiftedLegend&) = delete;
    ShiftedLegend& operator=(const ShiftedLegend&) = delete;

private:
    bool moved_;
};

}  // namespace

std::string legendCaption(int32_t funForm, int32_t coordType, const std::string& expressY,
                          const std::string& expressZ) {
    const std::string t = rightOfEquals(expressZ);
    const std::string e = rightOfEquals(expressY);
    const bool cartesian = coordType == 1;
    const bool polar = coordType == 2;
    if (!cartesian && !polar) return t;
    switch (funForm) {
        case 1: return t + "=0";
        case 2: return (cartesian ? "y=" : "r=") + t;
        case 3: return cartesian ? "x=" + e + ", y=" + t : "a=" + e + ", r=" + t;
        case 4: return t + "<=0";
        default: return t;
    }
}

SceneCompiler::SceneCompiler(GraphSet& shown, Axes& axes, Camera& camera)
    : shown_(shown), axes_(axes), camera_(camera) {
    pumpEvents = [] {
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    };
}

void SceneCompiler::runWhenIdle(std::function<void()> action) {
    if (compiling_) {
        idleActions_.push_back(std::move(action));
    } else {
        action();
    }
}

void SceneCompiler::releaseLists() {
    if (lists.StaticList != 0) gl::DeleteLists(lists.StaticList, 1);
    if (lists.PassProjections != 0)
        gl::DeleteLists(lists.PassProjections, static_cast<GLsizei>(JitterX.size()));
    if (lists.LegendPlacement != 0) gl::DeleteLists(lists.LegendPlacement, 1);
    for (const auto& slot : lists.LegendShifts) gl::DeleteLists(slot.list, 1);
    for (const auto& row : lists.LegendCaptions) gl::DeleteLists(row.list, 1);
    for (const auto& axes : lists.AxesLists) gl::DeleteLists(axes.list, 1);
    pendingAxes_.clear();
    if (graphList_ != 0) gl::DeleteLists(graphList_, 1);
    graphList_ = 0;
    if (lists.FirstFrameList != 0 && lists.FrameCount > 0) {
        gl::DeleteLists(lists.FirstFrameList, lists.FrameCount);
    }
    lists = FrameLists{};
}

void SceneCompiler::BuildDisplayLists() {
    if (compiling_) {
        // Asked again from inside a compile. While the pending events run, the compile has not yet
        // read the scene and will show the change anyway; later requests need one more compile.
        if (!pumping_) requestedAgain_ = true;
        return;
    }
    compiling_ = true;
    struct Finish {
        SceneCompiler& self;
        ~Finish() {
            self.compiling_ = false;
            self.pumping_ = false;
        }
    };
    bool again = false;
    {
        Finish finish{*this};
        pumping_ = true;
        if (pumpEvents) pumpEvents();
        pumping_ = false;
        requestedAgain_ = false;
        // The events have run; now the context the lists belong to is made current.
        if (!beginRecording || beginRecording()) {
            // A message box is modal: shown during the recording it would run the event loop with a
            // list open. Messages are collected and shown once each when the lists are complete and
            // the context is released.
            DeferredMessages deferred;
            struct EndRecording {
                const std::function<void()>& end;
                ~EndRecording() {
                    if (end) end();
                }
            } endRecordingAtExit{endRecording};
            try {
                compileScene();
            } catch (...) {
                // A failed compile leaves the empty picture, never a list cut off halfway (the list
                // being recorded has been closed on the way out).
                releaseLists();
                throw;
            }
        }
        again = requestedAgain_;
    }
    // Commands that arrived during the compile run now; each may compile again itself.
    std::vector<std::function<void()>> actions;
    actions.swap(idleActions_);
    for (auto& action : actions) action();
    if (again) BuildDisplayLists();
}

bool SceneCompiler::hasGraphs() const {
    return shown_.FunSurfs.Count() > 0;
}

void SceneCompiler::compileScene() {
    // The lists of the previous compile are replaced by this one.
    releaseLists();
    // What the lists will use in the context (textures) is made now, outside any list.
    if (GraphDrawer* drawer = installedGraphDrawer()) drawer->prepareContext(shown_);
    auto& rt = runtime();
    // The 2D legend rows take their place from the drawing area's width at every frame.
    if (rt.ShowLegend && is2D(rt.DocumentKind)) lists.LegendPlacement = gl::GenLists(1);
    // The labels of the coordinate system are kept apart for the area and view of this compile.
    axes_detail::LabelView view;
    view.pixelsPerUnit = PixelsPerUnit(camera_);
    view.rotation = rotationMatrix();
    const std::array<double, 3> eye{camera_.EyePos->x - camera_.RefPos->x,
                                    camera_.EyePos->y - camera_.RefPos->y,
                                    camera_.EyePos->z - camera_.RefPos->z};
    const double length = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
    if (length > 0)
        view.toViewer = {static_cast<float>(eye[0] / length), static_cast<float>(eye[1] / length),
                         static_cast<float>(eye[2] / length)};
    const axes_detail::ScopedLabelView labelView(view);
    if (shown_.Animation()) {
        compileFrames();
        return;
    }
    const std::shared_ptr<Box> box = shown_.GetBox(0);
    rt.SceneOffset.x = centreOffset(box->MinX, box->MaxX, rt.SceneScale.x);
    rt.SceneOffset.y = centreOffset(box->MinY, box->MaxY, rt.SceneScale.y);
    rt.SceneOffset.z = centreOffset(box->MinZ, box->MaxZ, rt.SceneScale.z);
    compileStill();
}

std::array<float, 16> SceneCompiler::rotationMatrix() {
    // A later trackball drag continues from the view on the screen.
    if (!UseTrackballMatrix) TrackballQuat = picture_extent::viewAnglesQuaternion(shown_);
    return picture_extent::viewRotation(shown_, UseTrackballMatrix, TrackballQuat);
}

void SceneCompiler::drawPointGraphs() {
    const int32_t count = shown_.FunSurfs.Count();
    for (int32_t i = 1; i <= count; ++i) {
        const auto& graph = shown_.FunSurfs.Item(i);
        if (graph->GraphType == 7) graph->Draw();
    }
}

namespace {

bool sameBox(const Box& a, const Box& b) {
    return a.MinX == b.MinX && a.MaxX == b.MaxX && a.MinY == b.MinY && a.MaxY == b.MaxY && a.MinZ == b.MinZ &&
           a.MaxZ == b.MaxZ;
}

// The run-time settings the coordinate system is drawn with, put in place for a recording made
// after the compile and put back afterwards.
class CompileSettings {
public:
    CompileSettings() {
        const RuntimeSettings& rt = runtime();
        scale_ = rt.SceneScale;
        offset_ = rt.SceneOffset;
        kind_ = rt.DocumentKind;
        aspectMode_ = rt.AspectMode;
    }
    void apply() const {
        RuntimeSettings& rt = runtime();
        rt.SceneScale = scale_;
        rt.SceneOffset = offset_;
        rt.DocumentKind = kind_;
        rt.AspectMode = aspectMode_;
    }

private:
    AxisTriple scale_, offset_;
    int32_t kind_ = 0, aspectMode_ = 0;
};

// Puts the settings of a compile in place for its lifetime, then the ones before back.
class AppliedSettings {
public:
    explicit AppliedSettings(const CompileSettings& wanted) { wanted.apply(); }
    ~AppliedSettings() { previous_.apply(); }
    AppliedSettings(const AppliedSettings&) = delete;
    AppliedSettings& operator=(const AppliedSettings&) = delete;

private:
    CompileSettings previous_;
};

}  // namespace

void SceneCompiler::drawAxes(Box& box, int32_t frame) {
    // The passes of a still space scene draw the same axes: they call one list.
    for (PendingAxes& pending : pendingAxes_) {
        if (lists.AxesLists[pending.index].frame == frame && sameBox(pending.box, box)) {
            gl::CallList(lists.AxesLists[pending.index].list);
            pending.results.push_back(&box);
            return;
        }
    }
    const GLuint list = gl::GenLists(1);
    if (list == 0) {
        // No list number left: drawn at the scale of this compile.
        axes_drawing::drawAxes(axes_, 2, box.MinX, box.MaxX, box.MinY, box.MaxY, box.MinZ, box.MaxZ);
        return;
    }
    // Drawn again later (at another scale), the axes need the settings and the view of now.
    const CompileSettings settings;
    const axes_detail::LabelView view = axes_detail::currentLabelView();
    Axes& axes = axes_;
    auto draw = [&axes, settings, view, box](float pixelsPerUnit) {
        const AppliedSettings applied(settings);
        axes_detail::LabelView scaled = view;
        scaled.pixelsPerUnit = pixelsPerUnit;
        const axes_detail::ScopedLabelView labelView(scaled);
        Box b = box;
        axes_drawing::drawAxes(axes, 2, b.MinX, b.MaxX, b.MinY, b.MaxY, b.MinZ, b.MaxZ);
        return b;
    };
    lists.AxesLists.push_back({list, frame, [draw](float pixelsPerUnit) { draw(pixelsPerUnit); }});
    pendingAxes_.push_back({lists.AxesLists.size() - 1, box, draw, {&box}});
    gl::CallList(list);
}

void SceneCompiler::recordPendingAxes() {
    const float pixelsPerUnit = axes_detail::currentLabelView().pixelsPerUnit;
    std::vector<PendingAxes> pending;
    pending.swap(pendingAxes_);
    for (const PendingAxes& p : pending) {
        const FrameLists::AxesList& axesList = lists.AxesLists[p.index];
        OpenList recording(axesList.list);
        const Box left = p.draw(pixelsPerUnit);
        recording.close();
        *axesList.recordedFor = pixelsPerUnit;
        for (Box* result : p.results) *result = left;
    }
}

void SceneCompiler::compileStill() {
    const int32_t kind = runtime().DocumentKind;
    lists.StaticList = gl::GenLists(1);
    // Without a list number (no context, or none left) there is nothing to record into; recording
    // into list 0 + k would overwrite lists that belong to others, such as the font glyphs.
    if (lists.StaticList == 0) return;
    if (SinglePass) {
        compileSinglePass();
        return;
    }
    // The graphs are recorded once, into a list of their own that every pass calls: recorded in
    // each pass, they would cost four times the compile, and their replay grows faster than their
    // size. Without a list number left they are drawn into each pass.
    graphList_ = gl::GenLists(1);
    if (graphList_ != 0) {
        OpenList graphs(graphList_);
        shown_.Draw(0);
        graphs.close();
    }
    const auto drawGraphs = [this] {
        if (graphList_ != 0)
            gl::CallList(graphList_);
        else
            shown_.Draw(0);
    };
    // Each pass calls a list of its own for the jittered projection, which Display fills for the
    // drawing area's size at every frame: recorded here, the projection of the compile would
    // stretch the picture of an area resized since. Without list numbers left the projection of
    // the compile is recorded.
    lists.PassProjections = gl::GenLists(static_cast<GLsizei>(JitterX.size()));
    OpenList recording(lists.StaticList);
    gl::Clear(GL_ACCUM_BUFFER_BIT);
    const std::array<float, 16> rotation = rotationMatrix();
    for (GLuint pass = 0; pass < JitterX.size(); ++pass) {
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (lists.PassProjections != 0)
            gl::CallList(lists.PassProjections + pass);
        else
            camera_.Projection(JitterX[pass], JitterY[pass], 0, 0, 1);
        gl::MultMatrixf(rotation.data());
        if (hasGraphs() && is2D(kind)) {
            SceneBox = *shown_.GetBox(0);
            Box copy = SceneBox;
            axes_drawing::drawBackground(axes_, copy.MinX, copy.MaxX, copy.MinY, copy.MaxY, copy.MinZ,
                                         copy.MaxZ);
            copy = SceneBox;
            axes_drawing::draw2DGrid(axes_, copy.MinX, copy.MaxX, copy.MinY, copy.MaxY, copy.MinZ, copy.MaxZ);
        }
        drawGraphs();
        if (isSpace(kind) && hasGraphs()) {
            if (axes_.Show) {
                SceneBox = *shown_.GetBox(0);
                drawAxes(SceneBox, -1);
            }
            drawPointGraphs();
        }
        gl::Accum(GL_ACCUM, 0.25f);
    }
    gl::Accum(GL_RETURN, 1.0f);
    gl::Flush();
    // 2D and special documents draw their axes and points once, over the averaged image.
    if ((is2D(kind) || isSpecial(kind)) && hasGraphs()) {
        if (axes_.Show) {
            SceneBox = *shown_.GetBox(0);
            drawAxes(SceneBox, -1);
        }
        drawPointGraphs();
    }
    if (runtime().ShowLegend) drawLegend(false, 0);
    recording.close();
    recordPendingAxes();
}

void SceneCompiler::compileSinglePass() {
    const int32_t kind = runtime().DocumentKind;
    OpenList recording(lists.StaticList);
    gl::MultMatrixf(rotationMatrix().data());
    if (hasGraphs() && is2D(kind)) {
        SceneBox = *shown_.GetBox(0);
        Box copy = SceneBox;
        axes_drawing::drawBackground(axes_, copy.MinX, copy.MaxX, copy.MinY, copy.MaxY, copy.MinZ, copy.MaxZ);
        copy = SceneBox;
        axes_drawing::draw2DGrid(axes_, copy.MinX, copy.MaxX, copy.MinY, copy.MaxY, copy.MinZ, copy.MaxZ);
    }
    shown_.Draw(0);
    if (hasGraphs()) {
        if (axes_.Show) {
            SceneBox = *shown_.GetBox(0);
            drawAxes(SceneBox, -1);
        }
        drawPointGraphs();
    }
    if (runtime().ShowLegend) drawLegend(false, 0);
    recording.close();
    recordPendingAxes();
}

void SceneCompiler::compileFrames() {
    auto& rt = runtime();
    const int32_t kind = rt.DocumentKind;
    // A graph sampled before the frame count was raised lacks the newer frames: it is sampled again
    // with the current count first, so every frame compiled below exists for every graph. (Sampling
    // may lower the count to what a family can hold; the loop reads it afterwards.)
    for (const auto& [key, graph] : shown_.FunSurfs) {
        if (lastSampledFrame(*graph) < rt.AnimationFrameCount) graph->GetPoints();
    }
    const int32_t lastFrame = std::max(0, rt.AnimationFrameCount);

    // The union of every frame's box frames the whole animation.
    const Box all = animationBox(shown_, lastFrame);
    // Every frame is recorded with the scale and offset of that union, so a graph that moves
    // stays in view and the still coordinate system fits every frame.
    const AxisTriple scale = sceneScaleForBox(all);
    const AxisTriple offset{centreOffset(all.MinX, all.MaxX, scale.x),
                            centreOffset(all.MinY, all.MaxY, scale.y),
                            centreOffset(all.MinZ, all.MaxZ, scale.z)};
    auto applyMapping = [&] {
        rt.SceneScale = scale;
        rt.SceneOffset = offset;
    };
    Box frameBox = all;
    frameBox.MinX -= 0.1f;
    frameBox.MinY -= 0.1f;
    frameBox.MinZ -= 0.1f;
    frameBox.MaxX += 0.1f;
    frameBox.MaxY += 0.1f;
    frameBox.MaxZ += 0.1f;

    applyMapping();
    lists.FirstFrameList = gl::GenLists(lastFrame + 1);
    if (lists.FirstFrameList == 0) return;
    lists.FrameCount = lastFrame + 1;
    for (int32_t g = 0; g <= lastFrame; ++g) {
        applyMapping();
        OpenList recording(lists.FirstFrameList + g);
        gl::Clear(GL_ACCUM_BUFFER_BIT);
        gl::MultMatrixf(rotationMatrix().data());
        if (hasGraphs() && is2D(kind)) {
            axes_drawing::drawBackground(axes_, frameBox.MinX, frameBox.MaxX, frameBox.MinY, frameBox.MaxY,
                                         frameBox.MinZ, frameBox.MaxZ);
            axes_drawing::draw2DGrid(axes_, frameBox.MinX, frameBox.MaxX, frameBox.MinY, frameBox.MaxY,
                                     frameBox.MinZ, frameBox.MaxZ);
        }
        shown_.Draw(g);
        applyMapping();
        if (hasGraphs()) {
            if (axes_.Show) drawAxes(frameBox, g);
            drawPointGraphs();
        }
        if (rt.ShowLegend) drawLegend(true, g);
        applyMapping();
        recording.close();
        recordPendingAxes();
    }
    SceneBox = frameBox;
}

void SceneCompiler::drawLegend(bool animated, int32_t frame) {
    const int32_t kind = runtime().DocumentKind;
    gl::MatrixMode(GL_MODELVIEW);
    gl::PushMatrix();
    gl::LoadIdentity();
    gl::MatrixMode(GL_PROJECTION);
    gl::PushMatrix();
    gl::LoadIdentity();
    gl::Ortho(0, 100, 0, 100, -1, 1);
    gl::MatrixMode(GL_MODELVIEW);
    // The legend overlay lies over everything drawn before it, the 2D background included.
    const gl::EnableScope restore;
    gl::Disable(GL_DEPTH_TEST);

    const int32_t count = shown_.FunSurfs.Count();
    if (is2D(kind)) {
        const float top = animated ? 68.0f : 75.0f;
        struct Row {
            const Graph* graph;
            std::string caption;
        };
        std::vector<Row> rows;
        for (int32_t i = 1; i <= count; ++i) {
            const Graph& graph = *shown_.FunSurfs.Item(i);
            const bool qualifies =
                animated ? graph.GraphType == 9 : (graph.GraphType == 0 || graph.GraphType == 23);
            if (!qualifies) continue;
            rows.push_back(
                {&graph, legendCaption(graph.FunForm, graph.CoordType, graph.ExpressY, graph.ExpressZ)});
        }
        int32_t widest = 0;
        for (const Row& r : rows) widest = std::max(widest, gl_text::RasterTextWidth(r.caption));
        lists.LegendWidth = std::max(lists.LegendWidth, widest);
        // In a narrow area the rows move left so that the widest caption ends inside it: by the
        // placement list that Display records for the area's size at every frame, or else as this
        // compile's area places them.
        const LegendRowLayout layout =
            ArrangeLegendRows(static_cast<int32_t>(rows.size()), widest, top, camera_.ScreenWidth,
                              camera_.ScreenHeight, camera_.LegendAtRightEdge, camera_.LegendAcrossTop);
        if (lists.LegendPlacement != 0) {
            gl::CallList(lists.LegendPlacement);
        } else if (layout.shift != 0) {
            gl::Translatef(-layout.shift, 0, 0);
        }
        gl::Disable(GL_LIGHTING);
        for (size_t k = 0; k < rows.size(); ++k) {
            const ColorFractions c = SplitColor(rows[k].graph->LineColor);
            // Each row is drawn by a list that Display records for the area's size, which spaces
            // the rows for its height and ends a caption too wide for the area in "…"; without a
            // list number, as this compile's area has them.
            const GLuint rowList = lists.LegendPlacement != 0 ? gl::GenLists(1) : 0;
            if (rowList != 0) {
                lists.LegendCaptions.push_back(
                    {rowList, rows[k].caption, top, static_cast<int32_t>(k), {c.red, c.green, c.blue}});
                gl::CallList(rowList);
                continue;
            }
            const float x = layout.x(static_cast<int32_t>(k)), y = layout.y(static_cast<int32_t>(k));
            if (y - 0.5f < 0.0f) break;
            gl::Color3d(c.red, c.green, c.blue);
            gl::LineWidth(2);
            gl::Begin(GL_LINES);
            gl::Vertex3f(x, y, 0);
            gl::Vertex3f(x + 3, y, 0);
            gl::End();
            gl_text::DrawRasterText(0.1f, x + 5, y - 0.5f, rows[k].caption);
        }
    } else if (is3D(kind)) {
        // Each graph's own box of the frame, with the height range its colours were mapped over
        // (not the floor lowered for its projections), in mathematical axis order.
        std::vector<colour_legends::Request> requests;
        for (int32_t i = 1; i <= count; ++i) {
            Graph& g = *shown_.FunSurfs.Item(i);
            const Box own = ColourBox(g, frame);
            requests.push_back({&g, own.MinZ, own.MaxZ, own.MinX, own.MaxX, own.MinY, own.MaxY});
        }
        // Several legends stand side by side from the right, each with its own labels.
        const std::vector<colour_legends::Place> places =
            colour_legends::arrange(requests, gl_text::RasterTextWidth, camera_.ScreenWidth);
        for (size_t i = 0; i < requests.size(); ++i) {
            if (!places[i].drawn) continue;
            const colour_legends::Request& r = requests[i];
            // A legend left of others moves by a list that Display records for the area's width,
            // so that a resized area spaces the legends as a compile at its size would.
            const GLuint shiftList = places[i].movedLabels.empty() ? 0 : gl::GenLists(1);
            if (shiftList != 0) lists.LegendShifts.push_back({shiftList, places[i].movedLabels});
            const ShiftedLegend shifted(shiftList != 0 ? 0.0f : places[i].shift, shiftList);
            r.graph->DrawLegend(r.minX, r.maxX, r.minY, r.maxY, r.minZ, r.maxZ, r.minZ, r.maxZ, 0, 1);
        }
    }

    gl::MatrixMode(GL_PROJECTION);
    gl::PopMatrix();
    gl::MatrixMode(GL_MODELVIEW);
    gl::PopMatrix();
}

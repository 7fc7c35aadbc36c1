#pragma once
// Compilation of the shown graphs into OpenGL display lists (BuildDisplayLists): the scene box
// and offset, the view rotation, four jittered accumulation passes for a still scene or one list
// per frame for an animation, the coordinate system and the legend overlay. Display replays the
// lists; nothing is drawn outside a compile.

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/box.h"
#include "scene/display.h"

class Axes;
class Camera;
class GraphSet;

/// Caption of a 2D legend row from the graph's form (1 implicit, 2 explicit, 3 parametric,
/// 4 inequality), coordinate type (1 Cartesian, 2 polar) and formula texts, e.g. "y=sin(x)".
std::string legendCaption(int32_t funForm, int32_t coordType, const std::string& expressY,
                          const std::string& expressZ);

class SceneCompiler {
public:
    /// The compiler draws `shown` with the coordinate system `axes` through the camera `camera`;
    /// all three must outlive it.
    SceneCompiler(GraphSet& shown, Axes& axes, Camera& camera);

    /// Recompiles the scene from the current graphs, view and settings. A call made while a compile
    /// runs (from the events it lets run first) is not nested: the running compile is followed
    /// by one more when the request came after it had read the scene. Errors raised by a graph's
    /// drawing close the open list and reach the caller; messages raised while compiling are shown
    /// once each after the compile.
    void BuildDisplayLists();

    /// True while a compile runs.
    bool compiling() const { return compiling_; }

    /// Runs action now, or, while a compile runs, right after it (commands that change the graphs
    /// must not do so in the middle of a compile).
    void runWhenIdle(std::function<void()> action);

    /// Deletes the lists of the last compile (the context is about to go away, or a test ends).
    void releaseLists();

    /// The lists that Display replays. Each compile deletes the lists of the one before.
    FrameLists lists;
    /// The rotation a trackball drag continues from (x, y, z, w); follows the view angles while
    /// UseTrackballMatrix is clear.
    std::array<float, 4> TrackballQuat{0, 0, 0, 1};
    /// The scene is turned by TrackballQuat rather than by the set's view angles.
    bool UseTrackballMatrix = false;
    /// Records a still scene as one pass without jitter and accumulation, under the projection that
    /// Display sets: about a quarter of the full compile's replay, for the steps of a mouse drag.
    bool SinglePass = false;
    /// The box of the shown set that the coordinate system of the last compile framed.
    Box SceneBox;
    /// Lets pending window events run before a compile; by default the Qt event loop's pending
    /// events, when there is an application object.
    std::function<void()> pumpEvents;
    /// Makes the rendering context of the lists current once the events have run; a false result
    /// (no OpenGL) skips the compile. Without it the current context is used.
    std::function<bool()> beginRecording;
    /// Called after the recording (also when it failed), e.g. to release the context.
    std::function<void()> endRecording;

private:
    void compileScene();
    void compileStill();
    void compileSinglePass();
    void compileFrames();
    std::array<float, 16> rotationMatrix();
    /// The legend overlay of the list of `frame` (0 for a still scene); `animated` for frame lists.
    void drawLegend(bool animated, int32_t frame);
    void drawPointGraphs();
    /// Draws the coordinate system of `box` by calling an axes list of `frame` (-1: the still
    /// list; see FrameLists::AxesLists), recorded by recordPendingAxes once the list being recorded
    /// is closed. `box` then takes the bounds the axes leave (a strip's heights, an empty range's
    /// lower end).
    void drawAxes(Box& box, int32_t frame);
    /// Records the axes lists called by the list just closed, at this compile's scale.
    void recordPendingAxes();
    bool hasGraphs() const;

    GraphSet& shown_;
    Axes& axes_;
    Camera& camera_;
    bool compiling_ = false;
    bool pumping_ = false;
    bool requestedAgain_ = false;
    /// The graphs of a still scene, recorded once and called by each of its passes; 0 when none.
    GLuint graphList_ = 0;
    std::vector<std::function<void()>> idleActions_;
    /// An axes list called but not yet recorded: which of lists.AxesLists, the box it draws, how it
    /// draws it (giving the bounds the axes leave) and the boxes that take those bounds.
    struct PendingAxes {
        size_t index = 0;
        Box box;
        std::function<Box(float pixelsPerUnit)> draw;
        std::vector<Box*> results;
    };
    std::vector<PendingAxes> pendingAxes_;
};

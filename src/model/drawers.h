#pragma once
// Where the model hands its drawing to the picture layer. The core links no OpenGL: the graph
// object's Draw and DrawLegend and the coordinate system's drawing methods call the drawer that the
// picture layer installs here. With none installed they draw nothing, so the model stays usable (and
// testable) on its own.

#include <cstdint>
#include <memory>

class Graph;
class Axes;
class GraphSet;

/// Draws graphs: one family dispatch per graph (curves, overlays, surfaces, vectors, legends).
class GraphDrawer {
public:
    virtual ~GraphDrawer() = default;
    /// Draws one graph into the OpenGL display list being compiled; frame is the animation frame
    /// (0 for a still graph).
    virtual void draw(Graph& graph, int32_t frame) = 0;
    /// Draws the colour legend bar of the graph's colour map.
    virtual void drawLegend(Graph& graph, float minX, float maxX, float minY, float maxY, float minZ,
                            float maxZ, float minC, float maxC, float minV, float maxV) = 0;
    /// Runs once at the start of every scene compile, with the rendering context current, after the
    /// lists of the previous compile are deleted and before the first list is opened: makes in the
    /// context what the shown graphs will use (surface textures) and deletes what none of them
    /// needs any more. The lists recorded afterwards only use what it made.
    virtual void prepareContext(GraphSet& shown) { (void)shown; }
    /// The rendering context is about to go away (it is current): deletes what prepareContext made.
    virtual void releaseContext() {}
};

/// Draws the coordinate system. The box bounds are the scene box in data units, passed by reference
/// because the axes may widen them (a box is made to contain the origin).
class AxesDrawer {
public:
    virtual ~AxesDrawer() = default;
    /// The axes of the current document kind.
    virtual void draw(Axes& axes, int32_t graphType, float& minX, float& maxX, float& minY, float& maxY,
                      float& minZ, float& maxZ) = 0;
    /// The 2D primary and secondary grid.
    virtual void draw2DGrid(Axes& axes, float& minX, float& maxX, float& minY, float& maxY, float& minZ,
                            float& maxZ) = 0;
    /// The 2D background, its shadow and frame.
    virtual void drawBackground(Axes& axes, float& minX, float& maxX, float& minY, float& maxY, float& minZ,
                                float& maxZ) = 0;
};

/// Installs the graph drawer (nullptr: graphs draw nothing); returns the one installed before.
std::shared_ptr<GraphDrawer> installGraphDrawer(std::shared_ptr<GraphDrawer> drawer);
/// The installed graph drawer, or nullptr.
GraphDrawer* installedGraphDrawer();

/// Installs the axes drawer (nullptr: the axes draw nothing); returns the one installed before.
std::shared_ptr<AxesDrawer> installAxesDrawer(std::shared_ptr<AxesDrawer> drawer);
/// The installed axes drawer, or nullptr.
AxesDrawer* installedAxesDrawer();

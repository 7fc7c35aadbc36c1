#pragma once
// The few calls the main window makes into the scene and the sampler, in one place so that each
// can be pointed at its real implementation as it arrives.

#include <array>
#include <cstdint>

class Graph;
class MainWindow;

namespace app {

/// Connects the window to the scene: installs the graph and coordinate-system drawing, creates the
/// scene compiler for the window's drawing area and shows the result text in `Result`.
void attachScene(MainWindow& window);

/// Deletes the scene's display lists and the drawing area's own OpenGL resources while its context
/// is current (the window is closing); nothing is drawn afterwards.
void releaseScene(MainWindow& window);

/// Drops the scene compiler and the result-box connection (the window is going away).
void detachScene();

/// Samples a graph that becomes shown (its GetPoints); the result is not looked at.
void sampleGraph(Graph& graph);

/// Compiles the shown set again (BuildDisplayLists) and draws the current frame (Display).
void recompileScene(MainWindow& window);

/// Draws frame `frame` of the compiled scene (the still scene when it is not animated).
void displayFrame(MainWindow& window, int32_t frame);

/// Draws the current frame again without compiling.
void redrawScene(MainWindow& window);

/// The rotation state every compile reads: the scene compiler's own (a stand-in before attachScene).
/// While useTrackballMatrix() is set the scene is turned by trackballQuat() (x, y, z, w) instead of
/// the shown set's view angles.
std::array<float, 4>& trackballQuat();
bool& useTrackballMatrix();

/// Switches the compiler to one-pass still lists (mouse drags) and back.
void setSinglePassCompile(bool on);

/// Sets the first two components of the light position (File > New of 2.5D, 3D and special).
void setLightPositionXY(float x, float y);

}  // namespace app

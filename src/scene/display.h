#pragma once
// Display: one frame of the compiled scene. Nothing is drawn here but the replay of a display list
// made earlier by the scene compiler, so a frame costs the light, the camera, one clear and one
// list call.

#include <GL/gl.h>

#include <cstdint>

class Camera;
class Light;

/// The lists a frame can show.
struct FrameLists {
    GLuint StaticList = 0;      ///< the list of a still scene; 0 before the first compile
    GLuint FirstFrameList = 0;  ///< the list of animation frame 0; the next frames follow it
    GLsizei FrameCount = 0;     ///< how many frame lists follow FirstFrameList
};

// In a namespace: X11's headers name a type Display in the global namespace.
namespace scene {

/// Sets the light and smooth shading, loads the unjittered camera, clears colour and depth and
/// replays the still list, or for an animated scene the list of frame lngAnimStep - 1 (frame 0
/// for lngAnimStep 0). A frame beyond the last list shows the clear colour only. Ends with
/// glFinish; the caller shows the buffer.
void Display(int32_t lngAnimStep, const FrameLists& lists, bool animated, const Light& light, Camera& camera);

/// The same with the program's light and camera, animated when ShownGraphs holds an animation.
void Display(int32_t lngAnimStep, const FrameLists& lists);

}  // namespace scene

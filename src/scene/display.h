#pragma once
// Display: one frame of the compiled scene. Nothing is drawn here but the replay of a display list
// made earlier by the scene compiler, so a frame costs the light, the camera, one clear and one
// list call. The lists hold no projection of the drawing area: it is set here, at every frame, from
// the viewport the frame is drawn into, so a resized area shows the scene unstretched at once.

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Camera;
class Light;

/// Sub-pixel shifts of the four anti-aliasing passes of a still scene, in pixels.
inline constexpr std::array<float, 4> JitterX{-0.208147f, 0.203849f, -0.292626f, 0.296924f};
inline constexpr std::array<float, 4> JitterY{0.35373f, -0.35378f, -0.149945f, 0.149994f};

/// The lists a frame can show.
struct FrameLists {
    GLuint StaticList = 0;      ///< the list of a still scene; 0 before the first compile
    GLuint FirstFrameList = 0;  ///< the list of animation frame 0; the next frames follow it
    GLsizei FrameCount = 0;     ///< how many frame lists follow FirstFrameList
    /// Four lists, one per anti-aliasing pass, that the still list calls for its projection; 0 when
    /// it calls none. Display records into them the camera's projection, shifted by the pass's
    /// jitter, for the viewport of the frame it draws.
    GLuint PassProjections = 0;
    /// A list that the 2D legend rows call for their move left (see LegendShift); 0 when they call
    /// none. Display records it for the area's width at every frame.
    GLuint LegendPlacement = 0;
    /// The width in pixels of the widest 2D legend caption.
    int32_t LegendWidth = 0;
    /// A list a 3D colour legend calls for its move left of the standard place, recorded by
    /// Display for the area's width at every frame from the widest labels of the legends it
    /// stands left of (colour_legends::shiftFor).
    struct LegendShiftList {
        GLuint list = 0;
        std::vector<int32_t> movedLabels;
    };
    std::vector<LegendShiftList> LegendShifts;
    /// A list that draws one 2D legend row (its line and caption), recorded by Display for the
    /// area's size at every frame: the row stands at its height for the area's height (see
    /// LegendRowStep), and a caption wider than the room left to it ends in "…" inside the area.
    struct LegendCaptionList {
        GLuint list = 0;
        std::string caption;
        float top = 0;                   ///< the first row's height in the overlay's units
        int32_t row = 0;                 ///< the row's place below the first, from 0
        std::array<double, 3> colour{};  ///< the line's red, green and blue
    };
    std::vector<LegendCaptionList> LegendCaptions;
    /// A list that draws the coordinate system (axes, ticks and labels) where a compiled list calls
    /// it. Its labels keep their distances in pixels and are thinned so that none runs into another,
    /// so Display records it again, as a compile at that size would draw it, whenever the area's
    /// pixels per scene unit differ from the ones it was recorded for.
    struct AxesList {
        GLuint list = 0;
        int32_t frame = -1;  ///< the animation frame whose list calls it; -1 for the still list
        std::function<void(float pixelsPerUnit)> record;  ///< records the list's calls
        /// The pixels per scene unit it holds, shared by the copies of the lists that frames show.
        std::shared_ptr<float> recordedFor = std::make_shared<float>(0.0f);
    };
    std::vector<AxesList> AxesLists;

    /// Lists that hold only what was compiled: a still list, `frameCount` animation frames from
    /// `firstFrame`, and the anti-aliasing passes' projections; nothing recorded per frame.
    static FrameLists Compiled(GLuint still, GLuint firstFrame = 0, GLsizei frameCount = 0,
                               GLuint passProjections = 0) {
        FrameLists lists;
        lists.StaticList = still;
        lists.FirstFrameList = firstFrame;
        lists.FrameCount = frameCount;
        lists.PassProjections = passProjections;
        return lists;
    }
};

/// The pixels one scene unit takes in the camera's drawing area (0 when it has no size).
float PixelsPerUnit(const Camera& camera);

/// The longest start of `caption` that, followed by the ellipsis "…" (U+2026), takes at most `room`
/// pixels as measured by `width`; the caption itself when it fits. Characters are never cut apart.
std::string ElideCaption(const std::string& caption, float room, int (*width)(const std::string&));

/// How far apart, in the overlay's 100 units up the area, the 2D legend rows stand in an area
/// `screenHeight` pixels tall: 3 units, or where those hold less than a line of raster text
/// (`linePixels` high) and a small gap, one such line, so that no caption runs into the next.
float LegendRowStep(int32_t linePixels, float screenHeight);

/// How far left of their standard place (captions from 70 of the overlay's 100 units across) the 2D
/// legend rows go so that a caption `widestPixels` wide ends one unit inside an area `screenWidth`
/// pixels wide; at most to the overlay's left edge (65: the rows' lines start there). With
/// `toRightEdge` the rows also go right (a negative shift) until the widest caption ends there.
float LegendShift(int32_t widestPixels, float screenWidth, bool toRightEdge);

/// Where the 2D legend rows stand in an area, in the overlay's 100 units across and up. Row k's
/// line starts at (x(k) - shift, y(k)) and its caption 5 units further right, at most `room` pixels
/// wide (longer ones end in "…").
struct LegendRowLayout {
    float shift = 0;       ///< the rows' move left of their standard place (negative: right)
    int32_t columns = 1;   ///< how many rows stand side by side in a line
    float columnStep = 0;  ///< from one column's line to the next one's
    float top = 75;        ///< the first line's height
    float step = 3;        ///< from one line down to the next
    float room = 0;        ///< pixels for a caption
    float x(int32_t row) const { return 65.0f + columnStep * static_cast<float>(row % columns); }
    float y(int32_t row) const { return top - step * static_cast<float>(row / columns); }
};

/// The place of `rows` 2D legend rows whose widest caption is `widestPixels` wide in an area of
/// `screenWidth` x `screenHeight` pixels. Down from `standardTop` (75, or 68 in an animation) one
/// under the other, moved left as LegendShift says (to the right edge with `toRightEdge`); or, with
/// `acrossTop`, in lines across the top of the area, as many side by side as the width holds, the
/// lines' right ends one unit inside the area's right edge and the first caption's top a few
/// pixels under its top edge.
LegendRowLayout ArrangeLegendRows(int32_t rows, int32_t widestPixels, float standardTop, float screenWidth,
                                  float screenHeight, bool toRightEdge, bool acrossTop);

/// The pixels a 2D legend caption has from its start (70 of the overlay's units less the rows'
/// move `shift`) to one unit inside the right edge of an area `screenWidth` pixels wide. A caption
/// `widestPixels` wide that LegendShift placed to end there fits, whatever float rounding does.
float LegendCaptionRoom(float shift, float screenWidth, int32_t widestPixels);

// In a namespace: X11's headers name a type Display in the global namespace.
namespace scene {

/// Sets the light and smooth shading, loads the unjittered camera, records the jittered projections
/// of the still list's passes for the current viewport, clears colour and depth and replays the
/// still list, or for an animated scene the list of frame lngAnimStep - 1 (frame 0 for
/// lngAnimStep 0). A frame beyond the last list shows the clear colour only. Ends with glFinish;
/// the caller shows the buffer.
void Display(int32_t lngAnimStep, const FrameLists& lists, bool animated, const Light& light, Camera& camera);

/// The same with the program's light and camera, animated when ShownGraphs holds an animation.
void Display(int32_t lngAnimStep, const FrameLists& lists);

}  // namespace scene

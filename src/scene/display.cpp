#include "scene/display.h"

#include <algorithm>
#include <cmath>

#include "model/shared_objects.h"
#include "platform/gl_api.h"
#include "scene/camera.h"
#include "scene/colour_legends.h"
#include "scene/light.h"
#include "scene/text.h"

float LegendShift(int32_t widestPixels, float screenWidth, bool toRightEdge) {
    if (screenWidth <= 0) return 0.0f;
    const float end = 70.0f + 100.0f * static_cast<float>(widestPixels) / screenWidth;
    return std::clamp(end - 99.0f, toRightEdge ? -29.0f : 0.0f, 65.0f);
}

float LegendCaptionRoom(float shift, float screenWidth, int32_t widestPixels) {
    const float room = screenWidth * (99.0f - (70.0f - shift)) / 100.0f;
    // Where the shift was worked out to end the widest caption there, the room is that caption's
    // width up to the rounding of the two divisions: it must not come out a fraction short.
    const float widest = static_cast<float>(widestPixels);
    return std::fabs(room - widest) < 0.5f ? std::max(room, widest) : room;
}

float LegendRowStep(int32_t linePixels, float screenHeight) {
    constexpr float kStandardStep = 3.0f;
    constexpr float kGapPixels = 2.0f;
    if (!(screenHeight > 0)) return kStandardStep;
    return std::max(kStandardStep, 100.0f * (static_cast<float>(linePixels) + kGapPixels) / screenHeight);
}

LegendRowLayout ArrangeLegendRows(int32_t rows, int32_t widestPixels, float standardTop, float screenWidth,
                                  float screenHeight, bool toRightEdge, bool acrossTop) {
    LegendRowLayout layout;
    layout.step = LegendRowStep(gl_text::RasterLineHeight(), screenHeight);
    if (!acrossTop || rows <= 1 || !(screenWidth > 0) || !(screenHeight > 0)) {
        layout.shift = LegendShift(widestPixels, screenWidth, toRightEdge || acrossTop);
        layout.top = standardTop;
        layout.room = LegendCaptionRoom(layout.shift, screenWidth, widestPixels);
    } else {
        // Columns as wide as the widest row (its line, the gap to the caption, the caption) and 3
        // units apart, as many as fit between 1 and 99 units across.
        const float widest = 100.0f * static_cast<float>(widestPixels) / screenWidth;
        constexpr float kColumnGap = 3.0f;
        int32_t columns = 1;
        while (columns < rows &&
               static_cast<float>(columns + 1) * (5.0f + widest) + static_cast<float>(columns) * kColumnGap <=
                   98.0f)
            ++columns;
        layout.columns = columns;
        layout.columnStep = 5.0f + widest + kColumnGap;
        // The last column's caption ends one unit inside the right edge.
        const float end = 70.0f + static_cast<float>(columns - 1) * layout.columnStep + widest;
        layout.shift = std::clamp(end - 99.0f, -29.0f, 65.0f);
        layout.room = columns > 1 ? static_cast<float>(widestPixels)
                                  : LegendCaptionRoom(layout.shift, screenWidth, widestPixels);
    }
    if (acrossTop && screenHeight > 0) {
        // A caption's letters reach up to 14 pixels above its line: they end 4 pixels under the top.
        layout.top = 100.0f * (screenHeight - 18.0f) / screenHeight;
    }
    return layout;
}

namespace {
constexpr const char* kEllipsis = "\u2026";  // "…"
}  // namespace

std::string ElideCaption(const std::string& caption, float room, int (*width)(const std::string&)) {
    if (static_cast<float>(width(caption)) <= room) return caption;
    // Cut only before the first byte of a UTF-8 character.
    std::string start = caption;
    while (!start.empty()) {
        size_t cut = start.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(start[cut]) & 0xC0) == 0x80) --cut;
        start.erase(cut);
        if (static_cast<float>(width(start + kEllipsis)) <= room) return start + kEllipsis;
    }
    return static_cast<float>(width(kEllipsis)) <= room ? std::string(kEllipsis) : std::string();
}

float PixelsPerUnit(const Camera& camera) {
    return camera.VolWidth > 0 && camera.ScreenWidth > 0 ? camera.ScreenWidth / camera.VolWidth : 0.0f;
}

namespace scene {

namespace {

// The axes lists that the list about to be shown calls, recorded again when the area's scale has
// changed since (a resize or a zoom without a compile).
void followScale(const FrameLists& lists, int32_t frame, float pixelsPerUnit) {
    for (const FrameLists::AxesList& axes : lists.AxesLists) {
        if (axes.frame != frame || *axes.recordedFor == pixelsPerUnit || !axes.record) continue;
        struct Recording {
            explicit Recording(GLuint list) { gl::NewList(list, GL_COMPILE); }
            ~Recording() { gl::EndList(); }
        } recording(axes.list);
        *axes.recordedFor = pixelsPerUnit;
        axes.record(pixelsPerUnit);
    }
}

}  // namespace

void Display(int32_t lngAnimStep, const FrameLists& lists, bool animated, const Light& light,
             Camera& camera) {
    light.SetLight();
    gl::ShadeModel(GL_SMOOTH);
    GLuint list = lists.StaticList;
    if (!animated && list != 0 && lists.PassProjections != 0) {
        // The passes' projections follow the viewport of this frame, not the one of the compile.
        for (GLuint pass = 0; pass < JitterX.size(); ++pass) {
            gl::NewList(lists.PassProjections + pass, GL_COMPILE);
            camera.Projection(JitterX[pass], JitterY[pass], 0, 0, 1);
            gl::EndList();
        }
    }
    // The 2D legend rows are placed for this frame's area, as a compile at its size places them.
    int32_t legendRows = 0;
    for (const FrameLists::LegendCaptionList& row : lists.LegendCaptions)
        legendRows = std::max(legendRows, row.row + 1);
    const auto legendLayout = [&](float standardTop) {
        return ArrangeLegendRows(legendRows, lists.LegendWidth, standardTop, camera.ScreenWidth,
                                 camera.ScreenHeight, camera.LegendAtRightEdge, camera.LegendAcrossTop);
    };
    if (lists.LegendPlacement != 0) {
        gl::NewList(lists.LegendPlacement, GL_COMPILE);
        const float shift = legendLayout(75.0f).shift;
        if (shift != 0) gl::Translatef(-shift, 0, 0);
        gl::EndList();
    }
    for (const FrameLists::LegendShiftList& slot : lists.LegendShifts) {
        gl::NewList(slot.list, GL_COMPILE);
        const float shift = colour_legends::shiftFor(slot.movedLabels, camera.ScreenWidth);
        if (shift != 0.0f) gl::Translatef(-shift, 0, 0);
        gl::EndList();
    }
    for (const FrameLists::LegendCaptionList& row : lists.LegendCaptions) {
        const LegendRowLayout layout = legendLayout(row.top);
        gl::NewList(row.list, GL_COMPILE);
        // A row whose caption would start below the area's bottom edge is left out whole.
        const float x = layout.x(row.row), y = layout.y(row.row);
        if (y - 0.5f >= 0.0f) {
            gl::Color3d(row.colour[0], row.colour[1], row.colour[2]);
            gl::LineWidth(2);
            gl::Begin(GL_LINES);
            gl::Vertex3f(x, y, 0);
            gl::Vertex3f(x + 3, y, 0);
            gl::End();
            gl_text::DrawRasterText(0.1f, x + 5, y - 0.5f,
                                    ElideCaption(row.caption, layout.room, gl_text::RasterTextWidth));
        }
        gl::EndList();
    }
    if (!lists.AxesLists.empty())
        followScale(lists, animated ? std::max(0, lngAnimStep - 1) : -1, PixelsPerUnit(camera));
    camera.Projection(0, 0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::PushMatrix();
    if (animated) {
        list = lists.FirstFrameList;
        if (lngAnimStep > 0) {
            // Frame k is shown while the frame counter is k + 1; past the last frame nothing is,
            // rather than whatever list happens to carry the next number.
            const int64_t frame = int64_t{lngAnimStep} - 1;
            list = lists.FirstFrameList != 0 && frame < lists.FrameCount
                       ? lists.FirstFrameList + static_cast<GLuint>(frame)
                       : 0;
        }
    }
    if (list != 0) gl::CallList(list);
    gl::PopMatrix();
    gl::Finish();
}

void Display(int32_t lngAnimStep, const FrameLists& lists) {
    Display(lngAnimStep, lists, ShownGraphs().Animation(), SceneLight(), SceneCamera());
}

}  // namespace scene

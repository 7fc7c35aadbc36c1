// The 2D background (19 colour layouts, shadow, frame) and the 2D primary and secondary grids.
#include <GL/gl.h>

#include "model/axes.h"
#include "model/background_styles.h"
#include "platform/gl_api.h"
#include "scene/axes_common.h"
#include "scene/axes_drawing.h"

using namespace axes_detail;

namespace axes_drawing {

namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Emits vertices in the plane of data z 0. Coordinates come in already divided by the scale, so
// only the offset is subtracted here. The methods may only run between gl::Begin and gl::End.
struct Plane {
    SceneMapping m;
    void vertexf(float x, float y, const Rgb& c) const {
        gl::Color3f(c.r, c.g, c.b);
        gl::Vertex3f(x - m.ox, y - m.oy, -m.oz);
    }
    void vertexd(double x, double y, const Rgb& c) const {
        gl::Color3f(c.r, c.g, c.b);
        gl::Vertex3d(x - m.ox, y - m.oy, -m.oz);
    }
    // Sets no colour, so the lines take whichever colour was set last.
    void line(double x1, double y1, double x2, double y2) const {
        gl::Vertex3d(x1 - m.ox, y1 - m.oy, -m.oz);
        gl::Vertex3d(x2 - m.ox, y2 - m.oy, -m.oz);
    }
};

}  // namespace

// Fills a rectangle around the box in one of three ways, a band across, a band down or four
// triangles, with smooth shading blending the colours between vertices. The z bounds are not used.
void drawBackground(const Axes& axes, float minX, float maxX, float minY, float maxY, float, float) {
    if (!axes.ShowBackground) return;
    const Plane plane{currentMapping()};
    const SceneMapping& m = plane.m;
    // The margin is added after the division by the scale, so it keeps the same width in the scene
    // at any scale: minX -10 with sx 2 gives -5 - 3.1 = -8.1.
    const float left = minX / m.sx - 3.1f;
    const float bottom = minY / m.sy - 3.1f;
    const float right = maxX / m.sx + 3.8f;
    const float top = maxY / m.sy + 3.8f;
    const float midX = (left + right) / 2;
    const float midY = (bottom + top) / 2;
    const gl::EnableScope restore;
    gl::Disable(GL_LIGHTING);

    // The shadow has the size of the background but lies 0.8 scene units to the right and up, so a
    // strip of that width sticks out along those two edges.
    if (axes.ShowShadow) {
        gl::Color3d(0.4, 0.4, 0.4);
        gl::Begin(GL_QUADS);
        const double s = 0.8;
        gl::Vertex3d(left + s - m.ox, bottom + s - m.oy, -m.oz);
        gl::Vertex3d(right + s - m.ox, bottom + s - m.oy, -m.oz);
        gl::Vertex3d(right + s - m.ox, top + s - m.oy, -m.oz);
        gl::Vertex3d(left + s - m.ox, top + s - m.oy, -m.oz);
        gl::End();
    }

    Rgb c1, c2;
    splitColor(axes.BackColor, c1.r, c1.g, c1.b);
    splitColor(axes.BackColor2, c2.r, c2.g, c2.b);
    const Rgb mid{(c1.r + c2.r) / 2, (c1.g + c2.g) / 2, (c1.b + c2.b) / 2};

    using background_styles::Layout;
    using background_styles::Shade;
    const background_styles::BackgroundLayout& layout = background_styles::backgroundLayout(axes.BackStyle);
    // A shade other than Colour1 and Colour2 gives the mean of the two colours.
    auto colour = [&](Shade shade) -> const Rgb& {
        return shade == Shade::Colour1 ? c1 : shade == Shade::Colour2 ? c2 : mid;
    };
    if (layout.layout != Layout::Triangles) {
        // A band across the middle or down the middle: two quads from the edges to the middle line.
        const Rgb& a = colour(layout.edges);
        const Rgb& b = colour(layout.centre);
        gl::Begin(GL_QUADS);
        if (layout.layout == Layout::HorizontalBand) {
            // Corners run counterclockwise seen from +z in each quad and in the triangles below;
            // keep that order so the faces all point the same way.
            plane.vertexd(left, bottom, a);
            plane.vertexd(right, bottom, a);
            plane.vertexd(right, midY, b);
            plane.vertexd(left, midY, b);
            plane.vertexd(left, top, a);
            plane.vertexd(left, midY, b);
            plane.vertexd(right, midY, b);
            plane.vertexd(right, top, a);
        } else {
            plane.vertexd(left, bottom, a);
            plane.vertexd(midX, bottom, b);
            plane.vertexd(midX, top, b);
            plane.vertexd(left, top, a);
            plane.vertexd(right, bottom, a);
            plane.vertexd(right, top, a);
            plane.vertexd(midX, top, b);
            plane.vertexd(midX, bottom, b);
        }
        gl::End();
    } else {
        struct Point {
            float x, y;
            Shade c;
        };
        const Point bl{left, bottom, layout.bottomLeft}, br{right, bottom, layout.bottomRight},
            tl{left, top, layout.topLeft}, tr{right, top, layout.topRight}, centre{midX, midY, layout.centre};
        // The four triangles share the centre point, and neighbours use the same shade at shared
        // corners, so the colours meet without a seam.
        const Point triangles[4][3] = {
            {bl, br, centre}, {bl, centre, tl}, {tl, centre, tr}, {br, tr, centre}};
        for (const auto& triangle : triangles) {
            gl::Begin(GL_TRIANGLES);
            for (const Point& p : triangle) plane.vertexf(p.x, p.y, colour(p.c));
            gl::End();
        }
    }

    gl::Color3f(0, 0, 0);
    gl::LineWidth(1);
    gl::Begin(GL_LINES);
    plane.line(left, bottom, right, bottom);
    plane.line(left, bottom, left, top);
    plane.line(left, top, right, top);
    plane.line(right, bottom, right, top);
    gl::End();
}

// The bounds are copies, so a minY changed by tickSteps2D stays inside this function, yet the
// counts below still use it. That is why the steps must be taken before the counts.
void draw2DGrid(Axes& axes, float minX, float maxX, float minY, float maxY, float, float) {
    const Steps2D steps = tickSteps2D(axes, minX, maxX, minY, maxY, currentAspectMode());
    const Plane plane{currentMapping()};
    const SceneMapping& m = plane.m;
    // An axis without a usable step has no ticks; its spacing is kept finite for the spans.
    const float tY = steps.validY ? steps.stepY / m.sy : 0.0f;
    // Pi spacing replaces the x step, even when that step is unusable. With a spacing of 0 the
    // span shrinks to -2..2.
    const float t = axes.ShowPI ? kPi / m.sx : steps.validX ? steps.stepX / m.sx : 0.0f;
    const gl::EnableScope restore;
    gl::Disable(GL_LIGHTING);
    const Counts2D n = tickCounts2D(steps, axes.ShowPI, minX, maxX, minY, maxY);

    // Lines run two scene units past the outermost ticks.
    const double yFrom = -n.yNeg * tY - 2.0, yTo = n.yPos * tY + 2.0;
    // Three negative ticks 1.5 apart would start the span at -4.5 - 2 = -6.5.
    const double xFrom = -n.xNeg * t - 2.0, xTo = n.xPos * t + 2.0;

    auto gridLine = [&](const Rgb& c, double x1, double y1, double x2, double y2) {
        gl::Color3d(c.r, c.g, c.b);
        gl::LineWidth(1);
        gl::Begin(GL_LINES);
        plane.line(x1, y1, x2, y2);
        gl::End();
    };
    // shift 0 puts lines on the ticks (primary grid), 0.5 halfway between them (secondary grid).
    auto drawGrid = [&](const Rgb& c, double shift, bool throughOrigin) {
        // With t 2 and two positive ticks, shift 0 gives lines at 2 and 4, shift 0.5 at 1 and 3.
        for (int32_t i = 1; i <= n.xNeg; ++i) gridLine(c, -(i - shift) * t, yFrom, -(i - shift) * t, yTo);
        for (int32_t i = 1; i <= n.xPos; ++i) gridLine(c, (i - shift) * t, yFrom, (i - shift) * t, yTo);
        for (int32_t i = 1; i <= n.yNeg; ++i) gridLine(c, xFrom, -(i - shift) * tY, xTo, -(i - shift) * tY);
        for (int32_t i = 1; i <= n.yPos; ++i) gridLine(c, xFrom, (i - shift) * tY, xTo, (i - shift) * tY);
        // The loops start at 1, so the lines through 0 are drawn separately; they appear even for
        // an axis with no ticks.
        if (throughOrigin) {
            gridLine(c, 0, yFrom, 0, yTo);
            gridLine(c, xFrom, 0, xTo, 0);
        }
    };
    if (axes.ShowprimaryGrid) {
        Rgb c;
        splitColor(axes.PriGridColor, c.r, c.g, c.b);
        drawGrid(c, 0.0, true);
    }
    if (axes.ShowSecondaryGrid) {
        Rgb c;
        splitColor(axes.SecGridColor, c.r, c.g, c.b);
        drawGrid(c, 0.5, false);
    }
}

}  // namespace axes_drawing

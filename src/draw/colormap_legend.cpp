// The colour legend of surface-like graphs: a bar in the overlay with its tick marks and labels.
#include <GL/gl.h>

#include <cmath>
#include <optional>
#include <vector>

#include "draw/vector_drawing.h"
#include "model/color.h"
#include "model/colormap.h"
#include "platform/gl_api.h"
#include "scene/text.h"

namespace legend_drawing {
namespace {

constexpr float kLeft = kLegendBarLeft;
constexpr float kRight = kLegendBarRight;
constexpr float kBottom = kLegendBarBottom;
constexpr float kTop = kLegendBarTop;
constexpr float kTickLength = 0.5f;

void colorVertex(const ColorFractions& c, float x, float y) {
    gl::Color3f(c.red, c.green, c.blue);
    gl::Vertex3f(x, y, 0.0f);
}

// Fill styles 1-3: SecondColor at the bottom shading into FirstColor at the top.
void gradientBar(const Graph& g) {
    const ColorFractions low = SplitColor(g.SecondColor);
    const ColorFractions high = SplitColor(g.FirstColor);
    gl::Begin(GL_POLYGON);
    gl::Normal3f(0.0f, 0.0f, 1.0f);
    colorVertex(low, kLeft, kBottom);
    colorVertex(high, kLeft, kTop);
    colorVertex(high, kRight, kTop);
    colorVertex(low, kRight, kBottom);
    gl::End();
}

// Fill style 5: one polygon per pair of neighbouring stops, in the colours of the map.
void colormapBar(Graph& g, float lo, float range) {
    const std::vector<float> positions = ColormapStopPositions(g);
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        const float a = lo + positions[i] / 100.0f * range;
        const float b = lo + positions[i + 1] / 100.0f * range;
        const ColorFractions colorA = ColormapColor(g, a, lo, range);
        const ColorFractions colorB = ColormapColor(g, b, lo, range);
        const float yA = kBottom + 0.4f * positions[i];
        const float yB = kBottom + 0.4f * positions[i + 1];
        gl::Begin(GL_POLYGON);
        gl::Normal3f(0.0f, 0.0f, 1.0f);
        colorVertex(colorA, kLeft, yA);
        colorVertex(colorB, kLeft, yB);
        colorVertex(colorB, kRight, yB);
        colorVertex(colorA, kRight, yA);
        gl::End();
    }
}

void tickLine(float x1, float x2, float y) {
    gl::Begin(GL_LINES);
    gl::Vertex3f(x1, y, 0.0f);
    gl::Vertex3f(x2, y, 0.0f);
    gl::End();
}

// Labels and tick marks at round values of lo..hi; over a range that is positive and finite, or the
// one value of a range of zero at the middle of the bar.
void ticks(float lo, float hi) {
    for (const float v : LegendTickValues(lo, hi)) {
        const float y = kBottom + (kTop - kBottom) * LegendTickShare(v, lo, hi);
        // DrawRasterText takes the axis order of 3D documents: this is the raster position (86, y, 0).
        gl_text::DrawRasterText(0.0f, kLegendLabelX, y, LegendLabel(v));
        gl::Color3f(0.0f, 0.0f, 0.0f);
        tickLine(kLeft, kLeft + kTickLength, y);
        tickLine(kRight - kTickLength, kRight, y);
    }
}

void outline() {
    gl::Color3f(0.0f, 0.0f, 0.0f);
    gl::Begin(GL_LINE_LOOP);
    gl::Vertex3f(kLeft, kBottom, 0.0f);
    gl::Vertex3f(kLeft, kTop, 0.0f);
    gl::Vertex3f(kRight, kTop, 0.0f);
    gl::Vertex3f(kRight, kBottom, 0.0f);
    gl::End();
}

}  // namespace

void drawLegend(Graph& g, float minX, float maxX, float minY, float maxY, float minZ, float maxZ,
                float /*minC*/, float /*maxC*/, float /*minV*/, float /*maxV*/) {
    if (!HasColourLegend(g.GraphType)) return;
    gl::ShadeModel(GL_SMOOTH);
    const std::optional<ValueRange> shown = ColourLegendRange(g, minX, maxX, minY, maxY, minZ, maxZ);
    if (!shown) return;
    const float lo = shown->lo, hi = shown->hi;
    const float range = hi - lo;
    // The whole legend is drawn unlit, lighting put back afterwards: the bar shows the very colours
    // of the map whatever light and material the graphs left, and labels, ticks and outline stay
    // black.
    const gl::EnableScope restore;
    gl::Disable(GL_LIGHTING);
    if (g.FillStyle == 5)
        colormapBar(g, lo, range);
    else
        gradientBar(g);
    ticks(lo, hi);
    outline();
}

}  // namespace legend_drawing

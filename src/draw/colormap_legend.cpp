// The colour legend of surface-like graphs: a bar in the overlay with its tick marks and labels.
#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "draw/vector_drawing.h"
#include "model/color.h"
#include "model/colormap.h"
#include "platform/gl_api.h"
#include "scene/text.h"

namespace legend_drawing {
namespace {

// The bar in overlay coordinates (0..100 across and up).
constexpr float kLeft = 82.0f;
constexpr float kRight = 85.0f;
constexpr float kBottom = 30.0f;
constexpr float kTop = 70.0f;
constexpr float kTickLength = 0.5f;
constexpr float kLabelX = 86.0f;

bool drawsLegend(int32_t graphType) {
    switch (graphType) {
        case 2:
        case 6:
        case 12:
        case 13:
        case 14: return true;
        default: return false;
    }
}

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

// Labels and tick marks at round values of lo..hi; only over a range that is positive and finite.
void ticks(float lo, float hi, float range) {
    if (!(range > 0.0f) || !std::isfinite(range)) return;
    float scaleMinimum = lo;
    TickScale scale;
    if (!NiceScale(scaleMinimum, hi, scale)) return;
    for (int k = 0; k <= scale.count; ++k) {
        const float v = scale.first + static_cast<float>(k) * scale.step;
        const float y = kBottom + (kTop - kBottom) * (v - lo) / range;
        // DrawRasterText takes the axis order of 3D documents: this is the raster position (86, y, 0).
        gl_text::DrawRasterText(0.0f, kLabelX, y, LegendLabel(v));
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
    if (!drawsLegend(g.GraphType)) return;
    gl::ShadeModel(GL_SMOOTH);
    float lo = 0.0f, hi = 0.0f;
    // The range the surface's colours run over: fill style 1 shades from left to right (the
    // mathematical y), 2 from front to back (the mathematical x), 3 and 5 by height.
    switch (g.FillStyle) {
        case 1: lo = minY, hi = maxY; break;
        case 2: lo = minX, hi = maxX; break;
        case 3:
        case 5: lo = minZ, hi = maxZ; break;
        default: return;  // 4: one colour, nothing to explain; others: no bar
    }
    const float range = hi - lo;
    if (g.FillStyle == 5)
        colormapBar(g, lo, range);
    else
        gradientBar(g);
    // Labels, ticks and outline are black whatever the material: drawn unlit, lighting put back.
    const gl::EnableScope restore;
    gl::Disable(GL_LIGHTING);
    ticks(lo, hi, range);
    outline();
}

}  // namespace legend_drawing

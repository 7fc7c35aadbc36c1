// The axes of 2D documents (two lines through the origin with ticks, number or pi labels and
// arrowheads) and of special documents (a frame ticked at every whole number), and the dispatch of
// the coordinate-system drawing by document kind.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/axes.h"
#include "platform/gl_api.h"
#include "scene/axes_common.h"
#include "scene/axes_drawing.h"
#include "scene/axes_text.h"
#include "scene/axis_labels.h"

using namespace axes_detail;

namespace axes_drawing {

namespace {

// Horizontal shift that centres an x label of n characters under its tick (scene units).
float centring(size_t characters) {
    if (characters > 2) return 0.45f;
    if (characters == 2) return 0.3f;
    return 0.15f;
}

// Raster text at the OpenGL position (p, q, r): the text routine takes its arguments in the axis
// order of 3D documents.
void labelAt(float p, float q, float r, const std::string& text) {
    axes_text::raster(r, p, q, text);
}

}  // namespace

void drawAxes(Axes& axes, int32_t graphType, float& minX, float& maxX, float& minY, float& maxY, float& minZ,
              float& maxZ) {
    switch (currentDocumentKind()) {
        case 1:
        case 4: draw2DAxes(axes, minX, maxX, minY, maxY); break;
        case 2:
        case 5: draw3DAxes(axes, true, minX, maxX, minY, maxY, minZ, maxZ); break;
        case 3:
        case 6: draw3DAxes(axes, false, minX, maxX, minY, maxY, minZ, maxZ); break;
        case 7: drawSpecialAxes(axes, minX, maxX, minY, minZ, maxZ); break;
        default: break;
    }
}

void draw2DAxes(Axes& axes, float minX, float maxX, float& minY, float& maxY) {
    const Steps2D steps = tickSteps2D(axes, minX, maxX, minY, maxY, currentAspectMode());
    const SceneMapping m = currentMapping();
    const bool showPi = axes.ShowPI;
    const gl::EnableScope restore;
    gl::Disable(GL_LIGHTING);
    const Counts2D n = tickCounts2D(steps, showPi, minX, maxX, minY, maxY);

    // Label i (from 1) of each half-axis is entry i - 1.
    std::vector<std::string> xNegLabels, xPosLabels, yNegLabels, yPosLabels;
    auto fillNumbers = [](std::vector<std::string>& negative, std::vector<std::string>& positive,
                          int32_t nNeg, int32_t nPos, float step) {
        for (int32_t i = 1; i <= nNeg; ++i) negative.push_back("-" + axis_labels::tickLabel2D(i * step));
        for (int32_t i = 1; i <= nPos; ++i) positive.push_back(axis_labels::tickLabel2D(i * step));
    };
    if (showPi) {
        for (int32_t i = 1; i <= n.xNeg; ++i) xNegLabels.push_back(axis_labels::piLabel(i, true));
        for (int32_t i = 1; i <= n.xPos; ++i) xPosLabels.push_back(axis_labels::piLabel(i, false));
    } else {
        fillNumbers(xNegLabels, xPosLabels, n.xNeg, n.xPos, steps.stepX);
    }
    fillNumbers(yNegLabels, yPosLabels, n.yNeg, n.yPos, steps.stepY);

    // Tick spacings in scene units; an axis without ticks keeps a spacing of 0.
    const float tY = steps.validY ? steps.stepY / m.sy : 0.0f;
    const float t = showPi ? kPi / m.sx : steps.validX ? steps.stepX / m.sx : 0.0f;

    // Ticks stand on the axes: x ticks point up, y ticks to the right; primary ticks are 0.3 scene
    // units long, the secondary ones at fifths of a step 0.2.
    const bool secondary = axes.ShowSecondaryLabel;
    const float z = -m.oz;
    auto xTicks = [&](int32_t count, float sign) {
        for (int32_t i = 0; i < count; ++i) {
            if (secondary) {
                for (float f : {0.2f, 0.4f, 0.6f, 0.8f}) {
                    const float x = sign * (i + f) * t - m.ox;
                    gl::Vertex3f(x, -m.oy, z);
                    gl::Vertex3f(x, 0.2f - m.oy, z);
                }
            }
            const float x = sign * (i + 1) * t - m.ox;
            gl::Vertex3f(x, -m.oy, z);
            gl::Vertex3f(x, 0.3f - m.oy, z);
        }
    };
    auto yTicks = [&](int32_t count, float sign) {
        for (int32_t i = 0; i < count; ++i) {
            if (secondary) {
                for (float f : {0.2f, 0.4f, 0.6f, 0.8f}) {
                    const float y = sign * (i + f) * tY - m.oy;
                    gl::Vertex3f(-m.ox, y, z);
                    gl::Vertex3f(0.2f - m.ox, y, z);
                }
            }
            const float y = sign * (i + 1) * tY - m.oy;
            gl::Vertex3f(-m.ox, y, z);
            gl::Vertex3f(0.3f - m.ox, y, z);
        }
    };
    gl::LineWidth(1);
    gl::Color3f(0, 0, 0);
    gl::Begin(GL_LINES);
    xTicks(n.xNeg, -1.0f);
    yTicks(n.yNeg, -1.0f);
    xTicks(n.xPos, 1.0f);
    yTicks(n.yPos, 1.0f);
    gl::End();

    // Axis extents in data units: the outermost primary ticks.
    const float xStep = showPi ? kPi : steps.validX ? steps.stepX : 0.0f;
    const float yStep = steps.validY ? steps.stepY : 0.0f;
    const float xNeg = -n.xNeg * xStep, xPos = n.xPos * xStep;
    const float yNeg = -n.yNeg * yStep, yPos = n.yPos * yStep;

    float red, green, blue;
    splitColor(axes.AxisColor, red, green, blue);
    gl::LineWidth(static_cast<float>(axes.AxisWidth));
    gl::Color3f(red, green, blue);
    // Wide axis lines grow downward and leftward; the arrowheads follow them.
    const double w = (axes.AxisWidth - 1) * 0.01;
    const double xTip = xPos / m.sx, yTip = yPos / m.sy;
    gl::PushMatrix();
    gl::Begin(GL_TRIANGLES);
    gl::Vertex3d(xTip + 2.2 - m.ox, -w - m.oy, z);
    gl::Vertex3d(xTip + 2.0 - m.ox, 0.2 - w - m.oy, z);
    gl::Vertex3d(xTip + 2.0 - m.ox, -0.2 - w - m.oy, z);
    gl::End();
    gl::Begin(GL_TRIANGLES);
    gl::Vertex3d(-w - m.ox, yTip + 2.2 - m.oy, z);
    gl::Vertex3d(0.2 - w - m.ox, yTip + 2.0 - m.oy, z);
    gl::Vertex3d(-0.2 - w - m.ox, yTip + 2.0 - m.oy, z);
    gl::End();
    gl::PopMatrix();

    // The lines run 2.1 scene units past the last ticks and end inside the arrowheads.
    gl::Color3f(red, green, blue);
    gl::Begin(GL_LINES);
    gl::Vertex3d(xNeg / m.sx - 2.1 - m.ox, -m.oy, z);
    gl::Vertex3d(xTip + 2.1 - m.ox, -m.oy, z);
    gl::Vertex3d(-m.ox, yNeg / m.sy - 2.1 - m.oy, z);
    gl::Vertex3d(-m.ox, yTip + 2.1 - m.oy, z);
    gl::End();

    const float ppu = currentLabelView().pixelsPerUnit;
    if (ppu <= 0) {
        // No drawing area known: labels at their offsets in scene units, every one drawn.
        // x labels centred under their ticks, y labels right-aligned against the axis at about a
        // fifth of a scene unit per character.
        for (int32_t i = 0; i < n.xNeg; ++i) {
            const std::string& text = xNegLabels[i];
            labelAt(-(i + 1) * t - centring(text.size()) - m.ox, -0.5f - m.oy, z, text);
        }
        for (int32_t i = 0; i < n.yNeg; ++i) {
            const std::string& text = yNegLabels[i];
            labelAt(-(text.size() / 5.0f + 0.3f) - m.ox, -(i + 1) * tY - 0.2f - m.oy, z, text);
        }
        for (int32_t i = 0; i < n.xPos; ++i) {
            const std::string& text = xPosLabels[i];
            labelAt((i + 1) * t - centring(text.size()) - m.ox, -0.5f - m.oy, z, text);
        }
        for (int32_t i = 0; i < n.yPos; ++i) {
            const std::string& text = yPosLabels[i];
            labelAt(-(text.size() / 5.0f + 0.3f) - m.ox, (i + 1) * tY - 0.2f - m.oy, z, text);
        }
        labelAt(-0.5f - m.ox, -0.5f - m.oy, z, "0");
        labelAt(static_cast<float>(xTip + 2.0) - m.ox, -0.5f - m.oy, z, "X");
        labelAt(-0.5f - m.ox, static_cast<float>(yTip + 2.0) - m.oy, z, "Y");
        return;
    }

    // Labels keep their distance from the axes in pixels, so that no axis line runs through one
    // however far the picture is zoomed out: x labels centred under their ticks with their tops a
    // few pixels below the x axis, y labels ending a few pixels left of the y axis. Labels that
    // would run into each other are thinned; the ends and 0 stay.
    const float gap = 4.0f / ppu;
    const float below = -(kRasterLabelAscent + 3.0f) / ppu;
    const float halfAscent = kRasterLabelAscent / 2.0f / ppu;
    auto widest = [](const std::vector<std::string>& texts) {
        int w = 0;
        for (const std::string& text : texts) w = std::max(w, axes_text::rasterWidth(text));
        return w;
    };
    // Both halves of an axis are thinned alike, by the wider labels of the two.
    const float xExtent = (static_cast<float>(std::max(widest(xNegLabels), widest(xPosLabels))) + 6.0f) / ppu;
    auto xLabels = [&](const std::vector<std::string>& texts, float sign) {
        const float extent = xExtent;
        const std::vector<bool> kept = thinnedLabels(static_cast<int32_t>(texts.size()), t, extent, 0);
        for (size_t i = 0; i < texts.size(); ++i) {
            if (!kept[i + 1]) continue;
            const float half = static_cast<float>(axes_text::rasterWidth(texts[i])) / 2.0f / ppu;
            labelAt(sign * (i + 1) * t - half - m.ox, below - m.oy, z, texts[i]);
        }
    };
    auto yLabels = [&](const std::vector<std::string>& texts, float sign) {
        const float extent = (kRasterLabelAscent + 5.0f) / ppu;
        const std::vector<bool> kept = thinnedLabels(static_cast<int32_t>(texts.size()), tY, extent, 0);
        for (size_t i = 0; i < texts.size(); ++i) {
            if (!kept[i + 1]) continue;
            const float width = static_cast<float>(axes_text::rasterWidth(texts[i])) / ppu;
            labelAt(-(width + gap) - m.ox, sign * (i + 1) * tY - halfAscent - m.oy, z, texts[i]);
        }
    };
    xLabels(xNegLabels, -1.0f);
    xLabels(xPosLabels, 1.0f);
    yLabels(yNegLabels, -1.0f);
    yLabels(yPosLabels, 1.0f);
    const float zeroWidth = static_cast<float>(axes_text::rasterWidth("0")) / ppu;
    labelAt(-(zeroWidth + gap) - m.ox, below - m.oy, z, "0");
    labelAt(static_cast<float>(xTip + 2.0) - m.ox, below - m.oy, z, "X");
    const float yWidth = static_cast<float>(axes_text::rasterWidth("Y")) / ppu;
    labelAt(-(yWidth + gap) - m.ox, static_cast<float>(yTip + 2.0) - m.oy, z, "Y");
}

void drawSpecialAxes(const Axes& axes, float minX, float maxX, float minY, float minZ, float maxZ) {
    // These axes are drawn without the division by the scale: a box value v on scene axis a lies
    // at v - o_a. Scene x carries the box's z bounds, scene y its x bounds, at the height minY.
    const SceneMapping m = currentMapping();
    const gl::EnableScope restore;
    gl::Disable(GL_LIGHTING);

    auto wholeCount = [](double low, double high) -> int32_t {
        const double count = std::floor(high) - std::floor(low);
        if (!std::isfinite(count) || count <= 0) return 0;
        return count >= kMaxTicks ? kMaxTicks : static_cast<int32_t>(count);
    };
    const int32_t nZ = wholeCount(minZ, maxZ);
    const int32_t nX = wholeCount(minX, maxX);
    const double firstZ = std::floor(static_cast<double>(minZ));
    const double firstX = std::floor(static_cast<double>(minX));
    const float depth = minY - m.oz;

    gl::LineWidth(1);
    gl::Color3f(0, 0, 0);
    gl::Begin(GL_LINES);
    for (int32_t u = 1; u <= nX; ++u) {
        const float y = static_cast<float>(firstX + u) - m.oy;
        gl::Vertex3f(minZ - m.ox, y, depth);
        gl::Vertex3f(minZ - 0.3f - m.ox, y, depth);
    }
    for (int32_t u = 1; u <= nZ; ++u) {
        const float x = static_cast<float>(firstZ + u) - m.ox;
        gl::Vertex3f(x, minX - m.oy, depth);
        gl::Vertex3f(x, minX - 0.3f - m.oy, depth);
    }
    gl::End();

    float red, green, blue;
    splitColor(axes.AxisColor, red, green, blue);
    gl::LineWidth(static_cast<float>(axes.AxisWidth));
    gl::Color3f(red, green, blue);
    auto edge = [&](float x1, float y1, float x2, float y2) {
        gl::Vertex3f(x1 - m.ox, y1 - m.oy, depth);
        gl::Vertex3f(x2 - m.ox, y2 - m.oy, depth);
    };
    gl::Begin(GL_LINES);
    edge(minZ, minX, maxZ, minX);
    edge(minZ, minX, minZ, maxX);
    edge(maxZ, maxX, maxZ, minX);
    edge(maxZ, maxX, minZ, maxX);
    gl::End();

    const float z = -m.oz;
    const float ppu = currentLabelView().pixelsPerUnit;
    if (ppu > 0) {
        // Labels a few pixels off the ticks, thinned where they would run into each other.
        const float gap = 0.3f + 4.0f / ppu;
        auto anchorOf = [](double first, int32_t count) {
            const double zeroAt = -first - 1;  // label k (from 0) shows first + k + 1
            return zeroAt >= 0 && zeroAt < count ? static_cast<int32_t>(zeroAt) : -1;
        };
        int widestLeft = 0;
        for (int32_t i = 1; i <= nX; ++i)
            widestLeft =
                std::max(widestLeft,
                         axes_text::rasterWidth(axis_labels::wholeNumber(static_cast<int64_t>(firstX) + i)));
        const std::vector<bool> keptLeft =
            thinnedLabels(nX - 1, 1.0, (kRasterLabelAscent + 5.0f) / ppu, anchorOf(firstX, nX));
        for (int32_t i = 1; i <= nX; ++i) {
            if (!keptLeft[static_cast<size_t>(i - 1)]) continue;
            const std::string text = axis_labels::wholeNumber(static_cast<int64_t>(firstX) + i);
            const float width = static_cast<float>(axes_text::rasterWidth(text)) / ppu;
            labelAt(minZ - width - gap - m.ox,
                    static_cast<float>(firstX + i) - kRasterLabelAscent / 2.0f / ppu - m.oy, z, text);
        }
        int widest = 0;
        for (int32_t k = 1; k <= nZ; ++k)
            widest = std::max(
                widest, axes_text::rasterWidth(axis_labels::wholeNumber(static_cast<int64_t>(firstZ) + k)));
        const std::vector<bool> keptBottom =
            thinnedLabels(nZ - 1, 1.0, (static_cast<float>(widest) + 6.0f) / ppu, anchorOf(firstZ, nZ));
        const float below = -0.3f - (kRasterLabelAscent + 4.0f) / ppu;
        for (int32_t k = 1; k <= nZ; ++k) {
            if (!keptBottom[static_cast<size_t>(k - 1)]) continue;
            const std::string text = axis_labels::wholeNumber(static_cast<int64_t>(firstZ) + k);
            const float half = static_cast<float>(axes_text::rasterWidth(text)) / 2.0f / ppu;
            labelAt(static_cast<float>(firstZ + k) - half - m.ox, minX + below - m.oy, z, text);
        }
        const float yWidth = static_cast<float>(axes_text::rasterWidth("Y")) / ppu;
        labelAt(minZ - gap - (static_cast<float>(widestLeft) + 8.0f) / ppu - yWidth - m.ox,
                minX + (maxX - minX) / 2 - m.oy, z, "Y");
        labelAt(minZ + (maxZ - minZ) / 2 - m.ox, minX + below - (kRasterLabelAscent + 6.0f) / ppu - m.oy, z,
                "X");
        return;
    }
    for (int32_t i = 1; i <= nX; ++i) {
        const std::string text = axis_labels::wholeNumber(static_cast<int64_t>(firstX) + i);
        // Left-edge labels are lowered by their own length.
        labelAt(minZ - 1.0f - m.ox, static_cast<float>(firstX + i) - centring(text.size()) - m.oy, z, text);
    }
    for (int32_t k = 1; k <= nZ; ++k) {
        const std::string text = axis_labels::wholeNumber(static_cast<int64_t>(firstZ) + k);
        labelAt(static_cast<float>(firstZ + k) - m.ox, minX - 0.9f - m.oy, z, text);
    }
    labelAt(minZ - 1.8f - m.ox, minX + (maxX - minX) / 2 - m.oy, z, "Y");
    labelAt(minZ + (maxZ - minZ) / 2 - m.ox, minX - 1.7f - m.oy, z, "X");
}

}  // namespace axes_drawing

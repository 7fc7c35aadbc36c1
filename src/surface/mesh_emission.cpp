// The cells of a surface mesh: one GL_QUADS each, with the cell's or the corners' normals, the
// mirrored texture coordinates and the corner colours of the graph's fill style.
#include <GL/gl.h>

#include <array>

#include "draw/draw_support.h"
#include "expr/globals.h"
#include "model/colormap.h"
#include "surface/surface_steps.h"

namespace surface {

namespace {

// Which colour call a corner gets (texture and transparency switches).
enum class ColorCall { Rgb, Rgba, White, None };

ColorCall colorCallOf(const Cls9& g) {
    if (g.ShowTex) {
        if (g.TexMode == 2) return ColorCall::Rgba;
        if (g.TexMode == 1) return ColorCall::White;
        return ColorCall::None;
    }
    return g.ShowTrans ? ColorCall::Rgba : ColorCall::Rgb;
}

void sendColor(ColorCall call, const ColorFractions& c, double alpha) {
    switch (call) {
        case ColorCall::Rgb: gl::Color3d(c.red, c.green, c.blue); break;
        case ColorCall::Rgba: gl::Color4d(c.red, c.green, c.blue, alpha); break;
        case ColorCall::White: gl::Color3d(1, 1, 1); break;
        case ColorCall::None: break;
    }
}

// (c1 - c2) * (coordinate - low) / range + c2 on each channel.
ColorFractions gradient(const ColorFractions& c1, const ColorFractions& c2, float coordinate, float low,
                        float range) {
    const float offset = coordinate - low;
    return {(c1.red - c2.red) * offset / range + c2.red, (c1.green - c2.green) * offset / range + c2.green,
            (c1.blue - c2.blue) * offset / range + c2.blue};
}

bool undefinedPoint(const Cls2& p) {
    return p.x == UndefinedValue || p.y == UndefinedValue || p.z == UndefinedValue;
}

// A texture coordinate (steps - k) / steps as a 32-bit float.
double mirrored(int32_t steps, int32_t k) {
    return static_cast<float>(static_cast<double>(steps - k) / steps);
}

}  // namespace

void emitMesh(SurfaceStepState& s) {
    if (s.rangeX == 0.0f) s.rangeX = 1.0f / 1000000.0f;
    if (s.rangeY == 0.0f) s.rangeY = 1.0f / 1000000.0f;
    if (s.rangeZ == 0.0f) s.rangeZ = 1.0f / 1000000.0f;
    if (!s.grid || !s.normals || !s.grid->hasCells() || !s.normals->computed()) return;

    Cls9& g = s.g;
    const SurfaceGrid& grid = *s.grid;
    const SurfaceNormals& normals = *s.normals;
    const ColorCall colorCall = colorCallOf(g);
    const double alpha = g.TransAlpha;
    const int32_t smoothness = g.Smoothness;
    const bool perCell = smoothness == 1 || smoothness == 2;
    const bool sendsVertices = perCell || smoothness == 3;  // other values send no vertex at all

    // Corner colours carry over from cell to cell (fill styles that compute none stay black).
    std::array<ColorFractions, 4> colors{};
    for (int32_t i = 0; i < grid.nu; ++i) {
        const double s0 = mirrored(g.StepU, i), s1 = mirrored(g.StepU, i + 1);
        for (int32_t j = 0; j < grid.nv; ++j) {
            const double t0 = mirrored(g.StepV, j), t1 = mirrored(g.StepV, j + 1);
            const std::array<const Cls2*, 4> corners{&grid.at(i, j), &grid.at(i + 1, j),
                                                     &grid.at(i + 1, j + 1), &grid.at(i, j + 1)};
            switch (g.FillStyle) {
                case 1:
                    for (int k = 0; k < 4; ++k)
                        colors[k] = gradient(s.c1, s.c2, corners[k]->x, g.BoxMinX, s.rangeX);
                    break;
                case 2:
                    for (int k = 0; k < 4; ++k)
                        colors[k] = gradient(s.c1, s.c2, corners[k]->z, g.BoxMinZ, s.rangeZ);
                    break;
                case 3:
                    for (int k = 0; k < 4; ++k)
                        colors[k] = gradient(s.c1, s.c2, corners[k]->y, g.BoxMinY, s.rangeY);
                    break;
                case 4: colors.fill(s.c2); break;
                case 5:
                    for (int k = 0; k < 4; ++k)
                        colors[k] = ColormapColor(g, corners[k]->y, g.BoxMinY, s.rangeY);
                    break;
                default: break;
            }
            if (undefinedPoint(*corners[0]) || undefinedPoint(*corners[1]) || undefinedPoint(*corners[2]) ||
                undefinedPoint(*corners[3]) || !sendsVertices)
                continue;

            const std::array<std::array<double, 2>, 4> texture{{{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}}};
            const std::array<const Normal*, 4> vertexNormals{&normals.vertex(i, j), &normals.vertex(i + 1, j),
                                                             &normals.vertex(i + 1, j + 1),
                                                             &normals.vertex(i, j + 1)};
            gl::Begin(GL_QUADS);
            if (perCell) {
                const Normal& n = normals.cell(i, j);
                gl::Normal3d(n.x, n.y, n.z);
            }
            for (int k = 0; k < 4; ++k) {
                gl::TexCoord2d(texture[k][0], texture[k][1]);
                if (!perCell) gl::Normal3d(vertexNormals[k]->x, vertexNormals[k]->y, vertexNormals[k]->z);
                sendColor(colorCall, colors[k], alpha);
                draw_support::sceneVertexd(*corners[k]);
            }
            gl::End();
        }
    }
}

}  // namespace surface

// GraphPoint::Draw: one marker or sphere, sent through the platform's OpenGL table.

#include <algorithm>
#include <array>
#include <cmath>

#include "model/color.h"
#include "model/point.h"
#include "model/runtime.h"
#include "platform/gl_api.h"

namespace {

// Rim points of a disc: 21 points, 20 steps of 0.31416 rad (the last falls on the first up to the
// rounding of the angle). Angles are 32-bit floats, rim points are stored as 32-bit floats.
using Rim = std::array<std::array<float, 2>, 21>;

Rim rimPoints(double radius, float cx, float cy) {
    Rim rim{};
    for (int k = 0; k <= 20; ++k) {
        const float angle = static_cast<float>(k) * 31416.0f / 100000.0f;
        rim[k] = {static_cast<float>(radius * std::cos(static_cast<double>(angle)) + cx),
                  static_cast<float>(radius * std::sin(static_cast<double>(angle)) + cy)};
    }
    return rim;
}

// A marker's vertices (x, y, z each) drawn as one array draw: a list records the whole shape as one
// call, where a primitive per triangle or segment took five calls each, and a graph may list
// thousands of points. The triangles and segments, their vertices and their order are those of the
// separate primitives, so the pixels are the same. The other client arrays are off outside a
// mesh's emission, so only the vertices are read.
void drawArray(GLenum mode, const float* xyz, GLsizei count) {
    gl::VertexPointer(3, GL_FLOAT, 0, xyz);
    gl::EnableClientState(GL_VERTEX_ARRAY);
    gl::DrawArrays(mode, 0, count);
    gl::DisableClientState(GL_VERTEX_ARRAY);
}

// Twenty triangles from the rim to the centre.
void drawDisc(const Rim& rim, float cx, float cy, float cz) {
    std::array<float, 20 * 3 * 3> corners{};
    for (int k = 0; k < 20; ++k) {
        const std::array<float, 9> triangle{rim[k][0], rim[k][1], 0.0f, rim[k + 1][0], rim[k + 1][1], 0.0f,
                                            cx,        cy,        cz};
        std::copy(triangle.begin(), triangle.end(), corners.begin() + 9 * k);
    }
    drawArray(GL_TRIANGLES, corners.data(), 60);
}

// Twenty segments along the rim.
void drawRim(const Rim& rim) {
    std::array<float, 20 * 2 * 3> ends{};
    for (int k = 0; k < 20; ++k) {
        const std::array<float, 6> segment{rim[k][0], rim[k][1], 0.0f, rim[k + 1][0], rim[k + 1][1], 0.0f};
        std::copy(segment.begin(), segment.end(), ends.begin() + 6 * k);
    }
    drawArray(GL_LINES, ends.data(), 40);
}

void vertex(double x, double y) {
    gl::Vertex3f(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

}  // namespace

void GraphPoint::Draw() const {
    const ColorFractions color = SplitColor(Color);
    const RuntimeSettings& settings = runtime();
    const AxisTriple& offset = settings.SceneOffset;
    const double size = Size;

    gl::PushMatrix();
    if (settings.DocumentKind == 1) {
        // Flat marker: the caller gave x and y in scene units; every vertex lies at depth -offset z
        // (the disc centres at z - offset z).
        gl::Translatef(-offset.x, -offset.y, -offset.z);
        switch (Symbol) {
            case 1: {  // filled disc
                const Rim rim = rimPoints(size * 5.0 / 100.0 + 5.0 / 100.0, x, y);
                gl::Color3f(color.red, color.green, color.blue);
                drawDisc(rim, x, y, z);
                break;
            }
            case 2: {  // hollow circle: a white disc with a rim of width 1 in the colour
                const Rim rim = rimPoints(size * 4.0 / 100.0 + 5.0 / 100.0, x, y);
                gl::Color3f(1.0f, 1.0f, 1.0f);
                drawDisc(rim, x, y, z);
                gl::LineWidth(1.0f);
                gl::Color3f(color.red, color.green, color.blue);
                drawRim(rim);
                break;
            }
            case 3: {  // filled square
                const double h = size * 5.0 / 100.0;
                gl::Color3f(color.red, color.green, color.blue);
                gl::Begin(GL_QUADS);
                vertex(x - h, y + h);
                vertex(x - h, y - h);
                vertex(x + h, y - h);
                vertex(x + h, y + h);
                gl::End();
                break;
            }
            case 4: {  // filled triangle
                const double r = size * 7.5 / 100.0;
                gl::Color3f(color.red, color.green, color.blue);
                gl::Begin(GL_TRIANGLES);
                vertex(x, y + r);
                vertex(x - r, y - r);
                vertex(x + r, y - r);
                gl::End();
                break;
            }
            case 5: {  // diamond
                const double r = size * 7.5 / 100.0;
                gl::Color3f(color.red, color.green, color.blue);
                gl::Begin(GL_QUADS);
                vertex(x, y + r);
                vertex(x - r, y);
                vertex(x, y - r);
                vertex(x + r, y);
                gl::End();
                break;
            }
            case 6: {  // cross-hair, drawn with the line width Size (left set afterwards)
                const double r = size * 7.5 / 100.0;
                gl::Color3f(color.red, color.green, color.blue);
                gl::LineWidth(Size);
                gl::Begin(GL_LINES);
                vertex(x, y + r);
                vertex(x, y - r);
                gl::End();
                gl::Begin(GL_LINES);
                vertex(x - r, y);
                vertex(x + r, y);
                gl::End();
                break;
            }
            default: break;  // no marker
        }
    } else {
        // A sphere at the data point: the point holds data values, so it is scaled here.
        const AxisTriple& scale = settings.SceneScale;
        gl::Color3f(color.red, color.green, color.blue);
        gl::Translatef(x / scale.x - offset.x, y / scale.y - offset.y, z / scale.z - offset.z);
        GLUquadric* quadric = glu::NewQuadric();
        glu::Sphere(quadric, size * 5.0 / 100.0 + 5.0 / 100.0, 32, 32);
        glu::DeleteQuadric(quadric);
    }
    gl::PopMatrix();
}

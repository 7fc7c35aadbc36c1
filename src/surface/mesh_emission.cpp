// The cells of a surface mesh: one quad each, with the cell's or the corners' normals, the mirrored
// texture coordinates and the corner colours of the graph's fill style, sent a run of rows at a
// time from arrays.
#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "expr/globals.h"
#include "model/colormap.h"
#include "model/runtime.h"
#include "platform/gl_api.h"
#include "surface/surface_steps.h"

namespace surface {

namespace {

// Which colour call a corner gets (texture and transparency switches).
enum class ColorCall { Rgb, Rgba, White, None };

ColorCall colorCallOf(const Graph& g) {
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

bool undefinedPoint(const GraphPoint& p) {
    return p.x == UndefinedValue || p.y == UndefinedValue || p.z == UndefinedValue;
}

// A texture coordinate (steps - k) / steps as a 32-bit float.
double mirrored(int32_t steps, int32_t k) {
    return static_cast<float>(static_cast<double>(steps - k) / steps);
}

// What the cells around a grid point send for it: its corner colour, its place in the scene and
// whether it has a value. Every point is shared by up to four cells; it is worked out once.
struct PointData {
    ColorFractions color;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool undefined = false;
};

// The arrays a run of rows of cells is sent from: four vertices per drawn cell, in the corner
// order, filled from the front. A run ends once it holds kRunVertices: large enough for the GL
// layer to keep its compiled draw from one compile of the scene to the next, small enough to keep
// the arrays short.
constexpr std::size_t kRunVertices = 16384;

struct RunArrays {
    std::vector<float> texCoords;   // s, t
    std::vector<float> normals;     // x, y, z
    std::vector<float> colors;      // r, g, b (and alpha when the colour call has one)
    std::vector<float> positions;   // x, y, z in the scene
    std::size_t vertices = 0;

    // Room for one more row of `cells` cells after the vertices already held.
    void addRow(std::size_t cells, int colorSize) {
        const std::size_t most = vertices + 4 * cells;
        const auto atLeast = [](std::vector<float>& v, std::size_t n) {
            if (v.size() < n) v.resize(n);
        };
        atLeast(texCoords, 2 * most);
        atLeast(normals, 3 * most);
        atLeast(colors, static_cast<std::size_t>(colorSize) * most);
        atLeast(positions, 3 * most);
    }
};

// Rows of point data, the texture coordinates of the grid and the arrays of a run, kept between
// calls so that drawing allocates nothing once a grid of the size has been drawn.
struct MeshWorkspace {
    std::vector<PointData> rowA, rowB;
    std::vector<double> s, t;
    RunArrays run;
};

MeshWorkspace& meshWorkspace() {
    static MeshWorkspace shared;
    return shared;
}

// Point data of row i: the fill style's colour (fill styles that compute none keep black), the
// scene position worked out in double precision (as draw_support::sceneVertexd maps it) and then
// rounded to the single precision the GL keeps vertices in, as it would round a glVertex3d. The
// colour map of fill style 5 must have been made ready (ColormapColor).
void fillRow(SurfaceStepState& s, const SurfaceGrid& grid, int32_t i, std::vector<PointData>& row) {
    Graph& g = s.g;
    const RuntimeSettings& rt = runtime();
    // The colour map takes the box's own range, not the stand-in for a range of zero that the
    // gradients divide by: a flat surface shows the map's middle.
    const float colormapRange = g.BoxMaxY - g.BoxMinY;
    for (int32_t j = 0; j <= grid.nv; ++j) {
        const GraphPoint& p = grid.at(i, j);
        PointData& d = row[static_cast<std::size_t>(j)];
        switch (g.FillStyle) {
            case 1: d.color = gradient(s.c1, s.c2, p.x, g.BoxMinX, s.rangeX); break;
            case 2: d.color = gradient(s.c1, s.c2, p.z, g.BoxMinZ, s.rangeZ); break;
            case 3: d.color = gradient(s.c1, s.c2, p.y, g.BoxMinY, s.rangeY); break;
            case 4: d.color = s.c2; break;
            case 5: d.color = PreparedColormapColor(g, p.y, g.BoxMinY, colormapRange); break;
            default: d.color = {}; break;
        }
        d.x = static_cast<float>(double(p.x) / rt.SceneScale.x - rt.SceneOffset.x);
        d.y = static_cast<float>(double(p.y) / rt.SceneScale.y - rt.SceneOffset.y);
        d.z = static_cast<float>(double(p.z) / rt.SceneScale.z - rt.SceneOffset.z);
        d.undefined = undefinedPoint(p);
    }
}

// Enables the client arrays of the mesh for its lifetime and disables them on every way out; they
// are client state, which no display list records.
class ClientArrays {
public:
    ClientArrays(bool textures, bool colors) : textures_(textures), colors_(colors) {
        if (textures_) gl::EnableClientState(GL_TEXTURE_COORD_ARRAY);
        gl::EnableClientState(GL_NORMAL_ARRAY);
        if (colors_) gl::EnableClientState(GL_COLOR_ARRAY);
        gl::EnableClientState(GL_VERTEX_ARRAY);
    }
    ~ClientArrays() {
        gl::DisableClientState(GL_VERTEX_ARRAY);
        if (colors_) gl::DisableClientState(GL_COLOR_ARRAY);
        gl::DisableClientState(GL_NORMAL_ARRAY);
        if (textures_) gl::DisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    ClientArrays(const ClientArrays&) = delete;
    ClientArrays& operator=(const ClientArrays&) = delete;

private:
    bool textures_;
    bool colors_;
};

}  // namespace

void emitMesh(SurfaceStepState& s) {
    if (s.rangeX == 0.0f) s.rangeX = 1.0f / 1000000.0f;
    if (s.rangeY == 0.0f) s.rangeY = 1.0f / 1000000.0f;
    if (s.rangeZ == 0.0f) s.rangeZ = 1.0f / 1000000.0f;
    if (!s.grid || !s.normals || !s.grid->hasCells() || !s.normals->computed()) return;

    Graph& g = s.g;
    const SurfaceGrid& grid = *s.grid;
    const SurfaceNormals& normals = *s.normals;
    const int32_t smoothness = g.Smoothness;
    const bool perCell = smoothness == 1 || smoothness == 2;
    // The colour map is made ready once, as the first corner's colour would make it (an empty map
    // name becomes the rainbow); also when no vertex is sent.
    if (g.FillStyle == 5) ColormapColor(g, grid.at(0, 0).y, g.BoxMinY, s.rangeY);
    // Other smoothness values send no vertex at all.
    if (!perCell && smoothness != 3) return;
    const ColorCall colorCall = colorCallOf(g);
    const double alpha = g.TransAlpha;

    MeshWorkspace& work = meshWorkspace();
    const auto points = static_cast<std::size_t>(grid.nv) + 1;
    work.rowA.resize(points);
    work.rowB.resize(points);
    work.s.resize(static_cast<std::size_t>(grid.nu) + 1);
    work.t.resize(points);
    for (int32_t i = 0; i <= grid.nu; ++i) work.s[static_cast<std::size_t>(i)] = mirrored(g.StepU, i);
    for (int32_t j = 0; j <= grid.nv; ++j) work.t[static_cast<std::size_t>(j)] = mirrored(g.StepV, j);

    // Runs of rows of cells go out as GL_QUADS array draws: the same quads, in the same order and
    // with the same values, as one glBegin/glEnd per cell, for a fraction of the calls. A display
    // list being compiled keeps the values the arrays hold at the draw.
    const int colorSize = colorCall == ColorCall::Rgba ? 4 : colorCall == ColorCall::None ? 0 : 3;
    // Texture coordinates go with each vertex only under a texture: without one they change no
    // pixel, and every attribute a vertex carries costs the driver time when it compiles a list.
    const bool textures = g.ShowTex;
    const ClientArrays arrays(textures, colorSize != 0);
    RunArrays& row = work.run;
    row.vertices = 0;
    const auto sendRun = [&] {
        if (row.vertices == 0) return;
        if (textures) gl::TexCoordPointer(2, GL_FLOAT, 0, row.texCoords.data());
        gl::NormalPointer(GL_FLOAT, 0, row.normals.data());
        if (colorSize != 0) gl::ColorPointer(colorSize, GL_FLOAT, 0, row.colors.data());
        gl::VertexPointer(3, GL_FLOAT, 0, row.positions.data());
        gl::DrawArrays(GL_QUADS, 0, static_cast<GLsizei>(row.vertices));
        row.vertices = 0;
    };
    // The attributes of the last vertex sent: they stay current after the mesh, as after one call
    // per vertex (OpenGL leaves the current values of an enabled array undefined after a draw).
    const PointData* lastPoint = nullptr;
    std::array<float, 3> lastNormal{};
    std::array<float, 2> lastTexture{};

    // Rows i and i + 1 of the cells being drawn.
    std::vector<PointData>* low = &work.rowA;
    std::vector<PointData>* high = &work.rowB;
    fillRow(s, grid, 0, *low);
    for (int32_t i = 0; i < grid.nu; ++i) {
        fillRow(s, grid, i + 1, *high);
        const float s0 = static_cast<float>(work.s[static_cast<std::size_t>(i)]);
        const float s1 = static_cast<float>(work.s[static_cast<std::size_t>(i) + 1]);
        row.addRow(static_cast<std::size_t>(grid.nv), colorSize);
        for (int32_t j = 0; j < grid.nv; ++j) {
            const auto column = static_cast<std::size_t>(j);
            // Corners P00, P10, P11, P01.
            const std::array<const PointData*, 4> corners{&(*low)[column], &(*high)[column],
                                                          &(*high)[column + 1], &(*low)[column + 1]};
            if (corners[0]->undefined || corners[1]->undefined || corners[2]->undefined ||
                corners[3]->undefined)
                continue;

            const float t0 = static_cast<float>(work.t[column]), t1 = static_cast<float>(work.t[column + 1]);
            const std::array<std::array<float, 2>, 4> texture{{{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}}};
            const Normal& cellNormal = normals.cell(i, j);
            const std::array<const Normal*, 4> cornerNormals =
                perCell
                    ? std::array<const Normal*, 4>{&cellNormal, &cellNormal, &cellNormal, &cellNormal}
                    : std::array<const Normal*, 4>{&normals.vertex(i, j), &normals.vertex(i + 1, j),
                                                   &normals.vertex(i + 1, j + 1), &normals.vertex(i, j + 1)};
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t v = row.vertices + k;
                if (textures) {
                    float* tex = &row.texCoords[2 * v];
                    tex[0] = texture[k][0];
                    tex[1] = texture[k][1];
                }
                float* normal = &row.normals[3 * v];
                normal[0] = cornerNormals[k]->x;
                normal[1] = cornerNormals[k]->y;
                normal[2] = cornerNormals[k]->z;
                const ColorFractions& c = corners[k]->color;
                float* color = row.colors.data() + static_cast<std::size_t>(colorSize) * v;
                switch (colorCall) {
                    case ColorCall::Rgb:
                    case ColorCall::Rgba:
                        color[0] = c.red;
                        color[1] = c.green;
                        color[2] = c.blue;
                        if (colorCall == ColorCall::Rgba) color[3] = g.TransAlpha;
                        break;
                    case ColorCall::White: color[0] = color[1] = color[2] = 1.0f; break;
                    case ColorCall::None: break;
                }
                float* position = &row.positions[3 * v];
                position[0] = corners[k]->x;
                position[1] = corners[k]->y;
                position[2] = corners[k]->z;
            }
            row.vertices += 4;
            lastPoint = corners[3];
            lastNormal = {cornerNormals[3]->x, cornerNormals[3]->y, cornerNormals[3]->z};
            lastTexture = texture[3];
        }
        if (row.vertices >= kRunVertices) sendRun();
        std::swap(low, high);
    }
    sendRun();
    if (lastPoint) {
        gl::TexCoord2d(lastTexture[0], lastTexture[1]);
        gl::Normal3d(lastNormal[0], lastNormal[1], lastNormal[2]);
        sendColor(colorCall, lastPoint->color, alpha);
    }
}

}  // namespace surface

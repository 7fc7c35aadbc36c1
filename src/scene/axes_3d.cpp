// The axes of 2.5D and 3D documents: the panel style (panels on the far faces of the scene box,
// frame edges, panel grids, ticks, outline-text labels and titles) and the line style of 3D
// documents (three axis lines through the origin ending in cones).
#include <GL/gl.h>

#include <algorithm>
#include <array>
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

// Tick labels and titles are pure blue.
constexpr int32_t kLabelColour = 16711680;
constexpr std::array<float, 4> kNoTurn{0, 0, 1, 0};

// Intervals along one axis: a count of 0 would divide the range by zero and is taken as 1; the
// label table holds 500 intervals. A negative count leaves the axis without ticks.
int32_t intervals(int32_t count) {
    if (count == 0) return 1;
    return count > kMaxTicks ? kMaxTicks : count;
}

// Estimated width of an outline text in scene units.
float textWidth(const std::string& text) {
    return axes_text::characterCount(text) / 3.9f;
}

// Maps data positions to scene positions.
struct Space {
    SceneMapping m;
    double x(double v) const { return v / m.sx - m.ox; }
    double y(double v) const { return v / m.sy - m.oy; }
    double z(double v) const { return v / m.sz - m.oz; }
    void vertex(double vx, double vy, double vz) const { gl::Vertex3d(x(vx), y(vy), z(vz)); }
};

void lineState() {
    gl::Disable(GL_LIGHTING);
    gl::Enable(GL_LINE_SMOOTH);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Hint(GL_LINE_SMOOTH_HINT, GL_NICEST);
}

void setColour(int32_t packed) {
    float r, g, b;
    splitColor(packed, r, g, b);
    gl::Color3d(r, g, b);
}

void drawLineStyle(float& minX, float& maxX, float& minY, float& maxY, float& minZ, float& maxZ) {
    const Space s{currentMapping()};
    // The axes pass through the origin, so the box is widened to contain it.
    for (float* low : {&minX, &minY, &minZ}) {
        if (*low > 0) *low = 0;
    }
    for (float* high : {&maxX, &maxY, &maxZ}) {
        if (*high < 0) *high = 0;
    }
    {
        const gl::EnableScope restore;
        lineState();
        gl::Color3d(0, 0, 1);
        gl::LineWidth(1);
        gl::Begin(GL_LINES);
        s.vertex(0, 0, minZ - 2.0);
        s.vertex(0, 0, maxZ + 2.0);
        gl::End();
        gl::Begin(GL_LINES);
        s.vertex(0, minY - 2.0, 0);
        s.vertex(0, maxY + 2.0, 0);
        gl::End();
        gl::Begin(GL_LINES);
        s.vertex(minX - 2.0, 0, 0);
        s.vertex(maxX + 2.0, 0, 0);
        gl::End();
    }

    // Red cones at the axis ends, base on the end and tip outward (sizes in scene units).
    struct Cone {
        double x, y, z;
        float angle, ax, ay, az;
    };
    const Cone cones[3] = {
        {s.x(0), s.y(0), s.z(maxZ + 2.0), 0, 0, 0, 0},
        {s.x(maxX + 2.0), s.y(0), s.z(0), 90, 0, 1, 0},
        {s.x(0), s.y(maxY + 2.0), s.z(0), -90, 1, 0, 0},
    };
    for (int i = 0; i < 3; ++i) {
        const Cone& c = cones[i];
        gl::PushMatrix();
        GLUquadric* quadric = glu::NewQuadric();
        if (i == 0) gl::Color3d(1, 0, 0);
        gl::Translated(c.x, c.y, c.z);
        if (c.angle != 0) gl::Rotatef(c.angle, c.ax, c.ay, c.az);
        glu::Cylinder(quadric, 0.2, 0.0, 0.5, 16, 16);
        glu::DeleteQuadric(quadric);
        gl::PopMatrix();
    }
}

// Whether a text in the plane whose normal is scene axis `axis` (0 x, 2 z) is seen face-on enough
// to be read: its normal, turned by the view, keeps a quarter of its length toward the viewer.
bool facesViewer(const LabelView& view, int axis) {
    if (view.pixelsPerUnit <= 0) return true;  // no view known: every text is drawn
    const size_t column = static_cast<size_t>(axis) * 4;
    float toward = 0;
    for (size_t k = 0; k < 3; ++k) toward += view.rotation[column + k] * view.toViewer[k];
    return std::abs(toward) >= 0.25f;
}

// Height of the outline digits in scene units (em 1, drawn at 1.2).
constexpr float kOutlineTextHeight = 0.9f;

float widestText(const std::vector<std::string>& texts) {
    float w = 0;
    for (const std::string& text : texts) w = std::max(w, textWidth(text));
    return w;
}

// The position of the label "0.0" among the labels; -1 when none reads 0.
int32_t zeroLabel(const std::vector<std::string>& texts) {
    for (size_t u = 0; u < texts.size(); ++u)
        if (texts[u] == "0.0") return static_cast<int32_t>(u);
    return -1;
}

}  // namespace

void draw3DAxes(const Axes& axes, bool stripDocument, float& minX, float& maxX, float& minY, float& maxY,
                float& minZ, float& maxZ) {
    if (!stripDocument && axes.AxisStyle != 1) {
        drawLineStyle(minX, maxX, minY, maxY, minZ, maxZ);
        return;
    }
    // A 2.5D scene has the fixed depth 0 .. 3.
    if (stripDocument) {
        minZ = 0;
        maxZ = 3;
    }
    const Space s{currentMapping()};
    const SceneMapping& m = s.m;
    const gl::EnableScope restore;

    // Mathematical X runs along scene z, Y along scene x, Z along scene y.
    const int32_t countX = intervals(axes.LabelNumX);
    const int32_t countY = intervals(axes.LabelNumY);
    const int32_t countZ = intervals(axes.LabelNumZ);
    const float stepX = (maxZ - minZ) / static_cast<float>(countX);
    const float stepY = (maxX - minX) / static_cast<float>(countY);
    const float stepZ = (maxY - minY) / static_cast<float>(countZ);
    auto tickZ = [&](int32_t u) { return minZ + u * stepX; };
    auto tickX = [&](int32_t u) { return minX + u * stepY; };
    auto tickY = [&](int32_t u) { return minY + u * stepZ; };

    // Panels on the faces through the minimum corner, normals pointing into the box; lighting is
    // left as the scene light set it.
    if (axes.ShowYZPanel) {
        setColour(axes.YZPanelColor);
        gl::Normal3d(0, 0, 1);
        gl::Begin(GL_QUADS);
        s.vertex(minX, minY, minZ);
        s.vertex(maxX, minY, minZ);
        s.vertex(maxX, maxY, minZ);
        s.vertex(minX, maxY, minZ);
        gl::End();
    }
    if (axes.ShowXZPanel) {
        setColour(axes.XZPanelColor);
        gl::Normal3d(1, 0, 0);
        gl::Begin(GL_QUADS);
        s.vertex(minX, minY, minZ);
        s.vertex(minX, maxY, minZ);
        s.vertex(minX, maxY, maxZ);
        s.vertex(minX, minY, maxZ);
        gl::End();
    }
    if (axes.ShowXYPanel) {
        setColour(axes.XYPanelColor);
        gl::Normal3d(0, 1, 0);
        gl::Begin(GL_QUADS);
        s.vertex(minX, minY, minZ);
        s.vertex(minX, minY, maxZ);
        s.vertex(maxX, minY, maxZ);
        s.vertex(maxX, minY, minZ);
        gl::End();
    }

    lineState();
    gl::LineWidth(1);

    // Frame edges that carry the ticks.
    gl::Color3d(0, 0, 0);
    auto edge = [&](double x1, double y1, double z1, double x2, double y2, double z2) {
        gl::Begin(GL_LINES);
        s.vertex(x1, y1, z1);
        s.vertex(x2, y2, z2);
        gl::End();
    };
    edge(minX, minY, maxZ, maxX, minY, maxZ);
    edge(minX, minY, maxZ, minX, maxY, maxZ);
    edge(maxX, minY, minZ, maxX, minY, maxZ);

    // Panel grids, drawn whether or not the panel itself is shown.
    auto seg = [&](double x1, double y1, double z1, double x2, double y2, double z2) {
        s.vertex(x1, y1, z1);
        s.vertex(x2, y2, z2);
    };
    auto grid = [&](bool on, int32_t count, auto segment) {
        if (!on) return;
        gl::Begin(GL_LINES);
        for (int32_t u = 0; u <= count; ++u) segment(u);
        gl::End();
    };
    gl::LineWidth(1);
    setColour(axes.YZGridColor);
    grid(axes.ShowYZYGrid, countY, [&](int32_t u) { seg(tickX(u), minY, minZ, tickX(u), maxY, minZ); });
    grid(axes.ShowYZZGrid, countZ, [&](int32_t u) { seg(minX, tickY(u), minZ, maxX, tickY(u), minZ); });
    setColour(axes.XZGridColor);
    grid(axes.ShowXZXGrid, countX, [&](int32_t u) { seg(minX, minY, tickZ(u), minX, maxY, tickZ(u)); });
    grid(axes.ShowXZZGrid, countZ, [&](int32_t u) { seg(minX, tickY(u), minZ, minX, tickY(u), maxZ); });
    setColour(axes.XYGridColor);
    grid(axes.ShowXYXGrid, countX, [&](int32_t u) { seg(minX, minY, tickZ(u), maxX, minY, tickZ(u)); });
    grid(axes.ShowXYYGrid, countY, [&](int32_t u) { seg(tickX(u), minY, minZ, tickX(u), minY, maxZ); });

    // Tick labels: the tick value with one decimal.
    auto labels = [](int32_t count, float low, float step) {
        std::vector<std::string> texts;
        for (int32_t u = 0; u <= count; ++u) {
            texts.push_back(
                axis_labels::tickLabel3D(static_cast<double>(low) + u * static_cast<double>(step)));
        }
        return texts;
    };
    const std::vector<std::string> labelsX =
        stripDocument ? std::vector<std::string>{} : labels(countX, minZ, stepX);
    const std::vector<std::string> labelsY = labels(countY, minX, stepY);
    const std::vector<std::string> labelsZ = labels(countZ, minY, stepZ);

    // Ticks, 0.3 scene units long: X ticks down from the right bottom edge, Y ticks down from the
    // front bottom edge, Z ticks left from the front upright.
    gl::Color3d(0, 0, 0);
    gl::Begin(GL_LINES);
    if (!stripDocument) {
        for (int32_t u = 0; u <= countX; ++u) {
            gl::Vertex3d(s.x(maxX), s.y(minY), s.z(tickZ(u)));
            gl::Vertex3d(s.x(maxX), s.y(minY) - 0.3, s.z(tickZ(u)));
        }
    }
    for (int32_t u = 0; u <= countY; ++u) {
        gl::Vertex3d(s.x(tickX(u)), s.y(minY), s.z(maxZ));
        gl::Vertex3d(s.x(tickX(u)), s.y(minY) - 0.3, s.z(maxZ));
    }
    for (int32_t u = 0; u <= countZ; ++u) {
        gl::Vertex3d(s.x(minX), s.y(tickY(u)), s.z(maxZ));
        gl::Vertex3d(s.x(minX) - 0.3, s.y(tickY(u)), s.z(maxZ));
    }
    gl::End();
    gl::Disable(GL_LINE_SMOOTH);
    gl::Disable(GL_BLEND);

    // Texts, all in the plane of the front face (z = maxZ) except those of the X axis. A text seen
    // edge-on would show as a line across the labels beside it: the texts of a plane the view
    // looks along are left out. Labels that would run into their neighbours are thinned (the
    // ends and 0 stay).
    const LabelView& view = currentLabelView();
    const bool frontFacing = facesViewer(view, 2);
    const bool sideFacing = facesViewer(view, 0);
    const bool known = view.pixelsPerUnit > 0;
    auto thinned = [known](int32_t count, double spacing, double extent,
                           const std::vector<std::string>& texts) {
        return thinnedLabels(count, known ? spacing : 0.0, extent, zeroLabel(texts));
    };
    const std::vector<bool> keptY = thinned(countY, stepY / m.sx, widestText(labelsY) + 0.4, labelsY);
    const std::vector<bool> keptZ = thinned(countZ, stepZ / m.sy, kOutlineTextHeight + 0.2, labelsZ);
    const std::vector<bool> keptX = stripDocument
                                        ? std::vector<bool>{}
                                        : thinned(countX, stepX / m.sz, widestText(labelsX) + 0.4, labelsX);
    const float front = maxZ / m.sz - m.oz;
    for (int32_t u = 0; u <= countY && frontFacing; ++u) {
        if (!keptY[u]) continue;
        axes_text::outline(false, labelsY[u], tickX(u) / m.sx - 1.0f - m.ox, minY / m.sy - 1.5f - m.oy, front,
                           kNoTurn, kLabelColour);
    }
    // The 2.5D axes are named like the 3D ones: Y across and Z up, as the axes dialog edits them.
    if (frontFacing) {
        const std::string& titleAcross = axes.TitleY;
        const float wAcross = textWidth(titleAcross);
        axes_text::outline(true, titleAcross, (((maxX - minX) - wAcross) / 2 + minX) / m.sx - 1.5f - m.ox,
                           minY / m.sy - 3.3f - m.oy, front, kNoTurn, kLabelColour);

        float lastStart = 0;  // where the last Z label starts; the upright title stands left of it
        for (int32_t u = 0; u <= countZ; ++u) {
            lastStart = minX / m.sx - (textWidth(labelsZ[u]) + 1.5f);
            if (!keptZ[u]) continue;
            axes_text::outline(false, labelsZ[u], lastStart - m.ox, tickY(u) / m.sy - m.oy, front, kNoTurn,
                               kLabelColour);
        }
        const std::string& titleUp = axes.TitleZ;
        const float wUp = textWidth(titleUp);
        const float j = ((maxY / m.sy - minY / m.sy) - wUp) / 2 + minY / m.sy;
        const std::array<float, 4> upright = stripDocument ? kNoTurn : std::array<float, 4>{-90, 0, 0, 1};
        axes_text::outline(true, titleUp, lastStart - 2 - m.ox, j + wUp - m.oy, front, upright, kLabelColour);
    }

    if (!stripDocument && sideFacing) {
        // X labels and title turned to run along the depth, facing +x.
        const std::array<float, 4> alongDepth{90, 0, 1, 0};
        for (int32_t u = 0; u <= countX; ++u) {
            // The last X label would lie on the last Y label at the shared front corner: it is
            // left out while the Y axis carries labels.
            if (u == countX && countY >= 0) continue;
            if (!keptX[u]) continue;
            axes_text::outline(false, labelsX[u], maxX / m.sx - m.ox, minY / m.sy - 1.5f - m.oy,
                               tickZ(u) / m.sz - m.oz, alongDepth, kLabelColour);
        }
        const float wX = textWidth(axes.TitleX);
        const float jX = ((maxZ / m.sz - minZ / m.sz) - wX) / 2 + minZ / m.sz;
        axes_text::outline(true, axes.TitleX, maxX / m.sx - m.ox, minY / m.sy - 3.3f - m.oy,
                           jX + wX - 0.5f - m.oz, alongDepth, kLabelColour);
    }
}

}  // namespace axes_drawing

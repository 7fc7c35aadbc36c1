// Vector and vector-operation graphs: arrows as smoothed lines with lit cones for heads and lit
// spheres at their ends, and the result texts.
#include "draw/vector_drawing.h"

#include <GL/gl.h>

#include <string>

#include "draw/result_text.h"
#include "expr/number_text.h"
#include "model/color.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "model/vector_math.h"
#include "platform/gl_api.h"

namespace vector_drawing {
namespace {

// Arrow heads: a cone set back from the tip, its point 0.02 beyond the tip.
constexpr double kHeadRadius = 0.3;
constexpr double kHeadLength = 0.82;
constexpr float kHeadSetBack = 0.8f;
// Heads of component vectors and projections: a cone with its point exactly on the end point.
constexpr double kAxisHeadLength = 0.8;
constexpr float kAxisHeadSetBack = 0.8f;
constexpr double kSphereRadius = 0.2;
constexpr int kSlices = 16;
constexpr int kStacks = 16;

struct Rgb {
    double r, g, b;
};
constexpr Rgb kComponentColor{0, 1, 0};
constexpr Rgb kBoxEdgeColor{1, 1, 0};
constexpr Rgb kProjectionColor{0.8, 0.2, 0.2};
constexpr Rgb kVector1Color{1, 0, 0};
constexpr Rgb kVector2Color{0, 1, 0};
constexpr Rgb kResultColor{0, 0, 1};
constexpr Rgb kCrossProductColor{1, 0, 1};
constexpr Rgb kGuideColor{1, 1, 0};

std::string N(float v) {
    return formatNumber(v);
}
const std::string& br() {
    return runtime().LineBreak;
}

void setColor(const Rgb& c) {
    gl::Color3d(c.r, c.g, c.b);
}

// A data point in scene units, mapped as the axes map it: P / SceneScale - SceneOffset.
Vector3 toScene(const Vector3& p) {
    const AxisTriple& s = runtime().SceneScale;
    const AxisTriple& o = runtime().SceneOffset;
    return {p.x / s.x - o.x, p.y / s.y - o.y, p.z / s.z - o.z};
}

// A data vector as it is drawn: its components in scene units.
Vector3 sceneDirection(const Vector3& d) {
    const AxisTriple& s = runtime().SceneScale;
    return {d.x / s.x, d.y / s.y, d.z / s.z};
}

void vertex(const Vector3& p) {
    const Vector3 q = toScene(p);
    gl::Vertex3d(q.x, q.y, q.z);
}

// Moves the local frame to a point already in scene units.
void translateTo(const Vector3& q) {
    gl::Translatef(q.x, q.y, q.z);
}

// One GL_LINES primitive, unlit; the lighting found is put back after it.
void line(const Vector3& from, const Vector3& to) {
    const gl::EnableScope restore;
    gl::Disable(GL_LIGHTING);
    gl::Begin(GL_LINES);
    vertex(from);
    vertex(to);
    gl::End();
}

// A cone or sphere, lit as the scene is, with a quadric of its own inside a pushed matrix; place()
// moves and turns the local frame.
template <class Place, class Shape>
void solid(Place place, Shape shape) {
    gl::PushMatrix();
    GLUquadric* quadric = glu::NewQuadric();
    place();
    shape(quadric);
    glu::DeleteQuadric(quadric);
    gl::PopMatrix();
}

void sphere(const Vector3& centre) {
    solid([&] { translateTo(toScene(centre)); },
          [](GLUquadric* q) { glu::Sphere(q, kSphereRadius, kSlices, kStacks); });
}

// The head of an arrow with vector d whose tip is at tip: the cone's local +z axis turned onto the
// arrow as drawn, its size in scene units.
void arrowHead(const Vector3& tip, const Vector3& d) {
    const Vector3 c = UnitDirection(sceneDirection(d));
    const Vector3 q = toScene(tip);
    solid(
        [&] {
            translateTo({q.x - kHeadSetBack * c.x, q.y - kHeadSetBack * c.y, q.z - kHeadSetBack * c.z});
            if (c.x != 0.0f || c.y != 0.0f) {
                gl::Rotatef(AngleOfCosine(c.z), -c.y, c.x, 0.0f);
            } else if (c.z < 0.0f) {
                gl::Rotatef(180.0f, 0.0f, 1.0f, 0.0f);
            }
            // A zero vector has no direction: its head stays along +z.
        },
        [](GLUquadric* q) { glu::Cylinder(q, kHeadRadius, 0.0, kHeadLength, kSlices, kStacks); });
}

enum class Axis { X, Y, Z };

// A head along a coordinate axis with its point on the data point p, pointing the way of s (s = 0
// counts as negative); set back in scene units.
void axisHead(const Vector3& p, Axis axis, float s) {
    const bool positive = s > 0.0f;
    const float back = positive ? -kAxisHeadSetBack : kAxisHeadSetBack;
    solid(
        [&] {
            Vector3 base = toScene(p);
            switch (axis) {
                case Axis::X:
                    base.x += back;
                    translateTo(base);
                    gl::Rotatef(positive ? 90.0f : 270.0f, 0.0f, 1.0f, 0.0f);
                    break;
                case Axis::Y:
                    base.y += back;
                    translateTo(base);
                    gl::Rotatef(positive ? -90.0f : 90.0f, 1.0f, 0.0f, 0.0f);
                    break;
                case Axis::Z:
                    base.z += back;
                    translateTo(base);
                    if (!positive) gl::Rotatef(180.0f, 0.0f, 1.0f, 0.0f);
                    break;
            }
        },
        [](GLUquadric* q) { glu::Cylinder(q, kHeadRadius, 0.0, kAxisHeadLength, kSlices, kStacks); });
}

float component(const Vector3& v, Axis axis) {
    return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z;
}
void setComponent(Vector3& v, Axis axis, float value) {
    (axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z) = value;
}

void setUp() {
    gl::Enable(GL_LINE_SMOOTH);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Hint(GL_LINE_SMOOTH_HINT, GL_NICEST);
}

// ---- Vector graph ---------------------------------------------------------------------------------

void writeVectorTexts(const Graph& g, float length, const Vector3& c) {
    ResultBox().setText("向量:" + br());
    ResultBox().append({"  起点: x=", N(g.VecBeginZ), ", y=", N(g.VecBeginX), ", z=", N(g.VecBeginY), br()});
    ResultBox().append({"  终点: x=", N(g.VecEndZ), ", y=", N(g.VecEndX), ", z=", N(g.VecEndY), br()});
    ResultBox().append({"  向量: dx=", N(g.VecEndZ - g.VecBeginZ), ", dy=", N(g.VecEndX - g.VecBeginX),
                        ", dz=", N(g.VecEndY - g.VecBeginY), br()});
    ResultBox().append({"  模: ", N(length), br()});
    ResultBox().append({"  方向角: ", br()});
    ResultBox().append({"    X方向: ", N(AngleOfCosine(c.z)), br()});
    ResultBox().append({"    Y方向: ", N(AngleOfCosine(c.x)), br()});
    ResultBox().append({"    Z方向: ", N(AngleOfCosine(c.y)), br()});
}

// The component vectors along the edges of the box with corners s and e, and its nine other edges.
void drawComponents(const Vector3& s, const Vector3& e, const Vector3& d) {
    setColor(kComponentColor);
    for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
        Vector3 q = s;
        setComponent(q, axis, component(e, axis));
        line(s, q);
        axisHead(q, axis, component(d, axis));
    }
    setColor(kBoxEdgeColor);
    gl::LineWidth(1);
    // Corners named by which of s and e gives their x, y and z.
    auto corner = [&](char x, char y, char z) {
        return Vector3{x == 'S' ? s.x : e.x, y == 'S' ? s.y : e.y, z == 'S' ? s.z : e.z};
    };
    static constexpr const char* kEdges[9][2] = {{"SSE", "SEE"}, {"SES", "SEE"}, {"SES", "EES"},
                                                 {"EES", "ESS"}, {"ESS", "ESE"}, {"ESE", "SSE"},
                                                 {"ESE", "EEE"}, {"EEE", "SEE"}, {"EEE", "EES"}};
    const gl::EnableScope restore;
    gl::Disable(GL_LIGHTING);
    gl::Begin(GL_LINES);
    for (const auto& edge : kEdges) {
        vertex(corner(edge[0][0], edge[0][1], edge[0][2]));
        vertex(corner(edge[1][0], edge[1][1], edge[1][2]));
    }
    gl::End();
}

// The projections of the arrow onto the three coordinate axes.
void drawProjections(const Vector3& s, const Vector3& e, const Vector3& d) {
    setColor(kProjectionColor);
    gl::LineWidth(2);
    for (Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
        Vector3 from, to;
        setComponent(from, axis, component(s, axis));
        setComponent(to, axis, component(e, axis));
        line(from, to);
        axisHead(to, axis, component(d, axis));
    }
}

void drawVector(const Graph& g) {
    const Vector3 s{g.VecBeginX, g.VecBeginY, g.VecBeginZ};
    const Vector3 e{g.VecEndX, g.VecEndY, g.VecEndZ};
    const Vector3 d{e.x - s.x, e.y - s.y, e.z - s.z};
    const float length = VectorLength(d);
    const Vector3 c = UnitDirection(d);

    writeVectorTexts(g, length, c);
    const ColorFractions color = SplitColor(g.VecColor);
    gl::Color3f(color.red, color.green, color.blue);
    gl::LineWidth(static_cast<GLfloat>(g.VecWidth));
    line(s, e);
    arrowHead(e, d);
    if (g.ShowVecBegin) sphere(s);
    if (g.ShowVecEnd) sphere(e);
    if (g.ShowVecB) drawComponents(s, e, d);
    if (g.ShowVecPrj) drawProjections(s, e, d);
}

// ---- Vector operation -----------------------------------------------------------------------------

// An arrow from the origin to tip in a colour, with spheres at both ends.
void arrowFromOrigin(const Vector3& tip, const Rgb& color) {
    const Vector3 origin{};
    setColor(color);
    gl::LineWidth(2);
    line(origin, tip);
    arrowHead(tip, tip);
    sphere(origin);
    sphere(tip);
}

void appendResultLine(const std::string& heading, const Vector3& r, const char* beforeDz) {
    ResultBox().append({heading, "  dx=", N(r.z), ", dy=", N(r.x), beforeDz, N(r.y), br()});
}

void drawOperation(const Graph& g) {
    const VectorOperationResult op = ComputeVectorOperation(g);
    ResultBox().setText("向量1(红色): dx=" + N(op.a.z) + ", dy=" + N(op.a.x) + ", dz=" + N(op.a.y) + br());
    ResultBox().append({"向量2(绿色): dx=", N(op.b.z), ", dy=", N(op.b.x), ", dz=", N(op.b.y), br()});

    arrowFromOrigin(op.a, kVector1Color);
    if (op.operation != kVectorMultiply) arrowFromOrigin(op.b, kVector2Color);

    switch (op.operation) {
        case kVectorAdd: appendResultLine("向量1 + 向量2 (蓝色):", op.result, ", dz="); break;
        case kVectorSubtract: appendResultLine("向量2 - 向量1 (蓝色):", op.result, ", dz="); break;
        case kVectorMultiply:
            appendResultLine("向量1*" + N(g.VecConstant) + "(蓝色):", op.result, ", dz=");
            break;
        case kVectorScalar:
            ResultBox().append({"向量1 .* 向量2 (蓝色):", "  Value=", N(op.scalarProduct), br()});
            ResultBox().append({"  The angle between vector1 and vector2: ", N(op.angle), br()});
            break;
        case kVectorCrossProduct: appendResultLine("向量1 * 向量2 (粉红):", op.result, "  dz="); break;
        default: return;  // no operation: the two vectors only, the shared box as it was
    }
    if (op.hasResultVector) {
        arrowFromOrigin(op.result, op.operation == kVectorCrossProduct ? kCrossProductColor : kResultColor);
    }
    if (op.operation == kVectorAdd || op.operation == kVectorSubtract) {
        setColor(kGuideColor);
        gl::LineWidth(1);
        const gl::EnableScope restore;
        gl::Disable(GL_LIGHTING);
        gl::Begin(GL_LINES);
        vertex(op.a);
        vertex(op.result);
        vertex(op.result);
        vertex(op.b);
        gl::End();
    }
    *VectorOperationBox() = VectorOperationBounds(op);
}

}  // namespace

void drawVectors(GraphDrawCall& call) {
    const Graph& g = call.g;
    if (g.GraphType != 31 && g.GraphType != 32) return;
    const gl::EnableScope restore;
    setUp();
    if (g.GraphType == 31)
        drawVector(g);
    else
        drawOperation(g);
}

}  // namespace vector_drawing

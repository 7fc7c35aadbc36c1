// Tangent lines, normal lines and circles of curvature at the positions the user lists.
#include <GL/gl.h>

#include <cmath>

#include "draw/curve_analysis.h"
#include "draw/derivative_pass.h"
#include "draw/draw_support.h"
#include "draw/result_text.h"

using namespace draw_support;

namespace curve_2d {
namespace {

constexpr double kHalfPi = 1.5707963267948966;

// The number text of a value, or words where the formula has none (never the marker itself).
std::string valueText(float v) {
    return undefined(v) ? std::string("不存在") : N(v);
}

// What the tangent and normal overlays know at one position.
struct TangentPoint {
    float x = 0.0f, y = 0.0f;           ///< the point in mathematical coordinates
    float angle = 0.0f, radius = 0.0f;  ///< for a polar curve
    curve_analysis::TangentSlope slope;
    bool noDerivative = false;  ///< a derivative the slope needs has no value at the point
};

enum class LineKind { Tangent, Normal };

// Evaluates Y', Z', Y and Z at the position, writes the position line and finds the slope.
TangentPoint evaluatePosition(DerivativePass& pass, float p, LineKind kind) {
    const Graph& g = pass.g;
    TangentPoint t;
    const bool polar = g.CoordType == 2;
    const bool explicitPolar = polar && g.FunForm == 2;
    const auto value = [&](const std::string& postfix) {
        return explicitPolar ? pass.atAngle(postfix, p) : pass.at(postfix, p);
    };
    const float dy = value(pass.pdY);
    const float dz = value(pass.pdZ);
    const float y = value(pass.pY);
    const float z = value(pass.pZ);
    if (polar) {
        t.angle = y;
        t.radius = z;
        t.x = undefined(y) ? UndefinedValue : static_cast<float>(z * std::cos(static_cast<double>(y)));
        t.y = undefined(z) ? UndefinedValue : static_cast<float>(z * std::sin(static_cast<double>(y)));
        if (undefined(y)) t.x = UndefinedValue;
    } else {
        t.x = y;
        t.y = z;
    }
    const std::string& br = runtime().LineBreak;
    const char* label = kind == LineKind::Tangent ? "    切点位置: " : "    与法线相交位置: ";
    if (g.FunForm == 2) {
        if (polar) {
            ResultBox().append({label, "a=", valueText(t.angle), ", r=", valueText(t.radius), br});
        } else {
            ResultBox().append({label, "x=", valueText(t.x), ", y=", valueText(t.y), br});
        }
    }
    // An explicit polar curve's a' is 1, not read from a formula.
    t.noDerivative = undefined(dz) || (!explicitPolar && undefined(dy));
    if (polar) {
        // An explicit curve r(a) has a' = 1; a parametric one takes a' from its angle formula.
        t.slope = curve_analysis::polarSlope(y, z, g.FunForm == 2 ? 1.0f : dy, dz);
    } else {
        t.slope = curve_analysis::cartesianSlope(dy, dz);
    }
    return t;
}

void drawLine(float x, float y, double angle, double half) {
    const float c = static_cast<float>(half * std::cos(angle));
    const float s = static_cast<float>(half * std::sin(angle));
    planeLine(x - c, y - s, x + c, y + s);
}

void drawPositions(DerivativePass& pass, LineKind kind) {
    const Graph& g = pass.g;
    const bool tangent = kind == LineKind::Tangent;
    const ColorFractions color = SplitColor(tangent ? g.QieColor : g.NmlColor);
    const float width = static_cast<float>(tangent ? g.QieWidth : g.NmlWidth);
    const auto& positions = tangent ? g.QieX : g.NmlX;
    const int32_t count = std::min<int32_t>(tangent ? g.QieNum : g.NmlNum, kAnalysisPositions - 1);
    const std::string& br = runtime().LineBreak;
    for (int32_t j = 1; j <= count; ++j) {
        const TangentPoint t = evaluatePosition(pass, positions.get(j), kind);
        if (undefined(t.x) || undefined(t.y)) continue;
        if (t.noDerivative) {
            ResultBox().append({"      斜率: 此处导数不存在", br});
            continue;
        }
        if (t.slope.undetermined) {
            // Both derivatives vanish: the curve has no direction at this point.
            ResultBox().append({"      斜率: 不存在（该点处切线方向不确定）", br});
            continue;
        }
        double angle = 0.0;
        if (tangent) {
            if (t.slope.vertical) {
                ResultBox().append({"      斜率: 不存在（切线垂直于x轴）", br});
                angle = kHalfPi;
            } else {
                ResultBox().append({"      斜率: ", N(t.slope.slope), br});
                angle = std::atan(static_cast<double>(t.slope.slope));
            }
        } else {
            // The normal of a vertical tangent is horizontal; a horizontal tangent's normal gets
            // the stand-in slope -1 / 0.0000001.
            float m = 0.0f;
            if (!t.slope.vertical) {
                const float k = t.slope.slope == 0.0f ? 0.0000001f : t.slope.slope;
                m = -1.0f / k;
            }
            ResultBox().append({"      斜率: ", N(m), br});
            angle = std::atan(static_cast<double>(m));
        }
        setColor(color);
        gl::LineWidth(width);
        if (tangent) {
            drawLine(t.x, t.y, angle, 0.8);
        } else {
            // The normal runs from the + end to the - end.
            drawLine(t.x, t.y, angle + 3.141592653589793, 0.5);
        }
    }
    ResultBox().append({br});
}

// A curve's point and derivatives at one position, for its circle of curvature: the point (x, y),
// x', y', x'' and y'' by the curve's variable, and the change of the slope y'/x' by that variable.
struct PlaneDerivatives {
    float x = 0.0f, y = 0.0f;
    float dx = 0.0f, dy = 0.0f;
    float ddx = 0.0f, ddy = 0.0f;
    float slopeChange = 0.0f;
};

// A Cartesian curve, explicit (its variable x) or parametric (u); the components are read as
// Cartesian ones also for a parametric polar curve.
PlaneDerivatives planeDerivatives(DerivativePass& pass, float p) {
    PlaneDerivatives d;
    d.dy = pass.at(pass.pdZ, p);
    d.ddy = pass.at(pass.pddZ, p);
    d.dx = pass.at(pass.pdY, p);
    const float ds = pass.parametric() ? pass.at(pass.pdS, p) : 0.0f;
    d.x = pass.at(pass.pY, p);
    d.y = pass.at(pass.pZ, p);
    d.slopeChange = pass.parametric() ? ds : d.ddy;
    d.ddx = pass.at(pass.pddY, p);
    return d;
}

// An explicit polar curve r(a) at the angle p, as the plane curve (r cos a, r sin a) of a.
PlaneDerivatives polarDerivatives(DerivativePass& pass, float p) {
    PlaneDerivatives d;
    const float r = pass.atAngle(pass.pZ, p);
    const float dr = pass.atAngle(pass.pdZ, p);
    const float ddr = pass.atAngle(pass.pddZ, p);
    if (undefined(r)) {
        d.x = d.y = UndefinedValue;
        return d;
    }
    const double c = std::cos(static_cast<double>(p)), s = std::sin(static_cast<double>(p));
    d.x = static_cast<float>(r * c);
    d.y = static_cast<float>(r * s);
    if (undefined(dr) || undefined(ddr)) {
        d.dx = d.dy = d.ddx = d.ddy = d.slopeChange = UndefinedValue;
        return d;
    }
    const double dx = dr * c - r * s, dy = dr * s + r * c;
    const double ddx = ddr * c - 2.0 * dr * s - r * c, ddy = ddr * s + 2.0 * dr * c - r * s;
    d.dx = static_cast<float>(dx);
    d.dy = static_cast<float>(dy);
    d.ddx = static_cast<float>(ddx);
    d.ddy = static_cast<float>(ddy);
    // d(y'/x')/da = (x'y'' - y'x'') / x'^2
    d.slopeChange = dx != 0.0 ? static_cast<float>((dx * ddy - dy * ddx) / (dx * dx)) : 0.0f;
    return d;
}

// The circle of curvature from the derivatives, or the text that says why there is none.
struct CurvatureAt {
    curve_analysis::CurvatureCircle circle;
    const char* none = nullptr;
};

constexpr const char* kNoDerivative = "  此处导数不存在";

// (p'q'' - q'p'') / p'^3: the second derivative of q by p, for a curve (p, q) of a parameter.
float secondDerivative(float dp, float dq, float ddp, float ddq) {
    const double p1 = dp, q1 = dq;
    return static_cast<float>((p1 * ddq - q1 * ddp) / (p1 * p1 * p1));
}

CurvatureAt curvatureAt(const PlaneDerivatives& d) {
    CurvatureAt a;
    if (undefined(d.dx) || undefined(d.dy)) {
        a.none = kNoDerivative;
        return a;
    }
    const bool seconds = !undefined(d.ddx) && !undefined(d.ddy);
    if (d.dx != 0.0f) {
        // d2y/dx2 from the slope's change; where that has no value (its divisor x'^2 is below the
        // evaluator's limit) from x'' and y''.
        float w = UndefinedValue;
        if (!undefined(d.slopeChange)) {
            w = d.slopeChange / d.dx;
        } else if (seconds) {
            w = secondDerivative(d.dx, d.dy, d.ddx, d.ddy);
        }
        if (undefined(w)) {
            a.none = kNoDerivative;
            return a;
        }
        if (std::isfinite(w)) {
            a.circle = curve_analysis::curvatureCircle(d.x, d.y, d.dy / d.dx, w);
            return a;
        }
    }
    if (d.dy == 0.0f) {
        // Both derivatives vanish: the curve has no direction here, and no circle.
        a.none = "  此处曲率不存在（x'=y'=0）";
        return a;
    }
    if (!seconds) {
        a.none = kNoDerivative;
        return a;
    }
    // A vertical tangent: the curve is read as x(y), with the slope dx/dy and d2x/dy2, and the
    // circle found in that frame is turned back (its centre's coordinates swap).
    const float w = secondDerivative(d.dy, d.dx, d.ddy, d.ddx);
    const curve_analysis::CurvatureCircle swapped = curve_analysis::curvatureCircle(d.y, d.x, d.dx / d.dy, w);
    a.circle = swapped;
    a.circle.centerX = swapped.centerY;
    a.circle.centerY = swapped.centerX;
    return a;
}

}  // namespace

void drawTangents(DerivativePass& pass) {
    drawPositions(pass, LineKind::Tangent);
}

void drawNormals(DerivativePass& pass) {
    drawPositions(pass, LineKind::Normal);
}

void drawCurvatureCircles(DerivativePass& pass) {
    const Graph& g = pass.g;
    const ColorFractions color = SplitColor(g.CurvColor);
    const std::string& br = runtime().LineBreak;
    const bool explicitPolar = !pass.parametric() && g.CoordType == 2;
    ResultBox().append({"    曲率圆：", br});
    const int32_t count = std::min<int32_t>(g.CurvNum, kAnalysisPositions - 1);
    for (int32_t j = 1; j <= count; ++j) {
        const float p = g.CurvX.get(j);
        const PlaneDerivatives d = explicitPolar ? polarDerivatives(pass, p) : planeDerivatives(pass, p);
        const float x = d.x, y = d.y;
        if (undefined(x) || undefined(y)) continue;
        const CurvatureAt at = curvatureAt(d);
        if (at.none != nullptr) {
            ResultBox().append({"      位置: x=", N(x), ", y=", N(y), at.none, br});
            continue;
        }
        const curve_analysis::CurvatureCircle& c = at.circle;
        ResultBox().append({"      位置: x=", N(x), ", y=", N(y), br});
        ResultBox().append({"        曲率: ", N(c.curvature), br});
        ResultBox().append({"        曲率圆的半径: ", N(c.radius), br});
        ResultBox().append({"        曲率圆的圆心: x=", N(c.centerX), ", y=", N(c.centerY), br});

        float px[41], py[41];
        for (int i = 0; i <= 40; ++i) {
            const float t = static_cast<float>(i) * 15708.0f / 100000.0f;
            px[i] = static_cast<float>(c.radius * std::cos(static_cast<double>(t)) + c.centerX);
            py[i] = static_cast<float>(c.radius * std::sin(static_cast<double>(t)) + c.centerY);
        }
        setColor(color);
        gl::LineWidth(static_cast<float>(g.CurvWidth));
        for (int i = 0; i < 40; ++i) planeLine(px[i], py[i], px[i + 1], py[i + 1]);
        planeLine(x, y, c.centerX, c.centerY);
    }
}

}  // namespace curve_2d

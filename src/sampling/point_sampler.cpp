// Sampling of point graphs, point animations and 2D curve animations.

#include <cmath>

#include "sampling/sample_math.h"
#include "sampling/sampler.h"

bool GraphSampler::pointAt(float t, GraphPoint& p) {
    FormulaVariables vars;
    vars.T = t;
    switch (g_.CoordType) {
        case 1:
        case 3:
            // (ExpressX, ExpressY, ExpressZ) is stored in the order z, x, y: in 2D the plane point is
            // (ExpressY, ExpressZ) with ExpressX in z; in 3D these are the 3D axes of (x, y, z).
            if (!evaluate(postfixX_, vars, p.z)) return false;
            if (!evaluate(postfixY_, vars, p.x)) return false;
            return evaluate(postfixZ_, vars, p.y);
        case 2: {
            // ExpressY is the angle, ExpressZ the radius, ExpressX goes to z.
            float a = 0, r = 0;
            if (!evaluate(postfixY_, vars, a)) return false;
            if (!evaluate(postfixZ_, vars, r)) return false;
            polarToPlane(a, r, p.x, p.y);
            return evaluate(postfixX_, vars, p.z);
        }
        case 4: {
            // Cylindrical: ExpressX the angle, ExpressY the distance from the axis, ExpressZ the height.
            float a = 0, r = 0;
            if (!evaluate(postfixX_, vars, a)) return false;
            if (!evaluate(postfixY_, vars, r)) return false;
            if (isUndefined(a) || isUndefined(r)) {
                p.z = p.x = UndefinedValue;
            } else {
                p.z = static_cast<float>(static_cast<double>(r) * std::cos(static_cast<double>(a)));
                p.x = static_cast<float>(static_cast<double>(r) * std::sin(static_cast<double>(a)));
            }
            return evaluate(postfixZ_, vars, p.y);
        }
        case 5: {
            // Spherical: ExpressX the azimuth, ExpressY the angle from the vertical, ExpressZ the radius.
            float azimuth = 0, polar = 0, radius = 0;
            if (!evaluate(postfixX_, vars, azimuth)) return false;
            if (!evaluate(postfixY_, vars, polar)) return false;
            if (!evaluate(postfixZ_, vars, radius)) return false;
            if (isUndefined(polar) || isUndefined(radius)) {
                p.z = p.x = p.y = UndefinedValue;
                return true;
            }
            const double horizontal = static_cast<double>(radius) * std::sin(static_cast<double>(polar));
            if (isUndefined(azimuth)) {
                p.z = p.x = UndefinedValue;
            } else {
                p.z = static_cast<float>(horizontal * std::cos(static_cast<double>(azimuth)));
                p.x = static_cast<float>(horizontal * std::sin(static_cast<double>(azimuth)));
            }
            p.y = static_cast<float>(static_cast<double>(radius) * std::cos(static_cast<double>(polar)));
            return true;
        }
        default: return true;  // no coordinate system: the point stays where it was created
    }
}

bool GraphSampler::samplePoint() {
    // Every variable is 0: the expressions are constant formulas.
    return pointAt(0, g_.Vert3D.point(0, 0));
}

bool GraphSampler::samplePointAnimation() {
    const int32_t frames = settings_.AnimationFrameCount;
    for (int32_t k = 0; k <= frames; ++k) {
        if (!pointAt(frameParameter(g_, k, frames), g_.Anim1D.point(k))) return false;
    }
    return true;
}

bool GraphSampler::sampleCurveAnimation() {
    const int32_t frames = settings_.AnimationFrameCount;
    const int32_t form = g_.FunForm;
    const int32_t coords = g_.CoordType;
    const ViewLimits& limits = settings_.ViewVolume;

    for (int32_t i = 0; i <= g_.StepV; ++i) {
        const float v = runningValue(g_.MinV, i, dv_);
        for (int32_t k = 0; k <= frames; ++k) {
            GraphPoint& p = g_.Anim2D.point(i, k);
            FormulaVariables vars;
            vars.T = frameParameter(g_, k, frames);
            if (form == 2 && coords == 1) {
                p.z = 0;
                p.x = v;
                vars.X = v;
                if (!evaluate(postfixZ_, vars, p.y)) return false;
            } else if (form == 2 && coords == 2) {
                vars.A = v;
                float r = 0;
                if (!evaluate(postfixZ_, vars, r)) return false;
                polarToPlane(v, r, p.x, p.y, /*angleFromFormula=*/false);
                p.z = 0;
            } else if (form == 3 && coords == 1) {
                vars.U = v;
                if (!evaluate(postfixX_, vars, p.z)) return false;
                if (!evaluate(postfixY_, vars, p.x)) return false;
                if (!evaluate(postfixZ_, vars, p.y)) return false;
            } else if (form == 3 && coords == 2) {
                vars.U = v;
                float a = 0, r = 0;
                if (!evaluate(postfixY_, vars, a)) return false;
                if (!evaluate(postfixZ_, vars, r)) return false;
                polarToPlane(a, r, p.x, p.y);
                if (!evaluate(postfixX_, vars, p.z)) return false;
            }
            applyViewVolume(p, AxisOrder::Plane, limits);
        }
    }
    return true;
}

// Space curves (GraphType 1) and their animation (GraphType 11), the strip animation (10), and the
// dispatch of the 3D families. Space curves are parametric curves of u in
// Cartesian, cylindrical or spherical form, and explicit curves whose one formula gives the last
// coordinate from the other two, one of which runs over the samples while the other is 0.
//
// Explicit rule: the running variable is found in the compiled formula. Each token of the postfix
// text that names one of the form's two variables computes the whole point afresh with that
// variable running, so the last such token decides the point (z = x * y runs along y); a formula
// without either variable leaves the point at the origin.

#include <string_view>
#include <vector>

#include "sampling/space_math.h"
#include "sampling/space_sampling.h"

namespace space_math {

std::vector<Running> variableTokens(const std::string& postfix, int32_t coordType) {
    const char* first = coordType == 3 ? "XX" : "AA";
    const char* second = coordType == 3 ? "YY" : (coordType == 4 ? "RR" : "BB");
    std::vector<Running> tokens;
    std::size_t start = 0;
    for (std::size_t blank = postfix.find(' '); blank != std::string::npos;
         start = blank + 1, blank = postfix.find(' ', start)) {
        const std::string_view token(postfix.data() + start, blank - start);
        if (token == first) tokens.push_back(Running::First);
        if (token == second) tokens.push_back(Running::Second);
    }
    return tokens;
}

bool parametricSpacePoint(const SpaceSamplingInput& in, const Vars& vars, GraphPoint& p) {
    const int32_t coords = in.graph.CoordType;
    float first = 0, second = 0, third = 0;
    if (coords == 3) {
        // Each value is stored as soon as it is known: mathematical x, y, z.
        if (!evaluate(in.postfixX, vars, p.z)) return false;
        if (!evaluate(in.postfixY, vars, p.x)) return false;
        return evaluate(in.postfixZ, vars, p.y);
    }
    if (!evaluate(in.postfixX, vars, first)) return false;
    if (!evaluate(in.postfixY, vars, second)) return false;
    if (coords == 4) {
        storeCylindricalBase(p, first, second, true, true);
        if (!evaluate(in.postfixZ, vars, third)) return false;
        p.y = third;
        return true;
    }
    if (!evaluate(in.postfixZ, vars, third)) return false;
    storeSpherical(p, first, second, third, true, true);
    return true;
}

}  // namespace space_math

namespace {

using namespace space_math;

// One point of a space curve at running value w and time t; false when an evaluation failed (the
// point then keeps what was stored before the failing evaluation).
bool spaceCurvePoint(const SpaceSamplingInput& in, const std::vector<Running>& tokens, float w, float t,
                     GraphPoint& p) {
    const Graph& g = in.graph;
    const int32_t coords = g.CoordType;
    if (coords < 3 || coords > 5) return true;

    if (g.FunForm == 3) {
        Vars vars;
        vars.U = w;
        vars.T = t;
        return parametricSpacePoint(in, vars, p);
    }

    if (g.FunForm != 2) return true;
    for (Running running : tokens) {
        const float a = running == Running::First ? w : 0.0f;   // first argument (x or a)
        const float b = running == Running::Second ? w : 0.0f;  // second argument (y, r or b)
        Vars vars;
        vars.T = t;
        float value = 0;
        if (coords == 3) {
            vars.X = a;
            vars.Y = b;
            if (!evaluate(in.postfixZ, vars, value)) return false;
            p.x = b;
            p.y = value;
            p.z = a;
        } else if (coords == 4) {
            vars.A = a;
            vars.R = b;
            if (!evaluate(in.postfixZ, vars, value)) return false;
            storeCylindrical(p, a, b, value, false, false);
        } else {
            vars.A = a;
            vars.B = b;
            if (!evaluate(in.postfixZ, vars, value)) return false;
            storeSpherical(p, a, b, value, false, false);
        }
    }
    return true;
}

}  // namespace

bool sampleSpaceCurve(const SpaceSamplingInput& in) {
    Graph& g = in.graph;
    const std::vector<Running> tokens = variableTokens(in.postfixZ.text(), g.CoordType);
    for (int32_t i = 0; i <= g.StepU; ++i) {
        const float w = runningValue(g.MinU, i, in.du);
        if (!spaceCurvePoint(in, tokens, w, 0.0f, g.SpaceCurvePoints.point(i))) return false;
    }
    for (int32_t i = 0; i <= g.StepU; ++i)
        applyViewVolume(g.SpaceCurvePoints.point(i), AxisOrder::Space, in.settings.ViewVolume);
    return true;
}

bool sampleSpaceCurveAnimation(const SpaceSamplingInput& in) {
    Graph& g = in.graph;
    const int32_t frames = in.settings.AnimationFrameCount;
    const std::vector<Running> tokens = variableTokens(in.postfixZ.text(), g.CoordType);
    for (int32_t i = 0; i <= g.StepU; ++i) {
        const float w = runningValue(g.MinU, i, in.du);
        for (int32_t k = 0; k <= frames; ++k) {
            const float t = frameParameter(g, k, frames);
            GraphPoint& p = g.SpaceCurveFrames.point(i, k);
            if (!spaceCurvePoint(in, tokens, w, t, p)) return false;
            applyViewVolume(p, AxisOrder::Space, in.settings.ViewVolume);
        }
    }
    return true;
}

bool sampleStripAnimation(const SpaceSamplingInput& in) {
    Graph& g = in.graph;
    const int32_t frames = in.settings.AnimationFrameCount;
    const int32_t form = g.FunForm;
    const int32_t coords = g.CoordType;
    for (int32_t i = 0; i <= g.StepV; ++i) {
        const float v = runningValue(g.MinV, i, in.dv);
        for (int32_t k = 0; k <= frames; ++k) {
            Vars vars;
            vars.T = frameParameter(g, k, frames);
            GraphPoint& p = g.StripFrames.point(0, i, k);
            if (form == 2 && coords == 1) {
                p.z = 0;
                p.x = v;
                vars.X = v;
                if (!evaluate(in.postfixZ, vars, p.y)) return false;
            } else if (form == 2 && coords == 2) {
                vars.A = v;
                float r = 0;
                if (!evaluate(in.postfixZ, vars, r)) return false;
                p.x = product(r, std::cos(static_cast<double>(v)), isUndefined(r));
                p.y = product(r, std::sin(static_cast<double>(v)), isUndefined(r));
                p.z = 0;
            } else if (form == 3 && coords == 1) {
                vars.U = v;
                if (!evaluate(in.postfixX, vars, p.z)) return false;
                if (!evaluate(in.postfixY, vars, p.x)) return false;
                if (!evaluate(in.postfixZ, vars, p.y)) return false;
            } else if (form == 3 && coords == 2) {
                vars.U = v;
                float a = 0, r = 0;
                if (!evaluate(in.postfixY, vars, a)) return false;
                if (!evaluate(in.postfixZ, vars, r)) return false;
                const bool undefined = isUndefined(a) || isUndefined(r);
                p.x = product(r, std::cos(static_cast<double>(a)), undefined);
                p.y = product(r, std::sin(static_cast<double>(a)), undefined);
                if (!evaluate(in.postfixX, vars, p.z)) return false;
            }
            applyViewVolume(p, AxisOrder::Plane, in.settings.ViewVolume);
        }
    }
    return true;
}

bool isSpaceFamily(int32_t graphType) {
    switch (graphType) {
        case 1:
        case 2:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 46:
        case 47: return true;
        default: return false;
    }
}

bool sampleSpaceFamily(const SpaceSamplingInput& in) {
    switch (in.graph.GraphType) {
        case 1: return sampleSpaceCurve(in);
        case 2:
        case 13:
        case 14:
        case 15: return sampleSurface(in);
        case 10: return sampleStripAnimation(in);
        case 11: return sampleSpaceCurveAnimation(in);
        case 12: return sampleSurfaceAnimation(in);
        case 46:
        case 47: return sampleIntegralRegion(in);
        default: return true;
    }
}

// The curves of the 2D analysis overlays: the first- and second-derivative curves and the parity
// curve f(-x). Their texts are built and compiled for every family whose switches ask for them;
// they are sampled for 2D curves and strips only.

#include "expr/derivative.h"
#include "sampling/sample_grid.h"
#include "sampling/sample_math.h"
#include "sampling/sampler.h"

// False from here ends the whole of sampleDerivedCurves. The test is on the complete text, so "u"
// passes through while "u+1" is differentiated. As the second derivative is taken from the text of
// the first, a bare "u" is still "u" after both passes.
bool GraphSampler::derivativeText(const std::string& text, std::string& derivative) {
    // A parameter that is its own value (ExpressX "u" of a parametric curve) is carried unchanged:
    // the derivative curve then keeps the parameter in z.
    if (text == "U" || text == "u") {
        derivative = text;
        return true;
    }
    return differentiation::differentiateText(text, derivative);
}

bool GraphSampler::sampleDerivedCurves() {
    // This gates the sampling alone: for other graph types the texts are still derived and
    // compiled, and a failure there still returns false.
    const bool curveFamily = g_.GraphType == 0 || g_.GraphType == 3;
    // ShowCurv and ShowGuai count here as well as in needSecond, because the second pass
    // differentiates firstX, firstY and firstZ. Without them those texts would still be empty when
    // it reads them.
    const bool needFirst =
        g_.ShowDev || g_.ShowQie || g_.ShowNml || g_.ShowMax || g_.ShowMin || g_.ShowCurv || g_.ShowGuai;
    const bool needSecond = g_.ShowCurv || g_.ShowGuai;

    std::string firstX, firstY, firstZ;
    if (needFirst) {
        if (!derivativeText(preparedX_, firstX)) return false;
        if (!derivativeText(preparedY_, firstY)) return false;
        if (!derivativeText(preparedZ_, firstZ)) return false;
        CompiledFormula pdx, pdy, pdz;
        if (!compile(firstX, pdx) || !compile(firstY, pdy) || !compile(firstZ, pdz)) return false;
        if (curveFamily && !sampleDerivativeCurve(g_.FirstDerivativePoints, pdx, pdy, pdz, false))
            return false;
    }
    if (needSecond) {
        std::string secondX, secondY, secondZ;
        if (!derivativeText(firstX, secondX)) return false;
        if (!derivativeText(firstY, secondY)) return false;
        if (!derivativeText(firstZ, secondZ)) return false;
        CompiledFormula pddx, pddy, pddz;
        if (!compile(secondX, pddx) || !compile(secondY, pddy) || !compile(secondZ, pddz)) return false;
        if (curveFamily && !sampleDerivativeCurve(g_.SecondDerivativePoints, pddx, pddy, pddz, true))
            return false;
    }
    if (g_.ShowJO) {
        CompiledFormula mirrorY, mirrorZ;
        if (!compile(preparedY_, mirrorY)) return false;
        // Only the Z text gets its variable negated; the Y text is compiled as it stands. In the
        // plain x case with f = x^3, the node w = -2 gives f(2) = 8 and the point (-2, 8).
        if (!compile(g_.NegateVariable(preparedZ_), mirrorZ)) return false;
        if (curveFamily && !sampleMirrorCurve(mirrorY, mirrorZ)) return false;
    }
    return true;
}

// Fills row 0 of the curve from the compiled derivatives, stopping at the first evaluation that
// fails; nodes written before that keep their new values.
bool GraphSampler::sampleDerivativeCurve(PointGrid2& curve, CompiledFormula& px, CompiledFormula& py,
                                         CompiledFormula& pz, bool secondDerivative) {
    const int32_t form = g_.FunForm;
    const int32_t coords = g_.CoordType;
    const ViewLimits& limits = settings_.ViewVolume;

    const SampleGrid grid = SampleGrid::ofCurve(g_);
    // The end is inclusive: StepV = 4 writes nodes 0 to 4, so the row needs room for StepV + 1
    // points.
    for (int32_t i = 0; i <= g_.StepV; ++i) {
        const float w = grid.at(i);
        GraphPoint& p = curve.point(0, i);
        FormulaVariables vars;
        // With form 2 only pz is evaluated; px and py had to compile but play no part in the
        // points.
        if (form == 2 && coords == 1) {
            // The graph of f'.
            vars.X = w;
            float d = 0;
            if (!evaluate(pz, vars, d)) return false;
            p.x = w;
            p.y = d;
            p.z = 0;
        } else if (form == 2 && coords == 2) {
            // The polar curve r = f'(a).
            vars.A = w;
            float r = 0;
            if (!evaluate(pz, vars, r)) return false;
            polarToPlane(w, r, p.x, p.y, /*angleFromFormula=*/false);
            p.z = 0;
        } else if (form == 3 && coords == 1) {
            // The curve of the component derivatives; the first derivative of ExpressX rides in z.
            vars.U = w;
            float s = 0;
            // The flag is tested first, so for the second derivative px is never evaluated and
            // cannot stop the curve.
            if (!secondDerivative && !evaluate(px, vars, s)) return false;
            // The formulas shift by one axis: the Y text gives the horizontal coordinate and the Z
            // text the vertical one.
            if (!evaluate(py, vars, p.x)) return false;
            if (!evaluate(pz, vars, p.y)) return false;
            p.z = secondDerivative ? 0.0f : s;
        } else if (form == 3 && coords == 2) {
            vars.U = w;
            float a = 0, r = 0, s = 0;
            // The angle is itself a formula value here, not the running value, so polarToPlane is
            // called without the false flag.
            if (!evaluate(py, vars, a)) return false;
            if (!evaluate(pz, vars, r)) return false;
            polarToPlane(a, r, p.x, p.y);
            // Unlike the branch above, px is evaluated for both derivatives, so z carries its
            // value in either case.
            if (!evaluate(px, vars, s)) return false;
            p.z = s;
        }
        // Runs last because it takes the finished point, with all three coordinates set by the
        // branch.
        applyViewVolume(p, AxisOrder::Plane, limits);
    }
    return true;
}

// Follows the branches of sampleDerivativeCurve but always sets z to 0, since no X formula is
// passed in.
bool GraphSampler::sampleMirrorCurve(CompiledFormula& mirrorY, CompiledFormula& mirrorZ) {
    const int32_t form = g_.FunForm;
    const int32_t coords = g_.CoordType;
    const ViewLimits& limits = settings_.ViewVolume;
    // The mirrored range: from -MaxV to -MinV in the curve's own number of steps.
    const SampleGrid grid = SampleGrid::ofMirror(g_);

    for (int32_t i = 0; i <= g_.StepV; ++i) {
        const float w = grid.at(i);
        GraphPoint& p = g_.MirrorCurvePoints.point(0, i);
        FormulaVariables vars;
        if (form == 2 && coords == 1) {
            vars.X = w;
            float m = 0;
            if (!evaluate(mirrorZ, vars, m)) return false;
            p.x = w;
            p.y = m;
            p.z = 0;
        } else if (form == 2 && coords == 2) {
            vars.A = w;
            float r = 0;
            if (!evaluate(mirrorZ, vars, r)) return false;
            // The running value w stays the angle, while the radius comes from the negated
            // formula.
            polarToPlane(w, r, p.x, p.y, /*angleFromFormula=*/false);
            p.z = 0;
        } else if (form == 3 && coords == 1) {
            vars.U = w;
            float px = 0, m = 0;
            // For Y = u and Z = u^2 + u, the node w = -1 gives px = -1 and m = Z(1) = 2, hence the
            // point (-1, 2).
            if (!evaluate(mirrorY, vars, px)) return false;
            if (!evaluate(mirrorZ, vars, m)) return false;
            p.x = px;
            p.y = m;
            p.z = 0;
        } else if (form == 3 && coords == 2) {
            vars.U = w;
            float a = 0, r = 0;
            if (!evaluate(mirrorY, vars, a)) return false;
            if (!evaluate(mirrorZ, vars, r)) return false;
            polarToPlane(a, r, p.x, p.y);
            p.z = 0;
        }
        applyViewVolume(p, AxisOrder::Plane, limits);
    }
    return true;
}

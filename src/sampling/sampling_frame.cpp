// Graph::GetPoints and the steps common to every family: text preparation, the step counts, the
// allocation of the sample arrays, the step widths, compilation, partial derivatives and the
// dispatch to the family samplers.

#include <algorithm>
#include <string>
#include <vector>

#include "expr/derivative.h"
#include "expr/text_cleanup.h"
#include "model/sample_tally.h"
#include "platform/messages.h"
#include "sampling/count_limits.h"
#include "sampling/sample_math.h"
#include "sampling/sampler.h"
#include "sampling/space_sampling.h"

namespace {

// The point objects the graph's sample arrays hold, those left from earlier samplings included.
int64_t heldPoints(const Graph& g) {
    int64_t points = 0;
    const auto add = [&points](const auto&... grids) {
        ((points += static_cast<int64_t>(grids.elements().size())), ...);
    };
    add(g.Vert3D, g.Anim1D, g.Anim2D, g.Anim3D, g.PartialXGrid, g.PartialYGrid, g.SecondCurvePoints,
        g.SpaceCurvePoints, g.FirstDerivativePoints, g.SecondDerivativePoints, g.MirrorCurvePoints,
        g.RevolutionGrid, g.ExtrusionGrid, g.ODECurvePoints, g.StripFrames, g.SpaceCurveFrames);
    return points;
}

}  // namespace

bool Graph::GetPoints() {
    GraphSampler sampler(*this);
    return sampler.run();
}

GraphSampler::GraphSampler(Graph& graph) : g_(graph), settings_(runtime()) {}

bool GraphSampler::run() {
    prepareTexts();
    limitCounts();
    allocateArrays();
    computeStepWidths();
    g_.PointsSampled = compileFormulas() && compilePartialDerivatives();
    if (!g_.PointsSampled) return false;
    if (!sampleFamily()) return false;
    if (!sampleDerivedCurves()) return false;
    if (g_.GraphType == 36) sampleDifferentialEquation();
    return true;
}

void GraphSampler::prepareTexts() {
    // Vectors and vector operations have no formulas; their texts stay empty (and compile to nothing).
    if (g_.GraphType == 31 || g_.GraphType == 32) return;
    preparedX_ = formula_text::InsertMultiplySigns(g_.ExpressX);
    preparedY_ = formula_text::InsertMultiplySigns(g_.ExpressY);
    preparedZ_ = formula_text::InsertMultiplySigns(g_.ExpressZ);
}

void GraphSampler::limitCounts() {
    SampleCounts requested;
    requested.stepU = g_.StepU;
    requested.stepV = g_.StepV;
    requested.frames = settings_.AnimationFrameCount;
    requested.odeInitNum = g_.ODEInitNum;
    requested.seriesN1 = g_.SeriesN1;
    requested.seriesN2 = g_.SeriesN2;
    requested.contourLevels = g_.ContourLevel;

    // This graph may take what the budget of one graph allows, and no more than the other graphs
    // leave of the budget of all graphs.
    const int64_t others = SampleTally::total() - g_.sampledPoints.points();
    const int64_t available = std::clamp<int64_t>(kMaxDocumentPoints - others, 0, kMaxGraphPoints);
    std::vector<std::string> notes;
    const SampleCounts limited = limitSampleCounts(sampleShapeOf(g_), requested, available, notes);

    // The corrected counts stay with the graph (and the frame count with the program), so the
    // arrays and every reader that walks them agree.
    g_.StepU = limited.stepU;
    g_.StepV = limited.stepV;
    settings_.AnimationFrameCount = limited.frames;
    g_.ODEInitNum = limited.odeInitNum;
    g_.SeriesN2 = limited.seriesN2;
    g_.ContourLevel = limited.contourLevels;

    if (!notes.empty()) {
        std::string text;
        for (const std::string& note : notes) {
            if (!text.empty()) text += "\n";
            text += note;
        }
        platform::showMessage(text, "警告", platform::MessageIcon::Warning);
    }
}

void GraphSampler::allocateArrays() {
    const int32_t u = g_.StepU;
    const int32_t v = g_.StepV;
    const int32_t frames = settings_.AnimationFrameCount;
    const int32_t type = g_.GraphType;

    const auto fresh = [](auto& grid, auto... upper) {
        grid.dimension(upper...);
        grid.fillWithNewPoints();
    };

    fresh(g_.Vert3D, u, v);
    if (g_.ShowSurPX) fresh(g_.PartialXGrid, u, v);
    if (g_.ShowSurPY) fresh(g_.PartialYGrid, u, v);
    if (type == 20) fresh(g_.SecondCurvePoints, u, v);
    if (type == 1) fresh(g_.SpaceCurvePoints, u);
    fresh(g_.FirstDerivativePoints, u, v);
    fresh(g_.SecondDerivativePoints, u, v);
    if (g_.ShowJO) fresh(g_.MirrorCurvePoints, u, v);
    if (type == 21 || type == 22) fresh(g_.RevolutionGrid, kRevolutionSteps, v);
    if (type == 45) fresh(g_.ExtrusionGrid, kRevolutionSteps, v);
    if (type == 36) {
        // The slope-segment ends exist even when a formula does not compile: the box and the
        // drawing of the graph read them whatever sampling achieved.
        g_.SlopeEndX.dimension(u, v);
        g_.SlopeEndY.dimension(u, v);
        // Only the columns of the initial points in use hold points; the last column stays empty.
        g_.ODECurvePoints.dimension(kODECurveUpper, g_.ODEInitNum);
        for (int32_t m = 0; m < g_.ODEInitNum; ++m)
            for (int32_t s = 0; s <= kODECurveUpper; ++s)
                g_.ODECurvePoints.at(s, m) = std::make_shared<GraphPoint>();
    }
    // The frame arrays always receive their points, animated or not, so that a family sampler never
    // meets an empty frame position.
    if (type == 8) fresh(g_.Anim1D, frames);
    if (type == 9) fresh(g_.Anim2D, v, frames);
    if (type == 10) fresh(g_.StripFrames, 1, v, frames);
    if (type == 11) fresh(g_.SpaceCurveFrames, u, frames);
    if (type == 12) fresh(g_.Anim3D, u, v, frames);
    if (type == 47) {
        g_.UpperGridX.dimension(u, v);
        g_.UpperGridY.dimension(u, v);
        g_.UpperGridZ.dimension(u, v);
    }
    g_.sampledPoints.set(heldPoints(g_));
}

void GraphSampler::computeStepWidths() {
    du_ = stepWidth(g_.MinU, g_.MaxU, g_.StepU);
    dv_ = stepWidth(g_.MinV, g_.MaxV, g_.StepV);
}

bool GraphSampler::compile(const std::string& text, CompiledFormula& formula) {
    return formula.compile(compiler_, text);
}

bool GraphSampler::evaluate(CompiledFormula& formula, const FormulaVariables& vars, float& result) {
    return formula.evaluate(vars, result);
}

bool GraphSampler::compileFormulas() {
    if (!compile(preparedX_, postfixX_)) return false;
    if (!compile(preparedY_, postfixY_)) return false;
    if (!compile(preparedZ_, postfixZ_)) return false;
    if (g_.GraphType == 20 && !compile(formula_text::InsertMultiplySigns(g_.Exp2), postfixExp2_))
        return false;
    return true;
}

bool GraphSampler::compilePartialDerivatives() {
    const auto partial = [&](bool wanted, const char* variable, CompiledFormula& postfix) {
        if (!wanted) return true;
        std::string text;
        if (!differentiation::differentiateText(preparedZ_, text, variable)) return false;
        return compile(text, postfix);
    };
    return partial(g_.ShowSurPX, "x", postfixPX_) && partial(g_.ShowSurPY, "y", postfixPY_);
}

bool GraphSampler::sampleFamily() {
    switch (g_.GraphType) {
        case 0:
        case 3:
        case 20:
        case 21:
        case 22:
        case 23:
        case 37:
        case 45: return sampleCurve2D();
        case 7: return samplePoint();
        case 8: return samplePointAnimation();
        case 9: return sampleCurveAnimation();
        case 38: return sampleSeries();
        case 1:
        case 2:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 46:
        case 47:
            return sampleSpaceFamily({g_, compiler_, postfixX_, postfixY_, postfixZ_, postfixPX_, postfixPY_,
                                      du_, dv_, settings_});
        default:
            // Tables, vectors and vector operations have nothing to sample; the differential
            // equation is sampled after the derived curves.
            return true;
    }
}

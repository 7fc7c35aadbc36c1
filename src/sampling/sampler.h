#pragma once
// The working state of one sampling of a graph (Graph::GetPoints): the prepared and compiled
// formula texts, the step widths, and the family samplers that fill the graph's sample arrays.
// One GraphSampler lives for one call of GetPoints; the family samplers are spread over the files
// of this folder by family.

#include <cstdint>
#include <string>

#include "expr/expression.h"
#include "model/graph.h"
#include "model/runtime.h"

class GraphSampler {
public:
    explicit GraphSampler(Graph& graph);

    /// Runs every step of the sampling; true when it ran to its end, false at the first formula
    /// that failed to compile, to parse for differentiation or to evaluate.
    bool run();

private:
    // Steps of the sampling frame, in order.
    void prepareTexts();
    void limitCounts();
    void allocateArrays();
    void computeStepWidths();
    bool compileFormulas();
    bool compilePartialDerivatives();
    bool sampleFamily();
    bool sampleDerivedCurves();
    void sampleDifferentialEquation();

    // Family samplers.
    bool sampleCurve2D();
    void sampleRevolution();
    void sampleExtrusion();
    bool sampleSeries();
    bool samplePoint();
    bool samplePointAnimation();
    bool sampleCurveAnimation();

    // Derived curves.
    bool derivativeText(const std::string& text, std::string& derivative);
    bool sampleDerivativeCurve(PointGrid2& curve, CompiledFormula& px, CompiledFormula& py,
                               CompiledFormula& pz, bool secondDerivative);
    bool sampleMirrorCurve(CompiledFormula& mirrorY, CompiledFormula& mirrorZ);

    // Differential equation.
    void sampleSlopeField(float& slope);
    void sampleSolutionCurves(float& slope);

    /// Compiles one text; false after the compiler has shown its syntax-error box.
    bool compile(const std::string& text, CompiledFormula& formula);
    /// Evaluates a compiled formula with the given variables (radians); false when the evaluation
    /// failed.
    static bool evaluate(CompiledFormula& formula, const FormulaVariables& vars, float& result);
    /// Point (x, y, z) of a point graph or of one frame of a point animation at time t.
    bool pointAt(float t, GraphPoint& point);

    Graph& g_;
    RuntimeSettings& settings_;
    Formula compiler_;

    std::string preparedX_, preparedY_, preparedZ_;
    CompiledFormula postfixX_, postfixY_, postfixZ_;
    CompiledFormula postfixExp2_;
    CompiledFormula postfixPX_, postfixPY_;

    float du_ = 0, dv_ = 0;
};

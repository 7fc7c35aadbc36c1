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

/// Values of the formula variables for one evaluation; every variable a family does not set is 0.
struct FormulaVariables {
    float U = 0, V = 0, X = 0, Y = 0, Z = 0, A = 0, R = 0, B = 0, T = 0;
    int32_t N = 0;
};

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
    bool sampleDerivativeCurve(PointGrid2& curve, const std::string& px, const std::string& py,
                               const std::string& pz, bool secondDerivative);
    bool sampleMirrorCurve(const std::string& mirrorY, const std::string& mirrorZ);

    // Differential equation.
    void sampleSlopeField(float& slope);
    void sampleSolutionCurves(float& slope);

    /// Compiles one text; false after the compiler has shown its syntax-error box.
    bool compile(const std::string& text, std::string& postfix);
    /// Evaluates compiled text with the given variables (radians); false when the evaluation failed.
    bool evaluate(const std::string& postfix, const FormulaVariables& vars, float& result);
    /// Point (x, y, z) of a point graph or of one frame of a point animation at time t.
    bool pointAt(float t, GraphPoint& point);

    Graph& g_;
    RuntimeSettings& settings_;
    Formula compiler_;

    std::string preparedX_, preparedY_, preparedZ_;
    std::string postfixX_, postfixY_, postfixZ_;
    std::string postfixExp2_;
    std::string postfixPX_, postfixPY_;

    float du_ = 0, dv_ = 0, dt_ = 0;
};

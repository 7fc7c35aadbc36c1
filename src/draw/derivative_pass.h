#pragma once
// State of the derivative pass of a 2D explicit or parametric curve: the formula texts, their
// first and second derivatives and the compiled forms, shared by the overlays that need them
// (extrema, arc length, tangents, normals, inflection points, curvature circles).

#include <string>

#include <memory>

#include "draw/graph_drawing.h"

namespace precise_formula {
class SampleJets;
}

namespace curve_2d {

struct DerivativePass {
    explicit DerivativePass(GraphDrawCall& c) : call(c), g(c.g) {}

    GraphDrawCall& call;
    Graph& g;
    /// The curve's texts: X (unused by the overlays), Y the abscissa (or angle), Z the ordinate
    /// (or radius). An explicit curve with an empty ExpressY has its variable there.
    std::string X, Y, Z;
    std::string dX, dY, dZ;             ///< first derivatives
    std::string pdX, pdY, pdZ, pY, pZ;  ///< compiled texts
    std::string ddX, ddY, ddZ, dS;      ///< second derivatives and the slope derivative
    std::string pddX, pddY, pddZ, pdS;
    /// The Taylor jets of the ordinate (compiled from `sampleJetsOf`) at the curve's samples,
    /// shared by the searches of extrema and inflections, which both read them at every sample.
    std::shared_ptr<const precise_formula::SampleJets> sampleJets;
    std::string sampleJetsOf;

    bool parametric() const { return g.FunForm == 3; }

    /// Value of compiled text at position p: x = p for an explicit curve (second = y), u = p for a
    /// parametric one (second = v); every other variable 0.
    float at(const std::string& postfix, float p, float second = 0.0f);
    /// Value of compiled text with the angle a = p (tangents of an explicit polar curve).
    float atAngle(const std::string& postfix, float p);
};

void drawTangents(DerivativePass& pass);
void drawNormals(DerivativePass& pass);
void drawCurvatureCircles(DerivativePass& pass);

}  // namespace curve_2d

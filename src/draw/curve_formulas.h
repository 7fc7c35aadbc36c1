#pragma once
// The formulas of a 2D curve compiled once for the searches that go back from the samples to the
// formula: where the curve breaks off, and the exact places of its roots and of the points where
// it touches the x axis. Compiled quietly: a text that does not compile has shown its box when it
// was sampled, and then gives no point.

#include <optional>
#include <string>

#include "draw/curve_analysis.h"
#include "draw/zero_search.h"
#include "expr/expression.h"
#include "expr/precise_formula.h"
#include "model/graph.h"

namespace curve_2d {

/// The derivative of a formula text with no message box: nothing when it cannot be made (the
/// search that needs it then finds nothing more than the samples show).
std::optional<std::string> quietDerivative(const std::string& text);

/// The derivative after the last of `signs` (f'''' after f''', of the formula and over the variable
/// of `signs`), for its value: from the formula's jet where it vouches for it (kept in `signs` for
/// the derivatives below it read at the same place next), else from the derivative of `text` (the
/// last one's text, cleared once used) appended to `signs`, made on the first call that needs it (a
/// text of a high order is long to make and to read). `asDerivative` reads that text under the
/// derivative texts' rule of divisors (precise_formula::PreciseFormula::derivativeOf). None where
/// `text` is empty. `signs` and `text` must outlive the function.
zero_search::Function nextDerivativeOf(precise_formula::DerivativeSigns& signs, std::string& text,
                                       const precise_formula::Fixed& fixed, bool asDerivative);

class CurveFormulas {
public:
    /// The curve of g with the abscissa (or angle) text y of a parametric curve and the ordinate
    /// (or radius) text z.
    CurveFormulas(const Graph& g, const std::string& y, const std::string& z);

    bool compiled() const { return compiled_; }

    /// The frame parameter t of a curve animation's frame; 0 for every other curve. A series (graph
    /// type 38) sums its terms over its index range itself.
    void setFrameParameter(float t) { fixed_.t = t; }

    /// The point of the curve at a value of its running variable, in plane coordinates;
    /// UndefinedValue in both coordinates where it has none.
    curve_analysis::PlanePoint at(float t);

    /// The ordinate (y) and the abscissa (x) of the point at t in double, each with the bound of
    /// the rounding of its float value, t itself uncertain by `inputError`; nothing where either
    /// text cannot be evaluated so.
    std::optional<precise_formula::Estimate> preciseOrdinate(double t, double inputError);
    std::optional<precise_formula::Estimate> preciseAbscissa(double t, double inputError);
    /// The ordinate of a Cartesian curve (not a series) at t in 50 digits; nothing where it has no
    /// value, and for every other curve.
    std::optional<precise_formula::Fifty> exactOrdinate(double t) const;
    std::optional<precise_formula::Fifty> exactOrdinate(const precise_formula::Fifty& t) const;
    /// Whether the ordinate of a Cartesian curve (not a series) is 0 nowhere from lo to hi of its
    /// running variable (precise_formula::PreciseFormula::zeroFreeOver); false for every other curve.
    bool ordinateZeroFree(double lo, double hi) const;
    /// Whether the ordinate of a curve (not a series) may grow without bound somewhere from lo to hi
    /// of its running variable (precise_formula::PreciseFormula::unboundedOver of the ordinate, or of
    /// a polar curve's radius); true for a series.
    bool ordinateUnbounded(double lo, double hi) const;
    /// A place between lo and hi where the ordinate has no value beside a pole of its formula
    /// (precise_formula::PreciseFormula::poleBetween); nothing where none is known.
    std::optional<double> ordinatePoleBetween(double lo, double hi, bool ofFunctions) const;
    /// The ordinate (y) and the abscissa (x) of the point at t in 50 digits as mathematics has it
    /// (precise_formula::PreciseFormula::unbounded, a polar point r sin(a) or r cos(a) of it): how
    /// the curve behaves towards a place where the evaluator has no value. Nothing for a series.
    std::optional<precise_formula::Fifty> unboundedOrdinate(const precise_formula::Fifty& t) const;
    std::optional<precise_formula::Fifty> unboundedAbscissa(const precise_formula::Fifty& t) const;
    /// The ordinate over the running variable in double and its derivatives up to the order
    /// `depth`, as far as the differentiator makes them (a Cartesian curve whose ordinate is its
    /// own formula: not a series, not a polar curve); the ordinate alone otherwise. The derivatives
    /// split the segments of the root search, which reads their signs alone: evaluated for the sign
    /// (precise_formula::DerivativeSigns).
    zero_search::Chain ordinateChain(int depth);
    /// The derivatives ordinateChain made, read for their size alone (zero_search::Target::slopeSizes),
    /// in the chain's places (none for the ordinate itself, nor for an explicit polar curve).
    zero_search::Chain ordinateSizes();
    /// The ordinate's derivative after the last that ordinateChain made (f'''' after f'''), for its
    /// value: from the formula's jet where it vouches for it, else from its text, made on the first
    /// call that needs it (a text of a high order is long to make and to read). None for a polar
    /// curve, or where ordinateChain made fewer derivatives than it was asked for.
    zero_search::Function nextOrdinateDerivative();
    /// The ordinate as the root search's samples read it (zero_search::Target::sampled): evaluated
    /// for its sign where it is the curve's own formula (a Cartesian curve, not a series); the
    /// ordinate itself otherwise (an empty chain).
    zero_search::Chain ordinateSampled();
    /// Whether a polar curve passes through the pole at t (uncertain by `error`): its radius is zero
    /// within rounding.
    bool atPole(double t, double error);

    /// Whether the slope of the ordinate over the running variable (dy/dx of an explicit
    /// Cartesian curve, dy/du of a parametric Cartesian one) could be made; only Cartesian curves
    /// have it. Made on the first call.
    bool hasOrdinateSlope();
    /// That slope at t; UndefinedValue where it has no value.
    float ordinateSlope(float t);

private:
    enum class Variable { U, X, A };

    float value(CompiledFormula& formula, float t, Variable v);
    float single(CompiledFormula& formula, float t, Variable v, int32_t n);
    std::optional<precise_formula::Estimate> radius(double t, precise_formula::Variable v,
                                                    double inputError) const;
    std::optional<precise_formula::Estimate> precise(double t, double inputError, bool ordinate);
    std::optional<precise_formula::Fifty> unboundedPart(const precise_formula::Fifty& t, bool ordinate) const;
    // The derivative of order `order` (1 or more) of an explicit polar curve's ordinate r(a) sin(a)
    // at the angle a, from the radius and its derivatives (slopeSigns_).
    std::optional<precise_formula::Estimate> polarOrdinateDerivative(size_t order, double a,
                                                                     double inputError) const;
    static curve_analysis::PlanePoint polar(float angle, float radius);
    Variable running() const {
        return g_.FunForm == 3 ? Variable::U : g_.CoordType == 2 ? Variable::A : Variable::X;
    }

    const Graph& g_;
    std::string zText_;
    Formula evaluator_;
    CompiledFormula y_, z_, slope_;
    precise_formula::PreciseFormula preciseY_, preciseZ_;
    precise_formula::DerivativeSigns slopeSigns_;  ///< of the ordinate, in order
    bool slopesMade_ = false;
    std::string nextText_;  ///< the last derivative's text, until nextOrdinateDerivative goes on from it
    precise_formula::Fixed fixed_;
    bool compiled_ = false;
    std::optional<bool> slopeMade_;
};

/// The variables of graph g that stand fixed while its curve is drawn, at animation frame `frame`:
/// a curve animation's frame parameter t (every other graph 0), and n 0.
precise_formula::Fixed frameVariables(const Graph& g, int32_t frame);

}  // namespace curve_2d

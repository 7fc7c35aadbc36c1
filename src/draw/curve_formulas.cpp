/*
 * Evaluates the formulas of one 2D curve in several precisions and supplies its ordinate's
 * derivatives as chains of functions. The constructor compiles the texts once; after that a point
 * can be read as floats, as a double with a rounding bound, or with more digits. All the readings
 * branch on the same properties of the graph: parametric or explicit, polar or Cartesian, series
 * or single formula. ordinateChain has to run before ordinateSizes and nextOrdinateDerivative,
 * because it fills the derivative list and the text they read. The functions handed out refer to
 * this object, which must outlive them.
 */
#include "draw/curve_formulas.h"

#include <cmath>

#include "draw/draw_support.h"
#include "expr/derivative.h"
#include "platform/messages.h"
#include "sampling/sample_math.h"

using namespace draw_support;

namespace curve_2d {

// Gives no value when the text cannot be differentiated, which callers take as the end of the
// derivatives they can offer.
std::optional<std::string> quietDerivative(const std::string& text) {
    // The boxes a refused derivative would show go to a recorder that is dropped.
    const platform::ScopedMessageRecorder quiet;
    std::string derivative;
    // Its values are read for the points the analysis prints: every number of the text exact.
    if (!differentiation::differentiateText(text, derivative, {}, differentiation::Numbers::Exact))
        return std::nullopt;
    return derivative;
}

CurveFormulas::CurveFormulas(const Graph& g, const std::string& y, const std::string& z) : g_(g), zText_(z) {
    evaluator_.ShowSyntaxErrors = false;
    // The z text is needed by every form of curve, the y text only by a parametric one, so an
    // explicit curve compiles whatever its y holds. The precise forms are made only when all the
    // needed texts compiled; the precise readings therefore test compiled_ first.
    compiled_ = z_.compile(evaluator_, z);
    if (g.FunForm == 3) compiled_ = compiled_ && y_.compile(evaluator_, y);
    if (compiled_) {
        preciseZ_ = precise_formula::PreciseFormula(z_.text());
        if (g.FunForm == 3) preciseY_ = precise_formula::PreciseFormula(y_.text());
    }
}

namespace {

// r cos(angle) or r sin(angle) in double with its bound, from the radius and the angle with theirs;
// the product is rounded to a float once.
precise_formula::Estimate polarPart(const precise_formula::Estimate& r,
                                    const precise_formula::Estimate& angle, bool sine) {
    // The bound follows the Taylor expansion of the sine or cosine to second order. The squared
    // term matters where the slope is 0: a radius of exactly 2 at angle 0 with bound 0.1 has a
    // cosine part whose linear term vanishes, and the squared term gives 2 * 0.5 * 0.01 = 0.01.
    const double c = std::cos(angle.value), s = std::sin(angle.value);
    const double trig = sine ? s : c, slope = sine ? c : s;
    const double v = r.value * trig;
    return {v, std::fabs(trig) * r.bound +
                   std::fabs(r.value) * (std::fabs(slope) * angle.bound + 0.5 * angle.bound * angle.bound) +
                   precise_formula::roundingOf(v)};
}

}  // namespace

std::optional<precise_formula::Estimate> CurveFormulas::radius(double t, precise_formula::Variable v,
                                                               double inputError) const {
    // This is the value of the z formula whatever the coordinates: the radius of a polar curve,
    // the ordinate of a Cartesian one.
    if (g_.GraphType != 38) return preciseZ_.at(t, v, inputError, fixed_);
    // A series: its leading term a0 and the sum of its terms, each with its rounding, and the
    // rounding of each addition. a0 is the value the graph holds.
    precise_formula::Estimate sum{static_cast<double>(g_.SeriesA0), 0.0};
    // Each term gets its own index beside the frame's t. One term without a value leaves the whole
    // sum without one, and an empty range gives a0 alone.
    for (int64_t n = g_.SeriesN1; n <= g_.SeriesN2; ++n) {
        const auto term = preciseZ_.at(t, v, inputError, {fixed_.t, static_cast<double>(n)});
        if (!term) return std::nullopt;
        sum.value += term->value;
        // The rounding is that of the new sum, so the value has to be added before this line.
        sum.bound += term->bound + precise_formula::roundingOf(sum.value);
    }
    return sum;
}

std::optional<precise_formula::Estimate> CurveFormulas::precise(double t, double inputError, bool ordinate) {
    using precise_formula::Variable;
    if (!compiled_) return std::nullopt;
    // Both coordinates are evaluated even though one is returned, so a parametric point has either
    // coordinate only where both formulas have a value.
    if (g_.FunForm == 3) {
        const auto first = preciseY_.at(t, Variable::U, inputError, fixed_);
        const auto second = radius(t, Variable::U, inputError);
        if (!first || !second) return std::nullopt;
        if (g_.CoordType == 2) return polarPart(*second, *first, ordinate);
        return ordinate ? second : first;
    }
    if (g_.CoordType == 2) {
        const auto r = radius(t, Variable::A, inputError);
        if (!r) return std::nullopt;
        // The running value is itself the angle, so its input error serves as the bound of the
        // angle.
        return polarPart(*r, {t, inputError}, ordinate);
    }
    if (!ordinate) return precise_formula::Estimate{t, inputError};
    return radius(t, Variable::X, inputError);
}

std::optional<precise_formula::Estimate> CurveFormulas::preciseOrdinate(double t, double inputError) {
    return precise(t, inputError, true);
}

std::optional<precise_formula::Estimate> CurveFormulas::preciseAbscissa(double t, double inputError) {
    return precise(t, inputError, false);
}

std::optional<precise_formula::Fifty> CurveFormulas::exactOrdinate(double t) const {
    return exactOrdinate(precise_formula::Fifty(t));
}

std::optional<precise_formula::Fifty> CurveFormulas::exactOrdinate(const precise_formula::Fifty& t) const {
    // Neither a polar ordinate nor a series is a single formula that can be read directly, so both
    // are refused here.
    if (!compiled_ || g_.CoordType != 1 || g_.GraphType == 38) return std::nullopt;
    return preciseZ_.exact(t,
                           g_.FunForm == 3 ? precise_formula::Variable::U : precise_formula::Variable::X, fixed_);
}

bool CurveFormulas::ordinateZeroFree(double lo, double hi) const {
    // False makes no claim: it also covers the curves that are not examined, so only true tells
    // the caller something.
    if (!compiled_ || g_.CoordType != 1 || g_.GraphType == 38) return false;
    return preciseZ_.zeroFreeOver(lo, hi, g_.FunForm == 3 ? precise_formula::Variable::U : precise_formula::Variable::X,
                              fixed_);
}

bool CurveFormulas::ordinateUnbounded(double lo, double hi) const {
    using precise_formula::Variable;
    // The refused cases answer true, the reverse of ordinateZeroFree: here it is false that
    // carries the information, and an unexamined curve has to count as possibly unbounded.
    if (!compiled_ || g_.GraphType == 38) return true;
    // A polar ordinate r sin(angle) grows without bound only where its radius does.
    const Variable running = g_.FunForm == 3 ? Variable::U : g_.CoordType == 2 ? Variable::A : Variable::X;
    return preciseZ_.unboundedOver(lo, hi, running, fixed_);
}

std::optional<double> CurveFormulas::ordinatePoleBetween(double lo, double hi, bool ofFunctions) const {
    using precise_formula::Variable;
    // These cases return without a search, so an empty result alone does not show that the
    // interval has no pole.
    if (!compiled_ || g_.GraphType == 38) return std::nullopt;
    const Variable running = g_.FunForm == 3 ? Variable::U : g_.CoordType == 2 ? Variable::A : Variable::X;
    return preciseZ_.poleBetween(lo, hi, running, fixed_, ofFunctions);
}

std::optional<precise_formula::Fifty> CurveFormulas::unboundedOrdinate(const precise_formula::Fifty& t) const {
    return unboundedPart(t, true);
}

std::optional<precise_formula::Fifty> CurveFormulas::unboundedAbscissa(
    const precise_formula::Fifty& t) const {
    return unboundedPart(t, false);
}

std::optional<precise_formula::Fifty> CurveFormulas::unboundedPart(const precise_formula::Fifty& t,
                                                                   bool ordinate) const {
    using precise_formula::Fifty;
    using precise_formula::Variable;
    // Follows the same cases as precise, but through the reading that lets a value be infinite. A
    // series is left out.
    if (!compiled_ || g_.GraphType == 38) return std::nullopt;
    // A polar point: r cos(angle) or r sin(angle), none where r is infinite at an angle whose
    // sine or cosine is 0 (no number).
    const auto polarPart = [ordinate](const std::optional<Fifty>& r,
                                      const Fifty& angle) -> std::optional<Fifty> {
        if (!r) return std::nullopt;
        const Fifty v = *r * (ordinate ? sin(angle) : cos(angle));
        if (isnan(v)) return std::nullopt;
        return v;
    };
    if (g_.FunForm == 3) {
        // Only the coordinate asked for is read, so it can have a value where the other has none.
        // The polar case below needs both angle and radius.
        if (g_.CoordType == 1) return (ordinate ? preciseZ_ : preciseY_).unbounded(t, Variable::U, fixed_);
        const std::optional<Fifty> angle = preciseY_.unbounded(t, Variable::U, fixed_);
        if (!angle) return std::nullopt;
        return polarPart(preciseZ_.unbounded(t, Variable::U, fixed_), *angle);
    }
    if (g_.CoordType == 2) return polarPart(preciseZ_.unbounded(t, Variable::A, fixed_), t);
    if (!ordinate) return t;
    return preciseZ_.unbounded(t, Variable::X, fixed_);
}

zero_search::Chain CurveFormulas::ordinateChain(int depth) {
    // Entry 0 is the ordinate itself and entry k its k-th derivative, so the length of the chain
    // tells how many derivatives there are.
    zero_search::Chain chain{[this](double t, double e) { return preciseOrdinate(t, e); }};
    // An explicit polar curve's ordinate r(a) sin(a) has its derivatives from those of its radius.
    const bool polarRadius = g_.FunForm == 2 && g_.CoordType == 2;
    // An uncompiled formula, a parametric polar curve and a series keep entry 0 alone.
    if (!compiled_ || (g_.CoordType != 1 && !polarRadius) || g_.GraphType == 38) return chain;
    // The list is built once, so the depth of the first call decides how many derivatives are made
    // here; later calls reuse them.
    if (!slopesMade_) {
        slopesMade_ = true;
        const precise_formula::Variable v = g_.FunForm == 3 ? precise_formula::Variable::U
                                            : polarRadius   ? precise_formula::Variable::A
                                                            : precise_formula::Variable::X;
        slopeSigns_ = precise_formula::DerivativeSigns(preciseZ_, v);
        std::string text = zText_;
        for (int k = 0; k < depth; ++k) {
            // Each derivative is taken from the text of the one before. The first that cannot be
            // made or compiled ends the list, which may then be shorter than depth.
            const std::optional<std::string> d = quietDerivative(text);
            std::string postfix;
            if (!d || evaluator_.InfixToPostfix(*d, postfix) != 0) break;
            slopeSigns_.append(precise_formula::PreciseFormula(postfix));
            text = *d;
        }
        // The last text is kept only when the list is complete, since it is the source of the next
        // derivative. For a polar curve the list belongs to the radius, not to the ordinate, so it
        // cannot be continued as the ordinate's.
        if (!polarRadius && slopeSigns_.size() == static_cast<size_t>(depth)) nextText_ = text;
    }
    // k is captured by value, so each function keeps its own order after the loop has moved on.
    for (size_t k = 1; k <= slopeSigns_.size(); ++k) {
        if (polarRadius)
            chain.push_back([this, k](double t, double e) { return polarOrdinateDerivative(k, t, e); });
        else
            chain.push_back([this, k](double t, double e) { return slopeSigns_.at(k, t, e, fixed_); });
    }
    return chain;
}

zero_search::Chain CurveFormulas::ordinateSizes() {
    // The ordinate of an explicit polar curve has its derivatives from its radius's algebra.
    zero_search::Chain chain{{}};
    if (g_.FunForm == 2 && g_.CoordType == 2) return chain;
    // Entry 0 is an empty function that only keeps the numbering in step with ordinateChain, and
    // must not be called. The list is read as it stands, without being built here.
    for (size_t k = 1; k <= slopeSigns_.size(); ++k)
        chain.push_back([this, k](double t, double e) { return slopeSigns_.sizeAt(k, t, e, fixed_); });
    return chain;
}

// Makes the derivative that follows those in the list, but puts off the work until the returned
// function needs it. The list, the text and the fixed variables are held by reference and must
// outlive that function; the first two are changed by it.
zero_search::Function nextDerivativeOf(precise_formula::DerivativeSigns& signs, std::string& text,
                                       const precise_formula::Fixed& fixed, bool asDerivative) {
    if (signs.size() == 0 || text.empty()) return {};
    // The order is settled now: with two derivatives in the list the function stands for the
    // third, even if the list grows later.
    const size_t order = signs.size() + 1;
    return [&signs, &text, &fixed, asDerivative, order](
               double t, double e) -> std::optional<precise_formula::Estimate> {
        // The jet is kept for the derivatives below it read at the same place next (a wave's
        // readings take the deepest first).
        if (order <= static_cast<size_t>(precise_formula::kJetOrder))
            if (const auto jet = signs.jetValue(order, t, e, fixed)) return jet;
        // Appending only when exactly order - 1 derivatives are present puts the new one at its
        // own place.
        if (signs.size() + 1 == order && !text.empty()) {
            const std::optional<std::string> d = quietDerivative(text);
            // Clearing the text before compiling makes this a single attempt: after a failure
            // later calls skip the block and return no value instead of differentiating again.
            text.clear();
            std::string postfix;
            Formula compiler;
            compiler.ShowSyntaxErrors = false;
            if (d && compiler.InfixToPostfix(*d, postfix) == 0)
                signs.append(asDerivative ? precise_formula::PreciseFormula::derivativeOf(postfix)
                                          : precise_formula::PreciseFormula(postfix));
        }
        if (signs.size() < order) return std::nullopt;
        return signs.at(order, t, e, fixed);
    };
}

zero_search::Function CurveFormulas::nextOrdinateDerivative() {
    return nextDerivativeOf(slopeSigns_, nextText_, fixed_, false);
}

std::optional<precise_formula::Estimate> CurveFormulas::polarOrdinateDerivative(size_t order, double a,
                                                                                double inputError) const {
    // (r sin a)^(n) = sum over j of C(n, j) r^(j) sin^(n-j)(a), where the m-th derivative of the sine
    // is sin(a + m pi/2): the sine or the cosine, negated for m = 2 and 3 (mod 4).
    precise_formula::Estimate sum{0.0, 0.0};
    // Each step turns C(n, j) into C(n, j + 1), so the coefficients need no factorials: for n = 3
    // they run 1, 3, 3, 1.
    double binomial = 1.0;
    for (size_t j = 0; j <= order; ++j) {
        // The derivative list starts at order 1, so the radius itself is read separately.
        const auto r = j == 0 ? radius(a, precise_formula::Variable::A, inputError)
                              : slopeSigns_.at(j, a, inputError, fixed_);
        if (!r) return std::nullopt;
        // An even m takes the sine and an odd one the cosine. For the first derivative, j = 0 has
        // m = 1 and gives r cos a, and j = 1 has m = 0 and gives r' sin a.
        const size_t m = (order - j) % 4;
        const precise_formula::Estimate term = polarPart(*r, {a, inputError}, m % 2 == 0);
        const double value = (m >= 2 ? -binomial : binomial) * term.value;
        sum.value += value;
        sum.bound += binomial * term.bound + precise_formula::roundingOf(value) +
                     precise_formula::roundingOf(sum.value);
        binomial = binomial * static_cast<double>(order - j) / static_cast<double>(j + 1);
    }
    return sum;
}

zero_search::Chain CurveFormulas::ordinateSampled() {
    // Unlike ordinateChain, an unsupported curve gets an empty chain here, without even the
    // ordinate, so the caller has to check before using entry 0.
    if (!compiled_ || g_.CoordType != 1 || g_.GraphType == 38) return {};
    const precise_formula::Variable v =
        g_.FunForm == 3 ? precise_formula::Variable::U : precise_formula::Variable::X;
    return {[this, v](double t, double e) { return preciseZ_.atForSign(t, v, e, fixed_); }};
}

// The pole here is the origin of the polar coordinates, not a place where the curve is infinite:
// the test is whether the radius is 0 within its own bound.
bool CurveFormulas::atPole(double t, double error) {
    if (!compiled_ || g_.CoordType != 2) return false;
    const auto r =
        radius(t, g_.FunForm == 3 ? precise_formula::Variable::U : precise_formula::Variable::A, error);
    return r && precise_formula::withinRounding(*r);
}

// The float counterpart of precise. A Cartesian point can lack one coordinate and keep the other;
// a polar one lacks both as soon as its angle or radius is undefined.
curve_analysis::PlanePoint CurveFormulas::at(float t) {
    curve_analysis::PlanePoint p;
    if (g_.FunForm == 3) {
        const float first = value(y_, t, Variable::U);
        const float second = value(z_, t, Variable::U);
        if (g_.CoordType == 2) return polar(first, second);
        p.x = first;
        p.y = second;
        return p;
    }
    if (g_.CoordType == 2) return polar(t, value(z_, t, Variable::A));
    p.x = t;
    p.y = value(z_, t, Variable::X);
    return p;
}

bool CurveFormulas::hasOrdinateSlope() {
    // An unset slopeMade_ means not tried yet. It becomes false before the attempt, so a refused
    // derivative is remembered and not tried again.
    if (!slopeMade_) {
        slopeMade_ = false;
        if (compiled_ && g_.CoordType == 1 && (g_.FunForm == 2 || g_.FunForm == 3)) {
            const std::optional<std::string> d = quietDerivative(zText_);
            slopeMade_ = d && slope_.compile(evaluator_, *d);
        }
    }
    return *slopeMade_;
}

float CurveFormulas::ordinateSlope(float t) {
    if (!hasOrdinateSlope()) return UndefinedValue;
    return value(slope_, t, running());
}

float CurveFormulas::value(CompiledFormula& formula, float t, Variable v) {
    // The comparison by address picks out the z formula, the only one that holds a series' general
    // term; the others are evaluated once with n = 0.
    if (&formula == &z_ && g_.GraphType == 38) {
        // A series: the sum of its terms and its leading term a0, as the sampler adds them.
        float sum = 0.0f;
        for (int64_t n = g_.SeriesN1; n <= g_.SeriesN2; ++n) {
            const float term = single(formula, t, v, static_cast<int32_t>(n));
            if (undefined(term)) return UndefinedValue;
            sum += term;
        }
        // a0 is added last, whereas radius starts from it: float addition depends on the order,
        // and this sum has to agree with the sampler's. A sum that overflows is reported as
        // undefined below.
        sum += g_.SeriesA0;
        return std::isfinite(sum) ? sum : UndefinedValue;
    }
    return single(formula, t, v, 0);
}

float CurveFormulas::single(CompiledFormula& formula, float t, Variable v, int32_t n) {
    // The running value goes into just one of U, X and A, as the form of the curve requires.
    // Results that are not finite become UndefinedValue, so callers have one marker to test.
    FormulaVariables variables;
    variables.T = static_cast<float>(fixed_.t);
    variables.N = n;
    (v == Variable::U ? variables.U : v == Variable::X ? variables.X : variables.A) = t;
    float r = UndefinedValue;
    if (!formula.evaluate(variables, r)) return UndefinedValue;
    return std::isfinite(r) ? r : UndefinedValue;
}

precise_formula::Fixed frameVariables(const Graph& g, int32_t frame) {
    precise_formula::Fixed fixed;
    // Graphs of other types, and those whose Anim2D has no dimensions yet, keep the default t.
    if (g.GraphType == 9 && g.Anim2D.dimensioned())
        fixed.t = frameParameter(g, frame, g.Anim2D.upperBound(1));
    return fixed;
}

curve_analysis::PlanePoint CurveFormulas::polar(float angle, float radius) {
    // UndefinedValue is an ordinary number to the arithmetic below, so it has to be caught before
    // it is multiplied into a point that looks real.
    if (undefined(angle) || undefined(radius)) return {UndefinedValue, UndefinedValue};
    return {static_cast<float>(radius * std::cos(static_cast<double>(angle))),
            static_cast<float>(radius * std::sin(static_cast<double>(angle)))};
}

}  // namespace curve_2d

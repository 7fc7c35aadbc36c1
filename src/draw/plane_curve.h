#pragma once
// The derivative algebra of a 2D curve in double: its abscissa and ordinate over the running value
// (x of an explicit Cartesian curve, the angle a of an explicit polar one, u of a parametric one,
// Cartesian or polar), the slope of the ordinate and the bending, each with the bound of its
// rounding, for the searches of extrema and inflections. The overlays that draw and print what is
// found are in derivative_overlays.cpp.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/curve_formulas.h"
#include "draw/derivative_pass.h"
#include "draw/estimate_arithmetic.h"
#include "draw/zero_search.h"
#include "expr/expression.h"
#include "expr/precise_formula.h"

namespace curve_2d {
namespace plane_algebra {

using precise_formula::Estimate;

// Values with their rounding bounds are combined as the double arithmetic does it, by the operators
// of draw/estimate_arithmetic.h.

// The running value's sine and cosine in double.
inline Estimate sineOf(double t, double error) {
    return precise_formula::sine(Estimate{t, error});
}
inline Estimate cosineOf(double t, double error) {
    return precise_formula::cosine(Estimate{t, error});
}

// The curve of the pass as functions of its running value in double (x of an explicit Cartesian
// curve, the angle a of an explicit polar one, u of a parametric one, Cartesian or polar): the
// point's abscissa and
// ordinate, the slope of the ordinate and the bending (x'y'' - y'x'', or y'' where x is the running
// value itself), whose sign changes are the extrema and the inflections.
class PlaneCurve {
public:
    explicit PlaneCurve(DerivativePass& pass) : pass_(pass) {
        const Graph& g = pass.g;
        variable_ = g.FunForm == 3     ? precise_formula::Variable::U
                    : g.CoordType == 2 ? precise_formula::Variable::A
                                       : precise_formula::Variable::X;
        searchable_ = g.FunForm == 2 || g.FunForm == 3;
        z_ = precise_formula::PreciseFormula(pass.pZ);
        dz_ = precise_formula::PreciseFormula::derivativeOf(pass.pdZ);
        if (g.FunForm == 3) {
            y_ = precise_formula::PreciseFormula(pass.pY);
            dy_ = precise_formula::PreciseFormula::derivativeOf(pass.pdY);
        }
    }

    bool searchable() const { return searchable_; }

    // Whether the curve's slope and bending may grow without bound over a stretch of the running
    // value: where its ordinate (or radius) may, as the signs of an explicit curve's formula tell.
    // Empty for a parametric curve, whose slope also grows where x' is 0: any stretch may.
    zero_search::ZeroFree poles() const {
        if (pass_.g.FunForm != 2) return {};
        return [this](double lo, double hi) { return z_.unboundedOver(lo, hi, variable_); };
    }

    // A place between lo and hi beside a pole of the ordinate's (or radius's) own formula, where one
    // of its divisors (or tan's cosine, ...) changes sign there (zero_search::Target::poleAt): the
    // slope's and the bending's pole as well. Empty for a parametric curve.
    zero_search::PoleAt poleAt() const {
        if (pass_.g.FunForm != 2) return {};
        return [this](double lo, double hi, bool ofFunctions) {
            return z_.poleBetween(lo, hi, variable_, {}, ofFunctions);
        };
    }

    // The second derivatives, once they are compiled.
    void takeSecondDerivatives() {
        ddz_ = precise_formula::PreciseFormula::derivativeOf(pass_.pddZ);
        if (pass_.g.FunForm == 3) ddy_ = precise_formula::PreciseFormula::derivativeOf(pass_.pddY);
    }

    zero_search::Function abscissa() {
        return [this](double t, double e) -> std::optional<Estimate> {
            if (polarParametric()) {
                const auto a = y_.at(t, variable_, e), r = z_.at(t, variable_, e);
                if (!a || !r) return std::nullopt;
                return *r * cosineOf(a->value, a->bound);
            }
            if (pass_.g.FunForm == 3) return y_.at(t, variable_, e);
            if (pass_.g.CoordType == 1) return Estimate{t, e};
            const auto r = z_.at(t, variable_, e);
            if (!r) return std::nullopt;
            return *r * cosineOf(t, e);
        };
    }

    zero_search::Function ordinate() {
        return [this](double t, double e) -> std::optional<Estimate> {
            const auto z = z_.at(t, variable_, e);
            if (z && polarParametric()) {
                const auto a = y_.at(t, variable_, e);
                if (!a) return std::nullopt;
                return *z * sineOf(a->value, a->bound);
            }
            if (!z || !polar()) return z;
            return *z * sineOf(t, e);
        };
    }

    zero_search::Function slope() {
        return [this](double t, double e) -> std::optional<Estimate> {
            if (const auto d = fromJet(1, t, e)) return d;
            const auto dz = dz_.at(t, variable_, e);
            if (dz && polarParametric()) {
                // (r sin a)' = r' sin a + r cos a a'
                const auto a = y_.at(t, variable_, e), da = dy_.at(t, variable_, e),
                           r = z_.at(t, variable_, e);
                if (!a || !da || !r) return std::nullopt;
                return *dz * sineOf(a->value, a->bound) + *r * cosineOf(a->value, a->bound) * *da;
            }
            if (!dz || !polar()) return dz;
            // (r sin a)' = r' sin a + r cos a
            const auto r = z_.at(t, variable_, e);
            if (!r) return std::nullopt;
            return *dz * sineOf(t, e) + *r * cosineOf(t, e);
        };
    }

    zero_search::Function bending() {
        return [this](double t, double e) -> std::optional<Estimate> {
            if (pass_.g.FunForm == 2)
                if (const auto d = fromJet(2, t, e)) return d;
            // The bending of a Cartesian curve y(x) is y'' where the slope has a value: whether it
            // has one, its reading for the sign tells (the same places as its full evaluation).
            if (!polar() && !polarParametric() && pass_.g.FunForm != 3) {
                if (lastBending_ && lastBending_->t == std::bit_cast<uint64_t>(t) && lastBending_->e == e)
                    return lastBending_->value;
                const auto ddz = ddz_.at(t, variable_, e);
                if (!ddz || !dz_.atForSign(t, variable_, e)) return std::nullopt;
                return ddz;
            }
            const auto dz = dz_.at(t, variable_, e), ddz = ddz_.at(t, variable_, e);
            if (!dz || !ddz) return std::nullopt;
            if (polarParametric()) {
                const auto a = y_.at(t, variable_, e), da = dy_.at(t, variable_, e),
                           dda = ddy_.at(t, variable_, e), r = z_.at(t, variable_, e);
                if (!a || !da || !dda || !r) return std::nullopt;
                const Estimate s = sineOf(a->value, a->bound), c = cosineOf(a->value, a->bound);
                const Estimate two{2.0, 0.0};
                const Estimate da2 = *da * *da;
                // x = r cos a, y = r sin a and their derivatives over u, a and r both running.
                const Estimate dx = *dz * c - *r * s * *da;
                const Estimate dy = *dz * s + *r * c * *da;
                const Estimate ddx = *ddz * c - two * (*dz * s * *da) - (*r * c * da2 + *r * s * *dda);
                const Estimate ddy = *ddz * s + two * (*dz * c * *da) + (-(*r * s * da2) + *r * c * *dda);
                return dx * ddy - dy * ddx;
            }
            if (pass_.g.FunForm == 3) {
                const auto dy = dy_.at(t, variable_, e), ddy = ddy_.at(t, variable_, e);
                if (!dy || !ddy) return std::nullopt;
                return *dy * *ddz - *dz * *ddy;
            }
            if (!polar()) return ddz;
            const auto r = z_.at(t, variable_, e);
            if (!r) return std::nullopt;
            const Estimate s = sineOf(t, e), c = cosineOf(t, e);
            const Estimate two{2.0, 0.0};
            // x = r cos a, y = r sin a and their derivatives over a.
            const Estimate dx = *dz * c - *r * s;
            const Estimate dy = *dz * s + *r * c;
            const Estimate ddx = *ddz * c - two * (*dz * s) - *r * c;
            const Estimate ddy = *ddz * s + two * (*dz * c) - *r * s;
            return dx * ddy - dy * ddx;
        };
    }

    // The slope of the ordinate in 50 digits as mathematics has it (PreciseFormula::unbounded), by
    // the algebra of slope(): how it behaves towards a place where it has no value in double (the
    // slope of x*sqr(x), whose text divides by sqr(x), at 0). Nothing where a part has none or the
    // sum is no number.
    zero_search::ExactAt unboundedSlope() const {
        return [this](const precise_formula::Fifty& t) -> std::optional<precise_formula::Fifty> {
            using precise_formula::Fifty;
            const std::optional<Fifty> dz = dz_.unbounded(t, variable_);
            if (!dz) return std::nullopt;
            std::optional<Fifty> slope = dz;
            if (polarParametric()) {
                // (r sin a)' = r' sin a + r cos a a'
                const std::optional<Fifty> a = y_.unbounded(t, variable_), da = dy_.unbounded(t, variable_),
                                           r = z_.unbounded(t, variable_);
                if (!a || !da || !r) return std::nullopt;
                slope = *dz * sin(*a) + *r * cos(*a) * *da;
            } else if (polar()) {
                // (r sin a)' = r' sin a + r cos a
                const std::optional<Fifty> r = z_.unbounded(t, variable_);
                if (!r) return std::nullopt;
                slope = *dz * sin(t) + *r * cos(t);
            }
            if (isnan(*slope)) return std::nullopt;
            return slope;
        };
    }

    // The ordinate (order 0), its slope (1) and its bending (2) in 50 digits at a place given in 50
    // digits, for an explicit Cartesian curve whose ordinate is its own formula; empty otherwise.
    zero_search::ExactAt exactDerivative(int order) const {
        const precise_formula::PreciseFormula* f = ownText(order);
        if (!f) return {};
        return [f, v = variable_](const precise_formula::Fifty& t) { return f->exact(t, v); };
    }

    // The ordinate, its slope or its bending (as exactDerivative) at a double, for the sign a
    // bisection asks where double reads it as rounding noise (zero_search::Target::fiftySign): with
    // each part's exponent kept apart where that decides the sign (beyond the underflow, where it
    // gives the 50 digits' sign and their size to double's precision, dozens of times faster), else
    // in 50 digits. Empty where exactDerivative is.
    // A sign so decided holds however small the value: a size below the normal doubles is given as
    // the least normal double, which the search's threshold of 0 in 50 digits beside double's
    // rounding there (some 2^-100 of the least normal double) does not take for 0 (the bending of
    // exp(-x-110)*sin(x) near 710, some 1E-355).
    zero_search::Exact signInFifty(int order) const {
        const precise_formula::PreciseFormula* f = ownText(order);
        if (!f) return {};
        return [f, v = variable_](double t) -> std::optional<precise_formula::Fifty> {
            using precise_formula::Fifty;
            if (const std::optional<Fifty> w = f->beyondUnderflowInFifty(t, v)) {
                constexpr double least = std::numeric_limits<double>::min();
                return abs(*w) < least ? Fifty(w->sign() * least) : *w;
            }
            return f->exact(Fifty(t), v);
        };
    }

    // The ordinate, its slope or its bending (as exactDerivative) at a double with each part's
    // exponent kept apart (PreciseFormula::beyondUnderflowInFifty), where that decides its sign:
    // its size far below the doubles, to double's precision. Empty where exactDerivative is.
    zero_search::Exact keptApart(int order) const {
        const precise_formula::PreciseFormula* f = ownText(order);
        if (!f) return {};
        return [f, v = variable_](double t) { return f->beyondUnderflowInFifty(t, v); };
    }

    // g (the ordinate for order 0, its slope for 1, its bending for 2, as the search reads them) with
    // a value below the normal doubles that underflow made (its parts too small for double, which
    // keeps only their signs): from the formula's text with each part's exponent kept apart
    // (PreciseFormula::beyondUnderflow), where that decides the sign. For the places and values the
    // result box prints, which the 50 digits decide dozens of times more slowly. g itself where
    // there is no such text (see ownText).
    zero_search::Function beyondUnderflow(zero_search::Function g, int order) const {
        const precise_formula::PreciseFormula* f = ownText(order);
        if (!f) return g;
        // Beyond the underflow every place asked reads so, and g's own reading, given up there, costs
        // as much again: after a place that read so, the exponents kept apart are read first, and a
        // value they read below the normal doubles (its sign decided or not) is taken as it is.
        return [g = std::move(g), f, v = variable_, beyond = false](
                   double t, double e) mutable -> std::optional<Estimate> {
            std::optional<std::optional<Estimate>> read;
            if (beyond) {
                read = f->beyondUnderflow(t, v, e);
                const std::optional<Estimate>& w = *read;
                if (w && std::fabs(w->value) < std::numeric_limits<double>::min() &&
                    w->bound < precise_formula::kUnderflowDoubt)
                    return w;
            }
            const std::optional<Estimate> r = g(t, e);
            beyond = false;
            if (!r || !(std::fabs(r->value) < std::numeric_limits<double>::min()) ||
                !(r->bound < precise_formula::kUnderflowDoubt))
                return r;
            if (!read) read = f->beyondUnderflow(t, v, e);
            const std::optional<Estimate>& w = *read;
            beyond = w && w->apart.value != 0.0;
            return w ? w : r;
        };
    }

    // The slope and the bending as a search's samples read them (see zero_search::Target::sampled):
    // evaluated for the sign where they are a formula's own derivative; none where the algebra of a
    // polar or parametric curve makes them.
    zero_search::Function slopeForSign() {
        if (polar() || polarParametric()) return {};
        return [this](double t, double e) {
            if (const auto d = fromJet(1, t, e)) return d;
            return dz_.atForSign(t, variable_, e);
        };
    }

    zero_search::Function bendingForSign() {
        if (pass_.g.FunForm != 2 || polar()) return {};
        return [this](double t, double e) -> std::optional<Estimate> {
            if (const auto d = fromJet(2, t, e)) return d;
            // Where the slope has a value, as bending() asks.
            if (!dz_.atForSign(t, variable_, e)) return std::nullopt;
            bool fromAt = false;
            std::optional<Estimate> ddz = ddz_.atForSign(t, variable_, e, {}, &fromAt);
            // Where the sign is in doubt, bending() is asked at the same place next.
            if (fromAt) lastBending_ = LastBending{std::bit_cast<uint64_t>(t), e, ddz};
            return ddz;
        };
    }

    // The derivatives of the ordinate's slope in order (y'', y''', ...), up to `count` of them, for
    // a Cartesian curve whose slope is the derivative of its own formula; none for a polar curve,
    // whose slope the algebra above makes. They split the segments of a search, which reads their
    // signs alone: evaluated for the sign.
    zero_search::Chain slopeDerivatives(size_t count) {
        if (pass_.g.CoordType != 1 || pass_.g.GraphType == 38) return {};
        if (higherAsked_ < count) {
            higherAsked_ = count;
            // The ordinate's derivatives from its slope on: y', then y'', y''', ...
            higher_ = precise_formula::DerivativeSigns(z_, variable_);
            higher_.append(dz_);
            std::string text = pass_.dZ;
            for (size_t k = 0; k < count; ++k) {
                const std::optional<std::string> d = quietDerivative(text);
                std::string postfix;
                if (!d) break;
                Formula compiler;
                compiler.ShowSyntaxErrors = false;
                if (compiler.InfixToPostfix(*d, postfix) != 0) break;
                higher_.append(precise_formula::PreciseFormula::derivativeOf(postfix));
                text = *d;
            }
            // Where every derivative asked was made, the last one's text: nextDerivative goes on from it.
            higherText_ = higher_.size() == count + 1 ? text : std::string();
            higher_.shareSampleJets(sampleJets());
        }
        zero_search::Chain chain;
        for (size_t k = 0; k < count && k + 2 <= higher_.size(); ++k)
            chain.push_back([this, k](double t, double e) { return higher_.at(k + 2, t, e); });
        return chain;
    }

    // The same derivatives as slopeDerivatives made them, read for their size alone (see
    // zero_search::Target::slopeSizes).
    zero_search::Chain slopeDerivativeSizes(size_t count) {
        zero_search::Chain chain;
        for (size_t k = 0; k < count && k + 2 <= higher_.size(); ++k)
            chain.push_back([this, k](double t, double e) { return higher_.sizeAt(k + 2, t, e); });
        return chain;
    }

    // The ordinate's derivative after the last that slopeDerivatives made (y'''' after y'''), for
    // its value: from the formula's jet where it vouches for it, else from its text, made on the
    // first call that needs it (a text of a high order is long to make and to read). It is read
    // only where a point is placed, to tell whether the doubles resolve the derivatives below it
    // there. None where slopeDerivatives made none.
    zero_search::Function nextDerivative() { return nextDerivativeOf(higher_, higherText_, kNoFrame, true); }

    // The angle of the curve's tangent line at t (radians, 0 to pi), from its points a small share of
    // the range to either side: two branches that cross at one place have different ones.
    double direction(double t, const SampleGrid& grid) {
        const double h = 0x1p-20 * std::fabs(static_cast<double>(grid.max) - static_cast<double>(grid.min));
        const auto x = abscissa(), y = ordinate();
        const auto x0 = x(t - h, 0.0), x1 = x(t + h, 0.0), y0 = y(t - h, 0.0), y1 = y(t + h, 0.0);
        if (!x0 || !x1 || !y0 || !y1) return 0.0;
        double angle = std::atan2(y1->value - y0->value, x1->value - x0->value);
        if (angle < 0.0) angle += M_PI;
        return angle >= M_PI - 0.005 ? 0.0 : angle;
    }

    // The position a point prints at: the running value itself for an explicit Cartesian curve.
    std::optional<double> position(double t, double error = 0.0) {
        if (pass_.g.FunForm == 2 && pass_.g.CoordType == 1) return zero_search::printedPosition(t, error);
        return zero_search::printedValue(abscissa(), t, error);
    }

private:
    // The text of the ordinate (order 0), its slope (1) or its bending (2), for an explicit Cartesian
    // curve whose ordinate is its own formula and where the text can be read; null otherwise.
    const precise_formula::PreciseFormula* ownText(int order) const {
        const Graph& g = pass_.g;
        if (g.FunForm != 2 || g.CoordType != 1 || g.GraphType == 38 || g.GraphType == 9) return nullptr;
        const precise_formula::PreciseFormula& f = order == 0 ? z_ : order == 1 ? dz_ : ddz_;
        return f.readable() ? &f : nullptr;
    }

    // The slope and the bending at the samples come from one jet of the ordinate per sample, made
    // once for every search of this pass (the extrema and the inflections read both at every
    // sample). None where the jets cannot serve the ordinate's formula.
    std::shared_ptr<const precise_formula::SampleJets> sampleJets() {
        if (!z_.hasJets(variable_)) return nullptr;
        if (!pass_.sampleJets || pass_.sampleJetsOf != pass_.pZ || pass_.sampleJets->variable() != variable_) {
            const SampleGrid grid = SampleGrid::ofCurve(pass_.g);
            const int32_t last = pass_.g.GraphType == 9 ? 0 : pass_.g.StepV;
            std::vector<double> places;
            places.reserve(static_cast<size_t>(std::max(last, 0)) + 1);
            for (int32_t k = 0; k <= last; ++k) places.push_back(grid.at(k));
            // The bending is the deepest derivative read at every sample.
            pass_.sampleJets = std::make_shared<const precise_formula::SampleJets>(z_, variable_, places, 2);
            pass_.sampleJetsOf = pass_.pZ;
        }
        return pass_.sampleJets;
    }

    // The ordinate's derivative of order `order` of a Cartesian curve from the jet of its formula,
    // once slopeDerivatives has made the texts behind it, where the jet's value lies the placing
    // margin from 0 (precise_formula::DerivativeSigns::withBound): there the texts have values as
    // well, and the sign is theirs wherever they tell one. Nothing elsewhere: the texts decide.
    std::optional<Estimate> fromJet(size_t order, double t, double e) const {
        if (higher_.size() < order) return std::nullopt;
        return higher_.fromJet(order, t, e, {}, precise_formula::DerivativeSigns::kPlacingMargin);
    }

    bool polar() const { return pass_.g.FunForm == 2 && pass_.g.CoordType == 2; }
    // A parametric polar curve: the angle a = Y(u) and the radius r = Z(u).
    bool polarParametric() const { return pass_.g.FunForm == 3 && pass_.g.CoordType == 2; }

    DerivativePass& pass_;
    precise_formula::Variable variable_ = precise_formula::Variable::X;
    bool searchable_ = false;
    precise_formula::PreciseFormula y_, z_, dy_, dz_, ddy_, ddz_;
    precise_formula::DerivativeSigns higher_;  ///< y', y'', y''', ... of a Cartesian curve
    size_t higherAsked_ = 0;
    std::string higherText_;  ///< the text of the last derivative in higher_, until nextDerivative goes on
    // The bending of a Cartesian curve as its full evaluation gave it last, where its reading for
    // the sign fell back to that (bendingForSign), at a place where the slope has a value.
    struct LastBending {
        uint64_t t = 0;
        double e = 0.0;
        std::optional<Estimate> value;
    };
    std::optional<LastBending> lastBending_;
    static inline const precise_formula::Fixed kNoFrame{};  ///< the variables of no frame: none fixed
};

}  // namespace plane_algebra

using plane_algebra::PlaneCurve;

}  // namespace curve_2d

#include "draw/intersection_search.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "draw/curve_formulas.h"
#include "draw/draw_support.h"
#include "draw/zero_search.h"
#include "expr/text_cleanup.h"

using namespace draw_support;

namespace curve_2d {
namespace {

// The two formulas of an explicit Cartesian intersection graph as functions of x.
class CurvePair {
public:
    explicit CurvePair(GraphDrawCall& call)
        : first_(call.g, "", call.exprZ),
          second_(call.g, "", formula_text::InsertMultiplySigns(call.g.Exp2)) {}

    bool compiled() const { return first_.compiled() && second_.compiled(); }

    std::optional<precise_formula::Estimate> first(double x, double inputError) {
        return first_.preciseOrdinate(x, inputError);
    }
    std::optional<precise_formula::Estimate> second(double x, double inputError) {
        return second_.preciseOrdinate(x, inputError);
    }

    // f - g at x in 50 digits.
    std::optional<precise_formula::Fifty> exactDifference(double x) const {
        const auto f = first_.exactOrdinate(x), g = second_.exactOrdinate(x);
        if (!f || !g) return std::nullopt;
        return precise_formula::Fifty(*f - *g);
    }

    // The first curve and f - g at a place given in 50 digits.
    std::optional<precise_formula::Fifty> exactFirst(const precise_formula::Fifty& x) const {
        return first_.exactOrdinate(x);
    }
    std::optional<precise_formula::Fifty> exactDifference(const precise_formula::Fifty& x) const {
        const auto f = first_.exactOrdinate(x), g = second_.exactOrdinate(x);
        if (!f || !g) return std::nullopt;
        return precise_formula::Fifty(*f - *g);
    }

    // f - g at x in double, with the rounding of both and of the difference.
    std::optional<precise_formula::Estimate> difference(double x, double inputError) {
        return differenceOf(first(x, inputError), second(x, inputError));
    }

    // The derivatives of f - g in order ((f - g)', (f - g)''), as far as the differentiator makes
    // both curves' (read as the root search reads a curve's, for their signs): they split the
    // segments and tell where the doubles resolve the difference. None where it makes neither.
    std::vector<zero_search::Function> slopes() {
        const zero_search::Chain f = first_.ordinateChain(kDerivatives), g = second_.ordinateChain(kDerivatives);
        std::vector<zero_search::Function> d;
        for (size_t k = 1; k < std::min(f.size(), g.size()); ++k)
            d.push_back([a = f[k], b = g[k]](double x, double e) { return differenceOf(a(x, e), b(x, e)); });
        return d;
    }

private:
    static constexpr int kDerivatives = 2;

    static std::optional<precise_formula::Estimate> differenceOf(const std::optional<precise_formula::Estimate>& f,
                                                                 const std::optional<precise_formula::Estimate>& g) {
        if (!f || !g) return std::nullopt;
        const double d = f->value - g->value;
        return precise_formula::Estimate{d, f->bound + g->bound + precise_formula::roundingOf(d)};
    }

    CurveFormulas first_, second_;
};

}  // namespace

std::vector<curve_analysis::Crossing> findIntersections(GraphDrawCall& call, int32_t limit, bool& overflow) {
    overflow = false;
    const Graph& g = call.g;
    std::vector<curve_analysis::Crossing> found;
    // The dialog makes both curves explicit functions of x; only those have a second curve.
    if (g.FunForm != 2 || g.CoordType != 1 || g.StepV <= 0) return found;
    CurvePair curves(call);
    if (!curves.compiled()) return found;
    const int32_t last = g.StepV;
    const SampleGrid grid = SampleGrid::ofCurve(g);
    const zero_search::Function difference = [&](double x, double e) { return curves.difference(x, e); };
    const zero_search::Function first = [&](double x, double e) { return curves.first(x, e); };
    const zero_search::Function second = [&](double x, double e) { return curves.second(x, e); };
    // Curves that coincide over a stretch meet at every point of it: more intersections than any
    // limit.
    const zero_search::Exact exact = [&](double x) { return curves.exactDifference(x); };
    if (zero_search::coincide(difference, exact, grid, last)) {
        overflow = true;
        return found;
    }
    for (const zero_search::Zero& z : zero_search::findZeros({difference, {}, {first, second}, curves.slopes(), exact, {}, {}}, grid, last,
                                                             {.touches = true, .ends = true, .countPast = limit})) {
        // Where double cannot decide the printed digits, f - g and f in 50 digits do.
        const auto [lo, hi] = zero_search::bracketAround(grid, z.segment, last);
        const zero_search::ExactAt exactDifference = [&](const precise_formula::Fifty& t) {
            return curves.exactDifference(t);
        };
        // A place where the curves touch has no sign change to bisect: where |f - g| is least.
        const zero_search::Decided d = zero_search::decidedZero(difference, exactDifference, z.at, z.error, lo, hi);
        const double x = zero_search::printedPosition(d.at, d.error);
        const std::optional<double> y = zero_search::printedValue(
            first, [&](const precise_formula::Fifty& t) { return curves.exactFirst(t); }, d);
        if (!y) continue;
        if (static_cast<int32_t>(found.size()) >= limit) {
            overflow = true;
            return found;
        }
        found.push_back({static_cast<float>(x), static_cast<float>(*y), z.segment, x, *y});
    }
    return found;
}

}  // namespace curve_2d

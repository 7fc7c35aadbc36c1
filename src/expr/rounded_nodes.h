#pragma once
// The points of a quadrature rule placed on a piece [a, b] far from 0 land on the nearest doubles,
// not where the rule has them: at x = 1.6E+7 a point may lie 9E-10 from its place, and over a long
// oscillation that shift of every point adds up to more than the seventh digit of an integral that
// cancels (sin(x) over -1.6E+7..0, whose value is 0.15 of an integral of |f| of 1E+7). What the
// shifts change in the rule's sums is taken back to first order: each shift times the derivative
// of the rule's interpolating polynomial there, which the values at the rule's points give.

#include <cstddef>
#include <vector>

namespace integration {

/// A Gauss-Kronrod rule on [-1, 1]: its points, each with its Kronrod weight and its Gauss weight
/// (0 at the points the Gauss rule lacks), and the derivative of the polynomial through the values
/// at all points (at point i, the sum over j of derivative(i, j) times the value at j).
class NodeRule {
public:
    NodeRule(std::vector<double> points, std::vector<double> kronrod, std::vector<double> gauss);

    size_t size() const { return points_.size(); }
    const std::vector<double>& points() const { return points_; }

private:
    friend class RoundedNodes;
    double derivative(size_t i, size_t j) const { return derivative_[i * points_.size() + j]; }

    std::vector<double> points_, kronrod_, gauss_;
    std::vector<double> derivative_;  // row by row
    // What a shift of the whole piece by one unit of t, and a stretch of it by one unit of t at
    // t = 1, change each value's Kronrod and Gauss weight by (the columns of the derivative summed
    // with the weights, and with the weights times t).
    std::vector<double> moveKronrod_, moveGauss_, stretchKronrod_, stretchGauss_;
};

/// The rule's points placed on pieces one after another, and the first-order change of the rule's
/// sums that the doubles they land on make. One per thread and rule: the changes of the weights
/// that the last patterns of shifts made are kept, since pieces of one width in one binade repeat
/// them.
class RoundedNodes {
public:
    explicit RoundedNodes(const NodeRule& rule) : rule_(rule) {}

    /// The rule's points on [a, b] as the doubles mean + scale * t (mean and scale half the sum and
    /// half the difference of the ends, in double) into x, rule().size() of them; remembers how far
    /// each lies from the exact place of its point on the exact [a, b].
    void place(double a, double b, double* x);

    /// Adds to the Kronrod and Gauss sums of `values` (the integrand at the points of the last
    /// place(), in any unit) what they lack of the sums at the exact places, to first order in the
    /// shifts. Adds nothing where the shifts are too large for a first-order change to hold (a
    /// piece only a few doubles wide).
    void correct(const double* values, double& kronrod, double& gauss);

    const NodeRule& rule() const { return rule_; }

private:
    const NodeRule& rule_;
    bool active_ = false;
    double move_ = 0.0, stretch_ = 0.0;  // the rounding of the piece's mean and half width, in t
    std::vector<double> shifts_;         // each point's own rounding, in t
    // The changes of the weights that a pattern of shifts makes, for the last few patterns: a run
    // of pieces whose width grows and narrows in turn comes back to the same few widths.
    static constexpr int kKnownPatterns = 64;
    struct Known {
        std::vector<double> shifts, kronrod, gauss;
    };
    Known known_[kKnownPatterns];
    int newest_ = 0;    // the pattern of the last piece
    int replaced_ = 0;  // the pattern that a new one replaces
};

}  // namespace integration

#include "expr/rounded_nodes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace integration {

namespace {

// The largest shift, in t, times the square of the number of points, for which the first-order
// change holds: by Markov's inequality the interpolating polynomial's derivative is at most n² times
// its size, so the change that the first order leaves out is below 2^-20 of the one it takes back.
constexpr double kFirstOrder = 0x1p-20;

// The sum a + b as the double s and its rounding error (s + error is a + b exactly).
std::pair<double, double> exactSum(double a, double b) {
    const double s = a + b;
    const double bPart = s - a;
    return {s, (a - (s - bPart)) + (b - bPart)};
}

}  // namespace

NodeRule::NodeRule(std::vector<double> points, std::vector<double> kronrod, std::vector<double> gauss)
    : points_(std::move(points)), kronrod_(std::move(kronrod)), gauss_(std::move(gauss)) {
    const size_t n = points_.size();
    // The barycentric weights 1 / prod_{k != j} (t_j - t_k), as sign and logarithm of size: their
    // sizes span far more than a double holds for a few hundred points.
    std::vector<double> logSize(n, 0.0), sign(n, 1.0);
    for (size_t j = 0; j < n; ++j)
        for (size_t k = 0; k < n; ++k) {
            if (k == j) continue;
            const double d = points_[j] - points_[k];
            logSize[j] -= std::log(std::fabs(d));
            if (d < 0.0) sign[j] = -sign[j];
        }
    derivative_.assign(n * n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        double diagonal = 0.0;
        for (size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const double d =
                sign[i] * sign[j] * std::exp(logSize[j] - logSize[i]) / (points_[i] - points_[j]);
            derivative_[i * n + j] = d;
            diagonal -= d;
        }
        derivative_[i * n + i] = diagonal;
    }
    moveKronrod_.assign(n, 0.0);
    moveGauss_.assign(n, 0.0);
    stretchKronrod_.assign(n, 0.0);
    stretchGauss_.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            const double d = derivative_[i * n + j];
            moveKronrod_[j] -= kronrod_[i] * d;
            moveGauss_[j] -= gauss_[i] * d;
            stretchKronrod_[j] -= kronrod_[i] * points_[i] * d;
            stretchGauss_[j] -= gauss_[i] * points_[i] * d;
        }
}

void RoundedNodes::place(double a, double b, double* x) {
    const size_t n = rule_.size();
    const double mean = 0.5 * (a + b), scale = 0.5 * (b - a);
    // The exact mean and half width are mean + 0.5 * sumError and scale + 0.5 * differenceError.
    const double sumError = exactSum(a, b).second, differenceError = exactSum(b, -a).second;
    shifts_.resize(n);
    double largest = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = rule_.points_[i];
        const double product = scale * t, productError = std::fma(scale, t, -product);
        const auto [placed, placedError] = exactSum(mean, product);
        x[i] = placed;
        // placed = mean + scale * t - placedError - productError exactly: the point's own rounding.
        shifts_[i] = -(placedError + productError) / scale;
        largest = std::max(largest, std::fabs(shifts_[i]));
    }
    move_ = -0.5 * sumError / scale;
    stretch_ = -0.5 * differenceError / scale;
    largest += std::fabs(move_) + std::fabs(stretch_);
    active_ = std::isfinite(largest) && largest > 0.0 &&
              largest * static_cast<double>(n) * static_cast<double>(n) <= kFirstOrder;
}

void RoundedNodes::correct(const double* values, double& kronrod, double& gauss) {
    if (!active_) return;
    const size_t n = rule_.size();
    const auto match = std::find_if(std::begin(known_), std::end(known_),
                                    [this](const Known& k) { return k.shifts == shifts_; });
    if (match != std::end(known_)) {
        newest_ = static_cast<int>(match - std::begin(known_));
    } else {
        // The patterns kept make room in turn.
        newest_ = replaced_;
        replaced_ = (replaced_ + 1) % kKnownPatterns;
        Known& known = known_[newest_];
        // The change of weight j: minus the sum over i of weight_i * shift_i * derivative(i, j).
        known.shifts = shifts_;
        known.kronrod.assign(n, 0.0);
        known.gauss.assign(n, 0.0);
        for (size_t i = 0; i < n; ++i) {
            if (shifts_[i] == 0.0) continue;
            const double k = rule_.kronrod_[i] * shifts_[i], g = rule_.gauss_[i] * shifts_[i];
            const double* row = &rule_.derivative_[i * n];
            for (size_t j = 0; j < n; ++j) {
                known.kronrod[j] -= k * row[j];
                known.gauss[j] -= g * row[j];
            }
        }
    }
    const Known& known = known_[newest_];
    double dk = 0.0, dg = 0.0;
    for (size_t j = 0; j < n; ++j) {
        dk += (known.kronrod[j] + move_ * rule_.moveKronrod_[j] + stretch_ * rule_.stretchKronrod_[j]) *
              values[j];
        dg += (known.gauss[j] + move_ * rule_.moveGauss_[j] + stretch_ * rule_.stretchGauss_[j]) * values[j];
    }
    kronrod += dk;
    gauss += dg;
}

}  // namespace integration

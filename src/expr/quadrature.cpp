#include "expr/quadrature.h"

#include "expr/rounded_nodes.h"

#include <algorithm>
#include <array>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <optional>
#include <tuple>
#include <utility>
#include <cmath>
#include <deque>
#include <limits>
#include <queue>
#include <vector>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace integration {

namespace {

// The most halvings of pieces an integral may take, unless the limit of the integrand's
// evaluations comes first; then it has the digits its estimate supports.
constexpr int kBudget = 20000;
// More evaluations than a halving takes (two rules of 31 points, or a tanh-sinh pair).
constexpr long kLastHalving = 4096;

// Boost.Math's rules are called on [-1, 1] with the integrand scaled to it, so that their error
// estimates are of the integral asked for (on a finite [a, b] they leave the estimate of the
// integral over [-1, 1]).
template <unsigned Points, class F>
double gaussKronrodOn(const F& f, double a, double b, double& error, double& absolute) {
    const double mean = 0.5 * (a + b), scale = 0.5 * (b - a);
    const auto g = [&](double t) { return scale * f(mean + scale * t); };
    return boost::math::quadrature::gauss_kronrod<double, Points>::integrate(g, -1.0, 1.0, 0, 0.0, &error,
                                                                             &absolute);
}

// Boost.Math's Gauss-Kronrod rule of `Points` points on [-1, 1]: the centre, then each abscissa and
// its negative, with the Kronrod and the Gauss weight of each (0 where the Gauss rule has no point).
template <unsigned Points>
const NodeRule& kronrodRule() {
    static const NodeRule rule = [] {
        using Rule = boost::math::quadrature::gauss_kronrod<double, Points>;
        using Gauss = boost::math::quadrature::gauss<double, (Points - 1) / 2>;
        const auto& abscissa = Rule::abscissa();
        const auto& weights = Rule::weights();
        const auto& gaussWeights = Gauss::weights();
        const size_t half = abscissa.size();
        // The Gauss rule's points are every second abscissa, from the centre where it has one.
        const size_t gaussParity = (Points - 1) / 2 & 1 ? 0 : 1;
        std::vector<double> t(2 * half - 1, 0.0), kronrod(2 * half - 1, 0.0), gauss(2 * half - 1, 0.0);
        kronrod[0] = weights[0];
        if (gaussParity == 0) gauss[0] = gaussWeights[0];
        for (size_t i = 1; i < half; ++i) {
            t[2 * i - 1] = abscissa[i];
            t[2 * i] = -abscissa[i];
            kronrod[2 * i - 1] = kronrod[2 * i] = weights[i];
            if (i % 2 == gaussParity) gauss[2 * i - 1] = gauss[2 * i] = gaussWeights[i / 2];
        }
        return NodeRule(std::move(t), std::move(kronrod), std::move(gauss));
    }();
    return rule;
}

// The rule's sums of the values `v` at the points of kronrodRule<Points>() (g(t) for t of
// [-1, 1]), in the order of Boost.Math's own step on [-1, 1], so that the value and both estimates
// are those of gaussKronrodOn to the last bit; `adjust(v, kronrod, gauss)` may then change the two
// sums before the estimate is taken from them.
template <unsigned Points, class Adjust>
double gaussKronrodSums(std::array<double, Points>& v, const Adjust& adjust, double& error, double& absolute) {
    using Rule = boost::math::quadrature::gauss_kronrod<double, Points>;
    using Gauss = boost::math::quadrature::gauss<double, (Points - 1) / 2>;
    const auto& weights = Rule::weights();
    const auto& gaussWeights = Gauss::weights();
    const size_t half = Rule::abscissa().size();
    size_t gaussStart = 2, kronrodStart = 1;
    double kronrod = v[0] * weights[0], gauss = 0.0;
    if ((Points - 1) / 2 & 1) {
        gauss += v[0] * gaussWeights[0];
    } else {
        gaussStart = 1;
        kronrodStart = 2;
    }
    double l1 = std::fabs(kronrod);
    for (size_t i = gaussStart; i < half; i += 2) {
        const double fp = v[2 * i - 1], fm = v[2 * i];
        kronrod += (fp + fm) * weights[i];
        l1 += (std::fabs(fp) + std::fabs(fm)) * weights[i];
        gauss += (fp + fm) * gaussWeights[i / 2];
    }
    for (size_t i = kronrodStart; i < half; i += 2) {
        const double fp = v[2 * i - 1], fm = v[2 * i];
        kronrod += (fp + fm) * weights[i];
        l1 += (std::fabs(fp) + std::fabs(fm)) * weights[i];
    }
    adjust(v.data(), kronrod, gauss);
    absolute = l1;
    error = std::max(std::fabs(kronrod - gauss), std::fabs(kronrod * std::numeric_limits<double>::epsilon() * 2.0));
    return kronrod;
}

// The same rule with the integrand at all of its points from one call of `fill` (points t of
// [-1, 1] in, g(t) out).
template <unsigned Points, class Fill>
double gaussKronrodAll(const Fill& fill, double& error, double& absolute) {
    const std::vector<double>& points = kronrodRule<Points>().points();
    std::array<double, Points> v;
    fill(points.data(), v.data(), points.size());
    return gaussKronrodSums<Points>(v, [](const double*, double&, double&) {}, error, absolute);
}

// Tanh-sinh reads the point from the nearer end and its distance from it (the complement), which
// keeps the points near the ends apart.
template <class F>
double tanhSinhOn(const F& f, double a, double b, double& error, double& absolute) {
    thread_local boost::math::quadrature::tanh_sinh<double> tanhSinh(10);
    const double scale = 0.5 * (b - a);
    const auto g = [&](double t, double complement) {
        const double x = t < 0 ? a - scale * complement : b - scale * complement;
        return scale * f(x);
    };
    return tanhSinh.integrate(g, -1.0, 1.0, 1e-12, &error, &absolute);
}

// A piece of the range with its quadrature: tanh-sinh, whose points crowd towards the ends, when
// either end is the edge of a stretch without values (where a square root's argument runs to 0);
// Gauss-Kronrod (31 points) otherwise.
// What the rest of a long stretch read piece by piece will cost, from the widths of its last pieces:
// where they keep to one width (an integrand that turns every few doubles over decades of the range,
// or a steady oscillation of more periods than the integral's time can read) the rest takes as many
// pieces as that width divides into it; where they grow, as many as a geometric series of the same
// growth needs. A stretch that will take far more evaluations than are left cannot end within the
// integral's time.
class CostTrend {
public:
    /// How many times the evaluations left the projected cost may be before the stretch gives up.
    static constexpr double kMargin = 2.0;

    /// Records a piece of width w read up to `at` of a stretch that ends at b, and gives how many
    /// more such pieces the rest takes: 0 until the widths of the last kTrend pieces are known.
    double record(double w, double at, double b) {
        double pieces = 0.0;
        if (accepted_ >= kTrend && at < b) {
            const double growth = std::pow(w / widths_[accepted_ % kTrend], 1.0 / kTrend);
            const double rest = (b - at) / w;
            pieces = growth > 1.0 + 1e-9 ? std::log1p(rest * (growth - 1.0)) / std::log(growth) : rest;
        }
        widths_[accepted_++ % kTrend] = w;
        return pieces;
    }

    /// Whether the widths of enough pieces are known for a projection.
    bool known() const { return accepted_ > kTrend; }

private:
    static constexpr int kTrend = 8;  // the pieces whose widths tell the trend
    double widths_[kTrend] = {};
    long accepted_ = 0;
};

struct Piece {
    double a = 0.0, b = 0.0;
    bool singularA = false, singularB = false;
    double value = 0.0, error = 0.0, absolute = 0.0;
    bool operator<(const Piece& other) const { return error < other.error; }
};

// The most threads that sum the parts of a long oscillating stretch.
constexpr unsigned kMostThreads = 4;

// A few threads that live as long as the program and sum the parts of long oscillating stretches
// with the thread that asks (at most kMostThreads in all, fewer where the processor has
// fewer). Made once: starting threads for every integral cost more than they saved.
class Workers {
public:
    static Workers& shared() {
        static Workers workers;
        return workers;
    }

    /// How many threads help the one that asks.
    size_t size() const { return threads_.size(); }

    /// Calls task(worker, j) once for each j < count, on the calling thread (worker -1) and the
    /// helpers (worker 0 .. size() - 1), and returns when every call has returned. A task must not
    /// throw. While another thread uses the helpers, the calling thread makes every call itself.
    template <class Task>
    void run(int count, const Task& task) {
        std::unique_lock<std::mutex> use(use_, std::try_to_lock);
        if (!use.owns_lock() || threads_.empty()) {
            for (int j = 0; j < count; ++j) task(-1, j);
            return;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        // A helper that woke too late for the last job may still hold it: it takes nothing more.
        idle_.wait(lock, [this] { return inside_ == 0; });
        job_ = [&task](int worker, int j) { task(worker, j); };
        count_ = count;
        next_ = 0;
        finished_ = 0;
        ++generation_;
        lock.unlock();
        wake_.notify_all();
        int done = 0;
        for (int j = next_++; j < count; j = next_++) {
            task(-1, j);
            ++done;
        }
        lock.lock();
        finished_ += done;
        idle_.wait(lock, [this, count] { return finished_ == count; });
        job_ = nullptr;
    }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

private:
    Workers() {
        const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
        const unsigned helpers = std::min(kMostThreads, hardware) - 1;
        for (unsigned w = 0; w < helpers; ++w) threads_.emplace_back([this, w] { serve(static_cast<int>(w)); });
    }

    void serve(int worker) {
        unsigned long seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            ++inside_;
            const std::function<void(int, int)> job = job_;
            const int count = count_;
            lock.unlock();
            int done = 0;
            for (int j = next_++; j < count; j = next_++) {
                job(worker, j);
                ++done;
            }
            lock.lock();
            finished_ += done;
            --inside_;
            idle_.notify_all();
        }
    }

    std::mutex use_;    // held by the thread whose job the helpers run
    std::mutex mutex_;  // guards everything below but next_
    std::condition_variable wake_, idle_;
    std::function<void(int, int)> job_;
    int count_ = 0, finished_ = 0, inside_ = 0;
    std::atomic<int> next_{0};
    unsigned long generation_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

class Quadrature {
public:
    static constexpr int kEvenSteps = 256;
    // A steady stretch is cut into parts of at least this many pieces each, at most kMostParts
    // (many small parts: a worker held up by the system holds up little).
    static constexpr int kPiecesPerPart = 48, kMostParts = 16;

    explicit Quadrature(const Integrand& f) : f_(f) {}

    // How many times the integrand turns over [a, to] in a look of kEvenSteps steps whose samples
    // are shifted within their steps by a low-discrepancy sequence, so that no oscillation keeps in
    // step with them. `first` is the value at a, a change of `noise` or less is none, and `phase`
    // carries the sequence on from one look to the next.
    int shiftedTurns(double a, double to, double noise, double first, double& phase) const {
        int found = 0, last = 0;
        double previous = first;
        std::array<double, kEvenSteps> xs, vs;
        for (int k = 1; k <= kEvenSteps; ++k) {
            phase += 0.6180339887498949;
            phase -= std::floor(phase);
            xs[k - 1] = k == kEvenSteps ? to : a + (to - a) * (k + 0.5 * (phase - 0.5)) / kEvenSteps;
        }
        values(xs.data(), vs.data(), kEvenSteps);
        for (int k = 1; k <= kEvenSteps; ++k) {
            const double v = vs[k - 1], step = v - previous;
            previous = v;
            const int sign = (step > noise) - (step < -noise);
            if (sign == 0) continue;
            if (last != 0 && sign != last) ++found;
            last = sign;
        }
        return found;
    }

    double operator()(double x) const {
        const double v = f_(x);
        return defined(v) ? v : 0.0;
    }

    // How many more evaluations the integral's time allows.
    double evaluationsLeft() const { return static_cast<double>(f_.evaluationLimit() - f_.evaluations()); }

    // operator() at each of `count` points at once.
    void values(const double* x, double* v, size_t count) const {
        f_.values(x, v, count);
        for (size_t i = 0; i < count; ++i)
            if (!defined(v[i])) v[i] = 0.0;
    }

    // gaussKronrodOn over [a, b] of operator(), with the integrand at all points at once.
    template <unsigned Points>
    double kronrod(double a, double b, double& error, double& absolute) const {
        const double mean = 0.5 * (a + b), scale = 0.5 * (b - a);
        return gaussKronrodAll<Points>(
            [&](const double* t, double* v, size_t count) {
                std::array<double, Points> x;
                for (size_t i = 0; i < count; ++i) x[i] = mean + scale * t[i];
                f_.values(x.data(), v, count);
                for (size_t i = 0; i < count; ++i) v[i] = scale * (defined(v[i]) ? v[i] : 0.0);
            },
            error, absolute);
    }

    // kronrod<Points> with its sums taken back to the rule's own points where the doubles they land
    // on lie beside them: for the steady reader, whose pieces sum millions of points far from 0
    // (the other rules read few pieces, whose shifts add up to far less than a digit, and whose
    // widths, each its own, would each need the changes of the weights made anew).
    template <unsigned Points>
    double placedKronrod(double a, double b, double& error, double& absolute) const {
        thread_local RoundedNodes nodes(kronrodRule<Points>());
        const double scale = 0.5 * (b - a);
        std::array<double, Points> x, v;
        nodes.place(a, b, x.data());
        f_.values(x.data(), v.data(), Points);
        for (size_t i = 0; i < Points; ++i) v[i] = scale * (defined(v[i]) ? v[i] : 0.0);
        return gaussKronrodSums<Points>(
            v, [](const double* values, double& k, double& g) { nodes.correct(values, k, g); }, error,
            absolute);
    }

    Piece rule(double a, double b, bool singularA, bool singularB) const {
        Piece p{a, b, singularA, singularB};
        const auto g = [this](double x) { return (*this)(x); };
        try {
            // Tanh-sinh crowds its points into the ends, where a piece narrow beside its position
            // has no doubles to give them.
            const double narrow = 0x1p-30 * std::max(std::fabs(a), std::fabs(b));
            if ((singularA || singularB) && b - a > narrow) {
                p.value = tanhSinhOn(g, a, b, p.error, p.absolute);
            } else {
                p.value = kronrod<31>(a, b, p.error, p.absolute);
            }
        } catch (const std::exception&) {
            p.value = 0.0;
            p.error = std::numeric_limits<double>::infinity();
            p.absolute = 0.0;
        }
        if (!std::isfinite(p.value) || !std::isfinite(p.error))
            p.error = std::numeric_limits<double>::infinity();
        return p;
    }

    // The integral over the side of x0 towards `direction` up to `eps` where the integrand keeps
    // oscillating: with t = 1/d, the integral of f(x0 + direction/t)/t² from 1/eps to infinity. The
    // partial integrals up to T settle on it like A − m/T (m the mean of f near x0) with an
    // oscillation about it; A is fitted over the last three quarters of [1/eps, 4/eps].
    Estimate oscillatingSide(double x0, double direction, double eps) const {
        constexpr int n = 4096;
        const double t0 = 1.0 / eps, t1 = 4.0 * t0, dt = (t1 - t0) / n;
        std::vector<double> K(n + 1, 0.0);
        double errors = 0.0, absolute = 0.0;
        for (int j = 0; j < n; ++j) {
            double error = 0.0, l1 = 0.0;
            // gaussKronrodOn<15> of f(x0 + direction/t)/t² over the step, the integrand at all of
            // its points at once.
            const double a = t0 + j * dt, b = t0 + (j + 1) * dt;
            const double mean = 0.5 * (a + b), scale = 0.5 * (b - a);
            const auto fill = [&](const double* s, double* v, size_t count) {
                std::array<double, 15> t, x;
                for (size_t i = 0; i < count; ++i) {
                    t[i] = mean + scale * s[i];
                    x[i] = x0 + direction / t[i];
                }
                values(x.data(), v, count);
                for (size_t i = 0; i < count; ++i) v[i] = scale * (v[i] / (t[i] * t[i]));
            };
            K[j + 1] = K[j] + gaussKronrodAll<15>(fill, error, l1);
            errors += error;
            absolute += l1;
        }
        // Least squares of K_j = A − m·u_j, u_j = 1/T_j, over the indices from..to.
        const auto settle = [&](int from, int to, double& m) {
            double su = 0, sk = 0, suu = 0, suk = 0;
            const int count = to - from + 1;
            for (int j = from; j <= to; ++j) {
                const double u = 1.0 / (t0 + j * dt);
                su += u;
                sk += K[j];
                suu += u * u;
                suk += u * K[j];
            }
            m = -(count * suk - su * sk) / (count * suu - su * su);
            return (sk + m * su) / count;
        };
        // The fit averages the oscillation away; how far the fits over either half of the window
        // stray from it tells how well.
        double m = 0.0, m1 = 0.0, m2 = 0.0;
        const double A = settle(n / 4, n, m);
        const double A1 = settle(n / 4, 5 * n / 8, m1), A2 = settle(5 * n / 8, n, m2);
        const double residual = std::max(std::fabs(A1 - A), std::fabs(A2 - A));
        return {A, 2.0 * residual + errors, absolute + std::fabs(m) * eps};
    }

    // One period of an oscillation per piece, where [a, b] holds many of them: the turns of the
    // integrand (where it stops rising or falling), read window by window from its start, each
    // window of 256 steps narrowed until it resolves them (at least three samples to a turn; its
    // inner samples are shifted within their steps by a low-discrepancy sequence, so that no
    // oscillation keeps in step with them, and one they do not resolve turns at about two samples
    // in three), and a piece from every second turn to the next but one, each by one fixed
    // Gauss-Kronrod rule: the cost grows with the number of periods. A piece whose estimate stays
    // large has its turns found exactly (a kink such as |sin| has) and is split at them. False
    // where an even look sees few turns: the piece is then integrated as any other.
    bool periods(double a, double b, const std::vector<double>& v, std::vector<Piece>& out) const {
        constexpr int kSteps = kEvenSteps, kManyTurns = 48;
        struct Turn {
            double at, lo, hi;  // the sample where it turns, and the samples beside it
            bool maximum;
            double sharpness;   // its second difference against the one before
        };
        // The scan's state: the last samples, and the direction of the last change.
        struct Scan {
            double x[3] = {0, 0, 0}, v[3] = {0, 0, 0};  // the last three samples, newest last
            int count = 0;                              // how many of them there are
            int sign = 0;                               // of the last change
        };
        double noise = 0.0;
        // The next sample into the scan, and the turn it completes into `turns`.
        const auto advance = [&](Scan& scan, double x, double value, auto& turns) {
            if (scan.count > 0) {
                const double step = value - scan.v[2];
                const int sign = (step > noise) - (step < -noise);
                if (sign == 0) return;  // no change: the sample is passed over
                if (scan.sign != 0 && sign != scan.sign) {
                    const double second = std::fabs(value - 2.0 * scan.v[2] + scan.v[1]);
                    const double before =
                        scan.count >= 3 ? std::fabs(scan.v[2] - 2.0 * scan.v[1] + scan.v[0]) : second;
                    turns.push_back({scan.x[2], scan.count >= 2 ? scan.x[1] : scan.x[2], x, scan.sign > 0,
                                     second / (second + 2.0 * before + 1e-300)});
                }
                scan.sign = sign;
            }
            scan.x[0] = scan.x[1];
            scan.v[0] = scan.v[1];
            scan.x[1] = scan.x[2];
            scan.v[1] = scan.v[2];
            scan.x[2] = x;
            scan.v[2] = value;
            scan.count = std::min(scan.count + 1, 3);
        };
        // An even look: few turns, and the piece is integrated as any other.
        {
            for (int k = 0; k <= kSteps; ++k) noise = std::max(noise, std::fabs(v[k]));
            // Steps of the size of the rounding of the values are no change: a constant that the
            // formula reaches with rounding errors (sin² + cos²) does not turn.
            noise *= 1e-12;
            int turns = 0, last = 0;
            for (int k = 1; k <= kSteps; ++k) {
                const double step = v[k] - v[k - 1];
                const int sign = (step > noise) - (step < -noise);
                if (sign == 0) continue;
                if (last != 0 && sign != last) ++turns;
                last = sign;
            }
            // Even steps may alias an oscillation into a slow one (sin(x) at steps of 32 turns
            // every fifth step or so, or at steps of about 1183 periods once in all): where they
            // saw it turn fewer times than an oscillation to be read period by period, a second
            // look, its samples shifted within their steps by a low-discrepancy sequence, counts
            // again.
            if (turns < kManyTurns) {
                double phase = 0.0;
                turns = std::max(turns, shiftedTurns(a, b, noise, v[0], phase));
            }
            if (turns < kManyTurns) return false;
            // A smooth oscillation is summed a few periods at a time by one fixed rule; what it
            // does not settle is read turn by turn below.
            a = steadyPieces(a, b, turns, noise, out);
            if (a >= b) return true;
        }
        // A deque: its blocks stay where they are as it grows, so that no turn is copied again.
        std::deque<Turn> turns;
        Scan scan;
        advance(scan, a, (*this)(a), turns);
        double cursor = a, width = (b - a) / 64.0, phase = 0.0;
        std::vector<double> xs(kSteps + 1), vs(kSteps + 1);
        std::vector<Turn> counted;
        counted.reserve(kSteps);
        // What the scan of the rest of the piece will cost, from the widths of the last windows.
        CostTrend trend;
        while (cursor < b) {
            const double w = std::min(width, b - cursor);
            const double end = w >= b - cursor ? b : cursor + w;
            for (int k = 1; k <= kSteps; ++k) {
                phase += 0.6180339887498949;
                phase -= std::floor(phase);
                xs[k] = k == kSteps ? end : cursor + (end - cursor) * (k + 0.5 * (phase - 0.5)) / kSteps;
            }
            values(xs.data() + 1, vs.data() + 1, kSteps);
            // Its turns, counted on a copy of the scan: a window that does not resolve them is
            // narrowed and read again.
            counted.clear();
            Scan counting = scan;
            for (int k = 1; k <= kSteps; ++k) advance(counting, xs[k], vs[k], counted);
            const int found = static_cast<int>(counted.size());
            if (3 * found > kSteps && end - cursor > 64.0 * std::numeric_limits<double>::epsilon() * std::fabs(end)) {
                width = w / 4.0;
                continue;
            }
            scan = counting;
            turns.insert(turns.end(), counted.begin(), counted.end());
            cursor = end;
            if (trend.record(w, cursor, b) * kSteps > CostTrend::kMargin * evaluationsLeft()) throw OutOfTime{};
            // The next window holds a turn to about 3.4 steps: few samples beyond the three to a
            // turn a window needs (the evaluations of the scan are most of its cost).
            width = w * std::clamp(kSteps / 3.4 / std::max(found, 1), 0.25, 4.0);
        }
        if (turns.size() < 2) return false;
        // The pieces end at the turns of the smoother kind (maxima or minima): a kink, which no
        // rule sees beside an end, then lies within a piece, whose estimate shows it.
        double sharpness[2] = {0.0, 0.0};
        for (size_t k = 0; k < turns.size(); ++k) sharpness[k % 2] += turns[k].sharpness;
        const size_t parity = sharpness[1] <= sharpness[0] ? 1 : 0;
        std::vector<double> position(turns.size());
        std::vector<char> exact(turns.size(), 0), boundary(turns.size(), 0);
        // Every second turn of that kind: a piece of two periods, which the 21-point rule
        // integrates far beyond seven digits when the integrand is smooth within it.
        for (size_t k = 0; k < turns.size(); ++k) {
            position[k] = turns[k].at;
            boundary[k] = k % 4 == parity;
        }
        // The turns `ks` found exactly, all at once: each by the golden sections of
        // numeric::goldenSection (28 steps narrow the bracket of two scan steps to 1.4e-6 of it: a
        // kink so placed leaves beside the piece's end a sliver whose share of the piece's error is
        // about the square of that, far below its own digits), taken a step at a time for all of
        // them, so that each step reads the formula once for every turn. Each turn takes the same
        // points, in the same order, as a search of its own.
        const auto refineAll = [&](const std::vector<size_t>& ks) {
            constexpr double ratio = 0.6180339887498949;  // as numeric::goldenSection has it
            constexpr int kGoldenSteps = 28;
            struct Lane {
                double lo, hi, x1, x2, s1, s2, sign;
            };
            const size_t n = ks.size();
            if (n == 0) return;
            std::vector<Lane> lanes(n);
            std::vector<double> xs(2 * n), vs(2 * n);
            for (size_t i = 0; i < n; ++i) {
                Lane& l = lanes[i];
                l.lo = turns[ks[i]].lo;
                l.hi = turns[ks[i]].hi;
                l.sign = turns[ks[i]].maximum ? -1.0 : 1.0;
                l.x1 = l.hi - ratio * (l.hi - l.lo);
                l.x2 = l.lo + ratio * (l.hi - l.lo);
                xs[2 * i] = l.x1;
                xs[2 * i + 1] = l.x2;
            }
            values(xs.data(), vs.data(), 2 * n);
            for (size_t i = 0; i < n; ++i) {
                lanes[i].s1 = lanes[i].sign * vs[2 * i];
                lanes[i].s2 = lanes[i].sign * vs[2 * i + 1];
            }
            std::vector<size_t> moving;
            std::vector<char> placedLow;
            moving.reserve(n);
            placedLow.reserve(n);
            for (int k = 0; k < kGoldenSteps; ++k) {
                moving.clear();
                placedLow.clear();
                xs.clear();
                for (size_t i = 0; i < n; ++i) {
                    Lane& l = lanes[i];
                    if (!(l.lo < l.hi && l.x1 < l.x2)) continue;
                    if (l.s1 <= l.s2) {
                        l.hi = l.x2;
                        l.x2 = l.x1;
                        l.s2 = l.s1;
                        l.x1 = l.hi - ratio * (l.hi - l.lo);
                        xs.push_back(l.x1);
                        placedLow.push_back(1);
                    } else {
                        l.lo = l.x1;
                        l.x1 = l.x2;
                        l.s1 = l.s2;
                        l.x2 = l.lo + ratio * (l.hi - l.lo);
                        xs.push_back(l.x2);
                        placedLow.push_back(0);
                    }
                    moving.push_back(i);
                }
                if (moving.empty()) break;
                vs.resize(xs.size());
                values(xs.data(), vs.data(), xs.size());
                for (size_t m = 0; m < moving.size(); ++m) {
                    Lane& l = lanes[moving[m]];
                    // The point just placed: x1 where the upper part was dropped, else x2.
                    (placedLow[m] ? l.s1 : l.s2) = l.sign * vs[m];
                }
            }
            for (size_t i = 0; i < n; ++i) position[ks[i]] = lanes[i].s1 <= lanes[i].s2 ? lanes[i].x1 : lanes[i].x2;
        };
        const auto piecesOf = [&]() {
            std::vector<Piece> pieces;
            std::vector<size_t> ends;  // the turn that ends each piece (turns.size() for b)
            pieces.reserve(turns.size() / 4 + 2);
            ends.reserve(turns.size() / 4 + 2);
            double from = a;
            for (size_t k = 0; k <= turns.size(); ++k) {
                if (k < turns.size() && !boundary[k]) continue;
                const double to = k < turns.size() ? position[k] : b;
                if (to > from) {
                    Piece p;
                    p.a = from;
                    p.b = to;
                    pieces.push_back(p);
                    ends.push_back(k);
                }
                from = std::max(from, to);
            }
            return std::make_pair(std::move(pieces), std::move(ends));
        };
        std::vector<Piece> pieces;
        std::vector<size_t> ends;  // named, not bound: the lambdas below capture them
        std::tie(pieces, ends) = piecesOf();
        const auto integrateOne = [&](Piece& p) {
            p.value = kronrod<21>(p.a, p.b, p.error, p.absolute);
            // The difference of the two orders overstates the error of the higher by far on a
            // smooth piece: scaled as QUADPACK scales it.
            if (p.absolute > 0.0)
                p.error = p.absolute * std::min(1.0, std::pow(200.0 * p.error / p.absolute, 1.5));
        };
        for (Piece& p : pieces) integrateOne(p);
        // Pieces whose estimate is far from their own digits: their turns found exactly, and each
        // such turn a boundary. Where one kind of turn is far sharper than the other, first only
        // the turns of that kind (the kinks of |sin|, whose pieces between them are then smooth);
        // where a piece stays far from its digits, or both kinds are alike, all of its turns. A
        // piece that keeps its ends keeps its value.
        const auto splitBad = [&](bool everyTurn) {
            bool refined = false;
            std::vector<size_t> refine;
            size_t start = 0;  // the turn that starts the piece (the first turn for the piece from a)
            for (size_t j = 0; j < pieces.size(); ++j) {
                const size_t last = std::min(ends[j], turns.size() - 1);
                if (pieces[j].error > 1e-7 * pieces[j].absolute + std::numeric_limits<double>::min()) {
                    for (size_t k = start; k <= last; ++k) {
                        if (!everyTurn && k % 2 == parity % 2) continue;
                        if (!exact[k]) refine.push_back(k);
                        exact[k] = 1;
                        boundary[k] = 1;
                    }
                    refined = true;
                }
                start = last;
            }
            refineAll(refine);
            if (!refined) return;
            auto [split, splitEnds] = piecesOf();
            size_t old = 0;
            for (Piece& p : split) {
                while (old < pieces.size() && pieces[old].a < p.a) ++old;
                if (old < pieces.size() && pieces[old].a == p.a && pieces[old].b == p.b) {
                    p = pieces[old];
                } else {
                    integrateOne(p);
                }
            }
            pieces = std::move(split);
            ends = std::move(splitEnds);
        };
        if (sharpness[parity] < 0.8 * sharpness[1 - parity]) splitBad(false);
        splitBad(true);
        if (out.empty()) {
            out = std::move(pieces);
        } else {
            out.insert(out.end(), pieces.begin(), pieces.end());
        }
        return true;
    }

    // The integrand at the 256 even steps of [a, b] (an end without value reads 0): the look
    // that the readers of long oscillations and staircases share.
    std::vector<double> evenLook(double a, double b) const {
        std::vector<double> x(kEvenSteps + 1), v(kEvenSteps + 1);
        for (int k = 0; k <= kEvenSteps; ++k) x[k] = a + (b - a) * k / kEvenSteps;
        values(x.data(), v.data(), x.size());
        return v;
    }

    // Where [a, b] holds many periods of a smooth oscillation: pieces of about fifty periods each,
    // from a, by the 257-point Gauss-Kronrod rule, whose difference from its 128-point Gauss rule
    // shows whether the piece is resolved (a Gauss rule integrates an oscillation far beyond seven
    // digits once it has a little more than one and a half points to a period; the Kronrod points
    // that check it bring the cost to about four evaluations a period, where rules of 61 points
    // took seven). The width follows the oscillation: a piece that is not resolved is narrowed and
    // taken again, and one resolved with much to spare lets the next grow a little, so that a
    // steady oscillation settles on a width that is seldom refused. A piece that stays unresolved
    // when narrowed again and again holds a kink or a jump, which this does not read: the pieces
    // end there, and the rest is left to the caller.
    // `turns` is how many times an even look of 256 steps over [a, b] saw the integrand turn, and
    // `noise` the size of a change that is none. Returns where the pieces end (b when they cover
    // the range).
    double steadyPieces(double a, double b, int turns, double noise, std::vector<Piece>& out) const {
        const double h = firstWidth(a, b, noise, turns);
        if (!(h > 0.0)) return a;
        // A stretch of many pieces is cut into parts of equal width, each summed by its own run
        // of pieces (the parts after the first find their own first width), on worker threads.
        // The parts depend on the stretch alone, never on the threads or their timing: the pieces,
        // and so the value, are the same to the last bit however the parts are shared out.
        double expected = (b - a) / h;
        // An oscillation that quickens along the stretch (sin(x^2)) holds far more pieces than
        // its start tells: the width at the middle counts too.
        if (expected >= 4.0 && expected < kMostParts * kPiecesPerPart) {
            const double middle = firstWidth(a + 0.5 * (b - a), b, noise, 0);
            if (middle > 0.0) expected = std::max(expected, (b - a) / middle);
        }
        const int parts = static_cast<int>(std::min<double>(kMostParts, std::floor(expected / kPiecesPerPart)));
        if (parts < 2) return steadyRun(a, b, h, 0.0, out);
        std::vector<double> ends(parts + 1);
        for (int j = 0; j <= parts; ++j) ends[j] = j == parts ? b : a + (b - a) * j / parts;
        std::vector<std::vector<Piece>> found(parts);
        std::vector<double> reached(parts);
        std::vector<std::exception_ptr> failed(parts);
        // The part j by the quadrature `q` (this thread's, or a worker's on its own integrand).
        const auto runPart = [&](const Quadrature& q, int j) {
            try {
                const double width = j == 0 ? h : q.firstWidth(ends[j], ends[j + 1], noise, 0, h);
                // The parts not this one's: what the rest of the stretch costs beyond this part.
                const double others = (b - a) - (ends[j + 1] - ends[j]);
                found[j].reserve(static_cast<size_t>(std::min(4096.0, 1.25 * (ends[j + 1] - ends[j]) / h + 4.0)));
                reached[j] = width > 0.0 ? q.steadyRun(ends[j], ends[j + 1], width, others, found[j])
                                         : ends[j];
            } catch (...) {
                failed[j] = std::current_exception();
            }
        };
        // Each part on its own copy of the integrand, whichever thread runs it: each counts on from
        // the evaluations made before the parts began, so that what a part finds, and whether it
        // runs out of evaluations, depends on the part alone.
        const long before = f_.evaluations();
        std::vector<std::optional<Integrand>> own(parts);
        Workers::shared().run(parts, [&](int, int j) {
            try {
                own[j].emplace(f_);
            } catch (...) {
                failed[j] = std::current_exception();
                return;
            }
            runPart(Quadrature(*own[j]), j);
        });
        for (const std::optional<Integrand>& g : own)
            if (g) f_.absorb(g->evaluations() - before);
        // In the order of the parts: a part that ends early (a kink or a jump) ends them all.
        for (int j = 0; j < parts; ++j) {
            if (failed[j]) std::rethrow_exception(failed[j]);
            out.insert(out.end(), found[j].begin(), found[j].end());
            if (reached[j] < ends[j + 1]) return reached[j];
        }
        return b;
    }

    // The width of a piece of about fifty periods at a: the turns near a counted by a first look
    // narrowed until it resolves them (three samples to a turn, shifted within their steps so that
    // no oscillation keeps in step). 0 where the look narrows to the doubles. `guess`, where it is
    // given, is such a width found nearby: the first look then spans about 64 turns of it.
    double firstWidth(double a, double b, double noise, int turns, double guess = 0.0) const {
        constexpr int kSteps = 256;
        double width = b - a, phase = 0.0;
        const auto countTurns = [&](double to) { return shiftedTurns(a, to, noise, (*this)(a), phase); };
        // The even look may alias: the first look is narrower, and shifted.
        width = guess > 0.0 ? std::min(width / 16.0, 2.56 * guess) : width / 16.0;
        do {
            width /= 4.0;
            if (!(width > 1e6 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(a), std::fabs(b))))
                return 0.0;
            turns = countTurns(a + width);
        } while (3 * turns > kSteps);
        // A hundred turns: fifty periods of an oscillation that turns twice in each.
        return 100.0 * width / std::max(turns, 1);
    }

    // The pieces of [a, b] from a, the first of width h (see steadyPieces); `beyond` is the width of
    // the rest of the stretch that other runs sum, which the projection of the cost counts as read
    // at the same widths. Returns where the pieces end.
    double steadyRun(double a, double b, double h, double beyond, std::vector<Piece>& out) const {
        constexpr int kFirstHalvings = 8, kMostNarrowings = 6;
        constexpr double kResolved = 1e-9, kSpare = 1e-13;
        int halvings = 0;
        double x = a;
        constexpr int kPiecePoints = 257;
        // The significant bits of a piece's width: a run whose width grows by a twentieth and
        // narrows by a fifth in turn comes back to a few widths (a piece at most a 32nd narrower
        // than chosen costs at most that much more).
        constexpr int kWidthBits = 5;
        CostTrend trend;
        while (x < b) {
            // A width of few bits: it adds to the ends exactly, so that the pieces of one width in
            // one binade have their points shifted alike by the doubles (see RoundedNodes). The
            // last piece takes the rest where that is not much wider than the others.
            const double width = std::ldexp(std::floor(std::ldexp(h, kWidthBits - std::ilogb(h))),
                                            std::ilogb(h) - kWidthBits);
            const double to = b - x <= 1.5 * h ? b : x + width;
            Piece p;
            p.a = x;
            p.b = to;
            p.value = placedKronrod<kPiecePoints>(x, to, p.error, p.absolute);
            if (!std::isfinite(p.value) || !(p.error <= kResolved * p.absolute)) {
                // The first piece may start too wide (halved down to a few periods); the others
                // follow a change of the oscillation (narrowed by a fifth at a time).
                if (++halvings > (x == a ? kFirstHalvings : kMostNarrowings) || !(to - x > 64.0 * std::numeric_limits<double>::epsilon() * std::fabs(to)))
                    return x;
                h *= x == a ? 0.5 : 0.8;
                continue;
            }
            // The difference of the two orders overstates the error of the higher by far on a
            // smooth piece: scaled as QUADPACK scales it.
            if (p.absolute > 0.0) p.error = p.absolute * std::min(1.0, std::pow(200.0 * p.error / p.absolute, 1.5));
            out.push_back(p);
            if (halvings == 0 && p.error <= kSpare * p.absolute) h *= 1.05;
            halvings = 0;
            // What the rest will cost at the widths of the last pieces, growing as they grew: an
            // oscillation of more periods than the integral's time can sum ends here, not when
            // its evaluations have run out.
            const double rest = trend.record(to - x, to, b) + (beyond > 0.0 ? beyond / (to - x) : 0.0);
            if (trend.known() && rest * kPiecePoints > CostTrend::kMargin * evaluationsLeft()) throw OutOfTime{};
            x = to;
        }
        return b;
    }

    // One piece between each two jumps, where [a, b] is a staircase of many of them (int(100*sin(x))):
    // a few close looks find the integrand constant between its samples, and 256 even steps change
    // at some of them (a single jump so found costs far less than halvings that close in on it). The steps are then read window by window from the start, each window of 256
    // steps narrowed until no two changes follow one another (each jump alone in its step), each
    // jump narrowed by bisection to the doubles, and each piece between two jumps integrated by
    // one fixed rule. False where it is no such staircase.
    bool steps(double a, double b, const std::vector<double>& v, std::vector<Piece>& out,
               const std::vector<double>& known = {}) const {
        constexpr int kSteps = kEvenSteps, kManyJumps = 1;
        double noise = 0.0;
        for (int k = 0; k <= kSteps; ++k) noise = std::max(noise, std::fabs(v[k]));
        noise *= 1e-12;
        const auto changes = [&](double x, double y) { return std::fabs(y - x) > noise; };
        int jumps = 0;
        for (int k = 1; k <= kSteps; ++k) jumps += changes(v[k - 1], v[k]);
        if (jumps < kManyJumps) return false;
        // Constant between close samples, to the last bit: 16 looks of 8 samples a millionth of a
        // step apart (on a range wide enough for such samples to differ).
        if (!(b - a > 1e12 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(a), std::fabs(b))))
            return false;
        int flat = 0;
        for (int look = 0; look < 16; ++look) {
            const double x0 = a + (b - a) * (look + 0.37) / 16.0, h = (b - a) * 1e-6 / kSteps;
            const double v0 = (*this)(x0);
            bool constant = v0 != 0.0;
            for (int k = 1; k < 8 && constant; ++k) constant = (*this)(x0 + k * h) == v0;
            flat += constant;
        }
        if (flat < 12) return false;
        // So must the step where the samples change most be, away from its ends: a smooth curve
        // added to a larger constant (x^64-20 over 0..1) is constant to the last bit wherever the
        // constant absorbs it, over most of the range, but changes throughout its steepest step.
        int steepest = 1;
        for (int k = 2; k <= kSteps; ++k)
            if (std::fabs(v[k] - v[k - 1]) > std::fabs(v[steepest] - v[steepest - 1])) steepest = k;
        {
            const double x0 = a + (b - a) * (steepest - 1 + 0.37) / kSteps, h = (b - a) * 1e-6 / kSteps;
            const double v0 = (*this)(x0);
            for (int k = 1; k < 8; ++k)
                if ((*this)(x0 + k * h) != v0) return false;
        }
        // A jump is placed to within a part of its step that keeps the sum of what all of them may
        // misplace (each its height times its bracket) a thousandth below the least error target
        // (1e-8 of the integral of |f|, here about the mean |f| times the range): with about eight
        // steps to a jump, the brackets then add up to a billionth of a 16th of the range over
        // the height. Where the staircase is 0 throughout, each is narrowed to the doubles.
        double meanSize = 0.0;
        for (int k = 0; k <= kSteps; ++k) meanSize += std::fabs(v[k]);
        meanSize /= kSteps + 1;
        std::vector<double> cuts, misplaced;
        // The first window is the even look itself where it saw no more jumps than a window is
        // meant to hold (a step in eight); otherwise it holds about as many jumps as the even look
        // saw in a few of its steps.
        double cursor = a, left = v[0];
        double width = jumps <= kSteps / 8 ? b - a : (b - a) / std::clamp(jumps / 4, 1, 64);
        std::vector<double> xs(kSteps + 1), vs(kSteps + 1);
        while (cursor < b) {
            const double w = std::min(width, b - cursor);
            const double end = w >= b - cursor ? b : cursor + w;
            xs[0] = cursor;
            vs[0] = left;
            // A window over the whole range has the even look's samples.
            const bool whole = cursor == a && end == b;
            for (int k = 1; k <= kSteps; ++k) xs[k] = k == kSteps ? end : cursor + (end - cursor) * k / kSteps;
            if (whole) {
                std::copy(v.begin() + 1, v.end(), vs.begin() + 1);
            } else {
                values(xs.data() + 1, vs.data() + 1, kSteps);
            }
            int found = 0;
            bool isolated = true;
            for (int k = 1; k <= kSteps; ++k) {
                if (!changes(vs[k - 1], vs[k])) continue;
                ++found;
                if (k > 1 && changes(vs[k - 2], vs[k - 1])) isolated = false;
            }
            if (!isolated) {
                // Jumps closer than a billionth of the range: no staircase this reads.
                if (end - cursor <= 1e-9 * (b - a)) return false;
                width = w / 4.0;
                continue;
            }
            double height = 0.0;
            for (int k = 1; k <= kSteps; ++k) height = std::max(height, std::fabs(vs[k] - vs[k - 1]));
            const double bracket =
                height > 0.0 ? (end - cursor) / kSteps * std::min(1e-8, 1.6e-10 * meanSize / height) : 0.0;
            // The jump between two samples: bisection keeps the side whose value differs. The first
            // jump of every step that changes is narrowed at once for all of them, a halving at a
            // time, so that each halving reads the formula once for every step; each takes the same
            // points as a bisection of its own.
            struct Lane {
                int k;
                double lo, hi;
            };
            std::vector<Lane> lanes;
            for (int k = 1; k <= kSteps; ++k)
                if (changes(vs[k - 1], vs[k])) lanes.push_back({k, xs[k - 1], xs[k]});
            {
                std::vector<size_t> moving;
                std::vector<double> mids, at;
                for (int i = 0; i < 200; ++i) {
                    moving.clear();
                    mids.clear();
                    for (size_t j = 0; j < lanes.size(); ++j) {
                        const Lane& l = lanes[j];
                        if (!(l.hi - l.lo > bracket)) continue;
                        const double mid = l.lo + 0.5 * (l.hi - l.lo);
                        if (!(mid > l.lo && mid < l.hi)) continue;  // as narrow as the doubles allow
                        moving.push_back(j);
                        mids.push_back(mid);
                    }
                    if (moving.empty()) break;
                    at.resize(mids.size());
                    values(mids.data(), at.data(), mids.size());
                    for (size_t m = 0; m < moving.size(); ++m) {
                        Lane& l = lanes[moving[m]];
                        (changes(vs[l.k - 1], at[m]) ? l.hi : l.lo) = mids[m];
                    }
                }
            }
            for (const Lane& first : lanes) {
                const int k = first.k;
                // Where the value beyond the jump is not yet the later sample's, more jumps lie in
                // the step (a change by two stairs at once): each is found the same way.
                double from = xs[k - 1], low = vs[k - 1];
                for (int jump = 0; jump < 64; ++jump) {
                    double lo = first.lo, hi = first.hi;
                    if (jump > 0) {
                        lo = from;
                        hi = xs[k];
                        for (int i = 0; i < 200 && hi - lo > bracket; ++i) {
                            const double mid = lo + 0.5 * (hi - lo);
                            if (!(mid > lo && mid < hi)) break;
                            (changes(low, (*this)(mid)) ? hi : lo) = mid;
                        }
                    }
                    // The jump lies within [lo, hi]: the piece ends half way.
                    cuts.push_back(lo + 0.5 * (hi - lo));
                    misplaced.push_back(0.5 * height * (hi - lo));
                    if (hi >= xs[k]) break;
                    const double beyond = (*this)(hi);
                    if (!changes(beyond, vs[k])) break;
                    from = hi;
                    low = beyond;
                }
            }
            left = vs[kSteps];
            cursor = end;
            width = w * std::clamp(kSteps / 8.0 / std::max(found, 1), 0.25, 4.0);
        }
        // The pieces also end at the jumps and corners known beforehand (a jump that two close
        // ones hide from the samples is then still an end).
        std::vector<std::pair<double, double>> ends;
        ends.reserve(cuts.size() + known.size() + 1);
        for (size_t j = 0; j < cuts.size(); ++j) ends.emplace_back(cuts[j], misplaced[j]);
        for (const double c : known)
            if (c > a && c < b) ends.emplace_back(c, 0.0);
        if (!known.empty()) std::sort(ends.begin(), ends.end());
        ends.emplace_back(b, 0.0);
        out.reserve(out.size() + ends.size());
        double from = a;
        for (const auto& [to, uncertain] : ends) {
            if (!(to > from)) continue;
            Piece p;
            p.a = from;
            p.b = to;
            // A piece that three looks find constant to the last bit is its value times its width;
            // any other is integrated by the 15-point rule.
            const double level = (*this)(from + 0.5 * (to - from));
            if ((*this)(from + 0.25 * (to - from)) == level && (*this)(from + 0.75 * (to - from)) == level) {
                p.value = level * (to - from);
                p.absolute = std::fabs(p.value);
                p.error = 0.0;
            } else {
                p.value = kronrod<15>(p.a, p.b, p.error, p.absolute);
            }
            p.error += uncertain;
            out.push_back(p);
            from = to;
        }
        return true;
    }

private:
    const Integrand& f_;
};

// The pieces by their error estimates, largest on top; the pieces themselves read in any order.
struct PieceQueue : std::priority_queue<Piece> {
    const std::vector<Piece>& pieces() const { return c; }
    // Many pieces at once, ordered once rather than one by one.
    void adopt(std::vector<Piece>&& more) {
        if (c.empty()) {
            c = std::move(more);
        } else {
            c.insert(c.end(), more.begin(), more.end());
        }
        std::make_heap(c.begin(), c.end(), comp);
    }
};

// An excluded part of the range: a point's fitted sides, or a stretch without values.
struct Barrier {
    double from = 0.0, to = 0.0;
    bool singularFrom = false, singularTo = false;  // whether the pieces beside it meet a singularity
    double point = std::numeric_limits<double>::quiet_NaN();  // the point of a point's fitted sides
};

}  // namespace

double targetError(double value, double absolute) {
    const double digits =
        value == 0.0 ? 0.0 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 6);
    return std::max({digits, 1e-8 * absolute, std::numeric_limits<double>::min()});
}

Estimate integrate(const Integrand& f, double lower, double upper, const Layout& layout) {
    const Quadrature q(f);
    const double span = upper - lower;
    Estimate total;
    std::vector<Barrier> barriers;
    for (const Point& p : layout.points) {
        Barrier b{p.at, p.at};
        b.point = p.at;
        const auto side = [&](const Side& s, double direction, double& edge, bool& singular) {
            singular = s.singular();
            double reach = s.reach;
            if (s.kind == Approach::Bounded) {
                const double room = direction < 0 ? p.at - lower : upper - p.at;
                reach = std::max(std::min(2.5e-4 * std::max(1.0, span), 0.25 * room), s.reach);
                // Summed over its half-periods where it changes sign; otherwise the mean its
                // partial integrals settle on.
                const OscillatingTail halves = oscillatingTail(f, p.at, direction, reach);
                Estimate tail;
                if (halves.found) {
                    tail = {halves.value, halves.error, halves.absolute};
                } else {
                    tail = q.oscillatingSide(p.at, direction, reach);
                }
                total.value += tail.value;
                total.error += tail.error;
                total.absolute += tail.absolute;
            } else {
                total.value += s.tail();
                total.error += s.tailError + 1e-15 * std::fabs(s.tail());
                total.absolute += std::fabs(s.tail());
            }
            edge = p.at + direction * reach;
        };
        if (p.hasLeft) side(p.left, -1.0, b.from, b.singularFrom);
        if (p.hasRight) side(p.right, 1.0, b.to, b.singularTo);
        barriers.push_back(b);
    }
    for (const Stretch& s : layout.stretches) barriers.push_back({s.from, s.to, true, true});
    std::sort(barriers.begin(), barriers.end(),
              [](const Barrier& p, const Barrier& r) { return p.from < r.from; });

    // The pieces between the barriers, split at the jumps.
    PieceQueue open;
    // Pieces of one period each, whose fixed rule needs no check by halves: gathered first, and
    // ordered by their estimates once.
    std::vector<Piece> settled;
    const auto settle = [&settled](std::vector<Piece>& pieces) {
        if (settled.empty()) {
            settled = std::move(pieces);
        } else {
            settled.insert(settled.end(), pieces.begin(), pieces.end());
        }
    };
    // A rule is blind to what lies between its points: no piece starts wider than a 64th of the
    // range. Towards a point beside a piece, the pieces grow in a geometric series from the point's
    // fitted side, so that each sees the integrand change by a bounded factor.
    const double widest = span / 64.0;
    const auto regular = [&](double a, double b, bool singularA, bool singularB, double pointA,
                             double pointB) {
        if (defined(pointA)) {
            for (double s = a - pointA; s > 0.0 && pointA + 2.0 * s < a + 0.5 * (b - a); s *= 2.0) {
                open.push(q.rule(a, pointA + 2.0 * s, false, false));
                a = pointA + 2.0 * s;
            }
            singularA = false;
        }
        if (defined(pointB)) {
            for (double s = pointB - b; s > 0.0 && pointB - 2.0 * s > b - 0.5 * (b - a); s *= 2.0) {
                open.push(q.rule(pointB - 2.0 * s, b, false, false));
                b = pointB - 2.0 * s;
            }
            singularB = false;
        }
        if (!singularA && !singularB) {
            std::vector<Piece> pieces;
            const std::vector<double> look = q.evenLook(a, b);
            if (q.periods(a, b, look, pieces) || q.steps(a, b, look, pieces)) {
                settle(pieces);
                return;
            }
        }
        const int n = std::max(1, static_cast<int>(std::ceil((b - a) / widest)));
        for (int k = 0; k < n; ++k) {
            const double from = k == 0 ? a : a + (b - a) * k / n,
                         to = k == n - 1 ? b : a + (b - a) * (k + 1) / n;
            open.push(q.rule(from, to, singularA && k == 0, singularB && k == n - 1));
        }
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    // The jumps and corners, and over a vast range the decades out from its ends and from 0.
    std::vector<double> cuts = decadeCuts(lower, upper);
    cuts.insert(cuts.end(), layout.cuts.begin(), layout.cuts.end());
    std::sort(cuts.begin(), cuts.end());
    const auto add = [&](double a, double b, bool singularA, bool singularB, double pointA, double pointB) {
        auto cut = std::upper_bound(cuts.begin(), cuts.end(), a);
        // A staircase split by its own jumps is read as one: the reader finds the jumps again,
        // and each stretch between two of them would cost it a look of its own.
        if (!singularA && !singularB && !defined(pointA) && !defined(pointB) && cut != cuts.end() && *cut < b) {
            const std::vector<double> inside(cut, std::lower_bound(cut, cuts.end(), b));
            std::vector<Piece> pieces;
            if (q.steps(a, b, q.evenLook(a, b), pieces, inside)) {
                settle(pieces);
                return;
            }
        }
        for (; cut != cuts.end() && *cut < b; ++cut) {
            regular(a, *cut, singularA, false, pointA, none);
            a = *cut;
            singularA = false;
            pointA = none;
        }
        if (b > a) regular(a, b, singularA, singularB, pointA, pointB);
    };
    double cursor = lower, pointCursor = none;
    bool singularCursor = false;
    for (const Barrier& b : barriers) {
        if (b.from > cursor) add(cursor, b.from, singularCursor, b.singularFrom, pointCursor, b.point);
        if (b.to >= cursor) {
            cursor = b.to;
            singularCursor = b.singularTo;
            pointCursor = b.point;
        }
    }
    if (upper > cursor) add(cursor, upper, singularCursor, false, pointCursor, none);

    // Halve the piece with the largest error until the estimates meet the target. A rule's
    // estimate (the difference of its two orders) can be blind to what neither order resolves,
    // such as many kinks or oscillations within a piece: every piece is first checked by its
    // halves, and the halves' estimates are never below half the departure of their sum from it.
    double value = total.value, error = total.error, absolute = total.absolute;
    // The part of the error that no halving reduces: the fitted sides and tails of the points, and
    // the pieces as narrow as the doubles allow.
    double fixed = total.error;
    std::vector<Piece> done;
    PieceQueue checked, unchecked = std::move(open);
    checked.adopt(std::move(settled));
    for (const PieceQueue* queue : {&checked, &unchecked})
        for (const Piece& p : queue->pieces()) {
            value += p.value;
            error += p.error;
            absolute += p.absolute;
        }
    // Where the time runs out first, the estimates of pieces that no rule resolves are no better
    // than guesses: the change of the total over the time's last part then bounds the error from
    // below.
    double halfway = std::numeric_limits<double>::quiet_NaN();
    bool exhausted = true;
    const long limit = f.evaluationLimit(), start = f.evaluations(), middle = start + (limit - start) / 2;
    for (int splits = 0; splits < kBudget && !(checked.empty() && unchecked.empty()); ++splits) {
        if (!defined(halfway) && (splits == kBudget / 2 || f.evaluations() >= middle)) halfway = value;
        if (f.evaluations() + kLastHalving >= limit) break;
        // The next piece to check, or the checked piece with the largest error.
        // A tenth of the target: the seventh digit is then the value's own rounding, not one off.
        if (unchecked.empty()) {
            const double target = targetError(value, absolute);
            // Where the fixed part alone is above a tenth of the target, halving cannot meet it:
            // the pieces are done once what they add is a hundredth of it (rather than halving
            // until the time runs out).
            if (error <= 0.1 * target || (fixed > 0.1 * target && error - fixed <= 0.01 * fixed)) {
                exhausted = false;
                break;
            }
        }
        PieceQueue& from = unchecked.empty() ? checked : unchecked;
        const Piece worst = from.top();
        from.pop();
        const double mid = worst.a + 0.5 * (worst.b - worst.a);
        if (!(mid > worst.a && mid < worst.b) ||
            worst.b - worst.a <= 64.0 * std::max(std::fabs(worst.a), std::fabs(worst.b)) *
                                     std::numeric_limits<double>::epsilon()) {
            done.push_back(worst);  // as narrow as the doubles allow: its estimate stays
            fixed += worst.error;
            continue;
        }
        Piece left = q.rule(worst.a, mid, worst.singularA, false);
        Piece right = q.rule(mid, worst.b, false, worst.singularB);
        // The halves' own estimates may both be blind: they carry the departure of their sum.
        const double departure = std::fabs(left.value + right.value - worst.value);
        left.error = std::max(left.error, 0.5 * departure);
        right.error = std::max(right.error, 0.5 * departure);
        value += left.value + right.value - worst.value;
        error += left.error + right.error - worst.error;
        absolute += left.absolute + right.absolute - worst.absolute;
        checked.push(left);
        checked.push(right);
    }
    const double settling = exhausted && defined(halfway) ? std::fabs(value - halfway) : 0.0;
    // Sum afresh, smallest errors first, so that the running corrections leave no rounding behind.
    std::vector<Piece> all;
    all.reserve(done.size() + checked.pieces().size() + unchecked.pieces().size());
    all.insert(all.end(), done.begin(), done.end());
    all.insert(all.end(), checked.pieces().begin(), checked.pieces().end());
    all.insert(all.end(), unchecked.pieces().begin(), unchecked.pieces().end());
    value = total.value;
    error = total.error;
    absolute = total.absolute;
    std::sort(all.begin(), all.end(), [](const Piece& p, const Piece& r) { return p.a < r.a; });
    for (const Piece& p : all) {
        value += p.value;
        error += p.error;
        absolute += p.absolute;
    }
    return {value, std::max(error, settling), absolute};
}

}  // namespace integration

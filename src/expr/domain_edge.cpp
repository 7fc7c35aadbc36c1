#include "expr/domain_edge.h"

#include <bit>

namespace domain_edge {

// A double's bits read as a signed integer order the positive doubles; the negative ones order
// backwards, so their magnitude is negated.
int64_t orderOf(double x) {
    const int64_t bits = std::bit_cast<int64_t>(x);
    return bits >= 0 ? bits : -(bits & INT64_MAX);
}

double fromOrder(int64_t k) {
    return k >= 0 ? std::bit_cast<double>(k) : -std::bit_cast<double>(-k);
}

}  // namespace domain_edge

/*
 * Each tally adds only the change in its own count to one shared atomic sum.
 */
#include "model/sample_tally.h"

#include <atomic>

namespace {
std::atomic<int64_t> heldPoints{0};
}  // namespace

SampleTally::~SampleTally() {
    heldPoints -= points_;
}

void SampleTally::set(int64_t points) {
    heldPoints += points - points_;
    points_ = points;
}

int64_t SampleTally::total() {
    return heldPoints.load();
}

#pragma once
// The sample points that one graph holds, counted into a total over every graph of the program, so
// that sampling can keep one graph and all graphs together within a memory budget. A graph's tally
// leaves the total when the graph is destroyed.

#include <cstdint>

class SampleTally {
public:
    SampleTally() = default;
    SampleTally(const SampleTally&) = delete;
    SampleTally& operator=(const SampleTally&) = delete;
    ~SampleTally();

    /// Records that the graph now holds `points` sample points (in place of its former count).
    void set(int64_t points);
    int64_t points() const { return points_; }

    /// Sample points held by every graph alive, together.
    static int64_t total();

private:
    int64_t points_ = 0;
};

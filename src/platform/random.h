#pragma once
// The pseudo-random source behind the formula function RND: values uniform in [0, 1).
// The program never seeds it itself; tests may replace it or reseed it for repeatable runs.

#include <cstdint>
#include <functional>

namespace platform {

/// Next value of the program's pseudo-random sequence, in [0, 1).
float nextRandom();

/// Restarts the built-in generator from a seed (tests).
void seedRandom(uint64_t seed);

/// Replaces the source (nullptr restores the built-in generator). Returns the previous one.
std::function<float()> installRandomSource(std::function<float()> source);

}  // namespace platform

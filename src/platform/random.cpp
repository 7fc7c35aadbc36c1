/*
 * Serves random floats from an installed source if there is one, else from a shared 64-bit
 * Mersenne Twister whose fixed seed makes each run start with the same sequence.
 */
#include "platform/random.h"

#include <random>
#include <utility>

namespace platform {

namespace {
constexpr uint64_t kDefaultSeed = 0x4f7276616e7461ULL;

std::mt19937_64& generator() {
    static std::mt19937_64 engine(kDefaultSeed);
    return engine;
}

std::function<float()>& installedSource() {
    static std::function<float()> source;
    return source;
}

float builtinRandom() {
    // 24 random bits give every float in [0, 1) on the 2^-24 grid, never 1 itself.
    return static_cast<float>(generator()() >> 40) * (1.0f / 16777216.0f);
}
}  // namespace

float nextRandom() {
    if (auto& source = installedSource()) return source();
    return builtinRandom();
}

// An installed source stays in place and is not affected by the seed.
void seedRandom(uint64_t seed) { generator().seed(seed); }

std::function<float()> installRandomSource(std::function<float()> source) {
    return std::exchange(installedSource(), std::move(source));
}

}  // namespace platform

#pragma once
// The probe of the small open-addressed tables keyed by the bits of a double (the jets at a curve's
// samples).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace open_table {

/// The slot of `key` in `slots` (a power of two of them, at least 2, never all full): Fibonacci
/// hashing of the bits (the top bits of the product, which every bit of the key moves: a float's
/// low bits are all 0), then the next slot on until the key or an empty one.
template <class Slot, class IsEmpty>
size_t slotOf(const std::vector<Slot>& slots, uint64_t key, IsEmpty isEmpty) {
    const size_t mask = slots.size() - 1;
    size_t k = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(slots.size())));
    while (!isEmpty(slots[k]) && slots[k].key != key) k = (k + 1) & mask;
    return k;
}

}  // namespace open_table

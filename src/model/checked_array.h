#pragma once
// Arrays with checked indexes, the storage behind the model's indexed properties and sample grids.
// Every index is a 32-bit integer counted from 0; an index outside the bounds (negative ones
// included) raises the subscript-out-of-range ModelError and reads or changes nothing.
//
//   CheckedArray<T, N>     fixed N elements (indexes 0..N-1), e.g. the 51 curvature positions;
//   Grid<T, Rank>          dimensioned at run time (each axis 0..upper), empty until dimensioned;
//   FixedFloatGrid<Rank>   fixed bounds, zero-filled, whose storage is allocated on the first write
//                          (a 101^3 implicit-surface grid is 4 MB that most graphs never use).
//
// In the grids the first index varies fastest, as the graph object's arrays are described.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/errors.h"

template <class T, int32_t Count>
class CheckedArray {
public:
    static_assert(Count > 0);
    /// Highest valid index.
    static constexpr int32_t kUpperBound = Count - 1;

    T& at(int32_t index) {
        check(index);
        return values_[static_cast<std::size_t>(index)];
    }
    const T& at(int32_t index) const {
        check(index);
        return values_[static_cast<std::size_t>(index)];
    }
    T get(int32_t index) const { return at(index); }
    void set(int32_t index, const T& value) { at(index) = value; }
    static constexpr int32_t upperBound() { return kUpperBound; }

    bool operator==(const CheckedArray&) const = default;

private:
    static void check(int32_t index) {
        // One unsigned test rejects negative indexes as well.
        if (static_cast<uint32_t>(index) > static_cast<uint32_t>(kUpperBound))
            model_error::throwSubscriptOutOfRange();
    }
    std::array<T, Count> values_{};
};

namespace grid_detail {
// Number of elements of a grid with the given upper bounds; refuses negative bounds and sizes that
// cannot be held in memory.
template <std::size_t Rank>
std::size_t elementCount(const std::array<int32_t, Rank>& upper) {
    uint64_t count = 1;
    for (int32_t bound : upper) {
        if (bound < 0) model_error::throwSubscriptOutOfRange();
        count *= static_cast<uint64_t>(bound) + 1;
        if (count > (uint64_t{1} << 34)) model_error::throwOutOfMemory();
    }
    return static_cast<std::size_t>(count);
}

template <std::size_t Rank>
std::size_t offsetOf(const std::array<int32_t, Rank>& upper, const std::array<int32_t, Rank>& index) {
    std::size_t offset = 0;
    for (std::size_t axis = Rank; axis-- > 0;) {
        if (static_cast<uint32_t>(index[axis]) > static_cast<uint32_t>(upper[axis]))
            model_error::throwSubscriptOutOfRange();
        offset = offset * (static_cast<std::size_t>(upper[axis]) + 1) + static_cast<std::size_t>(index[axis]);
    }
    return offset;
}
}  // namespace grid_detail

template <class T, std::size_t Rank>
class Grid {
public:
    using Index = std::array<int32_t, Rank>;

    /// Gives the grid the bounds 0..upper on each axis, every element a fresh T{}; the old
    /// elements are released. A negative bound raises subscript-out-of-range and changes nothing.
    template <class... I>
    void dimension(I... upper) {
        static_assert(sizeof...(I) == Rank);
        Index bounds{static_cast<int32_t>(upper)...};
        std::vector<T> cells(grid_detail::elementCount(bounds));
        cells_.swap(cells);
        upper_ = bounds;
        dimensioned_ = true;
    }
    /// Back to the state before the first dimensioning: no elements, every access fails.
    void clear() {
        cells_.clear();
        cells_.shrink_to_fit();
        dimensioned_ = false;
        upper_ = Index{};
    }
    bool dimensioned() const { return dimensioned_; }
    /// Upper bound of one axis (0-based axis number); -1 while not dimensioned.
    int32_t upperBound(std::size_t axis) const { return dimensioned_ ? upper_.at(axis) : -1; }

    template <class... I>
    T& at(I... index) {
        return cells_[offset(Index{static_cast<int32_t>(index)...})];
    }
    template <class... I>
    const T& at(I... index) const {
        return cells_[offset(Index{static_cast<int32_t>(index)...})];
    }

    /// Every element, first index fastest.
    std::vector<T>& elements() { return cells_; }
    const std::vector<T>& elements() const { return cells_; }

private:
    std::size_t offset(const Index& index) const {
        if (!dimensioned_) model_error::throwSubscriptOutOfRange();
        return grid_detail::offsetOf(upper_, index);
    }
    Index upper_{};
    bool dimensioned_ = false;
    std::vector<T> cells_;
};

using FloatGrid2 = Grid<float, 2>;

template <std::size_t Rank>
class FixedFloatGrid {
public:
    using Index = std::array<int32_t, Rank>;
    explicit FixedFloatGrid(const Index& upper) : upper_(upper) {}

    /// The stored value; 0 for every position never written.
    template <class... I>
    float value(I... index) const {
        std::size_t offset = grid_detail::offsetOf(upper_, Index{static_cast<int32_t>(index)...});
        return cells_.empty() ? 0.0f : cells_[offset];
    }
    /// Writable element; the first write allocates the whole grid, zero-filled.
    template <class... I>
    float& at(I... index) {
        std::size_t offset = grid_detail::offsetOf(upper_, Index{static_cast<int32_t>(index)...});
        if (cells_.empty()) cells_.assign(grid_detail::elementCount(upper_), 0.0f);
        return cells_[offset];
    }
    int32_t upperBound(std::size_t axis) const { return upper_.at(axis); }
    /// True once any position has been written.
    bool allocated() const { return !cells_.empty(); }

private:
    Index upper_;
    std::vector<float> cells_;
};

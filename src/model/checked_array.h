#pragma once
// Arrays with checked indexes, the storage behind the model's indexed properties and sample grids.
// Every index is a 32-bit integer counted from 0; an index outside the bounds (negative ones
// included) raises the subscript-out-of-range ModelError and reads or changes nothing.
//
//   CheckedArray<T, N>     fixed N elements (indexes 0..N-1), e.g. the 51 curvature positions;
//   Grid<T, Rank>          dimensioned at run time (each axis 0..upper), empty until dimensioned;
//   FixedFloatGrid<Rank>   fixed bounds, zero-filled, whose storage covers the nodes in use only
//                          (a 101^3 implicit-surface grid is 4 MB that a 21^3 surface need not pay
//                          for, and most graphs never use).
//
// In the grids the first index varies fastest, as the graph object's arrays are described.

#include <algorithm>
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
    // A copy holds the same values under a stamp of its own.
    FixedFloatGrid(const FixedFloatGrid& other)
        : upper_(other.upper_), used_(other.used_), cells_(other.cells_) {}
    FixedFloatGrid& operator=(const FixedFloatGrid& other) {
        upper_ = other.upper_;
        used_ = other.used_;
        cells_ = other.cells_;
        changed_ = true;
        return *this;
    }

    /// The stored value; 0 for every position never written.
    template <class... I>
    float value(I... index) const {
        const Index node{static_cast<int32_t>(index)...};
        grid_detail::offsetOf(upper_, node);  // refuses an index beyond the fixed bounds
        if (!holds(node)) return 0.0f;
        return cells_[grid_detail::offsetOf(used_, node)];
    }
    /// Writable element. Storage covers the nodes given to useNodes; a write outside them takes
    /// the whole fixed grid, zero-filled, keeping what was stored.
    template <class... I>
    float& at(I... index) {
        const Index node{static_cast<int32_t>(index)...};
        grid_detail::offsetOf(upper_, node);  // refuses an index beyond the fixed bounds
        if (!holds(node)) resize(upper_);
        changed_ = true;
        return cells_[grid_detail::offsetOf(used_, node)];
    }
    /// Takes storage for the nodes 0..used on each axis (clamped to the fixed bounds), so that a
    /// small grid costs only its own nodes. Nodes inside both the old and the new storage keep
    /// their values; the others read 0.
    void useNodes(const Index& used) {
        Index clamped{};
        for (std::size_t axis = 0; axis < Rank; ++axis)
            clamped[axis] = std::clamp(used[axis], int32_t{0}, upper_[axis]);
        if (!cells_.empty() && clamped == used_) return;
        resize(clamped);
    }
    /// The fixed upper bound of an axis (the highest index accepted).
    int32_t upperBound(std::size_t axis) const { return upper_.at(axis); }
    /// True once storage has been taken (by a write or by useNodes).
    bool allocated() const { return !cells_.empty(); }
    /// Number of values held in storage.
    std::size_t storedValues() const { return cells_.size(); }
    /// A number that differs after every writable access (at, useNodes, assignment) from any
    /// number this or another grid returned before, so that a result computed from the grid can be
    /// kept as long as the grid's stamp stays the same.
    uint64_t stamp() const {
        if (changed_) {
            stamp_ = nextStamp();
            changed_ = false;
        }
        return stamp_;
    }

private:
    static uint64_t nextStamp() {
        static uint64_t last = 0;
        return ++last;
    }
    bool holds(const Index& node) const {
        if (cells_.empty()) return false;
        for (std::size_t axis = 0; axis < Rank; ++axis)
            if (node[axis] > used_[axis]) return false;
        return true;
    }
    void resize(const Index& used) {
        std::vector<float> cells(grid_detail::elementCount(used), 0.0f);
        if (!cells_.empty()) {
            // Copy the nodes both storages hold, axis 0 in runs.
            Index common{};
            for (std::size_t axis = 0; axis < Rank; ++axis) common[axis] = std::min(used[axis], used_[axis]);
            const std::size_t run = static_cast<std::size_t>(common[0]) + 1;
            std::size_t rows = 1;
            for (std::size_t axis = 1; axis < Rank; ++axis)
                rows *= static_cast<std::size_t>(common[axis]) + 1;
            for (std::size_t row = 0; row < rows; ++row) {
                Index node{};
                std::size_t rest = row;
                for (std::size_t axis = 1; axis < Rank; ++axis) {
                    const std::size_t count = static_cast<std::size_t>(common[axis]) + 1;
                    node[axis] = static_cast<int32_t>(rest % count);
                    rest /= count;
                }
                const float* from = &cells_[grid_detail::offsetOf(used_, node)];
                std::copy(from, from + run, &cells[grid_detail::offsetOf(used, node)]);
            }
        }
        cells_.swap(cells);
        used_ = used;
        changed_ = true;
    }

    Index upper_;
    Index used_{};  // highest node held in storage on each axis (storage empty: nothing held)
    std::vector<float> cells_;
    mutable uint64_t stamp_ = 0;
    mutable bool changed_ = true;
};

#pragma once
// Values of dialog fields as plain data: number boxes, colour swatches and position lists. No Qt
// here; the widgets copy these texts in and out.

#include <cstdint>
#include <string>
#include <vector>

namespace dialogs {

/// Reads the text of a box that holds a 32-bit float, independent of the process locale: a plain
/// number ("1.5", " -3", "2E3"), else a constant formula of the formula language ("2pi", "-pi/2",
/// "sqr(2)"), evaluated silently, else the text's leading number (0 when it has none). Never throws.
float readFloatText(const std::string& text);

/// Reads the text of a box that holds a 32-bit integer: its leading number rounded to the nearest
/// whole number (halves to even), held inside the range of a 32-bit integer; 0 without a number.
int32_t readIntegerText(const std::string& text);

/// A box that holds a 32-bit float. Filled from a graph, it keeps the exact value it was filled
/// with for as long as its text is unchanged, so that confirming a dialog without edits writes back
/// every value bit for bit (the text shows at most seven significant digits).
struct FloatField {
    std::string text;

    FloatField() = default;
    FloatField(const char* initial) : text(initial) {}
    FloatField(std::string initial) : text(std::move(initial)) {}

    /// Shows `value` as the program shows numbers and remembers it.
    void fill(float value);
    /// The value the box stands for (see readFloatText).
    float value() const;

    bool operator==(const FloatField& other) const { return text == other.text; }

private:
    bool filled_ = false;
    float filledValue_ = 0.0f;
    std::string filledText_;
};

/// A list of positions with its entry box and its three buttons "添加", "删除", "重置". A graph keeps
/// at most kMaxPositions positions per list.
struct PositionList {
    static constexpr int kMaxPositions = 50;

    std::vector<FloatField> rows;
    std::string entry;     ///< the entry box
    int selectedRow = -1;  ///< -1 when no row is selected

    /// "添加": appends the entry text as typed (also empty or not a number), then empties the entry.
    /// A list that already holds kMaxPositions rows refuses with a warning box and keeps the entry.
    /// Returns whether a row was added.
    bool add();
    /// "删除": removes the selected row; nothing without a selection.
    void removeSelected();
    /// "重置": removes every row and empties the entry.
    void reset();

    /// Rows from the positions 1..count of a graph's array (count held to 0..kMaxPositions).
    template <typename Array>
    void fill(const Array& positions, int32_t count) {
        rows.clear();
        if (count > kMaxPositions) count = kMaxPositions;
        for (int32_t i = 1; i <= count; ++i) {
            rows.emplace_back();
            rows.back().fill(positions.at(i));
        }
    }
    /// Writes the rows as positions 1..n and returns n.
    template <typename Array>
    int32_t write(Array& positions) const {
        int32_t n = 0;
        for (const FloatField& row : rows) {
            if (n >= kMaxPositions) break;
            positions.at(++n) = row.value();
        }
        return n;
    }

    /// Lists compare by their rows; the entry box and the selection are not a value.
    bool operator==(const PositionList& other) const { return rows == other.rows; }
};

/// The texts of the shared pick lists.
const std::vector<std::string>& lineWidthItems();   ///< "1" .. "8"
const std::vector<std::string>& markerSizeItems();  ///< "1" .. "9"
const std::vector<std::string>& markerItems();      ///< "实心圆" .. "十字丝形"

/// The item position of a stored value v for a list whose item p stands for p + 1; -1 (no item)
/// when v has no item in a list of `itemCount` items.
int itemForValue(int32_t value, int itemCount);

}  // namespace dialogs

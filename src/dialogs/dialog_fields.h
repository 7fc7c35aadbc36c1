#pragma once
// Values of dialog fields as plain data: number boxes, colour swatches and position lists. No Qt
// here; the widgets copy these texts in and out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dialogs {

/// `text` without the blanks, tabs and line breaks at its two ends.
std::string_view trimmedText(std::string_view text);

/// Reads the text of a box that holds a 32-bit float, independent of the process locale: a plain
/// number ("1.5", " -3", "2E3"), else a constant formula of the formula language ("2pi", "-pi/2",
/// "sqr(2)"), evaluated silently, else the text's leading number (0 when it has none). Never throws.
float readFloatText(const std::string& text);

/// The value of a number box's text when it stands for one: a plain number or a constant formula
/// (as readFloatText reads them) within the range of a 32-bit float. Nothing for any other text:
/// empty, not a number ("abc", "nan"), or beyond the float range ("1e400", "-1e39").
std::optional<float> parseFloatText(const std::string& text);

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
    /// Whether OK may take the box: it still shows the value it was filled with, or its text is one
    /// that parseFloatText accepts.
    bool acceptable() const;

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

/// The checks OK runs before a dialog writes anything into a graph. Each check either passes or
/// shows its message; after the first refusal the later checks pass silently, so that OK shows one
/// message and names one control to focus. A dialog checks only the boxes it will use.
class OkCheck {
public:
    /// A number box: refused with "存在非法数据。" (title "错误") unless it is acceptable.
    void number(const FloatField& field, const char* box);
    /// A number box that may also stay empty (it then stands for 0).
    void numberOrEmpty(const FloatField& field, const char* box);
    /// A box of a whole number (a step or level count), read the same way.
    void number(const std::string& text, const char* box);
    /// A range of the graph's variable after the number checks of its two boxes: a minimum equal
    /// to its maximum leaves nothing to sample or draw and is refused with the fields named as
    /// their labels show them ("最小 x 和最大 x 不能相等。", title "错误"); `box` is the control
    /// to focus.
    void range(const FloatField& min, const FloatField& max, const char* box, const std::string& minLabel,
               const std::string& maxLabel);
    /// Every row of a position list; a refusal names the list's control `box`.
    void positions(const PositionList& list, const char* box);
    /// A formula the graph will sample: an empty one is refused with "请输入<label>。" (title
    /// "错误"); one that does not compile shows the compiler's own box (title "语法错误").
    void formula(const std::string& text, const char* box, const std::string& label);

    bool passed() const { return refusedBox_.empty(); }
    /// The object name of the refused control; empty when every check passed.
    const std::string& refusedBox() const { return refusedBox_; }

private:
    void refuse(const char* box) { refusedBox_ = box; }
    std::string refusedBox_;
};

/// The texts of the shared pick lists.
const std::vector<std::string>& lineWidthItems();   ///< "1" .. "8"
const std::vector<std::string>& markerSizeItems();  ///< "1" .. "9"
const std::vector<std::string>& markerItems();      ///< "实心圆" .. "十字丝形"
/// The thirteen material presets "Artdeco" .. "Winter"; position p stands for material p + 1.
const std::vector<std::string>& materialItems();
/// The colour maps "Rainbow", "Earth", "Fiery", "Marine", "Grey".
const std::vector<std::string>& colorMapItems();

/// The item position of a stored value v for a list whose item p stands for p + 1; -1 (no item)
/// when v has no item in a list of `itemCount` items.
int itemForValue(int32_t value, int itemCount);

/// What a pick list shows: the chosen item's position (-1 when none is chosen) and the text in its
/// box: the chosen item's text, a text a caller set, or what the user typed.
struct ListState {
    int item = -1;
    std::string text;
    bool operator==(const ListState&) const = default;
};

/// How a list reads a box text that is no item's text.
enum class ListReading {
    ItemsOnly,     ///< only an item's own text stands for an item
    WholeNumbers,  ///< also a typed whole number n in 1..count stands for item n - 1 (width, size lists)
};

/// The one list reader of every dialog: the position of the item a list stands for, or -1 when it
/// stands for none (the property then keeps its value; a new graph keeps its default).
/// - The chosen item, while the box shows its text (or shows nothing).
/// - Else the first item whose text equals the box's text exactly (a caller's or a typed text).
/// - Else, with ListReading::WholeNumbers, a text that is a whole number n with 1 <= n <= count
///   (blanks around it allowed, "3.0" is 3): item n - 1.
/// Any other text stands for no item.
int readList(const std::vector<std::string>& items, const ListState& shown, ListReading reading);

/// A pick list bound to a whole-number property whose item p stands for the value p + 1 (the width,
/// size, marker and material lists). After a fill it remembers the value it was filled with: as
/// long as the list shows what the fill left, value() gives back exactly that value, also one the
/// list has no item for. Otherwise the list stands for what readList reads.
class ValueList {
public:
    /// A list that shows `item` (Load's choice; -1 none) of `items`, which must outlive the list
    /// (the shared item tables are static).
    ValueList(const std::vector<std::string>& items, ListReading reading, int item);
    /// A list that shows `text` in its box with no item chosen.
    ValueList(const std::vector<std::string>& items, ListReading reading, std::string text);

    const std::vector<std::string>& items() const { return *items_; }
    ListReading reading() const { return reading_; }

    /// What the list shows; the widget binding reads it in and out.
    ListState shown;

    /// Chooses the item at `position` (-1 or out of range: no item, empty box).
    void choose(int position);
    /// Fill from a property: a value 1..count shows its item; any other value shows no item.
    void fill(int32_t value);
    /// Fill from a property: a value 1..count shows its item; any other value leaves the list as
    /// Load left it.
    void fillKeeping(int32_t value);
    /// The value to write back: the filled value while the list shows what the fill left; else the
    /// item read + 1; nothing when the list stands for no item (the property keeps its value).
    std::optional<int32_t> value() const;

    bool operator==(const ValueList& other) const { return shown == other.shown; }

private:
    const std::vector<std::string>* items_;
    ListReading reading_;
    bool filled_ = false;
    int32_t filledValue_ = 0;
    ListState shownAtFill_;
};

/// An option group whose options stand for the values `first`..`last` (FillStyle 1..5, Show 1..3,
/// Smoothness 1..3, TexMode 1..2). Like ValueList it remembers a fill: while the choice is the one
/// the fill left, value() gives back the filled value, also one no option stands for.
class OptionGroup {
public:
    OptionGroup(int32_t first, int32_t last, int32_t chosenValue)
        : chosen(chosenValue), first_(first), last_(last) {}

    int32_t chosen;  ///< the value of the chosen option

    bool stands(int32_t value) const { return value >= first_ && value <= last_; }

    /// Fill from a property: chooses the option of `value`; a value without an option leaves the
    /// choice as it is.
    void fill(int32_t value) { fillShowing(value, stands(value) ? value : chosen); }
    /// Fill from a property whose option is chosen by a rule of its own (TexMode: 1 the first
    /// option, anything else the second): remembers `value` and chooses `option`.
    void fillShowing(int32_t value, int32_t option);
    /// The value to write back: the filled value while the choice is the one the fill left, else
    /// the chosen option's value.
    int32_t value() const;

    bool operator==(const OptionGroup& other) const { return chosen == other.chosen; }

private:
    int32_t first_, last_;
    bool filled_ = false;
    int32_t filledValue_ = 0;
    int32_t chosenAtFill_ = 0;
};

}  // namespace dialogs

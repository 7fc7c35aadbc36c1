/*
 * Turns what the user typed or picked into the numbers a graph stores, and checks it on OK. Text
 * is read as a plain number first and as a constant formula second; the strict reader can fail,
 * while the lenient one ends in some number. Fields filled from a graph remember the original
 * value beside what they showed, and return it for as long as the display is unchanged. OkCheck
 * runs its checks in sequence and goes quiet after the first refusal, so the user gets one message
 * at a time.
 */
#include "dialogs/dialog_fields.h"

#include <cmath>
#include <exception>
#include <limits>
#include <memory>

#include "expr/expression.h"
#include "expr/globals.h"
#include "expr/number_text.h"
#include "expr/precise_formula.h"
#include "expr/text_cleanup.h"
#include "platform/messages.h"

namespace dialogs {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A range box may hold a formula such as "2pi": compile and evaluate it with every variable at 0.
// The compiler reports syntax errors as boxes; a number box is not a formula field, so they are
// collected and dropped here, and a text that is no formula falls back to its leading number.
// Whether compiled text refers to a variable (written UU, VV, XX, ..., TT, and NN for an index).
bool usesVariable(const std::string& postfix) {
    static const char* const names[] = {"UU", "VV", "XX", "YY", "ZZ", "AA", "RR", "BB", "TT", "NN"};
    // Compares whole tokens between spaces, so a longer token that merely contains "UU" does not
    // count. Doubled spaces give an empty token, which matches no name.
    std::size_t start = 0;
    while (start < postfix.size()) {
        std::size_t end = postfix.find(' ', start);
        if (end == std::string::npos) end = postfix.size();
        const std::string_view token(postfix.data() + start, end - start);
        for (const char* name : names)
            if (token == name) return true;
        start = end + 1;
    }
    return false;
}

bool evaluateConstantFormula(std::string_view text, float& value, bool variablesAllowed = true) {
    // The flag and the message sink both outlive this call. They are restored after the try block,
    // and catch (...) makes sure that an exception gets there too; otherwise later errors would
    // stay hidden.
    const bool showErrors = ShowEvalErrors;
    ShowEvalErrors = false;
    auto silent = std::make_shared<platform::RecordingMessageSink>();
    auto previous = platform::installMessageSink(silent);
    bool ok = false;
    try {
        Formula compiler;
        std::string postfix;
        if (compiler.InfixToPostfix(formula_text::InsertMultiplySigns(std::string(text)), postfix) == 0 &&
            !postfix.empty() && (variablesAllowed || !usesVariable(postfix))) {
            // Evaluated in double with π and rounded once to float, so that "5*pi" stands within
            // half a float step of 5π; only a text the double evaluation cannot read (a random
            // number) goes to the evaluator.
            const precise_formula::PreciseFormula precise(postfix);
            if (precise.readable()) {
                const std::optional<float> result = precise_formula::nearestFloat(precise);
                ok = result.has_value();
                if (ok) value = *result;
            } else {
                float result = 0.0f;
                ok = compiler.DoEvaluate(postfix, false, result, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) &&
                     result != UndefinedValue && std::isfinite(result);
                if (ok) value = result;
            }
        }
    } catch (...) {
        ok = false;
    }
    platform::installMessageSink(previous);
    ShowEvalErrors = showErrors;
    return ok;
}

}  // namespace

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmedText(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<float> parseFloatText(const std::string& text) {
    const std::string_view body = trimmedText(text);
    if (body.empty()) return std::nullopt;
    const NumberPrefix plain = scanNumber(body);
    // In "2pi" the leading number covers one of three characters, so the text goes on to the
    // formula reading.
    if (plain.length > 0 && plain.length == body.size()) {
        // Written as a negated comparison so that NaN is refused along with values too large for a
        // float.
        if (!(std::fabs(plain.value) <= static_cast<double>(std::numeric_limits<float>::max())))
            return std::nullopt;
        return static_cast<float>(plain.value);
    }
    // A constant formula only: "abc" reads as a product of variables, which is no number.
    float value = 0.0f;
    if (evaluateConstantFormula(body, value, false)) return value;
    return std::nullopt;
}

// The lenient counterpart of parseFloatText: it accepts formulas with variables, taken at 0, and
// falls back to the leading number instead of failing. Run the checks first if bad text must be
// refused.
float readFloatText(const std::string& text) {
    const std::string_view body = trimmedText(text);
    const NumberPrefix plain = scanNumber(body);
    if (plain.length > 0 && plain.length == body.size()) return static_cast<float>(plain.value);
    float value = 0.0f;
    if (!body.empty() && evaluateConstantFormula(body, value)) return value;
    return static_cast<float>(leadingNumber(text));
}

int32_t readIntegerText(const std::string& text) {
    const double number = leadingNumber(text);
    // NaN would pass both limit tests below and reach the cast, which is undefined for it.
    if (std::isnan(number)) return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(number);
    // "2.5" becomes 2 and "3.5" becomes 4. Clamping comes before the cast because converting a
    // double outside the int32_t range is undefined.
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

// Keeps the float beside its text, so that opening a dialog and pressing OK returns the same value
// even where the text shows fewer digits.
void FloatField::fill(float value) {
    text = formatNumber(value);
    filled_ = true;
    filledValue_ = value;
    filledText_ = text;
}

float FloatField::value() const {
    // Only the text is compared: typing the filled text again after a change also brings the
    // original value back.
    if (filled_ && text == filledText_) return filledValue_;
    return readFloatText(text);
}

bool FloatField::acceptable() const {
    // An untouched value from the graph passes without being parsed.
    if (filled_ && text == filledText_) return true;
    return parseFloatText(text).has_value();
}

void OkCheck::number(const FloatField& field, const char* box) {
    if (!passed() || field.acceptable()) return;
    platform::showMessage("存在非法数据。", "错误", platform::MessageIcon::Warning);
    refuse(box);
}

void OkCheck::numberOrEmpty(const FloatField& field, const char* box) {
    if (!trimmedText(field.text).empty()) number(field, box);
}

void OkCheck::number(const std::string& text, const char* box) {
    // The temporary field has not been filled, so its text is parsed even when it came from a
    // graph.
    number(FloatField(text), box);
}

void OkCheck::range(const FloatField& min, const FloatField& max, const char* box,
                    const std::string& minLabel, const std::string& maxLabel) {
    // Only equal bounds are refused; a backwards range passes. Values are compared, not texts, so
    // "2" and "2.0" count as equal. Unreadable bounds are left to number().
    if (!passed() || !min.acceptable() || !max.acceptable() || min.value() != max.value()) return;
    platform::showMessage(minLabel + " 和" + maxLabel + " 不能相等。", "错误",
                          platform::MessageIcon::Warning);
    refuse(box);
}

void OkCheck::positions(const PositionList& list, const char* box) {
    // An empty list passes, and the first bad row refuses the box for the whole list.
    for (const FloatField& row : list.rows) number(row, box);
}

void OkCheck::formula(const std::string& text, const char* box, const std::string& label) {
    if (!passed()) return;
    if (trimmedText(text).empty()) {
        platform::showMessage("请输入" + label + "。", "错误", platform::MessageIcon::Warning);
        refuse(box);
        return;
    }
    // Compiled as sampling compiles it; the compiler shows its own box for a syntax error.
    Formula compiler;
    std::string postfix;
    bool compiled = false;
    try {
        compiled = compiler.InfixToPostfix(formula_text::InsertMultiplySigns(text), postfix) == 0;
    } catch (const std::exception& error) {
        platform::showMessage(error.what(), "语法错误", platform::MessageIcon::Error);
    }
    if (!compiled) refuse(box);
}

bool PositionList::add() {
    // At the limit the typed entry stays in place; it is cleared only once it has become a row.
    // Its text is not checked here but in OkCheck::positions.
    if (static_cast<int>(rows.size()) >= kMaxPositions) {
        platform::showMessage("最多只能输入50个位置", "警告", platform::MessageIcon::Warning);
        return false;
    }
    rows.emplace_back(entry);
    entry.clear();
    return true;
}

void PositionList::removeSelected() {
    if (selectedRow < 0 || selectedRow >= static_cast<int>(rows.size())) return;
    rows.erase(rows.begin() + selectedRow);
    // The old index would now point at the following row or past the end.
    selectedRow = -1;
}

void PositionList::reset() {
    rows.clear();
    entry.clear();
    selectedRow = -1;
}

// ValueList keeps a pointer to its items, so these lists are static. Row i stands for the value i
// + 1.
const std::vector<std::string>& lineWidthItems() {
    static const std::vector<std::string> items = {"1", "2", "3", "4", "5", "6", "7", "8"};
    return items;
}

const std::vector<std::string>& markerSizeItems() {
    static const std::vector<std::string> items = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return items;
}

// Graphs store the position plus one, not the name, so reordering the rows would change the
// meaning of stored values.
const std::vector<std::string>& markerItems() {
    static const std::vector<std::string> items = {"实心圆",     "空心圆", "实心矩形",
                                                   "实心三角形", "菱形",   "十字丝形"};
    return items;
}

const std::vector<std::string>& materialItems() {
    static const std::vector<std::string> items = {"Artdeco", "Autumn",   "Glass", "Metal", "Neon",
                                                   "Recoco",  "Santefe",  "Sheen", "Silky", "Spring",
                                                   "Summer",  "Tropical", "Winter"};
    return items;
}

const std::vector<std::string>& colorMapItems() {
    static const std::vector<std::string> items = {"Rainbow", "Earth", "Fiery", "Marine", "Grey"};
    return items;
}

int itemForValue(int32_t value, int itemCount) {
    if (value < 1 || value > itemCount) return -1;
    return value - 1;
}

// Resolves a list's state to a row, or -1. The row counts only if the text is empty or agrees with
// it: row 0 with the text "4" typed over it is searched by text and gives row 3 among the line
// widths.
int readList(const std::vector<std::string>& items, const ListState& shown, ListReading reading) {
    const int count = static_cast<int>(items.size());
    if (shown.item >= 0 && shown.item < count &&
        (shown.text.empty() || shown.text == items[static_cast<std::size_t>(shown.item)]))
        return shown.item;
    for (int i = 0; i < count; ++i)
        if (items[static_cast<std::size_t>(i)] == shown.text) return i;
    if (reading == ListReading::WholeNumbers) {
        const std::string_view body = trimmedText(shown.text);
        const NumberPrefix number = scanNumber(body);
        // Accepts other spellings of a whole number, so "3.0" gives row 2, while "2.5" and numbers
        // outside the list give -1.
        if (number.length > 0 && number.length == body.size() && number.value == std::floor(number.value) &&
            number.value >= 1 && number.value <= count)
            return static_cast<int>(number.value) - 1;
    }
    return -1;
}

ValueList::ValueList(const std::vector<std::string>& items, ListReading reading, int item)
    : items_(&items), reading_(reading) {
    choose(item);
}

// Starts with text and no row; "2" among the line widths is resolved when value() is called and
// gives 2.
ValueList::ValueList(const std::vector<std::string>& items, ListReading reading, std::string text)
    : shown{-1, std::move(text)}, items_(&items), reading_(reading) {}

void ValueList::choose(int position) {
    if (position >= 0 && position < static_cast<int>(items_->size())) {
        shown = {position, (*items_)[static_cast<std::size_t>(position)]};
    } else {
        shown = {};
    }
}

// A value outside the list, such as 12 of 8 items, shows nothing but is remembered and returned
// until the user changes the list.
void ValueList::fill(int32_t value) {
    choose(itemForValue(value, static_cast<int>(items_->size())));
    filled_ = true;
    filledValue_ = value;
    shownAtFill_ = shown;
}

// Differs from fill for a value outside the list: the entry shown before stays visible, though
// value() still returns the filled value.
void ValueList::fillKeeping(int32_t value) {
    const int item = itemForValue(value, static_cast<int>(items_->size()));
    if (item >= 0) choose(item);
    filled_ = true;
    filledValue_ = value;
    shownAtFill_ = shown;
}

std::optional<int32_t> ValueList::value() const {
    // Comes before the reading of the list, so that a filled value without a row survives an edit
    // of other fields.
    if (filled_ && shown == shownAtFill_) return filledValue_;
    const int item = readList(*items_, shown, reading_);
    if (item < 0) return std::nullopt;
    return item + 1;
}

// The value and the option shown for it may differ; the value is returned until another option is
// chosen.
void OptionGroup::fillShowing(int32_t value, int32_t option) {
    chosen = option;
    filled_ = true;
    filledValue_ = value;
    chosenAtFill_ = option;
}

int32_t OptionGroup::value() const {
    // Returning to the option shown at the fill brings the original value back.
    return filled_ && chosen == chosenAtFill_ ? filledValue_ : chosen;
}

}  // namespace dialogs

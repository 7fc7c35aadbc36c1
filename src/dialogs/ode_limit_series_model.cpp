/*
 * Holds the dialogs' data and rules and carries them to and from a Graph. fill copies a graph into
 * texts and list states, the dialog edits those, checkForOk examines them, and apply converts them
 * and writes the graph. checkForOk should come before apply, which does no checks of its own on
 * the typed numbers. fill also sets editing_, by which apply tells an edited graph from a new one
 * that still needs its type and starting settings.
 */
#include "dialogs/ode_limit_series_model.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "document/tokens.h"
#include "expr/number_text.h"
#include "model/graph.h"
#include "platform/messages.h"

namespace dialogs {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trimmed(const std::string& text) {
    // For a text of blanks alone, begin reaches end and the result is empty; " 2 " gives "2".
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

// ---- OdeDialog -------------------------------------------------------------------------------------

void OdeDialogModel::setShowIsoclines(bool shown) {
    // readControls copies just the check box, so the click handler calls this to move the frame's
    // flag along with it.
    showIsoclines = shown;
    initialFrameEnabled = shown;
}

bool OdeDialogModel::isPlainNumber(const std::string& text) {
    const std::string body = trimmed(text);
    if (body.empty()) return false;
    // scanNumber also reads the exponent letters D and d; a plain decimal number has E or e only.
    if (body.find_first_of("Dd") != std::string::npos) return false;
    // The scan must cover the whole text: in "1.5x" the number ends after 3 of 4 characters, so it
    // is refused.
    return scanNumber(body).length == body.size();
}

bool OdeDialogModel::addInitialPoint(std::string* refusedBox) {
    // Each box is named as its label shows it; the first one refused is the one to correct.
    const auto entryRefused = [&](const std::string& text, const char* label, const char* box) {
        const std::string body = trimmed(text);
        std::string why;
        if (body.empty()) {
            why = std::string("请输入") + label + "。";
        } else if (!isPlainNumber(body)) {
            why = std::string(label) + " 不是数字。";
        } else if (!parseFloatText(body)) {
            // Reached by texts that are written as numbers but do not convert; 1e99, for example,
            // is beyond the range of a float.
            why = std::string(label) + " 超出范围。";
        } else {
            return false;
        }
        platform::showMessage(why, "错误", platform::MessageIcon::Warning);
        if (refusedBox) *refusedBox = box;
        return true;
    };
    // The || stops at the first refusal, so the user sees one message even if both entries are
    // wrong.
    if (entryRefused(x0Entry, "x0", "Text9") || entryRefused(y0Entry, "y0", "Text10")) return false;
    // A full list is not the fault of an entry, so refusedBox is left untouched.
    if (static_cast<int>(initialPoints.size()) >= kMaxInitialPoints) {
        platform::showMessage("最多只能输入101个初值", "警告", platform::MessageIcon::Warning);
        return false;
    }
    // Exactly one space joins the trimmed numbers, because splitRow cuts at the first space; a
    // leading blank would make x empty. The nullopt marks a typed row, whose numbers apply reads
    // from the text.
    initialPoints.push_back({trimmed(x0Entry) + " " + trimmed(y0Entry), std::nullopt});
    return true;
}

void OdeDialogModel::removeSelected() {
    if (selectedRow < 0 || selectedRow >= static_cast<int>(initialPoints.size())) return;
    initialPoints.erase(initialPoints.begin() + selectedRow);
    // Clears the index, which would otherwise point to the row that moved up into the gap.
    selectedRow = -1;
}

// Takes the row by value because the loop consumes it. "1 2" gives "1" and "2"; without a space
// everything goes to x and y is empty.
std::pair<std::string, std::string> OdeDialogModel::splitRow(std::string row) {
    std::string x;
    while (!row.empty()) {
        const std::string c = document::PopFirstChar(row);
        if (c == " ") break;
        x += c;
    }
    return {x, row};
}

void OdeDialogModel::fill(const Graph& g) {
    editing_ = true;
    name = g.NameS;
    expression = g.ExpressZ;
    xMin.fill(g.MinU);
    xMax.fill(g.MaxU);
    xSteps = std::to_string(g.StepU);
    yMin.fill(g.MinV);
    yMax.fill(g.MaxV);
    ySteps = std::to_string(g.StepV);
    slopeColor = g.ODEColor;
    slopeWidth.fill(g.ODEWidth);
    isoclineColor = g.ODEIsoColor;
    isoclineWidth.fill(g.ODEIsoWidth);
    showSlopeField = g.ODEShowSlopeField;
    // Goes through the setter so that the initial value frame is enabled to match the graph.
    setShowIsoclines(g.ODEShowIsoclines);
    initialPoints.clear();
    selectedRow = -1;
    // A negative count becomes 0 and one that is too large is cut to the limit, which bounds the
    // array indexes below.
    const int32_t count = std::clamp<int32_t>(g.ODEInitNum, 0, kMaxInitialPoints);
    for (int32_t i = 0; i < count; ++i) {
        const float x = g.ODEInitX.at(i), y = g.ODEInitY.at(i);
        // The floats are kept beside their text so that apply can write an untouched point back
        // exactly, without a round trip through formatted digits.
        initialPoints.push_back({formatNumber(x) + " " + formatNumber(y), std::make_pair(x, y)});
    }
}

OkCheck OdeDialogModel::checkForOk() const {
    OkCheck check;
    // The box names here must match the object names set in the dialog, since the refused control
    // is looked up by name.
    check.formula(expression, "Text2", "dy/dx");
    check.number(xMin, "Text3");
    check.number(xMax, "Text4");
    check.number(xSteps, "Text5");
    check.number(yMin, "Text6");
    check.number(yMax, "Text7");
    check.number(ySteps, "Text8");
    // The slope field spans both ranges; an empty one leaves it nothing to draw.
    check.range(xMin, xMax, "Text3", "最小 x", "最大 x");
    check.range(yMin, yMax, "Text6", "最小 y", "最大 y");
    return check;
}

void OdeDialogModel::apply(Graph& g) const {
    g.NameS = name;
    g.ExpressZ = expression;
    g.MinU = xMin.value();
    g.MaxU = xMax.value();
    g.StepU = readIntegerText(xSteps);
    g.MinV = yMin.value();
    g.MaxV = yMax.value();
    g.StepV = readIntegerText(ySteps);
    g.ODEColor = slopeColor;
    // If the width list yields no value, the graph keeps the width it had.
    if (const auto v = slopeWidth.value()) g.ODEWidth = *v;
    g.ODEIsoColor = isoclineColor;
    if (const auto v = isoclineWidth.value()) g.ODEIsoWidth = *v;
    g.ODEShowSlopeField = showSlopeField;
    g.ODEShowIsoclines = showIsoclines;
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(initialPoints.size()), kMaxInitialPoints);
    for (int32_t i = 0; i < count; ++i) {
        const InitialPoint& row = initialPoints[static_cast<std::size_t>(i)];
        if (row.filled) {
            g.ODEInitX.at(i) = row.filled->first;
            g.ODEInitY.at(i) = row.filled->second;
        } else {
            const auto [x, y] = splitRow(row.text);
            g.ODEInitX.at(i) = readFloatText(x);
            g.ODEInitY.at(i) = readFloatText(y);
        }
    }
    // Array entries past count keep their old contents; this number tells how many are in use.
    g.ODEInitNum = count;
    if (!editing_) g.GraphType = 36;
}

// ---- LimitDialog -------------------------------------------------------------------------------------

const std::vector<std::string>& LimitDialogModel::directionItems() {
    static const std::vector<std::string> items = {"Both", "-", "+"};
    return items;
}

void LimitDialogModel::fill(const Graph& g) {
    editing_ = true;
    name = g.NameS;
    expression = g.ExpressZ;
    x0.fill(g.LimitX0);
    // Remembered so that apply can tell whether the user moved the point.
    x0AtFill_ = g.LimitX0;
    direction.fill(g.LimitDir);
    showPoints = g.LimitShowP;
    showCurve = g.LimitShowL;
}

OkCheck LimitDialogModel::checkForOk() const {
    OkCheck check;
    check.formula(expression, "Text1", "f(x)");
    check.number(x0, "Text2");
    return check;
}

void LimitDialogModel::apply(Graph& g) const {
    g.NameS = name;
    g.ExpressZ = expression;
    const float x = x0.value();
    g.LimitX0 = x;
    if (const auto v = direction.value()) g.LimitDir = *v;
    g.LimitShowP = showPoints;
    g.LimitShowL = showCurve;
    // A new graph or a moved point gets a range centred on it: x0 = 3 gives 1 to 5. An edit that
    // leaves x0 alone keeps the graph's own range and step count.
    if (!editing_ || x != x0AtFill_) {
        g.MinV = x - 2.0f;
        g.MaxV = x + 2.0f;
        g.StepV = 40;
    }
    if (!editing_) {
        g.GraphType = 37;
        g.FunForm = 2;
        g.CoordType = 1;
    }
}

// ---- SeriesDialog -------------------------------------------------------------------------------------

void SeriesDialogModel::fill(const Graph& g) {
    editing_ = true;
    firstIndex = std::to_string(g.SeriesN1);
    lastIndex = std::to_string(g.SeriesN2);
    term = g.ExpressZ;
    leadingTerm.fill(g.SeriesA0);
    name = g.NameS;
    xMin.fill(g.MinV);
    xMax.fill(g.MaxV);
    xSteps = std::to_string(g.StepV);
    color = g.SeriesColor;
    width.fill(g.SeriesWidth);
}

OkCheck SeriesDialogModel::checkForOk() const {
    OkCheck check;
    check.number(firstIndex, "Text1");
    check.number(lastIndex, "Text2");
    check.formula(term, "Text3", "通项");
    // Unlike the other numbers, the leading term may be left empty.
    check.numberOrEmpty(leadingTerm, "Text4");
    check.number(xMin, "Text6");
    check.number(xMax, "Text7");
    check.number(xSteps, "Text8");
    check.range(xMin, xMax, "Text6", "最小 X", "最大 X");
    return check;
}

void SeriesDialogModel::apply(Graph& g) const {
    g.SeriesN1 = readIntegerText(firstIndex);
    g.SeriesN2 = readIntegerText(lastIndex);
    g.ExpressZ = term;
    g.SeriesA0 = leadingTerm.value();
    g.NameS = name;
    g.MinV = xMin.value();
    g.MaxV = xMax.value();
    g.StepV = readIntegerText(xSteps);
    g.SeriesColor = color;
    if (const auto v = width.value()) g.SeriesWidth = *v;
    // An edited graph keeps its type, form and curve visibility; just a new one has them set here.
    if (!editing_) {
        g.GraphType = 38;
        g.FunForm = 2;
        g.Show2DCurve = true;
    }
}

}  // namespace dialogs

/*
 * Holds what the two integral dialogs show and moves it between text boxes and a Graph. fill turns
 * a graph into box texts and keeps a snapshot of them; after editing, checkForOk tests the entries
 * and apply writes them back. apply compares with the snapshot to leave untouched values alone,
 * and derives the grid range that is not shown when the region has changed. That range comes from
 * evaluating the bound formulas at the grid nodes, with errors silenced through global switches
 * that are restored afterwards.
 */
#include "dialogs/integral_model.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "expr/expression.h"
#include "expr/globals.h"
#include "expr/number_text.h"
#include "expr/text_cleanup.h"
#include "model/graph.h"
#include "platform/messages.h"
#include "sampling/count_limits.h"
#include "sampling/sample_math.h"

namespace dialogs {

namespace {

// Compiles and evaluates formulas without any box: syntax errors, domain errors and numbered errors
// all end as "no value". The previous message sink and error switch come back on destruction.
class SilentFormulas {
public:
    // Both the message sink and ShowEvalErrors are global, so they are saved before being
    // replaced. Keep instances as local objects: nested ones then restore in reverse order, and
    // other code gets its messages back as soon as the scope ends.
    SilentFormulas()
        : showErrors_(ShowEvalErrors),
          previous_(platform::installMessageSink(std::make_shared<platform::RecordingMessageSink>())) {
        ShowEvalErrors = false;
        compiler_.ShowSyntaxErrors = false;
    }
    ~SilentFormulas() {
        platform::installMessageSink(previous_);
        ShowEvalErrors = showErrors_;
    }
    // A copy would restore the global state a second time, possibly after something else has
    // changed it.
    SilentFormulas(const SilentFormulas&) = delete;
    SilentFormulas& operator=(const SilentFormulas&) = delete;

    /// The postfix text of a formula, or nothing when it does not compile or is empty.
    std::optional<std::string> compile(const std::string& text) {
        std::string postfix;
        try {
            if (compiler_.InfixToPostfix(text, postfix) != 0) return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
        // A blank formula can get through the compiler without an error; its empty result counts
        // as no formula.
        if (postfix.find_first_not_of(' ') == std::string::npos) return std::nullopt;
        return postfix;
    }

    /// The value of compiled text with one variable set; nothing when it has no finite value.
    std::optional<float> evaluate(const std::string& postfix, char variable, float value) {
        float result = 0.0f;
        try {
            // The variable named by `variable` gets the value and the others are 0. With 'A' and
            // 0.5, a is 0.5 while x, y and r are 0, so a bound that also refers to r is evaluated
            // at r = 0.
            const float x = variable == 'X' ? value : 0.0f, y = variable == 'Y' ? value : 0.0f;
            const float a = variable == 'A' ? value : 0.0f, r = variable == 'R' ? value : 0.0f;
            if (!compiler_.DoEvaluate(postfix, false, result, 0, 0, x, y, 0, a, r, 0, 0, 0))
                return std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
        // Infinity or NaN would spoil the minimum and maximum that boundRangeOver builds, so such
        // results are dropped together with the UndefinedValue marker.
        if (result == UndefinedValue || !std::isfinite(result)) return std::nullopt;
        return result;
    }

private:
    bool showErrors_;
    std::shared_ptr<platform::MessageSink> previous_;
    Formula compiler_;
};

// Whether compiled text refers to a variable (the compiler writes them as UU, VV, XX, ..., TT and
// the running index as NN).
bool usesVariable(const std::string& postfix) {
    std::istringstream tokens(postfix);
    std::string token;
    // Whole tokens are compared, so a longer name that merely contains XX does not count as a
    // variable.
    while (tokens >> token) {
        static const char* const names[] = {"UU", "VV", "XX", "YY", "ZZ", "AA", "RR", "BB", "TT", "NN"};
        for (const char* name : names)
            if (token == name) return true;
    }
    return false;
}

void showRegionError() {
    platform::showMessage("积分区域中必须有一个变量的上下限是数值。", "错误", platform::MessageIcon::Error);
}

// The step count of a box as sampling will hold it.
int32_t heldSteps(int32_t graphType, int32_t stepU, int32_t stepV, bool first) {
    // The region has to be measured at the nodes that sampling will use, so the same limits are
    // applied to the counts first. The notes are required by the call and dropped here.
    std::vector<std::string> notes;
    const SampleCounts held = limitSampleCounts(graphType, SampleCounts{stepU, stepV, 1, 0, 0, 0}, notes);
    return first ? held.stepU : held.stepV;
}

}  // namespace

// Tries a plain number first and a constant formula second. " 3.5 " passes the first test after
// trimming, "2pi" passes the second, "2x" fails because it uses x, and an empty text fails both. A
// constant formula is compiled but not evaluated.
bool isNumericBound(const std::string& text) {
    std::string_view body = text;
    while (!body.empty() && (body.front() == ' ' || body.front() == '\t')) body.remove_prefix(1);
    while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.remove_suffix(1);
    // scanNumber reads a prefix, so its length must equal that of the whole body; otherwise "2pi"
    // would pass as the number 2.
    const NumberPrefix plain = scanNumber(body);
    if (plain.length > 0 && plain.length == body.size()) return true;
    SilentFormulas formulas;
    const auto postfix = formulas.compile(formula_text::InsertMultiplySigns(text));
    return postfix && !usesVariable(*postfix);
}

// Takes the least value of the lower formula and the greatest of the upper one. With "x-2" and
// "x*x" from 0 to 2 in 2 steps, the nodes are 0, 1 and 2; the lower values -2, -1, 0 give -2, the
// upper values 0, 1, 4 give 4, and the result is -2 to 4. The two ends are not put in order:
// constant bounds 5 and 1 return 5 to 1.
std::optional<BoundRange> boundRangeOver(const std::string& lower, const std::string& upper, float from,
                                         float to, int32_t steps, char variable) {
    // Clamped before the width is computed, so there is at least one step and both ends of the
    // range are visited.
    if (steps < 1) steps = 1;
    if (steps > kMaxGridSteps) steps = kMaxGridSteps;
    SilentFormulas formulas;
    const auto lowerPostfix = formulas.compile(lower);
    const auto upperPostfix = formulas.compile(upper);
    std::optional<float> least, greatest;
    const float width = stepWidth(from, to, steps);
    for (int32_t k = 0; k <= steps; ++k) {
        const float node = runningValue(from, k, width);
        if (lowerPostfix) {
            if (const auto v = formulas.evaluate(*lowerPostfix, variable, node))
                least = std::min(least.value_or(*v), *v);
        }
        if (upperPostfix) {
            if (const auto v = formulas.evaluate(*upperPostfix, variable, node))
                greatest = std::max(greatest.value_or(*v), *v);
        }
    }
    // A bound without any value leaves no node inside the region: nothing to cover.
    if (!least || !greatest) return std::nullopt;
    return BoundRange{*least, *greatest};
}

// ---- DoubleIntegralDialog
// -------------------------------------------------------------------------------------

DoubleIntegralModel::DoubleIntegralModel() {
    // filled_ stays empty in a fresh model, which makes apply treat the whole region as new.
    Combo2_Click();
}

// Changes captions and nothing else. Texts already typed stay in their boxes, so an x bound counts
// as a bound of a after a switch to polar.
void DoubleIntegralModel::Combo2_Click() {
    const bool cartesian = coordinates.chosen == 1;
    Label2 = cartesian ? "f(x,y)" : "f(a,r)";
    Label17 = cartesian ? "最小 x" : "最小 a";
    Label18 = cartesian ? "最大 x" : "最大 a";
    Label19 = cartesian ? "分段 x" : "分段 a";
    Label3 = cartesian ? "最小 y" : "最小 r";
    Label6 = cartesian ? "最大 y" : "最大 r";
    Label8 = cartesian ? "分段 y" : "分段 r";
}

void DoubleIntegralModel::fill(const Graph& g) {
    integrand = g.ExpressZ;
    // The letters cross over: x takes its count from StepU but its range from MinV and MaxV, while
    // y takes StepV with MinU and MaxU. apply keeps the same pairing.
    xSteps = std::to_string(g.StepU);
    ySteps = std::to_string(g.StepV);
    if (g.CoordDir == 0) {
        xLower.fill(g.MinV);
        xUpper.fill(g.MaxV);
        yLower = FloatField(g.IntExpMin1);
        yUpper = FloatField(g.IntExpMax1);
    } else {
        xLower = FloatField(g.IntExpMin1);
        xUpper = FloatField(g.IntExpMax1);
        yLower.fill(g.MinU);
        yUpper.fill(g.MaxU);
    }
    showVolume = g.IntShowBar;
    showSurface = g.IntShowSur;
    style.fill(g);
    coordinates.fill(g.CoordType);
    Combo2_Click();
    // Taken last, from the finished box texts, so that apply compares text with text and rounding
    // in the display does not look like an edit. The values are positional and must follow the
    // member order of Filled.
    filled_ = Filled{g.CoordDir,  g.CoordType, xLower.text, xUpper.text,  xSteps,
                     yLower.text, yUpper.text, ySteps,      g.IntExpMin1, g.IntExpMax1};
}

// For x from 0 to 1 and y from 0 to "x", the y pair is not numeric as a whole, so the result is 0.
// When both pairs are numeric the boxes cannot decide, and the direction stored by fill does; a
// stored value such as 3 becomes 0.
std::optional<int32_t> DoubleIntegralModel::coordDir() const {
    const bool xNumbers = isNumericBound(xLower.text) && isNumericBound(xUpper.text);
    const bool yNumbers = isNumericBound(yLower.text) && isNumericBound(yUpper.text);
    if (xNumbers && !yNumbers) return 0;
    if (yNumbers && !xNumbers) return 1;
    if (!xNumbers && !yNumbers) return std::nullopt;
    const int32_t stored = filled_ ? filled_->coordDir : 0;
    return stored == 0 || stored == 1 ? stored : 0;
}

bool DoubleIntegralModel::regionAcceptable() const {
    if (coordDir()) return true;
    showRegionError();
    return false;
}

namespace {

// A bound box holds a number or a formula of the other variables: it must compile, and a plain
// number must lie within the float range.
void checkBound(OkCheck& check, const std::string& text, const char* box, const std::string& label) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start != std::string::npos) {
        const std::size_t end = text.find_last_not_of(" \t");
        const std::string_view body(text.data() + start, end - start + 1);
        // The body is not empty here, so equal lengths mean that the whole text is a number. "12"
        // goes to the number check and "2pi" to the formula check; a blank text also ends up at
        // the formula check.
        if (scanNumber(body).length == body.size()) {
            check.number(text, box);
            return;
        }
    }
    check.formula(text, box, label);
}

}  // namespace

// The box names must match the object names that the dialog gives its edits, as they say which box
// was refused. The labels are the current captions, so in polar mode they speak of a and r.
OkCheck DoubleIntegralModel::checkForOk() const {
    OkCheck check;
    check.formula(integrand, "Text1", Label2);
    checkBound(check, xLower.text, "Text5", Label17);
    checkBound(check, xUpper.text, "Text6", Label18);
    check.number(xSteps, "Text7");
    checkBound(check, yLower.text, "Text2", Label3);
    checkBound(check, yUpper.text, "Text4", Label6);
    check.number(ySteps, "Text8");
    return check;
}

void DoubleIntegralModel::apply(Graph& g) const {
    g.FunForm = 2;
    g.GraphType = 46;
    g.ExpressZ = integrand;
    g.StepU = readIntegerText(xSteps);
    g.StepV = readIntegerText(ySteps);
    g.IntShowBar = showVolume;
    g.IntShowSur = showSurface;
    style.apply(g);
    // Has to be set before regionKept is worked out, which compares the new CoordType with the
    // filled one.
    g.CoordType = coordinates.value();

    // The step counts belong to the comparison because they move the nodes at which the bounds are
    // evaluated, and with them the derived range. The comparison starts with filled_, so a fresh
    // model never counts as kept.
    const bool regionKept = filled_ && filled_->xLower == xLower.text && filled_->xUpper == xUpper.text &&
                            filled_->yLower == yLower.text && filled_->yUpper == yUpper.text &&
                            filled_->xSteps == xSteps && filled_->ySteps == ySteps &&
                            filled_->coordType == g.CoordType;
    if (regionKept) {
        // Nothing of the region changed: every value stays as the graph holds it (also a CoordDir
        // outside 0 and 1, which the boxes cannot show).
        g.CoordDir = filled_->coordDir;
        // Only the shown pair and the bound texts are written. The derived pair and the compiled
        // texts IntMin1 and IntMax1 stay exactly as the graph has them.
        if (filled_->coordDir == 0) {
            g.MinV = xLower.value();
            g.MaxV = xUpper.value();
            g.IntExpMin1 = yLower.text;
            g.IntExpMax1 = yUpper.text;
        } else {
            g.MinU = yLower.value();
            g.MaxU = yUpper.value();
            g.IntExpMin1 = xLower.text;
            g.IntExpMax1 = xUpper.text;
        }
        return;
    }

    // regionAcceptable ran before; a region without numbers keeps the x pair as the numbers.
    const int32_t direction = coordDir().value_or(0);
    g.CoordDir = direction;
    // From here on "shown" is the numeric pair and "bound" the pair of formulas, whichever
    // variable they belong to. The references point to members of this model, so nothing is
    // copied.
    const FloatField& shownLower = direction == 0 ? xLower : yLower;
    const FloatField& shownUpper = direction == 0 ? xUpper : yUpper;
    const FloatField& boundLower = direction == 0 ? yLower : xLower;
    const FloatField& boundUpper = direction == 0 ? yUpper : xUpper;
    const float from = shownLower.value(), to = shownUpper.value();
    g.IntExpMin1 = boundLower.text;
    g.IntExpMax1 = boundUpper.text;
    // An unchanged bound keeps the compiled text already in the graph, which may differ from what
    // the shown text would give. When the direction flips, the other pair's texts are compared, so
    // differing ones are compiled anew.
    if (!filled_ || g.IntExpMin1 != filled_->expMin1)
        g.IntMin1 = formula_text::InsertMultiplySigns(g.IntExpMin1);
    if (!filled_ || g.IntExpMax1 != filled_->expMax1)
        g.IntMax1 = formula_text::InsertMultiplySigns(g.IntExpMax1);

    const bool polar = g.CoordType == 2;
    if (direction == 0) {
        g.MinV = from;
        g.MaxV = to;
        const int32_t steps = heldSteps(46, g.StepU, g.StepV, true);
        // The bounds are functions of the shown variable, so that variable runs. With x from 0 to
        // 3 and bounds "0" and "2*x", the least lower value is 0 and the greatest upper value is
        // 6, so MinU becomes 0 and MaxU 6.
        const auto range = boundRangeOver(g.IntMin1, g.IntMax1, from, to, steps, polar ? 'A' : 'X');
        // Without a usable value for a bound, the shown range is used for the other axis too, so
        // the pair is still set.
        g.MinU = range ? range->lowest : from;
        g.MaxU = range ? range->highest : to;
    } else {
        g.MinU = from;
        g.MaxU = to;
        const int32_t steps = heldSteps(46, g.StepU, g.StepV, false);
        // The mirrored case: y or r runs over StepV steps, and the result goes to MinV and MaxV.
        const auto range = boundRangeOver(g.IntMin1, g.IntMax1, from, to, steps, polar ? 'R' : 'Y');
        g.MinV = range ? range->lowest : from;
        g.MaxV = range ? range->highest : to;
    }
}

// ---- TripleIntegralDialog
// -------------------------------------------------------------------------------------

TripleIntegralModel::TripleIntegralModel() {
    Combo2_Click();
}

void TripleIntegralModel::Combo2_Click() {
    const int item = coordinates.chosen - 3;
    // A choice outside 3 to 5 leaves the captions as they were.
    if (item < 0 || item > 2) return;
    const bool cartesian = item == 0, spherical = item == 2;
    Label17 = cartesian ? "最小 x" : "最小 a";
    Label18 = cartesian ? "最大 x" : "最大 a";
    Label19 = cartesian ? "分段 x" : "分段 a";
    // The second pair of boxes is y, r or b depending on the system, and the third is z except in
    // spherical, where r moves there. Spherical therefore reads a, b, r from top to bottom.
    Label3 = cartesian ? "最小 y" : spherical ? "最小 b" : "最小 r";
    Label6 = cartesian ? "最大 y" : spherical ? "最大 b" : "最大 r";
    Label8 = cartesian ? "分段 y" : spherical ? "分段 b" : "分段 r";
    Label2 = spherical ? "最小 r" : "最小 z";
    Label9 = spherical ? "最大 r" : "最大 z";
}

void TripleIntegralModel::fill(const Graph& g) {
    xSteps = std::to_string(g.StepU);
    ySteps = std::to_string(g.StepV);
    xLower.fill(g.MinV);
    xUpper.fill(g.MaxV);
    yLower = g.IntExpMin1;
    yUpper = g.IntExpMax1;
    zLower = g.IntExpMin2;
    zUpper = g.IntExpMax2;
    showVolume = g.IntShowBar;
    style.fill(g);
    coordinates.fill(g.CoordType);
    Combo2_Click();
    // The order must follow the members of Filled. ySteps is not recorded, so changing it alone
    // does not make apply derive MinU and MaxU again.
    filled_ = Filled{g.CoordType, xLower.text,  xUpper.text,  xSteps,       yLower,
                     yUpper,      g.IntExpMin1, g.IntExpMax1, g.IntExpMin2, g.IntExpMax2};
}

OkCheck TripleIntegralModel::checkForOk() const {
    OkCheck check;
    // The outer range has to be plain numbers, so it goes straight to the number check; the y and
    // z bounds may be numbers or formulas and go through checkBound.
    check.number(xLower, "Text5");
    check.number(xUpper, "Text6");
    check.number(xSteps, "Text7");
    checkBound(check, yLower, "Text2", Label3);
    checkBound(check, yUpper, "Text4", Label6);
    check.number(ySteps, "Text8");
    checkBound(check, zLower, "Text1", Label2);
    checkBound(check, zUpper, "Text9", Label9);
    return check;
}

void TripleIntegralModel::apply(Graph& g) const {
    g.FunForm = 2;
    g.GraphType = 47;
    g.StepU = readIntegerText(xSteps);
    g.StepV = readIntegerText(ySteps);
    g.MinV = xLower.value();
    g.MaxV = xUpper.value();
    g.IntExpMin1 = yLower;
    g.IntExpMax1 = yUpper;
    g.IntExpMin2 = zLower;
    g.IntExpMax2 = zUpper;
    // The member pointer selects which filled text belongs to the target. If yUpper was filled as
    // "2x" and is still "2x", IntMax1 is left alone; after a change to "3x" it is rewritten with
    // the multiplication sign put in.
    auto compiledForm = [this](std::string& target, const std::string& shown,
                               const std::string Filled::*atFill) {
        if (!filled_ || shown != (*filled_).*atFill) target = formula_text::InsertMultiplySigns(shown);
    };
    compiledForm(g.IntMin1, yLower, &Filled::expMin1);
    compiledForm(g.IntMax1, yUpper, &Filled::expMax1);
    compiledForm(g.IntMin2, zLower, &Filled::expMin2);
    compiledForm(g.IntMax2, zUpper, &Filled::expMax2);
    g.IntShowBar = showVolume;
    style.apply(g);
    g.CoordType = coordinates.value();

    const bool regionKept = filled_ && filled_->xLower == xLower.text && filled_->xUpper == xUpper.text &&
                            filled_->xSteps == xSteps && filled_->yLower == yLower &&
                            filled_->yUpper == yUpper && filled_->coordType == g.CoordType;
    // Placed after all the other fields are written, so returning here skips nothing but the
    // derivation of MinU and MaxU. The z bounds are not compared, since that range depends on the
    // y bounds.
    if (regionKept) return;
    const int32_t steps = heldSteps(47, g.StepU, g.StepV, true);
    // The compiled texts are used, so compiledForm must have run before. CoordType 3 runs x;
    // cylindrical and spherical both run a.
    const auto range =
        boundRangeOver(g.IntMin1, g.IntMax1, g.MinV, g.MaxV, steps, g.CoordType == 3 ? 'X' : 'A');
    // When a bound has no value at any node, the x range stands in, as in the double integral.
    g.MinU = range ? range->lowest : g.MinV;
    g.MaxU = range ? range->highest : g.MaxV;
}

}  // namespace dialogs

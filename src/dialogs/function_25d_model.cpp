#include "dialogs/function_25d_model.h"

#include <string>

#include "dialogs/clip_box.h"
#include "model/graph.h"

namespace dialogs {

namespace {

constexpr int kCartesian = 0;
constexpr int kPolar = 1;

bool isKind(int k) {
    return k == kCartesian || k == kPolar;
}

bool isForm(int f) {
    return f == kStripExplicit || f == kStripParametric;
}

}  // namespace

Function25DDialogModel::Function25DDialogModel() {
    formItems = formItemsFor(kCartesian, false);
    // Load shows "y=f(x)" in the form list without choosing it and chooses no coordinate kind,
    // so its run of the kind reaction relabels nothing.
}

std::vector<std::string> Function25DDialogModel::formItemsFor(int coordKind, bool animated) {
    if (coordKind == kPolar) {
        if (animated) return {"r=f(a,t)", "a=f1(u,t),r=f2(u,t)"};
        return {"r=f(a)", "a=f1(u),r=f2(u)"};
    }
    if (animated) return {"y=f(x,t)", "x=f1(u,t),y=f2(u,t)"};
    return {"y=f(x)", "x=f1(u),y=f2(u)"};
}

void Function25DDialogModel::label(bool polar, bool parametric, const std::string& t) {
    if (parametric) {
        expression1Label = (polar ? "a(u" : "x(u") + t;
        expression2Label = (polar ? "r(u" : "y(u") + t;
        expression2Visible = true;
        range1MinLabel = "最小 u";
        range1MaxLabel = "最大 u";
        range1StepsLabel = "分段 u";
    } else {
        expression1Label = (polar ? "r(a" : "y(x") + t;
        expression2Visible = false;
        range1MinLabel = polar ? "最小 a" : "最小 x";
        range1MaxLabel = polar ? "最大 a" : "最大 x";
        range1StepsLabel = polar ? "分段 a" : "分段 x";
    }
}

void Function25DDialogModel::relabel() {
    if (!isKind(coordKind) || !isForm(form)) return;
    label(coordKind == kPolar, form == kStripParametric, animationMode() ? ",t)" : ")");
}

void Function25DDialogModel::chooseForm(int position) {
    form = position >= 0 && position < static_cast<int>(formItems.size()) ? position : -1;
    relabel();
}

void Function25DDialogModel::chooseCoordKind(int position) {
    const int remembered = form >= 0 ? form : 0;
    coordKind = position >= 0 && position < static_cast<int>(coordItems.size()) ? position : -1;
    if (isKind(coordKind)) {
        formItems = formItemsFor(coordKind, animationMode());
        chooseForm(remembered);
    }
    relabel();
}

void Function25DDialogModel::prepare(StripCaller caller, int32_t frameCount) {
    editing_ = false;
    const bool animated = caller == StripCaller::AnimationCartesian || caller == StripCaller::AnimationPolar;
    const bool polar = caller == StripCaller::Polar || caller == StripCaller::AnimationPolar;
    caption = animated ? "二维半函数图形动画属性" : "二维半函数图形属性";
    if (animated) {
        // The kind reaction builds the t items of the form list and chooses the first form.
        setAnimationMode(true);
        chooseCoordKind(polar ? kPolar : kCartesian);
        tSteps = std::to_string(frameCount);
        tStepsEnabled = false;
    } else {
        // The kind is chosen while the t row still shows; the command then replaces the form list
        // with the plain items and hides the row. Its explicit form is chosen, not only shown, so
        // that OK writes a form the row table and the sampler know.
        chooseCoordKind(polar ? kPolar : kCartesian);
        setAnimationMode(false);
        formItems = formItemsFor(coordKind, false);
        chooseForm(kStripExplicit);
    }
}

void Function25DDialogModel::fill(const Graph& g, int32_t frameCount) {
    editing_ = true;
    const bool animated = g.GraphType == 10;
    setAnimationMode(animated);
    if (animated) {
        tMin.fill(g.MinT);
        tMax.fill(g.MaxT);
        tSteps = std::to_string(frameCount);
        tStepsEnabled = false;
    }
    caption = "二维半函数图形属性";
    name = g.NameS;
    clip = g.Clip;
    chooseCoordKind(isKind(g.CoordType - 1) ? g.CoordType - 1 : -1);
    chooseForm(isForm(g.FunForm - 2) ? g.FunForm - 2 : -1);

    if (g.FunForm == 3) {
        expression1 = g.ExpressY;
        expression2 = g.ExpressZ;
    } else {
        expression1 = g.ExpressZ;
    }
    range1Min.fill(g.MinV);
    range1Max.fill(g.MaxV);
    range1Steps = std::to_string(g.StepV);
    yMin.fill(g.ClipMinZ);
    yMax.fill(g.ClipMaxZ);
    // The edit shows the plain labels, also for an animation.
    label(g.CoordType != 1, g.FunForm == 3, ")");
    appearance.fill(g);
}

OkCheck Function25DDialogModel::checkForOk() const {
    OkCheck check;
    check.formula(expression1, "Text2", expression1Label);
    if (form == kStripParametric) check.formula(expression2, "Text3", expression2Label);
    check.number(range1Min, "Text5");
    check.number(range1Max, "Text6");
    check.range(range1Min, range1Max, "Text5", range1MinLabel, range1MaxLabel);
    check.number(range1Steps, "Text7");
    check.number(yMin, "Text10");
    check.number(yMax, "Text11");
    if (clip) check.range(yMin, yMax, "Text10", "最小 y", "最大 y");  // the clip range in y
    if (animationMode()) {
        check.number(tMin, "Text4");
        check.number(tMax, "Text8");
        check.range(tMin, tMax, "Text4", "最小 t", "最大 t");
    }
    return check;
}

void Function25DDialogModel::apply(Graph& g) const {
    const bool clipBoxFollows = !editing_ || clipBoxIsEnclosing(g);
    g.NameS = name;
    if (coordKind >= 0) g.CoordType = coordKind + 1;
    if (form >= 0) g.FunForm = form + 2;
    if (form == kStripParametric) {
        g.ExpressY = expression1;
        g.ExpressZ = expression2;
        // Sampling also evaluates ExpressX for a parametric strip (its value is carried as the
        // depth), and an empty text does not evaluate: a strip without one gets 0.
        if (g.ExpressX.empty()) g.ExpressX = "0";
    } else if (form == kStripExplicit) {
        g.ExpressZ = expression1;
    }
    g.MinV = range1Min.value();
    g.MaxV = range1Max.value();
    g.StepV = readIntegerText(range1Steps);
    const bool animated = animationMode();
    // The t step box shows the shared AnimationFrameCount; nothing of it is the strip's.
    if (animated) {
        g.MinT = tMin.value();
        g.MaxT = tMax.value();
    }
    g.GraphType = animated ? 10 : 3;
    g.Animation = animated;
    g.Clip = clip;
    // The y row is the strip's clip range in y.
    g.ClipMinZ = yMin.value();
    g.ClipMaxZ = yMax.value();
    if (clipBoxFollows) setClipBox(g, enclosingClipBox(g));
    appearance.apply(g);
}

}  // namespace dialogs

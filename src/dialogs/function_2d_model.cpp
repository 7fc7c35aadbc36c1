/*
 * Holds the logic of a dialog for plane curves and regions: it moves values between text boxes and
 * list positions on one side and a Graph on the other. A session starts with prepare for a new
 * graph or fill for an existing one; both set the animation mode first, because the form wording
 * and the labels depend on it. List choices then run through chooseCoordKind and chooseForm into
 * relabel, which ends in the enabling rule. checkForOk tests the fields and apply writes them. The
 * flags and snapshots left by fill tell apply which properties an edit may overwrite.
 */
#include "dialogs/function_2d_model.h"

#include <algorithm>
#include <string>

#include "dialogs/clip_box.h"
#include "model/graph.h"
#include "model/runtime.h"

namespace dialogs {

namespace {

constexpr int kCartesian = 0;
constexpr int kPolar = 1;

// List positions are one less than the stored number, so width 3 becomes item 2. The list length
// tells itemForValue which widths have an item.
void fillCurve(CurveOverlay& overlay, bool show, int32_t color, int32_t width) {
    overlay.show = show;
    overlay.color = color;
    overlay.widthItem = itemForValue(width, static_cast<int>(lineWidthItems().size()));
}

void writeCurve(const CurveOverlay& overlay, bool& show, int32_t& color, int32_t& width) {
    show = overlay.show;
    color = overlay.color;
    // With no item selected the graph keeps its own width, so a width the list cannot show
    // survives an edit. Otherwise item 2 writes back 3.
    if (overlay.widthItem >= 0) width = overlay.widthItem + 1;
}

void fillMarker(MarkerOverlay& overlay, bool show, int32_t color, int32_t symbol, int32_t size) {
    overlay.show = show;
    overlay.color = color;
    overlay.markerItem = itemForValue(symbol, static_cast<int>(markerItems().size()));
    overlay.sizeItem = itemForValue(size, static_cast<int>(markerSizeItems().size()));
}

void writeMarker(const MarkerOverlay& overlay, bool& show, int32_t& color, int32_t& symbol, int32_t& size) {
    show = overlay.show;
    color = overlay.color;
    // Symbol and size are guarded separately: a symbol without an item is kept even when the size
    // beside it is written.
    if (overlay.markerItem >= 0) symbol = overlay.markerItem + 1;
    if (overlay.sizeItem >= 0) size = overlay.sizeItem + 1;
}

// Must stay the mirror of writeAnalysis. A property written there but not filled here would be
// overwritten by a dialog default when an explicit graph is edited.
void fillAnalysis(AnalysisPages& a, const Graph& g) {
    fillCurve(a.inverse, g.ShowInverse, g.InvColor, g.InvWidth);
    fillCurve(a.derivative, g.ShowDev, g.DevColor, g.DevWidth);
    a.showIntegral = g.ShowInt;
    a.integralColor = g.IntColor;
    a.integralFrom.fill(g.IntFrom);
    a.integralTo.fill(g.IntTo);
    fillMarker(a.maxima, g.ShowMax, g.MaxColor, g.MaxSymbol, g.MaxSize);
    fillMarker(a.minima, g.ShowMin, g.MinColor, g.MinSymbol, g.MinSize);
    fillMarker(a.inflections, g.ShowGuai, g.GuaiColor, g.GuaiSymbol, g.GuaiSize);
    fillCurve(a.parity, g.ShowJO, g.JOColor, g.JOWidth);
    fillMarker(a.roots, g.ShowRoot, g.RootColor, g.RootSymbol, g.RootSize);
    fillCurve(a.curvature, g.ShowCurv, g.CurvColor, g.CurvWidth);
    a.curvaturePositions.fill(g.CurvX, g.CurvNum);
    a.showArcLength = g.ShowLen;
    a.arcFrom.fill(g.LenFrom);
    a.arcTo.fill(g.LenTo);
    fillCurve(a.tangents, g.ShowQie, g.QieColor, g.QieWidth);
    a.tangentPositions.fill(g.QieX, g.QieNum);
    fillCurve(a.normals, g.ShowNml, g.NmlColor, g.NmlWidth);
    a.normalPositions.fill(g.NmlX, g.NmlNum);
}

// Pages whose switch is off are written too, so their colours and ranges are stored along with the
// switch. Whether this may run at all is decided in apply.
void writeAnalysis(const AnalysisPages& a, Graph& g) {
    writeCurve(a.inverse, g.ShowInverse, g.InvColor, g.InvWidth);
    writeCurve(a.derivative, g.ShowDev, g.DevColor, g.DevWidth);
    g.ShowInt = a.showIntegral;
    g.IntColor = a.integralColor;
    g.IntFrom = a.integralFrom.value();
    g.IntTo = a.integralTo.value();
    writeMarker(a.maxima, g.ShowMax, g.MaxColor, g.MaxSymbol, g.MaxSize);
    writeMarker(a.minima, g.ShowMin, g.MinColor, g.MinSymbol, g.MinSize);
    writeMarker(a.inflections, g.ShowGuai, g.GuaiColor, g.GuaiSymbol, g.GuaiSize);
    writeCurve(a.parity, g.ShowJO, g.JOColor, g.JOWidth);
    writeMarker(a.roots, g.ShowRoot, g.RootColor, g.RootSymbol, g.RootSize);
    writeCurve(a.curvature, g.ShowCurv, g.CurvColor, g.CurvWidth);
    // The result of write is stored as the count that belongs to the array, because fillAnalysis
    // hands both back to the list together.
    g.CurvNum = a.curvaturePositions.write(g.CurvX);
    g.ShowLen = a.showArcLength;
    g.LenFrom = a.arcFrom.value();
    g.LenTo = a.arcTo.value();
    writeCurve(a.tangents, g.ShowQie, g.QieColor, g.QieWidth);
    g.QieNum = a.tangentPositions.write(g.QieX);
    writeCurve(a.normals, g.ShowNml, g.NmlColor, g.NmlWidth);
    g.NmlNum = a.normalPositions.write(g.NmlX);
}

}  // namespace

Function2DDialogModel::Function2DDialogModel() {
    formItems = formItemsFor(kCartesian, false);
    // A fresh dialog shows its t row, so Load starts every analysis control disabled.
    enableAnalysisControls(false);
}

// The order of each list must match Function2DForm, because a list position is used directly as
// the form. A kind other than polar gets the Cartesian wording.
std::vector<std::string> Function2DDialogModel::formItemsFor(int coordKind, bool animated) {
    if (coordKind == kPolar) {
        if (animated) return {"r=f(a,t)", "a=f1(u,t),r=f2(u,t)", "f(a,r,t)=0", "f(a,r,t)<=0"};
        return {"r=f(a)", "a=f1(u),r=f2(u)", "f(a,r)=0", "f(a,r)<=0"};
    }
    if (animated) return {"y=f(x,t)", "x=f1(u,t),y=f2(u,t)", "f(x,y,t)=0", "f(x,y,t)<=0"};
    return {"y=f(x)", "x=f1(u),y=f2(u)", "f(x,y)=0", "f(x,y)<=0"};
}

// Maps list positions 0, 1, 2, 3 to the stored numbers 2, 3, 1, 4. formOfFunForm is the inverse
// and must be changed together with it; a position outside the list gives 0, which formOfFunForm
// turns into -1.
int32_t Function2DDialogModel::funFormOf(int position) {
    static constexpr int32_t forms[] = {2, 3, 1, 4};
    return position >= 0 && position < 4 ? forms[position] : 0;
}

int Function2DDialogModel::formOfFunForm(int32_t funForm) {
    switch (funForm) {
        case 2: return kExplicitForm;
        case 3: return kParametricForm;
        case 1: return kImplicitForm;
        case 4: return kInequalityForm;
        default: return -1;
    }
}

void Function2DDialogModel::enableAnalysisControls(bool enabled) {
    analysisEnabled = enabled;
    extremaEnabled = enabled;
}

// Form -1 is not above kExplicitForm, so with no form chosen the coordinate kind decides as it
// does for an explicit curve. If no kind is chosen either, both flags keep their previous values.
void Function2DDialogModel::applyEnablingRule() {
    if (form > kExplicitForm) {
        enableAnalysisControls(false);
    } else if (coordKind == kCartesian) {
        enableAnalysisControls(true);
    } else if (coordKind == kPolar) {
        // Extrema, inflection points, roots and curvature are worked out in x only.
        enableAnalysisControls(true);
        extremaEnabled = false;
    }
}

// Labels change only when kind and form are both valid; otherwise the previous ones stay. The
// enabling rule runs in either case.
void Function2DDialogModel::relabel() {
    if ((coordKind == kCartesian || coordKind == kPolar) && form >= 0 && form <= kInequalityForm) {
        const bool polar = coordKind == kPolar;
        // Closes the argument list of each label: "y(x" becomes "y(x,t)" in animation mode and
        // "y(x)" otherwise.
        const std::string t = animationMode() ? ",t)" : ")";
        range2Visible = true;
        switch (form) {
            case kExplicitForm:
                expression1Label = polar ? "r(a" + t : "y(x" + t;
                expression2Visible = false;
                range1MinLabel = polar ? "最小 a" : "最小 x";
                range1MaxLabel = polar ? "最大 a" : "最大 x";
                range1StepsLabel = polar ? "分段 a" : "分段 x";
                range1StepsVisible = true;
                break;
            case kParametricForm:
                expression1Label = polar ? "a(u" + t : "x(u" + t;
                expression2Label = polar ? "r(u" + t : "y(u" + t;
                expression2Visible = true;
                range1MinLabel = "最小 u";
                range1MaxLabel = "最大 u";
                range1StepsLabel = "分段 u";
                range1StepsVisible = true;
                break;
            default:  // implicit and inequality
                expression1Label = polar ? "f(a,r" + t : "f(x,y" + t;
                expression2Visible = false;
                range1MinLabel = polar ? "最小 a" : "最小 x";
                range1MaxLabel = polar ? "最大 a" : "最大 x";
                range1StepsLabel = polar ? "分段 a" : "分段 x";
                // checkForOk and apply likewise leave the step count out for these two forms, so
                // the hidden box cannot block OK.
                range1StepsVisible = false;
                range2MinLabel = polar ? "最小 r" : "最小 y";
                range2MaxLabel = polar ? "最大 r" : "最大 y";
                break;
        }
    }
    applyEnablingRule();
}

// A position outside the list, such as the -1 from formOfFunForm, means that no form is chosen.
// formItems must already hold the current list, since its size is the bound.
void Function2DDialogModel::chooseForm(int position) {
    form = position >= 0 && position < static_cast<int>(formItems.size()) ? position : -1;
    relabel();
}

void Function2DDialogModel::chooseCoordKind(int position) {
    // With no form chosen, picking a valid kind falls back to position 0, the explicit form.
    const int remembered = form >= 0 ? form : 0;
    coordKind = position >= 0 && position < static_cast<int>(coordItems.size()) ? position : -1;
    if (coordKind == kCartesian || coordKind == kPolar) {
        formItems = formItemsFor(coordKind, animationMode());
        chooseForm(remembered);
    }
    // For kind -1 the block above is skipped, and this call is what reaches the enabling rule.
    relabel();
}

void Function2DDialogModel::prepare(Function2DCaller caller, int32_t frameCount) {
    editing_ = false;
    const bool animated =
        caller == Function2DCaller::AnimationCartesian || caller == Function2DCaller::AnimationPolar;
    const bool polar = caller == Function2DCaller::Polar || caller == Function2DCaller::AnimationPolar;
    caption = animated ? "二维函数图形动画属性" : "二维函数图形属性";
    // Has to precede chooseCoordKind, which takes the wording of the form list from the mode.
    setAnimationMode(animated);
    chooseCoordKind(polar ? kPolar : kCartesian);
    chooseForm(kExplicitForm);
    if (animated) {
        tSteps = std::to_string(frameCount);
        tStepsEnabled = false;
        // Has to follow chooseForm, whose enabling rule has just switched the controls on for the
        // explicit form.
        enableAnalysisControls(false);
    }
}

void Function2DDialogModel::fill(const Graph& g, int32_t frameCount) {
    editing_ = true;
    caption = "二维函数图形属性";
    const bool animated = g.GraphType == 9;
    setAnimationMode(animated);
    if (animated) {
        tSteps = std::to_string(frameCount);
        tStepsEnabled = false;
    }
    // CoordType counts from one: 1 and 2 become kinds 0 and 1. Another value gives -1, which apply
    // does not write back, so the graph keeps it unless the user picks a kind.
    const int kind = g.CoordType == 1 || g.CoordType == 2 ? g.CoordType - 1 : -1;
    if (kind >= 0) {
        chooseCoordKind(kind);
    } else {
        coordKind = -1;
    }
    // Comes after the coordinate kind, because chooseCoordKind selects the earlier form again. An
    // unknown FunForm gives form -1, and the switch below then fills no formula and no range.
    chooseForm(formOfFunForm(g.FunForm));

    name = g.NameS;
    switch (form) {
        case kExplicitForm:
        case kParametricForm:
            if (form == kExplicitForm) {
                expression1 = g.ExpressZ;
            } else {
                // A parametric curve keeps its formulas in ExpressY and ExpressZ, while an
                // explicit one uses ExpressZ alone. apply must write them to the same places.
                expression1 = g.ExpressY;
                expression2 = g.ExpressZ;
            }
            range1Min.fill(g.MinV);
            range1Max.fill(g.MaxV);
            range1Steps = std::to_string(g.StepV);
            // The y row is the curve's clip range in y; a graph that never had one keeps the row's
            // defaults.
            if (g.ClipMinZ != 0.0f || g.ClipMaxZ != 0.0f) {
                range2Min.fill(g.ClipMinZ);
                range2Max.fill(g.ClipMaxZ);
                yRowFilled_ = true;
            }
            range2AtFill_ = {range2Min.text, range2Max.text};
            break;
        case kImplicitForm:
        case kInequalityForm:
            expression1 = g.ExpressZ;
            // Here MinU and MaxU bound the first variable and MinV and MaxV the second, whereas
            // the curve forms above keep their single parameter in MinV and MaxV.
            range1Min.fill(g.MinU);
            range1Max.fill(g.MaxU);
            range2Min.fill(g.MinV);
            range2Max.fill(g.MaxV);
            break;
        default: break;
    }
    if (animated) {
        tMin.fill(g.MinT);
        tMax.fill(g.MaxT);
    }
    clip = g.Clip;
    lineColor = g.LineColor;
    lineWidthItem = itemForValue(g.LineWidth, static_cast<int>(lineWidthItems().size()));

    showCurveFilled_ = analysisFilled_ = !animated && form == kExplicitForm;
    if (showCurveFilled_) showCurve = g.Show2DCurve;
    if (analysisFilled_) fillAnalysis(analysis, g);
    // Taken after the optional fill: without one, the snapshots hold the dialog's defaults, and
    // apply can still tell an untouched page from a changed one.
    showCurveAtFill_ = showCurve;
    analysisAtFill_ = analysis;
}

OkCheck Function2DDialogModel::checkForOk() const {
    OkCheck check;
    check.formula(expression1, "Text2", expression1Label);
    if (form == kParametricForm) check.formula(expression2, "Text3", expression2Label);
    check.number(range1Min, "Text4");
    check.number(range1Max, "Text5");
    check.range(range1Min, range1Max, "Text4", range1MinLabel, range1MaxLabel);
    if (form == kExplicitForm || form == kParametricForm) check.number(range1Steps, "Text6");
    // Both boxes must hold numbers even with clipping off, because apply can store them as the
    // clip range without looking at the clip switch.
    check.number(range2Min, "Text10");
    check.number(range2Max, "Text11");
    // The y row bounds an implicit curve and a region; of the other forms it is the clip range.
    if (range2Visible && (clip || form == kImplicitForm || form == kInequalityForm))
        check.range(range2Min, range2Max, "Text10", range2MinLabel, range2MaxLabel);
    if (animationMode()) {
        check.number(tMin, "Text7");
        check.number(tMax, "Text8");
        check.range(tMin, tMax, "Text7", "最小 t", "最大 t");
    }
    // The analysis boxes count only where they are used.
    if (form == kExplicitForm && analysisEnabled) {
        const AnalysisPages& a = analysis;
        if (a.showIntegral) {
            check.number(a.integralFrom, "Text13");
            check.number(a.integralTo, "Text14");
        }
        // On a polar curve extremaEnabled is false, so a curvature switch left on from a Cartesian
        // choice does not make OK check its positions.
        if (a.curvature.show && extremaEnabled) check.positions(a.curvaturePositions, "List1");
        if (a.showArcLength) {
            check.number(a.arcFrom, "Text17");
            check.number(a.arcTo, "Text18");
        }
        if (a.tangents.show) check.positions(a.tangentPositions, "List2");
        if (a.normals.show) check.positions(a.normalPositions, "List3");
    }
    return check;
}

void Function2DDialogModel::apply(Graph& g) const {
    // An edited graph follows its range with the clip box only when the box was the one this dialog
    // derives, so a box that came from elsewhere is kept.
    const bool clipBoxFollows = !editing_ || clipBoxIsEnclosing(g);

    g.NameS = name;
    if (coordKind >= 0) g.CoordType = coordKind + 1;
    if (form >= 0) g.FunForm = funFormOf(form);
    const bool animated = animationMode();
    g.GraphType = animated ? 9 : 0;
    g.Animation = animated;

    switch (form) {
        case kExplicitForm:
        case kParametricForm:
            if (form == kExplicitForm) {
                g.ExpressZ = expression1;
            } else {
                g.ExpressY = expression1;
                g.ExpressZ = expression2;
                // Sampling also evaluates ExpressX for a parametric curve (its value is carried as
                // the depth), and an empty text does not evaluate: a curve without one gets 0.
                if (g.ExpressX.empty()) g.ExpressX = "0";
            }
            g.MinV = range1Min.value();
            g.MaxV = range1Max.value();
            g.StepV = readIntegerText(range1Steps);
            // The y row is the curve's clip range in y; a graph without one keeps its bounds until
            // the user types a range.
            if (!editing_ || yRowFilled_ || range2AtFill_ != std::pair{range2Min.text, range2Max.text}) {
                // Sorting stores typed bounds of 5 and -5 as -5 and 5.
                g.ClipMinZ = std::min(range2Min.value(), range2Max.value());
                g.ClipMaxZ = std::max(range2Min.value(), range2Max.value());
            }
            break;
        case kImplicitForm:
        case kInequalityForm:
            g.ExpressZ = expression1;
            g.MinU = range1Min.value();
            g.MaxU = range1Max.value();
            g.MinV = range2Min.value();
            g.MaxV = range2Max.value();
            break;
        default: break;
    }
    // The frame count box shows the shared AnimationFrameCount; nothing of it is the graph's.
    if (animated) {
        g.MinT = tMin.value();
        g.MaxT = tMax.value();
    }
    g.Clip = clip;
    g.LineColor = lineColor;
    if (lineWidthItem >= 0) g.LineWidth = lineWidthItem + 1;
    if (!editing_ || showCurveFilled_ || showCurve != showCurveAtFill_) g.Show2DCurve = showCurve;
    // An edited graph that is animated or not explicit never had its analysis shown, so the pages
    // hold defaults. They are written only if the user changed something on them.
    if (!editing_ || analysisFilled_ || !(analysis == analysisAtFill_)) writeAnalysis(analysis, g);
    // Comes last, so that the enclosing box is worked out from the ranges just written.
    if (clipBoxFollows) setClipBox(g, enclosingClipBox(g));
}

}  // namespace dialogs

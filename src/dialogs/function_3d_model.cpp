#include "dialogs/function_3d_model.h"

#include <string>

#include "dialogs/clip_box.h"
#include "model/graph.h"

namespace dialogs {

namespace {

constexpr int kCartesian = 0;

// The coordinate names of each kind, in the order of the form captions: the two independent
// variables of an explicit graph and the dependent one.
struct KindNames {
    const char* first;
    const char* second;
    const char* third;
};
constexpr KindNames kNames[3] = {{"x", "y", "z"}, {"a", "r", "z"}, {"a", "b", "r"}};

bool isKind(int k) {
    return k >= 0 && k <= 2;
}

bool isType(int g) {
    return g == k3DCurve || g == k3DSurface;
}

bool sameTexture(const TextureTransparencyModel& a, const TextureTransparencyModel& b) {
    return a.showTex == b.showTex && a.texName == b.texName && a.texMode == b.texMode &&
           a.showTrans == b.showTrans && a.opacity == b.opacity;
}

}  // namespace

Function3DDialogModel::Function3DDialogModel() {
    // Load's own form items, shown without a choice; every caller chooses a type, which rebuilds
    // the list before the dialog is seen.
    formItems = formItemsFor(kCartesian, k3DSurface, false);
}

std::vector<std::string> Function3DDialogModel::typeItemsFor(bool animated) {
    if (animated) return {"曲线动画", "曲面动画"};
    return {"曲线", "曲面"};
}

std::vector<std::string> Function3DDialogModel::formItemsFor(int coordKind, int type, bool animated) {
    if (!isKind(coordKind) || !isType(type)) return {};
    const KindNames& n = kNames[coordKind];
    const std::string a = n.first, b = n.second, c = n.third;
    const std::string end = animated ? ",t)" : ")";
    if (type == k3DCurve)
        return {c + "=f(" + a + end + " or " + c + "=f(" + b + end,
                a + "=f1(u" + end + "," + b + "=f2(u" + end + "," + c + "=f3(u" + end};
    return {c + "=f(" + a + "," + b + end,
            a + "=f1(u,v" + end + "," + b + "=f2(u,v" + end + "," + c + "=f3(u,v" + end,
            "f(" + a + "," + b + "," + c + end + "=0"};
}

int32_t Function3DDialogModel::funFormOf(int position) {
    static constexpr int32_t forms[] = {2, 3, 1};
    return position >= 0 && position < 3 ? forms[position] : 0;
}

int Function3DDialogModel::formOfFunForm(int32_t funForm) {
    switch (funForm) {
        case 2: return k3DExplicit;
        case 3: return k3DParametric;
        case 1: return k3DImplicit;
        default: return -1;
    }
}

void Function3DDialogModel::disableAnalysisControls() {
    xAnalysisEnabled = false;
    surfaceAnalysisEnabled = false;
}

void Function3DDialogModel::applyEnablingRule() {
    if (coordKind == kCartesian && type == k3DSurface && form == k3DExplicit) {
        xAnalysisEnabled = surfaceAnalysisEnabled = true;
    } else if ((coordKind == kCartesian && type == k3DCurve) || form == k3DExplicit) {
        // Tangent and normal at a point given by its x; the special plots, partial derivatives
        // and y positions belong to explicit Cartesian surfaces only.
        xAnalysisEnabled = true;
        surfaceAnalysisEnabled = false;
    } else {
        disableAnalysisControls();
    }
}

void Function3DDialogModel::applyFillStyleRule() {
    const bool implicit = type == k3DSurface && form == k3DImplicit;
    gradientOptionsEnabled = !implicit;
    // An implicit surface has no gradient direction nor colour-map height: a single colour.
    appearance.fillStyle.chosen = implicit ? 4 : 5;
}

void Function3DDialogModel::relabel() {
    const int formCount = type == k3DCurve ? 2 : 3;
    if (!isKind(coordKind) || !isType(type) || form < 0 || form >= formCount) return;
    const KindNames& n = kNames[coordKind];
    const std::string a = n.first, b = n.second, c = n.third;
    const std::string end = animationMode() ? ",t)" : ")";
    const bool surface = type == k3DSurface;
    auto row = [](std::string(&labels)[3], const std::string& v) {
        labels[0] = "最小 " + v;
        labels[1] = "最大 " + v;
        labels[2] = "分段 " + v;
    };
    switch (form) {
        case k3DExplicit:
            expression1Label = c + "(" + a + "," + b + end;
            if (surface) {
                row(range1Labels, a);
                row(range2Labels, b);
            } else {
                row(range1Labels, a + "[" + b + "]");
            }
            break;
        case k3DParametric: {
            const std::string args = surface ? "(u,v" + end : "(u" + end;
            expression1Label = a + args;
            expression2Label = b + args;
            expression3Label = c + args;
            row(range1Labels, "u");
            if (surface) row(range2Labels, "v");
            break;
        }
        default:  // implicit
            expression1Label = "f(" + a + "," + b + "," + c + end;
            row(range1Labels, a);
            row(range2Labels, b);
            row(range3Labels, c);
            break;
    }
    expressions23Visible = form == k3DParametric;
    range2Visible = surface;
    range3StepsVisible = form == k3DImplicit;
}

void Function3DDialogModel::chooseForm(int position) {
    form = position >= 0 && position < static_cast<int>(formItems.size()) ? position : -1;
    applyEnablingRule();
    relabel();
    applyFillStyleRule();
}

void Function3DDialogModel::chooseCoordKind(int position) {
    coordKind = position >= 0 && position < static_cast<int>(coordItems.size()) ? position : -1;
    applyEnablingRule();
    int remembered = form >= 0 ? form : 0;
    if (isKind(coordKind) && isType(type)) {
        formItems = formItemsFor(coordKind, type, animationMode());
        // A curve has no implicit form: the implicit position becomes the explicit form.
        if (remembered >= static_cast<int>(formItems.size())) remembered = k3DExplicit;
        form = -1;
        chooseForm(remembered);
    }
    chooseForm(form);
}

void Function3DDialogModel::chooseType(int position) {
    type = position >= 0 && position < static_cast<int>(typeItems.size()) ? position : -1;
    applyEnablingRule();
    if (type == k3DCurve) {
        tangentCaption = "显示切线";
        normalCaption = "显示法平面";
    } else if (type == k3DSurface) {
        tangentCaption = "显示切平面";
        normalCaption = "显示法线";
    }
    chooseCoordKind(coordKind);
}

void Function3DDialogModel::prepare(Function3DCaller caller, int32_t frameCount) {
    editing_ = false;
    const int kind = static_cast<int>(caller) % 3;
    const bool animated = static_cast<int>(caller) >= 3;
    caption = animated ? "三维函数图形动画属性" : "三维函数图形属性";
    chooseCoordKind(kind);
    setAnimationMode(animated);
    const KindNames& n = kNames[kind];
    expression1Label = std::string(n.third) + "(" + n.first + "," + n.second + (animated ? ",t)" : ")");
    typeItems = typeItemsFor(animated);
    chooseType(k3DSurface);
    if (kind != kCartesian || animated) disableAnalysisControls();
    if (animated) {
        tSteps = std::to_string(frameCount);
        tStepsEnabled = false;
    }
}

void Function3DDialogModel::fill(const Graph& g, int32_t frameCount) {
    editing_ = true;
    const bool animated = g.GraphType == 11 || g.GraphType == 12;
    const bool curve = g.GraphType == 1 || g.GraphType == 11;
    const bool still = g.GraphType == 1 || g.GraphType == 2;

    // The form first (a curve has no implicit form), then the boxes by the form.
    const int position = formOfFunForm(g.FunForm);
    form = curve && position == k3DImplicit ? -1 : position;
    formFilled_ = form >= 0;
    switch (form) {
        case k3DExplicit: expression1 = g.ExpressZ; break;
        case k3DParametric:
            expression1 = g.ExpressX;
            expression2 = g.ExpressY;
            expression3 = g.ExpressZ;
            break;
        case k3DImplicit: expression1 = g.ExpressX; break;
        default: break;
    }
    caption = animated ? "三维函数图形动画属性" : "三维函数图形属性";
    name = g.NameS;
    range1Min.fill(g.MinU);
    range1Max.fill(g.MaxU);
    range1Steps = std::to_string(g.StepU);
    range2Min.fill(g.MinV);
    range2Max.fill(g.MaxV);
    range2Steps = std::to_string(g.StepV);
    range3Min.fill(g.MinW);
    range3Max.fill(g.MaxW);
    range3Steps = std::to_string(g.StepW);
    setAnimationMode(animated);
    if (animated) {
        tMin.fill(g.MinT);
        tMax.fill(g.MaxT);
        tSteps = std::to_string(frameCount);
        tStepsEnabled = false;
    }
    clip = g.Clip;

    // The analysis fields: partial derivatives of explicit surfaces, tangent and normal of
    // explicit surfaces and parametric curves. The enabling rule changes only what is enabled.
    const bool partialsFilled = g.GraphType == 2 && g.FunForm == 2;
    if (partialsFilled) {
        if (g.ShowSurface) analysis.surfacePlot = 1;
        if (g.ShowSurPX) analysis.surfacePlot = 2;
        if (g.ShowSurPY) analysis.surfacePlot = 3;
    }
    tangentFilled_ = normalFilled_ = partialsFilled || (g.GraphType == 1 && g.FunForm == 3);
    if (tangentFilled_) {
        analysis.showTangent = g.ShowTangent;
        analysis.showNormal = g.ShowNormal;
        tangentXFilled_ = g.ShowTangent;
        tangentYFilled_ = g.ShowTangent && !curve;
        normalXFilled_ = g.ShowNormal;
        normalYFilled_ = g.ShowNormal && !curve;
        if (g.ShowTangent) {
            analysis.tangentX.fill(g.TangentX.at(1));
            if (!curve) analysis.tangentY.fill(g.TangentY.at(1));
        }
        if (g.ShowNormal) {
            analysis.normalX.fill(g.NormalX.at(1));
            if (!curve) analysis.normalY.fill(g.NormalY.at(1));
        }
    }

    coordKind = -1;
    chooseCoordKind(g.CoordType >= 3 && g.CoordType <= 5 ? g.CoordType - 3 : -1);
    typeItems = typeItemsFor(animated);
    chooseType(curve ? k3DCurve : k3DSurface);

    // The other pages after the type, so that the graph's fill style replaces the rule's.
    appearance.fill(g);
    analysis.showColormap = g.ShowColormap;
    analysis.showContour = g.ShowContour;
    analysis.showVector = g.ShowVector;
    textureFilled_ = still;
    if (still) texture.fill(g);

    formAtFill_ = form;
    typeAtFill_ = type;
    coordKindAtFill_ = coordKind;
    expressionsAtFill_[0] = expression1;
    expressionsAtFill_[1] = expression2;
    expressionsAtFill_[2] = expression3;
    analysisAtFill_ = analysis;
    textureAtFill_ = texture;
}

OkCheck Function3DDialogModel::checkForOk() const {
    OkCheck check;
    if (form >= 0) check.formula(expression1, "Text2", expression1Label);
    if (form == k3DParametric) {
        check.formula(expression2, "Text3", expression2Label);
        check.formula(expression3, "Text4", expression3Label);
    }
    check.number(range1Min, "Text5");
    check.number(range1Max, "Text6");
    check.range(range1Min, range1Max, "Text5", range1Labels[0], range1Labels[1]);
    check.number(range1Steps, "Text7");
    if (range2Visible) {
        check.number(range2Min, "Text8");
        check.number(range2Max, "Text9");
        check.range(range2Min, range2Max, "Text8", range2Labels[0], range2Labels[1]);
        check.number(range2Steps, "Text10");
    }
    check.number(range3Min, "Text19");
    check.number(range3Max, "Text20");
    // The third range is sampled by an implicit surface and bounds the clip box of the others.
    if (range3StepsVisible || clip)
        check.range(range3Min, range3Max, "Text19", range3Labels[0], range3Labels[1]);
    if (range3StepsVisible) check.number(range3Steps, "Text21");
    if (animationMode()) {
        check.number(tMin, "Text11");
        check.number(tMax, "Text12");
        check.range(tMin, tMax, "Text11", "最小 t", "最大 t");
    }
    const SurfaceAnalysisPages& a = analysis;
    if (a.showTangent) {
        if (xAnalysisEnabled) check.number(a.tangentX, "Text14");
        if (surfaceAnalysisEnabled) check.number(a.tangentY, "Text16");
    }
    if (a.showNormal) {
        if (xAnalysisEnabled) check.number(a.normalX, "Text15");
        if (surfaceAnalysisEnabled) check.number(a.normalY, "Text17");
    }
    return check;
}

void Function3DDialogModel::apply(Graph& g) const {
    const bool clipBoxFollows = !editing_ || clipBoxIsEnclosing(g);
    const bool animated = animationMode();
    // Writes a field of the analysis pages when the dialog is new, filled it, or it was changed.
    auto writes = [this](bool filled, bool changed) { return !editing_ || filled || changed; };
    const SurfaceAnalysisPages& a = analysis;
    const SurfaceAnalysisPages& was = analysisAtFill_;

    g.NameS = name;
    if (type >= 0) g.GraphType = type == k3DCurve ? (animated ? 11 : 1) : (animated ? 12 : 2);
    g.Animation = animated;
    if (coordKind >= 0) g.CoordType = coordKind + 3;

    // A graph whose form has no item keeps its form and formulas unless the user changed them.
    const bool formulasChanged = form != formAtFill_ || expression1 != expressionsAtFill_[0] ||
                                 expression2 != expressionsAtFill_[1] || expression3 != expressionsAtFill_[2];
    if (form >= 0 && writes(formFilled_, formulasChanged)) {
        g.FunForm = funFormOf(form);
        switch (form) {
            case k3DExplicit: g.ExpressZ = expression1; break;
            case k3DParametric:
                g.ExpressX = expression1;
                g.ExpressY = expression2;
                g.ExpressZ = expression3;
                break;
            default: g.ExpressX = expression1; break;
        }
    }
    // A still explicit surface is sampled as the parametric one, every node from all three
    // formulas: the first two are the surface's own variables, so z = f(x, y) is (x, y, f). A new
    // graph gets them, and an edited one that became an explicit surface of this kind.
    const bool becameExplicitSurface =
        !editing_ || form != formAtFill_ || type != typeAtFill_ || coordKind != coordKindAtFill_;
    if (form == k3DExplicit && type == k3DSurface && !animated && isKind(coordKind) &&
        becameExplicitSurface) {
        g.ExpressX = kNames[coordKind].first;
        g.ExpressY = kNames[coordKind].second;
    }
    // Every range box, hidden ones too: the edit filled them all.
    g.MinU = range1Min.value();
    g.MaxU = range1Max.value();
    g.StepU = readIntegerText(range1Steps);
    g.MinV = range2Min.value();
    g.MaxV = range2Max.value();
    g.StepV = readIntegerText(range2Steps);
    g.MinW = range3Min.value();
    g.MaxW = range3Max.value();
    g.StepW = readIntegerText(range3Steps);
    // The t step box shows the shared AnimationFrameCount; nothing of it is the graph's.
    if (animated) {
        g.MinT = tMin.value();
        g.MaxT = tMax.value();
    }
    g.Clip = clip;
    if (clipBoxFollows) setClipBox(g, enclosingClipBox(g));

    // The fill-style rule chooses "色谱" for a graph whose stored style no option shows; that
    // style is kept, and so is the colour-map name, which only "色谱" itself writes.
    const std::string colorName = g.ColorName;
    appearance.apply(g);
    if (g.FillStyle != 5) g.ColorName = colorName;

    g.ShowColormap = a.showColormap;
    g.ShowContour = a.showContour;
    g.ShowVector = a.showVector;
    if (a.showContour) {
        // The contour overlay needs levels and a line to draw; the dialog has no field for them.
        if (g.ContourLevel < 1) g.ContourLevel = 10;
        if (g.LineWidth < 1) g.LineWidth = 1;
    }

    if (writes(false, a.surfacePlot != was.surfacePlot)) {
        g.ShowSurface = a.surfacePlot == 1;
        g.ShowSurPX = a.surfacePlot == 2;
        g.ShowSurPY = a.surfacePlot == 3;
    }  // else the graph keeps its own switches, also when several were on

    if (writes(tangentFilled_, a.showTangent != was.showTangent)) g.ShowTangent = a.showTangent;
    if (writes(tangentXFilled_, !(a.tangentX == was.tangentX))) g.TangentX.at(1) = a.tangentX.value();
    if (writes(tangentYFilled_, !(a.tangentY == was.tangentY))) g.TangentY.at(1) = a.tangentY.value();
    if (writes(normalFilled_, a.showNormal != was.showNormal)) g.ShowNormal = a.showNormal;
    if (writes(normalXFilled_, !(a.normalX == was.normalX))) g.NormalX.at(1) = a.normalX.value();
    if (writes(normalYFilled_, !(a.normalY == was.normalY))) g.NormalY.at(1) = a.normalY.value();
    // One position is shown; a switched-on overlay draws at least that one.
    if (g.ShowTangent && a.showTangent && g.TangentNum < 1) g.TangentNum = 1;
    if (g.ShowNormal && a.showNormal && g.NormalNum < 1) g.NormalNum = 1;

    if (writes(textureFilled_, !sameTexture(texture, textureAtFill_))) texture.apply(g);
}

}  // namespace dialogs

/*
 * Carries values between a Graph and the editable fields of two dialog models. fill copies a graph
 * in and marks the model as editing; a model that was not filled describes a new graph, to which
 * apply also gives its type codes. checkForOk belongs before apply, because apply refuses nothing
 * and turns even unreadable text into some number. Fields still as filled return the graph's own
 * values.
 */
#include "dialogs/curve_plot_model.h"

#include "dialogs/clip_box.h"
#include "model/graph.h"

namespace dialogs {

namespace {

// The bounds of the clip box that the x range and the view volume give (everything but the y
// bounds ClipMinZ/ClipMaxZ, which are the dialog's own boxes).
bool sameOutsideY(const ClipBox& a, const ClipBox& b) {
    // Comparing whole boxes would not do: for GraphType 20 enclosingClipBox returns the view
    // volume's y as minZ and maxZ, not the dialog's y range.
    return a.minX == b.minX && a.maxX == b.maxX && a.minY == b.minY && a.maxY == b.maxY;
}

}  // namespace

// ---- IntersectionDialog
// -------------------------------------------------------------------------------------

void IntersectionDialogModel::fill(const Graph& g) {
    editing_ = true;
    name = g.NameS;
    curve1 = g.ExpressZ;
    curve2 = g.Exp2;
    xMin.fill(g.MinV);
    xMax.fill(g.MaxV);
    xSteps = std::to_string(g.StepV);
    yMin.fill(g.ClipMinZ);
    yMax.fill(g.ClipMaxZ);
    color1 = g.LineColor;
    width1.fill(g.LineWidth);
    color2 = g.Color2;
    width2.fill(g.Width2);
    showPoints = g.ShowInter;
    pointColor = g.InterColor;
    pointSize.fill(g.InterSize);
    pointMarker.fill(g.InterSymbol);
    showArea = g.ShowArea;
    areaColor = g.AreaColor;
}

OkCheck IntersectionDialogModel::checkForOk() const {
    OkCheck check;
    check.formula(curve1, "Text2", "y1(x)");
    check.formula(curve2, "Text3", "y2(x)");
    check.number(xMin, "Text4");
    check.number(xMax, "Text5");
    check.number(xSteps, "Text6");
    check.number(yMin, "Text7");
    check.number(yMax, "Text8");
    return check;
}

void IntersectionDialogModel::apply(Graph& g) const {
    // Must be decided before the writes below, while box and range are both old. With an old range
    // and box of -3 to 3 the box follows; had MinV already become -5, the derived box would start
    // at -5 and the match would fail.
    const bool boxFollows = !editing_ || sameOutsideY(clipBoxOf(g), enclosingClipBox(g));

    g.NameS = name;
    g.ExpressZ = curve1;
    g.Exp2 = curve2;
    g.MinV = xMin.value();
    g.MaxV = xMax.value();
    g.StepV = readIntegerText(xSteps);
    g.ClipMinZ = yMin.value();
    g.ClipMaxZ = yMax.value();
    g.LineColor = color1;
    // No value means the entry fits no list item, such as a typed 12 among widths 1 to 8; the
    // graph then keeps its width.
    if (const auto v = width1.value()) g.LineWidth = *v;
    g.Color2 = color2;
    if (const auto v = width2.value()) g.Width2 = *v;
    g.ShowInter = showPoints;
    g.InterColor = pointColor;
    if (const auto v = pointSize.value()) g.InterSize = *v;
    if (const auto v = pointMarker.value()) g.InterSymbol = *v;
    g.ShowArea = showArea;
    g.AreaColor = areaColor;
    if (!editing_) {
        g.GraphType = 20;
        g.FunForm = 2;
        g.CoordType = 1;
        // Both curves and the markers are drawn only while Show2DCurve is on, and the y boxes bound
        // the graph only while Clip is on.
        g.Show2DCurve = true;
        g.Clip = true;
    }
    // Runs after the type codes are set, since enclosingClipBox uses MinV to MaxV only for FunForm
    // 2 with CoordType 1. It also replaces the y bounds, so they are put back from the graph.
    if (boxFollows) {
        ClipBox box = enclosingClipBox(g);
        box.minZ = g.ClipMinZ;
        box.maxZ = g.ClipMaxZ;
        setClipBox(g, box);
    }
}

// ---- StepStemDialog -------------------------------------------------------------------------------------

void StepStemDialogModel::fill(const Graph& g) {
    editing_ = true;
    name = g.NameS;
    curve = g.ExpressZ;
    xMin.fill(g.MinV);
    xMax.fill(g.MaxV);
    xSteps = std::to_string(g.StepV);
    showStep = g.ShowStep;
    stepColor = g.StepColor;
    stepWidth.fill(g.StepWidth);
    showStem = g.ShowStem;
    headColor = g.StemHeadColor;
    headSize.fill(g.StemHeadSize);
    headMarker.fill(g.StemHeadSymbol);
    bodyColor = g.StemBodyColor;
    bodyWidth.fill(g.StemBodyWidth);
}

OkCheck StepStemDialogModel::checkForOk() const {
    OkCheck check;
    check.formula(curve, "Text2", "y(x)");
    check.number(xMin, "Text4");
    check.number(xMax, "Text5");
    check.number(xSteps, "Text6");
    return check;
}

// Leaves the clip box alone, unlike the intersection dialog, even when the x range changes.
void StepStemDialogModel::apply(Graph& g) const {
    g.NameS = name;
    g.ExpressZ = curve;
    g.MinV = xMin.value();
    g.MaxV = xMax.value();
    g.StepV = readIntegerText(xSteps);
    g.ShowStep = showStep;
    g.StepColor = stepColor;
    if (const auto v = stepWidth.value()) g.StepWidth = *v;
    g.ShowStem = showStem;
    g.StemHeadColor = headColor;
    if (const auto v = headSize.value()) g.StemHeadSize = *v;
    if (const auto v = headMarker.value()) g.StemHeadSymbol = *v;
    g.StemBodyColor = bodyColor;
    if (const auto v = bodyWidth.value()) g.StemBodyWidth = *v;
    if (!editing_) {
        g.GraphType = 23;
        g.FunForm = 2;
        g.CoordType = 1;
    }
}

}  // namespace dialogs

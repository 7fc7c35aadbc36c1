/*
 * Turns one set of window measurements into places for the five panes. The layout settles
 * Splitter2's top first, then places each pane, with later steps reading sizes from earlier ones.
 * The other functions give the splitters' starting top and drag limits.
 */
#include "app/pane_layout.h"

#include <algorithm>

namespace app {

namespace {
LayoutStep place(double left, double top, double width, double height) {
    LayoutStep step;
    step.rect = Rect{left, top, width, height};
    // Zero sides pass; a negative one still fills rect, so test applied first.
    step.applied = width >= 0 && height >= 0;
    return step;
}
}  // namespace

double effectiveSplitter2Top(const LayoutInput& in) {
    if (in.minResultHeight <= 0) return in.T;
    const double lowest = in.H - 60 - in.s - in.minResultHeight;
    // The floor is min(T, 2h), so a T already above 2h is not pushed down. With H 9000, h 600, s
    // 300 and minResultHeight 900, lowest is 7740 and T 8000 becomes 7740.
    return std::max(std::min(in.T, lowest), std::min(in.T, 2 * in.h));
}

PaneLayout layoutPanes(const LayoutInput& in) {
    PaneLayout out;
    const double L = in.L;
    const double T = effectiveSplitter2Top(in);
    out.splitter = place(L, 2 * in.h, kSplitterWidth, in.H - 2 * in.h - in.s);
    const double splitterWidth = out.splitter.applied ? out.splitter.rect.width : in.splitterWidth;
    out.splitter2 = place(0, T, L, kSplitter2Height);
    const double splitter2Height = out.splitter2.applied ? out.splitter2.rect.height : in.splitter2Height;
    out.picDraw = place(L + splitterWidth, 2 * in.h, in.W - L - splitterWidth - in.h, in.H - 2 * in.h - in.s);
    out.result = place(0, T + 40, L, in.H - 60 - in.s - T);
    // The list's height reads the result box's height as it stands after step 4.
    const double resultHeight = out.result.applied ? out.result.rect.height : in.resultHeight;
    // With both sizes applied this equals T - 2h + 20, so the list ends 20 twips below T.
    out.list1 = place(0, 2 * in.h, L, in.H - 2 * in.h - in.s - splitter2Height - resultHeight);
    return out;
}

double initialSplitter2Top(double H, double h) {
    return H - 3 * h - 40;
}

double clampSplitterEdge(double edge, double lower, double upper) {
    const double roundedUpper = std::nearbyint(upper);
    double result = edge;
    if (result < lower) result = lower;
    if (result > roundedUpper) result = roundedUpper;
    return result;
}

double splitterUpperLimit(double W) {
    return W - 1000;
}
double splitter2UpperLimit(double H, double h) {
    return H - 3 * h;
}

}  // namespace app

#pragma once
// Layout of the main window's panes in twips: the graph list above the result box on the left, the
// drawing area on the right, the vertical splitter between them and the horizontal splitter between
// the list and the result box. Pure arithmetic so it can be checked without a window.

#include <cmath>

namespace app {

/// Twips per screen pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

/// The vertical splitter's left edge in a new window, in twips.
inline constexpr int kSplitterStartLeft = 5220;
inline constexpr int kSplitterWidth = 60;    ///< twips
inline constexpr int kSplitter2Height = 40;  ///< twips
inline constexpr int kSplitterMinLeft = 1000;
inline constexpr int kSplitter2MinTop = 2000;

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
};

/// One step of the layout; a step that would give a negative width or height is skipped and its
/// control keeps its previous place.
struct LayoutStep {
    Rect rect;
    bool applied = false;
};

/// Inputs: the window's inner width W and height H, the toolbar thickness h (height of Toolbar1,
/// also the width of the right-hand view toolbar), the status bar height s, the splitters' current
/// left edge L and top edge T, and the splitters' current sizes. All in twips.
struct LayoutInput {
    double W = 0, H = 0, h = 0, s = 0, L = kSplitterStartLeft, T = 0;
    double splitterWidth = kSplitterWidth;
    double splitter2Height = kSplitter2Height;
    double resultHeight = 0;  ///< the result box's current height, kept when its step is skipped
    /// The least height of the result box (three lines of text with its frame and scroll bar): a
    /// Splitter2 that would leave less, as after the window shrank, is raised until it fits, but
    /// never above the list's top 2h.
    double minResultHeight = 0;
};

struct PaneLayout {
    LayoutStep splitter;   ///< `Splitter`
    LayoutStep splitter2;  ///< `Splitter2`
    LayoutStep picDraw;
    LayoutStep result;  ///< `Result`
    LayoutStep list1;   ///< `List1`
};

/// Lays out the panes in the fixed order Splitter, Splitter2, picDraw, Result, List1; sizes read by
/// later steps are those set by the earlier ones (or the previous sizes when a step was skipped).
/// Splitter2's top is the one effectiveSplitter2Top gives.
PaneLayout layoutPanes(const LayoutInput& in);

/// Splitter2's top edge T, raised so that the result box below it keeps minResultHeight, but not
/// above 2h.
double effectiveSplitter2Top(const LayoutInput& in);

/// The top edge of Splitter2 that start-up sets: H - 3h - 40.
double initialSplitter2Top(double H, double h);

/// Where a splitter comes to rest when a drag ends at `edge`: raised to `lower`, then lowered to
/// `upper` (rounded to the nearest integer, halves to even); the upper limit wins when they cross.
double clampSplitterEdge(double edge, double lower, double upper);

/// Upper limits of the splitters on release: W - 1000 for Splitter, H - 3h for Splitter2.
double splitterUpperLimit(double W);
double splitter2UpperLimit(double H, double h);

inline double twipsToPixels(double twips) {
    return std::nearbyint(twips / kTwipsPerPixel);
}
inline double pixelsToTwips(double pixels) {
    return pixels * kTwipsPerPixel;
}

}  // namespace app

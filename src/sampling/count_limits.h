#pragma once
// Upper limits on the counts that size a graph's sample arrays and its sampling work, and the memory
// budget of the sample points. The counts come from documents, pastes and dialogs unchecked; sampling
// brings them into range before it allocates anything, writes the corrected values back (so that the
// arrays and the counts that drawing walks agree) and reports each correction once, naming the box
// the count is typed in.
//
// Each count has a cap at which its graph samples and draws in about a second. Above that, the
// points of one graph, and of all graphs alive together, stay within a fixed number: a graph that
// would hold more is sampled at lower step counts.

#include <cstdint>
#include <string>
#include <vector>

class Graph;

/// Most steps along one curve (samples 0..10000).
inline constexpr int32_t kMaxCurveSteps = 10000;
/// Most steps along each axis of a u-v grid (nodes 0..1000 per axis).
inline constexpr int32_t kMaxGridSteps = 1000;
/// Most steps along each axis of a surface's grid, of the colour-map, contour and slope-field plots
/// and of the integral regions (nodes 0..400).
inline constexpr int32_t kMaxSurfaceSteps = 400;
/// Most steps along each axis of a vector field (arrows 0..80 per axis).
inline constexpr int32_t kMaxVectorFieldSteps = 80;
/// Most level lines of a contour plot.
inline constexpr int32_t kMaxContourLevels = 50;
/// Most points of any one sample array: a grid of 1001 x 1001 nodes.
inline constexpr int64_t kMaxArrayPoints = int64_t{kMaxGridSteps + 1} * (kMaxGridSteps + 1);
/// Most animation steps (frames 0..1000).
inline constexpr int32_t kMaxAnimationFrames = 1000;
/// Most terms of a series summed at one abscissa.
inline constexpr int64_t kMaxSeriesTerms = 1000000;
/// Most term evaluations of one series sampling: terms times abscissae.
inline constexpr int64_t kMaxSeriesWork = 20000000;
/// Initial points that a differential-equation graph can hold (indexes 0..100).
inline constexpr int32_t kMaxODEInitialPoints = 101;
/// Most sample points one graph holds, all its arrays together (about 75 bytes each).
inline constexpr int64_t kMaxGraphPoints = 2000000;
/// Most sample points all graphs alive hold together.
inline constexpr int64_t kMaxDocumentPoints = 4000000;

/// The counts of one sampling, as the graph and the shared settings hold them.
struct SampleCounts {
    int32_t stepU = 1;
    int32_t stepV = 1;
    int32_t frames = 1;      ///< the shared AnimationFrameCount
    int32_t odeInitNum = 0;  ///< read only for GraphType 36
    int32_t seriesN1 = 0;    ///< read only for GraphType 38
    int32_t seriesN2 = 0;
    int32_t contourLevels = 0;  ///< level lines of a contour plot or of a surface's contour overlay
};

/// What besides the counts decides which arrays a sampling allocates and how its boxes are named.
struct SampleShape {
    int32_t graphType = 0;
    int32_t coordType = 0;
    int32_t funForm = 0;
    bool partialX = false;  ///< ShowSurPX
    bool partialY = false;  ///< ShowSurPY
    bool mirror = false;    ///< ShowJO
};

SampleShape sampleShapeOf(const Graph& graph);

/// Sample points (point objects) that one sampling of this shape allocates at these counts.
int64_t samplePoints(const SampleShape& shape, const SampleCounts& counts);

/// Brings the counts into range: zero step and frame counts become 1 silently; negative counts
/// become their least value and counts above their caps become the cap; then, when the arrays would
/// hold more than pointsAvailable points, the step counts are lowered until they fit (a curve's
/// unused grid axis first; never below 1). Each count that ends up changed adds one line (UTF-8) to
/// notes, naming its box, the value asked for and the value used; a count that no box shows for the
/// family changes silently.
SampleCounts limitSampleCounts(const SampleShape& shape, const SampleCounts& requested,
                               int64_t pointsAvailable, std::vector<std::string>& notes);

/// The same for a graph of the given family alone, within the budget of one graph.
SampleCounts limitSampleCounts(int32_t graphType, const SampleCounts& requested,
                               std::vector<std::string>& notes);

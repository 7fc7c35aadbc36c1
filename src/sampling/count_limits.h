#pragma once
// Upper limits on the counts that size a graph's sample arrays and its sampling work. The counts
// come from documents and dialogs unchecked; sampling brings them into range before it allocates
// anything, writes the corrected values back (so that the arrays and the counts that drawing walks
// agree) and reports each correction once.

#include <cstdint>
#include <string>
#include <vector>

/// Most steps along one curve (samples 0..100000).
inline constexpr int32_t kMaxCurveSteps = 100000;
/// Most steps along each axis of a u-v grid (nodes 0..1000 per axis).
inline constexpr int32_t kMaxGridSteps = 1000;
/// Most points of any one sample array: a grid of 1001 x 1001 nodes.
inline constexpr int64_t kMaxArrayPoints = int64_t{kMaxGridSteps + 1} * (kMaxGridSteps + 1);
/// Most animation steps (frames 0..1000).
inline constexpr int32_t kMaxAnimationFrames = 1000;
/// Most terms of a series summed at one abscissa.
inline constexpr int64_t kMaxSeriesTerms = 1000000;
/// Initial points that a differential-equation graph can hold (indexes 0..100).
inline constexpr int32_t kMaxODEInitialPoints = 101;

/// The counts of one sampling, as the graph and the shared settings hold them.
struct SampleCounts {
    int32_t stepU = 1;
    int32_t stepV = 1;
    int32_t frames = 1;      ///< the shared AnimationFrameCount
    int32_t odeInitNum = 0;  ///< read only for GraphType 36
    int32_t seriesN1 = 0;    ///< read only for GraphType 38
    int32_t seriesN2 = 0;
};

/// Brings the counts into range for a graph of the given family: zero step and frame counts become
/// 1 silently; negative counts become their least value and counts above their limits become the
/// limit, each such change adding one line (UTF-8) to notes. Curve families may take up to
/// kMaxCurveSteps samples along their curve; then the unused grid axis is lowered so that no array
/// exceeds kMaxArrayPoints, and likewise the samples of an animated family with the frame count.
SampleCounts limitSampleCounts(int32_t graphType, const SampleCounts& requested,
                               std::vector<std::string>& notes);

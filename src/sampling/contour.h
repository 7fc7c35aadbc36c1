#pragma once
// CContour: finds the lines on which a regular grid of values equals a level and draws them at once
// as OpenGL line segments into the display list being compiled. The 2D implicit-curve drawing uses
// ContourOne (Cartesian) and ContourTwo (polar) for the level-0 curve; the contour plot and surface
// contours use Contour for a family of coloured level lines. An instance keeps nothing between calls.
//
// The value grid S0 is indexed from 1: S0(i, j), i = 1..m, j = 1..n (dimension it with upper bounds
// of at least m and n). Node (i, j) lies at X = j * dx, Y = i * dy in the tracer's plane, to which
// x0 and y0 are added before the plane is mapped to the scene by the document kind. Values exactly on
// a level are first lifted in place just above it (by a tiny share of the grid's spread of values),
// so the caller sees them changed; values near a level but not on it are kept.
// Counts are lowered to what S0 holds and to 499 nodes per index.

#include <cstdint>
#include <functional>
#include <vector>

#include "model/checked_array.h"

/// Largest node count along either grid index that the tracer handles.
inline constexpr int32_t kContourMaxNodes = 499;

class CContour {
public:
    /// Traces and draws the level-0 lines of a Cartesian grid in lngSecondColor, lines
    /// lngLineWidth pixels wide. fstFillStyle and lngFirstColor have no effect here.
    void ContourOne(int32_t m, int32_t n, float dx, float dy, FloatGrid2& S0, float x0, float y0, float z,
                    int32_t fstFillStyle, int32_t lngFirstColor, int32_t lngSecondColor,
                    int32_t lngLineWidth);

    /// As ContourOne; in a 2D document the plane is read as polar (radius X + x0, angle Y + y0 in
    /// radians).
    void ContourTwo(int32_t m, int32_t n, float dx, float dy, FloatGrid2& S0, float x0, float y0, float z,
                    int32_t fstFillStyle, int32_t lngFirstColor, int32_t lngSecondColor,
                    int32_t lngLineWidth);

    /// Draws the level lines min, min + step, ... up to the grid's maximum, step = (max - min) /
    /// lngLevel, each level computed afresh in double precision so that a level that is 0 in exact
    /// arithmetic is exactly 0 (one level, the minimum, when lngLevel is below 1 or the grid is
    /// flat). With fstFillStyle 4 every level is drawn in lngSecondColor; otherwise the colour
    /// moves from lngSecondColor at the minimum to lngFirstColor at the maximum.
    void Contour(int32_t m, int32_t n, float dx, float dy, FloatGrid2& S0, float x0, float y0, float z,
                 int32_t lngLevel, int32_t fstFillStyle, int32_t lngFirstColor, int32_t lngSecondColor,
                 int32_t lngLineWidth);

private:
    enum class Method { One, Two, Levels };

    // One crossing table, indexed from 1 like the grid: entry (i, j) is the crossing fraction of its
    // edge, -2 when the edge is not crossed or already followed. Positions outside the table read
    // as not crossed.
    struct CrossTable {
        int32_t rows = 0, columns = 0;
        std::vector<float> entries;
        void reset(int32_t rowCount, int32_t columnCount);
        bool inside(int32_t i, int32_t j) const { return i >= 1 && j >= 1 && i <= rows && j <= columns; }
        float get(int32_t i, int32_t j) const;
        void set(int32_t i, int32_t j, float value);
    };

    void traceLevelZero(Method method, int32_t m, int32_t n, float dx, float dy, FloatGrid2& S0, float x0,
                        float y0, float z, int32_t lngSecondColor, int32_t lngLineWidth);
    // The lowest and highest value of the grid's nodes; holes (NaN) are left out, and a grid of
    // holes only keeps the starting values (lowest above highest).
    struct ValueRange {
        float highest = -1e8f, lowest = 1e8f;
    };

    void limitCounts(int32_t& m, int32_t& n, const FloatGrid2& S0) const;
    ValueRange valueRange(const FloatGrid2& S0) const;
    void nudge(FloatGrid2& S0, float level, const ValueRange& range, float leastLift);
    static void forEachLevel(float lowest, float highest, int32_t count, const std::function<void(float)>& use);
    void beginLines(int32_t lngLineWidth);
    void setColor(float red, float green, float blue);
    void fillTables(const FloatGrid2& S0, float level, bool nearZeroTest);
    void traceAll();
    void TraceContour(int32_t startI, int32_t startJ, int kind, int32_t previousI, int32_t previousJ);
    bool NextCrossing();
    void CrossingPoint(int32_t i, int32_t j, int kind, float& x, float& y);
    void drawSegment(float x1, float y1, float x2, float y2) const;

    // Settings of the current call.
    Method method_ = Method::One;
    int32_t m_ = 0, n_ = 0;
    float dx_ = 0.0f, dy_ = 0.0f, x0_ = 0.0f, y0_ = 0.0f, z_ = 0.0f;
    CrossTable crossI_, crossJ_;

    // Tracing state of one line: the current crossing, the previous one's indices, the position.
    int32_t I_ = 0, J_ = 0, I0_ = 0, J0_ = 0;
    float X_ = 0.0f, Y_ = 0.0f;
};

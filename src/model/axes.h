#pragma once
// Axes, the coordinate system of the document: whether axes are drawn and how, the panels and grids
// of 2.5D and 3D documents, the background and grids of 2D documents, tick-label options and axis
// titles. The program holds one, SceneAxes (shared_objects.h), shared by every document. Its drawing
// methods go to the AxesDrawer that the picture layer installs (model/drawers.h); its document record
// is written by the document file.

#include <cstdint>
#include <string>

#include "model/color.h"

class Axes {
public:
    bool ShowShadow = false;         // 2D background casts a grey shadow
    bool ShowSecondaryLabel = true;  // 2D: secondary tick marks at fifths of a step
    bool ShowPI = false;             // 2D: x ticked at multiples of pi
    int32_t PriGridColor = 65280;    // packed colours
    int32_t SecGridColor = 65280;
    int32_t BackColor = 65280;
    int32_t BackColor2 = 16777215;
    int32_t BackStyle = 2;  // layout of the two background colours, 1..19
    bool ShowBackground = false;
    bool ShowprimaryGrid = false;
    bool ShowSecondaryGrid = false;
    int32_t AxisStyle = 1;     // 3D axes: 1 panels, other values lines
    bool BetterFonts = false;  // stored and saved only
    int32_t AxisColor = 0;
    int32_t AxisWidth = 1;        // pixels
    bool Show = false;            // the axes are drawn at all (start-up turns it on)
    int32_t YZPanelMaterial = 4;  // material numbers: stored, edited and saved only
    int32_t XZPanelMaterial = 4;
    int32_t XYPanelMaterial = 4;
    int32_t YZGridColor = 10066329;
    int32_t XZGridColor = 10066329;
    int32_t XYGridColor = 10066329;
    int32_t YZPanelColor = 13421772;
    int32_t XZPanelColor = 13421772;
    int32_t XYPanelColor = 13421772;
    bool ShowYZZGrid = true;
    bool ShowXZZGrid = true;
    bool ShowXYYGrid = true;
    std::string TitleZ = "Z";
    std::string TitleY = "Y";
    std::string TitleX = "X";
    int32_t LabelNumZ = 2;  // tick intervals of the 2.5D and 3D axes
    int32_t LabelNumY = 2;
    int32_t LabelNumX = 2;
    bool ShowYZYGrid = true;
    bool ShowXZXGrid = true;
    bool ShowXYXGrid = true;
    bool ShowYZPanel = false;
    bool ShowXZPanel = false;
    bool ShowXYPanel = false;

    /// The 2D primary and secondary grid (through the installed AxesDrawer).
    void Draw2DGrid(float& sngMinX, float& sngMaxX, float& sngMinY, float& sngMaxY, float& sngMinZ,
                    float& sngMaxZ);
    /// The 2D background, shadow and frame (through the installed AxesDrawer).
    void DrawBackground(float& sngMinX, float& sngMaxX, float& sngMinY, float& sngMaxY, float& sngMinZ,
                        float& sngMaxZ);
    /// The axes of the current document kind (through the installed AxesDrawer); the drawing may widen
    /// the caller's box bounds.
    void Draw(int32_t gtpGraphType, float& sngMinX, float& sngMaxX, float& sngMinY, float& sngMaxY,
              float& sngMinZ, float& sngMaxZ);

    /// Tick step of a range: 1, 2 or 5 times a power of ten (about five ticks), with lower the first
    /// tick at or above Vmin, upper the first tick at or above Vmax and k the number of steps between
    /// them. Equal bounds set the caller's Vmin to 0. The step is always positive and finite: a range
    /// that is inverted, empty or not finite is measured by its size, and by 1 when it has none.
    static void Coord(float& Vmin, float Vmax, float& step, float& lower, float& upper, int32_t& k);

    /// Restores the 2.5D and 3D defaults for a new document; Show and BetterFonts become true. The
    /// 2D settings and AxisStyle are kept.
    void SetDefault();

    /// The coordinate-system record of a document (defined by the document file).
    std::string Save() const;

    /// The smallest whole number not below v (v itself when v is whole).
    static float Ceiling(float v);
    /// The coordinate system's own colour split: fractions 0..1 of a packed colour.
    static ColorFractions SplitColor(int32_t color) { return ::SplitColor(color); }
};

#pragma once
// Graph, the graph object: one instance per graph of the document, shared by the document set and,
// while shown, by the shown set. It holds everything that defines the graph (family, coordinate
// system, formulas, ranges, appearance, analysis overlays, clipping, colour map, texture), the sample
// arrays that sampling fills, and the methods that construct, copy, bound and draw it.
//
// Properties are plain public members that store what they are given: nothing checks, converts or
// reacts to a value (a GraphType outside the known families is stored and draws nothing). Indexed
// properties are CheckedArrays: an index outside the bounds raises subscript-out-of-range and changes
// nothing. The counts that say how many positions are in use (CurvNum, ODEInitNum, ColorNum, ...) are
// stored unchecked too; every reader in the model clamps them to the bounds of their arrays.
//
// Sampling (GetPoints) is a member of this class defined by the sampler, and the document records
// (Save, SaveTable) by the document file; they are declared with their implementations.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/box.h"
#include "model/checked_array.h"
#include "model/point.h"
#include "model/sample_tally.h"

/// Position counts of the indexed settings: positions 0..50, 0..100 and 0..30.
inline constexpr int32_t kAnalysisPositions = 51;
inline constexpr int32_t kODEInitialPoints = 101;
inline constexpr int32_t kColorStops = 31;

/// Fixed node bounds of the implicit value grids (0..100 per axis for a still implicit surface;
/// 0..50 per axis and frames 0..10 for an implicit surface animation).
inline constexpr int32_t kImplicitGridUpper = 100;
inline constexpr int32_t kImplicitFramesNodeUpper = 50;
inline constexpr int32_t kImplicitFramesFrameUpper = 10;

/// Angle (or extrusion) steps of the grids of surfaces of revolution and extruded surfaces: 0..30.
inline constexpr int32_t kRevolutionSteps = 30;
/// Points of one differential-equation curve: 0..40, the initial point at 20.
inline constexpr int32_t kODECurveUpper = 40;

class Graph {
public:
    Graph() = default;
    // A graph is shared by reference; copying settings between graphs is EqualTo's job.
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // ---- Identity, kind and formulas -------------------------------------------------------------
    int32_t ID = 0;  // unique in the document; the graph sets key the graph by its decimal text
    std::string NameS;
    int32_t GraphType = 0;  // family: 0 2D curve, 1 3D curve, 2 3D surface, 3 2.5D strip, 4-6 tables,
                            // 7 point, 8-12 animations, 13-15 special plots, 20-23, 31, 32, 36-38, 45-47
    int32_t CoordType = 0;  // 1 2D Cartesian, 2 polar, 3 3D Cartesian, 4 cylindrical, 5 spherical
    int32_t FunForm = 0;    // 1 implicit, 2 explicit, 3 parametric, 4 inequality
    std::string ExpressX, ExpressY, ExpressZ;  // formula texts (infix)

    // ---- Parameter ranges and step counts (samples 0..Step inclusive) ------------------------------
    float MinU = 0.0f, MaxU = 0.0f;
    int32_t StepU = 1;
    float MinV = 0.0f, MaxV = 0.0f;  // 2D curves are sampled along v
    int32_t StepV = 1;
    float MinW = 0.0f, MaxW = 0.0f;  // implicit surfaces and the triple integral
    int32_t StepW = 0;

    // ---- Animation --------------------------------------------------------------------------------
    float MinT = 0.0f, MaxT = 0.0f;
    bool Animation = false;  // t runs MinT..MaxT in AnimationFrameCount steps (frames 0..count)
    /// Number of animation steps: the shared AnimationFrameCount at the moment of the call. The graph
    /// stores no step count of its own.
    int32_t StepT() const;

    // ---- Appearance ---------------------------------------------------------------------------------
    int32_t Show = 3;        // display mode: 1 points, 2 mesh, 3 surface
    int32_t Smoothness = 3;  // 1 faceted, 2 smooth, 3 smoothest
    int32_t Material = 0;    // material preset 1..13; 0 none
    int32_t FillStyle = 0;   // 1-3 gradient along scene x, z, y; 4 single colour; 5 colour map
    int32_t FirstColor = 0;  // packed colours (red + 256 green + 65536 blue)
    int32_t SecondColor = 0;
    int32_t LineColor = 0;
    int32_t LineWidth = 0;  // pixels
    int32_t PointColor = 255;
    float PointSize = 1.0f;
    bool PointHollow = false;
    bool ShowContour = false;
    bool ShowVector = false;
    bool ShowColormap = false;
    int32_t ContourLevel = 0;

    // ---- 2D analysis overlays of a curve ------------------------------------------------------------
    bool Show2DCurve = false;
    bool ShowInverse = false;
    int32_t InvColor = 0, InvWidth = 0;
    bool ShowDev = false;
    int32_t DevColor = 0, DevWidth = 0;
    bool ShowInt = false;
    int32_t IntColor = 0;
    float IntFrom = 0.0f, IntTo = 0.0f;
    bool ShowMax = false;
    int32_t MaxColor = 0, MaxSize = 0, MaxSymbol = 0;
    bool ShowMin = false;
    int32_t MinColor = 0, MinSize = 0, MinSymbol = 0;
    bool ShowGuai = false;  // inflection points
    int32_t GuaiColor = 0, GuaiSize = 0, GuaiSymbol = 0;
    bool ShowRoot = false;
    int32_t RootColor = 0, RootSize = 0, RootSymbol = 0;
    bool ShowJO = false;  // parity: mirrored curve f(-x)
    int32_t JOColor = 0, JOWidth = 0;
    bool ShowCurv = false;
    int32_t CurvColor = 0, CurvWidth = 0;
    int32_t CurvNum = 0;  // positions 1..CurvNum in use
    CheckedArray<float, kAnalysisPositions> CurvX;
    bool ShowLen = false;
    float LenFrom = 0.0f, LenTo = 0.0f;
    bool ShowQie = false;  // tangent lines
    int32_t QieColor = 0, QieWidth = 0;
    int32_t QieNum = 0;
    CheckedArray<float, kAnalysisPositions> QieX;
    bool ShowNml = false;  // normal lines
    int32_t NmlColor = 0, NmlWidth = 0;
    int32_t NmlNum = 0;
    CheckedArray<float, kAnalysisPositions> NmlX;

    // ---- Curve intersection (GraphType 20) ------------------------------------------------------------
    std::string Exp2;
    int32_t Color2 = 0, Width2 = 0;
    bool ShowInter = false;
    int32_t InterColor = 0, InterSize = 0, InterSymbol = 0;
    bool ShowArea = false;
    int32_t AreaColor = 0;

    // ---- Step and stem plot (GraphType 23) ------------------------------------------------------------
    bool ShowStep = false;
    int32_t StepColor = 0, StepWidth = 0;
    bool ShowStem = false;
    int32_t StemHeadColor = 0, StemHeadSize = 0, StemHeadSymbol = 0;
    int32_t StemBodyColor = 0, StemBodyWidth = 0;

    // ---- Table display (2D tables; written to the table record) ---------------------------------------
    bool Show2DLine = true;
    bool Show2DScatter = true;
    bool ShowSmoothCurve = true;
    int32_t ScatterSize = 2;
    int32_t ScatterColor = 0;
    int32_t SmoothCurveColor = 65280;
    int32_t SmoothCurveWidth = 1;
    int32_t Symbol = 1;  // MarkerSymbol of the table points

    // ---- Surface overlays (tangent and normal positions also serve 3D curves) -------------------------
    bool ShowSurface = false;
    bool ShowSurPX = false, ShowSurPY = false;
    bool ShowTangent = false;
    int32_t TangentNum = 0;
    CheckedArray<float, kAnalysisPositions> TangentX, TangentY;
    bool ShowNormal = false;
    int32_t NormalNum = 0;
    CheckedArray<float, kAnalysisPositions> NormalX, NormalY;

    // ---- Vectors (31) and vector operations (32) ------------------------------------------------------
    float VecBeginX = 0.0f, VecBeginY = 0.0f, VecBeginZ = 0.0f;
    float VecEndX = 0.0f, VecEndY = 0.0f, VecEndZ = 0.0f;
    bool ShowVecBegin = false, ShowVecEnd = false;
    int32_t VecColor = 0, VecWidth = 0;
    bool ShowVecPrj = false;
    bool ShowVecB = false;
    int32_t VecOperation = 0;  // 1 add, 2 subtract, 3 times VecConstant, 4 scalar, 5 vector product
    float VecConstant = 0.0f;
    float VecDX = 0.0f, VecDY = 0.0f, VecDZ = 0.0f;
    float VecDX2 = 0.0f, VecDY2 = 0.0f, VecDZ2 = 0.0f;

    // ---- Ordinary differential equation (36) ----------------------------------------------------------
    bool ODEShowSlopeField = false;
    int32_t ODEColor = 0, ODEWidth = 0;
    bool ODEShowIsoclines = false;  // solution curves through the initial points
    int32_t ODEIsoColor = 0, ODEIsoWidth = 0;
    int32_t ODEInitNum = 0;  // initial points at 0..ODEInitNum - 1
    CheckedArray<float, kODEInitialPoints> ODEInitX, ODEInitY;
    bool ODEInitial = false;  // kept with the graph only: neither saved nor copied

    // ---- Limit (37) and series (38) -------------------------------------------------------------------
    float LimitX0 = 0.0f;
    int32_t LimitDir = 0;  // 1 both sides, 2 from below, 3 from above
    bool LimitShowP = false, LimitShowL = false;
    int32_t SeriesN1 = 0, SeriesN2 = 0;
    float SeriesA0 = 0.0f;
    int32_t SeriesColor = 0, SeriesWidth = 0;

    // ---- Double (46) and triple (47) integrals --------------------------------------------------------
    std::string IntMin1, IntMax1, IntMin2, IntMax2;              // bounds as sampling compiles them
    std::string IntExpMin1, IntExpMax1, IntExpMin2, IntExpMax2;  // bounds as the user wrote them
    int32_t CoordDir = 0;  // 0 bounds are functions of x; 1 roles of x and y exchanged
    bool IntShowSur = false, IntShowBar = false;

    // ---- Surfaces of revolution (21, 22) and extrusion (45) -------------------------------------------
    float RotStart = 0.0f, RotEnd = 0.0f;  // radians
    float ExtrudZ = 0.0f, ExtrudElong = 0.0f;
    int32_t CoordPlane = 0;  // plane of the generating curve: 0 X-Y, 1 X-Z, 2 Y-Z

    // ---- Colour map -----------------------------------------------------------------------------------
    std::string ColorName;                      // a preset name ("RAINBOW", ...) or any other text
    int32_t ColorNum = 0;                       // stops at 0..ColorNum - 1
    CheckedArray<float, kColorStops> ColorPos;  // percent 0..100
    CheckedArray<int32_t, kColorStops> ColorR, ColorG, ColorB;  // 0..255

    // ---- Texture and transparency ---------------------------------------------------------------------
    bool ShowTex = false;
    std::string TexName;
    int32_t TexMode = 0;  // 1 over white, 2 combined with the surface colour
    bool ShowTrans = false;
    float TransAlpha = 0.0f;  // opacity 0..1

    // ---- Clipping box, in mathematical axes -----------------------------------------------------------
    bool Clip = false;
    float ClipMinX = 0.0f, ClipMaxX = 0.0f;  // mathematical x: scene z
    float ClipMinY = 0.0f, ClipMaxY = 0.0f;  // mathematical y: scene x
    float ClipMinZ = 0.0f, ClipMaxZ = 0.0f;  // mathematical z: scene y

    // ---- Public point grids -------------------------------------------------------------------------
    // Vert3D and the frame grids exist only once sampling has dimensioned them; before that every
    // access raises subscript-out-of-range. A frame grid keeps its last contents when the graph is
    // later sampled as another family.
    PointGrid2 Vert3D;     // (0..StepU, 0..StepV): the main sampled grid
    PointTable VertTab3D;  // fixed (0..200, 0..200): the data of table graphs; a read fills a position
    PointGrid1 Anim1D;     // (0..AnimationFrameCount): point animation
    PointGrid2 Anim2D;     // (0..StepV, 0..frames): 2D curve animation, sample first
    PointGrid3 Anim3D;     // (0..StepU, 0..StepV, 0..frames): surface animation

    // ---- Sample arrays that sampling fills and drawing and GetBox read ---------------------------------
    // Dimensioned by the sampler at each sampling whose condition holds; an array whose condition does
    // not hold keeps what the last sampling left in it. Some drawing descriptions name them otherwise:
    // Curve3D = SpaceCurvePoints, AnimCurve3D = SpaceCurveFrames, AnimStrip = StripFrames,
    // SecondCurve = SecondCurvePoints, ParityCurve = MirrorCurvePoints, DerivativeCurve =
    // FirstDerivativePoints, SecondDerivativeCurve = SecondDerivativePoints, ODECurves = ODECurvePoints.
    PointGrid2 PartialXGrid;            // (0..StepU, 0..StepV), when ShowSurPX
    PointGrid2 PartialYGrid;            // (0..StepU, 0..StepV), when ShowSurPY
    PointGrid2 SecondCurvePoints;       // (0..StepU, 0..StepV), GraphType 20; row 0 used
    PointGrid1 SpaceCurvePoints;        // (0..StepU), GraphType 1
    PointGrid2 FirstDerivativePoints;   // (0..StepU, 0..StepV), every sampling; row 0 used
    PointGrid2 SecondDerivativePoints;  // (0..StepU, 0..StepV), every sampling; row 0 used
    PointGrid2 MirrorCurvePoints;       // (0..StepU, 0..StepV), when ShowJO; row 0 used
    PointGrid2 RevolutionGrid;          // (0..30, 0..StepV), GraphType 21, 22
    PointGrid2 ExtrusionGrid;           // (0..30, 0..StepV), GraphType 45
    PointGrid2 ODECurvePoints;    // (0..40, 0..ODEInitNum), GraphType 36; columns 0..count-1 hold points
    PointGrid3 StripFrames;       // (0..1, 0..StepV, 0..frames), GraphType 10; GetBox writes row 1
    PointGrid2 SpaceCurveFrames;  // (0..StepU, 0..frames), GraphType 11
    FloatGrid2 UpperGridX, UpperGridY, UpperGridZ;  // (0..StepU, 0..StepV), GraphType 47
    FloatGrid2 SlopeEndX, SlopeEndY;                // (0..StepU, 0..StepV), GraphType 36
    // The points of the arrays above, counted into the budget that sampling keeps for all graphs.
    SampleTally sampledPoints;
    // False while the last sampling stopped before the family's points were computed (a formula
    // that does not compile or cannot be differentiated): the arrays then hold no values, so the
    // graph draws nothing and takes no part in the box of the set it is shown in. Not stored.
    bool PointsSampled = true;

    // Fixed-bound value grids of implicit surfaces, zero until first written (storage is taken then):
    // (i, j, k) each 0..100; scene x, y, z of the node and the function value.
    FixedFloatGrid<3> ImplicitGridX{{kImplicitGridUpper, kImplicitGridUpper, kImplicitGridUpper}};
    FixedFloatGrid<3> ImplicitGridY{{kImplicitGridUpper, kImplicitGridUpper, kImplicitGridUpper}};
    FixedFloatGrid<3> ImplicitGridZ{{kImplicitGridUpper, kImplicitGridUpper, kImplicitGridUpper}};
    FixedFloatGrid<3> ImplicitGridValue{{kImplicitGridUpper, kImplicitGridUpper, kImplicitGridUpper}};
    // Implicit surface animation: (i, j, l, k) nodes 0..50, frames 0..10.
    FixedFloatGrid<4> ImplicitFramesX{{kImplicitFramesNodeUpper, kImplicitFramesNodeUpper,
                                       kImplicitFramesNodeUpper, kImplicitFramesFrameUpper}};
    FixedFloatGrid<4> ImplicitFramesY{{kImplicitFramesNodeUpper, kImplicitFramesNodeUpper,
                                       kImplicitFramesNodeUpper, kImplicitFramesFrameUpper}};
    FixedFloatGrid<4> ImplicitFramesZ{{kImplicitFramesNodeUpper, kImplicitFramesNodeUpper,
                                       kImplicitFramesNodeUpper, kImplicitFramesFrameUpper}};
    FixedFloatGrid<4> ImplicitFramesValue{{kImplicitFramesNodeUpper, kImplicitFramesNodeUpper,
                                           kImplicitFramesNodeUpper, kImplicitFramesFrameUpper}};

    // ---- The graph's own box ------------------------------------------------------------------------
    // Written by GetBox and read by the graph's drawing right after its own call (drawing descriptions
    // call these six values GraphBox). For a vector the returned box is 3 larger on every side; a
    // vector operation leaves them untouched.
    float BoxMaxX = 0.0f, BoxMinX = 0.0f;
    float BoxMaxY = 0.0f, BoxMinY = 0.0f;
    float BoxMaxZ = 0.0f, BoxMinZ = 0.0f;

    // ---- Methods --------------------------------------------------------------------------------------
    /// A new graph with the given core settings and every other property at its default (FunForm 0).
    /// This graph is not changed.
    std::shared_ptr<Graph> Init(int32_t lngID, const std::string& strName, int32_t gtpGraphType,
                                int32_t dtpCoordType, const std::string& strExpX, const std::string& strExpY,
                                const std::string& strExpZ, int32_t lngStepU, int32_t lngStepV, float sngMinU,
                                float sngMaxU, float sngMinV, float sngMaxV, int32_t fstFillStyle,
                                int32_t lngFirstColor, int32_t lngSecondColor, int32_t lngLineColor,
                                int32_t lngLineWidth, int32_t MatType, int32_t shwShow, int32_t smtSmooth,
                                bool bolShowCon, bool bolShowVec, bool bolShowColormap,
                                int32_t lngConLevel) const;

    /// Sets the same core settings and the function form on this graph; ID, every other property and
    /// the point grids keep their values.
    void Equal(const std::string& strName, int32_t gtpGraphType, int32_t ctpCoordType,
               const std::string& strExpX, const std::string& strExpY, const std::string& strExpZ,
               int32_t lngStepU, int32_t lngStepV, float sngMinU, float sngMaxU, float sngMinV, float sngMaxV,
               int32_t fstFillStyle, int32_t lngFirstColor, int32_t lngSecondColor, int32_t lngLineColor,
               int32_t lngLineWidth, int32_t MatType, int32_t shwShow, int32_t smtSmooth, bool bolShowCon,
               bool bolShowVec, bool bolShowColormap, int32_t lngConLevel, int32_t ffFunForm);

    /// Copies every setting of another function graph into this one, except ID, the table-display
    /// group and table, ODEInitial, the sample arrays, and MinT/MaxT when the source is not animated.
    /// Indexed settings are copied over the source's positions in use, clamped to their arrays.
    void EqualTo(const Graph& fsfnew);

    /// Copies the table settings of another table graph and makes this graph's table positions
    /// (u 0..StepU, v 0..StepV of the source, clamped to 0..200) refer to the source's points, which
    /// are created in the source where missing.
    void TabEqualTo(Graph& fsfnew);

    /// The box of the graph's current points in scene axes (see graph_box.cpp). lngAnimStep is the
    /// frame of an animated family. Also writes the box fields, the second row of 2.5D strips and
    /// tables, and the shared PolarSectorBox. Raises a ModelError when a needed array has not been
    /// sampled yet.
    std::shared_ptr<Box> GetBox(int32_t lngAnimStep = 0);

    /// Samples the graph's formulas into its sample arrays (see sampling/). True when sampling ran
    /// to its end; false at the first formula that failed to compile, to parse for differentiation
    /// or to evaluate (the arrays then hold what was computed, the rest at the origin). Zero step
    /// counts (and the shared AnimationFrameCount) are raised to 1, counts beyond the sampling
    /// limits are lowered, and both stay changed.
    bool GetPoints();

    /// The formula text with the graph's running variable negated, for the parity curve: "x"
    /// (CoordType 1, FunForm 2), "u" (FunForm 3) or "a" (CoordType 2, FunForm 2) becomes "(-x)"
    /// wherever no letter touches it; empty text for every other form. The graph is not changed.
    std::string NegateVariable(const std::string& text) const;

    /// True when the text is exactly one of the letters a-z, A-Z.
    static bool IsAsciiLetter(const std::string& text);

    /// Draws the graph into the OpenGL list being compiled, at frame lngAnimStep for an animated graph,
    /// through the installed GraphDrawer (nothing without one).
    void Draw(int32_t lngAnimStep = 0);

    /// Draws the colour legend bar of the graph's colour map through the installed GraphDrawer.
    void DrawLegend(float MinX, float MaxX, float MinY, float MaxY, float MinZ, float MaxZ, float MinC,
                    float MaxC, float MinV, float MaxV);

    /// The graph record of a function graph as text (defined by the document file); an animated
    /// record carries the run-time AnimationFrameCount and AnimationFrameRate. Changes nothing.
    std::string Save() const;
    /// The table record of a table graph (defined by the document file); reading an empty grid
    /// position creates its point.
    std::string SaveTable();

    /// The box of the implicit-surface nodes that GetBox last walked, with what it was walked from:
    /// the stamps of the three position grids, the node counts and the frame. Every compile of the
    /// scene asks for the box several times; an unchanged lattice of up to 101^3 nodes is walked once.
    struct LatticeBox {
        bool valid = false;
        uint64_t stampX = 0, stampY = 0, stampZ = 0;
        std::array<int32_t, 4> nodes{};  // last u, v, w and the frame
        Box box;                         // minima above maxima on an axis that no node reached
    };

private:
    LatticeBox latticeBox_;
};

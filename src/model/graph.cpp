/*
 * Fills and copies graph settings and passes drawing on to whichever drawer is installed. Init
 * builds a new graph and sets it through Equal, EqualTo copies formula, range, overlay and colour
 * settings between graphs, and TabEqualTo copies a table graph's points and styles. The copies
 * list fields by hand, so a new field travels only once it has been added there. The animation
 * frame count comes from the shared runtime, not from the graph.
 */
#include "model/graph.h"

#include <algorithm>

#include "model/drawers.h"
#include "model/runtime.h"

namespace {

// Copies positions first..last of an indexed setting, with last cut to the array's upper bound:
// a count stored beyond its array must never make a copy read or write outside it.
template <class T, int32_t N>
void copyPositions(CheckedArray<T, N>& to, const CheckedArray<T, N>& from, int32_t first, int32_t last) {
    // Both arrays have the same type, so one cut fits both. A count of 0 makes last smaller than
    // first and copies nothing, while entries of the target past last keep their old values.
    last = std::min(last, CheckedArray<T, N>::kUpperBound);
    for (int32_t i = first; i <= last; ++i) to.at(i) = from.at(i);
}

}  // namespace

int32_t Graph::StepT() const {
    return runtime().AnimationFrameCount;
}

std::shared_ptr<Graph> Graph::Init(int32_t lngID, const std::string& strName, int32_t gtpGraphType,
                                   int32_t dtpCoordType, const std::string& strExpX,
                                   const std::string& strExpY, const std::string& strExpZ, int32_t lngStepU,
                                   int32_t lngStepV, float sngMinU, float sngMaxU, float sngMinV,
                                   float sngMaxV, int32_t fstFillStyle, int32_t lngFirstColor,
                                   int32_t lngSecondColor, int32_t lngLineColor, int32_t lngLineWidth,
                                   int32_t MatType, int32_t shwShow, int32_t smtSmooth, bool bolShowCon,
                                   bool bolShowVec, bool bolShowColormap, int32_t lngConLevel) const {
    // The new graph takes nothing from the object Init is called on. Settings without a parameter
    // here, such as the 2D overlays and the colour stops, keep the values a new Graph starts with;
    // FunForm does too, as its own value is passed back to it.
    auto graph = std::make_shared<Graph>();
    graph->ID = lngID;
    graph->Equal(strName, gtpGraphType, dtpCoordType, strExpX, strExpY, strExpZ, lngStepU, lngStepV, sngMinU,
                 sngMaxU, sngMinV, sngMaxV, fstFillStyle, lngFirstColor, lngSecondColor, lngLineColor,
                 lngLineWidth, MatType, shwShow, smtSmooth, bolShowCon, bolShowVec, bolShowColormap,
                 lngConLevel, graph->FunForm);
    return graph;
}

// Values are stored without checks. The parameter order matches Init's with FunForm added at the
// end, and because many neighbours share a type, two swapped arguments would still compile. ID,
// the W and T ranges and the colour stops are left as they were.
void Graph::Equal(const std::string& strName, int32_t gtpGraphType, int32_t ctpCoordType,
                  const std::string& strExpX, const std::string& strExpY, const std::string& strExpZ,
                  int32_t lngStepU, int32_t lngStepV, float sngMinU, float sngMaxU, float sngMinV,
                  float sngMaxV, int32_t fstFillStyle, int32_t lngFirstColor, int32_t lngSecondColor,
                  int32_t lngLineColor, int32_t lngLineWidth, int32_t MatType, int32_t shwShow,
                  int32_t smtSmooth, bool bolShowCon, bool bolShowVec, bool bolShowColormap,
                  int32_t lngConLevel, int32_t ffFunForm) {
    NameS = strName;
    GraphType = gtpGraphType;
    CoordType = ctpCoordType;
    ExpressX = strExpX;
    ExpressY = strExpY;
    ExpressZ = strExpZ;
    StepU = lngStepU;
    StepV = lngStepV;
    MinU = sngMinU;
    MaxU = sngMaxU;
    MinV = sngMinV;
    MaxV = sngMaxV;
    FillStyle = fstFillStyle;
    FirstColor = lngFirstColor;
    SecondColor = lngSecondColor;
    LineColor = lngLineColor;
    LineWidth = lngLineWidth;
    Material = MatType;
    Show = shwShow;
    Smoothness = smtSmooth;
    ShowContour = bolShowCon;
    ShowVector = bolShowVec;
    ShowColormap = bolShowColormap;
    ContourLevel = lngConLevel;
    FunForm = ffFunForm;
}

// Leaves this graph's ID, its table points and table styles such as Symbol and ScatterSize alone;
// TabEqualTo covers the points and styles. Nothing is reset first, so whatever is not assigned
// here survives from before, and so do list entries past the copied count.
void Graph::EqualTo(const Graph& fsfnew) {
    if (&fsfnew == this) return;
    const Graph& s = fsfnew;

    // Identity, kind, formulas, ranges.
    NameS = s.NameS;
    GraphType = s.GraphType;
    CoordType = s.CoordType;
    FunForm = s.FunForm;
    ExpressX = s.ExpressX;
    ExpressY = s.ExpressY;
    ExpressZ = s.ExpressZ;
    MinU = s.MinU;
    MaxU = s.MaxU;
    StepU = s.StepU;
    MinV = s.MinV;
    MaxV = s.MaxV;
    StepV = s.StepV;
    MinW = s.MinW;
    MaxW = s.MaxW;
    StepW = s.StepW;

    // The t range travels only with an animated source.
    Animation = s.Animation;
    // Tests the flag just copied: after a still source, the MinT and MaxT held here before are
    // kept and are still there if animation is switched on later.
    if (Animation) {
        MinT = s.MinT;
        MaxT = s.MaxT;
    }

    // Appearance.
    Show = s.Show;
    Smoothness = s.Smoothness;
    Material = s.Material;
    FillStyle = s.FillStyle;
    FirstColor = s.FirstColor;
    SecondColor = s.SecondColor;
    LineColor = s.LineColor;
    LineWidth = s.LineWidth;
    PointColor = s.PointColor;
    PointSize = s.PointSize;
    PointHollow = s.PointHollow;
    // These three flags also steer ColourBox, which raises the floor by 3 if one of them is set,
    // so they affect the range the copy's colours run over.
    ShowContour = s.ShowContour;
    ShowVector = s.ShowVector;
    ShowColormap = s.ShowColormap;
    ContourLevel = s.ContourLevel;

    // 2D analysis overlays.
    Show2DCurve = s.Show2DCurve;
    ShowInverse = s.ShowInverse;
    InvColor = s.InvColor;
    InvWidth = s.InvWidth;
    ShowDev = s.ShowDev;
    DevColor = s.DevColor;
    DevWidth = s.DevWidth;
    ShowInt = s.ShowInt;
    IntColor = s.IntColor;
    IntFrom = s.IntFrom;
    IntTo = s.IntTo;
    ShowMax = s.ShowMax;
    MaxColor = s.MaxColor;
    MaxSize = s.MaxSize;
    MaxSymbol = s.MaxSymbol;
    ShowMin = s.ShowMin;
    MinColor = s.MinColor;
    MinSize = s.MinSize;
    MinSymbol = s.MinSymbol;
    ShowGuai = s.ShowGuai;
    GuaiColor = s.GuaiColor;
    GuaiSize = s.GuaiSize;
    GuaiSymbol = s.GuaiSymbol;
    ShowRoot = s.ShowRoot;
    RootColor = s.RootColor;
    RootSize = s.RootSize;
    RootSymbol = s.RootSymbol;
    ShowJO = s.ShowJO;
    JOColor = s.JOColor;
    JOWidth = s.JOWidth;
    ShowCurv = s.ShowCurv;
    CurvColor = s.CurvColor;
    CurvWidth = s.CurvWidth;
    CurvNum = s.CurvNum;
    // These lists count from 1: a CurvNum of 3 copies entries 1, 2 and 3, and entry 0 is not
    // copied. QieX and NmlX below work the same way.
    copyPositions(CurvX, s.CurvX, 1, s.CurvNum);
    ShowLen = s.ShowLen;
    LenFrom = s.LenFrom;
    LenTo = s.LenTo;
    ShowQie = s.ShowQie;
    QieColor = s.QieColor;
    QieWidth = s.QieWidth;
    QieNum = s.QieNum;
    copyPositions(QieX, s.QieX, 1, s.QieNum);
    ShowNml = s.ShowNml;
    NmlColor = s.NmlColor;
    NmlWidth = s.NmlWidth;
    NmlNum = s.NmlNum;
    copyPositions(NmlX, s.NmlX, 1, s.NmlNum);

    // Curve intersection, step and stem.
    Exp2 = s.Exp2;
    Color2 = s.Color2;
    Width2 = s.Width2;
    ShowInter = s.ShowInter;
    InterColor = s.InterColor;
    InterSize = s.InterSize;
    InterSymbol = s.InterSymbol;
    ShowArea = s.ShowArea;
    AreaColor = s.AreaColor;
    ShowStep = s.ShowStep;
    StepColor = s.StepColor;
    StepWidth = s.StepWidth;
    ShowStem = s.ShowStem;
    StemHeadColor = s.StemHeadColor;
    StemHeadSize = s.StemHeadSize;
    StemHeadSymbol = s.StemHeadSymbol;
    StemBodyColor = s.StemBodyColor;
    StemBodyWidth = s.StemBodyWidth;

    // Surface overlays.
    ShowSurface = s.ShowSurface;
    ShowSurPX = s.ShowSurPX;
    ShowSurPY = s.ShowSurPY;
    ShowTangent = s.ShowTangent;
    TangentNum = s.TangentNum;
    // TangentX and TangentY are parallel lists under one count, so both must be copied with the
    // same bounds, or a new x would be paired with an old y. NormalX and NormalY follow the same
    // rule.
    copyPositions(TangentX, s.TangentX, 1, s.TangentNum);
    copyPositions(TangentY, s.TangentY, 1, s.TangentNum);
    ShowNormal = s.ShowNormal;
    NormalNum = s.NormalNum;
    copyPositions(NormalX, s.NormalX, 1, s.NormalNum);
    copyPositions(NormalY, s.NormalY, 1, s.NormalNum);

    // Vectors and vector operations.
    VecBeginX = s.VecBeginX;
    VecBeginY = s.VecBeginY;
    VecBeginZ = s.VecBeginZ;
    VecEndX = s.VecEndX;
    VecEndY = s.VecEndY;
    VecEndZ = s.VecEndZ;
    ShowVecBegin = s.ShowVecBegin;
    ShowVecEnd = s.ShowVecEnd;
    VecColor = s.VecColor;
    VecWidth = s.VecWidth;
    ShowVecPrj = s.ShowVecPrj;
    ShowVecB = s.ShowVecB;
    VecOperation = s.VecOperation;
    VecConstant = s.VecConstant;
    VecDX = s.VecDX;
    VecDY = s.VecDY;
    VecDZ = s.VecDZ;
    VecDX2 = s.VecDX2;
    VecDY2 = s.VecDY2;
    VecDZ2 = s.VecDZ2;

    // Differential equation (ODEInitial stays with this graph).
    ODEShowSlopeField = s.ODEShowSlopeField;
    ODEColor = s.ODEColor;
    ODEWidth = s.ODEWidth;
    ODEShowIsoclines = s.ODEShowIsoclines;
    ODEIsoColor = s.ODEIsoColor;
    ODEIsoWidth = s.ODEIsoWidth;
    ODEInitNum = s.ODEInitNum;
    // Unlike the lists above, these start at 0, so an ODEInitNum of 3 copies entries 0, 1 and 2;
    // hence the count less one as the last position.
    copyPositions(ODEInitX, s.ODEInitX, 0, s.ODEInitNum - 1);
    copyPositions(ODEInitY, s.ODEInitY, 0, s.ODEInitNum - 1);

    // Limit and series.
    LimitX0 = s.LimitX0;
    LimitDir = s.LimitDir;
    LimitShowP = s.LimitShowP;
    LimitShowL = s.LimitShowL;
    SeriesN1 = s.SeriesN1;
    SeriesN2 = s.SeriesN2;
    SeriesA0 = s.SeriesA0;
    SeriesColor = s.SeriesColor;
    SeriesWidth = s.SeriesWidth;

    // Integrals, revolution and extrusion.
    IntMin1 = s.IntMin1;
    IntMax1 = s.IntMax1;
    IntMin2 = s.IntMin2;
    IntMax2 = s.IntMax2;
    IntExpMin1 = s.IntExpMin1;
    IntExpMax1 = s.IntExpMax1;
    IntExpMin2 = s.IntExpMin2;
    IntExpMax2 = s.IntExpMax2;
    CoordDir = s.CoordDir;
    IntShowSur = s.IntShowSur;
    IntShowBar = s.IntShowBar;
    RotStart = s.RotStart;
    RotEnd = s.RotEnd;
    ExtrudZ = s.ExtrudZ;
    ExtrudElong = s.ExtrudElong;
    CoordPlane = s.CoordPlane;

    // Colour map, texture, transparency, clipping.
    ColorName = s.ColorName;
    // The name alone is not enough: for a name that is not a preset, the colour lookup reads these
    // stops as they stand. ColorNum keeps its stored value even above the array size, as StopView
    // limits it again when reading.
    ColorNum = s.ColorNum;
    copyPositions(ColorPos, s.ColorPos, 0, s.ColorNum - 1);
    copyPositions(ColorR, s.ColorR, 0, s.ColorNum - 1);
    copyPositions(ColorG, s.ColorG, 0, s.ColorNum - 1);
    copyPositions(ColorB, s.ColorB, 0, s.ColorNum - 1);
    ShowTex = s.ShowTex;
    TexName = s.TexName;
    TexMode = s.TexMode;
    ShowTrans = s.ShowTrans;
    TransAlpha = s.TransAlpha;
    Clip = s.Clip;
    ClipMinX = s.ClipMinX;
    ClipMaxX = s.ClipMaxX;
    ClipMinY = s.ClipMinY;
    ClipMaxY = s.ClipMaxY;
    ClipMinZ = s.ClipMinZ;
    ClipMaxZ = s.ClipMaxZ;
}

// Copies what a table graph shows: its points, its line, scatter and smooth-curve styles and its
// colour map. Formulas, parameter ranges, animation settings and ID are not touched.
void Graph::TabEqualTo(Graph& fsfnew) {
    if (&fsfnew == this) return;
    Graph& s = fsfnew;
    NameS = s.NameS;
    LineColor = s.LineColor;
    LineWidth = s.LineWidth;
    GraphType = s.GraphType;
    CoordType = s.CoordType;
    StepU = s.StepU;
    StepV = s.StepV;
    FillStyle = s.FillStyle;
    FirstColor = s.FirstColor;
    SecondColor = s.SecondColor;
    Material = s.Material;
    Show = s.Show;
    Smoothness = s.Smoothness;

    // Share the points of every position a table record can hold: u 0..StepU, v 0..StepV, cut to the
    // table's fixed bounds (a step count beyond them must not reach outside the table).
    const int32_t lastU = std::min(s.StepU, PointTable::kUpperBound);
    // Both bounds are inclusive, so StepU 2 and StepV 3 copy 3 x 4 = 12 positions. Points this
    // graph already had beyond them stay in its table.
    const int32_t lastV = std::min(s.StepV, PointTable::kUpperBound);
    for (int32_t u = 0; u <= lastU; ++u)
        for (int32_t v = 0; v <= lastV; ++v) VertTab3D.set(u, v, s.VertTab3D.get(u, v));

    Show2DLine = s.Show2DLine;
    Show2DScatter = s.Show2DScatter;
    ShowSmoothCurve = s.ShowSmoothCurve;
    ScatterSize = s.ScatterSize;
    ScatterColor = s.ScatterColor;
    SmoothCurveColor = s.SmoothCurveColor;
    SmoothCurveWidth = s.SmoothCurveWidth;
    Symbol = s.Symbol;
    ColorName = s.ColorName;
    ColorNum = s.ColorNum;
    copyPositions(ColorPos, s.ColorPos, 0, s.ColorNum - 1);
    copyPositions(ColorR, s.ColorR, 0, s.ColorNum - 1);
    copyPositions(ColorG, s.ColorG, 0, s.ColorNum - 1);
    copyPositions(ColorB, s.ColorB, 0, s.ColorNum - 1);
}

// The drawer is looked up on each call, so installing another one takes effect at the next draw.
// It receives this graph by reference and can change it; ColormapColor, for one, fills an empty
// ColorName.
void Graph::Draw(int32_t lngAnimStep) {
    if (GraphDrawer* drawer = installedGraphDrawer()) drawer->draw(*this, lngAnimStep);
}

// The limits are passed on in the order given, neither checked nor adjusted here.
void Graph::DrawLegend(float MinX, float MaxX, float MinY, float MaxY, float MinZ, float MaxZ, float MinC,
                       float MaxC, float MinV, float MaxV) {
    if (GraphDrawer* drawer = installedGraphDrawer())
        drawer->drawLegend(*this, MinX, MaxX, MinY, MaxY, MinZ, MaxZ, MinC, MaxC, MinV, MaxV);
}

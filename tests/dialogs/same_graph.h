#pragma once
// One comparison of two graphs for the dialog tests: every property of a graph, one by one (floats
// bit for bit, every array slot), and the whole record a document keeps of the graph. A test that
// fills a dialog from a graph and applies it unchanged expects the graph it started from.
#include <gtest/gtest.h>

#include <string>

#include "document/records.h"
#include "model/graph.h"

namespace testing_support {

/// `where` names the case in a failure.
inline void expectSameGraph(const Graph& a, const Graph& b, const std::string& where = {}) {
    SCOPED_TRACE(where);
#define SAME(p) EXPECT_EQ(a.p, b.p) << #p
    // Identity, form, the function rows and the parameter ranges.
    SAME(ID);
    SAME(NameS);
    SAME(GraphType);
    SAME(CoordType);
    SAME(FunForm);
    SAME(ExpressX);
    SAME(ExpressY);
    SAME(ExpressZ);
    SAME(MinU);
    SAME(MaxU);
    SAME(StepU);
    SAME(MinV);
    SAME(MaxV);
    SAME(StepV);
    SAME(MinW);
    SAME(MaxW);
    SAME(StepW);
    SAME(MinT);
    SAME(MaxT);
    SAME(Animation);
    // Appearance and points.
    SAME(Show);
    SAME(Smoothness);
    SAME(Material);
    SAME(FillStyle);
    SAME(FirstColor);
    SAME(SecondColor);
    SAME(LineColor);
    SAME(LineWidth);
    SAME(PointColor);
    SAME(PointSize);
    SAME(PointHollow);
    SAME(ShowContour);
    SAME(ShowVector);
    SAME(ShowColormap);
    SAME(ContourLevel);
    // 2D analysis.
    SAME(Show2DCurve);
    SAME(ShowInverse);
    SAME(InvColor);
    SAME(InvWidth);
    SAME(ShowDev);
    SAME(DevColor);
    SAME(DevWidth);
    SAME(ShowInt);
    SAME(IntColor);
    SAME(IntFrom);
    SAME(IntTo);
    SAME(ShowMax);
    SAME(MaxColor);
    SAME(MaxSize);
    SAME(MaxSymbol);
    SAME(ShowMin);
    SAME(MinColor);
    SAME(MinSize);
    SAME(MinSymbol);
    SAME(ShowGuai);
    SAME(GuaiColor);
    SAME(GuaiSize);
    SAME(GuaiSymbol);
    SAME(ShowRoot);
    SAME(RootColor);
    SAME(RootSize);
    SAME(RootSymbol);
    SAME(ShowJO);
    SAME(JOColor);
    SAME(JOWidth);
    SAME(ShowCurv);
    SAME(CurvColor);
    SAME(CurvWidth);
    SAME(CurvNum);
    SAME(CurvX);
    SAME(ShowLen);
    SAME(LenFrom);
    SAME(LenTo);
    SAME(ShowQie);
    SAME(QieColor);
    SAME(QieWidth);
    SAME(QieNum);
    SAME(QieX);
    SAME(ShowNml);
    SAME(NmlColor);
    SAME(NmlWidth);
    SAME(NmlNum);
    SAME(NmlX);
    // Curve intersections, step and stem plots, 2D tables.
    SAME(Exp2);
    SAME(Color2);
    SAME(Width2);
    SAME(ShowInter);
    SAME(InterColor);
    SAME(InterSize);
    SAME(InterSymbol);
    SAME(ShowArea);
    SAME(AreaColor);
    SAME(ShowStep);
    SAME(StepColor);
    SAME(StepWidth);
    SAME(ShowStem);
    SAME(StemHeadColor);
    SAME(StemHeadSize);
    SAME(StemHeadSymbol);
    SAME(StemBodyColor);
    SAME(StemBodyWidth);
    SAME(Show2DLine);
    SAME(Show2DScatter);
    SAME(ShowSmoothCurve);
    SAME(ScatterSize);
    SAME(ScatterColor);
    SAME(SmoothCurveColor);
    SAME(SmoothCurveWidth);
    SAME(Symbol);
    // 3D analysis.
    SAME(ShowSurface);
    SAME(ShowSurPX);
    SAME(ShowSurPY);
    SAME(ShowTangent);
    SAME(TangentNum);
    SAME(TangentX);
    SAME(TangentY);
    SAME(ShowNormal);
    SAME(NormalNum);
    SAME(NormalX);
    SAME(NormalY);
    // Vectors and vector operations.
    SAME(VecBeginX);
    SAME(VecBeginY);
    SAME(VecBeginZ);
    SAME(VecEndX);
    SAME(VecEndY);
    SAME(VecEndZ);
    SAME(ShowVecBegin);
    SAME(ShowVecEnd);
    SAME(VecColor);
    SAME(VecWidth);
    SAME(ShowVecPrj);
    SAME(ShowVecB);
    SAME(VecOperation);
    SAME(VecConstant);
    SAME(VecDX);
    SAME(VecDY);
    SAME(VecDZ);
    SAME(VecDX2);
    SAME(VecDY2);
    SAME(VecDZ2);
    // Differential equations, limits, series.
    SAME(ODEShowSlopeField);
    SAME(ODEColor);
    SAME(ODEWidth);
    SAME(ODEShowIsoclines);
    SAME(ODEIsoColor);
    SAME(ODEIsoWidth);
    SAME(ODEInitNum);
    SAME(ODEInitX);
    SAME(ODEInitY);
    SAME(ODEInitial);
    SAME(LimitX0);
    SAME(LimitDir);
    SAME(LimitShowP);
    SAME(LimitShowL);
    SAME(SeriesN1);
    SAME(SeriesN2);
    SAME(SeriesA0);
    SAME(SeriesColor);
    SAME(SeriesWidth);
    // Integrals, surfaces of revolution and extrusion.
    SAME(IntMin1);
    SAME(IntMax1);
    SAME(IntMin2);
    SAME(IntMax2);
    SAME(IntExpMin1);
    SAME(IntExpMax1);
    SAME(IntExpMin2);
    SAME(IntExpMax2);
    SAME(CoordDir);
    SAME(IntShowSur);
    SAME(IntShowBar);
    SAME(RotStart);
    SAME(RotEnd);
    SAME(ExtrudZ);
    SAME(ExtrudElong);
    SAME(CoordPlane);
    // Colour map, texture, transparency, clipping.
    SAME(ColorName);
    SAME(ColorNum);
    SAME(ColorPos);
    SAME(ColorR);
    SAME(ColorG);
    SAME(ColorB);
    SAME(ShowTex);
    SAME(TexName);
    SAME(TexMode);
    SAME(ShowTrans);
    SAME(TransAlpha);
    SAME(Clip);
    SAME(ClipMinX);
    SAME(ClipMaxX);
    SAME(ClipMinY);
    SAME(ClipMaxY);
    SAME(ClipMinZ);
    SAME(ClipMaxZ);
#undef SAME
    EXPECT_EQ(document::saveGraphRecord(a, 10, 10), document::saveGraphRecord(b, 10, 10));
}

}  // namespace testing_support

#pragma once
// Graphs with every saved field set to a value of its own, for the record tests.

#include <memory>
#include <string>
#include <vector>

#include "document/tokens.h"
#include "model/graph.h"

namespace document_test {

/// Every type number of a function graph (the record types a document holds graphs under).
inline constexpr int32_t kFunctionTypes[] = {0,  1,  2,  3,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                             20, 21, 22, 23, 31, 32, 36, 37, 38, 45, 46, 47};

/// A function graph of the given family with every field of the graph record set (names and
/// expressions with blanks, analysis positions, tangents, colour stops and ODE points in use).
inline std::shared_ptr<Graph> makeFunctionGraph(int32_t graphType, int32_t id, bool animated = false) {
    auto g = std::make_shared<Graph>();
    int32_t n = 100 + id * 1000;  // distinct Long values
    float s = 0.25f + id;         // distinct Single values
    auto L = [&] { return ++n; };
    auto S = [&] { return s += 0.5f; };
    g->GraphType = graphType;
    g->ID = id;
    g->NameS = "graph " + std::to_string(id) + " 名称";
    g->CoordType = 1 + id % 5;
    g->ExpressX = "sin x";
    g->ExpressY = "cos(t)";
    g->ExpressZ = "x^2 + 1";
    g->StepU = 20;
    g->StepV = 30;
    g->MinU = -S();
    g->MaxU = S();
    g->MinV = -0.1f;
    g->MaxV = 1e-5f;
    g->FillStyle = 5;
    g->FirstColor = 255;
    g->SecondColor = 65280;
    g->LineColor = 16711680;
    g->LineWidth = 2;
    g->Material = 7;
    g->Show = 2;
    g->Smoothness = 1;
    g->PointColor = L();
    g->PointSize = 3;
    g->PointHollow = true;
    g->Animation = animated;
    g->MinT = animated ? -1.5f : 0.0f;
    g->MaxT = animated ? 2.5f : 0.0f;
    g->FunForm = 3;
    g->Show2DCurve = true;
    g->ShowInverse = true;
    g->InvColor = L();
    g->InvWidth = 3;
    g->ShowDev = true;
    g->DevColor = L();
    g->DevWidth = 4;
    g->ShowInt = true;
    g->IntColor = L();
    g->IntFrom = -S();
    g->IntTo = S();
    g->ShowMax = true;
    g->MaxColor = L();
    g->MaxSize = 5;
    g->MaxSymbol = 2;
    g->ShowMin = true;
    g->MinColor = L();
    g->MinSize = 6;
    g->MinSymbol = 3;
    g->ShowGuai = true;
    g->GuaiColor = L();
    g->GuaiSize = 7;
    g->GuaiSymbol = 4;
    g->ShowJO = true;
    g->JOColor = L();
    g->JOWidth = 2;
    g->ShowRoot = true;
    g->RootColor = L();
    g->RootSize = 3;
    g->RootSymbol = 5;
    g->ShowCurv = true;
    g->CurvColor = L();
    g->CurvWidth = 1;
    g->CurvNum = 2;
    g->CurvX.at(1) = S();
    g->CurvX.at(2) = -S();
    g->ShowLen = true;
    g->LenFrom = 0.5f;
    g->LenTo = 12345678.0f;
    g->ShowQie = true;
    g->QieColor = L();
    g->QieWidth = 2;
    g->QieNum = 1;
    g->QieX.at(1) = S();
    g->ShowNml = true;
    g->NmlColor = L();
    g->NmlWidth = 3;
    g->NmlNum = 3;
    g->NmlX.at(1) = 1;
    g->NmlX.at(2) = 2;
    g->NmlX.at(3) = 3;
    g->ShowStep = true;
    g->StepColor = L();
    g->StepWidth = 2;
    g->ShowStem = true;
    g->StemHeadColor = L();
    g->StemHeadSize = 4;
    g->StemHeadSymbol = 6;
    g->StemBodyColor = L();
    g->StemBodyWidth = 2;
    g->Exp2 = "x - 1";
    g->Color2 = L();
    g->Width2 = 2;
    g->ShowInter = true;
    g->InterColor = L();
    g->InterSize = 3;
    g->InterSymbol = 1;
    g->ShowArea = true;
    g->AreaColor = L();
    g->ShowSurface = true;
    g->ShowSurPX = true;
    g->ShowSurPY = true;
    g->ShowTangent = true;
    g->TangentNum = 2;
    g->TangentX.at(1) = 1;
    g->TangentY.at(1) = 2;
    g->TangentX.at(2) = 3;
    g->TangentY.at(2) = 4;
    g->ShowNormal = true;
    g->NormalNum = 1;
    g->NormalX.at(1) = -S();
    g->NormalY.at(1) = S();
    g->VecBeginX = S();
    g->VecBeginY = S();
    g->VecBeginZ = S();
    g->VecEndX = S();
    g->VecEndY = S();
    g->VecEndZ = S();
    g->ShowVecBegin = true;
    g->ShowVecEnd = true;
    g->VecColor = L();
    g->VecWidth = 2;
    g->ShowVecPrj = true;
    g->ShowVecB = true;
    g->VecOperation = 3;
    g->VecConstant = S();
    g->VecDX = S();
    g->VecDY = S();
    g->VecDZ = S();
    g->VecDX2 = S();
    g->VecDY2 = S();
    g->VecDZ2 = S();
    g->LimitX0 = S();
    g->LimitDir = 2;
    g->LimitShowP = true;
    g->LimitShowL = true;
    g->SeriesN1 = 1;
    g->SeriesN2 = 20;
    g->SeriesColor = L();
    g->SeriesWidth = 2;
    g->SeriesA0 = S();
    g->ShowTex = true;
    g->TexMode = 2;
    g->ShowTrans = true;
    g->TransAlpha = 0.75f;
    g->TexName = "/home/user/my pictures/wood grain.bmp";
    g->ShowContour = true;
    g->ShowVector = true;
    g->ShowColormap = true;
    g->ContourLevel = 12;
    g->ColorName = "mine";
    g->ColorNum = 2;
    g->ColorPos.at(0) = 0;
    g->ColorR.at(0) = 255;
    g->ColorPos.at(1) = 100;
    g->ColorB.at(1) = 255;
    g->MinW = -S();
    g->MaxW = S();
    g->StepW = 15;
    g->RotStart = 0.5f;
    g->RotEnd = 6.283185f;
    g->ExtrudElong = S();
    g->ExtrudZ = -S();
    g->CoordPlane = 1;
    g->ODEShowSlopeField = true;
    g->ODEShowIsoclines = true;
    g->ODEInitNum = 2;
    g->ODEInitX.at(0) = 0;
    g->ODEInitY.at(0) = 1;
    g->ODEInitX.at(1) = -2;
    g->ODEInitY.at(1) = 0.5f;
    g->ODEColor = L();
    g->ODEWidth = 1;
    g->ODEIsoColor = L();
    g->ODEIsoWidth = 2;
    g->IntMin1 = "x 2 * ";
    g->IntMax1 = "x ";
    g->IntMin2 = "";
    g->IntMax2 = "1 ";
    g->IntShowSur = true;
    g->IntShowBar = true;
    g->IntExpMin1 = "2x";
    g->IntExpMax1 = "x";
    g->IntExpMin2 = "";
    g->IntExpMax2 = "1";
    g->CoordDir = 1;
    g->ClipMinX = -1;
    g->ClipMaxX = 1;
    g->ClipMinY = -2;
    g->ClipMaxY = 2;
    g->ClipMinZ = -3;
    g->ClipMaxZ = 3;
    g->Clip = true;
    return g;
}

/// A table graph of the given type with a grid of (stepU + 1) x (stepV + 1) points.
inline std::shared_ptr<Graph> makeTableGraph(int32_t graphType, int32_t id, int32_t stepU, int32_t stepV) {
    auto g = std::make_shared<Graph>();
    g->GraphType = graphType;
    g->ID = id;
    g->NameS = "数据 " + std::to_string(id);
    g->LineColor = 255;
    g->LineWidth = 2;
    g->FillStyle = 4;
    g->FirstColor = 1;
    g->SecondColor = 2;
    g->Material = 3;
    g->Show = 2;
    g->Smoothness = 1;
    g->StepU = stepU;
    g->StepV = stepV;
    for (int32_t u = 0; u <= stepU; ++u) {
        for (int32_t v = 0; v <= stepV; ++v) {
            auto p = g->VertTab3D.get(u, v);
            p->x = u * 0.5f;
            p->y = v - 0.25f;
            p->z = static_cast<float>(u * v);
        }
    }
    g->Show2DLine = false;
    g->Show2DScatter = true;
    g->ShowSmoothCurve = false;
    g->ScatterSize = 4;
    g->ScatterColor = 77;
    g->SmoothCurveColor = 88;
    g->SmoothCurveWidth = 3;
    g->Symbol = 5;
    g->ColorName = "my map";
    g->ColorNum = 3;
    for (int32_t j = 0; j < 3; ++j) {
        g->ColorPos.at(j) = j * 50.0f;
        g->ColorR.at(j) = 10 * j;
        g->ColorG.at(j) = 20 * j;
        g->ColorB.at(j) = 30 * j;
    }
    return g;
}

/// A graph record of an older version: the version-9 record of a graph with zero counts and one-word
/// names, with the field groups the version does not carry taken out (token positions in the
/// 169-token layout) and, before version 7, the name as one plain token.
inline std::string downgradeRecord(const std::string& record, int version) {
    auto tokens = document::splitTokens(record);
    auto erase = [&](std::size_t first, std::size_t last) {
        tokens.erase(tokens.begin() + first, tokens.begin() + last + 1);
    };
    if (version < 8) erase(134, 135);  // colour map
    if (version < 7) {
        erase(125, 129);  // texture and transparency
        tokens[2] = tokens[2].substr(1, tokens[2].size() - 2);
    }
    if (version < 6) erase(116, 124);  // limit and series
    if (version < 5) erase(89, 115);   // surface overlays and vectors
    if (version < 4) erase(26, 88);    // 2D analysis
    std::string text;
    for (const auto& t : tokens) text += t + " ";
    return text;
}

}  // namespace document_test

// Surfaces (GraphType 2) and the colour-map, contour and vector-field plots (13, 14, 15), which
// share one sampling: the point grid of explicit and parametric forms, the partial-derivative grids
// of explicit Cartesian surfaces, and the value grids of implicit surfaces f = 0 that the
// polygoniser turns into triangles when the surface is drawn.

#include <algorithm>
#include <array>

#include "platform/messages.h"
#include "sampling/space_math.h"
#include "sampling/space_sampling.h"

namespace space_math {

namespace {

void noteChange(std::vector<std::string>& notes, const char* what, int32_t from, int32_t to) {
    notes.push_back(std::string(what) + " " + std::to_string(from) + " 超出允许的范围，已改为 " +
                    std::to_string(to) + "。");
}

int32_t limitCount(int32_t value, int32_t most, const char* what, std::vector<std::string>& notes) {
    if (value == 0) return 1;
    const int32_t limited = std::clamp(value, 1, most);
    if (limited != value) noteChange(notes, what, value, limited);
    return limited;
}

}  // namespace

bool limitImplicitCounts(Graph& graph, int32_t most, std::vector<std::string>& notes) {
    const int32_t u = limitCount(graph.StepU, most, "u 方向步数", notes);
    const int32_t v = limitCount(graph.StepV, most, "v 方向步数", notes);
    graph.StepW = limitCount(graph.StepW, most, "w 方向步数", notes);
    const bool changed = u != graph.StepU || v != graph.StepV;
    graph.StepU = u;
    graph.StepV = v;
    return changed;
}

void reportNotes(const std::vector<std::string>& notes) {
    if (notes.empty()) return;
    std::string text;
    for (const std::string& note : notes) {
        if (!text.empty()) text += "\n";
        text += note;
    }
    platform::showMessage(text, "警告", platform::MessageIcon::Warning);
}

}  // namespace space_math

namespace {

using namespace space_math;

// The implicit value grids of every node (i, j, k); a node whose evaluation fails keeps what it held.
void sampleImplicitNodes(const SpaceSamplingInput& in, int32_t i, int32_t j, float u, float v) {
    Graph& g = in.graph;
    const int32_t coords = g.CoordType;
    const float dw = stepWidth(g.MinW, g.MaxW, g.StepW);
    if (coords < 3 || coords > 5) return;
    for (int32_t k = 0; k <= g.StepW; ++k) {
        const float w = runningValue(g.MinW, k, dw);
        Vars vars;
        if (coords == 3) {
            vars.X = u;
            vars.Y = v;
            vars.Z = w;
        } else if (coords == 4) {
            vars.A = u;
            vars.R = v;
            vars.Z = w;
        } else {
            vars.A = u;
            vars.B = v;
            vars.R = w;
        }
        float value = 0;
        if (!evaluate(in.postfixX, vars, value)) continue;
        GraphPoint node;
        if (coords == 3) {
            node.x = v;
            node.y = w;
            node.z = u;
        } else if (coords == 4) {
            storeCylindrical(node, u, v, w, false, false);
        } else {
            storeSpherical(node, u, v, w, false, false);
        }
        g.ImplicitGridX.at(i, j, k) = node.x;
        g.ImplicitGridY.at(i, j, k) = node.y;
        g.ImplicitGridZ.at(i, j, k) = node.z;
        g.ImplicitGridValue.at(i, j, k) = value;
    }
}

// The point of an explicit or parametric surface at node (u, v); false when an evaluation failed.
bool surfacePoint(const SpaceSamplingInput& in, float u, float v, GraphPoint& p) {
    const Graph& g = in.graph;
    const int32_t coords = g.CoordType;
    if (coords < 3 || coords > 5) return true;
    Vars vars;
    if (g.FunForm == 3) {
        vars.U = u;
        vars.V = v;
    } else if (coords == 3) {
        vars.X = u;
        vars.Y = v;
    } else if (coords == 4) {
        vars.A = u;
        vars.R = v;
    } else {
        vars.A = u;
        vars.B = v;
    }
    float first = 0, second = 0, third = 0;
    if (coords == 3) {
        if (!evaluate(in.postfixX, vars, p.z)) return false;
        if (!evaluate(in.postfixY, vars, p.x)) return false;
        return evaluate(in.postfixZ, vars, p.y);
    }
    if (!evaluate(in.postfixX, vars, first)) return false;
    if (!evaluate(in.postfixY, vars, second)) return false;
    if (!evaluate(in.postfixZ, vars, third)) return false;
    if (coords == 4)
        storeCylindrical(p, first, second, third, true, true);
    else
        storeSpherical(p, first, second, third, true, true);
    return true;
}

// A point of a partial-derivative surface: above mathematical (u, v) at the derivative's height.
bool partialPoint(CompiledFormula& postfix, float u, float v, GraphPoint& p) {
    Vars vars;
    vars.X = u;
    vars.Y = v;
    p.z = u;
    p.x = v;
    return evaluate(postfix, vars, p.y);
}

}  // namespace

bool sampleSurface(const SpaceSamplingInput& in) {
    Graph& g = in.graph;
    const int32_t form = g.FunForm;
    float du = in.du, dv = in.dv;

    if (form == 1) {
        // The value grids hold 101 nodes per axis: larger counts are lowered, and the grid and the
        // step widths follow the new counts so that the surface still spans its ranges.
        std::vector<std::string> notes;
        if (limitImplicitCounts(g, kImplicitGridUpper, notes)) {
            g.Vert3D.dimension(g.StepU, g.StepV);
            g.Vert3D.fillWithNewPoints();
            du = stepWidth(g.MinU, g.MaxU, g.StepU);
            dv = stepWidth(g.MinV, g.MaxV, g.StepV);
        }
        reportNotes(notes);
        if (g.CoordType >= 3 && g.CoordType <= 5) {
            // The value grids take storage for the nodes sampled, not for all 101^3.
            const std::array<int32_t, 3> nodes{g.StepU, g.StepV, g.StepW};
            for (FixedFloatGrid<3>* grid :
                 {&g.ImplicitGridX, &g.ImplicitGridY, &g.ImplicitGridZ, &g.ImplicitGridValue})
                grid->useNodes(nodes);
        }
    }

    const bool partials = form == 2 && g.CoordType == 3;
    for (int32_t i = 0; i <= g.StepU; ++i) {
        const float u = runningValue(g.MinU, i, du);
        for (int32_t j = 0; j <= g.StepV; ++j) {
            const float v = runningValue(g.MinV, j, dv);
            GraphPoint& p = g.Vert3D.point(i, j);
            if (form == 1) {
                sampleImplicitNodes(in, i, j, u, v);
            } else if (form == 2 || form == 3) {
                if (!surfacePoint(in, u, v, p)) return false;
                if (partials && g.ShowSurPX && !partialPoint(in.postfixPX, u, v, g.PartialXGrid.point(i, j)))
                    return false;
                if (partials && g.ShowSurPY && !partialPoint(in.postfixPY, u, v, g.PartialYGrid.point(i, j)))
                    return false;
            }
            applyViewVolume(p, AxisOrder::Space, in.settings.ViewVolume);
        }
    }
    return true;
}

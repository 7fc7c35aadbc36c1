// Graph::Draw: the frame every graph family shares, and the dispatch by GraphType.
#include "draw/graph_drawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <memory>

#include "draw/families_2d.h"
#include "draw/result_text.h"
#include "draw/space_drawing.h"
#include "draw/vector_drawing.h"
#include "expr/text_cleanup.h"
#include "model/colormap.h"
#include "model/drawers.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "platform/gl_api.h"
#include "scene/light.h"
#include "surface/integral_solids.h"
#include "surface/surface_drawing.h"
#include "surface/surface_overlays.h"
#include "surface/texture_cache.h"

// Overwrites the call's single marker and draws it at once, so nothing placed in it earlier
// survives. The point is only divided by the scale here, without subtracting SceneOffset: x = 6 at
// a scale of 2 is stored as 3.
void GraphDrawCall::drawMarkerAt(float x, float y, int32_t size, int32_t color, int32_t symbol) {
    const AxisTriple& s = runtime().SceneScale;
    marker.x = x / s.x;
    marker.y = y / s.y;
    marker.z = 0.0f;
    marker.Size = static_cast<float>(size);
    marker.Color = color;
    marker.Symbol = symbol;
    marker.Draw();
}

FloatGrid2& GraphDrawCall::valueGrid() {
    // The grid is dimensioned only when a family first asks for it, so calls that never trace
    // levels do not pay for 500 x 500 values. A second request in the same call returns the same
    // grid with whatever was written to it.
    if (!valueGrid_.dimensioned()) valueGrid_.dimension(499, 499);
    return valueGrid_;
}

FamilyDrawers& familyDrawers() {
    // Built on the first call and shared by every caller. Bind the result to a reference, since
    // slots filled in a copy would never reach the dispatch.
    static FamilyDrawers drawers;
    return drawers;
}

namespace graph_drawing {
namespace {

// Decides whether the frame itself sets the clip planes. A type missing from this list can still
// be clipped when its family calls setClipPlanes.
bool clipsGraph(const Graph& g) {
    if (!g.Clip || (g.CoordType != 1 && g.CoordType != 3)) return false;
    switch (g.GraphType) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 9:
        case 10:
        case 11:
        case 12:
        case 20: return true;
        default: return false;
    }
}

}  // namespace

// The six planes of the clip box; the mathematical bounds act on the scene axes (y on scene x,
// z on scene y, x on scene z).
void setClipPlanes(GraphDrawCall& call) {
    const Graph& g = call.g;
    const RuntimeSettings& rt = runtime();
    const double sx = rt.SceneScale.x, sy = rt.SceneScale.y, sz = rt.SceneScale.z;
    const double ox = rt.SceneOffset.x, oy = rt.SceneOffset.y, oz = rt.SceneOffset.z;
    // Each row holds a, b, c, d of a plane that keeps the points with ax + by + cz + d >= 0. With
    // ClipMinZ = 4, scale 2 and offset 1, d is -4 / 2 + 1 = -1, which keeps scene y >= 1, just
    // where the data value 4 is mapped (4 / 2 - 1).
    const double planes[6][4] = {
        {0, 1, 0, -g.ClipMinZ / sy + oy}, {0, -1, 0, g.ClipMaxZ / sy - oy}, {1, 0, 0, -g.ClipMinY / sx + ox},
        {-1, 0, 0, g.ClipMaxY / sx - ox}, {0, 0, 1, -g.ClipMinX / sz + oz}, {0, 0, -1, g.ClipMaxX / sz - oz},
    };
    for (int k = 0; k < 6; ++k) {
        // OpenGL transforms a plane by the modelview matrix in force at this call, so the planes
        // must be set under the same matrix as the vertices they cut.
        gl::ClipPlane(GL_CLIP_PLANE0 + k, planes[k]);
        gl::Enable(GL_CLIP_PLANE0 + k);
    }
    // ClipPlaneGuard reads this flag; without it the planes would stay enabled for the graphs
    // drawn next.
    call.clipPlanesOn = true;
}

namespace {

// The header line of a 2D function graph.
void writeHeader(const Graph& g) {
    // Prints the graph's own formula texts, not the call's copies with the multiplication signs
    // inserted. Any other pair of CoordType and FunForm gets no header.
    const std::string& br = runtime().LineBreak;
    if (g.CoordType == 1 && g.FunForm == 2) {
        ResultBox().append({"函数 y=", g.ExpressZ, br});
    } else if (g.CoordType == 1 && g.FunForm == 3) {
        ResultBox().append({"函数 x=", g.ExpressY, ", ", "y=", g.ExpressZ, br});
    } else if (g.CoordType == 2 && g.FunForm == 2) {
        ResultBox().append({"函数 r=", g.ExpressZ, br});
    } else if (g.CoordType == 2 && g.FunForm == 3) {
        ResultBox().append({"函数 a=", g.ExpressY, ", ", "r=", g.ExpressZ, br});
    }
}

// The header goes out first, so the lines a drawer appends come below it.
void drawFunctionFamily(GraphDrawCall& call) {
    writeHeader(call.g);
    FamilyDrawers& families = familyDrawers();
    switch (call.g.FunForm) {
        case 1:
            if (families.implicit2D) families.implicit2D(call);
            break;
        case 2:
        case 3: curve_2d::drawCurve(call); break;
        case 4:
            if (families.inequality2D) families.inequality2D(call);
            break;
        default: break;
    }
}

void run(const FamilyDrawers::Family& family, GraphDrawCall& call) {
    // Calling an empty std::function throws, so the test is what lets a family without a drawer
    // draw nothing.
    if (family) family(call);
}

void dispatch(GraphDrawCall& call) {
    FamilyDrawers& f = familyDrawers();
    switch (call.g.GraphType) {
        case 0:
        case 9:
        case 20:
        case 23:
        case 38: drawFunctionFamily(call); break;
        case 1:
        case 11: run(f.spaceCurve, call); break;
        case 2:
        case 6:
        case 12:
        case 13:
        case 21:
        case 22:
        case 45:
        case 46:
        case 47: run(f.surface, call); break;
        case 3:
        case 5:
        case 10: run(f.strip, call); break;
        case 4: run(f.table2D, call); break;
        case 7: run(f.point, call); break;
        case 8: run(f.pointAnimation, call); break;
        case 14: run(f.contour, call); break;
        case 15: run(f.vectorField, call); break;
        case 31:
        case 32: run(f.vectors, call); break;
        case 36: run(f.differentialEquation, call); break;
        case 37: run(f.limit, call); break;
        default: break;
    }
}

// Pops the matrix the frame pushed on every way out, exceptions included.
struct MatrixGuard {
    MatrixGuard() { gl::PushMatrix(); }
    ~MatrixGuard() { gl::PopMatrix(); }
    MatrixGuard(const MatrixGuard&) = delete;
    MatrixGuard& operator=(const MatrixGuard&) = delete;
};

// A graph's clip box cuts that graph only: the planes it enabled (in the frame, or in the
// differential-equation family) are turned off when it is done, on every way out.
struct ClipPlaneGuard {
    // Only the reference is kept and the flag is read in the destructor, so planes that a family
    // enables during dispatch are turned off too. The call must outlive the guard.
    explicit ClipPlaneGuard(const GraphDrawCall& call) : call(call) {}
    ~ClipPlaneGuard() {
        if (!call.clipPlanesOn) return;
        for (int k = 0; k < 6; ++k) gl::Disable(GL_CLIP_PLANE0 + k);
    }
    ClipPlaneGuard(const ClipPlaneGuard&) = delete;
    ClipPlaneGuard& operator=(const ClipPlaneGuard&) = delete;
    const GraphDrawCall& call;
};

class CurveGraphDrawer : public GraphDrawer {
public:
    explicit CurveGraphDrawer(std::shared_ptr<surface::TextureCache> textures)
        : textures_(std::move(textures)) {}
    void draw(Graph& graph, int32_t frame) override { drawGraph(graph, frame); }
    void drawLegend(Graph& graph, float minX, float maxX, float minY, float maxY, float minZ, float maxZ,
                    float minC, float maxC, float minV, float maxV) override {
        const auto& legend = familyDrawers().legend;
        if (legend) legend(graph, minX, maxX, minY, maxY, minZ, maxZ, minC, maxC, minV, maxV);
    }
    // The surface textures are loaded here, before the lists that bind them are recorded.
    void prepareContext(GraphSet& shown) override {
        // The pointers are borrowed from the graphs that `shown` owns.
        std::vector<const Graph*> graphs;
        for (const auto& [key, graph] : shown.FunSurfs) graphs.push_back(graph.get());
        textures_->prepare(graphs);
    }
    void releaseContext() override { textures_->releaseAll(); }

private:
    std::shared_ptr<surface::TextureCache> textures_;
};

}  // namespace

void drawGraph(Graph& g, int32_t frame) {
    // The result box shows this graph's lines once they are all written.
    const ResultText::Batch resultLines(ResultBox());
    // Declared before the two guards and therefore destroyed after them, which keeps the flag
    // readable when ClipPlaneGuard runs.
    auto call = std::make_unique<GraphDrawCall>(g, frame);
    call->exprX = formula_text::InsertMultiplySigns(g.ExpressX);
    call->exprY = formula_text::InsertMultiplySigns(g.ExpressY);
    call->exprZ = formula_text::InsertMultiplySigns(g.ExpressZ);
    // Written into the graph itself, so the value remains after the call.
    if (g.GraphType == 21 || g.GraphType == 22 || g.GraphType == 45) g.StepU = 30;
    ApplyColormapPreset(g, g.ColorName, PresetSpelling::Bare);

    MatrixGuard matrix;
    const ClipPlaneGuard clipPlanes(*call);
    if (clipsGraph(g)) setClipPlanes(*call);
    // A still graph asks for frame 0 whatever frame was passed in.
    g.GetBox(g.Animation ? frame : 0);
    ResultBox().startGraph(g.ID);
    // Has to follow GetBox, which works out the box. The shift is made once however many of the
    // three flags are set: -5 becomes -2.
    if (g.ShowContour || g.ShowVector || g.ShowColormap) g.BoxMinY += 3.0f;

    gl::Enable(GL_COLOR_MATERIAL);
    // From here on, each colour a drawer sets also becomes the material's diffuse colour, or its
    // emission for material 5.
    gl::ColorMaterial(GL_FRONT_AND_BACK, g.Material == 5 ? GL_EMISSION : GL_DIFFUSE);
    Material material;
    material.SetMaterial(g.Material);
    call->secondColor = SplitColor(g.SecondColor);
    call->firstColor = SplitColor(g.FirstColor);
    call->lineColor = SplitColor(g.LineColor);

    // Comes last because the drawers rely on the formulas, box, material and colours prepared
    // above.
    dispatch(*call);
}

void install() {
    FamilyDrawers& families = familyDrawers();
    families.surface = surface::DrawSurface;
    families.spaceCurve = space_drawing::drawSpaceCurve;
    families.strip = space_drawing::drawStrip;
    families.vectors = vector_drawing::drawVectors;
    families.legend = legend_drawing::drawLegend;
    families_2d::install(families);
    // The steps of the surface drawing: integral solids, the textures the scene compile loaded, and
    // the overlays after the mesh.
    auto textures = std::make_shared<surface::TextureCache>();
    surface::SurfaceSteps& steps = surface::surfaceSteps();
    steps.solids = surface::drawIntegralSolids;
    // The lambda holds its own share of the cache, so the cache lives as long as either this step
    // or the drawer does.
    steps.texture = [textures](surface::SurfaceStepState& s) { return textures->textureFor(s.g.TexName); };
    steps.overlays = surface::drawOverlays;
    // The drawer must get the same cache as the texture step: prepareContext fills the one that
    // textureFor looks in.
    installGraphDrawer(std::make_shared<CurveGraphDrawer>(textures));
}

}  // namespace graph_drawing

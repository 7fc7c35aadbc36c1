/*
 * Builds the sample documents in memory as lists of Graph objects. A recipe function calls makers
 * such as curve or surface, which append a graph through add, fill in its formulas, ranges and
 * look, and return the shared pointer so the recipe can switch on extras afterwards. That order
 * matters, because the makers also set colours and display flags and would overwrite anything
 * chosen earlier. buildRecipes pairs a file path with its function, findRecipe looks a recipe up
 * by that path, and buildGraphs runs it on an empty list and numbers the result.
 */
#include "sample_recipes.h"

#include <cmath>

#include "model/graph.h"

namespace samples {

namespace {

using GraphPtr = std::shared_ptr<Graph>;

// Packed colours (red + 256 green + 65536 blue).
constexpr int32_t kRed = 255;
// Full green is 255 * 256 = 65280. Mixed colours add their parts: kOrange is 255 red plus 128 *
// 256 green, which gives 33023.
constexpr int32_t kGreen = 65280;
constexpr int32_t kBlue = 16711680;
constexpr int32_t kMagenta = 16711935;
constexpr int32_t kCyan = 16776960;
constexpr int32_t kOrange = 33023;
constexpr int32_t kPurple = 8388736;
constexpr int32_t kDarkGreen = 32768;
constexpr int32_t kBrown = 16512;
constexpr int32_t kYellow = 65535;

constexpr float kPi = 3.1416f;
constexpr float kTwoPi = 6.2832f;

// Marker symbols: 1 filled disc, 2 circle, 3 square, 4 triangle, 5 diamond, 6 cross-hair.
constexpr int32_t kDisc = 1;
constexpr int32_t kSquare = 3;
constexpr int32_t kTriangle = 4;
constexpr int32_t kDiamond = 5;

// The list and the caller share one object, so fields set through the returned pointer after this
// call still reach the document. Fields that no maker or recipe sets keep the defaults of Graph.
GraphPtr add(GraphList& graphs, int32_t type, int32_t coords, int32_t form) {
    auto g = std::make_shared<Graph>();
    g->GraphType = type;
    g->CoordType = coords;
    g->FunForm = form;
    graphs.push_back(g);
    return g;
}

// ---- 2D documents --------------------------------------------------------------------------------

// y = f(x) over from..to.
GraphPtr curve(GraphList& graphs, const char* f, float from, float to, int32_t steps, int32_t color,
               int32_t type = 0) {
    // A plane curve has its one variable in MinV, MaxV and StepV, even though it is x; the U
    // fields stay untouched. The type parameter lets the limit, series, step, intersection and
    // animation recipes reuse this setup with their own graph type.
    GraphPtr g = add(graphs, type, 1, 2);
    g->ExpressZ = f;
    g->MinV = from;
    g->MaxV = to;
    g->StepV = steps;
    g->Show2DCurve = true;
    g->LineColor = color;
    g->LineWidth = 2;
    return g;
}

// x = x(u), y = y(u) for u over from..to.
GraphPtr parametricCurve(GraphList& graphs, const char* x, const char* y, float from, float to, int32_t steps,
                         int32_t color, int32_t type = 0) {
    // The two plane coordinates move one slot along: for the ellipse "4*cos(u)" goes to ExpressY
    // and "2*sin(u)" to ExpressZ. The parameter u still takes its range from the V fields.
    GraphPtr g = add(graphs, type, 1, 3);
    g->ExpressX = "0";  // the third coordinate of a plane curve
    g->ExpressY = x;
    g->ExpressZ = y;
    g->MinV = from;
    g->MaxV = to;
    g->StepV = steps;
    g->Show2DCurve = true;
    g->LineColor = color;
    g->LineWidth = 2;
    return g;
}

// r = f(a) for a over from..to.
GraphPtr polarCurve(GraphList& graphs, const char* r, float from, float to, int32_t steps, int32_t color) {
    // Coordinate type 2 makes the variable the angle a in radians, and ExpressZ the radius. The
    // range may exceed one turn, as in the butterfly.
    GraphPtr g = add(graphs, 0, 2, 2);
    g->ExpressZ = r;
    g->MinV = from;
    g->MaxV = to;
    g->StepV = steps;
    g->Show2DCurve = true;
    g->LineColor = color;
    g->LineWidth = 2;
    return g;
}

// F(x, y) = 0 (implicit) or F(x, y) < 0 (inequality) over x in x0..x1 and y in y0..y1. The implicit
// drawing works on a 91 x 91 grid and keeps the steps at 90.
GraphPtr planeRelation(GraphList& graphs, int32_t form, const char* f, float x0, float x1, float y0, float y1,
                       int32_t color, int32_t type = 0) {
    // Callers pass form 1 for the equation and 4 for the inequality. With two variables x takes
    // the U fields and y the V fields, unlike curve, where x is in V.
    GraphPtr g = add(graphs, type, 1, form);
    g->ExpressZ = f;
    g->MinU = x0;
    g->MaxU = x1;
    g->MinV = y0;
    g->MaxV = y1;
    g->StepU = 90;
    g->StepV = 90;
    g->LineColor = color;
    g->SecondColor = color;
    g->LineWidth = 2;
    return g;
}

// Sets only the flag and the range of t; the graph type is not changed. The caller must have made
// the graph with an animated type, 9 for plane graphs, 10 for strips, 11 for space curves or 12
// for surfaces, and its formula must contain t.
void animate(const GraphPtr& g, float from, float to) {
    g->Animation = true;
    g->MinT = from;
    g->MaxT = to;
}

// ---- 3D documents --------------------------------------------------------------------------------

// Material "Metal", the one a new graph's dialog offers: it takes the surface's own colours, where
// a tinted material's ambient colour would swamp them.
constexpr int32_t kMetal = 4;
// Fill styles as the dialogs offer them: 3 shades by height (the surface dialogs' choice), 4 is one
// colour (the choice of the revolution, extrusion and integral dialogs).
constexpr int32_t kByHeight = 3;
constexpr int32_t kSingleColour = 4;

// The look of a surface as its dialog makes it: a smooth lit surface in the material "Metal",
// shaded by height from `second` (lowest) to `first` (highest), or in one colour, `second`.
void surfaceLook(const GraphPtr& g, int32_t first, int32_t second, int32_t fill = kByHeight) {
    g->Show = 3;
    g->Smoothness = 3;
    g->FillStyle = fill;
    g->FirstColor = first;
    g->SecondColor = second;
    g->LineColor = 0;
    g->LineWidth = 1;
    g->Material = kMetal;
    g->ShowSurface = true;
}

void ranges(const GraphPtr& g, float u0, float u1, int32_t stepsU, float v0, float v1, int32_t stepsV) {
    g->MinU = u0;
    g->MaxU = u1;
    g->StepU = stepsU;
    g->MinV = v0;
    g->MaxV = v1;
    g->StepV = stepsV;
}

// z = f(x, y) over x in x0..x1 and y in y0..y1.
GraphPtr surface(GraphList& graphs, const char* f, float x0, float x1, float y0, float y1, int32_t steps,
                 int32_t type = 2) {
    // ExpressX and ExpressY hold the bare variables, so the grid positions pass through unchanged
    // and only the height is computed. Here x runs over U and y over V; integralGraph puts them
    // the other way round.
    GraphPtr g = add(graphs, type, 3, 2);
    g->ExpressX = "x";
    g->ExpressY = "y";
    g->ExpressZ = f;
    ranges(g, x0, x1, steps, y0, y1, steps);
    surfaceLook(g, kBlue, kRed);
    return g;
}

// Cylindrical z = f(a, r) over the angle a0..a1 and the radius r0..r1.
GraphPtr cylindricalSurface(GraphList& graphs, const char* z, float a0, float a1, float r0, float r1,
                            int32_t steps, int32_t type = 2) {
    GraphPtr g = add(graphs, type, 4, 2);
    g->ExpressX = "a";
    g->ExpressY = "r";
    g->ExpressZ = z;
    ranges(g, a0, a1, steps, r0, r1, steps);
    surfaceLook(g, kGreen, kBlue);
    return g;
}

// Spherical radius = f(a, b) over the azimuth a and the angle b from the vertical.
GraphPtr sphericalSurface(GraphList& graphs, const char* rho, int32_t steps, int32_t type = 2) {
    GraphPtr g = add(graphs, type, 5, 2);
    g->ExpressX = "a";
    g->ExpressY = "b";
    g->ExpressZ = rho;
    // The azimuth covers a full turn but the angle from the vertical only half of one. With the
    // same step count for both, 36 steps are 10 degrees in a and 5 degrees in b.
    ranges(g, 0, kTwoPi, steps, 0, kPi, steps);
    surfaceLook(g, kRed, kYellow);
    return g;
}

// A surface given by three functions of u and v: x, y, z (Cartesian), or angle, radius, height
// (cylindrical, coords 4).
GraphPtr parametricSurface(GraphList& graphs, int32_t coords, const char* x, const char* y, const char* z,
                           float u0, float u1, int32_t stepsU, float v0, float v1, int32_t stepsV,
                           int32_t type = 2) {
    // The caller names the coordinates because the same three slots mean different things: the
    // cylinder passes 4 with "u", "2", "v" for angle, constant radius and height.
    GraphPtr g = add(graphs, type, coords, 3);
    g->ExpressX = x;
    g->ExpressY = y;
    g->ExpressZ = z;
    ranges(g, u0, u1, stepsU, v0, v1, stepsV);
    surfaceLook(g, kCyan, kMagenta);
    return g;
}

// F(x, y, z) = 0 over the cube -size..size.
GraphPtr implicitSurface(GraphList& graphs, const char* f, float size, int32_t steps, int32_t type = 2) {
    // The formula goes into ExpressX, not into ExpressZ as in planeRelation. The step count
    // applies in three directions, so 30 steps span 27,000 cells and a small increase costs a lot.
    GraphPtr g = add(graphs, type, 3, 1);
    g->ExpressX = f;
    ranges(g, -size, size, steps, -size, size, steps);
    g->MinW = -size;
    g->MaxW = size;
    g->StepW = steps;
    surfaceLook(g, kOrange, kPurple);
    return g;
}

// A space curve x(u), y(u), z(u).
GraphPtr spaceCurve(GraphList& graphs, const char* x, const char* y, const char* z, float u0, float u1,
                    int32_t steps, int32_t type = 1) {
    // The parameter of a space curve lives in the U fields, while the plane curves above use V.
    GraphPtr g = add(graphs, type, 3, 3);
    g->ExpressX = x;
    g->ExpressY = y;
    g->ExpressZ = z;
    g->MinU = u0;
    g->MaxU = u1;
    g->StepU = steps;
    g->FirstColor = kBlue;
    g->SecondColor = kRed;
    g->LineColor = kRed;
    g->LineWidth = 2;
    return g;
}

// The generating curve of the surfaces of revolution and extrusion, x = u, y = ... in the X-Y plane.
GraphPtr sweptCurve(GraphList& graphs, int32_t type) {
    // Types other than 0 turn the same curve into a surface, so the plane sample and the swept
    // ones show matching shapes. The height 0.5*sin(2*u)+1.5 stays between 1 and 2, which keeps
    // the curve clear of the X axis.
    GraphPtr g = add(graphs, type, 1, 3);
    g->ExpressX = "0";
    g->ExpressY = "u";
    g->ExpressZ = "0.5*sin(2*u)+1.5";
    g->MinV = 0;
    g->MaxV = 5;
    g->StepV = 60;
    g->CoordPlane = 0;
    if (type == 0) {
        g->Show2DCurve = true;
        g->LineColor = kBlue;
        g->LineWidth = 2;
    } else {
        // With the single-colour fill the second colour counts, so the surface comes out green.
        surfaceLook(g, kBlue, kGreen, kSingleColour);
    }
    return g;
}

// A vector from (x0, y0, z0) to (x1, y1, z1), in mathematical axes; the graph holds scene axes
// (X the mathematical y, Y the mathematical z, Z the mathematical x).
GraphPtr vectorGraph(GraphList& graphs, float x0, float y0, float z0, float x1, float y1, float z1) {
    // The axes are permuted on the way in. The end point (4, 3, 5) of the vector recipe is stored
    // as VecEndX = 3, VecEndY = 5 and VecEndZ = 4.
    GraphPtr g = add(graphs, 31, 3, 0);
    g->VecBeginX = y0;
    g->VecBeginY = z0;
    g->VecBeginZ = x0;
    g->VecEndX = y1;
    g->VecEndY = z1;
    g->VecEndZ = x1;
    g->ShowVecBegin = true;
    g->ShowVecEnd = true;
    g->VecColor = kRed;
    g->VecWidth = 2;
    return g;
}

// Vector operation `operation` on (2, 1, 3) and (1, 3, 1), mathematical axes.
void vectorOperation(GraphList& graphs, int32_t operation) {
    // The five vector operation recipes differ in the operation code alone. The constant and both
    // vectors are filled for each of them, in the same permuted order as in vectorGraph: Z holds
    // x, X holds y and Y holds z.
    GraphPtr g = add(graphs, 32, 3, 0);
    g->VecOperation = operation;
    g->VecConstant = 2;
    g->VecDZ = 2;  // x
    g->VecDX = 1;  // y
    g->VecDY = 3;  // z
    g->VecDZ2 = 1;
    g->VecDX2 = 3;
    g->VecDY2 = 1;
}

// A rainbow colour map of 7 stops.
void rainbow(const GraphPtr& g) {
    // Replaces the fill style that surfaceLook has set, so it must run after the maker.
    g->ColorName = "RAINBOW";
    g->FillStyle = 5;
}

// ---- The recipes -----------------------------------------------------------------------------------

void asinacos(GraphList& gs) {
    // The range -1..1 is the whole real domain of both functions; a wider one would ask for values
    // that do not exist.
    curve(gs, "asin(x)", -1, 1, 200, kRed);
    curve(gs, "acos(x)", -1, 1, 200, kBlue);
}
void compare(GraphList& gs) {
    curve(gs, "x", 0, 4, 100, kRed);
    curve(gs, "x^2", 0, 4, 100, kBlue);
    curve(gs, "exp(x)", 0, 4, 100, kDarkGreen);
}
void cubicParabola(GraphList& gs) {
    curve(gs, "x^3", -2, 2, 200, kBlue);
}
void ellipse(GraphList& gs) {
    parametricCurve(gs, "4*cos(u)", "2*sin(u)", 0, kTwoPi, 200, kMagenta);
}
void rational(GraphList& gs) {
    // Vertical asymptotes at x = -1 and x = 1, horizontal asymptote y = 1.
    curve(gs, "(x^2+1)/(x^2-1)", -4, 4, 400, kBlue);
}
void butterfly(GraphList& gs) {
    // Twelve half turns close the curve: at a = 0 and at a = 12 * kPi the sin(a/12) term is 0 and
    // the other two terms are back at their starting values. The 2000 steps keep a step near 0.019
    // radians over that long range.
    polarCurve(gs, "exp(cos(a))-2*cos(4*a)+sin(a/12)^5", 0, 12 * kPi, 2000, kMagenta);
}
void flower(GraphList& gs) {
    // The radius stays between 1 and 3, so the six lobes never pass through the centre.
    polarCurve(gs, "2+sin(6*a)", 0, kTwoPi, 600, kRed);
}
void logHelix(GraphList& gs) {
    polarCurve(gs, "exp(a/10)", 0, 6 * kPi, 600, kBlue);
}
void roseFour(GraphList& gs) {
    // An even multiple of a needs the full turn to trace all four leaves.
    polarCurve(gs, "3*cos(2*a)", 0, kTwoPi, 400, kRed);
}
void roseThree(GraphList& gs) {
    // Half a turn is enough here: cos(3*(a + pi)) = -cos(3*a), and a negative radius at the
    // opposite angle is the same point, so a second half would retrace the first.
    polarCurve(gs, "3*cos(3*a)", 0, kPi, 300, kMagenta);
}
void piecewise(GraphList& gs) {
    // The pieces are separate graphs whose ranges meet without overlap. They also join in height:
    // at x = -1 both formulas give 2, and at x = 1 again both give 2.
    curve(gs, "x+3", -4, -1, 50, kBlue);
    curve(gs, "x^2+1", -1, 1, 50, kRed);
    curve(gs, "3-x", 1, 4, 50, kDarkGreen);
}
void parity(GraphList& gs) {
    // This cubic is neither even nor odd: its even part is the constant 1 and its odd part is
    // x^3-2*x.
    GraphPtr g = curve(gs, "x^3-2*x+1", -2.5f, 2.5f, 200, kBlue);
    g->ShowJO = true;
    g->JOColor = kRed;
    g->JOWidth = 2;
}
void inverse(GraphList& gs) {
    GraphPtr g = curve(gs, "exp(x/2)", -4, 3, 200, kBlue);
    g->ShowInverse = true;
    g->InvColor = kRed;
    g->InvWidth = 2;
    // The line y = x is a second graph and serves as the mirror between the function and its
    // inverse.
    curve(gs, "x", -4, 4, 20, kBrown);
}
void cycloid(GraphList& gs) {
    parametricCurve(gs, "u-sin(u)", "1-cos(u)", 0, 4 * kPi, 400, kBlue);
}
void equation1(GraphList& gs) {
    // The ellipse has half axes 3 and 2, so the box leaves a margin of one unit on each side and
    // the outline is not cut.
    planeRelation(gs, 1, "x^2/9+y^2/4-1", -4, 4, -3, 3, kBlue);
}
void inequation2(GraphList& gs) {
    // The left side equals (x-y)^2-4, so the region is the diagonal strip where x and y differ by
    // less than 2.
    planeRelation(gs, 4, "x^2+y^2-2*x*y-4", -4, 4, -4, 4, kMagenta);
}
void root(GraphList& gs) {
    // The three roots, near -1.88, 0.35 and 1.53, all lie inside the range; a narrower one could
    // lose a marker.
    GraphPtr g = curve(gs, "x^3-3*x+1", -2.5f, 2.5f, 250, kBlue);
    g->ShowRoot = true;
    g->RootColor = kRed;
    g->RootSize = 5;
    g->RootSymbol = kDisc;
}
void limit(GraphList& gs) {
    GraphPtr g = curve(gs, "sin(x)/x", -10, 10, 100, kBlue, 37);
    // At x = 0 the formula reads 0/0 and has no value of its own, while its limit there is 1.
    g->LimitX0 = 0;
    g->LimitDir = 1;
    g->LimitShowP = true;
    g->LimitShowL = true;
}
void derivative(GraphList& gs) {
    GraphPtr g = curve(gs, "sin(x)*x/2", -6, 6, 300, kBlue);
    g->ShowDev = true;
    g->DevColor = kRed;
    g->DevWidth = 2;
}
void extremum(GraphList& gs) {
    // The derivative x^3-4*x+1 vanishes near -2.11, 0.25 and 1.86, giving a minimum, a maximum and
    // another minimum, and the inflections lie near -1.15 and 1.15. The range takes in all of
    // them.
    GraphPtr g = curve(gs, "x^4/4-2*x^2+x", -3, 3, 300, kBlue);
    g->ShowMax = true;
    g->MaxColor = kRed;
    g->MaxSize = 5;
    g->MaxSymbol = kTriangle;
    g->ShowMin = true;
    g->MinColor = kDarkGreen;
    g->MinSize = 5;
    g->MinSymbol = kSquare;
    g->ShowGuai = true;
    g->GuaiColor = kMagenta;
    g->GuaiSize = 5;
    g->GuaiSymbol = kDiamond;
}
void tangentNormal(GraphList& gs) {
    GraphPtr g = curve(gs, "x^2/4", -4, 4, 200, kBlue);
    g->ShowQie = true;
    g->QieColor = kRed;
    g->QieWidth = 2;
    g->QieNum = 2;
    // Entries of the point lists are filled from index 1, so QieNum = 2 goes with slots 1 and 2.
    // The normal, curvature and tangent lists follow the same rule; the starting points in odeInit
    // begin at 0.
    g->QieX.at(1) = -2;
    g->QieX.at(2) = 1;
    g->ShowNml = true;
    g->NmlColor = kDarkGreen;
    g->NmlWidth = 2;
    g->NmlNum = 1;
    g->NmlX.at(1) = 2;
}
void integral(GraphList& gs) {
    GraphPtr g = curve(gs, "sin(x)+1.5", -1, 7, 200, kBlue);
    g->ShowInt = true;
    g->IntColor = kCyan;
    g->IntFrom = 0;
    g->IntTo = 5;
}
void integralPolar(GraphList& gs) {
    GraphPtr g = polarCurve(gs, "2*(1+cos(a))", 0, kTwoPi, 300, kBlue);
    g->ShowInt = true;
    g->IntColor = kCyan;
    // In polar coordinates the limits are angles in radians, so the shaded sector runs from 0 to 2
    // radians, about 115 degrees.
    g->IntFrom = 0;
    g->IntTo = 2;
}
void curvature(GraphList& gs) {
    GraphPtr g = curve(gs, "sin(x)", -1, 7, 200, kBlue);
    g->ShowCurv = true;
    g->CurvColor = kRed;
    g->CurvWidth = 1;
    g->CurvNum = 2;
    // At pi/2 the sine has its crest, where the radius of curvature is 1; at x = 4 the curve is
    // flatter and the radius is about 2.25.
    g->CurvX.at(1) = 1.5708f;
    g->CurvX.at(2) = 4;
    g->ShowLen = true;
    g->LenFrom = 0;
    g->LenTo = kPi;
}
void intersection2D(GraphList& gs) {
    GraphPtr g = curve(gs, "x^2-2", -3, 3, 200, kBlue, 20);
    // The second function belongs to the same graph instead of being a graph of its own, so that
    // crossings and area can be worked out for the pair. Here x^2-2 = x gives crossings at x = -1
    // and x = 2.
    g->Exp2 = "x";
    g->Color2 = kRed;
    g->Width2 = 2;
    g->ShowInter = true;
    g->InterColor = kMagenta;
    g->InterSize = 5;
    g->InterSymbol = kDisc;
    g->ShowArea = true;
    g->AreaColor = kCyan;
}
// dy/dx = f(x, y) over x in -4..4 and y in -3..3.
GraphPtr differentialEquation(GraphList& gs) {
    GraphPtr g = add(gs, 36, 1, 2);
    g->ExpressZ = "x-y";
    // Sixteen steps over a width of 8 and twelve over a height of 6 both give a spacing of 0.5, so
    // the slope field sits on a square grid. A change to one range needs a matching step count.
    ranges(g, -4, 4, 16, -3, 3, 12);
    g->ODEShowSlopeField = true;
    g->ODEColor = kBlue;
    g->ODEWidth = 1;
    return g;
}
void ode(GraphList& gs) {
    differentialEquation(gs);
}
void odeInit(GraphList& gs) {
    GraphPtr g = differentialEquation(gs);
    g->ODEShowIsoclines = true;
    g->ODEIsoColor = kRed;
    g->ODEIsoWidth = 2;
    const float starts[][2] = {{-3, 2}, {-2, -2}, {0, 1}, {1, -2.5f}};
    // The count, the loop bound and the rows of starts must agree. Slots are filled from 0 here,
    // unlike the lists that start at 1.
    g->ODEInitNum = 4;
    for (int i = 0; i < 4; ++i) {
        g->ODEInitX.at(i) = starts[i][0];
        g->ODEInitY.at(i) = starts[i][1];
    }
}
void series(GraphList& gs) {
    // The Fourier series of a square wave.
    GraphPtr g = curve(gs, "4*sin((2*n-1)*x)/(3.1416*(2*n-1))", -7, 7, 400, kBlue, 38);
    // The sum runs over n = 1..8, and 2*n-1 turns that into the odd harmonics 1, 3, up to 15. The
    // wave swings evenly about zero, hence a constant term of 0.
    g->SeriesN1 = 1;
    g->SeriesN2 = 8;
    g->SeriesA0 = 0;
    g->SeriesColor = kRed;
    g->SeriesWidth = 2;
}
void step(GraphList& gs) {
    // Thirty steps over 6.3 make treads 0.21 wide, coarse enough to be seen as steps; the step
    // count here shapes the picture and is not just a matter of smoothness.
    GraphPtr g = curve(gs, "sin(x)", 0, 6.3f, 30, kBlue, 23);
    g->ShowStep = true;
    g->StepColor = kRed;
    g->StepWidth = 2;
}
void stem(GraphList& gs) {
    GraphPtr g = curve(gs, "cos(x)*exp(-x/5)", 0, 10, 30, kBlue, 23);
    // curve has switched the line on, so it is cleared here to leave the stems alone.
    g->Show2DCurve = false;
    g->ShowStem = true;
    g->StemHeadColor = kRed;
    g->StemHeadSize = 4;
    g->StemHeadSymbol = kDisc;
    g->StemBodyColor = kBlue;
    g->StemBodyWidth = 2;
}
void rot0(GraphList& gs) {
    sweptCurve(gs, 0);
}
void sinexp(GraphList& gs) {
    // t shifts the phase: at t = kPi the sine factor has changed sign, so the motion covers half a
    // period.
    GraphPtr g = curve(gs, "sin(2*x-t)*exp(-x/4)", 0, 10, 300, kBlue, 9);
    animate(g, 0, kPi);
}
void inequationAnimation(GraphList& gs) {
    // The region is a disc of radius sqrt(t), which grows from 1 to about 2.83 and stays inside
    // the box of half width 3.
    GraphPtr g = planeRelation(gs, 4, "x^2+y^2-t", -3, 3, -3, 3, kMagenta, 9);
    animate(g, 1, 8);
}

// 3D
void dini(GraphList& gs) {
    // v starts at 0.1 because log(tan(v/2)) goes to minus infinity at v = 0, and it ends at 2,
    // well before tan(v/2) blows up at pi. The term 0.2*u lifts each turn by about 1.26.
    parametricSurface(gs, 3, "cos(u)*sin(v)", "sin(u)*sin(v)", "cos(v)+log(tan(v/2))+0.2*u", 0, 4 * kPi, 80,
                      0.1f, 2, 30);
}
void doubleMoon(GraphList& gs) {
    // Two crescents facing each other.
    parametricSurface(gs, 3, "(2+cos(v))*cos(u)", "(2+cos(v))*sin(u)", "sin(v)*cos(u/2)", 0.4f, 2.7f, 30, 0,
                      kTwoPi, 30);
    // Negating x and y turns the first crescent half a turn about the z axis. With u between 0.4
    // and 2.7 sin(u) stays positive, so one piece keeps to y > 0 and the other to y < 0.
    parametricSurface(gs, 3, "-(2+cos(v))*cos(u)", "-(2+cos(v))*sin(u)", "sin(v)*cos(u/2)", 0.4f, 2.7f, 30, 0,
                      kTwoPi, 30);
}
void horn(GraphList& gs) {
    // u is both the way along the horn and the radius of its tube, so the tube starts as a point
    // and ends with radius 1. The added 2*u shifts it sideways as it winds.
    parametricSurface(gs, 3, "(2+u*cos(v))*sin(6.2832*u)", "(2+u*cos(v))*cos(6.2832*u)+2*u", "u*sin(v)", 0, 1,
                      60, 0, kTwoPi, 30);
}
void leaves(GraphList& gs) {
    // Two leaves: the blade narrows to points at both ends and bends along its middle.
    parametricSurface(gs, 3, "u", "v*sin(3.1416*u/4)", "0.3*v^2-0.1*(u-2)^2", 0, 4, 40, -1, 1, 20);
    // Only the sign of x differs, so this leaf mirrors the first in the plane x = 0 and shares its
    // edge at u = 0.
    parametricSurface(gs, 3, "-u", "v*sin(3.1416*u/4)", "0.3*v^2-0.1*(u-2)^2", 0, 4, 40, -1, 1, 20);
}
void basin(GraphList& gs) {
    cylindricalSurface(gs, "r^2/3", 0, kTwoPi, 0, 3, 36);
}
void cone(GraphList& gs) {
    cylindricalSurface(gs, "3-r", 0, kTwoPi, 0, 3, 36);
}
void cylinder(GraphList& gs) {
    // A vertical wall has many heights at one angle and radius, so it cannot be written as z =
    // f(a, r) and needs the parametric form.
    parametricSurface(gs, 4, "u", "2", "v", 0, kTwoPi, 36, -2, 2, 10);
}
// One turn climbs 0.3 * 2 * pi, about 1.88, which is more than the tube's thickness of 1, so
// neighbouring coils stay apart. The 180 steps over three turns give 60 per turn.
void ringPipe(GraphList& gs) {
    // A coiled tube: a circle of radius 0.5 swept along a helix of radius 3.
    parametricSurface(gs, 4, "u", "3+0.5*cos(v)", "0.3*u+0.5*sin(v)", 0, 6 * kPi, 180, 0, kTwoPi, 16);
}
void apple(GraphList& gs) {
    // The radius grows from 0.3 at the top to 4.3 at the bottom; the 0.3 keeps the top from
    // collapsing into the origin.
    sphericalSurface(gs, "2*(1-cos(b))+0.3", 36);
}
void roseSurface(GraphList& gs) {
    // The factor sin(b) fades the petals out at both poles, where every azimuth must give the same
    // radius, here 2, or the surface would tear.
    sphericalSurface(gs, "2+sin(4*a)*sin(b)", 48);
}
void sphere(GraphList& gs) {
    sphericalSurface(gs, "3", 36);
}
void implicitSphere(GraphList& gs) {
    // The cube reaches 3.5, half a unit beyond the radius of 3, so the sphere is not clipped.
    implicitSurface(gs, "x^2+y^2+z^2-9", 3.5f, 30);
}
void implicitHyperboloid(GraphList& gs) {
    implicitSurface(gs, "x^2+y^2-z^2-1", 3, 30);
}
void implicitAnisphere(GraphList& gs) {
    // The radius equals t and grows from 1 to 3 inside a cube of half size 3.5. The grid is
    // coarser than in the still samples, 24 steps or 13,824 cells, since the surface changes with
    // t.
    GraphPtr g = implicitSurface(gs, "x^2+y^2+z^2-t^2", 3.5f, 24, 12);
    animate(g, 1, 3);
}
void ringLine(GraphList& gs) {
    // The curve winds ten times around a ring of radius 3 at a distance of 1, and 600 steps give
    // each winding 60.
    spaceCurve(gs, "(3+cos(10*u))*cos(u)", "(3+cos(10*u))*sin(u)", "sin(10*u)", 0, kTwoPi, 600);
}
void intersection3D(GraphList& gs) {
    surface(gs, "(x^2-y^2)/3", -3, 3, -3, 3, 30);
    GraphPtr plane = surface(gs, "x/2+1", -3, 3, -3, 3, 10);
    // Replaces the blue and red that surface has given, so the two crossing surfaces can be told
    // apart. The plane is flat and gets by with 10 steps.
    surfaceLook(plane, kGreen, kYellow);
}
void revolution(GraphList& gs, int32_t type) {
    // Types 21 and 22 share the curve and the full turn, so the two recipes differ in the type
    // alone.
    GraphPtr g = sweptCurve(gs, type);
    g->RotStart = 0;
    g->RotEnd = kTwoPi;
}
void rotx(GraphList& gs) {
    revolution(gs, 21);
}
void roty(GraphList& gs) {
    revolution(gs, 22);
}
void extruded(GraphList& gs) {
    GraphPtr g = sweptCurve(gs, 45);
    g->ExtrudZ = 0;
    g->ExtrudElong = 4;
}
GraphPtr partialSurface(GraphList& gs) {
    return surface(gs, "sin(x)*cos(y)", -3, 3, -3, 3, 30);
}
void pd0(GraphList& gs) {
    partialSurface(gs);
}
void pdx(GraphList& gs) {
    GraphPtr g = partialSurface(gs);
    // The maker has switched the surface on; clearing it leaves the partial derivative as the
    // thing displayed. pdy does the same, and pd0 keeps the plain surface for comparison.
    g->ShowSurface = false;
    g->ShowSurPX = true;
}
void pdy(GraphList& gs) {
    GraphPtr g = partialSurface(gs);
    g->ShowSurface = false;
    g->ShowSurPY = true;
}
void curveTangentNormal(GraphList& gs) {
    GraphPtr g = spaceCurve(gs, "2*cos(u)", "2*sin(u)", "u/2", 0, 4 * kPi, 300);
    g->ShowTangent = true;
    g->TangentNum = 2;
    // The points are values of the parameter u, not of x, and must lie within 0..4*pi.
    g->TangentX.at(1) = 1.5f;
    g->TangentX.at(2) = 8;
    g->ShowNormal = true;
    g->NormalNum = 1;
    g->NormalX.at(1) = 5;
}
void surfaceTangentNormal(GraphList& gs) {
    GraphPtr g = surface(gs, "(x^2+y^2)/4", -3, 3, -3, 3, 30);
    g->ShowTangent = true;
    g->TangentNum = 1;
    // Tangent plane and normal use the same point (1, 1), where the height is 0.5, so they meet on
    // the surface.
    g->TangentX.at(1) = 1;
    g->TangentY.at(1) = 1;
    g->ShowNormal = true;
    g->NormalNum = 1;
    g->NormalX.at(1) = 1;
    g->NormalY.at(1) = 1;
}
// The region between two bound curves; the bounds are written as the user typed them and as
// sampling compiles them (the same texts here: every product has its sign).
void bounds(const GraphPtr& g, const char* lower, const char* upper) {
    g->IntExpMin1 = g->IntMin1 = lower;
    g->IntExpMax1 = g->IntMax1 = upper;
}
void bottomTop(const GraphPtr& g, const char* bottom, const char* top) {
    g->IntExpMin2 = g->IntMin2 = bottom;
    g->IntExpMax2 = g->IntMax2 = top;
}
// p0..p1 belongs to the first variable and q0..q1 to the second. The caller still has to add the
// second variable's bounds with bounds, and for a triple integral the lowest and highest third
// coordinate with bottomTop.
GraphPtr integralGraph(GraphList& gs, int32_t type, int32_t coords, const char* f, float p0, float p1,
                       float q0, float q1, int32_t steps) {
    GraphPtr g = add(gs, type, coords, 2);
    g->ExpressZ = f;
    // The first variable (x or a) runs over MinV..MaxV, the second over MinU..MaxU.
    ranges(g, q0, q1, steps, p0, p1, steps);
    g->IntShowSur = true;
    g->IntShowBar = true;
    surfaceLook(g, kBlue, kRed, kSingleColour);
    return g;
}
void doubleCart(GraphList& gs) {
    GraphPtr g = integralGraph(gs, 46, 1, "4-x^2/2-y^2/2", 0, 2, 0, 2, 30);
    // The inner bound may use the outer variable: y runs from 0 to x, which makes a triangle. The
    // integrand stays at or above 0 there and reaches 0 at the corner (2, 2).
    bounds(g, "0", "x");
}
void doublePolar(GraphList& gs) {
    GraphPtr g = integralGraph(gs, 46, 2, "4-r^2", 0, kTwoPi, 0, 2, 36);
    // The outer radius varies between 0.5 and 1.5 with the angle and remains within the 0..2 given
    // for r.
    bounds(g, "0", "1+cos(a)/2");
}
void tripleCart(GraphList& gs) {
    GraphPtr g = integralGraph(gs, 47, 3, "", 0, 2, 0, 2, 30);
    bounds(g, "0", "2-x");
    // Over the triangle x + y <= 2 the top stays at or above the bottom, meeting it at the corners
    // (2, 0) and (0, 2).
    bottomTop(g, "0", "4-x^2-y^2");
}
void tripleCyl(GraphList& gs) {
    GraphPtr g = integralGraph(gs, 47, 4, "", 0, kTwoPi, 0, 2, 36);
    bounds(g, "0", "2");
    // The two bowls meet at r = 2, where both heights are 2, so the body closes exactly at the
    // bound set for r.
    bottomTop(g, "r^2/2", "4-r^2/2");
}
void tripleSpherical(GraphList& gs) {
    GraphPtr g = integralGraph(gs, 47, 5, "", 0, kTwoPi, 0, kPi / 2, 36);
    // The bound 1.0472 is 60 degrees from the vertical, so with a radius up to 2 the body is a
    // ball sector around the axis.
    bounds(g, "0", "1.0472");
    bottomTop(g, "0", "2");
}
void vector(GraphList& gs) {
    GraphPtr g = vectorGraph(gs, 1, 1, 1, 4, 3, 5);
    g->ShowVecPrj = true;
}
void subvector(GraphList& gs) {
    GraphPtr g = vectorGraph(gs, 1, 1, 1, 4, 3, 5);
    g->ShowVecB = true;
}
void vecAdd(GraphList& gs) {
    vectorOperation(gs, 1);
}
void vecSub(GraphList& gs) {
    vectorOperation(gs, 2);
}
void vecConst(GraphList& gs) {
    vectorOperation(gs, 3);
}
void vecScalar(GraphList& gs) {
    vectorOperation(gs, 4);
}
void vecProduct(GraphList& gs) {
    vectorOperation(gs, 5);
}

// animation/3D
void hornAnimation(GraphList& gs) {
    GraphPtr g = parametricSurface(gs, 3, "(2+u*cos(v))*sin(t*u)", "(2+u*cos(v))*cos(t*u)+2*u", "u*sin(v)", 0,
                                   1, 40, 0, kTwoPi, 24, 12);
    // At the last value of t the formulas equal those of the still horn; smaller values show it
    // less wound. The grid is 40 by 24 where the still sample has 60 by 30.
    animate(g, 1, 6.2832f);
}
void wave(GraphList& gs) {
    GraphPtr g = surface(gs, "cos(sqr(x^2+y^2)-t)*2/(1+sqr(x^2+y^2)/2)", -6, 6, -6, 6, 40, 12);
    // t is subtracted inside the cosine, so at kPi the height has changed sign everywhere compared
    // with t = 0.
    animate(g, 0, kPi);
}
void twist(GraphList& gs) {
    // The point (u, v) is turned about the z axis by v*t/3, an angle that grows with the height v.
    // At t = 0 the sheet is flat, and at t = 3 its ends at v = -3 and 3 are turned by 3 radians in
    // opposite directions.
    GraphPtr g = parametricSurface(gs, 3, "u*cos(v*t/3)-v*sin(v*t/3)", "u*sin(v*t/3)+v*cos(v*t/3)", "v", -1,
                                   1, 10, -3, 3, 40, 12);
    animate(g, 0, 3);
}
void amorphous(GraphList& gs) {
    // sin(4*b) is 0 at both poles, so the part that depends on the azimuth disappears there and
    // the surface stays closed. The radius cannot fall below 2 - 0.4 - 0.3 = 1.3.
    GraphPtr g = sphericalSurface(gs, "2+0.4*sin(3*a+t)*sin(4*b)+0.3*cos(2*b-t)", 36, 12);
    animate(g, 0, kPi);
}
void lantern(GraphList& gs) {
    // cos(8*u) gives eight ribs, and the bulge factor swells from 1 to 1.3 as t reaches pi/2. The
    // radius stays at least 0.8, so the wall does not cross the axis.
    GraphPtr g = parametricSurface(gs, 4, "u", "1+cos(v)*(1+0.3*sin(t))+0.2*cos(8*u)", "2*sin(v)", 0, kTwoPi,
                                   48, -1.5708f, 1.5708f, 24, 12);
    animate(g, 0, 1.5708f);
}
void twistCurve(GraphList& gs) {
    // t is the number of windings in one round, so the curve closes only at whole values of t and
    // shows a gap between them.
    GraphPtr g = spaceCurve(gs, "(2+cos(t*u))*cos(u)", "(2+cos(t*u))*sin(u)", "sin(t*u)", 0, kTwoPi, 400, 11);
    animate(g, 2, 8);
}

// 2.5D
GraphPtr strip(GraphList& gs, int32_t coords, const char* f, float from, float to, int32_t steps,
               int32_t type = 3) {
    // Variable and formula are stored as for a plane curve, in V and ExpressZ, but the look is
    // that of a surface. Coordinate type 1 reads the variable as x, 2 as the angle a.
    GraphPtr g = add(gs, type, coords, 2);
    g->ExpressZ = f;
    g->MinV = from;
    g->MaxV = to;
    g->StepV = steps;
    surfaceLook(g, kBlue, kRed);
    return g;
}
void stripSin(GraphList& gs) {
    strip(gs, 1, "sin(x)", -6.3f, 6.3f, 120);
}
void stripHeart(GraphList& gs) {
    strip(gs, 2, "2*(1-cos(a))", 0, kTwoPi, 120);
}
void stripAnimation(GraphList& gs) {
    GraphPtr g = strip(gs, 1, "sin(x+t)", -6.3f, 6.3f, 120, 10);
    animate(g, 0, kPi);
}

// Tables: 21 measured points along y = 2 + sin x, slightly off the curve.
GraphPtr table2D(GraphList& gs) {
    GraphPtr g = add(gs, 4, 1, 0);
    g->StepU = 0;
    // The steps count intervals, so 20 steps need the 21 entries 0..20 of row 0.
    g->StepV = 20;
    for (int32_t i = 0; i <= 20; ++i) {
        const float x = static_cast<float>(i) * 0.3f;
        // The offset follows from the index and not from a random source, so repeated runs give
        // the same table. (i*7) % 5 - 2 goes through -2, 0, 2, -1, 1; at i = 0 it gives -0.16, and
        // y becomes 1.84.
        const float noise = static_cast<float>((i * 7) % 5 - 2) * 0.08f;
        auto p = g->VertTab3D.get(0, i);
        p->x = x;
        p->y = static_cast<float>(std::round((2.0 + std::sin(x) + noise) * 1000.0) / 1000.0);
        p->z = 0;
    }
    // The three displays start switched off, and each table recipe turns on the one it
    // demonstrates.
    g->Show2DLine = false;
    g->Show2DScatter = false;
    g->ShowSmoothCurve = false;
    g->ScatterColor = kRed;
    g->ScatterSize = 4;
    g->LineColor = kBlue;
    g->LineWidth = 2;
    return g;
}
void tableScatter(GraphList& gs) {
    table2D(gs)->Show2DScatter = true;
}
void tableLine(GraphList& gs) {
    table2D(gs)->Show2DLine = true;
}
void tableSmooth(GraphList& gs) {
    GraphPtr g = table2D(gs);
    g->ShowSmoothCurve = true;
    g->SmoothCurveColor = kGreen;
    g->SmoothCurveWidth = 2;
}
void table25D(GraphList& gs) {
    GraphPtr g = add(gs, 5, 1, 0);
    g->StepU = 1;
    g->StepV = 30;
    for (int32_t i = 0; i <= 30; ++i) {
        const float x = static_cast<float>(i) * 0.2f - 3;
        auto p = g->VertTab3D.get(0, i);
        p->x = x;
        // A bell curve with its peak of 3 at x = 0 (i = 15), rounded to three decimals; at x = -3
        // it has fallen to 0.033.
        p->y =
            static_cast<float>(std::round(std::exp(-static_cast<double>(x) * x / 2) * 3 * 1000.0) / 1000.0);
        p->z = 0;
    }
    surfaceLook(g, kGreen, kBlue);
    // Must follow surfaceLook, which has just switched the surface on.
    g->ShowSurface = false;
}
void table3D(GraphList& gs) {
    GraphPtr g = add(gs, 6, 3, 0);
    g->StepU = 20;
    g->StepV = 20;
    for (int32_t i = 0; i <= 20; ++i) {
        for (int32_t j = 0; j <= 20; ++j) {
            const float u = static_cast<float>(i) * 0.2f - 2;
            const float v = static_cast<float>(j) * 0.2f - 2;
            auto p = g->VertTab3D.get(i, j);
            // For i = 20 and j = 10 the values are u = 2 and v = 0, so the entry becomes (0, 4,
            // 2), with the height in the middle.
            p->x = v;  // scene axes: x the mathematical y, y the height, z the mathematical x
            p->y = u * u + v * v;
            p->z = u;
        }
    }
    surfaceLook(g, kBlue, kRed);
    g->ShowSurface = false;
}

// Special graphs of one function.
GraphPtr plot(GraphList& gs, int32_t type, const char* f, int32_t steps) {
    // Starts from the ordinary surface setup for the formula and ranges, then hides the surface so
    // that the special type supplies the drawing.
    GraphPtr g = surface(gs, f, -3, 3, -3, 3, steps, type);
    g->ShowSurface = false;
    g->ContourLevel = 12;
    return g;
}
void samp1(GraphList& gs) {
    rainbow(plot(gs, 13, "x*exp(-x^2-y^2)", 40));
    // Same function, range and steps as the graph before it, so the two overlay exactly. The
    // second colour becomes black to stand out from the rainbow.
    GraphPtr contour = plot(gs, 14, "x*exp(-x^2-y^2)", 40);
    contour->SecondColor = 0;
}
void samp2(GraphList& gs) {
    GraphPtr g = surface(gs, "sin(x)*cos(y)", -3, 3, -3, 3, 40);
    // Here the surface stays visible and the contours are added to the same graph, where samp1
    // uses separate graphs.
    g->ShowContour = true;
    g->ContourLevel = 12;
}
void samp3(GraphList& gs) {
    plot(gs, 14, "x^2-y^2", 30);
    // The second graph covers the same function with 16 steps instead of 30, which keeps its marks
    // sparse enough to see the contours.
    GraphPtr field = plot(gs, 15, "x^2-y^2", 16);
    field->LineColor = kRed;
}

// The path is the key findRecipe compares, so its spelling, spaces and backslashes must match what
// callers ask for. The first number follows the kind of graph and not the folder: rot0 lies under
// 3D but has 1, like the other plane documents; strips have 2, space graphs 3, and samp1 and samp3
// have 7.
std::vector<SampleRecipe> buildRecipes() {
    return {
        {"\\samples\\2D\\asinacos.orv", 1, 10, 10, asinacos},
        {"\\samples\\2D\\compare.orv", 1, 10, 10, compare},
        {"\\samples\\2D\\cubic parabola.orv", 1, 10, 10, cubicParabola},
        {"\\samples\\2D\\ellipse.orv", 1, 10, 10, ellipse},
        {"\\samples\\2D\\rational.orv", 1, 10, 10, rational},
        {"\\samples\\2D\\butterfly.orv", 1, 10, 10, butterfly},
        {"\\samples\\2D\\flower.orv", 1, 10, 10, flower},
        {"\\samples\\2D\\logarithm helix line.orv", 1, 10, 10, logHelix},
        {"\\samples\\2D\\rose with four leaves.orv", 1, 10, 10, roseFour},
        {"\\samples\\2D\\rose with three leaves.orv", 1, 10, 10, roseThree},
        {"\\samples\\2D\\piecewise2.orv", 1, 10, 10, piecewise},
        {"\\samples\\2D\\parity.orv", 1, 10, 10, parity},
        {"\\samples\\2D\\inverse.orv", 1, 10, 10, inverse},
        {"\\samples\\2D\\cycloid.orv", 1, 10, 10, cycloid},
        {"\\samples\\2D\\equation1.orv", 1, 10, 10, equation1},
        {"\\samples\\2D\\inequation2.orv", 1, 10, 10, inequation2},
        {"\\samples\\2D\\root.orv", 1, 10, 10, root},
        {"\\samples\\2D\\limit.orv", 1, 10, 10, limit},
        {"\\samples\\2D\\derivative.orv", 1, 10, 10, derivative},
        {"\\samples\\2D\\extremum.orv", 1, 10, 10, extremum},
        {"\\samples\\2D\\tangent and normal.orv", 1, 10, 10, tangentNormal},
        {"\\samples\\2D\\integral.orv", 1, 10, 10, integral},
        {"\\samples\\2D\\integral_polar.orv", 1, 10, 10, integralPolar},
        {"\\samples\\2D\\curvature.orv", 1, 10, 10, curvature},
        {"\\samples\\2D\\intersection.orv", 1, 10, 10, intersection2D},
        {"\\samples\\2D\\ode.orv", 1, 10, 10, ode},
        {"\\samples\\2D\\odeinit.orv", 1, 10, 10, odeInit},
        {"\\samples\\2D\\series.orv", 1, 10, 10, series},
        {"\\samples\\2D\\step.orv", 1, 10, 10, step},
        {"\\samples\\2D\\stem.orv", 1, 10, 10, stem},
        {"\\samples\\3D\\rot0.orv", 1, 10, 10, rot0},
        {"\\samples\\animation\\2D\\sinexp.orv", 1, 30, 10, sinexp},
        {"\\samples\\animation\\2D\\inequation.orv", 1, 14, 5, inequationAnimation},
        {"\\samples\\3D\\dini's surface.orv", 3, 10, 10, dini},
        {"\\samples\\3D\\double moon.orv", 3, 10, 10, doubleMoon},
        {"\\samples\\3D\\horn.orv", 3, 10, 10, horn},
        {"\\samples\\3D\\leaves.orv", 3, 10, 10, leaves},
        {"\\samples\\3D\\basin.orv", 3, 10, 10, basin},
        {"\\samples\\3D\\cone.orv", 3, 10, 10, cone},
        {"\\samples\\3D\\cylinder.orv", 3, 10, 10, cylinder},
        {"\\samples\\3D\\ring pipe.orv", 3, 10, 10, ringPipe},
        {"\\samples\\3D\\apple.orv", 3, 10, 10, apple},
        {"\\samples\\3D\\rose.orv", 3, 10, 10, roseSurface},
        {"\\samples\\3D\\sphere.orv", 3, 10, 10, sphere},
        {"\\samples\\3D\\implicit-sphere.orv", 3, 10, 10, implicitSphere},
        {"\\samples\\3D\\implicit-hyperboloid.orv", 3, 10, 10, implicitHyperboloid},
        {"\\samples\\3D\\implicit-anisphere.orv", 3, 10, 5, implicitAnisphere},
        {"\\samples\\3D\\ring line.orv", 3, 10, 10, ringLine},
        {"\\samples\\3D\\intersection.orv", 3, 10, 10, intersection3D},
        {"\\samples\\3D\\rotx.orv", 3, 10, 10, rotx},
        {"\\samples\\3D\\roty.orv", 3, 10, 10, roty},
        {"\\samples\\3D\\extruded01.orv", 3, 10, 10, extruded},
        {"\\samples\\3D\\pd0.orv", 3, 10, 10, pd0},
        {"\\samples\\3D\\pdx.orv", 3, 10, 10, pdx},
        {"\\samples\\3D\\pdy.orv", 3, 10, 10, pdy},
        {"\\samples\\3D\\tangent and normal of 3d curve.orv", 3, 10, 10, curveTangentNormal},
        {"\\samples\\3D\\tangent and normal of 3d surface.orv", 3, 10, 10, surfaceTangentNormal},
        {"\\samples\\3D\\int-double-cart.orv", 3, 10, 10, doubleCart},
        {"\\samples\\3D\\int-double-polar.orv", 3, 10, 10, doublePolar},
        {"\\samples\\3D\\int-triple-cart.orv", 3, 10, 10, tripleCart},
        {"\\samples\\3D\\int-triple-cyl.orv", 3, 10, 10, tripleCyl},
        {"\\samples\\3D\\int-triple-spherical.orv", 3, 10, 10, tripleSpherical},
        {"\\samples\\3D\\vector.orv", 3, 10, 10, vector},
        {"\\samples\\3D\\subvector.orv", 3, 10, 10, subvector},
        {"\\samples\\3D\\vecadd.orv", 3, 10, 10, vecAdd},
        {"\\samples\\3D\\vecsub.orv", 3, 10, 10, vecSub},
        {"\\samples\\3D\\vecconst.orv", 3, 10, 10, vecConst},
        {"\\samples\\3D\\vecscalar.orv", 3, 10, 10, vecScalar},
        {"\\samples\\3D\\vecvecproduct.orv", 3, 10, 10, vecProduct},
        {"\\samples\\animation\\3D\\horn.orv", 3, 20, 10, hornAnimation},
        {"\\samples\\animation\\3D\\wave.orv", 3, 20, 10, wave},
        {"\\samples\\animation\\3D\\twist.orv", 3, 20, 10, twist},
        {"\\samples\\animation\\3D\\amorphous.orv", 3, 20, 10, amorphous},
        {"\\samples\\animation\\3D\\lantern.orv", 3, 20, 10, lantern},
        {"\\samples\\animation\\3D\\twistcurve.orv", 3, 30, 10, twistCurve},
        {"\\samples\\25D\\sin.orv", 2, 10, 10, stripSin},
        {"\\samples\\25D\\heart.orv", 2, 10, 10, stripHeart},
        {"\\samples\\animation\\2.5D\\sin.orv", 2, 30, 10, stripAnimation},
        {"\\samples\\Table\\2D_Scatter.orv", 1, 10, 10, tableScatter},
        {"\\samples\\Table\\2D_line.orv", 1, 10, 10, tableLine},
        {"\\samples\\Table\\2D_curve smoothing.orv", 1, 10, 10, tableSmooth},
        {"\\samples\\Table\\25D_3.orv", 2, 10, 10, table25D},
        {"\\samples\\Table\\3D_u2v2.orv", 3, 10, 10, table3D},
        {"\\samples\\Adv\\samp2.orv", 3, 10, 10, samp2},
        {"\\samples\\Adv\\samp1.orv", 7, 10, 10, samp1},
        {"\\samples\\Adv\\samp3.orv", 7, 10, 10, samp3},
    };
}

}  // namespace

const std::vector<SampleRecipe>& sampleRecipes() {
    // Built on the first call and constant from then on, so references to the list and pointers
    // into it stay valid until the program ends.
    static const std::vector<SampleRecipe> recipes = buildRecipes();
    return recipes;
}

// Compares the full text, with case and the leading backslash counting. Returns null for an
// unknown path, so callers must check; the recipe itself belongs to the static list and must not
// be deleted.
const SampleRecipe* findRecipe(const std::string& path) {
    for (const SampleRecipe& recipe : sampleRecipes())
        if (path == recipe.path) return &recipe;
    return nullptr;
}

// Runs the recipe anew on each call, so the caller gets graphs of its own and may change them
// freely. IDs follow the order of creation from 1: in intersection3D the saddle gets 1 and the
// plane 2.
GraphList buildGraphs(const SampleRecipe& recipe) {
    GraphList graphs;
    recipe.build(graphs);
    int32_t id = 0;
    for (const auto& graph : graphs) graph->ID = ++id;
    return graphs;
}

}  // namespace samples

// Double and triple integral regions: the inside tests (bounds included) of both orientations,
// the integrand and bounding surfaces per coordinate system, node spacing by each index's own
// count, bounds without value, and bound texts that do not compile.

#include <cmath>

#include "space_sampling_support.h"

namespace {

using IntegralRegionTest = SpaceSamplingTest;

std::shared_ptr<Graph> region(int32_t type, int32_t coordType, int32_t direction, const std::string& lower,
                              const std::string& upper, int32_t steps = 2) {
    auto g = std::make_shared<Graph>();
    g->GraphType = type;
    g->CoordType = coordType;
    g->FunForm = 2;
    g->CoordDir = direction;
    g->ExpressZ = "x";
    g->IntMin1 = lower;
    g->IntMax1 = upper;
    g->MinV = 0;  // first variable
    g->MaxV = 1;
    g->MinU = 0;  // second variable
    g->MaxU = 1;
    g->StepU = g->StepV = steps;
    return g;
}

// Which of the 3 x 3 nodes (i over x, j over y) hold a value.
std::vector<std::pair<int, int>> insideNodes(const Graph& g) {
    std::vector<std::pair<int, int>> inside;
    for (int i = 0; i <= g.StepU; ++i)
        for (int j = 0; j <= g.StepV; ++j)
            if (g.Vert3D.point(i, j).y != UndefinedValue) inside.emplace_back(i, j);
    return inside;
}

TEST_F(IntegralRegionTest, NodesOnTheBoundsBelongToTheRegion) {
    // The triangle between 0 and the diagonal, in every orientation: the nodes on y = 0, on the
    // diagonal and at the corner (0, 0) are inside.
    using Nodes = std::vector<std::pair<int, int>>;
    const Nodes belowDiagonal{{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}};
    const Nodes aboveDiagonal{{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}};
    struct Case {
        const char* name;
        int32_t type, coordType, direction;
        const char* upper;
        const Nodes& inside;
    };
    const Case cases[] = {
        {"double, bounds on y", 46, 1, 0, "x", belowDiagonal},
        {"double, bounds on x", 46, 1, 1, "y", aboveDiagonal},
        {"triple", 47, 3, 0, "x", belowDiagonal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = region(c.type, c.coordType, c.direction, "0", c.upper);
        g->IntMin2 = "0";
        g->IntMax2 = "1";
        ASSERT_TRUE(sample(*g));
        EXPECT_EQ(insideNodes(*g), c.inside);
    }

    auto g = region(46, 1, 0, "0", "x");
    ASSERT_TRUE(sample(*g));
    expectPoint(g->Vert3D.point(2, 1), {0.5f, 1, 1});  // height x
    expectPoint(g->Vert3D.point(1, 1), {0.5f, 0.5f, 0.5f});
    expectPoint(g->Vert3D.point(1, 2), {undefined, undefined, undefined});

    // A polar disc from r = 0 keeps its pole: every angle's node at r = 0 lies at the origin.
    g = region(46, 2, 0, "0", "1");
    g->MaxV = 6.2832f;
    g->ExpressZ = "4-r^2";
    ASSERT_TRUE(sample(*g));
    for (int i = 0; i <= 2; ++i) expectPoint(g->Vert3D.point(i, 0), {0, 4, 0});
}

TEST_F(IntegralRegionTest, PolarDoubleIntegralPlacesNodesByAngleAndRadius) {
    auto g = region(46, 2, 0, "0", "2");
    g->MaxV = 1.5707964f;  // angle
    g->MinU = 0.5f;        // radius
    g->MaxU = 1.5f;
    g->ExpressZ = "r";
    ASSERT_TRUE(sample(*g));
    expectPoint(g->Vert3D.point(0, 2), {0, 1.5f, 1.5f});  // angle 0: on the mathematical x axis
    expectPoint(g->Vert3D.point(2, 0), {0.5f, 0.5f, 0});  // angle pi/2: on the mathematical y axis
}

TEST_F(IntegralRegionTest, EachVariableIsSpacedByItsOwnCount) {
    auto g = region(46, 1, 0, "-1", "2");
    g->StepU = 2;  // x nodes 0, 0.5, 1
    g->StepV = 4;  // y nodes 0, 0.25, ..., 1
    ASSERT_TRUE(sample(*g));
    expectPoint(g->Vert3D.point(2, 4), {1, 1, 1});
    expectPoint(g->Vert3D.point(1, 3), {0.75f, 0.5f, 0.5f});
}

TEST_F(IntegralRegionTest, BoundsWithoutValueLeaveNodesOutside) {
    auto g = region(46, 1, 0, "sqr(x-0.6)", "5");  // no lower bound for x < 0.6
    ASSERT_TRUE(sample(*g));
    for (int j = 0; j <= 2; ++j) EXPECT_EQ(g->Vert3D.point(1, j).y, UndefinedValue);
    EXPECT_NE(g->Vert3D.point(2, 2).y, UndefinedValue);
}

TEST_F(IntegralRegionTest, FormsAndDirectionsThatGiveNoValues) {
    auto g = region(46, 1, 0, "0", "x");
    g->FunForm = 3;
    ASSERT_TRUE(sample(*g));
    expectPoint(g->Vert3D.point(2, 1), {0, 0, 0});
    expectPoint(g->Vert3D.point(0, 1), {undefined, undefined, undefined});

    g = region(46, 1, 2, "0", "x");
    runtime().ViewVolume.MinX = 1;  // would cut z = 0 if the node were tested
    ASSERT_TRUE(sample(*g));
    expectPoint(g->Vert3D.point(1, 1), {0, 0, 0});
}

TEST_F(IntegralRegionTest, SyntaxErrorsInBoundsAreReportedOnceWhenReached) {
    auto g = region(46, 1, 0, "x+", "1");
    EXPECT_FALSE(sample(*g));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "语法错误");

    messages.clear();
    g = region(47, 3, 0, "1", "0");  // no inside node: the surfaces are never compiled
    g->IntMin2 = "y*";
    g->IntMax2 = "1";
    ASSERT_TRUE(sample(*g));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(insideNodes(*g).empty());
}

TEST_F(IntegralRegionTest, TripleIntegralSurfacesPerCoordinateSystem) {
    auto g = region(47, 3, 0, "0", "x");
    g->IntMin2 = "x*y";
    g->IntMax2 = "x+y";
    ASSERT_TRUE(sample(*g));
    expectPoint(g->Vert3D.point(2, 1), {0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(g->UpperGridY.at(2, 1), 1.5f);
    EXPECT_EQ(g->UpperGridX.at(2, 1), 0.0f);
    EXPECT_EQ(g->UpperGridY.at(1, 2), 0.0f);  // outside: not written

    g = region(47, 5, 0, "0", "2");  // spherical: azimuth a, angle b, radii 1 and 2
    g->IntMin2 = "1";
    g->IntMax2 = "2";
    g->MaxV = 0;
    ASSERT_TRUE(sample(*g));
    const float b = 0.5f;
    expectPoint(g->Vert3D.point(0, 1), {0, std::cos(b), std::sin(b)});
    EXPECT_FLOAT_EQ(g->UpperGridY.at(0, 1), 2 * std::cos(b));
    EXPECT_FLOAT_EQ(g->UpperGridZ.at(0, 1), 2 * std::sin(b));
}

}  // namespace

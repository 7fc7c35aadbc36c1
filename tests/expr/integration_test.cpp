#include "expr/integration.h"

#include <cmath>
#include <string>

#include "expr_fixture.h"

namespace {

class IntegrationTest : public ExprTest {};

TEST_F(IntegrationTest, TrapezoidSumsAsSpecified) {
    EXPECT_EQ(NIModule::Integrate(0, 1, 0.001f, "x", 1), 0.5f);
    EXPECT_EQ(NIModule::Integrate(0, 1, 0.001f, "x^2", 1), 0.33349609f);
    EXPECT_EQ(NIModule::Integrate(0, 2, 0.001f, "a", 2), 2.0f);
    EXPECT_EQ(NIModule::Integrate(0, 1, 0.001f, "x", 2), 0.0f);  // x is 0 in the angle mode
    EXPECT_EQ(NIModule::Integrate(1, 0, 0.001f, "x", 1), -0.5f);
    EXPECT_EQ(NIModule::Integrate(3, 3, 0.001f, "x^2", 1), 0.0f);
    EXPECT_EQ(NIModule::Integrate(0, 1, 0.001f, "", 1), 0.0f);
    EXPECT_EQ(NIModule::Integrate(0, 1, 0.001f, "x", 3), 0.0f);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(IntegrationTest, PointsWithoutValueContributeNothing) {
    // sqr fails at 0: that point counts 0, not the sentinel 0.12345.
    EXPECT_NEAR(NIModule::Integrate(0, 1, 0.001f, "sqr(x)", 1), 0.6663f, 0.0002f);
    // 1/x has no value at the midpoint 0; the two bounds cancel.
    EXPECT_EQ(NIModule::Integrate(-1, 1, 0.001f, "1/x", 1), 0.0f);
}

TEST_F(IntegrationTest, RefinementAlwaysEnds) {
    // A tolerance of 0 (or below) cannot be met: 15 passes run and the last sum is returned.
    const float third = 1.0f / 3.0f;
    EXPECT_NEAR(NIModule::Integrate(0, 1, 0.0f, "x^2", 1), third, 1e-6f);
    EXPECT_NEAR(NIModule::Integrate(0, 1, -1.0f, "x^2", 1), third, 1e-6f);
    EXPECT_NEAR(NIModule::Integrate(0, 1, 1e-6f, "x^2", 1), third, 2e-6f);
    EXPECT_NEAR(NIModule::Integrate(0, 1, std::nanf(""), "x^2", 1), 0.375f, 1e-6f);  // one pass
    // An unbounded range has no sum, but the routine ends all the same.
    EXPECT_TRUE(std::isnan(NIModule::Integrate(0, INFINITY, 0.001f, "x", 1)));
}

TEST_F(IntegrationTest, SyntaxErrorShowsThreeBoxesAndGivesZero) {
    EXPECT_EQ(NIModule::Integrate(0, 1, 0.0f, "x+", 1), 0.0f);
    ASSERT_EQ(recorder.messages().size(), 3u);
    EXPECT_EQ(recorder.messages()[0].text, "字符 2:  同一行中不能出现两个一元运算符。");
}

TEST_F(IntegrationTest, EvaluateAt) {
    EXPECT_EQ(NIModule::EvaluateAt("x*2+a", 3, 1), 6.0f);
    EXPECT_EQ(NIModule::EvaluateAt("x*2+a", 3, 2), 3.0f);
    EXPECT_EQ(NIModule::EvaluateAt("x", 3, 0), 0.0f);
    EXPECT_EQ(NIModule::EvaluateAt("sqr(x)", 0, 1), UndefinedValue);
    EXPECT_EQ(NIModule::EvaluateAt("", 1, 1), 0.0f);
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(NIModule::EvaluateAt("x)", 1, 1), 0.0f);
    EXPECT_EQ(recorder.messages().size(), 1u);
    // A reported failure while ShowEvalErrors is set: the box, and 0.
    ShowEvalErrors = true;
    EXPECT_EQ(NIModule::EvaluateAt("1/x", 0, 1), 0.0f);
    EXPECT_EQ(recorder.messages().size(), 2u);
}

}  // namespace

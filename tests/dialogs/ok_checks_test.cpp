// What OK refuses before a graph dialog writes anything: formulas that are empty or do not compile,
// and number boxes that hold no number or one beyond the range of a 32-bit float.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/curve_plot_model.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/function_25d_model.h"
#include "dialogs/function_2d_model.h"
#include "dialogs/function_3d_model.h"
#include "dialogs/integral_model.h"
#include "dialogs/ode_limit_series_model.h"
#include "dialogs/point_model.h"
#include "dialogs/revolution_model.h"
#include "dialogs/special_plot_model.h"
#include "dialogs/vector_model.h"
#include "platform/messages.h"

using namespace dialogs;

namespace {

TEST(NumberBoxText, NumbersAndConstantFormulasWithinTheFloatRangeOnly) {
    // The value is compared just for accepted texts; the 0 in a refused row has no meaning.
    struct Row {
        const char* text;
        bool accepted;
        float value;
    };
    const Row rows[] = {
        {"1.5", true, 1.5f},
        {" -3 ", true, -3.0f},
        {"2E3", true, 2000.0f},
        {"2pi", true, 6.28318548f},
        {"-pi/2", true, -1.57079637f},
        {"3.4e38", true, 3.4e38f},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"1e400", false, 0},
        {"-1e400", false, 0},
        {"1e39", false, 0},
        {"2x", false, 0},  // a formula of a variable is no number
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Blanks around the text are ignored and constant formulas are evaluated, so "2pi" gives
        // 6.2831855. The words "nan" and "inf", which the C library's number parsers accept, must
        // be refused. "1e39" fits a double but exceeds the largest float, about 3.4e38, while
        // "1e400" overflows a double too.
        const auto value = parseFloatText(row.text);
        // ASSERT ends the test on a mismatch, so the dereference below is not reached with an
        // empty optional.
        ASSERT_EQ(value.has_value(), row.accepted);
        if (row.accepted) {
            // Compares within a few units in the last place, because formulas such as "-pi/2" are
            // computed rather than read digit by digit.
            EXPECT_FLOAT_EQ(*value, row.value);
        }
    }
}

TEST(NumberBoxText, AFilledBoxKeepsItsValueAndAnEditedOneIsReadAgain) {
    FloatField field;
    // A very small value must remain acceptable after it has been turned into text by fill.
    field.fill(1.0e-30f);
    EXPECT_TRUE(field.acceptable());
    // Writing to text directly is how these tests imitate typing. Acceptable must then judge the
    // new text and not the value remembered from fill, or this entry would pass.
    field.text = "1e400";
    EXPECT_FALSE(field.acceptable());
}

// The first refusal wins: one message, one box to focus.
TEST(OkCheck, ShowsOneMessageAndNamesTheFirstRefusedBox) {
    platform::ScopedMessageRecorder messages;
    // One OkCheck gathers the outcome of a whole OK press. It starts as passed, and the calls are
    // made in the order in which boxes should be reported.
    OkCheck check;
    check.number(FloatField("1"), "Text4");
    EXPECT_TRUE(check.passed());
    check.number(FloatField("abc"), "Text5");
    // An empty formula would be refused by itself, but "abc" in Text5 was refused first. This call
    // must neither replace the box name nor show a second message.
    check.formula("", "Text2", "y(x)");
    EXPECT_EQ(check.refusedBox(), "Text5");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "存在非法数据。");
    EXPECT_EQ(messages.messages()[0].title, "错误");
}

// One row per dialog: the model prepared as its creation command does, one box spoiled, and what
// OK then names and shows.
struct Refusal {
    // Becomes the last part of the generated test name, so it must be unique within its
    // instantiation and consist of letters and digits, as GoogleTest requires of parameter names.
    const char* name;
    // Holds the work as a function so that the model is built and checked while the test runs.
    // Were the result stored instead, its message would be shown during registration, before the
    // recorder exists.
    std::function<OkCheck()> check;
    const char* box;    ///< "" when OK passes
    const char* title;  ///< of the one message; "" when none
    // When left null, the message text is not compared and just the title counts. The syntax error
    // rows use this.
    const char* text = nullptr;
};

// GoogleTest finds this overload through the namespace of Refusal and uses it to print the
// parameter. Without it a failure would show the raw bytes of the struct.
void PrintTo(const Refusal& row, std::ostream* out) {
    *out << row.name;
}

// Has no state of its own. It gives both instantiations below the same test body, so a new case
// needs just another row.
class OkRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(OkRefusal, NamesTheBoxAndShowsOneMessage) {
    const Refusal& row = GetParam();
    // Must come before the check runs, because the refusal message is shown while checkForOk is
    // working and not when its result is read.
    platform::ScopedMessageRecorder messages;
    const OkCheck check = row.check();
    EXPECT_EQ(check.refusedBox(), row.box);
    // An empty title marks a row that should pass. The early return keeps the code below from
    // expecting a message.
    if (*row.title == '\0') {
        EXPECT_TRUE(messages.messages().empty());
        return;
    }
    // Exactly one message is allowed even where several boxes are wrong. The ASSERT also guards
    // the reads of element 0.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, row.title);
    if (row.text) {
        EXPECT_EQ(messages.messages()[0].text, row.text);
    }
}

// Gives a cartesian model that passes OK with a valid formula, as the first row shows. The rows
// below change one thing in their own copy, so the refusal can be traced to that change. Prepare
// comes first, as in the other helpers, and the formula is set on the prepared model.
Function2DDialogModel cartesian2D(const std::string& formula) {
    Function2DDialogModel m;
    m.prepare(Function2DCaller::Cartesian, 10);
    m.expression1 = formula;
    return m;
}

// The text shared by refusals of number boxes. It does not name the field, so the box name is what
// tells these rows apart; equal bounds have their own message with labels.
const char* const kIllegal = "存在非法数据。";

INSTANTIATE_TEST_SUITE_P(
    GraphDialogs, OkRefusal,
    testing::Values(Refusal{"Function2DValid", [] { return cartesian2D("x^3-3x").checkForOk(); }, "", ""},
                    Refusal{"Function2DEmptyFormula", [] { return cartesian2D("").checkForOk(); }, "Text2",
                            "错误", "请输入y(x)。"},
                    Refusal{"Function2DImplicitEquation",
                            [] {
                                Function2DDialogModel m = cartesian2D("x^2+y^2=4");
                                // The implicit form takes an expression and not an equation: the
                                // "=4" is a syntax error here, whereas "x^2+y^2-4" in the same
                                // form gets past the formula check in the second table.
                                m.chooseForm(kImplicitForm);
                                return m.checkForOk();
                            },
                            "Text2", "语法错误"},
                    Refusal{"Function2DParametricSecondFormula",
                            [] {
                                Function2DDialogModel m = cartesian2D("cos(u)");
                                // Switching to the parametric form brings a second formula into
                                // play, which is still empty. The first one is valid, so the
                                // refusal moves on to Text3 and its message asks for y(u) rather
                                // than y(x).
                                m.chooseForm(kParametricForm);
                                return m.checkForOk();
                            },
                            "Text3", "错误", "请输入y(u)。"},
                    Refusal{"Function2DRangeBeyondFloat",
                            [] {
                                Function2DDialogModel m = cartesian2D("x");
                                // The text is a well-formed number, so this row is about the range
                                // limit: 1e400 cannot be held by a float.
                                m.range1Max.text = "1e400";
                                return m.checkForOk();
                            },
                            "Text5", "错误", kIllegal},
                    Refusal{"Function2DStepsText",
                            [] {
                                Function2DDialogModel m = cartesian2D("x");
                                // Step counts are kept as strings rather than number fields, but
                                // they must still be checked before OK succeeds.
                                m.range1Steps = "abc";
                                return m.checkForOk();
                            },
                            "Text6", "错误", kIllegal},
                    Refusal{"Function2DYRow",
                            [] {
                                Function2DDialogModel m = cartesian2D("x");
                                // The y row is checked without switching anything on, since a
                                // prepared cartesian model clips to it. "nan" stands for texts a
                                // lenient number parser would let through.
                                m.range2Min.text = "nan";
                                return m.checkForOk();
                            },
                            "Text10", "错误", kIllegal},
                    Refusal{"Function2DIntegralBoxOnlyWhileShown",
                            [] {
                                Function2DDialogModel m = cartesian2D("x");
                                // The integral is not shown, so the bad text in its box must not
                                // block OK. A user could not see which box to correct.
                                m.analysis.integralFrom.text = "abc";
                                return m.checkForOk();
                            },
                            "", ""},
                    Refusal{"Function2DIntegralBoxShown",
                            [] {
                                Function2DDialogModel m = cartesian2D("x");
                                // The counterpart of the row above: once the integral is shown,
                                // its boxes count. The lower limit is valid, so the refusal falls
                                // on the upper one, Text14.
                                m.analysis.showIntegral = true;
                                m.analysis.integralFrom.text = "0";
                                m.analysis.integralTo.text = "abc";
                                return m.checkForOk();
                            },
                            "Text14", "错误", kIllegal},
                    Refusal{"Function2DTangentPosition",
                            [] {
                                Function2DDialogModel m = cartesian2D("x");
                                m.analysis.tangents.show = true;
                                // The first position is valid and the second is too large. The
                                // refused box is the list as a whole; the result does not say
                                // which of its rows is wrong.
                                m.analysis.tangentPositions.rows = {FloatField("1"), FloatField("1e400")};
                                return m.checkForOk();
                            },
                            "List2", "错误", kIllegal},
                    Refusal{"Function2DAnimationT",
                            [] {
                                Function2DDialogModel m;
                                // The animation caller adds a range for t. This model is prepared
                                // directly because cartesian2D is fixed to the plain cartesian
                                // caller.
                                m.prepare(Function2DCaller::AnimationCartesian, 10);
                                m.expression1 = "sin(x+t)";
                                // An empty bound is refused like a bad number and does not count
                                // as 0. The formula is valid, so the check gets as far as the t
                                // range.
                                m.tMin.text = "";
                                return m.checkForOk();
                            },
                            "Text7", "错误", kIllegal},
                    Refusal{"StripEmptyFormula",
                            [] {
                                Function25DDialogModel m;
                                // No formula is assigned after prepare, so the formula box is
                                // empty and is the one refused. The message text is left out of
                                // this row and is not compared.
                                m.prepare(StripCaller::Cartesian, 10);
                                return m.checkForOk();
                            },
                            "Text2", "错误"},
                    Refusal{"StripYRow",
                            [] {
                                Function25DDialogModel m;
                                m.prepare(StripCaller::Cartesian, 10);
                                // A valid formula is needed first; with an empty one the refusal
                                // would name Text2, as in the row above, and the y range would not
                                // be tested.
                                m.expression1 = "sin(x)";
                                m.yMax.text = "-1e400";
                                return m.checkForOk();
                            },
                            "Text11", "错误", kIllegal},
                    Refusal{"SurfaceSaddleValid",
                            [] {
                                Function3DDialogModel m;
                                m.prepare(Function3DCaller::Cartesian, 10);
                                // The valid baseline for the surface dialog. The z range row below
                                // uses the same formula, so its refusal comes from the changed
                                // bound.
                                m.expression1 = "x^2-y^2";
                                return m.checkForOk();
                            },
                            "", ""},
                    Refusal{"SurfaceBrokenFormula",
                            [] {
                                Function3DDialogModel m;
                                m.prepare(Function3DCaller::Cartesian, 10);
                                // The "*" follows "-" with no operand between them, so the formula
                                // does not compile. The title is that of a syntax error, unlike
                                // the one for an empty formula.
                                m.expression1 = "x^2-*y";
                                return m.checkForOk();
                            },
                            "Text2", "语法错误"},
                    Refusal{"SurfaceZRow",
                            [] {
                                Function3DDialogModel m;
                                m.prepare(Function3DCaller::Cartesian, 10);
                                m.expression1 = "x^2-y^2";
                                // The z range is checked in the prepared state, where clipping is
                                // on. The second table shows that it is left out when clipping is
                                // off.
                                m.range3Min.text = "1e400";
                                return m.checkForOk();
                            },
                            "Text19", "错误", kIllegal},
                    Refusal{"PointEmptyRow",
                            [] {
                                PointDialogModel m(false);
                                m.prepare(1, 10);
                                // The first coordinate is filled and the second is empty, so the
                                // refusal names Text3, the first box that lacks a value.
                                m.coordinates = {"1", "", ""};
                                return m.checkForOk();
                            },
                            "Text3", "错误"},
                    Refusal{"PlanePointWithoutDepth",
                            [] {
                                PointDialogModel m(false);
                                // Prepared with 2 instead of 1, the model accepts an empty third
                                // coordinate: "1" and "2" are enough. The empty texts are
                                // therefore judged by how the dialog was prepared.
                                m.prepare(2, 10);
                                m.coordinates = {"1", "2", ""};
                                return m.checkForOk();
                            },
                            "", ""},
                    Refusal{"ContourLevelsText",
                            [] {
                                SpecialPlotDialogModel m(SpecialPlotKind::Contour);
                                m.expressionX = "u";
                                m.expressionY = "v";
                                m.expressionZ = "u*v";
                                // The three formulas are valid, which leaves the level count as
                                // the sole spoiled box. It is a string like the step counts and
                                // gets the same refusal.
                                m.levels = "ten";
                                return m.checkForOk();
                            },
                            "Text11", "错误", kIllegal},
                    Refusal{"VectorFieldEmptyZ",
                            [] {
                                SpecialPlotDialogModel m(SpecialPlotKind::VectorField);
                                // Z is left empty while X and Y are valid. The message names the
                                // missing formula together with its variables, Z(u,v).
                                m.expressionX = "u";
                                m.expressionY = "v";
                                return m.checkForOk();
                            },
                            "Text4", "错误", "请输入Z(u,v)。"},
                    Refusal{"IntersectionSecondCurve",
                            [] {
                                IntersectionDialogModel m;
                                m.curve1 = "x^2";
                                // The trailing "+" has no right operand. The first curve compiles,
                                // so the refusal must point to the second box and not to the
                                // dialog's first formula.
                                m.curve2 = "x+";
                                return m.checkForOk();
                            },
                            "Text3", "语法错误"},
                    Refusal{"StepPlotRange",
                            [] {
                                StepStemDialogModel m;
                                m.curve = "sin(x)";
                                // A number box accepts constant formulas, so "2pi" would be fine.
                                // A broken one is still reported as illegal data and not as a
                                // syntax error, a title the tables expect for formula boxes.
                                m.xMax.text = "2pi+";
                                return m.checkForOk();
                            },
                            "Text5", "错误", kIllegal},
                    Refusal{"OdeSteps",
                            [] {
                                OdeDialogModel m;
                                m.expression = "x-y";
                                // A step count beyond the range is refused as well as one that is
                                // no number. The y steps are the last of the range boxes set here,
                                // and the other values keep their defaults, which pass.
                                m.ySteps = "1e400";
                                return m.checkForOk();
                            },
                            "Text8", "错误", kIllegal},
                    Refusal{"LimitPoint",
                            [] {
                                LimitDialogModel m;
                                // x0 has no usable default, so a dialog given just its formula is
                                // refused at Text2. Code that builds a limit model must set x0
                                // before OK can pass.
                                m.expression = "sin(x)/x";
                                return m.checkForOk();
                            },
                            "Text2", "错误", kIllegal},
                    Refusal{"SeriesWithoutLeadingTerm",
                            [] {
                                SeriesDialogModel m;
                                m.firstIndex = "1";
                                m.lastIndex = "10";
                                // The leading term is not set and OK still passes, so it is
                                // optional. Compare the limit dialog above, where an unset number
                                // is refused.
                                m.term = "sin(n*x)/n";
                                return m.checkForOk();
                            },
                            "", ""},
                    Refusal{"SeriesIndex",
                            [] {
                                SeriesDialogModel m;
                                // Both indices are strings that have to hold numbers. Spelling one
                                // out is refused at the first index although the last one is
                                // valid.
                                m.firstIndex = "one";
                                m.lastIndex = "10";
                                m.term = "sin(n*x)/n";
                                return m.checkForOk();
                            },
                            "Text1", "错误", kIllegal},
                    Refusal{"ExtrusionLength",
                            [] {
                                CurveSurfaceModel m(CurveSurfaceKind::Extrusion);
                                m.firstFunction = "cos(u)";
                                m.secondFunction = "sin(u)";
                                // Both curve functions are valid, so the refusal comes from the
                                // length. The revolution row below uses the same class with
                                // another kind and passes without setting a length.
                                m.length.text = "1e400";
                                return m.checkForOk();
                            },
                            "Text1", "错误", kIllegal},
                    Refusal{"RevolutionEndAngleValid",
                            [] {
                                CurveSurfaceModel m(CurveSurfaceKind::Revolution);
                                m.firstFunction = "u";
                                m.secondFunction = "sin(u)";
                                // Passing here shows that the number boxes of a new revolution
                                // model, including its end angle, are acceptable as constructed.
                                return m.checkForOk();
                            },
                            "", ""},
                    Refusal{"DoubleIntegralBoundFormula",
                            [] {
                                DoubleIntegralModel m;
                                m.integrand = "x*y";
                                m.xLower.text = "0";
                                m.xUpper.text = "1";
                                m.yLower.text = "0";
                                // The y bounds may depend on x, so their boxes are checked as
                                // formulas. The missing closing parenthesis gives a syntax error,
                                // not the illegal data message that a number box would show.
                                m.yUpper.text = "sqrt(1-x^2";
                                return m.checkForOk();
                            },
                            "Text4", "语法错误"},
                    Refusal{"DoubleIntegralNumberBound",
                            [] {
                                DoubleIntegralModel m;
                                m.integrand = "x*y";
                                m.xLower.text = "0";
                                // The x bounds are read as numbers, so a value beyond the float
                                // range is refused with the number message. Changing a bound from
                                // number to formula, or back, also changes which refusal its box
                                // gives.
                                m.xUpper.text = "1e400";
                                m.yLower.text = "0";
                                m.yUpper.text = "x";
                                return m.checkForOk();
                            },
                            "Text6", "错误", kIllegal},
                    Refusal{"TripleIntegralEmptyBound",
                            [] {
                                TripleIntegralModel m;
                                m.xLower.text = "0";
                                m.xUpper.text = "1";
                                m.yLower = "0";
                                m.yUpper = "x";
                                // The upper z bound is left out while the other five are filled.
                                // An empty bound is refused and is not taken as 0, unlike the
                                // boxes of the vector dialog.
                                m.zLower = "0";
                                return m.checkForOk();
                            },
                            "Text9", "错误"},
                    Refusal{"VectorEndBeyondFloat",
                            [] {
                                VectorDialogModel m;
                                // The second coordinate is too large and the third is empty. Text5
                                // is the box of the former: an empty coordinate passes in this
                                // dialog, as the next row shows with a model that has nothing
                                // filled in.
                                m.end = {FloatField("1"), FloatField("1e400"), FloatField("")};
                                return m.checkForOk();
                            },
                            "Text5", "错误", kIllegal},
                    Refusal{"VectorEmptyBoxesAreZero", [] { return VectorDialogModel().checkForOk(); }, "",
                            ""},
                    Refusal{"VectorOperationConstant",
                            [] {
                                VectorOperationDialogModel m;
                                // The chosen operation decides which boxes count. Multiplying by a
                                // constant brings in the constant's box and takes the second
                                // vector out of the check.
                                m.chooseOperation(VectorOperationDialogModel::kMultiplyByConstant);
                                m.vector2[0].text = "abc";  // hidden: not checked
                                // Both boxes hold "abc", so the expected name tells which one was
                                // read: Text1 belongs to the constant.
                                m.constant.text = "abc";
                                return m.checkForOk();
                            },
                            "Text1", "错误", kIllegal}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Gives a prepared strip model with a formula already set, so the rows below reach the range
// check. The same formula serves the plain and the animation callers; t matters to the range check
// for the latter.
Function25DDialogModel strip(StripCaller caller) {
    Function25DDialogModel m;
    m.prepare(caller, 10);
    m.expression1 = "sin(x+t)";
    return m;
}

// Does the same for surfaces. A formula containing t is accepted for the plain cartesian caller
// too, since the row with clipping off passes OK with it. Rows that choose another form replace
// the formula afterwards.
Function3DDialogModel surface(Function3DCaller caller) {
    Function3DDialogModel m;
    m.prepare(caller, 10);
    m.expression1 = "x^2-y^2+t";
    return m;
}

// A range of the graph's variable whose two bounds are equal samples and draws nothing: OK refuses
// it naming both fields as the dialog labels them, and stays on the minimum. The limits of an
// integral or an arc length may be equal (the value is 0), and a bound that the graph does not use
// is not checked.
INSTANTIATE_TEST_SUITE_P(
    EqualRangeBounds, OkRefusal,
    testing::Values(Refusal{"Function2DX",
                            [] {
                                Function2DDialogModel m = cartesian2D("x^3");
                                // Both bounds are valid numbers by themselves, so the refusal
                                // comes from comparing them. The box named is the minimum's,
                                // Text4, although either bound could be changed to correct the
                                // range.
                                m.range1Min.text = "2";
                                m.range1Max.text = "2";
                                return m.checkForOk();
                            },
                            "Text4", "错误", "最小 x 和最大 x 不能相等。"},
                    Refusal{"Function2DEqualValuesWrittenApart",
                            [] {
                                Function2DDialogModel m = cartesian2D("x^3");
                                m.range1Min.text = "0.5";
                                // The comparison works on the values and not on the texts: "0.5"
                                // and " 5e-1" are both 0.5, so the range is as empty as if they
                                // were written alike.
                                m.range1Max.text = " 5e-1";
                                return m.checkForOk();
                            },
                            "Text4", "错误", "最小 x 和最大 x 不能相等。"},
                    Refusal{"Function2DPolarAngle",
                            [] {
                                Function2DDialogModel m;
                                // The polar caller renames the variable. The message must speak of
                                // a instead of x, while the box names stay those of the cartesian
                                // dialog.
                                m.prepare(Function2DCaller::Polar, 10);
                                m.expression1 = "1+cos(a)";
                                // Both bounds are constant formulas, so they have to be evaluated
                                // before they can be compared.
                                m.range1Min.text = "pi/2";
                                m.range1Max.text = "pi/2";
                                return m.checkForOk();
                            },
                            "Text4", "错误", "最小 a 和最大 a 不能相等。"},
                    Refusal{"Function2DParametricU",
                            [] {
                                Function2DDialogModel m = cartesian2D("cos(u)");
                                m.chooseForm(kParametricForm);
                                // The parametric form needs its second formula. Without it the
                                // check would stop at Text3, as in the first table, before it
                                // could compare the u bounds.
                                m.expression2 = "sin(u)";
                                m.range1Min.text = "0";
                                m.range1Max.text = "0";
                                return m.checkForOk();
                            },
                            "Text4", "错误", "最小 u 和最大 u 不能相等。"},
                    Refusal{"Function2DClippedY",
                            [] {
                                Function2DDialogModel m = cartesian2D("x^3");
                                // Clipping is on after prepare, so the y range is in use and its
                                // equal bounds are refused at Text10.
                                m.range2Min.text = "1";
                                m.range2Max.text = "1";
                                return m.checkForOk();
                            },
                            "Text10", "错误", "最小 y 和最大 y 不能相等。"},
                    Refusal{"Function2DUnclippedYIsNotUsed",
                            [] {
                                Function2DDialogModel m = cartesian2D("x^3");
                                // With clipping off, the cartesian graph takes nothing from the y
                                // range, and the same equal bounds pass. Both texts are still
                                // valid numbers; the row says nothing about illegal ones.
                                m.clip = false;
                                m.range2Min.text = "1";
                                m.range2Max.text = "1";
                                return m.checkForOk();
                            },
                            "", ""},
                    Refusal{"Function2DImplicitY",
                            [] {
                                Function2DDialogModel m = cartesian2D("x^2+y^2-4");
                                m.chooseForm(kImplicitForm);
                                // Clipping is off here too, yet the range is refused: in the
                                // implicit form y is a variable of the graph. The exemption for an
                                // unclipped y must therefore depend on the form as well as on the
                                // switch.
                                m.clip = false;
                                m.range2Min.text = "-3";
                                m.range2Max.text = "-3";
                                return m.checkForOk();
                            },
                            "Text10", "错误", "最小 y 和最大 y 不能相等。"},
                    Refusal{"Function2DAnimationT",
                            [] {
                                Function2DDialogModel m;
                                m.prepare(Function2DCaller::AnimationCartesian, 10);
                                m.expression1 = "sin(x+t)";
                                // The x range keeps its prepared bounds, which differ, so the
                                // check goes on to t. An animation over a single moment is refused
                                // like an empty x range.
                                m.tMin.text = "1";
                                m.tMax.text = "1";
                                return m.checkForOk();
                            },
                            "Text7", "错误", "最小 t 和最大 t 不能相等。"},
                    Refusal{"Function2DIntegralAndArcLimitsMayBeEqual",
                            [] {
                                Function2DDialogModel m = cartesian2D("x^3");
                                // Both analyses are shown so that their limits really are checked.
                                // Hidden ones would pass in any case, as the first table shows,
                                // and would prove nothing about equal limits.
                                m.analysis.showIntegral = true;
                                m.analysis.integralFrom.text = "1";
                                m.analysis.integralTo.text = "1";
                                m.analysis.showArcLength = true;
                                m.analysis.arcFrom.text = "-1";
                                m.analysis.arcTo.text = "-1";
                                return m.checkForOk();
                            },
                            "", ""},
                    Refusal{"StripX",
                            [] {
                                Function25DDialogModel m = strip(StripCaller::Cartesian);
                                // The strip dialog numbers its boxes differently: its minimum x is
                                // Text5, where the 2D dialog has Text4. The names expected here
                                // cannot be carried over from one dialog to another.
                                m.range1Min.text = "3";
                                m.range1Max.text = "3";
                                return m.checkForOk();
                            },
                            "Text5", "错误", "最小 x 和最大 x 不能相等。"},
                    Refusal{"StripClippedY",
                            [] {
                                Function25DDialogModel m = strip(StripCaller::Cartesian);
                                m.yMin.text = "0";
                                // Zero and negative zero compare equal as floats although their
                                // texts and sign bits differ. Comparing texts or bit patterns
                                // would let this empty range through.
                                m.yMax.text = "-0";
                                return m.checkForOk();
                            },
                            "Text10", "错误", "最小 y 和最大 y 不能相等。"},
                    Refusal{"StripAnimationT",
                            [] {
                                // A polar animation is used here, and its minimum t is Text4. The
                                // helper's formula has no a in it; the row is about the t bounds.
                                Function25DDialogModel m = strip(StripCaller::AnimationPolar);
                                m.tMin.text = "2";
                                m.tMax.text = "2";
                                return m.checkForOk();
                            },
                            "Text4", "错误", "最小 t 和最大 t 不能相等。"},
                    Refusal{"SurfaceY",
                            [] {
                                Function3DDialogModel m = surface(Function3DCaller::Cartesian);
                                // The second range of a surface is one of its variables, so it is
                                // checked without regard to clipping. The cartesian form labels it
                                // y.
                                m.range2Min.text = "-1";
                                m.range2Max.text = "-1";
                                return m.checkForOk();
                            },
                            "Text8", "错误", "最小 y 和最大 y 不能相等。"},
                    Refusal{"SurfaceClippedZ",
                            [] {
                                Function3DDialogModel m = surface(Function3DCaller::Cartesian);
                                // The surface helper leaves clipping as prepare set it, which is
                                // on, so the z range is in use. The row below has the same bounds
                                // and differs in the switch.
                                m.range3Min.text = "4";
                                m.range3Max.text = "4";
                                return m.checkForOk();
                            },
                            "Text19", "错误", "最小 z 和最大 z 不能相等。"},
                    Refusal{"SurfaceUnclippedZIsNotUsed",
                            [] {
                                Function3DDialogModel m = surface(Function3DCaller::Cartesian);
                                // In the explicit form z is the result of the formula and its
                                // range serves just for clipping. With that off, equal z bounds do
                                // no harm and OK passes.
                                m.clip = false;
                                m.range3Min.text = "4";
                                m.range3Max.text = "4";
                                return m.checkForOk();
                            },
                            "", ""},
                    Refusal{"ImplicitSurfaceZ",
                            [] {
                                Function3DDialogModel m = surface(Function3DCaller::Cartesian);
                                m.chooseForm(k3DImplicit);
                                // Replaces the helper's formula with one in x, y and z, set after
                                // the form was chosen. In this form z is a variable, so its range
                                // is refused even though clipping is off.
                                m.expression1 = "x^2+y^2+z^2-1";
                                m.clip = false;
                                m.range3Min.text = "1";
                                m.range3Max.text = "1";
                                return m.checkForOk();
                            },
                            "Text19", "错误", "最小 z 和最大 z 不能相等。"},
                    Refusal{"ParametricSurfaceV",
                            [] {
                                Function3DDialogModel m = surface(Function3DCaller::Cartesian);
                                m.chooseForm(k3DParametric);
                                m.expression1 = "cos(u)";
                                m.expression2 = "sin(u)";
                                // The parametric form takes three formulas, and they must be valid
                                // before the ranges are looked at. The second range is now
                                // labelled v, but its minimum is still Text8.
                                m.expression3 = "v";
                                m.range2Min.text = "0";
                                m.range2Max.text = "0";
                                return m.checkForOk();
                            },
                            "Text8", "错误", "最小 v 和最大 v 不能相等。"},
                    Refusal{"SurfaceAnimationT",
                            [] {
                                // The helper passes the animation caller to prepare, which brings
                                // the t range into the check. The surface dialog has its minimum t
                                // in Text11.
                                Function3DDialogModel m = surface(Function3DCaller::AnimationCartesian);
                                m.tMin.text = "0";
                                m.tMax.text = "0";
                                return m.checkForOk();
                            },
                            "Text11", "错误", "最小 t 和最大 t 不能相等。"},
                    Refusal{"OdeX",
                            [] {
                                OdeDialogModel m;
                                m.expression = "x-y";
                                // The defaults run from -3 to 3, so both bounds have to be set to
                                // make them equal. The y range keeps its defaults and does not
                                // interfere.
                                m.xMin.text = "1";
                                m.xMax.text = "1";
                                return m.checkForOk();
                            },
                            "Text3", "错误", "最小 x 和最大 x 不能相等。"},
                    Refusal{"OdeY",
                            [] {
                                OdeDialogModel m;
                                m.expression = "x-y";
                                // Both ranges of this dialog are used by the graph, so y is
                                // checked without a clipping switch. The x range is valid, which
                                // lets the check move on to Text6.
                                m.yMin.text = "-2";
                                m.yMax.text = "-2";
                                return m.checkForOk();
                            },
                            "Text6", "错误", "最小 y 和最大 y 不能相等。"},
                    Refusal{"SeriesX",
                            [] {
                                SeriesDialogModel m;
                                m.firstIndex = "1";
                                m.lastIndex = "10";
                                m.term = "sin(n*x)/n";
                                // Both indices and the term are filled in first, so the check
                                // reaches the range. The message writes a capital X here because
                                // it repeats this dialog's own label.
                                m.xMin.text = "pi";
                                m.xMax.text = "pi";
                                return m.checkForOk();
                            },
                            "Text6", "错误", "最小 X 和最大 X 不能相等。"},
                    Refusal{"ContourU",
                            [] {
                                SpecialPlotDialogModel m(SpecialPlotKind::Contour);
                                m.expressionX = "u";
                                m.expressionY = "v";
                                m.expressionZ = "u*v";
                                // The labels of this dialog have no blank before the variable, and
                                // the message keeps them that way. The expected text therefore
                                // differs in spacing from that of the other dialogs.
                                m.minU.text = "1";
                                m.maxU.text = "1";
                                return m.checkForOk();
                            },
                            "Text5", "错误", "最小u 和最大u 不能相等。"},
                    Refusal{"ColorMapV",
                            [] {
                                // Uses the same model class with another kind and spoils the
                                // second range, so the check of equal bounds is covered for
                                // contour and color map alike. The u range keeps its defaults,
                                // which pass.
                                SpecialPlotDialogModel m(SpecialPlotKind::ColorMap);
                                m.expressionX = "u";
                                m.expressionY = "v";
                                m.expressionZ = "u*v";
                                m.minV.text = "0";
                                m.maxV.text = "0";
                                return m.checkForOk();
                            },
                            "Text8", "错误", "最小v 和最大v 不能相等。"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace

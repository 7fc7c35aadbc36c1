// The one interpreter of postfix text in its three arithmetics (plain double, double with its
// rounding bound, 50 digits) against values computed with mpmath at the same double arguments.
#include "expr/precise_formula.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "expr/derivative.h"
#include "expr/expression.h"
#include "precise_formula_support.h"

namespace precise_formula {
namespace {

// The postfix texts of the first `count` derivatives of `formula`, as the differentiator writes them.
std::vector<std::string> derivativeTexts(const std::string& formula, int count) {
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    std::vector<std::string> texts;
    std::string text = formula;
    for (int k = 0; k < count; ++k) {
        std::string derivative, postfix;
        EXPECT_TRUE(differentiation::differentiateText(text, derivative)) << text;
        EXPECT_EQ(compiler.InfixToPostfix(derivative, postfix), 0) << derivative;
        texts.push_back(postfix);
        text = derivative;
    }
    return texts;
}

// A formula, a place and mpmath's value of the formula there, in decimal.
struct ExactRow {
    const char* text;
    double x;
    const char* exact;
};

// Each arithmetic against mpmath's value (60 digits) at the double x: the double value lies within
// its bound of it, the plain value is the bounded one's, and the 50-digit value agrees to 45 digits.
TEST(PreciseFormulaArithmetic, ThreeArithmeticsAgreeWithTheExactValue) {
    const std::vector<ExactRow> rows = {
        // A double zero of the decimal coefficients is no zero of the formula: 0.3 is no double.
        {"x^2-0.6*x+0.09", 0.3, "1.2325951644078309459558258832776897911563643362596e-34"},
        {"sin(x)/x", 2.5, "0.23938885764158259762074188087446490868143886863089"},
        {"exp(-x^2)*cos(pi*x)", 0.7, "-0.36009275966671504534260656177563900143767194265012"},
        {"log(x)+sqr(x)", 3.1, "2.8920837976570015303615846716049436516410518069686"},
        {"atanh(x)-asinh(x)", 0.4, "0.033613610422886536592447911099118859882734973673658"},
        {"(x+0.1)^3.5/cosh(x)", 1.7, "2.7664697178809769631424613399102930008937262031872"},
        {"actan(x)*5*pi/2", -2.2, "21.323286507156336962174806294854345585019223428437"},
    };
    for (const ExactRow& row : rows) {
        SCOPED_TRACE(row.text);
        const PreciseFormula f = compiled(row.text);
        const Fifty exact(row.exact);
        const auto bounded = f.at(row.x, Variable::X);
        ASSERT_TRUE(bounded);
        EXPECT_LE(std::fabs(bounded->value - static_cast<double>(exact)), bounded->bound);
        EXPECT_LE(bounded->bound, 1e-14 * std::max(1.0, std::fabs(bounded->value)));
        EXPECT_EQ(f.value(row.x, Variable::X), bounded->value);
        const auto fifty = f.exact(row.x, Variable::X);
        ASSERT_TRUE(fifty);
        EXPECT_LE(static_cast<double>(abs(*fifty - exact)), 1e-45 * std::max(1.0, std::fabs(bounded->value)));
    }
    // The first row's double value is rounding noise: its bound reaches past 0.
    EXPECT_TRUE(withinRounding(*compiled("x^2-0.6*x+0.09").at(0.3, Variable::X)));
}

// The functions whose textbook formulas cancel in double (e^x - e^-x near 0, x + sqrt(x^2+1) for
// negative x, pi/2 - atan(x) for large x, quotients near 1 under a logarithm, arcsines near +-1):
// each arithmetic's value agrees with mpmath's to the rounding of its result, within its bound.
TEST(PreciseFormulaArithmetic, FunctionsKeepTheirDigitsWhereTheirFormulasCancel) {
    const std::vector<ExactRow> rows = {
        {"sinh(x)", 1e-13, "1.0000000000000000303737455650670375802701385027632e-13"},
        {"tanh(x)", 1e-13, "1.0000000000000000303737455600670375802701380471571e-13"},
        {"asinh(x)", -1000.0, "-7.6009027095419886115232897846649396335683391204172"},
        {"asinh(x)", 1e-13, "1.0000000000000000303737455617337042469368048656924e-13"},
        {"acosh(x)", 1.0000000009313226, "0.000043158372871805957972032722503916688335673515094135"},
        {"atanh(x)", 1e-13, "1.0000000000000000303737455667337042469368053212986e-13"},
        {"acos(x)", 0.99999999, "0.00014142135671046477152656596831946038055945230259401"},
        {"actan(x)", 1e10, "9.9999999999999999999666666666666666666668666666667e-11"},
        {"actan(x)", -1e10, "3.1415926534897932384626433832798362175305027327084"},
        {"ctanh(x)", 1e-6, "1000000.0000003333785852214852097705105079705483863"},
        {"csech(x)", 1e-6, "999999.99999983337858522152689906312125752176255746"},
        {"asech(x)", 0.9999999, "0.00044721361401616219333640512906995516548888250476876"},
        {"asech(x)", 0.25, "2.0634370688955605467272811726201318714565914498834"},
        {"acsech(x)", 1e10, "9.9999999999999999999833333333333333333334083333333e-11"},
        {"acsech(x)", -0.5, "-1.443635475178810342493276740273105269405553003157"},
        {"actanh(x)", 1e10, "1.0000000000000000000033333333333333333333533333333e-10"},
        {"actanh(x)", -1.0001, "-4.9517687756431399196055195226275355230048906771923"},
        {"asec(x)", 1.0000001, "0.00044721357699661598205340427004788870215748360351476"},
        {"asec(x)", -1.0000001, "3.1411454400127966224805899790094549954950119157716"},
        {"acsec(x)", -1.0000001, "-1.570349113217900003249268287369703553396427216084"},
        {"acsec(x)", 3.0, "0.33983690945412193709639251339176406638824469033246"},
    };
    for (const ExactRow& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " at " + std::to_string(row.x));
        const PreciseFormula f = compiled(row.text);
        const Fifty exact(row.exact);
        const double size = std::fabs(static_cast<double>(exact));
        const auto bounded = f.at(row.x, Variable::X);
        ASSERT_TRUE(bounded);
        EXPECT_LE(std::fabs(bounded->value - static_cast<double>(exact)), 1e-15 * size);
        EXPECT_LE(static_cast<double>(abs(bounded->value - exact)), bounded->bound);
        EXPECT_EQ(f.value(row.x, Variable::X), bounded->value);
        const auto fifty = f.exact(row.x, Variable::X);
        ASSERT_TRUE(fifty);
        EXPECT_LE(static_cast<double>(abs(*fifty - exact)), 1e-45 * size);
    }
}

// The sine and cosine of vast arguments, whose long reductions are shared between the two functions
// of one argument: asked in turn over more arguments than are kept, in both orders, each value is
// the library's own for its function and argument and lies within its bound of mpmath's (also where
// the argument's error makes the bound read the function on both sides of it).
TEST(PreciseFormulaArithmetic, SineAndCosineOfVastArgumentsAreEachTheirOwn) {
    struct Row {
        double x;
        const char* sine;
        const char* cosine;
    };
    const std::vector<Row> rows = {
        {1e20, "-0.6452512852657808442058117", "0.7639704044417283004001468"},
        {-3.7e22, "0.5465507790238605114604052", "-0.8374259644579998313365055"},
        {1152921504606851072.0, "-0.3367398450222676332160864", "-0.9415977255571400201575973"},
        {1e300, "-0.8178819121159085970458853", "-0.5753861119575490466882443"},
        {-5e8, "0.2847040732375440265455651", "-0.9586154550610746163022991"},
        {134217728.0, "-0.7634032288019807553063956", "0.6459222168765451440974547"},
        {7.25e15, "0.9160605194245352888809229", "0.4010400537996804686340577"},
        {-1.5e100, "0.7217526658062948043326816", "-0.6921510596694242775811651"},
        {9007199254740992.0, "-0.8489259648146549995612721", "-0.5285117844130886942586601"},
        {3e30, "0.1572007468513879791232838", "-0.9875666687314663681180814"},
    };
    const PreciseFormula sine = compiled("sin(x)"), cosine = compiled("cos(x)");
    const auto check = [](const PreciseFormula& f, double x, const char* exactText, double library) {
        const double exact = std::strtod(exactText, nullptr);
        const auto bounded = f.at(x, Variable::X);
        ASSERT_TRUE(bounded);
        EXPECT_EQ(std::bit_cast<uint64_t>(bounded->value), std::bit_cast<uint64_t>(library));
        EXPECT_LE(std::fabs(bounded->value - exact), bounded->bound + 1e-24);
        const auto uncertain = f.at(x, Variable::X, 1e-9 * std::fabs(x));
        ASSERT_TRUE(uncertain);
        EXPECT_LE(std::fabs(uncertain->value - exact), uncertain->bound);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        check(sine, row.x, row.sine, std::sin(row.x));
        check(cosine, row.x, row.cosine, std::cos(row.x));
    }
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        SCOPED_TRACE(row->x);
        check(cosine, row->x, row->cosine, std::cos(row->x));
        check(sine, row->x, row->sine, std::sin(row->x));
    }
}

// PI is π in every arithmetic: cos(x-2*pi) is cos(x) within the rounding of double (with the
// compiler's 3.1415926 they would differ by about 1e-7*sin(x)), and to 45 digits in 50 digits.
TEST(PreciseFormulaArithmetic, PiIsReadAsPi) {
    const PreciseFormula shifted = compiled("cos(x-2*pi)"), plain = compiled("cos(x)");
    for (const double x : {-2.9, -1.0, 0.3, 1.5707963267948966, 2.0, 3.0}) {
        SCOPED_TRACE(x);
        const auto a = shifted.at(x, Variable::X), b = plain.at(x, Variable::X);
        ASSERT_TRUE(a && b);
        EXPECT_LE(std::fabs(a->value - b->value), a->bound + b->bound);
        EXPECT_LT(std::fabs(a->value - b->value), 1e-15);
        EXPECT_LT(static_cast<double>(abs(*shifted.exact(x, Variable::X) - *plain.exact(x, Variable::X))),
                  1e-45);
    }
    // The digits typed as they stand for PI in the formula's text cannot be told from it.
    EXPECT_EQ(compiled("3.1415926").value(0.0, Variable::X), M_PI);
    // Other digits are the number typed.
    EXPECT_EQ(compiled("3.14159265").value(0.0, Variable::X), 3.14159265);
    EXPECT_EQ(compiled("pi").exact(0.0, Variable::X), boost::math::constants::pi<Fifty>());
}

// The fixed variables stand where the caller puts them, in every arithmetic, and the running
// variable is the one named.
TEST(PreciseFormulaArithmetic, FixedVariablesAreHonoured) {
    struct Row {
        const char* text;
        Variable running;
        double at;
        Fixed fixed;
        double expected;
    };
    const std::vector<Row> rows = {
        {"x^2-t", Variable::X, 0.5, {0.8, 0.0}, 0.25 - 0.8},
        {"x^n/n", Variable::X, 2.0, {0.0, 3.0}, 8.0 / 3.0},
        {"a*t+n", Variable::A, 4.0, {0.25, 7.0}, 8.0},
        {"u-x+t", Variable::U, 1.5, {2.0, 0.0}, 3.5},  // x stands at 0 where u runs
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const PreciseFormula f = compiled(row.text);
        EXPECT_DOUBLE_EQ(f.value(row.at, row.running, row.fixed), row.expected);
        const auto bounded = f.at(row.at, row.running, 0.0, row.fixed);
        ASSERT_TRUE(bounded);
        EXPECT_DOUBLE_EQ(bounded->value, row.expected);
        const auto fifty = f.exact(row.at, row.running, row.fixed);
        ASSERT_TRUE(fifty);
        EXPECT_NEAR(static_cast<double>(*fifty), row.expected, 1e-15);
    }
}

// Numbers are read from their decimal text in 50 digits: 0.1+0.2-0.3 is 0 there, while in double
// it is rounding noise within its bound. "," is a decimal point as ".".
TEST(PreciseFormulaArithmetic, DecimalTextIsReadInFiftyDigits) {
    const PreciseFormula f = compiled("0.1+0.2-0.3");
    EXPECT_LT(static_cast<double>(abs(*f.exact(0.0, Variable::X))), 1e-49);
    const auto bounded = f.at(0.0, Variable::X);
    ASSERT_TRUE(bounded);
    EXPECT_NE(bounded->value, 0.0);
    EXPECT_TRUE(withinRounding(*bounded));
    const PreciseFormula third = compiled("x/3-0,1");
    EXPECT_LT(static_cast<double>(abs(*third.exact(0.3, Variable::X) - (Fifty(0.3) / 3 - Fifty("0.1")))),
              1e-49);
    EXPECT_EQ(compiled(".5*x").value(4.0, Variable::X), 2.0);
    EXPECT_EQ(*compiled(".5*x").exact(4.0, Variable::X), 2);
}

// An argument that rounds to 1 in double gives acosh a value, 0; in 50 digits it may lie just below
// 1 (cos(0.0000000000001) is 1 - 5E-27), where acosh has the same value at the edge of its domain
// instead of failing.
TEST(PreciseFormulaArithmetic, AcoshOfAnArgumentRoundingToOneIsZeroInFiftyDigits) {
    const PreciseFormula f = compiled("acosh(cos(0.0000000000001))+x");
    EXPECT_EQ(f.value(0.5, Variable::X), 0.5);
    const auto fifty = f.exact(0.5, Variable::X);
    ASSERT_TRUE(fifty);
    EXPECT_EQ(*fifty, Fifty(0.5));
}

// The evaluator's rules, the same in every arithmetic: where one has no value, none has.
TEST(PreciseFormulaArithmetic, TheEvaluatorsRulesHoldInEveryArithmetic) {
    struct Row {
        const char* text;
        double x;
        bool value;         // whether the formula has a value at x
        bool beyondFloats;  // a value beyond the float range: `value` alone keeps it
        bool smallDivisor = false;  // only the rule for small divisors takes the value away
    };
    const std::vector<Row> rows = {
        {"1/x", 1e-7, false, false, true},  // a divisor below 0.000001
        {"1/x", 2e-6, true, false},
        {"1/x", 0.0, false, false},  // no divisor 0, whatever the rule
        {"sqr(x)/x^3", 1e-100, false, false, true},
        {"sqr(x)/x^3", -1e-100, false, false},
        {"x^0.5", -1.0, false, false},  // a negative base needs a whole exponent
        {"x^3", -2.0, true, false},
        {"x^(-1)", 0.0, false, false},      // 0 has no negative power
        {"sqr(x)", -1e-300, false, false},  // decided as the double evaluation decides
        {"log(x)", 0.0, false, false},
        {"asin(x)", 1.0000001, false, false},
        {"exp(x)", 100.0, true, true},    // e^100 lies beyond the floats
        {"exp(x)", 800.0, false, false},  // and e^800 beyond the doubles
        {"tan(x)", 1.5707963267948966, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " at " + std::to_string(row.x));
        const PreciseFormula f = compiled(row.text);
        const bool inFloats = row.value && !row.beyondFloats;
        EXPECT_EQ(static_cast<bool>(f.at(row.x, Variable::X)), inFloats);
        EXPECT_EQ(static_cast<bool>(f.exact(row.x, Variable::X)), inFloats);
        EXPECT_EQ(std::isfinite(f.value(row.x, Variable::X)), row.value);
        // Every rule but that for small divisors holds where the formula is read with them.
        EXPECT_EQ(std::isfinite(f.valueWithSmallDivisors(row.x, Variable::X)), row.value || row.smallDivisor);
    }
    EXPECT_EQ(compiled("1/x").valueWithSmallDivisors(0x1p-30, Variable::X), 0x1p30);
    // A tiny exponent gives 1, also of a negative base.
    EXPECT_EQ(compiled("x^0.0000001").value(-3.0, Variable::X), 1.0);
    EXPECT_EQ(*compiled("x^0.0000001").exact(-3.0, Variable::X), 1);
    // A negative base to a whole power keeps its sign in 50 digits.
    EXPECT_EQ(*compiled("x^3").exact(-2.0, Variable::X), -8);
    // Nothing is read of a text with a random number.
    EXPECT_FALSE(compiled("rnd(1)*x").exact(1.0, Variable::X));
    EXPECT_TRUE(std::isnan(compiled("rnd(1)*x").value(1.0, Variable::X)));
}

// An exponential that underflows keeps its sign as the least double, with no rounding of its own,
// wherever the library's value is 0, and its own value where that is a double still (e^-745 is
// the least double itself): around the argument below which it is not asked at all.
TEST(PreciseFormulaArithmetic, UnderflowOfTheExponentialKeepsItsSign) {
    const PreciseFormula f = compiled("exp(x)");
    constexpr double least = std::numeric_limits<double>::denorm_min();
    for (const double x : {-700.0, -744.5, -745.0, -745.2, -745.9, -746.0, -746.5, -1e4, -1e300}) {
        SCOPED_TRACE(x);
        const std::optional<Estimate> e = f.at(x, Variable::X);
        ASSERT_TRUE(e);
        const double library = std::exp(x);
        EXPECT_EQ(e->value, library != 0.0 ? library : least);
        if (library == 0.0) {
            EXPECT_EQ(e->bound, 0.0);
        }
        EXPECT_FALSE(withinRounding(*e));
    }
    // An argument carrying its rounding underflows on both sides of it alike: e^(-x^2) at -30.
    const std::optional<Estimate> tail = compiled("exp(-x^2)").at(-30.0, Variable::X);
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->value, least);
    EXPECT_FALSE(withinRounding(*tail));
}

// Where double loses the parts of a value to underflow (it keeps only the sign of each), the exponent
// kept apart from each part decides the value's sign, and gives the value itself where that lies
// among the doubles; below them the least double of its sign stands for it. Nothing where it cannot
// follow a part beyond the doubles, nor where the sign stays in doubt.
TEST(PreciseFormulaArithmetic, ExponentsKeptApartDecideWhatUnderflowLeftInDoubt) {
    constexpr double least = std::numeric_limits<double>::denorm_min();
    std::string first, bending;
    ASSERT_TRUE(differentiation::differentiateText("sin(100*x)*exp(-x^2)", first));
    ASSERT_TRUE(differentiation::differentiateText(first, bending));
    const struct {
        std::string text;
        double x;
        const char* exact;
        bool doubtInDouble;  // whether `at` leaves the sign in doubt
    } rows[] = {
        // Both exponentials are kept as the least double: double reads their difference as 0
        // exactly, and `at` reads it again.
        {"exp(-x^2)-exp(-x^2-1)", 40.0, "8.50411002060847938143390608322602779405e-696", false},
        // The bending's two terms, some 1E-3830 each, cancel to within what double keeps of them.
        {bending, -93.9434, "1.947099445437993571470781654968927691839e-3832", true},
        {"exp(-x^2)*(x-3)", 40.0, "4.977722467144957497191726456740832664812e-694", false},
        {"sqr(exp(-x^2))", 40.0, "3.66787458417768721345549565426079821547e-348", false},
        {"exp(-x)^3", 800.0, "4.934503168738173589797726314146052938254e-1043", false},
        // Double reads the first exponential as the least double, and the product as some 5E-153.
        {"exp(-x-10)*exp(x/2)", 790.0, "1.290431123691885891902461649337687902204e-176", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const PreciseFormula f = compiled(row.text);
        const std::optional<Estimate> inDouble = f.at(row.x, Variable::X);
        ASSERT_TRUE(inDouble);
        EXPECT_EQ(withinRounding(*inDouble), row.doubtInDouble);
        const std::optional<Estimate> w = f.beyondUnderflow(row.x, Variable::X);
        ASSERT_TRUE(w);
        EXPECT_FALSE(withinRounding(*w));
        const Fifty exact(row.exact);
        if (abs(exact) >= std::numeric_limits<double>::min()) {
            EXPECT_LE(std::fabs(w->value - static_cast<double>(exact)), w->bound);
            EXPECT_LE(w->bound, 1e-11 * std::fabs(w->value));  // e^y carries |y| roundings of y
        } else {
            EXPECT_EQ(w->value, exact > 0 ? least : -least);
        }
        // As a 50-digit number it keeps its size however far below the doubles, to double's
        // precision (e^y carries |y| roundings of y, some 8800 of them for the bending, whose terms
        // cancel to a hundredth of themselves).
        const std::optional<Fifty> sized = f.beyondUnderflowInFifty(row.x, Variable::X);
        ASSERT_TRUE(sized);
        EXPECT_LE(abs(*sized - exact), 1e-8 * abs(exact));
    }
    // `at` itself reads a value that such a part leaves among the normal doubles so.
    const std::optional<Estimate> product = compiled("exp(-x-10)*exp(x/2)").at(790.0, Variable::X);
    ASSERT_TRUE(product);
    EXPECT_LE(std::fabs(product->value - 1.290431123691885891902461649337687902204e-176), product->bound);
    // Parts made from one kept part that round to the least double lose their ratios to it: where
    // they meet with opposite signs, `at` reads the sum again so (the slope of x^2*exp(-x)*sin(x) at
    // 752, whose sum double reads as -7.4E-321 with a bound of 1.5E-323).
    std::string slope;
    ASSERT_TRUE(differentiation::differentiateText("exp(-x)*sin(x)*x^2", slope));
    const std::optional<Estimate> rough = compiled(slope).at(752.0, Variable::X);
    ASSERT_TRUE(rough);
    EXPECT_FALSE(withinRounding(*rough));
    EXPECT_LE(std::fabs(rough->value - 7.483396639800368968972556574627277105749e-322), rough->bound);
    // 0 exactly stays 0 within rounding.
    const std::optional<Estimate> zero = compiled("exp(-x^2)*x-exp(-x^2)*x").beyondUnderflow(40.0, Variable::X);
    ASSERT_TRUE(zero);
    EXPECT_TRUE(withinRounding(*zero));
    // A sign it leaves in doubt gives no size: parts that cancel, beyond the doubles or among them.
    EXPECT_FALSE(compiled("exp(-x^2)*x-exp(-x^2)*x").beyondUnderflowInFifty(40.0, Variable::X));
    EXPECT_FALSE(compiled("sin(x)^2+cos(x)^2-1").beyondUnderflowInFifty(1.0, Variable::X));
    const struct {
        const char* text;
        double x;
    } unfollowed[] = {
        {"sin(exp(-x))", 800.0},  // a sine of a part beyond the doubles
        {"exp(-x)^0.5", 800.0},   // a power of it that is not whole
        {"exp(-800)*x", 1.0},     // a part without a variable, kept as the least double
    };
    for (const auto& row : unfollowed) {
        EXPECT_FALSE(compiled(row.text).beyondUnderflow(row.x, Variable::X)) << row.text;
        EXPECT_FALSE(compiled(row.text).beyondUnderflowInFifty(row.x, Variable::X)) << row.text;
    }
}

// Whether a formula is 0 nowhere over a stretch comes from the mathematics of its parts, not from
// their rounding: a value that underflows (in double and in 50 digits alike) keeps the sign of its
// formula, and a reciprocal is never 0. A part may come near 0 at a place without a value (x/sec(x)
// beside pi/2, exp(tan(x)) beside a pole of tan): such a limit counts as 0, as does any part that may
// be 0, or a sum of parts of either sign.
TEST(PreciseFormulaArithmetic, ZeroFreeStretchesFollowTheMathematics) {
    struct Row {
        const char* text;
        Variable v;
        double lo, hi;
        bool zeroFree;
    };
    const Row rows[] = {
        // Above 0 wherever there is a value, however far the value underflows.
        {"exp(0-x^2)", Variable::X, 20.0, 1e30, true},
        {"cosh(x)*sech(x)+exp(0-800)", Variable::X, 1e3, 1e4, true},
        {"actan(x)", Variable::X, -1e30, 1e30, true},
        // A positive base's power, even where it underflows in 50 digits ((1.4E+14)^(-1.4E+14)).
        {"u^(100-u)", Variable::U, 1.4e14, 4.019e14, true},
        {"u^(100-u)", Variable::U, 0.0, 1.0, false},
        // A negative base with a whole exponent; 0 to a positive power is 0.
        {"x^1000000000000000000000000000000", Variable::X, -3.0, -2.0, true},
        {"x^3", Variable::X, -3.0, -2.0, true},
        {"x^3", Variable::X, -3.0, 2.0, false},
        // Sums, products, quotients, negation; reciprocals of either sign.
        {"x^2+1", Variable::X, -1.0, 1.0, true},
        {"x^2", Variable::X, -1.0, 1.0, false},
        {"0-exp(x)*sqr(x)", Variable::X, 1.0, 2.0, true},
        {"sqr(x)", Variable::X, 0.0, 1.0, false},
        {"1/x", Variable::X, -1.0, 1.0, true},
        {"csech(x)+sec(x)", Variable::X, -1.0, 1.0, false},
        {"csech(x)*sec(x)", Variable::X, -1e30, 1e30, true},
        {"exp(x)-1", Variable::X, 1.0, 2.0, false},
        {"exp(x)-exp(0-x)", Variable::X, 1.0, 2.0, false},
        {"sin(x)^2+abs(x)", Variable::X, 1.0, 2.0, true},
        {"log(x)", Variable::X, 2.0, 3.0, false},
        {"int(x)", Variable::X, 0.5, 0.9, false},
        {"sin(x)", Variable::X, 1.0, 2.0, false},
        // Limits at places without a value: near 0 where a part grows without bound in a divisor
        // or a negative exponent, or where the base of a positive power comes near 0.
        {"x/sec(x)", Variable::X, 1.5, 1.6, false},
        {"0.0000000000001/csec(x)", Variable::X, -0.1, 0.1, false},
        {"exp(tan(x))", Variable::X, 1.5, 1.6, false},
        {"exp(0-1/x^2)", Variable::X, -0.1, 0.1, false},
        {"atan(x^(0-0.997)*x)", Variable::X, 0.0, 1.0, false},
        {"atan(x^(0-0.997))", Variable::X, 0.0, 1.0, true},
        {"x/int(x*x)", Variable::X, 0.9, 1.1, true},
        // A part without the variable: its sign where its rounding leaves none in doubt.
        {"sin(pi)+exp(x)", Variable::X, -1.0, 1.0, false},
        {"exp(0-800)*x", Variable::X, 1.0, 2.0, true},
        // No value there in mathematics, whatever the evaluator's rounding gives: no 0 either.
        {"log(0-x^2)", Variable::X, 1.0, 2.0, true},
        {"(csech(7/x))^0.5", Variable::X, -0.02, -0.001, true},
        {"(csech(7/x))^0.5", Variable::X, -0.02, 0.001, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(compiled(r.text).zeroFreeOver(r.lo, r.hi, r.v), r.zeroFree) << r.lo << ".." << r.hi;
    }
    // The fixed variables, and the stretch in either order.
    const PreciseFormula scaled = compiled("t*exp(x)");
    EXPECT_TRUE(scaled.zeroFreeOver(2.0, 1.0, Variable::X, {.t = -2.0}));
    EXPECT_FALSE(scaled.zeroFreeOver(1.0, 2.0, Variable::X, {.t = 0.0}));
}

// The formula as mathematics has it, where the evaluator's ranges and smallest divisor leave it no
// value: read beyond every double towards a place (its limits), infinite beyond 50 digits' own range,
// and without a value outside a function's domain or at a division by 0.
TEST(PreciseFormulaArithmetic, UnboundedValuesFollowTheMathematics) {
    const auto tiny = [](int k) { return pow(Fifty(10), -k); };
    // x^(-0.997)*x is x^0.003 (mpmath: 1E-3000 to the 0.003 is 1E-9); the evaluator has none below
    // 6.6E-310, where x^(-0.997) overflows.
    const auto slow = compiled("x^(-0.997)*x").unbounded(tiny(3000), Variable::X);
    ASSERT_TRUE(slow);
    EXPECT_NEAR(static_cast<double>(*slow / tiny(9)), 1.0, 1e-12);
    EXPECT_FALSE(compiled("x^(-0.997)*x").at(1e-310, Variable::X));
    // 7/x below the smallest divisor: csech(7E+30) is 2e^(-7E+30), below 50 digits' range.
    const auto small = compiled("(csech(7/x))^0.5").unbounded(tiny(30), Variable::X);
    ASSERT_TRUE(small);
    EXPECT_EQ(*small, 0);
    // Beyond every range: exp(1/x) at 1E-300 is infinite, exp(tan(x)) just below pi/2 too.
    const auto huge = compiled("exp(1/x)").unbounded(tiny(300), Variable::X);
    ASSERT_TRUE(huge);
    EXPECT_TRUE((boost::multiprecision::isinf)(*huge));
    const auto pole = compiled("exp(tan(x))").unbounded(Fifty(1.5707963267948963), Variable::X);
    ASSERT_TRUE(pole);
    EXPECT_TRUE((boost::multiprecision::isinf)(*pole));
    // No value outside a domain or at a division by 0; x/x is 1 however close to 0.
    EXPECT_FALSE(compiled("atanh(x)").unbounded(Fifty(2), Variable::X));
    EXPECT_FALSE(compiled("log(x)").unbounded(Fifty(-1), Variable::X));
    EXPECT_FALSE(compiled("acosh(x)").unbounded(Fifty("0.5"), Variable::X));
    EXPECT_FALSE(compiled("x/int(x*x)").unbounded(tiny(30), Variable::X));
    EXPECT_FALSE(compiled("(0-1)^x").unbounded(Fifty("0.5"), Variable::X));
    const auto one = compiled("x/x").unbounded(tiny(3000000), Variable::X);
    ASSERT_TRUE(one);
    EXPECT_EQ(*one, 1);
}

// A divisor that changes sign across a stretch is bisected by its sign to where the formula has
// no value: the pole however little the formula shows of it at the ends.
TEST(PreciseFormulaArithmetic, PolesAreFoundByTheSignsOfTheirDivisors) {
    struct Case {
        const char* formula;
        double lo, hi;
        std::optional<double> pole;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"sin(x)^3/(x+3)+0.5*x^5", -3.054, -2.811, -3.0},
             {"sin(x)^3/(x+3)+0.5*x^5", -2.9, -2.8, std::nullopt},
             // The second factor of a product, and a divisor inside a function's argument.
             {"1/((x-0.5)*(x+2))+x", 0.0, 1.0, 0.5},
             {"exp(1/(x-1.25))", 1.0, 2.0, 1.25},
             // A product whose factors both change sign keeps its own: none is told.
             {"1/((x-0.5)*(x-0.7))", 0.0, 1.0, std::nullopt},
             {"x^2+1", -1.0, 1.0, std::nullopt},
             // A stretch across the whole of the doubles.
             {"1/(x-3)", -1.7e308, 1.7e308, 3.0},
             // An end beside another pole, below the smallest divisor of the evaluator there.
             {"0.5*x^2/(x-0.78)-2/(x-0.29)^2", 0.290001, 1.6333333, 0.78},
         }) {
        const PreciseFormula f = compiled(c.formula);
        const std::optional<double> at = f.poleBetween(c.lo, c.hi, Variable::X);
        ASSERT_EQ(at.has_value(), c.pole.has_value()) << c.formula;
        if (!at) continue;
        EXPECT_NEAR(*at, *c.pole, 1e-5) << c.formula;
        EXPECT_FALSE(f.at(*at, Variable::X)) << c.formula;
    }
    // The poles of functions: where tan has values up to its pole on both sides, the last double
    // before it; where sec and csec have none within the evaluator's least divisor of it, a place
    // there. Asked for the divisions alone, none.
    const double halfPi = std::acos(-1.0) / 2.0;
    EXPECT_EQ(compiled("tan(x)+x").poleBetween(1.0, 2.0, Variable::X), halfPi);
    for (const char* formula : {"tan(x)+x", "x*sec(x)", "1/(1+x^2)-csec(x+pi/2)"}) {
        const PreciseFormula f = compiled(formula);
        const std::optional<double> at = f.poleBetween(1.0, 2.0, Variable::X);
        ASSERT_TRUE(at) << formula;
        EXPECT_NEAR(*at, halfPi, 1e-6) << formula;
        EXPECT_FALSE(f.poleBetween(1.0, 2.0, Variable::X, {}, false)) << formula;
    }
}

// 50 digits tell what double cannot: a difference that double sees only as noise, and a value that
// the float range of the evaluator's sech rule would call 0 is the mathematical one.
TEST(PreciseFormulaArithmetic, FiftyDigitsDecideWhatDoubleCannot) {
    // (1+x)^2-1-2x-x^2 is 0 for every x; sin(x)-(x-x^3/6+x^5/120) is about x^7/5040, not 0.
    const PreciseFormula zero = compiled("(1+x)^2-1-2*x-x^2");
    const PreciseFormula touch = compiled("sin(x)-(x-x^3/6+x^5/120)");
    for (const double x : {1e-3, 3e-3, 1e-2}) {
        SCOPED_TRACE(x);
        EXPECT_LT(static_cast<double>(abs(*zero.exact(x, Variable::X))), 1e-48);
        const double tail = static_cast<double>(*touch.exact(x, Variable::X));
        // mpmath: sin(x) - x + x^3/6 - x^5/120 = -x^7/5040 + x^9/362880 - ...
        EXPECT_NEAR(tail, -std::pow(x, 7) / 5040.0 + std::pow(x, 9) / 362880.0,
                    1e-6 * std::pow(x, 7) / 5040.0);
        EXPECT_TRUE(withinRounding(*touch.at(x, Variable::X)));
    }
    // sech(800) = 2/(e^800+e^-800) = 7.3357491683553744e-348 (mpmath), below every double.
    const auto s = compiled("sech(x)").exact(800.0, Variable::X);
    ASSERT_TRUE(s);
    EXPECT_GT(*s, 0);
    EXPECT_LT(static_cast<double>(abs(*s / Fifty("7.33574916835537442691099130852e-348") - 1)), 1e-15);
}

// An argument that double rounds into a function's domain may lie outside it in 50 digits: the 50
// digits then give no value, and nothing is thrown. asech has none at 1 + 1E-20 (1 in double, where
// it is 0).
TEST(PreciseFormulaArithmetic, FiftyDigitsOutsideTheDomainGiveNoValue) {
    std::optional<Fifty> e;
    EXPECT_NO_THROW(e = compiled("asech(1+0.00000000000000000001)").exact(0.5, Variable::X));
    EXPECT_FALSE(e.has_value());
    // Inside the domain the value stands: acosh(cos(0.0000000000001) + 0.00000000000000000001)
    // = acosh(1 + 1E-20 - 5E-27) = 1.4142132088...E-10 (mpmath).
    const auto inside = compiled("acosh(cos(0.0000000000001)+0.00000000000000000001)").exact(0.5, Variable::X);
    ASSERT_TRUE(inside);
    EXPECT_NEAR(static_cast<double>(*inside), 1.41421320881e-10, 1e-20);
}

// A part written more than once is evaluated once and read again: the differentiator's long texts
// still give the mathematical values, parts that differ only in the order of their operands or in
// the digits of a number stay apart, a part without a value leaves the formula without one, and
// formulas with more parts kept or deeper than the evaluation's scratch space in place still read.
TEST(PreciseFormulaArithmetic, PartsWrittenAgainAreReadAgain) {
    // The second and third derivatives of x*exp(-x)*sin(3*x), as the differentiator writes them
    // (the third is thousands of characters of the same few parts), against mpmath.
    struct Row {
        double x;
        const char* second;
        const char* third;
    };
    const std::vector<Row> rows = {
        {0.7, "-3.7090523315513350638655894292446823388565561012587",
         "5.1851830840283301988237120160084046634972872858772"},
        {2.3, "-1.8209840312004246530951292966532351914018833922088",
         "-2.7817745973711585535013159263212965280978734109827"},
        {-0.9, "-30.815870038615466999531726368297212361601362445455",
         "53.828749033259077516400606158013450494245166670964"},
    };
    std::string first, second, third;
    ASSERT_TRUE(differentiation::differentiateText("x*exp(-x)*sin(3*x)", first));
    ASSERT_TRUE(differentiation::differentiateText(first, second));
    ASSERT_TRUE(differentiation::differentiateText(second, third));
    ASSERT_GT(third.size(), 3000u);
    const PreciseFormula d2 = compiled(second), d3 = compiled(third);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        for (const auto& [f, text] : {std::pair{&d2, row.second}, std::pair{&d3, row.third}}) {
            const Fifty exact(text);
            const auto bounded = f->at(row.x, Variable::X);
            ASSERT_TRUE(bounded);
            EXPECT_LE(std::fabs(bounded->value - static_cast<double>(exact)), bounded->bound);
            EXPECT_LE(bounded->bound, 1e-13 * std::fabs(bounded->value));
            EXPECT_EQ(f->value(row.x, Variable::X), bounded->value);
            EXPECT_LE(static_cast<double>(abs(*f->exact(row.x, Variable::X) - exact)), 1e-44 * std::fabs(bounded->value));
        }
    }
    // Operands in the other order are another part.
    EXPECT_EQ(compiled("(x-2)/(2-x)").value(5.0, Variable::X), -1.0);
    EXPECT_EQ(compiled("x^2-2^x+sin(x-1)/sin(1-x)").value(3.0, Variable::X), 0.0);
    // The same double, other digits: in 50 digits 0.1 and the double nearest it differ by
    // 5.55111512312578270211815834045e-18 (mpmath).
    const PreciseFormula digits = compiled("x*0.1-x*0.1000000000000000055511151231257827021181583404541015625");
    EXPECT_EQ(digits.value(1.0, Variable::X), 0.0);
    EXPECT_LT(static_cast<double>(abs(*digits.exact(1.0, Variable::X) / Fifty("5.55111512312578270211815834045e-18") + 1)),
              1e-25);
    // A power to the exponent 0 is 1 where its base has a value, and nothing where it has none,
    // whether the base was met before or not.
    for (const char* text : {"sqr(x)^0", "log(x)+log(x)^0", "log(x)^0+log(x)", "(x^0+sqr(x)^0)^0"}) {
        SCOPED_TRACE(text);
        const PreciseFormula f = compiled(text);
        EXPECT_FALSE(f.at(-1.0, Variable::X));
        EXPECT_FALSE(f.exact(-1.0, Variable::X));
        EXPECT_TRUE(std::isnan(f.value(-1.0, Variable::X)));
        EXPECT_TRUE(f.at(4.0, Variable::X));
    }
    EXPECT_EQ(compiled("log(x)+log(x)^0").value(1.0, Variable::X), 1.0);
    EXPECT_EQ(*compiled("x^0*(x-1)^0").exact(1.0, Variable::X), 1);
    // A part without a value, met again, leaves none.
    const PreciseFormula twice = compiled("sqr(x-2)+sqr(x-2)");
    EXPECT_FALSE(twice.at(1.0, Variable::X));
    EXPECT_FALSE(twice.exact(1.0, Variable::X));
    EXPECT_TRUE(std::isnan(twice.value(1.0, Variable::X)));
    EXPECT_EQ(twice.value(6.0, Variable::X), 4.0);
    // A hundred parts kept (sin(x+k), each twice), and a sum of three thousand terms nested as
    // deep: sum of sin(0.3+k)^2 for k = 1..100 = 50.144714971836754488400327809451009919949143132202
    // (mpmath at the double 0.3).
    std::string squares, sum = "x";
    for (int k = 1; k <= 100; ++k)
        squares += (k > 1 ? "+" : "") + std::string("sin(x+") + std::to_string(k) + ")*sin(x+" + std::to_string(k) + ")";
    for (int k = 1; k < 3000; ++k) sum = "(" + sum + "+x)";
    const PreciseFormula kept = compiled(squares), deep = compiled(sum);
    const Fifty squaresExact("50.144714971836754488400327809451009919949143132202");
    const auto bounded = kept.at(0.3, Variable::X);
    ASSERT_TRUE(bounded);
    EXPECT_LE(std::fabs(bounded->value - static_cast<double>(squaresExact)), bounded->bound);
    EXPECT_LT(static_cast<double>(abs(*kept.exact(0.3, Variable::X) - squaresExact)), 1e-45);
    EXPECT_EQ(deep.value(0.5, Variable::X), 1500.0);
    EXPECT_EQ(*deep.exact(0.5, Variable::X), 1500);
}

// Parts without a variable are evaluated once, when the text is read, in each arithmetic: with π
// as π and the 50-digit values kept, and a part without a value leaves the formula without one
// wherever it is evaluated.
TEST(PreciseFormulaArithmetic, PartsWithoutAVariableKeepTheirValues) {
    // sin(cosh(2*pi)) = -0.652884180089686895332347219811683981294472448 (mpmath).
    const Fifty constant("-0.652884180089686895332347219811683981294472448");
    for (const char* text : {"sin(cosh(2*pi))", "x*0+sin(cosh(2*pi))"}) {
        SCOPED_TRACE(text);
        const PreciseFormula f = compiled(text);
        const auto bounded = f.at(0.75, Variable::X);
        ASSERT_TRUE(bounded);
        EXPECT_LE(std::fabs(bounded->value - static_cast<double>(constant)), bounded->bound);
        EXPECT_GT(bounded->bound, 0.0);
        EXPECT_EQ(f.value(0.75, Variable::X), bounded->value);
        EXPECT_LT(static_cast<double>(abs(*f.exact(0.75, Variable::X) - constant)), 1e-40);
    }
    // x*(0-1)+x is 0 in every arithmetic, and exactly: whole numbers carry no rounding.
    const auto cancelled = compiled("x*(0-1)+x").at(0.3, Variable::X);
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->value, 0.0);
    const PreciseFormula broken = compiled("x+log(1-1)");
    for (const double x : {-1.0, 0.0, 2.0}) {
        EXPECT_FALSE(broken.at(x, Variable::X));
        EXPECT_FALSE(broken.exact(x, Variable::X));
        EXPECT_TRUE(std::isnan(broken.value(x, Variable::X)));
    }
}

// Evaluated for its sign alone, a formula has a value where `at` has one, and its sign (zero within
// rounding included) is that of `at`, whatever the error of the argument: its bound, where it is not
// `at`'s, is no smaller. Sines and cosines inside tan, log, sech or a quotient, the edges of sqr and
// log, arguments near 1E+38 and errors up to whole periods are looked at.
// The slope and the bending of sin(x)/exp(x) as the differentiator writes them divide by exp(x)^2
// and its square, which leave the doubles from x = 354.9 (the bending from 177.4) on: read as a
// derivative's text, such a part keeps its exponent apart, and the derivative has its value (mpmath,
// 40 digits). The same text read as a formula of its own has none there, and a derivative's text
// still has none where a rule of the evaluator gives none.
TEST(PreciseFormulaArithmetic, DerivativeTextsKeepPartsBeyondTheDoubles) {
    const std::vector<std::string> texts = derivativeTexts("sin(x)/exp(x)", 2);
    ASSERT_EQ(texts.size(), 2u);
    const struct {
        double x;
        size_t order;
        double exact;
    } rows[] = {
        {400.0, 1, 6.236233098029322015541596123830429082959e-175},
        {400.0, 2, 2.012063154066738786819058670491674591326e-174},
        {700.0, 1, -1.363667064935631221178939659803232536396e-304},
        {700.0, 2, 1.65465944793074220339491748861009414185e-304},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("derivative " + std::to_string(row.order) + " at " + std::to_string(row.x));
        const PreciseFormula derivative = PreciseFormula::derivativeOf(texts[row.order - 1]);
        for (const std::optional<Estimate>& e :
             {derivative.at(row.x, Variable::X), derivative.atForSign(row.x, Variable::X)}) {
            ASSERT_TRUE(e);
            EXPECT_LE(std::fabs(e->value - row.exact), e->bound);
            EXPECT_LT(e->bound, 1e-12 * std::fabs(row.exact));
        }
        EXPECT_FALSE(PreciseFormula(texts[row.order - 1]).at(row.x, Variable::X));
    }
    // Left to the rules: a logarithm of a negative part, a divisor below the smallest.
    const PreciseFormula logSlope =
        PreciseFormula::derivativeOf(derivativeTexts("log(x)*sin(x)/exp(x)", 1)[0]);
    EXPECT_FALSE(logSlope.at(-400.0, Variable::X));
    EXPECT_TRUE(logSlope.at(400.0, Variable::X));
    EXPECT_FALSE(PreciseFormula::derivativeOf(derivativeTexts("exp(x)^2/x", 1)[0]).at(1e-9, Variable::X));
}

TEST(PreciseFormulaArithmetic, ForTheSignAlwaysTheSignOfAt) {
    std::string first, second, third;
    ASSERT_TRUE(differentiation::differentiateText("x*exp(-x)*sin(3*x)", first));
    ASSERT_TRUE(differentiation::differentiateText(first, second));
    ASSERT_TRUE(differentiation::differentiateText(second, third));
    const std::vector<std::string> texts = {
        "sin(3*x)*cos(x/7)", "sin(x)^2-0.25", "exp(sin(x))*x-1", "tan(sin(x))", "log(2+sin(x))",
        "sqr(sin(x))", "sech(5*cos(x))", "1/sin(x)", "atan(cos(x)-0.5)", "int(3*sin(x))", third,
    };
    std::vector<double> places;
    for (double x = -10.0; x <= 10.0; x += 0.37) places.push_back(x);
    for (const double x : {0.0, M_PI, -M_PI / 2.0, 1e-300, 3.3e38, -1e30, std::asin(0.5)}) places.push_back(x);
    int inDoubt = 0, cheaper = 0;
    for (const std::string& text : texts) {
        const PreciseFormula f = compiled(text);
        for (const double x : places) {
            for (const double error : {0.0, 1e-12, 1e-3, 3.0, 0.5 * std::fabs(x)}) {
                SCOPED_TRACE(text + " at " + std::to_string(x) + " +- " + std::to_string(error));
                const auto exact = f.at(x, Variable::X, error), forSign = f.atForSign(x, Variable::X, error);
                ASSERT_EQ(static_cast<bool>(exact), static_cast<bool>(forSign));
                if (!exact) continue;
                EXPECT_EQ(withinRounding(*exact), withinRounding(*forSign));
                EXPECT_EQ(exact->value, forSign->value);
                EXPECT_GE(forSign->bound, exact->bound);
                inDoubt += withinRounding(*exact);
                cheaper += forSign->bound > exact->bound;
            }
        }
    }
    // Both kinds of place are met: signs in doubt, and signs told by the larger bound.
    EXPECT_GT(inDoubt, 100);
    EXPECT_GT(cheaper, 500);
}

// A range end or position typed as a formula is its value in double with π, rounded once: the
// float nearest the exact value (mpmath), where the 32-bit evaluator's 5*pi lay 1.3 float steps off.
TEST(PreciseFormulaArithmetic, ConstantFormulasRoundOnceToTheNearestFloat) {
    struct Row {
        const char* text;
        float nearest;  // mpmath: the float nearest the exact value
    };
    const std::vector<Row> rows = {
        {"5*pi", 0x1.f6a7a2p+3f},    // 15.707963267948966 -> 15.707962989807129
        {"-5*pi", -0x1.f6a7a2p+3f},  //
        {"10*pi", 0x1.f6a7a2p+4f},   // 31.415926535897932
        {"5*pi/2", 0x1.f6a7a2p+2f},  // 7.8539816339744831
        {"12*pi", 0x1.2d97c8p+5f},   // 37.699111843077519 (0.025 of a float step from it)
        {"4*pi", 0x1.921fb6p+3f},    // 12.566370614359173
        {"sqr(2)", 0x1.6a09e6p+0f},  // 1.4142135623730950
        {"1/3", 0x1.555556p-2f},     // 0.33333333333333333
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(nearestFloat(compiled(row.text)), std::optional<float>(row.nearest));
    }
    // No value, and values beyond the floats, are nothing.
    EXPECT_FALSE(nearestFloat(compiled("log(0)")));
    EXPECT_FALSE(nearestFloat(compiled("exp(100)")));
    EXPECT_FALSE(nearestFloat(PreciseFormula("RND ")));
}

// The formula's derivatives from one pass in Taylor jets against mpmath's (60 digits) at the same
// double: each lies within its bound of the exact derivative, and the bound is small enough to tell
// the sign of any derivative that is not nearly 0. Near a pole (tan beside pi/2), beside a domain
// edge (log and sqr near 0), a quotient, powers with a fractional and a variable exponent.
TEST(PreciseFormulaJets, DerivativesLieWithinTheirBoundsOfTheExactOnes) {
    struct Row {
        const char* text;
        double x;
        std::vector<const char*> exact;  // f, f', f'', ...
    };
    const std::vector<Row> rows = {
        {"sin(5000*x)^2", 0.3, {"0.98784109994286307215", "1095.9498714146319687", "-48784109.994286307215", "-109594987141.46319687", "4878410999428630.7215"}},
        {"x*exp(-x)*sin(3*x)", 2.1, {"0.004323837416460665588", "0.76910157220913692629", "-0.84680681436642054971", "-6.7690982611446509685", "16.203309959361153457"}},
        {"sin(x)/x", 0.75, {"0.90885168003111222231", "-0.23621708154305511467", "-0.27893946258296524987", "0.14017269183343315106"}},
        {"tan(x)", 1.5707, {"10381.327417569786588", "107771959.95078617414", "2237632005364.6589951", "69688771678715314.543"}},
        {"log(x)+sqr(x)", 0.3, {"-0.65625024682076992631", "4.2462042625086103293", "-12.632562659736573444", "81.681331817201390133"}},
        {"atan(x^2-1)*cosh(x)", -0.4, {"-0.75530183381987131904", "-0.22009344484544402504", "1.2972603130361258692", "-6.3805564803693727534", "25.870833044833589055"}},
        {"(x+0.1)^3.5/sinh(x)", 1.7, {"2.9574972114577779606", "2.5889736782627840102", "-0.50591891146198848066", "-2.6501869558627689791"}},
        {"x^x", 0.5, {"0.7071067811865475244", "0.21697770945227392854", "1.4807937842741703085", "-1.5061305392232571048"}},
        {"exp(-x^2)*cos(pi*x)", 0.7, {"-0.36009275966671504534", "-1.0529225109306030106", "7.928123444492903229", "-1.4090343555521860241", "-154.44902804097940978"}},
        {"1/(x-2)+500", 1.5, {"498.0", "-4.0", "-16.0", "-96.0"}},
    };
    for (const Row& row : rows) {
        const PreciseFormula f = compiled(row.text);
        const int order = static_cast<int>(row.exact.size()) - 1;
        const std::optional<Derivatives> d = f.derivatives(row.x, Variable::X, order);
        ASSERT_TRUE(d) << row.text;
        for (int k = 0; k <= order; ++k) {
            SCOPED_TRACE(std::string(row.text) + " derivative " + std::to_string(k));
            const double exact = std::strtod(row.exact[k], nullptr);
            EXPECT_LE(std::fabs(d->at[k].value - exact), d->at[k].bound + 0x1p-52 * std::fabs(exact));
            EXPECT_LT(d->at[k].bound, 1e-9 * std::max(1.0, std::fabs(exact)));
        }
    }
}

// The jet of atan(u) divides by 1 + u^2, which is 1 or more whatever the bound of u: where u is the
// sine of a vast argument (x + 1 at 1E+17 rounds by 8, and its sine is known only to within 2) the
// jet still has the derivatives, each within its bound of the exact one (mpmath, 60 digits).
TEST(PreciseFormulaJets, AnArctangentKeepsItsJetWhereItsArgumentIsBlurred) {
    const std::vector<const char*> exact = {"-0.7834732094042557674594874", "-0.04395861800742353051908538",
                                            "0.5038461645015097362511457"};
    const std::optional<Derivatives> d = compiled("atan(sin(x+1))").derivatives(1e17, Variable::X, 2);
    ASSERT_TRUE(d);
    for (size_t k = 0; k < exact.size(); ++k) {
        const double e = std::strtod(exact[k], nullptr);
        EXPECT_LE(std::fabs(d->at[k].value - e), d->at[k].bound) << "derivative " << k;
        EXPECT_TRUE(std::isfinite(d->at[k].bound)) << "derivative " << k;
    }
}

// Where the derivatives' own texts might have no value although the formula has one, or where the
// formula has none, the jet gives nothing and the texts decide: a function without a recurrence, a
// divisor whose powers in the texts come near the smallest divisor (x^4 at 0.01), the 0 of a square
// root, another variable, a place without a value.
TEST(PreciseFormulaJets, NothingWhereTheTextsMustDecide) {
    struct Row {
        const char* text;
        double x;
        int order;
    };
    const std::vector<Row> rows = {
        {"abs(x)", 1.0, 1},   {"int(x)*x", 1.5, 1}, {"1/x", 0.01, 2},  {"log(x)", 0.01, 3},
        {"sqr(x)", 0.0, 1},   {"x*y", 1.0, 1},       {"log(x)", -1.0, 1}, {"x^0.5", 0.0, 1},
        {"exp(x)/exp(x)", 240.0, 1},
    };
    for (const Row& row : rows)
        EXPECT_FALSE(compiled(row.text).derivatives(row.x, Variable::X, row.order)) << row.text << " at " << row.x;
    // The same formulas where the texts have values well inside their domains: the jet has them too.
    EXPECT_TRUE(compiled("1/x").derivatives(0.5, Variable::X, 2));
    EXPECT_TRUE(compiled("log(x)").derivatives(0.5, Variable::X, 3));
    // A formula that can never have them is known as such at once: a function without a recurrence
    // (outside a part without the variable), another variable, no variable at all.
    for (const char* text : {"abs(x)", "asinh(sin(x/x))", "x*y", "sin(cosh(2*pi))"})
        EXPECT_FALSE(compiled(text).hasJets(Variable::X)) << text;
    for (const char* text : {"x*exp(-x)*sin(3*x)", "x*abs(2)+tan(x)^x"})
        EXPECT_TRUE(compiled(text).hasJets(Variable::X)) << text;
}

// One jet of a high order answers for every lower order exactly as the jet of that order would:
// the same derivatives to the bit, and nothing for an order whose own jet gives nothing. The places
// include those where only the higher orders are fragile (the powers of a divisor in the texts come
// near the smallest divisor from the second or third order on: 1/x at 0.0025, log(x) at 0.04,
// x^2.5 at 0.045; a derivative over 1e100 from the third: exp(x^2) at 15.5).
TEST(PreciseFormulaJets, AHigherJetAnswersForEachLowerOrder) {
    struct Row {
        const char* text;
        double x;
    };
    const std::vector<Row> rows = {
        {"1/x", 0.0025},         {"1/x", 0.5},           {"log(x)", 0.04},       {"x^2.5", 0.045},
        {"sqr(x)", 0.03},        {"exp(x^2)", 15.5},     {"x^x", 0.05},          {"tan(x)", 1.5707},
        {"atan(x)/(x-1)", 1.02}, {"sin(5000*x)^2", 0.3}, {"abs(x)", 1.0},        {"log(x)", -1.0},
    };
    bool someOrderFragileAlone = false;
    for (const Row& row : rows) {
        const PreciseFormula f = compiled(row.text);
        const std::optional<Derivatives> high = f.jet(row.x, Variable::X, kJetOrder);
        for (int order = 0; order <= kJetOrder; ++order) {
            SCOPED_TRACE(std::string(row.text) + " at " + std::to_string(row.x) + " order " + std::to_string(order));
            const std::optional<Derivatives> own = f.derivatives(row.x, Variable::X, order);
            ASSERT_EQ(own.has_value(), high && high->trusted >= order);
            if (!own) continue;
            for (int k = 0; k <= order; ++k) {
                EXPECT_EQ(own->at[k].value, high->at[k].value) << k;
                EXPECT_EQ(own->at[k].bound, high->at[k].bound) << k;
            }
        }
        someOrderFragileAlone = someOrderFragileAlone || (high && high->trusted >= 1 && high->trusted < kJetOrder);
    }
    EXPECT_TRUE(someOrderFragileAlone);
}

// The jets at the samples: each place's jet is the formula's own at that place (0 and -0 apart),
// made once; any other place is not held.
TEST(PreciseFormulaJets, SampleJetsHoldTheSamplesOnly) {
    const PreciseFormula f = compiled("x*exp(-x)*sin(3*x)+log(x+2)");
    const std::vector<double> places = {-1.5, -0.0, 0.0, 0.25, 0.25, 1.0f / 3.0f, -3.0};
    const SampleJets jets(f, Variable::X, places, 2);
    for (const double t : places) {
        const std::optional<Derivatives>* held = jets.find(t);
        ASSERT_NE(held, nullptr) << t;
        const std::optional<Derivatives> own = f.jet(t, Variable::X, 2);
        ASSERT_EQ(held->has_value(), own.has_value()) << t;
        if (!own) continue;
        for (int k = 0; k <= 2; ++k) EXPECT_EQ(std::bit_cast<uint64_t>((*held)->at[k].value),
                                               std::bit_cast<uint64_t>(own->at[k].value)) << t << " " << k;
        EXPECT_EQ(jets.find(t), held) << "made once";
    }
    // -3 lies outside the domain of log(x+2): held, without a jet.
    EXPECT_FALSE(*jets.find(-3.0));
    EXPECT_NE(jets.find(-0.0), jets.find(0.0));
    for (const double t : {0.5, 1.0 / 3.0, 0.25 + 0x1p-40, -1.4999999999999998})
        EXPECT_EQ(jets.find(t), nullptr) << t;
}

// The derivatives for their signs against the differentiator's texts evaluated for the sign, at
// every place of a fine grid and beside poles and domain edges: where the text has a value, so do
// they, and where the text's sign is clear, theirs is the same; where the text has none, neither do
// they. The jet tells many signs the text leaves in doubt nowhere: a sign it leaves in doubt is the
// text's.
TEST(PreciseFormulaJets, SignsAreThoseOfTheDerivativeTexts) {
    const std::vector<std::string> formulas = {
        "sin(5000*x)^2", "x*exp(-x)*sin(3*x)", "sin(x)/x", "tan(x)", "log(x)+sqr(x)", "1/(x-2)+500",
        "(x+0.004)/x", "sqr(x^2)", "((x+1)^2)^0.03", "x^x", "atan(1/x)", "x^3-2*x", "sinh(x)*cos(x^2)",
        "exp(-x^2)", "(x+1)*(x+1.0005)*(x+1.001)",
    };
    std::vector<double> places;
    for (int k = -3000; k <= 3000; ++k) places.push_back(k / 1000.0);
    for (const double x : {1e-3, 1e-6, 1e-12, 2.0 - 1e-9, 2.0 + 1e-7, M_PI / 2.0, -1.0, -1.0005, 0.0})
        for (const double side : {-1.0, 1.0}) places.push_back(side * x);
    int fromJet = 0;
    for (const std::string& formula : formulas) {
        const PreciseFormula f = compiled(formula);
        DerivativeSigns signs(f, Variable::X);
        std::vector<PreciseFormula> texts;
        for (const std::string& postfix : derivativeTexts(formula, 3)) {
            texts.emplace_back(postfix);
            signs.append(texts.back());
        }
        ASSERT_EQ(texts.size(), 3u) << formula;
        for (const double x : places) {
            for (size_t k = 1; k <= texts.size(); ++k) {
                SCOPED_TRACE(formula + " derivative " + std::to_string(k) + " at " + std::to_string(x));
                const std::optional<Estimate> own = texts[k - 1].atForSign(x, Variable::X), read = signs.at(k, x, 0.0);
                ASSERT_EQ(static_cast<bool>(own), static_cast<bool>(read));
                if (!own) continue;
                if (!withinRounding(*own)) {
                    ASSERT_FALSE(withinRounding(*read));
                    EXPECT_EQ(own->value > 0.0, read->value > 0.0);
                }
                fromJet += own->value != read->value;
            }
        }
    }
    EXPECT_GT(fromJet, 50000);
}

}  // namespace
}  // namespace precise_formula

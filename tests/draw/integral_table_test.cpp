// The integral table: integrals, polar areas, areas between two curves and arc lengths, each typed
// into the dialogs as the user types it, sampled, drawn, and its result line read back from the
// result box and held against the exact value that tests/data/make_integral_table.py computed with
// mpmath (tests/data/integral_table.tsv): end and interior singularities, logarithms, oscillation,
// kinks and jumps, long and reversed ranges, limits typed as formulas, explicit, parametric and
// polar curves, and integrals that do not exist or whose value lies beyond the float range.
//
// Tolerance: a printed value passes when it lies within the larger of
//   - 5e-7 of the exact value (the rounding to seven significant digits), and
//   - 1e-8 of the integral of |f| over the range (the area or the length itself for areas between
//     curves and arc lengths): a value below that prints as 0 or as any number that small.
// A row whose exact value is a message must print that message exactly.
// The limits are the 32-bit floats the range boxes store (a formula such as "2*pi" rounded once to
// the float nearest its value): the exact values run to those stored limits, and each row first
// checks that the dialog stored the limits the table was computed for.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "dialogs/curve_plot_model.h"
#include "dialogs/function_2d_model.h"
#include "draw_fixture.h"
#include "expr/number_text.h"

// Named apart: the test files are compiled in batches, where their own helpers would meet.
namespace integral_table {
namespace {

struct Row {
    int line = 0;  // in the table file
    std::string name, kind, formula1, formula2, from, to;
    float storedFrom = 0, storedTo = 0;
    std::string message;  // the expected message, or empty for a value
    double value = 0;
    double absIntegral = 0;
};

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(line);
    while (std::getline(in, cur, '\t')) out.push_back(cur);
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

// A number of the table, read without the process locale; the whole text must be the number.
double number(const std::string& text, int line) {
    const NumberPrefix n = scanNumber(text);
    if (n.length == 0 || n.length != text.size())
        ADD_FAILURE() << "integral_table.tsv line " << line << ": not a number: " << text;
    return n.value;
}

const std::vector<Row>& table() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> out;
        const std::filesystem::path path =
            std::filesystem::path(ORVANTA_TEST_DATA_DIR) / "integral_table.tsv";
        std::ifstream in(path);
        EXPECT_TRUE(in.good()) << path;
        std::string line;
        int lineNumber = 0;
        while (std::getline(in, line)) {
            ++lineNumber;
            if (line.empty() || line[0] == '#') continue;
            const std::vector<std::string> f = fields(line);
            if (f.size() != 10) {
                ADD_FAILURE() << "integral_table.tsv line " << lineNumber << ": " << f.size() << " fields";
                continue;
            }
            Row r;
            r.line = lineNumber;
            r.name = f[0], r.kind = f[1], r.formula1 = f[2], r.formula2 = f[3], r.from = f[4], r.to = f[5];
            // The stored limits are written as the doubles they are, exactly.
            r.storedFrom = static_cast<float>(number(f[6], lineNumber));
            r.storedTo = static_cast<float>(number(f[7], lineNumber));
            const bool isNumber = !f[8].empty() && scanNumber(f[8]).length == f[8].size();
            if (isNumber) {
                r.value = number(f[8], lineNumber);
                r.absIntegral = number(f[9], lineNumber);
            } else {
                r.message = f[8];
            }
            out.push_back(std::move(r));
        }
        return out;
    }();
    return rows;
}

bool isLength(const Row& r) {
    return r.kind == "len" || r.kind == "plen" || r.kind == "parlen";
}

// The graph of a row as its dialog writes it on OK. A reversed range is sampled over its ends in
// increasing order; the integral or length keeps the limits in the order typed.
std::shared_ptr<Graph> graphOf(const Row& r) {
    auto g = std::make_shared<Graph>();
    const bool reversed = r.storedFrom > r.storedTo;
    const std::string& low = reversed ? r.to : r.from;
    const std::string& high = reversed ? r.from : r.to;
    if (r.kind == "area") {
        dialogs::IntersectionDialogModel m;
        m.curve1 = r.formula1;
        m.curve2 = r.formula2;
        m.xMin = dialogs::FloatField(low);
        m.xMax = dialogs::FloatField(high);
        m.xSteps = "200";
        m.yMin = dialogs::FloatField("-1000");
        m.yMax = dialogs::FloatField("1000");
        m.apply(*g);
        return g;
    }
    const bool polar = r.kind == "pint" || r.kind == "plen";
    dialogs::Function2DDialogModel m;
    m.prepare(polar ? dialogs::Function2DCaller::Polar : dialogs::Function2DCaller::Cartesian, 10);
    if (r.kind == "parlen") {
        m.chooseForm(dialogs::kParametricForm);
        m.expression1 = r.formula1;
        m.expression2 = r.formula2;
    } else {
        m.chooseForm(dialogs::kExplicitForm);
        m.expression1 = r.formula1;
    }
    m.range1Min = dialogs::FloatField(low);
    m.range1Max = dialogs::FloatField(high);
    m.range1Steps = "100";
    m.range2Min = dialogs::FloatField("-1000");
    m.range2Max = dialogs::FloatField("1000");
    if (isLength(r)) {
        m.analysis.showArcLength = true;
        m.analysis.arcFrom = dialogs::FloatField(r.from);
        m.analysis.arcTo = dialogs::FloatField(r.to);
    } else {
        m.analysis.showIntegral = true;
        m.analysis.integralFrom = dialogs::FloatField(r.from);
        m.analysis.integralTo = dialogs::FloatField(r.to);
    }
    m.apply(*g);
    return g;
}

// The larger of 5e-7 of the value and 1e-8 of the integral of |f|.
double tolerance(const Row& r) {
    return std::max(5e-7 * std::fabs(r.value), 1e-8 * r.absIntegral);
}

class IntegralTableTest : public DrawTest {
protected:
    // Draws every row of the kinds given and checks its result line; returns the rows drawn.
    int checkRows(const std::vector<std::string>& kinds) {
        int drawn = 0;
        for (const Row& r : table()) {
            if (std::find(kinds.begin(), kinds.end(), r.kind) == kinds.end()) continue;
            ++drawn;
            checkRow(r);
        }
        return drawn;
    }

    void checkRow(const Row& r) {
        std::ostringstream what;
        what << "row \"" << r.name << "\" (line " << r.line << ": " << r.kind << " " << r.formula1
             << (r.formula2.empty() ? "" : " | " + r.formula2) << " from " << r.from << " to " << r.to << ")";
        ResultBox().setText("");
        const std::shared_ptr<Graph> g = graphOf(r);
        // The limits the exact value was computed for.
        if (isLength(r)) {
            ASSERT_EQ(g->LenFrom, r.storedFrom) << what.str();
            ASSERT_EQ(g->LenTo, r.storedTo) << what.str();
        } else if (r.kind != "area") {
            ASSERT_EQ(g->IntFrom, r.storedFrom) << what.str();
            ASSERT_EQ(g->IntTo, r.storedTo) << what.str();
        }
        g->GetPoints();
        g->Draw();
        const std::vector<std::string> out = lines();
        std::string head;
        if (r.kind == "area")
            head = "    相交区域的面积为 ";
        else if (isLength(r))
            head = "    曲线的弧长  从 " + formatNumber(r.storedFrom) + " 到 " + formatNumber(r.storedTo) +
                   "  长度为 ";
        else
            head = "    面积为 ";
        const auto line =
            std::find_if(out.begin(), out.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
        if (line == out.end()) {
            ADD_FAILURE() << what.str() << ": no line \"" << head << "\" in " << testing::PrintToString(out);
            return;
        }
        const std::string printed = line->substr(head.size());
        // With ORVANTA_DUMP_RESULTS naming a file, every row's printed line is added to it: the
        // lines of two builds compare line by line.
        if (const char* dump = std::getenv("ORVANTA_DUMP_RESULTS"))
            std::ofstream(dump, std::ios::app) << "## " << what.str() << "\n" << *line << "\n";
        if (!r.message.empty()) {
            EXPECT_EQ(printed, r.message)
                << what.str() << ": printed " << printed << ", expected " << r.message;
            return;
        }
        const NumberPrefix n = scanNumber(printed);
        const double tol = tolerance(r);
        if (n.length == 0 || n.length != printed.size() || !(std::fabs(n.value - r.value) <= tol)) {
            std::ostringstream expected;
            expected << std::setprecision(10) << r.value << " within " << std::setprecision(2) << tol;
            ADD_FAILURE() << what.str() << ": printed " << printed << ", expected " << expected.str();
        }
    }
};

class IntegralTableIntegrals : public IntegralTableTest {};
class IntegralTableAreas : public IntegralTableTest {};
class IntegralTableLengths : public IntegralTableTest {};

TEST_F(IntegralTableIntegrals, PrintedToTheirDigitsOrMessage) {
    EXPECT_GE(checkRows({"int"}), 100);
}

TEST_F(IntegralTableAreas, PolarAndBetweenCurvesPrintedToTheirDigitsOrMessage) {
    EXPECT_GE(checkRows({"pint", "area"}), 20);
}

TEST_F(IntegralTableLengths, PrintedToTheirDigitsOrMessage) {
    EXPECT_GE(checkRows({"len", "plen", "parlen"}), 30);
}

}  // namespace
}  // namespace integral_table

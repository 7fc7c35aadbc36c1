#pragma once
// One analysis of a 2D function as the user asks for it, read from arbitrary bytes: shared by the
// libFuzzer target (analysis_fuzzer.cpp) and its regression test (analysis_fuzz_test.cpp). The case
// goes through the 2D function dialog's model as typed (its OK checks included), is sampled and drawn
// into whatever OpenGL backend is installed, and the result box is read back.
//
// The bytes: the first one holds the switches (bit 0 polar, 1 roots, 2 maxima, 3 minima,
// 4 inflections, 5 integral, 6 arc length), then up to eight texts separated by '\n': the formula,
// the range's minimum and maximum, the step count, the integral's limits and the arc length's limits.
// A missing text keeps the dialog's own default.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/function_2d_model.h"
#include "draw/result_text.h"
#include "expr/errors.h"
#include "expr/globals.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"

namespace analysis_fuzz {

/// The most steps a case asks for: the analysis must answer within its time limit up to here.
inline constexpr long kMostSteps = 10000;

struct AnalysisCase {
    bool polar = false;
    bool roots = false, maxima = false, minima = false, inflections = false;
    bool integral = false, arcLength = false;
    std::string formula = "x";
    std::string rangeMin = "-3", rangeMax = "3", steps = "200";
    std::string integralFrom = "0", integralTo = "1", arcFrom = "0", arcTo = "1";
};

inline AnalysisCase decode(const uint8_t* data, size_t size) {
    AnalysisCase c;
    if (size == 0) return c;
    const uint8_t s = data[0];
    c.polar = s & 1;
    c.roots = s & 2;
    c.maxima = s & 4;
    c.minima = s & 8;
    c.inflections = s & 16;
    c.integral = s & 32;
    c.arcLength = s & 64;
    std::vector<std::string> texts(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == '\n')
            texts.emplace_back();
        else
            texts.back() += static_cast<char>(data[i]);
    }
    std::string* fields[] = {&c.formula,      &c.rangeMin,   &c.rangeMax, &c.steps,
                             &c.integralFrom, &c.integralTo, &c.arcFrom,  &c.arcTo};
    for (size_t k = 0; k < texts.size() && k < std::size(fields); ++k)
        if (size > 1) *fields[k] = texts[k];
    return c;
}

inline std::string encode(const AnalysisCase& c) {
    std::string out(1, static_cast<char>(c.polar | c.roots << 1 | c.maxima << 2 | c.minima << 3 |
                                         c.inflections << 4 | c.integral << 5 | c.arcLength << 6));
    for (const std::string* t : {&c.formula, &c.rangeMin, &c.rangeMax, &c.steps, &c.integralFrom,
                                 &c.integralTo, &c.arcFrom, &c.arcTo})
        out += *t + (t == &c.arcTo ? "" : "\n");
    return out;
}

/// Whether the step count stays within kMostSteps (the text as the dialog reads it: digits, at most
/// a sign); longer inputs are left out, not shortened, so that a kept input means what it says.
inline bool withinStepLimit(const std::string& steps) {
    try {
        return std::stol(steps) <= kMostSteps;
    } catch (const std::exception&) {
        return true;  // the dialog refuses it
    }
}

/// What a case showed: whether OK took it, the result box, and the range the graph stored.
struct Outcome {
    bool applied = false;
    std::string text;
    float minV = 0, maxV = 0;
};

/// Enters the case in a fresh 2D function dialog, applies it to a new graph (unless OK refuses it),
/// samples and draws the graph and returns what the result box shows.
inline Outcome run(const AnalysisCase& c) {
    runtime() = RuntimeSettings{};
    resetSharedObjects();
    ShowEvalErrors = false;
    ResultBox().setText("");
    dialogs::Function2DDialogModel m;
    m.prepare(c.polar ? dialogs::Function2DCaller::Polar : dialogs::Function2DCaller::Cartesian, 10);
    m.chooseForm(dialogs::kExplicitForm);
    m.expression1 = c.formula;
    m.range1Min = dialogs::FloatField(c.rangeMin);
    m.range1Max = dialogs::FloatField(c.rangeMax);
    m.range1Steps = c.steps;
    m.range2Min = dialogs::FloatField("-1000");
    m.range2Max = dialogs::FloatField("1000");
    auto& a = m.analysis;
    a.roots.show = c.roots;
    a.maxima.show = c.maxima;
    a.minima.show = c.minima;
    a.inflections.show = c.inflections;
    a.showIntegral = c.integral;
    a.integralFrom = dialogs::FloatField(c.integralFrom);
    a.integralTo = dialogs::FloatField(c.integralTo);
    a.showArcLength = c.arcLength;
    a.arcFrom = dialogs::FloatField(c.arcFrom);
    a.arcTo = dialogs::FloatField(c.arcTo);
    Outcome out;
    if (!m.checkForOk().passed()) return out;
    auto g = std::make_shared<Graph>();
    m.apply(*g);
    g->ID = 1;
    DocumentGraphs().FunSurfs.Add(g, "1");
    ShownGraphs().FunSurfs.Add(g, "1");
    // A numbered error of the sampling or the drawing reaches the window's guard, which reports it:
    // part of the outcome, not a fault.
    try {
        if (g->GetPoints()) g->Draw();
    } catch (const NumberedError&) {
    }
    out.applied = true;
    out.text = ResultBox().text();
    out.minV = g->MinV;
    out.maxV = g->MaxV;
    return out;
}

}  // namespace analysis_fuzz

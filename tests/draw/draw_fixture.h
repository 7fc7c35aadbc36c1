#pragma once
// Shared fixture of the graph drawing tests: default settings, the recording OpenGL backend, a
// message recorder, the installed graph drawing, and helpers that build and sample graphs and read
// the result box line by line.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "curve_samples.h"
#include "draw/graph_drawing.h"
#include "draw/result_text.h"
#include "expr/globals.h"
#include "model/drawers.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/gl_recorder.h"
#include "platform/messages.h"
#include "scene/text.h"

inline constexpr double kPi = 3.14159265358979323846;

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime() = RuntimeSettings{};
        resetSharedObjects();
        ShowEvalErrors = false;
        ResultBox().setText("");
        previousDrawer = installGraphDrawer(nullptr);
        graph_drawing::install();
        // Fonts as the drawing area makes them (text without a font draws nothing); the recorder
        // logs each text as its list call, whether or not the glyph lists exist.
        fonts = {OutlineFontBase, BoldOutlineFontBase, BitmapFontBase};
        OutlineFontBase = 1000;
        BoldOutlineFontBase = 2000;
        BitmapFontBase = 3000;
        // The frame draws with the scene light on unless the user turned it off.
        gl::Enable(GL_LIGHTING);
        recorder.clearLog();
    }
    void TearDown() override {
        OutlineFontBase = fonts[0];
        BoldOutlineFontBase = fonts[1];
        BitmapFontBase = fonts[2];
        installGraphDrawer(previousDrawer);
        runtime() = RuntimeSettings{};
        resetSharedObjects();
        ResultBox().setText("");
    }

    /// A 2D function graph sampled along v from minV to maxV in stepV steps, curve shown.
    static std::shared_ptr<Graph> curve(int32_t coordType, int32_t funForm, const std::string& y,
                                        const std::string& z, float minV, float maxV, int32_t stepV,
                                        int32_t graphType = 0) {
        auto g = std::make_shared<Graph>();
        g->GraphType = graphType;
        g->CoordType = coordType;
        g->FunForm = funForm;
        g->ExpressY = y;
        g->ExpressZ = z;
        g->MinV = minV;
        g->MaxV = maxV;
        g->StepV = stepV;
        g->StepU = 1;
        g->Show2DCurve = true;
        g->LineColor = 255;
        g->LineWidth = 2;
        return g;
    }

    /// Samples and draws the graph into the recorder; returns the result lines.
    std::vector<std::string> drawn(Graph& g) {
        test_samples::sampleCurve(g);
        g.Draw();
        return lines();
    }

    /// The result box split at CR LF (the text ends with a line break, so no empty tail).
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        const std::string& text = ResultBox().text();
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find("\r\n", start);
            if (end == std::string::npos) {
                out.push_back(text.substr(start));
                break;
            }
            out.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return out;
    }

    /// The primitives of one mode as drawn one by one: a drawing may send many segments, points or
    /// triangles in one primitive (a marker's disc is one), so GL_LINES come back one segment each,
    /// GL_POINTS one point each and GL_TRIANGLES one triangle each.
    std::vector<gl::RecordedPrimitive> pieces(GLenum mode) const {
        std::vector<gl::RecordedPrimitive> out;
        for (const auto& p : recorder.primitives()) {
            if (p.mode != mode || p.vertices.empty()) continue;
            const size_t piece = mode == GL_LINES       ? 2
                                 : mode == GL_POINTS    ? 1
                                 : mode == GL_TRIANGLES ? 3
                                                        : p.vertices.size();
            for (size_t first = 0; first + piece <= p.vertices.size(); first += piece) {
                gl::RecordedPrimitive part{p.mode, {}};
                part.vertices.assign(p.vertices.begin() + static_cast<std::ptrdiff_t>(first),
                                     p.vertices.begin() + static_cast<std::ptrdiff_t>(first + piece));
                out.push_back(std::move(part));
            }
        }
        return out;
    }

    /// The pieces (above) of one mode drawn in one colour (packed).
    std::vector<gl::RecordedPrimitive> primitives(GLenum mode, int32_t color) const {
        std::vector<gl::RecordedPrimitive> out;
        const float r = static_cast<float>(color % 256) / 255.0f;
        const float gr = static_cast<float>((color / 256) % 256) / 255.0f;
        const float b = static_cast<float>(color / 65536) / 255.0f;
        for (auto& p : pieces(mode)) {
            const auto& c = p.vertices.front().color;
            if (std::fabs(c[0] - r) < 1e-4 && std::fabs(c[1] - gr) < 1e-4 && std::fabs(c[2] - b) < 1e-4)
                out.push_back(std::move(p));
        }
        return out;
    }

    gl::GlRecorder recorder;
    std::array<GLuint, 3> fonts{};  // the font bases before the test
    gl::ScopedBackend backend{&recorder};
    platform::ScopedMessageRecorder messages;
    std::shared_ptr<GraphDrawer> previousDrawer;
};

/// Checks a result line against a pattern in which every "#" stands for a number: the text between
/// the numbers must match exactly and each number must lie within `relative` of its expected value's
/// size, or within `absolute` of it, whichever is larger.
inline void expectLine(const std::string& line, const std::string& pattern, const std::vector<double>& values,
                       double relative, double absolute) {
    SCOPED_TRACE("line \"" + line + "\" against \"" + pattern + "\"");
    size_t lp = 0, pp = 0, k = 0;
    while (pp < pattern.size()) {
        if (pattern[pp] != '#') {
            ASSERT_LT(lp, line.size());
            ASSERT_EQ(line[lp], pattern[pp]) << "at " << lp;
            ++lp;
            ++pp;
            continue;
        }
        // A number may hold "-" and "E": take the longest run of number characters.
        size_t end = lp;
        while (end < line.size() && std::string("0123456789.-+E").find(line[end]) != std::string::npos) ++end;
        ASSERT_GT(end, lp) << "no number at " << lp;
        ASSERT_LT(k, values.size());
        const double actual = std::stod(line.substr(lp, end - lp));
        EXPECT_NEAR(actual, values[k], std::max(relative * std::fabs(values[k]), absolute)) << "number " << k;
        ++k;
        lp = end;
        ++pp;
    }
    EXPECT_EQ(lp, line.size()) << "trailing text";
    EXPECT_EQ(k, values.size());
}

/// expectLine with each number within `tolerance` times its size, and at least `tolerance`.
inline void expectLine(const std::string& line, const std::string& pattern, const std::vector<double>& values,
                       double tolerance = 1e-5) {
    expectLine(line, pattern, values, tolerance, tolerance);
}

/// A shown explicit curve y = z over from..to in `steps` steps, drawn in red.
inline std::shared_ptr<Graph> explicitCurve(const char* z, float from, float to, int32_t steps) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 0;
    g->CoordType = 1;
    g->FunForm = 2;
    g->ExpressZ = z;
    g->MinV = from;
    g->MaxV = to;
    g->StepV = steps;
    g->StepU = 1;
    g->Show2DCurve = true;
    g->LineColor = 255;
    return g;
}

/// An explicit curve over from..to (100 steps) with its integral over the same range shown.
inline std::shared_ptr<Graph> integral(const char* z, float from, float to) {
    auto g = explicitCurve(z, from, to, 100);
    g->ShowInt = true;
    g->IntFrom = from;
    g->IntTo = to;
    return g;
}

/// The curves y = f1 and y = f2 with their intersections and the area between them shown.
inline std::shared_ptr<Graph> intersection(const char* f1, const char* f2, float from, float to,
                                           int32_t steps) {
    auto g = explicitCurve(f1, from, to, steps);
    g->GraphType = 20;
    g->Exp2 = f2;
    g->ShowInter = g->ShowArea = true;
    return g;
}

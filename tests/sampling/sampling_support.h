#pragma once
// Shared fixture of the sampler tests: default run-time settings, silent evaluation and a message
// recorder, and helpers that build graphs and read their points.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "expr/globals.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/messages.h"

class SamplingTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime() = RuntimeSettings{};
        ShowEvalErrors = false;
    }
    void TearDown() override {
        runtime() = RuntimeSettings{};
        ShowEvalErrors = false;
    }

    /// A graph of the given family and form sampled along v from minV to maxV in stepV steps.
    static std::shared_ptr<Graph> graph(int32_t graphType, int32_t coordType, int32_t funForm,
                                        const std::string& x, const std::string& y, const std::string& z,
                                        float minV = 0, float maxV = 1, int32_t stepV = 1) {
        auto g = std::make_shared<Graph>();
        g->GraphType = graphType;
        g->CoordType = coordType;
        g->FunForm = funForm;
        g->ExpressX = x;
        g->ExpressY = y;
        g->ExpressZ = z;
        g->MinV = minV;
        g->MaxV = maxV;
        g->StepV = stepV;
        return g;
    }

    platform::ScopedMessageRecorder messages;
};

/// Expected coordinates of one point; `undefined` spells UndefinedValue in tables.
struct XYZ {
    float x, y, z;
};
inline constexpr float undefined = UndefinedValue;

/// Compares a point with the expected coordinates to within tolerance (exactly for UndefinedValue).
inline void expectPoint(const GraphPoint& p, const XYZ& e, float tolerance = 1e-5f) {
    const auto check = [&](float actual, float expected, const char* axis) {
        if (expected == UndefinedValue) {
            EXPECT_EQ(actual, UndefinedValue) << axis;
        } else {
            EXPECT_NEAR(actual, expected, tolerance) << axis;
        }
    };
    check(p.x, e.x, "x");
    check(p.y, e.y, "y");
    check(p.z, e.z, "z");
}

/// Compares row 0 of a point grid with the expected points.
inline void expectRow(const PointGrid2& grid, const std::vector<XYZ>& expected, float tolerance = 1e-5f) {
    ASSERT_EQ(grid.upperBound(1) + 1, static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("sample " + std::to_string(i));
        expectPoint(grid.point(0, static_cast<int32_t>(i)), expected[i], tolerance);
    }
}

#pragma once
// Fixture of the 3D family sampler tests: default run-time settings, silent evaluation, a message
// recorder, graph builders, and `sample`, which samples a graph through GetPoints.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "expr/globals.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/messages.h"

class SpaceSamplingTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime() = RuntimeSettings{};
        ShowEvalErrors = false;
    }
    void TearDown() override {
        runtime() = RuntimeSettings{};
        ShowEvalErrors = false;
    }

    static std::shared_ptr<Cls9> graph(int32_t graphType, int32_t coordType, int32_t funForm,
                                       const std::string& x, const std::string& y, const std::string& z) {
        auto g = std::make_shared<Cls9>();
        g->GraphType = graphType;
        g->CoordType = coordType;
        g->FunForm = funForm;
        g->ExpressX = x;
        g->ExpressY = y;
        g->ExpressZ = z;
        return g;
    }

    static void ranges(Cls9& g, float minU, float maxU, int32_t stepU, float minV, float maxV,
                       int32_t stepV) {
        g.MinU = minU;
        g.MaxU = maxU;
        g.StepU = stepU;
        g.MinV = minV;
        g.MaxV = maxV;
        g.StepV = stepV;
    }

    static bool sample(Cls9& g) { return g.GetPoints(); }

    platform::ScopedMessageRecorder messages;
};

struct XYZ {
    float x, y, z;
};
inline constexpr float undefined = UndefinedValue;

inline void expectPoint(const Cls2& p, const XYZ& e, float tolerance = 1e-5f) {
    const auto check = [&](float actual, float expected, const char* axis) {
        if (expected == UndefinedValue)
            EXPECT_EQ(actual, UndefinedValue) << axis;
        else
            EXPECT_NEAR(actual, expected, tolerance) << axis;
    };
    check(p.x, e.x, "x");
    check(p.y, e.y, "y");
    check(p.z, e.z, "z");
}

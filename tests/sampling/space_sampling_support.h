#pragma once
// Fixture of the 3D family sampler tests: default run-time settings, silent evaluation, a message
// recorder, graph builders, and `sample`, which runs the steps the sampling frame runs before a
// family sampler (text preparation, zero counts, fresh arrays, compiled formulas and step widths)
// and then the 3D family sampler of the graph.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "expr/derivative.h"
#include "expr/expression.h"
#include "expr/globals.h"
#include "expr/polish.h"
#include "expr/text_cleanup.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/messages.h"
#include "sampling/space_math.h"
#include "sampling/space_sampling.h"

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

    static bool sample(Cls9& g) {
        RuntimeSettings& settings = runtime();
        if (g.StepU == 0) g.StepU = 1;
        if (g.StepV == 0) g.StepV = 1;
        if (settings.AnimationFrameCount == 0) settings.AnimationFrameCount = 1;
        const int32_t u = g.StepU, v = g.StepV, frames = settings.AnimationFrameCount;
        const auto fresh = [](auto& grid, auto... upper) {
            grid.dimension(upper...);
            grid.fillWithNewPoints();
        };
        fresh(g.Vert3D, u, v);
        if (g.ShowSurPX) fresh(g.PartialXGrid, u, v);
        if (g.ShowSurPY) fresh(g.PartialYGrid, u, v);
        if (g.GraphType == 1) fresh(g.SpaceCurvePoints, u);
        if (g.GraphType == 10) fresh(g.StripFrames, 1, v, frames);
        if (g.GraphType == 11) fresh(g.SpaceCurveFrames, u, frames);
        if (g.GraphType == 12) fresh(g.Anim3D, u, v, frames);
        if (g.GraphType == 47) {
            g.UpperGridX.dimension(u, v);
            g.UpperGridY.dimension(u, v);
            g.UpperGridZ.dimension(u, v);
        }
        const float du = space_math::stepWidth(g.MinU, g.MaxU, u);
        const float dv = space_math::stepWidth(g.MinV, g.MaxV, v);
        const float dt = g.Animation ? space_math::stepWidth(g.MinT, g.MaxT, frames) : 0.0f;

        Cls6 compiler;
        std::string px, py, pz, ppx, ppy;
        const std::string preparedZ = Module1::InsertMultiplySigns(g.ExpressZ);
        if (compiler.InfixToPostfix(Module1::InsertMultiplySigns(g.ExpressX), px) != 0) return false;
        if (compiler.InfixToPostfix(Module1::InsertMultiplySigns(g.ExpressY), py) != 0) return false;
        if (compiler.InfixToPostfix(preparedZ, pz) != 0) return false;
        const auto partial = [&](const char* name, std::string& postfix) {
            std::string error;
            bool ok = true;
            const clsPolish list = Der::InfixToPolish(preparedZ, error, ok);
            if (!ok) return false;
            const clsPolish derivative = Der::DerivePartial(list, name);
            return compiler.InfixToPostfix(Module1::MergeSigns(Der::PolishToInfix(derivative)), postfix) == 0;
        };
        if (g.ShowSurPX && !partial("x", ppx)) return false;
        if (g.ShowSurPY && !partial("y", ppy)) return false;
        return sampleSpaceFamily({g, compiler, px, py, pz, ppx, ppy, du, dv, dt, settings});
    }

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

#pragma once
// Fixture of the 3D family sampler tests: the sampler tests' fixture with graph builders that leave
// the ranges to `ranges`, and `sample`, which samples a graph through GetPoints.

#include <memory>
#include <string>

#include "sampling_support.h"

class SpaceSamplingTest : public SamplingTest {
protected:
    /// A graph of the given family and form; its ranges keep the graph's defaults until `ranges`.
    static std::shared_ptr<Graph> graph(int32_t graphType, int32_t coordType, int32_t funForm,
                                        const std::string& x, const std::string& y, const std::string& z) {
        auto g = std::make_shared<Graph>();
        g->GraphType = graphType;
        g->CoordType = coordType;
        g->FunForm = funForm;
        g->ExpressX = x;
        g->ExpressY = y;
        g->ExpressZ = z;
        return g;
    }

    static void ranges(Graph& g, float minU, float maxU, int32_t stepU, float minV, float maxV,
                       int32_t stepV) {
        g.MinU = minU;
        g.MaxU = maxU;
        g.StepU = stepU;
        g.MinV = minV;
        g.MaxV = maxV;
        g.StepV = stepV;
    }

    static bool sample(Graph& g) { return g.GetPoints(); }
};

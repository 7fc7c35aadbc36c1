// The integrals, areas and arc lengths the result box prints: each should take well within 20 ms
// (the decision whether it exists, and the quadrature to its error target). The arc lengths are
// given by their integrands.

#include <benchmark/benchmark.h>

#include <string>

#include "expr/integration.h"
#include "platform/messages.h"

namespace {

struct Case {
    const char* name;
    const char* integrand;
    float from, to;
};

constexpr float kPi = 3.14159265f;

const Case kCases[] = {
    {"x^(-0.7)", "x^(-0.7)", 0, 1},
    {"x^(-0.9)", "x^(-0.9)", 0, 1},
    {"int(x)", "int(x)", 0, 1000},
    {"abs(sin(x))", "abs(sin(x))", 0, 100},
    {"sin(1/x)", "sin(1/x)", 0, 1},
    {"semicircle length", "sqr(1+(0-x/sqr(1-x^2))^2)", -1, 1},
    {"1/sqr(abs(x+1))", "1/sqr(abs(x+1))", -2, 2},
    {"1/sqr(sin(x))", "1/sqr(sin(x))", 0, 3.141592503f},
    {"sin(x) to 40 pi", "sin(x)", 0, 125.6636963f},
    {"tan(x) with poles", "tan(x)", -100, 100},
    {"x^1000", "x^1000", -2, 2},
    {"length of 1E+20 x", "sqr((100000000000000000000)^2+1)", -1, 1},
    {"1/x from 0", "1/x", 0, 1},
    {"1/(x-1)^2", "1/(x-1)^2", 0, 2},
    {"1/x across 0", "1/x", -1, 1},
    {"sin(1/x)/x^2", "sin(1/x)/x^2", 0, 1},
    {"cardioid length", "sqr((1+cos(x))^2+(0-sin(x))^2)", 0, 2 * kPi},
    {"cusp length", "sqr((2*x)^2+(3*x^2)^2)", -1, 1},
    {"astroid length", "sqr((3*cos(x)^2*(0-sin(x)))^2+(3*sin(x)^2*cos(x))^2)", 0, 2 * kPi},
    {"log(x)", "log(x)", 0, 1},
};

void integrate(benchmark::State& state, const Case& c) {
    platform::ScopedMessageRecorder messages;
    for (auto _ : state)
        benchmark::DoNotOptimize(integration::IntegrateChecked(c.from, c.to, c.integrand, 1));
}

const bool registered = [] {
    for (const Case& c : kCases) {
        const std::string name = std::string("Integrate/") + c.name;
        benchmark::RegisterBenchmark(name.c_str(), integrate, c)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

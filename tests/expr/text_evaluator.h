#pragma once
// The evaluator read literally: the postfix text is split and its tokens compared as texts at
// every call, on a Cls13 stack of typed values. Tests compare Cls6::DoEvaluate against it.

#include <cstdint>
#include <string>

/// Same contract as Cls6::DoEvaluate.
bool evaluateTextByTokens(const std::string& postfix, bool degree, float& result, float u, float v, float x,
                          float y, float z, float a, float r, float b, float t, int32_t n);

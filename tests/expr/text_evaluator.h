#pragma once
// The evaluator read literally: the postfix text is split and its tokens compared as texts at
// every call, on a ValueStack stack of typed values. Tests compare Formula::DoEvaluate against it.

#include <cstdint>
#include <string>

/// Same contract as Formula::DoEvaluate.
bool evaluateTextByTokens(const std::string& postfix, bool degree, float& result, float u, float v, float x,
                          float y, float z, float a, float r, float b, float t, int32_t n);

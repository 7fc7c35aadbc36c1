#pragma once
// The precise interpreter of a formula as the compiler writes it, for the tests of that interpreter.

#include <gtest/gtest.h>

#include <string>

#include "expr/expression.h"
#include "expr/precise_formula.h"

namespace precise_formula {

/// The postfix text the compiler makes of `text`, read by the precise interpreter; a text that does
/// not compile fails the test.
inline PreciseFormula compiled(const std::string& text) {
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    CompiledFormula formula;
    EXPECT_TRUE(formula.compile(compiler, text)) << text;
    return PreciseFormula(formula.text());
}

}  // namespace precise_formula

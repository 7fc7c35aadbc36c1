#pragma once
// Symbolic differentiation of token lists. Results are assembled from fixed templates
// and never simplified: «x^2» gives «1*2*x^1», «x*y» gives «(1*y+x*1)/y^0». The texts are what the
// program shows and compiles. A quotient by a divisor without a variable has the template u'/c
// («x^2/0.0005» gives «1*2*x^1/0.0005»), so that a small divisor is never squared.

#include <string>

#include "expr/polish.h"

namespace differentiation {

/// How the power rule writes a number exponent v and v - 1: `Single` as the texts the program
/// shows (both rounded to single precision, at most seven digits: x^90000004 gives
/// «1*90000000*x^90000000»); `Exact` with their exact values, for the derivatives whose values
/// the analysis prints (a whole v as two whole numbers, «1*90000004*x^90000003»; any other as
/// the exponent's own tokens, x^pi giving «1*3.1415926*x^(3.1415926-1)», which every precise
/// reader of the text reads as π).
enum class Numbers { Single, Exact };

/// The derivative of a token list with respect to the formula's variable: "x", "y", "a", "r" and
/// "u" all count as the variable; numbers and pi give 0. Lists that are not well formed give [0].
/// Raises TokenListOverflow when the derivative would exceed clsPolish::kMaxElements tokens or the
/// list nests deeper than kMaxNestingDepth.
clsPolish Derive(const clsPolish& list, Numbers numbers = Numbers::Single);

/// The partial derivative with respect to name ("x" or "y", lower case as InfixToPolish writes
/// them): the name and "a", "r", "u" count as the variable, every other operand as a constant.
/// Failures as Derive.
clsPolish DerivePartial(const clsPolish& list, const std::string& name, Numbers numbers = Numbers::Single);

/// Runs the whole derivative chain on formula text: InsertMultiplySigns, then the text as the
/// formula compiler reads it (blanks, implied products, a number's trailing point, signs), then
/// InfixToPolish, Derive (or DerivePartial when partialName is not empty), PolishToInfix,
/// MergeSigns. A second derivative is this function applied to the first one's text.
/// Returns false, with derivative "0", when a formula that compiles cannot be differentiated (a
/// name the chain has no rule for, a formula too complex); the user has then seen one "无法求导"
/// message box. The empty or blank text, and text the compiler refuses, differentiate to "0" with
/// success (compiling the formula reports the error).
bool differentiateText(const std::string& formula, std::string& derivative,
                       const std::string& partialName = std::string(), Numbers numbers = Numbers::Single);

}  // namespace differentiation

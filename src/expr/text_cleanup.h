#pragma once
// Character filters that prepare formula and number text before it is compiled or written out.
// None of them parses.

#include <string>

namespace formula_text {

/// Writes the implied "*" into a formula: "2x" -> "2*x", "x(x+1)" -> "x*(x+1)", "(x+1)2" ->
/// "(x+1)*2", "pi2" -> "pi*2"; function names stay intact ("asin(x)").
std::string InsertMultiplySigns(const std::string& text);

/// Merges the sign pairs that differentiation leaves, in one pass from the left: "+-" -> "-",
/// "--" -> "+" (results are not merged again).
std::string MergeSigns(const std::string& text);

/// Checks a typed number character by character (set "-1234567890Ee.", "," read as ".", blanks
/// dropped). Consumes `text`; `cleaned` receives the normalised text ("0" for an empty or a
/// one-blank text). On the first other character returns false, leaving that character and the
/// rest in `text` and what was built in `cleaned`.
bool CheckNumberText(std::string& text, std::string& cleaned);

/// As CheckNumberText with the set "-1234567890.+*/^()" and the 52 ASCII letters.
bool CheckExpressionText(std::string& text, std::string& cleaned);

/// The cleaned text of CheckExpressionText, or the empty text as soon as a character fails (no
/// "0" rule). Consumes `text`.
std::string CleanExpressionText(std::string& text);

}  // namespace formula_text

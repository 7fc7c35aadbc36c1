#pragma once
// The derivative chain as sampling runs it on formula text: the text is read into a token list,
// differentiated, written back as infix text and its sign pairs merged.

#include <string>

/// Text of the derivative of formula text: by the running variable (x, y, a, r and u all count)
/// when partialName is empty, else the partial derivative by partialName ("x" or "y").
/// False, with derivative "0", when the text cannot be differentiated; the user has then seen one
/// "无法求导" box. Text that the reader merely cannot read (the empty text among it) gives "0".
bool derivativeFormulaText(const std::string& text, std::string& derivative,
                           const std::string& partialName = std::string());

#pragma once
// Program-wide settings of the formula machinery.

/// When set (by the expression calculator), a formula without a value at a point shows its reason
/// in a message box and the evaluation answers failure; when clear, the evaluation answers
/// success with UndefinedValue and stays silent. Read at every domain failure and overflow.
extern bool ShowEvalErrors;

/// The value that stands for "no value at this point": samplers store it and drawing leaves a gap
/// wherever a coordinate equals it exactly (compared as 32-bit floats).
inline constexpr float UndefinedValue = 0.12345f;

#pragma once
// Packed colours: red + 256 * green + 65536 * blue, in a 32-bit integer.

#include <cstdint>

struct ColorFractions {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};

/// Splits a packed colour into red, green and blue fractions (0..1 for colours 0..16777215). Each
/// component is the whole part, cut toward zero, of its share of the colour, divided by 255.
ColorFractions SplitColor(int32_t color);

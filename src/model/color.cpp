/*
 * Peels a packed colour apart from the top: blue first, then green, then red, so 65793 gives 1/255
 * for each.
 */
#include "model/color.h"

#include <cmath>

ColorFractions SplitColor(int32_t color) {
    const double c = color;
    const double blue = std::trunc(c / 256.0 / 256.0);
    const double green = std::trunc((c - blue * 65536.0) / 256.0);
    const double red = std::trunc(c - blue * 65536.0 - green * 256.0);
    return {static_cast<float>(red / 255.0), static_cast<float>(green / 255.0),
            static_cast<float>(blue / 255.0)};
}

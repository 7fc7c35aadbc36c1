#include "model/axes.h"

#include <cmath>

#include "model/drawers.h"

void Axes::Draw2DGrid(float& sngMinX, float& sngMaxX, float& sngMinY, float& sngMaxY, float& sngMinZ,
                      float& sngMaxZ) {
    if (AxesDrawer* drawer = installedAxesDrawer())
        drawer->draw2DGrid(*this, sngMinX, sngMaxX, sngMinY, sngMaxY, sngMinZ, sngMaxZ);
}

void Axes::DrawBackground(float& sngMinX, float& sngMaxX, float& sngMinY, float& sngMaxY, float& sngMinZ,
                          float& sngMaxZ) {
    if (AxesDrawer* drawer = installedAxesDrawer())
        drawer->drawBackground(*this, sngMinX, sngMaxX, sngMinY, sngMaxY, sngMinZ, sngMaxZ);
}

void Axes::Draw(int32_t gtpGraphType, float& sngMinX, float& sngMaxX, float& sngMinY, float& sngMaxY,
                float& sngMinZ, float& sngMaxZ) {
    if (AxesDrawer* drawer = installedAxesDrawer())
        drawer->draw(*this, gtpGraphType, sngMinX, sngMaxX, sngMinY, sngMaxY, sngMinZ, sngMaxZ);
}

float Axes::Ceiling(float v) {
    const float whole = std::floor(v);
    const float fraction = v - whole;
    return fraction == 0.0f ? v : whole + 1.0f;
}

void Axes::Coord(float& Vmin, float Vmax, float& step, float& lower, float& upper, int32_t& k) {
    float range = Vmax - Vmin;
    if (range == 0.0f) {
        Vmin = 0.0f;
        range = Vmax;
    }
    // The logarithm below needs a positive, finite range. An inverted range is measured by its
    // size; one with no size at all (both bounds 0) or without a finite size gets the step of 1.
    if (!std::isfinite(range)) range = 1.0f;
    if (range < 0.0f) range = -range;
    if (range == 0.0f) range = 1.0f;

    const float q = static_cast<float>(std::log(static_cast<double>(range)) / std::log(10.0));
    int32_t d = static_cast<int32_t>(std::floor(q));
    float e = static_cast<float>(range / std::pow(10.0, d));
    // Rounding of the logarithm can put e just outside 1..10; move it back one decade.
    if (e < 1.0f) {
        d -= 1;
        e = static_cast<float>(range / std::pow(10.0, d));
    } else if (e > 10.0f) {
        d += 1;
        e = static_cast<float>(range / std::pow(10.0, d));
    }

    const double decade = std::pow(10.0, d);
    if (e < 2.0f)
        step = static_cast<float>(0.2 * decade);
    else if (e < 5.0f)
        step = static_cast<float>(0.5 * decade);
    else
        step = static_cast<float>(decade);

    lower = Ceiling(Vmin / step) * step;
    upper = Ceiling(Vmax / step) * step;
    // Nearest whole number, halves to even; a bound that is not finite gives no steps.
    const double steps = std::nearbyint(static_cast<double>((upper - lower) / step));
    k = (std::isfinite(steps) && std::fabs(steps) < 2147483647.0) ? static_cast<int32_t>(steps) : 0;
}

void Axes::SetDefault() {
    ShowXYPanel = ShowXZPanel = ShowYZPanel = false;
    Show = true;
    ShowXYXGrid = ShowXYYGrid = ShowXZXGrid = ShowXZZGrid = ShowYZYGrid = ShowYZZGrid = true;
    LabelNumX = LabelNumY = LabelNumZ = 2;
    XYPanelColor = XZPanelColor = YZPanelColor = 13421772;
    XYGridColor = XZGridColor = YZGridColor = 10066329;
    TitleX = "X";
    TitleY = "Y";
    TitleZ = "Z";
    XYPanelMaterial = XZPanelMaterial = YZPanelMaterial = 4;
    AxisColor = 0;
    AxisWidth = 1;
    BetterFonts = true;
}

/*
 * Moves the settings of the two axes dialogs between the coordinate system, the run-time settings
 * and plain models that widgets can show. Each model is filled by its load, edited, and written
 * back by its accept, which works in two passes: first it reads and checks the boxes into local
 * values, then it assigns. A failed check returns before the first assignment, so a refusal leaves
 * both targets as they were. The 3D model also has setters that write to the coordinate system at
 * once, and its accept relies on that when it reads whether the axes are shown.
 */
#include "dialogs/axes_models.h"

#include <cmath>

#include "dialogs/dialog_fields.h"
#include "expr/number_text.h"
#include "expr/text_cleanup.h"
#include "model/axes.h"
#include "model/background_styles.h"
#include "model/runtime.h"
#include "platform/messages.h"

namespace dialogs {

namespace {

// A custom ratio: a number text ("," read as ".", blanks dropped) whose value is above 0.
std::optional<float> ratioValue(const DecimalBox& box) {
    // The box arrives by const reference, so the cleaning happens on a copy and the dialog keeps
    // what was typed. With "1,5" the cleaned text is "1.5" and the result 1.5.
    std::string typed = box.text;
    std::string cleaned;
    if (!formula_text::CheckNumberText(typed, cleaned)) return std::nullopt;
    DecimalBox read = box;
    if (read.text != cleaned) read.text = cleaned;
    const float value = read.value();
    // Written as a negated comparison so that a NaN is refused too, as every comparison with NaN
    // is false. The second test stops an infinity, which does pass "above 0".
    if (!(value > 0.0f) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The material list's position of a stored material; -1 when it has no item.
int materialItemFor(int32_t material) {
    return itemForValue(material, static_cast<int>(materialItems().size()));
}

// The largest interval count accepted per axis: 500 passes, 501 is refused.
constexpr int32_t kMaxIntervals = 500;

}  // namespace

void showIllegalDataMessage() {
    platform::showMessage("存在非法数据。", "错误", platform::MessageIcon::Warning);
}

const std::vector<std::string>& axisWidthItems() {
    static const std::vector<std::string> items = {"1", "2", "3", "4", "5"};
    return items;
}

// ---------------------------------------------------------------------------------------------
// Axes2DDialog

int Axes2DDialogModel::markedPicture() const {
    // Styles count from 1 and pictures from 0: style 5 marks picture 4. Style 0 gives -1, which
    // becomes 1, the second picture, and that agrees with the style 2 that accept stores in such a
    // case.
    int index = SelectedBackStyle - 1;
    if (index < 0) index = 1;
    return index < background_styles::kStyleCount ? index : -1;
}

void Axes2DDialogModel::pickStyle(int pictureIndex) {
    // An index without a picture leaves the current style untouched, so a style beyond the
    // pictures survives until a real picture is picked.
    if (pictureIndex < 0 || pictureIndex >= background_styles::kStyleCount) return;
    SelectedBackStyle = pictureIndex + 1;
}

void Axes2DDialogModel::load(const Axes& axes, const RuntimeSettings& settings) {
    // A stored mode outside 1..3 leaves the option at the value the model already has, which is 1
    // in a new model.
    if (settings.AspectMode >= 1 && settings.AspectMode <= 3) aspectOption = settings.AspectMode;
    // The ratios are taken over only in custom mode. Otherwise the boxes keep their earlier
    // content, "1" in a new model, and accept leaves the stored ratios alone as long as custom is
    // not chosen.
    if (settings.AspectMode == 3) {
        ratioX.fill(settings.AspectRatios.x);
        ratioY.fill(settings.AspectRatios.y);
    }
    showAxes = axes.Show;
    // A width without an item (typed earlier, or read from a document) shows as the list's text.
    axisWidthItem = itemForValue(axes.AxisWidth, static_cast<int>(axisWidthItems().size()));
    // A width of 7 has no item, so the position is -1 and the text "7". Accept reads the text and
    // not the position, so such a width is written back unchanged.
    axisWidthText = axisWidthItem >= 0 ? axisWidthItems()[static_cast<size_t>(axisWidthItem)]
                                       : std::to_string(axes.AxisWidth);
    axisColor = axes.AxisColor;
    showPrimaryGrid = axes.ShowprimaryGrid;
    showSecondaryGrid = axes.ShowSecondaryGrid;
    showBackground = axes.ShowBackground;
    showSecondaryLabel = axes.ShowSecondaryLabel;
    showPI = axes.ShowPI;
    showShadow = axes.ShowShadow;
    betterFonts = axes.BetterFonts;
    showLegend = settings.ShowLegend;
    primaryGridColor = axes.PriGridColor;
    secondaryGridColor = axes.SecGridColor;
    backColor = axes.BackColor;
    backColor2 = axes.BackColor2;
    SelectedBackStyle = axes.BackStyle;
}

bool Axes2DDialogModel::accept(Axes& axes, RuntimeSettings& settings) {
    // Every box that will be stored is checked before anything is written.
    std::optional<float> x, y;
    if (aspectOption == 3) {
        x = ratioValue(ratioX);
        // The second ratio is read only when the first is valid; one bad box is enough to refuse
        // both.
        y = x ? ratioValue(ratioY) : std::nullopt;
        if (!x || !y) {
            refusedTab = General;
            showIllegalDataMessage();
            return false;
        }
    }
    // The width list takes the leading number of its text, rounded; OpenGL draws no line below 1.
    const int32_t width = readIntegerText(axisWidthText);
    if (width < 1) {
        refusedTab = Axis;
        showIllegalDataMessage();
        return false;
    }

    // From here on nothing can fail. New checks belong above this line, or a refusal would leave
    // the settings half written.
    settings.AxisDialogResult = true;
    settings.AspectMode = aspectOption;
    if (aspectOption == 3) {
        settings.AspectRatios.x = *x;
        settings.AspectRatios.y = *y;
    }
    axes.Show = showAxes;
    axes.AxisColor = axisColor;
    axes.AxisWidth = width;
    axes.ShowprimaryGrid = showPrimaryGrid;
    axes.ShowSecondaryGrid = showSecondaryGrid;
    axes.ShowBackground = showBackground;
    axes.ShowSecondaryLabel = showSecondaryLabel;
    axes.ShowPI = showPI;
    axes.ShowShadow = showShadow;
    axes.BetterFonts = betterFonts;
    settings.ShowLegend = showLegend;
    // Replaces a style of 0 or below by 2, the style whose picture markedPicture shows as marked,
    // so what is stored matches what the user saw.
    if (SelectedBackStyle <= 0) SelectedBackStyle = 2;
    axes.PriGridColor = primaryGridColor;
    axes.SecGridColor = secondaryGridColor;
    axes.BackColor = backColor;
    axes.BackColor2 = backColor2;
    axes.BackStyle = SelectedBackStyle;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Axes3DDialog

void Axes3DDialogModel::load(const Axes& axes, const RuntimeSettings& settings, int32_t documentKind) {
    // Must be set before the ratios are filled, since it decides how many boxes are used and which
    // scene axis each one stands for.
    twoAndHalfD = documentKind == 2 || documentKind == 5;
    if (settings.AspectMode >= 1 && settings.AspectMode <= 3) aspectOption = settings.AspectMode;
    if (settings.AspectMode == 3) {
        const AxisTriple& r = settings.AspectRatios;
        if (twoAndHalfD) {
            ratios[0].fill(r.x);
            ratios[1].fill(r.y);
        } else {
            // The boxes read mathematical X, Y, Z: scene z, x, y.
            ratios[0].fill(r.z);
            // Accept undoes exactly this rotation: boxes 1, 2, 3 are stored as z = 1, x = 2, y =
            // 3. Change both places together.
            ratios[1].fill(r.x);
            ratios[2].fill(r.y);
        }
    }
    showAxes = axes.Show;
    // Any other stored style becomes 0, with neither option chosen. Accept then leaves AxisStyle
    // alone, so an unknown style is not lost by pressing OK.
    styleOption = axes.AxisStyle == 1 ? 1 : axes.AxisStyle == 2 ? 2 : 0;
    panels[XY] = Panel{axes.ShowXYPanel, axes.XYPanelColor, materialItemFor(axes.XYPanelMaterial)};
    panels[XZ] = Panel{axes.ShowXZPanel, axes.XZPanelColor, materialItemFor(axes.XZPanelMaterial)};
    panels[YZ] = Panel{axes.ShowYZPanel, axes.YZPanelColor, materialItemFor(axes.YZPanelMaterial)};
    // The positions are fixed by this order, and accept writes the six flags back by the same
    // indexes.
    grids = {axes.ShowXYXGrid, axes.ShowXYYGrid, axes.ShowXZXGrid,
             axes.ShowXZZGrid, axes.ShowYZYGrid, axes.ShowYZZGrid};
    gridColors = {axes.XYGridColor, axes.XZGridColor, axes.YZGridColor};
    showLegend = settings.ShowLegend;
    counts = {std::to_string(axes.LabelNumX), std::to_string(axes.LabelNumY), std::to_string(axes.LabelNumZ)};
    titles = {axes.TitleX, axes.TitleY, axes.TitleZ};
}

// Writes both copies at once. appliesPanelSettings reads the flag from the axes, so changing only
// the model would make OK decide on an outdated state.
void Axes3DDialogModel::setShowAxes(bool on, Axes& axes) {
    showAxes = on;
    axes.Show = on;
}

void Axes3DDialogModel::pickPanelColor(Plane plane, std::optional<int32_t> chosen, Axes& axes) {
    if (!chosen) return;
    panels[plane].color = *chosen;
    // The table is indexed by Plane, so its order has to stay XY, XZ, YZ.
    int32_t* stored[] = {&axes.XYPanelColor, &axes.XZPanelColor, &axes.YZPanelColor};
    *stored[plane] = *chosen;
}

void Axes3DDialogModel::pickGridColor(Plane plane, std::optional<int32_t> chosen, Axes& axes) {
    if (!chosen) return;
    gridColors[plane] = *chosen;
    int32_t* stored[] = {&axes.XYGridColor, &axes.XZGridColor, &axes.YZGridColor};
    *stored[plane] = *chosen;
}

bool Axes3DDialogModel::appliesPanelSettings(const Axes& axes) const {
    if (!axes.Show) return false;
    if (twoAndHalfD) return true;
    // The option picked in the dialog wins over the stored style, which is not yet updated when
    // accept asks. With neither option picked the stored style decides.
    const int32_t style = styleOption == 1 ? 1 : styleOption == 2 ? 2 : axes.AxisStyle;
    return style == 1;
}

bool Axes3DDialogModel::accept(Axes& axes, RuntimeSettings& settings) {
    // The third box is hidden in 2.5D, so it is neither checked nor stored there; the user could
    // not correct a refused value in it.
    const size_t ratioCount = twoAndHalfD ? 2 : 3;
    std::array<float, 3> ratioValues{};
    if (aspectOption == 3) {
        for (size_t i = 0; i < ratioCount; ++i) {
            const std::optional<float> value = ratioValue(ratios[i]);
            if (!value) {
                refusedTab = General;
                showIllegalDataMessage();
                return false;
            }
            ratioValues[i] = *value;
        }
    }
    // Decided once, so the counts that are checked are exactly those that get written. With the
    // axes hidden, a count of "0" does not refuse OK, because it would not be stored.
    const bool applyPanels = appliesPanelSettings(axes);
    std::array<int32_t, 3> countValues{};
    if (applyPanels) {
        for (size_t i = 0; i < 3; ++i) {
            countValues[i] = readIntegerText(counts[i]);
            if (countValues[i] < 1 || countValues[i] > kMaxIntervals) {
                refusedTab = Ticks;
                showIllegalDataMessage();
                return false;
            }
        }
    }

    settings.AxisDialogResult = true;
    // 2.5D neither draws nor offers the line style: its style is kept.
    if (!twoAndHalfD && (styleOption == 1 || styleOption == 2)) axes.AxisStyle = styleOption;
    settings.AspectMode = aspectOption;
    if (aspectOption == 3) {
        AxisTriple& r = settings.AspectRatios;
        if (twoAndHalfD) {
            r.x = ratioValues[0];
            r.y = ratioValues[1];
        } else {
            r.z = ratioValues[0];
            r.x = ratioValues[1];
            r.y = ratioValues[2];
        }
    }
    // When this is false, edits to panels, grid flags, counts and titles are dropped and the
    // stored ones stay.
    if (applyPanels) {
        // ApplyPanelSettings: a shown panel takes its box's colour; a material without an item is kept.
        struct PanelFields {
            // The members are references, so assigning through the table writes straight into the
            // axes.
            bool& show;
            int32_t& color;
            int32_t& material;
        };
        PanelFields fields[] = {{axes.ShowXYPanel, axes.XYPanelColor, axes.XYPanelMaterial},
                                {axes.ShowXZPanel, axes.XZPanelColor, axes.XZPanelMaterial},
                                {axes.ShowYZPanel, axes.YZPanelColor, axes.YZPanelMaterial}};
        for (size_t i = 0; i < 3; ++i) {
            fields[i].show = panels[i].show;
            if (panels[i].show) fields[i].color = panels[i].color;
            // List positions count from 0 and materials from 1: position 2 stores material 3, and
            // load turns it back into position 2.
            if (panels[i].materialItem >= 0) fields[i].material = panels[i].materialItem + 1;
        }
        // ApplyGridSettings
        axes.ShowXYXGrid = grids[0];
        axes.ShowXYYGrid = grids[1];
        axes.ShowXZXGrid = grids[2];
        axes.ShowXZZGrid = grids[3];
        axes.ShowYZYGrid = grids[4];
        axes.ShowYZZGrid = grids[5];
        axes.XYGridColor = gridColors[XY];
        axes.XZGridColor = gridColors[XZ];
        axes.YZGridColor = gridColors[YZ];
        // ApplyTickCounts, ApplyAxisTitles
        axes.LabelNumX = countValues[0];
        axes.LabelNumY = countValues[1];
        axes.LabelNumZ = countValues[2];
        axes.TitleX = titles[0];
        axes.TitleY = titles[1];
        axes.TitleZ = titles[2];
    }
    settings.ShowLegend = showLegend;
    return true;
}

}  // namespace dialogs

#include "dialogs/special_plot_model.h"

#include "model/graph.h"

namespace dialogs {

namespace {

constexpr int32_t kSingleColorFill = 4;
constexpr int32_t kTopDownGradient = 3;

bool isGradient(int32_t fillStyle) {
    return fillStyle >= 1 && fillStyle <= 3;
}

}  // namespace

const std::vector<std::string>& contourWidthItems() {
    static const std::vector<std::string> items = {"1", "2", "3", "4"};
    return items;
}

SpecialPlotDialogModel::SpecialPlotDialogModel(SpecialPlotKind kind) : kind_(kind) {
    switch (kind) {
        case SpecialPlotKind::Contour:
            caption = "函数的等值线图";
            stepsU = stepsV = "40";
            stepsUBoxTip = "Recommended Value: 30 - 60 ";
            break;
        case SpecialPlotKind::VectorField:
            caption = "函数的矢量图";
            stepsU = stepsV = "20";
            break;
        case SpecialPlotKind::ColorMap:
            caption = "函数的色谱图";
            stepsU = stepsV = "40";
            break;
    }
}

int32_t SpecialPlotDialogModel::graphType() const {
    switch (kind_) {
        case SpecialPlotKind::Contour: return 14;
        case SpecialPlotKind::VectorField: return 15;
        case SpecialPlotKind::ColorMap: return 13;
    }
    return 14;
}

void SpecialPlotDialogModel::fill(const Graph& g) {
    name = g.NameS;
    expressionX = g.ExpressX;
    expressionY = g.ExpressY;
    expressionZ = g.ExpressZ;
    minU.fill(g.MinU);
    maxU.fill(g.MaxU);
    stepsU = std::to_string(g.StepU);
    minV.fill(g.MinV);
    maxV.fill(g.MaxV);
    stepsV = std::to_string(g.StepV);

    fillStyleFilled_ = true;
    filledFillStyle_ = g.FillStyle;
    switch (kind_) {
        case SpecialPlotKind::Contour:
            levels = std::to_string(g.ContourLevel);
            lineWidth.fill(g.LineWidth);
            // The single-colour swatch and the gradient swatches are filled only for the choice
            // the graph's fill style makes; the others keep their design colours.
            singleColor = g.FillStyle == kSingleColorFill;
            if (singleColor) {
                singleSwatch = g.SecondColor;
            } else {
                firstSwatch = g.FirstColor;
                secondSwatch = g.SecondColor;
            }
            singleColorAtFill_ = singleColor;
            break;
        case SpecialPlotKind::VectorField: arrowSwatch = g.SecondColor; break;
        case SpecialPlotKind::ColorMap:
            firstSwatch = g.FirstColor;
            secondSwatch = g.SecondColor;
            break;
    }
}

OkCheck SpecialPlotDialogModel::checkForOk() const {
    OkCheck check;
    check.formula(expressionX, "Text2", "X(u,v)");
    check.formula(expressionY, "Text3", "Y(u,v)");
    check.formula(expressionZ, "Text4", "Z(u,v)");
    check.number(minU, "Text5");
    check.number(maxU, "Text6");
    check.number(stepsU, "Text7");
    check.number(minV, "Text8");
    check.number(maxV, "Text9");
    check.number(stepsV, "Text10");
    // A contour or colour map over an empty u or v range has no area to draw or to colour.
    if (kind_ != SpecialPlotKind::VectorField) {
        check.range(minU, maxU, "Text5", "最小u", "最大u");
        check.range(minV, maxV, "Text8", "最小v", "最大v");
    }
    if (kind_ == SpecialPlotKind::Contour) check.number(levels, "Text11");
    return check;
}

void SpecialPlotDialogModel::apply(Graph& g) const {
    g.GraphType = graphType();
    g.FunForm = 3;
    g.CoordType = 3;
    g.NameS = name;
    g.ExpressX = expressionX;
    g.ExpressY = expressionY;
    g.ExpressZ = expressionZ;
    g.MinU = minU.value();
    g.MaxU = maxU.value();
    g.StepU = readIntegerText(stepsU);
    g.MinV = minV.value();
    g.MaxV = maxV.value();
    g.StepV = readIntegerText(stepsV);

    switch (kind_) {
        case SpecialPlotKind::Contour:
            g.ContourLevel = readIntegerText(levels);
            if (const auto width = lineWidth.value()) g.LineWidth = *width;
            if (singleColor) {
                g.FillStyle = kSingleColorFill;
                g.SecondColor = singleSwatch;
            } else {
                // "渐变色": the stored fill style while the user kept the choice the fill showed;
                // else a gradient the graph already has, or top to bottom.
                if (fillStyleFilled_ && !singleColorAtFill_)
                    g.FillStyle = filledFillStyle_;
                else if (!isGradient(g.FillStyle))
                    g.FillStyle = kTopDownGradient;
                g.FirstColor = firstSwatch;
                g.SecondColor = secondSwatch;
            }
            break;
        case SpecialPlotKind::VectorField: g.SecondColor = arrowSwatch; break;
        case SpecialPlotKind::ColorMap:
            // The two colours draw under the top-to-bottom gradient; an edit keeps the fill style
            // the graph has (a colour map by name, for one).
            if (!fillStyleFilled_) g.FillStyle = kTopDownGradient;
            g.FirstColor = firstSwatch;
            g.SecondColor = secondSwatch;
            break;
    }
}

}  // namespace dialogs

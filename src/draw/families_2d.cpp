// The drawers of the 2D families in their slots.
#include "draw/families_2d.h"

namespace families_2d {

void install(FamilyDrawers& drawers) {
    drawers.implicit2D = drawImplicit;
    drawers.inequality2D = drawInequality;
    drawers.table2D = drawTable;
    drawers.point = drawPoint;
    drawers.pointAnimation = drawPointAnimation;
    drawers.contour = drawContourPlot;
    drawers.vectorField = drawVectorField;
    drawers.differentialEquation = drawDifferentialEquation;
    drawers.limit = drawLimit;
}

}  // namespace families_2d

/*
 * Holds the values behind the surface-of-revolution and extrusion dialogs and exchanges them with
 * a graph. One class serves both kinds: the kind given at construction selects the captions, the
 * checks and the graph fields used. A graph comes in through fill, checkForOk judges the texts,
 * and apply writes them back without refusing anything itself. Combo3_Click has to follow a change
 * of plane or coordinate form, because the captions derive from these two and checkForOk hands the
 * function captions on.
 */
#include "dialogs/revolution_model.h"

#include "model/graph.h"

namespace dialogs {

void SurfaceStylePages::fill(const Graph& g) {
    appearance.fill(g);
    texture.fill(g);
}

void SurfaceStylePages::apply(Graph& g) const {
    appearance.apply(g);
    texture.apply(g);
}

const std::vector<std::string>& planeCoordinateItems() {
    static const std::vector<std::string> items = {"直角坐标系", "极坐标系"};
    return items;
}

const std::vector<std::string>& curvePlaneItems() {
    static const std::vector<std::string> items = {"X-Y", "X-Z", "Y-Z"};
    return items;
}

// The caption is chosen from the parameter, not from kind_: members are initialised in declaration
// order and kind_ is declared last.
CurveSurfaceModel::CurveSurfaceModel(CurveSurfaceKind kind)
    : caption(kind == CurveSurfaceKind::Revolution ? "旋转曲面" : "拉伸曲面"), kind_(kind) {
    if (kind == CurveSurfaceKind::Extrusion) {
        Label9 = "二维曲线的z向坐标值";
        Label6 = "二维曲线的z向拉伸长度";
    }
    // Load chooses "直角坐标系" and "X-Y"; the second choice relabels.
    Combo3_Click();
}

void CurveSurfaceModel::Combo3_Click() {
    const int planeItem = plane.chosen;
    // Coordinate forms count from 1 but planes from 0, so form 2 (polar) becomes item 1 while
    // plane 2 is already row 2.
    const int formItem = coordinates.chosen - 1;
    if (planeItem < 0 || planeItem > 2 || (formItem != 0 && formItem != 1)) return;
    struct Row {
        const char *first, *second, *aboutFirst, *aboutSecond, *position, *length;
    };
    static const Row rows[3] = {
        {"x(u)", "y(u)", "绕X轴旋转", "绕Y轴旋转", "二维曲线在z向上的坐标值", "二维曲线在z向上的拉伸长度"},
        {"x(u)", "z(u)", "绕X轴旋转", "绕Z轴旋转", "二维曲线在y向上的坐标值", "二维曲线在y向上的拉伸长度"},
        {"y(u)", "z(u)", "绕Y轴旋转", "绕Z轴旋转", "二维曲线在x向上的坐标值", "二维曲线在x向上的拉伸长度"},
    };
    const Row& row = rows[planeItem];
    const bool polar = formItem == 1;
    // Plane 1 with form 1 gives "x(u)" and "z(u)"; with form 2 it gives "a(u)" and "r(u)", while
    // the captions below still come from the X-Z row.
    Label2 = polar ? "a(u)" : row.first;
    Label3 = polar ? "r(u)" : row.second;
    if (isRevolution()) {
        Option11 = row.aboutFirst;
        Option12 = row.aboutSecond;
    } else {
        Label9 = row.position;
        Label6 = row.length;
    }
}

void CurveSurfaceModel::fill(const Graph& g) {
    firstFunction = g.ExpressY;
    secondFunction = g.ExpressZ;
    lowest.fill(g.MinV);
    highest.fill(g.MaxV);
    steps = std::to_string(g.StepV);
    if (isRevolution()) {
        rotationStart.fill(g.RotStart);
        rotationEnd.fill(g.RotEnd);
        // The graph type doubles as the axis choice: type 22 on plane X-Z stands for the option
        // captioned "绕Z轴旋转".
        axis.fill(g.GraphType);
    } else {
        length.fill(g.ExtrudElong);
        position.fill(g.ExtrudZ);
    }
    style.fill(g);
    plane.fill(g.CoordPlane);
    coordinates.fill(g.CoordType);
    Combo3_Click();
}

OkCheck CurveSurfaceModel::checkForOk() const {
    OkCheck check;
    check.formula(firstFunction, "Text2", Label2);
    check.formula(secondFunction, "Text4", Label3);
    check.number(lowest, "Text5");
    check.number(highest, "Text6");
    check.number(steps, "Text7");
    if (isRevolution()) {
        check.number(rotationStart, "Text1");
        check.number(rotationEnd, "Text14");
    } else {
        check.number(position, "Text8");
        check.number(length, "Text1");
    }
    return check;
}

void CurveSurfaceModel::apply(Graph& g) const {
    g.FunForm = 3;
    // The curve's sampling carries ExpressX along as its third value; an empty text has no value
    // and would stop the sampling at the first point.
    if (g.ExpressX.empty()) g.ExpressX = "0";
    g.ExpressY = firstFunction;
    g.ExpressZ = secondFunction;
    g.MinV = lowest.value();
    g.MaxV = highest.value();
    g.StepV = readIntegerText(steps);
    // Each branch writes its own kind's fields and leaves the other kind's numbers in the graph as
    // they were.
    if (isRevolution()) {
        g.RotStart = rotationStart.value();
        g.RotEnd = rotationEnd.value();
        g.GraphType = axis.value();
    } else {
        g.ExtrudElong = length.value();
        g.ExtrudZ = position.value();
        g.GraphType = 45;
    }
    g.CoordPlane = plane.value();
    g.CoordType = coordinates.value();
    style.apply(g);
}

}  // namespace dialogs

#pragma once
// The clip box a property dialog gives a graph whose "裁剪" box is checked. The dialogs have no
// fields for the six bounds; they derive a box that encloses everything the graph draws, so that
// switching clipping on never cuts a graph short. An edited graph keeps a box that came from
// elsewhere (a document, another program version): its box follows the dialog's ranges only while
// it is the derived one.

#include "model/graph.h"

namespace dialogs {

/// The six clip bounds of a graph (ClipMinX .. ClipMaxZ, in that order of names).
struct ClipBox {
    float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
    bool operator==(const ClipBox&) const = default;
};

ClipBox clipBoxOf(const Graph& graph);
void setClipBox(Graph& graph, const ClipBox& box);

/// The box that encloses everything `graph` draws, by its family (GraphType):
/// - space curves and surfaces (1, 2, 11, 12): the view volume name for name (ClipMinX bounds the
///   mathematical x, which is a point's z); an explicit or implicit Cartesian surface (FunForm 2
///   or 1, CoordType 3) is bounded in x and y by its ranges MinU..MaxU and MinV..MaxV, and every
///   Cartesian curve and surface in z by its z range MinW..MaxW;
/// - every other graph is bounded as a plane graph: ClipMinY/ClipMaxY (a point's x) are MinV..MaxV
///   of an explicit Cartesian graph (FunForm 2, CoordType 1), else the view volume's x;
///   ClipMinZ/ClipMaxZ (a point's y) the view volume's y; ClipMinX/ClipMaxX (depth) its z;
/// - 2.5D strips (3, 10) and 2D explicit and parametric curves (0, 9 with FunForm 2, 3) as plane
///   graphs in x and y, but their ClipMinZ/ClipMaxZ are the graph's own y range, which the dialog
///   writes into the graph before it asks: they are taken from `graph` as they stand.
/// Lower and upper bounds taken from a range come out in order even when the range runs backwards.
ClipBox enclosingClipBox(const Graph& graph);

/// True when the graph's clip box is the one enclosingClipBox derives from its current values, so
/// that an edit lets it follow the new ranges. Graphs with their own y range compare their x and
/// depth bounds only.
bool clipBoxIsEnclosing(const Graph& graph);

}  // namespace dialogs

#pragma once
// The program-wide model objects, in one place: the two graph sets, the coordinate system and the two
// shared boxes. The main window owns them for the life of the program; code that needs one takes it
// from here (or, better, is handed it by its caller).
//
// The camera (SceneCamera) and the light (SceneLight) belong to the scene and live there.

#include <memory>

#include "model/axes.h"
#include "model/box.h"
#include "model/graph_set.h"

/// The document set: every graph of the document, in graph-list order.
GraphSet& DocumentGraphs();
/// The shown set: the checked graphs, the drawn scene. A shown graph is the same object in both sets.
GraphSet& ShownGraphs();
/// The coordinate system of the documents, created with its defaults on first use.
Axes& SceneAxes();
/// The box of the last polar implicit or inequality graph measured; created with zeros on first use.
/// Callers receive the shared object itself, which the next such GetBox overwrites.
std::shared_ptr<Box> PolarSectorBox();
/// The box of the vectors that the last drawing of a vector operation drew; created with zeros on first
/// use. (GetBox of a vector operation computes a box of the graph's own vectors instead.)
std::shared_ptr<Box> VectorOperationBox();

/// Replaces every shared object by a fresh one (empty sets, no coordinate system or shared box yet).
/// For tests; the program creates them once.
void resetSharedObjects();

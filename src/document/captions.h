#pragma once
// The graph-list caption of a graph that enters the document from a document file or from the
// clipboard: the family word and the graph's formulas, ranges or table name. A pure function of the
// graph and the document kind, so the list only shows it.

#include <cstdint>
#include <string>

class Graph;

namespace document {

/// Where a graph comes from; two families are captioned differently when pasted.
enum class CaptionSource { DocumentFile, Clipboard };

/// The caption of `graph` in a document of `documentKind` (1 2D, 2 2.5D, 3 3D, 7 special graphs).
/// A graph that no caption rule covers gets `fallbackCaption`, so the list still gains its row.
std::string graphCaption(const Graph& graph, int32_t documentKind, CaptionSource source);

/// The row text of a graph that no caption rule covers: "图形 " and its ID.
std::string fallbackCaption(const Graph& graph);

}  // namespace document

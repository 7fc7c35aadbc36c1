#pragma once
// The graph record and the table record: one graph object as text, written in the current layout
// (version 9) and read from documents of versions 3 to 9.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "document/tokens.h"

class Graph;

namespace document {

/// The version the writers produce.
inline constexpr int kCurrentVersion = 9;

/// Upper bounds of the counts a record carries (the sizes of the arrays they index).
inline constexpr int32_t kMaxAnalysisCount = 50;  // CurvNum, QieNum, NmlNum, TangentNum, NormalNum
inline constexpr int32_t kMaxODEInitCount = 101;  // ODEInitNum
inline constexpr int32_t kMaxColorStops = 31;     // ColorNum
inline constexpr int32_t kMaxTableStep = 200;     // StepU, StepV of a table

/// The graph record of a function graph (every family but the tables). An animated record carries
/// the given frame count and rate. Counts outside their arrays are written clamped to them.
std::string saveGraphRecord(const Graph& graph, int32_t animationFrameCount, int32_t animationFrameRate);

/// The table record of a table graph (GraphType 4, 5, 6). Reading an empty grid position creates
/// its point, as the table does for every read.
std::string saveTableRecord(Graph& graph);

/// The result of reading one record.
struct RecordReadResult {
    std::size_t next = 0;  ///< position of the first token after the record
    /// Frame count and rate of an animated graph record (the program-wide settings take them).
    std::optional<std::pair<int32_t, int32_t>> animation;
};

/// Reads the graph record at `position` of a document of `version` (3..9) into `graph`, which holds
/// the graph defaults. Nothing when the record is malformed: a count outside its array.
std::optional<RecordReadResult> readGraphRecord(const TokenList& tokens, std::size_t position, int version,
                                                Graph& graph);

/// Reads the table record at `position`. Nothing when a step count or the number of colour stops
/// lies outside its array, or (pasted) when the record runs past the paste's token array. A
/// pasted record takes a name token without "@" whole.
std::optional<RecordReadResult> readTableRecord(const TokenList& tokens, std::size_t position, int version,
                                                Graph& graph, bool pasted = false);

/// Positions a pasted text may use (0 .. kPasteTokenLimit - 1).
inline constexpr std::size_t kPasteTokenLimit = 4000;

/// Reads a graph record pasted from the clipboard (current layout) into `graph`: a name token
/// without "@" is the whole name, PointSize takes any number, PointHollow is any non-zero number,
/// the frame count and rate are passed over. A count beyond its array or the end of the token
/// array ends the reading; the fields read until then are kept. Returns the position after it.
std::size_t readPastedGraphRecord(const TokenList& tokens, std::size_t position, Graph& graph);

/// True when the token is the decimal text of a graph type that has a graph record.
bool isGraphRecordType(const std::string& token);
/// True when the token is "4", "5" or "6".
bool isTableRecordType(const std::string& token);

}  // namespace document

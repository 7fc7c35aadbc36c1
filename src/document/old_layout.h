#pragma once
// Documents of the older layout (format tags "S21" .. "S27"): read, never written. Their graph
// records carry the first fields of today's record plus the contour settings, names and axis titles
// are single plain tokens, there is no table record and no aspect tail.

#include <cstddef>
#include <cstdint>
#include <string>

#include "document/tokens.h"

class Axes;
class Graph;

namespace document {

struct DocumentRecords;

/// True when the token is exactly the decimal text of a graph type the old layout records
/// (0..3, 7..15, 45..47); "01", "3.0" and the table types are not.
bool isOldGraphRecordType(const std::string& token);

/// Length of an old graph record in tokens.
inline constexpr std::size_t kOldGraphRecordLength = 29;
inline constexpr std::size_t kOldAnimatedRecordLength = 33;

/// Reads the old graph record at `position` into `graph` (which holds the graph defaults): sets the
/// fixed FunForm 3 and Show2DCurve, then the record's fields. The frame count and rate of an
/// animated record are returned in `animation`. Returns the position after the record.
struct OldRecordRead {
    std::size_t next = 0;
    bool animated = false;
    int32_t frameCount = 0;
    int32_t frameRate = 0;
};
OldRecordRead readOldGraphRecord(const TokenList& tokens, std::size_t position, Graph& graph);

/// Reads the old coordinate-system record at `position` into `axes`: "0" (or anything but "1" or
/// "True") hides the axes and changes nothing else; otherwise 27 fields follow. The fields the old
/// record lacks keep their values. Returns the position after the record.
std::size_t readOldAxesRecord(const TokenList& tokens, std::size_t position, Axes& axes);

/// The list caption of a graph read from an old document of `documentKind`. In a 3D document every
/// graph but a point takes the family word: types 1, 2, 11 and 12 set `familyWord`, every other
/// type carries the last one set (empty at the start of a file). A graph no rule covers gets the
/// fallback caption.
std::string oldLayoutCaption(const Graph& graph, int32_t documentKind, std::string& familyWord);

/// Reads the graph records of an old document (the tokens start with the tag and the record count)
/// and finds its coordinate-system record, without changing anything, by the rules of
/// readCountedRecords: an unaccepted type token ends the records and damages the document.
/// Tokens after the coordinate-system record, up to a tail's length, are not read.
DocumentRecords readOldLayoutRecords(const TokenList& tokens, bool cutShort = false);

}  // namespace document

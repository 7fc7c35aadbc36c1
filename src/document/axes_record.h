#pragma once
// The coordinate-system record and the aspect tail that end a document.

#include <cstddef>
#include <string>

#include "document/tokens.h"

class Axes;
struct AxisTriple;

namespace document {

/// The axes record of `axes` in the current layout: "0" alone when the axes are hidden.
std::string saveAxesRecord(const Axes& axes);

/// Reads the axes record at `position` of a document of `version` (3..9) into `axes`; settings the
/// record does not hold keep their values. Returns the position after the record.
std::size_t readAxesRecord(const TokenList& tokens, std::size_t position, int version, Axes& axes);

/// Puts every setting an axes record holds back to its start-up value, the axes shown: the axes of a
/// document whose own axes record could not be read. AxisStyle, which no record holds, is kept.
void setStartUpAxes(Axes& axes);

/// The aspect tail: the aspect mode and the three ratios (scene x, y, z), with no blank at the end.
std::string saveAspectTail(int32_t aspectMode, const AxisTriple& ratios);

/// Reads the aspect tail at `position`; only documents of version 9 carry one, older ones change
/// nothing, and neither does a tail that the text does not hold whole (the caller decides what a
/// cut tail means).
void readAspectTail(const TokenList& tokens, std::size_t position, int version, int32_t& aspectMode,
                    AxisTriple& ratios);

}  // namespace document

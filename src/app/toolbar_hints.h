#pragma once
// Status-bar hints of the toolbars: which text the first status panel shows while the pointer moves
// over a toolbar. Pure geometry, in the window's units (twips), with 32-bit float sums as the window
// compares them.

#include <optional>
#include <string>
#include <vector>

#include "app/command_table.h"

namespace app {

/// Placement of a toolbar in the main window, or of a button inside its toolbar.
struct Placement {
    float left = 0, top = 0, width = 0, height = 0;
};

/// The text shown when the pointer is over a toolbar but on no button.
inline constexpr const char* kReadyHint = "准备就绪";

/// The hint for a pointer move at (x, y), relative to the moving toolbar's top-left corner.
/// `toolbar1` is the placement of Toolbar1 (Toolbar2's band test adds its height), `self` the
/// placement of the moving toolbar, `buttons` the placements of its positions in order (index 0 is
/// position 1; separators are skipped). Returns nothing when the pointer fails the band test (the
/// status bar keeps its text), the hint of the first push button hit, or kReadyHint.
std::optional<std::string> toolbarHint(Toolbar toolbar, float x, float y, const Placement& toolbar1,
                                       const Placement& self, const std::vector<Placement>& buttons);

}  // namespace app

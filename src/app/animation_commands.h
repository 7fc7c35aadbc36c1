#pragma once
// The Animation menu's creation commands: a point moving along a path, 2D curves, 2.5D strips and
// 3D curves or surfaces whose formulas hold the time parameter t. Each command first takes the
// frame count and speed from the animation-options dialog and sets the animation timer, then runs
// the creation road of its family with the family's dialog prepared for an animation (t range
// shown, t steps fixed to the frame count, analysis tools off). One table names the commands; one
// routine runs them.

#include <cstdint>
#include <string>
#include <vector>

#include "app/graph_commands.h"

class Graph;

namespace app {

/// The graph family an animation command creates.
enum class AnimationFamily {
    Point,    ///< GraphType 8, dialog PointAnimationDialog
    Curve2D,  ///< GraphType 9, dialog Function2DDialog
    Strip,    ///< GraphType 10, dialog Function25DDialog
    Space,    ///< GraphType 11 (curve) or 12 (surface), dialog Function3DDialog
};

/// One animation creation command.
struct AnimationCommand {
    const char* command;  ///< the menu item, e.g. "mnuAniCur2DPol"
    AnimationFamily family;
    /// The coordinate kind the dialog opens with: 0 Cartesian, 1 polar (2D, 2.5D) or cylindrical
    /// (3D), 2 spherical. The point animation's kind follows the document.
    int coordKind;
};

/// The eight animation creation commands, in menu order.
const std::vector<AnimationCommand>& animationCommandTable();
/// The row of `command`, or nullptr.
const AnimationCommand* animationCommand(const std::string& command);

/// What every animation command does before its dialog, in force also when the dialog is then
/// cancelled: two-sided lighting off (only when `spaceFamily`, the 2.5D and 3D commands), not an
/// edit, the coordinate system's BetterFonts off, AnimationFrameCount and AnimationFrameRate read
/// from the options boxes (leading number, halves to even; the count held to
/// 1..kMaxAnimationFrames, a rate below 1 taken as 1) and the timer's interval from the rate.
void takeAnimationSettings(bool spaceFamily, GraphCommandHost& host);

/// Runs an animation creation command: takeAnimationSettings, then its family's dialog prepared
/// for an animation; on OK the new graph is added, the view turned to the family's angles, a 3D
/// graph sampled once more, and its row added and checked.
void createAnimation(const AnimationCommand& command, GraphCommandHost& host);

/// An implicit surface animation (GraphType 12, FunForm 1) keeps at most eleven frames (0 to 10).
/// When `graph`, newly made or just edited and not yet sampled, is one while AnimationFrameCount is
/// above 10: the count becomes 10, the options box shows it, a notice (title "注意") says so, the
/// current frame is kept inside the new range and every other shown animated graph is sampled
/// again, so that all animations of the scene cover their whole t range in the same frames.
/// Returns true when the count was lowered.
bool limitImplicitAnimationFrames(const Graph& graph, GraphCommandHost& host);

}  // namespace app

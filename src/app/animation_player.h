#pragma once
// The animation player as plain data: the play mode, the direction of the back-and-forth loop and
// whether the timer runs. Each player command and each tick of the timer moves the current frame
// and says which frame to draw (if any); the main window carries that out on its timer and drawing
// area. No Qt here.
//
// Frames of an animated scene are numbered 1 to N + 1 (N = AnimationFrameCount). The current frame
// also takes two start values: 0 before forward play and N + 2 before backward play.

#include <cstdint>
#include <optional>

namespace app {

/// How a tick moves the current frame.
enum PlayModes : int32_t {
    PlayStepping = 0,      ///< ticks do nothing (set by First, Previous, Next, Last)
    PlayForwardOnce = 1,   ///< step, then draw; ends resting on frame 1
    PlayBackwardOnce = 2,  ///< step, then draw; ends on frame 1
    PlayForwardLoop = 3,   ///< draw, then step; frames 2..N + 1 after the first pass
    PlayBackAndForth = 4,  ///< draw, then step; turning at each end
};

struct AnimationPlayer {
    /// One of PlayModes; any other value makes a tick do nothing.
    int32_t PlayMode = PlayForwardOnce;
    /// The play mode that Start takes up again after the stepping commands: the one they
    /// interrupted, forward once when none did.
    int32_t ResumeMode = PlayForwardOnce;
    /// Direction of the back-and-forth loop; kept between ticks and between plays.
    bool PlayingBackward = false;
    /// True while the timer runs.
    bool TimerOn = false;
};

/// What a command or a tick asks of the window.
struct PlayerStep {
    /// The frame to draw now, or none.
    std::optional<int32_t> drawn;
    /// A forward-once tick drew its frame: while a recording runs, that frame is captured.
    bool captureDue = false;
};

enum class PlayerCommand {
    Start,         ///< start or resume playback (after a step, from the frame on show)
    Pause,         ///< stop the timer, nothing else
    Stop,          ///< stop the timer and show frame 1
    First,         ///< show frame 1
    Previous,      ///< show the previous frame, if any
    Next,          ///< show the next frame, if any
    Last,          ///< show frame N + 1
    Forward,       ///< play forward once from the start
    Backward,      ///< play backward once from the end
    ForwardLoop,   ///< play forward in a loop from the frame on show
    BackAndForth,  ///< play back and forth from the frame on show
};

/// One tick of the timer with N = frameCount: moves `currentFrame` by the play mode; may switch
/// the timer off (at the end of a forward-once or backward-once play).
PlayerStep playerTick(AnimationPlayer& player, int32_t& currentFrame, int32_t frameCount);

/// Runs a player command with N = frameCount.
PlayerStep runPlayerCommand(PlayerCommand command, AnimationPlayer& player, int32_t& currentFrame,
                            int32_t frameCount);

}  // namespace app

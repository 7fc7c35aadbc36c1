#include "app/animation_player.h"

#include <algorithm>
#include <limits>

namespace app {

namespace {

// Frame arithmetic is done in 64 bits and held inside 32 bits, so that no frame count a document
// brings can overflow it.
int32_t held(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool playing(int32_t mode) {
    return mode >= PlayForwardOnce && mode <= PlayBackAndForth;
}

// The stepping commands halt the movement; the mode they halt is the one Start takes up again.
void enterStepping(AnimationPlayer& player) {
    if (playing(player.PlayMode)) player.ResumeMode = player.PlayMode;
    player.PlayMode = PlayStepping;
}

}  // namespace

PlayerStep playerTick(AnimationPlayer& player, int32_t& currentFrame, int32_t frameCount) {
    const int64_t n = frameCount;
    PlayerStep step;
    switch (player.PlayMode) {
        case PlayForwardOnce:
            // After the last frame: back to the start value, and this tick is the last one.
            if (currentFrame > n) {
                currentFrame = 0;
                player.TimerOn = false;
            }
            currentFrame = held(int64_t{currentFrame} + 1);
            step.drawn = currentFrame;
            step.captureDue = true;
            break;
        case PlayBackwardOnce:
            // The tick that reaches frame 1 is the last one.
            if (currentFrame < 3) player.TimerOn = false;
            currentFrame = held(int64_t{currentFrame} - 1);
            step.drawn = currentFrame;
            break;
        case PlayForwardLoop:
            // Frame 1 is shown on the first pass only.
            if (currentFrame > n + 1) currentFrame = 2;
            step.drawn = currentFrame;
            currentFrame = held(int64_t{currentFrame} + 1);
            break;
        case PlayBackAndForth:
            if (currentFrame > n) {
                player.PlayingBackward = true;
            } else if (currentFrame < 2) {
                player.PlayingBackward = false;
            }
            step.drawn = currentFrame;
            currentFrame = held(int64_t{currentFrame} + (player.PlayingBackward ? -1 : 1));
            break;
        default: break;  // stepping, or an unknown mode: nothing moves
    }
    return step;
}

PlayerStep runPlayerCommand(PlayerCommand command, AnimationPlayer& player, int32_t& currentFrame,
                            int32_t frameCount) {
    const int32_t lastFrame = held(int64_t{frameCount} + 1);
    PlayerStep step;
    switch (command) {
        case PlayerCommand::Start:
            // After the stepping commands the play goes on from the frame they left on show, in
            // the mode they halted: ticks in the stepping mode would never move.
            if (!playing(player.PlayMode))
                player.PlayMode = playing(player.ResumeMode) ? player.ResumeMode : PlayForwardOnce;
            // A backward play that has ended starts again from the end; a forward play resting on
            // the last frame starts again from the start.
            if (currentFrame == 1 && player.PlayMode == PlayBackwardOnce)
                currentFrame = held(int64_t{lastFrame} + 1);
            else if (currentFrame == lastFrame && player.PlayMode == PlayForwardOnce)
                currentFrame = 0;
            player.TimerOn = true;
            break;
        case PlayerCommand::Pause: player.TimerOn = false; break;
        case PlayerCommand::Stop:
            player.TimerOn = false;
            currentFrame = 1;
            step.drawn = currentFrame;
            break;
        case PlayerCommand::First:
            enterStepping(player);
            currentFrame = 1;
            step.drawn = currentFrame;
            break;
        case PlayerCommand::Last:
            enterStepping(player);
            currentFrame = lastFrame;
            step.drawn = currentFrame;
            break;
        case PlayerCommand::Previous:
            enterStepping(player);
            if (currentFrame > 1) {
                currentFrame -= 1;
                step.drawn = currentFrame;
            }
            break;
        case PlayerCommand::Next:
            enterStepping(player);
            if (currentFrame < lastFrame) {
                currentFrame += 1;
                step.drawn = currentFrame;
            }
            break;
        case PlayerCommand::Forward:
            currentFrame = 0;
            player.PlayMode = PlayForwardOnce;
            return runPlayerCommand(PlayerCommand::Start, player, currentFrame, frameCount);
        case PlayerCommand::Backward:
            currentFrame = held(int64_t{lastFrame} + 1);
            player.PlayMode = PlayBackwardOnce;
            return runPlayerCommand(PlayerCommand::Start, player, currentFrame, frameCount);
        case PlayerCommand::ForwardLoop:
            player.PlayMode = PlayForwardLoop;
            return runPlayerCommand(PlayerCommand::Start, player, currentFrame, frameCount);
        case PlayerCommand::BackAndForth:
            player.PlayMode = PlayBackAndForth;
            return runPlayerCommand(PlayerCommand::Start, player, currentFrame, frameCount);
    }
    return step;
}

}  // namespace app

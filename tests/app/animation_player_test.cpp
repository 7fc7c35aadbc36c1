// The animation player as a plain model: each command and each tick move the current frame, name
// the frame to draw and switch the timer. Traces list the frames drawn, in order; a frame followed
// by "." is the one whose step switched the timer off, "-" a step that drew nothing.
#include "app/animation_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using app::AnimationPlayer;
using app::PlayerCommand;

// One entry of a script: either timer ticks or a command, repeated count times. When tick is true
// the command is ignored.
struct Act {
    bool tick = false;
    PlayerCommand command = PlayerCommand::Start;
    int count = 1;
};
Act ticks(int count) {
    return Act{true, PlayerCommand::Start, count};
}
Act run(PlayerCommand command) {
    return Act{false, command, 1};
}

// The frame and the frame count are kept outside the model, because the player functions take them
// as arguments and move the frame in place.
struct Player {
    AnimationPlayer model;
    int32_t frame = 1;
    int32_t frameCount = 10;

    // State is kept between calls, so a test can play a script, look at the model and go on. The
    // returned trace covers just the steps of this call.
    std::string play(const std::vector<Act>& acts) {
        std::string trace;
        for (const Act& act : acts) {
            for (int i = 0; i < act.count; ++i) {
                // Read before the step, since the step may change it. The full stop marks a change
                // from on to off during a tick, so a pause or stop command gets none.
                const bool wasOn = model.TimerOn;
                const app::PlayerStep step =
                    act.tick ? app::playerTick(model, frame, frameCount)
                             : app::runPlayerCommand(act.command, model, frame, frameCount);
                if (!trace.empty()) trace += ' ';
                trace += step.drawn ? std::to_string(*step.drawn) : "-";
                if (wasOn && !model.TimerOn && act.tick) trace += '.';
            }
        }
        return trace;
    }
};

TEST(AnimationPlayerTest, PlaysEachModeFrameByFrame) {
    // The end frame is not always the last one drawn. The loops draw and then move, so a forward
    // loop that drew 3 stands on 4; the once modes move and then draw, so after drawing 6 the
    // frame is 6.
    struct Row {
        const char* what;
        int32_t frameCount;
        int32_t startFrame;
        std::vector<Act> acts;
        const char* trace;
        int32_t endFrame;
        bool timerOn;
    };
    using C = PlayerCommand;
    // With N = 10, forward once starts from frame 0: ticks 1 to 11 draw frames 1 to 11, and tick
    // 12 runs past the end, draws 1 and stops the timer. With N = 0, tick 1 draws the single frame
    // and tick 2 stops. A third tick draws 1 again without a full stop, because the timer was
    // already off; ticks do not test it themselves.
    const Row rows[] = {
        {"forward once from any frame ends resting on frame 1",
         10,
         6,
         {run(C::Forward), ticks(12)},
         "- 1 2 3 4 5 6 7 8 9 10 11 1.",
         1,
         false},
        {"backward once: the tick drawing frame 1 stops the timer",
         10,
         4,
         {run(C::Backward), ticks(11)},
         "- 11 10 9 8 7 6 5 4 3 2 1.",
         1,
         false},
        {"start after a finished backward play begins again at the end",
         10,
         4,
         {run(C::Backward), ticks(11), run(C::Start), ticks(3)},
         "- 11 10 9 8 7 6 5 4 3 2 1. - 11 10 9",
         9,
         true},
        {"start after a finished forward play shows 2..11, then 1",
         10,
         1,
         {run(C::Forward), ticks(12), run(C::Start), ticks(11)},
         "- 1 2 3 4 5 6 7 8 9 10 11 1. - 2 3 4 5 6 7 8 9 10 11 1.",
         1,
         false},
        {"forward loop shows frame 1 on the first pass only",
         3,
         1,
         {run(C::ForwardLoop), ticks(9)},
         "- 1 2 3 4 2 3 4 2 3",
         4,
         true},
        {"forward loop of ten steps",
         10,
         1,
         {run(C::ForwardLoop), ticks(22)},
         "- 1 2 3 4 5 6 7 8 9 10 11 2 3 4 5 6 7 8 9 10 11 2",
         3,
         true},
        {"back and forth turns at each end, each end once",
         3,
         1,
         {run(C::BackAndForth), ticks(11)},
         "- 1 2 3 4 3 2 1 2 3 4 3",
         2,
         true},
        {"stepping mode: an enabled timer ticks without effect",
         10,
         5,
         {run(C::ForwardLoop), run(C::First), ticks(3)},
         "- 1 - - -",
         1,
         true},
        {"next in a loop stops the movement, not the timer",
         10,
         1,
         {run(C::ForwardLoop), ticks(3), run(C::Next), ticks(2)},
         "- 1 2 3 5 - -",
         5,
         true},
        {"steps at the ends: previous at 1 and next at N + 1 do nothing",
         10,
         1,
         {run(C::Previous), run(C::First), run(C::Last), run(C::Next), run(C::Last), run(C::Previous)},
         "- 1 11 - 11 10",
         10,
         false},
        {"stop in backward play shows frame 1; start plays backward from the end",
         10,
         1,
         {run(C::Backward), ticks(3), run(C::Stop), run(C::Start), ticks(2)},
         "- 11 10 9 1 - 11 10",
         10,
         true},
        {"pause keeps the frame; start resumes from it",
         10,
         1,
         {run(C::Forward), ticks(4), run(C::Pause), ticks(0), run(C::Start), ticks(2)},
         "- 1 2 3 4 - - 5 6",
         6,
         true},
        {"a one-frame animation", 0, 1, {run(C::Forward), ticks(3)}, "- 1 1. 1", 1, false},
        {"start after a step in a loop loops on from the frame on show",
         10,
         1,
         {run(C::ForwardLoop), ticks(3), run(C::Next), run(C::Start), ticks(3)},
         "- 1 2 3 5 - 5 6 7",
         8,
         true},
        {"start after steps with no play before plays forward once from the frame on show",
         10,
         1,
         {run(C::Next), run(C::Next), run(C::Start), ticks(9)},
         "2 3 - 4 5 6 7 8 9 10 11 1.",
         1,
         false},
        {"start after a step and stop plays forward from frame 1",
         10,
         1,
         {run(C::Next), run(C::Stop), run(C::Start), ticks(2)},
         "2 1 - 2 3",
         3,
         true},
        {"start on the last frame plays forward from the start",
         10,
         1,
         {run(C::Last), run(C::Start), ticks(2)},
         "11 - 1 2",
         2,
         true},
        {"start after a step in a backward play goes on backward",
         10,
         1,
         {run(C::Backward), ticks(3), run(C::Previous), run(C::First), run(C::Start), ticks(2)},
         "- 11 10 9 8 1 - 11 10",
         10,
         true},
    };
    // A new player for each row, so no mode, direction or timer state passes from one script to
    // the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Player player;
        player.frameCount = row.frameCount;
        player.frame = row.startFrame;
        EXPECT_EQ(player.play(row.acts), row.trace);
        EXPECT_EQ(player.frame, row.endFrame);
        EXPECT_EQ(player.model.TimerOn, row.timerOn);
    }
}

TEST(AnimationPlayerTest, BackAndForthResumesInTheDirectionItLastMoved) {
    Player player;
    player.frameCount = 3;
    // Forward the first time; paused while moving backward.
    EXPECT_EQ(player.play({run(PlayerCommand::BackAndForth), ticks(5), run(PlayerCommand::Pause)}),
              "- 1 2 3 4 3 -");
    // Five ticks went 1 2 3 4 3, so the pause falls on the way back. The direction must survive
    // it, or the restart below would turn forward.
    EXPECT_TRUE(player.model.PlayingBackward);
    // Started again it goes on backward, and turns at frame 1.
    EXPECT_EQ(player.play({run(PlayerCommand::BackAndForth), ticks(4)}), "- 2 1 2 3");
    EXPECT_FALSE(player.model.PlayingBackward);
    // Other modes leave the direction alone.
    player.model.PlayingBackward = true;
    // Six ticks run both plays past their ends: at N = 3 forward needs five, four frames and the
    // return to 1, and backward needs four.
    player.play({run(PlayerCommand::Forward), ticks(6), run(PlayerCommand::Backward), ticks(6)});
    EXPECT_TRUE(player.model.PlayingBackward);
}

TEST(AnimationPlayerTest, StepsAndModesThatDoNothing) {
    Player player;
    player.frame = 7;
    player.model.TimerOn = true;
    // Mode 0 is stepping, and the others are outside the four playing modes. A document or caller
    // may leave such a value, and a tick must then draw nothing, keep frame 7 and leave the timer
    // on.
    for (int32_t mode : {0, 5, -1, 99}) {
        player.model.PlayMode = mode;
        EXPECT_EQ(player.play({ticks(3)}), "- - -") << mode;
        EXPECT_EQ(player.frame, 7);
        EXPECT_TRUE(player.model.TimerOn);
    }
    // The stepping commands set mode 0 and leave the timer as it was, on or off.
    for (bool timerOn : {false, true}) {
        // The mode is set to a loop again in each pass, so the change to stepping comes from the
        // command and not from the pass before.
        player.model.TimerOn = timerOn;
        player.model.PlayMode = app::PlayForwardLoop;
        player.play({run(PlayerCommand::Previous)});
        EXPECT_EQ(player.model.PlayMode, app::PlayStepping);
        EXPECT_EQ(player.model.TimerOn, timerOn);
    }
    // Only forward-once ticks capture.
    AnimationPlayer model;
    int32_t frame = 0;
    for (int32_t mode : {1, 2, 3, 4}) {
        model.PlayMode = mode;
        // Put back for each mode because the tick moves it. Frame 3 of 10 is well inside the
        // range, so no mode ends its play here.
        frame = 3;
        EXPECT_EQ(app::playerTick(model, frame, 10).captureDue, mode == 1) << mode;
    }
}

TEST(AnimationPlayerTest, FrameArithmeticStaysInsideThirtyTwoBits) {
    // A document may bring any frame count; the start values and steps never overflow.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    Player player;
    player.frameCount = kMax;
    // The last frame is N + 1, which does not fit when N is the largest value, so it is held at
    // that value. Next then finds itself at the end and draws nothing.
    EXPECT_EQ(player.play({run(PlayerCommand::Last), run(PlayerCommand::Next)}), std::to_string(kMax) + " -");
    player.play({run(PlayerCommand::Backward)});
    // The start value for backward play is held at the limit too. The tick after it steps down
    // before drawing, so the first frame drawn is one less.
    EXPECT_EQ(player.frame, kMax);
    EXPECT_EQ(player.play({ticks(1)}), std::to_string(kMax - 1));
    player.play({run(PlayerCommand::ForwardLoop)});
    // Placed by hand at the limit: the loop draws this frame but has no room to move on, so the
    // frame must stay where it is.
    player.frame = kMax;
    EXPECT_EQ(player.play({ticks(1)}), std::to_string(kMax));
    EXPECT_EQ(player.frame, kMax);

    player.frameCount = kMin;
    // With the smallest count, N + 1 still fits and is what Last must give. The backward tick
    // further down cannot go below the smallest frame, so it draws that frame and stops.
    player.frame = kMin;
    player.play({run(PlayerCommand::Last)});
    EXPECT_EQ(player.frame, kMin + 1);
    player.frame = kMin;
    player.model.PlayMode = app::PlayBackwardOnce;
    player.model.TimerOn = true;
    EXPECT_EQ(player.play({ticks(1)}), std::to_string(kMin) + ".");
}

}  // namespace

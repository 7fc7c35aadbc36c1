/*
 * Connects the animation menu items and the timer's tick to the player model. Both routes run one
 * model step on the shared frame number, then bring Timer1 into line, draw the frame and, during a
 * recording, save it. The model itself never touches the timer here.
 */
#include "app/player_commands.h"

#include <QTimer>

#include "app/animation_player.h"
#include "app/avi_export.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "model/runtime.h"

namespace app {

namespace {

// Runs one step of the model against the window: the timer follows the model's state, and the
// frame it names is drawn.
template <typename Step>
void carryOut(MainWindow& window, Step step) {
    // Start-up and closing stop Timer1 directly, so the flag is read afresh from the timer before
    // each step.
    window.Player.TimerOn = window.Timer1->isActive();
    const PlayerStep result = step(window.Player, runtime().CurrentFrame, runtime().AnimationFrameCount);
    // Only a change reaches the timer, because starting a running QTimer would restart its
    // interval.
    if (window.Player.TimerOn != window.Timer1->isActive()) {
        if (window.Player.TimerOn) {
            window.Timer1->start();
        } else {
            window.Timer1->stop();
        }
    }
    // Drawing comes before capture, so the saved picture is the new frame. An empty drawn leaves
    // the display alone.
    if (result.drawn) displayFrame(window, *result.drawn);
    // While a recording runs, each frame a forward play draws is saved.
    if (result.captureDue && runtime().AviRecording) {
        if (AviExport* exporter = aviExportOf(window)) exporter->captureFrame();
    }
}

}  // namespace

void installPlayerCommands(MainWindow& window) {
    const std::pair<const char*, PlayerCommand> commands[] = {
        {"mnuAniStartb", PlayerCommand::Start},
        {"mnuAniPause", PlayerCommand::Pause},
        {"mnuAniStop", PlayerCommand::Stop},
        {"mnuAniFirst", PlayerCommand::First},
        {"mnuAniPre", PlayerCommand::Previous},
        {"mnuAniNext", PlayerCommand::Next},
        {"mnuAniLast", PlayerCommand::Last},
        {"mnuAniNormal", PlayerCommand::Forward},
        {"mnuAniRev", PlayerCommand::Backward},
        {"mnuAniRepeat", PlayerCommand::ForwardLoop},
        {"mnuAniRevRepeat", PlayerCommand::BackAndForth},
    };
    for (const auto& [name, command] : commands) {
        // A plain copy, since C++17 lambdas cannot capture a structured binding.
        const PlayerCommand chosen = command;
        window.setCommandHandler(name, [&window, chosen] {
            carryOut(window, [chosen](AnimationPlayer& player, int32_t& frame, int32_t count) {
                return runPlayerCommand(chosen, player, frame, count);
            });
        });
    }
    window.setCommandHandler("Timer1_Timer", [&window] { carryOut(window, playerTick); });
}

}  // namespace app

#include "app/animation_commands.h"

#include <algorithm>

#include "app/special_graph_commands.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/function_25d_model.h"
#include "dialogs/function_2d_model.h"
#include "dialogs/function_3d_model.h"
#include "dialogs/settings_models.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "sampling/count_limits.h"
#include "scene/light.h"

namespace app {

namespace {

using Family = AnimationFamily;

// The point animation runs the road of the other point-like commands with the PointAnimationDialog dialog,
// which its binding prepares with the frame count; the view follows the document kind.
const SpecialCommand pointAnimation = {
    "mnuAniPoint", "PointAnimationDialog", nullptr, CreationView::ByKind, false, pointAnimationRowText,
};

}  // namespace

const std::vector<AnimationCommand>& animationCommandTable() {
    static const std::vector<AnimationCommand> table = {
        {"mnuAniPoint", Family::Point, 0},      {"mnuAniCur2DCart", Family::Curve2D, 0},
        {"mnuAniCur2DPol", Family::Curve2D, 1}, {"mnuAni25DCurCart", Family::Strip, 0},
        {"mnuAni25DCurPol", Family::Strip, 1},  {"mnuAniSurCart", Family::Space, 0},
        {"mnuAniSurCyl", Family::Space, 1},     {"mnuAniSurSph", Family::Space, 2},
    };
    return table;
}

const AnimationCommand* animationCommand(const std::string& command) {
    for (const AnimationCommand& c : animationCommandTable())
        if (command == c.command) return &c;
    return nullptr;
}

void takeAnimationSettings(bool spaceFamily, GraphCommandHost& host) {
    if (spaceFamily) SceneLight().TwoSides.at(0) = 0.0f;
    RuntimeSettings& settings = runtime();
    settings.EditExistingGraph = false;
    SceneAxes().BetterFonts = false;
    // The boxes hold what a user typed or a document brought, unchecked: a count outside the
    // frames a graph can hold, or a speed below one frame per second, is brought into range.
    settings.AnimationFrameCount =
        std::clamp(dialogs::readIntegerText(host.animationFrameCountText()), int32_t{1}, kMaxAnimationFrames);
    settings.AnimationFrameRate =
        std::max(dialogs::readIntegerText(host.animationFrameRateText()), int32_t{1});
    host.setAnimationTimerInterval(dialogs::animationTimerInterval(settings.AnimationFrameRate));
}

void createAnimation(const AnimationCommand& command, GraphCommandHost& host) {
    const bool spaceFamily = command.family == Family::Strip || command.family == Family::Space;
    takeAnimationSettings(spaceFamily, host);
    const int kind = command.coordKind;
    switch (command.family) {
        case Family::Point: drawSpecialGraph(pointAnimation, host); break;
        case Family::Curve2D:
            drawFunction2D(kind == 0 ? dialogs::Function2DCaller::AnimationCartesian
                                     : dialogs::Function2DCaller::AnimationPolar,
                           host);
            break;
        case Family::Strip:
            drawStrip(
                kind == 0 ? dialogs::StripCaller::AnimationCartesian : dialogs::StripCaller::AnimationPolar,
                host);
            break;
        case Family::Space: {
            static const dialogs::Function3DCaller callers[] = {
                dialogs::Function3DCaller::AnimationCartesian,
                dialogs::Function3DCaller::AnimationCylindrical,
                dialogs::Function3DCaller::AnimationSpherical};
            drawFunction3D(callers[std::clamp(kind, 0, 2)], host);
            break;
        }
    }
}

bool limitImplicitAnimationFrames(const Graph& graph, GraphCommandHost& host) {
    RuntimeSettings& settings = runtime();
    if (graph.GraphType != 12 || graph.FunForm != 1) return false;
    if (settings.AnimationFrameCount <= kImplicitFramesFrameUpper) return false;
    settings.AnimationFrameCount = kImplicitFramesFrameUpper;
    host.setAnimationFrameCountText(std::to_string(kImplicitFramesFrameUpper));
    platform::showMessage("隐函数曲面动画最多只能有10帧，动画的帧数已改为10。", "注意",
                          platform::MessageIcon::Warning);
    // The player must not rest past the new last frame.
    settings.CurrentFrame = std::min(settings.CurrentFrame, kImplicitFramesFrameUpper + 1);
    // The animations already shown were sampled with the larger count; they take the new one. Hold
    // each graph: sampling shows messages.
    std::vector<std::shared_ptr<Graph>> animated;
    for (const auto& [key, member] : ShownGraphs().FunSurfs)
        if (member->Animation && member.get() != &graph) animated.push_back(member);
    for (const std::shared_ptr<Graph>& member : animated) host.sampleGraph(*member);
    return true;
}

}  // namespace app

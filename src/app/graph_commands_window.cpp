// The graph commands bound to the main window: its graph list, the sampler and the scene.
#include <QListWidget>
#include <QTimer>

#include "app/animation_commands.h"
#include "app/graph_commands.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/special_graph_commands.h"
#include "dialogs/animation_options_dialog.h"
#include "dialogs/settings_widgets.h"

namespace app {

namespace {

// Carries out the host calls on the real window. It holds nothing but a reference, so every
// handler below builds one on the stack for a single command, and the window must outlive it.
class MainWindowHost : public GraphCommandHost {
public:
    explicit MainWindowHost(MainWindow& window) : window_(window) {}
    int rowCount() const override { return window_.List1->count(); }
    int currentRow() const override { return window_.highlightedRow(); }
    bool isRowChecked(int row) const override { return window_.isRowChecked(row); }
    void addRow(const std::string& text) override { window_.addGraphRow(QString::fromStdString(text)); }
    void checkRow(int row) override { window_.setRowChecked(row, true); }
    void setRowText(int row, const std::string& text) override {
        // QListWidget gives a null item for a row outside the list. A new text also counts as an
        // item change, which listItemChanged ignores because the check state is still the one it
        // last stored.
        if (QListWidgetItem* item = window_.List1->item(row)) item->setText(QString::fromStdString(text));
    }
    bool sampleGraph(Graph& graph) override {
        app::sampleGraph(graph);
        // Reached only when app::sampleGraph returns normally; an exception from it passes through
        // to the command's caller.
        return true;
    }
    void recompileAndDisplay() override { app::recompileScene(window_); }
    // Only schedules a paint event, so the command goes on before anything is repainted.
    void refresh() override { window_.update(); }
    void fitView() override { window_.runCommand("mnuViewFit"); }
    QWidget* dialogOwner() override { return &window_; }
    std::string animationFrameCountText() override {
        // Reads what stands in the box now, which may differ from the frame count in force that
        // the base class answers with.
        return dialogs::textOf(window_.AnimationOptions().text1);
    }
    std::string animationFrameRateText() override {
        return dialogs::textOf(window_.AnimationOptions().Text2);
    }
    void setAnimationFrameCountText(const std::string& text) override {
        dialogs::showText(window_.AnimationOptions().text1, text);
    }
    void setAnimationTimerInterval(int32_t milliseconds) override {
        window_.Timer1->setInterval(milliseconds);
    }

private:
    MainWindow& window_;
};

}  // namespace

void installGraphCommands(MainWindow& window) {
    using dialogs::Function2DCaller;
    auto draw = [&window](Function2DCaller caller) {
        // The caller is copied because it is a parameter that is gone once the handler has been
        // made; the window is kept by reference and has to outlive its handlers.
        return [&window, caller] {
            MainWindowHost host(window);
            drawFunction2D(caller, host);
        };
    };
    window.setCommandHandler("mnuDraw2DCart", draw(Function2DCaller::Cartesian));
    window.setCommandHandler("mnuDraw2DPolar", draw(Function2DCaller::Polar));
    auto strip = [&window](dialogs::StripCaller caller) {
        return [&window, caller] {
            MainWindowHost host(window);
            drawStrip(caller, host);
        };
    };
    window.setCommandHandler("mnuDraw25DCart", strip(dialogs::StripCaller::Cartesian));
    window.setCommandHandler("mnuDraw25DPolar", strip(dialogs::StripCaller::Polar));
    auto space = [&window](dialogs::Function3DCaller caller) {
        return [&window, caller] {
            MainWindowHost host(window);
            drawFunction3D(caller, host);
        };
    };
    window.setCommandHandler("mnuDraw3DCart", space(dialogs::Function3DCaller::Cartesian));
    window.setCommandHandler("mnuDraw3DCyl", space(dialogs::Function3DCaller::Cylindrical));
    window.setCommandHandler("mnuDraw3DSph", space(dialogs::Function3DCaller::Spherical));
    // Each handler refers to its table row instead of copying it, so the table must stay in place,
    // unchanged, for as long as the handlers can run. The animation loop below relies on the same.
    for (const SpecialCommand& command : specialCommandTable())
        window.setCommandHandler(command.command, [&window, &command] {
            MainWindowHost host(window);
            drawSpecialGraph(command, host);
        });
    registerSpecialEditDialogs();
    for (const AnimationCommand& command : animationCommandTable())
        window.setCommandHandler(command.command, [&window, &command] {
            MainWindowHost host(window);
            createAnimation(command, host);
        });
    window.setCommandHandler("mnuFunEdit", [&window] {
        // An edit leaves the check marks alone, so listItemChanged does not set DocumentChanged
        // for it as it does when a creation command checks its new row. The document text is
        // compared before and after instead, and a cancelled dialog does not count as a change.
        window.runNotingChanges([&window] {
            MainWindowHost host(window);
            editSelectedGraph(host);
        });
    });
}

}  // namespace app

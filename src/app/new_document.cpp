// File > New for each document kind: offer to save, discard the document, and set up an empty
// document of the kind with its view angles, light, mouse modes, axes and command set.
#include <QPlainTextEdit>

#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "model/axes.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace {

struct NewDocumentKind {
    int kind;
    float roll, pitch, yaw;
    bool setsLight;
    float lightX, lightY;
    bool restoresAxes;
    bool clearsResultFirst;
};

const NewDocumentKind& kindSettings(int kind) {
    static const NewDocumentKind kinds[] = {
        {app::Kind2D, 0, 0, 0, false, 0, 0, false, false},
        {app::Kind25D, 0, -30, 45, true, 100, 100, true, false},
        {app::Kind3D, 0, -30, 45, true, 100, 100, true, true},
        {app::KindSpecial, 0, 0, 0, true, 0, 0, false, false},
    };
    for (const NewDocumentKind& k : kinds) {
        if (k.kind == kind) return k;
    }
    return kinds[0];
}

}  // namespace

void MainWindow::newDocument(int kind) {
    const NewDocumentKind& k = kindSettings(kind);
    auto applyViewGroup = [&] {
        if (k.setsLight) app::setLightPositionXY(k.lightX, k.lightY);
        GraphSet& shown = ShownGraphs();
        shown.RotRoll = k.roll;
        shown.RotPitch = k.pitch;
        shown.RotYaw = k.yaw;
        ZoomMode = PanMode = RotateMode = false;
        // No command of a 2D or special document undoes a turn left by a 3D drag.
        if (k.kind == app::Kind2D || k.kind == app::KindSpecial) app::useTrackballMatrix() = false;
    };
    auto applyKindGroup = [&] {
        runtime().DocumentKind = k.kind;
        SceneAxes().BetterFonts = false;
    };
    auto restoreAxes = [&] {
        if (k.restoresAxes) SceneAxes().SetDefault();
    };

    if (k.clearsResultFirst) Result->clear();
    if (DocumentGraphs().FunSurfs.Count() == 0) {
        applyViewGroup();
        applyKindGroup();
        restoreAxes();
        applyCommandSet(k.kind);
        DocumentChanged = false;
        return;
    }
    // A document without unsaved changes is discarded as after the answer No.
    const platform::MessageAnswer answer =
        hasUnsavedGraphs() ? platform::showMessage("是否保存文件？", "注意", platform::MessageIcon::Warning,
                                                   platform::MessageButtons::YesNoCancel)
                           : platform::MessageAnswer::No;
    switch (answer) {
        case platform::MessageAnswer::Yes:
            // A save that does not succeed (or no save command at all) leaves everything as it was.
            SaveSucceeded = false;
            runCommand("mnuFileSave");
            if (!SaveSucceeded) return;
            DeleteAllGraphs();
            Result->clear();
            applyViewGroup();
            applyKindGroup();
            restoreAxes();
            applyCommandSet(k.kind);
            DocumentChanged = false;
            return;
        case platform::MessageAnswer::No:
            if (k.kind == app::Kind2D) {
                applyViewGroup();
                DeleteAllGraphs();
                Result->clear();
                applyKindGroup();
            } else {
                applyViewGroup();
                applyKindGroup();
                DeleteAllGraphs();
                Result->clear();
                restoreAxes();
            }
            applyCommandSet(k.kind);
            DocumentChanged = false;
            return;
        default: return;  // Cancel, or the box closed without an answer: nothing changes.
    }
}

/*
 * Carries out the document reader's requests on the main window. Most calls forward to one window
 * method; the kind change and the animated start also write program-wide state that drawing code
 * shares.
 */
#include "app/document_host.h"

#include <QLineEdit>
#include <QListWidget>

#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "dialogs/animation_options_dialog.h"
#include "model/runtime.h"
#include "model/shared_objects.h"

namespace app {

document::DocumentState programDocumentState() {
    return document::DocumentState{DocumentGraphs(), ShownGraphs(), SceneAxes(), runtime()};
}

void WindowDocumentHost::deleteAllGraphs(document::DocumentState&) {
    window_.DeleteAllGraphs();
}

void WindowDocumentHost::redrawWindow() {
    redrawScene(window_);
}

void WindowDocumentHost::setDocumentKind(int32_t documentKind) {
    window_.applyCommandSet(documentKind);
    // The accessor returns a reference, so this clears the shared switch itself, whatever the new
    // kind is.
    useTrackballMatrix() = false;
}

void WindowDocumentHost::showAnimationSettings(int32_t frameCount, int32_t frameRate) {
    AnimationOptionsDialog& options = window_.AnimationOptions();
    options.text1->setText(QString::number(frameCount));
    options.Text2->setText(QString::number(frameRate));
}

void WindowDocumentHost::sampleGraph(Graph& graph) {
    // The qualifier is needed: a plain sampleGraph would find this member first and call itself
    // without end.
    app::sampleGraph(graph);
}

void WindowDocumentHost::addGraphRow(const std::string& caption) {
    window_.addGraphRow(QString::fromStdString(caption));
}

void WindowDocumentHost::checkAllRows() {
    window_.checkAllRows();
}

void WindowDocumentHost::startAnimatedDocument() {
    window_.enablePlayerCommands(true);
    // Set before the redraw, so a frame number left by the previous document is not the one shown.
    runtime().CurrentFrame = 1;
    redrawScene(window_);
}

void WindowDocumentHost::fitView() {
    window_.runCommand("mnuViewFit");
}

}  // namespace app

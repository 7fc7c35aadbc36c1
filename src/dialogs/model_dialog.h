#pragma once
// What the small graph dialogs share in Qt: a modal fixed-size window over a plain model, colour
// swatches that ask a replaceable chooser, and OK ("确  定", Command1) that reads the controls into
// the model before it accepts; Cancel (Command2) writes nothing. Handlers run inside a guard that
// shows an error and keeps the dialog open.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/color_swatch.h"

class QBoxLayout;
class QPushButton;
class QTabWidget;

namespace dialogs {

/// Runs a handler of a dialog control; an error it raises is shown in a box titled "错误" and the
/// dialog stays as the error left it. Returns false when the handler failed.
bool runGuarded(const std::function<void()>& handler);

/// After OK's checks: when one refused, focuses the refused control of `dialog` (showing its tab
/// page and selecting its text) and returns true, so that the dialog stays open.
bool refusedAtOk(QWidget* dialog, const std::string& refusedBox);

/// Gives the control named `box` the focus for when the dialog opens, so that typing starts there.
void focusOnOpen(QWidget* dialog, const char* box);

/// Enter (Return) in `box` clicks `button` instead of the dialog's default button: a position entry
/// adds its position.
void enterClicks(QWidget* box, QPushButton* button);

/// Lays out a tabbed property dialog: its tab control above the centred OK/Cancel row. OK runs
/// `confirm` inside the guard (it decides whether the dialog accepts); Cancel rejects.
void tabsOverOkCancel(QDialog* dialog, QTabWidget* tabs, QPushButton*& ok, QPushButton*& cancel,
                      std::function<void()> confirm, const char* okName = "Command1",
                      const char* cancelName = "Command2");

class ModelDialog : public QDialog {
    Q_OBJECT
public:
    /// Shows every value of the model in the controls.
    virtual void showModel() = 0;
    /// Copies what the user typed, chose and checked into the model.
    virtual void readControls() = 0;
    /// OK's checks of the model after readControls: the object name of the refused control (its
    /// message shown), or empty when OK may write the graph.
    virtual std::string refusedBoxAtOk() { return {}; }
    /// Replaces the colour chooser behind every swatch (tests answer without a dialog).
    void setColorChooser(ColorChooser chooser) { chooseColor_ = std::move(chooser); }

    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

protected:
    ModelDialog(const char* name, QWidget* owner);
    /// Creates OK and Cancel: in a centred row below the content, or, with `column`, one above the
    /// other. The caller places the returned layout.
    QBoxLayout* buttons(bool column = false);
    /// Ends the construction: shows the model and fixes the size.
    void finish();
    /// Connects a swatch to the colour chooser and to the model value it shows.
    void bindSwatch(ColorSwatch* swatch, std::function<int32_t&()> value);
    /// Runs a handler of a control: reads the controls, runs `change` on the model, shows it again.
    /// An error is shown and the dialog stays as the error left it; returns false then.
    bool react(const std::function<void()>& change);

    ColorChooser chooseColor_ = chooseColorWithDialog;
};

}  // namespace dialogs

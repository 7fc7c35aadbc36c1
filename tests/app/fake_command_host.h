#pragma once
// The main window as the graph commands see it: its list rows, counts of the samplings, compiles
// and dialogs the commands ask for, and a scripted user who fills each dialog shown.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/graph_commands.h"
#include "model/graph.h"

namespace testing_support {

class FakeCommandHost : public app::GraphCommandHost {
public:
    std::vector<std::pair<std::string, bool>> rows;  // text, checked
    int current = -1;
    int samples = 0;
    int compiles = 0;
    int dialogsShown = 0;
    std::vector<std::string> shown;      // object name and title of every dialog shown
    std::function<bool(QDialog&)> user;  // what the user does in the dialog; true presses OK

    int rowCount() const override { return static_cast<int>(rows.size()); }
    int currentRow() const override { return current; }
    bool isRowChecked(int row) const override { return rows.at(row).second; }
    void addRow(const std::string& text) override { rows.emplace_back(text, false); }
    void checkRow(int row) override {
        rows.at(row).second = true;
        ++compiles;
    }
    void setRowText(int row, const std::string& text) override { rows.at(row).first = text; }
    bool sampleGraph(Graph&) override {
        ++samples;
        return true;
    }
    void recompileAndDisplay() override { ++compiles; }
    void refresh() override {}
    QWidget* dialogOwner() override { return nullptr; }
    bool runDialog(QDialog& dialog) override {
        ++dialogsShown;
        shown.push_back(dialog.objectName().toStdString() + " " + dialog.windowTitle().toStdString());
        return user && user(dialog);
    }
};

// The dialog a command showed, as the class it is.
template <typename D>
D& as(QDialog& dialog) {
    return dynamic_cast<D&>(dialog);
}

}  // namespace testing_support

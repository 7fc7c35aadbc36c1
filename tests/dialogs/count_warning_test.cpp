// A count typed beyond its cap into a dialog: the graph the dialog writes is sampled at the cap, and
// the warning names the box as the dialog labels it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/function_2d_model.h"
#include "dialogs/function_3d_model.h"
#include "dialogs/special_plot_model.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/messages.h"
#include "sampling/count_limits.h"

using namespace dialogs;

namespace {

struct Row {
    const char* name;
    // Prepares the dialog, types into one count box, writes a new graph and returns the box's label.
    std::function<std::string(Graph&)> typeAndApply;
    // Must repeat the text the helper types, since the expected message is built from it.
    const char* typed;
    // The count the warning says is used instead: the nearest allowed value, 1 for "-5".
    int32_t held;
};

// Serves explicit and parametric forms alike, so both expressions are filled. "-5" goes below the
// lower limit, while the other helpers go above an upper one.
std::string curve2D(Graph& g, Function2DCaller caller, int form) {
    Function2DDialogModel m;
    m.prepare(caller, 10);
    m.chooseForm(form);
    m.expression1 = "1";
    m.expression2 = "1";
    m.range1Steps = "-5";
    m.apply(g);
    return m.range1StepsLabel;
}

// Returns the label as a literal, unlike the other two helpers, which read it from their model.
// Both step counts start at a harmless 20 and only one box is then spoiled, because the test looks
// at the first message.
std::string special(Graph& g, SpecialPlotKind kind, bool levels) {
    SpecialPlotDialogModel m(kind);
    m.expressionX = "u";
    m.expressionY = "v";
    m.expressionZ = "u*v";
    m.stepsU = m.stepsV = "20";
    if (levels)
        m.levels = "1000000000";
    else
        m.stepsU = "1000";
    m.apply(g);
    return levels ? "等值线条数" : "分段u";
}

std::string surface(Graph& g, Function3DCaller caller) {
    Function3DDialogModel m;
    m.prepare(caller, 10);
    m.expression1 = "1";
    m.range1Steps = "10";
    m.range2Steps = "5000";
    m.apply(g);
    // Element 2 is the label of the steps box of the second range, the one that got 5000.
    return m.range2Labels[2];
}

}  // namespace

TEST(CountWarnings, NameTheBoxTheCountWasTypedIn) {
    const Row rows[] = {
        {"2D Cartesian curve",
         [](Graph& g) { return curve2D(g, Function2DCaller::Cartesian, kExplicitForm); }, "-5", 1},
        {"2D polar curve", [](Graph& g) { return curve2D(g, Function2DCaller::Polar, kExplicitForm); }, "-5",
         1},
        {"2D parametric curve",
         [](Graph& g) { return curve2D(g, Function2DCaller::Cartesian, kParametricForm); }, "-5", 1},
        {"contour levels", [](Graph& g) { return special(g, SpecialPlotKind::Contour, true); }, "1000000000",
         kMaxContourLevels},
        {"vector field grid", [](Graph& g) { return special(g, SpecialPlotKind::VectorField, false); },
         "1000", kMaxVectorFieldSteps},
        {"cylindrical surface", [](Graph& g) { return surface(g, Function3DCaller::Cylindrical); }, "5000",
         kMaxSurfaceSteps},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The settings are global, so each row starts from the defaults.
        runtime() = RuntimeSettings{};
        platform::ScopedMessageRecorder messages;
        Graph g;
        const std::string label = row.typeAndApply(g);
        // The graph has to be sampled before the messages are read. For the first row the text is
        // then the box's label followed by " -5 超出允许的范围，已改为 1。".
        g.GetPoints();
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_EQ(messages.messages()[0].title, "警告");
        EXPECT_EQ(messages.messages()[0].text,
                  label + " " + row.typed + " 超出允许的范围，已改为 " + std::to_string(row.held) + "。");
    }
    runtime() = RuntimeSettings{};
}

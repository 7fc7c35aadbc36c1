// The eight animation creation commands against a stand-in for the main window: the settings taken
// from the options boxes before the dialog (also on cancel), bad boxes, each dialog as its command
// prepares it, the new graph with its row, angles and samplings, and the frame rule of implicit
// surface animations for a new and an edited graph.
#include "app/animation_commands.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <limits>
#include <set>
#include <utility>

#include "app/fake_command_host.h"
#include "app/graph_commands.h"
#include "app/special_graph_commands.h"
#include "dialogs/color_swatch.h"
#include "dialogs/function_25d_dialog.h"
#include "dialogs/function_2d_dialog.h"
#include "dialogs/function_3d_dialog.h"
#include "dialogs/point_dialogs.h"
#include "dialogs/settings_models.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "sampling/count_limits.h"
#include "scene/light.h"

namespace {

using testing_support::as;

// The main window as the commands see it, with the two boxes of the options dialog and the timer.
class AnimationHost : public testing_support::FakeCommandHost {
public:
    // The frame count is copied at the moment of sampling, so a test can tell whether a graph was
    // sampled before or after the count was lowered. The pointer is only compared by address.
    std::vector<std::pair<const Graph*, int32_t>> samplings;  // graph, AnimationFrameCount then
    std::string countBox = "10", rateBox = "10";
    // 100 ms is what the rate box's 10 gives (1000 / 10), so a fresh host starts with boxes and
    // timer in agreement.
    int interval = 100;

    // The entry is made before the base class does its work, so a call is counted whatever the
    // base class returns.
    bool sampleGraph(Graph& graph) override {
        samplings.emplace_back(&graph, runtime().AnimationFrameCount);
        return FakeCommandHost::sampleGraph(graph);
    }
    std::string animationFrameCountText() override { return countBox; }
    std::string animationFrameRateText() override { return rateBox; }
    // Writing into countBox lets a test see a lowered count come back into the options box; later
    // commands on the same host then read the new text.
    void setAnimationFrameCountText(const std::string& text) override { countBox = text; }
    void setAnimationTimerInterval(int32_t milliseconds) override { interval = milliseconds; }

    // Each comparison adds 0 or 1, and graphs are matched by address, so two graphs with equal
    // contents are counted apart. The result covers the time since samplings was last cleared.
    int samplesOf(const Graph& graph) const {
        int n = 0;
        for (const auto& s : samplings) n += s.first == &graph;
        return n;
    }
};

class AnimationCommands : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // The shared objects, the runtime settings and the light outlive a test, so this runs before
    // and after each one, and also between the rounds of several table loops. TwoSides starts at 1
    // because the 2.5D and 3D commands are expected to turn it to 0; starting from 0 would hide
    // whether they did.
    static void reset() {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        SceneLight().TwoSides.at(0) = 1.0f;
    }
    static void run(const char* name, app::GraphCommandHost& host) {
        const app::AnimationCommand* command = app::animationCommand(name);
        // A failed ASSERT returns from this helper only. That is enough to keep the null pointer
        // from being dereferenced below, but the calling test goes on to its own checks.
        ASSERT_NE(command, nullptr) << name;
        app::createAnimation(*command, host);
    }
};

// The order matters: the table test compares entry by entry with the index. The cancel test walks
// the same list, so a name added here is run there as well.
const char* const kCommands[] = {"mnuAniPoint",     "mnuAniCur2DCart", "mnuAniCur2DPol", "mnuAni25DCurCart",
                                 "mnuAni25DCurPol", "mnuAniSurCart",   "mnuAniSurCyl",   "mnuAniSurSph"};

// True for the two 2.5D and the three surface commands. The search is case-sensitive, so
// "mnuAniCur2DCart" does not match through its "Cur", and the point command does not match either,
// even in a 3D document.
bool spaceFamily(const std::string& command) {
    return command.find("25D") != std::string::npos || command.find("Sur") != std::string::npos;
}

TEST_F(AnimationCommands, TableHoldsTheEightCommandsInMenuOrder) {
    // This has to be an ASSERT: the loop below indexes eight entries and must not run on a shorter
    // table.
    ASSERT_EQ(app::animationCommandTable().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_STREQ(app::animationCommandTable()[i].command, kCommands[i]);
    // A command name outside the animation table gives a null pointer rather than some default
    // entry.
    EXPECT_EQ(app::animationCommand("mnuDraw2DCart"), nullptr);
}

// Steps before the dialog take effect also when it is cancelled; nothing else changes.
TEST_F(AnimationCommands, CancelKeepsTheSettingsTakenBeforeTheDialogAndChangesNothingElse) {
    for (const char* name : kCommands) {
        SCOPED_TRACE(name);
        reset();
        // Only the two plane curve commands contain "Cur2D" and get kind 1. The 2.5D names have
        // "25DCur" instead and run in kind 3 here, as do the point and surface commands.
        runtime().DocumentKind = std::string(name).find("Cur2D") != std::string::npos ? 1 : 3;
        // The values set from here on differ from what is expected afterwards, or are unusual
        // enough to recognise: the two flags must be cleared, while the angles 12 and 13 must
        // survive the cancelled dialog.
        runtime().EditExistingGraph = true;
        SceneAxes().BetterFonts = true;
        ShownGraphs().RotPitch = 12;
        ShownGraphs().RotYaw = 13;
        AnimationHost window;
        window.countBox = "10";
        window.rateBox = "16";
        // The callback stands for the user at the dialog: returning false cancels it, returning
        // true accepts it.
        window.user = [](QDialog&) { return false; };
        run(name, window);

        EXPECT_EQ(window.dialogsShown, 1);
        // The light changes before the dialog opens, so the 0 for the 2.5D and 3D commands stays
        // after the cancel. The point command runs in kind 3 here and still leaves it at 1.
        EXPECT_EQ(SceneLight().TwoSides.at(0), spaceFamily(name) ? 0.0f : 1.0f);
        EXPECT_FALSE(runtime().EditExistingGraph);
        EXPECT_FALSE(SceneAxes().BetterFonts);
        EXPECT_EQ(runtime().AnimationFrameCount, 10);
        EXPECT_EQ(runtime().AnimationFrameRate, 16);
        // 1000 / 16 is 62.5, and a half goes to the even neighbour, 62.
        EXPECT_EQ(window.interval, 62);
        EXPECT_EQ(window.countBox, "10");
        EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 0);
        EXPECT_EQ(ShownGraphs().FunSurfs.Count(), 0);
        // A cancelled dialog must not use up an ID, or the next graph's key would skip a number.
        EXPECT_EQ(runtime().GraphIDCounter, 0);
        EXPECT_TRUE(window.rows.empty());
        EXPECT_TRUE(window.samplings.empty());
        EXPECT_EQ(window.compiles, 0);
        EXPECT_EQ(ShownGraphs().RotRoll, 0.0f);
        EXPECT_EQ(ShownGraphs().RotPitch, 12.0f);
        EXPECT_EQ(ShownGraphs().RotYaw, 13.0f);
    }
}

// The interval is 1000 divided by the stored rate, not by the text: "3.5" is stored as 4 and gives
// 250 ms, not 286. Halves go to the even number, so a rate of 80 gives 12.5 and then 12, while
// 1000 / 7 = 142.86 gives 143. A rate of 3000 gives 0.33, which rounds to 0 and is raised to 1.
TEST_F(AnimationCommands, BoxesGiveCountRateAndTimerIntervalAlsoWhenTheyHoldNonsense) {
    struct Case {
        const char* name;
        const char* count;
        const char* rate;
        int32_t storedCount, storedRate;
        int interval;
    } cases[] = {
        {"one frame per second", "10", "1", 10, 1, 1000},
        {"three", "10", "3", 10, 3, 333},
        {"seven rounds up", "10", "7", 10, 7, 143},
        {"sixteen", "10", "16", 10, 16, 62},
        {"forty-eight", "10", "48", 10, 48, 21},
        {"eighty", "10", "80", 10, 80, 12},
        {"halves go to the even number", "2.5", "3.5", 2, 4, 250},
        {"leading numbers with text", " 24 frames", "12fps", 24, 12, 83},
        {"a rate of 0 counts as 1", "10", "0", 10, 1, 1000},
        {"a negative rate counts as 1", "10", "-5", 10, 1, 1000},
        {"no number at all", "abc", "", 1, 1, 1000},
        {"a count of 0 becomes 1", "0", "10", 1, 10, 100},
        {"a huge count is held to the most frames", "99999999999", "10", kMaxAnimationFrames, 10, 100},
        {"a rate above 2000 keeps the timer at 1 ms", "10", "3000", 10, 3000, 1},
        {"the largest rate", "10", "2147483647", 10, std::numeric_limits<int32_t>::max(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, a count or rate stored by the previous round could make a case pass
        // that stored nothing.
        reset();
        runtime().DocumentKind = 1;
        AnimationHost window;
        window.countBox = c.count;
        window.rateBox = c.rate;
        // The boxes are read before the dialog opens, so cancelling is enough to test them and no
        // graph has to be filled in.
        window.user = [](QDialog&) { return false; };
        run("mnuAniCur2DCart", window);
        EXPECT_EQ(runtime().AnimationFrameCount, c.storedCount);
        EXPECT_EQ(runtime().AnimationFrameRate, c.storedRate);
        EXPECT_EQ(window.interval, c.interval);
        // The shared rule gives the options dialog the same interval.
        EXPECT_EQ(dialogs::animationTimerInterval(c.storedRate), c.interval);
    }
    // Zero and negative rates are treated as 1 before the division, which gives 1000 ms and avoids
    // dividing by zero.
    EXPECT_EQ(dialogs::animationTimerInterval(0), 1000);
    EXPECT_EQ(dialogs::animationTimerInterval(std::numeric_limits<int32_t>::min()), 1000);
    EXPECT_EQ(dialogs::animationTimerInterval(2000), 1);  // 0.5 rounds to even 0, held at 1
    EXPECT_EQ(dialogs::animationTimerInterval(667), 1);   // 1.4993 rounds to 1
    EXPECT_EQ(dialogs::animationTimerInterval(400), 2);   // 2.5 rounds to even 2
}

// A host without an options dialog answers with the settings in force.
TEST_F(AnimationCommands, AHostWithoutTheOptionsDialogKeepsTheSettings) {
    // The qualified calls bypass the two text boxes inherited from AnimationHost and use the
    // interface's own default answers.
    struct PlainHost : AnimationHost {
        std::string animationFrameCountText() override { return GraphCommandHost::animationFrameCountText(); }
        std::string animationFrameRateText() override { return GraphCommandHost::animationFrameRateText(); }
    } window;
    // 24 and 12 differ from the "10" in both boxes, so a command that still read the boxes would
    // be noticed.
    runtime().AnimationFrameCount = 24;
    runtime().AnimationFrameRate = 12;
    runtime().DocumentKind = 1;
    window.user = [](QDialog&) { return false; };
    run("mnuAniCur2DPol", window);
    EXPECT_EQ(runtime().AnimationFrameCount, 24);
    EXPECT_EQ(runtime().AnimationFrameRate, 12);
    // The timer is set even when the settings stay as they were: 1000 / 12 = 83.33, rounded to 83.
    EXPECT_EQ(window.interval, 83);
}

// What each dialog shows when it opens: caption, coordinate kind, the t steps fixed to the frame
// count, and the tools an animation cannot have switched off.
TEST_F(AnimationCommands, EachDialogOpensPreparedForAnAnimationWithTheFrameCount) {
    struct Case {
        const char* command;
        int documentKind;
        // The check runs from the host's user callback, while the dialog exists and before it is
        // cancelled. Nothing of the dialog may be kept for use after that.
        std::function<void(QDialog&)> check;
    } cases[] = {
        {"mnuAniPoint", 1,
         [](QDialog& d) {
             auto& f = as<PointAnimationDialog>(d);
             EXPECT_EQ(f.windowTitle().toStdString(), "点动画");
             EXPECT_FALSE(f.Text7->isEnabled());
             EXPECT_EQ(f.Text7->text(), "24");
             // isHidden reports whether the widget itself was hidden, so it is meaningful although
             // the dialog may not be on screen; isVisible would be false for the children of any
             // dialog not shown.
             EXPECT_TRUE(f.Text4->isHidden());
             EXPECT_TRUE(f.Label5->isHidden());
             EXPECT_FALSE(f.hollowFrame->isHidden());
             // The number of coordinate systems depends on the document: two in kind 1, three in
             // kind 3, where the spherical one is added. A failed ASSERT leaves only this lambda.
             ASSERT_EQ(f.Combo1->count(), 2);
             EXPECT_EQ(f.Combo1->itemText(1).toStdString(), "极坐标系");
             EXPECT_EQ(f.Combo1->currentIndex(), 0);
         }},
        {"mnuAniPoint", 3,
         [](QDialog& d) {
             auto& f = as<PointAnimationDialog>(d);
             EXPECT_FALSE(f.Text7->isEnabled());
             EXPECT_EQ(f.Text7->text(), "24");
             EXPECT_FALSE(f.Text4->isHidden());
             EXPECT_FALSE(f.Label5->isHidden());
             EXPECT_TRUE(f.hollowFrame->isHidden());
             EXPECT_EQ(f.model.color, 255);  // red
             ASSERT_EQ(f.Combo1->count(), 3);
             EXPECT_EQ(f.Combo1->itemText(2).toStdString(), "球面坐标系");
         }},
        {"mnuAniCur2DCart", 1,
         [](QDialog& d) {
             auto& f = as<Function2DDialog>(d);
             EXPECT_EQ(f.windowTitle().toStdString(), "二维函数图形动画属性");
             EXPECT_EQ(f.Combo1->currentIndex(), 0);
             ASSERT_EQ(f.Combo3->count(), 4);
             EXPECT_EQ(f.Combo3->itemText(0).toStdString(), "y=f(x,t)");
             EXPECT_EQ(f.Combo3->itemText(3).toStdString(), "f(x,y,t)<=0");
             EXPECT_EQ(f.Label3->text().toStdString(), "y(x,t)");
             EXPECT_FALSE(f.Text7->isHidden());
             EXPECT_FALSE(f.Text9->isEnabled());
             EXPECT_EQ(f.Text9->text(), "24");
             // Holding the widgets as QWidget pointers lets check boxes and buttons share one
             // loop; the object name in the message tells which of them failed.
             QWidget* off[] = {f.Check1, f.Check2,  f.Check4,  f.Check5,  f.Check6,  f.Check8,   f.Check7,
                               f.Check9, f.Check10, f.Check13, f.Check14, f.Check15, f.Command3, f.Command11};
             for (QWidget* w : off) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
             // These two must stay usable. Without this contrast, a dialog disabled as a whole
             // would pass the loop above.
             EXPECT_TRUE(f.Text17->isEnabled());
             EXPECT_TRUE(f.Text18->isEnabled());
         }},
        {"mnuAniCur2DPol", 1,
         [](QDialog& d) {
             auto& f = as<Function2DDialog>(d);
             EXPECT_EQ(f.Combo1->currentIndex(), 1);
             EXPECT_EQ(f.Combo3->itemText(0).toStdString(), "r=f(a,t)");
             EXPECT_EQ(f.Label3->text().toStdString(), "r(a,t)");
             EXPECT_FALSE(f.Text9->isEnabled());
             EXPECT_EQ(f.Text9->text(), "24");
             EXPECT_FALSE(f.Check1->isEnabled());
         }},
        {"mnuAni25DCurCart", 2,
         [](QDialog& d) {
             auto& f = as<Function25DDialog>(d);
             EXPECT_EQ(f.windowTitle().toStdString(), "二维半函数图形动画属性");
             EXPECT_EQ(f.Combo1->currentIndex(), 0);
             EXPECT_EQ(f.Label2->text().toStdString(), "y(x,t)");
             EXPECT_FALSE(f.Text4->isHidden());
             EXPECT_FALSE(f.Text9->isEnabled());
             EXPECT_EQ(f.Text9->text(), "24");
         }},
        {"mnuAni25DCurPol", 2,
         [](QDialog& d) {
             auto& f = as<Function25DDialog>(d);
             EXPECT_EQ(f.Combo1->currentIndex(), 1);
             EXPECT_EQ(f.Label2->text().toStdString(), "r(a,t)");
             EXPECT_FALSE(f.Text9->isEnabled());
             EXPECT_EQ(f.Text9->text(), "24");
         }},
        {"mnuAniSurCart", 3,
         [](QDialog& d) {
             auto& f = as<Function3DDialog>(d);
             EXPECT_EQ(f.windowTitle().toStdString(), "三维函数图形动画属性");
             EXPECT_EQ(f.Combo1->currentIndex(), 0);
             ASSERT_EQ(f.Combo2->count(), 2);
             EXPECT_EQ(f.Combo2->itemText(0).toStdString(), "曲线动画");
             // The list offers curve and surface, and the surface entry is the one selected on
             // opening. Tests that want a surface can therefore leave the type alone.
             EXPECT_EQ(f.Combo2->currentText().toStdString(), "曲面动画");
             EXPECT_EQ(f.Label2->text().toStdString(), "z(x,y,t)");
             EXPECT_FALSE(f.Text11->isHidden());
             EXPECT_FALSE(f.Text13->isEnabled());
             EXPECT_EQ(f.Text13->text(), "24");
             QWidget* off[] = {f.Check1, f.Check2, f.Check3, f.Option11, f.Option12, f.Option13,
                               f.Check4, f.Check5, f.Text14, f.Text15,   f.Text16,   f.Text17};
             for (QWidget* w : off) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
         }},
        {"mnuAniSurCyl", 3,
         [](QDialog& d) {
             auto& f = as<Function3DDialog>(d);
             EXPECT_EQ(f.Combo1->currentIndex(), 1);
             EXPECT_EQ(f.Label2->text().toStdString(), "z(a,r,t)");
             EXPECT_FALSE(f.Text13->isEnabled());
             EXPECT_EQ(f.Text13->text(), "24");
             EXPECT_FALSE(f.Check1->isEnabled());
         }},
        {"mnuAniSurSph", 3,
         [](QDialog& d) {
             auto& f = as<Function3DDialog>(d);
             EXPECT_EQ(f.Combo1->currentIndex(), 2);
             EXPECT_EQ(f.Label2->text().toStdString(), "r(a,b,t)");
             EXPECT_FALSE(f.Text13->isEnabled());
             EXPECT_EQ(f.Text13->text(), "24");
             EXPECT_FALSE(f.Check5->isEnabled());
         }},
    };
    // The point command appears twice, once for kind 1 and once for kind 3, so nine cases give
    // eight distinct names. A command dropped from the table would make the count at the end fall
    // short.
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " in kind " << c.documentKind);
        reset();
        covered.insert(c.command);
        runtime().DocumentKind = c.documentKind;
        AnimationHost window;
        // 24 is neither the host's usual "10" nor a left-over after the reset, so a step field
        // showing it must have got it from this box.
        window.countBox = "24";
        // The expectations sit inside the callback, so if no dialog opened none of them would run
        // and the test would pass without this flag.
        bool seen = false;
        window.user = [&](QDialog& d) {
            seen = true;
            c.check(d);
            return false;
        };
        run(c.command, window);
        EXPECT_TRUE(seen);
    }
    EXPECT_EQ(covered.size(), 8u);
}

// Every cell of the row tables, through the commands: the graph made, its row, the angles and how
// often it was sampled (the 3D family once more).
TEST_F(AnimationCommands, OkAddsTheAnimatedGraphWithItsRowAnglesAndSamplings) {
    // Each of these helpers returns a callback that writes straight into the dialog's model, as if
    // the user had filled in the fields. The captured pointers refer to string literals, so they
    // stay valid after the helper has returned.
    auto point = [](int kind, std::array<const char*, 3> c) {
        return [kind, c](QDialog& d) {
            auto& m = as<PointAnimationDialog>(d).model;
            m.chooseCoordKind(kind);
            // Three coordinates are written whatever the document kind; the plane cases pass an
            // empty third one, and the expected rows show that it is left out.
            for (int i = 0; i < 3; ++i) m.coordinates[i] = c[i];
        };
    };
    auto curve2D = [](int form, const char* e1, const char* e2) {
        return [form, e1, e2](QDialog& d) {
            auto& m = as<Function2DDialog>(d).model;
            m.chooseForm(form);
            m.expression1 = e1;
            m.expression2 = e2;
        };
    };
    auto strip = [](int form, const char* e1, const char* e2) {
        return [form, e1, e2](QDialog& d) {
            auto& m = as<Function25DDialog>(d).model;
            m.chooseForm(form);
            m.expression1 = e1;
            m.expression2 = e2;
        };
    };
    // The letters p, q and s differ so that the row shows which expression went where: the
    // spherical parametric form must read a=p, b=q, r=s, and a swap would be visible. Forms with
    // one expression use only p, as in "p=0".
    auto space = [](int type, int form) {
        return [type, form](QDialog& d) {
            auto& m = as<Function3DDialog>(d).model;
            m.chooseType(type);
            m.chooseForm(form);
            m.expression1 = "p";
            m.expression2 = "q";
            m.expression3 = "s";
        };
    };
    struct Case {
        const char* command;
        int documentKind;
        std::function<void(QDialog&)> fill;
        // In this table 8 is a point, 9 a plane curve or inequality, 10 a strip, 11 a space curve
        // and 12 a surface; the checks below derive angles and sampling counts from this number.
        int32_t graphType;
        const char* row;
    } cases[] = {
        // The point: by document kind and coordinate kind, three blanks after the family word.
        {"mnuAniPoint", 3, point(0, {"cos(t)", "sin(t)", "t"}), 8, "点动画   x=cos(t), y=sin(t), z=t"},
        {"mnuAniPoint", 3, point(1, {"t", "2", "t/3"}), 8, "点动画   a=t, r=2, z=t/3"},
        {"mnuAniPoint", 3, point(2, {"t", "1", "2"}), 8, "点动画   a=t, b=1, r=2"},
        {"mnuAniPoint", 1, point(0, {"t", "t^2", ""}), 8, "点动画   x=t, y=t^2"},
        {"mnuAniPoint", 1, point(1, {"t", "1+t", ""}), 8, "点动画   a=t, r=1+t"},
        {"mnuAniPoint", 2, point(1, {"t", "2", ""}), 8, "点动画   a=t, r=2"},
        // A special-graph document's dialog has three rows; the row shows the last two.
        {"mnuAniPoint", 7, point(0, {"p", "q", "s"}), 8, "点动画   x=q, y=s"},
        // 2D: the prefix follows the command.
        {"mnuAniCur2DCart", 1, curve2D(0, "sin(x+t)", ""), 9, "二维曲线动画  y=sin(x+t)"},
        {"mnuAniCur2DCart", 1, curve2D(1, "cos(u)", "t*sin(u)"), 9, "二维曲线动画  x=cos(u), y=t*sin(u)"},
        {"mnuAniCur2DCart", 1, curve2D(2, "x^2+y^2-t", ""), 9, "二维曲线动画  x^2+y^2-t=0"},
        {"mnuAniCur2DCart", 1, curve2D(3, "x^2+y^2-t", ""), 9, "二维不等式动画  x^2+y^2-t<=0"},
        {"mnuAniCur2DPol", 1, curve2D(0, "1+t*cos(a)", ""), 9, "二维曲线动画  r=1+t*cos(a)"},
        {"mnuAniCur2DPol", 1, curve2D(1, "u", "t*u"), 9, "二维曲线动画  a=u, r=t*u"},
        {"mnuAniCur2DPol", 7, curve2D(2, "r-t", ""), 9, "二维曲线动画  r-t=0"},
        {"mnuAniCur2DPol", 1, curve2D(3, "r-t", ""), 9, "二维不等式动画  r-t<=0"},
        // 2.5D: both separators with one blank.
        {"mnuAni25DCurCart", 2, strip(0, "sin(x+t)", ""), 10, "二维半带形图动画  y=sin(x+t)"},
        {"mnuAni25DCurCart", 2, strip(1, "u", "u*t"), 10, "二维半带形图动画  x=u, y=u*t"},
        {"mnuAni25DCurPol", 2, strip(0, "1+t", ""), 10, "二维半带形图动画  r=1+t"},
        {"mnuAni25DCurPol", 2, strip(1, "u", "u*t"), 10, "二维半带形图动画  a=u, r=u*t"},
        // 3D: curves (type 0) and surfaces (type 1) of every form and kind.
        {"mnuAniSurCart", 3, space(1, 0), 12, "三维曲面动画  z=p"},
        {"mnuAniSurCart", 3, space(1, 1), 12, "三维曲面动画  x=p, y=q, z=s"},
        {"mnuAniSurCart", 3, space(1, 2), 12, "三维曲面动画  p=0"},
        {"mnuAniSurCart", 3, space(0, 0), 11, "三维曲线动画  z=p"},
        {"mnuAniSurCart", 3, space(0, 1), 11, "三维曲线动画  x=p, y=q, z=s"},
        {"mnuAniSurCyl", 3, space(1, 0), 12, "三维曲面动画  z=p"},
        {"mnuAniSurCyl", 3, space(1, 1), 12, "三维曲面动画  a=p, r=q, z=s"},
        {"mnuAniSurCyl", 3, space(1, 2), 12, "三维曲面动画  p=0"},
        {"mnuAniSurCyl", 3, space(0, 0), 11, "三维曲线动画  z=p"},
        {"mnuAniSurCyl", 3, space(0, 1), 11, "三维曲线动画  a=p, r=q, z=s"},
        {"mnuAniSurSph", 3, space(1, 0), 12, "三维曲面动画  r=p"},
        {"mnuAniSurSph", 3, space(1, 1), 12, "三维曲面动画  a=p, b=q, r=s"},
        {"mnuAniSurSph", 3, space(1, 2), 12, "三维曲面动画  p=0"},
        {"mnuAniSurSph", 3, space(0, 0), 11, "三维曲线动画  r=p"},
        {"mnuAniSurSph", 3, space(0, 1), 11, "三维曲线动画  a=p, b=q, r=s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " in kind " << c.documentKind << ": " << c.row);
        reset();
        runtime().DocumentKind = c.documentKind;
        // The new graph takes the next number, so a counter of 4 leads to ID 5 and the key "5"
        // used in the lookup below.
        runtime().GraphIDCounter = 4;
        // Angles other than 0 make sure that the view expected afterwards was really set by the
        // command.
        ShownGraphs().RotRoll = 5;
        ShownGraphs().RotPitch = 6;
        ShownGraphs().RotYaw = 7;
        AnimationHost window;
        window.user = [&](QDialog& d) {
            c.fill(d);
            return true;
        };
        run(c.command, window);

        ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
        // Item takes a position counted from 1 when given a number and a key when given text. Both
        // lookups must lead to the same object, since the document list and the shown list share
        // the graph instead of holding copies.
        const auto& g = DocumentGraphs().FunSurfs.Item(1);
        EXPECT_EQ(g, ShownGraphs().FunSurfs.Item("5"));
        EXPECT_EQ(g->GraphType, c.graphType);
        EXPECT_TRUE(g->Animation);
        ASSERT_EQ(window.rows.size(), 1u);
        EXPECT_EQ(window.rows[0].first, c.row);
        EXPECT_TRUE(window.rows[0].second);
        // A point counts as spatial only in a kind 3 document: type 8 in kind 3 expects -30 and
        // 45, type 8 in kind 1, 2 or 7 expects 0 and 0. The strips, type 10, are viewed as spatial
        // too.
        const bool space = c.graphType >= 10 || (c.graphType == 8 && c.documentKind == 3);
        EXPECT_EQ(ShownGraphs().RotRoll, 0.0f);
        EXPECT_EQ(ShownGraphs().RotPitch, space ? -30.0f : 0.0f);
        EXPECT_EQ(ShownGraphs().RotYaw, space ? 45.0f : 0.0f);
        EXPECT_EQ(window.samplesOf(*g), c.graphType >= 11 ? 2 : 1);
        // The total equals the new graph's own samplings, so no other graph was sampled along the
        // way.
        EXPECT_EQ(window.samplings.size(), static_cast<std::size_t>(window.samplesOf(*g)));
    }
}

// Fixture of the frame rule: a shown 2D animation and a shown still graph, the count at 20.
class ImplicitFrameRule : public AnimationCommands {
protected:
    // The base SetUp has to come first, because its reset replaces the runtime settings and would
    // wipe out the values set here.
    void SetUp() override {
        AnimationCommands::SetUp();
        runtime().DocumentKind = 3;
        runtime().AnimationFrameCount = 20;
        // Frame 15 exists with a count of 20 but lies beyond the eleven frames left at a count of
        // 10, so lowering the count has to move it.
        runtime().CurrentFrame = 15;
        window.countBox = "20";
        otherAnimation = add(9, 2, true);
        still = add(2, 2, false);
    }
    // Puts a graph in place without a command: same object and same key in both lists, plus one
    // row in the window. The row must be added with the graph, because rows are found by position:
    // the fixture's two graphs take rows 0 and 1, and the next one gets row 2.
    std::shared_ptr<Graph> add(int32_t graphType, int32_t funForm, bool animated) {
        auto g = std::make_shared<Graph>();
        g->GraphType = graphType;
        g->FunForm = funForm;
        g->Animation = animated;
        g->CoordType = 3;
        g->ExpressX = "x^2+y^2+z^2-t";
        g->ExpressZ = "x+t";
        g->ID = ++runtime().GraphIDCounter;
        DocumentGraphs().FunSurfs.Add(g, std::to_string(g->ID));
        ShownGraphs().FunSurfs.Add(g, std::to_string(g->ID));
        window.rows.emplace_back("row", true);
        return g;
    }
    // Expects a start at count 20 and frame 15, and samplings and messages that hold only the step
    // under test; anything left from an earlier step would upset the exact counts.
    void expectLoweredOnce(const platform::ScopedMessageRecorder& messages) {
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, "隐函数曲面动画最多只能有10帧，动画的帧数已改为10。");
        EXPECT_EQ(messages.messages()[0].title, "注意");
        EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Warning);
        EXPECT_EQ(runtime().AnimationFrameCount, 10);
        EXPECT_EQ(window.countBox, "10");
        // The frame moves from 15 to 11, the last of the eleven frames that a count of 10 gives.
        EXPECT_EQ(runtime().CurrentFrame, 11);
        // Every sampling after the notice used eleven frames; the still graph was left alone.
        for (const auto& s : window.samplings) EXPECT_EQ(s.second, 10);
        // The other shown animation has to be sampled again because its samples belonged to the
        // old count. The still graph does not depend on the frame count.
        EXPECT_EQ(window.samplesOf(*otherAnimation), 1);
        EXPECT_EQ(window.samplesOf(*still), 0);
    }
    AnimationHost window;
    std::shared_ptr<Graph> otherAnimation, still;
};

TEST_F(ImplicitFrameRule, NewImplicitSurfaceAnimationLowersTheCountBeforeItIsSampled) {
    // There is no reset between the rounds, so the graphs pile up and the first round leaves the
    // count at 10. Count, frame, box and samplings are therefore put back by hand, and the
    // recorder is created anew so that one message is expected per round.
    for (const char* command : {"mnuAniSurCart", "mnuAniSurSph"}) {
        SCOPED_TRACE(command);
        runtime().AnimationFrameCount = 20;
        runtime().CurrentFrame = 15;
        window.countBox = "20";
        window.samplings.clear();
        platform::ScopedMessageRecorder messages;
        window.user = [](QDialog& d) {
            auto& m = as<Function3DDialog>(d).model;
            m.chooseForm(2);
            m.expression1 = "x^2+y^2+z^2-t";
            return true;
        };
        run(command, window);
        expectLoweredOnce(messages);
        // The new graph is the last in the list, whose positions start at 1, so Count() is its
        // index.
        const auto& g = DocumentGraphs().FunSurfs.Item(DocumentGraphs().FunSurfs.Count());
        EXPECT_EQ(g->GraphType, 12);
        // The dialog and the graph number the forms differently: form 2 in the dialog's model is
        // stored as FunForm 1.
        EXPECT_EQ(g->FunForm, 1);
        // Both samplings of the new graph were made at a count of 10, as expectLoweredOnce checks
        // the count of each entry; sampling it first at 20 would fail there.
        EXPECT_EQ(window.samplesOf(*g), 2);
        EXPECT_EQ(window.rows.back().first, "三维曲面动画  x^2+y^2+z^2-t=0");
    }
}

// The notice needs both conditions: the implicit form of a surface and more than ten frames. The
// last case has the right form but sits exactly on the limit of 10, which is still allowed.
TEST_F(ImplicitFrameRule, OtherGraphsOrSmallCountsKeepTheCount) {
    struct Case {
        const char* name;
        int type, form;
        const char* countBox;
    } cases[] = {
        {"explicit surface animation", 1, 0, "20"},
        {"parametric surface animation", 1, 1, "20"},
        {"space curve animation", 0, 1, "20"},
        {"implicit surface animation of ten frames", 1, 2, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.countBox = c.countBox;
        window.samplings.clear();
        platform::ScopedMessageRecorder messages;
        window.user = [&](QDialog& d) {
            auto& m = as<Function3DDialog>(d).model;
            m.chooseType(c.type);
            m.chooseForm(c.form);
            // One text in all three expressions serves the explicit, parametric and implicit forms
            // alike.
            m.expression1 = m.expression2 = m.expression3 = "t";
            return true;
        };
        run("mnuAniSurCyl", window);
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(std::to_string(runtime().AnimationFrameCount), c.countBox);
        EXPECT_EQ(window.countBox, c.countBox);
        // In the last case the count goes from 20 to 10 through the box, yet the older animation
        // is not sampled again: that resampling belongs to the lowering step, which does not run
        // here.
        EXPECT_EQ(window.samplesOf(*otherAnimation), 0);
    }
}

TEST_F(ImplicitFrameRule, EditThatMakesAnImplicitSurfaceAnimationLowersTheCount) {
    auto edited = add(12, 2, true);  // an explicit surface animation, edited into the implicit form
    // Rows are counted from 0, so 2 selects the graph just added behind the fixture's two.
    window.current = 2;
    platform::ScopedMessageRecorder messages;
    window.user = [](QDialog& d) {
        auto& m = as<Function3DDialog>(d).model;
        m.chooseForm(2);
        m.expression1 = "x^2+y^2+z^2-t";
        return true;
    };
    app::editSelectedGraph(window);
    EXPECT_EQ(window.dialogsShown, 1);
    EXPECT_EQ(edited->FunForm, 1);
    expectLoweredOnce(messages);
    EXPECT_EQ(window.samplesOf(*edited), 1);  // by the edit's own step, with the new count
    // The placeholder text "row" from add must have been replaced, and in the same position, since
    // an edit keeps the graph's place.
    EXPECT_EQ(window.rows[2].first, "三维曲面动画  x^2+y^2+z^2-t=0");

    // Edited again with the count at 10: nothing more to do.
    window.samplings.clear();
    // The same callback and recorder are used again, so the message total must stay at the 1 of
    // the first edit. With samplings cleared, the 0 for the other animation covers this second
    // edit alone.
    app::editSelectedGraph(window);
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(runtime().AnimationFrameCount, 10);
    EXPECT_EQ(window.samplesOf(*otherAnimation), 0);
}

}  // namespace

// The command tables: menu tree, toolbar positions, dispatch targets and the command sets by kind.
#include "app/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace app;

// Compares the command tables with expected values through their lookup functions and checks that
// the tables agree with each other. Toolbars, menus and kind rules refer to one another only by
// name strings and 1-based positions, so a renamed command or a shifted button compiles without
// complaint and shows up only here. The first two tests fix positions and what they dispatch, the
// next two follow names into the menu tree, and the last checks which controls each document kind
// enables. The tests only read the tables, so they can run in any order.
TEST(CommandTable, ToolbarsHaveTheirPositionsAndSeparators) {
    struct Row {
        Toolbar toolbar;
        size_t positions;
        // Positions counted from 1, with the separators themselves included in the count.
        std::set<int> separators;
    };
    const Row rows[] = {
        {Toolbar::Toolbar1, 43, {1, 6, 10, 12, 18, 20, 21, 25, 28, 32}},
        {Toolbar::Toolbar2, 34, {1, 5, 8, 12, 16, 20, 25, 28, 32}},
        {Toolbar::Toolbar3, 23, {5, 8, 16, 20}},
    };
    for (const Row& row : rows) {
        const auto& buttons = toolbarButtons(row.toolbar);
        // A wrong size ends the test here, which also protects the fixed subscripts after the
        // loop.
        ASSERT_EQ(buttons.size(), row.positions);
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Subscript 5 is position 6, which is a separator on Toolbar1.
            const int index = static_cast<int>(i) + 1;
            EXPECT_EQ(buttons[i].index, index);
            EXPECT_EQ(buttons[i].isSeparator(), row.separators.count(index) == 1) << index;
            // Compares two truth values, so a button without a command fails just as a separator
            // with one does.
            EXPECT_EQ(buttons[i].command == nullptr, buttons[i].isSeparator()) << index;
        }
    }
    EXPECT_EQ(toolbarButtons(Toolbar::Toolbar2)[0].key, nullptr);
    // Subscript 16 is position 17, the last button before the separator at 18.
    EXPECT_STREQ(toolbarButtons(Toolbar::Toolbar1)[16].key, "varDel");
}

TEST(CommandTable, DispatchByPosition) {
    struct Row {
        const char* name;
        Toolbar toolbar;
        int index;
        const char* command;  // nullptr: nothing runs
    };
    // Separators use up positions: Toolbar2 starts with one, so its first button is 2. Positions 0
    // and 44 lie just outside Toolbar1's range of 1 to 43 and must give null, as a separator does.
    const Row rows[] = {
        {"new special", Toolbar::Toolbar1, 5, "mnuFileSpe"},
        {"help button", Toolbar::Toolbar1, 19, "mnuHelpCon"},
        {"separator 20", Toolbar::Toolbar1, 20, nullptr},
        {"separator 21", Toolbar::Toolbar1, 21, nullptr},
        {"last player button", Toolbar::Toolbar1, 43, "mnuAniRevRepeat"},
        {"outside", Toolbar::Toolbar1, 44, nullptr},
        {"zero", Toolbar::Toolbar1, 0, nullptr},
        {"first separator of Toolbar2", Toolbar::Toolbar2, 1, nullptr},
        {"points", Toolbar::Toolbar2, 2, "mnuDrawPoint"},
        {"stem plot", Toolbar::Toolbar2, 27, "mnuDrawHcg"},
        {"vector", Toolbar::Toolbar2, 30, "mnuDrawVecGraph"},
        {"light", Toolbar::Toolbar2, 34, "mnuDrawLight"},
        {"fit", Toolbar::Toolbar3, 11, "mnuViewFit"},
        {"perspective", Toolbar::Toolbar3, 7, "barViewPer"},
    };
    for (const Row& row : rows) {
        const char* command = toolbarCommand(row.toolbar, row.index);
        if (row.command == nullptr) {
            EXPECT_EQ(command, nullptr) << row.name;
        } else {
            ASSERT_NE(command, nullptr) << row.name;
            EXPECT_STREQ(command, row.command) << row.name;
        }
    }
}

TEST(CommandTable, EveryDispatchedMenuCommandIsInTheMenus) {
    for (Toolbar toolbar : {Toolbar::Toolbar1, Toolbar::Toolbar2, Toolbar::Toolbar3}) {
        for (const ToolbarButton& button : toolbarButtons(toolbar)) {
            // The null test has to come first, because a std::string cannot be built from a null
            // pointer. rfind with start 0 can match only at the beginning, so "barViewPer" is
            // passed over here.
            if (button.command && std::string(button.command).rfind("mnu", 0) == 0) {
                EXPECT_NE(findMenuEntry(button.command), nullptr) << button.command;
            }
        }
    }
    for (const KindControl& control : kindControls()) {
        // Rows without a toolbar are menu items. Those with one carry a button key instead, which
        // CommandSetsByKind compares with the toolbar.
        if (!control.toolbar) {
            EXPECT_NE(findMenuEntry(control.name), nullptr) << control.name;
        }
    }
}

TEST(CommandTable, MenuTreeParentsComeFirstAndNamesAreUnique) {
    std::set<std::string> seen;
    for (const MenuEntry& entry : menuEntries()) {
        // Only names met earlier in the table count, so a single pass over it can hang each entry
        // under a parent that already exists.
        if (entry.parent) {
            EXPECT_EQ(seen.count(entry.parent), 1u) << "parent after child: " << entry.parent;
        }
        // Entries may lack a name, and those are left out of the duplicate check.
        if (entry.name) {
            EXPECT_TRUE(seen.insert(entry.name).second) << "duplicate " << entry.name;
        }
    }
    ASSERT_NE(findMenuEntry("mnuFileExit"), nullptr);
    EXPECT_STREQ(findMenuEntry("mnuFileExit")->shortcut, "Ctrl+X");
    EXPECT_STREQ(findMenuEntry("mnuViewMove")->shortcut, "F7");
    EXPECT_STREQ(findMenuEntry("mnuHelpAbout")->caption, "关于...");
    EXPECT_TRUE(findMenuEntry("FunEdit")->popup);
    // The menu bar reads 文件 编辑 视图 绘图 动画 工具 演示 帮助: the gallery is seventh.
    std::vector<std::string> bar;
    for (const MenuEntry& entry : menuEntries()) {
        // Popup menus such as FunEdit are not part of the bar even when they have no parent.
        if (!entry.parent && !entry.popup) bar.push_back(entry.caption);
    }
    EXPECT_EQ(bar,
              (std::vector<std::string>{"文件", "编辑", "视图", "绘图", "动画", "工具", "演示", "帮助"}));
}

TEST(CommandTable, CommandSetsByKind) {
    // Returns the first row of that name by reference, so kindControls() must hand out storage
    // that outlives the call. An unknown name throws, which fails the test with the name in its
    // text.
    auto find = [](const std::string& name) -> const KindControl& {
        for (const KindControl& control : kindControls()) {
            if (name == control.name) return control;
        }
        throw std::runtime_error("no control " + name);
    };
    struct Row {
        const char* name;
        bool on2D, on25D, on3D, onSpecial;
    };
    // Rows where a button and its menu item differ, the light and view commands, the player.
    const Row rows[] = {
        {"barPoints", true, true, true, true},        {"mnuDrawPoint", true, true, true, false},
        {"barAnimPoints", true, true, true, false},   {"mnuAniPoint", true, true, true, true},
        {"barAnim2DCart", true, false, false, false}, {"mnuAni2DCur", true, false, false, true},
        {"mnuGraphAxis", false, true, true, false},   {"mnuDrawAxis", true, true, true, true},
        {"barCoord", true, true, true, true},         {"barLight", false, true, true, false},
        {"mnuDrawLight", false, true, true, false},   {"mnuGraphLight", false, true, true, false},
        {"barViewOrtho", false, false, true, false},  {"barViewPer", false, false, true, false},
        {"mnuViewFront", false, false, true, false},  {"barViewISO", false, true, true, false},
        {"mnuViewISO", false, true, true, false},     {"barMove", true, true, true, true},
        {"mnuDrawAdv", false, false, false, true},    {"barColormap", false, false, false, true},
        {"mnuAniStartb", false, false, false, false}, {"barAnimRevRepeat", false, false, false, false},
        {"mnuViewSet", true, true, true, true},       {"mnuDrawExtruded", false, false, true, false},
    };
    for (const Row& row : rows) {
        const KindControl& control = find(row.name);
        EXPECT_EQ(enabledInKind(control, Kind2D), row.on2D) << row.name;
        EXPECT_EQ(enabledInKind(control, Kind25D), row.on25D) << row.name;
        EXPECT_EQ(enabledInKind(control, Kind3D), row.on3D) << row.name;
        EXPECT_EQ(enabledInKind(control, KindSpecial), row.onSpecial) << row.name;
        // 5 is none of the four kinds: even mnuViewSet, enabled in all of them, must be off for
        // it.
        EXPECT_FALSE(enabledInKind(control, 5)) << row.name;
    }
    // Toolbar rows name the button at their position.
    for (const KindControl& control : kindControls()) {
        if (!control.toolbar) continue;
        const auto& buttons = toolbarButtons(*control.toolbar);
        // Checked before the subscript below, which turns position 1 into element 0.
        ASSERT_LE(control.position, static_cast<int>(buttons.size()));
        EXPECT_STREQ(buttons[static_cast<size_t>(control.position - 1)].key, control.name);
    }
    // The sum is 109. Adding or removing a control means changing it here too.
    EXPECT_EQ(kindControls().size(), 19u + 25u + 19u + 46u);
}

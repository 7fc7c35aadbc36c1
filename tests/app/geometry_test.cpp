// Toolbar hints and the pane layout: pure arithmetic in twips.
#include <gtest/gtest.h>

#include "app/pane_layout.h"
#include "app/toolbar_hints.h"

using namespace app;

namespace {
// A horizontal toolbar whose push buttons sit side by side, 345 twips wide, separators 120 wide.
std::vector<Placement> horizontalButtons(Toolbar toolbar) {
    std::vector<Placement> out;
    float left = 0;
    for (const ToolbarButton& button : toolbarButtons(toolbar)) {
        const float width = button.isSeparator() ? 120.0f : 345.0f;
        out.push_back(Placement{left, 0, width, 330});
        left += width;
    }
    return out;
}
}  // namespace

TEST(ToolbarHints, HorizontalToolbars) {
    const Placement bar1{0, 0, 15000, 360};
    const Placement bar2{0, 360, 15000, 360};
    const auto buttons1 = horizontalButtons(Toolbar::Toolbar1);
    const auto buttons2 = horizontalButtons(Toolbar::Toolbar2);
    auto hint1 = [&](float x, float y) { return toolbarHint(Toolbar::Toolbar1, x, y, bar1, bar1, buttons1); };
    auto hint2 = [&](float x, float y) { return toolbarHint(Toolbar::Toolbar2, x, y, bar1, bar2, buttons2); };

    const Placement& p5 = buttons1[4];
    EXPECT_EQ(hint1(p5.left + 10, 100), "新建特殊图形");
    EXPECT_EQ(hint1(buttons1[14].left + 1, 100), "按位图复制");  // the tooltip says 复制为BMP图像
    EXPECT_EQ(hint1(buttons1[32].left + 1, 100), "开始");        // shown although disabled
    EXPECT_EQ(hint1(buttons1[19].left + 5, 100), kReadyHint);    // separator 20
    EXPECT_EQ(hint1(14000, 100), kReadyHint);                    // empty end of the bar
    // Edges are outside: a button's left edge belongs to the separator before it.
    EXPECT_EQ(hint1(buttons1[1].left, 100), kReadyHint);
    // Band edges keep the previous text.
    EXPECT_EQ(hint1(p5.left + 10, 0), std::nullopt);
    EXPECT_EQ(hint1(p5.left + 10, 360), std::nullopt);

    EXPECT_EQ(hint2(buttons2[20].left + 1, 100), "曲线相交");
    EXPECT_EQ(hint2(buttons2[32].left + 1, 100), "坐标系");
    EXPECT_EQ(hint2(buttons2[0].left + 1, 100), kReadyHint);
    // Toolbar2's band adds the height of Toolbar1: y = 0 lies on its top edge.
    EXPECT_EQ(hint2(buttons2[20].left + 1, 0), std::nullopt);
    // Two buttons sharing the x span (wrapped rows): the lower position wins.
    auto wrapped = buttons2;
    wrapped[25] = wrapped[2];  // barStep placed under barFun2DCart
    EXPECT_EQ(toolbarHint(Toolbar::Toolbar2, wrapped[2].left + 1, 300, bar1, bar2, wrapped),
              "二维直角坐标函数图形");
}

TEST(ToolbarHints, VerticalViewToolbar) {
    const Placement bar1{0, 0, 15000, 360};
    const Placement bar3{14640, 720, 360, 9000};
    std::vector<Placement> buttons;
    float top = 0;
    for (const ToolbarButton& button : toolbarButtons(Toolbar::Toolbar3)) {
        const float height = button.isSeparator() ? 120.0f : 330.0f;
        buttons.push_back(Placement{0, top, 360, height});
        top += height;
    }
    auto hint = [&](float x, float y) { return toolbarHint(Toolbar::Toolbar3, x, y, bar1, bar3, buttons); };
    EXPECT_EQ(hint(100, buttons[20].top + 5), "刻面模型");  // tooltip 刻面
    EXPECT_EQ(hint(100, buttons[22].top + 5), "光滑模型");
    EXPECT_EQ(hint(100, buttons[4].top + 5), kReadyHint);
    EXPECT_EQ(hint(0, buttons[0].top + 5), std::nullopt);
    EXPECT_EQ(hint(360, buttons[0].top + 5), std::nullopt);
}

TEST(PaneLayout, StepsFollowTheFixedFormulas) {
    LayoutInput in;
    in.W = 19200;
    in.H = 14000;
    in.h = 360;
    in.s = 300;
    in.L = 5220;
    in.T = initialSplitter2Top(in.H, in.h);
    EXPECT_EQ(in.T, 14000 - 3 * 360 - 40);
    const PaneLayout out = layoutPanes(in);
    ASSERT_TRUE(out.splitter.applied && out.splitter2.applied && out.picDraw.applied && out.result.applied &&
                out.list1.applied);
    EXPECT_EQ(out.splitter.rect.top, 720);
    EXPECT_EQ(out.splitter.rect.height, 14000 - 720 - 300);
    EXPECT_EQ(out.splitter2.rect.width, 5220);
    // The drawing area starts right of the splitter and ends h before the right edge.
    EXPECT_EQ(out.picDraw.rect.left, 5280);
    EXPECT_EQ(out.picDraw.rect.left + out.picDraw.rect.width, in.W - in.h);
    // The result box ends 20 twips above the status bar.
    EXPECT_EQ(out.result.rect.top, in.T + 40);
    EXPECT_EQ(out.result.rect.top + out.result.rect.height, in.H - in.s - 20);
    // The list ends 20 twips below the top of Splitter2, which covers it.
    EXPECT_EQ(out.list1.rect.top + out.list1.rect.height, in.T + 20);
}

TEST(PaneLayout, TooSmallWindowSkipsNegativeSteps) {
    LayoutInput in;
    in.W = 3000;
    in.H = 1000;
    in.h = 360;
    in.s = 300;
    in.L = 5220;
    in.T = 2000;
    in.resultHeight = 111;
    const PaneLayout out = layoutPanes(in);
    EXPECT_FALSE(out.splitter.applied);  // H - 2h - s < 0
    EXPECT_FALSE(out.picDraw.applied);   // W - L - 60 - h < 0
    EXPECT_FALSE(out.result.applied);    // H - 60 - s - T < 0
    EXPECT_TRUE(out.splitter2.applied);
    EXPECT_FALSE(out.list1.applied);
}

TEST(PaneLayout, SplitterReleaseLimits) {
    struct Row {
        const char* name;
        double edge, lower, upper, expected;
    };
    const Row rows[] = {
        {"Splitter below the minimum", 500, kSplitterMinLeft, splitterUpperLimit(19200), 1000},
        {"Splitter beyond W - 1000", 19000, kSplitterMinLeft, splitterUpperLimit(19200), 18200},
        {"Splitter inside", 4000, kSplitterMinLeft, splitterUpperLimit(19200), 4000},
        {"Splitter2 below the minimum", 1500, kSplitter2MinTop, splitter2UpperLimit(14000, 360), 2000},
        {"Splitter2 beyond H - 3h", 13500, kSplitter2MinTop, splitter2UpperLimit(14000, 360), 12920},
        {"upper limit wins when they cross", 1500, kSplitter2MinTop, splitter2UpperLimit(2500, 360), 1420},
        {"upper limit rounded, halves to even", 9000, 1000, 8000.5, 8000},
    };
    for (const Row& row : rows)
        EXPECT_EQ(clampSplitterEdge(row.edge, row.lower, row.upper), row.expected) << row.name;
}

// The view logic against a recording host: mode commands, standard views, projection, the
// display-mode and shading buttons, fit, the drag steps and the axes command.
#include "app/view_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "scene/camera.h"
#include "scene/display.h"
#include "scene/picture_extent.h"
#include "scene/text.h"
#include "scene/trackball.h"

namespace {

using app::ViewMode;
using app::ViewState;

class RecordingViewHost : public app::ViewHost {
public:
    void recompileAndDisplay() override {
        compiles.push_back(fast);
        if (duringCompile) {
            auto action = std::move(duringCompile);  // once
            duringCompile = nullptr;
            action();
        }
    }
    std::array<float, 4>& trackballQuat() override { return quat; }
    bool& useTrackballMatrix() override { return useMatrix; }
    void setFastCompile(bool on) override { fast = on; }
    int rowCount() const override { return static_cast<int>(checked.size()); }
    int currentRow() const override { return current; }
    bool isRowChecked(int row) const override { return checked.at(static_cast<size_t>(row)); }

    std::vector<bool> compiles;  ///< one entry per compile: whether it was a one-pass compile
    bool fast = false;
    std::array<float, 4> quat{0, 0, 0, 1};
    bool useMatrix = false;
    std::vector<bool> checked;
    int current = -1;
    std::function<void()> duringCompile;  ///< runs inside the next compile, as a pending event would
};

class ViewCommands : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        runtime() = RuntimeSettings{};
        DocumentGraphs().FunSurfs.Clear();
        ShownGraphs().FunSurfs.Clear();
        ShownGraphs().RotRoll = ShownGraphs().RotPitch = ShownGraphs().RotYaw = 0;
        SceneCamera() = Camera{};
    }
    // A sampled explicit 2D curve in both sets, with a list row.
    std::shared_ptr<Graph> addCurve(const std::string& formula, bool checked = true) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 0;
        g->CoordType = 1;
        g->FunForm = 2;
        g->ExpressZ = formula;
        g->MinV = -3;
        g->MaxV = 3;
        g->StepV = 200;
        g->Show2DCurve = true;
        g->ID = ++runtime().GraphIDCounter;
        DocumentGraphs().FunSurfs.Add(g, std::to_string(g->ID));
        if (checked) {
            ShownGraphs().FunSurfs.Add(g, std::to_string(g->ID));
            g->GetPoints();
        }
        host.checked.push_back(checked);
        return g;
    }
    RecordingViewHost host;
    ViewState state;
};

TEST_F(ViewCommands, ModeCommandsSetOneModeAndTheTrackballKindWithoutCompiling) {
    struct Row {
        ViewMode mode;
        bool pan, zoom, rotate;
        int32_t trackballMode;  // -1: unchanged
    };
    const Row rows[] = {
        {ViewMode::Pan, true, false, false, -1},    {ViewMode::Zoom, false, true, false, -1},
        {ViewMode::RotateX, false, false, true, 2}, {ViewMode::RotateY, false, false, true, 3},
        {ViewMode::RotateZ, false, false, true, 4}, {ViewMode::Trackball, false, false, true, 1},
    };
    for (const Row& row : rows) {
        state.PanMode = state.ZoomMode = state.RotateMode = true;
        runtime().TrackballMode = 7;
        app::setViewMode(state, row.mode);
        EXPECT_EQ(state.PanMode, row.pan);
        EXPECT_EQ(state.ZoomMode, row.zoom);
        EXPECT_EQ(state.RotateMode, row.rotate);
        EXPECT_EQ(runtime().TrackballMode, row.trackballMode < 0 ? 7 : row.trackballMode);
    }
    EXPECT_TRUE(host.compiles.empty());
}

TEST_F(ViewCommands, StandardViewsSetTheAnglesClearTheTrackballAndCompile) {
    struct Row {
        const char* command;
        float roll, pitch, yaw;
    };
    const Row rows[] = {{"mnuViewFront", 0, 0, 0},
                        {"mnuViewRight", 0, 0, 90},
                        {"mnuViewTop", 0, -90, 0},
                        {"mnuViewISO", 0, -30, 45}};
    ASSERT_EQ(app::standardViews().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const app::StandardView& view = app::standardViews()[i];
        EXPECT_STREQ(view.command, rows[i].command);
        ShownGraphs().RotRoll = ShownGraphs().RotPitch = ShownGraphs().RotYaw = 17;
        host.useMatrix = true;
        host.compiles.clear();
        app::chooseStandardView(view, host);
        EXPECT_EQ(ShownGraphs().RotRoll, rows[i].roll) << view.command;
        EXPECT_EQ(ShownGraphs().RotPitch, rows[i].pitch) << view.command;
        EXPECT_EQ(ShownGraphs().RotYaw, rows[i].yaw) << view.command;
        EXPECT_FALSE(host.useMatrix) << view.command;
        EXPECT_EQ(host.compiles, std::vector<bool>{false}) << view.command;
    }
}

TEST_F(ViewCommands, ProjectionButtonsSetTheTypeAndCompileSoAStillSceneShowsIt) {
    app::setProjection(2, host);
    EXPECT_EQ(SceneCamera().ProjectType, 2);
    app::setProjection(1, host);
    EXPECT_EQ(SceneCamera().ProjectType, 1);
    EXPECT_EQ(host.compiles.size(), 2u);
}

TEST_F(ViewCommands, DisplayModeAndShadingButtonsChangeTheSelectedGraphOnly) {
    auto first = addCurve("sin(x)");
    auto second = addCurve("cos(x)");
    host.current = 1;
    const auto& buttons = app::graphLookButtons();
    const char* keys[] = {"barModelPoint", "barModelGrid", "barModelSur",
                          "bar3DFlat",     "bar3DSmooth",  "bar3DSmoothest"};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const app::GraphLookButton& button = buttons[i];
        EXPECT_STREQ(button.command, keys[i]);
        second->Show = second->Smoothness = 0;
        first->Show = first->Smoothness = 0;
        runtime().EditExistingGraph = false;
        host.compiles.clear();
        app::applyGraphLook(button, host);
        const int32_t expected = static_cast<int32_t>(i % 3) + 1;
        EXPECT_EQ(button.shading ? second->Smoothness : second->Show, expected) << button.command;
        EXPECT_EQ(button.shading ? second->Show : second->Smoothness, 0) << button.command;
        EXPECT_EQ(first->Show + first->Smoothness, 0) << button.command;
        EXPECT_TRUE(runtime().EditExistingGraph);
        EXPECT_EQ(host.compiles.size(), 1u);
    }
}

TEST_F(ViewCommands, DisplayModeButtonsWarnWithoutACheckedCurrentRowAndDoNothingWithoutGraphs) {
    const app::GraphLookButton& grid = app::graphLookButtons()[1];
    {
        // Nothing shown: no message, no compile.
        platform::ScopedMessageRecorder messages;
        app::applyGraphLook(grid, host);
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_TRUE(host.compiles.empty());
    }
    auto shown = addCurve("sin(x)");
    auto hidden = addCurve("cos(x)", false);
    shown->Show = hidden->Show = 3;
    for (int current : {-1, 1}) {  // no current row; the current row is unchecked
        platform::ScopedMessageRecorder messages;
        host.current = current;
        app::applyGraphLook(grid, host);
        ASSERT_EQ(messages.messages().size(), 1u) << current;
        EXPECT_EQ(messages.messages()[0].text, "请先选择一个函数");
        EXPECT_EQ(messages.messages()[0].title, "警告");
        EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Warning);
        EXPECT_EQ(shown->Show, 3);
        EXPECT_EQ(hidden->Show, 3);
        EXPECT_FALSE(runtime().EditExistingGraph);
        EXPECT_TRUE(host.compiles.empty());
    }
}

// Where the fitted picture (box, axes and labels) lies in the area, in pixels from its bottom-left.
picture_extent::PixelRect fittedPicture(app::ViewHost& host) {
    Camera& camera = SceneCamera();
    picture_extent::ViewFrame frame;
    frame.rotation =
        picture_extent::viewRotation(ShownGraphs(), host.useTrackballMatrix(), host.trackballQuat());
    frame.lookedAt = {camera.RefPos->x, camera.RefPos->y, camera.RefPos->z};
    camera.ViewAxes(frame.right, frame.up);
    const picture_extent::Extent e =
        picture_extent::pictureExtent(SceneAxes(), *ShownGraphs().GetBox(0), runtime().DocumentKind, frame);
    const double k = camera.ScreenWidth / camera.VolWidth;
    return {camera.ScreenWidth / 2 + e.leftEdge(k), camera.ScreenWidth / 2 + e.rightEdge(k),
            camera.ScreenHeight / 2 + e.bottomEdge(k), camera.ScreenHeight / 2 + e.topEdge(k)};
}

// Fit makes the picture fill the area along the side that limits it, inside the area, and keeps it
// clear of the colour legend in 3D and of the legend rows in 2D, in wide and tall areas alike.
TEST_F(ViewCommands, FitFillsTheAreaInsideItAndClearOfTheLegend) {
    app::fitView(host);  // nothing shown: nothing happens
    EXPECT_TRUE(host.compiles.empty());
    EXPECT_EQ(SceneCamera().VolHeight, 40.0f);

    auto graph = addCurve("sin(x)");
    struct Row {
        int32_t kind;
        bool legend;
        float width, height;
        double filled;  ///< the least share of the limiting side the picture spans
    };
    // A flat picture in a wide area with a 2D legend stands left of the legend rows, which go to the
    // area's right edge to leave it the room.
    // In a near-square area they go across its top.
    const Row rows[] = {{1, false, 800, 600, 0.85}, {1, true, 800, 600, 0.85},  {1, true, 1000, 600, 0.85},
                        {1, true, 270, 886, 0.85},  {1, true, 886, 270, 0.85},  {1, true, 522, 506, 0.85},
                        {1, true, 500, 500, 0.85},  {3, false, 800, 600, 0.85}, {3, true, 800, 600, 0.85},
                        {3, true, 270, 886, 0.85},  {3, false, 270, 886, 0.85}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.kind << " " << row.width << "x" << row.height << " legend " << row.legend);
        runtime().DocumentKind = row.kind;
        runtime().ShowLegend = row.legend;
        // In 3D the graph is a surface coloured by a map, which has a colour legend.
        graph->GraphType = row.kind == 3 ? 2 : 0;
        graph->FillStyle = 5;
        SceneCamera().ScreenWidth = row.width;
        SceneCamera().ScreenHeight = row.height;
        const size_t compiles = host.compiles.size();
        app::fitView(host);
        EXPECT_EQ(host.compiles.size(), compiles + 1);
        const picture_extent::PixelRect p = fittedPicture(host);
        EXPECT_GE(p.left, 0);
        EXPECT_LE(p.right, row.width);
        EXPECT_GE(p.bottom, 0);
        EXPECT_LE(p.top, row.height);
        const double filled = std::max((p.right - p.left) / row.width, (p.top - p.bottom) / row.height);
        EXPECT_GE(filled, row.filled);
        if (row.kind == 3 && row.legend) {
            // The bar with its labels: from 82 % of the width on, between 30 % and 70 % of the height.
            const picture_extent::PixelRect bar{row.width * 0.82, row.width, row.height * 0.3,
                                                row.height * 0.7};
            EXPECT_FALSE(p.overlaps(bar));
        }
        if (row.kind == 1 && row.legend) {
            // The row of "y=sin(x)": its line from 65 of the overlay's 100 units across (less the
            // rows' move), 75 up or near the top, the caption's letters up to 14 pixels above.
            const LegendRowLayout layout =
                ArrangeLegendRows(1, gl_text::RasterTextWidth("y=sin(x)"), 75, row.width, row.height,
                                  SceneCamera().LegendAtRightEdge, SceneCamera().LegendAcrossTop);
            const float y = row.height * layout.y(0) / 100;
            const picture_extent::PixelRect legend{row.width * (65 - layout.shift) / 100, row.width, y - 4,
                                                   y + 14};
            EXPECT_FALSE(p.overlaps(legend)) << "legend rows from " << legend.left;
        }
    }
}

TEST_F(ViewCommands, FitOfAnAnimationFramesTheUnionOfItsFrames) {
    // A curve that moves up over the frames: x + t for t in 0..20, x in -3..3. Its first frame
    // lies far below the whole animation's centre; the view must be centred on the union.
    auto g = addCurve("x+t", false);
    g->GraphType = 9;
    g->Animation = true;
    g->MinT = 0;
    g->MaxT = 20;
    runtime().AnimationFrameCount = 10;
    runtime().ShowLegend = false;
    ShownGraphs().FunSurfs.Add(g, std::to_string(g->ID));
    ASSERT_TRUE(g->GetPoints());
    SceneCamera().ScreenWidth = 800;
    SceneCamera().ScreenHeight = 600;
    app::fitView(host);
    // The whole union (y from -3 to 23 by the last frame) fits the view height, and fills most of it.
    const AxisTriple s = runtime().SceneScale;
    const float unionHeight = 26.0f / s.y;
    EXPECT_GE(SceneCamera().VolHeight, unionHeight);
    EXPECT_LE(SceneCamera().VolHeight, unionHeight * 1.6f);
    // Centred on the union: the middle of the union's height is near the middle of the view.
    const float middle = (-3.0f + 23.0f) / 2 / s.y - runtime().SceneOffset.y;
    EXPECT_NEAR(SceneCamera().RefPos->y, middle, 0.1f * SceneCamera().VolHeight);
}

TEST_F(ViewCommands, WithoutAModeOnlyThePressCompiles) {
    app::mouseDown(state, host, app::LeftButton, 10, 20);
    EXPECT_EQ(state.LastX, 10);
    EXPECT_EQ(state.LastY, 20);
    app::mouseMove(state, host, app::LeftButton, 50, 60, 400, 300);
    app::mouseUp(state, host, app::LeftButton);
    EXPECT_EQ(host.compiles, std::vector<bool>{false});
    // A right press is the popup menu's, not a drag.
    app::mouseDown(state, host, app::RightButton, 1, 1);
    EXPECT_EQ(host.compiles.size(), 1u);
}

TEST_F(ViewCommands, ZoomAndPanStepsFollowThePointerWithOnePassListsUntilTheRelease) {
    const int w = 400, h = 300;
    struct Row {
        const char* name;
        ViewMode mode;
        float fromX, fromY, toX, toY;
        float volumeFactor;  // VolHeight after / before
        float refShiftX;     // RefPos.x change in VolWidth units
    };
    const Row rows[] = {
        {"zoom in, a quarter up", ViewMode::Zoom, 200, 150, 200, 150 - h / 4.0f, 0.75f, 0},
        {"zoom out, a quarter down", ViewMode::Zoom, 200, 150, 200, 150 + h / 4.0f, 1.25f, 0},
        {"pan half the width right", ViewMode::Pan, 100, 150, 100 + w / 2.0f, 150, 1, -0.5f},
    };
    for (const Row& row : rows) {
        reset();
        state = ViewState{};
        host.compiles.clear();
        app::setViewMode(state, row.mode);
        const float height = SceneCamera().VolHeight, width = SceneCamera().VolWidth;
        app::mouseDown(state, host, app::LeftButton, row.fromX, row.fromY);
        app::mouseMove(state, host, app::LeftButton, row.toX, row.toY, w, h);
        EXPECT_TRUE(host.fast) << row.name;
        // Moves with another button or none are not drag steps.
        app::mouseMove(state, host, app::LeftButton | app::RightButton, 0, 0, w, h);
        app::mouseMove(state, host, 0, 0, 0, w, h);
        app::mouseUp(state, host, app::LeftButton);
        EXPECT_FLOAT_EQ(SceneCamera().VolHeight, height * row.volumeFactor) << row.name;
        EXPECT_FLOAT_EQ(SceneCamera().RefPos->x, row.refShiftX * width) << row.name;
        EXPECT_EQ(state.LastX, row.toX);
        EXPECT_EQ(state.LastY, row.toY);
        // Press: full list; step: one pass; release: the full list once more.
        EXPECT_EQ(host.compiles, (std::vector<bool>{false, true, false})) << row.name;
        EXPECT_FALSE(host.fast);
        EXPECT_FALSE(state.Spinning);
    }
}

TEST_F(ViewCommands, RotationStepsAboutOneAxisAndTheirReverse) {
    const int w = 400, h = 300;
    struct Row {
        const char* name;
        ViewMode mode;
        float fromX, fromY, toX, toY;
        std::array<float, 4> quat;
    };
    const Row rows[] = {
        {"about X, rightwards",
         ViewMode::RotateX,
         0.4f * w,
         h / 2.0f,
         0.6f * w,
         h / 2.0f,
         {0, 0, 0.4f, 0.916515f}},
        {"about X, leftwards",
         ViewMode::RotateX,
         0.6f * w,
         h / 2.0f,
         0.4f * w,
         h / 2.0f,
         {0, 0, -0.4f, 0.916515f}},
        {"about Y, upwards",
         ViewMode::RotateY,
         w / 2.0f,
         0.6f * h,
         w / 2.0f,
         0.4f * h,
         {0.4f, 0, 0, 0.916515f}},
        {"about Y, downwards",
         ViewMode::RotateY,
         w / 2.0f,
         0.4f * h,
         w / 2.0f,
         0.6f * h,
         {-0.4f, 0, 0, 0.916515f}},
    };
    for (const Row& row : rows) {
        state = ViewState{};
        host = RecordingViewHost{};
        app::chooseStandardView(app::standardViews()[0], host);  // front
        app::setViewMode(state, row.mode);
        app::mouseDown(state, host, app::LeftButton, row.fromX, row.fromY);
        app::mouseMove(state, host, app::LeftButton, row.toX, row.toY, w, h);
        app::mouseUp(state, host, app::LeftButton);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(host.quat[i], row.quat[i], 1e-5f) << row.name << " " << i;
        EXPECT_TRUE(host.useMatrix) << row.name;
        // Front, press, step (one pass), release (full list again).
        EXPECT_EQ(host.compiles, (std::vector<bool>{false, false, true, false})) << row.name;
    }
}

TEST_F(ViewCommands, AMoveHandledInsideARotationCompileContinuesFromTheNewPosition) {
    const int w = 400, h = 300;
    app::setViewMode(state, ViewMode::Trackball);
    app::mouseDown(state, host, app::LeftButton, 200, 150);
    // The next move arrives while the first step compiles.
    host.duringCompile = [&] { app::mouseMove(state, host, app::LeftButton, 260, 120, w, h); };
    app::mouseMove(state, host, app::LeftButton, 230, 140, w, h);

    auto at = [&](float x, float y) { return std::array<float, 2>{(2 * x - w) / w, (h - 2 * y) / h}; };
    trackball::Vec4 first{}, second{}, expected{0, 0, 0, 1};
    trackball::TrackballRotation(first, at(200, 150)[0], at(200, 150)[1], at(230, 140)[0], at(230, 140)[1],
                                 1);
    trackball::TrackballRotation(second, at(230, 140)[0], at(230, 140)[1], at(260, 120)[0], at(260, 120)[1],
                                 1);
    // The nested step is composed first (it runs inside the outer compile, after the outer step).
    trackball::ComposeQuaternions(first, expected, expected);
    trackball::ComposeQuaternions(second, expected, expected);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(host.quat[i], expected[i], 1e-6f) << i;
    EXPECT_EQ(state.LastX, 260);
    EXPECT_EQ(state.LastY, 120);
}

TEST_F(ViewCommands, AReleaseInRotateModeWithoutADragCompilesNothing) {
    app::setViewMode(state, ViewMode::Trackball);
    app::mouseDown(state, host, app::LeftButton, 5, 5);
    app::mouseUp(state, host, app::LeftButton);
    EXPECT_EQ(host.compiles, std::vector<bool>{false});
}

TEST_F(ViewCommands, APressAfterALostReleaseCompilesTheFullListAgain) {
    app::setViewMode(state, ViewMode::Zoom);
    app::mouseDown(state, host, app::LeftButton, 100, 100);
    app::mouseMove(state, host, app::LeftButton, 100, 90, 400, 300);
    app::mouseDown(state, host, app::LeftButton, 100, 100);  // no release came
    EXPECT_EQ(host.compiles, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(host.fast);
}

TEST_F(ViewCommands, AxesCommandPicksTheDialogByKindAndCompilesOnlyAfterOk) {
    struct Row {
        int32_t kind;
        bool confirmed;
        bool twoD;
    };
    const Row rows[] = {
        {1, true, true}, {1, false, true}, {2, true, false}, {3, false, false}, {7, true, false}};
    for (const Row& row : rows) {
        runtime().DocumentKind = row.kind;
        host.compiles.clear();
        bool shownTwoD = !row.twoD;
        app::runAxesCommand(host, [&](bool twoD) {
            shownTwoD = twoD;
            runtime().AxisDialogResult = row.confirmed;
        });
        EXPECT_EQ(shownTwoD, row.twoD) << row.kind;
        EXPECT_EQ(host.compiles.size(), row.confirmed ? 1u : 0u) << row.kind;
        EXPECT_FALSE(runtime().AxisDialogResult);
    }
}

}  // namespace

// Display: which list a frame replays, and what the anti-aliased picture looks like.
#include "scene/display.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/gl/offscreen.h"
#include "platform/gl_recorder.h"
#include "scene/camera.h"
#include "scene/light.h"
#include "scene/text.h"

namespace {

std::vector<double> listsCalled(const gl::GlRecorder& recorder) {
    std::vector<double> called;
    for (const auto& call : recorder.callsTo(gl::Entry::CallList)) called.push_back(call.args[0]);
    return called;
}

TEST(Display, SetsLightCameraAndClearsBeforeTheList) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    gl::Viewport(0, 0, 200, 200);
    Light light;
    Camera camera;
    scene::Display(1, FrameLists::Compiled(7), false, light, camera);
    std::vector<gl::Entry> order;
    for (const auto& call : recorder.calls())
        if (call.entry == gl::Entry::Enable || call.entry == gl::Entry::ShadeModel ||
            call.entry == gl::Entry::Ortho || call.entry == gl::Entry::Clear ||
            call.entry == gl::Entry::CallList || call.entry == gl::Entry::Finish)
            if (order.empty() || order.back() != call.entry) order.push_back(call.entry);
    EXPECT_EQ(order, (std::vector<gl::Entry>{gl::Entry::Enable, gl::Entry::ShadeModel, gl::Entry::Ortho,
                                             gl::Entry::Clear, gl::Entry::CallList, gl::Entry::Finish}));
    EXPECT_EQ(listsCalled(recorder), (std::vector<double>{7}));
    EXPECT_EQ(recorder.modelviewDepth(), 1u);
}

TEST(Display, AnimatedScenesShowTheListOfTheFrame) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    Light light;
    Camera camera;
    const FrameLists lists = FrameLists::Compiled(3, 20, 11);
    struct Row {
        int32_t frame;
        std::vector<double> called;
    };
    for (const Row& row :
         {Row{0, {20}}, Row{1, {20}}, Row{2, {21}}, Row{11, {30}}, Row{12, {}}, Row{-4, {20}}}) {
        recorder.clearLog();
        scene::Display(row.frame, lists, true, light, camera);
        EXPECT_EQ(listsCalled(recorder), row.called) << "frame " << row.frame;
    }
    recorder.clearLog();
    scene::Display(1, FrameLists{}, false, light, camera);  // nothing compiled yet
    EXPECT_TRUE(listsCalled(recorder).empty());
}

TEST(Display, ACameraChangeOrAResizeShowsAtOnceWithoutACompile) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    gl::Viewport(0, 0, 200, 200);
    Light light;
    Camera camera;
    camera.sceneBox = [] { return Box{}; };
    // A still list calls the projection lists of its passes (here the last pass only); a frame list
    // records no projection. Display fills the projection lists for each frame it draws.
    const GLuint projections = gl::GenLists(4);
    const GLuint still = gl::GenLists(2);
    gl::NewList(still, GL_COMPILE);
    gl::CallList(projections + 3);
    gl::EndList();
    gl::NewList(still + 1, GL_COMPILE);
    gl::EndList();
    const FrameLists stillLists = FrameLists::Compiled(still, 0, 0, projections);
    scene::Display(1, stillLists, false, light, camera);
    EXPECT_EQ(recorder.projection()[11], 0) << "orthographic";
    camera.ProjectType = 2;  // perspective, without compiling again
    scene::Display(1, stillLists, false, light, camera);
    EXPECT_EQ(recorder.projection()[11], -1) << "still scene: the new perspective at once";
    scene::Display(1, FrameLists::Compiled(0, still + 1, 1), true, light, camera);
    EXPECT_EQ(recorder.projection()[11], -1) << "animated scene: the new perspective at once";

    // A wider viewport (the camera's volume taking the area's aspect, as a resize sets it) gives
    // the still scene's passes the new projection: the same scene point lands at the same place
    // on the screen in both directions.
    camera.ProjectType = 1;
    const auto screenX = [&](double x) { return gl::transform(recorder.projection(), {x, 0, -1000, 1})[0]; };
    scene::Display(1, stillLists, false, light, camera);
    const double before = screenX(10);
    int32_t height = 200;
    camera.SetScreen(400, height);
    scene::Display(1, stillLists, false, light, camera);
    EXPECT_NEAR(screenX(10), before / 2, 1e-3) << "the same scene width spans half the wider area";
}

TEST(Display, JitteredPassesBlendTheEdgesOfADiagonalLine) {
    const int size = 64;
    gl::OffscreenTarget target(size, size);
    ASSERT_TRUE(target.valid());
    gl::ClearColor(1, 1, 1, 1);
    Camera camera;
    camera.ScreenWidth = camera.ScreenHeight = size;
    camera.VolWidth = camera.VolHeight = 40;
    Light light;
    light.Enabled = false;
    const float jitterX[4] = {-0.208147f, 0.203849f, -0.292626f, 0.296924f};
    const float jitterY[4] = {0.35373f, -0.35378f, -0.149945f, 0.149994f};
    const auto line = [] {
        gl::Disable(GL_LIGHTING);
        gl::Color3f(0, 0, 0);
        gl::LineWidth(2);
        gl::Begin(GL_LINES);
        gl::Vertex3f(-15, -11, 0);
        gl::Vertex3f(15, 9, 0);
        gl::End();
    };
    const GLuint still = gl::GenLists(2);
    gl::NewList(still, GL_COMPILE);
    gl::Clear(GL_ACCUM_BUFFER_BIT);
    for (int pass = 0; pass < 4; ++pass) {
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera.Projection(jitterX[pass], jitterY[pass], 0, 0, 1);
        line();
        gl::Accum(GL_ACCUM, 0.25f);
    }
    gl::Accum(GL_RETURN, 1.0f);
    gl::EndList();
    gl::NewList(still + 1, GL_COMPILE);
    line();
    gl::EndList();

    const auto levels = [&](GLuint list) {
        scene::Display(1, FrameLists::Compiled(list), false, light, camera);
        const QImage image = target.image();
        std::set<int> found;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) found.insert(qRed(image.pixel(x, y)));
        return std::make_pair(found, image);
    };
    const auto [plain, plainImage] = levels(still + 1);
    EXPECT_EQ(plain, (std::set<int>{0, 255})) << "one pass: no blended pixels";
    const auto [blended, blendedImage] = levels(still);
    int between = 0;
    for (int level : blended) between += level > 20 && level < 235;
    EXPECT_GE(between, 2) << "four jittered passes give edge pixels between black and white";
    EXPECT_TRUE(blended.count(255));
    if (const char* folder = std::getenv("ORVANTA_PICTURES")) {
        blendedImage.save(QString(folder) + "/diagonal_line.png");
        plainImage.save(QString(folder) + "/diagonal_line_one_pass.png");
    }
}

}  // namespace

namespace {

// Six pixels for every character, however many bytes it takes.
int sixPerCharacter(const std::string& text) {
    return 6 * static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
               return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
           }));
}

// A 2D legend caption wider than its room ends in the ellipsis "…" within it; one that fits stays
// whole.
TEST(ElideCaption, EndsInAnEllipsisWithinTheRoom) {
    struct Row {
        const char* caption;
        float room;
        const char* shown;
    };
    const Row rows[] = {
        {"y=sin(x)", 48, "y=sin(x)"},
        {"y=sin(x)", 47, "y=sin(\u2026"},
        {"y=sin(x)*exp(-x/5)", 60, "y=sin(x)*\u2026"},
        {"y=x", 10, "\u2026"},
        {"y=x", 5, ""},
        {"y=xy", 18, "y=\u2026"},
        // A character of three bytes is never cut apart.
        {"ab\xe4\xb8\xad"
         "cd",
         24, "ab\xe4\xb8\xad\u2026"},
        {"ab\xe4\xb8\xad"
         "cd",
         23, "ab\u2026"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        const std::string shown = ElideCaption(row.caption, row.room, sixPerCharacter);
        EXPECT_EQ(shown, row.shown);
        EXPECT_LE(sixPerCharacter(shown), row.room);
    }
}

// The widest 2D legend caption, moved by LegendShift to end one unit inside the area (at the
// right edge or left of the standard place in a narrow area), is never cut short by the rounding
// of the move: at any area width its room holds it whole.
TEST(LegendCaptionRoom, HoldsTheWidestCaptionWhereTheShiftEndsItAtTheEdge) {
    int cut = 0;
    for (int32_t widest = 10; widest <= 400; widest += 7) {
        for (float width = 100; width <= 2000; width += 1) {
            for (const bool toRightEdge : {false, true}) {
                const float shift = LegendShift(widest, width, toRightEdge);
                const float room = LegendCaptionRoom(shift, width, widest);
                if (shift > -29.0f && shift < 65.0f && shift != 0.0f)
                    cut += room < static_cast<float>(widest);
                // The room never grows by more than the rounding it covers.
                EXPECT_LT(std::fabs(room - width * (29.0f + shift) / 100.0f), 0.5f);
            }
        }
    }
    EXPECT_EQ(cut, 0);
}

// Legend rows across the top of the area: as many side by side as the width holds, the widest
// caption ending one unit inside the right edge, captions apart and whole, the first caption's
// letters ending 4 pixels under the top; lines that do not fit go on below. One under the other at
// the standard height otherwise.
TEST(ArrangeLegendRows, SideBySideAcrossTheTopAsTheWidthHolds) {
    struct Row {
        const char* name;
        int32_t rows, widest;
        float width, height;
        bool acrossTop;
        int32_t columns;
    };
    const Row table[] = {
        {"standard place", 3, 55, 800, 600, false, 1}, {"three in a line", 3, 55, 522, 506, true, 3},
        {"two to a line", 3, 100, 300, 400, true, 2},  {"one to a line", 3, 150, 300, 400, true, 1},
        {"a single row", 1, 55, 522, 506, true, 1},    {"wider than the area", 2, 400, 300, 400, true, 1},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const LegendRowLayout layout =
            ArrangeLegendRows(row.rows, row.widest, 75, row.width, row.height, false, row.acrossTop);
        EXPECT_EQ(layout.columns, row.columns);
        EXPECT_FLOAT_EQ(layout.step, LegendRowStep(gl_text::RasterLineHeight(), row.height));
        const auto pixelsAcross = [&](float units) { return units * row.width / 100; };
        if (!row.acrossTop) {
            EXPECT_EQ(layout.shift, LegendShift(row.widest, row.width, false));
            for (int32_t k = 0; k < row.rows; ++k) {
                EXPECT_FLOAT_EQ(layout.x(k), 65);
                EXPECT_FLOAT_EQ(layout.y(k), 75 - layout.step * k);
            }
            continue;
        }
        EXPECT_NEAR(row.height * layout.top / 100 + 14, row.height - 4, 1e-3);
        const bool fits = pixelsAcross(10) + row.widest < row.width;
        // The widest caption of the last column ends one unit inside the right edge (or, too wide
        // for the area, starts at its left edge and is cut to the room).
        const float lastStart = layout.x(row.columns - 1) - layout.shift + 5;
        if (fits) {
            EXPECT_NEAR(pixelsAcross(lastStart) + row.widest, pixelsAcross(99), 0.01);
            EXPECT_GE(layout.room, row.widest);
            EXPECT_GE(layout.x(0) - layout.shift, 0);
        } else {
            EXPECT_FLOAT_EQ(layout.x(0) - layout.shift, 0);
            EXPECT_LT(layout.room, row.widest);
            EXPECT_LE(pixelsAcross(lastStart) + layout.room, pixelsAcross(99) + 0.5f);
        }
        for (int32_t k = 0; k < row.rows; ++k) {
            // Row k stands in line k / columns, column k % columns.
            EXPECT_FLOAT_EQ(layout.y(k), layout.top - layout.step * (k / row.columns)) << k;
            if (k % row.columns > 0) {
                // A caption ends a gap before the next row's line.
                EXPECT_GT(pixelsAcross(layout.x(k)) - pixelsAcross(layout.x(k - 1) + 5) - row.widest,
                          pixelsAcross(2))
                    << k;
            }
        }
    }
}

}  // namespace

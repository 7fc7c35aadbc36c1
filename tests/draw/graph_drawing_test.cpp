// The frame shared by every graph: colour-map presets, clip planes, material, result box, header
// lines, the matrix balance on every way out, and the dispatch.
#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "draw_fixture.h"

namespace {

// Checks what Graph::Draw does around a family's own drawing: colour presets, clip planes,
// material, matrix balance, lighting state and the text of the result box. A test builds a graph,
// samples it where the drawing needs points, draws it into the recording backend and reads back
// the recorded calls, the final OpenGL state, the result box and the messages. The log and the
// result box carry over from one drawing to the next within a test, so a test clears the log,
// takes a fresh recorder or looks at the last matching call when only one drawing counts.
class GraphDrawingTest : public DrawTest {
protected:
    // The calls of one entry point, in order.
    std::vector<gl::RecordedCall> calls(gl::Entry entry) const {
        std::vector<gl::RecordedCall> out;
        for (const auto& c : recorder.calls())
            if (c.entry == entry) out.push_back(c);
        return out;
    }
};

TEST_F(GraphDrawingTest, ColorPresetsByNameAnyCase) {
    auto g = curve(1, 2, "", "x", 0, 1, 2);
    test_samples::sampleCurve(*g);
    g->ColorNum = 6;
    // The stops start at 99, a position the marine preset does not use, so an overwritten stop can
    // be told from an untouched one. Marine has three stops: indices 0 to 2 change and index 3
    // keeps its 99.
    for (int k = 0; k < 6; ++k) g->ColorPos.set(k, 99.0f);
    g->ColorName = "mArInE";
    g->Draw();
    EXPECT_EQ(g->ColorNum, 3);
    EXPECT_EQ(g->ColorPos.get(1), 50.0f);
    EXPECT_EQ(g->ColorR.get(2), 255);
    EXPECT_EQ(g->ColorG.get(1), 100);
    EXPECT_EQ(g->ColorB.get(2), 128);
    EXPECT_EQ(g->ColorPos.get(3), 99.0f);  // stops above the preset keep their values

    for (const char* other : {"@marine", "Sunset"}) {
        g->ColorName = other;
        // 4 is neither marine's count of 3 nor rainbow's 6, so a preset that wrongly took hold
        // would show in ColorNum.
        g->ColorNum = 4;
        g->Draw();
        EXPECT_EQ(g->ColorNum, 4) << other;
    }
    g->ColorName = "rainbow";
    g->Draw();
    EXPECT_EQ(g->ColorNum, 6);
    EXPECT_EQ(g->ColorR.get(0), 153);
}

TEST_F(GraphDrawingTest, ClipPlanesOfTheClipBox) {
    auto g = curve(1, 2, "", "x", 0, 1, 2);
    test_samples::sampleCurve(*g);
    g->Clip = true;
    g->ClipMinX = 0, g->ClipMaxX = 1, g->ClipMinY = 2, g->ClipMaxY = 3, g->ClipMinZ = -1, g->ClipMaxZ = 1;
    g->Draw();
    const auto planes = calls(gl::Entry::ClipPlane);
    ASSERT_EQ(planes.size(), 6u);
    // Each row is a, b, c, d of a plane that keeps a*x + b*y + c*z + d >= 0. The graph's axes are
    // turned on the way to OpenGL: its Z limits bound y, its Y limits bound x and its X limits
    // bound z. For example {1, 0, 0, -2} keeps x >= 2, which is ClipMinY, and {-1, 0, 0, 3} keeps
    // x <= 3, which is ClipMaxY.
    const std::vector<std::vector<double>> expected{{0, 1, 0, 1},  {0, -1, 0, 1}, {1, 0, 0, -2},
                                                    {-1, 0, 0, 3}, {0, 0, 1, 0},  {0, 0, -1, 1}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(planes[k].args[0], GL_CLIP_PLANE0 + k);
        EXPECT_EQ(std::vector<double>(planes[k].args.begin() + 1, planes[k].args.end()), expected[k]) << k;
    }
    // Polar curves and families outside the clipped list set no planes.
    for (auto [coord, type] : {std::pair{2, 0}, std::pair{1, 36}, std::pair{1, 4}}) {
        // The first drawing left six ClipPlane calls in the fixture's recorder, so each pair draws
        // into its own, and a throw is swallowed because only the calls recorded up to then
        // matter.
        gl::GlRecorder fresh;
        gl::ScopedBackend scoped(&fresh);
        g->CoordType = coord;
        g->GraphType = type;
        try {
            g->Draw();
        } catch (...) {
        }
        for (const auto& c : fresh.calls()) EXPECT_NE(c.entry, gl::Entry::ClipPlane) << coord << " " << type;
    }
}

// Whether any clip plane was on when each primitive began, in the order of recorder.primitives().
std::vector<bool> clippedPrimitives(const gl::GlRecorder& recorder) {
    std::vector<bool> clipped;
    // The replay starts with no plane on, so the log must begin at a moment when the planes are
    // off; a plane enabled before the log was cleared would go unseen.
    std::set<double> on;
    for (const auto& c : recorder.calls()) {
        // Calls without arguments are recorded too, so the empty check must come before args[0] is
        // read.
        const bool plane = !c.args.empty() && c.args[0] >= GL_CLIP_PLANE0 && c.args[0] <= GL_CLIP_PLANE5;
        if (c.entry == gl::Entry::Enable && plane) on.insert(c.args[0]);
        if (c.entry == gl::Entry::Disable && plane) on.erase(c.args[0]);
        if (c.entry == gl::Entry::Begin) clipped.push_back(!on.empty());
    }
    return clipped;
}

TEST_F(GraphDrawingTest, AClipBoxCutsItsOwnGraphOnly) {
    // A clipped curve, and a differential equation whose solution curves are clipped, each drawn
    // before an unclipped curve: the planes are on for the first graph's drawing and off after it.
    auto clippedCurve = [] {
        auto g = curve(1, 2, "", "x", 0, 1, 2);
        test_samples::sampleCurve(*g);
        return g;
    };
    auto clippedEquation = [] {
        auto g = std::make_shared<Graph>();
        g->GraphType = 36, g->CoordType = 1;
        g->ExpressZ = "x";
        g->MinU = -2, g->MaxU = 2, g->StepU = 4;
        g->MinV = -2, g->MaxV = 2, g->StepV = 4;
        g->ODEShowIsoclines = true, g->ODEIsoColor = 255, g->ODEIsoWidth = 1;
        g->ODEInitNum = 1;
        g->ODEInitX.set(0, 0), g->ODEInitY.set(0, 0);
        EXPECT_TRUE(g->GetPoints());
        return g;
    };
    const std::pair<const char*, std::function<std::shared_ptr<Graph>()>> firsts[] = {
        {"clipped curve", clippedCurve}, {"clipped differential equation", clippedEquation}};
    for (const auto& [name, make] : firsts) {
        SCOPED_TRACE(name);
        auto first = make();
        first->Clip = true;
        first->ClipMinX = -1, first->ClipMaxX = 1, first->ClipMinY = -1, first->ClipMaxY = 0;
        first->ClipMinZ = -1, first->ClipMaxZ = 1;
        auto second = curve(1, 2, "", "x/2", -2, 2, 8);
        test_samples::sampleCurve(*second);
        recorder.clearLog();
        first->Draw();
        // The number of primitives after the first drawing marks where the second graph's begin in
        // the same log.
        const size_t firstPrimitives = recorder.primitives().size();
        second->Draw();
        const std::vector<bool> clipped = clippedPrimitives(recorder);
        // The split is an index into recorder.primitives(), so it fits the replayed list only if
        // both hold one entry per primitive. The two checks after this make sure neither side of
        // the split is empty, or the counts below would pass without testing anything.
        ASSERT_EQ(clipped.size(), recorder.primitives().size());
        ASSERT_GT(firstPrimitives, 0u);
        ASSERT_GT(clipped.size(), firstPrimitives);
        const auto split = clipped.begin() + static_cast<std::ptrdiff_t>(firstPrimitives);
        EXPECT_EQ(std::count(clipped.begin(), split, true), split - clipped.begin());
        EXPECT_EQ(std::count(split, clipped.end(), true), 0);
        // The replay looks at planes only when a primitive begins, so one left on after the last
        // primitive shows up only here. The next round also relies on starting with all six off.
        for (int k = 0; k < 6; ++k) EXPECT_FALSE(recorder.enabled(GL_CLIP_PLANE0 + k)) << k;
    }
}

TEST_F(GraphDrawingTest, MaterialColourModeAndBoxRaise) {
    auto g = curve(1, 2, "", "x", 0, 1, 2);
    test_samples::sampleCurve(*g);
    g->Material = 5;
    g->Draw();
    auto modes = calls(gl::Entry::ColorMaterial);
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back().args[1], GL_EMISSION);
    EXPECT_TRUE(recorder.enabled(GL_COLOR_MATERIAL));
    g->Material = 3;
    g->Draw();
    // The log now holds the modes of both drawings; the last one belongs to material 3.
    EXPECT_EQ(calls(gl::Entry::ColorMaterial).back().args[1], GL_DIFFUSE);

    g->GetBox(0);
    // Read before ShowColormap is set, so the difference of 3 is what drawing with the colour map
    // adds to the bottom of the box.
    const float minY = g->BoxMinY;
    g->ShowColormap = true;
    g->Draw();
    EXPECT_EQ(g->BoxMinY, minY + 3.0f);
}

TEST_F(GraphDrawingTest, HeaderLinesByForm) {
    struct Row {
        int32_t coord, form;
        const char* header;
    };
    for (const Row& row : {Row{1, 2, "函数 y=2x+1"}, Row{1, 3, "函数 x=u, y=2x+1"}, Row{2, 2, "函数 r=2x+1"},
                           Row{2, 3, "函数 a=u, r=2x+1"}}) {
        auto g = curve(row.coord, row.form, "u", "2x+1", 0, 1, 2);
        g->ExpressX = "u";
        test_samples::sampleCurve(*g);
        ResultBox().setText("old text");
        g->Draw();
        // The whole text is compared, so this also shows that the old text is gone and that no
        // analysis line follows the header.
        EXPECT_EQ(ResultBox().text(), std::string(row.header) + "\r\n");
    }
    // Implicit and inequality graphs write no header; unknown families only clear the box.
    auto g = curve(1, 1, "", "x", 0, 1, 2);
    test_samples::sampleCurve(*g);
    // The box last held the header checked at the end of the loop, so an empty text now means it
    // was cleared.
    g->Draw();
    EXPECT_EQ(ResultBox().text(), "");
}

TEST_F(GraphDrawingTest, UnknownFamiliesClearTheBoxAndDrawNothing) {
    for (int32_t type : {16, 40, -1}) {
        // The curve is left unsampled on purpose: an unknown family must return before it needs
        // any points, while an explicit curve drawn unsampled throws, as the next test shows.
        auto g = curve(1, 2, "", "x", 0, 1, 2, type);
        ResultBox().setText("old");
        recorder.clearLog();
        g->Draw();
        EXPECT_EQ(ResultBox().text(), "") << type;
        EXPECT_TRUE(recorder.primitives().empty()) << type;
        EXPECT_EQ(recorder.modelviewDepth(), 1u);
    }
}

TEST_F(GraphDrawingTest, MatrixPoppedOnEveryWayOut) {
    // A formula that does not compile ends the branch in the integral overlay.
    auto g = curve(1, 2, "", "x", 0, 1, 4);
    test_samples::sampleCurve(*g);
    // The formula is broken only after sampling, so the points are good and the error first arises
    // when the overlay compiles the text.
    g->ExpressZ = "x+*2";
    g->ShowInt = true;
    // Roots are asked for as well, yet just one message and the header line are expected, because
    // the failed integral ends the branch before the roots.
    g->ShowRoot = true;
    g->Draw();
    EXPECT_EQ(recorder.modelviewDepth(), 1u);
    EXPECT_EQ(ResultBox().text(), "函数 y=x+*2\r\n");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "语法错误");
    EXPECT_FALSE(recorder.enabled(GL_BLEND));
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));

    // A graph whose arrays were never sampled: the box raises, the matrix is still popped.
    auto unsampled = curve(1, 2, "", "x", 0, 1, 4);
    EXPECT_ANY_THROW(unsampled->Draw());
    EXPECT_EQ(recorder.modelviewDepth(), 1u);
    EXPECT_TRUE(recorder.errors().empty());
}

TEST_F(GraphDrawingTest, FamiliesPlugInThroughTheirDrawers) {
    int32_t seenFrame = -1;
    familyDrawers().surface = [&](GraphDrawCall& call) { seenFrame = call.frame; };
    auto g = curve(3, 2, "", "x", 0, 1, 2, 13);
    g->StepU = 2;
    g->Vert3D.dimension(2, 2);
    g->Vert3D.fillWithNewPoints();
    g->Draw(0);
    // The drawer holds a reference to seenFrame and stays registered after the drawing, so it has
    // to be removed before this test's locals go out of scope.
    familyDrawers().surface = nullptr;
    EXPECT_EQ(seenFrame, 0);
}

TEST_F(GraphDrawingTest, LightingIsLeftAsFound) {
    // With the light turned off, nothing may turn lighting back on after its unlit lines: the
    // picture shows its colours unlit. With the light on, every drawing leaves it on.
    auto explicitCurve = [] { return curve(1, 2, "", "sin(x)", -3, 3, 30); };
    auto plane = [](int32_t form, const char* f) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 0, g->CoordType = 1, g->FunForm = form, g->ExpressZ = f;
        g->MinU = -2, g->MaxU = 2, g->MinV = -2, g->MaxV = 2, g->StepU = g->StepV = 20;
        g->LineWidth = 1;
        return g;
    };
    auto surfaceOf = [](int32_t type) {
        auto g = std::make_shared<Graph>();
        g->GraphType = type, g->CoordType = 3, g->FunForm = 2;
        g->ExpressX = "x", g->ExpressY = "y", g->ExpressZ = "x*y";
        g->MinU = -1, g->MaxU = 1, g->MinV = -1, g->MaxV = 1, g->StepU = g->StepV = 6;
        g->Show = 3, g->FillStyle = 3, g->ContourLevel = 4, g->LineWidth = 1;
        // The comparison binds tighter than the assignments, so all three flags become type == 2:
        // on for the surface, off for types 14 and 15.
        g->ShowColormap = g->ShowContour = g->ShowVector = type == 2;
        return g;
    };
    auto vector = [] {
        auto g = std::make_shared<Graph>();
        g->GraphType = 31, g->CoordType = 3, g->VecEndX = g->VecEndY = g->VecEndZ = 2, g->VecWidth = 1;
        g->ShowVecBegin = g->ShowVecEnd = g->ShowVecB = g->ShowVecPrj = true;
        return g;
    };
    auto operation = [] {
        auto g = std::make_shared<Graph>();
        g->GraphType = 32, g->CoordType = 3, g->VecOperation = 1;
        g->VecDX = 1, g->VecDY2 = 1;
        return g;
    };
    struct Row {
        const char* name;
        std::function<std::shared_ptr<Graph>()> make;
    };
    const Row rows[] = {
        {"explicit curve", explicitCurve},
        {"implicit curve", [&] { return plane(1, "x^2+y^2-1"); }},
        {"inequality", [&] { return plane(4, "x^2+y^2-1"); }},
        {"surface with colour map, contours and arrows", [&] { return surfaceOf(2); }},
        {"contour plot", [&] { return surfaceOf(14); }},
        {"vector field", [&] { return surfaceOf(15); }},
        {"vector", vector},
        {"vector operation", operation},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = row.make();
        g->GetPoints();
        for (bool lit : {false, true}) {
            if (lit)
                gl::Enable(GL_LIGHTING);
            else
                gl::Disable(GL_LIGHTING);
            // The previous row's lit round recorded an Enable of GL_LIGHTING; without clearing,
            // the search for such calls below would find it.
            recorder.clearLog();
            g->Draw();
            // A drawing may consist of cylinders alone, which are recorded as calls and not as
            // primitives, so either kind proves that something was drawn.
            EXPECT_FALSE(recorder.primitives().empty() && recorder.callsTo(gl::Entry::Cylinder).empty());
            EXPECT_EQ(recorder.enabled(GL_LIGHTING), lit) << (lit ? "light on" : "light off");
            if (!lit) {
                // The final state alone would miss lighting that was turned on and off again
                // during the drawing, which would have lit part of the picture.
                for (const auto& c : recorder.callsTo(gl::Entry::Enable)) EXPECT_NE(c.args[0], GL_LIGHTING);
            }
            EXPECT_TRUE(recorder.errors().empty());
        }
    }
}

}  // namespace

TEST_F(GraphDrawingTest, TheResultBoxIsFilledOnceAGraphsLinesAreWritten) {
    std::vector<std::string> shown;
    ResultBox().changed = [&](const std::string& text) { shown.push_back(text); };
    // The callback refers to shown, and an ASSERT can leave the test early. Being declared after
    // shown, this guard is destroyed first and unhooks the callback while the vector still exists.
    struct Unhook {
        ~Unhook() { ResultBox().changed = nullptr; }
    } unhook;

    // Thirteen roots and their lines: the box hears of them once, with every line.
    auto g = curve(1, 2, "", "sin(x)", -20, 20, 200);
    g->ShowRoot = true;
    const std::vector<std::string> written = drawn(*g);
    // The roots of sin(x) are k*pi. 6*pi is about 18.85 and lies within 20, 7*pi is about 21.99
    // and does not, so k runs from -6 to 6, which makes 13.
    EXPECT_EQ(std::count_if(written.begin(), written.end(),
                            [](const std::string& line) { return line.find("根: x=") != std::string::npos; }),
              13);
    ASSERT_EQ(shown.size(), 1u);
    // The single notice must carry the final text, so nothing may be written to the box after it.
    EXPECT_EQ(shown[0], ResultBox().text());

    // A drawing that ends in an error still shows what it wrote.
    shown.clear();
    auto broken = curve(1, 2, "", "x", 0, 1, 4);
    test_samples::sampleCurve(*broken);
    broken->ExpressZ = "x+*2";
    broken->ShowInt = true;
    broken->Draw();
    EXPECT_EQ(shown, std::vector<std::string>{"函数 y=x+*2\r\n"});

    // Batches nest: the outermost one tells; one that changed nothing tells nothing. Outside a
    // batch every change is told at once.
    shown.clear();
    {
        const ResultText::Batch outer(ResultBox());
        {
            const ResultText::Batch inner(ResultBox());
            ResultBox().setText("a");
        }
        ResultBox().append({"b"});
        // The inner batch has already closed with a change made in it, so this fails if a nested
        // batch tells on its own.
        EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(shown, std::vector<std::string>{"ab"});
    { const ResultText::Batch quiet(ResultBox()); }
    ResultBox().append({"c"});
    // There is no second "ab" between the two entries, which shows that the quiet batch told
    // nothing when it closed.
    EXPECT_EQ(shown, (std::vector<std::string>{"ab", "abc"}));
}

// Pictures legible in any shape of drawing area, through the real window: the first view and Fit
// fill a tall narrow area; axis labels never run together nor have an axis line through them; side-
// by-side colour legends after a resize stand as a fresh compile at that size places them; a 2D
// legend caption too long for the area ends inside it; 2D legend rows never run together.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "scene/text.h"
#include "support/artifacts.h"

namespace {

using testing_support::differingPixels;
using testing_support::waitUntil;

// Black or dark grey: the axes and the labels (not the coloured curves, also where their edges
// are blended).
bool darkInk(QRgb p) {
    const int high = std::max({qRed(p), qGreen(p), qBlue(p)}), low = std::min({qRed(p), qGreen(p), qBlue(p)});
    return high < 110 && high - low < 40;
}
bool paintedPixel(QRgb p) {
    return qRed(p) < 235 || qGreen(p) < 235 || qBlue(p) < 235;
}

// Runs of indices where `on` holds, split where it fails at least `gap` times in a row.
std::vector<std::pair<int, int>> pixelRuns(int count, int gap, const std::function<bool(int)>& on) {
    std::vector<std::pair<int, int>> out;
    int start = -1, last = -1;
    for (int i = 0; i < count; ++i) {
        if (!on(i)) continue;
        if (start >= 0 && i - last > gap) {
            out.push_back({start, last});
            start = -1;
        }
        if (start < 0) start = i;
        last = i;
    }
    if (start >= 0) out.push_back({start, last});
    return out;
}

// The x labels of a 2D picture stand apart and below the x axis, the y labels apart and left of
// the y axis; no axis line runs through a label.
void expectLabelsApartAndClearOfTheAxes(const QImage& p) {
    const int w = p.width(), h = p.height();
    // The axes: the row and the column with the most dark pixels.
    int axisRow = 0, axisColumn = 0, most = 0;
    for (int y = 0; y < h; ++y) {
        int n = 0;
        for (int x = 0; x < w; ++x) n += darkInk(p.pixel(x, y));
        if (n > most) most = n, axisRow = y;
    }
    most = 0;
    for (int x = 0; x < w; ++x) {
        int n = 0;
        for (int y = 0; y < h; ++y) n += darkInk(p.pixel(x, y));
        if (n > most) most = n, axisColumn = x;
    }
    // Where the arrowheads begin: 10 pixels before the ends of the axis lines.
    int xArrow = 0, yArrow = h;
    for (int x = 0; x < w; ++x)
        if (darkInk(p.pixel(x, axisRow))) xArrow = x - 10;
    for (int y = h - 1; y >= 0; --y)
        if (darkInk(p.pixel(axisColumn, y))) yArrow = y + 10;
    const auto offAxis = [&](int x) { return std::abs(x - axisColumn) > 1; };
    // Just below the x axis nothing but the y axis: the labels hang clear of the line.
    for (int x = 0; x < xArrow; ++x)
        EXPECT_FALSE(darkInk(p.pixel(x, axisRow + 2)) && offAxis(x)) << "under the x axis at " << x;
    // The x labels: separate words, none longer than a label.
    const auto xLabels = pixelRuns(w, 2, [&](int x) {
        if (!offAxis(x)) return false;
        for (int y = axisRow + 3; y <= std::min(h - 1, axisRow + 16); ++y)
            if (darkInk(p.pixel(x, y))) return true;
        return false;
    });
    EXPECT_GE(xLabels.size(), 4u);
    for (const auto& [a, b] : xLabels) EXPECT_LE(b - a + 1, 24) << "x label at " << a;
    // Just left of the y axis nothing but the x axis: the y labels end clear of the line.
    for (int y = yArrow; y < h; ++y) {
        if (std::abs(y - axisRow) <= 1) continue;
        for (int x = axisColumn - 2; x < axisColumn; ++x)
            EXPECT_FALSE(darkInk(p.pixel(x, y))) << "left of the y axis at " << y;
    }
    // The y labels: separate lines, none taller than a label.
    const auto yLabels = pixelRuns(h, 1, [&](int y) {
        if (std::abs(y - axisRow) <= 1) return false;
        for (int x = std::max(0, axisColumn - 40); x < axisColumn - 2; ++x)
            if (darkInk(p.pixel(x, y))) return true;
        return false;
    });
    EXPECT_GE(yLabels.size(), 4u);
    for (const auto& [a, b] : yLabels) EXPECT_LE(b - a + 1, 14) << "y label at " << a;
}

class LegiblePictures : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        area = testing_support::startDocumentWindow(window);
        ASSERT_TRUE(area);
        messages.answerWith(platform::MessageAnswer::No);
    }
    void TearDown() override {
        DocumentGraphs().FunSurfs.Clear();  // close without the save question
        window.close();
        app::detachScene();
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }
    // Resizes the window so that the drawing area is `width` pixels wide (the list keeps its width).
    void areaWidth(int width, int windowHeight) {
        window.resize(window.width() + width - area->width(), windowHeight);
        ASSERT_TRUE(waitUntil([&] { return area->width() == width; }, 5000)) << area->width();
        QTest::qWait(50);
    }
    // Resizes the window so that the drawing area is `width` by `height` pixels.
    void areaSize(int width, int height) {
        window.resize(window.width() + width - area->width(), window.height() + height - area->height());
        ASSERT_TRUE(waitUntil([&] { return area->width() == width && area->height() == height; }, 5000))
            << area->width() << " x " << area->height();
        QTest::qWait(50);
    }
    void open(const char* sample) {
        ASSERT_TRUE(window.OpenDocument(QString(ORVANTA_SAMPLES_DIR) + "/" + sample));
        QTest::qWait(50);
    }
    QImage shot(const QString& name) {
        const QImage picture = area->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        picture.save(testing_support::artifactPath(name));
        return picture;
    }

    MainWindow window;
    ::DrawArea* area = nullptr;
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
};

// In an area 270 pixels wide and about 880 tall, the picture of a special plot and of a 3D surface
// with its colour legend spans at least 85 % of the width, inside the area, at the first view and
// after Fit.
TEST_F(LegiblePictures, TheFirstViewAndFitFillATallNarrowArea) {
    areaWidth(270, 1000);
    for (const char* sample : {"Adv/samp1.orv", "3D/sphere.orv"}) {
        SCOPED_TRACE(sample);
        open(sample);
        for (const bool fit : {false, true}) {
            if (fit) {
                ASSERT_TRUE(window.runCommand("mnuViewFit"));
            }
            const QImage p = shot(
                QString("legible_fill_%1%2.png").arg(QString(sample).section('/', 1)).arg(fit ? "_fit" : ""));
            const int w = p.width(), h = p.height();
            // The colour legend's bar and labels are not the picture.
            const bool legend = runtime().DocumentKind == 3;
            const auto inLegend = [&](int x, int y) {
                return legend && x >= w * 82 / 100 - 4 && y >= h * 30 / 100 - 10 && y <= h * 70 / 100 + 10;
            };
            int left = w, right = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (paintedPixel(p.pixel(x, y)) && !inLegend(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            EXPECT_GE(right - left + 1, 0.85 * w) << "fit " << fit << ": " << left << ".." << right;
            EXPECT_GT(left, 0);
            EXPECT_LT(right, w - 1);
        }
    }
}

// In wide areas a 2D picture with a legend spans at least 85 % of the height at the first view and
// after Fit, and the legend rows stand apart from it on its right, inside the area.
TEST_F(LegiblePictures, TheFirstViewAndFitFillAWideAreaBesideTheLegend) {
    for (const int width : {700, 1000}) {
        areaWidth(width, 600);
        for (const char* sample : {"2D/compare.orv", "2D/step.orv"}) {
            SCOPED_TRACE(testing::Message() << sample << " " << width);
            open(sample);
            for (const bool fit : {false, true}) {
                if (fit) {
                    ASSERT_TRUE(window.runCommand("mnuViewFit"));
                }
                const QImage p = shot(QString("legible_wide_%1_%2%3.png")
                                          .arg(QString(sample).section('/', 1))
                                          .arg(width)
                                          .arg(fit ? "_fit" : ""));
                const int w = p.width(), h = p.height();
                ASSERT_GT(w, h * 13 / 10);
                // Columns with paint, in groups apart by 8 blank columns at least: the legend is the
                // last group, the picture the others.
                const auto painted = [&](int x) {
                    for (int y = 0; y < h; ++y)
                        if (paintedPixel(p.pixel(x, y))) return true;
                    return false;
                };
                const auto groups = pixelRuns(w, 8, painted);
                ASSERT_GE(groups.size(), 2u);
                const auto [legendLeft, legendRight] = groups.back();
                EXPECT_GT(legendLeft, w / 2);
                EXPECT_LT(legendRight, w - 1);
                int top = h, bottom = -1, left = w, right = -1;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < legendLeft; ++x)
                        if (paintedPixel(p.pixel(x, y))) {
                            top = std::min(top, y), bottom = std::max(bottom, y);
                            left = std::min(left, x), right = std::max(right, x);
                        }
                EXPECT_GE(bottom - top + 1, 0.85 * h) << "fit " << fit << ": " << top << ".." << bottom;
                EXPECT_GT(top, 0);
                EXPECT_LT(bottom, h - 1);
                EXPECT_GT(left, 0);
                // The legend's rows: from a quarter of the height down, nothing of the picture.
                for (int y = 0; y < h; ++y)
                    for (int x = legendLeft; x <= legendRight; ++x)
                        if (paintedPixel(p.pixel(x, y))) {
                            EXPECT_GE(y, h * 25 / 100 - 14) << x;
                            EXPECT_LE(y, h * 40 / 100) << x;
                        }
            }
        }
    }
}

// What a 2D picture with its legend rows shows: the box of the picture's paint (the same view
// without the legend), the box of what the legend adds, and how many of the legend's pixels lie
// on paint of the picture.
struct LegendAndPicture {
    QRect picture, legend;
    int covered = 0;
};
LegendAndPicture splitLegend(const QImage& withLegend, const QImage& bare) {
    LegendAndPicture out;
    for (int y = 0; y < bare.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(withLegend.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(bare.constScanLine(y));
        for (int x = 0; x < bare.width(); ++x) {
            const bool painted = paintedPixel(b[x]);
            if (painted) out.picture |= QRect(x, y, 1, 1);
            if (a[x] != b[x]) {
                out.legend |= QRect(x, y, 1, 1);
                out.covered += painted;
            }
        }
    }
    return out;
}

// compare.orv (three legend rows), step.orv (one) and asinacos.orv (two) in areas from 400 to 1400
// pixels wide and 300 to 1000 tall, near-square ones among them: at the first view and after Fit
// the picture spans at least 85 % of the area along the side that limits it (in a near-square area
// the narrower side), inside the area, and the legend rows lie inside it too, on none of the
// picture's paint.
TEST_F(LegiblePictures, TheFirstViewAndFitFillEveryAreaBesideTheTwoDLegend) {
    struct Area {
        int width, height;
    };
    std::vector<Area> areas;
    for (int width = 400; width <= 1400; width += 200)
        for (const int height : {300, 500, 700, 1000}) areas.push_back({width, height});
    // Near-square areas in finer steps, where the rows beside the picture leave it too little room.
    for (const Area a : {Area{522, 506}, Area{506, 522}, Area{450, 430}, Area{640, 600}, Area{880, 850}})
        areas.push_back(a);
    const char* samples[] = {"2D/compare.orv", "2D/step.orv", "2D/asinacos.orv"};
    std::map<std::string, double> least;
    for (const Area a : areas) {
        areaSize(a.width, a.height);
        for (const char* sample : samples) {
            open(sample);
            for (const bool fit : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << sample << " " << a.width << " x " << a.height << (fit ? " fit" : ""));
                if (fit) {
                    ASSERT_TRUE(window.runCommand("mnuViewFit"));
                }
                const QImage p = area->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
                runtime().ShowLegend = false;
                app::recompileScene(window);
                const QImage bare = area->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
                runtime().ShowLegend = true;
                app::recompileScene(window);
                const LegendAndPicture split = splitLegend(p, bare);
                const int w = p.width(), h = p.height();
                const double filled =
                    std::max(split.picture.width() / double(w), split.picture.height() / double(h));
                least[sample] = least.count(sample) ? std::min(least[sample], filled) : filled;
                EXPECT_GE(filled, 0.85);
                EXPECT_EQ(split.covered, 0);
                ASSERT_FALSE(split.legend.isEmpty());
                const QRect inside(1, 1, w - 2, h - 2);
                EXPECT_TRUE(inside.contains(split.picture)) << "picture";
                EXPECT_TRUE(inside.contains(split.legend)) << "legend";
                if (filled < 0.85 || split.covered != 0 || !inside.contains(split.picture) ||
                    !inside.contains(split.legend)) {
                    p.save(testing_support::artifactPath(QString("legible_sweep_%1_%2x%3%4.png")
                                                             .arg(QString(sample).section('/', 1))
                                                             .arg(w)
                                                             .arg(h)
                                                             .arg(fit ? "_fit" : "")));
                }
            }
        }
    }
    for (const auto& [sample, share] : least)
        std::cout << "[ FILLED ] " << sample << ": at least " << share * 100 << " % of the limiting side\n";
}

// In a near-square area the three legend rows of compare.orv stand side by side in a line across
// the top, each caption beside its own line and apart from the next row's line, the picture below
// them; after the area changes with no compile in between they stand as a fresh compile places
// them.
TEST_F(LegiblePictures, TwoDLegendRowsStandAcrossTheTopOfANearSquareArea) {
    areaSize(522, 506);
    open("2D/compare.orv");
    const QImage p = shot("legible_legend_across_522x506.png");
    runtime().ShowLegend = false;
    app::recompileScene(window);
    const QImage bare = shot("legible_legend_across_522x506_bare.png");
    runtime().ShowLegend = true;
    app::recompileScene(window);
    const LegendAndPicture split = splitLegend(p, bare);
    const int w = p.width(), h = p.height();
    // One line of text at the top, above the picture.
    ASSERT_FALSE(split.legend.isEmpty());
    EXPECT_LE(split.legend.height(), gl_text::RasterLineHeight() + 2);
    EXPECT_GE(split.legend.top(), 1);
    EXPECT_LT(split.legend.bottom(), split.picture.top());
    EXPECT_LT(split.legend.right(), w - 1);
    EXPECT_GE(split.picture.height(), 0.85 * h);
    // Across the legend's band: coloured runs (the rows' lines) and black runs (the captions),
    // alternating line, caption, line, caption, line, caption.
    const auto columnHas = [&](int x, bool ink) {
        for (int y = split.legend.top(); y <= split.legend.bottom(); ++y)
            if (p.pixel(x, y) != bare.pixel(x, y) && darkInk(p.pixel(x, y)) == ink &&
                paintedPixel(p.pixel(x, y)))
                return true;
        return false;
    };
    const auto lines = pixelRuns(w, 1, [&](int x) { return columnHas(x, false); });
    const auto captions = pixelRuns(w, 5, [&](int x) { return columnHas(x, true); });
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(captions.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LT(lines[k].second, captions[k].first) << k;
        EXPECT_LE(captions[k].first - lines[k].second, 12) << k;
        if (k > 0) {
            EXPECT_GE(lines[k].first - captions[k - 1].second, 8) << k;
        }
    }
    // Resized with no compile in between, then compiled afresh at that size.
    for (const auto& [width, height] : {std::pair{506, 522}, std::pair{700, 500}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        areaSize(width, height);
        const QImage resized =
            shot(QString("legible_legend_across_resized_%1x%2.png").arg(width).arg(height));
        app::recompileScene(window);
        const QImage fresh = shot(QString("legible_legend_across_fresh_%1x%2.png").arg(width).arg(height));
        EXPECT_EQ(differingPixels(resized, fresh), 0);
    }
}

// The front view of sphere.orv sees the X texts edge-on: they are left out, so no line of them
// runs through the label "3.0" at the front corner; the Y and Z labels stay.
TEST_F(LegiblePictures, TheFrontViewDrawsNoTextEdgeOn) {
    areaWidth(400, 700);
    open("3D/sphere.orv");
    ASSERT_TRUE(window.runCommand("mnuViewFront"));
    const QImage p = shot("legible_sphere_front.png");
    // The label colour, pure blue, in thin upright strokes one or two pixels wide with nothing blue
    // beside them: what a text seen edge-on leaves.
    const auto blue = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= p.width() || y >= p.height()) return false;
        const QRgb c = p.pixel(x, y);
        return qBlue(c) > 150 && qRed(c) < 90 && qGreen(c) < 90;
    };
    int labelPixels = 0, edgeOn = 0;
    for (int x = 0; x < p.width(); ++x) {
        int run = 0;
        for (int y = 0; y < p.height(); ++y) {
            labelPixels += blue(x, y);
            const bool thin =
                blue(x, y) && !blue(x - 2, y) && !blue(x - 3, y) && !blue(x + 2, y) && !blue(x + 3, y);
            run = thin ? run + 1 : 0;
            if (run == 12) ++edgeOn;
        }
    }
    EXPECT_GT(labelPixels, 200);
    EXPECT_EQ(edgeOn, 0);
}

// compare.orv at three widths: the x labels stand apart and below the x axis, the y labels apart
// and left of the y axis; no axis line runs through a label.
TEST_F(LegiblePictures, TwoDLabelsStandApartAndClearOfTheAxes) {
    for (const int width : {270, 400, 800}) {
        SCOPED_TRACE(width);
        areaWidth(width, 700);
        open("2D/compare.orv");
        expectLabelsApartAndClearOfTheAxes(shot(QString("legible_labels_%1.png").arg(width)));
    }
}

// After the area narrows from 800 to 270 pixels with no compile in between, the labels are thinned
// for the new width: they stand apart, and the picture is the one a fresh compile at 270 draws.
TEST_F(LegiblePictures, TwoDLabelsAfterAResizeStandAsAFreshCompileThinsThem) {
    areaWidth(800, 700);
    open("2D/compare.orv");
    areaWidth(270, 700);
    const QImage resized = shot("legible_labels_resized_270.png");
    expectLabelsApartAndClearOfTheAxes(resized);
    app::recompileScene(window);
    const QImage fresh = shot("legible_labels_fresh_270.png");
    EXPECT_EQ(differingPixels(resized, fresh), 0);
}

std::shared_ptr<Graph> colouredSurface(const char* formula, int32_t fillStyle, const char* map) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 2;
    g->CoordType = 3;
    g->FunForm = 2;
    g->ExpressX = "x";
    g->ExpressY = "y";
    g->ExpressZ = formula;
    g->MinU = g->MinV = -2;
    g->MaxU = g->MaxV = 2;
    g->StepU = g->StepV = 16;
    g->FillStyle = fillStyle;
    g->ColorName = map;
    g->FirstColor = 0x0000FF;
    g->SecondColor = 0x00FF00;
    return g;
}

// Two colour legends side by side: after the area narrows and widens with no compile in between,
// the picture is the one a fresh compile at that size draws.
TEST_F(LegiblePictures, SideBySideLegendsAfterAResizeStandAsAFreshCompilePlacesThem) {
    areaWidth(600, 700);
    ASSERT_TRUE(window.runCommand("mnuFileNew3D"));
    auto first = colouredSurface("x*y", 5, "Rainbow");
    auto second = colouredSurface("x^2+y^2-10000", 5, "Grey");
    ASSERT_TRUE(first->GetPoints());
    ASSERT_TRUE(second->GetPoints());
    testing_support::addGraphWithCheckedRow(window, first, "三维曲面  z=x*y");
    testing_support::addGraphWithCheckedRow(window, second, "三维曲面  z=x^2+y^2-10000");
    ASSERT_TRUE(window.runCommand("mnuViewFit"));
    for (const int width : {300, 900}) {
        SCOPED_TRACE(width);
        areaWidth(width, 700);
        const QImage resized = shot(QString("legible_legends_resized_%1.png").arg(width));
        app::recompileScene(window);
        const QImage fresh = shot(QString("legible_legends_fresh_%1.png").arg(width));
        EXPECT_EQ(differingPixels(resized, fresh), 0);
    }
}

// A 2D legend caption wider than the whole area ends inside it in an ellipsis, in a narrow area and
// after the area narrows further without a compile.
TEST_F(LegiblePictures, ALongLegendCaptionEndsInsideTheArea) {
    areaWidth(400, 900);
    auto curve = testing_support::redExplicitCurve(
        "sin(x)*exp(-x/5)+cos(3*x)/4+sin(5*x)/9+cos(7*x)/16+sin(9*x)/25+cos(11*x)/36");
    testing_support::addGraphWithCheckedRow(window, curve, "y=sin(x)*exp(-x/5)+...");
    ASSERT_TRUE(window.runCommand("mnuViewFit"));
    for (const int width : {400, 270}) {
        SCOPED_TRACE(width);
        areaWidth(width, 900);
        const QImage p = shot(QString("legible_long_caption_%1.png").arg(width));
        // The caption's row, at 75 of the overlay's 100 units up: its text reaches far right but
        // stops short of the edge.
        const int row = p.height() * 25 / 100;
        int rightmost = -1;
        for (int y = row - 12; y <= row + 6; ++y)
            for (int x = 0; x < p.width(); ++x)
                if (darkInk(p.pixel(x, y))) rightmost = std::max(rightmost, x);
        EXPECT_GT(rightmost, p.width() * 85 / 100);
        EXPECT_LT(rightmost, p.width() - 1);
        // Its end: three dots on the base line, evenly spaced, after the last letter.
        int baseLine = -1;
        for (int y = row - 12; y <= row + 6; ++y)
            for (int x = 0; x < p.width(); ++x)
                if (darkInk(p.pixel(x, y)) && x > p.width() / 2) baseLine = std::max(baseLine, y);
        const auto inkAt = [&](int x) {
            for (int y = row - 12; y <= row + 6; ++y)
                if (darkInk(p.pixel(x, y))) return true;
            return false;
        };
        const auto glyphs = pixelRuns(p.width(), 1, inkAt);
        ASSERT_GE(glyphs.size(), 4u);
        const size_t n = glyphs.size();
        for (size_t k = n - 3; k < n; ++k) {
            const auto [a, b] = glyphs[k];
            EXPECT_LE(b - a + 1, 2) << "dot at " << a;
            for (int x = a; x <= b; ++x)
                for (int y = row - 12; y <= baseLine - 3; ++y)
                    EXPECT_FALSE(darkInk(p.pixel(x, y))) << "a dot stands on the base line, at " << x;
        }
        EXPECT_EQ(glyphs[n - 1].first - glyphs[n - 2].first, glyphs[n - 2].first - glyphs[n - 3].first);
    }
}

// The 2D legend rows of compare.orv and step.orv in a wide short area, a common one and a tall
// narrow one: each caption stands on a line of its own, apart from the next, beside its row's line.
// Where 3 % of the height holds a line of text the rows stand that far apart, as they always have;
// in the short area they stand a line of text apart, and the first view keeps the picture clear of
// them. After the area changes with no compile in between, the rows stand as a fresh compile places
// them.
TEST_F(LegiblePictures, TwoDLegendRowsNeverRunTogether) {
    const int line = gl_text::RasterLineHeight();
    ASSERT_GT(line, 8);
    struct Area {
        int width, height;
    };
    for (const Area a : {Area{1100, 306}, Area{800, 600}, Area{270, 906}}) {
        areaSize(a.width, a.height);
        // Each sample with its count of legend rows (curves and step plots).
        for (const auto& [sample, rows] : {std::pair{"2D/compare.orv", 3}, std::pair{"2D/step.orv", 1}}) {
            SCOPED_TRACE(testing::Message() << sample << " " << a.width << " x " << a.height);
            open(sample);
            const QString name = QString("legible_legend_rows_%1_%2x%3")
                                     .arg(QString(sample).section('/', 1))
                                     .arg(a.width)
                                     .arg(a.height);
            const QImage p = shot(name + ".png");
            // The same picture without the legend: what differs is the legend.
            runtime().ShowLegend = false;
            app::recompileScene(window);
            const QImage bare = shot(name + "_bare.png");
            runtime().ShowLegend = true;
            app::recompileScene(window);
            ASSERT_EQ(differingPixels(p, shot(name + "_again.png")), 0);
            const int w = p.width(), h = p.height();
            const auto legendAt = [&](int x, int y) { return p.pixel(x, y) != bare.pixel(x, y); };
            // The captions: runs of pixel rows with black ink of the legend; the lines: runs of
            // rows with its colour.
            const auto captions = pixelRuns(h, 1, [&](int y) {
                for (int x = 0; x < w; ++x)
                    if (legendAt(x, y) && darkInk(p.pixel(x, y))) return true;
                return false;
            });
            const auto lines = pixelRuns(h, 1, [&](int y) {
                for (int x = 0; x < w; ++x)
                    if (legendAt(x, y) && !darkInk(p.pixel(x, y)) && paintedPixel(p.pixel(x, y))) return true;
                return false;
            });
            // The first view keeps the picture clear of the rows: under the legend the bare picture
            // is blank.
            int covered = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) covered += legendAt(x, y) && paintedPixel(bare.pixel(x, y));
            EXPECT_EQ(covered, 0);
            ASSERT_EQ(captions.size(), static_cast<size_t>(rows));
            ASSERT_EQ(lines.size(), static_cast<size_t>(rows));
            for (const auto& [top, bottom] : captions)
                EXPECT_LE(bottom - top + 1, line) << "caption at " << top;
            for (int k = 0; k < rows; ++k) {
                // Each caption beside its line: the line runs through the caption's band.
                const int middle = (lines[k].first + lines[k].second) / 2;
                EXPECT_GE(middle, captions[k].first) << k;
                EXPECT_LE(middle, captions[k].second) << k;
            }
            // The first row stands at 75 % of the height up; the rows after it 3 % of the height
            // apart, or a line of text where that is more.
            EXPECT_NEAR((lines[0].first + lines[0].second) / 2.0, h * 0.25, 1.5);
            const double step = std::max(0.03 * h, line + 2.0);
            for (int k = 1; k < rows; ++k) EXPECT_NEAR(lines[k].first - lines[k - 1].first, step, 1.0) << k;
        }
    }
    // From the tall area to the short one and back, with no compile in between.
    for (const Area a : {Area{1100, 306}, Area{270, 906}}) {
        SCOPED_TRACE(testing::Message() << "resized to " << a.width << " x " << a.height);
        areaSize(a.width, a.height);
        const QImage resized =
            shot(QString("legible_legend_rows_resized_%1x%2.png").arg(a.width).arg(a.height));
        app::recompileScene(window);
        const QImage fresh = shot(QString("legible_legend_rows_fresh_%1x%2.png").arg(a.width).arg(a.height));
        EXPECT_EQ(differingPixels(resized, fresh), 0);
    }
}

}  // namespace

// Opening a document through the window when one of its graphs has a formula that does not compile:
// one box names the document and the graph's row before the compiler's message, the graph stays in
// the document, and the picture shows the coordinate system and every other graph.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "document/document_file.h"
#include "document/records.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "support/artifacts.h"

namespace {

// The stored text of a sample document with one formula replaced, as a user's damaged copy.
std::string sampleTextWith(const char* sample, const std::string& from, const std::string& to) {
    std::ifstream in(std::string(ORVANTA_SAMPLES_DIR) + "/2D/" + sample, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string text = bytes.size() > 4 ? bytes.substr(4) : std::string();  // after the container head
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

bool dark(QRgb pixel) {
    return qRed(pixel) < 100 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// Whether the picture holds a horizontal and a vertical run of dark pixels a quarter of its size
// long: the two axes of a 2D coordinate system (a legend holds no line that long).
bool showsAxes(const QImage& picture) {
    bool horizontal = false, vertical = false;
    for (int y = 0; y < picture.height() && !horizontal; ++y) {
        int count = 0;
        for (int x = 0; x < picture.width(); ++x) count += dark(picture.pixel(x, y)) ? 1 : 0;
        horizontal = count >= picture.width() / 4;
    }
    for (int x = 0; x < picture.width() && !vertical; ++x) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) count += dark(picture.pixel(x, y)) ? 1 : 0;
        vertical = count >= picture.height() / 4;
    }
    return horizontal && vertical;
}

// The pixels near a packed colour (red + 256 green + 65536 blue).
int pixelsOf(const QImage& picture, int packed) {
    const int r = packed & 0xFF, g = (packed >> 8) & 0xFF, b = (packed >> 16) & 0xFF;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            count += std::abs(qRed(p) - r) + std::abs(qGreen(p) - g) + std::abs(qBlue(p) - b) < 90 ? 1 : 0;
        }
    return count;
}

constexpr int kRed = 255, kBlue = 16711680, kGreen = 32768;

TEST(DocumentOpenWindow, AFormulaThatDoesNotCompileIsNamedAndTheRestIsDrawn) {
    struct Row {
        const char* what;
        const char* sample;
        const char* from;
        const char* to;
        int graphs;
        int badRow;
        std::vector<int> drawnColours;  // of the other graphs' curves
    };
    const Row rows[] = {
        {"the only graph", "cubic parabola.orv", " x^3 ", " x^3+ ", 1, 0, {}},
        {"the middle one of three", "compare.orv", " x^2 ", " x^3+ ", 3, 1, {kRed, kGreen}},
        {"the first one of three", "compare.orv", "   x 1 100", "   x^3+ 1 100", 3, 0, {kBlue, kGreen}},
    };
    testing_support::TemporaryUserFolders folders;
    QTemporaryDir folder;
    platform::ScopedMessageRecorder messages;
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    MainWindow window;
    auto* area = testing_support::startDocumentWindow(window);
    ASSERT_TRUE(area);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = (folder.path() + "/bad.orv").toStdString();
        ASSERT_TRUE(document::writeDocumentFile(path, sampleTextWith(row.sample, row.from, row.to)));
        DocumentGraphs().FunSurfs.Clear();  // the next open asks no save question
        ShownGraphs().FunSurfs.Clear();
        messages.clear();
        ASSERT_TRUE(window.OpenDocument(QString::fromStdString(path)));

        // One box, naming the document and the graph as its row shows it.
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].title, "语法错误");
        EXPECT_EQ(messages.messages()[0].text,
                  "bad.orv，二维曲线  y=x^3+：字符 4:  同一行中不能出现两个一元运算符。");
        // Nothing is lost: the graph keeps its row and its formula, for the user to mend.
        ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), row.graphs);
        ASSERT_EQ(window.List1->count(), row.graphs);
        EXPECT_EQ(window.List1->item(row.badRow)->text(), QString("二维曲线  y=x^3+"));
        EXPECT_EQ(DocumentGraphs().FunSurfs.Item(row.badRow + 1)->ExpressZ, "x^3+");

        const QImage picture = area->grabFramebuffer();
        picture.save(testing_support::artifactPath(QString("bad_formula_%1.png").arg(&row - rows)));
        EXPECT_TRUE(showsAxes(picture));
        for (int colour : row.drawnColours)
            EXPECT_GT(pixelsOf(picture, colour), 40) << colour;  // a legend swatch has about 16
    }

    DocumentGraphs().FunSurfs.Clear();  // close without the save question
    window.close();
    app::detachScene();
    resetSharedObjects();
    runtime() = RuntimeSettings{};
}

// A pasted graph whose formula does not compile is named as an opened document names it (its row,
// then the compiler's text) and stays, row and formula, beside the graph that was there.
TEST(DocumentOpenWindow, APastedFormulaThatDoesNotCompileIsNamedAndKept) {
    testing_support::TemporaryUserFolders folders;
    testing_support::ClipboardLock clipboardLock;
    platform::ScopedMessageRecorder messages;
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    MainWindow window;
    auto* area = testing_support::startDocumentWindow(window);
    ASSERT_TRUE(area);
    auto curve = [](const char* formula) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 0;
        g->CoordType = 1;
        g->FunForm = 2;
        g->ExpressZ = formula;
        g->MinV = -2;
        g->MaxV = 2;
        g->StepV = 40;
        g->Show2DCurve = true;
        g->LineColor = kRed;
        g->LineWidth = 2;
        return g;
    };
    testing_support::addGraphWithCheckedRow(window, curve("x^2/4"), "二维曲线  y=x^2/4");
    messages.clear();

    const std::string record = document::saveGraphRecord(*curve("x^3+"), runtime().AnimationFrameCount,
                                                         runtime().AnimationFrameRate);
    QGuiApplication::clipboard()->setText(QString::fromStdString("1 " + record));
    window.CopiedCount = 1;
    window.List1->setCurrentRow(0);
    ASSERT_TRUE(window.runCommand("mnuEditPaste"));

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "语法错误");
    EXPECT_EQ(messages.messages()[0].text, "二维曲线  y=x^3+：字符 4:  同一行中不能出现两个一元运算符。");
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 2);
    ASSERT_EQ(window.List1->count(), 2);
    EXPECT_EQ(window.List1->item(1)->text(), QString("二维曲线  y=x^3+"));
    EXPECT_EQ(DocumentGraphs().FunSurfs.Item(2)->ExpressZ, "x^3+");
    EXPECT_TRUE(window.isRowChecked(1));
    // The graph that was there is still drawn.
    EXPECT_GT(pixelsOf(area->grabFramebuffer(), kRed), 40);

    DocumentGraphs().FunSurfs.Clear();  // close without the save question
    window.close();
    app::detachScene();
    resetSharedObjects();
    runtime() = RuntimeSettings{};
}

}  // namespace

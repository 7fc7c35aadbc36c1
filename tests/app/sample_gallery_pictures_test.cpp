// Every sample of the "演示" menu opened through its item in a small window, one test per group of
// folders: each picture must differ clearly from the picture of an empty document of its kind, and
// an animated sample's last frame from its first. Every picture goes onto a contact sheet,
// build/test_artifacts/sample_gallery.png, labelled with its file name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/document_commands.h"
#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/sample_gallery.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "draw/graph_drawing.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "support/artifacts.h"

namespace {

using testing_support::differingPixels;

// Whether the drawing of the graph's family is installed in the picture layer. Families still being
// built draw nothing yet; their samples show the coordinate system only.
bool familyDraws(const Graph& g) {
    const FamilyDrawers& f = familyDrawers();
    switch (g.GraphType) {
        case 0:
        case 9:
        case 20:
        case 23:
        case 38:
            if (g.FunForm == 1) return bool(f.implicit2D);
            if (g.FunForm == 4) return bool(f.inequality2D);
            return true;
        case 1:
        case 11: return bool(f.spaceCurve);
        case 3:
        case 5:
        case 10: return bool(f.strip);
        case 4: return bool(f.table2D);
        case 14: return bool(f.contour);
        case 15: return bool(f.vectorField);
        case 31:
        case 32: return bool(f.vectors);
        case 36: return bool(f.differentialEquation);
        case 37: return bool(f.limit);
        default: return bool(f.surface);
    }
}

QString thumbnailFolder() {
    const QString folder =
        QFileInfo(testing_support::artifactPath("sample_gallery.png")).path() + "/sample_gallery";
    QDir().mkpath(folder);
    return folder;
}

// The path below "samples" with "/" separators: "3D/ring pipe.orv".
QString fileName(const char* literal) {
    QString name = QString::fromUtf8(literal).mid(QString("\\samples\\").size());
    return name.replace('\\', '/');
}

// Pastes every thumbnail saved so far (by this group and the others) onto the contact sheet, in menu
// order, each under its file name.
void saveContactSheet() {
    const int columns = 8, cellWidth = 240, cellHeight = 200, labelHeight = 18;
    std::vector<std::pair<QString, QImage>> cells;
    for (const app::SampleEntry& entry : app::sampleEntries()) {
        if (!entry.isItem()) continue;
        QString name = fileName(entry.path);
        QImage picture(thumbnailFolder() + "/" + QString(name).replace('/', '_') + ".png");
        cells.emplace_back(name, picture);
    }
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    QImage sheet(columns * cellWidth, rows * (cellHeight + labelHeight), QImage::Format_RGB32);
    sheet.fill(Qt::lightGray);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int x = static_cast<int>(i % columns) * cellWidth;
        const int y = static_cast<int>(i / columns) * (cellHeight + labelHeight);
        const auto& [name, picture] = cells[i];
        if (!picture.isNull())
            painter.drawImage(QRect(x + 2, y + 2, cellWidth - 4, cellHeight - 4),
                              picture.scaled(cellWidth - 4, cellHeight - 4, Qt::KeepAspectRatio));
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y + cellHeight, cellWidth, labelHeight), Qt::AlignCenter, name);
    }
    painter.end();
    QSaveFile file(testing_support::artifactPath("sample_gallery.png"));
    if (file.open(QIODevice::WriteOnly) && sheet.save(&file, "PNG")) file.commit();
}

// The samples of some folders, from the first-th to the last-th of them in menu order.
struct Group {
    const char* name;
    std::vector<std::string> folders;  ///< "2D", "animation\\3D", ...
    int first = 0, last = 1000;
};

void PrintTo(const Group& group, std::ostream* out) {
    *out << group.name;
}

std::string folderOf(const char* literal) {
    const std::string path = literal;
    const size_t start = std::string("\\samples\\").size();
    return path.substr(start, path.rfind('\\') - start);
}

class SampleGalleryPictures : public ::testing::TestWithParam<Group> {};

TEST_P(SampleGalleryPictures, EverySampleDrawsSomethingAndAnimationsMove) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    MainWindow window;
    auto* area = testing_support::startDocumentWindow(window);
    ASSERT_TRUE(area);
    messages.answerWith(platform::MessageAnswer::No);

    // The picture of an empty document of each kind.
    std::map<int, QImage> empty;
    const std::pair<int, const char*> kinds[] = {{app::Kind2D, "mnuFileNew2D"},
                                                 {app::Kind25D, "mnuFileNew25D"},
                                                 {app::Kind3D, "mnuFileNew3D"},
                                                 {app::KindSpecial, "mnuFileSpe"}};
    for (const auto& [kind, command] : kinds) {
        window.runCommand(command);
        empty[kind] = area->grabFramebuffer();
    }

    std::vector<std::string> onlyAxes;
    int opened = 0, ordinal = -1;
    const Group& group = GetParam();
    for (const app::SampleEntry& entry : app::sampleEntries()) {
        if (!entry.isItem()) continue;
        const std::string folder = folderOf(entry.path);
        if (std::find(group.folders.begin(), group.folders.end(), folder) == group.folders.end()) continue;
        ++ordinal;
        if (ordinal < group.first || ordinal > group.last) continue;
        SCOPED_TRACE(entry.path);
        ++opened;
        messages.clear();
        ASSERT_TRUE(window.runCommand(entry.name));
        for (const platform::Message& m : messages.messages())
            EXPECT_EQ(m.text, "是否保存图形？") << "unexpected message";
        ASSERT_GT(ShownGraphs().FunSurfs.Count(), 0);
        const QImage picture = area->grabFramebuffer();
        picture.save(thumbnailFolder() + "/" + fileName(entry.path).replace('/', '_') + ".png");
        const int kind = runtime().DocumentKind;
        ASSERT_TRUE(empty.count(kind));
        bool drawn = true;
        for (const auto& [key, graph] : ShownGraphs().FunSurfs) drawn &= familyDraws(*graph);
        if (drawn) {
            EXPECT_GT(differingPixels(picture, empty[kind]), picture.width() * picture.height() / 100)
                << "looks like an empty document";
        } else {
            // Only the coordinate system of the sample's box: still not the empty document.
            onlyAxes.push_back(entry.path);
            EXPECT_GT(differingPixels(picture, empty[kind]), 0) << "looks like an empty document";
        }
        if (ShownGraphs().Animation()) {
            runtime().CurrentFrame = runtime().AnimationFrameCount + 1;
            app::redrawScene(window);
            const QImage last = area->grabFramebuffer();
            runtime().CurrentFrame = 1;
            if (drawn) {
                EXPECT_GT(differingPixels(picture, last), 100) << "the last frame shows the first";
            }
        }
    }
    EXPECT_GT(opened, 0);
    for (const std::string& path : onlyAxes)
        std::cout << "[ NOTE ] " << path << ": its family has no drawing yet, the picture shows the axes\n";
    saveContactSheet();

    DocumentGraphs().FunSurfs.Clear();  // close without the save question
    window.close();
    app::detachScene();
    resetSharedObjects();
    runtime() = RuntimeSettings{};
}

// Groups by folder, each small enough for ctest's time limit of one test.
INSTANTIATE_TEST_SUITE_P(
    Folders, SampleGalleryPictures,
    ::testing::Values(Group{"Plane", {"2D"}}, Group{"SpaceFirstHalf", {"3D"}, 0, 18},
                      Group{"SpaceSecondHalf", {"3D"}, 19, 1000},
                      Group{"Animations", {"animation\\2D", "animation\\2.5D", "animation\\3D"}},
                      Group{"StripsTablesAdvanced", {"25D", "Table", "Adv"}}),
    [](const ::testing::TestParamInfo<Group>& info) { return std::string(info.param.name); });

}  // namespace

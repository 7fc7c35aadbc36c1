// Recording an animation's frames and saving chosen ones as a video: the export dialog's layout and
// list buttons, the speed, a recording driven tick by tick, the video read back by the tests' own
// RIFF reader, and the ways a save or a recording fails.
#include "app/avi_export.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/avi_export_dialog.h"
#include "app/main_window.h"
#include "app/pane_layout.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/dib.h"
#include "platform/messages.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/replacing_file.h"
#include "scene/view_bitmap.h"
#include "support/artifacts.h"
#include "support/riff_reader.h"

namespace {

using testing_support::Chunk;
using testing_support::findChunk;
using testing_support::parseChunks;
using testing_support::slurp;
using testing_support::u16;
using testing_support::u32;

// Reads the rows from top to bottom as UTF-8, so the lists of the dialog can be compared with
// plain vectors.
std::vector<std::string> rowsOf(const QListWidget& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.count(); ++row) rows.push_back(list.item(row)->text().toStdString());
    return rows;
}

// Both ends are included: 1 to 4 gives four rows. A first number above the last gives an empty
// list.
std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> rows;
    for (int n = from; n <= to; ++n) rows.push_back(std::to_string(n));
    return rows;
}

// ---- The plain parts ---------------------------------------------------------------------------

TEST(AviFrameListsTest, TheThreeListButtons) {
    app::AviFrameLists lists;
    // Without frames the two add buttons do nothing.
    lists.addSelectedFrame();
    lists.addAllFrames();
    EXPECT_TRUE(lists.chosen.empty());

    lists.frames = numbers(1, 4);
    // Selections are rows counted from 0, while the frames are named from 1, so row 2 adds the
    // text 3.
    lists.selectedFrame = 2;
    lists.addSelectedFrame();
    lists.selectedFrame = -1;
    lists.addSelectedFrame();  // nothing selected: an empty row
    EXPECT_EQ(lists.chosen, (std::vector<std::string>{"3", ""}));

    // Counted, not copied: two recordings of 10 give 1..20.
    lists.chosen.clear();
    lists.frames = numbers(1, 10);
    const std::vector<std::string> again = numbers(1, 10);
    lists.frames.insert(lists.frames.end(), again.begin(), again.end());
    lists.addAllFrames();
    EXPECT_EQ(lists.chosen, numbers(1, 20));

    // The delete goes by row, not by text. Taking out row 1 leaves both entries named 3, since a
    // frame may be chosen more than once.
    lists.chosen = {"3", "1", "3"};
    lists.deleteSelectedChosen();  // nothing selected
    EXPECT_EQ(lists.chosen.size(), 3u);
    lists.selectedChosen = 1;
    lists.deleteSelectedChosen();
    EXPECT_EQ(lists.chosen, (std::vector<std::string>{"3", "3"}));
    EXPECT_EQ(lists.selectedChosen, -1);
    lists.deleteSelectedChosen();  // the selection went with the row
    EXPECT_EQ(lists.chosen.size(), 2u);
    lists.selectedChosen = 7;  // outside the rows
    lists.deleteSelectedChosen();
    EXPECT_EQ(lists.chosen.size(), 2u);
}

TEST(AviFrameRateTest, TheSpeedBoxHeldToOneToThirty) {
    // The leading number is read, rounded and held to 1 to 30. Halves go to the even neighbour, so
    // 2.5 gives 2 and 3.5 gives 4. Text without a number ends at 1, trailing letters are ignored,
    // and a number too large for 32 bits still ends at 30.
    const std::pair<const char*, int32_t> cases[] = {
        {"0", 1},   {"-5", 1}, {"abc", 1}, {"", 1},       {"45", 30},  {"2.5", 2},
        {"3.5", 4}, {"5", 5},  {"30", 30}, {"12fps", 12}, {"1e9", 30}, {"99999999999", 30},
    };
    for (const auto& [text, rate] : cases) EXPECT_EQ(app::aviFrameRate(text), rate) << text;
}

// ---- The window --------------------------------------------------------------------------------

// Replaces the file dialog for its lifetime: records each request and confirms `path`, or cancels
// when `path` is empty.
class FileChooser {
public:
    // The installed callback keeps a pointer to this object, so the object must stay in place
    // until its destructor puts the earlier chooser back.
    explicit FileChooser(QString chosen = QString()) : path(std::move(chosen)) {
        previous_ = platform::installFileDialogChooser([this](const platform::FileDialogRequest& request) {
            requests.push_back(request);
            platform::FileDialogReply reply;
            // The reply is returned as it was made, unconfirmed, which the save takes as a cancel.
            if (path.isEmpty()) return reply;
            reply.confirmed = true;
            // The path comes back in a fixed length of 1024 characters, filled up with null
            // characters: a path of 20 gets 1004 of them. The reader has to cut at the first null.
            reply.file = path + QString(1024 - path.size(), QChar(u'\0'));
            reply.fileTitle = QString(512, QChar(u'\0'));
            reply.flags = request.flags;
            reply.filterIndex = 1;
            return reply;
        });
    }
    ~FileChooser() { platform::installFileDialogChooser(previous_); }
    // Read at the moment of each request, so a test can change it between two saves and keep the
    // same chooser.
    QString path;
    std::vector<platform::FileDialogRequest> requests;

private:
    platform::FileDialogChooser previous_;
};

class AviExportTest : public ::testing::Test {
protected:
    // Shared state is reset before the window is built, and the scene is attached before the
    // window is shown. The exporter is looked up last, from the loaded window. With a count of 4
    // the animation has five frames, one more than a recording takes.
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        window = std::make_unique<MainWindow>();
        app::attachScene(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->Load("");
        runtime().AnimationFrameCount = 4;
        exporter = app::aviExportOf(*window);
        ASSERT_NE(exporter, nullptr);
        // The test drives the ticks itself.
        window->Timer1->setInterval(3600 * 1000);
    }
    // Runs even when an assertion in SetUp failed, hence the test for a window. The graphs go
    // first so that closing asks nothing, and the shared state is reset after the window is gone.
    void TearDown() override {
        DocumentGraphs().FunSurfs.Clear();  // close without the save prompt
        if (window) window->close();
        window.reset();
        app::detachScene();
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }

    // A parabola moving up with t: each frame is another picture.
    void addAnimatedCurve() {
        // The vertex rises from y = -2 at t = 0 to y = 1 at t = 3, so the curve stays in a small
        // area but no two frames look alike. The Animation flag is needed, because without an
        // animated graph on show the export command opens nothing.
        auto curve = std::make_shared<Graph>();
        curve->GraphType = 9;
        curve->CoordType = 1;
        curve->FunForm = 2;
        curve->ExpressZ = "x^2/4-2+t";
        curve->MinV = -4;
        curve->MaxV = 4;
        curve->StepV = 100;
        curve->MinT = 0;
        curve->MaxT = 3;
        curve->Animation = true;
        curve->Show2DCurve = true;
        curve->LineColor = 255;
        curve->LineWidth = 2;
        testing_support::addGraphWithCheckedRow(*window, curve, "二维曲线  y=x^2/4-2+t");
    }
    // Gives null when the command opened nothing. Called again, it returns the dialog that is
    // already there.
    AviExportDialog* openDialog() {
        window->runCommand("mnuFileSaveAVI");
        return exporter->dialogIfLoaded();
    }
    // "生成帧", then `ticks` ticks of the timer.
    void record(AviExportDialog& dialog, int ticks) {
        // The click starts the recording and the play, and the loop then runs the timer's command
        // directly. The number of captures is therefore exact and does not depend on elapsed time.
        dialog.Command4->click();
        for (int i = 0; i < ticks; ++i) window->runCommand("Timer1_Timer");
    }
    QString frame(int k) const { return exporter->framePath(QString::number(k)); }
    // Before a recording there may be no folder, and an empty path would make QDir list the
    // current directory. Directories are left out of the listing, and the files come sorted by
    // name.
    QStringList frameFiles() const {
        if (exporter->frameFolder().isEmpty()) return {};
        return QDir(exporter->frameFolder()).entryList({"Graph*.bmp"}, QDir::Files, QDir::Name);
    }
    // Takes rows counted from 0 and adds them in the given order, so {2, 0, 2} chooses frames 3, 1
    // and 3.
    void choose(AviExportDialog& dialog, const std::vector<int>& rows) {
        for (int row : rows) {
            dialog.List1->setCurrentRow(row);
            dialog.Command1->click();
        }
    }
    std::vector<std::string> shownMessages() const {
        std::vector<std::string> texts;
        for (const platform::Message& m : messages.messages()) texts.push_back(m.text);
        return texts;
    }

    // The folders and the recorder stand before the window, so they are made first and destroyed
    // last. The exporter below is a plain pointer that the fixture does not own.
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    std::unique_ptr<MainWindow> window;
    app::AviExport* exporter = nullptr;
};

TEST_F(AviExportTest, TheDialogsPlacesAndTexts) {
    // Without an animated graph on show the command does nothing.
    EXPECT_EQ(openDialog(), nullptr);
    addAnimatedCurve();
    AviExportDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // A tool window of the main window: it stays above it.
    EXPECT_EQ(dialog->parentWidget(), window.get());
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "保存动画到AVI文件");
    EXPECT_EQ(dialog->size(), QSize(310, 259));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());

    // The places are given in units of a fifteenth of a pixel and divided by 15 in the loop: a
    // left of 180 is pixel 12 and a width of 1515 is 101 pixels.
    struct Place {
        QWidget* control;
        QString text;
        int left, top, width, height;
    };
    const Place places[] = {
        {dialog->Label1, "动画帧", 180, 180, 1515, 255},
        {dialog->List1, "", 180, 480, 1635, 2205},
        {dialog->Command1, ">", 2040, 840, 555, 315},
        {dialog->Command2, ">>", 2040, 1440, 555, 315},
        {dialog->Command3, "删除", 2040, 2040, 555, 315},
        {dialog->Label2, "选定的帧", 2760, 180, 1635, 195},
        {dialog->List2, "", 2760, 480, 1695, 2205},
        {dialog->Label3, "速度", 180, 2940, 495, 195},
        {dialog->Text1, "5", 780, 2880, 795, 330},
        {dialog->Label4, "帧/秒", 1620, 2940, 1275, 255},
        {dialog->Command4, "生成帧", 300, 3420, 1875, 315},
        {dialog->Command5, "保存动画", 2460, 3420, 1755, 315},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.control->objectName().toStdString());
        EXPECT_EQ(p.control->geometry(), QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15));
        // A cast to another widget class gives null, so each control is compared by the text
        // property it has. For the two lists just the place is checked.
        if (auto* label = qobject_cast<QLabel*>(p.control)) {
            EXPECT_EQ(label->text(), p.text);
        }
        if (auto* button = qobject_cast<QPushButton*>(p.control)) {
            EXPECT_EQ(button->text(), p.text);
        }
        if (auto* box = qobject_cast<QLineEdit*>(p.control)) {
            EXPECT_EQ(box->text(), p.text);
        }
    }
    EXPECT_EQ(dialog->Command1->toolTip(), "Select a frame");
    EXPECT_EQ(dialog->Command2->toolTip(), "Select all frames");
    EXPECT_EQ(dialog->Command3->toolTip(), "Delete the selected frame");

    // The same one dialog again; the buttons work on the widgets' lists.
    EXPECT_EQ(openDialog(), dialog);
    // The rows are typed in without a recording. The second button adds 1 to 6, choosing rows 2
    // and 0 adds 3 and 1, and deleting row 1 takes out the 2, which leaves 1 3 4 5 6 3 1. Nothing
    // stays selected after a delete.
    for (int k = 1; k <= 6; ++k) dialog->List1->addItem(QString::number(k));
    dialog->Command2->click();
    choose(*dialog, {2, 0});
    dialog->List2->setCurrentRow(1);
    dialog->Command3->click();
    EXPECT_EQ(rowsOf(*dialog->List2), (std::vector<std::string>{"1", "3", "4", "5", "6", "3", "1"}));
    EXPECT_EQ(dialog->List2->currentRow(), -1);
    dialog->List1->setCurrentRow(3);
    QTest::qWait(50);
    EXPECT_TRUE(dialog->grab().save(testing_support::artifactPath("avi_export_dialog.png")));
}

TEST_F(AviExportTest, RecordsFourFramesAndSavesTheChosenOnes) {
    addAnimatedCurve();
    AviExportDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // A frame in the middle, so the return to 0 can be seen when the recording starts. The first
    // tick then moves to frame 1 and captures it.
    runtime().CurrentFrame = 3;
    dialog->Command4->click();
    EXPECT_TRUE(runtime().AviRecording);
    EXPECT_EQ(runtime().CurrentFrame, 0);
    EXPECT_EQ(runtime().RecordedFrameCount, 0);
    // Mode 1 is the forward play that runs once, the one mode whose ticks ask for a capture.
    EXPECT_EQ(window->PlayMode, 1);
    EXPECT_TRUE(window->Timer1->isActive());

    // Each tick draws a frame and writes its file before it returns, so the file must exist right
    // after the command.
    for (int k = 1; k <= 4; ++k) {
        window->runCommand("Timer1_Timer");
        EXPECT_EQ(runtime().RecordedFrameCount, k);
        EXPECT_TRUE(QFile::exists(frame(k))) << k;
    }
    // The recording ends with the fourth capture while the play goes on, because the animation
    // still has its fifth frame to draw.
    EXPECT_FALSE(runtime().AviRecording);
    EXPECT_EQ(rowsOf(*dialog->List1), numbers(1, 4));
    // Frame 5 is drawn but not recorded; the tick after it ends the play on frame 1.
    window->runCommand("Timer1_Timer");
    EXPECT_EQ(runtime().CurrentFrame, 5);
    window->runCommand("Timer1_Timer");
    EXPECT_EQ(runtime().CurrentFrame, 1);
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_EQ(frameFiles(), (QStringList{"Graph1.bmp", "Graph2.bmp", "Graph3.bmp", "Graph4.bmp"}));
    EXPECT_EQ(dialog->List1->count(), 4);
    EXPECT_TRUE(messages.messages().empty());
    // The frame folder is a private temporary one, not the program's.
    EXPECT_TRUE(exporter->frameFolder().startsWith(QDir::tempPath()));

    // Each frame file holds the drawing area's picture; the frames differ.
    std::vector<std::string> pixels(5);
    std::string frameOneInfo;
    // The framebuffer is measured in device pixels, so the widget size is scaled: 400 wide at a
    // ratio of 2 makes a frame 800 wide.
    const QSize area = window->picDraw->size() * window->picDraw->devicePixelRatioF();
    for (int k = 1; k <= 4; ++k) {
        platform::cDIB dib;
        ASSERT_TRUE(dib.CreateFromFile(frame(k).toStdString()));
        EXPECT_EQ(dib.Width(), area.width());
        EXPECT_EQ(dib.Height(), area.height());
        EXPECT_EQ(dib.BitCount(), 24);
        pixels[k].assign(dib.bits().begin(), dib.bits().end());
        if (k == 1) frameOneInfo.assign(dib.bitmapInfo().begin(), dib.bitmapInfo().end());
    }
    // The order check below depends on this: if frames 1 and 3 had the same pixels, a video with
    // its samples in the wrong order would pass.
    EXPECT_NE(pixels[1], pixels[3]);

    // "3", "1", "3" at 3.5 frames per second (4).
    choose(*dialog, {2, 0, 2});
    ASSERT_EQ(rowsOf(*dialog->List2), (std::vector<std::string>{"3", "1", "3"}));
    dialog->Text1->setText("3.5");
    QTemporaryDir out;
    const QString target = out.filePath("film.avi");
    FileChooser chooser(target);
    // The chooser answers at once, so the whole save is finished when the click returns.
    dialog->Command5->click();

    ASSERT_EQ(chooser.requests.size(), 1u);
    const platform::FileDialogRequest& request = chooser.requests.front();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(platform::textBeforeNull(request.file), "untitled.avi");
    EXPECT_EQ(request.title, "指定要保存的AVI文件的名称");
    EXPECT_EQ(request.defaultExt, "avi");
    EXPECT_EQ(platform::qtNameFilters(request.filter), QStringList{"AVI文件 (*.avi)"});
    EXPECT_EQ(request.owner, dialog);
    EXPECT_TRUE(messages.messages().empty()) << shownMessages().front();
    EXPECT_EQ(frameFiles().size(), 4);          // kept for another save
    EXPECT_EQ(dialog->List2->currentRow(), 2);  // the rows were highlighted as they were written
    EXPECT_EQ(dialog->List1->count(), 4);       // the lists stay

    const std::string file = slurp(target.toStdString());
    ASSERT_GE(file.size(), 12u);
    ASSERT_EQ(file.substr(0, 4), "RIFF");
    ASSERT_EQ(file.substr(8, 4), "AVI ");
    // The size field of a RIFF file leaves out the first eight bytes, the tag and the field
    // itself.
    EXPECT_EQ(u32(file, 4) + 8, file.size());
    std::vector<Chunk> chunks;
    // Reading starts at byte 12, behind the tag, the size and the form type. The list of paths
    // then fixes both the nesting and the order of the chunks, with one data chunk for each chosen
    // frame.
    parseChunks(file, 12, file.size(), "", chunks);
    std::vector<std::string> paths;
    for (const Chunk& c : chunks) paths.push_back(c.path);
    EXPECT_EQ(paths,
              (std::vector<std::string>{"hdrl", "hdrl/avih", "hdrl/strl", "hdrl/strl/strh", "hdrl/strl/strf",
                                        "movi", "movi/00db", "movi/00db", "movi/00db", "idx1"}));
    const uint32_t frameBytes = static_cast<uint32_t>(pixels[1].size());
    const std::string avih = findChunk(chunks, "hdrl/avih").data;
    ASSERT_EQ(avih.size(), 56u);
    // The header holds microseconds per frame: 1,000,000 / 4 = 250,000. The fields checked next
    // are the number of frames, the number of streams, the width and the height.
    EXPECT_EQ(u32(avih, 0), 250000u);  // 4 frames per second
    EXPECT_EQ(u32(avih, 16), 3u);
    EXPECT_EQ(u32(avih, 24), 1u);
    EXPECT_EQ(u32(avih, 32), static_cast<uint32_t>(area.width()));
    EXPECT_EQ(u32(avih, 36), static_cast<uint32_t>(area.height()));
    const std::string strh = findChunk(chunks, "hdrl/strl/strh").data;
    ASSERT_EQ(strh.size(), 56u);
    EXPECT_EQ(strh.substr(0, 4), "vids");
    EXPECT_EQ(u32(strh, 20), 1u);  // scale
    EXPECT_EQ(u32(strh, 24), 4u);  // rate
    EXPECT_EQ(u32(strh, 32), 3u);  // length
    EXPECT_EQ(u32(strh, 36), frameBytes);
    // The frame rectangle is four 16-bit numbers at the end of this header; its right and bottom
    // edges must match the size of the picture.
    EXPECT_EQ(u16(strh, 52), area.width());
    EXPECT_EQ(u16(strh, 54), area.height());
    // The stream format must be the bitmap header of a recorded frame, byte for byte.
    EXPECT_EQ(findChunk(chunks, "hdrl/strl/strf").data, frameOneInfo);
    // Index offsets count from the list's type code, which comes after the eight bytes of its tag
    // and size. The first data chunk therefore has offset 4.
    const size_t movi = findChunk(chunks, "movi").offset + 8;
    const std::string idx1 = findChunk(chunks, "idx1").data;
    // Three entries of 16 bytes: the chunk id, the flags, the offset and the size.
    ASSERT_EQ(idx1.size(), 48u);
    const int order[] = {3, 1, 3};
    size_t n = 0;
    for (const Chunk& c : chunks) {
        if (c.path != "movi/00db") continue;
        // Compared with == inside EXPECT_TRUE, so a failure prints the sample number and not the
        // raw pixels of two frames.
        EXPECT_TRUE(c.data == pixels[order[n]]) << "sample " << n;
        EXPECT_EQ(idx1.substr(16 * n, 4), "00db");
        EXPECT_EQ(u32(idx1, 16 * n + 4), 0x10u);  // key frame
        EXPECT_EQ(movi + u32(idx1, 16 * n + 8), c.offset);
        EXPECT_EQ(u32(idx1, 16 * n + 12), frameBytes);
        ++n;
    }
    EXPECT_EQ(n, 3u);
}

TEST_F(AviExportTest, FfprobeDecodesASavedVideoWhereItIsInstalled) {
    // The test calls the tool through the shell, so it is skipped where the command is not found
    // and does not count as a failure.
    if (std::system("command -v ffprobe > /dev/null 2>&1") != 0) GTEST_SKIP() << "ffprobe is not installed";
    addAnimatedCurve();
    AviExportDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The same recording, choice and speed as in the test above, now read by an independent
    // decoder.
    record(*dialog, 4);
    choose(*dialog, {2, 0, 2});
    dialog->Text1->setText("3.5");
    QTemporaryDir out;
    const QString target = out.filePath("film.avi");
    FileChooser chooser(target);
    dialog->Command5->click();
    ASSERT_TRUE(messages.messages().empty()) << shownMessages().front();
    const QSize area = window->picDraw->size() * window->picDraw->devicePixelRatioF();
    const std::string report = out.filePath("probe.txt").toStdString();
    // Counting frames makes ffprobe decode the stream, so the 3 below means three frames that
    // could be read, not a number copied from the header. Its errors go into the report as well,
    // and the report is shown when the command fails.
    const std::string command =
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=width,height,nb_read_frames,r_frame_rate -of default=nw=1 '" +
        target.toStdString() + "' > '" + report + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << slurp(report);
    const std::string probed = slurp(report);
    EXPECT_NE(probed.find("width=" + std::to_string(area.width())), std::string::npos) << probed;
    EXPECT_NE(probed.find("height=" + std::to_string(area.height())), std::string::npos) << probed;
    EXPECT_NE(probed.find("r_frame_rate=4/1"), std::string::npos) << probed;
    EXPECT_NE(probed.find("nb_read_frames=3"), std::string::npos) << probed;
}

TEST_F(AviExportTest, SavesThatStopEarlyOrFail) {
    addAnimatedCurve();
    AviExportDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Made without a path, so it cancels each request until a path is set further down.
    FileChooser chooser;

    // Nothing recorded, nothing chosen: a message each, no file dialog.
    dialog->Command5->click();
    // One row added by hand gets past the first check, so the second click reaches the check of
    // the chosen list. Both checks come before the file dialog, which is why the chooser sees no
    // request.
    dialog->List1->addItem("1");
    dialog->Command5->click();
    ASSERT_EQ(messages.messages().size(), 2u);
    for (const platform::Message& m : messages.messages()) {
        EXPECT_EQ(m.title, "错误");
        EXPECT_EQ(m.icon, platform::MessageIcon::Warning);
    }
    EXPECT_EQ(messages.messages()[0].text, "请先生成动画。");
    EXPECT_EQ(messages.messages()[1].text, "请先选择一些帧。");
    EXPECT_TRUE(chooser.requests.empty());
    dialog->List1->clear();

    // A cancelled file dialog keeps the frames.
    record(*dialog, 4);
    ASSERT_EQ(frameFiles().size(), 4);
    choose(*dialog, {0});
    messages.clear();
    dialog->Command5->click();
    EXPECT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(frameFiles().size(), 4);
    EXPECT_TRUE(messages.messages().empty());

    QTemporaryDir out;
    const QString target = out.filePath("old.avi");
    // Puts a known file at the target, so a failed save can be shown to leave it alone.
    auto writeOld = [&] {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old video");
    };
    // Checks the content and also that the folder holds a single file, hidden ones included. A
    // partly written or temporary file left by the save would make this false.
    auto oldUntouched = [&] {
        QFile old(target);
        return old.open(QIODevice::ReadOnly) && old.readAll() == "old video" &&
               QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size() == 1;
    };
    chooser.path = target;
    struct Case {
        const char* name;
        std::function<void()> spoil;  // after recording, before saving
        std::vector<std::string> messages;
        int framesLeft;  // a failed save deletes no frame file
    };
    // The frame files are private: the messages name the frame, never the temporary folder. The
    // failed save names the user's file and the reason.
    const std::string missing = "文件不存在：\r\n动画帧 ";
    const std::string failed = "写文件时出错：" + target.toStdString() + "\n";
    // In each case the save reads the chosen frames 1 and 3. An unreadable frame gives two
    // messages, one for the frame and one for the save; a frame of the wrong size gives just the
    // second. Three files are left in the middle case because the test itself removed one.
    const Case cases[] = {
        // An empty chosen row names a frame without a number.
        {"empty row", [&] { dialog->List2->addItem(""); }, {missing, failed + "无法读取动画帧 "}, 4},
        {"frame 1 gone", [&] { QFile::remove(frame(1)); }, {missing + "1", failed + "无法读取动画帧 1"}, 3},
        // The drawing area was resized: a chosen frame of another size.
        {"another size",
         [&] {
             QFile small(frame(3));
             ASSERT_TRUE(small.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // Sixteen bytes fit a 2 by 2 picture at 24 bits: a row of two pixels takes 6 bytes,
             // padded to 8, and there are two rows. The file stays a readable bitmap, so just its
             // size is wrong.
             const std::string bytes = bmpFileBytes(2, 2, std::vector<uint8_t>(16, 7));
             small.write(bytes.data(), static_cast<qint64>(bytes.size()));
         },
         {failed + "动画帧 3 的大小与动画帧 1 不同"},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the old video, an empty choice and a new recording. The recording
        // also brings back the frame that the case before removed or replaced.
        writeOld();
        dialog->List2->clear();
        record(*dialog, 4);
        ASSERT_EQ(frameFiles().size(), 4);
        choose(*dialog, {0, 2});
        c.spoil();
        // Cleared after the spoiling and just before the save, so the comparison below sees the
        // messages of this save alone.
        messages.clear();
        dialog->Command5->click();
        EXPECT_EQ(shownMessages(), c.messages);
        const platform::Message& last = messages.messages().back();
        EXPECT_EQ(last.title, "Orvanta");
        EXPECT_EQ(last.icon, platform::MessageIcon::Information);
        EXPECT_TRUE(oldUntouched());
        EXPECT_EQ(frameFiles().size(), c.framesLeft);
    }
}

TEST_F(AviExportTest, RecordingsThatEndEarlyOrOutliveTheDialog) {
    addAnimatedCurve();
    AviExportDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);

    // A frame file that cannot be written ends the recording after its message.
    record(*dialog, 1);
    // A folder with something in it takes the place of the second frame's file, so writing that
    // frame has to fail. The folder path is known because the first tick already recorded into it.
    ASSERT_TRUE(QDir(exporter->frameFolder()).mkpath("Graph2.bmp/in the way"));
    window->runCommand("Timer1_Timer");
    ASSERT_EQ(messages.messages().size(), 1u);
    // Named by its number with the reason in Chinese, not by its file in the private folder.
    EXPECT_EQ(messages.messages()[0].text, "无法保存动画帧 2：这是一个文件夹，不是文件");
    EXPECT_EQ(messages.messages()[0].title, "错误");
    EXPECT_FALSE(runtime().AviRecording);
    EXPECT_FALSE(window->Timer1->isActive());
    // The frame that could not be written gets no row; the one before it stays listed.
    EXPECT_EQ(rowsOf(*dialog->List1), numbers(1, 1));
    // The obstacle is removed, or the recordings that follow would fail on frame 2 as well.
    ASSERT_TRUE(QDir(exporter->frameFolder() + "/Graph2.bmp").removeRecursively());

    // Closed while recording: the next capture makes it again, hidden, listing every frame written.
    messages.clear();
    record(*dialog, 2);
    dialog->close();
    // Closing leaves the dialog to a deferred delete. No event loop runs here, so the deletion is
    // carried out by hand; from this point the old dialog pointer must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(exporter->dialogIfLoaded(), nullptr);
    // The third capture needs a list to write to, so the dialog is made again. It has to show the
    // two frames captured before it existed as well as the new one, and must not pop up in front
    // of the user.
    window->runCommand("Timer1_Timer");
    AviExportDialog* again = exporter->dialogIfLoaded();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(rowsOf(*again->List1), numbers(1, 3));
    window->runCommand("Timer1_Timer");
    EXPECT_FALSE(runtime().AviRecording);
    EXPECT_FALSE(again->isVisible());
    // A second recording replaces the rows and the files.
    record(*again, 4);
    EXPECT_EQ(rowsOf(*again->List1), numbers(1, 4));
    EXPECT_EQ(frameFiles().size(), 4);
    EXPECT_TRUE(messages.messages().empty());

    // A document may bring no frames at all: the first capture ends the recording.
    runtime().AnimationFrameCount = 0;
    record(*again, 1);
    EXPECT_FALSE(runtime().AviRecording);
    EXPECT_EQ(rowsOf(*again->List1), numbers(1, 1));
    window->runCommand("Timer1_Timer");
    EXPECT_EQ(again->List1->count(), 1);
}

TEST_F(AviExportTest, ANewRecordingReplacesTheOldAndSavesCanBeRepeated) {
    addAnimatedCurve();
    AviExportDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    record(*dialog, 4);
    dialog->Command2->click();  // ">>"
    // Recorded again with fewer frames: the lists name exactly the new frame files.
    runtime().AnimationFrameCount = 3;
    record(*dialog, 3);
    EXPECT_EQ(rowsOf(*dialog->List1), numbers(1, 3));
    EXPECT_EQ(dialog->List2->count(), 0);
    EXPECT_EQ(frameFiles(), (QStringList{"Graph1.bmp", "Graph2.bmp", "Graph3.bmp"}));
    dialog->Command2->click();
    EXPECT_EQ(rowsOf(*dialog->List2), numbers(1, 3));

    // Saved twice: the same video each time, and the frames stay.
    QTemporaryDir out;
    FileChooser chooser(out.filePath("first.avi"));
    dialog->Command5->click();
    chooser.path = out.filePath("second.avi");
    dialog->Command5->click();
    EXPECT_TRUE(messages.messages().empty()) << shownMessages().front();
    const std::string first = slurp(out.filePath("first.avi").toStdString());
    EXPECT_GT(first.size(), 3u * 54u);
    // Equal byte for byte, so the saved file holds nothing that changes from one save to the next.
    EXPECT_EQ(slurp(out.filePath("second.avi").toStdString()), first);
    EXPECT_EQ(frameFiles().size(), 3);

    // A failed save deletes nothing, and the save after it succeeds.
    const QString blocked = out.filePath("blocked");
    // A directory with the name of the target makes the save fail at writing, after the frames
    // were read, which is why the message carries the system's reason for a directory.
    ASSERT_TRUE(QDir(out.path()).mkpath("blocked/in the way.avi"));
    chooser.path = blocked + "/in the way.avi";
    dialog->Command5->click();
    // The reason a document save gives for the same failure, with the file the user named.
    EXPECT_EQ(shownMessages(), (std::vector<std::string>{"写文件时出错：" + chooser.path.toStdString() +
                                                         "\n" + platform::fileErrorText(EISDIR)}));
    EXPECT_EQ(frameFiles().size(), 3);
    messages.clear();
    // The same frames and choice as before. The result equals the first video, so the failed save
    // left the recorded frames and the lists as they were.
    chooser.path = out.filePath("third.avi");
    dialog->Command5->click();
    EXPECT_TRUE(messages.messages().empty()) << shownMessages().front();
    EXPECT_EQ(slurp(out.filePath("third.avi").toStdString()), first);
}

TEST_F(AviExportTest, TheDialogsMessagesAreShownOverIt) {
    addAnimatedCurve();
    AviExportDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Real message boxes replace the recorder for one click. The sink is built with the main
    // window, so a box whose parent is the dialog shows that the dialog was named as owner for
    // this message.
    auto boxes = std::make_shared<platform::QtMessageSink>(window.get());
    const auto previous = platform::installMessageSink(boxes);
    QWidget* owner = nullptr;
    QString text;
    // Armed before the click, because the message box holds up the code that opened it. The parent
    // and the text are copied out while the box exists.
    testing_support::whenModal([&](QDialog* box) {
        owner = box->parentWidget();
        if (auto* message = qobject_cast<QMessageBox*>(box)) text = message->text();
    });
    dialog->Command5->click();  // nothing recorded yet
    // The recorder is put back before the checks, so the fixture ends with the sink it started
    // with.
    platform::installMessageSink(previous);
    EXPECT_EQ(text, "请先生成动画。");
    EXPECT_EQ(owner, dialog);
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace

#include "app/avi_export.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>

#include "app/avi_export_dialog.h"
#include "app/main_window.h"
#include "app/window_capture.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/settings_widgets.h"
#include "document/container.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/avi_writer.h"
#include "platform/dib.h"
#include "platform/messages.h"
#include "platform/qt/file_dialog.h"
#include "platform/replacing_file.h"
#include "scene/view_bitmap.h"

namespace app {

namespace {

constexpr int32_t kSlowestRate = 1;
constexpr int32_t kFastestRate = 30;

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A recorded frame as the messages name it: the frame files are private, the numbers are the
// ones the dialog lists.
std::string frameName(const QString& number) {
    return "动画帧 " + number.toStdString();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The lists

void AviFrameLists::addSelectedFrame() {
    if (frames.empty()) return;
    const bool selected = selectedFrame >= 0 && static_cast<size_t>(selectedFrame) < frames.size();
    chosen.push_back(selected ? frames[static_cast<size_t>(selectedFrame)] : std::string());
}

void AviFrameLists::addAllFrames() {
    if (frames.empty()) return;
    // Counted, not copied: after two recordings the frames 1..N listed twice give 1..2N.
    for (size_t number = 1; number <= frames.size(); ++number) chosen.push_back(std::to_string(number));
}

void AviFrameLists::deleteSelectedChosen() {
    if (selectedChosen < 0 || static_cast<size_t>(selectedChosen) >= chosen.size()) return;
    chosen.erase(chosen.begin() + selectedChosen);
    selectedChosen = -1;
}

int32_t aviFrameRate(const std::string& speedText) {
    return std::clamp(dialogs::readIntegerText(speedText), kSlowestRate, kFastestRate);
}

std::string bmpBytesOf(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int32_t width = rgb.width();
    const int32_t rows = rgb.height();
    const size_t stride = (3 * static_cast<size_t>(width) + 3) / 4 * 4;
    std::vector<uint8_t> bottomUp(stride * static_cast<size_t>(rows), 0);
    for (int32_t row = 0; row < rows; ++row) {
        const uchar* line = rgb.constScanLine(rows - 1 - row);
        std::copy(line, line + 3 * static_cast<size_t>(width),
                  bottomUp.begin() + static_cast<std::ptrdiff_t>(stride * row));
    }
    return bmpFileBytes(width, rows, bottomUp);
}

// ---------------------------------------------------------------------------------------------
// The export

AviExport::AviExport(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName("AviExport");
}

AviExport::~AviExport() {
    // The dialog has no owner window; it goes with the window it records.
    delete dialog_.data();
}

void AviExport::mnuFileSaveAVI_Click() {
    if (!ShownGraphs().Animation()) return;
    dialog().showDialog();
}

AviExportDialog& AviExport::dialog() {
    if (!dialog_) {
        dialog_ = new AviExportDialog(*this);
        for (int32_t k = 1; k <= writtenFrames_; ++k) dialog_->List1->addItem(QString::number(k));
    }
    return *dialog_;
}

AviExportDialog* AviExport::dialogIfLoaded() const {
    return dialog_.data();
}

QString AviExport::frameFolder() const {
    return frames_ ? frames_->path() : QString();
}

QString AviExport::framePath(const QString& number) const {
    return frameFolder() + "/Graph" + number + ".bmp";
}

void AviExport::stopRecording() {
    runtime().AviRecording = false;
    window_.Player.TimerOn = false;
    window_.Timer1->stop();
}

void AviExport::captureFrame() {
    RuntimeSettings& settings = runtime();
    window_.repaint();
    // The count cannot pass the frame count while recording, but a recording left on by an
    // interrupted play may meet a count lowered since.
    if (settings.RecordedFrameCount == INT32_MAX) {
        stopRecording();
        return;
    }
    const int32_t k = ++settings.RecordedFrameCount;

    const QImage picture = CapturePictureBox(window_.picDraw);
    if (picture.isNull()) {
        stopRecording();
        platform::showMessage("无法记录动画帧：绘图区没有可读取的图像。", "错误",
                              platform::MessageIcon::Error);
        return;
    }
    if (!frames_) {
        errno = 0;
        auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/orvanta-frames-XXXXXX");
        if (!folder->isValid()) {
            // The reason in Chinese (Qt's own text is English), and not the folder's private name.
            const int failure = errno;
            stopRecording();
            platform::showMessage(std::string("无法创建保存动画帧的临时文件夹") +
                                      (failure != 0 ? "：" + platform::fileErrorText(failure) : "。"),
                                  "错误", platform::MessageIcon::Error);
            return;
        }
        frames_ = std::move(folder);
    }
    const QString path = framePath(QString::number(k));
    std::string error;
    if (!document::writeFileReplacing(localPath(path), bmpBytesOf(picture), &error)) {
        stopRecording();
        // The frame files live in a private folder the user never chose: the frame is named by
        // its number.
        platform::showMessage("无法保存动画帧 " + std::to_string(k) + "：" + error, "错误",
                              platform::MessageIcon::Error);
        return;
    }

    writtenFrames_ = k;
    // A dialog made afresh lists every frame written, this one included.
    if (dialog_) {
        dialog_->List1->addItem(QString::number(k));
    } else {
        dialog();
    }
    if (k >= settings.AnimationFrameCount) {
        settings.AviRecording = false;
        if (dialog_->isVisible()) dialog_->raise();
    }
}

void AviExport::generate() {
    // The new recording replaces the old one: its files, its rows and the frames chosen from it.
    deleteFrameFiles();
    writtenFrames_ = 0;
    if (dialog_) {
        dialog_->List1->clear();
        dialog_->List2->clear();
    }
    RuntimeSettings& settings = runtime();
    settings.AviRecording = true;
    settings.CurrentFrame = 0;
    settings.RecordedFrameCount = 0;
    window_.Player.PlayMode = PlayForwardOnce;
    window_.Player.TimerOn = true;
    window_.Timer1->start();
}

void AviExport::save(AviExportDialog& dialog) {
    const AviFrameLists lists = dialog.lists();
    if (lists.frames.empty()) {
        platform::showMessage("请先生成动画。", "错误", platform::MessageIcon::Warning);
        return;
    }
    if (lists.chosen.empty()) {
        platform::showMessage("请先选择一些帧。", "错误", platform::MessageIcon::Warning);
        return;
    }
    const QPointer<AviExportDialog> shown(&dialog);
    QString target = "untitled.avi";
    {
        platform::cFileDlg files;
        files.DefaultExt = "avi";
        files.DlgTitle = "指定要保存的AVI文件的名称";
        files.Filter = "AVI文件|*.avi";
        files.OwnerHwnd = &dialog;
        QString title;
        // A cancel keeps the frame files, so the save can be tried again.
        if (!files.ShowSaveFileDialog(target, title)) return;
    }
    const int32_t rate = aviFrameRate(shown ? dialogs::textOf(shown->Text1) : std::string());
    std::string reason;
    if (!writeVideo(target, lists.chosen, rate, shown, reason)) {
        // The file the user named, and why it could not be written.
        platform::showMessage("写文件时出错：" + target.toStdString() + "\n" + reason, "Orvanta",
                              platform::MessageIcon::Information);
    }
}

bool AviExport::writeVideo(const QString& target, const std::vector<std::string>& chosen, int32_t rate,
                           const QPointer<AviExportDialog>& dialog, std::string& reason) {
    if (!frames_) {
        reason = "没有录制的动画帧";
        return false;
    }
    // The video's format is frame 1's, whether or not frame 1 is among the chosen frames.
    platform::cDIB reader;
    if (!reader.CreateFromFile(localPath(framePath("1")), frameName("1"))) {
        reason = "无法读取" + frameName("1");
        return false;
    }
    const int32_t width = reader.Width();
    const int32_t height = reader.Height();
    const int32_t bitCount = reader.BitCount();
    if (width <= 0 || height == 0 || reader.SizeImage() <= 0) {
        reason = frameName("1") + " 不是可用的图像";
        return false;
    }
    // The reader is read again for every frame: the format is kept apart.
    const std::vector<uint8_t> bitmapInfo(reader.bitmapInfo().begin(), reader.bitmapInfo().end());
    platform::AviVideoFormat format;
    format.width = width;
    format.height = height;
    format.rate = static_cast<uint32_t>(rate);
    format.frameBytes = static_cast<uint32_t>(reader.SizeImage());
    format.bitmapInfo = bitmapInfo;

    window_.repaint();
    if (dialog) dialog->repaint();
    std::string frameProblem;  // why a frame could not be given to the writer
    const auto frame = [&](uint32_t index) -> std::optional<std::span<const uint8_t>> {
        if (dialog && static_cast<int>(index) < dialog->List2->count())
            dialog->List2->setCurrentRow(static_cast<int>(index));
        const QString number = QString::fromStdString(chosen.at(index));
        if (!reader.CreateFromFile(localPath(framePath(number)), frameName(number))) {
            frameProblem = "无法读取" + frameName(number);
            return std::nullopt;
        }
        // A frame of another size (the drawing area was resized during the recording) would be
        // written with frame 1's format and garble the video.
        if (reader.Width() != width || reader.Height() != height || reader.BitCount() != bitCount) {
            frameProblem = frameName(number) + " 的大小与" + frameName("1") + " 不同";
            return std::nullopt;
        }
        return reader.bits();
    };
    std::string error;
    if (platform::writeAvi(localPath(target), format, static_cast<uint32_t>(chosen.size()), frame, &error))
        return true;
    reason = frameProblem.empty() ? error : frameProblem;
    return false;
}

void AviExport::deleteFrameFiles() {
    if (!frames_) return;
    // The folder's own listing, not a count from 1: a recording may have had any frame count.
    static const QRegularExpression frameName("^Graph[1-9][0-9]{0,9}\\.bmp$");
    QDir folder(frames_->path());
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (frameName.match(name).hasMatch()) folder.remove(name);
    }
}

AviExport* installAviExport(MainWindow& window) {
    auto* exporter = new AviExport(window);
    window.setCommandHandler("mnuFileSaveAVI", [exporter] { exporter->mnuFileSaveAVI_Click(); });
    return exporter;
}

AviExport* aviExportOf(MainWindow& window) {
    return window.findChild<AviExport*>("AviExport", Qt::FindDirectChildrenOnly);
}

}  // namespace app

#pragma once
// Recording an animation's frames and writing chosen ones as an AVI video.
//
// "生成帧" in the export dialog AviExportDialog plays the animation once forward on the main window's timer
// with the recording on; every forward tick then saves the frame it drew as "Graph<k>.bmp" in a
// private temporary folder of the main window (made at the first capture, removed with the window)
// and lists k in the dialog's frame list. The user picks frames into the second list, and
// "保存动画" writes them, in that order, as an uncompressed video (platform/avi_writer). The frame
// files stay until the next recording replaces them (or the window goes), so a save can be tried
// again after a failure and repeated after a success.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QTemporaryDir;
class MainWindow;
class AviExportDialog;

namespace app {

/// The two lists of the export dialog and what its three list buttons do to them.
struct AviFrameLists {
    /// The recorded frames ("动画帧"), one number per row, in recording order.
    std::vector<std::string> frames;
    /// The selected row of `frames`; -1 for none.
    int32_t selectedFrame = -1;
    /// The chosen frames ("选定的帧"), in the order they are written; a number may repeat.
    std::vector<std::string> chosen;
    /// The selected row of `chosen`; -1 for none.
    int32_t selectedChosen = -1;

    /// ">": appends the selected frame's text (the empty text when none is selected); nothing
    /// without frames.
    void addSelectedFrame();
    /// ">>": appends "1", "2", ... up to the number of frame rows; nothing without frames.
    void addAllFrames();
    /// "删除": removes the selected chosen row, after which none is selected; nothing without a
    /// selected row.
    void deleteSelectedChosen();
};

/// The video's frames per second from the speed box: its leading number rounded (halves to even),
/// 0 without a number, then held to 1..30.
int32_t aviFrameRate(const std::string& speedText);

/// A picture as the bytes of an uncompressed 24-bit BMP file.
std::string bmpBytesOf(const QImage& picture);

/// The recording and the export of one main window. A child of the window: the frame folder and
/// the dialog go with it.
class AviExport : public QObject {
    Q_OBJECT
public:
    explicit AviExport(MainWindow& window);
    ~AviExport() override;

    MainWindow& window() { return window_; }

    /// File > 保存动画为AVI文件: shows the one export dialog (modeless, above the main window) when an
    /// animated graph is shown; otherwise nothing.
    void mnuFileSaveAVI_Click();

    /// The export dialog; made (hidden) when there is none, e.g. after it was closed. A dialog made
    /// again lists the frames of the latest recording.
    AviExportDialog& dialog();
    /// The export dialog, or nullptr when there is none.
    AviExportDialog* dialogIfLoaded() const;

    /// The capture of one recording tick, after the frame was drawn: saves the drawing area's
    /// picture as the next frame file and lists it. A failure shows why and ends the recording
    /// (the timer stops). The recording also ends once RecordedFrameCount reaches
    /// AnimationFrameCount; the dialog is then raised if it is on show.
    void captureFrame();

    /// "生成帧": a new recording replaces the old one (its frame files and both lists go), then the
    /// recording on from frame 0, counting from 0, forward once, the timer running.
    void generate();
    /// "保存动画" of `dialog`: the chosen frames into a video file the user names. A failure names
    /// the file and the reason. The frame files are kept, whatever the outcome.
    void save(AviExportDialog& dialog);

    /// The folder the frame files are in; "" before the first capture.
    QString frameFolder() const;
    /// The frame file of the frame numbered `number` (a row's text).
    QString framePath(const QString& number) const;

private:
    /// Ends the recording after a failure: recording off, the timer stopped.
    void stopRecording();
    /// Writes the chosen frames to `target`; false, with the reason in `reason`, when any frame
    /// cannot be read or matched to frame 1, or the video cannot be written.
    bool writeVideo(const QString& target, const std::vector<std::string>& chosen, int32_t rate,
                    const QPointer<AviExportDialog>& dialog, std::string& reason);
    /// Deletes every frame file; files that are gone or stay are no failure.
    void deleteFrameFiles();

    MainWindow& window_;
    std::unique_ptr<QTemporaryDir> frames_;
    /// The frames of the latest recording written so far: files Graph1.bmp .. Graph<n>.bmp.
    int32_t writtenFrames_ = 0;
    QPointer<AviExportDialog> dialog_;
};

/// Creates the export of `window` (owned by the window) and registers mnuFileSaveAVI.
AviExport* installAviExport(MainWindow& window);
/// The export of `window`, or nullptr when none was installed.
AviExport* aviExportOf(MainWindow& window);

}  // namespace app

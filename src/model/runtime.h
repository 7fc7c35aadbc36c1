#pragma once
// The program-wide run-time settings, read and written by several subsystems. They are not saved
// with a document (except where the document file says so) and start from the values below at every
// start of the program. The formula core's own settings (ShowEvalErrors, UndefinedValue) live in
// expr/globals.h; the main window keeps its window-local state (play mode, mouse modes) itself.

#include <cstdint>
#include <string>

/// Three 32-bit floats, one per scene axis (x across, y up, z toward the viewer).
struct AxisTriple {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

/// Limits of sampled values per mathematical axis; sampling turns a coordinate outside them into
/// the undefined value.
struct ViewLimits {
    float MinX = -500.0f;
    float MaxX = 500.0f;
    float MinY = -500.0f;
    float MaxY = 500.0f;
    float MinZ = -500.0f;
    float MaxZ = 500.0f;
};

struct RuntimeSettings {
    /// Kind of the open document: 1 2D, 2 2.5D, 3 3D, 7 special graphs. The program starts with a
    /// new 2D document.
    int32_t DocumentKind = 1;
    /// Number of t steps of an animation (frames 0..AnimationFrameCount).
    int32_t AnimationFrameCount = 10;
    /// Frames per second of the animation player.
    int32_t AnimationFrameRate = 10;
    /// The frame that Display shows, counted from 1 (frame k is shown while CurrentFrame is k + 1).
    int32_t CurrentFrame = 1;
    /// Kind of trackball rotation chosen; 0 none.
    int32_t TrackballMode = 0;
    /// Data units per scene unit on each scene axis; set by ShownGraphs.GetBox.
    AxisTriple SceneScale{1.0f, 1.0f, 1.0f};
    /// Scene-box centre divided by the scale; set by the display-list builder.
    AxisTriple SceneOffset{0.0f, 0.0f, 0.0f};
    /// 1 every axis spans the same length, 2 the same scale on every axis, 3 custom ratios.
    int32_t AspectMode = 1;
    /// The custom ratios of AspectMode 3 for scene x, y, z (the dialogs' AspectRatios(1..3)).
    AxisTriple AspectRatios{1.0f, 1.0f, 1.0f};
    bool ShowLegend = true;
    ViewLimits ViewVolume;
    /// True while a property dialog edits an existing graph rather than a new one.
    bool EditExistingGraph = false;
    /// True when the last axes dialog was closed with OK.
    bool AxisDialogResult = false;
    /// Highest graph ID handed out; a new graph takes GraphIDCounter + 1.
    int32_t GraphIDCounter = 0;
    /// True while the frames of an animation are being recorded for a video: each forward tick of
    /// the player then saves the frame it drew.
    bool AviRecording = false;
    /// Frames saved by the running (or last) recording.
    int32_t RecordedFrameCount = 0;
    std::string LineBreak = "\r\n";
    std::string TabChar = "\t";
};

/// The one set of run-time settings of the program. Tests restore the defaults with
/// `runtime() = RuntimeSettings{}`.
RuntimeSettings& runtime();

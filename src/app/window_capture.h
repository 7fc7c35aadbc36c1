#pragma once
// The drawing area's picture as an image: read from the area's own OpenGL framebuffer, never from
// the screen, so no other window can get into the picture. The frame recorder, Edit > Copy as
// picture and File > Print take their pictures from here.

#include <QImage>
#include <cstdint>

class QWidget;

/// The rectangle at (left, top), width x height device pixels, of the drawing area `area`, rendered
/// afresh with the frame that was last asked for (its paint runs into its framebuffer). The
/// rectangle is clipped to the area, so only the area's own pixels are ever read. A null image when
/// `area` is not an OpenGL drawing area, has no valid context or no OpenGL, or when the clipped
/// rectangle is empty; callers treat that as a failure.
QImage CaptureWindow(QWidget* area, int32_t left, int32_t top, int32_t width, int32_t height);

/// The whole drawing area: exactly its width and height times its device-pixel ratio, opaque RGB.
/// A null image on the failures of CaptureWindow.
QImage CapturePictureBox(QWidget* picDraw);

#pragma once
// Line segments and points recorded as few primitives as the state allows. A drawing loop gives
// each segment its colour and width as before, but the state is sent only when it changes: a
// change of width ends the open primitive (the width cannot change inside one), a change of colour
// is sent inside it. Display lists replay one primitive of a thousand segments far faster than a
// thousand primitives with their own state, and the picture is the same: the segments keep their
// order, and each is drawn on its own as before.

#include <GL/gl.h>

#include <optional>

#include "model/color.h"
#include "platform/gl_api.h"

namespace draw_support {

class PrimitiveBatch {
public:
    /// `mode` GL_LINES (two vertices per segment) or GL_POINTS; `points` says which of line width
    /// and point size the size of style() is.
    PrimitiveBatch(GLenum mode, bool points) : mode_(mode), points_(points) {}
    ~PrimitiveBatch() { settle(); }
    PrimitiveBatch(const PrimitiveBatch&) = delete;
    PrimitiveBatch& operator=(const PrimitiveBatch&) = delete;

    /// The colour and size of the next elements, as a loop would set them before each one (also
    /// before an element it then skips): after settle() the OpenGL state is the last style given.
    void style(const ColorFractions& color, float size) {
        wantedColor_ = color;
        wantedSize_ = size;
    }
    /// Only the colour; the size stays as it is.
    void color(const ColorFractions& color) { wantedColor_ = color; }

    /// Opens the primitive when needed with the style last given; the vertices follow.
    void begin() {
        if (open_ && wantedSize_ && sentSize_ != wantedSize_) end();
        if (!open_) {
            if (wantedSize_ && sentSize_ != wantedSize_) sendSize(*wantedSize_);
            gl::Begin(mode_);
            open_ = true;
        }
        if (wantedColor_ && !(sentColor_ && sameColor(*sentColor_, *wantedColor_))) {
            gl::Color3d(wantedColor_->red, wantedColor_->green, wantedColor_->blue);
            sentColor_ = wantedColor_;
        }
    }

    /// Ends the open primitive and sends the style last given, so that drawing in between (a
    /// marker, another routine) or after sees the state the loop left; that drawing may change the
    /// state, so the next element sends its style again.
    void settle() {
        end();
        if (wantedSize_ && sentSize_ != wantedSize_) sendSize(*wantedSize_);
        if (wantedColor_ && !(sentColor_ && sameColor(*sentColor_, *wantedColor_)))
            gl::Color3d(wantedColor_->red, wantedColor_->green, wantedColor_->blue);
        sentColor_.reset();
        sentSize_.reset();
        wantedColor_.reset();
        wantedSize_.reset();
    }

private:
    static bool sameColor(const ColorFractions& a, const ColorFractions& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    void end() {
        if (!open_) return;
        gl::End();
        open_ = false;
    }
    void sendSize(float size) {
        if (points_)
            gl::PointSize(size);
        else
            gl::LineWidth(size);
        sentSize_ = size;
    }

    GLenum mode_;
    bool points_;
    bool open_ = false;
    std::optional<ColorFractions> wantedColor_, sentColor_;
    std::optional<float> wantedSize_, sentSize_;
};

/// GL_LINES segments.
class LineBatch : public PrimitiveBatch {
public:
    LineBatch() : PrimitiveBatch(GL_LINES, false) {}
};

}  // namespace draw_support

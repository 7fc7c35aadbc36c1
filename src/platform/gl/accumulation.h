#pragma once
// An accumulation buffer of our own, for contexts that have none (Qt's surfaces never do).
//
// The buffer is a floating-point texture the size of the viewport, attached to a framebuffer
// object. ACCUM and LOAD copy the colour buffer being drawn into an 8-bit texture and add it,
// weighted by the value, into the buffer (blend colour = value, GL_CONSTANT_COLOR, GL_ONE);
// RETURN draws the buffer times the value back into the colour buffer; MULT and ADD scale and
// offset the buffer. Four passes of weight 0.25 thus give the same blended pixels as a real
// accumulation buffer. Depth and stencil of the drawing target are left alone, so what is drawn
// after RETURN still meets the depth of the last pass.
//
// Every operation needs a current context; the OpenGL state of the caller (matrices, lighting,
// clip planes, blending, bound framebuffer, viewport) is restored afterwards.

#include <GL/gl.h>

namespace gl {

class AccumulationBuffer {
public:
    AccumulationBuffer() = default;
    ~AccumulationBuffer() = default;  // textures belong to the context: see release()
    AccumulationBuffer(const AccumulationBuffer&) = delete;
    AccumulationBuffer& operator=(const AccumulationBuffer&) = delete;

    /// glAccum: op is GL_ACCUM, GL_LOAD, GL_RETURN, GL_MULT or GL_ADD; other values do nothing.
    void apply(GLenum op, float value);
    /// glClear(GL_ACCUM_BUFFER_BIT): every element becomes the clear value. The buffer is written
    /// when an operation next reads it; a LOAD, or an ACCUM onto a clear value of zero, replaces
    /// every element anyway and writes it once.
    void clear();
    /// glClearAccum: the value clear() writes (each component clamped to -1..1).
    void setClearValue(float r, float g, float b, float a);
    /// Frees the textures and the framebuffer object (the owning context must be current).
    void release();
    /// False until set up, and when this context cannot render into a float or 16-bit texture.
    bool available() const { return framebuffer_ != 0; }

private:
    /// Makes the buffer match the current viewport; false when it cannot be set up.
    bool prepare();
    void drawQuad(GLuint texture);
    /// Writes `value` into every element now.
    void fill(const float (&value)[4]);

    GLuint framebuffer_ = 0;
    GLuint sumTexture_ = 0;   // the accumulated values (RGBA float, or RGBA 16-bit)
    GLuint passTexture_ = 0;  // a copy of the colour buffer (RGBA 8-bit)
    int width_ = 0;
    int height_ = 0;
    int x_ = 0;
    int y_ = 0;
    bool failed_ = false;
    float clearValue_[4] = {0, 0, 0, 0};
    bool clearPending_ = false;  // clear() has not written pendingValue_ yet
    float pendingValue_[4] = {0, 0, 0, 0};
};

}  // namespace gl

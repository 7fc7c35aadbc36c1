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
// The usual use, a few passes accumulated onto a cleared buffer and returned, is made cheaper:
// up to kMaxCopies passes are only copied, and RETURN sums the copies in one shader draw straight
// into the colour buffer, in the order and precision the additions into the buffer would have had
// (a float sum of float products). Any other operation first adds the copies into the buffer as
// above. Without shaders every pass goes into the buffer at once.
//
// Every operation needs a current context; the OpenGL state of the caller (matrices, lighting,
// clip planes, blending, bound framebuffer, viewport) is restored afterwards.

#include <GL/gl.h>

#include <memory>

class QOpenGLShaderProgram;

namespace gl {

class AccumulationBuffer {
public:
    AccumulationBuffer();
    ~AccumulationBuffer();  // textures belong to the context: see release()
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
    /// How many passes are held as copies, not yet added into the buffer.
    int keptCopies() const { return copyCount_; }

    /// The most passes kept as copies before they are added into the buffer.
    static constexpr int kMaxCopies = 4;

private:
    /// Makes the buffer match the current viewport; false when it cannot be set up.
    bool prepare();
    void drawQuad(GLuint texture);
    /// Writes `value` into every element now.
    void fill(const float (&value)[4]);
    /// Copies the colour buffer being drawn into copy `index` (made on first use).
    void copyPass(int index);
    /// Adds the kept copies into the buffer, the first one replacing what it holds if `replace`.
    void addCopies(bool replace);
    /// Draws the sum of the kept copies times `value` into the caller's colour buffer.
    void returnCopies(float value);
    /// The program that sums `count` copies; null when this context cannot build it.
    QOpenGLShaderProgram* sumProgram(int count);
    /// Frees the framebuffer object and the textures (not the programs).
    void releaseTextures();

    GLuint framebuffer_ = 0;
    GLuint sumTexture_ = 0;  // the accumulated values (RGBA float, or RGBA 16-bit)
    // Copies of the colour buffer (RGBA 8-bit). While copyCount_ > 0 the buffer holds the sum of
    // copyWeights_[i] * copies_[i] over zeros, and sumTexture_ is out of date.
    GLuint copies_[kMaxCopies] = {};
    float copyWeights_[kMaxCopies] = {};
    int copyCount_ = 0;
    std::unique_ptr<QOpenGLShaderProgram> sumPrograms_[kMaxCopies];  // [n - 1] sums n copies
    bool shadersFailed_ = false;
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

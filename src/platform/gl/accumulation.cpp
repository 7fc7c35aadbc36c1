/*
 * Emulates an accumulation buffer, a weighted sum of colour passes, with a high-precision texture
 * behind a framebuffer. apply first calls prepare, which fits the textures to the viewport, and
 * then takes one of two paths. Passes that start from zeros or a load are kept as 8-bit copies
 * with their weights, and a return sums them in one shader draw. When the copies run out, shaders
 * are missing or another operation arrives, addCopies blends them into the sum texture. While
 * copies are held, that texture is out of date and the copies alone are the content.
 */
#include "platform/gl/accumulation.h"

#include <GL/glext.h>

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <string>

namespace gl {

AccumulationBuffer::AccumulationBuffer() = default;
AccumulationBuffer::~AccumulationBuffer() = default;

namespace {

// Puts the fixed-function pipeline into a plain "copy a rectangle" state and restores the caller's
// state (attributes, matrices, program, framebuffers, texture binding) when it goes out of scope.
class PlainState {
public:
    // Unit 0 is made active before the texture binding is read and the attributes are pushed, so
    // that unit 0 is active again after the destructor's pop.
    explicit PlainState(QOpenGLContext* context) : context_(context) {
        ::glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
        ::glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
        ::glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        ::glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
        auto* f = context_->functions();
        f->glActiveTexture(GL_TEXTURE0);
        ::glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
        if (program_ != 0) f->glUseProgram(0);
        ::glPushAttrib(GL_ALL_ATTRIB_BITS);
        for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
            ::glMatrixMode(mode);
            ::glPushMatrix();
            ::glLoadIdentity();
        }
        for (GLenum cap :
             {GL_LIGHTING, GL_DEPTH_TEST, GL_CULL_FACE, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST,
              GL_FOG, GL_COLOR_LOGIC_OP, GL_DITHER, GL_COLOR_MATERIAL, GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE,
              GL_TEXTURE_1D, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})
            ::glDisable(cap);
        for (GLenum plane = GL_CLIP_PLANE0; plane <= GL_CLIP_PLANE5; ++plane) ::glDisable(plane);
        ::glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        ::glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        ::glDepthMask(GL_FALSE);
        ::glColor4f(1, 1, 1, 1);
        ::glEnable(GL_BLEND);
        ::glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }

    // Popping the attributes also restores blending, viewport and clear colour, which the users of
    // this class change freely. The texture goes back to unit 0 before the caller's unit becomes
    // active again.
    ~PlainState() {
        ::glMatrixMode(GL_MODELVIEW);
        ::glPopMatrix();
        ::glMatrixMode(GL_PROJECTION);
        ::glPopMatrix();
        ::glMatrixMode(GL_TEXTURE);
        ::glPopMatrix();
        ::glPopAttrib();
        auto* f = context_->functions();
        ::glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
        f->glActiveTexture(static_cast<GLenum>(activeTexture_));
        if (program_ != 0) f->glUseProgram(static_cast<GLuint>(program_));
        bindFramebuffers(context_, drawFramebuffer_, readFramebuffer_);
    }

    static void bindFramebuffers(QOpenGLContext* context, GLint draw, GLint read) {
        if (draw == read) {
            context->functions()->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(draw));
        } else {
            auto* extra = context->extraFunctions();
            extra->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
            extra->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
        }
    }

private:
    QOpenGLContext* context_;
    GLint drawFramebuffer_ = 0;
    GLint readFramebuffer_ = 0;
    GLint program_ = 0;
    GLint activeTexture_ = GL_TEXTURE0;
    GLint texture_ = 0;
};

// Leaves the new texture bound and its content undefined; the callers put the former binding back.
// Nearest filtering hands each texel over unchanged when the quad matches the texture size.
GLuint makeTexture(GLint internalFormat, GLenum type, int width, int height) {
    GLuint texture = 0;
    ::glGenTextures(1, &texture);
    ::glBindTexture(GL_TEXTURE_2D, texture);
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ::glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GL_RGBA, type, nullptr);
    return texture;
}

}  // namespace

// Returns true when textures of the viewport's size are ready. A change of size throws away the
// accumulated content, with copies and pending clear, and fills the new texture with the clear
// value.
bool AccumulationBuffer::prepare() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return false;
    GLint viewport[4] = {0, 0, 0, 0};
    ::glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return false;
    // The position is taken on each call, since a viewport that only moves keeps its textures.
    x_ = viewport[0];
    y_ = viewport[1];
    // A size that failed before is not tried again on every pass.
    if (viewport[2] == width_ && viewport[3] == height_) return !failed_ && framebuffer_ != 0;

    releaseTextures();
    width_ = viewport[2];
    height_ = viewport[3];
    auto* f = context->functions();
    GLint previousTexture = 0;
    GLint previousDraw = 0;
    GLint previousRead = 0;
    ::glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    ::glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    ::glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);

    // The limit of 16 keeps a context that reports errors endlessly from hanging the loop.
    for (int i = 0; i < 16 && ::glGetError() != GL_NO_ERROR; ++i) {
    }  // earlier errors would be taken for ours below
    f->glGenFramebuffers(1, &framebuffer_);
    f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Float first (exact sums); a 16-bit fixed-point buffer is still far finer than 8-bit passes.
    for (GLint format : {GL_RGBA32F, GL_RGBA16F, GL_RGBA16}) {
        sumTexture_ =
            makeTexture(format, format == GL_RGBA16 ? GL_UNSIGNED_SHORT : GL_FLOAT, width_, height_);
        f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sumTexture_, 0);
        if (::glGetError() == GL_NO_ERROR &&
            f->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            break;
        ::glDeleteTextures(1, &sumTexture_);
        sumTexture_ = 0;
    }
    ::glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    PlainState::bindFramebuffers(context, previousDraw, previousRead);
    if (sumTexture_ == 0) {
        // releaseTextures resets the size and failed_, so both are set afterwards to remember the
        // failure for this size.
        releaseTextures();
        width_ = viewport[2];
        height_ = viewport[3];
        failed_ = true;
        return false;
    }
    failed_ = false;
    fill(clearValue_);  // a new texture holds no defined values
    return true;
}

// Needs PlainState in force: without a texture or a shader the quad has the white set there, so
// the blend factors alone decide the result.
void AccumulationBuffer::drawQuad(GLuint texture) {
    if (texture != 0) {
        ::glEnable(GL_TEXTURE_2D);
        ::glBindTexture(GL_TEXTURE_2D, texture);
    } else {
        ::glDisable(GL_TEXTURE_2D);
    }
    // Identity matrices: the quad covers the viewport exactly, one texel per pixel.
    ::glBegin(GL_QUADS);
    ::glTexCoord2f(0, 0);
    ::glVertex2f(-1, -1);
    ::glTexCoord2f(1, 0);
    ::glVertex2f(1, -1);
    ::glTexCoord2f(1, 1);
    ::glVertex2f(1, 1);
    ::glTexCoord2f(0, 1);
    ::glVertex2f(-1, 1);
    ::glEnd();
}

void AccumulationBuffer::apply(GLenum op, float value) {
    if (op != GL_ACCUM && op != GL_LOAD && op != GL_RETURN && op != GL_MULT && op != GL_ADD) return;
    if (!prepare()) return;
    // A pending clear: a LOAD replaces every element, and so does an ACCUM onto zeros (0 + v * c is
    // v * c exactly), which is then drawn as a LOAD; any other operation reads the cleared values.
    // (Copies are never kept across a clear, which drops them.)
    bool load = op == GL_LOAD;
    if (clearPending_) {
        clearPending_ = false;
        const float* v = pendingValue_;
        const bool zero = v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0;
        // After a clear to zeros an ACCUM becomes a load; after a clear to 0.2 the buffer is first
        // filled with 0.2.
        if (op == GL_ACCUM && zero)
            load = true;
        else if (op != GL_LOAD)
            fill(pendingValue_);
    }
    // A pass onto zeros, or onto copies, is kept as one more copy while there is room.
    if (op == GL_ACCUM || op == GL_LOAD) {
        if (load) copyCount_ = 0;
        // The program for the new count is requested before the copy is kept, so returnCopies can
        // count on finding it. Without shaders, or with kMaxCopies already held, the pass goes on
        // to the buffer below.
        if ((load || copyCount_ > 0) && copyCount_ < kMaxCopies && sumProgram(copyCount_ + 1) != nullptr) {
            copyPass(copyCount_);
            copyWeights_[copyCount_] = value;
            ++copyCount_;
            return;
        }
    }
    if (op == GL_RETURN && copyCount_ > 0) {
        returnCopies(value);
        return;
    }
    // The first copy must overwrite the stale sum texture. Emptying the copies also frees slot 0
    // for the pass below.
    addCopies(true);  // copies are only held over zeros
    if (op == GL_ACCUM || op == GL_LOAD) {
        // The pass goes into the buffer at once, copied from the colour buffer being read (the
        // caller's target) before switching.
        copyPass(0);
        copyWeights_[0] = value;
        copyCount_ = 1;
        // Slot 0 is borrowed for this one pass, which replaces the sum for a load and is added to
        // it otherwise. The count is 0 again afterwards, so further ACCUM passes also come here
        // until a load or a clear to zeros.
        addCopies(load);
        return;
    }
    QOpenGLContext* context = QOpenGLContext::currentContext();
    auto* f = context->functions();
    PlainState state(context);
    f->glBlendColor(value, value, value, value);
    if (op == GL_RETURN) {
        f->glBlendFunc(GL_CONSTANT_COLOR, GL_ZERO);
        ::glViewport(x_, y_, width_, height_);
        drawQuad(sumTexture_);
        return;
    }
    f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    ::glViewport(0, 0, width_, height_);
    // The blend factors do the arithmetic in place: with a value of 0.5, a stored 0.8 in a float
    // texture becomes 0.4 under MULT and 1.3 under ADD.
    switch (op) {
        case GL_MULT:
            f->glBlendFunc(GL_ZERO, GL_CONSTANT_COLOR);
            drawQuad(0);
            break;
        case GL_ADD:
            f->glBlendFunc(GL_CONSTANT_COLOR, GL_ONE);
            drawQuad(0);
            break;
        default: break;
    }
}

// Copies the viewport's rectangle from the framebuffer bound for reading, so it must run before
// the sum framebuffer is bound. A slot's texture is made on first use and reused until the size
// changes.
void AccumulationBuffer::copyPass(int index) {
    GLint bound = 0;
    ::glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (copies_[index] == 0)
        copies_[index] = makeTexture(GL_RGBA8, GL_UNSIGNED_BYTE, width_, height_);
    else
        ::glBindTexture(GL_TEXTURE_2D, copies_[index]);
    ::glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x_, y_, width_, height_);
    ::glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

// Moves the held copies into the sum texture: values 0.6 and 0.2 with weights of 0.5 give 0.3,
// then 0.4. With replace the first draw multiplies the old content by zero.
void AccumulationBuffer::addCopies(bool replace) {
    if (copyCount_ == 0) return;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    auto* f = context->functions();
    PlainState state(context);
    f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    ::glViewport(0, 0, width_, height_);
    for (int i = 0; i < copyCount_; ++i) {
        const float w = copyWeights_[i];
        f->glBlendColor(w, w, w, w);
        f->glBlendFunc(GL_CONSTANT_COLOR, i == 0 && replace ? GL_ZERO : GL_ONE);
        drawQuad(copies_[i]);
    }
    copyCount_ = 0;
}

// Draws the weighted sum straight into the caller's framebuffer, leaving the sum texture alone.
// The copies stay held, so more passes or returns can follow. Needs at least one copy.
void AccumulationBuffer::returnCopies(float value) {
    QOpenGLShaderProgram* program = sumProgram(copyCount_);
    QOpenGLContext* context = QOpenGLContext::currentContext();
    auto* f = context->functions();
    PlainState state(context);
    GLint bound[kMaxCopies] = {};
    for (int i = 1; i < copyCount_; ++i) {
        f->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        ::glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound[i]);
    }
    // Counting down leaves unit 0 active for the draw.
    for (int i = copyCount_ - 1; i >= 0; --i) {
        f->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        ::glBindTexture(GL_TEXTURE_2D, copies_[i]);
    }
    program->bind();
    program->setUniformValueArray("weights", copyWeights_, copyCount_, 1);
    // Times 1 the blend would change no pixel: the sum goes in as it is.
    if (value == 1.0f) {
        ::glDisable(GL_BLEND);
    } else {
        f->glBlendColor(value, value, value, value);
        f->glBlendFunc(GL_CONSTANT_COLOR, GL_ZERO);
    }
    ::glViewport(x_, y_, width_, height_);
    drawQuad(0);
    // PlainState puts a program back only if the caller had one, so the shader must be dropped
    // here.
    f->glUseProgram(0);
    for (int i = copyCount_ - 1; i >= 1; --i) {
        f->glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        ::glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound[i]));
    }
    // The destructor of PlainState pops the texture matrix of the active unit, which must be unit
    // 0 as in its constructor.
    f->glActiveTexture(GL_TEXTURE0);
}

// Builds the program for a given number of copies once and caches it. After a failure no further
// one is built until release, and null sends apply to the blended path; programs built earlier
// remain usable.
QOpenGLShaderProgram* AccumulationBuffer::sumProgram(int count) {
    if (count < 1 || count > kMaxCopies) return nullptr;
    auto& program = sumPrograms_[count - 1];
    if (program || shadersFailed_) return program.get();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context->functions()->hasOpenGLFeature(QOpenGLFunctions::Shaders)) {
        shadersFailed_ = true;
        return nullptr;
    }
    // Each copy is read at its own pixel (texel centres, nearest texel), and the sum is taken in
    // the order the blended additions into the buffer would take it.
    const std::string n = std::to_string(count);
    std::string fragment =
        "#version 130\n"
        "uniform sampler2D copies[" +
        n +
        "];\n"
        "uniform float weights[" +
        n +
        "];\n"
        "void main() {\n"
        "    vec4 sum = texture2D(copies[0], gl_TexCoord[0].st) * weights[0];\n";
    for (int i = 1; i < count; ++i) {
        const std::string at = std::to_string(i);
        fragment +=
            "    sum = sum + texture2D(copies[" + at + "], gl_TexCoord[0].st) * weights[" + at + "];\n";
    }
    fragment += "    gl_FragColor = sum;\n}\n";
    auto made = std::make_unique<QOpenGLShaderProgram>();
    if (!made->addShaderFromSourceCode(
            QOpenGLShader::Vertex,
            "#version 130\nvoid main() { gl_Position = gl_Vertex; gl_TexCoord[0] = gl_MultiTexCoord0; }\n") ||
        !made->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment.c_str()) || !made->link()) {
        shadersFailed_ = true;
        return nullptr;
    }
    // apply calls this before any PlainState exists, so the caller's program has to be put back by
    // hand.
    GLint previous = 0;
    ::glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    made->bind();
    // Sampler i reads texture unit i, where returnCopies binds copy i.
    for (int i = 0; i < count; ++i) made->setUniformValue(("copies[" + std::to_string(i) + "]").c_str(), i);
    context->functions()->glUseProgram(static_cast<GLuint>(previous));
    program = std::move(made);
    return program.get();
}

// Only notes the clear. apply carries it out later, or skips the fill when the next pass
// overwrites everything anyway.
void AccumulationBuffer::clear() {
    if (framebuffer_ == 0 && !prepare()) return;
    // Later clear values do not change this clear.
    for (int i = 0; i < 4; ++i) pendingValue_[i] = clearValue_[i];
    clearPending_ = true;
    copyCount_ = 0;
}

void AccumulationBuffer::fill(const float (&value)[4]) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return;
    // PlainState opens the colour mask and switches off the scissor test, so glClear reaches every
    // pixel.
    PlainState state(context);
    context->functions()->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    ::glViewport(0, 0, width_, height_);
    ::glClearColor(value[0], value[1], value[2], value[3]);
    ::glClear(GL_COLOR_BUFFER_BIT);
}

// Limits each component to -1..1, so 1.5 is held as 1. The value is used by the next clear or new
// texture.
void AccumulationBuffer::setClearValue(float r, float g, float b, float a) {
    const float values[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) clearValue_[i] = values[i] < -1 ? -1 : values[i] > 1 ? 1 : values[i];
}

// Call it with the context current, so that the GL objects are deleted. It also forgets a shader
// failure, which allows a fresh try.
void AccumulationBuffer::release() {
    for (auto& program : sumPrograms_) program.reset();
    shadersFailed_ = false;
    releaseTextures();
}

void AccumulationBuffer::releaseTextures() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context) {
        if (framebuffer_ != 0) context->functions()->glDeleteFramebuffers(1, &framebuffer_);
        if (sumTexture_ != 0) ::glDeleteTextures(1, &sumTexture_);
        for (GLuint texture : copies_)
            if (texture != 0) ::glDeleteTextures(1, &texture);
    }
    framebuffer_ = sumTexture_ = 0;
    for (GLuint& texture : copies_) texture = 0;
    copyCount_ = 0;
    // No usable viewport has size 0, so the next prepare builds everything anew.
    width_ = height_ = 0;
    failed_ = false;
    clearPending_ = false;
}

}  // namespace gl

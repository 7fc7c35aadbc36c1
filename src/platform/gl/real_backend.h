#pragma once
// The OpenGL library behind the gl:: table.
//
// DirectBackend forwards every entry to libGL/libGLU unchanged. RealBackend adds what the window
// system no longer gives us: the accumulation buffer. Qt's surfaces have none, so glAccum,
// glClearAccum and the accumulation bit of glClear are carried out by AccumulationBuffer. These
// operations work on framebuffer objects, which cannot be recorded in a display list; a list that
// contains them is therefore kept as a short program of our own: plain list segments with the
// accumulation steps between them. CallList of such a list runs the program, so callers compile
// and replay lists exactly as they would with a real accumulation buffer.
//
// Large array draws met while a list is compiled are kept compiled from one compile to the next
// (ArrayListCache): recompiling a scene whose large surfaces did not change costs a comparison of
// their arrays instead of storing every vertex again.
//
// Use a backend only while its OpenGL context is current; call releaseResources() before the
// context goes away.
//
// Making the first RealBackend also sets the process's heap to keep freed memory for reuse rather
// than give it back to the system at once (see keepDriverMemory in real_backend.cpp).

#include <map>
#include <vector>

#include "platform/gl/accumulation.h"
#include "platform/gl/array_list_cache.h"
#include "platform/gl_api.h"

namespace gl {

class DirectBackend : public Backend {
public:
#define ORVANTA_GL_DIRECT_METHOD(ret, name, params, args) ret name params override;
    ORVANTA_GL_SCALAR_ENTRIES(ORVANTA_GL_DIRECT_METHOD)
    ORVANTA_GL_CUSTOM_ENTRIES(ORVANTA_GL_DIRECT_METHOD)
    ORVANTA_GLU_SCALAR_ENTRIES(ORVANTA_GL_DIRECT_METHOD)
    ORVANTA_GLU_CUSTOM_ENTRIES(ORVANTA_GL_DIRECT_METHOD)
#undef ORVANTA_GL_DIRECT_METHOD
};

class RealBackend : public DirectBackend {
public:
    RealBackend();
    RealBackend(const RealBackend&) = delete;
    RealBackend& operator=(const RealBackend&) = delete;

    void NewList(GLuint list, GLenum mode) override;
    void EndList() override;
    void CallList(GLuint list) override;
    void DeleteLists(GLuint list, GLsizei range) override;
    void Clear(GLbitfield mask) override;
    void ClearAccum(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override;
    void Accum(GLenum op, GLfloat value) override;
    void DrawArrays(GLenum mode, GLint first, GLsizei count) override;

    /// Frees the accumulation textures, the segment lists and the kept array draws (the context
    /// must be current).
    void releaseResources();

    /// True when the accumulation buffer could be set up in this context (false before first use).
    bool accumulationAvailable() const { return accumulation_.available(); }
    const AccumulationBuffer& accumulation() const { return accumulation_; }
    const ArrayListCache& arrayLists() const { return arrayLists_; }

private:
    struct Step {
        enum Kind { Segment, CallComposite, AccumOp, ClearAccumBuffer, SetClearValue } kind;
        GLuint list = 0;
        GLenum op = 0;
        float values[4] = {0, 0, 0, 0};
    };
    using Program = std::vector<Step>;

    void runStep(const Step& step, int depth);
    void runProgram(GLuint list, int depth);
    /// Ends the list segment being recorded, adds `step` and starts the next segment.
    void splitCompile(const Step& step);
    void forgetComposite(GLuint list);

    AccumulationBuffer accumulation_;
    ArrayListCache arrayLists_;
    std::map<GLuint, Program> composites_;  // lists that hold accumulation steps
    Program pending_;                       // the program of the list being compiled, if split
    GLuint compiling_ = 0;
    GLenum compileMode_ = 0;
};

}  // namespace gl

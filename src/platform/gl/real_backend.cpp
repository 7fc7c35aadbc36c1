#include "platform/gl/real_backend.h"

#include <malloc.h>

namespace gl {

namespace {
constexpr int kMaxNesting = 64;

// The software rasteriser sorts each frame's primitives into blocks of 64 KB that it takes from the
// heap and frees once the frame is drawn: several megabytes for every pass over a large surface.
// With glibc's starting thresholds, a freed top of the heap above 128 KB goes back to the system
// at once, so the next pass faults every page of its blocks in again; a still picture's four passes
// then cost up to three times their drawing, more or less depending on what the process happened
// to allocate before (glibc raises its thresholds only after freeing a large mapped block). The
// thresholds glibc itself ends with once a 32 MB block has been freed are set from the start: blocks
// up to 32 MB come from the heap, and up to 64 MB of freed heap are kept for the next frame.
void keepDriverMemory() {
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)done;
}
}  // namespace

RealBackend::RealBackend() {
    keepDriverMemory();
}

#define ORVANTA_GL_DIRECT_FORWARD(ret, name, params, args) \
    ret DirectBackend::name params {                       \
        return ::gl##name args;                            \
    }
#define ORVANTA_GLU_DIRECT_FORWARD(ret, name, params, args) \
    ret DirectBackend::name params {                        \
        return ::glu##name args;                            \
    }
ORVANTA_GL_SCALAR_ENTRIES(ORVANTA_GL_DIRECT_FORWARD)
ORVANTA_GL_CUSTOM_ENTRIES(ORVANTA_GL_DIRECT_FORWARD)
ORVANTA_GLU_SCALAR_ENTRIES(ORVANTA_GLU_DIRECT_FORWARD)
ORVANTA_GLU_CUSTOM_ENTRIES(ORVANTA_GLU_DIRECT_FORWARD)
#undef ORVANTA_GL_DIRECT_FORWARD
#undef ORVANTA_GLU_DIRECT_FORWARD

void RealBackend::NewList(GLuint list, GLenum mode) {
    ::glNewList(list, mode);
    if (list == 0 || compiling_ != 0) return;  // OpenGL refused it
    compiling_ = list;
    compileMode_ = mode;
    pending_.clear();
}

void RealBackend::EndList() {
    ::glEndList();
    if (compiling_ == 0) return;
    // The new content replaces the old one only now, as OpenGL replaces a list at glEndList.
    forgetComposite(compiling_);
    if (!pending_.empty()) composites_[compiling_] = std::move(pending_);
    pending_.clear();
    arrayLists_.listClosed(compiling_);
    compiling_ = 0;
    compileMode_ = 0;
}

void RealBackend::splitCompile(const Step& step) {
    // Take the next segment's number first (glGenLists is not compiled): without one, the step is
    // dropped and the list goes on in the current segment, which shows the last pass only.
    const GLuint segment = ::glGenLists(1);
    if (segment == 0) {
        if (compileMode_ == GL_COMPILE_AND_EXECUTE) runStep(step, 0);
        return;
    }
    ::glEndList();
    if (pending_.empty()) pending_.push_back(Step{Step::Segment, compiling_});
    pending_.push_back(step);
    if (compileMode_ == GL_COMPILE_AND_EXECUTE) runStep(step, 0);
    pending_.push_back(Step{Step::Segment, segment});
    ::glNewList(segment, compileMode_);
}

void RealBackend::CallList(GLuint list) {
    const bool composite = composites_.count(list) != 0;
    if (compiling_ != 0) {
        if (composite)
            splitCompile(Step{Step::CallComposite, list});
        else
            ::glCallList(list);
        return;
    }
    if (composite)
        runProgram(list, 0);
    else
        ::glCallList(list);
}

void RealBackend::runProgram(GLuint list, int depth) {
    auto found = composites_.find(list);
    if (found == composites_.end() || depth >= kMaxNesting) return;
    const Program program = found->second;  // a step may recompile lists
    for (const Step& step : program) runStep(step, depth);
}

void RealBackend::runStep(const Step& step, int depth) {
    switch (step.kind) {
        case Step::Segment: ::glCallList(step.list); break;
        case Step::CallComposite: runProgram(step.list, depth + 1); break;
        case Step::AccumOp: accumulation_.apply(step.op, step.values[0]); break;
        case Step::ClearAccumBuffer: accumulation_.clear(); break;
        case Step::SetClearValue:
            accumulation_.setClearValue(step.values[0], step.values[1], step.values[2], step.values[3]);
            break;
    }
}

void RealBackend::forgetComposite(GLuint list) {
    auto found = composites_.find(list);
    if (found == composites_.end()) return;
    for (const Step& step : found->second)
        if (step.kind == Step::Segment && step.list != list) ::glDeleteLists(step.list, 1);
    composites_.erase(found);
}

void RealBackend::DeleteLists(GLuint list, GLsizei range) {
    for (GLsizei i = 0; i < range; ++i) forgetComposite(list + static_cast<GLuint>(i));
    ::glDeleteLists(list, range);
    arrayLists_.listsDeleted(list, range);
}

void RealBackend::DrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (compiling_ != 0 && arrayLists_.draw(compiling_, compileMode_, mode, first, count)) return;
    ::glDrawArrays(mode, first, count);
}

void RealBackend::Clear(GLbitfield mask) {
    const GLbitfield rest = mask & ~static_cast<GLbitfield>(GL_ACCUM_BUFFER_BIT);
    if (rest != 0 || mask == 0) ::glClear(rest);
    if (!(mask & GL_ACCUM_BUFFER_BIT)) return;
    if (compiling_ != 0)
        splitCompile(Step{Step::ClearAccumBuffer});
    else
        accumulation_.clear();
}

void RealBackend::ClearAccum(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    Step step{Step::SetClearValue};
    step.values[0] = r;
    step.values[1] = g;
    step.values[2] = b;
    step.values[3] = a;
    if (compiling_ != 0)
        splitCompile(step);
    else
        runStep(step, 0);
}

void RealBackend::Accum(GLenum op, GLfloat value) {
    Step step{Step::AccumOp};
    step.op = op;
    step.values[0] = value;
    if (compiling_ != 0)
        splitCompile(step);
    else
        runStep(step, 0);
}

void RealBackend::releaseResources() {
    while (!composites_.empty()) forgetComposite(composites_.begin()->first);
    accumulation_.release();
    arrayLists_.release();
}

}  // namespace gl

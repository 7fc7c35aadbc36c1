#pragma once
// The OpenGL and GLU entry points the program uses, as a thin table that dispatches to an
// installable backend. Drawing code calls gl::Begin(GL_LINES), gl::Vertex3f(...), glu::LookAt(...)
// exactly as it would call glBegin, glVertex3f and gluLookAt; the installed gl::Backend decides
// what happens: the real library (picture layer, platform/gl/) or the recorder of the tests
// (platform/gl_recorder.h). With no backend installed every call does nothing and every query
// returns 0, so the core can run its drawing code without a context.
//
// Adding an entry point: add one line to the matching list below. The real backend forwards every
// listed entry to the library function of the same name by itself. The recorder records entries of
// the two SCALAR lists by itself (all arguments are numbers); an entry of a CUSTOM list (pointer
// arguments or a result that must mean something) needs a hand-written method in GlRecorder.
//
// Each line is X(result type, name without the gl/glu prefix, (parameters), (arguments)).

#include <GL/gl.h>
#include <GL/glu.h>

#include <string_view>

// OpenGL calls whose arguments are all numbers.
#define ORVANTA_GL_SCALAR_ENTRIES(X)                                                            \
    X(void, Begin, (GLenum mode), (mode))                                                       \
    X(void, End, (), ())                                                                        \
    X(void, Vertex2f, (GLfloat x, GLfloat y), (x, y))                                           \
    X(void, Vertex2d, (GLdouble x, GLdouble y), (x, y))                                         \
    X(void, Vertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                             \
    X(void, Vertex3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                          \
    X(void, Color3f, (GLfloat r, GLfloat g, GLfloat b), (r, g, b))                              \
    X(void, Color3d, (GLdouble r, GLdouble g, GLdouble b), (r, g, b))                           \
    X(void, Color3ub, (GLubyte r, GLubyte g, GLubyte b), (r, g, b))                             \
    X(void, Color4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))                \
    X(void, Color4d, (GLdouble r, GLdouble g, GLdouble b, GLdouble a), (r, g, b, a))            \
    X(void, Normal3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                             \
    X(void, Normal3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                          \
    X(void, TexCoord2f, (GLfloat s, GLfloat t), (s, t))                                         \
    X(void, TexCoord2d, (GLdouble s, GLdouble t), (s, t))                                       \
    X(void, RasterPos2f, (GLfloat x, GLfloat y), (x, y))                                        \
    X(void, RasterPos3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                          \
    X(void, MatrixMode, (GLenum mode), (mode))                                                  \
    X(void, LoadIdentity, (), ())                                                               \
    X(void, PushMatrix, (), ())                                                                 \
    X(void, PopMatrix, (), ())                                                                  \
    X(void, Translatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                           \
    X(void, Translated, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                        \
    X(void, Rotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))        \
    X(void, Rotated, (GLdouble angle, GLdouble x, GLdouble y, GLdouble z), (angle, x, y, z))    \
    X(void, Scalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))                               \
    X(void, Scaled, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))                            \
    X(void, Ortho, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f),    \
      (l, r, b, t, n, f))                                                                       \
    X(void, Frustum, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f),  \
      (l, r, b, t, n, f))                                                                       \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height)) \
    X(void, Enable, (GLenum cap), (cap))                                                        \
    X(void, Disable, (GLenum cap), (cap))                                                       \
    X(void, PushAttrib, (GLbitfield mask), (mask))                                              \
    X(void, PopAttrib, (), ())                                                                  \
    X(void, LineWidth, (GLfloat width), (width))                                                \
    X(void, PointSize, (GLfloat size), (size))                                                  \
    X(void, LineStipple, (GLint factor, GLushort pattern), (factor, pattern))                   \
    X(void, PolygonMode, (GLenum face, GLenum mode), (face, mode))                              \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units), (factor, units))                    \
    X(void, CullFace, (GLenum mode), (mode))                                                    \
    X(void, FrontFace, (GLenum mode), (mode))                                                   \
    X(void, ShadeModel, (GLenum mode), (mode))                                                  \
    X(void, BlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))                    \
    X(void, Hint, (GLenum target, GLenum mode), (target, mode))                                 \
    X(void, DepthFunc, (GLenum func), (func))                                                   \
    X(void, DepthMask, (GLboolean flag), (flag))                                                \
    X(void, ColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a))      \
    X(void, ClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a))         \
    X(void, ClearDepth, (GLclampd depth), (depth))                                              \
    X(void, Clear, (GLbitfield mask), (mask))                                                   \
    X(void, ClearAccum, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))             \
    X(void, Accum, (GLenum op, GLfloat value), (op, value))                                     \
    X(void, ColorMaterial, (GLenum face, GLenum mode), (face, mode))                            \
    X(void, Lightf, (GLenum light, GLenum pname, GLfloat param), (light, pname, param))         \
    X(void, LightModelf, (GLenum pname, GLfloat param), (pname, param))                         \
    X(void, LightModeli, (GLenum pname, GLint param), (pname, param))                           \
    X(void, Materialf, (GLenum face, GLenum pname, GLfloat param), (face, pname, param))        \
    X(void, CallList, (GLuint list), (list))                                                    \
    X(void, ListBase, (GLuint base), (base))                                                    \
    X(void, PixelStorei, (GLenum pname, GLint param), (pname, param))                           \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                    \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))  \
    X(void, TexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))        \
    X(void, Flush, (), ())                                                                      \
    X(void, Finish, (), ())                                                                     \
    X(GLint, RenderMode, (GLenum mode), (mode))                                                 \
    X(GLenum, GetError, (), ())

// OpenGL calls with pointer arguments or meaningful results (hand-written in the recorder).
#define ORVANTA_GL_CUSTOM_ENTRIES(X)                                                                      \
    X(void, Vertex3fv, (const GLfloat* v), (v))                                                           \
    X(void, Normal3fv, (const GLfloat* v), (v))                                                           \
    X(void, Color3fv, (const GLfloat* v), (v))                                                            \
    X(void, Color4fv, (const GLfloat* v), (v))                                                            \
    X(void, LoadMatrixf, (const GLfloat* m), (m))                                                         \
    X(void, MultMatrixf, (const GLfloat* m), (m))                                                         \
    X(void, MultMatrixd, (const GLdouble* m), (m))                                                        \
    X(void, ClipPlane, (GLenum plane, const GLdouble* equation), (plane, equation))                       \
    X(void, Lightfv, (GLenum light, GLenum pname, const GLfloat* params), (light, pname, params))         \
    X(void, LightModelfv, (GLenum pname, const GLfloat* params), (pname, params))                         \
    X(void, Materialfv, (GLenum face, GLenum pname, const GLfloat* params), (face, pname, params))        \
    X(void, EnableClientState, (GLenum array), (array))                                                   \
    X(void, DisableClientState, (GLenum array), (array))                                                  \
    X(void, VertexPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),              \
      (size, type, stride, pointer))                                                                      \
    X(void, NormalPointer, (GLenum type, GLsizei stride, const GLvoid* pointer), (type, stride, pointer)) \
    X(void, ColorPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),               \
      (size, type, stride, pointer))                                                                      \
    X(void, TexCoordPointer, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer),            \
      (size, type, stride, pointer))                                                                      \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                  \
    X(void, NewList, (GLuint list, GLenum mode), (list, mode))                                            \
    X(void, EndList, (), ())                                                                              \
    X(GLuint, GenLists, (GLsizei range), (range))                                                         \
    X(void, DeleteLists, (GLuint list, GLsizei range), (list, range))                                     \
    X(GLboolean, IsList, (GLuint list), (list))                                                           \
    X(void, CallLists, (GLsizei n, GLenum type, const GLvoid* lists), (n, type, lists))                   \
    X(void, Bitmap,                                                                                       \
      (GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,         \
       const GLubyte* bitmap),                                                                            \
      (width, height, xorig, yorig, xmove, ymove, bitmap))                                                \
    X(GLboolean, IsEnabled, (GLenum cap), (cap))                                                          \
    X(void, GetIntegerv, (GLenum pname, GLint * params), (pname, params))                                 \
    X(void, GetFloatv, (GLenum pname, GLfloat * params), (pname, params))                                 \
    X(void, GetDoublev, (GLenum pname, GLdouble * params), (pname, params))                               \
    X(void, ReadPixels,                                                                                   \
      (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid * pixels),     \
      (x, y, width, height, format, type, pixels))                                                        \
    X(void, GenTextures, (GLsizei n, GLuint * textures), (n, textures))                                   \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                           \
    X(void, TexImage2D,                                                                                   \
      (GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,     \
       GLenum format, GLenum type, const GLvoid* pixels),                                                 \
      (target, level, internalFormat, width, height, border, format, type, pixels))

// GLU calls whose arguments are all numbers.
#define ORVANTA_GLU_SCALAR_ENTRIES(X)                                                                     \
    X(void, LookAt,                                                                                       \
      (GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ, \
       GLdouble upX, GLdouble upY, GLdouble upZ),                                                         \
      (eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ))                                       \
    X(void, Perspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),                 \
      (fovy, aspect, zNear, zFar))                                                                        \
    X(void, Ortho2D, (GLdouble l, GLdouble r, GLdouble b, GLdouble t), (l, r, b, t))

// GLU calls with pointer arguments or meaningful results (hand-written in the recorder).
#define ORVANTA_GLU_CUSTOM_ENTRIES(X)                                                                   \
    X(GLUquadric*, NewQuadric, (), ())                                                                  \
    X(void, DeleteQuadric, (GLUquadric * quadric), (quadric))                                           \
    X(void, QuadricNormals, (GLUquadric * quadric, GLenum normal), (quadric, normal))                   \
    X(void, QuadricDrawStyle, (GLUquadric * quadric, GLenum draw), (quadric, draw))                     \
    X(void, QuadricTexture, (GLUquadric * quadric, GLboolean texture), (quadric, texture))              \
    X(void, Sphere, (GLUquadric * quadric, GLdouble radius, GLint slices, GLint stacks),                \
      (quadric, radius, slices, stacks))                                                                \
    X(void, Cylinder,                                                                                   \
      (GLUquadric * quadric, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks), \
      (quadric, base, top, height, slices, stacks))                                                     \
    X(void, Disk, (GLUquadric * quadric, GLdouble inner, GLdouble outer, GLint slices, GLint loops),    \
      (quadric, inner, outer, slices, loops))                                                           \
    X(GLint, ScaleImage,                                                                                \
      (GLenum format, GLsizei wIn, GLsizei hIn, GLenum typeIn, const void* dataIn, GLsizei wOut,        \
       GLsizei hOut, GLenum typeOut, GLvoid* dataOut),                                                  \
      (format, wIn, hIn, typeIn, dataIn, wOut, hOut, typeOut, dataOut))

namespace gl {

/// Identifies an entry point (for the recorder's log): Entry::Begin, Entry::LookAt, ...
enum class Entry {
#define ORVANTA_GL_ENTRY_ID(ret, name, params, args) name,
    ORVANTA_GL_SCALAR_ENTRIES(ORVANTA_GL_ENTRY_ID) ORVANTA_GL_CUSTOM_ENTRIES(ORVANTA_GL_ENTRY_ID)
        ORVANTA_GLU_SCALAR_ENTRIES(ORVANTA_GL_ENTRY_ID) ORVANTA_GLU_CUSTOM_ENTRIES(ORVANTA_GL_ENTRY_ID)
#undef ORVANTA_GL_ENTRY_ID
            Count
};

/// The name of an entry point without its gl/glu prefix ("Begin", "LookAt").
std::string_view entryName(Entry entry);

/// One implementation of the whole table. Every entry is a pure virtual method of the same name.
class Backend {
public:
    virtual ~Backend() = default;
#define ORVANTA_GL_BACKEND_METHOD(ret, name, params, args) virtual ret name params = 0;
    ORVANTA_GL_SCALAR_ENTRIES(ORVANTA_GL_BACKEND_METHOD)
    ORVANTA_GL_CUSTOM_ENTRIES(ORVANTA_GL_BACKEND_METHOD)
    ORVANTA_GLU_SCALAR_ENTRIES(ORVANTA_GL_BACKEND_METHOD)
    ORVANTA_GLU_CUSTOM_ENTRIES(ORVANTA_GL_BACKEND_METHOD)
#undef ORVANTA_GL_BACKEND_METHOD
};

namespace detail {
inline Backend* installedBackend = nullptr;
/// The result of a call with no backend: 0, false or nullptr.
template <class T>
inline T nothing() {
    return T();
}
}  // namespace detail

/// The backend the calls go to (nullptr: calls do nothing, queries return 0).
inline Backend* backend() {
    return detail::installedBackend;
}

/// Installs the backend every gl:: and glu:: call goes to; returns the one installed before.
/// The caller keeps ownership. Used on the user-interface thread only.
Backend* installBackend(Backend* backend);

/// Installs a backend for the lifetime of the object, then restores the previous one.
class ScopedBackend {
public:
    explicit ScopedBackend(Backend* backend) : previous_(installBackend(backend)) {}
    ~ScopedBackend() { installBackend(previous_); }
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    Backend* previous_;
};

#define ORVANTA_GL_FREE_FUNCTION(ret, name, params, args)                             \
    inline ret name params {                                                          \
        Backend* orvantaBackend_ = detail::installedBackend;                          \
        return orvantaBackend_ ? orvantaBackend_->name args : detail::nothing<ret>(); \
    }
ORVANTA_GL_SCALAR_ENTRIES(ORVANTA_GL_FREE_FUNCTION)
ORVANTA_GL_CUSTOM_ENTRIES(ORVANTA_GL_FREE_FUNCTION)

/// Saves every enable flag (lighting, blending, smoothing, depth test, ...) for its lifetime and
/// puts back the flags it found on every way out. Recorded into a display list, the flags are
/// saved and restored when the list runs, so a routine drawn with lighting off by the user stays
/// unlit after its own unlit lines.
class EnableScope {
public:
    EnableScope() { PushAttrib(GL_ENABLE_BIT); }
    ~EnableScope() { PopAttrib(); }
    EnableScope(const EnableScope&) = delete;
    EnableScope& operator=(const EnableScope&) = delete;
};

}  // namespace gl

namespace glu {
using gl::Backend;
namespace detail = gl::detail;
ORVANTA_GLU_SCALAR_ENTRIES(ORVANTA_GL_FREE_FUNCTION)
ORVANTA_GLU_CUSTOM_ENTRIES(ORVANTA_GL_FREE_FUNCTION)
}  // namespace glu

#undef ORVANTA_GL_FREE_FUNCTION

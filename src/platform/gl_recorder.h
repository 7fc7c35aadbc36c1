#pragma once
// A gl::Backend that draws nothing and remembers everything: every call with its arguments, the
// primitives with their vertices (object and eye coordinates), colours and normals, the enabled
// capabilities, the matrix stacks, the viewport and the display lists. Tests install it with
// gl::ScopedBackend and assert on geometry instead of pixels.
//
// Display lists behave as in OpenGL: between NewList and EndList the calls are stored, not
// executed (GL_COMPILE_AND_EXECUTE does both); CallList and CallLists replay a stored list, so the
// log of a replay holds the list's calls and primitives.
//
// Vertex arrays: the pointer calls and EnableClientState/DisableClientState set client state, which
// is never compiled. DrawArrays reads the enabled arrays when it is called, as OpenGL does (a list
// being compiled keeps the values, not the pointers), and draws one primitive as Begin, the array
// elements and End would: each element sets the current texture coordinate, normal and colour
// from the enabled arrays, then gives the vertex. The recorded call holds mode, first, count, the
// component counts of the texture, normal, colour and vertex arrays (0 when disabled), then per
// element those values in that order. Calls that OpenGL never compiles (queries,
// GenLists, PixelStorei, Flush, ...) run at once. Misuse that OpenGL reports (End without Begin, a
// stack underflow, NewList inside NewList) is collected in errors() and returned by GetError.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/gl_api.h"

namespace gl {

/// 4 x 4 matrix in OpenGL's order (column after column).
using Matrix4 = std::array<double, 16>;

/// The identity matrix.
Matrix4 identityMatrix();
/// a x b (apply b first, then a).
Matrix4 multiply(const Matrix4& a, const Matrix4& b);
/// m applied to the point (x, y, z, w).
std::array<double, 4> transform(const Matrix4& m, const std::array<double, 4>& point);

/// One call as it reached the backend; pointer arguments are expanded into the numbers they hold
/// (a matrix into 16 values, CallLists into n, type and the n list offsets).
struct RecordedCall {
    Entry entry = Entry::Count;
    std::vector<double> args;
    std::string_view name() const { return entryName(entry); }
};

struct RecordedVertex {
    std::array<double, 4> position{};  ///< object coordinates as sent (w = 1 unless given)
    std::array<double, 4> eye{};       ///< position transformed by the model-view matrix
    std::array<float, 4> color{};      ///< current colour at the vertex
    std::array<float, 3> normal{};     ///< current normal at the vertex
    std::array<float, 2> texCoord{};   ///< current texture coordinate (s, t) at the vertex
};

/// A texture image as TexImage2D received it: the pixels read with the unpack alignment then in
/// force, stored packed (rows of width x components bytes, bottom row first).
struct RecordedTexture {
    GLsizei width = 0;
    GLsizei height = 0;
    GLint internalFormat = 0;
    GLenum format = 0;
    std::vector<uint8_t> texels;
};

struct RecordedPrimitive {
    GLenum mode = 0;
    std::vector<RecordedVertex> vertices;
};

class GlRecorder : public Backend {
public:
    GlRecorder();
    ~GlRecorder() override;

#define ORVANTA_GL_RECORDER_METHOD(ret, name, params, args) ret name params override;
    ORVANTA_GL_SCALAR_ENTRIES(ORVANTA_GL_RECORDER_METHOD)
    ORVANTA_GL_CUSTOM_ENTRIES(ORVANTA_GL_RECORDER_METHOD)
    ORVANTA_GLU_SCALAR_ENTRIES(ORVANTA_GL_RECORDER_METHOD)
    ORVANTA_GLU_CUSTOM_ENTRIES(ORVANTA_GL_RECORDER_METHOD)
#undef ORVANTA_GL_RECORDER_METHOD

    // --- What was executed, in order (display-list replays expanded) ---
    const std::vector<RecordedCall>& calls() const {
        return calls_;
    }
    std::vector<RecordedCall> callsTo(Entry entry) const;
    size_t count(Entry entry) const;
    /// Finished primitives (Begin .. End), in the order they ended.
    const std::vector<RecordedPrimitive>& primitives() const {
        return primitives_;
    }
    std::vector<RecordedPrimitive> primitivesOf(GLenum mode) const;
    /// Every error OpenGL would have raised, in order (GL_INVALID_OPERATION, ...).
    const std::vector<GLenum>& errors() const {
        return errors_;
    }
    /// Forgets the log of calls, primitives and errors; state and display lists stay.
    void clearLog();
    /// Whether calls and finished primitives are logged (they are unless told). Without the log the
    /// recorder still keeps the state and the display lists, reads every array a draw names and
    /// records every error: for a caller that reads nothing else (a fuzz target), which the log of
    /// a graph with thousands of markers would grow by some 10 KB a marker.
    void keepLog(bool keep) {
        keepLog_ = keep;
    }

    // --- Display lists ---
    /// The calls stored in list `list`, or nullptr when it holds none.
    const std::vector<RecordedCall>* list(GLuint list) const;
    /// The list being compiled (0 when none).
    GLuint compilingList() const {
        return compiling_;
    }

    // --- Current state ---
    bool enabled(GLenum cap) const {
        return enabled_.count(cap) != 0;
    }
    const std::array<float, 4>& color() const {
        return state_.color;
    }
    const std::array<float, 3>& normal() const {
        return state_.normal;
    }
    const std::array<float, 2>& texCoord() const {
        return state_.texCoord;
    }
    /// Whether a client array (GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, ...) is enabled.
    bool clientArrayEnabled(GLenum array) const;
    float lineWidth() const {
        return state_.lineWidth;
    }
    float pointSize() const {
        return state_.pointSize;
    }
    GLuint listBase() const {
        return state_.listBase;
    }
    const std::array<GLint, 4>& viewport() const {
        return state_.viewport;
    }
    /// The raster position as sent (object coordinates) and its eye coordinates.
    const std::array<double, 4>& rasterPosition() const {
        return state_.rasterPosition;
    }
    const std::array<double, 4>& rasterEye() const {
        return state_.rasterEye;
    }
    GLenum matrixMode() const {
        return matrixMode_;
    }
    const Matrix4& modelview() const {
        return stacks_[0].back();
    }
    const Matrix4& projection() const {
        return stacks_[1].back();
    }
    size_t modelviewDepth() const {
        return stacks_[0].size();
    }
    size_t projectionDepth() const {
        return stacks_[1].size();
    }
    size_t attribDepth() const {
        return attribStack_.size();
    }

    // --- Textures ---
    /// The value GL_MAX_TEXTURE_SIZE reports (2048 unless set); TexImage2D refuses larger sides
    /// with GL_INVALID_VALUE.
    void setMaxTextureSize(GLint size) {
        maxTextureSize_ = size;
    }
    /// The texture bound to GL_TEXTURE_2D (0: none).
    GLuint boundTexture2D() const {
        return boundTexture2D_;
    }
    /// Texture names made by GenTextures and not deleted since.
    const std::set<GLuint>& liveTextures() const {
        return liveTextures_;
    }
    /// The image last specified for texture `name` (nullptr when none or deleted).
    const RecordedTexture* texture(GLuint name) const;

    /// Pixels that ReadPixels returns: width x height RGBA bytes, bottom row first. Without one,
    /// ReadPixels fills zeros.
    void setFramebuffer(int width, int height, std::vector<uint8_t> rgba);

private:
    struct AttribState {
        std::array<float, 4> color{1, 1, 1, 1};
        std::array<float, 3> normal{0, 0, 1};
        std::array<float, 2> texCoord{0, 0};
        std::array<double, 4> rasterPosition{0, 0, 0, 1};
        std::array<double, 4> rasterEye{0, 0, 0, 1};
        float lineWidth = 1;
        float pointSize = 1;
        GLuint listBase = 0;
        std::array<GLint, 4> viewport{0, 0, 0, 0};
    };
    struct SavedAttribs {
        GLbitfield mask = 0;
        AttribState state;
        std::set<GLenum> enabled;
    };

    // A client array as its pointer call set it.
    struct ClientArray {
        bool enabled = false;
        GLint size = 0;
        GLenum type = GL_FLOAT;
        GLsizei stride = 0;
        const GLvoid* pointer = nullptr;
    };
    ClientArray* clientArray(GLenum array);
    void setPointer(Entry entry, GLenum array, GLint size, GLenum type, GLsizei stride,
                    const GLvoid* pointer);
    void drawArrays(const std::vector<double>& args);

    double submit(RecordedCall call);
    double execute(RecordedCall call);
    void replayList(GLuint list);
    void raise(GLenum error) {
        errors_.push_back(error);
    }
    Matrix4& top();
    void multiplyTop(const Matrix4& m);
    void addVertex(double x, double y, double z, double w);
    void popAttrib();
    GLuint quadricId(const GLUquadric* quadric) const;
    void queryDoubles(GLenum pname, GLdouble* params) const;

    bool keepLog_ = true;
    std::vector<RecordedCall> calls_;
    std::vector<RecordedPrimitive> primitives_;
    std::vector<GLenum> errors_;
    size_t errorsReported_ = 0;

    std::map<GLuint, std::vector<RecordedCall>> lists_;
    std::set<GLuint> reservedLists_;
    GLuint nextList_ = 1;
    std::vector<RecordedCall> pending_;  // the list being compiled
    GLuint compiling_ = 0;
    GLenum compileMode_ = 0;
    int replayDepth_ = 0;

    bool inBegin_ = false;
    RecordedPrimitive current_;

    AttribState state_;
    std::set<GLenum> enabled_;
    std::vector<SavedAttribs> attribStack_;
    GLenum matrixMode_ = GL_MODELVIEW;
    std::array<std::vector<Matrix4>, 3> stacks_;  // model-view, projection, texture
    GLint packAlignment_ = 4;
    GLint unpackAlignment_ = 4;
    GLuint nextTexture_ = 1;
    GLint maxTextureSize_ = 2048;
    GLuint boundTexture2D_ = 0;
    std::set<GLuint> liveTextures_;
    std::map<GLuint, RecordedTexture> textures_;
    std::vector<std::unique_ptr<char>> quadrics_;
    ClientArray vertexArray_, normalArray_, colorArray_, texCoordArray_;

    int framebufferWidth_ = 0;
    int framebufferHeight_ = 0;
    std::vector<uint8_t> framebuffer_;
};

}  // namespace gl

/*
 * Takes OpenGL and GLU calls without drawing: it logs them, keeps the state they would change and
 * collects the vertices of primitives for later inspection. An entry point packs its arguments as
 * doubles into a RecordedCall and hands it to submit, which stores it in pending_ while a display
 * list is being compiled, passes it to execute, or does both. execute logs the call, checks it
 * against Begin/End and updates matrices, attributes and errors. Entry points with results or
 * caller memory do the remaining work themselves around submit. Replaying a list goes through
 * execute again, so the replayed calls also appear in the log.
 */
#include "platform/gl_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gl {

namespace {

// Used to turn degrees into radians, since the rotation and perspective calls take degrees while
// std::sin and std::cos take radians.
constexpr double kPi = 3.14159265358979323846;
// Depth at which replayList stops descending, and also the value reported for GL_MAX_LIST_NESTING,
// so callers are told the limit that is really applied.
constexpr int kMaxListNesting = 64;
constexpr GLbitfield kAllAttribBits = 0xFFFFFFFF;

// Packs arguments of mixed types into the one argument form a RecordedCall has. A double holds
// every 32-bit integer exactly, so enums, bit masks and list numbers survive the trip and can be
// cast back. The braces make a single value one element rather than a vector size.
template <class... A>
std::vector<double> numbers(A... values) {
    return {static_cast<double>(values)...};
}

// Calls that OpenGL executes at once even while a display list is being compiled.
bool isImmediate(Entry entry) {
    switch (entry) {
        case Entry::NewList:
        case Entry::EndList:
        case Entry::VertexPointer:
        case Entry::NormalPointer:
        case Entry::ColorPointer:
        case Entry::TexCoordPointer:
        case Entry::EnableClientState:
        case Entry::DisableClientState:
        case Entry::GenLists:
        case Entry::DeleteLists:
        case Entry::IsList:
        case Entry::IsEnabled:
        case Entry::RenderMode:
        case Entry::Flush:
        case Entry::Finish:
        case Entry::PixelStorei:
        case Entry::GetError:
        case Entry::GetIntegerv:
        case Entry::GetFloatv:
        case Entry::GetDoublev:
        case Entry::ReadPixels:
        case Entry::GenTextures:
        case Entry::DeleteTextures:
        case Entry::NewQuadric:
        case Entry::DeleteQuadric:
        case Entry::QuadricNormals:
        case Entry::QuadricDrawStyle:
        case Entry::QuadricTexture:
        case Entry::ScaleImage: return true;
        // Everything else can be stored in a list. A new entry that returns a value has to be
        // listed above, because submit answers 0 without running a stored call in GL_COMPILE mode.
        default: return false;
    }
}

// Calls allowed between Begin and End.
bool isAllowedInBegin(Entry entry) {
    switch (entry) {
        case Entry::End:
        case Entry::Vertex2f:
        case Entry::Vertex2d:
        case Entry::Vertex3f:
        case Entry::Vertex3d:
        case Entry::Vertex3fv:
        case Entry::Color3f:
        case Entry::Color3d:
        case Entry::Color3ub:
        case Entry::Color4f:
        case Entry::Color4d:
        case Entry::Color3fv:
        case Entry::Color4fv:
        case Entry::Normal3f:
        case Entry::Normal3d:
        case Entry::Normal3fv:
        case Entry::TexCoord2f:
        case Entry::TexCoord2d:
        case Entry::Materialf:
        case Entry::Materialfv:
        // A list may be called inside Begin/End, but that does not exempt its content: execute
        // checks each replayed call against this same table.
        case Entry::CallList:
        case Entry::CallLists: return true;
        default: return false;
    }
}

// How many vertices a primitive of `mode` usually has: room for them is made at Begin, so that a
// small primitive (a marker's triangle, a line segment) allocates once.
size_t typicalVertexCount(GLenum mode) {
    switch (mode) {
        case GL_POINTS: return 1;
        case GL_LINES: return 2;
        case GL_TRIANGLES: return 3;
        // Only a starting capacity: strips, fans and polygons with more vertices simply make the
        // vector grow.
        default: return 4;
    }
}

// The attribute group (PushAttrib) that saves the enable flag of a capability.
GLbitfield capabilityGroup(GLenum cap) {
    if (cap >= GL_CLIP_PLANE0 && cap <= GL_CLIP_PLANE0 + 5) return GL_TRANSFORM_BIT;
    if (cap >= GL_LIGHT0 && cap <= GL_LIGHT7) return GL_LIGHTING_BIT;
    switch (cap) {
        case GL_LIGHTING:
        case GL_COLOR_MATERIAL: return GL_LIGHTING_BIT;
        case GL_LINE_SMOOTH:
        case GL_LINE_STIPPLE: return GL_LINE_BIT;
        case GL_POINT_SMOOTH: return GL_POINT_BIT;
        case GL_CULL_FACE:
        case GL_POLYGON_SMOOTH:
        case GL_POLYGON_STIPPLE:
        case GL_POLYGON_OFFSET_FILL:
        case GL_POLYGON_OFFSET_LINE:
        case GL_POLYGON_OFFSET_POINT: return GL_POLYGON_BIT;
        case GL_DEPTH_TEST: return GL_DEPTH_BUFFER_BIT;
        case GL_BLEND:
        case GL_DITHER:
        case GL_ALPHA_TEST:
        case GL_COLOR_LOGIC_OP: return GL_COLOR_BUFFER_BIT;
        case GL_NORMALIZE: return GL_TRANSFORM_BIT;
        case GL_TEXTURE_1D:
        case GL_TEXTURE_2D: return GL_TEXTURE_BIT;
        case GL_FOG: return GL_FOG_BIT;
        case GL_SCISSOR_TEST: return GL_SCISSOR_BIT;
        case GL_STENCIL_TEST: return GL_STENCIL_BUFFER_BIT;
        // An unlisted capability belongs to no group, so popAttrib restores it only when the mask
        // has GL_ENABLE_BIT.
        default: return 0;
    }
}

// Channels per pixel, used to work out row sizes in client memory. Formats not listed, such as
// GL_LUMINANCE, GL_ALPHA or GL_DEPTH_COMPONENT, count as one channel.
int componentsOf(GLenum format) {
    switch (format) {
        case GL_RGB:
        case GL_BGR: return 3;
        case GL_RGBA:
        case GL_BGRA: return 4;
        case GL_LUMINANCE_ALPHA: return 2;
        default: return 1;
    }
}

// Bytes per channel. Types not listed count as one byte, which is right for GL_UNSIGNED_BYTE and
// GL_BYTE.
int bytesOfType(GLenum type) {
    switch (type) {
        case GL_UNSIGNED_SHORT:
        case GL_SHORT: return 2;
        case GL_UNSIGNED_INT:
        case GL_INT:
        case GL_FLOAT: return 4;
        default: return 1;
    }
}

// Rounds a row's byte count up to the next multiple of the pixel store alignment: 9 bytes with
// alignment 4 give (9 + 3) / 4 * 4 = 12, while 8 stay 8. An alignment of zero or less is treated
// as 1, which avoids a division by zero, since PixelStorei stores its value unchecked.
size_t alignedRow(size_t bytes, GLint alignment) {
    const size_t a = alignment > 0 ? static_cast<size_t>(alignment) : 1;
    return (bytes + a - 1) / a * a;
}

// Matrices are column-major, as OpenGL lays them out: element (row, column) is at column * 4 +
// row, so the offsets of the fourth column sit at 12, 13 and 14.
Matrix4 translation(double x, double y, double z) {
    Matrix4 m = identityMatrix();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// Indices 0, 5 and 10 are the first three diagonal elements; the fourth, at 15, stays 1 so that w
// is untouched.
Matrix4 scaling(double x, double y, double z) {
    Matrix4 m = identityMatrix();
    m[0] = x;
    m[5] = y;
    m[10] = z;
    return m;
}

// Rotation about an axis through the origin, counterclockwise when the axis points at the viewer.
// The axis may have any length, as it is normalized first; a zero axis has no direction and gives
// the identity. For 90 degrees about z, c is 0 and s is 1, so m[1] = 1 and m[4] = -1, which sends
// (1, 0, 0) to (0, 1, 0).
Matrix4 rotation(double degrees, double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0) return identityMatrix();
    x /= length;
    y /= length;
    z /= length;
    const double a = degrees * kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double t = 1 - c;
    Matrix4 m = identityMatrix();
    m[0] = t * x * x + c;
    m[1] = t * x * y + s * z;
    m[2] = t * x * z - s * y;
    m[4] = t * x * y - s * z;
    m[5] = t * y * y + c;
    m[6] = t * y * z + s * x;
    m[8] = t * x * z + s * y;
    m[9] = t * y * z - s * x;
    m[10] = t * z * z + c;
    return m;
}

Matrix4 orthographic(double l, double r, double b, double t, double n, double f) {
    Matrix4 m = identityMatrix();
    if (l == r || b == t || n == f) return m;
    m[0] = 2 / (r - l);
    m[5] = 2 / (t - b);
    m[10] = -2 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    return m;
}

// Divides without checking its ranges, so the caller must rule out equal bounds first, as the
// Frustum case in execute does. It starts from all zeros rather than the identity because m[15]
// has to be 0: together with m[11] = -1 this makes the resulting w equal to -z, the divisor that
// gives perspective.
Matrix4 frustum(double l, double r, double b, double t, double n, double f) {
    Matrix4 m{};
    m[0] = 2 * n / (r - l);
    m[5] = 2 * n / (t - b);
    m[8] = (r + l) / (r - l);
    m[9] = (t + b) / (t - b);
    m[10] = -(f + n) / (f - n);
    m[11] = -1;
    m[14] = -2 * f * n / (f - n);
    return m;
}

// Right-handed cross product, so the order of the operands decides the sign: x cross y gives z, y
// cross x gives -z.
std::array<double, 3> cross(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Scales the vector to length 1 in place. A zero vector is left as it is, which keeps NaN out of
// the matrix when the eye and the centre of a LookAt coincide.
void normalize(std::array<double, 3>& v) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0) return;
    for (double& c : v) c /= length;
}

// The matrix gluLookAt multiplies onto the current one.
Matrix4 lookAt(const std::vector<double>& a) {
    // The nine arguments are the eye (0 to 2), the centre looked at (3 to 5) and the up direction
    // (6 to 8).
    std::array<double, 3> forward{a[3] - a[0], a[4] - a[1], a[5] - a[2]};
    const std::array<double, 3> up{a[6], a[7], a[8]};
    normalize(forward);
    std::array<double, 3> side = cross(forward, up);
    // The up vector need not be perpendicular to the view direction, so the cross product can be
    // shorter than 1 and is normalized here. The second cross product then joins two perpendicular
    // unit vectors and needs no scaling.
    normalize(side);
    const std::array<double, 3> upward = cross(side, forward);
    Matrix4 m = identityMatrix();
    // Writes the three axes as rows of the matrix, which turns world directions into eye
    // directions. The view direction is negated because the eye looks along -z.
    for (int i = 0; i < 3; ++i) {
        m[i * 4 + 0] = side[i];
        m[i * 4 + 1] = upward[i];
        m[i * 4 + 2] = -forward[i];
    }
    // The translation is the right-hand factor and so acts first: the eye moves to the origin
    // before the axes are turned.
    return multiply(m, translation(-a[0], -a[1], -a[2]));
}

// Takes the full vertical angle in degrees and uses half of it: for 90 degrees the half is 45, the
// cotangent is 1 and m[5] = 1. Equal depth planes, a zero aspect or an angle whose half has a zero
// sine would divide by zero and give the identity, so the current matrix stays unchanged after the
// multiplication.
Matrix4 perspective(double fovy, double aspect, double zNear, double zFar) {
    const double radians = fovy / 2 * kPi / 180;
    const double sine = std::sin(radians);
    const double deltaZ = zFar - zNear;
    if (deltaZ == 0 || sine == 0 || aspect == 0) return identityMatrix();
    const double cotangent = std::cos(radians) / sine;
    Matrix4 m = identityMatrix();
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(zFar + zNear) / deltaZ;
    m[11] = -1;
    m[14] = -2 * zNear * zFar / deltaZ;
    m[15] = 0;
    return m;
}

// Reads 16 consecutive numbers, already in column-major order; args must hold at least first + 16
// of them, as no bound is checked.
Matrix4 matrixFrom(const std::vector<double>& args, size_t first) {
    Matrix4 m{};
    for (size_t i = 0; i < 16; ++i) m[i] = args[first + i];
    return m;
}

}  // namespace

Matrix4 identityMatrix() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Column-major product a * b. Applied to a point, b acts first and a second, so the order of the
// arguments matters. The result is built in a separate matrix, which lets a caller assign it back
// to one of the operands, as multiplyTop does.
Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 r{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
            r[column * 4 + row] = sum;
        }
    return r;
}

// Multiplies the matrix by a column vector. There is no division by w, so the result is still
// homogeneous.
std::array<double, 4> transform(const Matrix4& m, const std::array<double, 4>& p) {
    std::array<double, 4> r{};
    for (int row = 0; row < 4; ++row)
        r[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row] * p[3];
    return r;
}

// Each matrix stack starts with one identity matrix. PopMatrix refuses to remove the last one, so
// top() can call back() without checking for an empty stack.
GlRecorder::GlRecorder() {
    for (auto& stack : stacks_) stack.assign(1, identityMatrix());
    enabled_.insert(GL_DITHER);  // the only capability OpenGL starts with enabled
}

GlRecorder::~GlRecorder() = default;

// Returns copies in log order, so the result outlives a later clearLog. Calls replayed from a list
// are included beside the CallList that caused them, and so are calls that raised an error in
// execute, because logging comes first.
std::vector<RecordedCall> GlRecorder::callsTo(Entry entry) const {
    std::vector<RecordedCall> found;
    for (const auto& call : calls_)
        if (call.entry == entry) found.push_back(call);
    return found;
}

size_t GlRecorder::count(Entry entry) const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [entry](const auto& c) { return c.entry == entry; }));
}

std::vector<RecordedPrimitive> GlRecorder::primitivesOf(GLenum mode) const {
    std::vector<RecordedPrimitive> found;
    for (const auto& primitive : primitives_)
        if (primitive.mode == mode) found.push_back(primitive);
    return found;
}

// Empties the records but leaves the state alone: matrices, attributes, display lists and textures
// carry on. errorsReported_ is an index into errors_, so it must go back to 0 together with it, or
// GetError would skip errors raised later.
void GlRecorder::clearLog() {
    calls_.clear();
    primitives_.clear();
    errors_.clear();
    errorsReported_ = 0;
}

// Gives the stored calls of a finished list, or null when there are none under that number. While
// a list is being compiled again, this still shows its former content, because EndList does the
// replacement. The pointer must not be kept beyond a DeleteLists of that number.
const std::vector<RecordedCall>* GlRecorder::list(GLuint list) const {
    auto found = lists_.find(list);
    return found == lists_.end() ? nullptr : &found->second;
}

// Sets the image ReadPixels serves, four bytes per pixel with row 0 at window y = 0. Negative
// sizes become 0. The data is cut or padded with zeros to width * height * 4 bytes, so 2 by 2
// pixels always occupy 16 bytes; ReadPixels checks coordinates only against the width and height
// and depends on this size.
void GlRecorder::setFramebuffer(int width, int height, std::vector<uint8_t> rgba) {
    framebufferWidth_ = std::max(0, width);
    framebufferHeight_ = std::max(0, height);
    framebuffer_ = std::move(rgba);
    framebuffer_.resize(static_cast<size_t>(framebufferWidth_) * framebufferHeight_ * 4, 0);
}

// The top of the stack selected by MatrixMode: index 0 is modelview, 1 projection, 2 texture. A
// mode other than these falls back to modelview; PushMatrix and PopMatrix choose their stack by
// the same rule and must stay in step with it.
Matrix4& GlRecorder::top() {
    switch (matrixMode_) {
        case GL_PROJECTION: return stacks_[1].back();
        case GL_TEXTURE: return stacks_[2].back();
        default: return stacks_[0].back();
    }
}

// The new matrix goes on the right, as in OpenGL, so the transformation given last is the first to
// act on a vertex. After a Translate and then a Scale, points are scaled first and moved
// afterwards.
void GlRecorder::multiplyTop(const Matrix4& m) {
    Matrix4& current = top();
    current = multiply(current, m);
}

void GlRecorder::addVertex(double x, double y, double z, double w) {
    // OpenGL leaves a vertex outside Begin/End undefined: nothing is drawn.
    if (!inBegin_ || !keepLog_) return;
    // Freezes the current colour, normal, texture coordinate and eye position in the vertex. Later
    // changes to the state or the modelview matrix therefore do not affect vertices already
    // recorded.
    RecordedVertex vertex;
    vertex.position = {x, y, z, w};
    vertex.eye = transform(modelview(), vertex.position);
    vertex.color = state_.color;
    vertex.normal = state_.normal;
    vertex.texCoord = state_.texCoord;
    current_.vertices.push_back(vertex);
}

void GlRecorder::replayList(GLuint list) {
    auto found = lists_.find(list);
    if (found == lists_.end()) return;  // OpenGL ignores a list number that names no list
    // Ends a list that calls itself, directly or through others, which would otherwise recurse
    // without end. The calls beyond the limit are dropped without an error.
    if (replayDepth_ >= kMaxListNesting) return;
    ++replayDepth_;
    // Read in place: a list holds no call that changes the table of lists (NewList, EndList,
    // DeleteLists and GenLists run at once and are never stored), and the map keeps its entries
    // where they are while others are added.
    for (const auto& call : found->second) execute(call);
    --replayDepth_;
}

// Restores the groups named in the mask given to the matching PushAttrib. The snapshot holds the
// whole state whatever the mask was, so the mask is applied only here; fields outside it keep
// their present values.
void GlRecorder::popAttrib() {
    if (attribStack_.empty()) {
        raise(GL_STACK_UNDERFLOW);
        return;
    }
    SavedAttribs saved = std::move(attribStack_.back());
    attribStack_.pop_back();
    const GLbitfield mask = saved.mask;
    if (mask & GL_CURRENT_BIT) {
        state_.color = saved.state.color;
        state_.normal = saved.state.normal;
        state_.texCoord = saved.state.texCoord;
        state_.rasterPosition = saved.state.rasterPosition;
        state_.rasterEye = saved.state.rasterEye;
    }
    if (mask & GL_LINE_BIT) state_.lineWidth = saved.state.lineWidth;
    if (mask & GL_POINT_BIT) state_.pointSize = saved.state.pointSize;
    if (mask & GL_LIST_BIT) state_.listBase = saved.state.listBase;
    if (mask & GL_VIEWPORT_BIT) state_.viewport = saved.state.viewport;
    // Looks at the capabilities enabled now or at the time of the push; one in neither set is off
    // both times and needs nothing. If GL_BLEND was on at the push and GL_FOG was switched on
    // since, both are visited: blend is inserted again and fog is erased, provided the mask covers
    // their groups.
    std::set<GLenum> caps = enabled_;
    caps.insert(saved.enabled.begin(), saved.enabled.end());
    for (GLenum cap : caps) {
        if (!(mask & GL_ENABLE_BIT) && !(mask & capabilityGroup(cap))) continue;
        if (saved.enabled.count(cap))
            enabled_.insert(cap);
        else
            enabled_.erase(cap);
    }
}

// Decides whether a call is stored, run or both. With GL_COMPILE a storable call only goes to
// pending_ and has no effect yet, hence the result 0. With GL_COMPILE_AND_EXECUTE a copy is stored
// and the original runs. Outside a list, and for immediate entries, it just runs.
double GlRecorder::submit(RecordedCall call) {
    if (compiling_ != 0 && !isImmediate(call.entry)) {
        if (compileMode_ != GL_COMPILE_AND_EXECUTE) {
            pending_.push_back(std::move(call));
            return 0;
        }
        pending_.push_back(call);
    }
    return execute(std::move(call));
}

double GlRecorder::execute(RecordedCall logged) {
    // The log keeps the call itself (without a log, this call's own argument does); `a` refers to
    // its numbers there, so nothing below may add to the log before it has read them (CallLists
    // copies its offsets first).
    if (keepLog_) calls_.push_back(std::move(logged));
    const RecordedCall& call = keepLog_ ? calls_.back() : logged;
    const std::vector<double>& a = call.args;
    // The offending call stays in the log and changes no state here; only the error tells that it
    // was refused.
    if (inBegin_ && !isAllowedInBegin(call.entry)) {
        raise(GL_INVALID_OPERATION);
        return 0;
    }
    switch (call.entry) {
        case Entry::Begin:
            if (inBegin_) {
                raise(GL_INVALID_OPERATION);
                break;
            }
            inBegin_ = true;
            current_ = RecordedPrimitive{static_cast<GLenum>(a[0]), {}};
            // Without a log addVertex stores nothing, so no room is needed, but inBegin_ is still
            // tracked and misplaced calls still raise errors.
            if (keepLog_) current_.vertices.reserve(typicalVertexCount(current_.mode));
            break;
        case Entry::End:
            if (!inBegin_) {
                raise(GL_INVALID_OPERATION);
                break;
            }
            inBegin_ = false;
            if (keepLog_) primitives_.push_back(std::move(current_));
            current_ = {};
            break;
        case Entry::Vertex2f:
        case Entry::Vertex2d: addVertex(a[0], a[1], 0, 1); break;
        case Entry::Vertex3f:
        case Entry::Vertex3d:
        case Entry::Vertex3fv: addVertex(a[0], a[1], a[2], 1); break;
        case Entry::Color3f:
        case Entry::Color3d:
        case Entry::Color3fv:
            state_.color = {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2]), 1};
            break;
        case Entry::Color3ub:
            // Bytes run from 0 to 255 and are brought to the 0 to 1 range of the other colour
            // calls: 51 becomes 0.2. The three-component forms set alpha to 1.
            state_.color = {static_cast<float>(a[0] / 255), static_cast<float>(a[1] / 255),
                            static_cast<float>(a[2] / 255), 1};
            break;
        case Entry::Color4f:
        case Entry::Color4d:
        case Entry::Color4fv:
            state_.color = {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2]),
                            static_cast<float>(a[3])};
            break;
        case Entry::Normal3f:
        case Entry::Normal3d:
        case Entry::Normal3fv:
            state_.normal = {static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])};
            break;
        case Entry::TexCoord2f:
        case Entry::TexCoord2d: state_.texCoord = {static_cast<float>(a[0]), static_cast<float>(a[1])}; break;
        case Entry::DrawArrays: drawArrays(a); break;
        case Entry::RasterPos2f:
        case Entry::RasterPos3f:
            // RasterPos2f has only two arguments, so a[2] may be read only for the three-component
            // form; otherwise z is 0.
            state_.rasterPosition = {a[0], a[1], call.entry == Entry::RasterPos3f ? a[2] : 0, 1};
            // The eye position is fixed with the modelview matrix of this moment, so matrix
            // changes made afterwards do not move the raster position.
            state_.rasterEye = transform(modelview(), state_.rasterPosition);
            break;
        case Entry::MatrixMode: matrixMode_ = static_cast<GLenum>(a[0]); break;
        case Entry::LoadIdentity: top() = identityMatrix(); break;
        case Entry::PushMatrix: {
            auto& stack = matrixMode_ == GL_PROJECTION ? stacks_[1]
                          : matrixMode_ == GL_TEXTURE  ? stacks_[2]
                                                       : stacks_[0];
            // The new top is a copy of the old one, so transformations continue from the current
            // matrix and PopMatrix returns to the state before them.
            stack.push_back(stack.back());
            break;
        }
        case Entry::PopMatrix: {
            auto& stack = matrixMode_ == GL_PROJECTION ? stacks_[1]
                          : matrixMode_ == GL_TEXTURE  ? stacks_[2]
                                                       : stacks_[0];
            if (stack.size() <= 1)
                raise(GL_STACK_UNDERFLOW);
            else
                stack.pop_back();
            break;
        }
        case Entry::Translatef:
        case Entry::Translated: multiplyTop(translation(a[0], a[1], a[2])); break;
        case Entry::Scalef:
        case Entry::Scaled: multiplyTop(scaling(a[0], a[1], a[2])); break;
        case Entry::Rotatef:
        case Entry::Rotated: multiplyTop(rotation(a[0], a[1], a[2], a[3])); break;
        case Entry::Ortho:
            if (a[0] == a[1] || a[2] == a[3] || a[4] == a[5])
                raise(GL_INVALID_VALUE);
            else
                multiplyTop(orthographic(a[0], a[1], a[2], a[3], a[4], a[5]));
            break;
        case Entry::Frustum:
            // Frustum needs both depth planes in front of the eye and no empty range. This check
            // also protects the unguarded divisions in frustum(); on an error the current matrix
            // stays as it was.
            if (a[4] <= 0 || a[5] <= 0 || a[0] == a[1] || a[2] == a[3] || a[4] == a[5])
                raise(GL_INVALID_VALUE);
            else
                multiplyTop(frustum(a[0], a[1], a[2], a[3], a[4], a[5]));
            break;
        // GLU defines the 2D form as an orthographic projection with depth from -1 to 1.
        case Entry::Ortho2D: multiplyTop(orthographic(a[0], a[1], a[2], a[3], -1, 1)); break;
        case Entry::LookAt: multiplyTop(lookAt(a)); break;
        case Entry::Perspective: multiplyTop(perspective(a[0], a[1], a[2], a[3])); break;
        case Entry::LoadMatrixf: top() = matrixFrom(a, 0); break;
        case Entry::MultMatrixf:
        case Entry::MultMatrixd: multiplyTop(matrixFrom(a, 0)); break;
        case Entry::Viewport:
            if (a[2] < 0 || a[3] < 0)
                raise(GL_INVALID_VALUE);
            else
                state_.viewport = {static_cast<GLint>(a[0]), static_cast<GLint>(a[1]),
                                   static_cast<GLint>(a[2]), static_cast<GLint>(a[3])};
            break;
        case Entry::Enable: enabled_.insert(static_cast<GLenum>(a[0])); break;
        case Entry::Disable: enabled_.erase(static_cast<GLenum>(a[0])); break;
        case Entry::PushAttrib:
            // Saves the complete state and the set of enabled capabilities next to the mask;
            // popAttrib later picks out the groups the mask names.
            attribStack_.push_back(SavedAttribs{static_cast<GLbitfield>(a[0]), state_, enabled_});
            break;
        case Entry::PopAttrib: popAttrib(); break;
        case Entry::LineWidth:
            // Zero, negative values and the like are refused with an error, and the previous width
            // stays in force.
            if (a[0] <= 0)
                raise(GL_INVALID_VALUE);
            else
                state_.lineWidth = static_cast<float>(a[0]);
            break;
        case Entry::PointSize:
            if (a[0] <= 0)
                raise(GL_INVALID_VALUE);
            else
                state_.pointSize = static_cast<float>(a[0]);
            break;
        case Entry::ListBase: state_.listBase = static_cast<GLuint>(a[0]); break;
        // The list number is read from the log entry before the replay starts. The replay may
        // append to the log and move its entries, so `a` must not be used after this call.
        case Entry::CallList: replayList(static_cast<GLuint>(a[0])); break;
        case Entry::CallLists: {
            // args: n, type, then the n offsets; OpenGL adds each (signed for GL_BYTE) to the base.
            // Copied: each replay adds to the log that holds them.
            const std::vector<double> offsets(a.begin() + std::min<size_t>(2, a.size()), a.end());
            // The sum is formed in 64-bit signed numbers so that negative offsets work: base 1000
            // with offset -1 calls list 999. The base is read afresh for each offset, so a
            // replayed list that changes it affects the ones that follow.
            for (double offset : offsets)
                replayList(static_cast<GLuint>(static_cast<int64_t>(state_.listBase) +
                                               static_cast<int64_t>(offset)));
            break;
        }
        case Entry::PixelStorei:
            if (a[0] == GL_PACK_ALIGNMENT) packAlignment_ = static_cast<GLint>(a[1]);
            if (a[0] == GL_UNPACK_ALIGNMENT) unpackAlignment_ = static_cast<GLint>(a[1]);
            break;
        case Entry::BindTexture:
            if (a[0] == GL_TEXTURE_2D) boundTexture2D_ = static_cast<GLuint>(a[1]);
            break;
        case Entry::GetError: {
            // Hands out errors in the order they were raised, one per call, and then GL_NO_ERROR.
            // Only the index advances; the errors themselves stay in errors_ until clearLog.
            if (errorsReported_ < errors_.size()) return static_cast<double>(errors_[errorsReported_++]);
            return GL_NO_ERROR;
        }
        // Entries without a case change no state here and are simply logged.
        default: break;
    }
    return 0;
}

// --- Entries whose arguments are all numbers ---

#define ORVANTA_GL_RECORD_SCALAR(ret, name, params, args)                         \
    ret GlRecorder::name params {                                                 \
        return static_cast<ret>(submit(RecordedCall{Entry::name, numbers args})); \
    }
// Expands to one member function per listed entry, which packs its arguments, calls submit and
// casts the double back to the return type. An entry added to these lists needs a case in execute
// only if it has to change state or return something other than 0.
ORVANTA_GL_SCALAR_ENTRIES(ORVANTA_GL_RECORD_SCALAR)
ORVANTA_GLU_SCALAR_ENTRIES(ORVANTA_GL_RECORD_SCALAR)
#undef ORVANTA_GL_RECORD_SCALAR

// --- Entries with pointers or results ---

void GlRecorder::Vertex3fv(const GLfloat* v) {
    // The pointer forms copy their values at the time of the call, so a display list keeps the
    // numbers and the caller may reuse its array straight away.
    submit({Entry::Vertex3fv, numbers(v[0], v[1], v[2])});
}
void GlRecorder::Normal3fv(const GLfloat* v) {
    submit({Entry::Normal3fv, numbers(v[0], v[1], v[2])});
}
void GlRecorder::Color3fv(const GLfloat* v) {
    submit({Entry::Color3fv, numbers(v[0], v[1], v[2])});
}
void GlRecorder::Color4fv(const GLfloat* v) {
    submit({Entry::Color4fv, numbers(v[0], v[1], v[2], v[3])});
}

// Reads exactly 16 values, in the column-major order that matrixFrom expects.
void GlRecorder::LoadMatrixf(const GLfloat* m) {
    submit({Entry::LoadMatrixf, std::vector<double>(m, m + 16)});
}
void GlRecorder::MultMatrixf(const GLfloat* m) {
    submit({Entry::MultMatrixf, std::vector<double>(m, m + 16)});
}
void GlRecorder::MultMatrixd(const GLdouble* m) {
    submit({Entry::MultMatrixd, std::vector<double>(m, m + 16)});
}

// The plane number comes first in the record, followed by the four equation coefficients as given;
// they are not transformed by the modelview matrix.
void GlRecorder::ClipPlane(GLenum plane, const GLdouble* e) {
    submit({Entry::ClipPlane, numbers(plane, e[0], e[1], e[2], e[3])});
}

namespace {
// How many values the vector calls read for a parameter. The caller's array must hold at least
// that many: four for GL_DIFFUSE, three for GL_SPOT_DIRECTION, and one for names not listed, such
// as GL_SHININESS.
int lightValueCount(GLenum pname) {
    switch (pname) {
        case GL_POSITION:
        case GL_AMBIENT:
        case GL_DIFFUSE:
        case GL_SPECULAR:
        case GL_EMISSION:
        case GL_AMBIENT_AND_DIFFUSE:
        case GL_LIGHT_MODEL_AMBIENT: return 4;
        case GL_SPOT_DIRECTION:
        case GL_COLOR_INDEXES: return 3;
        default: return 1;
    }
}
}  // namespace

// The number of values depends on pname, so the record has a variable length: light, pname, then
// the values. GL_POSITION gives six numbers in all, a single-valued parameter three.
void GlRecorder::Lightfv(GLenum light, GLenum pname, const GLfloat* p) {
    std::vector<double> args = numbers(light, pname);
    args.insert(args.end(), p, p + lightValueCount(pname));
    submit({Entry::Lightfv, std::move(args)});
}

void GlRecorder::LightModelfv(GLenum pname, const GLfloat* p) {
    std::vector<double> args = numbers(pname);
    args.insert(args.end(), p, p + lightValueCount(pname));
    submit({Entry::LightModelfv, std::move(args)});
}

// Same layout as Lightfv, with the face in place of the light. It may be called between Begin and
// End, unlike the light calls.
void GlRecorder::Materialfv(GLenum face, GLenum pname, const GLfloat* p) {
    std::vector<double> args = numbers(face, pname);
    args.insert(args.end(), p, p + lightValueCount(pname));
    submit({Entry::Materialfv, std::move(args)});
}

// Logged before the checks, so a refused NewList also shows up in the log. List number 0 is
// refused, which lets compiling_ == 0 mean that no list is open.
void GlRecorder::NewList(GLuint list, GLenum mode) {
    submit({Entry::NewList, numbers(list, mode)});
    if (list == 0 || (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE)) {
        raise(list == 0 ? GL_INVALID_VALUE : GL_INVALID_ENUM);
        return;
    }
    if (compiling_ != 0 || inBegin_) {
        raise(GL_INVALID_OPERATION);
        return;
    }
    // From here on submit diverts storable calls into pending_. The number counts as reserved at
    // once, although the list gets its content only in EndList.
    compiling_ = list;
    compileMode_ = mode;
    pending_.clear();
    reservedLists_.insert(list);
}

void GlRecorder::EndList() {
    submit({Entry::EndList, {}});
    if (compiling_ == 0) {
        raise(GL_INVALID_OPERATION);
        return;
    }
    // The new content replaces the list only now, as in OpenGL.
    lists_[compiling_] = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. Resetting
    // compiling_ afterwards makes submit run calls directly again.
    pending_.clear();
    compiling_ = 0;
    compileMode_ = 0;
}

// Reserves a block of consecutive numbers and returns the first. If nextList_ is 5, a range of 3
// reserves 5, 6 and 7, returns 5 and leaves nextList_ at 8. A range of zero or less reserves
// nothing and returns 0, which is not a valid list number.
GLuint GlRecorder::GenLists(GLsizei range) {
    submit({Entry::GenLists, numbers(range)});
    if (range <= 0) return 0;
    const GLuint first = nextList_;
    for (GLsizei i = 0; i < range; ++i) reservedLists_.insert(first + static_cast<GLuint>(i));
    nextList_ += static_cast<GLuint>(range);
    return first;
}

// Removes both the content and the reservation of each number in the range. Numbers without a list
// are passed over, and a range of zero or less deletes nothing.
void GlRecorder::DeleteLists(GLuint list, GLsizei range) {
    submit({Entry::DeleteLists, numbers(list, range)});
    for (GLsizei i = 0; i < range; ++i) {
        lists_.erase(list + static_cast<GLuint>(i));
        reservedLists_.erase(list + static_cast<GLuint>(i));
    }
}

GLboolean GlRecorder::IsList(GLuint list) {
    submit({Entry::IsList, numbers(list)});
    return lists_.count(list) ? GL_TRUE : GL_FALSE;
}

// Turns the array into doubles right away, because the record may be stored in a list and replayed
// after the caller's memory is gone. The count and type come first in the record; execute skips
// these two when it reads the offsets.
void GlRecorder::CallLists(GLsizei n, GLenum type, const GLvoid* lists) {
    std::vector<double> args = numbers(n, type);
    for (GLsizei i = 0; i < n; ++i) {
        switch (type) {
            case GL_BYTE: args.push_back(static_cast<const GLbyte*>(lists)[i]); break;
            case GL_UNSIGNED_BYTE: args.push_back(static_cast<const GLubyte*>(lists)[i]); break;
            case GL_SHORT: args.push_back(static_cast<const GLshort*>(lists)[i]); break;
            case GL_UNSIGNED_SHORT: args.push_back(static_cast<const GLushort*>(lists)[i]); break;
            case GL_INT: args.push_back(static_cast<const GLint*>(lists)[i]); break;
            case GL_UNSIGNED_INT: args.push_back(static_cast<const GLuint*>(lists)[i]); break;
            case GL_FLOAT: args.push_back(static_cast<const GLfloat*>(lists)[i]); break;
            // An unknown type leaves the element size unknown, so the array cannot be read; the
            // call is dropped before it reaches the log or a list.
            default: raise(GL_INVALID_ENUM); return;
        }
    }
    submit({Entry::CallLists, std::move(args)});
}

void GlRecorder::Bitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
                        GLfloat ymove, const GLubyte* bitmap) {
    std::vector<double> args = numbers(width, height, xorig, yorig, xmove, ymove);
    if (bitmap && width > 0 && height > 0) {
        // One bit per pixel, rounded up to whole bytes and then to the unpack alignment: a width
        // of 10 takes 2 bytes, or 4 with alignment 4. The record holds the rows with their
        // padding, so the source must provide row * height bytes, and the alignment in force now
        // decides the layout.
        const size_t row = alignedRow((static_cast<size_t>(width) + 7) / 8, unpackAlignment_);
        args.insert(args.end(), bitmap, bitmap + row * static_cast<size_t>(height));
    }
    submit({Entry::Bitmap, std::move(args)});
}

GLboolean GlRecorder::IsEnabled(GLenum cap) {
    submit({Entry::IsEnabled, numbers(cap)});
    return enabled(cap) ? GL_TRUE : GL_FALSE;
}

// Answers from the tracked state, even while a list is being compiled. GL_VIEWPORT writes four
// values, so params needs room for them; the other names write one, and a name not handled here
// writes 0.
void GlRecorder::GetIntegerv(GLenum pname, GLint* params) {
    submit({Entry::GetIntegerv, numbers(pname)});
    switch (pname) {
        case GL_VIEWPORT: std::copy(state_.viewport.begin(), state_.viewport.end(), params); break;
        case GL_MATRIX_MODE: params[0] = static_cast<GLint>(matrixMode_); break;
        case GL_LIST_BASE: params[0] = static_cast<GLint>(state_.listBase); break;
        // 0 when no list is open, the same meaning compiling_ has in submit.
        case GL_LIST_INDEX: params[0] = static_cast<GLint>(compiling_); break;
        case GL_LIST_MODE: params[0] = static_cast<GLint>(compileMode_); break;
        case GL_PACK_ALIGNMENT: params[0] = packAlignment_; break;
        case GL_UNPACK_ALIGNMENT: params[0] = unpackAlignment_; break;
        case GL_MAX_LIST_NESTING: params[0] = kMaxListNesting; break;
        case GL_MAX_TEXTURE_SIZE: params[0] = maxTextureSize_; break;
        case GL_TEXTURE_BINDING_2D: params[0] = static_cast<GLint>(boundTexture2D_); break;
        case GL_MODELVIEW_STACK_DEPTH: params[0] = static_cast<GLint>(stacks_[0].size()); break;
        case GL_PROJECTION_STACK_DEPTH: params[0] = static_cast<GLint>(stacks_[1].size()); break;
        default: params[0] = 0; break;
    }
}

void GlRecorder::GetFloatv(GLenum pname, GLfloat* params) {
    submit({Entry::GetFloatv, numbers(pname)});
    // Collects the answer in a buffer large enough for a matrix, then copies only as many values
    // as the name has. A caller asking for one number may pass a single float, so these counts
    // must agree with what queryDoubles writes for each name.
    GLdouble values[16] = {};
    queryDoubles(pname, values);
    const int n = (pname == GL_MODELVIEW_MATRIX || pname == GL_PROJECTION_MATRIX) ? 16
                  : (pname == GL_VIEWPORT || pname == GL_CURRENT_COLOR)           ? 4
                                                                                  : 1;
    for (int i = 0; i < n; ++i) params[i] = static_cast<GLfloat>(values[i]);
}

// Writes straight into the caller's array, which must hold 16 values for a matrix and four for the
// viewport or the colour.
void GlRecorder::GetDoublev(GLenum pname, GLdouble* params) {
    submit({Entry::GetDoublev, numbers(pname)});
    queryDoubles(pname, params);
}

void GlRecorder::queryDoubles(GLenum pname, GLdouble* params) const {
    switch (pname) {
        // begin() and end() come from two separate calls, so modelview() and projection() have to
        // return references to the stored matrix; copies would give iterators into different
        // objects.
        case GL_MODELVIEW_MATRIX: std::copy(modelview().begin(), modelview().end(), params); break;
        case GL_PROJECTION_MATRIX: std::copy(projection().begin(), projection().end(), params); break;
        case GL_VIEWPORT: std::copy(state_.viewport.begin(), state_.viewport.end(), params); break;
        case GL_CURRENT_COLOR: std::copy(state_.color.begin(), state_.color.end(), params); break;
        case GL_LINE_WIDTH: params[0] = state_.lineWidth; break;
        case GL_POINT_SIZE: params[0] = state_.pointSize; break;
        default: params[0] = 0; break;
    }
}

void GlRecorder::ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                            GLvoid* pixels) {
    submit({Entry::ReadPixels, numbers(x, y, width, height, format, type)});
    if (!pixels || width <= 0 || height <= 0) return;
    const int components = componentsOf(format);
    const size_t pixelBytes = static_cast<size_t>(components) * bytesOfType(type);
    // Rows in the caller's buffer are padded to the pack alignment: 3 pixels of GL_RGB are 9
    // bytes, and with alignment 4 each row takes 12. The buffer must hold stride * height bytes.
    const size_t stride = alignedRow(pixelBytes * static_cast<size_t>(width), packAlignment_);
    auto* out = static_cast<uint8_t*>(pixels);
    // Clears the whole area first, padding included. Pixels outside the framebuffer are skipped
    // below and therefore read as 0, and so does the entire result for types other than
    // GL_UNSIGNED_BYTE.
    std::memset(out, 0, stride * static_cast<size_t>(height));
    if (type != GL_UNSIGNED_BYTE) return;
    const bool bgr = format == GL_BGR || format == GL_BGRA;
    for (GLsizei row = 0; row < height; ++row) {
        for (GLsizei column = 0; column < width; ++column) {
            const int fx = x + column;
            const int fy = y + row;
            // The requested rectangle may lie partly or wholly outside the framebuffer, also at
            // negative coordinates; this test keeps the index into framebuffer_ in range.
            if (fx < 0 || fy < 0 || fx >= framebufferWidth_ || fy >= framebufferHeight_) continue;
            const uint8_t* source = &framebuffer_[(static_cast<size_t>(fy) * framebufferWidth_ + fx) * 4];
            uint8_t* target =
                out + static_cast<size_t>(row) * stride + static_cast<size_t>(column) * components;
            if (components >= 3) {
                // The framebuffer holds RGBA, so the BGR formats exchange the first and third
                // channel while green stays in place.
                target[0] = source[bgr ? 2 : 0];
                target[1] = source[1];
                target[2] = source[bgr ? 0 : 2];
                if (components == 4) target[3] = source[3];
            } else {
                target[0] = source[0];
            }
        }
    }
}

// Names come from a counter that only goes up, so the name of a deleted texture is not handed out
// again. The textures have no image until TexImage2D is called with them bound.
void GlRecorder::GenTextures(GLsizei n, GLuint* textures) {
    submit({Entry::GenTextures, numbers(n)});
    for (GLsizei i = 0; i < n; ++i) {
        textures[i] = nextTexture_++;
        liveTextures_.insert(textures[i]);
    }
}

// The names are copied into the record before submit, so the log keeps them. Deleting the bound
// texture sets the binding back to 0, as OpenGL does, so a later TexImage2D does not store an
// image under the deleted name.
void GlRecorder::DeleteTextures(GLsizei n, const GLuint* textures) {
    std::vector<double> args = numbers(n);
    for (GLsizei i = 0; i < n; ++i) args.push_back(textures[i]);
    submit({Entry::DeleteTextures, std::move(args)});
    for (GLsizei i = 0; i < n; ++i) {
        liveTextures_.erase(textures[i]);
        textures_.erase(textures[i]);
        if (boundTexture2D_ == textures[i]) boundTexture2D_ = 0;
    }
}

// Null until an image has been given to that texture, and again after it is deleted; a name from
// GenTextures alone is not enough.
const RecordedTexture* GlRecorder::texture(GLuint name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : &found->second;
}

void GlRecorder::TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                            GLint border, GLenum format, GLenum type, const GLvoid* pixels) {
    submit({Entry::TexImage2D, numbers(target, level, internalFormat, width, height, border, format, type)});
    // The pixels are read now, as OpenGL reads them (a list being compiled only is not executed).
    if (compiling_ != 0 && compileMode_ != GL_COMPILE_AND_EXECUTE) return;
    if (width < 0 || height < 0 || width > maxTextureSize_ || height > maxTextureSize_ || border != 0) {
        raise(GL_INVALID_VALUE);
        return;
    }
    // Images are kept by the name of the bound 2D texture, so other targets and the default
    // texture 0 remain in the log only.
    if (target != GL_TEXTURE_2D || boundTexture2D_ == 0) return;
    RecordedTexture image;
    image.width = width;
    image.height = height;
    image.internalFormat = internalFormat;
    image.format = format;
    // With null pixels or another data type the size and format are still recorded, and texels
    // stays empty.
    if (pixels && type == GL_UNSIGNED_BYTE) {
        const size_t rowBytes = static_cast<size_t>(componentsOf(format)) * static_cast<size_t>(width);
        const size_t stride = alignedRow(rowBytes, unpackAlignment_);
        const auto* in = static_cast<const uint8_t*>(pixels);
        // The copy drops the row padding of the source: 3 pixels of GL_RGB lie 12 bytes apart in
        // memory with alignment 4, but 9 bytes apart in texels. Readers of texels can thus ignore
        // the alignment that was set at upload.
        image.texels.resize(rowBytes * static_cast<size_t>(height));
        for (GLsizei row = 0; row < height; ++row)
            std::memcpy(image.texels.data() + rowBytes * static_cast<size_t>(row),
                        in + stride * static_cast<size_t>(row), rowBytes);
    }
    textures_[boundTexture2D_] = std::move(image);
}

// Turns a handle into its position in quadrics_ plus one, so the log holds small numbers that do
// not depend on memory addresses. 0 stands for null or a handle that NewQuadric did not return.
GLuint GlRecorder::quadricId(const GLUquadric* quadric) const {
    for (size_t i = 0; i < quadrics_.size(); ++i)
        if (reinterpret_cast<const GLUquadric*>(quadrics_[i].get()) == quadric)
            return static_cast<GLuint>(i + 1);
    return 0;
}

GLUquadric* GlRecorder::NewQuadric() {
    // GLUquadric is opaque; any unique address serves as the handle.
    quadrics_.push_back(std::make_unique<char>(0));
    // The handle is added before the call is logged, so the size is already the number quadricId
    // will find for it. Each handle has its own allocation and keeps its address when the vector
    // grows.
    submit({Entry::NewQuadric, numbers(quadrics_.size())});
    return reinterpret_cast<GLUquadric*>(quadrics_.back().get());
}

// Only logs the call. The entry stays in quadrics_, so the numbers of the other quadrics do not
// shift.
void GlRecorder::DeleteQuadric(GLUquadric* q) {
    submit({Entry::DeleteQuadric, numbers(quadricId(q))});
}
void GlRecorder::QuadricNormals(GLUquadric* q, GLenum normal) {
    submit({Entry::QuadricNormals, numbers(quadricId(q), normal)});
}
void GlRecorder::QuadricDrawStyle(GLUquadric* q, GLenum draw) {
    submit({Entry::QuadricDrawStyle, numbers(quadricId(q), draw)});
}
void GlRecorder::QuadricTexture(GLUquadric* q, GLboolean texture) {
    submit({Entry::QuadricTexture, numbers(quadricId(q), texture)});
}
// Unlike the quadric settings above, the shapes are not immediate and can be stored in a list.
// They are recorded by their parameters alone; no vertices are generated for them.
void GlRecorder::Sphere(GLUquadric* q, GLdouble radius, GLint slices, GLint stacks) {
    submit({Entry::Sphere, numbers(quadricId(q), radius, slices, stacks)});
}
void GlRecorder::Cylinder(GLUquadric* q, GLdouble base, GLdouble topRadius, GLdouble height, GLint slices,
                          GLint stacks) {
    submit({Entry::Cylinder, numbers(quadricId(q), base, topRadius, height, slices, stacks)});
}
void GlRecorder::Disk(GLUquadric* q, GLdouble inner, GLdouble outer, GLint slices, GLint loops) {
    submit({Entry::Disk, numbers(quadricId(q), inner, outer, slices, loops)});
}

// Reports problems through its return value, as GLU does, and leaves errors_ alone; 0 means
// success. The input rows follow the unpack alignment and the output rows the pack alignment, so
// the two buffers can have different padding.
GLint GlRecorder::ScaleImage(GLenum format, GLsizei wIn, GLsizei hIn, GLenum typeIn, const void* dataIn,
                             GLsizei wOut, GLsizei hOut, GLenum typeOut, GLvoid* dataOut) {
    submit({Entry::ScaleImage, numbers(format, wIn, hIn, typeIn, wOut, hOut, typeOut)});
    if (wIn <= 0 || hIn <= 0 || wOut <= 0 || hOut <= 0 || !dataIn || !dataOut) return GLU_INVALID_VALUE;
    if (typeIn != GL_UNSIGNED_BYTE || typeOut != GL_UNSIGNED_BYTE) return GLU_INVALID_ENUM;
    // Nearest sample; enough for tests that check sizes and corner colours.
    const size_t components = static_cast<size_t>(componentsOf(format));
    const size_t strideIn = alignedRow(components * static_cast<size_t>(wIn), unpackAlignment_);
    const size_t strideOut = alignedRow(components * static_cast<size_t>(wOut), packAlignment_);
    const auto* in = static_cast<const uint8_t*>(dataIn);
    auto* out = static_cast<uint8_t*>(dataOut);
    for (GLsizei y = 0; y < hOut; ++y) {
        // Integer division picks the source row: from 4 rows to 2, y = 1 reads row 1 * 4 / 2 = 2;
        // from 2 to 4, rows 0 to 3 read 0, 0, 1, 1. As y stays below hOut, the result stays below
        // hIn. Columns work the same way.
        const size_t sy = static_cast<size_t>(y) * static_cast<size_t>(hIn) / static_cast<size_t>(hOut);
        for (GLsizei x = 0; x < wOut; ++x) {
            const size_t sx = static_cast<size_t>(x) * static_cast<size_t>(wIn) / static_cast<size_t>(wOut);
            std::memcpy(out + static_cast<size_t>(y) * strideOut + static_cast<size_t>(x) * components,
                        in + sy * strideIn + sx * components, components);
        }
    }
    return 0;
}

}  // namespace gl

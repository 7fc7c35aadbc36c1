// The call recorder's vertex arrays: the client state of the pointer calls, and DrawArrays, which
// reads the enabled arrays when it is called (so that a list being compiled keeps the values) and
// draws one primitive of their elements.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gl_recorder.h"

namespace gl {

namespace {
template <class... A>
std::vector<double> numbers(A... values) {
    // A double holds a 32-bit enum, count or size exactly, so drawArrays can cast the numbers back
    // without loss.
    return {static_cast<double>(values)...};
}
}  // namespace

// Maps the enum to the member that holds the array's state. The null pointer for other values is
// how EnableClientState and DisableClientState detect a bad enum; an array added here also needs a
// case in clientArrayEnabled.
GlRecorder::ClientArray* GlRecorder::clientArray(GLenum array) {
    switch (array) {
        case GL_VERTEX_ARRAY: return &vertexArray_;
        case GL_NORMAL_ARRAY: return &normalArray_;
        case GL_COLOR_ARRAY: return &colorArray_;
        case GL_TEXTURE_COORD_ARRAY: return &texCoordArray_;
        default: return nullptr;
    }
}

// An unknown array answers false and raises no error, so asking leaves errors() unchanged.
bool GlRecorder::clientArrayEnabled(GLenum array) const {
    switch (array) {
        case GL_VERTEX_ARRAY: return vertexArray_.enabled;
        case GL_NORMAL_ARRAY: return normalArray_.enabled;
        case GL_COLOR_ARRAY: return colorArray_.enabled;
        case GL_TEXTURE_COORD_ARRAY: return texCoordArray_.enabled;
        default: return false;
    }
}

void GlRecorder::EnableClientState(GLenum array) {
    // The call is submitted before the enum is checked, so a refused call is submitted too.
    submit({Entry::EnableClientState, numbers(array)});
    if (ClientArray* found = clientArray(array))
        found->enabled = true;
    else
        raise(GL_INVALID_ENUM);
}

void GlRecorder::DisableClientState(GLenum array) {
    submit({Entry::DisableClientState, numbers(array)});
    if (ClientArray* found = clientArray(array))
        found->enabled = false;
    else
        raise(GL_INVALID_ENUM);
}

// Common end of the four pointer calls. `array` must be one of the four enums clientArray knows,
// because its result is dereferenced unchecked. The enabled flag is left alone, and a refused type
// or stride keeps the array's earlier settings.
void GlRecorder::setPointer(Entry entry, GLenum array, GLint size, GLenum type, GLsizei stride,
                            const GLvoid* pointer) {
    submit({entry, numbers(size, type, stride)});
    if (type != GL_FLOAT && type != GL_DOUBLE) {
        raise(GL_INVALID_ENUM);
        return;
    }
    if (stride < 0) {
        raise(GL_INVALID_VALUE);
        return;
    }
    ClientArray& target = *clientArray(array);
    target.size = size;
    target.type = type;
    target.stride = stride;
    // Only the address is kept, so the caller's memory must stay valid until the last DrawArrays
    // that reads it; values changed in between are the ones drawn.
    target.pointer = pointer;
}

void GlRecorder::VertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    // The size is checked here because the permitted range differs per array. Returning at once
    // means a call with several bad arguments raises one error.
    if (size < 2 || size > 4) {
        submit({Entry::VertexPointer, numbers(size, type, stride)});
        raise(GL_INVALID_VALUE);
        return;
    }
    setPointer(Entry::VertexPointer, GL_VERTEX_ARRAY, size, type, stride, pointer);
}

void GlRecorder::NormalPointer(GLenum type, GLsizei stride, const GLvoid* pointer) {
    // Normals have no size argument; the fixed 3 lets drawArrays read three values
    // unconditionally, and it also appears in the submitted numbers.
    setPointer(Entry::NormalPointer, GL_NORMAL_ARRAY, 3, type, stride, pointer);
}

void GlRecorder::ColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    if (size != 3 && size != 4) {
        submit({Entry::ColorPointer, numbers(size, type, stride)});
        raise(GL_INVALID_VALUE);
        return;
    }
    setPointer(Entry::ColorPointer, GL_COLOR_ARRAY, size, type, stride, pointer);
}

void GlRecorder::TexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    if (size < 1 || size > 4) {
        submit({Entry::TexCoordPointer, numbers(size, type, stride)});
        raise(GL_INVALID_VALUE);
        return;
    }
    setPointer(Entry::TexCoordPointer, GL_TEXTURE_COORD_ARRAY, size, type, stride, pointer);
}

void GlRecorder::DrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (count < 0) {
        submit({Entry::DrawArrays, numbers(mode, first, count)});
        raise(GL_INVALID_VALUE);
        return;
    }
    // The values are read now: a list being compiled keeps them, whatever becomes of the arrays.
    const std::array<const ClientArray*, 4> arrays{&texCoordArray_, &normalArray_, &colorArray_,
                                                   &vertexArray_};
    // An array that is enabled but has a null pointer counts as size 0, the same as a disabled
    // one.
    const auto sizeOf = [](const ClientArray* array) { return array->enabled && array->pointer ? array->size : 0; };
    size_t perElement = 0;
    for (const ClientArray* array : arrays) perElement += static_cast<size_t>(sizeOf(array));
    const bool reads = first >= 0 && vertexArray_.enabled && vertexArray_.pointer;
    // The numbers of the call (mode, first, count, the four arrays' sizes, then the values), made to
    // size at once: a graph draws thousands of markers this way.
    std::vector<double> args;
    // With colours of 4 and vertices of 2 components, a count of 3 needs 3 + 4 + 3 * 6 = 25
    // numbers.
    args.reserve(3 + arrays.size() + (reads ? perElement * static_cast<size_t>(count) : 0));
    args.insert(args.end(), {static_cast<double>(mode), static_cast<double>(first), static_cast<double>(count)});
    for (const ClientArray* array : arrays) args.push_back(sizeOf(array));
    const auto element = [&](const ClientArray& array, GLsizei index) {
        const size_t bytes = array.type == GL_DOUBLE ? sizeof(GLdouble) : sizeof(GLfloat);
        // Stride is in bytes, and 0 means tightly packed: three floats give 12, so index 2 starts
        // at byte 24.
        const size_t stride = array.stride != 0 ? static_cast<size_t>(array.stride) : bytes * array.size;
        const auto* start = static_cast<const uint8_t*>(array.pointer) + stride * static_cast<size_t>(index);
        for (GLint k = 0; k < array.size; ++k) {
            if (array.type == GL_DOUBLE)
                args.push_back(reinterpret_cast<const GLdouble*>(start)[k]);
            else
                args.push_back(reinterpret_cast<const GLfloat*>(start)[k]);
        }
    };
    if (reads) {
        // The order of `arrays` (texture, normal, colour, vertex) fixes the layout that drawArrays
        // unpacks; change both together.
        for (GLsizei i = 0; i < count; ++i)
            for (const ClientArray* array : arrays)
                if (array->enabled && array->pointer) element(*array, first + i);
    }
    submit({Entry::DrawArrays, std::move(args)});
}

// Works only from the packed numbers, never from the client arrays. The texture coordinate, normal
// and colour of the last element stay current afterwards.
void GlRecorder::drawArrays(const std::vector<double>& a) {
    if (a.size() < 7) return;  // refused when it was called
    const auto mode = static_cast<GLenum>(a[0]);
    const auto count = static_cast<size_t>(a[2]);
    const auto texSize = static_cast<size_t>(a[3]), normalSize = static_cast<size_t>(a[4]);
    const auto colorSize = static_cast<size_t>(a[5]), vertexSize = static_cast<size_t>(a[6]);
    // Without a vertex array nothing is drawn.
    if (vertexSize == 0) return;
    inBegin_ = true;
    current_ = RecordedPrimitive{mode, {}};
    const size_t perElement = texSize + normalSize + colorSize + vertexSize;
    // The division is defined because vertexSize is above 0 here. Bounding by the values present
    // keeps a large count from reserving more than the data can fill.
    if (keepLog_) current_.vertices.reserve(std::min(count, (a.size() - 7) / perElement));
    size_t at = 7;
    // An element is taken only when all its values are present. With 25 numbers and 6 per element,
    // the starts are 7, 13 and 19, and the third ends exactly at 25.
    for (size_t i = 0; i < count && at + texSize + normalSize + colorSize + vertexSize <= a.size(); ++i) {
        // A missing t becomes 0 and components past the second are dropped. A size of 0 leaves the
        // current value as it was, as for normals and colours below.
        if (texSize > 0)
            state_.texCoord = {static_cast<float>(a[at]), texSize > 1 ? static_cast<float>(a[at + 1]) : 0.0f};
        at += texSize;
        if (normalSize > 0)
            state_.normal = {static_cast<float>(a[at]), static_cast<float>(a[at + 1]),
                             static_cast<float>(a[at + 2])};
        at += normalSize;
        // Three components imply an alpha of 1. Values are taken as they are, without scaling.
        if (colorSize > 0)
            state_.color = {static_cast<float>(a[at]), static_cast<float>(a[at + 1]),
                            static_cast<float>(a[at + 2]),
                            colorSize > 3 ? static_cast<float>(a[at + 3]) : 1.0f};
        at += colorSize;
        // Comes after the attributes, since a vertex records those current at that moment. Missing
        // z and w become 0 and 1.
        addVertex(a[at], a[at + 1], vertexSize > 2 ? a[at + 2] : 0.0, vertexSize > 3 ? a[at + 3] : 1.0);
        at += vertexSize;
    }
    inBegin_ = false;
    // Without the log the primitive is dropped, though the loop has still updated the current
    // state.
    if (keepLog_) primitives_.push_back(std::move(current_));
    current_ = {};
}

}  // namespace gl

/*
 * Recognises a large array draw met while a display list is being compiled and replaces it with a
 * call of a list that holds only that draw. draw() reads the caller's array state, hashes a sample
 * of the elements to find candidates, and accepts one only after comparing every byte. A draw with
 * no match gets a list name and a copy of its arrays at once, but its list is compiled in
 * listClosed(), which must therefore follow each glEndList. The counter compile_ ties the two
 * together: it marks what the compile under way has drawn, so listClosed() can tell which entries
 * are still wanted.
 */
#include "platform/gl/array_list_cache.h"

#include <algorithm>
#include <cstring>

namespace gl {

namespace {

// Zero marks a type that is not handled, which makes readArrays() refuse the draw.
std::size_t typeBytes(GLenum type) {
    switch (type) {
        case GL_BYTE:
        case GL_UNSIGNED_BYTE: return 1;
        case GL_SHORT:
        case GL_UNSIGNED_SHORT: return 2;
        case GL_INT:
        case GL_UNSIGNED_INT:
        case GL_FLOAT: return 4;
        case GL_DOUBLE: return 8;
        default: return 0;
    }
}

// The arrays a draw may read besides the four that are kept; with any of them on, the draw is
// sent as it is.
constexpr std::array<GLenum, 4> kOtherArrays{GL_SECONDARY_COLOR_ARRAY, GL_FOG_COORD_ARRAY, GL_EDGE_FLAG_ARRAY,
                                             GL_INDEX_ARRAY};

// The result depends on the order of the values, so the same words in another sequence normally
// give another hash.
uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// Client array state, put back on every way out.
class SavedClientArrays {
public:
    SavedClientArrays() { ::glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT); }
    ~SavedClientArrays() { ::glPopClientAttrib(); }
    SavedClientArrays(const SavedClientArrays&) = delete;
    SavedClientArrays& operator=(const SavedClientArrays&) = delete;
};

}  // namespace

// Fills `arrays` in the fixed order of kQueries, which is what lets sameContent() compare two
// draws index by index. After a false return the vector may be partly filled and must not be used.
bool ArrayListCache::readArrays(GLint first, std::vector<Array>& arrays) const {
    GLint buffer = 0;
    ::glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    GLint clientTexture = GL_TEXTURE0;
    ::glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientTexture);
    // With a buffer bound, the array pointers would be offsets rather than addresses. The texture
    // coordinate queries answer for the active client unit, so only unit 0 is accepted.
    if (buffer != 0 || clientTexture != GL_TEXTURE0 || first < 0) return false;
    for (GLenum other : kOtherArrays)
        if (::glIsEnabled(other)) return false;
    if (!::glIsEnabled(GL_VERTEX_ARRAY)) return false;

    struct Query {
        GLenum kind, size, type, stride, pointer;
    };
    static constexpr std::array<Query, 4> kQueries{{
        {GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE,
         GL_VERTEX_ARRAY_POINTER},
        {GL_NORMAL_ARRAY, 0, GL_NORMAL_ARRAY_TYPE, GL_NORMAL_ARRAY_STRIDE, GL_NORMAL_ARRAY_POINTER},
        {GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE, GL_COLOR_ARRAY_POINTER},
        {GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
         GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_POINTER},
    }};
    arrays.clear();
    for (const Query& q : kQueries) {
        if (!::glIsEnabled(q.kind)) continue;
        Array a;
        a.kind = q.kind;
        // Normals have no size query because they always have three components, so the preset 3
        // stands for them.
        GLint value = 3;
        if (q.size != 0) ::glGetIntegerv(q.size, &value);
        a.size = value;
        value = 0;
        ::glGetIntegerv(q.type, &value);
        a.type = static_cast<GLenum>(value);
        const std::size_t bytes = typeBytes(a.type);
        if (bytes == 0 || a.size < 1 || a.size > 4) return false;
        a.elementBytes = bytes * static_cast<std::size_t>(a.size);
        value = 0;
        ::glGetIntegerv(q.stride, &value);
        if (value < 0) return false;
        // A stride of 0 means tightly packed in OpenGL: three floats then advance by 12 bytes.
        // Storing the real distance spares the later loops that special case.
        a.stride = value == 0 ? a.elementBytes : static_cast<std::size_t>(value);
        GLvoid* pointer = nullptr;
        ::glGetPointerv(q.pointer, &pointer);
        if (pointer == nullptr) return false;
        // Moving the pointer to element `first` lets everything after this count from 0, so equal
        // vertices match even when they start at another index.
        a.source = static_cast<const unsigned char*>(pointer) + a.stride * static_cast<std::size_t>(first);
        arrays.push_back(std::move(a));
    }
    return true;
}

// Only narrows the search: different draws may share a signature, and sameContent() decides.
// Stride is left out because it does not change what is drawn.
uint64_t ArrayListCache::signatureOf(GLenum primitive, GLsizei count, const std::vector<Array>& arrays) {
    uint64_t h = mix(primitive, static_cast<uint64_t>(count));
    // The layout and up to 64 elements of each array, spread over the draw.
    const auto n = static_cast<std::size_t>(count);
    // 4096 vertices give a step of 64, so 64 elements are hashed and the cost hardly grows with
    // the draw.
    const std::size_t step = std::max<std::size_t>(1, n / 64);
    for (const Array& a : arrays) {
        h = mix(h, a.kind);
        h = mix(h, static_cast<uint64_t>(a.size));
        h = mix(h, a.type);
        for (std::size_t k = 0; k < n; k += step) {
            const unsigned char* element = a.source + a.stride * k;
            for (std::size_t b = 0; b < a.elementBytes; b += 4) {
                uint32_t word = 0;
                // memcpy copes with unaligned elements and stops at the element's end. A colour of
                // three bytes fills three bytes of `word`, and the fourth stays zero.
                std::memcpy(&word, element + b, std::min<std::size_t>(4, a.elementBytes - b));
                h = mix(h, word);
            }
        }
    }
    return h;
}

bool ArrayListCache::sameContent(const Entry& entry, GLenum primitive, GLsizei count,
                                 const std::vector<Array>& arrays) {
    if (entry.primitive != primitive || entry.count != count || entry.arrays.size() != arrays.size())
        return false;
    const auto n = static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        const Array& kept = entry.arrays[i];
        const Array& now = arrays[i];
        if (kept.kind != now.kind || kept.size != now.size || kept.type != now.type) return false;
        // Kept copies are packed, so a packed source is compared in one go. Otherwise the elements
        // are compared one by one, which skips the bytes between them and lets an interleaved draw
        // match a packed copy.
        if (now.stride == now.elementBytes) {
            if (std::memcmp(kept.data.data(), now.source, n * now.elementBytes) != 0) return false;
            continue;
        }
        for (std::size_t k = 0; k < n; ++k)
            if (std::memcmp(kept.data.data() + k * now.elementBytes, now.source + k * now.stride,
                            now.elementBytes) != 0)
                return false;
    }
    return true;
}

// The client arrays must still be readable here, since they are hashed, compared and perhaps
// copied before the return. On false nothing has been recorded or kept.
bool ArrayListCache::draw(GLuint list, GLenum mode, GLenum primitive, GLint first, GLsizei count) {
    if (list == 0 || count < kMinVertices) return false;
    std::vector<Array> arrays;
    if (!readArrays(first, arrays)) return false;
    const uint64_t signature = signatureOf(primitive, count, arrays);

    const auto [begin, end] = entries_.equal_range(signature);
    for (auto it = begin; it != end; ++it) {
        Entry& entry = *it->second;
        // An entry made earlier in this same compile is not compiled yet and is passed over, so a
        // repeated draw gets a second entry under the same signature. This is one reason the map
        // allows duplicate keys.
        if (!entry.compiled || !sameContent(entry, primitive, count, arrays)) continue;
        entry.callers.insert(list);
        entry.lastDrawnIn = compile_;
        ++reused_;
        ::glCallList(entry.list);
        return true;
    }
    // A new draw's list exists only once the calling list is closed, too late for a list that is
    // run while it is compiled.
    if (mode != GL_COMPILE) return false;
    const auto n = static_cast<std::size_t>(count);
    std::size_t bytes = 0;
    for (const Array& a : arrays) bytes += n * a.elementBytes;
    // Testing `bytes` first keeps the unsigned subtraction from wrapping. With a budget of 100 and
    // 70 kept, a draw of 30 fits and one of 31 does not.
    if (bytes > budget_ || keptBytes_ > budget_ - bytes) return false;
    const GLuint name = ::glGenLists(1);
    if (name == 0) return false;
    auto entry = std::make_unique<Entry>();
    entry->primitive = primitive;
    entry->count = count;
    entry->list = name;
    entry->callers.insert(list);
    entry->lastDrawnIn = compile_;
    entry->bytes = bytes;
    keptBytes_ += bytes;
    for (Array& a : arrays) {
        a.data.resize(n * a.elementBytes);
        if (a.stride == a.elementBytes) {
            std::memcpy(a.data.data(), a.source, a.data.size());
        } else {
            for (std::size_t k = 0; k < n; ++k)
                std::memcpy(a.data.data() + k * a.elementBytes, a.source + k * a.stride, a.elementBytes);
        }
        // The caller may change or free its memory after the draw, so the entry forgets the
        // address and describes its own packed copy.
        a.source = nullptr;
        a.stride = a.elementBytes;
    }
    entry->arrays = std::move(arrays);
    ::glCallList(name);
    entries_.emplace(signature, std::move(entry));
    return true;
}

// Must run with no list open, because glNewList cannot be nested. glDrawArrays reads the arrays
// while it is being compiled, so the list does not depend on the copies afterwards.
void ArrayListCache::compileEntry(Entry& entry) {
    const SavedClientArrays saved;
    for (GLenum kind : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
        ::glDisableClientState(kind);
    for (const Array& a : entry.arrays) {
        ::glEnableClientState(a.kind);
        const void* data = a.data.data();
        switch (a.kind) {
            case GL_VERTEX_ARRAY: ::glVertexPointer(a.size, a.type, 0, data); break;
            case GL_NORMAL_ARRAY: ::glNormalPointer(a.type, 0, data); break;
            case GL_COLOR_ARRAY: ::glColorPointer(a.size, a.type, 0, data); break;
            case GL_TEXTURE_COORD_ARRAY: ::glTexCoordPointer(a.size, a.type, 0, data); break;
            default: break;
        }
    }
    ::glNewList(entry.list, GL_COMPILE);
    ::glDrawArrays(entry.primitive, 0, entry.count);
    ::glEndList();
    entry.compiled = true;
}

// Destroys the entry, so references to it and the iterator itself are invalid afterwards.
void ArrayListCache::drop(std::unordered_multimap<uint64_t, std::unique_ptr<Entry>>::iterator it) {
    ::glDeleteLists(it->second->list, 1);
    keptBytes_ -= it->second->bytes;
    entries_.erase(it);
}

// Suppose list 5 drew an entry in compile 7 but not in compile 8. Closing compile 8 removes 5 from
// its callers, and the entry goes unless another list, say 6, still calls it.
void ArrayListCache::listClosed(GLuint list) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = *it->second;
        if (entry.lastDrawnIn == compile_) {
            if (!entry.compiled) compileEntry(entry);
        } else {
            // The new content of `list` does not call it.
            entry.callers.erase(list);
        }
        // Nothing calls it, and this compile did not want it back.
        if (entry.callers.empty() && entry.lastDrawnIn != compile_) {
            // The next position is taken first, because drop() invalidates `it`.
            auto next = std::next(it);
            drop(it);
            it = next;
            continue;
        }
        ++it;
    }
    // Moves on only after the loop, which compares against the number of the compile just closed.
    ++compile_;
}

// Only the callers are removed here: with first 10 and range 3, those are lists 10 to 12. Entries
// left without callers stay until the next listClosed(), so deleting a list and compiling it again
// can still reuse them.
void ArrayListCache::listsDeleted(GLuint first, GLsizei range) {
    if (range <= 0) return;
    const GLuint last = first + static_cast<GLuint>(range - 1);
    for (auto& kept : entries_) {
        Entry& entry = *kept.second;
        for (auto c = entry.callers.begin(); c != entry.callers.end();)
            c = (*c >= first && *c <= last) ? entry.callers.erase(c) : std::next(c);
    }
}

// The owning context must be current. Entries go together with their lists, so a later draw()
// cannot find a deleted name.
void ArrayListCache::release() {
    for (const auto& kept : entries_) ::glDeleteLists(kept.second->list, 1);
    entries_.clear();
    keptBytes_ = 0;
}

}  // namespace gl

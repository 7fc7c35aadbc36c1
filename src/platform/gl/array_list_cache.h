#pragma once
// Large array draws of a display list, kept compiled from one compile of a list to the next.
//
// Compiling glDrawArrays into a list makes the library read and store every vertex, which for a
// large surface costs more than drawing it. A zoom or a resize recompiles the scene with the very
// same vertices. So a large draw met while a list is being compiled is recorded as a call of a
// list of its own that holds just that draw; a later compile that draws the same arrays, byte for
// byte, calls the same list again instead of storing the vertices anew. The calling list draws
// exactly what the draw would have drawn: the vertices, their attributes and their order are the
// same, and the state around the call is the calling list's.
//
// A new draw's list is compiled when the calling list is closed (lists cannot be compiled inside
// one another; a list is looked up by its number when it is called, not when it is compiled). A
// kept list goes when no list calls it any more and a compile after that did not draw it again.
// Each kept draw holds a copy of its arrays to compare with; past a total of `budget` bytes of
// copies (the frames of a long surface animation, say) further draws are compiled as they are.
//
// Only draws from client memory of the four fixed-function arrays (vertex, normal, colour, texture
// coordinates with unit 0 as the client's active unit) are kept; another of the fixed arrays
// enabled, a bound array buffer, an unknown type or a small count draws as usual. Every call needs
// the owning context to be current.

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace gl {

class ArrayListCache {
public:
    /// Draws with fewer vertices are compiled as they are.
    static constexpr GLsizei kMinVertices = 4096;
    static constexpr std::size_t kDefaultBudget = std::size_t{256} << 20;

    explicit ArrayListCache(std::size_t budget = kDefaultBudget) : budget_(budget) {}
    ~ArrayListCache() = default;  // the lists belong to the context: see release()
    ArrayListCache(const ArrayListCache&) = delete;
    ArrayListCache& operator=(const ArrayListCache&) = delete;

    /// Called for glDrawArrays while `list` is being compiled in `mode`: true when the draw was
    /// recorded as a call of a kept list, false when the caller must send the draw itself.
    bool draw(GLuint list, GLenum mode, GLenum primitive, GLint first, GLsizei count);
    /// Called after glEndList of `list`: compiles the lists of its new draws and lets go of the kept
    /// lists that nothing calls any more.
    void listClosed(GLuint list);
    /// The lists first .. first + range - 1 are deleted: they call nothing any more.
    void listsDeleted(GLuint first, GLsizei range);
    /// Deletes every kept list.
    void release();

    /// How many kept lists there are, and how many draws were answered by an existing one.
    std::size_t keptLists() const { return entries_.size(); }
    std::size_t reusedDraws() const { return reused_; }
    std::size_t keptBytes() const { return keptBytes_; }

private:
    // One enabled array: its element layout and, in an entry, its elements packed tightly.
    struct Array {
        GLenum kind = 0;  // GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY
        GLint size = 0;
        GLenum type = 0;
        std::size_t elementBytes = 0;
        std::size_t stride = 0;                  // of the caller's array
        const unsigned char* source = nullptr;   // the caller's element `first`
        std::vector<unsigned char> data;         // in an entry: count packed elements
    };
    struct Entry {
        GLenum primitive = 0;
        GLsizei count = 0;
        std::vector<Array> arrays;
        GLuint list = 0;
        bool compiled = false;
        std::set<GLuint> callers;       // lists whose last compile calls this one
        uint64_t lastDrawnIn = 0;       // the compile that last drew it
        std::size_t bytes = 0;          // of the copies
    };

    /// The enabled arrays of the draw, or false when it cannot be kept.
    bool readArrays(GLint first, std::vector<Array>& arrays) const;
    static uint64_t signatureOf(GLenum primitive, GLsizei count, const std::vector<Array>& arrays);
    static bool sameContent(const Entry& entry, GLenum primitive, GLsizei count,
                            const std::vector<Array>& arrays);
    void compileEntry(Entry& entry);
    void drop(std::unordered_multimap<uint64_t, std::unique_ptr<Entry>>::iterator it);

    std::unordered_multimap<uint64_t, std::unique_ptr<Entry>> entries_;
    uint64_t compile_ = 1;      // the number of the compile under way or next
    std::size_t reused_ = 0;
    std::size_t budget_;
    std::size_t keptBytes_ = 0;
};

}  // namespace gl

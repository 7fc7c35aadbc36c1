#pragma once
// The textures of the surface pictures: one OpenGL texture per picture file, made before the scene
// is recorded and kept from compile to compile while the file stays the same.
//
// Display lists only bind a texture; the upload (glTexImage2D) runs once, outside any list, when a
// compile finds a picture that no texture holds yet or whose file changed (another size or
// modification time). Textures that no shown graph uses any more are deleted at the next compile,
// all of them when the rendering context goes.

#include <GL/gl.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gl_api.h"

class Graph;

namespace surface {

/// Whether drawing the graph textures its mesh: a surface-like graph with ShowTex whose mesh is drawn
/// (not an implicit surface, not an integral without IntShowSur).
bool drawsTexture(const Graph& g);

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Makes the textures of the graphs that drawsTexture names current, in the current context and
    /// outside any display list: a picture file seen for the first time, or changed since it was
    /// loaded, is loaded (a changed file's old texture is deleted); the textures of files no graph
    /// names are deleted. A file that cannot be loaded gets no texture until it changes.
    void prepare(const std::vector<const Graph*>& graphs);

    /// The texture of the picture file `path` as the last prepare left it, or nothing.
    std::optional<GLuint> textureFor(const std::string& path) const;

    /// Deletes every texture (the context is current and about to go).
    void releaseAll();

    /// Picture files known (loaded, or refused until they change).
    std::size_t size() const { return entries_.size(); }

private:
    // What identifies the contents of a picture file: a regular file's size and modification time.
    struct FileStamp {
        bool regular = false;
        int64_t size = 0;
        int64_t modifiedSeconds = 0;
        int64_t modifiedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct Entry {
        FileStamp stamp;
        GLuint texture = 0;  // 0: the file gave no texture
    };

    static FileStamp stampOf(const std::string& path);
    void remove(std::map<std::string, Entry>::iterator entry);

    std::map<std::string, Entry> entries_;
    // The backend (context) the textures were made in; names of another one are forgotten, not deleted.
    gl::Backend* backend_ = nullptr;
};

}  // namespace surface

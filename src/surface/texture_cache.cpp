/*
 * Keeps one map entry per picture path, each pairing a file stamp with a texture name, in step
 * with the graphs handed to prepare. That call forgets or deletes stale entries, then compares
 * every needed file's current stamp with the stored one and loads only where they differ.
 * textureFor is a plain lookup that touches neither disk nor OpenGL state, so prepare has to run
 * first.
 */
#include "surface/texture_cache.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "model/graph.h"
#include "surface/texture_loader.h"

namespace surface {

bool drawsTexture(const Graph& g) {
    if (!g.ShowTex || g.TexName.empty()) return false;
    switch (g.GraphType) {
        case 2:
        case 12: return g.FunForm != 1;  // an implicit surface is drawn without its texture
        case 6:
        case 13:
        case 21:
        case 22:
        case 45: return true;
        case 46:
        case 47: return g.IntShowSur;  // without its surface an integral draws only its columns
        default: return false;
    }
}

// A missing path, a directory or a failed stat all give the default stamp. Two such stamps compare
// equal, so a file that stays missing is not tried again, while its first appearance changes the
// stamp and triggers a load.
TextureCache::FileStamp TextureCache::stampOf(const std::string& path) {
    FileStamp stamp;
    const QByteArray name = QFile::encodeName(QString::fromStdString(path));
    struct stat info {};
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
    stamp.regular = true;
    stamp.size = static_cast<int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

void TextureCache::remove(std::map<std::string, Entry>::iterator entry) {
    if (entry->second.texture != 0) gl::DeleteTextures(1, &entry->second.texture);
    entries_.erase(entry);
}

void TextureCache::prepare(const std::vector<const Graph*>& graphs) {
    if (backend_ != gl::backend()) {
        // Textures made through another backend belong to another context: forgotten, not deleted.
        entries_.clear();
        backend_ = gl::backend();
    }
    // Keyed by path, so two graphs naming the same picture cost one stat and at most one load.
    std::map<std::string, bool> needed;
    for (const Graph* g : graphs)
        if (g && drawsTexture(*g)) needed.emplace(g->TexName, true);

    for (auto entry = entries_.begin(); entry != entries_.end();) {
        // The successor is taken first because remove erases the entry and so invalidates its
        // iterator.
        const auto next = std::next(entry);
        if (!needed.count(entry->first)) remove(entry);
        entry = next;
    }

    GLint bound = 0;
    bool loaded = false;
    for (const auto& [path, unused] : needed) {
        const FileStamp stamp = stampOf(path);
        const auto known = entries_.find(path);
        if (known != entries_.end()) {
            if (known->second.stamp == stamp) continue;
            remove(known);
        }
        Entry entry;
        entry.stamp = stamp;
        if (stamp.regular) {
            if (!loaded) gl::GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            loaded = true;
            TexturePicture loader;
            if (loader.LoadGLTextures(path)) entry.texture = loader.texture();
            // A file that changed while it was read is read again by the next compile.
            if (!(stampOf(path) == stamp)) entry.stamp.regular = false;
        }
        // Stored even when texture is 0: the next prepare then finds an equal stamp and skips the
        // refused file instead of decoding it again.
        entries_.emplace(path, entry);
    }
    // The loader leaves its texture bound; the binding goes back to what it was.
    if (loaded) gl::BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

std::optional<GLuint> TextureCache::textureFor(const std::string& path) const {
    const auto entry = entries_.find(path);
    if (entry == entries_.end() || entry->second.texture == 0 || backend_ != gl::backend())
        return std::nullopt;
    return entry->second.texture;
}

void TextureCache::releaseAll() {
    if (backend_ == gl::backend())
        for (auto& [path, entry] : entries_)
            if (entry.texture != 0) gl::DeleteTextures(1, &entry.texture);
    entries_.clear();
}

}  // namespace surface

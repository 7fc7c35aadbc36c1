// The surface textures across scene compiles, through the recorder: one upload per picture file
// however often the scene is compiled, a reload when the file changes, the textures of hidden
// graphs deleted, all of them deleted when the context goes, and lists that only bind.
#include "surface/texture_cache.h"

#include <GL/gl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "draw/draw_fixture.h"
#include "model/graph_set.h"
#include "scene/camera.h"
#include "scene/scene_compiler.h"
#include "surface_test_support.h"

namespace {

using gl::Entry;
using gl::RecordedCall;
using surface_testing::flatGrid;
using surface_testing::surfaceGraph;

class TextureCacheTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        runtime().DocumentKind = 3;
        SceneAxes().Show = false;
        int32_t height = 300;
        camera.SetScreen(400, height);
        compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), camera);
        compiler->pumpEvents = nullptr;
    }
    void TearDown() override {
        compiler->releaseLists();
        compiler.reset();
        DrawTest::TearDown();
    }

    // Writes a w x h MOT file whose texels are all `value`, modified at `seconds` after the epoch.
    std::string writeMot(const std::string& name, int32_t w, int32_t h, uint8_t value,
                         time_t seconds = 1000000) {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const char header[8] = {char(w), char(w >> 8), 0, 0, char(h), char(h >> 8), 0, 0};
        file.write(header, 8);
        file.write(std::string(static_cast<size_t>(w) * h * 3, char(value)).data(), qint64(w) * h * 3);
        file.close();
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        return path;
    }

    // Shows a textured 2 x 2 surface wearing the picture `path`.
    std::shared_ptr<Graph> showTextured(const std::string& path) {
        auto g = surfaceGraph(2, 2, flatGrid);
        g->ID = ShownGraphs().FunSurfs.Count() + 1;
        g->ShowTex = true;
        g->TexMode = 1;
        g->TexName = path;
        ShownGraphs().FunSurfs.Add(g, std::to_string(g->ID));
        return g;
    }

    // The textures the compiled scene binds, in the order the list binds them (0 unbinds).
    // The calls of a list, with the calls of the lists it calls (the graphs' own list, which each
    // jittered pass calls) in their place.
    std::vector<RecordedCall> callsIn(GLuint list) const {
        std::vector<RecordedCall> out;
        const std::vector<RecordedCall>* calls = recorder.list(list);
        if (!calls) return out;
        for (const RecordedCall& call : *calls) {
            const GLuint called = call.entry == Entry::CallList ? static_cast<GLuint>(call.args[0]) : 0;
            if (called != 0 && recorder.list(called)) {
                const std::vector<RecordedCall> inner = callsIn(called);
                out.insert(out.end(), inner.begin(), inner.end());
            } else {
                out.push_back(call);
            }
        }
        return out;
    }
    std::vector<GLuint> boundInList() const {
        std::vector<GLuint> out;
        for (const RecordedCall& call : callsIn(compiler->lists.StaticList))
            if (call.entry == Entry::BindTexture) out.push_back(static_cast<GLuint>(call.args[1]));
        return out;
    }
    // Whether any list of the scene uploads or makes a texture.
    bool listUploads() const {
        for (const RecordedCall& call : callsIn(compiler->lists.StaticList))
            if (call.entry == Entry::TexImage2D || call.entry == Entry::GenTextures ||
                call.entry == Entry::DeleteTextures)
                return true;
        return false;
    }
    size_t uploads() const { return recorder.count(Entry::TexImage2D); }

    QTemporaryDir folder;
    Camera camera;
    std::unique_ptr<SceneCompiler> compiler;
};

TEST_F(TextureCacheTest, TwoCompilesLoadThePictureOnceAndTheListsOnlyBindIt) {
    const std::string path = writeMot("a.mot", 2, 2, 200);
    showTextured(path);
    compiler->BuildDisplayLists();
    compiler->BuildDisplayLists();
    EXPECT_EQ(uploads(), 1u);
    ASSERT_EQ(recorder.liveTextures().size(), 1u);
    const GLuint texture = *recorder.liveTextures().begin();
    ASSERT_NE(recorder.texture(texture), nullptr);
    EXPECT_EQ(recorder.texture(texture)->texels, std::vector<uint8_t>(12, 200));
    // Four passes, each binding the texture for the mesh; no upload inside a list.
    EXPECT_EQ(boundInList(), std::vector<GLuint>(4, texture));
    EXPECT_FALSE(listUploads());
    EXPECT_FALSE(recorder.enabled(GL_TEXTURE_2D));
    EXPECT_EQ(recorder.boundTexture2D(), 0u);  // the load left the binding as it found it
    // The replay draws textured.
    recorder.clearLog();
    gl::CallList(compiler->lists.StaticList);
    EXPECT_EQ(recorder.count(Entry::TexImage2D), 0u);
    EXPECT_EQ(recorder.callsTo(Entry::BindTexture).front().args[1], double(texture));
}

TEST_F(TextureCacheTest, GraphsWearingOnePictureShareOneTexture) {
    const std::string path = writeMot("shared.mot", 2, 1, 7);
    showTextured(path);
    showTextured(path);
    compiler->BuildDisplayLists();
    EXPECT_EQ(uploads(), 1u);
    EXPECT_EQ(recorder.liveTextures().size(), 1u);
    EXPECT_EQ(boundInList().size(), 8u);
}

TEST_F(TextureCacheTest, AChangedFileIsLoadedAgainAndItsOldTextureDeleted) {
    const std::string path = writeMot("a.mot", 2, 2, 10, 1000);
    showTextured(path);
    compiler->BuildDisplayLists();
    ASSERT_EQ(recorder.liveTextures().size(), 1u);
    const GLuint first = *recorder.liveTextures().begin();

    struct Change {
        const char* name;
        int32_t w, h;
        uint8_t value;
        time_t seconds;
    };
    // Same size, new time; new size, same time.
    for (const Change& c : {Change{"modified later", 2, 2, 20, 2000}, Change{"other size", 4, 2, 30, 2000}}) {
        SCOPED_TRACE(c.name);
        recorder.clearLog();
        writeMot("a.mot", c.w, c.h, c.value, c.seconds);
        compiler->BuildDisplayLists();
        EXPECT_EQ(uploads(), 1u);
        ASSERT_EQ(recorder.liveTextures().size(), 1u);
        const GLuint now = *recorder.liveTextures().begin();
        EXPECT_NE(now, first);
        EXPECT_EQ(recorder.texture(now)->texels, std::vector<uint8_t>(size_t(c.w) * c.h * 3, c.value));
        EXPECT_EQ(boundInList(), std::vector<GLuint>(4, now));
    }
    // Unchanged again: nothing loaded.
    recorder.clearLog();
    compiler->BuildDisplayLists();
    EXPECT_EQ(uploads(), 0u);
}

TEST_F(TextureCacheTest, TexturesNoShownGraphNeedsAreDeleted) {
    const std::string a = writeMot("a.mot", 2, 2, 1), b = writeMot("b.mot", 2, 2, 2);
    auto ga = showTextured(a);
    showTextured(b);
    compiler->BuildDisplayLists();
    ASSERT_EQ(recorder.liveTextures().size(), 2u);
    const std::vector<GLuint> both = boundInList();
    ASSERT_EQ(both.size(), 8u);
    const GLuint textureA = both[0], textureB = both[1];
    EXPECT_NE(textureA, textureB);

    // Hidden: b's texture goes at the next compile, a's stays without a new upload.
    ShownGraphs().FunSurfs.Remove("2");
    recorder.clearLog();
    compiler->BuildDisplayLists();
    EXPECT_EQ(recorder.liveTextures(), (std::set<GLuint>{textureA}));
    EXPECT_EQ(uploads(), 0u);
    EXPECT_EQ(boundInList(), std::vector<GLuint>(4, textureA));

    // Texture switched off, or a mesh that is not drawn: the texture goes too.
    struct Case {
        const char* name;
        std::function<void(Graph&, bool)> set;  // false: the change, true: back
    };
    const std::vector<Case> cases{
        {"ShowTex off", [](Graph& g, bool back) { g.ShowTex = back; }},
        {"implicit surface", [](Graph& g, bool back) { g.FunForm = back ? 2 : 1; }},
        {"integral without its surface", [](Graph& g, bool back) { g.GraphType = back ? 2 : 46; }},
        {"not a surface", [](Graph& g, bool back) { g.GraphType = back ? 2 : 31; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*ga, false);
        compiler->BuildDisplayLists();
        EXPECT_TRUE(recorder.liveTextures().empty());
        c.set(*ga, true);
        compiler->BuildDisplayLists();
        EXPECT_EQ(recorder.liveTextures().size(), 1u);
    }
    // Nothing shown at all.
    ShownGraphs().FunSurfs.Clear();
    compiler->BuildDisplayLists();
    EXPECT_TRUE(recorder.liveTextures().empty());
}

TEST_F(TextureCacheTest, TheContextGoingDeletesEveryTexture) {
    showTextured(writeMot("a.mot", 2, 2, 1));
    showTextured(writeMot("b.mot", 2, 2, 2));
    compiler->BuildDisplayLists();
    ASSERT_EQ(recorder.liveTextures().size(), 2u);
    installedGraphDrawer()->releaseContext();
    EXPECT_TRUE(recorder.liveTextures().empty());
    // The next compile (a new context) loads them again.
    recorder.clearLog();
    compiler->BuildDisplayLists();
    EXPECT_EQ(uploads(), 2u);
}

TEST_F(TextureCacheTest, APictureThatGivesNoTextureDrawsUntexturedAndIsNotReadAgainUntilItChanges) {
    const std::string path = folder.filePath("bad.mot").toStdString();
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const char bytes[11] = {2, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 'c'};  // 3 of 12 texel bytes
        file.write(bytes, sizeof bytes);
    }
    auto g = showTextured(path);
    compiler->BuildDisplayLists();
    compiler->BuildDisplayLists();
    EXPECT_EQ(recorder.count(Entry::GenTextures), 0u);
    EXPECT_TRUE(boundInList().empty());
    EXPECT_FALSE(recorder.enabled(GL_TEXTURE_2D));
    // Mended: the file now holds its texels.
    writeMot("bad.mot", 2, 2, 9, 5000);
    compiler->BuildDisplayLists();
    EXPECT_EQ(uploads(), 1u);
    EXPECT_EQ(boundInList().size(), 4u);
    // A missing file, and a name with an ending no picture has.
    for (const std::string& name : {folder.filePath("missing.bmp").toStdString(), path + ".png"}) {
        SCOPED_TRACE(name);
        g->TexName = name;
        compiler->BuildDisplayLists();
        EXPECT_TRUE(boundInList().empty());
        EXPECT_TRUE(recorder.liveTextures().empty());
    }
}

TEST_F(TextureCacheTest, TexturesOfAnotherBackendAreForgottenNotDeleted) {
    surface::TextureCache cache;
    const std::string path = writeMot("a.mot", 2, 2, 1);
    auto graph = surfaceGraph(1, 1, flatGrid);
    Graph& g = *graph;
    g.ShowTex = true;
    g.TexName = path;
    cache.prepare({&g});
    ASSERT_TRUE(cache.textureFor(path).has_value());
    {
        gl::GlRecorder other;
        gl::ScopedBackend switched(&other);
        EXPECT_FALSE(cache.textureFor(path).has_value());
        cache.prepare({&g});
        EXPECT_EQ(other.liveTextures().size(), 1u);
        cache.releaseAll();
        EXPECT_TRUE(other.liveTextures().empty());
    }
    // The first backend's texture was left alone.
    EXPECT_EQ(recorder.liveTextures().size(), 1u);
}

}  // namespace

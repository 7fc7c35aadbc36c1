// Large array draws kept compiled between compiles of a list: drawn into an offscreen target and
// read back against the same arrays drawn as they are.
#include "platform/gl/array_list_cache.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "platform/gl/offscreen.h"
#include "platform/gl_api.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// One quad per pixel of the lower 64 x 40 pixels (10240 vertices), each in a colour of its own,
// as interleaved x, y, r, g, b floats or as two tight arrays.
struct Mesh {
    std::vector<float> positions, colors, interleaved;

    Mesh() {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                const float color[3] = {x / 63.0f, y / 39.0f, ((x * 7 + y * 3) % 11) / 10.0f};
                for (const auto& c : corners) {
                    positions.insert(positions.end(), {x + c[0], y + c[1]});
                    colors.insert(colors.end(), color, color + 3);
                    interleaved.insert(interleaved.end(), {x + c[0], y + c[1]});
                    interleaved.insert(interleaved.end(), color, color + 3);
                }
            }
    }
    GLsizei vertices() const { return static_cast<GLsizei>(positions.size() / 2); }
    void recolor(int quad, float red) {
        for (int k = 0; k < 4; ++k) {
            colors[3 * (4 * quad + k)] = red;
            interleaved[5 * (4 * quad + k) + 2] = red;
        }
    }
    void send(bool interleave, GLsizei count) const {
        gl::EnableClientState(GL_VERTEX_ARRAY);
        gl::EnableClientState(GL_COLOR_ARRAY);
        if (interleave) {
            gl::VertexPointer(2, GL_FLOAT, 5 * sizeof(float), interleaved.data());
            gl::ColorPointer(3, GL_FLOAT, 5 * sizeof(float), interleaved.data() + 2);
        } else {
            gl::VertexPointer(2, GL_FLOAT, 0, positions.data());
            gl::ColorPointer(3, GL_FLOAT, 0, colors.data());
        }
        gl::DrawArrays(GL_QUADS, 0, count);
        gl::DisableClientState(GL_COLOR_ARRAY);
        gl::DisableClientState(GL_VERTEX_ARRAY);
    }
};

class ArrayListCacheTest : public testing::Test {
protected:
    void SetUp() override {
        if (!target.valid()) GTEST_SKIP() << "no OpenGL context";
        gl::MatrixMode(GL_PROJECTION);
        gl::LoadIdentity();
        gl::Ortho(0, kWidth, 0, kHeight, -1, 1);
        gl::MatrixMode(GL_MODELVIEW);
        gl::LoadIdentity();
    }
    void TearDown() override { target.backend().releaseResources(); }

    QImage drawnAsItIs(const Mesh& mesh, bool interleave) {
        gl::Clear(GL_COLOR_BUFFER_BIT);
        mesh.send(interleave, mesh.vertices());
        gl::Finish();
        return target.image();
    }
    GLuint compile(const Mesh& mesh, bool interleave, GLenum mode = GL_COMPILE, GLsizei count = 0) {
        const GLuint list = gl::GenLists(1);
        gl::NewList(list, mode);
        mesh.send(interleave, count ? count : mesh.vertices());
        gl::EndList();
        return list;
    }
    QImage called(GLuint list) {
        gl::Clear(GL_COLOR_BUFFER_BIT);
        gl::CallList(list);
        gl::Finish();
        return target.image();
    }
    const gl::ArrayListCache& cache() { return target.backend().arrayLists(); }

    gl::OffscreenTarget target{kWidth, kHeight};
};

TEST_F(ArrayListCacheTest, TheSameArraysCompiledAgainDrawFromTheKeptListAndAChangeShowsAtOnce) {
    for (const bool interleave : {false, true}) {
        SCOPED_TRACE(interleave ? "interleaved arrays" : "tight arrays");
        target.backend().releaseResources();
        Mesh mesh;
        const QImage original = drawnAsItIs(mesh, interleave);

        GLuint list = compile(mesh, interleave);
        EXPECT_EQ(cache().keptLists(), 1u);
        EXPECT_EQ(called(list), original);

        // A zoom step: the old scene list goes, a new one draws the same arrays.
        const std::size_t reused = cache().reusedDraws();
        gl::DeleteLists(list, 1);
        list = compile(mesh, interleave);
        EXPECT_EQ(cache().reusedDraws(), reused + 1);
        EXPECT_EQ(cache().keptLists(), 1u);
        EXPECT_EQ(called(list), original);

        // One quad in the middle of the arrays changes colour: the new list draws the change, and
        // the draw nothing calls any more goes.
        mesh.recolor(1300, 1.0f);
        const QImage changed = drawnAsItIs(mesh, interleave);
        ASSERT_NE(changed, original);
        gl::DeleteLists(list, 1);
        list = compile(mesh, interleave);
        EXPECT_EQ(cache().reusedDraws(), reused + 1);
        EXPECT_EQ(cache().keptLists(), 1u);
        EXPECT_EQ(called(list), changed);
        gl::DeleteLists(list, 1);
    }
}

TEST_F(ArrayListCacheTest, TwoListsShareOneDrawUntilBothAreGone) {
    Mesh mesh;
    const QImage original = drawnAsItIs(mesh, false);
    const GLuint first = compile(mesh, false);
    const GLuint second = compile(mesh, false);
    EXPECT_EQ(cache().keptLists(), 1u);
    gl::DeleteLists(first, 1);
    // Another list is compiled: the kept draw stays, the second list still calls it.
    gl::DeleteLists(compile(mesh, false, GL_COMPILE, 400), 1);
    EXPECT_EQ(cache().keptLists(), 1u);
    EXPECT_EQ(called(second), original);
    gl::DeleteLists(second, 1);
    gl::DeleteLists(compile(mesh, false, GL_COMPILE, 400), 1);
    EXPECT_EQ(cache().keptLists(), 0u);
}

TEST_F(ArrayListCacheTest, SmallDrawsAndListsRunWhileCompiledDrawAsTheyAre) {
    Mesh mesh;
    // Fewer vertices than kept: compiled into the list itself.
    const GLuint small = compile(mesh, false, GL_COMPILE, 400);
    EXPECT_EQ(cache().keptLists(), 0u);
    gl::DeleteLists(small, 1);

    // Compiled and run at once: the new draw shows while the list is compiled.
    const QImage original = drawnAsItIs(mesh, false);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    const GLuint list = compile(mesh, false, GL_COMPILE_AND_EXECUTE);
    gl::Finish();
    EXPECT_EQ(target.image(), original);
    EXPECT_EQ(cache().keptLists(), 0u);
    EXPECT_EQ(called(list), original);
    gl::DeleteLists(list, 1);
}

TEST_F(ArrayListCacheTest, CopiesPastTheBudgetAreNotKept) {
    Mesh mesh;  // 10240 vertices of 20 bytes: 204800 bytes of copies
    const QImage original = drawnAsItIs(mesh, false);
    for (const auto& [budget, kept] : {std::pair<std::size_t, std::size_t>{204800, 1}, {204799, 0}}) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        gl::ArrayListCache cache(budget);
        const GLuint list = gl::GenLists(1);
        ::glNewList(list, GL_COMPILE);
        gl::EnableClientState(GL_VERTEX_ARRAY);
        gl::EnableClientState(GL_COLOR_ARRAY);
        gl::VertexPointer(2, GL_FLOAT, 0, mesh.positions.data());
        gl::ColorPointer(3, GL_FLOAT, 0, mesh.colors.data());
        if (!cache.draw(list, GL_COMPILE, GL_QUADS, 0, mesh.vertices()))
            ::glDrawArrays(GL_QUADS, 0, mesh.vertices());
        gl::DisableClientState(GL_COLOR_ARRAY);
        gl::DisableClientState(GL_VERTEX_ARRAY);
        ::glEndList();
        cache.listClosed(list);
        EXPECT_EQ(cache.keptLists(), kept);
        EXPECT_EQ(cache.keptBytes(), kept * 204800);
        EXPECT_EQ(called(list), original);
        ::glDeleteLists(list, 1);
        cache.release();
        EXPECT_EQ(cache.keptBytes(), 0u);
    }
}

}  // namespace

// The accumulation buffer of our own, drawn into an offscreen target and read back.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/gl/offscreen.h"
#include "platform/gl_api.h"

namespace {

// Draws a black square over the pixels [x0, x1) x [y0, y1) of a w x h target (window coordinates).
void blackSquare(int w, int h, int x0, int y0, int x1, int y1) {
    gl::MatrixMode(GL_PROJECTION);
    gl::LoadIdentity();
    gl::Ortho(0, w, 0, h, -1, 1);
    gl::MatrixMode(GL_MODELVIEW);
    gl::LoadIdentity();
    gl::Color3f(0, 0, 0);
    gl::Begin(GL_QUADS);
    gl::Vertex2f(float(x0), float(y0));
    gl::Vertex2f(float(x1), float(y0));
    gl::Vertex2f(float(x1), float(y1));
    gl::Vertex2f(float(x0), float(y1));
    gl::End();
}

// A list of four passes averaged in the accumulation buffer; the square is drawn in the first
// `coveredPasses` of them, like a pixel that a jittered edge covers in some passes only.
GLuint compileFourPasses(int coveredPasses, int w, int h) {
    const GLuint list = gl::GenLists(1);
    gl::NewList(list, GL_COMPILE);
    gl::Clear(GL_ACCUM_BUFFER_BIT);
    for (int pass = 0; pass < 4; ++pass) {
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (pass < coveredPasses) blackSquare(w, h, 4, 4, 8, 8);
        gl::Accum(GL_ACCUM, 0.25f);
    }
    gl::Accum(GL_RETURN, 1.0f);
    gl::EndList();
    return list;
}

TEST(AccumulationBuffer, FourPassesAverageToQuarterLevels) {
    gl::OffscreenTarget target(16, 12);
    ASSERT_TRUE(target.valid());
    gl::ClearColor(1, 1, 1, 1);
    struct Row {
        int coveredPasses;
        int level;
    };
    for (Row row : {Row{0, 255}, Row{1, 191}, Row{2, 128}, Row{3, 64}, Row{4, 0}}) {
        const GLuint list = compileFourPasses(row.coveredPasses, 16, 12);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        gl::CallList(list);
        const QImage image = target.image();
        const QRgb inside = image.pixel(5, 12 - 1 - 5);
        EXPECT_NEAR(qRed(inside), row.level, 1) << row.coveredPasses << " covered passes";
        EXPECT_NEAR(qBlue(inside), row.level, 1) << row.coveredPasses << " covered passes";
        EXPECT_EQ(qRed(image.pixel(0, 0)), 255) << "outside the square stays white";
        gl::DeleteLists(list, 1);
    }
    EXPECT_TRUE(target.backend().accumulationAvailable());
    EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(AccumulationBuffer, DrawingAfterReturnMeetsTheLastPassDepth) {
    gl::OffscreenTarget target(8, 8);
    ASSERT_TRUE(target.valid());
    gl::ClearColor(1, 1, 1, 1);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    const GLuint list = gl::GenLists(1);
    gl::NewList(list, GL_COMPILE);
    gl::Clear(GL_ACCUM_BUFFER_BIT);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    blackSquare(8, 8, 0, 0, 4, 8);  // the left half at depth 0 in the pass
    gl::Accum(GL_ACCUM, 1.0f);
    gl::Accum(GL_RETURN, 1.0f);
    // Drawn after the passes behind the black square (depth 0.5 in window terms: z = -0.5 here).
    gl::Color3f(1, 0, 0);
    gl::Begin(GL_QUADS);
    gl::Vertex3f(0, 0, -0.5f);
    gl::Vertex3f(8, 0, -0.5f);
    gl::Vertex3f(8, 8, -0.5f);
    gl::Vertex3f(0, 8, -0.5f);
    gl::End();
    gl::EndList();
    gl::CallList(list);
    const QImage image = target.image();
    EXPECT_EQ(image.pixel(1, 4), qRgb(0, 0, 0)) << "hidden by the pass's square";
    EXPECT_EQ(image.pixel(6, 4), qRgb(255, 0, 0)) << "in front of the cleared depth";
}

// A clear is written when an operation next reads the buffer: with the value it was made with, and
// not at all when the operation replaces every element (a LOAD, an ACCUM onto zeros).
TEST(AccumulationBuffer, ClearHoldsItsValueUntilTheNextOperation) {
    gl::OffscreenTarget target(8, 8);
    ASSERT_TRUE(target.valid());
    struct Case {
        const char* what;
        float clearValue;
        bool clearValueZeroAfterClear;
        GLenum op;  // applied to a white pass with weight 0.25; GL_RETURN: none
        float opValue;
        int level;  // after RETURN 1.0
    };
    const Case cases[] = {
        {"accumulated onto the clear value", 0.5f, false, GL_ACCUM, 0.25f, 191},
        {"a clear value set after the clear", 0.5f, true, GL_ACCUM, 0.25f, 191},
        {"accumulated onto zeros", 0.0f, false, GL_ACCUM, 0.25f, 64},
        {"returned right after the clear", 0.5f, false, GL_RETURN, 0.0f, 128},
        {"loaded over the clear value", 0.5f, false, GL_LOAD, 0.25f, 64},
        {"added to the clear value", 0.25f, false, GL_ADD, 0.25f, 128},
        {"multiplied with the clear value", 0.5f, false, GL_MULT, 0.5f, 64},
    };
    for (const Case& c : cases) {
        gl::ClearAccum(c.clearValue, c.clearValue, c.clearValue, c.clearValue);
        gl::Clear(GL_ACCUM_BUFFER_BIT);
        if (c.clearValueZeroAfterClear) gl::ClearAccum(0, 0, 0, 0);
        gl::ClearColor(1, 1, 1, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        if (c.op != GL_RETURN) gl::Accum(c.op, c.opValue);
        gl::ClearColor(0, 0, 1, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        gl::Accum(GL_RETURN, 1.0f);
        // Read as stored: the alpha channel is averaged too, and a picture of the target would
        // divide the colours by it.
        uint8_t pixel[4] = {0, 0, 0, 0};
        gl::ReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_NEAR(pixel[0], c.level, 1) << c.what;
        EXPECT_NEAR(pixel[2], c.level, 1) << c.what;
    }
    gl::ClearAccum(0, 0, 0, 0);
    EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The pass is copied through a texture of the buffer's own; the texture the caller had bound stays
// bound, for what is drawn after the passes.
TEST(AccumulationBuffer, PassesLeaveTheCallersTextureBound) {
    gl::OffscreenTarget target(8, 8);
    ASSERT_TRUE(target.valid());
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    for (GLenum op : {GL_LOAD, GL_ACCUM, GL_RETURN}) {
        gl::Accum(op, 0.5f);
        GLint bound = 0;
        gl::GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, static_cast<GLint>(texture)) << "after op " << op;
    }
    gl::DeleteTextures(1, &texture);
}

// Passes of random colour and alpha, every pixel its own value, so that sums fall on the halfway
// points between two 8-bit levels and on every rounding in between.
struct RandomPasses {
    static constexpr int kSize = 32;
    std::vector<std::vector<uint8_t>> passes;
    explicit RandomPasses(int count) {
        std::mt19937 random(12345u + static_cast<unsigned>(count));
        std::uniform_int_distribution<int> byte(0, 255);
        for (int p = 0; p < count; ++p) {
            std::vector<uint8_t> pixels(kSize * kSize * 4);
            for (uint8_t& v : pixels) v = static_cast<uint8_t>(byte(random));
            passes.push_back(std::move(pixels));
        }
    }
    void draw(int pass) const {
        gl::MatrixMode(GL_PROJECTION);
        gl::LoadIdentity();
        gl::MatrixMode(GL_MODELVIEW);
        gl::LoadIdentity();
        ::glRasterPos2f(-1, -1);
        ::glDrawPixels(kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, passes[static_cast<size_t>(pass)].data());
    }
    static std::vector<uint8_t> read() {
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        gl::ReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

// A few passes accumulated onto a cleared buffer are kept as copies and summed when returned; the
// pixels must be those of adding each pass into the float buffer as it comes (what MULT by 1, which
// reads the buffer, makes of the same passes), to the last bit where the weights are powers of two.
TEST(AccumulationBuffer, KeptCopiesReturnWhatAddingEachPassIntoTheBufferGives) {
    gl::OffscreenTarget target(RandomPasses::kSize, RandomPasses::kSize);
    ASSERT_TRUE(target.valid());
    struct Case {
        const char* what;
        std::vector<float> weights;
        float returned;
        int tolerance;  // 0: the same bytes
    };
    const Case cases[] = {
        {"four quarters, as the still picture", {0.25f, 0.25f, 0.25f, 0.25f}, 1.0f, 0},
        {"halving weights, returned at half", {0.5f, 0.25f, 0.125f, 0.125f}, 0.5f, 0},
        {"a single pass", {1.0f}, 1.0f, 0},
        {"weights that are no powers of two", {0.3f, 0.2f, 0.4f, 0.1f}, 1.0f, 1},
        {"more passes than copies are kept", {0.25f, 0.125f, 0.125f, 0.25f, 0.125f, 0.125f}, 1.0f, 0},
    };
    const auto& accumulation = target.backend().accumulation();
    for (const Case& c : cases) {
        const int count = static_cast<int>(c.weights.size());
        const RandomPasses passes(count);
        auto run = [&](bool settleAfterFirst) {
            gl::Clear(GL_ACCUM_BUFFER_BIT);
            for (int p = 0; p < count; ++p) {
                passes.draw(p);
                gl::Accum(GL_ACCUM, c.weights[static_cast<size_t>(p)]);
                if (p == 0 && settleAfterFirst) gl::Accum(GL_MULT, 1.0f);
            }
            if (!settleAfterFirst) {
                EXPECT_EQ(accumulation.keptCopies(), count <= gl::AccumulationBuffer::kMaxCopies ? count : 0)
                    << c.what;
            }
            gl::ClearColor(0, 0, 1, 1);
            gl::Clear(GL_COLOR_BUFFER_BIT);
            gl::Accum(GL_RETURN, c.returned);
            return RandomPasses::read();
        };
        const std::vector<uint8_t> kept = run(false);
        const std::vector<uint8_t> added = run(true);
        EXPECT_EQ(accumulation.keptCopies(), 0) << c.what;
        EXPECT_LE(largestDifference(kept, added), c.tolerance) << c.what;
    }
    EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The copies are the buffer's contents until something replaces them: RETURN leaves them for the
// next RETURN, a LOAD starts over from its own pass, and a clear drops them.
TEST(AccumulationBuffer, KeptCopiesLastUntilALoadOrAClear) {
    gl::OffscreenTarget target(RandomPasses::kSize, RandomPasses::kSize);
    ASSERT_TRUE(target.valid());
    const RandomPasses passes(3);
    gl::ClearAccum(0, 0, 0, 0);
    gl::Clear(GL_ACCUM_BUFFER_BIT);
    passes.draw(0);
    gl::Accum(GL_ACCUM, 0.5f);
    passes.draw(1);
    gl::Accum(GL_ACCUM, 0.5f);
    gl::Accum(GL_RETURN, 1.0f);
    const std::vector<uint8_t> first = RandomPasses::read();
    passes.draw(2);
    gl::Accum(GL_RETURN, 1.0f);
    EXPECT_EQ(RandomPasses::read(), first) << "a second RETURN";

    passes.draw(2);
    gl::Accum(GL_LOAD, 1.0f);
    EXPECT_EQ(target.backend().accumulation().keptCopies(), 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::Accum(GL_RETURN, 1.0f);
    EXPECT_EQ(RandomPasses::read(), passes.passes[2]) << "a LOAD of weight 1 returns its pass";

    gl::Clear(GL_ACCUM_BUFFER_BIT);
    EXPECT_EQ(target.backend().accumulation().keptCopies(), 0);
    passes.draw(0);
    gl::Accum(GL_RETURN, 1.0f);
    EXPECT_EQ(RandomPasses::read(), std::vector<uint8_t>(RandomPasses::kSize * RandomPasses::kSize * 4, 0))
        << "cleared to zeros";
}

// The software rasteriser takes each pass's primitives in 64 KB blocks from the heap and frees them
// when the pass is drawn. Given back to the system, the next pass would fault every page in again.
TEST(RealBackendHeap, BlocksFreedAfterAPassStayForTheNextPass) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for the heap whose thresholds are set";
#else
    gl::OffscreenTarget target(8, 8);
    ASSERT_TRUE(target.valid());
    // 24 MB, more than glibc's own thresholds keep after any freed mapped block under 12 MB, freed
    // onto a top of the heap that other tests may have left large: it is given back first.
    malloc_trim(0);
    constexpr size_t kBlock = 64 * 1024;
    std::vector<void*> blocks(384);
    for (void*& block : blocks) {
        block = std::malloc(kBlock);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, kBlock);
    }
    const size_t heapWithBlocks = mallinfo2().arena;
    for (void* block : blocks) std::free(block);
    EXPECT_EQ(mallinfo2().arena, heapWithBlocks);
#endif
}

}  // namespace

// The OpenGL entry table and its recorder: the backend other tests assert geometry with.
#include "platform/gl_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gl_api.h"

namespace {

// Compares with a tolerance of 1e-9 because a rotation by 90 degrees goes through sine and cosine,
// which leave tiny remainders where the exact result is 0. The component index names the failing
// coordinate.
void expectNear(const std::array<double, 4>& actual, const std::array<double, 4>& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "component " << i;
}

TEST(GlApi, WithoutBackendCallsDoNothingAndQueriesReturnZero) {
    // A null backend is installed explicitly, so the result does not depend on what was current
    // before. The queries then give the zero of their own type: 0, GL_FALSE, GL_NO_ERROR or a null
    // pointer.
    gl::ScopedBackend none(nullptr);
    gl::Begin(GL_LINES);
    gl::Vertex3f(1, 2, 3);
    gl::End();
    EXPECT_EQ(gl::GenLists(5), 0u);
    EXPECT_EQ(gl::IsEnabled(GL_LIGHTING), GL_FALSE);
    EXPECT_EQ(gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(glu::NewQuadric(), nullptr);
    // Names come from the entry itself, so they work with no backend. The gl and glu functions
    // share one Entry enumeration, which is why LookAt is found here too.
    EXPECT_EQ(gl::entryName(gl::Entry::Begin), "Begin");
    EXPECT_EQ(gl::entryName(gl::Entry::LookAt), "LookAt");
}

TEST(GlApi, ScopedBackendRestoresThePreviousOne) {
    gl::GlRecorder outer, inner;
    gl::ScopedBackend first(&outer);
    {
        // The inner scope covers only the Flush. Its end has to put the outer recorder back before
        // Finish is called, or Finish would not be counted there.
        gl::ScopedBackend second(&inner);
        gl::Flush();
    }
    gl::Finish();
    EXPECT_EQ(inner.count(gl::Entry::Flush), 1u);
    EXPECT_EQ(outer.count(gl::Entry::Finish), 1u);
    // Backends replace each other and do not chain: a call taken by the inner recorder is not
    // passed on to the outer one.
    EXPECT_EQ(outer.count(gl::Entry::Flush), 0u);
}

TEST(GlRecorder, RecordsPrimitivesWithColourNormalAndEyeCoordinates) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    gl::MatrixMode(GL_MODELVIEW);
    // Each matrix call multiplies the current matrix from the right, so the call made last acts on
    // a vertex first: here the rotation, then the translation. Swapping the two calls would change
    // both expected eye positions.
    gl::Translatef(1, 2, 3);
    gl::Rotatef(90, 0, 0, 1);
    gl::Color3f(1, 0, 0);
    gl::Normal3f(0, 1, 0);
    gl::Begin(GL_LINES);
    gl::Vertex3f(1, 0, 0);
    // Set between the two vertices, so only the second may carry it: each vertex keeps the colour
    // current when it was issued. Bytes are scaled to the unit range, 255 becoming 1, and the
    // alpha not given becomes 1.
    gl::Color3ub(0, 255, 0);
    gl::Vertex2f(0, 1);
    gl::End();

    ASSERT_EQ(recorder.primitives().size(), 1u);
    const auto& line = recorder.primitives()[0];
    EXPECT_EQ(line.mode, static_cast<GLenum>(GL_LINES));
    ASSERT_EQ(line.vertices.size(), 2u);
    expectNear(line.vertices[0].eye, {1, 3, 3, 1});  // (1,0,0) turned to (0,1,0), then moved
    expectNear(line.vertices[1].eye, {0, 2, 3, 1});  // (0,1,0) turned to (-1,0,0)
    EXPECT_EQ(line.vertices[0].color, (std::array<float, 4>{1, 0, 0, 1}));
    EXPECT_EQ(line.vertices[1].color, (std::array<float, 4>{0, 1, 0, 1}));
    // The normal is recorded as it was given. The rotation that turns the second vertex from
    // (0,1,0) to (-1,0,0) is not applied to it.
    EXPECT_EQ(line.vertices[1].normal, (std::array<float, 3>{0, 1, 0}));
    EXPECT_TRUE(recorder.errors().empty());
}

TEST(GlRecorder, DisplayListsAreStoredThenReplayed) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    // GenLists returns the first of a run of consecutive numbers, so the second list is simply the
    // next one. Zero would mean that no numbers were reserved.
    const GLuint inner = gl::GenLists(2);
    const GLuint outer = inner + 1;
    ASSERT_NE(inner, 0u);
    gl::NewList(inner, GL_COMPILE);
    gl::Enable(GL_LIGHTING);
    gl::Begin(GL_POINTS);
    gl::Vertex3f(1, 1, 1);
    gl::End();
    gl::EndList();
    gl::NewList(outer, GL_COMPILE);
    gl::Translatef(10, 0, 0);
    // Stored as a call and not expanded into the inner list's contents. The outer list therefore
    // has two entries, Translatef and CallList, although replaying it runs more calls than that.
    gl::CallList(inner);
    gl::EndList();

    // Compiling executes nothing.
    EXPECT_TRUE(recorder.primitives().empty());
    EXPECT_FALSE(recorder.enabled(GL_LIGHTING));
    ASSERT_NE(recorder.list(outer), nullptr);
    EXPECT_EQ(recorder.list(outer)->size(), 2u);

    gl::CallList(outer);
    ASSERT_EQ(recorder.primitives().size(), 1u);
    // The outer list's translation is in force when the nested list draws, so x becomes 1 + 10 =
    // 11. The Enable inside the nested list likewise takes effect only now.
    expectNear(recorder.primitives()[0].vertices[0].eye, {11, 1, 1, 1});
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));

    // A number that names no list is ignored, as OpenGL does.
    gl::CallList(9999);
    EXPECT_EQ(recorder.primitives().size(), 1u);
    EXPECT_TRUE(recorder.errors().empty());
}

TEST(GlRecorder, DrawArraysIsOnePrimitiveOfTheArrayElementsReadWhenCalled) {
    gl::GlRecorder r;
    gl::ScopedBackend use(&r);
    // Strided doubles for the positions, packed floats for the rest; element 0 is not drawn.
    std::vector<double> positions{9, 9, 9, 9, 0, 0, 0, 9, 1, 0, 0, 9, 1, 1, 0, 9, 0, 1, 0, 9};
    // Three floats per element without gaps: element 0 is the row of nines, element 1 is (0,0,1).
    // A nine in a recorded vertex would mean a wrong start or a wrong stride.
    std::vector<float> normals{9, 9, 9, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, -1};
    std::vector<float> colors{9, 9, 9, 9, 1, 0, 0, 0.5f, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0.25f};
    std::vector<float> texture{9, 9, 0, 0, 1, 0, 1, 1, 0, 1};
    r.Translatef(0, 0, -2);
    r.EnableClientState(GL_VERTEX_ARRAY);
    r.EnableClientState(GL_NORMAL_ARRAY);
    r.EnableClientState(GL_COLOR_ARRAY);
    r.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    // The stride counts bytes from one element to the next: four doubles, of which three are read.
    // Element 1 thus starts at index 4 and the fourth value of each row is skipped. The stride 0
    // used for the other arrays means tightly packed.
    r.VertexPointer(3, GL_DOUBLE, 4 * sizeof(double), positions.data());
    r.NormalPointer(GL_FLOAT, 0, normals.data());
    r.ColorPointer(4, GL_FLOAT, 0, colors.data());
    r.TexCoordPointer(2, GL_FLOAT, 0, texture.data());

    const GLuint list = r.GenLists(1);
    r.NewList(list, GL_COMPILE);
    // Starts at element 1 and takes four, so elements 1 to 4 form the quad and the nines of
    // element 0 must not appear.
    r.DrawArrays(GL_QUADS, 1, 4);
    r.EndList();
    EXPECT_TRUE(r.primitives().empty());  // compiled, not drawn
    // The list holds the values: the arrays may change or go away before it runs.
    std::fill(positions.begin(), positions.end(), 7.0);
    // Switched off before the replay, yet the recorded colours below must still be those of the
    // array, because compiling the draw has already read them.
    r.DisableClientState(GL_COLOR_ARRAY);
    r.CallList(list);

    ASSERT_EQ(r.primitives().size(), 1u);
    const gl::RecordedPrimitive& quad = r.primitives()[0];
    EXPECT_EQ(quad.mode, static_cast<GLenum>(GL_QUADS));
    ASSERT_EQ(quad.vertices.size(), 4u);
    const std::array<std::array<double, 4>, 4> at{{{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}}};
    const std::array<std::array<float, 3>, 4> normal{{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}}};
    const std::array<std::array<float, 4>, 4> color{
        {{1, 0, 0, 0.5f}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.25f}}};
    const std::array<std::array<float, 2>, 4> texCoord{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("vertex " + std::to_string(k));
        EXPECT_EQ(quad.vertices[k].position, at[k]);
        // The position stays as it stood in the array, while the eye coordinate has the
        // translation applied: 0 - 2 = -2. Small whole numbers are exact in floating point, so no
        // tolerance is needed.
        EXPECT_EQ(quad.vertices[k].eye[2], -2.0);
        EXPECT_EQ(quad.vertices[k].normal, normal[k]);
        EXPECT_EQ(quad.vertices[k].color, color[k]);
        EXPECT_EQ(quad.vertices[k].texCoord, texCoord[k]);
    }
    // The last element's values stay current, as after the same calls one by one.
    EXPECT_EQ(r.color(), color[3]);
    EXPECT_EQ(r.normal(), normal[3]);
    EXPECT_EQ(r.texCoord(), texCoord[3]);
    EXPECT_FALSE(r.clientArrayEnabled(GL_COLOR_ARRAY));
    EXPECT_TRUE(r.clientArrayEnabled(GL_VERTEX_ARRAY));
    // Client state is never compiled: the list holds the draw alone.
    ASSERT_NE(r.list(list), nullptr);
    ASSERT_EQ(r.list(list)->size(), 1u);
    EXPECT_EQ(r.list(list)->front().entry, gl::Entry::DrawArrays);
    EXPECT_TRUE(r.errors().empty());

    // Without the vertex array nothing is drawn; inside glBegin/glEnd the draw is an error.
    r.clearLog();
    r.DisableClientState(GL_VERTEX_ARRAY);
    r.DrawArrays(GL_QUADS, 1, 4);
    EXPECT_TRUE(r.primitives().empty());
    r.Begin(GL_LINES);
    r.DrawArrays(GL_QUADS, 1, 4);
    r.End();
    // Exactly one error is expected, so this also proves that the earlier draw without a vertex
    // array was ignored silently and raised nothing.
    EXPECT_EQ(r.errors(), (std::vector<GLenum>{GL_INVALID_OPERATION}));
}

TEST(GlRecorder, CompileAndExecuteDoesBothAndSelfCallsStop) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    const GLuint list = gl::GenLists(1);
    gl::NewList(list, GL_COMPILE_AND_EXECUTE);
    gl::Begin(GL_POINTS);
    gl::Vertex2f(0, 0);
    gl::End();
    gl::CallList(list);  // not defined yet while compiling: replays nothing
    gl::EndList();
    EXPECT_EQ(recorder.primitives().size(), 1u);
    // Drops the point drawn while compiling, so that the count below holds only the replay.
    recorder.clearLog();
    gl::CallList(list);  // the list calls itself: replay stops at the nesting limit
    // Each level draws its one point before it calls the list again, so the number of points
    // equals the nesting depth reached, 64.
    EXPECT_EQ(recorder.primitives().size(), 64u);
}

TEST(GlRecorder, CallListsAddsSignedByteOffsetsToTheBase) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    const GLuint base = gl::GenLists(300);
    for (GLuint code : {65u, 200u}) {
        gl::NewList(base + 128 + code, GL_COMPILE);  // leave room below for negative offsets
        // Each list leaves its own code as the point size, which shows afterwards which list ran
        // last.
        gl::PointSize(static_cast<float>(code));
        gl::EndList();
    }
    gl::ListBase(base + 128);
    const GLbyte signedCodes[] = {65, static_cast<GLbyte>(200)};
    gl::CallLists(2, GL_BYTE, signedCodes);
    // 200 as a signed byte is -56: OpenGL runs list base - 56, which does not exist.
    auto calls = recorder.callsTo(gl::Entry::CallLists);
    ASSERT_EQ(calls.size(), 1u);
    // The log holds the count, the type and then the offsets as decoded by that type, so the byte
    // 200 appears as -56.
    EXPECT_EQ(calls[0].args, (std::vector<double>{2, GL_BYTE, 65, -56}));
    // Code 65 ran its list and set the size. The offset -56 led to no list, so the size stayed at
    // 65 and did not become 200.
    EXPECT_EQ(recorder.pointSize(), 65);
    const GLubyte unsignedCodes[] = {200};
    // The same byte read as unsigned is the offset 200, which reaches the second list.
    gl::CallLists(1, GL_UNSIGNED_BYTE, unsignedCodes);
    EXPECT_EQ(recorder.pointSize(), 200);
}

TEST(GlRecorder, ReplaysReadTheirListsWhileTheLogGrows) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    // Lists long enough that replaying them moves the log elsewhere in memory, more than once.
    const GLuint base = gl::GenLists(3);
    for (GLuint k = 0; k < 3; ++k) {
        gl::NewList(base + k, k == 2 ? GL_COMPILE_AND_EXECUTE : GL_COMPILE);
        gl::Begin(GL_LINES);
        // The x coordinate carries the list's number and y the vertex's place in it, so a vertex
        // read from the wrong list or the wrong place shows up. With Begin and End, each list
        // holds 2002 calls.
        for (int i = 0; i < 2000; ++i) gl::Vertex2f(static_cast<float>(k), static_cast<float>(i));
        gl::End();
        gl::EndList();
    }
    // The list compiled and executed drew at once, with the values it keeps.
    ASSERT_EQ(recorder.primitives().size(), 1u);
    // A copy, not a reference: clearing the log below removes the primitive it came from.
    const std::vector<gl::RecordedVertex> executed = recorder.primitives()[0].vertices;
    gl::ListBase(base);
    recorder.clearLog();

    // List 2 comes first, so the first replayed primitive can be compared with the one drawn while
    // compiling. The order also differs from the order of definition.
    const GLubyte offsets[] = {2, 0, 1};
    gl::CallLists(3, GL_UNSIGNED_BYTE, offsets);
    const auto& drawn = recorder.primitives();
    ASSERT_EQ(drawn.size(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        ASSERT_EQ(drawn[n].vertices.size(), 2000u) << n;
        EXPECT_EQ(drawn[n].vertices.front().position[0], offsets[n]) << n;
        EXPECT_EQ(drawn[n].vertices.back().position[1], 1999) << n;
    }
    for (size_t i = 0; i < executed.size(); ++i)
        ASSERT_EQ(drawn[0].vertices[i].position, executed[i].position);
    // The log holds the call, then each list's calls in the order they ran.
    ASSERT_EQ(recorder.calls().size(), 1u + 3u * 2002u);
    EXPECT_EQ(recorder.calls()[0].entry, gl::Entry::CallLists);
    // Index 0 is CallLists and index 1 the Begin of list 2, so index 2 is its first vertex, (2,
    // 0).
    EXPECT_EQ(recorder.calls()[2].args, (std::vector<double>{2, 0}));
    // List 2 fills the indices 1 to 2002 and the Begin of list 0 is at 2003, so its first vertex
    // is at 2004.
    EXPECT_EQ(recorder.calls()[2 + 2002].args, (std::vector<double>{0, 0}));
}

TEST(GlRecorder, WithoutALogStateListsAndErrorsAreStillKept) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    // Switches off only the record of calls and primitives. Everything the later assertions read
    // besides these has to be tracked all the same.
    recorder.keepLog(false);
    const GLuint list = gl::GenLists(1);
    gl::NewList(list, GL_COMPILE);
    gl::Enable(GL_LIGHTING);
    gl::Color3f(0.25f, 0.5f, 0.75f);
    gl::EndList();
    gl::ListBase(list);
    const GLubyte offsets[] = {0};
    gl::CallLists(1, GL_UNSIGNED_BYTE, offsets);
    const std::vector<float> corners{0, 0, 0, 1, 0, 0, 0, 1, 0};
    gl::VertexPointer(3, GL_FLOAT, 0, corners.data());
    gl::EnableClientState(GL_VERTEX_ARRAY);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::Begin(GL_POINTS);
    gl::Vertex3f(1, 2, 3);
    gl::End();
    // One End too many, to raise an error while nothing is logged. It must be the only one, so the
    // array draw and the Begin/End pair before it have to pass as valid.
    gl::End();

    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_TRUE(recorder.primitives().empty());
    ASSERT_NE(recorder.list(list), nullptr);
    EXPECT_EQ(recorder.list(list)->size(), 2u);
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    EXPECT_EQ(recorder.color(), (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(recorder.errors(), std::vector<GLenum>{GL_INVALID_OPERATION});

    // Logged again, a primitive takes the state kept meanwhile.
    recorder.keepLog(true);
    gl::Begin(GL_POINTS);
    gl::Vertex3f(1, 2, 3);
    gl::End();
    ASSERT_EQ(recorder.primitives().size(), 1u);
    // This colour was set by a list replayed while the log was off, which shows that state did not
    // stand still meanwhile.
    EXPECT_EQ(recorder.primitives()[0].vertices.at(0).color, recorder.color());
    EXPECT_EQ(recorder.calls().size(), 3u);
}

TEST(GlRecorder, PopAttribRestoresOnlyTheSavedGroups) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    gl::ListBase(7);
    // The polygon group includes the switch for face culling but not the one for lighting. After
    // the pop, culling is off again while lighting and the colour keep their new values.
    gl::PushAttrib(GL_POLYGON_BIT);
    gl::Color3f(0.5f, 0.5f, 0.5f);  // the current colour is not in the polygon group
    gl::Enable(GL_CULL_FACE);
    gl::Enable(GL_LIGHTING);
    gl::PopAttrib();
    EXPECT_EQ(recorder.color()[0], 0.5f);
    EXPECT_FALSE(recorder.enabled(GL_CULL_FACE));
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));

    // Two groups saved by one push: the list base belongs to the list group, and the lighting
    // switch to the enable group. A single pop brings both back.
    gl::PushAttrib(GL_LIST_BIT | GL_ENABLE_BIT);
    gl::ListBase(99);
    gl::Disable(GL_LIGHTING);
    gl::PopAttrib();
    EXPECT_EQ(recorder.listBase(), 7u);
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    EXPECT_EQ(recorder.attribDepth(), 0u);
}

TEST(GlRecorder, ReportsTheErrorsOpenGlWouldRaise) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing. They reach
        // the recorder through the backend current when they run.
        void (*misuse)();
        GLenum error;
    };
    const Case cases[] = {
        {"End without Begin", [] { gl::End(); }, GL_INVALID_OPERATION},
        {"state change inside Begin",
         [] {
             gl::Begin(GL_LINES);
             gl::Enable(GL_BLEND);
             gl::End();
         },
         GL_INVALID_OPERATION},
        {"pop of the last matrix", [] { gl::PopMatrix(); }, GL_STACK_UNDERFLOW},
        {"pop without push", [] { gl::PopAttrib(); }, GL_STACK_UNDERFLOW},
        {"list inside list",
         [] {
             gl::NewList(1, GL_COMPILE);
             gl::NewList(2, GL_COMPILE);
             gl::EndList();
         },
         GL_INVALID_OPERATION},
        {"list number 0", [] { gl::NewList(0, GL_COMPILE); }, GL_INVALID_VALUE},
        {"empty orthographic volume", [] { gl::Ortho(1, 1, 0, 1, 0, 1); }, GL_INVALID_VALUE},
        {"near plane behind the eye", [] { gl::Frustum(-1, 1, -1, 1, -5, 10); }, GL_INVALID_VALUE},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so an error, an open list or a changed stack cannot reach
        // the next one.
        gl::GlRecorder recorder;
        gl::ScopedBackend use(&recorder);
        c.misuse();
        ASSERT_FALSE(recorder.errors().empty()) << c.name;
        EXPECT_EQ(recorder.errors()[0], c.error) << c.name;
        // GetError has to report the same error that stands first in the recorder's own list.
        EXPECT_EQ(gl::GetError(), c.error) << c.name;
    }
}

TEST(GlRecorder, ProjectionAndLookAtMatricesMatchOpenGl) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    gl::MatrixMode(GL_PROJECTION);
    gl::LoadIdentity();
    gl::Ortho(-20, 20, -10, 10, 0.001, 2000);
    const auto& p = recorder.projection();
    // Matrices are stored by columns, so 0, 5 and 10 are the diagonal. The scales are 2 / (right -
    // left) = 2 / 40 and 2 / (top - bottom) = 2 / 20. The third is negative because the eye looks
    // along -z.
    EXPECT_NEAR(p[0], 2.0 / 40, 1e-12);
    EXPECT_NEAR(p[5], 2.0 / 20, 1e-12);
    EXPECT_NEAR(p[10], -2.0 / 1999.999, 1e-12);
    gl::MatrixMode(GL_MODELVIEW);
    gl::LoadIdentity();
    glu::LookAt(0, 0, 1000, 0, 0, 0, 0, 1, 0);
    // Looking down -z from z = 1000: the origin lies 1000 in front of the eye.
    expectNear(gl::transform(recorder.modelview(), {0, 0, 0, 1}), {0, 0, -1000, 1});
    // LookAt multiplies onto the current matrix, so without this reset the previous view would
    // still be part of the result.
    gl::LoadIdentity();
    glu::LookAt(0, 0, 0, 1, 0, 0, 0, 1, 0);  // looking along +x
    expectNear(gl::transform(recorder.modelview(), {1000, 0, 0, 1}), {0, 0, -1000, 1});

    // Filled with nines so that a query which writes nothing cannot pass.
    GLint viewport[4] = {9, 9, 9, 9};
    gl::Viewport(0, 0, 400, 300);
    gl::GetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 400);
    EXPECT_EQ(viewport[3], 300);
}

TEST(GlRecorder, ReadPixelsCopiesTheGivenFramebufferWithRowPadding) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    // 3 x 2 pixels; pixel (x, y) has red x, green y, blue 9.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) rgba.insert(rgba.end(), {uint8_t(x), uint8_t(y), 9, 255});
    recorder.setFramebuffer(3, 2, rgba);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 4);
    // A row of three RGB pixels takes 9 bytes, and alignment 4 rounds it up to 12. The buffer
    // starts as 0xEE, so the zeros expected at each row's end show that the recorder writes the
    // padding too.
    std::vector<uint8_t> out(2 * 12, 0xEE);
    gl::ReadPixels(0, 0, 3, 2, GL_RGB, GL_UNSIGNED_BYTE, out.data());
    const std::vector<uint8_t> expected = {0, 0, 9, 1, 0, 9, 2, 0, 9, 0, 0, 0,
                                           0, 1, 9, 1, 1, 9, 2, 1, 9, 0, 0, 0};
    EXPECT_EQ(out, expected);
}

TEST(GlRecorder, TexturesKeepTheirImageReadWithTheUnpackAlignment) {
    gl::GlRecorder recorder;
    GLint size = 0;
    recorder.GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    EXPECT_EQ(size, 2048);
    // A small limit lets an image only 5 pixels wide be too large.
    recorder.setMaxTextureSize(4);
    recorder.GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    EXPECT_EQ(size, 4);

    GLuint names[2] = {};
    recorder.GenTextures(2, names);
    recorder.BindTexture(GL_TEXTURE_2D, names[1]);
    GLint bound = 0;
    recorder.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), names[1]);
    // 3 x 2 RGB rows padded to 12 bytes under the default alignment 4: the padding is skipped.
    const std::vector<uint8_t> padded = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0, 0, 0,
                                         11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
    // The 4 is the internal format, given as a number of components. The kept texels still follow
    // the RGB data handed in: 3 x 2 x 3 = 18 bytes.
    recorder.TexImage2D(GL_TEXTURE_2D, 0, 4, 3, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, padded.data());
    ASSERT_NE(recorder.texture(names[1]), nullptr);
    EXPECT_EQ(recorder.texture(names[1])->texels,
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    // Generated but never given an image, so there is no texture to return. The name still counts
    // as live at the end of the test.
    EXPECT_EQ(recorder.texture(names[0]), nullptr);

    // A side above the maximum is refused and keeps the old image.
    recorder.TexImage2D(GL_TEXTURE_2D, 0, 4, 5, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, padded.data());
    EXPECT_EQ(recorder.GetError(), static_cast<GLenum>(GL_INVALID_VALUE));
    EXPECT_EQ(recorder.texture(names[1])->width, 3);

    recorder.DeleteTextures(1, &names[1]);
    EXPECT_EQ(recorder.texture(names[1]), nullptr);
    // Deleting the bound texture also returns the binding to 0, as in OpenGL.
    EXPECT_EQ(recorder.boundTexture2D(), 0u);
    EXPECT_EQ(recorder.liveTextures(), (std::set<GLuint>{names[0]}));
}

TEST(GlRecorder, QuadricsAreOpaqueHandles) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    GLUquadric* first = glu::NewQuadric();
    GLUquadric* second = glu::NewQuadric();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    glu::Sphere(second, 0.5, 32, 32);
    auto spheres = recorder.callsTo(gl::Entry::Sphere);
    ASSERT_EQ(spheres.size(), 1u);
    // A quadric is logged as a number in order of creation, so the second handle appears as 2
    // ahead of the radius, slices and stacks.
    EXPECT_EQ(spheres[0].args, (std::vector<double>{2, 0.5, 32, 32}));
}

}  // namespace

// The light and the material presets, as OpenGL receives them.
#include "scene/light.h"

#include <gtest/gtest.h>

#include "platform/gl_recorder.h"

namespace {

// Lets expected arguments stand as a braced list inside EXPECT_EQ, with integer GL constants and
// floats alike widened to double for comparison with the recorded arguments.
std::vector<double> values(std::initializer_list<double> v) {
    return v;
}

TEST(Light, EnabledSendsBothLightsTheModelAndEnables) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    Light light;
    light.GlobalAmbient.set(0, 0.5f);
    light.TwoSides.set(0, 0);
    light.Position.set(3, 0);  // directional first light; the second stays positional
    light.SetLight();
    const auto lights = recorder.callsTo(gl::Entry::Lightfv);
    // Two lights with four parameters each, sent in the order position, diffuse, ambient,
    // specular, so index 4 begins the second light.
    ASSERT_EQ(lights.size(), 8u);
    EXPECT_EQ(lights[0].args, values({GL_LIGHT0, GL_POSITION, 100, 100, 100, 0}));
    EXPECT_EQ(lights[1].args, values({GL_LIGHT0, GL_DIFFUSE, 1, 1, 1, 1}));
    EXPECT_EQ(lights[2].args[1], GL_AMBIENT);
    EXPECT_EQ(lights[3].args[1], GL_SPECULAR);
    EXPECT_EQ(lights[4].args, values({GL_LIGHT1, GL_POSITION, -100, -100, -100, 1}));
    // The one stored ambient value is a grey level with full alpha.
    const auto model = recorder.callsTo(gl::Entry::LightModelfv);
    ASSERT_EQ(model.size(), 1u);
    EXPECT_EQ(model[0].args, values({GL_LIGHT_MODEL_AMBIENT, 0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(recorder.callsTo(gl::Entry::LightModelf)[0].args, values({GL_LIGHT_MODEL_TWO_SIDE, 0}));
    const auto enables = recorder.callsTo(gl::Entry::Enable);
    ASSERT_EQ(enables.size(), 3u);
    EXPECT_EQ(enables[0].args[0], GL_LIGHTING);
    EXPECT_EQ(enables[2].args[0], GL_LIGHT1);
}

TEST(Light, DisabledOnlyTurnsLightingOff) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    Light light;
    light.Enabled = false;
    // Lighting is switched on first so that finding it off afterwards is the work of SetLight and
    // not the initial state. Clearing the log then keeps this Enable out of the three calls
    // counted below.
    gl::Enable(GL_LIGHTING);
    recorder.clearLog();
    light.SetLight();
    EXPECT_EQ(recorder.calls().size(), 3u);
    EXPECT_FALSE(recorder.enabled(GL_LIGHTING));
    EXPECT_EQ(recorder.count(gl::Entry::Lightfv), 0u);
    // Index 4 is one past the four components of Position, and index 1 is one past the single
    // TwoSides value; writing and reading out of range both throw.
    EXPECT_THROW(light.Position.set(4, 1), NumberedError);
    EXPECT_THROW(light.TwoSides.get(1), NumberedError);
}

TEST(Material, PresetsAreSentInOrderForBothFaces) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    Material neon;
    neon.SetMaterial(5);
    const auto calls = recorder.callsTo(gl::Entry::Materialfv);
    ASSERT_EQ(calls.size(), 5u);
    const GLenum order[] = {GL_DIFFUSE, GL_SPECULAR, GL_SHININESS, GL_EMISSION, GL_AMBIENT};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(calls[i].args[0], GL_FRONT_AND_BACK);
        EXPECT_EQ(calls[i].args[1], order[i]);
    }
    // The comparison is exact, so the f suffix matters: the expected number must be rounded to
    // float before it widens to double, as the value sent to OpenGL was.
    EXPECT_EQ(calls[2].args, values({GL_FRONT_AND_BACK, GL_SHININESS, 6.5306112f}));
    EXPECT_EQ(calls[3].args, values({GL_FRONT_AND_BACK, GL_EMISSION, 0.0188407f, 0.940276f, 1, 0}));
    EXPECT_EQ(std::string(materialPresetName(5)), "Neon");
    EXPECT_EQ(std::string(materialPresetName(13)), "Winter");

    // No preset on a new object: all zeros; an earlier preset is kept.
    recorder.clearLog();
    Material fresh;
    fresh.SetMaterial(0);
    // Arguments 0 and 1 are the face and the parameter name, so the material's values start at
    // index 2.
    for (const auto& call : recorder.callsTo(gl::Entry::Materialfv))
        for (size_t i = 2; i < call.args.size(); ++i) EXPECT_EQ(call.args[i], 0);
    Material glass;
    glass.SetMaterial(3);
    // Number 99 matches no preset, so the diffuse alpha and shininess checked next are still those
    // of preset 3.
    glass.SetMaterial(99);
    EXPECT_FLOAT_EQ(glass.Diffuse.get(3), 0.34747f);
    EXPECT_FLOAT_EQ(glass.Shininess.get(0), 117.915136f);
}

}  // namespace

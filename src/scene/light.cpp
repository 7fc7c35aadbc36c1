/*
 * Holds the fixed-function OpenGL lighting state of the program and a table of ready-made
 * materials. Colours and positions live in checked arrays on the objects, and changing them has no
 * effect on the picture until SetLight or SetMaterial copies them into OpenGL, which needs a
 * current context. SetLight drives two lights from one set of values, while SetMaterial first
 * overwrites its own fields from the table when given a valid number. SceneLight hands out the one
 * shared light.
 */
#include "scene/light.h"

#include "platform/gl_api.h"

namespace {

void setAll(CheckedArray<float, 4>& target, float a, float b, float c, float d) {
    target.set(0, a);
    target.set(1, b);
    target.set(2, c);
    target.set(3, d);
}

// Lightfv wants a pointer to four consecutive floats, so the values are copied out of the checked
// array first. OpenGL reads them during the call, so the local array may end with it.
void sendLight(GLenum light, GLenum pname, const CheckedArray<float, 4>& values) {
    const GLfloat v[4] = {values.get(0), values.get(1), values.get(2), values.get(3)};
    gl::Lightfv(light, pname, v);
}

struct Preset {
    const char* name;
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emission[4];
    float shininess;
};

// A preset's number is its row plus one, so reordering rows changes what a number selects. The
// count 13 is repeated in the range tests of SetMaterial and materialPresetName and must change
// with the table. Shininess has to stay within OpenGL's 0 to 128; Spring and Winter sit at the
// top.
constexpr Preset kPresets[13] = {
    {"Artdeco",
     {0.936975f, 0.0923259f, 0.42843f, 0},
     {0.536861f, 0.0529003f, 0.24549f, 0.832432f},
     {0.805292f, 0.765198f, 0.747416f, 0},
     {0, 0, 0, 0},
     106.551296f},
    {"Autumn",
     {0.098983f, 0.0565609f, 0.0320604f, 0},
     {0.395932f, 0.226244f, 0.128242f, 0},
     {1, 0.464407f, 0.4753f, 0},
     {0, 0, 0, 0},
     127.30816f},
    {"Glass",
     {0.187004f, 0.0748842f, 0, 0.34747f},
     {0.748016f, 0.299537f, 0, 0.34747f},
     {0.836364f, 0.836364f, 0.836364f, 0.34747f},
     {0, 0, 0, 0.34747f},
     117.915136f},
    {"Metal",
     {0.133333f, 0.0925319f, 0, 0},
     {0.49697f, 0.344891f, 0, 0},
     {1, 0.887978f, 0, 0},
     {0, 0, 0, 0},
     118.690944f},
    {"Neon",
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0.622449f, 0.622449f, 0.622449f, 0},
     {0.0188407f, 0.940276f, 1, 0},
     6.5306112f},
    {"Recoco",
     {0.187004f, 0.180659f, 0.0672271f, 0},
     {0.748016f, 0.722635f, 0.268909f, 0},
     {0.412121f, 0.412121f, 0.412121f, 0},
     {0, 0, 0, 0},
     103.175808f},
    {"Santefe",
     {0.20373f, 0.0832482f, 0.0832482f, 0},
     {0.799639f, 0.326749f, 0.326749f, 0},
     {0.327377f, 0.135466f, 0, 0},
     {0, 0, 0, 0},
     9.7959168f},
    {"Sheen",
     {0, 0.00107338f, 0.0785714f, 0},
     {0, 0.00429352f, 0.314286f, 0},
     {0.364672f, 0.833805f, 0.909091f, 0},
     {0, 0, 0, 0},
     81.454592f},
    {"Silky",
     {0.171143f, 0.170799f, 0.171534f, 0},
     {0.684572f, 0.683198f, 0.686136f, 0},
     {0.693878f, 0.0335554f, 0.313623f, 0},
     {0, 0, 0, 0},
     9.1428608f},
    {"Spring",
     {0.253968f, 0.228701f, 0.0798059f, 0},
     {1, 0.900511f, 0.314236f, 0},
     {0.872449f, 0.247119f, 0.254214f, 0},
     {0, 0, 0, 0},
     128},
    {"Summer",
     {0.098983f, 0.0565609f, 0.0320604f, 0},
     {0.395932f, 0.226244f, 0.128242f, 0},
     {0.192616f, 0.110064f, 0.0623879f, 0},
     {0, 0, 0, 0},
     3.459456f},
    {"Tropical",
     {0.226102f, 0.193685f, 0.0207668f, 0},
     {0.904409f, 0.774741f, 0.0830671f, 0},
     {0.0955906f, 0.0955906f, 0.0955906f, 0},
     {0, 0, 0, 0},
     10},
    {"Winter",
     {0.0486486f, 0.0486486f, 0.0486486f, 0},
     {0.205405f, 0.205405f, 0.205405f, 0},
     {0.686486f, 0.676818f, 0.684159f, 0},
     {0, 0, 0, 0},
     128},
};

// The parameter is a reference to exactly four floats, so an array of another length does not
// compile.
void load(CheckedArray<float, 4>& target, const float (&values)[4]) {
    setAll(target, values[0], values[1], values[2], values[3]);
}

}  // namespace

Light::Light() {
    setAll(Specular, 1, 1, 1, 1);
    setAll(Amission, 1, 1, 1, 1);
    setAll(Diffuse, 1, 1, 1, 1);
    // The last component, 1, makes this a point in space; 0 would make it a direction.
    setAll(Position, 100, 100, 100, 1);
    GlobalAmbient.set(0, 1);
    TwoSides.set(0, 1);
}

void Light::SetLight() const {
    // Returning here leaves the fields untouched, so the next call with Enabled set sends them all
    // again.
    if (!Enabled) {
        gl::Disable(GL_LIGHTING);
        gl::Disable(GL_LIGHT0);
        gl::Disable(GL_LIGHT1);
        return;
    }
    // OpenGL transforms a light position by the modelview matrix current at this call, so the
    // caller's matrix decides where both lights end up.
    sendLight(GL_LIGHT0, GL_POSITION, Position);
    sendLight(GL_LIGHT0, GL_DIFFUSE, Diffuse);
    sendLight(GL_LIGHT0, GL_AMBIENT, Amission);
    sendLight(GL_LIGHT0, GL_SPECULAR, Specular);
    // The second light mirrors the first through the origin, always as a positional light.
    const GLfloat mirrored[4] = {-Position.get(0), -Position.get(1), -Position.get(2), 1.0f};
    // The default position (100, 100, 100, 1) gives (-100, -100, -100, 1) here; the stored w is
    // not used.
    gl::Lightfv(GL_LIGHT1, GL_POSITION, mirrored);
    sendLight(GL_LIGHT1, GL_DIFFUSE, Diffuse);
    sendLight(GL_LIGHT1, GL_AMBIENT, Amission);
    sendLight(GL_LIGHT1, GL_SPECULAR, Specular);
    // The light model's ambient colour takes four components; the one stored value is its grey
    // level, with full alpha.
    const float grey = GlobalAmbient.get(0);
    const GLfloat ambient[4] = {grey, grey, grey, 1.0f};
    gl::LightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    gl::LightModelf(GL_LIGHT_MODEL_TWO_SIDE, TwoSides.get(0));
    gl::Enable(GL_LIGHTING);
    gl::Enable(GL_LIGHT0);
    gl::Enable(GL_LIGHT1);
}

void Material::SetMaterial(int32_t materType) {
    // A number outside the table, such as 0, skips only the loading: the current fields are still
    // sent below, which is how hand-set values reach OpenGL.
    if (materType >= 1 && materType <= 13) {
        // Numbers start at 1 and rows at 0: materType 3 reads row 2, "Glass".
        const Preset& preset = kPresets[materType - 1];
        load(Ambient, preset.ambient);
        load(Diffuse, preset.diffuse);
        load(Specular, preset.specular);
        load(Emission, preset.emission);
        Shininess.set(0, preset.shininess);
    }
    const auto send = [](GLenum pname, const CheckedArray<float, 4>& values) {
        const GLfloat v[4] = {values.get(0), values.get(1), values.get(2), values.get(3)};
        gl::Materialfv(GL_FRONT_AND_BACK, pname, v);
    };
    send(GL_DIFFUSE, Diffuse);
    send(GL_SPECULAR, Specular);
    // Shininess is a single value, so it cannot go through the four-component lambda.
    const GLfloat shininess[1] = {Shininess.get(0)};
    gl::Materialfv(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    send(GL_EMISSION, Emission);
    send(GL_AMBIENT, Ambient);
}

// The returned pointer refers to a string literal, so it stays valid and must not be freed.
const char* materialPresetName(int32_t n) {
    return n >= 1 && n <= 13 ? kPresets[n - 1].name : "";
}

Light& SceneLight() {
    // Built on the first call; the constructor only fills arrays, so that call may come before a
    // context exists.
    static Light light;
    return light;
}

#pragma once
// Shared set-up of the coordinate-system and scene-compile tests: a GL recorder, fresh model
// objects and run-time settings, and the texts drawn, read back from the recorded calls.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/gl/font_lists.h"
#include "platform/gl_recorder.h"
#include "scene/text.h"

namespace scene_test {

/// A text as it reached OpenGL: raster text at its raster position, outline text at the
/// translation of its matrix with its rotation (angle, axis).
struct DrawnText {
    bool raster = false;
    std::array<double, 3> position{};
    std::array<double, 4> rotation{};
    std::string text;
};

/// The texts among the calls, in order: each list call of glyph codes is one text (the bitmap
/// font's ellipsis code read back as "…").
inline std::vector<DrawnText> textsOf(const std::vector<gl::RecordedCall>& calls) {
    std::vector<DrawnText> texts;
    DrawnText current;
    for (const auto& call : calls) {
        switch (call.entry) {
            case gl::Entry::RasterPos3f:
                current = DrawnText{};
                current.raster = true;
                current.position = {call.args[0], call.args[1], call.args[2]};
                break;
            case gl::Entry::Translatef:
                current = DrawnText{};
                current.position = {call.args[0], call.args[1], call.args[2]};
                break;
            case gl::Entry::Rotatef:
                current.rotation = {call.args[0], call.args[1], call.args[2], call.args[3]};
                break;
            case gl::Entry::CallLists: {
                DrawnText t = current;
                for (size_t i = 2; i < call.args.size(); ++i) {
                    if (call.args[i] == gl::kEllipsisCode)
                        t.text += "\u2026";
                    else
                        t.text.push_back(static_cast<char>(call.args[i]));
                }
                texts.push_back(t);
                break;
            }
            default: break;
        }
    }
    return texts;
}

/// The first text with the given content, or nullptr.
inline const DrawnText* findText(const std::vector<DrawnText>& texts, const std::string& text) {
    for (const auto& t : texts) {
        if (t.text == text) return &t;
    }
    return nullptr;
}

/// Recorder installed, model objects and run-time settings fresh, scene mapping neutral.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime() = RuntimeSettings{};
        resetSharedObjects();
        // Fonts as the drawing area makes them (text without a font draws nothing); the recorder
        // logs each text as its list call, whether or not the glyph lists exist.
        fonts = {OutlineFontBase, BoldOutlineFontBase, BitmapFontBase};
        OutlineFontBase = 1000;
        BoldOutlineFontBase = 2000;
        BitmapFontBase = 3000;
        // The frame draws with the scene light on unless the user turned it off.
        gl::Enable(GL_LIGHTING);
        recorder.clearLog();
    }
    void TearDown() override {
        runtime() = RuntimeSettings{};
        resetSharedObjects();
        OutlineFontBase = fonts[0];
        BoldOutlineFontBase = fonts[1];
        BitmapFontBase = fonts[2];
    }
    std::array<GLuint, 3> fonts{};
    void setMapping(float sx, float sy, float sz, float ox, float oy, float oz) {
        runtime().SceneScale = {sx, sy, sz};
        runtime().SceneOffset = {ox, oy, oz};
    }
    /// Every vertex of the primitives of one mode, as sent.
    std::vector<std::array<double, 3>> verticesOf(GLenum mode) const {
        std::vector<std::array<double, 3>> out;
        for (const auto& p : recorder.primitivesOf(mode)) {
            for (const auto& v : p.vertices) out.push_back({v.position[0], v.position[1], v.position[2]});
        }
        return out;
    }

    gl::GlRecorder recorder;
    gl::ScopedBackend installed{&recorder};
};

}  // namespace scene_test

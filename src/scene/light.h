#pragma once
// The scene light Light (one program-wide object, SceneLight) and the material presets Material.
//
// Indexed properties are checked arrays: an index outside the bounds raises the numbered
// subscript-out-of-range error and changes nothing.

#include <cstdint>

#include "model/checked_array.h"

class Light {
public:
    /// Lighting on (two lights) or off.
    bool Enabled = true;
    /// Specular colour R, G, B, A of both lights.
    CheckedArray<float, 4> Specular;
    /// Ambient colour R, G, B, A of both lights.
    CheckedArray<float, 4> Amission;
    /// Diffuse colour R, G, B, A of both lights.
    CheckedArray<float, 4> Diffuse;
    /// Position x, y, z, w of the first light; the second sits mirrored through the origin.
    CheckedArray<float, 4> Position;
    /// Global ambient light: 1 on, 0 off (the grey level of the light model's ambient colour).
    CheckedArray<float, 1> GlobalAmbient;
    /// Two-sided lighting: non-zero on.
    CheckedArray<float, 1> TwoSides;

    Light();

    /// Sends both lights and the light model and enables lighting, or, when not Enabled, only
    /// disables lighting and the two lights.
    void SetLight() const;
};

class Material {
public:
    int32_t MatType = 0;  ///< stored only
    CheckedArray<float, 4> Emission;
    CheckedArray<float, 1> Shininess;
    CheckedArray<float, 4> Specular;
    CheckedArray<float, 4> Diffuse;
    CheckedArray<float, 4> Ambient;

    /// Loads preset materType (1..13: "Artdeco" .. "Winter"; any other number keeps the values)
    /// and sends the material for both faces.
    void SetMaterial(int32_t materType);
};

/// The name of material preset n (1..13), or an empty text.
const char* materialPresetName(int32_t n);

/// The program's light, created with its defaults on first use.
Light& SceneLight();

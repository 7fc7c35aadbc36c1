#pragma once
// The axis-aligned box Box: the result of every bounding-box computation. Nothing keeps a minimum
// below its maximum; a box whose minimum lies above its maximum on an axis holds nothing there.

class Box {
public:
    float MaxZ = 0.0f;
    float MinZ = 0.0f;
    float MaxY = 0.0f;
    float MinY = 0.0f;
    float MaxX = 0.0f;
    float MinX = 0.0f;

    /// A box is never drawn by itself: this does nothing.
    void Draw() const {}
};

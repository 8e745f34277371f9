#pragma once
// A collision box of a placed model, copied from the model per object: the
// half sizes, centre and rotation (degrees) the model file gives, and the
// box matrix, its inverse and the eight world corners the object computes
// when its model is set.
#include <cstdint>

#include "shell/math/math3d.h"

struct C3dVolumeBox;

struct MODEL_BOX {
    // The box's corners in box space: 0 (-x, -y, -z), 1 (x, -y, -z),
    // 2 (x, y, -z), 3 (-x, y, -z), 4 (-x, -y, z), 5 (x, -y, z),
    // 6 (x, y, z), 7 (-x, y, z) of the half sizes.
    static C3dVector BoxCorner(const C3dVector& half, int k);

    MODEL_BOX() = default;
    explicit MODEL_BOX(const C3dVolumeBox& source);

    C3dVector half{};
    C3dVector pos{};
    C3dVector rot{};
    C3dVector corner[8]{};
    C3dMatrix matrix;
    C3dMatrix inverse;
    uint32_t topOnly = 0;  // a point inside is pushed onto the top face only
};

#pragma once
// What the build of a ground mesh passes from laying the surfaces to
// lighting them: the face normals of each tile and the light.
#include "shell/math/math3d.h"

struct C3dTileNormals {
    C3dVector first;   // triangle of corners 0, 1, 2 of the top
    C3dVector second;  // triangle of corners 1, 2, 3 of the top
    C3dVector sideZ;
    C3dVector sideX;
};

struct C3dGroundLight {
    C3dVector direction;
    C3dVector diffuse;  // red, green, blue
    C3dVector ambient;
};

#pragma once
// Animation key records and the sampling of key tracks into matrices, as
// model animation uses them. Tracks are plain arrays of keys, appended in
// the order the model file lists them.
#include "shell/math/math3d.h"

#include <cstdint>
#include <vector>

struct C3dPosKey {
    int32_t frame = 0;
    float x = 0, y = 0, z = 0;
};

struct C3dRotKey {
    int32_t frame = 0;
    float qx = 0, qy = 0, qz = 0, qw = 1;
};

// The four quaternion floats after the scale come from the key's axis and
// angle; sampling does not read them.
struct C3dScaleKey {
    int32_t frame = 0;
    float sx = 1, sy = 1, sz = 1;
    float qx = 0, qy = 0, qz = 0, qw = 1;
};

static_assert(sizeof(C3dPosKey) == 16 && sizeof(C3dRotKey) == 20 && sizeof(C3dScaleKey) == 32);

using C3dPosTrack = std::vector<C3dPosKey>;
using C3dRotTrack = std::vector<C3dRotKey>;
using C3dScaleTrack = std::vector<C3dScaleKey>;

void AddPositionKey(C3dPosTrack& track, int frame, float x, float y, float z);
// Axis (not normalised) and angle in radians.
void AddRotationKey(C3dRotTrack& track, int frame, float ax, float ay, float az, float angle);
void AddScaleKey(C3dScaleTrack& track, int frame, float sx, float sy, float sz, float ax, float ay,
                 float az, float angle);

// Interpolates the quaternions of a and b into out (frame untouched); the
// result is not normalised.
void Slerp(float t, const C3dRotKey& a, const C3dRotKey& b, int spins, C3dRotKey& out);

// Each turns a track into a matrix for a frame. Beyond the last key of a
// longer track (and for any scale track of two keys or more) `out` is left
// as it was: callers pass the identity.
void SamplePositionTrack(const C3dPosTrack& track, int frame, C3dMatrix& out);
void SampleRotationTrack(const C3dRotTrack& track, int frame, C3dMatrix& out);
void SampleScaleTrack(const C3dScaleTrack& track, int frame, C3dMatrix& out);

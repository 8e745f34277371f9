/*
 * Builds animation tracks key by key and turns a track into a matrix for one frame. Axis and angle
 * become a quaternion when a key is added, so sampling does no conversion from angles. Position
 * and rotation sampling find the pair of keys around the frame, take the fraction of the way
 * between them and blend, linearly for positions and through Slerp for rotations. The search
 * relies on keys being appended in rising frame order, as nothing here sorts them.
 */
#include "shell/math/key_track.h"

#include <cmath>
#include <cstdint>

namespace {

void AxisAngleToQuat(float ax, float ay, float az, float angle, float q[4]) {
    const float h = angle * 0.5f;
    const float s = FloatSin(h);
    q[0] = s * ax;
    q[1] = s * ay;
    q[2] = s * az;
    q[3] = FloatCos(h);
}

// First key from index 1 on whose frame is past `frame`; 0 when none.
template <typename Track>
size_t FindNextKey(const Track& track, int frame) {
    // Starting at 1 guarantees a key at i - 1 and frees 0 to mean "none". With keys at 0, 10 and
    // 20, frame 10 gives 2 (fraction 0) and frame 20 gives 0.
    for (size_t i = 1; i < track.size(); ++i)
        if (track[i].frame > frame) return i;
    return 0;
}

template <typename Track>
float Fraction(const Track& track, size_t i, int frame) {
    // Frames come from model files: their differences are taken in 64 bits.
    return static_cast<float>(int64_t{frame} - track[i - 1].frame) /
           static_cast<float>(int64_t{track[i].frame} - track[i - 1].frame);
}

} // namespace

void AddPositionKey(C3dPosTrack& track, int frame, float x, float y, float z) {
    track.push_back({frame, x, y, z});
}

void AddRotationKey(C3dRotTrack& track, int frame, float ax, float ay, float az, float angle) {
    float q[4];
    AxisAngleToQuat(ax, ay, az, angle, q);
    track.push_back({frame, q[0], q[1], q[2], q[3]});
}

void AddScaleKey(C3dScaleTrack& track, int frame, float sx, float sy, float sz, float ax, float ay,
                 float az, float angle) {
    float q[4];
    AxisAngleToQuat(ax, ay, az, angle, q);
    track.push_back({frame, sx, sy, sz, q[0], q[1], q[2], q[3]});
}

void Slerp(float t, const C3dRotKey& a, const C3dRotKey& b, int spins, C3dRotKey& out) {
    float cosTheta = a.qx * b.qx + a.qy * b.qy + a.qz * b.qz + a.qw * b.qw;
    bool flip = false;
    // A quaternion and its negative are the same rotation, so a negative cosine is turned positive
    // here and b's weight negated below, which takes the shorter arc.
    if (cosTheta < 0) {
        cosTheta = -cosTheta;
        flip = true;
    }
    float wa, wb;
    // Nearly equal quaternions would divide by a sine close to 0, so they blend linearly; a cosine
    // rounded above 1 also lands here and never reaches acos.
    if (1.0f - cosTheta < 0.000001f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(cosTheta);
        const float phi = theta + static_cast<float>(spins) * kPi;
        const float sinTheta = std::sin(theta);
        // With spins 0, phi equals theta and the weights run from (1, 0) at t = 0 to (0, 1) at t =
        // 1; at theta 90 degrees and t = 0.5 both are about 0.707.
        wa = std::sin(theta - t * phi) / sinTheta;
        wb = std::sin(t * phi) / sinTheta;
    }
    if (flip) wb = -wb;
    out.qx = wa * a.qx + wb * b.qx;
    out.qy = wa * a.qy + wb * b.qy;
    out.qz = wa * a.qz + wb * b.qz;
    out.qw = wa * a.qw + wb * b.qw;
}

void SamplePositionTrack(const C3dPosTrack& track, int frame, C3dMatrix& out) {
    if (track.empty()) {
        out = C3dMatrix::Identity();
        return;
    }
    if (track.size() == 1) {
        out.MakeTranslate(track[0].x, track[0].y, track[0].z);
        return;
    }
    const size_t i = FindNextKey(track, frame);
    if (i == 0) return;
    const float t = Fraction(track, i, frame);
    const C3dPosKey& p = track[i - 1];
    const C3dPosKey& q = track[i];
    out.MakeTranslate((1 - t) * p.x + t * q.x, (1 - t) * p.y + t * q.y, (1 - t) * p.z + t * q.z);
}

void SampleRotationTrack(const C3dRotTrack& track, int frame, C3dMatrix& out) {
    if (track.empty()) {
        out = C3dMatrix::Identity();
        return;
    }
    if (track.size() == 1) {
        out.MakeFromQuaternion(track[0].qx, track[0].qy, track[0].qz, track[0].qw);
        return;
    }
    const size_t i = FindNextKey(track, frame);
    if (i == 0) return;
    // A w of exactly 1 in both keys means no turn at either end, so the blend is skipped.
    if (track[i - 1].qw == 1.0f && track[i].qw == 1.0f) {
        out = C3dMatrix::Identity();
        return;
    }
    C3dRotKey q;
    Slerp(Fraction(track, i, frame), track[i - 1], track[i], 0, q);
    out.MakeFromQuaternion(q.qx, q.qy, q.qz, q.qw);
}

void SampleScaleTrack(const C3dScaleTrack& track, int frame, C3dMatrix& out) {
    (void)frame;
    if (track.empty()) {
        out = C3dMatrix::Identity();
        return;
    }
    if (track.size() == 1) out.MakeScale(track[0].sx, track[0].sy, track[0].sz);
    // Scale is not interpolated between keys.
}

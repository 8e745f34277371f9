// Matrices, transforms and key interpolation of the skinned-model runtime.
#include "platform/skinned/skinned_math.h"

#include <algorithm>
#include <cmath>

namespace skinned {

// All four parts must be equal, so a newer build is refused just like an older one.
bool VersionsMatch(int major, int minor, int custom, int build) {
    return major == kVersion[0] && minor == kVersion[1] && custom == kVersion[2] && build == kVersion[3];
}

// Points are row vectors here, so the product applies `a` first and then `b`. BuildWorldPose
// relies on that order when it puts a bone's own matrix on the left of its parent's.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[r * 4 + k] * b.m[k * 4 + c];
            out.m[r * 4 + c] = sum;
        }
    return out;
}

// Scales, then rotates, then translates: each rotation row is multiplied by its own axis scale,
// and the translation fills the last row. The quaternion must have unit length, as it is not
// normalized here. With z = w = 0.7071 the first row becomes about (0, 1, 0), turning the x axis
// onto y.
Matrix4 Transform::ToMatrix() const {
    const float x = rotation[0], y = rotation[1], z = rotation[2], w = rotation[3];
    // The rotation for row vectors: the transpose of the usual column form.
    const float rot[3][3] = {
        {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)},
        {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)},
        {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)},
    };
    Matrix4 out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) out.m[r * 4 + c] = rot[r][c] * scale[r];
        out.m[r * 4 + 3] = 0;
    }
    out.m[12] = translation[0];
    out.m[13] = translation[1];
    out.m[14] = translation[2];
    out.m[15] = 1;
    return out;
}

// The fourth column is ignored, so the matrix must be affine. `out` must not overlap `in`, which
// is still read after out[0] is written.
void TransformPoint(const Matrix4& m, const float in[3], float out[3]) {
    for (int c = 0; c < 3; ++c) out[c] = in[0] * m.m[c] + in[1] * m.m[4 + c] + in[2] * m.m[8 + c] + m.m[12 + c];
}

// Leaves out the translation row, as directions such as normals must not move with the bone.
void TransformVector(const Matrix4& m, const float in[3], float out[3]) {
    for (int c = 0; c < 3; ++c) out[c] = in[0] * m.m[c] + in[1] * m.m[4 + c] + in[2] * m.m[8 + c];
}

namespace {

void Slerp(const float* a, const float* b, float t, float* out) {
    float cosine = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    float sign = 1;
    // A quaternion and its negative are the same rotation, so flipping the sign of `b` changes
    // only the path taken.
    if (cosine < 0) {  // the shorter way round
        cosine = -cosine;
        sign = -1;
    }
    float wa = 1 - t, wb = t;
    // Close to a cosine of 1 the sine nears zero and the division would lose its precision, so the
    // linear weights stay.
    if (cosine < 0.9995f) {
        const float angle = std::acos(std::min(cosine, 1.0f));
        const float s = std::sin(angle);
        wa = std::sin((1 - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    // Linear weights give a result slightly shorter than one, which ToMatrix would turn into
    // unwanted scaling.
    float length = 0;
    for (int i = 0; i < 4; ++i) {
        out[i] = wa * a[i] + sign * wb * b[i];
        length += out[i] * out[i];
    }
    length = std::sqrt(length);
    if (length > 0)
        for (int i = 0; i < 4; ++i) out[i] /= length;
}

} // namespace

bool SampleCurve(const Curve& curve, float time, bool isRotation, float* out) {
    const size_t keys = curve.times.size();
    if (keys == 0 || curve.width <= 0) return false;
    const size_t width = size_t(curve.width);
    // Finds the first key later than `time`, so the times must be ascending. With keys at 0, 1 and
    // 2, time 1.25 gives k1 = 2, k0 = 1 and t = 0.25, while time 2 finds no later key and holds
    // the last.
    const auto next = std::upper_bound(curve.times.begin(), curve.times.end(), time);
    if (next == curve.times.begin() || next == curve.times.end() || curve.step) {
        const size_t k = next == curve.times.begin() ? 0 : size_t(next - curve.times.begin()) - 1;
        std::copy_n(&curve.values[k * width], width, out);
        return true;
    }
    const size_t k1 = size_t(next - curve.times.begin());
    const size_t k0 = k1 - 1;
    const float span = curve.times[k1] - curve.times[k0];
    const float t = span > 0 ? (time - curve.times[k0]) / span : 0;
    const float* a = &curve.values[k0 * width];
    const float* b = &curve.values[k1 * width];
    if (isRotation && width == 4) {
        Slerp(a, b, t, out);
    } else {
        for (size_t i = 0; i < width; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
    }
    return true;
}

} // namespace skinned

/*
 * Implements the vectors, the 4x3 affine matrices and the whole-degree trigonometry. The Make
 * functions overwrite a matrix, while Translate, RotateX and their like build a temporary with
 * them and append it through PostMultiply, so chained calls act on a point in the order they are
 * written. The degree functions read three shared tables and give correct results only after
 * BuildTrigTables has run. VectorToAngle searches the cosine table through CosDeg, so it has the
 * same need.
 */
#include "shell/math/math3d.h"

#include <cmath>

C2dVector& C2dVector::Normalize() {
    const float inv = 1.0f / std::sqrt(x * x + y * y);
    x *= inv;
    y *= inv;
    return *this;
}

C3dVector& C3dVector::Sub(C3dVector& out, const C3dVector& a, const C3dVector& b) {
    out = a - b;
    return out;
}

float Length(const C3dVector& v) { return std::sqrt(Dot(v, v)); }

// The length must not be 0: its reciprocal would be infinite and the components NaN.
void C3dVector::Normalize() {
    const float inv = 1.0f / Length(*this);
    x *= inv;
    y *= inv;
    z *= inv;
}

void C3dVector::Transform(const C3dVector& p, const C3dMatrix& mat) {
    const float* m = mat.m;
    // The result is built aside because p may be this very vector; writing x first would spoil y
    // and z.
    const C3dVector r{p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9],
                      p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10],
                      p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11]};
    *this = r;
}

const C3dMatrix& C3dMatrix::Identity() {
    static const C3dMatrix identity;
    return identity;
}

void C3dMatrix::MakeTranslate(float x, float y, float z) {
    *this = Identity();
    m[9] = x;
    m[10] = y;
    m[11] = z;
}

// Rows are the images of the axes: at a quarter turn the y row becomes (0, 0, 1), so y turns
// towards z.
void C3dMatrix::MakeRotateX(float a) {
    *this = Identity();
    const float c = std::cos(a), s = std::sin(a);
    m[4] = c;
    m[5] = s;
    m[7] = -s;
    m[8] = c;
}

void C3dMatrix::MakeRotateY(float a) {
    *this = Identity();
    const float c = std::cos(a), s = std::sin(a);
    m[0] = c;
    m[2] = -s;
    m[6] = s;
    m[8] = c;
}

void C3dMatrix::MakeRotateZ(float a) {
    *this = Identity();
    const float c = std::cos(a), s = std::sin(a);
    m[0] = c;
    m[1] = s;
    m[3] = -s;
    m[4] = c;
}

void C3dMatrix::MakeScale(float x, float y, float z) {
    *this = Identity();
    m[0] = x;
    m[4] = y;
    m[8] = z;
}

// Gives a pure rotation only for a unit quaternion. All twelve floats are written, so no reset to
// the identity is needed first.
void C3dMatrix::MakeFromQuaternion(float x, float y, float z, float w) {
    m[0] = 1 - 2 * (y * y + z * z);
    m[1] = 2 * (x * y + w * z);
    m[2] = 2 * (x * z - w * y);
    m[3] = 2 * (x * y - w * z);
    m[4] = 1 - 2 * (x * x + z * z);
    m[5] = 2 * (y * z + w * x);
    m[6] = 2 * (x * z + w * y);
    m[7] = 2 * (y * z - w * x);
    m[8] = 1 - 2 * (x * x + y * y);
    m[9] = m[10] = m[11] = 0;
}

void C3dMatrix::MakeRotateAxis(const C3dVector& axis, float a) {
    const float s = std::sin(a * 0.5f);
    MakeFromQuaternion(axis.x * s, axis.y * s, axis.z * s, std::cos(a * 0.5f));
}

// The camera's right, up and forward axes go into the columns, so a transformed point gets its
// distance along each, with forward as +z. For an eye at (0, 0, -10) looking at the origin with up
// (0, 1, 0), the origin lands at z = 10. The eye must differ from the target and up must not be
// parallel to the view, or a zero vector is normalised.
void C3dMatrix::MakeLookAt(const C3dVector& eye, const C3dVector& target, const C3dVector& up) {
    C3dVector f = target - eye;
    f.Normalize();
    C3dVector r = Cross(up, f);
    r.Normalize();
    C3dVector u = Cross(f, r);
    u.Normalize();
    m[0] = r.x; m[3] = r.y; m[6] = r.z;
    m[1] = u.x; m[4] = u.y; m[7] = u.z;
    m[2] = f.x; m[5] = f.y; m[8] = f.z;
    m[9] = -Dot(r, eye);
    m[10] = -Dot(u, eye);
    m[11] = -Dot(f, eye);
}

C3dMatrix& C3dMatrix::Multiply(C3dMatrix& out, const C3dMatrix& a, const C3dMatrix& b) {
    const float* A = a.m;
    const float* B = b.m;
    for (int row = 0; row < 4; ++row) {
        const float* r = A + row * 3;
        for (int col = 0; col < 3; ++col) {
            float v = r[0] * B[col] + r[1] * B[3 + col] + r[2] * B[6 + col];
            // The missing fourth column is 0, 0, 0, 1, so only a's translation row picks up b's
            // translation.
            if (row == 3) v += B[9 + col];
            out.m[row * 3 + col] = v;
        }
    }
    return out;
}

// Divides the cofactors of the 3x3 part by its determinant, then sends the negated translation
// through that inverse. The results wait in r, and the old translation in tx, ty and tz, so src
// may be this matrix.
void C3dMatrix::SetInverse(const C3dMatrix& src) {
    const float* s = src.m;
    const float c00 = s[4] * s[8] - s[5] * s[7];
    const float c01 = s[5] * s[6] - s[3] * s[8];
    const float c02 = s[3] * s[7] - s[4] * s[6];
    const float det = s[0] * c00 + s[1] * c01 + s[2] * c02;
    const float inv = 1.0f / det;
    float r[9];
    r[0] = c00 * inv;
    r[1] = (s[2] * s[7] - s[1] * s[8]) * inv;
    r[2] = (s[1] * s[5] - s[2] * s[4]) * inv;
    r[3] = c01 * inv;
    r[4] = (s[0] * s[8] - s[2] * s[6]) * inv;
    r[5] = (s[2] * s[3] - s[0] * s[5]) * inv;
    r[6] = c02 * inv;
    r[7] = (s[1] * s[6] - s[0] * s[7]) * inv;
    r[8] = (s[0] * s[4] - s[1] * s[3]) * inv;
    const float tx = s[9], ty = s[10], tz = s[11];
    for (int i = 0; i < 9; ++i) m[i] = r[i];
    m[9] = -(tx * r[0] + ty * r[3] + tz * r[6]);
    m[10] = -(tx * r[1] + ty * r[4] + tz * r[7]);
    m[11] = -(tx * r[2] + ty * r[5] + tz * r[8]);
}

bool C3dMatrix::IsIdentity() const {
    for (int i = 0; i < 12; ++i) {
        const float want = (i == 0 || i == 4 || i == 8) ? 1.0f : 0.0f;
        if (std::fabs(m[i] - want) > 0.00001f) return false;
    }
    return true;
}

void C3dMatrix::PostMultiply(const C3dMatrix& rhs) {
    C3dMatrix product;
    // Multiply reads its inputs while it writes, so the product needs a matrix of its own.
    Multiply(product, *this, rhs);
    *this = product;
}

void C3dMatrix::Translate(const C3dVector& v) {
    C3dMatrix t;
    t.MakeTranslate(v.x, v.y, v.z);
    PostMultiply(t);
}

void C3dMatrix::RotateX(float a) {
    C3dMatrix t;
    t.MakeRotateX(a);
    PostMultiply(t);
}

void C3dMatrix::RotateY(float a) {
    C3dMatrix t;
    t.MakeRotateY(a);
    PostMultiply(t);
}

void C3dMatrix::RotateZ(float a) {
    C3dMatrix t;
    t.MakeRotateZ(a);
    PostMultiply(t);
}

void C3dMatrix::Scale(float x, float y, float z) {
    C3dMatrix t;
    t.MakeScale(x, y, z);
    PostMultiply(t);
}

float FloatSqrt(float v) { return std::sqrt(v); }
float FloatSin(float v) { return std::sin(v); }
float FloatCos(float v) { return std::cos(v); }

namespace {

float g_radTable[361];
float g_sinTable[361];
float g_cosTable[361];

int WrapDegrees(int d) {
    // 725 becomes 5 and -725 becomes -5, while 360 itself stays; this is why the tables have 361
    // entries. Callers index with the absolute value.
    if (d > 360 || d < -360) d %= 360;  // C++ keeps the sign of d
    return d;
}

} // namespace

void BuildTrigTables() {
    for (int d = 0; d <= 360; ++d) {
        const float rad = static_cast<float>(d) * kPi / 180.0f;
        g_radTable[d] = rad;
        g_sinTable[d] = std::sin(rad);
        g_cosTable[d] = std::cos(rad);
    }
}

float DegToRad(int degrees) {
    const int d = WrapDegrees(degrees);
    return d >= 0 ? g_radTable[d] : -g_radTable[-d];
}

float SinDeg(int degrees) {
    const int d = WrapDegrees(degrees);
    // Sine is odd, so a negative angle negates the entry; CosDeg does not, as cosine is even.
    return d >= 0 ? g_sinTable[d] : -g_sinTable[-d];
}

float CosDeg(int degrees) {
    const int d = WrapDegrees(degrees);
    return d >= 0 ? g_cosTable[d] : g_cosTable[-d];
}

void VectorToAngle(float x, float y, int16_t* out)
{
    const float length = std::sqrt(x * x + y * y);
    // Written as a negation so that a NaN length is caught here too.
    if (!(length > 0)) {
        *out = 180;  // the zero vector has no direction
        return;
    }
    const float cosine = x / length, sine = y / length;
    // Cosine falls from 0 to 180 degrees, so the first match rounds the angle up: (3, 4) has
    // cosine 0.6, between those of 53 and 54, and gives 54; (3, -4) gives 306.
    for (int degree = 0; degree <= 180; ++degree) {
        if (CosDeg(degree) <= cosine) {
            *out = int16_t(sine >= 0 ? degree : 360 - degree);
            return;
        }
    }
    *out = 180;  // not reached for a finite vector
}

#pragma once
// The vector and matrix library shared by the whole 3D side: world, models,
// camera, effects and the renderer's projections. Single precision
// throughout; vectors are rows multiplied from the left (p' = p x M), so in
// A x B the transform A is applied first.
#include <cstdint>

constexpr float kPi = 3.141592f;

struct C3dMatrix;

struct C2dVector {
    float x = 0, y = 0;
    C2dVector& Normalize();
};

struct C3dVector {
    float x = 0, y = 0, z = 0;  // y is the world's vertical axis

    static C3dVector& Sub(C3dVector& out, const C3dVector& a, const C3dVector& b);
    void Normalize();
    // this = p x m, translation included.
    void Transform(const C3dVector& p, const C3dMatrix& m);
};

inline C3dVector operator+(const C3dVector& a, const C3dVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline C3dVector operator-(const C3dVector& a, const C3dVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline C3dVector operator*(const C3dVector& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(const C3dVector& a, const C3dVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline C3dVector Cross(const C3dVector& a, const C3dVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const C3dVector& v);

// Twelve floats: m[0..8] the 3x3 rotation and scale part by rows, m[9..11]
// the translation row. Default-constructed as the identity.
struct C3dMatrix {
    float m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

    static const C3dMatrix& Identity();

    void MakeTranslate(float x, float y, float z);
    void MakeRotateX(float a);
    void MakeRotateY(float a);
    void MakeRotateZ(float a);
    void MakeScale(float x, float y, float z);
    // The rotation of the quaternion (axis * sin(a/2), cos(a/2)); the axis
    // is used as given, not normalised.
    void MakeRotateAxis(const C3dVector& axis, float a);
    void MakeFromQuaternion(float qx, float qy, float qz, float qw);
    // View matrix of a camera at eye looking at target.
    void MakeLookAt(const C3dVector& eye, const C3dVector& target, const C3dVector& up);
    // out = a x b; out must be neither a nor b.
    static C3dMatrix& Multiply(C3dMatrix& out, const C3dMatrix& a, const C3dMatrix& b);
    // Inverse of an affine matrix (no check for a zero determinant).
    void SetInverse(const C3dMatrix& src);
    bool IsIdentity() const;

    // Post-multiplying helpers: this = this x (the named transform).
    void Translate(const C3dVector& v);
    void RotateX(float a);
    void RotateY(float a);
    void RotateZ(float a);
    void Scale(float x, float y, float z);

private:
    void PostMultiply(const C3dMatrix& rhs);
};

// Scalars rounded to float.
float FloatSqrt(float v);
float FloatSin(float v);
float FloatCos(float v);

// Whole-degree trigonometry by table. BuildTrigTables fills the tables once
// during start-up; angles beyond +-360 wrap keeping their sign.
void BuildTrigTables();
float DegToRad(int degrees);
float SinDeg(int degrees);
float CosDeg(int degrees);
// The whole-degree direction of (x, y), 0..360: the smallest degree whose
// table cosine is at most x / length, mirrored for negative y; 180 for the
// zero vector.
void VectorToAngle(float x, float y, int16_t* out);

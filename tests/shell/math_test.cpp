// Vectors, matrices, whole-degree tables, key tracks and ray tests against
// values worked out by hand.
#include "shell/math/intersect.h"
#include "shell/math/key_track.h"
#include "shell/math/math3d.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <cmath>

namespace {

constexpr float kEps = 1e-5f;

void ExpectVec(const C3dVector& v, float x, float y, float z, float eps = kEps) {
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

TEST(TrigTables, DegreesInTurnWrapAndKeepSymmetry) {
    BuildTrigTables();
    EXPECT_NEAR(DegToRad(90), 1.570796f, 1e-6f);
    EXPECT_NEAR(DegToRad(-90), -1.570796f, 1e-6f);
    EXPECT_EQ(DegToRad(450), DegToRad(90));
    EXPECT_EQ(DegToRad(-370), -DegToRad(10));
    EXPECT_EQ(DegToRad(360), 360 * 3.141592f / 180);  // 360 is not wrapped
    EXPECT_EQ(CosDeg(-60), CosDeg(60));
    EXPECT_NEAR(SinDeg(-30), -0.5f, 1e-6f);
    EXPECT_NEAR(SinDeg(390), 0.5f, 1e-6f);
    EXPECT_NEAR(CosDeg(180), -1.0f, 1e-6f);
}

TEST(Matrix, RotationsAndCompositionOrder) {
    C3dMatrix ry;
    ry.MakeRotateY(kPi / 2);
    C3dVector p;
    p.Transform({1, 0, 0}, ry);
    ExpectVec(p, 0, 0, -1);

    C3dMatrix t, rz, m;
    t.MakeTranslate(1, 0, 0);
    rz.MakeRotateZ(kPi / 2);
    // The origin goes to (1, 0, 0) and the quarter turn then takes it to (0, 1, 0). With the
    // factors swapped, the turn would leave the origin where it is and the answer would be (1, 0,
    // 0).
    C3dMatrix::Multiply(m, t, rz);  // translate first, then rotate
    p.Transform({0, 0, 0}, m);
    ExpectVec(p, 0, 1, 0);

    // Post-multiplying helpers agree with Multiply.
    C3dMatrix chained;
    chained.Translate({1, 0, 0});
    chained.RotateZ(kPi / 2);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(chained.m[i], m.m[i], kEps);

    C3dMatrix rx;
    rx.MakeRotateX(kPi / 2);
    p.Transform({0, 1, 0}, rx);
    ExpectVec(p, 0, 0, 1);
}

TEST(Matrix, InverseAndIdentityTolerance) {
    C3dMatrix r, t, m, inv, product;
    r.MakeRotateY(0.5f);
    t.MakeTranslate(3, 4, 5);
    C3dMatrix::Multiply(m, r, t);
    // Unequal scales make the matrix more than a rotation and a shift, so an inverse that merely
    // transposed the rotation part would fail here.
    m.Scale(2, 3, 0.5f);
    inv.SetInverse(m);
    C3dMatrix::Multiply(product, m, inv);
    EXPECT_TRUE(product.IsIdentity());

    C3dMatrix off;
    // Element 7 is off the diagonal, so it is 0 in the identity. An error of 2e-5 is refused and
    // one of 5e-6 accepted, which puts the tolerance between them.
    off.m[7] = 0.00002f;
    EXPECT_FALSE(off.IsIdentity());
    off.m[7] = 0.000005f;
    EXPECT_TRUE(off.IsIdentity());
}

TEST(Matrix, QuaternionAxisAndLookAt) {
    C3dMatrix a, b;
    a.MakeRotateAxis({0, 1, 0}, 0.7f);
    b.MakeRotateY(0.7f);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(a.m[i], b.m[i], kEps) << i;

    // Camera at (0, 0, -10) looking at the origin: the origin is 10 ahead.
    C3dMatrix view;
    view.MakeLookAt({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    C3dVector p;
    p.Transform({0, 0, 0}, view);
    ExpectVec(p, 0, 0, 10);
    p.Transform({1, 2, 0}, view);
    ExpectVec(p, 1, 2, 10);
}

TEST(Vector, Normalize) {
    C2dVector v{3, 4};
    v.Normalize();
    EXPECT_NEAR(v.x, 0.6f, kEps);
    EXPECT_NEAR(v.y, 0.8f, kEps);
    C3dVector w{0, 3, 4};
    w.Normalize();
    ExpectVec(w, 0, 0.6f, 0.8f);
    C3dVector d;
    ExpectVec(C3dVector::Sub(d, {5, 5, 5}, {1, 2, 3}), 4, 3, 2);
}

TEST(KeyTrack, AppendedKeysHoldAxisAngleQuaternions) {
    C3dScaleTrack scale;
    AddScaleKey(scale, 0, 2, 3, 4, 1, 0, 0, 0);
    ASSERT_EQ(scale.size(), 1u);
    EXPECT_EQ(scale[0].qx, 0.0f);
    EXPECT_EQ(scale[0].qw, 1.0f);

    C3dRotTrack rot;
    // qy is the axis component times sin(angle / 2), here 2 * sin(pi / 2) = 2, and qw is cos(pi /
    // 2) = 0. The axis is not normalised, so a caller who needs a unit quaternion has to pass a
    // unit axis.
    AddRotationKey(rot, 5, 0, 2, 0, kPi);
    EXPECT_EQ(rot[0].frame, 5);
    EXPECT_NEAR(rot[0].qy, 2.0f, kEps);  // axis length kept
    EXPECT_NEAR(rot[0].qw, 0.0f, kEps);
}

TEST(KeyTrack, SlerpBranches) {
    const C3dRotKey q{0, 0.0f, 0.6f, 0.0f, 0.8f};
    C3dRotKey out;
    Slerp(0.3f, q, q, 0, out);  // equal: linear branch gives q back
    EXPECT_NEAR(out.qy, 0.6f, kEps);
    EXPECT_NEAR(out.qw, 0.8f, kEps);

    // This is the same rotation as q with the signs turned, and their dot product is -1. One side
    // has to be flipped before blending, or the two halves would cancel to zero.
    const C3dRotKey neg{0, 0.0f, -0.6f, 0.0f, -0.8f};
    Slerp(0.5f, q, neg, 0, out);
    EXPECT_NEAR(out.qy, 0.6f, kEps);
    EXPECT_NEAR(out.qw, 0.8f, kEps);

    // Halfway between identity and a 90 degree turn about y is 45 degrees.
    const C3dRotKey id{0, 0, 0, 0, 1};
    const C3dRotKey turn{0, 0, std::sin(kPi / 4), 0, std::cos(kPi / 4)};
    Slerp(0.5f, id, turn, 0, out);
    EXPECT_NEAR(out.qy, std::sin(kPi / 8), 1e-4f);
    EXPECT_NEAR(out.qw, std::cos(kPi / 8), 1e-4f);
}

TEST(KeyTrack, Sampling) {
    C3dMatrix m;
    SamplePositionTrack({}, 3, m);
    EXPECT_TRUE(m.IsIdentity());

    C3dPosTrack pos;
    AddPositionKey(pos, 0, 0, 0, 0);
    AddPositionKey(pos, 10, 10, 20, 30);
    SamplePositionTrack(pos, 5, m);
    EXPECT_NEAR(m.m[9], 5, kEps);
    EXPECT_NEAR(m.m[10], 10, kEps);
    EXPECT_NEAR(m.m[11], 15, kEps);
    C3dMatrix untouched;
    untouched.m[9] = 42;
    // Frame 10 is the last key's own frame, so no later key closes a span and the matrix keeps
    // what the caller put in it.
    SamplePositionTrack(pos, 10, untouched);  // past the last key
    EXPECT_EQ(untouched.m[9], 42);

    // Key frames at the ends of the integer range (a damaged model file):
    // the span is taken without overflow, halfway lands halfway.
    C3dPosTrack wide;
    AddPositionKey(wide, INT32_MIN, 0, 0, 0);
    AddPositionKey(wide, INT32_MAX, 100, 0, 0);
    // The span is 2^32 - 1, too wide for a 32-bit int. Frame 0 lies 2^31 into it, a fraction of
    // about 0.5, hence 50.
    SamplePositionTrack(wide, 0, m);
    EXPECT_NEAR(m.m[9], 50, 0.01);

    C3dRotTrack flat;
    AddRotationKey(flat, 0, 0, 1, 0, 0);
    AddRotationKey(flat, 10, 1, 0, 0, 0);
    C3dMatrix r;
    // A wrong value put in first shows that the sampler really writes the matrix. Both keys turn
    // by angle 0, so their different axes still blend to the identity.
    r.m[0] = 9;
    SampleRotationTrack(flat, 4, r);
    EXPECT_TRUE(r.IsIdentity());

    C3dRotTrack turn;
    AddRotationKey(turn, 0, 0, 1, 0, 0);
    AddRotationKey(turn, 10, 0, 1, 0, kPi / 2);
    SampleRotationTrack(turn, 5, r);
    C3dMatrix want;
    want.MakeRotateY(kPi / 4);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(r.m[i], want.m[i], 1e-4f) << i;

    C3dScaleTrack scale;
    AddScaleKey(scale, 0, 2, 2, 2, 1, 0, 0, 0);
    SampleScaleTrack(scale, 0, m);
    EXPECT_EQ(m.m[0], 2);
    AddScaleKey(scale, 10, 4, 4, 4, 1, 0, 0, 0);
    C3dMatrix keep;
    keep.m[0] = 7;
    // Frame 5 falls between the keys at 0 and 10, and the matrix is left alone: the 7 stays, where
    // a blend would have given 3.
    SampleScaleTrack(scale, 5, keep);
    EXPECT_EQ(keep.m[0], 7);
}

TEST(Intersect, RayTriangle) {
    const C3dVector a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    float u = -1, v = -1, t = -1;
    C3dRay down{{0.25f, 0.25f, 5}, {0, 0, -1}, 0};
    // The triangle's edges from a are unit steps along x and y, so u and v equal the hit's x and
    // y. The ray's length is 0 and it still hits, so this test takes no notice of the length.
    ASSERT_EQ(IntersectRayTriangle(down, a, b, c, &u, &v, &t), 1);
    EXPECT_NEAR(u, 0.25f, kEps);
    EXPECT_NEAR(v, 0.25f, kEps);
    EXPECT_NEAR(t, 5, kEps);

    C3dRay away{{0.25f, 0.25f, 5}, {0, 0, 1}, 0};  // triangle behind the origin
    // A hit behind the origin also returns 1, so a caller who wants only what lies ahead has to
    // check the sign of t.
    ASSERT_EQ(IntersectRayTriangle(away, a, b, c, &u, &v, &t), 1);
    EXPECT_NEAR(t, -5, kEps);

    C3dRay inPlane{{-1, 0.2f, 0}, {1, 0, 0}, 0};
    EXPECT_EQ(IntersectRayTriangle(inPlane, a, b, c, &u, &v, &t), 0);

    // Both coordinates are below 1, but 0.8 + 0.8 = 1.6 is beyond the long edge, where u + v = 1.
    C3dRay miss{{0.8f, 0.8f, 5}, {0, 0, -1}, 0};
    EXPECT_EQ(IntersectRayTriangle(miss, a, b, c, &u, &v, &t), 0);
}

TEST(Intersect, RayOrientedBox) {
    C3dOrientedBox box;
    box.halfExtent[0] = box.halfExtent[1] = box.halfExtent[2] = 1;
    box.centre = {0, 0, 10};
    box.axis[0] = {1, 0, 0};
    box.axis[1] = {0, 1, 0};
    box.axis[2] = {0, 0, 1};

    // The box spans z = 9 to 11. From the origin the entry is at 9, so length 8 falls short and
    // 9.5 reaches it. From the centre the entry is behind, so the exit at 1 is what the length is
    // held against. The ray at x = 5 never changes x, so it can only be judged by its offset from
    // the half extent of 1.
    struct Case {
        C3dRay ray;
        int want;
        const char* what;
    } cases[] = {
        {{{0, 0, 0}, {0, 0, 1}, 100}, 1, "straight ahead"},
        {{{0, 0, 0}, {0, 0, 1}, 8}, 0, "box beyond the ray's length"},
        {{{0, 0, 0}, {0, 0, 1}, 9.5f}, 1, "entry within the length"},
        {{{0, 0, 10}, {0, 0, 1}, 1.5f}, 1, "inside: exit distance 1"},
        {{{0, 0, 10}, {0, 0, 1}, 0.5f}, 0, "inside: exit beyond length"},
        {{{5, 0, 0}, {0, 0, 1}, 100}, 0, "parallel outside the slab"},
        {{{0, 0, 0}, {0, 0, -1}, 100}, 0, "pointing away"},
    };
    for (const Case& c : cases) EXPECT_EQ(IntersectRayOrientedBox(c.ray, box), c.want) << c.what;
}

} // namespace

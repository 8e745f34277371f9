// The camera constants of SetSize, projection through a view matrix, the
// z-buffer mapping, the pick ray and the recorded light.
#include "shell/math/intersect.h"
#include "render/projection.h"
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ScreenSize, ConstantsFollowFromTheSize) {
    CRenderer r;
    r.SetSize(800, 600);
    EXPECT_EQ(r.m_width, 800);
    EXPECT_EQ(r.m_height, 600);
    EXPECT_EQ(r.m_centerX, 400);
    EXPECT_EQ(r.m_centerY, 300);
    EXPECT_EQ(r.m_halfWidth, 400);
    EXPECT_EQ(r.m_halfHeight, 300);
    EXPECT_FLOAT_EQ(r.m_aspect, 0.75f);
    EXPECT_NEAR(r.m_focalX, 2278.7f, 0.1f);
    EXPECT_NEAR(r.m_focalY, 2278.7f, 0.1f);
    EXPECT_FLOAT_EQ(r.m_focalX, r.m_focalY);  // square pixels
    EXPECT_NEAR(r.m_cullSlopeY, 7.5958f, 1e-3f);
    EXPECT_FLOAT_EQ(r.m_cullSlopeX, r.m_cullSlopeY * 0.75f);
    EXPECT_FLOAT_EQ(r.m_xRatio, 1.25f);
    EXPECT_FLOAT_EQ(r.m_yRatio, 1.25f);
    EXPECT_FLOAT_EQ(r.GetXRatio(), 1.25f);
    EXPECT_FLOAT_EQ(r.GetYRatio(), 1.25f);
    EXPECT_FLOAT_EQ(g_spriteScale, 1.046875f);
    EXPECT_FLOAT_EQ(g_spritePixelRatioX, 0.128f);
    EXPECT_FLOAT_EQ(g_spritePixelRatioY, 0.128f);
    EXPECT_FLOAT_EQ(r.GetScreenScale(7.0f), r.m_focalX);
    EXPECT_FLOAT_EQ(r.GetScreenScale(0.01f), r.m_focalX * 0.01f / 7.0f);
}

TEST(ScreenSize, OddSizesKeepTheIntegerHalf) {
    CRenderer r;
    r.SetSize(801, 601);
    EXPECT_EQ(r.m_halfWidth, 400);
    EXPECT_EQ(r.m_centerX, 400);
    EXPECT_EQ(r.m_halfHeight, 300);
    EXPECT_EQ(r.m_centerY, 300);
    // The focal lengths come from the integer halves too.
    EXPECT_FLOAT_EQ(r.m_focalY, 300.0f / std::tan(kFovHalfAngle));
    EXPECT_FLOAT_EQ(r.m_focalX, 400.0f / std::tan(kFovHalfAngle) * (601.0f / 801.0f));
}

TEST(DepthMapping, NearIsZeroAndFarIsOne) {
    struct Case {
        float rhw, z;
    } cases[] = {
        {0.1f, 0.0f},                              // depth 10
        {1.0f / 1500.0f, 1.0f},                    // depth 1500
        {0.05f, 0.5f * 1500.0f / 1490.0f},         // depth 20
        {0.2f, -1500.0f / 1490.0f},                // depth 5, in front of the near plane
    };
    for (const Case& c : cases) EXPECT_NEAR(CalcZValue(c.rhw), c.z, 1e-6f) << "rhw " << c.rhw;
}

// Rows stored transposed would move these points elsewhere: the view sends
// world x to depth and world z to screen left.
TEST(Projection, PointsGoThroughTheRowsOfTheView) {
    CRenderer r;
    r.SetSize(800, 600);
    C3dMatrix view;
    view.m[0] = 0, view.m[1] = 0, view.m[2] = 1;    // world x -> depth
    view.m[3] = 0, view.m[4] = 1, view.m[5] = 0;    // world y -> down
    view.m[6] = -1, view.m[7] = 0, view.m[8] = 0;   // world z -> left
    view.m[9] = 0, view.m[10] = 5, view.m[11] = 0;  // translation

    struct Case {
        C3dVector p;
        float x, y, rhw;
    } cases[] = {
        {{100, -5, 0}, 400, 300, 0.01f},
        {{100, 5, 10}, 400 - 10 * 0.01f * r.m_focalX, 300 + 10 * 0.01f * r.m_focalY, 0.01f},
        {{50, 0, -10}, 400 + 10 * 0.02f * r.m_focalX, 300 + 5 * 0.02f * r.m_focalY, 0.02f},
    };
    for (const Case& c : cases) {
        float x = 0, y = 0, rhw = 0;
        r.ProjectPoint(c.p, view, &x, &y, &rhw);
        EXPECT_NEAR(x, c.x, 1e-3f);
        EXPECT_NEAR(y, c.y, 1e-3f);
        EXPECT_FLOAT_EQ(rhw, c.rhw);

        D3DTLVERTEX v{-1, -1, -1, -1, 0x12345678, 0x9ABCDEF0, 0.25f, 0.75f};
        EXPECT_EQ(r.ProjectVertex(c.p, view, &v), &view);
        EXPECT_FLOAT_EQ(v.x, x);
        EXPECT_FLOAT_EQ(v.y, y);
        EXPECT_FLOAT_EQ(v.rhw, rhw);
        EXPECT_FLOAT_EQ(v.z, CalcZValue(rhw));
        // Colours and texture coordinates are the caller's.
        EXPECT_EQ(v.diffuse, 0x12345678u);
        EXPECT_EQ(v.specular, 0x9ABCDEF0u);
        EXPECT_EQ(v.tu, 0.25f);
        EXPECT_EQ(v.tv, 0.75f);
    }
}

TEST(PickRay, TheCentreLooksAlongTheThirdRow) {
    CRenderer r;
    r.SetSize(800, 600);
    C3dMatrix m;  // rows need not be unit length
    m.m[6] = 0, m.m[7] = 3, m.m[8] = -4;
    C3dRay ray;
    ray.length = 42;
    r.ScreenToRay(400, 300, {1, 2, 3}, m, &ray);
    EXPECT_FLOAT_EQ(ray.origin.x, 1);
    EXPECT_FLOAT_EQ(ray.origin.y, 2);
    EXPECT_FLOAT_EQ(ray.origin.z, 3);
    EXPECT_NEAR(ray.direction.x, 0.0f, 1e-6f);
    EXPECT_NEAR(ray.direction.y, 0.6f, 1e-6f);
    EXPECT_NEAR(ray.direction.z, -0.8f, 1e-6f);
    EXPECT_EQ(ray.length, 42);  // the caller's
}

// A point along the ray through a screen point projects back onto that
// screen point, for a turned camera away from the origin.
TEST(PickRay, PointsOnTheRayProjectBack) {
    CRenderer r;
    r.SetSize(800, 600);
    C3dMatrix pitch, yaw, camera;
    pitch.MakeRotateX(0.6f);
    yaw.MakeRotateY(1.1f);
    C3dMatrix::Multiply(camera, pitch, yaw);  // rows: right, down, forward
    const C3dVector position{30, -40, 250};
    camera.m[9] = position.x, camera.m[10] = position.y, camera.m[11] = position.z;
    C3dMatrix view;
    view.SetInverse(camera);

    const float screen[][2] = {{400, 300}, {0, 0}, {800, 600}, {123, 457}, {799, 1}};
    for (const auto& s : screen) {
        C3dRay ray;
        r.ScreenToRay(s[0], s[1], position, camera, &ray);
        EXPECT_NEAR(Length(ray.direction), 1.0f, 1e-6f);
        for (float t : {20.0f, 700.0f}) {
            float x = 0, y = 0, rhw = 0;
            r.ProjectPoint(ray.origin + ray.direction * t, view, &x, &y, &rhw);
            EXPECT_NEAR(x, s[0], 0.05f) << s[0] << "," << s[1] << " at " << t;
            EXPECT_NEAR(y, s[1], 0.05f) << s[0] << "," << s[1] << " at " << t;
            EXPECT_GT(rhw, 0.0f);
        }
    }
}

TEST(SceneLight, IsRecordedShiningAwayFromTheGivenDirection) {
    CRenderer r;
    EXPECT_FALSE(r.m_lightEnabled);
    r.SetDirectionalLight({0.5f, -1, 0.25f}, {0.9f, 0.8f, 0.7f}, {0.1f, 0.2f, 0.3f});
    EXPECT_TRUE(r.m_lightEnabled);
    const DirectionalLight& l = r.m_light;
    EXPECT_EQ(l.direction.x, -0.5f);
    EXPECT_EQ(l.direction.y, 1.0f);
    EXPECT_EQ(l.direction.z, -0.25f);
    const float diffuse[4] = {0.9f, 0.8f, 0.7f, 255.0f}, ambient[4] = {0.1f, 0.2f, 0.3f, 255.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.diffuse[i], diffuse[i]);
        EXPECT_EQ(l.ambient[i], ambient[i]);
    }
}

} // namespace

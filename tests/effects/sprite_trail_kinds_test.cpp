// The sprites that drift by themselves and the copies of a sprite along its
// trail, with the writer's solid-colour act: where the flakes, risers,
// placed and hovering sprites stand and how they fade, the hovering
// sprite's speed-up over a long life, and how the ghost, tinted, flying and
// pose copies are placed, coloured, grown and blended.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"
#include "trail_sprite.h"

namespace {

using Clip = FakePrimScene::Clip;

constexpr unsigned kAdded = 5, kEarlyBlend = 0x101;

class SpriteTrailKindTest : public PrimKindTest {
protected:
    SpriteTrailKindTest()
    {
        qv::SeedRand(7);
        sprite = AddTrailSprite(scope.actors);
    }
    // A primitive of that kind with the trail sprite, living long; its
    // motion turns only at its first step.
    CEffectPrim* WithSprite(int kind)
    {
        CEffectPrim* prim = Launch(kind);
        prim->SetSprName(kTrailSprite);
        prim->SetActName(kTrailAction);
        prim->m_frameDelay = 1000;
        prim->m_lifetime = 100000;
        return prim;
    }
    // The sprite clips one draw queued.
    const std::vector<Clip>& Clips(CEffectPrim* prim)
    {
        scope.scene.clips.clear();
        prim->Render(scope.view);
        return scope.scene.clips;
    }

    const CSprRes* sprite = nullptr;
};

uint32_t Alpha(const Clip& c) { return c.quad.color >> 24; }
uint32_t Rgb(const Clip& c) { return c.quad.color & 0xFFFFFF; }
float Left(const Clip& c) { return std::min(c.quad.x1, c.quad.x2); }
float Width(const Clip& c) { return std::abs(c.quad.x2 - c.quad.x1); }

// --- The drifting sprites ---

TEST_F(SpriteTrailKindTest, AFlakeFallsAndSunkBelowItsOwnerStartsAgainHighAboveIt)
{
    effect->m_pos = {300, 400, 0};
    CEffectPrim* flake = WithSprite(prim_kind::kFallingFlake);
    PrimLayer& layer = On(flake, 0);
    layer.m_scale = 2;
    layer.m_vec[2] = {300, 300, 0};
    ASSERT_TRUE(Step(flake));
    EXPECT_FLOAT_EQ(layer.m_vec[2].y, 302);
    EXPECT_NEAR(flake->m_pos.x, 300, 0.25f);  // a small sway
    EXPECT_FLOAT_EQ(flake->m_pos.y, 302);
    // The sprite stands on its point.
    const auto& clips = Clips(flake);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_NEAR(clips[0].quad.bottom, 302, 1e-3);

    for (int round = 0; round < 20; ++round) {
        layer.m_vec[2] = {300, 399.5f, 0};
        ASSERT_TRUE(Step(flake));
        const C3dVector& at = layer.m_vec[2];
        EXPECT_FLOAT_EQ(at.y, 200) << round;
        EXPECT_GE(at.x, 150) << round;
        EXPECT_LT(at.x, 450) << round;
        EXPECT_GE(at.z, -150) << round;
        EXPECT_LT(at.z, 150) << round;
        EXPECT_FLOAT_EQ(flake->m_pos.y, 200);
    }
}

TEST_F(SpriteTrailKindTest, ARiserLosesThreeAFrameOnTopOfItsAlphaStep)
{
    CEffectPrim* riser = WithSprite(prim_kind::kFadingRiser);
    PrimLayer& layer = On(riser, 0);
    layer.m_scale = 0.5f;
    layer.m_vec[2] = {10, 50, 0};
    riser->m_alpha = 200;
    riser->m_alphaSpeed = -2;
    struct Row {
        int frames;
        float alpha;
    };
    // 5 a frame, then once below 3 its own fade takes the rest.
    const Row rows[] = {{1, 195}, {10, 150}, {39, 5}, {40, 0}, {41, 0}};
    int done = 0;
    for (const Row& row : rows) {
        ASSERT_TRUE(Step(riser, row.frames - done));
        done = row.frames;
        EXPECT_FLOAT_EQ(riser->m_alpha, row.alpha) << row.frames;
    }
    EXPECT_FLOAT_EQ(layer.m_vec[2].y, 50 - 0.5f * 41);  // it rose
}

TEST_F(SpriteTrailKindTest, FixedAndPlacedSpritesStandAtTheirPointOrOnTheOwner)
{
    effect->m_pos = {30, -10, 40};
    const C3dVector owner{30, -10, 40}, point{1, 2, 3};
    struct Row {
        int kind;
        bool on;
        uint8_t onOwner;  // m_bytes[4]
        C3dVector want;
    };
    const Row rows[] = {
        {prim_kind::kFixedSprite, true, 0, point},
        {prim_kind::kPlacedSprite, true, 0, point},
        {prim_kind::kPlacedSprite, true, 1, owner},  // though layer 0 holds another point
        {prim_kind::kPlacedSprite, false, 0, owner},
    };
    for (const Row& row : rows) {
        CEffectPrim* prim = WithSprite(row.kind);
        PrimLayer& layer = prim->m_layer[0];
        layer.m_active = row.on ? 1 : 0;
        layer.m_bytes[4] = row.onOwner;
        layer.m_vec[2] = point;
        ASSERT_TRUE(Step(prim, 3));
        ExpectNear(prim->m_pos, row.want, std::to_string(row.kind) + " " + std::to_string(row.onOwner));
        ExpectNear(prim->m_segment[0].m_pos, row.want, "the trail");
        if (row.kind == prim_kind::kPlacedSprite) EXPECT_EQ(layer.m_count, row.on ? 3 : 0);
    }
}

// With flag 0x20 the sprites keep their turn relative to the camera; the
// hovering sprite has no such hold.
TEST_F(SpriteTrailKindTest, TheFacingHoldTurnsAllButTheHoveringSprite)
{
    scope.scene.longitude = 30;
    struct Row {
        int kind;
        bool holds;
    };
    const Row rows[] = {{prim_kind::kFallingFlake, true}, {prim_kind::kFadingRiser, true},
                        {prim_kind::kFixedSprite, true},  {prim_kind::kPlacedSprite, true},
                        {prim_kind::kHoveringSprite, false}};
    for (const Row& row : rows) {
        for (const uint32_t flags : {0x20u, 0u}) {
            CEffectPrim* prim = WithSprite(row.kind);
            On(prim, 0);
            prim->m_flags = flags;
            prim->m_facing = 100;
            prim->m_rotation = 7;
            ASSERT_TRUE(Step(prim));
            EXPECT_FLOAT_EQ(prim->m_rotation, row.holds && flags ? 70.0f : 7.0f) << row.kind << " " << flags;
        }
    }
}

TEST_F(SpriteTrailKindTest, TheRisingSpriteFadesInByItsStyle)
{
    struct Row {
        int style;
        float start;
        int frames;
        float alpha;
        int motion;
    };
    const Row rows[] = {
        {11, 200, 49, 0, 5},  // hidden; the motion steps every 4th frame from 32
        {10, 0, 26, 255, 0},  // 10 a frame, held at 255
        {10, 0, 49, 255, 5},
        {1, 0, 49, 200, 6},   // 5 a frame to 200; a motion step every 3rd frame from 33
    };
    for (const Row& row : rows) {
        CEffectPrim* angel = WithSprite(prim_kind::kRisingSprite);
        On(angel, 0).m_bytes[0] = uint8_t(row.style);
        angel->m_alpha = row.start;
        ASSERT_TRUE(Step(angel, row.frames));
        EXPECT_FLOAT_EQ(angel->m_alpha, row.alpha) << row.style << " " << row.frames;
        EXPECT_EQ(angel->m_curMotion, row.motion) << row.style;
    }
}

// The hovering sprite as its launcher sets it: centre at the owner, speed 2
// for the figure of eight and 1 otherwise, radius 16, bob 4, fading in to
// the target alpha.
CEffectPrim* Hover(CEffectPrim* prim, int variant, float target)
{
    PrimLayer& layer = On(prim, 0, 0, 16);
    layer.m_vec[0] = {200, 150, 10};
    layer.m_bytes[0] = variant == 2 ? 2 : 1;
    layer.m_bytes[2] = uint8_t(variant);
    layer.m_scale = 4;
    layer.m_param[1] = target;
    prim->m_alpha = 0;
    prim->m_frameDelay = 2;
    prim->m_size = 1.5f;
    return prim;
}

TEST_F(SpriteTrailKindTest, TheBatsFigureOfEightSwingsZAtTwiceTheFrequencyOfX)
{
    CEffectPrim* bat = Hover(WithSprite(prim_kind::kHoveringSprite), 2, 90);
    for (int n = 1; n <= 200; ++n) {
        ASSERT_TRUE(Step(bat));
        const int a = 2 * n % 360;
        const C3dVector want{200 + 16 * CosDeg(a), 150 + 4 * SinDeg(3 * n % 360), 10 + 16 * SinDeg(2 * a % 360)};
        ExpectNear(bat->m_pos, want, "frame " + std::to_string(n));
        if (HasFailure()) break;
    }
    EXPECT_FLOAT_EQ(bat->m_alpha, 90);  // faded in to its target and held
    bat->m_curAction = 0;               // (a bat's action changes now and then)
    EXPECT_EQ(Clips(bat).size(), 1u);
}

TEST_F(SpriteTrailKindTest, TheGhostShowsItsSideWhileItsAngleFromTheCameraIsPastHalfATurn)
{
    scope.scene.longitude = 100.7f;  // counts as 100
    struct Row {
        int frames;  // its angle then: one a frame
        int action;
    };
    const Row rows[] = {{79, 0}, {80, 6}, {259, 6}, {260, 0}, {300, 0}};
    CEffectPrim* ghost = Hover(WithSprite(prim_kind::kHoveringSprite), 0, 120);
    int done = 0;
    for (const Row& row : rows) {
        ASSERT_TRUE(Step(ghost, row.frames - done));
        done = row.frames;
        EXPECT_EQ(ghost->m_layer[0].m_angle, row.frames % 360);
        EXPECT_EQ(ghost->m_curAction, row.action) << row.frames;
    }
}

// From frame 2600 the speed grows by one at each multiple of 360 / speed;
// it stops at 127, the most its signed byte holds (it would wrap below 0
// and then reach 0, the divisor), and the orbit stops widening with it.
TEST_F(SpriteTrailKindTest, TheHoveringSpeedUpStopsAtTheLargestSpeedPastFrame50000)
{
    CEffectPrim* bat = Hover(WithSprite(prim_kind::kHoveringSprite), 1, 200);
    PrimLayer& layer = bat->m_layer[0];
    struct Row {
        int frame, speed;
    };
    const Row rows[] = {{2599, 1}, {2879, 1}, {2880, 2}, {3059, 2}, {3060, 3}, {3119, 3}, {3120, 4}};
    int frame = 0;
    for (const Row& row : rows) {
        ASSERT_TRUE(Step(bat, row.frame - frame));
        frame = row.frame;
        EXPECT_EQ(layer.m_bytes[0], row.speed) << row.frame;
        if (row.frame == 2599) EXPECT_FLOAT_EQ(layer.m_radius, 16);
    }
    EXPECT_GT(layer.m_radius, 16);
    int topFrame = 0;
    float topRadius = 0;
    for (; frame < 52000; ++frame) {
        ASSERT_TRUE(Step(bat));
        const int speed = int8_t(layer.m_bytes[0]);
        ASSERT_GE(speed, 1) << frame;
        ASSERT_LE(speed, 127);
        ASSERT_GE(layer.m_angle, 0) << frame;
        ASSERT_LT(layer.m_angle, 360) << frame;
        ASSERT_TRUE(std::isfinite(bat->m_pos.x) && std::isfinite(bat->m_pos.z)) << frame;
        if (speed == 127 && topFrame == 0) topFrame = frame, topRadius = layer.m_radius;
    }
    EXPECT_GT(topFrame, 3900);
    EXPECT_LT(topFrame, 4100);
    EXPECT_FLOAT_EQ(layer.m_radius, topRadius);
    EXPECT_FLOAT_EQ(bat->m_alpha, 0);  // faded by 1 every 15 frames
}

TEST_F(SpriteTrailKindTest, AHoveringSpriteLaunchedWithoutASpeedCirclesAtOne)
{
    CEffectPrim* ghost = Hover(WithSprite(prim_kind::kHoveringSprite), 0, 10);
    ghost->m_layer[0].m_bytes[0] = 0;
    ghost->m_layer[0].m_count = 2599;  // the speed-up divides by it at once
    ASSERT_TRUE(Step(ghost, 400));
    EXPECT_EQ(ghost->m_layer[0].m_bytes[0], 2);  // 1, then 2 at frame 2880
}

// --- The copies ---

TEST_F(SpriteTrailKindTest, GhostsFadeInToTheirStyleAndOutOverTheirLastFrames)
{
    struct Row {
        uint8_t style;
        int lifetime, frames;
        float alpha;
    };
    const Row rows[] = {
        {2, 1000, 29, 87}, {2, 1000, 45, 87},  // 29 steps of 3 before frame 30, then held
        {0, 1000, 45, 10},                     // 1 a frame to 10
        {2, 100, 80, 57},                      // 3 a frame from frame 71
    };
    for (const Row& row : rows) {
        CEffectPrim* ghosts = WithSprite(prim_kind::kGhostCopies);
        ghosts->m_lifetime = row.lifetime;
        On(ghosts, 0, 0, 0).m_bytes[0] = row.style;
        ghosts->m_alpha = 0;
        ASSERT_TRUE(Step(ghosts, row.frames));
        EXPECT_FLOAT_EQ(ghosts->m_alpha, row.alpha) << int(row.style) << " " << row.frames;
    }
}

TEST_F(SpriteTrailKindTest, GhostOffsetsDriftWithTheirWalkers)
{
    CEffectPrim* ghosts = WithSprite(prim_kind::kGhostCopies);
    PrimLayer& layer = On(ghosts, 0, 0, 2);
    for (int k = 0; k < 6; ++k) layer.m_param[k] = 10, layer.m_param[k + 6] = 100;
    ASSERT_TRUE(Step(ghosts));
    const float c = 2 * CosDeg(12), s = 2 * SinDeg(12);
    ExpectNear(layer.m_vec[2], {c, s, 0}, "first");
    ExpectNear(layer.m_vec[0], {-c, s, 0}, "second");
    ExpectNear(layer.m_vec[3], {-c, -s, 0}, "third");
    EXPECT_FLOAT_EQ(layer.m_param[0], 12);
}

TEST_F(SpriteTrailKindTest, EachGhostClipIsDrawnAtThreeOffsetsEachWithAGlow)
{
    for (const uint8_t style : {uint8_t(2), uint8_t(0)}) {
        CEffectPrim* ghosts = WithSprite(prim_kind::kGhostCopies);
        PrimLayer& layer = On(ghosts, 0, 0, 0);
        layer.m_bytes[0] = style;
        layer.m_vec[2] = {10, 0, 0};
        layer.m_vec[0] = {-10, 5, 0};
        layer.m_vec[3] = {0, -8, 0};
        ghosts->m_pos = {100, 100, 0};
        ghosts->m_alpha = 80;
        ASSERT_TRUE(Step(ghosts));
        const auto& clips = Clips(ghosts);
        ASSERT_EQ(clips.size(), 6u);
        const float dx[3] = {10, -10, 0}, dy[3] = {0, 5, -8};
        // One step of the fade-in: 3 for the green ghosts, none past 10.
        const uint32_t a = style == 2 ? 83 : 80, alphas[3] = {a, a / 2, a};
        for (int i = 0; i < 3; ++i) {
            const Clip& copy = clips[size_t(2 * i)];
            const Clip& glow = clips[size_t(2 * i + 1)];
            EXPECT_EQ(copy.flags, kEarlyBlend);
            EXPECT_EQ(Alpha(copy), alphas[i]) << i;
            EXPECT_EQ(Rgb(copy), 0xFFFFFFu);  // the clip's own colour
            EXPECT_NEAR(copy.quad.bottom, 100 + dy[i], 1e-3);
            EXPECT_EQ(glow.flags, kAdded);
            EXPECT_EQ(Alpha(glow), a);
            EXPECT_EQ(Rgb(glow), style == 2 ? 0x0AFF0Au : 0x64FF64u);
            EXPECT_NEAR(Left(glow), Left(copy) - 2, 1e-3);
            EXPECT_NEAR(Width(glow), Width(copy) + 4, 1e-3);
            EXPECT_NEAR(glow.quad.bottom, copy.quad.bottom + 2, 1e-3);
            EXPECT_NEAR(Left(copy), 100 - Width(copy) / 2 + dx[i], 1e-3);
            EXPECT_GT(glow.quad.bottomDepth, copy.quad.bottomDepth);
        }
        ghosts->m_alpha = 0;
        EXPECT_TRUE(Clips(ghosts).empty());
    }
}

TEST_F(SpriteTrailKindTest, TintedCopiesFadeOverFiftyFramesEachWay)
{
    struct Row {
        int lifetime, frames;
        float alpha;
    };
    const Row rows[] = {{1000, 30, 150}, {1000, 49, 150}, {100, 60, 100}, {100, 80, 0}};
    for (const Row& row : rows) {
        CEffectPrim* copies = WithSprite(prim_kind::kFadingCopies);
        copies->m_lifetime = row.lifetime;
        On(copies, 0);
        copies->m_alpha = 0;
        ASSERT_TRUE(Step(copies, row.frames));
        EXPECT_FLOAT_EQ(copies->m_alpha, row.alpha) << row.lifetime << " " << row.frames;
    }
}

TEST_F(SpriteTrailKindTest, TintedCopiesTakeTheOwnersTintAndAnOutlineAPixelLarger)
{
    effect->m_tintRed = 40;
    for (const uint8_t added : {uint8_t(1), uint8_t(0)}) {
        CEffectPrim* copies = WithSprite(prim_kind::kFadingCopies);
        On(copies, 0).m_bytes[2] = added;
        copies->m_pos = {100, 100, 0};
        copies->m_alpha = 120;
        ASSERT_TRUE(Step(copies));
        const auto& clips = Clips(copies);
        ASSERT_EQ(clips.size(), 2u);
        const Clip &copy = clips[0], &outline = clips[1];
        EXPECT_EQ(copy.flags, added ? kAdded : kEarlyBlend);
        EXPECT_EQ(outline.flags, kAdded);
        for (const Clip* c : {&copy, &outline}) {
            EXPECT_EQ(Rgb(*c), 0x28FFFFu);
            EXPECT_EQ(Alpha(*c), 125u);  // one more step of 5
        }
        EXPECT_NEAR(Width(outline), Width(copy) + 2, 1e-3);
        EXPECT_NEAR(outline.quad.top, copy.quad.top - 1, 1e-3);
        // The copy itself has no depth raise, the outline 0.0001.
        const float z = FakePrimScene::kCameraDistance, b = 0.16f;
        EXPECT_NEAR(copy.quad.topDepth, 1 / (z + b * (copy.quad.top - 100)), 1e-6);
        EXPECT_NEAR(outline.quad.topDepth, 1 / (z + b * (outline.quad.top - 100)) + 0.0001f, 1e-6);
    }
}

TEST_F(SpriteTrailKindTest, FlyingCopiesDriftTheirLayersAndFlyAsTheFlyingSprite)
{
    CEffectPrim* copies = WithSprite(prim_kind::kFlyingCopies);
    copies->m_flags = 1;  // moves at once
    copies->m_speed = 1;
    PrimLayer& layer = On(copies, 1);
    layer.m_angle = 90;
    layer.m_param[0] = 0.5f;
    ASSERT_TRUE(Step(copies, 4));
    EXPECT_FLOAT_EQ(copies->m_pos.z, 4);
    ExpectNear(layer.m_vec[0], {0, 0, 2}, "the drift");
    ExpectNear(copies->m_layer[0].m_vec[0], {}, "a layer off stays");
}

TEST_F(SpriteTrailKindTest, FlyingCopiesDrawEveryLayerOnOrOffWithAGlowFourPixelsLarger)
{
    CEffectPrim* copies = WithSprite(prim_kind::kFlyingCopies);
    effect->m_pos = {100, 100, 0};
    copies->m_pos = copies->m_basePos = {100, 100, 0};
    copies->m_moveStartFrame = 1000;
    copies->m_renderFlags = 5;
    copies->m_alpha = 200;
    ASSERT_TRUE(Step(copies));
    // Layers off, offsets zero: four copies at the segment itself.
    const auto& plain = Clips(copies);
    ASSERT_EQ(plain.size(), 8u);
    for (size_t i = 0; i < plain.size(); i += 2) {
        EXPECT_EQ(plain[i].flags, kAdded);
        EXPECT_EQ(plain[i + 1].flags, kAdded);
        EXPECT_NEAR(plain[i].quad.bottom, 100, 1e-3);
        EXPECT_NEAR(Width(plain[i + 1]), Width(plain[i]) + 8, 1e-3);
        EXPECT_EQ(plain[i].quad.color, copies->m_segment[0].m_color);  // the trail's colour
        EXPECT_EQ(plain[i + 1].quad.color, copies->m_segment[0].m_color);
    }
    copies->m_layer[1].m_vec[0] = {20, -30, 0};
    const auto& shifted = Clips(copies);
    ASSERT_EQ(shifted.size(), 8u);
    EXPECT_NEAR(shifted[2].quad.bottom, 70, 1e-3);
    EXPECT_NEAR(Left(shifted[2]), Left(shifted[0]) + 20, 1e-3);

    // With the clip colours flag, m_bytes[0] 1 is blue; 0 the clip's own
    // with a red glow (the clip is white at full alpha).
    copies->m_flags |= 0x200;
    copies->m_layer[2].m_bytes[0] = 1;
    const auto& coloured = Clips(copies);
    ASSERT_EQ(coloured.size(), 8u);
    EXPECT_EQ(coloured[0].quad.color, 0xD8FFFFFFu);
    EXPECT_EQ(coloured[1].quad.color, 0x7FFF3737u);
    EXPECT_EQ(coloured[4].quad.color, 0xD83737FFu);
    EXPECT_EQ(coloured[5].quad.color, 0x7F3737FFu);
}

TEST_F(SpriteTrailKindTest, APoseCopyDrawsTheTrailOncePerLayerInTheClipsOwnColours)
{
    effect->m_pos = {100, 100, 0};
    CEffectPrim* pose = WithSprite(prim_kind::kOwnerPose);
    pose->m_renderFlags = 5;
    pose->m_curAction = 3;
    pose->m_alpha = 10;
    for (int k : {0, 2}) On(pose, k);
    ASSERT_TRUE(Step(pose));
    EXPECT_EQ(pose->m_curAction, 0);  // the owner effect's
    EXPECT_FLOAT_EQ(pose->m_alpha, 254);  // full, under the alpha cap
    EXPECT_EQ(pose->m_layer[2].m_count, 1);
    const auto& clips = Clips(pose);
    ASSERT_EQ(clips.size(), 2u);  // every copy twice, once per layer
    for (const Clip& clip : clips) {
        EXPECT_EQ(clip.quad.color, 0xFFFFFFFFu);
        EXPECT_EQ(clip.flags, 5u);
        EXPECT_NEAR(clip.quad.topDepth, 1 / (FakePrimScene::kCameraDistance + 0.16f * (clip.quad.top - 100)) + 0.001f,
                    1e-6);
    }
    pose->m_layer[2].m_active = 0x80;  // below 0 as a signed byte: not drawn
    EXPECT_EQ(Clips(pose).size(), 1u);
}

// The copies end once a play-once animation has run out.
TEST_F(SpriteTrailKindTest, TheCopiesEndWithTheirAnimation)
{
    for (int kind : {prim_kind::kGhostCopies, prim_kind::kFadingCopies, prim_kind::kFlyingCopies,
                     prim_kind::kOwnerPose}) {
        CEffectPrim* prim = WithSprite(kind);
        prim->m_frameDelay = 1;
        prim->m_loopFrames = 0;
        On(prim, 0);
        EXPECT_TRUE(Step(prim, 2)) << kind;  // motions 1 and 2 of three
        EXPECT_FALSE(Step(prim)) << kind;
    }
}

} // namespace

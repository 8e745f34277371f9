// The flying sprite kinds and the pyramids: their motion, ends and trails
// over the recording scene, and every kind stepped and drawn at its
// largest counts.
#include <cmath>

#include "prim_travel_fixture.h"
#include "effects/prim/prim_kinds.h"

namespace {

using FlyingSpriteTest = PrimTravelTest;

// The age must pass m_moveStartFrame, not just reach it. With a start of 10, age 10 still stands
// still and age 11 makes the first move. Flag bit 1 skips the wait.
TEST_F(FlyingSpriteTest, KindFiveWaitsForItsStartFrameUnlessToldToMoveAtOnce)
{
    for (const uint32_t flags : {0u, 1u}) {
        CEffectPrim& p = *Launch(prim_kind::kFlyingSprite);
        p.m_flags = flags;
        p.m_moveStartFrame = 10;
        p.m_speed = 2;
        p.m_rotationSpeed = 5;
        p.m_sizeSpeed = 0.1f;
        // Eleven steps end on the start frame itself, the last age that must leave offset,
        // rotation and size untouched.
        ASSERT_TRUE(Step(p, 11));  // ages 0..10
        if (flags == 0) {
            EXPECT_EQ(p.m_offset.z, 0.0f);
            EXPECT_EQ(p.m_rotation, 0.0f);
            EXPECT_EQ(p.m_size, 1.0f);
            ASSERT_TRUE(Step(p));  // age 11
            EXPECT_FLOAT_EQ(p.m_offset.z, 2.0f);
            EXPECT_FLOAT_EQ(p.m_rotation, 5.0f);
        } else {
            // Moving from age 0, eleven steps of 2 give 22.
            EXPECT_FLOAT_EQ(p.m_offset.z, 22.0f);
        }
    }
}

TEST_F(FlyingSpriteTest, KindFiveEndsWithinReachOfTheTargetOnTheGroundPlane)
{
    // At 80 units of height apart, a distance that counted y could never fall to 3 and the loop
    // would run to its cap of 100.
    effect->m_targetPos = {0, -80, 20};  // far above it: only x and z count
    CEffectPrim& p = *Launch(prim_kind::kFlyingSprite);
    p.m_flags = 0x100;
    p.m_speed = 1;
    int frames = 0;
    while (Step(p) && frames < 100) ++frames;
    // The step that ends the primitive is not counted. Sixteen steps return true, and the
    // seventeenth moves to z 17, finds 20 - 17 = 3 and returns false.
    EXPECT_EQ(frames, 16);
    EXPECT_FLOAT_EQ(p.m_pos.z, 17.0f);  // 3.0 from the target, first time
}

// Y grows downward, so a positive fall speed sinks and a y above 0 is below the ground. A bounce
// needs both, and turns the fall speed negative.
TEST_F(FlyingSpriteTest, KindSixBouncesOnlyWhileFallingBelowTheGround)
{
    scope.scene.listener = {5, 0, 7};
    CEffectPrim& p = *Launch(prim_kind::kBouncingSprite);
    p.m_fallSpeed = 6;
    p.m_coinSound = 1;
    p.m_ownerOffset = {10, 0, 20};
    ASSERT_TRUE(Step(p));
    EXPECT_FLOAT_EQ(p.m_fallSpeed, -4.0f);
    ASSERT_EQ(scope.game.waves.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the wave name open.
    EXPECT_EQ(scope.game.waves[0].name.rfind("effect\\EF_Coin", 0), 0u);
    // The wave is placed relative to the listener: 10 - 5 = 5 in x here, and 20 - 7 = 13 in z
    // below.
    EXPECT_EQ(scope.game.waves[0].x, 5.0f);
    EXPECT_EQ(scope.game.waves[0].z, 13.0f);

    CEffectPrim& rising = *Launch(prim_kind::kBouncingSprite);
    rising.m_ownerOffset = {0, 30, 0};  // starts under the ground
    rising.m_fallSpeed = -2;
    ASSERT_TRUE(Step(rising));
    EXPECT_FLOAT_EQ(rising.m_fallSpeed, -2.0f);
    EXPECT_EQ(scope.game.waves.size(), 1u);
}

TEST_F(FlyingSpriteTest, KindSevenWithoutRadiusSitsOnItsOwnerPlusOffset)
{
    effect->m_pos = {10, 20, 30};
    CEffectPrim& p = *Launch(prim_kind::kSpiralSprite);
    p.m_ownerOffset = {1, 2, 3};
    // A turning angle with no radius must not shift the position, which stays the effect's
    // position plus the offset.
    p.m_angleSpeed = 17;
    ASSERT_TRUE(Step(p, 5));
    EXPECT_FLOAT_EQ(p.m_pos.x, 11.0f);
    EXPECT_FLOAT_EQ(p.m_pos.y, 22.0f);
    EXPECT_FLOAT_EQ(p.m_pos.z, 33.0f);
}

// Past its motion count a kind-8 primitive lives on and draws the first
// motion, which the act resource gives for any index out of range.
TEST_F(FlyingSpriteTest, KindEightPlayedOnceLivesOnDrawingTheFirstMotion)
{
    CEffectPrim& p = *Launch(prim_kind::kCirclingSprite);
    GiveSprite(p);
    p.m_ownerOffset = {0, 100, 0};
    p.m_loopFrames = 0;  // plays once
    EXPECT_TRUE(Step(p, 10));
    // The motion index runs on past the end instead of being clamped, so drawing has to cope with
    // an index out of range.
    EXPECT_GT(p.m_curMotion, 3);
    p.Render(scope.view);
    ASSERT_EQ(scope.scene.clips.size(), 1u);
    EXPECT_EQ(scope.scene.clips[0].quad.image, sprite->GetImage(0, 0));

    CEffectPrim& five = *Launch(prim_kind::kFlyingSprite);  // the same run out ends kind 5
    GiveSprite(five);
    five.m_loopFrames = 0;
    EXPECT_FALSE(Step(five, 10));
}

TEST_F(FlyingSpriteTest, KindOneSeventeenPulsesEveryThreeFramesUntil550)
{
    CEffectPrim& p = *Launch(prim_kind::kPulsingPyramid);
    p.m_nextSpeed = 3;
    p.m_nextSpeedAccel = 0;
    struct Row {
        int age;
        float speed;  // after that age's step
    };
    // The rows fit a cycle of six ages: three at the full speed of 3, then three slow ones
    // climbing from 1.19 to 1.21. Ages 5 and 551 hold the same place in that cycle, yet 551 stays
    // at 3 because the pulsing is over.
    const Row rows[] = {{2, 3}, {4, 3}, {5, 1.19f}, {7, 1.21f}, {8, 3}, {547, 1.21f}, {548, 3}, {550, 3}, {551, 3},
                        {600, 3}};
    int age = 0;
    for (const Row& row : rows) {
        // The age carries over from row to row, so each row steps only the ages since the last one
        // and reads the speed just after its own age.
        for (; age <= row.age; ++age) ASSERT_TRUE(Step(p));
        EXPECT_NEAR(p.m_speed, row.speed, 1e-4) << row.age;
    }
}

TEST_F(FlyingSpriteTest, ATwentySegmentTrailFadesToTenAndShrinksToAboutHalf)
{
    CEffectPrim& p = *Launch(prim_kind::kFlyingSprite);
    GiveSprite(p);
    p.m_segmentCount = 20;
    p.m_alpha = 200;
    p.m_speed = 1;
    p.m_ownerOffset = {0, 100, 0};
    ASSERT_TRUE(Step(p, 30));
    p.Render(scope.view);
    ASSERT_EQ(scope.scene.clips.size(), 20u);
    const SpriteQuad& head = scope.scene.clips.front().quad;
    const SpriteQuad& tail = scope.scene.clips.back().quad;
    EXPECT_EQ(head.color >> 24, 200u);
    // The last of 20 segments keeps a twentieth of the alpha: 200 / 20 = 10.
    EXPECT_EQ(tail.color >> 24, 10u);
    // Size fades only over its upper half: 0.5 + 0.5 / 20 = 0.525 of the head's width.
    EXPECT_NEAR((tail.x2 - tail.x1) / (head.x2 - head.x1), 0.525f, 1e-4);
    EXPECT_GT(tail.bottomDepth, 0.0f);
    // An upright sprite: its top stands nearer than its foot.
    EXPECT_GT(head.topDepth, head.bottomDepth);
}

TEST_F(FlyingSpriteTest, ClipsOffTheScreenOrBehindTheCameraAreSkipped)
{
    CEffectPrim& p = *Launch(prim_kind::kAnchoredFlyingSprite);
    GiveSprite(p);
    p.m_ownerOffset = {700, 100, 0};  // right of a 640-pixel screen
    ASSERT_TRUE(Step(p));
    p.Render(scope.view);
    EXPECT_TRUE(scope.scene.clips.empty());
    p.m_ownerOffset = {0, 100, -150};  // behind the camera
    ASSERT_TRUE(Step(p));
    p.Render(scope.view);
    // The clips are not cleared between the two draws, so this holds only if neither added one.
    EXPECT_TRUE(scope.scene.clips.empty());
}

TEST_F(FlyingSpriteTest, AGlowingPyramidIsAddedInBlue)
{
    CEffectPrim& p = *Launch(prim_kind::kFlyingPyramid);
    p.m_size = 5;
    p.m_height = 12;
    p.m_layer[0].m_bytes[0] = 3;
    ASSERT_TRUE(Step(p));
    p.Render(scope.view);
    ASSERT_EQ(scope.renderer.queued.size(), 4u);
    for (const auto& q : scope.renderer.queued) {
        EXPECT_EQ(q.flags, 5u);
        EXPECT_EQ(q.copy.destBlend, RenderBlend::One);
        // The colour is packed with alpha in the top byte, then red, green and blue, hence the
        // shifts by 24 and 16 and the bare mask for blue.
        const uint32_t c = q.copy.vertices[0].diffuse;
        EXPECT_EQ(c >> 24, 255u);
        EXPECT_EQ(c & 0xFF, 255u);
        EXPECT_GE((c >> 16) & 0xFF, 40u);
        EXPECT_LE((c >> 16) & 0xFF, 50u);
        EXPECT_EQ(q.copy.vertices[1].z, 12.0f);  // the apex
    }
    EXPECT_FLOAT_EQ(scope.renderer.queued[3].copy.vertices[2].tu, 0.8f);
}

} // namespace

// Flashes and sparks where a blow lands, the lens ring, the crosses, the
// spinning rings, the repeated slash, the steal and the coin scatter.
#include "routine_fixture.h"
#include "effects/prim/prim_kinds.h"

namespace {

using HitRoutines = RoutineTest;
using Kinds = std::vector<int>;

// Frame 0 of each hit: the kinds, textures and sound it launches.
TEST_F(HitRoutines, FrameZeroOfEachHit)
{
    struct Row {
        int id;
        Kinds kinds;
        const char* firstTexture;
        const char* wave;  // null: none
    };
    using enum prim_kind::PrimKind;
    const Row rows[] = {
        {0, {kConeBand, kFlyingSprite, kFlyingSprite, kBouncingSprite, kBouncingSprite}, "effect\\ring_blue.tga",
            nullptr},
        {1, {kScreenSprite, kScreenSprite, kScreenSprite, kScreenSprite, kScreenSprite, kScreenSprite, kScreenSprite,
            kScreenSprite}, "effect\\lens1.tga", "effect\\EF_hit2.wav"},
        {2, {kConeBand, kConeBand, kFlyingSprite, kFlyingSprite, kFlyingSprite, kFlyingSprite, kFlyingSprite,
            kFlyingSprite, kFlyingSprite, kFlyingSprite}, "effect\\lens2.tga", "effect\\EF_hit3.wav"},
        {3, {kConeBand, kFlyingSprite, kFlyingSprite, kFlyingSprite, kFlyingSprite, kFlyingSprite},
            "effect\\lens2.tga", "effect\\EF_hit4.wav"},
        {4, {kScreenSprite, kScreenSprite}, "effect\\lens2.tga", "effect\\EF_hit5.wav"},
        {5, {kScreenSprite, kScreenSprite}, "effect\\lens2.tga", "effect\\EF_hit6.wav"},
        {6, {kConeBand, kConeBand}, "effect\\ring_blue.tga", nullptr},
        {18, Kinds(10, kBouncingSprite), "", "effect\\EF_Steal.wav"},
    };
    for (const Row& row : rows) {
        // The wave list keeps growing from effect to effect, so without this a row would also see
        // the sounds of the rows before it.
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(row.id);
        const auto prims = Frame(effect);
        EXPECT_EQ(KindsOf(prims), row.kinds) << row.id;
        ASSERT_FALSE(prims.empty());
        // Rows with an empty firstTexture skip the comparison; the ASSERT above is what makes
        // prims[0] valid to read.
        if (*row.firstTexture) EXPECT_EQ(Texture(prims[0]), row.firstTexture) << row.id;
        EXPECT_EQ(Waves(), row.wave ? std::vector<std::string>{row.wave} : std::vector<std::string>{}) << row.id;
        // Nothing after frame 0.
        EXPECT_TRUE(Frame(effect).empty()) << row.id;
    }
}

TEST_F(HitRoutines, HitSparksFlashLiesAcrossTheFacingAndSparksFlyFrontAndBack)
{
    CQvnEffect* effect = Launch(0);
    const auto prims = Frame(effect);
    ASSERT_EQ(prims.size(), 5u);
    const CEffectPrim& flash = *prims[0];
    EXPECT_EQ(flash.m_lifetime, 10);
    EXPECT_FLOAT_EQ(flash.m_angle, 140);  // 180 - 40
    EXPECT_FLOAT_EQ(flash.m_pitch, -90);
    EXPECT_FLOAT_EQ(flash.m_speedAccel, -0.7f / 20);
    EXPECT_FLOAT_EQ(flash.m_ringParam1, 10);
    EXPECT_FLOAT_EQ(flash.m_sizeLimit, 5);
    EXPECT_EQ(flash.m_fadeOutFrame, 5);
    for (int i = 1; i < 5; ++i) {
        const CEffectPrim& s = *prims[size_t(i)];
        // Each pair spreads over 80 degrees. With the flash's angle of 140 as a, the front pair
        // lies from 100 up to 180, centred on 140, and the back pair from 280 up to 360, centred
        // on 320, directly opposite. The upper bound is exclusive.
        const float base = i < 3 ? 100 : 280;  // a - 40, a + 140
        EXPECT_GE(s.m_angle, base) << i;
        EXPECT_LT(s.m_angle, base + 80) << i;
        EXPECT_GE(s.m_lifetime, 6);
        EXPECT_LE(s.m_lifetime, 29);
        EXPECT_EQ(s.m_segmentCount, 3);
        EXPECT_EQ(s.m_fadeOutFrame, 0);
        // Added once a frame over the lifetime, this takes away half the starting speed: a speed
        // of 1 and a lifetime of 10 give -0.05, or -0.5 in total, so a spark slows without
        // stopping.
        EXPECT_FLOAT_EQ(s.m_speedAccel, -s.m_speed / float(2 * s.m_lifetime));
        EXPECT_FLOAT_EQ(s.m_ownerOffset.y, s.m_drift.y - 10);
    }
    // Backward sparks rise first, then fall.
    EXPECT_LT(prims[3]->m_fallSpeed, 0);
    // Twice the slope that would bring the speed to zero at the end of the life, so the turn comes
    // halfway: from -1 over 20 frames the step is 0.1, reaching 0 after 10 frames and +1 after 20.
    EXPECT_FLOAT_EQ(prims[3]->m_fallAccel, -2 * prims[3]->m_fallSpeed / float(prims[3]->m_lifetime));
}

TEST_F(HitRoutines, ReducedEffectsKeepTheRingAndDropTheCoins)
{
    g_reducedEffects = 1;
    // Of the five prims a full hit launches, only the ring is left: all four sparks go.
    EXPECT_EQ(KindsOf(Frame(Launch(0))), Kinds{prim_kind::kConeBand});
    EXPECT_EQ(KindsOf(Frame(Launch(2))).size(), 10u);  // the bursts do not thin out
    CQvnEffect* coins = Launch(10);
    coins->SetLifetime(500);
    bool goesOn = true;
    size_t launched = 0;
    int frames = 0;
    while (goesOn && frames < 500) launched += Frame(coins, &goesOn).size(), ++frames;
    EXPECT_EQ(launched, 0u);
    EXPECT_EQ(coins->GetFrame(), 100);  // false on frame 100, though it would live longer
    // Frames 0 to 100 inclusive take 101 calls; the call that clears goesOn leaves the counter on
    // 100.
    EXPECT_EQ(frames, 101);
}

TEST_F(HitRoutines, CoinsComeOnFrameTwentyAsFiveSpinningSprites)
{
    CQvnEffect* coins = Launch(10);
    coins->SetLifetime(500);
    const auto frames = LaunchFrames(coins, 30);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].first, 20);
    EXPECT_EQ(frames[0].second, 5u);
    const CEffectPrim& coin = *coins->m_prims.front();
    EXPECT_EQ(coin.m_kind, prim_kind::kBouncingSprite);
    EXPECT_EQ(coin.m_coinSound, 1);
    EXPECT_EQ(coin.m_segmentCount, 2);
    EXPECT_EQ(int(coin.m_angle) % 30, 0);
}

TEST_F(HitRoutines, RepeatedSlashGrowsAndSparksFromItsSecondSlash)
{
    CQvnEffect* effect = Launch(81);
    // Set before the first frame. Three slashes follow, 20 frames apart, and the lifetime of 100
    // leaves room to see that none comes on frame 60.
    effect->m_option = 3;
    effect->SetLifetime(100);
    std::vector<std::vector<CEffectPrim*>> slashes;
    std::vector<int> frames;
    for (int f = 0; f < 100; ++f) {
        const int frame = effect->m_frame;
        auto prims = Frame(effect);
        if (!prims.empty()) slashes.push_back(prims), frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 20, 40}));
    ASSERT_EQ(slashes.size(), 3u);
    EXPECT_EQ(KindsOf(slashes[0]), Kinds{prim_kind::kConeBand});
    EXPECT_EQ(KindsOf(slashes[1]), (Kinds{prim_kind::kConeBand, prim_kind::kFlyingSprite, prim_kind::kFlyingSprite,
        prim_kind::kFlyingSprite, prim_kind::kFlyingSprite, prim_kind::kBouncingSprite, prim_kind::kBouncingSprite,
        prim_kind::kBouncingSprite, prim_kind::kBouncingSprite}));
    EXPECT_EQ(slashes[2].size(), 9u);
    EXPECT_FLOAT_EQ(slashes[2][0]->m_ringParam1, 15);
    EXPECT_FLOAT_EQ(slashes[2][0]->m_sizeLimit, 10);
    EXPECT_EQ(Texture(slashes[2][0]), "effect\\ring_yellow.tga");
    // Index 0 is the band, so the loop starts at the sparks. Their size falls to zero just as
    // their life ends: a size of 2 over 20 frames shrinks by 0.1 a frame.
    for (size_t i = 1; i < 9; ++i)
        EXPECT_FLOAT_EQ(slashes[1][i]->m_sizeSpeed, -slashes[1][i]->m_size / float(slashes[1][i]->m_lifetime));
}

TEST_F(HitRoutines, SpinningRingsSecondRingIsShorterFainterAndTurnedFurther)
{
    CQvnEffect* effect = Launch(73);
    effect->SetLifetime(20);
    const auto first = Frame(effect);
    ASSERT_EQ(KindsOf(first), (Kinds{prim_kind::kConeBand, prim_kind::kFlyingRing}));
    // These are frames 1 to 4, so the Frame call after them runs frame 5.
    for (int f = 1; f < 5; ++f) EXPECT_TRUE(Frame(effect).empty());
    const auto second = Frame(effect);
    ASSERT_EQ(KindsOf(second), Kinds{prim_kind::kConeBand});
    // 5 frames gone plus 15 to live end at 20, the lifetime given to the effect.
    EXPECT_EQ(second[0]->m_lifetime, 15);
    EXPECT_FLOAT_EQ(second[0]->m_alpha, 205);
    // Taken as a difference, so the check holds whatever angle the first ring starts at.
    EXPECT_FLOAT_EQ(second[0]->m_angle - first[0]->m_angle, 100);
    EXPECT_EQ(first[1]->m_renderFlags & 0x200, 0x200);
}

TEST_F(HitRoutines, LensRingPulsesOnFiveFramesWithTheirWave)
{
    CQvnEffect* effect = Launch(401);
    effect->SetLifetime(100);
    const auto frames = LaunchFrames(effect, 100);
    EXPECT_TRUE(frames.empty());  // the lens ring launches on its own frame 0 only
    // The pulses show only in the sound list here: five waves over 100 frames that launched no
    // prim.
    EXPECT_EQ(Waves(), std::vector<std::string>(5, "effect\\EF_EmberPulse.wav"));
}

TEST_F(HitRoutines, LifetimeOneLaunchesOnlyFrameZeroAndTwoEffectsDrawApart)
{
    CQvnEffect* once = Launch(81);
    once->SetLifetime(1);
    // The option leaves room for more slashes, but the lifetime of 1 ends the effect within its
    // first frame, so a single band appears.
    once->m_option = 5;
    bool goesOn = true;
    EXPECT_EQ(Frame(once, &goesOn).size(), 1u);
    EXPECT_FALSE(goesOn);

    const auto a = Frame(Launch(4));
    const auto b = Frame(Launch(4));
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    // Single values may coincide between the two launches; the test fails only when rotation,
    // width and height all match.
    EXPECT_FALSE(a[0]->m_rotation == b[0]->m_rotation && a[0]->m_width == b[0]->m_width &&
                 a[0]->m_height == b[0]->m_height);
}

} // namespace

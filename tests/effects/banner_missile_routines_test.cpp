// The stat-change banners and glows, and the missiles that fly to the
// effect's target point.
#include <cmath>

#include "routine_fixture.h"

namespace {

using BannerRoutines = RoutineTest;
using MissileRoutines = RoutineTest;

// Frame steps the effect once and returns the primitives launched in that step, so counting over
// all 100 steps gives the total launched.
TEST_F(BannerRoutines, IncAgiDexOfLifetime100LaunchesFiftyGlows)
{
    CQvnEffect* effect = Launch(43);
    effect->SetLifetime(100);
    const auto first = Frame(effect);
    ASSERT_EQ(KindsOf(first), (std::vector<int>{0, 16}));
    EXPECT_EQ(Texture(first[0]), "effect\\dex_agi_up.bmp");
    // The fade starts 15 frames before the end: 100 - 15 = 85.
    EXPECT_EQ(first[0]->m_fadeOutFrame, 85);
    // Starts at one because first[1], of kind 16, is already a glow. The loop adds frames 1 to 99,
    // and 50 in 100 frames averages one every second frame.
    int glows = 1;
    for (int f = 1; f < 100; ++f) glows += int(Frame(effect).size());
    EXPECT_EQ(glows, 50);
    // Compared after the whole lifetime, so this also proves that the wave does not repeat with
    // each glow.
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_IncAgiDex.wav"});
}

TEST_F(BannerRoutines, IncAgilityCarriesTheLetterCAndDecAgilityGlowsStartStill)
{
    const auto agility = Frame(Launch(37));
    ASSERT_EQ(agility.size(), 2u);
    // m_active can hold a character code and not just 0 or 1, so code that reads it must accept
    // any nonzero value as on.
    EXPECT_EQ(agility[0]->m_layer[0].m_active, 'c');
    EXPECT_EQ(agility[1]->m_layer[0].m_active, 'c');
    EXPECT_EQ(Texture(agility[0]), "effect\\agi_up.bmp");

    const auto slow = Frame(Launch(38));
    ASSERT_EQ(slow.size(), 2u);
    EXPECT_FLOAT_EQ(slow[0]->m_ownerOffset.y, -80);
    EXPECT_FLOAT_EQ(slow[0]->m_angle, 180);
    EXPECT_FLOAT_EQ(slow[1]->m_speed, 0);
    EXPECT_FLOAT_EQ(slow[1]->m_speedAccel, 0.015f);
    EXPECT_FLOAT_EQ(slow[1]->m_ownerOffset.y, -20);
}

TEST_F(BannerRoutines, EndureBannerShrinksToRestAfter45FramesOfLifetime80)
{
    CQvnEffect* effect = Launch(11);
    effect->SetLifetime(80);
    const auto first = Frame(effect);
    ASSERT_EQ(first.size(), 2u);
    const CEffectPrim& banner = *first[0];
    EXPECT_EQ(banner.m_randInterval, 45);
    EXPECT_FLOAT_EQ(banner.m_widthAccel, 5.0f / 45);
    EXPECT_FLOAT_EQ(banner.m_heightAccel, 5.0f / 45);
    // The width speed has to start near -5: -5 + 45 * (5 / 45) = 0. The tolerance covers the
    // rounding of 5 / 45.
    EXPECT_NEAR(banner.m_widthSpeed + 45 * banner.m_widthAccel, 0, 1e-5);
    // Frame 0 was stepped above, so 79 steps complete the lifetime of 80.
    const auto frames = LaunchFrames(effect, 79);
    EXPECT_EQ(frames.size(), 49u);  // a glow on frames 1..49
    EXPECT_EQ(frames.back().first, 49);
}

TEST_F(MissileRoutines, SpiritDartVolleysByLevel)
{
    struct Row {
        int level;
        std::vector<int> frames;
        std::vector<float> rotations;
    };
    // Level 3 fires every 11 frames from frame 6 and turns each dart 90 further. Level 1 has a
    // rotation of 1, not 0, and levels 0 and 6 launch nothing.
    const Row rows[] = {
        {0, {}, {}}, {1, {6}, {1}}, {3, {6, 17, 28}, {0, 90, 180}}, {6, {}, {}},
    };
    for (const Row& row : rows) {
        // The recorded waves pile up across rows, and the count below must cover this row alone.
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(15);
        effect->SetLifetime(60);
        effect->m_level = row.level;
        effect->m_targetPos = {90, 0, 20};
        std::vector<int> frames;
        std::vector<float> rotations;
        for (int f = 0; f < 60; ++f) {
            // Read before Frame, which moves the counter on; read afterwards, each launch would be
            // listed one frame late.
            const int frame = effect->m_frame;
            for (CEffectPrim* p : Frame(effect)) frames.push_back(frame), rotations.push_back(p->m_rotation);
        }
        EXPECT_EQ(frames, row.frames) << row.level;
        EXPECT_EQ(rotations, row.rotations) << row.level;
        EXPECT_EQ(scope.game.waves.size(), row.frames.size()) << row.level;
    }
}

TEST_F(MissileRoutines, BoltAndBallCoverTheDistanceInTheirLifetime)
{
    CQvnEffect* dart = Launch(15);
    dart->m_level = 1;
    // The offsets 60 and 80 from the caster at x 30, z 20 give sqrt(3600 + 6400) = 100.
    dart->m_targetPos = {30 + 60, 0, 20 + 80};  // 100 away
    // Uses up frames 0 to 5, so the next step is frame 6, when a level 1 dart launches.
    for (int f = 0; f < 6; ++f) Frame(dart);
    const auto bolt = Frame(dart);
    ASSERT_EQ(bolt.size(), 1u);
    EXPECT_FLOAT_EQ(bolt[0]->m_radius, 100);
    // At 2.5 a frame the distance of 100 takes 40 frames.
    EXPECT_FLOAT_EQ(bolt[0]->m_speed, 2.5f);
    EXPECT_EQ(bolt[0]->m_segmentCount, 12);

    CQvnEffect* fire = Launch(24);
    fire->m_targetPos = {30 + 60, 0, 20 + 80};
    std::vector<CEffectPrim*> balls;
    for (int f = 0; f < 40; ++f)
        for (CEffectPrim* p : Frame(fire)) balls.push_back(p);
    ASSERT_EQ(balls.size(), 4u);
    EXPECT_FLOAT_EQ(balls[0]->m_speed, -5);
    // Both bits must be set; the mask leaves the other flags free to change.
    EXPECT_EQ(balls[0]->m_flags & 0x120, 0x120u);
    EXPECT_EQ(balls[0]->m_red, 255);  // the first ball plain
    EXPECT_FLOAT_EQ(balls[0]->m_alpha, 254);
    const float alphas[] = {180, 130, 80};
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(balls[i]->m_red, 246);
        EXPECT_EQ(balls[i]->m_green, 199);
        EXPECT_EQ(balls[i]->m_blue, 76);
        EXPECT_FLOAT_EQ(balls[i]->m_alpha, alphas[i - 1]);
    }
}

// With a distance of zero, an unguarded division would give infinity or NaN, which the checks on
// speed, radius and angle would catch.
TEST_F(MissileRoutines, ATargetAtTheCasterGivesNoSpeedAndNoDivision)
{
    for (int id : {15, 24, 80, 117, 751}) {
        CQvnEffect* effect = Launch(id);
        effect->m_level = 5;
        effect->SetLifetime(60);
        effect->m_targetPos = {30, 0, 20};  // the master's own place
        for (int f = 0; f < 60; ++f)
            for (CEffectPrim* p : Frame(effect)) {
                EXPECT_EQ(p->m_speed, 0) << id;
                EXPECT_EQ(p->m_radius, 0) << id;
                EXPECT_TRUE(std::isfinite(p->m_angle)) << id;
            }
    }
}

TEST_F(MissileRoutines, TripleFireBallVolleysTurnApartAndFade)
{
    CQvnEffect* effect = Launch(751);
    effect->SetLifetime(30);
    effect->m_targetPos = {30, 0, 120};
    const auto frames = LaunchFrames(effect, 30);
    // Three volleys of four balls, so entries 4 and 8 open the second and third.
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(frames[4].first, 6);
    EXPECT_EQ(frames[8].first, 12);
    // Copied for access by index in launch order; the checks below need all twelve balls still
    // held after 30 steps.
    std::vector<CEffectPrim*> balls(effect->m_prims.begin(), effect->m_prims.end());
    EXPECT_FLOAT_EQ(balls[0]->m_alpha, 200);
    EXPECT_FLOAT_EQ(balls[3]->m_alpha, 80);
    EXPECT_FLOAT_EQ(balls[4]->m_alpha, 200);
    // The second volley is turned 5 degrees one way from the first and the third 5 the other way,
    // comparing the leading ball of each.
    EXPECT_FLOAT_EQ(balls[4]->m_angle - balls[0]->m_angle, 5);
    EXPECT_FLOAT_EQ(balls[8]->m_angle - balls[0]->m_angle, -5);
    EXPECT_EQ(balls[4]->m_green, 255);
    // One wave serves the whole effect, unlike the dart volleys, which play one per dart.
    ASSERT_EQ(scope.game.waves.size(), 1u);
    EXPECT_FLOAT_EQ(scope.game.waves[0].x, 0);  // at the listener
}

} // namespace

// Arrow rain and the ice path, the flash and wedge bursts, and the
// explosions, blasts and fire rings: what each launches on its frames, and
// the rules that tie frames, landings, targets and waves together.
#include <climits>
#include <cmath>
#include <initializer_list>

#include "effects/prim/prim_kinds.h"
#include "routine_fixture.h"

namespace {

using ArrowBurstRoutines = RoutineTest;
using Ints = std::vector<int>;
using enum prim_kind::PrimKind;

Ints Times(int n, int value) { return Ints(size_t(n), value); }
Ints Cat(std::initializer_list<Ints> parts)
{
    Ints out;
    for (const Ints& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A wave name where '?' stands for one digit 1..3.
bool WaveMatches(const std::string& name, const std::string& pattern)
{
    if (name.size() != pattern.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (pattern[i] == '?' ? (name[i] < '1' || name[i] > '3') : name[i] != pattern[i]) return false;
    }
    return true;
}

// The code page's names of the burning arrow, the explosion frames and the
// big blast.
const std::string kBurningArrow = "effect\\\xba\xd2\xc8\xad\xbb\xec";
const std::string kExplosion = "effect\\\xc6\xf8\xb9\xdf";
const std::string kBigBlast = "effect\\\xb4\xeb\xc6\xf8\xb9\xdf.tga";

// Each effect on a frame: the kinds it launches there in order, their
// lifetimes (-1: drawn at random), the first one's texture and the waves.
TEST_F(ArrowBurstRoutines, WhatEachFrameLaunches)
{
    struct Row {
        const char* what;
        int id;
        int level;
        bool reduced;
        C3dVector target;  // from the master
        int frame;
        Ints kinds, lifetimes;
        std::string texture;  // "": none launched
        std::vector<std::string> waves;
    };
    const C3dVector far{150, 0, 0};
    const C3dVector inReach{0, 0, -6};  // the head starts 5 toward it
    const Row rows[] = {
        {"ice arrows, level 3: the wave and the first arrow", 26, 3, false, far, 12, {kCrossPanels}, {70},
            "effect\\icearrow.tga", {"effect\\EF_IceArrow?.wav"}},
        {"ice arrows, level 3: the second", 26, 3, false, far, 22, {kCrossPanels}, {70}, "effect\\icearrow.tga", {}},
        {"ice arrows, level 3: the third", 26, 3, false, far, 32, {kCrossPanels}, {70}, "effect\\icearrow.tga", {}},
        {"ice arrows, level 3: no fourth", 26, 3, false, far, 42, {}, {}, "", {}},
        {"ice arrows, level 0: the wave alone", 26, 0, false, far, 12, {}, {}, "", {"effect\\EF_IceArrow?.wav"}},
        {"ice arrows, a level below 0: no arrow", 26, -2, false, far, 12, {}, {}, "", {"effect\\EF_IceArrow?.wav"}},
        {"ice arrows, the largest level: arrows on", 26, INT_MAX, false, far, 22, {kCrossPanels}, {70},
            "effect\\icearrow.tga", {}},
        {"fire arrows: a spark before any arrow", 31, 1, false, far, 4, {kFlyingSprite}, {-1}, "", {}},
        {"fire arrows: the arrow, then a spark", 31, 1, false, far, 12, {kCrossPanels, kFlyingSprite}, {70, -1},
            kBurningArrow + "1.tga", {"effect\\EF_FireArrow?.wav"}},
        {"fire arrows: no spark off the fourth frames", 31, 1, false, far, 13, {}, {}, "", {}},
        {"ice path in reach: one shard at once", 27, 0, false, inReach, 0, {kFlyingPyramid}, {40}, "effect\\ice.tga",
            {}},
        {"ice path in reach: nothing after", 27, 0, false, inReach, 1, {}, {}, "", {}},
        {"ice path, reduced: nothing", 27, 0, true, far, 0, {}, {}, "", {}},
        {"the recipe's ice path", 801, 0, false, far, 5, {kFlyingPyramid}, {40}, "effect\\ice.tga", {}},
        {"blow: a flash and 20 wedges", 16, 0, false, far, 0, Cat({{kScreenRing}, Times(20, kScreenWedge)}),
            Times(21, 40), "effect\\alpha_down.tga", {"effect\\EF_Bash.wav"}},
        {"blow, reduced: nothing, not even the wave", 16, 0, true, far, 0, {}, {}, "", {}},
        {"delayed blow: a flash and five wedges", 82, 0, false, far, 0,
            Cat({{kScreenRing}, Times(5, kScreenWedge)}), Times(6, 20), "effect\\alpha_down.tga", {}},
        {"delayed blow: the wave", 82, 0, false, far, 37, {}, {}, "", {"effect\\EF_Bash.wav"}},
        {"delayed blow: the closing ring", 82, 0, false, far, 50, {kSinglePanel}, {30}, "effect\\ring_liner.tga", {}},
        {"rush: 20 wedges and four motes", 98, 0, false, far, 0,
            Cat({Times(20, kScreenWedge), Times(4, kSpiralSprite)}), Cat({Times(20, 80), Times(4, 100)}),
            "EFFECT\\alpha_center.tga", {"effect\\black_adrenalinerush_a.wav"}},
        {"rush: the second wave", 98, 0, false, far, 30, {}, {}, "", {"effect\\black_adrenalinerush_b.wav"}},
        {"flasher: a flash and 20 wedges", 99, 0, false, far, 0, Cat({{kSinglePanel}, Times(20, kScreenWedge)}),
            Times(21, 70), "effect\\thunder_center.bmp", {"effect\\hunter_flasher.wav"}},
        {"magnum break: rings round a blast", 17, 0, false, far, 0, {kFlyingRing, kSphere, kFlyingRing},
            {120, 120, 30}, "effect\\ring_yellow.tga", {"effect\\EF_MagnumBreak.wav"}},
        {"the water ball's rings", 942, 0, false, far, 0, {kFlyingRing, kSphere, kFlyingRing}, {30, 30, 20},
            "effect\\ring_blue.tga", {"effect\\wizard_waterball_chulung.wav"}},
        {"big explosion", 63, 0, false, far, 0, {kSphere}, {250}, kBigBlast, {}},
        {"ember pulse: the first explosion", 32, 0, false, far, 0, {kScreenSprite}, {30}, kExplosion + "1.TGA",
            {"effect\\EF_EmberPulse.wav"}},
        {"ember pulse: the fifteenth", 32, 0, false, far, 14, {kScreenSprite}, {30}, kExplosion + "1.TGA", {}},
        {"ember pulse: no sixteenth", 32, 0, false, far, 15, {}, {}, "", {}},
        {"fire ring", 50, 0, false, far, 0, {kScreenSprite}, {30}, "effect\\FireRing.tga", {}},
        {"ice burst: nine shards and smoke", 51, 0, false, far, 0, Cat({Times(9, kScreenDiamond), {kScreenSprite}}),
            Cat({Times(9, 15), {25}}), "effect\\ice.tga", {}},
        {"ice burst: the second smoke", 51, 0, false, far, 7, {kScreenSprite}, {25}, "effect\\smoke.tga", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        g_reducedEffects = row.reduced ? 1 : 0;
        CQvnEffect* effect = Launch(row.id);
        effect->SetLifetime(120);
        effect->m_level = row.level;
        effect->m_targetPos = C3dVector{30, 0, 20} + row.target;
        for (int f = 0; f < row.frame; ++f) Frame(effect);
        scope.game.waves.clear();
        scope.game.modeMsgs.clear();
        const auto prims = Frame(effect);
        EXPECT_EQ(KindsOf(prims), row.kinds);
        Ints lifetimes;
        for (size_t i = 0; i < prims.size(); ++i)
            lifetimes.push_back(i < row.lifetimes.size() && row.lifetimes[i] < 0 ? -1 : prims[i]->m_lifetime);
        EXPECT_EQ(lifetimes, row.lifetimes);
        EXPECT_EQ(prims.empty() ? "" : Texture(prims[0]), row.texture);
        const std::vector<std::string> waves = Waves();
        ASSERT_EQ(waves.size(), row.waves.size());
        for (size_t i = 0; i < waves.size(); ++i) EXPECT_TRUE(WaveMatches(waves[i], row.waves[i])) << waves[i];
        EXPECT_TRUE(scope.game.modeMsgs.empty());
    }
}

TEST_F(ArrowBurstRoutines, ArrowsComeOneEveryTenFramesForTheLevelAndLandingsRingOnce)
{
    CQvnEffect* effect = Launch(26);
    effect->SetLifetime(120);
    effect->m_level = 3;
    const auto frames = LaunchFrames(effect, 13);
    EXPECT_EQ(frames, (std::vector<std::pair<int, size_t>>{{12, 1}}));
    EXPECT_EQ(effect->m_level, 30);

    // Two arrows that reach the ground on one frame set the flag once: one
    // ring on the next frame, none after.
    CQvnEffect* quiet = Launch(26);
    quiet->SetLifetime(120);
    Frame(quiet);
    scope.scene.ground = -1000;  // the ground above them
    for (int i = 0; i < 2; ++i) {
        CEffectPrim* arrow = quiet->LaunchEffectPrim(kCrossPanels, 0, 0, 0);
        arrow->m_flags = 4;
        arrow->m_lifetime = 70;
        ASSERT_TRUE(arrow->OnProcess());
    }
    ASSERT_EQ(quiet->m_flag, 1);
    const auto ring = Frame(quiet);
    ASSERT_EQ(KindsOf(ring), Ints{kFlyingRing});
    EXPECT_EQ(Texture(ring[0]), "effect\\ring_blue.tga");
    EXPECT_FLOAT_EQ(ring[0]->m_radiusAccel, -2 * 1.2f / 70);
    EXPECT_EQ(quiet->m_flag, 0);
    EXPECT_TRUE(Frame(quiet).empty());
}

TEST_F(ArrowBurstRoutines, AnArrowFallsOntoTheGroundBesideTheMasterAndRings)
{
    CQvnEffect* effect = Launch(26);
    effect->SetLifetime(200);
    effect->m_level = 1;
    CEffectPrim* arrow = nullptr;
    int rings = 0;
    for (int f = 0; f < 100; ++f) {
        scope.actors.StepWorld();
        for (CEffectPrim* p : effect->m_prims) {
            if (p->m_kind == kCrossPanels) arrow = p;
            rings += p->m_kind == kFlyingRing && p->m_age == 1;
        }
        if (rings) break;
    }
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(rings, 1);
    // It lands within a few units of the master's feet, having come from 60
    // above and some 30 to the side.
    EXPECT_GE(arrow->m_pos.y, 0);
    EXPECT_LT(std::hypot(arrow->m_pos.x - 30, arrow->m_pos.z - 20), 6) << arrow->m_pos.x << " " << arrow->m_pos.z;
}

// The burning arrows' sparks read the last arrow's heading and drop; the
// sparks of frames 4 and 8 come before any arrow: heading the master's way
// (the effect starts with its facing, 40) and level (a drop of 0).
TEST_F(ArrowBurstRoutines, FireArrowSparksFollowTheLastArrowAndStartLevel)
{
    CQvnEffect* effect = Launch(31);
    effect->SetLifetime(120);
    effect->m_level = 2;
    std::vector<CEffectPrim*> early;
    for (int f = 0; f < 12; ++f)
        for (CEffectPrim* p : Frame(effect)) early.push_back(p);
    ASSERT_EQ(KindsOf(early), (Ints{kFlyingSprite, kFlyingSprite}));
    for (const CEffectPrim* spark : early) {
        EXPECT_GE(spark->m_pitch, -10);
        EXPECT_LT(spark->m_pitch, 10);
        EXPECT_GE(spark->m_angle, 40 - 20);
        EXPECT_LT(spark->m_angle, 40 + 20);
        EXPECT_GE(spark->m_lifetime, 6);
        EXPECT_LT(spark->m_lifetime, 30);
    }
    const auto twelve = Frame(effect);
    ASSERT_EQ(KindsOf(twelve), (Ints{kCrossPanels, kFlyingSprite}));
    const CEffectPrim& arrow = *twelve[0];
    const CEffectPrim& spark = *twelve[1];
    EXPECT_FLOAT_EQ(effect->m_angleY, arrow.m_angle);
    EXPECT_FLOAT_EQ(effect->m_angleX, arrow.m_pitch);
    EXPECT_GE(spark.m_angle, arrow.m_angle - 20);
    EXPECT_LT(spark.m_angle, arrow.m_angle + 20);
    EXPECT_GE(spark.m_pitch, arrow.m_pitch - 10);
    EXPECT_LT(spark.m_pitch, arrow.m_pitch + 10);
    // The six burning frames in order, one frame each.
    ASSERT_EQ(arrow.m_texFrameCount, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(arrow.TextureAt(i)->m_name, kBurningArrow + std::to_string(i + 1) + ".tga");
    EXPECT_EQ(arrow.m_frameDelay, 1);
    EXPECT_FLOAT_EQ(arrow.m_width, 14);
    // A spark after the arrow has flown starts where the arrow keeps the
    // effect's target point.
    scope.actors.StepWorld();
    scope.actors.StepWorld();
    scope.actors.StepWorld();
    C3dVector kept = effect->m_targetPos;
    ASSERT_EQ(effect->m_frame, 16);
    const auto sixteen = Frame(effect);
    ASSERT_EQ(KindsOf(sixteen), Ints{kFlyingSprite});
    EXPECT_FLOAT_EQ(sixteen[0]->m_ownerOffset.x, kept.x);
    EXPECT_FLOAT_EQ(sixteen[0]->m_ownerOffset.y, kept.y);
    EXPECT_FLOAT_EQ(sixteen[0]->m_ownerOffset.z, kept.z);
}

TEST_F(ArrowBurstRoutines, IcePathHeadTravelsTwoAFrameToItsTarget)
{
    struct Row {
        const char* what;
        int id;
        C3dVector target;  // from the master
        int lifetime;
        int shards;  // launched in the lifetime
        bool arrives;
        uint8_t mark;  // the shards' first layer byte
    };
    const Row rows[] = {
        // 15 away: the head at 5, 7, 9, 11, 13: within 2.5 on frame 4.
        {"15 away", 27, {9, 0, 12}, 60, 5, true, 0},
        {"15 away, the recipe's", 801, {-12, 0, -9}, 60, 5, true, 3},
        // 200 away: 5 + 2 x 29 < 197, never there.
        {"beyond reach", 27, {0, 0, 200}, 30, 30, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CQvnEffect* effect = Launch(row.id);
        effect->SetLifetime(row.lifetime);
        effect->m_targetPos = C3dVector{30, 0, 20} + row.target;
        std::vector<CEffectPrim*> shards;
        for (int f = 0; f < row.lifetime; ++f)
            for (CEffectPrim* p : Frame(effect)) shards.push_back(p);
        ASSERT_EQ(int(shards.size()), row.shards);
        EXPECT_EQ(effect->m_flag, row.arrives ? 1 : 0);
        const float length = std::hypot(row.target.x, row.target.z);
        for (size_t i = 0; i < shards.size(); ++i) {
            const CEffectPrim& s = *shards[i];
            EXPECT_EQ(s.m_kind, kFlyingPyramid);
            EXPECT_EQ(s.m_layer[0].m_bytes[0], row.mark);
            EXPECT_FLOAT_EQ(s.m_ownerOffset.y, 30);
            EXPECT_FLOAT_EQ(s.m_speedAccel, -6.0f / 40);
            // Within 1.5 of the head, which lies 5 + 2i along the way.
            const float along = (s.m_ownerOffset.x * row.target.x + s.m_ownerOffset.z * row.target.z) / length;
            EXPECT_NEAR(along, 5 + 2 * float(i), 1.6f) << i;
        }
    }
    // Reduced effects: not even the head moves.
    g_reducedEffects = 1;
    CQvnEffect* reduced = Launch(27);
    reduced->m_targetPos = {30, 0, 40};
    for (int f = 0; f < 5; ++f) EXPECT_TRUE(Frame(reduced).empty());
    EXPECT_FLOAT_EQ(reduced->m_headPos.z, 0);
}

// The delayed blow's burst lies where the effect started and its wedges
// carry the master's ground place; from then on the effect follows.
TEST_F(ArrowBurstRoutines, DelayedBlowBurstsWhereItStartsThenFollows)
{
    CQvnEffect* effect = Launch(82);
    effect->SetLifetime(80);
    const C3dVector start = effect->m_pos;
    master.m_position[0] = 80;
    master.m_position[2] = -10;
    const auto burst = Frame(effect);
    ASSERT_EQ(burst.size(), 6u);
    EXPECT_FLOAT_EQ(burst[0]->m_pos.x, start.x);
    EXPECT_FLOAT_EQ(burst[0]->m_pos.z, start.z);
    EXPECT_FLOAT_EQ(burst[0]->m_radiusSpeed, -370.0f / 20);
    for (size_t i = 1; i < burst.size(); ++i) {
        EXPECT_FLOAT_EQ(burst[i]->m_pos.x, start.x);
        EXPECT_FLOAT_EQ(burst[i]->m_velocity.x, 80);
        EXPECT_FLOAT_EQ(burst[i]->m_velocity.y, -10);
        EXPECT_EQ(burst[i]->m_randInterval, -1);
        EXPECT_GE(burst[i]->m_height, 350);
        EXPECT_LT(burst[i]->m_heightSpeed, -14.9f);
    }
    EXPECT_FLOAT_EQ(effect->m_pos.x, 80);
    EXPECT_FLOAT_EQ(effect->m_pos.z, -10);
}

// The flasher's keys lie at ages 40 and 100 of a 70-frame flash: the alpha
// drops at 40, and the second key, which would lower the ceiling to 80,
// never comes.
TEST_F(ArrowBurstRoutines, FlasherTakesOnlyItsFirstKey)
{
    CQvnEffect* effect = Launch(99);
    effect->SetLifetime(200);
    CEffectPrim* flash = Frame(effect).at(0);
    ASSERT_EQ(flash->m_kind, kSinglePanel);
    float before = 0;
    int drops = 0;
    while (flash->OnProcess()) {
        if (flash->m_age < 55 && flash->m_alpha < before) ++drops;
        before = flash->m_alpha;
    }
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(flash->m_keyIndex, 1);
    EXPECT_FLOAT_EQ(flash->m_alphaMax, 200);
}

TEST_F(ArrowBurstRoutines, EmberPulseLaunchesFifteenPlayOnceExplosionsAndOneWave)
{
    CQvnEffect* effect = Launch(32);
    effect->SetLifetime(60);
    const auto frames = LaunchFrames(effect, 60);
    ASSERT_EQ(frames.size(), 15u);
    EXPECT_EQ(frames.front().first, 0);
    EXPECT_EQ(frames.back().first, 14);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_EmberPulse.wav"});
    const CEffectPrim& last = *effect->m_prims.back();
    ASSERT_EQ(last.m_texFrameCount, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(last.TextureAt(i)->m_name, kExplosion + std::to_string(i + 1) + ".TGA");
    EXPECT_EQ(last.m_loopFrames, 0);
    EXPECT_EQ(last.m_fadeOutFrame, 20);
    EXPECT_GE(last.m_width, 20);
    EXPECT_EQ(last.m_width, last.m_height);
}

TEST_F(ArrowBurstRoutines, IceBurstsLongShardsAreTheFirstOfEachThree)
{
    CQvnEffect* effect = Launch(51);
    const auto prims = Frame(effect);
    ASSERT_EQ(prims.size(), 10u);
    for (int i = 0; i < 9; ++i) {
        const CEffectPrim& s = *prims[size_t(i)];
        const bool isLong = i % 3 == 0;
        EXPECT_FLOAT_EQ(s.m_width, isLong ? 10 : 4) << i;
        EXPECT_GE(s.m_height, isLong ? 100 : 45) << i;
        EXPECT_LT(s.m_height, isLong ? 110 : 50) << i;
        // r(45) / 10 is whole: the fraction is the base's.
        const float base = isLong ? 12.8f : 4.8f;
        const float whole = s.m_speed - base;
        EXPECT_NEAR(whole, std::round(whole), 1e-4) << i;
        EXPECT_GE(whole, -1e-4) << i;
        EXPECT_LT(whole, 4.5f) << i;
        EXPECT_GE(s.m_angle, 40 * i - 15) << i;
        EXPECT_LT(s.m_angle, 40 * i + 45) << i;
        EXPECT_FLOAT_EQ(s.m_rotation, s.m_angle) << i;
    }
}

// The water ball's rings are heard at the listener wherever they are; the
// blow they copy is heard where it is, seen from the player.
TEST_F(ArrowBurstRoutines, WaterBallRingsAreHeardAtTheListener)
{
    scope.game.playerPos = {100, 0, 50};
    for (int id : {942, 17}) {
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(id);
        effect->SetLifetime(60);
        const auto prims = Frame(effect);
        ASSERT_EQ(scope.game.waves.size(), 1u) << id;
        const auto& wave = scope.game.waves[0];
        EXPECT_FLOAT_EQ(wave.x, id == 942 ? 0 : 30 - 100) << id;
        EXPECT_FLOAT_EQ(wave.z, id == 942 ? 0 : 20 - 50) << id;
        ASSERT_EQ(prims.size(), 3u);
        for (const CEffectPrim* p : prims) EXPECT_EQ(p->m_fadeOutFrame, id == 942 ? 10 : p->m_lifetime - 15) << id;
        EXPECT_EQ(Texture(prims[1]), id == 942 ? "effect\\ice.tga" : kBigBlast) << id;
        EXPECT_FLOAT_EQ(prims[0]->m_radiusAccel, -1.75f / float(2 * prims[0]->m_lifetime)) << id;
    }
}

} // namespace

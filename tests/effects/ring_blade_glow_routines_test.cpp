// Healing rings and magic circles, flying blades, waves and slashes,
// crosses, wings, vines and light orbs, glows and halos about an actor, and
// shrinking rings, glass walls and cast circles: what each id launches on
// its acting frames (kind, count, lifetime, textures, colour preset, render
// flags, the layers on with their lengths and radii, the waves of the
// frame), the frames the repeating ones act on, and the edge cases of their
// values; fixed random seed, the primitives stepped only where a test says
// so.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "actors/fake_game_actor_neighbours.h"
#include "actors/pc.h"
#include "actors/pc_fixture.h"
#include "effects/prim/prim_kinds.h"
#include "render/render_prim.h"
#include "routine_fixture.h"
#include "shell/math/math3d.h"

namespace {

using RingBladeGlowRoutines = RoutineTest;

constexpr float kAny = -1;  // a length or radius drawn at random: not compared

// One id's acting frame: how many primitives of the kind, the first one's
// lifetime (0: the effect's own), first texture and texture count, preset,
// render flags, the layers on (bit k for layer k), their lengths and
// radii (kAny: drawn at random), and the waves of the frame.
struct Record {
    int id, frame, kind, count, lifetime;
    std::string texture;
    int textures;
    float preset;
    int flags;
    unsigned layers;
    std::array<float, 4> length, radius;
    std::vector<std::string> waves;
};

const std::string kAlphaDown = "effect\\alpha_down.tga", kRingBlue = "effect\\ring_blue.tga",
                  kRingWhite = "effect\\ring_white.tga", kRingBlack = "effect\\ring_black.tga",
                  kCloud = "effect\\cloud11.tga", kViolet = "effect\\magic_violet.tga", kPok = "effect\\pok1.tga",
                  kWhite02 = "effect\\white02.bmp", kWind = "effect\\270\xb9\xd9\xb6\xf7.tga";
const std::string kHeal = "_heal_effect.wav", kSpell = "effect\\EF_BeginSpell.wav",
                  kGlass = "effect\\EF_GlassWall.wav";
constexpr std::array<float, 4> kNone{};
constexpr std::array<float, 4> kAll{kAny, kAny, kAny, kAny};

TEST_F(RingBladeGlowRoutines, RecordsOfEachRoutineAndVariantOnTheirFrames)
{
    using namespace prim_kind;
    const Record records[] = {
        // Healing rings, cloud columns and magic circles.
        {312, 0, kWaveWalls, 1, 100, kAlphaDown, 1, 9, 5, 0x3, {40, 40}, {4.6f, 4.8f}, {kHeal}},
        {312, 6, kSparkFountain, 1, 100, kPok, 1, 0, 5, 0xF, kNone, kAll, {}},
        {320, 0, kWaveWalls, 1, 100, kAlphaDown, 1, 5, 5, 0x3, kAll, kAll, {kHeal}},
        {320, 24, kSparkFountain, 1, 100, kPok, 2, 0, 5, 0xF, kNone, kAll, {}},
        {313, 0, kWaveWalls, 1, 100, kRingWhite, 1, 9, 5, 0xF, {60, 60, 12, 12}, {4.6f, 5, 5, 5.2f}, {kHeal}},
        {325, 1, kWaveWalls, 1, 100, kAlphaDown, 1, 9, 5, 0xF, {90, 90, 10, 10}, {4.2f, 4.3f, 5.3f, 5.4f}, {}},
        {253, 0, kWaveWalls, 1, 100, kRingBlue, 1, 4, 5, 0xF, {60, 60, 18, 18}, {4.6f, 5, 5, 5.2f},
         {"effect\\\xc8\xed\xb1\xe2.wav"}},
        {389, 0, kRaisedRings, 1, 200, kCloud, 1, 5, 5, 0xF, {5, 7, 9, 11}, kAll,
         {"effect\\\xc0\xa9\xb5\xe5\xbf\xf6\xc5\xa9.wav"}},
        {402, 0, kRaisedRings, 1, 200, kCloud, 1, 8, 5, 0xF, {3, 5, 7, 9}, kAll, {}},
        {459, 0, kRaisedRings, 2, 100, kCloud, 1, 5, 5, 0xF, {48, 43, 38, 33}, {14, 12, 10, 8}, {}},
        {465, 0, kRaisedRings, 2, 1000, kCloud, 1, 5, 5, 0xF, {48, 43, 38, 33}, {14, 12, 10, 8}, {}},
        {317, 0, kWaveWalls, 1, 9999, kViolet, 1, 4, 5, 0x7, {50, 50, 50}, {4, 3, 2}, {}},
        {317, 1, kRepeatingRings, 1, 9999, kRingBlue, 1, 4, 5, 0x7, {6.001f, 6.001f, 6.001f}, {0, 0, 0}, {}},
        {317, 2, kRaisedRings, 1, 9999, kCloud, 1, 4, 5, 0xF, {1.5f, 3.5f, 5.5f, 7.5f}, {9, 7.5f, 6, 4.5f}, {}},
        {341, 0, kWaveWalls, 1, 9999, "effect\\ring_red.tga", 1, 10, 5, 0x7, {50, 50, 50}, {4, 3, 2}, {}},
        {341, 1, kRepeatingRings, 1, 9999, "effect\\ring_red.tga", 1, 10, 5, 0x7, {6.001f, 6.001f, 6.001f}, {}, {}},
        {341, 2, kRaisedRings, 1, 9999, kCloud, 1, 10, 5, 0xF, {1.5f, 3.5f, 5.5f, 7.5f}, {9, 7.5f, 6, 4.5f}, {}},
        {561, 0, kWaveWalls, 1, 2000, kViolet, 1, 4, 5, 0x7, {80, 80, 80}, {7, 5.5f, 4}, {}},
        {562, 2, kRaisedRings, 1, CQvnEffect::kEndless, kCloud, 1, 4, 5, 0xF, {2.5f, 5, 7.5f, 10}, {13, 11, 9, 8}, {}},
        // Flying blades, waves and slashes.
        {303, 40, kSlowFlash, 2, 300, "effect\\slash01.tga", 1, 1, 0x201, 0xF, {1, 1, 1, 1}, {100, 100, 100, 100}, {}},
        {439, 0, kScrollingFlash, 8, 300, "effect\\line3.tga", 1, 1, 0x201, 0xF, kAll, {100, 100, 100, 100}, {}},
        {512, 0, kScrollingFlash, 8, 300, "effect\\line3y.tga", 1, 1, 0x201, 0xF, kAll, {100, 100, 100, 100}, {}},
        {361, 0, kDartVolley, 1, 300, "effect\\purpleslash.tga", 1, 0, 5, 0xF, kNone, {20, 20, 20, 20}, {}},
        {720, 0, kDartVolley, 1, 300, "effect\\sonic_wave1.tga", 4, 0, 5, 0xF, kNone, {20, 20, 20, 20}, {}},
        {409, 0, kOutwardFlier, 8, 300, "effect\\purpleslash.tga", 1, 0, 5, 0xF, kNone, {20, 20, 20, 20},
         {"effect\\\xb8\xde\xc5\xd7\xbf\xc0 \xbe\xee\xbd\xe4\xc6\xae.wav"}},
        {547, 0, kTrailDart, 1, 200, kWind, 1, 0, 5, 0xF, kNone, {20, 20, 20, 20}, {}},
        {624, 4, kFaintTrailDart, 1, 200, kWind, 1, 0, 5, 0xF, kNone, {20, 20, 20, 20}, {}},
        {553, 0, kHomingDart, 2, 200, kWind, 1, 0, 5, 0xF, kNone, {25, 25, 25, 25}, {}},
        {551, 0, kStraightDarts, 1, 100, "", 0, 0, 1, 0xF, kNone, kNone, {}},
        // Crosses, wings, vines and light orbs.
        {226, 0, kSwirlColumns, 1, 999, kRingWhite, 1, 1, 5, 0xF, {120, 120, 120, 120}, {19.9f, 19.9f, 19.9f, 19.9f},
         {"effect\\cru_grand cross.wav"}},
        {226, 0, kOpenBox, 1, 999, "effect\\ring_yellow.tga", 1, 1, 5, 0x3, {60, 60}, kNone,
         {"effect\\cru_grand cross.wav"}},
        {450, 0, kSwirlColumns, 1, 999, kRingBlack, 1, 12, 5, 0xF, {120, 120, 120, 120}, {19.9f, 19.9f, 19.9f, 19.9f},
         {"effect\\cru_grand cross.wav"}},
        {450, 0, kOpenBox, 1, 999, kRingBlack, 1, 1, 5, 0x3, {60, 60}, kNone, {"effect\\cru_grand cross.wav"}},
        {513, 0, kMagicCircle, 1, 3000, "effect\\magic_target.tga", 1, 1, 5, 0x1, kNone, kNone, {}},
        {345, 0, kBladeFans, 1, CQvnEffect::kEndless, "effect\\wing003.bmp", 1, 4, 5, 0x3, {10, 10}, {2, 2}, {}},
        {346, 0, kSpinBand, 5, CQvnEffect::kEndless, "effect\\blue_ivy.bmp", 1, 4, 5, 0xF, kAll, {14, 14, 14, 14}, {}},
        {394, 0, kSpinBand, 5, 99999, "effect\\fire_ivy.bmp", 1, 10, 5, 0xF, kAll, {14, 14, 14, 14}, {}},
        {408, 0, kWideningBand, 5, 200, "effect\\fire_ivy.bmp", 1, 10, 5, 0xF, kAll, {5, 5, 5, 5},
         {"effect\\EF_Blessing.wav"}},
        {518, 30, kSparkBurst, 4, 200, "effect\\whitelight.tga", 1, 0, 5, 0xF, {1, 1, 1, 1}, kAll,
         {"effect\\wizard_fire_pillar_b.wav"}},
        // Glows and halos about an actor.
        {340, 100, kDimGlow, 1, 3000, kWhite02, 1, 1, 5, 0x1, kNone, {8}, {}},
        {334, 0, kBrighteningGlow, 1, CQvnEffect::kEndless, "effect\\fullb.tga", 2, 1, 0x201, 0x1, kNone, {50}, {}},
        {475, 0, kBrighteningGlow, 1, CQvnEffect::kEndless, "effect\\fullb.tga", 2, 1, 0x201, 0x1, kNone, {130}, {}},
        // Level 10's aura is smaller than level 0's.
        {484, 0, kBrighteningGlow, 1, CQvnEffect::kEndless, "effect\\fullb.tga", 2, 1, 0x201, 0x1, kNone, {40}, {}},
        {335, 0, kCyclingGlow, 1, CQvnEffect::kEndless, "effect\\poison_f.bmp", 1, 1, 0x201, 0x1, {0}, {30}, {}},
        {673, 0, kCyclingGlow, 1, CQvnEffect::kEndless, kWhite02, 1, 1, 0x201, 0x1, {0}, {30}, {}},
        {436, 0, kFacingSphere, 1, 200, kWhite02, 1, 0, 0x201, 0x1, {8}, {8}, {}},
        {437, 0, kFacingCone, 1, 3000, kRingBlue, 1, 100, 0x201, 0xF, {8, 8, 8, 8}, {8, 8, 8, 8}, {}},
        {438, 0, kFacingSphereBand, 1, 100, kCloud, 1, 4, 5, 0xF, {8, 8, 8, 8}, {8, 8, 8, 8},
         {"effect\\T_\xb8\xb6\xb9\xfd\xb9\xdd\xbb\xe7.wav"}},
        {438, 4, kFacingSphereBand, 1, 100, kCloud, 1, 4, 5, 0xF, {8, 8, 8, 8}, {8, 8, 8, 8}, {}},
        // Shrinking rings, glass walls and cast circles.
        {321, 1, kShrinkingCylinders, 1, 0, kRingBlue, 1, 11, 5, 0xF, {2.5f, 5, 7.5f, 10}, {2.5f, 5, 7.5f, 10}, {}},
        {321, 2, kShrinkingCylinders, 1, 0, kRingBlue, 1, 4, 5, 0xF, {2.7f, 5.2f, 7.7f, 10.2f}, {2.7f, 5.2f, 7.7f, 10.2f},
         {}},
        {487, 2, kThrobbingCylinders, 1, 200, kRingBlack, 1, 12, 5, 0xF, {2.7f, 5.2f, 7.7f, 10.2f},
         {2.7f, 5.2f, 7.7f, 10.2f}, {}},
        {315, 0, kWaveWalls, 1, 9999, kAlphaDown, 1, 10, 5, 0x7, {34, 37, 40}, {3.6f, 3.3f, 3.0f}, {kGlass}},
        {754, 30, kWaveWalls, 1, 9999, kAlphaDown, 1, 16, 5, 0x7, {34, 37, 40}, {3.6f, 3.3f, 3.0f}, {kGlass}},
        {754, 60, kWaveWalls, 1, 9999, kAlphaDown, 1, 16, 5, 0x7, {74, 77, 80}, {1.3f, 1.0f, 0.7f}, {}},
        {883, 30, kWaveWalls, 1, 9999, kAlphaDown, 1, 16, 5, 0x7, {24, 27, 30}, {3.6f, 3.3f, 3.0f}, {kGlass}},
        {339, 30, kPulseLayers, 1, 100, "effect\\ring_yellow.tga", 1, 5, 5, 0x3, {16.5f, 16.5f}, {6, 6},
         {"effect\\EF_MagnumBreak.wav"}},
        {441, 0, kBurstColumns, 2, 60, kRingBlue, 1, -1, 5, 0xF, kAll, kAll, {kSpell}},
        {454, 0, kBurstColumns, 2, 60, kRingBlack, 1, -1, 5, 0xF, kAll, kAll, {kSpell}},
        {826, 0, kBurstColumns, 2, 60, kRingBlack, 1, -1, 5, 0xF, kAll, kAll, {}},
        {367, 0, kBurstColumns, 2, 60, kRingWhite, 1, -1, 5, 0xF, kAll, kAll, {}},
        {328, 1, kSquareBurst, 1, 1000, "effect\\asura3.tga", 3, 0, 5, 0xF, kNone, {18, 18, 18, 18}, {}},
        {510, 21, kSquareBurst, 1, 1000, "effect\\asura14.tga", 3, 0, 5, 0xF, kNone, {24, 24, 24, 24}, {}},
    };
    for (const Record& r : records) {
        SCOPED_TRACE(testing::Message() << r.id << " frame " << r.frame << " kind " << r.kind);
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(r.id);
        std::vector<CEffectPrim*> launched;
        while (effect->m_frame < r.frame) Frame(effect);
        scope.game.waves.clear();
        for (CEffectPrim* p : Frame(effect))
            if (p->m_kind == r.kind) launched.push_back(p);
        ASSERT_EQ(int(launched.size()), r.count);
        const CEffectPrim& p = *launched[0];
        EXPECT_EQ(p.m_lifetime, r.lifetime ? r.lifetime : effect->GetLifetime());
        EXPECT_EQ(p.m_texFrameCount, r.textures);
        if (r.textures) EXPECT_EQ(Texture(&p), r.texture);
        if (r.preset >= 0) EXPECT_FLOAT_EQ(p.m_size, r.preset);
        EXPECT_EQ(p.m_renderFlags, r.flags);
        for (int k = 0; k < 4; ++k) {
            const PrimLayer& layer = p.m_layer[k];
            const bool on = (r.layers >> k) & 1;
            EXPECT_EQ(layer.m_active, on ? 1 : 0) << "layer " << k;
            if (!on) continue;
            if (r.length[size_t(k)] != kAny) EXPECT_FLOAT_EQ(layer.m_scale, r.length[size_t(k)]) << "layer " << k;
            if (r.radius[size_t(k)] != kAny) EXPECT_FLOAT_EQ(layer.m_radius, r.radius[size_t(k)]) << "layer " << k;
        }
        EXPECT_EQ(Waves(), r.waves);
    }
}

// The frames that launch, with the count of each, over a run.
struct FrameCase {
    int id, lifetime, frames;
    std::vector<std::pair<int, size_t>> launched;
};

TEST_F(RingBladeGlowRoutines, RepeatingRoutinesLaunchOnTheirFramesOnly)
{
    const FrameCase cases[] = {
        // Sparkles every 6th frame to 48; the twinkling ring to 24 only.
        {312, 100, 100, {{0, 1}, {6, 1}, {12, 1}, {18, 1}, {24, 1}, {30, 1}, {36, 1}, {42, 1}, {48, 1}}},
        {320, 100, 100, {{0, 1}, {6, 1}, {12, 1}, {18, 1}, {24, 1}}},
        // The breathing circle: its ring and nothing more.
        {253, 100, 100, {{0, 1}}},
        // The second ring on frame 1; sparkles on the 6th frames and on the
        // frames 2 mod 9 (18 is both a 6th frame and 0 mod 9: one set).
        {325, 100, 100, {{0, 1}, {1, 1}, {2, 1}, {6, 1}, {11, 1}, {12, 1}, {18, 1}, {20, 1}, {24, 1}, {29, 1},
                         {30, 1}, {36, 1}, {38, 1}, {42, 1}, {47, 1}, {48, 1}}},
        // An effect of two steps: the ring and the ripples, never the cloud.
        {317, 2, 2, {{0, 1}, {1, 1}}},
        // Flares on 27, 30, .. 54 (nothing on 25).
        {339, 100, 100, {{27, 1}, {30, 1}, {33, 1}, {36, 1}, {39, 1}, {42, 1}, {45, 1}, {48, 1}, {51, 1}, {54, 1}}},
        // Three walls (and the ripples on frame 0) for 754, two for 883.
        {754, 100, 100, {{0, 2}, {30, 1}, {60, 1}}},
        // The glow and a particle on frame 0, a particle every 10th frame.
        {321, 31, 31, {{0, 2}, {1, 1}, {2, 1}, {10, 1}, {20, 1}, {30, 1}}},
        {303, 100, 100, {{40, 2}}},
        {624, 100, 100, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {518, 100, 100, {{30, 4}}},
        // The late glow never shows in an effect of 100 steps.
        {340, 100, 100, {}},
        {340, 101, 101, {{100, 1}}},
        {438, 100, 100, {{0, 1}, {4, 1}}},
        {328, 100, 100, {{0, 2}, {1, 1}, {21, 1}}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.id);
        CQvnEffect* effect = Launch(c.id);
        effect->SetLifetime(c.lifetime);
        EXPECT_EQ(LaunchFrames(effect, c.frames), c.launched);
    }
    // 883's ripples and glowing tree aside, its walls stop after frame 30.
    CQvnEffect* waves = Launch(883);
    std::vector<int> walls;
    for (int f = 0; f < 100; ++f) {
        const int frame = waves->m_frame;
        for (CEffectPrim* p : Frame(waves))
            if (p->m_kind == prim_kind::kWaveWalls) walls.push_back(frame);
    }
    EXPECT_EQ(walls, (std::vector<int>{0, 30}));
}

TEST_F(RingBladeGlowRoutines, RestartsLifetimesAndCounters)
{
    // The converging rings go on at frame 0 from 99999998, their lifetime
    // left alone; the shell relaunches there with an endless lifetime.
    CQvnEffect* rings = Launch(321);
    rings->m_frame = 99999998;
    rings->SetLifetime(100000000);
    EXPECT_EQ(KindsOf(Frame(rings)), (std::vector<int>{prim_kind::kFlyingRing, prim_kind::kSpiralSprite}));
    EXPECT_EQ(rings->GetLifetime(), 100000000);
    CQvnEffect* shell = Launch(335);
    shell->m_frame = 99999998;
    EXPECT_EQ(KindsOf(Frame(shell)), (std::vector<int>{prim_kind::kCyclingGlow}));
    EXPECT_EQ(shell->GetLifetime(), CQvnEffect::kEndless);
    // The rune circle lives at least 350 steps.
    CQvnEffect* rune = Launch(328);
    rune->SetLifetime(200);
    Frame(rune);
    EXPECT_EQ(rune->GetLifetime(), 350);
    // The flares: the tenth is the last, the last band turned inward.
    CQvnEffect* flares = Launch(339);
    std::vector<CEffectPrim*> all;
    for (int f = 0; f < 60; ++f)
        for (CEffectPrim* p : Frame(flares)) all.push_back(p);
    ASSERT_EQ(all.size(), 10u);
    EXPECT_NEAR(all.back()->m_layer[0].m_scale, -0.3f, 1e-4f);
    EXPECT_EQ(all.back()->m_layer[1].m_tilt, 70 - 2 * 29 - 8);
    EXPECT_EQ(all.back()->m_layer[1].m_mode, 1);
}

TEST_F(RingBladeGlowRoutines, RunePicturesNeverNameATextureThatIsNotLoaded)
{
    for (int id : {328, 510}) {
        SCOPED_TRACE(id);
        CQvnEffect* effect = Launch(id);
        Frame(effect);
        const std::vector<CEffectPrim*> first = Frame(effect);
        ASSERT_EQ(first.size(), 1u);
        const CEffectPrim& p = *first[0];
        ASSERT_EQ(p.m_texFrameCount, 3);
        // Layers 0..2 show their pictures; the fourth shows the third.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(p.m_layer[k].m_bytes[0], k < 3 ? k : 2) << k;
        EXPECT_EQ(p.TextureAt(p.m_layer[3].m_bytes[0]), p.TextureAt(2));
        EXPECT_EQ(std::string(p.TextureAt(2)->m_name), id == 328 ? "effect\\asura1.tga" : "effect\\asura11.tga");
        // Ages -40, -20, 0, 20 and the first set's offsets inward.
        const float step = id == 328 ? 12.0f : 16.0f, base = id == 328 ? 6.0f : 8.0f;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(p.m_layer[k].m_count, -40 + 20 * k);
            EXPECT_FLOAT_EQ(p.m_layer[k].m_param[0], -base - step * float(k));
        }
    }
}

TEST_F(RingBladeGlowRoutines, AimedLinesSitOnBothSidesAndASpotTargetStaysFinite)
{
    // 512's pairs: four lines each side of the aiming line, all along it.
    CQvnEffect* lines = Launch(512);
    lines->m_targetPos = {30, 0, 80};  // straight ahead in z
    int16_t ahead = 0;
    VectorToAngle(0, 60, &ahead);
    int left = 0, right = 0;
    for (CEffectPrim* p : Frame(lines))
        for (const PrimLayer& layer : p->m_layer) {
            (layer.m_param[0] < 0 ? left : right) += 1;
            EXPECT_EQ(layer.m_tilt, ahead);
        }
    EXPECT_EQ(left, 16);
    EXPECT_EQ(right, 16);
    // Slashes, lines, waves and blades toward a target on the effect's own
    // spot, stepped a while: every value stays a number.
    for (int id : {303, 439, 361, 547, 553, 624}) {
        SCOPED_TRACE(id);
        CQvnEffect* effect = Launch(id);
        effect->m_targetPos = {30, 0, 20};
        for (int f = 0; f < 80; ++f) scope.actors.StepWorld();
        ASSERT_FALSE(effect->m_prims.empty());
        for (const CEffectPrim* p : effect->m_prims)
            for (const PrimLayer& layer : p->m_layer) {
                EXPECT_TRUE(std::isfinite(layer.m_vec[0].x) && std::isfinite(layer.m_vec[0].z));
                EXPECT_TRUE(std::isfinite(layer.m_radius) && std::isfinite(layer.m_param[1]));
            }
    }
}

TEST_F(RingBladeGlowRoutines, HomingBladesCarryTheirTargetAndTheFanFollowsTheLevel)
{
    // The homing blade keeps the target point (its actor id in y) and the
    // variant's turn, size and fading in its layers.
    CQvnEffect* blades = Launch(769);
    blades->m_targetPos = {90, 110001, 40};
    const std::vector<CEffectPrim*> pair = Frame(blades);
    ASSERT_EQ(pair.size(), 2u);
    for (size_t v = 0; v < 2; ++v) {
        const CEffectPrim& p = *pair[v];
        EXPECT_FLOAT_EQ(p.m_offset.y, 110001);
        EXPECT_FLOAT_EQ(p.m_layer[0].m_radius, 6);
        EXPECT_EQ(p.m_layer[0].m_bytes[2], v == 1 ? 1 : 0);
        EXPECT_EQ(p.m_layer[0].m_bytes[3], 2);
        EXPECT_EQ(p.m_layer[0].m_bytes[4], 1);
        EXPECT_FLOAT_EQ(p.m_layer[0].m_vec[0].y, master.m_position[1] - 10);
    }
    // A target that moves after the launch: the blade still homes from
    // where it was launched and stays a number while it flies.
    CQvnEffect* moving = Launch(553);
    moving->m_targetPos = {60, 0, 20};
    for (int f = 0; f < 60; ++f) {
        moving->m_targetPos.x += 1;
        scope.actors.StepWorld();
    }
    for (const CEffectPrim* p : moving->m_prims)
        EXPECT_TRUE(std::isfinite(p->m_layer[0].m_vec[0].x) && std::isfinite(p->m_layer[0].m_vec[0].z));
    // 621 launches one short blade a level, sides 0, 1, 0, ..
    for (const auto& [level, sides] : {std::pair{0, std::vector<int>{}}, {5, std::vector<int>{0, 1, 0, 1, 0}}}) {
        CQvnEffect* fan = Launch(621);
        fan->SendEffectMsg(nullptr, 44, level);
        std::vector<int> got;
        for (CEffectPrim* p : Frame(fan)) got.push_back(p->m_layer[0].m_bytes[2]);
        EXPECT_EQ(got, sides) << level;
    }
}

TEST_F(RingBladeGlowRoutines, SparkSetsRiseNearTheEffectAtTheirRoutinesSpeeds)
{
    // (id, frame) -> textures, twinkle, size range, rising speed range.
    struct Case {
        int id, frame, textures, twinkle;
        float sizeLo, sizeHi, riseLo, riseHi;
    };
    const Case cases[] = {
        {312, 6, 1, 0, 2.0f, 2.9f, 0.30f, 0.69f},
        {320, 6, 2, 1, 2.0f, 2.9f, 0.40f, 0.79f},
        {313, 12, 2, 1, 2.0f, 2.9f, 0.40f, 0.79f},
        {325, 12, 2, 1, 2.0f, 2.9f, 0.60f, 0.99f},
        {325, 11, 2, 1, 2.4f, 3.3f, 0.40f, 0.79f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " frame " << c.frame);
        CQvnEffect* effect = Launch(c.id);
        while (effect->m_frame < c.frame) Frame(effect);
        const std::vector<CEffectPrim*> sparks = Frame(effect);
        ASSERT_EQ(sparks.size(), 1u);
        const CEffectPrim& p = *sparks[0];
        EXPECT_EQ(p.m_kind, prim_kind::kSparkFountain);
        EXPECT_EQ(p.m_texFrameCount, c.textures);
        for (const PrimLayer& layer : p.m_layer) {
            EXPECT_EQ(layer.m_bytes[1], c.twinkle);
            EXPECT_EQ(layer.m_bytes[2], 11);
            EXPECT_GE(layer.m_radius, c.sizeLo - 1e-4f);
            EXPECT_LE(layer.m_radius, c.sizeHi + 1e-4f);
            EXPECT_GE(layer.m_param[2], c.riseLo - 1e-4f);
            EXPECT_LE(layer.m_param[2], c.riseHi + 1e-4f);
            EXPECT_LE(std::fabs(layer.m_vec[0].x - master.m_position[0]), 6.0f);
            EXPECT_LE(std::fabs(layer.m_vec[0].z - master.m_position[2]), 6.0f);
        }
    }
}

TEST_F(RingBladeGlowRoutines, CastWavesAndRipplesKeepTheirVariantsPlaces)
{
    // The blue cast circle's wave is heard 100 above the listener's level,
    // the black one's at it.
    for (const auto& [id, height] : {std::pair{441, -100.0f}, {454, 0.0f}}) {
        scope.game.waves.clear();
        Frame(Launch(id));
        ASSERT_EQ(scope.game.waves.size(), 1u) << id;
        EXPECT_FLOAT_EQ(scope.game.waves[0].y, height) << id;
    }
    // The magic circle's ripples start 10 steps apart, the contracting red
    // ones 20; their fourth layer keeps the variant.
    for (const auto& [id, apart] : {std::pair{317, 10}, {341, 20}}) {
        CQvnEffect* effect = Launch(id);
        Frame(effect);
        const std::vector<CEffectPrim*> ripples = Frame(effect);
        ASSERT_EQ(ripples.size(), 1u) << id;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(ripples[0]->m_layer[k].m_count, -apart * k) << id;
        EXPECT_EQ(ripples[0]->m_layer[3].m_mode, id == 341 ? 3 : 0);
    }
}

// The walk's second trail with the real footprint rows: a walk of 60 ticks
// with the trail's byte above 7 leaves a mark every 7 ticks, left and right
// in turn, each a print on the ground: its picture twice, added.
TEST_F(RingBladeGlowRoutines, AWalkOfSixtyTicksLeavesDrawnFootprintsAtTheTrailsPeriod)
{
    BuildTrigTables();
    FakeGameActorNeighbours session;
    FakePcNeighbours pcs{scope.actors};
    CPc pc;
    pc.m_position[0] = 30;
    pc.m_position[2] = 20;
    pc.m_fxFifth = 8;
    for (int tick = 1; tick <= 60; ++tick) {
        pc.m_position[2] += 1;
        pc.LaunchTrailMarks(2);
    }
    ASSERT_EQ(pcs.marks.size(), 8u);
    for (size_t i = 0; i < pcs.marks.size(); ++i) {
        const FakePcNeighbours::Mark& mark = pcs.marks[i];
        SCOPED_TRACE(i);
        const bool left = i % 2 == 0;
        EXPECT_EQ(mark.effectId, left ? 447 : 448);
        // Its place and direction as the launch at a place hands them on.
        master.m_position[0] = mark.x;
        master.m_position[2] = mark.z;
        CQvnEffect* effect = Launch(mark.effectId);
        effect->m_targetPos = {float(mark.angle), 0, 0};
        const std::vector<CEffectPrim*> prints = Frame(effect);
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(prints[0]->m_kind, prim_kind::kFadingGroundSquare);
        EXPECT_EQ(prints[0]->m_layer[0].m_angle, mark.angle);
        scope.renderer.queued.clear();
        prints[0]->Render(scope.view);
        ASSERT_EQ(scope.renderer.queued.size(), 4u);
        for (const auto& q : scope.renderer.queued) {
            ASSERT_NE(q.copy.texture, nullptr);
            EXPECT_STREQ(q.copy.texture->m_name, left ? "effect\\foot_l2.tga" : "effect\\foot_r2.tga");
            EXPECT_EQ(q.copy.destBlend, RenderBlend::One);
        }
    }
    // At or below 7 the trail leaves nothing.
    pcs.marks.clear();
    pc.m_fxFifth = 7;
    for (int tick = 1; tick <= 60; ++tick) {
        pc.m_position[2] += 1;
        pc.LaunchTrailMarks(2);
    }
    EXPECT_TRUE(pcs.marks.empty());
}

} // namespace

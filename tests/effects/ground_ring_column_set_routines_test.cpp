// Ground rings, portals and shields, columns, waterfalls, beams, fountains,
// bars and light pillars, and the ring-band sets: what each id launches on
// its first frame (kind, lifetime, textures, colour preset and the four
// layers), the frames the repeating ones act on, and the edge cases of
// their values; fixed random seed, the primitives stepped only where a
// test says so.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actors/recording_actor_game_mode.h"
#include "effects/classic/routines/column_beams.h"
#include "effects/classic/routines/ground_marks.h"
#include "effects/classic/routines/ring_band_sets.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_neighbours.h"
#include "routine_fixture.h"

namespace {

using GroundRingColumnSetRoutines = RoutineTest;

std::vector<CEffectPrim*> OfKind(const std::vector<CEffectPrim*>& prims, int kind)
{
    std::vector<CEffectPrim*> out;
    for (CEffectPrim* p : prims)
        if (p->m_kind == kind) out.push_back(p);
    return out;
}

// One id's first frame: how many primitives of the kind, and the first
// one's lifetime (0: the effect's own), texture frames, preset, the layers
// on (bit k for layer k), their alphas, lengths and radii, and the waves
// of the frame.
struct Record {
    int id, kind, count, lifetime;
    std::string texture;
    int textures;
    float preset;
    unsigned layers;
    std::array<int, 4> alpha;
    std::array<float, 4> length, radius;
    std::vector<std::string> waves;
};

const std::string kBlue = "effect\\ring_blue.tga", kWhite = "effect\\ring_white.tga", kCloud = "effect\\cloud11.tga";
const std::string kSpell = "effect\\EF_BeginSpell.wav";

TEST_F(GroundRingColumnSetRoutines, FirstFrameRecordsOfEachRoutineAndVariant)
{
    const Record records[] = {
        // Ground rings, portals and shields.
        {344, prim_kind::kWaveWalls, 1, 100, kBlue, 1, 4, 0xF, {0, 0, 0, 0}, {30, 30, 4, 4}, {3.7f, 3.4f, 3.6f, 3.7f},
         {"effect\\EF_Portal.wav"}},
        {316, prim_kind::kRepeatingRings, 1, 200, kBlue, 1, 5, 0x7, {0, 0, 0, 0}, {6.001f, 6.001f, 6.001f, 0}, {},
         {"effect\\EF_ReadyPortal.wav"}},
        {754, prim_kind::kRepeatingRings, 1, 9999, kWhite, 1, 16, 0x7, {0, 0, 0, 0}, {6.001f, 6.001f, 6.001f, 0}, {}, {}},
        {336, prim_kind::kTileSphere, 1, 200, "effect\\guardK.tga", 2, 11, 0x1, {}, {7.8f}, {1}, {"effect\\kyrie_guard.wav"}},
        {1032, prim_kind::kTileSphere, 1, 999, "effect\\guardK.tga", 2, 11, 0x1, {}, {7.8f}, {1}, {"effect\\kyrie_guard.wav"}},
        {496, prim_kind::kTileSphere, 1, 200, "effect\\a01.bmp", 2, 11, 0x1, {}, {10}, {1},
         {"effect\\black_maximize_power_sword_bic.wav"}},
        {514, prim_kind::kShrinkingDomes, 1, 300, kBlue, 1, 4, 0xF, {}, {15, 15, 15, 15}, {20, 19.5f, 19, 18.5f}, {}},
        {552, prim_kind::kAnchoredDomes, 1, 100, kBlue, 1, 4, 0x7, {}, {13, 11, 9, 0}, {3.4f, 3.6f, 3.8f, 0}, {}},
        // Columns and waterfalls.
        {307, prim_kind::kPentagonColumn, 1, 0, kCloud, 1, -1, 0xF, {40, 40, 40, 40}, {2, 3, 4, 2}, {}, {}},
        {322, prim_kind::kPentagonColumn, 1, 0, kCloud, 1, -1, 0xF, {40, 40, 40, 40}, {4, 6, 8, 4}, {}, {}},
        {323, prim_kind::kPentagonColumn, 1, 0, kCloud, 1, -1, 0xF, {30, 30, 30, 30}, {1, 1.5f, 2, 1}, {}, {}},
        {324, prim_kind::kPentagonColumn, 1, 0, kCloud, 1, -1, 0xF, {25, 25, 25, 25}, {2, 3, 4, 2}, {}, {}},
        {581, prim_kind::kPentagonColumn, 1, 0, kCloud, 1, -1, 0xF, {0, 0, 0, 0}, {4, 6, 8, 4}, {}, {}},
        {703, prim_kind::kBreathingConeBand, 1, 0, "effect\\alpha_upper.tga", 1, -1, 0x7, {30, 30, 30}, {3, 3.5f, 4}, {},
         {}},
        {349, prim_kind::kScrollingStrip, 1, 0, "effect\\waterfall11.tga", 3, -1, 0xF, {80, 80, 80, 80}, {80, 67, 54, 41},
         {36, 37, 38, 39}, {}},
        {352, prim_kind::kScrollingStrip, 1, 0, "effect\\waterfall11.tga", 3, -1, 0xF, {80, 80, 80, 80}, {80, 67, 54, 41},
         {18, 19, 20, 21}, {}},
        {353, prim_kind::kScrollingStrip, 1, 0, "effect\\waterfall31.tga", 3, -1, 0xF, {80, 80, 80, 80}, {80, 67, 54, 41},
         {36, 37, 38, 39}, {}},
        {557, prim_kind::kScrollingStrip, 1, 0, "effect\\waterfall11.tga", 3, -1, 0xF, {120, 120, 120, 120},
         {80, 67, 54, 41}, {36, 37, 38, 39}, {}},
        {559, prim_kind::kScrollingStrip, 1, 0, "effect\\waterfall11.tga", 3, -1, 0xF, {120, 120, 120, 120},
         {30, 24, 18, 12}, {36, 37, 38, 39}, {}},
        {711, prim_kind::kScrollingStrip, 1, 0, "effect\\alpha_down.tga", 3, -1, 0xF, {70, 70, 70, 70}, {0, 0, 0, 0},
         {36, 37, 38, 39}, {}},
        // Fountains, arcs, bars and pillars.
        {455, prim_kind::kSparkleCluster, 1, 0, "effect\\super1.bmp", 5, -1, 0x3, {}, {}, {3.5f, 3.5f}, {}},
        {418, prim_kind::kSecondSparkleCluster, 1, 0, "effect\\super1.bmp", 5, 0, 0x3, {}, {}, {2, 2}, {}},
        {486, prim_kind::kSecondSparkleCluster, 1, 0, "effect\\super1.bmp", 5, 0, 0x3, {}, {}, {2, 2}, {}},
        {224, prim_kind::kRaisedRings, 1, 0, kCloud, 1, 4, 0xF, {}, {8, 8, 8, 8}, {3, 3.2f, 3.4f, 3.6f},
         {"_heal_effect.wav"}},
        {277, prim_kind::kPulsingWalls, 1, 0, kBlue, 1, 0, 0xF, {15, 15, 15, 15}, {}, {}, {}},
        {287, prim_kind::kPulsingWalls, 1, 0, "effect\\ring_red.tga", 1, 0, 0xF, {50, 50, 50, 50}, {}, {}, {}},
        {294, prim_kind::kPulsingWalls, 1, 0, "effect\\safeline.bmp", 1, 0, 0x3, {100, 100}, {}, {}, {}},
        {715, prim_kind::kTracedBorder, 2, 0, kBlue, 1, 0, 0xF, {65, 65, 15, 15}, {30, 31, 32, 33}, {0, 0, 0, 30.2f}, {}},
        {374, prim_kind::kTracedBorder, 2, 0, "effect\\alpha_down.tga", 1, 0, 0xF, {65, 65, 15, 15}, {30, 31, 32, 33},
         {0, 0, 0, 53.2f}, {}},
        // Ring-band sets.
        {800, prim_kind::kLightPillars, 3, 0, "effect\\ring_red.tga", 1, 6, 0xF, {150, 150, 150, 150},
         {120, 120, 120, 120}, {}, {}},
        {718, prim_kind::kLightPillars, 3, 0, kWhite, 1, 5, 0xF, {50, 50, 50, 50}, {60, 80, 100, 120}, {}, {}},
        {899, prim_kind::kLightPillars, 6, 0, kBlue, 1, -1, 0xF, {130, 130, 130, 130}, {30, 60, 90, 120}, {}, {}},
        {805, prim_kind::kBreathingCrown, 2, 0, kWhite, 1, 4, 0xF, {0, 0, 0, 0}, {20, 19, 18, 17},
         {4.1f, 4.1f, 4.1f, 4.1f}, {kSpell}},
        {830, prim_kind::kBreathingWall, 2, 0, "effect\\W_bubble01.tga", 27, 4, 0xF, {180, 135, 90, 45}, {30, 29, 28, 27},
         {4.1f, 4.1f, 4.1f, 4.1f}, {}},
        {880, prim_kind::kRaisedWall, 2, 0, "effect\\W_bubble01.tga", 27, 4, 0xF, {180, 135, 90, 45}, {30, 29, 28, 27},
         {3.5f, 3.5f, 3.5f, 3.5f}, {}},
        {832, prim_kind::kDriftingRings, 1, 0, "effect\\W_bubble02.tga", 13, -1, 0xF, {0, 0, 0, 0}, {30, 30, 30, 30},
         {3, 2.9f, 2.8f, 2.7f}, {}},
        {903, prim_kind::kTurningWall, 1, 0, "effect\\YBfire_01.bmp", 4, 0, 0xF, {0, 0, 0, 0}, {23, 23, 23, 23},
         {4.3f, 4.3f, 4.3f, 4.3f}, {kSpell}},
        {842, prim_kind::kTurningWall, 1, 0, "effect\\W_bubble01.tga", 27, 0, 0xF, {0, 0, 0, 0}, {23, 23, 23, 23},
         {4.3f, 4.3f, 4.3f, 4.3f}, {kSpell}},
        {831, prim_kind::kSpinningSquares, 1, 0, "effect\\cir0002.bmp", 1, 18, 0x3, {200, 200}, {}, {24, 24}, {kSpell}},
        {822, prim_kind::kRepeatingRings, 1, 0, kWhite, 1, 4, 0x7, {}, {6.001f, 6.001f, 6.001f}, {}, {}},
        {827, prim_kind::kRepeatingRings, 1, 0, kWhite, 1, 8, 0x7, {}, {6.001f, 6.001f, 6.001f}, {}, {}},
        {828, prim_kind::kRepeatingRings, 1, 0, kWhite, 1, 6, 0x7, {}, {6.001f, 6.001f, 6.001f}, {}, {}},
        {884, prim_kind::kWaveWalls, 1, 0, "effect\\white02.bmp", 1, 16, 0x7, {}, {74, 77, 80}, {1.3f, 1.0f, 0.7f}, {}},
    };
    for (const Record& r : records) {
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(r.id);
        const auto prims = OfKind(Frame(effect), r.kind);
        ASSERT_EQ(prims.size(), size_t(r.count)) << r.id;
        const CEffectPrim& p = *prims[0];
        EXPECT_EQ(p.m_lifetime, r.lifetime ? r.lifetime : effect->GetLifetime()) << r.id;
        EXPECT_EQ(p.m_renderFlags, 5) << r.id;
        EXPECT_EQ(Texture(&p), r.texture) << r.id;
        EXPECT_EQ(p.m_texFrameCount, r.textures) << r.id;
        if (r.preset >= 0) EXPECT_FLOAT_EQ(p.m_size, r.preset) << r.id;
        for (int k = 0; k < 4; ++k) {
            const PrimLayer& layer = p.m_layer[k];
            const bool on = (r.layers >> k) & 1;
            EXPECT_EQ(layer.m_active, on ? 1 : 0) << r.id << " layer " << k;
            if (!on) continue;
            EXPECT_EQ(layer.m_alpha, r.alpha[size_t(k)]) << r.id << " layer " << k;
            if (r.kind != prim_kind::kSparkleCluster && r.kind != prim_kind::kSecondSparkleCluster &&
                r.kind != prim_kind::kPulsingWalls && r.kind != prim_kind::kSpinningSquares)
                EXPECT_FLOAT_EQ(layer.m_scale, r.length[size_t(k)]) << r.id << " layer " << k;
            if (r.kind != prim_kind::kLightPillars && r.kind != prim_kind::kPulsingWalls &&
                r.kind != prim_kind::kPentagonColumn)
                EXPECT_FLOAT_EQ(layer.m_radius, r.radius[size_t(k)]) << r.id << " layer " << k;
        }
        for (const std::string& wave : r.waves) EXPECT_EQ(scope.game.WaveCount(wave), 1) << r.id << " " << wave;
    }
}

TEST_F(GroundRingColumnSetRoutines, ShieldVariantsTintAndBandsWidenByTheSecondTarget)
{
    // The guard shield's variant is its tint byte (0 untinted); the bless
    // shield turns.
    for (const auto& [id, style] : {std::pair{336, 0}, {675, 2}, {1032, 3}, {496, 1}, {782, 1}}) {
        const auto prims = OfKind(Frame(Launch(id)), prim_kind::kTileSphere);
        ASSERT_EQ(prims.size(), 1u) << id;
        EXPECT_EQ(prims[0]->m_layer[0].m_bytes[0], style) << id;
    }
    // The target bands sit at the target point; y 0 of the second target
    // widens them by 1.0.
    struct Bands {
        C3dVector second;
        float r0;
    };
    for (const Bands& c : {Bands{{0, 0, 0}, 3.4f}, Bands{{0, 1, 0}, 2.4f}, Bands{{20, -3, 0}, 2.4f}}) {
        CQvnEffect* effect = Launch(552);
        effect->m_targetPos = {5, 0, 9};
        effect->m_targetDir = c.second;
        const auto prims = Frame(effect);
        ASSERT_EQ(prims.size(), 1u);
        EXPECT_FLOAT_EQ(prims[0]->m_layer[0].m_radius, c.r0);
        EXPECT_FLOAT_EQ(prims[0]->m_layer[2].m_radius, c.r0 + 0.4f);
        EXPECT_FLOAT_EQ(prims[0]->m_offset.z, 9);
        EXPECT_FLOAT_EQ(prims[0]->m_ownerOffset.x, c.second.x);
    }
}

// A second target x of 90 caps the bands' alpha at 200 - 40 x 5 = -200: the
// alpha stays at 0, never wrapping into a bright value.
TEST_F(GroundRingColumnSetRoutines, DimmedTargetBandsStayDark)
{
    CQvnEffect* effect = Launch(552);
    effect->m_targetDir = {90, 1, 0};
    const auto prims = Frame(effect);
    ASSERT_EQ(prims.size(), 1u);
    CEffectPrim& p = *prims[0];
    for (int step = 0; step < 60; ++step) {
        ASSERT_TRUE(p.OnProcess());
        for (int k = 0; k < 3; ++k) ASSERT_EQ(p.m_layer[k].m_alpha, 0) << "step " << step;
    }
}

TEST_F(GroundRingColumnSetRoutines, RepeatingRoutinesActOnTheirFramesOnly)
{
    // The waiting portal launches once, but moves to its master and plays
    // its wave every 14 frames; at frame 28 it moves and sounds only.
    CQvnEffect* portal = Launch(316);
    std::vector<std::pair<int, size_t>> launched;
    for (int f = 0; f < 29; ++f) {
        if (f == 27) master.m_position[0] = 90;
        const size_t n = Frame(portal).size();
        if (n) launched.push_back({f, n});
        if (f == 27) EXPECT_FLOAT_EQ(portal->m_pos.x, 30) << "not yet";
    }
    EXPECT_EQ(launched, (std::vector<std::pair<int, size_t>>{{0, 1}}));
    EXPECT_FLOAT_EQ(portal->m_pos.x, 90);
    EXPECT_EQ(scope.game.WaveCount("effect\\EF_ReadyPortal.wav"), 3);

    // The ripples: frames 0, 100 and 200 of a 250-step effect, each where
    // the effect stands (it never follows the master); 754's glass walls
    // beside them are not ripples.
    for (int id : {754, 822}) {
        CQvnEffect* ripples = Launch(id);
        ripples->SetLifetime(250);
        std::vector<int> rippleFrames;
        for (int f = 0; f < 250; ++f) {
            const int frame = ripples->m_frame;
            if (!OfKind(Frame(ripples), prim_kind::kRepeatingRings).empty()) rippleFrames.push_back(frame);
        }
        EXPECT_EQ(rippleFrames, (std::vector<int>{0, 100, 200})) << id;
    }
    // 800: three independent beam sets on frame 0 and nothing after.
    CQvnEffect* beams = Launch(800);
    EXPECT_EQ(LaunchFrames(beams, 60), (std::vector<std::pair<int, size_t>>{{0, 3}}));
}

TEST_F(GroundRingColumnSetRoutines, ColumnsRaiseTheirEndPointAndPillarsSinkByTheirLife)
{
    // Variant 10 raises the column's end 60 above the effect, the others 300.
    for (const auto& [id, rise, side] : {std::tuple{324, 60.0f, 15.0f}, {307, 300.0f, 70.0f}, {719, 300.0f, 70.0f}}) {
        CQvnEffect* effect = Launch(id);
        const auto prims = Frame(effect);
        ASSERT_EQ(prims.size(), 1u) << id;
        const C3dVector top{30 - side, -rise, 20 - side};
        EXPECT_FLOAT_EQ(effect->m_targetPos.y, top.y) << id;
        EXPECT_FLOAT_EQ(effect->m_targetPos.x, top.x) << id;
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(prims[0]->m_layer[k].m_vec[3].y, top.y) << id;
            EXPECT_FLOAT_EQ(prims[0]->m_layer[k].m_param[0], prims[0]->m_layer[k].m_scale) << id;
        }
        EXPECT_EQ(prims[0]->m_layer[3].m_count, 180) << id;
    }
    // Variants 10..19 sink 90 steps before the effect's end, unless it
    // lasts past 30000 steps: then never (the age stops at 29000).
    struct Pillar {
        int variant, duration;
        int16_t shafts, rings;
    };
    for (const Pillar& c : {Pillar{10, 500, 410, 410}, Pillar{10, 40000, 30000, 30000}, Pillar{11, 30001, 30000, 30000},
                            Pillar{0, 500, 2415, 2415}, Pillar{1, 500, 2385, 2415}, Pillar{20, 500, 2170, 2170},
                            Pillar{21, 500, 2140, 2170}}) {
        CQvnEffect* effect = Launch(715);
        effect->SetLifetime(c.duration);
        LaunchLightPillar(*effect, "effect\\ring_blue.tga", c.variant);
        const CEffectPrim& p = *effect->m_prims.back();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(p.m_layer[k].m_mode, k < 2 ? c.shafts : c.rings) << c.variant << " " << c.duration << " " << k;
            EXPECT_FLOAT_EQ(p.m_layer[k].m_param[4], float(c.variant));
        }
    }
}

TEST_F(GroundRingColumnSetRoutines, FountainsUseTheirCountOfLayersAndTheQuakeItsChunks)
{
    for (const auto& [count, on] : {std::pair{1, 0x1u}, {4, 0xFu}, {0, 0x0u}, {9, 0xFu}}) {
        CQvnEffect* effect = Launch(203);
        LaunchSparkFountain(*effect, count, 0);
        LaunchSparkFountainLow(*effect, count, 0);
        for (auto it = std::prev(effect->m_prims.end(), 2); it != effect->m_prims.end(); ++it) {
            unsigned mask = 0;
            for (int k = 0; k < 4; ++k) mask |= unsigned((*it)->m_layer[k].m_active) << k;
            EXPECT_EQ(mask, on) << count << " kind " << (*it)->m_kind;
        }
    }
    // The quake shakes the camera and throws two stone and two ice chunks
    // that fade over the last 10 steps; the effect stays where it started.
    CQvnEffect* quake = Launch(522);
    quake->SetLifetime(100);
    master.m_position[0] = 70;
    const auto chunks = Frame(quake);
    ASSERT_EQ(chunks.size(), 4u);
    for (size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i]->m_kind, prim_kind::kPulsingPyramid);
        EXPECT_EQ(chunks[i]->m_fadeOutFrame, 90);
        EXPECT_EQ(chunks[i]->m_lifetime, 100);
        EXPECT_EQ(Texture(chunks[i]), i < 2 ? "effect\\stone.bmp" : "effect\\ice.tga");
        EXPECT_GE(chunks[i]->m_size, 3.0f);
        EXPECT_LT(chunks[i]->m_size, 3.5f);
    }
    EXPECT_FLOAT_EQ(quake->m_pos.x, 30);
    ASSERT_EQ(scope.game.modeMsgs.size(), 2u);
    EXPECT_EQ(scope.game.modeMsgs[0].message, IClassicEffectGame::kShakeCamera);
    EXPECT_EQ(scope.game.modeMsgs[1].message, IClassicEffectGame::kShakeStrength);
}

TEST_F(GroundRingColumnSetRoutines, RingSetsKeepTheirEffectAliveAndAimAway)
{
    // 805 lives at least 56 steps; up to 60 its rings start one after
    // another from alpha 0.
    struct Pulse {
        int lifetime, lives;
        std::array<int, 4> ages, alphas;
    };
    for (const Pulse& c : {Pulse{40, 56, {0, -5, -10, -15}, {0, 0, 0, 0}}, Pulse{58, 58, {0, -5, -10, -15}, {0, 0, 0, 0}},
                           Pulse{61, 61, {0, 0, 0, 0}, {160, 115, 70, 25}}}) {
        CQvnEffect* effect = Launch(805);
        effect->SetLifetime(c.lifetime);
        const auto rings = Frame(effect);
        ASSERT_EQ(rings.size(), 2u);
        EXPECT_EQ(effect->GetLifetime(), c.lives) << c.lifetime;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(rings[0]->m_layer[k].m_count, c.ages[size_t(k)]) << c.lifetime;
            EXPECT_EQ(rings[0]->m_layer[k].m_alpha, c.alphas[size_t(k)]) << c.lifetime;
        }
        EXPECT_EQ(rings[0]->m_lifetime, c.lives);
    }
    // The bubble arcs start 195 degrees away from the direction to the
    // target.
    for (const auto& [target, yaw] : {std::pair{C3dVector{40, 0, 20}, 195}, {C3dVector{20, 0, 20}, 15}}) {
        CQvnEffect* effect = Launch(943);
        effect->m_targetPos = target;
        const auto arcs = OfKind(Frame(effect), prim_kind::kDriftingRings);
        ASSERT_EQ(arcs.size(), 1u);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(arcs[0]->m_layer[k].m_angle, yaw);
            EXPECT_EQ(arcs[0]->m_layer[k].m_count, -8 * k);
            EXPECT_FLOAT_EQ(arcs[0]->m_layer[k].m_vec[3].x, 7);  // 943 draws green
        }
    }
    // The routines of two families run in their order.
    EXPECT_EQ(KindsOf(Frame(Launch(825))),
              (std::vector<int>{prim_kind::kPentagonColumn, prim_kind::kTwinGroundSquares, prim_kind::kRepeatingRings}));
    EXPECT_EQ(KindsOf(Frame(Launch(718))), (std::vector<int>{prim_kind::kConeBand, prim_kind::kConeBand, prim_kind::kConeBand,
                                                              prim_kind::kLightPillars, prim_kind::kLightPillars,
                                                              prim_kind::kLightPillars}));
}

// The link beam looks its actor up by id each step and holds no pointer:
// the user's own character by the account id, nothing for an unknown id or
// 0, and off from the step its actor leaves.
TEST_F(GroundRingColumnSetRoutines, LinkBeamFindsItsActorByIdEachStep)
{
    RecordingActorGameMode world;
    ProbeMaster other;
    other.m_position[0] = 40, other.m_position[1] = -2, other.m_position[2] = 30;
    world.player = &master;
    world.actors[77] = &other;
    struct Case {
        float id;
        bool on;
        C3dVector end;
        int leavesAt;  // 0: stays
    };
    const Case cases[] = {
        {float(scope.game.ownId), true, {30, -8, 20}, 0},
        {12345, false, {}, 0},
        {0, false, {}, 0},
        {-77, false, {}, 0},
        {77, true, {40, -10, 30}, 5},
    };
    for (const Case& c : cases) {
        world.actors[77] = &other;
        CQvnEffect* effect = Launch(232);
        effect->m_targetPos.y = c.id;
        const auto prims = Frame(effect);
        ASSERT_EQ(prims.size(), 1u) << c.id;
        CEffectPrim& p = *prims[0];
        EXPECT_EQ(p.m_kind, prim_kind::kActorLink);
        const PrimLayer& layer = p.m_layer[0];
        EXPECT_EQ(layer.m_active, c.on ? 1 : 0) << c.id;
        EXPECT_FLOAT_EQ(layer.m_param[0], c.id);
        if (!c.on) continue;
        EXPECT_FLOAT_EQ(layer.m_vec[3].x, c.end.x) << c.id;
        EXPECT_FLOAT_EQ(layer.m_vec[3].y, c.end.y) << c.id;
        for (int step = 1; step <= 6; ++step) {
            if (step == c.leavesAt) world.actors.erase(77);
            ASSERT_TRUE(p.OnProcess());
            const bool gone = c.leavesAt && step >= c.leavesAt;
            EXPECT_EQ(layer.m_active, gone ? 0 : 1) << c.id << " step " << step;
            if (gone) EXPECT_EQ(layer.m_alpha, 0);
        }
    }
}

} // namespace

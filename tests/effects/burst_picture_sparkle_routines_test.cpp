// The particle bursts, the camera-facing pictures, the petals and spirits,
// the trail arcs, the festival effects and the sparkles: what each id
// launches on which frame (kind, count, lifetime, textures), the layer
// values of their edge cases, their waves, the firework loop's repeats
// and its end with its owner, and many live effects at once within the
// quad caps.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/classic/routines/festival_effects.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "routine_fixture.h"

namespace {

using namespace prim_kind;

const std::string kItems = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\item\\";
const std::string kFireworkWave = "effect\\\xc6\xf8\xc1\xd7.wav";

class BurstRecords : public RoutineTest {
protected:
    // The primitives launched on frame `frame` after the frames before it.
    std::vector<CEffectPrim*> At(int id, int frame, std::vector<std::string>* waves = nullptr, int lifetime = 500)
    {
        CQvnEffect* effect = Launch(id);
        effect->SetLifetime(lifetime);
        effect->m_targetPos = {80, -4, 20};
        for (int f = 0; f < frame; ++f) Frame(effect);
        scope.game.waves.clear();
        const std::vector<CEffectPrim*> out = Frame(effect);
        if (waves) *waves = Waves();
        return out;
    }
    static std::vector<CEffectPrim*> OfKind(const std::vector<CEffectPrim*>& prims, int kind)
    {
        std::vector<CEffectPrim*> out;
        for (CEffectPrim* p : prims)
            if (p->m_kind == kind) out.push_back(p);
        return out;
    }
    static std::vector<std::string> Textures(const CEffectPrim* p)
    {
        std::vector<std::string> names;
        for (int i = 0; i < p->m_texFrameCount; ++i) {
            const CTexture* t = i < int(p->m_texList.size()) ? p->m_texList[size_t(i)] : nullptr;
            names.push_back(t ? t->m_name : "");
        }
        return names;
    }
};

TEST_F(BurstRecords, EachIdLaunchesItsPrimitivesOnItsFrames)
{
    struct Row {
        int id, frame, kind;
        size_t count;
        std::vector<std::string> textures;  // of the first of them
    };
    const Row rows[] = {
        // The bursts: many calls in one step, nothing a frame later.
        {227, 0, kOrbitSquare, 20, {"effect\\white01.bmp"}},
        {227, 1, kOrbitSquare, 0, {}},
        {807, 0, kOrbitSquare, 20, {"effect\\white01.bmp"}},
        {810, 0, kOrbitSquare, 10, {"effect\\white03.bmp"}},
        {274, 0, kOrbitSquare, 30, {"effect\\coin_a.bmp"}},
        {495, 0, kOrbitSquare, 8, {"effect\\shield.bmp"}},
        {820, 0, kOrbitSquare, 8, {kItems + "\xb0\xa5\xbb\xf6\xb9\xdd\xc1\xf6.bmp"}},
        {262, 0, kCard, 20, {"effect\\alpha_center.tga"}},
        {266, 0, kCard, 24, {"effect\\lens1.tga"}},
        {276, 0, kCard, 20, {"effect\\lens2.tga"}},
        {889, 0, kCard, 20, {"effect\\alpha_center.tga"}},
        {264, 0, kSparkSpray, 5, {"effect\\thunder_center.bmp"}},
        {275, 0, kSparkSpray, 20, {"effect\\thunder_center.bmp"}},
        {310, 0, kSparkFountain, 20, {"effect\\thunder_center.bmp"}},
        // The shower: every 4th frame of its window.
        {543, 0, kSparkFountain, 1, {"effect\\pok1.tga", "effect\\pok3.tga"}},
        {543, 80, kSparkFountain, 1, {"effect\\pok1.tga", "effect\\pok3.tga"}},
        {543, 84, kSparkFountain, 0, {}},
        {546, 36, kSparkFountain, 0, {}},
        {546, 40, kSparkFountain, 1, {"effect\\pok1.tga", "effect\\pok3.tga"}},
        {546, 41, kSparkFountain, 0, {}},
        {546, 120, kSparkFountain, 1, {"effect\\pok1.tga", "effect\\pok3.tga"}},
        {546, 124, kSparkFountain, 0, {}},
        // The puff ignores the name it is given.
        {556, 0, kSparkFountain, 1, {"effect\\thunder_ball_0002.bmp", "effect\\thunder_ball_0003.bmp"}},
        // The pictures.
        {467, 0, kSquareBurst, 1, {"effect\\hanmoon1.tga"}},
        {468, 0, kSquareBurst, 1, {"effect\\hanmoon2.tga"}},
        {469, 0, kSquareBurst, 1, {"effect\\hanmoon3.tga"}},
        {470, 0, kSquareBurst, 1, {"effect\\hanmoon4.tga"}},
        {471, 0, kSquareBurst, 1, {"effect\\hanmoon7.tga"}},
        {472, 0, kSquareBurst, 1, {"effect\\hanmoon5.tga"}},
        {473, 0, kSquareBurst, 1, {"effect\\hanmoon6.tga"}},
        {467, 1, kSquareBurst, 0, {}},
        {803, 0, kSquareBurst, 0, {}},
        {803, 31, kSquareBurst, 1, {}},
        {808, 121, kSquareBurst, 1, {}},
        {808, 151, kSquareBurst, 0, {}},
        {726, 0, kBlueSquareBurst, 1, {"effect\\freeze_a.bmp"}},
        {503, 1, kSquareBurst, 1,
         {"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga", "effect\\soul_s.tga"}},
        {503, 21, kSquareBurst, 1,
         {"effect\\soul_k.tga", "effect\\soul_n.tga", "effect\\soul_i.tga", "effect\\soul_l.tga"}},
        {503, 0, kArchMote, 1, {"effect\\whitelight.tga"}},
        // Petals, leaves and spirits.
        {163, 0, kFallingFlake, 1, {}},
        {163, 1, kFallingFlake, 0, {}},
        {163, 298, kFallingFlake, 1, {}},
        {163, 300, kFallingFlake, 0, {}},
        {333, 198, kFallingFlake, 1, {}},
        {333, 200, kFallingFlake, 0, {}},
        {618, 19, kFadingRiser, 1, {}},
        {618, 20, kFadingRiser, 0, {}},
        {358, 9, kHoveringSprite, 1, {}},
        {359, 10, kHoveringSprite, 0, {}},
        // Trail arcs.
        {378, 0, kCirclingSprite, 3, {}},
        {378, 1, kCirclingSprite, 0, {}},
        {383, 4, kCirclingSprite, 3, {}},
        {383, 5, kCirclingSprite, 0, {}},
        // Festival effects.
        {573, 0, kWanderingMote, 80, {kItems + "\xc7\xcf\xbe\xe1\xc7\xe3\xba\xea.bmp"}},
        {574, 0, kWanderingMote, 80, {kItems + "\xc8\xad\xc0\xcc\xc6\xae\xbd\xbd\xb8\xb2\xc6\xf7\xbc\xc7.bmp"}},
        {297, 0, kFireflies, 1, {"effect\\pok1.tga", "effect\\pok3.tga", "effect\\pok2.tga"}},
        {297, 1, kFireflies, 0, {}},
        // Sparkles and motes.
        {347, 0, kFallingDrops, 50, {"effect\\white02.bmp"}},
        {1038, 0, kFallingDrops, 50, {"effect\\white02.bmp"}},
        {348, 0, kSpike, 80, {"effect\\white02.bmp", ""}},
        {381, 0, kSpike, 80, {"effect\\white02.bmp", ""}},
        {381, 1, kSpike, 0, {}},
        {349, 0, kRisingMoteCloud, 40, {}},
        {351, 0, kRisingMoteCloud, 20, {}},
        {366, 0, kBloom, 5, {"effect\\alpha_center.tga"}},
        {377, 0, kBloom, 8, {"effect\\alpha_center.tga"}},
        {386, 0, kBloom, 12, {"effect\\alpha_center.tga"}},
        {399, 0, kBloom, 6, {"effect\\alpha_center.tga"}},
        {618, 0, kBloom, 2, {"effect\\alpha_center.tga"}},
        {885, 0, kBloom, 8, {"effect\\alpha_center.tga"}},
        {651, 0, kCirclingMotes, 10, {"effect\\mpa3.tga"}},
        {202, 0, kEmberCloud, 1, {"effect\\freezing_circle.bmp"}},
        {692, 0, kEmberCloud, 1, {"effect\\ghost.bmp"}},
        {711, 0, kEmberCloud, 2, {"effect\\whitelight.tga"}},
        {713, 0, kSmokePuffs, 1, {"effect\\whitelight.tga"}},
        {506, 0, kSparkTrio, 1, {"effect\\whitelight.tga"}},
        {411, 0, kRisingMote, 0, {}},
        {411, 35, kRisingMote, 30, {"effect\\whitelight.tga"}},
        {411, 35, kLobbedMote, 16, {"effect\\peong1.tga"}},
        {462, 0, kRisingMote, 30, {"effect\\whitelight.tga"}},
        {463, 35, kRisingMote, 0, {}},
    };
    for (const Row& row : rows) {
        const std::vector<CEffectPrim*> got = OfKind(At(row.id, row.frame), row.kind);
        ASSERT_EQ(got.size(), row.count) << row.id << " frame " << row.frame;
        // The trail particles live 60 steps, the rest as long as the effect.
        for (const CEffectPrim* p : got) EXPECT_EQ(p->m_lifetime, row.kind == kCirclingSprite ? 60 : 500) << row.id;
        if (!got.empty() && !row.textures.empty()) EXPECT_EQ(Textures(got[0]), row.textures) << row.id;
    }
}

TEST_F(BurstRecords, LayerValuesOfTheEdgeCases)
{
    // The circles start 24 steps late with variant 0, at once with 2; the
    // index turns them by 22 degrees (7 for variant 3).
    struct Circles {
        int id, age, turn;
    };
    for (const Circles& c : {Circles{366, -24, 22}, Circles{377, 0, 22}, Circles{386, 0, 7}, Circles{399, -24, 22}}) {
        const std::vector<CEffectPrim*> got = At(c.id, 0);
        for (size_t i = 0; i < got.size(); ++i)
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(got[i]->m_layer[k].m_count, c.age) << c.id;
                EXPECT_EQ(got[i]->m_layer[k].m_tilt, 90 * k + c.turn * int(i)) << c.id << " call " << i;
            }
    }
    // The half moon stands on the effect at radius 18; a later icon opens
    // at once from radius 5 and does not shrink.
    const CEffectPrim* moon = At(467, 0).at(0);
    EXPECT_EQ(moon->m_layer[0].m_active, 1);
    EXPECT_FLOAT_EQ(moon->m_layer[0].m_radius, 18);
    EXPECT_EQ(moon->m_layer[0].m_bytes[4], 1);
    EXPECT_EQ(moon->m_layer[1].m_active, 0);
    const CEffectPrim* icon = At(803, 61).at(0);
    EXPECT_FLOAT_EQ(icon->m_layer[0].m_radius, 5);
    EXPECT_FLOAT_EQ(icon->m_layer[0].m_param[0], 1);
    EXPECT_EQ(icon->m_layer[0].m_bytes[4], 4);
    // The letters appear 60, 40, 20 and 0 steps after frame 1, the second
    // word's 120 .. 60 after frame 21.
    for (int frame : {1, 21}) {
        const CEffectPrim* word = OfKind(At(503, frame), kSquareBurst).at(0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(word->m_layer[k].m_count, (frame == 1 ? -60 : -120) + 20 * k);
            EXPECT_EQ(word->m_layer[k].m_bytes[0], k);
            EXPECT_EQ(word->m_layer[k].m_bytes[4], 2);
        }
    }
    // The first figure-eight bat fades in to 250, the next nine to 27 .. 3.
    CQvnEffect* bats = Launch(360);
    for (int f = 0; f < 10; ++f) {
        const std::vector<CEffectPrim*> got = Frame(bats);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_FLOAT_EQ(got[0]->m_layer[0].m_param[1], f == 0 ? 250.0f : float((10 - f) * 3)) << f;
        EXPECT_EQ(got[0]->m_renderFlags, 0x201);
    }
    // The flipped shards spread along z, the narrow ones half as far.
    struct Shards {
        int id;
        bool flip;
        float reach;
    };
    for (const Shards& s : {Shards{349, false, 22}, Shards{350, true, 22}, Shards{351, false, 11}, Shards{352, true, 11}}) {
        for (const CEffectPrim* p : OfKind(At(s.id, 0), kRisingMoteCloud))
            for (const PrimLayer& layer : p->m_layer)
                for (const C3dVector& v : layer.m_vec) {
                    EXPECT_LE(std::fabs(s.flip ? v.z : v.x), s.reach) << s.id;
                    EXPECT_LE(std::fabs(s.flip ? v.x : v.z), 5.0f) << s.id;
                    EXPECT_EQ(layer.m_bytes[11], s.flip ? 1 : 0);
                }
    }
    // The floating items fade 50 steps before the effect ends; a lifetime
    // too long for the 16-bit fade frame fades at the last one it names.
    for (const auto& [lifetime, fade] : {std::pair{300, 250}, std::pair{100000, 32767}}) {
        const std::vector<CEffectPrim*> items = At(575, 0, nullptr, lifetime);
        ASSERT_EQ(items.size(), 80u);
        for (const PrimLayer& layer : items[0]->m_layer) EXPECT_EQ(layer.m_angle, fade) << lifetime;
    }
    // The ghost motes: one layer, faster; variant 7 two layers.
    const CEffectPrim* ghosts = At(692, 0).at(0);
    EXPECT_EQ(ghosts->m_layer[0].m_active, 1);
    EXPECT_FLOAT_EQ(ghosts->m_layer[0].m_scale, 0.6f);
    EXPECT_EQ(ghosts->m_layer[1].m_active, 0);
    const CEffectPrim* pair = OfKind(At(712, 0), kEmberCloud).at(0);
    EXPECT_EQ(pair->m_layer[1].m_active, 1);
    EXPECT_EQ(pair->m_layer[2].m_active, 0);
}

TEST_F(BurstRecords, TrailArcsBowToTheirTarget)
{
    // At distance 50 the particles cover the half distance twice over 60
    // steps; at distance 0 they only swing out sideways and back.
    for (float distance : {50.0f, 0.0f}) {
        CQvnEffect* effect = Launch(378);
        effect->m_targetPos = {master.m_position[0] + distance, 0, master.m_position[2]};
        const std::vector<CEffectPrim*> got = Frame(effect);
        ASSERT_EQ(got.size(), 3u);
        for (size_t i = 0; i < got.size(); ++i) {
            const CEffectPrim* p = got[i];
            EXPECT_EQ(p->m_lifetime, 60);
            EXPECT_NEAR(p->m_radius, distance / 2, 1e-3) << distance;
            EXPECT_NEAR(p->m_speed, distance / 60, 1e-4) << distance;
            EXPECT_FLOAT_EQ(p->m_rotation, -90.0f + 90.0f * float(i));
            EXPECT_FLOAT_EQ(p->m_pitchSpeed, -2);
            EXPECT_NEAR(p->m_ownerOffset.x, distance, 1e-4);
            EXPECT_FLOAT_EQ(p->m_ownerOffset.y, -10);
            EXPECT_EQ(p->m_blue, 255);
            EXPECT_EQ(p->m_segmentCount, 7);
        }
    }
}

TEST_F(BurstRecords, WavesAtTheirFrames)
{
    const std::string tiger = "effect\\\xba\xb9\xc8\xa3\xb0\xdd.wav";
    const std::string dodge = "effect\\T_\xc8\xb8\xc7\xc7.wav";
    struct Row {
        int id, frame;
        std::vector<std::string> waves;
    };
    const Row rows[] = {
        {227, 0, {"effect\\EF_Bash.wav"}},
        {227, 35, {"effect\\rog_intimidate.wav"}},
        {274, 0, {"effect\\rog_steal coin.wav"}},
        {275, 20, {"effect\\rog_back stap.wav"}},
        {495, 11, {tiger}},
        {495, 12, {}},
        {386, 0, {"effect\\hunter_detecting.wav"}},
        {377, 5, {"effect\\mon_\xb8\xcd\xb7\xe6\xb0\xfa\xb0\xad.wav"}},
        {399, 0, {"effect\\\xc7\xec\xb5\xe5 \xc5\xa9\xb7\xaf\xbd\xac.wav"}},
        {462, 15, {dodge}},
        {1038, 0, {}},
        {297, 0, {}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> waves;
        At(row.id, row.frame, &waves);
        EXPECT_EQ(waves, row.waves) << row.id << " frame " << row.frame;
    }
    // Every confetti call of 347 plays the chime; the petal spray one of
    // three fire arrows in each of frames 12..15.
    std::vector<std::string> waves;
    At(347, 0, &waves);
    EXPECT_EQ(std::count(waves.begin(), waves.end(), "effect\\wedding.wav"), 50);
    CQvnEffect* spray = Launch(618);
    int arrows = 0;
    for (int f = 0; f < 30; ++f) {
        scope.game.waves.clear();
        Frame(spray);
        for (const std::string& w : Waves()) {
            EXPECT_TRUE(f >= 12 && f <= 15) << f;
            EXPECT_TRUE(w.rfind("effect\\EF_FireArrow", 0) == 0) << w;
            ++arrows;
        }
    }
    EXPECT_EQ(arrows, 4);
    // 463 also dodges at frame 15.
    CQvnEffect* dodging = Launch(463);
    for (int f = 0; f <= 15; ++f) Frame(dodging);
    EXPECT_EQ(master.m_state, 37);
}

// The firework's wave at the listener in the steps 300, 2302, 4304 of an
// endless effect; once in a lifetime of 301..2301; never in one of 300 or
// less; and no more once the owner goes.
TEST_F(BurstRecords, FireworkLoopRepeatsUntilItsOwnerGoes)
{
    auto stepsWithWave = [this](int lifetime, int steps, bool* ended) {
        CQvnEffect* effect = Launch(301);
        if (lifetime) effect->SetLifetime(lifetime);
        std::vector<int> at;
        *ended = false;
        for (int step = 0; step < steps; ++step) {
            scope.game.waves.clear();
            bool goesOn = true;
            Frame(effect, &goesOn);
            if (scope.game.WaveCount(kFireworkWave)) at.push_back(step);
            if (!goesOn) {
                *ended = true;
                break;
            }
        }
        return at;
    };
    bool ended = false;
    EXPECT_EQ(stepsWithWave(0, 4400, &ended), (std::vector<int>{300, 2302, 4304}));
    EXPECT_FALSE(ended);
    for (int lifetime : {301, 1000, 2301}) {
        EXPECT_EQ(stepsWithWave(lifetime, 4400, &ended), std::vector<int>{300}) << lifetime;
        EXPECT_TRUE(ended) << lifetime;
    }
    EXPECT_TRUE(stepsWithWave(300, 4400, &ended).empty());
    EXPECT_TRUE(ended);
    // Detached while it loops: the next step ends it, and nothing plays.
    CQvnEffect* effect = Launch(301);
    for (int step = 0; step < 2400; ++step) Frame(effect);
    effect->SendEffectMsg(nullptr, 24);
    scope.game.waves.clear();
    bool goesOn = true;
    Frame(effect, &goesOn);
    EXPECT_FALSE(goesOn);
    EXPECT_TRUE(scope.game.waves.empty());
    // The wave is at the listener itself.
    ProcessFireworkSound(*Launch(301));
    CQvnEffect* at300 = Launch(301);
    at300->m_frame = 300;
    scope.game.waves.clear();
    ProcessFireworkSound(*at300);
    ASSERT_EQ(scope.game.waves.size(), 1u);
    EXPECT_FLOAT_EQ(scope.game.waves[0].x, 0);
    EXPECT_FLOAT_EQ(scope.game.waves[0].z, 0);
}

// Many effects of 80 spinning sparks each, and the firework shows, stepped
// and drawn together for 400 frames: each primitive keeps within its quad
// records.
TEST_F(BurstRecords, ManyLiveEffectsStayWithinTheirCaps)
{
    for (int id : {348, 381, 348, 381, 297, 411, 573}) Launch(id)->m_targetPos = {60, 0, 40};
    int sparks = -1;
    for (int frame = 0; frame < 400; ++frame) {
        scope.actors.StepWorld();
        if (frame == 0) {
            sparks = 0;
            for (CGameObject* object : scope.actors.world)
                if (auto* p = dynamic_cast<CEffectPrim*>(object); p && p->m_kind == kSpike) ++sparks;
        }
        for (CGameObject* object : scope.actors.world) {
            scope.renderer.queued.clear();
            object->Render(scope.view);
            if (dynamic_cast<CEffectPrim*>(object))
                ASSERT_LE(scope.renderer.queued.size(), size_t(2 * CEffectPrim::kQuadRecordLimit)) << frame;
        }
    }
    EXPECT_EQ(sparks, 4 * 80);
}

}  // namespace

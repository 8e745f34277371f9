// The points that fly, orbit or link two places (one point per layer moved
// by the kind's step) and the dart trail's spawner, over the recording
// renderer, the fixed view and a recording game mode whose world holds one
// actor the test can take away.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "actors/recording_actor_game_mode.h"
#include "effects/classic/qvn_effect.h"
#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

class FlyingPointTest : public PrimKindTest {
protected:
    FlyingPointTest()
    {
        qv::SeedRand(11);
        world.player = &master;
        world.actors[kOther] = &other;
        other.m_position[0] = 40, other.m_position[1] = -2, other.m_position[2] = 30;
    }
    CEffectPrim* At(int kind, int lifetime = 100000)
    {
        CEffectPrim* prim = Launch(kind);
        prim->m_lifetime = lifetime;
        return prim;
    }
    static int EffectsOf(const CAbleToMakeEffect& actor, int id)
    {
        int n = 0;
        for (const CLaunchedEffect* e : actor.m_effects) n += e->GetType() == id;
        return n;
    }
    // The newest effect of `id` the user's character runs.
    const CQvnEffect* NewestOf(int id) const
    {
        const CQvnEffect* newest = nullptr;
        for (const CLaunchedEffect* e : master.m_effects)
            if (e->GetType() == id) newest = dynamic_cast<const CQvnEffect*>(e);
        return newest;
    }

    static constexpr int kOther = 77;
    RecordingActorGameMode world;
    ProbeMaster other;
};

// --- Squares flying out and rising ---

TEST_F(FlyingPointTest, OutwardFlierWaitsMovesBrightensThenFadesOff)
{
    CEffectPrim* prim = At(prim_kind::kOutwardFlier);
    PrimLayer& layer = On(prim, 0, 0);
    layer.m_count = -2;  // starts two frames late
    layer.m_param[1] = 1;
    layer.m_angle = 0;
    struct Row {
        int frame;
        int alpha;
        int active;
    } rows[] = {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 10, 1}, {12, 90, 1}, {13, 85, 1}, {30, 0, 1}, {31, 0, 0}};
    int frame = 0;
    for (const Row& r : rows) {
        for (; frame < r.frame; ++frame) ASSERT_TRUE(Step(prim));
        EXPECT_EQ(layer.m_alpha, r.alpha) << "frame " << r.frame;
        EXPECT_EQ(layer.m_active, r.active) << "frame " << r.frame;
    }
    // Frames 1 and 2 wait; frame 3 moves at the launch speed; then the
    // speed grows by 2 % a frame.
    CEffectPrim* second = At(prim_kind::kOutwardFlier);
    PrimLayer& flier = On(second, 1, 0);
    flier.m_count = -2;
    flier.m_param[1] = 1;
    flier.m_angle = 90;
    ASSERT_TRUE(Step(second, 2));
    EXPECT_FLOAT_EQ(flier.m_vec[0].z, 0);
    ASSERT_TRUE(Step(second));
    EXPECT_FLOAT_EQ(flier.m_vec[0].z, 1);
    ASSERT_TRUE(Step(second));
    EXPECT_NEAR(flier.m_vec[0].z, 2.02f, 1e-4f);
    EXPECT_NEAR(flier.m_vec[0].x, 0, 1e-4f);
}

TEST_F(FlyingPointTest, SparkFountainFlashesEachLayerInItsTwoFramesAndRises)
{
    CEffectPrim* prim = At(prim_kind::kSparkFountain);
    effect->m_pos = {3, -4, 5};
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = On(prim, k, 0);
        layer.m_bytes[1] = 1;
        layer.m_param[1] = 0.5f;
        layer.m_param[2] = 1;
    }
    On(prim, 3, 0).m_bytes[1] = 0;  // no mark without the flag
    std::vector<std::set<int>> flashed(4);
    for (int frame = 1; frame <= 50; ++frame) {
        ASSERT_TRUE(Step(prim));
        for (int k = 0; k < 4; ++k)
            if (prim->m_layer[k].m_bytes[0] == 1) flashed[k].insert(frame);
        if (frame == 20) EXPECT_FLOAT_EQ(prim->m_layer[2].m_vec[0].y, -20) << "rises one a frame";
    }
    EXPECT_EQ(flashed[0], (std::set<int>{35, 36}));
    EXPECT_EQ(flashed[1], (std::set<int>{28, 29}));
    EXPECT_EQ(flashed[2], (std::set<int>{21, 22}));
    EXPECT_TRUE(flashed[3].empty());
    // 135 after the bright frames, 3 less in each of the 40 after.
    EXPECT_EQ(prim->m_layer[0].m_alpha, 15);
    ExpectNear(prim->m_pos, {3, -4, 5}, "follows its owner");
    // The arc turns back 5 a frame within the circle.
    EXPECT_EQ(prim->m_layer[0].m_arcSpan, 360 - 250);
}

// --- Falling drops ---

// A drop falls to the ground, fades and starts again above it until it
// has come down three times in all.
TEST_F(FlyingPointTest, FallingDropStartsAgainUntilItsThirdLanding)
{
    struct Case {
        int landed;  // the returns counted at launch
        int frames;
        int restarts;
    } cases[] = {{0, 2000, 2}, {2, 2000, 0}, {-1, 2000, 3}, {3, 33000, 0}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kFallingDrops);
        PrimLayer& layer = On(prim, 0, 0, 4);
        layer.m_arcSpan = int16_t(c.landed);
        layer.m_vec[0] = {0, -60, 0};
        int restarts = 0;
        for (int frame = 0; frame < c.frames; ++frame) {
            ASSERT_TRUE(Step(prim));
            if (layer.m_count != 0) continue;
            ++restarts;
            EXPECT_GE(layer.m_vec[0].y, -159) << c.landed;
            EXPECT_LE(layer.m_vec[0].y, -110) << c.landed;
            EXPECT_LE(std::abs(layer.m_vec[0].x), 50) << c.landed;
            EXPECT_LE(std::abs(layer.m_vec[0].z), 50) << c.landed;
        }
        EXPECT_EQ(restarts, c.restarts) << c.landed;
        EXPECT_EQ(layer.m_arcSpan, 3) << "the count stops at its last landing";
        EXPECT_LE(layer.m_alpha, 5) << "dark on the ground";
    }
}

TEST_F(FlyingPointTest, FallingDropBrightensToItsCapAndTilts)
{
    CEffectPrim* prim = At(prim_kind::kFallingDrops);
    PrimLayer& layer = On(prim, 0, 240, 0.5f);
    layer.m_tilt = 358;
    layer.m_vec[0] = {0, -100, 0};
    ASSERT_TRUE(Step(prim, 3));
    EXPECT_EQ(layer.m_alpha, 250);
    EXPECT_EQ(layer.m_tilt, 4);
    EXPECT_FLOAT_EQ(layer.m_vec[0].y, -98.5f);
    // The drawing is the tilted square at the drop.
    EXPECT_EQ(Draw(prim).size(), 2u);
}

// --- The orbit square ---

TEST_F(FlyingPointTest, OrbitSquareGrowsBrightensAndFadesByItsStyle)
{
    struct Case {
        uint8_t style;
        int frames;
        int alpha, angle;
        float phase;
    } cases[] = {{0, 10, 150, 20, 50}, {1, 10, 250, 20, 50}, {2, 10, 250, 50, 30}, {0, 50, 0, 20, 250},
                 {2, 130, 0, 50, 30}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kOrbitSquare);
        PrimLayer& layer = On(prim, 2, 0, 1);
        layer.m_bytes[0] = c.style;
        layer.m_param[0] = 0.5f;
        layer.m_param[1] = 2;
        layer.m_angle = 20;
        ASSERT_TRUE(Step(prim, c.frames));
        const std::string what = "style " + std::to_string(c.style) + " frame " + std::to_string(c.frames);
        EXPECT_EQ(layer.m_alpha, c.alpha) << what;
        EXPECT_EQ(layer.m_angle, (c.angle + (c.style == 2 ? 3 * (c.frames - 10) : 0)) % 360) << what;
        EXPECT_FLOAT_EQ(layer.m_param[2], c.phase) << what;
        EXPECT_FLOAT_EQ(layer.m_radius, 1 + 0.5f * float(c.frames)) << what;
    }
}

// --- Points circling their owner ---

TEST_F(FlyingPointTest, OrbitingWispFollowsItsOwnersSubMode)
{
    struct Case {
        int state;
        int jump;     // degrees in every third frame
        float height;  // after 300 frames
        float size;
    } cases[] = {{1, 15, -30, 9}, {0, 1, -15, 6}, {2, 0, -12, 3}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kOrbitingWisp);
        PrimLayer& layer = On(prim, 0, 0, 3);
        layer.m_bytes[0] = 12;
        layer.m_param[7] = -12;
        prim->m_state = c.state;
        ASSERT_TRUE(Step(prim, 2));
        EXPECT_FLOAT_EQ(layer.m_param[6], 0) << c.state;
        ASSERT_TRUE(Step(prim));
        EXPECT_FLOAT_EQ(layer.m_param[6], float(c.jump)) << c.state;
        if (c.state == 1) {
            EXPECT_NEAR(layer.m_param[7], -12.3f, 1e-4f);
            EXPECT_NEAR(layer.m_radius, 3.06f, 1e-4f);
        }
        ASSERT_TRUE(Step(prim, 297));
        EXPECT_NEAR(layer.m_param[7], c.height, 1e-3f) << c.state;
        EXPECT_NEAR(layer.m_radius, c.size, 1e-3f) << c.state;
        EXPECT_FLOAT_EQ(layer.m_param[6], float(c.jump * 100 % 360)) << c.state;
        EXPECT_EQ(layer.m_alpha, 200) << "brightens one a frame for 200 frames";
        EXPECT_LT(layer.m_param[8], 360);
        // The wisp stands on its circle of 7 round the owner, within its
        // jitter of 0.5.
        const C3dVector& at = layer.m_vec[0];
        const float onCircle = std::hypot(at.x, at.z);
        EXPECT_NEAR(onCircle, 7, 1.0f) << c.state;
        EXPECT_NEAR(at.y, c.height, 0.5f) << c.state;
    }
}

TEST_F(FlyingPointTest, OrbitingWispTurnsByItsPlainModes)
{
    struct Case {
        int8_t mode;
        float tight;
        float turned;  // after 20 frames
        float radius;  // of its circle
        float jitter;
    } cases[] = {{0, 0, 20, 7, 1}, {25, 0, 20, 7, 1}, {3, 0, 10, 7, 0.5f}, {-4, 0, 10, 7, 0.5f}, {0, 1, 20, 5.5f, 0.7f}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kOrbitingWisp);
        PrimLayer& layer = On(prim, 0, 0, 3);
        layer.m_bytes[0] = uint8_t(c.mode);
        layer.m_param[6] = 350;
        layer.m_param[10] = c.tight;
        ASSERT_TRUE(Step(prim, 20));
        EXPECT_FLOAT_EQ(layer.m_param[6], std::fmod(350 + c.turned, 360.0f)) << int(c.mode);
        EXPECT_NEAR(std::hypot(layer.m_vec[0].x, layer.m_vec[0].z), c.radius, 1.42f * c.jitter) << int(c.mode);
    }
    // Off, it stays put.
    CEffectPrim* prim = At(prim_kind::kOrbitingWisp);
    prim->m_layer[0].m_param[6] = 30;
    ASSERT_TRUE(Step(prim, 5));
    EXPECT_EQ(prim->m_layer[0].m_count, 0);
    EXPECT_FLOAT_EQ(prim->m_layer[0].m_param[6], 30);
}

TEST_F(FlyingPointTest, PulsingOrbitPointBrightensAndDimsOverAndOver)
{
    CEffectPrim* prim = At(prim_kind::kPulsingOrbitPoint);
    effect->m_pos = {1, 2, 3};
    PrimLayer& layer = On(prim, 0, 240, 3);
    layer.m_param[6] = 90;
    layer.m_param[7] = -5;
    struct Row {
        int frame, alpha;
        float dimming;
    } rows[] = {{3, 252, 0}, {4, 255, 1}, {5, 253, 1}, {131, 1, 1}, {132, 0, 0}, {133, 4, 0}};
    int frame = 0;
    for (const Row& r : rows) {
        for (; frame < r.frame; ++frame) ASSERT_TRUE(Step(prim));
        EXPECT_EQ(layer.m_alpha, r.alpha) << r.frame;
        EXPECT_FLOAT_EQ(layer.m_param[9], r.dimming) << r.frame;
    }
    // Its angles stay as set: 15 out along +x, at its height.
    ExpectNear(layer.m_vec[0], {15, -5, 0}, "point");
    ExpectNear(prim->m_pos, {1, 2, 3}, "follows its owner");
    EXPECT_FALSE(Draw(prim).empty());
}

// --- The tube's far end ---

TEST_F(FlyingPointTest, TubeEndFadesByItsVariant)
{
    struct Case {
        float variant;
        int frames, alpha;
    } cases[] = {{5, 20, 160}, {5, 30, 140}, {5, 120, 0}, {2, 5, 10}, {2, 15, 0}, {0, 5, 40}, {0, 12, 12}, {0, 20, 0}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kTubeToPoint);
        PrimLayer& layer = On(prim, 1, 0, 10);
        layer.m_active = 2;  // any value above 0 is on
        layer.m_param[4] = c.variant;
        layer.m_angle = 90;
        layer.m_vec[0] = {4, -6, 8};
        ASSERT_TRUE(Step(prim, c.frames));
        EXPECT_EQ(layer.m_alpha, c.alpha) << c.variant << " " << c.frames;
        ExpectNear(layer.m_vec[1], {4, 0, 18}, "far end");
    }
}

// --- The beam to an actor ---

TEST_F(FlyingPointTest, ActorLinkFindsItsActorEveryFrameAndEndsWhenItIsGone)
{
    effect->m_pos = {1, -2, 3};
    struct Case {
        float id;
        bool found;
        C3dVector end;
    } cases[] = {{float(kOther), true, {40, -10, 30}}, {0, false, {}}, {-5, false, {}}, {78, false, {}},
                 {NAN, false, {}}};
    master.m_position[0] = 7, master.m_position[1] = 0, master.m_position[2] = 9;
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kActorLink);
        PrimLayer& layer = On(prim, 0, 50);
        layer.m_param[0] = c.id;
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(layer.m_active, c.found ? 1 : 0) << c.id;
        EXPECT_EQ(layer.m_alpha, c.found ? 52 : 0) << c.id;
        ExpectNear(layer.m_vec[1], {1, -10, 3}, "near end");
        if (c.found) ExpectNear(layer.m_vec[3], c.end, "far end");
    }
    // The user's own id names the user's character.
    CEffectPrim* own = At(prim_kind::kActorLink);
    On(own, 0, 50).m_param[0] = float(scope.game.ownId);
    ASSERT_TRUE(Step(own));
    ExpectNear(own->m_layer[0].m_vec[3], {7, -8, 9}, "far end at the user");

    // The actor walks, then leaves the world.
    CEffectPrim* prim = At(prim_kind::kActorLink);
    PrimLayer& layer = On(prim, 0, 50);
    layer.m_param[0] = float(kOther);
    ASSERT_TRUE(Step(prim, 3));
    other.m_position[0] = -20;
    ASSERT_TRUE(Step(prim));
    EXPECT_FLOAT_EQ(layer.m_vec[3].x, -20);
    world.actors.erase(kOther);
    ASSERT_TRUE(Step(prim));
    EXPECT_EQ(layer.m_active, 0);
    EXPECT_EQ(layer.m_alpha, 0);
    // Gone for good, even when an actor of that id comes back.
    world.actors[kOther] = &other;
    ASSERT_TRUE(Step(prim));
    EXPECT_EQ(layer.m_active, 0);
}

TEST_F(FlyingPointTest, ActorLinkAlphaByItsVariant)
{
    struct Case {
        float variant;
        int frames, alpha;
    } cases[] = {// Blinking: +2 while c mod 10 < 5, -2 otherwise, never clamped.
                 {7, 4, 108}, {7, 9, 98}, {7, 14, 108}, {7, 19, 98}, {7, 20, 100},
                 // Quick: +6 before frame 20, -3 after 40, down to 0.
                 {2, 19, 164}, {2, 40, 164}, {2, 60, 104}, {2, 200, 0},
                 // Slow: +1 up to frame 80.
                 {3, 80, 130}, {3, 100, 130}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kActorLink);
        PrimLayer& layer = On(prim, 0, 50);
        if (c.variant == 7) layer.m_alpha = 100;
        layer.m_param[0] = float(kOther);
        layer.m_param[4] = c.variant;
        ASSERT_TRUE(Step(prim, c.frames));
        EXPECT_EQ(layer.m_alpha, c.alpha) << c.variant << " " << c.frames;
        EXPECT_EQ(layer.m_active, 1);
    }
}

TEST_F(FlyingPointTest, ActorLinkWithoutAGameModeEnds)
{
    shell::Install<IActorGameMode>(nullptr);
    CEffectPrim* prim = At(prim_kind::kActorLink);
    PrimLayer& layer = On(prim, 0, 50);
    layer.m_param[0] = float(kOther);
    ASSERT_TRUE(Step(prim));
    EXPECT_EQ(layer.m_active, 0);
    shell::Install<IActorGameMode>(&world);
}

// --- The dart trail's spawner ---

// Mode 0 starts the trail effect on the user every eighth frame (marked
// 0.0 on every sixteenth), mode 1 the stream effect every frame; only in
// drawn frames that ticked, once however many ticks there were.
TEST_F(FlyingPointTest, TrailSpawnerStartsEffectsOnTheUserOnlyInTickedFrames)
{
    CEffectPrim* prim = At(prim_kind::kStraightDarts);
    PrimLayer& layer = On(prim, 0, 100);
    layer.m_vec[0] = {5, -6, 7};
    struct Case {
        uint8_t mode;
        int count, ticks;
        int trails, streams;
        float mark;
    } cases[] = {{0, 8, 1, 1, 0, 1.0f},  {0, 16, 1, 1, 0, 0.0f}, {0, 24, 1, 1, 0, 1.0f}, {0, 12, 1, 0, 0, 0},
                 {0, 8, 0, 0, 0, 0},     {0, 32, 3, 1, 0, 0.0f}, {1, 5, 1, 0, 1, 0},     {1, 5, 0, 0, 0, 0},
                 {1, 6, 2, 0, 1, 0},     {2, 8, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        layer.m_bytes[0] = c.mode;
        layer.m_count = c.count;
        scope.game.ticks = c.ticks;
        const int trails = EffectsOf(master, 552), streams = EffectsOf(master, 556);
        EXPECT_TRUE(Draw(prim).empty()) << "it draws nothing";
        const std::string what = "mode " + std::to_string(c.mode) + " count " + std::to_string(c.count) +
                                 " ticks " + std::to_string(c.ticks);
        EXPECT_EQ(EffectsOf(master, 552) - trails, c.trails) << what;
        EXPECT_EQ(EffectsOf(master, 556) - streams, c.streams) << what;
        EXPECT_EQ(EffectsOf(other, 552) + EffectsOf(other, 556), 0) << what;
        if (c.trails) {
            const CQvnEffect* made = NewestOf(552);
            ASSERT_NE(made, nullptr);
            ExpectNear(made->m_targetPos, {5, -6, 7}, what);
            ExpectNear(made->m_targetDir, {float(c.count), c.mark, 0}, what);
        }
        if (c.streams) {
            const CQvnEffect* made = NewestOf(556);
            ASSERT_NE(made, nullptr);
            ExpectNear(made->m_targetPos, {5, -6, 7}, what);
        }
    }
    // Switched off, or without a user's character, nothing starts.
    scope.game.ticks = 1;
    layer.m_bytes[0] = 1;
    layer.m_active = 0;
    const int streams = EffectsOf(master, 556);
    Draw(prim);
    layer.m_active = 1;
    world.player = nullptr;
    Draw(prim);
    EXPECT_EQ(EffectsOf(master, 556), streams);
}

// --- All of them ---

// Every kind here, 400 frames with all layers on and values up to 1000:
// records within the limit, finite corners and points.
TEST_F(FlyingPointTest, EveryFlyingPointKindStaysWithinItsRecordsFor400Frames)
{
    const int kinds[] = {32, 38, 43, 59, 69, 78, 92, 120, 171};
    const float spreads[] = {1, 250, 1000};
    for (int kind : kinds)
        for (float n : spreads) {
            CEffectPrim* prim = At(kind, 400);
            for (int k = 0; k < 4; ++k) {
                PrimLayer& layer = On(prim, k, int16_t(k * 60), n / 100);
                layer.m_scale = 0.5f;
                layer.m_angle = int16_t(int(n) % 360 + 45 * k);
                layer.m_tilt = int16_t(30 * k);
                layer.m_arcSpan = int16_t(n);
                layer.m_count = -k;
                for (int j = 0; j < 21; ++j) layer.m_param[j] = std::fmod(n * float(j + 1), 2 * n) - n / 2;
                layer.m_param[0] = k == 0 ? float(kOther) : n;
                layer.m_bytes[0] = uint8_t(int(n) + 3 * k);
                layer.m_bytes[1] = 1;
                for (int p = 0; p < 4; ++p) layer.m_vec[p] = {n / 10, -n / 5, float(p)};
            }
            for (int frame = 0; frame < 400; ++frame) {
                if (!Step(prim)) break;
                const auto& queued = Draw(prim);
                ASSERT_LE(queued.size(), size_t(CEffectPrim::kQuadRecordLimit)) << kind;
                for (const Queued& q : queued)
                    for (const D3DTLVERTEX& v : q.copy.vertices)
                        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
                            << kind << " n " << n;
                for (const PrimLayer& layer : prim->m_layer)
                    for (const C3dVector& p : layer.m_vec)
                        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                            << kind << " n " << n << " frame " << frame;
            }
        }
    // The user's character started a bounded number of trail effects: at
    // most one a drawn frame.
    EXPECT_LE(EffectsOf(master, 552) + EffectsOf(master, 556), 3 * 400);
}

} // namespace

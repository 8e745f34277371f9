// Lights circling the actor and their bursts, the portals and the pond on
// one spot of the ground, and the thunder and water flashes: what each id
// launches on which frame, where, with which textures and waves; fixed
// random seed, the primitives not stepped unless a case follows one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "routine_fixture.h"
#include "effects/prim/prim_kinds.h"

namespace {

using OrbitLightRoutines = RoutineTest;
using PortalRoutines = RoutineTest;
using FlashRoutines = RoutineTest;

// The folder part of the sprite names is kept as raw bytes, so the expected names compare byte for
// byte with what the effects ask for, whatever encoding this source is read in.
const std::string kSpriteFolder = "\xc0\xcc\xc6\xd1\xc6\xae\\";

// The names come in slot order with repeats kept, so one comparison checks the count, the order
// and the names together. A slot without a texture gives an empty string, which fails the
// comparison at its own place and doesn't shift the names after it.
std::vector<std::string> TexturesOf(const CEffectPrim& p)
{
    std::vector<std::string> names;
    for (int i = 0; i < p.m_texFrameCount; ++i) names.push_back(p.TextureAt(i) ? p.TextureAt(i)->m_name : "");
    return names;
}

// The angle of a point round the anchor, in degrees as the routines turn
// (0 along +z, growing toward +x), and its distance in the ground plane.
float AngleOf(const C3dVector& v) { return std::atan2(v.x, v.z) * 180.0f / 3.14159265f; }
// Height is left out, so a light at y -15 and its shadow at y 0 measure the same reach.
float ReachOf(const C3dVector& v) { return std::hypot(v.x, v.z); }

// --- Lights round the actor ---

TEST_F(OrbitLightRoutines, LightsCircleTheActorWithTheirShadowsBelow)
{
    // A row with prims 0 stands for a frame that launches nothing. Its angle, height, alpha and
    // sprite are then never looked at.
    struct Case {
        int id, frame;
        float angle, lightY;
        size_t prims;  // the light, and its shadow where it has one
        float lightAlpha;
        std::string sprite;
    };
    // The angle is the frame times -5 degrees, so frame 2 gives -10. For id 33 the frame is first
    // divided by 1.3 and the result cut to whole degrees toward zero, which makes -11.54 into -11.
    const Case cases[] = {
        {22, 0, 0, -20, 2, 150, kSpriteFolder + "Sight"},
        {22, 2, -10, -20, 2, 150, kSpriteFolder + "Sight"},
        {22, 1, 0, 0, 0, 0, ""},
        {33, 3, -11, -10, 2, 250, kSpriteFolder + "particle2"},  // 3 / 1.3 x -5 = -11.54
        {33, 2, 0, 0, 0, 0, ""},
        {601, 2, -10, -20, 1, 50, kSpriteFolder + "Sight"},
    };
    for (const Case& c : cases) {
        CQvnEffect* effect = Launch(c.id);
        effect->SetLifetime(100);
        // Setting the frame by hand lets the single Frame call below run the routine straight on
        // the frame of the row, without stepping through those before it.
        effect->m_frame = c.frame;
        // Cleared after the launch, so the list holds just the names asked for while this one
        // frame runs.
        scope.actors.requested.clear();
        const auto prims = Frame(effect);
        ASSERT_EQ(prims.size(), c.prims) << c.id << " at " << c.frame;
        EXPECT_FLOAT_EQ(effect->m_pos.x, 30) << c.id;  // on the master
        // The effect's place is checked above even on an idle frame. Everything below reads
        // prims[0] and needs at least one primitive.
        if (prims.empty()) continue;
        const CEffectPrim& light = *prims[0];
        EXPECT_EQ(light.m_kind, prim_kind::kFlyingSprite) << c.id;
        // Angle 0 puts the light at (0, -15) and -10 puts it at about (-2.60, -14.77). The
        // tolerance is tight enough to tell the cut -11 degrees from -11.54, which would move x by
        // about 0.14.
        EXPECT_NEAR(light.m_ownerOffset.x, 15 * std::sin(c.angle * 3.14159265f / 180), 1e-3) << c.id;
        EXPECT_NEAR(light.m_ownerOffset.z, -15 * std::cos(c.angle * 3.14159265f / 180), 1e-3) << c.id;
        EXPECT_FLOAT_EQ(light.m_ownerOffset.y, c.lightY) << c.id;
        EXPECT_FLOAT_EQ(light.m_alpha, c.lightAlpha) << c.id;
        // The light's files, then its shadow's (no folder).
        std::vector<std::string> files = {c.sprite + ".spr", c.sprite + ".act"};
        // Id 601 launches a light alone, so its row must show no request for the shadow's files.
        if (prims.size() == 2) files.insert(files.end(), {"Shadow.spr", "Shadow.act"});
        std::vector<std::string> asked;
        for (const std::string& name : scope.actors.requested)
            if (name.rfind("NPC\\", 0) != 0) asked.push_back(name);  // every primitive's default look
        EXPECT_EQ(asked, files) << c.id;
        if (prims.size() < 2) continue;
        const CEffectPrim& shadow = *prims[1];
        // Sharing the light's x at height 0 keeps the shadow under the light as it turns.
        EXPECT_FLOAT_EQ(shadow.m_ownerOffset.x, light.m_ownerOffset.x) << c.id;
        EXPECT_FLOAT_EQ(shadow.m_ownerOffset.y, 0) << c.id;
    }
}

// Effect 62 is followed for its whole life of 40 frames. The loop notes which frames launch
// something and keeps two samples, the volley of frame 15 and the ring of frame 10, which are
// checked in detail afterwards.
TEST_F(OrbitLightRoutines, GlareCutterEndsTheCirclingLightAndSendsFourRingsOutward)
{
    CQvnEffect* sight = Launch(22);
    // A life far longer than the 40 frames below, so that when effect 22 is gone at the end, it
    // didn't simply run out.
    sight->SetLifetime(1000);
    ASSERT_TRUE(master.HasEffect(22));
    CQvnEffect* effect = Launch(62);
    effect->SetLifetime(40);
    std::vector<std::pair<int, size_t>> frames;
    std::vector<CEffectPrim*> volley15, ring;
    for (int f = 0; f < 40; ++f) {
        const auto prims = Frame(effect);
        if (!prims.empty()) frames.push_back({f, prims.size()});
        if (f == 15) volley15 = prims;
        // The ring is launched after the sixteen lights and shadows of its frame, so it is the
        // last of the seventeen.
        if (f == 10) ring.assign(prims.end() - 1, prims.end());
    }
    EXPECT_FALSE(master.HasEffect(22));
    ASSERT_GE(master.received.size(), 1u);
    EXPECT_EQ(master.Count(109), 1);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\wizard_glarecutter.wav"});
    // Eight lights and eight shadows a volley, the yellow ring with the third.
    EXPECT_EQ(frames, (std::vector<std::pair<int, size_t>>{{0, 16}, {5, 16}, {10, 17}, {15, 16}}));

    ASSERT_EQ(volley15.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        const CEffectPrim& p = *volley15[i];
        // Lights are 0 to 7 and shadows 8 to 15, and the remainder gives light i and shadow i + 8
        // the same heading. For i = 10 it is 2, so g is -90 and the x velocity -1.
        const int g = -45 * int(i % 8);
        EXPECT_NEAR(ReachOf(p.m_ownerOffset), 8, 1e-4) << i;
        EXPECT_FLOAT_EQ(p.m_ownerOffset.y, i < 8 ? -15 : 0) << i;
        EXPECT_NEAR(p.m_velocity.x, std::sin(g * 3.14159265f / 180), 1e-4) << i;
        EXPECT_EQ(p.m_lifetime, 70) << i;
        EXPECT_EQ(p.m_changeFrame, 20) << i;
        EXPECT_EQ(p.m_fadeOutFrame, 50) << i;
        EXPECT_FLOAT_EQ(p.m_alpha, 120) << i;
        // Just this bit is required; the other flags are left open.
        EXPECT_NE(p.m_flags & 0x400u, 0u) << i;
    }
    EXPECT_FLOAT_EQ(volley15[0]->m_size, 1.5f);
    EXPECT_FLOAT_EQ(volley15[8]->m_size, 1);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0]->m_kind, prim_kind::kFlyingRing);
    // Evaluated from left to right: 2.5 / 30 is 0.0833, and divided by -1.5 it gives about
    // -0.0556.
    EXPECT_FLOAT_EQ(ring[0]->m_radiusAccel, 2.5f / 30 / -1.5f);
    EXPECT_EQ(Texture(ring[0]), "effect\\ring_yellow.tga");
}

// Each level is played for 80 frames. Frame 0 must bring the ten strokes, and whatever comes later
// counts as a flash: one every third frame from 36 on, as many as the level, so level 3 gives 36,
// 39 and 42 and level 0 gives none.
TEST_F(OrbitLightRoutines, TalonDiveFlashesUntilTheLevelAfterItsTenStrokes)
{
    struct Case {
        int level;
        std::vector<int> flashFrames;
    };
    for (const Case& c : {Case{3, {36, 39, 42}}, Case{0, {}}, Case{1, {36}}}) {
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(115);
        effect->SetLifetime(80);
        effect->m_level = c.level;
        std::vector<int> flashFrames;
        for (int f = 0; f < 80; ++f) {
            const auto prims = Frame(effect);
            if (f == 0) {
                ASSERT_EQ(prims.size(), 10u);
                for (const CEffectPrim* p : prims) {
                    EXPECT_EQ(p->m_kind, prim_kind::kCrossPanels);
                    EXPECT_FLOAT_EQ(p->m_angle, 40);  // the master's facing
                    // The strokes' directions are not checked, only their distances, so the test
                    // holds whichever way they are placed.
                    EXPECT_NEAR(ReachOf(p->m_offset), 15, 1e-4);
                    EXPECT_NEAR(ReachOf(p->m_ownerOffset), 3.5f, 1e-4);
                    EXPECT_GE(p->m_width, 2);
                    EXPECT_LE(p->m_width, 5);
                    // Equal to its own floor means a whole number, so with the two bounds above
                    // the width is 2, 3, 4 or 5.
                    EXPECT_FLOAT_EQ(p->m_width, std::floor(p->m_width));
                    EXPECT_EQ(p->m_layer[0].m_active, 0);
                    EXPECT_EQ(Texture(p), "effect\\ac_center2.tga");
                }
                // Keeps the strokes of frame 0 out of the flash count below.
                continue;
            }
            for (const CEffectPrim* p : prims) {
                // One entry for each primitive, not for each frame, so two flashes on the same
                // frame would show up as a repeated number and fail.
                flashFrames.push_back(f);
                EXPECT_EQ(p->m_kind, prim_kind::kConeBand);
                EXPECT_FLOAT_EQ(p->m_speedAccel, -0.4f / 24);
                EXPECT_EQ(p->m_fadeOutFrame, 6);
                EXPECT_EQ(Texture(p), "effect\\magic_green.tga");
            }
        }
        EXPECT_EQ(flashFrames, c.flashFrames) << c.level;
        EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\hunter_talondive_1st.wav", "effect\\hunter_talondive.wav"}));
    }
}

// The flash count is not kept per effect. Starting a second dive while the first still runs sets
// it back to zero, and the first then flashes again beyond its own level.
TEST_F(OrbitLightRoutines, TalonDivesShareOneFlashCountThatEachStartResets)
{
    CQvnEffect* first = Launch(115);
    first->SetLifetime(100);
    first->m_level = 2;
    // Frames 0 to 39 take in the flashes on 36 and 39, which use up the level of two. Without a
    // reset the first dive would launch nothing more.
    for (int f = 0; f < 40; ++f) Frame(first);  // its first flash, on frame 36
    CQvnEffect* second = Launch(115);
    second->SetLifetime(100);
    second->m_level = 2;
    Frame(second);  // frame 0 of the second: the count starts again
    int flashes = 0;
    // Only the first dive is stepped here, so the second adds nothing to the shared count, and the
    // two flashes found are the first one's.
    for (int f = 40; f < 60; ++f) flashes += int(Frame(first).size());
    EXPECT_EQ(flashes, 2);  // two more from the first: four in all for its level of two
}

// --- Portals and the pond ---

TEST_F(PortalRoutines, PortalsRingTheGroundEvery14FramesTheWaitingOneWithItsSound)
{
    struct Case {
        int id;
        std::vector<std::pair<int, size_t>> frames;
        int waves;
    };
    // Id 35 launches a ring with a sound every 14 frames; 42 is the last multiple of 14 inside the
    // 50 frames. Id 36 keeps the same beat silently and adds two columns on frame 0, hence the 3.
    // Id 34 launches once, with one sound.
    const Case cases[] = {
        {35, {{0, 1}, {14, 1}, {28, 1}, {42, 1}}, 4},
        {36, {{0, 3}, {14, 1}, {28, 1}, {42, 1}}, 0},
        {34, {{0, 1}}, 1},
    };
    for (const Case& c : cases) {
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(c.id);
        effect->SetLifetime(50);
        EXPECT_EQ(LaunchFrames(effect, 50), c.frames) << c.id;
        EXPECT_EQ(int(scope.game.waves.size()), c.waves) << c.id;
        for (const CEffectPrim* p : effect->m_prims) EXPECT_EQ(Texture(p), "effect\\ring_blue.tga") << c.id;
    }
    // The waves are cleared at the start of each case, so this looks at the last one, id 34,
    // alone.
    EXPECT_EQ(scope.game.WaveCount("effect\\EF_Teleportation.wav"), 1);
}

TEST_F(PortalRoutines, GroundRingAndPortalColumnsTakeTheirValues)
{
    CQvnEffect* effect = Launch(36);
    effect->SetLifetime(90);
    const auto prims = Frame(effect);
    ASSERT_EQ(KindsOf(prims), (std::vector<int>{prim_kind::kConeBand, prim_kind::kConeBand, prim_kind::kFlyingRing}));
    const float sizes[] = {3.5f, 4.0f}, heights[] = {40, 50};
    for (int i = 0; i < 2; ++i) {
        // The columns take the effect's own life of 90. Their fade-out frame 84 is six frames
        // before that end, and the alpha speed of 128 / 6 covers 128 in six frames as well.
        EXPECT_EQ(prims[i]->m_lifetime, 90);
        EXPECT_FLOAT_EQ(prims[i]->m_ringParam1, sizes[i]);
        EXPECT_FLOAT_EQ(prims[i]->m_sizeLimit, sizes[i]);
        EXPECT_FLOAT_EQ(prims[i]->m_height, heights[i]);
        EXPECT_FLOAT_EQ(prims[i]->m_alphaSpeed, 128.0f / 6);
        EXPECT_EQ(prims[i]->m_fadeOutFrame, 84);
    }
    const CEffectPrim& ring = *prims[2];
    // The ring's life doesn't follow the effect's 90 as the columns' does; it fades from the
    // middle of its own 30 frames.
    EXPECT_EQ(ring.m_lifetime, 30);
    EXPECT_FLOAT_EQ(ring.m_ownerOffset.y, -1);
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, -1.0f / 60);
    EXPECT_EQ(ring.m_fadeOutFrame, 15);
    // Laid flat: the ring's up turns into the ground plane.
    const C3dVector up = [&] {
        C3dVector v;
        v.Transform({0, 1, 0}, ring.m_dirMatrix);
        return v;
    }();
    // Either sign will do, since a ring facing along +z or -z after the turn lies equally flat.
    EXPECT_NEAR(std::fabs(up.z), 1, 1e-5);
}

TEST_F(PortalRoutines, PondPanelsAndRipplesLieRoundTheSpotAtTheirReach)
{
    CQvnEffect* effect = Launch(48);
    effect->SetLifetime(200);
    const auto first = Frame(effect);
    ASSERT_EQ(first.size(), 17u);  // eight panels, eight ripples, the foam ring
    for (size_t i = 0; i < 16; ++i) {
        const CEffectPrim& p = *first[i];
        const bool panel = i < 8;
        // Panel i and ripple i + 8 share a heading, from 22 degrees in steps of 45 up to 337.
        const float want = float(int(i % 8) * 45 + 22);
        float angle = AngleOf(p.m_ownerOffset);
        // The arc tangent answers between -180 and 180 degrees, so the heading of 337 comes back
        // as -23 and has to be brought into 0 to 360 before it is compared.
        if (angle < 0) angle += 360;
        EXPECT_EQ(p.m_kind, prim_kind::kSinglePanel) << i;
        EXPECT_NEAR(angle, want, 1e-3) << i;
        EXPECT_NEAR(ReachOf(p.m_ownerOffset), panel ? 12.2f : 13.8f, 1e-4) << i;
        EXPECT_FLOAT_EQ(p.m_ownerOffset.y, panel ? -2 : 0) << i;
        // Ripples live 30 frames and are launched every 10, so successive sets overlap.
        EXPECT_EQ(p.m_lifetime, panel ? 130 : 30) << i;
        EXPECT_EQ(p.m_flags, panel ? 2u : 0u) << i;
        EXPECT_EQ(Texture(&p), panel ? "effect\\pond_water.bmp" : "effect\\alpha_down.tga") << i;
    }
    EXPECT_EQ(first[16]->m_kind, prim_kind::kFlyingRing);
    EXPECT_FLOAT_EQ(first[16]->m_radiusAccel, -0.01f);
    EXPECT_EQ(Texture(first[16]), "effect\\alpha_center.tga");
    // Then ripples every 10th frame, the foam ring every 20th.
    EXPECT_EQ(LaunchFrames(effect, 40), (std::vector<std::pair<int, size_t>>{{10, 8}, {20, 9}, {30, 8}, {40, 9}}));
}

// --- Thunder and water flashes ---

TEST_F(FlashRoutines, ThunderCracklesEvery20FramesAndBlastsOnce)
{
    struct Case {
        int id;
        const char* crackle;
        std::vector<std::string> blast;
    };
    // The blast names are listed in playing order, and id 452 shows the same soft twirl between
    // its other images, so repeats matter.
    const Case cases[] = {
        {94,
         "effect\\thunder_pang.bmp",
         {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp", "effect\\thunder_ball_d.bmp",
          "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"}},
        {452,
         "effect\\pokjuk_d.bmp",
         {"effect\\twirl_soft.bmp", "effect\\thunder_ball_b.bmp", "effect\\twirl_soft.bmp", "effect\\thunder_ball_c.bmp",
          "effect\\twirl_soft.bmp"}},
    };
    for (const Case& c : cases) {
        CQvnEffect* effect = Launch(c.id);
        effect->SetLifetime(60);
        // Of the four launches, frames 0, 20 and 40 are crackles and frame 10 is the single blast.
        // The effect keeps them in launch order, which is why index 0 is a crackle and index 1 the
        // blast below.
        EXPECT_EQ(LaunchFrames(effect, 60), (std::vector<std::pair<int, size_t>>{{0, 1}, {10, 1}, {20, 1}, {40, 1}}))
            << c.id;
        std::vector<CEffectPrim*> prims(effect->m_prims.begin(), effect->m_prims.end());
        ASSERT_EQ(prims.size(), 4u);
        for (const CEffectPrim* p : prims) {
            EXPECT_EQ(p->m_kind, prim_kind::kSinglePanel) << c.id;
            EXPECT_EQ(p->m_flags & 0x40u, 0x40u) << c.id;
            EXPECT_EQ(p->m_renderFlags & 0x202, 0x202) << c.id;
            EXPECT_FLOAT_EQ(p->m_ownerOffset.y, -5) << c.id;
        }
        EXPECT_EQ(TexturesOf(*prims[0]), std::vector<std::string>{c.crackle}) << c.id;
        EXPECT_EQ(prims[0]->m_lifetime, 10) << c.id;
        EXPECT_EQ(TexturesOf(*prims[1]), c.blast) << c.id;
        // The blast's life of 300 is its own and reaches well past the effect's 60 frames.
        EXPECT_EQ(prims[1]->m_lifetime, 300) << c.id;
        EXPECT_EQ(prims[1]->m_frameDelay, 1) << c.id;
    }
    // The waves are not cleared between the cases, so this covers both ids.
    EXPECT_TRUE(scope.game.waves.empty());
}

// Both primitives get a speed that covers the distance in 20 frames, whether the target is near or
// far.
TEST_F(FlashRoutines, ShockWaveDiscAndBallReachTheTargetAtTheEndOfTheirLife)
{
    for (float distance : {30.0f, 200.0f}) {
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(93);
        effect->SetLifetime(40);
        // The factors 0.6 and 0.8 form a direction of length one, so the target lies exactly the
        // wanted distance from (30, 20). For 30 that is (48, 0, 44).
        effect->m_targetPos = {30 + distance * 0.6f, 0, 20 + distance * 0.8f};
        const auto prims = Frame(effect);
        ASSERT_EQ(prims.size(), 2u) << distance;
        EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\hunter_shockwavetrap.wav"});
        EXPECT_EQ(TexturesOf(*prims[0]), std::vector<std::string>{"effect\\thunder_center.bmp"});
        EXPECT_EQ(TexturesOf(*prims[1]).size(), 6u);
        EXPECT_EQ(TexturesOf(*prims[1]).back(), "effect\\thunder_ball_f.bmp");
        EXPECT_EQ(prims[1]->m_flags, 0x440u);
        for (CEffectPrim* p : prims) {
            EXPECT_FLOAT_EQ(p->m_ownerOffset.y, -5) << distance;
            // Forward flight has a negative speed: -1.5 a frame for a distance of 30 and -10 for
            // 200.
            EXPECT_NEAR(-p->m_speed * 20, distance, 1e-3) << distance;
            // Followed through its flight: still on its way halfway, there at
            // the end.
            for (int f = 0; f < 10; ++f) p->OnProcess();
            EXPECT_GT(std::hypot(p->m_pos.x - effect->m_targetPos.x, p->m_pos.z - effect->m_targetPos.z), 3) << distance;
            for (int f = 10; f < 20; ++f) p->OnProcess();
            // Arrival is allowed to be about 3 units off the target, the same margin the halfway
            // check must still exceed.
            EXPECT_LE(std::hypot(p->m_pos.x - effect->m_targetPos.x, p->m_pos.z - effect->m_targetPos.z), 3.01f)
                << distance;
        }
        // The next frame launches nothing: the disc and ball are sent once.
        EXPECT_TRUE(Frame(effect).empty());
    }
}

TEST_F(FlashRoutines, WaterSplashRisesItsHeightOverItsLife)
{
    // The speed is the same rise of 25 spread over the life, with up being negative y: -25 / 250
    // is -0.1 and -25 / 50 is -0.5. A life of 0 can't be divided by and must give 0.
    struct Case {
        int lifetime;
        float velocityY;
    };
    // A life of none must not give the panel an endless speed.
    for (const Case& c : {Case{250, -0.1f}, Case{50, -0.5f}, Case{0, 0}}) {
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(116);
        effect->SetLifetime(c.lifetime);
        const auto prims = Frame(effect);
        ASSERT_EQ(prims.size(), 1u) << c.lifetime;
        const CEffectPrim& p = *prims[0];
        EXPECT_EQ(p.m_lifetime, c.lifetime);
        EXPECT_FLOAT_EQ(p.m_velocity.y, c.velocityY) << c.lifetime;
        EXPECT_EQ(p.m_flags, 0x140u);
        EXPECT_EQ(p.m_frameDelay, 5);
        EXPECT_EQ(TexturesOf(p), (std::vector<std::string>{"effect\\water_out_a.bmp", "effect\\water_out_b.bmp",
                                                           "effect\\water_out_c.bmp"}));
        EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\wizard_waterball_chulung.wav"});
    }
}

} // namespace

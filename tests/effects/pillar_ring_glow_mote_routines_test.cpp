// Pillars and markers of single panels, cone-band rings, glows and rays on
// the screen over the actor, and sprite motes and sparks: what each id
// launches on which frame, with which lifetimes, textures, sprites, waves
// and messages; fixed random seed, the primitives not stepped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "clips/str_writer.h"
#include "effects/classic/routines/pillar_markers.h"
#include "effects/classic/routines/ring_launchers.h"
#include "effects/classic/tables/effect_str_names.h"
#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "routine_fixture.h"
#include "str_clip_files.h"

namespace {

using PillarMarkerRoutines = RoutineTest;
using RingLauncherRoutines = RoutineTest;
using ScreenGlowRoutines = RoutineTest;
using SpriteMoteRoutines = RoutineTest;

// Prefix of the sprite file names in the mote test, which appends a sprite's name and ".spr" or
// ".act" and compares the result byte for byte with what was requested. The escapes keep those
// bytes the same whatever encoding the source is read in.
const std::string kSprites = "\xc0\xcc\xc6\xd1\xc6\xae\\";

// True only when no axis is infinite or NaN. The seeking sparks need it for the case whose target
// is the effect's own position, where a direction has no length to divide by.
bool Finite(const C3dVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// --- Pillars and markers ---

TEST_F(PillarMarkerRoutines, PillarVariantsPickTheirWaveColourAndTiming)
{
    // One row per variant, with the sounds it plays, its colour, and the frames of its change and
    // its fade. What all variants share (lifetime, speeds, texture) is checked once in the loop
    // body.
    struct Case {
        int variant;
        std::vector<std::string> waves;
        int red, green, blue, change, fade;
    };
    const Case cases[] = {
        {0, {"effect\\hunter_detecting.wav"}, 255, 255, 255, 17, 40},
        {1, {}, 255, 255, 255, 17, 40},
        {2, {"effect\\priest_carvonetha.wav"}, 255, 255, 255, 17, 40},
        {3, {}, 255, 255, 255, 10, 30},
        {4, {"effect\\cru_grand cross.wav"}, 255, 140, 140, 17, 40},
        {5, {"effect\\ANALYZE.wav"}, 210, 250, 210, 17, 40},
        {6, {}, 10, 10, 10, 10, 30},
        {7, {}, 250, 210, 140, 17, 40},
        {0x108, {}, 140, 255, 140, 17, 40},  // only the low byte counts
        {9, {}, 255, 255, 255, 17, 40},      // past the looks: plain white
    };
    for (const Case& c : cases) {
        // The sounds add up over the whole scope, so each case clears them before its launch;
        // otherwise the rows that expect no sound would still see those of the row before.
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(119);
        // The routine is called directly on an effect that has not run a frame, so its counter is
        // still at 0. The count taken here separates the routine's own primitive from anything
        // already in the list, and the assertion on it makes the later back() valid.
        const size_t before = effect->m_prims.size();
        qvn::ColorPillar(*effect, c.variant);
        ASSERT_EQ(effect->m_prims.size(), before + 1) << c.variant;
        const CEffectPrim& p = *effect->m_prims.back();
        EXPECT_EQ(p.m_kind, prim_kind::kSinglePanel);
        EXPECT_EQ(p.m_lifetime, 57);
        EXPECT_EQ(Waves(), c.waves) << c.variant;
        EXPECT_EQ(p.m_red, c.red) << c.variant;
        EXPECT_EQ(p.m_green, c.green) << c.variant;
        EXPECT_EQ(p.m_blue, c.blue) << c.variant;
        EXPECT_EQ(p.m_changeFrame, c.change) << c.variant;
        EXPECT_EQ(p.m_fadeOutFrame, c.fade) << c.variant;
        EXPECT_FLOAT_EQ(p.m_velocity.y, -0.5f);
        EXPECT_FLOAT_EQ(p.m_widthAccel, 1.5f / 14);
        EXPECT_FLOAT_EQ(p.m_nextWidthSpeed, 0.1f);
        EXPECT_EQ(Texture(&p), "effect\\fashasha.tga");
    }
    // Only on frame 0.
    CQvnEffect* effect = Launch(119);
    // The counter is moved by hand, without running the frame, so the unchanged count comes from
    // the routine's own test of the frame number.
    effect->m_frame = 1;
    const size_t before = effect->m_prims.size();
    qvn::ColorPillar(*effect, 0);
    EXPECT_EQ(effect->m_prims.size(), before);
}

// Checks the step from id to variant by running the effect's whole first frame instead of calling
// the routine. Green and change frame together point to a row of the table above: 210 and 17 is
// variant 7, 10 and 10 is variant 6, 255 and 10 is variant 3.
TEST_F(PillarMarkerRoutines, PillarIdsRunTheirVariant)
{
    struct Case {
        int id, green, change;
    };
    for (const Case& c : {Case{119, 255, 17}, Case{778, 255, 10}, Case{722, 210, 17}, Case{812, 10, 10}}) {
        CQvnEffect* effect = Launch(c.id);
        std::vector<CEffectPrim*> pillars;
        // The frame's primitives are filtered by the pillar's texture, so an id may launch other
        // things beside its pillar without upsetting the count of one.
        for (CEffectPrim* p : Frame(effect))
            if (Texture(p) == "effect\\fashasha.tga") pillars.push_back(p);
        ASSERT_EQ(pillars.size(), 1u) << c.id;
        EXPECT_EQ(pillars[0]->m_green, c.green) << c.id;
        EXPECT_EQ(pillars[0]->m_changeFrame, c.change) << c.id;
    }
}

// Colour depends on the level, height on the ground under the master. Smaller y is higher, so the
// marker sits at ground - 2: ground 7 gives 5, and ground -3 gives -5.
TEST_F(PillarMarkerRoutines, GroundMarkersSitAboveTheGroundWithTheirColour)
{
    struct Case {
        int id, level;
        float ground;
        uint32_t rgb;  // as drawn: the low byte of each channel
        float angleSpeed;
        std::string texture;
    };
    const Case cases[] = {
        {159, 0, 7, 0xFAFAFA, 4.5f, "effect\\LockOn128.tga"},
        {159, 10, 7, 0xFA0000, 4.5f, "effect\\LockOn128.tga"},
        {159, 11, 7, 0x00FA00, 4.5f, "effect\\LockOn128.tga"},
        {159, 12, 0, 0xFACECE, 4.5f, "effect\\LockOn128.tga"},  // 250 - 300 = -50: 0xCE; off the grid
        {160, 9, -3, 0x3232FD, 0, "effect\\party.tga"},
    };
    for (const Case& c : cases) {
        // Ground and level both have to be in place before the first frame, since that is the one
        // that launches the marker and picks its colour.
        scope.scene.ground = c.ground;
        CQvnEffect* effect = Launch(c.id);
        effect->m_level = c.level;
        const auto prims = Frame(effect);
        ASSERT_EQ(prims.size(), 1u) << c.id;
        const CEffectPrim& p = *prims[0];
        EXPECT_EQ(p.m_kind, prim_kind::kSinglePanel);
        EXPECT_EQ(p.m_lifetime, 9999);
        // The channels are ints that may leave 0..255, so each is cut to its low byte before
        // packing. Without the mask a channel of -50 would spread its sign bits over its
        // neighbours; with it, -50 gives 206, or 0xCE.
        EXPECT_EQ(uint32_t(((p.m_red & 0xFF) << 16) | ((p.m_green & 0xFF) << 8) | (p.m_blue & 0xFF)), c.rgb)
            << c.id << " level " << c.level;
        EXPECT_FLOAT_EQ(p.m_angleSpeed, c.angleSpeed) << c.id;
        EXPECT_FLOAT_EQ(p.m_rotation, 90);
        EXPECT_EQ(Texture(&p), c.texture);
        EXPECT_FLOAT_EQ(effect->m_pos.x, 30) << c.id;  // under the master
        EXPECT_FLOAT_EQ(effect->m_pos.y, c.ground - 2) << c.id;
        // The marker stays; the next frames launch nothing.
        EXPECT_TRUE(Frame(effect).empty()) << c.id;
    }
}

// The marker's launch sits on frame 0, so restarting the counter is what brings a new panel.
TEST_F(PillarMarkerRoutines, LockOnMarkerStartsItsCycleAgainAt9998)
{
    CQvnEffect* effect = Launch(159);
    // Keeps the effect alive up to the restart, which is far beyond an ordinary lifetime.
    effect->SetLifetime(CQvnEffect::kEndless);
    ASSERT_EQ(Frame(effect).size(), 1u);
    // Jumps to just before the restart. The next call runs frame 9997, launches nothing and leaves
    // the counter at 9998; the one after resets it to 0, launches, and leaves it at 1.
    effect->m_frame = 9997;
    EXPECT_TRUE(Frame(effect).empty());
    EXPECT_EQ(Frame(effect).size(), 1u);  // frame 9998 became frame 0
    EXPECT_EQ(effect->m_frame, 1);
}

TEST_F(PillarMarkerRoutines, CurseMarkerFloatsAboveAndFlameRisesOverItsLife)
{
    CQvnEffect* curse = Launch(196);
    // The position is saved and the master then moved to x = 80 before the first frame, so an
    // effect that followed its master would show up as a changed x.
    const C3dVector start = curse->m_pos;
    master.m_position[0] = 80;
    auto prims = Frame(curse);
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_FLOAT_EQ(prims[0]->m_ownerOffset.y, -30);
    EXPECT_FLOAT_EQ(prims[0]->m_angleSpeed, 4.5f);
    EXPECT_EQ(Texture(prims[0]), "effect\\curse.bmp");
    EXPECT_FLOAT_EQ(curse->m_pos.x, start.x);  // it does not follow

    // The flame rises 25 units over its life, a float step a frame; one of
    // no life stays put (no division by its zero life).
    struct Ivy {
        int lifetime;
        float rise;
    };
    // The rise per frame is -25 / lifetime: 50 frames give -0.5 and 250 give -0.1. Whole-number
    // division would give 0 for both, so these two rows also hold the calculation to floats.
    for (const Ivy& c : {Ivy{50, -0.5f}, Ivy{250, -0.1f}, Ivy{0, 0}}) {
        scope.game.waves.clear();
        CQvnEffect* ivy = Launch(118);
        ivy->SetLifetime(c.lifetime);
        prims = Frame(ivy);
        ASSERT_EQ(prims.size(), 1u) << c.lifetime;
        EXPECT_EQ(prims[0]->m_lifetime, c.lifetime);
        EXPECT_EQ(prims[0]->m_flags, 0x140u);
        // Only this one bit of the render flags is tested; the others may be set or not.
        EXPECT_NE(prims[0]->m_renderFlags & 2, 0);
        EXPECT_FLOAT_EQ(prims[0]->m_velocity.y, c.rise) << c.lifetime;
        EXPECT_EQ(Texture(prims[0]), "effect\\fire_ivy.bmp");
        EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\wizard_fire_ivy.wav"});
    }
}

// --- Rings ---

TEST_F(RingLauncherRoutines, YellowPulseRingsEvery25FramesTheFirstSteady)
{
    CQvnEffect* effect = Launch(140);
    effect->SetLifetime(60);
    // Launches are gathered with the frame they came on, one entry per ring, so two rings on one
    // frame would show as a repeated number. The pointers are read after the loop, which works
    // because nothing steps the primitives meanwhile.
    std::vector<CEffectPrim*> rings;
    std::vector<int> frames;
    for (int f = 0; f < 60; ++f)
        for (CEffectPrim* p : Frame(effect)) {
            rings.push_back(p);
            frames.push_back(f);
        }
    EXPECT_EQ(frames, (std::vector<int>{0, 25, 50}));
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_EQ(rings[0]->m_lifetime, 60);
    // The steady ring holds until 6 frames before its end, while the pulses below start to fade
    // halfway, at 30 of 60.
    EXPECT_EQ(rings[0]->m_fadeOutFrame, 54);
    EXPECT_FLOAT_EQ(rings[0]->m_ringParam1, 11);
    EXPECT_FLOAT_EQ(rings[0]->m_ringParam2, 0);
    for (const CEffectPrim* pulse : {rings[1], rings[2]}) {
        // A pulse gets the full 60 frames whenever it is launched, so the one of frame 50 is due
        // to last until frame 110, well past the effect's own 60.
        EXPECT_EQ(pulse->m_lifetime, 60);
        EXPECT_EQ(pulse->m_fadeOutFrame, 30);
        EXPECT_FLOAT_EQ(pulse->m_ringParam1, 10.5f);
        EXPECT_FLOAT_EQ(pulse->m_ringParam3, -0.12f);
        EXPECT_FLOAT_EQ(pulse->m_ringParam5, 0.003f);
    }
    for (const CEffectPrim* ring : rings) {
        EXPECT_EQ(ring->m_kind, prim_kind::kConeBand);
        EXPECT_FLOAT_EQ(ring->m_alpha, 240);
        EXPECT_FLOAT_EQ(ring->m_height, 7.5f);
        EXPECT_EQ(Texture(ring), "effect\\ring_yellow.tga");
    }
}

// The variant picks only the texture, and only its low byte counts: 0x100 has low byte 0 and so
// gives the red rings of variant 0.
TEST_F(RingLauncherRoutines, RingStackLaysThreeRingsOnFrameZeroOnly)
{
    struct Case {
        int variant;
        std::string texture;
    };
    for (const Case& c : {Case{0, "effect\\magic_red.tga"}, Case{1, "effect\\ring_white.tga"},
                          Case{0x100, "effect\\magic_red.tga"}}) {
        CQvnEffect* effect = Launch(138);
        effect->SetLifetime(70);
        const size_t before = effect->m_prims.size();
        qvn::RingStack(*effect, c.variant);
        // The routine returns nothing, so its rings are taken as the tail of the primitive list
        // beyond the count noted before the call.
        const std::vector<CEffectPrim*> rings(std::next(effect->m_prims.begin(), long(before)), effect->m_prims.end());
        ASSERT_EQ(rings.size(), 3u) << c.variant;
        // Each row holds first ring parameter, size limit and height. From ring to ring the first
        // two grow by 1 while the height falls, so the innermost ring is the tallest.
        const float expected[3][3] = {{4, 2.5f, 27.5f}, {5, 3.5f, 15.5f}, {6, 4.5f, 7.5f}};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(rings[i]->m_ringParam1, expected[i][0]) << i;
            EXPECT_FLOAT_EQ(rings[i]->m_sizeLimit, expected[i][1]) << i;
            EXPECT_FLOAT_EQ(rings[i]->m_height, expected[i][2]) << i;
            EXPECT_EQ(rings[i]->m_lifetime, 70);
            EXPECT_FLOAT_EQ(rings[i]->m_angleSpeed, -3);
            EXPECT_FLOAT_EQ(rings[i]->m_alpha, 240);
            EXPECT_EQ(Texture(rings[i]), c.texture) << c.variant;
        }
    }
    CQvnEffect* late = Launch(138);
    late->SetLifetime(70);
    // Any frame but 0 would do here; the id's own frame is run this time, not the bare routine.
    late->m_frame = 4;
    EXPECT_TRUE(Frame(late).empty());
}

TEST_F(RingLauncherRoutines, RisingRingEveryFrameOfItsLife)
{
    // The effect launches on its last frame too: with a lifetime of 12, frames 0 to 11 each give
    // one ring, and the twelfth call is the one that reports the end.
    CQvnEffect* effect = Launch(221);
    effect->SetLifetime(12);
    std::vector<std::pair<int, size_t>> expected;
    for (int f = 0; f < 12; ++f) expected.push_back({f, 1});
    bool goesOn = true;
    std::vector<std::pair<int, size_t>> frames;
    CEffectPrim* first = nullptr;
    // Stopping at the first false return makes an early end show as too few entries, and an effect
    // that runs on show as goesOn still true.
    for (int f = 0; f < 12 && goesOn; ++f) {
        const auto prims = Frame(effect, &goesOn);
        if (!prims.empty()) frames.push_back({f, prims.size()});
        if (f == 0) first = prims.at(0);
    }
    EXPECT_EQ(frames, expected);
    EXPECT_FALSE(goesOn);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_lifetime, 50);
    EXPECT_EQ(first->m_fadeOutFrame, 40);
    EXPECT_FLOAT_EQ(first->m_heightSpeed, 1);
    EXPECT_FLOAT_EQ(first->m_alpha, 0);
    // From 0 the alpha gains 4.5 a frame, which makes 90 after 20 frames.
    EXPECT_FLOAT_EQ(first->m_alphaSpeed, 90.0f / 20);
    EXPECT_EQ(Texture(first), "effect\\alpha_down.tga");
    // As a building block: its own speed and lifetime.
    qvn::RisingRing(*effect, 1.9f, 30);
    // The fade starts 10 frames before the end of the ring: 40 for a lifetime of 50 above, 20 for
    // the 30 passed here.
    EXPECT_EQ(effect->m_prims.back()->m_fadeOutFrame, 20);
    EXPECT_FLOAT_EQ(effect->m_prims.back()->m_heightSpeed, 1.9f);
}

// The order of launch matters to this test: first the ring, then two flying sparks ahead, then two
// bouncing ones behind. The indices below rely on it.
TEST_F(RingLauncherRoutines, RingAndSparksThrowDarkSparksAheadAndBehind)
{
    for (int id : {180, 184}) {
        CQvnEffect* effect = Launch(id);
        const auto prims = Frame(effect);
        ASSERT_EQ(KindsOf(prims), (std::vector<int>{prim_kind::kConeBand, prim_kind::kFlyingSprite,
                                                    prim_kind::kFlyingSprite, prim_kind::kBouncingSprite,
                                                    prim_kind::kBouncingSprite}))
            << id;
        const CEffectPrim& ring = *prims[0];
        EXPECT_EQ(ring.m_lifetime, 10);
        EXPECT_EQ(ring.m_fadeOutFrame, 5);
        EXPECT_FLOAT_EQ(ring.m_pitch, -90);
        EXPECT_EQ(Texture(&ring), "effect\\ring_blue.tga");
        // The sparks' angles are measured from the ring's, cut to whole degrees and not wrapped at
        // 360. With a ring at 0, those ahead lie in -40..39 and those behind in 140..219, an 80
        // degree fan on either side.
        const int a = int(ring.m_angle);
        for (size_t i = 1; i < prims.size(); ++i) {
            const CEffectPrim& s = *prims[i];
            const bool ahead = i < 3;
            const int from = a + (ahead ? -40 : 140);
            EXPECT_GE(int(s.m_angle), from) << i;
            EXPECT_LT(int(s.m_angle), from + 80) << i;
            EXPECT_GE(s.m_lifetime, 6);
            EXPECT_LT(s.m_lifetime, 30);
            // The slowdown takes half the starting speed over the spark's life: speed 2 and
            // lifetime 10 give -0.1 a frame, so 1 is left at the end.
            EXPECT_FLOAT_EQ(s.m_speedAccel, -s.m_speed / float(2 * s.m_lifetime));
            EXPECT_EQ(s.m_red, 20);
            EXPECT_EQ(s.m_segmentCount, 3);
            EXPECT_EQ(s.m_fadeOutFrame, 0);
            if (ahead) {
                EXPECT_FLOAT_EQ(s.m_fallSpeed, 0) << i;
            } else {
                EXPECT_LT(s.m_fallSpeed, 0) << i;  // first up, then down
                // Starting upward at -1 with a lifetime of 20, the fall speed gains 0.1 a frame.
                // It passes 0 at frame 10 and reaches +1 at frame 20, so the spark turns halfway
                // through its life.
                EXPECT_FLOAT_EQ(s.m_fallAccel, -2 * s.m_fallSpeed / float(s.m_lifetime)) << i;
            }
        }
        EXPECT_TRUE(Frame(effect).empty()) << id;
    }
    EXPECT_TRUE(Waves().empty());
}

TEST_F(RingLauncherRoutines, SonicBlowSlashStartsOneStepOut)
{
    CQvnEffect* effect = Launch(122);
    const auto prims = Frame(effect);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& p = *prims[0];
    EXPECT_EQ(p.m_kind, prim_kind::kConeBand);
    EXPECT_EQ(p.m_lifetime, 12);
    // The direction is random, so only the length of the velocity, 2 units a frame, is fixed; the
    // tolerance takes up the rounding of its three parts.
    EXPECT_NEAR(std::hypot(p.m_velocity.x, p.m_velocity.y, p.m_velocity.z), 2, 1e-4);
    // The offset already equals one frame of movement, so the slash does not begin on the actor's
    // centre line.
    EXPECT_FLOAT_EQ(p.m_offset.x, p.m_velocity.x);
    EXPECT_FLOAT_EQ(p.m_offset.z, p.m_velocity.z);
    EXPECT_GE(p.m_ownerOffset.x, 0);
    EXPECT_LE(p.m_ownerOffset.x, 2);
    EXPECT_GE(p.m_ownerOffset.y, -11);
    EXPECT_LE(p.m_ownerOffset.y, -1);
    EXPECT_EQ(Texture(&p), "effect\\magic_red.tga");
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\assasin_sonicblow.wav"});
}

// --- Glows and rays on the screen ---

TEST_F(ScreenGlowRoutines, RayBurstTurnsTwentyRaysAndTellsTheMasterAt35)
{
    CQvnEffect* effect = Launch(215);
    // The lifetime must reach past frame 35, or the effect could be over before its message is
    // due.
    effect->SetLifetime(60);
    const auto rays = Frame(effect);
    ASSERT_EQ(rays.size(), 20u);
    for (const CEffectPrim* r : rays) {
        EXPECT_EQ(r->m_kind, prim_kind::kScreenWedge);
        EXPECT_EQ(r->m_lifetime, 40);
        EXPECT_EQ(r->m_fadeOutFrame, 27);
        EXPECT_FLOAT_EQ(r->m_ownerOffset.y, -40);
        EXPECT_GE(r->m_angleSpeed, 1.0f);
        EXPECT_LE(r->m_angleSpeed, 6.9f);
        EXPECT_LT(r->m_angleAccel, 0);
        EXPECT_GE(r->m_spread, 0.5f);
        EXPECT_LE(r->m_spread, 2.9f);
        EXPECT_GE(r->m_height, 20);
        EXPECT_LT(r->m_height, 60);
        EXPECT_FLOAT_EQ(r->m_alpha, 0);
        EXPECT_FLOAT_EQ(r->m_alphaSpeed, 20);
        EXPECT_EQ(Texture(r), "EFFECT\\alpha_center.tga");
    }
    // Frame 0 has run above, so this loop covers frames 1 to 34 and the single call after the next
    // check is frame 35. Frames 36 to 49 then show that message 63 is sent once and not repeated.
    for (int f = 1; f < 35; ++f) Frame(effect);
    EXPECT_EQ(master.Count(63), 0);
    Frame(effect);
    EXPECT_EQ(master.Count(63), 1);
    for (int f = 36; f < 50; ++f) Frame(effect);
    EXPECT_EQ(master.Count(63), 1);
    EXPECT_EQ(effect->m_screenAnchor[0], 30);  // the master projected as it is

    // A master detached before frame 35 hears nothing.
    ProbeMaster other;
    // A second master is used because the fixture's has already counted one message. It is
    // detached after 20 frames, and the 20 that follow carry the effect across frame 35.
    CQvnEffect* gone = scope.Launch(other, 215);
    gone->SetLifetime(60);
    for (int f = 0; f < 20; ++f) Frame(gone);
    gone->SendEffectMsg(nullptr, 24);
    for (int f = 20; f < 40; ++f) Frame(gone);
    EXPECT_EQ(other.Count(63), 0);
}

// Each case its own neighbours: a clip stays locked while its effect lives.
TEST(PeraskBashClip, LaunchesAtThirtyOnlyWhileItsClipPlays)
{
    // The launch at frame 30 needs a clip that is still playing then: with none, or with one of 20
    // frames, nothing is launched and no sound is heard.
    struct Case {
        int clipLength;  // 0: no clip
        size_t launched;
        std::vector<std::string> waves;
    };
    const Case cases[] = {
        {0, 0, {}},
        {20, 0, {}},
        {60, 21, {"effect\\EF_Perask.wav", "effect\\EF_Bash.wav"}},
    };
    for (const Case& c : cases) {
        // The scope, master and random seed are made anew for each case, so no case depends on the
        // ones before it. The clip has to be added before the launch, under the name the effect
        // looks up.
        qv::SeedRand(4242);
        ClassicEffectScope scope;
        ProbeMaster master;
        if (c.clipLength)
            scope.clipScreen.AddClip(EffectStrFileName(40, false, 0),
                                     clips::WriteStr(TimedClip(c.clipLength, {SpanLayer(0, c.clipLength)})));
        CQvnEffect* effect = scope.Launch(master, 40);
        ASSERT_NE(effect, nullptr);
        effect->SetLifetime(100);
        std::vector<CEffectPrim*> at30;
        size_t launched = 0;
        bool goesOn = true;
        for (int f = 0; f < 100 && goesOn; ++f) {
            // This test has no fixture to collect a frame's launches, so they are counted from the
            // growth of the primitive list around each step.
            const size_t before = effect->m_prims.size();
            goesOn = effect->OnProcess();
            launched += effect->m_prims.size() - before;
            // Keeps the primitives of frame 30 apart. As the total over all frames is also 21,
            // nothing can have been launched on another frame.
            if (f == 30) at30.assign(std::next(effect->m_prims.begin(), long(before)), effect->m_prims.end());
        }
        EXPECT_FALSE(goesOn) << c.clipLength;  // the clip's end ends it
        EXPECT_EQ(launched, c.launched) << c.clipLength;
        std::vector<std::string> waves;
        for (const auto& w : scope.game.waves) waves.push_back(w.name);
        EXPECT_EQ(waves, c.waves) << c.clipLength;
        // The cases without a launch have nothing in at30 to look at.
        if (c.launched == 0) continue;
        ASSERT_EQ(at30.size(), 21u);
        EXPECT_EQ(at30[0]->m_kind, prim_kind::kScreenRing);
        EXPECT_EQ(at30[0]->m_lifetime, 40);
        EXPECT_EQ(at30[0]->m_fadeOutFrame, 27);
        EXPECT_FLOAT_EQ(at30[0]->m_radius, 100);
        EXPECT_FLOAT_EQ(at30[0]->m_alphaSpeed, 170.0f / 6);
        EXPECT_EQ(at30[0]->TextureAt(0)->m_name, std::string("effect\\alpha_down.tga"));
        // The ring comes first, so the 20 wedges start at index 1.
        for (size_t i = 1; i < at30.size(); ++i) {
            EXPECT_EQ(at30[i]->m_kind, prim_kind::kScreenWedge);
            EXPECT_EQ(at30[i]->m_lifetime, 35);
            EXPECT_EQ(at30[i]->m_fadeOutFrame, -1);  // the default
            EXPECT_GE(at30[i]->m_spread, 1.5f);
            EXPECT_GE(at30[i]->m_heightSpeed, 9.5f);
        }
    }
}

// Both ids launch the same kind of glow, but they differ in its lifetime, in their sounds and in
// what becomes of the effect's own lifetime.
TEST_F(ScreenGlowRoutines, StoneCurseAndOverthrustGlowsWidenAndSlow)
{
    struct Case {
        int id, lifetime, glowLifetime, effectLifetime;
        std::vector<std::string> waves;
    };
    const Case cases[] = {
        {121, 50, 50, 50, {"effect\\EF_StoneCurse.wav"}},
        {128, 50, 40, 9999, {"effect\\black_overthrust.wav", "effect\\EF_StoneCurse.wav"}},
    };
    for (const Case& c : cases) {
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(c.id);
        effect->SetLifetime(c.lifetime);
        const auto prims = Frame(effect);
        ASSERT_EQ(prims.size(), 1u) << c.id;
        const CEffectPrim& glow = *prims[0];
        EXPECT_EQ(glow.m_kind, prim_kind::kScreenRing);
        EXPECT_EQ(glow.m_lifetime, c.glowLifetime) << c.id;
        EXPECT_FLOAT_EQ(glow.m_radiusSpeed, 7);
        // The widening speed of 7 reaches 0 after (lifetime + 40) / 2 frames. A glow of 50 stops
        // widening at frame 45, one of 40 just at its end, at frame 40.
        EXPECT_FLOAT_EQ(glow.m_radiusAccel, -14.0f / float(c.glowLifetime + 40)) << c.id;
        EXPECT_EQ(glow.m_fadeOutFrame, 0);
        EXPECT_EQ(Texture(&glow), "effect\\alpha_center.tga");
        // Read after the first frame: id 128 replaces the 50 set above with 9999, while id 121
        // keeps what it was given.
        EXPECT_EQ(effect->GetLifetime(), c.effectLifetime) << c.id;
        EXPECT_EQ(Waves(), c.waves) << c.id;
        EXPECT_TRUE(Frame(effect).empty());
    }
}

// --- Sprite motes and sparks ---

TEST_F(SpriteMoteRoutines, MotesAndPuffsLaunchOnTheirFrames)
{
    // Each row runs an id for a number of frames and lists the exact ones that launch. Id 86, for
    // example, waits until 65, launches every 5 frames up to 135, and stays quiet for the rest of
    // its 150.
    struct Case {
        int id, frames;
        std::vector<int> launchFrames;
        int kind, lifetime;
        std::string sprite;
        int waves;
        float sizeMin, sizeMax;
    };
    const Case cases[] = {
        {20, 20, {0, 5, 10, 15}, prim_kind::kFlyingSprite, 40, "particle3", 2, 0.4f, 0.89f},
        {125, 11, {0, 5, 10}, prim_kind::kFlyingSprite, 40, "particle3", 2, 0.4f, 0.89f},
        {772, 20, {0, 9, 18}, prim_kind::kFlyingSprite, 40, "particle3", 0, 40 / 170.0f, 89 / 170.0f},
        {924, 10, {0, 9}, prim_kind::kFlyingSprite, 40, "particle3", 0, 40 / 170.0f, 89 / 170.0f},
        {493, 45, {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42}, prim_kind::kFlyingSprite, 40, "particle3",
         6, 0.2f, 0.39f},
        {171, 12, {0, 5, 10}, prim_kind::kFlyingSprite, 10, "particle3", 0, 0.8f, 0.8f},
        {212, 10, {0}, prim_kind::kFlyingSprite, 65, "DarkBreath", 0, 0.8f, 0.8f},
        {86, 150, {65, 70, 75, 80, 85, 90, 95, 100, 105, 110, 115, 120, 125, 130, 135}, prim_kind::kSpiralSprite, 40,
         "particle1", 1, 1.2f, 1.2f},
    };
    for (const Case& c : cases) {
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(c.id);
        // One frame more than the loop runs, so the effect does not reach its end while it is
        // being watched.
        effect->SetLifetime(c.frames + 1);
        std::vector<int> frames;
        std::vector<CEffectPrim*> prims;
        for (int f = 0; f < c.frames; ++f) {
            // Cleared every frame so that the names seen below belong to this frame's launch
            // alone.
            scope.actors.requested.clear();
            for (CEffectPrim* p : Frame(effect)) {
                frames.push_back(f);
                prims.push_back(p);
                // Requests for names under "NPC\" are left out; what remains must be exactly the
                // sprite file followed by its action file, in that order.
                std::vector<std::string> asked;
                for (const std::string& name : scope.actors.requested)
                    if (name.rfind("NPC\\", 0) != 0) asked.push_back(name);
                EXPECT_EQ(asked, (std::vector<std::string>{kSprites + c.sprite + ".spr", kSprites + c.sprite + ".act"}))
                    << c.id;
            }
        }
        EXPECT_EQ(frames, c.launchFrames) << c.id;
        EXPECT_EQ(int(scope.game.waves.size()), c.waves) << c.id;
        for (const CEffectPrim* p : prims) {
            EXPECT_EQ(p->m_kind, c.kind) << c.id;
            EXPECT_EQ(p->m_lifetime, c.lifetime) << c.id;
            // Sizes are random within a range, and the small margin keeps a value on the very edge
            // from failing through float rounding.
            EXPECT_GE(p->m_size, c.sizeMin - 1e-6f) << c.id;
            EXPECT_LE(p->m_size, c.sizeMax + 1e-6f) << c.id;
        }
    }
}

TEST_F(SpriteMoteRoutines, RisingMotesStandRoundTheEffectAndFadeIn)
{
    CQvnEffect* effect = Launch(20);
    for (const CEffectPrim* p : Frame(effect)) {
        // The distance is taken on the ground plane only: motes stand in a band of 2 to 7 units
        // round the centre, with a margin for rounding.
        const float reach = std::hypot(p->m_ownerOffset.x, p->m_ownerOffset.z);
        EXPECT_GE(reach, 2 - 1e-4f);
        EXPECT_LE(reach, 7 + 1e-4f);
        EXPECT_FLOAT_EQ(p->m_ownerOffset.y, 0);
        EXPECT_FLOAT_EQ(p->m_alpha, 0);
        // The alpha starts at 0 and reaches its maximum in 10 frames, whatever that maximum is.
        EXPECT_FLOAT_EQ(p->m_alphaSpeed, p->m_alphaMax / 10);
        EXPECT_EQ(p->m_fadeOutFrame, 32);
        // Over the mote's 40 frames this takes off half of its starting speed.
        EXPECT_FLOAT_EQ(p->m_speedAccel, -p->m_speed / 80);
    }
    EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\assasin_enchantpoison.wav", "effect\\EF_PoisonAttack.wav"}));
}

TEST_F(SpriteMoteRoutines, SeekingSparksArcToTheTarget)
{
    // The radius column is the distance from the effect to the target. From x = 30, a target at x
    // = 90 gives 60, and the effect's own position gives 0.
    struct Case {
        int id;
        C3dVector target;
        std::vector<float> rotations;
        int red, blue;
        float radius;
    };
    const Case cases[] = {
        {216, {90, 0, 20}, {-90, 0, 90}, 250, 100, 60},
        {1052, {30, 0, 60}, {-90}, 250, 100, 40},
        {217, {90, 0, 20}, {-90, 0, 90}, 100, 250, 60},
        {216, {30, 0, 20}, {-90, 0, 90}, 250, 100, 0},  // toward its own position
    };
    for (const Case& c : cases) {
        CQvnEffect* effect = Launch(c.id);
        // Set after the launch but before the first frame, which is when the sparks read it.
        effect->m_targetPos = c.target;
        const auto all = Frame(effect);
        std::vector<CEffectPrim*> sparks;
        // Other primitives may come on the same frame, so only the circling sprites are held to
        // the table.
        for (CEffectPrim* p : all)
            if (p->m_kind == prim_kind::kCirclingSprite) sparks.push_back(p);
        ASSERT_EQ(sparks.size(), c.rotations.size()) << c.id;
        for (size_t i = 0; i < sparks.size(); ++i) {
            const CEffectPrim& s = *sparks[i];
            EXPECT_FLOAT_EQ(s.m_rotation, c.rotations[i]) << c.id;
            EXPECT_EQ(s.m_lifetime, 60);
            EXPECT_NEAR(s.m_radius, c.radius, 1e-3) << c.id;
            // A distance of 60 over the 60 frames of life gives a speed of 2, a distance of 40
            // gives 1.333, and a distance of 0 leaves the spark without speed.
            EXPECT_NEAR(s.m_speed, 2 * c.radius / 60, 1e-4) << c.id;
            EXPECT_FLOAT_EQ(s.m_fallAccel, -4.0f / 60);
            EXPECT_FLOAT_EQ(s.m_pitchAccel, 4.0f / 60);
            EXPECT_EQ(s.m_red, c.red);
            EXPECT_EQ(s.m_blue, c.blue);
            EXPECT_EQ(s.m_segmentCount, 7);
            EXPECT_TRUE(Finite(s.m_drift) && std::isfinite(s.m_angle)) << c.id;
        }
        EXPECT_TRUE(Frame(effect).empty()) << c.id;
    }
}

TEST_F(SpriteMoteRoutines, ChimneySmokeStandsAtTheLaunchOffset)
{
    CQvnEffect* effect = Launch(373);
    effect->SetLifetime(90);
    // For this effect the target position serves as an offset, not as a place to go to: x and z
    // appear in the primitive's offset, and the height of -9 lies 3 above the -6 given here.
    effect->m_targetPos = {4, -6, 2};
    const auto prims = Frame(effect);
    ASSERT_EQ(prims.size(), 1u);
    const CEffectPrim& p = *prims[0];
    EXPECT_EQ(p.m_kind, prim_kind::kFlyingSprite);
    EXPECT_EQ(p.m_lifetime, 90);
    EXPECT_EQ(p.m_fadeOutFrame, 60);
    EXPECT_FLOAT_EQ(p.m_ownerOffset.y, -9);
    EXPECT_FLOAT_EQ(p.m_size, 1.5f);
    EXPECT_FLOAT_EQ(p.m_offset.x, 4);
    EXPECT_FLOAT_EQ(p.m_offset.z, 2);
    // The effect keeps a pointer to the smoke it launched, so it must be this very primitive and
    // not a copy.
    EXPECT_EQ(effect->m_lastPrim, &p);
    // The master moves only after the launch, so the new x shows that the effect takes up its
    // position again on later frames, unlike the curse marker.
    master.m_position[0] = 50;
    EXPECT_TRUE(Frame(effect).empty());
    EXPECT_FLOAT_EQ(effect->m_pos.x, 50);  // it follows the master
}

} // namespace

// The darts (volley, trailed, straight, homing) and the orb flights (spray,
// boomerang, lob, seeding orb) over the recording renderer, the fixed view
// and a recording game mode whose world holds one actor the test can take
// away; and every kind of the table stepped and drawn for 400 frames.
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

class DartOrbTest : public PrimKindTest {
protected:
    DartOrbTest()
    {
        qv::SeedRand(7);
        world.player = &master;
        world.actors[kTarget] = &target;
        target.m_position[0] = 100, target.m_position[1] = -4, target.m_position[2] = 0;
    }
    CEffectPrim* At(int kind)
    {
        CEffectPrim* prim = Launch(kind);
        prim->m_lifetime = 100000;
        return prim;
    }
    // A homing dart at the launch point aimed at the test's actor.
    CEffectPrim* Homing(int kind, uint8_t side = 0)
    {
        CEffectPrim* prim = At(kind);
        prim->m_offset.y = float(kTarget);
        for (int k = 0; k < 4; ++k) On(prim, k, 0, 3);
        prim->m_layer[0].m_param[1] = 1;
        prim->m_layer[0].m_bytes[2] = side;
        return prim;
    }
    static int EffectsOf(const CAbleToMakeEffect& actor, int id)
    {
        int n = 0;
        for (const CLaunchedEffect* e : actor.m_effects) n += e->GetType() == id;
        return n;
    }

    static constexpr int kTarget = 31;
    RecordingActorGameMode world;
    ProbeMaster target;
};

// --- Darts ---

// A layer launched 5 frames late stays where it is for five frames, then
// aims from the launch point (not from its own place) and moves.
TEST_F(DartOrbTest, DelayedDartAimsFromTheLaunchPointOnItsSixthFrame)
{
    for (int kind : {86, 119, 120, 126}) {
        CEffectPrim* prim = At(kind);
        prim->m_offset = {0, 0, 50};  // straight along +z from the launch point
        PrimLayer& layer = On(prim, 0, 0, 3);
        layer.m_count = -5;
        layer.m_angle = 7;
        layer.m_param[1] = 2;
        layer.m_bytes[1] = 1;  // the volley's narrow jitter
        layer.m_vec[0] = {30, -1, 0};
        ASSERT_TRUE(Step(prim, 5));
        ExpectNear(layer.m_vec[0], {30, -1, 0}, "still while delayed, kind " + std::to_string(kind));
        EXPECT_EQ(layer.m_angle, 7) << kind;
        EXPECT_EQ(layer.m_count, 0) << kind;
        ASSERT_TRUE(Step(prim));
        int16_t aimed = 0;
        VectorToAngle(0, 50, &aimed);
        const int tolerance = kind == 86 ? 5 : 0;
        EXPECT_NEAR(layer.m_angle, aimed, tolerance) << kind;
        EXPECT_NEAR(layer.m_vec[0].z, 2 * SinDeg(layer.m_angle), 1e-4) << kind;
        EXPECT_FLOAT_EQ(layer.m_vec[0].y, -1) << "the height stays, kind " << kind;
    }
}

// From alpha 0: 90 at frame 10, below 0 (and off) at frame 29, the speed
// grown 1.02 times nine times and 1.04 times nineteen times.
TEST_F(DartOrbTest, DartVolleyBrightensFadesAndSpeedsUpLayerByLayer)
{
    CEffectPrim* prim = At(prim_kind::kDartVolley);
    prim->m_offset = {100, 0, 0};
    for (int k = 0; k < 4; ++k) On(prim, k, 0, 3).m_param[1] = 1;
    prim->m_layer[3].m_count = -10;  // a late dart keeps its own clock
    struct Row {
        int frame, alpha, active;
    } rows[] = {{1, 0, 1}, {10, 90, 1}, {11, 85, 1}, {28, 0, 1}, {29, 0, 0}};
    int frame = 0;
    for (const Row& r : rows) {
        for (; frame < r.frame; ++frame) ASSERT_TRUE(Step(prim));
        EXPECT_EQ(prim->m_layer[0].m_alpha, r.alpha) << "frame " << r.frame;
        EXPECT_EQ(prim->m_layer[0].m_active, r.active) << "frame " << r.frame;
    }
    EXPECT_NEAR(prim->m_layer[0].m_param[1], std::pow(1.02, 9) * std::pow(1.04, 19), 1e-4);
    EXPECT_EQ(prim->m_layer[3].m_alpha, 90 - 5 * 9) << "ten frames behind";
    ASSERT_TRUE(Step(prim, 5));
    EXPECT_EQ(prim->m_layer[0].m_count, 29) << "an ended dart is not counted on";
}

// The jitter round the aimed heading: +-5 with the narrow flag, +-15
// otherwise, kept within the turn across 0.
TEST_F(DartOrbTest, DartVolleyJittersWithinItsSpread)
{
    for (int narrow : {1, 0}) {
        const int spread = narrow ? 5 : 15;
        std::set<int> seen;
        for (int n = 0; n < 60; ++n) {
            CEffectPrim* prim = At(prim_kind::kDartVolley);
            prim->m_offset = {100, 0, 0};  // heading 0 before the jitter
            for (int k = 0; k < 4; ++k) On(prim, k).m_bytes[1] = uint8_t(narrow);
            ASSERT_TRUE(Step(prim));
            for (const PrimLayer& layer : prim->m_layer) {
                ASSERT_GE(layer.m_angle, 0);
                ASSERT_LT(layer.m_angle, 360);
                const int off = layer.m_angle > 180 ? layer.m_angle - 360 : layer.m_angle;
                ASSERT_LE(std::abs(off), spread) << narrow;
                seen.insert(off);
            }
        }
        EXPECT_TRUE(seen.count(-spread) && seen.count(spread)) << "both ends reached, narrow " << narrow;
    }
}

// The trail copies take the head's place and spin on frames 3, 6, 9, ...
// only, each at 80 % of the record in front (truncated).
TEST_F(DartOrbTest, TrailDartsCopyTheHeadEveryThirdFrameAtEightyPercent)
{
    for (int kind : {119, 122, 125, 126}) {
        CEffectPrim* prim = kind == 122 || kind == 125 ? Homing(kind) : At(kind);
        prim->m_offset.x = 100;
        for (int k = 0; k < 4; ++k) On(prim, k, 0, 3);
        PrimLayer& head = prim->m_layer[0];
        head.m_param[1] = 1;
        for (int frame = 1; frame <= 9; ++frame) {
            const PrimLayer before = prim->m_layer[1];
            ASSERT_TRUE(Step(prim));
            const std::string what = "kind " + std::to_string(kind) + " frame " + std::to_string(frame);
            if (frame % 3 != 0) {
                ExpectNear(prim->m_layer[1].m_vec[0], before.m_vec[0], what);
                EXPECT_EQ(prim->m_layer[1].m_alpha, before.m_alpha) << what;
                continue;
            }
            ExpectNear(prim->m_layer[1].m_vec[0], head.m_vec[0], what);
            EXPECT_EQ(prim->m_layer[1].m_alpha, int(0.8 * head.m_alpha)) << what;
            EXPECT_EQ(prim->m_layer[1].m_tilt, head.m_tilt) << what;
            EXPECT_EQ(prim->m_layer[2].m_alpha, int(0.8 * before.m_alpha)) << what;
        }
        EXPECT_EQ(head.m_tilt, 270) << "spins 30 a frame, kind " << kind;
    }
}

// Each trailed dart brightens to its cap, then fades by its own step until
// the head is off.
TEST_F(DartOrbTest, TrailDartsFadeInToTheirCapsAndOut)
{
    struct Case {
        int kind, launchAlpha, at10, at11, offFrame;
    } cases[] = {{119, 0, 225, 220, 56}, {119, 100, 250, 245, 61}, {126, 0, 54, 51, 29}, {126, 20, 60, 57, 31}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(c.kind);
        PrimLayer& head = On(prim, 0, int16_t(c.launchAlpha), 3);
        ASSERT_TRUE(Step(prim, 10));
        EXPECT_EQ(head.m_alpha, c.at10) << c.kind;
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(head.m_alpha, c.at11) << c.kind;
        int frame = 11;
        for (; head.m_active == 1 && frame < 200; ++frame) ASSERT_TRUE(Step(prim));
        EXPECT_EQ(frame, c.offFrame) << c.kind;
        EXPECT_EQ(head.m_alpha, 0) << c.kind;
    }
}

// The homing darts turn 5 degrees their fixed way until they point within
// 3 degrees of the target, compared as plain numbers: at 2 against 358 the
// dart goes round the long way. The seeker fades once it points there.
TEST_F(DartOrbTest, HomingDartsTurnTheirFixedWayAndTheSeekerFadesOnceAimed)
{
    // The actor lies at heading 358 from the dart.
    target.m_position[0] = 100, target.m_position[2] = -3;
    int16_t toTarget = 0;
    VectorToAngle(target.m_position[0], target.m_position[2], &toTarget);
    ASSERT_EQ(toTarget, 358);
    struct Case {
        int kind;
        uint8_t side;
        int heading, after, state;
    } cases[] = {
        {122, 0, 2, 357, 0}, {122, 1, 2, 7, 0},   {125, 0, 2, 357, 0}, {125, 1, 2, 7, 0},
        {122, 0, 356, 356, 0}, {122, 1, 355, 355, 0}, {125, 0, 356, 356, 10}, {125, 1, 355, 355, 10},
        {122, 0, 0, 355, 0},
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = Homing(c.kind, c.side);
        PrimLayer& head = prim->m_layer[0];
        head.m_count = 5;  // the next frame is the first that steers
        head.m_angle = int16_t(c.heading);
        head.m_alpha = 50;
        ASSERT_TRUE(Step(prim));
        const std::string what = "kind " + std::to_string(c.kind) + " side " + std::to_string(c.side) +
                                 " heading " + std::to_string(c.heading);
        EXPECT_EQ(head.m_angle, c.after) << what;
        EXPECT_EQ(head.m_bytes[1], c.state) << what;
    }
}

// Frame 1 aims at the actor, then aside: 90 degrees for 122, 25..45 for
// 125, to the side the byte names.
TEST_F(DartOrbTest, HomingDartsSetOffAsideOfTheirTarget)
{
    for (uint8_t side : {0, 1}) {
        CEffectPrim* homing = Homing(prim_kind::kHomingDart, side);
        ASSERT_TRUE(Step(homing));
        EXPECT_EQ(homing->m_layer[0].m_angle, side == 0 ? 90 : 270);
        for (int n = 0; n < 20; ++n) {
            CEffectPrim* seeker = Homing(prim_kind::kSeekerDart, side);
            ASSERT_TRUE(Step(seeker));
            const int aside = side == 0 ? seeker->m_layer[0].m_angle : 360 - seeker->m_layer[0].m_angle;
            EXPECT_GE(aside, 25);
            EXPECT_LE(aside, 45);
        }
    }
}

// A target that leaves: the homing dart turns home and fades after frame
// 50, the seeker fades at once; all four layers fade out together. Missing
// at launch, the first frame does nothing at all.
TEST_F(DartOrbTest, ATargetThatLeavesSendsTheHomingDartHomeAndTheSeekerIntoItsFade)
{
    struct Case {
        int kind;
        int leaveAfter;  // frames with the actor there (0: gone at launch)
        int stateAfter;  // the state at the end of the frame it is missed
        int fadeAt;      // the frame at whose end the state is the fade
    } cases[] = {{122, 30, 20, 51}, {122, 60, 10, 61}, {125, 8, 10, 9}, {122, 0, 20, 51}, {125, 0, 10, 1}};
    for (const Case& c : cases) {
        world.actors[kTarget] = &target;
        CEffectPrim* prim = Homing(c.kind);
        for (int k = 0; k < 4; ++k) prim->m_layer[k].m_alpha = 40;
        PrimLayer& head = prim->m_layer[0];
        const std::string what = "kind " + std::to_string(c.kind) + " leaving after " + std::to_string(c.leaveAfter);
        if (c.leaveAfter == 0) {
            world.actors.erase(kTarget);
            head.m_vec[0] = {5, -2, 6};
            ASSERT_TRUE(Step(prim));
            EXPECT_EQ(head.m_count, 1) << what;
            EXPECT_EQ(head.m_tilt, 0) << "no spin in the skipped frame, " << what;
            ExpectNear(head.m_vec[0], {5, -2, 6}, "no move in the skipped frame, " + what);
            EXPECT_EQ(head.m_bytes[1], c.stateAfter) << what;
        } else {
            ASSERT_TRUE(Step(prim, c.leaveAfter));
            EXPECT_EQ(head.m_bytes[1], 0) << "chasing while the actor is there, " << what;
            world.actors.erase(kTarget);
            ASSERT_TRUE(Step(prim));
            EXPECT_EQ(head.m_bytes[1], c.stateAfter) << what;
        }
        while (head.m_count < c.fadeAt - 1) ASSERT_TRUE(Step(prim));
        if (head.m_count == c.fadeAt - 1) EXPECT_NE(head.m_bytes[1], 10) << what;
        while (head.m_count < c.fadeAt) ASSERT_TRUE(Step(prim));
        EXPECT_EQ(head.m_bytes[1], 10) << what;
        while (head.m_active == 1 && head.m_count < 400) ASSERT_TRUE(Step(prim));
        EXPECT_EQ(head.m_active, 0) << what;
        EXPECT_LT(head.m_count, 120) << "faded out within a few frames, " << what;
        for (const PrimLayer& layer : prim->m_layer) {
            EXPECT_EQ(layer.m_alpha, 0) << what;
            EXPECT_EQ(layer.m_active, 0) << what;
        }
    }
}

// A dart launched already fading finds no actor on its first frame: with
// nothing to aim at, that frame is skipped whatever the state; then it
// fades on its launch heading, turning 1 a frame from its sixth.
TEST_F(DartOrbTest, HomingDartLaunchedFadingWithoutItsActorSkipsItsFirstFrame)
{
    world.actors.erase(kTarget);
    for (int kind : {122, 125}) {
        CEffectPrim* prim = Homing(kind);
        PrimLayer& head = prim->m_layer[0];
        head.m_bytes[1] = 10;
        head.m_angle = 180;
        head.m_alpha = 30;
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(head.m_bytes[1], 10) << kind;
        EXPECT_EQ(head.m_angle, 180) << kind;
        EXPECT_EQ(head.m_tilt, 0) << kind;
        ExpectNear(head.m_vec[0], {0, 0, 0}, "kind " + std::to_string(kind));
        ASSERT_TRUE(Step(prim, 5));
        EXPECT_EQ(head.m_angle, 179) << kind;
        EXPECT_EQ(head.m_tilt, 150) << kind;
        ASSERT_TRUE(Step(prim, 200));
        EXPECT_EQ(head.m_active, 0) << kind;
    }
}

// With the actor there the homing dart chases until frame 140 (90 with its
// early flag), then fades; the user's own account id names the character.
TEST_F(DartOrbTest, HomingDartChasesUntilItsFadeFrame)
{
    struct Case {
        bool early, own;
        int fadeFrame;
    } cases[] = {{false, false, 141}, {true, false, 91}, {false, true, 141}};
    for (const Case& c : cases) {
        CEffectPrim* prim = Homing(prim_kind::kHomingDart);
        prim->m_layer[0].m_bytes[4] = c.early ? 1 : 0;
        if (c.own) {
            prim->m_offset.y = float(scope.game.ownId);
            master.m_position[0] = -100;
        }
        ASSERT_TRUE(Step(prim, c.fadeFrame - 1));
        EXPECT_EQ(prim->m_layer[0].m_bytes[1], 0) << c.fadeFrame;
        EXPECT_EQ(prim->m_layer[0].m_alpha, 250) << c.fadeFrame;
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(prim->m_layer[0].m_bytes[1], 10) << c.fadeFrame;
        if (c.own) EXPECT_LT(prim->m_layer[0].m_vec[0].x, 0) << "chased the user's character";
        else EXPECT_GT(prim->m_layer[0].m_vec[0].x, 0) << "chased the actor";
    }
}

// --- Orb flights ---

// Every orb step turns the squares to the camera and stands on its owner.
TEST_F(DartOrbTest, OrbsFaceTheCameraAndFollowTheirOwner)
{
    scope.scene.longitude = 30.7f, scope.scene.latitude = 80.2f;
    effect->m_pos = {4, -5, 6};
    for (int kind : {42, 45, 53, 97}) {
        CEffectPrim* prim = At(kind);
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(prim->m_layer[0].m_mode, 330) << kind;
        EXPECT_EQ(prim->m_layer[1].m_mode, 10) << kind;
        ExpectNear(prim->m_pos, {4, -5, 6}, "kind " + std::to_string(kind));
    }
}

// Speed 4 and range 100: out until frame 25, turning at 26; the quick orb
// glances off at three times the speed instead of turning home.
TEST_F(DartOrbTest, BoomerangOrbTurnsAtTheFirstFramePastItsRange)
{
    for (uint8_t quick : {0, 1}) {
        CEffectPrim* prim = At(prim_kind::kBoomerangOrb);
        prim->m_offset = {0, 0, 500};
        PrimLayer& orb = On(prim, 0, 100, 2);
        orb.m_param[1] = 4, orb.m_param[2] = -1, orb.m_scale = 100;
        orb.m_bytes[2] = quick;
        ASSERT_TRUE(Step(prim, 25));
        EXPECT_EQ(orb.m_bytes[1], 0) << int(quick);
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(orb.m_bytes[1], quick ? 2 : 1) << int(quick);
        EXPECT_FLOAT_EQ(orb.m_param[1], quick ? 12 : 4);
        EXPECT_FLOAT_EQ(orb.m_vec[0].y, -26) << "rises in every outward frame, the turning one included";
        if (quick) EXPECT_LE(std::abs(orb.m_angle - 90), 44);
        // Then home (without the flag) and down, darkening but on.
        for (int frame = 0; frame < 300; ++frame) ASSERT_TRUE(Step(prim));
        EXPECT_EQ(orb.m_bytes[1], 2) << int(quick);
        EXPECT_EQ(orb.m_alpha, 0);
        EXPECT_EQ(orb.m_active, 1);
    }
}

// The quick orb fades in to 250 over frames 1..10, then holds (its cap is
// 255), and its trail moves every frame; a plain one moves it every third.
TEST_F(DartOrbTest, BoomerangTrailMovesEveryFrameOnlyForTheQuickOrb)
{
    for (uint8_t quick : {1, 0}) {
        CEffectPrim* prim = At(prim_kind::kBoomerangOrb);
        prim->m_offset = {100, 0, 0};
        PrimLayer& orb = On(prim, 0, 0, 2);
        orb.m_param[1] = 1, orb.m_scale = 1000;
        orb.m_bytes[2] = quick;
        orb.m_bytes[0] = 3;
        std::vector<int> moved;
        for (int frame = 1; frame <= 12; ++frame) {
            const C3dVector before = prim->m_layer[1].m_vec[0];
            ASSERT_TRUE(Step(prim));
            if (prim->m_layer[1].m_vec[0].x != before.x) moved.push_back(frame);
            if (quick && frame == 10) EXPECT_EQ(orb.m_alpha, 250);
        }
        EXPECT_EQ(moved, quick ? (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
                               : (std::vector<int>{3, 6, 9, 12}));
        if (quick) {
            EXPECT_EQ(orb.m_alpha, 250);
            EXPECT_EQ(prim->m_layer[1].m_alpha, 100) << "150 below the head";
            EXPECT_EQ(prim->m_layer[2].m_alpha, 75) << "25 below the record in front";
            EXPECT_EQ(prim->m_layer[3].m_bytes[0], 3) << "the style rides along";
        } else {
            EXPECT_EQ(orb.m_alpha, 0) << "no fade-in without the flag";
        }
    }
}

// Over 30 frames: highest at frame 15, back at the base at 30, on at the
// base at 31, stopped and fading from 32; the height by the arc style.
TEST_F(DartOrbTest, LobbedOrbArcsOverItsFlightAndStopsToFade)
{
    struct Case {
        uint8_t style;
        float height;
    } cases[] = {{0, 10}, {15, 1}, {7, 30}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kLobbedOrb);
        prim->m_offset = {100, 0, 0};
        PrimLayer& orb = On(prim, 0, 100, 2);
        orb.m_param[1] = 1;
        orb.m_bytes[1] = 30;
        orb.m_bytes[2] = c.style;
        orb.m_vec[2].y = -20;
        ASSERT_TRUE(Step(prim, 15));
        EXPECT_NEAR(orb.m_vec[0].y, -20 - c.height, 1e-4) << int(c.style);
        ASSERT_TRUE(Step(prim, 15));
        EXPECT_NEAR(orb.m_vec[0].y, -20, 1e-4) << int(c.style);
        ASSERT_TRUE(Step(prim));
        EXPECT_NEAR(orb.m_vec[0].x, 31, 1e-3) << int(c.style);
        EXPECT_NEAR(orb.m_vec[0].y, -20, 1e-4) << int(c.style);
        ASSERT_TRUE(Step(prim));
        EXPECT_NEAR(orb.m_vec[0].x, 31, 1e-3) << "stopped, style " << int(c.style);
        EXPECT_EQ(orb.m_alpha, 80) << int(c.style);
        ASSERT_TRUE(Step(prim, 10));
        EXPECT_EQ(orb.m_alpha, 0);
    }
}

// A flight of no frames, or one counted backwards, never divides by zero
// nor leaves the numbers: no length is over at once.
TEST_F(DartOrbTest, LobbedOrbWithoutAFlightLengthOnlyFades)
{
    for (int length : {0, 200}) {  // 200 is -56 as a signed byte
        CEffectPrim* prim = At(prim_kind::kLobbedOrb);
        PrimLayer& orb = On(prim, 0, 100, 2);
        orb.m_param[1] = 1;
        orb.m_bytes[1] = uint8_t(length);
        orb.m_count = -3;
        ASSERT_TRUE(Step(prim, 5000));
        EXPECT_TRUE(std::isfinite(orb.m_vec[0].x) && std::isfinite(orb.m_vec[0].y)) << length;
        if (length == 0) {
            EXPECT_EQ(orb.m_alpha, 0);
            ExpectNear(orb.m_vec[0], {0, 0, 0}, "never moved");
        }
    }
}

// The seeding orb starts effect 416 on the user's character on frames 4,
// 8, 12, ..., each aimed at the orb where it then is.
TEST_F(DartOrbTest, SeedingOrbStartsItsEffectEveryFourthFrame)
{
    CEffectPrim* prim = At(prim_kind::kSeedingOrb);
    prim->m_offset = {100, 0, 0};
    PrimLayer& orb = On(prim, 0, 100, 2);
    orb.m_param[1] = 2;
    std::vector<int> started;
    for (int frame = 1; frame <= 13; ++frame) {
        const int before = EffectsOf(master, 416);
        ASSERT_TRUE(Step(prim));
        if (EffectsOf(master, 416) == before) continue;
        started.push_back(frame);
        const CQvnEffect* made = nullptr;
        for (const CLaunchedEffect* e : master.m_effects)
            if (e->GetType() == 416) made = dynamic_cast<const CQvnEffect*>(e);
        ASSERT_NE(made, nullptr);
        ExpectNear(made->m_targetPos, orb.m_vec[0], "aimed at the orb, frame " + std::to_string(frame));
    }
    EXPECT_EQ(started, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(EffectsOf(target, 416), 0);
    // Without a user's character it flies on and starts nothing.
    world.player = nullptr;
    ASSERT_TRUE(Step(prim, 4));
    EXPECT_EQ(orb.m_count, 17);
}

// Each spark aims from the owner's position (where the primitive stands),
// spread by -30..+29 degrees, then brightens, fades and switches off.
TEST_F(DartOrbTest, SparkSprayAimsFromTheOwnerAndFades)
{
    effect->m_pos = {10, 0, 0};
    int16_t aimed = 0;
    VectorToAngle(0, 50, &aimed);
    std::set<int> headings;
    for (int n = 0; n < 40; ++n) {
        CEffectPrim* prim = At(prim_kind::kSparkSpray);
        prim->m_offset = {10, 0, 50};  // straight along +z from the owner
        for (int k = 0; k < 4; ++k) {
            PrimLayer& spark = On(prim, k, 0, 2);
            spark.m_vec[0] = {100, 0, 0};  // from here the point lies at about 150
            spark.m_param[1] = 1, spark.m_param[2] = -0.5f;
        }
        ASSERT_TRUE(Step(prim));
        for (const PrimLayer& spark : prim->m_layer) {
            EXPECT_GE(spark.m_angle, aimed - 30);
            EXPECT_LE(spark.m_angle, aimed + 29);
            headings.insert(spark.m_angle);
        }
        if (n > 0) continue;
        ASSERT_TRUE(Step(prim, 9));
        EXPECT_EQ(prim->m_layer[0].m_alpha, 135);
        EXPECT_FLOAT_EQ(prim->m_layer[0].m_vec[0].y, -5);
        EXPECT_EQ(prim->m_layer[0].m_arcSpan, 310);
        ASSERT_TRUE(Step(prim, 45));
        EXPECT_EQ(prim->m_layer[0].m_active, 1);
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(prim->m_layer[0].m_active, 0) << "135 - 3 x 46 is below 0";
    }
    EXPECT_GT(headings.size(), 20u);
}

// The darts and orbs draw through their renderers: the squares at their
// layers while alpha is above 0, the straight darts nothing.
TEST_F(DartOrbTest, DartsAndOrbsDrawTheirLayers)
{
    struct Case {
        int kind;
        size_t triangles;
    } cases[] = {{86, 8}, {119, 8}, {122, 8}, {125, 8}, {126, 8}, {42, 8}, {45, 8}, {53, 8}, {97, 8}, {120, 0}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(c.kind);
        prim->m_offset = {100, 0, 0};
        for (int k = 0; k < 4; ++k) {
            PrimLayer& layer = On(prim, k, 100, 3);
            layer.m_vec[0] = {float(20 * k), 0, 0};
        }
        prim->m_layer[0].m_bytes[3] = 0;  // the tinted darts' blue
        EXPECT_EQ(Draw(prim).size(), c.triangles) << c.kind;
    }
}

// --- Every kind ---

// Every kind of the table has a drawing (but for the few that draw nothing
// by design) and, with all layers on and values a launcher could give, is
// stepped and drawn for 400 frames: within the records, every corner and
// layer point a number.
TEST_F(DartOrbTest, EveryKindDrawsFor400Frames)
{
    std::set<int> noDrawing;
    for (int kind = 0; kind < CEffectPrim::kKindCount; ++kind) {
        const PrimKindRow* row = FindPrimKind(kind);
        ASSERT_NE(row, nullptr);
        if (!row->render) noDrawing.insert(kind);
        CEffectPrim* prim = At(kind);
        prim->m_lifetime = 400;
        prim->m_offset = {60, 3, -40};
        prim->m_radius = 5, prim->m_size = 2, prim->m_width = 4, prim->m_height = 6;
        for (int k = 0; k < 4; ++k) {
            PrimLayer& layer = On(prim, k, int16_t(60 + 40 * k), 4);
            layer.m_scale = 2;
            layer.m_angle = int16_t(45 * k);
            layer.m_tilt = int16_t(30 * k);
            layer.m_arcSpan = 360;
            layer.m_count = -k;
            for (int j = 0; j < 21; ++j) layer.m_param[j] = float((j * 7 + k) % 13) + 1;
            for (int j = 0; j < 22; ++j) layer.m_bytes[j] = uint8_t((j + k) % 3);
            for (int p = 0; p < 4; ++p) layer.m_vec[p] = {float(10 * p), -float(k), float(5 * k)};
        }
        for (int frame = 0; frame < 400; ++frame) {
            if (!Step(prim)) break;
            ASSERT_TRUE(DrawnWithinRecords(Draw(prim))) << "kind " << kind << " frame " << frame;
            for (const PrimLayer& layer : prim->m_layer)
                for (const C3dVector& p : layer.m_vec)
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                        << "kind " << kind << " frame " << frame;
        }
    }
    // The lifetime-only kind, the hidden cone band, the illegal kind and
    // the circling emitter (it launches other primitives) draw nothing.
    EXPECT_EQ(noDrawing, (std::set<int>{17, 18, 83, 151}));
}

} // namespace

// What an actor leaves about itself: the teleport's column and rings, the
// footprints of a walk, the sparkle fountains of the lasting flags, the
// cast's lock-on marker and the level-up angels: what each id launches on
// which frame, where, and what it plays; fixed random seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "routine_fixture.h"
#include "effects/prim/prim_kinds.h"

namespace {

// Every test shares one master and one game scope across its loop of cases, so whatever a case
// moves or records must be cleared or put back before the next.
class GroundMarkRoutinesTest : public RoutineTest {
protected:
    // The player stands away from the master so that wave positions show they are taken relative
    // to the player, not in world coordinates.
    GroundMarkRoutinesTest() { scope.game.playerPos = {10, 0, 5}; }
    // The primitives one processed frame launched, that frame being `frame`.
    std::vector<CEffectPrim*> StepAt(CQvnEffect* effect, int frame)
    {
        // The frame number goes in before the step because the routine decides by it what to
        // launch; a test can thus pick a frame directly.
        effect->m_frame = frame;
        return Frame(effect);
    }
    int Waves(const std::string& name) const { return scope.game.WaveCount(name); }
};

// One layer's expected values. fadeFrame is compared only for the rings, so the column's rows
// leave it at 0.
struct Band {
    int alpha, arc, yaw, tilt, fadeFrame;
    float length, radius;
};

// Frame 0 must launch everything in one primitive of four layers; frame 1 then shows that nothing
// repeats and whether the effect moves with its master.
TEST_F(GroundMarkRoutinesTest, TeleportColumnAndRingsLaunchTheirLayersWithTheirWave)
{
    struct Case {
        int id, kind;
        const char* texture;
        Band bands[4];
    };
    const Case cases[] = {
        {304, prim_kind::kSwellingColumns, "effect\\Magic_Violet.tga",
         {{100, 360, 180, 90, 0, 100, 1.5f}, {80, 360, 270, 89, 0, 70, 3}, {60, 360, 0, 88, 0, 40, 4},
          {40, 360, 90, 87, 0, 15, 5}}},
        {314, prim_kind::kWaveWalls, "effect\\ring_purple.tga",
         {{0, 360, 270, 90, 58, 180, 1.8f}, {0, 360, 180, 88, 60, 70, 2}, {0, 360, 90, 86, 60, 45, 2.2f},
          {0, 360, 0, 84, 60, 20, 2.4f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Waves pile up in the shared scope; without clearing, the second id would count the first
        // one's wave too and find 2.
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(c.id);
        const std::vector<CEffectPrim*> launched = StepAt(effect, 0);
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& prim = *launched[0];
        EXPECT_EQ(prim.m_kind, c.kind);
        EXPECT_EQ(prim.m_lifetime, 200);
        EXPECT_EQ(prim.m_renderFlags, 5);
        EXPECT_STREQ(prim.TextureAt(0)->m_name, c.texture);
        EXPECT_FLOAT_EQ(prim.m_size, 4);
        for (int k = 0; k < 4; ++k) {
            const PrimLayer& layer = prim.m_layer[k];
            const Band& want = c.bands[k];
            EXPECT_EQ(layer.m_active, 1) << k;
            // A count of 0 on all four layers means they start together, with no layer held back
            // by a negative count.
            EXPECT_EQ(layer.m_count, 0) << k;
            EXPECT_EQ(layer.m_alpha, want.alpha) << k;
            EXPECT_EQ(layer.m_arcSpan, want.arc) << k;
            EXPECT_EQ(layer.m_angle, want.yaw) << k;
            EXPECT_EQ(layer.m_tilt, want.tilt) << k;
            EXPECT_FLOAT_EQ(layer.m_scale, want.length) << k;
            EXPECT_FLOAT_EQ(layer.m_radius, want.radius) << k;
            // The column swells to its whole length; the rings fade from a frame.
            if (c.kind == prim_kind::kSwellingColumns) {
                // The whole length is held in a single byte, so the cast keeps the value only up
                // to 255; 100, 70, 40 and 15 all fit.
                EXPECT_EQ(layer.m_bytes[1], uint8_t(want.length)) << k;
            } else {
                EXPECT_EQ(layer.m_mode, want.fadeFrame) << k;
            }
        }
        // This has to be an ASSERT: back() on an empty list below would be undefined.
        ASSERT_EQ(Waves("effect\\EF_Teleportation.wav"), 1);
        // The master's x 30 less the player's 10 gives 20; likewise z is 20 - 5 = 15.
        EXPECT_FLOAT_EQ(scope.game.waves.back().x, 20);
        EXPECT_FLOAT_EQ(scope.game.waves.back().z, 15);
        // Nothing more later; the rings follow the master, the column not.
        master.m_position[0] = 60;
        EXPECT_TRUE(StepAt(effect, 1).empty());
        EXPECT_EQ(Waves("effect\\EF_Teleportation.wav"), 1);
        EXPECT_FLOAT_EQ(effect->m_pos.x, c.kind == prim_kind::kWaveWalls ? 60 : 30);
        // The master is shared by both cases: left at 60, it would put the next id's wave at x 60
        // - 10 = 50 instead of 20.
        master.m_position[0] = 30;
    }
}

TEST_F(GroundMarkRoutinesTest, FootprintsTakeTheirStepDirectionAndSize)
{
    struct Case {
        int id;
        const char* texture;
        float preset, radius;
    };
    const Case cases[] = {{326, "effect\\foot_l_b.tga", 0, 5},
                          {327, "effect\\foot_r_b.tga", 0, 5},
                          {447, "effect\\foot_l2.tga", 100, 6},
                          {448, "effect\\foot_r2.tga", 100, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CQvnEffect* effect = Launch(c.id);
        // The direction must be set after the launch and before frame 0, the frame on which the
        // routine reads it. The fraction is there to tell truncation from rounding.
        effect->m_targetPos = {45.9f, 0, 0};  // the step's direction
        const std::vector<CEffectPrim*> launched = StepAt(effect, 0);
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& prim = *launched[0];
        EXPECT_EQ(prim.m_kind, prim_kind::kFadingGroundSquare);
        EXPECT_EQ(prim.m_lifetime, 340);
        EXPECT_EQ(prim.m_renderFlags, 1);
        EXPECT_STREQ(prim.TextureAt(0)->m_name, c.texture);
        EXPECT_FLOAT_EQ(prim.m_size, c.preset);
        const PrimLayer& layer = prim.m_layer[0];
        EXPECT_EQ(layer.m_active, 1);
        EXPECT_EQ(layer.m_alpha, 150);
        EXPECT_FLOAT_EQ(layer.m_radius, c.radius);
        // 45.9 is cut to 45, not rounded to 46.
        EXPECT_EQ(layer.m_angle, 45);
        EXPECT_FLOAT_EQ(layer.m_param[0], -0.2f);
        for (int k = 1; k < 4; ++k) EXPECT_EQ(prim.m_layer[k].m_active, 0) << k;
        EXPECT_TRUE(StepAt(effect, 1).empty());
    }
}

TEST_F(GroundMarkRoutinesTest, SparkleFountainsLightTheirLayersAndTheWideOnePlaysItsWave)
{
    // The name is spelt in raw bytes, so the match does not depend on the source file's encoding.
    // A hex escape swallows every hex digit after it; here the dot ends the last one.
    const std::string wave = "effect\\mon_\xb1\xdd\xb0\xad\xba\xd2\xb1\xab.wav";
    struct Case {
        int id, layers, lifetime, waves;
    };
    for (const Case& c : {Case{203, 1, 99999, 0}, Case{254, 4, CQvnEffect::kEndless, 1}}) {
        SCOPED_TRACE(c.id);
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(c.id);
        const std::vector<CEffectPrim*> launched = StepAt(effect, 0);
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& prim = *launched[0];
        EXPECT_EQ(prim.m_kind, prim_kind::kSparkleCluster);
        EXPECT_EQ(prim.m_lifetime, c.lifetime);
        ASSERT_EQ(prim.m_texList.size(), 5u);
        EXPECT_STREQ(prim.TextureAt(0)->m_name, "effect\\super1.bmp");
        EXPECT_STREQ(prim.TextureAt(4)->m_name, "effect\\super5.bmp");
        for (int k = 0; k < 4; ++k) {
            const PrimLayer& layer = prim.m_layer[k];
            EXPECT_EQ(layer.m_active, k < c.layers ? 1 : 0) << k;
            // An unlit layer's other values are left unchecked.
            if (k >= c.layers) continue;
            EXPECT_FLOAT_EQ(layer.m_radius, 3.5f) << k;
            // The parameters lie in four groups of four. The second value of each group steps by
            // 60: 70, 130, 190, 250. The third and fourth are checked only against upper bounds.
            for (int q = 0; q < 4; ++q) {
                EXPECT_FLOAT_EQ(layer.m_param[4 * q], 10) << q;
                EXPECT_FLOAT_EQ(layer.m_param[4 * q + 1], 70.0f + 60.0f * float(q)) << q;
                EXPECT_LT(layer.m_param[4 * q + 2], 5) << q;
                EXPECT_LT(layer.m_param[4 * q + 3], 360) << q;
                // Negative y is upwards, so each start lies from ground level to just under 10
                // above it.
                EXPECT_GT(layer.m_vec[q].y, -10) << q;
                EXPECT_LE(layer.m_vec[q].y, 0) << q;
            }
        }
        EXPECT_EQ(Waves(wave), c.waves);
        EXPECT_TRUE(StepAt(effect, 1).empty());
        EXPECT_EQ(Waves(wave), c.waves);
    }
}

TEST_F(GroundMarkRoutinesTest, LockOnLaysTwoTurningMarkersJustAboveTheGround)
{
    scope.scene.ground = 12;
    CQvnEffect* effect = Launch(60);
    const std::vector<CEffectPrim*> markers = StepAt(effect, 0);
    ASSERT_EQ(markers.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const CEffectPrim& p = *markers[i];
        EXPECT_EQ(p.m_kind, prim_kind::kSinglePanel);
        EXPECT_EQ(p.m_lifetime, effect->GetLifetime());
        // The pair starts 45 degrees apart and has the same turning speed, so the two do not begin
        // on top of each other.
        EXPECT_FLOAT_EQ(p.m_angle, i == 0 ? 0 : 45);
        EXPECT_FLOAT_EQ(p.m_angleSpeed, 4.5f);
        EXPECT_FLOAT_EQ(p.m_rotation, 90);
        EXPECT_FLOAT_EQ(p.m_width, 30);
        EXPECT_FLOAT_EQ(p.m_heightSpeed, -1);
        EXPECT_EQ(p.m_changeFrame, 20);
        EXPECT_FLOAT_EQ(p.m_nextWidthSpeed, 0);
        EXPECT_EQ(p.m_red, 250);
        EXPECT_EQ(p.m_greenSpeed, -15);
        // Only this bit is tested; the markers may carry other flags.
        EXPECT_NE(p.m_flags & 0x800u, 0u);
        EXPECT_STREQ(p.TextureAt(0)->m_name, "effect\\LockOn128.tga");
    }
    // Ground 12 less 2: as y falls going up, the effect floats 2 above the ground.
    EXPECT_FLOAT_EQ(effect->m_pos.y, 10);
    // The effect keeps to the master and the ground; no more markers.
    master.m_position[0] = 50;
    // Changing the ground after the launch proves that its height is read again each step: 4 - 2 =
    // 2.
    scope.scene.ground = 4;
    EXPECT_TRUE(StepAt(effect, 1).empty());
    EXPECT_FLOAT_EQ(effect->m_pos.x, 50);
    EXPECT_FLOAT_EQ(effect->m_pos.y, 2);
}

TEST_F(GroundMarkRoutinesTest, LevelUpAngelsRiseWithTheirWingsAndCloseWithTwoRings)
{
    const std::string folder = "\xc0\xcc\xc6\xd1\xc6\xae\\";
    struct Case {
        int id, sprites, lift;
        const char* angel;
    };
    for (const Case& c : {Case{338, 10, 40, "\xc3\xb5\xbb\xe7"}, Case{582, 8, 30, "\xc7\xd1\xba\xb9\xc3\xb5\xbb\xe7"}}) {
        SCOPED_TRACE(c.id);
        CQvnEffect* effect = Launch(c.id);
        EXPECT_EQ(effect->GetLifetime(), 200);
        // These pointers are read after all 70 frames have run, so the primitives must still exist
        // then.
        std::vector<CEffectPrim*> sprites, rings;
        for (int f = 0; f < 70; ++f)
            for (CEffectPrim* p : StepAt(effect, f))
                (p->m_kind == prim_kind::kRisingSprite ? sprites : rings).push_back(p);
        ASSERT_EQ(int(sprites.size()), c.sprites);
        // Whatever is not a rising sprite landed in this list, so a count of 2 also rules out
        // stray primitives of another kind.
        ASSERT_EQ(rings.size(), 2u);
        // The angel's files were asked for; it stands 40 (the festive one
        // 30) above the master.
        const auto& asked = scope.actors.requested;
        // Whole paths are compared, since the festive angel's file name ends with the plain one's.
        EXPECT_NE(std::find(asked.begin(), asked.end(), folder + c.angel + ".spr"), asked.end());
        EXPECT_NE(std::find(asked.begin(), asked.end(), folder + c.angel + ".act"), asked.end());
        // The angel is picked out by the first byte of its layer, 0 for 338 and 10 for 582, not by
        // its place in the launch order.
        const CEffectPrim* angel = nullptr;
        for (const CEffectPrim* p : sprites)
            if (p->m_layer[0].m_bytes[0] == (c.id == 582 ? 10 : 0)) angel = p;
        ASSERT_NE(angel, nullptr);
        EXPECT_FLOAT_EQ(angel->m_layer[0].m_vec[0].y, -float(c.lift));
        EXPECT_EQ(angel->m_layer[0].m_bytes[1], 0);
        EXPECT_FLOAT_EQ(angel->m_alpha, 0);
        EXPECT_EQ(angel->m_lifetime, 200);
        EXPECT_EQ(angel->m_renderFlags, c.id == 582 ? 0x201 : 5);
        // The last wings came at frame 18 and fade in less.
        EXPECT_EQ(sprites.back()->m_layer[0].m_bytes[1], 18);
        // The rings: four fins each, a quarter turn apart, the second turned 45.
        for (int k = 0; k < 4; ++k) {
            // The first ring's fins stand at 0, 90, 180 and 270, the second's at 45, 135, 225 and
            // 315, halfway between them.
            EXPECT_EQ(rings[0]->m_layer[k].m_angle, 90 * k) << k;
            EXPECT_EQ(rings[1]->m_layer[k].m_angle, 90 * k + 45) << k;
            EXPECT_FLOAT_EQ(rings[0]->m_layer[k].m_param[0], 1) << k;
        }
        EXPECT_STREQ(rings[0]->TextureAt(0)->m_name, "effect\\ring_blue.tga");
        EXPECT_FLOAT_EQ(rings[0]->m_size, 4);
    }
}

} // namespace

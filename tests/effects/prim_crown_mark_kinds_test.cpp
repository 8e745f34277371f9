// The crown ring kinds (the swelling columns 57 and the wave walls 60) and
// the small figures (the sparkle cluster 35, the fading ground square 67,
// the fins 75 and the rising sprite 85): their steps frame by frame and the
// quads the recording renderer receives (its projection keeps world x and
// y; y grows downward).
#include <gtest/gtest.h>

#include <cmath>

#include "prim_kind_fixture.h"
#include "effects/prim/prim_kinds.h"

namespace {

using CrownMarkKindTest = PrimKindTest;

TEST_F(CrownMarkKindTest, CrownRingWalksItsArcInTwentiethsAndClosesOnItsFirstPoint)
{
    struct Case {
        int arc;
        size_t quads;
    };
    // 360: 21 points, 20 quads; 90: a step of 4 degrees up to 88 (23
    // points); under 20 degrees the step would be nothing: no quad.
    for (const Case& c : {Case{360, 20}, Case{90, 22}, Case{19, 0}}) {
        CEffectPrim* ring = Launch(prim_kind::kWaveWalls);
        ring->m_size = 4;
        RingLayer(ring->m_layer[0], c.arc, 8);
        const auto& queued = Draw(ring);
        ASSERT_EQ(queued.size(), 2 * c.quads) << c.arc;
        if (!c.quads) continue;
        // The first quad stands on the ring at angle 0 and rises 8.
        EXPECT_NEAR(queued[0].copy.vertices[0].x, 10, 1e-4) << c.arc;
        EXPECT_NEAR(queued[0].copy.vertices[2].y, -8, 1e-4) << c.arc;
        EXPECT_EQ(RgbOf(queued[0]), 0x6464FFu) << c.arc;  // preset 4
        EXPECT_EQ(AlphaOf(queued[0]), 100u) << c.arc;
    }
    // The closed ring's last quad ends where the first began.
    CEffectPrim* ring = Launch(prim_kind::kWaveWalls);
    RingLayer(ring->m_layer[0], 360, 8);
    ring->m_layer[0].m_angle = 33;
    const auto& queued = Draw(ring);
    ASSERT_EQ(queued.size(), 40u);
    EXPECT_NEAR(queued.back().copy.vertices[1].x, queued.front().copy.vertices[0].x, 1e-3);
    EXPECT_NEAR(queued.back().copy.vertices[1].z, queued.front().copy.vertices[0].z, 1e-3);
    // A band of 6.001 lifts the foot by 2; a leaning wall reaches outward.
    CEffectPrim* lifted = Launch(prim_kind::kWaveWalls);
    RingLayer(lifted->m_layer[0], 360, 10, 0);
    lifted->m_layer[0].m_scale = 6.001f;
    const auto& flat = Draw(lifted);
    EXPECT_NEAR(flat[0].copy.vertices[0].y, -2, 1e-4);
    EXPECT_NEAR(flat[0].copy.vertices[2].x, 20 * CosDeg(18), 1e-3);  // the second point, 18 degrees on
}

TEST_F(CrownMarkKindTest, WaveWallsFadeInSpinByStyleAndFadeFromTheirFrame)
{
    CEffectPrim* walls = Launch(prim_kind::kWaveWalls);
    walls->m_lifetime = 1000;
    for (int k = 0; k < 2; ++k) {
        PrimLayer& layer = walls->m_layer[k];
        layer.m_active = 1;
        layer.m_scale = 40;
        layer.m_mode = 30;
        layer.m_bytes[0] = uint8_t(k == 0 ? 1 : 0);  // layer 0 turns (style 1), layer 1 waves in place
    }
    walls->m_layer[1].m_mode = -1;  // never fades
    std::vector<int> alphas;
    for (int frame = 1; frame <= 40; ++frame) {
        ASSERT_TRUE(Step(walls));
        alphas.push_back(walls->m_layer[0].m_alpha);
    }
    EXPECT_EQ(alphas[0], 5);
    EXPECT_EQ(alphas[14], 75);   // 15 frames of 5
    EXPECT_EQ(alphas[28], 75);   // held
    EXPECT_EQ(alphas[29], 73);   // falls 2 a frame from frame 30
    EXPECT_EQ(alphas[39], 53);
    EXPECT_EQ(walls->m_layer[1].m_alpha, 75);
    EXPECT_EQ(walls->m_layer[0].m_angle, 40 * 8 % 360);
    EXPECT_EQ(walls->m_layer[1].m_angle, 0);
    // After the grow-in the waving walls stay between 0.5 and 1.0 of 40.
    ASSERT_TRUE(Step(walls, 60));
    for (float wall : walls->m_layer[1].m_param) {
        EXPECT_GE(wall, 20 - 1e-3f);
        EXPECT_LE(wall, 40 + 1e-3f);
    }
    // A flashing point (style 2) is gone after 45 frames.
    CEffectPrim* flash = Launch(prim_kind::kWaveWalls);
    flash->m_layer[0].m_active = 1;
    flash->m_layer[0].m_scale = 10;
    flash->m_layer[0].m_mode = -1;
    for (uint8_t& point : flash->m_layer[0].m_bytes) point = 2;
    ASSERT_TRUE(Step(flash, 20));
    EXPECT_NEAR(flash->m_layer[0].m_param[5], 10 * SinDeg(80), 1e-4);
    ASSERT_TRUE(Step(flash, 30));
    EXPECT_FLOAT_EQ(flash->m_layer[0].m_param[5], 0);
}

TEST_F(CrownMarkKindTest, SwellingColumnRisesToItsByteAndSinksAway)
{
    CEffectPrim* column = Launch(prim_kind::kSwellingColumns);
    for (int k = 0; k < 2; ++k) {
        PrimLayer& layer = column->m_layer[k];
        layer.m_active = 1;
        layer.m_alpha = 100;
        layer.m_bytes[1] = k == 0 ? 100 : uint8_t(int8_t(-20));  // a signed height
    }
    ASSERT_TRUE(Step(column, 45));
    EXPECT_NEAR(column->m_layer[0].m_scale, 100, 1e-3);
    EXPECT_NEAR(column->m_layer[1].m_scale, -20, 1e-3);  // swells inward
    EXPECT_EQ(column->m_layer[0].m_angle, 45 * 5 % 360);
    EXPECT_EQ(column->m_layer[1].m_angle, 45 * 4 % 360);
    EXPECT_EQ(column->m_layer[0].m_alpha, 100);
    ASSERT_TRUE(Step(column, 23));  // frame 68: 2c reaches 135
    EXPECT_EQ(column->m_layer[0].m_alpha, 99);
    ASSERT_TRUE(Step(column, 22));  // frame 90: back down, then 10 a frame
    EXPECT_EQ(column->m_layer[0].m_bytes[0], 1);
    const int16_t down = column->m_layer[0].m_alpha;
    ASSERT_TRUE(Step(column));
    EXPECT_EQ(column->m_layer[0].m_alpha, down - 10);
}

TEST_F(CrownMarkKindTest, SparklesFlareFallAndStartAgainMirroredBySide)
{
    CEffectPrim* sparkle = Launch(prim_kind::kSparkleCluster);
    PrimLayer& layer = sparkle->m_layer[0];
    layer.m_active = 1;
    layer.m_radius = 3.5f;
    std::vector<float> alphas;
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(Step(sparkle));
        alphas.push_back(layer.m_param[1]);
    }
    EXPECT_FLOAT_EQ(alphas[8], 225);  // nine frames of 25
    EXPECT_FLOAT_EQ(alphas[9], 213);  // then 12 a frame
    EXPECT_FLOAT_EQ(alphas[25], 21);
    EXPECT_FLOAT_EQ(alphas[26], 0);   // alpha 9 starts again
    EXPECT_LE(layer.m_vec[2].y, -3);
    EXPECT_GE(layer.m_vec[2].y, -10);
    // The camera faces down the z axis: yaw 360, pitch 135.
    EXPECT_EQ(sparkle->m_layer[0].m_mode, 360);
    EXPECT_EQ(sparkle->m_layer[1].m_mode, 135);

    // Four quads a layer, placed 4 units out at each sub-sprite's angle; a
    // slot-1 sparkle at d = 0 is mirrored, a slot-2 one is not.
    for (int q = 0; q < 4; ++q) {
        layer.m_param[4 * q + 1] = 200;
        layer.m_param[4 * q + 3] = 0;
    }
    layer.m_param[2] = 1;
    layer.m_param[6] = 2;
    sparkle->m_layer[0].m_mode = 0;
    sparkle->m_layer[1].m_mode = 0;
    const auto& queued = Draw(sparkle);
    ASSERT_EQ(queued.size(), 8u);
    EXPECT_EQ(RgbOf(queued[0]), 0x6464FFu);
    EXPECT_EQ(AlphaOf(queued[0]), 200u);
    const float mirrored = queued[0].copy.vertices[0].x, plain = queued[2].copy.vertices[0].x;
    EXPECT_NEAR(mirrored, 4 + CosDeg(135) * 3.5f, 1e-3);
    EXPECT_NEAR(plain, 4 + CosDeg(45) * 3.5f, 1e-3);
    layer.m_bytes[4] = 1;  // the red style
    EXPECT_EQ(RgbOf(Draw(sparkle)[0]), 0xFF1414u);
}

TEST_F(CrownMarkKindTest, FootprintFadesOnOddStepsAndDrawsByItsPreset)
{
    CEffectPrim* print = Launch(prim_kind::kFadingGroundSquare);
    PrimLayer& layer = print->m_layer[0];
    layer.m_active = 1;
    layer.m_alpha = 150;
    layer.m_radius = 10;
    layer.m_angle = 90;
    layer.m_param[0] = -0.2f;
    ASSERT_TRUE(Step(print));
    EXPECT_EQ(layer.m_alpha, 149);
    ASSERT_TRUE(Step(print, 2));
    EXPECT_EQ(layer.m_alpha, 148);

    struct Case {
        float preset;
        size_t triangles;
        RenderBlend dest;
        float firstAngle;
    };
    // 100: twice, additive, turned by the layer; 0: once, blended, turned;
    // any other: once, additive, at 23 degrees a layer.
    for (const Case& c : {Case{100, 4, RenderBlend::One, 90}, Case{0, 2, RenderBlend::InvSrcAlpha, 90},
                          Case{7, 2, RenderBlend::One, 0}}) {
        print->m_size = c.preset;
        const auto& queued = Draw(print);
        ASSERT_EQ(queued.size(), c.triangles) << c.preset;
        EXPECT_EQ(queued[0].copy.destBlend, c.dest) << c.preset;
        // At tilt 0 the square's corner lies 0.9 of the radius out.
        EXPECT_NEAR(queued[0].copy.vertices[0].x, 9 * CosDeg(int(c.firstAngle)), 1e-3) << c.preset;
        EXPECT_NEAR(queued[0].copy.vertices[0].y, -0.2f, 1e-4) << c.preset;
        EXPECT_EQ(AlphaOf(queued[0]), 148u) << c.preset;
    }
}

TEST_F(CrownMarkKindTest, FinsSpreadBrightenFadeAndGoOff)
{
    CEffectPrim* fins = Launch(prim_kind::kFins);
    PrimLayer& layer = fins->m_layer[0];
    layer.m_active = 1;
    layer.m_scale = 2;
    layer.m_radius = 2;
    layer.m_param[0] = 1;
    ASSERT_TRUE(Step(fins, 7));
    EXPECT_EQ(layer.m_alpha, 35);
    EXPECT_FLOAT_EQ(layer.m_radius, 16);
    EXPECT_FLOAT_EQ(layer.m_scale, 4.0f);
    const auto& queued = Draw(fins);
    ASSERT_EQ(queued.size(), 6u);
    EXPECT_EQ(AlphaOf(queued[0]), 11u);  // a side fin: a third
    EXPECT_EQ(AlphaOf(queued[2]), 35u);  // the middle fin
    ASSERT_TRUE(Step(fins, 3));          // reach 11: the fade starts
    EXPECT_EQ(layer.m_alpha, 33);
    ASSERT_TRUE(Step(fins, 16));
    EXPECT_EQ(layer.m_alpha, 1);
    ASSERT_TRUE(Step(fins));
    EXPECT_EQ(layer.m_active, 0);
    EXPECT_TRUE(Draw(fins).empty());
}

TEST_F(CrownMarkKindTest, RisingSpriteFadesInStepsItsActByHandAndRises)
{
    CEffectPrim* angel = Launch(prim_kind::kRisingSprite);
    angel->m_lifetime = 1000;
    PrimLayer& layer = angel->m_layer[0];
    layer.m_active = 1;
    layer.m_vec[0] = {5, -40, 7};
    angel->m_alpha = 0;
    ASSERT_TRUE(Step(angel, 49));
    EXPECT_FLOAT_EQ(angel->m_alpha, 245);  // style 0: 5 a frame up to 245
    EXPECT_EQ(angel->m_curMotion, 6);      // frames 33, 36, ..., 48
    EXPECT_NEAR(angel->m_pos.y, -40 - 4.9f, 1e-3);
    EXPECT_FLOAT_EQ(angel->m_pos.x, 5);
    ASSERT_TRUE(Step(angel, 52));
    EXPECT_EQ(angel->m_curMotion, 23);
    EXPECT_FLOAT_EQ(angel->m_alpha, 241);  // 4 a frame after frame 100
    ASSERT_TRUE(Step(angel, 40));
    EXPECT_EQ(angel->m_curMotion, 29);

    // Launched at frame 3 it fades in only to 37.
    CEffectPrim* late = Launch(prim_kind::kRisingSprite);
    late->m_layer[0].m_active = 1;
    late->m_layer[0].m_bytes[0] = 1;
    late->m_layer[0].m_bytes[1] = 3;
    late->m_alpha = 0;
    ASSERT_TRUE(Step(late, 49));
    EXPECT_FLOAT_EQ(late->m_alpha, 37);
}

} // namespace

// The solid and flat figures: the steps that face, grow and fade them, and
// the spheres, cones, fans, spikes, boxes, borders, panels, cards, strips
// and columns they draw, over the recording renderer (its projection keeps
// world x, y and z; y grows downward) and the fixed view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"
#include "render/tex_mgr.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

class SolidKindTest : public PrimKindTest {
protected:
    SolidKindTest() { qv::SeedRand(7); }
};

PrimLayer& Lit(CEffectPrim* prim, int k, int16_t alpha = 100, float radius = 10)
{
    PrimLayer& layer = prim->m_layer[k];
    layer.m_active = 1;
    layer.m_alpha = alpha;
    layer.m_radius = radius;
    return layer;
}

// Corner P0..P3 of the n-th quad relative to the primitive: its first
// triangle is P0, P1, P2, its second P3, P2, P0.
C3dVector Corner(const CEffectPrim* prim, const std::vector<Queued>& queued, size_t n, int p)
{
    const D3DTLVERTEX& v = p < 3 ? queued[2 * n].copy.vertices[p] : queued[2 * n + 1].copy.vertices[0];
    return {v.x - prim->m_pos.x, v.y - prim->m_pos.y, v.z - prim->m_pos.z};
}

// --- The steps ---

TEST_F(SolidKindTest, FacingFiguresTurnWithTheMasterOrThePlayer)
{
    master.m_rotation = 270;
    CEffectPrim* sphere = Launch(prim_kind::kFacingSphere);
    PrimLayer& ball = Lit(sphere, 0, 0);
    ASSERT_TRUE(Step(sphere));
    EXPECT_EQ(ball.m_angle, 90);
    // The sphere sits 5 units to the master's side, at angle 180.
    EXPECT_NEAR(ball.m_vec[1].x, -5, 1e-3);
    EXPECT_NEAR(ball.m_vec[1].z, 0, 1e-3);
    EXPECT_EQ(ball.m_alpha, 5);

    // The fans follow the player: a quarter and an eighth past its facing.
    CEffectPrim* fans = Launch(prim_kind::kBladeFans);
    for (int k = 0; k < 4; ++k) Lit(fans, k).m_angle = 11;
    ASSERT_TRUE(Step(fans));
    for (int k = 0; k < 4; ++k) EXPECT_EQ(fans->m_layer[k].m_angle, 11) << "no player: the angle is kept";
    scope.game.hasPlayerFacing = true;
    scope.game.playerFacing = 300;
    fans->m_layer[1].m_mode = 115;
    ASSERT_TRUE(Step(fans));
    const int16_t want[4] = {75, 345, 75, 345};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(fans->m_layer[k].m_angle, want[k]) << k;
    EXPECT_FLOAT_EQ(fans->m_layer[0].m_param[0], -9);
    // The facing plus its offset is truncated as a whole: -10.5 + 45 is 34.
    scope.game.playerFacing = -10.5f;
    ASSERT_TRUE(Step(fans));
    EXPECT_EQ(fans->m_layer[1].m_angle, 34);
    EXPECT_EQ(fans->m_layer[0].m_angle, 124);
}

TEST_F(SolidKindTest, SphereBandClosesByFrame45AndStaysShut)
{
    CEffectPrim* band = Launch(prim_kind::kFacingSphereBand);
    band->m_lifetime = 1000;
    PrimLayer& layer = Lit(band, 0, 0);
    for (int c = 1; c <= 120; ++c) {
        ASSERT_TRUE(Step(band));
        if (c == 40) EXPECT_LE(layer.m_alpha, 20);
        if (c >= 45) EXPECT_EQ(layer.m_alpha, 0) << c;
    }
    // The band climbed a degree a frame and began again at 90.
    EXPECT_FLOAT_EQ(layer.m_param[1], float(120 - 91));
}

TEST_F(SolidKindTest, GrowingFiguresGrowFadeAndSwitchOff)
{
    // Kind 88: 7 % larger every frame, without limit, while it fades.
    CEffectPrim* squares = Launch(prim_kind::kSpreadingSquares);
    PrimLayer& square = Lit(squares, 0, 0, 1);
    ASSERT_TRUE(Step(squares, 10));
    EXPECT_EQ(square.m_alpha, 20);
    ASSERT_TRUE(Step(squares, 60));
    EXPECT_EQ(square.m_alpha, 0);
    EXPECT_NEAR(square.m_radius, std::pow(1.07, 70), 0.05 * std::pow(1.07, 70));

    // Kind 37 from alpha 0: 81 at frame 9, off at frame 90 when its height
    // is full.
    CEffectPrim* box = Launch(prim_kind::kOpenBox);
    PrimLayer& walls = Lit(box, 0, 0);
    walls.m_scale = 12;
    ASSERT_TRUE(Step(box, 9));
    EXPECT_EQ(walls.m_alpha, 81);
    ASSERT_TRUE(Step(box, 80));
    EXPECT_EQ(walls.m_active, 1);
    ASSERT_TRUE(Step(box));
    EXPECT_EQ(walls.m_active, 0);
    EXPECT_FLOAT_EQ(walls.m_param[2], 12);
    // A box launched brighter lives past frame 360 and reads a reduced
    // angle for its height.
    CEffectPrim* long_box = Launch(prim_kind::kOpenBox);
    long_box->m_lifetime = 1000;
    PrimLayer& tall = Lit(long_box, 0, 500);
    tall.m_scale = 10;
    ASSERT_TRUE(Step(long_box, 400));
    EXPECT_EQ(tall.m_active, 1);
    EXPECT_NEAR(tall.m_param[2], 10 * SinDeg(40), 1e-4);

    // Kind 132: below hue 2 the panel starts again with alpha 200 for ever;
    // hue 5 ends with its first fade after frame 300.
    for (float hue : {0.0f, 5.0f}) {
        CEffectPrim* panel = Launch(prim_kind::kPanelRipples);
        panel->m_lifetime = 2000;
        PrimLayer& layer = Lit(panel, 0, 60);
        layer.m_scale = 10;
        layer.m_param[5] = hue;
        int restartsAt200 = 0, lastOn = 0;
        for (int c = 1; c <= 1500; ++c) {
            ASSERT_TRUE(Step(panel));
            restartsAt200 += layer.m_alpha == 200;
            if (layer.m_active) lastOn = c;
        }
        if (hue == 0) {
            EXPECT_EQ(layer.m_active, 1);
            EXPECT_GT(restartsAt200, 3);
        } else {
            EXPECT_EQ(layer.m_active, 0);
            EXPECT_GT(lastOn, 300);
            EXPECT_LT(lastOn, 400);
            EXPECT_EQ(restartsAt200, 0);
        }
    }
}

TEST_F(SolidKindTest, TurningSquareCountsItsFramesOnWithoutALoop)
{
    for (uint8_t loop : {uint8_t(0), uint8_t(1)}) {
        CEffectPrim* prim = Launch(prim_kind::kTurningGroundSquare);
        prim->m_loopFrames = loop;
        prim->m_frameDelay = 1;
        prim->m_texFrameCount = 3;
        Lit(prim, 0);
        ASSERT_TRUE(Step(prim, 7));
        EXPECT_EQ(prim->m_curMotion, loop ? 7 % 3 : 7) << int(loop);
        EXPECT_EQ(prim->m_layer[0].m_angle, 7);
        // Past the last frame the bounded lookup gives the blank texture.
        if (!loop) EXPECT_EQ(prim->TextureAt(prim->m_curMotion), &g_defaultTexture);
    }
}

// --- Spheres, cones and fans ---

TEST_F(SolidKindTest, BandedSphereDrawsTenBandsOfItsArc)
{
    CEffectPrim* prim = Launch(prim_kind::kFacingSphere);
    PrimLayer& layer = Lit(prim, 2, 90, 4);
    layer.m_arcSpan = 180;
    layer.m_angle = 30;
    layer.m_scale = 6;
    const auto& queued = Draw(prim);
    ASSERT_EQ(queued.size(), 200u);
    EXPECT_EQ(RgbOf(queued[0]), 0xFAFAFFu);
    EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::InvSrcAlpha);
    // The first band starts at the bottom pole, the last ends at the top.
    ExpectNear(Corner(prim, queued, 0, 0), {0, -6 + 4, 0}, "bottom pole");
    ExpectNear(Corner(prim, queued, 99, 2), {0, -6 - 4, 0}, "top pole");
    // Band 5 (90..108 degrees up) walks from 30 to 210 in steps of 18.
    const C3dVector equator{4 * CosDeg(48), -6, 4 * SinDeg(48)};
    ExpectNear(Corner(prim, queued, 51, 0), equator, "equator at 48");

    // An arc below ten degrees has no step: nothing is drawn.
    layer.m_arcSpan = 9;
    EXPECT_TRUE(Draw(prim).empty());
}

TEST_F(SolidKindTest, ConeAndSphereBandWalkTheirUprightRings)
{
    // L = 0: the outer ring is the same size round the primitive, the inner
    // one shifted by m_vec[1].
    CEffectPrim* cone = Launch(prim_kind::kFacingCone);
    cone->m_size = 0;
    PrimLayer& ring = Lit(cone, 0, 30, 5);
    ring.m_arcSpan = 360;
    ring.m_angle = 0;
    ring.m_vec[1] = {2, 0, 3};
    const auto& coned = Draw(cone);
    ASSERT_EQ(coned.size(), 40u);
    // Point 5 is at a = 90 (in the plane of D = 0: along x).
    ExpectNear(Corner(cone, coned, 4, 1), {5 + 2, 0, 3}, "inner");
    ExpectNear(Corner(cone, coned, 4, 2), {5, 0, 0}, "outer");

    // Latitude 85.7: edges at 85 and 90, each quad twice.
    CEffectPrim* band = Launch(prim_kind::kFacingSphereBand);
    band->m_size = 0;
    PrimLayer& layer = Lit(band, 1, 30, 10);
    layer.m_arcSpan = 360;
    layer.m_param[1] = 85.7f;
    const auto& banded = Draw(band);
    ASSERT_EQ(banded.size(), 80u);
    ExpectNear(Corner(band, banded, 8, 1), Corner(band, banded, 9, 1), "twice");
    ExpectNear(Corner(band, banded, 8, 1), {10 * SinDeg(85), 0, 0}, "at 85");
    ExpectNear(Corner(band, banded, 8, 2), {10, 0, 0}, "at 90");
}

TEST_F(SolidKindTest, FansFinsAndSpikeTakeTheirAlphasAndColours)
{
    // Blades 0..3 are 0.7 times dimmer each, whole after each step.
    CEffectPrim* fans = Launch(prim_kind::kBladeFans);
    Lit(fans, 1, 200);
    Lit(fans, 3, 200);  // layers 2 and 3 draw nothing
    const auto& blades = Draw(fans);
    ASSERT_EQ(blades.size(), 20u);
    const uint32_t alphas[5] = {46, 67, 97, 139, 200};
    for (size_t j = 0; j < 10; ++j) {
        EXPECT_EQ(AlphaOf(blades[2 * j]), alphas[j % 5]) << j;
        EXPECT_EQ(RgbOf(blades[2 * j]), j % 5 == 4 ? 0xCDCDFFu : 0x6969FFu) << j;
    }

    CEffectPrim* fins = Launch(prim_kind::kFins);
    Lit(fins, 0, 100);
    const auto& finned = Draw(fins);
    ASSERT_EQ(finned.size(), 6u);
    EXPECT_EQ(AlphaOf(finned[0]), 33u);
    EXPECT_EQ(AlphaOf(finned[2]), 100u);
    EXPECT_EQ(AlphaOf(finned[4]), 33u);

    CEffectPrim* spike = Launch(prim_kind::kSpike);
    PrimLayer& tip = Lit(spike, 0, 80, 4);
    tip.m_param[0] = 300;
    tip.m_param[1] = 20;
    tip.m_param[2] = 255;
    tip.m_param[3] = 2;
    const auto& spiked = Draw(spike);
    ASSERT_EQ(spiked.size(), 4u);
    EXPECT_EQ(RgbOf(spiked[0]), 0x2C14FFu);  // 300 keeps its low 8 bits: 44
    ExpectNear(Corner(spike, spiked, 0, 1), {4, -2, 0}, "tip");
}

// --- Boxes, borders, panels and strips ---

TEST_F(SolidKindTest, BoxesDrawTheirWallsFloorAndDiagonals)
{
    CEffectPrim* open = Launch(prim_kind::kOpenBox);
    PrimLayer& box = Lit(open, 0, 5);
    box.m_param[0] = 3, box.m_param[1] = 2, box.m_param[2] = 4;
    const auto& opened = Draw(open);
    ASSERT_EQ(opened.size(), 12u);
    for (size_t n = 0; n < 4; ++n) EXPECT_EQ(AlphaOf(opened[2 * n]), 5u);
    EXPECT_EQ(AlphaOf(opened[8]), 2u);
    EXPECT_EQ(AlphaOf(opened[10]), 2u);
    ExpectNear(Corner(open, opened, 0, 0), {3, -1, 2}, "K0");
    ExpectNear(Corner(open, opened, 0, 2), {3, -5, -2}, "K1 raised");

    CEffectPrim* tinted = Launch(prim_kind::kTintedBox);
    PrimLayer& grey = Lit(tinted, 0, 200);
    grey.m_param[0] = grey.m_param[1] = 2;
    grey.m_param[3] = 2;
    const auto& walls = Draw(tinted);
    ASSERT_EQ(walls.size(), 12u);
    EXPECT_EQ(AlphaOf(walls[0]), 200u);
    EXPECT_EQ(AlphaOf(walls[8]), 255u);
    EXPECT_EQ(RgbOf(walls[8]), 0x505050u);
}

TEST_F(SolidKindTest, TracedBorderPieceTurnsTheCorner)
{
    CEffectPrim* prim = Launch(prim_kind::kTracedBorder);
    PrimLayer& piece = Lit(prim, 2, 90, 18);
    piece.m_param[0] = piece.m_param[1] = 10;
    piece.m_param[2] = 3;
    piece.m_param[3] = 5;
    const auto& queued = Draw(prim);
    ASSERT_EQ(queued.size(), 4u);
    ExpectNear(Corner(prim, queued, 0, 0), {10, -1, -8}, "start");
    ExpectNear(Corner(prim, queued, 0, 1), {10, -1, -10}, "corner");
    ExpectNear(Corner(prim, queued, 1, 1), {7, -1, -10}, "rest");
    ExpectNear(Corner(prim, queued, 1, 2), {7, -4, -10}, "raised");
    EXPECT_EQ(RgbOf(queued[0]), 0x96FA96u);
}

TEST_F(SolidKindTest, PanelAndCardTakeTheirSizesAndHues)
{
    CEffectPrim* panel = Launch(prim_kind::kPanelRipples);
    PrimLayer& layer = Lit(panel, 0, 70);
    layer.m_count = 1;
    EXPECT_TRUE(Draw(panel).empty()) << "w = 0";
    layer.m_param[2] = 6;
    layer.m_param[3] = 3;
    layer.m_param[5] = 8;
    const auto& lit = Draw(panel);
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(RgbOf(lit[0]), 0xFFFFFFu);
    ExpectNear(Corner(panel, lit, 0, 0), {3, 3, 0}, "A");
    ExpectNear(Corner(panel, lit, 0, 2), {-3, -3, 0}, "B raised");

    CEffectPrim* card = Launch(prim_kind::kCard);
    PrimLayer& side = Lit(card, 0, 70, 5);
    side.m_bytes[1] = 2;
    side.m_param[1] = 1;
    side.m_tilt = 90;
    const auto& carded = Draw(card);
    ASSERT_EQ(carded.size(), 2u);
    EXPECT_EQ(RgbOf(carded[0]), 0xE1E150u);
    ExpectNear(Corner(card, carded, 0, 0), {0, -1, 7}, "turned a quarter");
}

TEST_F(SolidKindTest, ScrollingStripCutsItsEndsByTheScroll)
{
    struct Case {
        float scale;
        int count;
        uint8_t style;
        size_t pieces;
        float g;        // the scroll
        float cutEdge;  // piece 0's lower edge, moved towards its upper one
        float cutV;
    };
    // Heights 0, 4, 8, ...: piece h from g - 4h to g - 4(h + 1).
    const Case cases[] = {
        {0, 5, 0, 1, 40, 36, 1},     // q 1: the cut edge reaches the other, no height
        {0, 5, 1, 1, 0, 0, 0},       // reversed: g 0, q 0, the whole piece
        {8, 20, 0, 5, 20, 18, 0.5f}, // q 0.5, p3 / e = 2
    };
    CTexture* frames[3] = {scope.game.GetTexture("effect\\strip_a.tga"), scope.game.GetTexture("effect\\strip_b.tga"),
                           scope.game.GetTexture("effect\\strip_c.tga")};
    for (const Case& c : cases) {
        CEffectPrim* prim = Launch(prim_kind::kScrollingStrip);
        prim->m_texList.assign(frames, frames + 3);
        prim->m_texFrameCount = 3;
        PrimLayer& layer = Lit(prim, 0, 90, 6);
        layer.m_scale = c.scale;
        layer.m_count = c.count;
        layer.m_bytes[1] = c.style;
        for (int h = 0; h < 6; ++h) layer.m_param[h] = float(4 * h);
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 2 * c.pieces) << c.scale;
        EXPECT_NEAR(Corner(prim, queued, 0, 0).y, c.g - 4, 1e-3) << c.scale;
        EXPECT_NEAR(Corner(prim, queued, 0, 2).y, c.cutEdge, 1e-3) << c.scale;
        EXPECT_NEAR(queued[0].copy.vertices[2].tv, c.cutV, 1e-6) << c.scale;
        EXPECT_NEAR(Corner(prim, queued, 0, 1).x, 3, 1e-3);
        if (c.pieces != 5) continue;
        // Slots step along the strip from p3 / e.
        const int want[5] = {2, 0, 1, 2, 0};
        for (size_t h = 0; h < 5; ++h) EXPECT_EQ(queued[2 * h].copy.texture, frames[want[h]]) << h;
    }
}

TEST_F(SolidKindTest, ColumnsJoinTwoRingsAtWorldPoints)
{
    CEffectPrim* column = Launch(prim_kind::kPentagonColumn);
    column->m_pos = {100, 0, 100};
    PrimLayer& layer = Lit(column, 0, 40);
    layer.m_scale = 2;
    layer.m_vec[1] = {10, 0, 20};
    layer.m_vec[3] = {10, -8, 20};
    layer.m_bytes[0] = 13;
    const auto& queued = Draw(column);
    ASSERT_EQ(queued.size(), 10u);
    EXPECT_EQ(RgbOf(queued[0]), 0x5050FFu);
    const D3DTLVERTEX& first = queued[0].copy.vertices[0];
    EXPECT_NEAR(first.x, 12, 1e-3) << "absolute: the primitive's position is not added";
    EXPECT_NEAR(first.z, 20, 1e-3);

    CEffectPrim* cone = Launch(prim_kind::kBreathingConeBand);
    PrimLayer& band = Lit(cone, 0, 40);
    band.m_scale = 2;
    band.m_vec[3] = {0, -8, 0};
    const auto& coned = Draw(cone);
    ASSERT_EQ(coned.size(), 20u);
    EXPECT_NEAR(coned[0].copy.vertices[0].x, 8, 1e-3) << "the lower ring is four times wider";
    EXPECT_NEAR(coned[0].copy.vertices[2].x, 2 * CosDeg(36), 1e-3);
}

// Every kind of these figures, 400 frames with its layers on and spans 0,
// 9, 19 and 360: records within the limit, finite corners, something drawn.
TEST_F(SolidKindTest, EverySolidKindDrawsWithinItsRecordsFor400Frames)
{
    const int kinds[] = {26, 28, 37, 39, 44, 61, 64, 66, 67, 75, 76, 77, 79, 81, 88, 90, 91, 93, 103, 104, 105,
                         106, 114, 129, 132};
    master.m_rotation = 33;
    for (int kind : kinds)
        for (int span : {0, 9, 19, 360}) {
            CEffectPrim* prim = Launch(kind, "effect\\ring_red.tga");
            prim->m_lifetime = 400;
            prim->m_size = float(kind % 3 == 0 ? 101 : 4);
            for (int k = 0; k < 4; ++k) {
                PrimLayer& layer = Lit(prim, k, 120, 6);
                layer.m_arcSpan = int16_t(span);
                layer.m_scale = 5;
                layer.m_angle = int16_t(90 * k);
                layer.m_mode = 3000;
                layer.m_bytes[0] = 3;
                layer.m_bytes[1] = 2;
                for (int p = 0; p < 21; ++p) layer.m_param[p] = float(3 + p);
                layer.m_vec[3] = {0, -10, 0};
            }
            bool drew = false;
            for (int frame = 0; frame < 400; ++frame) {
                if (!Step(prim)) break;
                const auto& queued = Draw(prim);
                ASSERT_LE(queued.size(), size_t(CEffectPrim::kQuadRecordLimit)) << kind;
                drew = drew || !queued.empty();
                for (const Queued& q : queued)
                    for (const D3DTLVERTEX& v : q.copy.vertices)
                        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << kind;
            }
            const bool stepped = kind == 104 || kind == 105 || kind == 106 || kind == 77 || kind == 91 || kind == 93;
            if (!stepped || span >= 20) EXPECT_TRUE(drew) << kind << " span " << span;
        }
}

} // namespace

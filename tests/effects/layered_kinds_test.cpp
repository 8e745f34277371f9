// The layered kinds: the steps they share (facing the camera, the walker,
// the breathing profile), the squares drawn per layer with the floating
// motes, the pulse layers and the falling streak, the crown ring's
// variants and the dome and wave ring walls, frame by frame over the
// recording renderer (its projection keeps world x and y; y grows
// downward) and the fixed view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/prim/prim_layer_steps.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

class LayeredKindTest : public PrimKindTest {
protected:
    LayeredKindTest() { qv::SeedRand(7); }
};

// --- The shared steps ---

TEST(LayeredSteps, FacingTurnsSquaresToTheCamera)
{
    BuildTrigTables();
    struct Case {
        float latitude;
        int pitch;
    };
    for (const Case& c : {Case{-45, 135}, Case{95, 355}, Case{90, 0}, Case{0, 90}})
        EXPECT_EQ(layered::FacingPitch(c.latitude), c.pitch) << c.latitude;
    struct YawCase {
        float longitude;
        int yaw;
    };
    for (const YawCase& c : {YawCase{0, 360}, YawCase{90.7f, 270}, YawCase{359, 1}})
        EXPECT_EQ(layered::FacingYaw(c.longitude), c.yaw) << c.longitude;
}

TEST(LayeredSteps, WalkerSwingsAndTurnsAtRandomPoints)
{
    qv::SeedRand(3);
    struct Case {
        float current, target;
        float nextCurrent;
        float targetLow, targetHigh;  // the target after the step lies here
    };
    const Case cases[] = {
        {0, 0, 0, 359, 359},      // at the floor: stays, and turns up to 359
        {10, 11, 11, 11, 11},     // reaches its target: no turn yet
        {11, 11, 10, 350, 359},   // falls to its target: a new one above
        {20, 20.5f, 21, 0, 20},   // past its target: a new one below
        {359, 400, 359, 400, 400},  // capped at 359, short of the target
        {5, 4, 4, 355, 359},
    };
    for (const Case& c : cases) {
        float current = c.current, target = c.target;
        layered::Walk(current, target);
        EXPECT_EQ(current, c.nextCurrent) << c.current << " " << c.target;
        EXPECT_GE(target, c.targetLow) << c.current << " " << c.target;
        EXPECT_LE(target, c.targetHigh) << c.current << " " << c.target;
    }
    // A long walk stays within the circle.
    float current = 180, target = 90;
    for (int i = 0; i < 5000; ++i) {
        layered::Walk(current, target);
        ASSERT_GE(current, 0.0f);
        ASSERT_LE(current, 359.0f);
    }
}

TEST(LayeredSteps, BreathingSwellsTheWallsByItsAmplitudeEachLayerInItsPhase)
{
    BuildTrigTables();
    PrimLayer layer;
    layer.m_scale = 20;
    for (int k = 0; k < 4; ++k)
        for (int count : {-10, 0, 1, 45, 90, 200, 359, 720}) {
            layer.m_count = count;
            layered::Breathe(layer, k, 0.3f);
            for (int j = 0; j < 21; ++j) {
                ASSERT_GE(layer.m_param[j], 0.7f * 20 - 1e-3f) << k << " " << count << " " << j;
                ASSERT_LE(layer.m_param[j], 1.3f * 20 + 1e-3f) << k << " " << count << " " << j;
            }
            EXPECT_FLOAT_EQ(layer.m_param[0], 20.0f);
            EXPECT_NEAR(layer.m_param[20], 20.0f, 1e-3f);
        }
    // Layer 1 is a quarter turn ahead of layer 0; the upper layers run twice
    // as fast: at count 45 layer 2 is at 180 + 90 of its phase.
    layer.m_count = 0;
    layered::Breathe(layer, 1, 0.3f);
    EXPECT_NEAR(layer.m_param[10], 26.0f, 1e-3f);
    layer.m_count = 45;
    layered::Breathe(layer, 2, 0.3f);
    EXPECT_NEAR(layer.m_param[10], 14.0f, 1e-3f);
}

TEST_F(LayeredKindTest, ALayerStartedBelowZeroBeginsItsChangesThatManyFramesLate)
{
    // The swelling columns change a layer only while its counter is above 0.
    CEffectPrim* columns = Launch(57);
    columns->m_lifetime = 1000;
    PrimLayer& layer = columns->m_layer[0];
    layer.m_active = 1;
    layer.m_count = -10;
    layer.m_bytes[1] = 40;
    ASSERT_TRUE(Step(columns, 10));
    EXPECT_EQ(layer.m_scale, 0.0f);
    ASSERT_TRUE(Step(columns));
    EXPECT_NEAR(layer.m_scale, 40 * SinDeg(2), 1e-4);
}

// --- Squares drawn per layer ---

// A mote square in layer k at (x, y, z), style set on layer 0.
void Square(CEffectPrim* prim, int k, int16_t alpha, C3dVector at, float radius = 10)
{
    PrimLayer& layer = prim->m_layer[k];
    layer.m_active = 1;
    layer.m_alpha = alpha;
    layer.m_radius = radius;
    layer.m_vec[0] = at;
}

TEST_F(LayeredKindTest, LayerSquaresColourAndBlendByLayerZerosStyle)
{
    struct Case {
        uint8_t style, subStyle;
        int16_t alpha;
        size_t triangles;
        uint32_t rgb, drawnAlpha;
        RenderBlend dest;
    };
    const Case cases[] = {
        {0, 0, 120, 2, 0xFFFFFF, 120, RenderBlend::InvSrcAlpha},
        {1, 0, 120, 2, 0x9696FA, 120, RenderBlend::One},
        {5, 0, 120, 0, 0, 0, RenderBlend::One},  // not a style: nothing
        {9, 2, 120, 2, 0xFFCD87, 120, RenderBlend::InvSrcAlpha},
        {9, 6, 120, 2, 0xFFFFFF, 120, RenderBlend::One},
        {9, 7, 120, 0, 0, 0, RenderBlend::One},
        {14, 0, 120, 2, 0x5E0000, 120, RenderBlend::InvSrcAlpha},
        {18, 0, 120, 2, 0xFFFFFF, 60, RenderBlend::One},  // half the alpha
        {23, 0, 120, 2, 0xFFFFFF, 120, RenderBlend::One},
        {0, 0, 0, 0, 0, 0, RenderBlend::One},  // alpha 0: nothing
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = Launch(33);
        prim->m_layer[0].m_bytes[2] = c.style;
        prim->m_layer[0].m_bytes[3] = c.subStyle;
        Square(prim, 0, c.alpha, {5, -30, 7});
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), c.triangles) << int(c.style) << "/" << int(c.subStyle);
        if (!c.triangles) continue;
        EXPECT_EQ(RgbOf(queued[0]), c.rgb) << int(c.style);
        EXPECT_EQ(AlphaOf(queued[0]), c.drawnAlpha) << int(c.style);
        EXPECT_EQ(queued[0].copy.srcBlend, RenderBlend::SrcAlpha) << int(c.style);
        EXPECT_EQ(queued[0].copy.destBlend, c.dest) << int(c.style);
    }
}

TEST_F(LayeredKindTest, LayerSquaresFaceTheCameraAroundTheirPoint)
{
    // Yaw 0 and pitch 90 stand the square upright in the screen plane: its
    // corners lie 10 from (5, -30) in x and y, the texture whole.
    CEffectPrim* prim = Launch(33);
    prim->m_layer[0].m_mode = 0;
    prim->m_layer[1].m_mode = 90;
    Square(prim, 2, 200, {5, -30, 7});
    prim->m_layer[2].m_param[8] = 400;  // an out-of-range pulse starts over
    const auto& queued = Draw(prim);
    ASSERT_EQ(queued.size(), 2u);
    const DrawBounds b = BoundsOf(queued);
    EXPECT_NEAR(b.minX, -5, 1e-3);
    EXPECT_NEAR(b.maxX, 15, 1e-3);
    EXPECT_NEAR(b.minY, -40, 1e-3);
    EXPECT_NEAR(b.maxY, -20, 1e-3);
    EXPECT_EQ(prim->m_layer[2].m_param[8], 0.0f);
    EXPECT_EQ(queued[0].copy.vertices[0].tu, 0.0f);
    EXPECT_EQ(queued[0].copy.vertices[0].tv, 1.0f);
    EXPECT_EQ(queued[0].copy.vertices[2].tu, 1.0f);
    EXPECT_EQ(queued[0].copy.vertices[2].tv, 0.0f);
    // The shift flag moves every corner 4 along the square's own x.
    prim->m_layer[2].m_param[9] = 10.0f;
    EXPECT_NEAR(BoundsOf(Draw(prim)).minX, -1, 1e-3);
}

TEST_F(LayeredKindTest, InTheDimWorldSquaresAreDrawnAtOneHundredAtMost)
{
    struct Case {
        const char* world;
        int16_t alpha;
        uint32_t drawn;
        int16_t kept;
    };
    for (const Case& c : {Case{"ush_fild01.rsw", 200, 100, 100}, Case{"ush_fild01.rsw", 60, 60, 60},
                          Case{"ush_fild01", 200, 200, 200}, Case{"", 200, 200, 200}}) {
        scope.game.worldName = c.world;
        CEffectPrim* prim = Launch(33);
        Square(prim, 0, c.alpha, {});
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 2u) << c.world;
        EXPECT_EQ(AlphaOf(queued[0]), c.drawn) << c.world;
        EXPECT_EQ(prim->m_layer[0].m_alpha, c.kept) << c.world;
    }
}

TEST_F(LayeredKindTest, FloatingMotesComeBackAboveTheGroundAndDriftByVariant)
{
    scope.scene.ground = 50;
    effect->m_pos = {100, 0, 200};
    // Variant 3: every mote that comes back stands 20..24 above the ground
    // (y grows downward) within 150 of its owner, and fades in for at most
    // 170 frames.
    CEffectPrim* motes = Launch(33);
    motes->m_lifetime = 100000;
    for (int k = 0; k < 4; ++k) {
        Square(motes, k, 1, {});
        motes->m_layer[k].m_param[7] = 3;
        motes->m_layer[k].m_angle = int16_t(200 + 40 * k);
    }
    int respawns = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        ASSERT_TRUE(Step(motes));
        for (const PrimLayer& layer : motes->m_layer) {
            ASSERT_LE(layer.m_alpha, 170);
            if (layer.m_count != 0) continue;
            ++respawns;
            EXPECT_GE(layer.m_vec[0].y, 50 - 24.0f);
            EXPECT_LE(layer.m_vec[0].y, 50 - 20.0f);
            EXPECT_LE(std::abs(layer.m_vec[0].x - 100), 150.0f);
            EXPECT_LE(std::abs(layer.m_vec[0].z - 200), 150.0f);
        }
    }
    EXPECT_GT(respawns, 4);
    // Variant 4 only ever drifts toward +x.
    CEffectPrim* drift = Launch(33);
    drift->m_lifetime = 100000;
    Square(drift, 0, 1, {});
    drift->m_layer[0].m_param[7] = 4;
    drift->m_layer[0].m_angle = 30000;
    drift->m_layer[0].m_param[0] = 200;  // a walker in the half of negative sines
    float last = 0;
    for (int frame = 0; frame < 600; ++frame) {
        ASSERT_TRUE(Step(drift));
        ASSERT_GE(drift->m_layer[0].m_vec[0].x, last);
        last = drift->m_layer[0].m_vec[0].x;
    }
    EXPECT_GT(last, 10.0f);
    // Variant 99 keeps still; its pulse still turns.
    CEffectPrim* still = Launch(33);
    Square(still, 0, 50, {1, 2, 3});
    still->m_layer[0].m_param[7] = 99;
    ASSERT_TRUE(Step(still, 5));
    EXPECT_EQ(still->m_layer[0].m_vec[0].x, 1.0f);
    EXPECT_EQ(still->m_layer[0].m_count, 0);
    EXPECT_EQ(still->m_layer[0].m_param[8], 5.0f);
    // The facing step turns layers 0 and 1 to the default camera.
    EXPECT_EQ(still->m_layer[0].m_mode, 360);
    EXPECT_EQ(still->m_layer[1].m_mode, 135);
}

TEST_F(LayeredKindTest, PulseLayersFlashInOverEightFramesAndAreGoneThreeLater)
{
    CEffectPrim* pulse = Launch(73);
    pulse->m_lifetime = 1000;
    pulse->m_layer[0].m_active = 1;
    pulse->m_layer[1].m_active = 1;
    pulse->m_layer[1].m_mode = 1;
    pulse->m_layer[1].m_tilt = -5;
    std::vector<int> first, second;
    for (int frame = 0; frame < 12; ++frame) {
        ASSERT_TRUE(Step(pulse));
        first.push_back(pulse->m_layer[0].m_alpha);
        second.push_back(pulse->m_layer[1].m_alpha);
    }
    EXPECT_EQ(first, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 50, 20, 0, 0}));
    EXPECT_EQ(second, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 10, 0, 0, 0}));
    EXPECT_EQ(pulse->m_layer[0].m_active, 0);
    EXPECT_EQ(pulse->m_layer[1].m_tilt, 0);
}

TEST_F(LayeredKindTest, FallingStreakIsAThinAddedTriangleThatSinksFive)
{
    CEffectPrim* streak = Launch(20);
    streak->m_pos = {30, -40, 5};
    ASSERT_TRUE(Step(streak, 2));
    EXPECT_EQ(streak->m_pos.y, -30.0f);
    const auto& queued = Draw(streak);
    ASSERT_EQ(queued.size(), 1u);
    const RenderTriangle& t = queued[0].copy;
    EXPECT_EQ(queued[0].flags, 5u);
    EXPECT_EQ(t.srcBlend, RenderBlend::SrcAlpha);
    EXPECT_EQ(t.destBlend, RenderBlend::One);
    EXPECT_EQ(t.vertices[0].diffuse, 0x9CFFFFFFu);
    EXPECT_EQ(t.vertices[1].diffuse, 0x9BFFFFFFu);
    EXPECT_EQ(t.vertices[2].diffuse, 0x9BFFFFFFu);
    EXPECT_EQ(t.vertices[0].x, 30.0f);
    EXPECT_EQ(t.vertices[1].x, 31.0f);
    EXPECT_EQ(t.vertices[2].y, -40.0f);
    for (const D3DTLVERTEX& v : t.vertices) EXPECT_FLOAT_EQ(v.rhw, 0.999999f);
}

// --- The crown ring renderers ---

// The u at corner 0 of a quad's first triangle, in 21sts.
int SegmentOf(const Queued& q) { return int(std::lround(q.copy.vertices[0].tu * 21)); }

TEST_F(LayeredKindTest, CrownRingsWalkTheirArcByTheirRenderersStep)
{
    struct Case {
        int kind;  // 63 draws the crown ring, 36 the coarse one, 62 the raised one, 34 the swirl
        int arc;
        size_t quads;
        int lastSegment;
    };
    const Case cases[] = {
        {63, 360, 20, 19}, {63, 90, 22, 19}, {63, 19, 0, 0},  {36, 360, 10, 9}, {36, 9, 0, 0},
        {62, 360, 21, 19}, {62, 20, 0, 0},   {34, 360, 8, 7}, {34, 8, 0, 0},
    };
    for (const Case& c : cases) {
        CEffectPrim* ring = Launch(c.kind);
        RingLayer(ring->m_layer[0], c.arc, 8);
        RingLayer(ring->m_layer[1], 360, 8);
        ring->m_layer[1].m_active = 2;  // only 1 is on
        const auto& queued = Draw(ring);
        ASSERT_EQ(queued.size(), 2 * c.quads) << c.kind << " " << c.arc;
        if (!c.quads) continue;
        EXPECT_EQ(SegmentOf(queued.back()), c.lastSegment) << c.kind << " " << c.arc;
    }
    // S = 90: the step is 4; the last three quads use segment 19 and the
    // ring ends at 88 degrees.
    CEffectPrim* arc = Launch(63);
    RingLayer(arc->m_layer[0], 90, 8);
    const auto& queued = Draw(arc);
    for (size_t q = 38; q < 44; q += 2) EXPECT_EQ(SegmentOf(queued[q]), 19) << q;
    EXPECT_NEAR(queued.back().copy.vertices[1].x, 10 * CosDeg(88), 1e-3);
    EXPECT_NEAR(queued.back().copy.vertices[1].z, 10 * SinDeg(88), 1e-3);
    // The raised ring at 360 snaps its last two points to the start: its
    // last quad has no width.
    CEffectPrim* raised = Launch(62);
    RingLayer(raised->m_layer[0], 360, 8);
    raised->m_layer[0].m_angle = 40;
    raised->m_layer[0].m_scale = 5;
    const auto& lifted = Draw(raised);
    ASSERT_EQ(lifted.size(), 42u);
    const RenderTriangle& last = lifted[40].copy;
    EXPECT_NEAR(last.vertices[0].x, last.vertices[1].x, 1e-4);
    EXPECT_NEAR(last.vertices[0].z, last.vertices[1].z, 1e-4);
    EXPECT_NEAR(lifted[0].copy.vertices[0].y, -5, 1e-4);   // its foot raised by m_scale
    EXPECT_NEAR(lifted[0].copy.vertices[2].y, -13, 1e-4);  // and its top by the wall above it
}

TEST_F(LayeredKindTest, CrownRingLiftAndCoarseOffsetFollowTheirExactMarkers)
{
    struct LiftCase {
        float scale;
        float foot, top;
    };
    for (const LiftCase& c : {LiftCase{6.001f, -2, -10}, LiftCase{6.0f, 0, -8}, LiftCase{24.001f, -1, -9},
                              LiftCase{24.0f, 0, -8}}) {
        CEffectPrim* ring = Launch(63);
        RingLayer(ring->m_layer[0], 360, 8);
        ring->m_layer[0].m_scale = c.scale;
        const auto& queued = Draw(ring);
        EXPECT_NEAR(queued[0].copy.vertices[0].y, c.foot, 1e-4) << c.scale;
        EXPECT_NEAR(queued[0].copy.vertices[2].y, c.top, 1e-4) << c.scale;
    }
    struct OffsetCase {
        float marker;
        int turn;
        float x, z;  // where the first foot stands
    };
    // The offset (20, 0) turned by layer 2's m_mode: 90 puts it on +z.
    for (const OffsetCase& c : {OffsetCase{1234.5f, 0, 30, 0}, OffsetCase{1234.5f, 90, 10, 20},
                                OffsetCase{1234.0f, 90, 10, 0}}) {
        CEffectPrim* ring = Launch(36);
        RingLayer(ring->m_layer[0], 360, 8);
        ring->m_layer[0].m_vec[0] = {20, c.marker, 0};
        ring->m_layer[2].m_mode = int16_t(c.turn);
        const auto& queued = Draw(ring);
        ASSERT_EQ(queued.size(), 20u);
        EXPECT_NEAR(queued[0].copy.vertices[0].x, c.x, 1e-3) << c.marker << " " << c.turn;
        EXPECT_NEAR(queued[0].copy.vertices[0].z, c.z, 1e-3) << c.marker << " " << c.turn;
    }
}

TEST_F(LayeredKindTest, SwirlAnchoredBandAndRainbowRingsDrawWhereTheirLayersSay)
{
    // The swirl's corners shift by its two signed bytes.
    CEffectPrim* swirl = Launch(34);
    RingLayer(swirl->m_layer[0], 360, 0);
    swirl->m_layer[0].m_bytes[0] = uint8_t(-3);
    swirl->m_layer[0].m_bytes[1] = 4;
    const auto& swirled = Draw(swirl);
    ASSERT_FALSE(swirled.empty());
    EXPECT_NEAR(swirled[0].copy.vertices[0].x, 7, 1e-3);
    EXPECT_NEAR(swirled[0].copy.vertices[0].z, 4, 1e-3);
    // The anchored ring stands at m_offset in the world, blue and added.
    CEffectPrim* anchored = Launch(121);
    anchored->m_pos = {500, 500, 500};
    anchored->m_offset = {40, -3, 60};
    RingLayer(anchored->m_layer[0], 360, 8);
    const auto& held = Draw(anchored);
    ASSERT_EQ(held.size(), 40u);
    EXPECT_NEAR(held[0].copy.vertices[0].x, 50, 1e-3);
    EXPECT_NEAR(held[0].copy.vertices[0].y, -3, 1e-3);
    EXPECT_NEAR(held[0].copy.vertices[0].z, 60, 1e-3);
    EXPECT_EQ(RgbOf(held[0]), 0x5A5AFFu);
    EXPECT_EQ(held[0].copy.destBlend, RenderBlend::One);
    EXPECT_NEAR(held[2].copy.vertices[0].tu, 1.0f / 21, 1e-5);
    // The rolled band at tilt 0 is an upright wall from -E to +E, shifted by K.
    CEffectPrim* band = Launch(77);
    RingLayer(band->m_layer[0], 360, 0, 0);
    band->m_layer[0].m_scale = 6;
    band->m_layer[0].m_param[0] = -20;
    const DrawBounds rolled = BoundsOf(Draw(band));
    EXPECT_NEAR(rolled.minY, -26, 1e-3);
    EXPECT_NEAR(rolled.maxY, -14, 1e-3);
    // The rainbow: seven bands of 21 quads; at tilt 90 the arc lies in x = 0.
    CEffectPrim* rainbow = Launch(93);
    RingLayer(rainbow->m_layer[0], 360, 0, 90);
    const auto& arcs = Draw(rainbow);
    ASSERT_EQ(arcs.size(), 2u * 7 * 21);
    for (const Queued& q : arcs)
        for (const D3DTLVERTEX& v : q.copy.vertices) ASSERT_NEAR(v.x, 0, 1e-4);
    EXPECT_EQ(RgbOf(arcs.front()), 0xFF0000u);
    EXPECT_EQ(RgbOf(arcs.back()), 0xFF00FFu);
    // Four closed rainbows pass the record limit: the draw stops there.
    for (int k = 1; k < 4; ++k) RingLayer(rainbow->m_layer[k], 360, 0, 90);
    EXPECT_LE(Draw(rainbow).size(), size_t(CEffectPrim::kQuadRecordLimit));
    // A rainbow arc under the step count draws nothing.
    for (PrimLayer& layer : rainbow->m_layer) layer.m_arcSpan = 19;
    EXPECT_TRUE(Draw(rainbow).empty());
}

// --- Dome and wave ring walls ---

// A dome layer of full height `s`, on, from a counter of 0.
void Dome(PrimLayer& layer, float s)
{
    RingLayer(layer, 360, 0);
    layer.m_alpha = 0;
    layer.m_scale = s;
}

TEST_F(LayeredKindTest, GrowingDomesRiseAlongAQuarterSineOverNinetyFrames)
{
    struct Case {
        int frames, point;
        float length;
    };
    const Case cases[] = {
        {45, 10, 10 * SinDeg(45)}, {45, 0, 0}, {45, 20, 0}, {45, 5, 10 * SinDeg(45) * SinDeg(45)},
        {90, 5, 10 * SinDeg(45)},  {90, 10, 10}, {200, 10, 10},
    };
    for (const Case& c : cases) {
        CEffectPrim* dome = Launch(23);
        dome->m_lifetime = 1000;
        Dome(dome->m_layer[0], 10);
        ASSERT_TRUE(Step(dome, c.frames));
        EXPECT_NEAR(dome->m_layer[0].m_param[c.point], c.length, 1e-3) << c.frames << " " << c.point;
    }
    // A preset of exactly 3.0 steps layer 3 only.
    CEffectPrim* top = Launch(23);
    top->m_lifetime = 1000;
    top->m_size = 3.0f;
    for (PrimLayer& layer : top->m_layer) Dome(layer, 10);
    ASSERT_TRUE(Step(top, 30));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(top->m_layer[k].m_count, 0) << k;
        EXPECT_EQ(top->m_layer[k].m_param[10], 0.0f) << k;
        EXPECT_EQ(top->m_layer[k].m_angle, 0) << k;
    }
    EXPECT_EQ(top->m_layer[3].m_count, 30);
    EXPECT_EQ(top->m_layer[3].m_alpha, 60);  // +8 a frame up to 60
    EXPECT_GT(top->m_layer[3].m_param[10], 0.0f);
    // A counter started below zero reads reduced angles: the walls stay
    // within the dome.
    CEffectPrim* late = Launch(23);
    late->m_lifetime = 1000;
    Dome(late->m_layer[0], 10);
    late->m_layer[0].m_count = -400;
    ASSERT_TRUE(Step(late, 3));
    for (float wall : late->m_layer[0].m_param) EXPECT_TRUE(wall >= 0 && wall <= 10);
}

TEST_F(LayeredKindTest, DomeKindsFadeSwingAndFreezeAsTheirShapesSay)
{
    // Kind 25: after frame 90 layer 3's points swing between 0.1 and 1.0 of
    // their height, once round in 360 frames.
    CEffectPrim* pulse = Launch(25);
    pulse->m_lifetime = 10000;
    Dome(pulse->m_layer[3], 10);
    ASSERT_TRUE(Step(pulse, 91));
    float low = 1e9f, high = -1e9f;
    for (int frame = 0; frame < 360; ++frame) {
        ASSERT_TRUE(Step(pulse));
        low = std::min(low, pulse->m_layer[3].m_param[10]);
        high = std::max(high, pulse->m_layer[3].m_param[10]);
    }
    EXPECT_NEAR(low, 1.0f, 1e-3);
    EXPECT_NEAR(high, 10.0f, 1e-3);
    // Kind 118: S keeps growing after frame 90, the walls stay as they were.
    CEffectPrim* spin = Launch(118);
    spin->m_lifetime = 1000;
    Dome(spin->m_layer[0], 10);
    ASSERT_TRUE(Step(spin, 91));
    const float frozen = spin->m_layer[0].m_param[10], grown = spin->m_layer[0].m_scale;
    ASSERT_TRUE(Step(spin, 50));
    EXPECT_EQ(spin->m_layer[0].m_param[10], frozen);
    EXPECT_GT(spin->m_layer[0].m_scale, grown);
    // Kind 121: an owner offset past 50 caps the alpha, nothing from 90.
    struct OffsetCase {
        float x;
        int most;
    };
    for (const OffsetCase& c : {OffsetCase{0, 180}, OffsetCase{80, 50}, OffsetCase{90, 0}, OffsetCase{120, 0}}) {
        CEffectPrim* anchored = Launch(121);
        anchored->m_lifetime = 1000;
        anchored->m_ownerOffset.x = c.x;
        Dome(anchored->m_layer[0], 10);
        int seen = 0;
        for (int frame = 0; frame < 100; ++frame) {
            ASSERT_TRUE(Step(anchored));
            seen = std::max(seen, int(anchored->m_layer[0].m_alpha));
        }
        EXPECT_EQ(seen, c.most) << c.x;
    }
    // Kind 60 with fade frame 30 and style 1: up 5 a frame for 15 frames,
    // held, down 2 a frame from frame 30; a fade frame below 0 never fades.
    CEffectPrim* wave = Launch(60);
    wave->m_lifetime = 1000;
    Dome(wave->m_layer[0], 10);
    wave->m_layer[0].m_mode = 30;
    wave->m_layer[0].m_bytes[0] = 1;
    Dome(wave->m_layer[1], 10);
    wave->m_layer[1].m_mode = -1;
    std::vector<int> alphas;
    for (int frame = 0; frame < 34; ++frame) {
        ASSERT_TRUE(Step(wave));
        alphas.push_back(wave->m_layer[0].m_alpha);
    }
    EXPECT_EQ(alphas[14], 75);
    EXPECT_EQ(alphas[28], 75);
    EXPECT_EQ(alphas[29], 73);
    EXPECT_EQ(alphas[33], 65);
    EXPECT_EQ(wave->m_layer[1].m_alpha, 75);
    // Kind 41: no wall before frame 200, whatever its height.
    CEffectPrim* column = Launch(41);
    column->m_lifetime = 1000;
    Dome(column->m_layer[0], 500);
    column->m_layer[0].m_alpha = 100;
    for (int frame = 1; frame < 200; ++frame) {
        ASSERT_TRUE(Step(column));
        ASSERT_EQ(column->m_layer[0].m_param[7], 0.0f) << frame;
    }
    EXPECT_NEAR(BoundsOf(Draw(column)).minY, 0, 1e-4);
    ASSERT_TRUE(Step(column, 31));
    EXPECT_NEAR(column->m_layer[0].m_param[7], 500 * SinDeg(30), 1e-3);
}

TEST_F(LayeredKindTest, BreathingWobblingAndSinkingDomesKeepTheirShapes)
{
    struct Case {
        int kind;
        float lowFactor, highFactor;  // point 10 against S
    };
    for (const Case& c : {Case{24, 0.7f, 1.3f}, Case{50, 0.7f, 1.3f}, Case{31, 0.85f, 1.15f}}) {
        CEffectPrim* dome = Launch(c.kind);
        dome->m_lifetime = 1000;
        for (PrimLayer& layer : dome->m_layer) Dome(layer, 20);
        dome->m_layer[0].m_tilt = 60;
        float low = 1e9f, high = -1e9f;
        for (int frame = 0; frame < 400; ++frame) {
            ASSERT_TRUE(Step(dome));
            for (const PrimLayer& layer : dome->m_layer) {
                low = std::min(low, layer.m_param[10]);
                high = std::max(high, layer.m_param[10]);
                ASSERT_NEAR(layer.m_param[0], 0, 1e-4) << c.kind;
            }
        }
        EXPECT_NEAR(low, 20 * c.lowFactor, 0.05) << c.kind;
        EXPECT_NEAR(high, 20 * c.highFactor, 0.05) << c.kind;
        if (c.kind == 31) EXPECT_EQ(dome->m_layer[0].m_tilt, 40);  // leans back to 40 at most
        if (c.kind == 50) EXPECT_NEAR(dome->m_layer[0].m_radius, 3 + SinDeg(dome->m_layer[0].m_mode), 1e-5);
    }
}

// Every kind this family draws, over 400 frames with its layers on:
// records within the limit, one blend pair per kind, its texture and
// finite corners.
TEST_F(LayeredKindTest, EveryLayeredKindDrawsWithinItsRecordsFor400Frames)
{
    const int kinds[] = {20, 23, 24, 25, 30, 31, 33, 34, 36, 41, 42, 45, 47, 49, 50,  53,  58,  59,  62, 63,
                         65, 73, 77, 87, 91, 93, 97, 107, 108, 110, 113, 116, 118, 121, 123, 127, 139, 169};
    for (int kind : kinds) {
        CEffectPrim* prim = Launch(kind, "effect\\ring_red.tga");
        CTexture* texture = prim->m_texList[0];
        prim->m_lifetime = 400;
        prim->m_size = 4;
        for (int k = 0; k < 4; ++k) {
            RingLayer(prim->m_layer[k], 360, 12, 70);
            prim->m_layer[k].m_scale = 12;
            prim->m_layer[k].m_param[7] = float(k);
        }
        prim->m_layer[0].m_bytes[2] = 7;
        bool drew = false;
        for (int frame = 0; frame < 400; ++frame) {
            if (!Step(prim)) break;
            const auto& queued = Draw(prim);
            ASSERT_LE(queued.size(), size_t(CEffectPrim::kQuadRecordLimit)) << kind;
            for (const Queued& q : queued) {
                drew = true;
                if (kind != 20) ASSERT_EQ(q.copy.texture, texture) << kind;
                ASSERT_EQ(q.copy.srcBlend, queued[0].copy.srcBlend) << kind;
                ASSERT_EQ(q.copy.destBlend, queued[0].copy.destBlend) << kind;
                for (const D3DTLVERTEX& v : q.copy.vertices)
                    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::abs(v.x) < 1e4f) << kind;
            }
        }
        EXPECT_TRUE(drew) << kind;
    }
}

} // namespace

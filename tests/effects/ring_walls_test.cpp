// The cylinder rings (bursts, swelling, repeating, throbbing, swirling and
// raised rings) and the strip ring walls with the light pillars, frame by
// frame over the recording renderer (its projection keeps world x, y and
// z; y grows downward) and the fixed view.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/project_rand.h"
#include "render/tex_mgr.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

class RingWallTest : public PrimKindTest {
protected:
    RingWallTest() { qv::SeedRand(11); }

    // A primitive of `kind` with layer 0 a closed ring of walls of 8,
    // dark and at its first frame; the other layers off.
    CEffectPrim* Ring(int kind, int lifetime = 1000)
    {
        CEffectPrim* prim = Launch(kind);
        prim->m_lifetime = lifetime;
        RingLayer(prim->m_layer[0], 360, 8);
        prim->m_layer[0].m_alpha = 0;
        prim->m_layer[0].m_scale = 8;
        return prim;
    }
};

// --- The cylinder rings ---

// A burst column brightens while its radius is below the top, then fades
// and, once dark, starts again at its restart radius and lean. The lean
// is kept high here so that its countdown never darkens the layer.
TEST_F(RingWallTest, BurstColumnsBrightenToTheirTopThenFadeAndStartAgain)
{
    struct Case {
        int kind, mode;
        float radius, base;  // the start (and restart) radius; m_vec[1].x
        int brighten, brightFrames, peak, fade;
        int restartFrame;
        int restartTilt;
    };
    const Case cases[] = {
        {30, 0, 3.37f, 0, 10, 9, 90, 3, 39, 74},    // 3.37 to 4.0 in 9 frames
        {30, 22, 3.37f, 0, 5, 9, 45, 3, 24, 64},    // the slow cast variant
        {36, 0, 2.14f, 0, 20, 9, 180, 2, 99, 74},   // 2.14 to 2.5: alpha 180
        {169, 0, 2.0f, 2.0f, 10, 25, 200, 2, 125, 74},  // from its base to one beyond, capped at 200
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = Ring(c.kind);
        PrimLayer& layer = prim->m_layer[0];
        layer.m_radius = c.radius;
        layer.m_vec[1].x = c.base;
        layer.m_tilt = 300;
        layer.m_mode = int16_t(c.mode);
        for (int frame = 1; frame <= c.brightFrames; ++frame) {
            ASSERT_TRUE(Step(prim));
            ASSERT_EQ(layer.m_alpha, std::min(frame * c.brighten, c.peak)) << c.kind << " frame " << frame;
        }
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(layer.m_alpha, c.peak - c.fade) << c.kind;
        ASSERT_TRUE(Step(prim, c.restartFrame - c.brightFrames - 2));
        EXPECT_GT(layer.m_alpha, 0) << c.kind;
        EXPECT_GT(layer.m_radius, c.radius + 0.5f) << c.kind;
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(layer.m_alpha, 0) << c.kind;
        EXPECT_FLOAT_EQ(layer.m_radius, c.radius) << c.kind;
        EXPECT_EQ(layer.m_tilt, c.restartTilt) << c.kind;
        EXPECT_EQ(layer.m_count, c.restartFrame) << c.kind;
        // The walls bulge round the height by 30 %.
        EXPECT_NEAR(layer.m_param[10], 8 + 0.3f * 8 * SinDeg(90) * SinDeg(c.restartFrame), 1e-4) << c.kind;
    }
    // Once the lean has counted down below 10 the layer goes dark; above
    // its top that starts it again.
    CEffectPrim* leaning = Ring(36);
    PrimLayer& lean = leaning->m_layer[0];
    lean.m_radius = 2.6f;
    lean.m_tilt = 12;
    lean.m_alpha = 100;
    ASSERT_TRUE(Step(leaning, 2));
    EXPECT_EQ(lean.m_alpha, 96);
    EXPECT_EQ(lean.m_tilt, 10);
    ASSERT_TRUE(Step(leaning));
    EXPECT_EQ(lean.m_alpha, 0);
    EXPECT_EQ(lean.m_tilt, 74);
    EXPECT_FLOAT_EQ(lean.m_radius, 2.14f);
}

TEST_F(RingWallTest, CastColumnsStayDarkOnceTheirLastThirtyFramesHaveBegun)
{
    // The first burst ends at frame 39, past 60 - 30: no new one starts.
    CEffectPrim* prim = Ring(30, 60);
    PrimLayer& layer = prim->m_layer[0];
    layer.m_radius = 3.37f;
    layer.m_tilt = 300;
    ASSERT_TRUE(Step(prim, 39));
    EXPECT_EQ(layer.m_alpha, 0);
    for (int frame = 40; frame <= 60; ++frame) {
        ASSERT_TRUE(Step(prim));
        ASSERT_EQ(layer.m_alpha, 0) << frame;
    }
    EXPECT_GT(layer.m_radius, 5.0f);
    EXPECT_FALSE(Step(prim));  // the lifetime ends the primitive
}

TEST_F(RingWallTest, SwellingColumnsOfANegativeHeightSwellInward)
{
    CEffectPrim* prim = Ring(57);
    PrimLayer& layer = prim->m_layer[0];
    layer.m_bytes[1] = uint8_t(int8_t(-20));
    for (int frame = 1; frame <= 95; ++frame) {
        ASSERT_TRUE(Step(prim));
        if (frame < 90) ASSERT_LT(layer.m_scale, 0) << frame;
        if (frame < 90) ASSERT_LT(layer.m_param[10], 0) << frame;
        if (frame == 45) EXPECT_FLOAT_EQ(layer.m_scale, -20);
        if (frame >= 90) ASSERT_NEAR(layer.m_scale, 0, 1e-4) << frame;
    }
    // Its walls lean in: the top of the first wall lies inside the ring.
    layer.m_alpha = 100;
    layer.m_tilt = 45;
    for (float& wall : layer.m_param) wall = -4;
    const auto& queued = Draw(prim);
    ASSERT_FALSE(queued.empty());
    EXPECT_LT(std::abs(queued[0].copy.vertices[2].x), std::abs(queued[0].copy.vertices[1].x));
}

// Kind 63: three rings repeat; layer 3 holds the variant and the frames
// elapsed. A ring ends at the first fade-out that finishes past the
// variant's limit.
TEST_F(RingWallTest, RepeatingRingsPulseUntilTheirVariantsLimit)
{
    struct Case {
        int variant;
        float radiusLow, radiusHigh;  // where the ring's radius stays (it moves on while it fades)
        int alphaCap;
        int limit;  // elapsed frames after which a fade-out ends the ring
    };
    const Case cases[] = {
        {1, 0, 15.5f, 240, 120}, {4, 0, 11.5f, 40, 120}, {2, 0, 15.5f, 240, 1400}, {3, 0, 14, 240, 1400}};
    for (const Case& c : cases) {
        CEffectPrim* prim = Launch(63);
        prim->m_lifetime = 3000;
        for (int k = 0; k < 3; ++k) {
            RingLayer(prim->m_layer[k], 360, 10);
            prim->m_layer[k].m_alpha = 0;
            prim->m_layer[k].m_radius = c.variant == 3 ? 14.0f : 0.0f;
        }
        prim->m_layer[3].m_mode = int16_t(c.variant);
        PrimLayer& ring = prim->m_layer[0];
        std::vector<int> fadeEnds;  // the elapsed frames at which a pulse ended
        int maxAlpha = 0;
        for (int frame = 1; frame <= 2000 && ring.m_active == 1; ++frame) {
            const float before = ring.m_radius;
            const int alphaBefore = ring.m_alpha;
            ASSERT_TRUE(Step(prim));
            maxAlpha = std::max<int>(maxAlpha, ring.m_alpha);
            ASSERT_GE(ring.m_radius, c.radiusLow) << c.variant;
            ASSERT_LE(ring.m_radius, c.radiusHigh) << c.variant;
            const bool restarted = c.variant == 3 ? ring.m_radius > before : ring.m_radius < before;
            if (restarted || ring.m_active != 1) fadeEnds.push_back(prim->m_layer[3].m_count);
            // It fades only once past radius 7 (inside it, for variant 3).
            if (!restarted && ring.m_alpha < alphaBefore) {
                if (c.variant == 3)
                    ASSERT_LT(ring.m_radius, 7) << frame;
                else
                    ASSERT_GT(ring.m_radius, 7) << frame;
            }
        }
        EXPECT_EQ(ring.m_active, 0) << c.variant;
        EXPECT_EQ(maxAlpha, c.alphaCap) << c.variant;
        ASSERT_GE(fadeEnds.size(), 2u) << c.variant;
        EXPECT_GT(fadeEnds.back(), c.limit) << c.variant;
        EXPECT_LE(fadeEnds[fadeEnds.size() - 2], c.limit) << c.variant;
        // A switched-off ring is neither stepped nor drawn.
        const int count = ring.m_count;
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(ring.m_count, count);
    }
    // Variant 1 grows at 0.5 a frame; the walls rise along sin(9c) over
    // the first 10 frames.
    CEffectPrim* prim = Ring(63);
    prim->m_layer[0].m_radius = 0;
    prim->m_layer[3].m_mode = 1;
    ASSERT_TRUE(Step(prim, 5));
    EXPECT_FLOAT_EQ(prim->m_layer[0].m_radius, 2.5f);
    EXPECT_NEAR(prim->m_layer[0].m_param[0], 8 * SinDeg(45), 1e-5);
    EXPECT_EQ(prim->m_layer[0].m_alpha, 120);
}

TEST_F(RingWallTest, ThrobbingAndShrinkingCylindersKeepOneHeightAllRound)
{
    // Kind 107: the height runs 0 - 10 - 0 as the radius opens from 3 to
    // 13; the first wrap after frame 50 switches the layer off, an earlier
    // one starts it again.
    struct Case {
        int startCount;
        int offFrame;  // the processed frame at which the layer is off
    };
    for (const Case& c : {Case{0, 100}, Case{-60, 200}}) {
        CEffectPrim* prim = Ring(107);
        PrimLayer& layer = prim->m_layer[0];
        layer.m_radius = 3;
        layer.m_count = c.startCount;
        int frame = 0;
        while (layer.m_active == 1 && frame < 400) {
            ASSERT_TRUE(Step(prim));
            ++frame;
            if (frame == 50) {
                EXPECT_NEAR(layer.m_scale, 10, 0.01f);
                EXPECT_EQ(layer.m_tilt, 65);
                EXPECT_EQ(layer.m_alpha, 100);
            }
            for (float wall : layer.m_param) ASSERT_EQ(wall, std::max(layer.m_scale, 0.0f));
        }
        EXPECT_EQ(frame, c.offFrame) << c.startCount;
        EXPECT_EQ(layer.m_active, 0);
        EXPECT_TRUE(Draw(prim).empty());
    }
    // Kind 65: the cylinder sinks from 10 leaning outward, brightens to 70
    // and fades over the primitive's last 40 frames.
    CEffectPrim* prim = Ring(65, 300);
    PrimLayer& layer = prim->m_layer[0];
    layer.m_radius = 10;
    ASSERT_TRUE(Step(prim, 100));
    EXPECT_NEAR(layer.m_radius, 5, 1e-3);
    EXPECT_EQ(layer.m_param[20], layer.m_radius);
    EXPECT_EQ(layer.m_tilt, 45);
    EXPECT_EQ(layer.m_alpha, 70);
    ASSERT_TRUE(Step(prim, 100));  // frame 200: wrapped back to 10 and dark
    EXPECT_LT(layer.m_alpha, 5);
    ASSERT_TRUE(Step(prim, 80));  // frame 280: fading by 3 since 260
    EXPECT_EQ(layer.m_alpha, 0);
}

// Kind 34 from alpha 0 ends at frame 99; a higher launch alpha lives past
// a turn, where its walls read the reduced angle.
TEST_F(RingWallTest, SwirlColumnsEndOnceDarkAndReadAReducedAngle)
{
    struct Case {
        int launchAlpha;
        int endFrame;
    };
    for (const Case& c : {Case{0, 99}, Case{500, 599}}) {
        CEffectPrim* prim = Ring(34);
        PrimLayer& layer = prim->m_layer[0];
        layer.m_alpha = int16_t(c.launchAlpha);
        layer.m_scale = 10;
        int frame = 0;
        while (layer.m_active == 1 && frame < 1000) {
            ASSERT_TRUE(Step(prim));
            ++frame;
            ASSERT_NEAR(layer.m_param[3], 10 * std::sin(double(frame) * M_PI / 180), 1e-4) << frame;
            if (frame == 9) EXPECT_EQ(layer.m_alpha, c.launchAlpha + 90);
        }
        EXPECT_EQ(frame, c.endFrame) << c.launchAlpha;
        EXPECT_EQ(layer.m_alpha, 0);
        EXPECT_FLOAT_EQ(layer.m_radius, 20);
    }
}

TEST_F(RingWallTest, RaisedRingsOpenAndFadeByVariantAndVariantThreeNeverFades)
{
    struct Case {
        int variant;
        int arcCap;
        int alphaAt100, alphaAt1500;
        float radiusAt100;
    };
    const Case cases[] = {
        {3, 120, 110, 110, 10},  // no fade of its own
        {0, 120, 110, 0, 10},    // fades by 3 after frame 1400
        {1, 120, 0, 0, 18},      // fades and widens after frame 20
        {2, 180, 0, 0, 18.8f},   // brightens by 1; fades after 50, widens after 12
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = Ring(62, 2000);
        PrimLayer& layer = prim->m_layer[0];
        layer.m_arcSpan = 0;
        layer.m_mode = int16_t(c.variant);
        ASSERT_TRUE(Step(prim, 100));
        EXPECT_EQ(layer.m_arcSpan, c.arcCap) << c.variant;
        EXPECT_EQ(layer.m_alpha, c.alphaAt100) << c.variant;
        EXPECT_NEAR(layer.m_radius, c.radiusAt100, 0.01f) << c.variant;
        EXPECT_EQ(layer.m_angle, 140) << c.variant;  // 500 degrees turned
        ASSERT_TRUE(Step(prim, 1400));
        EXPECT_EQ(layer.m_alpha, c.alphaAt1500) << c.variant;
        EXPECT_EQ(layer.m_param[4], 8.0f) << c.variant;  // the launcher's walls stay
    }
}

// --- The strip ring walls and the light pillars ---

// The first foot of a drawn strip and the top above it.
const D3DTLVERTEX& FootOf(const Queued& q) { return q.copy.vertices[0]; }

TEST_F(RingWallTest, StripWallsWalkTheirArcInTwentiethsAndShortArcsDrawNothing)
{
    struct Case {
        int kind;
        int arc;
        size_t quads;
        bool closed;  // the last strip ends on the first foot
    };
    const Case cases[] = {
        {144, 360, 20, true}, {144, 180, 20, false}, {144, 19, 0, false}, {144, 0, 0, false},
        {146, 360, 20, true}, {146, 19, 0, false},   {158, 360, 20, true}, {158, 180, 20, false},
        {158, 19, 0, false},  {149, 360, 40, true},  {149, 180, 40, false}, {149, 19, 0, false},
        {137, 3, 0, false},   {137, 4, 8, false},    {139, 19, 0, false},
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = Launch(c.kind);
        RingLayer(prim->m_layer[0], c.arc, 8);
        prim->m_layer[0].m_count = 1;
        prim->m_layer[0].m_mode = 7;
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 2 * c.quads) << c.kind << " " << c.arc;
        if (c.quads == 0 || c.kind == 137) continue;
        const float r = c.kind == 149 ? 10 + SinDeg(0) : 10;
        EXPECT_NEAR(FootOf(queued[0]).x, r, 1e-4) << c.kind;
        const D3DTLVERTEX& lastFoot = queued[queued.size() - 2].copy.vertices[1];
        EXPECT_EQ(std::abs(lastFoot.x - r) < 1e-3f, c.closed) << c.kind << " " << c.arc;
        if (!c.closed) EXPECT_NEAR(lastFoot.x, -r, 1e-3) << c.kind;
    }
    // The drifting and raised walls draw a layer only once it has begun.
    for (int kind : {146, 158}) {
        CEffectPrim* prim = Launch(kind);
        RingLayer(prim->m_layer[0], 360, 8);
        EXPECT_TRUE(Draw(prim).empty()) << kind;
    }
}

// The strip walls pick their texture by the layer's counter over the
// primitive's frames: a counter below 0 still picks one of them, and a
// primitive with no frames draws the blank texture instead of dividing by
// none.
TEST_F(RingWallTest, StripWallsPickATextureFrameForAnyCounter)
{
    struct Case {
        int kind;
        int frames;
        int count;
        int slot;  // -1: the blank texture
    };
    const Case cases[] = {{144, 3, -4, 2}, {144, 0, 5, -1}, {149, 0, 5, -1}, {158, 0, 5, -1}, {146, 0, 5, -1},
                          {149, 3, 7, 1},  {158, 3, 7, 1}};
    for (const Case& c : cases) {
        CEffectPrim* prim = Launch(c.kind);
        prim->m_texList = {scope.game.GetTexture("effect\\ring_a.tga"), scope.game.GetTexture("effect\\ring_b.tga"),
                           scope.game.GetTexture("effect\\ring_c.tga")};
        prim->m_texFrameCount = c.frames;
        RingLayer(prim->m_layer[0], 360, 8);
        prim->m_layer[0].m_count = c.count;
        const auto& queued = Draw(prim);
        ASSERT_FALSE(queued.empty()) << c.kind;
        CTexture* want = c.slot < 0 ? &g_defaultTexture : prim->m_texList[size_t(c.slot)];
        for (const Queued& q : queued) ASSERT_EQ(q.copy.texture, want) << c.kind << " " << c.frames;
    }
}

TEST_F(RingWallTest, BreathingWallLowersItsFootOnlyForItsExactMarkers)
{
    struct Case {
        float scale;
        float foot;
    };
    for (const Case& c : {Case{6.0f, 0}, Case{6.001f, -2}, Case{24.001f, -1}, Case{24.0f, 0}}) {
        CEffectPrim* prim = Launch(144);
        RingLayer(prim->m_layer[0], 360, 8);
        prim->m_layer[0].m_scale = c.scale;
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 40u);
        EXPECT_FLOAT_EQ(FootOf(queued[0]).y, c.foot) << c.scale;
        EXPECT_FLOAT_EQ(queued[0].copy.vertices[2].y, c.foot - 8) << c.scale;  // upright
    }
    // The raised wall stands at y 5; its walls breathe by 15 %.
    CEffectPrim* raised = Launch(158);
    RingLayer(raised->m_layer[0], 360, 8);
    raised->m_layer[0].m_scale = 10;
    raised->m_layer[0].m_radius = 2.87f;
    raised->m_layer[0].m_alpha = 0;
    ASSERT_TRUE(Step(raised, 5));
    const PrimLayer& layer = raised->m_layer[0];
    EXPECT_NEAR(layer.m_param[10], 10 + 0.15f * 10 * SinDeg(5), 1e-4);
    EXPECT_EQ(layer.m_alpha, 50);
    EXPECT_FLOAT_EQ(FootOf(Draw(raised)[0]).y, 5);
}

// Kind 139: the crown's preset steps through 4, 6, 7 and 8 every 25
// frames; it breathes and restarts as the cast columns do.
TEST_F(RingWallTest, BreathingCrownCyclesItsPresetAndRestartsWhileItMay)
{
    CEffectPrim* prim = Ring(139, 200);
    PrimLayer& layer = prim->m_layer[0];
    layer.m_radius = 3.37f;
    layer.m_tilt = 300;
    layer.m_count = -30;
    prim->m_size = 1;
    ASSERT_TRUE(Step(prim, 5));  // -25: no preset, no change yet
    EXPECT_EQ(prim->m_size, 1);
    EXPECT_EQ(layer.m_alpha, 0);
    EXPECT_EQ(layer.m_tilt, 300);
    struct Mark {
        int count;
        float preset;
    };
    for (const Mark& m : {Mark{0, 4}, Mark{25, 6}, Mark{50, 7}, Mark{75, 8}, Mark{100, 4}}) {
        ASSERT_TRUE(Step(prim, m.count - layer.m_count));
        EXPECT_EQ(prim->m_size, m.preset) << m.count;
    }
    // Started at count 0 it brightens 10 a frame to 4.0 and fades by 3.
    CEffectPrim* crown = Ring(139, 200);
    crown->m_layer[0].m_radius = 3.37f;
    crown->m_layer[0].m_tilt = 300;
    ASSERT_TRUE(Step(crown, 10));
    EXPECT_EQ(crown->m_layer[0].m_alpha, 87);
    EXPECT_NEAR(crown->m_layer[0].m_param[10], 8 + 0.3f * 8 * SinDeg(10), 1e-4);
}

TEST_F(RingWallTest, DriftingRingsPulseThreeTimesFromALeanOf100)
{
    CEffectPrim* prim = Launch(146);
    prim->m_lifetime = 1000;
    PrimLayer& layer = prim->m_layer[0];
    RingLayer(layer, 360, 8, 100);
    layer.m_alpha = 0;
    layer.m_scale = 10;
    layer.m_angle = 105;  // drifts along +z
    std::vector<int> tilts;  // the lean after each pulse
    int frame = 0;
    while (layer.m_active == 1 && frame < 500) {
        const int tilt = layer.m_tilt;
        ASSERT_TRUE(Step(prim));
        ++frame;
        if (layer.m_tilt != tilt) tilts.push_back(layer.m_tilt);
        if (frame == 5) {
            EXPECT_EQ(layer.m_alpha, 125);
            // Heights: 0.4 at the ends, 1.0 in the middle, rising along sin(6c).
            EXPECT_NEAR(layer.m_param[0], 0.4f * 10 * SinDeg(30), 1e-4);
            EXPECT_NEAR(layer.m_param[10], 10 * SinDeg(30), 1e-4);
            EXPECT_NEAR(layer.m_param[17], 0.7f * 10 * SinDeg(30), 1e-4);
        }
    }
    EXPECT_EQ(tilts, (std::vector<int>{80, 60, 40}));
    EXPECT_EQ(layer.m_active, 0);
    EXPECT_NEAR(layer.m_radius, 10 - 3 * 0.4f, 1e-4);
    EXPECT_NEAR(layer.m_vec[1].z, float(frame), 1e-3);
    EXPECT_NEAR(layer.m_vec[1].x, 0, 1e-3);
    // Every ring slides with layer 0's drift, the feet by 0.75 of it.
    CEffectPrim* slid = Launch(146);
    RingLayer(slid->m_layer[0], 360, 8);
    RingLayer(slid->m_layer[1], 360, 8);
    slid->m_layer[0].m_count = slid->m_layer[1].m_count = 1;
    slid->m_layer[0].m_vec[1] = {4, 0, 0};
    slid->m_layer[1].m_vec[1] = {100, 0, 0};  // not drawn with
    slid->m_layer[1].m_vec[3].x = 21;
    const auto& queued = Draw(slid);
    ASSERT_EQ(queued.size(), 80u);
    EXPECT_NEAR(FootOf(queued[40]).x, 10 - 3, 1e-4);
    EXPECT_NEAR(queued[41].copy.vertices[0].x, 10 + CosDeg(90) * 8 - 4, 1e-3);  // its top by all of it
    EXPECT_EQ(RgbOf(queued[40]), 0xFF00FFu);  // layer 1's own preset
}

TEST_F(RingWallTest, TurningWallDrawsAWhitePassAndItsStylesColour)
{
    struct Case {
        int style;
        bool whitePass;
        uint32_t rgb;
        int times;
        int framesPerTexture;
    };
    const Case cases[] = {{7, true, 0xFF00FF, 2, 1}, {10, false, 0xFF6464, 3, 3}, {2, true, 0x0000FF, 3, 1},
                          {9, true, 0, 0, 1}};  // a style with no colour of its own keeps the white pass
    for (const Case& c : cases) {
        CEffectPrim* prim = Launch(149);
        prim->m_texList = {scope.game.GetTexture("effect\\ring_a.tga"), scope.game.GetTexture("effect\\ring_b.tga"),
                           scope.game.GetTexture("effect\\ring_c.tga")};
        prim->m_texFrameCount = 3;
        RingLayer(prim->m_layer[0], 360, 8);
        prim->m_layer[0].m_alpha = 100;
        prim->m_layer[0].m_mode = int16_t(c.style);
        prim->m_layer[0].m_count = 7;
        const auto& queued = Draw(prim);
        const size_t perStrip = (c.whitePass ? 2 : 0) + (c.times ? 2 : 0);
        ASSERT_EQ(queued.size(), 20 * perStrip) << c.style;
        CTexture* slot = prim->m_texList[size_t(7 / c.framesPerTexture % 3)];
        for (const Queued& q : queued) EXPECT_EQ(q.copy.texture, slot) << c.style;
        size_t at = 0;
        if (c.whitePass) {
            EXPECT_EQ(RgbOf(queued[0]), 0xFFFFFFu) << c.style;
            EXPECT_EQ(AlphaOf(queued[0]), 100u) << c.style;
            at = 2;
        }
        if (c.times) {
            EXPECT_EQ(RgbOf(queued[at]), c.rgb) << c.style;
            EXPECT_EQ(AlphaOf(queued[at]), uint32_t(std::min(100 * c.times, 255))) << c.style;
        }
    }
    // Turning 3 a frame, it fades in to 100 over 30 frames and out by 2 in
    // its last 46; the ring wobbles by sin of its angle.
    CEffectPrim* prim = Ring(149, 200);
    ASSERT_TRUE(Step(prim, 40));
    EXPECT_EQ(prim->m_layer[0].m_alpha, 87);
    EXPECT_EQ(prim->m_layer[0].m_angle, 120);
    prim->m_layer[0].m_mode = 7;
    EXPECT_NEAR(FootOf(Draw(prim)[0]).x, (10 + SinDeg(120)) * CosDeg(120), 1e-4);
    ASSERT_TRUE(Step(prim, 130));  // frame 170: 16 frames of fading
    EXPECT_EQ(prim->m_layer[0].m_alpha, 87 - 32);
}

TEST_F(RingWallTest, LightPillarsRiseLateStandAndFade)
{
    struct Case {
        int count;  // after the step
        float height;
        int alpha;
    };
    const float s = 10;
    const Case cases[] = {{99, 0, 200}, {100, 0, 200}, {107, s * SinDeg(42), 200}, {115, s * SinDeg(90), 200},
                          {124, s, 200}, {125, s - 5, 185}, {127, 0, 155}};  // the height sinks to 0, no lower
    for (const Case& c : cases) {
        CEffectPrim* prim = Launch(137);
        RingLayer(prim->m_layer[0], 360, 0);
        prim->m_layer[0].m_count = c.count - 1;
        prim->m_layer[0].m_scale = s;
        prim->m_layer[0].m_alpha = 200;
        if (c.count == 127) {  // two frames of fading before
            prim->m_layer[0].m_count = 124;
            ASSERT_TRUE(Step(prim, 2));
        }
        ASSERT_TRUE(Step(prim));
        for (float wall : prim->m_layer[0].m_param) ASSERT_NEAR(wall, c.height, 1e-4) << c.count;
        EXPECT_EQ(prim->m_layer[0].m_alpha, c.alpha) << c.count;
    }
    // Four red panels at a fifth of the alpha, then four strips at 1.5
    // times the radius, turned by 45, round m_vec[0] + m_vec[3].
    CEffectPrim* prim = Launch(137);
    RingLayer(prim->m_layer[0], 360, 6);
    prim->m_layer[0].m_alpha = 200;
    prim->m_layer[0].m_vec[0] = {1, 0, 0};
    prim->m_layer[0].m_vec[3] = {2, 0, 5};
    prim->m_size = 21;
    const auto& queued = Draw(prim);
    ASSERT_EQ(queued.size(), 16u);
    EXPECT_EQ(AlphaOf(queued[0]), 40u);
    EXPECT_EQ(RgbOf(queued[0]), 0xFF0A0Au);
    EXPECT_NEAR(FootOf(queued[0]).x, 3 + 10, 1e-4);
    EXPECT_NEAR(FootOf(queued[0]).z, 5, 1e-4);
    EXPECT_NEAR(queued[6].copy.vertices[1].x, 3 + 10, 1e-4);  // the inner ring closes
    EXPECT_EQ(AlphaOf(queued[8]), 200u);
    EXPECT_EQ(RgbOf(queued[8]), 0xFF00FFu);
    EXPECT_NEAR(FootOf(queued[8]).x, 3 + 15 * CosDeg(45), 1e-4);
    EXPECT_NEAR(FootOf(queued[8]).z, 5 + 15 * SinDeg(45), 1e-4);
}

// Every kind of these families over 400 frames with four layers on, at
// arcs of 0, 19 and 360: records within the limit, the primitive's
// texture and finite corners; a closed ring draws.
TEST_F(RingWallTest, EveryRingWallKindDrawsWithinItsRecordsFor400Frames)
{
    const int kinds[] = {30, 34, 36, 57, 62, 63, 65, 107, 137, 139, 144, 146, 149, 158, 169};
    for (int arc : {0, 19, 360}) {
        for (int kind : kinds) {
            CEffectPrim* prim = Launch(kind, "effect\\ring_red.tga");
            CTexture* texture = prim->m_texList[0];
            prim->m_lifetime = 400;
            prim->m_size = 4;
            for (int k = 0; k < 4; ++k) {
                RingLayer(prim->m_layer[k], arc, 12, 70);
                prim->m_layer[k].m_scale = 12;
                prim->m_layer[k].m_mode = int16_t(k + 1);
                prim->m_layer[k].m_vec[1].x = 2;
            }
            prim->m_layer[0].m_bytes[1] = 30;
            bool drew = false;
            for (int frame = 0; frame < 400; ++frame) {
                ASSERT_TRUE(Step(prim)) << kind;
                const auto& queued = Draw(prim);
                ASSERT_LE(queued.size(), size_t(CEffectPrim::kQuadRecordLimit)) << kind;
                for (const Queued& q : queued) {
                    drew = true;
                    ASSERT_EQ(q.copy.texture, texture) << kind;
                    for (const D3DTLVERTEX& v : q.copy.vertices)
                        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::abs(v.x) < 1e4f) << kind;
                }
            }
            if (arc == 360) EXPECT_TRUE(drew) << kind;
            if (arc == 0 && kind != 62) EXPECT_FALSE(drew) << kind;  // 62 opens its own arc
        }
    }
}

} // namespace

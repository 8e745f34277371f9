// The flashes, glows, puffs, plates and the magic circle stepping, and the
// light walls, ground bars and strips, the shadow square and the tile grid
// drawn over the recording renderer (its projection keeps world x, y and z;
// y grows downward) and the fixed view; the magic circle lays its cells on
// the fake scene's ground of 5-unit cells, which records them. The camera
// looks straight down, so the facing turn leaves the corners where the kind
// puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

class GlowWallKindTest : public PrimKindTest {
protected:
    GlowWallKindTest()
    {
        qv::SeedRand(7);
        scope.scene.longitude = 0;  // yaw 360
        scope.scene.latitude = 90;  // pitch 0
    }
    CEffectPrim* At(int kind)
    {
        CEffectPrim* prim = Launch(kind);
        prim->m_lifetime = 100000;
        prim->m_pos = {};
        return prim;
    }
    // Layer 0's alpha after each of `frames` frames.
    static std::vector<int> AlphasOf(CEffectPrim* prim, int frames)
    {
        std::vector<int> alphas;
        for (int f = 0; f < frames; ++f) {
            EXPECT_TRUE(Step(prim));
            alphas.push_back(prim->m_layer[0].m_alpha);
        }
        return alphas;
    }
};

constexpr float kNear = 1e-3f;

// --- The alpha curves ---

TEST_F(GlowWallKindTest, FlashesAndGlowsFollowTheirAlphaCurves)
{
    struct Case {
        const char* what;
        int kind;
        int startAlpha;
        uint8_t byte0, byte10;
        std::map<int, int> alphaAt;  // frame (1-based) -> alpha after it
    };
    const Case cases[] = {
        // Up 18 a frame to 180 in frame 10, held, then down 15: dark in 32.
        {"quick flash", prim_kind::kQuickFlash, 0, 0, 0, {{1, 18}, {10, 180}, {20, 180}, {21, 165}, {31, 15}, {32, 0}, {60, 0}}},
        {"slow flash", prim_kind::kSlowFlash, 0, 0, 0, {{20, 80}, {50, 80}, {51, 78}, {90, 0}, {120, 0}}},
        // The dim strip styles brighten by 12 and fade by 4, the bright by 20 and 2.
        {"dim strip", prim_kind::kScrollingFlash, 0, 2, 0, {{10, 120}, {20, 120}, {21, 116}, {50, 0}}},
        {"bright strip", prim_kind::kScrollingFlash, 0, 12, 0, {{10, 200}, {21, 198}, {120, 0}}},
        {"brightening glow", prim_kind::kBrighteningGlow, 250, 0, 0, {{3, 253}, {5, 255}, {400, 255}}},
        // The fading grid rises 10 a frame to 50 and from frame 66 falls back to 0.
        {"fading grid", prim_kind::kCyclingGlow, 0, 0, 1, {{5, 50}, {9, 50}, {65, 50}, {66, 40}, {70, 0}, {90, 0}}},
        {"steady grid", prim_kind::kCyclingGlow, 0, 0, 0, {{1, 5}, {10, 50}, {400, 50}}},
        {"dim glow", prim_kind::kDimGlow, 95, 0, 0, {{5, 100}, {10, 100}, {40, 100}}},
        {"dim glow late", prim_kind::kDimGlow, 0, 0, 0, {{10, 10}, {40, 10}}},
        {"slow glow", prim_kind::kSlowGlow, 0, 0, 0, {{20, 80}, {100, 80}, {101, 79}, {180, 0}, {200, 0}}},
        {"rising plate", prim_kind::kRisingPlate, 240, 0, 0, {{2, 255}, {30, 255}, {31, 252}, {200, 0}}},
        {"plate stream", prim_kind::kPlateStream, 0, 0, 0, {{29, 255}, {80, 255}, {81, 252}, {200, 0}}},
        {"plate comets", prim_kind::kPlateComets, 0, 0, 0, {{9, 225}, {10, 225}, {40, 225}, {41, 220}, {90, 0}}},
        {"flash diamond", prim_kind::kFlashDiamond, 0, 0, 0, {{5, 250}, {6, 247}, {89, 0}, {100, 0}}},
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = At(c.kind);
        PrimLayer& layer = On(prim, 0, int16_t(c.startAlpha));
        layer.m_bytes[0] = c.byte0;
        layer.m_bytes[10] = c.byte10;
        const std::vector<int> alphas = AlphasOf(prim, c.alphaAt.rbegin()->first);
        for (const auto& [frame, alpha] : c.alphaAt) EXPECT_EQ(alphas[size_t(frame - 1)], alpha) << c.what << " frame " << frame;
        EXPECT_EQ(layer.m_count, c.alphaAt.rbegin()->first) << c.what;
    }
    // A layer that is off neither counts nor changes.
    CEffectPrim* off = At(prim_kind::kQuickFlash);
    ASSERT_TRUE(Step(off, 5));
    EXPECT_EQ(off->m_layer[0].m_count, 0);
    EXPECT_EQ(off->m_layer[0].m_alpha, 0);
}

TEST_F(GlowWallKindTest, BloomsBrightenAndSpreadByTheirVariant)
{
    struct Case {
        float variant;
        int alphaAt10, alphaAt20;
        float radiusAt20;
    };
    const Case cases[] = {
        {2, 100, 100 - 3 * 9, 10 + 3 * 20},
        {6, 100, 100 - 3 * 9, 10 + 3 * 20},
        {3, 60, 60 - 9, 10 + 3 * 20},
        {0, 200, 200 - 15 * 8, 10 * std::pow(1.15f, 20.0f)},
        {2.5f, 200, 200 - 15 * 8, 10 * std::pow(1.15f, 20.0f)},  // no variant of its own
    };
    for (const Case& c : cases) {
        CEffectPrim* bloom = At(prim_kind::kBloom);
        PrimLayer& layer = On(bloom, 0, 0, 10);
        layer.m_param[4] = c.variant;
        const std::vector<int> alphas = AlphasOf(bloom, 20);
        EXPECT_EQ(alphas[9], c.alphaAt10) << c.variant;
        EXPECT_EQ(alphas[10], c.alphaAt10) << c.variant;  // frame 11 holds
        EXPECT_EQ(alphas[19], c.alphaAt20) << c.variant;
        EXPECT_NEAR(layer.m_radius, c.radiusAt20, c.radiusAt20 * 1e-4f) << c.variant;
    }
    // The bloom stands where its owner is; the quick flash stays put.
    effect->m_pos = {40, -3, 25};
    CEffectPrim* bloom = At(prim_kind::kBloom);
    CEffectPrim* flash = At(prim_kind::kQuickFlash);
    ASSERT_TRUE(Step(bloom) && Step(flash));
    ExpectNear(bloom->m_pos, {40, -3, 25}, "bloom");
    ExpectNear(flash->m_pos, {}, "flash");
}

TEST_F(GlowWallKindTest, BrightStripScrollsFasterAndWrapsAt200)
{
    CEffectPrim* strip = At(prim_kind::kScrollingFlash);
    PrimLayer& layer = On(strip, 0, 0);
    layer.m_bytes[0] = 12;
    float position = 0;
    bool wrapped = false;
    for (int f = 1; f <= 120; ++f) {
        ASSERT_TRUE(Step(strip));
        EXPECT_NEAR(layer.m_param[3], 0.05f * float(f), 1e-3f) << f;
        position += 0.05f * float(f);
        if (position >= 200) position -= 200, wrapped = true;
        EXPECT_NEAR(layer.m_param[1], position, 1e-2f) << f;
        ASSERT_GE(layer.m_param[1], 0.0f);
        ASSERT_LT(layer.m_param[1], 200.0f);
    }
    EXPECT_TRUE(wrapped);
    // Grown past a whole length a frame, the position still stays within one.
    layer.m_param[3] = 450;
    layer.m_param[1] = 10;
    for (int f = 0; f < 5; ++f) {
        ASSERT_TRUE(Step(strip));
        ASSERT_GE(layer.m_param[1], 0.0f);
        ASSERT_LT(layer.m_param[1], 200.0f);
    }
    EXPECT_NEAR(layer.m_param[1], std::fmod(10 + 450.05f + 450.1f + 450.15f + 450.2f + 450.25f, 200.0f), 1e-2f);
    // A dim style keeps its speed.
    CEffectPrim* dim = At(prim_kind::kScrollingFlash);
    PrimLayer& slow = On(dim, 0, 0);
    slow.m_param[3] = 1.5f;
    ASSERT_TRUE(Step(dim, 10));
    EXPECT_FLOAT_EQ(slow.m_param[3], 1.5f);
    EXPECT_NEAR(slow.m_param[1], 15.0f, kNear);
}

TEST_F(GlowWallKindTest, GridOffsetWrapsBelow30AndWallsPulseTheirHeight)
{
    CEffectPrim* grid = At(prim_kind::kCyclingGlow);
    PrimLayer& tiles = On(grid, 0, 0);
    tiles.m_scale = 65;
    ASSERT_TRUE(Step(grid));
    EXPECT_FLOAT_EQ(tiles.m_scale, 35);
    ASSERT_TRUE(Step(grid, 2));
    EXPECT_FLOAT_EQ(tiles.m_scale, 5);

    // The wall's pulse angle steps 4 for colour 1, else 2, wrapped; its
    // height is 10 sin + 20.
    struct Case {
        float colour;
        int16_t start;
        int16_t after;
    };
    for (const Case& c : {Case{1, 358, 2}, Case{2, 358, 0}, Case{3, 88, 90}}) {
        CEffectPrim* wall = At(prim_kind::kPulsingWalls);
        PrimLayer& layer = On(wall, 0);
        layer.m_param[0] = c.colour;
        layer.m_arcSpan = c.start;
        ASSERT_TRUE(Step(wall));
        EXPECT_EQ(layer.m_arcSpan, c.after) << c.colour;
        EXPECT_NEAR(layer.m_scale, 10 * SinDeg(c.after) + 20, kNear) << c.colour;
    }
}

TEST_F(GlowWallKindTest, PuffBrightensThenRisesWhileFadingAndStartsAgain)
{
    struct Case {
        uint8_t low;    // m_bytes[1]
        float restart;  // the height it starts again at, from the base
        int spin;       // its spin a frame
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, -5, 5}, Case{2, -5, 0}}) {
        effect->m_pos = {0, -20, 0};
        CEffectPrim* puff = At(prim_kind::kRisingPuffs);
        PrimLayer& layer = On(puff, 0, 0);
        layer.m_bytes[1] = c.low;
        layer.m_vec[0] = {3, -20, 4};
        layer.m_param[8] = 350;
        const std::vector<int> alphas = AlphasOf(puff, 10);
        EXPECT_EQ(alphas[9], 250) << int(c.low);
        EXPECT_FLOAT_EQ(layer.m_vec[0].y, -20) << int(c.low);
        EXPECT_FLOAT_EQ(layer.m_param[8], 40) << int(c.low);  // 350 + 50, less a turn
        ASSERT_TRUE(Step(puff, 49));
        EXPECT_EQ(layer.m_alpha, 5) << int(c.low);
        EXPECT_NEAR(layer.m_vec[0].y, -20 - 0.2f * 49, kNear) << int(c.low);
        // Below 1: dark again at the base, counter 0, and it rises on.
        ASSERT_TRUE(Step(puff));
        EXPECT_EQ(layer.m_alpha, 0) << int(c.low);
        EXPECT_EQ(layer.m_count, 0) << int(c.low);
        EXPECT_NEAR(layer.m_vec[0].y, -20 + c.restart - 0.2f, kNear) << int(c.low);
        EXPECT_EQ(layer.m_arcSpan, (60 * c.spin) % 360) << int(c.low);
        ASSERT_TRUE(Step(puff));
        EXPECT_EQ(layer.m_alpha, 25) << int(c.low);
        EXPECT_EQ(layer.m_count, 1) << int(c.low);
        ExpectNear(layer.m_vec[0], {3, -20 + c.restart - 0.2f, 4}, "kept x and z");
    }
}

// --- The plates ---

TEST_F(GlowWallKindTest, VariantPlateAlphaGrowthAndSpinByVariant)
{
    // Growing plate: dark for 40 frames, then brighter 8 a frame to frame
    // 61 and darker after; it grows 0.7 a frame only while lit.
    CEffectPrim* grower = At(prim_kind::kVariantPlate);
    PrimLayer& g = On(grower, 0, 0, 10);
    g.m_bytes[4] = 2;
    g.m_vec[2].y = -12;
    std::vector<int> alphas = AlphasOf(grower, 100);
    EXPECT_EQ(alphas[39], 0);
    EXPECT_EQ(alphas[40], 8);
    EXPECT_EQ(alphas[60], 168);
    EXPECT_EQ(alphas[61], 160);
    EXPECT_EQ(alphas[81], 0);
    EXPECT_EQ(alphas[99], 0);
    EXPECT_NEAR(g.m_radius, 10 + 0.7f * 41, 1e-3f);
    EXPECT_EQ(g.m_arcSpan, 0);  // no spin below variant 10
    ExpectNear(g.m_vec[0], {grower->m_pos.x, -12, grower->m_pos.z}, "over its owner");

    struct Case {
        int8_t variant;
        int alphaAt299;
        int spin;  // degrees every other frame
    };
    const Case cases[] = {
        {16, 100, -1}, {11, 150, -1}, {10, 150, 1}, {14, 50, 1}, {13, 250, 1}, {18, 100, 0},
        {20, 200, 0},  {22, 220, 0},  {1, 0, 0},    {0, 255, 0}, {5, 77, 0},   {-3, 77, 0},
    };
    for (const Case& c : cases) {
        CEffectPrim* plate = At(prim_kind::kVariantPlate);
        PrimLayer& layer = On(plate, 0, 77);
        layer.m_bytes[4] = uint8_t(c.variant);
        alphas = AlphasOf(plate, 400);
        EXPECT_EQ(alphas[298], c.alphaAt299) << int(c.variant);
        // 400 frames: 200 steps of the spin, brought into 0..359.
        EXPECT_EQ(layer.m_arcSpan, (200 * c.spin + 360) % 360) << int(c.variant);
        if (c.variant < 10) {
            // No spin; after frame 300 it fades by 1 a frame (variant 1 and 3
            // already fade from frame 200).
            EXPECT_EQ(alphas[399], std::max(0, alphas[299] - 100)) << int(c.variant);
        } else {
            EXPECT_EQ(alphas[399], alphas[298]) << int(c.variant);
        }
        EXPECT_GE(layer.m_param[8], 0.0f);
        EXPECT_LT(layer.m_param[8], 360.0f);
    }
    // Variant 1 fades by 5 from frame 200.
    CEffectPrim* fading = At(prim_kind::kVariantPlate);
    On(fading, 0, 0).m_bytes[4] = 1;
    alphas = AlphasOf(fading, 250);
    EXPECT_EQ(alphas[198], 220);
    EXPECT_EQ(alphas[199], 215);
    EXPECT_EQ(alphas[241], 5);
    EXPECT_EQ(alphas[242], 0);
}

TEST_F(GlowWallKindTest, PlatesCountTheirTextureSlots)
{
    struct Case {
        int kind;
        uint8_t byte4;
        int every;
    };
    for (const Case& c : {Case{prim_kind::kAnimatedPlate, 1, 6}, Case{prim_kind::kAnimatedPlate, 0, 8},
                          Case{prim_kind::kPlateStream, 0, 4}}) {
        CEffectPrim* plate = At(c.kind);
        plate->m_texFrameCount = 3;
        PrimLayer& layer = On(plate, 0, 100);
        layer.m_bytes[4] = c.byte4;
        std::vector<int> slots;
        for (int f = 1; f <= 4 * c.every; ++f) {
            ASSERT_TRUE(Step(plate));
            if (f % c.every == 0) slots.push_back(layer.m_bytes[0]);
            if (f % c.every == 1 && f > 1) EXPECT_EQ(layer.m_bytes[0], slots.back()) << c.kind;
        }
        EXPECT_EQ(slots, (std::vector<int>{1, 2, 0, 1})) << c.kind << " every " << c.every;
    }
}

// --- The magic circle ---

class MagicCircleTest : public GlowWallKindTest {
protected:
    // A circle at (12, 0, 7), in cell (2, 1) of the fake ground, its layer
    // 0 at `angle` and `scale`.
    CEffectPrim* Circle(int16_t angle, float scale)
    {
        CEffectPrim* circle = At(prim_kind::kMagicCircle);
        circle->m_pos = {12, 0, 7};
        PrimLayer& layer = On(circle, 0);
        layer.m_angle = angle;
        layer.m_scale = scale;
        return circle;
    }
    const std::vector<FakePrimScene::Decal>& DrawDecals(CEffectPrim* circle)
    {
        scope.scene.decals.clear();
        Draw(circle);
        return scope.scene.decals;
    }
};

TEST_F(MagicCircleTest, CircleLaysTwoDecalsOnEachOfTheSevenBySevenCells)
{
    const auto& decals = DrawDecals(Circle(0, 1.0f));
    ASSERT_EQ(decals.size(), 98u);
    EXPECT_TRUE(scope.renderer.queued.empty());
    CTexture* texture = scope.game.GetTexture("effect\\magic_target.tga");
    for (size_t n = 0; n < decals.size(); ++n) {
        const size_t cell = n / 2;
        EXPECT_EQ(decals[n].cellX, 2 - 3 + int(cell % 7)) << n;
        EXPECT_EQ(decals[n].cellZ, 1 - 3 + int(cell / 7)) << n;
        EXPECT_EQ(decals[n].argb, n % 2 ? 0x559999FFu : 0xAA9999FFu) << n;
        EXPECT_EQ(decals[n].texture, texture) << n;
    }
    // Off, or without a game mode to find the cell: nothing.
    CEffectPrim* off = Circle(0, 1.0f);
    off->m_layer[0].m_active = 0;
    EXPECT_TRUE(DrawDecals(off).empty());
    scope.scene.hasCells = false;
    EXPECT_TRUE(DrawDecals(Circle(0, 1.0f)).empty());
}

TEST_F(MagicCircleTest, CircleTextureIsTurnedAndScaledAboutTheBlockCentre)
{
    struct Case {
        int16_t angle;
        float scale;
        float firstU, firstV;  // the first cell's first corner (-3.5, -3.5)
        float lastU, lastV;    // the last cell's last corner (3.5, 3.5)
    };
    const Case cases[] = {
        {0, 1.0f, 0, 0, 1, 1},            // the block is the texture
        {0, 2.0f, -0.5f, -0.5f, 1.5f, 1.5f},  // the texture spans its middle half
        {90, 1.0f, 0, 1, 1, 0},           // turned a quarter
        {180, 1.0f, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const auto& decals = DrawDecals(Circle(c.angle, c.scale));
        ASSERT_EQ(decals.size(), 98u);
        const std::string what = std::to_string(c.angle) + " at " + std::to_string(c.scale);
        EXPECT_NEAR(decals[0].uv[0][0], c.firstU, kNear) << what;
        EXPECT_NEAR(decals[0].uv[0][1], c.firstV, kNear) << what;
        EXPECT_NEAR(decals[96].uv[3][0], c.lastU, kNear) << what;
        EXPECT_NEAR(decals[96].uv[3][1], c.lastV, kNear) << what;
        // The faint copy's pattern is scaled 0.1 further about the centre.
        const float r = c.scale, faint = c.scale + 0.1f;
        EXPECT_NEAR(decals[1].uv[0][0] - 0.5f, (decals[0].uv[0][0] - 0.5f) * faint / r, kNear) << what;
        EXPECT_NEAR(decals[1].uv[0][1] - 0.5f, (decals[0].uv[0][1] - 0.5f) * faint / r, kNear) << what;
    }
    // At angle 0 and scale 1 the corners are the cell's own seventh of the
    // texture, in the order (low x, low z), (high x, low z), (low x, high
    // z), (high x, high z): cell (j 2, i 4), the 7 x 4 + 2nd, is decal 60.
    const auto& decals = DrawDecals(Circle(0, 1.0f));
    const float want[4][2] = {{2 / 7.f, 4 / 7.f}, {3 / 7.f, 4 / 7.f}, {2 / 7.f, 5 / 7.f}, {3 / 7.f, 5 / 7.f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(decals[2 * 30].uv[k][0], want[k][0], kNear) << k;
        EXPECT_NEAR(decals[2 * 30].uv[k][1], want[k][1], kNear) << k;
    }
}

TEST_F(MagicCircleTest, CircleTurnsADegreeAFrameAndBreathesBetweenScales1And2)
{
    CEffectPrim* circle = Circle(0, 1.0f);
    PrimLayer& layer = circle->m_layer[0];
    ASSERT_TRUE(Step(circle, 90));
    EXPECT_EQ(layer.m_angle, 90);
    EXPECT_NEAR(layer.m_scale, 2.0f, kNear);
    ASSERT_TRUE(Step(circle, 180));
    EXPECT_EQ(layer.m_angle, 270);
    EXPECT_NEAR(layer.m_scale, 1.0f, kNear);
    ASSERT_TRUE(Step(circle, 91));
    EXPECT_EQ(layer.m_angle, 1);
    ExpectNear(circle->m_pos, {12, 0, 7}, "stays put");
}

// --- Walls, bars, strips, the shadow square and the tile grid ---

TEST_F(GlowWallKindTest, LightWallStandsBetweenItsGroundPointsInItsColour)
{
    struct Case {
        float colour;
        uint32_t rgb;
        RenderBlend dest;
    };
    const Case cases[] = {
        {1, 0xFF9B9B, RenderBlend::InvSrcAlpha}, {2, 0x9BFF9B, RenderBlend::InvSrcAlpha},
        {3, 0xFFFF64, RenderBlend::One},         {4, 0xFF9696, RenderBlend::One},
        {2.5f, 0xFFFFFF, RenderBlend::One},      {0, 0xFFFFFF, RenderBlend::One},
    };
    for (const Case& c : cases) {
        CEffectPrim* wall = At(prim_kind::kPulsingWalls);
        PrimLayer& layer = On(wall, 0, 90);
        layer.m_param[0] = c.colour;
        layer.m_vec[0] = {10, -99, 20};
        layer.m_vec[2] = {30, -99, -5};
        layer.m_scale = 12;
        const auto& queued = Draw(wall);
        ASSERT_EQ(queued.size(), 2u) << c.colour;
        ExpectNear(Corner(queued, 0, 0), {10, 0, 20}, "P0");
        ExpectNear(Corner(queued, 0, 1), {30, 0, -5}, "P1");
        ExpectNear(Corner(queued, 0, 2), {30, -12, -5}, "P2");
        ExpectNear(Corner(queued, 0, 3), {10, -12, 20}, "P3");
        EXPECT_EQ(RgbOf(queued[0]), c.rgb) << c.colour;
        EXPECT_EQ(AlphaOf(queued[0]), 90u) << c.colour;
        EXPECT_EQ(queued[0].copy.destBlend, c.dest) << c.colour;
        // Texture: P0 (0, 1), P1 (1, 1), P2 (1, 0).
        EXPECT_EQ(queued[0].copy.vertices[0].tu, 0.0f);
        EXPECT_EQ(queued[0].copy.vertices[0].tv, 1.0f);
        EXPECT_EQ(queued[0].copy.vertices[1].tu, 1.0f);
        EXPECT_EQ(queued[0].copy.vertices[2].tv, 0.0f);
    }
}

TEST_F(GlowWallKindTest, GroundBarAndStripLieAlongTheirHeading)
{
    struct Case {
        int kind;
        int16_t heading;
        float offset, halfWidth, radius, start, length;
        C3dVector p[4];
    };
    const Case cases[] = {
        {prim_kind::kSlowFlash, 0, 100, 10, 1000, 0, 0,
         {{1000, 0, -90}, {-1000, 0, -90}, {-1000, 0, -110}, {1000, 0, -110}}},
        {prim_kind::kSlowFlash, 90, 100, 10, 1000, 0, 0,
         {{90, 0, 1000}, {90, 0, -1000}, {110, 0, -1000}, {110, 0, 1000}}},
        // From 150 - 1000 to 150 + 20 - 1000 along x, 6 above the ground.
        {prim_kind::kScrollingFlash, 0, 100, 10, 1000, 150, 20,
         {{-830, -6, -90}, {-850, -6, -90}, {-850, -6, -110}, {-830, -6, -110}}},
        {prim_kind::kScrollingFlash, 45, 0, 5, 0, 0, 10,
         {{3.536f, -6, 10.607f}, {-3.536f, -6, 3.536f}, {3.536f, -6, -3.536f}, {10.607f, -6, 3.536f}}},
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = At(c.kind);
        PrimLayer& layer = On(prim, 0, 70, c.radius);
        layer.m_tilt = c.heading;
        layer.m_param[0] = c.offset;
        layer.m_scale = c.halfWidth;
        layer.m_param[1] = c.start;
        layer.m_param[2] = c.length;
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 2u) << c.kind << " at " << c.heading;
        for (int p = 0; p < 4; ++p)
            ExpectNear(Corner(queued, 0, p), c.p[p], std::to_string(c.kind) + " P" + std::to_string(p));
        EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::InvSrcAlpha);
    }
}

TEST_F(GlowWallKindTest, GroundStripColourBlendAndFrontByStyle)
{
    struct Case {
        uint8_t style;
        bool drawn;
        uint32_t rgb;
        bool additiveInFront;
    };
    const Case cases[] = {
        {0, true, 0xE1E1FF, false}, {2, true, 0xB9B9FF, false},  {11, true, 0xFFFFCD, false},
        {22, true, 0xB9FFB9, false}, {30, true, 0x6969FF, true}, {32, true, 0x1919FF, true},
        {5, false, 0, false},       {33, false, 0, false},      {255, false, 0, false},
    };
    for (const Case& c : cases) {
        CEffectPrim* strip = At(prim_kind::kScrollingFlash);
        PrimLayer& layer = On(strip, 0, 80, 0);
        layer.m_bytes[0] = c.style;
        layer.m_scale = 5;
        layer.m_param[0] = 40;  // the strip stands at z -40
        layer.m_param[2] = 10;
        const auto& queued = Draw(strip);
        if (!c.drawn) {
            EXPECT_TRUE(queued.empty()) << int(c.style);
            continue;
        }
        ASSERT_EQ(queued.size(), 2u) << int(c.style);
        EXPECT_EQ(RgbOf(queued[0]), c.rgb) << int(c.style);
        EXPECT_EQ(queued[0].copy.destBlend, c.additiveInFront ? RenderBlend::One : RenderBlend::InvSrcAlpha)
            << int(c.style);
        // In front of everything: the depth is the front depth, not the strip's.
        EXPECT_EQ(std::abs(queued[0].copy.vertices[0].z) < 1e-6f, c.additiveInFront) << int(c.style);
    }
}

TEST_F(GlowWallKindTest, ShadowSquareIsFourQuartersAndAPinwheelBorder)
{
    CEffectPrim* shadow = At(prim_kind::kBrighteningGlow);
    shadow->m_texList = {scope.game.GetTexture("effect\\shadow_core.tga"),
                         scope.game.GetTexture("effect\\shadow_edge.tga")};
    shadow->m_texFrameCount = 2;
    PrimLayer& layer = On(shadow, 0, 120, 20);
    const auto& queued = Draw(shadow);
    ASSERT_EQ(queued.size(), 16u);
    const float s = 20, e = 70;
    // Quarters: each from the centre to a corner of the square of side 2S.
    const C3dVector far[4] = {{s, 0, s}, {s, 0, -s}, {-s, 0, s}, {-s, 0, -s}};
    for (int q = 0; q < 4; ++q) {
        ExpectNear(Corner(queued, size_t(q), 0), {}, "quarter centre");
        ExpectNear(Corner(queued, size_t(q), 2), far[q], "quarter corner");
        EXPECT_EQ(queued[2 * size_t(q)].copy.texture, shadow->m_texList[0]) << q;
    }
    // Border strips 50 wide round it, each starting where the last ended.
    const C3dVector border[4][2] = {
        {{s, 0, -s}, {e, 0, e}}, {{s, 0, s}, {-e, 0, e}}, {{-s, 0, s}, {-e, 0, -e}}, {{-s, 0, -s}, {e, 0, -e}}};
    for (int q = 0; q < 4; ++q) {
        ExpectNear(Corner(queued, size_t(4 + q), 0), border[q][0], "border start");
        ExpectNear(Corner(queued, size_t(4 + q), 2), border[q][1], "border far corner");
        EXPECT_EQ(queued[2 * size_t(4 + q)].copy.texture, shadow->m_texList[1]) << q;
    }
    EXPECT_EQ(RgbOf(queued[0]), 0x0A0A0Au);
    EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::InvSrcAlpha);
    layer.m_bytes[0] = 1;
    EXPECT_EQ(RgbOf(Draw(shadow)[0]), 0x1E1E1Eu);
    // Turned by the camera: a quarter turn of yaw takes the border's
    // corner (E, 0, -S) across, to S from the x axis and E along z.
    scope.scene.longitude = 270;  // yaw 90
    ASSERT_TRUE(Step(shadow));
    const C3dVector turned = Corner(Draw(shadow), 4, 1);
    EXPECT_NEAR(std::abs(turned.x), s, kNear);
    EXPECT_NEAR(std::abs(turned.z), e, kNear);
    EXPECT_NEAR(turned.y, 0, kNear);
}

// The 0x200 render bit orders the alpha list by depth only: a quad of the
// world stays in the depth-tested scene (the renderer's list of that bit is
// drawn over everything), while a quad put in front keeps it. Left there, an
// actor's shadow square of 360 units blacked out the ground and every actor
// round it for as long as its owner stood.
TEST_F(GlowWallKindTest, DepthOrderedQuadsOfTheWorldStayInTheDepthTestedScene)
{
    struct Case {
        const char* what;
        int kind;
        uint8_t style;  // layer 0's m_bytes[0]
        unsigned queuedFlags;
    };
    const Case cases[] = {
        {"shadow square", prim_kind::kBrighteningGlow, 1, 0x1},
        {"ground strip in the world", prim_kind::kScrollingFlash, 0, 0x1},
        {"ground strip put in front", prim_kind::kScrollingFlash, 30, 0x201},
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = At(c.kind);
        prim->m_renderFlags = 0x201;
        PrimLayer& layer = On(prim, 0, 255, 130);
        layer.m_bytes[0] = c.style;
        layer.m_scale = 5;
        layer.m_param[2] = 10;
        const auto& queued = Draw(prim);
        ASSERT_FALSE(queued.empty()) << c.what;
        for (const Queued& q : queued) EXPECT_EQ(q.flags, c.queuedFlags) << c.what;
    }
}

TEST_F(GlowWallKindTest, TileGridTilesItsAreaOrLeavesGaps)
{
    struct Case {
        float size;
        float gap;  // between a tile's end and the next tile's start
    };
    for (const Case& c : {Case{30, 0}, Case{20, 10}}) {
        CEffectPrim* grid = At(prim_kind::kCyclingGlow);
        PrimLayer& layer = On(grid, 0, 50, c.size);
        const auto& queued = Draw(grid);
        ASSERT_EQ(queued.size(), 2u * 42) << c.size;
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        for (size_t n = 0; n < 42; ++n) {
            const C3dVector p0 = Corner(queued, n, 0), p2 = Corner(queued, n, 2);
            EXPECT_NEAR(p0.y, -10, kNear);
            EXPECT_NEAR(p2.x - p0.x, c.size, kNear) << n;
            EXPECT_NEAR(p2.z - p0.z, c.size, kNear) << n;
            minX = std::min(minX, p0.x), maxX = std::max(maxX, p2.x);
            minZ = std::min(minZ, p0.z), maxZ = std::max(maxZ, p2.z);
            if (n + 1 < 42 && (n + 1) % 6 != 0)  // the next tile of the row
                EXPECT_NEAR(Corner(queued, n + 1, 0).z - p2.z, c.gap, kNear) << n;
        }
        // Size 30: 210 by 180 without a gap.
        EXPECT_NEAR(minX, -120, kNear);
        EXPECT_NEAR(maxX, 60 + c.size, kNear);
        EXPECT_NEAR(minZ, -90, kNear);
        EXPECT_NEAR(maxZ, 60 + c.size, kNear);
        // Offset A moves the grid in x and z.
        layer.m_scale = 7;
        ExpectNear(Corner(Draw(grid), 0, 0), {-113, -10, -83}, "offset");
    }
    struct Colour {
        uint8_t style;
        uint32_t rgb;
    };
    for (const Colour& c : {Colour{1, 0xFF0000}, Colour{0, 0xFFFFFF}, Colour{3, 0xFFFFFF}, Colour{2, 0x0000FF}}) {
        CEffectPrim* grid = At(prim_kind::kCyclingGlow);
        On(grid, 0, 50, 30).m_bytes[10] = c.style;
        EXPECT_EQ(RgbOf(Draw(grid)[0]), c.rgb) << int(c.style);
    }
}

TEST_F(GlowWallKindTest, WallRenderersSkipDarkAndOffLayers)
{
    for (int kind : {prim_kind::kPulsingWalls, prim_kind::kSlowFlash, prim_kind::kScrollingFlash,
                     prim_kind::kBrighteningGlow, prim_kind::kCyclingGlow}) {
        CEffectPrim* prim = At(kind);
        On(prim, 0, 0, 10);
        On(prim, 1, 40, 10).m_active = 2;
        On(prim, 2, -5, 10);
        EXPECT_TRUE(Draw(prim).empty()) << kind;
        On(prim, 3, 1, 10);
        EXPECT_FALSE(Draw(prim).empty()) << kind;
    }
}

// Every kind stepped here, 400 frames with all four layers on and values
// a launcher could give: records within the limit, finite corners and
// texture coordinates, something drawn.
TEST_F(GlowWallKindTest, EveryGlowAndWallKindDrawsWithinItsRecordsFor400Frames)
{
    const int kinds[] = {48, 49, 54, 55, 56, 58, 71, 72, 74, 89, 98, 112};
    for (int kind : kinds) {
        CEffectPrim* prim = At(kind);
        prim->m_lifetime = 400;
        for (int k = 0; k < 4; ++k) {
            PrimLayer& layer = On(prim, k, int16_t(60 * k), 8);
            layer.m_arcSpan = int16_t(k == 0 ? 360 : 90 * k);
            layer.m_scale = 3 + 30.0f * float(k);
            layer.m_tilt = int16_t(119 * k);
            layer.m_angle = int16_t(100 * k);
            layer.m_param[0] = float(k + 1);
            layer.m_param[2] = 40;
            layer.m_param[4] = float(2 * k);
            for (int j = 5; j < 21; ++j) layer.m_param[j] = 6;
            layer.m_bytes[0] = uint8_t(10 * k);
            layer.m_bytes[1] = uint8_t(k % 2);
            layer.m_bytes[10] = uint8_t(k);
            layer.m_vec[0] = {30, -5, 10};
            layer.m_vec[2] = {-30, -8, 10};
        }
        bool drew = false;
        for (int frame = 0; frame < 400; ++frame) {
            if (!Step(prim)) break;
            scope.scene.decals.clear();
            const auto& queued = Draw(prim);
            ASSERT_TRUE(DrawnWithinRecords(queued)) << kind;
            ASSERT_LE(scope.scene.decals.size(), 4u * 98) << kind;
            for (const auto& d : scope.scene.decals)
                for (const auto& uv : d.uv) ASSERT_TRUE(std::isfinite(uv[0]) && std::isfinite(uv[1])) << kind;
            drew = drew || !queued.empty() || !scope.scene.decals.empty();
        }
        EXPECT_TRUE(drew) << kind;
    }
}

} // namespace

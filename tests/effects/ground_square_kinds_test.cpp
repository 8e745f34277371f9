// The square kinds: the ground square's preset looks, the cube, the tilted
// square, the square stack and the nested squares, and the ground squares
// and panel pillar that step themselves, over the recording renderer (its
// projection keeps world x, y and z; y grows downward) and the fixed view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

// Seeds the project's random generator in the constructor. GoogleTest builds a fresh fixture for
// each test, so whatever is drawn from it starts from the same state whichever tests run, and in
// whatever order.
class SquareKindTest : public PrimKindTest {
protected:
    SquareKindTest() { qv::SeedRand(11); }
};

// --- The ground square ---

TEST_F(SquareKindTest, GroundSquareTakesItsColourCountAndTurnFromThePreset)
{
    // The preset goes into m_size and param4 into m_param[4]. ownAngle tells whether the quad
    // starts at the layer's m_angle or at 23 degrees times the layer index; front tells whether
    // its vertices carry the fixed front depth in place of their own z.
    struct Case {
        float preset, param4;
        size_t quadsPerLayer;
        uint32_t rgb;
        RenderBlend dest;
        bool ownAngle, front;
    };
    // Preset 4 stands here twice because m_param[4] decides its turn: 3 gives the fixed angles, 4
    // the layer's own.
    const Case cases[] = {
        {101, 0, 2, 0xFF0000, RenderBlend::One, false, false},         // twice, red
        {4, 3, 1, 0xFFFFFF, RenderBlend::One, false, false},           // 0, 23, 46, 69
        {4, 4, 1, 0xFFFFFF, RenderBlend::One, true, false},
        {113, 0, 1, 0x0505FF, RenderBlend::One, true, true},
        {110, 0, 1, 0xFFFFFF, RenderBlend::InvSrcAlpha, true, false},
        {0, 0, 1, 0xFFFFFF, RenderBlend::InvSrcAlpha, true, false},
        {18, 0, 1, 0x2323FF, RenderBlend::One, false, false},
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = Launch(prim_kind::kTurningGroundSquare);
        prim->m_size = c.preset;
        for (int k = 0; k < 4; ++k) {
            PrimLayer& layer = On(prim, k, 120);
            // 200 to 203 lie far from the fixed 0, 23, 46 and 69, so a quad that took its angle
            // from the wrong source misses its expected corner.
            layer.m_angle = int16_t(200 + k);
            layer.m_param[0] = -0.5f;
            layer.m_param[4] = c.param4;
        }
        const auto& queued = Draw(prim);
        // Each quad is queued as two records. Preset 101 draws two quads a layer, so 4 layers give
        // 4 * 2 * 2 = 16 records; the other presets give 8.
        ASSERT_EQ(queued.size(), 4 * 2 * c.quadsPerLayer) << c.preset;
        for (size_t n = 0; n < 4 * c.quadsPerLayer; ++n) {
            // The quads of a layer follow one another. With two a layer, quad 5 belongs to layer
            // 2, whose fixed angle is 46.
            const int k = int(n / c.quadsPerLayer);
            const int a = c.ownAngle ? 200 + k : 23 * k;
            // Tilt 0: the corner 0.9 of the radius out (in front, z is the
            // front depth).
            const C3dVector p0 = Corner(queued, n, 0), p3 = Corner(queued, n, 3);
            // In front, world z is lost to the fixed depth, so z is compared with itself and only
            // x and y count here; the depth is checked exactly at the end of the loop.
            const float z0 = c.front ? p0.z : 9 * SinDeg(a), z3 = c.front ? p3.z : 9 * SinDeg(a + 270);
            ExpectNear(p0, {9 * CosDeg(a), -0.5f, z0}, std::to_string(c.preset));
            ExpectNear(p3, {9 * CosDeg(a + 270), -0.5f, z3}, "P3");
            EXPECT_EQ(RgbOf(queued[2 * n]), c.rgb) << c.preset;
            EXPECT_EQ(AlphaOf(queued[2 * n]), 120u) << c.preset;
            EXPECT_EQ(queued[2 * n].copy.destBlend, c.dest) << c.preset;
            EXPECT_EQ(queued[2 * n].copy.vertices[0].z == 0.000000001f, c.front) << c.preset;
        }
    }
}

TEST_F(SquareKindTest, GroundSquareBreathesBetweenFourFifthsAndTheWholeRadius)
{
    CEffectPrim* prim = Launch(prim_kind::kSpreadingSquares);
    prim->m_size = 100;
    PrimLayer& layer = On(prim, 1, 90, 20);
    layer.m_angle = 0;
    // The radius follows the sine of the tilt, 0.9 + 0.1 sin(tilt) of the whole: 20 * 0.8 = 16 at
    // 270 and 20 at 90. A tilt of 450 is past a full turn and must give the same as 90.
    for (const auto& [tilt, r] : {std::pair{270, 16.0f}, std::pair{90, 20.0f}, std::pair{450, 20.0f}}) {
        layer.m_tilt = int16_t(tilt);
        const auto& queued = Draw(prim);
        // Four records are two quads, both from the one layer that is on.
        ASSERT_EQ(queued.size(), 4u);
        EXPECT_NEAR(Corner(queued, 0, 0).x, r, 1e-3) << tilt;
        EXPECT_NEAR(Corner(queued, 0, 2).x, -r, 1e-3) << tilt;
        // The layer keeps its corners: a in m_vec[2], a + 90 in m_vec[0].
        EXPECT_NEAR(layer.m_vec[2].x, r, 1e-3) << tilt;
        // At angle 0 the corner at a + 90 lies on the z axis, so the radius shows in z here and in
        // x for m_vec[2].
        EXPECT_NEAR(layer.m_vec[0].z, r, 1e-3) << tilt;
    }
    layer.m_active = 2;  // only 1 is on
    EXPECT_TRUE(Draw(prim).empty());
}

// --- The cube and the tilted square ---

TEST_F(SquareKindTest, CubeBobsAsItTurnsAndShadesEachFace)
{
    CEffectPrim* cube = Launch(prim_kind::kCube);
    PrimLayer& layer = On(cube, 2, 70);
    layer.m_tilt = 90;  // the whole radius
    layer.m_angle = 30;
    layer.m_param[0] = -12;
    layer.m_bytes[0] = 40;
    const auto& queued = Draw(cube);
    ASSERT_EQ(queued.size(), 12u);
    // The angle drives the height as well as the turn: -12 + 2 * 0.5 = -11 for the lid. The other
    // square lies one edge-independent radius of 10 away, at -21.
    const float top = -12 + 2 * SinDeg(30), bottom = top - 10;
    // The blue of each face in drawing order: the lid, the four sides, the bottom. Red and green
    // both come from m_bytes[0], 40 or 0x28, which gives the 0x282800 below.
    const uint32_t blues[6] = {250, 220, 190, 130, 160, 250};
    for (size_t n = 0; n < 6; ++n) {
        EXPECT_EQ(RgbOf(queued[2 * n]), 0x282800u | blues[n]) << n;
        EXPECT_EQ(AlphaOf(queued[2 * n]), 70u) << n;
        EXPECT_EQ(queued[2 * n].copy.destBlend, RenderBlend::One) << n;
    }
    // With m_angle 30 the lid's corners lie at 30, 120, 210 and 300 degrees, and the sides and the
    // bottom reuse those four directions.
    ExpectNear(Corner(queued, 0, 0), {10 * CosDeg(30), top, 10 * SinDeg(30)}, "lid");
    // The side below P1-P2 runs down from the lid to the bottom square.
    ExpectNear(Corner(queued, 2, 0), {10 * CosDeg(120), top, 10 * SinDeg(120)}, "side P1");
    ExpectNear(Corner(queued, 2, 2), {10 * CosDeg(210), bottom, 10 * SinDeg(210)}, "side P2 below");
    // The last side has to close the ring, so its second corner is the lid's first, at 30 degrees
    // and not at 390 with a rounding gap.
    ExpectNear(Corner(queued, 4, 1), {10 * CosDeg(30), top, 10 * SinDeg(30)}, "side P3-P0 ends at P0");
    ExpectNear(Corner(queued, 5, 3), {10 * CosDeg(300), bottom, 10 * SinDeg(300)}, "bottom");
    // The lid's first corner is kept in m_vec[2], the same slot in which the ground square keeps
    // its corner at a.
    ExpectNear(layer.m_vec[2], Corner(queued, 0, 0), "kept lid corner");
}

TEST_F(SquareKindTest, TiltedSquareStandsUprightAtZeroAndLiesFlatAtNinety)
{
    CEffectPrim* prim = Launch(prim_kind::kFallingDrops);
    PrimLayer& layer = On(prim, 0, 150);
    // This kind takes its centre from m_vec[0] and its radius from m_scale, unlike the ground
    // square, whose height comes from m_param[0].
    layer.m_vec[0] = {5, -20, 7};
    layer.m_scale = 10;
    layer.m_angle = 0;
    // Red, green and blue come from m_param[0] to m_param[2]: 300.7 becomes 300, and 300 - 256 =
    // 44 or 0x2C; 20 is 0x14; -1 keeps its low eight bits as 0xFF. Together they are the 0x2C14FF
    // expected below.
    layer.m_param[0] = 300.7f;  // the low eight bits of the whole part
    layer.m_param[1] = 20;
    layer.m_param[2] = -1;
    struct Case {
        int16_t tilt;
        C3dVector p1;  // the corner at 90 degrees
    };
    // The tilt swings the corner at 90 degrees from y to z: at 0 it is 10 below the centre (-20 +
    // 10 = -10), at 90 it is 10 deeper (7 + 10 = 17).
    for (const Case& c : {Case{0, {5, -10, 7}}, Case{90, {5, -20, 17}}}) {
        layer.m_tilt = c.tilt;
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 2u) << c.tilt;
        // This corner lies on the x axis, about which the square tilts, so it stays put for both
        // tilts.
        ExpectNear(Corner(queued, 0, 0), {15, -20, 7}, "at 0");
        ExpectNear(Corner(queued, 0, 1), c.p1, "at 90, tilt " + std::to_string(c.tilt));
        EXPECT_EQ(RgbOf(queued[0]), 0x2C14FFu);
        EXPECT_EQ(AlphaOf(queued[0]), 150u);
        EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::One);
    }
    // C++ leaves the conversion of NaN to an integer undefined, so the expected result is pinned:
    // red becomes 0 while green and blue keep their values.
    layer.m_param[0] = NAN;
    EXPECT_EQ(RgbOf(Draw(prim)[0]), 0x0014FFu);
}

// --- The square stack ---

TEST_F(SquareKindTest, SquareStackShrinksTurnsAndColoursByStyle)
{
    // quadsPerSquare is 0 where nothing may be drawn, be it for the style, the number of squares
    // or the alpha; the colour, alpha and blend are those of the first quad queued.
    struct Case {
        uint8_t style, squares;
        int16_t alpha;
        size_t quadsPerSquare;
        uint32_t firstRgb, firstAlpha;
        RenderBlend firstDest;
    };
    // The divided alphas are cut to whole numbers: 25 / 10 gives 2 for style 8, and 100 / 3 gives
    // 33 for style 11.
    const Case cases[] = {
        {0, 3, 100, 1, 0x3232FF, 100, RenderBlend::One},
        {1, 3, 100, 1, 0xA48837, 100, RenderBlend::InvSrcAlpha},
        {8, 3, 25, 1, 0xE1E1FF, 2, RenderBlend::InvSrcAlpha},     // a tenth
        {11, 3, 100, 2, 0xFFFFFF, 33, RenderBlend::InvSrcAlpha},  // a third in white, then red
        {10, 3, 100, 1, 0x7D7DFF, 100, RenderBlend::One},
        {9, 3, 100, 0, 0, 0, RenderBlend::One},
        {12, 3, 100, 0, 0, 0, RenderBlend::One},
        {0, 0, 100, 0, 0, 0, RenderBlend::One},  // no squares
        {0, 3, 0, 0, 0, 0, RenderBlend::One},    // alpha 0
    };
    for (const Case& c : cases) {
        CEffectPrim* stack = Launch(prim_kind::kSquareStack);
        PrimLayer& layer = On(stack, 0, c.alpha, 2);
        // m_bytes[0] is the number of squares and m_bytes[4] the style. m_scale is the first
        // square's radius, m_param[0] its height above the ground, and m_param[1] the drop from
        // each square to the next.
        layer.m_bytes[0] = c.squares;
        layer.m_bytes[4] = c.style;
        layer.m_scale = 40;
        layer.m_angle = 10;
        layer.m_param[0] = 50;
        layer.m_param[1] = 5;
        const auto& queued = Draw(stack);
        const std::string what = std::to_string(c.style) + "/" + std::to_string(c.squares);
        ASSERT_EQ(queued.size(), 2 * c.squares * c.quadsPerSquare) << what;
        // The checks below read the first records, which an empty draw does not have.
        if (queued.empty()) continue;
        EXPECT_EQ(RgbOf(queued[0]), c.firstRgb) << what;
        EXPECT_EQ(AlphaOf(queued[0]), c.firstAlpha) << what;
        EXPECT_EQ(queued[0].copy.destBlend, c.firstDest) << what;
        // Style 11 draws each square twice, so quad 1, at record 2, is still the first square:
        // red, added, at the full alpha over the fainter white one.
        if (c.quadsPerSquare == 2) {
            EXPECT_EQ(RgbOf(queued[2]), 0xFF3737u);
            EXPECT_EQ(AlphaOf(queued[2]), 100u);
            EXPECT_EQ(queued[2].copy.destBlend, RenderBlend::One);
        }
        // Square i: 5 lower than the one before, (2.2 - 0.2 i) radii smaller,
        // turned 45 further; its near edge a unit above its far edge.
        struct Square {
            float d, f;
            int a;
        };
        // The layer's radius is 2, so square 1 loses 2.0 * 2 = 4 (40 to 36) and square 2 loses 1.8
        // * 2 = 3.6 (36 to 32.4). The heights climb from -50 by 5, the angles from 10 by 45.
        const Square squares[3] = {{-50, 40, 10}, {-45, 36, 55}, {-40, 32.4f, 100}};
        for (size_t i = 0; i < 3; ++i) {
            const Square& s = squares[i];
            const size_t n = i * c.quadsPerSquare;
            // y grows downward, so the raised near edge is s.d - 1.
            ExpectNear(Corner(queued, n, 0), {s.f * CosDeg(s.a), s.d - 1, s.f * SinDeg(s.a)}, what);
            ExpectNear(Corner(queued, n, 2), {s.f * CosDeg(s.a + 180), s.d, s.f * SinDeg(s.a + 180)}, what);
        }
    }
}

// --- The nested squares ---

TEST_F(SquareKindTest, NestedSquaresDrawTenRingsOutermostFirstByStyle)
{
    // quads counts what the whole layer draws: 10 is one a ring, 20 a ring and its halo, 9 and 11
    // the two special cases of ring 10. rgb, firstAlpha and dest belong to the first quad, which
    // comes from the innermost ring drawn.
    struct Case {
        uint8_t style;
        float innerAlpha;     // m_param[10]; the other rings 80
        size_t quads;
        uint32_t rgb;         // of the first quad
        uint32_t firstAlpha;
        RenderBlend dest;
        float lift, spacing;  // ring i stands spacing x (10 - i) wider
        int corner;           // the first corner's angle
    };
    const Case cases[] = {
        {0, 80, 10, 0x000000, 80, RenderBlend::InvSrcAlpha, 30, 3, 45},   // a dark shadow
        {1, 0.9f, 9, 0xFFFFFF, 80, RenderBlend::InvSrcAlpha, 30, 3, 45},  // ring 10 not drawn
        {3, 7, 11, 0x0A0A0A, 3, RenderBlend::InvSrcAlpha, 30, 3, 45},     // ring 10 twice: 3, then 7
        {2, 80, 10, 0xFFFFFF, 80, RenderBlend::InvSrcAlpha, 40, 1, 45},
        {4, 80, 10, 0xFFFFFF, 80, RenderBlend::InvSrcAlpha, 40, 1, 45},
        {5, 80, 20, 0xFFFFFF, 80, RenderBlend::InvSrcAlpha, 30, 1, 45},  // each with a blue halo
        {6, 80, 20, 0xFFFFFF, 80, RenderBlend::One, 40, 3, 35},
        {7, 80, 20, 0xFFFFFF, 80, RenderBlend::One, 40, 3, 35},  // a red halo
    };
    for (const Case& c : cases) {
        CEffectPrim* burst = Launch(prim_kind::kSquareBurst);
        burst->m_texList.push_back(scope.game.GetTexture("effect\\second_square.bmp"));
        burst->m_texFrameCount = 2;
        burst->m_layer[0].m_mode = 0;  // yaw 0, pitch 0: no turn
        burst->m_layer[1].m_mode = 0;
        // The layer's own alpha is 0 and the squares still draw: each ring i takes its alpha from
        // m_param[i], for i from 1 to 10.
        PrimLayer& layer = On(burst, 1, 0, 4);
        layer.m_bytes[4] = c.style;
        // Picks the texture slot, hence the second texture expected below; this is why the list
        // was given two.
        layer.m_bytes[0] = 1;
        layer.m_param[0] = 2;  // every corner 2 along x
        for (int i = 1; i < 10; ++i) layer.m_param[i] = 80;
        layer.m_param[10] = c.innerAlpha;
        const auto& queued = Draw(burst);
        const std::string what = "style " + std::to_string(c.style);
        ASSERT_EQ(queued.size(), 2 * c.quads) << what;
        EXPECT_EQ(RgbOf(queued[0]), c.rgb) << what;
        EXPECT_EQ(AlphaOf(queued[0]), c.firstAlpha) << what;
        EXPECT_EQ(queued[0].copy.destBlend, c.dest) << what;
        EXPECT_EQ(queued[0].copy.texture, burst->m_texList[1]) << what;
        const bool halo = c.quads == 20;
        const size_t step = halo ? 2 : 1;
        // The first quad drawn of each ring: P0 at the second corner, P1 at the
        // first; the innermost ring is m_radius wide.
        const size_t firstRing = c.quads == 9 ? 9 : 10, skip = c.quads == 11 ? 1 : 0;
        // Ring 10, the smallest, is queued first and ring 1, the widest, last. The loop ends
        // before i reaches 0, so the unsigned index does not wrap.
        for (size_t n = skip, i = firstRing; i >= 1; n += step, --i) {
            // With spacing 3 and a radius of 4, ring 10 is 4 wide, ring 9 is 7 and ring 1 is 3 * 9
            // + 4 = 31.
            const float s = c.spacing * float(10 - i) + 4;
            const std::string ring = what + " ring " + std::to_string(i);
            ExpectNear(Corner(queued, n, 1), {s * CosDeg(c.corner) + 2, -c.lift, s * SinDeg(c.corner)}, ring);
            // The corners mirror the first one's angle about the axes. At 45 that is a square; at
            // 35, for styles 6 and 7, it is an oblong, longer in x (0.82 s) than in z (0.57 s).
            ExpectNear(Corner(queued, n, 0),
                       {s * CosDeg(180 - c.corner) + 2, -c.lift, s * SinDeg(180 - c.corner)}, ring);
            ExpectNear(Corner(queued, n, 2),
                       {s * CosDeg(360 - c.corner) + 2, -c.lift, s * SinDeg(360 - c.corner)}, ring);
            if (!halo) continue;
            // The halo: 1.1 times as wide, added, blue (red for style 7).
            const float lift = c.style == 5 ? 30 : 40;
            // A halo is queued right after its own ring, so it is quad n + 1, and its first record
            // is 2 * (n + 1). The shift of 2 along x is not scaled by the 1.1.
            ExpectNear(Corner(queued, n + 1, 1),
                       {1.1f * s * CosDeg(c.corner) + 2, -lift, 1.1f * s * SinDeg(c.corner)}, ring + " halo");
            EXPECT_EQ(RgbOf(queued[2 * (n + 1)]), c.style == 7 ? 0xFF0505u : 0x0505FFu) << ring;
            EXPECT_EQ(queued[2 * (n + 1)].copy.destBlend, RenderBlend::One) << ring;
        }
        if (c.style == 3) EXPECT_EQ(AlphaOf(queued[2]), 7u);
    }
}

// The order matters: lifted first, the 30 would be turned by the pitch as well and end up as depth
// instead of height.
TEST_F(SquareKindTest, NestedSquaresTurnToTheCameraBeforeTheyAreLifted)
{
    for (int kind : {prim_kind::kBurstSquares, prim_kind::kBlueSquareBurst}) {
        CEffectPrim* burst = Launch(kind);
        burst->m_layer[0].m_mode = 0;
        burst->m_layer[1].m_mode = 90;  // the squares stand in the screen plane
        PrimLayer& layer = On(burst, 3, 0, 5);
        // Only ring 10 gets an alpha, so a single quad, two records, comes out.
        layer.m_param[10] = 50;
        const auto& queued = Draw(burst);
        ASSERT_EQ(queued.size(), 2u) << kind;
        // The corner at 45 degrees, turned up by the pitch, then lifted by 30.
        const float h = 5 * SinDeg(45);
        // The pitch of 90 carries the corner's z of 3.54 into y and leaves z at 0; the lift then
        // makes it 3.54 - 30 = -26.46.
        ExpectNear(Corner(queued, 0, 1), {5 * CosDeg(45), h - 30, 0}, std::to_string(kind));
        // The layer keeps the last ring's corners (ring 1, 27 wider) unturned.
        ExpectNear(layer.m_vec[2], {32 * CosDeg(45), 0, 32 * SinDeg(45)}, "kept before the turn");
    }
}

TEST_F(SquareKindTest, BlueNestedSquaresAreAddedLighterInTheMiddle)
{
    struct Case {
        uint8_t style;
        float lift, spacing;
    };
    // The style sets only the lift and the spacing for this kind. Style 6 stands at 30 here, while
    // kSquareBurst lifts it by 40, so the two kinds do not share one table.
    for (const Case& c : {Case{0, 30, 3}, Case{2, 40, 1}, Case{6, 30, 3}}) {
        CEffectPrim* burst = Launch(prim_kind::kBlueSquareBurst);
        burst->m_layer[0].m_mode = 0;
        burst->m_layer[1].m_mode = 0;
        PrimLayer& layer = On(burst, 0, 0, 4);
        layer.m_bytes[4] = c.style;
        for (int i = 1; i <= 10; ++i) layer.m_param[i] = 60;
        // A negative alpha drops the ring instead of wrapping to a bright one, which leaves nine
        // quads.
        layer.m_param[5] = -3;  // not drawn
        const auto& queued = Draw(burst);
        const std::string what = std::to_string(c.style);
        ASSERT_EQ(queued.size(), 18u) << what;  // one quad a ring, never a halo
        for (size_t n = 0; n < 9; ++n) {
            // Quad 0 is ring 10, the innermost, and the only one in the lighter blue.
            EXPECT_EQ(RgbOf(queued[2 * n]), n == 0 ? 0x3737FFu : 0x0505FFu) << what;
            EXPECT_EQ(queued[2 * n].copy.destBlend, RenderBlend::One) << what;
        }
        const float s = c.spacing * 9 + 4;  // ring 1, the last and widest
        // With ring 5 missing, the widest ring is quad 8 and not 9. Its width is 31 at spacing 3
        // and 13 at spacing 1.
        ExpectNear(Corner(queued, 8, 1), {s * CosDeg(45), -c.lift, s * SinDeg(45)}, what);
    }
}

// --- The ground squares and the panel pillar ---

TEST_F(SquareKindTest, CrossFadeSquareSwapsItsTwoTexturesOver256Frames)
{
    CEffectPrim* prim = Launch(prim_kind::kCrossFadeSquare);
    prim->m_texList.push_back(scope.game.GetTexture("effect\\second_face.bmp"));
    prim->m_texFrameCount = 2;
    prim->m_lifetime = 1000;
    PrimLayer& layer = On(prim, 0);
    // Tilt 90 gives the whole radius of 10, which puts the first corner at 30 + 10 = 40 from the
    // owner's x.
    layer.m_tilt = 90;
    layer.m_param[0] = -1;
    effect->m_pos = {30, 0, -20};
    struct Case {
        int count;
        uint32_t first, second;
    };
    // The two alphas add up to 255. The first rises by 2 a frame (127 gives 254), peaks at 255 on
    // count 128, then falls by 2: 255 - 2 * 127 = 1 on count 255, and on 256 it is held at 0.
    for (const Case& c : {Case{127, 254, 1}, Case{128, 255, 0}, Case{255, 1, 254}, Case{256, 0, 255}}) {
        // One less than wanted, since the step below adds the one. The same is done for the
        // pillar.
        layer.m_count = c.count - 1;
        ASSERT_TRUE(Step(prim));
        ASSERT_EQ(layer.m_count, c.count);
        const auto& queued = Draw(prim);
        // Both quads are queued even when one has alpha 0, as on counts 128 and 256, so the record
        // positions stay fixed.
        ASSERT_EQ(queued.size(), 4u) << c.count;
        EXPECT_EQ(AlphaOf(queued[0]), c.first) << c.count;
        EXPECT_EQ(AlphaOf(queued[2]), c.second) << c.count;
        EXPECT_EQ(queued[0].copy.texture, prim->m_texList[0]);
        EXPECT_EQ(queued[2].copy.texture, prim->m_texList[1]);
        EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::InvSrcAlpha);
        // Round the owner, which it follows.
        ExpectNear(Corner(queued, 0, 0), {40, -1, -20}, std::to_string(c.count));
    }
}

TEST_F(SquareKindTest, PulsingSquareSpinsOnlyAtZeroAndStepsItsFramesEveryFourth)
{
    // still goes into m_param[2]. Exactly 0 lets the square spin and pulse, and 1 switches to the
    // normal blend; 0.5 shows that the two tests are separate, as it neither spins nor changes the
    // blend.
    struct Case {
        float still;
        int16_t angle, tilt;  // after four steps from 357 and 90
        RenderBlend dest;
    };
    // Each step turns by 6 and tilts by 3: 357 + 24 = 381, wrapped to 21, and 90 + 12 = 102.
    for (const Case& c : {Case{0.0f, 21, 102, RenderBlend::One}, Case{1.0f, 357, 90, RenderBlend::InvSrcAlpha},
                          Case{0.5f, 357, 90, RenderBlend::One}}) {
        CEffectPrim* prim = Launch(prim_kind::kPulsingSquare);
        prim->m_lifetime = 1000;
        prim->m_texList = {scope.game.GetTexture("effect\\torch_a.bmp"), scope.game.GetTexture("effect\\torch_b.bmp"),
                           scope.game.GetTexture("effect\\torch_c.bmp")};
        prim->m_texFrameCount = 3;
        PrimLayer& layer = On(prim, 0);
        layer.m_angle = 357;
        layer.m_tilt = 90;
        layer.m_param[2] = c.still;
        // Frames 0, 1, 2, 0 ..., changing on counts 4, 8, 12.
        std::vector<CTexture*> shown;
        // Thirteen steps take in the change on count 12, where the three textures start over at
        // the first.
        for (int count = 1; count <= 13; ++count) {
            ASSERT_TRUE(Step(prim));
            shown.push_back(Draw(prim)[0].copy.texture);
            if (count == 4) {
                EXPECT_EQ(layer.m_angle, c.angle) << c.still;
                EXPECT_EQ(layer.m_tilt, c.tilt) << c.still;
            }
        }
        const auto& t = prim->m_texList;
        const std::vector<CTexture*> expected = {t[0], t[0], t[0], t[1], t[1], t[1], t[1],
                                                 t[2], t[2], t[2], t[2], t[0], t[0]};
        EXPECT_EQ(shown, expected) << c.still;
        EXPECT_EQ(Draw(prim)[0].copy.destBlend, c.dest) << c.still;
    }
}

TEST_F(SquareKindTest, PanelPillarPlaysItsFourAnimationsRoundTheCount)
{
    CEffectPrim* pillar = Launch(prim_kind::kPanelPillar);
    pillar->m_lifetime = 1000;
    // The slots are checked by number, so what the launch loaded must go first.
    pillar->m_texList.clear();
    for (int i = 0; i < 117; ++i) pillar->m_texList.push_back(scope.game.GetTexture("effect\\water" + std::to_string(i)));
    pillar->m_texFrameCount = 117;
    PrimLayer& layer = On(pillar, 0, 180);
    layer.m_angle = 0;
    PrimLayer& counting = pillar->m_layer[1];
    // A layer with m_active 2 is stepped but skipped by the draw, so the 8 records below are the
    // four panels of layer 0 alone.
    counting.m_active = 2;  // counts, not drawn
    counting.m_alpha = 100;
    struct Case {
        int count;
        int slots[4];  // top, lower, upper, front
    };
    // Three panels run over 30 textures each: lower from 0, upper from 30, top from 87. At count
    // 29 they show their last and at 30 their first again. The front one fits 60 + count mod 27,
    // the slots left between: 62, then 63, with no restart at 30.
    for (const Case& c : {Case{29, {116, 29, 59, 62}}, Case{30, {87, 0, 30, 63}}}) {
        layer.m_count = c.count - 1;
        counting.m_count = 0;
        ASSERT_TRUE(Step(pillar));
        EXPECT_EQ(counting.m_count, 1);
        const auto& queued = Draw(pillar);
        ASSERT_EQ(queued.size(), 8u) << c.count;
        for (size_t n = 0; n < 4; ++n) {
            EXPECT_EQ(queued[2 * n].copy.texture, pillar->m_texList[size_t(c.slots[n])]) << c.count << " " << n;
            EXPECT_EQ(AlphaOf(queued[2 * n]), 180u);
            EXPECT_EQ(RgbOf(queued[2 * n]), 0xFFFFFFu);
            EXPECT_EQ(queued[2 * n].copy.destBlend, RenderBlend::InvSrcAlpha);
        }
    }
    // Facing 0 with panels of 10: the lid at the top reaches 10 back, the
    // panels stand on the ground one above the other, the bubbles a unit in
    // front.
    const auto& queued = Draw(pillar);
    ExpectNear(Corner(queued, 0, 0), {5, -20, 0}, "lid");
    ExpectNear(Corner(queued, 0, 2), {-5, -20, 10}, "lid back");
    ExpectNear(Corner(queued, 1, 0), {5, 0, 0}, "lower");
    ExpectNear(Corner(queued, 1, 2), {-5, -10, 0}, "lower top");
    ExpectNear(Corner(queued, 2, 3), {5, -20, 0}, "upper top");
    ExpectNear(Corner(queued, 3, 1), {-4.7f, 0, -1}, "bubbles");
    ExpectNear(Corner(queued, 3, 2), {-4.7f, -6, -1}, "bubbles top");
    layer.m_alpha = 0;
    EXPECT_TRUE(Draw(pillar).empty());
}

TEST_F(SquareKindTest, SpinningSquaresTurnTheirFirstTwoLayersAndFadeAtTheEnd)
{
    CEffectPrim* prim = Launch(prim_kind::kSpinningSquares);
    prim->m_lifetime = 40;
    prim->m_size = 4;
    PrimLayer& first = On(prim, 0, 20);
    // 358 + 3 = 361 must wrap to 1.
    first.m_tilt = 358;
    PrimLayer& second = prim->m_layer[1];  // off: turned all the same
    second.m_alpha = 20;
    PrimLayer& third = On(prim, 2, 20);
    third.m_tilt = 5;
    ASSERT_TRUE(Step(prim));
    EXPECT_EQ(first.m_tilt, 1);
    EXPECT_EQ(second.m_tilt, 3);
    EXPECT_EQ(third.m_tilt, 5);
    // With the step before, this makes 15; the fade begins on the 16th.
    ASSERT_TRUE(Step(prim, 14));  // count 15: not yet
    EXPECT_EQ(first.m_alpha, 20);
    // The alpha drops by 8 a step, 20, 12, 4, and is then held at 0 where it would be -4.
    const int16_t fades[] = {12, 4, 0, 0};
    for (int16_t alpha : fades) {
        ASSERT_TRUE(Step(prim));
        EXPECT_EQ(first.m_alpha, alpha);
        EXPECT_EQ(second.m_alpha, alpha);
        EXPECT_EQ(third.m_alpha, 20);
    }
    // 1 + 14 + 4 steps. The third layer's count stays at 0, as this kind steps only its first two.
    EXPECT_EQ(first.m_count, 19);
    EXPECT_EQ(third.m_count, 0);
    // Drawn as ground squares: layers 0 and 2.
    EXPECT_EQ(Draw(prim).size(), 4u);
}

// Every kind of these squares, 400 frames with its layers on and spans 0,
// 19 and 360: records within the limit, finite corners, something drawn.
TEST_F(SquareKindTest, EverySquareKindDrawsWithinItsRecordsFor400Frames)
{
    const int kinds[] = {26, 28, 39, 67, 68, 78, 88, 103, 114, 131, 142, 143, 147, 148, 161};
    for (int kind : kinds)
        for (int span : {0, 19, 360}) {
            CEffectPrim* prim = Launch(kind, "effect\\ring_red.tga");
            prim->m_lifetime = 400;
            // Kinds 39, 78, 114 and 147 get preset 101, which draws ground squares twice, and so
            // press harder on the record limit; the rest get 4.
            prim->m_size = float(kind % 3 == 0 ? 101 : 4);
            prim->m_texFrameCount = 1;
            const uint8_t styles[4] = {3, 5, 7, 11};
            for (int k = 0; k < 4; ++k) {
                PrimLayer& layer = On(prim, k, 120, 6);
                layer.m_arcSpan = int16_t(span);
                layer.m_scale = 30;
                layer.m_angle = int16_t(90 * k);
                layer.m_bytes[0] = 200;  // a tall stack; slot 200 is past the list
                layer.m_bytes[4] = styles[k];
                // Fills the whole array, so the smaller m_param[1] has to be set after it.
                for (float& p : layer.m_param) p = 60;
                layer.m_param[1] = 2;
            }
            bool drew = false;
            for (int frame = 0; frame < 400; ++frame) {
                // The step returns false once the effect has ended, and it is not drawn after
                // that.
                if (!Step(prim)) break;
                const auto& queued = Draw(prim);
                ASSERT_LE(queued.size(), size_t(CEffectPrim::kQuadRecordLimit)) << kind;
                // Gathered over all frames, because a kind may rightly draw nothing in some of
                // them.
                drew = drew || !queued.empty();
                for (const Queued& q : queued)
                    for (const D3DTLVERTEX& v : q.copy.vertices)
                        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << kind;
            }
            EXPECT_TRUE(drew) << kind << " span " << span;
        }
}

} // namespace

// The camera-facing glows (helix columns, wandering and sparking glows,
// the frame fade, the shrinking streak, the burst squares, the blade
// flash, the bobbing, falling and mark glows) and the shaped plates, the
// plate stream and the plate comets, over the recording renderer (its
// projection keeps world x, y and z; y grows downward) and the fixed view.
// The camera looks straight down, so the facing turn leaves the corners
// where the kind puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

// Base for the tests below. Google Test builds a new fixture object for each test, so the seed and
// the view set in the constructor hold at the start of each one, whatever order they run in.
class GlowKindTest : public PrimKindTest {
protected:
    GlowKindTest()
    {
        // A fixed seed makes the random draws repeat from run to run. A test that launches several
        // primitives goes on drawing from the same sequence, so adding or reordering launches can
        // change the values that later ones get.
        qv::SeedRand(5);
        scope.scene.longitude = 0;  // yaw 360
        scope.scene.latitude = 90;  // pitch 0
    }
    // A primitive of `kind` standing at the origin.
    CEffectPrim* At(int kind)
    {
        CEffectPrim* prim = Launch(kind);
        // Well above the longest run made through At, the 191 steps of the helix test, so the
        // lifetime does not end a primitive while its counts are being checked.
        prim->m_lifetime = 1000;
        prim->m_pos = {};
        return prim;
    }
};

// The corner of a circle of radius r at angle a round `at`.
C3dVector OnCircle(const C3dVector& at, float r, int a) { return at + C3dVector{r * CosDeg(a), 0, r * SinDeg(a)}; }

// --- The wandering and sparking glows ---

TEST_F(GlowKindTest, WanderingGlowTurnsItsOrbitAtThePaceOfItsStyle)
{
    // The style sets how many counts pass between turns of the orbit: every count for 0 and 10,
    // every second for 5, every third for 12.
    struct Case {
        uint8_t style;
        std::vector<int> turnsAt;  // the counts 1..6 at which the orbit turns
    };
    const Case cases[] = {{0, {1, 2, 3, 4, 5, 6}}, {5, {2, 4, 6}}, {12, {3, 6}}, {10, {1, 2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        CEffectPrim* glow = At(prim_kind::kWanderingGlow);
        PrimLayer& layer = On(glow, 0, 0);
        layer.m_bytes[0] = c.style;
        // Starts just below a full turn so that the wrap is exercised. Two one-degree turns from
        // 358 reach 360, and even style 12, the slowest here, makes two turns in its six counts.
        layer.m_param[6] = 358;
        std::vector<int> turns;
        for (int count = 1; count <= 6; ++count) {
            const float before = layer.m_param[6];
            ASSERT_TRUE(Step(glow));
            // A turn is noticed by any change of the angle, so a wrap from 359 to 0 counts as a
            // turn as well.
            if (layer.m_param[6] != before) turns.push_back(count);
            EXPECT_LT(layer.m_param[6], 360.0f);
            EXPECT_GE(layer.m_param[8], 5.0f);
            EXPECT_LT(layer.m_param[8], 360.0f);
        }
        EXPECT_EQ(turns, c.turnsAt) << int(c.style);
        // Six counts from 0 give 12, which is 2 a count. The brightening does not depend on the
        // style, although the pace of the orbit does.
        EXPECT_EQ(layer.m_alpha, 12) << int(c.style);
    }
    // Off, layer 0 neither counts nor wanders.
    CEffectPrim* off = At(prim_kind::kWanderingGlow);
    ASSERT_TRUE(Step(off, 3));
    EXPECT_EQ(off->m_layer[0].m_count, 0);
    EXPECT_TRUE(Draw(off).empty());
}

TEST_F(GlowKindTest, WanderingGlowStandsOnItsWalkersAndOrbit)
{
    // walk is the reach of the three slow angles and radius that of the orbit. Style 3 halves the
    // walk to 0.5, but with the small orbit chosen the pair is 0.7 and 5.5 even in style 3.
    struct Case {
        float smallOrbit;
        uint8_t style;
        float walk, radius;
    };
    for (const Case& c : {Case{0, 0, 1.0f, 7.0f}, Case{0, 3, 0.5f, 7.0f}, Case{1, 3, 0.7f, 5.5f}}) {
        CEffectPrim* glow = At(prim_kind::kWanderingGlow);
        PrimLayer& layer = On(glow, 0, 50);
        layer.m_bytes[0] = c.style;
        layer.m_param[10] = c.smallOrbit;
        // Added to y as it stands: the wanted height is the walk's sine at 271 degrees minus 4,
        // about -5 for a walk of 1.
        layer.m_param[7] = -4;
        // Walkers held at their targets by being at 0 and 0: they stay.
        layer.m_param[0] = 30, layer.m_param[1] = 400;
        // Parameters 0, 2 and 4 are angles, and the step moves each by one degree before the
        // position is taken. That is why the wanted position uses 31 for x, 91 for z and 271 for
        // y.
        layer.m_param[2] = 90, layer.m_param[3] = 400;
        layer.m_param[4] = 270, layer.m_param[5] = 400;
        layer.m_param[6] = 89;  // turns to 90 on count 1 (style 0) or stays (odd count)
        ASSERT_TRUE(Step(glow));
        // Read after the step, so the expected place follows the orbit whether or not it turned.
        // With walk 1, radius 7 and d at 90, x is sin 31 + 7, about 7.52, and z is sin 91, about
        // 1.
        const float d = layer.m_param[6];
        const C3dVector want{c.walk * SinDeg(31) + c.radius * SinDeg(int(d)), c.walk * SinDeg(271) - 4,
                             c.walk * SinDeg(91) + c.radius * CosDeg(int(d))};
        ExpectNear(layer.m_vec[0], want, "small orbit " + std::to_string(c.smallOrbit));
    }
}

TEST_F(GlowKindTest, WanderingGlowsInnerSquareSwellsEighteenFramesAround)
{
    // The wanted sizes fit a swell of 5 degrees a frame that starts again at 18. Count 9 gives 45
    // degrees and 10 * (1 + 2 * 0.707), about 24.1; count 18 is back at 0 degrees and the plain
    // 10.
    struct Case {
        int count;
        float inner;
    };
    for (const Case& c : {Case{18, 10.0f}, Case{9, 10 * (1 + 2 * SinDeg(45))}}) {
        CEffectPrim* glow = At(prim_kind::kWanderingGlow);
        PrimLayer& layer = On(glow, 0, 90);
        layer.m_count = c.count;
        layer.m_bytes[0] = 10;
        layer.m_vec[0] = {1, -5, 2};
        const auto& queued = Draw(glow);
        // Each square puts two entries in the queue, so two squares in two passes would be eight
        // and the four here are two squares. In all these tests square n begins at entry 2n, the
        // index used for colour, alpha and blend, while Corner takes the number of the square
        // itself.
        ASSERT_EQ(queued.size(), 4u) << c.count;
        // Both squares turn by 2 degrees a count, so corner 0 is at 36 degrees for count 18 and at
        // 18 degrees for count 9.
        const int q = 2 * c.count;
        ExpectNear(Corner(queued, 0, 0), OnCircle(layer.m_vec[0], 10, q), "outer");
        ExpectNear(Corner(queued, 1, 0), OnCircle(layer.m_vec[0], c.inner, q), "inner");
        ExpectNear(Corner(queued, 1, 3), OnCircle(layer.m_vec[0], c.inner, q + 270), "inner P3");
        // Style 10: a white blended square under a red added one.
        EXPECT_EQ(RgbOf(queued[0]), 0xFFFFFFu);
        EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::InvSrcAlpha);
        EXPECT_EQ(RgbOf(queued[2]), 0xFF1414u);
        EXPECT_EQ(queued[2].copy.destBlend, RenderBlend::One);
        EXPECT_EQ(AlphaOf(queued[2]), 90u);
    }
}

TEST_F(GlowKindTest, SparkingGlowsSparksGrowFadeAndStartAgain)
{
    // A spark keeps its size in m_scale and its opacity in m_tilt. Each value is set one step
    // short of its limit, so that a single step shows the growth, the fade, the restart and the
    // wrap of m_arcSpan from 359 to 0 together.
    CEffectPrim* glow = At(prim_kind::kSparkingGlow);
    PrimLayer& core = On(glow, 0, 250);
    core.m_count = 0;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& spark = glow->m_layer[k];
        spark.m_scale = 5.99f;
        spark.m_tilt = 3;
        spark.m_arcSpan = 359;
    }
    glow->m_layer[3].m_count = -5;  // not yet started: unchanged
    ASSERT_TRUE(Step(glow));
    for (int k = 0; k < 3; ++k) {
        const PrimLayer& spark = glow->m_layer[k];
        EXPECT_EQ(spark.m_count, 1) << k;  // layers 1..3 count even when off
        EXPECT_EQ(spark.m_arcSpan, 0) << k;
        EXPECT_FLOAT_EQ(spark.m_scale, 3.0f) << k;  // 6.11 was past 6: faded to 0, restarted
        EXPECT_EQ(spark.m_tilt, 200) << k;
        EXPECT_NEAR(spark.m_param[12], 2.7f, 1e-5) << k;
    }
    // A count below 0 holds the spark back: one step takes it from -5 to -4, and neither its
    // opacity nor its length has been touched yet.
    EXPECT_EQ(glow->m_layer[3].m_tilt, 3);
    EXPECT_EQ(glow->m_layer[3].m_param[12], 0.0f);
    // The core brightens with no cap; it is drawn full, not wrapped round.
    ASSERT_TRUE(Step(glow, 10));
    // 250 plus one for each of 11 steps. Cut to a byte, 261 would come out as 5 and the core would
    // go nearly black, so the draw has to clamp it to 255.
    EXPECT_EQ(core.m_alpha, 261);
    const auto& queued = Draw(glow);
    // Two squares for the core and one for each of the four sparks. Layer 3 went from -5 to 6 over
    // the 11 steps and so is drawn by now.
    ASSERT_EQ(queued.size(), 2u * (2 + 4));  // layer 3 started 6 counts ago
    EXPECT_EQ(AlphaOf(queued[0]), 255u);
    EXPECT_EQ(RgbOf(queued[0]), 0x442AFFu);
    EXPECT_EQ(RgbOf(queued[2]), 0x9B9BFFu);
    const uint32_t sparkRgb[4] = {0x6969FF, 0x2323FF, 0x4B4BFF, 0x0505FF};
    const C3dVector at = glow->m_pos + core.m_vec[0];
    for (size_t k = 0; k < 4; ++k) {
        const PrimLayer& spark = glow->m_layer[k];
        const size_t n = 2 + k;
        EXPECT_EQ(RgbOf(queued[2 * n]), sparkRgb[k]) << k;
        EXPECT_EQ(AlphaOf(queued[2 * n]), uint32_t(spark.m_tilt)) << k;
        // A vertical bar through the core, its top half a length above.
        const float h = 0.5f * spark.m_param[12];
        ExpectNear(Corner(queued, n, 0), at + C3dVector{h * CosDeg(spark.m_angle), h, h * SinDeg(spark.m_angle)},
                   "spark A");
        ExpectNear(Corner(queued, n, 2) - Corner(queued, n, 1), {0, -spark.m_param[12], 0}, "spark length");
        // Drawing also stores corner 0 in m_vec[3], relative to the primitive, so the position has
        // to be added back before comparing.
        ExpectNear(glow->m_pos + spark.m_vec[3], Corner(queued, n, 0), "kept A");
    }
}

// --- The helix columns ---

TEST_F(GlowKindTest, HelixColumnsFadeInHoldAndFadeOut)
{
    CEffectPrim* helix = At(prim_kind::kHelixColumns);
    PrimLayer& layer = On(helix, 1, 0);
    // The turn is 10 degrees backwards a step; 5 - 10 must come round to 355 and not stay at -5.
    layer.m_arcSpan = 5;
    ASSERT_TRUE(Step(helix));
    EXPECT_EQ(layer.m_arcSpan, 355);
    EXPECT_EQ(layer.m_alpha, 0);
    // Count 1 adds nothing, then nine counts add 10 each and reach 90. Counts 11 to 100 hold that
    // value.
    ASSERT_TRUE(Step(helix, 9));  // counts 2..10
    EXPECT_EQ(layer.m_alpha, 90);
    ASSERT_TRUE(Step(helix, 90));
    EXPECT_EQ(layer.m_alpha, 90);
    ASSERT_TRUE(Step(helix, 90));  // counts 101..190
    // Ninety counts take the 90 away. A layer at alpha 0 is still on; it is the next step, count
    // 191, that switches it off.
    EXPECT_EQ(layer.m_alpha, 0);
    EXPECT_EQ(layer.m_active, 1);
    ASSERT_TRUE(Step(helix));
    EXPECT_EQ(layer.m_active, 0);
}

TEST_F(GlowKindTest, HelixColumnsDrawTwoSpiralsAndFillTheBufferWithFourLayers)
{
    // One layer is two columns of 36 squares, the first column queued whole before the second.
    // Square j therefore has its partner at 36 + j.
    CEffectPrim* helix = At(prim_kind::kHelixColumns);
    PrimLayer& layer = On(helix, 0, 120, 2);
    layer.m_count = 7;
    layer.m_arcSpan = 0;
    layer.m_vec[0] = {0, -3, 0};
    layer.m_param[8] = 400;  // past a turn: no wobble
    auto queued = Draw(helix);
    ASSERT_EQ(queued.size(), 2u * 72);
    EXPECT_EQ(layer.m_param[8], 0.0f);
    for (size_t j : {size_t(0), size_t(5), size_t(35)}) {
        // Squares follow each other 45 degrees apart and 2 higher, and the count turns the whole
        // spiral. With count 7, square 5 is at 232 degrees and square 35 at 1582 % 360 = 142.
        const int p = (45 * int(j) + 7) % 360;
        const C3dVector centre = layer.m_vec[0] + C3dVector{10 * CosDeg(p), -2.0f * float(j), 10 * SinDeg(p)};
        // With m_arcSpan at 0 the first corner lies along x at the layer's radius of 2. The second
        // column stands on the same centres at twice the size, so its corner 1 is 4 along z.
        ExpectNear(Corner(queued, j, 0), centre + C3dVector{2, 0, 0}, "first column " + std::to_string(j));
        ExpectNear(Corner(queued, 36 + j, 1), centre + C3dVector{0, 0, 4}, "second column " + std::to_string(j));
    }
    EXPECT_EQ(RgbOf(queued[0]), 0x3737FFu);
    EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::InvSrcAlpha);
    EXPECT_EQ(RgbOf(queued[2 * 36]), 0x1919FFu);
    EXPECT_EQ(queued[2 * 36].copy.destBlend, RenderBlend::One);
    // Four layers ask for 4 * 72 = 288 squares, or 576 entries, which is more than the limit. The
    // limit counts entries and not squares, so the draw has to stop partway through the last
    // layer.
    for (int k = 1; k < 4; ++k) On(helix, k, 120, 2);
    // 255 quads: three layers whole, the fourth's first column and three
    // squares of its second.
    queued = Draw(helix);
    EXPECT_EQ(queued.size(), size_t(CEffectPrim::kQuadRecordLimit));
}

// --- The frame fade and the shrinking streak ---

TEST_F(GlowKindTest, FrameFadePlaysItsFramesOnceThenFades)
{
    // The slot moves on every three counts until the last frame, and only then does the alpha
    // drop, by 15 for each three counts. With 3 frames the last slot is reached at count 6, so
    // count 9 shows 85; with 1 or 0 frames the fade runs from the first count.
    struct Case {
        int frames;
        std::vector<int> slots;  // after counts 3, 6, 9, 12
        std::vector<int> alphas;
    };
    const Case cases[] = {
        {3, {1, 2, 2, 2}, {100, 100, 85, 70}},
        {1, {0, 0, 0, 0}, {85, 70, 55, 40}},
        {0, {0, 0, 0, 0}, {85, 70, 55, 40}},  // no frames: the first slot stays
    };
    for (const Case& c : cases) {
        CEffectPrim* fade = At(prim_kind::kFrameFade);
        fade->m_texFrameCount = c.frames;
        PrimLayer& layer = On(fade, 2);
        std::vector<int> slots, alphas;
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(Step(fade, 3));
            slots.push_back(layer.m_bytes[0]);
            alphas.push_back(layer.m_alpha);
        }
        EXPECT_EQ(slots, c.slots) << c.frames;
        EXPECT_EQ(alphas, c.alphas) << c.frames;
    }
}

TEST_F(GlowKindTest, ShrinkingStreakRunsFromTheRimThroughTheCentre)
{
    // The progress is kept in m_angle and is a number from 0 to 100, not degrees. The outer end
    // stays at 2 + 10 = 12 while the inner end moves from 12 through 2 to -8.
    struct Case {
        int16_t progress;
        float inner;
    };
    for (const Case& c : {Case{0, 10.0f}, Case{50, 0.0f}, Case{100, -10.0f}}) {
        CEffectPrim* streak = At(prim_kind::kShrinkingStreak);
        PrimLayer& layer = On(streak, 0, 80);
        layer.m_angle = c.progress;
        layer.m_arcSpan = 0;
        layer.m_vec[0] = {2, -7, 0};
        const auto& queued = Draw(streak);
        ASSERT_EQ(queued.size(), 2u) << c.progress;
        // Drawn in front: x and y are the figure's, z the front depth.
        const C3dVector p0 = Corner(queued, 0, 0), p2 = Corner(queued, 0, 2);
        EXPECT_NEAR(p0.x, 2 + c.inner, 1e-3) << c.progress;
        EXPECT_NEAR(p2.x, 12, 1e-3) << c.progress;
        EXPECT_NEAR(p0.y, -7, 1e-3) << c.progress;
        EXPECT_EQ(RgbOf(queued[0]), 0x6464FFu);
        EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::One);
    }
    // The progress runs by 5 a frame to 100, then the streak fades by 2.
    CEffectPrim* streak = At(prim_kind::kShrinkingStreak);
    PrimLayer& layer = On(streak, 0, 80);
    // The step copies this height into m_vec[0].y, so the place to set a lasting height is
    // m_vec[2]; a value put in m_vec[0].y alone would be overwritten.
    layer.m_vec[2].y = -9;
    ASSERT_TRUE(Step(streak, 20));
    EXPECT_EQ(layer.m_angle, 100);
    EXPECT_EQ(layer.m_alpha, 80);
    // The progress stays at its limit of 100 while the fade takes 3 * 2 from 80.
    ASSERT_TRUE(Step(streak, 3));
    EXPECT_EQ(layer.m_angle, 100);
    EXPECT_EQ(layer.m_alpha, 74);
    EXPECT_EQ(layer.m_vec[0].y, -9.0f);
}

// --- The burst squares ---

TEST_F(GlowKindTest, BurstSquaresBrightenToTheirCapsThenFadeAllButTheInnermost)
{
    // Both styles behave alike up to count 50. After that only style 6 goes on to fade parameter
    // 10 and to grow again, while style 2 keeps both values.
    for (uint8_t style : {uint8_t(2), uint8_t(6)}) {
        CEffectPrim* burst = At(prim_kind::kBurstSquares);
        // The last argument is the radius, which starts at 30 here.
        PrimLayer& layer = On(burst, 0, 100, 30);
        layer.m_bytes[4] = style;
        ASSERT_TRUE(Step(burst, 19));
        EXPECT_EQ(layer.m_param[1], 70.0f);
        // Parameter 10 gains 10 a count, so 19 counts make 190, where it stays; count 50 finds it
        // unchanged.
        EXPECT_EQ(layer.m_param[10], 190.0f);
        ASSERT_TRUE(Step(burst, 31));  // count 50
        EXPECT_EQ(layer.m_param[1], 0.0f);
        EXPECT_EQ(layer.m_param[9], 66.0f);
        EXPECT_EQ(layer.m_param[10], 190.0f);
        // The radius loses 0.2 on 49 of the 50 counts, which leaves 20.2.
        EXPECT_NEAR(layer.m_radius, 30 - 49 * 0.2f, 1e-3);
        ASSERT_TRUE(Step(burst, 50));  // count 100: the long fade took ten steps of 5
        EXPECT_EQ(layer.m_param[10], style == 6 ? 140.0f : 190.0f) << int(style);
        // For style 6 the ten fading counts each also enlarge the radius by one percent: 20.2 *
        // 1.01^10 is about 22.3.
        EXPECT_NEAR(layer.m_radius, (30 - 49 * 0.2f) * (style == 6 ? std::pow(1.01f, 10) : 1.0f), 1e-2);
        // Parameter 1 is already 0, but parameter 10 is still at 140 or 190, so something must be
        // drawn.
        EXPECT_FALSE(Draw(burst).empty());
    }
}

// --- The blade flash ---

TEST_F(GlowKindTest, BladeFlashDrawsTwoFlatBladesFaintThenAdded)
{
    struct Case {
        uint8_t style;
        uint32_t first, second;
    };
    for (const Case& c : {Case{1, 0xFF59B6, 0xFF1919}, Case{2, 0xFFFFFF, 0xFFFFFF}, Case{7, 0xFFFFFF, 0x1919FF}}) {
        CEffectPrim* flash = At(prim_kind::kBladeFlash);
        // An alpha of 3 is chosen so that the faint pass, at a quarter of it, rounds down to 0 in
        // whole numbers. The pass is queued all the same, which keeps the count at 8 entries.
        PrimLayer& layer = On(flash, 3, 3);
        layer.m_bytes[0] = c.style;
        // The blades lie 25 degrees to either side of m_tilt: 10 - 25 is 345 and 10 + 25 is 35.
        layer.m_tilt = 10;  // blades at 345 and 35
        layer.m_param[0] = 20;
        layer.m_scale = 4;
        const auto& queued = Draw(flash);
        ASSERT_EQ(queued.size(), 8u) << int(c.style);
        // Each blade is queued as a faint blended square followed by an added one. Squares 0 and 1
        // are the blade at 345, squares 2 and 3 the one at 35.
        for (size_t n = 0; n < 4; ++n) {
            EXPECT_EQ(RgbOf(queued[2 * n]), n % 2 ? c.second : c.first) << int(c.style) << " " << n;
            EXPECT_EQ(AlphaOf(queued[2 * n]), n % 2 ? 3u : 0u) << n;  // a quarter of 3 is 0
            EXPECT_EQ(queued[2 * n].copy.destBlend, n % 2 ? RenderBlend::One : RenderBlend::InvSrcAlpha);
        }
        // A triangle from the centre 6 above to the blade's tip; x and y
        // are the figure's (in front).
        const C3dVector tip = Corner(queued, 2, 2);
        EXPECT_NEAR(tip.x, 20 * CosDeg(35), 1e-3);
        EXPECT_NEAR(tip.y, -6, 1e-3);
        const C3dVector side = Corner(queued, 0, 1);
        // The side corner is the tip moved by m_scale at right angles to the blade: 345 - 90 = 255
        // degrees, so x is about 19.32 - 1.04 = 18.28.
        EXPECT_NEAR(side.x, 20 * CosDeg(345) + 4 * CosDeg(255), 1e-3);
        EXPECT_NEAR(Corner(queued, 0, 3).x, 0, 1e-3);
    }
    // Flashes in by 13 for 15 frames, holds, fades by 3 from frame 21 and
    // switches off below 0.
    CEffectPrim* flash = At(prim_kind::kBladeFlash);
    PrimLayer& layer = On(flash, 0, 0);
    ASSERT_TRUE(Step(flash, 20));
    EXPECT_EQ(layer.m_alpha, 195);
    // Counts 21 to 85 take 65 * 3 = 195 away and land exactly on 0, which leaves the layer on for
    // one more count.
    ASSERT_TRUE(Step(flash, 65));
    EXPECT_EQ(layer.m_alpha, 0);
    EXPECT_EQ(layer.m_active, 1);
    ASSERT_TRUE(Step(flash));
    EXPECT_EQ(layer.m_active, 0);
}

// --- The bobbing, falling and mark glows ---

TEST_F(GlowKindTest, BobbingGlowBobsAboveItsOwnerWithAHalo)
{
    // The byte changes only the colour of the four halo squares. Their number, places, alpha and
    // blend are the same for both values.
    for (uint8_t halo : {uint8_t(0), uint8_t(1)}) {
        CEffectPrim* glow = At(prim_kind::kBobbingGlow);
        // An odd alpha shows the rounding: the halo squares get half of 101 in whole numbers,
        // which is 50.
        PrimLayer& layer = On(glow, 0, 101);
        layer.m_bytes[1] = halo;
        // One step brings the bob to 90 degrees, the full 3 units of its swing. Added to the base
        // height of -6 this leaves the glow at -3.
        layer.m_angle = 89;
        ASSERT_TRUE(Step(glow));
        const C3dVector owner = glow->m_pos;
        EXPECT_EQ(layer.m_angle, 90);
        ExpectNear(layer.m_vec[0], owner + C3dVector{0, -6 + 3, 0}, "bob");
        const auto& queued = Draw(glow);
        ASSERT_EQ(queued.size(), 10u);
        EXPECT_EQ(RgbOf(queued[0]), 0xFFFFFFu);
        EXPECT_EQ(AlphaOf(queued[0]), 101u);
        EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::InvSrcAlpha);
        const C3dVector main = Corner(queued, 0, 1);  // corner c0 = m_arcSpan 0
        // The size swells by up to a twentieth with a phase of its own, which stands at 5 degrees
        // after one step. The corner is thus about 10.04 out.
        ExpectNear(main, layer.m_vec[0] + C3dVector{10 * (1 + 0.05f * SinDeg(5)), 0, 0}, "c0");
        // The halo is the main square drawn four more times, moved by 0.2 each way along x and z.
        const C3dVector shifts[4] = {{0.2f, 0, 0}, {-0.2f, 0, 0}, {0, 0, 0.2f}, {0, 0, -0.2f}};
        for (size_t n = 1; n < 5; ++n) {
            EXPECT_EQ(RgbOf(queued[2 * n]), halo ? 0x0505FFu : 0xFFFFFFu) << n;
            EXPECT_EQ(AlphaOf(queued[2 * n]), 50u);
            EXPECT_EQ(queued[2 * n].copy.destBlend, RenderBlend::One);
            ExpectNear(Corner(queued, n, 1), main + shifts[n - 1], "halo " + std::to_string(n));
        }
    }
}

TEST_F(GlowKindTest, FallingGlowsFallToTheGroundAndFadeThere)
{
    CEffectPrim* glows = At(prim_kind::kFallingGlows);
    PrimLayer& layer = On(glows, 0, 0);
    // Height 0 is the ground and larger y is lower. The glow falls m_scale a step and stops at the
    // first height at or past 0, here 2, without being put back to 0.
    layer.m_vec[0].y = -10;
    layer.m_scale = 4;
    // The angle and parameter 0 place the glow on a circle around the primitive: 90 degrees at
    // distance 6 gives x 0 and z 6.
    layer.m_arcSpan = 90;
    layer.m_param[0] = 6;
    ASSERT_TRUE(Step(glows, 3));  // -6, -2, 2
    EXPECT_EQ(layer.m_alpha, 75);
    ExpectNear(layer.m_vec[0], {0, 2, 6}, "landed");
    ASSERT_TRUE(Step(glows));  // on the ground: +25 - 15
    EXPECT_EQ(layer.m_alpha, 85);
    // The alpha gains 25 a count through count 9 and loses 15 a count once the glow is on the
    // ground, so these five counts add 10 each to 85.
    ASSERT_TRUE(Step(glows, 5));  // counts 5..9
    EXPECT_EQ(layer.m_alpha, 135);
    // The gain has ended, so nine counts of 15 take away the whole 135. Reaching 0 leaves the
    // layer on until the next step.
    ASSERT_TRUE(Step(glows, 9));
    EXPECT_EQ(layer.m_alpha, 0);
    ASSERT_TRUE(Step(glows));
    EXPECT_EQ(layer.m_active, 0);

    struct Case {
        uint8_t style;
        std::vector<uint32_t> rgbs;
    };
    // The red halo is the last square in each style; style 5 draws it alone.
    for (const Case& c : {Case{0, {0xFFFFFF, 0xFF0101}}, Case{2, {0xFF5A5A, 0xFF0101}}, Case{5, {0xFF0101}}}) {
        CEffectPrim* prim = At(prim_kind::kFallingGlows);
        PrimLayer& glow = On(prim, 1, 60);
        glow.m_bytes[0] = c.style;
        glow.m_vec[0] = {3, -1, 0};
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 2 * c.rgbs.size()) << int(c.style);
        for (size_t n = 0; n < c.rgbs.size(); ++n) {
            EXPECT_EQ(RgbOf(queued[2 * n]), c.rgbs[n]) << int(c.style);
            EXPECT_EQ(queued[2 * n].copy.destBlend, RenderBlend::One);
        }
        // The red halo is a tenth larger (x and y: it is in front).
        const C3dVector halo = Corner(queued, c.rgbs.size() - 1, 0);
        // Corner 0 is at 45 degrees, and a tenth over the radius of 10 gives 11, so x is about 3 +
        // 7.78 = 10.78.
        EXPECT_NEAR(halo.x, 3 + 11 * CosDeg(45), 1e-3) << int(c.style);
    }
}

TEST_F(GlowKindTest, MarkGlowHangsItsShapeAndDrawsItsPassesByStyle)
{
    // Shape 0 at 30: corners at 30, 300, 210, 120, hung from the highest
    // (120: z = 10 sin 120).
    CEffectPrim* mark = At(prim_kind::kMarkGlow);
    PrimLayer& layer = On(mark, 0, 100);
    layer.m_arcSpan = 30;
    layer.m_vec[0] = {1, -2, 3};
    // Taking off the highest corner's height, about 8.66, puts that corner level with the layer's
    // own z of 3 and the others below it. Corner 1, at 300 degrees, ends 17.32 below.
    const float zmax = 10 * SinDeg(120);
    const auto& queued = Draw(mark);
    ASSERT_EQ(queued.size(), 4u);
    const int angles[4] = {30, 300, 210, 120};
    for (int k = 0; k < 4; ++k)
        ExpectNear(Corner(queued, 0, k), OnCircle(layer.m_vec[0], 10, angles[k]) - C3dVector{0, 0, zmax},
                   "corner " + std::to_string(k));
    EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::InvSrcAlpha);

    // The shape is drawn in two passes, and the style decides what each one adds. Style 20 queues
    // two colours in each pass, style 21 draws in the first only, and style 7 in neither.
    struct Case {
        uint8_t style;
        std::vector<uint32_t> rgbs;
    };
    const Case cases[] = {
        {3, {0xFFFFFF, 0xFFFFFF}},
        {19, {0xCDFFCD, 0x69FF69}},
        {20, {0xFF0505, 0xFF9B9B, 0xFF0505, 0xFF9B9B}},
        {21, {0xE1FFE1}},  // nothing on the second pass
        {7, {}},
    };
    for (const Case& c : cases) {
        // Nothing is stepped between the draws, so the style byte is the only thing that differs
        // from case to case.
        layer.m_bytes[2] = c.style;
        const auto& drawn = Draw(mark);
        ASSERT_EQ(drawn.size(), 2 * c.rgbs.size()) << int(c.style);
        for (size_t n = 0; n < c.rgbs.size(); ++n) EXPECT_EQ(RgbOf(drawn[2 * n]), c.rgbs[n]) << int(c.style);
    }
    // Shape 3 folds every corner onto the first.
    layer.m_bytes[2] = 0;
    layer.m_param[10] = 3;
    const auto& folded = Draw(mark);
    ExpectNear(Corner(folded, 0, 2), Corner(folded, 0, 0), "folded");
}

TEST_F(GlowKindTest, MarkGlowFadesInSlowlyToSixtyOrFastToFull)
{
    for (const auto& [style, alpha] : {std::pair{uint8_t(0), 60}, std::pair{uint8_t(31), 232}}) {
        CEffectPrim* mark = At(prim_kind::kMarkGlow);
        PrimLayer& layer = On(mark, 0, 0);
        // The fade in is chosen by byte 4, apart from byte 2, which chooses the colours when
        // drawing.
        layer.m_bytes[4] = style;
        layer.m_vec[2].y = -15;
        ASSERT_TRUE(Step(mark, 40));
        EXPECT_EQ(layer.m_alpha, alpha) << int(style);
        EXPECT_EQ(layer.m_vec[0].y, -15.0f);
        // Parameter 8 goes up by one on each step, in both styles.
        EXPECT_EQ(layer.m_param[8], 40.0f);
    }
}

// --- The shaped plates ---

TEST_F(GlowKindTest, ShapedPlateCornersLieOnItsCircleByShape)
{
    // In shapes 0 to 2 opposite corners stay 180 degrees apart, which makes a square, or a
    // rectangle when the gaps differ: shape 1 goes back 60 degrees from 30 to 330 and then 120 to
    // 210. Any other number tried here, 3 or -1, puts all four corners at the starting angle.
    struct Case {
        float shape;
        int angles[4];
    };
    const Case cases[] = {{0, {30, 300, 210, 120}}, {1, {30, 330, 210, 150}}, {2, {30, 260, 210, 80}},
                          {3, {30, 30, 30, 30}}, {-1, {30, 30, 30, 30}}};
    for (const Case& c : cases) {
        CEffectPrim* plate = At(prim_kind::kVariantPlate);
        PrimLayer& layer = On(plate, 0, 90);
        layer.m_arcSpan = 30;
        layer.m_param[10] = c.shape;
        layer.m_vec[0] = {4, -8, 1};
        const auto& queued = Draw(plate);
        ASSERT_EQ(queued.size(), 2u) << c.shape;
        for (int k = 0; k < 4; ++k)
            ExpectNear(Corner(queued, 0, k), OnCircle(layer.m_vec[0], 10, c.angles[k]),
                       "shape " + std::to_string(c.shape) + " corner " + std::to_string(k));
    }
}

TEST_F(GlowKindTest, ShapedPlateColoursOrdersAndShiftsByStyle)
{
    // mirrored means that the corners are listed the other way round, and shift moves the whole
    // plate. An empty colour list stands for a style that draws nothing.
    struct Case {
        uint8_t style;
        std::vector<uint32_t> rgbs;
        RenderBlend dest;
        bool mirrored;
        C3dVector shift;
    };
    const Case cases[] = {
        {0, {0xFFFFFF}, RenderBlend::InvSrcAlpha, false, {}},
        {3, {0xFFFFFF}, RenderBlend::InvSrcAlpha, false, {3.1f, 0, 6}},
        {16, {0xFFFFFF}, RenderBlend::InvSrcAlpha, true, {}},
        {2, {0x8282FA}, RenderBlend::One, true, {}},
        {17, {0xFFFFFF}, RenderBlend::One, true, {0, 0, 6}},
        {18, {0x0505FF, 0x9B9BFF}, RenderBlend::One, true, {0, 0, 6}},
        {20, {0xFF0505, 0xFF9B9B}, RenderBlend::One, true, {0, 0, 6}},
        {1, {}, RenderBlend::One, false, {}},
        {21, {}, RenderBlend::One, false, {}},
        {200, {}, RenderBlend::One, false, {}},  // negative as a signed byte
    };
    for (const Case& c : cases) {
        // The styles are tried on the frame fade, and on layer 1, so the plate drawing they check
        // is not tied to one kind or to the first layer.
        CEffectPrim* plate = At(prim_kind::kFrameFade);
        PrimLayer& layer = On(plate, 1, 90);
        // 200 read as a signed byte is 200 - 256 = -56, so it matches none of the numbered styles.
        layer.m_bytes[2] = c.style;
        layer.m_arcSpan = 0;
        const auto& queued = Draw(plate);
        ASSERT_EQ(queued.size(), 2 * c.rgbs.size()) << int(c.style);
        for (size_t n = 0; n < c.rgbs.size(); ++n) {
            EXPECT_EQ(RgbOf(queued[2 * n]), c.rgbs[n]) << int(c.style);
            EXPECT_EQ(queued[2 * n].copy.destBlend, c.dest) << int(c.style);
            EXPECT_EQ(AlphaOf(queued[2 * n]), 90u);
            // The corner at 0 degrees comes first, or second when mirrored.
            ExpectNear(Corner(queued, n, c.mirrored ? 1 : 0), C3dVector{10, 0, 0} + c.shift,
                       "style " + std::to_string(c.style));
        }
    }
}

TEST_F(GlowKindTest, ShapedPlatePulsesAndTurnsToTheCamera)
{
    CEffectPrim* plate = At(prim_kind::kAnimatedPlate);
    PrimLayer& layer = On(plate, 0, 90);
    layer.m_param[8] = 90.7f;  // the whole part: sin 90
    layer.m_arcSpan = 0;
    // The pulse adds up to a twentieth of the radius: 10 * (1 + 0.05 * sin 90) = 10.5.
    EXPECT_NEAR(Corner(Draw(plate), 0, 0).x, 10.5f, 1e-3);
    // Yaw 90: the corner at 0 degrees turns onto the z axis.
    plate->m_layer[0].m_mode = 90;
    ExpectNear(Corner(Draw(plate), 0, 0), {0, 0, 10.5f}, "turned");
    layer.m_alpha = 0;
    EXPECT_TRUE(Draw(plate).empty());
}

TEST_F(GlowKindTest, PlateCometFliesAHeadAndFourFadingFollowers)
{
    // A follower's alpha is the head's less 120, 140, 160 and 180, and stops at 0: a head of 200
    // gives 80 to 20, a head of 100 gives four zeros. Followers at 0 are still queued, so each
    // case has ten entries.
    struct Case {
        int16_t alpha;
        int count;
        uint8_t flight;
        std::vector<uint32_t> alphas;
        std::vector<float> distances;
    };
    const Case cases[] = {
        {200, 0, 10, {200, 80, 60, 40, 20}, {0, 0, 0, 0, 0}},
        {100, 5, 10, {100, 0, 0, 0, 0}, {15, 13, 11, 9, 7}},
        {200, 5, 0, {200, 80, 60, 40, 20}, {0, 0, 0, 0, 0}},  // no flight length: stays at the base
    };
    for (const Case& c : cases) {
        CEffectPrim* comet = At(prim_kind::kPlateComets);
        comet->m_pos = {0, 0, 0};
        PrimLayer& layer = On(comet, 0, c.alpha, 2);
        // The number of counts the flight takes. Five of 10 counts over 30 units put the head at
        // 15, with each follower 2 behind the one before; at count 0 they are all held at the base
        // rather than behind it. A length of 0 must not be divided by.
        layer.m_bytes[5] = c.flight;
        layer.m_bytes[2] = 1;
        layer.m_count = c.count;
        // The heading is 90 degrees, which is along z, so the distances show up in that
        // coordinate.
        layer.m_tilt = 90;
        // Only x and z count towards the distance, the square root of 18 * 18 + 24 * 24. The
        // height of -40 does not reach the plates, which are expected at -12.
        layer.m_vec[0] = {18, -40, 24};  // 30 away on the ground
        const auto& queued = Draw(comet);
        ASSERT_EQ(queued.size(), 10u) << c.count;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(AlphaOf(queued[2 * i]), c.alphas[i]) << c.alpha << " " << i;
            EXPECT_EQ(RgbOf(queued[2 * i]), 0x6969FFu);
            EXPECT_EQ(queued[2 * i].copy.destBlend, RenderBlend::One);
            // Mirrored: P1 is the corner at 0 degrees, 2 along x.
            ExpectNear(Corner(queued, i, 1), {2, -12, c.distances[i]}, "plate " + std::to_string(i));
        }
    }
    CEffectPrim* comet = At(prim_kind::kPlateComets);
    On(comet, 0).m_bytes[2] = 4;
    EXPECT_TRUE(Draw(comet).empty());
}

TEST_F(GlowKindTest, PlateStreamGrowsFourteenPlatesAlongItsLine)
{
    CEffectPrim* stream = At(prim_kind::kPlateStream);
    stream->m_texList = {scope.game.GetTexture("effect\\ring_red.tga"), scope.game.GetTexture("effect\\ring_blue.tga"),
                         scope.game.GetTexture("effect\\torch_a.bmp")};
    stream->m_texFrameCount = 3;
    PrimLayer& layer = On(stream, 0, 70, 14);
    layer.m_bytes[0] = 1;
    layer.m_bytes[2] = 4;
    layer.m_tilt = 0;
    layer.m_vec[0] = {24, 0, 0};
    auto queued = Draw(stream);
    ASSERT_EQ(queued.size(), 28u);
    for (size_t n = 0; n < 14; ++n) {
        // The plates are numbered from 4 to 17, and the number sets texture, place and size alike.
        const int k = int(n) + 4;
        // The slots go round the list from the layer's own: plate 4 takes (1 + 4) % 3 = 2, plate 5
        // takes 0.
        EXPECT_EQ(queued[2 * n].copy.texture, stream->m_texList[size_t((1 + k) % 3)]) << k;
        EXPECT_EQ(RgbOf(queued[2 * n]), 0xFF9696u);
        // Plates stand 2 apart and grow faster than evenly: plate 4 has radius 4 * 50 / 50 = 4 and
        // its corner at x 12, plate 17 has 17 * 63 / 50 = 21.42 and its corner at 55.42.
        const float r = float(k) * float(k + 46) / 50.0f;
        ExpectNear(Corner(queued, n, 1), {2.0f * float(k) + r, -12, 0}, "plate " + std::to_string(k));
    }
    // Style 0: white and blended in the layer's own slot, straight.
    layer.m_bytes[2] = 0;
    queued = Draw(stream);
    ASSERT_EQ(queued.size(), 28u);
    EXPECT_EQ(queued[0].copy.texture, stream->m_texList[1]);
    EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::InvSrcAlpha);
    // Straight means not mirrored, so the corner at 0 degrees is corner 0 here and not corner 1 as
    // in style 4.
    ExpectNear(Corner(queued, 0, 0), {8 + 4 * 50 / 50.0f, -12, 0}, "straight");
    // A list of no frames draws the first slot instead of dividing by 0.
    layer.m_bytes[2] = 4;
    stream->m_texFrameCount = 0;
    EXPECT_EQ(Draw(stream).size(), 28u);
    layer.m_bytes[2] = 5;
    EXPECT_TRUE(Draw(stream).empty());
}

// Every kind of these glows and plates, 400 frames with its layers on and
// spans 0, 9, 19 and 360: records within the limit, finite corners,
// something drawn.
TEST_F(GlowKindTest, EveryGlowAndPlateKindDrawsWithinItsRecordsFor400Frames)
{
    const int kinds[] = {82, 95, 128, 133, 134, 136, 138, 140, 141, 145, 147, 154, 156, 157, 160};
    for (int kind : kinds)
        for (int span : {0, 9, 19, 360}) {
            // Launched directly and not through At, so the primitive keeps the position that
            // Launch gives it.
            CEffectPrim* prim = Launch(kind, "effect\\ring_red.tga");
            prim->m_lifetime = 400;
            prim->m_texFrameCount = 1;
            // Each layer gets a different plate style, so one draw mixes single and double passes,
            // mirrored and straight.
            const uint8_t styles[4] = {0, 2, 18, 20};
            for (int k = 0; k < 4; ++k) {
                PrimLayer& layer = On(prim, k, 120, 6);
                layer.m_arcSpan = int16_t(span);
                layer.m_scale = 3;
                layer.m_tilt = int16_t(span);
                layer.m_angle = int16_t(90 * k);
                layer.m_param[0] = 12;
                layer.m_param[8] = float(span);
                layer.m_param[10] = float(k % 3);
                layer.m_bytes[0] = uint8_t(k == 3 ? 200 : 0);  // slot 200 is past the list
                layer.m_bytes[2] = styles[k];
                // Spans 0 and 360 both give 0 and so cover the flight without a length; 9 and 19
                // give real lengths.
                layer.m_bytes[5] = uint8_t(span % 40);
                layer.m_vec[0] = {30, -5, 10};
                layer.m_vec[2].y = -10;
            }
            bool drew = false;
            for (int frame = 0; frame < 400; ++frame) {
                // A primitive may end before frame 400. What it drew until then still has to
                // satisfy the check after the loop.
                if (!Step(prim)) break;
                const auto& queued = Draw(prim);
                ASSERT_LE(queued.size(), size_t(CEffectPrim::kQuadRecordLimit)) << kind;
                // Single frames may be empty, since layers start dark, fade or switch off; one
                // frame with something in it is enough.
                drew = drew || !queued.empty();
                // This catches a division by zero or another broken sum that reaches a corner as
                // infinity or not-a-number. It does not judge whether the corner is in the right
                // place.
                for (const Queued& q : queued)
                    for (const D3DTLVERTEX& v : q.copy.vertices)
                        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
                            << kind << " span " << span;
            }
            EXPECT_TRUE(drew) << kind << " span " << span;
        }
}

} // namespace

// The drifting motes, embers, smoke puffs, sparks, fireflies and square
// bursts, frame by frame: where the motes fall, rise, drift and come back,
// how their alphas run, and how the nested squares open and close.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"

namespace {

// Launches one effect primitive at a time, writes its layer fields by hand, steps it a known
// number of frames and compares the fields with sums worked out in the test. Up is negative y, so
// a rising mote loses y. Consecutive checks on one primitive build on the frames already run, so
// inserting a step shifts the numbers after it. Fixed motion is checked by value, and drawn
// positions by their range. The last test gives up exact values and steps a list of kinds for 400
// frames, looking for non-finite numbers and too many draw records.
class DriftingMoteTest : public PrimKindTest {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts from the same random
    // sequence whatever ran before it.
    DriftingMoteTest() { qv::SeedRand(11); }
    // The long lifetime keeps the primitive from expiring during a test; the longest run here
    // steps more than 7000 frames.
    CEffectPrim* At(int kind)
    {
        CEffectPrim* prim = Launch(kind);
        prim->m_lifetime = 100000;
        return prim;
    }
};

// Maps a mote's number to its slot in m_vec: mote 0 lives in m_vec[2], mote 1 in m_vec[0], mote 2
// in m_vec[3] and mote 3 in m_vec[1]. Parameters kept in mote order need this to find their
// position.
constexpr int kMoteOrder[4] = {2, 0, 3, 1};

// --- Embers ---

TEST_F(DriftingMoteTest, RainingEmbersFallPastTheGroundAndComeBackAtTheTop)
{
    CEffectPrim* embers = At(prim_kind::kEmberCloud);
    PrimLayer& layer = On(embers, 0);
    layer.m_bytes[0] = 16;
    layer.m_scale = 2;
    for (C3dVector& mote : layer.m_vec) mote = {5, -40, 0};
    // Frame 20 brings y to exactly 0, which is not yet past the ground, so frame 21 still falls:
    // -40 + 21 * 2 = 2. The comeback test looks at the height the previous frame left.
    ASSERT_TRUE(Step(embers, 21));
    for (const C3dVector& mote : layer.m_vec) {
        EXPECT_FLOAT_EQ(mote.y, 2) << "past the ground after 21 frames";
        EXPECT_FLOAT_EQ(mote.x, 5) << "rain does not drift";
    }
    std::set<float> xs;
    ASSERT_TRUE(Step(embers));
    for (const C3dVector& mote : layer.m_vec) {
        EXPECT_FLOAT_EQ(mote.y, -40 + 2) << "back at the top, then one step down";
        EXPECT_GE(mote.x, -17);
        EXPECT_LE(mote.x, 17);
        EXPECT_EQ(mote.z, 0);
        xs.insert(mote.x);
    }
    EXPECT_GT(xs.size(), 1u) << "each drop comes back at its own x";
}

TEST_F(DriftingMoteTest, WanderingEmbersOutsideTheirSquareComeBackToTheCentre)
{
    CEffectPrim* embers = At(prim_kind::kEmberCloud);
    PrimLayer& layer = On(embers, 0);
    layer.m_bytes[0] = 15;
    layer.m_vec[2] = {15, -7, 0};   // outside on x
    layer.m_vec[0] = {2, -7, -16};  // outside on z
    layer.m_vec[3] = {3, -7, 3};    // inside
    layer.m_vec[1] = {10, -7, 4};   // on the edge: x is read, 10 is not outside
    ASSERT_TRUE(Step(embers, 23));
    // The byte gains 5 a frame while its mote is outside: 23 * 5 = 115. The next frame brings it
    // to 120, where the mote returns to the centre and the byte to 0.
    EXPECT_EQ(layer.m_bytes[1], 115);
    // Shows the mote is still outside just before the comeback, so the zeros below come from the
    // reset and not from its wandering.
    EXPECT_GT(std::abs(layer.m_vec[2].x), 10);
    ASSERT_TRUE(Step(embers));
    for (int vec : {2, 0}) {
        EXPECT_EQ(layer.m_vec[vec].x, 0) << vec;
        EXPECT_EQ(layer.m_vec[vec].z, 0) << vec;
        EXPECT_EQ(layer.m_vec[vec].y, -7) << "wandering keeps the height";
    }
    EXPECT_EQ(layer.m_bytes[1], 0);
    EXPECT_EQ(layer.m_bytes[2], 0);
    EXPECT_EQ(layer.m_bytes[3], 0) << "the mote inside never counts";
    EXPECT_NE(layer.m_vec[3].x, 0);
    // A box byte off the 5-step still turns back instead of wrapping.
    layer.m_bytes[1] = 118;
    // From 118 the next step gives 123, passing 120 without ever equalling it, so the turn has to
    // accept values above 120 too.
    layer.m_vec[2] = {15, -7, 0};
    ASSERT_TRUE(Step(embers));
    EXPECT_EQ(layer.m_bytes[1], 0);
    EXPECT_EQ(layer.m_vec[2].x, 0);
}

TEST_F(DriftingMoteTest, FallingAndRisingEmbersComeBackWhereTheirStyleSays)
{
    struct Case {
        uint8_t style;
        float startY, scale;
        float wantY;              // m_vec[2] after one frame
        float spreadLow, spreadHigh;  // x and z after the comeback
        // Selects which checks apply: true tests the ranges of a drawn height and ignores wantY.
        bool random;              // the comeback height is drawn (0..99 - S)
    };
    // A comeback and the frame's own move happen in the same step. A style 14 mote at 0.5 goes to
    // -40 and then falls 1, giving -39, while one at -45 only falls, to -44.
    const Case cases[] = {
        {14, 0.5f, 1, -39, 0, 0, false},   // below the ground: back at -40
        {14, -45, 1, -44, -100, 100, false},  // high up: falls without drift
        {0, -31, 1, 0, 0, 0, true},        // risen past -30: back below the ground
        {11, -31, 1, 0, -8, 6, false},     // style 11's first mote goes up to -50
        {11, -51, 1, 0, -8, 6, true},
    };
    for (const Case& c : cases) {
        CEffectPrim* embers = At(prim_kind::kEmberCloud);
        PrimLayer& layer = On(embers, 0);
        layer.m_bytes[0] = c.style;
        layer.m_scale = c.scale;
        // The other three motes stay as launched; the checks below read this slot alone.
        layer.m_vec[2] = {0, c.startY, 0};
        ASSERT_TRUE(Step(embers));
        const C3dVector& mote = layer.m_vec[2];
        const std::string what = "style " + std::to_string(c.style) + " from " + std::to_string(c.startY);
        if (c.random) {
            // The height is drawn from 0..99 and the mote then rises by its scale, so with scale 1
            // it ends in -1..98.
            EXPECT_GE(mote.y, -c.scale) << what;
            EXPECT_LE(mote.y, 99 - c.scale) << what;
            EXPECT_GE(mote.x, c.spreadLow) << what;
            EXPECT_LE(mote.x, c.spreadHigh) << what;
            EXPECT_GE(mote.z, c.spreadLow) << what;
            EXPECT_LE(mote.z, c.spreadHigh) << what;
        } else if (c.style == 11) {
            // wantY is not read here. The mote goes from -31 to -32, although a style 0 mote in
            // the same slot would have come back at that height.
            EXPECT_NEAR(mote.y, c.startY - c.scale, 1e-4) << what << ": not yet back";
        } else {
            EXPECT_NEAR(mote.y, c.wantY, 1e-4) << what;
            EXPECT_GE(mote.x, c.spreadLow) << what;
            EXPECT_LE(mote.x, c.spreadHigh) << what;
        }
    }
}

// --- Smoke puffs ---

TEST_F(DriftingMoteTest, SmokePuffsLeaveAtThirtyUnitsFadeAndComeBack)
{
    struct Case {
        int vec;
        C3dVector at;
        bool leaves;
    };
    // One frame from alpha 50 (+1 climbing, -2 leaving); the walkers start
    // at 0, so the first frame drifts nothing.
    const Case cases[] = {
        {2, {30, 0, 0}, true},      // x is read once its magnitude is 30
        {2, {0, 0, 30}, true},      // else z
        {0, {-30, 0, 5}, true},
        {2, {29.5f, 0, 40}, true},  // x truncates to 29: z is read
        {3, {30, 0, 0}, false},     // the last two motes stay at exactly 30
        {1, {0, 0, -30}, false},
        {3, {31, 0, 0}, true},
        {1, {12, 0, 29}, false},
    };
    // Alphas follow the mote order, not the slot order: byte 11 belongs to m_vec[2], 12 to
    // m_vec[0], 13 to m_vec[3] and 14 to m_vec[1].
    const int alphaByte[4] = {12, 14, 11, 13};  // m_vec[0..3]
    for (const Case& c : cases) {
        CEffectPrim* smoke = At(prim_kind::kSmokePuffs);
        PrimLayer& layer = On(smoke, 0);
        layer.m_vec[c.vec] = c.at;
        layer.m_bytes[alphaByte[c.vec]] = 50;
        ASSERT_TRUE(Step(smoke));
        // A leaving mote still gets its climb of 1, so its net change is -1: 50 + 1 - 2 = 49.
        EXPECT_EQ(layer.m_bytes[alphaByte[c.vec]], c.leaves ? 49 : 51) << "m_vec[" << c.vec << "]";
        EXPECT_EQ(layer.m_vec[c.vec].x, c.at.x) << "m_vec[" << c.vec << "]";
    }
    // A leaving mote fades out and is placed again within 15 of the centre,
    // its height kept.
    CEffectPrim* smoke = At(prim_kind::kSmokePuffs);
    PrimLayer& layer = On(smoke, 0);
    layer.m_vec[2] = {40, -3, 0};
    layer.m_bytes[11] = 6;
    // The net loss of 1 a frame takes the alpha from 6 to 2. The fifth frame brings it to 1, and
    // that is when the mote is placed again.
    ASSERT_TRUE(Step(smoke, 4));
    EXPECT_EQ(layer.m_bytes[11], 2);
    EXPECT_NEAR(layer.m_vec[2].x, 40, 1) << "still out, drifting";
    ASSERT_TRUE(Step(smoke));
    EXPECT_EQ(layer.m_bytes[11], 1);
    EXPECT_LE(std::abs(layer.m_vec[2].x), 15);
    EXPECT_LE(std::abs(layer.m_vec[2].z), 15);
    EXPECT_EQ(layer.m_vec[2].y, -3);
    // A mote that leaves while almost invisible fades to nothing rather
    // than wrapping round to a full alpha.
    for (uint8_t alpha : {0, 1}) {
        CEffectPrim* faint = At(prim_kind::kSmokePuffs);
        PrimLayer& l = On(faint, 0);
        l.m_vec[2] = {45, 0, 0};
        l.m_bytes[11] = alpha;
        ASSERT_TRUE(Step(faint));
        // From 0 the net loss would give -1, which an unsigned byte stores as 255. From 1 it lands
        // on 0 by itself.
        EXPECT_EQ(l.m_bytes[11], 0) << int(alpha);
        EXPECT_LE(std::abs(l.m_vec[2].x), 15) << int(alpha);
    }
}

TEST_F(DriftingMoteTest, ASinglePuffEndsTheFramesWorkAndRestartsItsCounter)
{
    CEffectPrim* smoke = At(prim_kind::kSmokePuffs);
    // Layer 0 is off (counted all the same), layer 1 puffs alone, layer 2
    // waits.
    PrimLayer& single = On(smoke, 1);
    // A 1 in this byte makes the layer a single puff, which stops the step from going on to the
    // layers after it.
    single.m_bytes[0] = 1;
    PrimLayer& later = On(smoke, 2);
    // The value 7 is a marker: had layer 2 been stepped, these alphas would have moved.
    later.m_bytes[11] = later.m_bytes[12] = 7;
    ASSERT_TRUE(Step(smoke, 3));
    EXPECT_EQ(smoke->m_layer[0].m_count, 3);
    EXPECT_EQ(single.m_count, 3);
    // Layers 2 and 3 are not even counted, unlike layer 0, which comes before the single puff and
    // counts while off.
    EXPECT_EQ(later.m_count, 0);
    EXPECT_EQ(smoke->m_layer[3].m_count, 0);
    EXPECT_EQ(later.m_bytes[11], 7);
    EXPECT_EQ(later.m_bytes[12], 7);
    EXPECT_EQ(single.m_bytes[11], 3);
    EXPECT_EQ(single.m_bytes[12], 0) << "a single puff climbs one alpha only";
    // Past 3000 frames its mote leaves and, faded out, starts again at the
    // centre with its counter.
    single.m_count = 3000;
    // This position is far inside the 30-unit limit, so the counter passing 3000 is what makes the
    // mote leave. With alpha 2 it fades out in that same frame: 2 + 1 - 2 = 1.
    single.m_vec[2] = {4, -6, 2};
    single.m_bytes[11] = 2;
    ASSERT_TRUE(Step(smoke));
    EXPECT_EQ(single.m_count, 0);
    // The height goes back to 0 as well, whereas a puff of the group of four keeps its own.
    ExpectNear(single.m_vec[2], {0, 0, 0}, "placed again");
}

// --- Rising motes ---

TEST_F(DriftingMoteTest, RisingMotesComeBackSpreadAlongTheAxisTheirByteNames)
{
    // alongZ goes to m_bytes[11] and picks the long axis; narrow goes to m_bytes[12] and shortens
    // it from 22 to 12.
    struct Case {
        uint8_t alongZ, narrow;
        int wide;  // the spread axis covers -wide..wide, the other -5..5
    };
    for (const Case& c : {Case{0, 0, 22}, Case{1, 0, 22}, Case{0, 1, 12}, Case{1, 1, 12}}) {
        float spread = 0, other = 0;
        // Forty runs of four motes give 160 draws per case, enough for the largest spread seen to
        // say something about the range.
        for (int run = 0; run < 40; ++run) {
            CEffectPrim* cloud = At(prim_kind::kRisingMoteCloud);
            PrimLayer& layer = On(cloud, 0);
            layer.m_scale = 0.5f;
            layer.m_bytes[11] = c.alongZ;
            layer.m_bytes[12] = c.narrow;
            // At -9 the motes are already high enough to come back, so one step places all four
            // again.
            for (C3dVector& mote : layer.m_vec) mote = {0, -9, 0};
            ASSERT_TRUE(Step(cloud));
            for (const C3dVector& mote : layer.m_vec) {
                const float s = c.alongZ ? mote.z : mote.x, o = c.alongZ ? mote.x : mote.z;
                ASSERT_LE(std::abs(s), float(c.wide));
                ASSERT_LE(std::abs(o), 5.0f);
                // The drawn height is 0..29 and the rise of 0.5 follows in the same frame, hence
                // the shift of both bounds.
                ASSERT_GE(mote.y, -0.5f);
                ASSERT_LE(mote.y, 29 - 0.5f);
                spread = std::max(spread, std::abs(s));
                other = std::max(other, std::abs(o));
            }
        }
        // The short axis ends at 5, so a spread above 6 cannot come from it. Swapped axes would
        // fail here or at the limit of 5 above.
        EXPECT_GT(spread, 6.0f) << "along z: " << int(c.alongZ);
        EXPECT_LE(other, 5.0f);
    }
}

TEST_F(DriftingMoteTest, RisingMoteFadesInForThirtyFramesThenOut)
{
    CEffectPrim* mote = At(prim_kind::kRisingMote);
    PrimLayer& layer = On(mote, 0, 0);
    // While the counter climbs from -3 to 0 the mote neither moves nor gains alpha, so the 29
    // frames below are its first active ones.
    layer.m_count = -3;  // waits three frames
    layer.m_scale = 0.5f;
    layer.m_vec[2] = {0, -1, 0};
    ASSERT_TRUE(Step(mote, 3));
    EXPECT_EQ(layer.m_alpha, 0);
    EXPECT_FLOAT_EQ(layer.m_vec[2].y, -1);
    ASSERT_TRUE(Step(mote, 29));
    EXPECT_EQ(layer.m_alpha, 29 * 5);
    EXPECT_FLOAT_EQ(layer.m_vec[2].y, -1 - 29 * 0.5f);
    ASSERT_TRUE(Step(mote, 10));
    // From the thirtieth active frame the alpha loses 2 a frame: 145 - 10 * 2 = 125.
    EXPECT_EQ(layer.m_alpha, 29 * 5 - 20);
    ASSERT_TRUE(Step(mote, 100));
    // A hundred more frames at -2 would give -75; the alpha is held at 0.
    EXPECT_EQ(layer.m_alpha, 0);
}

TEST_F(DriftingMoteTest, CirclingMotesTurnAtRadiusTwentyAndWobbleAboveTheGround)
{
    CEffectPrim* motes = At(prim_kind::kCirclingMotes);
    PrimLayer& layer = On(motes, 0);
    const float angles[4] = {90, 0, 181, 45};  // m_param[4..7]
    for (int i = 0; i < 4; ++i) layer.m_param[4 + i] = angles[i];
    ASSERT_TRUE(Step(motes));
    EXPECT_EQ(layer.m_param[5], 359) << "below 0 wraps";
    for (int i = 0; i < 4; ++i) {
        // Each angle drops by one degree before the position is computed: 90 becomes 89, and 0
        // becomes -1, which wraps to 359. The motes are at height 0 here, so no wobble is added.
        int a = int(angles[i]) - 1;
        if (a < 0) a += 360;
        ExpectNear(layer.m_vec[kMoteOrder[i]], {20 * SinDeg(a), 0, 20 * CosDeg(a)}, "mote " + std::to_string(i));
    }
    // Above the ground the walkers shake them by 2.5 x sin.
    layer.m_vec[2].y = -5;
    layer.m_param[0] = 89, layer.m_param[1] = 200;  // next 90: +2.5 in x
    layer.m_param[2] = 1, layer.m_param[3] = 300;   // next 2
    ASSERT_TRUE(Step(motes));
    // Mote 0 has turned from 90 to 88 in two steps. Its x is about 19.99 + 2.5 = 22.49 and its z
    // about 0.70 + 0.09 = 0.79.
    ExpectNear(layer.m_vec[2], {20 * SinDeg(88) + 2.5f, -5, 20 * CosDeg(88) + 2.5f * SinDeg(2)}, "wobbling");
}

// --- Sparks ---

TEST_F(DriftingMoteTest, SparkTrioRisesSinksAndFades)
{
    CEffectPrim* sparks = At(prim_kind::kSparkTrio);
    PrimLayer& layer = On(sparks, 0);
    layer.m_scale = 0.5f;
    layer.m_vec[2] = layer.m_vec[0] = layer.m_vec[3] = {0, -1, 0};
    ASSERT_TRUE(Step(sparks, 40));
    // Nine frames add 20 each and the last ten take 3 each, which leaves 180 - 30 = 150 for all
    // three alphas.
    for (int i = 12; i <= 14; ++i) EXPECT_EQ(layer.m_param[i], 9 * 20 - 10 * 3) << i;
    EXPECT_FLOAT_EQ(layer.m_vec[2].y, -1 - 40 * 0.5f);
    // Each slot has its own motion: m_vec[2] rises to -21, m_vec[0] sinks to 19 without coming
    // back at the ground, and m_vec[3] stays at -1.
    EXPECT_FLOAT_EQ(layer.m_vec[0].y, -1 + 40 * 0.5f);
    EXPECT_FLOAT_EQ(layer.m_vec[3].y, -1);
    ASSERT_TRUE(Step(sparks, 60));
    // Sixty more frames at -3 would take 150 down to -30, so this also checks the floor at 0.
    for (int i = 12; i <= 14; ++i) EXPECT_EQ(layer.m_param[i], 0) << i;
}

TEST_F(DriftingMoteTest, SparkBurstFliesAlongPitchAndHeadingAndSlowsAfter25Frames)
{
    CEffectPrim* burst = At(prim_kind::kSparkBurst);
    PrimLayer& layer = On(burst, 0);
    layer.m_scale = 2;
    // Each spark has a group of four parameters, with the heading first and the pitch third. Pitch
    // 90 points up, which is negative y.
    layer.m_param[2] = 90, layer.m_param[0] = 0;   // m_vec[2]: straight up
    layer.m_param[6] = 0, layer.m_param[4] = 90;   // m_vec[0]: level along +x
    layer.m_param[10] = 0, layer.m_param[8] = 0;   // m_vec[3]: level along +z
    for (int i = 12; i <= 14; ++i) layer.m_param[i] = 100;
    ASSERT_TRUE(Step(burst, 25));
    ExpectNear(layer.m_vec[2], {0, -50, 0}, "up");
    ExpectNear(layer.m_vec[0], {50, 0, 0}, "along x");
    ExpectNear(layer.m_vec[3], {0, 0, 50}, "along z");
    EXPECT_EQ(layer.m_param[12], 100);
    ASSERT_TRUE(Step(burst, 2));
    // Each frame moves by the current speed before cutting it by a tenth: frame 26 moves 2, frame
    // 27 moves 1.8, and 1.62 is left for the next.
    EXPECT_NEAR(layer.m_vec[2].y, -50 - 2 - 1.8f, 1e-3);
    EXPECT_NEAR(layer.m_scale, 2 * 0.9f * 0.9f, 1e-5);
    // The fade starts with the slowing, at 6 a frame: 100 - 2 * 6 = 88. Twenty more frames would
    // overshoot to -32.
    EXPECT_EQ(layer.m_param[13], 88);
    ASSERT_TRUE(Step(burst, 20));
    EXPECT_EQ(layer.m_param[14], 0) << "raised to 0";
}

// --- Single motes ---

TEST_F(DriftingMoteTest, LobbedMoteLandsAtItsStartHeightAtFrame90AndStays)
{
    CEffectPrim* mote = At(prim_kind::kLobbedMote);
    PrimLayer& layer = On(mote, 0, 0);
    layer.m_scale = 0.2f;
    layer.m_tilt = 0;
    // m_vec[0] holds the height the lob starts from, and the mote itself moves in m_vec[2].
    layer.m_vec[0].y = -10;
    ASSERT_TRUE(Step(mote, 45));
    // Halfway through its 90 frames the arc stands 0.2 * 50 = 10 above the start, at y = -20.
    EXPECT_NEAR(layer.m_vec[2].y, -10 - 0.2f * 50, 1e-4) << "the top of the arc";
    ASSERT_TRUE(Step(mote, 45));
    ExpectNear(layer.m_vec[2], {90 * 0.2f, -10, 0}, "landed");
    EXPECT_EQ(layer.m_alpha, 25 * 2 - 20);
    ASSERT_TRUE(Step(mote, 30));
    ExpectNear(layer.m_vec[2], {90 * 0.2f, -10, 0}, "stays");
    EXPECT_EQ(layer.m_alpha, 0);
}

TEST_F(DriftingMoteTest, ArchMoteReachesTheEndOfItsPathInFrame147)
{
    CEffectPrim* mote = At(prim_kind::kArchMote);
    PrimLayer& layer = On(mote, 0);
    ASSERT_TRUE(Step(mote, 10));
    EXPECT_EQ(layer.m_param[13], 200);
    ASSERT_TRUE(Step(mote, 136));
    // m_vec[1].x is the progress along the path, in degrees. It is still short of 359 after 146
    // frames, which pins the arrival to frame 147.
    EXPECT_LT(layer.m_vec[1].x, 359);
    ASSERT_TRUE(Step(mote));
    EXPECT_EQ(layer.m_vec[1].x, 359);
    // Progress gives both coordinates: x = 359 / 6 - 30, about 29.83, and y about -39.65, just
    // below the -40 the arch is built on.
    ExpectNear(layer.m_vec[2], {359 / 6.0f - 30, -20 * SinDeg(359) - 40, 0}, "end of the path");
    ASSERT_TRUE(Step(mote, 30));
    EXPECT_EQ(layer.m_vec[1].x, 359) << "capped";
    // At frame 177 the alpha has lost 5 seven times, so the fade began in frame 171, well after
    // the arrival.
    EXPECT_EQ(layer.m_param[13], 200 - 7 * 5);
    ASSERT_TRUE(Step(mote, 100));
    EXPECT_EQ(layer.m_param[13], 0);
}

TEST_F(DriftingMoteTest, WanderingMoteFadesBelowZeroWithoutWrapping)
{
    CEffectPrim* mote = At(prim_kind::kWanderingMote);
    PrimLayer& layer = On(mote, 0, 0);
    // The frame after which the alpha starts to fall.
    layer.m_angle = 60;
    layer.m_arcSpan = 358;
    layer.m_param[8] = 359;
    ASSERT_TRUE(Step(mote, 49));
    EXPECT_EQ(layer.m_alpha, 49 * 5);
    // 358 + 49 = 407, less 360 is 47. The walker in m_param[8] starts one degree further on and
    // ends at 48.
    EXPECT_EQ(layer.m_arcSpan, 47) << "wraps at 360";
    EXPECT_EQ(layer.m_param[8], 48);
    ASSERT_TRUE(Step(mote, 71));
    // Of the 120 frames run, the last 60 lose 5 each: 245 - 300 = -55. The alpha is signed, and a
    // negative one draws nothing.
    EXPECT_EQ(layer.m_alpha, 245 - 60 * 5) << "below 0 after its fade frame";
    EXPECT_TRUE(Draw(mote).empty());
    // Without a stop the alpha would reach -55 - 35000 = -35055, which 16 bits wrap to 30481, and
    // the mote would show again.
    ASSERT_TRUE(Step(mote, 7000));
    EXPECT_EQ(layer.m_alpha, INT16_MIN) << "a long fade stops short of wrapping round to full";
    EXPECT_TRUE(Draw(mote).empty());
}

// --- Fireflies ---

TEST_F(DriftingMoteTest, FirefliesFlickerInTheirWindowFlyOffAndStartAgain)
{
    struct Case {
        uint8_t start;  // m_bytes[2], a signed byte
        std::set<int> ones, twos;
    };
    // The flicker has one shape, 1 then 2 then 1 with two counts between them. The start byte
    // moves it in steps of 20 counts: it begins at 155, 175 or 195.
    const Case cases[] = {
        {0, {175, 179}, {177}},
        {246, {155, 159}, {157}},  // -10
        {30, {195, 199}, {197}},
    };
    for (const Case& c : cases) {
        CEffectPrim* fly = At(prim_kind::kFireflies);
        PrimLayer& layer = On(fly, 0, 0, 0.5f);
        layer.m_bytes[2] = c.start;
        std::set<int> ones, twos;
        // Running to 260 goes past the latest window, so a second flicker before that count would
        // show up as extra entries in the sets.
        for (int count = 1; count <= 260; ++count) {
            ASSERT_TRUE(Step(fly));
            if (layer.m_bytes[3] == 1) ones.insert(count);
            if (layer.m_bytes[3] == 2) twos.insert(count);
        }
        EXPECT_EQ(ones, c.ones) << int(c.start);
        EXPECT_EQ(twos, c.twos) << int(c.start);
    }
    // It rises 0.25 a frame until frame 154, then flies off at full alpha.
    CEffectPrim* fly = At(prim_kind::kFireflies);
    PrimLayer& layer = On(fly, 0, 0, 0.5f);
    layer.m_arcSpan = 0;
    layer.m_tilt = 90;
    layer.m_vec[0] = {100, 0, 50};
    ASSERT_TRUE(Step(fly, 154));
    EXPECT_FLOAT_EQ(layer.m_vec[0].y, -154 * 0.25f);
    EXPECT_EQ(layer.m_bytes[1], 0);
    // A trail copied each frame would stand at -153 * 0.25 by now, so the copy is made on some
    // frames only.
    EXPECT_EQ(layer.m_vec[2].y, -152 * 0.25f) << "the trail took the firefly as frame 153 began";
    ASSERT_TRUE(Step(fly));
    // Frame 155 is the first of the flight: the flag goes up, z grows by 0.5 and the size starts
    // to shrink by 0.01.
    EXPECT_EQ(layer.m_bytes[1], 1);
    EXPECT_LE(layer.m_alpha, 249);
    EXPECT_GE(layer.m_alpha, 248);
    EXPECT_NEAR(layer.m_vec[0].z, 50.5f, 1e-4) << "heading 90 flies along z";
    EXPECT_NEAR(layer.m_radius, 0.49f, 1e-5);
    // Jumps ahead to the end of the flight; the next step passes 2000 and starts the firefly over.
    layer.m_count = 2000;
    ASSERT_TRUE(Step(fly));
    EXPECT_EQ(layer.m_count, 0);
    EXPECT_EQ(layer.m_bytes[1], 0);
    ExpectNear(layer.m_vec[0], fly->m_pos - C3dVector{15, 0, 0}, "back beside the actor");
    EXPECT_GE(layer.m_radius, 0.4f);
    // The new size is 0.4 plus 0.004 times a draw of 0..99, so at most 0.796. The last term allows
    // for float rounding.
    EXPECT_LE(layer.m_radius, 0.4f + 0.004f * 99 + 1e-5f);
}

// --- Sparkle clusters ---

TEST_F(DriftingMoteTest, SecondSparkleClusterStepsItsSubSpritesAsTheFirst)
{
    CEffectPrim* halo = At(prim_kind::kSecondSparkleCluster);
    PrimLayer& layer = On(halo, 0);
    ASSERT_TRUE(Step(halo, 9));
    // Each sub-sprite owns four parameters: its counter first, then its alpha, which has reached
    // 225 after nine frames.
    for (int q = 0; q < 4; ++q) EXPECT_EQ(layer.m_param[4 * q + 1], 225) << q;
    ASSERT_TRUE(Step(halo, 18));
    for (int q = 0; q < 4; ++q) {
        // Frame 27 ends the cycle: the counter reads 0 again and the sub-sprite has a newly drawn
        // height between -10 and -3.
        EXPECT_EQ(layer.m_param[4 * q], 0) << "started again";
        EXPECT_LT(layer.m_param[4 * q + 2], 5);
        EXPECT_LE(layer.m_vec[kMoteOrder[q]].y, -3);
        EXPECT_GE(layer.m_vec[kMoteOrder[q]].y, -10);
    }
}

// --- Square bursts ---

TEST_F(DriftingMoteTest, SquareBurstsOpenToTheirCapsAndCloseFromTheInside)
{
    struct Case {
        int kind;
        uint8_t style;
        int frames;
        float size1, size8, size10;
        double radius;
    };
    // An outer square that closes loses 5 a frame, and the radius grows by a percentage for those
    // same frames. In the third row 247 - 25 means five closing frames, hence the power of 5. Kind
    // 131 grows from the start and once more per closing frame: 110 + 10 gives the power of 120.
    const Case cases[] = {
        {68, 0, 19, 70, 210, 247, 10 - 1.9f},
        {68, 0, 60, 0, 5, 247, 10 - 4.9f},
        {68, 0, 145, 0, 0, 247 - 25, 5.1f * std::pow(1.01, 5)},
        {68, 4, 30, 15, 210 - 55, 247 - 25, 10 * std::pow(1.01, 5)},
        {68, 2, 19, 33, 194, 240, 10},
        {68, 2, 110, 0, 194 - 182, 240 - 50, 10 * std::pow(1.005, 20)},
        {131, 0, 19, 70, 210, 247, 10 * std::pow(1.01, 19)},
        {131, 0, 110, 0, 0, 247 - 50, 10 * std::pow(1.01, 120)},
    };
    for (const Case& c : cases) {
        CEffectPrim* burst = At(c.kind);
        PrimLayer& layer = On(burst, 1, 100, 10);
        layer.m_bytes[4] = c.style;
        ASSERT_TRUE(Step(burst, c.frames));
        const std::string what =
            std::to_string(c.kind) + " style " + std::to_string(c.style) + " at " + std::to_string(c.frames);
        EXPECT_EQ(layer.m_param[1], c.size1) << what;
        EXPECT_EQ(layer.m_param[8], c.size8) << what;
        EXPECT_EQ(layer.m_param[10], c.size10) << what;
        // The tolerance scales with the radius, since repeated float multiplication drifts from
        // the single power taken in double.
        EXPECT_NEAR(layer.m_radius, c.radius, 1e-3 * c.radius) << what;
    }
    // A burst launched with a delay waits for its counter to pass 0, and
    // draws its rings once they open.
    CEffectPrim* late = At(prim_kind::kBlueSquareBurst);
    PrimLayer& layer = On(late, 0, 100, 10);
    layer.m_count = -5;
    ASSERT_TRUE(Step(late, 5));
    EXPECT_EQ(layer.m_param[1], 0);
    EXPECT_EQ(layer.m_radius, 10);
    // While the squares have no size there is nothing to queue, even though the layer is on.
    EXPECT_TRUE(Draw(late).empty());
    ASSERT_TRUE(Step(late, 3));
    EXPECT_EQ(layer.m_param[1], 39);
    EXPECT_FALSE(Draw(late).empty());
}

// Every kind stepped here, 400 frames with its layers on in several
// styles: positions, alphas and sizes stay numbers, and a drawing stays
// within its records.
TEST_F(DriftingMoteTest, EveryDriftingKindSteppedFor400Frames)
{
    const int kinds[] = {27, 29, 35, 52, 68, 80, 94, 96, 99, 109, 111, 115, 123, 130, 131};
    const uint8_t styles[] = {0, 1, 2, 4, 11, 14, 15, 16, 200};
    for (int kind : kinds)
        for (uint8_t style : styles) {
            CEffectPrim* prim = At(kind);
            prim->m_lifetime = 400;
            for (int k = 0; k < 4; ++k) {
                // The kinds read different fields of a layer, so the loop fills the fields of all
                // of them, whichever kind is running.
                PrimLayer& layer = On(prim, k, 120, 6);
                layer.m_bytes[0] = style;
                layer.m_bytes[4] = style;
                // With the next line, the four layers cover the four combinations of these two
                // flag bytes.
                layer.m_bytes[11] = uint8_t(k % 2);
                layer.m_bytes[12] = uint8_t(k / 2);
                // Read as a signed byte, 200..203 is -56..-53, so the firefly kind gets a negative
                // start.
                layer.m_bytes[2] = uint8_t(200 + k);
                layer.m_scale = 0.5f + float(k);
                layer.m_tilt = int16_t(-90 * k);
                // Gives -500, -100, 300 and 700, angles on both sides of a full circle.
                layer.m_arcSpan = int16_t(400 * k - 500);
                layer.m_angle = int16_t(50 * k);
                // Starting at 1990 takes the counter past 2000 within the run, while layer 3
                // begins with a wait of 20 frames.
                layer.m_count = k == 3 ? -20 : 1990;
                for (int v = 0; v < 4; ++v) layer.m_vec[v] = {float(10 * v - 15), float(-20 * v + 5), float(v)};
                layer.m_param[4] = 1000;  // a walker far past the circle
            }
            for (int frame = 0; frame < 400; ++frame) {
                ASSERT_TRUE(Step(prim)) << kind;
                const auto& queued = Draw(prim);
                // Checked on each frame, since the number of records changes as layers open, fade
                // and start again.
                ASSERT_LE(queued.size(), size_t(CEffectPrim::kQuadRecordLimit)) << kind;
                for (const PrimLayer& layer : prim->m_layer) {
                    ASSERT_TRUE(std::isfinite(layer.m_radius) && std::isfinite(layer.m_scale)) << kind;
                    for (float p : layer.m_param) ASSERT_TRUE(std::isfinite(p)) << kind;
                    for (const C3dVector& v : layer.m_vec)
                        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
                            << kind << " style " << int(style);
                }
            }
        }
}

} // namespace

// The chains and echo trails (47, 70, 87, 100, 101, 102, 116, 127) and the
// chain renderers, over the recording renderer (its projection keeps world
// x, y and z) and the fixed view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_owner.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

// Packs red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7, with no alpha. Each
// argument must stay within 0 to 255, or it spills into the channel above it.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

class ChainTrailTest : public PrimKindTest {
protected:
    // A fixed seed makes each test draw the same random numbers on every run.
    ChainTrailTest() { qv::SeedRand(7); }
    CEffectPrim* At(int kind)
    {
        CEffectPrim* prim = Launch(kind);
        // Far longer than the steps a test takes after At, so a primitive doesn't run out of
        // lifetime in the middle of a check. The long run at the end uses Launch and sets its own
        // 400.
        prim->m_lifetime = 1000;
        return prim;
    }
    // A chain layer: history length (or link count) n, arc unit R 10,
    // height factor 1, tube radius 1, starting at `from`.
    static PrimLayer& Chain(CEffectPrim* prim, int k, float n, int16_t alpha = 100, C3dVector from = {})
    {
        PrimLayer& layer = On(prim, k, alpha, 10);
        // The length is stored as a float in the y of this vector, and the kinds that use it drop
        // the fraction: 10.7 works as 10 entries.
        layer.m_vec[1] = {1, n, 0};
        layer.m_vec[0] = from;
        layer.m_scale = 1;
        // The drawing tests keep this count of 1. The tests that step a chain's history put it
        // back to 0, and their frame numbers hold for that start.
        layer.m_count = 1;
        return layer;
    }
    // The mean of corner p over the three quads of link `link` (quads
    // from `first` on): the joint itself, the tube's cross-section being
    // centred on it.
    static C3dVector JointOf(const std::vector<Queued>& queued, size_t first, int p)
    {
        C3dVector sum{};
        // Quad n is triangles 2n and 2n + 1, so `first` counts quads, not triangles: 3 is the
        // start of the second tube. Corner 0 lies at the link's near joint, corners 1 and 3 at its
        // far one.
        for (size_t n = first; n < first + 3; ++n) sum = sum + Corner(queued, n, p);
        return {sum.x / 3, sum.y / 3, sum.z / 3};
    }
    static std::vector<uint32_t> QuadAlphas(const std::vector<Queued>& queued)
    {
        std::vector<uint32_t> alphas;
        // Each quad is queued as two triangles and only the first is read, so a link of three
        // sides gives three equal entries.
        for (size_t n = 0; n < queued.size(); n += 2) alphas.push_back(AlphaOf(queued[n]));
        return alphas;
    }
};

// --- The history of the chains ---

TEST_F(ChainTrailTest, BounceChainCountsHalfTurnsAndKeepsTheLast21HeadValues)
{
    CEffectPrim* prim = At(prim_kind::kBounceChain);
    PrimLayer& layer = Chain(prim, 0, 0);
    layer.m_count = 0;
    // The head turns 8 degrees a frame: 30 frames make 240, kept as 60 with one half turn counted
    // in the byte beside it. The head is copied into entry 1 after it moves, so both hold 60.
    ASSERT_TRUE(Step(prim, 30));
    EXPECT_FLOAT_EQ(layer.m_param[0], 60);  // 240 degrees, one half turn
    EXPECT_EQ(layer.m_bytes[0], 1);
    EXPECT_FLOAT_EQ(layer.m_param[1], 60);
    EXPECT_EQ(layer.m_bytes[1], 1);
    // Entry j holds the head after frame 31 - j, with its half turns.
    for (int j = 1; j <= 20; ++j) {
        // Entry 8 comes from 184 and so holds 4 with one half turn, while entry 9 holds 176 with
        // none. 180 is no multiple of 8, so the test never meets that exact limit.
        const int value = 8 * (31 - j);
        EXPECT_FLOAT_EQ(layer.m_param[j], float(value > 180 ? value - 180 : value)) << j;
        EXPECT_EQ(layer.m_bytes[j], value > 180 ? 1 : 0) << j;
    }
    EXPECT_EQ(layer.m_alpha, 100);
    // Frame 40 in all: frames 36 to 40 take 5 each, and 100 falls to 75.
    ASSERT_TRUE(Step(prim, 10));
    EXPECT_EQ(layer.m_alpha, 75);  // -5 a frame after frame 35
}

TEST_F(ChainTrailTest, ArcChainShiftsOnlyItsHistoryLengthAndFollowsItsOwner)
{
    CEffectPrim* prim = At(prim_kind::kArcChain);
    PrimLayer& layer = Chain(prim, 0, 10.7f);
    layer.m_count = 0;
    // Markers in the entries past the history length: a shift that went beyond entry 10 would
    // overwrite a 77 or a 9.
    for (int j = 11; j <= 20; ++j) layer.m_param[j] = 77, layer.m_bytes[j] = 9;
    effect->m_pos = {12, -3, 40};
    ASSERT_TRUE(Step(prim, 5));
    EXPECT_FLOAT_EQ(layer.m_param[0], 30);
    // At 6 degrees a frame the five newest entries are 30, 24, 18, 12 and 6. The older ones up to
    // entry 10 still carry the 0 from before the first frame.
    for (int j = 1; j <= 5; ++j) EXPECT_FLOAT_EQ(layer.m_param[j], float(6 * (6 - j))) << j;
    for (int j = 6; j <= 10; ++j) EXPECT_FLOAT_EQ(layer.m_param[j], 0) << j;
    for (int j = 11; j <= 20; ++j) {
        EXPECT_FLOAT_EQ(layer.m_param[j], 77) << j;
        EXPECT_EQ(layer.m_bytes[j], 9) << j;
    }
    ExpectNear(layer.m_vec[0], effect->m_pos, "the owner's position");
    // 45 frames at 6 degrees would make 270, but the head stops at 180, which it reaches in frame
    // 30.
    ASSERT_TRUE(Step(prim, 40));
    EXPECT_FLOAT_EQ(layer.m_param[0], 180);  // capped
}

TEST_F(ChainTrailTest, JitterChainsBuildTheirWholeHistoryInTheFirstFrame)
{
    {
        CEffectPrim* prim = At(prim_kind::kJitterArcChain);
        PrimLayer& layer = Chain(prim, 0, 20);
        layer.m_count = 0;
        ASSERT_TRUE(Step(prim));
        EXPECT_FLOAT_EQ(layer.m_param[0], 180);
        // One step does the work of twenty 9-degree moves, so entry 1 already holds 180 and entry
        // 20 holds 9.
        for (int j = 1; j <= 20; ++j) EXPECT_FLOAT_EQ(layer.m_param[j], float(9 * (21 - j))) << j;
        EXPECT_FLOAT_EQ(layer.m_radius, 10.4f);
    }
    {
        CEffectPrim* prim = At(prim_kind::kJitterLineChain);
        PrimLayer& layer = Chain(prim, 0, 20);
        layer.m_count = 0;
        ASSERT_TRUE(Step(prim));
        // 18-degree steps down from the head, past 0 to 342, 324, ...
        EXPECT_FLOAT_EQ(layer.m_param[0], 18);
        // Entry 1 repeats the head's 18. The formula for the other entries would give 360 here, so
        // it is checked apart from them.
        EXPECT_FLOAT_EQ(layer.m_param[1], 18);
        for (int j = 2; j <= 20; ++j) EXPECT_FLOAT_EQ(layer.m_param[j], float(18 * (21 - j))) << j;
        EXPECT_FLOAT_EQ(layer.m_param[20], 18);
        float before[21];
        std::memcpy(before, layer.m_param, sizeof before);
        // Once built, the history no longer shifts: every entry turns by 8 degrees a frame and
        // wraps at 360, so after three frames entry 2 goes from 342 to 6.
        ASSERT_TRUE(Step(prim, 3));
        for (int j = 0; j <= 20; ++j)
            EXPECT_FLOAT_EQ(layer.m_param[j], std::fmod(before[j] + 24, 360.0f)) << j;
    }
}

// A launcher's history length past the 21 entries, or below 0, never
// shifts or turns anything outside them.
TEST_F(ChainTrailTest, HistoryLengthIsKeptWithinTheEntries)
{
    struct Case {
        int kind;
        float n;
    };
    // Three lengths for each kind: one past the last index 20, one far past it, and one below 0.
    const Case cases[] = {{100, 21}, {100, 1000}, {100, -3}, {101, 21}, {101, 1000}, {101, -3},
                          {102, 21}, {102, 1000}, {102, -3}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(c.kind);
        PrimLayer& layer = Chain(prim, 0, c.n);
        layer.m_count = 0;
        // Each entry gets its own value, 6 up to 25, so a shift by a single place shows.
        for (int j = 1; j <= 20; ++j) layer.m_param[j] = float(5 + j);
        // Byte 21 lies just past the last entry and must keep its 0x55. Kind 102 must leave all
        // the bytes alone, as it keeps no half turns.
        std::memset(layer.m_bytes, 0x55, sizeof layer.m_bytes);
        const C3dVector vec1 = layer.m_vec[1];
        ASSERT_TRUE(Step(prim, 4));
        const std::string what = std::to_string(c.kind) + " n " + std::to_string(c.n);
        EXPECT_EQ(layer.m_bytes[21], 0x55) << what;
        if (c.kind == 102)
            for (uint8_t b : layer.m_bytes) EXPECT_EQ(b, 0x55) << what;
        // The limit applies only where the length is used; the launcher's own value in the layer
        // stays as it was given.
        ExpectNear(layer.m_vec[1], vec1, what);
        // A negative length moves nothing in entries 1 to 20. With 21 or 1000 the history still
        // reaches entry 20, so its starting 25 must be gone.
        if (c.n < 0) {
            for (int j = 1; j <= 20; ++j) EXPECT_FLOAT_EQ(layer.m_param[j], float(5 + j)) << what << " entry " << j;
        } else {
            EXPECT_NE(layer.m_param[20], 25) << what << ": the last entry takes part";
        }
    }
}

// --- The echo trails ---

TEST_F(ChainTrailTest, GhostProjectileRefreshesItsEchoesEveryThirdFrame)
{
    CEffectPrim* prim = At(prim_kind::kGhostProjectile);
    PrimLayer& head = On(prim, 0, 0, 3);
    // The head flies 2 units a frame, which gives the x of 4 after frame 2 and 6 after frame 3.
    head.m_param[1] = 2;
    for (int k = 1; k <= 3; ++k) prim->m_layer[k].m_alpha = 77, prim->m_layer[k].m_radius = 99;
    ASSERT_TRUE(Step(prim, 2));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(prim->m_layer[k].m_alpha, 77) << k;
    ASSERT_TRUE(Step(prim));
    // Frame 3: 2 from 1, then 1 from the head of frame 2; 3 waits.
    EXPECT_EQ(prim->m_layer[3].m_alpha, 77);
    // Layer 2 takes layer 1's old 77 less 25. The echoes must be copied from the tail forward: if
    // layer 1 were refreshed first, layer 2 would get its new 0 instead of 52.
    EXPECT_EQ(prim->m_layer[2].m_alpha, 52);
    EXPECT_FLOAT_EQ(prim->m_layer[2].m_radius, 99);
    EXPECT_EQ(prim->m_layer[1].m_alpha, 0);  // 90 - 150
    EXPECT_FLOAT_EQ(prim->m_layer[1].m_radius, 3);
    EXPECT_FLOAT_EQ(prim->m_layer[1].m_vec[0].x, 4);  // where the head flew by frame 2
    EXPECT_FLOAT_EQ(head.m_vec[0].x, 6);
    ASSERT_TRUE(Step(prim, 3));
    // Frame 6 passes the echoes on again: layer 3 gets 52 - 25 = 27, and layer 2 gets layer 1's 0,
    // held at 0 rather than going negative.
    EXPECT_EQ(prim->m_layer[3].m_alpha, 27);
    EXPECT_EQ(prim->m_layer[2].m_alpha, 0);
    EXPECT_EQ(prim->m_layer[1].m_alpha, 75);  // 225 - 150
    // The echo copies the head as it stood after frame 5, so its span is 15 wider than the head's
    // own after frame 6.
    EXPECT_EQ(prim->m_layer[1].m_arcSpan, 360 - 75);
    EXPECT_EQ(head.m_alpha, 225);
    EXPECT_EQ(head.m_arcSpan, 360 - 90);
    ASSERT_TRUE(Step(prim, 10));
    EXPECT_EQ(head.m_alpha, 225 - 20);  // -10 a frame after frame 14
}

TEST_F(ChainTrailTest, TumblingTokenShakesTheCameraWhenItLandsAndAtFrame33)
{
    struct Case {
        uint8_t state;
        std::vector<int> shakeFrames;
    };
    const Case cases[] = {{4, {30, 33}}, {0, {33}}, {1, {}}};
    for (const Case& c : cases) {
        scope.game.modeMsgs.clear();
        CEffectPrim* prim = At(prim_kind::kTumblingToken);
        PrimLayer& head = On(prim, 0, 0, 3);
        head.m_param[1] = 3;
        head.m_vec[2].y = -120;
        head.m_bytes[4] = c.state;
        std::vector<int> frames;
        // Steps one frame at a time, so a growth in the message list names the frame that sent it.
        // A frame is listed once however many messages it sends.
        for (int frame = 1; frame <= 60; ++frame) {
            const size_t sent = scope.game.modeMsgs.size();
            ASSERT_TRUE(Step(prim));
            if (scope.game.modeMsgs.size() != sent) frames.push_back(frame);
        }
        EXPECT_EQ(frames, c.shakeFrames) << "state " << int(c.state);
        for (const auto& m : scope.game.modeMsgs) {
            EXPECT_EQ(m.message, 122);
            EXPECT_EQ(m.p1, 0);
        }
        // The token stands at its place plus the head offset; it faded
        // after frame 32.
        ExpectNear(head.m_vec[0], prim->m_pos + head.m_vec[2], "token place");
        // The fade takes 5 in each of frames 33 to 60, which is 28 times, and leaves 60.
        EXPECT_EQ(head.m_alpha, 200 - 5 * 28) << int(c.state);
    }
}

TEST_F(ChainTrailTest, TimedTokenStopsAtItsStopFrameAndFades)
{
    CEffectPrim* prim = At(prim_kind::kTimedTumblingToken);
    PrimLayer& head = On(prim, 0, 0, 3);
    head.m_param[1] = -2;
    // The stop frame: the token moves in the frames before it, and four moves of -2 give the -8
    // below.
    head.m_bytes[4] = 5;
    ASSERT_TRUE(Step(prim, 8));
    EXPECT_FLOAT_EQ(head.m_vec[2].y, -8);  // moved in frames 1..4
    EXPECT_EQ(head.m_arcSpan, 300);
    EXPECT_EQ(head.m_alpha, 160 - 40);
    EXPECT_EQ(prim->m_layer[1].m_alpha, 10);  // the head of frame 7 (110), 100 fainter
    EXPECT_EQ(prim->m_layer[3].m_alpha, 0);
}

TEST_F(ChainTrailTest, BobbingOrbEchoesOnlyItsActiveLayersEverySixthFrame)
{
    CEffectPrim* prim = At(prim_kind::kBobbingOrbEcho);
    prim->m_pos = {4, -10, 6};
    effect->m_pos = prim->m_pos;
    PrimLayer& head = On(prim, 0, 200, 2);
    On(prim, 1, 0, 0);
    // Layer 2 is off but keeps its alpha of 33. It is not refreshed, yet it still serves as the
    // source for layer 3.
    prim->m_layer[2].m_active = 0;
    prim->m_layer[2].m_alpha = 33;
    On(prim, 3, 0, 0);
    ASSERT_TRUE(Step(prim, 6));
    EXPECT_EQ(head.m_angle, 6);
    EXPECT_FLOAT_EQ(head.m_param[8], 30);
    // With the owner at y -10 the head stands at -10 - 6 + 3 * sin 6, about -15.69: the angle
    // grows by one degree a frame.
    ExpectNear(head.m_vec[0], {effect->m_pos.x, effect->m_pos.y - 6 + 3 * SinDeg(6), effect->m_pos.z}, "bob");
    EXPECT_EQ(prim->m_layer[1].m_alpha, 150);
    // Each echo is 0.5 wider and 50 fainter than the layer before it: 2 becomes 2.5 and 200
    // becomes 150.
    EXPECT_FLOAT_EQ(prim->m_layer[1].m_radius, 2.5f);
    EXPECT_EQ(prim->m_layer[1].m_bytes[2], 2);
    EXPECT_EQ(prim->m_layer[2].m_alpha, 33) << "an echo that is off stays";
    EXPECT_EQ(prim->m_layer[3].m_alpha, 0);  // from layer 2's 33, 50 fainter
    EXPECT_FLOAT_EQ(prim->m_layer[3].m_radius, 0.5f);
}

// --- The chain renderers ---

TEST_F(ChainTrailTest, ArcChainRisesAndFallsThroughItsJoints)
{
    CEffectPrim* prim = At(prim_kind::kArcChain);
    PrimLayer& layer = Chain(prim, 0, 2, 100, {100, 0, 50});
    // Angles 0, 90 and 180 put the joints 0, 10 and 20 along x from the start, and 0, -10 and 0 in
    // y. With the 5 of the cross-section, the middle joint comes to y -15.
    layer.m_param[0] = 0, layer.m_param[1] = 90, layer.m_param[2] = 180;
    const auto& queued = Draw(prim);
    ASSERT_EQ(queued.size(), 12u);  // two links of three sides
    // The cross-section hangs 5 below the joints.
    ExpectNear(JointOf(queued, 0, 0), {100, -5, 50}, "joint 0");
    ExpectNear(JointOf(queued, 0, 1), {110, -15, 50}, "joint 1");
    ExpectNear(JointOf(queued, 3, 1), {120, -5, 50}, "joint 2");
    EXPECT_EQ(RgbOf(queued[0]), Rgb(255, 200, 0));
    // Triangle 6 is the first of the second link: its blue is 30 higher and its alpha 10 lower
    // than the first link's.
    EXPECT_EQ(RgbOf(queued[6]), Rgb(255, 200, 30));
    EXPECT_EQ(QuadAlphas(queued), (std::vector<uint32_t>{100, 100, 100, 90, 90, 90}));
    // A thin tube: every corner within the radius of its joint's section.
    const C3dVector p0 = Corner(queued, 0, 0);
    EXPECT_NEAR(std::hypot(p0.x - 100, p0.y + 5, p0.z - 50), 1, 1e-3);
}

TEST_F(ChainTrailTest, ArcChainLinksFadeByTenAndModeThreeGlows)
{
    struct Case {
        int16_t mode, alpha;
        std::vector<uint32_t> alphas;
    };
    // Six links are asked for, but drawing ends once the alpha would drop below 0: from 35 four
    // links remain, from 15 two. Mode 3 draws each link twice, the second tube at half the alpha
    // rounded down, so 15 gives 7 and 5 gives 2. Mode -1 draws nothing.
    const Case cases[] = {
        {0, 35, {35, 35, 35, 25, 25, 25, 15, 15, 15, 5, 5, 5}},
        {3, 15, {15, 15, 15, 7, 7, 7, 5, 5, 5, 2, 2, 2}},
        {-1, 100, {}},
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kArcChain);
        PrimLayer& layer = Chain(prim, 0, 6, c.alpha);
        layer.m_mode = c.mode;
        // Six links need seven joints, so entries 0 to 6 are filled, from 0 to 180 degrees.
        for (int j = 0; j <= 6; ++j) layer.m_param[j] = float(30 * j);
        const auto& queued = Draw(prim);
        EXPECT_EQ(QuadAlphas(queued), c.alphas) << "mode " << c.mode;
        if (c.mode == 3 && queued.size() == 24) {
            EXPECT_EQ(RgbOf(queued[0]), Rgb(105, 105, 105));
            EXPECT_EQ(RgbOf(queued[6]), Rgb(0, 0, 255));
            // Quads 3 to 5 are the glow around link 0. It shares the joint of the inner tube but
            // has a radius of 4 where that one has 1.
            const C3dVector centre = JointOf(queued, 3, 0);
            const C3dVector glow = Corner(queued, 3, 0);
            EXPECT_NEAR(std::hypot(glow.x - centre.x, glow.y - centre.y, glow.z - centre.z), 4, 1e-3);
        }
    }
}

TEST_F(ChainTrailTest, BouncingChainShrinksEachBounceAndAlwaysHasTwentyLinks)
{
    CEffectPrim* prim = At(prim_kind::kBounceChain);
    PrimLayer& layer = Chain(prim, 0, 0, 200);
    // Two bounces done on every joint: each bounce is 0.7 the size of the last, so the third arc
    // has a size of 0.49 and starts at 2 * 10 * (1 + 0.7) = 34.
    for (int j = 0; j <= 20; ++j) layer.m_bytes[j] = 2;
    layer.m_param[0] = 90;
    layer.m_mode = 8;
    auto queued = Draw(prim);
    // The length passed was 0, yet 20 links of six triangles come out: this kind ignores it.
    // Starting from 200, the loss of 5 a link never reaches 0.
    ASSERT_EQ(queued.size(), 120u);
    // At 90 degrees x is 34 + 10 * 0.49 = 38.9. The height is half as much again as the width, and
    // no 5 is taken off here, unlike in the arc chain.
    ExpectNear(JointOf(queued, 0, 0), {38.9f, -1.5f * 10 * 0.49f, 0}, "bounce 2 at 90");
    ExpectNear(JointOf(queued, 0, 3), {34, 0, 0}, "bounce 2 at 0");
    EXPECT_EQ(RgbOf(queued[0]), Rgb(10, 10, 255));
    EXPECT_EQ(RgbOf(queued[6]), Rgb(17, 17, 255));
    layer.m_alpha = 50;
    layer.m_mode = 0;
    queued = Draw(prim);
    // Link 10 would have an alpha of 0 and is left out, so ten links of six triangles remain.
    EXPECT_EQ(queued.size(), 60u);  // links 0..9, alphas 50 down to 5
    EXPECT_EQ(AlphaOf(queued.back()), 5u);
    EXPECT_EQ(RgbOf(queued[0]), Rgb(255, 200, 10));
}

TEST_F(ChainTrailTest, JitterChainsDrawLinksOneToEighteen)
{
    struct Case {
        int kind;
        float links;
        std::vector<uint32_t> alphas;  // one per link drawn
    };
    std::vector<uint32_t> arc, line;
    for (int i = 1; i <= 18; ++i) arc.push_back(uint32_t(100 - 5 * i));
    // The line chain is brightest in the middle: 10 at link 3, 100 at links 9 and 10, and 10 again
    // at link 16. Links 1, 2, 17 and 18 would come out below 0 and are not drawn.
    for (int i = 3; i <= 16; ++i) line.push_back(uint32_t(i <= 9 ? 15 * i - 35 : 250 - 15 * i));
    // The short chains, 1 link for kind 101 and 2 for kind 102, must queue nothing.
    const Case cases[] = {{101, 1, {}}, {101, 20, arc}, {102, 20, line}, {102, 2, {}}};
    for (const Case& c : cases) {
        CEffectPrim* prim = At(c.kind);
        PrimLayer& layer = Chain(prim, 0, c.links, 100, {0, -20, 0});
        for (int j = 0; j <= 20; ++j) layer.m_param[j] = float(9 * j);
        const auto& queued = Draw(prim);
        std::vector<uint32_t> alphas;
        // A link is three quads, six triangles, so every sixth triangle gives the alpha of a new
        // link.
        for (size_t n = 0; n < queued.size(); n += 6) alphas.push_back(AlphaOf(queued[n]));
        EXPECT_EQ(alphas, c.alphas) << c.kind << " with " << c.links << " links";
        EXPECT_EQ(queued.size(), 6 * c.alphas.size());
        for (size_t n = 0; n < queued.size(); ++n) EXPECT_EQ(RgbOf(queued[n]) & 0xFF, 0xFFu);
        if (c.kind == 101 && !queued.empty()) EXPECT_EQ(RgbOf(queued[0]), Rgb(6, 6, 255));
    }
}

// --- Long runs ---

TEST_F(ChainTrailTest, EveryChainAndTrailKindDrawsWithinItsRecordsFor400Frames)
{
    const int kinds[] = {47, 70, 87, 100, 101, 102, 116, 127};
    const float lengths[] = {3, 20, 1000};
    for (int kind : kinds)
        for (float n : lengths) {
            // Launched directly, with a texture of its own, and given a lifetime that matches the
            // 400 frames below.
            CEffectPrim* prim = Launch(kind, "effect\\ring_red.tga");
            prim->m_lifetime = 400;
            for (int k = 0; k < 4; ++k) {
                PrimLayer& layer = Chain(prim, k, n, 150, {float(3 * k), -5, 2});
                // The four layers start from counts of 1, -2, -5 and -8, so they don't all reach
                // the same stage in the same frame.
                layer.m_count = 1 - 3 * k;
                layer.m_tilt = int16_t(40 * k);
                layer.m_mode = int16_t(k == 3 ? 8 : k);
                layer.m_arcSpan = int16_t(3 * (k % 2));
                layer.m_param[1] = 1.5f;
                // The token kinds read this byte differently: as a state in one and as a stop
                // frame in the other.
                layer.m_bytes[4] = uint8_t(k == 0 ? 4 : 30);
            }
            bool drew = false;
            for (int frame = 0; frame < 400; ++frame) {
                // A primitive that ends before frame 400 just ends its run; that is no failure.
                if (!Step(prim)) break;
                const auto& queued = Draw(prim);
                ASSERT_TRUE(DrawnWithinRecords(queued)) << kind << " n " << n << " frame " << frame;
                // A kind that queued nothing would have no triangle to fail the record check, so
                // at least one frame has to draw.
                drew = drew || !queued.empty();
            }
            EXPECT_TRUE(drew) << kind << " n " << n;
        }
}

} // namespace

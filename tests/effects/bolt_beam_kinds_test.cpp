// The bolt fan (135), the ray fans (162, 163) and the scrolling beams (164
// chevrons, 165 bent chevrons, 166 flowing band), drawn over the recording
// renderer (its projection keeps world x, y and z) and the fixed view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

class BoltBeamKindTest : public PrimKindTest {
protected:
    BoltBeamKindTest() { qv::SeedRand(23); }
};

// One bolt layer: heading, reach R, height factor V, half-thickness W and
// the number of profile points.
PrimLayer& BoltLayer(CEffectPrim* prim, int k, int16_t alpha, float n, float W = 1)
{
    PrimLayer& layer = On(prim, k, alpha, 10);
    layer.m_vec[1].x = 0.1f;
    layer.m_vec[1].y = n;
    layer.m_scale = W;
    layer.m_mode = 1;
    return layer;
}

C3dVector Relative(const C3dVector& at, const CEffectPrim* prim) { return at - prim->m_pos; }

// --- The bolt fan ---

// The profile unfolds in the first frame from a zero profile; n past the
// 21 entries unfolds as 20 does and leaves the bytes after them alone; a
// negative n unfolds nothing but the root angle.
TEST_F(BoltBeamKindTest, BoltProfileUnfoldsWithinItsEntriesForAnyPointCount)
{
    struct Case {
        float n;
        int unfolded;  // entries after the root that take angles
    };
    for (const Case& c : {Case{20, 20}, Case{1000, 20}, Case{21, 20}, Case{5, 5}, Case{-3, 0}}) {
        const std::string what = "n " + std::to_string(c.n);
        CEffectPrim* bolt = Launch(135);
        PrimLayer& layer = BoltLayer(bolt, 0, 250, c.n);
        layer.m_bytes[21] = 77;
        const PrimLayer next = bolt->m_layer[1];
        ASSERT_TRUE(Step(bolt)) << what;
        EXPECT_EQ(layer.m_param[0], 180.0f) << what;
        for (int j = 1; j <= c.unfolded; ++j) EXPECT_EQ(layer.m_param[j], float(9 * (21 - j))) << what << " " << j;
        for (int j = c.unfolded + 1; j < 21; ++j) EXPECT_EQ(layer.m_param[j], 0.0f) << what << " " << j;
        EXPECT_EQ(layer.m_bytes[21], 77) << what;
        EXPECT_EQ(bolt->m_layer[1].m_radius, next.m_radius) << what;
        EXPECT_EQ(layer.m_tilt, 2) << what;  // layer 0 turns from its first frame
        // The root stands 10 above the owner.
        ExpectNear(layer.m_vec[0], bolt->m_pos + C3dVector{0, -10, 0}, what);
    }
}

// Layer 0's tube: three quads per segment 1..18 (never 0 or 19), its
// alpha falling 5 a segment, reddish white toward the tip; the other
// layers draw one web each per segment, at a third, a half and the whole
// of their alpha, toward layer 0's bolt.
TEST_F(BoltBeamKindTest, BoltFanDrawsSegmentsOneToEighteenAndWebsToLayerZero)
{
    struct Case {
        float n;
        size_t tubes;  // segments drawn
    };
    for (const Case& c : {Case{20, 18}, Case{1000, 18}, Case{5, 4}, Case{1, 0}, Case{0, 0}, Case{-3, 0}}) {
        const std::string what = "n " + std::to_string(c.n);
        CEffectPrim* bolt = Launch(135);
        BoltLayer(bolt, 0, 250, c.n);
        BoltLayer(bolt, 1, 110, c.n);
        BoltLayer(bolt, 2, 80, c.n);
        BoltLayer(bolt, 3, 50, c.n);
        ASSERT_TRUE(Step(bolt)) << what;
        const auto& queued = Draw(bolt);
        ASSERT_EQ(queued.size(), 2 * (3 * c.tubes + 3 * c.tubes)) << what;
        for (size_t i = 1; i <= c.tubes; ++i)
            for (size_t g = 0; g < 3; ++g) {
                const Queued& q = queued[2 * (3 * (i - 1) + g)];
                EXPECT_EQ(AlphaOf(q), 250 - 5 * i) << what << " segment " << i;
                EXPECT_EQ(RgbOf(q), 0xFF0000u | (3 * i) << 8 | (3 * i)) << what << " segment " << i;
            }
        const uint32_t webAlphas[3] = {110 / 3, 80 / 2, 50};
        for (size_t k = 0; k < 3; ++k)
            for (size_t i = 0; i < c.tubes; ++i) {
                const Queued& q = queued[2 * (3 * c.tubes + k * c.tubes + i)];
                EXPECT_EQ(AlphaOf(q), webAlphas[k]) << what << " web " << k + 1;
                EXPECT_EQ(RgbOf(q), 0xFF0000u) << what << " web " << k + 1;
            }
        if (c.tubes == 0) continue;
        // A web's far edge is layer 0's edge of the same segment: the
        // tube's last face (g = 360) starts on it.
        for (size_t k = 0; k < 3; ++k)
            for (size_t i = 0; i < c.tubes; ++i) {
                const size_t web = 3 * c.tubes + k * c.tubes + i, face = 3 * i + 2;
                ExpectNear(Corner(queued, web, 2), Corner(queued, face, 1), what + " web far end");
                ExpectNear(Corner(queued, web, 3), Corner(queued, face, 0), what + " web far root");
            }
    }
}

// A profile point lies out along the heading by its angle's share of 2R
// and raised by R V sin(angle) (y grows downward), jittered by at most 0.3
// each way; with W = 0 a tube quad runs A, B, B, A.
TEST_F(BoltBeamKindTest, BoltProfilePointsLieByTheirAngles)
{
    struct Case {
        float angle;
        int tilt;
        C3dVector at;  // from the root, before the jitter
    };
    const Case cases[] = {
        {180, 0, {20, -2, 0}},
        {90, 90, {0, -3, 10}},
        {90, 180, {-10, -3, 0}},
        {0, 45, {0, -2, 0}},
    };
    for (const Case& c : cases) {
        const std::string what = "angle " + std::to_string(c.angle) + " tilt " + std::to_string(c.tilt);
        CEffectPrim* bolt = Launch(135);
        PrimLayer& layer = BoltLayer(bolt, 0, 250, 20, 0);
        layer.m_count = 5;
        layer.m_tilt = int16_t(c.tilt);
        layer.m_vec[0] = {4, 5, 6};
        for (float& a : layer.m_param) a = c.angle;
        const auto& queued = Draw(bolt);
        ASSERT_EQ(queued.size(), 2u * 54) << what;
        for (size_t q = 0; q < 54; ++q)
            for (int p : {0, 1}) {
                const C3dVector got = Corner(queued, q, p) - layer.m_vec[0];
                EXPECT_NEAR(got.x, c.at.x, 0.301) << what;
                EXPECT_NEAR(got.y, c.at.y, 0.301) << what;
                EXPECT_NEAR(got.z, c.at.z, 0.301) << what;
            }
    }
}

// Layer k turns once its counter passes 10 k, the way its mode says; past
// frame 60 the alpha falls 6 a frame to 0.
TEST_F(BoltBeamKindTest, BoltsFanOutByTheirDelaysAndFadeAfterSixtyFrames)
{
    CEffectPrim* bolt = Launch(135);
    bolt->m_lifetime = 400;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = BoltLayer(bolt, k, 250, 20);
        layer.m_mode = int16_t(k == 2 ? 0 : 1);
        layer.m_tilt = 1;
    }
    ASSERT_TRUE(Step(bolt, 20));
    EXPECT_EQ(bolt->m_layer[0].m_tilt, 41);
    EXPECT_EQ(bolt->m_layer[1].m_tilt, 21);
    EXPECT_EQ(bolt->m_layer[2].m_tilt, 1);
    EXPECT_EQ(bolt->m_layer[3].m_tilt, 1);
    ASSERT_TRUE(Step(bolt, 5));
    EXPECT_EQ(bolt->m_layer[2].m_tilt, 351);  // turned back past 0
    ASSERT_TRUE(Step(bolt, 40));
    EXPECT_EQ(bolt->m_layer[0].m_alpha, 250 - 5 * 6);
    ASSERT_TRUE(Step(bolt, 40));
    EXPECT_EQ(bolt->m_layer[0].m_alpha, 0);
    EXPECT_TRUE(Draw(bolt).empty());
}

// --- Rays and beams ---

PrimLayer& BeamLayer(CEffectPrim* prim, int k, int tilt, float reach, float spacing = 0)
{
    PrimLayer& layer = On(prim, k, 200, reach);
    layer.m_tilt = int16_t(tilt);
    layer.m_scale = spacing;
    return layer;
}

// The ray fan is a blue triangle from the primitive's height offset to
// R out at its yaw +-5; the tapered ray is 14 wide at the primitive.
TEST_F(BoltBeamKindTest, RaysRunFromThePrimitiveOutToTheirReach)
{
    struct Case {
        int kind;
        int tilt, pitch;
        C3dVector corners[4];
        uint32_t rgb;
    };
    const float c5 = CosDeg(5), s5 = SinDeg(5), c7 = CosDeg(7), s7 = SinDeg(7);
    const Case cases[] = {
        {162, 0, 0, {{30 * c5, 4, -30 * s5}, {30 * c5, 4, 30 * s5}, {0, 4, 0}, {0, 4, 0}}, 0x0000FF},
        {162, 90, 90, {{0, 30 * s5 + 4, 30 * c5}, {0, -30 * s5 + 4, 30 * c5}, {0, 4, 0}, {0, 4, 0}}, 0x0000FF},
        {163, 0, 0, {{0, 4, -7}, {30 * c7, 4, -30 * s7}, {30 * c7, 4, 30 * s7}, {0, 4, 7}}, 0x6969FF},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.kind) + " tilt " + std::to_string(c.tilt);
        CEffectPrim* ray = Launch(c.kind);
        PrimLayer& layer = BeamLayer(ray, 0, c.tilt, 30);
        layer.m_angle = int16_t(c.pitch);
        layer.m_param[0] = 4;
        ASSERT_TRUE(Step(ray)) << what;
        const auto& queued = Draw(ray);
        ASSERT_EQ(queued.size(), 2u) << what;
        for (int p = 0; p < 4; ++p) {
            const C3dVector got = Relative(Corner(queued, 0, p), ray);
            EXPECT_NEAR(got.x, c.corners[p].x, 1e-3) << what << " corner " << p;
            EXPECT_NEAR(got.y, c.corners[p].y, 1e-3) << what << " corner " << p;
            // The ray fan is drawn in front of everything: its depth is not
            // where it stands.
            if (c.kind != 162) EXPECT_NEAR(got.z, c.corners[p].z, 1e-3) << what << " corner " << p;
        }
        EXPECT_EQ(RgbOf(queued[0]), c.rgb) << what;
        EXPECT_EQ(AlphaOf(queued[0]), 200u) << what;
        layer.m_alpha = 0;
        EXPECT_TRUE(Draw(ray).empty()) << what;
    }
}

// The chevron beam with S = 20 and offset 5 draws at d = 5, 25, 45, 65, 85
// (105 stops it); the offset creeps one a frame toward the primitive and
// comes back S further out.
TEST_F(BoltBeamKindTest, ChevronsStandEverySpacingUpToAHundred)
{
    struct Case {
        float offset;
        std::vector<float> at;
    };
    const Case cases[] = {
        {5, {5, 25, 45, 65, 85}},
        {0, {20, 40, 60, 80, 100}},
        {-30, {10, 30, 50, 70}},
        {101, {}},
    };
    for (const Case& c : cases) {
        const std::string what = "offset " + std::to_string(c.offset);
        CEffectPrim* beam = Launch(164);
        PrimLayer& layer = BeamLayer(beam, 0, 30, 0, 20);
        layer.m_count = -5;  // never stepped: texture frame 0
        layer.m_radius = c.offset;
        const auto& queued = Draw(beam);
        ASSERT_EQ(queued.size(), 2 * c.at.size()) << what;
        for (size_t i = 0; i < c.at.size(); ++i) {
            const float d = c.at[i];
            const C3dVector q{d * CosDeg(30), 0, d * SinDeg(30)};
            ExpectNear(Relative(Corner(queued, i, 0), beam), q + C3dVector{20 * CosDeg(-130), 0, 20 * SinDeg(-130)},
                       what);
            ExpectNear(Relative(Corner(queued, i, 2), beam), q + C3dVector{20 * CosDeg(50), 0, 20 * SinDeg(50)},
                       what);
        }
    }
    CEffectPrim* beam = Launch(164);
    PrimLayer& layer = BeamLayer(beam, 0, 30, 0.5f, 20);
    ASSERT_TRUE(Step(beam));
    EXPECT_FLOAT_EQ(layer.m_radius, 19.5f);
    ASSERT_TRUE(Step(beam));
    EXPECT_FLOAT_EQ(layer.m_radius, 18.5f);
}

// A bent chevron at d = 40 stands 20 along t, 13 along t + 5 and 7 along
// t + 10, headed t + 10; the second beam takes its own offset and darker
// colour; both stop past 100 and skip d <= 0.
TEST_F(BoltBeamKindTest, BentBeamsFollowTheirPathAndBend)
{
    const int t = 30;
    CEffectPrim* beam = Launch(165);
    PrimLayer& layer = BeamLayer(beam, 0, t, 40, 20);
    layer.m_param[10] = -50;
    layer.m_count = -5;
    const auto& queued = Draw(beam);
    // d = 40, 60, 80, 100 and then 10, 30, 50, 70.
    ASSERT_EQ(queued.size(), 2u * 8);
    const C3dVector q = C3dVector{20 * CosDeg(t), 0, 20 * SinDeg(t)} +
                        C3dVector{13 * CosDeg(t + 5), 0, 13 * SinDeg(t + 5)} +
                        C3dVector{7 * CosDeg(t + 10), 0, 7 * SinDeg(t + 10)};
    const int b = t + 10;
    ExpectNear(Relative(Corner(queued, 0, 0), beam), q + C3dVector{20 * CosDeg(b - 165), 0, 20 * SinDeg(b - 165)},
               "first corner");
    ExpectNear(Relative(Corner(queued, 0, 1), beam), q + C3dVector{20 * CosDeg(b - 15), 0, 20 * SinDeg(b - 15)},
               "second corner");
    EXPECT_EQ(RgbOf(queued[0]), 0x4141FFu);
    EXPECT_EQ(RgbOf(queued[2 * 4]), 0x2323FFu);
    // d = 10 of the second beam: straight along t.
    ExpectNear(Relative(Corner(queued, 4, 1), beam),
               C3dVector{10 * CosDeg(t), 0, 10 * SinDeg(t)} + C3dVector{20 * CosDeg(t - 15), 0, 20 * SinDeg(t - 15)},
               "straight chevron");

    // The step: alpha up by 2 to 255, offsets down by 0.66 and 1.
    layer.m_count = 0;
    layer.m_alpha = 254;
    layer.m_radius = 0.5f;
    layer.m_param[10] = 3;
    ASSERT_TRUE(Step(beam));
    EXPECT_EQ(layer.m_alpha, 255);
    EXPECT_NEAR(layer.m_radius, 0.5f - 0.66f + 20, 1e-4);
    EXPECT_FLOAT_EQ(layer.m_param[10], 2);
}

// The flowing band: a straight piece 24 wide and two bent ones, each split
// at 1 - s of its length into a quad textured s..1 and one textured 0..s;
// with s = 0 the second quads have no width.
TEST_F(BoltBeamKindTest, FlowingBandSplitsEachPieceByItsScroll)
{
    for (float s : {0.0f, 0.25f}) {
        const std::string what = "s " + std::to_string(s);
        CEffectPrim* band = Launch(166);
        const int t = 0;
        PrimLayer& layer = BeamLayer(band, 0, t, 30);
        layer.m_param[0] = -6;
        layer.m_param[9] = s;
        layer.m_count = -5;
        const auto& queued = Draw(band);
        ASSERT_EQ(queued.size(), 2u * 6) << what;
        // u = (1, 0) and w = (0, 1) in x and z.
        ExpectNear(Relative(Corner(queued, 0, 0), band), {30, -6, 0}, what);
        ExpectNear(Relative(Corner(queued, 0, 1), band), {30, -6, 24 * (1 - s)}, what);
        ExpectNear(Relative(Corner(queued, 0, 3), band), {-30, -6, 0}, what);
        ExpectNear(Relative(Corner(queued, 1, 1), band), {30, -6, 24}, what);
        EXPECT_FLOAT_EQ(queued[0].copy.vertices[0].tu, s) << what;
        EXPECT_FLOAT_EQ(queued[0].copy.vertices[1].tu, 1) << what;
        EXPECT_FLOAT_EQ(queued[2].copy.vertices[1].tu, s) << what;
        EXPECT_EQ(RgbOf(queued[0]), 0x9B9BFFu) << what;
        if (s == 0) {
            ExpectNear(Corner(queued, 1, 0), Corner(queued, 1, 1), what + " second quad's width");
            ExpectNear(Corner(queued, 3, 0), Corner(queued, 3, 1), what + " bent second quad's width");
        }
        // The first bent piece turns to t + 70 from the far edge: 32 on
        // the R side, 40 on the other.
        ExpectNear(Relative(Corner(queued, 3, 1), band),
                   C3dVector{30 + 32 * CosDeg(70), -6, 24 + 32 * SinDeg(70)}, what);
        ExpectNear(Relative(Corner(queued, 3, 2), band),
                   C3dVector{-30 + 40 * CosDeg(70), -6, 24 + 40 * SinDeg(70)}, what);
        // The second bent piece turns on to t + 50.
        ExpectNear(Relative(Corner(queued, 5, 1), band),
                   C3dVector{30 + 32 * CosDeg(70) + 32 * CosDeg(50), -6, 24 + 32 * SinDeg(70) + 32 * SinDeg(50)},
                   what);
    }
    CEffectPrim* band = Launch(166);
    PrimLayer& layer = BeamLayer(band, 0, 0, 30);
    layer.m_param[3] = 1;
    layer.m_param[2] = 0.3f;
    layer.m_param[9] = 0.8f;
    ASSERT_TRUE(Step(band));
    EXPECT_NEAR(layer.m_param[9], 0.1f, 1e-5);
    EXPECT_EQ(RgbOf(Draw(band)[0]), 0x1E1EFFu);
}

// The beams' texture frame moves on once the counter is above 0 and
// comes back to 0 at the frame count.
TEST_F(BoltBeamKindTest, BeamTextureFramesCycle)
{
    for (int kind : {163, 164, 165, 166}) {
        CEffectPrim* beam = Launch(kind);
        beam->m_texFrameCount = 3;
        PrimLayer& layer = BeamLayer(beam, 0, 0, 30, 10);
        layer.m_count = -1;
        ASSERT_TRUE(Step(beam));
        EXPECT_EQ(layer.m_param[1], 0.0f) << kind;  // counter 0: still
        ASSERT_TRUE(Step(beam, 2));
        EXPECT_EQ(layer.m_param[1], 2.0f) << kind;
        ASSERT_TRUE(Step(beam));
        EXPECT_EQ(layer.m_param[1], 0.0f) << kind;
    }
}

// Every kind here, 400 frames with its layers on and point counts,
// spacings and scrolls a launcher could give: records within the limit,
// finite corners.
TEST_F(BoltBeamKindTest, EveryBoltAndBeamKindDrawsWithinItsRecordsFor400Frames)
{
    for (int kind : {135, 162, 163, 164, 165, 166})
        for (float n : {0.0f, 20.0f, 1000.0f, -3.0f}) {
            CEffectPrim* prim = Launch(kind);
            prim->m_lifetime = 400;
            prim->m_texFrameCount = 2;
            for (int k = 0; k < 4; ++k) {
                PrimLayer& layer = BoltLayer(prim, k, int16_t(250 - 50 * k), n, 2);
                layer.m_arcSpan = int16_t(k == 0 ? 3 : 0);
                layer.m_tilt = int16_t(90 * k);
                layer.m_angle = int16_t(45 * k);
                layer.m_scale = n / 10;
                layer.m_param[1] = n;
                layer.m_param[2] = n / 100;
                layer.m_param[10] = n;
                layer.m_radius = n;
            }
            for (int frame = 0; frame < 400; ++frame) {
                ASSERT_TRUE(Step(prim)) << kind << " n " << n;
                ASSERT_TRUE(DrawnWithinRecords(Draw(prim))) << kind << " n " << n;
            }
        }
}

} // namespace

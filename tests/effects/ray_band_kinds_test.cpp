// The light rays (54 turned to the camera, 89 in a tilted plane) and the
// tilted bands (73 of one height, 74 waving over ten sweeps), drawn over
// the recording renderer (its projection keeps world x, y and z; y grows
// downward) and the fixed view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

class RayBandKindTest : public PrimKindTest {
protected:
    RayBandKindTest() { qv::SeedRand(11); }
};

constexpr float kNear = 1e-3f;

// The point a triangle vertex stands at.
C3dVector At(const D3DTLVERTEX& v) { return {v.x, v.y, v.z}; }

void ExpectAt(const D3DTLVERTEX& v, const C3dVector& p, const std::string& what)
{
    EXPECT_NEAR(v.x, p.x, kNear) << what;
    EXPECT_NEAR(v.y, p.y, kNear) << what;
    EXPECT_NEAR(v.z, p.z, kNear) << what;
}

// The segment a band quad's texture u starts at, in 21sts.
int BandSegment(const Queued& q) { return int(std::lround(q.copy.vertices[0].tu * 21)); }

// One ray layer: heading, length, alpha.
void RayLayer(PrimLayer& layer, int heading, float length, int alpha)
{
    layer.m_active = 1;
    layer.m_tilt = int16_t(heading);
    layer.m_radius = length;
    layer.m_alpha = int16_t(alpha);
}

// --- Light rays ---

// A ray is the quad tip, tip, apex, apex: its first triangle apex-tip-tip
// with u across the tips and v from the tips (1) to the apex (0), its second
// of no area.
void ExpectRay(const Queued& first, const Queued& second, const C3dVector& tip1, const C3dVector& tip2,
               const C3dVector& apex, const std::string& what)
{
    ExpectAt(first.copy.vertices[0], tip1, what + " tip 1");
    ExpectAt(first.copy.vertices[1], tip2, what + " tip 2");
    ExpectAt(first.copy.vertices[2], apex, what + " apex");
    EXPECT_EQ(first.copy.vertices[0].tu, 0.0f) << what;
    EXPECT_EQ(first.copy.vertices[0].tv, 1.0f) << what;
    EXPECT_EQ(first.copy.vertices[1].tu, 1.0f) << what;
    EXPECT_EQ(first.copy.vertices[2].tv, 0.0f) << what;
    ExpectAt(second.copy.vertices[0], apex, what + " empty half");
    ExpectAt(second.copy.vertices[1], apex, what + " empty half");
}

TEST_F(RayBandKindTest, FacingRaysFanFromThePrimitiveNarrowWhiteOverWideBlue)
{
    struct Case {
        int heading;
        int alpha;
        int narrowFrom, narrowTo, wideFrom, wideTo;  // the tips' angles
        uint32_t narrowAlpha;
    };
    const Case cases[] = {
        {1, 255, 358, 4, 356, 6, 127},
        {358, 9, 355, 1, 353, 3, 4},
        {90, 100, 87, 93, 85, 95, 50},
    };
    for (const Case& c : cases) {
        CEffectPrim* rays = Launch(54);
        rays->m_pos = {5, -7, 3};
        RayLayer(rays->m_layer[2], c.heading, 20, c.alpha);
        const std::string what = std::to_string(c.heading);
        const auto& queued = Draw(rays);
        ASSERT_EQ(queued.size(), 4u) << what;
        auto tip = [&](int a) { return rays->m_pos + C3dVector{20 * CosDeg(a), 0, 20 * SinDeg(a)}; };
        ExpectRay(queued[0], queued[1], tip(c.narrowFrom), tip(c.narrowTo), rays->m_pos, what + " narrow");
        ExpectRay(queued[2], queued[3], tip(c.wideFrom), tip(c.wideTo), rays->m_pos, what + " wide");
        EXPECT_EQ(AlphaOf(queued[0]), c.narrowAlpha) << what;
        EXPECT_EQ(RgbOf(queued[0]), 0xFFFFFFu) << what;
        EXPECT_EQ(AlphaOf(queued[2]), uint32_t(c.alpha)) << what;
        EXPECT_EQ(RgbOf(queued[2]), 0x8282FFu) << what;
        for (const Queued& q : queued) {
            EXPECT_EQ(q.copy.srcBlend, RenderBlend::SrcAlpha) << what;
            EXPECT_EQ(q.copy.destBlend, RenderBlend::One) << what;
        }
    }
    // Turned to the camera: about x by the pitch (layer 1), then about y by
    // the yaw (layer 0). A ray heading along z stands along y at pitch 90,
    // and the yaw then leaves it there; the other order would lay it on x.
    CEffectPrim* turned = Launch(54);
    turned->m_layer[0].m_mode = 90;
    turned->m_layer[1].m_mode = 90;
    RayLayer(turned->m_layer[0], 90, 20, 60);
    const auto& queued = Draw(turned);
    ASSERT_EQ(queued.size(), 4u);
    ExpectAt(queued[2].copy.vertices[0], {0, 20 * SinDeg(85), 20 * CosDeg(85)}, "turned tip");
    // Only layers on and with some alpha draw.
    CEffectPrim* dark = Launch(54);
    RayLayer(dark->m_layer[0], 10, 20, 0);
    RayLayer(dark->m_layer[1], 10, 20, 50);
    dark->m_layer[1].m_active = 2;
    RayLayer(dark->m_layer[3], 10, 20, 1);
    const auto& one = Draw(dark);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(AlphaOf(one[0]), 0u);  // half of 1
    EXPECT_EQ(AlphaOf(one[2]), 1u);
}

TEST_F(RayBandKindTest, TiltedRaysTakeTheirColoursWidthsAndDepthFromTheColourNumber)
{
    struct Case {
        float number;
        uint32_t narrowRgb, wideRgb;
        RenderBlend wideDest;
        bool front;
        int narrowHalf, wideHalf;
    };
    const Case cases[] = {
        {2, 0x0000FA, 0xFAFA00, RenderBlend::One, false, 1, 2},
        {3, 0xFAFAFA, 0xFAFAFA, RenderBlend::InvSrcAlpha, false, 2, 5},
        {4, 0x0000FA, 0xFAFA00, RenderBlend::InvSrcAlpha, false, 2, 5},
        {5, 0x323232, 0xFAFAFA, RenderBlend::InvSrcAlpha, false, 2, 5},
        {6, 0x0000FF, 0x3232FF, RenderBlend::One, true, 2, 5},
        {2.5f, 0x00FAFA, 0xFA0000, RenderBlend::One, false, 2, 5},
        {0, 0x00FAFA, 0xFA0000, RenderBlend::One, false, 2, 5},
    };
    for (const Case& c : cases) {
        CEffectPrim* rays = Launch(89);
        // Heading 90 in the flat plane: the tips' x is -R sin of the offset.
        RayLayer(rays->m_layer[1], 90, 30, 77);
        rays->m_layer[1].m_param[4] = c.number;
        const std::string what = std::to_string(c.number);
        const auto& queued = Draw(rays);
        ASSERT_EQ(queued.size(), 4u) << what;
        EXPECT_EQ(RgbOf(queued[0]), c.narrowRgb) << what;
        EXPECT_EQ(RgbOf(queued[2]), c.wideRgb) << what;
        EXPECT_EQ(AlphaOf(queued[0]), 77u) << what;
        EXPECT_EQ(AlphaOf(queued[2]), 77u) << what;
        EXPECT_EQ(queued[0].copy.destBlend, RenderBlend::One) << what;
        EXPECT_EQ(queued[2].copy.destBlend, c.wideDest) << what;
        EXPECT_NEAR(queued[0].copy.vertices[0].x, 30 * SinDeg(c.narrowHalf), kNear) << what;
        EXPECT_NEAR(queued[0].copy.vertices[1].x, -30 * SinDeg(c.narrowHalf), kNear) << what;
        EXPECT_NEAR(queued[2].copy.vertices[0].x, 30 * SinDeg(c.wideHalf), kNear) << what;
        for (const Queued& q : queued)
            for (const D3DTLVERTEX& v : q.copy.vertices) {
                // In front of everything, or where the point is.
                if (c.front)
                    EXPECT_LT(v.z, 1e-6f) << what;
                else
                    EXPECT_TRUE(v.z == 0.0f || v.z > 20.0f) << what;
            }
    }
}

TEST_F(RayBandKindTest, TiltedRaysLieInThePlaneOfTheirAngleAtTheApexHeight)
{
    for (int tilt : {0, 90, 30}) {
        CEffectPrim* rays = Launch(89);
        RayLayer(rays->m_layer[0], 40, 25, 90);
        rays->m_layer[0].m_angle = int16_t(tilt);
        rays->m_layer[0].m_param[0] = -12;
        const auto& queued = Draw(rays);
        ASSERT_EQ(queued.size(), 4u) << tilt;
        ExpectAt(queued[0].copy.vertices[2], {0, -12, 0}, "apex " + std::to_string(tilt));
        for (size_t q : {0u, 2u})
            for (int corner : {0, 1}) {
                const C3dVector tip = At(queued[q].copy.vertices[corner]);
                // The tip's x and y keep the tilt's ratio round the apex.
                EXPECT_NEAR(tip.x * SinDeg(tilt), (tip.y + 12) * CosDeg(tilt), kNear) << tilt;
                EXPECT_NEAR(std::hypot(tip.x, tip.y + 12, tip.z), 25, kNear) << tilt;
                if (tilt == 0) EXPECT_FLOAT_EQ(tip.y, -12) << "flat";
                if (tilt == 90) EXPECT_NEAR(tip.x, 0, kNear) << "upright";
            }
    }
}

// --- Tilted bands ---

// A band layer: arc, start, radius 10, height 8, lean, alpha 60.
void BandLayer(PrimLayer& layer, int arc, int start, int tilt = 90)
{
    layer.m_active = 1;
    layer.m_alpha = 60;
    layer.m_arcSpan = int16_t(arc);
    layer.m_angle = int16_t(start);
    layer.m_radius = 10;
    layer.m_scale = 8;
    layer.m_tilt = int16_t(tilt);
}

// The angle whose circle point a base vertex stands at, 0..359.
int AngleOf(const D3DTLVERTEX& v)
{
    const int a = int(std::lround(std::atan2(v.z, v.x) * 180 / std::numbers::pi));
    return (a + 360) % 360;
}

TEST_F(RayBandKindTest, TiltedBandWalksItsArcInTwentyStepsThreeUnitsUp)
{
    struct Case {
        int arc, start;
        size_t quads;
        int lastAngle;
    };
    const Case cases[] = {
        {360, 10, 20, 10},  // 10, 28, ..., 352 and back to 10
        {90, 0, 22, 88},    // step 4: 23 points, 92 > 90 ends the walk
        {20, 350, 20, 10},  // step 1, across the turn
        {39, 0, 39, 39},    // step 1: 40 points, the most a layer draws
        {19, 0, 0, 0}, {0, 0, 0, 0}, {-40, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CEffectPrim* band = Launch(73);
        band->m_size = 4;
        BandLayer(band->m_layer[1], c.arc, c.start);
        const std::string what = std::to_string(c.arc);
        const auto& queued = Draw(band);
        ASSERT_EQ(queued.size(), 2 * c.quads) << what;
        if (!c.quads) continue;
        EXPECT_EQ(AngleOf(queued.back().copy.vertices[1]), c.lastAngle) << what;
        for (size_t q = 0; q < c.quads; ++q) {
            const RenderTriangle& t = queued[2 * q].copy;
            EXPECT_EQ(BandSegment(queued[2 * q]), std::min<int>(int(q), 19)) << what << " " << q;
            EXPECT_NEAR(t.vertices[0].y, -3, kNear) << what;   // the base, 3 up
            EXPECT_NEAR(t.vertices[2].y, -11, kNear) << what;  // upright: 8 above it
            EXPECT_NEAR(std::hypot(t.vertices[1].x, t.vertices[1].z), 10, kNear) << what;
            EXPECT_EQ(AlphaOf(queued[2 * q]), 60u) << what;
            EXPECT_EQ(RgbOf(queued[2 * q]), 0x6464FFu) << what;  // preset 4
        }
    }
    // The full ring's points one by one.
    CEffectPrim* ring = Launch(73);
    BandLayer(ring->m_layer[0], 360, 10);
    const auto& queued = Draw(ring);
    ASSERT_EQ(queued.size(), 40u);
    for (size_t q = 0; q < 20; ++q) {
        EXPECT_EQ(AngleOf(queued[2 * q].copy.vertices[0]), 10 + 18 * int(q)) << q;
        EXPECT_EQ(AngleOf(queued[2 * q].copy.vertices[1]), q == 19 ? 10 : 28 + 18 * int(q)) << q;
    }
    // The last point's base and top stay in the layer's first two vectors,
    // the point before it in the next two.
    const C3dVector* scratch = ring->m_layer[0].m_vec;
    ExpectAt(queued[38].copy.vertices[1], scratch[0], "last base");
    ExpectAt(queued[38].copy.vertices[2], scratch[1], "last top");
    ExpectAt(queued[38].copy.vertices[0], scratch[2], "base before it");
}

TEST_F(RayBandKindTest, TiltedBandLeansByItsTiltAndDrawsOnlyLitLayers)
{
    // Tilt 0: the band lies flat, pointing outward, 3 units up.
    CEffectPrim* flat = Launch(73);
    BandLayer(flat->m_layer[0], 360, 0, 0);
    const auto& queued = Draw(flat);
    ASSERT_EQ(queued.size(), 40u);
    for (size_t q = 0; q < 40; q += 2) {
        const RenderTriangle& t = queued[q].copy;
        EXPECT_NEAR(t.vertices[2].y, -3, kNear) << q;
        EXPECT_NEAR(std::hypot(t.vertices[2].x, t.vertices[2].z), 18, kNear) << q;
        EXPECT_EQ(AngleOf(t.vertices[2]), AngleOf(t.vertices[1])) << q;
    }
    // A layer with no alpha, or not on, adds nothing; the preset's own
    // alpha replaces the layer's.
    CEffectPrim* lit = Launch(73);
    lit->m_size = 3;
    BandLayer(lit->m_layer[0], 360, 0);
    lit->m_layer[0].m_alpha = 0;
    BandLayer(lit->m_layer[1], 360, 0);
    lit->m_layer[1].m_active = 2;
    BandLayer(lit->m_layer[2], 360, 0);
    BandLayer(lit->m_layer[3], 90, 0);
    const auto& drawn = Draw(lit);
    ASSERT_EQ(drawn.size(), 2u * (20 + 22));
    for (const Queued& q : drawn) EXPECT_EQ(AlphaOf(q), 80u);
}

TEST_F(RayBandKindTest, WaveBandSweepsItsArcTenTimesWithAHeightPerPoint)
{
    struct Case {
        int arc;
        size_t quads;
    };
    for (const Case& c : {Case{360, 109}, Case{10, 109}, Case{9, 0}, Case{0, 0}, Case{-10, 0}}) {
        CEffectPrim* wave = Launch(74);
        wave->m_size = 4;
        PrimLayer& layer = wave->m_layer[0];
        BandLayer(layer, c.arc, 0);
        layer.m_alpha = 0;  // drawn all the same
        for (int j = 0; j < 21; ++j) layer.m_param[j] = float(j + 1);
        const std::string what = std::to_string(c.arc);
        const auto& queued = Draw(wave);
        ASSERT_EQ(queued.size(), 2 * c.quads) << what;
        if (c.arc != 360) continue;
        for (size_t q = 0; q < c.quads; ++q) {
            const Queued& first = queued[2 * q];
            const Queued& second = queued[2 * q + 1];
            // Points 0..20 and then 20 again: quad q joins point min(q, 20)
            // to point min(q + 1, 20), upright, as tall as their heights.
            const int from = std::min<int>(int(q), 20), to = std::min<int>(int(q) + 1, 20);
            EXPECT_EQ(BandSegment(first), std::min(from, 19)) << q;
            EXPECT_NEAR(first.copy.vertices[0].y, 0, kNear) << q;
            EXPECT_NEAR(first.copy.vertices[2].y, -float(to + 1), kNear) << q;
            EXPECT_NEAR(second.copy.vertices[0].y, -float(from + 1), kNear) << q;
            EXPECT_EQ(AlphaOf(first), 0u) << q;
            EXPECT_EQ(RgbOf(first), 0x6464FFu) << q;
        }
        // The second sweep's first quad joins the first sweep's last point
        // to its own first one, at the same base.
        ExpectAt(queued[20].copy.vertices[0], At(queued[20].copy.vertices[1]), "joining quad");
    }
}

TEST_F(RayBandKindTest, WaveBandsPastTwoFullRingsLoseTheRecordsPastTheLimit)
{
    CEffectPrim* wave = Launch(74);
    for (int k = 0; k < 4; ++k) {
        BandLayer(wave->m_layer[k], 360, 30 * k);
        for (float& h : wave->m_layer[k].m_param) h = 5;
    }
    const auto& queued = Draw(wave);
    EXPECT_EQ(queued.size(), size_t(CEffectPrim::kQuadRecordLimit));
    // Two layers fit whole.
    wave->m_layer[2].m_active = 0;
    wave->m_layer[3].m_active = 0;
    EXPECT_EQ(Draw(wave).size(), 2u * 218);
}

// The rays and bands with their layers on, over 400 frames and a short,
// a too short and a full arc: every walk ends, within its records, with
// finite corners in the primitive's texture.
TEST_F(RayBandKindTest, EveryRayAndBandKindDrawsWithinItsRecordsFor400Frames)
{
    struct Case {
        int kind;
        int arc;
        bool draws;
    };
    const Case cases[] = {
        {54, 0, true},  {54, 360, true}, {89, 19, true},  {89, 360, true}, {73, 0, false}, {73, 19, false},
        {73, 360, true}, {74, 0, false}, {74, 19, true},  {74, 360, true},
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = Launch(c.kind, "effect\\ring_red.tga");
        CTexture* texture = prim->m_texList[0];
        prim->m_lifetime = 400;
        prim->m_size = 4;
        for (int k = 0; k < 4; ++k) {
            BandLayer(prim->m_layer[k], c.arc, 90 * k, 70);
            prim->m_layer[k].m_param[4] = float(k + 3);
        }
        const std::string what = std::to_string(c.kind) + " " + std::to_string(c.arc);
        bool drew = false;
        int frames = 0;
        while (Step(prim)) {
            ++frames;
            const auto& queued = Draw(prim);
            ASSERT_LE(queued.size(), size_t(CEffectPrim::kQuadRecordLimit)) << what;
            for (const Queued& q : queued) {
                drew = true;
                ASSERT_EQ(q.copy.texture, texture) << what;
                for (const D3DTLVERTEX& v : q.copy.vertices)
                    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::abs(v.x) < 1e4f) << what;
            }
        }
        EXPECT_EQ(frames, 400) << what;
        EXPECT_EQ(drew, c.draws) << what;
    }
}

} // namespace

// The sparkle cluster and its halo (35, 99), the glow orb, the halo orb and
// the twin squares (32, 171, 52), over the recording renderer (its
// projection keeps world x, y and z) and the fixed view. Unless a case
// turns them, the facing angles are 0 and 0, so the squares lie flat in x
// and z where the kind puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"
#include "prim_kind_fixture.h"

namespace {

using Queued = RecordingPrimRenderer::Queued;

class SparkleOrbKindTest : public PrimKindTest {
protected:
    SparkleOrbKindTest() { qv::SeedRand(7); }
    // A primitive of `kind` at `at`, with five textures and facing angles 0.
    CEffectPrim* At(int kind, C3dVector at = {})
    {
        CEffectPrim* prim = Launch(kind);
        prim->m_texList = {};
        for (const char* name : {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp",
                                 "effect\\super4.bmp", "effect\\super5.bmp"})
            prim->m_texList.push_back(scope.game.GetTexture(name));
        prim->m_texFrameCount = 5;
        prim->m_lifetime = 1000;
        prim->m_pos = at;
        return prim;
    }
    // A sparkle layer whose four sub-sprites stand at `angle` with `alpha`
    // and texture slot 0.
    static PrimLayer& Sparkles(CEffectPrim* prim, int k, float alpha, float angle, float radius = 3.5f)
    {
        PrimLayer& layer = On(prim, k, 0, radius);
        for (int q = 0; q < 4; ++q) {
            layer.m_param[4 * q + 1] = alpha;
            layer.m_param[4 * q + 3] = angle;
        }
        return layer;
    }
    // An orb in layer 0 at `centre` with base size `size` and no pulse.
    static PrimLayer& Orb(CEffectPrim* prim, int16_t alpha, float size, C3dVector centre)
    {
        PrimLayer& layer = On(prim, 0, alpha, size);
        layer.m_vec[0] = centre;
        return layer;
    }
    const char* TextureName(const Queued& q) const { return q.copy.texture->m_name; }
};

float Distance(const C3dVector& a, const C3dVector& b)
{
    const C3dVector d = a - b;
    return std::sqrt(Dot(d, d));
}

bool Additive(const Queued& q)
{
    return q.copy.srcBlend == RenderBlend::SrcAlpha && q.copy.destBlend == RenderBlend::One;
}
bool Opaque(const Queued& q) { return q.copy.srcBlend == RenderBlend::One && q.copy.destBlend == RenderBlend::Zero; }

// --- The sparkle cluster and the halo ---

TEST_F(SparkleOrbKindTest, OnlyActiveLayersDrawTheirFourSparklesOncePerPass)
{
    struct Case {
        int kind;
        size_t quadsPerLayer;
    };
    for (const Case& c : {Case{prim_kind::kSparkleCluster, 4}, Case{prim_kind::kSecondSparkleCluster, 12}}) {
        CEffectPrim* prim = At(c.kind);
        Sparkles(prim, 0, 100, 0).m_count = 200;
        Sparkles(prim, 2, 100, 90).m_count = 200;
        Sparkles(prim, 3, 100, 180).m_active = 2;  // only 1 is on
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 2 * 2 * c.quadsPerLayer) << c.kind;
        // Layer 0's sparkles stand 4 out at angle 0, layer 2's at 90.
        ExpectNear(prim->m_layer[0].m_vec[1], {4, 0, 0}, "layer 0");
        ExpectNear(prim->m_layer[2].m_vec[1], {0, 0, 4}, "layer 2");
        for (const Queued& q : queued) EXPECT_TRUE(Additive(q)) << c.kind;
    }
    for (int kind : {prim_kind::kSparkleCluster, prim_kind::kSecondSparkleCluster}) {
        CEffectPrim* off = At(kind);
        Sparkles(off, 1, 100, 0).m_active = 0;
        EXPECT_TRUE(Draw(off).empty()) << kind;
    }
}

// The sparkle's image is mirrored (its first corner at 135 degrees, not 45)
// by the side of the circle it lies on against the camera's yaw and by its
// texture: slots 0 and 2 face the other way from 1, 3 and 4.
TEST_F(SparkleOrbKindTest, SparkleMirrorsBySideAndTexture)
{
    struct Case {
        int angle, yaw;  // d = angle - yaw
        int slot;
        bool mirrored;
    };
    const Case cases[] = {
        {0, 0, 1, true},     {0, 0, 2, false},    {0, 0, 0, false},   {0, 0, 4, true},
        {69, 0, 1, true},    {70, 0, 1, false},   {70, 0, 2, true},   {0, 79, 1, true},
        {0, 80, 1, false},   {0, 80, 0, true},    {270, 0, 1, false}, {271, 0, 1, true},
        {271, 0, 2, false},  {0, 271, 1, true},   {0, 270, 1, false}, {180, 0, 3, false},
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kSparkleCluster);
        PrimLayer& layer = Sparkles(prim, 0, 150, float(c.angle), 2);
        for (int q = 0; q < 4; ++q) layer.m_param[4 * q + 2] = float(c.slot);
        prim->m_layer[0].m_mode = int16_t(c.yaw);
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), 8u);
        const std::string what = "d " + std::to_string(c.angle - c.yaw) + " slot " + std::to_string(c.slot);
        C3dVector c45{CosDeg(45) * 2, 0, SinDeg(45) * 2}, c135{CosDeg(135) * 2, 0, SinDeg(135) * 2};
        C3dVector c225{}, c315{};
        CEffectPrim::RotateCorners(c45, c135, c225, c315, int16_t(c.yaw), 0);
        const C3dVector at{4 * CosDeg(c.angle), 0, 4 * SinDeg(c.angle)};
        // P0 carries u 0, v 1 and P1 u 1, v 1.
        ExpectNear(Corner(queued, 0, 0), at + (c.mirrored ? c135 : c45), what);
        ExpectNear(Corner(queued, 0, 1), at + (c.mirrored ? c45 : c135), what);
        EXPECT_EQ(queued[0].copy.vertices[0].tu, 0.0f);
        EXPECT_EQ(queued[0].copy.vertices[0].tv, 1.0f);
        EXPECT_STREQ(TextureName(queued[0]), ("effect\\super" + std::to_string(c.slot + 1) + ".bmp").c_str()) << what;
        EXPECT_EQ(AlphaOf(queued[0]), 150u) << what;
    }
}

// Three passes a layer, 1.0, 1.2 and 2.0 times the size, coloured by the
// variant byte; no quad brighter than the layer's count; the cluster
// draws once in its blue or, with variant 1, in red.
TEST_F(SparkleOrbKindTest, HaloPassesGrowDarkenAndFadeInWithTheCount)
{
    struct Case {
        int kind;
        uint8_t variant;
        std::vector<uint32_t> colours;
        std::vector<float> sizes;
    };
    const Case cases[] = {
        {prim_kind::kSecondSparkleCluster, 0, {0x6464FF, 0x000078, 0x000078}, {1.0f, 1.2f, 2.0f}},
        {prim_kind::kSecondSparkleCluster, 1, {0x5A5A50, 0x3C3C32, 0x1E1E14}, {1.0f, 1.2f, 2.0f}},
        {prim_kind::kSecondSparkleCluster, 7, {0xFF6464, 0x780000, 0x780000}, {1.0f, 1.2f, 2.0f}},
        {prim_kind::kSparkleCluster, 0, {0x6464FF}, {1.0f}},
        {prim_kind::kSparkleCluster, 1, {0xFF1414}, {1.0f}},
        {prim_kind::kSparkleCluster, 2, {0x6464FF}, {1.0f}},
    };
    for (const Case& c : cases) {
        for (int count : {30, 0, 400}) {
            CEffectPrim* prim = At(c.kind, {5, -2, 7});
            PrimLayer& layer = Sparkles(prim, 1, 200, 90, 2);
            layer.m_count = count;
            layer.m_bytes[4] = c.variant;
            const auto& queued = Draw(prim);
            const std::string what = std::to_string(c.kind) + " variant " + std::to_string(c.variant) + " count " +
                                     std::to_string(count);
            ASSERT_EQ(queued.size(), 2 * 4 * c.colours.size()) << what;
            const uint32_t alpha = c.kind == prim_kind::kSparkleCluster ? 200u : uint32_t(std::min(count, 200));
            for (size_t pass = 0; pass < c.colours.size(); ++pass)
                for (size_t q = 0; q < 4; ++q) {
                    const size_t n = 4 * pass + q;
                    EXPECT_EQ(RgbOf(queued[2 * n]), c.colours[pass]) << what << " pass " << pass;
                    EXPECT_EQ(AlphaOf(queued[2 * n]), alpha) << what;
                    // Every sparkle stands 4 out at 90 degrees from the primitive.
                    const C3dVector centre = prim->m_pos + C3dVector{0, 0, 4};
                    EXPECT_NEAR(Distance(Corner(queued, n, 0), centre), 2 * c.sizes[pass], 1e-3) << what;
                }
        }
    }
}

// --- The glow orb ---

struct OrbSquare {
    float factor;
    uint32_t alpha, rgb;
    bool opaque;
};

TEST_F(SparkleOrbKindTest, GlowOrbStacksItsSquaresByStyle)
{
    struct Case {
        uint8_t style;
        int state;
        int16_t alpha;
        std::vector<OrbSquare> squares;  // in drawing order
    };
    const Case cases[] = {
        {21, 0, 1, {{3.0f, 0, 0x0000FF, false}, {1.7f, 1, 0x0000FF, false}, {1.0f, 1, 0x2828FF, false},
                    {0.5f, 1, 0xFAFAFF, false}}},
        {21, 0, 201, {{3.0f, 100, 0x0000FF, false}, {1.7f, 201, 0x0000FF, false}, {1.0f, 201, 0x2828FF, false},
                      {0.5f, 201, 0xFAFAFF, false}}},
        {20, 0, 90, {{1.3f, 90, 0x0000FF, false}, {1.0f, 90, 0x2828FF, false}, {0.5f, 90, 0x9696FF, false}}},
        {13, 0, 90, {{1.0f, 90, 0xFFFFFF, true}, {0.5f, 90, 0x649664, false}}},
        {13, 1, 90, {{1.0f, 90, 0xFFFFFF, false}, {0.5f, 90, 0x649664, false}}},
        {10, 0, 90, {{1.0f, 90, 0xFF3232, true}, {0.5f, 90, 0xFF3232, false}}},
        {12, 2, 90, {{1.0f, 90, 0x3232FF, true}, {0.5f, 90, 0x3232FF, false}}},
        {1, 0, 90, {{1.0f, 90, 0x442A1E, false}, {0.5f, 90, 0xFFFFFF, false}}},
        {7, 0, 90, {{1.0f, 90, 0x0000FF, false}, {0.5f, 90, 0xFFFF00, false}}},
        {21, 0, 0, {}},
        {21, 0, -5, {}},
    };
    const C3dVector centre{2, -6, 3};
    for (const Case& c : cases) {
        CEffectPrim* orb = At(prim_kind::kOrbitingWisp, {10, 0, 20});
        PrimLayer& layer = Orb(orb, c.alpha, 4, centre);
        layer.m_bytes[0] = c.style;
        layer.m_param[8] = 90;  // the pulse at its widest: 0.05 of the size more
        orb->m_state = c.state;
        const auto& queued = Draw(orb);
        const std::string what = "style " + std::to_string(c.style) + " state " + std::to_string(c.state) +
                                 " alpha " + std::to_string(c.alpha);
        ASSERT_EQ(queued.size(), 2 * c.squares.size()) << what;
        for (size_t n = 0; n < c.squares.size(); ++n) {
            const OrbSquare& s = c.squares[n];
            EXPECT_EQ(AlphaOf(queued[2 * n]), s.alpha) << what << " square " << n;
            EXPECT_EQ(RgbOf(queued[2 * n]), s.rgb) << what << " square " << n;
            EXPECT_EQ(Opaque(queued[2 * n]), s.opaque) << what << " square " << n;
            EXPECT_EQ(Additive(queued[2 * n]), !s.opaque) << what << " square " << n;
            // First corner at angle 0, half-diagonal f x 4 + 0.05 x 4.
            ExpectNear(Corner(queued, n, 0), orb->m_pos + centre + C3dVector{s.factor * 4 + 0.2f, 0, 0},
                       what + " square " + std::to_string(n));
        }
    }
    // Off, layer 0 draws nothing at any alpha.
    CEffectPrim* off = At(prim_kind::kOrbitingWisp);
    Orb(off, 200, 4, centre).m_active = 0;
    EXPECT_TRUE(Draw(off).empty());
}

// --- The halo orb ---

// A renderer that projects through the view it is given, to show the
// halo's push behind the core.
class ViewRecordingRenderer final : public IPrimRenderer {
public:
    void ProjectVertex(const C3dVector& point, const C3dMatrix& view, D3DTLVERTEX* out) override
    {
        C3dVector seen;
        seen.Transform(point, view);
        out->x = seen.x, out->y = seen.y, out->z = seen.z, out->rhw = 1.0f;
    }
    void AddTriangle(RenderTriangle* triangle, unsigned flags) override
    {
        queued.push_back({triangle, *triangle, flags});
    }
    std::vector<Queued> queued;
};

TEST_F(SparkleOrbKindTest, HaloOrbDrawsAGreyHaloBehindAWhiteCore)
{
    ViewRecordingRenderer renderer;
    shell::Install<IPrimRenderer>(&renderer);
    struct Case {
        int16_t alpha;
        float pulseAngle;
        float halo, core;  // half-diagonals
    };
    const Case cases[] = {{255, 0, 6.0f, 5.0f}, {0, 0, 5.0f, 5.0f}, {255, 270, 6.0f - 0.25f, 5.0f - 0.25f}};
    const C3dVector centre{1, -4, 2};
    for (const Case& c : cases) {
        CEffectPrim* orb = At(prim_kind::kPulsingOrbitPoint, {-3, 0, 8});
        PrimLayer& layer = Orb(orb, c.alpha, 5, centre);
        layer.m_param[8] = c.pulseAngle;
        renderer.queued.clear();
        orb->Render(scope.view);
        const std::string what = "alpha " + std::to_string(c.alpha);
        ASSERT_EQ(renderer.queued.size(), 4u) << what;
        const auto& q = renderer.queued;
        EXPECT_EQ(q[0].flags, 5u) << what;
        EXPECT_EQ(q[2].flags, 0x101u) << what;
        EXPECT_EQ(orb->m_renderFlags, 0x101) << what;
        EXPECT_EQ(AlphaOf(q[0]), uint32_t(c.alpha)) << what;
        EXPECT_EQ(RgbOf(q[0]), 0xB4B4B4u) << what;
        EXPECT_EQ(AlphaOf(q[2]), 255u) << what;
        EXPECT_EQ(RgbOf(q[2]), 0xFFFFFFu) << what;
        for (const Queued& t : q) EXPECT_TRUE(Additive(t)) << what;
        // The first corner at 45 degrees; the halo 0.01 further in view z.
        const C3dVector at = orb->m_pos + centre;
        ExpectNear(Corner(q, 0, 0), at + C3dVector{CosDeg(45) * c.halo, 0, SinDeg(45) * c.halo + 0.01f}, what);
        ExpectNear(Corner(q, 1, 0), at + C3dVector{CosDeg(45) * c.core, 0, SinDeg(45) * c.core}, what);
    }
    CEffectPrim* off = At(prim_kind::kPulsingOrbitPoint);
    Orb(off, 255, 5, centre).m_active = 0;
    renderer.queued.clear();
    off->Render(scope.view);
    EXPECT_TRUE(renderer.queued.empty());
    shell::Install<IPrimRenderer>(&scope.renderer);
}

// --- The twin squares ---

TEST_F(SparkleOrbKindTest, TwinSquaresHalveTheSecondAndWhitenWithATexture)
{
    struct Case {
        int16_t alpha;
        uint8_t style, slot;
        uint32_t first, second, rgb;
        const char* texture;
    };
    const Case cases[] = {
        {201, 0, 0, 201, 100, 0x4646FF, "effect\\super1.bmp"},
        {201, 0, 2, 50, 25, 0xFFFFFF, "effect\\super3.bmp"},
        {90, 1, 0, 90, 45, 0xFF4646, "effect\\super1.bmp"},
        {90, 2, 0, 90, 45, 0x46FF46, "effect\\super1.bmp"},
        {90, 3, 0, 90, 45, 0xFFFF5A, "effect\\super1.bmp"},
        {90, 9, 0, 90, 45, 0xFF46FF, "effect\\super1.bmp"},
        {1, 0, 0, 1, 0, 0x4646FF, "effect\\super1.bmp"},
        // An alpha past 255 draws at full, not wrapped round to faint.
        {300, 0, 0, 255, 150, 0x4646FF, "effect\\super1.bmp"},
    };
    for (const Case& c : cases) {
        CEffectPrim* prim = At(prim_kind::kFireflies, {50, 0, 50});
        PrimLayer& layer = On(prim, 2, c.alpha);
        layer.m_scale = 3;
        layer.m_bytes[0] = c.style;
        layer.m_bytes[3] = c.slot;
        layer.m_vec[0] = {40, -10, 45};
        layer.m_vec[2] = {38, -9, 44};
        const auto& queued = Draw(prim);
        const std::string what = "alpha " + std::to_string(c.alpha) + " slot " + std::to_string(c.slot);
        ASSERT_EQ(queued.size(), 4u) << what;
        EXPECT_EQ(AlphaOf(queued[0]), c.first) << what;
        EXPECT_EQ(AlphaOf(queued[2]), c.second) << what;
        EXPECT_EQ(RgbOf(queued[0]), c.rgb) << what;
        EXPECT_EQ(RgbOf(queued[2]), c.rgb) << what;
        EXPECT_STREQ(TextureName(queued[2]), c.texture) << what;
        for (const Queued& q : queued) EXPECT_TRUE(Additive(q)) << what;
        // World positions: the primitive's own is not added.
        ExpectNear(Corner(queued, 0, 0), layer.m_vec[0] + C3dVector{3, 0, 0}, what);
        ExpectNear(Corner(queued, 1, 0), layer.m_vec[2] + C3dVector{2.5f, 0, 0}, what);
    }
    // The corners go round from the layer's angle, past 359 back to 0.
    CEffectPrim* turned = At(prim_kind::kFireflies);
    PrimLayer& layer = On(turned, 0, 100);
    layer.m_scale = 2;
    layer.m_angle = 300;
    const auto& queued = Draw(turned);
    ASSERT_EQ(queued.size(), 4u);
    const int angles[4] = {300, 30, 120, 210};
    for (int p = 0; p < 4; ++p)
        ExpectNear(Corner(queued, 0, p), {2 * CosDeg(angles[p]), 0, 2 * SinDeg(angles[p])},
                   "corner at " + std::to_string(angles[p]));
    // Off, or with no alpha left, a layer draws nothing.
    for (int16_t alpha : {int16_t(0), int16_t(-3)}) {
        CEffectPrim* faded = At(prim_kind::kFireflies);
        On(faded, 1, alpha).m_scale = 2;
        EXPECT_TRUE(Draw(faded).empty()) << alpha;
    }
    CEffectPrim* off = At(prim_kind::kFireflies);
    On(off, 1, 100).m_active = 0;
    EXPECT_TRUE(Draw(off).empty());
}

// --- Every kind here ---

// 400 frames with every layer on under a turning camera, with texture
// slots and angles past their ranges: records within the limit, finite
// corners, something drawn.
TEST_F(SparkleOrbKindTest, EverySparkleAndOrbKindDrawsWithinItsRecordsFor400Frames)
{
    const int kinds[] = {prim_kind::kSparkleCluster, prim_kind::kSecondSparkleCluster, prim_kind::kOrbitingWisp,
                         prim_kind::kPulsingOrbitPoint, prim_kind::kFireflies};
    for (int kind : kinds) {
        CEffectPrim* prim = At(kind, {3, 0, 4});
        prim->m_lifetime = 400;
        for (int k = 0; k < 4; ++k) {
            PrimLayer& layer = Sparkles(prim, k, float(60 * k), float(100 * k + 1000), 3);
            layer.m_alpha = int16_t(k == 3 ? 300 : 80 * k + 10);
            layer.m_scale = 2;
            layer.m_angle = int16_t(k == 2 ? -700 : 359);
            layer.m_param[2] = 9;    // a texture slot past the five
            layer.m_param[8] = 1e9f;  // a pulse angle of many turns
            layer.m_bytes[0] = uint8_t(20 + k);
            layer.m_bytes[3] = uint8_t(k == 1 ? 200 : k);
            layer.m_bytes[4] = uint8_t(k);
            layer.m_vec[0] = {1, -5, 2};
            layer.m_vec[2] = {2, -4, 1};
        }
        bool drew = false;
        for (int frame = 0; frame < 400; ++frame) {
            scope.scene.longitude = float((frame * 7) % 360);
            scope.scene.latitude = float(20 + frame % 70);
            prim->m_layer[0].m_mode = int16_t(frame * 3);
            prim->m_layer[1].m_mode = int16_t(frame % 90);
            if (!Step(prim)) break;
            const auto& queued = Draw(prim);
            ASSERT_TRUE(DrawnWithinRecords(queued)) << kind << " frame " << frame;
            drew = drew || !queued.empty();
        }
        EXPECT_TRUE(drew) << kind;
    }
}

} // namespace

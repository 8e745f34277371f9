// The ring, cone band, sphere and ribbon kinds over the recording renderer
// (its projection keeps world x and y), then one frame of every kind of the
// screen and round families as the renderer receives it, and those kinds
// stepped and drawn at their largest counts.
#include <gtest/gtest.h>

#include <functional>

#include "prim_kind_fixture.h"
#include "shell/pending_routes.h"
#include "effects/prim/prim_kinds.h"

namespace {

using RoundKindTest = PrimKindTest;

TEST_F(RoundKindTest, RingWithinItsLimitIsADisc)
{
    for (uint32_t flags : {0u, 1u}) {
        CEffectPrim* ring = Launch(prim_kind::kFlyingRing);
        ring->m_radius = 20;
        ring->m_sizeLimit = flags ? 5 : 30;  // flag 1: a disc whatever the limit
        ring->m_flags = flags;
        ring->m_spread = 90;
        ASSERT_TRUE(Step(ring));
        EXPECT_FLOAT_EQ(ring->m_size, 20) << flags;
        const auto& queued = Draw(ring);
        ASSERT_EQ(queued.size(), 8u);
        // The inner edge sits on the centre.
        EXPECT_NEAR(queued[0].copy.vertices[0].x, 0, 1e-4);
        EXPECT_NEAR(queued[0].copy.vertices[0].y, 0, 1e-4);
        EXPECT_NEAR(queued[0].copy.vertices[2].x, 20, 1e-4);
    }
}

TEST_F(RoundKindTest, RingTrailDrawsEveryRecordWithItsFadedColour)
{
    CEffectPrim* ring = Launch(prim_kind::kFlyingRing);
    ring->m_radius = 10;
    ring->m_sizeLimit = 4;
    ring->m_speed = 5;  // along z through the direction matrix
    ring->m_spread = 90;
    ring->m_segmentCount = 3;
    ring->FillSegmentHistory();
    ASSERT_TRUE(Step(ring, 3));
    const auto& queued = Draw(ring);
    ASSERT_EQ(queued.size(), 3u * 8u);
    EXPECT_NEAR(queued[0].copy.vertices[0].z, 15, 1e-4);   // the head
    EXPECT_NEAR(queued[16].copy.vertices[0].z, 5, 1e-4);   // two records behind
    EXPECT_LT(queued[16].copy.vertices[0].diffuse >> 24, queued[0].copy.vertices[0].diffuse >> 24);
    // The texture u carries on from ring to ring: a quarter a step.
    EXPECT_FLOAT_EQ(queued[2].copy.vertices[0].tu, 0.25f);
    EXPECT_FLOAT_EQ(queued[8].copy.vertices[0].tu, 0.0f);
}

TEST_F(RoundKindTest, ConeBandTurnsTwiceItsSpeedAndKeepsUnderItsHeightLimit)
{
    CEffectPrim* band = Launch(prim_kind::kConeBand);
    band->m_angleSpeed = 10;
    band->m_heightSpeed = 30;
    ASSERT_TRUE(Step(band));
    EXPECT_FLOAT_EQ(band->m_angle, 20);
    EXPECT_FLOAT_EQ(band->m_height, 30);
    ASSERT_TRUE(Step(band, 3));
    EXPECT_FLOAT_EQ(band->m_angle, 80);
    EXPECT_FLOAT_EQ(band->m_height, 100);  // 120 lowered to the limit
    // Kind 18 turns once a frame and draws nothing.
    CEffectPrim* hidden = Launch(prim_kind::kHiddenConeBand);
    hidden->m_angleSpeed = 10;
    hidden->m_heightSpeed = 30;
    hidden->m_heightLimit = 50;
    ASSERT_TRUE(Step(hidden, 2));
    EXPECT_FLOAT_EQ(hidden->m_angle, 20);
    EXPECT_FLOAT_EQ(hidden->m_height, 50);
    EXPECT_TRUE(Draw(hidden).empty());
}

TEST_F(RoundKindTest, ConeBandTopShrinksAwayFromTheFadeOutFrame)
{
    CEffectPrim* band = Launch(prim_kind::kConeBand);
    band->m_flags = 1;
    band->m_lifetime = 40;
    band->m_fadeOutFrame = 30;
    band->m_ringParam1 = 22;
    ASSERT_TRUE(Step(band, 31));
    EXPECT_FLOAT_EQ(band->m_ringParam3, -2);  // -(22 / 11) at age 30
    ASSERT_TRUE(Step(band, 9));
    EXPECT_FALSE(Step(band));  // age 40, its last frame
    EXPECT_NEAR(band->m_ringParam1, 2, 1e-4);
}

TEST_F(RoundKindTest, ConeBandClimbsItsAxisBetweenItsTwoRadii)
{
    CEffectPrim* band = Launch(prim_kind::kConeBand);
    band->m_speed = 2;  // up: y falls
    band->m_sizeLimit = 10;
    band->m_ringParam1 = 6;
    band->m_height = 20;
    band->m_heightSpeed = 0;
    band->m_spread = 90;
    ASSERT_TRUE(Step(band));
    EXPECT_NEAR(band->m_pos.y, -2, 1e-4);
    const auto& queued = Draw(band);
    ASSERT_EQ(queued.size(), 8u);
    const D3DTLVERTEX* first = queued[0].copy.vertices;
    EXPECT_NEAR(first[0].x, 10, 1e-4);  // Bot(0)
    EXPECT_NEAR(first[0].y, -2, 1e-4);
    EXPECT_NEAR(first[1].x, 6, 1e-4);  // Top(0), 20 higher
    EXPECT_NEAR(first[1].y, -22, 1e-4);
}

TEST_F(RoundKindTest, SphereAtTheDefaultStepHasFiveRowsOfTenCells)
{
    CEffectPrim* sphere = Launch(prim_kind::kSphere);
    sphere->m_radius = 10;
    sphere->m_angleSpeed = 7;
    ASSERT_TRUE(Step(sphere));
    EXPECT_FLOAT_EQ(sphere->m_angle, 7);
    const auto& queued = Draw(sphere);
    ASSERT_EQ(queued.size(), 100u);
    // The first row starts at the bottom pole (y downward: +radius).
    EXPECT_NEAR(queued[0].copy.vertices[0].y, 10, 1e-3);
    EXPECT_FLOAT_EQ(queued[0].copy.vertices[0].tv, 0);
    // The last cell of the last row: latitude 54 to 90, v 0.8 to 1.
    const D3DTLVERTEX* last = queued.back().copy.vertices;
    EXPECT_NEAR(last[0].tv, 1.0f, 1e-5);
    EXPECT_NEAR(last[0].tu, 1.0f, 1e-5);
    EXPECT_NEAR(last[0].y, -10, 1e-3);
    for (const auto& q : queued)
        for (const D3DTLVERTEX& v : q.copy.vertices)
            EXPECT_LE(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 10.001f);
}

TEST_F(RoundKindTest, RibbonWithoutATurnStacksItsQuadsAndClimbs)
{
    CEffectPrim* ribbon = Launch(prim_kind::kSpiralRibbon);
    ribbon->m_radius = 30;
    ribbon->m_size = 10;
    ribbon->m_heightSpeed = -5;
    ribbon->m_segmentCount = 3;
    ribbon->FillSegmentHistory();
    ASSERT_TRUE(Step(ribbon, 3));
    for (int i = 0; i < 3; ++i) {
        const C3dVector* c = ribbon->m_segment[i].m_corner;
        EXPECT_NEAR(c[0].x, 0, 1e-4) << i;
        EXPECT_NEAR(c[0].z, -30, 1e-4) << i;
        EXPECT_NEAR(c[1].z, -30, 1e-4) << i;
        EXPECT_NEAR(c[0].y, -5.0f * float(2 - i), 1e-4) << i;  // the newest is highest
        EXPECT_NEAR(c[1].y, c[0].y - 5, 1e-4) << i;
        EXPECT_NEAR(c[2].y, c[0].y - 10, 1e-4) << i;
    }
    EXPECT_EQ(Draw(ribbon).size(), 6u);
}

// One frame of each kind as the recording renderer gets it: how many
// triangles, under which render flags and blend pair, with which texture,
// within which screen bounds. The screen kinds sit on an anchor at
// (100, 100); the world kinds at the origin of the identity view.
TEST_F(RoundKindTest, OneFrameOfEachKindAsTheRendererGetsIt)
{
    struct Row {
        int kind;
        std::function<void(CEffectPrim&)> setUp;
        size_t triangles;
        unsigned flags;
        DrawBounds bounds;
    };
    const auto square = [](CEffectPrim& p) { p.m_width = p.m_height = 8; };
    const auto wedge = [](CEffectPrim& p) {
        p.m_height = 20, p.m_angle = 90, p.m_spread = 45;
    };
    const auto ribbon = [](CEffectPrim& p) {
        p.m_radius = 30, p.m_size = 10, p.m_angleSpeed = 90;
    };
    const float diagonal = 100 + 20 * CosDeg(45), rise = 100 - 20 * SinDeg(45);
    const Row rows[] = {
        {prim_kind::kScreenSprite, square, 2, 1, {91.5f, 91.5f, 107.5f, 107.5f}},
        {prim_kind::kScreenOrbit, square, 2, 1, {91.5f, 91.5f, 107.5f, 107.5f}},
        {prim_kind::kScreenDiamond, [](CEffectPrim& p) { p.m_width = p.m_height = 16; }, 2, 1, {92, 92, 108, 108}},
        {prim_kind::kScreenWedge, wedge, 1, 1, {200 - diagonal, rise, diagonal, 100}},
        {prim_kind::kSecondScreenWedge, wedge, 1, 1, {200 - diagonal, rise, diagonal, 100}},
        {prim_kind::kScreenRing, [](CEffectPrim& p) { p.m_radius = 30, p.m_sizeLimit = 10; }, 20, 1,
         {prim_kind::kBounceChain, 100 - 30 * SinDeg(72), 130, 100 + 30 * SinDeg(72)}},
        {prim_kind::kSpiralRibbon, ribbon, 2, 1, {0, -10, 30, 0}},
        {prim_kind::kSecondSpiralRibbon, ribbon, 2, 1, {0, -10, 30, 0}},
        {prim_kind::kFlyingRing,
         [](CEffectPrim& p) { p.m_radius = 20, p.m_sizeLimit = 5, p.m_spread = 90, p.m_renderFlags = 5; }, 8,
         5, {-20, -20, 20, 20}},
        {prim_kind::kConeBand,
         [](CEffectPrim& p) { p.m_sizeLimit = 10, p.m_ringParam1 = 6, p.m_height = 20, p.m_spread = 90; }, 8,
         1, {-10, -20, 10, 0}},
        // Cells of 36 degrees: the widest points at latitude 18, longitude 72.
        {prim_kind::kSphere, [](CEffectPrim& p) { p.m_radius = 10; }, 100, 1,
         {-10 * CosDeg(18) * SinDeg(72), -10, 10 * CosDeg(18) * SinDeg(72), 10}},
        {prim_kind::kHiddenConeBand, [](CEffectPrim& p) { p.m_sizeLimit = 10, p.m_height = 20; }, 0, 0, {}},
    };
    effect->m_screenAnchor[0] = effect->m_screenAnchor[1] = 100;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        CEffectPrim* prim = Launch(row.kind, "effect\\alpha_down.tga");
        row.setUp(*prim);
        ASSERT_TRUE(Step(prim));
        const auto& queued = Draw(prim);
        ASSERT_EQ(queued.size(), row.triangles);
        if (queued.empty()) continue;
        for (const auto& q : queued) {
            EXPECT_EQ(q.flags, row.flags);
            EXPECT_EQ(q.copy.srcBlend, RenderBlend::SrcAlpha);
            EXPECT_EQ(q.copy.destBlend, RenderBlend::InvSrcAlpha);
            EXPECT_EQ(q.copy.texture, scope.game.GetTexture("effect\\alpha_down.tga"));
        }
        const DrawBounds b = BoundsOf(queued);
        EXPECT_NEAR(b.minX, row.bounds.minX, 0.01f);
        EXPECT_NEAR(b.minY, row.bounds.minY, 0.01f);
        EXPECT_NEAR(b.maxX, row.bounds.maxX, 0.01f);
        EXPECT_NEAR(b.maxY, row.bounds.maxY, 0.01f);
    }
}

bool Finite(const C3dVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The screen and round kinds at their largest counts (50 trail records,
// steps of a degree or less) for 400 frames: every draw stays within 510
// records, record 511 is never written, and nothing turns into no number.
TEST_F(RoundKindTest, LargestCountsFor400Frames)
{
    SetPendingLog([](const std::string&) {});
    using enum prim_kind::PrimKind;
    for (int kind : {kScreenSprite, kScreenOrbit, kScreenDiamond, kScreenWedge, kScreenRing, kSecondScreenWedge,
                     kSpiralRibbon, kSecondSpiralRibbon, kFlyingRing, kConeBand, kSphere, kHiddenConeBand}) {
        for (float spread : {0.0f, 1.0f, 22.5f, 36.0f}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " spread " << spread);
            CEffectPrim* prim = Launch(kind);
            prim->m_lifetime = 400;
            prim->m_spread = spread;
            prim->m_segmentCount = CEffectPrim::kMaxSegments;
            prim->m_radius = 40, prim->m_radiusSpeed = 0.5f, prim->m_sizeLimit = 30;
            prim->m_ringParam1 = 20, prim->m_height = 10, prim->m_heightSpeed = 1;
            prim->m_width = prim->m_height = 16, prim->m_size = 8;
            prim->m_angleSpeed = 3, prim->m_speed = 0.5f, prim->m_alphaSpeed = -0.5f;
            prim->m_layer[0].m_active = kind == prim_kind::kScreenSprite ? 'b' : 0;
            prim->FillSegmentHistory();
            for (int frame = 0; frame < 400; ++frame) {
                ASSERT_TRUE(Step(prim));
                const auto& queued = Draw(prim);
                ASSERT_LE(queued.size(), size_t(CEffectPrim::kQuadRecordLimit));
                ASSERT_TRUE(Finite(prim->m_pos));
                ASSERT_TRUE(std::isfinite(prim->m_alpha));
            }
            EXPECT_EQ(prim->m_tri[CEffectPrim::kTriangles - 1].texture, nullptr);
            EXPECT_FALSE(Step(prim));
        }
    }
    SetPendingLog(nullptr);
}

} // namespace

// The panel kinds: change frames, the stop on the ground, colour cycling,
// texture scrolling, arrival at the owner's target, and their drawings.
#include <cmath>

#include "prim_travel_fixture.h"
#include "effects/prim/prim_kinds.h"

namespace {

using PanelTest = PrimTravelTest;

TEST_F(PanelTest, AChangeFrameAppliesOnlyTheFieldsThatAreSet)
{
    for (const int kind : {prim_kind::kSinglePanel, prim_kind::kAnchoredPanel}) {
        CEffectPrim& p = *Launch(kind);
        p.m_speed = 2;
        p.m_changeFrame = 3;
        p.m_nextWidthSpeed = 4;  // the speed's change field stays unset
        ASSERT_TRUE(Step(p, 4));
        EXPECT_FLOAT_EQ(p.m_speed, 2.0f) << kind;
        EXPECT_FLOAT_EQ(p.m_widthSpeed, 4.0f) << kind;
        // Kinds 15 and 16 use their changes once; kind 22 keeps them.
        EXPECT_EQ(p.m_nextWidthSpeed, kind == prim_kind::kSinglePanel ? CEffectPrim::kUnset : 4.0f) << kind;
        EXPECT_EQ(p.m_nextVelocity.x == CEffectPrim::kUnset, kind == prim_kind::kSinglePanel) << kind;
    }
}

TEST_F(PanelTest, KindFifteenHittingTheGroundLivesTwentyFiveFramesMore)
{
    CEffectPrim& p = *Launch(prim_kind::kSinglePanel);
    p.m_lifetime = 100;
    p.m_flags = 0x4 | 0x100;  // stops on the ground; keeps its velocity
    p.m_velocity = {0, 1, 0};
    p.m_offset = {0, -10, 0};
    p.m_speed = 3;
    ASSERT_TRUE(Step(p, 10));  // ages 0..9: above the ground
    EXPECT_EQ(effect->m_flag, 0);
    ASSERT_TRUE(Step(p));  // age 10: below it
    EXPECT_EQ(p.m_age, 76);
    EXPECT_EQ(p.m_speed, 0.0f);
    EXPECT_EQ(effect->m_flag, 1);
    EXPECT_EQ(p.m_flags & 0x4, 0u);
    int more = 0;
    while (Step(p)) ++more;
    EXPECT_EQ(more, 24);  // ages 76..99 go on; the step of age 100 ends it
    EXPECT_EQ(p.m_age, 101);
}

TEST_F(PanelTest, CycledColoursHoldAt254OrWrapAtOnce)
{
    struct Row {
        int hold;
        int reds[5];  // after each of five steps from 253
    };
    const Row rows[] = {{3, {254, 254, 254, 0, 1}}, {0, {254, 0, 1, 2, 3}}};
    for (const Row& row : rows) {
        CEffectPrim& p = *Launch(prim_kind::kSinglePanel);
        p.m_flags = 0x800;
        p.m_colorHold = row.hold;
        p.m_red = 253;
        p.m_redSpeed = 1;
        p.m_green = 10;
        p.m_blueSpeed = -1;
        p.m_blue = 5;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(Step(p));
            EXPECT_EQ(p.m_red, row.reds[i]) << row.hold << " step " << i;
        }
        EXPECT_GE(p.m_blue, 0);
    }
    // Without cycling: red wraps at 255, green and blue are held in 0..255.
    CEffectPrim& p = *Launch(prim_kind::kSinglePanel);
    p.m_red = 255, p.m_green = 255, p.m_blue = 0;
    p.m_redSpeed = 1, p.m_greenSpeed = 1, p.m_blueSpeed = -1;
    ASSERT_TRUE(Step(p));
    EXPECT_EQ(p.m_red, 0);
    EXPECT_EQ(p.m_green, 255);
    EXPECT_EQ(p.m_blue, 0);
}

TEST_F(PanelTest, TheTextureScrollsByTenthsAndStartsOver)
{
    CEffectPrim& p = *Launch(prim_kind::kSinglePanel);
    p.m_flags = 0x2;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(Step(p));
        EXPECT_FLOAT_EQ(p.m_texV0, float(i % 10) / 10.0f) << i;
        EXPECT_FLOAT_EQ(p.m_texV1, p.m_texV0 + 1.0f);
    }
}

TEST_F(PanelTest, FlightAtTheTargetEndsKind22AndFreezesKind15)
{
    effect->m_targetPos = {0, -50, 20};
    CEffectPrim& anchored = *Launch(prim_kind::kAnchoredPanel);
    CEffectPrim& panel = *Launch(prim_kind::kSinglePanel);
    for (CEffectPrim* p : {&anchored, &panel}) {
        p->m_flags = 0x400;
        p->m_speed = 1;
    }
    int frames = 0;
    while (Step(anchored) && frames < 100) ++frames;
    EXPECT_EQ(frames, 17);  // z 17 after age 16, seen in the step of age 17
    EXPECT_LE(std::fabs(anchored.m_pos.z - 20.0f), 3.0f);
    ASSERT_TRUE(Step(panel, 30));
    EXPECT_FLOAT_EQ(panel.m_pos.z, 17.0f);
    const float width = panel.m_width;
    panel.m_widthSpeed = 1;
    ASSERT_TRUE(Step(panel, 5));
    EXPECT_FLOAT_EQ(panel.m_pos.z, 17.0f);
    EXPECT_EQ(panel.m_width, width);
}

TEST_F(PanelTest, TheDrawingsPlaceTheirCorners)
{
    CEffectPrim& single = *Launch(prim_kind::kSinglePanel);
    single.m_width = 4, single.m_height = 6;
    single.m_flags = 0x80;  // stands on its base
    ASSERT_TRUE(Step(single));
    single.Render(scope.view);
    ASSERT_EQ(scope.renderer.queued.size(), 2u);
    const RenderTriangle& a = scope.renderer.queued[0].copy;
    EXPECT_EQ(a.vertices[0].y, -12.0f);  // A: the top, 2H up
    EXPECT_EQ(a.vertices[0].z, 4.0f);
    EXPECT_EQ(a.vertices[2].y, 0.0f);  // C: the base
    EXPECT_EQ(a.vertices[1].tu, 1.0f);

    scope.renderer.queued.clear();
    CEffectPrim& cross = *Launch(prim_kind::kCrossPanels);
    cross.m_width = 4, cross.m_height = 6;
    cross.m_renderFlags = 5;
    ASSERT_TRUE(Step(cross));
    cross.Render(scope.view);
    ASSERT_EQ(scope.renderer.queued.size(), 4u);
    EXPECT_EQ(scope.renderer.queued[0].copy.vertices[0].x, -6.0f);  // the flat panel, across
    EXPECT_EQ(scope.renderer.queued[2].copy.vertices[0].y, -6.0f);  // the upright one
    for (const auto& q : scope.renderer.queued) EXPECT_EQ(q.flags, 1u);

    scope.renderer.queued.clear();
    CEffectPrim& board = *Launch(prim_kind::kAnchoredPanel);
    board.m_width = 10, board.m_height = 20;
    board.m_ownerOffset = {30, 40, 0};
    ASSERT_TRUE(Step(board));
    board.Render(scope.view);
    ASSERT_EQ(scope.renderer.queued.size(), 2u);
    const RenderTriangle& b = scope.renderer.queued[1].copy;
    EXPECT_EQ(b.vertices[2].x, 40.0f);
    EXPECT_EQ(b.vertices[2].y, 20.0f);
    EXPECT_EQ(b.vertices[2].z, 0.8f);
    EXPECT_EQ(b.vertices[2].rhw, 1.0f);
}

} // namespace

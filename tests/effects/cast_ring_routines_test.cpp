// The begin-spell rings, the ground rings and the cloaking.
#include "effects/classic/routines/cast_ring_routines.h"
#include "effects/prim/prim_kinds.h"
#include "routine_fixture.h"

namespace {

using CastRings = RoutineTest;

// The effect copies its master's position every frame but launches its two primitives and plays
// its wave at frame 0 only. The test moves the master before each later frame, so a routine that
// read the position once at launch would fail.
TEST_F(CastRings, BeginSpellFollowsEveryFrameAndRingsOnlyAtFrameZero)
{
    CQvnEffect* effect = Launch(12);
    auto first = Frame(effect);
    EXPECT_EQ(KindsOf(first), (std::vector<int>{30, 30}));  // two burst columns
    // Alpha bases 45, then 25: each band of the second set 20 fainter,
    // unless a short ring staggers them all from 0.
    for (int k = 0; k < 4; ++k) {
        // The bases 45 and 25 differ by 20 in each of the four bands, so only two results pass: a
        // difference of exactly 20, or both alphas at 0.
        const int first0 = first[0]->m_layer[k].m_alpha, first1 = first[1]->m_layer[k].m_alpha;
        EXPECT_TRUE(first0 - first1 == 20 || (first0 == 0 && first1 == 0)) << k << ": " << first0 << ", " << first1;
    }
    EXPECT_EQ(Texture(first[0]), "effect\\ring_yellow.tga");
    EXPECT_GE(effect->GetLifetime(), 56);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_BeginSpell.wav"});
    for (int f = 1; f < 10; ++f) {
        // x runs from 31 to 39, a new value each pass, so a position left over from the frame
        // before can't match.
        master.m_position[0] = 30.0f + float(f);
        EXPECT_TRUE(Frame(effect).empty());
        EXPECT_FLOAT_EQ(effect->m_pos.x, master.m_position[0]);
    }
    EXPECT_EQ(Waves().size(), 1u);
}

TEST_F(CastRings, EachBeginSpellAndGroundRingLaunchesItsRecord)
{
    struct Row {
        int id, kind;
        const char* texture;
        bool sound;
    };
    const Row rows[] = {
        {54, prim_kind::kGrowingDomes, "effect\\ring_blue.tga", true},
        {55, prim_kind::kGrowingDomes, "effect\\ring_yellow.tga", true},
        {56, prim_kind::kPulsingGrowingDomes, "effect\\Magic_Green.tga", true},
        {57, prim_kind::kGrowingDomes, "effect\\ring_yellow.tga", true},
        {59, prim_kind::kPulsingGrowingDomes, "effect\\Magic_Violet.tga", true},
        {172, prim_kind::kGrowingDomes, "effect\\ring_black.tga", false},
        {176, prim_kind::kGrowingDomes, "effect\\ring_jadu.tga", false},
        {179, prim_kind::kGrowingDomes, "effect\\ring_purple.tga", false},
    };
    for (const Row& row : rows) {
        // The recorded waves belong to the scope all rows share, so they are emptied first;
        // otherwise the silent rows 172, 176 and 179 would count the sounds of earlier rows.
        scope.game.waves.clear();
        CQvnEffect* effect = Launch(row.id);
        const auto prims = Frame(effect);
        ASSERT_EQ(prims.size(), 1u) << row.id;
        EXPECT_EQ(prims[0]->m_kind, row.kind) << row.id;
        EXPECT_EQ(Texture(prims[0]), row.texture) << row.id;
        EXPECT_EQ(effect->m_lastPrim, prims[0]);
        EXPECT_GE(effect->GetLifetime(), 70) << row.id;
        EXPECT_EQ(scope.game.waves.size(), row.sound ? 1u : 0u) << row.id;
        for (int f = 1; f < 80; ++f) EXPECT_TRUE(Frame(effect).empty()) << row.id;
    }
}

TEST_F(CastRings, CloakingKeepsTheMasterTranslucentEveryFrame)
{
    master.SetColor(255, 10, 20, 30);
    CQvnEffect* effect = Launch(120);
    for (int f = 0; f < 20; ++f) {
        EXPECT_TRUE(Frame(effect).empty());
        EXPECT_EQ(master.GetAlpha(), 50);
        EXPECT_EQ(master.GetRed(), 10);
        // Alpha goes back to 255 after the checks, so the 50 seen in the next pass must have been
        // set again by that frame.
        master.SetColor(255, -1, -1, -1);  // drawn, the colour comes back
    }
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\assasin_cloaking.wav"});
}

} // namespace

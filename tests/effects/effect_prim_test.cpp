// The primitive object and its processing: the tick gate, the kinds, the
// alpha step, motion frames, the segment history and VectorToAngle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "classic_fixture.h"
#include "effects/prim/prim_kinds.h"
#include "shell/pending_routes.h"
#include "sprites/act_writer.h"

namespace {

// Runs single effect primitives through their per-frame steps and checks the state each step
// leaves behind. SetUp launches one effect from a probe master, and the tests launch primitives
// from that effect, so effect and master are the shared state that decides following, fading and
// visibility. Some tests step the whole world, which may remove a primitive; others set fields
// such as m_age by hand and call one step directly, so the outcome depends on that step alone. The
// last test needs no effect and checks the angle helper by itself.
class EffectPrimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        effect = scope.Launch(master, 445);
        // An endless owner never runs out of frames, so its end cannot start a fade in tests about
        // something else.
        effect->SetLifetime(CQvnEffect::kEndless);
    }
    CEffectPrim* Launch(int kind) { return effect->LaunchEffectPrim(kind, 0, 0, 0); }

    ClassicEffectScope scope;
    ProbeMaster master;
    CQvnEffect* effect = nullptr;
};

TEST_F(EffectPrimTest, FrameWithoutTicksKeepsAgeAlphaAndPositionButAttachedKindsFollow)
{
    CEffectPrim* plain = Launch(prim_kind::kSinkingStreak);
    CEffectPrim* attached = Launch(prim_kind::kGrowingDomes);
    // Any step that ran would take the alpha from 254 to 249, so an unchanged 254 shows that the
    // tick gate held.
    plain->m_alphaSpeed = -5;
    effect->m_pos = {40, -3, 9};
    scope.game.ticks = 0;
    EXPECT_TRUE(plain->OnProcess());
    EXPECT_TRUE(attached->OnProcess());
    EXPECT_EQ(plain->m_age, 0);
    EXPECT_FLOAT_EQ(plain->m_alpha, 254);
    EXPECT_FLOAT_EQ(plain->m_pos.y, 0);
    EXPECT_EQ(attached->m_age, 0);
    EXPECT_FLOAT_EQ(attached->m_pos.x, 40);
    EXPECT_FLOAT_EQ(attached->m_pos.z, 9);
    scope.game.ticks = 1;
    EXPECT_TRUE(plain->OnProcess());
    EXPECT_EQ(plain->m_age, 1);
}

TEST_F(EffectPrimTest, SinkingKindFallsFiveAFrameAndLivesItsLifetimePlusOne)
{
    CEffectPrim* prim = Launch(prim_kind::kSinkingStreak);
    prim->m_lifetime = 6;
    int processed = 0;
    // The pointer is read only while the world still holds the primitive, and the bound of 20
    // stops the loop if it never ends.
    while (scope.InWorld(prim) && processed < 20) {
        scope.actors.StepWorld();
        ++processed;
        if (scope.InWorld(prim)) EXPECT_FLOAT_EQ(prim->m_pos.y, 5.0f * float(processed));
    }
    // With lifetime 6, y reads 5 to 30 after steps one to six, and the seventh step removes the
    // primitive.
    EXPECT_EQ(processed, 7);
}

TEST_F(EffectPrimTest, DetachedPrimitiveEndsAtItsNextStep)
{
    CEffectPrim* prim = Launch(prim_kind::kLifetimeOnly);
    // Message 99 leaves the owner alone; 24 clears it, and the next step then returns false.
    prim->SendEffectMsg(nullptr, 99, 0, 0, 0);
    EXPECT_EQ(prim->m_owner, effect);
    prim->SendEffectMsg(nullptr, 24, 0, 0, 0);
    EXPECT_EQ(prim->m_owner, nullptr);
    EXPECT_FALSE(prim->OnProcess());
}

TEST_F(EffectPrimTest, EveryKindIsBuiltAndIllegalKindsEnd)
{
    // No kind of the table is left to build: a step of each one writes no
    // "not built yet" line.
    std::vector<std::string> lines;
    SetPendingLog([&](const std::string& line) { lines.push_back(line); });
    for (int kind = 0; kind < CEffectPrim::kKindCount; ++kind) {
        if (IsIllegalPrimKind(kind)) continue;
        Launch(kind)->OnProcess();
    }
    // The callback holds a reference to the local lines, so it must be taken out before the test
    // returns.
    SetPendingLog(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{});
    for (int kind : {83, 172, -1, 100000}) {
        EXPECT_TRUE(IsIllegalPrimKind(kind)) << kind;
        // Even an illegal kind gives an object; it is refused by its first step and by the drawing
        // gate.
        CEffectPrim* illegal = Launch(kind);
        EXPECT_FALSE(illegal->OnProcess()) << kind;
        EXPECT_FALSE(illegal->IsDrawable()) << kind;
    }
}

TEST_F(EffectPrimTest, RenderGateHidesOnlyAnotherPlayersHiddenCharacter)
{
    CEffectPrim* prim = Launch(prim_kind::kLifetimeOnly);
    master.m_isPc = 1;
    master.m_showFlag = 0;
    master.m_id = scope.game.ownId;
    EXPECT_TRUE(prim->IsDrawable());
    master.m_id = scope.game.ownId + 1;
    EXPECT_FALSE(prim->IsDrawable());
    master.m_showFlag = 1;
    EXPECT_TRUE(prim->IsDrawable());
    master.m_isPc = 0;
    master.m_showFlag = 0;
    EXPECT_TRUE(prim->IsDrawable());
    // The primitive's own flag hides it even when the master's state would let it show.
    prim->m_isVisible = 0;
    EXPECT_FALSE(prim->IsDrawable());
}

TEST_F(EffectPrimTest, AlphaBouncesAtItsMaximum)
{
    CEffectPrim* prim = Launch(prim_kind::kLifetimeOnly);
    prim->m_alpha = 250;
    prim->m_alphaSpeed = 10;
    prim->m_flags = 0x80;
    prim->StepAlpha();
    EXPECT_FLOAT_EQ(prim->m_alpha, 254);
    EXPECT_EQ(prim->m_color >> 24, 254u);
    // 250 + 10 passes the maximum and is held at 254; the speed then turns round, so this step
    // gives 244.
    prim->StepAlpha();
    EXPECT_FLOAT_EQ(prim->m_alpha, 244);
}

TEST_F(EffectPrimTest, AlphaKeysMatchWholeAgesOnly)
{
    CEffectPrim* prim = Launch(prim_kind::kLifetimeOnly);
    // A key applies only when the age equals it. No whole age equals 12.5, so the index stays at 2
    // and the 7s are never used, even at age 20.
    prim->m_keyFrames = {0, 10, 12.5f};
    prim->m_keyValues = {100, 50, 7};
    prim->m_keyValues2 = {200, 60, 7};
    prim->m_useAlphaKeys = 1;
    for (int age = 0; age <= 20; ++age) {
        prim->m_age = age;
        prim->StepAlpha();
        if (age == 0) EXPECT_FLOAT_EQ(prim->m_alpha, 100);
        if (age == 10) EXPECT_FLOAT_EQ(prim->m_alpha, 50);
    }
    EXPECT_FLOAT_EQ(prim->m_alpha, 50);
    EXPECT_FLOAT_EQ(prim->m_alphaMax, 60);
    EXPECT_EQ(prim->m_keyIndex, 2);
}

// An owner with no frames left: the alpha drops to its minimum at once,
// never to a number that is none.
TEST_F(EffectPrimTest, FadeWithAnOwnerAtItsEndDropsToTheMinimum)
{
    // Dividing by zero frames left would give NaN from 0 and infinity from 120, so both starts are
    // tried.
    for (float alpha : {0.0f, 120.0f}) {
        CEffectPrim* prim = Launch(prim_kind::kLifetimeOnly);
        prim->m_alpha = alpha;
        prim->m_alphaMin = 3;
        effect->m_lifetime = effect->m_frame;
        prim->StepAlpha();
        EXPECT_EQ(prim->m_ownerFadeStarted, 1);
        EXPECT_FLOAT_EQ(prim->m_alpha, 3) << alpha;
        // Restored so that the next primitive does not start with its owner already at its end.
        effect->m_lifetime = CQvnEffect::kEndless;
    }
    // The final fade at the very last frame behaves the same.
    CEffectPrim* last = Launch(prim_kind::kLifetimeOnly);
    last->m_ownerFadeStarted = 1;
    // Lifetime, age and fade start are all 5, which leaves a fade of zero length.
    last->m_lifetime = 5;
    last->m_age = 5;
    last->m_fadeOutFrame = 5;
    last->m_alpha = 0;
    last->StepAlpha();
    EXPECT_FALSE(std::isnan(last->m_alpha));
    EXPECT_FLOAT_EQ(last->m_alpha, 0);
}

TEST_F(EffectPrimTest, PlayOnceMotionEndsOrHoldsOnItsLastMotion)
{
    sprites::ActData act;
    act.actions.assign(1, std::vector<sprites::ActMotionData>(5));
    ASSERT_NE(scope.actors.AddAct("five.act", act), nullptr);
    for (bool hold : {false, true}) {
        CEffectPrim* prim = Launch(prim_kind::kLifetimeOnly);
        prim->SetActName("five.act");
        prim->m_loopFrames = 0;
        prim->m_flags = hold ? 0x800 : 0;
        std::vector<int> advancedAt;
        int endedAt = -1;
        // Ages run past 16, where play-once ends, so the holding case has time to show that it
        // stays on motion 4.
        for (int age = 0; age <= 24 && endedAt < 0; ++age) {
            prim->m_age = age;
            const int before = prim->m_curMotion;
            if (!prim->AdvanceMotion()) endedAt = age;
            // Checked after the end test, so the ending step at age 16 is also recorded as a
            // change.
            if (prim->m_curMotion != before) advancedAt.push_back(age);
        }
        if (hold) {
            EXPECT_EQ(endedAt, -1);
            EXPECT_EQ(prim->m_curMotion, 4);
        } else {
            EXPECT_EQ(endedAt, 16);
            EXPECT_EQ(advancedAt, (std::vector<int>{0, 4, 8, 12, 16}));
        }
    }
}

TEST_F(EffectPrimTest, TrailFadesAndTapersAlongItsSegments)
{
    CEffectPrim* prim = Launch(prim_kind::kLifetimeOnly);
    prim->m_segmentCount = 4;
    prim->m_alpha = 200;
    prim->m_size = 2;
    prim->FillSegmentHistory();
    prim->m_pos = {10, 0, 0};
    prim->ShiftSegments();
    EXPECT_FLOAT_EQ(prim->m_segment[0].m_pos.x, 10);
    EXPECT_FLOAT_EQ(prim->m_segment[1].m_pos.x, 0);
    // The last of four segments keeps a quarter of the alpha, 200 / 4 = 50, but 1.25 of size 2, so
    // the trail fades faster than it narrows.
    EXPECT_FLOAT_EQ(prim->m_segment[3].m_alpha, 50);
    EXPECT_FLOAT_EQ(prim->m_segment[3].m_size, 1.25f);
    EXPECT_EQ(prim->m_segment[3].m_color >> 24, 50u);
    // A single record is only refreshed.
    prim->m_segmentCount = 1;
    prim->m_pos = {20, 0, 0};
    prim->ShiftSegments();
    EXPECT_FLOAT_EQ(prim->m_segment[0].m_pos.x, 20);
    // A shift would have copied the head's old x of 10 here.
    EXPECT_FLOAT_EQ(prim->m_segment[1].m_pos.x, 0);
}

TEST(VectorToAngle, DegreesInTurnRoundedUp)
{
    BuildTrigTables();
    struct Case {
        float x, y;
        int16_t degrees;
    };
    // The angle from the x axis is rounded up: (3, 4) is 53.13 degrees and gives 54. A negative y
    // takes the rounded angle from 360, so (1, -0.001) gives 360 - 1 = 359. The zero vector gives
    // 180.
    const Case cases[] = {{1, 0, 0},   {3, 4, 54},   {-1, 0, 180}, {0, 0, 180},
                          {1, -0.001f, 359}, {0, 1, 91}, {0, -1, 269}};
    for (const Case& c : cases) {
        // Starts at a value no case expects, so an output left unwritten fails.
        int16_t out = -1;
        VectorToAngle(c.x, c.y, &out);
        EXPECT_EQ(out, c.degrees) << c.x << ", " << c.y;
    }
}

} // namespace

// Message effects over actors: set-up by kind, the big red mark, play-once
// ends, detaching, digits, the walking and flying followers, and the
// owner's messages.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "actors/msg_effect.h"
#include "game_actor_fixture.h"

namespace {

// Drives CMsgEffect through its messages and steps it with OnProcess, which returns false once the
// effect has ended. The owner message gives an effect its kind, a place or digit message then sets
// it up by that kind, and attaching ties it to an actor it can follow and report to. Time comes
// from the fixture's clock, moved by 24 ms, one tick, per step. The checks read the effect's
// fields and the messages recorded by the actor and the game mode.
constexpr int32_t kOwner = 41;
constexpr float kStepMs = 24.0f;

// An act file whose every action has `motions` motions of 4 ticks.
sprites::ActData Motions(int motions, int actions = 48)
{
    sprites::ActData data;
    for (int a = 0; a < actions; ++a) {
        data.actions.push_back(std::vector<sprites::ActMotionData>(size_t(motions)));
        data.intervals.push_back(4.0f);
    }
    // With 4 ticks a motion, three motions last 12 steps unless the kind sets its own speed.
    return data;
}

class MsgEffectTest : public GameActorTest {
protected:
    // A new effect of behaviour `kind` placed at `at` with action `action`
    // of an act file with `motions` motions.
    std::unique_ptr<CMsgEffect> Make(int kind, int action = 0, int motions = 3, const float* at = nullptr)
    {
        // One file per motion count: effects made earlier keep theirs.
        const std::string act = "fx" + std::to_string(motions) + ".act";
        // Added only on first use, so a second effect with the same motion count shares the file.
        if (!m_res.GetRes(act)) m_res.AddAct(act, Motions(motions));
        auto effect = std::make_unique<CMsgEffect>();
        // Sent before the place message, because depth, shadow and height are chosen by kind when
        // the effect is placed.
        effect->SendMsg(nullptr, CMsgEffect::kMsgOwner, kOwner, kind);
        const MSG_EFFECT_SPRITES sprites{"fx.spr", act};
        const float origin[3] = {};
        // The message carries plain addresses of locals, which are good only until Make returns.
        effect->SendMsg(nullptr, CMsgEffect::kMsgPlace, reinterpret_cast<intptr_t>(at ? at : origin),
                        reinterpret_cast<intptr_t>(&sprites), action);
        return effect;
    }
    // Steps until the effect ends or `limit` steps passed; the steps taken.
    int StepUntilEnd(CMsgEffect& effect, int limit)
    {
        for (int step = 1; step <= limit; ++step) {
            m_res.now += uint32_t(kStepMs);
            if (!effect.OnProcess()) return step;
        }
        // One past the limit means the effect outlived it, which keeps that apart from an end on
        // the very last step.
        return limit + 1;
    }
    // A test's own effects are destroyed before the fixture's members, so one still attached at
    // the end of a test has a live actor to report to.
    TestActor m_actor;
};

TEST_F(MsgEffectTest, BigRedMarkHoldsMotion15TintedAndNeverEnds)
{
    auto mark = Make(1, CMsgEffect::kBigMarkAction, 20);
    EXPECT_EQ(mark->m_action, 10);
    EXPECT_EQ(mark->m_state, CMsgEffect::kBigMarkState);
    // Twenty motions of 4 ticks make a pass of 80 steps, so 500 steps are over six passes. The
    // mark still shows motion 15, not the last one, 19.
    EXPECT_GT(StepUntilEnd(*mark, 500), 500);
    EXPECT_EQ(mark->m_motion, 15);
    EXPECT_EQ(mark->m_color, 0xFFFA5050u);
}

TEST_F(MsgEffectTest, PlayOnceEndsAfterOnePassAndAnEmotionOfThePlayerTellsTheGameMode)
{
    struct Case {
        int kind;
        int32_t owner;
        size_t modeMessages;
    };
    // The game mode hears of the end only when both hold: kind 1 and the player as owner. The
    // other two cases each break one condition.
    for (const Case& c : {Case{1, m_res.playerId, 1}, Case{1, kOwner, 0}, Case{0, m_res.playerId, 0}}) {
        SCOPED_TRACE(c.kind);
        m_mode.messages.clear();
        auto effect = Make(c.kind, 0, 3);
        // Make always sets kOwner, so the case's owner is put in afterwards.
        effect->m_ownerId = c.owner;
        // Three motions of 4 ticks: 12 ticks of 24 ms.
        EXPECT_EQ(StepUntilEnd(*effect, 50), 12);
        EXPECT_EQ(m_mode.Sent(CMsgEffect::kModeMsgEmotionEnded).size(), c.modeMessages);
    }
}

TEST_F(MsgEffectTest, DetachingKeepsAStatusMarkForItsPassButRemovesACart)
{
    // At the file's 4 ticks a motion, six motions would take 24 steps; this kind plays at its own
    // rate instead.
    auto mark = Make(6, 0, 6);
    auto cart = Make(3);
    for (CMsgEffect* effect : {mark.get(), cart.get()}) {
        effect->SendMsg(&m_actor, CMsgEffect::kMsgAttach);
        effect->SendMsg(&m_actor, CMsgEffect::kMsgDetach);
        EXPECT_EQ(effect->m_actor, nullptr);
    }
    EXPECT_EQ(mark->m_remove, 0);
    // Six motions at 1.2 per tick: the pass ends in the fifth step.
    EXPECT_EQ(StepUntilEnd(*mark, 50), 5);
    EXPECT_EQ(cart->m_remove, 1);
    // A removal is only a flag until the next OnProcess, which then reports the end.
    EXPECT_EQ(StepUntilEnd(*cart, 10), 1);
}

TEST_F(MsgEffectTest, TheOwnerHearsOfTheEndOnlyWhileAttached)
{
    auto attached = Make(3);
    attached->SendMsg(&m_actor, CMsgEffect::kMsgAttach);
    EXPECT_EQ(attached->m_actor, &m_actor);
    attached->SendMsg(nullptr, CMsgEffect::kMsgRemove);
    EXPECT_FALSE(attached->OnProcess());
    attached.reset();
    EXPECT_EQ(std::count(m_actor.received.begin(), m_actor.received.end(), CMsgEffect::kMsgEnded), 1);

    auto detached = Make(3);
    detached->SendMsg(&m_actor, CMsgEffect::kMsgAttach);
    detached->SendMsg(nullptr, CMsgEffect::kMsgDetach);
    detached.reset();
    // The actor's record still holds the first effect's message, so a count that stays at 1 shows
    // the detached effect sent none.
    EXPECT_EQ(std::count(m_actor.received.begin(), m_actor.received.end(), CMsgEffect::kMsgEnded), 1);
}

TEST_F(MsgEffectTest, AWalkingFollowerCloses0point7PerStepThenHolds14point9)
{
    auto wolf = Make(27);
    wolf->SendMsg(&m_actor, CMsgEffect::kMsgAttach);
    // Set after attaching, so the gap starts at 20 units along z.
    wolf->m_position[0] = 0;
    wolf->m_position[2] = 20.0f;
    m_actor.m_state = 1;  // walking: it keeps walking after it
    // Seven steps of 0.7 bring 20 down to 15.1. A full eighth would give 14.4, so it is cut to 0.2
    // and stops at 14.9. The distance walked adds up to 5.1, and the ninth step adds nothing.
    const float expected[] = {19.3f, 18.6f, 17.9f, 17.2f, 16.5f, 15.8f, 15.1f, 14.9f, 14.9f};
    for (float gap : expected) {
        m_res.now += 24;
        ASSERT_TRUE(wolf->OnProcess());
        EXPECT_NEAR(wolf->m_position[2], gap, 1e-4f);
        EXPECT_NEAR(wolf->m_position[1], m_mode.groundHeight, 1e-6f);
    }
    EXPECT_NEAR(wolf->m_walked, 20.0f - 14.9f, 1e-4f);
}

TEST_F(MsgEffectTest, TheFalconLeapsAgainAfterItsFirstLeap)
{
    auto falcon = Make(18);
    falcon->SendMsg(&m_actor, CMsgEffect::kMsgAttach);
    const float target[3] = {30.0f, 0, 0};
    for (int leap = 0; leap < 2; ++leap) {
        SCOPED_TRACE(leap);
        falcon->SendMsg(nullptr, CMsgEffect::kMsgThrow, reinterpret_cast<intptr_t>(target));
        const float startX = falcon->m_position[0];
        // After a throw m_base holds the movement per step. It is read anew for each leap, as the
        // second starts from wherever the first one ended.
        const float stepX = falcon->m_base[0];
        for (int step = 0; step < 10; ++step) {
            m_res.now += 24;
            ASSERT_TRUE(falcon->OnProcess());
        }
        EXPECT_EQ(falcon->m_moving, 1);
        EXPECT_NEAR(falcon->m_position[0], startX + 10 * stepX, 1e-3f);
        // It turns back after 24 counts and is home after 35.
        EXPECT_EQ(StepUntilEnd(*falcon, 40), 41);
        EXPECT_EQ(falcon->m_moving, 0);
        EXPECT_EQ(falcon->m_remove, 0);
        EXPECT_EQ(falcon->m_animate, 1);
    }
    // Not drawn (its job effect was switched off), it goes at once.
    falcon->SendMsg(nullptr, CMsgEffect::kMsgRemove);
    falcon->m_drawn = 0;
    EXPECT_FALSE(falcon->OnProcess());
}

TEST_F(MsgEffectTest, DigitsTakeTheirSheetMotionAndOffset)
{
    struct Case {
        int kind, digit;
        float lift;
        int motion;
    };
    const float at[3] = {10.0f, -4.0f, 20.0f};
    // Digits outside 0 to 9, here 12 and -1, fall back to motion 0. Up is negative y: kind 22 is
    // lifted by 27, from -4 to -31, the others by 12, to -16.
    for (const Case& c : {Case{14, 7, 12, 7}, Case{22, 3, 27, 3}, Case{21, 12, 12, 0}, Case{114, -1, 12, 0}}) {
        SCOPED_TRACE(c.kind);
        auto digit = std::make_unique<CMsgEffect>();
        digit->SendMsg(nullptr, CMsgEffect::kMsgOwner, kOwner, c.kind);
        // The last argument, -8, ends up both as the sideways shift and as the value. No place
        // message is needed, since the digit message asks for its own act file.
        digit->SendMsg(nullptr, CMsgEffect::kMsgDigit, reinterpret_cast<intptr_t>(at), c.digit, -8);
        EXPECT_EQ(m_res.requested.back(), "\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xfd\xc0\xda.act");
        EXPECT_EQ(digit->m_motion, c.motion);
        EXPECT_FLOAT_EQ(digit->m_position[1], -4.0f - c.lift);
        EXPECT_EQ(digit->m_startY, digit->m_position[1]);
        EXPECT_EQ(digit->m_xShift, -8);
        EXPECT_EQ(digit->m_value, -8);
        EXPECT_EQ(digit->m_scale, 5.0f);
        EXPECT_EQ(digit->m_depthBias, -2);
    }
    // Other kinds take no digit.
    auto text = std::make_unique<CMsgEffect>();
    text->SendMsg(nullptr, CMsgEffect::kMsgOwner, kOwner, 13);
    text->SendMsg(nullptr, CMsgEffect::kMsgDigit, reinterpret_cast<intptr_t>(at), 4, 9);
    EXPECT_EQ(text->m_startX, 10.0f);
    EXPECT_EQ(text->m_motion, 0);
    EXPECT_EQ(text->m_value, 0);
}

TEST_F(MsgEffectTest, AScatteredDigitFliesAwayFromWhereItsActorFaces)
{
    struct Case {
        float rotation, sx, sz;
    };
    // One rotation from each quarter turn; the quarter alone sets the two signs, and the size
    // stays 0.8.
    for (const Case& c : {Case{45, -0.8f, 0.8f}, Case{135, -0.8f, -0.8f}, Case{200, 0.8f, -0.8f},
                          Case{300, 0.8f, 0.8f}}) {
        SCOPED_TRACE(c.rotation);
        m_actor.m_rotation = c.rotation;
        auto digit = std::make_unique<CMsgEffect>();
        digit->SendMsg(nullptr, CMsgEffect::kMsgOwner, kOwner, 14);
        const float at[3] = {};
        digit->SendMsg(nullptr, CMsgEffect::kMsgDigit, reinterpret_cast<intptr_t>(at), 1, 0);
        digit->SendMsg(&m_actor, CMsgEffect::kMsgAttach);
        // The clock jumps three ticks before a single call, so the flight follows elapsed time,
        // not calls. At 45 degrees x becomes 4 * -0.8 = -3.2, and the scale falls from 5 to 4.28.
        m_res.now += 24 * 3;  // t = 3
        ASSERT_TRUE(digit->OnProcess());
        EXPECT_FLOAT_EQ(digit->m_scatterX, c.sx);
        EXPECT_FLOAT_EQ(digit->m_scatterZ, c.sz);
        EXPECT_FLOAT_EQ(digit->m_position[0], 4.0f * c.sx);
        EXPECT_FLOAT_EQ(digit->m_scale, 5.0f - 0.24f * 3.0f);
        // Detached before the digit is destroyed, so the shared actor is not told of its end.
        digit->SendMsg(nullptr, CMsgEffect::kMsgDetach);
    }
}

TEST_F(MsgEffectTest, SetUpByKindChoosesDepthShadowAndPlace)
{
    struct Case {
        int kind;
        int depthBias, screenSpace, shadow;
        float height;  // placed at height 0
    };
    const float at[3] = {1.0f, 0.0f, 2.0f};
    // Of these kinds only 3 casts a shadow and stays at the given height; the others are raised by
    // 2 to 20 units. The three kinds in screen space are those with a negative depth bias.
    for (const Case& c : {Case{3, 0, 0, 1, 0.0f}, Case{5, 5, 0, 0, -20.0f}, Case{13, -5, 1, 0, -12.0f},
                          Case{18, 0, 0, 0, -20.0f}, Case{24, -5, 1, 0, -2.0f}, Case{9, -1, 1, 0, -20.0f}}) {
        SCOPED_TRACE(c.kind);
        auto effect = Make(c.kind, 0, 3, at);
        EXPECT_EQ(effect->m_depthBias, c.depthBias);
        EXPECT_EQ(effect->m_screenSpace, c.screenSpace);
        EXPECT_EQ(effect->m_shadowVisible, c.shadow);
        EXPECT_EQ(effect->m_position[1], c.height);
        EXPECT_EQ(effect->m_visible, 1);
    }
    auto statusMark = Make(7);
    EXPECT_EQ(statusMark->GetAlpha(), 127);
    auto hiddenText = Make(11);
    EXPECT_EQ(hiddenText->m_visible, 0);
    EXPECT_EQ(hiddenText->m_motion, 1);
}

} // namespace

// The status words: only changes do work; hiding and cloaking, frozen and
// stone bodies and their colours, poison and blind marks of the user's
// character, calls without sound, and the one restore after a map entry.
#include "actor_msg_fixture.h"
#include "actors/player.h"
#include "actors/msg_effect.h"
#include "world_player_fakes.h"

namespace {

using Mark = IActorGameMode::OwnMark;

// Drives SetStateFlags, whose arguments are the body, effect and health words and then whether the
// call has sound. Each test compares the messages, effects, colours and waves that follow from a
// change between two calls. The actor under test and the user's character are separate objects,
// since some marks put their effect on the latter.
class StatusFlagsTest : public ActorMsgTest {
protected:
    StatusFlagsTest()
    {
        Place(m_actor);
        m_player.SendMsg(&m_player, 109, 164);  // the user's cursor effect is not under test here
        m_mode.player = &m_player;
        // At 3 the restore after a map entry is already done, so it cannot add effects or messages
        // to the other tests.
        g_statusRestoreCounter = 3;
    }
    // The counter is a global and outlives the fixture, so it goes back to 0.
    ~StatusFlagsTest() override { g_statusRestoreCounter = 0; }

    // A running total since the actor was made, not since the last call: hiding and then showing
    // gives 2 for message 63.
    int Count(int message) const
    {
        return int(std::count(m_actor.received.begin(), m_actor.received.end(), message));
    }

    // Declared before the player, so the fakes are built first and outlast it.
    PlayerFakes m_playerFakes;
    CPlayer m_player;
    MsgActor m_actor;
};

TEST_F(StatusFlagsTest, HidingTwiceDoesTheHidingWorkOnce)
{
    m_actor.m_markKind = 2;
    m_actor.SetStateFlags(0, 0x2, 0, 1);
    m_actor.SetStateFlags(0, 0x2, 0, 1);
    EXPECT_EQ(Count(63), 1);
    EXPECT_EQ(Count(35), 1);
    EXPECT_EQ(Count(52), 1);
    EXPECT_EQ(EffectTypes(m_actor), std::vector<int>{16});
    EXPECT_EQ(m_actor.m_showFlag, 0);
    EXPECT_EQ(m_actor.m_shadowVisible, 0);
    // Hiding works through the show flag and leaves m_visible alone, unlike burrowing and cloaking
    // in the next test.
    EXPECT_EQ(m_actor.m_visible, 1);

    // Out of hiding: shown again, the mark back, the item-use flag cleared.
    m_actor.SetStateFlags(0, 0, 0, 1);
    EXPECT_EQ(Count(63), 2);
    EXPECT_EQ(Count(51), 1);
    EXPECT_EQ(m_actor.m_showFlag, 1);
    EXPECT_EQ(m_actor.m_shadowVisible, 1);
    EXPECT_FALSE(m_mode.itemUsePending);
}

TEST_F(StatusFlagsTest, BurrowingAndCloakingHideTheActorFromTheUserUnlessAnAdminRightShowsIt)
{
    m_actor.SetStateFlags(0, 0x4, 0, 1);
    EXPECT_EQ(m_actor.m_visible, 0);
    EXPECT_EQ(Count(63), 0);
    EXPECT_TRUE(EffectTypes(m_actor).empty());
    m_actor.SetStateFlags(0, 0, 0, 1);
    EXPECT_EQ(m_actor.m_visible, 1);

    // Gives the actor a message effect, to check that its visibility follows the actor's in both
    // directions.
    m_actor.SendMsg(nullptr, 56);
    m_actor.SetStateFlags(0, 0x40, 0, 1);
    EXPECT_EQ(m_actor.m_visible, 0);
    EXPECT_EQ(LastMsgEffect()->m_visible, 0);
    m_actor.SetStateFlags(0, 0, 0, 1);
    EXPECT_EQ(m_actor.m_visible, 1);
    EXPECT_EQ(LastMsgEffect()->m_visible, 1);

    // The words were cleared just before, so 0x40 is a fresh change. With this right the actor
    // stays visible but still loses its shadow.
    m_session.adminRights = {8};
    m_actor.SetStateFlags(0, 0x40, 0, 1);
    EXPECT_EQ(m_actor.m_visible, 1);
    EXPECT_EQ(m_actor.m_shadowVisible, 0);
}

TEST_F(StatusFlagsTest, FrozenThenFreeTurnsBlueBackToWhiteWithTheMotionHeld)
{
    m_actor.SetStateFlags(2, 0, 0, 1);
    EXPECT_EQ(m_actor.m_color & 0xFFFFFF, 0x0080FFu);
    EXPECT_EQ(m_actor.m_freezeMotion, 1);
    ASSERT_NE(m_actor.m_attachedFx[3], nullptr);  // message 58: kind 3
    EXPECT_EQ(Waves(), std::vector<std::string>{"_stonecurse.wav"});

    // The body state's return to 0 does the thawing. The waves compared below include the one from
    // the first call, as the list is not emptied in between.
    m_actor.SetStateFlags(0, 0, 0, 1);
    EXPECT_EQ(m_actor.m_color & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(m_actor.m_holdMotion, 1);
    EXPECT_EQ(m_actor.m_freezeMotion, 0);
    EXPECT_EQ(m_actor.m_colorLocked, 0);
    EXPECT_EQ(m_actor.m_attachedFx[3], nullptr);
    EXPECT_EQ(Count(62), 1);
    EXPECT_EQ(Waves(), (std::vector<std::string>{"_stonecurse.wav", "_frozen_explosion.wav"}));
}

TEST_F(StatusFlagsTest, StoneFreezesGreyAndFreeBodiesStepUnfrozen)
{
    m_actor.SetStateFlags(1, 0, 0, 0);
    EXPECT_EQ(m_actor.m_color & 0xFFFFFF, 0x404040u);
    // Cleared by hand, so that FreezeForBodyState has to set it again from the body state alone.
    m_actor.m_freezeMotion = 0;
    m_actor.FreezeForBodyState();
    EXPECT_EQ(m_actor.m_freezeMotion, 1);
    m_actor.SetStateFlags(0, 0, 0, 0);
    // Breaking out of stone is always heard.
    EXPECT_EQ(Waves(), std::vector<std::string>{"_stone_explosion.wav"});
    m_actor.FreezeForBodyState();
    EXPECT_EQ(m_actor.m_freezeMotion, 0);
}

TEST_F(StatusFlagsTest, ACallWithoutSoundChangesWordsAndColoursButPlaysNothing)
{
    // Several bits at once: 0x2003 is bits 0, 1 and 13, and 0x1E is bits 1 to 4. Bit 1 of the
    // effect word would send message 63 and add effect 16 if the call had sound. The frozen body's
    // blue is overwritten, because the health colours come after it.
    m_actor.SetStateFlags(2, 0x2003, 0x1E, 0);
    EXPECT_EQ(m_actor.m_bodyState, 2);
    EXPECT_EQ(m_actor.m_effectState, 0x2003u);
    EXPECT_EQ(m_actor.m_healthState, 0x1Eu);
    EXPECT_EQ(m_actor.m_color & 0xFFFFFF, 0xC83232u);  // the curse's colour last
    EXPECT_TRUE(m_res.waves.empty());
    EXPECT_EQ(Count(63), 0);
    EXPECT_TRUE(EffectTypes(m_actor).empty());
}

TEST_F(StatusFlagsTest, PoisonMarksTheUsersCharacterAndAGuardEffectKeepsItsColour)
{
    Place(m_actor, kUser, 7);
    m_res.effectOption = true;
    // Effect 812 is the guard: the poison mark is still set, but the actor's colour stays white.
    m_actor.LaunchEffect(812, 0, 0, 0, 0);
    m_actor.SetStateFlags(0, 0, 0x1, 1);
    EXPECT_TRUE(m_mode.GetOwnMark(Mark::Poison));
    EXPECT_EQ(m_actor.m_color & 0xFFFFFF, 0xFFFFFFu);
    // The actor carries the user's id, yet the poison effect is put on m_mode.player.
    EXPECT_EQ(EffectTypes(m_player), std::vector<int>{335});
    m_actor.SetStateFlags(0, 0, 0x1, 1);
    EXPECT_EQ(EffectTypes(m_player), std::vector<int>{335});  // not twice

    // Without the guard bit 0 colours; bit 7 colours stronger.
    MsgActor other;
    Place(other);
    other.SetStateFlags(0, 0, 0x1, 1);
    EXPECT_EQ(other.m_color & 0xFFFFFF, 0xFF80FFu);
    // Bit 7 replaces bit 0 in the same call, and the green part drops from 0x80 to 0x32.
    other.SetStateFlags(0, 0, 0x80, 1);
    EXPECT_EQ(other.m_color & 0xFFFFFF, 0xFF32FFu);
    EXPECT_FALSE(m_mode.ownMarks[1]);

    // Cured: the mark goes with its effect.
    m_actor.SetStateFlags(0, 0, 0, 1);
    EXPECT_FALSE(m_mode.GetOwnMark(Mark::Poison));
    EXPECT_EQ(m_actor.m_color & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(StatusFlagsTest, BlindnessMarksTheUserAndClearsWithItsEffect)
{
    Place(m_actor, kUser, 7);
    m_actor.SetStateFlags(0, 0, 0x10, 1);
    EXPECT_TRUE(m_mode.GetOwnMark(Mark::Blind));
    EXPECT_EQ(EffectTypes(m_player), std::vector<int>{334});
    m_actor.SetStateFlags(0, 0, 0, 1);
    EXPECT_FALSE(m_mode.GetOwnMark(Mark::Blind));
    // The removal request goes through the actor whose words changed, and just once.
    EXPECT_EQ(std::count(m_actor.received.begin(), m_actor.received.end(), 109), 1);
}

TEST_F(StatusFlagsTest, EffectBitsReportTheirChangesInOrder)
{
    // Bits 5 and 19 each report with 105 when they come and 106 when they go; bit 20 uses 137 and
    // 138 instead.
    m_actor.SetStateFlags(0, (1u << 19) | (1u << 5) | (1u << 20), 0, 1);
    EXPECT_EQ(Count(105), 2);
    EXPECT_EQ(Count(137), 1);
    // Bit 20 stays set while the other two go, so there are two 106 messages and no 138.
    m_actor.SetStateFlags(0, 1u << 20, 0, 1);
    EXPECT_EQ(Count(106), 2);
    EXPECT_EQ(Count(138), 0);
    // Sight: heard when it comes, not while it stays.
    m_actor.SetStateFlags(0, (1u << 20) | 1u, 0, 1);
    m_actor.SetStateFlags(0, (1u << 20) | 1u, 0, 1);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_Sight.wav"});
}

TEST_F(StatusFlagsTest, TheRestoreCounterRestoresTheUsersEffectsOnce)
{
    Place(m_actor, kUser, 7);
    g_statusRestoreCounter = 0;
    // The words never change and the calls have no sound, so the counter alone brings on the
    // restore. It stops at 3, and the calls after that do not restore again.
    for (int i = 0; i < 5; ++i) m_actor.SetStateFlags(0, 0, 0, 0);
    EXPECT_EQ(m_playerFakes.player.darkening.size(), 1u);  // one restore: it starts with the darkening off
    EXPECT_EQ(g_statusRestoreCounter, 3);
    // Other actors do not count.
    g_statusRestoreCounter = 2;
    MsgActor other;
    Place(other);
    other.SetStateFlags(0, 0, 0, 0);
    EXPECT_EQ(g_statusRestoreCounter, 2);
}

} // namespace

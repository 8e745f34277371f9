// The message handler's cases: heals and the unshown -29999, misses on the
// user and by players, multi-hits, death after the queued hits, the user's
// companions leaving, big emotions, the see-through appearance, slides and
// their speeds, chat balloons, the progress bar's report, mark kinds and
// records that are not there.
#include "actor_msg_fixture.h"
#include "actors/player.h"
#include "actors/msg_effect.h"
#include "ui/balloon/ui_balloon_text.h"

namespace {

// The message parameter is a plain integer, so a record or text travels as its address and must
// stay alive for the whole SendMsg call that reads it.
intptr_t P(const void* record) { return reinterpret_cast<intptr_t>(record); }

class HitCaseTest : public ActorMsgTest {
protected:
    // Hit records name their attacker by id, and the handler finds it through the mode's actor
    // map. Only the two possible attackers are entered there; m_actor receives its messages
    // directly.
    HitCaseTest()
    {
        Place(m_actor);
        Place(m_monster, kMonster, 1002);
        Place(m_player, kPlayer, 7);
        m_mode.actors = {{kMonster, &m_monster}, {kPlayer, &m_player}};
    }
    static constexpr int32_t kMonster = 5001, kPlayer = 2000050;
    MsgActor m_actor, m_monster, m_player;
};

// A negative amount is a heal: -50 is drawn as the digits 5 and 0, which gives two equal pairs.
// State 0 afterwards shows that the hit pose, state 4, was not entered.
TEST_F(HitCaseTest, AHealShowsItsAmountInTheHealColourWithoutTheHitState)
{
    const DELAYED_ACTOR_MSG hit = MsgRecords::Hit(26, -50, kPlayer, kActorId);
    m_actor.SendMsg(nullptr, 26, P(&hit));
    // Two digits of kind 0 in the heal colour.
    EXPECT_EQ(DigitKinds(), (std::vector<std::pair<int, uint32_t>>{{0, 114u}, {0, 114u}}));
    EXPECT_EQ(m_actor.m_state, 0);
}

// The value -29999 is negative but is not treated as a heal. The record still launches its effects
// and puts the target into state 4, and only the number is held back.
TEST_F(HitCaseTest, MinusTwentyNineNineNineNinePlaysItsSoundAndEffectsButShowsNoNumber)
{
    DELAYED_ACTOR_MSG hit = MsgRecords::Hit(26, -29999, kMonster, kActorId);
    hit.m_hitKind = 0;
    hit.m_effectId = 40;
    m_monster.m_job = 1002;
    m_actor.SendMsg(nullptr, 26, P(&hit));
    EXPECT_EQ(EffectTypes(m_actor), (std::vector<int>{40, 0}));
    // The monster's weapon is -1: no sound of a class below 0.
    EXPECT_TRUE(Waves().empty());
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(m_actor.m_state, 4);  // not a heal: the hit pose

    // A player character hit by it plays the job's sound.
    m_actor.m_job = 7;
    // The same record is sent again, so the job alone makes the difference: with job 7 the wave
    // name is built from the target's job, not from the attacker's weapon.
    m_actor.SendMsg(nullptr, 26, P(&hit));
    EXPECT_EQ(Waves(), std::vector<std::string>{"job_hit_7.wav"});
    EXPECT_TRUE(Numbers().empty());
}

// The expected names follow two steps. For attacker job 12 only the low 16 bits of the weapon
// count, so 0x70001 gives 1. For job 1002 the whole value is used. The class is then taken modulo
// 100: 2345 gives 45, and 0x70001, which is 458753, gives 53. Message 96 with weapon 3 plays no
// weapon sound.
TEST_F(HitCaseTest, HitSoundsComeFromTheWeaponClassOrTheTintedHitsOwnClass)
{
    struct Case {
        int message, attackerJob;
        int32_t weapon;
        const char* sound;
    };
    // Overriding the virtual GetWeapon lets each case choose the weapon value directly, without
    // building the equipment or look it would otherwise come from.
    class Armed : public MsgActor {
    public:
        int GetWeapon() override { return weapon; }
        int32_t weapon = 0;
    };
    for (const Case& c : {Case{26, 1002, 3, "weapon_hit_3.wav"}, Case{26, 1002, 2345, "weapon_hit_45.wav"},
                          Case{26, 12, 0x70001, "weapon_hit_1.wav"}, Case{26, 1002, 0x70001, "weapon_hit_53.wav"},
                          Case{96, 1002, 3, ""}}) {
        SCOPED_TRACE(c.weapon);
        // The recorded waves pile up in the shared fixture, so they are emptied to let each case
        // compare only its own sound.
        m_res.waves.clear();
        Armed attacker;
        Place(attacker, 6001, c.attackerJob);
        attacker.weapon = c.weapon;
        m_mode.actors[6001] = &attacker;
        DELAYED_ACTOR_MSG hit = MsgRecords::Hit(c.message, 10, 6001, kActorId);
        hit.m_hitKind = 0;
        m_actor.SendMsg(nullptr, c.message, P(&hit));
        EXPECT_EQ(Waves(), *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        // The attacker is a local of this pass. Its entry must go before the pass ends, or the map
        // would keep a pointer to a destroyed actor.
        m_mode.actors.erase(6001);
    }
}

// Three outcomes are told apart. With skill 19 a monster's miss becomes effect 336, with no text
// and no miss counted on the monster. A player's miss gives red text even with the skill, and
// counts on that player. Without the skill the monster's miss is white text.
TEST_F(HitCaseTest, AMonstersMissOnTheUserWhoDodgesLaunches336AndAPlayersMissShowsRedText)
{
    // Placing the actor again gives it the user's id and a player job, since the dodge is tested
    // for the user.
    Place(m_actor, kUser, 7);
    m_session.skills = {19};
    const DELAYED_ACTOR_MSG byMonster = MsgRecords::Hit(26, 0, kMonster, kUser);
    m_actor.SendMsg(nullptr, 26, P(&byMonster));
    EXPECT_EQ(EffectTypes(m_actor), std::vector<int>{336});
    EXPECT_EQ(MsgEffectCount(), 0u);
    EXPECT_EQ(m_monster.m_missCount, 0);

    const DELAYED_ACTOR_MSG byPlayer = MsgRecords::Hit(26, 0, kPlayer, kUser);
    m_actor.SendMsg(nullptr, 26, P(&byPlayer));
    ASSERT_EQ(MsgEffectCount(), 1u);
    EXPECT_EQ(LastMsgEffect()->m_color, 0xFFFF0000u);
    EXPECT_EQ(LastMsgEffect()->m_actorId, kPlayer);  // over the attacker
    EXPECT_EQ(m_player.m_missCount, 1);

    // Without the skill a monster's miss is white text over the monster.
    m_session.skills.clear();
    m_actor.SendMsg(nullptr, 26, P(&byMonster));
    EXPECT_EQ(LastMsgEffect()->m_color, 0xFFFFFFFFu);
    EXPECT_EQ(LastMsgEffect()->m_actorId, kMonster);
    EXPECT_TRUE(Numbers().empty());
}

// With 30 for the hit and 60 for the total, two numbers appear: 30 as kind 21 and the running
// total 60 as kind 22. The blue flag colours both.
TEST_F(HitCaseTest, BlueNumbersAndTheHitCellMoveTheKnockPoint)
{
    DELAYED_ACTOR_MSG hit = MsgRecords::Hit(111, 30, kMonster, kActorId);
    hit.m_totalDamage = 60;
    hit.m_blueNumber = 1;
    hit.m_hitCellX = 3;
    hit.m_hitCellY = 4;
    m_actor.SendMsg(nullptr, 111, P(&hit));
    EXPECT_EQ(Numbers(), (std::vector<std::tuple<int, uint32_t, int>>{{30, 0xFF1E90FFu, 21}, {60, 0xFF1E90FFu, 22}}));
    float x, z;
    // The expected point comes from the mode's own cell conversion, so the knock point can be
    // compared for exact equality.
    m_mode.CellToWorld(3, 4, x, z);
    EXPECT_EQ(m_actor.m_knockX, x);
    EXPECT_EQ(m_actor.m_knockZ, z);
}

// Message 27 queues a hit and 28 announces the death. While hits wait, the monster only changes
// its id and marks the death as pending; the last hit out of the queue completes it.
TEST_F(HitCaseTest, AMonsterWithTwoQueuedHitsTakesACorpseIdAndDiesAfterTheLast)
{
    for (uint32_t due : {m_res.now + 100, m_res.now + 200}) {
        // Each record is gone at the end of its pass, long before ProcessDelayedMsgs runs, so the
        // queue must not rely on its address.
        DELAYED_ACTOR_MSG hit = MsgRecords::Hit(26, 10, kPlayer, kActorId);
        hit.m_dueTime = due;
        m_actor.SendMsg(nullptr, 27, P(&hit));
    }
    m_actor.SendMsg(nullptr, 28);
    EXPECT_EQ(m_actor.m_id, uint32_t(100000 - kActorId));
    EXPECT_EQ(m_actor.m_deathPending, 1);
    EXPECT_NE(m_actor.m_state, 3);

    // The clock stands exactly on the first due time, so a hit is handled as soon as its time is
    // reached, not only once it has passed. The second hit is still 100 ms away, which keeps the
    // actor alive in state 4.
    m_res.now += 100;
    m_actor.ProcessDelayedMsgs();
    EXPECT_EQ(m_actor.m_state, 4);  // the first hit shows
    m_res.now += 100;
    m_actor.ProcessDelayedMsgs();
    // The last hit and the pending death are settled in the same call, so the state ends at 3 and
    // not at the hit pose.
    EXPECT_EQ(m_actor.m_state, 3);
    EXPECT_TRUE(m_actor.m_delayedMsgs.empty());

    // A player character dies at once, queued hits or not.
    DELAYED_ACTOR_MSG hit = MsgRecords::Hit(26, 10, kMonster, kPlayer);
    hit.m_dueTime = m_res.now + 100;
    m_player.SendMsg(nullptr, 27, P(&hit));
    m_player.SendMsg(nullptr, 28);
    EXPECT_EQ(m_player.m_state, 3);
    EXPECT_EQ(m_player.m_id, uint32_t(kPlayer));
}

// The session's companion ids decide the path. An actor matching merId clears the mercenary's
// command and stops there, keeping its id and state 0. One matching homunId clears its command
// too, but then takes the corpse id 100000 - 7200 = 92800 and enters state 3 at once, as nothing
// is queued.
TEST_F(ActorMsgTest, TheUsersMercenaryLeavingByDeathOnlyForgetsItsCommand)
{
    MsgActor mercenary;
    Place(mercenary, 7100, 6020);
    m_session.merId = 7100;
    mercenary.SendMsg(nullptr, 28);
    EXPECT_EQ(m_session.merForgotten, 1);
    EXPECT_EQ(mercenary.m_id, 7100u);
    EXPECT_EQ(mercenary.m_state, 0);

    // The homunculus forgets its own and goes on to die under a corpse id.
    MsgActor homunculus;
    Place(homunculus, 7200, 6001);
    m_session.homunId = 7200;
    homunculus.SendMsg(nullptr, 28);
    EXPECT_EQ(m_session.homunForgotten, 1);
    EXPECT_EQ(homunculus.m_id, uint32_t(100000 - 7200));
    EXPECT_EQ(homunculus.m_state, 3);
}

TEST_F(ActorMsgTest, EmotionsAboveEightySevenGoToTheGameModeAndShowNothing)
{
    MsgActor actor;
    Place(actor);
    actor.SendMsg(nullptr, 21, 88);
    EXPECT_EQ(m_mode.Sent(33).size(), 1u);
    EXPECT_EQ(MsgEffectCount(), 0u);

    // Emotion 34 stays in its slot until 118; others are not kept.
    actor.SendMsg(nullptr, 21, 34);
    // Slot 10 is already filled, so the repeat makes no second effect. Emotion 3 then adds one
    // without touching the slot.
    actor.SendMsg(nullptr, 21, 34);
    EXPECT_EQ(MsgEffectCount(), 1u);
    actor.SendMsg(nullptr, 21, 3);
    EXPECT_EQ(MsgEffectCount(), 2u);
    EXPECT_EQ(actor.m_attachedFx[10], m_mode.msgEffects[0].get());
    actor.SendMsg(nullptr, 118);
    actor.SendMsg(nullptr, 21, 34);
    // Had 118 left the slot filled, the last 34 would have been ignored like the earlier repeat,
    // and the newest effect would still be emotion 3's.
    EXPECT_EQ(actor.m_attachedFx[10], LastMsgEffect());
}

// Mode 1 lowers only the alpha, from 0xFF to 0x44. Mode 2 launches effect 344, unless the effect
// state has 0x40 set, which suppresses it.
TEST_F(ActorMsgTest, AppearModesMakeTheActorSeeThroughOrLaunchTheArrivalEffect)
{
    struct Case {
        int mode;
        int32_t effectState;
        uint32_t color;
        std::vector<int> effects;
    };
    for (const Case& c : {Case{0, 0, 0xFFFFFFFF, {}}, Case{1, 0, 0x44FFFFFF, {}}, Case{2, 0, 0xFFFFFFFF, {344}},
                          Case{2, 0x40, 0xFFFFFFFF, {}}}) {
        SCOPED_TRACE(c.mode);
        MsgActor actor;
        ACTOR_APPEAR_INFO info = MsgRecords::Appear(60, 1002, 5, 5);
        info.effectState = c.effectState;
        actor.SendMsg(nullptr, 4, P(&info), c.mode);
        EXPECT_EQ(actor.m_color, c.color);
        EXPECT_EQ(EffectTypes(actor), c.effects);
    }
}

TEST_F(ActorMsgTest, AReplayShowsDeadAndSittingStancesAndJob722TakesItsGuildFromTheLook)
{
    m_session.replayPlaying = true;
    for (auto [stance, state] : {std::pair{0, 0}, {1, 3}, {2, 6}}) {
        MsgActor actor;
        ACTOR_APPEAR_INFO info = MsgRecords::Appear(60, 1002, 5, 5);
        info.stance = stance;
        actor.SendMsg(nullptr, 4, P(&info));
        EXPECT_EQ(actor.m_state, state);
    }
    // A direction outside 0..7 counts modulo 8.
    MsgActor turned;
    ACTOR_APPEAR_INFO facing = MsgRecords::Appear(60, 1002, 5, 5);
    // 587202562 is 8 x 73400320 + 2, so it must turn the actor exactly as direction 2 does.
    facing.direction = 587202562;
    turned.SendMsg(nullptr, 4, P(&facing));
    EXPECT_EQ(turned.m_rotation, 270.0f);

    MsgActor flag;
    ACTOR_APPEAR_INFO info = MsgRecords::Appear(61, 722, 5, 5);
    info.accessory2 = 0x10002;
    info.accessory3 = 0x30004;
    info.shield = 9;
    flag.SendMsg(nullptr, 4, P(&info));
    // Only the low 16 bits of each accessory count: 0x10002 gives 2 as the high half and 0x30004
    // gives 4 as the low half, together 131076. The shield value becomes the emblem version.
    EXPECT_EQ(flag.m_guildId, 2 * 65536 + 4);
    EXPECT_EQ(flag.m_emblemVersion, 9);
}

TEST_F(ActorMsgTest, ASlideAtSpeedZeroTakesTwoMillisecondsACellOrFiftyFiveAfterAPose)
{
    for (auto [pose, msPerCell] : {std::pair{0, 2u}, {1, 55u}}) {
        MsgActor actor;
        Place(actor);
        actor.m_poseAfterMove = pose;
        actor.SendMsg(nullptr, 19, kCellX + 5, kCellY, 0, 0);
        const std::vector<PATH_STEP>& steps = actor.m_path.m_steps;
        // The check must stop the test here, because the index size() - 2 below would wrap around
        // on a shorter path.
        ASSERT_GE(steps.size(), 2u);
        // Step times run on the server's clock, not on the local one that drives the delayed
        // messages.
        EXPECT_EQ(steps.front().time, m_session.serverTime);
        EXPECT_EQ(steps[steps.size() - 1].time - steps[steps.size() - 2].time, msPerCell);
        EXPECT_EQ(actor.m_slideMove, 1);
        EXPECT_EQ(actor.m_freezeMotion, 0);
    }
    // A given speed walks with the motion frozen; a blocked goal clears the
    // companions' move targets and stands.
    MsgActor actor;
    Place(actor);
    actor.SendMsg(nullptr, 19, kCellX + 2, kCellY, 40, 0);
    EXPECT_EQ(actor.m_slideMove, 0);
    EXPECT_EQ(actor.m_freezeMotion, 1);
    actor.SendMsg(nullptr, 19, 500, 500, 40, 0);
    // One clear after four slide messages shows that the three reachable goals did not touch the
    // companions' targets.
    EXPECT_EQ(m_session.moveTargetClears, 1);
    EXPECT_EQ(actor.m_state, 0);
}

TEST_F(ActorMsgTest, AChatBalloonTakesTheUsersStyleForTheUserAndIgnoresEmptyText)
{
    MsgActor actor;
    Place(actor, kUser, 7);
    // The two styles differ on purpose: a balloon with selector 3 can only have taken the
    // session's style, not the actor's font 5.
    m_session.myTextStyle = 3;
    actor.m_fontType = 5;
    actor.SendMsg(nullptr, 7, P(""));
    actor.SendMsg(nullptr, 7, 0);
    EXPECT_EQ(actor.m_chatBalloon, nullptr);
    actor.SendMsg(nullptr, 7, P("Mornings are quiet in Tarnwick"));
    auto* balloon = dynamic_cast<UITransBalloonText*>(actor.m_chatBalloon);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->m_fontSelector, 3);
    EXPECT_EQ(actor.m_chatTime, m_res.now);
    // A second line reuses the balloon.
    actor.SendMsg(nullptr, 7, P("Again"));
    EXPECT_EQ(actor.m_chatBalloon, balloon);
}

// Message 82 starts the bar and 83 ends it. The end sends a two-byte packet only while the
// session's report flag is set, and sending clears the flag, so a second 83 stays silent.
TEST_F(ActorMsgTest, TheUsersProgressBarReportsItsEndOnceWhenTheServerStartedIt)
{
    MsgActor actor;
    Place(actor, kUser, 7);
    m_session.progressReport = true;
    actor.SendMsg(nullptr, 82, 1000);
    actor.SendMsg(nullptr, 83);
    ASSERT_EQ(m_mode.packets.size(), 1u);
    EXPECT_EQ(m_mode.packets[0], (std::vector<uint8_t>{0xF1, 0x02}));
    EXPECT_FALSE(m_session.progressReport);
    actor.SendMsg(nullptr, 83);
    EXPECT_EQ(m_mode.packets.size(), 1u);
}

// Mark kinds 0 to 12 are the valid range, so 13 and -1 make nothing, and an effect state of 2
// suppresses a valid kind. The job matters too: 4030 with mark 1 gives 25, and 4046 with mark 5
// gives 21.
TEST_F(ActorMsgTest, MarkKindsFollowTheTableForBabiesAndNoneOutsideIt)
{
    struct Case {
        int job, markKind, effectState, kind;
    };
    for (const Case& c : {Case{1002, 0, 0, 21}, Case{1002, 12, 0, 58}, Case{4030, 1, 0, 25}, Case{4046, 5, 0, 21},
                          Case{1002, 13, 0, -1}, Case{1002, -1, 0, -1}, Case{1002, 3, 2, -1}}) {
        SCOPED_TRACE(c.markKind);
        m_mode.msgEffects.clear();
        MsgActor actor;
        Place(actor, kActorId, c.job);
        actor.m_markKind = c.markKind;
        actor.m_effectState = uint32_t(c.effectState);
        actor.SendMsg(nullptr, 51);
        if (c.kind < 0) {
            EXPECT_EQ(MsgEffectCount(), 0u);
        } else {
            ASSERT_EQ(MsgEffectCount(), 1u);
            EXPECT_EQ(LastMsgEffect()->m_madeKind, c.kind);
        }
        // The mode owns the effects, and they outlive this pass's actor. They are told 49 while it
        // still exists, since the next clear() destroys them after it has gone.
        for (RecordedMsgEffect* effect : m_mode.MsgEffects()) effect->SendMsg(nullptr, 49);
    }
}

// Each of these messages carries a record address, here null. The handler has to test it before
// reading, and must leave the id, state, queue and numbers untouched.
TEST_F(ActorMsgTest, RecordMessagesWithoutARecordDoNothing)
{
    MsgActor actor;
    Place(actor);
    for (int message : {0, 3, 4, 5, 6, 11, 26, 27, 37, 38, 39, 43, 93, 94, 96, 97, 111, 122, 123, 129, 130, 132, 133}) {
        SCOPED_TRACE(message);
        actor.SendMsg(nullptr, message, 0, 5);
    }
    EXPECT_EQ(actor.m_state, 0);
    EXPECT_EQ(actor.m_id, uint32_t(kActorId));
    EXPECT_TRUE(actor.m_delayedMsgs.empty());
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(ActorMsgTest, AnEndedEffectIsNeverToldToEndAgain)
{
    MsgActor actor;
    Place(actor);
    actor.SendMsg(nullptr, 67);
    RecordedMsgEffect* curse = LastMsgEffect();
    // It ends by itself; deleted by the world it reports it: the actor
    // forgets it, and its off message has nothing left to tell (telling the
    // deleted effect would be a fault the sanitiser reports).
    curse->SendMsg(nullptr, CMsgEffect::kMsgRemove);
    m_mode.DeleteRemoved();
    EXPECT_EQ(actor.m_attachedFx[4], nullptr);
    // The actor refers to an effect in two places, its slot and its attached list, and both have
    // to be emptied when the effect is deleted.
    EXPECT_TRUE(actor.m_attached.empty());
    actor.SendMsg(nullptr, 68);
    EXPECT_TRUE(m_mode.msgEffects.empty());

    // The persistent emotion removed by 118 can be shown again.
    actor.SendMsg(nullptr, 21, 34);
    actor.SendMsg(nullptr, 118);
    m_mode.DeleteRemoved();
    actor.SendMsg(nullptr, 21, 34);
    EXPECT_NE(actor.m_attachedFx[10], nullptr);
    EXPECT_EQ(actor.m_attached.size(), 1u);

    // Effects that cannot be made leave their slots empty.
    m_mode.failCreation = true;
    actor.SendMsg(nullptr, 56);
    EXPECT_EQ(actor.m_attachedFx[2], nullptr);
}

// Message 88 takes the number, colour and kind. The free-for-all map hides the 20 until the rights
// are given; -29999 stays hidden even then, so the count ends at one.
TEST_F(ActorMsgTest, FloatingNumbersAreNotSentOnFreeForAllMapsUnlessTheUserMaySee)
{
    MsgActor actor;
    Place(actor);
    m_session.pvp = true;
    actor.SendMsg(nullptr, 88, 20, 0xFFFFFFFF, 14);
    EXPECT_TRUE(Numbers().empty());
    m_session.adminRights = {7};
    actor.SendMsg(nullptr, 88, 20, 0xFFFFFFFF, 14);
    actor.SendMsg(nullptr, 88, -29999, 0xFFFFFFFF, 14);
    EXPECT_EQ(Numbers().size(), 1u);
}

} // namespace

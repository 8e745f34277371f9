// The job an actor is drawn as, mounted and unmounted forms, the facing
// sector by job and action, the head offset, the body styles, the guild
// and its emblem, the companion AI records, construction and destruction.
#include "game_actor_fixture.h"

namespace {

// Sets one bit per listed number, so Bits({19, 23}) is 0x880000. Numbers must lie in 0..31 for the
// shift to be defined; an empty list gives 0 and a repeated number changes nothing.
constexpr uint32_t Bits(std::initializer_list<int> bits)
{
    uint32_t word = 0;
    for (int b : bits) word |= 1u << b;
    return word;
}

// Rows with two bits set fix which rule comes first, rows with one bit fix the result of that
// rule. The same bit can depend on the job: bit 22 turns 4100 into 4112 but leaves 4056 as it is.
TEST_F(GameActorTest, DrawnJobIsTheFirstMatchingRule)
{
    const struct {
        int job;
        uint32_t bits;
        int drawn;
    } cases[] = {
        {4054, Bits({19, 23}), 4080},  // bit 19 wins over 23
        {4047, Bits({12, 15}), 22},    // bit 12 wins over the mount
        {4047, Bits({15}), 4048},
        {7, Bits({16}), 26},           {7, Bits({16, 15}), 7},  // a mount cancels the form
        {100, Bits({18}), 27},         {100, Bits({27}), 28},   {100, Bits({28}), 29},
        {7, Bits({5}), 13},            {4037, Bits({5}), 4044}, {4096, Bits({19}), 4109},
        {4054, Bits({24, 25}), 4090},  {4060, Bits({26}), 4095}, {4098, Bits({21}), 4111},
        {4100, Bits({22}), 4112},      {4054, 0, 4054},          {4056, Bits({22}), 4056},
    };
    TestActor actor;
    // One actor serves all rows, so each row has to set both the job and the whole bit word; a
    // leftover bit would pick another rule.
    for (const auto& c : cases) {
        actor.m_job = c.job;
        actor.m_effectState = c.bits;
        EXPECT_EQ(actor.GetJob(), c.drawn) << c.job << " bits " << std::hex << c.bits;
    }
}

// Takes job and bits as arguments, with no actor. Bit 12, which wins in GetJob, has no effect
// here: job 7 with bits 12 and 5 becomes 13. For 4060, bits 19 and 23 both win over 26, giving
// 4081 and 4089.
TEST_F(GameActorTest, MountedJobIgnoresTheFormBitsAndTestsBit19First)
{
    EXPECT_EQ(CGameActor::GetMountedJob(7, Bits({12, 5})), 13);
    EXPECT_EQ(CGameActor::GetMountedJob(7, Bits({16})), 7);
    EXPECT_EQ(CGameActor::GetMountedJob(4060, Bits({26, 23})), 4089);
    EXPECT_EQ(CGameActor::GetMountedJob(4060, Bits({26, 19})), 4081);
    EXPECT_EQ(CGameActor::GetMountedJob(4047, Bits({15})), 4048);
}

// A mounted or otherwise changed job number is turned back into its base before it is stored, so
// 13 is kept as 7 and the form comes from the effect bits alone. A job that is already a base,
// such as 100, is stored unchanged.
TEST_F(GameActorTest, SetJobStoresTheUnmountedBaseAndDrawsTheDrawnJob)
{
    const struct {
        int given, stored;
    } cases[] = {{4093, 4060}, {13, 7}, {21, 14}, {4048, 4047}, {4080, 4054}, {4109, 4096},
                 {4112, 4100}, {4085, 4062}, {100, 100}, {4054, 4054}};
    TestActor actor;
    for (const auto& c : cases) {
        actor.SetJob(c.given);
        EXPECT_EQ(actor.m_job, c.stored) << c.given;
    }
    actor.m_effectState = Bits({19});
    // The loop above has recorded sprites of its own. After the clear, 4093 is stored as 4060 and
    // bit 19 draws it as 4081, the one sprite expected.
    actor.bodySprites.clear();
    actor.SetJob(4093);
    EXPECT_EQ(actor.bodySprites, std::vector<int>{4081});
}

// A sector spans 45 degrees. The plain one for 40 is 40 / 45, which is 0; the centred one first
// adds half a sector, and 62.5 / 45 gives 1. An angle of 40 therefore tells the two roundings
// apart.
TEST_F(GameActorTest, CentredSectorsByJobAndAction)
{
    // Facing 40 degrees from the camera: centred sector 1, plain sector 0.
    const struct {
        int job, action;
        bool centred;
    } cases[] = {
        {0, 0, true},      {0, 8, true},     {0, 16, true},   {0, 80, false},  {4001, 8, true},
        {100, 0, true},    {100, 8, false},  {46, 0, true},   {45, 0, false},  {6020, 16, true},
        {6020, 80, false}, {6001, 0, false}, {1002, 0, false},
    };
    TestActor actor;
    for (const auto& c : cases) {
        actor.m_job = c.job;
        actor.m_baseAction = c.action;
        EXPECT_EQ(actor.GetDirection(-40.0f), c.centred ? 1 : 0) << c.job << " action " << c.action;
    }
    actor.m_job = 0;
    actor.m_baseAction = 0;
    EXPECT_EQ(actor.GetDirection(10.0f), 0);  // 350: the centred sector 0
    actor.m_baseAction = 80;
    // The plain rounding of the same 350 degrees is 350 / 45, sector 7, where the centred one
    // wraps round to 0.
    EXPECT_EQ(actor.GetDirection(10.0f), 7);
    m_res.hasGameMode = false;
    // Without a game mode there is no camera to compare with, and the answer falls to 0 although
    // the same call gave 7 just before.
    EXPECT_EQ(actor.GetDirection(10.0f), 0);
}

// The flag adds 30 to the job's own offset: 4023 goes from -20 to 10 and 7 from 0 to 30. Job 1002
// ignores the flag unless the actor is the user's own character.
TEST_F(GameActorTest, HeadOffsetByJobAndAlternativeFlag)
{
    const struct {
        int job;
        bool me;
        int alt, offset;
    } cases[] = {
        {4023, false, 0, -20}, {4023, false, 1, 10}, {7, false, 0, 0},     {7, false, 1, 30},
        {100, false, 1, 30},   {1002, false, 1, 0},  {1002, true, 1, 30},
    };
    TestActor actor;
    for (const auto& c : cases) {
        actor.m_job = c.job;
        actor.m_id = c.me ? uint32_t(m_res.playerId) : 7;
        actor.SetAltJobFlag(c.alt);
        EXPECT_EQ(actor.GetHeadOffset(), c.offset) << c.job << " alt " << c.alt;
    }
}

TEST_F(GameActorTest, BodyStyleOrderAndItsStateActions)
{
    // Empty slots hold -1, which is also the answer when no slot is filled. Slot 1 wins over slot
    // 0, and slot 3 over both.
    TestActor actor;
    EXPECT_EQ(actor.GetBodyStyle(), -1);
    actor.m_bodyStyle[0] = 3;
    actor.m_bodyStyle[1] = 4;
    EXPECT_EQ(actor.GetBodyStyle(), 4);
    actor.m_bodyStyle[3] = 9;
    EXPECT_EQ(actor.GetBodyStyle(), 9);

    // The user's own character: the session's values come before the slots.
    TestActor me;
    me.m_id = uint32_t(m_res.playerId);
    me.m_bodyStyle[2] = 5;
    // The session's slot 0 wins even over the actor's higher slot 2, so the session is asked first
    // as a whole and not slot by slot.
    m_session.myStyles[0] = 6;
    EXPECT_EQ(me.GetBodyStyle(), 6);
    me.SetBodyStyle(8, 1);  // goes to the session, not the slots
    EXPECT_EQ(m_session.myStyles[1], 8);
    EXPECT_EQ(me.m_bodyStyle[1], -1);

    // With a style the styled actions apply; slot 3 re-enters the state.
    actor.m_job = 7;
    // Set to something other than 0 so that the reset by SetOverrideBodyStyle can be seen.
    actor.m_styleValue = 5;
    actor.bodySprites.clear();
    actor.SetOverrideBodyStyle(2);
    EXPECT_EQ(actor.m_styleValue, 0);
    EXPECT_EQ(actor.bodySprites, std::vector<int>{2});
    EXPECT_EQ(actor.m_baseAction, 0);
    actor.SetState(4, 0);
    EXPECT_EQ(actor.m_baseAction, 24);
    actor.SetBodyStyle(-1, 7);  // no such slot: nothing stored, the job's sprite
    // The 7 expected here is the actor's job, not the slot number passed in the call above, which
    // happens to be equal.
    EXPECT_EQ(actor.bodySprites.back(), 7);
}

TEST_F(GameActorTest, GuildInfoStoresTheVersionOnlyForEmblemJobs)
{
    const struct {
        int job, guild, version;
        int32_t storedGuild, storedVersion;
        bool requested;
    } cases[] = {
        {7, 5, 0, 5, 0, false},      // no version: the guild only
        {7, 0, 3, 0, 0, false},      // no guild: nothing
        {7, 5, 3, 5, 3, true},       // a missing emblem file is requested
        {1002, 5, 3, 5, 0, false},   // a plain monster keeps no version
        {1286, 5, 3, 5, 3, true},    // an emblem monster does
        {722, 5, 0, 5, 0, true},     // job 722 without a version too
    };
    for (const auto& c : cases) {
        // A new actor for each row, because a guild or version kept from the row before would hide
        // that nothing was stored. The mode is shared by the rows, so its messages are cleared
        // instead.
        TestActor actor;
        actor.m_job = c.job;
        m_mode.messages.clear();
        actor.SetGuildInfo(c.guild, c.version);
        EXPECT_EQ(actor.GetGuildId(), c.storedGuild) << c.job;
        EXPECT_EQ(actor.GetEmblemVersion(), c.storedVersion) << c.job;
        // Message 126 to the game mode is the request for the emblem file; it must go out once,
        // not once per stored field.
        EXPECT_EQ(m_mode.Sent(126).size(), c.requested ? 1u : 0u) << c.job;
    }
    // An emblem file that exists is not requested again.
    m_session.existing.insert("emblem_5_3.ebm");
    TestActor actor;
    actor.m_job = 7;
    m_mode.messages.clear();
    actor.SetGuildInfo(5, 3);
    EXPECT_TRUE(m_mode.Sent(126).empty());
}

TEST_F(GameActorTest, EmblemBalloonOnlyOnPvpMapsOfEmblemServices)
{
    TestActor actor;
    actor.m_job = 7;
    actor.SetGuildInfo(5, 3);
    // Asked before the map is made a PvP map, so the guild and version alone must not be enough to
    // show the balloon.
    actor.ShowEmblem();
    EXPECT_TRUE(m_mode.emblems.empty());
    m_session.pvp = true;
    for (int service : {3, 8, 9}) {
        m_session.serviceType = service;
        actor.ShowEmblem();
    }
    EXPECT_TRUE(m_mode.emblems.empty());
    m_session.serviceType = 1;
    actor.ShowEmblem();
    EXPECT_EQ(m_mode.emblems, (std::vector<std::pair<int32_t, int32_t>>{{5, 3}}));
}

// Messages and replies are kept apart, each with one record for kind 0 and one for kind 1. A
// record never set reads as zeros, while a kind outside 0..1 is ignored when set and gives null
// when read.
TEST_F(GameActorTest, AIRecordsByKind)
{
    TestActor actor;
    const int32_t record[6] = {1, 2, 3, 4, 5, 6};
    actor.SetAIMsg(record, 0);
    actor.SetAIResMsg(record, 1);
    actor.SetAIMsg(record, 2);  // ignored
    EXPECT_EQ(actor.GetAIMsg(0)[5], 6);
    EXPECT_EQ(actor.GetAIMsg(1)[0], 0);
    EXPECT_EQ(actor.GetAIResMsg(1)[3], 4);
    EXPECT_EQ(actor.GetAIResMsg(0)[3], 0);
    EXPECT_EQ(actor.GetAIMsg(2), nullptr);
    EXPECT_EQ(actor.GetAIResMsg(-1), nullptr);
}

TEST_F(GameActorTest, ConstructionGivesDefinedValues)
{
    // A known clock makes the progress times checkable: the start is now - 10000 and the end now -
    // 5000, so a new actor's progress already lies in the past.
    m_res.now = 20000;
    TestActor actor;
    EXPECT_EQ(int32_t(actor.m_id), -1);
    EXPECT_EQ(actor.m_pathStep, -1);
    EXPECT_EQ(actor.m_hitMotion, -1.0f);
    EXPECT_EQ(actor.m_actorKind, 4);
    EXPECT_EQ(actor.m_glowCounter, 3600);
    EXPECT_EQ(actor.m_progressEndTime, 15000u);
    EXPECT_EQ(actor.m_progressStartTime, 10000u);
    EXPECT_EQ(actor.m_lastServerTime, m_session.serverTime);
    EXPECT_EQ(actor.m_lastProcessTime, 20000u);
    EXPECT_EQ(actor.m_motionStartTime, 20000u);
    EXPECT_EQ(actor.m_shadowVisible, 1);
    EXPECT_EQ(actor.m_pickable, 1);
    EXPECT_EQ(actor.m_color, 0xFFFFFFFFu);
    for (int style : actor.m_bodyStyle) EXPECT_EQ(style, -1);
    EXPECT_EQ(actor.m_job, 0);
    EXPECT_EQ(actor.m_objectClass, 0);
    EXPECT_EQ(actor.m_emblemVersion, 0);
}

TEST_F(GameActorTest, DestructionQueuesItsWindowsAndDetachesItsEffects)
{
    class Effect : public CGameObject {
    public:
        int SendMsg(CGameObject*, int message, intptr_t, intptr_t, intptr_t, intptr_t) override
        {
            received.push_back(message);
            return 0;
        }
        std::vector<int> received;
    } effect;
    // Made-up addresses that serve as tokens. They are only compared, which works as long as the
    // destructor hands the windows to the session and does not look inside them.
    auto* chat = reinterpret_cast<UIWindow*>(0x10);
    auto* gauge = reinterpret_cast<UIPcGage*>(0x20);
    auto* emblem = reinterpret_cast<UIWindow*>(0x30);
    {
        // The inner scope runs the destructor before the checks. The effect is declared outside
        // it, since it has to outlive the actor to receive message 49.
        TestActor actor;
        actor.m_chatBalloon = chat;
        actor.m_hpGauge = gauge;
        actor.m_emblemWnd = emblem;  // not on a PvP map: left to its owner
        actor.m_attached.push_back(&effect);
    }
    EXPECT_EQ(m_session.deleted, (std::vector<UIWindow*>{chat, reinterpret_cast<UIWindow*>(gauge)}));
    EXPECT_EQ(effect.received, std::vector<int>{49});
    m_session.pvp = true;
    m_session.deleted.clear();
    {
        TestActor actor;
        // On a PvP map the emblem window belongs to the actor, so here its destruction has to
        // queue it.
        actor.m_emblemWnd = emblem;
    }
    EXPECT_EQ(m_session.deleted, std::vector<UIWindow*>{emblem});
}

TEST_F(GameActorTest, NpcLocationRadiusAsksTheScriptsWithTheDrawnJob)
{
    TestActor actor;
    actor.m_job = 7;
    // Bit 5 draws job 7 as 13, so the stored job and the job the scripts are asked about differ.
    actor.m_effectState = Bits({5});
    EXPECT_EQ(actor.GetNpcLocationRadius(), 6.5);
}

} // namespace

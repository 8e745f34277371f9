// Non-player actors: the sprite folder of each job class, the action each
// state plays by job class, the special jobs, the gauges over companions
// and other actors, and the quest mark over an NPC.
#include "npc_fixture.h"
#include "platform/core/project_rand.h"
#include "ui/gauges/ui_gauges.h"

namespace {

bool Requested(const FakeActorNeighbours& res, const std::string& name)
{
    return std::find(res.requested.begin(), res.requested.end(), name) != res.requested.end();
}

TEST_F(NpcTest, SpriteFolderByJob)
{
    const std::string human = "\xc0\xce\xb0\xa3\xc1\xb7\\\xb8\xf6\xc5\xeb\\", monster = "\xb8\xf3\xbd\xba\xc5\xcd\\";
    struct Row {
        int job;
        std::string files;  // both files' name without the extension
        int tableJob;
    };
    const Row rows[] = {{100, "NPC\\lamp_keeper", 100},
                        {1002, monster + "moss_hopper", 1002},
                        {6020, human + "shieldling", 0},
                        {6005, "homun\\burrow_pup", 0},
                        {6052, "homun\\ember_wisp", 0}};
    for (const Row& row : rows) {
        m_res.requested.clear();
        CNpc& actor = Make(row.job);
        EXPECT_TRUE(Requested(m_res, row.files + ".spr")) << row.job;
        EXPECT_TRUE(Requested(m_res, row.files + ".act")) << row.job;
        EXPECT_EQ(actor.m_tableJob, row.tableJob) << row.job;
        EXPECT_FLOAT_EQ(actor.m_shadowScale, float(row.job) / 2) << row.job;  // the job's location radius
    }
}

// A job the job-name table does not hold (a packet's job out of range)
// names no file: it is not looked up, and the actor is left undrawn.
TEST_F(NpcTest, JobOutsideTheNameTableLoadsNoSprite)
{
    for (int job : {-7, 25018, 2000000000}) {
        m_res.requested.clear();
        CNpc& actor = Make(job);
        for (const std::string& name : m_res.requested)
            EXPECT_TRUE(name.empty() || name.find("villager") != std::string::npos) << job << " " << name;
        EXPECT_EQ(actor.GetSprRes(), nullptr);
        EXPECT_EQ(actor.GetActRes(), nullptr);
        EXPECT_TRUE(actor.OnProcess());
    }
}

// The special jobs draw no body after their appear record; a monster that
// appears hiding stays hidden.
TEST_F(NpcTest, AppearHidesTheSpecialJobsAndKeepsAHiddenActorHidden)
{
    for (int job : {45, 104, 111}) EXPECT_EQ(Make(job).m_showFlag, 0) << job;
    EXPECT_EQ(Make(1002).m_showFlag, 1);
    CNpc hiding;
    ACTOR_APPEAR_INFO info{};
    info.id = 5001;
    info.job = 1002;
    info.effectState = 1 << 1;
    hiding.SendMsg(nullptr, 4, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ(hiding.m_showFlag, 0);
}

TEST_F(NpcTest, StatesByJobClass)
{
    struct Row {
        int job, objectType, state;
        int action;       // base action entered
        int cellMessage;  // 12 registered, 13 forgotten, 0 neither
    };
    const Row rows[] = {
        // The NPC folder stands whatever the state, and keeps its cell.
        {100, 0, 2, 0, 12}, {100, 0, 3, 0, 12}, {100, 0, 1, 0, 12},
        // ... except job 565, animated like a monster.
        {565, 0, 2, 16, 12}, {565, 0, 3, 32, 13},
        {1002, 0, 0, 0, 12}, {1002, 0, 1, 8, 13}, {1002, 0, 2, 16, 12}, {1002, 0, 3, 32, 13}, {1002, 0, 4, 24, 12},
        {1002, 0, 10, 0, 0},
        // Human-bodied homunculi have their own actions.
        {6020, 0, 1, 8, 13}, {6020, 0, 2, 80, 12}, {6020, 0, 3, 64, 13}, {6020, 0, 4, 48, 0}, {6020, 0, 7, 96, 0},
        // State 7 by object type.
        {1002, 9, 7, 16, 0}, {1002, 8, 7, 40, 0}, {1002, 10, 7, 40, 0}};
    for (const Row& row : rows) {
        CNpc& actor = Make(row.job, row.objectType);
        m_mode.messages.clear();
        actor.SetState(row.state, 1);
        EXPECT_EQ(actor.m_baseAction, row.action) << row.job << " " << row.state;
        EXPECT_EQ(actor.m_state, row.state) << row.job;
        const bool registered = !m_mode.Sent(12).empty(), forgotten = !m_mode.Sent(13).empty();
        EXPECT_EQ(registered, row.cellMessage == 12) << row.job << " " << row.state;
        EXPECT_EQ(forgotten, row.cellMessage == 13) << row.job << " " << row.state;
    }
}

TEST_F(NpcTest, HomunculusAttacksWithItsJobsActions)
{
    CNpc& single = Make(6052, 8);
    for (int i = 0; i < 20; ++i) {
        single.SetState(2, 1);
        EXPECT_EQ(single.m_baseAction, 16);
    }
    // Other homunculi draw 48 or 16 from the project's dice, one draw each.
    CNpc& other = Make(6005, 8);
    qv::SeedRand(11);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(qv::Rand() % 2 == 0 ? 48 : 16);
    qv::SeedRand(11);
    std::vector<int> actions;
    for (int i = 0; i < 20; ++i) {
        other.SetState(2, 1);
        actions.push_back(other.m_baseAction);
    }
    EXPECT_EQ(actions, expected);
    EXPECT_NE(std::count(actions.begin(), actions.end(), 48), 0);
    EXPECT_NE(std::count(actions.begin(), actions.end(), 16), 0);
}

TEST_F(NpcTest, HurtDuringAnEmoteOnlyAdvancesTheMotion)
{
    CNpc& actor = Make(1002);
    actor.SetAction(40, 4, 1);
    actor.m_state = 7;
    actor.m_motionStartTime = 1234;
    m_res.now += 500;
    actor.SetState(4, 1);
    EXPECT_EQ(actor.m_state, 7);
    EXPECT_EQ(actor.m_motionStartTime, 1234u);
    EXPECT_EQ(actor.m_baseAction, 40);
}

// Job 111's click area and job 104's height come from the appear record
// and the ground however often the state changes.
TEST_F(NpcTest, SpecialJobsDeriveTheirSizesOnce)
{
    m_mode.groundHeight = -3.0f;
    CNpc& area = Make(111);
    for (int i = 0; i < 40; ++i) area.SetState(0, 1);
    EXPECT_EQ(area.m_clickWidth, 12);
    EXPECT_EQ(area.m_clickHeight, 8);
    CNpc& emitter = Make(104);
    emitter.SetState(0, 1);
    emitter.SetState(0, 1);
    EXPECT_FLOAT_EQ(emitter.m_position[1], -3.0f - 5 * 4);
}

TEST_F(NpcTest, MarkerLaunchesItsEffectOnceAndTakesNoCell)
{
    for (bool effectsOn : {true, false}) {
        m_res.effectOption = effectsOn;
        m_mode.messages.clear();
        CNpc& marker = Make(45);
        marker.SetState(0, 1);
        marker.SetState(2, 1);
        EXPECT_EQ(marker.m_xSize, 10);
        EXPECT_EQ(marker.m_ySize, 10);
        EXPECT_EQ(marker.m_showFlag, 0);  // no body
        EXPECT_EQ(marker.HasEffect(CNpc::kMarkerEffect), effectsOn);
        EXPECT_EQ(marker.m_effects.size(), effectsOn ? 1u : 0u);
        EXPECT_TRUE(m_mode.Sent(12).empty());
        EXPECT_TRUE(m_mode.Sent(13).empty());
    }
}

TEST_F(NpcTest, CompanionGaugesByObjectType)
{
    struct Row {
        int objectType;
        int height, kind;
        bool hp, sp, third;
    };
    const Row rows[] = {{8, 13, 8, true, true, true},
                        {7, 5, 7, false, false, true},
                        {9, 9, 0, true, true, false},
                        {10, 9, 0, true, true, false}};
    int32_t id = 7000;
    for (const Row& row : rows) {
        m_npc.companionIds.insert(++id);
        CNpc& actor = Make(1002, row.objectType, id);
        actor.SendMsg(nullptr, 34);
        UIPlayerGage* gauge = actor.m_companionGauge;
        ASSERT_NE(gauge, nullptr) << row.objectType;
        EXPECT_EQ(actor.m_hpGauge, nullptr);
        EXPECT_EQ(gauge->m_w, 60);
        EXPECT_EQ(gauge->m_h, row.height);
        EXPECT_EQ(gauge->m_gaugeKind, row.kind);
        EXPECT_EQ(gauge->m_hpPtrs[0] == &m_npc.values[0], row.hp);
        EXPECT_EQ(gauge->m_spPtrs[1] == &m_npc.values[3], row.sp);
        EXPECT_EQ(gauge->m_thirdPtrs[0] == &m_npc.values[4], row.third);
        actor.SendMsg(nullptr, 34);
        EXPECT_EQ(actor.m_companionGauge, gauge);  // made once
    }
}

TEST_F(NpcTest, OtherActorsGetAnHpGauge)
{
    CNpc& actor = Make(1002);
    actor.m_screenX = 200;
    actor.m_screenY = 100;
    actor.SendMsg(nullptr, 34, 35, 80);
    ASSERT_NE(actor.m_hpGauge, nullptr);
    EXPECT_EQ(actor.m_companionGauge, nullptr);
    EXPECT_EQ(actor.m_hpGauge->m_w, 60);
    EXPECT_EQ(actor.m_hpGauge->m_h, 5);
    EXPECT_EQ(actor.m_hpGauge->m_hp, 35);
    EXPECT_EQ(actor.m_hpGauge->m_maxHp, 80);
    EXPECT_EQ(actor.m_hpGauge->m_x, 170);
    EXPECT_EQ(actor.m_hpGauge->m_y, 112);
}

TEST_F(NpcTest, ThePlayersPetShowsItsGaugeEveryStepMadeOnce)
{
    m_session.petId = 7100;
    m_npc.companionIds.insert(7100);
    CNpc& pet = Make(1002, 7, 7100);
    pet.OnProcess();
    UIPlayerGage* gauge = pet.m_companionGauge;
    ASSERT_NE(gauge, nullptr);
    for (int i = 0; i < 5; ++i) pet.OnProcess();
    EXPECT_EQ(pet.m_companionGauge, gauge);
    CNpc& stranger = Make(1002, 7, 7101);
    stranger.OnProcess();
    EXPECT_EQ(stranger.m_companionGauge, nullptr);
    EXPECT_EQ(stranger.m_hpGauge, nullptr);
}

TEST_F(NpcTest, QuestMarkFollowsTheEntry)
{
    CNpc& npc = Make(100);
    m_npc.questMarks[5000] = {3, 4, 2, 1};
    npc.OnProcess();
    npc.OnProcess();
    ASSERT_EQ(m_mode.msgEffects.size(), 1u);
    RecordedMsgEffect* first = m_mode.MsgEffects()[0];
    EXPECT_EQ(first->m_madeKind, 38);
    EXPECT_EQ(first->m_actor, &npc);
    EXPECT_EQ(npc.m_questMarkKind, 2);

    m_npc.questMarks[5000] = {3, 4, 5, 1};
    npc.OnProcess();
    ASSERT_EQ(m_mode.msgEffects.size(), 2u);
    EXPECT_NE(first->m_remove, 0);
    RecordedMsgEffect* second = m_mode.MsgEffects()[1];
    EXPECT_EQ(second->m_madeKind, 41);
    EXPECT_EQ(second->m_remove, 0);
    EXPECT_EQ(npc.m_questMark, second);

    m_npc.questMarks[5000] = {3, 4, 9999, 0};
    npc.OnProcess();
    EXPECT_NE(second->m_remove, 0);
    EXPECT_EQ(npc.m_questMark, nullptr);
    EXPECT_EQ(npc.m_questMarkKind, CNpc::kNoQuestMark);
    EXPECT_EQ(npc.m_questMarkValue, 0);
    EXPECT_EQ(m_mode.msgEffects.size(), 2u);
}

// A mark that ended by itself (and may be gone) is forgotten, never told
// to end; the entry then shows a new one.
TEST_F(NpcTest, AQuestMarkThatEndedIsForgotten)
{
    CNpc& npc = Make(100);
    m_npc.questMarks[5000] = {0, 0, 2, 1};
    npc.OnProcess();
    m_mode.MsgEffects().at(0)->SendMsg(nullptr, CMsgEffect::kMsgRemove);
    m_mode.DeleteRemoved();  // deleted, it tells its actor 48
    EXPECT_EQ(npc.m_questMark, nullptr);
    npc.OnProcess();  // a message to the deleted mark would be a use after free
    ASSERT_EQ(m_mode.msgEffects.size(), 1u);
    EXPECT_EQ(m_mode.MsgEffects()[0]->m_madeKind, 38);
}

TEST_F(NpcTest, CommandedTargetMark)
{
    CNpc& target = Make(1002, 0, 5100);
    m_npc.commandedTarget = 5100;
    target.OnProcess();
    target.OnProcess();
    EXPECT_EQ(m_mode.msgEffects.size(), 1u);  // one mark of kind 31
    EXPECT_EQ(m_mode.MsgEffects()[0]->m_madeKind, 31);
    m_npc.commandedTarget = -1;
    target.OnProcess();
    EXPECT_NE(m_mode.MsgEffects()[0]->m_remove, 0);
}

} // namespace

// Movement and action packets and the user's move requests: what each
// packet hands the actor it names, and the bytes of requests 137 to 139.
#include <cstring>
#include <map>

#include "actors/actor_records.h"
#include "actors/skills/skill.h"
#include "actors/player.h"
#include "effects/classic/qvn_effect.h"
#include "fake_move_services.h"
#include "fake_player_neighbours.h"
#include "game/mode_messages.h"
#include "game_actor_fixture.h"
#include "game_fakes.h"
#include "packets/move_packets.h"
#include "pc_fixture.h"
#include "platform/core/project_rand.h"
#include "testserver/zone_moves.h"
#include "world/world.h"

using namespace gametest;

namespace {

// kUser becomes the session's account id and kOther the recording actor. kSecond is only ever a
// target id; no actor with it is added to the world.
constexpr uint32_t kUser = 7, kOther = 900, kSecond = 901;

// An actor that keeps what it is sent, with copies of the records.
class MoveActor final : public CGameActor {
public:
    bool OnProcess() override { return true; }
    // Messages 0, 11 and 7 carry a pointer in a. What it points to is copied during the call,
    // because the sender's record need not live until the test looks at it. Nothing is passed on
    // to CGameActor, so a message has no effect on the actor beyond being recorded.
    int SendMsg(CGameObject*, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) override {
        messages.push_back({message, a, b, c, d});
        if (message == 0) paths.push_back(*reinterpret_cast<const ACTOR_PATH_INFO*>(a));
        if (message == 11) actions.push_back(*reinterpret_cast<const ACTOR_ACTION_INFO*>(a));
        if (message == 7) speech.push_back(reinterpret_cast<const char*>(a));
        return 0;
    }
    struct Msg {
        int id;
        intptr_t a, b, c, d;
        // Lets whole message lists be compared, with all four arguments of each message included.
        bool operator==(const Msg&) const = default;
    };
    // For tests in which only the sequence of messages matters and not their arguments.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Msg& m : messages) ids.push_back(m.id);
        return ids;
    }
    std::vector<Msg> messages;
    std::vector<ACTOR_PATH_INFO> paths;
    std::vector<ACTOR_ACTION_INFO> actions;
    std::vector<std::string> speech;
};

// A skill object that keeps the lines it is given to say.
class TalkingSkill final : public CSkill {
public:
    int SendMsg(CGameObject*, int message, intptr_t a = 0, intptr_t = 0, intptr_t = 0, intptr_t = 0) override {
        if (message == 7) lines.push_back(reinterpret_cast<const char*>(a));
        return 0;
    }
    std::vector<std::string> lines;
};

class MoveTest : public GameModeTest {
protected:
    // The mode's world is used right after Enter(), so the player and the recording actor can only
    // be added once it has run. Player() dereferences the character made here, and every test
    // relies on it.
    MoveTest() {
        g_session.m_aid = int32_t(kUser);
        g_session.m_isEffectOn = 1;
        Enter();
        // The recording actors' game mode, not the game mode's own services.
        shell::Install<IActorGameMode>(&m_actorMode);
        mode->World()->CreatePlayer();
        m_actor = AddActor(kOther);
    }
    ~MoveTest() override {
        // The mode belongs to the base class, while the fakes are members of this one and are
        // destroyed before the base is. Leaving and releasing the mode here lets it shut down
        // while the fakes still exist.
        if (mode && mode->World()) mode->OnExit();
        mode.reset();
    }
    // The actor goes to the world as a raw pointer and no test deletes it. The returned pointer is
    // only for inspection and is good while the world keeps the actor.
    MoveActor* AddActor(uint32_t id) {
        auto* actor = new MoveActor;
        actor->m_id = id;
        mode->World()->AddActor(actor);
        return actor;
    }
    // Delivering only makes the packet available; the pump handles it. Doing both here means the
    // effects can be checked as soon as this returns.
    void Receive(const packets::Bytes& packet) {
        Deliver(packet);
        mode->PumpPackets();
    }
    CPlayer& Player() { return *mode->World()->m_player; }

    // Declared ahead of m_pc, which is constructed from it; members are built in the order of
    // declaration.
    FakeActorNeighbours m_res;
    FakeGameActorNeighbours m_session;
    RecordingActorGameMode m_actorMode{1024, 1024};
    FakePcNeighbours m_pc{m_res};
    FakePlayerNeighbours m_playerNeighbours;
    gametest::FakeMoveServices m_services;
    MoveActor* m_actor = nullptr;
};

TEST_F(MoveTest, ThePackedMoveFieldGivesStartGoalAndSubCell) {
    // Each row holds the start cell, the goal cell, the two sub-cell values and the server tick.
    // The third and fourth rows use unequal values, so swapped axes or a swapped start and goal
    // would show.
    const packets::MoveArgs rows[] = {
        {0, 0, 0, 0, 0, 0, 1},
        {1023, 1023, 1023, 1023, 15, 15, 2},  // the 10-bit limits
        {512, 3, 7, 1000, 4, 11, 3},
        {1, 1022, 1022, 1, 15, 0, 4},
    };
    for (const auto& m : rows) {
        Receive(packets::ActorMove(kOther, m));
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(m_actor->paths.empty());
        const ACTOR_PATH_INFO& p = m_actor->paths.back();
        EXPECT_EQ(std::vector<int32_t>({p.startTime, p.srcCellX, p.srcCellY, p.srcSubX, p.srcSubY, p.destCellX,
                                        p.destCellY}),
                  std::vector<int32_t>({int32_t(m.serverTick), m.startX, m.startY, m.subX, m.subY, m.goalX,
                                        m.goalY}));
    }
}

TEST_F(MoveTest, AnotherActorsWalkSyncsTheServerTimeEvenForAnUnknownActor) {
    // A jump of 500000 ms is far more than the test itself can take, so only a sync from the
    // packet can bring the session's time there.
    const uint32_t ahead = g_session.GetServerTime() + 500000;
    Receive(packets::ActorMove(4242, {1, 2, 3, 4, 8, 8, ahead}));
    EXPECT_GE(g_session.GetServerTime(), ahead - 72);  // the estimate runs 72 ms behind
    // The user's own id is not looked for among the others.
    Receive(packets::ActorMove(kUser, {20, 20, 22, 20, 8, 8, ahead}));
    // The user's character stays in state 0: a walk of the user is taken from the player's own
    // move packet, not from this one.
    EXPECT_EQ(Player().m_state, 0);
    EXPECT_TRUE(m_actor->paths.empty());
}

TEST_F(MoveTest, ThePlayersWalkReachesTheUsersCharacter) {
    // This packet names no actor; it is about the user. State 1 is the walking state, and cell 23
    // is the goal.
    Receive(packets::PlayerMove({20, 20, 23, 20, 8, 8, g_session.GetServerTime()}));
    EXPECT_EQ(Player().m_state, 1);
    EXPECT_EQ(Player().m_destCellX, 23);
}

TEST_F(MoveTest, StopsCarryTheFormFlag) {
    Receive(packets::ActorStop(kOther, 11, 12, false));
    Receive(packets::ActorStop(kOther, 13, 14, true));
    // The cell arrives in a and b and the form flag in d, while c stays 0.
    EXPECT_EQ(m_actor->messages, (std::vector<MoveActor::Msg>{{19, 11, 12, 0, 0}, {19, 13, 14, 0, 1}}));
}

TEST_F(MoveTest, ActionPacketsBuildTheActionRecord) {
    // An attack motion of 0 becomes 1440 in each row that has one. A damage motion of 0 becomes
    // 1440 for action type 8 but stays 0 for types 0 and 4. The damages 700000 and -2000000 do not
    // fit in 16 bits, so those rows fail if the field is read too narrowly. The flag byte 0x80
    // ends as 1 in the record.
    const struct {
        uint16_t id;
        packets::ActionArgs args;
        int32_t damage, second, attackMotion, damageMotion;
        uint8_t flag;
    } rows[] = {
        {0x008A, {kOther, kSecond, 5, 300, 200, 12, 3, 2, 0, 0}, 12, 3, 300, 200, 0},
        {0x008A, {kOther, kSecond, 5, 0, 0, -7, 0, 1, 0, 0}, -7, 0, 1440, 0, 0},       // type 0 keeps 0
        {0x008A, {kOther, kSecond, 5, 0, 0, 1, 0, 1, 4, 0}, 1, 0, 1440, 0, 0},         // so does type 4
        {0x008A, {kOther, kSecond, 5, 0, 0, 1, 0, 1, 8, 0}, 1, 0, 1440, 1440, 0},
        {0x02E1, {kOther, kSecond, 5, 1, 2, 700000, 90000, 1, 10, 0}, 700000, 90000, 1, 2, 0},
        {0x08C8, {kOther, kSecond, 5, 1, 2, -2000000, 5, 1, 0, 0x80}, -2000000, 5, 1, 2, 1},
        {0x08C8, {kOther, kSecond, 5, 1, 2, 3, 5, 1, 0, 0}, 3, 5, 1, 2, 0},
    };
    for (const auto& row : rows) {
        // The actor is shared by all rows, so its records are emptied to let exactly one be
        // expected per packet.
        m_actor->actions.clear();
        Receive(packets::ActorAction(row.id, row.args));
        ASSERT_EQ(m_actor->actions.size(), 1u) << std::hex << row.id;
        const ACTOR_ACTION_INFO& a = m_actor->actions[0];
        EXPECT_EQ(a.damage, row.damage);
        EXPECT_EQ(a.secondDamage, row.second);
        EXPECT_EQ(a.attackMotion, row.attackMotion);
        EXPECT_EQ(a.damageMotion, row.damageMotion);
        EXPECT_EQ(a.flag, row.flag);
        EXPECT_EQ(a.targetId, kSecond);
        EXPECT_EQ(a.action, uint32_t(row.args.action));
        // These actions are aimed at an actor, so the record's cell stays at -1.
        EXPECT_EQ(a.cellX, -1);
    }
    // A hit count is sign-extended from 16 bits.
    m_actor->actions.clear();
    // 0xFFFF read as a signed 16-bit number is -1, not 65535.
    Receive(packets::ActorAction(0x008A, {kOther, kSecond, 5, 1, 1, 1, 0, 0xFFFF, 8, 0}));
    EXPECT_EQ(m_actor->actions.at(0).count, -1);
}

TEST_F(MoveTest, DamageMinus30000IsIgnoredTalkIncluded) {
    // The line is set before the ignored packets, so their silence comes from the damage value and
    // not from a lack of words.
    m_services.monsterLine = "Grr, intruder!";
    Receive(packets::ActorAction(0x008A, {kOther, kSecond, 5, 0, 0, -30000, 0, 1, 0, 0}));
    Receive(packets::ActorAction(0x02E1, {kOther, kSecond, 5, 0, 0, -30000, 0, 1, 0, 0}));
    EXPECT_TRUE(m_actor->messages.empty());
    EXPECT_TRUE(windows.chatLines.empty());
    // Any other damage talks once: standing, at a new target, action 0.
    Receive(packets::ActorAction(0x008A, {kOther, kSecond, 5, 0, 0, 3, 0, 1, 0, 0}));
    EXPECT_EQ(m_actor->speech, std::vector<std::string>{"Grr, intruder!"});
    EXPECT_EQ(windows.chatLines, std::vector<std::string>{"Grr, intruder!"});
    // Not for action types 1..3, nor at its current target, nor into a muted chat.
    Receive(packets::ActorAction(0x008A, {kOther, kSecond, 5, 0, 0, 3, 0, 1, 2, 0}));
    // With the actor's target equal to the packet's target, the attack is not a new one and brings
    // no talk.
    m_actor->m_targetId = int32_t(kSecond);
    Receive(packets::ActorAction(0x008A, {kOther, kSecond, 5, 0, 0, 3, 0, 1, 0, 0}));
    // The target is cleared again so that the muted chat is the only thing that differs from the
    // first talking attack.
    m_actor->m_targetId = 0;
    m_services.muted = true;
    Receive(packets::ActorAction(0x008A, {kOther, kSecond, 5, 0, 0, 3, 0, 1, 0, 0}));
    // Muting holds back only the chat line: the actor has spoken twice, but the chat window still
    // shows the first line alone.
    EXPECT_EQ(m_actor->speech.size(), 2u);
    EXPECT_EQ(windows.chatLines.size(), 1u);
}

TEST_F(MoveTest, ThePetTalksOnAboutAQuarterOfTheUsersAttacks) {
    m_services.petOut = true;
    // A fixed seed makes the draws repeatable, so the share of talks does not change between runs.
    qv::SeedRand(40);
    auto& posted = ModeMsgs();
    posted.clear();
    constexpr int kAttacks = 400;
    for (int i = 0; i < kAttacks; ++i) {
        Player().m_state = 0;  // standing at no target: every attack may talk
        Player().m_targetId = 0;
        Receive(packets::ActorAction(0x008A, {kUser, kOther, 5, 0, 0, 3, 0, 1, 0, 0}));
    }
    std::vector<intptr_t> talk;
    // One talk posts two messages 148, so the count must be even and half of it is the number of
    // talks.
    for (auto [msg, a1] : posted)
        if (msg == 148) talk.push_back(a1);
    ASSERT_EQ(talk.size() % 2, 0u);
    const size_t talks = talk.size() / 2;
    // The band is 18 to 32 percent: of 400 attacks, more than 72 and fewer than 128 must talk,
    // with about 100 expected.
    EXPECT_GT(talks, size_t(kAttacks * 18 / 100));
    EXPECT_LT(talks, size_t(kAttacks * 32 / 100));
    EXPECT_EQ(talk[0], 4401);  // the talk, then the emotion
    EXPECT_EQ(talk[1], 15);
}

// The owner's events the parameter packets pass on (hurt 2, level-up 6):
// the pet's talk, then its emotion; no pet out, no words.
TEST_F(MoveTest, ThePetSpeaksOnItsOwnersEventsOnlyWhenOut) {
    auto& posted = ModeMsgs();
    for (const bool out : {true, false})
        for (const int event : {2, 6}) {
            m_services.petOut = out;
            posted.clear();
            // Called directly, without a packet. Unlike the attacks, nothing is left to chance
            // here: with the pet out, each event must give exactly this pair of messages.
            mode->MakePetSpeak(event);
            using Said = std::vector<std::pair<int, intptr_t>>;
            EXPECT_EQ(posted, (out ? Said{{148, 4401}, {148, 15}} : Said{})) << event << " " << out;
        }
}

TEST_F(MoveTest, RankNoticesOfTheUser) {
    // The line depends on crossing rank 10: 5 to 12 leaves the top ten and gives text 583, 12 to 8
    // enters it and gives text 582. A change on one side, such as 12 to 15, has no line but still
    // plays the sound. An unchanged rank does neither.
    const struct {
        uint32_t from, to;
        const char* line;
        bool sound;
    } rows[] = {
        {5, 12, "text 583", true},
        {12, 15, nullptr, true},
        {12, 8, "text 582", true},
        {8, 8, nullptr, false},
    };
    for (const auto& row : rows) {
        Player().m_pkRank = int32_t(row.from);
        windows.chatLines.clear();
        m_services.waves.clear();
        Receive(packets::RankNotice(kUser, row.to, 30));
        EXPECT_EQ(windows.chatLines, row.line ? std::vector<std::string>{row.line} : std::vector<std::string>{})
            << row.from << "->" << row.to;
        EXPECT_EQ(m_services.waves.size(), row.sound ? 1u : 0u) << row.from << "->" << row.to;
        EXPECT_EQ(Player().m_pkRank, int32_t(row.to));
        EXPECT_EQ(Player().m_pkRankTotal, 30);
        // Effect 159 follows the new rank and not the change, so it stays on when 8 is followed by
        // 8.
        EXPECT_EQ(Player().HasEffect(159), row.to <= 10);
    }
    // Rank one starts the time-attack clock once.
    Player().m_pkRank = 3;
    Receive(packets::RankNotice(kUser, 1, 30));
    const uint32_t since = g_session.m_rankOneSince;
    EXPECT_NE(since, 0u);
    // Time moves on between the two notices, so a clock started afresh would hold a different
    // value.
    clock.Advance(50);
    Receive(packets::RankNotice(kUser, 1, 30));
    EXPECT_EQ(g_session.m_rankOneSince, since);
    // Losing rank one sets the start time back to 0, which stands for a clock that is not running.
    Receive(packets::RankNotice(kUser, 2, 30));
    EXPECT_EQ(g_session.m_rankOneSince, 0u);
    // Off a ranking map nothing happens.
    m_services.rankMap = false;
    Receive(packets::RankNotice(kUser, 9, 30));
    // Still the 2 of the previous notice; the 9 was dropped.
    EXPECT_EQ(Player().m_pkRank, 2);
}

TEST_F(MoveTest, DevotionLinksOnlyWithEffectsOn) {
    // Overrides the 1 set by the fixture. With effects off, neither the messages nor the link
    // effects may appear.
    g_session.m_isEffectOn = 0;
    Receive(packets::DevotionLinks(kOther, {kSecond, 0, 0, 0, 0}));
    EXPECT_TRUE(m_actor->messages.empty());
    EXPECT_FALSE(m_actor->HasEffect(232));
    g_session.m_isEffectOn = 1;
    Receive(packets::DevotionLinks(kOther, {kSecond, 0, 905, 0, 0}));
    // One message 109 goes out for each of the five slots, the empty ones included.
    EXPECT_EQ(m_actor->Ids(), std::vector<int>(5, 109));
    int links = 0;
    for (CLaunchedEffect* effect : m_actor->m_effects) links += effect && effect->GetType() == 232;
    // Only the two slots with an id get a link. Neither id belongs to an actor in the world, so
    // the link does not wait for its target to appear.
    EXPECT_EQ(links, 2);
}

TEST_F(MoveTest, TheUsersRevivalClearsTheActionLockAndTheDeadFlag) {
    mode->m_actionLocked = mode->m_isPlayerDead = 1;
    Receive(packets::ActorRevive(kOther));
    EXPECT_EQ(m_actor->Ids(), std::vector<int>{98});
    // Another actor's revival reaches that actor as message 98 and leaves the user's lock alone.
    EXPECT_EQ(mode->m_actionLocked, 1);
    Receive(packets::ActorRevive(kUser));
    EXPECT_EQ(mode->m_actionLocked, 0);
    EXPECT_EQ(mode->m_isPlayerDead, 0);
}

TEST_F(MoveTest, SmallNoticesReachTheActorTheyName) {
    Receive(packets::ActorTurn(kOther, 2, 3));
    // Direction 3 in steps of 45 degrees, turned by half a circle: 135 + 180 = 315. The head value
    // 2 goes separately, as message 100.
    EXPECT_EQ(m_actor->m_rotation, 3 * 45 + 180);
    Receive(packets::ActorEmotion(kOther, 9));
    // From here the actor's emotions are dropped, so emotion 9 is in the list below and 10 is not.
    // The notices that follow still get through.
    m_services.ignored.insert(int32_t(kOther));
    Receive(packets::ActorEmotion(kOther, 10));
    Receive(packets::IdNotice(0x010C, kOther));
    Receive(packets::IdNotice(0x01B9, kOther));
    Receive(packets::ActorProgress(kOther, 0, 3));
    Receive(packets::IdNotice(0x010C, 4242));  // nobody
    // The progress value 3 arrives multiplied by 1000, as 3000. The notice for id 4242 adds no
    // entry.
    EXPECT_EQ(m_actor->messages, (std::vector<MoveActor::Msg>{{100, 2, 0, 0, 0},
                                                              {21, 9, 0, 0, 0},
                                                              {36, 0, 0, 0, 0},
                                                              {84, 0, 0, 0, 0},
                                                              {87, 0, 0, 0, 0},
                                                              {83, 0, 0, 0, 0},
                                                              {82, 3000, 0, 0, 0}}));
    m_actor->messages.clear();
    Receive(packets::OutOfRange(kOther, 30, 31, 20, 21, 9));
    EXPECT_EQ(g_session.m_attackRange, 9);
    // Only the first cell, 30 and 31, is passed to the actor; 20 and 21 do not appear in its
    // message. The range goes to the session, and the named actor becomes the player's pending
    // target.
    EXPECT_EQ(m_actor->messages, (std::vector<MoveActor::Msg>{{61, 30, 31, 0, 0}}));
    EXPECT_EQ(Player().m_pendingTargetId, int32_t(kOther));

}

TEST_F(MoveTest, ASkillObjectsTalkNeverReadsPastThePacket) {
    auto* talker = new TalkingSkill;
    // The id is how the packet finds the skill object. The world takes the raw pointer, and the
    // test does not delete it.
    talker->m_id = 77;
    mode->World()->AddSkill(talker);
    Receive(packets::SkillObjectTalk(77, "Mind the step"));
    // 80 bytes without a terminating zero: the text ends with the field.
    Receive(packets::SkillObjectTalk(77, std::string(90, 'x')));
    // A buffer cut short ends the text at its last byte.
    const packets::Bytes whole = packets::SkillObjectTalk(77, std::string(80, 'y'));
    // The text starts after 2 bytes of packet id and 4 of object id, so a cut at 20 bytes leaves
    // 20 - 6 = 14 characters.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 20);
    // Goes past the pump so that the handler gets the shortened buffer together with its true
    // length.
    mode->DispatchPacket(cut.data(), int(cut.size()));
    EXPECT_EQ(talker->lines, (std::vector<std::string>{"Mind the step", std::string(80, 'x'), std::string(14, 'y')}));
    Receive(packets::SkillObjectTalk(78, "nobody"));
    // Id 78 matches no object, so its text reaches nobody and the count stays at 3.
    EXPECT_EQ(talker->lines.size(), 3u);
}

TEST_F(MoveTest, AGroundItemGoneLeavesThePickUpList) {
    mode->m_pickupRequested = {5, 6};
    Receive(packets::IdNotice(0x00A1, 5));
    // Only the id that is gone leaves the list; the request for 6 still stands.
    EXPECT_EQ(mode->m_pickupRequested, std::list<int32_t>{6});
}

TEST_F(MoveTest, WalkRequestsPackTheCell) {
    const struct {
        int x, y;
    } rows[] = {{0, 0}, {1023, 1023}, {300, 517}};
    for (const auto& row : rows) {
        mode->SendMsg(mode_msg::kWalk, row.x, row.y);
        // Sent() hands over what was sent since the last call, so each row sees its own request
        // alone.
        const std::vector<uint8_t> sent = Sent();
        EXPECT_EQ(sent, packets::WalkRequest(row.x, row.y)) << row.x << "," << row.y;
    }
    // The loop compares the mode with the helper; these literal bytes check the helper itself.
    // After the packet id come 10 bits of x, 10 bits of y and four zero bits, so the largest cell
    // ends in 0xF0.
    EXPECT_EQ(packets::WalkRequest(1023, 1023), (std::vector<uint8_t>{0x93, 0x08, 0xFF, 0xFF, 0xF0}));
    // 300 >> 2 is 75. The two low bits of 300 are 0 and 517 >> 4 is 32, which gives 0x20. The low
    // four bits of 517 are 5, moved up to 0x50.
    EXPECT_EQ(packets::WalkRequest(300, 517), (std::vector<uint8_t>{0x93, 0x08, 75, 0x20, 0x50}));
}

TEST_F(MoveTest, TurnAndActionRequests) {
    mode->SendMsg(mode_msg::kTurn, 5, 2);
    // The arguments change places on the wire: the second one, 2, goes first as a 16-bit value,
    // then the 5 in one byte.
    EXPECT_EQ(Sent(), (std::vector<uint8_t>{0x51, 0x09, 2, 0, 5}));
    mode->SendMsg(mode_msg::kAction, 7, 0x01020304);
    // The target id goes out low byte first, followed by the action in one byte.
    EXPECT_EQ(Sent(), (std::vector<uint8_t>{0x91, 0x08, 4, 3, 2, 1, 7}));
    // The skill lock refuses plain and continuous actions, not sitting.
    Player().m_skillLocked = 1;
    mode->SendMsg(mode_msg::kAction, 0, 55);
    mode->SendMsg(mode_msg::kAction, 7, 55);
    // A refused action sends nothing and puts text 1885 into the chat instead, once per attempt.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(windows.chatLines, (std::vector<std::string>{"text 1885", "text 1885"}));
    mode->SendMsg(mode_msg::kAction, 2, 55);
    EXPECT_EQ(Sent(), (std::vector<uint8_t>{0x91, 0x08, 55, 0, 0, 0, 2}));
}

// The road of one walk: the user's walk to a cell becomes mode message 138,
// its request reaches the loopback server, whose path walks the character.
TEST_F(MoveTest, AWalkedCellIsReachedThroughTheLoopbackServer) {
    testserver::ZoneMoves server;
    server.expectsWalk = true;
    server.walkX = 23;
    server.walkY = 20;
    // The cell the server takes as the user's position, matching the start of the walk to 23, 20.
    int userX = 20, userY = 20;
    // Message 17 asks the character to walk. It answers by posting message 138 to the recording
    // game mode, from which the test carries it to the real one.
    Player().SendMsg(&Player(), 17, 23, 20);
    const auto walks = m_actorMode.Sent(138);
    ASSERT_EQ(walks.size(), 1u);
    // The actors' game mode hands its messages to the game mode.
    mode->SendMsg(mode_msg::kWalk, walks[0].a, walks[0].b);
    const auto answers = testserver::AnswerZoneMoves(server, Sent(), m_session.serverTime, userX, userY);
    ASSERT_EQ(answers.size(), 1u);
    // The request must have been unpacked to the cell the server was told to expect.
    EXPECT_EQ(server.wrongWalks, 0);
    Receive(answers[0]);
    ASSERT_EQ(Player().m_state, 1);

    int32_t cellX = 0, cellY = 0;
    // 20 steps of 50 ms make 1000 ms, against the 450 ms the walk needs.
    for (int step = 0; step < 20; ++step) {  // 3 cells of 150 ms and a margin
        // Server time and the local clock advance together before each step, so the character sees
        // consistent times.
        m_session.serverTime += 50;
        m_res.now += 50;
        Player().OnProcess();
    }
    // Elements 0 and 2 are the ground coordinates; the height between them does not affect the
    // cell.
    m_actorMode.WorldToCell(Player().m_position[0], Player().m_position[2], cellX, cellY);
    EXPECT_EQ(std::make_pair(cellX, cellY), std::make_pair(23, 20));
    EXPECT_EQ(Player().m_state, 0);
}

} // namespace

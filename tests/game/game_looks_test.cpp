// Looks, state words, others' hit points, shop titles, teams, fonts, combo
// timing and member marks as the zone server sends them, and the zone entry
// accepted after a move to another zone server.
#include <string>
#include <vector>

#include "../session/recording_session_windows.h"
#include "actors/actor_records.h"
#include "actors/skills/skill.h"
#include "actors/player.h"
#include "fake_player_neighbours.h"
#include "game_actor_fixture.h"
#include "game_fakes.h"
#include "pc_fixture.h"
#include "packets/character_packets.h"
#include "world/world.h"

using namespace gametest;

namespace {

// The fixture makes 7 the session's own account id and gives 900 to the recording actor, so the id
// in a packet decides whether the session or that actor is expected to change.
constexpr uint32_t kUser = 7, kOther = 900;
// Which range an item id falls in matters below: 2105 in the high half of a weapon value counts as
// a shield, 1104 there does not.
constexpr int32_t kShieldItem = 2105, kSwordItem = 1104;

// An actor that writes down every look operation it is given and keeps the
// messages it is sent.
class LookActor final : public CGameActor {
public:
    bool OnProcess() override { return true; }
    // The look overrides only log and store nothing, so a field such as m_job changes on this
    // actor only when the packet handler writes it directly.
    void SetJobLook(int job, int sex, int third) override { Log("job look", job, sex, third); }
    void SetHeadSprite(int v) override { Log("head", v); }
    void SetWeaponSprite(int v) override { Log("weapon", v); }
    void SetWeaponPairSprite(int v) override { Log("weapon pair", v); }
    void SetAccessory1Sprite(int v) override { Log("accessory1", v); }
    void SetAccessory2Sprite(int v) override { Log("accessory2", v); }
    void SetAccessory3Sprite(int v) override { Log("accessory3", v); }
    void SetShieldSprite(int v) override { Log("shield", v); }
    void SetLookValue9(int v) override { Log("value9", v); }
    void UpdateImfName() override { Log("imf"); }
    void UpdateHeadPaletteName() override { Log("head palette name"); }
    void UpdateBodyPaletteName() override { Log("body palette name"); }
    void SetBodyPalette(int v) override { Log("body palette", v); }
    void SetHeadPalette(int v) override { Log("head palette", v); }
    void SetMarkValue(int v) override { Log("mark", v); }
    void SetRobe(int robe, int keep) override { Log("robe", robe, keep); }
    void SetGuildInfo(int32_t guild, int32_t version) override { Log("guild", guild, version); }
    // What the parameters mean depends on the message number. Messages that match no branch are
    // logged by number alone, as "msg 54".
    int SendMsg(CGameObject*, int message, intptr_t a = 0, intptr_t b = 0, intptr_t = 0, intptr_t = 0) override {
        std::string call = "msg " + std::to_string(message);
        // Here the first parameter is a pointer to the state record. It is turned into text during
        // the call, so the log never depends on how long the sender keeps the record.
        if (message == 43) {
            const auto& w = *reinterpret_cast<const ACTOR_STATE_WORDS*>(a);
            // The order is body, effect, health, pick tag, which differs from the packet's order;
            // the expected strings rely on it.
            call += Args({w.bodyState, w.effectState, w.healthState, w.pickTag});
        } else if (message == 55 || message == 141) {
            // These two carry a pointer to zero-terminated text, copied here for the same reason.
            call += " " + std::string(reinterpret_cast<const char*>(a));
        } else if (message == 34) {
            call += Args({int(a), int(b)});
        }
        ops.push_back(call);
        return 0;
    }
    std::vector<std::string> ops;

private:
    // Every value gets a space in front, so {1, 3} becomes " 1 3" and can be appended to the
    // operation's name without a separator.
    static std::string Args(std::initializer_list<int> values) {
        std::string text;
        for (int v : values) text += " " + std::to_string(v);
        return text;
    }
    void Log(const char* op, std::initializer_list<int> values) { ops.push_back(op + Args(values)); }
    void Log(const char* op) { ops.emplace_back(op); }
    // The braces select the initializer_list overload, which C++ prefers for a braced argument;
    // without them this function would call itself for ever.
    void Log(const char* op, int a) { Log(op, {a}); }
    void Log(const char* op, int a, int b) { Log(op, {a, b}); }
    void Log(const char* op, int a, int b, int c) { Log(op, {a, b, c}); }
};

// A skill object that keeps the messages it is sent.
class JobSkill final : public CSkill {
public:
    // Only the message number and the first parameter are kept, which is enough to see the job
    // that was passed on.
    int SendMsg(CGameObject*, int message, intptr_t a = 0, intptr_t = 0, intptr_t = 0, intptr_t = 0) override {
        messages.push_back({message, int(a)});
        return 0;
    }
    std::vector<std::pair<int, int>> messages;
};

// Runs the game mode on an entered map with the user's character and one recording actor. Tests
// feed it packets through Receive, then look at the session, the actor's log and the recorded
// window calls.
class LooksTest : public GameModeTest {
protected:
    // The account id, map name and session windows are set before the map is entered and the
    // player created. The recorders are cleared last, so that calls made during set-up do not
    // count in a test.
    LooksTest() {
        g_session.m_aid = int32_t(kUser);
        // No companion is set, so an id used in a test is an ordinary actor's unless the test
        // assigns it, as the hit point test does with 800.
        g_session.m_homunId = g_session.m_merId = g_session.m_petId = -1;
        std::snprintf(g_session.m_curMap, sizeof g_session.m_curMap, "tarnwick01");
        shell::Install<ISessionWindows>(&sessionWindows);
        Enter();
        mode->World()->CreatePlayer();
        other = new LookActor;
        other->m_id = kOther;
        other->m_job = 1002;
        mode->World()->AddActor(other);
        sessionWindows.calls.clear();
        windows.closed.clear();
        windows.windowMsgs.clear();
    }
    ~LooksTest() override {
        // The world goes before the neighbours of its actors.
        if (mode && mode->World()) mode->OnExit();
        // The mode belongs to the base class and would otherwise outlive the neighbour members
        // declared below, which are destroyed right after this body.
        mode.reset();
        // The installed pointer refers to a member of this fixture, so it has to be withdrawn
        // before that member is gone.
        shell::Install<ISessionWindows>(nullptr);
    }
    // Delivers and pumps in one step, so the packet's effects can be checked on the next line.
    void Receive(const packets::Bytes& packet) {
        Deliver(packet);
        mode->PumpPackets();
    }
    // Counts since the end of set-up; the calls are not cleared between packets, so expectations
    // within a test add up.
    int Redraws() const {
        return int(std::count(sessionWindows.calls.begin(), sessionWindows.calls.end(), "redraw players"));
    }
    // Hands over the log and leaves it empty, so each check sees just the operations since the
    // previous one.
    std::vector<std::string> TakeOps() { return std::exchange(other->ops, {}); }
    CPlayer& Player() { return *mode->World()->m_player; }

    // The user's character's neighbours.
    FakeActorNeighbours resources;
    FakeGameActorNeighbours actorSession;
    // Built on resources, which therefore has to stay declared above it.
    FakePcNeighbours pcNeighbours{resources};
    FakePlayerNeighbours playerNeighbours;
    RecordingSessionWindows sessionWindows;
    LookActor* other = nullptr;  // owned by the world
};

TEST_F(LooksTest, TheBodyPaletteFollowsTheJobChangeRules) {
    const struct {
        bool wide;
        int32_t palette, job, expected;
    } rows[] = {
        {false, 3, 8, 3},     // a palette of 2 or more stays
        {false, 1, 8, 0},     // below 2 it resets
        {false, 1, 40, 0},    // the 8-bit form knows no mounted palette
        {true, 1, 4002, 1},   // a mounted job keeps palette 1
        {true, 0, 4007, 1},
        {true, 1, 4008, 0},   // just past the mounted jobs
        {true, 5, 4003, 5},
    };
    for (const auto& row : rows) {
        g_session.m_bodyPalette = row.palette;
        // The job starts from 0 in each row, so every packet is a real change; the 32-bit form
        // treats a repeated job differently.
        g_session.m_job = 0;
        // The 8-bit form can carry only jobs up to 255, so the rows with jobs such as 4002 have to
        // be wide; cut to a byte, 4002 would arrive as 162.
        Receive(row.wide ? packets::LookChange32(kUser, 0, row.job) : packets::LookChange(kUser, 0, uint8_t(row.job)));
        EXPECT_EQ(g_session.m_bodyPalette, row.expected) << row.palette << " " << row.job;
        EXPECT_EQ(g_session.m_job, row.job);
    }
}

TEST_F(LooksTest, TheSameJobAgainRedrawsNothingButTheActorTakesIt) {
    // The session and the actor start with different jobs to show which one is compared: the
    // packet's 12 equals the session's job, so nothing is redrawn, yet the actor still moves from
    // 1 to 12.
    g_session.m_job = 12;
    Player().m_job = 1;
    Receive(packets::LookChange32(kUser, 0, 12));
    EXPECT_EQ(Redraws(), 0);
    EXPECT_EQ(Player().m_job, 12);
    // The 8-bit form redraws whatever the job was.
    Receive(packets::LookChange(kUser, 0, 12));
    EXPECT_EQ(Redraws(), 1);
    // Another actor's job change: the job, then the three names.
    Receive(packets::LookChange32(kOther, 0, 4012));
    // The job is written straight into the field; the log below holds the three name updates and
    // no "job look".
    EXPECT_EQ(other->m_job, 4012);
    EXPECT_EQ(TakeOps(), (std::vector<std::string>{"imf", "head palette name", "body palette name"}));
}

TEST_F(LooksTest, TheWeaponHalvesSplitIntoWeaponAndShield) {
    // Packs two item ids into one value, the first in the low 16 bits: pair(1104, 2105) is 2105 *
    // 65536 + 1104 = 137954384. The shift is done unsigned to keep it clear of the sign bit.
    const auto pair = [](int32_t low, int32_t high) { return int32_t(uint32_t(high) << 16 | uint32_t(low)); };
    // The user's copy: a shield in the high word with a weapon in the low one.
    g_session.m_shield = 9;
    Receive(packets::LookChange32(kUser, 2, pair(kSwordItem, kShieldItem)));
    EXPECT_EQ(g_session.m_shield, kShieldItem);
    EXPECT_EQ(g_session.m_weapon, pair(kSwordItem, kShieldItem));
    // Without a weapon the shield stays.
    Receive(packets::LookChange32(kUser, 2, pair(0, 2110)));
    // The low half is 0, so 2110 is not taken as the shield, although the weapon field still
    // stores the whole value.
    EXPECT_EQ(g_session.m_shield, kShieldItem);
    EXPECT_EQ(g_session.m_weapon, pair(0, 2110));
    // A weapon in the high word is no shield.
    Receive(packets::LookChange32(kUser, 2, pair(kSwordItem, kSwordItem)));
    EXPECT_EQ(g_session.m_shield, kShieldItem);

    // Another actor: the pair goes whole only to the dual-wielding jobs.
    const struct {
        // Job 7 gets only the low half as its weapon, while 12 and 4101 get the packed value. The
        // shield is handled apart from that: 2105 in the high half sets it, 0 clears it, and a
        // sword there leaves it untouched.
        int32_t job, value;
        std::vector<std::string> ops;
    } rows[] = {
        {7, pair(kSwordItem, kShieldItem), {"weapon pair 1104", "shield 2105"}},
        {7, pair(kSwordItem, 0), {"weapon pair 1104", "shield 0"}},
        {7, pair(kSwordItem, kSwordItem), {"weapon pair 1104"}},
        {12, pair(kSwordItem, kSwordItem), {"weapon pair " + std::to_string(pair(kSwordItem, kSwordItem))}},
        {4101, pair(kSwordItem, kShieldItem), {"weapon pair " + std::to_string(pair(kSwordItem, kShieldItem)),
                                               "shield 2105"}},
    };
    for (const auto& row : rows) {
        // The split is chosen by the job the actor has when the packet arrives, so it is set
        // first.
        other->m_job = row.job;
        Receive(packets::LookChange32(kOther, 2, row.value));
        EXPECT_EQ(TakeOps(), row.ops) << row.job << " " << row.value;
    }
    // The 8-bit form sets the weapon alone.
    Receive(packets::LookChange(kOther, 2, 3));
    // This goes to the plain weapon setter, not the pair setter, and no shield call follows.
    EXPECT_EQ(TakeOps(), std::vector<std::string>{"weapon 3"});
}

TEST_F(LooksTest, EachLookTypeReachesItsLayer) {
    const struct {
        bool wide;
        int type;
        int32_t value;
        // The expected calls in their exact order; an empty list means the type must not touch the
        // actor at all. Type 8 shows that the two forms differ: it sets the shield in the 8-bit
        // form and does nothing in the 32-bit one.
        std::vector<std::string> ops;
    } rows[] = {
        {false, 1, 5, {"head 5", "imf", "head palette name"}},
        {false, 3, 11, {"accessory1 11"}},
        {false, 4, 12, {"accessory2 12"}},
        {false, 5, 13, {"accessory3 13"}},
        {false, 6, 2, {"head palette 2"}},
        {false, 7, 3, {"body palette 3"}},
        {false, 8, 4, {"shield 4"}},
        {false, 9, 4, {}},  // the 32-bit form's types change nothing here
        {false, 12, 4, {}},
        {true, 8, 4, {}},
        {true, 9, 77, {"value9 77"}},
        {true, 11, 1, {"accessory1 0", "accessory2 0", "accessory3 0", "robe 0 0"}},
        {true, 12, 900, {"robe 900 0"}},
        {true, 200, 1, {}},
    };
    for (const auto& row : rows) {
        Receive(row.wide ? packets::LookChange32(kOther, row.type, row.value)
                         : packets::LookChange(kOther, row.type, uint8_t(row.value)));
        EXPECT_EQ(TakeOps(), row.ops) << row.wide << " " << row.type;
    }
    // The user's headgear is cleared by type 11, robe included.
    g_session.m_accessory1 = g_session.m_accessory2 = g_session.m_accessory3 = g_session.m_robe = 5;
    // The value plays no part in type 11: the table above sends 1 and this sends 0, and both clear
    // everything.
    Receive(packets::LookChange32(kUser, 11, 0));
    EXPECT_EQ(std::vector<int32_t>({g_session.m_accessory1, g_session.m_accessory2, g_session.m_accessory3,
                                    g_session.m_robe}),
              std::vector<int32_t>(4, 0));
    Receive(packets::LookChange(kUser, 7, 4));
    EXPECT_EQ(g_session.m_bodyPalette, 4);
}

TEST_F(LooksTest, AJobChangeWithoutAnActorGoesToTheSkillObjectOfTheId) {
    auto* skill = new JobSkill;
    // No actor has the id 5000, so the lookup has to fall through to the skill.
    skill->m_id = 5000;
    mode->World()->AddSkill(skill);
    Receive(packets::LookChange(5000, 0, 40));
    Receive(packets::LookChange(5000, 1, 40));  // only the job
    Receive(packets::LookChange32(5000, 0, 4000));
    // Both packet forms pass the job on as message 47. The type 1 packet in between leaves no
    // entry.
    EXPECT_EQ(skill->messages, (std::vector<std::pair<int, int>>{{47, 40}, {47, 4000}}));
}

TEST_F(LooksTest, StateWordsOfTheUserEmptyTheCartWithoutOne) {
    g_session.m_cartType = 0;
    // Window 10 has to be open for the message expected below.
    windows.open = {10};
    // The second round sends the very same words, which shows that the cart is emptied on every
    // packet and not just when a state changes.
    for (int round = 0; round < 2; ++round) {
        g_session.m_cartList.emplace_back();
        Receive(packets::StateWords({kUser, 1, 2, -3, 1}));
        EXPECT_TRUE(g_session.m_cartList.empty());
    }
    EXPECT_EQ(std::count(windows.closed.begin(), windows.closed.end(), 40), 2);
    EXPECT_EQ(std::count(windows.windowMsgs.begin(), windows.windowMsgs.end(), std::pair{10, 60}), 2);
    // The packet gives body, health and effect in this order, and the negative effect word keeps
    // its sign.
    EXPECT_EQ(std::vector<int32_t>({g_session.m_bodyState, g_session.m_healthState, g_session.m_effectState}),
              std::vector<int32_t>({1, 2, -3}));
    // With a cart the list stays.
    g_session.m_cartType = 1;
    g_session.m_cartList.emplace_back();
    // 0x12345 does not fit in 16 bits, so this also shows that the wide form keeps the upper part
    // of the effect word.
    Receive(packets::StateWords32({kUser, 0, 0, 0x12345, 0}));
    EXPECT_EQ(g_session.m_cartList.size(), 1u);
    EXPECT_EQ(g_session.m_effectState, 0x12345);
    // The session is global and outlives the test, so the cart is taken away again.
    g_session.m_cartType = 0;
}

TEST_F(LooksTest, StateWordsReachTheActorInTheRecordsOrder) {
    Receive(packets::StateWords({kOther, 1, 2, 3, 1}));
    Receive(packets::StateWords32({kOther, 4, 5, 0x10000, 0}));
    // The packet's 1, 2, 3, 1 is logged as 1 3 2 1, because the record puts the effect word before
    // the health word. The 65536 is 0x10000, which needs the 32-bit form.
    EXPECT_EQ(TakeOps(), (std::vector<std::string>{"msg 43 1 3 2 1", "msg 43 4 65536 5 0"}));
    // Another actor's words leave the cart alone.
    EXPECT_EQ(std::count(windows.closed.begin(), windows.closed.end(), 40), 0);
}

TEST_F(LooksTest, ShopTitlesAreReadWithinTheirField) {
    // A title of 80 equal characters: the expected text is exactly these 80, so a reader that ran
    // on into following bytes or cut the end would fail.
    const std::string full(80, 'k');
    Receive(packets::VendingTitle(kOther, full));
    Receive(packets::BuyingTitle(kOther, "Fresh Reeds"));
    Receive(packets::VendingTitleGone(kOther));
    Receive(packets::BuyingTitleGone(kOther));
    // 55 and 141 bring the vending and buying titles with their text; 54 and 142 take them away
    // and carry none.
    EXPECT_EQ(TakeOps(), (std::vector<std::string>{"msg 55 " + full, "msg 141 Fresh Reeds", "msg 54", "msg 142"}));
    // The user's own id is no other actor.
    Receive(packets::VendingTitle(kUser, "Mine"));
    EXPECT_TRUE(TakeOps().empty());
}

TEST_F(LooksTest, HitPointsOfCompanionsChangeNothing) {
    g_session.m_homunId = 800;
    auto* homun = new LookActor;
    homun->m_id = 800;
    mode->World()->AddActor(homun);
    // These three packet forms recognise the id 800 as the user's own companion and send it
    // nothing, whereas MemberHp further down does reach it.
    Receive(packets::ActorHp(800, 10, 20));
    Receive(packets::ActorHpNamed(800, "Pip", 10, 20));
    Receive(packets::MemberHp32(800, 10, 20));
    EXPECT_TRUE(homun->ops.empty());
    // 0x0106 skips only the mercenary.
    Receive(packets::MemberHp(800, 11, 21));
    EXPECT_EQ(homun->ops, std::vector<std::string>{"msg 34 11 21"});

    // With window 34 open, the hit points are also passed on to it.
    windows.open = {34};
    Receive(packets::ActorHp(kOther, 70000, 90000));
    Receive(packets::ActorHpNamed(kOther, "Moss", 30, 40));
    Receive(packets::MemberHp32(kOther, 5, 6));
    EXPECT_EQ(TakeOps(), (std::vector<std::string>{"msg 34 70000 90000", "msg 34 30 40", "msg 34 5 6"}));
    ASSERT_FALSE(windows.windowMsgArgs.empty());
    // The last entry comes from the MemberHp32 packet: window 34 gets message 6 with the arguments
    // 34, the id 900, and the hit points 5 and 6.
    EXPECT_EQ(windows.windowMsgArgs.back(), (std::array<intptr_t, 6>{34, 6, 34, intptr_t(kOther), 5, 6}));
}

TEST_F(LooksTest, TeamFontComboAndActorParameters) {
    Receive(packets::ActorTeam(kUser, "Me", 0x0102));
    // Only the low byte counts for the user: 0x0102 gives team 2. The other actor's team is then
    // compared with it, 3 being another side and 2 the same.
    EXPECT_EQ(g_session.m_team, 2);
    Receive(packets::ActorTeam(kOther, "Foe", 3));
    EXPECT_EQ(other->m_team, 3);
    EXPECT_NE(other->m_wordWnd, nullptr);  // another side shows its word display
    Receive(packets::ActorTeam(kOther, "Friend", 2));
    EXPECT_EQ(other->m_wordWnd, nullptr);

    Receive(packets::ActorFont(kUser, 0x0104));
    Receive(packets::ActorFont(kOther, 0x0105));
    // The user's font is cut to its low byte, 0x0104 giving 4, while the other actor keeps the
    // full 0x0105.
    EXPECT_EQ(g_session.m_playerFont, 4);
    EXPECT_EQ(other->m_fontType, 0x0105);

    Receive(packets::ComboDelay(kOther, 300));
    Receive(packets::ComboDelay(kOther, 500));
    Receive(packets::ComboDelay(kUser, 200));
    // The table holds one entry per id: the later 500 replaces the 300 for the same actor and does
    // not add a second entry.
    EXPECT_EQ(g_session.m_motionByKeyTable, (std::vector<std::pair<int32_t, int32_t>>{{int32_t(kOther), 500},
                                                                                     {int32_t(kUser), 200}}));
    EXPECT_EQ(g_session.GetMotionByKey(int32_t(kOther)), 500);
    // The end time is the moment of arrival plus the delay; the exact match relies on the clock
    // standing still between the packet and this check.
    EXPECT_EQ(other->m_comboEndTime, clock.NowMs() + 500);
    EXPECT_EQ(Player().m_comboEndTime, clock.NowMs() + 200);

    Receive(packets::MonsterClass(kOther, 1010));
    Receive(packets::ActorParameter(kOther, 4, 9));
    Receive(packets::ActorParameter(kOther, 5, 9));
    Receive(packets::ActorEmblem(kOther, 31, 2));
    // Four packets leave three operations: parameter 4 sets the mark, parameter 5 is ignored.
    EXPECT_EQ(TakeOps(), (std::vector<std::string>{"job look 1010 0 0", "mark 9", "guild 31 2"}));
}

TEST_F(LooksTest, MemberMarksFollowTheirMap) {
    Receive(packets::PartyMemberCell(kOther, "Moss", 40, 41));
    Receive(packets::PartyMemberCell(kUser, "Me", 1, 1));
    Receive(packets::GuildMemberCell(kOther, 50, 51));
    // The user's own cell is not kept as a party mark. Party and guild cells go to separate maps,
    // so one actor can have a mark in both.
    EXPECT_EQ(mode->m_partyMarks.count(int32_t(kUser)), 0u);
    EXPECT_EQ(mode->m_partyMarks.at(int32_t(kOther)).x, 40);
    EXPECT_EQ(mode->m_otherMarks.at(int32_t(kOther)).y, 51);
    // Still here: listed, the mark stays.
    Receive(packets::GuildMemberMap(kOther, "tarnwick01"));
    EXPECT_EQ(other->m_listed, 1);
    EXPECT_EQ(mode->m_otherMarks.count(int32_t(kOther)), 1u);
    // A map of 16 bytes without a zero is another map.
    Receive(packets::GuildMemberMap(kOther, "tarnwick01xxxxxxyy"));
    // The first 16 bytes, "tarnwick01xxxxxx", already differ from the current map, so the actor is
    // unlisted and its guild mark removed.
    EXPECT_EQ(other->m_listed, 0);
    EXPECT_EQ(mode->m_otherMarks.count(int32_t(kOther)), 0u);
}

TEST_F(LooksTest, TheZoneEntryTakesTheClockAndCellAndStartsTheMapAgain) {
    Receive(packets::ZoneAccept(123456, 72, 837, 6));
    // The server clock may have moved on a little since the packet, hence the tolerance of 100.
    EXPECT_NEAR(double(g_session.GetServerTime()), 123456.0, 100.0);
    EXPECT_EQ(std::vector<int32_t>({g_session.m_playerX, g_session.m_playerY, g_session.m_playerDir}),
              std::vector<int32_t>({72, 837, 6}));
    ASSERT_EQ(client.modeChanges.size(), 1u);
    // The map is started again under the session's current map name with ".rsw" added.
    EXPECT_EQ(client.modeChanges[0], (std::pair<int, std::string>{1, "tarnwick01.rsw"}));

    // Cleared first, so that the 0x34 below, the low byte of 0x1234, can only have come from the
    // packet.
    g_session.m_playerFont = 0;
    MemoryReplay::Instance().SetState(2);
    // 1023 and 15 are the largest values that 10 and 4 bits can hold, so the coordinates are tried
    // at the top of that range.
    Receive(packets::ZoneAcceptFont(5000, 1023, 1023, 15, 0x1234));
    EXPECT_EQ(g_session.m_playerFont, 0x34);
    EXPECT_EQ(g_session.m_playerX, 1023);
    // The newer accept moves a replay in state 2 on to 3, and window 198 gets message 87 and is
    // then closed.
    EXPECT_EQ(MemoryReplay::Instance().GetState(), 3);
    EXPECT_EQ(windows.windowMsgs.back(), (std::pair{198, 87}));
    EXPECT_EQ(windows.closed.back(), 198);

    // The older accept leaves a recording alone, the newer one any state
    // but recording and playing.
    MemoryReplay::Instance().SetState(2);
    Receive(packets::ZoneAccept(5000, 1, 1, 0));
    EXPECT_EQ(MemoryReplay::Instance().GetState(), 2);
    MemoryReplay::Instance().SetState(1);
    Receive(packets::ZoneAcceptFont(5000, 1, 1, 0, 1));
    EXPECT_EQ(MemoryReplay::Instance().GetState(), 1);
    // The replay object is shared by all tests, so it is put back to 1 even if the expectation
    // above has failed.
    MemoryReplay::Instance().SetState(1);
}

} // namespace

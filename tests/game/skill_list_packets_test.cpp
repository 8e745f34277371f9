// Skill lists one skill at a time, production effects on the user's
// character, damaged equipment, special items, skill-use failures and the
// star-place balloon: the session's lists, the chat's lines, the effects
// launched and removed, and the balloon's text.
#include <algorithm>
#include <string>
#include <vector>

#include "../actors/world_player_fakes.h"
#include "../data/data_test_env.h"
#include "../session/recording_session_windows.h"
#include "actors/launched_effect.h"
#include "actors/player.h"
#include "fake_move_services.h"
#include "game/packets/skill_fail_packets.h"
#include "game/packets/skill_list_packets.h"
#include "packet_group_fixture.h"
#include "shell/neighbour_slot.h"
#include "packets/skill_list_packets.h"
#include "quiet_effect.h"
#include "ui/balloon/ui_balloon_text.h"
#include "world/world.h"

using namespace gametest;

namespace {

// The skill list group and the skill failure group beside it (equipment and
// special item notices, failures, star places) over the packet fakes, the
// mode's lines reaching the chat and its skill clock at the fixture's clock;
// the user's character stands in the world.
class SkillListTest : public ChatPacketGroupTest<game::SkillListPackets> {
protected:
    SkillListTest() {
        game::SkillFailPackets(context).Register(pump);
        mode.skillClock = clock.NowMs();
        shell::Install<IActorEffects>(&effects);
        mode.world->CreatePlayer();
        effects.launched.clear();  // what making the user's character launched
        g_session.m_aid = 0;
        g_session.m_skillList.clear();
        g_session.m_homunSkillList.clear();
        g_session.m_merSkillList.clear();
        g_session.m_extraSkillList.clear();
        g_session.m_partyList.clear();
        g_session.m_hasSkill336 = 0;
        g_session.m_isSkillFailMsg = 1;
    }
    ~SkillListTest() override {
        mode.world.reset();  // the user's character goes while its neighbours stand
        shell::Install<IActorEffects>(&actorNeighbours.effects);
    }
    CPlayer& Player() { return *mode.world->m_player; }
    int Held(int effectId) const {
        const auto& list = mode.world->m_player->m_effects;
        return int(std::count_if(list.begin(), list.end(),
                                 [effectId](const CLaunchedEffect* e) { return e && e->GetType() == effectId; }));
    }
    UITransBalloonText* Balloon() { return static_cast<UITransBalloonText*>(state.m_noticeBalloon); }
    void Receive(const packets::Bytes& packet) {
        sessionWindows.calls.clear();
        ChatPacketGroupTest::Receive(packet);
    }
    std::string Text() {
        std::string text;
        for (const std::string& line : Balloon()->Lines()) text += line;
        return text;
    }

    PlayerFakes playerFakes;  // the user's character
    QuietRecordingEffects effects;
    FakeMoveServices sound;
    RecordingSessionWindows sessionWindows;
    shell::ScopedInstall<ISessionWindows> sessionWindowsInstalled{&sessionWindows};
    datatest::FakeText dataText;  // the item names' message texts
};

bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST_F(SkillListTest, SkillChangesGoToTheListOfTheirRange) {
    struct Case {
        packets::Bytes packet;
        const std::list<SKILL_INFO>& list;
        std::string refreshed, untouched;
    };
    const Case cases[] = {
        {packets::SkillChanged({8001, 4, 3, 12, 1, 1}), g_session.m_homunSkillList, "message 114 23", "message 37 23"},
        {packets::SkillChanged({8205, 2, 2, 8, 9, 0}), g_session.m_merSkillList, "message 126 23", "message 37 23"},
        {packets::SkillChanged({28, 16, 5, 40, 9, 1}), g_session.m_skillList, "message 37 23", "message 114 23"},
    };
    for (const Case& c : cases) {
        Receive(c.packet);
        ASSERT_EQ(c.list.size(), 1u);
        EXPECT_TRUE(Has(sessionWindows.calls, c.refreshed)) << c.refreshed;
        EXPECT_FALSE(Has(sessionWindows.calls, c.untouched)) << c.untouched;
    }
    const SKILL_INFO& homun = g_session.m_homunSkillList.front();
    EXPECT_EQ(homun.m_skillId, 8001);
    EXPECT_EQ(homun.m_type, 4);
    EXPECT_EQ(homun.m_level, 3);
    EXPECT_EQ(homun.m_spCost, 12);
    EXPECT_EQ(homun.m_upgradable, 1);
    // The same id again updates the entry.
    Receive(packets::SkillChanged({8001, 4, 5, 14, 1, 0}));
    ASSERT_EQ(g_session.m_homunSkillList.size(), 1u);
    EXPECT_EQ(g_session.m_homunSkillList.front().m_level, 5);
}

TEST_F(SkillListTest, LearnedAndItemSkills) {
    Receive(packets::SkillLearned({28, 16, 1, 10, 9, 1}));
    EXPECT_EQ(g_session.m_hasSkill336, 0);
    ASSERT_EQ(g_session.m_skillList.size(), 1u);
    EXPECT_EQ(g_session.m_skillList.front().m_isValid, 1);
    EXPECT_EQ(g_session.m_skillList.front().m_upgradable, 1);
    EXPECT_NE(g_session.m_skillList.front().m_name, nullptr);
    Receive(packets::SkillLearned({336, 4, 1, 10, 1, 0}));
    EXPECT_EQ(g_session.m_hasSkill336, 1);
    EXPECT_EQ(g_session.m_skillList.size(), 2u);

    // An item's skill joins the item-skill list once and is chosen at its level.
    mode.posted.clear();
    Receive(packets::ItemSkill({26, 4, 2, 0, 1, 0}));
    Receive(packets::ItemSkill({26, 4, 3, 0, 1, 0}));
    ASSERT_EQ(g_session.m_extraSkillList.size(), 1u);
    EXPECT_EQ(g_session.m_extraSkillList.front().m_level, 3);
    EXPECT_EQ(std::count_if(mode.posted.begin(), mode.posted.end(), [](auto& m) { return m.first == 113; }), 2);
}

TEST_F(SkillListTest, ProductionResultsLaunchTheirEffects) {
    struct Case {
        uint16_t result;
        std::vector<int> launched;
    };
    const Case cases[] = {{0, {154}}, {1, {155}}, {2, {305}}, {7, {1018}}, {8, {}}, {65535, {}}};
    for (const Case& c : cases) {
        effects.launched.clear();
        Receive(packets::ProductionResult(c.result));
        EXPECT_EQ(effects.launched, c.launched) << c.result;
    }
    // A running effect of results 2..7 goes before the new one; 0 and 1 stack.
    Receive(packets::ProductionResult(3));
    Receive(packets::ProductionResult(3));
    EXPECT_EQ(Held(306), 1);
    Receive(packets::ProductionResult(0));
    EXPECT_EQ(Held(154), 2);
}

TEST_F(SkillListTest, EquipmentAndSpecialItemNotices) {
    client.texts = {{1300, "Your %s is damaged."}, {1302, "%s's weapon broke."}, {1303, "%s's armour broke."},
                    {143, "["}, {144, "] went to a lucky player."}};
    ITEM_INFO sword;
    sword.SetItemId(1101);
    sword.m_isIdentified = 1;
    sword.m_wearableLocation = sword.m_location = 2;
    g_session.SetEquipItem(sword);
    const std::string swordName = sword.GetDisplayName();
    MEMBER_INFO wren;
    wren.m_aid = 77;
    wren.m_name = "Wren";
    g_session.m_partyList.push_back(wren);
    struct Case {
        packets::Bytes packet;
        std::vector<std::string> chat;
    };
    const Case cases[] = {
        {packets::EquipmentDamaged(2, 0), {"shown", "1 Your " + swordName + " is damaged. 255 12"}},
        {packets::EquipmentDamaged(16, 0), {}},  // nothing worn there
        {packets::EquipmentDamaged(0, 0), {}},
        {packets::EquipmentDamaged(32, 77), {"shown", "1 Wren's weapon broke. 255 12"}},
        {packets::EquipmentDamaged(16, 77), {"shown", "1 Wren's armour broke. 255 12"}},
        {packets::EquipmentDamaged(4, 77), {}},
        {packets::EquipmentDamaged(2, 78), {}},  // a stranger
        {packets::SpecialItem(1101), {"shown", "1 [" + swordName + "] went to a lucky player. 16776960 0"}},
    };
    for (const Case& c : cases) {
        Receive(c.packet);
        EXPECT_EQ(Chat(), c.chat);
    }
}

// One table for the failure causes: the line, the chat window brought up
// or not, and the switch of "/skillfail".
TEST_F(SkillListTest, SkillFailureLinesByCause) {
    client.texts = {{1460, "%s failed."}, {1536, "Needs %s x%d."}, {1561, "Needs %d spirit."},
                    {2553, "Wait %d more."}, {1559, "Learn %s first."}};
    const std::string red = " 255 10";
    struct Case {
        packets::SkillFailArgs fail;
        int showSkillFail;
        std::vector<std::string> chat;
    };
    const Case cases[] = {
        {{5, 0, 0, 1, 3}, 1, {}},  // success: only the motion runs again
        {{5, 0, 0, 0, 89}, 1, {}},
        {{5, 0, 0, 0, 1}, 1, {"1 text 202" + red}},
        {{5, 0, 0, 0, 13}, 1, {"1 text 1398" + red}},
        {{5, 0, 0, 0, 20}, 1, {"1 text 1414" + red}},
        {{5, 0, 0, 0, 88}, 1, {"1 text 2626" + red}},
        {{5, 0, 0, 0, 38}, 1, {}},
        {{5, 0, 0, 0, 4}, 0, {}},
        {{5, 1522, 0, 0, 86}, 0, {"1 text 1522" + red}},
        {{1, 7, 0, 0, 0}, 1, {"shown", "1 text 383" + red, "1 text 1304" + red}},
        {{1, 8, 0, 0, 0}, 1, {"shown", "1 text 1304" + red}},
        {{1, 9, 0, 0, 0}, 1, {"shown"}},
        {{27, 0, 0, 0, 0}, 0, {"shown", "1 text 214" + red}},
        {{99, 0, 0, 0, 0}, 0, {"shown"}},
        {{99, 0, 0, 0, 0}, 1, {"shown", "1 text 204" + red}},
        {{5, 0, 0, 0, 10}, 0, {}},
        {{5, 0, 0, 0, 10}, 1, {"1 text 285" + red}},
        {{5, 3, 501, 0, 71}, 1, {"1 Needs " + [] { ITEM_INFO i; i.SetItemId(501); return i.GetDisplayName(); }() +
                                     " x3." + red}},
        {{5, 0x10003, 501, 0, 71}, 1, {"1 Needs " + [] { ITEM_INFO i; i.SetItemId(501); return i.GetDisplayName(); }() +
                                     " x3." + red}},
        {{5, 0, 0, 0, 74}, 1, {"1 text 1562" + red}},
        {{5, 4, 0, 0, 74}, 1, {"1 Needs 4 spirit." + red}},
        {{5, 13, 0, 0, 78}, 1, {"1 text 1692" + red}},
        {{5, 12, 0, 0, 78}, 1, {}},
        {{5, 0xFFFFFFFF, 0, 0, 85}, 1, {"1 text 2552" + red}},
        {{5, 30, 0, 0, 85}, 1, {"1 Wait 30 more." + red}},
    };
    for (const Case& c : cases) {
        g_session.m_isSkillFailMsg = c.showSkillFail;
        Player().m_freezeMotion = 1;
        Receive(packets::SkillFailed(c.fail));
        EXPECT_EQ(Chat(), c.chat) << int(c.fail.cause) << " " << c.fail.extra;
        EXPECT_EQ(Player().m_freezeMotion, 0);
    }
    // The basic skill's refusal of an emotion clears its pending mark.
    state.m_emotionPending = 1;
    Receive(packets::SkillFailed({1, 1, 0, 0, 0}));
    EXPECT_EQ(state.m_emotionPending, 0);
}

TEST_F(SkillListTest, StarPlaceNoticesInTheBalloon) {
    client.texts = {{843, "%s felt the %s star."}, {927, "%s: %d"}, {840, "%s saw the %s glow."}};
    g_session.m_jobNameTable.assign(4009, std::string());
    g_session.m_jobNameTable[4008] = "Lanternwright";
    Receive(packets::StarPlace("", 4008, 0, 10));
    ASSERT_NE(Balloon(), nullptr);
    const std::string player = g_session.GetPlayerName();
    EXPECT_EQ(Text(), player + " felt the Lanternwright star.");
    EXPECT_EQ(Balloon()->m_textColor, 0xFFC8C8u);
    EXPECT_EQ(Balloon()->m_fontHeight, 14);
    EXPECT_TRUE(effects.launched.empty());

    // A name that fills its field is read within it.
    effects.launched.clear();
    Receive(packets::StarPlace("Aldermere Eastern Lights", 1, 0, 1));
    EXPECT_EQ(Text(), player + " saw the Aldermere Eastern Lights glow.");
    EXPECT_EQ(effects.launched, std::vector<int>{543});
    EXPECT_EQ(sound.waves, std::vector<std::string>{"effect\\T_\xC7\xC7\xB8\xB5.wav"});
    // A kind above 2 names no message: the text stays.
    Receive(packets::StarPlace("Wren", 1, 3, 0));
    EXPECT_EQ(Text(), player + " saw the Aldermere Eastern Lights glow.");

    effects.launched.clear();
    Receive(packets::StarPlace("", 0, 0, 30));
    EXPECT_EQ(effects.launched, std::vector<int>{432});
    // An unknown type keeps the text but still moves and recolours the balloon.
    Balloon()->m_textColor = 0;
    Receive(packets::StarPlace("x", 0, 0, 99));
    EXPECT_EQ(Text(), "text 1033");
    EXPECT_EQ(Balloon()->m_textColor, 0xFFC8C8u);
    EXPECT_EQ(Balloon()->m_y, 51);
}

// --- Whole skill lists and cool-downs ---

using packets::SkillDelayArgs;
using packets::SkillEntryArgs;

std::vector<int> Ids(const std::list<SKILL_INFO>& list) {
    std::vector<int> ids;
    for (const SKILL_INFO& skill : list) ids.push_back(skill.m_skillId);
    return ids;
}

TEST_F(SkillListTest, WholeListsReplaceTheirListAndSkipForeignIds) {
    struct Case {
        uint16_t id;
        std::list<SKILL_INFO>& list;
        std::vector<int> kept;
        std::string refreshed;
    };
    const Case cases[] = {
        {0x010F, g_session.m_skillList, {28, 5300}, "message 37 23"},
        {0x0235, g_session.m_homunSkillList, {8001}, "message 114 23"},
        {0x029D, g_session.m_merSkillList, {8205, 8442}, "message 126 23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SKILL_INFO old;
        old.m_skillId = 7;
        c.list.assign(1, old);
        // 9000 and 0 are no skill of any list; a cut entry after the last
        // whole one is not read.
        std::vector<SkillEntryArgs> entries;
        for (int id : c.kept) entries.push_back({uint16_t(id), 4, 3, 12, 2, 1});
        entries.insert(entries.begin(), {9000, 4, 3, 12, 2, 1});
        entries.push_back({0, 4, 3, 12, 2, 1});
        Receive(packets::SkillList(c.id, entries, 30));
        EXPECT_EQ(Ids(c.list), c.kept);
        EXPECT_TRUE(Has(sessionWindows.calls, c.refreshed));
        const SKILL_INFO& first = c.list.front();
        EXPECT_EQ(first.m_type, 4);
        EXPECT_EQ(first.m_level, 3);
        EXPECT_EQ(first.m_spCost, 12);
        EXPECT_EQ(first.m_attackRange, 2);
        EXPECT_EQ(first.m_upgradable, 1);
    }
}

TEST_F(SkillListTest, TheGuildListKeepsGuildSkillsAndItsPoints) {
    windows.open = {63};
    Receive(packets::GuildSkillList(5, {{10016, 0, 1, 0, 1, 0}, {10017, 0, 1, 0, 1, 0}, {9999, 0, 1, 0, 1, 0},
                                        {10000, 0, 2, 0, 1, 1}}));
    EXPECT_EQ(Ids(g_session.m_guildSkillList), (std::vector<int>{10016, 10000}));
    EXPECT_EQ(g_session.m_guildSkillPoints, 5);
    EXPECT_TRUE(Has(sessionWindows.calls, "redraw players"));
    EXPECT_EQ(WindowMsgs(), std::vector<std::string>{"63:23"});
    // A new list replaces the old one.
    Receive(packets::GuildSkillList(0, {}));
    EXPECT_TRUE(g_session.m_guildSkillList.empty());
}

class SkillCooldownTest : public SkillListTest {
protected:
    static constexpr int kSkill = 28;
    SkillCooldownTest() {
        // The skill on two shortcut buttons and one quick slot; another skill beside.
        g_session.m_shortcutSkillSlots = {{kSkill, 10, 500, 24, 24}, {19, 40, 500, 24, 24}, {kSkill, 70, 500, 24, 24}};
        g_session.m_quickSlotSkillSlots = {{kSkill, 300, 20, 32, 32}};
        g_session.m_skillCooldownList.clear();
    }
    const SKILL_COOLDOWN& Only() {
        EXPECT_EQ(g_session.m_skillCooldownList.size(), 1u);
        return g_session.m_skillCooldownList.front();
    }
    // Every button timer of every record, the bar's before the quick slots'.
    static std::vector<SKILL_COOLTIMER> AllTimers() {
        std::vector<SKILL_COOLTIMER> timers;
        for (const SKILL_COOLDOWN& record : g_session.m_skillCooldownList) {
            timers.insert(timers.end(), record.m_shortcutTimers.begin(), record.m_shortcutTimers.end());
            timers.insert(timers.end(), record.m_quickSlotTimers.begin(), record.m_quickSlotTimers.end());
        }
        return timers;
    }
};

TEST_F(SkillCooldownTest, OneDelayTimesTheFirstButtonThatHoldsTheSkill) {
    const uint32_t now = clock.NowMs();
    Receive(packets::SkillDelay(kSkill, 5000));
    const SKILL_COOLDOWN& record = Only();
    EXPECT_EQ(record.m_endTime, now + 5000);
    ASSERT_EQ(record.m_shortcutTimers.size(), 1u);
    EXPECT_TRUE(record.m_quickSlotTimers.empty());
    EXPECT_EQ(record.m_shortcutTimers[0].m_x, 10);
    EXPECT_EQ(record.m_shortcutTimers[0].m_length, 5000u);
    EXPECT_EQ(record.m_shortcutTimers[0].m_start, now);
    EXPECT_EQ(record.m_shortcutTimers[0].m_offset, 0u);
    // The skill waits already; a skill no button holds gets nothing.
    Receive(packets::SkillDelay(kSkill, 9000));
    Receive(packets::SkillDelay(20, 9000));
    EXPECT_EQ(g_session.m_skillCooldownList.size(), 1u);
    EXPECT_EQ(AllTimers().size(), 1u);
    // Only a quick slot holds it: that one is timed.
    g_session.m_quickSlotSkillSlots.push_back({21, 400, 20, 32, 32});
    Receive(packets::SkillDelay(21, 700));
    ASSERT_EQ(g_session.m_skillCooldownList.size(), 2u);
    ASSERT_EQ(g_session.m_skillCooldownList.back().m_quickSlotTimers.size(), 1u);
    EXPECT_EQ(g_session.m_skillCooldownList.back().m_quickSlotTimers[0].m_x, 400);
}

TEST_F(SkillCooldownTest, ATotalsListTimesEveryButtonWithThePartGone) {
    const uint32_t now = clock.NowMs();
    g_session.m_skillCooldownList.resize(3);  // replaced
    struct Case {
        uint32_t total, remaining, offset;
    };
    // Remaining 0: full timers already finished; remaining above the total:
    // nothing gone yet, never a part below 0.
    for (const Case& c : {Case{6000, 2000, 4000}, Case{6000, 0, 6000}, Case{6000, 9000, 0}}) {
        SCOPED_TRACE(c.remaining);
        // A cut entry after the whole one is not read.
        Receive(packets::SkillDelayListTotal({{kSkill, c.total, c.remaining}}, 8));
        const SKILL_COOLDOWN& record = Only();
        EXPECT_EQ(record.m_endTime, now + c.remaining);
        EXPECT_EQ(record.m_shortcutTimers.size(), 2u);
        EXPECT_EQ(record.m_quickSlotTimers.size(), 1u);
        ASSERT_EQ(AllTimers().size(), 3u);
        for (const SKILL_COOLTIMER& timer : AllTimers()) {
            EXPECT_EQ(timer.m_length, c.total);
            EXPECT_EQ(timer.m_start, now);
            EXPECT_EQ(timer.m_offset, c.offset);
        }
    }
}

TEST_F(SkillCooldownTest, ADelayListAddsUntimedRecords) {
    Receive(packets::SkillDelayList({}));
    EXPECT_TRUE(g_session.m_skillCooldownList.empty());
    // Two whole entries and a cut one.
    Receive(packets::SkillDelayList({{kSkill, 3000, 0}, {19, 800, 0}}, 4));
    ASSERT_EQ(g_session.m_skillCooldownList.size(), 2u);
    EXPECT_EQ(g_session.m_skillCooldownList.back().m_skillId, 19);
    EXPECT_EQ(g_session.m_skillCooldownList.back().m_endTime, clock.NowMs() + 800);
    EXPECT_TRUE(g_session.m_skillCooldownList.front().m_shortcutTimers.empty());
    EXPECT_TRUE(AllTimers().empty());
}

} // namespace

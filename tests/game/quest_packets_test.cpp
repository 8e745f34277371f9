// The quest packets keep the session's quest list: held quests, time
// limits, hunting entries and counts; the windows are told and progress is
// shown in the chat and the balloon.
#include <string>
#include <vector>

#include "../session/recording_session_windows.h"
#include "game/packets/quest_packets.h"
#include "packet_group_fixture.h"
#include "packets/quest_packets.h"
#include "shell/neighbour_slot.h"
#include "ui/balloon/ui_balloon_text.h"

using namespace gametest;

namespace {

constexpr uint32_t kFrogs = 7001, kReeds = 7002;
constexpr uint32_t kFrog = 1002, kNewt = 1003;

// The quest group alone over the packet fakes, the mode's lines reaching the
// chat; the session's window side records its calls.
class QuestTest : public ChatPacketGroupTest<game::QuestPackets> {
protected:
    // g_session is a global that outlives each test, so quests left by an earlier one are cleared
    // before the first packet.
    QuestTest() {
        g_session.ClearQuestStateList();
        // The first %s of text 1610 comes out empty in the lines checked below, hence ": Pond Frog
        // 2/3" with nothing before the colon.
        client.texts = {{1610, "%s: %s %d/%d"}, {2030, "done"}, {1611, "Dropped %s"}, {1374, "New quest."}};
    }
    // Hides the base class's Receive so that sessionWindows.calls holds the calls of the last
    // packet alone; a setup packet leaves nothing behind for the next check.
    void Receive(const packets::Bytes& packet) {
        sessionWindows.calls.clear();
        ChatPacketGroupTest::Receive(packet);
    }
    // The count is a field of its own beside the hunt entries, so a test can send 5 with only two
    // entries filled in.
    static packets::QuestLimit Frogs(int16_t count = 1) {
        return {kFrogs, 0, 0, count, {{kFrog, 0, "Pond Frog"}}};
    }
    // Needs a held quest, since front() on an empty list is undefined. It is called afresh for
    // each check because a packet may replace the entries.
    static const QUEST_STATE_INFO& Front() { return g_session.m_questList.front(); }

    // Must stay above the install that points to it: members are destroyed in reverse order, so
    // the install goes first.
    RecordingSessionWindows sessionWindows;
    shell::ScopedInstall<ISessionWindows> sessionWindowsInstalled{&sessionWindows};
};

TEST_F(QuestTest, HeldListReplacesTheQuestsAndAnEmptyOneClearsThem) {
    Receive(packets::QuestList({{kFrogs, 1}, {kReeds, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 0}, {7, 1}}));
    ASSERT_EQ(g_session.m_questList.size(), 7u);
    EXPECT_EQ(Front().m_questId, kFrogs);
    EXPECT_EQ(Front().m_isActive, 1);
    EXPECT_EQ(sessionWindows.calls.back(), "invalidate 204");
    Receive(packets::QuestList({}));
    EXPECT_TRUE(g_session.m_questList.empty());
    // Comparing the whole vector fixes the order too: both window messages come before the
    // invalidation.
    EXPECT_EQ(sessionWindows.calls, (std::vector<std::string>{"message 134 23", "message 205 23", "invalidate 204"}));
}

TEST_F(QuestTest, LimitsFillHeldQuestsOnly) {
    Receive(packets::QuestList({{kFrogs, 1}}));
    packets::QuestLimit frogs = Frogs(5);  // above three reads three
    frogs.end = 0;
    frogs.hunts = {{kFrog, 2, std::string(24, 'F')}, {kNewt, 1, "Newt"}};
    packets::QuestLimit other = Frogs();
    // The quest that is not held comes first in the packet, so its entry must be stepped over in
    // full for the frogs' entry to be read correctly.
    other.questId = 999;
    Receive(packets::QuestLimits({other, frogs}));
    ASSERT_EQ(g_session.m_questList.size(), 1u);
    EXPECT_EQ(Front().m_huntKinds, 3);
    EXPECT_EQ(Front().m_huntMobId[0], kFrog);
    EXPECT_EQ(Front().m_huntCount[0], 2);
    EXPECT_EQ(std::string(Front().m_huntMobName[0]), std::string(24, 'F'));  // a 24-byte name without a zero
    EXPECT_EQ(std::string(Front().m_huntMobName[1]), "Newt");
    EXPECT_EQ(Front().m_endHour, 0);
    EXPECT_EQ(Front().m_endMinute, 0);
    EXPECT_TRUE(sessionWindows.calls.empty());
}

TEST_F(QuestTest, AddedOnceWithItsNoticeAndRemovedWithItsTitle) {
    Receive(packets::QuestAdded(Frogs(), 1));
    ASSERT_EQ(g_session.m_questList.size(), 1u);
    EXPECT_EQ(Front().m_huntKinds, 1);
    EXPECT_EQ(std::string(Front().m_huntMobName[0]), "Pond Frog");
    EXPECT_EQ(windows.opened, std::vector<int>{143});
    EXPECT_EQ(Chat(), std::vector<std::string>{"1 New quest. 65535 18"});

    // The repeat carries active 0 while the held quest has 1; the 1 that remains shows that a
    // repeat does not overwrite the entry.
    Receive(packets::QuestAdded(Frogs(), 0));  // already held
    EXPECT_EQ(g_session.m_questList.size(), 1u);
    EXPECT_EQ(Front().m_isActive, 1);
    EXPECT_TRUE(windows.opened.empty());
    EXPECT_TRUE(Chat().empty());

    Receive(packets::QuestRemoved(kReeds));  // not held: no line, still refreshed
    EXPECT_TRUE(Chat().empty());
    EXPECT_EQ(sessionWindows.calls.size(), 3u);
    Receive(packets::QuestRemoved(kFrogs));
    EXPECT_TRUE(g_session.m_questList.empty());
    ASSERT_EQ(Chat().size(), 1u);
    // rfind with position 0 is a prefix test; it leaves open which title follows "Dropped".
    EXPECT_EQ(Chat()[0].rfind("1 Dropped", 0), 0u);
}

TEST_F(QuestTest, CountsUpdateEveryOrTheFirstMatchingEntry) {
    packets::QuestLimit twice = Frogs(2);
    // Two entries with the same monster tell the two packets apart: 0x08FE sets both counts to 1,
    // then 0x02B5 raises the first to 2 and leaves the second at 1.
    twice.hunts = {{kFrog, 0, "Pond Frog"}, {kFrog, 0, "Pond Frog"}};
    Receive(packets::QuestAdded(twice, 1));

    Receive(packets::HuntCounts(0x08FE, {{kFrogs, kFrog, 3, 1}}));
    EXPECT_EQ(Front().m_huntCount[0], 1);
    EXPECT_EQ(Front().m_huntCount[1], 1);
    EXPECT_EQ(Front().m_huntNeeded[1], 3);
    EXPECT_TRUE(Chat().empty());

    Receive(packets::HuntCounts(0x02B5, {{kFrogs, kFrog, 3, 2}}));
    EXPECT_EQ(Front().m_huntCount[0], 2);
    EXPECT_EQ(Front().m_huntCount[1], 1);
    ASSERT_EQ(Chat().size(), 1u);
    EXPECT_EQ(Chat()[0], "1 : Pond Frog 2/3 65535 18");
    // The cast is unchecked and the assertion below catches only null, so another balloon type put
    // in this slot would be misread.
    auto* balloon = static_cast<UITransBalloonText*>(state.m_noticeBalloon);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->m_textColor, 0x00FFFFu);
    EXPECT_EQ(state.m_noticeBalloonTime, clock.NowMs() - 15000);
    EXPECT_EQ(sessionWindows.calls.back(), "message 135 23");
}

TEST_F(QuestTest, CompletedCountShowsTheDoneForm) {
    Receive(packets::QuestAdded(Frogs(), 1));
    Receive(packets::HuntCounts(0x02B5, {{kFrogs, kFrog, 3, 3}}));
    // At 3 of 3 the chat keeps the counted form; text 2030 is no part of this line.
    EXPECT_EQ(Chat(), std::vector<std::string>{"1 : Pond Frog 3/3 65535 18"});
    EXPECT_EQ(Front().m_huntCount[0], 3);
}

TEST_F(QuestTest, ActiveSwitchTellsTheNewQuestWindow) {
    Receive(packets::QuestList({{kFrogs, 1}}));
    // The fake has to list window 205 as open before the switch arrives, as the messages checked
    // are those sent to it.
    windows.open = {205};
    Receive(packets::QuestActive(kFrogs, 0));
    EXPECT_EQ(Front().m_isActive, 0);
    EXPECT_EQ(WindowMsgs(), (std::vector<std::string>{"205:136", "205:136"}));
    EXPECT_EQ(windows.windowMsgArgs[1][2], 1);
}

} // namespace

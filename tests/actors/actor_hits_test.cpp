// Queued hits: due records delivered in list order while still listed, the
// future ones kept; combat lines for the user and the online party in their
// colours and channels, names cut at "#"; message texts whose conversions
// do not fit the line print as text.
#include <map>

#include "../text/text_test_util.h"
#include "overhead_fixture.h"
#include "session/session.h"
#include "text/language_globals.h"
#include "text/msg_str.h"

namespace {

// Each test puts hit records on one test actor, sets the fake clock and lets the actor process its
// list, then compares the messages it sent and the chat lines waiting in the global window
// manager. The message texts are loaded from a temporary file before a test body runs, because the
// combat lines are built from them. Session, window manager and text table are globals, so the
// fixture undoes its party list and texts, and the looping tests empty the pending lines between
// rounds.
constexpr int32_t kUser = 2000001;  // FakeActorNeighbours' player
constexpr int32_t kFriend = 2000002, kAwayFriend = 2000003, kStranger = 2000004, kMonster = 5001;

// Message texts of a service type 1 file; ids without a text read "m<id>".
class MessageTexts {
public:
    explicit MessageTexts(const std::map<int, std::string>& texts) { Load(texts); }
    ~MessageTexts()
    {
        g_serviceType = 0;
        ResetMsgStringTable();
    }
    // The position in the file is the id, so each id from 0 to 1608 gets an entry ended by "#".
    // Leaving one out would shift the later texts down, and 1608 is the highest id the combat
    // lines use here. Calling it again replaces the file and the loaded table.
    void Load(const std::map<int, std::string>& texts)
    {
        std::string file;
        for (int id = 0; id <= 1608; ++id) {
            auto found = texts.find(id);
            file += (found == texts.end() ? "m" + std::to_string(id) : found->second) + "#";
        }
        m_data.Write("msgStringTable.txt", file + "\r\n");
        // The service type is set before the load, since the file is written for type 1. The
        // destructor puts it back to 0 and resets the table so that later tests do not see these
        // texts.
        g_serviceType = 1;
        LoadMsgStringTable();
    }

private:
    texttest::TempDataFolder m_data;
};

const std::map<int, std::string> kCombatTexts = {
    {1604, "someone"},
    {1605, "%s hits you for %d"},
    {1606, "%s is hit by %s for %d"},
    {1607, "you hit %s for %d"},
    {1608, "%s hits %s for %d"},
};

// The friend's name carries a "#" part to show the cut, and one of the two party members has state
// 1, which the expected lines treat as away.
class HitTest : public OverheadTest {
protected:
    HitTest() : m_texts(kCombatTexts)
    {
        m_gameMode.names = {{kUser, "Oswin"}, {kFriend, "Tamsa#Ferngild"}, {kAwayFriend, "Ledo"},
                            {kStranger, "Quill"}, {kMonster, "Marsh Grub"}};
        MEMBER_INFO online, away;
        online.m_aid = kFriend;
        away.m_aid = kAwayFriend;
        away.m_state = 1;
        g_session.m_partyList = {online, away};
    }
    // The party list belongs to the global session and would otherwise leak into the next test.
    ~HitTest() override { g_session.m_partyList.clear(); }

    // The chat lines the window manager holds for the chat window.
    std::vector<UIWindowMgr::PendingChatLine> ChatLines() const
    {
        return {g_windowMgr.m_pendingChatLines.begin(), g_windowMgr.m_pendingChatLines.end()};
    }

    MessageTexts m_texts;
};

TEST_F(HitTest, DueRecordsDeliveredInListOrderWhileListed)
{
    m_neighbours.now = 2000;
    m_actor.m_job = 1002;
    m_actor.QueueHit(1001, 1500, 5, kStranger, kMonster);
    m_actor.QueueHit(1002, 3000, 6, kStranger, kMonster);
    m_actor.QueueHit(1003, 1200, 7, kStranger, kMonster);
    // Due exactly at the clock's 2000, so this record shows that the limit is inclusive. It also
    // has damage 0 and is still sent.
    m_actor.QueueHit(1004, 2000, 0, kStranger, kMonster);
    m_actor.OnProcess();
    // 1003 was due at 1200, before 1001 at 1500, yet it goes second: the order of queueing
    // decides, not the due time.
    ASSERT_EQ(m_actor.SentMessages(), (std::vector<int>{1001, 1003, 1004}));
    // The list holds four records while the first is sent and three while the second is, so a
    // record is removed only after its own delivery.
    EXPECT_EQ(m_actor.sent[0].listed, 4u);
    EXPECT_EQ(m_actor.sent[1].listed, 3u);
    EXPECT_EQ(m_actor.sent[1].damage, 7);
    EXPECT_FALSE(m_actor.sent[0].fromSelf);
    ASSERT_EQ(m_actor.m_delayedMsgs.size(), 1u);
    EXPECT_EQ(m_actor.m_delayedMsgs.front().m_messageId, 1002);

    m_neighbours.now = 3000;
    m_actor.OnProcess();
    EXPECT_EQ(m_actor.SentMessages().back(), 1002);
    EXPECT_TRUE(m_actor.m_delayedMsgs.empty());
    EXPECT_TRUE(ChatLines().empty());
}

// A fast play shows one moment at a time: only the hits due by the bound go,
// even when the hit clock is past the later ones.
TEST_F(HitTest, ABoundedDeliveryKeepsTheHitsDueAfterIt)
{
    m_neighbours.now = 5000;
    m_actor.m_job = 1002;
    m_actor.QueueHit(1001, 1500, 5, kStranger, kMonster);
    m_actor.QueueHit(1002, 3000, 6, kStranger, kMonster);
    m_actor.QueueHit(1003, 1500, 7, kStranger, kMonster);
    m_actor.QueueHit(1004, 6000, 8, kStranger, kMonster);
    // The clock is at 5000, so 1002, due at 3000, could go as well; the bound of 1500 holds it
    // back and lets both records due at 1500 through.
    m_actor.ProcessDelayedMsgsDueBy(1500);
    EXPECT_EQ(m_actor.SentMessages(), (std::vector<int>{1001, 1003}));
    // The lower of bound and clock applies: 1002 at 3000 goes, while 1004 at 6000 is under the
    // bound of 7000 but past the clock's 5000.
    m_actor.ProcessDelayedMsgsDueBy(7000);  // the hit clock still bounds it
    EXPECT_EQ(m_actor.SentMessages(), (std::vector<int>{1001, 1003, 1002}));
    ASSERT_EQ(m_actor.m_delayedMsgs.size(), 1u);
    EXPECT_EQ(m_actor.m_delayedMsgs.front().m_messageId, 1004);
}

TEST_F(HitTest, CombatLinesForTheUserAndTheOnlineParty)
{
    struct Case {
        const char* what;
        int hitActorJob;
        int32_t attacker, target;
        int damage;
        const char* line;  // null: none
        int colour, channel;
    };
    // With job 7 the target decides whether there is a line, with job 1002 the attacker does. Id
    // 4444 has no name in the game mode, so text 1604 stands in for it.
    const Case cases[] = {
        {"player hits the user", 7, kStranger, kUser, 12, "Quill hits you for 12", 0xFFFF, 15},
        {"monster hits the user", 7, kMonster, kUser, 3, "Marsh Grub hits you for 3", 0xFFFF, 15},
        {"a party member is hit", 7, kMonster, kFriend, 4, "Tamsa is hit by Marsh Grub for 4", 0xC8C8FF, 16},
        {"an away member is hit", 7, kMonster, kAwayFriend, 4, nullptr, 0, 0},
        {"a stranger is hit", 7, kMonster, kStranger, 4, nullptr, 0, 0},
        {"the user hits", 1002, kUser, kMonster, 25, "you hit Marsh Grub for 25", 0xFFFF, 15},
        {"a party member hits", 1002, kFriend, kMonster, 9, "Tamsa hits Marsh Grub for 9", 0xC8C8FF, 16},
        {"an away member hits", 1002, kAwayFriend, kMonster, 9, nullptr, 0, 0},
        {"an unnamed actor hits", 1002, kFriend, 4444, 2, "Tamsa hits someone for 2", 0xC8C8FF, 16},
        {"the user hits a monster for 0", 1002, kUser, kMonster, 0, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        g_windowMgr.m_pendingChatLines.clear();
        g_windowMgr.m_uiMessages.clear();
        m_actor.m_job = c.hitActorJob;
        // A due time of 0 is already past, so the one OnProcess call below delivers the record.
        m_actor.QueueHit(1001, 0, c.damage, c.attacker, c.target);
        m_actor.OnProcess();
        const auto lines = ChatLines();
        if (!c.line) {
            EXPECT_TRUE(lines.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0].text, c.line) << c.what;
        EXPECT_EQ(lines[0].colour, c.colour) << c.what;
        EXPECT_EQ(lines[0].channel, c.channel) << c.what;
        ASSERT_FALSE(g_windowMgr.m_uiMessages.empty());
        EXPECT_EQ(g_windowMgr.m_uiMessages.back().message, 1) << c.what;
    }
    // Ten messages for ten cases: a hit that prints no line is still delivered to the actor.
    EXPECT_EQ(m_actor.sent.size(), std::size(cases));
}

TEST_F(HitTest, MessageTextsWithOtherConversionsPrintAsText)
{
    // The line supplies a name and then a number, so only "%s" followed by "%d" fits. These texts
    // add a conversion, swap the two, or use "%n", a length, a starred width or a lone "%";
    // formatting them would read arguments that are missing or of the wrong type.
    const char* texts[] = {"%s hits you for %d and %s", "%d hits you for %s", "%s hits you%n for %d",
                           "%s hits you for %lld", "%s hits you for %*d", "%s hits you for %"};
    m_actor.m_job = 7;
    for (const char* text : texts) {
        g_windowMgr.m_pendingChatLines.clear();
        // Starting from a fresh copy keeps the other combat texts intact and drops the previous
        // round's 1605.
        std::map<int, std::string> table = kCombatTexts;
        table[1605] = text;
        m_texts.Load(table);
        m_actor.QueueHit(1001, 0, 12, kStranger, kUser);
        m_actor.OnProcess();
        ASSERT_EQ(ChatLines().size(), 1u) << text;
        EXPECT_EQ(ChatLines()[0].text, text);
    }
}

} // namespace

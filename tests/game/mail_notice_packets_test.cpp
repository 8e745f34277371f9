// A mail's content, mail and auction results, a party member's find, a new
// party leader, a guild member's on-line state and rank points: the session
// state they leave, their chat lines and the windows they tell.
#include <cstring>
#include <string>
#include <vector>

#include "../data/data_test_env.h"
#include "../data/tables/table_test_env.h"
#include "data/tables/guild_info.h"
#include "game/packets/mail_notice_packets.h"
#include "npc_packet_fixture.h"
#include "packet_group_fixture.h"
#include "packets/mail_packets.h"
#include "packets/packet_writer.h"

using namespace gametest;

namespace {

// Account ids: kPlayer becomes the session's own id, so a packet that names it is about the user,
// while the other two are party or guild members.
constexpr int32_t kPlayer = 2000001, kCorwen = 2000010, kTamsin = 2000020;
// A character id, apart from the account id above: the on-line packets carry both, and the name
// cache and the name request go by this one.
constexpr int32_t kCorwenChar = 150010;

// Puts the id in the first four bytes of the raw record, where the packet handler looks for the
// mail it has to mark. The read mark further on must start at 0, because an entry that does not
// match is expected to stay 0.
MAIL_ENTRY Mail(int32_t id) {
    MAIL_ENTRY mail;
    std::memcpy(mail.m_bytes, &id, sizeof id);
    return mail;
}

// Role 0 is the party leader and 1 an ordinary member, as the leader changes below show: Corwen
// goes from 1 to 0 when he takes over.
MEMBER_INFO Member(int32_t aid, const std::string& name, int32_t role) {
    MEMBER_INFO member;
    member.m_aid = aid;
    member.m_name = name;
    member.m_role = role;
    return member;
}

// The session and the guild list are globals that outlive a test, so both fixtures call this
// first. Otherwise mails, members or the leader flag of an earlier test would change the results
// here.
void SetUpMailNotices() {
    g_session.m_aid = kPlayer;
    g_session.m_mailList.clear();
    g_session.ClearPartyList();
    g_session.m_isPartyLeader = 0;
    g_session.m_isLoginOutMsg = 1;
    g_guildInfo.Clear();
}

// Builds one chat entry as the fake chat records it, with the colour in decimal: Line("text 1276",
// 0xFFFF00, 8) gives "1 text 1276 16776960 8".
std::string Line(const std::string& text, uint32_t colour, int type) {
    return "1 " + text + " " + std::to_string(colour) + " " + std::to_string(type);
}

// The mail notice group alone over the packet fakes, the mode's lines
// reaching the chat.
class MailNoticeTest : public ChatPacketGroupTest<game::MailNoticePackets> {
protected:
    MailNoticeTest() { SetUpMailNotices(); }
    ~MailNoticeTest() override { g_guildInfo.Clear(); }

    datatest::FakeText dataText;  // the found item's shown name
    tabletest::FakeWindows tableWindows;  // the guild windows
};

// A log-on notice waits for the member's name, which the game mode's name
// cache asks the server for when it lacks it: this one needs the whole mode.
class GuildMemberNoticeTest : public NpcPacketTest {
protected:
    GuildMemberNoticeTest() {
        SetUpMailNotices();
        // Reading the sent bytes also empties them, so what the mode sent while it started is not
        // compared with the first case's name request.
        Sent();
    }
    ~GuildMemberNoticeTest() override { g_guildInfo.Clear(); }

    tabletest::FakeWindows tableWindows;  // the guild windows
};

// The text is cut to 599 bytes at a whole character; below 99 bytes there
// is no text; the list entry is marked read when there is one.
TEST_F(MailNoticeTest, MailContentFillsTheOpenMailAndTheView) {
    // Two bytes are added at a time, so the loop ends at 1902. Behind the single "a" of the last
    // case, 599 bytes are that letter and 299 whole characters, which is why 598 bytes of this
    // string are expected.
    std::string wide;
    while (wide.size() < 1901) wide += "\xB0\xA1";  // two-byte characters
    struct Case {
        const char* what;
        std::string text;
        // False puts mail 3302 in the list instead of 3301: the content still opens in the view,
        // but no entry is marked and window 117 is not told.
        bool listed;
        std::string shown;
    };
    const Case cases[] = {
        {"no text", "", true, ""},
        {"a short text", "Lanterns at six.", false, "Lanterns at six."},
        {"a text of 1901 bytes", std::string(1901, 'x'), true, std::string(599, 'x')},
        {"two-byte characters over the limit", "a" + wide, true, "a" + wide.substr(0, 598)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_session.m_mailList = {Mail(c.listed ? 3301 : 3302)};
        // Window 117 has to count as open for its refresh message to be recorded. That message is
        // expected only when a list entry was marked.
        windows.open = {117};
        packets::MailContent mail;
        mail.mailId = 3301;
        mail.sender = "Corwen Ashby";
        mail.money = 1200;
        mail.itemId = 501;
        mail.cards[3] = 4001;
        mail.text = c.text;
        Receive(packets::MailContentPacket(mail));
        const OPEN_MAIL& open = g_session.m_openMail;
        EXPECT_EQ(open.m_mailId, 3301u);
        EXPECT_EQ(open.m_title, "     ");
        EXPECT_EQ(open.m_senderName, "Corwen Ashby");
        EXPECT_EQ(open.m_money, 1200u);
        EXPECT_EQ(open.m_itemId, 501);
        EXPECT_EQ(open.m_cards[3], 4001);
        EXPECT_EQ(windows.opened, std::vector<int>{118});
        ASSERT_FALSE(windows.windowMsgArgs.empty());
        // The view gets the text as a length in the third value and a pointer in the fourth. The
        // pointer is read here after the packet has been handled, so the text it points to must
        // outlive the message.
        const auto& view = windows.windowMsgArgs.front();
        EXPECT_EQ(view[0], 118);
        EXPECT_EQ(view[2], intptr_t(c.shown.size()));
        EXPECT_EQ(reinterpret_cast<const char*>(view[3]), c.shown);
        EXPECT_EQ(g_session.m_mailList[0].m_bytes[kMailReadMarkAt], c.listed ? 1 : 0);
        EXPECT_EQ(WindowMsgs(), c.listed ? (std::vector<std::string>{"118:60", "117:60"})
                                         : std::vector<std::string>{"118:60"});
    }
}

// The result packets name an inventory index but no amount. For 0x0255 the amount is the session's
// attach count: index 0 means money, 1200 - 500 = 700, and index 12 the herbs, 600 - 500 = 100. An
// auction result, 0x0256, takes a single herb whatever that count is, leaving 599. Result 1 is a
// refusal that takes nothing, and neither does the unknown result 7.
TEST_F(MailNoticeTest, AttachAndAuctionResults) {
    ITEM_INFO herb;
    herb.m_itemIndex = 12;
    herb.SetItemId(501);
    herb.m_num = 600;
    struct Case {
        const char* what;
        packets::Bytes packet;
        int32_t moneyAfter, herbsAfter;
        std::vector<std::string> chat, windowMsgs;
    };
    const Case cases[] = {
        {"money attached", packets::AttachResult(0x0255, 0, 0), 700, 600, {}, {}},
        {"items attached", packets::AttachResult(0x0255, 12, 0), 1200, 100, {}, {}},
        {"an item the inventory lacks", packets::AttachResult(0x0255, 13, 0), 1200, 600, {}, {}},
        {"attaching failed", packets::AttachResult(0x0255, 12, 1), 1200, 600, {"shown", Line("text 1126", 255, 0)},
         {"117:104"}},
        {"an unknown result", packets::AttachResult(0x0255, 12, 7), 1200, 600, {}, {}},
        {"up for auction", packets::AttachResult(0x0256, 12, 0), 1200, 599, {}, {}},
        {"auction refused", packets::AttachResult(0x0256, 12, 1), 1200, 600, {}, {"120:60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Successful results take from the money and the herbs, so both are set anew for each case
        // and the cases do not depend on their order.
        g_session.ClearInventory();
        g_session.AddInventoryItem(herb);
        g_session.m_money = 1200;
        g_session.m_mailAttachCount = 500;
        // Both windows are open so that a message to the wrong one would show: a failed attachment
        // tells 117, a refused auction tells 120.
        windows.open = {117, 120};
        Receive(c.packet);
        EXPECT_EQ(g_session.m_money, c.moneyAfter);
        EXPECT_EQ(g_session.FindInventoryItem(12).m_num, c.herbsAfter);
        EXPECT_EQ(Chat(), c.chat);
        EXPECT_EQ(WindowMsgs(), c.windowMsgs);
    }
    g_session.ClearInventory();
}

// A find prints only for another member of the party, as the user's own and a stranger's stay
// silent. A change of leader takes effect only if the new leader is in the list; for a stranger
// the roles and the leader flag stay as they were.
TEST_F(MailNoticeTest, PartyNoticesNeedAKnownMember) {
    struct Case {
        const char* what;
        packets::Bytes packet;
        std::vector<std::string> chat;
        // When the user leads, Corwen's role stays 1 and the flag becomes 1; when Corwen leads,
        // his role becomes 0 and the flag stays 0.
        int32_t corwenRole, isLeader;
    };
    const Case cases[] = {
        {"a member's find", packets::PartyItemFound(kCorwen, 501, 1, 0, 0, 0), {Line("text 1276", 0xFFFF00, 8)}, 1, 0},
        {"the player's own find", packets::PartyItemFound(kPlayer, 501, 1, 0, 0, 0), {}, 1, 0},
        {"a stranger's find", packets::PartyItemFound(2000099, 501, 1, 0, 0, 0), {}, 1, 0},
        {"Corwen leads", packets::PartyLeaderChanged(kTamsin, kCorwen), {Line("text 1552", 0xFFFF, 11)}, 0, 0},
        {"the player leads", packets::PartyLeaderChanged(kTamsin, kPlayer), {Line("text 1552", 0xFFFF, 11)}, 1, 1},
        {"a stranger leads", packets::PartyLeaderChanged(kTamsin, 2000099), {}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A change of leader rewrites roles in the list, so each case starts again with Tamsin as
        // leader.
        g_session.ClearPartyList();
        g_session.AddPartyMember(Member(kPlayer, "Rowan Fieldmarch", 1));
        g_session.AddPartyMember(Member(kCorwen, "Corwen Ashby", 1));
        g_session.AddPartyMember(Member(kTamsin, "Tamsin Weir", 0));
        g_session.m_isPartyLeader = 0;
        Receive(c.packet);
        EXPECT_EQ(Chat(), c.chat);
        EXPECT_EQ(g_session.FindPartyMember(kCorwen).m_role, c.corwenRole);
        EXPECT_EQ(g_session.m_isPartyLeader, c.isLeader);
    }
}

// The guild list learns the state; the log-on notice needs the name, which
// is asked for when unknown; going off line takes the mini-map mark away.
TEST_F(GuildMemberNoticeTest, GuildMemberOnlineState) {
    GUILD_MEMBER_INFO corwen;
    corwen.m_accountId = kCorwen;
    corwen.m_charId = kCorwenChar;
    corwen.m_charName = "Corwen Ashby";
    // The request expected when Corwen's name is not in the cache. It carries the character id,
    // not the account id.
    const auto nameRequest = packets::PacketWriter(0x094F).U32(kCorwenChar).Finish();
    struct Case {
        const char* what;
        bool nameCached;
        packets::Bytes packet;
        // Mode messages by number: 140 goes with the notice that needs the name, 172 with going
        // off line. Without a cached name only 172 is posted, and the name is asked for instead.
        std::vector<int> posted;
        int32_t online, headStyle;
        packets::Bytes sent;
    };
    const Case cases[] = {
        {"on line, name known", true, packets::GuildMemberOnline(kCorwen, kCorwenChar, 1), {140}, 1, 0, {}},
        {"off line, name known", true, packets::GuildMemberOnline(kCorwen, kCorwenChar, 0), {140, 172}, 0, 0, {}},
        {"off line, name unknown", false, packets::GuildMemberOnline(kCorwen, kCorwenChar, 0), {172}, 0, 0,
         nameRequest},
        {"on line with looks", true, packets::GuildMemberOnlineLook(kCorwen, kCorwenChar, 1, 1, 14, 3), {140}, 1, 14,
         {}},
        {"another member", true, packets::GuildMemberOnline(2000099, 150099, 1), {}, 1, 0,
         packets::PacketWriter(0x094F).U32(150099).Finish()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_guildInfo.Clear();
        g_guildInfo.AddMember(corwen);
        // The entry starts on line, so an off-line packet has to change it to 0, while a packet
        // about another member must leave it at 1.
        g_guildInfo.m_memberList.front().m_online = 1;
        mode->m_charNameCache.clear();
        // The cache and the request times of both characters are emptied together, so no case
        // starts with a time left by an earlier one.
        mode->ClearCharNameReqTime(kCorwenChar);
        mode->ClearCharNameReqTime(150099);
        if (c.nameCached) mode->m_charNameCache[kCorwenChar] = "Corwen Ashby";
        // Cleared just before the packet, so the numbers gathered below come from this packet
        // alone.
        ModeMsgs().clear();
        Receive(c.packet);
        std::vector<int> posted;
        for (const auto& [msg, a1] : ModeMsgs()) posted.push_back(msg);
        EXPECT_EQ(posted, c.posted);
        EXPECT_EQ(g_guildInfo.m_memberList.front().m_online, c.online);
        EXPECT_EQ(g_guildInfo.m_memberList.front().m_headStyle, c.headStyle);
        EXPECT_EQ(Sent(), c.sent);
    }
}

// The kind alone picks the text and the colour, since the points are the same in every case. Kinds
// outside the known ones, 4 and the negative -1, print nothing.
TEST_F(MailNoticeTest, RankPointsByKind) {
    struct Case {
        int16_t kind;
        std::vector<std::string> chat;
    };
    const Case cases[] = {
        {0, {Line("text 901", 0xCDCDCD, 0)}},
        {2, {Line("text 926", 0xFFCDCD, 0)}},
        {3, {Line("text 953", 0xCDCDCD, 0)}},
        {4, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Receive(packets::RankPoints(c.kind, 15, 240));
        EXPECT_EQ(Chat(), c.chat);
    }
}

} // namespace

// The guild record, friend list, mail, memorial dungeon and minimap marker
// packets: what each keeps, the lines it shows and the windows it opens or
// closes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../data/tables/table_test_env.h"
#include "../session/recording_session_windows.h"
#include "actors/player.h"
#include "data/tables/guild_info.h"
#include "game/packets/guild_friend_packets.h"
#include "game/packets/pump_work_packets.h"
#include "packet_group_fixture.h"
#include "packets/friend_packets.h"
#include "packets/guild_notice_packets.h"
#include "packets/packet_writer.h"

using namespace gametest;

namespace {

// The fixture makes kRowan the session's own account; the other two belong to strangers.
// GuildMember gives each member the character id one above its account id.
constexpr uint32_t kRowan = 2000001, kCorwen = 2000010, kTamsin = 2000011;
// Line writes these in decimal, so a line expected in kRed carries 255.
constexpr uint32_t kRed = 0x0000FF, kCyan = 0x00FFFF, kYellow = 0xFFFF00;
// The single window call expected after a friend list that has entries, as the session window
// recorder writes it.
const std::string kFriendRefresh = "message 34 23";

// The guild and friend group alone over the packet fakes, the mode's lines
// reaching the chat, with the pump's own group for the guild rights; the
// world holds the user's character and the session's window side records.
class GuildFriendTest : public ChatPacketGroupTest<game::GuildFriendPackets> {
protected:
    // g_session and g_guildInfo are globals that outlive a test, so friends, mail, guild and
    // memorial state are emptied here; otherwise the counts below would depend on the tests run
    // before.
    GuildFriendTest() {
        game::PumpWorkPackets(context).Register(pump);
        g_session.m_aid = int32_t(kRowan);
        g_session.SetPlayerName("Rowan");
        guildSession.player = "Rowan";
        g_guildInfo.Clear();
        g_session.ClearFriendList();
        g_session.m_mailList.clear();
        g_session.m_memorialState = g_session.m_memorialFlag = 0;
        // Message ids with short texts of the tests' own. A %s takes the name or the reason, so
        // 364 with "Corwen Ashby" is expected in the chat as "Corwen Ashby left.".
        client.texts = {{364, "%s left."},      {365, "Why: %s"},         {370, "%s expelled."}, {371, "For: %s"},
                        {489, "You left."},     {490, "You were expelled."}, {819, "Your list is full."},
                        {820, "%s is full."},   {821, "%s is a friend."}, {822, "%s said no."},
                        {1038, "Mail deleted."}, {1039, "Mail kept."}};
    }
    ~GuildFriendTest() override { g_guildInfo.Clear(); }
    // Hides the base's Receive to empty the window calls first, so that sessionWindows.calls holds
    // what the latest packet caused. The base name must be spelled out in the call, or this would
    // call itself without end.
    void Receive(const packets::Bytes& packet) {
        sessionWindows.calls.clear();
        ChatPacketGroupTest::Receive(packet);
    }
    // Also drops the messages posted earlier, so Posted() afterwards tells of this one packet.
    // Tests that compare Posted() must send their packet through here and not through Receive.
    void Take(const packets::Bytes& packet) {
        mode.posted.clear();
        Receive(packet);
    }
    // Keeps the message numbers in the order posted and leaves out their arguments.
    std::vector<int> Posted() {
        std::vector<int> out;
        for (const auto& [m, a] : mode.posted) out.push_back(m);
        return out;
    }
    // Builds a chat record as the fakes write it: Line("You left.", kRed, 4) gives "1 You left.
    // 255 4".
    static std::string Line(const std::string& text, uint32_t colour, int type) {
        return "1 " + text + " " + std::to_string(colour) + " " + std::to_string(type);
    }
    // The numbers all differ, so a value read from the wrong place shows up: 3 is expected as the
    // level, 30 as the member limit. The last is -3 sent as unsigned, to prove that the reader
    // takes it back as signed.
    static packets::GuildInfoFields Lanternwatch(const std::string& master) {
        packets::GuildInfoFields g;
        g.guildId = 77;
        g.numbers = {3, 12, 30, 41, 5000, 9000, 17, 2, uint32_t(-3)};
        g.emblemVersion = 4;
        g.name = "Lanternwatch";
        g.masterName = master;
        g.manageText = "Mill Hill";
        return g;
    }
    // The last of the shorts, 55, is expected as the level. The tribute comes first in the longs,
    // and the contribution percentage is worked out from it.
    static packets::GuildMemberFields GuildMember(uint32_t aid, const std::string& name, uint32_t tribute) {
        packets::GuildMemberFields m;
        m.accountId = aid;
        m.charId = aid + 1;
        m.shorts = {2, 3, 1, 4, 55};
        m.longs = {tribute, 1, 0};
        m.memo = "keeps the lamps";
        m.name = name;
        return m;
    }

    tabletest::FakeWindows tableWindows;
    tabletest::FakeGuildSession guildSession;
    RecordingSessionWindows sessionWindows;
    // Must stay below sessionWindows: members are destroyed in reverse order, so this one goes
    // before the recorder it points to.
    shell::ScopedInstall<ISessionWindows> sessionWindowsInstalled{&sessionWindows};
    PacketWorldPlayer player{mode};
};

TEST_F(GuildFriendTest, GuildInformationFillsTheRecordAndTheMasterFlag) {
    struct Case {
        const char* what;
        std::string master;
        int isMaster;
    };
    // "Rowanna" begins with the player's name and "Row" is the beginning of it, so a comparison
    // that stops at the shorter length would fail one of them. The match comes first, so the next
    // record must also set the flag back to 0.
    const Case cases[] = {{"the player", "Rowan", 1}, {"a longer name", "Rowanna", 0}, {"a shorter name", "Row", 0}};
    for (const Case& c : cases) {
        Take(packets::GuildInfo(Lanternwatch(c.master)));
        EXPECT_EQ(g_guildInfo.m_isMaster, c.isMaster) << c.what;
    }
    EXPECT_EQ(g_guildInfo.m_guildId, 77);
    EXPECT_EQ(g_guildInfo.m_level, 3);
    EXPECT_EQ(g_guildInfo.m_memberCount, 12);
    EXPECT_EQ(g_guildInfo.m_maxMember, 30);
    EXPECT_EQ(g_guildInfo.m_tendencyY, -3);
    EXPECT_EQ(g_guildInfo.m_emblemVersion, 4);
    EXPECT_EQ(g_guildInfo.m_guildName, "Lanternwatch");
    EXPECT_EQ(g_guildInfo.m_territory, "Mill Hill");
    // One refresh for each of the three records of the loop; Take does not reset this count.
    EXPECT_EQ(tableWindows.guildRefreshes, 3);

    // In this layout the same 12 is looked for in the online count.
    Take(packets::GuildInfoWithMoney(Lanternwatch("Corwen Ashby"), 1234));
    EXPECT_EQ(g_guildInfo.m_onlineCount, 12);
    EXPECT_EQ(g_guildInfo.m_money, 1234);
    EXPECT_EQ(g_guildInfo.m_isMaster, 0);
}

TEST_F(GuildFriendTest, MemberListCountsWholeEntries) {
    packets::Bytes list = packets::GuildMembers({GuildMember(kCorwen, "Corwen Ashby", 300),
                                                 GuildMember(kRowan, std::string(30, 'R'), 100)});
    list.resize(list.size() + 50);  // half an entry more
    // Bytes 2 and 3 hold the packet length, low byte first. They are rewritten to include the
    // added bytes, so the reader meets a length that is no whole number of entries and must drop
    // the remainder.
    list[2] = uint8_t(list.size());
    list[3] = uint8_t(list.size() >> 8);
    Take(list);
    ASSERT_EQ(g_guildInfo.m_memberList.size(), 2u);
    EXPECT_EQ(g_guildInfo.m_memberCount, 2);
    const GUILD_MEMBER_INFO& corwen = g_guildInfo.m_memberList.front();
    EXPECT_EQ(corwen.m_charName, "Corwen Ashby");
    EXPECT_EQ(corwen.m_level, 55);
    EXPECT_EQ(corwen.m_memo, "keeps the lamps");
    // The share of the whole tribute in percent: 300 of 300 + 100 is 75.
    EXPECT_FLOAT_EQ(corwen.m_contribution, 75.0f);
    // The name sent has 30 characters and its field holds 24. A field filled to the end without a
    // terminator keeps all 24.
    EXPECT_EQ(g_guildInfo.m_memberList.back().m_charName, std::string(24, 'R'));

    // A list replaces the one before, so an empty one leaves no members and a count of 0.
    Take(packets::GuildMembers({}));
    EXPECT_TRUE(g_guildInfo.m_memberList.empty());
    EXPECT_EQ(g_guildInfo.m_memberCount, 0);
}

// A member leaving (0x015A) or expelled (0x0839), another or the player,
// with the member list loaded or not.
TEST_F(GuildFriendTest, MembersLeavingOrExpelled) {
    // The members field is how many of the two listed members remain, banned how many entries the
    // ban list has, and guildId is 0 once the player is out of the guild.
    struct Case {
        const char* what;
        uint16_t id;
        std::string name;
        bool loaded;
        std::vector<std::string> chat;
        size_t members;
        std::vector<int> closed, posted;
        int guildId;
        size_t banned;
    };
    const std::vector<std::string> none;
    // Another member's row goes only if the list was loaded, while an expulsion enters the ban
    // list either way. When the player goes, the guild id becomes 0, window 59 closes and message
    // 173 is posted, with one line and no reason. Leaving empties the member list; being expelled
    // leaves its two rows.
    const Case cases[] = {
        {"another left, list not loaded", 0x015A, "Corwen Ashby", false,
         {Line("Corwen Ashby left.", kCyan, 4), Line("Why: the lamps", kCyan, 4)}, 2, {}, {}, 77, 0},
        {"another left, list loaded", 0x015A, "Corwen Ashby", true,
         {Line("Corwen Ashby left.", kCyan, 4), Line("Why: the lamps", kCyan, 4)}, 1, {}, {}, 77, 0},
        {"the player left", 0x015A, "Rowan", true, {Line("You left.", kRed, 4)}, 0, {59}, {173}, 0, 0},
        {"another expelled, list loaded", 0x0839, "Corwen Ashby", true,
         {Line("Corwen Ashby expelled.", kCyan, 4), Line("For: the lamps", kCyan, 4)}, 1, {}, {}, 77, 1},
        {"another expelled, list not loaded", 0x0839, "Corwen Ashby", false,
         {Line("Corwen Ashby expelled.", kCyan, 4), Line("For: the lamps", kCyan, 4)}, 2, {}, {}, 77, 1},
        {"the player expelled", 0x0839, "Rowan", true, {Line("You were expelled.", kRed, 4)}, 2, {59}, {173}, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts again from guild 77 with two members, since the case before may have
        // removed a row or reset the guild.
        g_guildInfo.Clear();
        Take(packets::GuildInfo(Lanternwatch("Corwen Ashby")));
        Take(packets::GuildMembers({GuildMember(kCorwen, "Corwen Ashby", 1), GuildMember(kRowan, "Rowan", 1)}));
        // Set after Clear and both packets, so that none of them can change what the case asks
        // for.
        g_guildInfo.m_requested[1] = c.loaded ? 1 : 0;
        Take(packets::GuildMemberGone(c.id, c.name, "the lamps"));
        EXPECT_EQ(Chat(), c.chat) << c.what;
        EXPECT_EQ(g_guildInfo.m_memberList.size(), c.members) << c.what;
        EXPECT_EQ(windows.closed, c.closed) << c.what;
        EXPECT_EQ(Posted(), c.posted) << c.what;
        EXPECT_EQ(g_guildInfo.m_guildId, c.guildId) << c.what;
        EXPECT_EQ(g_guildInfo.m_banList.size(), c.banned) << c.what;
    }
}

TEST_F(GuildFriendTest, NoticeIsKeptAndShownWhileLogInNoticesAreOn) {
    // This flag governs the chat lines alone: with 0, further down, the notice is still stored but
    // nothing is shown.
    g_session.m_isLoginOutMsg = 1;
    Take(packets::GuildNotice("Lamp duty", "Meet at the mill at dusk."));
    EXPECT_EQ(g_guildInfo.m_noticeSubject, "Lamp duty");
    EXPECT_EQ(g_guildInfo.m_noticeText, "Meet at the mill at dusk.");
    EXPECT_EQ(Chat(), (std::vector<std::string>{Line("[ Lamp duty ]", 0x80FFFF, 0),
                                                Line("[ Meet at the mill at dusk. ]", 0x80FFFF, 0)}));
    // An empty subject gives no line of its own, not an empty pair of brackets.
    Take(packets::GuildNotice("", "Only text."));
    EXPECT_EQ(Chat(), std::vector<std::string>{Line("[ Only text. ]", 0x80FFFF, 0)});
    // Full fields end one byte short: the last byte is the terminator.
    g_session.m_isLoginOutMsg = 0;
    Take(packets::GuildNotice(std::string(60, 's'), std::string(120, 't')));
    EXPECT_TRUE(Chat().empty());
    // Unlike member and friend names, which fill their 24 bytes, these fields give up their last
    // byte: 60 characters become 59, and 120 become 119.
    EXPECT_EQ(g_guildInfo.m_noticeSubject, std::string(59, 's'));
    EXPECT_EQ(g_guildInfo.m_noticeText, std::string(119, 't'));
}

TEST_F(GuildFriendTest, FriendListReplacesTheFriendsOnLine) {
    Take(packets::FriendList(
        {{int32_t(kCorwen), 150010, "Corwen Ashby"}, {int32_t(kTamsin), 150011, std::string(30, 'T')}}));
    ASSERT_EQ(g_session.m_friendList.size(), 2u);
    EXPECT_EQ(g_session.m_friendList.front().m_gid, 150010);
    // Friends from the list start with state 1, while one added by a request answer starts with 0.
    EXPECT_EQ(g_session.m_friendList.front().m_state, 1);
    EXPECT_EQ(g_session.m_friendList.back().m_name, std::string(24, 'T'));
    EXPECT_EQ(sessionWindows.calls, std::vector<std::string>{kFriendRefresh});
    Take(packets::FriendList({}));
    EXPECT_TRUE(g_session.m_friendList.empty());
    // An empty list clears the friends without asking the window to refresh. Receive emptied the
    // calls beforehand, so the refresh of the first list is not counted.
    EXPECT_TRUE(sessionWindows.calls.empty());
}

TEST_F(GuildFriendTest, FriendRequestAnswersByResult) {
    struct Case {
        uint16_t result;
        std::vector<std::string> chat;
        size_t friends;
    };
    // Result 0 adds the friend; 1, 2 and 3 each show their own refusal. Result 4 has no text, so
    // "shown" stands alone and the list stays as it was.
    const Case cases[] = {
        {0, {"shown", Line("Tamsin Weir is a friend.", kYellow, 0)}, 1},
        {1, {"shown", Line("Tamsin Weir said no.", kRed, 0)}, 0},
        {2, {"shown", Line("Your list is full.", kRed, 0)}, 0},
        {3, {"shown", Line("Tamsin Weir is full.", kRed, 0)}, 0},
        {4, {"shown"}, 0},
    };
    for (const Case& c : cases) {
        // Without this the friend added by result 0 would still be counted in the cases after it.
        g_session.ClearFriendList();
        Take(packets::FriendAnswer(c.result, {kTamsin, 150011, "Tamsin Weir"}));
        EXPECT_EQ(Chat(), c.chat) << c.result;
        ASSERT_EQ(g_session.m_friendList.size(), c.friends) << c.result;
        // One window call for an added friend, none for a refusal.
        EXPECT_EQ(sessionWindows.calls.size(), c.friends) << c.result;
    }
    EXPECT_EQ(g_session.m_friendList.size(), 0u);
    Take(packets::FriendAnswer(0, {kTamsin, 150011, "Tamsin Weir"}));
    EXPECT_EQ(g_session.m_friendList.front().m_state, 0);  // not yet on line
    EXPECT_EQ(g_session.m_friendList.front().m_aid, int32_t(kTamsin));
}

TEST_F(GuildFriendTest, DeletedMailLeavesTheListAndTheReadingWindowCloses) {
    // The id is the first four bytes of the raw entry. It is copied in with memcpy because m_bytes
    // is plain storage, not an integer field.
    const auto mail = [](int32_t id) {
        MAIL_ENTRY entry;
        std::memcpy(entry.m_bytes, &id, sizeof id);
        return entry;
    };
    // Id 9 stands twice to show that one deletion takes a single entry: three become two.
    g_session.m_mailList = {mail(5), mail(9), mail(9)};
    // A second value other than 0 means the deletion failed: the line says so, and neither list
    // nor windows change.
    Take(packets::MailDeleted(9, 1));
    EXPECT_EQ(Chat(), std::vector<std::string>{Line("Mail kept.", kRed, 0)});
    EXPECT_EQ(g_session.m_mailList.size(), 3u);
    EXPECT_TRUE(windows.closed.empty());
    windows.open = {117};
    Take(packets::MailDeleted(9, 0));
    EXPECT_EQ(Chat(), std::vector<std::string>{Line("Mail deleted.", 0xFFFFFF, 0)});
    EXPECT_EQ(g_session.m_mailList.size(), 2u);  // the first of that id only
    // Window 118 is closed while 117, marked open above, stays and is sent message 60.
    EXPECT_EQ(windows.closed, std::vector<int>{118});
    EXPECT_EQ(WindowMsgs(), std::vector<std::string>{"117:60"});
}

TEST_F(GuildFriendTest, MemorialDungeonShowsItsWindowWhenTheStateChanges) {
    struct Case {
        const char* what;
        packets::Bytes packet;
        int stateBefore, flag;
        int stateAfter;
        bool shown;
    };
    // Waiting gives state 0, ready with an enter limit 1, and ready with limit 0 gives 2. The
    // window stays away in one case, when the state was already 2 and the flag is 0; ready with a
    // limit shows it even though the state stays 1.
    const Case cases[] = {
        {"waiting", packets::MemorialWaiting("Sunken Mill", 3), 2, 0, 0, true},
        {"ready with a limit", packets::MemorialReady("Sunken Mill", 900, 60), 1, 0, 1, true},
        {"entered", packets::MemorialReady("Sunken Mill", 900, 0), 1, 0, 2, true},
        {"entered again", packets::MemorialReady("Sunken Mill", 900, 0), 2, 0, 2, false},
        {"entered again, flag set", packets::MemorialReady("Sunken Mill", 900, 0), 2, 1, 2, true},
    };
    for (const Case& c : cases) {
        // State and flag are set anew because the packet of the case before has changed the state.
        g_session.m_memorialState = c.stateBefore;
        g_session.m_memorialFlag = c.flag;
        Take(c.packet);
        EXPECT_EQ(g_session.m_memorialState, c.stateAfter) << c.what;
        // The name is kept even in the case that shows no window.
        EXPECT_EQ(g_session.m_memorialName, "Sunken Mill") << c.what;
        EXPECT_EQ(windows.opened, c.shown ? std::vector<int>{137} : std::vector<int>{}) << c.what;
        EXPECT_EQ(WindowMsgs(), c.shown ? std::vector<std::string>{"137:60"} : std::vector<std::string>{}) << c.what;
    }
    EXPECT_EQ(g_session.m_memorialDestroyTime, 900u);
    // The last case sent limit 0, which replaces the 60 of the second case.
    EXPECT_EQ(g_session.m_memorialEnterLimit, 0u);
    Take(packets::MemorialWaiting(std::string(70, 'D'), -2));
    // The name field keeps 61 of the 70 characters sent, and the priority below is read as signed.
    EXPECT_EQ(g_session.m_memorialName, std::string(61, 'D'));
    EXPECT_EQ(g_session.m_memorialPriority, -2);
}

TEST_F(GuildFriendTest, GuildRightsGiveThePlayersActorItsGuildAndEmblem) {
    // The first two values, guild 77 and emblem version 4, are the ones looked for on the
    // character; the rest fill out the packet and are not checked.
    Receive(packets::PacketWriter(0x016C).U32(77).U32(4).U32(0x11).U8(1).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0)
                .Finish());
    EXPECT_EQ(mode.World()->m_player->m_guildId, 77);
    EXPECT_EQ(mode.World()->m_player->m_emblemVersion, 4);
}

} // namespace

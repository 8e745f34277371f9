// The chat-room, party, guild, friend and family requests: what each mode
// message sends (written again here by the packet writer), or why it sends
// nothing.
#include <functional>
#include <string>
#include <vector>

#include "data/tables/guild_info.h"
#include "game/guild_rights.h"
#include "game/mode_messages.h"
#include "npc_packet_fixture.h"
#include "packets/packet_writer.h"
#include "replay/memory_replay.h"
#include "ui/balloon/chatroom_info.h"

using namespace gametest;
using packets::PacketWriter;

namespace {

// Sends numbered messages through the mode's SendMsg and compares the bytes read back with Sent()
// against a packet built field by field with PacketWriter. A refused request shows as empty bytes,
// at times with a box or a chat line that gives the reason. What a request is allowed to do
// depends on shared state in g_session, g_guildInfo, g_guildCanInvite and chat.guildId, so the
// fixture resets these before a test and the cases set only what they need. Separate tests cover
// what a single table row cannot show, such as waiting times, queued emblem requests and replay
// records.
constexpr int kGuildId = 7001;

class SocialRequestTest : public NpcPacketTest {
protected:
    // The session and guild objects are globals that outlive a test, so the starting state is
    // written out here: no guild, no party, no lock, log-on notices on. The ids 2000001 and 150001
    // matter because they come back in expected packets such as guild leaving, which carries both.
    SocialRequestTest() {
        g_session.SetPlayerName("Rowan Fieldmarch");
        g_session.m_aid = 2000001;
        g_session.m_gid = 150001;
        g_session.m_isPartyLeader = 0;
        g_session.m_isMsg1387 = 0;
        g_session.m_isLoginOutMsg = 1;
        g_session.ClearPartyList();
        g_guildInfo.Clear();
        g_guildCanInvite = 0;
        chat.guildId = 0;
        // Reading takes the packets away, so this drops whatever was sent before the test's first
        // message.
        Sent();
    }
    ~SocialRequestTest() override {
        g_guildInfo.Clear();
        g_guildCanInvite = 0;
    }
    // Sets the guild id in both places that hold it, the chat side and the guild record. The name
    // matters too, since dissolving is refused with a box when the typed name differs from it.
    void JoinGuild(const std::string& name) {
        chat.guildId = kGuildId;
        g_guildInfo.m_guildId = kGuildId;
        g_guildInfo.m_guildName = name;
    }
    // Membership plus the master flag, which the emblem upload needs: with JoinGuild alone the
    // same 2044 bytes are not sent.
    void MasterOf(const std::string& name) {
        JoinGuild(name);
        g_guildInfo.m_isMaster = 1;
    }
    // Messages carry text as a pointer packed into an integer, so the string must stay alive until
    // SendMsg returns. A literal, a local or a temporary within the same statement will do.
    static intptr_t Arg(const char* text) { return reinterpret_cast<intptr_t>(text); }
};

TEST_F(SocialRequestTest, EachMessageSendsItsRequestOrIsRefused) {
    // Names travel in 24-byte fields, and 24 characters would leave no room for the closing zero,
    // so this is the shortest name refused for its length.
    const std::string longName(24, 'n');
    // One size on each side of the upload limit: 2044 bytes go out, 2045 do not.
    const std::vector<uint8_t> emblem2044(2044, 0x5A), emblem2045(2045, 0x5A);
    // Message 111 takes a pointer to these three ids, and the packet repeats them in the same
    // order ahead of the reason.
    const int32_t expelled[3] = {kGuildId, 2000010, 150010};
    CHATROOM_INFO room;
    room.title = "Mill talk";
    room.password = "reedsong99";  // longer than its field: cut to 8
    room.type = 1;
    room.memberLimit = 12;
    struct Case {
        const char* what;
        // May be empty; the loop tests it before calling.
        std::function<void()> setUp;
        int msg;
        intptr_t a1, a2, a3;
        packets::Bytes sent;       // empty: nothing
        std::vector<std::string> boxes;
    };
    // Order matters in this table. The loop resets guild data between rows but not g_session or
    // g_guildCanInvite, so a row that expects a refusal for want of party leadership or of the
    // invitation right must stand before the row that grants it.
    const Case cases[] = {
        {"party invitation", {}, 59, Arg("Corwen Ashby"), 0, 0,
         PacketWriter(0x0874).Fixed("Corwen Ashby", 24).Finish(), {}},
        // The server answers an invitation of oneself; nothing is held back.
        {"party invitation of the player's own name", {}, 59, Arg("Rowan Fieldmarch"), 0, 0,
         PacketWriter(0x0874).Fixed("Rowan Fieldmarch", 24).Finish(), {}},
        {"party invitation of a 24-byte name", {}, 59, Arg(longName.c_str()), 0, 0, {}, {"text 531"}},
        {"party answer", {}, 60, 41, 1, 0, PacketWriter(0x02C7).U32(41).U8(1).Finish(), {}},
        {"leave the party", {}, 61, 0, 0, 0, PacketWriter(0x0100).Finish(), {}},
        {"expel without leading the party", {}, 62, Arg("Corwen Ashby"), 0, 0, {}, {}},
        {"expel a member", [] {
             // Leadership and the member added below stay in place for the rows that follow.
             g_session.m_isPartyLeader = 1;
             MEMBER_INFO corwen;
             // The message passes only a name; the 2000010 in the expected packet has to come from
             // this party entry.
             corwen.m_aid = 2000010;
             corwen.m_name = "Corwen Ashby";
             g_session.AddPartyMember(corwen);
         },
         62, Arg("Corwen Ashby"), 0, 0, PacketWriter(0x0103).U32(2000010).Fixed("Corwen Ashby", 24).Finish(), {}},
        {"create the pending party", [] { g_session.m_pendingPartyName = "Mill Wardens"; }, 169, 0, 1, 0,
         PacketWriter(0x01E8).Fixed("Mill Wardens", 24).U8(1).U8(0).Finish(), {}},
        {"guild creation", {}, 112, Arg("Lanternwatch"), 0, 0,
         PacketWriter(0x0165).U32(150001).Fixed("Lanternwatch", 24).Finish(), {}},
        {"guild name with a blank", {}, 112, Arg("Lantern watch"), 0, 0, {}, {}},
        {"guild name starting with a wide blank", {}, 112, Arg("\xA1\xA1Lanternwatch"), 0, 0, {}, {}},
        {"guild name of 24 bytes", {}, 112, Arg(longName.c_str()), 0, 0, {}, {"text 531"}},
        {"emblem of 2044 bytes", [this] { MasterOf("Lanternwatch"); }, 102,
         reinterpret_cast<intptr_t>(emblem2044.data()), 2044, 0,
         PacketWriter(0x0153).Length().Raw(emblem2044).Finish(), {}},
        {"emblem of 2045 bytes", [this] { MasterOf("Lanternwatch"); }, 102,
         reinterpret_cast<intptr_t>(emblem2045.data()), 2045, 0, {}, {}},
        {"emblem of no bytes", [this] { MasterOf("Lanternwatch"); }, 102,
         reinterpret_cast<intptr_t>(emblem2044.data()), 0, 0, {}, {}},
        {"emblem of a member who is not the master", [this] { JoinGuild("Lanternwatch"); }, 102,
         reinterpret_cast<intptr_t>(emblem2044.data()), 2044, 0, {}, {}},
        {"emblem without a guild", {}, 102, reinterpret_cast<intptr_t>(emblem2044.data()), 2044, 0, {}, {}},
        {"dissolve with a wrong name", [this] { JoinGuild("Lanternwatch"); }, 106, Arg("Lanternwash"), 0, 0, {},
         {"text 366"}},
        {"dissolve", [this] { JoinGuild("Lanternwatch"); }, 106, Arg("Lanternwatch"), 0, 0,
         PacketWriter(0x015D).Fixed("Lanternwatch", 40).Finish(), {}},
        {"dissolve without a guild", {}, 106, Arg("Lanternwatch"), 0, 0, {}, {}},
        {"leave the guild with a reason", [this] { JoinGuild("Lanternwatch"); }, 110, Arg("Off to the coast"), 0, 0,
         PacketWriter(0x0159).U32(kGuildId).U32(2000001).U32(150001).Fixed("Off to the coast", 40).Finish(), {}},
        {"expel a guild member", [this] { JoinGuild("Lanternwatch"); }, 111, reinterpret_cast<intptr_t>(expelled),
         Arg("Broke the lanterns"), 0,
         PacketWriter(0x015B).U32(kGuildId).U32(2000010).U32(150010).Fixed("Broke the lanterns", 40).Finish(), {}},
        {"guild invitation", {}, 115, 2000010, 0, 0,
         PacketWriter(0x0168).U32(2000010).U32(2000001).U32(150001).Finish(), {}},
        {"guild request by name without the right", [this] { JoinGuild("Lanternwatch"); }, 283, Arg("Corwen Ashby"), 0,
         0, {}, {}},
        {"guild request by name", [this] { JoinGuild("Lanternwatch"); g_guildCanInvite = 1; }, 283,
         Arg("Corwen Ashby"), 0, 0, PacketWriter(0x0916).Fixed("Corwen Ashby", 24).Finish(), {}},
        {"friend refused", {}, 176, 2000020, 150020, 0,
         PacketWriter(0x0208).U32(2000020).U32(150020).U32(0).Finish(), {}},
        {"friend removed", {}, 177, 2000020, 150020, 0, PacketWriter(0x0203).U32(2000020).U32(150020).Finish(), {}},
        {"marriage answer", [this] { mode->m_familyRequestIds = {2000030, 150030}; }, 168, 0, 1, 0,
         PacketWriter(0x01E3).U32(2000030).U32(150030).U32(1).Finish(), {}},
        {"party options", {}, 260, 1, 1, 0, PacketWriter(0x07D7).U32(1).U8(1).U8(0).Finish(), {}},
        {"ranking", {}, 284, 2, 0, 0, PacketWriter(0x097C).U16(2).Finish(), {}},
        {"chat room", {}, 43, reinterpret_cast<intptr_t>(&room), 0, 0,
         PacketWriter(0x00D5).Length().U16(12).U8(1).Raw(std::string("reedsong")).Raw(std::string("Mill talk")).Finish(),
         {}},
        {"chat-room change with no room open", {}, 44, reinterpret_cast<intptr_t>(&room), 0, 0, {}, {}},
        {"leave a chat room that is not open", {}, 48, 0, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must run before setUp, which may fill in the guild again through JoinGuild or MasterOf.
        g_guildInfo.Clear();
        chat.guildId = 0;
        windows.boxes.clear();
        if (c.setUp) c.setUp();
        mode->SendMsg(c.msg, c.a1, c.a2, c.a3);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(windows.boxes, c.boxes);
    }
    // Checked once for the whole table. The streamed front() is evaluated only when the check
    // fails, so an empty log is never read.
    EXPECT_TRUE(log.empty()) << log.front();
}

// The table row for this name shows only that no packet and no box appear; here the chat line that
// explains the refusal is checked, text 2427 in display type 0.
TEST_F(SocialRequestTest, GuildNameWithABlankIsRefusedWithItsLine) {
    mode->SendMsg(112, Arg("Lantern watch"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Chat(), (std::vector<std::string>{"1 text 2427 7247615 0"}));
}

// One join at a time: a second within a second is dropped; after a second
// the next goes out although the first got no answer.
TEST_F(SocialRequestTest, ChatRoomJoinsWaitASecond) {
    const auto join = PacketWriter(0x00D9).U32(55).Fixed("reed", 8).Finish();
    mode->SendMsg(mode_msg::kJoinChatRoom, 55, Arg("reed"));
    EXPECT_EQ(Sent(), join);
    clock.Advance(400);
    mode->SendMsg(mode_msg::kJoinChatRoom, 55, Arg("reed"));
    EXPECT_TRUE(Sent().empty());
    // 400 + 601 puts this 1001 after the first join but only 601 after the dropped one, so it also
    // proves that a dropped join does not start the wait again.
    clock.Advance(601);
    mode->SendMsg(mode_msg::kJoinChatRoom, 55, Arg("reed"));
    EXPECT_EQ(Sent(), join);
    // The answer frees the next join at once.
    Receive(PacketWriter(0x00DA).U8(0).Finish());
    // The clock has not moved since the last join, so only the answer received above can have let
    // this one through.
    mode->SendMsg(mode_msg::kJoinChatRoom, 55, Arg("reed"));
    EXPECT_EQ(Sent(), join);
}

// A guild's emblem is wanted once however often its actors ask; the request
// takes every entry, and goes out only while emblems are shown.
TEST_F(SocialRequestTest, EmblemRequestsOncePerGuild) {
    mode->SendMsg(mode_msg::kQueueEmblemRequest, kGuildId);
    mode->SendMsg(mode_msg::kQueueEmblemRequest, kGuildId);
    mode->SendMsg(mode_msg::kQueueEmblemRequest, 8002);
    // The repeated id is kept once and the order of arrival is preserved.
    EXPECT_EQ(mode->m_emblemRequests, (std::list<int32_t>{kGuildId, 8002}));
    mode->SendMsg(mode_msg::kEmblemRequest, kGuildId);
    EXPECT_EQ(Sent(), PacketWriter(0x0151).U32(kGuildId).Finish());
    EXPECT_EQ(mode->m_emblemRequests, (std::list<int32_t>{8002}));
    // With emblems switched off the entry still leaves the queue although no packet goes out.
    names.guildEmblems = false;
    mode->SendMsg(mode_msg::kEmblemRequest, 8002);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(mode->m_emblemRequests.empty());
}

// Message 58 only prepares a party: it keeps the name as pending and opens window 53. The packet
// itself belongs to message 169, as the table's pending party row shows.
TEST_F(SocialRequestTest, PartyCreationChecksLockMembersAndLength) {
    g_session.m_isMsg1387 = 1;
    mode->SendMsg(58, Arg("Mill Wardens"));
    EXPECT_EQ(Chat(), (std::vector<std::string>{"1 text 1387 7247615 0"}));
    g_session.m_isMsg1387 = 0;
    // The temporary string lives to the end of the statement, so its pointer is valid throughout
    // the call.
    mode->SendMsg(58, Arg(std::string(24, 'w').c_str()));
    EXPECT_EQ(windows.boxes, (std::vector<std::string>{"text 531"}));
    mode->SendMsg(58, Arg("Mill Wardens"));
    EXPECT_EQ(g_session.m_pendingPartyName, "Mill Wardens");
    EXPECT_EQ(windows.closed.back(), 53);
    EXPECT_EQ(windows.opened.back(), 53);
    // One member in the party list is enough for a new name to be ignored, leaving the earlier
    // pending name in place.
    MEMBER_INFO corwen;
    corwen.m_name = "Corwen Ashby";
    g_session.AddPartyMember(corwen);
    mode->SendMsg(58, Arg("Other Wardens"));
    EXPECT_EQ(g_session.m_pendingPartyName, "Mill Wardens");
    g_session.ClearPartyList();
}

TEST_F(SocialRequestTest, ReasonsAndNoticesCarryTheLanguageTag) {
    JoinGuild("Lanternwatch");
    chat.fontEscape = "^1k";
    const std::string reason(60, 'r');
    mode->SendMsg(110, Arg(reason.c_str()));
    // The tag counts towards the 40-byte field: 3 bytes of tag and 36 of the 60 letters make 39,
    // and the last byte stays zero.
    const auto leave = PacketWriter(0x0159).U32(kGuildId).U32(2000001).U32(150001)
                           .Fixed("^1k" + std::string(36, 'r'), 40).Finish();
    EXPECT_EQ(Sent(), leave);
    // Title and body each get their own tag, within fields of 60 and 120 bytes.
    mode->SendMsg(118, kGuildId, Arg("Lanterns"), Arg("Lit at dusk"));
    EXPECT_EQ(Sent(), PacketWriter(0x016E).U32(kGuildId).Fixed("^1kLanterns", 60).Fixed("^1kLit at dusk", 120).Finish());
}

TEST_F(SocialRequestTest, FriendLogOnNoticeFollowsTheSwitch) {
    // The second argument picks the text: 1 gives 485 and 0 gives 486.
    mode->SendMsg(mode_msg::kLoginNotice, Arg("Tamsin Weir"), 1);
    mode->SendMsg(mode_msg::kLoginNotice, Arg("Tamsin Weir"), 0);
    EXPECT_EQ(Chat(), (std::vector<std::string>{"1 text 485 16776960 4", "1 text 486 16776960 4"}));
    g_session.m_isLoginOutMsg = 0;
    // Drops the two earlier lines so that the last check sees only what the switched-off notice
    // might print.
    chat.ui.clear();
    mode->SendMsg(mode_msg::kLoginNotice, Arg("Tamsin Weir"), 1);
    EXPECT_TRUE(Chat().empty());
}

// A chat room set up while the replay records becomes client event 904:
// both lengths, the four values and the title; the password is never
// written into the file (its length is 0).
TEST_F(SocialRequestTest, ChatRoomGoesToARecordingReplay) {
    // The replay is a single shared instance, so the test clears it before and after use.
    MemoryReplay& replay = MemoryReplay::Instance();
    CHATROOM_INFO room;
    room.title = "Mill talk";
    room.password = "reed";
    room.type = 1;
    room.currentMembers = 2;
    room.memberLimit = 12;
    room.roomId = 9;
    replay.Clear();
    // In state 1 the same message leaves no record; only after the change to state 2 is one kept.
    replay.SetState(1);
    mode->SendMsg(43, reinterpret_cast<intptr_t>(&room));
    EXPECT_TRUE(replay.m_records.empty());
    replay.SetState(2);
    mode->SendMsg(43, reinterpret_cast<intptr_t>(&room));
    ASSERT_EQ(replay.m_records.size(), 1u);
    EXPECT_EQ(replay.m_records[0].kind, 42);
    // The 39 is the size of the whole record: three 16-bit values make 6 bytes, six 32-bit values
    // 24 and the title 9. The first 9 is the title's length and the last one the room id.
    EXPECT_EQ(replay.m_records[0].bytes, PacketWriter(0x08AE).U16(904).U16(39).U32(9).U32(0).U32(1).U32(2).U32(12)
                                             .U32(9).Raw(std::string("Mill talk")).Finish());
    replay.Clear();
}

} // namespace

// The player's guild record (its numbers, members, members leaving or
// expelled, the notice), the friend list and a friend request's answer, a
// deleted mail, the memorial dungeon's queue and the minimap markers. The
// guild record reads its packets itself; the handlers add the windows,
// the chat lines and the player's actor.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/packets/guild_friend_packets.h"

#include "actors/game_actor.h"
#include "data/tables/guild_info.h"
#include "data/tables/guild_packets.h"
#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/minimap_dots.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "game/packets/mail_entry.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "world/world.h"
#include "actors/player.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

using game::PacketReader;

constexpr int kNameBytes = 24;
// A friend entry is two 4-byte ids and the 24-byte name, 32 bytes in all, and the entries start
// right after the 4-byte header.
constexpr int kFriendHeader = 4, kFriendEntryBytes = 32;
constexpr int kDungeonNameBytes = 61;
constexpr int kGuildDisplay = 4;
// Message numbers. The two for the player's own guild are shown as they stand; the other four are
// formats filled with a member's name or a reason.
constexpr int kLeftGuildMsg = 489, kExpelledMsg = 490, kMemberLeftMsg = 364, kLeaveReasonMsg = 365,
              kMemberExpelledMsg = 370, kExpelReasonMsg = 371;
constexpr int kFriendAddedMsg = 821, kFriendRefusedMsg = 822, kFriendListFullMsg = 819,
              kFriendOtherFullMsg = 820;
constexpr int kMailDeletedMsg = 1038, kMailNotDeletedMsg = 1039;
constexpr uint32_t kRed = 0x0000FF, kCyan = 0x00FFFF, kYellow = 0xFFFF00, kWhite = 0xFFFFFF,
                   kNoticeColour = 0x80FFFF;

// Builds the record that AddFriend takes. The last argument goes unchanged into m_state: the
// friend list passes 1 for its entries, an accepted request passes 0.
MEMBER_INFO Friend(int32_t aid, int32_t gid, const std::string& name, int32_t online) {
    MEMBER_INFO member;
    member.m_isFound = 1;
    member.m_aid = aid;
    member.m_gid = gid;
    member.m_name = name;
    member.m_state = online;
    return member;
}

} // namespace

namespace game {

void GuildFriendPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<GuildFriendPackets> kRoutes[] = {
        {0x0150, &GuildFriendPackets::OnGuildBasicInfo},       // 0x0150
        {0x01B6, &GuildFriendPackets::OnGuildBasicInfoMoney},  // 0x01B6
        {0x0154, &GuildFriendPackets::OnGuildMembers},         // 0x0154
        {0x015A, &GuildFriendPackets::OnGuildMemberLeft},      // 0x015A
        {0x0839, &GuildFriendPackets::OnGuildMemberExpelled},  // 0x0839
        {0x016F, &GuildFriendPackets::OnGuildNotice},          // 0x016F
        {0x0201, &GuildFriendPackets::OnFriendList},           // 0x0201
        {0x0209, &GuildFriendPackets::OnFriendAnswer},         // 0x0209
        {0x0257, &GuildFriendPackets::OnMailDeleted},          // 0x0257
        {0x02CB, &GuildFriendPackets::OnMemorialQueue},        // 0x02CB
        {0x02CD, &GuildFriendPackets::OnMemorialState},        // 0x02CD
        {0x09C1, &GuildFriendPackets::OnMinimapMarker},        // 0x09C1
    };
    // The routes get the context and the member pointers but not this object, so anything that
    // must last between packets belongs in the context or the session, not in a member here.
    RegisterRoutes(pump, m_context, kRoutes);
}

// The length must not be negative: the cast to size_t would turn -1 into a huge size and defeat a
// length check in the guild function.
void GuildFriendPackets::OnGuildBasicInfo(const uint8_t* p, int n) { ApplyGuildBasicInfo(g_guildInfo, p, size_t(n)); }

void GuildFriendPackets::OnGuildBasicInfoMoney(const uint8_t* p, int n) {
    ApplyGuildBasicInfoMoney(g_guildInfo, p, size_t(n));
}

void GuildFriendPackets::OnGuildMembers(const uint8_t* p, int n) { ApplyGuildMembers(g_guildInfo, p, size_t(n)); }

// A member who left (0x015A) or was expelled (0x0839): the player's own
// guild is gone, or two lines tell who and why.
void GuildFriendPackets::OnGuildMemberLeft(const uint8_t* p, int n) {
    const GuildLeaveNotice notice = ApplyGuildLeave(g_guildInfo, p, size_t(n));
    // A packet the record did not apply shows no line and closes no window.
    if (!notice.applied) return;
    CWorld* const world = m_context.mode.World();
    // Guild 0 with version 0 takes the guild off the player's actor. The world and the actor are
    // each tested because either may be absent when the packet comes.
    if (notice.isPlayer && world && world->m_player) world->m_player->SetGuildInfo(0, 0);
    OnMemberGone(notice, kLeftGuildMsg, kMemberLeftMsg, kLeaveReasonMsg);
}

void GuildFriendPackets::OnGuildMemberExpelled(const uint8_t* p, int n) {
    const GuildLeaveNotice notice = ApplyGuildExpelled(g_guildInfo, p, size_t(n));
    if (notice.applied) OnMemberGone(notice, kExpelledMsg, kMemberExpelledMsg, kExpelReasonMsg);
}

// Shared end of leaving and expulsion, called only once the notice has been applied. The caller
// picks the texts: a member leaving uses 364 for the name and 365 for the reason, an expulsion 370
// and 371.
void GuildFriendPackets::OnMemberGone(const GuildLeaveNotice& notice, int ownMsg, int nameMsg, int reasonMsg) {
    if (notice.isPlayer) {
        m_context.windows.CloseWindow(window_ids::kGuildWnd);
        m_context.mode.ShowMsgLine(ownMsg, kRed, kGuildDisplay, false);
        // Sent only when the player is the one who is gone; the return below keeps the two lines
        // about another member from following.
        m_context.mode.SendMsg(mode_msg::kOtherUnmarkAll);
        return;
    }
    m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(nameMsg), {notice.name}), kCyan, false,
                                kGuildDisplay);
    m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(reasonMsg), {notice.reason}), kCyan,
                                false, kGuildDisplay);
}

void GuildFriendPackets::OnGuildNotice(const uint8_t* p, int n) {
    // The order matters: the notice is stored in the guild record first, and the session setting
    // decides only whether it is also shown. Swapping the tests would lose the notice for players
    // who have the lines turned off.
    if (!ApplyGuildNotice(g_guildInfo, p, size_t(n)) || g_session.m_isLoginOutMsg != 1) return;
    // Subject first, then text; an empty one is skipped so that no bare brackets appear in the
    // chat.
    for (const std::string* text : {&g_guildInfo.m_noticeSubject, &g_guildInfo.m_noticeText})
        if (!text->empty()) m_context.mode.ShowChatLine("[ " + *text + " ]", kNoticeColour, false, 0);
}

void GuildFriendPackets::OnFriendList(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The packet replaces the whole list, so the old entries go first; without this each new list
    // would be added to the last one.
    g_session.ClearFriendList();
    if (n <= kFriendHeader) return;
    // The count comes from the length, and the division drops an incomplete last entry: 78 bytes
    // give (78 - 4) / 32 = 2 friends, with 10 bytes left unread.
    for (int i = 0, count = (n - kFriendHeader) / kFriendEntryBytes; i < count; ++i) {
        const int at = kFriendHeader + kFriendEntryBytes * i;
        g_session.AddFriend(Friend(r.I32(at), r.I32(at + 4), r.Text(at + 8, kNameBytes), 1));
    }
    g_session.RefreshFriendListWnd();
}

void GuildFriendPackets::OnFriendAnswer(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const std::string name = r.Text(12, kNameBytes);
    IPacketMode& mode = m_context.mode;
    IGameClient& client = m_context.client;
    // Runs before the result is looked at, so the chat is asked for even when the result is
    // unknown and adds no line.
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    switch (r.U16(2)) {
    case 0:
        mode.ShowChatLine(text::CheckedFormat(client.MsgStr(kFriendAddedMsg), {name}), kYellow, false);
        // Only result 0 changes the friend list; the ids at 4 and 8 are not read for the refusals.
        g_session.AddFriend(Friend(r.I32(4), r.I32(8), name, 0));
        g_session.RefreshFriendListWnd();
        break;
    case 1: mode.ShowChatLine(text::CheckedFormat(client.MsgStr(kFriendRefusedMsg), {name}), kRed, false); break;
    case 2: mode.ShowMsgLine(kFriendListFullMsg, kRed, 0, false); break;
    case 3: mode.ShowChatLine(text::CheckedFormat(client.MsgStr(kFriendOtherFullMsg), {name}), kRed, false); break;
    default: break;
    }
}

void GuildFriendPackets::OnMailDeleted(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Any result but 0 is a failure: the mail stays in the list and its windows are left alone.
    if (r.U16(6) != 0) return m_context.mode.ShowMsgLine(kMailNotDeletedMsg, kRed, 0, false);
    m_context.mode.ShowMsgLine(kMailDeletedMsg, kWhite, 0, false);
    m_context.windows.CloseWindow(window_ids::kMailViewWnd);
    const int32_t mailId = r.I32(2);
    std::vector<MAIL_ENTRY>& mails = g_session.m_mailList;
    const auto mail = std::find_if(mails.begin(), mails.end(), [mailId](const MAIL_ENTRY& m) {
        return game::MailEntryId(m) == mailId;
    });
    // The id may not be in the list, and erasing end() is undefined, hence the test.
    if (mail != mails.end()) mails.erase(mail);
    // The list window turns back to its first page itself unless it is
    // busy with a request of its own.
    if (m_context.windows.HasWindow(window_ids::kMailListWnd))
        m_context.windows.SendWindowMsg(window_ids::kMailListWnd, window_msg::kRefresh);
}

void GuildFriendPackets::OnMemorialQueue(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    g_session.m_memorialName = r.Text(2, kDungeonNameBytes);
    // The name field starts at 2 and is 61 bytes long, so the next value lies at 63.
    g_session.m_memorialPriority = r.I16(63);
    // State 0 is neither of the values OnMemorialState sets, so the first state packet after this
    // one counts as a change and brings up the window.
    g_session.m_memorialState = 0;
    m_context.windows.OpenWindow(window_ids::kMemorialDunWnd);
    m_context.windows.SendWindowMsg(window_ids::kMemorialDunWnd, window_msg::kRefresh);
}

void GuildFriendPackets::OnMemorialState(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    g_session.m_memorialName = r.Text(2, kDungeonNameBytes);
    g_session.m_memorialDestroyTime = r.U32(63);
    g_session.m_memorialEnterLimit = r.U32(67);
    // No entry limit gives state 2, any other limit gives state 1.
    const int32_t state = g_session.m_memorialEnterLimit == 0 ? 2 : 1;
    // Must be worked out before the new state is stored, or it would never report a change.
    const bool changed = state != g_session.m_memorialState;
    g_session.m_memorialState = state;
    // A repeated state 2 does not open the window again unless m_memorialFlag is set. Going from 1
    // to 2 opens it, a second packet with limit 0 then stops here, and a packet with a non-zero
    // limit passes each time.
    if (!changed && g_session.m_memorialEnterLimit == 0 && !g_session.m_memorialFlag) return;
    m_context.windows.OpenWindow(window_ids::kMemorialDunWnd);
    m_context.windows.SendWindowMsg(window_ids::kMemorialDunWnd, window_msg::kRefresh);
}

void GuildFriendPackets::OnMinimapMarker(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The coordinates are read as signed 16-bit values, so a negative one reaches MarkMinimapDot
    // as negative.
    MarkMinimapDot(r.I32(2), r.I16(6), r.I16(8));
}

} // namespace game

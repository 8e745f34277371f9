// The player's guild record (its numbers, members, members leaving or
// expelled, the notice), the friend list and a friend request's answer, a
// deleted mail, the memorial dungeon's queue and the minimap markers. The
// guild record reads its packets itself; the handlers add the windows,
// the chat lines and the player's actor.
#include <algorithm>
#include <cstring>
#include <string>

#include "actors/game_actor.h"
#include "data/tables/guild_info.h"
#include "data/tables/guild_packets.h"
#include "game/game_mode.h"
#include "game/packet_reader.h"
#include "game/packets/mail_entry.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "world/world.h"
#include "actors/player.h"
#include "shell/ui_messages.h"

namespace {

using game::PacketReader;

constexpr int kNameBytes = 24;
constexpr int kFriendHeader = 4, kFriendEntryBytes = 32;
constexpr int kDungeonNameBytes = 61;
constexpr int kGuildInfoWnd = 59, kMailViewWnd = 118, kMailListWnd = 117, kMemorialDunWnd = 137;
constexpr int kUiRefresh = 60;
constexpr int kModeUnmarkOthers = 173;
constexpr int kGuildDisplay = 4;
constexpr int kLeftGuildMsg = 489, kExpelledMsg = 490, kMemberLeftMsg = 364, kLeaveReasonMsg = 365,
              kMemberExpelledMsg = 370, kExpelReasonMsg = 371;
constexpr int kFriendAddedMsg = 821, kFriendRefusedMsg = 822, kFriendListFullMsg = 819,
              kFriendOtherFullMsg = 820;
constexpr int kMailDeletedMsg = 1038, kMailNotDeletedMsg = 1039;
constexpr uint32_t kRed = 0x0000FF, kCyan = 0x00FFFF, kYellow = 0xFFFF00, kWhite = 0xFFFFFF,
                   kNoticeColour = 0x80FFFF;
constexpr int32_t kMarkerFrames = 120;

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

void CGameMode::RegisterGuildFriendHandlers() {
    m_pump.On(0x0150, [](const uint8_t* p, int n) { ApplyGuildBasicInfo(g_guildInfo, p, size_t(n)); });
    m_pump.On(0x01B6, [](const uint8_t* p, int n) { ApplyGuildBasicInfoMoney(g_guildInfo, p, size_t(n)); });
    m_pump.On(0x0154, [](const uint8_t* p, int n) { ApplyGuildMembers(g_guildInfo, p, size_t(n)); });
    // A member who left (0x015A) or was expelled (0x0839): the player's own
    // guild is gone, or two lines tell who and why.
    const auto memberGone = [this](const GuildLeaveNotice& notice, int ownMsg, int nameMsg, int reasonMsg) {
        if (notice.isPlayer) {
            m_windows.CloseWindow(kGuildInfoWnd);
            ShowMsgLine(ownMsg, kRed, kGuildDisplay, false);
            SendMsg(kModeUnmarkOthers);
            return;
        }
        ShowChatLine(text::CheckedFormat(m_client.MsgStr(nameMsg), {notice.name}), kCyan, false, kGuildDisplay);
        ShowChatLine(text::CheckedFormat(m_client.MsgStr(reasonMsg), {notice.reason}), kCyan, false, kGuildDisplay);
    };
    m_pump.On(0x015A, [this, memberGone](const uint8_t* p, int n) {
        const GuildLeaveNotice notice = ApplyGuildLeave(g_guildInfo, p, size_t(n));
        if (!notice.applied) return;
        if (notice.isPlayer && m_world && m_world->m_player) m_world->m_player->SetGuildInfo(0, 0);
        memberGone(notice, kLeftGuildMsg, kMemberLeftMsg, kLeaveReasonMsg);
    });
    m_pump.On(0x0839, [memberGone](const uint8_t* p, int n) {
        const GuildLeaveNotice notice = ApplyGuildExpelled(g_guildInfo, p, size_t(n));
        if (notice.applied) memberGone(notice, kExpelledMsg, kMemberExpelledMsg, kExpelReasonMsg);
    });
    m_pump.On(0x016F, [this](const uint8_t* p, int n) {
        if (!ApplyGuildNotice(g_guildInfo, p, size_t(n)) || g_session.m_isLoginOutMsg != 1) return;
        for (const std::string* text : {&g_guildInfo.m_noticeSubject, &g_guildInfo.m_noticeText})
            if (!text->empty()) ShowChatLine("[ " + *text + " ]", kNoticeColour, false, 0);
    });
    m_pump.On(0x0201, [](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        g_session.ClearFriendList();
        if (n <= kFriendHeader) return;
        for (int i = 0, count = (n - kFriendHeader) / kFriendEntryBytes; i < count; ++i) {
            const int at = kFriendHeader + kFriendEntryBytes * i;
            g_session.AddFriend(Friend(r.I32(at), r.I32(at + 4), r.Text(at + 8, kNameBytes), 1));
        }
        g_session.RefreshFriendListWnd();
    });
    m_pump.On(0x0209, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const std::string name = r.Text(12, kNameBytes);
        m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        switch (r.U16(2)) {
        case 0:
            ShowChatLine(text::CheckedFormat(m_client.MsgStr(kFriendAddedMsg), {name}), kYellow, false);
            g_session.AddFriend(Friend(r.I32(4), r.I32(8), name, 0));
            g_session.RefreshFriendListWnd();
            break;
        case 1: ShowChatLine(text::CheckedFormat(m_client.MsgStr(kFriendRefusedMsg), {name}), kRed, false); break;
        case 2: ShowMsgLine(kFriendListFullMsg, kRed, 0, false); break;
        case 3: ShowChatLine(text::CheckedFormat(m_client.MsgStr(kFriendOtherFullMsg), {name}), kRed, false); break;
        default: break;
        }
    });
    m_pump.On(0x0257, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        if (r.U16(6) != 0) return ShowMsgLine(kMailNotDeletedMsg, kRed, 0, false);
        ShowMsgLine(kMailDeletedMsg, kWhite, 0, false);
        m_windows.CloseWindow(kMailViewWnd);
        const int32_t mailId = r.I32(2);
        std::vector<MAIL_ENTRY>& mails = g_session.m_mailList;
        const auto mail = std::find_if(mails.begin(), mails.end(), [mailId](const MAIL_ENTRY& m) {
            return game::MailEntryId(m) == mailId;
        });
        if (mail != mails.end()) mails.erase(mail);
        // The list window turns back to its first page itself unless it is
        // busy with a request of its own.
        if (m_windows.HasWindow(kMailListWnd)) m_windows.SendWindowMsg(kMailListWnd, kUiRefresh);
    });
    m_pump.On(0x02CB, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        g_session.m_memorialName = r.Text(2, kDungeonNameBytes);
        g_session.m_memorialPriority = r.I16(63);
        g_session.m_memorialState = 0;
        m_windows.OpenWindow(kMemorialDunWnd);
        m_windows.SendWindowMsg(kMemorialDunWnd, kUiRefresh);
    });
    m_pump.On(0x02CD, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        g_session.m_memorialName = r.Text(2, kDungeonNameBytes);
        g_session.m_memorialDestroyTime = r.U32(63);
        g_session.m_memorialEnterLimit = r.U32(67);
        const int32_t state = g_session.m_memorialEnterLimit == 0 ? 2 : 1;
        const bool changed = state != g_session.m_memorialState;
        g_session.m_memorialState = state;
        if (!changed && g_session.m_memorialEnterLimit == 0 && !g_session.m_memorialFlag) return;
        m_windows.OpenWindow(kMemorialDunWnd);
        m_windows.SendWindowMsg(kMemorialDunWnd, kUiRefresh);
    });
    m_pump.On(0x09C1, [](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        g_minimapDots[r.I32(2)] = {r.I16(6), r.I16(8), kMarkerFrames};
    });
}

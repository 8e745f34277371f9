// The chat-command processor: mode message 42 with a command id from the
// chat line's parser. A plain line becomes one of the chat requests; a
// command posts another mode message, sends a packet, flips a switch or
// acts locally.
#include "game/game_mode.h"
#include "session/session.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {
constexpr int kCommandCount = 216;
constexpr int kPlain = 0, kPlainSpeech = 50, kUserCount = 6, kUserCountRefused = 3;
constexpr int kPartyChannel = 1, kGuildChannel = 2, kClanChannel = 3;
} // namespace

void CGameMode::ProcessChatCommand(int id, const std::string (&args)[3]) {
    const int service = m_client.ServiceType();
    if ((service == 4 || service == 15) && id == kUserCount) id = kUserCountRefused;
    if (id < 0 || id >= kCommandCount) return;
    if (id == kPlain || id == kPlainSpeech) {
        SendPlainLine(id);
        return;
    }
    if (PostCommandMessage(id, args) || PostEmotionCommand(id) || SendCommandPacket(id, args)) return;
    if (FlipCommandSwitch(id) || RunPlayerCommand(id) || RunTurnCommand(id)) return;
    RunLocalCommand(id, args);
}

// "%" marks party speech and "$" guild speech (a marker alone sends
// nothing); so do Ctrl and Alt held. The chat window's chat mode decides the rest.
void CGameMode::SendPlainLine(int id) {
    std::string line = m_chat.GetChatMsg();
    bool partyMark = false, guildMark = false;
    if (!line.empty() && (line[0] == '%' || line[0] == '$')) {
        (line[0] == '%' ? partyMark : guildMark) = true;
        line.erase(0, 1);
        m_chat.SetChatMsg(line);
        if (line.empty()) return;
    }
    partyMark = partyMark || m_chat.IsCtrlHeld();
    guildMark = guildMark || m_chat.IsAltHeld();
    const bool hasParty = g_session.GetPartyMemberCount() != 0;
    const bool hasGuild = m_chat.GuildId() != 0;
    const int channel = m_chat.ChatMode();
    int msg = kMsgNormalChat;
    if (id == kPlainSpeech) msg = kMsgNormalChat;
    else if (m_battleChatOn) msg = kMsgBattleChat;
    else if (channel == kGuildChannel && hasGuild) msg = guildMark ? kMsgNormalChat : kMsgGuildChat;
    else if (channel == kPartyChannel) msg = !partyMark && hasParty ? kMsgPartyChat : kMsgNormalChat;
    else if (channel == kClanChannel && g_session.m_isClanMember) msg = kMsgClanChat;
    else if (partyMark && hasParty) msg = kMsgPartyChat;
    else if (guildMark) msg = kMsgGuildChat;
    SendMsg(msg);
}

void CGameMode::RefreshOptionWindow() {
    if (m_windows.HasWindow(window_ids::kOptionWnd)) m_windows.SendWindowMsg(window_ids::kOptionWnd, window_msg::kRefresh);
}

// Chat requests: the stored chat line goes out as normal speech, party,
// guild, clan or battleground chat, a broadcast or a whisper, each checked,
// masked and formatted with the speaker's name.
#include <algorithm>
#include <cstdlib>

#include "game/game_chat_globals.h"
#include "game/game_chat_text.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/game_support.h"
#include "game/mode_messages.h"
#include "net/qvn_connection.h"
#include "session/session.h"
#include "text/word_filter.h"
#include "shell/ui_messages.h"

namespace {

// OnChatMsg receives the chat mode messages and hands each to its sender. The senders share the
// chat line stored behind m_chat: PassChatGate checks it and may replace it with a masked copy,
// after which the sender reads it again, adds name or tag, clears it and sends the packet.
// Broadcasts skip that gate. Typed input goes to ProcessChatCommand instead, which can post one of
// these messages in turn. The ban requests at the top serve both the flood control and the player
// menu's target.
constexpr size_t kLineBytes = 246, kWhisperBytes = 222, kWhisperTaggedBytes = 219;
constexpr size_t kGuildTextLimit = 1020, kClanTextLimit = 220, kNameField = 24;
constexpr int kRepeatRefusedText = 49;
constexpr uint32_t kRed = 0xFF;
constexpr int kExemptServerType = 3, kExemptServiceType = 10;
constexpr uint16_t kNormalChat = 0x00F3, kPartyChat = 0x0108, kGuildChat = 0x017E, kClanChat = 0x098D,
                   kBattleChat = 0x02DB, kBroadcast = 0x0099, kLocalBroadcast = 0x019C, kSelfChatBan = 0x0149;
constexpr int kChatBanTakenBack = 0, kChatBanGiven = 1, kMostChatBanMinutes = 30000;

} // namespace

// True means that the message belongs to chat, even if its sender refused the line. How a1 is read
// depends on the message: a number, or a pointer to text for a whisper.
bool CGameMode::OnChatMsg(int msg, intptr_t a1, intptr_t a2) {
    switch (msg) {
    case kMsgNormalChat: SendNormalChat(); return true;
    case kMsgBroadcast: SendBroadcast(int(a1)); return true;
    // A null pointer becomes an empty name, since a std::string must not be built from null.
    case kMsgWhisper: SendWhisper(a1 ? reinterpret_cast<const char*>(a1) : ""); return true;
    case kMsgPartyChat: case kMsgGuildChat: case kMsgBattleChat: case kMsgClanChat: SendGroupChat(msg); return true;
    case kMsgCannedLine: SendCannedLine(int(a1)); return true;
    case kMsgTypedChat: {
        // Without arguments the command gets three empty strings, so its handlers can index all
        // three without a test.
        static const std::string kNoArgs[3];
        const auto* args = a2 ? reinterpret_cast<const std::string(*)[3]>(a2) : &kNoArgs;
        ProcessChatCommand(int(a1), *args);
        // The redraw comes last because the command may have changed or cleared the stored line.
        m_chat.InvalidateChatInput();
        return true;
    }
    default: return false;
    }
}

void CGameMode::ShowChatLine(const std::string& text, uint32_t colour, bool show, int displayType) {
    if (show) m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    m_chat.ChatUiMessage(ui_msg::kChatLine, text, colour, displayType);
}

void CGameMode::ShowMsgLine(int msgId, uint32_t colour, int displayType, bool show) {
    ShowChatLine(m_client.MsgStr(msgId), colour, show, displayType);
}

bool CGameMode::IsChatRepeatBlocked(int count) {
    // The count is 0 for a new line and 1 for its first repeat, so the third identical line in a
    // row is the first one refused.
    if (m_support.ServerType() == kExemptServerType || m_client.ServiceType() == kExemptServiceType || count < 2)
        return false;
    ShowChatLine(m_client.MsgStr(kRepeatRefusedText), kRed);
    m_chat.ClearChatMsg();
    return true;
}

void CGameMode::RequestSelfChatBan() {
    if (m_names.IsAdminAid(g_session.m_aid) || m_support.ServerType() == kExemptServerType) return;
    SendChatPacket(game::FixedPacket(kSelfChatBan, {{4, uint32_t(g_session.m_aid)}, {1, 2}, {2, 10}}));
}

void CGameMode::RequestChatBan(int32_t accountId, int type, int minutes) {
    if (m_support.ServerType() == kExemptServerType) return;
    // The clamp comes before the conversion, as a negative number would turn into a huge unsigned
    // one: -5 gives 0 and 40000 gives 30000.
    const uint32_t held = uint32_t(std::clamp(minutes, 0, kMostChatBanMinutes));
    SendChatPacket(game::FixedPacket(kSelfChatBan, {{4, uint32_t(accountId)}, {1, uint32_t(type & 0xFF)}, {2, held}}));
}

void CGameMode::GiveChatBan(int minutes) {
    // The target is copied once, so the message and the log entry name the same account even if
    // the member changes during SendMsg.
    const int32_t accountId = m_menuTargetId;
    SendMsg(mode_msg::kChatBan, accountId, kChatBanGiven, minutes);
    g_session.AddProhibitionLog(accountId, minutes);
}

void CGameMode::TakeBackChatBan(int minutes) {
    const int32_t accountId = m_menuTargetId;
    SendMsg(mode_msg::kChatBan, accountId, kChatBanTakenBack, minutes);
    // The request has already gone out by now; the result of the log removal decides only the text
    // of the box.
    const CSession::BanRemoval result = g_session.RemoveProhibitionLog(accountId, minutes);
    m_windows.MessageBox(CSession::ChatBanRemovalText(result), game::kBoxOk);
}

void CGameMode::SendChatPacket(std::vector<uint8_t> packet) { SendPacket(packet.data(), int(packet.size())); }

// The stored line's copy of at most `copyBytes`, masked (the masked copy
// becomes the stored line), then the repeat check.
bool CGameMode::PassChatGate(size_t copyBytes, bool countRepeats, std::string& copy, bool checkRepeats) {
    const std::string stored = m_chat.GetChatMsg();
    if (stored.empty() || g_session.HasStatus107()) return false;
    copy = game::CutChatText(stored, copyBytes);
    if (g_badWordFilter.HasBadWord(copy.c_str())) {
        g_badWordFilter.MaskBadWords(copy);
        // The senders read the stored line again after the gate, so without this step the unmasked
        // words would go out.
        m_chat.SetChatMsg(copy);
    }
    // Normal, group and whispered lines share this count and the last line, so the same text sent
    // on another channel is still a repeat. The comparison uses the cut and masked copy.
    if (countRepeats) m_sameChatCount = copy == m_lastChatLine ? m_sameChatCount + 1 : 0;
    if (checkRepeats && IsChatRepeatBlocked(m_sameChatCount)) return false;
    m_lastChatLine = copy;
    return true;
}

std::string CGameMode::SpeakerText(const std::string& line) {
    return std::string(g_session.GetPlayerName()) + " : " + m_chat.FontEscape() + line;
}

void CGameMode::SendNormalChat() {
    std::string copy;
    if (!PassChatGate(kLineBytes, true, copy)) return;
    // The flood check gets the line without the speaker's name, and a ban request it makes leaves
    // before the line does.
    CheckChatFlood(copy);
    // The cut comes after the name and tag are added, so they use up part of the 246 bytes: a name
    // of 10 bytes and " : " leave at most 233.
    const std::string text = game::CutChatText(SpeakerText(m_chat.GetChatMsg()), kLineBytes);
    m_chat.ClearChatMsg();
    SendChatPacket(game::ChatTextPacket(kNormalChat, text));
}

// Party (66), guild (129), battleground (255) and clan (286) chat.
void CGameMode::SendGroupChat(int msg) {
    // Both membership tests come before the gate, so a refusal here leaves the stored line and the
    // repeat count as they were.
    if (msg == kMsgGuildChat && m_chat.GuildId() == 0) return;
    if (msg == kMsgClanChat && !g_session.m_isClanMember) return;
    std::string copy;
    if (!PassChatGate(kLineBytes, true, copy)) return;
    const std::string text = SpeakerText(m_chat.GetChatMsg());
    m_chat.ClearChatMsg();
    // The line is already cleared, so one that is too long is dropped. The size includes the name
    // and tag: guild text passes up to 1019 bytes, clan text up to 220.
    if (msg == kMsgGuildChat && text.size() >= kGuildTextLimit) return;
    if (msg == kMsgClanChat && text.size() > kClanTextLimit) return;
    const uint16_t id = msg == kMsgPartyChat ? kPartyChat : msg == kMsgGuildChat ? kGuildChat
                      : msg == kMsgClanChat ? kClanChat : kBattleChat;
    SendChatPacket(game::ChatTextPacket(id, text));
}

// Kinds 0 and 1 carry the name, 4 and 5 a "blue" mark; the odd kinds stay
// on the map.
void CGameMode::SendBroadcast(int kind) {
    const std::string line = m_chat.GetChatMsg();
    (void)g_badWordFilter.IsClean(line.c_str());
    std::string text = line;
    if (kind == 0 || kind == 1) text = std::string(g_session.GetPlayerName()) + ": " + line;
    else if (kind == 4 || kind == 5) text = "blue" + line;
    text = game::CutChatText(text, kLineBytes);
    // The test looks at the typed line because the text may hold a prefix even when nothing was
    // typed. Other kinds send nothing, yet the line is still cleared.
    if (!line.empty() && kind >= 0 && kind <= 5)
        SendChatPacket(game::ChatTextPacket(kind % 2 == 0 ? kBroadcast : kLocalBroadcast, text));
    m_chat.ClearChatMsg();
}

// The friends' greeting does not count toward the repeat check, and while
// the away switch is on the check is skipped.
void CGameMode::SendWhisper(const std::string& receiver) {
    const bool greeting = g_silentWhisperCount > 0;
    std::string copy;
    // With the away switch on, repeats are still counted and merely not refused.
    if (!PassChatGate(kWhisperBytes, !greeting, copy, !g_isAwayOn)) return;
    const std::string name = receiver.substr(0, std::min(receiver.size(), kNameField));
    m_whisperTarget = name.substr(0, name.find('\0'));
    // A whisper to oneself is dropped without a message, but the target has already been replaced.
    if (m_whisperTarget == g_session.GetPlayerName()) {
        m_chat.ClearChatMsg();
        return;
    }
    const std::string stored = m_chat.GetChatMsg();
    const std::string tag = m_chat.FontEscape();
    // The tag is "|" and two hex digits, so the tagged text gives up three bytes: 219 + 3 = 222.
    std::string text = tag.empty() ? game::CutChatText(stored, kWhisperBytes)
                                   : tag + game::CutChatText(stored, kWhisperTaggedBytes);
    text = game::CutChatText(text, kWhisperBytes);
    m_lastWhisperText = text;
    m_chat.ClearChatMsg();
    // The longest text sent is 221 bytes. A text dropped here stays in m_lastWhisperText but is
    // not recorded for replay.
    if (text.empty() || text.size() > kWhisperBytes - 1) return;
    RecordWhisperForReplay();
    SendChatPacket(game::WhisperPacket(m_whisperTarget, text));
}

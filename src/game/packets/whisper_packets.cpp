// Whispers received: a line in the sender's whisper window or in the main
// chat window labelled by who the sender is, the balloon at the top of the
// screen for priority whispers, and the away answer. What became of the
// user's own whisper, and the answers to ignore requests.
// Names are read through the fixed-field reader; a whisper's text ends at
// its first zero or at the packet's end.
#include <string>

#include "game/game_chat_globals.h"
#include "game/game_mode.h"
#include "game/packets/received_lines.h"
#include "game/game_name_services.h"
#include "game/packet_reader.h"
#include "game/packets/packet_texts.h"
#include "game/packets/result_lines.h"
#include "game/whisper_windows.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "text/checked_format.h"
#include "ui/balloon/ui_balloon_text.h"
#include "shell/ui_messages.h"

namespace {

constexpr uint32_t kYellow = 0xFFFF, kWindowLineColour = 0x222222, kOwnWindowLineColour = 0x7800;
constexpr int kWhisperDisplay = 2, kPriorityDisplay = 21;
// The sender's name field holds at most 23 characters and its end.
constexpr int kNameBytes = 23;
constexpr int kNameAt = 4, kFlagAt = 28, kTextAt = 32;
constexpr int kIdAt = 4, kIdNameAt = 8, kIdFlagAt = 32, kIdTextAt = 33;
constexpr int kFriendLookAlikeMsg = 917, kGuildLookAlikeMsg = 919, kAwayPrefixMsg = 941;
constexpr int kNotOnLineMsg = 148, kIgnoresYouMsg = 149, kIgnoresAllMsg = 150;

// The answers to an ignore request, by request kind * 3 + result.
constexpr game::ResultLine kIgnoreResults[] = {
    {0, 193, kYellow}, {1, 194, kYellow}, {2, 195, kYellow}, {3, 196, kYellow}, {4, 197, kYellow}, {5, 198, kYellow},
};

} // namespace

void CGameMode::RegisterWhisperHandlers() {
    m_pump.On(0x0097, [this](const uint8_t* p, int n) { OnWhisper(p, n); });
    m_pump.On(0x09DE, [this](const uint8_t* p, int n) { OnWhisperWithId(p, n); });
    m_pump.On(0x00D1, [this](const uint8_t* p, int n) { OnIgnoreResult(p, n); });
}

void CGameMode::OnWhisper(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    OnWhisperReceived(0, r.Text(kNameAt, kNameBytes), game::PacketTail(packet, length, kTextAt), r.U32(kFlagAt) != 0);
}

void CGameMode::OnWhisperWithId(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    OnWhisperReceived(r.U32(kIdAt), r.Text(kIdNameAt, kNameBytes), game::PacketTail(packet, length, kIdTextAt),
                      r.U8(kIdFlagAt) != 0);
}

void CGameMode::OnWhisperReceived(uint32_t partnerId, const std::string& name, const std::string& text,
                                  bool priority) {
    if (g_session.IsWhisperNameIgnored(name) && !priority) return;
    game::IWhisperWindows& windows = shell::Need<game::IWhisperWindows>();
    if (windows.DeliverWhisperToWindow(name, name + " : " + text, kWindowLineColour, partnerId)) {
        AnswerWhisperAway(name, text);
        if (priority) ShowWhisperBalloon("[ " + name + " ] : " + text);
        return;
    }
    // The partner's id code, said to be one; a whisper without a sender id shows none.
    const std::string code = partnerId != 0 ? CSession::GetIdCodeLabel(partnerId) : std::string();
    const std::string inParentheses = code.empty() ? "" : " (" + code + ")";
    std::string line;
    if (g_session.HasFriendNamed(name)) {
        line = "[ Friend " + name + inParentheses + " ] : " + text;
    } else if (priority) {
        line = "[ " + name + inParentheses + " ] : " + text;
    } else if (g_session.IsGuildMember(name)) {
        line = "[ Member " + name + inParentheses + " ] : " + text;
    } else {
        // A stranger whose name looks like a friend's or a guild member's.
        const int warning = g_session.IsFriendName(name)             ? kFriendLookAlikeMsg
                            : g_session.IsGuildMemberLookAlike(name) ? kGuildLookAlikeMsg
                                                                     : 0;
        if (warning != 0) {
            const std::string caution = m_client.MsgStr(warning);
            m_chat.ChatUiMessage(ui_msg::kChatLine, caution, kYellow, 0);
            m_chat.ChatUiMessage(ui_msg::kChatLineAlt, caution, kYellow, 0);
        }
        line = "( From " + name + (code.empty() ? "" : " [" + code + "]") + " ) : " + text;
    }
    if (name != g_session.GetPlayerName()) {
        ShowChatLine(line, kYellow, true, priority ? kPriorityDisplay : kWhisperDisplay);
        windows.AddWhisperSender(name);
        if (priority) ShowWhisperBalloon(line);
        game::LogReceivedChat(m_packets, line);
    }
    AnswerWhisperAway(name, text);
}

// A whisper that is itself an away answer gets none: two away players do
// not answer each other for ever.
void CGameMode::AnswerWhisperAway(const std::string& name, const std::string& text) {
    if (!g_isAwayOn) return;
    const std::string prefix = text::CheckedFormat(m_client.MsgStr(kAwayPrefixMsg), {});
    if (text.compare(0, prefix.size(), prefix) == 0) return;
    m_chat.SetChatMsg(prefix + g_session.m_accountAcceptedText);
    SendMsg(kMsgWhisper, reinterpret_cast<intptr_t>(name.c_str()));
}

void CGameMode::ShowWhisperBalloon(const std::string& line) {
    if (UITransBalloonText* balloon = BroadcastBalloon()) SetTopBalloonText(*balloon, line, kYellow);
}

// Results 0 and 1 of the friends' greeting stay unprinted while its count
// lasts; the others always show.
void CGameMode::OnWhisperResult(int32_t result, uint32_t partnerId) {
    const std::string& target = m_whisperTarget;
    const auto silenced = [] {
        if (g_silentWhisperCount <= 0) return false;
        --g_silentWhisperCount;
        return true;
    };
    if (result == 0) {
        const std::string own = std::string(g_session.GetPlayerName()) + " : " + m_lastWhisperText;
        if (shell::Need<game::IWhisperWindows>().DeliverWhisperToWindow(target, own, kOwnWindowLineColour, partnerId))
            return;
        const bool known = g_session.HasFriendNamed(target) || g_session.IsGuildMember(target);
        const std::string code = CSession::GetIdCodeLabel(partnerId);
        const std::string line = (known ? "[ To " : "( To ") + target + " (" + code + ")" + (known ? " ] : " : " : ") +
                                 m_lastWhisperText;
        if (!silenced()) ShowChatLine(line, kYellow, true, kWhisperDisplay);
        game::LogReceivedChat(m_packets, line);
        return;
    }
    const int message = result == 2 ? kIgnoresYouMsg : result == 3 ? kIgnoresAllMsg : kNotOnLineMsg;
    const std::string line = "(" + target + ")" + m_client.MsgStr(message);
    if (result == 1 && silenced()) return;
    ShowChatLine(line, kYellow, false, kWhisperDisplay);
    if (result > 3 || result < 0) game::LogReceivedChat(m_packets, line);
}

void CGameMode::OnIgnoreResult(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    m_whisperSettingPending = 0;
    const int kind = r.U8(2), result = r.U8(3);
    if (kind > 1 || result > 2) return;
    if (const game::ResultLine* row = game::FindResult(kIgnoreResults, kind * 3 + result))
        m_chat.ChatUiMessage(ui_msg::kChatLine, m_ignoreTargetName + m_client.MsgStr(row->message), row->colour, 0);
}

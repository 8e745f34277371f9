// Whispers received: a line in the sender's whisper window or in the main
// chat window labelled by who the sender is, the balloon at the top of the
// screen for priority whispers, and the away answer. What became of the
// user's own whisper, and the answers to ignore requests.
// Names are read through the fixed-field reader; a whisper's text ends at
// its first zero or at the packet's end.
#include <iterator>
#include <map>
#include <string>

#include "game/game_chat_globals.h"
#include "game/packets/whisper_packets.h"

#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packets/received_lines.h"
#include "game/game_name_services.h"
#include "game/packet_reader.h"
#include "game/packets/packet_texts.h"
#include "game/packets/result_lines.h"
#include "game/whisper_windows.h"
#include "session/away_message.h"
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

namespace game {

void WhisperPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<WhisperPackets> kRoutes[] = {
        {0x0097, &WhisperPackets::OnWhisper},          // 0x0097
        {0x09DE, &WhisperPackets::OnWhisperWithId},    // 0x09DE
        {0x09DF, &WhisperPackets::OnWhisperResult},    // 0x09DF
        {0x00D1, &WhisperPackets::OnIgnoreResult},     // 0x00D1
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void WhisperPackets::OnWhisperResult(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    ShowWhisperResult(r.U8(2), r.U32(3));
}

void WhisperPackets::OnWhisper(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    OnWhisperReceived(0, r.Text(kNameAt, kNameBytes), game::PacketTail(packet, length, kTextAt), r.U32(kFlagAt) != 0);
}

void WhisperPackets::OnWhisperWithId(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    OnWhisperReceived(r.U32(kIdAt), r.Text(kIdNameAt, kNameBytes), game::PacketTail(packet, length, kIdTextAt),
                      r.U8(kIdFlagAt) != 0);
}

void WhisperPackets::OnWhisperReceived(uint32_t partnerId, const std::string& name, const std::string& text,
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
            const std::string caution = m_context.client.MsgStr(warning);
            m_context.chat.ChatUiMessage(ui_msg::kChatLine, caution, kYellow, 0);
            m_context.chat.ChatUiMessage(ui_msg::kChatLineAlt, caution, kYellow, 0);
        }
        line = "( From " + name + (code.empty() ? "" : " [" + code + "]") + " ) : " + text;
    }
    if (name != g_session.GetPlayerName()) {
        m_context.mode.ShowChatLine(line, kYellow, true, priority ? kPriorityDisplay : kWhisperDisplay);
        windows.AddWhisperSender(name);
        if (priority) ShowWhisperBalloon(line);
        game::LogReceivedChat(m_context, line);
    }
    AnswerWhisperAway(name, text);
}

// A whisper that is itself an away answer gets none, and a partner is
// answered at most once a minute: two away players do not answer each
// other for ever.
void WhisperPackets::AnswerWhisperAway(const std::string& name, const std::string& text) {
    if (!g_isAwayOn) return;
    const std::string prefix = text::CheckedFormat(m_context.client.MsgStr(kAwayPrefixMsg), {});
    if (text.compare(0, prefix.size(), prefix) == 0) return;
    const uint32_t now = m_context.clock.NowMs();
    std::map<std::string, uint32_t>& answered = m_context.state.m_awayAnswers;
    for (auto it = answered.begin(); it != answered.end();)
        it = now - it->second >= kAwayAnswerGapMs ? answered.erase(it) : std::next(it);
    if (answered.count(name)) return;
    answered[name] = now;
    m_context.chat.SetChatMsg(prefix + away_message::Text());
    m_context.mode.SendMsg(mode_msg::kWhisper, reinterpret_cast<intptr_t>(name.c_str()));
}

void WhisperPackets::ShowWhisperBalloon(const std::string& line) {
    if (UITransBalloonText* balloon = game::BroadcastBalloon(m_context)) game::SetTopBalloonText(m_context, *balloon, line, kYellow);
}

// Results 0 and 1 of the friends' greeting stay unprinted while its count
// lasts; the others always show.
void WhisperPackets::ShowWhisperResult(int32_t result, uint32_t partnerId) {
    const std::string& target = m_context.state.m_whisperTarget;
    const auto silenced = [] {
        if (g_silentWhisperCount <= 0) return false;
        --g_silentWhisperCount;
        return true;
    };
    if (result == 0) {
        const std::string own = std::string(g_session.GetPlayerName()) + " : " + m_context.state.m_lastWhisperText;
        if (shell::Need<game::IWhisperWindows>().DeliverWhisperToWindow(target, own, kOwnWindowLineColour, partnerId))
            return;
        const bool known = g_session.HasFriendNamed(target) || g_session.IsGuildMember(target);
        const std::string code = CSession::GetIdCodeLabel(partnerId);
        const std::string line = (known ? "[ To " : "( To ") + target + " (" + code + ")" + (known ? " ] : " : " : ") +
                                 m_context.state.m_lastWhisperText;
        if (!silenced()) m_context.mode.ShowChatLine(line, kYellow, true, kWhisperDisplay);
        game::LogReceivedChat(m_context, line);
        return;
    }
    const int message = result == 2 ? kIgnoresYouMsg : result == 3 ? kIgnoresAllMsg : kNotOnLineMsg;
    const std::string line = "(" + target + ")" + m_context.client.MsgStr(message);
    if (result == 1 && silenced()) return;
    m_context.mode.ShowChatLine(line, kYellow, false, kWhisperDisplay);
    if (result > 3 || result < 0) game::LogReceivedChat(m_context, line);
}

void WhisperPackets::OnIgnoreResult(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    m_context.state.m_whisperSettingPending = 0;
    const int kind = r.U8(2), result = r.U8(3);
    if (kind > 1 || result > 2) return;
    if (const game::ResultLine* row = game::FindResult(kIgnoreResults, kind * 3 + result))
        m_context.chat.ChatUiMessage(ui_msg::kChatLine, m_context.state.m_ignoreTargetName + m_context.client.MsgStr(row->message), row->colour, 0);
}

} // namespace game

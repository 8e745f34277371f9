// Chat lines received: speech of actors and of the player, party and guild
// lines, announcements, experience notices and coloured lines go to the
// chat windows, and speech to the speaker's balloon (actor message 7).
// Texts are read only within the packet: one without a terminating zero
// ends at the packet's end.
#include <algorithm>
#include <string>
#include <utility>

#include "actors/player.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/packet_reader.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/word_filter.h"
#include "ui/balloon/ui_balloon_text.h"
#include "world/world.h"
#include "shell/ui_messages.h"

namespace {

constexpr int kActorSpeech = 7;
constexpr size_t kAnnounceBytes = 255;
constexpr int kAnnounceWrapBytes = 72, kNoticeBalloonY = 51;
// The packet's font height is held to what a screen can show: a huge one
// would make the balloon's surface huge.
constexpr int kDefaultFontHeight = 12, kMaxFontHeight = 64;
constexpr int kAnnounceDisplay = 21, kExpDisplay = 17;

// The bytes from `offset` to the packet's end, up to the first zero.
std::string PacketText(const uint8_t* packet, int length, int offset) {
    if (length <= offset) return {};
    const auto* begin = reinterpret_cast<const char*>(packet) + offset;
    const auto* end = reinterpret_cast<const char*>(packet) + length;
    return std::string(begin, std::find(begin, end, '\0'));
}

bool InRange(int length, int low, int high) { return length >= low && length <= high; }

bool IsChatIgnored(int32_t id) {
    const auto& ignored = g_session.m_ignoredChatActors;
    return std::find(ignored.begin(), ignored.end(), id) != ignored.end();
}

bool TalkHidden() { return g_session.m_isNoTalkMsg == 1 || g_session.m_isNoTalkMsg2 == 1; }

intptr_t TextArg(const std::string& text) { return reinterpret_cast<intptr_t>(text.c_str()); }

} // namespace

void CGameMode::RegisterChatHandlers() {
    using Handler = void (CGameMode::*)(const uint8_t*, int);
    static constexpr std::pair<uint16_t, Handler> kHandlers[] = {
        {0x008D, &CGameMode::OnPacket008D}, {0x008E, &CGameMode::OnPacket008E}, {0x0109, &CGameMode::OnPacket0109},
        {0x017F, &CGameMode::OnPacket017F}, {0x02DC, &CGameMode::OnPacket02DC}, {0x01C3, &CGameMode::OnPacket01C3},
        {0x07F6, &CGameMode::OnPacket07F6}, {0x081F, &CGameMode::OnPacket081F},
    };
    for (const auto& [id, handler] : kHandlers)
        m_pump.On(id, [this, handler](const uint8_t* p, int n) { (this->*handler)(p, n); });
}

void CGameMode::SayOverActor(int32_t id, const std::string& text) {
    if (!m_world) return;
    CGameObject* speaker = id == g_session.m_aid ? static_cast<CGameObject*>(m_world->m_player)
                                                  : static_cast<CGameObject*>(m_world->GetGameActorById(id));
    if (speaker) speaker->SendMsg(nullptr, kActorSpeech, TextArg(text));
}

void CGameMode::LogReceivedChat(const std::string& text) {
    if (g_session.m_chatAutoSave) WriteAdminChatLog(text);
}

// Speech of an actor in sight.
void CGameMode::OnPacket008D(const uint8_t* packet, int length) {
    const game::PacketReader in(packet, length);
    const int32_t speaker = in.I32(4);
    if (IsChatIgnored(speaker) || !InRange(length, 9, 264)) return;
    const std::string text = PacketText(packet, length, 8);
    if (m_chat.IsInChatRoom()) {
        m_chat.ChatUiMessage(ui_msg::kChatRoomLine, text, 0x222222, 0);
    } else {
        uint32_t special = 0;
        if (m_names.IsYellowAid(speaker)) {
            const int service = m_client.ServiceType();
            m_chat.ChatUiMessage(ui_msg::kChatLine, text, service == 5 ? 0xFFFF00 : service == 10 ? 0x1D8DFF : 0x00FFFF, 1);
        } else if (m_names.GetSpecialAidColour(speaker, special) && special != 0) {
            m_chat.ChatUiMessage(ui_msg::kChatLine, text, special, 0);
        } else if (!TalkHidden()) {
            m_chat.ChatUiMessage(ui_msg::kChatLine, text, 0xFFFFFF, 1);
        }
        SayOverActor(speaker, text);
    }
    LogReceivedChat(text);
}

// The player's own line coming back.
void CGameMode::OnPacket008E(const uint8_t* packet, int length) {
    if (!InRange(length, 5, 260)) return;
    std::string text = PacketText(packet, length, 4);
    if (g_badWordFilter.HasBadWord(text.c_str())) g_badWordFilter.MaskBadWords(text);
    if (m_chat.IsInChatRoom()) {
        m_chat.ChatUiMessage(ui_msg::kChatRoomLine, text, 0x007800, 0);
    } else {
        m_chat.ChatUiMessage(ui_msg::kChatLine, text, 0x00FF00, 1);
        SayOverActor(g_session.m_aid, text);
    }
    LogReceivedChat(text);
}

// A party line.
void CGameMode::OnPacket0109(const uint8_t* packet, int length) {
    if (!InRange(length, 9, 264)) return;
    const int32_t speaker = game::PacketReader(packet, length).I32(4);
    const std::string text = PacketText(packet, length, 8);
    if (speaker == g_session.m_aid) {
        m_chat.ChatUiMessage(ui_msg::kChatLine, text, 0x00C8FF, 3);
    } else {
        m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        m_chat.ChatUiMessage(ui_msg::kChatLine, text, 0xC8C8FF, 3);
    }
    SayOverActor(speaker, text);
    LogReceivedChat(text);
}

// A guild line: no balloon.
void CGameMode::OnPacket017F(const uint8_t* packet, int length) {
    if (!InRange(length, 5, 260) || g_session.m_isNoTalkMsg2) return;
    const std::string text = PacketText(packet, length, 4);
    m_chat.ChatUiMessage(ui_msg::kChatLine, text, 0xB4FFB4, 4);
    LogReceivedChat(text);
}

// Speech with a name field (the field is not used).
void CGameMode::OnPacket02DC(const uint8_t* packet, int length) {
    const int32_t speaker = game::PacketReader(packet, length).I32(4);
    if (IsChatIgnored(speaker) || !InRange(length, 33, 288)) return;
    const std::string text = PacketText(packet, length, 32);
    uint32_t special = 0;
    if (m_names.GetSpecialAidColour(speaker, special) && special != 0) m_chat.ChatUiMessage(ui_msg::kChatLine, text, special, 0);
    else if (!TalkHidden()) m_chat.ChatUiMessage(ui_msg::kChatLine, text, 0x9B00FF, 1);
    SayOverActor(speaker, text);
    LogReceivedChat(text);
}

// A coloured announcement: "name#tag:message" shows as "name:message", in
// the notice balloon and the chat window.
void CGameMode::OnPacket01C3(const uint8_t* packet, int length) {
    if (length < 16) return;
    const game::PacketReader in(packet, length);
    const uint32_t rgb = in.U32(4);
    const uint32_t colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    std::string received = PacketText(packet, length, 16);
    received.resize(std::min(received.size(), kAnnounceBytes));
    if (g_badWordFilter.HasBadWord(received.c_str())) g_badWordFilter.MaskBadWords(received);
    std::string text = received;
    const size_t hash = received.find('#');
    if (hash != std::string::npos && hash > 0) {
        text = received.substr(0, hash);
        const size_t colon = received.find(':');
        if (colon != std::string::npos && colon > 0) text += received.substr(colon);
        text.resize(std::min(text.size(), kAnnounceBytes));
    }
    ShowNoticeBalloon(text, in.I16(10), colour);
    m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    m_chat.ChatUiMessage(ui_msg::kChatLine, text, colour, kAnnounceDisplay);
    m_chat.ChatUiMessage(ui_msg::kChatLineAlt, text, colour, kAnnounceDisplay);
}

void CGameMode::ShowNoticeBalloon(const std::string& text, int fontHeight, uint32_t colour) {
    m_noticeBalloonTime = m_clock.NowMs();
    if (!m_noticeBalloon) m_noticeBalloon = m_names.MakeTransBalloon(8, 8);
    auto* balloon = static_cast<UITransBalloonText*>(m_noticeBalloon);
    if (!balloon) return;
    balloon->SetText(text.c_str(), kAnnounceWrapBytes);
    balloon->SetFontHeight(fontHeight > 0 ? std::min(fontHeight, kMaxFontHeight) : kDefaultFontHeight);
    balloon->Move((m_names.ScreenWidth() - 640) / 2 - balloon->m_w / 2 + 320, kNoticeBalloonY);
    balloon->m_textColor = colour;
}

// An experience notice of the player's own account.
void CGameMode::OnPacket07F6(const uint8_t* packet, int length) {
    const game::PacketReader in(packet, length);
    if (length < 14 || in.I32(2) != g_session.m_aid) return;
    const int32_t amount = in.I32(6);
    const int kind = in.U16(10);
    std::string line;
    if (kind == 1 || kind == 2) line = text::CheckedFormat(m_client.MsgStr(kind == 1 ? 1613 : 1614), {amount});
    line += m_client.MsgStr(amount < 0 ? 1616 : 1615);
    m_chat.ChatUiMessage(ui_msg::kChatLine, line, in.U16(12) == 1 ? 0xBE58BE : 0x00FFFF, kExpDisplay);
}

// A line in the server's colour and display type; its text is held to 256
// bytes like the other chat lines.
void CGameMode::OnPacket081F(const uint8_t* packet, int length) {
    if (!InRange(length, 9, 265)) return;
    const game::PacketReader in(packet, length);
    const std::string text = PacketText(packet, length, 9);
    if (!text.empty()) m_chat.ChatUiMessage(ui_msg::kChatLine, text, in.U32(5), in.U8(4));
}

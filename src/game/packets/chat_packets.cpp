// Chat lines received: speech of actors and of the player, party and guild
// lines, announcements, experience notices and coloured lines go to the
// chat windows, and speech to the speaker's balloon (actor message 7).
// Texts are read only within the packet: one without a terminating zero
// ends at the packet's end.
#include <algorithm>
#include <string>
#include <utility>

#include "game/packets/chat_packets.h"

#include "actors/player.h"
#include "game/game_chat_neighbours.h"
#include "game/game_name_services.h"
#include "game/game_neighbours.h"
#include "game/packet_reader.h"
#include "game/packets/received_lines.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "text/word_filter.h"
#include "world/world.h"
#include "shell/ui_messages.h"

namespace {

// Number of the actor message that carries speech; its argument is a pointer to the text passed as
// an integer, see TextArg.
constexpr int kActorSpeech = 7;
constexpr size_t kAnnounceBytes = 255;
constexpr int kAnnounceDisplay = 21, kExpDisplay = 17;

// The bytes from `offset` to the packet's end, up to the first zero.
std::string PacketText(const uint8_t* packet, int length, int offset) {
    // An offset at or past the end gives an empty text. Without this test the search below could
    // start after its own end.
    if (length <= offset) return {};
    const auto* begin = reinterpret_cast<const char*>(packet) + offset;
    const auto* end = reinterpret_cast<const char*>(packet) + length;
    return std::string(begin, std::find(begin, end, '\0'));
}

// Both limits are inclusive. Handlers pass the bytes before the text plus the shortest and longest
// text they accept.
bool InRange(int length, int low, int high) { return length >= low && length <= high; }

bool IsChatIgnored(int32_t id) {
    const auto& ignored = g_session.m_ignoredChatActors;
    return std::find(ignored.begin(), ignored.end(), id) != ignored.end();
}

// Either switch set to 1 hides ordinary speech from the chat window. Balloons and the log do not
// depend on it.
bool TalkHidden() { return g_session.m_isNoTalkMsg == 1 || g_session.m_isNoTalkMsg2 == 1; }

// The pointer is borrowed from the string, so it holds only while that string lives and is not
// changed.
intptr_t TextArg(const std::string& text) { return reinterpret_cast<intptr_t>(text.c_str()); }

} // namespace

namespace game {

// Ties each packet number to its handler. The handlers check the length themselves and drop a
// packet outside their limits without a message.
void ChatPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<ChatPackets> kRoutes[] = {
        {0x008D, &ChatPackets::OnActorSpeech},   // 0x008D
        {0x008E, &ChatPackets::OnOwnSpeech},     // 0x008E
        {0x0109, &ChatPackets::OnPartyLine},     // 0x0109
        {0x017F, &ChatPackets::OnGuildLine},     // 0x017F
        {0x02DC, &ChatPackets::OnNamedSpeech},   // 0x02DC
        {0x01C3, &ChatPackets::OnAnnouncement},  // 0x01C3
        {0x07F6, &ChatPackets::OnExpNotice},     // 0x07F6
        {0x081F, &ChatPackets::OnColouredLine},  // 0x081F
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void ChatPackets::SayOverActor(int32_t id, const std::string& text) {
    CWorld* world = m_context.mode.World();
    if (!world) return;
    // The player is taken from the world directly, other speakers are looked up by id. A speaker
    // that is not found gets no balloon, and the caller's chat line is unaffected.
    CGameObject* speaker = id == g_session.m_aid ? static_cast<CGameObject*>(world->m_player)
                                                  : static_cast<CGameObject*>(world->GetGameActorById(id));
    if (speaker) speaker->SendMsg(nullptr, kActorSpeech, TextArg(text));
}

// Speech of an actor in sight.
void ChatPackets::OnActorSpeech(const uint8_t* packet, int length) {
    const game::PacketReader in(packet, length);
    const int32_t speaker = in.I32(4);
    // Eight bytes precede the text, so 9 to 264 means a text field of 1 to 256 bytes. An ignored
    // speaker's line is dropped before display, balloon and log.
    if (IsChatIgnored(speaker) || !InRange(length, 9, 264)) return;
    const std::string text = PacketText(packet, length, 8);
    // Inside a chat room the line goes to the room alone, with no special colours and no balloon.
    if (m_context.chat.IsInChatRoom()) {
        m_context.chat.ChatUiMessage(ui_msg::kChatRoomLine, text, 0x222222, 0);
    } else {
        uint32_t special = 0;
        // The order sets the precedence: a yellow account first, then an account with its own
        // colour, then everyone else. Only the last group is subject to TalkHidden, so the first
        // two show even when ordinary talk is hidden.
        if (m_context.names.IsYellowAid(speaker)) {
            const int service = m_context.client.ServiceType();
            // Colours are 0x00BBGGRR, so 0x00FFFF is yellow and 0xFFFF00 is cyan; the service type
            // decides which one is used.
            m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, service == 5 ? 0xFFFF00 : service == 10 ? 0x1D8DFF : 0x00FFFF, 1);
        } else if (m_context.names.GetSpecialAidColour(speaker, special) && special != 0) {
            m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, special, 0);
        } else if (!TalkHidden()) {
            m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, 0xFFFFFF, 1);
        }
        SayOverActor(speaker, text);
    }
    LogReceivedChat(m_context, text);
}

// The player's own line coming back.
void ChatPackets::OnOwnSpeech(const uint8_t* packet, int length) {
    // Four bytes precede the text here, as no speaker id is sent: 5 to 260 leaves 1 to 256 bytes
    // of text.
    if (!InRange(length, 5, 260)) return;
    std::string text = PacketText(packet, length, 4);
    // Masking comes first so that the window, the balloon and the log all receive the masked text.
    if (g_badWordFilter.HasBadWord(text.c_str())) g_badWordFilter.MaskBadWords(text);
    if (m_context.chat.IsInChatRoom()) {
        m_context.chat.ChatUiMessage(ui_msg::kChatRoomLine, text, 0x007800, 0);
    } else {
        m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, 0x00FF00, 1);
        SayOverActor(g_session.m_aid, text);
    }
    LogReceivedChat(m_context, text);
}

// A party line.
void ChatPackets::OnPartyLine(const uint8_t* packet, int length) {
    if (!InRange(length, 9, 264)) return;
    const int32_t speaker = game::PacketReader(packet, length).I32(4);
    const std::string text = PacketText(packet, length, 8);
    if (speaker == g_session.m_aid) {
        m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, 0x00C8FF, 3);
    } else {
        // Sent only for someone else's line, and before the line itself; the player's own party
        // line skips it.
        m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, 0xC8C8FF, 3);
    }
    SayOverActor(speaker, text);
    LogReceivedChat(m_context, text);
}

// A guild line: no balloon.
void ChatPackets::OnGuildLine(const uint8_t* packet, int length) {
    // Only the second talk switch hides guild lines, and it does so before the log call, so a
    // hidden guild line is not logged, unlike hidden actor speech.
    if (!InRange(length, 5, 260) || g_session.m_isNoTalkMsg2) return;
    const std::string text = PacketText(packet, length, 4);
    m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, 0xB4FFB4, 4);
    LogReceivedChat(m_context, text);
}

// Speech with a name field (the field is not used).
void ChatPackets::OnNamedSpeech(const uint8_t* packet, int length) {
    const int32_t speaker = game::PacketReader(packet, length).I32(4);
    // The text starts at byte 32, so 33 to 288 again allows 1 to 256 bytes.
    if (IsChatIgnored(speaker) || !InRange(length, 33, 288)) return;
    const std::string text = PacketText(packet, length, 32);
    uint32_t special = 0;
    // As with actor speech, a special colour is shown even when TalkHidden holds; ordinary lines
    // are not.
    if (m_context.names.GetSpecialAidColour(speaker, special) && special != 0) m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, special, 0);
    else if (!TalkHidden()) m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, 0x9B00FF, 1);
    SayOverActor(speaker, text);
    LogReceivedChat(m_context, text);
}

// A coloured announcement: "name#tag:message" shows as "name:message", in
// the notice balloon and the chat window.
void ChatPackets::OnAnnouncement(const uint8_t* packet, int length) {
    // The text starts at byte 16, so a packet of exactly 16 bytes passes with an empty text.
    if (length < 16) return;
    const game::PacketReader in(packet, length);
    const uint32_t rgb = in.U32(4);
    // Swaps the red and blue bytes to the client's order: 0xFF8000 becomes 0x0080FF.
    const uint32_t colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    std::string received = PacketText(packet, length, 16);
    received.resize(std::min(received.size(), kAnnounceBytes));
    if (g_badWordFilter.HasBadWord(received.c_str())) g_badWordFilter.MaskBadWords(received);
    std::string text = received;
    const size_t hash = received.find('#');
    // "Bob#12:hi" becomes "Bob:hi", and "Bob#12" without a colon becomes "Bob". A '#' as the first
    // byte leaves no name to keep, so the text stays whole.
    if (hash != std::string::npos && hash > 0) {
        text = received.substr(0, hash);
        const size_t colon = received.find(':');
        if (colon != std::string::npos && colon > 0) text += received.substr(colon);
        text.resize(std::min(text.size(), kAnnounceBytes));
    }
    ShowNoticeBalloon(m_context, text, in.I16(10), colour);
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, colour, kAnnounceDisplay);
    m_context.chat.ChatUiMessage(ui_msg::kChatLineAlt, text, colour, kAnnounceDisplay);
}

// An experience notice of the player's own account.
void ChatPackets::OnExpNotice(const uint8_t* packet, int length) {
    const game::PacketReader in(packet, length);
    // The length is tested first, so the fields up to the last one, two bytes at 12, are read only
    // when present. Notices for another account are ignored.
    if (length < 14 || in.I32(2) != g_session.m_aid) return;
    const int32_t amount = in.I32(6);
    const int kind = in.U16(10);
    std::string line;
    // Kinds 1 and 2 begin with a text holding the amount; other kinds leave the line empty here.
    // For kind 1 and amount -50 the line is message 1613 filled with -50, followed by message
    // 1616.
    if (kind == 1 || kind == 2) line = text::CheckedFormat(m_context.client.MsgStr(kind == 1 ? 1613 : 1614), {amount});
    line += m_context.client.MsgStr(amount < 0 ? 1616 : 1615);
    m_context.chat.ChatUiMessage(ui_msg::kChatLine, line, in.U16(12) == 1 ? 0xBE58BE : 0x00FFFF, kExpDisplay);
}

// A line in the server's colour and display type; its text is held to 256
// bytes like the other chat lines.
void ChatPackets::OnColouredLine(const uint8_t* packet, int length) {
    // The lower limit equals the text's offset, so an empty text passes this test and is dropped
    // below.
    if (!InRange(length, 9, 265)) return;
    const game::PacketReader in(packet, length);
    const std::string text = PacketText(packet, length, 9);
    if (!text.empty()) m_context.chat.ChatUiMessage(ui_msg::kChatLine, text, in.U32(5), in.U8(4));
}

} // namespace game

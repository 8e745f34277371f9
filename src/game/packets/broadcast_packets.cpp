// Broadcasts of the zone server: a line in the chat window and the same in
// one of the two balloons at the top of the screen (the broadcast balloon,
// the notice balloon below it). A broadcast's first four bytes may be a
// code choosing its colour, chat display and balloon. And the news that a
// player obtained a special item, in the notice balloon.
#include <algorithm>
#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "game/packets/broadcast_packets.h"

#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/packets/received_lines.h"
#include "game/game_name_services.h"
#include "game/packet_reader.h"
#include "game/packets/packet_texts.h"
#include "net/net_alerts.h"
#include "platform/core/clock.h"
#include "text/checked_format.h"
#include "text/text_markup.h"
#include "ui/balloon/ui_balloon_text.h"
#include "shell/ui_messages.h"

namespace {

constexpr uint32_t kYellow = 0xFFFF, kBlueCodeColour = 0xFFFF00, kSpecialItemColour = 0x62B0FF;
constexpr int kAnnounceDisplay = 21, kMegaphoneDisplay = 0, kSystemDisplay = 13;
constexpr size_t kMostBroadcastBytes = 1023;
constexpr int kBalloonWrapBytes = 72, kTopBalloonY = 51, kBalloonGap = 17;
constexpr size_t kCodeBytes = 4, kColourDigits = 6, kSpeakerBytes = 24;
constexpr int kSourceItemMsg = 1628, kPlainItemMsg = 1868;

enum class Balloon { Broadcast, Notice };

struct BroadcastLine {
    std::string message;
    uint32_t colour = kYellow;
    int display = kAnnounceDisplay;
    Balloon balloon = Balloon::Broadcast;
    bool alsoAlt = true;  // UI message 19 too
};

// The text from `offset`, empty when the text is shorter.
std::string From(const std::string& text, size_t offset) { return offset < text.size() ? text.substr(offset) : ""; }

// Up to six hexadecimal digits RRGGBB from `offset` (the reading stops at
// the first other byte) as the colour 0x00BBGGRR.
uint32_t CodeColour(const std::string& text, size_t offset) {
    uint32_t rgb = 0;
    for (size_t i = offset; i < std::min(text.size(), offset + kColourDigits); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) break;
        rgb = rgb << 4 | uint32_t(digit);
    }
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// Only ASCII letters are lowered: the two-byte characters of the client's
// code page (the "blue" code in Korean) stay as they are.
std::string LoweredCode(const std::string& text) {
    std::string code = text.substr(0, std::min(text.size(), kCodeBytes));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return code;
}

// A text shorter than its code's fixed part gives an empty message.
BroadcastLine ReadBroadcast(const std::string& text) {
    static const std::string kBlueKorean = "\xBA\xED\xB7\xE7";  // "blue" in the Korean code page
    BroadcastLine out;
    const std::string code = LoweredCode(text);
    if (code == "tool") {
        out.colour = CodeColour(text, kCodeBytes);
        out.message = From(text, kCodeBytes + kColourDigits);
    } else if (code == "blue" || code == kBlueKorean) {
        out.colour = kBlueCodeColour;
        out.message = From(text, kCodeBytes);
    } else if (code == "micc") {
        // The 24-byte speaker name before the colour has no place in the chat line.
        out.colour = CodeColour(text, kCodeBytes + kSpeakerBytes);
        out.message = From(text, kCodeBytes + kSpeakerBytes + kColourDigits);
        out.display = kMegaphoneDisplay;
        out.balloon = Balloon::Notice;
    } else if (code == "ssss") {
        out.message = From(text, kCodeBytes);
        out.display = kSystemDisplay;
        out.balloon = Balloon::Notice;
        out.alsoAlt = false;
    } else {
        // "name#tag :message" shows as "name:message" in the notice balloon.
        const size_t hash = text.find('#'), colon = text.find(':');
        if (hash != std::string::npos && hash > 0) {
            out.message = text.substr(0, hash) + (colon != std::string::npos && colon > 0 ? text.substr(colon) : "");
            out.balloon = Balloon::Notice;
        } else {
            out.message = text;
        }
    }
    return out;
}

std::string ItemName(uint16_t itemId) {
    ITEM_INFO item;
    item.SetItemId(itemId);
    return item.GetDisplayName();
}

} // namespace

namespace game {

void BroadcastPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<BroadcastPackets> kRoutes[] = {
        {0x009A, &BroadcastPackets::OnBroadcast},            // 0x009A
        {0x07FD, &BroadcastPackets::OnSpecialItemObtained},  // 0x07FD
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// The text broken into lines of 72 bytes at most, all in the colour.
void BroadcastPackets::FillTopBalloon(UITransBalloonText& balloon, const std::string& text, uint32_t colour) {
    std::vector<std::string> lines;
    WrapText(text.c_str(), lines, kBalloonWrapBytes);
    balloon.SetColorText(lines.empty() ? "" : lines[0].c_str(), colour);
    for (size_t i = 1; i < lines.size(); ++i) balloon.AddColorText(lines[i].c_str(), colour);
}

void BroadcastPackets::OnBroadcast(const uint8_t* packet, int length) {
    std::string text = game::PacketTail(packet, length, 4);
    text.resize(std::min(text.size(), kMostBroadcastBytes));
    const BroadcastLine line = ReadBroadcast(text);
    m_context.mode.ShowChatLine(line.message, line.colour, true, line.display);
    if (line.alsoAlt) m_context.chat.ChatUiMessage(ui_msg::kChatLineAlt, line.message, line.colour, line.display);

    if (line.balloon == Balloon::Broadcast) {
        UITransBalloonText* balloon = BroadcastBalloon(m_context);
        if (!balloon) return;
        FillTopBalloon(*balloon, line.message, line.colour);
        balloon->Move(TopBalloonX(m_context, *balloon), kTopBalloonY);
        // The notice below keeps its x.
        if (UIWindow* notice = m_context.state.m_noticeBalloon) notice->Move(notice->m_x, balloon->m_y + balloon->m_h + kBalloonGap);
        return;
    }
    m_context.state.m_noticeBalloonTime = m_context.clock.NowMs();
    UITransBalloonText* notice = NoticeBalloon(m_context);
    if (!notice) return;
    FillTopBalloon(*notice, line.message, line.colour);
    const UIWindow* top = m_context.state.m_broadcastBalloon;
    const int y = top ? top->m_y + top->m_h + kBalloonGap : kTopBalloonY;
    notice->Move(TopBalloonX(m_context, *notice), y);
}

// The name and source lengths are single unsigned bytes; a packet that does
// not hold what they claim is dropped.
void BroadcastPackets::OnSpecialItemObtained(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    const int kind = r.U8(4);
    const uint16_t itemId = r.U16(5);
    const int nameBytes = r.U8(7);
    const int sourceAt = 8 + nameBytes;
    const int end = kind == 0 ? sourceAt + 3 : kind == 1 ? sourceAt + 1 + r.U8(sourceAt) : sourceAt;
    if (length < end) {
        if (!m_context.state.m_refusedSpecialItemLogged)
            NetLog("a special-item notice shorter than its texts was dropped");
        m_context.state.m_refusedSpecialItemLogged = true;
        return;
    }
    // A text of the packet's bytes, up to a zero among them.
    const auto bytes = [packet](int at, int count) {
        const char* begin = reinterpret_cast<const char*>(packet) + at;
        return std::string(begin, std::find(begin, begin + count, '\0'));
    };
    const std::string name = bytes(8, nameBytes);
    const std::string source = kind == 0 ? ItemName(r.U16(sourceAt + 1))
                             : kind == 1 ? bytes(sourceAt + 1, r.U8(sourceAt))
                                         : std::string();
    const std::string item = ItemName(itemId);
    const std::string line = kind == 2 ? text::CheckedFormat(m_context.client.MsgStr(kPlainItemMsg), {name, item})
                                       : text::CheckedFormat(m_context.client.MsgStr(kSourceItemMsg), {name, source, item});
    m_context.chat.ChatUiMessage(ui_msg::kChatLine, line, kYellow, 0);

    m_context.state.m_noticeBalloonTime = m_context.clock.NowMs();
    if (UITransBalloonText* notice = NoticeBalloon(m_context))
        SetTopBalloonText(m_context, *notice, line, kSpecialItemColour);
}

} // namespace game

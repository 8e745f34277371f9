// The zone server's notices: texts by message id (alone, with a colour, a
// number or text arguments), fixed notices by kind, counts, the hunting
// list, a named notice that marks the minimap, the digit timer, the
// account's billing and play-time texts and a balloon notice. Most become
// chat lines.
#include <algorithm>
#include <string>
#include <vector>

#include "data/items/item_desc.h"
#include "data/items/item_tables.h"
#include "data/lua/skill_info.h"
#include "data/tables/clan_info_mgr.h"
#include "game/game_name_services.h"
#include "game/packets/notice_packets.h"
#include "game/route_finder.h"

#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "game/packets/received_lines.h"
#include "game/packet_reader.h"
#include "game/packets/notice_texts.h"
#include "game/packets/packet_texts.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/balloon/ui_balloon_text.h"
#include "shell/ui_messages.h"

namespace {

using game::PacketReader;

constexpr uint32_t kRed = 0x0000FF, kWhite = 0xFFFFFF, kYellow = 0xFFFF00, kCyan = 0x00FFFF, kOrange = 0x0032FF,
                   kLilac = 0x9B9BFF, kPink = 0xFFCDCD, kBalloonBlue = 0x62B0FF, kRoomGrey = 0x222222;
constexpr int kSkillDisplay = 10, kFixedKindDisplay = 7, kJobNoticeDisplay = 1;
// Message ids shown in red whichever of the two message packets carries them; OnMsgNoticeOf looks
// here before it considers the packet's own colour.
constexpr int kRedIds[] = {1221, 1222, 1879, 1880, 2182};
// Byte limits handed to CutText. kItemListBytes serves twice, for the joined item names and for
// the line built around them.
constexpr size_t kNumberFormatBytes = 499, kArgsFormatBytes = 260, kDoubleBytes = 255, kItemListBytes = 511,
                 kHuntListBytes = 5000;
constexpr int kBalloonWrapBytes = 72, kBalloonY = 51;
constexpr int kLoginStartState = 5;

// A fixed notice: the packet's kind gives the message and the colour.
struct FixedNotice {
    int kind, msg;
    uint32_t colour;
};
// One packet id with the layout of its kind field and its rows. A kind that has no row shows
// nothing.
struct FixedNotices {
    uint16_t packet;
    int width;  // of the kind field at 2: 1, 2 or 4 bytes
    int displayType;
    bool alsoAlt;   // the line also goes out as UI message 19
    bool showChat;  // UI message 3 first
    std::vector<FixedNotice> rows;
};

// Built once, on the first call, and then shared; the returned reference stays valid for later
// packets.
const std::vector<FixedNotices>& FixedNoticeTables() {
    static const std::vector<FixedNotices> tables = [] {
        std::vector<FixedNotices> out;
        FixedNotices kinds0215{0x0215, 4, kFixedKindDisplay, false, false, {}};
        // The message id runs in step with the kind: kind 23 gives 889 + 23 - 21 = 891.
        for (int k = 21; k <= 25; ++k) kinds0215.rows.push_back({k, 889 + k - 21, kLilac});
        // The second run starts at 894, straight after the first: kind 30 gives 894 + 30 - 28 =
        // 896. Kinds 26 and 27 have no row.
        for (int k = 28; k <= 32; ++k) kinds0215.rows.push_back({k, 894 + k - 28, kLilac});
        kinds0215.rows.push_back({40, 915, kLilac});
        out.push_back(kinds0215);
        out.push_back({0x0216, 4, 0, false, false, {{0, 899, kLilac}, {1, 900, kLilac}, {2, 916, kLilac}}});
        out.push_back({0x011E, 1, 0, true, false, {{0, 217, kYellow}, {1, 214, kRed}, {2, 216, kRed}, {3, 2535, kRed}}});
        out.push_back({0x0189, 2, 0, true, false,
                       {{0, 500, kRed}, {1, 501, kYellow}, {2, 1334, kYellow}, {3, 1335, kYellow}}});
        out.push_back({0x014A, 4, 0, false, false, {{0, 854, kYellow}, {3, 830, kCyan}, {4, 833, kCyan}}});
        return out;
    }();
    return tables;
}

// One byte is read unsigned, the wider fields signed, so a lone byte FF is kind 255 while two of
// them are kind -1. A width other than 1 or 2 is read as four bytes.
int32_t KindField(const PacketReader& r, int width) {
    return width == 1 ? r.U8(2) : width == 2 ? r.I16(2) : r.I32(2);
}

} // namespace

namespace game {

void NoticePackets::Register(CPacketPump& pump) {
    // Five ids share OnFixedNotice, which finds its table by the id inside the packet. A further
    // fixed notice therefore needs both a route here and an entry in FixedNoticeTables.
    static constexpr PacketRoute<NoticePackets> kRoutes[] = {
        {0x0291, &NoticePackets::OnMsgNotice},             // 0x0291
        {0x09CD, &NoticePackets::OnColouredMsgNotice},     // 0x09CD
        {0x07E2, &NoticePackets::OnNumberNotice},          // 0x07E2
        {0x02C2, &NoticePackets::OnTextArgsNotice},        // 0x02C2
        {0x07E6, &NoticePackets::OnSkillMsgNotice},        // 0x07E6
        {0x0215, &NoticePackets::OnFixedNotice},           // 0x0215
        {0x0216, &NoticePackets::OnFixedNotice},           // 0x0216
        {0x011E, &NoticePackets::OnFixedNotice},           // 0x011E
        {0x0189, &NoticePackets::OnFixedNotice},           // 0x0189
        {0x014A, &NoticePackets::OnFixedNotice},           // 0x014A
        {0x00CD, &NoticePackets::OnResultNotice},      // 0x00CD
        {0x014B, &NoticePackets::OnNamedResult},        // 0x014B
        {0x018B, &NoticePackets::OnQuitAnswer},            // 0x018B
        {0x00B3, &NoticePackets::OnRestartAnswer},         // 0x00B3
        {0x00C2, &NoticePackets::OnUserCount},             // 0x00C2
        {0x010B, &NoticePackets::OnTwoTextNotice},          // 0x010B
        {0x010D, &NoticePackets::OnRedTextNotice},        // 0x010D
        {0x08B1, &NoticePackets::OnItemListNotice},        // 0x08B1
        {0x027A, &NoticePackets::OnHuntingList},           // 0x027A
        {0x0293, &NoticePackets::OnBossNotice},            // 0x0293
        {0x07DD, &NoticePackets::OnPlayerJobNotice},        // 0x07DD
        {0x01B1, &NoticePackets::OnDigitTimer},            // 0x01B1
        {0x01C1, &NoticePackets::OnBillingNotice},         // 0x01C1
        {0x01C2, &NoticePackets::OnPlayTimeLeft},          // 0x01C2
        {0x027B, &NoticePackets::OnPlayTimeBalloon},       // 0x027B
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// Handlers are not told the packet id, so this one and the next supply their own to the common
// code.
void NoticePackets::OnMsgNotice(const uint8_t* p, int n) { OnMsgNoticeOf(0x0291, p, n); }

void NoticePackets::OnColouredMsgNotice(const uint8_t* p, int n) { OnMsgNoticeOf(0x09CD, p, n); }

void NoticePackets::OnMsgNoticeOf(uint16_t id, const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int msg = r.U16(2);
    const bool red = std::find(std::begin(kRedIds), std::end(kRedIds), msg) != std::end(kRedIds);
    // The red list wins over everything else. Only 0x09CD has its bytes at 4 read as a colour;
    // 0x0291 falls back to white.
    ShowNoticeLine(m_context.client.MsgStr(msg), red ? kRed : id == 0x09CD ? r.U32(4) : kWhite, true);
}

void NoticePackets::OnNumberNotice(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Only a message whose conversion takes the number is filled; any
    // other prints as it stands.
    const std::string text =
        game::CutText(text::CheckedFormat(m_context.client.MsgStr(r.U16(2)), {r.I32(4)}), kNumberFormatBytes);
    // An empty result adds no line to the chat.
    if (!text.empty()) m_context.mode.ShowChatLine(text, kCyan, false);
}

void NoticePackets::OnTextArgsNotice(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The message id sits at 4 because the packet's own length takes the field at 2; the argument
    // strings start at 6.
    const std::string format = m_context.client.MsgStr(r.U16(4));
    // The message text, not the packet, decides how many strings are read. With more than three
    // conversions the whole notice is dropped.
    const int count = game::CountTextConversions(format);
    if (count > 3) return;
    // Takes the smaller of the bytes received and the length the packet states: 40 bytes received
    // with a stated length of 200 gives 40.
    const int length = std::min<int>(n, r.U16(2));
    const std::vector<std::string> args = game::PacketStrings(p, length, 6, count);
    m_context.mode.ShowChatLine(game::CutText(game::FillTextConversions(format, args), kArgsFormatBytes), kWhite, false);
}

void NoticePackets::OnSkillMsgNotice(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    m_context.mode.ShowChatLine("[" + GetSkillName(r.U16(2)) + "] " + m_context.client.MsgStr(r.I32(4)), kPink, false,
                                kSkillDisplay);
}

// The table of the packet's id gives the kind's message and colour.
void NoticePackets::OnFixedNotice(const uint8_t* p, int n) {
    const PacketReader reader(p, n);
    // The id is read back from the packet's first two bytes, since several routes lead here.
    const uint16_t id = reader.U16(0);
    for (const FixedNotices& table : FixedNoticeTables()) {
        if (table.packet != id) continue;
        const int32_t kind = KindField(reader, table.width);
        // This kind has an effect besides its text: it clears the pending item use before message
        // 1335 is shown.
        if (table.packet == 0x0189 && kind == 3) m_context.state.m_itemUsePending = 0;
        // Neither loop stops at a match. The tables hold each packet id once and each kind once
        // per packet, so at most one row applies; a duplicate row would show a second line.
        for (const FixedNotice& row : table.rows) {
            if (row.kind != kind) continue;
            const std::string text = m_context.client.MsgStr(row.msg);
            m_context.mode.ShowChatLine(text, row.colour, table.showChat, table.displayType);
            if (table.alsoAlt) m_context.chat.ChatUiMessage(ui_msg::kChatLineAlt, text, row.colour, table.displayType);
        }
    }
}

void NoticePackets::OnResultNotice(const uint8_t* p, int n) {
    // Zero selects message 152, and any other value 151.
    m_context.mode.ShowMsgLine(PacketReader(p, n).U8(2) == 0 ? 152 : 151, kOrange, 0, true);
}

void NoticePackets::OnNamedResult(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Only result 0 is reported, with the 24-byte text at 3 filled into message 387; other results
    // pass silently.
    if (r.U8(2) == 0)
        m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(387), {r.Text(3, 24)}), kYellow, false);
}

void NoticePackets::OnQuitAnswer(const uint8_t* p, int n) {
    const int result = PacketReader(p, n).I16(2);
    // Result 0 closes the connection before the mode is told to quit. Result 1 keeps the
    // connection and shows message 502, and other results do nothing.
    if (result == 0) {
        m_context.connection.Disconnect();
        m_context.mode.SendMsg(mode_msg::kQuit);  // the quit the player asked for
    } else if (result == 1) {
        m_context.mode.ShowMsgLine(502, kRed, 0, false);
    }
}

void NoticePackets::OnRestartAnswer(const uint8_t* p, int n) {
    // The route and the clan records are reset before the result is looked at, so this happens
    // even when the answer is not 1 and the player stays in the game.
    shell::Need<game::IRouteFinder>().ResetRoute(true);
    if (CClanInfoMgr* clans = CClanInfoMgr::GetInstance()) clans->Clear();
    if (PacketReader(p, n).U8(2) != 1) return;
    m_context.connection.Disconnect();
    // The start state is set before ChangeMode, so it is already in place when the login mode is
    // entered.
    m_context.client.SetLoginStartState(kLoginStartState);
    m_context.client.ChangeMode(0, "login.rsw");
}

void NoticePackets::OnUserCount(const uint8_t* p, int n) {
    const uint32_t users = PacketReader(p, n).U32(2);
    // On service type 3, accounts that are not admins see a size band instead of the exact number:
    // 2500 users gives message 826. All others get the count filled into message 178.
    const bool band = m_context.client.ServiceType() == 3 && !m_context.names.IsAdminAid(g_session.m_aid);
    m_context.mode.ShowChatLine(band ? m_context.client.MsgStr(UserCountBandMsg(users))
                                     : text::CheckedFormat(m_context.client.MsgStr(178), {users}),
                                kCyan, true);
}

void NoticePackets::OnTwoTextNotice(const uint8_t*, int) {
    // The packet's content is not used; the line is two client messages joined without a
    // separator.
    m_context.mode.ShowChatLine(game::CutText(m_context.client.MsgStr(145) + m_context.client.MsgStr(146), kDoubleBytes),
                                kYellow, true);
}

void NoticePackets::OnRedTextNotice(const uint8_t*, int) { m_context.mode.ShowMsgLine(147, kRed, 0, true); }

void NoticePackets::OnItemListNotice(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Four header bytes precede the two-byte item ids, so a length of 10 gives (10 - 4) / 2 = 3
    // items. A stated length below 4 gives zero or a negative count, and the loop does not run.
    const int count = n < 4 ? 0 : (std::min<int>(n, r.U16(2)) - 4) / 2;
    std::string list;
    // Stops adding names once the list has reached the limit. The last name may overshoot it,
    // which is why the list is cut after the loop.
    for (int i = 0; i < count && list.size() < kItemListBytes; ++i) {
        // An item without a name adds an empty string but keeps its separator.
        const char* name = GetItemTableEntry(r.U16(4 + 2 * i)).m_identifiedName;
        list += (i ? ", " : "") + std::string(name ? name : "");
    }
    list = game::CutText(list, kItemListBytes);
    // Cut again, because the message text around the list adds bytes of its own.
    m_context.mode.ShowChatLine(game::CutText(text::CheckedFormat(m_context.client.MsgStr(2087), {list}), kItemListBytes),
                                kRed, true);
}

void NoticePackets::OnHuntingList(const uint8_t* p, int n) {
    // The text is whatever follows the four header bytes, limited before it goes between the two
    // ruler lines.
    const std::string text = game::CutText(game::PacketTail(p, n, 4), kHuntListBytes);
    m_context.mode.ShowChatLine("=========== HUNTING LIST =============", 0x9BCD9B, false);
    m_context.mode.ShowChatLine(text, 0xCDFFCD, false);
    m_context.mode.ShowChatLine("========================================", 0x9BCD9B, false);
}

void NoticePackets::OnPlayerJobNotice(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The arguments follow the order the message wants, not the packet's: the number at 30, the
    // text at 2, then the job name looked up from the number at 26.
    const std::string text = text::CheckedFormat(
        m_context.client.MsgStr(1930), {r.U32(30), r.Text(2, 24), g_session.GetJobName(int(r.U32(26)))});
    // In a chat room the line goes to the room and the two no-talk flags are not consulted.
    // Outside a room either flag set to 1 hides it.
    if (m_context.chat.IsInChatRoom()) {
        m_context.chat.ChatUiMessage(ui_msg::kChatRoomLine, text, kRoomGrey, 0);
    } else if (g_session.m_isNoTalkMsg != 1 && g_session.m_isNoTalkMsg2 != 1) {
        m_context.mode.ShowChatLine(text, kYellow, false, kJobNoticeDisplay);
    }
    // Logged even when the flags above kept the line off the screen.
    if (g_session.m_chatAutoSave) m_context.mode.WriteAdminChatLog(text);
}

void NoticePackets::OnDigitTimer(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int kind = r.U8(2);
    const uint32_t value = r.U32(3), now = m_context.clock.NowMs();
    // Seconds become clock milliseconds for kinds 0 to 2, as a span, a moment ahead and a moment
    // past. With now at 100000 and value 60 they store 60000, 160000 and 40000. Kind 3 does not
    // use the clock: value 2 stores 2 * 30 + 29 = 89.
    switch (kind) {
    case 0: g_session.m_digitTimerValue = value * 1000; break;
    case 1: g_session.m_digitTimerValue = now + value * 1000; break;
    case 2: g_session.m_digitTimerValue = now - value * 1000; break;
    case 3: g_session.m_digitTimerValue = value * 30 + 29; break;
    default: break;
    }
    // An unknown kind leaves the stored value and kind as they were, yet the shown flag below is
    // still set.
    if (kind <= 3) g_session.m_digitTimerKind = kind;
    g_session.m_digitTimerShown = 1;
}

void NoticePackets::OnBillingNotice(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Created on the first billing notice and reused by later ones.
    static game::SystemCalendar calendar;
    m_context.mode.ShowChatLine(game::BillingNoticeText(m_context.client.ServiceType(), r.I32(2), r.I32(6), r.I32(10),
                                                        calendar, m_context.client.MsgStr(1124),
                                                        m_context.client.MsgStr(1125)),
                                kWhite, false);
}

void NoticePackets::OnPlayTimeLeft(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const std::string text = game::PlayTimeLeftText(m_context.client.ServiceType(), r.I32(2), r.I32(6));
    // The text is empty for service types other than 0 and 6, and for unknown kinds on type 0;
    // then no line appears.
    if (!text.empty()) m_context.mode.ShowChatLine(text, kWhite, false);
}

void NoticePackets::OnPlayTimeBalloon(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int32_t a = r.I32(2);
    const int service = m_context.client.ServiceType();
    std::string text = text::CheckedFormat(m_context.client.MsgStr(1271), {a, r.I32(6), r.I32(10)});
    // The special cases replace the formatted text: on service type 15 a first value of -50 gives
    // message 1124 and -100 gives 1125, while type 12 gets 1125 whatever the values.
    if ((service == 15 && a == -50)) text = m_context.client.MsgStr(1124);
    if ((service == 15 && a == -100) || service == 12) text = m_context.client.MsgStr(1125);
    // The time is stamped even when there is no text or no balloon to show.
    m_context.state.m_noticeBalloonTime = m_context.clock.NowMs();
    UITransBalloonText* balloon = NoticeBalloon(m_context);
    if (!text.empty() && balloon) {
        balloon->SetText(text.c_str(), kBalloonWrapBytes);
        // This centres the balloon: a screen 1024 wide and a balloon 200 wide give 192 - 100 + 320
        // = 412. The width is read after SetText, so a change made by the new text counts.
        balloon->Move((m_context.names.ScreenWidth() - 640) / 2 - balloon->m_w / 2 + 320, kBalloonY);
        balloon->m_textColor = kBalloonBlue;
    }
    if (service == 0) m_context.mode.ShowChatLine(text, kBalloonBlue, false);
}

// A line as UI message 1 and as UI message 19, the chat window shown first.
void NoticePackets::ShowNoticeLine(const std::string& text, uint32_t colour, bool show) {
    m_context.mode.ShowChatLine(text, colour, show);
    m_context.chat.ChatUiMessage(ui_msg::kChatLineAlt, text, colour, 0);
}

// 0x0293: kind 0 removes the boss mark with a notice, 1 moves it, 2 moves
// it with a notice and 3 tells the time left.
void NoticePackets::OnBossNotice(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int kind = r.U8(2);
    // An unknown kind is ignored before the mark is touched.
    if (kind > 3) return;
    // Every accepted kind clears the mark first and only kinds 1 and 2 set it again, so a
    // time-left notice also leaves the minimap without a mark.
    m_context.state.m_minimapMarkX = m_context.state.m_minimapMarkY = -1;
    if (kind == 0) return ShowNoticeLine(m_context.client.MsgStr(1223), kWhite, true);
    const std::string name = r.Text(19, 51);
    std::string text;
    if (kind == 1 || kind == 2) {
        m_context.state.m_minimapMarkX = r.I32(3);
        m_context.state.m_minimapMarkY = r.I32(7);
        // Kind 1 only moves the mark and says nothing.
        if (kind == 1) return;
        text = text::CheckedFormat(m_context.client.MsgStr(1225), {name});
    } else {
        const int hours = r.U16(11), minutes = r.U16(13);
        // Exactly one minute left has its own message, which takes the name alone. 0 hours 1
        // minute uses 1261; 2 hours 1 minute uses 1224 with both numbers.
        text = hours == 0 && minutes == 1 ? text::CheckedFormat(m_context.client.MsgStr(1261), {name})
                                          : text::CheckedFormat(m_context.client.MsgStr(1224), {name, hours, minutes});
    }
    ShowNoticeLine(text, kWhite, true);
}

} // namespace game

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
#include "game/game_mode.h"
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
constexpr int kRedIds[] = {1221, 1222, 1879, 1880, 2182};
constexpr size_t kNumberFormatBytes = 499, kArgsFormatBytes = 260, kDoubleBytes = 255, kItemListBytes = 511,
                 kHuntListBytes = 5000;
constexpr int kBalloonWrapBytes = 72, kBalloonY = 51;
constexpr int kLoginStartState = 5;

// A fixed notice: the packet's kind gives the message and the colour.
struct FixedNotice {
    int kind, msg;
    uint32_t colour;
};
struct FixedNotices {
    uint16_t packet;
    int width;  // of the kind field at 2: 1, 2 or 4 bytes
    int displayType;
    bool alsoAlt;   // the line also goes out as UI message 19
    bool showChat;  // UI message 3 first
    std::vector<FixedNotice> rows;
};

const std::vector<FixedNotices>& FixedNoticeTables() {
    static const std::vector<FixedNotices> tables = [] {
        std::vector<FixedNotices> out;
        FixedNotices kinds0215{0x0215, 4, kFixedKindDisplay, false, false, {}};
        for (int k = 21; k <= 25; ++k) kinds0215.rows.push_back({k, 889 + k - 21, kLilac});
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

int32_t KindField(const PacketReader& r, int width) {
    return width == 1 ? r.U8(2) : width == 2 ? r.I16(2) : r.I32(2);
}

} // namespace

void CGameMode::RegisterNoticeHandlers() {
    for (const uint16_t id : {uint16_t(0x0291), uint16_t(0x09CD)})
        m_pump.On(id, [this, id](const uint8_t* p, int n) {
            const PacketReader r(p, n);
            const int msg = r.U16(2);
            const bool red = std::find(std::begin(kRedIds), std::end(kRedIds), msg) != std::end(kRedIds);
            ShowNoticeLine(m_client.MsgStr(msg), red ? kRed : id == 0x09CD ? r.U32(4) : kWhite, true);
        });
    m_pump.On(0x07E2, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        // Only a message whose conversion takes the number is filled; any
        // other prints as it stands.
        const std::string text =
            game::CutText(text::CheckedFormat(m_client.MsgStr(r.U16(2)), {r.I32(4)}), kNumberFormatBytes);
        if (!text.empty()) ShowChatLine(text, kCyan, false);
    });
    m_pump.On(0x02C2, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const std::string format = m_client.MsgStr(r.U16(4));
        const int count = game::CountTextConversions(format);
        if (count > 3) return;
        const int length = std::min<int>(n, r.U16(2));
        const std::vector<std::string> args = game::PacketStrings(p, length, 6, count);
        ShowChatLine(game::CutText(game::FillTextConversions(format, args), kArgsFormatBytes), kWhite, false);
    });
    m_pump.On(0x07E6, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        ShowChatLine("[" + GetSkillName(r.U16(2)) + "] " + m_client.MsgStr(r.I32(4)), kPink, false, kSkillDisplay);
    });
    for (const FixedNotices& table : FixedNoticeTables())
        m_pump.On(table.packet, [this, &table](const uint8_t* p, int n) {
            const int32_t kind = KindField(PacketReader(p, n), table.width);
            if (table.packet == 0x0189 && kind == 3) m_itemUsePending = 0;
            for (const FixedNotice& row : table.rows) {
                if (row.kind != kind) continue;
                const std::string text = m_client.MsgStr(row.msg);
                ShowChatLine(text, row.colour, table.showChat, table.displayType);
                if (table.alsoAlt) m_chat.ChatUiMessage(ui_msg::kChatLineAlt, text, row.colour, table.displayType);
            }
        });
    m_pump.On(0x00CD, [this](const uint8_t* p, int n) {
        ShowMsgLine(PacketReader(p, n).U8(2) == 0 ? 152 : 151, kOrange, 0, true);
    });
    m_pump.On(0x014B, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        if (r.U8(2) == 0) ShowChatLine(text::CheckedFormat(m_client.MsgStr(387), {r.Text(3, 24)}), kYellow, false);
    });
    m_pump.On(0x018B, [this](const uint8_t* p, int n) {
        const int result = PacketReader(p, n).I16(2);
        if (result == 0) {
            m_connection.Disconnect();
            SendMsg(kMsgQuit);  // the quit the player asked for
        } else if (result == 1) {
            ShowMsgLine(502, kRed, 0, false);
        }
    });
    m_pump.On(0x00B3, [this](const uint8_t* p, int n) {
        // The route finder keeps no route to reset yet.
        if (CClanInfoMgr* clans = CClanInfoMgr::GetInstance()) clans->Clear();
        if (PacketReader(p, n).U8(2) != 1) return;
        m_connection.Disconnect();
        m_client.SetLoginStartState(kLoginStartState);
        m_client.ChangeMode(0, "login.rsw");
    });
    m_pump.On(0x00C2, [this](const uint8_t* p, int n) {
        const uint32_t count = PacketReader(p, n).U32(2);
        const bool band = m_client.ServiceType() == 3 && !m_names.IsAdminAid(g_session.m_aid);
        ShowChatLine(band ? m_client.MsgStr(game::UserCountBandMsg(count))
                          : text::CheckedFormat(m_client.MsgStr(178), {count}),
                     kCyan, true);
    });
    m_pump.On(0x010B, [this](const uint8_t*, int) {
        ShowChatLine(game::CutText(m_client.MsgStr(145) + m_client.MsgStr(146), kDoubleBytes), kYellow, true);
    });
    m_pump.On(0x010D, [this](const uint8_t*, int) { ShowMsgLine(147, kRed, 0, true); });
    m_pump.On(0x08B1, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const int count = n < 4 ? 0 : (std::min<int>(n, r.U16(2)) - 4) / 2;
        std::string list;
        for (int i = 0; i < count && list.size() < kItemListBytes; ++i) {
            const char* name = GetItemTableEntry(r.U16(4 + 2 * i)).m_identifiedName;
            list += (i ? ", " : "") + std::string(name ? name : "");
        }
        list = game::CutText(list, kItemListBytes);
        ShowChatLine(game::CutText(text::CheckedFormat(m_client.MsgStr(2087), {list}), kItemListBytes), kRed, true);
    });
    m_pump.On(0x027A, [this](const uint8_t* p, int n) {
        const std::string text = game::CutText(game::PacketTail(p, n, 4), kHuntListBytes);
        ShowChatLine("=========== HUNTING LIST =============", 0x9BCD9B, false);
        ShowChatLine(text, 0xCDFFCD, false);
        ShowChatLine("========================================", 0x9BCD9B, false);
    });
    m_pump.On(0x0293, [this](const uint8_t* p, int n) { OnBossNotice(p, n); });
    m_pump.On(0x07DD, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const std::string text = text::CheckedFormat(
            m_client.MsgStr(1930), {r.U32(30), r.Text(2, 24), g_session.GetJobName(int(r.U32(26)))});
        if (m_chat.IsInChatRoom()) {
            m_chat.ChatUiMessage(ui_msg::kChatRoomLine, text, kRoomGrey, 0);
        } else if (g_session.m_isNoTalkMsg != 1 && g_session.m_isNoTalkMsg2 != 1) {
            ShowChatLine(text, kYellow, false, kJobNoticeDisplay);
        }
        if (g_session.m_chatAutoSave) WriteAdminChatLog(text);
    });
    m_pump.On(0x01B1, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const int kind = r.U8(2);
        const uint32_t value = r.U32(3), now = m_clock.NowMs();
        switch (kind) {
        case 0: g_session.m_digitTimerValue = value * 1000; break;
        case 1: g_session.m_digitTimerValue = now + value * 1000; break;
        case 2: g_session.m_digitTimerValue = now - value * 1000; break;
        case 3: g_session.m_digitTimerValue = value * 30 + 29; break;
        default: break;
        }
        if (kind <= 3) g_session.m_digitTimerKind = kind;
        g_session.m_digitTimerShown = 1;
    });
    m_pump.On(0x01C1, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        static game::SystemCalendar calendar;
        ShowChatLine(game::BillingNoticeText(m_client.ServiceType(), r.I32(2), r.I32(6), r.I32(10), calendar,
                                             m_client.MsgStr(1124), m_client.MsgStr(1125)),
                     kWhite, false);
    });
    m_pump.On(0x01C2, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const std::string text = game::PlayTimeLeftText(m_client.ServiceType(), r.I32(2), r.I32(6));
        if (!text.empty()) ShowChatLine(text, kWhite, false);
    });
    m_pump.On(0x027B, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const int32_t a = r.I32(2);
        const int service = m_client.ServiceType();
        std::string text = text::CheckedFormat(m_client.MsgStr(1271), {a, r.I32(6), r.I32(10)});
        if ((service == 15 && a == -50)) text = m_client.MsgStr(1124);
        if ((service == 15 && a == -100) || service == 12) text = m_client.MsgStr(1125);
        m_noticeBalloonTime = m_clock.NowMs();
        UITransBalloonText* balloon = NoticeBalloon();
        if (!text.empty() && balloon) {
            balloon->SetText(text.c_str(), kBalloonWrapBytes);
            balloon->Move((m_names.ScreenWidth() - 640) / 2 - balloon->m_w / 2 + 320, kBalloonY);
            balloon->m_textColor = kBalloonBlue;
        }
        if (service == 0) ShowChatLine(text, kBalloonBlue, false);
    });
}

// A line as UI message 1 and as UI message 19, the chat window shown first.
void CGameMode::ShowNoticeLine(const std::string& text, uint32_t colour, bool show) {
    ShowChatLine(text, colour, show);
    m_chat.ChatUiMessage(ui_msg::kChatLineAlt, text, colour, 0);
}

// The notice balloon in the middle of the screen, made on first use.
UITransBalloonText* CGameMode::NoticeBalloon() { return game::NoticeBalloon(m_packets); }

// 0x0293: kind 0 removes the boss mark with a notice, 1 moves it, 2 moves
// it with a notice and 3 tells the time left.
void CGameMode::OnBossNotice(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int kind = r.U8(2);
    if (kind > 3) return;
    m_minimapMarkX = m_minimapMarkY = -1;
    if (kind == 0) return ShowNoticeLine(m_client.MsgStr(1223), kWhite, true);
    const std::string name = r.Text(19, 51);
    std::string text;
    if (kind == 1 || kind == 2) {
        m_minimapMarkX = r.I32(3);
        m_minimapMarkY = r.I32(7);
        if (kind == 1) return;
        text = text::CheckedFormat(m_client.MsgStr(1225), {name});
    } else {
        const int hours = r.U16(11), minutes = r.U16(13);
        text = hours == 0 && minutes == 1 ? text::CheckedFormat(m_client.MsgStr(1261), {name})
                                          : text::CheckedFormat(m_client.MsgStr(1224), {name, hours, minutes});
    }
    ShowNoticeLine(text, kWhite, true);
}

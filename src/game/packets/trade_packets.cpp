// A trade between two players as the server reports it: the request, its
// answer, the items and money each side offers, the locks, the cancel and
// the end of the exchange; and the members coming into and leaving the chat
// room the player sits in.
#include <cstdint>
#include <limits>
#include <string>

#include "game/game_mode.h"
#include "game/packet_reader.h"
#include "game/packets/result_lines.h"
#include "net/net_alerts.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/balloon/chatroom_info.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"

namespace {

using game::FindResult;
using game::PacketReader;
using game::ResultLine;

constexpr uint32_t kRed = 0x0000FF, kTradeDone = 0xFFFF00, kJoinColour = 0x808000, kLeaveColour = 0x000080;
constexpr int kNameField = 24;
constexpr int kRoomSettingsMsg = 34, kRoomMemberMsg = 44, kRoomMemberLeftMsg = 45;
constexpr int kTradeRequestMsg = 50, kTradePartnerMsg = 50, kMyLockMsg = 51, kPartnerLockMsg = 52;
// Mode messages: the dialogue and shop windows close, the drag ends, the
// trade request is answered, the trade is cancelled.
constexpr int kCloseDialoguesMsg = 40, kCancelDragMsg = 18, kTradeAnswerMsg = 50, kTradeCancelMsg = 53;
constexpr int kRefuseTrade = 4, kAccepted = 3;
constexpr int kJoinedText = 179, kLeftText = 180, kExpelledText = 181, kCancelledText = 74, kDoneText = 75,
              kFailedText = 76;
constexpr int kChatRoomDisplay = 5;

constexpr ResultLine kRequestAnswers[] = {{0, 70, kRed}, {1, 71, kRed}, {2, 72, kRed}, {4, 69, kRed}};
constexpr ResultLine kAddRefusals[] = {{1, 73, kRed}, {3, 1938, kRed}, {4, 1939, kRed}};

} // namespace

int64_t CGameMode::ClampMoney(int64_t value, const char* what, bool wide) {
    const int64_t max = wide ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int32_t>::max();
    const int64_t clamped = value < 0 ? 0 : value > max ? max : value;
    if (clamped != value && !m_moneyClampLogged) {
        m_moneyClampLogged = true;
        NetLog(std::string("money out of range, clamped: ") + what + " " + std::to_string(value));
    }
    return clamped;
}

CHATROOM_INFO CGameMode::ChatRoomRecord() const {
    CHATROOM_INFO room;
    room.title = m_chatRoomTitle;
    room.password = m_chatRoomPassword;
    room.type = m_chatRoomValues[0];
    room.currentMembers = m_chatRoomValues[1];
    room.memberLimit = m_chatRoomValues[2];
    room.roomId = m_chatRoomValues[3];
    return room;
}

void CGameMode::OnChatRoomMember(const uint8_t* packet, int length, bool joined) {
    const PacketReader r(packet, length);
    const std::string name = r.Text(4, kNameField);
    if (!joined && name == g_session.GetPlayerName()) {
        m_windows.CloseWindow(window_ids::kChatRoomWnd);
        m_windows.CloseWindow(window_ids::kChatRoomSettingsWnd);
        return;
    }
    m_windows.OpenWindow(window_ids::kChatRoomWnd);
    // The room's record with the member count the server reports.
    m_chatRoomValues[1] = r.U16(2);
    const CHATROOM_INFO room = ChatRoomRecord();
    m_windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomSettingsMsg, reinterpret_cast<intptr_t>(&room));
    const auto text = reinterpret_cast<intptr_t>(name.c_str());
    int line = 0;
    if (joined) {
        m_windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomMemberMsg, text, 1);
        line = kJoinedText;
    } else {
        m_windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomMemberLeftMsg, text);
        const int kind = r.U8(28);
        line = kind == 0 ? kLeftText : kind == 1 ? kExpelledText : 0;
    }
    if (line == 0) return;
    const std::string format = m_client.MsgStr(line);
    m_chat.ChatUiMessage(kChatRoomDisplay, text::CheckedFormat(format, {name}), joined ? kJoinColour : kLeaveColour, 0);
}

// "/notrade" answers at once with a refusal; otherwise the request window
// asks the player.
void CGameMode::OnTradeRequest(const std::string& name, const intptr_t* details) {
    if (g_session.m_isNoTrade) {
        SendMsg(kTradeAnswerMsg, kRefuseTrade);
        return;
    }
    m_windows.OpenWindow(window_ids::kTradeRequestWnd);
    const auto text = reinterpret_cast<intptr_t>(name.c_str());
    if (details) m_windows.SendWindowMsg(window_ids::kTradeRequestWnd, kTradeRequestMsg, text, details[0], details[1]);
    else m_windows.SendWindowMsg(window_ids::kTradeRequestWnd, kTradeRequestMsg, text);
    m_exchangePartnerName = name;
}

// The money offered is worked in 64 bits: the money held never goes below 0
// and neither leaves the 32-bit range.
void CGameMode::OnOwnTradeAdd(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int index = r.U16(2), result = r.U8(4);
    m_tradeAddPending = 0;
    m_itemMoveReady = 1;
    if (result == 0 && index != 0) {
        ITEM_INFO item = g_session.FindInventoryItem(index);
        item.m_num = m_tradeAddCount;
        g_session.AddToExchangeOffer(item);
    } else if (result == 0) {
        const int64_t added = m_tradeAddCount;
        g_session.m_money = int32_t(ClampMoney(int64_t(g_session.m_money) - added, "money held"));
        g_session.RedrawPlayerInfoWnds();
        g_session.SetMyExchangeMoney(int32_t(ClampMoney(int64_t(g_session.m_myExchangeMoney) + added, "money offered")));
    } else if (const ResultLine* row = FindResult(kAddRefusals, result)) {
        ShowMsgLine(row->message, row->colour, 0, true);
    }
}

void CGameMode::RegisterTradeHandlers() {
    // --- Chat room members ---
    m_pump.On(0x00DC, [this](const uint8_t* p, int n) { OnChatRoomMember(p, n, true); });
    m_pump.On(0x00DD, [this](const uint8_t* p, int n) { OnChatRoomMember(p, n, false); });

    // --- Trade requests and their answer ---
    m_pump.On(0x00E5, [this](const uint8_t* p, int n) { OnTradeRequest(PacketReader(p, n).Text(2, kNameField), nullptr); });
    m_pump.On(0x01F4, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const intptr_t details[] = {intptr_t(r.U32(26)), intptr_t(r.U16(30))};
        OnTradeRequest(r.Text(2, kNameField), details);
    });
    m_pump.On(0x00E7, [this](const uint8_t* p, int n) {
        const int result = PacketReader(p, n).U8(2);
        if (const ResultLine* row = FindResult(kRequestAnswers, result)) ShowMsgLine(row->message, row->colour, 0, true);
        if (result != kAccepted) return;
        SendMsg(kCloseDialoguesMsg);
        m_exchangeActive = 1;
        g_session.ClearMyExchangeOffer();
        g_session.ClearOtherExchangeOffer();
        m_windows.CloseWindow(window_ids::kTradeWnd);
        m_windows.OpenWindow(window_ids::kTradeWnd);
        m_windows.SendWindowMsg(window_ids::kTradeWnd, kTradePartnerMsg, reinterpret_cast<intptr_t>(m_exchangePartnerName.c_str()));
    });

    // --- Offers ---
    m_pump.On(0x00EA, [this](const uint8_t* p, int n) { OnOwnTradeAdd(p, n); });
    m_pump.On(0x080F, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const int itemId = r.U16(2);
        const int32_t count = r.I32(5);
        if (count < 0) SendMsg(kTradeCancelMsg);
        if (itemId == 0) {
            g_session.SetOtherExchangeMoney(count);
            return;
        }
        ITEM_INFO item;
        item.m_type = r.U8(4);
        item.SetItemId(itemId);
        item.m_num = count;
        item.m_isIdentified = r.U8(9);
        item.m_hideFlag = r.U8(10);
        item.m_refiningLevel = r.U8(11);
        for (int i = 0; i < 4; ++i) item.m_slot[i] = r.U16(12 + 2 * i);
        item.m_itemIndex = -1;
        g_session.AddToExchangePartner(item);
    });
    m_pump.On(0x00EC, [this](const uint8_t* p, int n) {
        const int side = PacketReader(p, n).U8(2);
        if (side <= 1 && m_windows.HasWindow(window_ids::kTradeWnd))
            m_windows.SendWindowMsg(window_ids::kTradeWnd, side == 0 ? kMyLockMsg : kPartnerLockMsg);
    });

    // --- The end of a trade ---
    m_pump.On(0x00EE, [this](const uint8_t*, int) {
        m_tradeAddPending = 0;
        SendMsg(kCancelDragMsg);
        m_windows.CloseWindow(window_ids::kTradeWnd);
        m_windows.CloseWindow(window_ids::kTradeRequestWnd);
        m_exchangeActive = 0;
        g_session.ClearMyExchangeOffer();
        ShowMsgLine(kCancelledText, kRed, 0, true);
    });
    m_pump.On(0x00F0, [this](const uint8_t* p, int n) {
        const int result = PacketReader(p, n).U8(2);
        SendMsg(kCancelDragMsg);
        m_windows.CloseWindow(window_ids::kTradeWnd);
        m_chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
        if (result == 0) {
            ShowMsgLine(kDoneText, kTradeDone, 0, false);
        } else if (result == 1) {
            m_exchangeActive = 0;
            g_session.ClearMyExchangeOffer();
            ShowMsgLine(kFailedText, kRed, 0, false);
        }
    });
    // The server ends the trade on its side: the offer is given back.
    m_pump.On(0x00F1, [this](const uint8_t*, int) {
        m_exchangeActive = 0;
        g_session.ClearMyExchangeOffer();
    });
}

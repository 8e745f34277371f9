// A trade between two players as the server reports it: the request, its
// answer, the items and money each side offers, the locks, the cancel and
// the end of the exchange; and the members coming into and leaving the chat
// room the player sits in.
#include <cstdint>
#include <string>

#include "game/packets/trade_packets.h"

#include "data/items/item_info.h"
#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "game/money_clamp.h"
#include "game/packets/result_lines.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/balloon/chatroom_info.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"

namespace {

using game::FindResult;
using game::PacketReader;
using game::ResultLine;

// The low byte is the red part, as kRed shows, so these values are not in the usual web order.
constexpr uint32_t kRed = 0x0000FF, kTradeDone = 0xFFFF00, kJoinColour = 0x808000, kLeaveColour = 0x000080;
constexpr int kNameField = 24;
constexpr int kRoomSettingsMsg = 34, kRoomMemberMsg = 44, kRoomMemberLeftMsg = 45;
// The request window and the trade window both use 50. The numbers do not clash because each is
// sent together with the id of the window it is meant for.
constexpr int kTradeRequestMsg = 50, kTradePartnerMsg = 50, kMyLockMsg = 51, kPartnerLockMsg = 52;
constexpr int kRefuseTrade = 4, kAccepted = 3;
constexpr int kJoinedText = 179, kLeftText = 180, kExpelledText = 181, kCancelledText = 74, kDoneText = 75,
              kFailedText = 76;

// Each row is a result code, a message id and a colour. Code 3 has no row because it is the
// acceptance, which OnTradeAnswer handles by opening the trade window instead of printing a line.
constexpr ResultLine kRequestAnswers[] = {{0, 70, kRed}, {1, 71, kRed}, {2, 72, kRed}, {4, 69, kRed}};
// Code 0 is success and is handled before this table is searched. A code without a row, such as 2,
// prints nothing.
constexpr ResultLine kAddRefusals[] = {{1, 73, kRed}, {3, 1938, kRed}, {4, 1939, kRed}};

} // namespace

namespace game {

// Builds the record afresh from the shared state. The order in m_chatRoomValues is fixed: type,
// current members, member limit, room id. Whoever fills the array must keep to it, and
// OnChatRoomMember relies on the member count being at index 1.
CHATROOM_INFO ChatRoomRecord(const ModePacketState& state) {
    CHATROOM_INFO room;
    room.title = state.m_chatRoomTitle;
    room.password = state.m_chatRoomPassword;
    room.type = state.m_chatRoomValues[0];
    room.currentMembers = state.m_chatRoomValues[1];
    room.memberLimit = state.m_chatRoomValues[2];
    room.roomId = state.m_chatRoomValues[3];
    return room;
}

// Serves joining and leaving. Both packets have the member count at 2 and the name at 4 to 27; a
// leaving packet is also read at 28 for the way the member left.
void TradePackets::OnChatRoomMember(const uint8_t* packet, int length, bool joined) {
    const PacketReader r(packet, length);
    const std::string name = r.Text(4, kNameField);
    // When the one leaving is the player, the room is over for this client: its windows close, and
    // neither the count nor a chat line is brought up to date. The player's own joining takes the
    // ordinary path below.
    if (!joined && name == g_session.GetPlayerName()) {
        m_context.windows.CloseWindow(window_ids::kChatRoomWnd);
        m_context.windows.CloseWindow(window_ids::kChatRoomSettingsWnd);
        return;
    }
    m_context.windows.OpenWindow(window_ids::kChatRoomWnd);
    // The room's record with the member count the server reports.
    m_context.state.m_chatRoomValues[1] = r.U16(2);
    const CHATROOM_INFO room = ChatRoomRecord(m_context.state);
    // The window gets the address of a local record, which is valid only during this call, so it
    // must not keep the pointer. The same goes for the name's text passed below.
    m_context.windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomSettingsMsg, reinterpret_cast<intptr_t>(&room));
    const auto text = reinterpret_cast<intptr_t>(name.c_str());
    int line = 0;
    if (joined) {
        m_context.windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomMemberMsg, text, 1);
        line = kJoinedText;
    } else {
        m_context.windows.SendWindowMsg(window_ids::kChatRoomWnd, kRoomMemberLeftMsg, text);
        const int kind = r.U8(28);
        // Kind 0 gives the line for leaving and 1 the one for being expelled. Another kind leaves
        // `line` at 0: the window has already been updated, but no chat line follows.
        line = kind == 0 ? kLeftText : kind == 1 ? kExpelledText : 0;
    }
    if (line == 0) return;
    const std::string format = m_context.client.MsgStr(line);
    m_context.chat.ChatUiMessage(ui_msg::kChatRoomLine, text::CheckedFormat(format, {name}),
                                 joined ? kJoinColour : kLeaveColour, 0);
}

// "/notrade" answers at once with a refusal; otherwise the request window
// asks the player.
void TradePackets::OnTradeRequest(const std::string& name, const intptr_t* details) {
    // The refusal returns before the request window opens and before m_exchangePartnerName is
    // written, so a refused request leaves no trace in the state.
    if (g_session.m_isNoTrade) {
        m_context.mode.SendMsg(mode_msg::kTradeAnswer, kRefuseTrade);
        return;
    }
    m_context.windows.OpenWindow(window_ids::kTradeRequestWnd);
    const auto text = reinterpret_cast<intptr_t>(name.c_str());
    // `details` is null for the packet that carries only a name; otherwise it points to exactly
    // two values, which are passed on after the name.
    if (details)
        m_context.windows.SendWindowMsg(window_ids::kTradeRequestWnd, kTradeRequestMsg, text, details[0], details[1]);
    else m_context.windows.SendWindowMsg(window_ids::kTradeRequestWnd, kTradeRequestMsg, text);
    // Kept because OnTradeAnswer reads no name from its own packet and takes it from here for the
    // trade window.
    m_context.state.m_exchangePartnerName = name;
}

// The money offered is worked in 64 bits: the money held never goes below 0
// and neither leaves the 32-bit range.
void TradePackets::OnOwnTradeAdd(const uint8_t* packet, int length) {
    const PacketReader r(packet, length);
    const int index = r.U16(2), result = r.U8(4);
    // Both are released before the result is looked at, so a refused offer also lets the player
    // make the next one.
    m_context.state.m_tradeAddPending = 0;
    m_context.state.m_itemMoveReady = 1;
    if (result == 0 && index != 0) {
        // This is a copy, so setting its count to the offered number leaves the inventory's own
        // entry unchanged. The packet is read only for the index and the result; the amount comes
        // from m_tradeAddCount.
        ITEM_INFO item = g_session.FindInventoryItem(index);
        item.m_num = m_context.state.m_tradeAddCount;
        g_session.AddToExchangeOffer(item);
    } else if (result == 0) {
        // Index 0 means money. With 5000 held, 300 already offered and 1200 added, 3800 is left
        // and the offer becomes 1500. In 32 bits, 2,000,000,000 offered plus 500,000,000 would
        // overflow before it could be clamped.
        const int64_t added = m_context.state.m_tradeAddCount;
        g_session.m_money = int32_t(ClampMoney(m_context.state, int64_t(g_session.m_money) - added, "money held"));
        g_session.RedrawPlayerInfoWnds();
        // Takes the new total, not the amount added, so the earlier offer has to be part of the
        // sum.
        g_session.SetMyExchangeMoney(
            int32_t(ClampMoney(m_context.state, int64_t(g_session.m_myExchangeMoney) + added, "money offered")));
    } else if (const ResultLine* row = FindResult(kAddRefusals, result)) {
        m_context.mode.ShowMsgLine(row->message, row->colour, 0, true);
    }
}

// The handlers share their progress through the session and the context's state. OnTradeAnswer
// raises m_exchangeActive, and OnTradeCancelled, OnTradeGivenBack and a failed OnTradeEnded lower
// it. The two request packets meet in OnTradeRequest, and the two chat room packets in
// OnChatRoomMember.
void TradePackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<TradePackets> kRoutes[] = {
        {0x00DC, &TradePackets::OnChatRoomMemberJoined},  // 0x00DC
        {0x00DD, &TradePackets::OnChatRoomMemberLeft},    // 0x00DD
        {0x00E5, &TradePackets::OnTradeRequested},        // 0x00E5
        {0x01F4, &TradePackets::OnTradeRequestedWithDetails},  // 0x01F4
        {0x00E7, &TradePackets::OnTradeAnswer},           // 0x00E7
        {0x00EA, &TradePackets::OnOwnTradeAdd},           // 0x00EA
        {0x080F, &TradePackets::OnPartnerTradeAdd},       // 0x080F
        {0x00EC, &TradePackets::OnTradeLocked},           // 0x00EC
        {0x00EE, &TradePackets::OnTradeCancelled},        // 0x00EE
        {0x00F0, &TradePackets::OnTradeEnded},            // 0x00F0
        {0x00F1, &TradePackets::OnTradeGivenBack},        // 0x00F1
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// --- Chat room members ---
void TradePackets::OnChatRoomMemberJoined(const uint8_t* p, int n) { OnChatRoomMember(p, n, true); }

void TradePackets::OnChatRoomMemberLeft(const uint8_t* p, int n) { OnChatRoomMember(p, n, false); }

// --- Trade requests and their answer ---
void TradePackets::OnTradeRequested(const uint8_t* p, int n) {
    OnTradeRequest(PacketReader(p, n).Text(2, kNameField), nullptr);
}

void TradePackets::OnTradeRequestedWithDetails(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The name fills bytes 2 to 25, so the two values follow at 26 (32 bits) and 30 (16 bits). The
    // array lives on this stack frame, which is long enough because OnTradeRequest passes on the
    // values and not the pointer.
    const intptr_t details[] = {intptr_t(r.U32(26)), intptr_t(r.U16(30))};
    OnTradeRequest(r.Text(2, kNameField), details);
}

void TradePackets::OnTradeAnswer(const uint8_t* p, int n) {
    const int result = PacketReader(p, n).U8(2);
    if (const ResultLine* row = FindResult(kRequestAnswers, result))
        m_context.mode.ShowMsgLine(row->message, row->colour, 0, true);
    // Refusals end here with at most a line; only an accepted trade changes the state below.
    if (result != kAccepted) return;
    m_context.mode.SendMsg(mode_msg::kEndDialogue);
    m_context.state.m_exchangeActive = 1;
    // Both offers are emptied before the window opens, so it cannot start with items or money from
    // an earlier trade. OnTradeCancelled and OnTradeEnded never clear the partner's offer, which
    // makes this the place where it is reset.
    g_session.ClearMyExchangeOffer();
    g_session.ClearOtherExchangeOffer();
    // Closing first makes the trade begin with a newly opened window even if one was still up.
    m_context.windows.CloseWindow(window_ids::kTradeWnd);
    m_context.windows.OpenWindow(window_ids::kTradeWnd);
    m_context.windows.SendWindowMsg(window_ids::kTradeWnd, kTradePartnerMsg,
                                    reinterpret_cast<intptr_t>(m_context.state.m_exchangePartnerName.c_str()));
}

// --- Offers ---
void TradePackets::OnPartnerTradeAdd(const uint8_t* p, int n) {
    // Layout: item id at 2, type at 4, count at 5, three flag bytes at 9 to 11 and four 16-bit
    // slots at 12, 14, 16 and 18. The count is not aligned, so it must go through the reader.
    const PacketReader r(p, n);
    const int itemId = r.U16(2);
    const int32_t count = r.I32(5);
    if (count < 0) m_context.mode.SendMsg(mode_msg::kCancelTrade);
    // Item id 0 means money. The count replaces the partner's earlier sum, unlike the player's own
    // side, where OnOwnTradeAdd adds to it.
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
    // The item is not in the player's inventory, so it gets -1 in place of an index there.
    item.m_itemIndex = -1;
    g_session.AddToExchangePartner(item);
}

void TradePackets::OnTradeLocked(const uint8_t* p, int n) {
    const int side = PacketReader(p, n).U8(2);
    // Side 0 is the player and 1 the partner; other values are ignored. The lock is only shown, so
    // without a trade window there is nothing to do.
    if (side <= 1 && m_context.windows.HasWindow(window_ids::kTradeWnd))
        m_context.windows.SendWindowMsg(window_ids::kTradeWnd, side == 0 ? kMyLockMsg : kPartnerLockMsg);
}

// --- The end of a trade ---
void TradePackets::OnTradeCancelled(const uint8_t*, int) {
    // Cleared here as well as in OnOwnTradeAdd, so an offer still waiting for its answer does not
    // stay pending after the cancel.
    m_context.state.m_tradeAddPending = 0;
    m_context.mode.SendMsg(mode_msg::kCancelDrag);
    m_context.windows.CloseWindow(window_ids::kTradeWnd);
    // The request window is closed too, as a cancel can arrive before the request has been
    // answered.
    m_context.windows.CloseWindow(window_ids::kTradeRequestWnd);
    m_context.state.m_exchangeActive = 0;
    g_session.ClearMyExchangeOffer();
    m_context.mode.ShowMsgLine(kCancelledText, kRed, 0, true);
}

// The drag is cancelled and the window closed for every result. Result 0 only prints its line,
// result 1 also drops the player's offer and the active mark, and another code prints nothing.
void TradePackets::OnTradeEnded(const uint8_t* p, int n) {
    const int result = PacketReader(p, n).U8(2);
    m_context.mode.SendMsg(mode_msg::kCancelDrag);
    m_context.windows.CloseWindow(window_ids::kTradeWnd);
    // Sent before the result line with an empty text, so the chat has been told to show by the
    // time the line arrives.
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    if (result == 0) {
        m_context.mode.ShowMsgLine(kDoneText, kTradeDone, 0, false);
    } else if (result == 1) {
        m_context.state.m_exchangeActive = 0;
        g_session.ClearMyExchangeOffer();
        m_context.mode.ShowMsgLine(kFailedText, kRed, 0, false);
    }
}

// The server ends the trade on its side: the offer is given back.
void TradePackets::OnTradeGivenBack(const uint8_t*, int) {
    // Only the state is reset: no window is closed and no line printed here.
    m_context.state.m_exchangeActive = 0;
    g_session.ClearMyExchangeOffer();
}

} // namespace game

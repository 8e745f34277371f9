// The newer answer to a trade request, the lists of inventory items an NPC
// shop will buy, and the player-run shops: a vending shop (its owner sells
// from the cart) and a buying store (its owner buys from other players),
// each with the owner's list, a visitor's list and the sale notices. The
// lists go into the session's shop lists, the windows are told to reread
// them, and results print as chat lines.
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/packets/vending_packets.h"

#include "data/items/item_info.h"
#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "game/packets/result_lines.h"
#include "replay/replay_recorder.h"
#include "game/time_scheduler.h"
#include "net/net_alerts.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

using game::PacketReader;

// The whole records of a list: (length - header) / size, none when short.
int RecordCount(int length, int header, int size) { return length < header ? 0 : (length - header) / size; }

// Colours keep red in the lowest byte and blue in the third, so 0x0000FF is pure red and 0xFFFF64
// has full blue and green with a little red.
constexpr uint32_t kRed = 0x0000FF, kSaleColour = 0xFFFF64, kPurchaseColour = 0x6464FF, kGreen = 0x00FF00;
constexpr int kUiSellForm = 36, kUiOwner = 28, kUiExchange = 50, kUiPress = 6, kUiMoneyLimit = 119;
// The buying-store set-up writes what the store asks for into the chat.
constexpr int kUiPrintBuyList = 96;
// Goes with kUiPress as the button to press. The owner's shop window gets it once its list has run
// empty.
constexpr int kCloseButton = 164;
constexpr int kTradeFailedFor = 1708, kSaleMsg = 231, kSoldOutMsg = 311, kSoldToStoreMsg = 1746;
constexpr int kPurchaseFailedMsg = 229, kPurchaseBoughtMsg = 240, kPurchaseCountMsg = 281;
// Results 3 and 5 are tested by hand in OnTradeAnswerWithDetails and so have no row in
// kTradeAnswers: one opens a window and the other needs the partner's name in its text.
constexpr int kTradeAccepted = 3, kTradeRefusedFor = 5;
// Record sizes in bytes. They must agree with the offsets read in ShopItem, WantedItem and
// OnSellList, because they set both the record count and the step from one record to the next.
constexpr int kShopItemRecord = 22, kWantedRecord = 9, kSellRecord = 10;

constexpr game::ResultLine kTradeAnswers[] = {{0, 70, kRed}, {1, 71, kRed}, {2, 72, kRed}, {4, 69, kRed}};
// Each of these texts is formatted with the name of the item that was offered, unlike the trade
// answers, which print as they are.
constexpr game::ResultLine kStoreFailures[] = {{5, 57, kRed}, {6, 1747, kRed}, {7, 1745, kRed}};
// The reason a vending purchase failed, shown after the item's name
// (0: the result has no such line).
int PurchaseFailureText(int result) {
    // The numbers returned are message ids. Results 4 to 7 also give 0 here, as
    // OnVendingPurchaseResult words those itself.
    switch (result) {
    case 1: return 55;
    case 2: return 56;
    case 8: return 1878;
    default: return 0;
    }
}


// A 22-byte shop item record; the vending lists of visitors and owners keep
// the count and the index in opposite order.
ITEM_INFO ShopItem(const PacketReader& r, int at, bool countFirst) {
    // The fields fill the record exactly: price 4, count and index 2 each, type 1, item id 2,
    // three single-byte fields, then four 2-byte slots from offset 14, which end at 22.
    ITEM_INFO item;
    item.m_price = item.m_price2 = r.I32(at);
    // With countFirst the count is at offset 4 and the index at 6; without it they swap. The wrong
    // flag would still read cleanly but exchange stock and index, so a visitor's list passes true
    // and the owner's own list false.
    item.m_num = r.I16(countFirst ? at + 4 : at + 6);
    item.m_itemIndex = r.I16(countFirst ? at + 6 : at + 4);
    item.m_type = r.U8(at + 8);
    item.SetItemId(r.U16(at + 9));
    item.m_isIdentified = r.U8(at + 11);
    item.m_hideFlag = r.U8(at + 12);
    item.m_refiningLevel = r.U8(at + 13);
    for (int i = 0; i < 4; ++i) item.m_slot[i] = r.U16(at + 14 + 2 * i);
    return item;
}

// Record i of a buying store's 9-byte wanted list, numbered from 1.
ITEM_INFO WantedItem(const PacketReader& r, int at, int i) {
    ITEM_INFO item;
    // The record carries no index, so its place in the list stands in for one. Starting from 1
    // keeps the first entry apart from index 0, which the sell lists in this file treat as no
    // item.
    item.m_itemIndex = i + 1;
    item.m_price = item.m_price2 = int32_t(r.U32(at));
    item.m_num = r.I16(at + 4);
    item.m_type = r.U8(at + 6);
    // The wanted record has no identified byte, so the flag is set here rather than read.
    item.m_isIdentified = 1;
    item.SetItemId(r.U16(at + 7));
    return item;
}

// An inventory item as an entry of the list the NPC shop will buy.
void AddSellable(const ITEM_INFO& held, int32_t price, int32_t price2) {
    ITEM_SUMMARY summary;
    summary.m_itemIndex = held.m_itemIndex;
    summary.m_price = price;
    summary.m_price2 = price2;
    summary.m_type = held.m_type;
    summary.m_isIdentified = held.m_isIdentified;
    summary.m_itemName = held.m_itemName.c_str();
    g_session.AddShopItem(summary, true);
}

// Filter 1 lets through ids 994 to 997 and filter 2 ids 990 to 993, both ends included; any other
// value lets every item through. Item 995 therefore passes under 1 and 0 but not under 2.
bool PassesSellFilter(uint32_t filter, int32_t itemId) {
    if (filter == 1) return itemId >= 994 && itemId <= 997;
    if (filter == 2) return itemId >= 990 && itemId <= 993;
    return true;
}

// Seconds since 1970 on the scheduler's calendar.
uint32_t CalendarNow() {
    // Without a scheduler the time comes from a calendar of this function's own, built on the
    // first such call and kept afterwards, so callers get a time either way.
    if (CTimeScheduler* scheduler = CTimeScheduler::GetInstance()) return uint32_t(scheduler->Calendar().Now());
    static game::SystemCalendar s_calendar;
    return uint32_t(s_calendar.Now());
}

// Coin worked in 64 bits: a sum outside 32 bits is shown at the nearest
// 32-bit value, and the first such sum is logged.
int64_t ClampCoin(int64_t value) {
    // For example, 30000 pieces at 100000 each come to 3000000000, which is shown as 2147483647.
    // The value stays 64 bits wide on return; only its range is narrowed.
    const int64_t clamped = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
    static bool s_logged = false;
    if (clamped != value && !s_logged) {
        s_logged = true;
        NetLog("a sale's Coin total outside 32 bits was clamped");
    }
    return clamped;
}

} // namespace

namespace game {

// Handlers are reached through this table, so a new one needs a row here as well as its
// declaration.
void VendingPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<VendingPackets> kRoutes[] = {
        {0x01F5, &VendingPackets::OnTradeAnswerWithDetails},       // 0x01F5
        {0x00C7, &VendingPackets::OnSellList},                     // 0x00C7
        {0x07E3, &VendingPackets::OnExchangeSellList},             // 0x07E3
        {0x0800, &VendingPackets::OnVendorGoods},                  // 0x0800
        {0x0136, &VendingPackets::OnMyVendingOpened},              // 0x0136
        {0x0135, &VendingPackets::OnVendingPurchaseResult},        // 0x0135
        {0x0137, &VendingPackets::OnVendingSold},                  // 0x0137
        {0x09E5, &VendingPackets::OnVendingSoldWithBuyer},         // 0x09E5
        {0x0813, &VendingPackets::OnMyBuyingStoreOpened},          // 0x0813
        {0x0818, &VendingPackets::OnBuyingStoreGoods},             // 0x0818
        {0x0824, &VendingPackets::OnBuyingStoreSaleFailed},        // 0x0824
        {0x081B, &VendingPackets::OnBuyingStoreBought},            // 0x081B
        {0x09E6, &VendingPackets::OnBuyingStoreBoughtWithSeller},  // 0x09E6
        {0x081C, &VendingPackets::OnSoldToBuyingStore},            // 0x081C
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

// The window is opened before anything is sent to it, and the messages go out in the order given
// with no parameters. Callers send messages that carry values, such as the owner's id, on their
// own afterwards.
void VendingPackets::OpenWithMessages(int id, std::initializer_list<int> messages) {
    m_context.windows.OpenWindow(id);
    for (int message : messages) m_context.windows.SendWindowMsg(id, message);
}

void VendingPackets::OnTradeAnswerWithDetails(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    // A reference into the shared state, not a copy: the name must already be there when the
    // answer arrives, since this packet does not carry it.
    const std::string& partner = m_context.state.m_exchangePartnerName;
    const PacketReader r(p, n);
    const int result = r.U8(2);
    if (result == kTradeAccepted) {
        m_context.mode.SendMsg(mode_msg::kEndDialogue);
        m_context.state.m_exchangeActive = 1;
        // Both offers are emptied before the window opens, so that nothing from an earlier trade
        // is left in the session when it appears.
        g_session.ClearMyExchangeOffer();
        g_session.ClearOtherExchangeOffer();
        // Closing first means that a trade window still open from before is replaced instead of
        // being reused.
        windows.CloseWindow(window_ids::kTradeWnd);
        windows.OpenWindow(window_ids::kTradeWnd);
        windows.SendWindowMsg(window_ids::kTradeWnd, kUiExchange, intptr_t(partner.c_str()), intptr_t(r.U32(3)),
                              r.I16(7));
    } else if (result == kTradeRefusedFor) {
        m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(kTradeFailedFor), {partner}), kRed);
    } else if (const ResultLine* line = FindResult(kTradeAnswers, result)) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(line->message), line->colour);
    }
}

// --- What an NPC shop will buy ---
void VendingPackets::OnSellList(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const PacketReader r(p, n);
    // The old lists go first, so a packet without whole records leaves the shop empty instead of
    // showing earlier goods. The windows are told to reread only after the new entries are in.
    g_session.ClearShopLists();
    // Records start at byte 4. A length of 24 gives two, at 4 and 14; a length of 29 also gives
    // two, and the 5 bytes left over are ignored.
    for (int i = 0, count = RecordCount(n, 4, kSellRecord); i < count; ++i) {
        const int at = 4 + kSellRecord * i;
        const ITEM_INFO held = g_session.FindInventoryItem(r.I16(at));
        // The packet names items by inventory index only. An index the session cannot match is
        // skipped, since there would be no name or type to list it with.
        if (held.m_itemIndex == 0 || held.m_itemIndex != r.I16(at)) continue;
        AddSellable(held, r.I32(at + 2), r.I32(at + 6));
    }
    windows.OpenWindow(window_ids::kShopWnd);
    windows.SendWindowMsg(window_ids::kShopWnd, kUiSellForm, 1);
    windows.SendWindowMsg(window_ids::kShopWnd, window_msg::kReread);
    windows.OpenWindow(window_ids::kSellWnd);
    windows.SendWindowMsg(window_ids::kSellWnd, window_msg::kReread);
}

// Here the packet brings only a filter. The list is built from the user's own inventory, unlike
// OnSellList, where the server names the items and prices.
void VendingPackets::OnExchangeSellList(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const uint32_t filter = PacketReader(p, n).U32(2);
    g_session.ClearShopLists();
    for (int i = 0, count = g_session.GetInventoryCount(); i < count; ++i) {
        const ITEM_INFO held = g_session.GetInventoryItemAt(i);
        // Empty entries are passed over, and so is the item the session holds as the current
        // ammunition.
        if (held.m_itemIndex == 0 || held.m_itemIndex == g_session.m_ammoItemIndex) continue;
        // There are no prices in this packet, so every entry gets the same fixed pair, 1 and 2.
        if (PassesSellFilter(filter, held.GetItemId())) AddSellable(held, 1, 2);
    }
    windows.OpenWindow(window_ids::kExchangeShopWnd);
    windows.SendWindowMsg(window_ids::kExchangeShopWnd, kUiSellForm, 1);
    windows.SendWindowMsg(window_ids::kExchangeShopWnd, window_msg::kReread);
    windows.OpenWindow(window_ids::kExchangeSellWnd);
    // The sell window is given the filter along with the reread; the shop window opened before it
    // is not.
    windows.SendWindowMsg(window_ids::kExchangeSellWnd, window_msg::kReread, intptr_t(filter));
}

// --- Vending shops ---
void VendingPackets::OnVendorGoods(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const PacketReader r(p, n);
    const int32_t owner = r.I32(4), shop = r.I32(8);
    // Filled before either window opens, because both are told to reread as soon as they are up.
    g_session.ClearVendorItemList();
    for (int i = 0, count = RecordCount(n, 12, kShopItemRecord); i < count; ++i)
        g_session.AddVendorItem(ShopItem(r, 12 + kShopItemRecord * i, true));
    OpenWithMessages(window_ids::kVendorShopWnd, {window_msg::kReread});
    windows.SendWindowMsg(window_ids::kVendorShopWnd, kUiOwner, owner);
    // VanishPackets compares this id with an actor that logs out, and closes the viewed shop when
    // they match. It has to be set whenever a visitor's vending list is shown.
    m_context.state.m_viewedShopOwnerId = owner;
    OpenWithMessages(window_ids::kVendorPurchaseWnd, {window_msg::kReread});
    windows.SendWindowMsg(window_ids::kVendorPurchaseWnd, kUiOwner, owner, shop);
    m_context.state.m_actionLocked = 1;
}

void VendingPackets::OnMyVendingOpened(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const PacketReader r(p, n);
    // Sent only during replay playback, and before the set-up window is closed and the shop list
    // replaced.
    if (shell::Need<IReplayRecorder>().IsPlaying()) m_context.mode.SendMsg(mode_msg::kOpenVending);
    windows.CloseWindow(window_ids::kVendingMakeWnd);
    g_session.ClearMyShopItems();
    const int count = RecordCount(n, 8, kShopItemRecord);
    // A list without a whole record means there is no shop to show: the dialogue ends, the vendor
    // windows close and their lists are cleared. The return comes before the action lock, so this
    // path does not set it.
    if (count == 0) {
        m_context.mode.SendMsg(mode_msg::kEndDialogue);
        windows.CloseWindow(window_ids::kVendorShopWnd);
        windows.CloseWindow(window_ids::kVendorPurchaseWnd);
        g_session.ClearVendorLists();
        return;
    }
    for (int i = 0; i < count; ++i) g_session.AddMyShopItem(ShopItem(r, 8 + kShopItemRecord * i, false));
    OpenWithMessages(window_ids::kVendingMyShopWnd, {window_msg::kReread, kUiSellForm});
    m_context.state.m_actionLocked = 1;
}

void VendingPackets::OnVendingPurchaseResult(const uint8_t* p, int n) {
    IGameClient& client = m_context.client;
    const PacketReader r(p, n);
    const int32_t index = r.I16(2), count = r.I16(4);
    const int result = r.U8(6);
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    // These two results print a fixed text without an item name, so they are dealt with before the
    // lookup, which could otherwise end the method with nothing printed.
    if (result == 6 || result == 7) {
        m_context.mode.ShowChatLine(client.MsgStr(result == 6 ? 1695 : 1797), result == 6 ? kPurchaseColour : kRed,
                                    false);
        return;
    }
    // The name comes from the snapshot of the purchase, not from the packet. If the index is not
    // found there, no line is printed at all.
    const ITEM_INFO bought = g_session.FindVendorPurchaseSnapshotItem(index);
    if (bought.m_itemName.empty() || bought.m_itemIndex != index) return;
    const std::string name = bought.GetDisplayName();
    std::string line;
    if (const int reason = PurchaseFailureText(result))
        line = text::CheckedFormat(client.MsgStr(kPurchaseFailedMsg), {name, client.MsgStr(reason)});
    else if (result == 4)
        line = text::CheckedFormat(client.MsgStr(kPurchaseBoughtMsg), {name, count});
    else if (result == 5)
        line = text::CheckedFormat(client.MsgStr(kPurchaseCountMsg), {name, count});
    // A result with no wording above leaves the line empty and prints nothing.
    if (!line.empty()) m_context.mode.ShowChatLine(line, kPurchaseColour, false);
}

void VendingPackets::OnVendingSold(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The shorter notice has no buyer, time or amount: buyer and amount go in as 0 and the time is
    // taken from the local calendar.
    OnVendingSale(r.U16(2), r.I16(4), 0, CalendarNow(), 0);
}

void VendingPackets::OnVendingSoldWithBuyer(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    OnVendingSale(r.U16(2), r.I16(4), r.U32(6), r.U32(10), int32_t(r.U32(14)));
}

void VendingPackets::OnVendingSale(int32_t index, int32_t count, uint32_t buyer, uint32_t time, int32_t amount) {
    IGameWindows& windows = m_context.windows;
    IGameClient& client = m_context.client;
    // A copy, taken while the item is still in the shop list. The name in the chat line below
    // comes from it after the entry has been reduced or removed.
    ITEM_INFO sold = g_session.FindMyShopItem(index);
    sold.m_itemIndex = index;
    sold.m_num = count;
    sold.m_price = amount;
    windows.OpenWindow(window_ids::kVendingLogWnd);
    // The window gets a pointer to a local variable, so it may use the item only while handling
    // the message and must copy what it wants to keep.
    windows.SendWindowMsg(window_ids::kVendingLogWnd, window_msg::kReread, intptr_t(&sold), intptr_t(buyer), intptr_t(time));
    g_session.RemoveMyShopItem(sold);
    m_context.mode.ShowChatLine(text::CheckedFormat(client.MsgStr(kSaleMsg), {sold.GetDisplayName(), count}),
                                kSaleColour);
    if (windows.HasWindow(window_ids::kCartWnd)) windows.SendWindowMsg(window_ids::kCartWnd, window_msg::kReread);
    // Counted after the removal, so the sale that takes the last entry is the one that reports the
    // shop as sold out.
    const bool soldOut = g_session.GetMyShopItemCount() == 0;
    if (soldOut) m_context.mode.ShowChatLine(client.MsgStr(kSoldOutMsg), kGreen, false);
    // The log, the chat lines and the cart are brought up to date even when the shop window is not
    // open; only the steps below need it.
    if (!windows.HasWindow(window_ids::kVendingMyShopWnd)) return;
    windows.SendWindowMsg(window_ids::kVendingMyShopWnd, window_msg::kReread);
    if (soldOut) windows.SendWindowMsg(window_ids::kVendingMyShopWnd, kUiPress, kCloseButton);
}

// --- Buying stores ---
void VendingPackets::OnMyBuyingStoreOpened(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const PacketReader r(p, n);
    // Must come before the set-up items are cleared and the window is closed, as the window prints
    // the wishes that were set up. Playback skips it.
    if (windows.HasWindow(window_ids::kBuyingMakeWnd) && !shell::Need<IReplayRecorder>().IsPlaying())
        windows.SendWindowMsg(window_ids::kBuyingMakeWnd, kUiPrintBuyList);
    g_session.ClearShopMakeItems();
    windows.CloseWindow(window_ids::kBuyingMakeWnd);
    windows.CloseWindow(window_ids::kBuyingMirrorWnd);
    g_session.ClearMyShopItems();
    for (int i = 0, count = RecordCount(n, 12, kWantedRecord); i < count; ++i)
        g_session.AddMyShopItem(WantedItem(r, 12 + kWantedRecord * i, i));
    OpenWithMessages(window_ids::kBuyingMyShopWnd, {window_msg::kReread, kUiSellForm});
    // The money limit is a single value from the packet's header, not part of the list, so a
    // reread does not bring it and it is sent separately.
    windows.SendWindowMsg(window_ids::kBuyingMyShopWnd, kUiMoneyLimit, intptr_t(r.U32(8)));
    m_context.state.m_actionLocked = 1;
}

void VendingPackets::OnBuyingStoreGoods(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const PacketReader r(p, n);
    const int32_t owner = r.I32(4), store = r.I32(8);
    // The header is 16 bytes here against 12 in the owner's packet, since a store id precedes the
    // limit. Reading the records from 12 would take the limit for the first price.
    const intptr_t limit = intptr_t(r.U32(12));
    g_session.ClearVendorItemList();
    for (int i = 0, count = RecordCount(n, 16, kWantedRecord); i < count; ++i)
        g_session.AddVendorItem(WantedItem(r, 16 + kWantedRecord * i, i));
    OpenWithMessages(window_ids::kBuyingShopWnd, {window_msg::kReread});
    windows.SendWindowMsg(window_ids::kBuyingShopWnd, kUiOwner, owner);
    windows.SendWindowMsg(window_ids::kBuyingShopWnd, kUiMoneyLimit, limit);
    OpenWithMessages(window_ids::kBuyingPurchaseWnd, {window_msg::kReread});
    windows.SendWindowMsg(window_ids::kBuyingPurchaseWnd, kUiOwner, owner, store);
    OpenWithMessages(window_ids::kBuyingMirrorSellWnd, {window_msg::kReread});
    m_context.state.m_actionLocked = 1;
}

void VendingPackets::OnBuyingStoreSaleFailed(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Only results 5, 6 and 7 print a line, but the three visitor windows close whatever the
    // result is.
    if (const ResultLine* line = FindResult(kStoreFailures, r.I16(2))) {
        const std::string name = g_session.FindInventoryItemById(r.U16(4), false).GetDisplayName();
        m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(line->message), {name}), line->colour);
    }
    for (int id : {window_ids::kBuyingShopWnd, window_ids::kBuyingPurchaseWnd, window_ids::kBuyingMirrorSellWnd})
        m_context.windows.CloseWindow(id);
}

void VendingPackets::OnBuyingStoreBought(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    OnBuyingStorePurchase(r.U16(2), r.I16(4), int32_t(r.U32(6)), 0, 0, CalendarNow());
}

void VendingPackets::OnBuyingStoreBoughtWithSeller(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    OnBuyingStorePurchase(r.U16(2), r.I16(4), int32_t(r.U32(6)), r.U32(10), r.U32(14), r.U32(18));
}

void VendingPackets::OnBuyingStorePurchase(int32_t itemId, int32_t count, int32_t price, uint32_t moneyLeft,
                                           uint32_t seller, uint32_t time) {
    IGameWindows& windows = m_context.windows;
    // The store's wishes are matched by item id, where a vending sale uses the shop index: this
    // notice carries no index.
    ITEM_INFO bought = g_session.FindMyShopItemById(itemId);
    // The id is written back so that the log and the removal below have it even if the lookup
    // found no matching wish.
    bought.SetItemId(itemId);
    bought.m_num = count;
    bought.m_price = price;
    windows.OpenWindow(window_ids::kBuyingLogWnd);
    windows.SendWindowMsg(window_ids::kBuyingLogWnd, window_msg::kReread, intptr_t(&bought), intptr_t(seller), intptr_t(time));
    g_session.RemoveMyShopItemById(bought);
    if (windows.HasWindow(window_ids::kInventoryWnd)) windows.SendWindowMsg(window_ids::kInventoryWnd, window_msg::kReread);
    if (!windows.HasWindow(window_ids::kBuyingMyShopWnd)) return;
    windows.SendWindowMsg(window_ids::kBuyingMyShopWnd, kUiMoneyLimit, intptr_t(moneyLeft));
    windows.SendWindowMsg(window_ids::kBuyingMyShopWnd, window_msg::kReread);
    // The list is checked after the removal, so the window is closed by its own button once the
    // last wish has been filled.
    if (g_session.GetMyShopItemCount() == 0) windows.SendWindowMsg(window_ids::kBuyingMyShopWnd, kUiPress, kCloseButton);
}

void VendingPackets::OnSoldToBuyingStore(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    const int32_t index = r.U16(2), count = r.I16(4);
    // The count is widened before multiplying, so the product cannot wrap at 32 bits: 3 pieces at
    // 1500 give 4500, and far larger sales reach ClampCoin with their true value.
    const int64_t total = ClampCoin(int64_t(count) * r.U32(6));
    // The name has to be read before the removal at the end, which may take the last of the item
    // out of the inventory.
    const std::string name = g_session.FindInventoryItem(index).GetDisplayName();
    m_context.mode.ShowChatLine(text::CheckedFormat(m_context.client.MsgStr(kSoldToStoreMsg), {name, count, total}),
                                kSaleColour);
    g_session.RemoveInventoryItem(index, count);
}

} // namespace game

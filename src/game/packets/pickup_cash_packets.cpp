// The answer to a pick-up request, the cash shop's sale notices and the
// results of cash-shop purchases.
#include <algorithm>
#include <utility>

#include "game/packets/pickup_cash_packets.h"

#include "game/game_chat_neighbours.h"
#include "game/game_neighbours.h"
#include "platform/core/clock.h"
#include "game/packets/received_lines.h"
#include "game/packet_reader.h"
#include "data/items/item_info.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "shell/ui_messages.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

// ShowItemNotice and ShowItemObtained pass these to the chat window; the two balloon colours
// further down are used by the sale notices alone.
constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00, kCyan = 0x00FFFF;
constexpr int kItemLineDisplay = 5;
constexpr int kUiIdentified = 76, kUiObtainedText = 36, kUiObtainedItem = 34;
constexpr int kUiCashBalances = 122;
constexpr int kObtainedMsg = 153;
constexpr int kSaleCategory = 8;
constexpr int32_t kAmmoLocation = 0x8000;
constexpr int kSaleStartsMsg = 2525, kSaleEndsMsg = 2526;
constexpr uint32_t kSaleStartsBalloon = 0x62B0FF, kSaleEndsBalloon = 0xFF3200;

// Refusals of a pick-up, by result.
constexpr std::pair<int, int> kPickupRefusals[] = {{1, 53}, {2, 52}, {4, 220}, {5, 279}, {6, 53}};
// 0x0289's texts, by result; 0 and 8 store the balances first.
constexpr std::pair<int, int> kPurchaseTexts[] = {{0, 54},   {1, 1227}, {2, 1228}, {3, 56},  {4, 1229},
                                                  {5, 1230}, {6, 1254}, {7, 1813}, {8, 1814}, {9, 1572}};
// 0x0849's texts, by result; any result not named shows 57, and 0 none.
constexpr std::pair<int, int> kPurchaseTexts2[] = {{8, 1814}, {9, 1944}, {10, 1945}, {11, 1946}, {12, 1947}};

// Searches from the front and returns the first match. The caller chooses the fallback, so 0 can
// stand for no text: pick-up result 4 gives 220, while result 9 is not in that table and gives 0.
template <size_t N>
int TextOf(const std::pair<int, int> (&table)[N], int result, int otherwise) {
    for (const auto& [key, text] : table)
        if (key == result) return text;
    return otherwise;
}

// An item of one of these types gets kAmmoLocation when a pick-up builds it.
bool IsAmmunitionType(int type) { return type == 10 || type == 16 || type == 17 || type == 19; }
// Leaves 4, 5, 8, 9 and 11 to 15. A merged pick-up keeps its wearable location for these types
// only.
bool IsEquipmentType(int type) { return type >= 4 && type <= 15 && type != 6 && type != 7 && type != 10; }

} // namespace

namespace game {

void PickupCashPackets::Register(CPacketPump& pump) {
    // The call below passes the context and not this object. The class holds nothing but that
    // reference, so whatever must outlast one packet is kept in the context's state or in
    // g_session.
    static constexpr PacketRoute<PickupCashPackets> kRoutes[] = {
        {0x00A0, &PickupCashPackets::OnPickupResult},     // 0x00A0
        {0x09B2, &PickupCashPackets::OnCashSaleStarts},   // 0x09B2
        {0x09B3, &PickupCashPackets::OnCashSaleEnds},     // 0x09B3
        {0x0289, &PickupCashPackets::OnPurchaseResult},   // 0x0289
        {0x0849, &PickupCashPackets::OnCashShopResult},   // 0x0849
    };
    RegisterRoutes(pump, m_context, kRoutes);
}

void PickupCashPackets::OnCashSaleStarts(const uint8_t* p, int n) { OnCashSaleNotice(p, n, true); }

void PickupCashPackets::OnCashSaleEnds(const uint8_t* p, int n) { OnCashSaleNotice(p, n, false); }

void PickupCashPackets::OnPurchaseResult(const uint8_t* p, int n) {
    const game::PacketReader r(p, n);
    const int result = r.U16(10);
    // Dropped before anything is stored or shown. The table names 0 to 9 without a gap, so the
    // fallback of 0 below is not reached.
    if (result > 9) return;
    // The balances are stored before the shop window is told to read again, so it finds the new
    // ones. Result 8 stores them too but is still announced in red; only 0 is yellow.
    if (result == 0 || result == 8) {
        g_session.m_cashBalance1 = r.I32(2);
        g_session.m_cashBalance2 = r.I32(6);
        if (m_context.windows.HasWindow(window_ids::kShopWnd))
            m_context.windows.SendWindowMsg(window_ids::kShopWnd, window_msg::kReread);
    }
    ShowItemNotice(TextOf(kPurchaseTexts, result, 0), result == 0 ? kYellow : kRed);
}

void PickupCashPackets::OnCashShopResult(const uint8_t* p, int n) {
    const game::PacketReader r(p, n);
    // Signed here, unlike the result in OnPurchaseResult; a negative one finds no table entry and
    // shows 57.
    const int result = r.I16(6);
    // These balances go straight to the open window as message arguments and are not stored in the
    // session; with the window closed they are dropped. Result 8 does both steps: it sends the
    // balances and then shows text 1814.
    if ((result == 0 || result == 8) && m_context.windows.HasWindow(window_ids::kCashShopWnd))
        m_context.windows.SendWindowMsg(window_ids::kCashShopWnd, kUiCashBalances, intptr_t(r.U32(8)),
                                        intptr_t(r.U32(12)));
    if (result != 0) ShowItemNotice(TextOf(kPurchaseTexts2, result, 57), kRed);
}

void PickupCashPackets::ShowItemNotice(int textId, uint32_t colour) {
    // The chat is brought up first, so that the line that follows is not added to a hidden window.
    m_context.chat.ChatUiMessage(ui_msg::kShowChat, {}, 0, 0);
    m_context.chat.ChatUiMessage(ui_msg::kChatLine, m_context.client.MsgStr(textId), colour, 0);
}

void PickupCashPackets::OnPickupResult(const uint8_t* packet, int length) {
    const game::PacketReader r(packet, length);
    // Cleared before the result is looked at, so a refusal ends the request just as a success
    // does.
    m_context.state.m_pickupRequested.clear();
    const int result = r.U8(22);
    // 0 brings a new inventory entry and 3 a new total for an entry already held; other results
    // are refusals.
    if (result == 0 || result == 3) {
        ITEM_INFO item;
        item.m_itemIndex = r.U16(2);
        item.m_num = r.U16(4);
        item.SetItemId(r.U16(6));
        item.m_isIdentified = r.U8(8);
        item.m_hideFlag = r.U8(9);
        item.m_refiningLevel = r.U8(10);
        for (int i = 0; i < 4; ++i) item.m_slot[i] = r.U16(11 + 2 * i);
        item.m_wearableLocation = r.U16(19);
        item.m_type = r.U8(21);
        // The packet's own location goes to m_wearableLocation; m_location is set here only for
        // ammunition.
        if (IsAmmunitionType(item.m_type)) item.m_location = kAmmoLocation;
        if (result == 0) {
            g_session.AddInventoryItem(item);
            // For a new entry the packet's amount is also the amount gained, so it is shown as it
            // is.
            ShowItemObtained(item, item.m_num);
            return;
        }
        // Merged into an entry already held: the line tells what was added.
        if (!IsEquipmentType(item.m_type)) item.m_wearableLocation = 0;
        // Taken as a copy before SetInventoryItem overwrites the entry; read afterwards, the
        // difference would come out as 0.
        const ITEM_INFO held = g_session.FindInventoryItem(item.m_itemIndex);
        // The packet carries the new total: with 10 held and 13 in the packet, the line says 3.
        // When the index is not held, the whole amount counts as gained.
        const int32_t gained = g_session.HasInventoryItem(item.m_itemIndex) ? item.m_num - held.m_num : item.m_num;
        ShowItemObtained(item, gained);
        // A running exchange is ended, flag first and then the offer, before the new total is
        // stored.
        if (m_context.state.m_exchangeActive) {
            m_context.state.m_exchangeActive = 0;
            g_session.ClearMyExchangeOffer();
        }
        g_session.SetInventoryItem(item);
        return;
    }
    const int text = TextOf(kPickupRefusals, result, 0);
    // A result missing from the table, such as 7, gives 0 and stays silent.
    if (text != 0) ShowItemNotice(text, kRed);
}

// The chat line of an item obtained, then the obtained-item notice window.
void PickupCashPackets::ShowItemObtained(const ITEM_INFO& item, int32_t count) {
    const std::string name = item.GetDisplayName();
    m_context.chat.ChatUiMessage(ui_msg::kChatLine, text::CheckedFormat(m_context.client.MsgStr(kObtainedMsg), {name, int(count)}), kYellow,
                         kItemLineDisplay);
    m_context.windows.OpenWindow(window_ids::kItemObtainedWnd);
    // Opening need not leave a window behind, so its presence is tested before anything is sent.
    if (!m_context.windows.HasWindow(window_ids::kItemObtainedWnd)) return;
    m_context.windows.SendWindowMsg(window_ids::kItemObtainedWnd, kUiIdentified, item.m_isIdentified);
    // The notice names the item from its id text itself, and finds its picture by it.
    m_context.windows.SendWindowMsg(window_ids::kItemObtainedWnd, kUiObtainedText, 0, count,
                                    reinterpret_cast<intptr_t>(item.m_itemName.c_str()));
    // The item and its text travel as raw addresses. In OnPickupResult the item is a local
    // variable, so a receiver that needs them after this call has to copy them.
    m_context.windows.SendWindowMsg(window_ids::kItemObtainedWnd, kUiObtainedItem, reinterpret_cast<intptr_t>(&item));
}

void PickupCashPackets::OnCashSaleNotice(const uint8_t* packet, int length, bool starts) {
    const game::PacketReader r(packet, length);
    // An item not found in the sale category brings no chat line or balloon, but the window step
    // at the end still runs.
    if (ITEM_INFO* item = g_session.FindCashItem(kSaleCategory, r.U16(2))) {
        if (starts) {
            item->m_wearState = kSaleCategory;
            // The sale's end on the millisecond clock, in 64 bits: low word,
            // high word. A long sale does not wrap to an end in the past.
            const int64_t end = int64_t(m_context.clock.NowMs()) + int64_t(r.I32(4)) * 1000;
            // To join the halves again, take the low word as unsigned: it is negative when its top
            // bit is set. An end of 0x100000005 is stored as 5 here and 1 in the high word. The
            // 64-bit product matters too: 30 days are 2,592,000,000 ms, more than 32 signed bits
            // hold.
            item->m_extraValue = int32_t(uint64_t(end) & 0xFFFFFFFFu);
            item->m_extraValue2 = int32_t(uint64_t(end) >> 32);
            item->m_num = -1;
        } else {
            // Only the mark is changed; the end time and the count keep their values from the
            // start notice.
            item->m_wearState = 0xFFFF;
        }
        const std::string name = item->GetDisplayName();
        const std::string line = text::CheckedFormat(m_context.client.MsgStr(starts ? kSaleStartsMsg : kSaleEndsMsg), {name});
        m_context.chat.ChatUiMessage(ui_msg::kChatLine, line, kCyan, 0);
        game::ShowNoticeBalloon(m_context, line, 0, starts ? kSaleStartsBalloon : kSaleEndsBalloon);
    }
    // An open shop is refreshed by both notices, and the preference is written only when a sale
    // starts while the shop is closed.
    if (m_context.windows.HasWindow(window_ids::kCashShopWnd)) m_context.windows.SendWindowMsg(window_ids::kCashShopWnd, window_msg::kRefresh);
    // The cash shop opens on the sale category next time.
    else if (starts) m_context.client.WriteProgramNumber("TalCash", "CASH_CATEGORY", kSaleCategory);
}

} // namespace game

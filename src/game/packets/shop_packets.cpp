// The buying and selling windows' packets: the NPC shop's buy or sell
// choice, goods and results, the newer shop with stock, the cart's counts,
// the vending and buying-store set-up, the store search, the cash shop with
// its points and the bargain-sale tool. Goods go into the session's shop
// lists; the windows are opened and told to reread them.
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/packets/shop_packets.h"

#include "data/items/item_info.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/packet_reader.h"
#include "game/packets/result_lines.h"
#include "net/qvn_connection.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/manager/window_id.h"
#include "ui/manager/window_messages.h"

namespace {

using game::PacketReader;

// The whole records of a list: (length - header) / size, none when short.
int RecordCount(int length, int header, int size) { return length < header ? 0 : (length - header) / size; }

constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00;
// The meaning of a and b depends on the window that gets the message: kUiRefresh carries two flags
// to the shop windows but a size to the receipt.
constexpr int kUiRefresh = 36, kUiNpcId = 28, kUiCartCounts = 55,
              kUiCashOpened = 120, kUiCashPoints = 122, kUiBargainSale = 64,
              kUiAddResult = 39;  // the receipt's sold entry: a = the ITEM_SUMMARY, b = its count
constexpr int kShopOpenFirstMsg = 587, kStockBoughtMsg = 2534;
constexpr int kBuyingStoreFullMsg = 1741, kBuyingStoreWeightMsg = 1742, kBuyingStoreRefusedMsg = 1797;
// The slot count the server sends is clamped to these bounds before the set-up windows see it.
constexpr int kVendingSlotsMin = 3, kVendingSlotsMax = 13, kBuyingSlotsMin = 2, kBuyingSlotsMax = 5;
// Record sizes follow from the fields read: goods 4 + 4 + 1 + 2 = 11, stock 2 + 1 + 4 + 4 + 2 =
// 13, stock result 2 + 2 + 4 = 8.
constexpr int kGoodsRecord = 11, kStockRecord = 13, kStockResultRecord = 8;
// The point shop's header is 12 bytes because two 4-byte balances, at 4 and 8, stand before the
// first record.
constexpr int kCashShopHeader = 12, kChangedCashCategory = 8;
constexpr uint16_t kCashShopRequest = 0x0844;
constexpr char kPortalUserRefusal[] = "Mirelo 유저는 12월 3일부로 유료아이템 구매가 불가능합니다.";

// Codes 4 to 8 have no row, so FindResult gives null for them and ShowResult prints nothing.
constexpr game::ResultLine kBuyResults[] = {
    {0, 54, kYellow}, {1, 55, kRed}, {2, 56, kRed}, {3, 221, kRed}, {9, 1940, kRed},
};
constexpr game::ResultLine kSellResults[] = {{0, 54, kYellow}, {1, 57, kRed}};
// Code 0 is a refusal here, unlike in the buy and sell tables; the two messages are those of buy
// codes 2 and 3.
constexpr game::ResultLine kCartRefusals[] = {{0, 56, kRed}, {1, 221, kRed}};
constexpr game::ResultLine kBuyingStoreResults[] = {{3, 1743, kRed}, {4, 1744, kRed}};


// One goods record of 11 bytes (price, discount price, type, item id) as a
// shop list entry that no inventory item stands behind.
void AddGoods(const PacketReader& r, int at) {
    // A named string keeps the text alive until AddShopItem has returned, which matters if
    // m_itemName holds only the pointer.
    const std::string id = std::to_string(r.U16(at + 9));
    ITEM_SUMMARY summary;
    summary.m_itemIndex = -1;
    summary.m_price = r.I32(at);
    summary.m_price2 = r.I32(at + 4);
    summary.m_type = r.U8(at + 8);
    summary.m_isIdentified = 1;
    summary.m_itemName = id.c_str();
    g_session.AddShopItem(summary, false);
}

} // namespace

namespace game {

void ShopPackets::Register(CPacketPump& pump) {
    static constexpr PacketRoute<ShopPackets> kRoutes[] = {
        {0x00C4, &ShopPackets::OnShopChoice},               // 0x00C4
        {0x00C6, &ShopPackets::OnShopGoods},                // 0x00C6
        {0x00CA, &ShopPackets::OnBuyResult},                // 0x00CA
        {0x00CB, &ShopPackets::OnSellResult},               // 0x00CB
        {0x09D5, &ShopPackets::OnStockGoods},               // 0x09D5
        {0x09D7, &ShopPackets::OnStockBought},              // 0x09D7
        {0x0121, &ShopPackets::OnCartCounts},               // 0x0121
        {0x012B, &ShopPackets::OnCartClosed},               // 0x012B
        {0x012C, &ShopPackets::OnCartRefused},              // 0x012C
        {0x012D, &ShopPackets::OnVendingSetUp},             // 0x012D
        {0x0810, &ShopPackets::OnBuyingStoreSetUp},         // 0x0810
        {0x0812, &ShopPackets::OnBuyingStoreRefused},       // 0x0812
        {0x081A, &ShopPackets::OnBuyingStoreResult},        // 0x081A
        {0x0837, &ShopPackets::OnStoreSearchResult},        // 0x0837
        {0x083A, &ShopPackets::OnStoreSearchOpened},        // 0x083A
        {0x0845, &ShopPackets::OnCashShopOpened},           // 0x0845
        {0x08D3, &ShopPackets::OnCashPoints},               // 0x08D3
        {0x0287, &ShopPackets::OnPointShopGoods},           // 0x0287
        {0x09C4, &ShopPackets::OnCashItemChanged},          // 0x09C4
        {0x09B5, &ShopPackets::OnBargainSaleToggled},       // 0x09B5
        {0x09AD, &ShopPackets::OnBargainSaleSearch},        // 0x09AD
        {0x09AF, &ShopPackets::OnBargainSaleFirstResult},   // 0x09AF
        {0x09B1, &ShopPackets::OnBargainSaleSecondResult},  // 0x09B1
    };
    // The routes get the context and not this object, so whatever a handler must remember between
    // packets belongs in the context's state or in g_session, as m_cashShopAskedAgain does.
    RegisterRoutes(pump, m_context, kRoutes);
}

// Fill the shop lists before calling this, because the last message makes the window read them
// again. The window is opened first so that both messages have a receiver.
void ShopPackets::RefreshShopWindow(int id, intptr_t a, intptr_t b) {
    m_context.windows.OpenWindow(id);
    m_context.windows.SendWindowMsg(id, kUiRefresh, a, b);
    m_context.windows.SendWindowMsg(id, window_msg::kReread);
}

// Takes FindResult's answer as it is; null means the code has no line, and the chat stays
// unchanged.
void ShopPackets::ShowResult(const ResultLine* line) {
    if (line) m_context.mode.ShowChatLine(m_context.client.MsgStr(line->message), line->colour);
}

// --- The NPC shop ---
void ShopPackets::OnShopChoice(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    m_context.state.m_actionLocked = 1;
    windows.OpenWindow(window_ids::kChooseSellBuyWnd);
    windows.SendWindowMsg(window_ids::kChooseSellBuyWnd, kUiNpcId, PacketReader(p, n).I32(2));
    // Windows left from an earlier trade are closed, so only the new choice stays on screen until
    // the goods arrive.
    for (int id : {window_ids::kShopWnd, window_ids::kPurchaseWnd, window_ids::kSellWnd}) windows.CloseWindow(id);
}

void ShopPackets::OnShopGoods(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // The lists are emptied first, since AddGoods only adds and the goods of the last shop would
    // otherwise stay among the new ones.
    g_session.ClearShopLists();
    // A 26-byte packet gives (26 - 4) / 11 = 2 records, at offsets 4 and 15; a trailing part of a
    // record is dropped.
    for (int i = 0, count = RecordCount(n, 4, kGoodsRecord); i < count; ++i) AddGoods(r, 4 + kGoodsRecord * i);
    RefreshShopWindow(window_ids::kShopWnd);
    RefreshShopWindow(window_ids::kPurchaseWnd);
}

// The windows close on every result code, a refusal or an unlisted one included; only the chat
// line depends on the code.
void ShopPackets::OnBuyResult(const uint8_t* p, int n) {
    ShowResult(FindResult(kBuyResults, PacketReader(p, n).U8(2)));
    m_context.windows.CloseWindow(window_ids::kShopWnd);
    m_context.windows.CloseWindow(window_ids::kPurchaseWnd);
}

void ShopPackets::OnSellResult(const uint8_t* p, int n) {
    ShowResult(FindResult(kSellResults, PacketReader(p, n).U8(2)));
    // The lists are emptied before the windows close, so goods of the finished sale don't remain
    // in the session.
    g_session.ClearShopLists();
    m_context.windows.CloseWindow(window_ids::kShopWnd);
    m_context.windows.CloseWindow(window_ids::kSellWnd);
}

// --- The shop with stock ---
void ShopPackets::OnStockGoods(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    g_session.ClearShopLists();
    for (int i = 0, count = RecordCount(n, 4, kStockRecord); i < count; ++i) {
        const int at = 4 + kStockRecord * i;
        const int32_t amount = r.I32(at + 7);
        // Goods with no stock left are skipped, so a position in the shop list need not match the
        // record's position in the packet.
        if (amount <= 0) continue;
        const std::string id = std::to_string(r.U16(at));
        ITEM_SUMMARY summary;
        summary.m_itemIndex = -1;
        // This shop sends a single price; it fills both price fields, so no discount appears.
        summary.m_price = summary.m_price2 = int32_t(r.U32(at + 3));
        summary.m_type = r.U8(at + 2);
        summary.m_isIdentified = 1;
        summary.m_itemName = id.c_str();
        // The last field is divided by ten while still unsigned: even 65535 becomes 6553 and fits
        // the int16_t, which narrowing first would not ensure.
        g_session.AddShopItemWithCount(summary, amount, int16_t(r.U16(at + 11) / 10));
    }
    RefreshShopWindow(window_ids::kPointShopWnd);
    RefreshShopWindow(window_ids::kPointPurchaseWnd);
}

void ShopPackets::OnStockBought(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const PacketReader r(p, n);
    // The header is one byte longer than that of the goods lists, as the result code sits at
    // offset 4. A 21-byte packet holds (21 - 5) / 8 = 2 entries.
    const int count = RecordCount(n, 5, kStockResultRecord);
    // The bought entries join the receipt's own list (one message each),
    // then the receipt is sized to them.
    windows.OpenWindow(window_ids::kPointResultWnd);
    for (int i = 0; i < count; ++i) {
        const int at = 5 + kStockResultRecord * i;
        const std::string id = std::to_string(r.U16(at));
        ITEM_SUMMARY summary;
        summary.m_itemIndex = -1;
        summary.m_price = summary.m_price2 = r.I32(at + 4);
        summary.m_isIdentified = 1;
        summary.m_itemName = id.c_str();
        // The message carries the address of a local that dies at the end of this pass, so the
        // window must take what it needs before the call returns.
        windows.SendWindowMsg(window_ids::kPointResultWnd, kUiAddResult, reinterpret_cast<intptr_t>(&summary),
                              r.U16(at + 2));
    }
    // The size is 120 for up to two entries and grows by 32 for each further one: five entries
    // give 120 + 32 * 3 = 216.
    windows.SendWindowMsg(window_ids::kPointResultWnd, kUiRefresh, count >= 3 ? 120 + 32 * (count - 2) : 120);
    windows.SendWindowMsg(window_ids::kPointResultWnd, window_msg::kReread);
    if (r.U8(4) == 0) m_context.mode.ShowChatLine(m_context.client.MsgStr(kStockBoughtMsg), kRed);
}

// --- The cart ---
void ShopPackets::OnCartCounts(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    g_session.m_cartItemCount = r.I16(2);
    g_session.m_cartMaxCount = r.I16(4);
    // Both weights arrive in tenths: 80000 on the wire is stored as 8000.
    g_session.m_cartWeight = r.I32(6) / 10;
    g_session.m_cartMaxWeight = r.I32(10) / 10;
    // The session is updated even with the cart window closed. The message carries no numbers, so
    // the new counts must be in g_session before it is sent.
    if (m_context.windows.HasWindow(window_ids::kCartWnd))
        m_context.windows.SendWindowMsg(window_ids::kCartWnd, kUiCartCounts);
}

void ShopPackets::OnCartClosed(const uint8_t*, int) {
    g_session.ClearCartItems();
    m_context.windows.CloseWindow(window_ids::kCartWnd);
}

void ShopPackets::OnCartRefused(const uint8_t* p, int n) {
    ShowResult(FindResult(kCartRefusals, PacketReader(p, n).U8(2)));
}

// --- Vending and buying-store set-up ---
void ShopPackets::OnVendingSetUp(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    // A count of 1 becomes 3 and 20 becomes 13; a negative one also ends at 3, because the field
    // is read as signed.
    g_session.m_shopMakeSlotCount = std::clamp<int32_t>(PacketReader(p, n).I16(2), kVendingSlotsMin, kVendingSlotsMax);
    g_session.ClearShopMakeItems();
    // A shop can't be set up while a chat room is open or being made. The user gets a message box,
    // the mode is told through kCloseVending, and the set-up window stays shut.
    if (windows.HasWindow(window_ids::kChatRoomWnd) || windows.HasWindow(window_ids::kChatRoomMakeWnd)) {
        windows.MessageBox(m_context.client.MsgStr(kShopOpenFirstMsg), kBoxOk);
        m_context.mode.SendMsg(mode_msg::kCloseVending);
        return;
    }
    windows.OpenWindow(window_ids::kVendingMakeWnd);
}

void ShopPackets::OnBuyingStoreSetUp(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    // The count is a single unsigned byte here: 0 becomes 2 and 9 becomes 5.
    g_session.m_buyingStoreSlotCount = std::clamp<int32_t>(PacketReader(p, n).U8(2), kBuyingSlotsMin, kBuyingSlotsMax);
    g_session.ClearShopMakeItems();
    // Besides the chat room windows, an open vending set-up also stops this one, as both fill the
    // same list of shop-make items.
    if (windows.HasWindow(window_ids::kChatRoomWnd) || windows.HasWindow(window_ids::kChatRoomMakeWnd) ||
        windows.HasWindow(window_ids::kVendingMakeWnd)) {
        windows.MessageBox(m_context.client.MsgStr(kShopOpenFirstMsg), kBoxOk);
        m_context.mode.SendMsg(mode_msg::kCloseBuyingStore);
        return;
    }
    windows.OpenWindow(window_ids::kBuyingMakeWnd);
}

void ShopPackets::OnBuyingStoreRefused(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    IGameClient& client = m_context.client;
    const PacketReader r(p, n);
    // Only code 1 ends the set-up and empties its list; codes 2 and 8 just tell the user and leave
    // the windows as they are, and other codes do nothing.
    switch (r.I16(2)) {
    case 1:
        m_context.mode.ShowChatLine(client.MsgStr(kBuyingStoreFullMsg), kRed);
        g_session.ClearShopMakeItems();
        windows.CloseWindow(window_ids::kBuyingMakeWnd);
        windows.CloseWindow(window_ids::kBuyingMirrorWnd);
        break;
    case 2: {
        // The weight the purchase would carry over nine tenths of the limit.
        const double over = double(r.I32(4) / 10) + g_session.m_weight - g_session.m_maxWeight * 0.9;
        // With 5000 in the packet, a weight of 7800 and a limit of 9000, the result is 500 + 7800
        // - 8100 = 200. The sum is done in double and clamped before the cast, so extreme values
        // can't overflow; the fraction is cut off.
        const int64_t shown = int64_t(std::clamp(over, double(INT32_MIN), double(INT32_MAX)));
        windows.MessageBox(text::CheckedFormat(client.MsgStr(kBuyingStoreWeightMsg), {shown}), kBoxOk);
        break;
    }
    case 8: m_context.mode.ShowChatLine(client.MsgStr(kBuyingStoreRefusedMsg), kRed); break;
    default: break;
    }
}

void ShopPackets::OnBuyingStoreResult(const uint8_t* p, int n) {
    ShowResult(FindResult(kBuyingStoreResults, PacketReader(p, n).I16(2)));
    // The dialogue ends and the shop window closes whatever the code, even when it has no chat
    // line.
    m_context.mode.SendMsg(mode_msg::kEndDialogue);
    m_context.windows.CloseWindow(window_ids::kBuyingMyShopWnd);
}

// --- The store search ---
void ShopPackets::OnStoreSearchResult(const uint8_t* p, int n) {
    if (m_context.windows.HasWindow(window_ids::kStoreSearchWnd))
        m_context.windows.SendWindowMsg(window_ids::kStoreSearchWnd, window_msg::kRefresh, 1, PacketReader(p, n).U8(2));
}

void ShopPackets::OnStoreSearchOpened(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Kind and count are stored before the window opens, so they are already there if it reads
    // them while being made.
    g_session.m_storeSearchKind = r.U8(4);
    g_session.m_storeSearchCount = r.I16(2);
    m_context.windows.OpenWindow(window_ids::kStoreSearchWnd);
}

// --- The cash shop ---
void ShopPackets::OnCashShopOpened(const uint8_t* p, int n) {
    IGameWindows& windows = m_context.windows;
    const PacketReader r(p, n);
    // The same packet works as a toggle: if the cash shop is already open it is closed, and the
    // packet's values are not used.
    if (windows.HasWindow(window_ids::kCashShopWnd)) {
        windows.CloseWindow(window_ids::kCashShopWnd);
        return;
    }
    if (windows.OpenWindow(window_ids::kCashShopWnd)) {
        // A successful opening clears the flag, so a later failure may again ask once.
        m_context.state.m_cashShopAskedAgain = false;
        windows.SendWindowMsg(window_ids::kCashShopWnd, kUiCashOpened, r.I32(2), r.I32(6));
        return;
    }
    // Asked again once only: a window that cannot be made would
    // otherwise ask the server without end.
    if (m_context.state.m_cashShopAskedAgain) return;
    m_context.state.m_cashShopAskedAgain = true;
    // The packet number goes out low byte first, as 44 08, whatever the byte order of the machine.
    uint8_t request[2] = {uint8_t(kCashShopRequest & 0xFF), uint8_t(kCashShopRequest >> 8)};
    m_context.connection.SendPacket(int(sizeof request), request);
}

void ShopPackets::OnCashPoints(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    if (m_context.windows.HasWindow(window_ids::kCashShopWnd))
        m_context.windows.SendWindowMsg(window_ids::kCashShopWnd, kUiCashPoints, r.I32(2), r.I32(6));
}

void ShopPackets::OnPointShopGoods(const uint8_t* p, int n) {
    // An open cash shop window makes the whole packet ignored, before the shop lists are touched.
    if (m_context.windows.HasWindow(window_ids::kCashShopWnd)) return;
    const PacketReader r(p, n);
    // Emptying comes before the refusal below, so a refused user is left with empty lists and not
    // with old goods.
    g_session.ClearShopLists();
    if (g_session.m_portalUser == 1) {
        m_context.mode.ShowChatLine(kPortalUserRefusal, kRed);
        return;
    }
    for (int i = 0, count = RecordCount(n, kCashShopHeader, kGoodsRecord); i < count; ++i)
        AddGoods(r, kCashShopHeader + kGoodsRecord * i);
    // The balances and goods are in the session before the two refreshes, which make the windows
    // read again.
    g_session.m_cashBalance1 = r.I32(4);
    g_session.m_cashBalance2 = r.I32(8);
    m_context.state.m_actionLocked = 1;
    // The flags differ from the NPC shop's, which are both 0: the shop window gets (0, 1) and the
    // purchase window (1, 0).
    RefreshShopWindow(window_ids::kShopWnd, 0, 1);
    RefreshShopWindow(window_ids::kPurchaseWnd, 1, 0);
}

void ShopPackets::OnCashItemChanged(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // An item the session doesn't know is passed over, yet an open window is still refreshed. The
    // count replaces the old one and is not a difference.
    if (ITEM_INFO* item = g_session.FindCashItem(kChangedCashCategory, r.U16(2))) item->m_num = int32_t(r.U32(4));
    if (m_context.windows.HasWindow(window_ids::kCashShopWnd))
        m_context.windows.SendWindowMsg(window_ids::kCashShopWnd, window_msg::kRefresh);
}

// --- The bargain-sale tool ---
void ShopPackets::OnBargainSaleToggled(const uint8_t*, int) {
    IGameWindows& windows = m_context.windows;
    if (windows.HasWindow(window_ids::kBargainSaleWnd)) windows.CloseWindow(window_ids::kBargainSaleWnd);
    else windows.OpenWindow(window_ids::kBargainSaleWnd);
}

void ShopPackets::OnBargainSaleSearch(const uint8_t* p, int n) {
    const PacketReader r(p, n);
    // Result 1 forces the value to 0; with any other result the field is taken as unsigned, up to
    // 65535.
    const int32_t value = r.I16(2) == 1 ? 0 : r.U16(4);
    if (m_context.windows.HasWindow(window_ids::kBargainSaleWnd))
        m_context.windows.SendWindowMsg(window_ids::kBargainSaleWnd, kUiBargainSale, 0, value, intptr_t(r.U32(6)));
}

void ShopPackets::OnBargainSaleFirstResult(const uint8_t* p, int n) { SendBargainSaleResult(1, p, n); }

void ShopPackets::OnBargainSaleSecondResult(const uint8_t* p, int n) { SendBargainSaleResult(2, p, n); }

// The step is the first argument of the same window message that OnBargainSaleSearch sends with 0,
// so the window can tell a search (0) from the first (1) and second (2) result.
void ShopPackets::SendBargainSaleResult(int step, const uint8_t* p, int n) {
    if (m_context.windows.HasWindow(window_ids::kBargainSaleWnd))
        m_context.windows.SendWindowMsg(window_ids::kBargainSaleWnd, kUiBargainSale, step, PacketReader(p, n).I16(2));
}

} // namespace game

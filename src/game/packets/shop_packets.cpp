// The buying and selling windows' packets: the NPC shop's buy or sell
// choice, goods and results, the newer shop with stock, the cart's counts,
// the vending and buying-store set-up, the store search, the cash shop with
// its points and the bargain-sale tool. Goods go into the session's shop
// lists; the windows are opened and told to reread them.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/items/item_info.h"
#include "game/game_mode.h"
#include "game/packet_reader.h"
#include "game/packets/result_lines.h"
#include "net/net_alerts.h"
#include "net/qvn_connection.h"
#include "session/session.h"
#include "text/checked_format.h"
#include "ui/manager/window_id.h"

namespace {

using game::PacketReader;

// The whole records of a list: (length - header) / size, none when short.
int RecordCount(int length, int header, int size) { return length < header ? 0 : (length - header) / size; }

constexpr uint32_t kRed = 0x0000FF, kYellow = 0xFFFF00;
constexpr int kUiRefresh = 36, kUiReread = 23, kUiNpcId = 28, kUiCartCounts = 55, kUiSearchResult = 60,
              kUiCashOpened = 120, kUiCashPoints = 122, kUiCashReload = 60, kUiBargainSale = 64;
constexpr int kModeCloseShop = 40, kModeCloseVending = 81, kModeCloseBuyingStore = 267;
constexpr int kShopOpenFirstMsg = 587, kStockBoughtMsg = 2534;
constexpr int kBuyingStoreFullMsg = 1741, kBuyingStoreWeightMsg = 1742, kBuyingStoreRefusedMsg = 1797;
constexpr int kVendingSlotsMin = 3, kVendingSlotsMax = 13, kBuyingSlotsMin = 2, kBuyingSlotsMax = 5;
constexpr int kGoodsRecord = 11, kStockRecord = 13, kStockResultRecord = 8;
constexpr int kCashShopHeader = 12, kChangedCashCategory = 8;
constexpr uint16_t kCashShopRequest = 0x0844;
constexpr char kPortalUserRefusal[] = "Mirelo 유저는 12월 3일부로 유료아이템 구매가 불가능합니다.";

constexpr game::ResultLine kBuyResults[] = {
    {0, 54, kYellow}, {1, 55, kRed}, {2, 56, kRed}, {3, 221, kRed}, {9, 1940, kRed},
};
constexpr game::ResultLine kSellResults[] = {{0, 54, kYellow}, {1, 57, kRed}};
constexpr game::ResultLine kCartRefusals[] = {{0, 56, kRed}, {1, 221, kRed}};
constexpr game::ResultLine kBuyingStoreResults[] = {{3, 1743, kRed}, {4, 1744, kRed}};


// One goods record of 11 bytes (price, discount price, type, item id) as a
// shop list entry that no inventory item stands behind.
void AddGoods(const PacketReader& r, int at) {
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

void CGameMode::ToggleBargainSaleTool() {
    if (m_windows.HasWindow(window_ids::kBargainSaleWnd)) m_windows.CloseWindow(window_ids::kBargainSaleWnd);
    else m_windows.OpenWindow(window_ids::kBargainSaleWnd);
}

void CGameMode::RegisterShopHandlers() {
    // Open window N, then window messages 36 with (a, b) and 23.
    const auto refresh = [this](int id, intptr_t a = 0, intptr_t b = 0) {
        m_windows.OpenWindow(id);
        m_windows.SendWindowMsg(id, kUiRefresh, a, b);
        m_windows.SendWindowMsg(id, kUiReread);
    };
    const auto showResult = [this](const game::ResultLine* line) {
        if (line) ShowChatLine(m_client.MsgStr(line->message), line->colour);
    };
    m_pump.On(0x00C4, [this](const uint8_t* p, int n) {
        m_actionLocked = 1;
        m_windows.OpenWindow(window_ids::kChooseSellBuyWnd);
        m_windows.SendWindowMsg(window_ids::kChooseSellBuyWnd, kUiNpcId, PacketReader(p, n).I32(2));
        for (int id : {window_ids::kShopWnd, window_ids::kPurchaseWnd, window_ids::kSellWnd}) m_windows.CloseWindow(id);
    });
    m_pump.On(0x00C6, [refresh](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        g_session.ClearShopLists();
        for (int i = 0, count = RecordCount(n, 4, kGoodsRecord); i < count; ++i) AddGoods(r, 4 + kGoodsRecord * i);
        refresh(window_ids::kShopWnd);
        refresh(window_ids::kPurchaseWnd);
    });
    m_pump.On(0x00CA, [this, showResult](const uint8_t* p, int n) {
        showResult(game::FindResult(kBuyResults, PacketReader(p, n).U8(2)));
        m_windows.CloseWindow(window_ids::kShopWnd);
        m_windows.CloseWindow(window_ids::kPurchaseWnd);
    });
    m_pump.On(0x00CB, [this, showResult](const uint8_t* p, int n) {
        showResult(game::FindResult(kSellResults, PacketReader(p, n).U8(2)));
        g_session.ClearShopLists();
        m_windows.CloseWindow(window_ids::kShopWnd);
        m_windows.CloseWindow(window_ids::kSellWnd);
    });
    m_pump.On(0x09D5, [refresh](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        g_session.ClearShopLists();
        for (int i = 0, count = RecordCount(n, 4, kStockRecord); i < count; ++i) {
            const int at = 4 + kStockRecord * i;
            const int32_t amount = r.I32(at + 7);
            if (amount <= 0) continue;
            const std::string id = std::to_string(r.U16(at));
            ITEM_SUMMARY summary;
            summary.m_itemIndex = -1;
            summary.m_price = summary.m_price2 = int32_t(r.U32(at + 3));
            summary.m_type = r.U8(at + 2);
            summary.m_isIdentified = 1;
            summary.m_itemName = id.c_str();
            g_session.AddShopItemWithCount(summary, amount, int16_t(r.U16(at + 11) / 10));
        }
        refresh(window_ids::kPointShopWnd);
        refresh(window_ids::kPointPurchaseWnd);
    });
    m_pump.On(0x09D7, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const int count = RecordCount(n, 5, kStockResultRecord);
        // The bought entries belong to the result window's own list, which
        // comes with its class; the window is opened and sized here.
        m_windows.OpenWindow(window_ids::kPointResultWnd);
        m_windows.SendWindowMsg(window_ids::kPointResultWnd, kUiRefresh, count >= 3 ? 120 + 32 * (count - 2) : 120);
        m_windows.SendWindowMsg(window_ids::kPointResultWnd, kUiReread);
        if (r.U8(4) == 0) ShowChatLine(m_client.MsgStr(kStockBoughtMsg), kRed);
    });
    m_pump.On(0x0121, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        g_session.m_cartItemCount = r.I16(2);
        g_session.m_cartMaxCount = r.I16(4);
        g_session.m_cartWeight = r.I32(6) / 10;
        g_session.m_cartMaxWeight = r.I32(10) / 10;
        if (m_windows.HasWindow(window_ids::kCartWnd)) m_windows.SendWindowMsg(window_ids::kCartWnd, kUiCartCounts);
    });
    m_pump.On(0x012B, [this](const uint8_t*, int) {
        g_session.ClearCartItems();
        m_windows.CloseWindow(window_ids::kCartWnd);
    });
    m_pump.On(0x012C, [showResult](const uint8_t* p, int n) {
        showResult(game::FindResult(kCartRefusals, PacketReader(p, n).U8(2)));
    });
    m_pump.On(0x012D, [this](const uint8_t* p, int n) {
        g_session.m_shopMakeSlotCount = std::clamp<int32_t>(PacketReader(p, n).I16(2), kVendingSlotsMin, kVendingSlotsMax);
        g_session.ClearShopMakeItems();
        if (m_windows.HasWindow(window_ids::kChatRoomWnd) || m_windows.HasWindow(window_ids::kChatRoomMakeWnd)) {
            m_windows.MessageBox(m_client.MsgStr(kShopOpenFirstMsg), game::kBoxOk);
            SendMsg(kModeCloseVending);
            return;
        }
        m_windows.OpenWindow(window_ids::kVendingMakeWnd);
    });
    m_pump.On(0x0810, [this](const uint8_t* p, int n) {
        g_session.m_buyingStoreSlotCount = std::clamp<int32_t>(PacketReader(p, n).U8(2), kBuyingSlotsMin, kBuyingSlotsMax);
        g_session.ClearShopMakeItems();
        if (m_windows.HasWindow(window_ids::kChatRoomWnd) || m_windows.HasWindow(window_ids::kChatRoomMakeWnd) ||
            m_windows.HasWindow(window_ids::kVendingMakeWnd)) {
            m_windows.MessageBox(m_client.MsgStr(kShopOpenFirstMsg), game::kBoxOk);
            SendMsg(kModeCloseBuyingStore);
            return;
        }
        m_windows.OpenWindow(window_ids::kBuyingMakeWnd);
    });
    m_pump.On(0x0812, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        switch (r.I16(2)) {
        case 1:
            ShowChatLine(m_client.MsgStr(kBuyingStoreFullMsg), kRed);
            g_session.ClearShopMakeItems();
            m_windows.CloseWindow(window_ids::kBuyingMakeWnd);
            m_windows.CloseWindow(window_ids::kBuyingMirrorWnd);
            break;
        case 2: {
            // The weight the purchase would carry over nine tenths of the limit.
            const double over = double(r.I32(4) / 10) + g_session.m_weight - g_session.m_maxWeight * 0.9;
            const int64_t shown = int64_t(std::clamp(over, double(INT32_MIN), double(INT32_MAX)));
            m_windows.MessageBox(text::CheckedFormat(m_client.MsgStr(kBuyingStoreWeightMsg), {shown}), game::kBoxOk);
            break;
        }
        case 8: ShowChatLine(m_client.MsgStr(kBuyingStoreRefusedMsg), kRed); break;
        default: break;
        }
    });
    m_pump.On(0x081A, [this, showResult](const uint8_t* p, int n) {
        showResult(game::FindResult(kBuyingStoreResults, PacketReader(p, n).I16(2)));
        SendMsg(kModeCloseShop);
        m_windows.CloseWindow(window_ids::kBuyingMyShopWnd);
    });
    m_pump.On(0x0837, [this](const uint8_t* p, int n) {
        if (m_windows.HasWindow(window_ids::kStoreSearchWnd))
            m_windows.SendWindowMsg(window_ids::kStoreSearchWnd, kUiSearchResult, 1, PacketReader(p, n).U8(2));
    });
    m_pump.On(0x083A, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        g_session.m_storeSearchKind = r.U8(4);
        g_session.m_storeSearchCount = r.I16(2);
        m_windows.OpenWindow(window_ids::kStoreSearchWnd);
    });
    m_pump.On(0x0845, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        if (m_windows.HasWindow(window_ids::kCashShopWnd)) {
            m_windows.CloseWindow(window_ids::kCashShopWnd);
            return;
        }
        if (m_windows.OpenWindow(window_ids::kCashShopWnd)) {
            m_cashShopAskedAgain = false;
            m_windows.SendWindowMsg(window_ids::kCashShopWnd, kUiCashOpened, r.I32(2), r.I32(6));
            return;
        }
        // Asked again once only: a window that cannot be made would
        // otherwise ask the server without end.
        if (m_cashShopAskedAgain) return;
        m_cashShopAskedAgain = true;
        uint8_t request[2] = {uint8_t(kCashShopRequest & 0xFF), uint8_t(kCashShopRequest >> 8)};
        m_connection.SendPacket(int(sizeof request), request);
    });
    m_pump.On(0x08D3, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        if (m_windows.HasWindow(window_ids::kCashShopWnd))
            m_windows.SendWindowMsg(window_ids::kCashShopWnd, kUiCashPoints, r.I32(2), r.I32(6));
    });
    m_pump.On(0x0287, [this, refresh](const uint8_t* p, int n) {
        if (m_windows.HasWindow(window_ids::kCashShopWnd)) return;
        const PacketReader r(p, n);
        g_session.ClearShopLists();
        if (g_session.m_portalUser == 1) {
            ShowChatLine(kPortalUserRefusal, kRed);
            return;
        }
        for (int i = 0, count = RecordCount(n, kCashShopHeader, kGoodsRecord); i < count; ++i)
            AddGoods(r, kCashShopHeader + kGoodsRecord * i);
        g_session.m_cashBalance1 = r.I32(4);
        g_session.m_cashBalance2 = r.I32(8);
        m_actionLocked = 1;
        refresh(window_ids::kShopWnd, 0, 1);
        refresh(window_ids::kPurchaseWnd, 1, 0);
    });
    m_pump.On(0x09C4, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        if (ITEM_INFO* item = g_session.FindCashItem(kChangedCashCategory, r.U16(2))) item->m_num = int32_t(r.U32(4));
        if (m_windows.HasWindow(window_ids::kCashShopWnd)) m_windows.SendWindowMsg(window_ids::kCashShopWnd, kUiCashReload);
    });
    m_pump.On(0x09B5, [this](const uint8_t*, int) { ToggleBargainSaleTool(); });
    m_pump.On(0x09AD, [this](const uint8_t* p, int n) {
        const PacketReader r(p, n);
        const int32_t value = r.I16(2) == 1 ? 0 : r.U16(4);
        if (m_windows.HasWindow(window_ids::kBargainSaleWnd))
            m_windows.SendWindowMsg(window_ids::kBargainSaleWnd, kUiBargainSale, 0, value, intptr_t(r.U32(6)));
    });
    for (const auto& [id, step] : {std::pair<uint16_t, int>{0x09AF, 1}, {0x09B1, 2}})
        m_pump.On(id, [this, step = step](const uint8_t* p, int n) {
            if (m_windows.HasWindow(window_ids::kBargainSaleWnd))
                m_windows.SendWindowMsg(window_ids::kBargainSaleWnd, kUiBargainSale, step, PacketReader(p, n).I16(2));
        });
}

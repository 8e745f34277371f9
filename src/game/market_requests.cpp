// The requests of player-run markets, the cash and point shops, mail and
// auctions. The item lists come from the session, which the windows fill
// before they post the message. Titles and names always fit their fields
// with a closing zero; a list that would not fit the request buffer is not
// sent, and the chat says so.
#include "game/market_requests.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "data/items/item_info.h"
#include "game/fixed_request.h"
#include "game/game_chat_text.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "game/request_builder.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/window_id.h"

namespace {

using game::Arg;
using game::Field;
using game::Request;

constexpr size_t kTitleField = 80, kNameField = 24, kMailTitleField = 40;
constexpr size_t kMaxListBytes = 2048;
constexpr uint32_t kShopViewGapMs = 1000;
constexpr uint32_t kTooLongColour = 0x0000FF;
constexpr char kTooLongLine[] = "The list is too long to send.";
constexpr int kAuctionByName = 4, kAuctionByNumber = 5;

// Fixed requests that carry the window's arguments as they come.
struct MarketRequest {
    int msg;
    uint16_t id;
    uint8_t length;
    Field fields[2];
};
constexpr MarketRequest kMarketRequests[] = {
    {81, 0x012E, 2, {}},                                    // close own shop
    {192, 0x023F, 2, {}},                                   // mail list
    {194, 0x0246, 4, {{2, 2, Arg::A1}}},
    {195, 0x0241, 6, {{2, 4, Arg::A1}}},                    // read mail
    {196, 0x0247, 8, {{2, 2, Arg::A1}, {4, 4, Arg::A2}}},   // attach
    {197, 0x0243, 6, {{2, 4, Arg::A1}}},                    // delete mail
    {199, 0x0244, 6, {{2, 4, Arg::A1}}},                    // take the attachment
    {200, 0x024B, 4, {{2, 2, Arg::A1}}},
    {201, 0x024C, 8, {{2, 2, Arg::A1}, {4, 4, Arg::A2}}},
    {203, 0x024E, 6, {{2, 4, Arg::A1}}},
    {204, 0x024F, 10, {{2, 4, Arg::A1}, {6, 4, Arg::A2}}},
    {206, 0x025C, 4, {{2, 2, Arg::A1}}},
    {207, 0x025D, 6, {{2, 4, Arg::A1}}},
    {267, 0x0364, 2, {}},
    {288, 0x09D4, 2, {}},
    {289, 0x09D8, 2, {}},
};

const char* Text(intptr_t a) { return a ? reinterpret_cast<const char*>(a) : ""; }

// The 24 bytes a window hands over as a name, zero-padded.
std::string NameBytes(intptr_t a) {
    const char* name = Text(a);
    return std::string(name, strnlen(name, kNameField));
}

// A list request: the header, then one entry per item written by `entry`.
template <typename Entry>
void AddEntries(Request& request, const ITEM_LIST& items, Entry entry) {
    for (const ITEM_INFO& item : items) entry(request, item);
}

} // namespace

namespace game {

bool MarketRequests::OnMessage(int msg, intptr_t a1, intptr_t a2, intptr_t a3) {
    const auto row = std::find_if(std::begin(kMarketRequests), std::end(kMarketRequests),
                                  [msg](const MarketRequest& r) { return r.msg == msg; });
    if (row != std::end(kMarketRequests)) {
        uint8_t packet[16] = {};
        game::FillFixedRequest(packet, row->id, row->fields, a1, a2);
        if (msg == 196) g_session.m_mailAttachCount = int32_t(a2);
        m_context.mode.SendPacket(packet, row->length);
        return true;
    }
    switch (msg) {
    case mode_msg::kOpenVending: OpenPlayerShop(false, Text(a1), a2 == 1, 0); return true;
    case mode_msg::kOpenBuyingStore: OpenPlayerShop(true, Text(a1), a2 == 1, uint32_t(a3)); return true;
    case 84: case 269: ViewPlayerShop(msg, int32_t(a1)); return true;
    case 83: case 270: {
        Request request(msg == 83 ? 0x0801 : 0x0864);
        request.U16(0).U32(uint32_t(a1)).U32(uint32_t(a2));
        AddEntries(request, g_session.m_vendorPurchaseList, [msg](Request& r, const ITEM_INFO& item) {
            if (msg == 83) r.U16(uint32_t(item.m_num)).U16(uint32_t(item.m_itemIndex));
            else r.U16(uint32_t(item.m_itemIndex)).U16(uint32_t(item.GetItemId())).U16(uint32_t(item.m_num));
        });
        if (!g_session.m_vendorPurchaseList.empty()) SendMarketList(request);
        return true;
    }
    case mode_msg::kBuyWithPoints: {
        const ITEM_LIST& items = g_session.m_purchaseList;
        if (!items.empty() && !m_context.state.m_isPlayerDead) {
            Request request(0x0288);
            request.U16(0).U32(uint32_t(a1)).U16(uint32_t(items.size()));
            AddEntries(request, items, [](Request& r, const ITEM_INFO& item) {
                r.U16(uint32_t(item.m_num)).U16(uint32_t(item.GetItemId()));
            });
            SendMarketList(request);
        }
        g_session.ClearShopLists();
        return true;
    }
    case mode_msg::kBuyFromStockShop: BuyFromPointShop(); return true;
    case mode_msg::kSellToBuyingStore:
        if (!g_session.m_sellList.empty()) {
            Request request(0x094A);
            request.U16(0).U32(uint32_t(a1)).U32(1);
            AddEntries(request, g_session.m_sellList, [](Request& r, const ITEM_INFO& item) {
                r.U16(uint32_t(item.m_itemIndex)).U16(uint32_t(item.m_num));
            });
            SendMarketList(request);
        }
        g_session.ClearShopLists();
        return true;
    case mode_msg::kRefuseBuyingStore:
        Send(Request(0x094A).U16(12).U32(uint32_t(a1)).U32(0).Done());
        g_session.ClearShopLists();
        return true;
    case 193: SendMail(Text(a1), Text(a2), Text(a3)); return true;
    case 198:
        Send(Request(0x0273).U32(uint32_t(a1)).Exact(NameBytes(a2), kNameField).Done());
        return true;
    case 202:
        Send(Request(0x024D).U32(uint32_t(a1)).U32(uint32_t(a2)).U16(uint32_t(a3)).Done());
        return true;
    case mode_msg::kAuctionSearch: {
        const int kind = int(a1);
        Request request(0x0251);
        request.U16(uint32_t(kind)).U32(kind == kAuctionByNumber ? uint32_t(a2) : 0);
        request.Exact(kind == kAuctionByName ? NameBytes(a2) : std::string(), kNameField).U16(uint32_t(a3));
        Send(request.Done());
        return true;
    }
    default: return false;
    }
}

// The shop's title (cut to its field), whether it opens, and one entry per
// shop-make item; items without an index leave a zero entry.
void MarketRequests::OpenPlayerShop(bool buyingStore, const std::string& title, bool open, uint32_t moneyLimit) {
    const ITEM_LIST& items = g_session.m_shopMakeList;
    const std::string shown = open ? game::CutChatText(title, kTitleField - 1) : std::string();
    if (!shell::Need<IReplayRecorder>().IsPlaying()) g_session.m_lastShopTitle = shown;
    const bool opens = open && !items.empty();
    Request request(buyingStore ? 0x0894 : 0x01B2);
    request.U16(0);
    if (buyingStore) request.U32(opens ? moneyLimit : 0).U8(opens).Field(shown, kTitleField);
    else request.Field(shown, kTitleField).U8(opens);
    AddEntries(request, items, [buyingStore](Request& r, const ITEM_INFO& item) {
        if (item.m_itemIndex == 0) {
            r.U16(0).U16(0).U32(0);
            return;
        }
        r.U16(uint32_t(buyingStore ? item.GetItemId() : item.m_itemIndex)).U16(uint32_t(item.m_num));
        r.U32(uint32_t(item.m_price));
    });
    SendMarketList(request);
    if (!buyingStore) g_session.ClearShopMakeItems();
}

// Another player's shop list, at most once a second and not while the own
// window of that kind is open.
void MarketRequests::ViewPlayerShop(int msg, int32_t owner) {
    if (owner == g_session.m_aid || m_context.windows.HasWindow(msg == 84 ? window_ids::kVendorShopWnd : window_ids::kBuyingShopWnd)) return;
    const uint32_t now = m_context.clock.NowMs();
    if (now - m_lastShopViewTime < kShopViewGapMs) return;
    m_lastShopViewTime = now;
    Send(Request(msg == 84 ? 0x0130 : 0x0957).U32(uint32_t(owner)).Done());
}

void MarketRequests::BuyFromPointShop() {
    const ITEM_LIST& items = g_session.m_purchaseList;
    if (items.empty()) {
        m_context.windows.CloseWindow(window_ids::kPointPurchaseWnd);
        m_context.mode.SendMsg(mode_msg::kEndDialogue);
    } else {
        if (!m_context.state.m_isPlayerDead) {
            Request request(0x09D6);
            request.U16(0);
            AddEntries(request, items, [](Request& r, const ITEM_INFO& item) {
                r.U16(uint32_t(item.GetItemId())).U32(uint32_t(item.m_num));
            });
            SendMarketList(request);
        }
        m_context.windows.CloseWindow(window_ids::kItemInfoWnd);
    }
    g_session.ClearShopLists();
    m_context.windows.CloseWindow(window_ids::kPointShopWnd);
}

// The receiver and title in their fields, then the body and its zero.
void MarketRequests::SendMail(const std::string& receiver, const std::string& title, const std::string& body) {
    Request request(0x0248);
    request.U16(0).Field(receiver, kNameField).Field(game::CutChatText(title, kMailTitleField - 1), kMailTitleField);
    request.Bytes(reinterpret_cast<const uint8_t*>(body.data()), body.size()).U8(0);
    SendMarketList(request);
}

// A variable request with its length, unless it would not fit the buffer.
void MarketRequests::SendMarketList(Request& request) {
    if (request.Size() > kMaxListBytes) {
        m_context.mode.ShowChatLine(kTooLongLine, kTooLongColour, false);
        return;
    }
    Send(request.WithLength());
}

} // namespace game

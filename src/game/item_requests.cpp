// The item windows' requests: dropping, using, equipping and taking off
// items, cancelling a drag, NPC shop buying and selling, trading, moving
// items between inventory, cart and storage, the crafting, identify,
// card, repair and refine requests, and picking up an item on the ground.
// Most are guarded against repetition and against acting while the player
// is dead or a trade is open.
#include "game/item_requests.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "actors/player.h"
#include "data/items/item_info.h"
#include "game/fixed_request.h"
#include "game/game_name_services.h"
#include "game/game_neighbours.h"
#include "game/mode_messages.h"
#include "net/qvn_connection.h"
#include "platform/core/clock.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "shell/neighbour_slot.h"
#include "ui/manager/window_id.h"
#include "world/world.h"

int32_t g_guildStorageOpen = 0;

namespace {

using game::Arg;
using game::Field;

// A fixed request: message, packet id, the id while the guild storage is
// open (0: the same) and up to two fields; the length comes from the
// packet length table and every other byte is zero.
struct ItemRequest {
    int msg;
    uint16_t id, guildId;
    Field fields[2];
};

constexpr Field kIndexAndCount[2] = {{2, 2, Arg::A1}, {4, 4, Arg::A2}};

constexpr ItemRequest kItemRequests[] = {
    {52, 0x00EB, 0, {}},                                      // trade ready
    {53, 0x00ED, 0, {}},                                      // trade cancel
    {54, 0x00EF, 0, {}},                                      // trade commit
    {55, 0x07E4, 0x09E1, {kIndexAndCount[0], kIndexAndCount[1]}},  // inventory to storage
    {56, 0x0952, 0x09E2, {kIndexAndCount[0], kIndexAndCount[1]}},  // storage to inventory
    {57, 0x0193, 0x09BE, {}},                                 // close the storage
    {76, 0x0126, 0, {kIndexAndCount[0], kIndexAndCount[1]}},  // inventory to cart
    {77, 0x0127, 0, {kIndexAndCount[0], kIndexAndCount[1]}},  // cart to inventory
    {78, 0x0128, 0x09E4, {kIndexAndCount[0], kIndexAndCount[1]}},  // storage to cart
    {79, 0x0129, 0x09E3, {kIndexAndCount[0], kIndexAndCount[1]}},  // cart to storage
    {80, 0x012A, 0, {}},
    {132, 0x012A, 0, {}},
    {133, 0x012A, 0, {}},
    {121, 0x0178, 0, {{2, 2, Arg::A1}}},                      // identify
    {123, 0x017A, 0, {{2, 2, Arg::A1}}},                      // card use
    {124, 0x017C, 0, {{2, 2, Arg::A2}, {4, 2, Arg::A1}}},     // card insert
    {153, 0x01AE, 0, {{2, 2, Arg::A1}}},
    {154, 0x01AF, 0, {{2, 2, Arg::A1}}},
    {183, 0x0222, 0, {{2, 4, Arg::A1}}},                      // refine
    {136, 0x0878, 0, {{2, 4, Arg::A1}}},                      // pick up a ground item
};

constexpr int kRequestBytes = 16;
constexpr uint32_t kGuardMs = 2000;
constexpr uint32_t kRed = 0x0000FF;
constexpr int kTradingText = 1699, kNoUseNowText = 663, kBusyText = 72,
              kEquippedText = 51, kTradeFullText = 297;
constexpr const char* kListTooLong = "The list is too long to send: nothing was bought or sold.";
constexpr int kTradeLimit = 10;
constexpr int kReplayRecording = 2;
// A list request's whole length may not pass this.
constexpr size_t kMaxListBytes = 2048;
constexpr int kNoTradeServiceType = 6;
constexpr int kSitting = 6;  // the player's action state that blocks these items
constexpr int kBlockedWhileSitting[] = {601, 602, 611, 605, 606, 22547};
constexpr int kUsableStunnedItem = 12725;

void Put(uint8_t* at, uint32_t value, int width) { game::PutLE(at, value, width); }

bool Expired(uint32_t now, uint32_t since) { return now - since >= kGuardMs; }

} // namespace

namespace game {

std::optional<intptr_t> ItemRequests::OnMessage(int msg, intptr_t a1, intptr_t a2) {
    const auto row = std::find_if(std::begin(kItemRequests), std::end(kItemRequests),
                                  [msg](const ItemRequest& r) { return r.msg == msg; });
    if (row != std::end(kItemRequests)) {
        if (msg >= 55 && msg <= 79) MoveItemRequest(msg, int32_t(a1), int32_t(a2));
        if (msg == mode_msg::kUseCard) m_context.state.m_cardSourceIndex = int32_t(a1);
        const uint16_t id = g_guildStorageOpen && row->guildId ? row->guildId : row->id;
        uint8_t packet[kRequestBytes] = {};
        game::FillFixedRequest(packet, id, row->fields, a1, a2);
        const int length = m_context.connection.GetPacketSize(id);
        if (length >= 2 && length <= kRequestBytes) m_context.mode.SendPacket(packet, length);
        return 0;
    }
    switch (msg) {
    case mode_msg::kDropItem: DropItem(int32_t(a1), int32_t(a2)); return 0;
    case mode_msg::kCancelDrag: CancelItemDrag(); return 0;
    case mode_msg::kEquipItem: case mode_msg::kEquipItemUnchecked: EquipItemRequest(int32_t(a1), uint32_t(a2), msg == mode_msg::kEquipItem); return 0;
    case mode_msg::kUnequipItem: return UnequipItemRequest(int(a1), a2 != 0);
    case mode_msg::kDropDraggedCount: DropItem(m_context.state.m_dragInfo.itemIndex, int32_t(a1)); return 0;
    case mode_msg::kUseItem: UseItemRequest(int32_t(a1)); return 0;
    case mode_msg::kBuy: case mode_msg::kSell: SendShopList(msg); return 0;
    case mode_msg::kAskSell: case mode_msg::kAskBuy: {
        if (m_context.state.m_isPlayerDead) return 0;
        uint8_t packet[7] = {};
        Put(packet, 0x00C5, 2);
        Put(packet + 2, uint32_t(a1), 4);
        packet[6] = msg == mode_msg::kAskSell ? 1 : 0;
        m_context.mode.SendPacket(packet, sizeof packet);
        return 0;
    }
    case mode_msg::kTradeRequest: RequestTrade(int32_t(a1)); return 0;
    case mode_msg::kTradeAnswer: {
        m_context.mode.SendMsg(mode_msg::kEndDialogue);
        g_session.ClearShopLists();
        uint8_t packet[3] = {0xE6, 0x00, uint8_t(a1)};
        m_context.mode.SendPacket(packet, sizeof packet);
        return 0;
    }
    case mode_msg::kAddToTrade: AddTradeItem(int32_t(a1), int32_t(a2)); return 0;
    case 130: {
        // The item to make, then the ids of the three material records.
        uint8_t packet[10] = {};
        Put(packet, 0x018E, 2);
        Put(packet + 2, uint32_t(a1), 2);
        const auto* materials = reinterpret_cast<const ITEM_INFO*>(a2);
        if (a1 != 0 && materials)
            for (int i = 0; i < 3; ++i) Put(packet + 4 + 2 * i, uint32_t(materials[i].GetItemId()), 2);
        m_context.mode.SendPacket(packet, sizeof packet);
        return 0;
    }
    case 175: {
        // The repair record's 13 bytes, or 0xFFFF for none.
        uint8_t packet[15] = {};
        Put(packet, 0x01FD, 2);
        if (a1 == -1) Put(packet + 2, 0xFFFF, 2);
        else if (a1) std::copy_n(reinterpret_cast<const uint8_t*>(a1), 13, packet + 2);
        m_context.mode.SendPacket(packet, sizeof packet);
        return 0;
    }
    default: return std::nullopt;
    }
}

void ItemRequests::DropItem(int32_t index, int32_t count) {
    if (Expired(m_context.clock.NowMs(), m_context.state.m_itemReqTime) && !m_context.state.m_itemUsePending && !m_context.state.m_itemDropPending && index != 0 &&
        !m_context.state.m_isPlayerDead) {
        m_context.state.m_itemDropPending = 1;
        uint8_t packet[6] = {};
        Put(packet, 0x0963, 2);
        Put(packet + 2, uint32_t(index), 2);
        Put(packet + 4, uint32_t(count), 2);
        m_context.mode.SendPacket(packet, sizeof packet);
    }
    CancelItemDrag();
}

void ItemRequests::CancelItemDrag() {
    if (shell::Need<IReplayRecorder>().IsPlaying() && m_context.state.m_dropAllowed) return;
    m_context.state.m_dragInfo.sourceKind = m_context.state.m_dragInfo.itemIndex = m_context.state.m_dragInfo.count = 0;
    m_context.names.HideItemCountWindow();
}

// `checked`: the equipment window's checks (trade open, the worn item's
// mark, the confirmation) come first.
void ItemRequests::EquipItemRequest(int32_t index, uint32_t location, bool checked) {
    if (checked && m_context.windows.HasWindow(window_ids::kTradeWnd)) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(kTradingText), kRed, false);
        return;
    }
    const uint32_t now = m_context.clock.NowMs();
    if (!Expired(now, m_context.state.m_itemReqTime) || m_context.state.m_isPlayerDead) return;
    // The item records carry no no-unequip mark nor confirmation kind yet:
    // every equip goes straight out.
    m_context.state.m_itemReqTime = now;
    uint8_t packet[8] = {};
    Put(packet, 0x0998, 2);
    Put(packet + 2, uint32_t(index), 2);
    Put(packet + 4, location, 4);
    m_context.mode.SendPacket(packet, sizeof packet);
}

intptr_t ItemRequests::UnequipItemRequest(int slot, bool costume) {
    if (m_context.windows.HasWindow(window_ids::kTradeWnd)) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(kTradingText), kRed, false);
        return 0;
    }
    const uint32_t now = m_context.clock.NowMs();
    if (!Expired(now, m_context.state.m_unequipReqTime) || m_context.state.m_isPlayerDead) return 0;
    const ITEM_INFO item = costume ? g_session.GetCostumeEquipSlotItem(slot) : g_session.GetEquipSlotItem(slot);
    if (item.m_itemIndex == 0 || item.m_num <= 0) return 0;
    m_context.state.m_unequipReqTime = now;
    uint8_t packet[4] = {};
    Put(packet, 0x00AB, 2);
    Put(packet + 2, uint32_t(item.m_itemIndex), 2);
    m_context.mode.SendPacket(packet, sizeof packet);
    return 1;
}

void ItemRequests::UseItemRequest(int32_t index) {
    if (m_context.windows.HasWindow(window_ids::kTradeWnd)) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(kTradingText), kRed, false);
        return;
    }
    if (m_context.state.m_itemUsePending || m_context.state.m_itemDropPending || index == 0 || m_context.state.m_isPlayerDead) return;
    const int32_t itemId = g_session.FindInventoryItem(index).GetItemId();
    if (g_session.m_effectState & 0x2) return;  // effect-state bit 1
    if ((g_session.m_bodyState == 1 || g_session.m_bodyState == 4) && itemId != kUsableStunnedItem) return;
    const CWorld* world = m_context.mode.World();
    const CPlayer* player = world ? world->m_player : nullptr;
    if (player && player->m_state == kSitting &&
        std::find(std::begin(kBlockedWhileSitting), std::end(kBlockedWhileSitting), itemId) !=
            std::end(kBlockedWhileSitting)) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(kNoUseNowText), kRed, false);
        return;
    }
    m_context.state.m_itemUsePending = 1;
    uint8_t packet[8] = {};
    Put(packet, 0x0439, 2);
    Put(packet + 2, uint32_t(index), 2);
    Put(packet + 4, uint32_t(g_session.m_aid), 4);
    m_context.mode.SendPacket(packet, sizeof packet);
}

// The NPC shop's purchase (34) or sell (35) list, 4 bytes an entry. A list
// too long for one request is not sent, and the player is told; an empty
// purchase buys nothing and is not sent.
void ItemRequests::SendShopList(int msg) {
    const bool buying = msg == mode_msg::kBuy;
    const ITEM_LIST& list = buying ? g_session.m_purchaseList : g_session.m_sellList;
    if (!m_context.state.m_isPlayerDead && !(buying && list.empty())) {
        const size_t length = 4 + 4 * list.size();
        if (length > kMaxListBytes) {
            m_context.mode.ShowChatLine(kListTooLong, kRed, false);
        } else {
            std::vector<uint8_t> packet(length);
            Put(packet.data(), buying ? 0x00C8 : 0x00C9, 2);
            Put(packet.data() + 2, uint32_t(length), 2);
            uint8_t* at = packet.data() + 4;
            for (const ITEM_INFO& item : list) {
                Put(at, uint32_t(buying ? item.m_num : item.m_itemIndex), 2);
                Put(at + 2, uint32_t(buying ? std::atoi(item.m_itemName.c_str()) : item.m_num), 2);
                at += 4;
            }
            m_context.mode.SendPacket(packet.data(), int(packet.size()));
        }
    }
    g_session.ClearShopLists();
    m_context.windows.CloseWindow(window_ids::kChooseSellBuyWnd);
    m_context.windows.CloseWindow(window_ids::kShopWnd);
    m_context.windows.CloseWindow(buying ? window_ids::kPurchaseWnd : window_ids::kSellWnd);
}

void ItemRequests::RequestTrade(int32_t actorId) {
    if (m_context.client.ServiceType() == kNoTradeServiceType && m_context.windows.HasWindow(window_ids::kTradeRequestWnd)) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(kBusyText), kRed, true);
        return;
    }
    m_context.mode.SendMsg(mode_msg::kEndDialogue);
    g_session.ClearShopLists();
    const std::string name = m_context.mode.GetActorNameById(actorId);
    if (name.empty()) return;
    m_context.state.m_exchangePartnerName = name;
    uint8_t packet[6] = {};
    Put(packet, 0x00E4, 2);
    Put(packet + 2, uint32_t(actorId), 4);
    m_context.mode.SendPacket(packet, sizeof packet);
}

void ItemRequests::AddTradeItem(int32_t index, int32_t count) {
    if (g_session.IsItemEquipped(index)) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(kEquippedText), kRed, true);
        return;
    }
    if (g_session.GetMyExchangeItemCount() == kTradeLimit && index != 0) {
        m_context.mode.ShowChatLine(m_context.client.MsgStr(kTradeFullText), kRed, true);
        return;
    }
    if (m_context.state.m_tradeAddPending) return;
    uint8_t packet[8] = {};
    Put(packet, 0x00E8, 2);
    Put(packet + 2, uint32_t(index), 2);
    Put(packet + 4, uint32_t(count), 4);
    m_context.mode.SendPacket(packet, sizeof packet);
    m_context.state.m_tradeAddPending = 1;
    m_context.state.m_tradeAddCount = count;
    IReplayRecorder& replay = shell::Need<IReplayRecorder>();
    if (replay.GetState() != kReplayRecording) return;
    uint8_t record[10] = {};
    Put(record, 0x08AE, 2);
    Put(record + 2, 903, 2);
    Put(record + 4, 10, 2);
    Put(record + 6, uint32_t(count), 4);
    replay.WritePacket(int(sizeof record), record, IReplayRecorder::kPacketRecord, 0);
}

// The source entry of a move is marked as moving before its request goes out.
void ItemRequests::MoveItemRequest(int msg, int32_t index, int32_t) {
    switch (msg) {
    case mode_msg::kInventoryToStorage: case mode_msg::kInventoryToCart: g_session.MarkInventoryItem(index); break;
    case mode_msg::kStorageToInventory: case mode_msg::kStorageToCart: g_session.MarkStorageItem(index); break;
    case mode_msg::kCartToInventory: case mode_msg::kCartToStorage: g_session.MarkCartItem(index); break;
    default: break;
    }
}

} // namespace game

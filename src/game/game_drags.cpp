// Starting a drag of an item, the item requests' messages that end or start
// a drag, and the refusal to drop the equipped ammunition.
#include <optional>
#include <string>
#include <utility>

#include "data/items/item_info.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/item_requests.h"
#include "game/mode_messages.h"
#include "game/pending_mode_messages.h"
#include "replay/replay_recorder.h"
#include "session/session.h"
#include "ui/manager/window_id.h"

namespace {

constexpr int kAmmoDropRefusedMsg = 657;
constexpr int kDraggedByName = 14;

} // namespace

// Message 17 releases the drag over the world and 134 starts one by an
// item's name; the other item messages are the item requests'.
std::optional<intptr_t> CGameMode::OnItemRequest(int msg, intptr_t a1, intptr_t a2) {
    switch (msg) {
    case 17: EndDragOverWorld(int32_t(a1), int32_t(a2)); return 0;
    case 134: {
        // The name is copied before ResetDrag runs, so a pointer into the drag's own text still
        // yields the right name; a null pointer counts as an empty name.
        const std::string name = a1 ? reinterpret_cast<const char*>(a1) : "";
        ResetDrag();
        m_dragInfo.sourceKind = kDraggedByName;
        m_dragInfo.itemName = m_dragInfo.itemIdText = name;
        m_dragInfo.iconName = m_names.ItemSpriteNameByName(name);
        return 0;
    }
    default: return game::ItemRequests(m_packets).OnMessage(msg, a1, a2);
    }
}

// The second price, the item type, the item name and the by-name flag
// keep their values.
void CGameMode::ResetDrag() {
    // Starting from a fresh record returns each field not carried over below, such as the source
    // kind and the icon name, to its default.
    DRAG_INFO cleared;
    cleared.price2 = m_dragInfo.price2;
    cleared.itemType = m_dragInfo.itemType;
    cleared.itemName = std::move(m_dragInfo.itemName);
    cleared.byName = m_dragInfo.byName;
    m_dragInfo = std::move(cleared);
}

// The name is read after ResetDrag has emptied itemIdText, so a caller must not pass the drag's
// own itemIdText.
void CGameMode::SetDragItemByName(int kind, int index, const std::string& name, uint32_t value, int32_t extra) {
    m_names.HideItemCountWindow();
    ResetDrag();
    m_dragInfo.itemIndex = index;
    m_dragInfo.sourceKind = kind;
    m_dragInfo.identified = 0;
    m_dragInfo.iconName = m_names.ItemSpriteNameByName(name);
    m_dragInfo.itemIdText = name;
    m_dragInfo.itemName = name;
    m_dragInfo.byNameValue = value;
    m_dragInfo.byName = 1;
    m_dragInfo.extra = extra;
}

void CGameMode::SetDragItem(int kind, const ITEM_INFO& item, int count, int32_t extra) {
    m_names.HideItemCountWindow();
    ResetDrag();
    // Index 0 marks an empty item. The test follows the reset, so trying to drag one still ends
    // the earlier drag.
    if (item.m_itemIndex == 0) return;
    m_dragInfo.byName = 0;
    m_dragInfo.sourceKind = kind;
    m_dragInfo.itemIndex = item.m_itemIndex;
    m_dragInfo.count = count;
    m_dragInfo.iconName = m_names.ItemSpriteName(item.m_itemName, item.m_isIdentified != 0);
    m_dragInfo.itemIdText = item.m_itemName;
    m_dragInfo.price = item.m_price;
    m_dragInfo.price2 = item.m_price2;
    m_dragInfo.itemType = item.m_type;
    m_dragInfo.identified = item.m_isIdentified;
    m_dragInfo.extra = extra;
    m_dragInfo.refineLevel = item.m_refiningLevel;
    for (int i = 0; i < 4; ++i) m_dragInfo.cards[i] = item.m_slot[i];
}

// The equipped ammunition is never dropped: the drag ends (during playback
// too) and the user is told why. True when the caller drops nothing.
bool CGameMode::CancelDragIfItem() {
    const int32_t ammo = g_session.m_ammoItemIndex;
    // An ammunition index of 0 means none is equipped and is ruled out before the comparison, so
    // it can never match a drag without an item index.
    if (ammo == 0 || m_dragInfo.itemIndex != ammo) return false;
    // The session's ammunition index alone is not enough: the item must also still be in the
    // inventory list, otherwise the caller goes on with the drop.
    bool held = false;
    for (const ITEM_INFO& item : g_session.m_inventoryList) held = held || item.m_itemIndex == ammo;
    if (!held) return false;
    if (shell::Need<IReplayRecorder>().IsPlaying()) m_dropAllowed = 0;
    SendMsg(mode_msg::kCancelDrag);
    m_windows.MessageBox(m_client.MsgStr(kAmmoDropRefusedMsg), game::kBoxOk);
    return true;
}

namespace {

constexpr int kFromInventory = 1, kFromShortcut = 7, kFromQueue = 16;
constexpr int kMsgItemCountMode = 13, kDropOnWorld = 0;
constexpr int kNoInventoryText = 690, kEquipOpenText = 189, kNotHereText = 1696;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kItemGuardMs = 2000;

} // namespace

// One open window of the six is enough to refuse, whatever item is being dragged.
bool CGameMode::CanDropItem() const {
    if (m_actionLocked) return false;
    for (int id : {window_ids::kTradeWnd, window_ids::kEquipWnd, window_ids::kStorageWnd, window_ids::kMailListWnd, window_ids::kMailViewWnd, window_ids::kAuctionWnd})
        if (m_windows.HasWindow(id)) return false;
    return true;
}

// Windows under the mouse get the item first; what none of them takes falls through the checks
// below, and only an inventory item that passes them all is dropped on the ground. The kind is
// copied at the start, so the later branches do not depend on what a window does to the drag
// record.
void CGameMode::EndDragOverWorld(int32_t x, int32_t y) {
    const int kind = m_dragInfo.sourceKind;
    if (kind == 0) return;
    // An inventory drag ends silently if its item is gone or the last item request is under 2000
    // ms old: with a request at 10000, a release at 11500 is ignored and one at 12000 goes on.
    if (kind == kFromInventory && (!g_session.HasInventoryItem(m_dragInfo.itemIndex) ||
                                   m_clock.NowMs() - m_itemReqTime < kItemGuardMs)) {
        m_dragInfo.sourceKind = 0;
        return;
    }
    if (m_windows.DropOnWindow(x, y, &m_dragInfo)) return;
    if (kind == kFromShortcut || kind == kFromQueue) {
        // A by-name entry goes back to the bar it came from, even when released outside it. An
        // item entry changes nothing and gets the message only while the user still owns the item;
        // both drags then end.
        if (m_dragInfo.byName)
            m_windows.DropOnWindowById(kind == kFromShortcut ? window_ids::kShortcutBarWnd : window_ids::kQuickSlotWnd, x, y, &m_dragInfo);
        else if (g_session.HasInventoryItem(m_dragInfo.itemIndex))
            ShowChatLine(m_client.MsgStr(kNotHereText), kRed);
        SendMsg(mode_msg::kCancelDrag);
        return;
    }
    if (kind == kFromInventory) {
        if (!m_windows.HasWindow(window_ids::kInventoryWnd)) {
            ShowChatLine(m_client.MsgStr(kNoInventoryText), kRed);
            SendMsg(mode_msg::kCancelDrag);
            return;
        }
        if (g_session.m_bLockItemDropFromItemWnd) {
            m_dragInfo.sourceKind = 0;
            return;
        }
    }
    // Drags out of other windows reach this test too, so releasing an equipped item over the world
    // with the equipment window open also shows the red line.
    if (!CanDropItem()) {
        SendMsg(mode_msg::kCancelDrag);
        if (m_windows.HasWindow(window_ids::kEquipWnd)) ShowChatLine(m_client.MsgStr(kEquipOpenText), kRed);
        return;
    }
    if (kind != kFromInventory) {
        SendMsg(mode_msg::kCancelDrag);
        return;
    }
    // The refusal has already cancelled the drag and told the user, so nothing is left to do.
    if (CancelDragIfItem()) return;
    // A single item is dropped at once. A stack, say of 30, opens the count window instead, and
    // the drag record stays as it is meanwhile.
    if (m_dragInfo.count <= 1) {
        SendMsg(mode_msg::kDropItem, m_dragInfo.itemIndex, 1);
        return;
    }
    m_names.ShowItemCountWindow();
    m_windows.SendWindowMsg(window_ids::kItemCountWnd, kMsgItemCountMode, kDropOnWorld);
}

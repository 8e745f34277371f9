// Starting a drag of an item, and the refusal to drop the equipped
// ammunition.
#include <utility>

#include "data/items/item_info.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "game/replay_recorder.h"
#include "session/session.h"

namespace {

constexpr int kMsgEndDrag = 18;
constexpr int kAmmoDropRefusedMsg = 657;

} // namespace

// The second price, the item type, the item name and the by-name flag
// keep their values.
void CGameMode::ResetDrag() {
    DRAG_INFO cleared;
    cleared.price2 = m_dragInfo.price2;
    cleared.itemType = m_dragInfo.itemType;
    cleared.itemName = std::move(m_dragInfo.itemName);
    cleared.byName = m_dragInfo.byName;
    m_dragInfo = std::move(cleared);
}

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
    if (ammo == 0 || m_dragInfo.itemIndex != ammo) return false;
    bool held = false;
    for (const ITEM_INFO& item : g_session.m_inventoryList) held = held || item.m_itemIndex == ammo;
    if (!held) return false;
    if (shell::Need<game::IReplayRecorder>().IsPlaying()) m_dropAllowed = 0;
    SendMsg(kMsgEndDrag);
    m_windows.MessageBox(m_client.MsgStr(kAmmoDropRefusedMsg), game::kBoxOk);
    return true;
}

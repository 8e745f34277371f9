// The dragged item: its icon following the mouse, and the id text the item
// count window names it by.
#include "data/items/item_info.h"
#include "game/game_mode.h"
#include "game/game_name_services.h"
#include "session/session.h"

namespace {

constexpr uint32_t kDragIconColour = 0xFAFFFFFF;
// The drag kinds out of the equipment window; their extra value is the slot.
constexpr int kEquipDrag = 2, kEquipDrag2 = 22;
constexpr int kAmmoSlot = 15;

// The item worn in an equipment slot (15: the ammunition); null for an
// empty slot or one that does not exist.
const ITEM_INFO* EquippedItem(int32_t slot) {
    const ITEM_INFO* item = nullptr;
    if (slot >= 0 && size_t(slot) < g_session.m_equipment.size()) {
        item = &g_session.m_equipment[size_t(slot)];
    } else if (slot == kAmmoSlot && g_session.m_ammoItemIndex != 0) {
        for (const ITEM_INFO& held : g_session.m_inventoryList)
            if (held.m_itemIndex == g_session.m_ammoItemIndex) item = &held;
    }
    return item && item->m_itemIndex != 0 ? item : nullptr;
}

} // namespace

void CGameMode::DrawDragIcon() {
    if (m_dragInfo.sourceKind == 0 || m_names.IsItemStoreShown()) return;
    if (m_dragInfo.iconName.empty()) {
        ResetDrag();
        return;
    }
    CSprRes* sprite = m_names.GetSprite(m_dragInfo.iconName + ".spr");
    CActRes* action = m_names.GetAction(m_dragInfo.iconName + ".act");
    const auto [x, y] = m_names.MousePosition();
    DrawSprite(float(x), float(y), action, sprite, 0, 0, 1.0f, 0.0f, kDragIconColour);
}

std::string CGameMode::GetDraggedItemIdText() const {
    if (m_dragInfo.sourceKind == kEquipDrag || m_dragInfo.sourceKind == kEquipDrag2) {
        const ITEM_INFO* item = EquippedItem(m_dragInfo.extra);
        return item ? item->m_itemName : std::string();
    }
    return m_dragInfo.itemIdText;
}

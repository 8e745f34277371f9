#pragma once
// An identified inventory entry as the item tests hold them before a packet.
#include <cstdint>

#include "data/items/item_info.h"

namespace gametest {

inline ITEM_INFO HeldItem(int32_t index, int32_t id, int32_t count, int32_t type = 0) {
    ITEM_INFO item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_num = count;
    item.m_type = type;
    item.m_isIdentified = 1;
    return item;
}

} // namespace gametest

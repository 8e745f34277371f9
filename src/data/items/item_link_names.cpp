/*
 * Answers an item's identified name by setting up a temporary item record with the id.
 */
#include "data/items/item_link_names.h"

#include "data/items/item_info.h"

std::string ItemTableNames::GetIdentifiedItemName(int itemId) {
    ITEM_INFO item;
    item.Clear();
    item.SetItemId(itemId);
    return item.GetIdentifiedName();
}

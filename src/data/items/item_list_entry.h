#pragma once
// The entry of the item windows' item lists, as far as the item record
// fills itself from it: a plain record the item windows build on with their
// own fields.
#include <cstdint>
#include <string>

struct ITEM_LIST_ENTRY {
    int32_t m_itemIndex = 0;
    int32_t m_price = 0;   // first price word
    int32_t m_price2 = 0;  // second price word
    int32_t m_num = 0;
    int32_t m_type = 0;
    int32_t m_refiningLevel = 0;
    uint8_t m_isIdentified = 0;
    std::string m_itemName;  // the item id in decimal
    int32_t m_slot[4] = {};
};

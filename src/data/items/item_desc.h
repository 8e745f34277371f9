#pragma once
// The record through which the client reads everything about an item id:
// both faces (identified and unidentified) with names, picture names and
// description lines, plus slot count, class and the table-only numbers.
//
// A record owns none of its texts: they point into storage that the item
// tables keep alive for as long as the records exist (the text-table
// reader's buffers, the item description manager's rows, fixed literals).
#include <cstdint>
#include <vector>

struct ITEM_DESC {
    const char* m_identifiedName = nullptr;
    const char* m_identifiedResName = nullptr;
    std::vector<const char*> m_identifiedDesc;
    const char* m_unidentifiedName = nullptr;
    const char* m_unidentifiedResName = nullptr;
    std::vector<const char*> m_unidentifiedDesc;
    int32_t m_locationMask = 0;
    int32_t m_slotCount = 0;  // card slots
    std::vector<int32_t> m_params;
    int32_t m_classNumber = 0;
};

#pragma once
// The item or skill being dragged.
#include <cstdint>
#include <string>

struct DRAG_INFO {
    int32_t sourceKind = 0;
    int32_t itemIndex = 0;
    // --- names, balloons and cells: the drag starters' fields ---
    int32_t price = 0, price2 = 0;
    // --- end of names, balloons and cells ---
    int32_t count = 0;
    int32_t extra = -1;
    // --- names, balloons and cells: the drag starters' fields ---
    int32_t itemType = 0, refineLevel = 0;
    // --- end of names, balloons and cells ---
    int32_t identified = 0;
    // --- names, balloons and cells: the drag starters' fields ---
    std::string iconName, itemIdText, itemName;
    uint32_t byNameValue = 0;
    int32_t cards[4] = {};
    uint8_t byName = 0;  // set when the drag was started by name
    // --- end of names, balloons and cells ---
};

#pragma once
// One entry of the window layout block: where a window stood, its size,
// whether it was open and a value of its own (the guild window's current
// tab, the messenger's radio choice). The block is neither loaded nor saved
// yet: every entry starts zero-filled, and a window that finds its entry
// invalid resets it to its own defaults.
#include <cstdint>

struct UIWindowLayoutEntry {
    int32_t x = 0, y = 0, w = 0, h = 0;
    int32_t show = 0;
    int32_t value = 0;
};

#pragma once
// How the item windows write an item's name: in the item's name colour
// (0xADFF2F shows as 0x669900), or in a colour the caller gives.
#include <cstdint>

class UIWindow;
struct ITEM_INFO;

namespace item_name {

// A 0x??RRGGBB colour as the drawing routines take it (0x00BBGGRR).
uint32_t ToGdiColour(uint32_t rgb);
// The item's name colour as the drawing routines take it.
uint32_t ShownNameColour(const ITEM_INFO& item);

// The shown name (the display name: unidentified name, or refine, cards,
// name and slot count) at (x, y), font kind 0, height 12, with a one-pixel
// shadow: in the item's name colour with a white shadow while the record's
// second flag byte is clear, else in `colour` with the shadow 0x5050FA;
// Answers the width drawn.
int DrawItemName(UIWindow& window, int x, int y, const ITEM_INFO& item, uint32_t colour);

// The shown name in the item's name colour, font height 12, cut with "..."
// to a box `boxWidth` wide.
void DrawItemNameInBox(UIWindow& window, int x, int y, int boxWidth, const ITEM_INFO& item);

} // namespace item_name

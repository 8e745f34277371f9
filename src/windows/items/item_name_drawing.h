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
// shadow, piece by piece: in the item's name colour with a white shadow
// while the record's second flag byte is clear, else in `colour` with the
// shadow 0x5050FA; a made item's maker's name in 0xE04040 (while it is
// asked for, the asking line in 0x4040E0) with the shadow 0xE0E0E0. With
// `withCount` the count follows as " [n]". Answers the width drawn.
int DrawItemName(UIWindow& window, int x, int y, const ITEM_INFO& item, uint32_t colour, bool withCount = false);

// The same pieces (without the count) in the item's name colour, the
// maker's name in its own, font height 12, the piece that overflows a box
// `boxWidth` wide cut with "...".
void DrawItemNameInBox(UIWindow& window, int x, int y, int boxWidth, const ITEM_INFO& item);

} // namespace item_name

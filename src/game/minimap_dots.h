#pragma once
// The minimap's short-lived red dots, which the server's markers set (the
// minimap overlay draws them and counts them down).
#include <cstdint>

namespace game {

// The dot of that id stands at cell (x, y) and shows for 120 frames anew.
void MarkMinimapDot(int32_t id, int32_t x, int32_t y);

} // namespace game

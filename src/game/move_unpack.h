#pragma once
// The packed move field of packets 0x0086 and 0x0087: start and goal cells
// (10 bits each) and the start's sub-cell (4 bits each) in six bytes.
#include <cstdint>

#include "actors/actor_records.h"

namespace game {

ACTOR_PATH_INFO UnpackMove(const uint8_t move[6], uint32_t serverTick);

// A 3-byte packed cell with a direction (the walk request's).
void PackCell(uint8_t* at, int32_t x, int32_t y, int32_t direction);
// The packed move field: start and goal cells and the start's sub-cell.
void PackMove(uint8_t* at, int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY, int32_t subX, int32_t subY);

} // namespace game

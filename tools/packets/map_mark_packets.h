#pragma once
// The zone server's compass marks, quest marks and music choice.
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

// 0x0144: kind 0 for 15 seconds, 2 removes, any other lasts; colour 0xRRGGBB.
Bytes CompassMark(uint32_t npcId, uint32_t kind, uint32_t x, uint32_t y, uint8_t markId, uint32_t colour);
// 0x0446: icon 9999 for none, bitmap 0 for none.
Bytes QuestMark(uint32_t npcId, int16_t x, int16_t y, int16_t icon, int16_t bitmap);
// 0x07FE: a music file stem in a 24-byte field.
Bytes ServerMusic(const std::string& name);

}  // namespace packets

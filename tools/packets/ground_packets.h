#pragma once
// Encoders of the objects lying on the ground the zone server reports:
// items lying there or just dropped (0x009D, 0x009E, 0x084B) and skill
// units in their five layouts (0x011F, 0x01C9, 0x08C7, 0x099F, 0x09CA).
#include <cstdint>
#include <string>

#include "packets/packet_writer.h"

namespace packets {

struct GroundItemArgs {
    uint32_t objectId = 0;
    uint16_t itemId = 0;
    uint16_t itemType = 0;  // 0x084B only
    uint8_t identified = 1;
    int16_t x = 0, y = 0;
    uint8_t subX = 8, subY = 8;
    int16_t count = 1;
};
// 0x009D (lying there), 0x009E and 0x084B (just dropped).
Bytes GroundItem(uint16_t id, const GroundItemArgs& item);

struct SkillUnitArgs {
    uint32_t unitId = 0;
    uint32_t creatorId = 0;
    int16_t x = 0, y = 0;
    uint32_t unitType = 0;  // one byte in 0x011F, 0x01C9 and 0x08C7
    int8_t range = 0;       // not in 0x011F and 0x01C9
    uint8_t visible = 1;    // not in 0x011F and 0x01C9
    uint8_t variant = 0;    // 0x09CA only
    uint8_t graffitiFlag = 0;  // 0x01C9 only
    std::string text;       // 80 bytes in 0x01C9; after the fields in the variable layouts
};
// A variable layout carries the text only for unit type 176 with a text.
Bytes SkillUnit(uint16_t id, const SkillUnitArgs& unit);

} // namespace packets
